/*
 * Turns plain values and match structs into the nested groups and items of one TV message. A
 * writer first opens its record group, through AddRecord for the kinds kept in lists or directly
 * under the Action group for the tournament, then fills it item by item and returns the node, so
 * that a caller can add more. Parts that several kinds share, such as a person's names or a
 * match's result, go through private helpers. The document tree is the only state the writers
 * share, so no writer here needs another to have run before it.
 */
#include "network/ZJTVXml.h"

// Makes item and group names QString data at compile time instead of converting them on each call;
// undefined again at the end so that the short name stays in here.
#define S QStringLiteral

// Finds the list group by walking the direct children of the Action group, makes it when the walk
// finds none, and then opens a fresh record in it. Nothing looks for an earlier record with the
// same ID, so adding the same court twice gives two Court records.
TXMLNode* TZJTVXml::AddRecord(const QString& AList, const QString& ARecord)
{
    // Fetched before anything is added: on a document without Action group the error comes while
    // the tree is still unchanged.
    TXMLNode* action = ActionNode();
    // Only a list group that is the Action group's own child counts: a record group may bear the name of
    // another list (a team match's "Match" inside "TeamMatches").
    TXMLNode* list = nullptr;
    // The "!list" in the condition ends the walk at the first match, so later children are not
    // looked at.
    for (int i = 0; i < action->Nodes().Count() && !list; ++i) {
        TXMLNode* child = action->Nodes().Items(i);
        // Both tests are needed: the children may be plain items as well as groups, and only the
        // ID attribute tells one group from another.
        if (child->Name() == QLatin1String("GROUP") && child->AttributeAsString(S("ID")) == AList)
            list = child;
    }
    // Reached with the first record of a kind. With two courts, the first call makes "Courts" and
    // its "Court", the second finds "Courts" and adds only another "Court".
    if (!list)
        list = AddGroup(action, AList);
    return AddGroup(list, ARecord);
}

// Writes no identifier: players are known by a MemberID text, officials and coaches by an integer
// ID, so each caller writes its own first and then calls this for the part they share.
void TZJTVXml::AddPersonItems(TXMLNode* ARecord, const QString& AFirstName, const QString& AMiddleName,
                              const QString& ALastName, int ANameTypeID, int AGenderID, const QString& ACountry)
{
    AddStringItem(ARecord, S("Firstname"), AFirstName);
    AddStringItem(ARecord, S("Middlename"), AMiddleName);
    AddStringItem(ARecord, S("Lastname"), ALastName);
    AddIntegerItem(ARecord, S("NameTypeID"), ANameTypeID);
    AddIntegerItem(ARecord, S("GenderID"), AGenderID);
    AddStringItem(ARecord, S("Country"), ACountry);
}

// Item names count from 1 while the array counts from 0: ASets[0][1] becomes "Set1Team2" and
// ASets[6][0] becomes "Set7Team1".
void TZJTVXml::AddSetItems(TXMLNode* ARecord, const std::array<std::array<int, 2>, 7>& ASets)
{
    // The bounds must match the array type in the header, seven sets of two sides. The sets run on
    // the outside, so both sides of a set stand next to each other in the message.
    for (int set = 0; set < 7; ++set)
        for (int team = 0; team < 2; ++team)
            AddIntegerItem(ARecord, S("Set%1Team%2").arg(set + 1).arg(team + 1), ASets[size_t(set)][size_t(team)]);
}

// Goes past AddRecord, so there is no list group and no search for an earlier Tournament group;
// call it once for a message that is to hold one tournament.
TXMLNode* TZJTVXml::AddTournament(int AID, int ATypeID, const QString& ACode, const QString& ALinkCode,
                                  const QString& AName)
{
    TXMLNode* record = AddGroup(ActionNode(), S("Tournament"));
    AddIntegerItem(record, S("ID"), AID);
    AddIntegerItem(record, S("TypeID"), ATypeID);
    AddStringItem(record, S("Code"), ACode);
    AddStringItem(record, S("LinkCode"), ALinkCode);
    AddStringItem(record, S("Name"), AName);
    return record;
}

