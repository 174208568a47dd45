/*
 * Creates, saves and deletes draws, links, replacements and rating sections, and keeps the owning
 * list of final positions. References to an owner go through SetRef, which keeps the owner's list
 * in step, so those fields must not be assigned directly. Saving only fires an event of the
 * tournament and does nothing without one. Deleting first detaches the object from its owners and
 * dependents, then reports the deletion, and finally removes the object from its collection;
 * nothing may use the object after that. Draws and links queue their ID instead of firing when the
 * transaction queues.
 */
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"

#include <algorithm>
#include <cstdlib>

using namespace model;

// --- draws

TDraw::TDraw(TModelCollectionBase* collection)
    : FMatches(std::make_unique<TMatchList>()),
      FLinks(std::make_unique<TLinkList>()),
      FRankingList(std::make_unique<TMatchList>()),
      FReplacements(std::make_unique<TReplacementList>()),
      FDrawStats(std::make_unique<TDrawStats>()),
      DrawFinalPositionList(std::make_unique<TDrawFinalPositionList>())
{
    (void)collection;
    FShowOnTTV = true;
    FPosition = 1;
}

// Left to the compiler, the views would be destroyed only after members declared below them, such
// as FRankingList and FReplacements. Resetting them here lets each view go while the draw is still
// whole.
TDraw::~TDraw()
{
    // The views first, from the first to the last.
    for (auto& view : FOrvaneDraws)
        view.reset();
}

bool TDraw::IsRoundRobin() const
{
    // Swiss ladders count as round robins. IsElimination is the plain negation, so any type not
    // listed here is treated as a knock-out.
    switch (FDrawType) {
    case dtRoundRobin:
    case dtRoundRobinHomeAndAway:
    case dtRoundRobin3Times:
    case dtRoundRobin4Times:
    case dtRoundRobin5Times:
    case dtRoundRobin6Times:
    case dtSwissLadder:
        return true;
    default:
        return false;
    }
}

void TDraw::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveDraw, this);
}

void TDraw::Delete()
{
    TTournament* t = GetTournament();
    FDrawLoading = true;  // nothing in the cascade saves the draw
    if (t && t->FState.Contains(tsOpen))
        t->UpdateStatus(201, this);
    // The event's status is recomputed again once the draw's rows are gone.
    TEvent* event = FEvent;
    // The local `event` keeps the pointer that this call clears; it is needed for the last status
    // update.
    SetEvent(nullptr);
    SetStage(nullptr);
    DeleteAll(*FReplacements);
    DeleteAll(*FMatches);
    // TLink::Delete also takes each link off the rows it feeds, which may belong to other draws,
    // and saves those rows.
    DeleteAll(*FLinks);
    // The ranking list doesn't own its rows, and they have just been deleted, so its pointers must
    // go as well.
    FRankingList->Clear();
    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        // A queue that is written later can't refer to the draw itself, which is gone by then, so
        // only its ID is kept.
        if (tr->Queues())
            AddIDOnce(tr->DrawListDelete, FID);
        else
            Fire(t->FOnDeleteDraw, this);
        // The draw filter must not keep the freed draw.
        if (t->FDrawFilter == this)
            t->SetDrawFilter(nullptr);
    }
    if (Collection())
        Collection()->Remove(this);
    // Works from the local variable, because the draw may no longer exist once its collection has
    // removed it.
    if (event)
        event->UpdateStatus();
}

void TDraw::SetEvent(TEvent* value)
{
    // SetRef overwrites FEvent, so the former event is remembered first; both the event left and
    // the event joined need their status brought up to date.
    TEvent* former = FEvent;
    SetRef(this, FEvent, value, &TEvent::FDraws);
    TEvent::UpdateStatusAfterMove(former, value);
}

void TDraw::SetStage(TStage* value)
{
    SetRef(this, FStage, value, &TStage::FDrawList);
}

void TDraw::SetPrintModified(bool value)
{
    if (FDrawLoading || value == FPrintModified)
        return;
    FPrintModified = value;
    Save();
}

void TDraw::Invalidate()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnInvalidateDraw, this);
}

TDraw* TDraws::Add()
{
    TDraw* draw = TModelCollection::Add();
    if (FTournament && FTournament->FState.Contains(tsOpen) && !FTournament->FState.Contains(tsLoading))
        FTournament->UpdateStatus(201, draw);
    return draw;
}

// --- final positions

TDrawFinalPosition* TDrawFinalPositionList::Get(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)].get();
}

TDrawFinalPosition* TDrawFinalPositionList::Add()
{
    // Each record is allocated on its own, so pointers handed out earlier stay valid when the
    // vector grows.
    FItems.push_back(std::make_unique<TDrawFinalPosition>());
    return FItems.back().get();
}

void TDrawFinalPositionList::RemoveEntry(const TEntry* entry)
{
    // Removes all records of the entry, not just the first; pointers to them obtained from Get or
    // Add are invalid afterwards.
    std::erase_if(FItems, [entry](const auto& p) { return p->Entry == entry; });
}

// --- links

TLink::TLink(TModelCollectionBase* collection) : FMatches(std::make_unique<TMatchList>())
{
    (void)collection;
    FID = -1;
}

