// The entries import wizard driven as the user does: accepting each kind of file, the mapping, the result
// page and its count, the way back from it, and the questions before the import.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "exchange/imports/ImportExcel.h"
#include "exchange/ui/entries/ImportEntries.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/players/Players.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/ui/Launchers.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {
// Drives the entries import wizard through its own widgets and reads the page index, labels and
// lists back. Each test opens the form, queues a file name for the scripted chooser or an answer
// for the scripted prompter, and then clicks. The queue must be filled before the click that uses
// it, and events must be added before the form is opened. Page 0 takes the file, 1 and 2 the
// fields, 3 shows the result, 4 the events and 5 the import. A spreadsheet visits 0, 1, 2 and 3 in
// turn, while lists and tournament files jump from 0 to 3.
const QString ResultSubtitle =
    QStringLiteral("%1 players found. Please verify the result before finally importing it into your tournament");

// Members are destroyed in reverse order of declaration, so Wizard, declared last, goes before the
// scripted prompter and chooser it talks to. Keep it last.
class ImportEntriesWizardTest : public ImportFileTest {
  protected:
    void SetUp() override
    {
        // The override hides the base version from Google Test, so the base must be called here,
        // and first.
        ImportFileTest::SetUp();
        // absolutePath drops the file name and gives the folder that holds the archive.
        SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
    }
    // Each call replaces the wizard of the one before, so a reference from an earlier call dangles
    // afterwards.
    TfrmImportEntries& Open()
    {
        // The new form is built before the assignment destroys the old one, so on a second call
        // both exist for a moment.
        Wizard = std::make_unique<TfrmImportEntries>();
        return *Wizard;
    }
    // Searches all children by object name. An unknown name gives null, which the callers
    // dereference without a check, so a renamed combo box crashes the test instead of failing an
    // expectation.
    QComboBox* Combo(const char* name) { return Wizard->findChild<QComboBox*>(QLatin1String(name)); }
    void ChooseFile(const QString& file)
    {
        // The answer goes in before the click, because the click itself opens the chooser and
        // reads it.
        FChooser->Answers.push_back(file);
        Wizard->btnFile->click();
    }
    // Writes the bytes unchanged, since without the Text flag a \n stays one byte on Windows too.
    // The QFile closes when it goes out of scope, so the content is on disk before the caller
    // passes the path on.
    QString TextFile(const QByteArray& bytes, const QString& name)
    {
        const QString file = FDir.filePath(name);
        QFile f(file);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in a
        // void function.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
    // With qualifying set, the event takes two rows on the events page, marked M and Q; without
    // it, one.
    TEvent* AddEvent(const QString& name, int gender, int gameType, bool qualifying = false)
    {
        TEvent* e = FTournament.Events->Add();
        e->FName = name;
        e->FGender = gender;
        e->FEventType = gameType;
        e->FSeparateSeeding = qualifying;
        e->Save();
        e->CheckStages();
        return e;
    }
    int Page() const { return Wizard->PageControl->currentIndex(); }
    ScopedPrompter FPrompter;
    ScopedFileChooser FChooser;
    std::unique_ptr<TfrmImportEntries> Wizard;
};
} // namespace

