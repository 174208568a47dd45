/*
 * Asks an online service to check players and clubs and writes its answers into the tournament. In
 * a batch run the lists are first filtered to what can be sent, then a request is built, the
 * reply's nodes are matched to local objects by ID, the results are applied in one transaction,
 * and findings and a closing text are made from them. The validation records carry the reply node
 * and status between these steps, so the reply must stay alive until the results are applied. The
 * interactive route handles one player: it finds the node, lists the differences and then takes
 * over the data.
 */
#include "online/PlayerValidation.h"

#include "database/DatamodSettings.h"
#include "exchange/imports/ranking/RankingDownload.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/Transaction.h"
#include "model/finance/TournamentInformation.h"
#include "online/SyncServices.h"
#include "online/XZJSync.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace {
// The organisations whose request carries a grading of their own, and those that keep extra member data.
constexpr int KOrganizationGradingOwn1 = 30;
constexpr int KOrganizationGradingOwn2 = 69;
// Internal marker that is not sent: while grading still has this value, AddValidationTournament
// writes no GradingID item.
constexpr int NoGrading = -1;
// Unlike NoGrading, this value does go into the request, as the GradingID for the two
// organisations above.
constexpr int UnratedGrading = -999;
// For these organisations ApplyValidationResults also overwrites address, phone and e-mail fields
// from the reply.
const int KContactOrganizations[] = {14, 17, 42, 97, 118};
// For these organisations ApplyFlags also fills the account, membership and fee fields of the
// player.
const int KOLAccountOrganizations[] = {41, 83, 102, 126, 141};

template <class List> bool OrganizationIn(const List& list, int value)
{
    for (int item : list)
        if (item == value)
            return true;
    return false;
}

QString Id(const char* text)
{
    return QLatin1String(text);
}

// The text item, trimmed; left out when empty.
void AddTrimmedItem(TXZJSync& sync, TXMLNode* node, const char* id, const QString& value)
{
    sync.AddStringItem(node, Id(id), value.trimmed(), true);
}

// Gives null when the reply has no result node, so the callers need one null test for both a reply
// without a result and one without a tournament.
TXMLNode* ResultTournament(const TXZJSync& reply)
{
    TXMLNode* result = reply.ResultNode();
    return result ? reply.GetGroup(result, Id("Tournament")) : nullptr;
}

// The child groups of a group, in order.
QList<TXMLNode*> ReplyChildren(TXMLNode* node)
{
    QList<TXMLNode*> children;
    // Accepting null lets callers pass the outcome of GetGroup straight into a loop: a group that
    // is not there simply gives no rounds.
    if (!node)
        return children;
    for (int i = 0; i < node->Nodes().Count(); ++i)
        children << node->Nodes().Items(i);
    return children;
}

bool ValidationBoolItem(const TOrvaneXml& reply, TXMLNode* node, const char* id, bool def)
{
    return reply.GetItemAsBoolean(node, Id(id), def);
}

// Finds the player's entry for this level type or adds one to the tournament's list and ties it to
// the player. A new entry is not saved here; ApplyLevels does that after filling it.
TPlayerLevelEntry* LevelEntryOfType(TTournament& t, TPlayer& player, int levelType)
{
    TPlayerLevelEntry* entry = player.FPlayerLevelEntries->FindPlayerLevelType(levelType);
    if (!entry) {
        entry = t.PlayerLevelEntries->Add();
        entry->SetPlayer(&player);
        entry->FLevelType = levelType;
    }
    return entry;
}

// Same find-or-add pattern as LevelEntryOfType: the search goes through the player's own entries,
// the addition through the tournament's list. Saving is left to ApplyRatingGroup.
TRatingEntry* RatingEntryOfType(TTournament& t, TPlayer& player, int ratingType)
{
    TRatingEntry* entry = player.FRatingEntries->FindRatingType(ratingType);
    if (!entry) {
        entry = t.RatingEntries->Add();
        entry->SetPlayer(&player);
        entry->FRatingType = ratingType;
    }
    return entry;
}

// Writes one group of ratings into the player's entry for the given type. Each value is stored
// only if its item is present, so a reply with just Singles keeps the stored doubles rating
// instead of replacing it with a default. The entry is created and saved even when the group holds
// none of the items.
void ApplyRatingGroup(TTournament& t, const TOrvaneXml& reply, TXMLNode* group, TPlayer& player, int ratingType)
{
    TRatingEntry* rating = RatingEntryOfType(t, player, ratingType);
    if (reply.NodeExists(group, Id("Singles")))
        rating->FRating1 = reply.GetItemAsFloat(group, Id("Singles"));
    if (reply.NodeExists(group, Id("Doubles")))
        rating->FRating2 = reply.GetItemAsFloat(group, Id("Doubles"));
    // A service that sends no mixed value leaves the mixed rating as the organiser set it.
    if (t.FUseMixedRating && reply.NodeExists(group, Id("Mixed")))
        rating->FRating3 = reply.GetItemAsFloat(group, Id("Mixed"));
    rating->Save();
}

// Fills the three levels from general to specific, so that a later step overrides an earlier one.
// With Singles 5 and Doubles 7 and no Mixed, FLevel1 becomes level 5, FLevel2 first 5 and then 7,
// and FLevel3 also ends at 7 if mixed levels are in use. Changing the order of the three blocks
// would let the singles level overwrite the doubles one.
void ApplyLevels(TTournament& t, const TOrvaneXml& reply, TXMLNode* levels, TPlayer& player)
{
    for (TXMLNode* child : ReplyChildren(levels)) {
        const int levelType = reply.GetItemAsInteger(child, Id("TypeID"));
        TPlayerLevelEntry* entry = LevelEntryOfType(t, player, levelType);
        // A value of 0, or an ID that this level type does not know, skips the block, and the
        // entry keeps the levels it had.
        if (const int singles = reply.GetItemAsInteger(child, Id("Singles")))
            if (TPlayerLevel* level = t.PlayerLevels->ItemByLevelTypeID(levelType, singles)) {
                entry->FLevel1 = level;
                entry->FLevel2 = level;
                if (t.FUseMixedLevel)
                    entry->FLevel3 = level;
            }
        if (const int doubles = reply.GetItemAsInteger(child, Id("Doubles")))
            if (TPlayerLevel* level = t.PlayerLevels->ItemByLevelTypeID(levelType, doubles)) {
                entry->FLevel2 = level;
                if (t.FUseMixedLevel)
                    entry->FLevel3 = level;
            }
        if (t.FUseMixedLevel)
            if (const int mixed = reply.GetItemAsInteger(child, Id("Mixed")))
                if (TPlayerLevel* level = t.PlayerLevels->ItemByLevelTypeID(levelType, mixed))
                    entry->FLevel3 = level;
        entry->Save();
    }
}

