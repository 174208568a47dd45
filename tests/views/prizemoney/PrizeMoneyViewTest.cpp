// The prize money list: who is listed, the total row over everyone, blank zeros, the paid fallback, both
// layouts filled whatever the edition, and the dialog of a row.
#include "tests/views/players/PlayersViewFixture.h"

#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "views/players/PlayerLaunchers.h"
#include "views/prizemoney/PrizeMoneyView.h"

#include <QHeaderView>
#include <QLineEdit>

// Adds prize money to the players fixture. Played() gives a player the entry and the draw row that
// put the player in the list; AddPlayer alone gives one who is left out of it but still counts in
// the totals.
class PrizeMoneyViewTest : public PlayersViewTest {
  protected:
    TPrizeMoneyView& Prize() const { return Views->PrizeMoneyView(); }
    // A player who played a match in an event.
    TPlayer* Played(const QString& name, double singles, double paid)
    {
        TPlayer* p = AddPlayer(name);
        TEntry* entry = AddEntry(Event(), p);
        PutInDraw(entry);
        p->FSinglesPrizeMoney = Currency::FromDouble(singles);
        // Doubles and mixed are left alone, so the grand total equals the singles amount.
        p->FPrizeMoneyGrandTotal = Currency::FromDouble(singles);
        p->FTotalPrizeMoneyPaid = Currency::FromDouble(paid);
        return p;
    }
    // Made on first use, so the players of a test share one event.
    TEvent* Event()
    {
        if (!FEvent)
            FEvent = AddEvent(QStringLiteral("MS"));
        return FEvent;
    }
    QStringList RowTexts(int row) const
    {
        QStringList texts;
        QTreeWidgetItem* item = Prize().lvPrizeMoney()->topLevelItem(row);
        for (int i = 0; i < Prize().lvPrizeMoney()->columnCount(); ++i)
            texts << item->text(i);
        return texts;
    }
    TEvent* FEvent = nullptr;
};

TEST_F(PrizeMoneyViewTest, DefaultLayoutListsPlayersWhoPlayedAndTotalsEveryone)
{
    ScopedEdition edition(6);
    T->FOrganization = 28;
    TPlayer* brown = Played(QStringLiteral("Brown"), 100.0, 0.0);
    Played(QStringLiteral("Adams"), 50.5, 20.0);
    TPlayer* idle = AddPlayer(QStringLiteral("Idle"));
    idle->FSinglesPrizeMoney = Currency(7);
    idle->FPrizeMoneyGrandTotal = Currency(7);
    Prize().ShowPrizeMoney();
    QTreeWidget* list = Prize().lvPrizeMoney();
    // Adams, Brown and the total row; Brown was added first, so the list is sorted by name.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(RowTexts(0)[1], QStringLiteral("Adams, A"));
    const QStringList browns = RowTexts(1);
    EXPECT_EQ(TPrizeMoneyView::PlayerOf(list->topLevelItem(1)), brown);
    EXPECT_EQ(browns[1], QStringLiteral("Brown, A"));
    EXPECT_EQ(browns[3], QStringLiteral("100.00"));
    // Zero amounts stay blank; nothing paid shows the grand total.
    EXPECT_EQ(browns[4], QString());
    EXPECT_EQ(browns[11], QStringLiteral("100.00"));
    // Adams has 20 paid, so that amount shows and not the 50.50 earned.
    EXPECT_EQ(RowTexts(0)[11], QStringLiteral("20.00"));
    // The idle player is not listed but counted: 100 + 50.5 + 7, paid 100 + 20 + 7.
    const QStringList total = RowTexts(2);
    // A null player marks the total row.
    EXPECT_EQ(TPrizeMoneyView::PlayerOf(list->topLevelItem(2)), nullptr);
    EXPECT_EQ(total[1], QStringLiteral("Total"));
    EXPECT_EQ(total[3], QStringLiteral("157.50"));
    EXPECT_EQ(total[11], QStringLiteral("127.00"));
    // Every heading shows whole ("USD Fines Deductions" lost its first letters in its 80 pixels).
    for (int i = 1; i < list->columnCount(); ++i)
        EXPECT_GE(list->header()->sectionSize(i), list->header()->sectionSizeHint(i))
            << list->headerItem()->text(i).toStdString();
}

