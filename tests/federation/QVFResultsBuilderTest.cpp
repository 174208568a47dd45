// The federation's results: the conversions, the package of the online submission and the juniors results
// file of one small played seniors tournament, the order-of-play release times, and the conduct records.
#include "federation/QVFResultsBuilder.h"
#include "federation/FederationSoap.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/DrawRows.h"

#include <QDir>
#include <QFile>
#include <tuple>

namespace {

const TSoapNamespaces kNs(QStringLiteral("ns.example"));

QByteArray Golden(const QString& name)
{
    QFile file(build_paths::SourceDir() + QStringLiteral("/tests/federation/golden/") + name);
    // A file that cannot be opened gives empty bytes. The comparison then fails and the written
    // text is kept, which is also how the first text for a new golden file can be had.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On a difference the written text is kept beside the test binary, to be compared with the golden one.
void ExpectGolden(const QString& name, const QByteArray& written)
{
    const QByteArray expected = Golden(name);
    if (expected == written)
        return;
    QFile out(QDir::current().filePath(name + QStringLiteral(".written")));
    // The failure below is reported whether or not the file could be written, and it does not end
    // the test, so the checks on the records after it still run.
    if (out.open(QIODevice::WriteOnly))
        out.write(written);
    ADD_FAILURE() << name.toStdString() << " differs; written to " << out.fileName().toStdString();
}

// The message with a line break between each two tags that meet, so that the golden message can be read
// and its differences seen; nothing else of the written bytes changes.
QByteArray OneTagPerLine(QByteArray xml)
{
    // The array is taken by value, so the caller's bytes stay as they are. An empty element
    // written as two tags is split over two lines as well, and the golden file has to agree with
    // that.
    return xml.replace("><", ">\n<");
}

QString PackageText(const TContract& package)
{
    // Writes the package the way it is sent, so that a test can look at the escaped text and not
    // only at the values in the records.
    return QString::fromUtf8(WriteSoapContract("TournamentPackage", TSoapNamespace::DataExchange, package, kNs));
}

TEST(QVFResultsConversions, SplitTieBreakGivesTheLoserTheStoredPointsAndTheWinnerTwoMoreOrSeven)
{
    // The side that lost the set gets the stored points, and the winner gets two more but at least
    // 7: 3 gives 7-3, 6 gives 8-6 and 9 gives 11-9. With -1 both sides get 0.
    const struct {
        int Games1, Games2, TieBreak, Points1, Points2;
    } cases[] = {
        {6, 4, -1, 0, 0}, {7, 6, 3, 7, 3}, {6, 7, 6, 6, 8}, {6, 7, 8, 8, 10}, {7, 6, 5, 7, 5}, {7, 6, 9, 11, 9},
    };
    for (const auto& c : cases) {
        // The start value -5 is no possible result, so an output that the function fails to set
        // shows up, also in the case that expects 0 and 0.
        int p1 = -5, p2 = -5;
        TQVFResultsBuilder::SplitTieBreak(c.Games1, c.Games2, c.TieBreak, p1, p2);
        EXPECT_EQ(p1, c.Points1) << c.Games1 << "-" << c.Games2 << " t" << c.TieBreak;
        EXPECT_EQ(p2, c.Points2) << c.Games1 << "-" << c.Games2 << " t" << c.TieBreak;
    }
}

TEST(QVFResultsConversions, FormatDateTimeTextIsIsoLikeWithSeconds)
{
    // The last two arguments are seconds and milliseconds. Month, day and hour are padded to two
    // digits, and a blank separates date and time.
    EXPECT_EQ(TQVFResultsBuilder::FormatDateTimeText(EncodeDateTime(2025, 3, 7, 14, 5, 0, 0)), "2025-03-07 14:05:00");
    EXPECT_EQ(TQVFResultsBuilder::FormatDateTimeText(EncodeDateTime(2026, 12, 31, 9, 8, 7, 0)), "2026-12-31 09:08:07");
}

TEST(QVFResultsConversions, EntryClassificationAndPlayerTypeTables)
{
    // The last four statuses, from none to withdrawn, have no classification and give 0. A
    // qualifying acceptance is among them, although a direct acceptance gives 1.
    const std::pair<int, int> classifications[] = {
        {escWildCard, 4},
        {escLuckyLoser, 10},
        {escQualifier, 2},
        {escDirectAcceptance, 1},
        {escJuniorReserved, 22},
        {escJuniorRegionalReserved, 23},
        {escProtectedRanking, 5},
        {escSpecialRanking, 6},
        {escSpecialExempt, 7},
        {escJuniorExempt, 8},
        {escAlternate, 3},
        {escUnder16Exempt, 13},
        {escHostCountryPlace, 17},
        {escNOCUniversalityPlace, 16},
        {escJuniorGrandSlamExempt, 25},
        {escQVRDA, 32},
        {escU16QVRRR, 33},
        {escNone, 0},
        {escQualifyingAcceptance, 0},
        {escIR, 0},
        {escWithdrawn, 0},
    };
    for (const auto& [status, id] : classifications)
        EXPECT_EQ(TQVFResultsBuilder::QVFEntryClassification(status), id) << status;
    // The mapping is not one to one: boys and an event open to any gender both give 4, so the
    // gender cannot be read back from the number.
    const std::pair<int, int> types[] = {{gdMen, 1},   {gdWomen, 2},     {gdMixed, 3}, {gdBoys, 4},
                                         {gdGirls, 5}, {gdAnyGender, 4}, {gdQuad, 6}};
    for (const auto& [gender, id] : types)
        EXPECT_EQ(TQVFResultsBuilder::QVFPlayerType(gender), id) << gender;
}

class QVFResultsModelTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
    }
    // Makes a draw without rows. Event and stage are what the sub-group number goes by, so no
    // matches are needed.
    TDraw* DrawOf(TEvent* event, TStage* stage, int drawType)
    {
        TDraw* d = T->Draws->Add();
        d->FDrawType = drawType;
        d->SetEvent(event);
        d->SetStage(stage);
        return d;
    }
};

TEST_F(QVFResultsModelTest, SubGroupNumberCountsTheDrawsOfTheSameEventAndStage)
{
    TStage* qualifying = T->Stages->Add();
    qualifying->SetEvent(Event);
    qualifying->FStageType = stQualifying;
    TDrawList list;
    list.Add(Draw);                                     // main stage, first of two
    list.Add(DrawOf(Event, qualifying, dtElimination)); // the only qualifying draw
    list.Add(DrawOf(Event, Stage, dtRoundRobin));       // main stage, second of two
    // A draw that is alone in its event and stage gets 0, not 1. Otherwise the number is its place
    // among the draws of its own kind: the third draw gets 2, because the qualifying draw between
    // is not counted.
    const int expected[] = {1, 0, 2};
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(TQVFResultsBuilder::SubGroupNumber(&list, i), expected[i]) << i;
}

