// The set-up import wizard: Next waits for a source and a ticked part, the pages follow the ticked parts in both
// directions, and the import page logs what was copied.
#include "tests/database/TableFixture.h"

#include "database/Datamod.h"
#include "exchange/ui/setup/ImportTournament.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Connection.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/StandInProgram.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// Runs the set-up wizard between two tournament files: the fixture's own, which is opened as the
// current tournament, and FSource, a copy to which SetUp adds a director, two events and an
// official. Those values exist only in the copy, so finding them in the open tournament proves
// that the import brought them over. A test adds its own rows, calls Load(), builds the wizard,
// gives it a source and moves through the pages with Next and Back. The outcome is read from the
// log list and from the open tournament's tables.
class ImportTournamentWindowTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        // Passes a commit asked for by the tournament model on to the data module, which holds the
        // connection made above.
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        FSource = FDir.filePath(QStringLiteral("earlier.zj"));
        ASSERT_TRUE(QFile::copy(FFile, FSource));
        // QFile::copy takes over the permissions of the original. If that is read-only, the
        // inserts below would fail, so the owner is given write access.
        QFile::setPermissions(FSource, QFile::ReadOwner | QFile::WriteOwner);
        TDBConnection c;
        c.Open(FSource, DatabasePassword());
        c.Execute("insert into settings (name, Value) values ('director', 'Ida Lund')");
        // The event names matter: 'Men Singles' differs only in letter case from the event one
        // test puts in the open tournament, while 'Women Singles' is new to it.
        c.Execute("insert into event (id, name) values (3, 'Men Singles')");
        c.Execute("insert into event (id, name) values (4, 'Women Singles')");
        c.Execute("insert into official (id, lastname, firstname) values (9, 'Lund', 'Ida')");
    }
    // Kept out of SetUp so that a test can first add rows with Exec and have them read when the
    // tournament opens.
    void Load() { ASSERT_EQ(FModule.OpenTournament(1), 0); }
    QStringList Log(const TfrmImportTournament& w)
    {
        QStringList lines;
        for (int i = 0; i < w.lbLog->count(); ++i)
            lines << w.lbLog->item(i)->text();
        return lines;
    }
    QString FSource;
    ScopedPrompter FPrompter;
    ScopedFileChooser FChooser;
};

// Next depends on two conditions, a valid source and at least one ticked part, and the test
// switches the second on and off. Organizer has nothing to pick from, so no selection page comes
// between the first page and the import.
TEST_F(ImportTournamentWindowTest, NextNeedsASourceAndATickedPartAndOrganizerAloneGoesStraightToTheImport)
{
    Load();
    TfrmImportTournament w;
    EXPECT_FALSE(w.cbTimes->isEnabled()) << "the open tournament has no days";
    EXPECT_FALSE(w.btnNext->isEnabled());
    FChooser->Answers.push_back(FSource);
    w.btnBrowse->click();
    EXPECT_TRUE(w.ValidFile);
    EXPECT_EQ(w.edtFileName->text(), FSource);
    EXPECT_FALSE(w.btnNext->isEnabled()) << "no part ticked";
    w.btnAll->click();
    EXPECT_TRUE(w.btnNext->isEnabled());
    // The All button passes over a part that is disabled; Times cannot be ticked here because the
    // tournament has no days.
    EXPECT_FALSE(w.cbTimes->isChecked());
    w.btnNone->click();
    EXPECT_FALSE(w.btnNext->isEnabled());
    w.cbOrganizer->setChecked(true);
    ASSERT_TRUE(w.btnNext->isEnabled());
    w.btnNext->click();
    EXPECT_EQ(w.ActivePage(), TfrmImportTournament::pgImport);
    EXPECT_EQ(Log(w), QStringList{QStringLiteral("Organizer imported.")});
    EXPECT_EQ(ReadSettingString(QStringLiteral("director"), QString()), QStringLiteral("Ida Lund"));
    EXPECT_EQ(w.btnNext->text(), QStringLiteral("Close"));
    // The import has already been carried out at this point, so going back or cancelling is no
    // longer offered and Next serves as Close.
    EXPECT_FALSE(w.btnBack->isEnabled());
    EXPECT_FALSE(w.btnCancel->isEnabled());
    EXPECT_TRUE(w.Imported());
    w.btnNext->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Ticking a part only adds its page; what gets imported is decided by the rows ticked on that
// page. Events and Officials are both chosen here, but only event rows are ticked.
TEST_F(ImportTournamentWindowTest, PagesFollowTheTickedPartsAndOnlyTickedRowsAreImported)
{
    Exec("insert into event (id, name) values (1, 'men singles')");
    Load();
    TfrmImportTournament w;
    ASSERT_TRUE(w.AcceptSource(FSource));
    w.cbEvents->setChecked(true);
    w.cbOfficials->setChecked(true);
    w.btnNext->click();
    ASSERT_EQ(w.ActivePage(), TfrmImportTournament::pgEvents);
    ASSERT_EQ(w.lvEvents->topLevelItemCount(), 2);
    EXPECT_EQ(w.lvEvents->topLevelItem(0)->checkState(0), Qt::Unchecked);
    w.btnNext->click();
    ASSERT_EQ(w.ActivePage(), TfrmImportTournament::pgOfficials);
    w.btnBack->click();
    EXPECT_EQ(w.ActivePage(), TfrmImportTournament::pgEvents);
    // Fetched by its object name, so renaming the button in the window breaks this line at run
    // time and not at compile time.
    w.findChild<QPushButton*>(QStringLiteral("btnEventsAll"))->click();
    w.btnNext->click();
    // This is the second visit to the officials page, after Back. One row shows that the list was
    // not filled twice.
    ASSERT_EQ(w.lvOfficials->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvOfficials->topLevelItem(0)->text(0), QStringLiteral("Lund, Ida"));
    w.btnNext->click(); // the official stays unticked
    ASSERT_EQ(w.ActivePage(), TfrmImportTournament::pgImport);
    // The source's 'Men Singles' is found to exist already despite the capital letters, and the
    // log uses the spelling of the open tournament. The unticked official leaves no line at all.
    EXPECT_EQ(Log(w), (QStringList{QStringLiteral("Event men singles already exists."),
                                   QStringLiteral("Event [Women Singles] imported.")}));
    EXPECT_EQ(Count("official"), 0);
    EXPECT_EQ(FirstColumn("select name from event order by id"),
              (QStringList{QStringLiteral("men singles"), QStringLiteral("Women Singles")}));
}

TEST_F(ImportTournamentWindowTest, AFileOfAnotherKindIsRefusedWithAMessage)
{
    Load();
    TfrmImportTournament w;
    // Ticked first, so that the refused source is the only thing that can keep Next disabled.
    w.cbOrganizer->setChecked(true);
    EXPECT_FALSE(w.AcceptSource(FDir.filePath(QStringLiteral("players.csv"))));
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages.front(), QString::fromLatin1(UnknownExtensionText));
    EXPECT_FALSE(w.btnNext->isEnabled());
}

