#pragma once
// Which day and time slot one match may take. Per tournament day the engine keeps one 96-slot bitmap
// per kind of constraint (a set bit blocks the slot for that reason) and answers from them: the first
// free slot, whether a chosen slot is allowed, and which scheduled matches could exchange times with
// the match or move out of its way. No window: the planning dialogs and planners drive it.
#include "model/core/ModelTypes.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

// What one limit line says.
enum TPlanInfoTypeCode : int32_t {
    pitMaxMatchesPerDay = 1,
    pitMaxMatchesPerEvent = 2,  // within the period of the per-event limit
    pitMaxSinglesPerDay = 3
};

// The display name of a period of the per-event limit ("Per day", "Per 2 weeks", ...); empty for a
// value that is no period.
QString EventMaxMatchesPeriodName(int period);

// A player reached a limit on a day.
class TPlanInfo {
public:
    TPlayer* FPlayer = nullptr;
    TDateTime FDate = 0;  // the day
    QString FComment;  // the whole line as shown, the player's name first
    int FPlanInfoType = 0;  // TPlanInfoTypeCode
};

class TPlanInfoList {
public:
    int Count() const { return int(FItems.size()); }
    TPlanInfo* Get(int index) const;
    TPlanInfo* operator[](int index) const { return Get(index); }
    void Clear() { FItems.clear(); }
    TPlanInfo* AddPlanInfo(TPlayer* APlayer, TDateTime ADate, int APlanInfoType, const QString& AComment);
    // The first line of the player, on the same calendar date, of that type; none when missing.
    TPlanInfo* FindPlanInfo(const TPlayer* APlayer, TDateTime ADate, int APlanInfoType) const;

private:
    std::vector<std::unique_ptr<TPlanInfo>> FItems;
};

// A week of the tournament, keyed by its ISO year and week number, with the matches counted in it.
class TTournamentWeek {
public:
    int FYear = 0;  // the ISO week-numbering year, so that a week across New Year stays one week
    int FWeekNr = 0;
    int FNumMatches = 0;
    TDateTime FDate = 0;  // Monday of the week, 00:00
};

class TTournamentWeekList {
public:
    int Count() const { return int(FItems.size()); }
    TTournamentWeek* Get(int index) const;
    TTournamentWeek* operator[](int index) const { return Get(index); }
    TTournamentWeek* FindWeek(int YearNr, int WeekNr) const;
    TTournamentWeek* FindWeek(TDateTime ADate) const;
    // The week of the date, appended when missing.
    TTournamentWeek* AddWeek(TDateTime ADate);

private:
    std::vector<std::unique_ptr<TTournamentWeek>> FItems;
};

enum TSwapMatchType { smSwap, smShift };

// Another match that can make room: it takes the planned match's former time (a swap) or its own
// first free slot (a shift).
class TSwapMatch {
public:
    TMatch* FMatch = nullptr;
    TDateTime FPlayTime = 0;  // the other match's new play time
    TSwapMatchType FSwapType = smSwap;
};

// The candidates of one slot: the matches now at that slot.
class TSwapTime {
public:
    std::vector<std::unique_ptr<TSwapMatch>> SwapMatches;
};

class TSwapDay {
public:
    std::vector<std::unique_ptr<TSwapTime>> SwapTimes;  // one per slot of the day
};

using TPlanRows = std::vector<TAvailabilityBits>;  // one bitmap per tournament day

// The slots' court counters that a run of many engines shares: current while the tournament's counters
// hold every scheduled match for these courts, so that the next engine of the run need not recount.
struct TSharedCourtCounts {
    bool Current = false;
    std::vector<const TCourt*> PlanCourts;  // the courts the counters were made for
    const TLocation* Location = nullptr;
};

class TPlanEngine {
public:
    TPlanEngine();
    ~TPlanEngine();
    TPlanEngine(const TPlanEngine&) = delete;
    TPlanEngine& operator=(const TPlanEngine&) = delete;

    // Row builders; each does nothing without a tournament or while FInitPlanning is set.
    void InitAvailability();
    void SetPlayerAvailability();
    void SetCurrentDateTimeAvailability();
    void SetEventAvailability();
    void SetMatchAvailability();
    void SetRestAvailability();
    void SetCourtAvailability();
    // Chooses the courts that count for planning and those the match may use: the list, else the
    // court, else the location's courts, else every court (and no restriction). Rebuilds no row.
    void UpdatePlanCourts(TLocation* Location, TCourt* Court, const TCourtList* CourtList);
    void CountMatchesOfSameRound();
    // Builds every row and selects the first slot no row blocks; false (selection unchanged) when none.
    bool GotoFirstAvailableTime();
    bool PlanningValid() const;
    // Takes the match's time, court and location away in memory, so that it does not block its own
    // slot and court; RestorePlanning puts them back.
    void BackupPlanning();
    void RestorePlanning();
    void CalculateSwapMatches();
    // Gives SwapDays a candidate list per day and slot (once; again when the days or slots changed).
    void PrepareSwapDays();
    // 0 without a selected day; the day alone without a selected slot.
    TDateTime SelectedTime() const;