TEST_F(QVFResultsModelTest, MatchStatusTestsTheScoreStatusFirstAndCountsDecidedEmptySourcesAsByes)
{
    // The score status decides first, so a walkover with a winner gives 5 and not 2. With a normal
    // status a winner gives 2, or 4 for a bye in the package; without a winner, sets played give 8
    // and none give 1.
    const struct {
        int ScoreStatus, Winner;
        bool SetPlayed, ByeSource;
        int Status, JuniorStatus;
    } cases[] = {
        {ssWalkover, wnSide1, false, false, 5, 5},     {ssRetired, wnSide1, true, false, 9, 9},
        {ssDefault, wnSide2, false, false, 7, 7},      {ssDefaultMisconduct, wnSide2, false, false, 7, 7},
        {ssDefaultOther, wnSide1, false, false, 7, 7}, {ssAbandoned, wnNone, true, false, 3, 3},
        {ssNotPlayed, wnNone, false, false, 6, 6},     {ssPenalties, wnSide1, false, false, 0, 0},
        {ssNormal, wnSide1, true, false, 2, 2},        {ssNormal, wnSide1, false, true, 4, 2},
        {ssNormal, wnNone, true, false, 8, 8},         {ssNormal, wnNone, false, false, 1, 1},
    };
    for (const auto& c : cases) {
        Semi1->FScoreStatus = c.ScoreStatus;
        Semi1->FWinner = c.Winner;
        // One match serves for all the cases, so the sets of the case before have to be cleared,
        // or an unplayed match would look started.
        Semi1->FScores = TScore::Cleared();
        if (c.SetPlayed)
            SetSets(Semi1, {{3, 2}});
        // A draw line decided without a participant: a bye for the package, not for the juniors' file.
        Lines[1]->SetEntry(c.ByeSource ? nullptr : EntryList[1]);
        // Entry, winner and source are written in both kinds of case, so that a bye does not carry
        // over to the next one.
        Lines[1]->FWinner = c.ByeSource ? wnSide1 : wnNone;
        Lines[1]->FSource1 = c.ByeSource ? Lines[0] : nullptr;
        EXPECT_EQ(TQVFResultsBuilder::QVFMatchStatus(Semi1), c.Status) << c.ScoreStatus << "/" << c.Winner;
        EXPECT_EQ(Semi1->QVFJuniorMatchStatus(), c.JuniorStatus) << c.ScoreStatus << "/" << c.Winner;
    }
}

