#pragma once
// Courts, court types, locations and their capacities per time slot, tournament days with their
// time slots, availability bitmaps, orders of play, the tournament schedule and the event (mat)
// schedule.
#include "model/core/ModelBase.h"

#include <vector>

class QObject;
class TOrderOfPlayViewBase;

// A court (table, mat) of a location.
class TCourt : public TModelItem {
public:
    explicit TCourt(TModelCollectionBase* collection = nullptr);
    ~TCourt() override;

    void Save();
    void Delete();
    // False while a match or a rubber of the tournament is on this court.
    bool CanDelete() const;
    // Whether one of the court's scheduled matches is played at that date and time (to the millisecond).
    bool Busy(TDateTime aTime) const;
    // Unavailable only when PlanAvailability has been computed for the time's day and marks its time
    // slot; a time that is no time slot is available.
    bool Available(TDateTime aTime) const;
    // Rebuilds PlanAvailability (one bitmap per tournament day) from the court's availability records.
    void SetConvertedBits();
    void SetLocation(TLocation* value);
    void SetCourtType(TCourtType* value) { FCourtType = value; }
    // The name, followed by " - " and the location's name where the edition shows locations.
    QString FullName() const;

    QString FName;  // court name
    TMatch* FMatch{};  // the match being played on the court now, or nil
    std::unique_ptr<TMatchList> FMatches;  // the matches scheduled on this court (kept by the match's court setter)
    TLocation* FLocation{};  // the court's location, or nil; set through `SetLocation`
    TCourtType* FCourtType{};  // the court type, or nil
    TSubMatch* FSubMatch{};  // the rubber being played on the court now, or nil
    std::unique_ptr<TSubMatchList> FSubMatches;  // the rubbers scheduled on this court (kept by the rubber's court setter)
    int FSortOrder{};  // position of the court within its location; 0 at creation
    std::unique_ptr<TAvailabilityList> FAvailability;  // the court's availability records
    int FCourtSurface{};  // surface number; 0 = none; its display name comes from the tournament's surface vocabulary 
    struct { int Left = 0, Top = 0, Right = 0, Bottom = 0; } ItemRect;  // where the court overview last drew the court
    std::vector<TAvailabilityBits> PlanAvailability;  // per tournament day; set bit = not available in that time slot
};
// A court type; courts refer to it without a back-reference.
class TCourtType : public TModelItem {
public:
    explicit TCourtType(TModelCollectionBase* collection = nullptr) { (void)collection; }

    void Save();
    void Delete();
    // True when no court of the tournament has this type.
    bool CanDelete() const;

    QString FName;
};

// A location (venue) with its courts.
class TLocation : public TModelItem {
public:
    explicit TLocation(TModelCollectionBase* collection = nullptr);
    ~TLocation() override;

    void Save();
    void Delete();
    // Every court of the location can be deleted and no match is at the location.
    bool CanDelete() const;

    QString FName;  // location name
    std::unique_ptr<TCourtList> FCourts;  // the courts of the location (kept by `TCourt.SetLocation`)
    std::unique_ptr<TMatchList> FMatches;  // matches at this location (kept by the match's location setter)
    QString FForeignID;  // foreign ID (text)
    QString FClubID;  // club ID (text)
    QString FPostalCode;
    QString FPhone;
    QString FLocationID;  // location ID (text)
    QString FExtraInfo;
    QString FDescription;
    QString FCity;
    QString FAddress;
    int FLocationNr{};  // location number
    QString FState;
    TCountry* FCountry{};
    std::unique_ptr<TLocationCapacityList> FLocationCapacityList;  // the capacities of this location, one per time slot that has one
    std::unique_ptr<TAvailabilityList> FAvailability;  // the location's availability records (object type 5)
    double FLatitude{};
    double FLongitude{};
    QString FContact;  // contact person
};
// How many courts a location offers in one time slot, and its planning counters.
class TLocationCapacity : public TModelItem {
public:
    explicit TLocationCapacity(TModelCollectionBase* collection = nullptr);
    ~TLocationCapacity() override;

