/*
 * Keeps two process-wide hooks, the player-list cursor and the partner-change handler, and carries
 * out a partner change on the model. SetEntryPartner hands the change to the handler when one is
 * set and otherwise to SetEntryPartnerInModel. A handler must therefore call
 * SetEntryPartnerInModel and not SetEntryPartner, which would lead straight back to itself.
 */
#include "players/properties/PlayerHooks.h"

#include "model/OrvaneTournament.h"

#include <vector>

namespace {
TPlayerListCursor& Cursor()
{
    static TPlayerListCursor cursor;
    return cursor;
}

TSetEntryPartner& PartnerHandler()
{
    static TSetEntryPartner handler;
    return handler;
}

// A partner pushed out of the entry keeps playing the event alone, in the stages the pair stood in.
void GiveOwnEntry(TEntry* entry, TPlayer* player)
{
    TTournament* t = ::Tournament;
    if (!t || !player)
        return;
    TEntry* own = t->Entries->Add();
    own->SetEvent(entry->FEvent);
    own->SetPlayer1(player);
    own->Save();
    // The stages are gathered first, so that nothing is added while a stage list is being walked.
    std::vector<TStage*> stages;
    for (TStageEntry* se : *entry->FStageEntries)
        stages.push_back(se->FStage);
    for (TStage* stage : stages)
        own->AddToStage(stage);
}
} // namespace

void SetMainPlayerList(TPlayerListCursor cursor)
{
    Cursor() = std::move(cursor);
}

const TPlayerListCursor& MainPlayerList()
{
    return Cursor();
}

void SetEntryPartnerHandler(TSetEntryPartner handler)
{
    PartnerHandler() = std::move(handler);
}

void SetEntryPartner(TEntry* entry, TPlayer* player, bool partnerWanted, TPlayer* newPartner)
{
    if (PartnerHandler())
        PartnerHandler()(entry, player, partnerWanted, newPartner);
    else
        SetEntryPartnerInModel(entry, player, partnerWanted, newPartner);
}

void SetEntryPartnerInModel(TEntry* entry, TPlayer* player, bool partnerWanted, TPlayer* newPartner)
{
    if (!entry || !player)
        return;
    if (newPartner) {
        // Collected before deleting, so that the partner's entry list isn't changed under the
        // loop.
        std::vector<TEntry*> others;
        for (TEntry* e : *newPartner->FEntries)
            if (e != entry && e->FEvent == entry->FEvent)
                others.push_back(e);
        for (TEntry* e : others)
            e->Delete();
    }
    if (entry->FPlayer1 == player) {
        TPlayer* former = entry->FPlayer2;
        entry->SetPlayer2(newPartner);
        entry->FPartnerWanted = partnerWanted;
        entry->Save();
        // Keeping the same partner changes the flag alone; nobody is pushed out then.
        if (former && former != newPartner)
            GiveOwnEntry(entry, former);
    } else if (entry->FPlayer2 == player) {
        TPlayer* former = entry->FPlayer1;
        if (newPartner) {
            entry->SetPlayer1(newPartner);
        } else {
            // The remaining player moves up: (A, B) without A becomes (B, none), and A gets an
            // entry of his own.
            entry->SetPlayer2(nullptr);
            entry->SetPlayer1(player);
        }
        entry->FPartnerWanted = partnerWanted;
        entry->Save();
        if (former && former != newPartner)
            GiveOwnEntry(entry, former);
    }
}
