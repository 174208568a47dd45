// The report column catalogues of the four list kinds, by edition and sport.
#include "model/core/ReportColumns.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Returns the first column with the ID, or null. The pointer leads into the caller's list, so that
// list must be a named one that outlives it; a pointer into a temporary would dangle.
const TReportColumnDefinition* Column(const QList<TReportColumnDefinition>& columns, int id)
{
    for (const TReportColumnDefinition& c : columns)
        if (c.ColumnID == id)
            return &c;
    return nullptr;
}

void ExpectUniqueIDs(const QList<TReportColumnDefinition>& columns)
{
    // A set drops duplicates: 127 columns with one ID repeated would leave 126 IDs, and the sizes
    // would differ.
    QSet<int> ids;
    for (const TReportColumnDefinition& c : columns)
        ids.insert(c.ColumnID);
    EXPECT_EQ(ids.size(), columns.size());
}

TEST(ReportColumnCatalogue, CountsPerKind)
{
    // The editions differ in captions and widths but not in the number of columns, so the same
    // counts hold for each of them.
    for (int edition : {0, 1, 2, 5, 6, 7, 8}) {
        SCOPED_TRACE(edition);
        EXPECT_EQ(EntryColumnDefinitions(edition).size(), 127);
        ExpectUniqueIDs(EntryColumnDefinitions(edition));
        EXPECT_EQ(WithdrawalColumnDefinitions(edition).size(), 10);
        ExpectUniqueIDs(WithdrawalColumnDefinitions(edition));
    }
    EXPECT_EQ(MatchColumnDefinitions(0, "Court").size(), 15);
    ExpectUniqueIDs(MatchColumnDefinitions(0, "Court"));
    EXPECT_EQ(PlayerColumnDefinitions().size(), 9);
    ExpectUniqueIDs(PlayerColumnDefinitions());
}

TEST(ReportColumnCatalogue, EntryColumnsInTheGeneralEdition)
{
    const QList<TReportColumnDefinition> columns = EntryColumnDefinitions(0);
    EXPECT_EQ(columns.first().ColumnID, 1);
    // IDs do not follow the position: the second column already has ID 8 and the last one 123. A
    // column therefore has to be looked up by its ID and not by index.
    EXPECT_EQ(columns[1].ColumnID, 8);
    EXPECT_EQ(columns.last().ColumnID, 123);
    EXPECT_EQ(columns.last().Caption, "G%");
    struct Expect {
        int id;
        const char* caption;
        const char* printCaption;
        char alignment;
        int width;
        int printWidth;
    };
    // A sample of the catalogue, looked up by ID, so its order here does not matter. A \r inside a
    // caption separates the lines of the heading.
    const Expect expected[] = {
        {1, "No.", "", 'R', 26, 30},
        {2, "", "", 'L', 20, 20},
        {299, "Availability", "Av.", 'R', 30, 30},
        {4, "Name", "", 'L', 135, 180},
        {207, "Main\rDraw\rStatus", "", 'L', 38, 50},
        {7, "Member ID", "", 'L', 74, 80},
        {19, "Country", "Cnty", 'L', 60, 45},
        {22, "Signed-in", "", 'L', 60, 60},
        {29, "Order", "", 'L', 55, 55},
        {34, "Entry\rNat.Rank\r21 day", "", 'R', 55, 50},
        {60, "Entry\rRank\rJunior", "", 'R', 40, 40},
        {41, "7 day\rAcc\rPoints", "7d Acc.Pts", 'R', 55, 60},
        {23, "Entered", "", 'C', 55, 40},
        {26, "Sign In\rNat.Rank\r7 day", "", 'R', 55, 50},
        {205, "Lost in\rRound", "", 'C', 60, 60},
        {83, "Age Group", "Age Group", 'R', 50, 25},
        {91, "RGJUAK", "RGJUAK", 'R', 30, 30},
        {199, "", "", 'L', 10, 10},
        {120, "RR-Pos", "", 'R', 50, 50},
    };
    for (const Expect& e : expected) {
        const TReportColumnDefinition* c = Column(columns, e.id);
        // Stops before the null pointer of a column that was not found is read below.
        ASSERT_TRUE(c) << e.id;
        EXPECT_EQ(c->Caption, QString::fromUtf8(e.caption)) << e.id;
        // A definition keeps an empty print caption as it is, so column 4 has "" here. Falling
        // back to "Name" is done later by PrintCaption() of the report column.
        EXPECT_EQ(c->PrintCaption, QString::fromUtf8(e.printCaption)) << e.id;
        EXPECT_EQ(c->Alignment, e.alignment) << e.id;
        EXPECT_EQ(c->Width, e.width) << e.id;
        EXPECT_EQ(c->PrintWidth, e.printWidth) << e.id;
    }
}

