// Group entries: one entry of a club's online registration taken into the tournament.
#include "model/OrvaneTournament.h"
#include "online/OnlineEntries.h"
#include "online/OnlineEntryTaking.h"
#include "online/OnlineEntryWrites.h"

namespace {
// NameTypeID of a player group whose family name comes first.
constexpr int FamilyNameFirst = 1;
// The organisation whose players carry their club's district code as their state.
constexpr int DistrictStateOrganization = 34;

// Only the removed entries referred to the athlete: anything else (money, messages, code violations, prize
// money, team places, notes) is history the tournament keeps, and him with it.
bool NothingElseRefersTo(const TTournament& t, const TPlayer* player)
{
    // The player's own entry list is checked too, so an entry that was kept because it has matches
    // keeps the player as well.
    if (!player->FEntries->IsEmpty() || !player->FPayments->IsEmpty() || !player->FTournamentMessages->IsEmpty() ||
        !player->FCodeViolations->IsEmpty() || !player->FPlayerPrizeMoneys->IsEmpty() ||
        !player->FWithdrawals->IsEmpty() || !player->FMatchWarnings->IsEmpty() || !player->FTeamPlayers->IsEmpty() ||
        !player->FSubMatches->IsEmpty())
        return false;
    // Notes are searched through the tournament's list, by the player each one points to.
    for (const TNote* note : *t.Notes)
        if (note->FPlayer == player)
            return false;
    return true;
}

// The district of a club group's nested group: found by its code, or made; none without the nested group.
TDistrict* GroupDistrict(const TOrvaneXml& x, TXMLNode* clubGroup)
{
    TXMLNode* districtGroup = ReplyGroup(x, clubGroup, "Group");
    if (!districtGroup)
        return nullptr;
    TTournament& t = *::Tournament;
    const QString code = ReplyText(x, districtGroup, "Number");
    // A district that is found is used unchanged; the name and abbreviation from the reply are
    // stored only when it is made here.
    TDistrict* district = t.Districts->FindDistrictCode(code);
    if (!district) {
        district = t.Districts->Add();
        district->FName = ReplyText(x, districtGroup, "Name");
        district->FCode = code;
        district->FAbbreviation = ReplyText(x, districtGroup, "Abbreviation");
        district->Save();
    }
    return district;
}

// Overwrites the club's name, number, abbreviation and district with those of the reply. The
// district may be null, when the club group has no nested group.
void WriteGroupClub(const TOrvaneXml& x, TXMLNode* clubGroup, TClub* club, TDistrict* district)
{
    club->FName = ReplyText(x, clubGroup, "Name");
    club->FClubID = ReplyText(x, clubGroup, "Number");
    club->FAbbreviation = ReplyText(x, clubGroup, "Abbreviation");
    club->SetDistrict(district);
    club->Save();
}
} // namespace

// The result tells only whether the write succeeded. TakeGroupEntry returns nothing, so an entry
// it leaves early, for instance for want of an event, is not reported as a failure.
bool TOnlineEntryTaker::GroupEntryToTournament(TXMLNode* groupEntry)
{
    FSavedClubs.clear();
    const bool written = WriteOnlineRecord([&] { TakeGroupEntry(groupEntry); }, FSavedClubs);
    FSavedClubs.clear();
    return written;
}

