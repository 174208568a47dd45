// The online competition window: the workbook read from a file, the import run from it, and the category grid.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "exchange/ui/setup/OnlineCompetition.h"
#include "model/OrvaneTournament.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
// Feeds the online competition window a small workbook and checks the log, the imported match and
// players, and the category grid. A test inserts the event by SQL, reloads the tournament so that
// the model knows it, and then lets the window read the file before Button1 starts the import from
// what was read.
class OnlineCompetitionWindowTest : public ImportFileTest {
  protected:
    ScopedPrompter FPrompter;
    ScopedFileChooser FChooser;
};

TEST_F(OnlineCompetitionWindowTest, TheChosenExportIsImportedAndLogged)
{
    Exec("insert into event (id, name, eventtype) values (1, 'HE', 1)");
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    // The competition is a badminton league: its games go to 21.
    FTournament.FSport = TSport(spBadminton);
    // One singles match, A1 against B1, lost 15-21, so side 2 wins and two players are created.
    const QString file =
        Workbook({{"a", "b", "c", "d", "Soort", "f", "Speler1", "h", "Speler2", "j", "Winnaar", "l", "S1", "S2"},
                  {"", "", "", "", "Enkel", "", "A1", "", "B1", "", "2", "", "15", "21"}});
    TfrmImportOnlineCompetitie w;
    EXPECT_EQ(w.windowTitle(), "Import Online Competitie");
    FChooser->Answers.push_back(file);
    w.btnExcel->click();
    w.Button1->click();
    const QStringList log = w.Memo1->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(log.first(), "reading file...");
    EXPECT_EQ(log.at(1), "importing tournament");
    EXPECT_TRUE(log.last().startsWith("FINISHED !"));
    EXPECT_EQ(Count("playermatch where winner = 2"), 1);
    EXPECT_EQ(Count("player"), 2);

    w.Button2->click();
    // Row i holds the value i + 2, so rows 0 to 18 run from 2 to 20.
    ASSERT_EQ(w.lvEvent->rowCount(), 19);
    EXPECT_EQ(w.lvEvent->item(0, 0)->text(), "2");
    EXPECT_EQ(w.lvEvent->item(18, 0)->text(), "20");
    EXPECT_EQ(w.lvEvent->item(0, 6)->text(), "Alle");
}

TEST_F(OnlineCompetitionWindowTest, AnUnreadableFileIsLoggedAndTheImportReportsNoRows)
{
    Exec("insert into event (id, name, eventtype) values (1, 'HE', 1)");
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    // The extension is right and only the content is wrong, so the failure comes from reading the
    // workbook.
    const QString junk = FDir.filePath(QStringLiteral("junk.xlsx"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    TfrmImportOnlineCompetitie w;
    EXPECT_FALSE(w.ReadWorkbook(junk));
    w.Button1->click();
    EXPECT_EQ(FPrompter->Messages, QStringList{"The sheet has no matches to import."});
    // An import that stops for lack of rows must not leave a transaction open behind it.
    EXPECT_FALSE(FTournament.Transaction()->InTransaction());
}
} // namespace