// A small played seniors tournament (edition 6):
// - Men's Singles (maximum age 18, minimum age 35): a knock-out draw of four with a consolation of the two
//   semi-final losers, every match played, the final defaulted for misconduct;
// - Women's Singles: a round-robin group of five that awards places 5 to 9, finished;
// - Boys' Singles: a Swiss ladder of two, played;
// - Girls' Singles: a draw nobody entered;
// - one order-of-play day (1 May) with a "Starting at" item, an "After 10 min" item, a match planned at a
//   time without an item and one planned for the day only; a second day (2 May) after the publication date;
// - two officials, one of whom officiated two matches; two violations, one without a fine.
class QVFResultsTournamentTest : public ModelTest {
  protected:
    // The order matters: the order of play uses a match of the group, and the numbering must
    // follow the last record added, as it walks the finished collections. Copying the players,
    // classifying the matches and making the builder come after it, when the tournament is
    // complete.
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        Event->FGender = gdMen;
        // Both age limits are set on purpose: the package sends one category, that of the minimum
        // age, while the juniors file writes one line for each, 1 and then 4.
        Event->FMaxAge = 18;
        Event->FMinAge = 35;
        Draw->FConsolationSize = 2;
        Draw->FMaxEntries = 4;
        // These give the foreign ids QVF1001 to QVF1004, which the package sends as the
        // requester's player ids. They are unlike the record numbers 101 and up, so the two kinds
        // of id cannot be mixed up unnoticed.
        const int playerIds[] = {1001, 1002, 1003, 1004};
        for (int i = 0; i < 4; ++i)
            EntryList[size_t(i)]->FPlayer1->FForeignID = QStringLiteral("QVF%1").arg(playerIds[i]);
        // Seed and status belong to the entry's place in a stage and not to the entry itself. The
        // third entry gets no status, so an unset one occurs in the messages too.
        EntryList[0]->FStageEntries->FindStage(Stage)->FSeed1 = 1;
        EntryList[0]->FStageEntries->FindStage(Stage)->FStatus = escDirectAcceptance;
        EntryList[3]->FStageEntries->FindStage(Stage)->FStatus = escQualifyingAcceptance;
        EntryList[1]->FStageEntries->FindStage(Stage)->FStatus = escWildCard;
        PlayKnockOut();
        AddRoundRobin();
        AddSwiss();
        // The event has a draw but neither rows nor entries. The seniors' package leaves this draw
        // out and the wheelchair edition sends it, so both treatments can be tested with the same
        // tournament.
        TEvent* girls = T->Events->Add();
        girls->FName = "Girls' Singles";
        girls->FGender = gdGirls;
        Empty = T->Draws->Add();
        Empty->FName = "Nobody";
        Empty->FDrawType = dtElimination;
        Empty->FDrawSize = 4;
        Empty->SetEvent(girls);
        AddOrderOfPlay();
        AddOfficialsAndViolations();
        T->MensInformation = T->TournamentInformations->Add();
        // The ampersand is there to test the escaping, which must happen exactly once on the way
        // into a message.
        T->MensInformation->FTournamentID = "A&B";
        T->WomensInformation = T->TournamentInformations->Add();
        T->WomensInformation->FTournamentID = "W-1";
        NumberRecords();
        for (TPlayer* p : *T->Players)
            p->CopyToPlayersList();
        T->ClassifyAllMatches();
        // The member was made without a tournament before SetUp ran, so it is replaced by one that
        // has it. Tests that change the edition replace it again and have to give the tournament
        // ids anew.
        Builder = TQVFResultsBuilder(T.get());
        Builder.TournamentIDMens = "A&B";
    }

    void PlayKnockOut()
    {
        for (TMatch* m : {Semi1, Semi2})
            m->FRoundNr = 1;
        Final->FRoundNr = 2;
        SetSets(Semi1, {{6, 4}, {7, 6}});
        // Value 3 of the second set is the loser's tie-break score. The set is 7-6 with 4, and the
        // juniors file writes it as 7 points to 4.
        Semi1->FScores.Set(2, 3, 4);
        Decide(Semi1, wnSide1);
        SetSets(Semi2, {{4, 6}, {6, 2}, {6, 1}});
        Decide(Semi2, wnSide2);
        SetSets(Final, {{3, 1}});
        // Side 1 wins through a misconduct default, which is what denies points to the player of
        // side 2 in the package and in the juniors file.
        Decide(Final, wnSide1, ssDefaultMisconduct);
        Final->FResultOverride = 2;
        Final->FLastUpdatedUTC = EncodeDateTime(2026, 5, 1, 17, 30, 0, 0);
        Final->FLivescore = 1;
        // Rows of the consolation have planning numbers above 100000. The two lines hold the
        // losers of the semi-finals, the second and the third entry.
        ConsLine1 = NewRow(102001);
        ConsLine1->SetEntry(EntryList[1]);
        ConsLine2 = NewRow(102002);
        ConsLine2->SetEntry(EntryList[2]);
        ConsFinal = AddRow(101001, ConsLine1, ConsLine2);
        ConsFinal->FRoundNr = 1;
        SetSets(ConsFinal, {{0, 6}, {6, 7}});
        // The loser's 8 points with 6-7 make the tie-break 8 to 10 once it is split for both
        // sides.
        ConsFinal->FScores.Set(2, 3, 8);
        Decide(ConsFinal, wnSide2);
    }

    void AddRoundRobin()
    {
        Women = T->Events->Add();
        Women->FName = "Women's Singles";
        Women->FGender = gdWomen;
        Women->FEventType = gtSingles;
        TStage* stage = T->Stages->Add();
        stage->SetEvent(Women);
        stage->FStageType = stMainDraw;
        Group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 5, 1);
        Group->FName = "Group B";
        Group->SetEvent(Women);
        Group->SetStage(stage);
        // The group plays for places from 5 on, so its five lines end on standings 5 to 9 and not
        // 1 to 5.
        Group->SetPosition(5);
        for (int line = 1; line <= 5; ++line) {
            TPlayer* p = AddPlayer(QStringLiteral("Woman%1").arg(line), 2);
            p->FForeignID = QStringLiteral("QVF20%1").arg(line);
            TEntry* entry = AddEntry(Women, p);
            // The last line is an alternate and the others have no status, so the group's players
            // are not uniform in the message.
            OnStage(entry, stage, line == 5 ? escAlternate : 0);
            TMatch* row = RowOfDraw(Group, line * 1000);
            row->SetEntry(entry);
            // Makes the statistics record that the next line dereferences; a row has none before.
            row->AddRankingStats();
            TEntryStats& stats = *row->FEntryStats;
            stats.FCalcRanking = 4 + line;
            stats.FMatchesWon = 5 - line;
            stats.FMatchesLost = line - 1;
            stats.FSetsFor = 2 * (5 - line);
            stats.FSetsAgainst = 2 * (line - 1);
            stats.FGamesFor = 12 * (5 - line);
            stats.FGamesAgainst = 3 * (line - 1);
        }
        // The lower line wins every match of the group.
        for (TMatch* m : *Group->FMatches)
            if (m->IsMatch()) {
                SetSets(m, {{6, 1}, {6, 2}});
                m->FWinner = m->FSource1->FPlanning < m->FSource2->FPlanning ? wnSide1 : wnSide2;
            }
    }

    void AddSwiss()
    {
        TEvent* boys = T->Events->Add();
        boys->FName = "Boys' Singles";
        boys->FGender = gdBoys;
        TStage* stage = T->Stages->Add();
        stage->SetEvent(boys);
        stage->FStageType = stMainDraw;
        Swiss = T->Draws->Add();
        Swiss->FName = "Ladder";
        Swiss->FDrawType = dtSwissLadder;
        Swiss->FDrawSize = 2;
        Swiss->SetEvent(boys);
        Swiss->SetStage(stage);
        // The lines stand at 1000 and 2000, and the division by 1000 below turns that into the
        // names Boy1 and Boy2.
        TMatch* line1 = NewRow(1000, Swiss);
        TMatch* line2 = NewRow(2000, Swiss);
        for (TMatch* line : {line1, line2}) {
            TPlayer* p = AddPlayer(QStringLiteral("Boy%1").arg(line->FPlanning / 1000), 1);
            line->SetEntry(AddEntry(boys, p));
        }
        // The row that joins the two lines and makes the ladder played. It is also the single
        // match that the juniors file counts for this draw.
        TMatch* match = NewRow(1002, Swiss);
        match->FSource1 = line1;
        match->FSource2 = line2;
        SetSets(match, {{6, 0}});
        match->FWinner = wnSide1;
    }

    void AddOrderOfPlay()
    {
        Oop = T->OrderOfPlays->Add();
        Oop->FTournamentDay = Day1;
        // The header holds an ampersand as well, so a text of the order of play is checked for
        // double escaping next to the tournament id. The second text line is left empty between
        // the first and the third.
        Oop->FHeaderText = "R&D Cup";
        Oop->FText1 = "Last match on any court may be moved";
        Oop->FText3 = "Doubles sign-in before 12:00";
        Semi1->FPlayTime = EncodeDateTime(2026, 5, 1, 10, 0, 0, 0);
        Semi1->SetCourt(Court1);
        Semi2->FPlayTime = EncodeDateTime(2026, 5, 1, 10, 0, 0, 0);
        Semi2->SetCourt(Court2);
        // This match has a time and a court but no item in the order of play. It is sent all the
        // same, after the two items.
        ConsFinal->FPlayTime = EncodeDateTime(2026, 5, 1, 14, 30, 0, 0);
        ConsFinal->SetCourt(Court2);
        // A date without a time of day. The match belongs to the day but has no time to publish,
        // so it is left out of the day's matches.
        Final->FPlayTime = EncodeDate(2026, 5, 1);
        Place(Oop, 1001, Court1, Semi1, oltStartingAt, EncodeTime(10, 0, 0, 0), "Centre court");
        Place(Oop, 2001, Court1, Semi2, oltAfter10Min, EncodeTime(11, 0, 0, 0), "");
        // A day after the publication date: never sent.
        TOrderOfPlay* later = T->OrderOfPlays->Add();
        later->FTournamentDay = Day2;
        // A match of the group on the second day. The beach test raises the publication date to 2
        // May and then finds exactly this one.
        TMatch* groupMatch = RowOfDraw(Group, 1002);
        groupMatch->FPlayTime = EncodeDateTime(2026, 5, 2, 9, 0, 0, 0);
        Place(later, 1001, Court1, groupMatch, oltNotBefore, EncodeTime(9, 0, 0, 0), "");
    }

    TOrderOfPlayItem* Place(TOrderOfPlay* oop, int planning, TCourt* court, TMatch* match, int type, TDateTime time,
                            const QString& text)
    {
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->SetOrderOfPlay(oop);
        // An item's planning is its row times 1000 plus the number of the court. The last digits
        // of the argument are dropped: 2001 on a court numbered 3 becomes 2003.
        item->FPlanning = planning / 1000 * 1000 + court->FID;
        item->SetMatch(match);
        item->FOrderOfPlayType = type;
        item->FTime = time;
        item->FText = text;
        // Item, planning and court are remembered because the courts get their final numbers
        // later, and the value above has to be worked out again then.
        Items.push_back({item, planning, court});
        return item;
    }

    void AddOfficialsAndViolations()
    {
        TCountry* netherlands = T->Countries->Add();
        netherlands->FISOCode = "NLD";
        Umpire = T->Officials->Add();
        Umpire->FName = "Ulm";
        Umpire->FFirstName = "Una";
        Umpire->FOfficialID = "OF-7";
        Umpire->FQVFfunction = 3;
        Umpire->FCountry = netherlands;
        // One match of the main draw and one of the consolation, so the number of match roles
        // shows whether an edition counts consolation matches: two in edition 6, one in edition 1.
        Semi1->SetOfficial1(Umpire);
        ConsFinal->SetOfficial1(Umpire);
        // The referee is linked to no match. The package must then leave the match roles unset and
        // still send the tournament role.
        Referee = T->Officials->Add();
        Referee->FName = "Ross";
        Referee->FFirstName = "Rita";
        Referee->FQVFfunction = 1;

        // The two violations complement each other: this one has a fine and the key of a
        // tournament but no foreign id, the second has a foreign id and neither fine nor key. Each
        // optional field is so tested both present and absent.
        Fined = T->CodeViolations->Add();
        Fined->SetPlayer(P2);
        Fined->FCode = 5;
        Fined->FStep = 1;
        Fined->FDescription = "Racket abuse";
        Fined->FDate = EncodeDate(2026, 5, 1);
        Fined->FFine = Currency(150);
        Fined->FTournamentKey = "K-2026";
        Unfined = T->CodeViolations->Add();
        Unfined->SetPlayer(P4);
        Unfined->FCode = ocWM12S;
        Unfined->FReason = 3;
        Unfined->FDescription = "Late withdrawal";
        Unfined->FDate = EncodeDate(2026, 4, 28);
        Unfined->FForeignID = "F-9";
    }

    // Record numbers as the file gives them, each kind in its own range so that the texts tell them apart.
    void NumberRecords()
    {
        // The counter is raised before use, so the numbers start at 101 for players, 11 for draws,
        // 501 for matches and 301 for entries. They follow the order of creation: the men's draw
        // is 11 and the women's group 12, which the test of edition 1 relies on.
        int n = 0;
        for (TPlayer* p : *T->Players)
            p->FID = 100 + ++n;
        n = 0;
        for (TDraw* d : *T->Draws)
            d->FID = 10 + ++n;
        n = 0;
        for (TMatch* m : *T->Matches)
            m->FID = 500 + ++n;
        n = 0;
        for (TEntry* e : *T->Entries)
            e->FID = 300 + ++n;
        n = 0;
        for (TOfficial* o : *T->Officials)
            o->FID = 70 + ++n;
        n = 0;
        for (TEvent* e : *T->Events)
            e->FID = ++n;
        n = 0;
        for (TStage* s : *T->Stages)
            s->FID = 20 + ++n;
        n = 0;
        for (TCodeViolation* v : *T->CodeViolations)
            v->FID = 900 + ++n;
        // The court numbers run against the sort order: court 1 has number 3 and order 1, court 2
        // has number 2 and order 2. Sorting by the wrong field would therefore be seen.
        Location->FID = 41;
        Court1->FID = 3;
        Court2->FID = 2;
        Court1->FSortOrder = 1;
        Court2->FSortOrder = 2;
        Oop->FID = 61;
        // The courts have new numbers now, so the plannings are worked out again from what Place
        // remembered; otherwise the items would still refer to the old numbers.
        for (const auto& [item, planning, court] : Items)
            item->FPlanning = planning / 1000 * 1000 + court->FID;
    }

    // Members are made in the order they are declared and before SetUp runs, so the edition and
    // the clock are in force while the tournament is built.
    ScopedEdition Seniors{6};
    // The fixed time is what an unreleased day gets as its publication time, which keeps the
    // golden message the same on each run.
    ScopedClock Clock{QDateTime(QDate(2026, 5, 1), QTime(8, 15, 0))};
    TQVFResultsBuilder Builder{nullptr};
    TMatch *ConsLine1 = nullptr, *ConsLine2 = nullptr, *ConsFinal = nullptr;
    TEvent* Women = nullptr;
    TDraw *Group = nullptr, *Swiss = nullptr, *Empty = nullptr;
    TOrderOfPlay* Oop = nullptr;
    std::vector<std::tuple<TOrderOfPlayItem*, int, TCourt*>> Items;
    TOfficial *Umpire = nullptr, *Referee = nullptr;
    TCodeViolation *Fined = nullptr, *Unfined = nullptr;
    // Filled by BuildPackage with the players that the code of conduct needs as well. It can hold
    // more players than the package has player records.
    TPlayerList PackagePlayers;
};

