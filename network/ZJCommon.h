#pragma once
// The live-score model of a match as the court devices record it: a list of sets, each a list of games,
// each a list of scores (one recorded rally or situation). These are the live-score classes, not the data
// model's: the data model has a TScore of its own, so they live in their unit's namespace.
//
// The court devices report each rally; the step engine derives a score's points, server, receiver, court
// sides and game points from the score before it, and decides game, set and match upward from there.
#include "platform/rtl/Collection.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <mutex>

class TLivescoreXml;
class TXMLNode;

namespace ZJCommon {

// A collection item that guards its own fields: the court network's connection threads fill a court while
// the main thread reads it. The lock is re-entrant, so a writer that holds it may call helpers that take
// it again.
class TThreadSafeCollectionItem : public TCollectionItem {
  public:
    void Lock() { CriticalSection.lock(); }
    void Unlock() { CriticalSection.unlock(); }
    // Takes the lock when no other thread holds it; true when taken.
    bool TryLock() { return CriticalSection.try_lock(); }

  private:
    std::recursive_mutex CriticalSection;
};

// The figures of one team in a game, a set or a whole match, all derived from the recorded scores.
class TStatistic {
  public:
    void Init();
    void Clear() { Init(); }
    // Num as a percentage of Total; 0 when there is no total.
    static double Percent(int Num, int Total);
    // One figure by its identifier (team 1's and team 2's identifiers alike): a count gives the counter as
    // number and total, a share its part, its whole and the percentage; an unknown identifier zeros.
    void ReadStatistic(int AID, int& StatNum, int& StatTotal, double& StatPercentage) const;
    // Adds every counter but the scoring run, which does not add up over games.
    void AddCounts(const TStatistic& other);

    int NumServes = 0;
    int LongServes = 0;
    int ShortServes = 0;
    int ServiceErrors = 0;
    int NumRallies = 0;
    int RalliesWon = 0;
    int SmashWinners = 0;
    int NetWinners = 0;
    int ClearWinners = 0;
    int Other = 0;
    int ScoringRun = 0;
    int GamePoints = 0;
    int SecondsPlayed = 0;
    int ReceivingPointsWon = 0;
    int BreakPoints = 0;
    int BreakPointsWon = 0;
    int PointsWonOn1stService = 0;
    int PointsWonOn2ndService = 0;
    int Aces = 0;
    int DoubleFaults = 0;
    int FirstService = 0;
    int ChallengesUsed = 0;
    int ChallengesWon = 0;
    int ChallengesLost = 0;
    int ChallengesNoDecision = 0;
};

// How a rally ended, as a score records it: team 1's codes, team 2's are 200 higher; a service error is
// 1103 for team 1 and 1303 for team 2. Any other value counts nothing.
enum TRallyType {
    rtSmashWinner = 101,
    rtNetWinner = 102,
    rtClearWinner = 103,
    rtAce = 111,
    rtDoubleFault = 112,
    rtOther = 199,
    rtTeam2Offset = 200,
    rtServiceError = 1103,
};

// The figures the live feeds ask for by identifier, in team 1's numbering (team 2's are 200 higher); the
// rally-type codes above name the figures of their counters.
enum TStatisticID {
    siChallengesUsed = 121,
    siChallengesWon = 122,
    siChallengesLost = 123,
    siChallengesNoDecision = 124,
    siScoringRun = 151,
    siGamePoints = 152,
    siRallies = 153,
    siRalliesWon = 154,
    siReceivingPointsWon = 161,
    siBreakPointsWon = 162,
    siPointsWonOn1stService = 164,
    siPointsWonOn2ndService = 165,
    siFirstService = 166,
};

class TCourt;
class TGame;
class TSet;

// Players as the scores name them: players 1 to 3 of team 1 are 11 to 13, of team 2 21 to 23; 0 is none.
enum TPlayerCode {
    pcNone = 0,
    pcTeam1Player1 = 11,
    pcTeam1Player2 = 12,
    pcTeam1Player3 = 13,
    pcTeam2Player1 = 21,
    pcTeam2Player2 = 22,
    pcTeam2Player3 = 23,
};
bool IsTeam1Player(int code);
bool IsTeam2Player(int code);
// The doubles partner (11 and 12, 21 and 22); 0 for any other code.
int PartnerOf(int code);

// What a score records. Other actions are kept as they came but score no point.
enum TScoreAction {
    actTeam1Point = 3,
    actTeam2Point = 4,
    actSituation = 99, // carries the players' situations only
};

enum TLiveWinner { lwNone = 0, lwTeam1 = 1, lwTeam2 = 2 };

enum TLiveGameType {
    lgtAdvantage = 1,
    lgtDecidingPoint = 2,
    lgtTieBreak7 = 3,
    lgtTieBreak10 = 4,
};

enum TLiveSetType {
    lstStandard = 1,
    lstTieBreakSet = 101, // the set is one tie-break game
    lstTieBreakSetAlt = 103,
    lstShort = 104,
    lstAdvantage = 105,
};

enum TLiveEventType { letSingles = 1, letDoubles = 2, letTriples = 3 };

// The court game format whose doubles service passes round the first four players of the service order.
constexpr int FixedDoublesRotationFormat = 308;

// The sport number of badminton, whose serves are counted by their length.
constexpr int BadmintonSportID = 2;

// Whether a point also counts when the service passes with it. Off: no device scores that way.
inline bool ServiceOverScores = false;

// One recorded event of a game: a point for one team or a situation (challenge, time-out).
class TScore : public TCollectionItem {
  public:
    TGame* ParentGame() const;

