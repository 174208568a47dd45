#pragma once
// The message document of the court network of live-score devices: every request to the live-score
// server, every action it sends and every reply on that link, with the writers of its groups.
#include "network/ZJActionXml.h"

#include <memory>

class TLivescoreXml : public TZJActionXml {
  public:
    using TZJActionXml::TZJActionXml;

    // A new document parsed from this one's text; the caller owns it.
    std::unique_ptr<TLivescoreXml> Clone() const;

    // Writers that need the Action group raise "No Action Node" without one; the others work on any node.
    TXMLNode* AddClientInfo(const QString& AName, int ATypeID, int ASubTypeID, const QString& AIP, int APort,
                            int ASportID, int AVersionHi, int AVersionLo);
    TXMLNode* AddClientInfo(const QString& ACode, const QString& AName, int ATypeID, int ASubTypeID);
    TXMLNode* AddPowerInfo(TXMLNode* ANode, int APowerTypeID, int ABatteryTypeID, int ABatteryLife);
    // The devices go into one Devices group, made on first use.
    TXMLNode* AddDevice(const QString& ACode, const QString& AName, const QString& AIP, int AState,
                        const QString& ACourtCode, int APowerTypeID, int ABatteryTypeID, int ABatteryLife);
    TXMLNode* AddTournament(const QString& AID, const QString& ACode, const QString& ALinkCode, const QString& AName,
                            int ASportID);
    TXMLNode* AddCourt(TXMLNode* ACourtsNode, const QString& ACode);
    TXMLNode* AddTeamMatchScore(int ACourtID, const QString& ACourtCode, int AMatchID, int ATeam1Points,
                                int ATeam2Points);
    TXMLNode* AddMatch(TXMLNode* ANode, int AMatchID, const QString& ACourtCode);
    // AGroupName is "Team1" or "Team2"; points and seeds are left out when 0.
    TXMLNode* AddTeam(TXMLNode* ANode, const QString& AGroupName, int ATeamID, const QString& AName,
                      const QString& ACountryName, const QString& ACountryCode, int APoints, int ASeed1, int ASeed2);
    // AGroupName is "Player1", "Player2" or "Player3"; ANameTypeID 1 marks a name with the family name first
    // and is left out when 0.
    TXMLNode* AddPlayer(TXMLNode* ANode, const QString& AGroupName, int APlayerID, const QString& AMemberID,
                        const QString& AForeignID, const QString& ANumber, const QString& AFirstName,
                        const QString& AMiddleName, const QString& ALastName, const QString& ACountryName,
                        const QString& ACountryCode, const QString& AClub, int ANameTypeID);
    TXMLNode* AddOfficial(TXMLNode* ANode, const QString& AGroupName, const QString& AMemberID,
                          const QString& AFirstName, const QString& AMiddleName, const QString& ALastName,
                          const QString& ACountryName, const QString& ACountryCode, int ANameTypeID);
    TXMLNode* AddSet(TXMLNode* ANode, int AID, int ATypeID, int ATeam1Points, int ATeam2Points, int AWinner,
                     int ASettingID, TDateTime AStartTime);
    TXMLNode* AddGame(TXMLNode* ANode, int AID, int ATypeID, int ATeam1Points, int ATeam2Points, int AWinner);
    TXMLNode* AddGameScore(TXMLNode* ANode, int AActionID, int ATeam1Score, int ATeam2Score);
};
