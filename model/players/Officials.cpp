/*
 * Keeps officials, match assignments, code violations and withdrawals linked to the rest of the
 * tournament. Save stores nothing itself: it fires the tournament's matching handler and does
 * nothing for an object without a tournament. Delete also fires a handler, clears links and ends
 * by removing the object from its collection. Links with a list on the other side go through
 * SetRef, so that field and list change together. Links without such a list are plain pointers,
 * which the deletes of officials and functions find by scanning a tournament collection.
 */
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/players/PersonNames.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

using namespace model;

// --- officials

TOfficial::TOfficial(TModelCollectionBase* collection)
    : FMatchOfficials(std::make_unique<TMatchOfficialList>()),
      FMatches(std::make_unique<TMatchList>()),
      FSubMatches(std::make_unique<TSubMatchList>())
{
    (void)collection;
    FEndDate = Date();
    FStartDate = Date();
}

TOfficial::~TOfficial() = default;

void TOfficial::SetStartDate(TDateTime value)
{
    FStartDate = value == 0 ? Date() : value;
}

void TOfficial::SetEndDate(TDateTime value)
{
    FEndDate = value == 0 ? Date() : value;
}

void TOfficial::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveOfficial, this);
}

// The handler runs first, while the assignments are still linked, so it can still read them. Then
// the references to the official are cleared, and only then does the official leave its
// collection.
void TOfficial::Delete()
{
    TTournament* t = GetTournament();
    if (t)
        Fire(t->FOnDeleteOfficial, this);
    // Callers delete only officials without assignments; any left must not keep the official.
    DetachAll(*FMatches, [&](TMatch* m) {
        // Two separate tests, not an else: an official who holds both places in one match must be
        // cleared from both.
        if (m->FOfficial1 == this)
            m->SetOfficial1(nullptr);
        if (m->FOfficial2 == this)
            m->SetOfficial2(nullptr);
    });
    DetachAll(*FSubMatches, [&](TSubMatch* sm) {
        if (sm->FOfficial1 == this)
            sm->SetOfficial1(nullptr);
        if (sm->FOfficial2 == this)
            sm->SetOfficial2(nullptr);
    });
    // Only the link is cleared. The assignment itself stays in the tournament, with its match and
    // function but no official.
    DetachAll(*FMatchOfficials, [&](TMatchOfficial* mo) {
        mo->SetOfficial(nullptr);
    });
    // An official has no list of the violations he called, so the tournament's whole collection is
    // searched. Without this step a violation would keep pointing to the removed official.
    if (t)
        for (TCodeViolation* cv : *t->CodeViolations)
            if (cv->FOfficial == this)
                cv->FOfficial = nullptr;
    // Must stay the last step, because the collection may release the object here and no member
    // may be used afterwards.
    if (Collection())
        Collection()->Remove(this);
}

QString TOfficial::AsianName() const
{
    return SurnameFirstName(FName, FFirstName, FMiddleName, QStringLiteral(" "), FFirstName);
}

QString TOfficial::FLName() const
{
    // Smith and John give "John Smith" here and "Smith, John" in LFName. With FHasAsianName both
    // give the same text, such as "Li Na".
    return FHasAsianName ? AsianName() : FirstNameFirst(FName, FFirstName, FMiddleName);
}

QString TOfficial::LFName() const
{
    return FHasAsianName ? AsianName() : SurnameFirstName(FName, FFirstName, FMiddleName, QStringLiteral(", "), FFirstName);
}

QString TOfficial::FormatName() const
{
    return FLName();
}

QString TOfficial::InitialName() const
{
    // Smith and John give "J. Smith". The family-name-first form gives "Li N. " for Li and Na and
    // leaves out the middle name.
    return FHasAsianName ? SurnameInitial(FName, FFirstName) : InitialFirstName(FName, FFirstName, FMiddleName);
}

namespace {

// The first official whose identification equals the value, ignoring case.
template <class Officials>
TOfficial* OfficialWithID(const Officials& officials, const QString& officialID)
{
    for (TOfficial* official : officials)
        if (SameText(official->FOfficialID, officialID))
            return official;
    return nullptr;
}

}  // namespace

TOfficial* TOfficials::ItemByName(const QString& lastName, const QString& firstName) const
{
    // Only the last name must be filled in. An empty first name is still compared, so it finds an
    // official stored without one.
    if (Trim(lastName).isEmpty())
        return nullptr;
    for (TOfficial* official : *this)
        if (SameText(official->FName, lastName) && SameText(official->FFirstName, firstName))
            return official;
    return nullptr;
}

TOfficial* TOfficials::ItemByOfficialID(const QString& officialID) const
{
    return officialID.isEmpty() ? nullptr : OfficialWithID(*this, officialID);
}