    // Derives this score, the last of its game, from the score before it and decides the game, its set
    // and the match as far as they are decided. A game's first score is taken as recorded.
    void Process();
    // The point texts of the game type: "0", "15", "30", "40", "A" in games to four points, the numbers
    // in tie-breaks, nothing in games of another type.
    QString Team1PointsAsString() const;
    QString Team2PointsAsString() const;
    // The higher score, "-", the lower.
    QString ScoreForServer() const;
    // A second service that follows a first one (or opens the game).
    bool IsFirstSecondService() const;
    bool IsChallengeSituation() const;
    bool HasChallengeSituation() const;
    // The court takes the challenges left as this score records them.
    void UpdateCourtsChallenges() const;
    // "L" or "R": the side the umpire sees the player on; empty for a code that is no player.
    QString PlayerPositionUmpire(int APlayer) const;
    // "L" or "R": the side a camera on the given side (0 left, 1 right) sees the player on.
    QString PlayerPositionCamera(int APlayer, int ACameraSide) const;

    int FReceiver = 0;
    int FService = 0;
    int FTeam1Score = 0; // points of each team in the game after this event
    int FTeam2Score = 0;
    int FAction = 0;
    bool FSecondService = false;
    int FRallyType = 0;
    bool FTeam1GamePoint = false;
    bool FTeam2GamePoint = false;
    int FEndSeconds = 0;
    int FStartSeconds = 0;
    int FRightPlayerTeam1 = 0; // the player of each team in the right-hand court
    int FRightPlayerTeam2 = 0;
    bool FSwapTeams = false;
    QString FTeam1Player2Situation;
    QString FTeam1Player1Situation;
    QString FTeam2Player2Situation;
    QString FTeam2Player1Situation;
    bool FServiceOver = false;
    int FTeam2ChallengesRemaining = 0;
    int FTeam1ChallengesRemaining = 0;
    QString FTeam2Player3Situation;
    QString FTeam1Player3Situation;

  private:
    TCourt* ParentCourt() const;
    int EventType() const;
    void PrepareFromPrevious(const TScore& previous);
    void ApplyPoint(const TScore& previous);
    void ApplySwapTeams(const TScore& previous);
    void ApplyService(const TScore& previous);
    void ApplyTieBreakService(const TScore& previous);
    void ApplyRotation(const TScore& previous, int entries);
    void ApplyCourtSides(const TScore& previous);
    void ApplyGamePoints();
    void GetPointTexts(QString& team1, QString& team2) const;
};

class TScores : public TOwnedCollection<TScore> {
  public:
    explicit TScores(TGame* game) : FParentGame(game) {}
    TGame* ParentGame() const { return FParentGame; }
    TScore* Add() { return Emplace(); }
    TScore* GetScore(int index) const { return GetItem(index); }

