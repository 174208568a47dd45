// The money lists of the main window: each command is ready with a tournament open in the editions that
// offer it, asks for a printer where it prints on paper, takes the chosen players where it starts from the
// picker, and opens its window or its preview; the prize money window writes the workbook through the
// chooser.
#include "app/window/Main.h"
#include "federation/ui/Income.h"
#include "foundation/Helpers.h"
#include "federation/ui/PrintGroupPayments.h"
#include "federation/ui/PrintPrizeMoney.h"
#include "federation/ui/Receipts.h"
#include "model/OrvaneTournament.h"
#include "model/finance/Finance.h"
#include "platform/report/QuickRep.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/ViewIds.h"
#include "views/messages/MessageLaunchers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Runs the call; when a preview opens its first page, its page text is kept and the preview closed. Empty
// when no preview opened.
QString MoneyPreviewStatus(const std::function<void()>& call)
{
    // The timer runs only between poll.start() and poll.stop(), so it can act only while call()
    // itself spins an event loop, as a modal preview does. A call that opens nothing leaves the
    // status empty.
    QString status;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                // The preview may be on screen before its first page is ready. Returning without
                // stopping the timer means the label is looked at again at the next turn.
                auto* label = w->findChild<QLabel*>(QStringLiteral("dxBarStatic2"));
                if (!label || !label->text().startsWith(QStringLiteral("Page 1 of")))
                    return;
                status = label->text();
                // Polling ends before the close, so a window that is still going away is not read
                // a second time. Only one preview is handled: a call that opens two in a row needs
                // a poll that keeps running.
                poll.stop();
                w->close();
                return;
            }
    });
    poll.start();
    call();
    poll.stop();
    return status;
}

class MoneyReportsTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A main window of the edition with a file of two players open, one of whom played.
    void OpenIn(int edition, bool printer = true)
    {
        // The edition is set before the window is built, because the window settles its menus
        // during construction.
        FEdition = std::make_unique<ScopedEdition>(edition);
        // The old window is destroyed first. A plain assignment would build the new window while
        // the old one was still alive.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        // The file holds one event without a fee and one entry for each player. Only Ames belongs
        // to a club; Baker has club 0. The fee warning and the grouping by club are tested on
        // these rows.
        const QString file = MakeFile(
            QStringLiteral("money.zj"), 202501,
            {QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
             QStringLiteral("insert into club (id, name) values (1, 'TC Alpha')"),
             QStringLiteral("insert into player (id, name, firstname, club) values (1, 'Ames', 'Ann', 1), "
                            "(2, 'Baker', 'Bob', 0)"),
             QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        Window->InitMenus();
        // A service without printers is installed as well, so the test does not depend on the
        // printers of the machine it runs on.
        auto service = std::make_shared<TTestPrinterService>();
        if (printer)
            service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath("out.pdf")));
        // The earlier scope ends before the next one begins; assigning directly would construct
        // the new scope first and destroy the old one after it.
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    TCommandAction* Command(const char* name) const { return Window->Action(QString::fromLatin1(name)); }
    // The picker chooses every player of the file, or is cancelled.
    std::unique_ptr<TScopedLauncher<TSelectPlayersLauncher>> Picker(bool choose = true)
    {
        return std::make_unique<TScopedLauncher<TSelectPlayersLauncher>>(
            SelectPlayersName(), [this, choose](QWidget*, QList<TPlayer*>& players) {
                // Counted before the choice is looked at, so a cancelled picker counts as asked
                // too.
                ++FPicked;
                if (!choose)
                    return false;
                // The list receives pointers to the tournament's own players, not copies.
                for (TPlayer* p : *FTournament.Players)
                    players << p;
                return true;
            });
    }

    std::unique_ptr<ScopedEdition> FEdition;
    // Declared before FService, so it is destroyed after it: the folder for the printed file
    // outlives the printer scope.
    QTemporaryDir FPdf;
    std::unique_ptr<ScopedPrinterService> FService;
    int FPicked = 0;
};