// Stores rank and points for ranking categories the tournament already has. The category is
// searched by gender, game type, ages, level and para class together, and none is created when the
// search fails.
void ApplyRankings(TTournament& t, const TOrvaneXml& reply, TXMLNode* rankings, TPlayer& player)
{
    for (TXMLNode* child : ReplyChildren(rankings)) {
        const int minAge = reply.GetItemAsInteger(child, Id("Min_Age"));
        const int maxAge = reply.GetItemAsInteger(child, Id("Max_Age"));
        // The game type from the reply is first passed through DefaultRankingGameType with the age
        // limits, and its outcome is what the category search uses. Searching with the raw
        // GameTypeID could look for a different category.
        const int gameType = DefaultRankingGameType(reply.GetItemAsInteger(child, Id("GameTypeID")), minAge, maxAge);
        TPlayerLevel* level = t.PlayerLevels->ItemByID(reply.GetItemAsInteger(child, Id("LevelID")));
        TParaClass* paraClass = t.ParaClasses->ItemByID(reply.GetItemAsInteger(child, Id("ParaClassID")));
        TRankingCategory* category = t.RankingCategories->FindCategoryExact(
            reply.GetItemAsInteger(child, Id("GenderID")), gameType, minAge, maxAge, 0, 0, level, paraClass);
        TXMLNode* entryNode = reply.GetGroup(child, Id("Entry"));
        // Without a known category or an Entry group nothing is written, so a ranking entry stored
        // earlier keeps its rank and points.
        if (!category || !entryNode)
            continue;
        TRankingEntry* entry = player.FRankingEntries->FindCategory(category);
        if (!entry) {
            entry = t.RankingEntries->Add();
            entry->SetRankingCategory(category);
            entry->SetPlayer(&player);
        }
        // Rank and points are overwritten together without testing whether the items exist; the
        // Entry group itself is taken as the sign that the service has a ranking.
        entry->FRank = reply.GetItemAsInteger(entryNode, Id("Rank"));
        entry->FPoints = reply.GetItemAsFloat(entryNode, Id("Points"));
        entry->Save();
    }
}

// Turns the yes/no items of the reply into the bit set FValidationFlags, which
// CollectValidationFindings later reads. With allFlags false, as in the interactive route, only
// the suspension and membership items are looked at and FConcurrency is left alone.
void ApplyFlags(const TOrvaneXml& reply, TXMLNode* flags, TPlayer& player, bool allFlags)
{
    if (UseMembershipStatus) {
        // The bits are gathered from zero and then replace the old set as a whole, so a suspension
        // lifted since the last validation disappears. A suspended player without active
        // membership gets vfSuspension and vfNoActiveMembership together.
        int value = 0;
        if (ValidationBoolItem(reply, flags, "IsSuspended", false))
            value |= vfSuspension;
        // The default passed for each item is the value that sets no bit: true for the Has...
        // items tested with a negation, false for the others.
        if (!ValidationBoolItem(reply, flags, "HasActiveMembership", true))
            value |= vfNoActiveMembership;
        if (!ValidationBoolItem(reply, flags, "HasValidMembership", true))
            value |= vfInvalidMembershipType;
        if (allFlags) {
            if (ValidationBoolItem(reply, flags, "TournamentParticipationLimitReached", false))
                value |= vfMaxTournaments;
            if (!ValidationBoolItem(reply, flags, "HasValidMedicalCertificate", true))
                value |= vfMedicalCertificate;
            if (!ValidationBoolItem(reply, flags, "HasSafeSportCertificate", true))
                value |= vfSafeSportCertificate;
            if (ValidationBoolItem(reply, flags, "HasDispensationDateOfBirth", false))
                value |= vfAgeDispensation;
            // Holds the tournament in which the service says the player was accepted.
            // CollectValidationFindings compares it with the current tournament number and reports
            // code 105 when they differ.
            player.FConcurrency = reply.GetItemAsString(flags, Id("AcceptedTournament"));
        }
        player.FValidationFlags = value;
    }
    // The organisation is taken from the global tournament because none is passed in; without one
    // this block is skipped.
    if (::Tournament && OrganizationIn(KOLAccountOrganizations, ::Tournament->FOrganization)) {
        player.FHasOLAccount = ValidationBoolItem(reply, flags, "HasOLAccount", false);
        player.FMemberShipCompleted = ValidationBoolItem(reply, flags, "MembershipRegistrationCompleted", false);
        player.FQVFIDObtained = ValidationBoolItem(reply, flags, "MembershipActiveForNonProCircuit", false);
        // The fee is read as currency directly from the flags node, by element name and ID, where
        // the other items go through the reply's typed getters.
        player.FQVFIDFee = flags->NodeAsCurrency(QStringLiteral("ITEM"), QStringLiteral("ID"),
                                                 Id("MembershipFeesOutstandingForNonProCircuit"));
        if (allFlags) {
            player.FSuspended = ValidationBoolItem(reply, flags, "IsSuspended", false);
            player.FMaxTournaments = ValidationBoolItem(reply, flags, "TournamentParticipationLimitReached", false);
        }
    }
}

// Does nothing when para classes are switched off or the reply has no ParaClass group. An ID of 0
// or an unknown one keeps the player's class, but the status is taken over whenever the group is
// present.
void ApplyParaClass(TTournament& t, const TOrvaneXml& reply, TXMLNode* node, TPlayer& player)
{
    if (!UseParaClasses)
        return;
    TXMLNode* group = reply.GetGroup(node, Id("ParaClass"));
    if (!group)
        return;
    if (const int id = reply.GetItemAsInteger(group, Id("ParaClassID")))
        if (TParaClass* paraClass = t.ParaClasses->ItemByID(id))
            player.FParaClass = paraClass;
    player.FParaClassStatus = reply.GetItemAsInteger(group, Id("ParaClassStatusID"));
}

// Overwrites codes and names without testing for empty values, so it must run only for a node
// whose status is validated; both callers check that first. The country is the exception: an
// unknown code keeps the one the player has.
void ApplyIdentity(TTournament& t, const TOrvaneXml& reply, TXMLNode* node, TPlayer& player)
{
    player.FForeignID = reply.GetItemAsString(node, Id("code"));
    player.SetMemberID(reply.GetItemAsString(node, Id("MemberID")));
    player.SetName(reply.GetItemAsString(node, Id("Lastname")));
    player.SetFirstName(reply.GetItemAsString(node, Id("Firstname")));
    player.SetMiddleName(reply.GetItemAsString(node, Id("Middlename")));
    if (TCountry* country = t.Countries->FindOrvaneCode(reply.GetItemAsString(node, Id("Country"))))
        player.FCountry = country;
}

