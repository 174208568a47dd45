// The weigh-in print dialogs offscreen: the weigh list's lists and the entries of the shown tab's checked rows,
// merged or a page per category; the weigh cards' club and player searches that keep what was chosen, the
// stored "Print Stacked", and the cards in stacked order.
#include "database/DatamodSettings.h"
#include "judo/ReportWeighCards.h"
#include "judo/ReportWeighList.h"
#include "judo/qrWeightCardLabel.h"
#include "judo/ui/PrintWeighCards.h"
#include "judo/ui/PrintWeighList.h"
#include "tests/judo/JudoPlanningFixture.h"
#include "tests/support/ListReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Works both dialogs as a user would: rows are ticked through Check, a tab is brought to the
// front, then either CollectEntries is asked for the entries or OK is clicked with Preview
// replaced by a lambda that looks at the report or counts the calls. The other helpers turn lists
// into plain texts for comparing. Categories, clubs and judoka have to be added before a dialog is
// built, because its lists are already filled when the constructor returns.
class WeighDialogsTest : public JudoPlanningTest {
  protected:
    // Reads the top-level rows in their shown order, so a comparison checks sorting and filtering
    // as well as the texts.
    static QStringList Column(const QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }
    // Sees only rows now in the list. A ticked row that a search has taken out is not reported, so
    // a choice hidden by a filter shows up here only after the search is cleared.
    static QStringList Checked(const QTreeWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
                texts << list->topLevelItem(row)->text(0);
        return texts;
    }
    // Changes the first row with this caption through the item itself, so the dialog hears of it
    // by the tree's itemChanged signal. A missing caption fails the test without ending it, as
    // ADD_FAILURE is not fatal.
    static void Check(QTreeWidget* list, const QString& caption, bool checked = true)
    {
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(0) == caption) {
                list->topLevelItem(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
                return;
            }
        ADD_FAILURE() << "no row " << caption.toStdString();
    }
    // A null entry stands for an empty place among stacked cards and becomes an empty name, so
    // gaps are compared along with the names. An entry that is not null must have its FPlayer1.
    static QStringList Names(const TEntryList& entries)
    {
        QStringList names;
        for (const TEntry* entry : entries)
            names << (entry ? entry->FPlayer1->FName : QString());
        return names;
    }
    static QStringList Names(const TPlayerList& players)
    {
        QStringList names;
        for (const TPlayer* player : players)
            names << player->FName;
        return names;
    }
};

} // namespace