  private:
    TGame* FParentGame;
};

// A game; its points are the running games of the set up to and including this game.
class TGame : public TCollectionItem {
  public:
    TGame() : FScores(this) {}
    TSet* ParentSet() const;
    // The last score; none for a game without scores.
    TScore* LastScore() const;
    // Whether the last score ends the game by the rules of its type.
    bool Finished() const;
    // Decides the game from its last score, then its set.
    void CheckWinnerStatus();
    // Recounts both teams' statistics from the game's scores.
    void CalculateStats();

    TScores FScores;
    int FGameType = lgtAdvantage;
    int FWinner = lwNone;
    int FTeam2Points = 0;
    int FTeam1Points = 0;
    TStatistic Team1Stats;
    TStatistic Team2Stats;
};

class TGames : public TOwnedCollection<TGame> {
  public:
    explicit TGames(TSet* set) : FParentSet(set) {}
    TSet* ParentSet() const { return FParentSet; }
    TGame* Add() { return Emplace(); }
    TGame* GetGame(int index) const { return GetItem(index); }

  private:
    TSet* FParentSet;
};

// A set; its points are the running sets of the match up to and including this set.
class TSet : public TCollectionItem {
  public:
    TSet() : FGames(this) {}
    TCourt* ParentCourt() const;
    // The last game; none for a set without games.
    TGame* LastGame() const;
    // The games of the set that team 1 (team 2) won.
    int Team1Games() const;
    int Team2Games() const;
    // Decides the set from the running games of its last game, then the match.
    void CheckWinnerStatus();
    // Recounts the games and adds them up; a set has no scoring run of its own.
    void CalculateStats();
    // Figures of the set by identifier; 1xx and 11xx are team 1's, 3xx and 13xx team 2's.
    void SetServiceStat(int AID, int& StatNum, int& StatTotal, double& StatPercentage) const;
    void SetRallyStat(int AID, int& StatNum, int& StatTotal, double& StatPercentage) const;
    // No device reports the times of a set.
    int Duration() const { return 0; }
    int PlayTime() const { return 0; }
    // The choice to extend a game: 1 when asked and extended, else 0. Writing 1 marks it asked and
    // extended, anything else asked and not extended.
    int Verlengen() const { return FSettingID == 2 ? 1 : 0; }
    void SetVerlengen(int value) { FSettingID = value == 1 ? 2 : 1; }
    // 1 when the choice was asked, else 0; writing 0 clears it, any other value changes nothing.
    int AskedVerlengen() const { return FSettingID != 0 ? 1 : 0; }
    void SetAskedVerlengen(int value)
    {
        if (value == 0)
            FSettingID = 0;
    }

    int FTeam1Points = 0;
    int FTeam2Points = 0;
    int FWinner = lwNone;
    int FSettingID = 0; // 0 not asked, 1 asked and not extended, 2 asked and extended
    TDateTime FStartTime = 0;
    TGames FGames;
    int FSetType = lstStandard;
    TStatistic Team1Stats;
    TStatistic Team2Stats;
};

class TSets : public TOwnedCollection<TSet> {
  public:
    // A list of sets without a court (a finished match's copy) decides no match.
    explicit TSets(TCourt* court = nullptr) : FParentCourt(court) {}
    TCourt* ParentCourt() const { return FParentCourt; }
    TSet* Add() { return Emplace(); }
    TSet* GetSet(int index) const { return GetItem(index); }
    // The short score text of all sets. Tennis (sport 0): each set's points and a blank ("6-4 ");
    // other sports: per set the running games before its last game ("0-0" for a set of fewer than two
    // games) and a blank, then the last game's last score in brackets when it has one ("0-0 (15-12)").
    // The sets follow one another without a separator.
    QString AsString(int ASportID) const;

    // The "Sets" group of the court-network message; the scoreboard form keeps only each game's last
    // score with its server, receiver, ends and situations. The reader replaces the sets, recomputing
    // nothing.
    void AddToXML(TLivescoreXml& AXml, TXMLNode* ANode, bool AScoreboard) const;
    void LoadFromXML(TLivescoreXml& AXml, TXMLNode* ANode);
    // The SETS part of the COURT document; without device data the sets carry no games.
    QString XML(bool ASendDeviceData) const;
    // The sets with their games and the points of each score only, for the outside feeds.
    QString SimpleXML() const;
    // Replaces the sets by those of a SETS element; none empties them.
    void ReadFromXML(const TXMLNode* ANode);
    // The games of the first set that have a score, each with the points of its last score.
    QString BWinXML() const;

