// The on-site medical certificate from the main window: the report command "Medical Certificate" opens the
// print window, whose "..." is the program's player picker and whose OK previews the chosen player's
// certificate; the juniors edition's player dialog previews its player's certificate from "Medical Cert.",
// which the other editions do not show.
#include "app/window/Main.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "views/draws/DrawLaunchers.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The tests share one window, one player and one PDF file: OpenIn replaces the window the base
// fixture made, PrintPreviews runs a call that opens previews and sends their print-out to
// FPdfFile, and PrintedText reads that file back. A test that skips OpenIn works on a window
// without a tournament.
class MedicalCertificateCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A main window of the edition with a tournament open that holds one player.
    void OpenIn(int edition)
    {
        // The edition is set before the window is constructed, so the window is built under it.
        // The old window is destroyed first; a bare assignment from make_unique would construct
        // the new one while the old was still alive.
        FEdition = std::make_unique<ScopedEdition>(edition);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->OpenFile(MakeFile(QStringLiteral("medical.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
        Player = FTournament.Players->Add();
        Player->FName = QStringLiteral("Ames");
        Player->FFirstName = QStringLiteral("Anna");
        Player->SetMemberID(QStringLiteral("QV12345"));
        Player->Save();
        Window->InitMenus();
    }
    // Runs the call; every preview it opens is printed (to the PDF printer) and closed. The number of previews.
    int PrintPreviews(const std::function<void()>& call)
    {
        // Previews already dealt with. A closed preview can still be visible at the next tick, and
        // without this list it would be printed and counted again.
        QList<QWidget*> seen;
        QTimer poll;
        // A zero interval makes the timer fire whenever the event loop has nothing else to do. It
        // ticks only if the call runs an event loop of its own, so a call that returns at once
        // yields 0 previews.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                // Once its pages are made; the window closes a moment after it is told to.
                if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible() &&
                                                                        !preview->Busy() && preview->PageCount() > 0 &&
                                                                        !seen.contains(preview)) {
                    seen << preview;
                    if (auto* print = preview->findChild<QAction*>(QStringLiteral("dxBtnPrint")))
                        print->trigger();
                    preview->close();
                }
        });
        poll.start();
        call();
        poll.stop();
        return int(seen.size());
    }
    QString PrintedText()
    {
        // There is something to read only after PrintPreviews has printed. Checking Ran tells a
        // text tool that could not run from a certificate lacking the expected words.
        const PdfToolResult text = PdfText(FPdfFile);
        EXPECT_TRUE(text.Ran);
        return text.Output;
    }

    std::unique_ptr<ScopedEdition> FEdition;
    TPlayer* Player = nullptr;
    // The order of these members matters, as they are initialised from top to bottom: the folder
    // gives the path, the path goes into the printer, and the printer service is installed last.
    // Destruction runs the other way, so the folder is removed after the service is gone.
    QTemporaryDir FPdf;
    QString FPdfFile = FPdf.filePath(QStringLiteral("out.pdf"));
    std::shared_ptr<TTestPrinterService> FPrinters = [this] {
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdfFile));
        return service;
    }();
    ScopedPrinterService FService{FPrinters};
};

TEST_F(MedicalCertificateCommandTest, TheReportCommandPreviewsTheCertificateOfThePickedPlayer)
{
    OpenIn(6);
    TCommandAction* action = Window->Action(QStringLiteral("ReportMedical"));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text(), QStringLiteral("Medical Certificate"));
    EXPECT_TRUE(action->isVisible());
    EXPECT_TRUE(action->isEnabled()) << "enabled with a tournament open";

    QString picked;
    // The flags start at the values that fail, so a dialog callback that never runs cannot pass
    // the test.
    bool stayedOpen = false, closed = false;
    int previews = 0;
    const bool shown = WithModalDialog(
        "frmPrintMedical", [&] { EXPECT_TRUE(action->Execute()); },
        [&](QDialog* dialog) {
            // OK without a player keeps the window open.
            dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            stayedOpen = dialog->isVisible();
            // The picker opens from within the first dialog's callback, and the click returns once
            // it is closed, so edtPlayer is filled before it is read below. Nothing is selected in
            // the picker: its OK has to return the tournament's single player.
            const bool pickerShown = WithModalDialog(
                "frmSelectPlayer", [&] { dialog->findChild<QPushButton*>(QStringLiteral("Button8"))->click(); },
                [](QDialog* picker) { picker->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); });
            EXPECT_TRUE(pickerShown);
            picked = dialog->findChild<QLineEdit*>(QStringLiteral("edtPlayer"))->text();
            previews = PrintPreviews([&] { dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); });
            closed = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
        });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(picked, QStringLiteral("Anna Ames"));
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(closed);
    const QString printed = PrintedText();
    EXPECT_TRUE(printed.contains(QStringLiteral("MEDICAL CERTIFICATE")));
    EXPECT_TRUE(printed.contains(QStringLiteral("QV12345")));
    EXPECT_TRUE(printed.contains(QStringLiteral("QVF Fax Number")));
}

TEST_F(MedicalCertificateCommandTest, TheJuniorsPlayerDialogPreviewsItsPlayersCertificate)
{
    OpenIn(2);
    bool visible = false;
    int previews = 0;
    const bool shown = WithModalDialog(
        "frmPlayerProperties",
        [&] { Launch<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName(), Window.get(), Player, nullptr); },
        [&](QDialog* dialog) {
            auto* button = dialog->findChild<QPushButton*>(QStringLiteral("btnMedicalCert"));
            ASSERT_TRUE(button);
            // isVisibleTo asks whether the button would show if its parent did, so a tab page at
            // the back does not make it count as hidden.
            visible = button->isVisibleTo(button->parentWidget()) && button->isEnabled();
            previews = PrintPreviews([&] { button->click(); });
            dialog->reject();
        });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(visible);
    EXPECT_EQ(previews, 1);
    const QString printed = PrintedText();
    EXPECT_TRUE(printed.contains(QStringLiteral("MEDICAL CERTIFICATE")));
    EXPECT_TRUE(printed.contains(QStringLiteral("QV12345")));
}

TEST_F(MedicalCertificateCommandTest, TheSeniorsPlayerDialogHasNoMedicalCertificateButton)
{
    OpenIn(6);
    // Starts as true so that the last expectation fails if the dialog never appears.
    bool visible = true;
    const bool shown = WithModalDialog(
        "frmPlayerProperties",
        [&] { Launch<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName(), Window.get(), Player, nullptr); },
        [&](QDialog* dialog) {
            auto* button = dialog->findChild<QPushButton*>(QStringLiteral("btnMedicalCert"));
            ASSERT_TRUE(button);
            visible = button->isVisibleTo(button->parentWidget());
            dialog->reject();
        });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(visible);
}

TEST_F(MedicalCertificateCommandTest, TheCommandDoesNothingWithoutATournament)
{
    TCommandAction* action = Window->Action(QStringLiteral("ReportMedical"));
    ASSERT_TRUE(action);
    // The second callback is there to close a dialog that should not open; without it a failure
    // would leave the test waiting in a modal dialog.
    const bool shown = WithModalDialog(
        "frmPrintMedical", [&] { action->Run(); }, [](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(shown);
}

} // namespace
