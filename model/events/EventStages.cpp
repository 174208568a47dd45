// The stages of an event: look-ups, display orders and moves, and the fixed stages an event is given;
// the look-ups of stage entries and their status texts.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <algorithm>

using namespace model;

namespace {

// The name of the stage types a user adds; others start from an empty name.
QString StageBaseName(int stageType)
{
    switch (stageType) {
    case stMainDraw:
    case stQualifying:
    case stLuckyLosers:
    case stPreQualifying:
    case stConsolation:
    case stPlayoff:
    case stGroupStage:
    case stExtra:
        return StageTypeName(stageType);
    default:
        return QString();
    }
}

// The comparison ignores case, so a name differing only in case counts as taken.
bool HasStageNamed(const TStageList& stages, const QString& name)
{
    for (const TStage* stage : stages)
        if (SameText(stage->FName, name))
            return true;
    return false;
}

// Numbers the stages 1, 2, 3 ... in list order, the alternates and exclude lists aside, then sorts.
void RenumberStages(TStageList& stages)
{
    int order = 0;
    for (TStage* stage : stages) {
        if (stage->IsExclusive())
            continue;
        // The number advances only for stages that take one, so a list such as main draw,
        // alternates, qualifying gives 1 and 2 without a gap. Stages that already have their
        // number are not saved again.
        ++order;
        if (stage->FDisplayOrder != order) {
            stage->SetDisplayOrder(order);
            stage->Save();
        }
    }
    stages.Sort();
}

// Takes the stage out of the list and puts it back at the index that the rest of the list gives.
template <class IndexOf>
void PlaceStage(TStageList& stages, TStage* stage, IndexOf indexInRest)
{
    stages.Remove(stage);
    // The index is worked out after the removal. Otherwise a stage standing ahead of its target
    // would shift the target by one and land in the wrong place. A negative index appends the
    // stage.
    const int index = indexInRest();
    stages.Insert(index >= 0 ? index : stages.Count(), stage);
}

} // namespace

// --- stage entries

QString TStageEntry::StatusString() const
{
    return EntryStatusCode(FStatus);
}

// Both acceptance statuses give an empty text here, while StatusString returns the code for them
// too.
QString TStageEntry::StatusName() const
{
    if (FStatus == escDirectAcceptance || FStatus == escQualifyingAcceptance)
        return QString();
    return StatusString();
}

// Passing null finds the first stage entry that has no entry, unlike FindStage, which returns null
// for null.
TStageEntry* TStageEntryList::FindEntry(const TEntry* entry) const
{
    for (TStageEntry* se : *this)
        if (se->FEntry == entry)
            return se;
    return nullptr;
}

TStageEntry* TStageEntryList::FindStage(const TStage* stage) const
{
    // Without this test a null stage would match a stage entry that is not linked to a stage.
    if (!stage)
        return nullptr;
    for (TStageEntry* se : *this)
        if (se->FStage == stage)
            return se;
    return nullptr;
}

int TStageEntryList::NumCompleteEntries() const
{
    int count = 0;
    for (const TStageEntry* se : *this)
        if (se->FEntry && se->FEntry->IsComplete())
            ++count;
    return count;
}

TStageEntry* TStageEntryList::FindStageType(int stageType) const
{
    if (stageType == 0)
        return nullptr;
    for (TStageEntry* se : *this)
        if (se->FStage && se->FStage->FStageType == stageType)
            return se;
    return nullptr;
}

// --- stages

bool TStage::CanDelete() const
{
    // Both lists must be empty: MergeTo keeps stages that fail this test, and GetEmptyStage reuses
    // one that passes it.
    return FDrawList->Count() == 0 && FStageEntryList->Count() == 0;
}

// Equal display orders fall back to the name. The event is not compared here, while
// TStageList::Sort groups by it first.
void TStages::Sort()
{
    ExchangeSort([](const TStage* a, const TStage* b) {
        if (int c = CompareValues(a->FDisplayOrder, b->FDisplayOrder))
            return c;
        return CompareText(a->FName, b->FName);
    });
}

TStage* TStageList::ItemByID(int id) const
{
    return ItemWithID(*this, id);
}

// An event can hold several stages of one type; the first in list order is returned, so the answer
// depends on how the list is sorted.
TStage* TStageList::ItemByStageType(int stageType) const
{
    for (TStage* stage : *this)
        if (stage->FStageType == stageType)
            return stage;
    return nullptr;
}

int TStageList::NewStageOrder() const
{
    // The result is one above the highest order in use and at least 1: orders 1, 2 and 4 give 5.
    // The alternates and exclude lists are passed over because their order is their type number,
    // which would push new stages behind it.
    int order = 1;
    for (const TStage* stage : *this)
        if (!stage->IsExclusive())
            order = std::max(order, stage->FDisplayOrder + 1);
    return order;
}