// An absent birth date or a gender of 0 counts as not sent and leaves the player's own value in
// place.
void ApplyBirthAndGender(const TOrvaneXml& reply, TXMLNode* node, TPlayer& player)
{
    if (reply.NodeExists(node, Id("DateOfBirth")))
        player.SetDateOfBirth(reply.GetItemAsDateTime(node, Id("DateOfBirth")));
    if (const int gender = reply.GetItemAsInteger(node, Id("GenderID")))
        player.FGender = gender;
}

// Returns the first singles entry whose event has exactly this maximum age, or null. Entries
// without an event are passed over, as their event cannot be asked for an age.
TEntry* FindSinglesEntryByMaxAge(const TPlayer& player, int maxAge)
{
    for (TEntry* entry : *player.FEntries)
        if (entry->FEvent && !entry->FEvent->IsDoubles() && entry->FEvent->FMaxAge == maxAge)
            return entry;
    return nullptr;
}

// Gives 0 when the node has no Validation group. The node itself is not tested here, so callers
// make sure it exists.
int ValidationStatus(const TOrvaneXml& reply, TXMLNode* node)
{
    TXMLNode* validation = reply.GetGroup(node, Id("Validation"));
    return validation ? reply.GetItemAsInteger(validation, Id("Status")) : 0;
}

// Records a finding twice: in the findings for the caller and in the tournament's PlayerCheckList.
// The event may be null, but the player may not, since code 105 reads from it.
void AddFinding(TTournament& t, TValidationFindings& findings, TPlayer* player, TEvent* event, int code)
{
    TValidationFinding finding;
    finding.Player = player;
    finding.Event = event;
    finding.Code = code;
    finding.Remark = ValidationFindingRemark(code);
    // Only codes 1, 101 and 2 to 8 get a comment; the other codes leave it empty and carry just
    // the remark. The codes 2 to 8 concern an entry, so the event name goes in front: code 2 in an
    // event called MD gives "[MD] Has no partner". For code 105 the placeholder in the remark is
    // filled with the other tournament.
    if (code == 1 || code == 101)
        finding.Comment = finding.Remark;
    else if (code >= 2 && code <= 8)
        finding.Comment = QStringLiteral("[%1] ").arg(event ? event->FullName() : QString()) + finding.Remark;
    else if (code == 105)
        finding.Remark = finding.Remark.arg(player->FConcurrency);
    findings.Players << finding;
    TPlayerCheck* check = t.PlayerCheckList->Add();
    check->FPlayer = player;
    check->FComment = finding.Comment;
}
} // namespace

// Keeps the players the service can recognise: a member ID that is not blank, or a date of birth,
// is enough. A date of 0 means none is set. The order is kept, and ValidationCoverage derives the
// number of players left out from the shorter list.
QList<TPlayer*> PlayersToValidate(const QList<TPlayer*>& players)
{
    QList<TPlayer*> sent;
    for (TPlayer* player : players)
        if (!player->FMemberID.trimmed().isEmpty() || player->FDateOfBirth != 0)
            sent << player;
    return sent;
}

// A club can be looked up only by its club ID, so clubs with a blank one are left out;
// ValidationCoverage counts them as ClubsWithoutID.
QList<TClub*> ClubsToValidate(const QList<TClub*>& clubs)
{
    QList<TClub*> sent;
    for (TClub* club : clubs)
        if (!club->FClubID.trimmed().isEmpty())
            sent << club;
    return sent;
}

// Opens either kind of request. Init must come first, as it sets up the request for the action,
// and the header and login are then added to it.
void StartValidationRequest(TXZJSync& sync, const QString& action, const QString& userName, const QString& password)
{
    sync.Init(action);
    AddSyncHeader(sync, true);
    sync.AddLogin(userName, password);
}

// Adds the tournament node under which players or clubs are hung. The code comes from the UniCode
// setting unless a downloaded definition supplies its own; withGrading decides whether the
// organisation rules below are applied at all.
TXMLNode* AddValidationTournament(TXZJSync& sync, const TTournament& tournament, bool withGrading)
{
    QString code = ReadSettingString(QStringLiteral("UniCode"), QString());
    int grading = NoGrading;
    if (withGrading) {
        if (tournament.FOrganization == KOrganizationKNLTB) {
            for (const TTournamentInformation* info : *tournament.TournamentInformations) {
                if (info->FTournamentInformationType != titDownloaded)
                    continue;
                // Between categories 2 and 3 the last one in the list wins, and 14 counts only
                // while neither has been seen. With categories 14, 2, 14 the grading goes to 14,
                // then to 2, and stays 2. The code follows the chosen definition, but a definition
                // with an empty FUnicode leaves the earlier code standing.
                const int category = info->FCategory;
                // A definition of category 14 never replaces one of category 2 or 3.
                if (category == 2 || category == 3 || (category == 14 && grading != 2 && grading != 3)) {
                    grading = category;
                    if (!info->FUnicode.isEmpty())
                        code = info->FUnicode;
                }
            }
        } else if (tournament.FOrganization == KOrganizationGradingOwn1 ||
                   tournament.FOrganization == KOrganizationGradingOwn2) {
            grading = UnratedGrading;
        }
    }
    TXMLNode* node =
        sync.AddTournament(code, QStringLiteral("Tournament"), 0, tournament.FSport, tournament.FTournamentType);
    if (grading != NoGrading)
        sync.AddIntegerItem(node, Id("GradingID"), grading);
    return node;
}

// The node carries the local player ID, which MatchValidationPlayers later looks for in the reply.
// Empty texts, an unset country and an unset birth date are left out, while the gender is sent
// even when it is 0.
TXMLNode* AddValidationPlayer(TXZJSync& sync, TXMLNode* tournamentNode, const TPlayer& player)
{
    TXMLNode* node = sync.AddPlayer(tournamentNode, player.ID());
    AddTrimmedItem(sync, node, "MemberID", player.FMemberID);
    AddTrimmedItem(sync, node, "Lastname", player.FName);
    AddTrimmedItem(sync, node, "Middlename", player.FMiddleName);
    AddTrimmedItem(sync, node, "Firstname", player.FFirstName);
    if (player.FCountry)
        AddTrimmedItem(sync, node, "Country", player.FCountry->FOrvaneCode);
    sync.AddIntegerItem(node, Id("GenderID"), player.FGender);
    // A date of 0 means unknown; sending it would give the service a real but wrong day to
    // compare.
    if (player.FDateOfBirth != 0)
        sync.AddDateTimeItem(node, Id("DateOfBirth"), player.FDateOfBirth);
    return node;
}

