/*
 * Saves, deletes, links and looks up the small records that hang on a tournament and its players,
 * from rankings and levels to entry form answers and online entries. Saving works through the
 * tournament: either its handler is fired at once or, for ranking, rating and level entries and
 * form answers, the record is listed in the transaction while that one queues. Without a
 * tournament nothing is stored. The links to players, categories, items and events are set through
 * SetRef, which is also given the list on the other side. A delete clears links and pending saves,
 * reports the record, and takes it out of its collection as the very last step, after which the
 * record must not be touched.
 */
#include "foundation/Helpers.h"
#include "model/core/ModelRoutines.h"
#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

using namespace model;

// --- ranking categories and entries

TRankingCategory::TRankingCategory(TModelCollectionBase* collection)
    : FRankingEntries(std::make_unique<TRankingEntryList>())
{
    (void)collection;
}

// Defined here, where TRankingEntryList is a complete type, because the unique_ptr needs that to
// free the list.
TRankingCategory::~TRankingCategory() = default;

void TRankingCategory::Save()
{
    // Categories are written at once, even while the transaction queues; only their entries can
    // wait in a list.
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveRankingCategory, this);
}

void TRankingCategory::Delete()
{
    // The handler runs before the entries are detached, so it still sees the category with its
    // list.
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteRankingCategory, this);
    // Callers delete the category's ranking entries first; one left behind must not keep it.
    DetachAll(*FRankingEntries, [&](TRankingEntry* e) {
        // Goes through the setter and not the field, so the entry's pointer and the category's
        // list change together.
        e->SetRankingCategory(nullptr);
    });
    if (Collection())
        Collection()->Remove(this);
}

TRankingEntry::TRankingEntry(TModelCollectionBase* collection)
{
    (void)collection;
}

void TRankingEntry::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    // While the transaction queues, the list refers to the entry itself, and Delete must therefore
    // take it out again. AddOnce keeps one listing per entry, whereas ratings, level entries and
    // form answers are listed again on each save.
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
        AddOnce<TRankingEntry>(*tr->RankingEntryListSave, this);
    else
        Fire(t->FOnSaveRankingEntry, this);
}

void TRankingEntry::Delete()
{
    TTournament* t = GetTournament();
    // Both links are cut before the delete is reported, so the handler finds neither a category
    // nor a player on the entry.
    SetRankingCategory(nullptr);
    SetPlayer(nullptr);
    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        // Done whether or not the transaction queues at this moment: a save still pending would
        // otherwise refer to an entry that has left its collection.
        RemoveAll<TRankingEntry>(*tr->RankingEntryListSave, this);
        // Only the ID is queued, because the entry itself is removed below, before the queued
        // delete is carried out.
        if (tr->Queues())
            AddIDOnce(tr->RankingEntryListDelete, FID);
        else
            Fire(t->FOnDeleteRankingEntry, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TRankingEntry::SetRankingCategory(TRankingCategory* value)
{
    // SetRef gets the field together with the category's list of entries. Writing FRankingCategory
    // directly would leave that list out of step, and Delete of the category relies on it to find
    // its entries.
    SetRef(this, FRankingCategory, value, &TRankingCategory::FRankingEntries);
}

void TRankingEntry::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FRankingEntries);
}

QString TRankingEntry::PointsAsString() const
{
    return PointsToText(FPoints);
}

TRankingCategory* TRankingCategories::ItemByName(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TRankingCategory* rc : *this)
        if (AnsiSameText(rc->FName, name))
            return rc;
    return nullptr;
}

namespace {

// The wheelchair rankings keep boys and girls apart from men and women.
bool SameRankingGender(int a, int b)
{
    // With edition 7, boys (4) and men (1) are different rankings. Elsewhere AdultGender maps both
    // sides first, so a search for 4 also finds a category stored with 1.
    if (Edition() == 7)
        return a == b;
    return AdultGender(a) == AdultGender(b);
}

} // namespace

