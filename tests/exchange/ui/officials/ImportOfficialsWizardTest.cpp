// The officials import wizard driven as the user does, and the reading and writing under it.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "exchange/imports/ImportExcel.h"
#include "exchange/ui/SelectSheet.h"
#include "exchange/ui/officials/ImportOfficials.h"
#include "model/players/Clubs.h"
#include "model/players/Officials.h"
#include "platform/system/Folders.h"
#include "platform/ui/Launchers.h"
#include "platform/ui/ProgressBar.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {
// Tests the officials import wizard from file choice to the written rows, and the reading of
// name-order cells on its own. A test either clicks through the pages itself or lets the fixture
// do it in one go, then compares the list, the status text, the tournament's objects and the
// database table. Page 0 takes the file, 1 links the fields, 2 shows the result and 3 reports the
// import. Files and answers must be queued before the click that uses them, and the sport and
// countries must be set before the wizard runs.
class ImportOfficialsWizardTest : public ImportFileTest {
  protected:
    // Adds two countries, so that rows can find one by its code, by its name, or not at all.
    void SetUp() override
    {
        ImportFileTest::SetUp();
        // Must come before the wizard is built, since its header picture is read from the system
        // data archive.
        SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
        TCountry* netherlands = FTournament.Countries->Add();
        netherlands->FCode = QStringLiteral("NED");
        netherlands->FName = QStringLiteral("Netherlands");
        TCountry* belgium = FTournament.Countries->Add();
        belgium->FCode = QStringLiteral("BEL");
        belgium->FName = QStringLiteral("Belgium");
    }
    // Replaces any earlier wizard, so references to the old one are invalid afterwards.
    void OpenWizard() { Wizard = std::make_unique<TfrmImportOfficials>(); }
    // Null when no child has this object name; the tests do not check for that.
    QComboBox* Combo(const char* name) { return Wizard->findChild<QComboBox*>(QLatin1String(name)); }
    void ChooseFile(const QString& file)
    {
        FChooser->Answers.push_back(file);
        Wizard->btnFile->click();
    }
    // File, fields and result pages, then Finish answered Yes.
    void RunThrough(const QString& file)
    {
        // Starts with a new form each time, so a second run begins on page 0 again with no file
        // chosen.
        OpenWizard();
        ChooseFile(file);
        Wizard->btnNext->click();
        Wizard->btnNext->click();
        // Assigning replaces whatever an earlier run left in the queue, so the question behind the
        // last click gets this Yes.
        FPrompter->Answers = {mrYes};
        Wizard->btnNext->click();
    }
    // Gives the last names in the order of the tournament's list, which lets a test check the
    // order of import.
    QStringList Names()
    {
        QStringList names;
        for (TOfficial* o : *FTournament.Officials)
            names << o->FName;
        return names;
    }
    ScopedPrompter FPrompter;
    ScopedFileChooser FChooser;
    // Replaces the sheet choice dialog with a function that sets the sheet to -1, so no window
    // waits for input during a test. Like the two members above, it is declared before Wizard and
    // so outlives it.
    TScopedLauncher<TSelectSheetLauncher> FSheetChoice{QLatin1String(SelectSheetLauncherName),
                                                       [](QWidget*, const TWorkbook&, int& sheet) { sheet = -1; }};
    std::unique_ptr<TfrmImportOfficials> Wizard;
};
} // namespace

