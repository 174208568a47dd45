/*
 * Implements a tournament entry: one or two players entered in an event, with rows that place the
 * entry in the event's stages. The setters link the entry to its event, players and rating
 * section, and the player setters then re-apply the tournament's partner order, which can lead
 * back through a switch to a save. Stage placement looks stages up through the event, so the event
 * must be set first. Saves and deletions go through the tournament's transaction, which either
 * queues them or has them fired at once as events. Moving and copying to another event build on
 * these same steps.
 */
#include "model/OrvaneTournament.h"

#include "platform/system/Edition.h"
#include "platform/system/Services.h"


using namespace model;

TEntry::TEntry(TModelCollectionBase* collection)
    : FMatches(std::make_unique<TMatchList>()),
      FScheduledMatches(std::make_unique<TMatchList>()),
      FStageEntries(std::make_unique<TStageEntryList>())
{
    (void)collection;
    // Switch saves only when the ID is above 0, so putting the partners of a new entry in order
    // does not write it.
    FID = -1;
    FChecked = true;
}

TEntry::~TEntry() = default;

void TEntry::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    // While the transaction queues, repeated saves leave the entry in the list once; otherwise the
    // handler runs at once.
    if (tr->Queues())
        AddOnce<TEntry>(*tr->EntryListSave, this);
    else
        Fire(t->FOnSaveEntry, this);
}

void TEntry::Delete()
{
    // Taken before the links are cleared, because the steps below still need it.
    TTournament* t = GetTournament();
    SetPlayer1(nullptr);
    SetPlayer2(nullptr);
    SetEvent(nullptr);
    SetRatingSection(nullptr);
    DeleteAll(*FStageEntries);
    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        // A save still waiting in the queue must go, or it would later refer to an entry that has
        // been removed.
        RemoveAll<TEntry>(*tr->EntryListSave, this);
        if (tr->Queues())
            AddIDOnce(tr->EntryListDelete, FID);
        else
            Fire(t->FOnDeleteEntry, this);
        // Rows that still hold the entry (callers should have asked CanDelete) must not keep it.
        DetachAll(*FMatches, [&](TMatch* m) {
            m->SetEntry(nullptr);
        });
        // Plain references to the entry elsewhere in the model.
        for (TStage* stage : *t->Stages)
            if (stage->SelectedEntry == this)
                stage->SelectedEntry = nullptr;
        for (TDraw* draw : *t->Draws)
            draw->DrawFinalPositionList->RemoveEntry(this);
        for (TPlayers* players : {t->Players.get(), t->Teams.get()})
            for (TPlayer* p : *players)
                for (auto& fm : p->FirstMatches)
                    if (fm->FEntry == this)
                        fm->FEntry = nullptr;
    }
    // This comes last because the entry may not outlive its removal from the collection.
    if (Collection())
        Collection()->Remove(this);
}

bool TEntry::CanDelete() const
{
    // Only matches block a deletion; stage rows do not, as Delete removes them itself.
    return FMatches->IsEmpty();
}

void TEntry::SetEvent(TEvent* value)
{
    // The former event is kept because the status update after the move needs both sides. The
    // partner order is not re-applied here, so set the event before the players.
    TEvent* former = FEvent;
    SetRef(this, FEvent, value, &TEvent::FEntries);
    TEvent::UpdateStatusAfterMove(former, value);
}

namespace {

// A player's entries stand in the order of the tournament's events, which the player views and
// lists rely on.
void SetEntryPlayer(TEntry* entry, TPlayer*& field, TPlayer* value)
{
    SetRef(entry, field, value, &TPlayer::FEntries);
    if (value)
        value->FEntries->SortEventOrder();
}

}  // namespace

// After every write of a player the partner order is re-applied.
void TEntry::SetPlayer1(TPlayer* value)
{
    SetEntryPlayer(this, FPlayer1, value);
    // At most one of the two rules acts: this one handles only mixed doubles, which the
    // alphabetical one skips.
    ShowWomenFirst();
    ShowPartnersAlpha();
}

void TEntry::SetPlayer2(TPlayer* value)
{
    SetEntryPlayer(this, FPlayer2, value);
    ShowWomenFirst();
    ShowPartnersAlpha();
}

// Keeps the given order of the partners: neither order rule runs, so no switch and no save can
// follow.
void TEntry::SetPlayersAsStored(TPlayer* player1, TPlayer* player2)
{
    SetEntryPlayer(this, FPlayer1, player1);
    SetEntryPlayer(this, FPlayer2, player2);
}

