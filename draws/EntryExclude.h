#pragma once
// Excluding entries before the draws are made: an excluded entry stands in its event's Exclude stage. The
// exclusion dialog shows; these functions order, count and move, so that tests run them without a window.
#include <QString>

#include <vector>

class TEntry;
class TEvent;

bool IsExcluded(const TEntry* entry);
// Every entry without matches changes side: an excluded one back into the main draw stage, any other into
// the Exclude stage. An event without such a stage keeps its entries where they are.
void ToggleExclusion(const std::vector<TEntry*>& entries);

struct TExcludeCounts {
    int Entries = 0;   // stage entries of the main draw and qualifying stages
    int Excluded = 0;  // stage entries of the Exclude stage
};
TExcludeCounts CountExclusion(const TEvent* event);

// Worst candidates first: by availability (least available first, then most events), or by the number
// of events (then least available); then by name.
enum TExcludeOrder { eoAvailability, eoNumEvents };

// A candidate with its keys worked out once: working them out in every comparison made a list of a few
// thousand entries take seconds to order.
struct TExcludeCandidate {
    TEntry* Entry = nullptr;
    int NotAvailable = 0; // percentage of the tournament's slots the entry's players are not available
    int NumEvents = 0;    // events of the entry's players together
    QString Name;         // the first player's name, last name first, without accents
};
std::vector<TExcludeCandidate> ExcludeCandidates(const std::vector<TEntry*>& entries);
// Below 0, 0 or above 0 as a comes before, ties with or comes after b.
int CompareExcludeCandidates(const TExcludeCandidate& a, const TExcludeCandidate& b, TExcludeOrder order);
void SortExcludeCandidates(std::vector<TExcludeCandidate>& candidates, TExcludeOrder order);
void SortExcludeCandidates(std::vector<TEntry*>& entries, TExcludeOrder order);