// The list runs from the latest stage to the earliest, so the first stage that qualifies is the
// last one played. With ignoreNoDraws, stages that have no draws yet are passed over as well.
TStage* TStageList::LastStage(bool ignoreNoDraws) const
{
    for (TStage* stage : *this) {
        if (!stage->CanHaveDraws())
            continue;
        // A consolation stage never ends an event.
        if (stage->FStageType == stConsolation || stage->FStageType == stQConsolation || stage->FStageType == 9)
            continue;
        if (ignoreNoDraws && stage->FDrawList->Count() == 0)
            continue;
        return stage;
    }
    return nullptr;
}

namespace {

void MoveStage(TStageList& stages, TStage* stage, int step)
{
    const int index = stages.IndexOf(stage);
    const int neighbour = index + step;
    const bool hasNeighbour = index >= 0 && neighbour >= 0 && neighbour < stages.Count();
    // Both sides of the exchange are tested, since swapping with an alternates or exclude list
    // would move that list just as much. This comes before the test for a missing neighbour, so
    // such a stage at the end of the list still gets the message.
    if (stage->IsExclusive() || (hasNeighbour && stages.Get(neighbour)->IsExclusive())) {
        MessageDlg(QStringLiteral("You cannot move the reserve or exclude stage."), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (!hasNeighbour)
        return;
    stages.Exchange(index, neighbour);
    // The exchange only changes the list in memory. The display orders must follow it, or the next
    // sort would undo the move; only stages whose order changes are saved.
    for (int i = 0; i < stages.Count(); ++i) {
        TStage* s = stages.Get(i);
        if (!s->IsExclusive() && s->FDisplayOrder != i) {
            s->SetDisplayOrder(i);
            s->Save();
        }
    }
}

} // namespace

void TStageList::MoveUp(TStage* stage)
{
    MoveStage(*this, stage, -1);
}

void TStageList::MoveDown(TStage* stage)
{
    MoveStage(*this, stage, 1);
}

// --- the stages of an event

namespace {

TStage* AddStage(TEvent* event, int stageType, const QString& name, int displayOrder)
{
    TTournament* t = event->GetTournament();
    if (!t)
        return nullptr;
    // The type has to be set before the display order, because SetDisplayOrder replaces the given
    // value with the type for alternates and exclude lists. Saving comes last so that the stored
    // stage is complete.
    TStage* stage = t->Stages->Add();
    stage->SetEvent(event);
    stage->FStageType = stageType;
    stage->FName = name;
    stage->SetDisplayOrder(displayOrder);
    stage->Save();
    return stage;
}

} // namespace

// Adds the fixed stages that are missing and leaves existing ones alone, so it can be called again
// on an event that already has them. Which stages are fixed depends on separate seeding, the
// organisation and the sport.
void TEvent::CheckStages()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    const TStageList& stages = *FStages;
    TStage* mainDraw = stages.ItemByStageType(stMainDraw);
    TStage* alternates = stages.ItemByStageType(stAlternates);
    TStage* exclude = stages.ItemByStageType(stExclude);
    TStage* qualifying = stages.ItemByStageType(stQualifying);
    TStage* luckyLosers = stages.ItemByStageType(stLuckyLosers);
    TStage* consolation = stages.ItemByStageType(stConsolation);
    TStage* extra = stages.ItemByStageType(stExtra);

    // Counts the stages added so far to give the next one its order: an event without stages gets
    // the main draw at 1, qualifying at 2 and lucky losers at 3.
    int added = 0;
    if (!mainDraw) {
        mainDraw = AddStage(this, stMainDraw, StageTypeName(stMainDraw), 1);
        added = 1;
    }
    if (FSeparateSeeding || t->FOrganization == 17 || t->FOrganization == 85) {
        if (!qualifying) {
            qualifying = AddStage(this, stQualifying, StageTypeName(stQualifying), added + 1);
            ++added;
        }
        if ((t->FSport == spTennis || t->FSport == spPadel) && !luckyLosers)
            luckyLosers = AddStage(this, stLuckyLosers, StageTypeName(stLuckyLosers), added + 1);
    }
    if (!alternates)
        alternates = AddStage(this, stAlternates, StageTypeName(stAlternates), stAlternates);
    if (!exclude)
        exclude = AddStage(this, stExclude, StageTypeName(stExclude), stExclude);
    // Consolation must be settled before extra, which uses it as its anchor: consolation goes
    // directly behind qualifying in the list, then extra directly behind consolation.
    if (t->FOrganization == 17) {
        if (!consolation)
            consolation = InsertStageTypeBefore(stConsolation, qualifying);
        if (!extra)
            extra = InsertStageTypeBefore(stExtra, consolation);
    }
    // With the main draw alone at index 0, qualifying goes to index 1 and extra then takes index
    // 0, giving the list extra, main draw, qualifying.
    if (t->FOrganization == 64) {
        if (!qualifying)
            qualifying = InsertStageTypeBefore(stQualifying, mainDraw);
        if (!extra)
            extra = InsertStageTypeAfter(stExtra, mainDraw);
    }
}

TStage* TEvent::AddStageType(int stageType)
{
    const QString base = StageBaseName(stageType);
    QString name = base;
    // Tries the plain name first, then the name with #2, #3 and so on until one is free in this
    // event, so a number released by a deleted stage is used again.
    for (int n = 2; HasStageNamed(*FStages, name); ++n)
        name = base + QStringLiteral(" #") + QString::number(n);
    return AddStage(this, stageType, name, FStages->NewStageOrder());
}

// Before means earlier in play, which is later in the list. Returns null if the event has no
// tournament to add the stage to.
TStage* TEvent::InsertStageTypeBefore(int stageType, TStage* otherStage)
{
    // The default anchor is looked up before the new stage is added; afterwards the look-up could
    // return the new stage itself.
    if (!otherStage)
        otherStage = FStages->LastStage(false);
    TStage* stage = AddStageType(stageType);
    if (!stage)
        return nullptr;
    // Stages played earlier stand later in the list.
    if (otherStage)
        PlaceStage(*FStages, stage, [&] {
            // If the other stage is at index 1 once the new one is taken out, the new one goes to
            // index 2.
            const int index = FStages->IndexOf(otherStage);
            return index >= 0 ? index + 1 : -1;
        });
    // Adding gave the stage the highest order, so without new numbers a later sort would move it
    // away from the place just chosen.
    RenumberStages(*FStages);
    return stage;
}

// The new stage takes the list index of the other one and pushes it back, so it counts as played
// later. Without another stage it keeps the order it got when added.
TStage* TEvent::InsertStageTypeAfter(int stageType, TStage* otherStage)
{
    TStage* stage = AddStageType(stageType);
    if (!stage)
        return nullptr;
    if (otherStage) {
        if (stageType == stPlayoff) {
            stage->SetScoringFormat(otherStage->FScoringFormat);
            stage->SetScoringFormatCons(otherStage->FScoringFormatCons);
            // The renumbering below need not touch the new stage, and its formats must be kept.
            stage->Save();
        }
        PlaceStage(*FStages, stage, [&] { return FStages->IndexOf(otherStage); });
    }
    RenumberStages(*FStages);
    return stage;
}

// Returns a stage of the type with neither draws nor entries. If all are in use, another is added
// to be played after the one found last in the list; if the event has none of the type, the result
// is null.
TStage* TEvent::GetEmptyStage(int stageType)
{
    TStage* last = nullptr;
    for (TStage* stage : *FStages) {
        if (stage->FStageType != stageType)
            continue;
        if (stage->CanDelete())
            return stage;
        last = stage;
    }
    return last ? InsertStageTypeAfter(stageType, last) : nullptr;
}

std::vector<TEntry*> TEvent::LuckyLosersInListOrder() const
{
    std::vector<TEntry*> entries;
    const TStage* list = FStages->ItemByStageType(stLuckyLosers);
    if (!list)
        return entries;
    // The handler is given a copy of the list, so its ordering leaves the stage's own list as it
    // was.
    TStageEntryList ordered;
    for (TStageEntry* stageEntry : *list->FStageEntryList)
        ordered.Add(stageEntry);
    // The referee orders the list on screen; whoever it shows first is the first to come in.
    if (const TTournament* t = GetTournament(); t && t->FOnOrderStageEntries)
        t->FOnOrderStageEntries(list, ordered);
    // Stage entries without an entry are dropped, and an entry listed twice keeps its first place
    // only.
    for (const TStageEntry* stageEntry : ordered)
        if (stageEntry->FEntry && std::find(entries.begin(), entries.end(), stageEntry->FEntry) == entries.end())
            entries.push_back(stageEntry->FEntry);
    return entries;
}

// Incomplete entries and those already in a draw of the given stage are passed over, so the same
// entry is not offered twice for it. Null means that nobody is left.
TEntry* TEvent::NextLuckyLoser(const TStage* stage) const
{
    for (TEntry* entry : LuckyLosersInListOrder())
        if (entry->IsComplete() && !entry->IsInStageDraw(stage))
            return entry;
    return nullptr;
}
