#pragma once
// Automatic acceptance of one event's entries: the acceptance orders, and the seven passes that fill the
// main draw, qualifying, pre-qualifying and alternates lists. The acceptance dialog lists and shows; these
// functions order and write, so that tests run them without a window.
#include "model/core/ModelTypes.h"

#include <vector>

class TEntry;
class TEntryList;
class TEvent;

enum TAcceptOrder {
    acceptRanking,
    acceptRatingRanking,
    acceptRecentForm,
    acceptPoints,
    acceptRating,
    acceptEntryDateTime,
    acceptQVR,
    acceptQVRRanking,
    acceptUTR
};

// The accept type of the pre-qualifying list.
constexpr int acPreQual = 12;

struct TAcceptSettings {
    TAcceptOrder Order = acceptRanking;
    int Organization = 0;
    bool Doubles = false;
    bool OwnAgeGroup = false;   // "Own age group priority" (singles of organisation 17)
    bool AcceptMethod = false;  // "AcceptMethod" (doubles of organisation 17)
};

// Negative when the first entry is accepted before the second.
int CompareAccept(const TAcceptSettings& settings, const TEntry* entry1, const TEntry* entry2);
// The exchange sort of the acceptance lists: the order of ties is part of the result.
void SortAccept(std::vector<TEntry*>& entries, const TAcceptSettings& settings);

// The event's entries of every stage but the Lucky Losers and Exclude stages, each once (complete pairs
// only in doubles), each with a new random tag.
std::vector<TEntry*> CollectAcceptEntries(const TEvent* event);

// The entry is a wild card of the first stage of that type in its event.
bool IsWildCard(const TEntry* entry, int stageType);

struct TAcceptLists {
    std::vector<TEntry*> Main;
    std::vector<TEntry*> Qual;
    std::vector<TEntry*> PreQual;
    std::vector<TEntry*> Alternates;
};
// The seven passes over the entries in acceptance order, then each list sorted in the order.
TAcceptLists MakeAcceptLists(const std::vector<TEntry*>& ordered, int mainSize, int qualSize, int preQualSize,
                             const TAcceptSettings& settings);
// Gives each entry its accept type, position and stage; only the acceptance columns are written.
void AssignAcceptance(const TAcceptLists& lists);
// Everyone back into the main draw stage with accept type 0 and position 0.
void ClearAcceptance(const std::vector<TEntry*>& entries);