    // Capacities are written by the database layer with the time slots: Save does nothing.
    void Save() {}
    // Detaches the capacity from its slot and location; it stays in its collection.
    void Delete();
    void SetLocation(TLocation* value);
    void SetTournamentTime(TTournamenttime* value);
    // 0 when the time slot has no time.
    int PlanCourtsAvailable() const;
    // May be negative.
    int PlanCourtsFree() const { return PlanCourtsAvailable() - FPlanCourtsUsed; }

    TTournamenttime* FTournamentTime{};  // the time slot; set through `SetTournamentTime`
    int FNumCourts{};  // courts offered (the capacity); 999999 stands for unlimited
    TLocation* FLocation{};  // the location; set through `SetLocation`
    bool FUpdated{};  // whether the last `SetLocationCapacity` of its time slot created this capacity or changed i
    std::unique_ptr<TCourtList> FUsedCourts;  // courts of this location in use in this slot (filled by the court-availability calculation)
    int FPlanCourtsUsed{};  // matches counted in this slot and location
    int FPlanCourtsAvailable{};  // courts available for planning; reset to `NumCourts`
};
class TCourts : public TModelCollection<TCourt> {
public:
    using TModelCollection::TModelCollection;
    // The first court on which the match (rubber) of that ID is being played; none for 0 or absent.
    TCourt* FindMatch(int id) const;
    TCourt* FindSubMatch(int id) const;
    // Location name (a court without one first), sort order, court name; names ignore case.
    void Sort();
    // Exchange the court with its neighbour, then give every court whose sort order is not its
    // place that place and save it. Nothing at the ends or for a court not held.
    void MoveUp(TCourt* court);
    void MoveDown(TCourt* court);
};
class TCourtTypes : public TModelCollection<TCourtType> {
public:
    using TModelCollection::TModelCollection;
};
class TLocations : public TModelCollection<TLocation> {
public:
    using TModelCollection::TModelCollection;
    // The first location of that name (foreign ID), ignoring A-Z case; none when absent, and none for
    // an empty foreign ID.
    TLocation* ItemByName(const QString& name) const;
    TLocation* ItemByForeignID(const QString& foreignID) const;
};
class TLocationCapacities : public TModelCollection<TLocationCapacity> {
public:
    using TModelCollection::TModelCollection;
    // Capacities keep the order they were made in.
    void Sort() {}
};
class TCourtList : public TLockedList<TCourt> {
public:
    TCourt* GetCourt(int index) const { return Get(index); }
    void SetCourt(int index, TCourt* item) { Put(index, item); }
    // Location name (a court without one first), sort order, court name, ID; names ignore case.
    void Sort();
    // As TCourts: the sort order numbers the courts within the list (a location's courts).
    void MoveUp(TCourt* court);
    void MoveDown(TCourt* court);
};
class TLocationList : public TLockedList<TLocation> {
public:
    TLocation* GetLocation(int index) const { return Get(index); }
    void SetLocation(int index, TLocation* item) { Put(index, item); }
};
class TLocationCapacityList : public TTypedList<TLocationCapacity> {
public:
    TLocationCapacity* GetLocationCapacity(int index) const { return Get(index); }
    void SetLocationCapacity(int index, TLocationCapacity* item) { Put(index, item); }
    // The first capacity of the location; none for no location or when absent.
    TLocationCapacity* ItemByLocation(const TLocation* location) const;
    // The courts offered over the entries whose time slot has a time.
    int TotalCapacity() const;
};

// A day of the tournament with its time slots.
class TTournamentDay : public TModelItem {
public:
    explicit TTournamentDay(TModelCollectionBase* collection = nullptr);
    ~TTournamentDay() override;

    void Save();
    void Delete();
    // False while a match of the tournament is played on this date.
    bool CanDelete() const;
    // The date in the configured date style.
    QString AsString() const;
    // Sums of PlanCourtsFree and of PlanCourtsUsed over the day's time slots.
    int FreeCourts() const;
    int UsedCourts() const;

