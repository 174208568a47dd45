// The windows of tournament copies driven as the user does: the results and schedule wizards, Save As New
// Tournament and the tournament definitions.
#include "tests/exchange/copies/CopyFixture.h"

#include "exchange/copies/TournamentCopy.h"
#include "exchange/ui/copies/CopyWizards.h"
#include "exchange/ui/copies/TournamentDefinitions.h"
#include "exchange/ui/copies/TournamentSaveAs.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// 46000 is 9 December 2025.
const QDate FirstDay(2025, 12, 9);

// Adds two tournament days to the copy fixture and scripts the message boxes and the file dialog.
// The tests change the open file or its copies with SQL first and call Load() afterwards, so that
// the model in memory matches the open file when a window is built.
class CopyWindowsTest : public CopyFixture {
  protected:
    void SetUp() override
    {
        CopyFixture::SetUp();
        // Set before a test builds its window, so that the windows can find the system data
        // archive.
        SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
        // Dates are stored as day numbers with the time as a fraction: 46000 is the first day,
        // 46001 the second, and 46000.5 is noon on the first.
        Exec("insert into tournamentday (id, tournamentday) values (1, 46000)");
        Exec("insert into tournamentday (id, tournamentday) values (2, 46001)");
    }
    ScopedPrompter FPrompter;
    ScopedFileChooser FChooser;
};

TEST_F(CopyWindowsTest, ResultsWizardRefusesWrongFilesThenImportsAndRemembersTheCopy)
{
    const QString other = Copy(QStringLiteral("other.zj"));
    // A copy with another UniCode counts as one of a different tournament, although the rest of
    // its content is the same.
    ExecIn(other, "update settings set Value = 'Elsewhere' where name = 'UniCode'");
    const QString copy = Copy();
    ExecIn(copy, "update playermatch set winner = 1 where id = 201");
    ExecIn(copy, "update playermatch set winner = 2 where id = 202");
    // Makes the entries in the copy differ from the open file. Of the two winners set above one
    // result is counted as imported, and the list has a single line about changed entries.
    ExecIn(copy, "update playermatch set entry = 0 where id = 304");
    Load();

    TfrmImportResults w;
    EXPECT_EQ(w.windowTitle(), "Import Results");
    EXPECT_EQ(w.HelpContextId(), 11200);
    EXPECT_NE(w.findChild<QPushButton*>(QStringLiteral("Button10")), nullptr);
    EXPECT_EQ(w.lblPageTitle->text(), "File");
    EXPECT_EQ(w.btnNext->text(), "Finish");
    EXPECT_FALSE(w.btnNext->isEnabled());
    EXPECT_FALSE(w.btnBack->isEnabled());
    // The window is never shown, so isVisible() would be false for every control. isVisibleTo()
    // tells whether the button would appear together with the window.
    EXPECT_FALSE(w.btnGroen->isVisibleTo(&w));
    // Ctrl+Alt+Shift+F5 reveals the button. sendEvent() delivers the key before it returns, so the
    // effect can be checked at once.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&w, &key);
    EXPECT_TRUE(w.btnGroen->isVisibleTo(&w));

    // Two files that must be refused, each with its own message: the open file itself and the copy
    // of another tournament.
    const struct {
        QString file;
        QString message;
    } refusals[] = {{FFile, QLatin1String(CopyIsOpenFileText)}, {other, QLatin1String(CopyOfOtherTournamentText)}};
    for (const auto& r : refusals) {
        FPrompter->Messages.clear();
        // Some text is put in first, so that the empty box afterwards shows the refusal cleared
        // it.
        w.Edit1->setText(QStringLiteral("before"));
        FChooser->Answers.push_back(r.file);
        w.Button3->click();
        EXPECT_EQ(FPrompter->Messages, QStringList{r.message});
        EXPECT_EQ(w.Edit1->text(), QString());
        EXPECT_FALSE(w.btnNext->isEnabled());
    }

    FChooser->Answers.push_back(copy);
    w.Button3->click();
    EXPECT_EQ(w.Edit1->text(), copy);
    ASSERT_TRUE(w.btnNext->isEnabled());
    // Neither box ticked: Finish does nothing.
    w.chkImportResults->setChecked(false);
    w.chkImportPayments->setChecked(false);
    w.btnNext->click();
    EXPECT_EQ(w.ActivePage(), 0);

    w.chkImportResults->setChecked(true);
    w.btnNext->click();
    EXPECT_EQ(w.ActivePage(), 1);
    EXPECT_EQ(w.lblPageTitle->text(), "Wait");
    EXPECT_EQ(w.lblPageSubtitle->text(), "Please wait while the results are imported.");
    EXPECT_EQ(w.btnNext->text(), "Close");
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_FALSE(w.btnCancel->isEnabled());
    EXPECT_EQ(w.lblNumResults->text(), "1 results imported.");
    ASSERT_EQ(w.lvDraw->topLevelItemCount(), 1);
    EXPECT_TRUE(w.lvDraw->topLevelItem(0)->text(1).startsWith("Entries changed on match "));
    EXPECT_EQ(Match(201)->FWinner, wnSide1);
    // The path is kept in the settings of the open file, where the schedule wizard below finds it
    // as well.
    EXPECT_EQ(ReadSettingMemoString(QLatin1String(ImportResultsFileSetting)), copy);

    // The next wizard offers the copy, which must still be chosen.
    TfrmImportSchedule next;
    EXPECT_EQ(next.Edit1->text(), copy);
    // The remembered path only fills the box. It has not been checked as a choice, so Next stays
    // disabled until the copy is chosen.
    EXPECT_FALSE(next.btnNext->isEnabled());
}