TEST_F(WeighDialogsTest, TheWeighListPrintsTheCheckedRowsOfTheShownTabOnly)
{
    TLeague* seniors = FTournament.Leagues->Add();
    seniors->FName = QStringLiteral("Seniors");
    seniors->Save();
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TEvent* heavy = AddCategory(QStringLiteral("-40 kg"));
    TEvent* open = AddCategory(QStringLiteral("Open"), seniors);
    TEventScheduleBlock* afternoon = AddBlock(EncodeTime(14, 0, 0, 0));
    // The light category is not moved, so the afternoon block holds exactly two categories with
    // three judoka, and Abe can come only from the event tab.
    heavy->SetBlock(afternoon);
    open->SetBlock(afternoon);
    AddJudoka(light, QStringLiteral("Abe"), 29);
    AddJudoka(heavy, QStringLiteral("Baker"), 39);
    AddJudoka(heavy, QStringLiteral("Cruz"), 38);
    AddJudoka(open, QStringLiteral("Diaz"), 80);

    TfrmPrintWeighList dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Events"));
    EXPECT_EQ(Column(dialog.lvBlock, 0), (QStringList{Block->AsDateString(), afternoon->AsDateString()}));
    EXPECT_EQ(Column(dialog.lvCategory, 0), (QStringList{"U12", "Seniors"}));
    EXPECT_EQ(Column(dialog.lvEvent, 0), (QStringList{light->FullName(), heavy->FullName(), open->FullName()}));
    EXPECT_FALSE(dialog.chkMergeList->isChecked());

    // Rows checked on other tabs do not count.
    Check(dialog.lvBlock, afternoon->AsDateString());
    Check(dialog.lvCategory, QStringLiteral("Seniors"));
    Check(dialog.lvEvent, light->FullName());
    struct Case {
        QTreeWidget* Tab;
        QStringList Names;
    };
    // The three ticks stay set throughout and only the shown tab changes. Each expected list
    // differs from the others, so entries leaking in from another tab would show.
    const Case cases[] = {
        {dialog.lvBlock, {"Baker", "Cruz", "Diaz"}}, {dialog.lvCategory, {"Diaz"}}, {dialog.lvEvent, {"Abe"}}};
    for (const Case& c : cases) {
        dialog.PageControl1->setCurrentWidget(c.Tab);
        TEntryList entries;
        dialog.CollectEntries(entries);
        EXPECT_EQ(Names(entries), c.Names) << c.Tab->objectName().toStdString();
    }

    // Two categories: the second starts on a page of its own; merged, they share the list.
    dialog.PageControl1->setCurrentWidget(dialog.lvBlock);
    // The start values are the opposite of what the first print must give, so the checks also
    // prove that Preview was called.
    int pages = 0;
    bool merged = true;
    QStringList printed;
    // The lambda writes to these locals by reference and stays installed, so it serves the second
    // click on OK as well.
    dialog.Preview = [&](TqrWeighList& report) {
        merged = report.MergeList;
        printed = Names(*report.EntryList);
        pages = report.Prepare();
    };
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(merged);
    EXPECT_EQ(printed, (QStringList{"Baker", "Cruz", "Diaz"})) << "by category, then name";
    // The afternoon block gives the -40 kg category with Baker and Cruz, and Open with Diaz: two
    // categories, two pages.
    EXPECT_EQ(pages, 2);

    dialog.chkMergeList->setChecked(true);
    dialog.btnOK->click();
    EXPECT_TRUE(merged);
    EXPECT_EQ(pages, 1);
}

// Nothing ticked, or ticked rows without entries: OK says so and leaves the dialog open for another choice.
TEST_F(WeighDialogsTest, TheWeighPrintsSayWhyTheyPrintNothingAndStayOpen)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TClub* empty = AddClub(QStringLiteral("Empty Hall"));
    TfrmPrintWeighList list;
    int previews = 0;
    list.Preview = [&](TqrWeighList&) { ++previews; };
    // The dialog must really be shown, since isVisible is false for a window that was never opened
    // and could not tell that OK left it open.
    list.show();
    struct Case {
        QTreeWidget* Tab;
        QString Row; // empty: nothing ticked
        QString Told;
    };
    // The order matters for the block tab: its tick remains after the second case, so the case
    // with nothing ticked has to come first.
    const Case cases[] = {
        {list.lvBlock, QString(), "Please tick one or more blocks to print."},
        {list.lvBlock, Block->AsDateString(), "The ticked blocks have no entries to print."},
        {list.lvCategory, QString(), "Please tick one or more categories to print."},
        {list.lvEvent, light->FullName(), "The ticked events have no entries to print."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Told.toStdString());
        list.PageControl1->setCurrentWidget(c.Tab);
        if (!c.Row.isEmpty())
            Check(c.Tab, c.Row);
        // Cleared before each click, so the comparison demands exactly one message and no leftover
        // from the case before.
        Prompter->Messages.clear();
        list.btnOK->click();
        EXPECT_EQ(Prompter->Messages, QStringList{c.Told});
        EXPECT_TRUE(list.isVisible());
    }
    EXPECT_EQ(previews, 0) << "the block's category has no judoka";

    TfrmPrintWeighCards cards;
    cards.Preview = [&](TqrWeighCards&) { ++previews; };
    cards.show();
    // Here the tabs are chosen by index: 0 is blocks, 1 is clubs and 2 is players.
    const struct {
        int Tab;
        QString Told;
    } cardCases[] = {{0, "Please tick one or more blocks to print."},
                     {1, "Please tick one or more clubs to print."},
                     {2, "Please tick one or more players to print."}};
    for (const auto& c : cardCases) {
        cards.PageControl1->setCurrentIndex(c.Tab);
        Prompter->Messages.clear();
        cards.btnOK->click();
        EXPECT_EQ(Prompter->Messages, QStringList{c.Told}) << c.Tab;
        EXPECT_TRUE(cards.isVisible());
    }
    cards.PageControl1->setCurrentIndex(1);
    // The club exists but nobody belongs to it, so this reaches the second message, for a tick
    // that yields no entries.
    Check(cards.lvClub, empty->FName);
    Prompter->Messages.clear();
    cards.btnOK->click();
    EXPECT_EQ(Prompter->Messages, QStringList{"The ticked clubs have no entries to print."});
    EXPECT_EQ(previews, 0);
    EXPECT_NE(cards.result(), QDialog::Accepted);
}