    // Properties whose writes do more than store.
    void SetTournament(TTournament* value);
    void SetMatch(TMatch* value);
    void SetLocation(TLocation* value) { FLocation = value; }
    void SetCourt(TCourt* value) { FCourt = value; }
    void SetForceTournamentDay(TTournamentDay* value) { FForceTournamentDay = value; }
    void SetForcePlanning(bool value);
    void SetRestTime(int value);
    void SetMaxMatchesPerDay(int value);
    void SetMaxMatchesPerEvent(int value);
    void SetEventMaxMatchesPeriod(int value);
    void SetMaxSinglesPerDay(int value);
    void SetSinglesBeforeDoubles(bool value);
    void SetMatchBefore(TDateTime value);
    void SetMatchAfter(TDateTime value);
    void SetMatchCurrent(TDateTime value);
    void SetMatchNotBefore(TDateTime value);
    void SetStartDate(TDateTime value);
    // A draw end without a time of day lets the match be played all that day.
    void SetEndDate(TDateTime value);
    // Select the day of that date, the slot of that time of day; nothing changes when there is none.
    void SetDay(TDateTime value);
    void SetTime(TDateTime value);
    TDateTime GetDay() const;
    TDateTime GetTime() const;
    TTournamentDay* GetTournamentDay() const;
    TTournamenttime* GetTournamentTime() const;
    TPlayerList* Players() const { return FPlayers.get(); }
    TCourtList* PlanCourts() const { return FPlanCourts.get(); }
    TCourtList* AllowedCourts() const { return FAllowedCourts.get(); }

    TDateTime orgPlayTime = 0;
    TCourt* orgCourt = nullptr;
    TLocation* orgLocation = nullptr;
    TDateTime orgPrevPlayTime = 0;  // put back with the other three, so that a cancel changes nothing
    std::unique_ptr<TPlayerList> FPlayers;  // items not owned
    std::unique_ptr<TCourtList> FPlanCourts;
    std::unique_ptr<TCourtList> FAllowedCourts;  // empty: no restriction
    bool FInitPlanning = true;
    TLocation* FLocation = nullptr;
    TCourt* FCourt = nullptr;
    TMatch* FMatch = nullptr;
    TDateTime FMatchCurrent = 0;
    TDateTime FMatchAfter = 0;  // latest time: the earliest match the participants go on to
    TDateTime FMatchBefore = 0;  // earliest time: the latest match that feeds this one
    bool FForcePlanning = false;
    TDateTime FEndDate = 0;
    TDateTime FStartDate = 0;
    bool FSinglesBeforeDoubles = false;
    int FRestTime = 0;  // minutes
    TDateTime FMatchNotBefore = 0;
    int FMaxMatchesPerDay = 3;  // 0 = off, as every limit
    int FMaxMatchesPerEvent = 0;
    int FMaxSinglesPerDay = 0;
    int FMaxMatchesPerTimeSlot = 0;
    int FMaxMatchesPerTimeSlotType = 0;  // 1 counts the same draw only, else the same event and stage
    TTournament* FTournament = nullptr;
    TPlanEngine* FParentPlanEngine = nullptr;  // the engine whose swap search made this one
    TSharedCourtCounts* FSharedCourtCounts = nullptr;  // the run's counters (not owned); none: always recount
    bool FUseSwapMatches = false;
    bool FBlockOriginalSwapTime = false;
    int FEventMaxMatchesPeriod = 0;  // TEventMaxMatchesPeriodCode
    TTournamentDay* FForceTournamentDay = nullptr;
    TPlanInfoList PlanInfoList;
    std::vector<std::unique_ptr<TSwapDay>> SwapDays;
    QPoint StartDateXY{-1, -1}, EndDateXY{-1, -1}, MatchBeforeXY{-1, -1}, MatchAfterXY{-1, -1},
        MatchCurrentXY{-1, -1}, MatchNotBeforeXY{-1, -1};
    std::unique_ptr<TMatchList> BeforeAfterMatches;
    QPoint Selection{-1, -1};
    TPlanRows PlayerAvailability, EventAvailability, CourtAvailability, MatchAvailability, NowAvailability;
    std::vector<bool> MatchUnknownTime;
    TPlanRows RestAvailability, LocationAvailability, SinglesDoublesAvailability;

private:
    // The cell is clear in every row and is not the saved slot that must stay blocked.
    bool RowsClear(int x, int y) const;
    // Whether the current date and time restrict the search: not after the tournament's last day.
    bool NowApplies() const;
    // Per-event limit over the period: blocks the days of every window in which a player reached it.
    void SetEventPeriodAvailability();
    // Stores a limit and rebuilds what depends on it.
    void StoreLimit(int& field, int value);
    QPoint CellOf(TDateTime value) const;
    void AddLimitLine(TPlayer* player, TDateTime date, int type, const QString& text);
    int SlotsPerDay() const;
};
