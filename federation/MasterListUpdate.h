#pragma once
// The federation's data about a player, copied from the master list in the player database (the data
// module's second connection) into the tournament's player: identity, nationality, the edition's rankings,
// play-status flags, fees and fines, wild-card allowances, and his rating number and ranking entries.
// Every key reaches the database as a bound parameter.
#include <QString>
#include <QStringList>
#include <functional>

class TPlayer;

// The member of the master list chosen for a junior whose member id the list does not know; both ids are
// empty when none was chosen.
struct TMasterListMatch {
    QString MemberID;
    QString ForeignID;
};
// The junior matching, registered by the window layer (the matching dialog); returns the previous one.
using TJuniorMatcher = std::function<TMasterListMatch(TPlayer* player)>;
TJuniorMatcher SetJuniorMatcher(TJuniorMatcher matcher);
// Shows or hides the running import's progress window; the import wizard sets it while it runs, and the
// matching dialog hides the window while the user chooses. Returns the previous one.
using TImportProgressVisibility = std::function<void(bool visible)>;
TImportProgressVisibility SetImportProgressVisibility(TImportProgressVisibility visibility);
void ShowImportProgress(bool visible);

// Updates the player in place from his master-list row (found by member id, else by federation player id
// when that matches exactly one row); does not save him. A player not in the master list is left unchanged.
// The phone, mobile and e-mail of the row replace the player's only where the row has them.
// In the juniors edition a member id that is not in the master list is matched by the junior matching;
// without a chosen member the player is left unchanged.
void UpdatePlayerFromMasterList(TPlayer* player);
// The player's rating record from the federation's rating numbers; saved when a row was found. A player
// without federation player id loads none.
void LoadPlayerRatingFromPlayerDB(TPlayer* player);
// The player's ranking entries of the categories the tournament has; one entry per category. A player
// without federation player id loads none.
void LoadPlayerRankingsFromPlayerDB(TPlayer* player);
// The names of the player database's ranking lists (categories that rank someone) that no category of the
// tournament takes, so that no player loads them; empty without an open player database.
QStringList RankingListsWithoutCategory();
