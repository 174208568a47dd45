// The handlers the window gives the tournament for its draw events: what goes into a draw position, the
// repaint of a draw's views, an event's status change and the templates of progressive knock-outs.
#include "views/draws/DrawsView.h"

#include "foundation/ArchiveGraphic.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "views/EventTrees.h"
#include "views/draws/DrawLaunchers.h"

namespace {
// The tournament log's category and action of a filled draw position.
constexpr int LogCategoryDraw = 4;
constexpr int LogActionSelectInDraw = 9;

// True when nothing is to be replaced or the user agreed to replace it. A bye counts as something to
// replace only for an entry.
bool ConfirmReplace(const TMatch* position, const QString& replacement, bool byeCounts)
{
    QString current;
    if (position->FEntry)
        current = position->FEntry->Caption(false);
    else if (position->FLink)
        current = position->FLink->FName;
    else if (byeCounts && position->FShowBye)
        current = QStringLiteral("Bye");
    else
        return true;
    return MessageDlg(QStringLiteral("Are you sure you want to replace %1 by %2?").arg(current, replacement),
                      TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

// The entry a position no longer holds leaves the stage's list when the referee says it is withdrawn; left on
// it, the list would count one entry more than the draw has lines.
void AskWhereReplacedGoes(const TMatch* position, TEntry* replaced)
{
    if (replaced && position->FDraw)
        replaced->AskWithdrawnFromStage(position->FDraw->FStage);
}

// A lucky loser the list brought joins the draw's stage as a lucky loser, unless he holds a status there already.
void AdmitLuckyLoser(TEntry* entry, const TMatch* position)
{
    TStageEntry* stageEntry = position->FDraw ? entry->AddToStage(position->FDraw->FStage) : nullptr;
    if (stageEntry && stageEntry->FStatus == escNone) {
        stageEntry->FStatus = escLuckyLoser;
        stageEntry->Save();
    }
}

bool IsKNLTBOrganization(int organization)
{
    return organization == KOrganizationKNLTBRule1 || organization == KOrganizationKNLTB;
}
} // namespace

void TDrawsView::LogDrawLine(TMatch* match, const QString& what, const QString& detail)
{
    TTournamentLog& log = TheTournamentLog();
    log.AddComputerInfo();
    log.Add(what);
    log.Add(QStringLiteral("Draw:") + (match->FDraw ? match->FDraw->FullDrawName() : QString()));
    log.Add(QStringLiteral("Line:") + QString::number(match->FPlanning % 1000));
    log.Add(detail);
    SaveTournamentLog(LogCategoryDraw, LogActionSelectInDraw, match->ID());
}

void TDrawsView::LogSelectedEntry(TMatch* match, TEntry* entry)
{
    const TStageEntry* stageEntry =
        match->FDraw && match->FDraw->FStage ? entry->FStageEntries->FindStage(match->FDraw->FStage) : nullptr;
    const QString seed = stageEntry ? stageEntry->Seed() : QString();
    const QString status = stageEntry ? stageEntry->StatusName() : QString();
    LogDrawLine(match, QStringLiteral("Select player in draw"),
                QStringLiteral("Entry:") + entry->Caption(false) +
                    QStringLiteral("[Seed: %1] [Status: %2]").arg(seed, status));
}

void TDrawsView::SelectEntryForPosition(TMatch* match, TStageEntryList* stageEntries, TStageEntryList* allEntries,
                                        TLinkList* links)
{
    const auto* choose = Launchers().Find<TSelectEntryLauncher>(SelectEntryLauncherName());
    if (!match || !choose)
        return;
    // The chooser writes before it returns (an entry of another stage joins the draw's stage, a placeholder
    // link is saved): a participant who has played on is refused before it opens. The checks after it hold
    // a result that came in while it was open.
    if (TMatch::SayPlayedOn(match->PlacementBlocker()))
        return;
    TSelectEntryChoice choice;
    if (!(*choose)(match, stageEntries, allEntries, links, choice))
        return;
    // The change is counted for the published days once it is sure to happen: a declined replacement
    // changes nothing and must not count.
    const auto countChange = [match] {
        if (Edition() == 1)
            if (TTournament* t = match->GetTournament())
                t->UpdateStatus(SelectEntryStatusUpdate, match);
    };
    if (choice.Entry) {
        TEntry* entry = choice.Entry;
        // A lucky loser goes on the line with the placeholder that names him; any other entry keeps the line's link.
        TLink* link = choice.LuckyLoser && choice.Link ? choice.Link : match->FLink;
        if (TMatch::SayPlayedOn(match->PlacementBlocker(entry, link)) ||
            !ConfirmReplace(match, entry->Caption(false), true))
            return;
        countChange();
        TEntry* replaced = match->FEntry != entry ? match->FEntry : nullptr;
        if (choice.LuckyLoser)
            AdmitLuckyLoser(entry, match);
        match->PlaceParticipant(entry, link);
        if (choice.SwitchPlayer12)
            entry->Switch();
        entry->CheckConflicts(true);
        LogSelectedEntry(match, entry);
        AskWhereReplacedGoes(match, replaced);
    } else if (choice.Link) {
        TLink* link = choice.Link;
        if (TMatch::SayPlayedOn(match->PlacementBlocker(nullptr, link)) || !ConfirmReplace(match, link->FName, false))
            return;
        countChange();
        TEntry* replaced = match->FEntry;
        // A link whose place is decided brings its participant with it.
        match->PlaceParticipant(nullptr, link);
        LogDrawLine(match, QStringLiteral("Select link in draw"), QStringLiteral("Link:") + link->FName);
        AskWhereReplacedGoes(match, replaced != match->FEntry ? replaced : nullptr);
    } else {
        countChange();
    }
    if (choice.ByeSelected) {
        match->FShowBye = true;
        LogDrawLine(match, QStringLiteral("Select BYE in draw"), QStringLiteral("Link:BYE"));
    }
    // Placing a participant saved the line; a bye shown, or nothing chosen, is saved here.
    if (!(choice.Entry || choice.Link) || choice.ByeSelected)
        match->Save();
    CallTVHook(FTVHooks.SendTournamentTV);
}

void TDrawsView::SelectConsolationEntryForPosition(TMatch* match, TStageEntryList* stageEntries, TLinkList* links)
{
    const auto* choose = Launchers().Find<TSelectEntryLauncher>(SelectEntryLauncherName());
    if (!match || !choose || TMatch::SayPlayedOn(match->PlacementBlocker()))
        return;
    TSelectEntryChoice choice;
    if (!(*choose)(match, stageEntries, nullptr, links, choice))
        return;
    if (choice.Entry) {
        if (TMatch::SayPlayedOn(match->PlacementBlocker(choice.Entry, match->FLink)))
            return;
        match->PlaceParticipant(choice.Entry, match->FLink);
        choice.Entry->CheckConflicts(true);
        LogSelectedEntry(match, choice.Entry);
    } else if (choice.Link) {
        if (TMatch::SayPlayedOn(match->PlacementBlocker(match->FEntry, choice.Link)))
            return;
        match->PlaceParticipant(match->FEntry, choice.Link);
    } else {
        match->Save();
    }
}

void TDrawsView::ReadDrawTemplate(TDraw* draw, TStringList* lines)
{
    if (!draw || !lines || draw->FDrawType != dtProgressiveKnockout)
        return;
    const int size = draw->FDrawSize;
    if (size == 8 || size == 16 || size == 32)
        LoadStringsFromArchive(*lines, QStringLiteral("drawtemplates\\ProgressiveKnockout%1.csv").arg(size));
}

void TDrawsView::EventStatusChanged(TEvent* event)
{
    if (event)
        FTrees.UpdateEventIcon(event);
    TTournament* t = ::Tournament;
    if (!t)
        return;
    const bool knltb = IsKNLTBOrganization(t->FOrganization);
    if (!((t->FTournamentType == 1 && knltb) || UseSubmitResults))
        return;
    int unfinished = 0;
    int finished = 0;
    for (const TEvent* e : *t->Events) {
        switch (e->FEventStatus) {
        case esNoPlayersInDraw:
        case esNoSchedule:
        case esPartialSchedule:
        case esScheduled:
            ++unfinished;
            break;
        case esFinished:
            ++finished;
            break;
        default:
            break;
        }
    }
    if (!t->Active() || unfinished > 0 || finished == 0)
        return;
    if (knltb)
        ShowInformation(QStringLiteral(
            "Uw toernooi is klaar.\r\nNa afloop van een open toernooi dient u de uitslagen te versturen naar de "
            "KNLTB.\r\nU kunt nu onder menu [toernooi- KNLTB - Uitslagen versturen] het uitslagen bestand aanmaken "
            "en versturen."));
    else
        ShowInformation(QStringLiteral("Your tournament is finished.\r\nYou can now submit the results.\r\nPlease use "
                                       "menu function Tournament > Submit Tournament Results."));
}
