// The federation's paper lists without their window: the lists each edition offers, the controls a list
// uses, the titles, the checks before printing, the empty rows of the sign-in sheets, the withdrawal
// reports' instructions and the names of an exported list.
#include "federation/QVFListRules.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Reduces the offered items to their type numbers and keeps order and repeats, so that a
// comparison fails on a swapped or doubled list as well as on a missing one. The captions are left
// to the test after the order test.
QList<int> Types(const QList<TQVFReportItem>& items)
{
    QList<int> types;
    for (const TQVFReportItem& item : items)
        types << item.Type;
    return types;
}

class QVFListRulesTest : public ModelTest {
  protected:
    // The event is added to the tournament's own collection, and the returned pointer serves for
    // further settings such as a consolation size. An age of 0 means that the limit is not set, as
    // in the women's doubles below.
    TEvent* NewEvent(const QString& name, int gender, int eventType, int minAge = 0, int maxAge = 0)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FGender = gender;
        event->FEventType = eventType;
        event->FMinAge = minAge;
        event->FMaxAge = maxAge;
        return event;
    }
};

} // namespace

TEST(QVFListRules, EachEditionOffersItsListsInItsOrder)
{
    // Edition and organization together select a list. Organization 31 adds 13 and 14 after 9, and
    // in edition 5 they stand before 10 and 15, which still close the list.
    const struct {
        int Edition;
        int Organization;
        QList<int> Types;
    } cases[] = {
        {0, 0, {11, 12, 7, 8, 5, 6, 9}},
        {1, 0, {11, 12, 2, 3, 4, 7, 8, 5, 6, 9}},
        {2, 0, {11, 13, 12, 4, 7, 8, 5, 6, 9}},
        {5, 0, {11, 13, 12, 4, 7, 8, 5, 6, 9, 10, 15}},
        {6, 0, {11, 13, 12, 106, 107, 17, 18, 7, 8, 5, 6, 9}},
        {7, 0, {11, 13, 12, 7, 8, 5, 6, 9}},
        {8, 0, {11, 13, 12, 2, 3, 7, 8, 5, 6, 9}},
        {3, 0, {11, 12, 7, 8, 5, 6, 9}},
        // The consolation sign-ins of the profile come last, so an edition with its own lists them twice.
        {0, 31, {11, 12, 7, 8, 5, 6, 9, 13, 14}},
        {6, 31, {11, 13, 12, 106, 107, 17, 18, 7, 8, 5, 6, 9, 13, 14}},
        {5, 31, {11, 13, 12, 4, 7, 8, 5, 6, 9, 13, 14, 10, 15}},
    };
    // Whole lists are compared, so a new type in an edition has to be entered here at its exact
    // place. The edition and organization are printed because the cases share one assertion.
    for (const auto& c : cases)
        EXPECT_EQ(Types(QVFReportItems(c.Edition, c.Organization)), c.Types) << c.Edition << "/" << c.Organization;
}

