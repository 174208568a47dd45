// The ranking import without its window: the sheet read by ranking type and by category, the writing of each,
// the organisations' rules for a downloaded row, the category a downloaded node stands for, and a failing
// write that leaves every ranking as it was.
#include "RankingReplies.h"
#include "tests/exchange/imports/ImportFileFixture.h"

#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/ranking/RankingDownload.h"
#include "exchange/imports/ranking/RankingSheet.h"
#include "model/core/Organizations.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/players/Players.h"
#include "tests/support/ScriptedPrompter.h"

namespace {
// Switches the global UseRankingCategories for one scope. The old value is saved in the
// initialiser list, before the body overwrites the flag, and the destructor puts it back. That
// also happens when a failing ASSERT leaves the test early, so the flag does not leak into the
// tests that run after it.
class ScopedCategories {
  public:
    explicit ScopedCategories(bool on) : FSaved(UseRankingCategories) { UseRankingCategories = on; }
    ~ScopedCategories() { UseRankingCategories = FSaved; }

  private:
    bool FSaved;
};

// Shared ground for the tests: the helpers fill the model of FTournament, Open loads a small
// workbook, and the reading and writing functions then work on both. Most expectations look at the
// model object and at the database row separately, because a write can reach one without the
// other.
class RankingImportTest : public ImportFileTest {
  protected:
    // With save set to false the player exists in the model only. That is enough where a test
    // looks at fields alone; a test that reads the row back through its ID needs the player saved
    // first.
    TPlayer* AddPlayer(const QString& name, const QString& memberID, bool save = true)
    {
        TPlayer* p = FTournament.Players->Add();
        p->FName = name;
        p->SetMemberID(memberID);
        if (save)
            p->Save();
        return p;
    }
    // An age of 0 stands for no limit on that side, so the defaults give a category for all ages.
    TRankingCategory* AddCategory(const QString& name, int gender, int gameType, int minAge = 0, int maxAge = 0)
    {
        TRankingCategory* c = FTournament.RankingCategories->Add();
        c->FName = name;
        c->FGender = gender;
        c->FGameType = gameType;
        c->FMinAge = minAge;
        c->FMaxAge = maxAge;
        c->Save();
        return c;
    }
    TRankingEntry* AddRankingEntry(TPlayer* p, TRankingCategory* c, int rank)
    {
        TRankingEntry* e = FTournament.RankingEntries->Add();
        e->SetPlayer(p);
        e->SetRankingCategory(c);
        e->FRank = rank;
        e->Save();
        return e;
    }
    // The event is not saved here. Tests that need it in the database set the remaining fields and
    // call Save themselves.
    TEvent* AddEvent(int eventType, int maxAge)
    {
        TEvent* e = FTournament.Events->Add();
        e->FEventType = eventType;
        e->FMaxAge = maxAge;
        return e;
    }
    // The entry is linked through its setters and left unsaved. Nothing is returned, so a test
    // that needs the entry finds it through the player's FEntries with FindEvent. A null p2 means
    // an entry without a partner.
    void AddEntry(TEvent* event, TPlayer* p1, TPlayer* p2 = nullptr)
    {
        TEntry* e = FTournament.Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(p1);
        e->SetPlayer2(p2);
    }
    // Columns are found by their heading and not by position, so the two headers below may order
    // them differently. A failing ASSERT_TRUE ends only this function and not the calling test,
    // and it is the reason the function returns void.
    void Open(const std::vector<TTestRow>& rows)
    {
        ASSERT_TRUE(FExcel.OpenFile(Workbook(rows)));
        FColumns.MemberID = FExcel.ColByName(QStringLiteral("Member ID"));
        FColumns.Ranking = FExcel.ColByName(QStringLiteral("Ranking"));
        FColumns.Points = FExcel.ColByName(QStringLiteral("Points"));
        FColumns.Category = FExcel.ColByName(QStringLiteral("Category"));
    }
    // Collects plain pointers; the players stay in the tournament's list. The writing functions
    // take this list to know which players a reset may touch.
    QList<TPlayer*> AllPlayers() const
    {
        QList<TPlayer*> list;
        for (TPlayer* p : *FTournament.Players)
            list << p;
        return list;
    }
    // Stays open for the whole test, so the same sheet can be read more than once.
    TExcelImport FExcel;
    TRankingSheetColumns FColumns;
    // Catches the messages of the import, which lets a test check what the user would have been
    // told.
    ScopedPrompter FPrompter;
};

// The headings must match the names looked up in Open. This header has no category column, as the
// ranking type is passed to the write function instead.
const TTestRow TypeHeader = {"Member ID", "Ranking", "Points"};
const TTestRow CategoryHeader = {"Member ID", "Ranking", "Category", "Points"};
} // namespace

