/*
 * Keeps the records that configure a tournament's events: their defaults, links, saving and
 * deletion, and the choice of a draw format or seeding line by number of entries. Save hands a
 * record to a tournament callback, but leagues and rubber templates go to a list of the
 * transaction while it queues. Delete first releases or deletes what hangs on the record, then
 * fires the callback, and takes the record out of its collection last. Links between a record and
 * its parent's list change through the setters, which keep both sides in step. Without a
 * tournament, nothing is saved.
 */
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"

using namespace model;

namespace {

// The first item, in the list's sorted order, whose maximum takes the entries; fewer than two
// entries make no draw.
template <class List>
auto FindByMaxEntries(List& items, int numEntries) -> decltype(items.Get(0))
{
    // The search below needs ascending maxima, and this reorders the caller's own list. With
    // maxima 5, 8 and 256, 6 entries take the item for 8, while 300 entries find none and give
    // null.
    items.Sort();
    if (numEntries < 2)
        return nullptr;
    for (auto* item : items)
        if (item->FMaxEntries >= numEntries)
            return item;
    return nullptr;
}

// Items with the same maximum compare equal, so nothing here decides which of them a search finds
// first.
template <class List>
void SortByMaxEntries(List& items)
{
    items.ExchangeSort([](const auto* a, const auto* b) { return CompareValues(a->FMaxEntries, b->FMaxEntries); });
}

} // namespace

// Prefers the first flagged format, then the first of the list, which is returned without being
// flagged. Only an empty collection gets a new format, so later calls find that one again.
TDrawFormat* TDrawFormats::DefaultFormat()
{
    for (TDrawFormat* format : *this)
        if (format->FIsDefault)
            return format;
    if (Count() > 0)
        return GetItem(0);
    TDrawFormat* format = Add();
    format->FName = QStringLiteral("Default");
    format->FIsDefault = true;
    // The format is saved before InitDefaultItems saves the items that refer to it.
    format->Save();
    format->InitDefaultItems();
    return format;
}

// --- draw formats

TDrawFormat::TDrawFormat(TModelCollectionBase* collection)
    : FEvents(std::make_unique<TEventList>()),
      FLeagues(std::make_unique<TLeagueList>()),
      FMainDrawFormatItems(std::make_unique<TDrawFormatItemList>()),
      FQualDrawFormatItems(std::make_unique<TDrawFormatItemList>())
{
    (void)collection;
}

TDrawFormat::~TDrawFormat() = default;

void TDrawFormat::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveDrawFormat, this);
}

void TDrawFormat::Delete()
{
    // Events and leagues outlive the format and merely lose their link to it, whereas its items
    // are deleted with it. Each item's Delete also unlinks it from the format, so these lists
    // shrink while they are being emptied.
    DetachAll(*FEvents, [](TEvent* e) { e->SetDrawFormat(nullptr); });
    DetachAll(*FLeagues, [](TLeague* l) { l->SetDrawFormat(nullptr); });
    DeleteAll(*FMainDrawFormatItems);
    DeleteAll(*FQualDrawFormatItems);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteDrawFormat, this);
    // Comes last, so that the callback still sees the record in its collection.
    if (Collection())
        Collection()->Remove(this);
}

void TDrawFormat::InitDefaultItems()
{
    // Only main draw items count here: a format that has just qualifying items still receives the
    // defaults. The new items are main draw items by their constructor, so a second call stops at
    // this check.
    if (FMainDrawFormatItems->Count() > 0)
        return;
    TTournament* t = GetTournament();
    if (!t)
        return;
    struct Line {
        int Composition, Consolation, MaxEntries, MaxGroupSize, GroupMethod;
    };
    // Group method 0 keeps the item's own default.
    std::vector<Line> lines;
    // Maxima rise from line to line, and each line covers the entries above the one before. In the
    // last set, 2 to 5 entries get composition 3, 6 to 8 get composition 1, and 9 to 256 get
    // composition 0. Above 256 FindItem returns null.
    if (t->FSport == spJudo)
        lines = {{1, 0, 10, 5, 0}, {0, 7, 256, 5, 0}};
    else if (t->FOrganization == 123)
        lines = {{3, 0, 6, 6, 1}, {1, 0, 256, 4, 1}};
    else
        lines = {{3, 0, 5, 5, 0}, {1, 0, 8, 4, 0}, {0, 0, 256, 5, 0}};
    for (const Line& line : lines) {
        TDrawFormatItem* item = t->DrawFormatItems->Add();
        // Files the item by its stage type, which the constructor has already set to main draw.
        item->SetDrawFormat(this);
        item->FDrawComposition = line.Composition;
        item->FConsolation = line.Consolation;
        item->FMaxEntries = line.MaxEntries;
        item->FMaxGroupSize = line.MaxGroupSize;
        item->FNumToPlayoff = 1;
        if (line.GroupMethod != 0)
            item->FGroupMethod = line.GroupMethod;
        item->Save();
    }
}

