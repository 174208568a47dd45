/*
 * Builds the groups of a live-score message node by node. Some writers start from the document's
 * Action group, which must therefore exist before they are called; the others hang their group
 * under the node the caller passes. Each writer hands back the node it has just made, and that is
 * how nesting comes about: the match returned by AddMatch can be passed on to AddTeam, and that
 * team to AddPlayer. Values go in as given, with no check of one against another.
 */
#include "network/LivescoreXml.h"

// Works on string literals only; it is undefined again at the end so that the one-letter name
// cannot reach other code.
#define S QStringLiteral

// Goes through the text form, so the copy has nodes of its own: a TXMLNode pointer taken from this
// document does not lead into the copy.
std::unique_ptr<TLivescoreXml> TLivescoreXml::Clone() const
{
    auto copy = std::make_unique<TLivescoreXml>();
    copy->LoadFromString(AsUnicodeString());
    return copy;
}

// ActionNode() is evaluated before AddGroup runs, so when it raises, no Client group has been
// added.
TXMLNode* TLivescoreXml::AddClientInfo(const QString& AName, int ATypeID, int ASubTypeID, const QString& AIP, int APort,
                                       int ASportID, int AVersionHi, int AVersionLo)
{
    TXMLNode* client = AddGroup(ActionNode(), S("Client"));
    AddStringItem(client, S("Name"), AName);
    AddIntegerItem(client, S("TypeID"), ATypeID);
    AddIntegerItem(client, S("SubTypeID"), ASubTypeID);
    AddStringItem(client, S("IP"), AIP);
    AddIntegerItem(client, S("Port"), APort);
    AddIntegerItem(client, S("SportID"), ASportID);
    AddIntegerItem(client, S("VersionHi"), AVersionHi);
    AddIntegerItem(client, S("VersionLo"), AVersionLo);
    return client;
}

// The type of the second argument picks the overload: text here, a number in the longer one. This
// form identifies the client by a code and carries no address, port, sport or version.
TXMLNode* TLivescoreXml::AddClientInfo(const QString& ACode, const QString& AName, int ATypeID, int ASubTypeID)
{
    TXMLNode* client = AddGroup(ActionNode(), S("Client"));
    AddStringItem(client, S("Code"), ACode);
    AddStringItem(client, S("Name"), AName);
    AddIntegerItem(client, S("TypeID"), ATypeID);
    AddIntegerItem(client, S("SubTypeID"), ASubTypeID);
    return client;
}

// The same three values stand directly in the Device group when AddDevice writes them; here they
// get a Power group of their own, so a reader has to look in a different place.
TXMLNode* TLivescoreXml::AddPowerInfo(TXMLNode* ANode, int APowerTypeID, int ABatteryTypeID, int ABatteryLife)
{
    TXMLNode* power = AddGroup(ANode, S("Power"));
    AddIntegerItem(power, S("PowerTypeID"), APowerTypeID);
    AddIntegerItem(power, S("BatteryTypeID"), ABatteryTypeID);
    AddIntegerItem(power, S("BatteryLife"), ABatteryLife);
    return power;
}

// Appends without looking for the code among the devices already there: the same code passed twice
// gives two Device groups.
TXMLNode* TLivescoreXml::AddDevice(const QString& ACode, const QString& AName, const QString& AIP, int AState,
                                   const QString& ACourtCode, int APowerTypeID, int ABatteryTypeID, int ABatteryLife)
{
    TXMLNode* action = ActionNode();
    // Looked up before it is made, so a second device joins the first: two calls leave one Devices
    // group with two Device groups in it.
    TXMLNode* devices = GetGroup(action, S("Devices"));
    if (!devices)
        devices = AddGroup(action, S("Devices"));
    TXMLNode* device = AddGroup(devices, S("Device"));
    AddStringItem(device, S("Code"), ACode);
    AddStringItem(device, S("Name"), AName);
    AddStringItem(device, S("IP"), AIP);
    AddIntegerItem(device, S("State"), AState);
    AddStringItem(device, S("CourtCode"), ACourtCode);
    AddIntegerItem(device, S("PowerTypeID"), APowerTypeID);
    AddIntegerItem(device, S("BatteryTypeID"), ABatteryTypeID);
    AddIntegerItem(device, S("BatteryLife"), ABatteryLife);
    return device;
}