  private:
    TCourt* FParentCourt;
};

// The fields of one player of a court, for code that fills or reads any player alike.
struct TCourtPlayer {
    QString& FirstName;
    QString& MiddleName;
    QString& LastName;
    int& NameTypeID; // 1 family name first (an Asian name), anything else given name first
    QString& Flag;
    QString& Country;
    QString& Club;
    QString& Number;
    QString& MemberID;
    int& XZJID;
    QString& ForeignID;
};

// The live-score court: the court of the court network and the match playing on it. The court network's
// threads fill it under its lock; the main window copies a match into it and reads results out of it.
class TCourt : public TThreadSafeCollectionItem {
  public:
    TCourt();

    // Takes the match off the court; the court keeps its own identity, devices, formats and seeds. A
    // cleared court carries match -1, a court that never had one 0.
    void Clear();

    // Doubles sets the event type to 2, singles to 1.
    void SetDoubleEvent(bool value);
    // 0 is ignored; 1 makes the court singles and 2 doubles; 3 (triples) leaves the doubles flag.
    void SetEventType(int value);

    // The fields of a player by code (11 to 13, 21 to 23); any other code raises std::out_of_range.
    TCourtPlayer Player(int code);

    // Names by player code: the full name ("Last, First Middle"), the casual name ("First Middle Last"),
    // the casual name with the player's flag in brackets, and the initial of the first name.
    QString PlayerName(int code) const;
    QString PlayerNameCasual(int code) const;
    QString PlayerNameCasualFlag(int code) const;
    QString PlayerInitial(int code) const;
    bool PlayerAsianName(int code) const;
    void SetPlayerAsianName(int code, bool value);
    // The casual name within the length: first name as an initial, then without it, then cut with "...".
    QString FormatPlayerNameCasual(int code, int AMaxCharLength) const;

    QString Team1Player1Name() const { return PlayerName(pcTeam1Player1); }
    QString Team1Player2Name() const { return PlayerName(pcTeam1Player2); }
    QString Team1Player3Name() const { return PlayerName(pcTeam1Player3); }
    QString Team2Player1Name() const { return PlayerName(pcTeam2Player1); }
    QString Team2Player2Name() const { return PlayerName(pcTeam2Player2); }
    QString Team2Player3Name() const { return PlayerName(pcTeam2Player3); }
    QString Team1Player1NameCasual() const { return PlayerNameCasual(pcTeam1Player1); }
    QString Team1Player2NameCasual() const { return PlayerNameCasual(pcTeam1Player2); }
    QString Team1Player3NameCasual() const { return PlayerNameCasual(pcTeam1Player3); }
    QString Team2Player1NameCasual() const { return PlayerNameCasual(pcTeam2Player1); }
    QString Team2Player2NameCasual() const { return PlayerNameCasual(pcTeam2Player2); }
    QString Team2Player3NameCasual() const { return PlayerNameCasual(pcTeam2Player3); }
    QString Team1Player1NameCasualFlag() const { return PlayerNameCasualFlag(pcTeam1Player1); }
    QString Team1Player2NameCasualFlag() const { return PlayerNameCasualFlag(pcTeam1Player2); }
    QString Team1Player3NameCasualFlag() const { return PlayerNameCasualFlag(pcTeam1Player3); }
    QString Team2Player1NameCasualFlag() const { return PlayerNameCasualFlag(pcTeam2Player1); }
    QString Team2Player2NameCasualFlag() const { return PlayerNameCasualFlag(pcTeam2Player2); }
    QString Team2Player3NameCasualFlag() const { return PlayerNameCasualFlag(pcTeam2Player3); }
    QString Team1Player1Initial() const { return PlayerInitial(pcTeam1Player1); }
    QString Team1Player2Initial() const { return PlayerInitial(pcTeam1Player2); }
    QString Team1Player3Initial() const { return PlayerInitial(pcTeam1Player3); }
    QString Team2Player1Initial() const { return PlayerInitial(pcTeam2Player1); }
    QString Team2Player2Initial() const { return PlayerInitial(pcTeam2Player2); }
    QString Team2Player3Initial() const { return PlayerInitial(pcTeam2Player3); }
    bool Team1Player1AsianName() const { return PlayerAsianName(pcTeam1Player1); }
    bool Team1Player2AsianName() const { return PlayerAsianName(pcTeam1Player2); }
    bool Team1Player3AsianName() const { return PlayerAsianName(pcTeam1Player3); }
    bool Team2Player1AsianName() const { return PlayerAsianName(pcTeam2Player1); }
    bool Team2Player2AsianName() const { return PlayerAsianName(pcTeam2Player2); }
    bool Team2Player3AsianName() const { return PlayerAsianName(pcTeam2Player3); }
    void SetTeam1Player1AsianName(bool value) { SetPlayerAsianName(pcTeam1Player1, value); }
    void SetTeam1Player2AsianName(bool value) { SetPlayerAsianName(pcTeam1Player2, value); }
    void SetTeam1Player3AsianName(bool value) { SetPlayerAsianName(pcTeam1Player3, value); }
    void SetTeam2Player1AsianName(bool value) { SetPlayerAsianName(pcTeam2Player1, value); }
    void SetTeam2Player2AsianName(bool value) { SetPlayerAsianName(pcTeam2Player2, value); }
    void SetTeam2Player3AsianName(bool value) { SetPlayerAsianName(pcTeam2Player3, value); }
    bool Official1AsianName() const { return FOfficial1NameTypeID == 1; }
    bool Official2AsianName() const { return FOfficial2NameTypeID == 1; }
    void SetOfficial1AsianName(bool value) { FOfficial1NameTypeID = value ? 1 : 0; }
    void SetOfficial2AsianName(bool value) { FOfficial2NameTypeID = value ? 1 : 0; }