// Describes the downloaded tournament definitions with their events and entries. The events and
// entries are added to the tournament node itself, next to the definition nodes, not inside them.
void AddValidationDefinitions(TXZJSync& sync, TXMLNode* tournamentNode, const TTournament& tournament)
{
    // The event ID is a separate parameter because it can differ from the event that holds the
    // entries: for a child event the parent's ID is passed.
    const auto addEntries = [&sync, tournamentNode](const TEvent& event, int eventID) {
        for (const TEntry* entry : *event.FEntries) {
            // An entry is identified by its first player, so one without it cannot be sent. The
            // second player is optional and added only when there is one.
            if (!entry->FPlayer1)
                continue;
            TXMLNode* node = sync.AddEntry(tournamentNode, entry->ID(), eventID, entry->FPlayer1->ID());
            if (entry->FPlayer2)
                sync.AddIntegerItem(node, Id("Player2ID"), entry->FPlayer2->ID());
        }
    };
    for (const TTournamentInformation* info : *tournament.TournamentInformations) {
        if (info->FTournamentInformationType != titDownloaded)
            continue;
        TXMLNode* definition = sync.AddTournamentDefinition(tournamentNode, info->ID());
        sync.AddStringItem(definition, Id("Number"), info->FTournamentID);
        for (const TEvent* event : *info->FEvents) {
            // Child events are not sent as events of their own; their entries follow with the
            // parent. With parent 10 and child 11, the entries of both are sent with event ID 10.
            if (event->FParentEvent)
                continue;
            TXMLNode* node = sync.AddEvent(tournamentNode, event->ID(), event->FName);
            sync.AddStringItem(node, Id("Code"), event->FForeignID);
            sync.AddIntegerItem(node, Id("GenderID"), event->FGender);
            sync.AddIntegerItem(node, Id("GameTypeID"), event->FEventType);
            sync.AddIntegerItem(node, Id("Min_Age"), event->FMinAge);
            sync.AddIntegerItem(node, Id("Max_Age"), event->FMaxAge);
            if (event->FMinLevel)
                sync.AddIntegerItem(node, Id("Min_LevelID"), event->FMinLevel->ID());
            // The maximum level goes under the plain name LevelID, while the minimum has
            // Min_LevelID. Both are left out when the event sets no such limit.
            if (event->FMaxLevel)
                sync.AddIntegerItem(node, Id("LevelID"), event->FMaxLevel->ID());
            sync.AddIntegerItem(node, Id("GradingID"), event->FGrading);
            sync.AddIntegerItem(node, Id("SubGradingID"), event->FSubGrading);
            sync.AddIntegerItem(node, Id("SubGrading2ID"), event->FSubGrading2);
            addEntries(*event, event->ID());
            // The service knows only the parent event: its children's entries go in under the parent.
            for (const TEvent* child : *event->FChildEvents)
                addEntries(*child, event->ID());
        }
    }
}

// Writes all players it is given, without filtering, so the list should come from
// PlayersToValidate. Definitions are added last and only if the setting asks for them, since they
// refer to players by the same IDs.
void BuildPlayerValidationRequest(TXZJSync& sync, const TTournament& tournament, const QList<TPlayer*>& players,
                                  const QString& userName, const QString& password)
{
    StartValidationRequest(sync, QLatin1String(ValidateEntriesAction), userName, password);
    TXMLNode* node = AddValidationTournament(sync, tournament, true);
    for (const TPlayer* player : players)
        AddValidationPlayer(sync, node, *player);
    if (ValidateWithTournamentDefinitions)
        AddValidationDefinitions(sync, node, tournament);
}

// Uses the same opening as the player request but without grading, so the tournament code is
// always the UniCode setting. Each club carries its local ID, by which MatchValidationClubs finds
// it again.
void BuildClubValidationRequest(TXZJSync& sync, const TTournament& tournament, const QList<TClub*>& clubs,
                                const QString& userName, const QString& password)
{
    StartValidationRequest(sync, QLatin1String(ValidateClubsAction), userName, password);
    TXMLNode* node = AddValidationTournament(sync, tournament, false);
    for (const TClub* club : clubs) {
        TXMLNode* clubNode = sync.AddClub(node, club->ID(), club->FName);
        sync.AddStringItem(clubNode, Id("Number"), club->FClubID.trimmed());
    }
}

// Null when the result, the tournament or the Players group is absent. MatchValidationPlayers
// accepts that null and then matches nobody.
TXMLNode* ValidationPlayersNode(const TXZJSync& reply)
{
    TXMLNode* tournament = ResultTournament(reply);
    return tournament ? reply.GetGroup(tournament, Id("Players")) : nullptr;
}

TXMLNode* ValidationClubsNode(const TXZJSync& reply)
{
    TXMLNode* tournament = ResultTournament(reply);
    return tournament ? reply.GetGroup(tournament, Id("Clubs")) : nullptr;
}

// Links each reply node to the player whose local ID was sent. If the reply repeats an ID, the
// last node wins; a player whose ID does not occur keeps the node value it had, and one left at
// null is skipped when applying and counted as unanswered. The nodes stay the property of the
// reply.
void MatchValidationPlayers(const TOrvaneXml& reply, TXMLNode* playersNode, std::vector<TValidationPlayer>& players)
{
    for (TXMLNode* child : ReplyChildren(playersNode)) {
        const int id = reply.GetItemAsInteger(child, Id("ID"));
        for (TValidationPlayer& player : players)
            if (player.Player->ID() == id)
                player.PlayerNode = child;
    }
}

// Works for clubs as MatchValidationPlayers does for players, on the club's local ID instead of
// its club number, which the reply may change.
void MatchValidationClubs(const TOrvaneXml& reply, TXMLNode* clubsNode, std::vector<TValidationClub>& clubs)
{
    for (TXMLNode* child : ReplyChildren(clubsNode)) {
        const int id = reply.GetItemAsInteger(child, Id("ID"));
        for (TValidationClub& club : clubs)
            if (club.Club->ID() == id)
                club.ClubNode = child;
    }
}