// The ID goes in as text, the way TTournament keeps it in FID, while the sport is a number.
TXMLNode* TLivescoreXml::AddTournament(const QString& AID, const QString& ACode, const QString& ALinkCode,
                                       const QString& AName, int ASportID)
{
    TXMLNode* tournament = AddGroup(ActionNode(), S("Tournament"));
    AddStringItem(tournament, S("ID"), AID);
    AddStringItem(tournament, S("Code"), ACode);
    AddStringItem(tournament, S("LinkCode"), ALinkCode);
    AddStringItem(tournament, S("Name"), AName);
    AddIntegerItem(tournament, S("SportID"), ASportID);
    return tournament;
}

// The caller supplies the parent for the courts; unlike AddDevice, this makes no enclosing group.
TXMLNode* TLivescoreXml::AddCourt(TXMLNode* ACourtsNode, const QString& ACode)
{
    TXMLNode* court = AddGroup(ACourtsNode, S("Court"));
    AddStringItem(court, S("Code"), ACode);
    return court;
}

// Shares the group name Match with AddMatch but not the layout: the match's ID is in MatchID here
// and in ID there, and this one sits directly under Action.
TXMLNode* TLivescoreXml::AddTeamMatchScore(int ACourtID, const QString& ACourtCode, int AMatchID, int ATeam1Points,
                                           int ATeam2Points)
{
    TXMLNode* match = AddGroup(ActionNode(), S("Match"));
    AddIntegerItem(match, S("CourtID"), ACourtID);
    AddStringItem(match, S("CourtCode"), ACourtCode);
    AddIntegerItem(match, S("MatchID"), AMatchID);
    AddIntegerItem(match, S("Team1Points"), ATeam1Points);
    AddIntegerItem(match, S("Team2Points"), ATeam2Points);
    return match;
}

TXMLNode* TLivescoreXml::AddMatch(TXMLNode* ANode, int AMatchID, const QString& ACourtCode)
{
    TXMLNode* match = AddGroup(ANode, S("Match"));
    AddIntegerItem(match, S("ID"), AMatchID);
    AddStringItem(match, S("CourtCode"), ACourtCode);
    return match;
}

// The group name is a parameter so that both teams can stand side by side under one match and
// still be told apart.
TXMLNode* TLivescoreXml::AddTeam(TXMLNode* ANode, const QString& AGroupName, int ATeamID, const QString& AName,
                                 const QString& ACountryName, const QString& ACountryCode, int APoints, int ASeed1,
                                 int ASeed2)
{
    TXMLNode* team = AddGroup(ANode, AGroupName);
    // Teams and players carry their ID under this name, whereas matches, sets and games use ID.
    AddIntegerItem(team, S("XZJID"), ATeamID);
    AddStringItem(team, S("Name"), AName);
    AddStringItem(team, S("CountryName"), ACountryName);
    AddStringItem(team, S("CountryCode"), ACountryCode);
    // The last argument is the value that is left out, so a reader must take a missing item as 0.
    // Seeds 3 and 0 write Seed1 with 3 and no Seed2.
    AddIntegerItem(team, S("Points"), APoints, 0);
    AddIntegerItem(team, S("Seed1"), ASeed1, 0);
    AddIntegerItem(team, S("Seed2"), ASeed2, 0);
    return team;
}