TEST_F(QVFResultsTournamentTest, ThePackageEqualsTheGoldenMessage)
{
    const auto package = Builder.BuildPackage(EncodeDate(2026, 5, 1), &PackagePlayers);
    const QString text = PackageText(*package);
    // The line breaks are put in only for this comparison; the checks further down use the text
    // without them.
    ExpectGolden(QStringLiteral("results-package.xml"), OneTagPerLine(text.toUtf8()));

    // What the golden message must show, checked on the records themselves.
    const TContract& tournament = *package->Items("Tournaments").at(0);
    EXPECT_EQ(tournament.String("ProviderTournamentId"), "TournamentID1");
    EXPECT_EQ(tournament.Int("TennisCategoryId"), 4);
    EXPECT_EQ(tournament.Int("StatusId"), 3) << "complete and empty draws make a complete seniors tournament";
    const auto& sheets = tournament.Items("TournamentDetails").at(0)->Items("Drawsheets");
    ASSERT_EQ(sheets.size(), 4u) << "three main sheets (the empty draw left out) and one consolation sheet";
    const TContract& knockOut = *sheets[0];
    const TContract& group = *sheets[1];
    const TContract& ladder = *sheets[2];
    const TContract& consolation = *sheets[3];
    EXPECT_EQ(knockOut.String("ProviderDrawsheetId"), QString::number(Draw->ID()));
    // The consolation shares the draw's record, so its sheet needs an id of its own: draw 11 gives
    // the sheets 11 and 100011.
    EXPECT_EQ(consolation.String("ProviderDrawsheetId"), QString::number(Draw->ID() + 100000));
    EXPECT_EQ(knockOut.Int("AgeCategoryId"), 4) << "the minimum age wins over the maximum age";
    EXPECT_EQ(consolation.Int("ClassificationId"), 60);
    EXPECT_EQ(consolation.Int("DrawsizeFrom"), 2);
    EXPECT_EQ(knockOut.Items("Matches").size(), 3u);
    EXPECT_EQ(consolation.Items("Matches").size(), 1u);
    // A ladder has no structure to name, so the field is left out and not sent as 0. The group of
    // the same package has structure 2.
    EXPECT_FALSE(ladder.Specified("StructureId"));
    EXPECT_EQ(group.Int("StructureId"), 2);
    const auto& groupPlayers = group.Items("DrawsheetPlayers");
    ASSERT_EQ(groupPlayers.size(), 5u);
    // Standings 5 to 9 become position numbers 13 to 17, standing 5 giving 13. The display order
    // counts from 1 within the group and does not start at 5.
    const int positions[] = {13, 14, 15, 16, 17};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(groupPlayers[i]->Int("FinalPositionId"), positions[i]) << "standing " << i + 5;
        EXPECT_EQ(groupPlayers[i]->Int("DisplayOrder"), int(i) + 1);
    }
    // The final was defaulted for misconduct won by side 1: side 2 gets no points.
    const TContract& final = *knockOut.Items("Matches").at(2);
    EXPECT_TRUE(final.Boolean("Side2Player1NoPointAllocationFlag"));
    EXPECT_FALSE(final.Specified("Side1Player1NoPointAllocationFlag"));

    const auto& days = package->Items("OrderOfPlays").at(0)->Items("OrderOfPlayDays");
    ASSERT_EQ(days.size(), 1u) << "the second day lies after the publication date";
    const auto& oopMatches = days[0]->Items("OrderOfPlayMatches");
    ASSERT_EQ(oopMatches.size(), 3u) << "two items and the match planned at a time; not the one without a time";
    EXPECT_EQ(oopMatches[0]->Int("OrderOfPlayScheduleTypeId"), 2);
    // An item type without a counterpart leaves the field out. The match is still sent, so a
    // reader of the message cannot count on a type being there.
    EXPECT_FALSE(oopMatches[1]->Specified("OrderOfPlayScheduleTypeId")) << "After 10 min has no type";
    EXPECT_EQ(oopMatches[2]->String("MatchId"), QString::number(ConsFinal->ID()));
    EXPECT_EQ(oopMatches[2]->Int("OrderOfPlayScheduleTypeId"), 2);
    EXPECT_EQ(oopMatches[2]->String("PublicMatchNumber"), "1");
    // The ampersand is escaped when the message is written, so the builder has to put the plain
    // text into the record. Escaping it there too would give the doubled form that the next line
    // excludes.
    EXPECT_TRUE(text.contains("R&amp;D Cup")) << "escaped once";
    EXPECT_FALSE(text.contains("&amp;amp;"));

    const auto& officials = package->Items("TournamentOfficials");
    ASSERT_EQ(officials.size(), 2u);
    EXPECT_EQ(officials[0]->Items("MatchRoles").size(), 2u) << "the consolation match counts in the seniors";
    // Without matches the collection is absent altogether and not sent empty.
    EXPECT_FALSE(officials[1]->Specified("MatchRoles"));
    EXPECT_EQ(officials[1]->Items("TournamentRoles").size(), 1u);
}