// Reduces the event's values to those the tournament ranks by and leaves the search to
// FindCategoryExact. The steps depend on their order: first the plain age cuts, then the
// organisations' own rules, then the tournament's switches.
TRankingCategory* TRankingCategories::FindCategory(int gender, int gameType, int minAge, int maxAge,
                                                   int rankingType, int rankingEdition, TPlayerLevel* level,
                                                   TParaClass* paraClass) const
{
    const TTournament* t = FTournament;
    const int organization = t ? t->FOrganization : 0;
    // A minimum age of 18 becomes 0 and a maximum age of 35 becomes 0, while a minimum of 40 and a
    // maximum of 16 pass unchanged. In the categories 0 means no bound.
    if (minAge <= 21)
        minAge = 0;
    if (maxAge >= 30)
        maxAge = 0;
    // Organisation 72 ranks its first level (ID 1) in the categories without a level.
    if (organization == 72 && level && level->FID == 1)
        level = nullptr;
    // Organisation 88 keeps one junior and one senior category per event kind, at the bound 99.
    if (organization == 88) {
        // A minimum age of 45 becomes 99 and so does a maximum age of 16. A minimum of 35 stays
        // 35, since this organisation also skips the switches below. The mapping must follow the
        // cuts above, which would turn a maximum age of 99 into 0.
        if (minAge >= 40)
            minAge = 99;
        if (maxAge >= 1 && maxAge <= 21)
            maxAge = 99;
    }
    // The seniors' lists come per minimum age and the beach juniors' with their maximum age, in the edition's
    // own categories (no root switch of the tournament turns those on), so there the bound is kept.
    if (organization != 57 && organization != 59 && organization != 88) {
        // With junior ranking off, a maximum age of 14 becomes 0 and the event falls back on the
        // category without that bound. Having no tournament counts as both switches off.
        // Organisations 57 and 59 keep their bounds whatever the switches say.
        if ((!t || !t->FUseJuniorRanking) && Edition() != 8)
            maxAge = 0;
        if ((!t || !t->FUseSeniorRanking) && Edition() != 6)
            minAge = 0;
    }
    return FindCategoryExact(gender, gameType, minAge, maxAge, rankingType, rankingEdition, level, paraClass);
}

TRankingCategory* TRankingCategories::FindCategoryExact(int gender, int gameType, int minAge, int maxAge,
                                                        int rankingType, int rankingEdition, TPlayerLevel* level,
                                                        TParaClass* paraClass) const
{
    // While level categories are off, the level is dropped and only categories without a level can
    // match; one that has a level is then not found at all.
    if (!UseLevelRankingCategories)
        level = nullptr;
    // Each value must agree, and the first match wins. Level and para class are compared as
    // pointers, so callers must pass the tournament's own objects; null matches only a category
    // that has none.
    for (TRankingCategory* rc : *this)
        if (rc->FRankingType == rankingType && rc->FRankingEdition == rankingEdition &&
            SameRankingGender(rc->FGender, gender) && rc->FGameType == gameType && rc->FMinAge == minAge &&
            rc->FMaxAge == maxAge && rc->FLevel == level && rc->FParaClass == paraClass)
            return rc;
    return nullptr;
}

TRankingEntry* TRankingEntryList::FindCategory(const TRankingCategory* category) const
{
    // An entry detached from its category holds null, so without this test a search for null would
    // return such an entry.
    if (!category)
        return nullptr;
    for (TRankingEntry* e : *this)
        if (e->FRankingCategory == category)
            return e;
    return nullptr;
}

TRankingEntry* TRankingEntryList::FindCategory(int gender, int gameType) const
{
    // Genders are compared as stored, so boys (4) do not match men (1) here. Age, level and
    // ranking type are not looked at: when several categories share gender and game type, the
    // order of the list decides.
    for (TRankingEntry* e : *this)
        if (e->FRankingCategory && e->FRankingCategory->FGender == gender &&
            e->FRankingCategory->FGameType == gameType)
            return e;
    return nullptr;
}