TEST_F(PrizeMoneyViewTest, GenericLayoutFillsItsColumnsAndItsOwnTotals)
{
    ScopedEdition edition(1);
    Prize().SetColumns({{QString(), 20, 1, Qt::AlignLeft, true},
                        {QStringLiteral("Name"), 160, 2},
                        {QStringLiteral("Singles"), 60, 3, Qt::AlignRight},
                        {QStringLiteral("Doubles"), 60, 4, Qt::AlignRight},
                        {QStringLiteral("Mixed"), 60, 5, Qt::AlignRight},
                        {QStringLiteral("Total"), 60, 6, Qt::AlignRight},
                        {QStringLiteral("Paid"), 60, 7, Qt::AlignRight}});
    // Only the paid amount shows in this layout: its columns 3 to 6 don't read the singles amount
    // and grand total that Played() sets, so the 10.00 of Adams appears nowhere.
    Played(QStringLiteral("Adams"), 10.0, 12.5);
    Played(QStringLiteral("Brown"), 0.0, 2.5);
    Prize().ShowPrizeMoney();
    ASSERT_EQ(Prize().lvPrizeMoney()->topLevelItemCount(), 3);
    EXPECT_EQ(RowTexts(0), (QStringList{QString(), QStringLiteral("Adams, A"), QString(), QString(), QString(),
                                        QString(), QStringLiteral("12.50")}));
    // 12.50 and 2.50 paid give 15.00; the sums of 0 stay blank here too.
    EXPECT_EQ(RowTexts(2), (QStringList{QString(), QStringLiteral("Total"), QString(), QString(), QString(), QString(),
                                        QStringLiteral("15.00")}));
}

TEST_F(PrizeMoneyViewTest, DialogOpensForAPlayerRowOnlyAndFindSelectsByName)
{
    ScopedEdition edition(6);
    TPlayer* adams = Played(QStringLiteral("Adams"), 10.0, 0.0);
    TPlayer* dean = Played(QString::fromUtf8("Déan"), 10.0, 0.0);
    Prize().ShowPrizeMoney();
    QList<TPlayer*> opened;
    TScopedLauncher<TPrizeMoneyLauncher> dialog(PrizeMoneyPropertiesName(), [&](QWidget*, TPlayer* p) {
        opened << p;
        // Changes the paid amount during the dialog, so the checks below can tell whether the list
        // was refreshed after it.
        p->FTotalPrizeMoneyPaid = Currency(3);
    });
    QTreeWidget* list = Prize().lvPrizeMoney();
    // Row 2 is the total after two players. It is made both current and selected, so that the
    // command has a row to act on and refuses it for lack of a player.
    list->setCurrentItem(list->topLevelItem(2));
    list->topLevelItem(2)->setSelected(true);
    Prize().PlayerPrizeMoney();
    EXPECT_TRUE(opened.isEmpty());

    Prize().edtFindPrizeMoney()->setText(QStringLiteral("dea"));
    ASSERT_EQ(TPrizeMoneyView::PlayerOf(list->currentItem()), dean);
    // True tells that the key was used. Up goes from row 1, Déan, to row 0, Adams, whom Return
    // then opens.
    EXPECT_TRUE(Prize().SearchKeyDown(Qt::Key_Up));
    EXPECT_EQ(TPrizeMoneyView::PlayerOf(list->currentItem()), adams);
    EXPECT_TRUE(Prize().SearchKeyDown(Qt::Key_Return));
    EXPECT_EQ(opened, QList<TPlayer*>{adams});
    // The row and the total follow what the dialog changed.
    EXPECT_EQ(RowTexts(0)[11], QStringLiteral("3.00"));
    // Adams now has 3 paid; Déan has nothing paid and counts with the grand total of 10, so 3 + 10
    // = 13. Before the dialog both counted with 10.
    EXPECT_EQ(RowTexts(2)[11], QStringLiteral("13.00"));
}