TEST(QVFListRules, TheCaptionsFollowTheEdition)
{
    // The indexes below rest on the order checked in the test above. Type 13 stands in this list
    // twice, at 1 and at 12, with a different caption at each place, so a type number alone does
    // not identify a line of the list.
    const QList<TQVFReportItem> seniors = QVFReportItems(6, 31);
    EXPECT_EQ(seniors[1], (TQVFReportItem{13, "BONUS DRAW SIGN-IN"}));
    EXPECT_EQ(seniors[12], (TQVFReportItem{13, "CONSOLATION SIGN-IN"}));
    EXPECT_EQ(seniors[13], (TQVFReportItem{14, "QUALIFYING CONSOLATION SIGN-IN"}));
    EXPECT_EQ(seniors[3], (TQVFReportItem{106, "Men's Player list"}));
    // Type 13, the bonus draw of edition 6, is a consolation in edition 7: the caption depends on
    // the edition and not just on the type. Type 6 likewise changes between a reserve list and
    // alternates.
    EXPECT_EQ(QVFReportItems(7, 0)[1], (TQVFReportItem{13, "CONSOLATION SIGN-IN"}));
    EXPECT_EQ(QVFReportItems(0, 0)[5], (TQVFReportItem{6, "Reserve List"}));
    EXPECT_EQ(QVFReportItems(1, 0)[8], (TQVFReportItem{6, "Alternates"}));
    EXPECT_EQ(QVFReportItems(1, 0)[2], (TQVFReportItem{2, "Main Draw Chip List"}));
    EXPECT_EQ(QVFReportItems(5, 0).last(), (TQVFReportItem{15, "Accompanying Person"}));

    EXPECT_EQ(QVFListCaption(0), "Print Sign In Lists");
    EXPECT_EQ(QVFListCaption(6), "Print Entry Lists");
    EXPECT_EQ(QVFSignInOrderCaption(0), "Acceptance Order");
    EXPECT_EQ(QVFSignInOrderCaption(5), "VDR Order");
    for (int edition : {1, 2, 6, 7, 8})
        EXPECT_EQ(QVFSignInOrderCaption(edition), "QVF Order") << edition;
    EXPECT_EQ(QVFDefaultPlace(1), "Supervisor's Office");
    // The apostrophe here is the typographic one, U+2019, while the place of edition 1 has the
    // plain one. The comparison is exact, so the two must not be unified.
    EXPECT_EQ(QVFDefaultPlace(5), QString::fromUtf8("Referee\u2019s Office"));
    // A time is a fraction of a day: 18.0 / 24 is 0.75, six in the evening, and 16.0 / 24 is four
    // in the afternoon.
    EXPECT_DOUBLE_EQ(QVFDefaultDeadlineTime(6), 18.0 / 24);
    EXPECT_DOUBLE_EQ(QVFDefaultDeadlineTime(7), 16.0 / 24);
}

TEST(QVFListRules, EachListEnablesTheControlsItUses)
{
    // The numbers run over the known types and 0, for which no report is chosen. 16 is left out
    // because it has no entry in the type table.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 106, 107}) {
        // The three answers build on each other: sign-in options belong to 1 and 11 to 14, the
        // deadline adds 5 and 6, and free text belongs to 5 and 6 alone. Type 5 therefore has a
        // deadline and free text but no sign-in options, and type 15 has none of the three.
        const bool signIn = type == 1 || (type >= 11 && type <= 14);
        EXPECT_EQ(QVFSignInOptionsEnabled(type), signIn) << type;
        EXPECT_EQ(QVFDeadlineEnabled(type), signIn || type == 5 || type == 6) << type;
        EXPECT_EQ(QVFFreeTextEnabled(type), type == 5 || type == 6) << type;
    }
}

TEST(QVFListRules, TheTypeTableSaysWhatEachListHolds)
{
    const TQVFListType* qualifyingSignIn = QVFListType(1);
    // The lookup can return null, as it does for 16 below, so the pointer is checked before its
    // fields are read.
    ASSERT_TRUE(qualifyingSignIn);
    EXPECT_EQ(qualifyingSignIn->StageTypes, (QList<int>{stQualifying, stAlternates}));
    EXPECT_EQ(qualifyingSignIn->ListStage, stQualifying);
    EXPECT_TRUE(qualifyingSignIn->Landscape);
    EXPECT_EQ(qualifyingSignIn->Block, TQVFListBlock::Deadline);
    EXPECT_EQ(qualifyingSignIn->FooterCaption, "List Closed:");
    const TQVFListType* chips = QVFListType(3);
    ASSERT_TRUE(chips);
    EXPECT_EQ(chips->Order, TQVFListOrder::QChip);
    EXPECT_FALSE(chips->Landscape);
    EXPECT_EQ(chips->FooterCaption, "Date");
    EXPECT_EQ(QVFListType(13)->ListStage, 0);
    EXPECT_EQ(QVFListType(104)->Block, TQVFListBlock::Memo);
    EXPECT_EQ(QVFListType(16), nullptr);
    EXPECT_TRUE(IsQVFChipReport(2));
    EXPECT_FALSE(IsQVFChipReport(17));
}

