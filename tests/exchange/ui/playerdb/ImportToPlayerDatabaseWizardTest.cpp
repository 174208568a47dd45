// The player-database import wizard driven as the user does: the files it takes and refuses, the mapping,
// the Dutch and German lists shown and written with their status, and the LTA profile's fields.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "exchange/ui/playerdb/ImportToPlayerDatabase.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/system/Folders.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {
// Tests the import into a player database, a file separate from the tournament, by clicking
// through the wizard and then querying that database. Each test gets its own writable copy, opened
// before the wizard because the wizard is built on the connection. Spreadsheets pass the field
// pages 1 and 2 before the result on page 3, while Dutch and German lists go there directly; page
// 4 reports the import. The organization must be set before the wizard is opened, since the
// captions and the hidden fields depend on it.
class ImportToPlayerDatabaseWizardTest : public ImportFileTest {
  protected:
    void SetUp() override
    {
        ImportFileTest::SetUp();
        SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
        const QString file = FDir.filePath(QStringLiteral("zj.pd"));
        // A copy keeps the imports away from the generated database. If copying fails, ASSERT
        // leaves SetUp and nothing is opened.
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        // QFile::copy takes over the permissions of the source, so a copy of a read-only file
        // would refuse the writes of the import.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FPd.Open(file, DatabasePassword());
    }
    // Each call replaces the wizard but keeps the same connection. References from an earlier call
    // are invalid afterwards.
    TfrmImport& Open()
    {
        Wizard = std::make_unique<TfrmImport>(FPd);
        return *Wizard;
    }
    void ChooseFile(const QString& file)
    {
        FChooser->Answers.push_back(file);
        Wizard->btnFile->click();
    }
    // The file is closed on return, when the QFile goes out of scope, so the wizard finds all the
    // bytes.
    QString TextFile(const QByteArray& bytes, const QString& name)
    {
        const QString file = FDir.filePath(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
    int Page() const { return Wizard->PageControl->currentIndex(); }
    // Declared before Wizard, so the connection is still there when the wizard is destroyed.
    TDBConnection FPd;
    ScopedPrompter FPrompter;
    ScopedFileChooser FChooser;
    std::unique_ptr<TfrmImport> Wizard;
};
} // namespace

TEST_F(ImportToPlayerDatabaseWizardTest, FilesTakenAndRefused)
{
    TfrmImport& w = Open();
    EXPECT_EQ(w.windowTitle(), "Import To Player Database");
    EXPECT_EQ(w.HelpContextId(), 12200);
    EXPECT_FALSE(w.btnNext->isEnabled());
    ChooseFile(TextFile("x", "list.ods"));
    EXPECT_EQ(FPrompter->Messages.last(), "This file has an unknown file extension and can not be read.");
    // A .csv is accepted by extension, but this heading line is not recognised, so the file is
    // already refused when chosen and not later at Next.
    ChooseFile(TextFile("Spidnummer;x\r\n", "list.csv"));
    EXPECT_EQ(FPrompter->Messages.last(), "Error reading file.");
    EXPECT_EQ(FPrompter->Types.back(), TMsgDlgType::mtError);
    EXPECT_FALSE(w.ValidFile);
    EXPECT_FALSE(w.btnNext->isEnabled());

    // A spreadsheet without a linked member id reads nothing.
    ChooseFile(Workbook({{"Name", "Gender"}, {"Smith", "Heer"}}));
    // Stops here if the file is refused, as the clicks below need an enabled Next.
    ASSERT_TRUE(w.ValidFile);
    EXPECT_EQ(w.ImportType, TfrmImport::itExcel);
    w.btnNext->click();
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(w.findChild<QComboBox*>("cbName")->currentText(), "Name");
    w.btnNext->click();
    w.btnNext->click();
    ASSERT_EQ(Page(), 3);
    // The result page opens all the same, only with no rows.
    EXPECT_EQ(FPrompter->Messages.last(), "You did not link the member ID field.\r\nWithout a member ID the data "
                                          "will not be added to the player database.");
    EXPECT_EQ(w.lvResult->topLevelItemCount(), 0);
}

// The confirmation is first answered with No, which must change nothing, and then passes.
TEST_F(ImportToPlayerDatabaseWizardTest, ADutchListIsReadConfirmedAndWritten)
{
    TfrmImport& w = Open();
    ChooseFile(TextFile("<leden><speler knltbnummer=\"1\" achternaam=\"Jansen\" geslacht=\"V\"/>"
                        "<speler knltbnummer=\"2\" achternaam=\"Bakker\" geslacht=\"M\"/></leden>",
                        "leden.xml"));
    ASSERT_EQ(w.ImportType, TfrmImport::itTASXML);
    w.btnNext->click();
    ASSERT_EQ(Page(), 3);
    EXPECT_EQ(w.lblPageSubtitle->text(), "Verify the result before finally importing it into the playerdatabase");
    ASSERT_EQ(w.lvResult->topLevelItemCount(), 2);
    // The geslacht "V" of the first player gives the image 173, the same as F in the German list.
    EXPECT_EQ(w.lvResult->topLevelItem(0)->data(0, TfrmImport::ImageIndexRole).toInt(), 173);
    FPrompter->Answers = {mrNo};
    w.btnNext->click();
    EXPECT_EQ(Page(), 3) << "No stays";
    // No answer is queued any more, and the prompter's reply then lets the import go on.
    w.btnNext->click();
    ASSERT_EQ(Page(), 4);
    EXPECT_EQ(w.lblStatus->text(), "Status: 2 players added, 0 players updated.");
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_EQ(w.btnNext->text(), "Finish");
    // Asks the database itself, so the status text is not the only proof that two rows were
    // written.
    TDBCommand count(&FPd);
    count.SetCommandText("select count(*) from players");
    EXPECT_EQ(count.ExecuteScalar().toInt(), 2);
}

// Follows one full row and one nearly empty row from the file to the list and into the table.
TEST_F(ImportToPlayerDatabaseWizardTest, AGermanListIsShownAsReadAndWritten)
{
    TfrmImport& w = Open();
    // The heading line names two columns but the rows hold many more, so the values are found by
    // position. Adding or dropping one semicolon shifts all that follows. The club "TC; Blau" is
    // quoted, so its semicolon does not split it.
    ChooseFile(TextFile("SPIDNUMMER;rest\r\n"
                        "2001;;;;;;Meier;Anna;Weg 1;10115;Berlin;030 1;0170 2;;am@example.org;31.12.1990;GER;;;;"
                        "J;;;;;;;;;3;5;;D1;Nord;C7;\"TC; Blau\"\r\n"
                        "1002;;;;;;Weber;Jan;;;;;;;;;;;;;;;;;;;;;;;;;;;;\r\n",
                        "list.csv"));
    ASSERT_EQ(w.ImportType, TfrmImport::itTennisGermany);
    w.btnNext->click();
    ASSERT_EQ(Page(), 3) << "a German list links no fields";
    ASSERT_EQ(w.lvResult->topLevelItemCount(), 2);
    // Collects every column of the first row, so a value that lands in the wrong column shows up
    // too.
    QStringList shown;
    for (int c = 0; c < w.lvResult->columnCount(); ++c)
        shown << w.lvResult->topLevelItem(0)->text(c);
    // The birth date is formatted with DateToStr, as its text depends on the date format in use.
    EXPECT_EQ(shown, QStringList({"Meier", "Anna", "", "Weg 1", "10115", "Berlin", "", "GER", "030 1", "", "0170 2",
                                  "am@example.org", "F", DateToStr(EncodeDate(1990, 12, 31)), "2001", "", "",
                                  "TC; Blau"}));
    EXPECT_EQ(w.lvResult->topLevelItem(0)->data(0, TfrmImport::ImageIndexRole).toInt(), 173);
    // Weber's row holds only a number and the names, yet the gender shows as M.
    EXPECT_EQ(w.lvResult->topLevelItem(1)->text(12), "M");
    EXPECT_EQ(w.lvResult->topLevelItem(1)->data(0, TfrmImport::ImageIndexRole).toInt(), 172);
    w.btnNext->click();
    ASSERT_EQ(Page(), 4);
    EXPECT_EQ(w.lblStatus->text(), "Status: 2 players added, 0 players updated.");
    TDBCommand read(&FPd);
    // In SQL, || with a null gives null, and group_concat skips nulls. Weber would be absent if
    // the club or numwins were null, so "Weber//0" proves an empty text and a 0.
    read.SetCommandText("select group_concat(name || '/' || club || '/' || numwins, ',') from players");
    EXPECT_EQ(read.ExecuteScalar().toString(), "Meier/TC; Blau/3,Weber//0");
}

// Opens the wizard under two organizations and compares what is hidden and how the labels read.
TEST_F(ImportToPlayerDatabaseWizardTest, TheLTAProfileHidesLevelsAndNamesStateCounty)
{
    FTournament.FOrganization = 17;
    TfrmImport& w = Open();
    // isHidden holds for the box itself, even though the form is not shown.
    EXPECT_TRUE(w.Combos[pdfLevel1]->isHidden());
    EXPECT_FALSE(w.Combos[pdfCounty]->isHidden());
    EXPECT_EQ(w.Labels[pdfState]->text(), "County:");
    EXPECT_EQ(w.lvResult->headerItem()->text(15), "Rating1");

    FTournament.FOrganization = 0;
    // The change of organization shows only in a new form. This call destroys the first one, so w
    // must not be used below.
    TfrmImport& general = Open();
    EXPECT_FALSE(general.Combos[pdfLevel1]->isHidden());
    EXPECT_TRUE(general.Combos[pdfCounty]->isHidden());
    EXPECT_EQ(general.Labels[pdfState]->text(), "State:");
}