void TEntry::SetRatingSection(TRatingSection* value)
{
    SetRef(this, FRatingSection, value, &TRatingSection::Entries);
}

TStageEntry* TEntry::AddToStage(TStage* stage)
{
    if (!stage)
        return nullptr;
    // An entry has one row per stage, so asking again returns the existing row instead of adding a
    // second.
    if (TStageEntry* existing = FStageEntries->FindStage(stage))
        return existing;
    TTournament* t = GetTournament();
    if (!t)
        return nullptr;
    TStageEntry* se = t->StageEntries->Add();
    se->SetEntry(this);
    se->SetStage(stage);
    se->Save();
    return se;
}

void TEntry::Switch()
{
    if (!FPlayer2)
        return;
    TPlayer* former1 = FPlayer1;
    TPlayer* former2 = FPlayer2;
    // Past the player setters: they re-apply the partner order, which would undo a switch the user asked for.
    // The order rules switch only into the order they want, so they need no second look either.
    SetEntryPlayer(this, FPlayer1, nullptr);
    // Both fields are emptied before they are refilled, so the same player never stands in both at
    // once.
    SetEntryPlayer(this, FPlayer2, nullptr);
    SetEntryPlayer(this, FPlayer1, former2);
    SetEntryPlayer(this, FPlayer2, former1);
    if (FID > 0)
        Save();
}

void TEntry::ShowWomenFirst()
{
    TTournament* t = GetTournament();
    if (!t || (t->FShowWomenFirst != 1 && t->FShowWomenFirst != 2))
        return;
    if (!FEvent || FEvent->FGender != gdMixed || !FEvent->IsDoubles() || !FPlayer1 || !FPlayer2)
        return;
    const int first = t->FShowWomenFirst == 1 ? gdWomen : gdMen; // the gender that goes first
    const int other = t->FShowWomenFirst == 1 ? gdMen : gdWomen;
    // With setting 1, a man followed by a woman is switched, while two women stay as they are.
    if (FPlayer2->FGender == first && FPlayer1->FGender != first)
        Switch();
    else if (FPlayer2->FGender == gdNone && FPlayer1->FGender == other)
        Switch();
}

void TEntry::ShowPartnersAlpha()
{
    TTournament* t = GetTournament();
    if (!t || !t->FShowPartnersAlpha || !FEvent || (FEvent->FGender == gdMixed && FEvent->IsDoubles()) || !FPlayer1 ||
        !FPlayer2)
        return;
    if (ComparePartnerNames(FPlayer1, FPlayer2) > 0)
        Switch();
}

TStageEntry* TEntry::AddToStageType(int stageType)
{
    TStage* stage = FEvent ? FEvent->FStages->ItemByStageType(stageType) : nullptr;
    if (!stage)
        return nullptr;
    if (TStageEntry* existing = FStageEntries->FindStageType(stageType))
        return existing;
    return AddToStage(stage);
}

TStageEntry* TEntry::SetToStageType(int stageType)
{
    if (!FEvent || !FEvent->FStages->ItemByStageType(stageType))
        return nullptr;
    // When a row of this type exists already, it is returned at once and rows in other stages
    // stay.
    if (TStageEntry* existing = FStageEntries->FindStageType(stageType))
        return existing;
    TStageEntry* made = AddToStageType(stageType);
    if (!made)
        return nullptr;
    // The entry now stands in exactly this stage.
    for (int i = FStageEntries->Count() - 1; i >= 0; --i) {
        // Deleting a row may shrink the list by more than the one row, so the index is checked
        // again before use.
        if (i >= FStageEntries->Count())
            continue;
        TStageEntry* other = FStageEntries->GetStageEntry(i);
        if (other != made)
            other->Delete();
    }
    return made;
}

bool TEntry::AskWithdrawnFromStage(TStage* stage)
{
    TStageEntry* listed = stage ? FStageEntries->FindStage(stage) : nullptr;
    TStage* exclude = FEvent ? FEvent->FStages->ItemByStageType(stExclude) : nullptr;
    // Asks only when the entry is listed in the stage, is out of its draw, and the event has a
    // different exclude stage to take it.
    if (!listed || !exclude || stage == exclude || IsInStageDraw(stage))
        return false;
    const QString question =
        QStringLiteral("%1 no longer stands in a draw of %2.\r\nDo you want to take %1 off the %2 list? Yes moves "
                       "the entry to the %3 list, as a withdrawal does; No keeps it on the %2 list.")
            .arg(Caption(false), stage->FName, exclude->FName);
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // The new row is made before the old one goes, and the figures of both stages are recalculated
    // only after both changes.
    AddToStage(exclude);
    listed->Delete();
    stage->CalculateStats();
    exclude->CalculateStats();
    return true;
}

