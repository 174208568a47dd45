// The federation's paper lists from the main window of the seniors edition: "Entry Lists..." opens the list
// dialog after the printer test; the roster's launchers open the list dialog on the event, the chip list
// check and the national-ranking selection; the withdrawals overview's "Print" previews its report.
#include "app/Main.h"
#include "federation/ui/ChipList.h"
#include "federation/ui/PrintQVFList.h"
#include "federation/ui/SelectNationalRanking.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "players/WithdrawalsOverview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/roster/RosterLaunchers.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

namespace {

class QVFListCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        FEdition.emplace(6);
        TFileWindowTest<TfrmMain>::SetUp();
        const QString file = MakeFile(
            QStringLiteral("lists.zj"), 202501,
            {QStringLiteral("insert into event (id, name, eventtype, gender) values (1, 'Singles', 1, 1)"),
             QStringLiteral("insert into player (id, name, firstname, gender) values (1, 'Ames', 'Ann', 1), "
                            "(2, 'Baker', 'Bo', 1)"),
             QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        ASSERT_EQ(FTournament.Events->Count(), 1);
        Event = FTournament.Events->GetItem(0);
        WithPrinter(true);
    }
    void WithPrinter(bool any)
    {
        auto service = std::make_shared<TTestPrinterService>();
        if (any)
            service->Add(Pdf);
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    // The object name of the first window the call opens (a modal dialog or the report preview), which is
    // then closed; empty when none.
    static QString FirstWindow(const std::function<void()>& call)
    {
        QString first;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible())
                        shown = w;
            if (!shown)
                return;
            if (first.isEmpty())
                first = shown->objectName();
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->done(QDialog::Rejected);
            else
                shown->close();
        });
        poll.start();
        call();
        poll.stop();
        return first;
    }

    std::optional<ScopedEdition> FEdition;
    TEvent* Event = nullptr;
    QTemporaryDir FPdf;
    std::shared_ptr<TPdfFilePrinter> Pdf =
        std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath(QStringLiteral("out.pdf")));
    std::unique_ptr<ScopedPrinterService> FService;
};

} // namespace

TEST_F(QVFListCommandsTest, EntryListsOpensTheListDialogAfterThePrinterTest)
{
    TCommandAction* lists = Window->Action(QStringLiteral("ReportQVFList"));
    ASSERT_TRUE(lists);
    EXPECT_TRUE(lists->isVisible());
    EXPECT_TRUE(lists->isEnabled());
    EXPECT_EQ(FirstWindow([&] { lists->Execute(); }), "frmPrintQVFList");

    WithPrinter(false);
    EXPECT_EQ(FirstWindow([&] { lists->Execute(); }), QString());
    EXPECT_EQ(FPrompter->Messages, QStringList{"No printers are installed on this computer"});
}

TEST_F(QVFListCommandsTest, TheRostersLaunchersOpenTheirDialogs)
{
    int selected = -1;
    TEvent* shownEvent = nullptr;
    EXPECT_TRUE(WithModalDialog(
        "frmPrintQVFList",
        [&] { Launch<TPrintQVFListLauncher>(PrintQVFListLauncherName(), Window.get(), Event, 17); },
        [&](QDialog* dialog) {
            auto* lists = static_cast<TfrmPrintQVFList*>(dialog);
            shownEvent = lists->SelectedEvent();
            selected = lists->SelectedReportType();
        }));
    EXPECT_EQ(shownEvent, Event);
    EXPECT_EQ(selected, 17);

    TStage* main = Event->FStages->ItemByStageType(stMainDraw);
    if (!main)
        main = Event->AddStageType(stMainDraw);
    ASSERT_TRUE(main);
    TEntry* first = FTournament.Entries->GetItem(0);
    int questions = -1;
    EXPECT_TRUE(WithModalDialog(
        "frmChipList", [&] { Launch<TChipListLauncher>(ChipListLauncherName(), Window.get(), main, first); },
        [&](QDialog* dialog) { questions = static_cast<TfrmChipList*>(dialog)->lvChip->topLevelItemCount(); }));
    EXPECT_EQ(questions, 5);

    EXPECT_EQ(FirstWindow([&] {
                  Launch<TSelectNationalRankingLauncher>(SelectNationalRankingLauncherName(), Window.get(), Event);
              }),
              "frmSelectNationalRanking");
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(QVFListCommandsTest, TheWithdrawalsOverviewPreviewsTheSeniorsWithdrawalReport)
{
    TWithDrawal* withdrawal = FTournament.Withdrawals->Add();
    withdrawal->SetPlayer(FTournament.Players->GetItem(0));
    withdrawal->FFollowUp = false;
    TfrmWithdrawalsOverview overview(Window.get());
    ASSERT_EQ(TfrmWithdrawalsOverview::WithdrawalReportTypes(), QList<int>{104});
    EXPECT_EQ(FirstWindow([&] { overview.btnPrint->click(); }), "QROrvanePreview");
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}
