#include "model/OrvaneTournament.h"

using namespace model;

TTournamentInformation::TTournamentInformation(TModelCollectionBase* collection)
    : FEvents(std::make_unique<TEventList>())
{
    (void)collection;
}

TTournamentInformation::~TTournamentInformation() = default;

void TTournamentInformation::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveTournamentInformation, this);
}

void TTournamentInformation::Delete()
{
    DetachAll(*FEvents, [&](TEvent* ev) {
        ev->SetTournamentInformation(nullptr);
    });
    if (TTournament* t = GetTournament()) {
        Fire(t->FOnDeleteTournamentInformation, this);
        // The tournament's three information references must not outlive the record.
        for (TTournamentInformation** ref : {&t->TournamentInformation, &t->MensInformation, &t->WomensInformation})
            if (*ref == this)
                *ref = nullptr;
    }
    if (Collection())
        Collection()->Remove(this);
}