TEST_F(WeighDialogsTest, TheClubAndPlayerSearchesFilterWithoutLosingWhatWasChosen)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TClub* kodokan = AddClub(QStringLiteral("Kodokan"));
    TClub* budo = AddClub(QStringLiteral("Budokan"));
    AddClub(QStringLiteral("Empty Hall"));
    AddJudoka(light, QStringLiteral("Cruz"), 29, kodokan);
    AddJudoka(light, QStringLiteral("Abe"), 29, kodokan);
    AddJudoka(light, QStringLiteral("Baker"), 29, budo);

    TfrmPrintWeighCards dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Weigh Cards"));
    EXPECT_EQ(dialog.edtSearchClub->placeholderText(), QStringLiteral("Search"));
    // The clubs were added as Kodokan, Budokan, Empty Hall, so this order comes from sorting. The
    // second column counts judoka, and a club with 0 is still listed.
    EXPECT_EQ(Column(dialog.lvClub, 0), (QStringList{"Budokan", "Empty Hall", "Kodokan"}));
    EXPECT_EQ(Column(dialog.lvClub, 1), (QStringList{"1", "0", "2"}));
    EXPECT_EQ(Names(dialog.PlayerList), (QStringList{"Abe", "Baker", "Cruz"}));
    EXPECT_EQ(Column(dialog.lvPlayer, 1), (QStringList{"Kodokan", "Budokan", "Kodokan"}));
    EXPECT_EQ(dialog.cbSortOrder->count(), 2);
    EXPECT_EQ(dialog.cbSortOrder->itemText(0), QStringLiteral("Club, Player name"));
    EXPECT_EQ(dialog.cbSortOrder->itemText(1), QStringLiteral("Player name"));
    EXPECT_EQ(dialog.cbSortOrder->currentIndex(), 0);

    Check(dialog.lvClub, QStringLiteral("Kodokan"));
    // The search ignores case and takes Kodokan out of the list while it is ticked; the choice
    // must outlive its row.
    dialog.edtSearchClub->setText(QStringLiteral("BUDO"));
    EXPECT_EQ(Column(dialog.lvClub, 0), QStringList{"Budokan"});
    Check(dialog.lvClub, QStringLiteral("Budokan"));
    dialog.edtSearchClub->setText(QStringLiteral("  "));
    EXPECT_EQ(Column(dialog.lvClub, 0).size(), 3) << "a blank search shows every club";
    EXPECT_EQ(Checked(dialog.lvClub), (QStringList{"Budokan", "Kodokan"}));
    // Counts the stored choice rather than the rows. Rebuilding the rows and setting their ticks
    // must neither drop a club nor add one twice.
    EXPECT_EQ(dialog.SelectedClubs.Count(), 2) << "refilling leaves the choice alone";
    Check(dialog.lvClub, QStringLiteral("Budokan"), false);
    EXPECT_EQ(dialog.SelectedClubs.Count(), 1);

    // PlayerList is sorted by name, so index 1 is Baker and index 2 is Cruz. FormatName gives the
    // caption by which the rows are found.
    const QString baker = dialog.PlayerList.Get(1)->FormatName();
    const QString cruz = dialog.PlayerList.Get(2)->FormatName();
    Check(dialog.lvPlayer, cruz);
    Check(dialog.lvPlayer, baker);
    dialog.edtSearchPlayer->setText(QStringLiteral("cru"));
    EXPECT_EQ(Column(dialog.lvPlayer, 0), QStringList{cruz});
    EXPECT_EQ(Checked(dialog.lvPlayer), QStringList{cruz});
    dialog.edtSearchPlayer->clear();
    // Baker was ticked but filtered out by "cru"; clearing the search has to bring his row back
    // with its tick.
    EXPECT_EQ(Checked(dialog.lvPlayer).size(), 2);

    struct Case {
        int Tab;
        QStringList Names;
    };
    // Kodokan alone is still ticked on the club tab, giving Cruz and Abe. CollectEntries does not
    // sort by name: Cruz was added before Abe and comes first.
    const Case cases[] = {{1, {"Cruz", "Abe"}}, {2, {"Cruz", "Baker"}}};
    for (const Case& c : cases) {
        dialog.PageControl1->setCurrentIndex(c.Tab);
        TEntryList entries;
        dialog.CollectEntries(entries);
        EXPECT_EQ(Names(entries), c.Names) << c.Tab;
    }
}

