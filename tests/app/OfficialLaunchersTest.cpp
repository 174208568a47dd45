// The official dialogs under the names the officials pages launch.
#include "app/window/Main.h"
#include "dialogs/officials/OfficialProperties.h"
#include "exchange/ui/officials/ImportOfficials.h"
#include "model/OrvaneTournament.h"
#include "model/players/Officials.h"
#include "platform/ui/Launchers.h"
#include "setup/lists/SetupListPages.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Looks up the official dialogs in the launcher registry by name, calls what it finds and answers
// the dialog from a callback. What is checked is mostly the contract of each launcher: the bool it
// returns and the values it writes through its arguments. Variables therefore start with the
// opposite of the expected result, so a launcher that wrote nothing would fail.
class OfficialLaunchersTest : public TFileWindowTest<TfrmMain> {};

TEST_F(OfficialLaunchersTest, BothOfficialDialogsOpenByNameAndReportOK)
{
    Window->OpenFile(MakeFile(QStringLiteral("officials.zj"), 202501, {}), false);
    ASSERT_TRUE(FTournament.Active());
    TOfficial* official = FTournament.Officials->Add();
    bool ok = false;
    EXPECT_TRUE(WithModalDialog(
        "frmOfficialPropertiesQVF",
        [&] { ok = (*Launchers().Find<TOfficialPropertiesLaunch>(OfficialPropertiesLauncher))(official); },
        [](QDialog* dialog) {
            // The cast is unchecked and relies on the object name given to WithModalDialog
            // belonging to this class. It gives direct access to the form's controls.
            auto* form = static_cast<TfrmOfficialPropertiesQVF*>(dialog);
            form->edtName->setText(QStringLiteral("Referee One"));
            form->cbFunction->setCurrentIndex(0);
            form->btnOK->click();
        }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(official->FName, QStringLiteral("Referee One"));

    // ok is still true from the first dialog, so the false expected below has to come from this
    // cancelled one.
    EXPECT_TRUE(WithModalDialog(
        "frmOfficialProperties",
        [&] { ok = (*Launchers().Find<TOfficialPropertiesLaunch>(OfficialPropertiesName()))(official); },
        [](QDialog* dialog) { static_cast<TfrmOfficialProperties*>(dialog)->btnCancel->click(); }));
    EXPECT_FALSE(ok);
}

TEST_F(OfficialLaunchersTest, TheMasterListPickerOpensByNameAndPassesCreateNewOn)
{
    Window->OpenFile(MakeFile(QStringLiteral("picker.zj"), 202501, {}), false);
    ScopedPrompter prompts;
    // A marker that is never dereferenced here. Because it is not null, the nullptr expected at
    // the end proves that the launcher cleared the argument when Create New was chosen.
    TOfficial* added = reinterpret_cast<TOfficial*>(1);
    bool createNew = false;
    bool ok = true;
    EXPECT_TRUE(WithModalDialog(
        "frmInsertOfficial",
        [&] { ok = (*Launchers().Find<TInsertOfficialLaunch>(InsertOfficialLauncher))(added, createNew); },
        [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnCreateNew"))->click(); }));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(createNew);
    EXPECT_EQ(added, nullptr);
}

} // namespace

// Stands outside the unnamed namespace but can still use the fixture, because names from that
// namespace stay visible to the end of the same source file.
TEST_F(OfficialLaunchersTest, TheOfficialsImportWizardOpensByName)
{
    Window->OpenFile(MakeFile(QStringLiteral("import.zj"), 202501, {}), false);
    const auto* launch = Launchers().Find<TImportOfficialsLaunch>(QLatin1String(ImportOfficialsLauncherName));
    // Stops the test when the name is not registered, because the lambda below calls through this
    // pointer.
    ASSERT_NE(launch, nullptr);
    bool onFilePage = false;
    EXPECT_TRUE(WithModalDialog("frmImportOfficials", [&] { (*launch)(); },
                                [&](QDialog* dialog) {
                                    auto* wizard = static_cast<TfrmImportOfficials*>(dialog);
                                    // The state is taken before Cancel closes the wizard: it must
                                    // be on page 0 with Next disabled, as no file has been chosen
                                    // yet.
                                    onFilePage = wizard->ActivePage() == 0 && !wizard->btnNext->isEnabled();
                                    wizard->btnCancel->click();
                                }));
    EXPECT_TRUE(onFilePage);
}