TEST_F(QVFResultsTournamentTest, ThePlayersAreThoseOfEntriesWithRowsAndThoseWithViolations)
{
    TPlayer* onlyViolation = AddPlayer("Vance", 1);
    // The fixture has already numbered its records, so a player added here gets a number by hand,
    // one that no other player has.
    onlyViolation->FID = 199;
    TCodeViolation* v = T->CodeViolations->Add();
    v->SetPlayer(onlyViolation);
    const auto package = Builder.BuildPackage(0, &PackagePlayers);
    EXPECT_TRUE(PackagePlayers.Contains(onlyViolation)) << "in the code of conduct's list";
    const auto& records = package->Items("Players");
    // The record count is one below the player list, and the difference is the player who has a
    // violation but no row in a draw.
    EXPECT_EQ(records.size(), size_t(PackagePlayers.Count() - 1));
    for (const auto& record : records)
        EXPECT_NE(record->String("ProviderPlayerId"), "199") << "but no player record without rows";
    EXPECT_EQ(records.front()->String("RequesterPlayerId"), "QVF1001");
}

TEST_F(QVFResultsTournamentTest, WithoutPublicationDateNoDayIsSentButLocationsAndCourtsAre)
{
    // The fixture's order is reversed, so the expected result cannot come about just because the
    // courts were left as they were.
    Court1->FSortOrder = 2;
    Court2->FSortOrder = 1;
    const auto package = Builder.BuildPackage(0, &PackagePlayers);
    const TContract& oop = *package->Items("OrderOfPlays").at(0);
    EXPECT_FALSE(oop.Specified("OrderOfPlayDays"));
    ASSERT_EQ(oop.Items("OrderOfPlayLocations").size(), 1u);
    EXPECT_EQ(oop.Items("OrderOfPlayLocations")[0]->String("Description"), "Centre");
    const auto& courts = oop.Items("OrderOfPlayCourts");
    ASSERT_EQ(courts.size(), 2u);
    // Sorted by their order within the location, and the collection keeps that order.
    EXPECT_EQ(courts[0]->String("Description"), "Court 2");
    EXPECT_EQ(courts[0]->Int("DisplayOrder"), 1);
    EXPECT_EQ(courts[1]->String("Description"), "Court 1");
    EXPECT_EQ(courts[1]->Int("DisplayOrder"), 2);
    EXPECT_EQ(courts[1]->String("OrderOfPlayLocationId"), "41");
    // Building sorts the tournament's own court collection and not a copy, so code that runs after
    // it finds the courts in the new order.
    EXPECT_EQ(T->Courts->GetItem(0), Court2);
    EXPECT_TRUE(Builder.PendingReleases().empty());
}

TEST_F(QVFResultsTournamentTest, ADayIsReleasedOnlyWhenTheUploadIsAcceptedAndKeepsItsFirstReleaseTime)
{
    int saves = 0;
    T->FOnSaveOrderOfPlay = [&](TOrderOfPlay*) { ++saves; };
    // Digs out the publication time of the first day. The at calls throw when a collection is
    // empty, so a missing day fails the test at once.
    const auto publication = [&](const TContract& package) {
        return package.Items("OrderOfPlays")
            .at(0)
            ->Items("OrderOfPlayDays")
            .at(0)
            ->String("PublicationDateAndTimeString");
    };
    // A refused or failed upload: the package carries the time, the day stays unreleased.
    auto refused = Builder.BuildPackage(EncodeDate(2026, 5, 1), &PackagePlayers);
    EXPECT_EQ(publication(*refused), "2026-05-01 08:15:00");
    // Building alone leaves the day untouched, with 0 for not released. The time is merely pending
    // until CommitReleases, so a failed upload needs nothing undone.
    EXPECT_EQ(Oop->FReleased, 0.0);
    EXPECT_EQ(saves, 0);

    Clock.Set(QDateTime(QDate(2026, 5, 1), QTime(9, 40, 0)));
    auto accepted = Builder.BuildPackage(EncodeDate(2026, 5, 1), &PackagePlayers);
    EXPECT_EQ(publication(*accepted), "2026-05-01 09:40:00") << "the time it really goes out";
    // One release is pending and not two, although this is the second package built: the time of
    // the refused one is replaced by the later one.
    ASSERT_EQ(Builder.PendingReleases().size(), 1u);
    Builder.CommitReleases();
    EXPECT_EQ(Oop->FReleased, EncodeDateTime(2026, 5, 1, 9, 40, 0, 0));
    EXPECT_EQ(saves, 1);

    Clock.Set(QDateTime(QDate(2026, 5, 1), QTime(16, 0, 0)));
    auto again = Builder.BuildPackage(EncodeDate(2026, 5, 1), &PackagePlayers);
    // A released day keeps its first time even though the clock says 16:00, and it is not pending
    // again, so the commit below saves nothing.
    EXPECT_EQ(publication(*again), "2026-05-01 09:40:00");
    EXPECT_TRUE(Builder.PendingReleases().empty());
    Builder.CommitReleases();
    EXPECT_EQ(saves, 1);
}