TEST_F(RankingImportTest, MissingPlayersKeepTheirRankingOrAreResetAndOnlyChangedPlayersAreSaved)
{
    TPlayer* listed = AddPlayer("Listed", "M1");
    TPlayer* missing = AddPlayer("Missing", "M2");
    // Values other than 0 are needed here: only then can keeping them be told from resetting them.
    missing->FRanking1 = 7;
    missing->FPoints1 = 30;
    missing->Save();
    TPlayer* unranked = AddPlayer("Unranked", "M3");
    // The sheet says "m1" while the player has "M1", so the member ID has to match without regard
    // to case.
    Open({TypeHeader, {"m1", 3.0, 120.5}});
    TImportPlayers rows;
    ReadRankingTypeRows(FExcel, FColumns, rows);

    // The last argument is the reset. Without it a player who is not in the sheet keeps the old
    // values, here 7 and 30.
    ASSERT_TRUE(WriteRankingByType(AllPlayers(), rows, 1, false));
    EXPECT_EQ(listed->FRanking1, 3);
    EXPECT_EQ(listed->FPoints1, 120.5);
    EXPECT_EQ(missing->FRanking1, 7);
    EXPECT_EQ(missing->FPoints1, 30);
    EXPECT_EQ(Value("player", missing->ID(), "ranking1").toInt(), 7);

    // Reset: the missing player goes to 0 and 0; the listed one is unchanged now and the unranked one
    // was 0 already, so only one row is written.
    const int64_t before = Changes();
    ASSERT_TRUE(WriteRankingByType(AllPlayers(), rows, 1, true));
    // The counter is compared with its value just before the call, so the saves made while setting
    // up do not count.
    EXPECT_EQ(Changes() - before, 1);
    EXPECT_EQ(missing->FRanking1, 0);
    EXPECT_EQ(missing->FPoints1, 0);
    EXPECT_EQ(Value("player", missing->ID(), "ranking1").toInt(), 0);
    EXPECT_EQ(Value("player", missing->ID(), "points1").toDouble(), 0);
    EXPECT_EQ(Value("player", listed->ID(), "ranking1").toInt(), 3);
    EXPECT_EQ(unranked->FRanking1, 0);
}

TEST_F(RankingImportTest, AJuniorTypeWritesItsRankingOnlyAndATextCellIsANumber)
{
    TPlayer* p = AddPlayer("Young", "J1");
    p->FRanking1 = 9;
    p->FPoints1 = 44;
    p->Save();
    // The ranking 12 is given as text and the 4 as a number; both have to arrive as integers. The
    // sheet also carries points, 80, for a type that has nowhere to put them.
    Open({TypeHeader, {"J1", "12", 80.0}, {"", 4.0}});
    TImportPlayers rows;
    ReadRankingTypeRows(FExcel, FColumns, rows);
    // The blank member id is staged too; it matches nobody.
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Items(0)->Ranking1, 12);
    EXPECT_EQ(rows.Items(1)->MemberID, "");

    // The reset covers only the type being imported. With type 14 the player's ranking 1 stays 9
    // and its points stay 44, although reset is on.
    ASSERT_TRUE(WriteRankingByType(AllPlayers(), rows, 14, true));
    EXPECT_EQ(p->FRanking14, 12);
    EXPECT_EQ(p->FRanking1, 9);
    EXPECT_EQ(p->FPoints1, 44);
    EXPECT_EQ(Value("player", p->ID(), "ranking14").toInt(), 12);
    EXPECT_EQ(Value("player", p->ID(), "points1").toDouble(), 44);
    // A null result means that the type has no points field, so a caller has to check the pointer
    // before writing through it.
    EXPECT_EQ(PointsField(*p, 14), nullptr);
}