    TDateTime FDate{};  // the day; only its calendar date counts
    std::unique_ptr<TTournamentTimes> FTournamentTimes;  // the day's time slots
    bool FAllowAvailability{};  // players may state their availability for this day (false at creation)
    TDateTime FStartAvailability{};  // start of the window in which availability can be stated; 0 at creation
    TDateTime FEndAvailability{};  // end of that window; 0 at creation
};
class TTournamentDays : public TModelCollection<TTournamentDay> {
public:
    using TModelCollection::TModelCollection;
    // A new day that at once gets NrOfTimesPerDay time slots.
    TTournamentDay* Add();
    // Stores the number (negative becomes 0) and gives every day exactly that many slots.
    void SetNrOfTimesPerDay(int value);
    // The first day on the same calendar date (times ignored); none when absent.
    TTournamentDay* ItemByDate(TDateTime date) const;
    // The time slot of that ID among the slots of all days; none for 0 or when absent.
    TTournamenttime* TimeByID(int id) const;
    // Ascending by calendar date.
    void Sort();

    int FNrOfTimesPerDay = 0;  // the number of time slots every day has
};

// A time slot of a tournament day.
class TTournamenttime : public TModelItem {
public:
    explicit TTournamenttime(TModelCollectionBase* collection = nullptr);
    ~TTournamenttime() override;

    void Save();
    void Delete();
    void SetTournamentDay(TTournamentDay* value) { FTournamentDay = value; }
    // A time of 00:00 is the value of a slot that has none.
    bool HasTime() const;
    // Empty without a time, else the time in the configured time style.
    QString AsString() const;
    // The date of the day with the slot's time of day.
    TDateTime DateTime() const;
    // The counters read 0 for a slot without a time; the free counts may be negative.
    int PlanCourtsAvailable() const { return HasTime() ? FPlanCourtsAvailable : 0; }
    int TotalCourtsAvailable() const { return HasTime() ? FTotalCourtsAvailable : 0; }
    int PlanCourtsFree() const { return PlanCourtsAvailable() - FPlanCourtsUsed; }
    int TotalCourtsFree() const { return TotalCourtsAvailable() - FTotalCourtsUsed; }
    int LocationPlanCourtsFree(TLocation* location);
    // Planning counters back to 0; each capacity's available to its number of courts, nothing used.
    void ResetPlanCourts();
    // The slot's capacity of the location, made (0 courts) in the tournament's capacities when missing.
    TLocationCapacity* FindLocationCapacity(TLocation* location);
    // Nothing for no location. Else the location's capacity (made when missing) takes the number; it is
    // marked updated when its number changed, and unmarked otherwise.
    void SetLocationCapacity(TLocation* location, int capacity);
    // The location's courts in the slot (0 without a capacity); for no location the sum over the
    // slot's capacities that have one.
    int GetLocationCapacity(const TLocation* location) const;

    TDateTime FTime{};  // start time of the slot; 0 means the slot has no time (it is skipped by the counters and th
    TTournamentDay* FTournamentDay{};  // its day
    int FAvailableCourts{};  // 0 at creation; not used by the model
    int FCourtsOfSameRound{};  // matches of the round being planned that are in this slot; reset to 0 by the court-availabi
    std::unique_ptr<TLocationCapacityList> FLocationCapacityList;  // the capacities of the locations in this slot
    std::unique_ptr<TCourtList> FUsedCourts;  // courts in use in this slot
    int FPlanCourtsUsed{};  // scheduled matches in this slot on courts that take part in planning
    int FTotalCourtsUsed{};  // scheduled matches in this slot on any court
    int FPlanCourtsAvailable{};  // courts available in this slot among those that take part in planning
    int FTotalCourtsAvailable{};  // courts available in this slot
    bool FUpdated{};  // not used by the model
    TDateTime FNominationEnd{};  // end of the nomination window of this slot
    TDateTime FNominationStart{};  // start of the nomination window of this slot
};
// The time slots of one day; owned by the day.
class TTournamentTimes : public TModelCollection<TTournamenttime> {
public:
    TTournamentTimes(TTournament* tournament, TTournamentDay* day) : TModelCollection(tournament), FTournamentDay(day) {}
    // Ascending by time; a slot without a time sorts as 24:00, after all others.
    void Sort();
    TTournamentDay* FTournamentDay;
};

