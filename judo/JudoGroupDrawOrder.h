#pragma once
// The order of contests on one mat when several pools of a category, or several categories, share it at one
// time: the lists are merged by relative position, so that every pool moves on at the same pace and nobody
// fights twice in a row where another pool can fill the gap.
#include "model/OrvaneTournament.h"

#include <memory>
#include <vector>

class TCourt;

// A real match (not a draw line nor a mirrored grid cell) whose two sides are known.
bool IsRealPlayableMatch(const TMatch* match);

// One match while lists are merged: where it stands in its own list, as a fraction of that list.
class TMatchPercentage {
  public:
    TMatch* FMatch = nullptr;
    double FPercentage = 0; // (index + 1) / list size, index from 0
    int FDrawIndex = 0;     // 0 for the list being added, 1 for the order built so far
    int FListSize = 0;      // size of the list the match came from
};

class TMatchPercentageComparer {
  public:
    // Percentage ascending; two percentages that differ by no more than 10^-12 (relative to the smaller,
    // at least absolute) tie, so that 1/3 and 2/6 count as the same place; then the shorter list first; then
    // the list being added before the order built so far.
    static int Compare(const TMatchPercentage* a, const TMatchPercentage* b);
};

class TMatchPercentageList {
  public:
    TMatchPercentage* Add(TMatch* match, double percentage, int drawIndex, int listSize);
    int Count() const { return int(FItems.size()); }
    TMatchPercentage* Get(int index) const { return FItems[size_t(index)].get(); }
    // An insertion sort: the comparer's tolerance makes it no strict order for the library's sorts.
    void SortPercentage();

  private:
    std::vector<std::unique_ptr<TMatchPercentage>> FItems;
};

class TJudoMatchOrder {
  public:
    TJudoMatchOrder();
    ~TJudoMatchOrder();
    TJudoMatchOrder(const TJudoMatchOrder&) = delete;
    TJudoMatchOrder& operator=(const TJudoMatchOrder&) = delete;

    // The matches of the draws in DrawList, the smallest draw first, then renumbered.
    void CalculateDraws();
    // The matches on that court of the events in EventList, in list order, then renumbered.
    void CalculateEvents(TCourt* court);
    // Each ordered match goes after every match already planned at its play time, and is saved.
    void RenumberMatchOrder();
    // The ordered matches' draw names, one a line, in a message (a diagnostic aid).
    void ShowAsString() const;
    QString AsString() const;

    TDrawList* DrawList() const { return FDrawList.get(); }
    TEventList* EventList() const { return FEventList.get(); }
    TMatchList* OrderedMatchList() const { return FOrderedMatchList.get(); }

  private:
    void AddDrawMatches(const TDraw* draw);
    void AddEventMatches(const TEvent* event, const TCourt* court);
    // Merges the list (already in its own order) into the order built so far.
    void MergeMatches(const std::vector<TMatch*>& added);

    std::unique_ptr<TDrawList> FDrawList;
    std::unique_ptr<TEventList> FEventList;
    std::unique_ptr<TMatchList> FOrderedMatchList;
};
