#pragma once
// The message document of the workstation network: the court network's envelope with the network password
// and the tournament code in the Action group and a Client group with the sender's address, and the record
// writers with which the serving workstation describes the tournament in its replies.
#include "network/ZJActionXml.h"

#include <QStringList>
#include <functional>

class TZJMCXml : public TZJActionXml {
  public:
    // An empty message, to be filled by loading a received text.
    TZJMCXml() = default;
    // A new message; each of the three texts is left out when empty, and the Client group holds the
    // address GetLocalIP gives.
    TZJMCXml(const QString& AAction, const QString& APassword, const QString& AUnicode);

    TXMLNode* XmlClient() const { return FXmlClient; }
    // After every load also the Client group; without the root all three groups are none.
    void LocateNodes() override;

    // The computer's first local address as the network stack reports it; empty without one. The
    // provider answers instead of the stack when set (tests; empty resets).
    static QString GetLocalIP();
    static void SetLocalAddressProvider(std::function<QStringList()> AProvider);

    // Record writers: each puts its record into the parent's collection group (made on first use, one
    // per parent) and returns the record group. String items are left out when empty, date-times when 0.
    TXMLNode* AddDistrict(TXMLNode* ANode, int AID, const QString& AName, const QString& AAbbreviation);
    TXMLNode* AddClub(TXMLNode* ANode, int AID, const QString& AName, const QString& AAbbreviation);
    TXMLNode* AddLocation(TXMLNode* ANode, int AID, const QString& AName);
    TXMLNode* AddCourt(TXMLNode* ANode, int AID, const QString& AName);
    TXMLNode* AddLeagueScoringFormat(TXMLNode* ANode, int AID, const QString& AName, bool AIsDefault);
    TXMLNode* AddLeagueScoringFormatItem(TXMLNode* ANode, int AID, int ALeagueScoringFormatID, int AMatchTypeID,
                                         int AScoringFormatID);
    TXMLNode* AddScoringFormat(TXMLNode* ANode, int AID, const QString& AName, int ANumSets, int ASetType,
                               int ALastSetType, int AScore, bool AIsDefault);
    TXMLNode* AddLeague(TXMLNode* ANode, int AID, const QString& AName);
    TXMLNode* AddEvent(TXMLNode* ANode, int AID, const QString& AName);
    TXMLNode* AddStage(TXMLNode* ANode, int AID, const QString& AName, int AEventID, int AStageType, int ADisplayOrder);
    TXMLNode* AddDraw(TXMLNode* ANode, int AID, int AEventID, const QString& AName);
    // The amount is the money value itself (the model's fixed-point amount divided by 10000).
    TXMLNode* AddPayment(TXMLNode* ANode, int AID, double AAmount);
    TXMLNode* AddTeamPlayer(TXMLNode* ANode, int ATeamID, int APlayerID);
    TXMLNode* AddTournamentDay(TXMLNode* ANode, int AID, TDateTime ADate);
    TXMLNode* AddPlayer(TXMLNode* ANode, int AID);
    TXMLNode* AddTeam(TXMLNode* ANode, int AID, const QString& AName);
    TXMLNode* AddEventMatch(TXMLNode* ANode, int AEventID, int AMatchTypeID, int AMatchTypeNo, int ADisplayOrder);
    TXMLNode* AddPlayerMatch(TXMLNode* ANode, int AID, int ATeamMatchID, int AMatchTypeID, int AMatchTypeNo);
    TXMLNode* AddOfficial(TXMLNode* ANode, int AID, const QString& AName);
    TXMLNode* AddEntry(TXMLNode* ANode, int AID, int AEventID, int APlayer1ID);
    TXMLNode* AddStageEntry(TXMLNode* ANode, int AID, int AStageID, int AEntryID);
    TXMLNode* AddMatchWarning(TXMLNode* ANode, int AID);
    TXMLNode* AddOrderOfPlay(TXMLNode* ANode, int AID);
    TXMLNode* AddOrderOfPlayCourt(TXMLNode* ANode, int AOOPID, int ACourtID);
    TXMLNode* AddOrderOfPlayItem(TXMLNode* ANode, int AID);
    // The record group is named like its collection: EventSchedules inside EventSchedules.
    TXMLNode* AddEventSchedule(TXMLNode* ANode, int AID);
    TXMLNode* AddEventScheduleBlock(TXMLNode* ANode, int AID, int AEventScheduleID);
    TXMLNode* AddLink(TXMLNode* ANode, int AID, int ADrawID, int APosition, const QString& AName);
    TXMLNode* AddMatch(TXMLNode* ANode, int AID, int ADrawID, int APlanningID);
    // ANode is a Match record; the tie-break is written only when it is 0 or more.
    TXMLNode* AddSet(TXMLNode* ANode, int ATeam1, int ATeam2, int ATieBreak);
    // A text setting keeps its Value item even when the text is empty.
    TXMLNode* AddSetting(TXMLNode* ANode, int AID, const QString& AValue);
    TXMLNode* AddSetting(TXMLNode* ANode, int AID, const char* AValue)
    {
        return AddSetting(ANode, AID, QString::fromUtf8(AValue));
    }
    TXMLNode* AddSetting(TXMLNode* ANode, int AID, int AValue);
    TXMLNode* AddSetting(TXMLNode* ANode, int AID, bool AValue);
    TXMLNode* AddSetting(TXMLNode* ANode, int AID, double AValue);

  private:
    // The record group in the parent's collection group.
    TXMLNode* AddRecord(TXMLNode* ANode, const QString& ACollection, const QString& ARecord);

    TXMLNode* FXmlClient = nullptr;
};