class TTournamentTimeList : public TTypedList<TTournamenttime> {
public:
    TTournamenttime* GetTournamentTime(int index) const { return Get(index); }
    void SetTournamentTime(int index, TTournamenttime* item) { Put(index, item); }
};

// The unavailable quarter-hours of a player, court, event or location on one date.
class TAvailability : public TModelItem {
public:
    explicit TAvailability(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    // Appends the record to the availability list of its object (found by type and ID); nothing for
    // another type or an object the tournament does not hold. No check for a record already listed.
    void LinkToObject();
    // Marks in ConvertedBits the time slots of the record's day in which a tenth or more of the slot's
    // quarter-hours are marked; with the match duration also the earlier slots from which a match
    // would still run at the start of a marked period. A date that is no tournament day marks nothing.
    void SetConvertedBits(bool ApplyMatchDuration);
    // The marked quarter-hours as time ranges, each followed by a blank ("08:00-10:00 ").
    QString AsString() const;
    // One "0" or "1" per quarter-hour, 96 in all.
    QString AsBitString() const;
    // Object types: 1 player, 3 court, 4 event, 5 location.

    int FObjectType{};  // kind of object the record belongs to (table below)
    int FObjectID{};  // `ID` of that object
    TDateTime FDate{};  // the day; only its calendar date counts
    TAvailabilityBits AvailabilityBits;  // marked (unavailable) quarter-hours of that day
    TAvailabilityBits ConvertedBits;  // marked (unavailable) time slots of that day, filled by `SetConvertedBits`
};
class TAvailabilities : public TModelCollection<TAvailability> {
public:
    using TModelCollection::TModelCollection;
};

// Writes days edited in an availability grid back to an object's own records: a day without marks deletes
// that date's records, a marked day updates them, and a marked day without records becomes a new record of
// the object, saved and linked to it.
void StoreEditedAvailability(TAvailabilityList& own, const TAvailabilities& edited, int objectType, int objectID);
class TAvailabilityList : public TTypedList<TAvailability> {
public:
    TAvailability* GetAvailability(int index) const { return Get(index); }
    void SetAvailability(int index, TAvailability* item) { Put(index, item); }
    // The first record on the same calendar date; none when absent.
    TAvailability* ItemByDate(TDateTime aDate) const;
    // Earliest first.
    void Sort();
    // Sorts, then writes each run of consecutive dates as "first - last" in the short date form,
    // each line ended by a carriage return alone.
    QString DaysAsString();
};

// The order of play of one day.
class TOrderOfPlay : public TModelItem {
public:
    explicit TOrderOfPlay(TModelCollectionBase* collection = nullptr);
    ~TOrderOfPlay() override;

    void Save();
    void Delete();
    // Empties every cell that holds a match or rubber and lets each match so freed take its time and court
    // from its remaining cells; the cells keep their headings and texts.
    void Clear();
    // Deletes the items whose court is not among the shown courts or whose round is above NumRounds.
    void CheckCourtMatches();
    // Takes the court out of the shown courts and saves; nothing when it is not there.
    void RemoveCourt(TCourt* court);
    // Whether any item holds a match or a rubber.
    bool IsUsed() const;
    // Whether the match of any item is scheduled on the court.
    bool CourtIsUsed(const TCourt* court) const;
    // Whether any item holding a match lies in a round above the given one.
    bool RoundHigherIsUsed(int ARoundNr) const;
    // The courts a view limited to the location (all courts when none) shows, in column order: the day's
    // courts sorted by location name, sort order and name. Every cell of those courts up to FNumRounds
    // that has no item yet gets one, attached but not saved, so that each shown cell can take a match.
    void InitVisibleCourts(const TLocation* Location, TCourtList* VisibleCourts);
    // Appends per shown court, in column order, the first (by time and running order) undecided match of
    // the day scheduled there that is not on court now; a court without one adds nothing.
    void GetUpcomingMatches(TMatchList* MatchList) const;
    // The text lines a match cell takes in the grid and the reports.
    int OOPLinesPerMatch() const { return 8; }
    // The cell line kind shown on line 1 to 8 of a cell; 0 (nothing) for any other line.
    int LineType(int LineNr) const;
    // The day as an HTML table for publishing, and as the feed's OOP element; names and texts are escaped.
    // AsHTML does nothing without a list.
    void AsHTML(TStringList* HTML) const;
    void AsXML(TStringList* XML) const;