// Stage types other than main draw and qualifying have no items and give null. The call sorts the
// list it searches.
TDrawFormatItem* TDrawFormat::FindItem(int numEntries, int stageType)
{
    if (stageType == stMainDraw)
        return FindByMaxEntries(*FMainDrawFormatItems, numEntries);
    if (stageType == stQualifying)
        return FindByMaxEntries(*FQualDrawFormatItems, numEntries);
    return nullptr;
}

void TDrawFormatItemList::Sort()
{
    SortByMaxEntries(*this);
}

TDrawFormatItem::TDrawFormatItem(TModelCollectionBase* collection)
{
    (void)collection;
    FDrawType = dtElimination;
    FMaxGroupSize = 5;
    FMaxEntries = 10;
    FNumToPlayoff = 1;
    // SetDrawFormat reads the stage type to pick a list, so it needs a value before the item is
    // linked.
    FStageType = stMainDraw;
    FNumQualifiers = 4;
    FGroupMethod = 2;
}

void TDrawFormatItem::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveDrawFormatItem, this);
}

void TDrawFormatItem::Delete()
{
    SetDrawFormat(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteDrawFormatItem, this);
    if (Collection())
        Collection()->Remove(this);
}

// Goes by the composition alone; the item's draw type is not consulted.
bool TDrawFormatItem::IsRoundRobin() const
{
    switch (FDrawComposition) {
    case dcRoundRobinPlayoff:
    case dcRoundRobin:
    case dcRoundRobinAllPositions:
    case dcRoundRobinHomeAndAway:
    case dcRoundRobin3Times:
        return true;
    default:
        return false;
    }
}

QString TDrawFormatItem::FullName() const
{
    QString name = DrawFormatTypeName(FDrawComposition);
    if (FConsolation > ctNone)
        name += QStringLiteral(" (") + ConsolationTypeName(FConsolation) + QLatin1Char(')');
    return name;
}

void TDrawFormatItem::SetDrawFormat(TDrawFormat* value)
{
    // Removal covers both lists because SetStageType changes the stage before it calls this, so
    // the stage no longer tells which list holds the item.
    if (FDrawFormat) {
        FDrawFormat->FMainDrawFormatItems->Remove(this);
        FDrawFormat->FQualDrawFormatItems->Remove(this);
    }
    FDrawFormat = value;
    if (value) {
        if (FStageType == stMainDraw)
            value->FMainDrawFormatItems->Add(this);
        else
            value->FQualDrawFormatItems->Add(this);
    }
}

void TDrawFormatItem::SetStageType(int value)
{
    FStageType = value == 0 ? int(stMainDraw) : value;
    // Links the item to the same format again, which moves it to the list of its new stage.
    // Assigning FStageType directly would leave it in the old list.
    SetDrawFormat(FDrawFormat);
}

void TDrawFormatItem::SetGroupMethod(int value)
{
    // Zero stands for no choice and becomes 1 in judo, otherwise 2, also when the item has no
    // tournament.
    if (value == 0) {
        TTournament* t = GetTournament();
        value = t && t->FSport == spJudo ? 1 : 2;
    }
    FGroupMethod = value;
}

void TDrawFormatItem::SetNumQualifiers(int value)
{
    // Zero falls back to the constructor's 4, so a stored zero never reaches the draw.
    FNumQualifiers = value == 0 ? 4 : value;
}

void TDrawFormatItem::SetNumToPlayoff(int value)
{
    FNumToPlayoff = value == 0 ? 1 : value;
}

// --- seeding rules

TSeedingRule::TSeedingRule(TModelCollectionBase* collection)
    : FSeedingRuleItems(std::make_unique<TSeedingRuleItemList>())
{
    (void)collection;
    FNumSeedsPerGroup = 1;
    FSeedPerGroup = true;
    FNumSeedsPerSection = 2;
    FSeedPerSection = true;
    FSeedType = smRanking;
}

TSeedingRule::~TSeedingRule() = default;

void TSeedingRule::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveSeedingRule, this);
}

void TSeedingRule::Delete()
{
    // The items belong to the rule and go before it, each firing its own delete callback.
    DeleteAll(*FSeedingRuleItems);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteSeedingRule, this);
    if (Collection())
        Collection()->Remove(this);
}