TEST_F(CopyWindowsTest, ScheduleWizardOffersTheNextDayAndImportsTheTickedLocations)
{
    const QString copy = Copy();
    // Both matches are planned on the second day in the copy only: 201 at noon (.5) and 202 at
    // 14:24 (.6 of a day). Court 42 lies in the Park, the location unticked further down.
    ExecIn(copy, "update playermatch set plandate = 46001.5, court = 41 where id = 201");
    ExecIn(copy, "update playermatch set plandate = 46001.6, court = 42 where id = 202");
    Load();
    {
        // On the last day no day is offered, and Next on the day page waits for one.
        ScopedClock clock(QDateTime(FirstDay.addDays(1), QTime(9, 0)));
        // Built after the clock is set, because the wizard selects its day from the current date.
        // The block ends the first clock before the second one starts.
        TfrmImportSchedule w;
        ASSERT_TRUE(w.ChooseCopy(copy));
        w.btnNext->click();
        EXPECT_EQ(w.ActivePage(), 1);
        EXPECT_EQ(w.lblPageTitle->text(), "Day");
        EXPECT_TRUE(w.btnBack->isEnabled());
        EXPECT_TRUE(w.lvDay->selectedItems().isEmpty());
        w.btnNext->click();
        EXPECT_EQ(w.ActivePage(), 1);
        w.btnBack->click();
        EXPECT_EQ(w.ActivePage(), 0);
    }
    // On 9 December the following day is 10 December, the second row of the list.
    ScopedClock clock(QDateTime(FirstDay, QTime(9, 0)));
    TfrmImportSchedule w;
    EXPECT_EQ(w.windowTitle(), "Import Schedule");
    ASSERT_EQ(w.lvDay->topLevelItemCount(), 2);
    ASSERT_EQ(w.lvDay->selectedItems().size(), 1);
    EXPECT_EQ(w.lvDay->selectedItems().first(), w.lvDay->topLevelItem(1)) << "tomorrow";
    QStringList locations;
    for (int i = 0; i < w.lvLocation->topLevelItemCount(); ++i) {
        locations << w.lvLocation->topLevelItem(i)->text(0);
        EXPECT_EQ(w.lvLocation->topLevelItem(i)->checkState(0), Qt::Checked);
    }
    EXPECT_EQ(locations, (QStringList{"<None>", "Hall", "Park"}));
    // Row 2 is the Park, after "<None>" and "Hall". Matches on its courts must now be left alone.
    w.lvLocation->topLevelItem(2)->setCheckState(0, Qt::Unchecked);

    ASSERT_TRUE(w.ChooseCopy(copy));
    // The first click leads to the day page; the second passes it with the day selected beforehand
    // and runs the import.
    w.btnNext->click();
    w.btnNext->click();
    EXPECT_EQ(w.ActivePage(), 2);
    EXPECT_EQ(w.btnNext->text(), "Close");
    EXPECT_FALSE(w.btnBack->isEnabled());
    ASSERT_EQ(w.lvMatch->topLevelItemCount(), 1);
    EXPECT_TRUE(w.lvMatch->topLevelItem(0)->text(0).endsWith(" - 1"));
    EXPECT_DOUBLE_EQ(Match(201)->FPlayTime, 46001.5);
    EXPECT_EQ(Match(202)->FPlayTime, 0.0) << "the Park was unticked";
}

