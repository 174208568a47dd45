// The texts of a row: score texts in both directions, the names of the sides, source and bye
// names; the upload notice of Save; the side-text sorts and the published HTML table.
#include "foundation/Helpers.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

#include <array>
#include <functional>
#include <vector>

namespace {

// Checks the texts built from a match and the model around it: scores seen from either side, the
// names of sides, byes and sources, and the HTML table. Most tests change fields of one small
// graph in which Lines feed Semi1 and Semi2 and these feed Final, then read the text again, so a
// later step relies on what earlier steps left behind. The time style lives outside the
// tournament, so SetUp saves it and TearDown restores it. Save and the side sorts are covered too,
// since both depend on such texts.
class MatchTextsTest : public ModelTest {
  protected:
    // The graph has to exist before its players can get first names. The expected times, such as
    // 14:30 and 09:00, are written for time style 1.
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        SavedTimeStyle = TimeDisplayStyle;
        TimeDisplayStyle = 1;
    }
    // Runs even after a failed assertion in the test body, so the changed style doesn't reach the
    // next test.
    void TearDown() override { TimeDisplayStyle = SavedTimeStyle; }

    // Adds a new format on each call, so matches that were given earlier ones are not affected. A
    // set type of 101 for the last set makes it a match tie-break, shown in brackets such as
    // [10-7].
    TScoringFormat* Format(int numSets, int setType, int lastSetType)
    {
        TScoringFormat* f = T->ScoringFormats->Add();
        f->FNumSets = numSets;
        f->FSettype = setType;
        f->FLastSettype = lastSetType;
        return f;
    }

    uint8_t SavedTimeStyle = 0;
};

struct ScoreCase {
    const char* name;
    int sport;
    int drawType;
    int numSets, setType, lastSetType;
    int status, winner;
    // The third value is -1 where no tie-break was entered. Missing trailing sets are simply left
    // out of the list.
    std::vector<std::array<int, 3>> sets; // side 1, side 2, tie-break
    bool show00;
    // Compared character by character: a plain list of sets ends in a blank, as in "6-4 3-6 [10-7]
    // ", and a status such as "Ret." is put straight after that blank.
    const char* score;
    // The same result read from side 2. Set scores swap, and so do Won and Lost, but the tie-break
    // value stays: 7-6(7) turns into 6-7(7).
    const char* reverse;
};

} // namespace