TOfficial* TOfficialList::ItemByOfficialID(const QString& officialID) const
{
    return Trim(officialID).isEmpty() ? nullptr : OfficialWithID(*this, officialID);
}

int TOfficialList::CompareName(const TOfficial* official1, const TOfficial* official2)
{
    // Looks at the last name only, so two officials named Smith compare as equal whatever their
    // first names are.
    return CompareText(official1->FName, official2->FName);
}

int TOfficialList::CompareEmail(const TOfficial* official1, const TOfficial* official2)
{
    return CompareText(official1->FEmail, official2->FEmail);
}

int TOfficialList::CompareMobile(const TOfficial* official1, const TOfficial* official2)
{
    return CompareText(official1->FMobile, official2->FMobile);
}

int TOfficialList::ComparePhoneHome(const TOfficial* official1, const TOfficial* official2)
{
    return CompareText(official1->FPhoneHome, official2->FPhoneHome);
}

int TOfficialList::ComparePhoneOffice(const TOfficial* official1, const TOfficial* official2)
{
    return CompareText(official1->FPhoneOffice, official2->FPhoneOffice);
}

void TOfficialList::SortName()
{
    ExchangeSort(CompareName);
}

void TOfficialList::SortFunction()
{
    // The keys are listed from strongest to weakest, so names matter only between officials with
    // equal function and certification. The braces evaluate the four comparisons before
    // FirstDifference chooses among them.
    ExchangeSort([](const TOfficial* a, const TOfficial* b) {
        return FirstDifference({
            CompareValues(a->FQVFfunction, b->FQVFfunction),
            CompareValues(a->FCertification, b->FCertification),
            CompareText(a->FName, b->FName),
            CompareText(a->FFirstName, b->FFirstName),
        });
    });
}

void TOfficialfunction::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveOfficialFunction, this);
}

// Assignments point to a function without being listed by it, so the tournament's assignments are
// searched. They are kept and merely lose their function.
void TOfficialfunction::Delete()
{
    if (TTournament* t = GetTournament()) {
        Fire(t->FOnDeleteOfficialFunction, this);
        for (TMatchOfficial* mo : *t->MatchOfficials)
            if (mo->FOfficialFunction == this)
                mo->FOfficialFunction = nullptr;
    }
    if (Collection())
        Collection()->Remove(this);
}

void TMatchOfficial::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveMatchOfficial, this);
}

void TMatchOfficial::Delete()
{
    // Fired before the links are cleared, so the handler still sees the match, official and
    // function of the assignment.
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteMatchOfficial, this);
    SetMatch(nullptr);
    SetOfficial(nullptr);
    SetOfficialFunction(nullptr);
    if (Collection())
        Collection()->Remove(this);
}

void TMatchOfficial::SetMatch(TMatch* value)
{
    // The last argument names the list on the match's side that SetRef keeps in step. Writing
    // FMatch directly would leave that list out of date.
    SetRef(this, FMatch, value, &TMatch::FMatchOfficials);
}

void TMatchOfficial::SetOfficial(TOfficial* value)
{
    SetRef(this, FOfficial, value, &TOfficial::FMatchOfficials);
}

// --- code violations

TCodeViolation::TCodeViolation(TModelCollectionBase* collection)
{
    (void)collection;
    FDate = Date();
}

void TCodeViolation::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveCodeViolation, this);
}

void TCodeViolation::Delete()
{
    // Unlike in TMatchOfficial, the links are cleared before the handler runs: it finds no match,
    // rubber or player, while FOfficial and FEvent are still as they were.
    SetMatch(nullptr);
    SetSubMatch(nullptr);
    SetPlayer(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteCodeViolation, this);
    if (Collection())
        Collection()->Remove(this);
}

void TCodeViolation::SetMatch(TMatch* value)
{
    SetRef(this, FMatch, value, &TMatch::FCodeViolations);
}

void TCodeViolation::SetSubMatch(TSubMatch* value)
{
    SetRef(this, FSubMatch, value, &TSubMatch::FCodeViolations);
}

void TCodeViolation::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FCodeViolations);
}

// --- withdrawals

TWithDrawal::TWithDrawal(TModelCollectionBase* collection)
{
    (void)collection;
    FDate = Now();
    FWithdrawalType = 1;
    FFollowUp = true;
}

void TWithDrawal::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveWithdrawal, this);
}

void TWithDrawal::Delete()
{
    // Event and player are already cleared when the handler runs, so it cannot identify the
    // withdrawal by them.
    SetEvent(nullptr);
    SetPlayer(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteWithdrawal, this);
    if (Collection())
        Collection()->Remove(this);
}

void TWithDrawal::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FWithdrawals);
}