// The printer check has to come before everything else. A choosing picker is in place, yet FPicked
// stays 0.
TEST_F(MoneyReportsTest, WithoutAPrinterThePaperListsSaySoAndOpenNothing)
{
    OpenIn(0, false);
    auto picker = Picker();
    for (const char* name : {"ReportPrizeMoney", "ReportPaymentList", "ReportPaymentDetails", "ReportPaymentGroupList"}) {
        // Cleared for each command, since the whole message list is compared below. That
        // comparison also shows that the fee warning, which this file would otherwise raise for
        // the payment lists, does not come before the printer message.
        FPrompter->Messages.clear();
        ASSERT_TRUE(Command(name)->HasHandler()) << name;
        EXPECT_EQ(MoneyPreviewStatus([&] { Command(name)->Run(); }), QString()) << name;
        EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")})
            << name;
    }
    EXPECT_EQ(FPicked, 0);
}

TEST_F(MoneyReportsTest, TheOutstandingFeesOfTheSeniorsEditionPreviewWithATournamentOpen)
{
    OpenIn(6);
    TCommandAction* command = Command("ReportOutstandingFees");
    EXPECT_TRUE(command->isVisible());
    EXPECT_TRUE(command->isEnabled());
    EXPECT_EQ(MoneyPreviewStatus([&] { EXPECT_TRUE(command->Execute()); }), QStringLiteral("Page 1 of 1"));
    // Any wait cursor set while the list was built must be taken off again by the time the command
    // returns.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Each list is run twice, first with a cancelled picker, which opens no preview, and then with
// every player chosen. The messages are cleared once per list, so the two runs give two fee
// warnings.
TEST_F(MoneyReportsTest, ThePaymentListsPreviewTheChosenPlayersAfterTheFeeWarning)
{
    OpenIn(0);
    for (const char* name : {"ReportPaymentList", "ReportPaymentDetails"}) {
        TCommandAction* command = Command(name);
        EXPECT_TRUE(command->isEnabled()) << name;
        FPrompter->Messages.clear();
        {
            // The inner block ends the cancelling picker before the choosing one is set up.
            auto cancelled = Picker(false);
            EXPECT_EQ(MoneyPreviewStatus([&] { command->Execute(); }), QString()) << name;
        }
        auto picker = Picker();
        EXPECT_EQ(MoneyPreviewStatus([&] { command->Execute(); }), QStringLiteral("Page 1 of 1")) << name;
        // The event has no fee: the warning comes before the picker, each time.
        EXPECT_EQ(FPrompter->Messages.count(QStringLiteral("One or more events have no entry-fee.")), 2) << name;
    }
    // Two lists, each with one cancelled and one accepted picker: 2 x 2 = 4.
    EXPECT_EQ(FPicked, 4);
}

TEST_F(MoneyReportsTest, TheGroupListAsksForThePlayersFromItsWindow)
{
    OpenIn(0);
    auto picker = Picker();
    QString status;
    // The second function works on the open window while the first is still blocked in the
    // command. The result is kept and checked afterwards, because without a window the
    // expectations inside would never run.
    const bool opened = WithModalDialog(
        "frmPrintGroupPayments", [&] { Command("ReportPaymentGroupList")->Run(); },
        [&](QDialog* dialog) {
            auto* window = static_cast<TfrmPrintGroupPayments*>(dialog);
            EXPECT_TRUE(window->rbClub->isChecked());
            EXPECT_TRUE(window->chkOnePerPage->isChecked());
            // One player is in club 1 and the other in none. With the box off both are expected to
            // fit on a single page.
            window->chkOnePerPage->setChecked(false);
            status = MoneyPreviewStatus([&] { window->btnOK->click(); });
            EXPECT_FALSE(window->isVisible());
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
    // Opening the window and printing from it ask for the players once between them, not once
    // each.
    EXPECT_EQ(FPicked, 1);
}

TEST_F(MoneyReportsTest, ReceiptsOpenTheirWindowWithTheChosenPlayers)
{
    OpenIn(0);
    auto picker = Picker();
    QString status;
    const bool opened = WithModalDialog(
        "frmReceipts", [&] { Command("ReportPaymentReceipt")->Run(); },
        [&](QDialog* dialog) {
            auto* window = static_cast<TfrmReceipts*>(dialog);
            // Both players from the picker are already in the window's list when it opens, before
            // anything is printed.
            EXPECT_EQ(window->PlayerList->Count(), 2);
            EXPECT_FALSE(window->chkOnePerPage->isChecked());
            EXPECT_FALSE(window->chkCollate->isChecked());
            // With one receipt per page switched off, the receipts of both players share the
            // single page.
            status = MoneyPreviewStatus([&] { window->btnOK->click(); });
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
}

TEST_F(MoneyReportsTest, ThePrizeMoneyWindowPrintsAndWritesTheWorkbook)
{
    OpenIn(1);
    FTournament.FOrganization = 31;
    // OpenIn has already computed the menus for the organisation of the file, so they are computed
    // again after the change.
    Window->InitMenus();
    TPlayer* played = FTournament.Players->GetItem(0);
    // A match that holds the first player's entry is what makes him a player who played. The
    // second player gets no match, and the workbook is expected to leave him out.
    FTournament.Matches->Add()->SetEntry(played->FEntries->GetEntry(0));
    EXPECT_TRUE(Command("ReportPrizeMoney")->isEnabled());

    ScopedFileChooser chooser;
    const QString file = FDir.filePath(QStringLiteral("prize.xlsx"));
    // The scripted chooser hands out this path when the window asks where to save.
    chooser->Answers.push_back(file);
    QString status;
    const bool opened = WithModalDialog(
        "frmPrintPrizeMoney", [&] { Command("ReportPrizeMoney")->Execute(); },
        [&](QDialog* dialog) {
            auto* window = static_cast<TfrmPrintPrizeMoney*>(dialog);
            EXPECT_FALSE(window->chkOnlyPrizeMoney->isChecked());
            window->btnExcel->click();
            // The workbook leaves the window open for the list.
            EXPECT_TRUE(window->isVisible());
            status = MoneyPreviewStatus([&] { window->Button1->click(); });
            EXPECT_FALSE(window->isVisible());
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
    // Only the workbook asks for a file. Printing the list afterwards adds no second request.
    ASSERT_EQ(chooser->Requests.size(), 1);
    EXPECT_TRUE(chooser->Requests[0].Start.startsWith(QStringLiteral("Prize Money")));
    const TWorkbook book = ReadXlsxWorkbook(file);
    ASSERT_EQ(book.SheetCount(), 1);
    // Only the player who played: his row, an empty row, and the sums of the one row.
    EXPECT_EQ(book.Sheet(0).Text(3, 0), played->LFName());
    // Rows and columns count from 0 here but rows from 1 in the formula. The player's row 3 is row
    // 4 of the sheet, row 4 stays empty, and Cell(5, 3) is D6, which adds up D4:D4.
    EXPECT_EQ(book.Sheet(0).Cell(5, 3).FormulaText, QStringLiteral("SUM(D4:D4)"));
}

TEST_F(MoneyReportsTest, TheBudgetWindowAddsChangesAndDeletesLinesAndPrintsThem)
{
    OpenIn(0);
    TCommandAction* command = Command("TournamentIncome");
    EXPECT_TRUE(command->isEnabled());
    const bool opened = WithModalDialog(
        "frmIncome", [&] { command->Execute(); },
        [&](QDialog* dialog) {
            auto* window = static_cast<TfrmIncome*>(dialog);
            EXPECT_EQ(window->PageControl1->currentIndex(), 0);
            // A new line given up leaves none.
            window->OnEditLine = [](TfrmIncomeProperties& line) {
                EXPECT_EQ(line.windowTitle(), QStringLiteral("Income Properties"));
                line.edtName->setText(QStringLiteral("Sponsor"));
                // Apply comes before Cancel on purpose: a new line that was already applied must
                // also disappear when the dialog is given up.
                line.btnApply->click();
                line.btnCancel->click();
                // The hook takes the place of showing the dialog, so it has to return the dialog's
                // result itself.
                return line.result();
            };
            window->btnAddIncome->click();
            EXPECT_EQ(FTournament.Incomes->Count(), 0);
            EXPECT_EQ(window->lvIncome->topLevelItemCount(), 0);

            window->OnEditLine = [](TfrmIncomeProperties& line) {
                line.edtName->setText(QStringLiteral("Sponsor"));
                line.edtAmount->setText(QStringLiteral("100"));
                line.btnOK->click();
                return line.result();
            };
            window->btnAddIncome->click();
            // The same hook serves both kinds of line, so it is replaced before the next button.
            // The window title tells which kind was asked for.
            window->OnEditLine = [](TfrmIncomeProperties& line) {
                EXPECT_EQ(line.windowTitle(), QStringLiteral("Expenditure Properties"));
                line.edtName->setText(QStringLiteral("Balls"));
                line.edtAmount->setText(QStringLiteral("150"));
                line.btnOK->click();
                return line.result();
            };
            window->btnAddExpenditure->click();
            ASSERT_EQ(FTournament.Incomes->Count(), 1);
            ASSERT_EQ(FTournament.Expenses->Count(), 1);
            EXPECT_EQ(FTournament.Expenses->GetItem(0)->FIncomeType, 1);
            EXPECT_EQ(window->lblTotalIncome->text(), CurrencyToText(100));
            // A line just added becomes the current one in its list.
            EXPECT_EQ(window->lvExpenditure->currentItem()->text(0), QStringLiteral("Balls"));

            // Clearing the amount stores 0.
            window->lvIncome->setCurrentItem(window->lvIncome->topLevelItem(0));
            window->OnEditLine = [](TfrmIncomeProperties& line) {
                // The amount typed as 100 comes back with two decimals.
                EXPECT_EQ(line.edtAmount->text(), QStringLiteral("100.00"));
                line.edtAmount->clear();
                line.btnOK->click();
                return line.result();
            };
            window->EditLine(0);
            EXPECT_EQ(FTournament.Incomes->GetItem(0)->FAmount, Currency());
            EXPECT_EQ(window->lblTotalIncome->text(), CurrencyToText(0));

            QString status;
            // The hook receives the report in place of a preview. An empty status would mean that
            // the print button never reached it.
            window->OnPreview = [&](TQuickRep& report) { status = QString::number(report.Prepare()); };
            window->btnPrint->click();
            EXPECT_EQ(status, QStringLiteral("1"));

            // Deleting asks first; No keeps the line.
            window->lvExpenditure->setCurrentItem(window->lvExpenditure->topLevelItem(0));
            // One answer is queued for each question, just before the click that asks it.
            FPrompter->Answers.push_back(mrNo);
            window->btnDeleteExpenditure->click();
            EXPECT_EQ(FTournament.Expenses->Count(), 1);
            FPrompter->Answers.push_back(mrYes);
            window->btnDeleteExpenditure->click();
            EXPECT_EQ(FTournament.Expenses->Count(), 0);
            EXPECT_EQ(window->lvExpenditure->topLevelItemCount(), 0);
            // Closing ends the modal window, which lets Execute return.
            window->btnClose->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(FPrompter->Messages.contains(QStringLiteral("Are you sure you want to delete this line?")));
}

TEST_F(MoneyReportsTest, TheFederationFormsPreviewOneAfterTheOther)
{
    OpenIn(0);
    FTournament.FOrganization = 17;
    Window->InitMenus();
    TCommandAction* command = Command("ReportLTAAdministration");
    EXPECT_TRUE(command->isVisible());
    EXPECT_TRUE(command->isEnabled());
    // Each preview is looked at and closed in turn; the second opens once the first has closed.
    int previews = 0;
    // MoneyPreviewStatus stops after the first preview and would leave the second one open, so
    // this poll keeps running until the command is done.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                auto* label = w->findChild<QLabel*>(QStringLiteral("dxBarStatic2"));
                if (!label || !label->text().startsWith(QStringLiteral("Page 1 of")))
                    return;
                // A window closes at the next turn: count it once.
                if (!w->property("counted").toBool()) {
                    w->setProperty("counted", true);
                    ++previews;
                }
                w->close();
                return;
            }
    });
    poll.start();
    EXPECT_TRUE(command->Execute());
    poll.stop();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MoneyReportsTest, PrintOnThePrizeMoneyViewOpensThePrizeMoneyWindow)
{
    OpenIn(1);
    FTournament.FOrganization = 31;
    Window->InitMenus();
    // The general print command follows the view on screen, so the view is shown and checked
    // before the command runs.
    Window->ShowView(viPrizeMoney);
    ASSERT_EQ(Window->ActivePage(), viPrizeMoney);
    const bool opened = WithModalDialog(
        "frmPrintPrizeMoney", [&] { EXPECT_TRUE(Command("TournamentPrint")->Execute()); },
        [](QDialog* dialog) { static_cast<TfrmPrintPrizeMoney*>(dialog)->btnCancel->click(); });
    EXPECT_TRUE(opened);
}

} // namespace