TEST_F(QVFResultsTournamentTest, TheCodeOfConductSendsFinesOnlyWhenSetAndStoresTheSentIds)
{
    TPlayerList players;
    // The list is filled by hand in place of the one BuildPackage makes. Its order is that of the
    // player links, and the offences sent are those of the listed players.
    players.Add(P2);
    players.Add(P4);
    auto record = MakeContract(TournamentCodeOfConductDataContractType());
    record->SetString("PublicTournamentId", "A&B");
    Builder.BuildCodeOfConduct(*record, &players);
    ASSERT_EQ(record->Items("PlayerLinks").size(), 2u);
    EXPECT_EQ(record->Items("PlayerLinks")[1]->String("RequesterPlayerId"), "QVF1004");
    const auto& offences = record->Items("PlayerCodeOfConductOffences");
    ASSERT_EQ(offences.size(), 2u);
    const TContract& fined = *offences[0];
    const TContract& unfined = *offences[1];
    // An amount is sent as text with four decimals.
    EXPECT_EQ(fined.Decimal("FineAmount")->Text, "150.0000");
    EXPECT_FALSE(unfined.Specified("FineAmount"));
    EXPECT_FALSE(fined.Specified("RequesterOffenceId"));
    EXPECT_EQ(unfined.String("RequesterOffenceId"), "F-9");
    EXPECT_EQ(fined.String("AppealNote"), "K-2026");
    // This violation has no tournament key of its own, and the note then takes the id given in the
    // record. The fined one keeps its own key.
    EXPECT_EQ(unfined.String("AppealNote"), "A&B") << "an on-site medical names this tournament";
    EXPECT_EQ(fined.String("OffenceNote"), "Racket abuse");
    EXPECT_EQ(fined.String("OffenceTypeCode"), CodeViolationReportCode(5, 1));
    EXPECT_FALSE(fined.Specified("AppealTypeId")) << "no appeal types in the seniors";
    EXPECT_FALSE(record->Specified("PlayerCodeOfConductOffenceIdsToDelete"));

    int saves = 0;
    T->FOnSaveCodeViolation = [&](TCodeViolation*) { ++saves; };
    // The record that was sent serves as the reply too: the new id is written into it as if the
    // federation had given it.
    offences[0]->SetString("RequesterOffenceId", "NEW-1");
    auto stray = MakeContract(PlayerCodeOfConductOffenceDataContractType());
    // An id that is not a number leads to no violation. It must be passed over without stopping
    // the storing of the others.
    stray->SetString("ProviderOffenceId", "not a number");
    record->AddItem("PlayerCodeOfConductOffences", std::move(stray));
    Builder.StoreOffenceIds(*record);
    EXPECT_EQ(Fined->FForeignID, "NEW-1");
    EXPECT_EQ(Unfined->FForeignID, "F-9");
    // The second violation is saved too, although its id has not changed, so the number of saves
    // follows the violations found and not the differences.
    EXPECT_EQ(saves, 2) << "each violation of the record; the stray record is skipped";
}

TEST_F(QVFResultsTournamentTest, AppealTypesFollowTheReasonByEdition)
{
    // An expected 0 means that the field must be absent. In edition 2 the reason decides, with 2
    // giving 55 and 8 giving nothing. In edition 1 the code counts as well: reason 2 gives 48 with
    // one code and 37 with the other. Edition 6 sends no appeal type.
    const struct {
        int Edition, Code, Reason, Gender, Appeal;
    } cases[] = {
        {2, 5, 2, gdMen, 55},          {2, 5, 3, gdMen, 54},          {2, 5, 4, gdWomen, 57},
        {2, 5, 5, gdMen, 58},          {2, 5, 6, gdMen, 59},          {2, 5, 7, gdMen, 60},
        {2, 5, 8, gdMen, 0},           {1, ocWM12QS, 2, gdMen, 48},   {1, ocWM12QS, 3, gdMen, 42},
        {1, ocWM12QS, 5, gdMen, 47},   {1, ocWQ12QS, 2, gdWomen, 37}, {1, ocWQ12QS, 3, gdWomen, 43},
        {1, ocWQ12QS, 5, gdWomen, 23}, {1, ocWM12QS, 4, gdMen, 0},    {1, 5, 2, gdMen, 0}, // not appealed automatically
        {6, ocWM12QS, 2, gdMen, 0},
    };
    for (const auto& c : cases) {
        ScopedEdition edition(c.Edition);
        // The same violation is rewritten for each case, and a new record is made below so that no
        // offence of the case before is left at index 0.
        Fined->FCode = c.Code;
        Fined->FReason = c.Reason;
        P2->FGender = c.Gender;
        TPlayerList players;
        players.Add(P2);
        auto record = MakeContract(TournamentCodeOfConductDataContractType());
        Builder.BuildCodeOfConduct(*record, &players);
        const TContract& offence = *record->Items("PlayerCodeOfConductOffences").at(0);
        if (c.Appeal == 0)
            EXPECT_FALSE(offence.Specified("AppealTypeId")) << c.Edition << "/" << c.Reason;
        else
            EXPECT_EQ(offence.Int("AppealTypeId"), c.Appeal) << c.Edition << "/" << c.Reason;
    }
}

TEST_F(QVFResultsTournamentTest, FinesCollectedSendsEachPlayersCollectedAmount)
{
    P2->FPaidInCash = Currency(100);
    P2->FPrizeMoneyDeductionUSD = Currency(50);
    // The raw value counts ten-thousandths, so 25000 is 2.50. The refund is taken off the sum of
    // cash and deduction: 100 + 50 - 2.50 = 147.50.
    P2->FQVFRefundPaid = Currency::FromRaw(25000);
    TPlayerList players;
    players.Add(P2);
    auto record = MakeContract(TournamentCodeOfConductPaymentDataContractType());
    Builder.BuildFinesCollected(*record, &players);
    ASSERT_EQ(record->Items("PlayerCodeOfConductOffencePayments").size(), 1u);
    const TContract& payment = *record->Items("PlayerCodeOfConductOffencePayments")[0];
    EXPECT_EQ(payment.String("PlayerId"), QString::number(P2->ID()));
    EXPECT_EQ(payment.Decimal("PaymentAmount")->Text, "147.5000");
    EXPECT_EQ(record->Items("PlayerLinks").size(), 1u);
}

TEST_F(QVFResultsTournamentTest, AGroupNotRankedYetIsSentWithoutDisplayOrder)
{
    // The group awards places 5 to 9 but its standings have not been computed.
    for (TMatch* line : *Group->FMatches)
        if (line->FEntryStats)
            line->FEntryStats->FCalcRanking = 0;
    // Declared outside the assertion, because the assignment happens within the macro's own block
    // and the package is needed after it.
    std::unique_ptr<TContract> package;
    ASSERT_NO_THROW(package = Builder.BuildPackage(0, &PackagePlayers));
    const TContract& group =
        *package->Items("Tournaments").at(0)->Items("TournamentDetails").at(0)->Items("Drawsheets")[1];
    // Confirms that the sheet at index 1 is the group before its players are judged.
    ASSERT_EQ(group.String("ProviderDrawsheetId"), QString::number(Group->ID()));
    for (const auto& player : group.Items("DrawsheetPlayers")) {
        EXPECT_FALSE(player->Specified("DisplayOrder"));
        EXPECT_EQ(player->Int("FinalPositionId"), 999) << "no standing gives no place";
        // The wins come from the statistics record, which still exists, so they are sent although
        // there is no standing. A standing of 0 drops only the display order and turns the place
        // into 999.
        EXPECT_TRUE(player->Specified("MatchWinCount"));
    }
}

TEST_F(QVFResultsTournamentTest, TheJuniorsFileWritesConsolationOnlyEntriesWhereConsolationsAreSent)
{
    TPlayer* late = AddPlayer("Late", 1);
    late->FID = 150;
    late->CopyToPlayersList();
    // A third row in the consolation, at 102003. The player is entered in the event but stands in
    // no row of the main draw.
    TMatch* row = NewRow(102003);
    row->SetEntry(AddEntry(Event, late));
    TEventList events;
    events.Add(Event);
    // Edition 6 sends consolations and edition 2 does not. The player himself is listed in both,
    // as ProviderPlayerId; what depends on the edition is his place in a sheet, written as
    // PlayerId.
    for (int edition : {6, 2}) {
        ScopedEdition scoped(edition);
        TQVFResultsBuilder builder(T.get());
        TStringList lines;
        builder.ExportQVFJunior_Results(&lines, &events);
        EXPECT_EQ(lines.Text().contains("<PlayerId>150</PlayerId>"), edition == 6) << edition;
        EXPECT_TRUE(lines.Text().contains("<ProviderPlayerId>150</ProviderPlayerId>")) << edition;
    }
}