TXMLNode* TZJTVXml::AddCourt(int AID, const QString& AName, int ADisplayOrder)
{
    TXMLNode* record = AddRecord(S("Courts"), S("Court"));
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    AddIntegerItem(record, S("DisplayOrder"), ADisplayOrder);
    return record;
}

// A game type or gender of 0 is still written as 0, whereas an empty name leaves its item out.
TXMLNode* TZJTVXml::AddEvent(int AID, const QString& AName, int AGameTypeID, int AGenderID)
{
    TXMLNode* record = AddRecord(S("Events"), S("Event"));
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    AddIntegerItem(record, S("GameTypeID"), AGameTypeID);
    AddIntegerItem(record, S("GenderID"), AGenderID);
    return record;
}

// An entry with a single player passes an empty AP2MemberID, which leaves that item out; a seed of
// 0 is written all the same.
TXMLNode* TZJTVXml::AddEntry(int AID, int AEventID, const QString& AP1MemberID, const QString& AP2MemberID, int ASeed1,
                             int ASeed2)
{
    TXMLNode* record = AddRecord(S("Entries"), S("Entry"));
    AddIntegerItem(record, S("ID"), AID);
    AddIntegerItem(record, S("EventID"), AEventID);
    AddStringItem(record, S("P1MemberID"), AP1MemberID);
    AddStringItem(record, S("P2MemberID"), AP2MemberID);
    AddIntegerItem(record, S("Seed1"), ASeed1);
    AddIntegerItem(record, S("Seed2"), ASeed2);
    return record;
}

// ATypeID and ASize are neighbouring ints, so the compiler does not notice when a caller swaps
// them. The items go out in another order than the parameters come in: EventID before ID, and Size
// before TypeID.
TXMLNode* TZJTVXml::AddDraw(int AEventID, int AID, const QString& AName, int ATypeID, int ASize, bool AQualification)
{
    TXMLNode* record = AddRecord(S("Draws"), S("Draw"));
    AddIntegerItem(record, S("EventID"), AEventID);
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    AddIntegerItem(record, S("Size"), ASize);
    AddIntegerItem(record, S("TypeID"), ATypeID);
    AddBooleanItem(record, S("Qualification"), AQualification);
    return record;
}

// The only person record without an integer ID; the text in AMemberID takes its place, and when
// that is empty the record has no identifier at all.
TXMLNode* TZJTVXml::AddPlayer(const QString& AMemberID, const QString& AFirstName, const QString& AMiddleName,
                              const QString& ALastName, int ANameTypeID, int AGenderID, const QString& ACountry)
{
    TXMLNode* record = AddRecord(S("Players"), S("Player"));
    AddStringItem(record, S("MemberID"), AMemberID);
    AddPersonItems(record, AFirstName, AMiddleName, ALastName, ANameTypeID, AGenderID, ACountry);
    return record;
}

TXMLNode* TZJTVXml::AddTeam(int AID, const QString& AName, const QString& ACountry)
{
    TXMLNode* record = AddRecord(S("Teams"), S("Team"));
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    AddStringItem(record, S("Country"), ACountry);
    return record;
}

// Differs from AddCoach only in the names of its list and record; a change to the shared person
// items belongs in AddPersonItems, where it reaches players too.
TXMLNode* TZJTVXml::AddOfficial(int AID, const QString& AFirstName, const QString& AMiddleName,
                                const QString& ALastName, int ANameTypeID, int AGenderID, const QString& ACountry)
{
    TXMLNode* record = AddRecord(S("Officials"), S("Official"));
    AddIntegerItem(record, S("ID"), AID);
    AddPersonItems(record, AFirstName, AMiddleName, ALastName, ANameTypeID, AGenderID, ACountry);
    return record;
}

TXMLNode* TZJTVXml::AddCoach(int AID, const QString& AFirstName, const QString& AMiddleName, const QString& ALastName,
                             int ANameTypeID, int AGenderID, const QString& ACountry)
{
    TXMLNode* record = AddRecord(S("Coaches"), S("Coach"));
    AddIntegerItem(record, S("ID"), AID);
    AddPersonItems(record, AFirstName, AMiddleName, ALastName, ANameTypeID, AGenderID, ACountry);
    return record;
}