    int FNumRounds{};  // number of rounds (match rows per court); 6 for a new order of play
    std::unique_ptr<TCourtList> FCourts;  // the courts shown, in column order (list object owned, courts not)
    TDateTime FReleased{};  // moment the order of play was released; 0 = not released
    TTournamentDay* FTournamentDay{};  // the day
    std::unique_ptr<TOrderOfPlayItemList> FOrderOfPlayItems;  // the day's items (not owned; kept in step by the item's `OrderOfPlay` setter)
    TOrderOfPlayViewBase* FOrvaneOrderOfPlay{};  // the grid view that shows this order of play; not owned
    QString FText2;  // second footer text; in the QVF and Tennis Vendra editions (editions 1, 2, 5, 6, 7, 8) a ne
    QString FText3;  // third footer text; those editions: "Doubles Alternates sign-in before:"
    QString FText1;  // first footer text; those editions: "Last match on any court may be moved"
    QString FHeaderText;  // header text for printing
    bool FIsPrinting{};  // true while a report renders the order of play (switches the official display from the tour
    bool FPrintOfficials{};  // print the officials in the cells
    bool FLandscape{};  // print in landscape; false for a new order of play
    int FMaxCourtsPerPage{};  // courts per printed page; 4 for a new order of play
    int FMaxRoundsPerPage{};  // rounds per printed page; 6 for a new order of play
    std::unique_ptr<TCourtList> FPrintCourts;  // the courts chosen for printing (list object owned)
    TColor FHeaderTextColor{};  // colour of the header text; 0 (black) for a new order of play
    bool FLocked{};  // the day is locked against changes; the grid toggles it and shows "Locked"
};
// A cell of an order of play.
class TOrderOfPlayItem : public TModelItem {
public:
    explicit TOrderOfPlayItem(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetOrderOfPlay(TOrderOfPlay* value);
    void SetMatch(TMatch* value);
    void SetSubMatch(TSubMatch* value);
    // The 1-based position of the cell's match on its court.
    int RoundNr() const { return FPlanning / 1000; }
    // The tournament's court whose ID is the cell code's court part; none when there is no such court.
    TCourt* Court() const;
    // Empty when the court (or its location) is gone.
    QString CourtName() const;
    QString LocationName() const;
    // "2nd match on Court 3".
    QString Name() const;
    // Both cells hold matches that are not exclusive and that may bring one player onto both; cells
    // holding only rubbers never conflict.
    bool Conflicts(const TOrderOfPlayItem* OOPItem) const;
    // Requests to the window. A rubber cell opens the team match's properties while Ctrl is held down.
    void CellProperties();
    void MatchProperties();
    // The item's keys for support, shown through the prompter.
    void ShowDebugInfo() const;

    // The text of one line kind of the cell (TOOPCellLineKind); both flags are set for the line.
    QString GetString(int ItemType, bool& FontBold, bool& FontItalic, TOOPViewStyle ViewStyle) const;
    // Fills Players from the cell's rubber or match; the schedule view style reads them.
    void DetectPlayers();
    // The player on name line 1 to 4 of the cell's rubber, else of its match; none otherwise.
    TPlayer* GetPlayerOnLine(int LineNr) const;
    // A name line in the schedule view style: each player's initials with the other events in which the
    // player is still active; the partner follows after "+".
    QString PlayerScheduleDisPlayName(const TPlayer* Player1, const TPlayer* Player2) const;

    QString FText;  // free text of the cell, appended to the event line
    TMatch* FMatch{};  // the match placed in the cell, or none
    int FOrderOfPlayType{};  // heading type of the cell (table below)
    TDateTime FTime{};  // time used by the heading; 10:00 for a new item
    TOrderOfPlay* FOrderOfPlay{};  // the day the item belongs to
    int FPlanning{};  // the order-of-play cell code
    bool FToFinish{};  // the cell's match is marked as still to be finished; stored, passed on in the workstation a
    int FHighlight{};  // conflict level of the cell, set by the grid's conflict check: 0 none, 4 another cell of th
    TSubMatch* FSubMatch{};  // the team-match rubber placed in the cell, or none
    std::array<std::array<TPlayer*, 2>, 4> Players{};  // players of the four name lines (not stored)
};
class TOrderOfPlays : public TModelCollection<TOrderOfPlay> {
public:
    using TModelCollection::TModelCollection;
    // The first order of play of the day; none when absent.
    TOrderOfPlay* ItemByDay(const TTournamentDay* TournamentDay) const;
    // Earliest day first (calendar dates); orders of play of one date keep their order.
    void Sort();
};
class TOrderOfPlayItems : public TModelCollection<TOrderOfPlayItem> {
public:
    using TModelCollection::TModelCollection;
    // The first item of the order of play of that ID with that cell code; none for a code of 0 or less.
    TOrderOfPlayItem* OOPItemByOOPPlanning(int aOOP, int aPlanning) const;
};
class TOrderOfPlayItemList : public TTypedList<TOrderOfPlayItem> {
public:
    TOrderOfPlayItem* GetOrderOfPlayItem(int index) const { return Get(index); }
    void SetOrderOfPlayItem(int index, TOrderOfPlayItem* item) { Put(index, item); }
    // The first item with that cell code; none when absent.
    TOrderOfPlayItem* ItemByPlanning(int Planning) const;
    // The first item on that court in that round; none when absent.
    TOrderOfPlayItem* ItemByCourtRound(const TCourt* Court, int RoundNr) const;
    // The first item whose day falls on the date (times ignored); none when absent.
    TOrderOfPlayItem* ItemByDate(TDateTime ADate) const;
    // The item whose day has the latest date; among equal dates the first; none for an empty list.
    TOrderOfPlayItem* LastScheduledItem() const;
    // By round, then by the column of the court in the day's court list.
    void SortRound();
    // Latest day first, then the higher court ID first.
    void SortDate();
};

// The cell code of a round on a court: round × 1000 + court ID. The code holds court IDs below 1000
// only, so a court with a higher ID raises ERangeError rather than naming another court.
int OrderOfPlayCellCode(int roundNr, const TCourt* court);

// A row of the tournament schedule: a draw round on a day at a location.
class TTournamentSchedule : public TModelItem {
public:
    explicit TTournamentSchedule(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetMatch(TMatch* value);
    // Empties the list, then adds the playable round of the row's match in its draw, narrowed to the
    // row's part of the round.
    void GetMatches(TMatchList* matchList) const;
    // Counts the playable matches of the row and those that have a play time.
    void Calculate();

    TLocation* FLocation{};  // where the round is played
    int FNumMatches{};  // number of playable matches of the row, set by `Calculate`
    TMatch* FMatch{};  // a match of the draw round the row stands for; every row holds one
    int FSortOrder{};  // position of the row among the rows of its day and location
    int FNumScheduled{};  // number of those playable matches that have a play time, set by `Calculate`
    int FMatchOrder{};  // running order given by the planning dialog
    TTournamentDay* FTournamentDay{};  // the day
    int FMatchFilter{};  // which part of the round the row covers: the filter numbers 0 to 6 of `TMatchList.FilterMat
};
class TTourmamentSchedules : public TModelCollection<TTournamentSchedule> {
public:
    using TModelCollection::TModelCollection;
    // Empties the list, then adds the rows of the match's draw round (same draw and round name).
    void Find(const TMatch* match, TTournamentScheduleList* list) const;
    // By day, location ID, sort order.
    void Sort();
};
class TTournamentScheduleList : public TTypedList<TTournamentSchedule> {
public:
    TTournamentSchedule* GetTournamentSchedule(int index) const { return Get(index); }
    void SetTournamentSchedule(int index, TTournamentSchedule* item) { Put(index, item); }
    // By location ID when both rows have a location, then by sort order.
    void SortDisplayOrder();
};

// The event (mat) schedule of one day.
class TEventSchedule : public TModelItem {
public:
    explicit TEventSchedule(TModelCollectionBase* collection = nullptr);
    ~TEventSchedule() override;

