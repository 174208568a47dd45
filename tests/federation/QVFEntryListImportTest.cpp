// The federation entry-list import: players, entries, stage entries and online-withdrawal offences, from the
// service's package and from the e-mailed file, on copies of the empty tournament file.
#include "tests/federation/QVFImportFixture.h"

#include "database/DatamodSettings.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/ScriptedPrompter.h"

#include <algorithm>

using namespace qvf_fixture;

namespace {

constexpr int KNotRequired = 5; // sign-in status "Not Req."

// Tests here build a service package of players and entry lists, pass it through FImport and check
// the tournament that comes out. The package goes in directly through ImportEntryLists or, turned
// into text by TournamentFile, through ImportEntryListsXML, and several tests compare these two
// roads. The import hangs entries on events that exist already, so a test first calls CreateEvent
// or ImportTournament. After Reload() the tests look players, entries and events up again by
// foreign id or name instead of using earlier pointers.
class QVFEntryListImportTest : public QVFImportTest {
  protected:
    void SetUp() override
    {
        QVFImportTest::SetUp();
        FPackage = NewPackage();
        FTournamentContract = &AddTournament(*FPackage);
    }
    // Players P1 ... Pn of the package, men unless told.
    void AddPlayers(int count, int gender = 1)
    {
        // Numbering starts at 1 so that the ids match the one-based order numbers the tests give
        // their entries: the n-th entry of a list usually names player Pn.
        for (int i = 1; i <= count; ++i)
            AddPlayer(*FPackage, QStringLiteral("P%1").arg(i), QStringLiteral("Family%1").arg(i),
                      QStringLiteral("Given%1").arg(i), gender);
    }
    TContract& List(int matchTypeId = 1, int playerTypeId = 1)
    {
        // The default types match the event made by CreateEvent(1, 1, 0, 0). A test that puts
        // several entries in one list keeps the returned reference and does not call this again
        // for each entry.
        return AddEntryList(*FTournamentContract, matchTypeId, playerTypeId);
    }
    TPlayer* Player(const QString& id) const { return FTournament.Players->ItemByForeignID(id); }
    // Gives the first entry of the player, so it tells nothing about further events the player is
    // in. Null stands both for an unknown player and for one without entries, which is why many
    // tests assert on the result before reading from it.
    TEntry* EntryOf(const QString& id) const
    {
        TPlayer* player = Player(id);
        return player && player->FEntries->Count() > 0 ? player->FEntries->Get(0) : nullptr;
    }
    // The stage types of the entry's stage entries, each with its status.
    QList<QPair<int, int>> Stages(const TEntry* entry) const
    {
        QList<QPair<int, int>> stages;
        // The list keeps the number and the order of the stage entries, so comparing it also
        // catches an extra or a doubled stage entry. The test of the status 10 entry relies on
        // this when it expects the main stage before Exclude.
        for (TStageEntry* stageEntry : *entry->FStageEntries)
            stages << qMakePair(stageEntry->FStage->FStageType, stageEntry->FStatus);
        return stages;
    }
    // Everything the import makes, in a form that compares between files and sources.
    QStringList Snapshot() const
    {
        // Records are described by names, foreign ids and country codes and not by database keys,
        // so two tournament files filled separately can give equal lines. A field added to the
        // import has to be added here too, or the comparisons will not notice a difference in it.
        QStringList lines;
        // Each arg() call fills the lowest marker number still open, and Qt reads %10 to %12 as
        // two-digit markers, so the calls have to stay in the order of the numbers.
        for (TEvent* event : *FTournament.Events)
            lines << QStringLiteral("event %1 g%2 t%3 min%4 max%5 size%6 comp%7 q%8/%9 c%10 ss%11 draws%12")
                         .arg(event->FName)
                         .arg(event->FGender)
                         .arg(event->FEventType)
                         .arg(event->FMinAge)
                         .arg(event->FMaxAge)
                         .arg(event->FMainDrawSize)
                         .arg(event->FMainDrawComposition)
                         .arg(event->FQualDrawSize)
                         .arg(event->FQualEndSize)
                         .arg(event->FConsolationSize)
                         .arg(event->FSeparateSeeding)
                         .arg(event->FDraws->Count());
        for (TPlayer* p : *FTournament.Players)
            lines << QStringLiteral("player %1 %2 %3 g%4 %5 %6/%7 nr%8 pr%9 qvr%10")
                         .arg(p->FForeignID, p->FName, p->FFirstName)
                         .arg(p->FGender)
                         .arg(p->FDateOfBirth)
                         .arg(p->FCountry ? p->FCountry->FCode : QString())
                         .arg(p->FRankingCountry ? p->FRankingCountry->FCode : QString())
                         .arg(p->FAcceptNationalRanking)
                         .arg(p->FAcceptProRanking)
                         .arg(p->FTPlayerQVR->FQVRSinglesPoints);
        for (TEntry* e : *FTournament.Entries) {
            // A missing second player is written as an empty id, so a lone player reads "P1+" and
            // cannot be confused with a pair.
            QString line =
                QStringLiteral("entry %1 %2+%3 o%4 a%5 p%6 s%7 pr%8 en%9")
                    .arg(e->FEvent->FName, e->FPlayer1->FForeignID, e->FPlayer2 ? e->FPlayer2->FForeignID : QString())
                    .arg(e->FQVFOrder)
                    .arg(e->FAcceptType)
                    .arg(e->FAcceptPosition)
                    .arg(e->FSignedIn)
                    .arg(e->FProtectedRanking1)
                    .arg(e->FEntered);
            // The stages go on the line of their own entry, so a stage entry attached to the wrong
            // entry changes two lines instead of vanishing in a total.
            for (const auto& [type, status] : Stages(e))
                line += QStringLiteral(" stage%1:%2").arg(type).arg(status);
            lines << line;
        }
        // A missing player or event is written as "-", so an offence that lost its player on
        // saving still gives a line, and one that differs.
        for (TCodeViolation* cv : *FTournament.CodeViolations)
            lines << QStringLiteral("offence %1 %2 t%3 e%4 m%5 r%6 %7 code%8")
                         .arg(cv->FPlayer ? cv->FPlayer->FForeignID : QStringLiteral("-"),
                              cv->FEvent ? cv->FEvent->FName : QStringLiteral("-"))
                         .arg(cv->FOffenceType)
                         .arg(cv->FEntryOffence)
                         .arg(cv->FWithdrawalMethod)
                         .arg(cv->FReason)
                         .arg(cv->FDate)
                         .arg(cv->FCode);
        // Sorting makes the result independent of the order in which records were created or
        // loaded. The order of the stages inside an entry's line still counts.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    std::unique_ptr<TContract> FPackage;
    // Points into FPackage and does not own anything. Tests that build a package of their own in a
    // loop add a tournament to that one and leave this pointer alone.
    TContract* FTournamentContract = nullptr;
};

TEST_F(QVFEntryListImportTest, OnlyEntriesOutsideTheWithdrawnSectionsAndStatusesOrWithdrawnOnlineAreTaken)
{
    struct Case {
        int Section, Status;
        const char *Code1, *Code2;
        bool Taken;
    };
    // Sections 4 and 5 and statuses 4 to 6 keep an entry out unless one of its two codes is a full
    // online-withdrawal code. So 4/5 with PFLWMD is taken although section and status both speak
    // against it, and the code may stand in the second place as in 5/6. The match is exact: the
    // shorter PFLW and the lower-case pflwmd do not count.
    const Case cases[] = {
        {1, 1, "", "", true},       {2, 0, "", "", true},       {3, 3, "", "", true},      {4, 0, "", "", false},
        {5, 1, "", "", false},      {1, 4, "", "", false},      {1, 5, "", "", false},     {1, 6, "", "", false},
        {4, 5, "PFLWMD", "", true}, {5, 6, "", "PFLWQD", true}, {4, 0, "PFLW", "", false}, {1, 5, "pflwmd", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Section << "/" << c.Status << " " << c.Code1 << " " << c.Code2);
        EXPECT_EQ(
            TQVFTournamentImport::IsEntryToImport(c.Section, c.Status, QLatin1String(c.Code1), QLatin1String(c.Code2)),
            c.Taken);
    }
}

TEST_F(QVFEntryListImportTest, AnEntryWithdrawnOnlineFromTheQualifyingLandsInExcludeWithItsOffence)
{
    // The event's name is kept rather than its pointer, because the event is fetched again by that
    // name after Reload().
    const QString name = FImport.CreateEvent(1, 1, 0, 0)->FName;
    AddPlayers(3);
    TContract& list = List();
    AddEntry(list, 1,
             {.PlayerIds = {QStringLiteral("P1")}, .SectionId = 4, .WithdrawalCode = QStringLiteral("PFLWQD")});
    // P2 stands in section 1, which alone would put it in a normal stage. The withdrawal code
    // outweighs the section, so P2 is expected in Exclude just like P1 from section 4.
    AddEntry(list, 2,
             {.PlayerIds = {QStringLiteral("P2")}, .SectionId = 1, .WithdrawalCode = QStringLiteral("PFLWMD")});
    AddEntry(list, 3, {.PlayerIds = {QStringLiteral("P3")}, .SectionId = 1, .StatusId = 5});
    FImport.ImportEntryLists(*FPackage);

    Reload();
    TEvent* event = Event(name);
    EXPECT_EQ(Player(QStringLiteral("P3")), nullptr) << "a status 5 entry without a code is not taken, nor its player";
    // Three entries go in and two come out: P1 and P2 through their codes, while P3 drops out on
    // status 5.
    EXPECT_EQ(FTournament.Entries->Count(), 2);
    const QList<QPair<int, int>> excluded{{stExclude, escNone}};
    ASSERT_NE(EntryOf(QStringLiteral("P1")), nullptr);
    EXPECT_EQ(Stages(EntryOf(QStringLiteral("P1"))), excluded);
    EXPECT_EQ(Stages(EntryOf(QStringLiteral("P2"))), excluded);

    ASSERT_EQ(FTournament.CodeViolations->Count(), 2);
    // The loop does not depend on which offence is stored first; the one value that differs
    // between the two is picked by the player's id.
    for (TCodeViolation* offence : *FTournament.CodeViolations) {
        SCOPED_TRACE(offence->FPlayer ? offence->FPlayer->FForeignID.toStdString() : "no player");
        // A null player here would mean that the offence was saved without a usable reference to a
        // player created in the same run.
        ASSERT_NE(offence->FPlayer, nullptr) << "the offence is stored with its new player's id";
        EXPECT_EQ(offence->FOffenceType, otEntryOffence);
        EXPECT_EQ(offence->FEvent, event);
        EXPECT_EQ(offence->FMatch, nullptr);
        EXPECT_EQ(offence->FSortOrder, 1);
        EXPECT_EQ(offence->FEntryOffence, eoLateWithdrawalBeforeDraw);
        EXPECT_EQ(offence->FReason, 1);
        EXPECT_EQ(offence->FDate, EncodeDate(2026, 6, 1));
        // The method follows the code: PFLWQD on P1 gives 14 and PFLWMD on P2 gives 13.
        EXPECT_EQ(offence->FWithdrawalMethod, offence->FPlayer->FForeignID == QLatin1String("P1") ? 14 : 13);
    }
}

TEST_F(QVFEntryListImportTest, AnOnlineWithdrawalFromDoublesIsTheDoublesOffenceOfTheWithdrawnPartner)
{
    FImport.CreateEvent(2, 1, 0, 0);
    AddPlayers(2);
    TContract& entry = AddEntry(List(2), 1, {.PlayerIds = {QStringLiteral("P1"), QStringLiteral("P2")}});
    // The players of the entry stand in the order of PlayerIds, so the last one is P2. The code
    // and the date are set on this player alone, and P1 carries no withdrawal.
    TContract& partner = *entry.Items("Players").back();
    partner.SetString("WithdrawalReasonCode", QStringLiteral("PFLWMD"));
    partner.SetDateTime("WithdrawalDate", ServiceDate(2026, 6, 2));
    FImport.ImportEntryLists(*FPackage);
    Reload();
    // One offence for two players shows that the partner who did not withdraw is not charged.
    ASSERT_EQ(FTournament.CodeViolations->Count(), 1);
    TCodeViolation* offence = FTournament.CodeViolations->GetItem(0);
    EXPECT_EQ(offence->FPlayer, Player(QStringLiteral("P2")));
    // The doubles offence has a number of its own, unlike the singles test above, which expects
    // eoLateWithdrawalBeforeDraw for the same code.
    EXPECT_EQ(offence->FEntryOffence, 7);
    EXPECT_EQ(offence->FWithdrawalMethod, 13);
    EXPECT_EQ(offence->FDate, EncodeDate(2026, 6, 2));
    // The pair is one entry, so P1 goes to Exclude together with the withdrawn partner.
    EXPECT_EQ(Stages(EntryOf(QStringLiteral("P1"))), (QList<QPair<int, int>>{{stExclude, escNone}}));
}

TEST_F(QVFEntryListImportTest, TheStatusGivesAcceptanceStageAndStageStatus)
{
    struct Case {
        int Section, Status, Special;
        int Accept, StageStatus, StageType;
    };
    // A status that says something wins over the section: section 1 with status 2 becomes acQual
    // in the qualifying stage, and section 2 with status 7 becomes acMain in the main stage. With
    // status 0 the section decides, as in the row {2, 0, 0}. The special category only turns
    // statuses 2 and 3 into wild cards here: status 3 gives acAlternate with 0, a main draw wild
    // card with 2 and a qualifying one with 3.
    const Case cases[] = {
        {1, 1, 0, acMain, escNone, stMainDraw},
        {1, 2, 0, acQual, escNone, stQualifying},
        {1, 2, 2, acQualWildCardMain, escNone, stQualifying},
        {1, 3, 0, acAlternate, escNone, stQualifying},
        {1, 3, 2, acAltWildCardMain, escNone, stQualifying},
        {1, 3, 3, acAltWildCardQual, escNone, stQualifying},
        {2, 7, 0, acMain, escUnder16Exempt, stMainDraw},
        {2, 8, 0, acMain, escJuniorExempt, stMainDraw},
        {2, 9, 0, acMain, escSpecialExempt, stMainDraw},
        {2, 10, 0, acMain, escNOCUniversalityPlace, stMainDraw},
        {2, 11, 0, acMain, escHostCountryPlace, stMainDraw},
        {2, 13, 0, acMain, escJuniorReserved, stMainDraw},
        {2, 14, 0, acMain, escJuniorRegionalReserved, stMainDraw},
        {2, 15, 0, acMain, escJuniorGrandSlamExempt, stMainDraw},
        {3, 32, 0, acAlternate, escQVRDA, stAlternates},
        {2, 33, 0, acMain, escU16QVRRR, stMainDraw},
        {2, 0, 0, acQual, escNone, stQualifying},
        {3, 12, 0, acAlternate, escNone, stAlternates},
    };
    TEvent* event = FImport.CreateEvent(1, 1, 0, 0);
    // Separate seeding has to be on before the import. Without it a qualifying entry lands in the
    // main stage, as the next test shows, and the rows that expect stQualifying would fail.
    event->SetSeparateSeeding(true);
    event->Save();
    event->CheckStages();
    // Each row gets a player of its own, because an entry is looked up through its player and
    // EntryOf returns just the first one.
    AddPlayers(int(std::size(cases)));
    TContract& list = List();
    int n = 0;
    for (const Case& c : cases) {
        // Raised before use, so that row 1 goes with P1 and with order number 1.
        ++n;
        AddEntry(list, n,
                 {.PlayerIds = {QStringLiteral("P%1").arg(n)},
                  .SectionId = c.Section,
                  .StatusId = c.Status,
                  .SpecialCategoryId = c.Special});
    }
    FImport.ImportEntryLists(*FPackage);
    Reload();
    // The second pass counts in the same way as the first, so row n is checked against the entry
    // of Pn; a row skipped in one loop would shift all later checks.
    n = 0;
    for (const Case& c : cases) {
        ++n;
        SCOPED_TRACE(testing::Message() << "status " << c.Status << " special " << c.Special);
        TEntry* entry = EntryOf(QStringLiteral("P%1").arg(n));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->FAcceptType, c.Accept);
        // Comparing with a list of one pair also requires that the entry has exactly one stage
        // entry.
        EXPECT_EQ(Stages(entry), (QList<QPair<int, int>>{{c.StageType, c.StageStatus}}));
        EXPECT_TRUE(entry->FEntered);
        EXPECT_EQ(entry->FQVFOrder, n);
    }
}

TEST_F(QVFEntryListImportTest, AQualifyingEntryOfAnEventWithoutSeparateSeedingLandsInTheMainStage)
{
    TEvent* event = FImport.CreateEvent(1, 1, 0, 0);
    // Makes the precondition explicit: if new events had separate seeding by default, the expected
    // stage below would no longer be the main one.
    ASSERT_FALSE(event->FSeparateSeeding);
    AddPlayers(1);
    AddEntry(List(), 1, {.PlayerIds = {QStringLiteral("P1")}, .SectionId = 2});
    FImport.ImportEntryLists(*FPackage);
    Reload();
    TEntry* entry = EntryOf(QStringLiteral("P1"));
    ASSERT_NE(entry, nullptr);
    // The acceptance still says qualifying; only the stage differs. Code that needs to know how a
    // player got in must therefore read FAcceptType and not the stage.
    EXPECT_EQ(entry->FAcceptType, acQual);
    EXPECT_EQ(Stages(entry), (QList<QPair<int, int>>{{stMainDraw, escNone}}));
}

TEST_F(QVFEntryListImportTest, AcceptancePositionsRestartWithEachSectionAndWildCardsOfOtherListsHaveNone)
{
    FImport.CreateEvent(1, 1, 0, 0);
    AddPlayers(7);
    TContract& list = List();
    // The count starts again at each change of section: 1, 1, 1, 2, 2, 3 gives the positions 1, 2,
    // 3, 1, 2, 1.
    const int sections[] = {1, 1, 1, 2, 2, 3};
    for (int i = 0; i < 6; ++i)
        AddEntry(list, i + 1, {.PlayerIds = {QStringLiteral("P%1").arg(i + 1)}, .SectionId = sections[i]});
    // By counting alone P7 would be third in section 2. As a wild card for the main draw, standing
    // in the qualifying list, it gets position 0 instead.
    AddEntry(list, 7, {.PlayerIds = {QStringLiteral("P7")}, .SectionId = 2, .StatusId = 2, .SpecialCategoryId = 2});
    FImport.ImportEntryLists(*FPackage);
    Reload();
    QList<int> positions;
    for (int i = 1; i <= 7; ++i)
        positions << EntryOf(QStringLiteral("P%1").arg(i))->FAcceptPosition;
    EXPECT_EQ(positions, (QList<int>{1, 2, 3, 1, 2, 1, 0}));
    EXPECT_EQ(EntryOf(QStringLiteral("P7"))->FAcceptType, acQualWildCardMain);

    // Progress is expected once for each of the seven entries and in list order, the wild card
    // without a position included.
    QList<int> progress;
    for (const auto& [position, maximum] : FProgress) {
        EXPECT_EQ(maximum, 7 - 2);
        progress << position;
    }
    EXPECT_EQ(progress, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(QVFEntryListImportTest, SignInFollowsTheEdition)
{
    struct Case {
        const char* Name;
        int Edition;
        int TournamentType;
        int MatchType, Section, Status;
        int SignedIn, Accept, StageStatus;
    };
    // Sign-in depends on the edition together with the match type, section and, for seniors, the
    // tournament type. For example, seniors type 1 needs no sign-in in singles but has 0 in
    // doubles, while type 2 needs none in doubles. In the professional edition a singles entry has
    // to have status 1 to get escDirectAcceptance; a doubles entry gets it with status 0, even as
    // an alternate.
    const Case cases[] = {
        {"professional doubles", 1, 0, 2, 3, 0, KNotRequired, acAlternate, escDirectAcceptance},
        {"professional singles main", 1, 0, 1, 1, 0, KNotRequired, acMain, escNone},
        {"professional singles direct", 1, 0, 1, 1, 1, KNotRequired, acMain, escDirectAcceptance},
        {"professional singles alternate", 1, 0, 1, 3, 0, 0, acAlternate, escNone},
        {"juniors singles qualifying", 2, 0, 1, 2, 0, KNotRequired, acQual, escNone},
        {"juniors doubles", 2, 0, 2, 1, 0, 0, acMain, escNone},
        {"seniors 1A singles", 6, 1, 1, 1, 0, KNotRequired, acMain, escNone},
        {"seniors 1C singles", 6, 3, 1, 1, 0, 0, acMain, escNone},
        {"seniors 1A doubles", 6, 1, 2, 1, 0, 0, 10, escNone},
        {"seniors 1B doubles", 6, 2, 2, 1, 0, KNotRequired, acMain, escNone},
        {"seniors 2B doubles", 6, 5, 2, 3, 0, KNotRequired, acAlternate, escNone},
        {"beach main", 8, 0, 2, 1, 0, sicSignedIn, acMain, escNone},
        {"beach alternate", 8, 0, 2, 3, 0, 0, acAlternate, escNone},
        {"wheelchair", 7, 0, 1, 1, 0, 0, acMain, escNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts on another file. The import leaves an existing entry as it is, so on
        // the same file player A would still show the result of an earlier case.
        OpenSecondFile();
        ScopedEdition edition(c.Edition);
        // Edition and tournament type are both in place before the import runs, since the sign-in
        // status is worked out while the entry is made.
        WriteSettingInteger(QStringLiteral("TournamentType"), c.TournamentType);
        FImport.CreateEvent(c.MatchType, 1, 0, 0);
        auto package = NewPackage();
        AddPlayer(*package, QStringLiteral("A"), QStringLiteral("Ames"), QStringLiteral("Al"), 1);
        AddPlayer(*package, QStringLiteral("B"), QStringLiteral("Bell"), QStringLiteral("Bo"), 1);
        TContract& list = AddEntryList(AddTournament(*package), c.MatchType, 1);
        QStringList ids{QStringLiteral("A")};
        // A doubles list takes pairs, so B joins only for match type 2; the checks below read the
        // entry through A in either case.
        if (c.MatchType == 2)
            ids << QStringLiteral("B");
        AddEntry(list, 1, {.PlayerIds = ids, .SectionId = c.Section, .StatusId = c.Status});
        FImport.ImportEntryLists(*package);
        Reload();
        TEntry* entry = EntryOf(QStringLiteral("A"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->FSignedIn, c.SignedIn);
        EXPECT_EQ(entry->FAcceptType, c.Accept);
        // Asserted first because the next line reads the first stage entry without looking whether
        // there is one.
        ASSERT_EQ(entry->FStageEntries->Count(), 1);
        EXPECT_EQ(entry->FStageEntries->Get(0)->FStatus, c.StageStatus);
    }
}

TEST_F(QVFEntryListImportTest, AUsedProtectedRankingGivesTheStageStatusAndTheProfessionalAcceptanceRanking)
{
    struct Case {
        const char* Name;
        int Gender, Section;
        bool Used;
        int StageStatus, AcceptProRanking;
    };
    // The stage status needs a used protected ranking and a main draw entry, and then depends on
    // gender. The ranking of 57 is stored even for the qualifying man, whose stage status stays
    // escNone. In the last row the contract carries 57 as well, but the flag is off, so 0 is
    // stored.
    const Case cases[] = {
        {"man", 1, 1, true, escProtectedRanking, 57},
        {"woman", 2, 1, true, escSpecialRanking, 57},
        {"qualifying man", 1, 2, true, escNone, 57},
        {"not used", 1, 1, false, escNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenSecondFile();
        FImport.CreateEvent(1, c.Gender, 0, 0);
        auto package = NewPackage();
        AddPlayer(*package, QStringLiteral("A"), QStringLiteral("Ames"), QStringLiteral("Al"), c.Gender);
        // The player type of the list equals the gender and also the type given to CreateEvent,
        // otherwise the list would not belong to the event.
        TContract& entry = AddEntry(AddEntryList(AddTournament(*package), 1, c.Gender), 1,
                                    {.PlayerIds = {QStringLiteral("A")}, .SectionId = c.Section});
        // The protected ranking sits on the player inside the entry, not on the description
        // AddPlayer puts in the package.
        TContract& player = *entry.Items("Players").front();
        player.SetBoolean("ProtectedRankUsedFlag", c.Used);
        player.SetInt("ProtectedRank", 57);
        FImport.ImportEntryLists(*package);
        Reload();
        TEntry* added = EntryOf(QStringLiteral("A"));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->FProtectedRanking1, c.Used);
        EXPECT_EQ(added->FStageEntries->Get(0)->FStatus, c.StageStatus);
        EXPECT_EQ(Player(QStringLiteral("A"))->FAcceptProRanking, c.AcceptProRanking);
    }
}

TEST_F(QVFEntryListImportTest, ANewPlayerIsMadeFromThePackageAndTheMasterListAndAKnownOneIsLeftAlone)
{
    FImport.CreateEvent(2, 3, 0, 0);
    // This player is saved before the import under the id K1. The package describes the same id
    // with another name, so any overwriting would show.
    TPlayer* known = FTournament.Players->Add();
    known->SetName(QStringLiteral("Known"));
    known->FForeignID = QStringLiteral("K1");
    known->Save();
    AddPlayer(*FPackage, QStringLiteral("K1"), QStringLiteral("Other"), QStringLiteral("Name"), 2);
    TContract& described =
        AddPlayer(*FPackage, QStringLiteral("N1"), QStringLiteral("de Vries"), QStringLiteral("Anna"), 2);
    described.SetString("NationalityCountryCode", QStringLiteral("NLD"));
    // The order number 4 is given to the list's only entry, so the check on FQVFOrder shows that
    // the number is taken over and not counted.
    TContract& entry = AddEntry(List(2, 3), 4, {.PlayerIds = {QStringLiteral("N1"), QStringLiteral("K1")}});
    TContract& newcomer = *entry.Items("Players").front();
    // National rank, its country and the rating come from the player inside the entry, while the
    // nationality comes from the package's description. Using BEL here and NLD there shows that
    // the two countries are not mixed up.
    newcomer.SetInt("NationalRank", 12);
    newcomer.SetString("NationalRankCountryCode", QStringLiteral("BEL"));
    // The text has a decimal comma and must be read as 7.25, as checked below.
    newcomer.SetDecimal("WorldRating", {QStringLiteral("7,25")});
    FImport.ImportEntryLists(*FPackage);
    EXPECT_EQ(FUpdated, QStringList{QStringLiteral("N1")}) << "only the new player is completed from the master list";

    Reload();
    EXPECT_EQ(FTournament.Players->Count(), 2);
    TPlayer* anna = Player(QStringLiteral("N1"));
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->FFirstName, QStringLiteral("Anna"));
    EXPECT_EQ(anna->FGender, 2);
    EXPECT_EQ(anna->FDateOfBirth, EncodeDate(1990, 3, 4));
    ASSERT_NE(anna->FCountry, nullptr);
    EXPECT_EQ(anna->FCountry->FISOCode, QStringLiteral("NLD"));
    ASSERT_NE(anna->FRankingCountry, nullptr);
    EXPECT_EQ(anna->FRankingCountry->FISOCode, QStringLiteral("BEL"));
    EXPECT_EQ(anna->FAcceptNationalRanking, 12);
    EXPECT_DOUBLE_EQ(anna->FTPlayerQVR->FQVRSinglesPoints, 7.25);
    EXPECT_EQ(Player(QStringLiteral("K1"))->FName, QStringLiteral("Known")) << "a known player is not changed";
    TEntry* pair = EntryOf(QStringLiteral("N1"));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->FQVFOrder, 4);
    EXPECT_TRUE(pair->FPlayer1 == Player(QStringLiteral("K1")) || pair->FPlayer2 == Player(QStringLiteral("K1")));
}

// The federation's first player is player 1, from the reply and from the file alike, although the federation
// editions order the partners of the pairs made in the program by name and put women first.
TEST_F(QVFEntryListImportTest, APairKeepsTheFederationsOrderOnEitherRoad)
{
    FTournament.SetShowPartnersAlpha(true);
    FTournament.SetShowWomenFirst(1);
    AddPlayer(*FPackage, QStringLiteral("Z"), QStringLiteral("Zwart"), QStringLiteral("Jan"), 1);
    AddPlayer(*FPackage, QStringLiteral("A"), QStringLiteral("\u00c5kesson"), QStringLiteral("Per"), 1);
    AddPlayer(*FPackage, QStringLiteral("M"), QStringLiteral("Moreau"), QStringLiteral("Luc"), 1);
    AddPlayer(*FPackage, QStringLiteral("W"), QStringLiteral("Berg"), QStringLiteral("Eva"), 2);
    AddEntry(List(2, 1), 1, {.PlayerIds = {QStringLiteral("Z"), QStringLiteral("A")}});
    AddEntry(List(2, 3), 1, {.PlayerIds = {QStringLiteral("M"), QStringLiteral("W")}});
    const QStringList expected{"MD Z+A", "XD M+W"};
    // Sorts the pairs so that the order of the entries does not matter, but leaves the two ids
    // inside a pair as player 1 and player 2.
    const auto pairs = [this] {
        QStringList pairs;
        for (TEntry* e : *FTournament.Entries)
            pairs << e->FEvent->FName + QLatin1Char(' ') + e->FPlayer1->FForeignID + QLatin1Char('+') +
                         (e->FPlayer2 ? e->FPlayer2->FForeignID : QString());
        pairs.sort();
        return pairs;
    };
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "reply");
        // The file road gets a tournament file of its own; on the first one the players would
        // already have their entries and nothing new would be made.
        if (fromFile)
            OpenSecondFile();
        FImport.CreateEvent(2, 1, 0, 0);
        FImport.CreateEvent(2, 3, 0, 0);
        if (fromFile)
            FImport.ImportEntryListsXML(TournamentFile(*FPackage));
        else
            FImport.ImportEntryLists(*FPackage);
        // Checked before and after Reload(), since a pair could be right in memory and come back
        // turned round from the stored file.
        EXPECT_EQ(pairs(), expected);
        Reload();
        EXPECT_EQ(pairs(), expected);
    }
}

TEST_F(QVFEntryListImportTest, PlayersThePackageDoesNotDescribeAreLeftOutOfTheirEntry)
{
    FImport.CreateEvent(2, 1, 0, 0);
    AddPlayer(*FPackage, QStringLiteral("P1"), QStringLiteral("One"), QStringLiteral("A"), 1);
    TContract& list = List(2);
    // GHOST has no description in the package, so the entry is made with P1 alone and FPlayer2
    // stays null.
    AddEntry(list, 1, {.PlayerIds = {QStringLiteral("P1"), QStringLiteral("GHOST")}});
    AddEntry(list, 2, {.PlayerIds = {QStringLiteral("GHOST2"), QStringLiteral("P1")}});
    AddEntryList(*FTournamentContract, 1, 2); // an event the tournament import did not make
    FImport.ImportEntryLists(*FPackage);
    Reload();
    // Two entries go in and one is there afterwards: the one naming GHOST2 first adds nothing. No
    // empty player is made for either ghost, which the player count at the end confirms.
    ASSERT_EQ(FTournament.Entries->Count(), 1);
    TEntry* entry = FTournament.Entries->GetItem(0);
    EXPECT_EQ(entry->FPlayer1, Player(QStringLiteral("P1")));
    EXPECT_EQ(entry->FPlayer2, nullptr);
    EXPECT_EQ(FTournament.Players->Count(), 1);
}

TEST_F(QVFEntryListImportTest, ASecondRunChangesNoEntryAndAddsNothing)
{
    FImport.CreateEvent(1, 1, 0, 0);
    AddPlayers(3);
    TContract& list = List();
    AddEntry(list, 1, {.PlayerIds = {QStringLiteral("P1")}, .StatusId = 1});
    AddEntry(list, 2, {.PlayerIds = {QStringLiteral("P2")}, .SectionId = 2});
    AddEntry(list, 3,
             {.PlayerIds = {QStringLiteral("P3")}, .SectionId = 4, .WithdrawalCode = QStringLiteral("PFLWMD")});
    FImport.ImportEntryLists(*FPackage);
    Reload();
    // Taken after Reload(), so that this snapshot and the later one both describe what was stored
    // and not what happened to be in memory.
    const QStringList before = Snapshot();

    TEntry* moved = EntryOf(QStringLiteral("P1"));
    // A change of the kind a user could make. The package still gives position 1, so a second run
    // that rewrote the entry would undo the 9.
    moved->FAcceptPosition = 9;
    moved->Save();
    FImport.InitQVFEntries(*FPackage); // the wizard's form of the same import
    EXPECT_EQ(EntryOf(QStringLiteral("P1"))->FAcceptPosition, 9) << "an entry of the player is kept as it is";
    Reload();
    QStringList after = Snapshot();
    // Puts the one deliberate change back before comparing. The spaces around p9 limit the
    // replacement to the acceptance position, away from fields such as pr or from player ids.
    after.replaceInStrings(QStringLiteral(" p9 "), QStringLiteral(" p1 "));
    EXPECT_EQ(after, before);
    // The counts add what the snapshot cannot show, such as a stage entry stored without belonging
    // to any entry.
    EXPECT_EQ(Count(QStringLiteral("entry")), 3);
    EXPECT_EQ(Count(QStringLiteral("stageentry")), 3);
    EXPECT_EQ(Count(QStringLiteral("codeviolation")), 1);
}

// --- the e-mailed file

TEST_F(QVFEntryListImportTest, TheReplyAndTheFileGiveTheSameTournamentAndReopeningShowsItUnchanged)
{
    ScopedEdition professional(1);
    AddScoringFormat(QStringLiteral("One"));
    AddScoringFormat(QStringLiteral("Two"));
    TContract& t = *FTournamentContract;
    t.SetDecimal("PrizeMoney", {QStringLiteral("15000")});
    AddSheet(t, {.PlayerTypeId = 1, .DrawsizeFrom = 32, .StartDay = 12});
    AddSheet(t, {.PlayerTypeId = 1, .ClassificationId = 2, .DrawsizeFrom = 16, .DrawsizeTo = 4, .StartDay = 10});
    AddSheet(t, {.MatchTypeId = 2, .PlayerTypeId = 1, .DrawsizeFrom = 16, .StartDay = 12});
    AddSheet(t, {.PlayerTypeId = 2, .StructureId = 2, .DrawsizeFrom = 4});
    AddSheet(t, {.PlayerTypeId = 2, .StructureId = 2, .DrawsizeFrom = 4});
    AddSheet(t, {.PlayerTypeId = 2, .StructureId = 1, .DrawsizeFrom = 2});
    AddPlayers(8, 1);
    for (int i = 9; i <= 10; ++i)
        AddPlayer(*FPackage, QStringLiteral("P%1").arg(i), QStringLiteral("Woman%1").arg(i), QStringLiteral("W"), 2);
    TContract& singles = List(1, 1);
    AddEntry(singles, 1, {.PlayerIds = {QStringLiteral("P1")}, .StatusId = 1});
    AddEntry(singles, 2, {.PlayerIds = {QStringLiteral("P2")}, .StatusId = 9});
    AddEntry(singles, 3, {.PlayerIds = {QStringLiteral("P3")}, .SectionId = 2, .StatusId = 2});
    AddEntry(singles, 4, {.PlayerIds = {QStringLiteral("P4")}, .SectionId = 3, .StatusId = 3, .SpecialCategoryId = 3});
    AddEntry(singles, 5,
             {.PlayerIds = {QStringLiteral("P5")}, .SectionId = 4, .WithdrawalCode = QStringLiteral("PFLWQD")});
    AddEntry(singles, 6, {.PlayerIds = {QStringLiteral("P6")}, .StatusId = 5});
    TContract& doubles = List(2, 1);
    AddEntry(doubles, 1, {.PlayerIds = {QStringLiteral("P1"), QStringLiteral("P2")}});
    AddEntry(doubles, 2, {.PlayerIds = {QStringLiteral("P7"), QStringLiteral("P8")}, .SectionId = 3});
    AddEntry(List(1, 2), 1, {.PlayerIds = {QStringLiteral("P9")}});
    AddEntry(List(1, 2), 1, {.PlayerIds = {QStringLiteral("P10")}});
    // Gives each listed player a rating, a national rank and a ranking country, so these snapshot
    // fields hold real values to compare between the two roads.
    for (const auto& list : t.Items("TournamentEntryLists"))
        for (const auto& entry : list->Items("Entries"))
            for (const auto& player : entry->Items("Players")) {
                player->SetDecimal("WorldRating", {QStringLiteral("12.5")});
                player->SetInt("NationalRank", 3);
                player->SetString("NationalRankCountryCode", QStringLiteral("NLD"));
            }

    // The tournament comes first because it makes the events from the sheets; the entry lists are
    // then matched to them.
    FImport.ImportTournament(*FPackage, 3);
    FImport.ImportEntryLists(*FPackage);
    // Has to be taken before OpenSecondFile(), after which FTournament stands for the other file.
    const QStringList fromReply = Snapshot();
    // Five from the men's singles, where P5 is taken for its code and P6 left out for status 5,
    // then two pairs and two women, P9 and P10.
    EXPECT_EQ(FTournament.Entries->Count(), 9);

    OpenSecondFile();
    // The second file needs the same scoring formats as the first, added in the same order, so
    // that both imports start from equal conditions.
    AddScoringFormat(QStringLiteral("One"));
    AddScoringFormat(QStringLiteral("Two"));
    const QString file = TournamentFile(*FPackage);
    // Guards the test itself: if TournamentFile wrote other tag names, equal snapshots would say
    // nothing about reading the real file.
    ASSERT_TRUE(file.contains(QLatin1String("<SectionID>"))) << "the file's own spelling is read";
    ASSERT_TRUE(FImport.ImportTournamentXML(file, 3));
    FImport.ImportEntryListsXML(file);
    const QStringList fromFile = Snapshot();
    EXPECT_EQ(fromFile, fromReply);

    Reload();
    EXPECT_EQ(Snapshot(), fromFile);
}

TEST_F(QVFEntryListImportTest, TheFilePutsAStatusTenEntryInTheMainStageBeforeItsAcceptance)
{
    FImport.CreateEvent(1, 1, 0, 0);
    AddPlayers(1);
    // Combines status 10 with an online-withdrawal code, so that the main stage and Exclude both
    // come into play for one entry.
    AddEntry(List(), 1,
             {.PlayerIds = {QStringLiteral("P1")}, .StatusId = 10, .WithdrawalCode = QStringLiteral("PFLWMD")});
    FImport.ImportEntryListsXML(TournamentFile(*FPackage));
    Reload();
    // The file road gives two stage entries: the main stage without a status, then Exclude with
    // the status that belongs to 10. The direct road below gives just the second from the same
    // package.
    EXPECT_EQ(Stages(EntryOf(QStringLiteral("P1"))),
              (QList<QPair<int, int>>{{stMainDraw, escNone}, {stExclude, escNOCUniversalityPlace}}));

    OpenSecondFile();
    FImport.CreateEvent(1, 1, 0, 0);
    FImport.ImportEntryLists(*FPackage);
    Reload();
    EXPECT_EQ(Stages(EntryOf(QStringLiteral("P1"))), (QList<QPair<int, int>>{{stExclude, escNOCUniversalityPlace}}));
}

TEST_F(QVFEntryListImportTest, TheFilesNewPlayersAlwaysGetARatingAndABirthDate)
{
    FImport.CreateEvent(1, 1, 0, 0);
    TContract& player = AddPlayer(*FPackage, QStringLiteral("P1"), QStringLiteral("One"), QStringLiteral("A"), 1);
    player.SetDateTime("BirthDate", {QStringLiteral("")});
    AddEntry(List(), 1, {.PlayerIds = {QStringLiteral("P1")}});
    // The same package goes down both roads. The file leaves one playerqvr record for the new
    // player, the direct import none, so code that reads ratings must cope with both.
    FImport.ImportEntryListsXML(TournamentFile(*FPackage));
    EXPECT_EQ(Count(QStringLiteral("playerqvr")), 1) << "a rating record of 0";
    EXPECT_EQ(Player(QStringLiteral("P1"))->FDateOfBirth, 0);

    OpenSecondFile();
    FImport.CreateEvent(1, 1, 0, 0);
    FImport.ImportEntryLists(*FPackage);
    EXPECT_EQ(Count(QStringLiteral("playerqvr")), 0) << "the service names no rating";
}

TEST_F(QVFEntryListImportTest, MissingPartsOfTheFileAreReported)
{
    FImport.CreateEvent(1, 1, 0, 0);
    AddPlayers(1);
    AddEntry(List(), 1, {.PlayerIds = {QStringLiteral("P1")}});
    // Made once and then copied for each case, so that a case has just its own node missing.
    const QString complete = TournamentFile(*FPackage);
    struct Case {
        const char* Name;
        QString From, To;
        const char* Message;
    };
    const Case cases[] = {
        {"no players", QStringLiteral("Players"), QStringLiteral("Others"), "[Players] node not found in XML"},
        {"no tournaments", QStringLiteral("Tournaments"), QStringLiteral("Others"),
         "[Tournaments] node not found in XML"},
        {"no tournament", QStringLiteral("TournamentDataContractV1"), QStringLiteral("Other"),
         "[TournamentDataContractV1] node not found in XML"},
        {"no entry lists", QStringLiteral("TournamentEntryLists"), QStringLiteral("Others"),
         "[TournamentEntryLists] node not found in XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new prompter for each case starts with an empty message list, so the comparison below
        // demands exactly one message, from this run.
        ScopedPrompter prompter;
        QString xml = complete;
        // The opening and the closing tag are renamed together, which keeps the XML well formed
        // and lets the import fail on the missing node and not on a parse error. The angle
        // brackets make the match a whole tag, so renaming Tournaments does not touch
        // TournamentEntryLists.
        for (const char* tag : {"<%1>", "</%1>"})
            xml.replace(QLatin1String(tag).arg(c.From), QLatin1String(tag).arg(c.To));
        FImport.ImportEntryListsXML(xml);
        EXPECT_EQ(prompter->Messages, QStringList{QLatin1String(c.Message)});
        EXPECT_EQ(prompter->Types, std::vector<TMsgDlgType>{TMsgDlgType::mtError});
        // The cases share one tournament file, so an entry left behind by any of them would also
        // be found by the cases that follow.
        EXPECT_EQ(FTournament.Entries->Count(), 0);
    }
    ScopedPrompter prompter;
    // The counter-check: the unchanged text goes through without a message and makes its one
    // entry, so the errors above come from the renamed tags alone.
    FImport.ImportEntryListsXML(complete);
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_EQ(FTournament.Entries->Count(), 1);
}

} // namespace
