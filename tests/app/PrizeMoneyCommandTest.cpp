// "Prizemoney" of the prize money view, from the main window: the registered dialogs make it ready; on the
// selected player it opens the calculation by round in the professional edition and the item list in the
// others, and OK brings the player's new figures into his row and the totals.
#include "app/window/Main.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/players/PlayerLaunchers.h"
#include "views/prizemoney/PrizeMoneyView.h"

#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Runs the actPlayerPrizeMoney action under editions 1 and 6 and checks which dialog opens, what
// OK brings into the list, and how a selected row is painted. OpenIn does the shared set-up in a
// fixed order: edition, window, file, tournament settings, then a player with an entry and a
// match, and last the menus and the list. The tests read the list through Row, where row 0 is the
// player and row 1 the total.
class PrizeMoneyCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A main window of the edition with a tournament of organisation 31 open, holding one player who
    // played a match.
    void OpenIn(int edition)
    {
        FEdition = std::make_unique<ScopedEdition>(edition);
        // The fixture's window goes before its replacement is built, so the two do not exist side
        // by side and the new one is made under the edition just set.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->OpenFile(MakeFile(QStringLiteral("prize.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
        FTournament.FOrganization = 31;
        FTournament.MensInformation->FCurrency = QStringLiteral("EUR");
        FTournament.MensInformation->SetPrizeMoneyCurrency(pmEUR);
        FTournament.MensInformation->FExchangeRate = 1;
        Player = FTournament.Players->Add();
        Player->FName = QStringLiteral("Ames");
        Player->FFirstName = QStringLiteral("Anna");
        Player->FGender = gdMen;
        Player->Save();
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        event->FEventType = gtSingles;
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(Player);
        FTournament.Matches->Add()->SetEntry(entry);
        Window->InitMenus();
        Window->Views().PrizeMoneyView().ShowPrizeMoney();
        QTreeWidget* list = Window->Views().PrizeMoneyView().lvPrizeMoney();
        // The player's row and the total row must both be there, since topLevelItem returns null
        // for an index out of range and the tests use Row without checking.
        ASSERT_GE(list->topLevelItemCount(), 2);
        list->setCurrentItem(list->topLevelItem(0));
    }
    // Looks the item up on each call, so the tests hold no item pointer across a dialog that may
    // refill the list.
    QTreeWidgetItem* Row(int index) const
    {
        return Window->Views().PrizeMoneyView().lvPrizeMoney()->topLevelItem(index);
    }

    std::unique_ptr<ScopedEdition> FEdition;
    // Null until OpenIn adds the player to the tournament's list; the test does not delete it.
    TPlayer* Player = nullptr;
};

TEST_F(PrizeMoneyCommandTest, BothDialogsAreRegistered)
{
    EXPECT_TRUE(Launchers().Find<TPrizeMoneyLauncher>(QVFPrizeMoneyPropertiesName()));
    EXPECT_TRUE(Launchers().Find<TPrizeMoneyLauncher>(PrizeMoneyPropertiesName()));
}

