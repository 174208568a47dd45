// The label commands of the main window: each asks for the players, opens its label dialog and previews the
// labels on the chosen sheet; the sheets are those the main window read from the label folder.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/LabelManager.h"
#include "reports/lists/labels/LabelDialogs.h"
#include "reports/lists/labels/LabelProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/messages/MessageLaunchers.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

class LabelReportsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        // A sheet in the label folder before the main window starts, which reads the folder.
        ASSERT_TRUE(QDir().mkpath(LabelFolder()));
        TLabelData sheet;
        sheet.FName = QStringLiteral("Avery 3x7");
        sheet.FNrHorzLabels = 3;
        sheet.FLabelHeightMM = 38;
        sheet.FMarginLeftMM = sheet.FMarginRightMM = 10;
        sheet.FMarginTopMM = sheet.FMarginBottomMM = 15;
        sheet.FSpaceBetweenLabelsHorzMM = 2;
        sheet.SaveToFile(LabelFolder() + QStringLiteral("avery.oll"));
        TFileWindowTest<TfrmMain>::SetUp();
    }
    void TearDown() override
    {
        TFileWindowTest<TfrmMain>::TearDown();
        LabelManager().ClearLabelDefinitions();
    }
    void OpenFile()
    {
        QStringList players;
        for (int i = 1; i <= 25; ++i)
            players << QStringLiteral("(%1, 'Player%2', 'Jan')").arg(i).arg(i, 2, 10, QLatin1Char('0'));
        const QString file = MakeFile(
            QStringLiteral("labels.zj"), 202501,
            {QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
             QStringLiteral("insert into player (id, name, firstname) values ") + players.join(QStringLiteral(", ")),
             QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath("out.pdf")));
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    // Runs the command, answers its label dialog with OK and returns the page text of the preview that
    // opens, which is closed. Empty when none opened.
    QString PreviewFromDialog(const char* command, const char* dialog)
    {
        QString status;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                    status = w->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text();
                    poll.stop();
                    w->close();
                }
        });
        poll.start();
        EXPECT_TRUE(WithModalDialog(
            dialog, [&] { Window->Action(QLatin1String(command))->Run(); },
            [](QDialog* d) { static_cast<TLabelDialog*>(d)->btnOK->click(); }))
            << command;
        poll.stop();
        return status;
    }
    // The picker chooses the first n players of the file.
    std::unique_ptr<TScopedLauncher<TSelectPlayersLauncher>> PickFirst(int n)
    {
        return std::make_unique<TScopedLauncher<TSelectPlayersLauncher>>(
            SelectPlayersName(), [this, n](QWidget*, QList<TPlayer*>& players) {
                ++FPicked;
                for (int i = 0; i < n; ++i)
                    players << FTournament.Players->GetItem(i);
                return true;
            });
    }
    QTemporaryDir FPdf;
    std::unique_ptr<ScopedPrinterService> FService;
    int FPicked = 0;
};

TEST_F(LabelReportsTest, TheMainWindowReadsTheLabelFolderAtStartUp)
{
    ASSERT_EQ(LabelManager().Count(), 1);
    EXPECT_EQ(LabelManager().GetLabels(0)->FName, QStringLiteral("Avery 3x7"));
    EXPECT_EQ(LabelManager().FDirectory, LabelFolder());
}

TEST_F(LabelReportsTest, AddressAndPaymentLabelsPreviewOnTheSheetAfterThePicker)
{
    OpenFile();
    auto picker = PickFirst(22);
    // Seven rows of three on a page: the 22nd label starts the second page.
    EXPECT_EQ(PreviewFromDialog("ReportAddressLabels", "frmAdresLabels"), QStringLiteral("Page 1 of 2"));
    EXPECT_EQ(FPicked, 1);

    // The event has no fee: the warning comes first, and the command goes on.
    FPrompter->Messages.clear();
    EXPECT_EQ(PreviewFromDialog("ReportPaymentLabels", "frmKwitantieLabels"), QStringLiteral("Page 1 of 2"));
    EXPECT_EQ(FPicked, 2);
    EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("One or more events have no entry-fee.")});
}

TEST_F(LabelReportsTest, FirstMatchLabelsAskAboutTheToldMarksBeforeTheDialog)
{
    OpenFile();
    auto picker = PickFirst(2);
    FPrompter->Answers = {mrYes};
    // Cancelled in the dialog: the first-match lists are built all the same.
    EXPECT_TRUE(WithModalDialog(
        "frmEersteTijdLabels", [&] { Window->Action(QStringLiteral("ReportFirstMatchLabels"))->Run(); },
        [](QDialog* d) { static_cast<TLabelDialog*>(d)->btnCancel->click(); }));
    EXPECT_TRUE(FPrompter->Messages.contains(
        QStringLiteral("Would you like to set the player status as warned for their first matches?")));
    EXPECT_EQ(FTournament.Players->GetItem(0)->FirstMatches.size(), 1u);
    EXPECT_EQ(FTournament.Players->GetItem(1)->FirstMatches.size(), 1u);
    EXPECT_TRUE(FTournament.Players->GetItem(2)->FirstMatches.empty());

    // Two players, each an address label and a first-match label: one page.
    FPrompter->Answers = {mrNo};
    EXPECT_EQ(PreviewFromDialog("ReportFirstMatchLabels", "frmEersteTijdLabels"), QStringLiteral("Page 1 of 1"));
}

TEST_F(LabelReportsTest, CancelInThePickerEndsTheCommandAndTheSheetDialogShowsItsPicture)
{
    OpenFile();
    TScopedLauncher<TSelectPlayersLauncher> cancelled(SelectPlayersName(),
                                                      [](QWidget*, QList<TPlayer*>&) { return false; });
    for (const auto& [command, dialog] : {std::pair{"ReportAddressLabels", "frmAdresLabels"},
                                          std::pair{"ReportFirstMatchLabels", "frmEersteTijdLabels"},
                                          std::pair{"ReportPaymentLabels", "frmKwitantieLabels"}})
        EXPECT_FALSE(WithModalDialog(
            dialog, [&] { Window->Action(QLatin1String(command))->Run(); }, [](QDialog*) {}))
            << command;
    // Nothing was asked about told marks.
    EXPECT_FALSE(FPrompter->Messages.contains(
        QStringLiteral("Would you like to set the player status as warned for their first matches?")));

    TfrmAdresLabels dialog(Window.get());
    EXPECT_TRUE(WithModalDialog(
        "frmLabelProperties", [&] { dialog.btnNieuwe->click(); },
        [](QDialog* d) {
            auto* properties = static_cast<TfrmLabelProperties*>(d);
            EXPECT_FALSE(properties->imgSample->pixmap().isNull());
            properties->btnCancel->click();
        }));
}

} // namespace
