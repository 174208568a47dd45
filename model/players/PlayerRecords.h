#pragma once
// The smaller records around players: team memberships, ranking categories and entries, ratings,
// levels, notes, para classes, entry form items and their answers, online entries, player checks.
#include "model/core/ModelBase.h"

// A person's membership of a team. Known by team and person; it has no stored ID.
class TTeamPlayer : public TModelItem {
public:
    explicit TTeamPlayer(TModelCollectionBase* collection = nullptr);
    void Save();
    void Delete();
    void SetPlayer(TPlayer* value);
    void SetTeam(TPlayer* value);
    void SetRole(int value);  // 0 is stored as 1
    // Role bit 1 or 4: the member plays for the team.
    bool IsPlayer() const;
    // False while a rubber has the member on the side of this membership's team.
    bool CanDelete() const;
    // The running number the collection gave the item when it was added (ItemByID looks it up).
    int ItemID() const { return FItemID; }

    TPlayer* FPlayer{};  // the member (a person)
    TPlayer* FTeam{};  // the team
    int FRole{};  // role bits; 1 after creation; storing 0 stores 1; a member with bit value 1 or bit value 4 
    int FPlayerOrder{};  // playing order within the team; 0 means none
    int FWithDrawalReason{};  // reason code of the withdrawal
    QString FWithDrawalNote;  // note on the withdrawal
    bool FWithDrawn{};  // the member has withdrawn
    TDateTime FWithDrawalDate{};  // date of the withdrawal
    TPlayer* FWithDrawalReplacedByPlayer{};  // the person who replaces the withdrawn member
    int FItemID = 0;
};
class TTeamPlayers : public TModelCollection<TTeamPlayer> {
public:
    using TModelCollection::TModelCollection;
    TTeamPlayer* Add();
    // By the running item number; none for 0.
    TTeamPlayer* ItemByID(int id) const;
    // The first membership of the person in the team.
    TTeamPlayer* ItemByTeamPlayer(const TPlayer* team, const TPlayer* player) const;

private:
    int FNextItemID = 0;
};
class TTeamPlayerList : public TTypedList<TTeamPlayer> {
public:
    TTeamPlayer* GetTeamPlayer(int index) const { return Get(index); }
    void SetTeamPlayer(int index, TTeamPlayer* item) { Put(index, item); }
    // The first membership of the person (of the team); none for none.
    TTeamPlayer* FindPlayer(const TPlayer* player) const;
    TTeamPlayer* FindTeam(const TPlayer* team) const;
    // The memberships whose member plays (IsPlayer).
    int PlayerCount() const;

    // Line-up orders. A missing player order counts as 9999 and a missing ranking or rating number as
    // 999999, so members without one come last; names ignore case.
    void SortName();
    // Withdrawn members last, then player order, last name, first name.
    void SortPlayerOrder();
    // Withdrawn members last, then the singles ranking, player order, last name, first name.
    void SortPlayerRankOrder();
    // Withdrawn members last, then the singles rating number, player order, last name, first name.
    void SortPlayerQVROrder();
    // Gender (not for an event open to any gender or quad), player order, last name, first name.
    void SortGenderPlayerOrder(const TEvent* event);
    // Gender, then the singles ranking; nothing breaks a tie.
    void SortGenderRankingOrder();
};

// A ranking category; its ranking entries point at it.
class TRankingCategory : public TModelItem {
public:
    explicit TRankingCategory(TModelCollectionBase* collection = nullptr);
    ~TRankingCategory() override;

    void Save();
    void Delete();
    bool IsDoubles() const { return FGameType == gtDoubles; }