// A template because TZJTVMatch and TZJTVPlayerMatch have no common base: any struct with these
// field names fits, and a missing one fails at compile time. Its body stands only in here, so a
// call from another source file would not link.
template <class Match> void TZJTVXml::AddResultItems(TXMLNode* ARecord, const Match& AMatch)
{
    AddIntegerItem(ARecord, S("Winner"), AMatch.Winner);
    AddIntegerItem(ARecord, S("ScoreStatus"), AMatch.ScoreStatus);
    AddIntegerItem(ARecord, S("Duration"), AMatch.Duration);
    AddIntegerItem(ARecord, S("NumShuttles"), AMatch.NumShuttles);
    AddIntegerItem(ARecord, S("BestOf"), AMatch.BestOf);
    AddIntegerItem(ARecord, S("SetCount"), AMatch.SetCount);
    AddSetItems(ARecord, AMatch.Sets);
    // The extra 0 names the value at which the item is left out. Winner and ScoreStatus above lack
    // it, so an undecided match still carries Winner 0.
    AddIntegerItem(ARecord, S("CourtID"), AMatch.CourtID, 0);
    AddStringItem(ARecord, S("Court"), AMatch.Court);
    AddIntegerItem(ARecord, S("Official1ID"), AMatch.Official1ID);
    AddIntegerItem(ARecord, S("Official2ID"), AMatch.Official2ID);
    AddIntegerItem(ARecord, S("DisplayOrder"), AMatch.DisplayOrder);
}

// The match's own items come first and the shared result block last, so an item added to
// AddResultItems shows up in the rubbers of AddPlayerMatch as well.
TXMLNode* TZJTVXml::AddMatch(const TZJTVMatch& AMatch)
{
    TXMLNode* record = AddRecord(S("Matches"), S("Match"));
    AddIntegerItem(record, S("ID"), AMatch.ID);
    AddIntegerItem(record, S("DrawID"), AMatch.DrawID);
    AddStringItem(record, S("RoundName"), AMatch.RoundName);
    AddStringItem(record, S("OOPText"), AMatch.OOPText);
    // Unlike the Date below it, which is missing from a match without one, Planning is written
    // even when it is 0.
    AddIntegerItem(record, S("Planning"), AMatch.Planning);
    AddDateTimeItem(record, S("Date"), AMatch.Date);
    AddStringItem(record, S("T1P1MemberID"), AMatch.T1P1MemberID);
    AddStringItem(record, S("T1P2MemberID"), AMatch.T1P2MemberID);
    AddStringItem(record, S("T2P1MemberID"), AMatch.T2P1MemberID);
    AddStringItem(record, S("T2P2MemberID"), AMatch.T2P2MemberID);
    AddIntegerItem(record, S("From1"), AMatch.From1);
    AddIntegerItem(record, S("From2"), AMatch.From2);
    AddIntegerItem(record, S("WinnerTo"), AMatch.WinnerTo);
    AddIntegerItem(record, S("LoserTo"), AMatch.LoserTo);
    AddResultItems(record, AMatch);
    return record;
}

// The record is named "Match" just like those of AddMatch and AddPlayerMatch; only the list around
// it tells the three kinds apart.
TXMLNode* TZJTVXml::AddTeamMatch(const TZJTVTeamMatch& AMatch)
{
    TXMLNode* record = AddRecord(S("TeamMatches"), S("Match"));
    AddIntegerItem(record, S("ID"), AMatch.ID);
    AddIntegerItem(record, S("DrawID"), AMatch.DrawID);
    AddIntegerItem(record, S("Planning"), AMatch.Planning);
    AddDateTimeItem(record, S("Date"), AMatch.Date);
    AddIntegerItem(record, S("T1ID"), AMatch.T1ID);
    AddIntegerItem(record, S("T2ID"), AMatch.T2ID);
    // From here on the numbers are left out at 0, so a reader must take a missing item as 0. A 3-0
    // win writes T1Score 3 and no T2Score. AddResultItems does write a Winner of 0, which is why
    // it is not used here.
    AddIntegerItem(record, S("Winner"), AMatch.Winner, 0);
    AddIntegerItem(record, S("ScoreStatus"), AMatch.ScoreStatus, 0);
    AddIntegerItem(record, S("T1Score"), AMatch.T1Score, 0);
    AddIntegerItem(record, S("T2Score"), AMatch.T2Score, 0);
    AddIntegerItem(record, S("CourtID"), AMatch.CourtID, 0);
    AddStringItem(record, S("Court"), AMatch.Court);
    return record;
}