// Finds or creates the club named in a Group node, and first its district, which is the Group
// nested inside it. With keepDistrict true an existing club is returned unchanged; a newly created
// club gets the district either way. New clubs and districts are saved here at once, whatever the
// caller later does with the player.
TClub* ValidationClubOfGroup(TTournament& t, const TOrvaneXml& reply, TXMLNode* group, bool keepDistrict)
{
    TXMLNode* districtGroup = reply.GetGroup(group, Id("Group"));
    TDistrict* district = nullptr;
    const QString districtName = districtGroup ? reply.GetItemAsString(districtGroup, Id("Name")) : QString();
    if (!districtName.isEmpty()) {
        const QString code = reply.GetItemAsString(districtGroup, Id("Number"));
        // Districts are recognised by code, not by name, so a renamed district is still found and
        // keeps its local name.
        district = t.Districts->FindDistrictCode(code);
        if (!district) {
            district = t.Districts->Add();
            district->FName = districtName;
            district->FCode = code;
            district->FAbbreviation = reply.GetItemAsString(districtGroup, Id("Abbreviation"));
            district->Save();
        }
    }
    const QString name = reply.GetItemAsString(group, Id("Name"));
    // A club without a name is not created. The district has been handled by then, so a new one
    // may already have been stored.
    if (name.isEmpty())
        return nullptr;
    const QString number = reply.GetItemAsString(group, Id("Number"));
    TClub* club = t.Clubs->FindClubID(number);
    // An existing club keeps its name and abbreviation. Its district is filled in only if it has
    // none, so a choice made in the tournament is not overwritten.
    if (!club) {
        club = t.Clubs->Add();
        club->FName = name;
        club->FAbbreviation = reply.GetItemAsString(group, Id("Abbreviation"));
        club->FClubID = number;
        club->SetDistrict(district);
        club->Save();
    } else if (!keepDistrict && !club->FDistrict && district) {
        club->SetDistrict(district);
        club->Save();
    }
    return club;
}

// Takes over everything the service knows about one player, but only if the status is validated;
// otherwise the player stays as it was and false is returned. The status is stored in the record
// in both cases, because CollectValidationFindings needs it. PlayerNode must be set.
bool ApplyPlayerValidation(const TOrvaneXml& reply, TValidationPlayer& vp)
{
    // Works on the global tournament, which must exist. ApplyValidationResults opens its
    // transaction on the tournament it receives, so both have to be the same object.
    TTournament& t = *::Tournament;
    TPlayer& player = *vp.Player;
    TXMLNode* node = vp.PlayerNode;
    vp.ValidationResult = ValidationStatus(reply, node);
    if (vp.ValidationResult != ValidationStatusValidated)
        return false;
    ApplyIdentity(t, reply, node, player);
    if (t.FOrganization == KOrganizationLTA) {
        if (TXMLNode* playGroup = reply.GetGroup(node, Id("PlayGroup")))
            player.FCounty = t.Counties->FindCode(reply.GetItemAsString(playGroup, Id("Number")));
        // Recent form comes per age group and is stored on an entry: a form with Max_Age 14 goes
        // to the player's first singles entry in an event with maximum age 14. Without such an
        // entry it is dropped.
        for (TXMLNode* form : ReplyChildren(reply.GetGroup(node, Id("RecentForm")))) {
            TEntry* entry = FindSinglesEntryByMaxAge(player, reply.GetItemAsInteger(form, Id("Max_Age")));
            TXMLNode* entryNode = reply.GetGroup(form, Id("Entry"));
            if (entry && entryNode) {
                entry->FRecentForm = reply.GetItemAsInteger(entryNode, Id("RecentForm"));
                entry->Save();
            }
        }
    }
    ApplyBirthAndGender(reply, node, player);
    if (TXMLNode* flags = reply.GetGroup(node, Id("Flags")))
        ApplyFlags(reply, flags, player, true);
    if (UseAsianNames)
        player.FHasAsianName = reply.GetItemAsInteger(node, Id("NameTypeID")) == 1;
    if (TXMLNode* levels = reply.GetGroup(node, Id("Levels")))
        ApplyLevels(t, reply, levels, player);
    for (TXMLNode* child : ReplyChildren(reply.GetGroup(node, Id("Ratings"))))
        ApplyRatingGroup(t, reply, child, player, reply.GetItemAsInteger(child, Id("TypeID")));
    // The single Rating group is stored as type 1. It comes after the Ratings list, so when both
    // hold type 1 the values present here win.
    if (TXMLNode* rating = reply.GetGroup(node, Id("Rating")))
        ApplyRatingGroup(t, reply, rating, player, 1);
    if (TXMLNode* rankings = reply.GetGroup(node, Id("Ranking")))
        ApplyRankings(t, reply, rankings, player);
    if (TXMLNode* group = reply.GetGroup(node, Id("Group")))
        if (TClub* club = ValidationClubOfGroup(t, reply, group, false))
            player.SetClub(club);
    ApplyParaClass(t, reply, node, player);
    player.FValidated = true;
    // The player is saved once, after all its own fields are set. The level, rating, ranking and
    // recent-form entries were already saved one by one above.
    player.Save();
    return true;
}

// Stores the status in any case, for the findings, and changes the club only when it was
// validated. Name and number are then replaced by the service's; ClubNode must be set.
bool ApplyClubValidation(const TOrvaneXml& reply, TValidationClub& vc)
{
    vc.ValidationResult = ValidationStatus(reply, vc.ClubNode);
    if (vc.ValidationResult != ValidationStatusValidated)
        return false;
    vc.Club->FName = reply.GetItemAsString(vc.ClubNode, Id("Name"));
    vc.Club->FClubID = reply.GetItemAsString(vc.ClubNode, Id("Number"));
    vc.Club->FValidated = true;
    vc.Club->Save();
    return true;
}

// Rounds to 1 to 4 decimals and returns the value untouched for other settings, so 0 means no
// rounding here, not whole numbers. With 2 decimals, 3.14159 becomes 314.159, is rounded to 314
// and gives 3.14.
double RoundValidationRating(double value, int decimals)
{
    if (decimals < 1 || decimals > 4)
        return value;
    const double factor = std::pow(10.0, decimals);
    return double(Round(value * factor)) / factor;
}

// Does not look at the validation status, so a player who was answered but not validated still
// gets these values. Without a node or a QVR group the stored record is left alone; with one, all
// four values are overwritten.
bool ApplyQVRValues(const TOrvaneXml& reply, const TValidationPlayer& vp)
{
    TXMLNode* qvr = vp.PlayerNode ? reply.GetGroup(vp.PlayerNode, Id("QVR")) : nullptr;
    if (!qvr)
        return false;
    TPlayerQVR* record = vp.Player->FTPlayerQVR.get();
    record->FQVRSinglesPoints = RoundValidationRating(reply.GetItemAsFloat(qvr, Id("Singles")), RatingDecimals);
    record->FQVRDoublesPoints = RoundValidationRating(reply.GetItemAsFloat(qvr, Id("Doubles")), RatingDecimals);
    record->FQVRSinglesConfidence = reply.GetItemAsInteger(qvr, Id("SinglesConfidence"));
    record->FQVRDoublesConfidence = reply.GetItemAsInteger(qvr, Id("DoublesConfidence"));
    record->Save();
    return true;
}