    std::unique_ptr<TRankingEntryList> FRankingEntries;  // the ranking entries of this category (back-references); created by the constructor, freed 
    QString FName;  // name, unique in practice (lookups by name ignore case)
    int FMaxAge{};  // maximum age of a junior category; 0 for none
    int FMinAge{};  // minimum age of a senior category; 0 for none
    int FGender{};  // gender: 0 none, 1 men, 2 women, 3 mixed, 4 boys, 5 girls, 6 any gender, 7 qua
    int FGameType{};  // 0 none, 1 singles, 2 doubles
    int FRankingEdition{};  // edition of the ranking the category belongs to; 0 for none
    int FRankingType{};  // type of the ranking the category belongs to; 0 for none
    TPlayerLevel* FLevel{};  // the player level the category ranks, or null
    TParaClass* FParaClass{};  // the para class the category ranks, or null
};
// A player's rank and points in one ranking category.
class TRankingEntry : public TModelItem {
public:
    explicit TRankingEntry(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetRankingCategory(TRankingCategory* value);
    void SetPlayer(TPlayer* value);
    // Empty for 0.
    QString PointsAsString() const;

    TRankingCategory* FRankingCategory{};  // the category; write through `SetRankingCategory`
    int FRank{};  // rank of the player in the category; 0 for none
    double FPoints{};  // ranking points of the player in the category
    TPlayer* FPlayer{};  // the player; write through `SetPlayer`
};
class TRankingCategories : public TModelCollection<TRankingCategory> {
public:
    using TModelCollection::TModelCollection;
    // The first category of that name, ignoring case; none for an empty name.
    TRankingCategory* ItemByName(const QString& name) const;
    // The category that ranks players for an event of that gender, game type and age bounds. Ages up to 21
    // are no senior bound and ages from 30 no junior bound; bounds the tournament does not rank are dropped;
    // some organisations map ages and levels of their own. Boys and girls count as men and women, except in
    // the wheelchair edition.
    TRankingCategory* FindCategory(int gender, int gameType, int minAge, int maxAge, int rankingType,
                                   int rankingEdition, TPlayerLevel* level, TParaClass* paraClass) const;
    // The same with the ages and the level as given (a level only while level categories are in use).
    TRankingCategory* FindCategoryExact(int gender, int gameType, int minAge, int maxAge, int rankingType,
                                        int rankingEdition, TPlayerLevel* level, TParaClass* paraClass) const;
};
class TRankingEntries : public TModelCollection<TRankingEntry> {
public:
    using TModelCollection::TModelCollection;
};
class TRankingEntryList : public TTypedList<TRankingEntry> {
public:
    TRankingEntry* GetRankingEntry(int index) const { return Get(index); }
    void SetRankingEntry(int index, TRankingEntry* item) { Put(index, item); }
    // The first entry of the category; none for no category.
    TRankingEntry* FindCategory(const TRankingCategory* category) const;
    // The first entry whose category has exactly that gender and game type.
    TRankingEntry* FindCategory(int gender, int gameType) const;
    // Points and rank of the first entry of the category, 0 when there is none.
    double RankingCategoryPoints(const TRankingCategory* category) const;
    int RankingCategoryRank(const TRankingCategory* category) const;
};
class TRankingCategoryList : public TTypedList<TRankingCategory> {
public:
    TRankingCategory* GetRankingCategory(int index) const { return Get(index); }
    void SetRankingCategory(int index, TRankingCategory* item) { Put(index, item); }
};

// A player's rating values of one rating type.
class TRatingEntry : public TModelItem {
public:
    explicit TRatingEntry(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetPlayer(TPlayer* value);

    TPlayer* FPlayer{};  // the player; write through `SetPlayer`
    int FRatingType{};  // the rating type (1 the general rating)
    double FRating2{};  // doubles value
    double FRating3{};  // mixed value
    double FRating1{};  // singles value
};
class TRatingEntries : public TModelCollection<TRatingEntry> {
public:
    using TModelCollection::TModelCollection;
};
class TRatingEntryList : public TTypedList<TRatingEntry> {
public:
    TRatingEntry* GetRatingEntry(int index) const { return Get(index); }
    void SetRatingEntry(int index, TRatingEntry* item) { Put(index, item); }
    // The first record of that rating type.
    TRatingEntry* FindRatingType(int ratingType) const;
};

// A player level (strength class) of one level type.
class TPlayerLevel : public TModelItem {
public:
    explicit TPlayerLevel(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetLevelType(int value);  // 0 is stored as 1

    QString FName;  // the level's name as shown
    int FLevelType{};  // the level type; 1 after creation; storing 0 stores 1
};
// A player's singles, doubles and mixed level of one level type.
class TPlayerLevelEntry : public TModelItem {
public:
    explicit TPlayerLevelEntry(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetPlayer(TPlayer* value);
    // None of the three levels is set.
    bool IsEmpty() const { return !FLevel1 && !FLevel2 && !FLevel3; }

    TPlayer* FPlayer{};  // the player; write through `SetPlayer`
    int FLevelType{};  // the level type of this entry
    TPlayerLevel* FLevel2{};  // the player's doubles level
    TPlayerLevel* FLevel3{};  // the player's mixed level
    TPlayerLevel* FLevel1{};  // the player's singles level
};
class TPlayerLevels : public TModelCollection<TPlayerLevel> {
public:
    using TModelCollection::TModelCollection;
    // The same id may stand under several level types: the first level of that type and id; none
    // for id 0.
    TPlayerLevel* ItemByLevelTypeID(int levelType, int id) const;
    // A new level whose ID is the new number of levels (1 for the first).
    TPlayerLevel* Add();
    // A new level with the given ID, level type (0 becomes 1) and name.
    TPlayerLevel* AddLevel(int id, int levelType, const QString& name);
    // The first level of the type whose name equals the given one ignoring case (the given name as it is,
    // blanks included); none for a name of blanks only.
    TPlayerLevel* FindName(int levelType, const QString& name) const;
};
class TPlayerLevelEntries : public TModelCollection<TPlayerLevelEntry> {
public:
    using TModelCollection::TModelCollection;
};
class TPlayerLevelList : public TTypedList<TPlayerLevel> {
public:
    TPlayerLevel* GetPlayerLevel(int index) const { return Get(index); }
    void SetPlayerLevel(int index, TPlayerLevel* item) { Put(index, item); }
};
class TPlayerLevelEntryList : public TTypedList<TPlayerLevelEntry> {
public:
    TPlayerLevelEntry* GetPlayerLevelEntry(int index) const { return Get(index); }
    void SetPlayerLevelEntry(int index, TPlayerLevelEntry* item) { Put(index, item); }
    // The first entry of that level type.
    TPlayerLevelEntry* FindPlayerLevelType(int levelType) const;
};

// A note, possibly about a player (a plain reference: the player keeps no list).
class TNote : public TModelItem {
public:
    explicit TNote(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();

    bool FChecked{};  // the note is done
    QString FNote;  // the text of the note (its subject)
    TDateTime FTimeStamp{};  // when the note was written
    TPlayer* FPlayer{};  // the player the note is about, or null; a plain reference, the player keeps no list of note
    TDateTime FDueDate{};  // when the note is due; 0 for none
};
class TNotes : public TModelCollection<TNote> {
public:
    using TModelCollection::TModelCollection;
};
class TNoteList : public TTypedList<TNote> {
public:
    TNote* GetNote(int index) const { return Get(index); }
    void SetNote(int index, TNote* item) { Put(index, item); }

