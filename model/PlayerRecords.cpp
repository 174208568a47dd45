/*
 * Carries saves and deletions of the records around players, such as memberships, rankings,
 * levels, notes and form answers, to the tournament's handlers. Links to a player or a parent are
 * set through SetRef, which is also handed the matching list on the other side. Saves of ranking
 * entries, rating entries, level entries and form answers wait in the transaction's lists while
 * one is open; the other saves reach their handler at once. A Delete undoes links and tells the
 * handler, and takes the record out of its collection last, since the record must not be used
 * after that. Without a tournament nothing is reported.
 */
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"

using namespace model;

// --- team memberships

TTeamPlayer::TTeamPlayer(TModelCollectionBase* collection)
{
    (void)collection;
    // The same role that SetRole stores when it is given 0.
    FRole = 1;
}

void TTeamPlayer::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveTeamPlayer, this);
}

void TTeamPlayer::Delete()
{
    // The handler still sees the member and the team.
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteTeamPlayer, this);
    SetPlayer(nullptr);
    SetTeam(nullptr);
    if (Collection())
        Collection()->Remove(this);
}

void TTeamPlayer::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FTeamPlayers);
}

// A team is a TPlayer too, so this names the same FTeamPlayers list as SetPlayer. On a player that
// list holds the memberships in teams, on a team it holds the members.
void TTeamPlayer::SetTeam(TPlayer* value)
{
    SetRef(this, FTeam, value, &TPlayer::FTeamPlayers);
}

// Role 0 counts as not given and is stored as 1; other values are kept as they are.
void TTeamPlayer::SetRole(int value)
{
    FRole = value == 0 ? 1 : value;
}

TTeamPlayer* TTeamPlayers::Add()
{
    TTeamPlayer* item = TModelCollection::Add();
    // The number comes from a running counter and not from the size of the collection. It is
    // raised before use: a counter at 4 gives the new member 5.
    item->FItemID = ++FNextItemID;
    return item;
}

TTeamPlayer* TTeamPlayers::ItemByID(int id) const
{
    // 0 stands for no member, so it is answered without a search.
    if (id == 0)
        return nullptr;
    for (TTeamPlayer* tp : *this)
        if (tp->FItemID == id)
            return tp;
    return nullptr;
}

// --- ranking categories and entries

TRankingCategory::TRankingCategory(TModelCollectionBase* collection)
    : FRankingEntries(std::make_unique<TRankingEntryList>())
{
    (void)collection;
}

// Defined here and not in the class because the unique_ptr member needs the full list type at the
// point where it is destroyed.
TRankingCategory::~TRankingCategory() = default;

void TRankingCategory::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveRankingCategory, this);
}

void TRankingCategory::Delete()
{
    // The handler runs before the detaching below, so it still sees the entries that are linked to
    // the category.
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteRankingCategory, this);
    // Callers delete the category's ranking entries first; one left behind must not keep it.
    DetachAll(*FRankingEntries, [&](TRankingEntry* e) {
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
    TOrvaneTransaction* tr = t->Transaction();
    // Within a transaction an entry is queued once however often it is saved. The list holds the
    // entry itself, so the values it has when the list is worked off are the ones that count.
    if (tr->InTransaction())
        AddOnce<TRankingEntry>(*tr->RankingEntryListSave, this);
    else
        Fire(t->FOnSaveRankingEntry, this);
}

// The links are undone first, so a handler called from here gets an entry without category and
// player and can go by its FID.
void TRankingEntry::Delete()
{
    TTournament* t = GetTournament();
    SetRankingCategory(nullptr);
    SetPlayer(nullptr);
    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        // A save still waiting in the transaction must go, or the list would keep a pointer to an
        // entry that is removed below.
        RemoveAll<TRankingEntry>(*tr->RankingEntryListSave, this);
        // Only the ID is queued, because the entry itself is gone from its collection by the time
        // the transaction is worked off.
        if (tr->InTransaction())
            AddIDOnce(tr->RankingEntryListDelete, FID);
        else
            Fire(t->FOnDeleteRankingEntry, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TRankingEntry::SetRankingCategory(TRankingCategory* value)
{
    SetRef(this, FRankingCategory, value, &TRankingCategory::FRankingEntries);
}

void TRankingEntry::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FRankingEntries);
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
    if (tr->InTransaction())
        tr->RatingEntryListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSaveRatingEntry, this);
}