TSeedingRuleItem* TSeedingRule::AddSeedingRule(int maxEntries, int numSeeds)
{
    TTournament* t = GetTournament();
    if (!t)
        return nullptr;
    TSeedingRuleItem* item = t->SeedingRuleItems->Add();
    // Linked before it is saved, so the save callback sees the item with its rule. Repeated maxima
    // are not checked for.
    item->SetSeedingRule(this);
    item->FMaxEntries = maxEntries;
    item->FNumSeeds = numSeeds;
    item->Save();
    return item;
}

void TSeedingRule::InitDefaultItems()
{
    if (FSeedingRuleItems->Count() > 0)
        return;
    // Yields 8/2, 16/4, 32/8, 64/16 and 128/32, a quarter of the maximum each time. 20 entries
    // therefore take the line for 32 with 8 seeds, and more than 128 find no line.
    for (int maxEntries = 8, seeds = 2; maxEntries <= 128; maxEntries *= 2, seeds *= 2)
        AddSeedingRule(maxEntries, seeds);
}

TSeedingRuleItem* TSeedingRule::FindItem(int numEntries)
{
    return FindByMaxEntries(*FSeedingRuleItems, numEntries);
}

void TSeedingRuleItemList::Sort()
{
    SortByMaxEntries(*this);
}

void TSeedingRuleItem::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveSeedingRuleItem, this);
}

void TSeedingRuleItem::Delete()
{
    SetSeedingRule(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteSeedingRuleItem, this);
    if (Collection())
        Collection()->Remove(this);
}

void TSeedingRuleItem::SetSeedingRule(TSeedingRule* value)
{
    SetRef(this, FSeedingRule, value, &TSeedingRule::FSeedingRuleItems);
}

// --- leagues

TLeague::TLeague(TModelCollectionBase* collection)
    : FLeagues(std::make_unique<TLeagueList>()), FEvents(std::make_unique<TEventList>())
{
    (void)collection;
    FEventType = gtSingles;
    FMatchBreak = 60;
    FGoldenScoreTime = 100;
}

TLeague::~TLeague() = default;

void TLeague::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    // While the transaction queues, the callback does not fire here. A league saved twice stands
    // in the list twice, which is why Delete has to remove all its entries.
    if (tr->Queues())
        tr->LeagueListSave->Add(this);  // appended at each save
    else
        Fire(t->FOnSaveLeague, this);
}

void TLeague::Delete()
{
    TTournament* t = GetTournament();
    // Read before SetParent(nullptr) below clears it. Child leagues move up one level: deleting
    // the middle of three nested leagues puts the lowest under the highest, and children of a top
    // league become top leagues.
    TLeague* parent = FParent;
    DetachAll(*FLeagues, [parent](TLeague* l) { l->SetParent(parent); });
    // Events are deleted without asking; callers are the ones to consult CanDelete first.
    DeleteAll(*FEvents);
    SetDrawFormat(nullptr);
    SetParent(nullptr);
    if (t) {
        // A queued save left behind would keep the transaction pointing at a deleted league.
        RemoveAll<TLeague>(*t->Transaction()->LeagueListSave, this);
        Fire(t->FOnDeleteLeague, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TLeague::SetParent(TLeague* value)
{
    SetRef(this, FParent, value, &TLeague::FLeagues);
}

void TLeague::SetEventType(int value)
{
    FEventType = value == 0 ? 1 : value;
}

void TLeague::SetDrawFormat(TDrawFormat* value)
{
    SetRef(this, FDrawFormat, value, &TDrawFormat::FLeagues);
}

TLeagueScoringFormat::TLeagueScoringFormat(TModelCollectionBase* collection)
    : FEvents(std::make_unique<TEventList>()),
      FLeagueScoringFormatItems(std::make_unique<TLeagueScoringFormatItemList>())
{
    (void)collection;
}

TLeagueScoringFormat::~TLeagueScoringFormat() = default;

void TLeagueScoringFormat::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveLeagueScoringFormat, this);
}

void TLeagueScoringFormat::Delete()
{
    // The events stay and only lose this format; the items exist just for it and are deleted.
    DetachAll(*FEvents, [](TEvent* e) { e->SetLeagueScoringFormat(nullptr); });
    DeleteAll(*FLeagueScoringFormatItems);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteLeagueScoringFormat, this);
    if (Collection())
        Collection()->Remove(this);
}

void TLeagueScoringFormatItem::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveLeagueScoringFormatItem, this);
}