// Follows ApplyQVRValues, but stores the points exactly as sent, without rounding to
// RatingDecimals. The record is saved on its own, apart from the player.
bool ApplyUTRValues(const TOrvaneXml& reply, const TValidationPlayer& vp)
{
    TXMLNode* utr = vp.PlayerNode ? reply.GetGroup(vp.PlayerNode, Id("UTR")) : nullptr;
    if (!utr)
        return false;
    TPlayerUTR* record = vp.Player->FTPlayerUTR.get();
    record->FSinglesPoints = reply.GetItemAsFloat(utr, Id("Singles"));
    record->FSinglesPoints2 = reply.GetItemAsFloat(utr, Id("Singles2"));
    record->FSinglesStatus = reply.GetItemAsInteger(utr, Id("SinglesStatus"));
    record->FSinglesMasked = reply.GetItemAsInteger(utr, Id("SinglesMasked"));
    record->FDoublesPoints = reply.GetItemAsFloat(utr, Id("Doubles"));
    record->FDoublesPoints2 = reply.GetItemAsFloat(utr, Id("Doubles2"));
    record->FDoublesStatus = reply.GetItemAsInteger(utr, Id("DoublesStatus"));
    record->FDoublesMasked = reply.GetItemAsInteger(utr, Id("DoublesMasked"));
    record->FColorBallRating = reply.GetItemAsInteger(utr, Id("ColorBallRating"));
    record->FColorBallRatingValue = reply.GetItemAsInteger(utr, Id("ColorBallRatingValue"));
    record->Save();
    return true;
}

// Replaces the contact data by what the service sent, also where the player already had something;
// CompleteContactData is the variant that fills only empty fields. Empty items never erase a
// stored value.
bool ApplyContactData(const TOrvaneXml& reply, const TValidationPlayer& vp)
{
    TXMLNode* node = vp.PlayerNode;
    if (!node)
        return false;
    TPlayer& player = *vp.Player;
    const auto text = [&](const char* id) { return reply.GetItemAsString(node, Id(id)); };
    // The three address lines are replaced as one block, decided by the first. Otherwise a new
    // street could end up above an old second line.
    if (!text("Address1").isEmpty()) {
        player.FAddress = text("Address1");
        player.FAddress2 = text("Address2");
        player.FAddress3 = text("Address3");
    }
    const auto replace = [&](QString& field, const char* id) {
        if (!text(id).isEmpty())
            field = text(id);
    };
    replace(player.FPostalCode, "PostalCode");
    replace(player.FCity, "City");
    replace(player.FPhone, "Phone");
    replace(player.FPhoneOffice, "Phone2");
    replace(player.FMobile, "Mobile");
    replace(player.FEmail, "Email");
    player.Save();
    return true;
}

// Applies both replies in one transaction that is committed at the end. Players and clubs must
// have been matched before, as those without a node are skipped.
void ApplyValidationResults(TTournament& tournament, const TOrvaneXml& playerReply,
                            std::vector<TValidationPlayer>& players, const TOrvaneXml& clubReply,
                            std::vector<TValidationClub>& clubs)
{
    TTransactionGuard transaction(&tournament);
    for (TValidationPlayer& player : players) {
        if (!player.PlayerNode)
            continue;
        // The outcome is deliberately not tested: contact data, QVR and UTR are applied to every
        // player with a node, whether validated or not.
        ApplyPlayerValidation(playerReply, player);
        if (OrganizationIn(KContactOrganizations, tournament.FOrganization))
            ApplyContactData(playerReply, player);
        if (UseQVR)
            ApplyQVRValues(playerReply, player);
        if (UseUTR)
            ApplyUTRValues(playerReply, player);
    }
    for (TValidationClub& club : clubs)
        if (club.ClubNode)
            ApplyClubValidation(clubReply, club);
    // Set before Commit, so that the transaction already carries the list type when it is
    // committed.
    transaction->PlayerListType = pltValidate;
    transaction.Commit();
}

// Codes 2 to 8 belong to an entry in an event, 1 and 101 to 106 to the player as such. AddFinding
// relies on this split when it builds the comment. An unknown code gives an empty text.
QString ValidationFindingRemark(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Player not found in database");
    case 2:
        return QStringLiteral("Has no partner");
    case 3:
        return QStringLiteral("Is entered in a ladies event");
    case 4:
        return QStringLiteral("Is entered in a mens event");
    case 5:
        return QStringLiteral("Has incorrect level");
    case 6:
        return QStringLiteral("Has incorrect age");
    case 7:
        return QStringLiteral("2 men in mixed event");
    case 8:
        return QStringLiteral("2 women in mixed event");
    case 101:
        return QStringLiteral("No active membership");
    case 102:
        return QStringLiteral("Suspended");
    case 103:
        return QStringLiteral("Medical certificate not valid");
    case 104:
        return QStringLiteral("Max tournaments");
    // The placeholder is still open here; AddFinding fills it with the player's FConcurrency, so a
    // direct caller sees the raw %1.
    case 105:
        return QStringLiteral("Accepted in other tournament(%1)");
    case 106:
        return QStringLiteral("Safesport certificate not valid");
    default:
        return QString();
    }
}

QString ValidationTally(int validated, int total)
{
    return QStringLiteral("%1/%2").arg(validated).arg(total);
}

// Counts what was left unchecked, and why. With 10 players asked, 8 sent and 1 of those without a
// reply node, PlayersWithoutIdentity is 2 and PlayersUnanswered 1. The sent lists must be drawn
// from the asked ones, or the subtraction no longer means anything.
TValidationCoverage ValidationCoverage(const QList<TPlayer*>& playersAsked, const std::vector<TValidationPlayer>& sent,
                                       const QList<TClub*>& clubsAsked, const std::vector<TValidationClub>& clubsSent)
{
    TValidationCoverage coverage;
    coverage.PlayersAsked = int(playersAsked.size());
    // Counted from what was sent: applying the reply may have changed the member IDs since.
    coverage.PlayersWithoutIdentity = coverage.PlayersAsked - int(sent.size());
    for (const TValidationPlayer& player : sent)
        if (!player.PlayerNode)
            ++coverage.PlayersUnanswered;
    coverage.ClubsAsked = int(clubsAsked.size());
    coverage.ClubsWithoutID = coverage.ClubsAsked - int(clubsSent.size());
    for (const TValidationClub& club : clubsSent)
        if (!club.ClubNode)
            ++coverage.ClubsUnanswered;
    return coverage;
}

namespace {
// Chooses the singular only for exactly 1: "1 player", but "0 players" and "2 players".
QString Count(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}
} // namespace

