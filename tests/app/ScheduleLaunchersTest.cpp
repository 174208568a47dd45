#include "app/ScheduleLaunchers.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "scheduling/ui/Planning.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ScriptedPrompter.h"

namespace {

const QString NotEnoughPlayers = QStringLiteral(
    "Not enough players are available for this match.\r\nDo you want to schedule this match anyway?");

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

}  // namespace