    void Save();
    void Delete();
    // Takes every item out of every block; the parts stay, unplaced.
    void Clear();
    // Whether any item of any block holds a part.
    bool IsUsed() const;
    // 09:00 without blocks, else the earliest block start, but never later than 23:45.
    TDateTime StartTime() const;
    TDateTime EndTime() const;
    // The mat schedule keeps no courts of its own.
    bool CourtIsUsed(const TCourt* court) const
    {
        (void)court;
        return false;
    }
    void RemoveCourt(TCourt* court) { (void)court; }

    std::unique_ptr<TEventScheduleBlockList> FBlocks;  // the day's blocks (kept by the block's schedule setter)
    TTournamentDay* FTournamentDay{};  // the day
    QObject* FOrvaneEventSchedule{};  // the view that shows this schedule; not owned
    int FNumCourts{};  // number of courts (mats) used on that day by events without a location
};
// A block of events in an event schedule.
class TEventScheduleBlock : public TModelItem {
public:
    explicit TEventScheduleBlock(TModelCollectionBase* collection = nullptr);
    ~TEventScheduleBlock() override;

    void Save();
    void Delete();
    // Deletes the block's items; its parts stay, unplaced.
    void Clear();
    void SetEventSchedule(TEventSchedule* value);
    // The start in the locale's short time format; with the day's date in front.
    QString AsString() const;
    QString AsDateString() const;
    // The sum of the estimated minutes of the block's events.
    int TotalDuration() const;
    // Results over matches of the block's events; 0 without matches.
    double Progress() const;
    // Cuts every event of the block into parts that fit MaxDuration and places each event's parts side
    // by side on neighbouring courts at the earliest start where they fit. Items already on the day's
    // courts stay; parts that do not fit stay unplaced.
    void MakeSchedule();
    // Refills AvailableCourtTimes with the stretches of each court, from the block's start to 23:45,
    // that no item of the day occupies.
    void CalculateAvailableCourtTimes(const TCourtList& courts);
    // Places the parts of one event, all at one start and for the first part's duration, on as many
    // courts that follow each other in the tournament's courts; nothing when no start fits.
    void PlaceEventParts(const TEventPartList& parts);