// Builds the closing message. An empty text comes back when everything was checked and there are
// findings, so the caller must be prepared for it; when something was left out, the message states
// the numbers and the reasons instead.
QString ValidationCompletionText(const TValidationCoverage& c, bool findings)
{
    if (c.PlayersAsked == 0 && c.ClubsAsked == 0)
        return QStringLiteral("There are no players to validate.");
    if (c.Complete())
        return findings ? QString() : QStringLiteral("The validation is completed without errors.");
    // Starts with a space because it is appended directly to a count such as "1 player".
    const QString unanswered = QStringLiteral(" not checked: the service's reply does not mention them.");
    QStringList lines;
    lines
        << QStringLiteral("%1 of %2 checked.").arg(c.PlayersChecked()).arg(Count(c.PlayersAsked, "player", "players"));
    if (c.PlayersWithoutIdentity > 0)
        lines << Count(c.PlayersWithoutIdentity, "player", "players") +
                     QStringLiteral(" not checked: with neither a member ID nor a date of birth they cannot be sent "
                                    "to the service.");
    if (c.PlayersUnanswered > 0)
        lines << Count(c.PlayersUnanswered, "player", "players") + unanswered;
    if (c.ClubsAsked > 0) {
        lines << QStringLiteral("%1 of %2 checked.").arg(c.ClubsChecked()).arg(Count(c.ClubsAsked, "club", "clubs"));
        if (c.ClubsWithoutID > 0)
            lines << Count(c.ClubsWithoutID, "club", "clubs") +
                         QStringLiteral(" not checked: without a club ID they cannot be sent to the service.");
        if (c.ClubsUnanswered > 0)
            lines << Count(c.ClubsUnanswered, "club", "clubs") + unanswered;
    }
    // The message claims an absence of errors only if at least one player or club was really
    // checked; with nothing checked and no findings, no closing sentence is added.
    if (findings)
        lines << QStringLiteral("The errors found are listed.");
    else if (c.PlayersChecked() + c.ClubsChecked() > 0)
        lines << QStringLiteral("No errors were found in what was checked.");
    return lines.join(QStringLiteral("\r\n"));
}

// Run this after ApplyValidationResults, since it reads the status, flags and genders stored
// there. It rebuilds PlayerCheckList from scratch and counts players, entries and clubs
// separately: an error in an entry does not make the player count as failed.
TValidationFindings CollectValidationFindings(TTournament& t, const std::vector<TValidationPlayer>& players,
                                              const std::vector<TValidationClub>& clubs,
                                              const QString& tournamentNumber)
{
    TValidationFindings findings;
    t.PlayerCheckList->Clear();
    for (const TValidationPlayer& vp : players) {
        TPlayer* player = vp.Player;
        ++findings.PlayersTotal;
        // Remembering the size shows afterwards whether the player checks added anything. The
        // comparison must stay ahead of the entry loop, or entry findings would count against the
        // player as well.
        const int before = findings.Players.size();
        if (vp.ValidationResult == ValidationStatusNotFound)
            AddFinding(t, findings, player, nullptr, 1);
        if (UseMembershipStatus) {
            const int flags = player->FValidationFlags;
            // The order of this table is the order in which a player's findings are listed. One
            // player can get several: a set with vfNoActiveMembership and vfSuspension gives codes
            // 101 and 102.
            const std::pair<int, int> flagCodes[] = {{vfNoActiveMembership, 101},
                                                     {vfSuspension, 102},
                                                     {vfMaxTournaments, 104},
                                                     {vfMedicalCertificate, 103},
                                                     {vfSafeSportCertificate, 106}};
            for (const auto& [flag, code] : flagCodes)
                if (flags & flag)
                    AddFinding(t, findings, player, nullptr, code);
            // Acceptance in this very tournament is no conflict, so an equal number, ignoring
            // case, gives no finding. An empty value means no acceptance is known.
            if (!player->FConcurrency.isEmpty() &&
                player->FConcurrency.compare(tournamentNumber, Qt::CaseInsensitive) != 0)
                AddFinding(t, findings, player, nullptr, 105);
        }
        if (findings.Players.size() == before)
            ++findings.PlayersValidated;
        // Entries are visited per player, so an entry held by two players in the list is checked
        // and counted for both of them.
        for (TEntry* entry : *player->FEntries) {
            TEvent* event = entry->FEvent;
            if (!event)
                continue;
            ++findings.EntriesTotal;
            bool failed = false;
            // Reports the code and also marks the entry as failed, so that it is not counted in
            // EntriesValidated. One entry can fail on several codes and still counts as one.
            const auto fail = [&](int code) {
                AddFinding(t, findings, player, event, code);
                failed = true;
            };
            if (event->IsDoubles() && !entry->FPlayer2)
                fail(2);
            switch (event->CheckPlayerGender(player)) {
            case 1:
                fail(3);
                break;
            case 2:
                fail(4);
                break;
            default:
                break;
            }
            // Two men or two women in a mixed event are reported but do not make the entry invalid.
            if (event->FGender == 3 && entry->FPlayer1 && entry->FPlayer2 &&
                entry->FPlayer1->FGender == entry->FPlayer2->FGender) {
                // Equal genders alone are not enough: two players with gender 0 are equal too, but
                // get no finding because neither branch matches.
                if (entry->FPlayer1->FGender == 1)
                    AddFinding(t, findings, player, event, 7);
                else if (entry->FPlayer1->FGender == 2)
                    AddFinding(t, findings, player, event, 8);
            }
            if (event->CheckPlayerLevel(player) != 0)
                fail(5);
            if (event->CheckPlayerAge(player) != 0)
                fail(6);
            if (!failed)
                ++findings.EntriesValidated;
        }
    }
    // Only the status for not found counts against a club. ValidationCoverage tells separately how
    // many clubs got no answer.
    for (const TValidationClub& club : clubs) {
        ++findings.ClubsTotal;
        if (club.ValidationResult == ValidationStatusNotFound)
            findings.ClubsNotFound << club.Club;
        else
            ++findings.ClubsValidated;
    }
    return findings;
}

// With allPlayers set, everyone is returned, including players validated before. Otherwise a
// player must be unvalidated and have at least one entry placed in a stage other than an excluded
// one.
QList<TPlayer*> InteractiveValidationPlayers(const TTournament& tournament, bool allPlayers)
{
    QList<TPlayer*> players;
    for (TPlayer* player : *tournament.Players) {
        if (allPlayers) {
            players << player;
            continue;
        }
        if (player->FValidated)
            continue;
        bool entered = false;
        for (const TEntry* entry : *player->FEntries) {
            // Only the first stage entry of an entry decides. An entry without stage entries, or
            // whose first one has no stage, does not count as entered.
            const TStageEntry* first = entry->FStageEntries->Count() > 0 ? entry->FStageEntries->Get(0) : nullptr;
            if (first && first->FStage && first->FStage->FStageType != stExclude)
                entered = true;
        }
        if (entered)
            players << player;
    }
    return players;
}

