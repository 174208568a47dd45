#pragma once
// The items of the tournament records that both the workstation network and the online service write, in
// the order their readers take them. Each message class makes the record group its own way (the network
// in the parent's collection group, the service in its list) and hands it here, so a record's layout is
// written once for both. String items are left out when empty, as the message classes do.
#include "foundation/OrvaneXML.h"

namespace TournamentRecordItems {

// A location, a court, an event or a team.
inline void IdName(TOrvaneXml& xml, TXMLNode* record, int AID, const QString& AName)
{
    xml.AddIntegerItem(record, QStringLiteral("ID"), AID);
    xml.AddStringItem(record, QStringLiteral("Name"), AName);
}

inline void Player(TOrvaneXml& xml, TXMLNode* record, int AID)
{
    xml.AddIntegerItem(record, QStringLiteral("ID"), AID);
}

inline void Draw(TOrvaneXml& xml, TXMLNode* record, int AID, int AEventID, const QString& AName)
{
    xml.AddIntegerItem(record, QStringLiteral("ID"), AID);
    xml.AddIntegerItem(record, QStringLiteral("EventID"), AEventID);
    xml.AddStringItem(record, QStringLiteral("Name"), AName);
}

inline void EventMatch(TOrvaneXml& xml, TXMLNode* record, int AEventID, int AMatchTypeID, int AMatchTypeNo,
                       int ADisplayOrder)
{
    xml.AddIntegerItem(record, QStringLiteral("EventID"), AEventID);
    xml.AddIntegerItem(record, QStringLiteral("MatchTypeID"), AMatchTypeID);
    xml.AddIntegerItem(record, QStringLiteral("MatchTypeNo"), AMatchTypeNo);
    xml.AddIntegerItem(record, QStringLiteral("DisplayOrder"), ADisplayOrder);
}

inline void PlayerMatch(TOrvaneXml& xml, TXMLNode* record, int AID, int ATeamMatchID, int AMatchTypeID,
                        int AMatchTypeNo)
{
    xml.AddIntegerItem(record, QStringLiteral("ID"), AID);
    xml.AddIntegerItem(record, QStringLiteral("TeamMatchID"), ATeamMatchID);
    xml.AddIntegerItem(record, QStringLiteral("MatchTypeID"), AMatchTypeID);
    xml.AddIntegerItem(record, QStringLiteral("MatchTypeNo"), AMatchTypeNo);
}

inline void Entry(TOrvaneXml& xml, TXMLNode* record, int AID, int AEventID, int APlayer1ID)
{
    xml.AddIntegerItem(record, QStringLiteral("ID"), AID);
    xml.AddIntegerItem(record, QStringLiteral("EventID"), AEventID);
    xml.AddIntegerItem(record, QStringLiteral("Player1ID"), APlayer1ID);
}

inline void StageEntry(TOrvaneXml& xml, TXMLNode* record, int AID, int AStageID, int AEntryID)
{
    xml.AddIntegerItem(record, QStringLiteral("ID"), AID);
    xml.AddIntegerItem(record, QStringLiteral("StageID"), AStageID);
    xml.AddIntegerItem(record, QStringLiteral("EntryID"), AEntryID);
}

// A match; the service writes a team match alike.
inline void Match(TOrvaneXml& xml, TXMLNode* record, int AID, int ADrawID, int APlanningID)
{
    xml.AddIntegerItem(record, QStringLiteral("ID"), AID);
    xml.AddIntegerItem(record, QStringLiteral("DrawID"), ADrawID);
    xml.AddIntegerItem(record, QStringLiteral("PlanningID"), APlanningID);
}

inline void Link(TOrvaneXml& xml, TXMLNode* record, int AID, int ADrawID, int APosition, const QString& AName)
{
    xml.AddIntegerItem(record, QStringLiteral("ID"), AID);
    xml.AddIntegerItem(record, QStringLiteral("DrawID"), ADrawID);
    xml.AddIntegerItem(record, QStringLiteral("Position"), APosition);
    xml.AddStringItem(record, QStringLiteral("Name"), AName);
}

inline void TeamPlayer(TOrvaneXml& xml, TXMLNode* record, int ATeamID, int APlayerID)
{
    xml.AddIntegerItem(record, QStringLiteral("TeamID"), ATeamID);
    xml.AddIntegerItem(record, QStringLiteral("PlayerID"), APlayerID);
}

// The games of a set; the tie-break only when it is 0 or more.
inline void Set(TOrvaneXml& xml, TXMLNode* record, int ATeam1, int ATeam2, int ATieBreak)
{
    xml.AddIntegerItem(record, QStringLiteral("T1"), ATeam1);
    xml.AddIntegerItem(record, QStringLiteral("T2"), ATeam2);
    if (ATieBreak >= 0)
        xml.AddIntegerItem(record, QStringLiteral("TB"), ATieBreak);
}

// A setting: its identifier, then its value. A text value keeps its item even when empty, since the
// readers tell an emptied setting from a missing one by it.
inline void SettingId(TOrvaneXml& xml, TXMLNode* record, int AID)
{
    xml.AddIntegerItem(record, QStringLiteral("ID"), AID);
}
inline void Setting(TOrvaneXml& xml, TXMLNode* record, int AID, const QString& AValue)
{
    SettingId(xml, record, AID);
    xml.AddStringItem(record, QStringLiteral("Value"), AValue, false);
}
inline void Setting(TOrvaneXml& xml, TXMLNode* record, int AID, int AValue)
{
    SettingId(xml, record, AID);
    xml.AddIntegerItem(record, QStringLiteral("Value"), AValue);
}
inline void Setting(TOrvaneXml& xml, TXMLNode* record, int AID, bool AValue)
{
    SettingId(xml, record, AID);
    xml.AddBooleanItem(record, QStringLiteral("Value"), AValue);
}

} // namespace TournamentRecordItems