bool TEntry::HasStageSeed(const TStage* stage, bool qualification) const
{
    (void)qualification;
    if (!stage)
        return false;
    const TStageEntry* se = FStageEntries->FindStage(stage);
    return se && se->FSeed1 != 0;
}

QString TEntry::StageSeed(const TStage* stage) const
{
    const TStageEntry* se = stage ? FStageEntries->FindStage(stage) : nullptr;
    return se ? se->Seed() : QString();
}

void TEntry::GetPartners(const TPlayer* player, TPlayerList* list) const
{
    list->Clear();
    if (!FEvent || !FEvent->IsDoubles())
        return;
    for (const TEntry* e : *FEvent->FEntries) {
        // Offers players still without a partner, provided their entry has no matches and is not
        // on the exclude list.
        if (!e->FPlayer2 && e->FPlayer1 && e->FPlayer1 != player && e->FMatches->IsEmpty() && !e->IsOnExcludeList())
            list->Add(e->FPlayer1);
        if (e != this)
            continue;
        // The present partner is offered too, without those conditions. For A paired with B, while
        // C is entered alone, A gets B and C.
        if (player == FPlayer1 && FPlayer2)
            list->Add(FPlayer2);
        else if (player && player == FPlayer2)
            list->Add(FPlayer1);
    }
}

bool TEntry::IsComplete() const
{
    bool complete = true;
    const TTournament* t = GetTournament();
    // Calculation type 1 is the judo tournament with a weigh-in.
    if (t && t->FSport == spJudo && t->FJudoCalculationType == 1)
        complete = FPlayer1 && FPlayer1->FWeightChecked;
    if (FEvent && FEvent->IsDoubles())
        complete = complete && FPlayer2;
    return complete;
}

namespace {

QString EntryPlayerName(const TPlayer* player)
{
    return player ? player->FormatName() : QString();
}

QString EntryEventName(const TEvent* event)
{
    return event ? event->FullName() : QString();
}

// Refuses (and says so) when a player of the entry has an entry in the event already.
bool RefuseAlreadyEntered(const TEntry* entry, const TEvent* event)
{
    // The entry's own event counts as well, so an entry with a player cannot be moved or copied to
    // the event it is in.
    for (const TPlayer* player : {entry->FPlayer1, entry->FPlayer2}) {
        if (!player || !player->FEntries->FindEvent(event))
            continue;
        MessageDlg(QString::asprintf("%s has already entered event %s. This entry cannot be moved.",
                                     qUtf8Printable(EntryPlayerName(player)), qUtf8Printable(EntryEventName(event))),
                   TMsgDlgType::mtError, mbOK);
        return true;
    }
    return false;
}

}  // namespace

void TEntry::MoveTo(TEvent* event)
{
    if (!event)
        return;
    if (!FMatches->IsEmpty()) {
        MessageDlg(QString::asprintf("%s still has matches in event %s. The entry cannot be moved.",
                                     qUtf8Printable(EntryPlayerName(FPlayer1)), qUtf8Printable(EntryEventName(FEvent))),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    if (RefuseAlreadyEntered(this, event))
        return;
    SetEvent(event);
    // The old rows must go first: SetToStageType would take a main draw row of the former event
    // for the wanted one and add nothing.
    DeleteAll(*FStageEntries);
    SetToStageType(stMainDraw);
    const int edition = Edition();
    if (edition == 1 || edition == 2 || edition == 5 || edition == 6) {
        FAcceptType = acOnSiteAlternate;
        FAcceptPosition = 0;
        FQVFOrder = 0;
    }
    // Saved last, so that the new event and the reset acceptance fields are written together.
    Save();
}

void TEntry::CopyTo(TEvent* event)
{
    if (!event || RefuseAlreadyEntered(this, event))
        return;
    TTournament* t = GetTournament();
    if (!t)
        return;
    TEntry* copy = t->Entries->Add();
    // The event comes before the players because the partner order rules do nothing without one.
    copy->SetEvent(event);
    copy->SetPlayer1(FPlayer1);
    copy->SetPlayer2(FPlayer2);
    copy->FPartnerWanted = FPartnerWanted;
    // Seeds, acceptance data and the foreign ID are not taken over. The copy is saved before its
    // stage row, which saves itself.
    copy->Save();
    copy->SetToStageType(stMainDraw);
}

TEntry* TEntries::ItemByForeignID(const QString& foreignID) const
{
    return ItemWithText(*this, foreignID, &TEntry::FForeignID);
}