TEST_F(PrizeMoneyCommandTest, TheCalculationByRoundUpdatesTheRowAndTheTotals)
{
    OpenIn(1);
    TCommandAction* command = Window->Action(QStringLiteral("actPlayerPrizeMoney"));
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->Available());
    EXPECT_TRUE(command->HasHandler());
    const bool opened = WithModalDialog(
        "frmQVFPrizeMoneyProperties", [&] { EXPECT_TRUE(command->Run()); },
        [](QDialog* dialog) {
            // A failed ASSERT in here leaves only this callback, not the test around it.
            auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
            ASSERT_TRUE(grid);
            // 150 goes in as singles money and 10 as the entry fee, so the grand total is 150 - 10
            // = 140.
            grid->item(1, 2)->setText(QStringLiteral("150"));
            grid->item(6, 2)->setText(QStringLiteral("10"));
            dialog->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(Player->FPrizeMoneySinglesInput, Currency(150));
    EXPECT_EQ(Player->FPrizeMoneyGrandTotal, Currency(140));
    // The row: singles, entry fee, total; the total row below it.
    EXPECT_EQ(Row(0)->text(3), QStringLiteral("150.00"));
    // The fee was typed as a positive 10 but the row shows it as a deduction.
    EXPECT_EQ(Row(0)->text(6), QStringLiteral("-10.00"));
    EXPECT_EQ(Row(0)->text(10), QStringLiteral("140.00"));
    EXPECT_EQ(Row(1)->text(1), QStringLiteral("Total"));
    // With a single player in the list, the total row has to equal his own total.
    EXPECT_EQ(Row(1)->text(10), QStringLiteral("140.00"));
}

TEST_F(PrizeMoneyCommandTest, TheOtherEditionsOpenTheItemList)
{
    OpenIn(6);
    TCommandAction* command = Window->Action(QStringLiteral("actPlayerPrizeMoney"));
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->Available());
    QString name;
    const bool opened = WithModalDialog(
        "frmPrizeMoneyProperties", [&] { EXPECT_TRUE(command->Run()); },
        [&](QDialog* dialog) {
            // Read while the dialog is still open; the text is copied out so that it can be
            // compared after the dialog has closed.
            name = dialog->findChild<QLabel*>(QStringLiteral("lblName"))->text();
            dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(name, QStringLiteral("Ames, Anna"));
}

// The row Find jumps to is painted on the selection's colour with its texts.
TEST_F(PrizeMoneyCommandTest, TheSelectedRowShowsItsTextsOnTheSelectionColour)
{
    OpenIn(6);
    // The window needs a size and must be shown on this view, because the test measures and grabs
    // the list as laid out on screen.
    Window->resize(1000, 700);
    Window->show();
    Window->ShowView(viPrizeMoney);
    TPrizeMoneyView& view = Window->Views().PrizeMoneyView();
    QTreeWidget* list = view.lvPrizeMoney();
    // OpenIn made row 0 the current item, which can leave it selected. Cleared here, so that a
    // selection afterwards comes from Find.
    list->clearSelection();
    // The lower-case "am" has to find "Ames", so the match ignores case.
    view.edtFindPrizeMoney()->setText(QStringLiteral("am"));
    ASSERT_TRUE(Row(0)->isSelected()) << "Find chose the player's row";
    QCoreApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();
    // Item rectangles are in logical pixels but the image is in device pixels: at a scale of 2,
    // logical x 30 is read at pixel 60.
    const qreal scale = shot.devicePixelRatio();
    // The name's cell, inside its grid lines.
    const QRect row = list->visualItemRect(Row(0));
    const int left = list->header()->sectionViewportPosition(1);
    // Leaves out one pixel at the left and two at the right. A column at 100 with width 80 covers
    // 100 to 179, and 101 to 177 is sampled.
    const QRect name(left + 1, row.top() + 1, list->header()->sectionSize(1) - 3, row.height() - 3);
    QHash<QRgb, int> colours;
    // The bounds are inclusive, because bottom() and right() of a QRect are the last pixels inside
    // it.
    for (int y = name.top(); y <= name.bottom(); ++y)
        for (int x = name.left(); x <= name.right(); ++x)
            ++colours[shot.pixel(int(x * scale), int(y * scale))];
    // The most frequent colour is taken as the cell's background. The start value needs no entry
    // of its own: value() gives 0 for a missing key, so the first colour counted beats it.
    QRgb most = 0;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (it.value() > colours.value(most))
            most = it.key();
    EXPECT_NE(QColor(most), list->palette().color(QPalette::Base)) << "the row is painted as selected";
    // Every sampled pixel that differs from the background counts as text, smoothed glyph edges
    // included. Text painted in the background colour would leave this near 0.
    int text = 0;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (it.key() != most)
            text += it.value();
    EXPECT_GT(text, 20) << "the name shows on it";
}

} // namespace
