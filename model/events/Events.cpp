/*
 * Creates, links, saves and deletes events, their stages and the stage entries that join an entry
 * to a stage. The setters go through SetRef, which keeps the reference and the owner's list in
 * step. Save and Delete either queue the work in the tournament's transaction or fire the
 * tournament's handler at once. Each Delete fetches the tournament first, then clears the links,
 * withdraws pending saves, records the deletion and leaves the collection last.
 */
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"

using namespace model;

// --- events

TEvent::TEvent(TModelCollectionBase* collection)
    : FEntries(std::make_unique<TEntryList>()),
      FDraws(std::make_unique<TDrawList>()),
      FEventSubMatches(std::make_unique<TEventSubMatchList>()),
      FAvailability(std::make_unique<TAvailabilityList>()),
      FRatingSections(std::make_unique<TRatingSectionList>()),
      FEventPrizeMoneys(std::make_unique<TEventPrizeMoneyList>()),
      FPlayerPrizeMoneys(std::make_unique<TPlayerPrizeMoneyList>()),
      FStages(std::make_unique<TStageList>()),
      FEventParts(std::make_unique<TEventPartList>()),
      FDrawStats(std::make_unique<TDrawStats>()),
      FChildEvents(std::make_unique<TEventList>()),
      FOnlineEntries(std::make_unique<TOnlineEntryList>())
{
    (void)collection;
    FEventType = gtSingles;
    FGender = gdMen;
    FAllowOnlineEntry = true;
    FColor = clWhite;
    LastVisibleDraw = -1;
    LastVisibleRoster = -1;
    const int edition = Edition();
    // Draw sizes are preset only in the federation editions. The general values come first, and
    // the tests for editions 5 and 6 below then override some of them.
    if (IsFederationEdition(edition)) {
        FMainDrawSize = 32;
        FQualComposition = 0;
        FQualDrawSize = 32;
        FQualEndSize = 8;
        // The regional federation has no qualifying by default, the seniors play none at all.
        if (edition == 5)
            FQualDrawSize = 0;
        if (edition == 6) {
            FQualDrawSize = 0;
            FQualEndSize = 0;
        }
    }
}

TEvent::~TEvent() = default;

void TEvent::Save()
{
    // An event that belongs to no tournament has nowhere to be saved, so the call does nothing.
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
        tr->EventListSave->Add(this);  // appended at each save
    else
        Fire(t->FOnSaveEvent, this);
}

void TEvent::Delete()
{
    // Fetched before any link is cleared, because the cleaning up and the recording of the
    // deletion further down still need it.
    TTournament* t = GetTournament();
    TakeAndDeleteAll(*FAvailability);
    DeleteAll(*FEventSubMatches);
    DeleteAll(*FEventPrizeMoneys);
    DeleteAll(*FPlayerPrizeMoneys);
    DeleteAll(*FRatingSections);
    DeleteAll(*FEventParts);
    DeleteAll(*FOnlineEntries);
    // Child events are not deleted with their parent; they stay as events without one.
    DetachAll(*FChildEvents, [&](TEvent* child) {
        child->SetParentEvent(nullptr);
    });
    SetBlock(nullptr);
    SetParentEvent(nullptr);
    SetLeague(nullptr);
    SetDrawFormat(nullptr);
    SetTournamentInformation(nullptr);
    SetLeagueScoringFormat(nullptr);
    // Each stage deletes its stage entries and releases its draws, so the entries and draws
    // detached below no longer refer to a stage of this event.
    DeleteAll(*FStages);
    // Callers delete only events without entries and draws; any left must not keep the event.
    DetachAll(*FEntries, [&](TEntry* e) {
        e->SetEvent(nullptr);
    });
    DetachAll(*FDraws, [&](TDraw* d) {
        d->SetEvent(nullptr);
    });
    if (t) {
        // These objects point to the event without being listed by it, so the tournament's lists
        // have to be searched and each pointer cleared, or it would outlive the event.
        for (TWithDrawal* w : *t->Withdrawals)
            if (w->FEvent == this)
                w->FEvent = nullptr;
        for (TCodeViolation* cv : *t->CodeViolations)
            if (cv->FEvent == this)
                cv->FEvent = nullptr;
        for (TEventInfo* info : *t->EventInfoList)
            if (info->FEvent == this)
                info->FEvent = nullptr;
        for (TPlayerList* list : {t->PlayersList.get(), t->TeamsList.get()})
            if (list->RankingEvent == this)
                list->RankingEvent = nullptr;
        TOrvaneTransaction* tr = t->Transaction();
        // Waiting saves go first, since the queue holds pointers and may contain the event several
        // times. The deletion is queued by ID, which stays usable when the object is gone.
        RemoveAll<TEvent>(*tr->EventListSave, this);
        if (tr->Queues())
            AddIDOnce(tr->EventListDelete, FID);
        else
            Fire(t->FOnDeleteEvent, this);
    }
    // Leaving the collection has to be the last step, as the object must not be relied on
    // afterwards.
    if (Collection())
        Collection()->Remove(this);
}

// Only values that are set appear after the gender and type: ages 12 and 14 without a level or fee
// add " MinAge:12 MaxAge:14".
QString TEvent::PropertiesLog() const
{
    QString s = GenderName(FGender) + QLatin1Char(' ') + GameTypeName(FEventType);
    if (FMaxLevel)
        s += QStringLiteral(" Level:") + FMaxLevel->FName;
    if (FMinAge != 0)
        s += QStringLiteral(" MinAge:") + QString::number(FMinAge);
    if (FMaxAge != 0)
        s += QStringLiteral(" MaxAge:") + QString::number(FMaxAge);
    if (FFee.Raw() != 0)
        s += QStringLiteral(" Fee:") + CurrencyToText(FFee);
    return s;
}

