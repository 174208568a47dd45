// The mail-merge workbook commands write their files from the picker's players, the coach list command opens
// its dialog, and a tournament file whose players per coach is below 1 opens with 1.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/messages/MessageLaunchers.h"

namespace {

// The fixture writes a small tournament file with SQL and opens it in a shown window. The tests
// then run commands by name, with a scripted picker, file chooser and prompter in the user's
// place, and read the results back from the written workbooks or the open tournament.
class CoachReportsCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A failed ASSERT in here leaves only this helper; the calling test runs on.
    void OpenFile(const QString& playersPerCoach = QStringLiteral("5"))
    {
        // The setting is deleted before it is inserted, so the file holds one PlayersPerCoach row
        // even if a new file already brings its own.
        const QString file =
            MakeFile(QStringLiteral("mailmerge.zj"), 202501,
                     {QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
                      QStringLiteral("insert into player (id, name) values (1, 'Ames'), (2, 'Baker')"),
                      QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)"),
                      QStringLiteral("delete from Settings where name = 'PlayersPerCoach'"),
                      QStringLiteral("insert into Settings (name, Value) values ('PlayersPerCoach', '%1')")
                          .arg(playersPerCoach)});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
    }
};

TEST_F(CoachReportsCommandTest, TheWorkbookCommandsWriteThePickedPlayersAndTheCoachListOpens)
{
    OpenFile();
    int picked = 0;
    // Hands over item 1 before item 0, so Baker comes before Ames: the reversed order lets the
    // checks below tell a sorted workbook from one that keeps the picker's order.
    TScopedLauncher<TSelectPlayersLauncher> picker(SelectPlayersName(), [&](QWidget*, QList<TPlayer*>& players) {
        ++picked;
        players << FTournament.Players->GetItem(1) << FTournament.Players->GetItem(0);
        return true;
    });
    ScopedFileChooser chooser;
    const QString first = FDir.filePath(QStringLiteral("first.xlsx"));
    const QString all = FDir.filePath(QStringLiteral("all.xlsx"));
    // Answers are listed in the order the commands run: first.xlsx for the first-match export,
    // all.xlsx for the all-matches export.
    chooser->Answers = {first, all};
    FPrompter->Answers = {mrNo};

    ASSERT_TRUE(Window->Action(QStringLiteral("ReportFirstMatchExport"))->Run());
    EXPECT_TRUE(FPrompter->Messages.contains(
        QStringLiteral("Would you like to set the player status as warned for their first matches?")));
    const TWorkbook firstBook = ReadXlsxWorkbook(first);
    ASSERT_EQ(firstBook.SheetCount(), 1);
    // Row 0 holds the headings and the players start at row 1. Indexes count from 0, so a column
    // added or removed before this one shifts the heading and fails the check.
    EXPECT_EQ(firstBook.Sheet(0).Text(0, 37), QStringLiteral("Status5"));
    // Sorted by name: Ames, then Baker.
    const QString ames = FTournament.Players->GetItem(0)->FName;
    const QString baker = FTournament.Players->GetItem(1)->FName;
    EXPECT_EQ(firstBook.Sheet(0).Text(1, 0), ames);
    EXPECT_EQ(firstBook.Sheet(0).Text(2, 0), baker);

    ASSERT_TRUE(Window->Action(QStringLiteral("ReportAllPlayerMatchesExport"))->Run());
    const TWorkbook allBook = ReadXlsxWorkbook(all);
    ASSERT_EQ(allBook.SheetCount(), 1);
    EXPECT_EQ(allBook.Sheet(0).Text(0, 13), QStringLiteral("Matches"));
    // The picker's order.
    EXPECT_EQ(allBook.Sheet(0).Text(1, 0), baker);
    EXPECT_EQ(allBook.Sheet(0).Text(2, 0), ames);
    // One pick for each of the two exports; the coach list runs after this count.
    EXPECT_EQ(picked, 2);

    // The dialog is rejected from the callback, because Run does not return while it is open
    // modally.
    EXPECT_TRUE(WithModalDialog(
        "frmPrintCoachList", [&] { Window->Action(QStringLiteral("actReportCoachList"))->Run(); },
        [](QDialog* d) { d->reject(); }));
}

TEST_F(CoachReportsCommandTest, AStoredPlayersPerCoachBelowOneOpensAsOne)
{
    // Only the value loaded into the model is checked, not the row stored in the file.
    OpenFile(QStringLiteral("0"));
    EXPECT_EQ(FTournament.FPlayersPerCoach, 1);
}

} // namespace