TEST_F(MatchTextsTest, ScoreTextFollowsFormatStatusAndSport)
{
    // Two sports derive their text. Table tennis gives sets won and then the loser's points per
    // set, negative for a set side 1 lost: 11-5, 8-11, 11-9, 11-7 becomes 3-1 (5 -8 9 7).
    // Racketlon gives the difference in points: 60 against 46 is +14. In a knock-out the margin is
    // the winner's, so 25 against 42 reads +17 although side 1 lost.
    const ScoreCase cases[] = {
        {"match tie-break in brackets",
         1,
         1,
         3,
         0,
         101,
         0,
         1,
         {{6, 4, -1}, {3, 6, -1}, {10, 7, -1}},
         false,
         "6-4 3-6 [10-7] ",
         "4-6 6-3 [7-10] "},
        {"tie-break value", 1, 1, 3, 0, 0, 0, 1, {{7, 6, 7}, {6, 3, -1}}, false, "7-6(7) 6-3 ", "6-7(7) 3-6 "},
        {"third set not bracketed without a deciding type",
         1,
         1,
         3,
         0,
         0,
         0,
         2,
         {{6, 4, -1}, {3, 6, -1}, {2, 6, -1}},
         false,
         "6-4 3-6 2-6 ",
         "4-6 6-3 6-2 "},
        {"retirement", 1, 1, 3, 0, 0, 2, 1, {{6, 4, -1}, {2, 1, -1}}, false, "6-4 2-1 Ret.", "4-6 1-2 Ret."},
        {"retirement before a game", 1, 1, 3, 0, 0, 2, 2, {}, false, "0-0 Ret.", "0-0 Ret."},
        {"walkover", 1, 1, 3, 0, 0, 1, 1, {{6, 0, -1}}, false, "w.o.", "w.o."},
        {"walkover in a group", 1, 2, 3, 0, 0, 6, 1, {}, false, "w.o. Won", "w.o. Lost"},
        {"medical walkover", 1, 1, 3, 0, 0, 15, 2, {}, false, "w.o. Medical", "w.o. Medical"},
        {"no match whatever was entered", 1, 1, 3, 0, 0, 4, 1, {{6, 1, -1}}, true, "No Match", "No Match"},
        {"default in a group",
         1,
         2,
         3,
         0,
         0,
         10,
         2,
         {{3, 6, -1}, {4, 6, -1}},
         false,
         "3-6 4-6 Def. Lost",
         "6-3 6-4 Def. Won"},
        {"drawn group match abandoned",
         1,
         2,
         3,
         0,
         0,
         7,
         3,
         {{6, 6, -1}},
         false,
         "6-6 Abandoned Draw",
         "6-6 Abandoned Draw"},
        {"penalties", 1, 1, 1, 0, 0, 5, 1, {{2, 2, -1}}, false, "2-2 Penalties", "2-2 Penalties"},
        {"winner without sets shows 0-0", 1, 1, 3, 0, 0, 0, 1, {}, true, "0-0", "0-0"},
        {"winner without sets and without 0-0", 1, 1, 3, 0, 0, 0, 1, {}, false, "", ""},
        {"undecided without sets", 1, 1, 3, 0, 0, 0, 0, {}, true, "", ""},
        {"table tennis",
         3,
         1,
         5,
         0,
         0,
         0,
         1,
         {{11, 5, -1}, {8, 11, -1}, {11, 9, -1}, {11, 7, -1}},
         false,
         "3-1 (5 -8 9 7)",
         "1-3 (-5 8 -9 -7)"},
        {"racketlon in a group",
         1,
         2,
         3,
         299,
         299,
         0,
         1,
         {{21, 15, -1}, {18, 21, -1}, {21, 10, -1}},
         false,
         "+14 (21-15 18-21 21-10)",
         "-14 (15-21 21-18 10-21)"},
        {"racketlon knock-out shows the margin",
         1,
         1,
         3,
         299,
         299,
         0,
         2,
         {{15, 21, -1}, {10, 21, -1}},
         false,
         "+17 (15-21 10-21)",
         "-17 (21-15 21-10)"},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        T->FSport = c.sport;
        T->FShow0_0 = c.show00;
        Draw->FDrawType = TDrawType(c.drawType);
        TMatch* m = Semi1;
        m->FScoringFormat = Format(c.numSets, c.setType, c.lastSetType);
        // The same match serves all cases, so sets left from the previous case have to be wiped
        // before the new ones are entered.
        m->FScores = TScore::Cleared();
        // Set numbers and value numbers both start at 1 in the score, while the case data counts
        // from 0, hence the added ones.
        for (size_t s = 0; s < c.sets.size(); ++s)
            for (int v = 0; v < 3; ++v)
                m->FScores.Set(int(s) + 1, v + 1, c.sets[s][size_t(v)]);
        m->FScoreStatus = c.status;
        m->FWinner = c.winner;
        // The fields are written directly, so this call comes after format, scores, status and
        // winner are all in place and before either text is read.
        m->InitCalcSore();
        EXPECT_EQ(m->GetScore(), QString::fromUtf8(c.score));
        EXPECT_EQ(m->GetReverseScore(), QString::fromUtf8(c.reverse));
    }
}