TEST_F(RankingImportTest, TheCategorySheetKeepsTheLastRowOfAPlayerAndNamesUnknownCategoriesOnce)
{
    ScopedCategories categories(true);
    TPlayer* p = AddPlayer("Ann", "A1");
    TRankingCategory* singles = AddCategory("Women Singles", 2, 1);
    // The first two rows are the same player and category once spaces and case are ignored, so the
    // later one wins: rank 6 with 20 points replaces rank 8 with 10. "Veterans" stands in two rows
    // but is reported once. "Nobody's" is not reported at all; it appears only beside Z9, a member
    // ID that no player here has.
    Open({CategoryHeader,
          {" A1 ", 8.0, "women singles", 10.0},
          {"A1", 6.0, "Women Singles", 20.0},
          {"A1", 1.0, "Veterans", 5.0},
          {"A1", 1.0, "Veterans", 5.0},
          {"Z9", 1.0, "Nobody's", 5.0},
          {"", 1.0, "Women Singles", 5.0}});
    TImportRankings rows;
    QStringList unknown = ReadRankingCategoryRows(FExcel, FColumns, rows);
    EXPECT_EQ(unknown, QStringList{"Veterans"});
    ASSERT_EQ(rows.Count(), 2);
    // Read again, the rows are not doubled.
    unknown = ReadRankingCategoryRows(FExcel, FColumns, rows);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(UnknownCategoriesText(unknown),
              "The following categories in your Excel file were not found:\r\rVeterans\r\n");

    ASSERT_TRUE(WriteRankingByCategory(rows, false));
    // Two rows were staged but one entry is written, because A1 is the only member ID in the sheet
    // that belongs to a player.
    ASSERT_EQ(FTournament.RankingEntries->Count(), 1);
    EXPECT_EQ(p->FRankingEntries->RankingCategoryRank(singles), 6);
    EXPECT_EQ(p->FRankingEntries->RankingCategoryPoints(singles), 20);
    EXPECT_EQ(Count("rankingentry"), 1);
    EXPECT_EQ(FirstColumn("select rank from rankingentry"), QStringList{"6"});
}

TEST_F(RankingImportTest, AFailedCategoryWriteWithResetKeepsEveryRankingEntry)
{
    ScopedCategories categories(true);
    TPlayer* ann = AddPlayer("Ann", "A1");
    TPlayer* bea = AddPlayer("Bea", "B1");
    TRankingCategory* singles = AddCategory("Women Singles", 2, 1);
    TRankingCategory* doubles = AddCategory("Women Doubles", 2, 2);
    // The old ranks 4 and 9 differ from the new ranks 1 and 2, so the ranks found after the
    // failure show which set of entries survived.
    AddRankingEntry(ann, singles, 4);
    AddRankingEntry(bea, doubles, 9);
    ASSERT_EQ(Count("rankingentry"), 2);
    // The trigger refuses rank 2 only, which is the row of B1; the row of A1 with rank 1 would be
    // accepted. In SQLite raise(abort) undoes just the failing statement, so the entries removed
    // by the reset come back only if the whole write is rolled back.
    Exec(QStringLiteral("create trigger refuse_rank before insert on rankingentry when new.rank = 2 "
                        "begin select raise(abort, 'the disk is full'); end"));
    Open({CategoryHeader, {"A1", 1.0, "Women Singles", 1.0}, {"B1", 2.0, "Women Singles", 1.0}});
    TImportRankings rows;
    ReadRankingCategoryRows(FExcel, FColumns, rows);
    ASSERT_EQ(rows.Count(), 2);

    EXPECT_FALSE(WriteRankingByCategory(rows, true));
    EXPECT_EQ(FirstColumn("select rank from rankingentry order by rank"), QStringList({"4", "9"}));
    // The model was read again from the file: both entries are there.
    ASSERT_EQ(FTournament.RankingEntries->Count(), 2);
    // The failure is reported through the prompter as well as by the return value. The check that
    // the list is not empty must come first, since last() needs at least one message.
    ASSERT_FALSE(FPrompter->Messages.isEmpty());
    EXPECT_TRUE(FPrompter->Messages.last().startsWith("The import could not be completed"));
}