TEST_F(QVFResultsTournamentTest, EditionOneSendsAMensAndAWomensRecordEachWithItsOwnDraws)
{
    ScopedEdition federation(1);
    // The builder is made anew once the edition has changed, and the ids are set after that, since
    // they belong to the builder that was replaced.
    Builder = TQVFResultsBuilder(T.get());
    Builder.TournamentIDMens = "M-26";
    Builder.TournamentIDWomens = "W-26";
    const auto package = Builder.BuildPackage(0, &PackagePlayers);
    const auto& tournaments = package->Items("Tournaments");
    ASSERT_EQ(tournaments.size(), 2u);
    const struct {
        const char* Provider;
        const char* Requester;
        int Category;
        // These are the numbers the fixture gave to the men's draw and the women's group. Each
        // record holds that one sheet, so the boys' ladder and the girls' empty draw go into
        // neither.
        int Draw;
    } expected[] = {{"TournamentID1", "M-26", 1, 11}, {"TournamentID2", "W-26", 2, 12}};
    for (size_t i = 0; i < 2; ++i) {
        const TContract& record = *tournaments[i];
        EXPECT_EQ(record.String("ProviderTournamentId"), expected[i].Provider);
        EXPECT_EQ(record.String("RequesterTournamentId"), expected[i].Requester);
        EXPECT_EQ(record.Int("TennisCategoryId"), expected[i].Category);
        const TContract& detail = *record.Items("TournamentDetails").at(0);
        EXPECT_EQ(detail.String("ProviderTournamentDetailId"), expected[i].Provider);
        ASSERT_EQ(detail.Items("Drawsheets").size(), 1u) << "no consolation sheets outside editions 6 and 8";
        EXPECT_EQ(detail.Items("Drawsheets")[0]->String("ProviderDrawsheetId"), QString::number(expected[i].Draw));
    }
    const auto& roles = package->Items("TournamentOfficials").at(0)->Items("TournamentRoles");
    // The official gets one tournament role for each of the two records, and the second names the
    // women's tournament as its context.
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[1]->String("ContextId"), "TournamentID2");
    EXPECT_EQ(package->Items("TournamentOfficials").at(0)->Items("MatchRoles").size(), 1u)
        << "the consolation match does not count without consolation sheets";
}

TEST_F(QVFResultsTournamentTest, EditionEightSendsOnlyTheFederationsBeachEvents)
{
    ScopedEdition beach(8);
    // The mark on the event decides what is sent. Only the women's event gets it, so the men's,
    // boys' and girls' draws must all disappear from the package.
    Women->FSubGrading2 = QVFBeachSubGrading;
    Builder = TQVFResultsBuilder(T.get());
    Builder.TournamentIDMens = "B-26";
    // With 2 May as the publication date both days go out. The first one is sent even though its
    // matches are filtered away, so a day does not depend on having matches.
    const auto package = Builder.BuildPackage(EncodeDate(2026, 5, 2), &PackagePlayers);
    const TContract& tournament = *package->Items("Tournaments").at(0);
    EXPECT_EQ(tournament.Int("TennisCategoryId"), 6);
    const auto& sheets = tournament.Items("TournamentDetails").at(0)->Items("Drawsheets");
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->String("ProviderDrawsheetId"), QString::number(Group->ID()));
    // The players of the beach entries, and those with violations for the code of conduct.
    QStringList listed;
    for (const TPlayer* p : PackagePlayers)
        listed << p->FName;
    EXPECT_EQ(listed, QStringList({"Baker", "Dunn", "Woman1", "Woman2", "Woman3", "Woman4", "Woman5"}));
    const auto& days = package->Items("OrderOfPlays").at(0)->Items("OrderOfPlayDays");
    ASSERT_EQ(days.size(), 2u);
    EXPECT_FALSE(days[0]->Specified("OrderOfPlayMatches")) << "the first day holds no beach match";
    ASSERT_EQ(days[1]->Items("OrderOfPlayMatches").size(), 1u);
    // The group match is a "not before" item, which gives 3 where the "starting at" item of the
    // first day gives 2.
    EXPECT_EQ(days[1]->Items("OrderOfPlayMatches")[0]->Int("OrderOfPlayScheduleTypeId"), 3);
    TEventList events;
    // The list of events for a submission follows the same filter as the package and must not
    // offer the men's event.
    Builder.SubmissionEvents(&events);
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events[0], Women);
}

TEST_F(QVFResultsTournamentTest, WheelchairGradesAndMatchTieBreakFormatsAreSent)
{
    ScopedEdition wheelchair(7);
    Event->FGrading = 3;
    // The default format applies to draws whose stage names none, here the women's group, which is
    // sent with 1. The men's stage gets the format with last set type 101, sent as 2 for the sheet
    // and for its matches.
    TScoringFormat* standard = T->ScoringFormats->Add();
    standard->FNumSets = 3;
    standard->FIsDefault = true;
    TScoringFormat* matchTieBreak = T->ScoringFormats->Add();
    matchTieBreak->FNumSets = 3;
    matchTieBreak->FLastSettype = 101;
    Stage->SetScoringFormat(matchTieBreak);
    Builder = TQVFResultsBuilder(T.get());
    const auto package = Builder.BuildPackage(0, &PackagePlayers);
    const TContract& tournament = *package->Items("Tournaments").at(0);
    EXPECT_EQ(tournament.Int("TennisCategoryId"), 5);
    const auto& sheets = tournament.Items("TournamentDetails").at(0)->Items("Drawsheets");
    // Unlike the seniors' package this one keeps the empty draw, as the fourth sheet and without a
    // match collection, while the men's consolation gets no sheet.
    ASSERT_EQ(sheets.size(), 4u) << "every draw, the empty one too; no consolation sheet";
    EXPECT_EQ(sheets[0]->Int("WheelchairDrawTypeId"), 3);
    EXPECT_EQ(sheets[0]->Int("MatchScoringFormatId"), 2);
    EXPECT_EQ(sheets[0]->Items("Matches").at(0)->Int("ScoringFormatId"), 2);
    EXPECT_EQ(sheets[1]->Int("MatchScoringFormatId"), 1);
    EXPECT_FALSE(sheets[3]->Specified("Matches")) << "the draw nobody entered";
}

// A file without any scoring format (an old or imported one): the package and the juniors file send the
// federation's plain format and leave the file as it was; no "Default" format is made and saved for them.
TEST_F(QVFResultsTournamentTest, BuildingLeavesAFileWithoutScoringFormatsWithout)
{
    // Guards the premise of the test: if the fixture ever brought a format along, the checks below
    // would prove nothing.
    ASSERT_EQ(T->ScoringFormats->Count(), 0);
    int saved = 0;
    // Counting the saves catches a format that is made and saved and then removed again, which the
    // count at the end alone would miss.
    T->FOnSaveScoringFormat = [&saved](TScoringFormat*) { ++saved; };
    const auto package = Builder.BuildPackage(EncodeDate(2026, 5, 1), &PackagePlayers);
    const auto& sheets =
        package->Items("Tournaments").at(0)->Items("TournamentDetails").at(0)->Items("Drawsheets");
    ASSERT_FALSE(sheets.empty());
    EXPECT_EQ(sheets[0]->Int("MatchScoringFormatId"), 1);
    EXPECT_EQ(sheets[0]->Items("Matches").at(0)->Int("ScoringFormatId"), 1);

    TEventList events;
    for (TEvent* e : *T->Events)
        events.Add(e);
    TStringList lines;
    Builder.ExportQVFJunior_Results(&lines, &events);
    EXPECT_TRUE(TQVFResultsBuilder::JuniorResultsText(lines).contains("<ScoringFormatId>1</ScoringFormatId>"));

    EXPECT_EQ(T->ScoringFormats->Count(), 0);
    EXPECT_EQ(saved, 0);
}

