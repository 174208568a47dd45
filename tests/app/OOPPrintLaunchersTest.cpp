// "Court Schedule..." from the report menu opens the court schedule's dialog behind the printer test.
#include "app/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"

#include <QPushButton>

namespace {

class OOPPrintLaunchersTest : public TFileWindowTest<TfrmMain> {};

TEST_F(OOPPrintLaunchersTest, CourtScheduleOpensTheDialogWhenAPrinterIsInstalled)
{
    ScopedEdition general(0);
    Window->OpenFile(MakeFile(QStringLiteral("schedule.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    auto service = std::make_shared<TTestPrinterService>();
    service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath("schedule.pdf")));
    ScopedPrinterService printers(service);
    TCommandAction* action = Window->Action(QStringLiteral("ReportCourtSchedule"));
    ASSERT_TRUE(action && action->HasHandler());
    QString title;
    const bool opened = WithModalDialog(
        "frmCourtSchedule", [&] { action->Run(); },
        [&](QDialog* dialog) {
            title = dialog->windowTitle();
            dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(title, QStringLiteral("Court Schedule"));
}

} // namespace