// Walks a spreadsheet forward through pages 0 to 3, then back, and reads it a second time with the
// name unlinked.
TEST_F(ImportEntriesWizardTest, ASheetIsMappedReadAndShownWithItsCount)
{
    TfrmImportEntries& w = Open();
    EXPECT_EQ(w.HelpContextId(), 12600);
    EXPECT_EQ(w.lblPageTitle->text(), "File");
    EXPECT_FALSE(w.btnNext->isEnabled());
    EXPECT_FALSE(w.btnBack->isEnabled());
    EXPECT_TRUE(w.lbDefaultNames->findItems("Member ID", Qt::MatchExactly).size() == 1);
    EXPECT_TRUE(w.lbDefaultNames->findItems("Weight", Qt::MatchExactly).size() == 1);
    EXPECT_TRUE(w.lbDefaultNames->findItems("County", Qt::MatchExactly).isEmpty()) << "a county only for the LTA";

    // The first row holds the headings. "Smith, John" is split at the comma into last and first
    // name, while "Berg" has no comma and empty weight and rank cells, which covers the blank
    // case.
    ChooseFile(Workbook({{"Name", "Gender", "DOB", "Weight", "Rank"},
                         {"Smith, John", "h", "010205", 71.5, 3.0},
                         {"Berg", "w", "1998", "", ""}}));
    ASSERT_EQ(FChooser->Requests.size(), 1);
    EXPECT_EQ(FChooser->Requests[0].Filter,
              "All files (*.xls *.xlsx *.zj);;Excel files (*.xls *.xlsx);;Tournament files (*.zj)");
    EXPECT_EQ(w.ImportType, TfrmImportEntries::itExcel);
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_EQ(Combo("cbMemberID")->count(), 6) << "the empty item and the five headings";

    w.btnNext->click();
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(w.lblPageTitle->text(), "Fields");
    EXPECT_EQ(Combo("cbName")->currentText(), "Name");
    EXPECT_EQ(Combo("cbRanking1")->currentText(), "Rank") << "the alternative heading";
    // isVisibleTo tells whether the box would show if the form were shown. The form is not shown
    // here, so isVisible would be false for every box and prove nothing.
    EXPECT_FALSE(Combo("cbWeight")->isVisibleTo(&w)) << "weight is shown in judo only";
    EXPECT_EQ(Combo("cbWeight")->currentText(), "Weight") << "a hidden combo box still takes part";
    EXPECT_EQ(Combo("cbMemberID")->currentText(), "");

    // Ctrl+Shift+F shows the names the mapping looked for.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack
    // and the message is there on return.
    QApplication::sendEvent(&w, &press);
    // Stops the test here, because last() on an empty list is not allowed.
    ASSERT_FALSE(FPrompter->Messages.isEmpty());
    const QStringList looked = FPrompter->Messages.last().split("\r\n");
    EXPECT_EQ(looked.first(), "Member ID");
    EXPECT_TRUE(looked.contains("Weight"));
    EXPECT_TRUE(looked.contains("AsianName")) << "searched in every sport";

    w.btnNext->click();
    EXPECT_EQ(Page(), 2);
    w.btnNext->click();
    ASSERT_EQ(Page(), 3);
    EXPECT_EQ(w.lblPageSubtitle->text(), ResultSubtitle.arg(2));
    // topLevelItem gives null past the end, so the count is asserted before the rows are
    // dereferenced.
    ASSERT_EQ(w.lvResult->topLevelItemCount(), 2);
    QTreeWidgetItem* smith = w.lvResult->topLevelItem(0);
    EXPECT_EQ(smith->text(0), "Smith");
    EXPECT_EQ(smith->text(1), "John");
    // The cell held "h" and the list shows M; the row with "w" gets the other image, 173 instead
    // of 172.
    EXPECT_EQ(smith->text(12), "M");
    EXPECT_EQ(smith->text(18), "3");
    EXPECT_EQ(smith->checkState(0), Qt::Checked);
    EXPECT_EQ(smith->data(0, TfrmImportEntries::ImageIndexRole).toInt(), 172);
    EXPECT_EQ(w.lvResult->topLevelItem(1)->data(0, TfrmImportEntries::ImageIndexRole).toInt(), 173);
    EXPECT_EQ(w.lvResult->topLevelItem(1)->text(18), "") << "ranking 0 shows empty";
    // The weight was read although its combo box is hidden outside judo.
    EXPECT_DOUBLE_EQ(w.ImportPlayers().Items(0)->Weight, 71.5);

    w.btnNone->click();
    EXPECT_EQ(smith->checkState(0), Qt::Unchecked);
    w.btnAll->click();
    EXPECT_EQ(w.lvResult->topLevelItem(1)->checkState(0), Qt::Checked);
    // The lower-case "be" selects "Berg", so the search ignores case.
    w.edtSearch->setText("be");
    EXPECT_EQ(w.lvResult->currentItem(), w.lvResult->topLevelItem(1));

    w.btnBack->click();
    EXPECT_EQ(Page(), 2) << "after a spreadsheet back goes to the entry fields";

    // Without a name column nothing is read, and the subtitle says so.
    w.btnBack->click();
    // Index 0 is the empty item, so this unlinks the name.
    Combo("cbName")->setCurrentIndex(0);
    // Two clicks lead from page 1 over 2 to 3, where the file is read again. That read empties the
    // list, so the smith pointer must not be used after it.
    w.btnNext->click();
    w.btnNext->click();
    ASSERT_EQ(Page(), 3);
    EXPECT_EQ(w.lblPageSubtitle->text(), ResultSubtitle.arg(0));
    EXPECT_EQ(w.lvResult->topLevelItemCount(), 0);
}