void TLeagueScoringFormatItem::Delete()
{
    // An item hangs in two lists, that of its league scoring format and that of its scoring
    // format, and has to leave both.
    SetLeagueScoringFormat(nullptr);
    SetScoringFormat(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteLeagueScoringFormatItem, this);
    if (Collection())
        Collection()->Remove(this);
}

void TLeagueScoringFormatItem::SetLeagueScoringFormat(TLeagueScoringFormat* value)
{
    SetRef(this, FLeagueScoringFormat, value, &TLeagueScoringFormat::FLeagueScoringFormatItems);
}

void TLeagueScoringFormatItem::SetScoringFormat(TScoringFormat* value)
{
    SetRef(this, FScoringFormat, value, &TScoringFormat::FLeagueScoringFormatItems);
}

// --- rubber templates

void TEventSubMatch::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    // Unlike the league list, this one holds a rubber template once, however often it is saved
    // while the transaction queues.
    if (tr->Queues())
        AddOnce<TEventSubMatch>(*tr->EventSubMatchListSave, this);
    else
        Fire(t->FOnSaveEventSubMatch, this);
}

void TEventSubMatch::Delete()
{
    TTournament* t = GetTournament();
    SetEvent(nullptr);
    if (t) {
        // Takes back a queued save, so that the transaction does not later save a deleted record.
        RemoveAll<TEventSubMatch>(*t->Transaction()->EventSubMatchListSave, this);
        Fire(t->FOnDeleteEventSubMatch, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TEventSubMatch::SetEvent(TEvent* value)
{
    SetRef(this, FEvent, value, &TEvent::FEventSubMatches);
}

// --- fixture templates and fixtures

TFixtureTemplate::TFixtureTemplate(TModelCollectionBase* collection)
    : FFixtureTemplateItems(std::make_unique<TFixtureTemplateItemsList>())
{
    (void)collection;
}

TFixtureTemplate::~TFixtureTemplate() = default;

void TFixtureTemplate::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveFixtureTemplate, this);
}

void TFixtureTemplate::Delete()
{
    TTournament* t = GetTournament();
    DeleteAll(*FFixtureTemplateItems);
    if (t) {
        // A template keeps no list of the draws that use it, so all draws of the tournament are
        // searched. Each one found is saved without the link.
        for (TDraw* d : *t->Draws)
            if (d->FFixtureTemplate == this) {
                d->FFixtureTemplate = nullptr;
                d->Save();
            }
        // Callers delete only templates no fixture names; a fixture left must not keep it.
        for (TFixture* f : *t->Fixtures)
            if (f->FFixtureTemplate == this)
                f->FFixtureTemplate = nullptr;
        // Fires after the references are cleared, so the callback meets no draw or fixture that
        // still names the template.
        Fire(t->FOnDeleteFixtureTemplate, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

TFixtureTemplateItem::TFixtureTemplateItem(TModelCollectionBase* collection)
{
    (void)collection;
}

void TFixtureTemplateItem::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveFixtureTemplateItem, this);
}

void TFixtureTemplateItem::Delete()
{
    SetFixtureTemplate(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteFixtureTemplateItem, this);
    if (Collection())
        Collection()->Remove(this);
}

// Position in the template's list matters: Validate reports rows by it, and when the same ordered
// pair occurs again, its repeats are counted in list order to find the leg.
void TFixtureTemplateItem::SetFixtureTemplate(TFixtureTemplate* value)
{
    SetRef(this, FFixtureTemplate, value, &TFixtureTemplate::FFixtureTemplateItems);
}

TFixture::TFixture(TModelCollectionBase* collection) : FFixtureItems(std::make_unique<TFixtureItemsList>())
{
    (void)collection;
}

TFixture::~TFixture() = default;

void TFixture::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveFixture, this);
}

void TFixture::Delete()
{
    TTournament* t = GetTournament();
    DeleteAll(*FFixtureItems);
    // The template is shared and stays; only this fixture's pointer to it is dropped.
    FFixtureTemplate = nullptr;
    if (t) {
        // Draws point to the fixture without being listed in it, hence the search through all of
        // them.
        for (TDraw* d : *t->Draws)
            if (d->FFixture == this) {
                d->FFixture = nullptr;
                d->Save();
            }
        Fire(t->FOnDeleteFixture, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TFixtureItem::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveFixtureItem, this);
}

void TFixtureItem::Delete()
{
    SetFixture(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteFixtureItem, this);
    if (Collection())
        Collection()->Remove(this);
}

// TFixture::Execute reads dates from this list by round number, so an item without a fixture dates
// no match.
void TFixtureItem::SetFixture(TFixture* value)
{
    SetRef(this, FFixture, value, &TFixture::FFixtureItems);
}