TEST_F(RankingImportTest, ResetAllClearsEveryRankingOfThePlayersOrEveryRankingEntry)
{
    // Brings the junior rankings into the reset, which is why ranking 16 is cleared below while
    // ranking 45 keeps its value.
    FTournament.FUseJuniorRanking = true;
    TPlayer* p = AddPlayer("Ann", "A1");
    p->FRanking1 = 1;
    p->FRanking3 = 3;
    p->FPoints2 = 2;
    p->FRanking16 = 16;
    p->FRanking45 = 45; // senior rankings are not in use here
    p->Save();
    ASSERT_TRUE(ResetAllRankings(AllPlayers()));
    EXPECT_EQ(Value("player", p->ID(), "ranking1").toInt(), 0);
    EXPECT_EQ(Value("player", p->ID(), "ranking3").toInt(), 0);
    EXPECT_EQ(Value("player", p->ID(), "points2").toDouble(), 0);
    EXPECT_EQ(Value("player", p->ID(), "ranking16").toInt(), 0);
    EXPECT_EQ(p->FRanking45, 45);

    // Turned on only here, because the flag decides what the same call clears. Above it set the
    // ranking fields of the players to 0; from here on it deletes the ranking entries, in the
    // database and in the model.
    ScopedCategories categories(true);
    AddRankingEntry(p, AddCategory("Singles", 2, 1), 4);
    ASSERT_TRUE(ResetAllRankings(AllPlayers()));
    EXPECT_EQ(Count("rankingentry"), 0);
    EXPECT_EQ(FTournament.RankingEntries->Count(), 0);
}