TEST(QVFListRules, TheShowChoiceOffersCountyOnlyToTheProfileThatHasCounties)
{
    // The second value of an item is its own number and not its position: without counties, State
    // takes the third place with number 3, and Club keeps 4 in both lists. Code that reads the
    // choice must go by that number.
    EXPECT_EQ(QVFShowItems(17), (QList<TQVFShowItem>{{"<None>", 0}, {"Country", 1}, {"County", 2}, {"Club", 4}}));
    EXPECT_EQ(QVFShowItems(0), (QList<TQVFShowItem>{{"<None>", 0}, {"Country", 1}, {"State", 3}, {"Club", 4}}));
}

TEST_F(QVFListRulesTest, TitlesNameTheEventTheFederationsWay)
{
    // The events differ in what a title can draw on: a minimum age, a maximum age, no age, or a
    // gender that the editions do not name. Editions 5 and 6 append the age, as in "Girls Singles
    // 14" from the maximum, while 1 and 2 leave it out and 0, 7 and 8 use the event's own name.
    TEvent* ms45 = NewEvent("MS 45+", gdMen, gtSingles, 45, 0);
    TEvent* open = NewEvent("Open", gdAnyGender, gtSingles, 45, 0);
    TEvent* wd = NewEvent("WD", gdWomen, gtDoubles);
    TEvent* girls = NewEvent("G14", gdGirls, gtSingles, 0, 14);
    TEvent* xd = NewEvent("Mixed", gdMixed, gtDoubles, 50, 0);
    const struct {
        int Edition;
        TEvent* Event;
        int Type;
        QString Title;
    } cases[] = {
        {6, ms45, 11, "Men's Singles 45\rMAIN DRAW SIGN-IN"},
        // A match type the edition does not name keeps the name and its blank: two blanks before the age.
        {6, open, 11, "Open  45\rMAIN DRAW SIGN-IN"},
        {6, xd, 13, "Mixed Doubles 50\rSign-In"},
        {6, ms45, 13, "Men's Singles 45\rBONUS DRAW SIGN-IN"},
        {6, ms45, 10, "Men's Singles 45\rBonus Draw Roster"},
        {1, wd, 12, "Women's Doubles\rSign-In"},
        {1, ms45, 2, "Men's Singles\rChip List"},
        {1, open, 9, "Open \rExcluded"},
        {2, girls, 5, "Girls Singles\rLUCKY LOSERS"},
        {5, girls, 3, "Girls Singles 14\rQualifying Chip List"},
        {7, ms45, 13, "MS 45+\rCONSOLATION SIGN-IN"},
        {8, ms45, 6, "MS 45+\rAlternates"},
        {0, ms45, 6, "MS 45+ \rReserve List"},
        {0, ms45, 10, "MS 45+ \rConsolation Roster"},
        {1, ms45, 99, "Men's Singles\rSelection on National Ranking"},
        // The doubles ranking information names only the category.
        {1, ms45, 4, "Men's\rDoubles Ranking Information"},
        {2, girls, 4, "Girls\rDoubles Ranking Information"},
        {1, wd, 4, ""},
        {6, ms45, 4, ""},
    };
    for (const auto& c : cases) {
        // The edition is set for the scope and also passed as an argument. Both come from the same
        // case, so code that reads either one sees the same edition.
        ScopedEdition edition(c.Edition);
        EXPECT_EQ(QVFEntryListTitle(c.Edition, *c.Event, c.Type), c.Title) << c.Edition << " " << c.Type;
    }
    // The withdrawal reports 101 and 104 share one title although their instructions differ, so
    // the title cannot tell them apart.
    EXPECT_EQ(QVFPlayerListTitle(104), "WITHDRAWAL / RETIREMENT REPORT");
    EXPECT_EQ(QVFPlayerListTitle(101), "WITHDRAWAL / RETIREMENT REPORT");
    EXPECT_EQ(QVFPlayerListTitle(106), "Men's\rRanking Information");
    EXPECT_EQ(QVFPlayerListTitle(107), "Women's\rRanking Information");
}