// Takes the registering club and its payments first, then either removes entries or takes the
// players, the entry, its stage, the seeds and the rankings. The club and payments are therefore
// taken even when the entry itself leads to nothing.
void TOnlineEntryTaker::TakeGroupEntry(TXMLNode* groupEntry)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    // The registration record holds the group entry in its GroupEntries group.
    TXMLNode* lines = groupEntry->Parent();
    TXMLNode* record = lines ? lines->Parent() : nullptr;
    if (!record)
        return;
    const int registrationStatus = ReplyInt(x, record, "Status");

    TClub* registering = nullptr;
    // The registering club is found by its number or added, and its contact details are replaced
    // by those of the person who registered. Comments are appended to the memo instead.
    if (TXMLNode* clubGroup = ReplyGroup(x, record, "Group")) {
        const QString number = ReplyText(x, clubGroup, "Number");
        registering = t.Clubs->FindClubID(number);
        if (!registering)
            registering = t.Clubs->Add();
        registering->FName = ReplyText(x, clubGroup, "Name");
        registering->FClubID = number;
        // Trimming removes the space left over when the first or last name is empty.
        registering->FContact =
            (ReplyText(x, record, "FirstName") + QLatin1Char(' ') + ReplyText(x, record, "LastName")).trimmed();
        registering->FPhone = ReplyText(x, record, "PhoneHome");
        registering->FEmail = ReplyText(x, record, "Email");
        AppendComments(registering->FMemo, ReplyText(x, record, "Comments"));
        SaveClub(registering);
    }
    // No player is passed, because these payments belong to the club's registration and not to one
    // entrant.
    if (registering)
        TakePayments(record, nullptr, registering);

    TXMLNode* group1 = ReplyGroup(x, groupEntry, "Player1");
    TXMLNode* group2 = ReplyGroup(x, groupEntry, "Player2");
    // Players are only looked up here, not added, so that a removal below does not create the
    // player it is meant to remove.
    TPlayer* player1 = group1 ? t.Players->ItemByMemberID(ReplyText(x, group1, "MemberID")) : nullptr;
    TPlayer* player2 = group2 ? t.Players->ItemByMemberID(ReplyText(x, group2, "MemberID")) : nullptr;
    TEvent* event = t.Events->ItemByID(ReplyInt(x, groupEntry, "EventID"));
    TLeague* league = t.Leagues->ItemByID(ReplyInt(x, groupEntry, "LeagueTypeID"));
    const int acceptType = ReplyInt(x, groupEntry, "AcceptTypeID");
    const int organizerAcceptType = ReplyInt(x, groupEntry, "OrganizerAcceptTypeID");
    const int partnerStatus = ReplyInt(x, groupEntry, "PartnerStatus");
    const bool judo = t.FSport == spJudo;

    // Judo removals go by league and not by event, since a judo entry can arrive without an event
    // and have it calculated further down.
    if (judo && (acceptType == OnlineAcceptWithdrawn || acceptType == OnlineAcceptDeleted)) {
        if (!player1 || !league)
            return;
        // Runs backwards because Delete shortens the list, and checks the index again in case more
        // than one entry went. With three entries, if deleting index 2 left only one, index 1 is
        // skipped and index 0 is still handled.
        for (int i = player1->FEntries->Count() - 1; i >= 0; --i) {
            if (i >= player1->FEntries->Count())
                continue;
            TEntry* entry = player1->FEntries->Get(i);
            // An entry that already has matches is kept.
            if (entry->FEvent && entry->FEvent->FLeague == league && entry->FMatches->Count() == 0)
                entry->Delete();
        }
        // Must come after the loop, as the player can go only once his entry list is empty.
        if (NothingElseRefersTo(t, player1))
            player1->Delete();
        return;
    }
    // Outside judo only the one entry in the named event is removed, and the players stay. When
    // player1 is unknown, player2 is passed in first place. It returns even if nothing was found,
    // so a deleted line never creates an entry.
    if (acceptType == OnlineAcceptDeleted) {
        if ((player1 || player2) && event)
            if (TEntry* entry = event->FEntries->FindPlayer(player1 ? player1 : player2, player1 ? player2 : nullptr))
                if (entry->FMatches->Count() == 0)
                    entry->Delete();
        return;
    }

    // From here on players are added when unknown. Only player1 is taken as first, which also
    // stores his weight and refreshes his club.
    if (group1)
        player1 = TakeGroupPlayer(record, group1, true);
    if (group2)
        player2 = TakeGroupPlayer(record, group2, false);

    // Without an event, the judo event is calculated from the league, after the player's new data
    // has been stored. If his first entry is in another event and has no matches it is deleted, so
    // a change of event moves him instead of entering him twice.
    if (judo && !event && league && player1) {
        event = player1->CalculateJudoEvent(league);
        if (event && !player1->FEntries->IsEmpty()) {
            TEntry* first = player1->FEntries->Get(0);
            if (first->FEvent != event && first->FMatches->Count() == 0)
                first->Delete();
        }
    }
    if (!player1 || !event)
        return;

    // Looking through player2 as well finds an entry his partner already has in this event, so the
    // pair shares it instead of getting a second one.
    TEntry* entry = player1->FEntries->FindEvent(event);
    if (!entry && player2)
        entry = player2->FEntries->FindEvent(event);
    if (!entry)
        entry = t.Entries->Add();
    entry->SetEvent(event);
    // Both places are emptied first because the entry may hold the pair in the other order. With B
    // and A stored and A and B arriving, setting player1 alone would put A in both places.
    entry->SetPlayersAsStored(nullptr, nullptr);
    entry->SetPlayer1(player1);
    entry->SetPlayer2(group2 ? player2 : nullptr);
    entry->FPartnerWanted = partnerStatus == OnlineGroupPartnerWanted;
    entry->FAcceptType = acceptType;
    entry->FAcceptPosition = ReplyInt(x, groupEntry, "AcceptPosition");
    entry->Save();

    // Unlike qualifying, which falls back to the alternates when the event has no such stage, an
    // alternate goes straight to the alternates.
    int stageType = stMainDraw;
    if (acceptType == OnlineAcceptQualifying)
        stageType = HasQualifyingStage(event) ? stQualifying : stAlternates;
    else if (acceptType == OnlineAcceptAlternate)
        stageType = stAlternates;
    TStageEntry* reached = MoveToStageType(entry, stageType);
    // Keeps the earlier stage entry when a move returns none, so the steps below work on the last
    // stage actually reached.
    const auto moveTo = [&](int type) {
        if (TStageEntry* stageEntry = MoveToStageType(entry, type))
            reached = stageEntry;
    };
    // These moves run in order and a later one overrides an earlier one. A qualifying entry with a
    // main draw wild card goes to qualifying first and ends in the main draw; the exclude list
    // asked for by the partner status comes last and so has the final word.
    if (acceptType == OnlineAcceptWithdrawn)
        moveTo(stExclude);
    if (registrationStatus == OnlineStatusWithdrawn)
        moveTo(stExclude);
    if (organizerAcceptType == OnlineOrganizerMainWildCard) {
        moveTo(stMainDraw);
        // The stage is checked because a move that returned nothing leaves the former stage entry
        // in place, which must not get the wild card status.
        if (reached && reached->FStage && reached->FStage->FStageType == stMainDraw) {
            reached->FStatus = WildCardStageStatus;
            reached->Save();
        }
    }
    if (partnerStatus == OnlineGroupToExcludeList)
        moveTo(stExclude);
    // The seeds follow the final stage: QSeed1 and QSeed2 count only in qualifying, Seed1 and
    // Seed2 only in the main draw. In other stages the seeds are left as they are.
    if (reached && reached->FStage) {
        if (reached->FStage->FStageType == stMainDraw) {
            reached->FSeed1 = ReplyInt(x, groupEntry, "Seed1");
            reached->FSeed2 = ReplyInt(x, groupEntry, "Seed2");
        } else if (reached->FStage->FStageType == stQualifying) {
            reached->FSeed1 = ReplyInt(x, groupEntry, "QSeed1");
            reached->FSeed2 = ReplyInt(x, groupEntry, "QSeed2");
        }
        reached->Save();
    }
    entry->Save();

    // Rankings come last because the match type of the event decides which ranking is meant.
    if (group1)
        TakeGroupRanking(group1, player1, event);
    if (group2 && player2)
        TakeGroupRanking(group2, player2, event);
}