    QString FormatTeam1Player1NameCasual(int AMaxCharLength) const
    {
        return FormatPlayerNameCasual(pcTeam1Player1, AMaxCharLength);
    }
    QString FormatTeam1Player2NameCasual(int AMaxCharLength) const
    {
        return FormatPlayerNameCasual(pcTeam1Player2, AMaxCharLength);
    }
    QString FormatTeam1Player3NameCasual(int AMaxCharLength) const
    {
        return FormatPlayerNameCasual(pcTeam1Player3, AMaxCharLength);
    }
    QString FormatTeam2Player1NameCasual(int AMaxCharLength) const
    {
        return FormatPlayerNameCasual(pcTeam2Player1, AMaxCharLength);
    }
    QString FormatTeam2Player2NameCasual(int AMaxCharLength) const
    {
        return FormatPlayerNameCasual(pcTeam2Player2, AMaxCharLength);
    }
    QString FormatTeam2Player3NameCasual(int AMaxCharLength) const
    {
        return FormatPlayerNameCasual(pcTeam2Player3, AMaxCharLength);
    }
    // The last names joined by "/"; over the length each is cut to half of it.
    QString FormatTeam1Doubles(int AMaxCharLength) const;
    QString FormatTeam2Doubles(int AMaxCharLength) const;
    // The last names of all three joined by "/"; over the length each is cut to a third of it.
    QString FormatTeam1Triples(int AMaxCharLength) const;
    QString FormatTeam2Triples(int AMaxCharLength) const;
    // First name and name, or name and first name for an Asian name.
    QString FormatOfficial1Name() const;
    QString FormatOfficial2Name() const;
    // The seed of the team: "3", "3/4" for two different seeds, empty while unseeded.
    QString Team1Seed() const;
    QString Team2Seed() const;

    // The whole minutes from start to end; 0 until both are known and the match has a set.
    void CalculateDuration();
    // The start on this computer's clock: now less the span the court reported.
    void CalculateLocalStartTime();
    int PlayTime() const { return 0; }
    int Team1TimeSinceLastScore() const { return 0; }
    int Team2TimeSinceLastScore() const { return 0; }