// The judo database is read through a stand-in of mdb-export that prints each table from a CSV file.
TEST_F(ImportTournamentWindowTest, AJudoDatabaseGoesStraightToTheImportWhichEndsWithImportKlaar)
{
    Load();
    const auto put = [this](const char* table, const QByteArray& csv) {
        QFile f(FDir.filePath(QString::fromLatin1(table) + QStringLiteral(".csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
    };
    put("Judokas", "indexnr,plr_lname,plr_fname,genus\n1,\"Jansen\",\"Piet\",\"M\"\n");
    put("clubs", "Plr_Clb_Id,club\n7,\"Budo\"\n");
    // This row ties the others together: judoka 1, club 7, event 4 and class 1, all with game
    // index 93. Changing one number in a single table breaks the link that yields the one entry
    // checked below.
    put("selected judokas", "indexnr,plr_clb_id,event nr,class nr,game index\n1,7,4,1,93\n");
    put("tournament data", "group,minimum age,maximum age,event nr,game index\n\"Heren U18\",15,17,4,93\n");
    put("weight categories",
        "event nr,class nr,weight category,group,lower limit,upper limit,game index\n4,1,\"-60 kg\",\"U18\",0,60,93\n");
    const QString dir = FDir.path();

    TfrmImportTournament w;
    // The script prints the file named after its fourth argument, which is where the reader passes
    // the table name. The quotes are needed because names such as "selected judokas" contain a
    // blank.
    w.FMdbReader.Program =
        WriteStandInProgram(dir, QStringLiteral("mdb-export"), "cat \"" + QFile::encodeName(dir) + "/$4.csv\"");
    w.cbOrganizer->setChecked(true);
    // The extension is in capitals on purpose: the type must be recognised regardless of case.
    FChooser->Answers.push_back(FDir.filePath(QStringLiteral("competition.MDB")));
    w.btnBrowse->click();
    ASSERT_TRUE(w.ValidFile);
    EXPECT_EQ(w.ImportType, TfrmImportTournament::itJBN);
    ASSERT_TRUE(w.btnNext->isEnabled());
    w.btnNext->click();
    ASSERT_EQ(w.ActivePage(), TfrmImportTournament::pgImport);
    EXPECT_EQ(Log(w), (QStringList{QStringLiteral("1 categorieen"), QStringLiteral("1 onderdelen"),
                                   QStringLiteral("1 clubs"), QStringLiteral("1 judokas"),
                                   QStringLiteral("1 inschrijvingen"), QStringLiteral("Import klaar")}));
    EXPECT_TRUE(w.Imported());
    EXPECT_EQ(FirstColumn("select name from league"), QStringList{QStringLiteral("Heren U18")});
    EXPECT_EQ(Count("entry"), 1);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

// Separates two failures: a reader that runs but rejects the file gives no message, while a reader
// that cannot be started gives one naming the package to install.
TEST_F(ImportTournamentWindowTest, AJudoDatabaseIsRefusedSilentlyUnlessTheReaderIsMissing)
{
    Load();
    TfrmImportTournament w;
    w.cbOrganizer->setChecked(true);
    // mdb-export fails on a file that is no such database: the wizard takes it without a word.
    w.FMdbReader.Program = WriteStandInProgram(FDir.path(), QStringLiteral("mdb-export"),
                                               "echo 'File not found' >&2; exit 1");
    EXPECT_FALSE(w.AcceptSource(FDir.filePath(QStringLiteral("notes.mdb"))));
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    EXPECT_FALSE(w.btnNext->isEnabled());

    w.FMdbReader.Program = QStringLiteral("zj-no-such-mdb-export");
    EXPECT_FALSE(w.AcceptSource(FDir.filePath(QStringLiteral("competition.mdb"))));
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.front().contains(QLatin1String("mdbtools")));
    EXPECT_EQ(w.ImportType, TfrmImportTournament::itNone);
    EXPECT_FALSE(w.btnNext->isEnabled());
}
} // namespace
