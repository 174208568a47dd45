#pragma once
// Report rows that the tournament computes (event summaries, duration statistics, winners, daily
// match data), the standings rules and statistic columns, and the report column catalogue.
// None of these is stored.
#include "model/core/ModelBase.h"

#include <vector>

class TEventInfo : public TModelItem {
public:
    explicit TEventInfo(TModelCollectionBase* collection = nullptr) { (void)collection; }
    int FNumPlayed{};  // completed matches
    int FNumMatches{};  // playable matches
    int FNumPlan{};  // playable matches neither completed nor planned on one of the tournament's days
    int FEntered{};  // entries that have at least one match in a draw
    int FNotInDraw{};  // entries without any match
    QString FEventName;  // full name of the event, or "Total"
    int FNumEntries{};  // entries of the event
    int FMinutes{};  // sum of the durations of completed matches
    int FSets{};  // sum of the sets of completed matches
    int FGames{};  // sum of the games of both sides of completed matches
    int FWalkovers{};  // completed matches with score status 1 ("w.o."), 6 ("Walkover(onacceptabel)") or 15 ("w.o. 
    double FAvgMinutes{};  // `FMinutes` divided by (`FNumPlayed` minus `FWalkovers`), 0 when that is not above 0
    TEvent* FEvent{};  // the event; null on the total row
    int FSubMatchType{};  // rubber figures; left 0 by the computation below
    int FNumSubPlayed{};  // rubber figures; left 0 by the computation below
    int FNumSubMatches{};  // rubber figures; left 0 by the computation below
    std::vector<int> MatchesPerDay;  // per day, then the matches on no day, then the total
};

class TEventStatistic : public TModelItem {
public:
    explicit TEventStatistic(TModelCollectionBase* collection = nullptr);
    QString FCaption;
    // Index 1..10 is the round counted from the final, 0 the total.
    std::array<int, 11> TotalTime{};
    std::array<int, 11> Matches{};
    std::array<double, 11> Average{};
    std::array<int, 11> Maximum{};
    std::array<int, 11> Minimum{};

    // Slot 0 takes the sums of the rounds, their average, the lowest positive minimum (9999 when no
    // round has one) and the highest maximum.
    void Totalize();
};

class TEventWinner : public TModelItem {
public:
    explicit TEventWinner(TModelCollectionBase* collection = nullptr) { (void)collection; }
    int FPosition = 0;  // 1 winner, 2 runner-up, 3 and 4 semi-finalists, -1/-2 consolation
    TEntry* FEntry = nullptr;
    TEvent* FEvent = nullptr;
    TDraw* FDraw = nullptr;
};

class TDailyMatchData : public TModelItem {
public:
    explicit TDailyMatchData(TModelCollectionBase* collection = nullptr) { (void)collection; }
    TTournamentDay* FTournamentDay = nullptr;
    TDateTime FStartTime = 0;
    TDateTime FEndTime = 0;
    TCourt* FCourt = nullptr;
    int FEmptyTime = 0;  // minutes
    int FDuration = 0;
    int FDelay = 0;
    int FNumMatches = 0;
    int FNumDelay = 0;
    int FNumEmpty = 0;

    // Rounded halves to even; 0 without a divisor.
    int AvgEmpty() const;
    int AvgDelay() const;
    int AvgDuration() const;
};

class TEventInfoList : public TModelCollection<TEventInfo> {
public:
    using TModelCollection::TModelCollection;
};
class TEventStatistics : public TModelCollection<TEventStatistic> {
public:
    using TModelCollection::TModelCollection;
};
class TEventWinnerList : public TModelCollection<TEventWinner> {
public:
    using TModelCollection::TModelCollection;
};
class TDailyMatchDatas : public TModelCollection<TDailyMatchData> {
public:
    using TModelCollection::TModelCollection;
    using TModelCollection::Add;
    // The row of the day and court, added when missing; none without a day or a court.
    TDailyMatchData* Find(TTournamentDay* tournamentDay, TCourt* court);
};

// A standings rule. Rules are never stored.
class TRule : public TModelItem {
public:
    explicit TRule(TModelCollectionBase* collection = nullptr) { (void)collection; }
    bool FActive = false;
    int FRuleID = 0;  // 1..26
    QString FCaption;
};

// A standings column.
class TStat : public TModelItem {
public:
    explicit TStat(TModelCollectionBase* collection = nullptr) { (void)collection; }
    bool FVisible = true;
    int FStatID = 0;
    QString FTitle;    // the long name shown when choosing columns
    QString FCaption;  // the column heading
    int FColumns = 1;  // 1 single value, 3 combined for-and-against
    int FWidth = 45;
    int FStatIDLeft = 0;
    int FStatIDRight = 0;
};

class TRules : public TModelCollection<TRule> {
public:
    using TModelCollection::TModelCollection;
    // None for ID 0 or when absent.
    TRule* ItemByID(int id) const;
};

class TStats : public TModelCollection<TStat> {
public:
    using TModelCollection::TModelCollection;
    TStat* ItemByID(int id) const;
};

class TRuleList : public TTypedList<TRule> {
public:
    TRule* GetRule(int index) const { return Get(index); }
    void SetRule(int index, TRule* item) { Put(index, item); }
};
class TStatList : public TTypedList<TStat> {
public:
    TStat* GetStat(int index) const { return Get(index); }
    void SetStat(int index, TStat* item) { Put(index, item); }
};

// A column of a report or list view. Not stored.
class TReportColumn : public TModelItem {
public:
    explicit TReportColumn(TModelCollectionBase* collection = nullptr) { (void)collection; }
    // The print caption, or the caption when there is none.
    QString PrintCaption() const { return FPrintCaption.isEmpty() ? FCaption : FPrintCaption; }
    // Copies a report column (its print caption as read); any other source changes nothing.
    void Assign(const TCollectionItem* source);

    int FColumnID = 0;
    int FWidth = 0;
    QString FCaption;
    char FAlignment = 'L';  // 'L' left, 'R' right, 'C' centred, as the catalogues give it
    int FPrintWidth = 0;
    QString FPrintCaption;
};

class TReportColumns : public TModelCollection<TReportColumn> {
public:
    using TModelCollection::TModelCollection;
    using TModelCollection::Add;
    TReportColumn* Add(int columnID, const QString& caption, const QString& printCaption, char alignment, int width,
                       int printWidth);
    // A copy of the column appended; none for no column.
    TReportColumn* AddColumn(const TReportColumn* column);
    // The first column of the ID; none for ID 0 or when absent.
    TReportColumn* ItemByID(int id) const;
    // Copies the column into the one at the index.
    void SetItem(int index, const TReportColumn* column);
    // Each replaces the catalogue by the columns of its list kind.
    void InitEntryColumns();
    void InitMatchColumns();
    void InitWithdrawalColumns();
    void InitPlayerColumns();
};
class TReportColumnList : public TTypedList<TReportColumn> {
public:
    TReportColumn* GetEntryColumn(int index) const { return Get(index); }
    void SetEntryColumn(int index, TReportColumn* item) { Put(index, item); }
};
