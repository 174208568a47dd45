#pragma once
// Seed and bye lines of the power-of-two elimination draws (2 to 512 lines). Each size has one fixed
// order of its lines: entry k of the first half is the line of seed k, and entry n+1-k is the other line
// of that seed's first match, where bye k goes. Draw making, the draw wizard, event setup and the bye
// texts of the match model all read these orders.
#include <vector>

// Refills the nine orders; selector 0 is the one order the program has. The orders fill themselves
// on first use, so callers need this only to reset them.
void InitByePositions(int selector);

// Entry k (1-based) of the order of a draw size; 1 for a size without an order. k outside 1..size
// raises the list index error.
int ByePosition(int size, int k);

// The size minus the 0-based place of the line in the order of that size: the number of the bye that
// belongs on a bye line (1 beside seed 1), above size/2 on a seed line; 0 when the size has no order or
// the line is not in it.
int ByeNumber(int size, int line);

// The lines of the winners and runners-up of round-robin groups (1 to 128) feeding one elimination
// draw, in a draw of the smallest power of two holding them all: entries 0..groups-1 the winners in
// group order, the rest the runners-up in reverse group order, each runner-up in the other half from
// its own winner. Empty for a number of groups outside 1..128.
std::vector<int> GroupQualifierLines(int groups);