TXMLNode* TLivescoreXml::AddPlayer(TXMLNode* ANode, const QString& AGroupName, int APlayerID, const QString& AMemberID,
                                   const QString& AForeignID, const QString& ANumber, const QString& AFirstName,
                                   const QString& AMiddleName, const QString& ALastName, const QString& ACountryName,
                                   const QString& ACountryCode, const QString& AClub, int ANameTypeID)
{
    TXMLNode* player = AddGroup(ANode, AGroupName);
    AddIntegerItem(player, S("XZJID"), APlayerID);
    AddStringItem(player, S("MemberID"), AMemberID);
    AddStringItem(player, S("ForeignID"), AForeignID);
    // Kept as text, so a number such as 07 keeps its leading zero.
    AddStringItem(player, S("Number"), ANumber);
    // XML names are case-sensitive: the three name parts have a small n in "name", CountryName a
    // capital one.
    AddStringItem(player, S("Firstname"), AFirstName);
    AddStringItem(player, S("Middlename"), AMiddleName);
    AddStringItem(player, S("Lastname"), ALastName);
    AddStringItem(player, S("CountryName"), ACountryName);
    AddStringItem(player, S("CountryCode"), ACountryCode);
    AddStringItem(player, S("Club"), AClub);
    AddIntegerItem(player, S("NameTypeID"), ANameTypeID, 0);
    return player;
}

// Uses the item names of AddPlayer, but the member ID is the only ID an official gets.
TXMLNode* TLivescoreXml::AddOfficial(TXMLNode* ANode, const QString& AGroupName, const QString& AMemberID,
                                     const QString& AFirstName, const QString& AMiddleName, const QString& ALastName,
                                     const QString& ACountryName, const QString& ACountryCode, int ANameTypeID)
{
    TXMLNode* official = AddGroup(ANode, AGroupName);
    AddStringItem(official, S("MemberID"), AMemberID);
    AddStringItem(official, S("Firstname"), AFirstName);
    AddStringItem(official, S("Middlename"), AMiddleName);
    AddStringItem(official, S("Lastname"), ALastName);
    AddStringItem(official, S("CountryName"), ACountryName);
    AddStringItem(official, S("CountryCode"), ACountryCode);
    AddIntegerItem(official, S("NameTypeID"), ANameTypeID, 0);
    return official;
}

// The winner is not worked out from the points: 21 and 19 with AWinner 2 are written just so.
TXMLNode* TLivescoreXml::AddSet(TXMLNode* ANode, int AID, int ATypeID, int ATeam1Points, int ATeam2Points, int AWinner,
                                int ASettingID, TDateTime AStartTime)
{
    TXMLNode* set = AddGroup(ANode, S("Set"));
    AddIntegerItem(set, S("ID"), AID);
    AddIntegerItem(set, S("TypeID"), ATypeID);
    AddIntegerItem(set, S("T1"), ATeam1Points);
    AddIntegerItem(set, S("T2"), ATeam2Points);
    AddIntegerItem(set, S("Winner"), AWinner);
    AddIntegerItem(set, S("SettingID"), ASettingID);
    AddDateTimeItem(set, S("StartTime"), AStartTime);
    return set;
}

// Same item names as a set, without the setting and the start time.
TXMLNode* TLivescoreXml::AddGame(TXMLNode* ANode, int AID, int ATypeID, int ATeam1Points, int ATeam2Points, int AWinner)
{
    TXMLNode* game = AddGroup(ANode, S("Game"));
    AddIntegerItem(game, S("ID"), AID);
    AddIntegerItem(game, S("TypeID"), ATypeID);
    AddIntegerItem(game, S("T1"), ATeam1Points);
    AddIntegerItem(game, S("T2"), ATeam2Points);
    AddIntegerItem(game, S("Winner"), AWinner);
    return game;
}

TXMLNode* TLivescoreXml::AddGameScore(TXMLNode* ANode, int AActionID, int ATeam1Score, int ATeam2Score)
{
    TXMLNode* score = AddGroup(ANode, S("Score"));
    // Holds the ID of the action, not of a game or set.
    AddIntegerItem(score, S("ID"), AActionID);
    AddIntegerItem(score, S("T1"), ATeam1Score);
    AddIntegerItem(score, S("T2"), ATeam2Score);
    return score;
}

#undef S