TEST_F(QVFListRulesTest, ChecksRefuseWhatTheListCannotShowInTheirOrder)
{
    TEvent* singles = NewEvent("MS", gdMen, gtSingles);
    TEvent* doubles = NewEvent("MD", gdMen, gtDoubles);
    TEvent* consolation = NewEvent("WS", gdWomen, gtSingles);
    // The consolation size is the one difference in set-up that lets type 13 pass for this event
    // in edition 6, where the other singles event is refused.
    consolation->FConsolationSize = 8;
    const QString noConsolation = "This event has no consolation.";
    // The first two cases fix the order: with neither report nor event the report is asked for,
    // and the event only once a type is given. The consolation is demanded in editions 2 and 6 and
    // for organization 31, whereas editions 0 and 1 without that organization accept type 13 for
    // an event that has none.
    const struct {
        int Edition;
        int Organization;
        TEvent* Event;
        int Type;
        QString Message;
    } cases[] = {
        {6, 0, nullptr, 0, "Please select a report"},
        {6, 0, nullptr, 11, "Please select an event"},
        {1, 0, doubles, 4, "Please select a singles event for this report."},
        {1, 0, singles, 4, ""},
        {6, 0, singles, 13, noConsolation},
        {2, 0, singles, 13, noConsolation},
        {6, 0, consolation, 13, ""},
        {1, 0, singles, 13, ""},
        {0, 0, singles, 13, ""},
        {0, 31, singles, 13, noConsolation},
        {0, 31, singles, 14, "This event has no qualifying consolation."},
        {6, 0, singles, 11, ""},
    };
    for (const auto& c : cases) {
        ScopedEdition edition(c.Edition);
        // The organization is stored in the tournament as well as passed, so that both sources
        // agree within a case.
        T->FOrganization = c.Organization;
        EXPECT_EQ(QVFEntryListCheck(c.Edition, c.Organization, c.Event, c.Type), c.Message)
            << c.Edition << "/" << c.Organization << " " << c.Type;
    }
}

TEST_F(QVFListRulesTest, SignInSheetsAreFilledToThePagesAskedFor)
{
    TEvent* singles = NewEvent("MS", gdMen, gtSingles);
    // A sign-in page holds 20 rows for singles and 10 for doubles, and the result is the larger of
    // the entries and pages times rows. 25 entries on 2 singles pages give 40 rows, 15 of them
    // empty; 11 pairs on 2 doubles pages give 20, 9 of them empty.
    const struct {
        int Type;
        int Entries;
        int Pages;
        bool Doubles;
        int Rows;
    } cases[] = {
        {11, 7, 1, false, 20},
        {12, 25, 2, false, 40},
        {1, 3, 1, true, 10},
        {13, 11, 2, true, 20},
        {14, 0, 1, false, 20},
        // More entries than the pages hold: every one prints, the report fills the last page.
        {11, 30, 1, false, 30},
        // An empty lucky-loser list leaves one row to write in; the other lists get none.
        {5, 0, 1, false, 1},
        {5, 4, 1, false, 4},
        {7, 3, 1, false, 3},
        {6, 0, 1, false, 0},
    };
    for (const auto& c : cases) {
        TEntryList list;
        for (int i = 0; i < c.Entries; ++i)
            list.Add(AddEntry(singles, AddPlayer(QStringLiteral("P%1").arg(i), gdMen)));
        PadQVFEntryRows(list, c.Type, c.Pages, c.Doubles);
        EXPECT_EQ(list.Count(), c.Rows) << c.Type << " " << c.Entries;
        // An empty row is a null pointer in the entry list, so code that walks a padded list must
        // test for it. Counting the nulls also shows that padding added rows and replaced no
        // entry.
        int empty = 0;
        for (TEntry* entry : list)
            empty += entry == nullptr;
        EXPECT_EQ(empty, c.Rows - c.Entries) << c.Type << " " << c.Entries;
    }
}

