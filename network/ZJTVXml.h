#pragma once
// The message document of the TV link. Its envelope is the court network's (Header with Version 1.1, Action
// group with ID); the group writers below carry the tournament's records to the TV system.
//
// Every writer but AddTournament puts its record into a list group under the Action group (made on first
// use, then reused), so that one message carries many records of a kind; items are written in a fixed
// order. String items are left out when empty, date-times when zero; integers are always written unless a
// writer says it leaves a 0 out. The writers raise "No Action Node" on a document without Action group.
#include "network/ZJActionXml.h"

#include <array>

// The items of one match of a draw.
struct TZJTVMatch {
    int ID = 0;
    int DrawID = 0;
    QString RoundName;
    QString OOPText;
    int Planning = 0;
    TDateTime Date = 0;
    QString T1P1MemberID;
    QString T1P2MemberID;
    QString T2P1MemberID;
    QString T2P2MemberID;
    int From1 = 0;
    int From2 = 0;
    int WinnerTo = 0;
    int LoserTo = 0;
    int Winner = 0;
    int ScoreStatus = 0;
    int Duration = 0;
    int NumShuttles = 0;
    int BestOf = 0;
    int SetCount = 0;
    // Games of side 1 and side 2 in sets 1 to 7.
    std::array<std::array<int, 2>, 7> Sets{};
    int CourtID = 0; // left out when 0
    QString Court;
    int Official1ID = 0;
    int Official2ID = 0;
    int DisplayOrder = 0;
};

// The items of one team match.
struct TZJTVTeamMatch {
    int ID = 0;
    int DrawID = 0;
    int Planning = 0;
    TDateTime Date = 0;
    int T1ID = 0;
    int T2ID = 0;
    // Each left out when 0.
    int Winner = 0;
    int ScoreStatus = 0;
    int T1Score = 0;
    int T2Score = 0;
    int CourtID = 0;
    QString Court;
};

// The items of one rubber of a team match.
struct TZJTVPlayerMatch {
    int ID = 0;
    int TeamMatchID = 0;
    int MatchTypeID = 0;
    int MatchTypeNo = 0;
    QString T1P1MemberID;
    QString T1P2MemberID;
    QString T2P1MemberID;
    QString T2P2MemberID;
    int Winner = 0;
    int ScoreStatus = 0;
    int Duration = 0;
    int NumShuttles = 0;
    int BestOf = 0;
    int SetCount = 0;
    std::array<std::array<int, 2>, 7> Sets{};
    int CourtID = 0; // left out when 0
    QString Court;
    int Official1ID = 0;
    int Official2ID = 0;
    int DisplayOrder = 0;
};

// One line of a round robin's standings; everything after TeamID is left out when 0, so that a team
// without results carries only its draw and team.
struct TZJTVTeamStanding {
    int DrawID = 0;
    int TeamID = 0;
    int Rank = 0;
    int MatchPoints = 0;
    int MatchesPlayed = 0;
    int MatchesWon = 0;
    int MatchesDraw = 0;
    int MatchesLost = 0;
    int MatchesFor = 0;
    int MatchesAgainst = 0;
    int SetsFor = 0;
    int SetsAgainst = 0;
    int GamesFor = 0;
    int GamesAgainst = 0;
    int DisplayOrder = 0;
};

class TZJTVXml : public TZJActionXml {
  public:
    using TZJActionXml::TZJActionXml;

    // The Tournament group right under the Action group (no list group), returned so that the caller
    // can add items of its own.
    TXMLNode* AddTournament(int AID, int ATypeID, const QString& ACode, const QString& ALinkCode, const QString& AName);
    TXMLNode* AddCourt(int AID, const QString& AName, int ADisplayOrder);
    TXMLNode* AddEvent(int AID, const QString& AName, int AGameTypeID, int AGenderID);
    TXMLNode* AddEntry(int AID, int AEventID, const QString& AP1MemberID, const QString& AP2MemberID, int ASeed1,
                       int ASeed2);
    // Qualification is always written, "true" or "false".
    TXMLNode* AddDraw(int AEventID, int AID, const QString& AName, int ATypeID, int ASize, bool AQualification);
    TXMLNode* AddPlayer(const QString& AMemberID, const QString& AFirstName, const QString& AMiddleName,
                        const QString& ALastName, int ANameTypeID, int AGenderID, const QString& ACountry);
    TXMLNode* AddTeam(int AID, const QString& AName, const QString& ACountry);
    TXMLNode* AddOfficial(int AID, const QString& AFirstName, const QString& AMiddleName, const QString& ALastName,
                          int ANameTypeID, int AGenderID, const QString& ACountry);
    TXMLNode* AddCoach(int AID, const QString& AFirstName, const QString& AMiddleName, const QString& ALastName,
                       int ANameTypeID, int AGenderID, const QString& ACountry);
    // All fourteen set items are written, 0 where a set has no score.
    TXMLNode* AddMatch(const TZJTVMatch& AMatch);
    TXMLNode* AddTeamMatch(const TZJTVTeamMatch& AMatch);
    TXMLNode* AddPlayerMatch(const TZJTVPlayerMatch& AMatch);
    TXMLNode* AddTeamStanding(const TZJTVTeamStanding& AStanding);
    TXMLNode* AddMatchStatistic(int ASetNo, int AStatID, int ANum, int ATotal, int APercentage);
    TXMLNode* AddSpeedStatistic(const QString& AMemberID, TDateTime ATimeStamp, int ASetNo, int ASpeed);

  private:
    // A new record group in the Action group's list group of that name.
    TXMLNode* AddRecord(const QString& AList, const QString& ARecord);
    // The first name, middle name, last name, name type, gender and country of a person.
    void AddPersonItems(TXMLNode* ARecord, const QString& AFirstName, const QString& AMiddleName,
                        const QString& ALastName, int ANameTypeID, int AGenderID, const QString& ACountry);
    void AddSetItems(TXMLNode* ARecord, const std::array<std::array<int, 2>, 7>& ASets);
    // The result, sets, court, officials and display order, which a match and a team match's rubber share.
    template <class Match> void AddResultItems(TXMLNode* ARecord, const Match& AMatch);
};