double TRankingEntryList::RankingCategoryPoints(const TRankingCategory* category) const
{
    const TRankingEntry* e = FindCategory(category);
    // A missing entry and an entry with 0 points give the same answer. A caller that must tell
    // them apart has to use FindCategory.
    return e ? e->FPoints : 0;
}

int TRankingEntryList::RankingCategoryRank(const TRankingCategory* category) const
{
    const TRankingEntry* e = FindCategory(category);
    return e ? e->FRank : 0;
}

// --- rating entries

TRatingEntry::TRatingEntry(TModelCollectionBase* collection)
{
    (void)collection;
}

void TRatingEntry::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
        tr->RatingEntryListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSaveRatingEntry, this);
}

void TRatingEntry::Delete()
{
    TTournament* t = GetTournament();
    SetPlayer(nullptr);
    if (t) {
        // Fires at once even while the transaction queues, unlike the delete of a ranking entry,
        // which can be queued by ID.
        Fire(t->FOnDeleteRatingEntry, this);
        // The same rating may be listed several times, once for each queued save, so all its
        // listings have to go.
        RemoveAll<TRatingEntry>(*t->Transaction()->RatingEntryListSave, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TRatingEntry::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FRatingEntries);
}

TRatingEntry* TRatingEntryList::FindRatingType(int ratingType) const
{
    for (TRatingEntry* e : *this)
        if (e->FRatingType == ratingType)
            return e;
    return nullptr;
}

// --- player levels and level entries

TPlayerLevel::TPlayerLevel(TModelCollectionBase* collection)
{
    (void)collection;
    // Stands until an ID is assigned; TPlayerLevels::Add replaces it at once.
    FID = -1;
    FLevelType = 1;
}

void TPlayerLevel::SetLevelType(int value)
{
    // The lookups do not map 0 in this way: a level stored with type 0 is held as type 1, and a
    // search for type 0 does not find it.
    FLevelType = value == 0 ? 1 : value;
}

TPlayerLevel* TPlayerLevels::ItemByLevelTypeID(int levelType, int id) const
{
    // 0 stands for no level, so a stored reference of 0 can be looked up without a test by the
    // caller.
    if (id == 0)
        return nullptr;
    for (TPlayerLevel* level : *this)
        if (level->FID == id && level->FLevelType == levelType)
            return level;
    return nullptr;
}

TPlayerLevel* TPlayerLevels::Add()
{
    TPlayerLevel* level = TModelCollection::Add();
    // The count is read after the level has been added, so it includes the new level: with two
    // levels present the new one gets 3.
    level->FID = Count();
    return level;
}

TPlayerLevel* TPlayerLevels::AddLevel(int id, int levelType, const QString& name)
{
    TPlayerLevel* level = Add();
    // Replaces the ID that Add took from the count. The pair of ID and level type is not checked
    // against the levels already there, and ItemByLevelTypeID returns the first that fits.
    level->FID = id;
    level->SetLevelType(levelType);
    level->FName = name;
    return level;
}

TPlayerLevel* TPlayerLevels::FindName(int levelType, const QString& name) const
{
    if (Trim(name).isEmpty())
        return nullptr;
    for (TPlayerLevel* level : *this)
        if (level->FLevelType == levelType && AnsiSameText(level->FName, name))
            return level;
    return nullptr;
}

void TPlayerLevel::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSavePlayerLevel, this);
}