TEST(QVFListRules, WithdrawalReportsCarryTheirInstructions)
{
    const QString men = QVFWithdrawalMemo(101);
    EXPECT_TRUE(men.startsWith("For Singles and Doubles Main Draw Withdrawals, please email a PDF"));
    EXPECT_TRUE(men.contains(QString::fromUtf8("QVF Talvery Tour Men\u2019s/ events (for Contact details")));
    EXPECT_TRUE(men.endsWith("\r\n\r\nPlease only report the offending player."));
    // Two blank lines mean three paragraphs, so an extra or a lost one is noticed even where the
    // wording between start and end is not compared.
    EXPECT_EQ(men.count("\r\n\r\n"), 2);
    const QString women = QVFWithdrawalMemo(102);
    EXPECT_TRUE(women.contains(QString::fromUtf8("QVF Talvery Tour Women\u2019s events (for")));
    // The search is case-sensitive: "Women" holds "men" in small letters and does not match, so
    // this finds wording left over from the men's memo.
    EXPECT_FALSE(women.contains("Men"));

    const QString lead =
        "For Singles and Doubles Main Draw withdrawals or retirements, please email a copy of this form to:";
    const QString closing =
        "Please give a short reason for the withdrawal/retirement (e.g. left ankle), but do not attach "
        "the Medical Certificate itself.\r\n\r\nPlease only report the offending player(s).";
    // Report 104 has one lead with one destination. Report 103 repeats the lead, first with the
    // two destinations split by Friday noon and then with the one for after the event.
    EXPECT_EQ(QVFWithdrawalMemo(104),
              lead + "\r\n        immediately after the event: to " + QVFSeniorsMailbox() + "\r\n\r\n" + closing);
    EXPECT_EQ(QVFWithdrawalMemo(103),
              lead + "\r\n        before Friday 12.00 GMT: to " + QVFJuniorsMailbox() +
                  "\r\n        after Friday 12.00 GMT: to the Referees of the following week's QVF Juniors Circuit "
                  "event\r\n\r\n" +
                  lead + "\r\n        immediately after the event: to " + QVFJuniorsMailbox() + "\r\n\r\n" + closing);
    // The expected memos above are built with the same two functions, so an empty mailbox would
    // pass there unnoticed. These lines catch it.
    EXPECT_FALSE(QVFJuniorsMailbox().isEmpty());
    EXPECT_FALSE(QVFSeniorsMailbox().isEmpty());
    // 106 is a player list and not a withdrawal report, so it has no instructions and the memo is
    // empty instead of a default text.
    EXPECT_TRUE(QVFWithdrawalMemo(106).isEmpty());
}

// The event names the sheet; a name the workbook format refuses (too long, or holding []:*?/\) becomes one it
// takes instead of failing the export.
TEST(QVFListRules, AnExportedListIsNamedAfterTheListAndTheEvent)
{
    // The file name loses the apostrophe that the sheet name below keeps. Refused characters are
    // dropped and not replaced: "A/B: C?" becomes "AB C".
    EXPECT_EQ(QVFExportFileName("Main Draw Roster", "Men's Singles"), "Main Draw Roster Mens Singles");
    EXPECT_EQ(QVFExportFileName("Lucky Losers", "A/B: C?"), "Lucky Losers AB C");
    EXPECT_EQ(QVFEntrySheetName("Men's Singles"), "Men's Singles");
    // The brackets and the slash go first and the cut comes after. What stays is 30 characters
    // long and ends in the blank after "long"; a cut at that length before the removal would have
    // left 27.
    EXPECT_EQ(QVFEntrySheetName("Men's Doubles [A]/B for the long sheet name"), "Men's Doubles AB for the long ");
    // An empty name gets a fixed one, since a sheet cannot go without.
    EXPECT_EQ(QVFEntrySheetName(""), "Sheet");
}