    TEventSchedule* FEventSchedule{};  // its schedule (day); set through `SetEventSchedule`
    std::unique_ptr<TEventList> FEvents;  // the events of the block (kept by the event's `Block` setter)
    TDateTime FStartTime{};  // start of the block
    std::unique_ptr<TEventPartList> FEventPartList;  // the parts made for the block's events (kept by the part's block setter)
    std::unique_ptr<TEventScheduleItemList> FEventScheduleItems;  // the block's items (kept by the item's block setter)
    int FMaxDuration{};  // longest time in minutes one part of an event may take
    TDateTime FWeighFinish{};  // end of the block's weigh-in
    TDateTime FWeighStart{};  // start of the block's weigh-in
    std::unique_ptr<TAvailableCourtTimes> AvailableCourtTimes;  // the free court times last worked out
};
// A stretch of time on a court (mat) in which event parts are played.
class TEventScheduleItem : public TModelItem {
public:
    explicit TEventScheduleItem(TModelCollectionBase* collection = nullptr);
    ~TEventScheduleItem() override;

    void Save();
    void Delete();
    void SetBlock(TEventScheduleBlock* value);
    void SetCourt(TCourt* value) { FCourt = value; }
    // Plays the item's parts one after the other: the item keeps the first part, each further part
    // gets an item of its own on the same court, starting where the previous one ends.
    void Split();
    // The mat schedule view asks every item for these; an item has no properties dialog or name.
    void EventProperties() {}
    void ShowDebugInfo() const {}
    QString Name() const { return QString(); }