void TPlayerLevel::Delete()
{
    TTournament* t = GetTournament();
    if (t) {
        // The handler runs while entries, events, leagues and categories still refer to the level.
        // The loops after it change pointers in memory only; none of the records they touch is
        // saved here.
        Fire(t->FOnDeletePlayerLevel, this);
        // Nothing may keep pointing at the level once it is freed.
        for (TPlayerLevelEntry* e : *t->PlayerLevelEntries)
            for (TPlayerLevel** l : {&e->FLevel1, &e->FLevel2, &e->FLevel3})
                if (*l == this)
                    *l = nullptr;
        for (TEvent* ev : *t->Events) {
            if (ev->FMinLevel == this)
                ev->FMinLevel = nullptr;
            if (ev->FMaxLevel == this)
                ev->FMaxLevel = nullptr;
        }
        for (TLeague* lg : *t->Leagues) {
            if (lg->FMinLevel == this)
                lg->FMinLevel = nullptr;
            if (lg->FMaxLevel == this)
                lg->FMaxLevel = nullptr;
        }
        // A category cleared here counts as one without a level from now on, so FindCategoryExact
        // can return it for a null level.
        for (TRankingCategory* rc : *t->RankingCategories)
            if (rc->FLevel == this)
                rc->FLevel = nullptr;
    }
    if (Collection())
        Collection()->Remove(this);
}

TPlayerLevelEntry::TPlayerLevelEntry(TModelCollectionBase* collection)
{
    (void)collection;
}

void TPlayerLevelEntry::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
        tr->PlayerLevelEntryListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSavePlayerLevelEntry, this);
}

void TPlayerLevelEntry::Delete()
{
    TTournament* t = GetTournament();
    // Cut first, so the player's list no longer holds the entry when the handler runs.
    SetPlayer(nullptr);
    if (t) {
        Fire(t->FOnDeletePlayerLevelEntry, this);
        // Removes all pending saves of the entry, since each Save during queueing adds another
        // listing.
        RemoveAll<TPlayerLevelEntry>(*t->Transaction()->PlayerLevelEntryListSave, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TPlayerLevelEntry::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FPlayerLevelEntries);
}

TPlayerLevelEntry* TPlayerLevelEntryList::FindPlayerLevelType(int levelType) const
{
    for (TPlayerLevelEntry* e : *this)
        if (e->FLevelType == levelType)
            return e;
    return nullptr;
}

// --- notes

TNote::TNote(TModelCollectionBase* collection)
{
    (void)collection;
    FID = -1;
}

void TNote::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveNote, this);
}

void TNote::Delete()
{
    // No link has to be cut beforehand, as the player keeps no list of notes; the handler can
    // still read the note's player.
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteNote, this);
    if (Collection())
        Collection()->Remove(this);
}

namespace {

QString NotePlayerName(const TNote* note)
{
    // Takes the last-name-first text whatever name format the tournament uses, so the order of the
    // notes does not change with that setting.
    return note->FPlayer ? note->FPlayer->LFName() : QString();
}

} // namespace

int TNoteList::CompareChecked(const TNote* a, const TNote* b)
{
    // The other comparisons call this one first and turn to their own key only when it returns 0,
    // which keeps open and done notes in two separate blocks.
    return CompareValues(a->FChecked, b->FChecked);
}

int TNoteList::ComparePlayer(const TNote* a, const TNote* b)
{
    const int order = CompareChecked(a, b);
    return order != 0 ? order : AnsiCompareText(NotePlayerName(a), NotePlayerName(b));
}

int TNoteList::CompareSubject(const TNote* a, const TNote* b)
{
    const int order = CompareChecked(a, b);
    return order != 0 ? order : AnsiCompareText(a->FNote, b->FNote);
}

int TNoteList::CompareTimeStamp(const TNote* a, const TNote* b)
{
    const int order = CompareChecked(a, b);
    return order != 0 ? order : CompareValues(a->FTimeStamp, b->FTimeStamp);
}

int TNoteList::CompareDateDue(const TNote* a, const TNote* b)
{
    // An open note due on day 100 therefore comes before a done note due on day 50.
    const int order = CompareChecked(a, b);
    return order != 0 ? order : CompareValues(a->FDueDate, b->FDueDate);
}