    // The orders of the notes view's columns: negative, 0 or positive. Open notes always come before done
    // ones; then the column's key (names and subjects ignoring case, a note without player as an empty
    // name; a due date of 0 before every other).
    static int CompareChecked(const TNote* a, const TNote* b);
    static int ComparePlayer(const TNote* a, const TNote* b);
    static int CompareSubject(const TNote* a, const TNote* b);
    static int CompareTimeStamp(const TNote* a, const TNote* b);
    static int CompareDateDue(const TNote* a, const TNote* b);
    // Open before done, then by player name, then by time stamp.
    void Sort();
};

// A para classification class.
class TParaClass : public TModelItem {
public:
    explicit TParaClass(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();

    QString FName;  // the class's name as shown
};
class TParaClasses : public TModelCollection<TParaClass> {
public:
    using TModelCollection::TModelCollection;
    // The first class whose name equals the given one ignoring case (the given name as it is, blanks
    // included); none for a name of blanks only.
    TParaClass* FindName(const QString& name) const;
};
class TParaClassList : public TTypedList<TParaClass> {
public:
    TParaClass* GetParaClass(int index) const { return Get(index); }
    void SetParaClass(int index, TParaClass* item) { Put(index, item); }
};

// An item of the entry form (a question with a fee).
class TEntryFormItem : public TModelItem {
public:
    explicit TEntryFormItem(TModelCollectionBase* collection = nullptr);
    ~TEntryFormItem() override;

    void Save();
    void Delete();
    bool CanDelete() const { return true; }
    // How often the item was chosen: the quantities of a Number item, the filled answers of a Text item,
    // the yes answers of a Yes/No item.
    int TotalCount() const;