// TeamMatchID is what ties a rubber to its team match; the record itself stands in a list of its
// own and not inside that team match.
TXMLNode* TZJTVXml::AddPlayerMatch(const TZJTVPlayerMatch& AMatch)
{
    TXMLNode* record = AddRecord(S("PlayerMatches"), S("Match"));
    AddIntegerItem(record, S("ID"), AMatch.ID);
    AddIntegerItem(record, S("TeamMatchID"), AMatch.TeamMatchID);
    AddIntegerItem(record, S("MatchTypeID"), AMatch.MatchTypeID);
    AddIntegerItem(record, S("MatchTypeNo"), AMatch.MatchTypeNo);
    AddStringItem(record, S("T1P1MemberID"), AMatch.T1P1MemberID);
    AddStringItem(record, S("T1P2MemberID"), AMatch.T1P2MemberID);
    AddStringItem(record, S("T2P1MemberID"), AMatch.T2P1MemberID);
    AddStringItem(record, S("T2P2MemberID"), AMatch.T2P2MemberID);
    AddResultItems(record, AMatch);
    return record;
}

TXMLNode* TZJTVXml::AddTeamStanding(const TZJTVTeamStanding& AStanding)
{
    TXMLNode* record = AddRecord(S("Standings"), S("Standing"));
    AddIntegerItem(record, S("DrawID"), AStanding.DrawID);
    AddIntegerItem(record, S("TeamID"), AStanding.TeamID);
    // The order of this table is the order of the items in the message, and each text is the item
    // name as sent. A new count needs its field in the struct and a row here.
    const std::pair<const char*, int> counts[] = {
        {"Rank", AStanding.Rank},
        {"MatchPoints", AStanding.MatchPoints},
        {"MatchesPlayed", AStanding.MatchesPlayed},
        {"MatchesWon", AStanding.MatchesWon},
        {"MatchesDraw", AStanding.MatchesDraw},
        {"MatchesLost", AStanding.MatchesLost},
        {"MatchesFor", AStanding.MatchesFor},
        {"MatchesAgainst", AStanding.MatchesAgainst},
        {"SetsFor", AStanding.SetsFor},
        {"SetsAgainst", AStanding.SetsAgainst},
        {"GamesFor", AStanding.GamesFor},
        {"GamesAgainst", AStanding.GamesAgainst},
        {"DisplayOrder", AStanding.DisplayOrder},
    };
    // A team with Rank 2, MatchesPlayed 1 and zeros elsewhere gets just those two items after
    // DrawID and TeamID.
    for (const auto& [name, value] : counts)
        AddIntegerItem(record, QLatin1String(name), value, 0);
    return record;
}

// APercentage is taken as given and not worked out from ANum and ATotal, so the caller must keep
// the three in step.
TXMLNode* TZJTVXml::AddMatchStatistic(int ASetNo, int AStatID, int ANum, int ATotal, int APercentage)
{
    TXMLNode* record = AddRecord(S("Statistics"), S("Statistic"));
    AddIntegerItem(record, S("SetNo"), ASetNo);
    AddIntegerItem(record, S("StatID"), AStatID);
    AddIntegerItem(record, S("Num"), ANum);
    AddIntegerItem(record, S("Total"), ATotal);
    AddIntegerItem(record, S("Percentage"), APercentage);
    return record;
}

// Shares the record name "Statistic" with AddMatchStatistic but goes into another list, so the two
// kinds never mix.
TXMLNode* TZJTVXml::AddSpeedStatistic(const QString& AMemberID, TDateTime ATimeStamp, int ASetNo, int ASpeed)
{
    TXMLNode* record = AddRecord(S("SpeedStatistics"), S("Statistic"));
    AddStringItem(record, S("MemberID"), AMemberID);
    AddDateTimeItem(record, S("TimeStamp"), ATimeStamp);
    AddIntegerItem(record, S("SetNo"), ASetNo);
    AddIntegerItem(record, S("Speed"), ASpeed);
    return record;
}

#undef S
