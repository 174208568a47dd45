// The live-score court in the court-network message, as the COURT document and as a court file.
#include "foundation/DebugLog.h"
#include "foundation/SimpleXML.h"
#include "network/LivescoreCourtLock.h"
#include "network/LivescoreDom.h"
#include "network/LivescoreXml.h"
#include "network/ZJCommon.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/SysUtils.h"


// Writes a court with its teams, players, sets, games and scores as XML in two forms and reads
// both back: as items and groups in a message through TLivescoreXml, and as a COURT document built
// as text and read from parsed nodes. TCourt's methods hold the court's lock, handle the court's
// own fields and leave the rest to TSets and the local helpers, which take no lock themselves.
// Writers and readers meet only through the item names, so a name must change on both sides
// together. Both loaders end with CalculateStats. The file methods wrap the COURT form in UTF-8
// and report a rejected document as false.
#define S QStringLiteral

namespace ZJCommon {

namespace {

// Indexed by team - 1 and player - 1, so [1][2] is the third player of team 2. Writers and readers
// of both forms pick players through this table, which keeps a player's place in the XML tied to
// the same court fields in both directions.
const int kPlayerCodes[2][3] = {{pcTeam1Player1, pcTeam1Player2, pcTeam1Player3},
                                {pcTeam2Player1, pcTeam2Player2, pcTeam2Player3}};

// ---------------------------------------------------------------------------------------------------------
// Envelope form

void AddScoreToXML(TLivescoreXml& xml, TXMLNode* scores, const TScore& score, bool scoreboard)
{
    // The action goes in as the score's first value and LoadScoreFromXML takes it back from the ID
    // item. A score's ID is therefore its action, not a position as it is for sets and games.
    TXMLNode* node = xml.AddGameScore(scores, score.FAction, score.FTeam1Score, score.FTeam2Score);
    xml.AddIntegerItem(node, S("Service"), score.FService);
    xml.AddIntegerItem(node, S("Receiver"), score.FReceiver);
    // A scoreboard gets only the points, service, receiver, side swap and player situations. What
    // is skipped here is still asked for by LoadScoreFromXML, so a court loaded from a scoreboard
    // message does not hold the full detail of its scores.
    if (!scoreboard) {
        xml.AddBooleanItem(node, S("ServiceOver"), score.FServiceOver);
        xml.AddBooleanItem(node, S("SecondService"), score.FSecondService);
        xml.AddIntegerItem(node, S("Team1Challenges"), score.FTeam1ChallengesRemaining);
        xml.AddIntegerItem(node, S("Team2Challenges"), score.FTeam2ChallengesRemaining);
        xml.AddIntegerItem(node, S("RallyType"), score.FRallyType);
        xml.AddBooleanItem(node, S("T1GamePoint"), score.FTeam1GamePoint);
        xml.AddBooleanItem(node, S("T2GamePoint"), score.FTeam2GamePoint);
        xml.AddIntegerItem(node, S("T1RightPlayer"), score.FRightPlayerTeam1);
        xml.AddIntegerItem(node, S("T2RightPlayer"), score.FRightPlayerTeam2);
        xml.AddIntegerItem(node, S("StartSeconds"), score.FStartSeconds);
        xml.AddIntegerItem(node, S("EndSeconds"), score.FEndSeconds);
    }
    xml.AddBooleanItem(node, S("SwapTeams"), score.FSwapTeams);
    xml.AddStringItem(node, S("T1P1Situation"), score.FTeam1Player1Situation);
    xml.AddStringItem(node, S("T1P2Situation"), score.FTeam1Player2Situation);
    xml.AddStringItem(node, S("T1P3Situation"), score.FTeam1Player3Situation);
    xml.AddStringItem(node, S("T2P1Situation"), score.FTeam2Player1Situation);
    xml.AddStringItem(node, S("T2P2Situation"), score.FTeam2Player2Situation);
    xml.AddStringItem(node, S("T2P3Situation"), score.FTeam2Player3Situation);
}

// Reads each item by name, so the order of the items in the message does not matter. Every field
// of the score is assigned, including those a scoreboard message leaves out, which then take
// whatever the getter gives for a missing item.
void LoadScoreFromXML(TLivescoreXml& xml, TXMLNode* node, TScore& score)
{
    score.FAction = xml.GetItemAsInteger(node, S("ID"));
    score.FTeam1Score = xml.GetItemAsInteger(node, S("T1"));
    score.FTeam2Score = xml.GetItemAsInteger(node, S("T2"));
    score.FService = xml.GetItemAsInteger(node, S("Service"));
    score.FSecondService = xml.GetItemAsBoolean(node, S("SecondService"));
    score.FTeam1ChallengesRemaining = xml.GetItemAsInteger(node, S("Team1Challenges"));
    score.FTeam2ChallengesRemaining = xml.GetItemAsInteger(node, S("Team2Challenges"));
    score.FReceiver = xml.GetItemAsInteger(node, S("Receiver"));
    score.FServiceOver = xml.GetItemAsBoolean(node, S("ServiceOver"));
    score.FRallyType = xml.GetItemAsInteger(node, S("RallyType"));
    score.FTeam1GamePoint = xml.GetItemAsBoolean(node, S("T1GamePoint"));
    score.FTeam2GamePoint = xml.GetItemAsBoolean(node, S("T2GamePoint"));
    score.FRightPlayerTeam1 = xml.GetItemAsInteger(node, S("T1RightPlayer"));
    score.FRightPlayerTeam2 = xml.GetItemAsInteger(node, S("T2RightPlayer"));
    score.FStartSeconds = xml.GetItemAsInteger(node, S("StartSeconds"));
    score.FEndSeconds = xml.GetItemAsInteger(node, S("EndSeconds"));
    score.FSwapTeams = xml.GetItemAsBoolean(node, S("SwapTeams"));
    score.FTeam1Player1Situation = xml.GetItemAsString(node, S("T1P1Situation"));
    score.FTeam1Player2Situation = xml.GetItemAsString(node, S("T1P2Situation"));
    score.FTeam1Player3Situation = xml.GetItemAsString(node, S("T1P3Situation"));
    score.FTeam2Player1Situation = xml.GetItemAsString(node, S("T2P1Situation"));
    score.FTeam2Player2Situation = xml.GetItemAsString(node, S("T2P2Situation"));
    score.FTeam2Player3Situation = xml.GetItemAsString(node, S("T2P3Situation"));
}

// The player group of the court's player, as the court writes it.
void AddPlayerToXML(TLivescoreXml& xml, TXMLNode* team, const QString& group, TCourtPlayer player)
{
    // Flag travels as the country code and Country as the country name; LoadPlayerFromXML maps
    // them back the same way. NameTypeID is sent as its number here, whereas the COURT document
    // reduces it to a yes or no.
    xml.AddPlayer(team, group, player.XZJID, player.MemberID, player.ForeignID, player.Number, player.FirstName,
                  player.MiddleName, player.LastName, player.Country, player.Flag, player.Club, player.NameTypeID);
}

// The player is passed by value, so these assignments reach the court only as long as
// TCourtPlayer's members refer to the court's own fields. Making it a plain struct of values would
// turn this function, and the player part of ReadTeam, into code that loads nothing.
void LoadPlayerFromXML(TLivescoreXml& xml, TXMLNode* node, TCourtPlayer player)
{
    player.XZJID = xml.GetItemAsInteger(node, S("XZJID"));
    player.MemberID = xml.GetItemAsString(node, S("MemberID"));
    player.ForeignID = xml.GetItemAsString(node, S("ForeignID"));
    player.Number = xml.GetItemAsString(node, S("Number"));
    player.FirstName = xml.GetItemAsString(node, S("Firstname"));
    player.MiddleName = xml.GetItemAsString(node, S("Middlename"));
    player.LastName = xml.GetItemAsString(node, S("Lastname"));
    player.Country = xml.GetItemAsString(node, S("CountryName"));
    player.Flag = xml.GetItemAsString(node, S("CountryCode"));
    player.Club = xml.GetItemAsString(node, S("Club"));
    player.NameTypeID = xml.GetItemAsInteger(node, S("NameTypeID"));
}

// ---------------------------------------------------------------------------------------------------------
// COURT document

QString NumberElement(const QString& name, int value)
{
    return XmlElement(name, QString::number(value));
}

// Used for free text such as names, clubs and titles, while TextElement carries short codes and
// numbers as ordinary text. ReadTeam and TCourt::ReadFromXML fetch both kinds with DOMChildText,
// so the choice shapes the document but not how it is read here.
QString CDataElement(const QString& name, const QString& value)
{
    return XmlElement(name, XmlCData(value));
}

QString TextElement(const QString& name, const QString& value)
{
    return XmlElement(name, XmlText(value));
}

// Puts a whole score into the attributes of one empty element, since a match holds many of them.
// ReadScore is the counterpart and looks up the same short names; a new attribute has to be added
// to both.
QString ScoreXML(const TScore& score)
{
    QString out = S("<SCORE");
    out += XmlAttribute(S("A"), score.FAction);
    out += XmlAttribute(S("T1"), score.FTeam1Score);
    out += XmlAttribute(S("T2"), score.FTeam2Score);
    out += XmlAttribute(S("S"), score.FService);
    out += XmlAttribute(S("R"), score.FReceiver);
    out += XmlAttribute(S("SO"), BoolText(score.FServiceOver));
    out += XmlAttribute(S("SS"), BoolText(score.FSecondService));
    out += XmlAttribute(S("CH1"), score.FTeam1ChallengesRemaining);
    out += XmlAttribute(S("CH2"), score.FTeam2ChallengesRemaining);
    out += XmlAttribute(S("RT"), score.FRallyType);
    out += XmlAttribute(S("G1"), BoolText(score.FTeam1GamePoint));
    out += XmlAttribute(S("G2"), BoolText(score.FTeam2GamePoint));
    out += XmlAttribute(S("RP1"), score.FRightPlayerTeam1);
    out += XmlAttribute(S("RP2"), score.FRightPlayerTeam2);
    out += XmlAttribute(S("S1"), score.FStartSeconds);
    out += XmlAttribute(S("S2"), score.FEndSeconds);
    // This flag is written with BoolNumber, the other flags of the score with BoolText. ReadScore
    // sends them all through DOMAttributeAsBoolean, so that reader has to understand both
    // spellings.
    out += XmlAttribute(S("SW"), BoolNumber(score.FSwapTeams));
    // Pairs each attribute name with a pointer to the score's text, so nothing is copied. The
    // pointers are valid only while the score lives, which covers the loop below.
    const std::pair<const char*, const QString*> situations[] = {
        {"ST1P1", &score.FTeam1Player1Situation}, {"ST1P2", &score.FTeam1Player2Situation},
        {"ST1P3", &score.FTeam1Player3Situation}, {"ST2P1", &score.FTeam2Player1Situation},
        {"ST2P2", &score.FTeam2Player2Situation}, {"ST2P3", &score.FTeam2Player3Situation}};
    // Situations that are empty are left out to keep the element short. ReadScore still asks for
    // all six, so a missing attribute has to mean the same as an empty text. The names are
    // variables here, hence QLatin1String instead of the literal-only S.
    for (const auto& [name, value] : situations)
        if (!value->isEmpty())
            out += XmlAttribute(QLatin1String(name), *value);
    out += S("/>");
    return out;
}

// Overwrites every field of the score, so nothing of an earlier value remains. The scores of
// SimpleXML carry only T1 and T2; read through here, the other fields come from attributes that
// are not there.
void ReadScore(const TXMLNode* node, TScore& score)
{
    score.FAction = DOMAttributeAsInteger(node, S("A"));
    score.FTeam1Score = DOMAttributeAsInteger(node, S("T1"));
    score.FTeam2Score = DOMAttributeAsInteger(node, S("T2"));
    score.FService = DOMAttributeAsInteger(node, S("S"));
    score.FSecondService = DOMAttributeAsBoolean(node, S("SS"));
    score.FReceiver = DOMAttributeAsInteger(node, S("R"));
    score.FServiceOver = DOMAttributeAsBoolean(node, S("SO"));
    score.FTeam1ChallengesRemaining = DOMAttributeAsInteger(node, S("CH1"));
    score.FTeam2ChallengesRemaining = DOMAttributeAsInteger(node, S("CH2"));
    score.FRallyType = DOMAttributeAsInteger(node, S("RT"));
    score.FTeam1GamePoint = DOMAttributeAsBoolean(node, S("G1"));
    score.FTeam2GamePoint = DOMAttributeAsBoolean(node, S("G2"));
    score.FRightPlayerTeam1 = DOMAttributeAsInteger(node, S("RP1"));
    score.FRightPlayerTeam2 = DOMAttributeAsInteger(node, S("RP2"));
    score.FStartSeconds = DOMAttributeAsInteger(node, S("S1"));
    score.FEndSeconds = DOMAttributeAsInteger(node, S("S2"));
    score.FSwapTeams = DOMAttributeAsBoolean(node, S("SW"));
    score.FTeam1Player1Situation = DOMAttributeAsString(node, S("ST1P1"));
    score.FTeam1Player2Situation = DOMAttributeAsString(node, S("ST1P2"));
    score.FTeam1Player3Situation = DOMAttributeAsString(node, S("ST1P3"));
    score.FTeam2Player1Situation = DOMAttributeAsString(node, S("ST2P1"));
    score.FTeam2Player2Situation = DOMAttributeAsString(node, S("ST2P2"));
    score.FTeam2Player3Situation = DOMAttributeAsString(node, S("ST2P3"));
}

// Writes one player as a flat run of elements whose names start with P and the number: for number
// 2 they are P2ASIAN, P2FNAME and so on. There is no enclosing element, so the prefix alone keeps
// the players of a team apart.
QString PlayerXML(const TCourt& court, int code, int number)
{
    // Player() cannot be called on a const court, hence the cast. The result is only read here;
    // writing to it would change a court that the caller passed as const.
    const TCourtPlayer player = const_cast<TCourt&>(court).Player(code);
    const QString p = S("P") + QString::number(number);
    QString out;
    // Only NameTypeID 1 becomes true. A player with NameTypeID 2 is written as false just like one
    // with 0, so the exact number does not survive a round trip through the COURT document.
    out += XmlElement(p + S("ASIAN"), BoolText(player.NameTypeID == 1));
    out += CDataElement(p + S("FNAME"), player.FirstName);
    out += CDataElement(p + S("LNAME"), player.LastName);
    out += CDataElement(p + S("MNAME"), player.MiddleName);
    out += TextElement(p + S("FLAG"), player.Flag);
    out += TextElement(p + S("COUNTRY"), player.Country);
    out += CDataElement(p + S("CLUB"), player.Club);
    out += TextElement(p + S("MEMBERID"), player.MemberID);
    out += TextElement(p + S("FOREIGNID"), player.ForeignID);
    out += TextElement(p + S("NUMBER"), player.Number);
    out += NumberElement(p + S("XZJID"), player.XZJID);
    return out;
}

// The team must be 1 or 2: the number selects the court's fields, forms the tag name and, less
// one, indexes kPlayerCodes, where another value would read outside the table.
QString TeamXML(const TCourt& court, int team)
{
    const bool first = team == 1;
    const QString tag = S("TEAM") + QString::number(team);
    QString out = QLatin1Char('<') + tag;
    out += XmlAttribute(S("XZJID"), first ? court.FTeam1XZJID : court.FTeam2XZJID);
    out += XmlAttribute(S("POINTS"), first ? court.FTeam1Points : court.FTeam2Points);
    out += QLatin1Char('>');
    out += TextElement(S("FLAG"), first ? court.FTeam1Flag : court.FTeam2Flag);
    out += TextElement(S("COUNTRY"), first ? court.FTeam1Country : court.FTeam2Country);
    // The element name includes the team's tag, giving TEAM1INITSCORE inside TEAM1, unlike its
    // neighbours FLAG, COUNTRY and NAME. ReadTeam builds the same name from the team number.
    out += NumberElement(tag + S("INITSCORE"), first ? court.FTeam1InitScore : court.FTeam2InitScore);
    out += CDataElement(S("NAME"), first ? court.FTeam1 : court.FTeam2);
    out += PlayerXML(court, kPlayerCodes[team - 1][0], 1);
    out += PlayerXML(court, kPlayerCodes[team - 1][1], 2);
    // Players 1 and 2 are written even when they are empty, the third only when it has an XZJID.
    // ReadTeam looks for all three, so a left-out third player comes back empty and replaces one
    // that was there before.
    if ((first ? court.FTeam1Player3XZJID : court.FTeam2Player3XZJID) != 0)
        out += PlayerXML(court, kPlayerCodes[team - 1][2], 3);
    out += NumberElement(S("SEED1"), first ? court.FTeam1Seed1 : court.FTeam2Seed1);
    out += NumberElement(S("SEED2"), first ? court.FTeam1Seed2 : court.FTeam2Seed2);
    out += S("</") + tag + QLatin1Char('>');
    return out;
}

// A missing team element clears the team: every reader gives empty, 0 or false for an absent node.
void ReadTeam(TCourt& court, const TXMLNode* node, int team)
{
    // The conditional expressions below yield references to the court's fields, so one body
    // assigns to either team. Both branches must name fields of the same type, otherwise the
    // result would no longer be assignable.
    const bool first = team == 1;
    (first ? court.FTeam1Points : court.FTeam2Points) = DOMAttributeAsInteger(node, S("POINTS"));
    (first ? court.FTeam1XZJID : court.FTeam2XZJID) = DOMAttributeAsInteger(node, S("XZJID"));
    (first ? court.FTeam1Flag : court.FTeam2Flag) = DOMChildText(node, S("FLAG"));
    (first ? court.FTeam1Country : court.FTeam2Country) = DOMChildText(node, S("COUNTRY"));
    (first ? court.FTeam1 : court.FTeam2) = DOMChildText(node, S("NAME"));
    (first ? court.FTeam1InitScore : court.FTeam2InitScore) =
        DOMChildAsInteger(node, S("TEAM") + QString::number(team) + S("INITSCORE"));
    // The position in the loop gives both the name prefix and the code: for team 2 and i = 2 the
    // elements start with P3 and the values go to pcTeam2Player3. This mirrors the numbers TeamXML
    // passes to PlayerXML.
    for (int i = 0; i < 3; ++i) {
        const QString p = S("P") + QString::number(i + 1);
        const int code = kPlayerCodes[team - 1][i];
        // The document holds only a yes or no for the name type, so it goes through the court's
        // setter instead of being assigned as a number to the player's NameTypeID.
        court.SetPlayerAsianName(code, DOMChildAsBoolean(node, p + S("ASIAN")));
        TCourtPlayer player = court.Player(code);
        player.FirstName = DOMChildText(node, p + S("FNAME"));
        player.LastName = DOMChildText(node, p + S("LNAME"));
        player.MiddleName = DOMChildText(node, p + S("MNAME"));
        player.Flag = DOMChildText(node, p + S("FLAG"));
        player.Country = DOMChildText(node, p + S("COUNTRY"));
        player.Club = DOMChildText(node, p + S("CLUB"));
        player.XZJID = DOMChildAsInteger(node, p + S("XZJID"));
        player.MemberID = DOMChildText(node, p + S("MEMBERID"));
        player.ForeignID = DOMChildText(node, p + S("FOREIGNID"));
        player.Number = DOMChildText(node, p + S("NUMBER"));
    }
    (first ? court.FTeam1Seed1 : court.FTeam2Seed1) = DOMChildAsInteger(node, S("SEED1"));
    (first ? court.FTeam1Seed2 : court.FTeam2Seed2) = DOMChildAsInteger(node, S("SEED2"));
}

// A set's games with their scores; the full and the simple court documents differ only in how much of a
// score they carry.
template <typename ScoreWriter>
QString GamesXML(const TSet& set, ScoreWriter scoreXML)
{
    // The caller supplies how a score is written: TSets::XML passes ScoreXML and SimpleXML a
    // lambda with just the points. A set without games gives an empty GAMES element, and a game
    // without scores an empty SCORES element.
    QString out = S("<GAMES>");
    for (int g = 0; g < set.FGames.Count(); ++g) {
        const TGame* game = set.FGames.GetGame(g);
        out += S("<GAME");
        // IDs count from 1, so the game at index 0 gets ID 1. The loader does not read them back
        // but appends games in document order, so the order of this loop is what carries the
        // position.
        out += XmlAttribute(S("ID"), g + 1);
        out += XmlAttribute(S("T1"), game->FTeam1Points);
        out += XmlAttribute(S("T2"), game->FTeam2Points);
        out += XmlAttribute(S("W"), game->FWinner);
        out += XmlAttribute(S("TYPE"), game->FGameType);
        out += S("><SCORES>");
        for (const TScore* score : game->FScores)
            out += scoreXML(*score);
        out += S("</SCORES></GAME>");
    }
    out += S("</GAMES>");
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Sets

void TSets::AddToXML(TLivescoreXml& AXml, TXMLNode* ANode, bool AScoreboard) const
{
    // The group is added even when there are no sets. That matters to TCourt::LoadFromXML, which
    // replaces its sets only when it finds the group: an empty one tells it to clear them.
    TXMLNode* setsNode = AXml.AddGroup(ANode, S("Sets"));
    for (int s = 0; s < Count(); ++s) {
        const TSet* set = GetSet(s);
        TXMLNode* setNode = AXml.AddSet(setsNode, s + 1, set->FSetType, set->FTeam1Points, set->FTeam2Points,
                                        set->FWinner, set->FSettingID, set->FStartTime);
        TXMLNode* gamesNode = AXml.AddGroup(setNode, S("Games"));
        for (int g = 0; g < set->FGames.Count(); ++g) {
            const TGame* game = set->FGames.GetGame(g);
            TXMLNode* gameNode =
                AXml.AddGame(gamesNode, g + 1, game->FGameType, game->FTeam1Points, game->FTeam2Points, game->FWinner);
            TXMLNode* scoresNode = AXml.AddGroup(gameNode, S("Scores"));
            // A scoreboard needs just the current state of each game, so only the last score goes
            // out. With scores 0-0, 1-0 and 1-1 it gets 1-1 alone. A game that has no score yet
            // leaves its Scores group empty.
            if (AScoreboard) {
                if (const TScore* last = game->LastScore())
                    AddScoreToXML(AXml, scoresNode, *last, true);
            } else {
                // The full form sends every score in stored order, and the loader appends them in
                // that same order, so the course of the game is preserved.
                for (const TScore* score : game->FScores)
                    AddScoreToXML(AXml, scoresNode, *score, false);
            }
        }
    }
}

// Replaces the sets as a whole instead of merging. It takes no lock; TCourt::LoadFromXML holds the
// court's lock round the call, so no one who respects that lock sees a half-filled list.
void TSets::LoadFromXML(TLivescoreXml& AXml, TXMLNode* ANode)
{
    // Cleared before the null test, so a null node leaves no sets at all instead of the old ones.
    Clear();
    if (!ANode)
        return;
    // The order of the children gives the positions; their ID items are not read.
    for (TXMLNode* setNode : ANode->Nodes()) {
        // The new set already belongs to the list when its fields are filled in. Each child of the
        // node becomes a set, whatever its name, so nothing but sets may be placed directly under
        // it.
        TSet* set = Add();
        set->FTeam1Points = AXml.GetItemAsInteger(setNode, S("T1"));
        set->FTeam2Points = AXml.GetItemAsInteger(setNode, S("T2"));
        set->FWinner = AXml.GetItemAsInteger(setNode, S("Winner"));
        set->FSettingID = AXml.GetItemAsInteger(setNode, S("SettingID"));
        set->FStartTime = AXml.GetItemAsDateTime(setNode, S("StartTime"));
        set->FSetType = AXml.GetItemAsInteger(setNode, S("TypeID"));
        TXMLNode* gamesNode = AXml.GetGroup(setNode, S("Games"));
        // A set without this group keeps its points and winner and simply has no games; the loop
        // goes on with the next set. The same holds below for a game without scores.
        if (!gamesNode)
            continue;
        for (TXMLNode* gameNode : gamesNode->Nodes()) {
            TGame* game = set->FGames.Add();
            game->FTeam1Points = AXml.GetItemAsInteger(gameNode, S("T1"));
            game->FTeam2Points = AXml.GetItemAsInteger(gameNode, S("T2"));
            game->FWinner = AXml.GetItemAsInteger(gameNode, S("Winner"));
            game->FGameType = AXml.GetItemAsInteger(gameNode, S("TypeID"));
            TXMLNode* scoresNode = AXml.GetGroup(gameNode, S("Scores"));
            if (!scoresNode)
                continue;
            for (TXMLNode* scoreNode : scoresNode->Nodes())
                LoadScoreFromXML(AXml, scoreNode, *game->FScores.Add());
        }
    }
}

// Without device data the sets carry their points, winner and state but no GAMES element, which
// keeps the text small. ReadFromXML accepts that, but the court then has sets without games, so a
// copy meant to restore a match needs the flag set.
QString TSets::XML(bool ASendDeviceData) const
{
    QString out = S("<SETS>");
    for (int s = 0; s < Count(); ++s) {
        const TSet* set = GetSet(s);
        out += S("<SET");
        out += XmlAttribute(S("ID"), s + 1);
        out += XmlAttribute(S("T1"), set->FTeam1Points);
        out += XmlAttribute(S("T2"), set->FTeam2Points);
        out += XmlAttribute(S("W"), set->FWinner);
        // V and AV are written as a pair because the setting state is rebuilt from both of them
        // when the document is read.
        out += XmlAttribute(S("V"), set->Verlengen());
        out += XmlAttribute(S("AV"), set->AskedVerlengen());
        out += XmlAttribute(S("TYPE"), set->FSetType);
        out += QLatin1Char('>');
        out += DateTimeElement(S("ST"), set->FStartTime);
        if (ASendDeviceData)
            out += GamesXML(*set, ScoreXML);
        out += S("</SET>");
    }
    out += S("</SETS>");
    return out;
}

// A reduced form of XML: it always includes the games, but leaves out the start time and the V and
// AV attributes, and gives each score only the points of both teams.
QString TSets::SimpleXML() const
{
    QString out = S("<SETS>");
    for (int s = 0; s < Count(); ++s) {
        const TSet* set = GetSet(s);
        out += S("<SET");
        out += XmlAttribute(S("ID"), s + 1);
        out += XmlAttribute(S("T1"), set->FTeam1Points);
        out += XmlAttribute(S("T2"), set->FTeam2Points);
        out += XmlAttribute(S("W"), set->FWinner);
        out += XmlAttribute(S("TYPE"), set->FSetType);
        out += QLatin1Char('>');
        // Passed to GamesXML in place of ScoreXML, so the layout of games and scores stays the
        // same in both forms and only the attributes of SCORE differ.
        out += GamesXML(*set, [](const TScore& score) {
            return S("<SCORE") + XmlAttribute(S("T1"), score.FTeam1Score) + XmlAttribute(S("T2"), score.FTeam2Score) +
                   S("/>");
        });
        out += S("</SET>");
    }
    out += S("</SETS>");
    return out;
}

// Counterpart of XML. The current sets go first, even for a null node, so a COURT document without
// a SETS element leaves the court with none.
void TSets::ReadFromXML(const TXMLNode* ANode)
{
    Clear();
    if (!ANode)
        return;
    for (const TXMLNode* setNode : ANode->Nodes()) {
        TSet* set = Add();
        set->FTeam1Points = DOMAttributeAsInteger(setNode, S("T1"));
        set->FTeam2Points = DOMAttributeAsInteger(setNode, S("T2"));
        set->FWinner = DOMAttributeAsInteger(setNode, S("W"));
        // V first, then AV: together they restore the setting state.
        set->SetVerlengen(DOMAttributeAsInteger(setNode, S("V")));
        set->SetAskedVerlengen(DOMAttributeAsInteger(setNode, S("AV")));
        set->FStartTime = DOMChildAsDateTime(setNode, S("ST"));
        set->FSetType = DOMAttributeAsInteger(setNode, S("TYPE"));
        const TXMLNode* gamesNode = DOMChildNode(setNode, S("GAMES"));
        // The normal case for a document written without device data: the set keeps its totals and
        // has no games.
        if (!gamesNode)
            continue;
        for (const TXMLNode* gameNode : gamesNode->Nodes()) {
            TGame* game = set->FGames.Add();
            game->FTeam1Points = DOMAttributeAsInteger(gameNode, S("T1"));
            game->FTeam2Points = DOMAttributeAsInteger(gameNode, S("T2"));
            game->FWinner = DOMAttributeAsInteger(gameNode, S("W"));
            game->FGameType = DOMAttributeAsInteger(gameNode, S("TYPE"));
            const TXMLNode* scoresNode = DOMChildNode(gameNode, S("SCORES"));
            if (!scoresNode)
                continue;
            for (const TXMLNode* scoreNode : scoresNode->Nodes())
                ReadScore(scoreNode, *game->FScores.Add());
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Court, envelope form

void TCourt::AddToXML(TLivescoreXml& AXml, TXMLNode* ANode, bool AScoreboard)
{
    // Held until the whole court has been added, so that the score, the service and the sets in
    // the message belong to the same moment. The helpers called below rely on it, as they read the
    // court without locking.
    TItemLock lock(*this);
    TXMLNode* node = AXml.AddGroup(ANode, S("Court"));
    AXml.AddIntegerItem(node, S("ID"), FID);
    AXml.AddStringItem(node, S("Code"), FCode);
    AXml.AddIntegerItem(node, S("MatchID"), FMatchID);
    // Present only for a match that is part of a team match. LoadFromXML asks for the item
    // regardless and overwrites the field, so a missing item does not keep the earlier ID.
    if (FTeamMatchID > 0)
        AXml.AddIntegerItem(node, S("TeamMatchID"), FTeamMatchID);
    AXml.AddDateTimeItem(node, S("TimeStamp"), FTimeStamp);
    AXml.AddIntegerItem(node, S("MatchNr"), FMatchNr);
    AXml.AddIntegerItem(node, S("SportID"), FSportID);
    AXml.AddIntegerItem(node, S("State"), FState);
    AXml.AddIntegerItem(node, S("ViewState"), FViewState);
    AXml.AddStringItem(node, S("DeviceCode"), FDeviceCode);
    AXml.AddBooleanItem(node, S("Printed"), FPrinted);
    AXml.AddBooleanItem(node, S("Uploaded"), FUploaded);
    AXml.AddIntegerItem(node, S("MatchState"), FMatchState);
    AXml.AddIntegerItem(node, S("PacketID"), FPacketID);
    AXml.AddStringItem(node, S("TournamentName"), FTournamentName);
    AXml.AddStringItem(node, S("TournamentCode"), FTournamentCode);
    AXml.AddStringItem(node, S("TournamentLink"), FTournamentLink);
    AXml.AddStringItem(node, S("Name"), FName);
    AXml.AddDateTimeItem(node, S("PlannedTime"), FPlannedTime);
    AXml.AddDateTimeItem(node, S("StartTime"), FStartTime);
    AXml.AddDateTimeItem(node, S("EndTime"), FEndTime);
    AXml.AddStringItem(node, S("EventName"), FEvent);
    AXml.AddBooleanItem(node, S("IsDoublesEvent"), FDoubleEvent, false);
    AXml.AddIntegerItem(node, S("EventGender"), FEventGender, 0);
    AXml.AddIntegerItem(node, S("EventType"), FEventType, 0);
    AXml.AddStringItem(node, S("DrawName"), FDraw);
    AXml.AddStringItem(node, S("RoundName"), FRound);
    AXml.AddIntegerItem(node, S("Service"), FService, 0);
    AXml.AddIntegerItem(node, S("Receiver"), FReceiver, 0);
    AXml.AddBooleanItem(node, S("ServiceIsSecondService"), FSecondService, false);
    AXml.AddIntegerItem(node, S("Team1Challenges"), FTeam1ChallengesRemaining);
    AXml.AddIntegerItem(node, S("Team2Challenges"), FTeam2ChallengesRemaining);
    TXMLNode* settings = AXml.AddGroup(node, S("ScoreSettings"));
    AXml.AddIntegerItem(settings, S("BestOf"), FBestOfSets, 0);
    AXml.AddIntegerItem(settings, S("SetFormat"), FSetFormat, 0);
    AXml.AddIntegerItem(settings, S("LastSetFormat"), FLastSetFormat, 0);
    AXml.AddIntegerItem(node, S("Winner"), FWinner, 0);
    AXml.AddIntegerItem(node, S("WinnerScoreStatus"), FWinnerScoreStatus, 0);
    AXml.AddIntegerItem(node, S("Duration"), FDuration, 0);
    AXml.AddIntegerItem(node, S("NumShuttles"), FShuttlesUsed, 0);
    AXml.AddBooleanItem(node, S("UseBallInPlay"), FUseBallInPlay, false);
    AXml.AddBooleanItem(node, S("BallInPlay"), FBallInPlay, false);
    AXml.AddIntegerItem(node, S("CameraPosition"), FCameraPosition, 0);
    // The two empty strings fill places for which the court has no value for an official. On
    // loading, the court's official name comes from the Lastname item and the country from
    // CountryCode.
    AXml.AddOfficial(node, S("Official1"), FOfficial1MemberID, FOfficial1FirstName, QString(), FOfficial1Name,
                     QString(), FOfficial1Country, FOfficial1NameTypeID);
    AXml.AddOfficial(node, S("Official2"), FOfficial2MemberID, FOfficial2FirstName, QString(), FOfficial2Name,
                     QString(), FOfficial2Country, FOfficial2NameTypeID);
    AXml.AddIntegerItem(node, S("Team1InitScore"), FTeam1InitScore, 0);
    AXml.AddIntegerItem(node, S("Team2InitScore"), FTeam2InitScore, 0);
    // One body serves both teams; the team number picks the fields, the group name and the row of
    // kPlayerCodes.
    for (int team = 1; team <= 2; ++team) {
        const bool first = team == 1;
        TXMLNode* teamNode = AXml.AddTeam(node, first ? S("Team1") : S("Team2"), first ? FTeam1XZJID : FTeam2XZJID,
                                          first ? FTeam1 : FTeam2, first ? FTeam1Country : FTeam2Country,
                                          first ? FTeam1Flag : FTeam2Flag, first ? FTeam1Points : FTeam2Points,
                                          first ? FTeam1Seed1 : FTeam2Seed1, first ? FTeam1Seed2 : FTeam2Seed2);
        AddPlayerToXML(AXml, teamNode, S("Player1"), Player(kPlayerCodes[team - 1][0]));
        AddPlayerToXML(AXml, teamNode, S("Player2"), Player(kPlayerCodes[team - 1][1]));
        // The third player is optional, as in the COURT document: an XZJID of 0 means there is
        // none and no group is added.
        if ((first ? FTeam1Player3XZJID : FTeam2Player3XZJID) != 0)
            AddPlayerToXML(AXml, teamNode, S("Player3"), Player(kPlayerCodes[team - 1][2]));
    }
    // The sets go in last, under the lock still held. The scoreboard flag has no effect on the
    // fields above; it only limits how many scores each game sends and how much each of them
    // holds.
    FSets.AddToXML(AXml, node, AScoreboard);
}

void TCourt::LoadFromXML(TLivescoreXml& AXml, TXMLNode* ANode)
{
    // Taken before the first field changes and kept until the statistics are calculated, so
    // another thread that takes the lock sees either the old court or the new one.
    TItemLock lock(*this);
    FID = AXml.GetItemAsInteger(ANode, S("ID"));
    FCode = AXml.GetItemAsString(ANode, S("Code"));
    // Has to be read before the match state, whose fallback tests it. A message with MatchID 57
    // and MatchState 0 ends with state 1; with MatchID 0 the state stays 0.
    FMatchID = AXml.GetItemAsInteger(ANode, S("MatchID"));
    FTeamMatchID = AXml.GetItemAsInteger(ANode, S("TeamMatchID"));
    FMatchNr = AXml.GetItemAsInteger(ANode, S("MatchNr"));
    FSportID = AXml.GetItemAsInteger(ANode, S("SportID"));
    FState = AXml.GetItemAsInteger(ANode, S("State"));
    FViewState = AXml.GetItemAsInteger(ANode, S("ViewState"));
    FDeviceCode = AXml.GetItemAsString(ANode, S("DeviceCode"));
    FPrinted = AXml.GetItemAsBoolean(ANode, S("Printed"));
    FUploaded = AXml.GetItemAsBoolean(ANode, S("Uploaded"));
    FMatchState = AXml.GetItemAsInteger(ANode, S("MatchState"));
    // A sender that knows no match states still has a match on court when it names one.
    if (FMatchState == 0 && FMatchID > 0)
        FMatchState = 1;
    FPacketID = AXml.GetItemAsInteger(ANode, S("PacketID"));
    FTimeStamp = AXml.GetItemAsDateTime(ANode, S("Timestamp"));
    FTournamentName = AXml.GetItemAsString(ANode, S("TournamentName"));
    // Unlike the other texts, the code is replaced only when the message brings one. An empty code
    // leaves the known one in place, and ReadFromXML follows the same rule.
    const QString tournamentCode = AXml.GetItemAsString(ANode, S("TournamentCode"));
    if (!tournamentCode.isEmpty())
        FTournamentCode = tournamentCode;
    FTournamentLink = AXml.GetItemAsString(ANode, S("TournamentLink"));
    FName = AXml.GetItemAsString(ANode, S("Name"));
    FPlannedTime = AXml.GetItemAsDateTime(ANode, S("PlannedTime"));
    FStartTime = AXml.GetItemAsDateTime(ANode, S("StartTime"));
    FEndTime = AXml.GetItemAsDateTime(ANode, S("EndTime"));
    FEvent = AXml.GetItemAsString(ANode, S("EventName"));
    FEventGender = AXml.GetItemAsInteger(ANode, S("EventGender"));
    SetDoubleEvent(AXml.GetItemAsBoolean(ANode, S("IsDoublesEvent")));
    SetEventType(AXml.GetItemAsInteger(ANode, S("EventType")));
    FDraw = AXml.GetItemAsString(ANode, S("DrawName"));
    FRound = AXml.GetItemAsString(ANode, S("RoundName"));
    FService = AXml.GetItemAsInteger(ANode, S("Service"));
    FReceiver = AXml.GetItemAsInteger(ANode, S("Receiver"));
    FSecondService = AXml.GetItemAsBoolean(ANode, S("ServiceIsSecondService"));
    FTeam1ChallengesRemaining = AXml.GetItemAsInteger(ANode, S("Team1Challenges"));
    FTeam2ChallengesRemaining = AXml.GetItemAsInteger(ANode, S("Team2Challenges"));
    FTeam1InitScore = AXml.GetItemAsInteger(ANode, S("Team1InitScore"));
    FTeam2InitScore = AXml.GetItemAsInteger(ANode, S("Team2InitScore"));
    // When the group is missing, the three values are set to 0, so the settings of an earlier
    // match do not carry over to this one.
    if (TXMLNode* settings = AXml.GetGroup(ANode, S("ScoreSettings"))) {
        FBestOfSets = AXml.GetItemAsInteger(settings, S("BestOf"));
        FSetFormat = AXml.GetItemAsInteger(settings, S("SetFormat"));
        FLastSetFormat = AXml.GetItemAsInteger(settings, S("LastSetFormat"));
    } else {
        FBestOfSets = 0;
        FSetFormat = 0;
        FLastSetFormat = 0;
    }
    FWinner = AXml.GetItemAsInteger(ANode, S("Winner"));
    FWinnerScoreStatus = AXml.GetItemAsInteger(ANode, S("WinnerScoreStatus"));
    FDuration = AXml.GetItemAsInteger(ANode, S("Duration"));
    FShuttlesUsed = AXml.GetItemAsInteger(ANode, S("NumShuttles"));
    FUseBallInPlay = AXml.GetItemAsBoolean(ANode, S("UseBallInPlay"));
    FBallInPlay = AXml.GetItemAsBoolean(ANode, S("BallInPlay"));
    FCameraPosition = AXml.GetItemAsInteger(ANode, S("CameraPosition"));
    for (int official = 1; official <= 2; ++official) {
        const bool first = official == 1;
        // References let one body fill either official. Note the mapping: the name field takes
        // Lastname alone, and the country field takes the country code, not a country name.
        QString& memberID = first ? FOfficial1MemberID : FOfficial2MemberID;
        QString& name = first ? FOfficial1Name : FOfficial2Name;
        QString& firstName = first ? FOfficial1FirstName : FOfficial2FirstName;
        QString& country = first ? FOfficial1Country : FOfficial2Country;
        if (TXMLNode* group = AXml.GetGroup(ANode, first ? S("Official1") : S("Official2"))) {
            memberID = AXml.GetItemAsString(group, S("MemberID"));
            name = AXml.GetItemAsString(group, S("Lastname"));
            firstName = AXml.GetItemAsString(group, S("Firstname"));
            country = AXml.GetItemAsString(group, S("CountryCode"));
            (first ? FOfficial1NameTypeID : FOfficial2NameTypeID) = AXml.GetItemAsInteger(group, S("NameTypeID"));
        } else {
            memberID.clear();
            name.clear();
            firstName.clear();
            country.clear();
        }
    }
    for (int team = 1; team <= 2; ++team) {
        const bool first = team == 1;
        TXMLNode* group = AXml.GetGroup(ANode, first ? S("Team1") : S("Team2"));
        // A team that is missing from the message keeps the values it had. This differs from the
        // COURT document, where ReadTeam clears a missing team.
        if (!group)
            continue;
        (first ? FTeam1XZJID : FTeam2XZJID) = AXml.GetItemAsInteger(group, S("XZJID"));
        (first ? FTeam1 : FTeam2) = AXml.GetItemAsString(group, S("Name"));
        (first ? FTeam1Flag : FTeam2Flag) = AXml.GetItemAsString(group, S("CountryCode"));
        (first ? FTeam1Country : FTeam2Country) = AXml.GetItemAsString(group, S("CountryName"));
        (first ? FTeam1Points : FTeam2Points) = AXml.GetItemAsInteger(group, S("Points"));
        (first ? FTeam1Seed1 : FTeam2Seed1) = AXml.GetItemAsInteger(group, S("Seed1"));
        (first ? FTeam1Seed2 : FTeam2Seed2) = AXml.GetItemAsInteger(group, S("Seed2"));
        // The names are chosen at run time, so they are plain strings wrapped in QLatin1String; S
        // accepts only a literal. Their order must match the columns of kPlayerCodes.
        const char* groups[] = {"Player1", "Player2", "Player3"};
        for (int i = 0; i < 3; ++i)
            if (TXMLNode* playerNode = AXml.GetGroup(group, QLatin1String(groups[i])))
                LoadPlayerFromXML(AXml, playerNode, Player(kPlayerCodes[team - 1][i]));
    }
    // A message without sets leaves the present ones untouched, while an empty group clears them.
    // ReadFromXML differs: it passes on even a missing node and so always replaces the sets.
    if (TXMLNode* sets = AXml.GetGroup(ANode, S("Sets")))
        FSets.LoadFromXML(AXml, sets);
    // Comes last, so that whatever it derives is based on the new fields and sets together, and
    // still runs under the lock.
    CalculateStats();
}

// Adds a small group of its own instead of the full court: the code and match ID say which court
// and match it concerns, and the time is the heartbeat's, kept apart from the court's own
// FTimeStamp.
void TCourt::AddHeartBeatInfo(TLivescoreXml& AXml, TXMLNode* ANode)
{
    TItemLock lock(*this);
    TXMLNode* node = AXml.AddGroup(ANode, S("HeartBeat"));
    AXml.AddStringItem(node, S("Code"), FCode);
    AXml.AddIntegerItem(node, S("MatchID"), FMatchID);
    AXml.AddDateTimeItem(node, S("HeartBeatTimeStamp"), FHeartBeatTimeStamp);
}

// ---------------------------------------------------------------------------------------------------------
// Court, COURT document and file

QString TCourt::XML(bool ASendDeviceData)
{
    // Covers the sets and teams as well as the court's fields: TeamXML, PlayerXML and TSets::XML
    // read them without locking. The finished text is a separate copy that can be used after the
    // lock is released.
    TItemLock lock(*this);
    QString out = S("<COURT");
    out += XmlAttribute(S("ID"), FID);
    out += XmlAttribute(S("CODE"), FCode);
    out += XmlAttribute(S("MATCHID"), FMatchID);
    out += XmlAttribute(S("TEAMMATCHID"), FTeamMatchID);
    out += XmlAttribute(S("MATCHNR"), FMatchNr);
    out += XmlAttribute(S("SPORTID"), FSportID);
    out += XmlAttribute(S("STATE"), FState);
    out += XmlAttribute(S("VIEWSTATE"), FViewState);
    out += XmlAttribute(S("DEVICECODE"), FDeviceCode);
    out += XmlAttribute(S("PRINTED"), BoolText(FPrinted));
    out += XmlAttribute(S("UPLOADED"), BoolText(FUploaded));
    out += QLatin1Char('>');
    out += NumberElement(S("MATCHSTATE"), FMatchState);
    out += NumberElement(S("PACKETID"), FPacketID);
    out += DateTimeElement(S("TIMESTAMP"), FTimeStamp);
    out += CDataElement(S("TOURNAMENTNAME"), FTournamentName);
    out += CDataElement(S("TOURNAMENTCODE"), FTournamentCode);
    out += CDataElement(S("TOURNAMENTLINK"), FTournamentLink);
    out += CDataElement(S("NAME"), FName);
    // Must be written even when there is no event: ReadFromXML throws when EVENT is missing. The
    // event's name is the element's text and its three properties are attributes.
    out += S("<EVENT") + XmlAttribute(S("DOUBLE"), BoolText(FDoubleEvent)) + XmlAttribute(S("GENDER"), FEventGender) +
           XmlAttribute(S("EVENTTYPE"), FEventType) + QLatin1Char('>') + XmlCData(FEvent) + S("</EVENT>");
    out += CDataElement(S("DRAW"), FDraw);
    // Also required by ReadFromXML. The service is the element's text and the second-service flag
    // its attribute, so service 3 gives a SERVICE element with a SECOND attribute and the text 3.
    out += S("<SERVICE") + XmlAttribute(S("SECOND"), BoolText(FSecondService)) + QLatin1Char('>') +
           QString::number(FService) + S("</SERVICE>");
    out += NumberElement(S("RECEIVER"), FReceiver);
    out += NumberElement(S("BESTOF"), FBestOfSets);
    out += NumberElement(S("TEAM1CHALLENGES"), FTeam1ChallengesRemaining);
    out += NumberElement(S("TEAM2CHALLENGES"), FTeam2ChallengesRemaining);
    out += NumberElement(S("SETFORMAT"), FSetFormat);
    out += NumberElement(S("LASTSETFORMAT"), FLastSetFormat);
    out += NumberElement(S("WINNER"), FWinner);
    out += NumberElement(S("WINNERSCORESTATUS"), FWinnerScoreStatus);
    out += NumberElement(S("DURATION"), FDuration);
    out += CDataElement(S("OFFICIAL1MEMBERID"), FOfficial1MemberID);
    out += XmlElement(S("OFFICIAL1ASIAN"), BoolText(Official1AsianName()));
    out += CDataElement(S("OFFICIAL1NAME"), FOfficial1Name);
    out += CDataElement(S("OFFICIAL1FIRSTNAME"), FOfficial1FirstName);
    out += CDataElement(S("OFFICIAL1COUNTRY"), FOfficial1Country);
    out += CDataElement(S("OFFICIAL2MEMBERID"), FOfficial2MemberID);
    out += XmlElement(S("OFFICIAL2ASIAN"), BoolText(Official2AsianName()));
    out += CDataElement(S("OFFICIAL2NAME"), FOfficial2Name);
    out += CDataElement(S("OFFICIAL2FIRSTNAME"), FOfficial2FirstName);
    out += CDataElement(S("OFFICIAL2COUNTRY"), FOfficial2Country);
    out += NumberElement(S("SHUTTLES"), FShuttlesUsed);
    out += XmlElement(S("USEBALLINPLAY"), BoolNumber(FUseBallInPlay));
    out += XmlElement(S("BALLINPLAY"), BoolNumber(FBallInPlay));
    out += NumberElement(S("CAMERAPOSITION"), FCameraPosition);
    out += DateTimeElement(S("PLANNEDTIME"), FPlannedTime);
    out += DateTimeElement(S("STARTTIME"), FStartTime);
    out += DateTimeElement(S("ENDTIME"), FEndTime);
    out += TextElement(S("ROUND"), FRound);
    out += TeamXML(*this, 1);
    out += TeamXML(*this, 2);
    // Decides whether the games and scores are included. SaveToXMLFile asks for them, so that the
    // file can restore the whole match.
    out += FSets.XML(ASendDeviceData);
    out += S("</COURT>");
    return out;
}

// Counterpart of XML. A null node changes nothing and returns before locking. Otherwise the fields
// are replaced in place as they are read; there is no temporary copy to fall back on when a
// required element turns out to be missing.
void TCourt::ReadFromXML(const TXMLNode* ANode)
{
    if (!ANode)
        return;
    TItemLock lock(*this);
    FID = DOMAttributeAsInteger(ANode, S("ID"));
    FCode = DOMAttributeAsString(ANode, S("CODE"));
    FMatchID = DOMAttributeAsInteger(ANode, S("MATCHID"));
    FTeamMatchID = DOMAttributeAsInteger(ANode, S("TEAMMATCHID"));
    FMatchNr = DOMAttributeAsInteger(ANode, S("MATCHNR"));
    FSportID = DOMAttributeAsInteger(ANode, S("SPORTID"));
    FState = DOMAttributeAsInteger(ANode, S("STATE"));
    FViewState = DOMAttributeAsInteger(ANode, S("VIEWSTATE"));
    FDeviceCode = DOMAttributeAsString(ANode, S("DEVICECODE"));
    FPrinted = DOMAttributeAsBoolean(ANode, S("PRINTED"));
    FUploaded = DOMAttributeAsBoolean(ANode, S("UPLOADED"));

    FName = DOMChildText(ANode, S("NAME"));
    FMatchState = DOMChildAsInteger(ANode, S("MATCHSTATE"));
    FPacketID = DOMChildAsInteger(ANode, S("PACKETID"));
    FTimeStamp = DOMChildAsDateTime(ANode, S("TIMESTAMP"));
    FTournamentName = DOMChildText(ANode, S("TOURNAMENTNAME"));
    const QString tournamentCode = DOMChildText(ANode, S("TOURNAMENTCODE"));
    if (!tournamentCode.isEmpty())
        FTournamentCode = tournamentCode;
    FTournamentLink = DOMChildText(ANode, S("TOURNAMENTLINK"));
    FPlannedTime = DOMChildAsDateTime(ANode, S("PLANNEDTIME"));
    FStartTime = DOMChildAsDateTime(ANode, S("STARTTIME"));
    FEndTime = DOMChildAsDateTime(ANode, S("ENDTIME"));
    FRound = DOMChildText(ANode, S("ROUND"));

    // EVENT and SERVICE are the two elements that must exist; other missing ones read as empty or
    // 0. When one of the two is absent, the exception leaves the fields read so far with their new
    // values and the rest, teams and sets included, with the old ones. The lock is released as the
    // exception passes.
    const TXMLNode* event = DOMChildNode(ANode, S("EVENT"));
    if (!event)
        throw Exception(S("EVENT Expected"));
    FEvent = event->Text();
    FEventGender = DOMAttributeAsInteger(event, S("GENDER"));
    SetDoubleEvent(DOMAttributeAsBoolean(event, S("DOUBLE")));
    SetEventType(DOMAttributeAsInteger(event, S("EVENTTYPE")));

    FDraw = DOMChildText(ANode, S("DRAW"));

    // The node itself is needed for the SECOND attribute, while the number is read by name from
    // the parent. The check comes first because the attribute is read from this node.
    const TXMLNode* service = DOMChildNode(ANode, S("SERVICE"));
    if (!service)
        throw Exception(S("SERVICE Expected"));
    FService = DOMChildAsInteger(ANode, S("SERVICE"));
    FReceiver = DOMChildAsInteger(ANode, S("RECEIVER"));
    FSecondService = DOMAttributeAsBoolean(service, S("SECOND"));

    FTeam1ChallengesRemaining = DOMChildAsInteger(ANode, S("TEAM1CHALLENGES"));
    FTeam2ChallengesRemaining = DOMChildAsInteger(ANode, S("TEAM2CHALLENGES"));
    FBestOfSets = DOMChildAsInteger(ANode, S("BESTOF"));
    FSetFormat = DOMChildAsInteger(ANode, S("SETFORMAT"));
    FLastSetFormat = DOMChildAsInteger(ANode, S("LASTSETFORMAT"));
    FWinner = DOMChildAsInteger(ANode, S("WINNER"));
    FWinnerScoreStatus = DOMChildAsInteger(ANode, S("WINNERSCORESTATUS"));
    FDuration = DOMChildAsInteger(ANode, S("DURATION"));
    FShuttlesUsed = DOMChildAsInteger(ANode, S("SHUTTLES"));
    FBallInPlay = DOMChildAsBoolean(ANode, S("BALLINPLAY"));
    FCameraPosition = DOMChildAsInteger(ANode, S("CAMERAPOSITION"));

    FOfficial1MemberID = DOMChildText(ANode, S("OFFICIAL1MEMBERID"));
    FOfficial1Name = DOMChildText(ANode, S("OFFICIAL1NAME"));
    FOfficial1FirstName = DOMChildText(ANode, S("OFFICIAL1FIRSTNAME"));
    FOfficial1Country = DOMChildText(ANode, S("OFFICIAL1COUNTRY"));
    // Goes through a setter because the document holds only a yes or no, written from
    // Official1AsianName(), and not the name type number that the message form carries.
    SetOfficial1AsianName(DOMChildAsBoolean(ANode, S("OFFICIAL1ASIAN")));
    FOfficial2MemberID = DOMChildText(ANode, S("OFFICIAL2MEMBERID"));
    FOfficial2Name = DOMChildText(ANode, S("OFFICIAL2NAME"));
    FOfficial2FirstName = DOMChildText(ANode, S("OFFICIAL2FIRSTNAME"));
    FOfficial2Country = DOMChildText(ANode, S("OFFICIAL2COUNTRY"));
    SetOfficial2AsianName(DOMChildAsBoolean(ANode, S("OFFICIAL2ASIAN")));

    // The node may be null, which ReadTeam treats as an empty team, so a document without TEAM1
    // clears that team instead of failing.
    ReadTeam(*this, DOMChildNode(ANode, S("TEAM1")), 1);
    ReadTeam(*this, DOMChildNode(ANode, S("TEAM2")), 2);
    FSets.ReadFromXML(DOMChildNode(ANode, S("SETS")));
    CalculateStats();
}

// Writes the full document with all scores. XML takes and releases the lock itself, so the slower
// file access happens without holding up others who need the court.
void TCourt::SaveToXMLFile(const QString& AFilename)
{
    // Built before the file is opened: if building the text fails, an existing file has not been
    // touched yet.
    const QString text = XML(true) + S("\r\n");
    TFileStream file(AFilename, fmCreate);
    // The UTF-8 preamble comes first because the text has no XML declaration; it is the only mark
    // of the encoding in the file.
    file.WriteBytes(TEncoding::UTF8().GetPreamble() + TEncoding::UTF8().GetBytes(text));
}

// Returns false and logs the reason when the content cannot be used, but only the parsing and
// reading are covered: a failure to open or read the file itself reaches the caller as an
// exception. After false the court may already be partly changed, since ReadFromXML works directly
// on its fields.
bool TCourt::LoadFromXMLFile(const QString& AFilename)
{
    // Set before anything is read, so the court keeps the name of the file even when loading
    // fails.
    FileName = AFilename;
    QString text;
    {
        // The inner scope ends the stream's life before parsing starts, so the file is not kept
        // open while the court is being filled.
        TFileStream file(AFilename, fmOpenRead);
        text = TEncoding::DecodeText(file.ReadBytes(file.Size()), TEncoding::UTF8());
    }
    // Declared outside the try block so that the reason outlives the handler and can be logged
    // after it.
    QString failure;
    try {
        TSimpleXML document;
        // Gives one fixed message for whatever the parser objects to. The outer handler then logs
        // it like the errors for a wrong root, a missing EVENT or a missing SERVICE.
        try {
            document.LoadFromString(text);
        } catch (const std::exception&) {
            throw Exception(S("Invalid XML"));
        }
        // The root must be called COURT. The check comes before ReadFromXML, so a file of another
        // kind is turned down without changing the court's match data.
        const TXMLNode* root = DOMChildNode(document.Document(), S("COURT"));
        if (!root)
            throw Exception(S("Invalid Root Node"));
        ReadFromXML(root);
        return true;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // A court file the devices cannot be given must not vanish without a trace.
    WriteDebugLog(S("Court file %1 not loaded: %2").arg(AFilename, failure));
    return false;
}

} // namespace ZJCommon

#undef S