TLink::~TLink() = default;

void TLink::Save()
{
    // Links are never queued: the save is written at once, inside a transaction too.
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveLink, this);
}

void TLink::Delete()
{
    TTournament* t = GetTournament();
    SetSourceDraw(nullptr);
    // Every target row lets go of the link and is saved before the link goes, so no row is left
    // pointing at it.
    DetachAll(*FMatches, [&](TMatch* m) {
        m->SetLink(nullptr);
        m->Save();
    });
    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        // Takes the link out of the pending saves, so that the transaction doesn't hold on to a
        // deleted object.
        RemoveAll<TLink>(*tr->LinkListSave, this);
        if (tr->Queues())
            AddIDOnce(tr->LinkListDelete, FID);
        else
            Fire(t->FOnDeleteLink, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TLink::SetSourceDraw(TDraw* value)
{
    SetRef(this, FSourceDraw, value, &TDraw::FLinks);
}

void TLink::GenerateName()
{
    if (!FSourceDraw)
        return;
    const QString& drawName = FSourceDraw->FName;
    if (FSourceDraw->FDrawType != dtQualifying) {
        // The second place of "Group A" becomes "Group A #2". Both values go into one arg call, so
        // a "%2" inside a draw's name is not mistaken for the placeholder.
        FName = QStringLiteral("%1 #%2").arg(drawName, QString::number(FSourceRanking));
        return;
    }
    // Tennis Australia's qualifying links carry no place of their own (source place 0), so their names
    // leave the number out.
    const TTournament* t = GetTournament();
    const bool noPlace = t && t->FOrganization == KOrganizationTennisAustralia;
    const QString loser = QStringLiteral("Loser");
    // The place the link was made for decides between qualifier and loser, while the number shown
    // comes from FSourceRanking. For a draw named "Qual", places 3 and 3 give "Qual - Q3", and -3
    // and -3 give "Qual - Loser Q3"; `abs` drops the sign that marks a loser.
    if (FInternalSourceRanking >= 0)
        FName = noPlace ? QStringLiteral("Qualifier")
                        : QStringLiteral("%1 - Q%2").arg(drawName, QString::number(FSourceRanking));
    else
        FName = noPlace ? QStringLiteral("%1 - %2").arg(drawName, loser)
                        : QStringLiteral("%1 - %2 Q%3").arg(drawName, loser, QString::number(std::abs(FSourceRanking)));
}

// --- replacements

TReplacement::TReplacement(TModelCollectionBase* collection)
{
    (void)collection;
}

void TReplacement::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveReplacement, this);
}

void TReplacement::Delete()
{
    SetDraw(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteReplacement, this);
    if (Collection())
        Collection()->Remove(this);
}

void TReplacement::SetDraw(TDraw* value)
{
    SetRef(this, FDraw, value, &TDraw::FReplacements);
}

// --- rating sections

TRatingSection::TRatingSection(TModelCollectionBase* collection) : Entries(std::make_unique<TEntryList>())
{
    (void)collection;
}

TRatingSection::~TRatingSection() = default;

void TRatingSection::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveRatingSection, this);
}

void TRatingSection::Delete()
{
    SetEvent(nullptr);
    // The entries outlive the section. They only lose their reference to it, and no save is
    // requested for them here, unlike the rows in TLink::Delete.
    DetachAll(*Entries, [&](TEntry* e) {
        e->SetRatingSection(nullptr);
    });
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteRatingSection, this);
    if (Collection())
        Collection()->Remove(this);
}

void TRatingSection::Recalculate()
{
    if (Entries->IsEmpty())
        return;
    // Nothing is sorted here, so the entries must already stand in ascending order of rating: the
    // first gives the lower end and the last the upper. A first average of 3.2 and a last of 5.0
    // give 3.2 to 5.0; with a single entry both ends are equal.
    FRating1 = Entries->Get(0)->AvgRating();
    FRating2 = Entries->Get(Entries->Count() - 1)->AvgRating();
}

void TRatingSection::SetEvent(TEvent* value)
{
    SetRef(this, FEvent, value, &TEvent::FRatingSections);
}

namespace {
// Ascending by lower end, for the exchange sort.
int CompareLowerEnds(const TRatingSection* a, const TRatingSection* b)
{
    // Returns 1 only for a pair in the wrong order and 0 otherwise, never a negative value, so it
    // doesn't serve sorts that expect a three-way result.
    return a->FRating1 > b->FRating1 ? 1 : 0;
}
} // namespace

void TRatingSections::Sort()
{
    ExchangeSort(CompareLowerEnds);
}

TRatingSection* TRatingSectionList::FindSection(double rating) const
{
    // Both ends are included, so with ranges 1 to 3 and 3 to 5 a rating of 3 falls in whichever
    // section comes first in the list. A rating in a gap between sections finds none.
    for (TRatingSection* section : *this)
        if (section->FRating1 <= rating && rating <= section->FRating2)
            return section;
    return nullptr;
}

void TRatingSectionList::Sort()
{
    ExchangeSort(CompareLowerEnds);
}

TRatingSection* TRatingSectionList::ItemByID(int id) const
{
    return ItemWithID(*this, id);
}
