#pragma once
// The texts of the three kinds of labels, one text a label, lines ended by CR LF.
#include "model/OrvaneTournament.h"

class TPrintLabels;

// The order of the first-match labels' players.
enum TFirstMatchLabelSort { flsName = 0, flsPostalCode = 1 };

// The players' address labels in name order; sorts the list.
void MakeAddressLabels(TPlayerList& players, TPrintLabels& labels);

// The first-match records of every player of the tournament, player after player.
void GatherPlayersFirstMatches(const TTournament& tournament, TFirstMatchList& records);

// Per player of the records (runs of consecutive records of one player, after sorting): the address label,
// then a label with the name and one line per record: event, status and, with a match, its day and time.
void MakeFirstMatchLabels(TFirstMatchList& records, TFirstMatchLabelSort sort, TPrintLabels& labels);

// Per player in name order: the name and the amount due, then the events in which the player's entry has
// a match. The list is left in its order.
void MakePaymentLabels(const TPlayerList& players, TPrintLabels& labels);

// Before the first-match labels: asks whether the chosen players are to be marked as told of their first
// matches and rebuilds the first-match lists for them, marking them on Yes. Returns the answer.
bool PrepareFirstMatchLabels(TTournament& tournament, const TPlayerList& players);