TEST(ReportColumnCatalogue, EntryCaptionsByEdition)
{
    struct Case {
        int edition;
        const char* memberID;
        const char* country;
        int countryWidth;
        int signedInWidth;
        const char* order;
        const char* juniorRank;
    };
    // Edition 0 has the general captions; the others share "QVFID" and "Nat" at width 33. Three of
    // them deviate further: 2 shortens the rank captions, 5 keeps the plain "Order", and 6 widens
    // the signed-in column to 75.
    const Case cases[] = {
        {0, "Member ID", "Country", 60, 60, "Order", "Entry\rRank\rJunior"},
        {1, "QVFID", "Nat", 33, 60, "QVF\rOrder", "Entry\rRank\rJunior"},
        {2, "QVFID", "Nat", 33, 60, "QVF\rOrder", "Ety/OSA\rRank\rJr"},
        {5, "QVFID", "Nat", 33, 60, "Order", "Entry\rRank\rJunior"},
        {6, "QVFID", "Nat", 33, 75, "QVF\rOrder", "Entry\rRank\rJunior"},
        {7, "QVFID", "Nat", 33, 60, "QVF\rOrder", "Entry\rRank\rJunior"},
        {8, "QVFID", "Nat", 33, 60, "QVF\rOrder", "Entry\rRank\rJunior"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        const QList<TReportColumnDefinition> columns = EntryColumnDefinitions(c.edition);
        EXPECT_EQ(Column(columns, 7)->Caption, c.memberID);
        EXPECT_EQ(Column(columns, 19)->Caption, c.country);
        // The print caption and print width of the country depend only on whether the edition is
        // 0, "Cnty" at 45 against "Nat" at 33, so the table has no fields for them.
        EXPECT_EQ(Column(columns, 19)->PrintCaption, c.edition == 0 ? "Cnty" : "Nat");
        EXPECT_EQ(Column(columns, 19)->Width, c.countryWidth);
        EXPECT_EQ(Column(columns, 19)->PrintWidth, c.edition == 0 ? 45 : 33);
        EXPECT_EQ(Column(columns, 22)->Width, c.signedInWidth);
        // The print width of this column follows its screen width, so edition 6 has 75 in both.
        EXPECT_EQ(Column(columns, 22)->PrintWidth, c.signedInWidth);
        EXPECT_EQ(Column(columns, 29)->Caption, c.order);
        EXPECT_EQ(Column(columns, 60)->Caption, c.juniorRank);
        // In edition 2 this column gets the same text as column 60, whereas in the others the two
        // captions differ.
        EXPECT_EQ(Column(columns, 34)->Caption, c.edition == 2 ? "Ety/OSA\rRank\rJr" : "Entry\rNat.Rank\r21 day");
    }
}

TEST(ReportColumnCatalogue, MatchColumnsBySport)
{
    const QList<TReportColumnDefinition> badminton = MatchColumnDefinitions(2, "Court");
    struct Expect {
        int id;
        const char* caption;
        const char* printCaption;
        int width;
    };
    // Listed in the order of the catalogue, because the loop compares by position. That order is
    // not the order of the IDs: 6 comes second, and 4 and 5 stand after 9.
    const Expect expected[] = {
        {1, "ID", "", 30},
        {6, "Time", "", 50},
        {2, "Event", "", 150},
        {3, "Nr", "Nr", 40},
        {7, "Court", "", 40},
        {8, "Location", "", 100},
        {9, "Round", "", 40},
        {4, "Team 1", "", 260},
        {5, "Team 2", "", 260},
        {10, "Score", "", 140},
        {11, "Duration", "Dur.", 30},
        {13, "Umpire", "", 120},
        {14, "Service Judge", "", 120},
        {20, "Start", "", 50},
        {21, "Finish", "", 50},
    };
    // The size has to be settled first: the loop runs over the catalogue and uses the same index
    // here, so a longer catalogue would read past the end of the array.
    ASSERT_EQ(badminton.size(), int(std::size(expected)));
    for (int i = 0; i < badminton.size(); ++i) {
        const Expect& e = expected[i];
        EXPECT_EQ(badminton[i].ColumnID, e.id);
        EXPECT_EQ(badminton[i].Caption, e.caption) << e.id;
        EXPECT_EQ(badminton[i].PrintCaption, e.printCaption) << e.id;
        EXPECT_EQ(badminton[i].Width, e.width) << e.id;
        // Match columns print at their screen width, so one width in the table serves both checks.
        EXPECT_EQ(badminton[i].PrintWidth, e.width) << e.id;
        EXPECT_EQ(badminton[i].Alignment, 'L') << e.id;
    }
    // The sport number decides how the officials in columns 13 and 14 are called, while column 7
    // simply shows the caption passed in, such as "Table" or "Mat".
    const QList<TReportColumnDefinition> squash = MatchColumnDefinitions(1, "Court");
    EXPECT_EQ(Column(squash, 13)->Caption, "Referee");
    EXPECT_EQ(Column(squash, 14)->Caption, "Marker");
    const QList<TReportColumnDefinition> tableTennis = MatchColumnDefinitions(3, "Table");
    EXPECT_EQ(Column(tableTennis, 7)->Caption, "Table");
    EXPECT_EQ(Column(tableTennis, 13)->Caption, "Umpire");
    EXPECT_EQ(Column(tableTennis, 14)->Caption, "Assistant-Umpire");
    const QList<TReportColumnDefinition> judo = MatchColumnDefinitions(13, "Mat");
    EXPECT_EQ(Column(judo, 7)->Caption, "Mat");
}

TEST(ReportColumnCatalogue, WithdrawalAndPlayerColumns)
{
    const QList<TReportColumnDefinition> general = WithdrawalColumnDefinitions(0);
    QList<int> ids;
    for (const TReportColumnDefinition& c : general)
        ids << c.ColumnID;
    // The list is compared as a whole, so the order counts too: 8 and 9 stand between 5 and 6.
    EXPECT_EQ(ids, QList<int>({1, 2, 3, 4, 5, 8, 9, 6, 7, 10}));
    EXPECT_EQ(Column(general, 3)->Caption, "Member ID");
    EXPECT_EQ(Column(general, 5)->Caption, "Event\rand\rRound");
    EXPECT_EQ(Column(general, 10)->Caption, "Medical\rCertificate\rIssued");
    for (int edition : {1, 2, 5, 6, 7, 8}) {
        const QList<TReportColumnDefinition> columns = WithdrawalColumnDefinitions(edition);
        const TReportColumnDefinition* c = Column(columns, 3);
        // Here the member ID column has no caption at all in these editions, unlike the entry
        // catalogue, which says "QVFID". Its widths stay at 74 and 80.
        EXPECT_EQ(c->Caption, "") << edition;
        EXPECT_EQ(c->Width, 74);
        EXPECT_EQ(c->PrintWidth, 80);
    }
    const QList<TReportColumnDefinition> players = PlayerColumnDefinitions();
    // The list is used again and has to be emptied, or the withdrawal IDs would stand in front of
    // the player IDs.
    ids.clear();
    for (const TReportColumnDefinition& c : players)
        ids << c.ColumnID;
    EXPECT_EQ(ids, QList<int>({100, 39, 40, 102, 46, 99, 121, 122, 123}));
    EXPECT_EQ(Column(players, 100)->Alignment, 'R');
    EXPECT_EQ(Column(players, 102)->Caption, "Nat");
    EXPECT_EQ(Column(players, 46)->PrintWidth, 25);
    EXPECT_EQ(Column(players, 123)->Caption, "MxRnk");
}

} // namespace

