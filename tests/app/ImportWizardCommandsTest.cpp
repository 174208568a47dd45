// Each import wizard runs from its command in the main window, in the frame the imports share: the player
// commands open theirs over the main window, the fixtures and officials imports open from the dialogs the
// Draw menu and the tournament's properties show, and an import run from there reaches the dialog's list.
#include "app/window/Main.h"
#include "controls/ImportWizard.h"
#include "model/OrvaneTournament.h"
#include "model/players/Officials.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Edition.h"
#include "setup/lists/SetupListPages.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <optional>

namespace {

// Opens import wizards through the commands and buttons a user would press, and checks the frame,
// owner, caption and first page they show. The fixture prepares a general edition window with a
// player database and an open tournament file, which the commands need to be enabled. Most cases
// go through OpenAndCancel, which gathers what the wizard shows into a TOpened and cancels it. The
// officials case instead runs its import to the end, from a workbook written by the fixture, and
// follows the rows into the dialog's list and the tournament.
class ImportWizardCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        // The federation editions hide the club import and make wizards of their own.
        FEdition.emplace(0);
        // Runs after the edition is set, because the base fixture makes the window and the window
        // takes its commands from the edition in force.
        TFileWindowTest::SetUp();
        // The player database opens as the program starts; the one in the test's data folder is a new one.
        Window->Files().OpenPlayerDatabase();
        ASSERT_TRUE(FModule.ADOConnection2.Connected());
        Window->OpenFile(MakeFile(QStringLiteral("imports.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base fixture is taken down while the edition is still in
        // force, and only then is the edition restored.
        TFileWindowTest::TearDown();
        FEdition.reset();
    }

    // What the wizard a call opens shows before anything is chosen; it is then cancelled.
    struct TOpened {
        bool Shared = false; // made on the shared import frame
        QWidget* Owner = nullptr;
        QString Caption;
        QString PageTitle;
        bool Rejected = false;
    };
    // The call must open the named dialog modally; the second lambda runs while it is open and
    // fills the result. A dialog that is not a TImportWizard returns early with Shared false,
    // leaving PageTitle empty and Rejected false, so the callers' checks fail.
    static TOpened OpenAndCancel(const char* wizardName, const std::function<void()>& call)
    {
        TOpened opened;
        EXPECT_TRUE(WithModalDialog(wizardName, call, [&](QDialog* dialog) {
            auto* wizard = qobject_cast<TImportWizard*>(dialog);
            opened.Shared = wizard != nullptr;
            opened.Owner = dialog->parentWidget();
            opened.Caption = dialog->windowTitle();
            if (!wizard)
                return;
            opened.PageTitle = wizard->lblPageTitle->text();
            EXPECT_TRUE(wizard->btnCancel->isEnabled());
            EXPECT_FALSE(wizard->btnBack->isEnabled()) << "the first page";
            wizard->btnCancel->click();
            // Rejected is also the result of a dialog nobody has answered yet, so being hidden is
            // what proves that Cancel closed it.
            opened.Rejected = dialog->isHidden() && dialog->result() == QDialog::Rejected;
        })) << wizardName;
        return opened;
    }

    // Writes a heading row and two officials, and returns the path; the heading must not be
    // counted as an official, hence the 2 expected by the test.
    QString OfficialsWorkbook()
    {
        const QString file = FDir.filePath(QStringLiteral("officials.xlsx"));
        TXlsxWriter book(file);
        const int sheet = book.AddSheet(QStringLiteral("Sheet1"));
        const QStringList rows[] = {{"Name", "FirstName"}, {"Zeeman", "Anna"}, {"Bakker", "Piet"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                book.WriteText(sheet, r, c, rows[r][c]);
        // The book has to be saved before the path is handed out, since the wizard reads the file
        // from disk.
        book.Save();
        return file;
    }

    // Optional so that SetUp and TearDown decide its lifetime: it must begin before the window is
    // made and end after the base teardown.
    std::optional<ScopedEdition> FEdition;
};

TEST_F(ImportWizardCommandsTest, ThePlayerImportCommandsOpenTheirWizardsOverTheMainWindow)
{
    struct Case {
        const char* Command;
        const char* Wizard;
        const char* Caption;
        const char* FirstPage;
    };
    const Case cases[] = {
        {"PlayerImportClub", "frmImportClubs", "Import", "File"},
        {"PlayersImportEntries", "frmImportEntries", "Import Entries", "File"},
        {"PlayersImport", "frmImport", "Import To Player Database", "File"},
        {"PlayersImportRanking", "frmImportRanking", "Import Ranking", "Source"},
    };
    // Each wizard is cancelled before the next command runs; the command name is added to every
    // check to tell which case failed.
    for (const Case& c : cases) {
        TCommandAction* command = Window->Action(QLatin1String(c.Command));
        ASSERT_NE(command, nullptr) << c.Command;
        ASSERT_TRUE(command->isEnabled()) << c.Command;
        const TOpened opened = OpenAndCancel(c.Wizard, [&] { EXPECT_TRUE(command->Execute()) << c.Command; });
        EXPECT_TRUE(opened.Shared) << c.Command;
        EXPECT_EQ(opened.Owner, Window.get()) << c.Command;
        EXPECT_EQ(opened.Caption, QLatin1String(c.Caption)) << c.Command;
        EXPECT_EQ(opened.PageTitle, QLatin1String(c.FirstPage)) << c.Command;
        EXPECT_TRUE(opened.Rejected) << c.Command;
    }
}

TEST_F(ImportWizardCommandsTest, TheFixturesDialogOfTheDrawMenuOpensTheFixturesImport)
{
    TCommandAction* fixtures = Window->Action(QStringLiteral("DrawFixtures"));
    ASSERT_NE(fixtures, nullptr);
    ASSERT_TRUE(fixtures->isEnabled());
    TOpened opened;
    EXPECT_TRUE(WithModalDialog(
        "frmFixtures", [&] { EXPECT_TRUE(fixtures->Execute()); },
        [&](QDialog* dialog) {
            QAction* import = dialog->findChild<QAction*>(QStringLiteral("actImport"));
            ASSERT_NE(import, nullptr);
            // A modal dialog inside another: trigger returns once the import wizard is cancelled,
            // and only then can the fixtures dialog be closed below.
            opened = OpenAndCancel("frmImportFixtures", [&] { import->trigger(); });
            // The owner is the fixtures dialog here, not the main window as for the player
            // commands.
            EXPECT_EQ(opened.Owner, dialog);
            dialog->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
        }));
    EXPECT_TRUE(opened.Shared);
    EXPECT_EQ(opened.Caption, QStringLiteral("Import"));
    EXPECT_EQ(opened.PageTitle, QStringLiteral("File"));
    EXPECT_TRUE(opened.Rejected);
}

TEST_F(ImportWizardCommandsTest, TheOfficialsImportOfTheTournamentPropertiesFillsTheOfficialsPage)
{
    TCommandAction* properties = Window->Action(QStringLiteral("TournamentProperties"));
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(properties->isEnabled());
    ScopedFileChooser chooser;
    // Queued before any dialog opens; the wizard's file button takes it later in place of a real
    // file chooser.
    chooser->Answers.push_back(OfficialsWorkbook());
    bool shared = false;
    QStringList listed;
    EXPECT_TRUE(WithModalDialog(
        "frmTournamentProperties", [&] { properties->Execute(); },
        [&](QDialog* dialog) {
            auto* form = static_cast<TfrmTournamentProperties*>(dialog);
            form->ShowPage(tpOfficials);
            ASSERT_TRUE(form->Officials->btnImport->isVisibleTo(form));
            ASSERT_TRUE(form->Officials->btnImport->isEnabled());
            EXPECT_TRUE(WithModalDialog(
                "frmImportOfficials", [&] { form->Officials->btnImport->click(); },
                [&](QDialog* d) {
                    auto* wizard = qobject_cast<TImportWizard*>(d);
                    shared = wizard != nullptr;
                    ASSERT_TRUE(wizard);
                    // The clicks must keep this order, as each Next acts on the page the previous
                    // one reached.
                    wizard->btnFile->click();
                    wizard->btnNext->click(); // the fields
                    wizard->btnNext->click(); // the result
                    // Set just before the click that starts the import, so that its confirmation
                    // question is answered with Yes.
                    FPrompter->Answers = {mrYes};
                    wizard->btnNext->click(); // the import
                    // Read before the last Next, which closes the wizard.
                    EXPECT_EQ(wizard->lblStatus->text(),
                              QStringLiteral("Status: 2 officials added, 0 officials updated."));
                    wizard->btnNext->click(); // closes
                }));
            // Collected after the wizard has closed but while the properties dialog is still open,
            // so it shows that the page refreshed its list.
            for (int i = 0; i < form->Officials->List->topLevelItemCount(); ++i)
                listed << form->Officials->List->topLevelItem(i)->text(0);
            // Cancelling the properties dialog does not undo the import: the tournament still has
            // both officials afterwards.
            form->btnCancel->click();
        }));
    EXPECT_TRUE(shared);
    EXPECT_EQ(listed.size(), 2) << listed.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FTournament.Officials->Count(), 2);
}

} // namespace