void TEvent::SetBlock(TEventScheduleBlock* value)
{
    // Takes the event out of the former block's list and puts it into the new one's; null only
    // unlinks it. Assigning the field directly would leave the two sides in disagreement.
    SetRef(this, FBlock, value, &TEventScheduleBlock::FEvents);
}

void TEvent::SetDrawFormat(TDrawFormat* value)
{
    SetRef(this, FDrawFormat, value, &TDrawFormat::FEvents);
}

void TEvent::SetLeague(TLeague* value)
{
    SetRef(this, FLeague, value, &TLeague::FEvents);
}

void TEvent::SetLeagueScoringFormat(TLeagueScoringFormat* value)
{
    SetRef(this, FLeagueScoringFormat, value, &TLeagueScoringFormat::FEvents);
}

void TEvent::SetParentEvent(TEvent* value)
{
    // Here both ends are events: the parent lists this one among its child events.
    SetRef(this, FParentEvent, value, &TEvent::FChildEvents);
}

void TEvent::SetTournamentInformation(TTournamentInformation* value)
{
    SetRef(this, FTournamentInformation, value, &TTournamentInformation::FEvents);
}

// --- stages

TStage::TStage(TModelCollectionBase* collection)
    : FStageEntryList(std::make_unique<TStageEntryList>()),
      FDrawList(std::make_unique<TDrawList>()),
      FDrawStats(std::make_unique<TDrawStats>())
{
    (void)collection;
    // The entry views of the federation editions open sorted by their seventh column.
    LastSortColumn = IsFederationEdition(Edition()) ? 7 : 0;
}

TStage::~TStage() = default;

void TStage::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    // While the transaction queues, the handler is not called here; otherwise the stage is handed
    // to it immediately.
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
        tr->StageListSave->Add(this);  // appended at each save
    else
        Fire(t->FOnSaveStage, this);
}

void TStage::Delete()
{
    // The tournament is fetched before SetEvent clears the stage's link to its event.
    TTournament* t = GetTournament();
    SetEvent(nullptr);
    // This removes only the places in the stage; the entries themselves stay in the event.
    DeleteAll(*FStageEntryList);
    // Draws and scoring formats must not keep the freed stage.
    DetachAll(*FDrawList, [&](TDraw* d) {
        d->SetStage(nullptr);
    });
    SetScoringFormat(nullptr);
    SetScoringFormatCons(nullptr);
    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        // A queued save must not remain, or the transaction would still hold a pointer to the
        // deleted stage.
        RemoveAll<TStage>(*tr->StageListSave, this);
        if (tr->Queues())
            AddIDOnce(tr->StageListDelete, FID);
        else
            Fire(t->FOnDeleteStage, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TStage::SetEvent(TEvent* value)
{
    // This changes the stage lists of both events, so code that moves stages in a loop has to walk
    // a copy, as MergeTo does.
    SetRef(this, FEvent, value, &TEvent::FStages);
}

void TStage::SetDisplayOrder(int value)
{
    // The given value is ignored for alternates and exclude stages, whose order is their type
    // number. The type must therefore be set before this call, and callers that need to know
    // whether anything changed compare the field before and after.
    if (IsExclusive())
        FDisplayOrder = FStageType;
    else
        FDisplayOrder = value;
}

void TStage::SetScoringFormat(TScoringFormat* value)
{
    SetRef(this, FScoringFormat, value, &TScoringFormat::FStages);
}

void TStage::SetScoringFormatCons(TScoringFormat* value)
{
    // Consolation formats have a list of their own, so a stage can use one scoring format in both
    // roles and release each separately.
    SetRef(this, FScoringFormatCons, value, &TScoringFormat::FConsStages);
}

// --- stage entries

TStageEntry::TStageEntry(TModelCollectionBase* collection)
{
    (void)collection;
}

void TStageEntry::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    // A stage entry is queued once however often it is saved, unlike events and stages. The queue
    // holds the object itself, so changes made before it is processed need no second place.
    if (tr->Queues())
        AddOnce<TStageEntry>(*tr->StageEntryListSave, this);
    else
        Fire(t->FOnSaveEntryStage, this);
}

void TStageEntry::Delete()
{
    TTournament* t = GetTournament();
    // Clearing both links takes the row out of the entry's list and the stage's list. A loop over
    // either list must therefore work on a copy or detach as it goes.
    SetEntry(nullptr);
    SetStage(nullptr);
    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        RemoveAll<TStageEntry>(*tr->StageEntryListSave, this);
        if (tr->Queues())
            AddIDOnce(tr->StageEntryListDelete, FID);
        else
            Fire(t->FOnDeleteEntryStage, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TStageEntry::SetEntry(TEntry* value)
{
    // Moves the row to another entry while its stage and status stay as they are, which is how a
    // merge keeps a place in a draw.
    SetRef(this, FEntry, value, &TEntry::FStageEntries);
}

void TStageEntry::SetStage(TStage* value)
{
    // The entry stays the same and only the stage changes. The caller saves afterwards, as the
    // setter does not.
    SetRef(this, FStage, value, &TStage::FStageEntryList);
}

// --- event settings

TEventSettings::TEventSettings() : FDraws(std::make_unique<TDrawSettings>(::Tournament)) {}

TEventSettings::~TEventSettings() = default;