    int FFieldType{};  // 1 "Number" (a quantity), 2 "Text", 3 "Yes/No"; 1 for a new item
    Currency FFee;  // fee per unit (Number) or for a yes (Yes/No); not used for Text
    QString FFieldName;  // the item's name as shown on the form
    int FDisplayOrder{};  // position in the form, kept equal to the position in the collection by `MoveUp` and `MoveDo
    bool FMandatory{};  // the item must be answered; false for a new item
    std::unique_ptr<TPlayerEntryFormItemList> PlayerEntryFormItems;  // the players' answers to this item
};
// A player's answer to an entry form item.
class TPlayerEntryFormItem : public TModelItem {
public:
    explicit TPlayerEntryFormItem(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetPlayer(TPlayer* value);
    void SetEntryFormItem(TEntryFormItem* value);

    int FQuantity{};  // quantity of a Number item; above 0 means yes for a Yes/No item
    TEntryFormItem* FEntryFormItem{};  // the item answered; changed through `SetEntryFormItem`
    TPlayer* FPlayer{};  // the answering player; changed through `SetPlayer`
    QString FText;  // the answer to a Text item
};
class TEntryFormItems : public TModelCollection<TEntryFormItem> {
public:
    using TModelCollection::TModelCollection;
    // The first item of that name ignoring the case of A-Z; an empty name finds an item without name.
    TEntryFormItem* ItemByName(const QString& name) const;
    // Swap the item with its neighbour; then every item takes its position as display order and the
    // items whose display order changed are saved.
    void MoveUp(TEntryFormItem* item);
    void MoveDown(TEntryFormItem* item);
};
class TPlayerEntryFormItems : public TModelCollection<TPlayerEntryFormItem> {
public:
    using TModelCollection::TModelCollection;
};
class TEntryFormItemList : public TTypedList<TEntryFormItem> {
public:
    TEntryFormItem* GetEntryFormItem(int index) const { return Get(index); }
    void SetEntryFormItem(int index, TEntryFormItem* item) { Put(index, item); }
};
class TPlayerEntryFormItemList : public TTypedList<TPlayerEntryFormItem> {
public:
    TPlayerEntryFormItem* GetItem(int index) const { return Get(index); }
    void SetItem(int index, TPlayerEntryFormItem* item) { Put(index, item); }
    // Quantity times fee of the Number answers plus the fee of each Yes/No answered yes.
    Currency TotalFee() const;
};

// A doubles entry received online, with the partner as named there.
class TOnlineEntry : public TModelItem {
public:
    explicit TOnlineEntry(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetPlayer(TPlayer* value);
    void SetEvent(TEvent* value);

    QString FPartnerMemberID;  // member ID of the partner named online (trimmed)
    TEvent* FEvent{};  // the doubles event entered; changed through `SetEvent`
    QString FPartner;  // name of the partner named online (trimmed)
    TPlayer* FPlayer{};  // the player who entered; changed through `SetPlayer`
};
class TOnlineEntries : public TModelCollection<TOnlineEntry> {
public:
    using TModelCollection::TModelCollection;
};
class TOnlineEntryList : public TTypedList<TOnlineEntry> {
public:
    TOnlineEntry* GetOnlineEntry(int index) const { return Get(index); }
    void SetOnlineEntry(int index, TOnlineEntry* item) { Put(index, item); }
    // The first online entry for the event; none for no event.
    TOnlineEntry* FindEvent(const TEvent* event) const;
};

// A line of the player check report; not stored.
class TPlayerCheck : public TModelItem {
public:
    explicit TPlayerCheck(TModelCollectionBase* collection = nullptr) { (void)collection; }
    TPlayer* FPlayer = nullptr;
    QString FComment;
};

class TPlayerCheckList : public TModelCollection<TPlayerCheck> {
public:
    using TModelCollection::TModelCollection;
};

// A ranking category of an organisation's default list, gathered before the categories are made.
class TOrganizationRankingCategory : public TModelItem {
public:
    explicit TOrganizationRankingCategory(TModelCollectionBase* collection = nullptr) { (void)collection; }

    TPlayerLevel* FLevel = nullptr;  // not owned
    QString FName;
    int FMaxAge = 0;
    int FRankingType = 0;
    int FEventType = 0;  // the game type
    int FMinAge = 0;
    int FGender = 0;
    int FRankingEdition = 0;
    TParaClass* FParaClass = nullptr;  // not owned
};

// Lives only while an organisation's default categories are built; it has no tournament.
class TOrganizationRankingCategories : public TModelCollection<TOrganizationRankingCategory> {
public:
    TOrganizationRankingCategories() : TModelCollection(nullptr) {}
    TOrganizationRankingCategory* AddRC(const QString& name, int gender, int eventType, int minAge, int maxAge,
                                        int rankingType, int rankingEdition, TPlayerLevel* level, TParaClass* paraClass);
};

// The default ranking categories of the edition, the organisation and the sport: each one whose name the
// open tournament lacks (ignoring case) is added and saved; existing categories are never changed.
void InitRankingCategories();
// Adds a category to the open tournament and saves it.
TRankingCategory* AddRankingCategory(const QString& name, int gender, int gameType, int minAge, int maxAge,
                                     int rankingType, int rankingEdition, TPlayerLevel* level, TParaClass* paraClass);
// The prefix and the age with two digits ("BS 12", "GS 08"); in badminton the age below which players are
// ("BS U13" for 12).
QString JuniorCategoryName(const QString& prefix, int age);
// The fixed lists of the organisations that keep their own (48, 67, 99, 121).
void AddOrganizationRankingCategories();