TEST_F(RankingImportTest, TheOrganisationsWriteTheirOwnFieldsFromADownloadedRow)
{
    // One downloaded row and what it should leave behind. Every case uses rank 12 and 40 points,
    // so a 12 or 40 in an expected list marks a field that was written and a 0 one that was left
    // alone. For example, {0, 12, 0, 0, 0, 0} with {0, 40, 0} means that only ranking 2 and points
    // 2 were set.
    struct Case {
        int Organization;
        int Gender, GameType, MinAge, MaxAge, LevelID;
        // For organisation 31 the better, smaller number counts: a protected rank of 5 replaces
        // the 12, while one of 20 leaves it at 12. The points stay 40 either way. In the other
        // cases 0 means there is no protected rank.
        int ProtectedRank;
        // With this set, organisation 24 writes a doubles row for P1 even though nobody is
        // entered. P2 still gets nothing, as the pair does not play together.
        bool Junior;
        // How the two players are entered in the case's event. Organisation 24 depends on it: the
        // same singles row writes nothing without an entry, but ranking 1 and points 1 with one.
        enum { NoEntry, Single, Pair } Entered;
        // Expected rankings of P1: 1, 2, 3, 14, 75, 80; points 1, 2, 3; and of P2: 2, 3.
        std::vector<int> Rankings;
        std::vector<double> Points;
        // The expected return value of the rule: true only when the partner's fields were written
        // too, which in these cases needs an entry as a pair.
        bool PartnerWritten;
        std::vector<int> PartnerRankings;
    } cases[] = {
        {31, 1, 1, 0, 0, 0, 5, false, Case::NoEntry, {5, 5, 0, 0, 0, 0}, {40, 40, 0}, false, {0, 0}},
        {31, 1, 1, 0, 0, 0, 20, false, Case::NoEntry, {12, 12, 0, 0, 0, 0}, {40, 40, 0}, false, {0, 0}},
        {83, 1, 1, 0, 0, 0, 0, false, Case::NoEntry, {12, 12, 0, 0, 0, 0}, {40, 40, 0}, false, {0, 0}},
        {26, 1, 1, 0, 14, 0, 0, false, Case::NoEntry, {0, 0, 0, 12, 0, 0}, {0, 0, 0}, false, {0, 0}},
        {26, 1, 2, 40, 0, 0, 0, false, Case::NoEntry, {0, 12, 0, 0, 0, 0}, {0, 40, 0}, false, {0, 0}},
        {67, 1, 1, 0, 0, 0, 0, false, Case::NoEntry, {12, 12, 0, 0, 0, 0}, {40, 40, 0}, false, {0, 0}},
        {24, 1, 2, 0, 0, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, false, {0, 0}},
        {24, 3, 2, 0, 0, 0, 0, false, Case::Pair, {0, 0, 12, 0, 0, 0}, {0, 0, 40}, true, {0, 12}},
        {24, 1, 2, 0, 0, 0, 0, false, Case::Pair, {0, 12, 0, 0, 0, 0}, {0, 40, 0}, true, {12, 0}},
        {24, 3, 2, 0, 0, 0, 0, true, Case::NoEntry, {0, 0, 12, 0, 0, 0}, {0, 0, 40}, false, {0, 0}},
        {24, 1, 1, 0, 0, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, false, {0, 0}},
        {24, 1, 1, 0, 0, 0, 0, false, Case::Single, {12, 0, 0, 0, 0, 0}, {40, 0, 0}, false, {0, 0}},
        {34, 1, 1, 0, 14, 0, 0, false, Case::Single, {12, 0, 0, 0, 0, 0}, {40, 0, 0}, false, {0, 0}},
        {34, 1, 1, 0, 14, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, false, {0, 0}},
        {34, 2, 2, 75, 0, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 12, 0}, {0, 0, 0}, false, {0, 0}},
        {60, 3, 2, 0, 0, 0, 0, false, Case::NoEntry, {0, 0, 12, 0, 0, 0}, {0, 0, 40}, false, {0, 0}},
        {42, 1, 1, 35, 0, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, false, {0, 0}},
        {42, 1, 101, 0, 0, 0, 0, false, Case::NoEntry, {0, 0, 12, 0, 0, 0}, {0, 0, 40}, false, {0, 0}},
        {72, 1, 0, 0, 0, 0, 0, false, Case::NoEntry, {12, 12, 0, 0, 0, 0}, {40, 40, 0}, false, {0, 0}},
        {70, 1, 2, 0, 0, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, false, {0, 0}},
        {118, 1, 1, 80, 0, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, false, {0, 0}},
        {118, 1, 1, 75, 0, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 12, 0}, {0, 0, 0}, false, {0, 0}},
        {118, 1, 2, 0, 0, 0, 0, false, Case::NoEntry, {12, 0, 0, 0, 0, 0}, {0, 0, 0}, false, {0, 0}},
        {54, 1, 1, 80, 0, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 0, 12}, {0, 0, 0}, false, {0, 0}},
        {54, 1, 2, 80, 0, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, false, {0, 0}},
        {25, 2, 2, 0, 0, 0, 0, false, Case::NoEntry, {0, 12, 0, 0, 0, 0}, {0, 40, 0}, false, {0, 0}},
        {89, 1, 1, 0, 0, 0, 0, false, Case::NoEntry, {12, 12, 12, 0, 0, 0}, {40, 40, 40}, false, {0, 0}},
        {65, 1, 102, 0, 0, 0, 0, false, Case::NoEntry, {0, 0, 12, 0, 0, 0}, {0, 0, 40}, false, {0, 0}},
        {63, 1, 1, 0, 0, -1, 0, false, Case::NoEntry, {12, 0, 0, 0, 0, 0}, {40, 0, 0}, false, {0, 0}},
        {63, 1, 1, 0, 0, 3, 0, false, Case::NoEntry, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, false, {0, 0}},
        {999, 1, 1, 0, 0, 0, 0, false, Case::NoEntry, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, false, {0, 0}},
    };
    // Players of earlier cases stay in the tournament, so the number keeps their member IDs apart.
    // It also names the failing case in the trace.
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        SCOPED_TRACE(::testing::Message() << "case " << n << ", organisation " << c.Organization);
        FTournament.FOrganization = c.Organization;
        TPlayer* p1 = AddPlayer("One", QStringLiteral("P1-%1").arg(n), false);
        TPlayer* p2 = AddPlayer("Two", QStringLiteral("P2-%1").arg(n), false);
        // Only game type 2 makes a doubles event; the others, such as 0, 101 and 102, get event
        // type 1. The event takes the maximum age of the case, so an entry in it fits the category
        // of the row.
        TEvent* event = AddEvent(c.GameType == 2 ? 2 : 1, c.MaxAge);
        if (c.Entered == Case::Single)
            AddEntry(event, p1);
        else if (c.Entered == Case::Pair)
            AddEntry(event, p1, p2);
        TDownloadedRank row;
        row.Category.Gender = c.Gender;
        row.Category.GameType = c.GameType;
        row.Category.MinAge = c.MinAge;
        row.Category.MaxAge = c.MaxAge;
        row.Category.LevelID = c.LevelID;
        row.P1 = p1;
        row.P2 = p2;
        row.Rank = 12;
        row.Points = 40;
        row.ProtectedRank = c.ProtectedRank;
        row.JuniorRanking = c.Junior;
        EXPECT_EQ(ApplyOrganizationRankingRule(c.Organization, row), c.PartnerWritten);
        EXPECT_EQ((std::vector<int>{p1->FRanking1, p1->FRanking2, p1->FRanking3, p1->FRanking14, p1->FRanking75,
                                    p1->FRanking80}),
                  c.Rankings);
        EXPECT_EQ((std::vector<double>{p1->FPoints1, p1->FPoints2, p1->FPoints3}), c.Points);
        EXPECT_EQ((std::vector<int>{p2->FRanking2, p2->FRanking3}), c.PartnerRankings);
    }
}

