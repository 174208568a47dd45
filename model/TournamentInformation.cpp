/*
 * Saves, deletes and creates a tournament's information records. Init finds or adds one record for
 * each of the types 1, 2 and 3 and points the tournament's three references at them. Delete takes
 * such a record out again: events first, then the references, then its place in the list. Saving
 * only fires the tournament's handler, which gets the record.
 */
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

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
    // The events point back at this record, so they are released before it goes away.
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
    // This stays last, because the record may no longer exist once its list has dropped it.
    if (Collection())
        Collection()->Remove(this);
}

namespace {

// The circuit a general record of this edition belongs to; empty outside the federation editions.
QString EditionCircuitName(int edition)
{
    switch (edition) {
    case 1:
    case 2:
        return QStringLiteral("QVF Talvery Tour");
    case 5:
        return QStringLiteral("Tennis Vendra Junior Tour");
    case 6:
        return QStringLiteral("Talvery Masters Tour");
    case 7:
        return QStringLiteral("QVF Wheelchair Tour");
    case 8:
        return QStringLiteral("QVF Beach Tennis Tour");
    default:
        return {};
    }
}

}  // namespace

void TTournamentInformations::Init()
{
    // Returns the first record of the type unchanged; circuit and gender are written only to a
    // newly added one. A second Init therefore keeps edited values and adds no duplicates.
    auto byType = [this](int type, const QString& circuit, int gender) {
        for (TTournamentInformation* item : *this)
            if (item->FTournamentInformationType == type)
                return item;
        TTournamentInformation* item = Add();
        item->FTournamentInformationType = type;
        item->FCircuit = circuit;
        item->FGender = gender;
        return item;
    };
    TTournamentInformation* general = byType(1, EditionCircuitName(Edition()), 0);
    TTournamentInformation* mens = byType(2, QStringLiteral("QVF Talvery Tour"), 1);
    TTournamentInformation* womens = byType(3, QStringLiteral("QVF Talvery Tour"), 2);
    if (TTournament* t = GetOwner()) {
        t->TournamentInformation = general;
        t->MensInformation = mens;
        t->WomensInformation = womens;
    }
}