TEST_F(MatchTextsTest, SetCountSetsAndGameSaldo)
{
    Semi1->FScoringFormat = Format(3, 0, 101);
    // Enters a complete new result: clears the old sets, writes only the two game counts of each
    // set, and refreshes the calculated values once the winner is set.
    const auto enter = [&](std::vector<std::array<int, 2>> sets, int winner) {
        Semi1->FScores = TScore::Cleared();
        for (size_t s = 0; s < sets.size(); ++s) {
            Semi1->FScores.Set(int(s) + 1, 1, sets[s][0]);
            Semi1->FScores.Set(int(s) + 1, 2, sets[s][1]);
        }
        Semi1->FWinner = winner;
        Semi1->InitCalcSore();
    };
    // The empty second set still counts, because a set after it has a score; the count follows the
    // last filled set rather than the number of filled ones.
    enter({{6, 4}, {0, 0}, {6, 2}}, 1);
    EXPECT_EQ(Semi1->SetCount(), 3);
    enter({{6, 4}, {3, 6}, {10, 8}}, 1);
    EXPECT_EQ(Semi1->SetsFor(), 2);
    EXPECT_EQ(Semi1->SetsAgainst(), 1);
    // The match tie-break counts one game, not 10-8.
    EXPECT_EQ(Semi1->GameSaldo(), 2 - 3 + 1);
    // With a winner but no sets, the count depends on the 0-0 option: a displayed 0-0 takes up one
    // set, otherwise there is none.
    enter({}, 1);
    T->FShow0_0 = true;
    EXPECT_EQ(Semi1->SetCount(), 1);
    T->FShow0_0 = false;
    EXPECT_EQ(Semi1->SetCount(), 0);
}

