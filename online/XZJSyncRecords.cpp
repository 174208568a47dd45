// The record vocabulary of the online service: one writer per record kind, each with its items in the
// order the service reads them.
#include "online/XZJSync.h"

#include "online/TournamentRecordItems.h"

namespace {
// Turns the element and item names below into QString. Meant for the fixed ASCII names only;
// record texts arrive as QString and do not pass through here.
QString Id(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

// Finds or makes the list, then appends a new element to it. Two AddCourt calls on one tournament
// give one Courts group with two Court elements, and the lists stand under the parent in the order
// of their first use.
TXMLNode* TXZJSync::AddListElement(TXMLNode* AParent, const QString& AList, const QString& AElement)
{
    // Only the parent's direct children count: a group of the same name deeper down belongs to another record.
    TXMLNode* list = GetGroup(AParent, AList);
    if (!list)
        list = AddGroup(AParent, AList);
    // A new element is made on each call, with no look at those already there: the same ID written
    // twice gives two elements, so callers must avoid duplicates themselves.
    return AddGroup(list, AElement);
}

TXMLNode* TXZJSync::AddMoneyItem(TXMLNode* ANode, const QString& AID, Currency AValue)
{
    // Both sides become double before the division, so that the fraction survives: with a Scale of
    // 10000, a raw 125000 gives 12.5 where a whole-number division would give 12.
    return AddFloatItem(ANode, AID, double(AValue.Raw()) / double(Currency::Scale));
}

// Writers on the Action group.

TXMLNode* TXZJSync::AddTournament(const QString& ACode, const QString& AName, int ATypeID, int ASportID,
                                  int ACategoryID)
{
    // The returned element is the parent that the Tournament-level writers expect. TournamentNode
    // finds only the first one in the list.
    TXMLNode* n = AddListElement(ActionNode(), Id("Tournaments"), Id("Tournament"));
    AddStringItem(n, Id("XZJCode"), ACode);
    AddStringItem(n, Id("Name"), AName);
    AddIntegerItem(n, Id("TypeID"), ATypeID);
    // Category goes before sport here, while the parameters have sport before category. All three
    // are plain integers, so a mix-up in a call would compile.
    AddIntegerItem(n, Id("CategoryID"), ACategoryID);
    AddIntegerItem(n, Id("SportID"), ASportID);
    return n;
}

TXMLNode* TXZJSync::AddLivescoreData(const QString& AWebCode, const QString& ATournamentCode, const QString& AData)
{
    // Livescore has no list group: a second call appends a second Livescore element directly under
    // Action.
    TXMLNode* n = AddGroup(ActionNode(), Id("Livescore"));
    AddStringItem(n, Id("Code"), AWebCode);
    AddStringItem(n, Id("TournamentCode"), ATournamentCode);
    AddBinaryItem(n, Id("Data"), AData);
    return n;
}

TXMLNode* TXZJSync::AddLivescoreData(const QString& AWebCode, const QString& ATournamentCode, TStream& AData)
{
    TXMLNode* n = AddGroup(ActionNode(), Id("Livescore"));
    AddStringItem(n, Id("Code"), AWebCode);
    AddStringItem(n, Id("TournamentCode"), ATournamentCode);
    // Rewinds first, so that the data sent does not depend on where the caller left the stream,
    // which is at its end just after writing. The old position is not restored.
    AData.SetPosition(0);
    AddBinaryItem(n, Id("Data"), AData);
    return n;
}

TXMLNode* TXZJSync::AddLivescoreMatch(int AID)
{
    // Uses the same names as AddMatch, but under Action instead of a Tournament group. The two
    // lists stay apart because AddListElement looks at direct children only.
    TXMLNode* n = AddListElement(ActionNode(), Id("Matches"), Id("Match"));
    AddIntegerItem(n, Id("ID"), AID);
    return n;
}

TXMLNode* TXZJSync::AddPlayerMemberID(const QString& AMemberID)
{
    // Names the player by member ID under Action; AddPlayer writes a Player with a record ID under
    // a Tournament group.
    TXMLNode* n = AddListElement(ActionNode(), Id("Players"), Id("Player"));
    AddStringItem(n, Id("MemberID"), AMemberID);
    return n;
}

TXMLNode* TXZJSync::AddHeadToHead_Single(int AID, const QString& AT1P1MemberID, const QString& AT2P1MemberID)
{
    // Singles and doubles go into the same HeadToHeadList, so one request can hold both. A singles
    // element has no item for a second player on either side.
    TXMLNode* n = AddListElement(ActionNode(), Id("HeadToHeadList"), Id("HeadToHead"));
    AddIntegerItem(n, Id("ID"), AID);
    AddStringItem(n, Id("T1P1MemberID"), AT1P1MemberID);
    AddStringItem(n, Id("T2P1MemberID"), AT2P1MemberID);
    return n;
}

TXMLNode* TXZJSync::AddHeadToHead_Double(int AID, const QString& AT1P1MemberID, const QString& AT1P2MemberID,
                                         const QString& AT2P1MemberID, const QString& AT2P2MemberID)
{
    // Items run side by side: both members of team 1, then both of team 2. The four parameters
    // have the same type, so keep that order in calls.
    TXMLNode* n = AddListElement(ActionNode(), Id("HeadToHeadList"), Id("HeadToHead"));
    AddIntegerItem(n, Id("ID"), AID);
    AddStringItem(n, Id("T1P1MemberID"), AT1P1MemberID);
    AddStringItem(n, Id("T1P2MemberID"), AT1P2MemberID);
    AddStringItem(n, Id("T2P1MemberID"), AT2P1MemberID);
    AddStringItem(n, Id("T2P2MemberID"), AT2P2MemberID);
    return n;
}

TXMLNode* TXZJSync::AddProfileEntry(int AID, const QString& AP1MemberID, const QString& AP2MemberID)
{
    // An entry with one player passes an empty second member ID, and the P2MemberID item is then
    // left out.
    TXMLNode* n = AddListElement(ActionNode(), Id("Entries"), Id("Entry"));
    AddIntegerItem(n, Id("ID"), AID);
    AddStringItem(n, Id("P1MemberID"), AP1MemberID);
    AddStringItem(n, Id("P2MemberID"), AP2MemberID);
    return n;
}

TXMLNode* TXZJSync::AddSMSAccount(const QString& AClientID, const QString& AUsername, const QString& APassword)
{
    // The account stands directly under Action, beside the Messages list and not inside each
    // message, so one call serves all messages of the request.
    TXMLNode* n = AddGroup(ActionNode(), Id("Account"));
    AddStringItem(n, Id("ClientID"), AClientID);
    AddStringItem(n, Id("Username"), AUsername);
    AddStringItem(n, Id("Password"), APassword);
    return n;
}

TXMLNode* TXZJSync::AddSMSMessage(const QString& AOriginator, const QString& AMessage, const QString& ARecipient)
{
    // Shares the Messages list and the Message element name with AddMessage; only the items inside
    // tell the two kinds apart.
    TXMLNode* n = AddListElement(ActionNode(), Id("Messages"), Id("Message"));
    AddStringItem(n, Id("Originator"), AOriginator);
    AddStringItem(n, Id("Message"), AMessage);
    AddStringItem(n, Id("Recipient"), ARecipient);
    return n;
}

TXMLNode* TXZJSync::AddMessage(const QString& ASenderName, const QString& ASenderEmail, const QString& ARecipientName,
                               const QString& ARecipientEmail)
{
    // Carries the names and addresses only. A subject or text has no parameter here and has to be
    // added by the caller to the returned element.
    TXMLNode* n = AddListElement(ActionNode(), Id("Messages"), Id("Message"));
    AddStringItem(n, Id("Sender_Name"), ASenderName);
    AddStringItem(n, Id("Sender_Email"), ASenderEmail);
    AddStringItem(n, Id("Recipient_Name"), ARecipientName);
    AddStringItem(n, Id("Recipient_Email"), ARecipientEmail);
    return n;
}

TXMLNode* TXZJSync::AddFile(const QString& AFilename, int AFileType, const QString& AFileCode, TStream& AData)
{
    TXMLNode* n = AddListElement(ActionNode(), Id("Files"), Id("File"));
    AddStringItem(n, Id("Filename"), AFilename);
    AddIntegerItem(n, Id("FileType"), AFileType);
    AddStringItem(n, Id("FileCode"), AFileCode);
    // The stream is read from its start whatever its position was, and it is left wherever the
    // reading ends.
    AData.SetPosition(0);
    AddBinaryItem(n, Id("Data"), AData);
    return n;
}

TXMLNode* TXZJSync::AddFile(const QString& AFilename, int AFileType, TStream& AData)
{
    // Goes through the longer overload so that the rewind and the order of the items are kept in
    // one place.
    return AddFile(AFilename, AFileType, QString(), AData);
}

TXMLNode* TXZJSync::AddSpeedStatistic(int AMatchID, const QString& AMemberID, TDateTime ATimeStamp, int ASetNo,
                                      int ASpeed)
{
    TXMLNode* n = AddListElement(ActionNode(), Id("Speeds"), Id("Speed"));
    AddIntegerItem(n, Id("MatchID"), AMatchID);
    AddStringItem(n, Id("MemberID"), AMemberID);
    // A time stamp of 0 is left out, while a set number or speed of 0 is still written.
    AddDateTimeItem(n, Id("TimeStamp"), ATimeStamp);
    AddIntegerItem(n, Id("SetNo"), ASetNo);
    AddIntegerItem(n, Id("Speed"), ASpeed);
    return n;
}

// Writers on a match, set or game group.

TXMLNode* TXZJSync::AddSet(TXMLNode* AMatch, int AT1, int AT2, int ATB)
{
    // AMatch may be any match element made by this class; the Sets list is made inside it, so each
    // match keeps its own sets.
    TXMLNode* n = AddListElement(AMatch, Id("Sets"), Id("Set"));
    // The helper receives this envelope to write with and the new element to fill. ATB is passed
    // on unchanged, so a value below 0 reaches the helper as it is.
    TournamentRecordItems::Set(*this, n, AT1, AT2, ATB);
    return n;
}

TXMLNode* TXZJSync::AddLiveScoreMatchStat(TXMLNode* AMatch, int AID, int ATypeID, int ASetNo, int ANum, int ATotal,
                                          int APercentage)
{
    // The statistics hang inside their match element, so they carry no match ID of their own;
    // ASetNo is what ties one to a set.
    TXMLNode* n = AddListElement(AMatch, Id("Stats"), Id("Stat"));
    AddIntegerItem(n, Id("ID"), AID);
    AddIntegerItem(n, Id("TypeID"), ATypeID);
    AddIntegerItem(n, Id("SetNo"), ASetNo);
    AddIntegerItem(n, Id("Num"), ANum);
    AddIntegerItem(n, Id("Total"), ATotal);
    AddIntegerItem(n, Id("Percentage"), APercentage);
    return n;
}

TXMLNode* TXZJSync::AddLiveScoreMatchStatSet(TXMLNode* AMatch, int ATeam1Points, int ATeam2Points, int AWinner)
{
    // Appends to the same Sets list as AddSet but with other items, so using both writers on one
    // match mixes two kinds of Set in one list.
    TXMLNode* n = AddListElement(AMatch, Id("Sets"), Id("Set"));
    AddIntegerItem(n, Id("Team1Points"), ATeam1Points);
    AddIntegerItem(n, Id("Team2Points"), ATeam2Points);
    AddIntegerItem(n, Id("Winner"), AWinner);
    return n;
}

TXMLNode* TXZJSync::AddLiveScoreMatchStatGame(TXMLNode* ASet, int ATypeID, int ATeam1Points, int ATeam2Points,
                                              int AWinner)
{
    // ASet is the element returned by AddLiveScoreMatchStatSet. A full chain is match, set, game,
    // score, each writer taking the element the one before it returned.
    TXMLNode* n = AddListElement(ASet, Id("Games"), Id("Game"));
    AddIntegerItem(n, Id("TypeID"), ATypeID);
    AddIntegerItem(n, Id("Team1Points"), ATeam1Points);
    AddIntegerItem(n, Id("Team2Points"), ATeam2Points);
    AddIntegerItem(n, Id("Winner"), AWinner);
    return n;
}

TXMLNode* TXZJSync::AddLiveScoreMatchStatScore(TXMLNode* AGame, int ATeam1Points, int ATeam2Points)
{
    // Last level of that chain. The elements carry no number or time, so their order in the list,
    // which is the order of the calls, is all that shows the course of the game.
    TXMLNode* n = AddListElement(AGame, Id("Scores"), Id("Score"));
    AddIntegerItem(n, Id("Team1Points"), ATeam1Points);
    AddIntegerItem(n, Id("Team2Points"), ATeam2Points);
    return n;
}

// Writers on a Tournament group.

TXMLNode* TXZJSync::AddSettingElement(TXMLNode* ATournament, int AID)
{
    // Writes the ID only. It serves the settings whose value is written in this file, as money or
    // date-time, and the setting without a value.
    TXMLNode* n = AddListElement(ATournament, Id("Settings"), Id("Setting"));
    TournamentRecordItems::SettingId(*this, n, AID);
    return n;
}

TXMLNode* TXZJSync::AddSetting(TXMLNode* ATournament, int AID, const QString& AValue)
{
    // Text, integer and boolean values go through one helper name with three overloads, so the
    // type of AValue decides how the value is written.
    TXMLNode* n = AddListElement(ATournament, Id("Settings"), Id("Setting"));
    TournamentRecordItems::Setting(*this, n, AID, AValue);
    return n;
}

TXMLNode* TXZJSync::AddSetting(TXMLNode* ATournament, int AID, int AValue)
{
    // A literal 0 takes this overload, since it matches int exactly; a money or date value of 0
    // has to be passed in its own type.
    TXMLNode* n = AddListElement(ATournament, Id("Settings"), Id("Setting"));
    TournamentRecordItems::Setting(*this, n, AID, AValue);
    return n;
}

TXMLNode* TXZJSync::AddSetting(TXMLNode* ATournament, int AID, bool AValue)
{
    TXMLNode* n = AddListElement(ATournament, Id("Settings"), Id("Setting"));
    TournamentRecordItems::Setting(*this, n, AID, AValue);
    return n;
}

TXMLNode* TXZJSync::AddSetting(TXMLNode* ATournament, int AID, Currency AValue)
{
    // Zero money is still written as a Value here, unlike the amount in AddPayment.
    TXMLNode* n = AddSettingElement(ATournament, AID);
    AddMoneyItem(n, Id("Value"), AValue);
    return n;
}

TXMLNode* TXZJSync::AddSetting(TXMLNode* ATournament, int AID, TDateTime AValue)
{
    TXMLNode* n = AddSettingElement(ATournament, AID);
    // A date of 0 is left out, which leaves a Setting with its ID alone, the same as the overload
    // without a value makes.
    AddDateTimeItem(n, Id("Value"), AValue);
    return n;
}

TXMLNode* TXZJSync::AddSetting(TXMLNode* ATournament, int AID)
{
    // Gives the caller a Setting with just its ID, to which it may add items of its own.
    return AddSettingElement(ATournament, AID);
}

TXMLNode* TXZJSync::AddProduct(TXMLNode* ATournament, int AVersionHi, int AVersionLo, int ALanguageID)
{
    // A single group directly under the tournament, without a list. It has fewer items than the
    // Product group that AddActionProductInfo writes under Action.
    TXMLNode* n = AddGroup(ATournament, Id("Product"));
    AddIntegerItem(n, Id("VersionHi"), AVersionHi);
    AddIntegerItem(n, Id("VersionLo"), AVersionLo);
    AddIntegerItem(n, Id("LanguageID"), ALanguageID);
    return n;
}

TXMLNode* TXZJSync::AddVenue(TXMLNode* ATournament)
{
    // Returned empty: the caller writes the items. Each call appends another group, so call it
    // once for a tournament; the same holds for Contact and Referee below.
    return AddGroup(ATournament, Id("Venue"));
}

TXMLNode* TXZJSync::AddContact(TXMLNode* ATournament)
{
    return AddGroup(ATournament, Id("Contact"));
}

TXMLNode* TXZJSync::AddReferee(TXMLNode* ATournament)
{
    return AddGroup(ATournament, Id("Referee"));
}

TXMLNode* TXZJSync::AddDay(TXMLNode* ATournament, TDateTime ADate)
{
    // The date is the only item, so a date of 0 leaves an empty Day element behind.
    TXMLNode* n = AddListElement(ATournament, Id("Days"), Id("Day"));
    AddDateTimeItem(n, Id("Date"), ADate);
    return n;
}

TXMLNode* TXZJSync::AddTime(TXMLNode* ATournament, TDateTime ADate, TDateTime ATime)
{
    // The name TimeSlot is used twice: for the element and for the item inside it that holds the
    // time of day. The day goes into Date, so a slot is the pair of both.
    TXMLNode* n = AddListElement(ATournament, Id("TimeSlots"), Id("TimeSlot"));
    AddDateTimeItem(n, Id("Date"), ADate);
    AddTimeItem(n, Id("TimeSlot"), ATime);
    return n;
}

TXMLNode* TXZJSync::AddLeagueType(TXMLNode* ATournament, int AID, const QString& AName, int AParentID,
                                  int ADisplayOrder)
{
    TXMLNode* n = AddListElement(ATournament, Id("LeagueTypes"), Id("LeagueType"));
    AddIntegerItem(n, Id("ID"), AID);
    AddStringItem(n, Id("Name"), AName);
    // Written even when it is 0, as is the display order, so each league type carries both items.
    AddIntegerItem(n, Id("ParentID"), AParentID);
    AddIntegerItem(n, Id("DisplayOrder"), ADisplayOrder);
    return n;
}

TXMLNode* TXZJSync::AddScoreSetting(TXMLNode* ATournament, int AID, const QString& AName, bool ADefault)
{
    TXMLNode* n = AddListElement(ATournament, Id("ScoreSettings"), Id("ScoreSetting"));
    // This record's number is called XZJID, not ID as in most writers here. The element returned
    // is the parent for AddScoreSettingItem.
    AddIntegerItem(n, Id("XZJID"), AID);
    AddStringItem(n, Id("Name"), AName);
    AddBooleanItem(n, Id("Default"), ADefault);
    return n;
}

TXMLNode* TXZJSync::AddScoreSettingItem(TXMLNode* AScoreSetting, int AMatchTypeID, int ASetTypeID,
                                        int ALastSetTypeID, int AMaxSets)
{
    // The parent is the ScoreSetting element, not the tournament: the Items list belongs to one
    // score setting, and the items carry no ID that would point back to it.
    TXMLNode* n = AddListElement(AScoreSetting, Id("Items"), Id("Item"));
    AddIntegerItem(n, Id("MatchTypeID"), AMatchTypeID);
    AddIntegerItem(n, Id("SetTypeID"), ASetTypeID);
    AddIntegerItem(n, Id("LastSetTypeID"), ALastSetTypeID);
    AddIntegerItem(n, Id("MaxSets"), AMaxSets);
    return n;
}

TXMLNode* TXZJSync::AddEvent(TXMLNode* ATournament, int AID, const QString& AName)
{
    // Events, locations, courts, clubs and teams share the IdName helper, so a change in it alters
    // all five kinds of record.
    TXMLNode* n = AddListElement(ATournament, Id("Events"), Id("Event"));
    TournamentRecordItems::IdName(*this, n, AID, AName);
    return n;
}

TXMLNode* TXZJSync::AddLocation(TXMLNode* ATournament, int AID, const QString& AName)
{
    TXMLNode* n = AddListElement(ATournament, Id("Locations"), Id("Location"));
    TournamentRecordItems::IdName(*this, n, AID, AName);
    return n;
}

TXMLNode* TXZJSync::AddCourt(TXMLNode* ATournament, int AID, const QString& AName)
{
    // Only ID and name are written here; what else belongs to the court, such as its location, is
    // for the caller to add to the returned element.
    TXMLNode* n = AddListElement(ATournament, Id("Courts"), Id("Court"));
    TournamentRecordItems::IdName(*this, n, AID, AName);
    return n;
}

TXMLNode* TXZJSync::AddClub(TXMLNode* ATournament, int AID, const QString& AName)
{
    TXMLNode* n = AddListElement(ATournament, Id("Clubs"), Id("Club"));
    TournamentRecordItems::IdName(*this, n, AID, AName);
    return n;
}

TXMLNode* TXZJSync::AddTeam(TXMLNode* ATournament, int AID, const QString& AName)
{
    TXMLNode* n = AddListElement(ATournament, Id("Teams"), Id("Team"));
    TournamentRecordItems::IdName(*this, n, AID, AName);
    return n;
}

TXMLNode* TXZJSync::AddStage(TXMLNode* ATournament, int AID, const QString& AName, int AStageTypeID)
{
    // Writes ID and Name itself instead of using IdName, so a change in that helper does not reach
    // stages.
    TXMLNode* n = AddListElement(ATournament, Id("Stages"), Id("Stage"));
    AddIntegerItem(n, Id("ID"), AID);
    AddStringItem(n, Id("Name"), AName);
    AddIntegerItem(n, Id("StageTypeID"), AStageTypeID);
    return n;
}

TXMLNode* TXZJSync::AddEventMatch(TXMLNode* ATournament, int AEventID, int AMatchTypeID, int AMatchTypeNo,
                                  int ADisplayOrder)
{
    // Has no ID of its own: the event, the match type and the number within that type identify the
    // record together.
    TXMLNode* n = AddListElement(ATournament, Id("EventMatches"), Id("EventMatch"));
    TournamentRecordItems::EventMatch(*this, n, AEventID, AMatchTypeID, AMatchTypeNo, ADisplayOrder);
    return n;
}

TXMLNode* TXZJSync::AddPlayer(TXMLNode* ATournament, int AID)
{
    // Starts the player with the ID by which entries, payments, offences and team players refer to
    // it; the caller adds names and other details.
    TXMLNode* n = AddListElement(ATournament, Id("Players"), Id("Player"));
    TournamentRecordItems::Player(*this, n, AID);
    return n;
}

TXMLNode* TXZJSync::AddOfficial(TXMLNode* ATournament, int AID)
{
    TXMLNode* n = AddListElement(ATournament, Id("Officials"), Id("Official"));
    AddIntegerItem(n, Id("ID"), AID);
    return n;
}

TXMLNode* TXZJSync::AddTournamentDefinition(TXMLNode* ATournament, int AID)
{
    TXMLNode* n = AddListElement(ATournament, Id("TournamentDefinitions"), Id("TournamentDefinition"));
    AddIntegerItem(n, Id("ID"), AID);
    return n;
}

TXMLNode* TXZJSync::AddOffence(TXMLNode* ATournament, int AID, int APlayerID, int AOffenceTypeID)
{
    // Refers to the player by ID instead of nesting inside the Player element, as the other
    // records that belong to a player do here.
    TXMLNode* n = AddListElement(ATournament, Id("Offences"), Id("Offence"));
    AddIntegerItem(n, Id("ID"), AID);
    AddIntegerItem(n, Id("PlayerID"), APlayerID);
    AddIntegerItem(n, Id("OffenceTypeID"), AOffenceTypeID);
    return n;
}

TXMLNode* TXZJSync::AddMatchWarning(TXMLNode* ATournament, int AID, int APlayerID, int AMatchID)
{
    TXMLNode* n = AddListElement(ATournament, Id("MatchWarnings"), Id("MatchWarning"));
    AddIntegerItem(n, Id("ID"), AID);
    AddIntegerItem(n, Id("PlayerID"), APlayerID);
    // Ties the warning to the match in which it was given, so it carries one reference more than a
    // Payment does.
    AddIntegerItem(n, Id("MatchID"), AMatchID);
    return n;
}

TXMLNode* TXZJSync::AddPayment(TXMLNode* ATournament, int AID, int APlayerID, Currency AAmount)
{
    TXMLNode* n = AddListElement(ATournament, Id("Payments"), Id("Payment"));
    AddIntegerItem(n, Id("ID"), AID);
    AddIntegerItem(n, Id("PlayerID"), APlayerID);
    // A zero amount leaves the item out, so a payment without Amount stands for 0. Entry form fees
    // below are written even when 0.
    if (!AAmount.IsZero())
        AddMoneyItem(n, Id("Amount"), AAmount);
    return n;
}

TXMLNode* TXZJSync::AddAvailability(TXMLNode* ATournament, int AID, int AObjectType, int AObjectID, TDateTime ADate,
                                    const QString& AAvailability)
{
    TXMLNode* n = AddListElement(ATournament, Id("Availabilities"), Id("Availability"));
    AddIntegerItem(n, Id("ID"), AID);
    // Type and ID belong together: the ID alone does not say which kind of record is meant, as
    // records of different kinds may have the same number.
    AddIntegerItem(n, Id("ObjectType"), AObjectType);
    AddIntegerItem(n, Id("ObjectID"), AObjectID);
    AddDateTimeItem(n, Id("Date"), ADate);
    AddStringItem(n, Id("Availability"), AAvailability);
    return n;
}

TXMLNode* TXZJSync::AddEntry(TXMLNode* ATournament, int AID, int AEventID, int APlayer1ID)
{
    // Same names as AddProfileEntry uses under Action, but this one refers to players by record
    // ID. Only the first player is a parameter; a partner has to be added to the returned element.
    TXMLNode* n = AddListElement(ATournament, Id("Entries"), Id("Entry"));
    TournamentRecordItems::Entry(*this, n, AID, AEventID, APlayer1ID);
    return n;
}

TXMLNode* TXZJSync::AddStageEntry(TXMLNode* ATournament, int AID, int AStageID, int AEntryID)
{
    // Links an entry to a stage by their two IDs and has an ID of its own besides; mind the order
    // of the three integers in a call.
    TXMLNode* n = AddListElement(ATournament, Id("StageEntries"), Id("StageEntry"));
    TournamentRecordItems::StageEntry(*this, n, AID, AStageID, AEntryID);
    return n;
}

TXMLNode* TXZJSync::AddTeamEntry(TXMLNode* ATournament, int AID, int AEventID, int ATeamID)
{
    // The counterpart of Entry for a team: it names the team where Entry names a player, and goes
    // into a list of its own.
    TXMLNode* n = AddListElement(ATournament, Id("TeamEntries"), Id("TeamEntry"));
    AddIntegerItem(n, Id("ID"), AID);
    AddIntegerItem(n, Id("EventID"), AEventID);
    AddIntegerItem(n, Id("TeamID"), ATeamID);
    return n;
}

TXMLNode* TXZJSync::AddEntryFormItem(TXMLNode* ATournament, int AID, const QString& AFieldName, int AFieldTypeID,
                                     bool ARequired, Currency AFee, int ADisplayOrder)
{
    TXMLNode* n = AddListElement(ATournament, Id("EntryFormItems"), Id("EntryFormItem"));
    AddIntegerItem(n, Id("ID"), AID);
    AddStringItem(n, Id("FieldName"), AFieldName);
    AddIntegerItem(n, Id("FieldTypeID"), AFieldTypeID);
    AddBooleanItem(n, Id("Required"), ARequired);
    // The fee is written even when it is 0, so each form item carries a Fee.
    AddMoneyItem(n, Id("Fee"), AFee);
    AddIntegerItem(n, Id("DisplayOrder"), ADisplayOrder);
    return n;
}

TXMLNode* TXZJSync::AddDraw(TXMLNode* ATournament, int AID, int AEventID, const QString& AName)
{
    // Draws are a flat list under the tournament, tied to their event by AEventID instead of
    // nesting inside the Event element.
    TXMLNode* n = AddListElement(ATournament, Id("Draws"), Id("Draw"));
    TournamentRecordItems::Draw(*this, n, AID, AEventID, AName);
    return n;
}

TXMLNode* TXZJSync::AddMatch(TXMLNode* ATournament, int AID, int ADrawID, int APlanningID)
{
    // APlanningID places the match within its draw. Scores are not written here; AddSet adds them
    // to the returned element.
    TXMLNode* n = AddListElement(ATournament, Id("Matches"), Id("Match"));
    TournamentRecordItems::Match(*this, n, AID, ADrawID, APlanningID);
    return n;
}

TXMLNode* TXZJSync::AddTeamMatch(TXMLNode* ATournament, int AID, int ADrawID, int APlanningID)
{
    TXMLNode* n = AddListElement(ATournament, Id("TeamMatches"), Id("TeamMatch"));
    // The same helper as for a single match, so both have the same first items; the list and
    // element names alone tell a team match from a match.
    TournamentRecordItems::Match(*this, n, AID, ADrawID, APlanningID);
    return n;
}

TXMLNode* TXZJSync::AddTeamPlayer(TXMLNode* ATournament, int ATeamID, int APlayerID)
{
    // Names the player by record ID. The type of the last argument chooses between this overload
    // and the next, so a member number must be passed as text even when it consists of digits.
    TXMLNode* n = AddListElement(ATournament, Id("TeamPlayers"), Id("TeamPlayer"));
    TournamentRecordItems::TeamPlayer(*this, n, ATeamID, APlayerID);
    return n;
}

TXMLNode* TXZJSync::AddTeamPlayer(TXMLNode* ATournament, int ATeamID, const QString& APlayerMemberID)
{
    // Goes into the same TeamPlayers list, with PlayerMemberID as the reference to the player.
    TXMLNode* n = AddListElement(ATournament, Id("TeamPlayers"), Id("TeamPlayer"));
    AddIntegerItem(n, Id("TeamID"), ATeamID);
    AddStringItem(n, Id("PlayerMemberID"), APlayerMemberID);
    return n;
}

TXMLNode* TXZJSync::AddTeamStat(TXMLNode* ATournament, int ADrawID, int ATeamID, int AMatchesPlayed, int AMatchesWon)
{
    // One row for a team in a draw, with no ID of its own. Both counts are written even when 0, so
    // a team that has not played yet still sends a full row.
    TXMLNode* n = AddListElement(ATournament, Id("TeamStats"), Id("TeamStat"));
    AddIntegerItem(n, Id("DrawID"), ADrawID);
    AddIntegerItem(n, Id("TeamID"), ATeamID);
    AddIntegerItem(n, Id("MatchesPlayed"), AMatchesPlayed);
    AddIntegerItem(n, Id("MatchesWon"), AMatchesWon);
    return n;
}

TXMLNode* TXZJSync::AddPlayerMatch(TXMLNode* ATournament, int AID, int ATeamMatchID, int AMatchTypeID,
                                   int AMatchTypeNo)
{
    // A flat list under the tournament: the rubbers are not nested in their TeamMatch but point to
    // it by ATeamMatchID, with type and number telling them apart within it.
    TXMLNode* n = AddListElement(ATournament, Id("PlayerMatches"), Id("PlayerMatch"));
    TournamentRecordItems::PlayerMatch(*this, n, AID, ATeamMatchID, AMatchTypeID, AMatchTypeNo);
    return n;
}

TXMLNode* TXZJSync::AddLink(TXMLNode* ATournament, int AID, int ADrawID, int APosition, const QString& AName)
{
    // Carries its own ID besides the draw and the position, so two links in one draw can be told
    // apart even when they have the same name.
    TXMLNode* n = AddListElement(ATournament, Id("Links"), Id("Link"));
    TournamentRecordItems::Link(*this, n, AID, ADrawID, APosition, AName);
    return n;
}

TXMLNode* TXZJSync::AddPlayerPrizeMoney(TXMLNode* ATournament, int AID, int AEventID, int APlayerID, int APosition1,
                                        int APosition2, Currency AAmount)
{
    // The list is named with List at the end, not as a plural, like HeadToHeadList.
    TXMLNode* n = AddListElement(ATournament, Id("PlayerPrizeMoneyList"), Id("PlayerPrizeMoney"));
    AddIntegerItem(n, Id("ID"), AID);
    AddIntegerItem(n, Id("EventID"), AEventID);
    AddIntegerItem(n, Id("PlayerID"), APlayerID);
    AddIntegerItem(n, Id("Position1"), APosition1);
    AddIntegerItem(n, Id("Position2"), APosition2, 0);
    // As with payments, an amount of 0 is left out; the IDs and the first position are written in
    // any case.
    if (!AAmount.IsZero())
        AddMoneyItem(n, Id("Amount"), AAmount);
    return n;
}

TXMLNode* TXZJSync::AddOrderOfPlay(TXMLNode* ATournament, int AID, TDateTime ADay, int ANumRounds)
{
    // The list has the long name and its elements the short OOP. Courts and items of the order of
    // play are not children of this element but go into two further lists.
    TXMLNode* n = AddListElement(ATournament, Id("OrderOfPlays"), Id("OOP"));
    AddIntegerItem(n, Id("ID"), AID);
    AddDateTimeItem(n, Id("Day"), ADay);
    AddIntegerItem(n, Id("NumRounds"), ANumRounds);
    return n;
}

TXMLNode* TXZJSync::AddOrderOfPlayCourt(TXMLNode* ATournament, int AOrderOfPlayID, int ACourtID, int ADisplayOrder)
{
    TXMLNode* n = AddListElement(ATournament, Id("OrderOfPlayCourts"), Id("OOPCourt"));
    // Points back to the OOP element's ID. Write the same number in both places, since nothing
    // here checks that the order of play exists.
    AddIntegerItem(n, Id("OrderOfPlayID"), AOrderOfPlayID);
    AddIntegerItem(n, Id("CourtID"), ACourtID);
    AddIntegerItem(n, Id("DisplayOrder"), ADisplayOrder);
    return n;
}

TXMLNode* TXZJSync::AddOrderOfPlayItem(TXMLNode* ATournament, int AID, int AOrderOfPlayID, int ACourtID, int ATypeID,
                                       int ARound)
{
    // Tied by IDs both to its order of play and to a court, and placed by ARound, so court and
    // round together give the cell.
    TXMLNode* n = AddListElement(ATournament, Id("OrderOfPlayItems"), Id("OOPItem"));
    AddIntegerItem(n, Id("ID"), AID);
    AddIntegerItem(n, Id("OrderOfPlayID"), AOrderOfPlayID);
    AddIntegerItem(n, Id("CourtID"), ACourtID);
    AddIntegerItem(n, Id("TypeID"), ATypeID);
    AddIntegerItem(n, Id("Round"), ARound);
    return n;
}

TXMLNode* TXZJSync::AddFixtureTemplate(TXMLNode* ATournament, int AID, const QString& AName, int ADrawSize,
                                       int ANumRounds, int ANumStages)
{
    // Describes the template as a whole; its matches follow through AddFixtureTemplateItem, which
    // refers back by this ID.
    TXMLNode* n = AddListElement(ATournament, Id("FixtureTemplates"), Id("FixtureTemplate"));
    AddIntegerItem(n, Id("ID"), AID);
    AddStringItem(n, Id("Name"), AName);
    AddIntegerItem(n, Id("DrawSize"), ADrawSize);
    AddIntegerItem(n, Id("NumRounds"), ANumRounds);
    AddIntegerItem(n, Id("NumStages"), ANumStages);
    return n;
}

TXMLNode* TXZJSync::AddFixtureTemplateItem(TXMLNode* ATournament, int ATemplateID, int AID, int ARound,
                                           int AMatchOrder, int AMatchNo, int ATeam1, int ATeam2, int AStage)
{
    TXMLNode* n = AddListElement(ATournament, Id("FixtureTemplateItems"), Id("FixtureTemplateItem"));
    // The template's ID comes before the item's own, in the parameters as in the element. With
    // eight integers in a row, a swapped pair in a call would compile unnoticed.
    AddIntegerItem(n, Id("TemplateID"), ATemplateID);
    AddIntegerItem(n, Id("ID"), AID);
    AddIntegerItem(n, Id("Round"), ARound);
    AddIntegerItem(n, Id("MatchOrder"), AMatchOrder);
    AddIntegerItem(n, Id("MatchNo"), AMatchNo);
    AddIntegerItem(n, Id("Team1"), ATeam1);
    AddIntegerItem(n, Id("Team2"), ATeam2);
    AddIntegerItem(n, Id("Stage"), AStage);
    return n;
}

TXMLNode* TXZJSync::AddFixture(TXMLNode* ATournament, int ATemplateID, int AID, const QString& AName)
{
    // Here too the template's ID comes first and the fixture's own second, whereas most writers in
    // this file take their own ID first.
    TXMLNode* n = AddListElement(ATournament, Id("Fixtures"), Id("Fixture"));
    AddIntegerItem(n, Id("TemplateID"), ATemplateID);
    AddIntegerItem(n, Id("ID"), AID);
    AddStringItem(n, Id("Name"), AName);
    return n;
}

TXMLNode* TXZJSync::AddFixtureItem(TXMLNode* ATournament, int AFixtureID, int ARound)
{
    // Refers to its fixture by ID and has none of its own. The round is the only other item
    // written, so further details are for the caller to add.
    TXMLNode* n = AddListElement(ATournament, Id("FixtureItems"), Id("FixtureItem"));
    AddIntegerItem(n, Id("FixtureID"), AFixtureID);
    AddIntegerItem(n, Id("Round"), ARound);
    return n;
}