// Goes through the pages one by one and stops at each to check the buttons, the linked fields and
// the list, answering the final question first with No and then letting it pass.
TEST_F(ImportOfficialsWizardTest, PagesLinkByHeaderAndImportTheTickedRowsInListOrder)
{
    OpenWizard();
    TfrmImportOfficials& w = *Wizard;
    EXPECT_EQ(w.windowTitle(), "Import");
    EXPECT_FALSE(w.imgHeader->pixmap().isNull()) << "the officials picture of the system data archive";
    EXPECT_EQ(w.lblPageTitle->text(), "File");
    EXPECT_EQ(w.ImportType, itNone);
    EXPECT_FALSE(w.btnNext->isEnabled());
    EXPECT_FALSE(w.btnBack->isEnabled());

    // The rows are out of alphabetical order to show the sorting. The countries are given once by
    // code, once by name and once unknown, and Remarks belongs to no field but is still offered in
    // the combo boxes.
    const QString file = Workbook({{"NAME", "FIRSTNAME", "COUNTRY", "Remarks"},
                                   {"Zeeman", "Anna", "NED"},
                                   {"Bakker", "Piet", "Belgium"},
                                   {"Mol", "Kees", "Atlantis"}});
    ChooseFile(file);
    EXPECT_EQ(FChooser->Requests[0].Filter, "Excel files (*.xls *.xlsx)");
    EXPECT_EQ(w.ImportType, itExcel);
    EXPECT_EQ(w.edtFileName->text(), file);
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_EQ(Combo("cbClub")->count(), 5) << "the empty item and the four headings";

    w.btnNext->click();
    EXPECT_EQ(w.lblPageTitle->text(), "Fields");
    EXPECT_EQ(Combo("cbLastName")->currentText(), "NAME");
    EXPECT_EQ(Combo("cbFirstName")->currentText(), "FIRSTNAME");
    EXPECT_EQ(Combo("cbCountry")->currentText(), "COUNTRY");
    // An unlinked combo box stands on its empty item, and ComboColumn gives -1 for it instead of a
    // column.
    for (const char* unlinked : {"cbState", "cbClub", "cbMemberID"})
        EXPECT_EQ(TExcelImport::ComboColumn(Combo(unlinked)), -1) << unlinked;
    // isHidden tells only whether the box itself was hidden, so it works although the form is not
    // shown.
    EXPECT_TRUE(Combo("cbAsianName")->isHidden()) << "only badminton asks for the name order";

    w.btnNext->click();
    EXPECT_EQ(w.lblPageTitle->text(), "Result");
    EXPECT_EQ(w.lblPageSubtitle->text(), "Verify the result before finally importing it into the tournament");
    EXPECT_EQ(w.btnNext->text(), "Finish");
    ASSERT_EQ(w.lvResult->topLevelItemCount(), 3);
    // Zeeman, Bakker, Mol in the file becomes Bakker, Mol, Zeeman in the list, and the row numbers
    // below follow the list.
    EXPECT_EQ(w.lvResult->topLevelItem(0)->text(0), "Bakker") << "sorted by last name";
    EXPECT_EQ(w.lvResult->topLevelItem(0)->text(2), "Belgium");
    EXPECT_EQ(w.ImportOfficials().Items(0)->State, "") << "an unlinked field reads empty";

    // None, then only Mol and Zeeman ticked; the search selects by the start of the last name.
    w.btnNone->click();
    EXPECT_EQ(w.lvResult->topLevelItem(1)->checkState(0), Qt::Unchecked);
    w.btnAll->click();
    // Unticks Bakker, which leaves Mol and Zeeman to import.
    w.lvResult->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    w.edtSearch->setText(QStringLiteral("ze"));
    EXPECT_EQ(w.lvResult->currentItem(), w.lvResult->topLevelItem(2));

    // The No must leave the wizard on the result page with an empty table.
    FPrompter->Answers = {mrNo};
    w.btnNext->click();
    EXPECT_EQ(w.ActivePage(), 2);
    EXPECT_EQ(FPrompter->Messages.last(),
              "You will now import the officials into the database.\r\nAre you sure you want to continue?");
    EXPECT_EQ(Count("official"), 0);

    // The No was used up by the click before. With nothing queued, the prompter's reply lets the
    // import go on.
    w.btnNext->click();
    EXPECT_EQ(w.ActivePage(), 3);
    EXPECT_EQ(w.lblStatus->text(), "Status: 2 officials added, 0 officials updated.");
    // After the import Next becomes the Close button, and Back and Cancel are disabled, so the
    // same rows cannot be imported again from this window.
    EXPECT_EQ(w.btnNext->text(), "Close");
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_FALSE(w.btnBack->isEnabled());
    EXPECT_FALSE(w.btnCancel->isEnabled());
    // The bar ends at the number of ticked rows, 2, not at the 3 rows read.
    EXPECT_EQ(w.pbImport->value(), 2);
    // The file has Zeeman before Mol, so this order can only come from the sorted list.
    EXPECT_EQ(Names(), QStringList({"Mol", "Zeeman"})) << "in the list's order";
    EXPECT_EQ(Count("official"), 2);
    TOfficial* zeeman = FTournament.Officials->GetItem(1);
    // Asserted because the next line dereferences the country.
    ASSERT_NE(zeeman->FCountry, nullptr);
    EXPECT_EQ(zeeman->FCountry->FCode, "NED");
    EXPECT_EQ(zeeman->FFirstName, "Anna");
    EXPECT_EQ(FTournament.Officials->GetItem(0)->FCountry, nullptr) << "an unknown country is none, said nothing";
    w.btnNext->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Covers how rows find or make their club and country, then runs the same file again to see what
// is reused and what is added twice.
TEST_F(ImportOfficialsWizardTest, ANewClubIsMadeOnceAndCountryByNameAndImportingTwiceDoubles)
{
    // Both spellings of the club end in a space, so they differ only in case. Clark's club is
    // blanks only, and the last two rows have no State cell.
    const QString file = Workbook({{"Name", "Club", "Country", "Member-ID", "State"},
                                   {"Adams", "BC Noord ", "belgium", "M1", "Limburg"},
                                   {"Brown", "bc noord ", "", "M2"},
                                   {"Clark", "   ", "NED", "M3"}});
    RunThrough(file);
    EXPECT_EQ(Count("club"), 1) << "the second row finds the club made by the first, ignoring case";
    ASSERT_EQ(FTournament.Clubs->Count(), 1);
    EXPECT_EQ(FTournament.Clubs->GetItem(0)->FName, "BC Noord ") << "named as read, not trimmed";
    // The names are already in alphabetical order, so officials 0, 1 and 2 are the rows of the
    // sheet.
    TOfficial* adams = FTournament.Officials->GetItem(0);
    EXPECT_EQ(adams->FClub, FTournament.Clubs->GetItem(0));
    // Compares pointers, so both officials must share one club object and not two equal ones.
    EXPECT_EQ(FTournament.Officials->GetItem(1)->FClub, adams->FClub);
    EXPECT_EQ(FTournament.Officials->GetItem(2)->FClub, nullptr) << "blanks are no club";
    ASSERT_NE(adams->FCountry, nullptr);
    // The cell reads "belgium", which is no country code; the name "Belgium" matches it ignoring
    // case.
    EXPECT_EQ(adams->FCountry->FCode, "BEL") << "found by name when no code matches";
    EXPECT_EQ(adams->FOfficialID, "M1");
    EXPECT_EQ(adams->FState, "Limburg");

    // The second run adds three more officials, 3 + 3 = 6, but finds the club of the first, so
    // that count stays at 1.
    RunThrough(file);
    EXPECT_EQ(Wizard->lblStatus->text(), "Status: 3 officials added, 0 officials updated.");
    EXPECT_EQ(Count("official"), 6) << "existing officials are never matched";
    EXPECT_EQ(Count("club"), 1);
}

// A sheet with headings and no rows still goes through to the last page, and the status then shows
// no counts.
TEST_F(ImportOfficialsWizardTest, AnEmptySheetImportsNothingAndKeepsTheStatusText)
{
    RunThrough(Workbook({{"Name", "Firstname"}}));
    EXPECT_EQ(Wizard->lvResult->topLevelItemCount(), 0);
    EXPECT_EQ(Wizard->ActivePage(), 3);
    EXPECT_EQ(Wizard->lblStatus->text(), "Status:");
    EXPECT_TRUE(Wizard->btnNext->isEnabled());
    EXPECT_EQ(Count("official"), 0);
}

// Good and bad files alternate in one wizard, so each refusal has an accepted file before it whose
// state must be cleared.
TEST_F(ImportOfficialsWizardTest, FilesThatAreNotTakenLeaveNextDisabled)
{
    OpenWizard();
    // This file is not created, so the refusal rests on the extension alone.
    ChooseFile(FDir.filePath("officials.csv"));
    EXPECT_EQ(FPrompter->Messages.last(), "This file has an unknown file extension and can not be read.");
    EXPECT_EQ(FPrompter->Types.back(), TMsgDlgType::mtInformation);
    EXPECT_FALSE(Wizard->ValidFile);
    EXPECT_FALSE(Wizard->btnNext->isEnabled());

    const QString upper = Workbook({{"Name"}, {"A"}}, QStringLiteral("OFFICIALS.XLSX"));
    ChooseFile(upper);
    EXPECT_TRUE(Wizard->ValidFile) << "the extension is compared ignoring case";
    ChooseFile(FDir.filePath("officials.txt"));
    EXPECT_FALSE(Wizard->ValidFile) << "a refused file leaves no valid file";
    EXPECT_EQ(Wizard->edtFileName->text(), "");
    EXPECT_FALSE(Wizard->btnNext->isEnabled());
    // Taken again, so that the broken file below has a valid state to undo.
    ChooseFile(upper);

    QFile broken(FDir.filePath("broken.xlsx"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Begins with the signature of a zip file, which an .xlsx is, but no archive follows. The
    // extension passes and the reading fails, which gives the other message.
    broken.write("PK\x03\x04 not really");
    // Closed first, so that the bytes are on disk when the wizard opens the file.
    broken.close();
    ChooseFile(broken.fileName());
    EXPECT_EQ(FPrompter->Messages.last(), "This file cannot be read.");
    EXPECT_FALSE(Wizard->ValidFile);
    EXPECT_FALSE(Wizard->btnNext->isEnabled());
    EXPECT_EQ(Wizard->ImportType, itNone);
}

// The sport is set before RunThrough builds the form, because it decides whether the name order is
// asked for.
TEST_F(ImportOfficialsWizardTest, BadmintonReadsTheAsianNameColumn)
{
    FTournament.FSport = spBadminton;
    // Each row tries one spelling. " y" counts although it begins with a blank, and "10" because
    // only its first character matters.
    const QString file = Workbook({{"Name", "AsianName"},
                                   {"A", "yes"},
                                   {"B", " y"},
                                   {"C", "1"},
                                   {"D", "10"},
                                   {"E", "no"},
                                   {"F", "0"},
                                   {"G", ""}});
    RunThrough(file);
    EXPECT_FALSE(Combo("cbAsianName")->isHidden());
    QStringList asian;
    for (TOfficial* o : *FTournament.Officials)
        if (o->FHasAsianName)
            asian << o->FName;
    EXPECT_EQ(asian, QStringList({"A", "B", "C", "D"}));
}

// Needs no wizard, file or tournament, so it uses TEST without the fixture.
TEST(ImportOfficialRows, AsianNameCellsStartingWithYOrOne)
{
    // "  Yes " shows that blanks and case are ignored. " n1" holds a 1, but its first character
    // after the blank is n, so it is false.
    const struct {
        const char* Cell;
        bool Asian;
    } cases[] = {{"yes", true}, {"y", true},  {"1", true}, {"10", true},  {"  Yes ", true},
                 {"no", false}, {"0", false}, {"", false}, {" n1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsAsianNameCell(QLatin1String(c.Cell)), c.Asian) << c.Cell;
}