TEST_F(RankingImportTest, GameTypeDefaultsAndTheOrganisationsMappingOfDownloadedCategories)
{
    FTournament.FUseDoublesRanking = false;
    FTournament.FUseJuniorDoublesRanking = true;
    FTournament.FOrganization = 5;
    // A given game type is returned as it is. When it is 0, the answer depends on which doubles
    // rankings are in use. Without doubles ranking a category with no ages becomes 1, but one from
    // 35 up stays 0. Without junior doubles ranking a maximum age of 21 still counts as junior and
    // gives 1, while 22 gives 0.
    struct Case {
        int Organization;
        bool Doubles, JuniorDoubles;
        int GameType, MinAge, MaxAge, Expected;
    } defaults[] = {
        {5, true, true, 2, 0, 0, 2},   {5, true, true, 0, 0, 0, 0},   {-27, true, true, 0, 0, 40, 1},
        {5, false, true, 0, 0, 0, 1},  {5, false, true, 0, 35, 0, 0}, {5, true, false, 0, 0, 21, 1},
        {5, true, false, 0, 0, 22, 0},
    };
    for (const Case& c : defaults) {
        FTournament.FOrganization = c.Organization;
        FTournament.FUseDoublesRanking = c.Doubles;
        FTournament.FUseJuniorDoublesRanking = c.JuniorDoubles;
        EXPECT_EQ(DefaultRankingGameType(c.GameType, c.MinAge, c.MaxAge), c.Expected)
            << c.Organization << " " << c.GameType << " " << c.MinAge << "-" << c.MaxAge;
    }

    // Gender, game type, minimum and maximum age, before and after the mapping. Neighbouring cases
    // mark the limits: organisation 17 turns game type 2 into 1 at a minimum age of 35 but not at
    // 30, and organisation 98 drops a maximum age of 100 that organisation 99 keeps.
    struct Mapping {
        int Organization;
        TDownloadedCategory In, Out;
    } mappings[] = {
        {17, {1, 2, 35, 0}, {1, 1, 35, 0}},   {17, {1, 2, 30, 0}, {1, 2, 30, 0}},  {16, {1, 101, 0, 0}, {3, 2, 0, 0}},
        {97, {1, 3, 0, 16}, {3, 2, 0, 0}},    {131, {1, 1, 5, 19}, {1, 1, 0, 19}}, {98, {1, 1, 0, 100}, {1, 1, 0, 0}},
        {99, {1, 3, 0, 100}, {1, 3, 0, 100}},
    };
    // Each mapping is copied, because AdjustDownloadedCategory changes its argument in place and
    // the table is const neither in type nor in use.
    for (Mapping m : mappings) {
        FTournament.FOrganization = m.Organization;
        AdjustDownloadedCategory(m.In);
        EXPECT_EQ((std::vector<int>{m.In.Gender, m.In.GameType, m.In.MinAge, m.In.MaxAge}),
                  (std::vector<int>{m.Out.Gender, m.Out.GameType, m.Out.MinAge, m.Out.MaxAge}))
            << "organisation " << m.Organization;
    }

    // In badminton a junior node finds the category an age below, a senior one the category without
    // maximum age.
    FTournament.FSport = spBadminton;
    TRankingCategory* u15 = AddCategory("BS U15", 1, 1, 0, 15);
    TRankingCategory* o40 = AddCategory("MS 40", 1, 1, 40, 0);
    EXPECT_EQ(FindDownloadedCategory({1, 1, 0, 16}), u15);
    EXPECT_EQ(FindDownloadedCategory({1, 1, 40, 44}), o40);
    // The shift in age does not loosen the rest: the gender must still match, so the U15 category
    // of gender 1 is not found for gender 2.
    EXPECT_EQ(FindDownloadedCategory({2, 1, 0, 16}), nullptr);
    // In another sport the age below is not tried. The same node with maximum age 16 now finds
    // nothing, although the U15 category is still there.
    FTournament.FSport = 1;
    EXPECT_EQ(FindDownloadedCategory({1, 1, 0, 16}), nullptr);
}