// These types have no fields to link, so Next goes from page 0 to 3 and Back from 3 to 0. One
// wizard takes all the files in turn, which also shows that nothing is left over from the file
// before.
TEST_F(ImportEntriesWizardTest, ListsAndTournamentFilesGoStraightToTheResultAndBackToTheFile)
{
    TfrmImportEntries& w = Open();
    // The list lacks AD_NO. It is still accepted when chosen; the error comes only when Next reads
    // it, and the result page then opens with no rows.
    ChooseFile(TextFile("FAMILY_NAME|GIVEN_NAME\nSmith|John\n", "list.csv"));
    EXPECT_EQ(w.ImportType, TfrmImportEntries::itSICC);
    w.btnNext->click();
    ASSERT_EQ(Page(), 3);
    EXPECT_EQ(FPrompter->Messages.last(), "Column AD_NO not found");
    EXPECT_EQ(FPrompter->Types.back(), TMsgDlgType::mtError);
    EXPECT_EQ(w.lblPageSubtitle->text(), ResultSubtitle.arg(0));
    w.btnBack->click();
    EXPECT_EQ(Page(), 0);

    // GIVEN_NAME is left out this time and both players are still read.
    ChooseFile(TextFile("AD_NO|FAMILY_NAME|GENDER\n1|Smith|m\n2|Berg|F\n", "list2.csv"));
    w.btnNext->click();
    EXPECT_EQ(w.lblPageSubtitle->text(), ResultSubtitle.arg(2));
    EXPECT_EQ(w.lvResult->topLevelItem(0)->text(12), "") << "a lower-case m is no gender";
    w.btnBack->click();

    // Another tournament file: the empty one next to ours has no players.
    const QString other = FDir.filePath("other.zj");
    // Works on a copy in the test's folder, so the generated file itself is not opened by the
    // wizard.
    ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/empty.zj"), other));
    ChooseFile(other);
    EXPECT_EQ(w.ImportType, TfrmImportEntries::itTournament);
    w.btnNext->click();
    ASSERT_EQ(Page(), 3);
    EXPECT_EQ(w.lblPageSubtitle->text(), ResultSubtitle.arg(0)) << "every read starts from no rows";
    w.btnBack->click();
    EXPECT_EQ(Page(), 0);

    // A .zj that is not ours is not taken, without a message; an unknown extension is told.
    const int messages = FPrompter->Messages.size();
    // The extension is a known one, so the refusal must come from the content.
    ChooseFile(TextFile("not a database", "fake.zj"));
    EXPECT_FALSE(w.ValidFile);
    EXPECT_FALSE(w.btnNext->isEnabled());
    EXPECT_EQ(FPrompter->Messages.size(), messages);
    ChooseFile(TextFile("x", "list.ods"));
    EXPECT_EQ(FPrompter->Messages.last(), "This file has an unknown file extension and can not be read.");
    EXPECT_EQ(FPrompter->Types.back(), TMsgDlgType::mtInformation);
}

// Two different questions can come before the import, depending on whether an event is checked.
// Both are answered No here, so nothing is imported.
TEST_F(ImportEntriesWizardTest, EventsPageListsStagesAndAsksBeforeImporting)
{
    AddEvent("MS", gdMen, gtSingles, true);
    AddEvent("WS", gdWomen, gtSingles);
    // Opened after the events are added, as the events list is already filled when no file has
    // been chosen yet.
    TfrmImportEntries& w = Open();
    ASSERT_EQ(w.lvEvents->topLevelItemCount(), 3) << "main and qualifying of MS, main of WS";
    EXPECT_EQ(w.lvEvents->topLevelItem(0)->data(0, TfrmImportEntries::StageMarkerRole).toString(), "M");
    EXPECT_EQ(w.lvEvents->topLevelItem(1)->data(0, TfrmImportEntries::StageMarkerRole).toString(), "Q");
    // MS takes rows 0 and 1, so row 2 belongs to the event with index 1. The added space checks
    // that more text follows the full name.
    EXPECT_TRUE(w.lvEvents->topLevelItem(2)->text(0).startsWith(FTournament.Events->GetItem(1)->FullName() + " "));
    EXPECT_FALSE(w.cbLinkPartners->isChecked());
    EXPECT_EQ(w.cbLinkPartners->text(), "Link partners in odd and even rows");

    ChooseFile(TextFile("AD_NO|FAMILY_NAME\n1|Smith\n", "list.csv"));
    w.btnNext->click();
    w.btnNext->click();
    ASSERT_EQ(Page(), 4) << "no event column: the events page";
    EXPECT_EQ(w.btnNext->text(), "Finish");
    // Kept so that the next check can prove that exactly one question was asked.
    const int before = FPrompter->Messages.size();
    FPrompter->Answers = {mrNo};
    w.btnNext->click();
    ASSERT_EQ(FPrompter->Messages.size(), before + 1);
    EXPECT_EQ(FPrompter->Messages.last(),
              "You did not select any event for these players. Are you sure you want to continue?");
    EXPECT_EQ(Page(), 4);

    // One checked event is enough to change the question from the warning to the plain
    // confirmation.
    w.lvEvents->topLevelItem(0)->setCheckState(0, Qt::Checked);
    FPrompter->Answers = {mrNo};
    w.btnNext->click();
    EXPECT_EQ(FPrompter->Messages.last(),
              "You will now import the players into your tournament.\r\nAre you sure you want to continue?");
    EXPECT_EQ(Page(), 4);
    w.btnBack->click();
    EXPECT_EQ(Page(), 3);
}