TEST_F(CopyWindowsTest, SaveAsRefusesTheOpenFileAndMakesTheNewTournament)
{
    // One planned match in the original, so that the shift of the dates can be followed in the new
    // file.
    Exec("update playermatch set plandate = 46000.5 where id = 201");
    Load();
    TfrmTournamentSaveAs w;
    EXPECT_EQ(w.windowTitle(), "Save As New Tournament");
    EXPECT_EQ(w.HelpContextId(), 10400);
    EXPECT_EQ(w.dtStartDate->date(), FirstDay);
    EXPECT_FALSE(w.btnNext->isEnabled());

    FChooser->Answers.push_back(FFile);
    w.Button3->click();
    EXPECT_EQ(FPrompter->Messages, QStringList{"You cannot overwrite this file."});
    EXPECT_FALSE(w.ValidFile);

    // Puts a file at the target beforehand, which is what brings up the question about
    // overwriting.
    const QString target = Copy(QStringLiteral("2026.zj"));
    FPrompter->Messages.clear();
    FPrompter->Answers = {mrNo};
    FChooser->Answers.push_back(target);
    w.Button3->click();
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"If you overwrite the file " + target +
                          ", all existing data in that tournament will be lost.\r\nDo you want to continue?"});
    EXPECT_FALSE(w.ValidFile);
    // After the No the file has to be chosen again; a refused target is not kept.
    FPrompter->Answers = {mrYes};
    FChooser->Answers.push_back(target);
    w.Button3->click();
    ASSERT_TRUE(w.ValidFile);
    EXPECT_TRUE(w.btnNext->isEnabled());

    // Seven days later than the first day offered: day 46000 becomes 46007 and the match at
    // 46000.5 becomes 46007.5, with its time of day unchanged.
    w.dtStartDate->setDate(FirstDay.addDays(7));
    // Taken just before the save, to prove byte for byte that the original file is not touched.
    const QByteArray original = Bytes(FFile);
    w.btnNext->click();
    // The new file is now the open one, so the settings, counts and values read below come from
    // it.
    EXPECT_EQ(DM->TournamentFileName(), target);
    EXPECT_EQ(Bytes(FFile), original);
    EXPECT_EQ(ReadSettingString(QStringLiteral("Tournament"), QString()), "Copy of Open 2025");
    EXPECT_EQ(ReadSettingString(QStringLiteral("UniCode"), QString()).size(), 18);
    EXPECT_DOUBLE_EQ(FTournament.TournamentDays->GetItem(0)->FDate, 46007);
    // The players are gone from the model as well as from the file, while match 201 is still there
    // with its new date.
    EXPECT_EQ(FTournament.Players->Count(), 0);
    EXPECT_EQ(Count("player"), 0);
    EXPECT_DOUBLE_EQ(Value("playermatch", 201, "plandate").toDouble(), 46007.5);
}

