// The draw commands that depend on the match selected in the active draw view.
#include "views/draws/DrawsView.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "views/ViewHost.h"
#include "views/roster/RosterLaunchers.h"

// Works out each command's state from the match alone, so null switches off the commands handled
// here. Call it again whenever the selection or the selected match's contents change.
void TDrawsView::UpdateDrawActions(TMatch* match)
{
    TActionManager& actions = FHost.Actions();
    // A command the host has not registered is skipped, so a host may offer fewer commands.
    const auto enable = [&actions](const char* name, bool available) {
        if (TCommandAction* action = actions.Find(QLatin1String(name)))
            action->SetAvailable(available);
    };
    TDraw* draw = match ? match->FDraw : nullptr;
    // A played-out match has a first source; a draw position (a first-round line) has none.
    const bool playedOut = match && match->FSource1;
    // Not simply the opposite of playedOut: without a match both are false.
    const bool position = match && !match->FSource1;
    const bool holdsEntry = match && match->FEntry;
    const bool doubles = draw && draw->FEvent && draw->FEvent->IsDoubles();
    const int drawType = draw ? int(draw->FDrawType) : int(dtNone);

    enable("DrawMatchProperties", playedOut);
    enable("DrawHighLightMatch", match != nullptr);
    // The edition's entry dialog may not have landed.
    enable("DrawEntryProperties", holdsEntry && Launchers().Has(EntryPropertiesLauncherName(Edition())));
    enable("DrawChangePartner", doubles && holdsEntry);
    enable("MatchSwitch12", doubles && holdsEntry);
    enable("DrawSelectEntry", position);
    // A position can be cleared when it holds an entry or a link, even if the link has not yet
    // brought an entry.
    enable("DrawDeleteEntry", position && (match->FEntry || match->FLink));
    for (const char* name :
         {"DrawClearMatch", "DrawShowMatch", "DrawSchedule", "DrawScheduleRound", "DrawClearRoundSchedule"})
        enable(name, playedOut);
    const bool roundRobin = draw && draw->IsRoundRobin();
    enable("DrawScheduleRoundRobin", roundRobin);
    enable("actDrawRoundRobinResults", roundRobin);
    enable("DrawLinksThis", draw && draw->FLinks && draw->FLinks->Count() > 0);
    enable("DrawStandingsThis", drawType == dtRoundRobin || drawType == dtRoundRobinHomeAndAway ||
                                    drawType == dtRoundRobin3Times || drawType == dtRoundRobin4Times);
    // match needs no null check here: drawType is dtSwissLadder only if a draw was found, and the
    // draw came from the match.
    const bool swissRound = drawType == dtSwissLadder && match->FRoundNr > 0;
    enable("DrawGenerateSwissLadder", swissRound);
    // This command is also hidden, not just disabled, outside a Swiss ladder round.
    if (TCommandAction* swiss = actions.Find(QStringLiteral("DrawGenerateSwissLadder")))
        swiss->setVisible(swissRound);
}