    // Recounts the sets and adds them up; the scoring runs are the longest of the whole match.
    void CalculateStats();
    // The longest run of points in a row over all games and sets.
    int Team1ScoringRun() const;
    int Team2ScoringRun() const;
    // Figures of the match by identifier; 1xx and 11xx are team 1's, 3xx and 13xx team 2's.
    void MatchServiceStat(int AID, int& StatNum, int& StatTotal, double& StatPercentage) const;
    void MatchRallyStat(int AID, int& StatNum, int& StatTotal, double& StatPercentage) const;
    // Whether either team won nearly all its rallies (nine in ten or more) one way: figures that look
    // made up rather than played.
    bool FunnyStats() const;

    // Decides the match from the sets won; a match of no sets to play is never decided.
    void CheckWinnerStatus();
    int Team1Sets() const;
    int Team2Sets() const;
    // The points of the last score of the last game of the last set; 0 while there is none.
    int Team1Score() const;
    int Team2Score() const;
    // Whether the teams have changed ends at that last score.
    bool Reverse() const;
    // The time-outs team 1 (ATeam 1) or team 2 (2) took in the match.
    int TimeOutUsed(int ATeam) const;
    bool HasSituation() const;
    // Whether a situation record carries something a score sheet shows (not a challenge).
    bool HasScoreSheetSituation() const;

    // The court in the court-network message: the "Court" group under ANode, the scores in full or in
    // the scoreboard form. Each holds the court's lock.
    void AddToXML(TLivescoreXml& AXml, TXMLNode* ANode, bool AScoreboard);
    void LoadFromXML(TLivescoreXml& AXml, TXMLNode* ANode);
    void AddHeartBeatInfo(TLivescoreXml& AXml, TXMLNode* ANode);

    // The COURT document, one line; with device data the sets carry their games and scores.
    QString XML(bool ASendDeviceData);
    // Reads a COURT element; raises Exception "EVENT Expected" or "SERVICE Expected" when one is
    // missing, with the fields read so far stored. None does nothing.
    void ReadFromXML(const TXMLNode* ANode);
    // The COURT document with device data as UTF-8 with byte-order mark and a line break.
    void SaveToXMLFile(const QString& AFilename);
    // False (with a daily log line naming the file) when the text is no court; a file that cannot be
    // read raises the file error.
    bool LoadFromXMLFile(const QString& AFilename);

    // The texts of the outside feeds: BWin, Tennis Australia and the point-by-point statistics.
    QString BWinXML();
    QString AustraliaXML();
    QString LiveStatsXML();

    // Makes this court a copy of the other: its fields, sets and statistics; the lock and FileName stay.
    void Assign(const TCourt& ASource);

