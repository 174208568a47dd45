#pragma once
// The check of the tournament's players and clubs against the online service's member database: the
// "VALIDATEENTRIES" and "VALIDATECLUBS" requests, the copy of the service's data into the players and clubs
// it recognised, and the problems that remain per player, entry and club. Nothing here shows a window, so the
// validation windows stay thin and tests check the request, the copy and the findings directly.
#include <QList>
#include <QString>
#include <vector>

class TClub;
class TEvent;
class TOrvaneXml;
class TPlayer;
class TTournament;
class TXMLNode;
class TXZJSync;

inline constexpr const char* ValidateEntriesAction = "VALIDATEENTRIES";
inline constexpr const char* ValidateClubsAction = "VALIDATECLUBS";

// The reply's status of a player or club.
constexpr int ValidationStatusValidated = 1;
constexpr int ValidationStatusNotFound = 2;

struct TValidationPlayer {
    TPlayer* Player = nullptr;      // not owned
    TXMLNode* PlayerNode = nullptr; // the reply's group of this player; none before a reply
    int ValidationResult = 0;       // the reply's status; 0 before a reply
};

struct TValidationClub {
    TClub* Club = nullptr;
    TXMLNode* ClubNode = nullptr;
    int ValidationResult = 0;
};

// The players worth sending: those with a member ID or a date of birth.
QList<TPlayer*> PlayersToValidate(const QList<TPlayer*>& players);
// The clubs with a club ID.
QList<TClub*> ClubsToValidate(const QList<TClub*>& clubs);

// Restarts the document for the action with the client header and the log-on.
void StartValidationRequest(TXZJSync& sync, const QString& action, const QString& userName, const QString& password);
// The tournament group. With the grading the tournament's federation grading goes along (organisation 104 takes
// it, and its code, from the downloaded tournament definitions).
TXMLNode* AddValidationTournament(TXZJSync& sync, const TTournament& tournament, bool withGrading);
// One player group with the player's identity.
TXMLNode* AddValidationPlayer(TXZJSync& sync, TXMLNode* tournamentNode, const TPlayer& player);
// The tournament definitions with their events and entries, for the organisations that validate entries.
void AddValidationDefinitions(TXZJSync& sync, TXMLNode* tournamentNode, const TTournament& tournament);
// The whole "VALIDATEENTRIES" request for the players.
void BuildPlayerValidationRequest(TXZJSync& sync, const TTournament& tournament, const QList<TPlayer*>& players,
                                  const QString& userName, const QString& password);
// The whole "VALIDATECLUBS" request for the clubs.
void BuildClubValidationRequest(TXZJSync& sync, const TTournament& tournament, const QList<TClub*>& clubs,
                                const QString& userName, const QString& password);

// The reply's Players (Clubs) group of the Tournament of the result; none when missing.
TXMLNode* ValidationPlayersNode(const TXZJSync& reply);
TXMLNode* ValidationClubsNode(const TXZJSync& reply);
// Gives each player (club) the reply group with its ID, the later one when the reply repeats an ID.
void MatchValidationPlayers(const TOrvaneXml& reply, TXMLNode* playersNode, std::vector<TValidationPlayer>& players);
void MatchValidationClubs(const TOrvaneXml& reply, TXMLNode* clubsNode, std::vector<TValidationClub>& clubs);

// The copy of the reply into the model. Each takes the group of one player (club); the player is saved (inside
// the caller's transaction). True when the player was validated (or data was found).
bool ApplyPlayerValidation(const TOrvaneXml& reply, TValidationPlayer& player);
bool ApplyClubValidation(const TOrvaneXml& reply, TValidationClub& club);
bool ApplyQVRValues(const TOrvaneXml& reply, const TValidationPlayer& player);
bool ApplyUTRValues(const TOrvaneXml& reply, const TValidationPlayer& player);
bool ApplyContactData(const TOrvaneXml& reply, const TValidationPlayer& player);
// A federation rating rounded to the organisation's number of decimals (1 to 4); other settings keep it.
double RoundValidationRating(double value, int decimals);
// Every player and club with a reply group, in one save transaction of the validation's kind. The players' and
// the clubs' groups come from two replies; each is read with its own.
void ApplyValidationResults(TTournament& tournament, const TOrvaneXml& playerReply,
                            std::vector<TValidationPlayer>& players, const TOrvaneXml& clubReply,
                            std::vector<TValidationClub>& clubs);

