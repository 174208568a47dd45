// The medical certificate's print window: the player comes from the picker and shows by first and last name;
// OK without a player keeps the window open; OK with one previews his certificate with the buttons disabled
// meanwhile and closes, or stays open with the buttons back and the error shown when the print fails.
#include "federation/ui/PrintMedical.h"
#include "federation/ReportMedical.h"
#include "federation/qrMedicalCertificate.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/model/ModelFixture.h"
#include "views/players/PlayerLaunchers.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test drives a real window through its buttons and looks into the print by the OnPreview
// hook, which runs inside the click on OK. BuildGraph supplies the players P1 and P2, and
// GiveFirstNames the first names that the name field needs.
class PrintMedicalTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
    }
    // The picker answers with the player (none: cancelled) and counts its showings.
    TScopedLauncher<TSelectPlayerLauncher> Picker(TPlayer* answer)
    {
        // The returned object has to be held in a local for as long as the picker may be clicked.
        // The answer is written even when it is null; the false returned with it is what stands
        // for a cancel.
        return TScopedLauncher<TSelectPlayerLauncher>(SelectPlayerName(), [this, answer](QWidget*, TPlayer*& chosen) {
            ++Picked;
            chosen = answer;
            return answer != nullptr;
        });
    }
    int Picked = 0;
};

TEST_F(PrintMedicalTest, TheWindowAtCreation)
{
    TfrmPrintMedical dialog;
    EXPECT_EQ(dialog.objectName(), "frmPrintMedical");
    EXPECT_EQ(dialog.windowTitle(), "Print Medical Certificate");
    EXPECT_EQ(dialog.property("HelpContext").toInt(), 6500);
    EXPECT_EQ(dialog.Player, nullptr);
    auto* name = dialog.findChild<QLineEdit*>("edtPlayer");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(name->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dialog.findChild<QPushButton*>("Button8")->text(), "...");
    EXPECT_TRUE(dialog.findChild<QPushButton*>("btnOK")->isDefault());
    EXPECT_EQ(dialog.findChild<QPushButton*>("btnCancel")->text(), "Cancel");
}

TEST_F(PrintMedicalTest, OkWithoutAPlayerKeepsTheWindowOpen)
{
    TfrmPrintMedical dialog;
    int previews = 0;
    dialog.OnPreview = [&](TQuickRep&) { ++previews; };
    dialog.show();
    dialog.findChild<QPushButton*>("btnOK")->click();
    EXPECT_TRUE(dialog.isVisible());
    // A fresh QDialog already has the result Rejected, so it is the visibility above that proves
    // the window did not close.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(previews, 0);
    // A cancelled picker leaves it so.
    const auto picker = Picker(nullptr);
    TfrmPrintMedical second;
    second.OnPreview = [&](TQuickRep&) { ++previews; };
    second.show();
    second.findChild<QPushButton*>("Button8")->click();
    // Shows that the button did reach the picker, so the refusal below comes after a real cancel.
    EXPECT_EQ(Picked, 1);
    second.findChild<QPushButton*>("btnOK")->click();
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(previews, 0);
}

// The whole way through the window: picker, name field, OK, preview, close. The hook copies what
// it sees into locals, because the buttons and export switches are back to normal once the click
// returns.
TEST_F(PrintMedicalTest, ThePickedPlayersCertificateIsPreviewedAndTheWindowCloses)
{
    const auto picker = Picker(P2);
    TfrmPrintMedical dialog;
    dialog.findChild<QPushButton*>("Button8")->click();
    EXPECT_EQ(dialog.Player, P2);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edtPlayer")->text(), "Bea Baker");
    TPlayer* printed = nullptr;
    // Both start as true, so the false expected later can only come from the hook having run.
    bool buttonsWhilePrinting = true, exportsWhilePrinting = true;
    dialog.OnPreview = [&](TQuickRep& report) {
        // A cast to a reference throws when the report is of another type, so a wrong report
        // cannot pass unnoticed.
        auto& medical = dynamic_cast<TqrMedical&>(report);
        printed = medical.Player;
        buttonsWhilePrinting = dialog.btnOK->isEnabled() || dialog.btnCancel->isEnabled();
        exportsWhilePrinting = PreviewExportCSV() || PreviewExportXLS();
    };
    // Without being shown first, the window would be invisible at the end whether or not OK closed
    // it.
    dialog.show();
    dialog.btnOK->click();
    EXPECT_EQ(printed, P2);
    EXPECT_FALSE(buttonsWhilePrinting);
    EXPECT_FALSE(exportsWhilePrinting) << "the drawn form offers no data exports";
    EXPECT_TRUE(PreviewExportCSV());
    EXPECT_TRUE(dialog.btnOK->isEnabled());
    EXPECT_TRUE(dialog.btnCancel->isEnabled());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PrintMedicalTest, AFailedPrintShowsTheErrorAndGivesTheButtonsBack)
{
    ScopedPrompter prompter;
    TfrmPrintMedical dialog;
    dialog.Player = P1;
    // The exception stands in for a failing printer. The window has to catch it within the click,
    // show its text and enable the buttons again.
    dialog.OnPreview = [](TQuickRep&) { throw Exception(QStringLiteral("The printer is out of paper.")); };
    dialog.show();
    dialog.btnOK->click();
    EXPECT_EQ(prompter->Messages, QStringList{"The printer is out of paper."});
    EXPECT_TRUE(dialog.btnOK->isEnabled());
    EXPECT_TRUE(dialog.btnCancel->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// Calls the print step directly, without OK, so neither the check for a player nor the closing is
// involved.
TEST_F(PrintMedicalTest, DoPrintMedicalPreviewsTheGivenPlayerWithoutShowingTheWindow)
{
    TfrmPrintMedical dialog;
    dialog.Player = P1;
    int pages = 0;
    dialog.OnPreview = [&](TQuickRep& report) {
        auto& medical = dynamic_cast<TqrMedical&>(report);
        EXPECT_EQ(medical.Player, P1);
        // The certificate's own Player is looked at only after Prepare has laid out the report.
        // The page count stays 0 if the hook is never called.
        pages = report.Prepare();
        EXPECT_EQ(medical.QRMedicalCertificate1->Player, P1);
    };
    dialog.DoPrintMedical();
    EXPECT_EQ(pages, 1);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