TEST_F(MatchTextsTest, PlayerAndEntryNamesFollowTheNameFormat)
{
    // The blanks around the name are intended: the expected texts have single spaces, so the name
    // is trimmed before it is joined.
    P1->FMiddleName = " Maria ";
    TCountry* country = T->Countries->Add();
    country->FCode = "NED";
    P1->FCountry = country;
    // Format 0 puts the last name first and format 1 the first name; an unknown format such as 2
    // gives empty texts. Only the first name is shortened to an initial, the middle name stays
    // whole. An Asian name has no comma, and its initial form drops the middle name and keeps a
    // trailing blank.
    struct Case {
        int format;
        bool asian;
        const char* formatName;
        const char* initialName;
    } cases[] = {
        {0, false, "Ames, Anna Maria", "Ames, A Maria"},
        {1, false, "Anna Maria Ames", "A. Maria Ames"},
        {2, false, "", ""},
        {0, true, "Ames Anna Maria", "Ames A. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        T->FPlayerNameFormat = c.format;
        P1->FHasAsianName = c.asian;
        EXPECT_EQ(P1->FormatName(), c.formatName);
        EXPECT_EQ(P1->InitialName(), c.initialName);
    }
    // Back to the ordinary name form, because the entry captions below are built from the same
    // player.
    P1->FHasAsianName = false;
    T->FPlayerNameFormat = 0;
    TEntry* pair = EntryList[0];
    EXPECT_EQ(pair->Caption(true), "Ames, Anna Maria (NED)");
    // With a partner wanted and no second player, a placeholder stands in the partner's place.
    // Once player 2 is set his name takes that place. The country code follows only a player who
    // has a country, so P1 gets (NED) and P2 nothing.
    pair->FPartnerWanted = true;
    EXPECT_EQ(pair->InitialCaption(false), "Ames, A Maria+<Partner Wanted>");
    pair->SetPlayer2(P2);
    EXPECT_EQ(pair->InitialCaption(true), "Ames, A Maria (NED)+Baker, B");
}

TEST_F(MatchTextsTest, SideTextsByWhatFeedsTheSide)
{
    T->FPlayerNameFormat = 0;
    // Entries, with short names, country and seed.
    TStageEntry* seeded = EntryList[1]->FStageEntries->Get(0);
    // The two seeds appear together as [5/8]. The calls with the last two flags set give the
    // initial and the seeds, those with all flags false the full name without seeds.
    seeded->FSeed1 = 5;
    seeded->FSeed2 = 8;
    EXPECT_EQ(Semi1->Team1(false, false, false), "Ames, Anna");
    EXPECT_EQ(Semi1->Team2(false, true, true), "Baker, B [5/8]");
    EXPECT_EQ(Semi1->Team2(false, false, false), "Baker, Bea");
    // Home and away swapped.
    Semi1->FReverseHomeAway = true;
    EXPECT_EQ(Semi1->Team1(false, true, true), "Baker, B [5/8]");
    EXPECT_EQ(Semi1->Team2(false, false, false), "Ames, Anna");
    // The swap must be undone here, because the steps below expect the sides of Semi1 in their
    // normal order.
    Semi1->FReverseHomeAway = false;

    // An undecided match between two known entries names both possible participants.
    EXPECT_EQ(Final->Team1(false, false, false), "Ames, A or Baker, B");
    // Both strings are filled by the call. They still hold the Clark and Dunn names when
    // PossibleTeam1 is asked about the decided match, so the empty result shows that the call
    // clears them.
    QString one, two;
    Final->PossibleTeam2(one, two);
    EXPECT_EQ(one, "Clark, C");
    EXPECT_EQ(two, "Dunn, D");

    // A decided feeding match gives its winner.
    Semi1->SetEntry(EntryList[0]);
    // The row of a decided match carries the winning entry itself, and that entry is what Final
    // then names, in full instead of as one of two possibilities.
    Semi1->FWinner = wnSide1;
    EXPECT_EQ(Final->Team1(false, false, false), "Ames, Anna");
    Final->PossibleTeam1(one, two);
    EXPECT_TRUE(one.isEmpty() && two.isEmpty());

    // A link on the line.
    TLink* link = T->Links->Add();
    link->FName = "Winner Group A";
    // The entry is taken away first so that the line has nothing but its link to get a name from.
    Lines[2]->SetEntry(nullptr);
    Lines[2]->SetLink(link);
    EXPECT_EQ(Semi2->Team1(false, false, false), "Winner Group A");

    // One feeding side not known: the match number and the scheduled time.
    Semi2->FMatchNr = 7;
    EXPECT_EQ(Final->Team2(false, false, false), "Winner #7");
    // The date part of the expected text comes from the same helper the program offers, so the
    // test doesn't depend on the date format; only the time is spelled out.
    Semi2->FPlayTime = EncodeDateTime(2026, 5, 1, 14, 30, 0, 0);
    EXPECT_EQ(Final->Team2(false, false, false), "Winner #7 - " + DateToDisplayText(Semi2->FPlayTime) + " 14:30");

    // A bye winner.
    Semi2->FWinner = wnSide1;
    // A winner without an entry means that an empty side went through, so the next round shows a
    // bye instead of a match number.
    Semi2->SetEntry(nullptr);
    EXPECT_EQ(Final->Team2(false, false, false), "Bye");
}

TEST_F(MatchTextsTest, EmptyLinesNameTheByeByEdition)
{
    Lines[1]->SetEntry(nullptr);
    {
        ScopedEdition general(0);
        EXPECT_EQ(Semi1->Team2(false, false, false), "Bye");
    }
    {
        // In edition 6 an empty line has no text unless its own FShowBye is set. The edition holds
        // for the enclosing block only, so each block tests one edition.
        ScopedEdition qvf(6);
        EXPECT_EQ(Semi1->Team2(false, false, false), "");
        EXPECT_EQ(Lines[1]->ByeName(), "");
        Lines[1]->FShowBye = true;
        EXPECT_EQ(Lines[1]->ByeName(), "Bye");
    }
    // A repechage consolation row has no bye text at all.
    ScopedEdition general(0);
    // ByeName looks at the draw at the time of the call: the same row gives an empty text now and
    // "Bye" as soon as the consolation type is reset.
    Draw->FConsolation = ctRepechageSemiFinalist;
    TMatch* consLine = NewRow(102001);
    EXPECT_EQ(consLine->ByeName(), "");
    Draw->FConsolation = ctNone;
    EXPECT_EQ(consLine->ByeName(), "Bye");
    // Group lines without a source are byes.
    Draw->FDrawType = dtRoundRobin;
    EXPECT_EQ(Lines[1]->SourceName(false), "Bye");
    EXPECT_EQ(Semi1->SourceName(true), "");
}

TEST_F(MatchTextsTest, ByeNamesCarryTheByeNumberWhenShown)
{
    // The bye text depends on the edition, so it is fixed here for the whole test.
    ScopedEdition general(0);
    TDraw* big = T->Draws->Add();
    big->FName = "Big";
    big->FDrawType = dtElimination;
    big->FDrawSize = 32;
    big->SetEvent(Event);
    big->SetStage(Stage);

    struct ByeNameCase {
        const char* name;
        int drawType;
        int consolation;
        int planning;
        bool shown;
        const char* text;
    };
    const ByeNameCase cases[] = {
        {"beside seed 1", dtElimination, ctNone, 6002, true, "Bye 1"},
        {"beside seed 2", dtElimination, ctNone, 6031, true, "Bye 2"},
        {"numbers not shown", dtElimination, ctNone, 6002, false, "Bye"},
        {"a seed line gives a number above half the size", dtElimination, ctNone, 6001, true, "Bye 32"},
        {"consolation reads the half-size order", dtElimination, ctFirstRound, 105002, true, "Bye 1"},
        {"triple plate consolation has no number", dtElimination, ctTriplePlate, 105002, true, "Bye"},
        {"AMT numbers its lower lines", dtAMT, ctNone, 8002, true, "Bye 1"},
        {"AMT leaves its upper lines bare", dtAMT, ctNone, 6002, true, "Bye"},
    };
    for (const ByeNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        big->FDrawType = c.drawType;
        big->FConsolation = c.consolation;
        T->FShowByeNrs = c.shown;
        // A new row without an entry for each case, made after the draw has its type and
        // consolation, so that the row is an empty line of exactly that structure.
        TMatch* row = NewRow(c.planning, big);
        EXPECT_EQ(row->ByeName(), c.text);
    }
}

TEST_F(MatchTextsTest, SourceNamesOfLoserAndWinnerReferences)
{
    // The loser row of the two semi-finals reaches lines 1 and 4.
    TMatch* loser = NewRow(101001);
    loser->FSource1 = Semi1;
    loser->FSource2 = Semi2;
    // The link back from the semi-final marks the row as a place for losers. The flag of
    // SourceName chooses the wording: false asks for the loser text, which Final doesn't have, and
    // true for the winner text.
    Semi1->FLoserTo = loser;
    EXPECT_EQ(loser->SourceName(false), "Loser  1-4");
    EXPECT_EQ(Final->SourceName(true), "Winner  1-4");
    EXPECT_EQ(Final->SourceName(false), "");
    // With match numbers shown, the number replaces the range of lines. The 12 is set on Final,
    // the match that the same two semi-finals feed, and not on the loser row that displays it.
    T->FShowMatchNrsInDraws = true;
    Final->FMatchNr = 12;
    EXPECT_EQ(loser->SourceName(false), "Loser #12");
    // A side fed by that loser row shows the name and the row's time.
    TMatch* next = T->Matches->Add();
    next->SetDraw(Draw);
    next->FSource1 = loser;
    EXPECT_EQ(next->Team1(false, false, false), "Loser #12");
    loser->FPlayTime = EncodeDateTime(2026, 5, 2, 9, 0, 0, 0);
    EXPECT_EQ(next->Team1(false, false, false), "Loser #12 - " + DateToDisplayText(loser->FPlayTime) + " 09:00");
    // The loser row now has a winner but no entry, so the side it feeds becomes a bye and the
    // number and time disappear.
    loser->FWinner = wnSide1;
    EXPECT_EQ(next->Team1(false, false, false), "Bye");
    // A progressive knock-out names a decided source a bye.
    Draw->FDrawType = dtProgressiveKnockout;
    EXPECT_EQ(loser->SourceName(false), "Bye");
    // The consolation winner place of a double elimination.
    Draw->FDrawType = dtDoubleElimination;
    // This row has a single source, Semi2, and in a double elimination it gets a fixed name
    // instead of a reference to a match or to lines.
    TMatch* consWinner = NewRow(3002);
    consWinner->FSource1 = Semi2;
    EXPECT_EQ(consWinner->SourceName(false), "Cons. Winner");
}

TEST_F(MatchTextsTest, SaveNoticesTheUploadOnlyWhenTheSnapshotDiffers)
{
    int uploads = 0;
    // Counts the notices and makes sure they are about the edited match. It stays installed for
    // the whole test, so the counter is reset before each step.
    T->FOnUploadMatch = [&](TMatch* m) {
        EXPECT_EQ(m, Semi1);
        ++uploads;
    };
    // Follows the order an editor of a match has to keep: CacheUpdate takes the snapshot, the edit
    // comes next, and Save compares the two texts, gives the notice if they differ and empties the
    // snapshot. The edits add up, since each step starts from the match as the previous one left
    // it.
    const auto change = [&](const char* what, const std::function<void()>& edit, int expected) {
        SCOPED_TRACE(what);
        uploads = 0;
        Semi1->CacheUpdate();
        EXPECT_FALSE(Semi1->FCacheString.isEmpty());
        edit();
        Semi1->Save();
        EXPECT_EQ(uploads, expected);
        EXPECT_TRUE(Semi1->FCacheString.isEmpty());
    };
    Semi1->FScoringFormat = Format(3, 0, 0);
    // The snapshot text contains the court's ID, so the two courts need different IDs for a move
    // from one to the other to be noticed.
    Court1->FID = 1;
    Court2->FID = 2;
    change(
        "nothing changed", [] {}, 0);
    change(
        "winner", [&] { Semi1->SetWinner(wnSide1); }, 1);
    change(
        "score status", [&] { Semi1->SetScoreStatus(ssRetired); }, 1);
    change(
        "score", [&] { Semi1->SetScores(1, 1, 6); }, 1);
    change(
        "court", [&] { Semi1->SetCourt(Court1); }, 1);
    change(
        "another court", [&] { Semi1->SetCourt(Court2); }, 1);
    // The play time isn't part of the snapshot text, so changing it alone leaves the text equal
    // and gives no notice.
    change(
        "play time only", [&] { Semi1->SetPlayTime(EncodeDate(2026, 5, 1)); }, 0);
    // Without a snapshot a change never notices the upload.
    uploads = 0;
    Semi1->SetWinner(wnSide2);
    Semi1->Save();
    EXPECT_EQ(uploads, 0);
    // The text reads in parts: the digits 2 and 2 for winner and status, the score "6-0 Ret.",
    // then C with the court's ID. A value outside these parts can't trigger an upload.
    EXPECT_EQ(Semi1->CacheText(), QStringLiteral("226-0 Ret.C%1").arg(Court2->FID));
}

TEST_F(MatchTextsTest, TeamSortsBreakTiesByTheOtherSideThenID)
{
    T->FPlayerNameFormat = 0;
    // By character code the small "ames" would sort after "Clark" and put match 2 at the end.
    // Expecting it among the "Ames" rows shows that names compare without regard to case.
    TPlayer* lowerAmes = AddPlayer("ames", 2);
    lowerAmes->FFirstName = "anna";
    TEntry* e = T->Entries->Add();
    e->SetEvent(Event);
    e->SetPlayer1(lowerAmes);
    TMatch* lowerLine = T->Matches->Add();
    lowerLine->SetDraw(Draw);
    lowerLine->SetEntry(e);
    // Three matches whose side 1 reads "Ames, Anna" ignoring case, one with "Clark, Cleo".
    struct Row {
        int id;
        TMatch* side1;
        TMatch* side2;
    } rows[] = {{4, Lines[0], Lines[3]}, {2, lowerLine, Lines[1]}, {3, Lines[2], Lines[0]}, {1, Lines[0], Lines[1]}};
    TMatchList list;
    for (const Row& r : rows) {
        TMatch* m = T->Matches->Add();
        m->FID = r.id;
        m->FSource1 = r.side1;
        m->FSource2 = r.side2;
        list.Add(m);
    }
    const auto ids = [&] {
        std::vector<int> v;
        for (TMatch* m : list)
            v.push_back(m->FID);
        return v;
    };
    list.FMatchSort = msTeam1;
    list.Sort();
    // Matches 1, 2 and 4 tie on side 1. Side 2 puts "Baker" of 1 and 2 before "Dunn" of 4, and the
    // ID puts 1 before 2. Match 3 with "Clark" comes last.
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 4, 3}));
    list.FSortAscending = false;
    list.Sort();
    // The direction turns the tie-breaks round as well, so the result is the exact mirror, with 2
    // before 1.
    EXPECT_EQ(ids(), (std::vector<int>{3, 4, 2, 1}));
    list.FSortAscending = true;
    list.FMatchSort = msTeam2;
    list.Sort();
    // Side 2 "Ames, Anna" first, then the two "Baker, Bea" by side 1 then ID, then "Dunn, Dora".
    EXPECT_EQ(ids(), (std::vector<int>{3, 1, 2, 4}));
}