TEST_F(RankingImportTest, ADownloadWithCategoriesWritesAPairOnlyWhenItPlaysTogether)
{
    ScopedCategories categories(true);
    FTournament.FOrganization = 24;
    TPlayer* a = AddPlayer("A", "A1");
    TPlayer* b = AddPlayer("B", "B1");
    TPlayer* c = AddPlayer("C", "C1");
    TPlayer* d = AddPlayer("D", "D1");
    TRankingCategory* doubles = AddCategory("Men's Doubles", 1, 2);
    TEvent* event = AddEvent(2, 0);
    event->Save();
    // Only C and D are entered together. A and B are known players as well, so the missing entry
    // is the only thing that keeps their row out.
    AddEntry(event, c, d);
    TTestReply reply;
    TXMLNode* result = reply.AddGroup(reply.XmlRoot(), QStringLiteral("Ranking"));
    // Each row holds two member IDs, the rank and the points. The "c1" in lower case has to find
    // the player C1.
    reply.AddCategory(result, {"MD", 1, 2, 0, 0, {{"A1", "B1", 3, 30}, {"c1", "D1", 4, 25}}});
    TRankingDownload download;
    download.Reply = &reply;
    download.Result = result;
    download.Reset = false;
    download.Players = AllPlayers();
    QStringList marks;
    TDownloadFeedback feedback;
    // Records each call as the line number with "*" for started or "+" for done, so the order of
    // the calls can be compared as well as their number.
    feedback.Mark = [&marks](int line, bool done) { marks << QStringLiteral("%1%2").arg(line).arg(done ? "+" : "*"); };
    ASSERT_TRUE(WriteDownloadedRanking(download, feedback));
    EXPECT_EQ(marks, QStringList({"0*", "0+"}));
    EXPECT_EQ(a->FRankingEntries->Count(), 0);
    EXPECT_EQ(b->FRankingEntries->Count(), 0);
    EXPECT_EQ(c->FRankingEntries->RankingCategoryRank(doubles), 4);
    EXPECT_EQ(d->FRankingEntries->RankingCategoryRank(doubles), 4);
    // One row in the download makes two entries, one for each partner, both with rank 4.
    EXPECT_EQ(Count("rankingentry"), 2);
}

TEST_F(RankingImportTest, RankingCodesAndThePublicationCaption)
{
    EXPECT_TRUE(IsJuniorRankingCode("69898a9d-bf33-4749-b1ba-5b80a71dd630"));
    EXPECT_TRUE(IsRecentFormRankingCode("d00fdfc1-b1ab-403f-8478-80bba94d9565"));
    // The code of the recent form must not pass as a junior code, as the two kinds of ranking are
    // written to different places. It is given in capitals here and in small letters above.
    EXPECT_FALSE(IsJuniorRankingCode("D00FDFC1-B1AB-403F-8478-80BBA94D9565"));
    TTestReply reply;
    TXMLNode* result = reply.AddGroup(reply.XmlRoot(), QStringLiteral("Rankings"));
    TXMLNode* ranking = reply.AddRanking(result, "National", "X", true, {{2026, 7, EncodeDate(2026, 2, 9), "P"}});
    TXMLNode* publication = reply.GetGroup(ranking, QStringLiteral("Publications"))->Nodes().Items(0);
    // The number 7 is not padded to two digits, whereas the day in the date is.
    EXPECT_EQ(PublicationCaption(reply, publication), "2026-7 (09 Feb 26)");
}