TEST_F(WeighDialogsTest, PrintStackedIsKeptInTheFileAndStacksNineCardsOnThreePages)
{
    // No stored value yet: each read gives its default.
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("PrintWeighCardStacked"), true));
    // A stored value would answer both reads alike, so only the two together prove that none
    // exists.
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("PrintWeighCardStacked"), false));
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    // Added from 9 down to 1, so the rising numbers expected below can come only from sorting by
    // player name.
    for (int k = 9; k >= 1; --k)
        AddJudoka(light, QStringLiteral("Judoka %1").arg(k), 29);
    {
        TfrmPrintWeighCards dialog;
        EXPECT_FALSE(dialog.chkPrintStacked->isChecked()) << "not stacked by default";
        Check(dialog.lvBlock, Block->AsDateString());
        dialog.chkPrintStacked->setChecked(true);
        dialog.cbSortOrder->setCurrentIndex(1);
        QStringList printed;
        int pages = 0;
        dialog.Preview = [&](TqrWeighCards& report) {
            printed = Names(*report.EntryList);
            pages = report.Prepare();
        };
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Nine cards at four a page need three pages, and a stack runs through the pages at one
        // place. Place s of page p, both from 0, holds judoka 3 * s + p + 1: page 1, place 2 gives
        // 3 * 2 + 1 + 1 = 8. The fourth place of each page stays empty.
        const QString gap;
        EXPECT_EQ(printed, (QStringList{"Judoka 1", "Judoka 4", "Judoka 7", gap, "Judoka 2", "Judoka 5", "Judoka 8",
                                        gap, "Judoka 3", "Judoka 6", "Judoka 9", gap}));
        EXPECT_EQ(pages, 3);
    }
    // The default is the opposite of the expected value, so the answer must come from the stored
    // setting.
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("PrintWeighCardStacked"), false));
    {
        TfrmPrintWeighCards dialog;
        EXPECT_TRUE(dialog.chkPrintStacked->isChecked());
        dialog.chkPrintStacked->setChecked(false);
        int previews = 0;
        dialog.Preview = [&](TqrWeighCards&) { ++previews; };
        dialog.btnOK->click();
        EXPECT_EQ(previews, 0) << "no block checked: nothing to print";
    }
    // Unticking is kept although that OK printed nothing. With true as the default, false can only
    // be the stored value.
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("PrintWeighCardStacked"), true));
}
