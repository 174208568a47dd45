#pragma once
// The rules of the judo weigh-in, apart from its windows: when a weight fits a player's category, which
// weights stand out, storing a weighing, moving players into their automatic category and approving a
// whole list, and which players the weigh-in lists for its filters and name search. Every change goes
// through the model's saves; nothing here shows a window.
#include <QString>
#include <unordered_set>

class TClub;
class TEntry;
class TEvent;
class TEventScheduleBlock;
class TPlayer;
class TPlayerList;
class TTournament;

// A weight fits the category when it is not above a set maximum and above a set minimum: a weight equal to
// the minimum belongs to the category below.
bool WeightApproved(const TEvent& event, double weight);
// A weight stands out in the weigh-in list when the category has a maximum and the weight lies above it or
// below the minimum; a weight equal to the minimum does not stand out, and 0 below a positive minimum does.
bool WeightHighlighted(const TEvent& event, double weight);

// The player's category: the event of the first entry; none without entries.
TEvent* WeighInCategory(const TPlayer& player);
// The player stands in a draw: the first entry has draw rows.
bool WeighInPlayerInDraw(const TPlayer& player);

// The heaviest weight the weigh-in takes, in kilograms: anything above it is a slip of the keys, not a judoka.
constexpr double MaxWeighInWeight = 400;
// A weight the weigh-in stores: above 0 and at most MaxWeighInWeight, or 0 for none.
bool WeighInWeightValid(double weight);
// Reads a weight typed at the weigh-in. A blank text is 0 (no weight). Otherwise the text, trimmed, must be a
// plain decimal number (digits with at most one decimal separator of the locale: no sign, no exponent) above 0
// and at most MaxWeighInWeight. False for anything else, and the weight is left as it was.
bool ReadWeighInWeight(const QString& text, double& weight);

// Stores a weighing (1: "Weight 1", 2: "Weight 2") and decides the approval against the category:
// a weight outside it withdraws an approval; a weight inside it approves only when the automatic
// category is the category itself. A weight of 0 leaves the approval alone. The player is saved when
// anything changed; true then. A weight that is not valid (WeighInWeightValid) changes nothing: false. When
// the save raises, the player keeps his weighings and approval as they were and the error goes on to the
// caller.
bool StoreWeighing(TPlayer& player, int weighing, double weight);
// Gives the player the approval and saves him; a save that raises leaves him as he was.
void SetApproval(TPlayer& player, bool approved);

// Moves each player that is in no draw and whose automatic category differs from his category into it
// (the first entry, or a new entry for a player without any, placed in the main draw) and approves him
// when he has a weighing; a player whose category is already the automatic one is left as he is. One
// transaction for all: when a step raises, the transaction is taken back whole (the tournament's rollback
// handler undoes the file and has it read again) and the error goes on to the caller.
void ClassifyPlayers(TTournament& tournament, const TPlayerList& players);
// Gives every listed player the approval, in one transaction, all or nothing as above.
void SetAllApproved(TTournament& tournament, const TPlayerList& players, bool approved);

// The entry lists its player under its event unless its first stage entry is in an exclude stage; an
// entry without stage entries lists him.
bool ListedUnderEvent(const TEntry& entry);

// The weigh-in's player filters: a club (none: all), only players not approved, and the events whose
// players show, the players without entries showing with NoEvent.
struct TWeighInFilter {
    const TClub* Club = nullptr;
    bool NotApproved = false;
    std::unordered_set<const TEvent*> Events;
    bool NoEvent = true;
};
// Fills the list with the tournament's players that pass the filter, each once, sorted by name.
void FilterWeighInPlayers(const TTournament& tournament, const TWeighInFilter& filter, TPlayerList& players);

// The name search's key: trimmed, accents removed, upper case.
QString WeighInSearchKey(const QString& text);
// Fills Found with the players whose display name, accents removed and upper case, contains the text's
// key; all of them for an empty key.
void ApplyWeighInNameSearch(const TPlayerList& players, const QString& text, TPlayerList& found);

// The events tab's filter of one event. The gender filter is on when men or women is checked, and then
// lets through the genders checked (men's and boys' events with men, women's and girls' with women) and
// every other gender; the block filter is on when any block is checked, and then lets through the events
// of a checked block and those without a block.
bool EventPassesWeighInFilter(const TEvent& event, bool men, bool women,
                              const std::unordered_set<const TEventScheduleBlock*>& checkedBlocks);