// Finds the player by member ID or adds him, then overwrites his personal data with the reply's.
// He is saved before returning, and the result is never null.
TPlayer* TOnlineEntryTaker::TakeGroupPlayer(TXMLNode* record, TXMLNode* playerGroup, bool first)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    const QString memberID = ReplyText(x, playerGroup, "MemberID");
    TPlayer* player = t.Players->ItemByMemberID(memberID);
    if (!player)
        player = t.Players->Add();
    player->SetMemberID(memberID);
    player->FForeignID = ReplyText(x, playerGroup, "Code");
    player->SetName(ReplyText(x, playerGroup, "LastName"));
    player->SetFirstName(ReplyText(x, playerGroup, "FirstName"));
    player->SetMiddleName(ReplyText(x, playerGroup, "Middlename"));
    // Nationality is preferred over Country. If neither code is known, the player's country
    // becomes null.
    TCountry* country = t.Countries->FindOrvaneCode(ReplyText(x, playerGroup, "Nationality"));
    if (!country)
        country = t.Countries->FindOrvaneCode(ReplyText(x, playerGroup, "Country"));
    player->FCountry = country;
    player->FGender = ReplyInt(x, playerGroup, "GenderID");
    player->SetDateOfBirth(x.GetItemAsDateTime(playerGroup, QStringLiteral("DOB")));
    // Another name type leaves the flag as it was.
    if (ReplyInt(x, playerGroup, "NameTypeID") == FamilyNameFirst)
        player->FHasAsianName = true;
    if (first)
        player->FEntryWeight = x.GetItemAsFloat(playerGroup, QStringLiteral("Weight"));

    if (TXMLNode* clubGroup = ReplyGroup(x, playerGroup, "Group")) {
        TClub* club = t.Clubs->FindClubID(ReplyText(x, clubGroup, "Number"));
        // For the first player the club and its district are updated from the reply each time. For
        // the second, a known club is left alone and only an unknown one is made.
        if (first) {
            TDistrict* district = GroupDistrict(x, clubGroup);
            if (!club)
                club = t.Clubs->Add();
            WriteGroupClub(x, clubGroup, club, district);
            SaveClub(club);
        } else if (!club) {
            club = t.Clubs->Add();
            WriteGroupClub(x, clubGroup, club, GroupDistrict(x, clubGroup));
            SaveClub(club);
        }
        player->SetClub(club);
        if (t.FOrganization == DistrictStateOrganization && player->FClub && player->FClub->FDistrict)
            player->FState = player->FClub->FDistrict->FCode;
    } else if (first && t.FOrganization == DistrictStateOrganization && player->FClub && player->FClub->FDistrict) {
        player->FState = player->FClub->FDistrict->FCode;
    }

    // A date already set is kept, so a later entry does not move the player's entry date.
    if (player->FEntryDate == 0)
        player->FEntryDate = x.GetItemAsDateTime(record, QStringLiteral("EntryDate"));
    // A player counts as validated exactly when the reply gave him a code.
    player->FValidated = !player->FForeignID.isEmpty();
    player->FEntryMethod = EnteredOnline;
    player->CopyToPlayersList();
    player->Save();
    return player;
}

// Singles use the first ranking and points fields, doubles the second and mixed doubles the third.
// For other match types nothing is stored.
void TOnlineEntryTaker::TakeGroupRanking(TXMLNode* playerGroup, TPlayer* player, const TEvent* event)
{
    const TOrvaneXml& x = FReply;
    int* ranking = nullptr;
    double* points = nullptr;
    switch (event->MatchType()) {
    case mtcMenSingles:
    case mtcWomenSingles:
        ranking = &player->FRanking1;
        points = &player->FPoints1;
        break;
    case mtcMenDoubles:
    case mtcWomenDoubles:
        ranking = &player->FRanking2;
        points = &player->FPoints2;
        break;
    case mtcMixedDoubles:
        ranking = &player->FRanking3;
        points = &player->FPoints3;
        break;
    default:
        return;
    }
    const int seedRank = ReplyInt(x, playerGroup, "SeedRank");
    // The points are taken together with a changed rank. If rank 12 is stored and 12 arrives,
    // neither field is touched and the player is not saved.
    if (*ranking == seedRank)
        return;
    *ranking = seedRank;
    *points = x.GetItemAsFloat(playerGroup, QStringLiteral("SeedPoints"));
    player->Save();
}
