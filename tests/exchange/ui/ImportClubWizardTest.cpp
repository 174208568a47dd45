// The club import wizard driven as the user does, and the sheet choice dialog.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "exchange/imports/ImportExcel.h"
#include "exchange/ui/ImportClub.h"
#include "exchange/ui/SelectSheet.h"
#include "model/players/Clubs.h"
#include "platform/system/Folders.h"
#include "platform/ui/Launchers.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {
// Drives the club import wizard through its own buttons, from choosing a file to the clubs
// standing in the database, and then the sheet choice dialog by itself. The fixture builds a fresh
// wizard for each of its tests and replaces the file dialog, the message boxes and the sheet
// choice by scripted ones, so a test queues an answer first and clicks afterwards. The pages
// follow as file, fields, result and import, and Next carries the work from one to the following.
// The sheet choice test needs neither fixture nor file.
class ImportClubWizardTest : public ImportFileTest {
  protected:
    void SetUp() override
    {
        ImportFileTest::SetUp();
        // The program folder must be known before the wizard is built: its header picture comes
        // from the system data archive in that folder.
        SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
        Wizard = std::make_unique<TfrmImportClubs>();
    }
    // Finds a combo box by its object name. An unknown name gives a null pointer, which the
    // callers use without a check.
    QComboBox* Combo(const char* name) { return Wizard->findChild<QComboBox*>(QLatin1String(name)); }
    void ChooseFile(const QString& file)
    {
        // The answer is queued before the click, because click() runs the handler at once and the
        // chooser is asked inside it.
        FChooser->Answers.push_back(file);
        Wizard->btnFile->click();
    }
    ScopedPrompter FPrompter;
    ScopedFileChooser FChooser;
    int FAsked = 0;
    TScopedLauncher<TSelectSheetLauncher> FSheetChoice{QLatin1String(SelectSheetLauncherName),
                                                       [this](QWidget*, const TWorkbook&, int& sheet) {
                                                           // Stands for a user who cancels the sheet choice: no
                                                           // sheet (-1) is handed back, and the counter shows
                                                           // that the question was put.
                                                           ++FAsked;
                                                           sheet = -1;
                                                       }};
    // Declared last, so it is destroyed first, while the scripted prompter, chooser and launcher
    // are still in place.
    std::unique_ptr<TfrmImportClubs> Wizard;
};
} // namespace