TEST_F(MatchTextsTest, HtmlTableOfTheList)
{
    TMatchList list;
    TStringList html;
    // An empty list still gives the table with its heading row and closing tag.
    list.AsHTML(html);
    QStringList head = {
        "<table border=\"0\" align=\"center\" cellspacing=\"0\" cellpadding=\"1\">",
        " <TR>",
        "  <TD><NOBR><B>Event</B></NOBR></TD>",
        "  <TD><NOBR><B>Time</B></NOBR></TD>",
        "  <TD><NOBR><B>Round</B></NOBR></TD>",
        "  <TD><NOBR><B>Team 1</B></NOBR></TD>",
        "  <TD><NOBR><B>Team 2</B></NOBR></TD>",
        "  <TD><NOBR><B>Score</B></NOBR></TD>",
        "  <TD><NOBR><B>Court</B></NOBR></TD>",
        " </TR>",
    };
    // Reads the present content of html on each call, so the same helper serves both tables.
    const auto lines = [&] {
        QStringList out;
        for (int i = 0; i < html.Count(); ++i)
            out << html.Strings(i);
        return out;
    };
    EXPECT_EQ(lines(), head + QStringList{"</table>"});

    T->FPlayerNameFormat = 1;
    Semi1->FScoringFormat = Format(3, 0, 0);
    Semi1->FRoundName = "Semi-final";
    Semi1->FPlayTime = EncodeDateTime(2026, 5, 1, 14, 30, 0, 0);
    Semi1->SetCourt(Court1);
    Semi1->FScores.Set(1, 1, 6);
    Semi1->FScores.Set(1, 2, 2);
    Semi1->FWinner = wnSide1;
    Semi2->FRoundName = "Semi-final";
    list.Add(Semi1);
    list.Add(Semi2);
    // Emptied so that the comparison sees nothing but the new table.
    html.Clear();
    list.AsHTML(html);
    // Semi2 has no time, score or court. The first two leave an empty cell, while the court cell
    // gets a non-breaking space. The blank at the end of "6-2 " is carried over from the score
    // text.
    const QStringList rows = {
        " <TR>",
        "  <TD><NOBR>Men's Singles</NOBR></TD>",
        "  <TD><NOBR>14:30</NOBR></TD>",
        "  <TD><NOBR>Semi-final</NOBR></TD>",
        "  <TD><NOBR>Anna Ames</NOBR></TD>",
        "  <TD><NOBR>Bea Baker</NOBR></TD>",
        "  <TD><NOBR>6-2 </NOBR></TD>",
        "  <TD><NOBR>Court 1</NOBR></TD>",
        " </TR>",
        " <TR>",
        "  <TD><NOBR>Men's Singles</NOBR></TD>",
        "  <TD><NOBR></NOBR></TD>",
        "  <TD><NOBR>Semi-final</NOBR></TD>",
        "  <TD><NOBR>Cleo Clark</NOBR></TD>",
        "  <TD><NOBR>Dora Dunn</NOBR></TD>",
        "  <TD><NOBR></NOBR></TD>",
        "  <TD><NOBR>&nbsp;</NOBR></TD>",
        " </TR>",
    };
    EXPECT_EQ(lines(), head + rows + QStringList{"</table>"});

    // Names are written as text, never as markup.
    Event->FName = "Men's <b>Singles</b> & Co";
    Court1->FName = "<script>x</script>";
    html.Clear();
    list.AsHTML(html);
    EXPECT_EQ(html.Strings(11), "  <TD><NOBR>Men's &lt;b&gt;Singles&lt;/b&gt; &amp; Co</NOBR></TD>");
    EXPECT_EQ(html.Strings(17), "  <TD><NOBR>&lt;script&gt;x&lt;/script&gt;</NOBR></TD>");
}