// Looks up one player's answer and copies it for comparison. False means either that the ID is not
// in the reply or that its status is not validated; the first node with the ID settles it. The
// node kept in data belongs to the reply, which must outlive its use in
// ApplyInteractiveValidation.
bool FindValidatedPlayerNode(const TTournament& tournament, const TOrvaneXml& reply, TXMLNode* playersNode,
                             int playerID, TOnlinePlayerData& data)
{
    // Cleared first, so that after a false result no values of an earlier player remain.
    data = TOnlinePlayerData();
    for (TXMLNode* child : ReplyChildren(playersNode)) {
        if (reply.GetItemAsInteger(child, Id("ID")) != playerID)
            continue;
        if (ValidationStatus(reply, child) != ValidationStatusValidated)
            return false;
        data.Node = child;
        data.MemberID = reply.GetItemAsString(child, Id("MemberID"));
        data.LastName = reply.GetItemAsString(child, Id("Lastname"));
        data.FirstName = reply.GetItemAsString(child, Id("Firstname"));
        data.MiddleName = reply.GetItemAsString(child, Id("Middlename"));
        data.Gender = reply.GetItemAsInteger(child, Id("GenderID"));
        data.NameType = reply.GetItemAsInteger(child, Id("NameTypeID"));
        data.Country = reply.GetItemAsString(child, Id("Country"));
        // The reply uses the Orvane code, while ValidationDifferences compares with the country's
        // FCode, so the code is translated here. An unknown code is kept as received.
        if (TCountry* country = tournament.Countries->FindOrvaneCode(data.Country))
            data.Country = country->FCode;
        data.HasDateOfBirth = reply.NodeExists(child, Id("DateOfBirth"));
        if (data.HasDateOfBirth)
            data.DateOfBirth = reply.GetItemAsDateTime(child, Id("DateOfBirth"));
        return true;
    }
    return false;
}

// Lists in words where the player differs from the service's data; an empty list means the data
// can be taken over without asking. If only the member ID differs the list is emptied, but if the
// family name differs as well both lines are returned.
QStringList ValidationDifferences(const TPlayer& player, const TOnlinePlayerData& data, int edition)
{
    QStringList lines;
    bool memberID = false;
    if (edition != 5 && player.FMemberID.compare(data.MemberID, Qt::CaseInsensitive) != 0) {
        lines << QStringLiteral("Member-ID is different.");
        memberID = true;
    }
    if (CompareTextIgnoreAccents(player.FName, data.LastName) != 0)
        lines << QStringLiteral("Family name is different.");
    if (CompareTextIgnoreAccents(player.FFirstName, data.FirstName) != 0)
        lines << QStringLiteral("Given name is different.");
    const QString country = player.FCountry ? player.FCountry->FCode : QString();
    // Nationality, gender and birth date count as different only when both sides have a value;
    // something unknown on one side is no contradiction.
    if (!country.isEmpty() && !data.Country.isEmpty() && country.compare(data.Country, Qt::CaseInsensitive) != 0)
        lines << QStringLiteral("Nationality is different.");
    if (player.FGender != 0 && data.Gender != 0 && player.FGender != data.Gender)
        lines << QStringLiteral("Gender is different.");
    // Only the whole part, the day, is compared. 36526.0 and 36526.75 are the same date at
    // different times and give no difference.
    if (data.HasDateOfBirth && player.FDateOfBirth != 0 &&
        std::trunc(double(player.FDateOfBirth)) != std::trunc(data.DateOfBirth))
        lines << QStringLiteral("Date of birth is different.");
    if (UseAsianNames && (player.FHasAsianName ? 1 : 0) != data.NameType)
        lines << QStringLiteral("NameType is different.");
    // The service's member ID is taken over: differing in it alone is no reason to stop.
    if (memberID && lines.size() == 1)
        lines.clear();
    return lines;
}

// Takes over the answer for a single player, without the levels, ratings, rankings and recent form
// that the batch route applies. The status is checked again because data may be empty after a
// failed search; in that case the player is not touched and false is returned.
bool ApplyInteractiveValidation(TTournament& t, const TOrvaneXml& reply, const TOnlinePlayerData& data, TPlayer& player,
                                bool saveNow)
{
    TXMLNode* node = data.Node;
    if (!node || ValidationStatus(reply, node) != ValidationStatusValidated)
        return false;
    ApplyIdentity(t, reply, node, player);
    ApplyBirthAndGender(reply, node, player);
    if (TXMLNode* flags = reply.GetGroup(node, Id("Flags")))
        ApplyFlags(reply, flags, player, false);
    if (UseAsianNames)
        player.FHasAsianName = reply.GetItemAsInteger(node, Id("NameTypeID")) == 1;
    // Passing true leaves the district of an existing club as it is. A club or district new to the
    // tournament is saved at once, even when saveNow is false.
    if (TXMLNode* group = reply.GetGroup(node, Id("Group")))
        if (TClub* club = ValidationClubOfGroup(t, reply, group, true))
            player.SetClub(club);
    ApplyParaClass(t, reply, node, player);
    player.FValidated = true;
    // With saveNow false the changes stay in the player object and the caller has to save it.
    if (saveNow)
        player.Save();
    return true;
}

// Fills only contact fields that are still empty and never replaces what was entered. The result
// tells whether something was filled in, but saving depends on saveNow alone.
bool CompleteContactData(const TOrvaneXml& reply, TXMLNode* node, TPlayer& player, bool saveNow)
{
    if (!node)
        return false;
    bool filled = false;
    const auto text = [&](const char* id) { return reply.GetItemAsString(node, Id(id)); };
    // The first address line decides for all three. If it is empty and the service has one, lines
    // two and three are replaced along with it, so the address stays one whole.
    if (player.FAddress.isEmpty() && !text("Address1").isEmpty()) {
        player.FAddress = text("Address1");
        player.FAddress2 = text("Address2");
        player.FAddress3 = text("Address3");
        filled = true;
    }
    const auto fill = [&](QString& field, const char* id) {
        if (field.isEmpty() && !text(id).isEmpty()) {
            field = text(id);
            filled = true;
        }
    };
    fill(player.FPostalCode, "PostalCode");
    fill(player.FCity, "City");
    fill(player.FPhone, "Phone");
    fill(player.FPhoneOffice, "Phone2");
    fill(player.FMobile, "Mobile");
    fill(player.FEmail, "Email");
    if (saveNow)
        player.Save();
    return filled;
}