TEST_F(ImportClubWizardTest, FileFieldsResultAndImportPages)
{
    TfrmImportClubs& w = *Wizard;
    EXPECT_EQ(w.windowTitle(), "Import");
    EXPECT_EQ(w.HelpContextId(), 2450);
    EXPECT_FALSE(w.imgHeader->pixmap().isNull()) << "the import picture of the system data archive";
    EXPECT_EQ(w.lblPageTitle->text(), "File");
    EXPECT_EQ(w.lblPageSubtitle->text(), "Select the file to import from");
    EXPECT_FALSE(w.btnNext->isEnabled());
    EXPECT_FALSE(w.btnBack->isEnabled());

    // Three data rows, of which the one with ID 8 has no club name. It is left out of the result
    // page, so that page has two rows and the second shows ID 9.
    const QString file = Workbook({{"Club ID", "Club", "District", "District Code", "Phone", "E-mail", "Remarks"},
                                   {"7", "TC Rot", "North", "N1", "555", "rot@tc.org"},
                                   {"8", "", "North"},
                                   {"9", "TC Blau", "North", "N1"}});
    ChooseFile(file);
    ASSERT_EQ(FChooser->Requests.size(), 1);
    EXPECT_EQ(FChooser->Requests[0].Filter, "Excel files (*.xls *.xlsx)");
    EXPECT_EQ(w.edtFileName->text(), file);
    EXPECT_EQ(w.ImportType, itExcel);
    EXPECT_TRUE(w.ValidFile);
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_EQ(Combo("cbContact")->count(), 8) << "the empty item and the seven headings";

    w.btnNext->click();
    EXPECT_EQ(w.PageControl->currentIndex(), 1);
    EXPECT_EQ(w.lblPageTitle->text(), "Fields");
    EXPECT_EQ(Combo("cbClub")->currentText(), "Club");
    EXPECT_EQ(Combo("cbDistrictID")->currentText(), "District Code");
    EXPECT_EQ(Combo("cbPhoneHome")->currentText(), "Phone");
    EXPECT_EQ(Combo("cbEmail")->currentText(), "E-mail");
    EXPECT_EQ(TExcelImport::ComboColumn(Combo("cbContact")), -1) << "no heading Contact";
    EXPECT_EQ(w.ExcelImport->LinkedNames.size(), ClubImportFieldCount);

    w.btnNext->click();
    EXPECT_EQ(w.PageControl->currentIndex(), 2);
    EXPECT_EQ(w.btnNext->text(), "Finish");
    ASSERT_EQ(w.lvResult->topLevelItemCount(), 2);
    EXPECT_EQ(w.lvResult->topLevelItem(1)->text(0), "9");
    EXPECT_EQ(w.lvResult->topLevelItem(1)->text(1), "TC Blau");
    EXPECT_EQ(w.lvResult->topLevelItem(1)->text(2), "North");
    // One step back and forward again before the import; the status further down must still count
    // two clubs.
    w.btnBack->click();
    EXPECT_EQ(w.PageControl->currentIndex(), 1);
    w.btnNext->click();

    // No: the wizard stays; Yes: the clubs are written.
    FPrompter->Answers = {mrNo};
    w.btnNext->click();
    EXPECT_EQ(w.PageControl->currentIndex(), 2);
    EXPECT_EQ(Count("club"), 0);
    // The single queued No is used up, so this click relies on the prompter agreeing without a
    // scripted answer.
    w.btnNext->click();
    EXPECT_EQ(FPrompter->Messages.last(), "You will now import the clubs into the database.\r\nAre you sure you want "
                                          "to continue?");
    EXPECT_EQ(w.PageControl->currentIndex(), 3);
    EXPECT_EQ(w.lblStatus->text(), "Status: 2 clubs added, 0 clubs updated.");
    EXPECT_EQ(w.btnNext->text(), "Close");
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_FALSE(w.btnBack->isEnabled());
    EXPECT_FALSE(w.btnCancel->isEnabled());
    EXPECT_EQ(FirstColumn("select name from club order by id"), QStringList({"TC Rot", "TC Blau"}));
    // Both imported clubs name the district North with code N1, and they must share one district
    // row.
    EXPECT_EQ(Count("district"), 1);
    EXPECT_EQ(FTournament.Clubs->FindClubID("7")->FPhone, "555");
    w.btnNext->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(ImportClubWizardTest, FilesThatAreNotTakenLeaveNextDisabled)
{
    // A file that is taken comes first, so that ValidFile starts as true and each refusal below
    // shows whether it changes it.
    const QString good = Workbook({{"Club"}, {"A"}});
    ChooseFile(good);
    ASSERT_TRUE(Wizard->ValidFile);

    // No such file is written to disk: the refusal rests on the extension in the name alone.
    ChooseFile(FDir.filePath("clubs.csv"));
    EXPECT_EQ(FPrompter->Messages.last(), "This file has an unknown file extension and can not be read.");
    EXPECT_EQ(FPrompter->Types.back(), TMsgDlgType::mtInformation);
    EXPECT_TRUE(Wizard->ValidFile) << "an unknown extension is refused before anything changes";

    // Two filled sheets: the choice is cancelled, nothing said, the file not taken.
    const QString two = FDir.filePath("two.xlsx");
    WriteTestWorkbook(two, {{"A", {{"Club"}}}, {"B", {{"Club"}}}});
    // The count is kept to show that the cancelled choice adds no message to the one about the
    // extension.
    const int messages = int(FPrompter->Messages.size());
    ChooseFile(two);
    EXPECT_EQ(FAsked, 1);
    EXPECT_EQ(FPrompter->Messages.size(), messages);
    EXPECT_FALSE(Wizard->ValidFile);
    EXPECT_FALSE(Wizard->btnNext->isEnabled());
    EXPECT_EQ(Wizard->edtFileName->text(), "");

    QFile broken(FDir.filePath("broken.xlsx"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The content starts with the signature of a ZIP archive, as an xlsx file does, but no archive
    // follows, so the failure comes while reading and not from the extension.
    broken.write("PK\x03\x04 not really");
    broken.close();
    ChooseFile(broken.fileName());
    EXPECT_EQ(FPrompter->Messages.last(), "This file cannot be read.");
    EXPECT_FALSE(Wizard->btnNext->isEnabled());

    // A cancelled file dialog changes nothing.
    Wizard->btnFile->click();
    EXPECT_FALSE(Wizard->ValidFile);
}

TEST(SelectSheet, ListsTheSheetsAndTakesOnlyASelectedOne)
{
    TWorkbook book;
    book.AddSheet("Clubs");
    book.AddSheet("Players");
    TfrmSelectSheet form;
    EXPECT_EQ(form.windowTitle(), "Select Sheet");
    form.SetXLS(book);
    ASSERT_EQ(form.lvSheet->count(), 2);
    EXPECT_EQ(form.lvSheet->item(1)->text(), "Players");
    form.Button1->click();
    EXPECT_EQ(form.Sheet, -1) << "nothing selected: the dialog stays";
    EXPECT_EQ(form.result(), 0);
    form.lvSheet->setCurrentRow(1);
    form.Button1->click();
    // The row in the list is also the number of the sheet, counted from 0: the second row gives 1.
    EXPECT_EQ(form.Sheet, 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    TfrmSelectSheet cancelled;
    cancelled.SetXLS(book);
    // A row is selected before cancelling, so that -1 proves the selection is not taken over.
    cancelled.lvSheet->setCurrentRow(0);
    cancelled.Button2->click();
    EXPECT_EQ(cancelled.Sheet, -1);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}