    QString FTeam1;
    QString FTeam2;
    TSets FSets;
    int FTeam1Player1NameTypeID = 0;
    int FTeam1Player2NameTypeID = 0;
    int FTeam2Player1NameTypeID = 0;
    int FTeam2Player2NameTypeID = 0;
    QString FTeam1Player2FirstName;
    QString FTeam1Player1FirstName;
    QString FTeam2Player2FirstName;
    QString FTeam2Player1FirstName;
    QString FTeam1Player2LastName;
    QString FTeam1Player1LastName;
    QString FTeam2Player2LastName;
    QString FTeam2Player1LastName;
    QString FTeam1Player2MiddleName;
    QString FTeam1Player1MiddleName;
    QString FTeam2Player2MiddleName;
    QString FTeam2Player1MiddleName;
    int FID = 0;
    QString FName;
    QString FTournamentName;
    QString FEvent;
    bool FDoubleEvent = false; // written through SetDoubleEvent
    int FEventType = 0;        // written through SetEventType
    TDateTime FPlannedTime = 0;
    int FService = 0;
    int FReceiver = 0;
    bool FSecondService = false;
    QString FTeam1Flag;
    QString FTeam2Flag;
    QString FTeam1Country;
    QString FTeam2Country;
    int FTeam1Points = 0;
    int FTeam2Points = 0;
    int FMatchID = 0;
    int FWinner = lwNone;
    int FState = 0;
    QString FDeviceCode;
    QString FTeam1Player2Flag;
    QString FTeam1Player1Flag;
    QString FTeam2Player2Flag;
    QString FTeam2Player1Flag;
    QString FTeam1Player2Country;
    QString FTeam1Player1Country;
    QString FTeam2Player2Country;
    QString FTeam2Player1Country;
    int FEventGender = 0;
    QString FCode;
    int FSportID = 0;
    int FTeam2XZJID = 0;
    int FTeam1XZJID = 0;
    int FTeam2Player2XZJID = 0;
    int FTeam2Player1XZJID = 0;
    int FTeam1Player2XZJID = 0;
    int FTeam1Player1XZJID = 0;
    QString FTeam1Player1MemberID;
    QString FTeam1Player2MemberID;
    QString FTeam2Player1MemberID;
    QString FTeam2Player2MemberID;
    QString FDefaultDeviceCode;
    int FViewState = 0;
    bool FPublishToInternet = true;
    int FShuttlesUsed = 0;
    QString FRound;
    bool FUploaded = false;
    bool FPrinted = false;
    TDateTime FEndTime = 0;
    TDateTime FStartTime = 0;
    TDateTime FLocalStartTime = 0;
    int FWinnerScoreStatus = 0; // in the numbering of the tournament's matches
    int FDuration = 0;          // minutes
    QString FDraw;
    int FMatchNr = 0;
    QString FTournamentCode;
    QString FOfficial1Country;
    QString FOfficial2FirstName;
    QString FOfficial1FirstName;
    QString FOfficial2Name;
    QString FOfficial1Name;
    QString FOfficial2Country;
    int FBestOfSets = 3;
    int FSetFormat = 1;
    int FLastSetFormat = 1;
    int FGameFormat = 1;
    TDateTime FTimeStamp = 0;
    bool FTimeStampChanged = false;
    bool FTenMinuteRuleActive = false;
    QString FTeam1Player1Number;
    QString FTeam2Player2Number;
    QString FTeam2Player1Number;
    QString FTeam1Player2Number;
    int FTeam2Seed2 = 0;
    int FTeam2Seed1 = 0;
    int FTeam1Seed2 = 0;
    int FTeam1Seed1 = 0;
    QString FTeam1Player1Club;
    QString FTeam2Player2Club;
    QString FTeam2Player1Club;
    QString FTeam1Player2Club;
    int FPacketID = 0;
    int FMatchState = 0;
    TDateTime FHeartBeatTimeStamp = 0;
    int FHeartBeatCounter = 0;
    QString FTournamentLink;
    int FTeam2ChallengesRemaining = 0;
    int FTeam1ChallengesRemaining = 0;
    int FTeamMatchID = 0;
    QString FTeam1Player1ForeignID;
    QString FTeam2Player2ForeignID;
    QString FTeam2Player1ForeignID;
    QString FTeam1Player2ForeignID;
    int FTeam1InitScore = 0;
    int FTeam2InitScore = 0;
    bool FBallInPlay = false;
    bool FUseBallInPlay = false;
    int FDialogState = 0;
    QString FTeam1Player3ForeignID;
    QString FTeam1Player3MemberID;
    int FTeam1Player3XZJID = 0;
    QString FTeam1Player3MiddleName;
    QString FTeam2Player3FirstName;
    QString FTeam1Player3FirstName;
    QString FTeam2Player3LastName;
    QString FTeam2Player3Flag;
    int FTeam2Player3NameTypeID = 0;
    QString FTeam1Player3LastName;
    QString FTeam1Player3Flag;
    int FTeam1Player3NameTypeID = 0;
    QString FTeam2Player3Club;
    QString FTeam2Player3Country;
    QString FTeam2Player3Number;
    QString FTeam2Player3ForeignID;
    QString FTeam1Player3Club;
    QString FTeam2Player3MemberID;
    int FTeam2Player3XZJID = 0;
    QString FTeam1Player3Country;
    QString FTeam2Player3MiddleName;
    QString FTeam1Player3Number;
    QString FTripleServiceOrder; // six player codes separated by commas
    QString FOfficial2MemberID;
    QString FOfficial1MemberID;
    int FCameraPosition = 0; // 0 left, 1 right
    int FOfficial2NameTypeID = 0;
    int FOfficial1NameTypeID = 0;
    TStatistic Team1Stats;
    TStatistic Team2Stats;
    QString FileName; // the file the court was last loaded from

  private:
    // The last score of the match; none while a level is empty.
    const TScore* LastScore() const;
    QString FormatDoubles(int player1, int player2, int AMaxCharLength) const;
    QString FormatTriples(int team, int AMaxCharLength) const;
};

} // namespace ZJCommon