// Only saves wait for the transaction; the deletion goes to the handler at once, open transaction
// or not. The same holds for level entries and form answers, but not for ranking entries.
void TRatingEntry::Delete()
{
    TTournament* t = GetTournament();
    SetPlayer(nullptr);
    if (t) {
        Fire(t->FOnDeleteRatingEntry, this);
        // The list can hold this entry several times, one for each save, so all of them have to be
        // taken out.
        RemoveAll<TRatingEntry>(*t->Transaction()->RatingEntryListSave, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TRatingEntry::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FRatingEntries);
}

// --- player levels and level entries

TPlayerLevel::TPlayerLevel(TModelCollectionBase* collection)
{
    (void)collection;
    FID = -1;
    FLevelType = 1;
}

void TPlayerLevel::SetLevelType(int value)
{
    FLevelType = value == 0 ? 1 : value;
}

// An ID has meaning only together with its level type: ID 3 of type 1 and ID 3 of type 2 are
// different levels. ID 0 means no level and gives null.
TPlayerLevel* TPlayerLevels::ItemByLevelTypeID(int levelType, int id) const
{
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
    // Counted after the add, so the new level is included: the third level in the collection gets
    // ID 3.
    level->FID = Count();
    return level;
}

// The caller's ID replaces the one Add gave. The type goes through the setter, so a level added
// with type 0 is stored, and later found, under type 1.
TPlayerLevel* TPlayerLevels::AddLevel(int id, int levelType, const QString& name)
{
    TPlayerLevel* level = Add();
    level->FID = id;
    level->SetLevelType(levelType);
    level->FName = name;
    return level;
}

TPlayerLevel* TPlayerLevels::FindName(int levelType, const QString& name) const
{
    // A blank name matches nothing, not even a level without a name. Trimming serves this test
    // only: the comparison below ignores case but uses the name with its spaces.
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
        Fire(t->FOnDeletePlayerLevel, this);
        // Nothing may keep pointing at the level once it is freed.
        for (TPlayerLevelEntry* e : *t->PlayerLevelEntries)
            for (TPlayerLevel** l : {&e->FLevel1, &e->FLevel2, &e->FLevel3})
                if (*l == this)
                    *l = nullptr;
        // Events, leagues and ranking categories point at a level directly, so their collections
        // are searched in full. Minimum and maximum are tested apart because both can be the same
        // level.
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
    if (tr->InTransaction())
        tr->PlayerLevelEntryListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSavePlayerLevelEntry, this);
}

void TPlayerLevelEntry::Delete()
{
    TTournament* t = GetTournament();
    SetPlayer(nullptr);
    if (t) {
        Fire(t->FOnDeletePlayerLevelEntry, this);
        RemoveAll<TPlayerLevelEntry>(*t->Transaction()->PlayerLevelEntryListSave, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TPlayerLevelEntry::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FPlayerLevelEntries);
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
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteNote, this);
    if (Collection())
        Collection()->Remove(this);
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

// The handler is called while players, events and ranking categories still refer to the class;
// their pointers are cleared after it. Teams are searched as well as players, since both
// collections hold TPlayer objects.
void TParaClass::Delete()
{
    TTournament* t = GetTournament();
    if (t) {
        Fire(t->FOnDeleteParaClass, this);
        // Players, events and ranking categories must not keep the freed class.
        for (TPlayers* players : {t->Players.get(), t->Teams.get()})
            for (TPlayer* p : *players)
                if (p->FParaClass == this)
                    p->FParaClass = nullptr;
        for (TEvent* ev : *t->Events)
            if (ev->FParaClass == this)
                ev->FParaClass = nullptr;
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
    FFieldType = 1;
}

TEntryFormItem::~TEntryFormItem() = default;

void TEntryFormItem::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveEntryFormItem, this);
}

void TEntryFormItem::Delete()
{
    // The answers go before their question, so none is left pointing at a freed item. A ranking
    // category differs: it only detaches the entries it still has.
    DeleteAll(*PlayerEntryFormItems);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteEntryFormItem, this);
    if (Collection())
        Collection()->Remove(this);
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
    if (tr->InTransaction())
        tr->PlayerEntryFormItemListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSavePlayerEntryFormItem, this);
}

// Both links are undone before the handler runs, so it sees an answer without player and item.
// Waiting saves are dropped from the transaction first.
void TPlayerEntryFormItem::Delete()
{
    TTournament* t = GetTournament();
    SetPlayer(nullptr);
    SetEntryFormItem(nullptr);
    if (t) {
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

// The handler gets the online entry with player and event already unlinked, unlike a team
// membership, which is reported with its links intact.
void TOnlineEntry::Delete()
{
    SetPlayer(nullptr);
    SetEvent(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteOnlineEntry, this);
    if (Collection())
        Collection()->Remove(this);
}

void TOnlineEntry::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FOnlineEntries);
}

void TOnlineEntry::SetEvent(TEvent* value)
{
    SetRef(this, FEvent, value, &TEvent::FOnlineEntries);
}

// Stores the arguments in a new category just as they come, without checks on the age range. Level
// and para class are kept as pointers and not read here, so null can be passed for either.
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
    rc->FLevel = level;
    rc->FParaClass = paraClass;
    return rc;
}
