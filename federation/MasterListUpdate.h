#pragma once
// The federation's data about a player, copied from the master list in the player database (the data
// module's second connection) into the tournament's player: identity, nationality, the edition's rankings,
// play-status flags, fees and fines, wild-card allowances, and his rating number and ranking entries.
// Every key reaches the database as a bound parameter.
class TPlayer;

// Updates the player in place from his master-list row (found by member id, else by federation player id
// when that matches exactly one row); does not save him. A player not in the master list is left unchanged.
// In the juniors edition a member id that is not in the master list ends the update (no matching dialog).
void UpdatePlayerFromMasterList(TPlayer* player);
// The player's rating record from the federation's rating numbers; saved when a row was found.
void LoadPlayerRatingFromPlayerDB(TPlayer* player);
// The player's ranking entries of the categories the tournament has; one entry per category.
void LoadPlayerRankingsFromPlayerDB(TPlayer* player);