TEST_F(QVFResultsTournamentTest, TheJuniorsFileEqualsTheGoldenTextByteForByte)
{
    TEventList events;
    for (TEvent* e : *T->Events)
        events.Add(e);
    TStringList lines;
    // The export has to clear the lines it is given. This one would otherwise stand before the XML
    // declaration and break the checks on the start of the text.
    lines.Add("left over");
    Builder.ExportQVFJunior_Results(&lines, &events);
    const QByteArray text = TQVFResultsBuilder::JuniorResultsText(lines);
    ExpectGolden(QStringLiteral("juniors-results.xml"), text);

    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << "no byte-order mark";
    EXPECT_TRUE(text.endsWith("</TournamentPackageDataContractV1>\r\n"));
    EXPECT_TRUE(text.contains("<RequesterTournamentId>A&amp;B</RequesterTournamentId>\r\n"));
    // The stored 4 belongs to the loser of the 7-6 set, and the winner's 7 is worked out from it.
    // The first set was 6-4, so its tie-break lines must be missing and not hold 0.
    EXPECT_TRUE(text.contains("    <Set2Side1Score>7</Set2Side1Score>\r\n"
                              "    <Set2Side1TieBreakScore>7</Set2Side1TieBreakScore>\r\n"
                              "    <Set2Side2Score>6</Set2Side2Score>\r\n"
                              "    <Set2Side2TieBreakScore>4</Set2Side2TieBreakScore>\r\n"));
    EXPECT_FALSE(text.contains("Set1Side1TieBreakScore>0")) << "no tie-break lines in a set without one";
    EXPECT_TRUE(text.contains("  <AgeCategoryId>1</AgeCategoryId>\r\n  <AgeCategoryId>4</AgeCategoryId>\r\n"));
    // This file gives 999 for standing 9, the last line of the group, whereas the package gives
    // the same player 17. The two outputs do not share their position numbers.
    EXPECT_TRUE(text.contains("<FinalPositionId>999</FinalPositionId>")) << "standing 9";
    EXPECT_TRUE(text.contains("<Side2Player1NoPointAllocationFlag>Y</Side2Player1NoPointAllocationFlag>"));
    // The id is checked together with its closing tag, so the same digits in another field do not
    // count as a find.
    EXPECT_FALSE(text.contains(QByteArray::number(Empty->ID()) + "</ProviderDrawsheetId>"));
}

TEST_F(QVFResultsTournamentTest, TheJuniorsFileLeavesOutUnstartedDrawsAndMatchesWithoutSides)
{
    // A second draw of the women whose lines are filled but which has no match yet: not started, so not in
    // the file.
    TDraw* unplayed = MakeDrawOfRows(T.get(), dtElimination, 2, {{1001, 0, 0, 0, 0}, {1002, 0, 0, 0, 0}});
    unplayed->SetEvent(Women);
    unplayed->SetStage(Group->FStage);
    unplayed->FID = 77;
    RowOfDraw(unplayed, 1001)->SetEntry(AddEntry(Women, AddPlayer("Late", 2)));
    // Checks the premise: one line has an entry, yet the draw counts as not started. Without that,
    // its absence below could have another cause.
    ASSERT_EQ(unplayed->QVFJuniorStatusCode(), int(qjdNotStarted));
    // A knock-out round whose sides are both still empty rows.
    TMatch* open1 = NewRow(4001);
    TMatch* open2 = NewRow(4002);
    // The match joins two rows without entries within the men's draw, which has been played, so
    // the missing sides and not the state of the draw are what keep it out.
    TMatch* open = AddRow(3005, open1, open2);
    open->FID = 4242;
    open1->FID = 4240;
    open2->FID = 4241;
    TEventList events;
    for (TEvent* e : *T->Events)
        events.Add(e);
    TStringList lines;
    Builder.ExportQVFJunior_Results(&lines, &events);
    const QString text = lines.Text();
    EXPECT_FALSE(text.contains("<ProviderDrawsheetId>77</ProviderDrawsheetId>"));
    // Three matches of the knock-out, one of the consolation, 5 * 4 / 2 = 10 of the group of five
    // and one of the ladder, 15 in all. The open match added above would make it 16.
    EXPECT_EQ(text.count("<MatchDataContractV1>"), 3 + 1 + 10 + 1) << "knock-out, consolation, group, ladder";
}

TEST_F(QVFResultsTournamentTest, TheJuniorsFileNamesTheTournamentByTheFirstEventsGender)
{
    // Men and boys take the men's id, women and girls the women's. A null line stands for a gender
    // that gives no id, and then the whole element must be missing and not just be empty.
    const struct {
        int Gender;
        const char* Line;
    } cases[] = {
        {gdMen, "<RequesterTournamentId>A&amp;B</RequesterTournamentId>"},
        {gdBoys, "<RequesterTournamentId>A&amp;B</RequesterTournamentId>"},
        {gdWomen, "<RequesterTournamentId>W-1</RequesterTournamentId>"},
        {gdGirls, "<RequesterTournamentId>W-1</RequesterTournamentId>"},
        {gdMixed, nullptr},
    };
    for (const auto& c : cases) {
        Event->FGender = c.Gender;
        TEventList events;
        events.Add(Event);
        TStringList lines;
        Builder.ExportQVFJunior_Results(&lines, &events);
        const QString text = lines.Text();
        if (c.Line)
            EXPECT_TRUE(text.contains(QLatin1String(c.Line))) << c.Gender;
        else
            EXPECT_FALSE(text.contains("RequesterTournamentId")) << "a mixed event names no tournament";
    }
    // With no event there is no first one to take a gender from. The export must still produce a
    // file, with status 1 and without a tournament id.
    TEventList none;
    TStringList lines;
    Builder.ExportQVFJunior_Results(&lines, &none);
    EXPECT_FALSE(lines.Text().contains("RequesterTournamentId"));
    EXPECT_TRUE(lines.Text().contains("<StatusId>1</StatusId>"));
}

TEST_F(QVFResultsTournamentTest, TheJuniorsFileEscapesNamesAndKeys)
{
    // Holds the five characters that XML reserves. The expected text has "&lt;" and not
    // "&amp;lt;", so the ampersand has to be replaced before the others, or their replacements
    // would be escaped again.
    P1->FForeignID = "<7&\"'>";
    TEventList events;
    events.Add(Event);
    TStringList lines;
    Builder.ExportQVFJunior_Results(&lines, &events);
    EXPECT_TRUE(lines.Text().contains("<RequesterPlayerId>&lt;7&amp;&quot;&apos;&gt;</RequesterPlayerId>"))
        << lines.Text().toStdString();
}

} // namespace
