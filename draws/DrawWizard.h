#pragma once
// Making the empty draws of one event from a plan: the pre-qualifying, qualifying or group draws and
// the main or play-off draws, each complete in the tournament file (rows, consolation, outgoing links)
// and loaded before the next, the stages they need, and the links from the groups into the main
// draws' lines. The draw wizard, making all draws of a stage and the calculation wizard share it.

class TEvent;
class TEventSettings;

// Nothing for a nil plan. A plan that asks for a draw of no lines (size 0 or below), or for a qualifying
// draw that ends in more places than it has lines, raises Exception saying why before anything is made.
// Stages the plan lacks are made and written back into the plan, so a caller that reuses one plan for
// several events clears its three stage fields before each call. Needs the open tournament file of the
// data module; its progress handler reports the row work (the caller sets or clears it). The caller shows
// the busy cursor.
void MakeDraws(TEvent* event, TEventSettings* settings);