// The club and district of a reply's Group: found by their codes or made. With keepDistrict an existing club
// keeps its own district even when it has none.
TClub* ValidationClubOfGroup(TTournament& tournament, const TOrvaneXml& reply, TXMLNode* group, bool keepDistrict);

// What is still wrong after the validation.
struct TValidationFinding {
    TPlayer* Player = nullptr;
    TEvent* Event = nullptr; // none for a finding of the player itself
    int Code = 0;
    QString Remark;  // the list's text
    QString Comment; // the player check list's text
};

struct TValidationFindings {
    QList<TValidationFinding> Players;
    QList<TClub*> ClubsNotFound;
    int PlayersValidated = 0;
    int PlayersTotal = 0;
    int EntriesValidated = 0;
    int EntriesTotal = 0;
    int ClubsValidated = 0;
    int ClubsTotal = 0;
};

// The list's remark of a finding code; empty for an unknown code.
QString ValidationFindingRemark(int code);
// Collects the findings and refills the tournament's player check list with them. The tournament number is the
// file's "TournamentNr": a player accepted in that same tournament has no finding for it.
TValidationFindings CollectValidationFindings(TTournament& tournament, const std::vector<TValidationPlayer>& players,
                                              const std::vector<TValidationClub>& clubs,
                                              const QString& tournamentNumber);
// "%d/%d".
QString ValidationTally(int validated, int total);

// How much of what the caller asked for the service checked. A player without member ID and date of birth is
// not sent (nothing identifies him to the service); one sent but missing from the reply was not checked either.
struct TValidationCoverage {
    int PlayersAsked = 0;
    int PlayersWithoutIdentity = 0;
    int PlayersUnanswered = 0;
    int ClubsAsked = 0;
    int ClubsWithoutID = 0;
    int ClubsUnanswered = 0;
    int PlayersChecked() const { return PlayersAsked - PlayersWithoutIdentity - PlayersUnanswered; }
    int ClubsChecked() const { return ClubsAsked - ClubsWithoutID - ClubsUnanswered; }
    bool Complete() const
    {
        return PlayersWithoutIdentity == 0 && PlayersUnanswered == 0 && ClubsWithoutID == 0 && ClubsUnanswered == 0;
    }
};
// The coverage of a run: the players and clubs asked for, and the ones of them sent (PlayersToValidate,
// ClubsToValidate) with their reply groups.
TValidationCoverage ValidationCoverage(const QList<TPlayer*>& playersAsked, const std::vector<TValidationPlayer>& sent,
                                       const QList<TClub*>& clubsAsked, const std::vector<TValidationClub>& clubsSent);
// What the organiser is told at the end of a run: "The validation is completed without errors." only when
// everything asked for was checked and nothing was found; nothing more when everything was checked and the
// findings are listed; otherwise how many players (and clubs) were checked, how many could not be and why.
QString ValidationCompletionText(const TValidationCoverage& coverage, bool findings);

// The interactive validation of organisation 16.
// The players sent: every player, or only those not validated that have an entry outside the exclude list.
QList<TPlayer*> InteractiveValidationPlayers(const TTournament& tournament, bool allPlayers);
// The service's data of a player as the comparison reads it.
struct TOnlinePlayerData {
    QString MemberID;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Country; // the country's code when the service's code names a country
    int Gender = 0;
    int NameType = 0;
    bool HasDateOfBirth = false;
    double DateOfBirth = 0;
    TXMLNode* Node = nullptr;
};
// The first reply group with the player's ID; true only when its status is validated.
bool FindValidatedPlayerNode(const TTournament& tournament, const TOrvaneXml& reply, TXMLNode* playersNode,
                             int playerID, TOnlinePlayerData& data);
// The lines of what differs between the player and the service's data; a member ID that is the only
// difference counts as none (empty).
QStringList ValidationDifferences(const TPlayer& player, const TOnlinePlayerData& data, int edition);
// Copies the service's data of the interactive validation into the player and marks it validated; saves it
// unless a batch collects it. False without a validated reply group.
bool ApplyInteractiveValidation(TTournament& tournament, const TOrvaneXml& reply, const TOnlinePlayerData& data,
                                TPlayer& player, bool saveNow);
// Fills only the player's empty contact fields from the reply group; true when a field was filled.
bool CompleteContactData(const TOrvaneXml& reply, TXMLNode* playerNode, TPlayer& player, bool saveNow);
