#pragma once
// What the player dialog needs of the main window, reached through hooks the window sets: its player list,
// which Previous and Next walk, and the partner change of a doubles entry, which the roster keeps in step.
#include <functional>

class TEntry;
class TPlayer;

// The main window's player list; its rows stand in the order of the tournament's display list of players
// (TTournament::PlayersList).
struct TPlayerListCursor {
    std::function<int()> SelectedRow; // -1 without a selected row
    std::function<int()> RowCount;
    std::function<void(int row)> SelectRow; // selects and focuses the row and scrolls it into view
};
// None (the default) means no list: Previous and Next only save.
void SetMainPlayerList(TPlayerListCursor cursor);
const TPlayerListCursor& MainPlayerList();

// Puts newPartner beside the player in the doubles entry (the second place, or the first when the player is
// the entry's second player; none empties it), sets the partner-wanted flag and saves the entry. The new
// partner's other entries in the event are deleted, and a partner pushed out gets an entry of its own in the
// same stages.
using TSetEntryPartner = std::function<void(TEntry* entry, TPlayer* player, bool partnerWanted, TPlayer* newPartner)>;
// The window sets its own to take the deleted entries out of its lists as well; none puts back the model's.
void SetEntryPartnerHandler(TSetEntryPartner handler);
void SetEntryPartner(TEntry* entry, TPlayer* player, bool partnerWanted, TPlayer* newPartner);
// The model's part of it, which a window's handler calls too.
void SetEntryPartnerInModel(TEntry* entry, TPlayer* player, bool partnerWanted, TPlayer* newPartner);