#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"

namespace {

TEST(ReportColumns, AddFindAndCopy)
{
    TTournament t;
    TReportColumns columns(&t);
    EXPECT_EQ(columns.GetOwner(), &t);
    TReportColumn* blank = columns.Add();
    EXPECT_EQ(blank->FColumnID, 0);
    EXPECT_EQ(blank->FWidth, 0);
    EXPECT_EQ(blank->FPrintWidth, 0);
    EXPECT_EQ(blank->FAlignment, 'L');
    EXPECT_TRUE(blank->FCaption.isEmpty());
    // The blank column does have ID 0, yet the lookup returns null: 0 means no column.
    EXPECT_EQ(columns.ItemByID(0), nullptr);

    TReportColumn* name = columns.Add(4, "Name", "", 'R', 135, 180);
    // A second column with ID 4 is accepted. The lookup then keeps returning the one added first.
    TReportColumn* second = columns.Add(4, "Other", "", 'L', 1, 1);
    EXPECT_EQ(columns.ItemByID(4), name);
    EXPECT_NE(columns.ItemByID(4), second);
    EXPECT_EQ(columns.ItemByID(5), nullptr);
    EXPECT_EQ(name->PrintCaption(), "Name");

    EXPECT_EQ(columns.AddColumn(nullptr), nullptr);
    // Null adds nothing, so the count stays at the blank column and the two with ID 4.
    EXPECT_EQ(columns.Count(), 3);
    TReportColumn* copy = columns.AddColumn(name);
    EXPECT_EQ(columns.Count(), 4);
    EXPECT_NE(copy, name);
    EXPECT_EQ(copy->FColumnID, 4);
    EXPECT_EQ(copy->FCaption, "Name");
    EXPECT_EQ(copy->FPrintCaption, "Name"); // the source's caption, as its print caption reads
    EXPECT_EQ(copy->FAlignment, 'R');
    EXPECT_EQ(copy->FWidth, 135);
    EXPECT_EQ(copy->FPrintWidth, 180);

    // Setting an item copies into the column that is there.
    columns.SetItem(0, second);
    // The object at index 0 is still the same one, so pointers to it stay valid; only its values
    // are now those of the second column.
    EXPECT_EQ(columns.GetItem(0), blank);
    EXPECT_EQ(blank->FCaption, "Other");
    EXPECT_EQ(blank->FColumnID, 4);

    // Anything but a report column leaves the column as it is.
    TRules rules(&t);
    TRule* rule = rules.Add();
    copy->Assign(rule);
    copy->Assign(nullptr);
    EXPECT_EQ(copy->FCaption, "Name");
    EXPECT_EQ(copy->FColumnID, 4);
    EXPECT_EQ(copy->FWidth, 135);
}

TEST(ReportColumns, FillRoutinesReplaceTheCatalogue)
{
    TTournament t;
    TReportColumns columns(&t);
    // A stray column that the fill routine has to remove, as it replaces the list and does not
    // extend it.
    columns.Add(999, "x", "", 'C', 1, 1);
    // Called twice on purpose: a routine that appended would end with 254 columns and not 127.
    columns.InitEntryColumns();
    columns.InitEntryColumns();
    EXPECT_EQ(columns.Count(), 127);
    EXPECT_EQ(columns.ItemByID(999), nullptr);
    EXPECT_EQ(columns.ItemByID(23)->FAlignment, 'C');
    EXPECT_EQ(columns.ItemByID(1)->FAlignment, 'R');
    // Each fill starts from the columns of the kind before it, so 15 also shows that the 127 entry
    // columns are gone.
    columns.InitMatchColumns();
    columns.InitMatchColumns();
    EXPECT_EQ(columns.Count(), 15);
    columns.InitWithdrawalColumns();
    columns.InitWithdrawalColumns();
    EXPECT_EQ(columns.Count(), 10);
    columns.InitPlayerColumns();
    columns.InitPlayerColumns();
    EXPECT_EQ(columns.Count(), 9);
}

TEST(ReportColumns, EntryCatalogueFollowsTheEdition)
{
    {
        // The edition has to be in force before the tournament is constructed, because the
        // constructor already fills EntryColumns. The block ends this edition before the loop sets
        // others.
        ScopedEdition edition(0);
        TTournament t;
        EXPECT_EQ(t.EntryColumns->ItemByID(7)->FCaption, "Member ID");
    }
    for (int e : {1, 2, 5, 6, 7, 8}) {
        ScopedEdition edition(e);
        TTournament t;
        EXPECT_EQ(t.EntryColumns->ItemByID(7)->FCaption, "QVFID") << e;
    }
}

TEST(ReportColumns, MatchCatalogueFollowsTheTournamentsSport)
{
    TTournament t;
    TReportColumns columns(&t);
    t.FSport = 3;
    // The sport is set in two places, on the tournament and in the terminology, and the columns
    // are filled after both. Changing the sport later does not touch a filled list, hence the
    // second InitMatchColumns below.
    SetSportTerminology(3);
    columns.InitMatchColumns();
    EXPECT_EQ(columns.ItemByID(7)->FCaption, "Table");
    EXPECT_EQ(columns.ItemByID(14)->FCaption, "Assistant-Umpire");
    t.FSport = 1;
    SetSportTerminology(1);
    columns.InitMatchColumns();
    EXPECT_EQ(columns.ItemByID(7)->FCaption, "Court");
    EXPECT_EQ(columns.ItemByID(13)->FCaption, "Referee");
    EXPECT_EQ(columns.ItemByID(14)->FCaption, "Marker");
    // The terminology does not belong to t and would outlast this test, so it is put back to sport
    // 0 for those that follow.
    SetSportTerminology(0);
}

} // namespace
