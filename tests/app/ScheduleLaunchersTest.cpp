#include "app/ScheduleLaunchers.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "scheduling/ui/Planning.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/MainViews.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

namespace {

const QString NotEnoughPlayers =
    QStringLiteral("Not enough players are available for this match.\r\nDo you want to schedule this match anyway?");

class ScheduleLaunchersTest : public MainWindowTest {
  protected:
    // A match of a two-line draw; side 2 stays empty unless asked.
    TMatch* AddMatch(bool bothSides)
    {
        TTournament& t = *::Tournament;
        if (t.TournamentDays->Count() == 0) {
            TTournamentDay* day = t.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 5, 1);
        }
        TEvent* event = t.Events->Add();
        TDraw* draw = t.Draws->Add();
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        TMatch* line1 = t.Matches->Add();
        TMatch* line2 = t.Matches->Add();
        TMatch* match = t.Matches->Add();
        for (TMatch* row : {line1, line2, match})
            row->SetDraw(draw);
        match->FSource1 = line1;
        match->FSource2 = line2;
        line1->FWinnerTo = match;
        line2->FWinnerTo = match;
        for (TMatch* line : bothSides ? std::vector<TMatch*>{line1, line2} : std::vector<TMatch*>{line1}) {
            TEntry* entry = t.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(t.Players->Add());
            line->SetEntry(entry);
        }
        return match;
    }

    ScopedPrompter Prompter;
};

TEST_F(ScheduleLaunchersTest, ThePlanRequestAsksForAMatchThatCannotBePlayedYet)
{
    EXPECT_NE(Launchers().Find<TPlanMatchLaunch>(PlanMatchLauncher), nullptr) << "the window registered the dialog";
    // The matches view takes the tournament's plan requests once a file opens.
    Window->Views().AssignTournamentHandlers(*::Tournament);
    QList<TMatch*> planned;
    TScopedLauncher<TPlanMatchLaunch> launcher(PlanMatchLauncher, [&](TMatch* match) {
        planned << match;
        return true;
    });
    TMatch* open = AddMatch(false);
    const struct {
        int answer;
        int launches;
    } cases[] = {{mrNo, 0}, {mrYes, 1}};
    for (const auto& c : cases) {
        planned.clear();
        Prompter->Messages.clear();
        Prompter->Answers = {c.answer};
        open->Plan();
        ASSERT_EQ(Prompter->Messages.size(), 1);
        EXPECT_EQ(Prompter->Messages[0], NotEnoughPlayers);
        EXPECT_EQ(Prompter->Types[Prompter->Types.size() - 1], TMsgDlgType::mtWarning);
        EXPECT_EQ(planned.size(), c.launches);
    }

    TMatch* playable = AddMatch(true);
    planned.clear();
    Prompter->Messages.clear();
    playable->Plan();
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    ASSERT_EQ(planned.size(), 1);
    EXPECT_EQ(planned[0], playable);
}

} // namespace

namespace {

class PlanLauncherFileTest : public TFileWindowTest<TfrmMain> {};

TEST_F(PlanLauncherFileTest, TheDialogOpensOverTheMainWindowWithItsPictures)
{
    Window->OpenFile(MakeFile(QStringLiteral("plan.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    FTournament.TournamentDays->SetNrOfTimesPerDay(2);
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 1);
    day->FTournamentTimes->GetItem(0)->FTime = EncodeTime(9, 0, 0, 0);
    day->FTournamentTimes->GetItem(1)->FTime = EncodeTime(10, 0, 0, 0);
    TDraw* draw = FTournament.Draws->Add();
    draw->FDrawType = dtElimination;
    TMatch* match = FTournament.Matches->Add();
    match->SetDraw(draw);
    match->FPlayTime = EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0);

    const auto* launch = Launchers().Find<TPlanMatchLaunch>(PlanMatchLauncher);
    ASSERT_NE(launch, nullptr);
    bool seen = false, ok = true;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (seen || !dialog || dialog->objectName() != QLatin1String("frmPlan"))
            return;
        seen = true;
        EXPECT_EQ(dialog->parentWidget(), Window.get());
        EXPECT_EQ(match->FPlayTime, 0) << "taken away while the dialog is open";
        // The highlight colours are the main window's swatches.
        EXPECT_FALSE(dialog->findChild<QComboBox*>(QStringLiteral("cbHighLight"))->itemIcon(1).isNull());
        dialog->reject();
    });
    poll.start();
    ok = (*launch)(match);
    poll.stop();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ok);
    EXPECT_EQ(match->FPlayTime, EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0));
}

} // namespace

// ==== Schedule checks and urgent matches ====
#include "tests/support/ModalDialog.h"
#include "views/draws/DrawCommandLaunchers.h"

namespace {

TEST_F(PlanLauncherFileTest, TheCheckListsOpenByNameOverTheWindowThatAsks)
{
    Window->OpenFile(MakeFile(QStringLiteral("checks.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 1);
    const struct {
        QString name;
        const char* window;
    } cases[] = {{ConflictsLauncherName(), "frmConflicts"},
                 {PlayerRestTimeLauncherName(), "frmPlayerRestTime"},
                 {ConflictSingleDoubleLauncherName(), "frmConflictSingleDouble"},
                 {ScheduleValidationLauncherName(), "frmScheduleValidation"},
                 {MatchPrioritiesLauncherName(), "frmMatchPriorities"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto* launch = Launchers().Find<TTournamentDialogLauncher>(c.name);
        ASSERT_NE(launch, nullptr);
        bool ok = true;
        const bool seen = WithModalDialog(c.window, [&] { ok = (*launch)(Window.get()); }, [&](QDialog* dialog) {
            EXPECT_EQ(dialog->parentWidget(), Window.get());
            dialog->reject();
        });
        EXPECT_TRUE(seen);
        EXPECT_FALSE(ok);
    }
}

} // namespace
// ==== end Schedule checks and urgent matches ====
