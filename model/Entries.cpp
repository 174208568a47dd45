/*
 * Manages an entry's links to its players, event, rating section and stages, along with its saving
 * and deletion. Each player setter re-applies the partner order, which may call Switch, and Switch
 * goes back through the same setters. That loop ends because the order checks do nothing until
 * both players are set, and by then the pair is in order. Saves and deletions go into the open
 * transaction, or fire the tournament's events at once when there is none.
 */
#include "model/OrvaneTournament.h"


using namespace model;

TEntry::TEntry(TModelCollectionBase* collection)
    : FMatches(std::make_unique<TMatchList>()),
      FScheduledMatches(std::make_unique<TMatchList>()),
      FStageEntries(std::make_unique<TStageEntryList>())
{
    (void)collection;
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
    if (tr->InTransaction())
        AddOnce<TEntry>(*tr->EntryListSave, this);
    else
        Fire(t->FOnSaveEntry, this);
}

void TEntry::Delete()
{
    TTournament* t = GetTournament();
    SetPlayer1(nullptr);
    SetPlayer2(nullptr);
    SetEvent(nullptr);
    SetRatingSection(nullptr);
    DeleteAll(*FStageEntries);
    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        // A queued save is dropped first, so the transaction does not hold a pointer to the
        // deleted entry. The deletion itself is queued by FID, which needs no object.
        RemoveAll<TEntry>(*tr->EntryListSave, this);
        if (tr->InTransaction())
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
    if (Collection())
        Collection()->Remove(this);
}

bool TEntry::CanDelete() const
{
    return FMatches->IsEmpty();
}

void TEntry::SetEvent(TEvent* value)
{
    // SetRef overwrites FEvent, so the former event is kept here for the status update of both.
    TEvent* former = FEvent;
    SetRef(this, FEvent, value, &TEvent::FEntries);
    TEvent::UpdateStatusAfterMove(former, value);
}

// After every write of a player the partner order is re-applied.
void TEntry::SetPlayer1(TPlayer* value)
{
    SetRef(this, FPlayer1, value, &TPlayer::FEntries);
    ShowWomenFirst();
    ShowPartnersAlpha();
}

void TEntry::SetPlayer2(TPlayer* value)
{
    SetRef(this, FPlayer2, value, &TPlayer::FEntries);
    ShowWomenFirst();
    ShowPartnersAlpha();
}

void TEntry::SetRatingSection(TRatingSection* value)
{
    SetRef(this, FRatingSection, value, &TRatingSection::Entries);
}

TStageEntry* TEntry::AddToStage(TStage* stage)
{
    if (!stage)
        return nullptr;
    // Adding the entry to the same stage again returns the existing stage entry and saves nothing.
    if (TStageEntry* existing = FStageEntries->FindStage(stage))
        return existing;
    TTournament* t = GetTournament();
    if (!t)
        return nullptr;
    TStageEntry* se = t->StageEntries->Add();
    // Both links are set before Save, so the stage entry is complete when it is saved.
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
    // Both places are emptied before either is refilled; the setters' order checks then return
    // early instead of switching a half-exchanged pair.
    SetPlayer1(nullptr);
    SetPlayer2(nullptr);
    SetPlayer1(former2);
    SetPlayer2(former1);
    // A new entry has FID -1 and is exchanged without being saved.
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
    // With setting 1, a man and a woman are switched, while two women stay put because player 1
    // already has the leading gender. A partner without a gender moves to the front when player 1
    // has the other gender.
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
    // Only a strictly greater result switches; equal names stay, as switching them would call this
    // check again without end.
    if (ComparePartnerNames(FPlayer1, FPlayer2) > 0)
        Switch();
}

TEntry* TEntryList::FindEvent(const TEvent* event) const
{
    if (!event)
        return nullptr;
    for (TEntry* entry : *this)
        if (entry->FEvent == event)
            return entry;
    return nullptr;
}