    TDateTime FStartTime{};  // start on the court
    TCourt* FCourt{};  // the court (mat)
    TDateTime FEndTime{};  // end on the court
    std::unique_ptr<TEventPartList> FEventParts;  // the parts played in this item, one after the other (kept by the part's item setter)
    TEventScheduleBlock* FBlock{};  // its block; set through `SetBlock`
};
// A part of an event in the event schedule.
class TEventPart : public TModelItem {
public:
    explicit TEventPart(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetBlock(TEventScheduleBlock* value);
    void SetEvent(TEvent* value);
    void SetEventScheduleItem(TEventScheduleItem* value);

    int FPartNr{};  // 1 to `TotalParts`
    int FDuration{};  // planned minutes: `ActualDuration` rounded up to a multiple of 15
    TEvent* FEvent{};  // the event; set through `SetEvent`
    int FTotalParts{};  // number of parts of the event: 1, 2 or 4
    TEventScheduleItem* FEventScheduleItem{};  // the item the part is placed in, or nil; set through `SetEventScheduleItem`
    TEventScheduleBlock* FBlock{};  // its block; set through `SetBlock`
    int FActualDuration{};  // the event's duration divided by the number of parts
};
// A court that is free from start to end; not stored.
class TAvailableCourtTime : public TModelItem {
public:
    explicit TAvailableCourtTime(TModelCollectionBase* collection = nullptr) { (void)collection; }
    // Whole minutes from start to end.
    int Duration() const;
    // Whether the stretch from start to end lies within the free time.
    bool IsAvailable(TDateTime aStartTime, TDateTime aEndTime) const;
    // Free court times are worked out, never stored.
    void Delete() {}
    TDateTime FStartTime = 0;
    TDateTime FEndTime = 0;
    TCourt* FCourt = nullptr;
};

class TAvailableCourtTimes : public TModelCollection<TAvailableCourtTime> {
public:
    TAvailableCourtTimes() : TModelCollection(nullptr) {}
    // Free court times keep the order they were worked out in.
    void Sort() {}
};

class TEventSchedules : public TModelCollection<TEventSchedule> {
public:
    using TModelCollection::TModelCollection;
    // The first schedule of the day; none when absent.
    TEventSchedule* ItemByDay(const TTournamentDay* tournamentDay) const;
    // Schedules keep the order they were made in.
    void Sort() {}
};
class TEventScheduleBlocks : public TModelCollection<TEventScheduleBlock> {
public:
    using TModelCollection::TModelCollection;
    // By the date of the block's day, then by start time.
    void Sort();
};
class TEventScheduleItems : public TModelCollection<TEventScheduleItem> {
public:
    using TModelCollection::TModelCollection;
};
class TEventParts : public TModelCollection<TEventPart> {
public:
    using TModelCollection::TModelCollection;
    // The event's duration, longest first, then event ID and part number.
    void Sort();
};
class TEventScheduleBlockList : public TTypedList<TEventScheduleBlock> {
public:
    TEventScheduleBlock* GetEventScheduleBlock(int index) const { return Get(index); }
    void SetEventScheduleBlock(int index, TEventScheduleBlock* item) { Put(index, item); }
    // By the date of the block's day, then by start time.
    void Sort();
};
class TEventScheduleItemList : public TTypedList<TEventScheduleItem> {
public:
    TEventScheduleItem* GetEventScheduleItem(int index) const { return Get(index); }
    void SetEventScheduleItem(int index, TEventScheduleItem* item) { Put(index, item); }
    // Earliest start first.
    void SortTime();
};
class TEventPartList : public TTypedList<TEventPart> {
public:
    TEventPart* GetEventPart(int index) const { return Get(index); }
    void SetEventPart(int index, TEventPart* item) { Put(index, item); }
    // Events with a location first (highest location ID first), longest events first, then by ages,
    // gender, event ID and part number.
    void Sort();
    int TotalActualDuration() const;
};
class TAvailableCourtTimesList : public TTypedList<TAvailableCourtTime> {
public:
    TAvailableCourtTime* GetAvailableCourtTime(int index) const { return Get(index); }
    void SetAvailableCourtTime(int index, TAvailableCourtTime* item) { Put(index, item); }
    // By start time, then by court (sort order, name ignoring A-Z case, ID).
    void SortTime();
    // By court only.
    void SortCourt();
};