void TNoteList::Sort()
{
    ExchangeSort([](const TNote* a, const TNote* b) {
        // ComparePlayer already separates open from done notes, so the time stamp decides only
        // between notes of the same state and the same player name.
        const int order = ComparePlayer(a, b);
        return order != 0 ? order : CompareValues(a->FTimeStamp, b->FTimeStamp);
    });
}

// --- para classes

TParaClass::TParaClass(TModelCollectionBase* collection)
{
    (void)collection;
    FID = -1;
}

void TParaClass::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveParaClass, this);
}

TParaClass* TParaClasses::FindName(const QString& name) const
{
    if (Trim(name).isEmpty())
        return nullptr;
    for (TParaClass* pc : *this)
        if (AnsiSameText(pc->FName, name))
            return pc;
    return nullptr;
}

void TParaClass::Delete()
{
    TTournament* t = GetTournament();
    if (t) {
        // Fires while the class is still referred to. The loops below then clear players and
        // teams, which are kept in two collections of the same type, and after them events and
        // ranking categories.
        Fire(t->FOnDeleteParaClass, this);
        // Players, events and ranking categories must not keep the freed class.
        for (TPlayers* players : {t->Players.get(), t->Teams.get()})
            for (TPlayer* p : *players)
                if (p->FParaClass == this)
                    p->FParaClass = nullptr;
        for (TEvent* ev : *t->Events)
            if (ev->FParaClass == this)
                ev->FParaClass = nullptr;
        // A cleared category is found from now on by searches without a para class. If it then
        // equals another category in every other value, the first in the collection wins.
        for (TRankingCategory* rc : *t->RankingCategories)
            if (rc->FParaClass == this)
                rc->FParaClass = nullptr;
    }
    if (Collection())
        Collection()->Remove(this);
}

// --- entry form items and answers

TEntryFormItem::TEntryFormItem(TModelCollectionBase* collection)
    : PlayerEntryFormItems(std::make_unique<TPlayerEntryFormItemList>())
{
    (void)collection;
    // A new item is a quantity question until its type is changed, so its answers are summed and
    // not counted.
    FFieldType = efNumber;
}

// Placed here for the same reason as the ranking category's destructor: the list type must be
// complete to be freed.
TEntryFormItem::~TEntryFormItem() = default;

void TEntryFormItem::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveEntryFormItem, this);
}

void TEntryFormItem::Delete()
{
    // The answers go before the item they point at, so none is left referring to it, and they are
    // still linked to it when their own removal starts.
    DeleteAll(*PlayerEntryFormItems);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteEntryFormItem, this);
    if (Collection())
        Collection()->Remove(this);
}

int TEntryFormItem::TotalCount() const
{
    int result = 0;
    for (const TPlayerEntryFormItem* answer : *PlayerEntryFormItems) {
        const TEntryFormItem* item = answer->FEntryFormItem;
        if (!item)
            continue;
        // For a Number item, quantities of 2, 0 and 3 give 5; for a Yes/No item the same answers
        // give 2. A text made up of blanks counts as not answered.
        if (item->FFieldType == efNumber)
            result += answer->FQuantity;
        else if (item->FFieldType == efText && !Trim(answer->FText).isEmpty())
            ++result;
        else if (item->FFieldType == efYesNo && answer->FQuantity > 0)
            ++result;
    }
    return result;
}

TEntryFormItem* TEntryFormItems::ItemByName(const QString& name) const
{
    return FirstWithText(*this, name, &TEntryFormItem::FFieldName);
}

void TEntryFormItems::MoveUp(TEntryFormItem* item)
{
    MoveAndRenumber(*this, item, -1, &TEntryFormItem::FDisplayOrder);
}

void TEntryFormItems::MoveDown(TEntryFormItem* item)
{
    MoveAndRenumber(*this, item, 1, &TEntryFormItem::FDisplayOrder);
}