TEST_F(RankingImportTest, TheRecentFormRankingSetsTheEntriesOfTheYoungestSinglesInOneTransaction)
{
    TPlayer* a = AddPlayer("A", "A1");
    TPlayer* b = AddPlayer("B", "B1");
    TEvent* u10 = AddEvent(1, 10);
    TEvent* u12 = AddEvent(1, 12);
    u10->Save();
    u12->Save();
    // The U12 entry of A is added before the U10 one, so taking the player's first entry would set
    // the wrong event.
    AddEntry(u12, a);
    AddEntry(u10, a);
    AddEntry(u12, b);
    TEntry* aU12 = a->FEntries->FindEvent(u12);
    TEntry* aU10 = a->FEntries->FindEvent(u10);
    TEntry* bU12 = b->FEntries->FindEvent(u12);
    ASSERT_TRUE(aU12 && aU10 && bU12);
    // Gives the reset something to clear. B1 is also in the download with 4 points, so ending at 0
    // shows both that the old 3 is gone and that the 4 was not used.
    bU12->FRecentForm = 3;
    for (TEntry* e : {aU12, aU10, bU12})
        e->Save();
    TTestReply reply;
    TXMLNode* result = reply.AddGroup(reply.XmlRoot(), QStringLiteral("Ranking"));
    reply.AddCategory(result, {"BS U10", 1, 1, 0, 10, {{"A1", "", 1, 7.5}}});
    reply.AddCategory(result, {"BS U12", 1, 1, 0, 12, {{"A1", "", 1, 9}, {"B1", "", 2, 4}}});
    TRankingDownload download;
    download.Reply = &reply;
    download.Result = result;
    // The code is what makes the download a recent form; the categories in the reply look like
    // those of an ordinary ranking. It is passed in small letters and must still be recognised.
    download.RankingCode = QString::fromLatin1(RecentFormRankingCode).toLower();
    download.Reset = true;
    download.Players = AllPlayers();
    QStringList marks;
    TDownloadFeedback feedback;
    feedback.Mark = [&marks](int line, bool done) { marks << QStringLiteral("%1%2").arg(line).arg(done ? "+" : "*"); };
    ASSERT_TRUE(WriteDownloadedRanking(download, feedback));
    // Two categories give three steps here, where the reset is on. Each step is finished before
    // the next one starts.
    EXPECT_EQ(marks, QStringList({"0*", "0+", "1*", "1+", "2*", "2+"}));
    EXPECT_EQ(aU10->FRecentForm, 8) << "7.5 rounds half to even";
    EXPECT_EQ(aU12->FRecentForm, 0) << "a maximum age of 12 has no recent form";
    EXPECT_EQ(bU12->FRecentForm, 0) << "reset";
    EXPECT_EQ(a->FRanking1, 0) << "the recent form writes no ranking";
    // Reads the value from the database, as the checks above see only the entries in memory.
    EXPECT_EQ(FirstColumn(QStringLiteral("select recentform from entry where id=%1").arg(aU10->ID())),
              QStringList{"8"});
}

TEST_F(RankingImportTest, ADownloadInOrganisation26CountsTheRankedPlayersOfTheMatchingEvents)
{
    FTournament.FOrganization = 26;
    AddPlayer("A", "A1");
    TEvent* boys = AddEvent(1, 0);
    // The downloaded category has gender 1, and an event of gender 4 has to match it too. The two
    // events differ in nothing but their gender, so that alone decides which one is counted.
    boys->FGender = 4;
    TEvent* girls = AddEvent(1, 0);
    girls->FGender = 2;
    boys->Save();
    girls->Save();
    TTestReply reply;
    TXMLNode* result = reply.AddGroup(reply.XmlRoot(), QStringLiteral("Ranking"));
    // Only A1 is a player of this tournament. Z1 and Z2 are there to be counted, since the number
    // of ranked players comes from the download and not from the players found: 3, not 1.
    reply.AddCategory(result, {"MS", 1, 1, 0, 0, {{"A1", "", 1, 9}, {"Z1", "", 2, 4}, {"Z2", "", 3, 1}}});
    TRankingDownload download;
    download.Reply = &reply;
    download.Result = result;
    download.Reset = false;
    download.Players = AllPlayers();
    // Called without feedback, which is optional.
    ASSERT_TRUE(WriteDownloadedRanking(download));
    EXPECT_EQ(boys->FNumRanked, 3);
    EXPECT_EQ(girls->FNumRanked, 0);
    // In organisation 26 a singles row without age limits fills ranking 1 and ranking 2 alike.
    EXPECT_EQ(FTournament.Players->ItemByMemberID("A1")->FRanking1, 1);
    EXPECT_EQ(FTournament.Players->ItemByMemberID("A1")->FRanking2, 1);
}