// A workbook with one sheet per event skips the field pages and also the events page, so the
// question comes straight from page 3.
TEST_F(ImportEntriesWizardTest, TheRegionalEditionReadsAWorkbookPerEvent)
{
    // Set before the wizard is opened and the file is chosen, so that both happen under this
    // edition.
    ScopedEdition edition(5);
    AddEvent("BS U12", gdBoys, gtSingles);
    TfrmImportEntries& w = Open();
    const QString file = FDir.filePath("vendra.xlsx");
    // The sheet carries the name of the event added above, and its two rows under the headings
    // give the count of 2.
    WriteTestWorkbook(file, {{"BS U12", {{"Nr", "Name"}, {1.0, "Ann"}, {2.0, "Bob"}}}});
    ChooseFile(file);
    EXPECT_EQ(w.ImportType, TfrmImportEntries::itVENDRA);
    w.btnNext->click();
    ASSERT_EQ(Page(), 3);
    EXPECT_EQ(w.lblPageSubtitle->text(), ResultSubtitle.arg(2));
    FPrompter->Answers = {mrNo};
    w.btnNext->click();
    EXPECT_EQ(FPrompter->Messages.last(),
              "You will now import the players into your tournament.\r\nAre you sure you want to continue?");
    EXPECT_EQ(Page(), 3) << "No stays";
    w.btnBack->click();
    EXPECT_EQ(Page(), 0);
}

// First an import that succeeds and closes the window, then one that the database refuses and that
// must leave nothing behind.
TEST_F(ImportEntriesWizardTest, TheImportWritesTheCheckedRowsAndClosesOrLeavesOnlyClose)
{
    TEvent* ws = AddEvent("WS", gdWomen, gtSingles);
    TfrmImportEntries& w = Open();
    // Smith has an event and a seed, Berg only an event and Olsen neither, so players and entries
    // can be counted apart.
    ChooseFile(Workbook({{"Member ID", "Name", "Gender", "Event", "Seed"},
                         {"1", "Smith, Ann", "F", "WS", "2"},
                         {"2", "Berg, Eva", "F", "WS", ""},
                         {"3", "Olsen, Ida", "F", "", ""}}));
    w.btnNext->click();
    w.btnNext->click();
    w.btnNext->click();
    ASSERT_EQ(Page(), 3);
    // Unchecks Berg. Smith and Olsen remain, which makes two players but only one entry in WS;
    // leaving out Olsen instead would have made two.
    w.lvResult->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    w.btnNext->click(); // an event column is chosen: straight to the import, without a question
    EXPECT_EQ(w.result(), QDialog::Accepted) << "the window closes after the import";
    EXPECT_EQ(w.lblStatus->text(), "Status: 2 players added, 0 players updated.");
    EXPECT_EQ(FTournament.Players->Count(), 2) << "the unchecked row is left out";
    ASSERT_EQ(ws->FEntries->Count(), 1);
    EXPECT_EQ(ws->FEntries->GetEntry(0)->FPlayer1->FName, "Smith");
    // Counts in the database, where the check on Players looks at the loaded tournament.
    EXPECT_EQ(Count("player"), 2);

    // A row the file refuses: nothing is written, the window stays with Close only.
    Exec("create trigger refuse_nyberg before insert on player when new.name = 'Nyberg' "
         "begin select raise(abort, 'the disk is full'); end");
    // The trigger makes SQLite fail the insert of Nyberg only. From here w refers to a destroyed
    // form, so only again may be used.
    TfrmImportEntries& again = Open();
    // Lund would pass the trigger, so a player count that stays at 2 shows that one refused row
    // keeps the others out too. There is no event column, so this run needs the events page.
    ChooseFile(Workbook({{"Name", "Gender"}, {"Nyberg, Ida", "F"}, {"Lund, Mia", "F"}}, "second.xlsx"));
    again.btnNext->click();
    again.btnNext->click();
    again.btnNext->click();
    // Page 3 is still showing, but the events list can already be checked. The next click opens
    // page 4, and the one after it starts the import.
    again.lvEvents->topLevelItem(0)->setCheckState(0, Qt::Checked);
    again.btnNext->click();
    again.btnNext->click();
    ASSERT_EQ(Page(), 5);
    EXPECT_NE(again.result(), QDialog::Accepted);
    // Nyberg is the first data row, hence "Row 1"; the heading row is not counted.
    EXPECT_TRUE(FPrompter->Messages.last().contains("Row 1: ")) << FPrompter->Messages.last().toStdString();
    EXPECT_TRUE(again.btnCancel->isEnabled());
    EXPECT_EQ(again.btnCancel->text(), "Close");
    EXPECT_FALSE(again.btnNext->isEnabled());
    EXPECT_FALSE(again.btnBack->isEnabled());
    EXPECT_EQ(Count("player"), 2);
}