TEST_F(CopyWindowsTest, SaveAsToAnUnwritablePlaceKeepsTheOriginalOpen)
{
    Load();
    TfrmTournamentSaveAs w;
    bool opened = false;
    // Records the call and reports success in one expression; the call must not happen, since
    // there is no new file to open.
    w.OnOpenFile = [&](const QString&) { return opened = true; };
    // The folder does not exist, yet the target is accepted here: the failure comes only when
    // saving.
    ASSERT_TRUE(w.ChooseTarget(FDir.filePath(QStringLiteral("missing/new.zj"))));
    EXPECT_FALSE(w.SaveAsNewTournament());
    EXPECT_FALSE(opened);
    EXPECT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(DM->TournamentFileName(), FFile);
    // Not just the file name but also the connection and the players in memory must survive the
    // failed save.
    EXPECT_TRUE(FModule.ADOConnection1.Connected());
    EXPECT_EQ(FTournament.Players->Count(), 4);

    // A new file that will not open: the original is opened again.
    QStringList openedFiles;
    // Opens nothing but the original. The new file is thus made but refused on opening, and the
    // window has to return to the old one.
    w.OnOpenFile = [&](const QString& file) {
        openedFiles << file;
        return file == FFile;
    };
    const QString target = FDir.filePath(QStringLiteral("new.zj"));
    ASSERT_TRUE(w.ChooseTarget(target));
    FPrompter->Messages.clear();
    EXPECT_FALSE(w.SaveAsNewTournament());
    // The order matters: first the attempt at the new file, then the way back.
    EXPECT_EQ(openedFiles, (QStringList{target, FFile}));
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.first().contains(QStringLiteral("stays open")));
}

TEST_F(CopyWindowsTest, DefinitionsDialogDeletesTheSelectedDefinition)
{
    Exec("insert into tournamentinformation (id, informationtype, tournamentid, downloaddate) "
         "values (9, 5, 'T-9', 46000.5)");
    // Ties event 1 to the definition, so that the deletion has a link to undo.
    Exec("update event set tournamentinformationid = 9, foreignid = 'F1' where id = 1");
    Load();
    TfrmTournamentDefinitions d;
    EXPECT_EQ(d.windowTitle(), "Tournament Definitions");
    EXPECT_FALSE(d.btnReset->isVisibleTo(&d));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&d, &key);
    EXPECT_TRUE(d.btnReset->isVisibleTo(&d));
    ASSERT_EQ(d.lvDefinition->topLevelItemCount(), 1);
    EXPECT_EQ(d.lvDefinition->topLevelItem(0)->text(0), "T-9");
    EXPECT_EQ(d.lvDefinition->topLevelItem(0)->text(2), "1");

    // Nothing is selected yet, so the click only asks for a selection and the question about
    // deleting does not come.
    d.btnDelete->click();
    EXPECT_EQ(FPrompter->Messages, QStringList{"Selecteer een toernooi definitie."});

    d.lvDefinition->setCurrentItem(d.lvDefinition->topLevelItem(0));
    FPrompter->Messages.clear();
    FPrompter->Answers = {mrNo};
    d.btnDelete->click();
    EXPECT_EQ(d.lvDefinition->topLevelItemCount(), 1) << "No keeps it";
    FPrompter->Answers = {mrYes};
    d.btnDelete->click();
    EXPECT_EQ(FPrompter->Messages.last(), "Weet u zeker dat u deze toernooidefinitie wilt verwijderen?");
    EXPECT_EQ(d.lvDefinition->topLevelItemCount(), 0);
    // Deleting the definition keeps the event but takes away its link, in the model and in the
    // file alike.
    EXPECT_EQ(FTournament.Events->ItemByID(1)->FForeignID, QString());
    EXPECT_EQ(Value("event", 1, "tournamentinformationid").toInt(), 0);
}

} // namespace