Currency TPlayerEntryFormItemList::TotalFee() const
{
    Currency result;
    for (const TPlayerEntryFormItem* answer : *this) {
        const TEntryFormItem* item = answer->FEntryFormItem;
        // An answer that has lost its item has no fee to go by and adds nothing.
        if (!item)
            continue;
        // With a fee of 5.00, a Number answer of 3 adds 15.00, but a Yes/No answer with quantity 3
        // adds 5.00 once. Text answers add nothing, even when their item carries a fee.
        if (item->FFieldType == efNumber)
            result += item->FFee * int64_t(answer->FQuantity);
        else if (item->FFieldType == efYesNo && answer->FQuantity > 0)
            result += item->FFee;
    }
    return result;
}

TPlayerEntryFormItem::TPlayerEntryFormItem(TModelCollectionBase* collection)
{
    (void)collection;
}

void TPlayerEntryFormItem::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
        tr->PlayerEntryFormItemListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSavePlayerEntryFormItem, this);
}

void TPlayerEntryFormItem::Delete()
{
    TTournament* t = GetTournament();
    // An answer sits in two lists, the player's and the item's, and has to leave both before it is
    // removed. TotalCount and TotalFee walk these lists.
    SetPlayer(nullptr);
    SetEntryFormItem(nullptr);
    if (t) {
        // Pending saves are dropped before the delete is reported, so no queued write can follow
        // for this answer.
        RemoveAll<TPlayerEntryFormItem>(*t->Transaction()->PlayerEntryFormItemListSave, this);
        Fire(t->FOnDeletePlayerEntryFormItem, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TPlayerEntryFormItem::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FPlayerEntryFormItems);
}

void TPlayerEntryFormItem::SetEntryFormItem(TEntryFormItem* value)
{
    SetRef(this, FEntryFormItem, value, &TEntryFormItem::PlayerEntryFormItems);
}

// --- online entries

TOnlineEntry::TOnlineEntry(TModelCollectionBase* collection)
{
    (void)collection;
}

void TOnlineEntry::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveOnlineEntry, this);
}

void TOnlineEntry::Delete()
{
    // Player and event each list the entry, so both links are cut before the handler runs. There
    // is no pending save to withdraw, because online entries are written directly.
    SetPlayer(nullptr);
    SetEvent(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteOnlineEntry, this);
    if (Collection())
        Collection()->Remove(this);
}

TOnlineEntry* TOnlineEntryList::FindEvent(const TEvent* event) const
{
    // An entry whose event was cleared holds null and would otherwise be returned for a null
    // event.
    if (!event)
        return nullptr;
    for (TOnlineEntry* oe : *this)
        if (oe->FEvent == event)
            return oe;
    return nullptr;
}

void TOnlineEntry::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FOnlineEntries);
}

void TOnlineEntry::SetEvent(TEvent* value)
{
    SetRef(this, FEvent, value, &TEvent::FOnlineEntries);
}

// Only gathers a row of values: the collection is made without a tournament, and nothing is
// written here. Names are not checked for duplicates. The minimum age comes before the maximum
// age, and two swapped numbers would go unnoticed, since both are plain integers.
TOrganizationRankingCategory* TOrganizationRankingCategories::AddRC(const QString& name, int gender, int eventType,
                                                                    int minAge, int maxAge, int rankingType,
                                                                    int rankingEdition, TPlayerLevel* level,
                                                                    TParaClass* paraClass)
{
    TOrganizationRankingCategory* rc = Add();
    rc->FName = name;
    rc->FGender = gender;
    rc->FEventType = eventType;
    rc->FMinAge = minAge;
    rc->FMaxAge = maxAge;
    rc->FRankingType = rankingType;
    rc->FRankingEdition = rankingEdition;
    // Level and para class are borrowed pointers, so their objects must outlive this row.
    rc->FLevel = level;
    rc->FParaClass = paraClass;
    return rc;
}
