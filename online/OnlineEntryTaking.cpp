/*
 * Takes entrant records of a downloaded reply into the tournament, one import transaction for a
 * record. EntryToTournament opens it and TakeEntrant runs the steps in a fixed order: person,
 * club, payments, events left, event lines, then the rows that need the player's ID. An event line
 * goes through TakeEventLine, which settles the partner and the accept type, to AddEventEntry,
 * which makes, pairs, changes or deletes the entry. Partners are looked up in an index of the
 * whole reply, built at the first lookup. The steps of a record share the list of saved clubs, the
 * online entries waiting for a player's ID and the log line.
 */
#include "online/OnlineEntryTaking.h"

#include "database/DatamodSettings.h"
#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "online/OnlineEntries.h"
#include "online/OnlineEntryWrites.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"

#include <QHash>
#include <utility>

namespace {
// The player object type of availability records.
constexpr int PlayerAvailability = 1;
// Entry-form item field types.
constexpr int FormNumber = 1;
constexpr int FormText = 2;
constexpr int FormYesNo = 3;

// Organisations whose online entrants are refreshed from the federation's master list, with their rankings.
bool RefreshesRankings(int organization)
{
    return organization == 83 || organization == 102 || organization == 126;
}
} // namespace

// ---- the shared writes

bool WriteOnlineRecord(const std::function<void()>& writes, const QList<TClub*>& savedClubs)
{
    // A player taken in may change any of his columns: his whole row is written (every begin of a model
    // transaction resets that hint, so it is given again before each commit).
    return RunImportTransaction(
        [&] {
            ::Tournament->Transaction()->PlayerListType = pltComplete;
            // This may commit and begin again in the middle through WriteQueuedRows, which is why
            // the hint is set on both sides of it.
            writes();
            ::Tournament->Transaction()->PlayerListType = pltComplete;
        },
        [&] {
            // The list is held by reference: it is empty when the taker calls this function and
            // SaveClub fills it while the writes run. A copy made at the start would miss the
            // clubs.
            for (TClub* club : savedClubs)
                club->Save();
        });
}

// Commits in the middle of a record so that rows queued so far are written and new players get
// their IDs. It expects an open transaction and leaves a new one open, also when it throws.
void WriteQueuedRows()
{
    TOrvaneTransaction& tr = *::Tournament->Transaction();
    tr.Commit();
    // Read between the commit and the next begin, while the queues still tell how that commit
    // went.
    const bool written = ImportQueuesEmpty();
    tr.BeginTransaction();
    tr.PlayerListType = pltComplete;
    if (!written)
        throw Exception(QStringLiteral("The entrant could not be written to the tournament file."));
}

TStageEntry* MoveToStageType(TEntry* entry, int stageType)
{
    return entry->SetToStageType(stageType);
}

// Afterwards the one who stays is in first place, so an empty FPlayer1 means that nobody is left.
// A player who is in neither place changes nothing. Saving or deleting the entry is left to the
// caller.
void TakeOutOfEntry(TEntry* entry, TPlayer* player)
{
    // The pair is set as stored: the partner order rules must not swap the one who stays back out of place.
    TPlayer* second = entry->FPlayer2;
    if (second == player) {
        entry->SetPlayersAsStored(entry->FPlayer1, nullptr);
    } else if (entry->FPlayer1 == player) {
        // Two steps: from the pair A and B, taking out A first gives A alone, then B alone in
        // first place. B was kept in a variable beforehand because the first step empties his
        // place.
        entry->SetPlayersAsStored(player, nullptr);
        entry->SetPlayersAsStored(second, nullptr);
    }
}

// Does not look whether the player already has an entry in the event; the caller decides that. The
// entry is saved before it is placed in the main draw.
TEntry* AddLoneEntry(TEvent* event, TPlayer* player)
{
    TEntry* entry = ::Tournament->Entries->Add();
    entry->SetEvent(event);
    entry->SetPlayer1(player);
    entry->Save();
    entry->SetToStageType(stMainDraw);
    return entry;
}

bool HasQualifyingStage(const TEvent* event)
{
    return event->FStages->ItemByStageType(stQualifying) != nullptr;
}

void AppendComments(QString& memo, const QString& comments)
{
    // The test keeps a repeated pickup from adding the same comments again. Text that already
    // occurs somewhere in the memo counts as present.
    if (!comments.isEmpty() && !memo.contains(comments))
        memo += QStringLiteral("\r\n") + comments;
}

// ---- entrant records

bool TOnlineEntryTaker::EntryToTournament(TXMLNode* record)
{
    // The main window's list is changed in place; a record that fails must leave it as the file has it.
    const QStringList deletedBefore = DeletedInternetPlayers ? *DeletedInternetPlayers : QStringList();
    // These lists belong to one record; what an earlier record left must not reach this one.
    FLogLine.clear();
    FSavedClubs.clear();
    FWaitingOnlineEntries.clear();
    const bool written = WriteOnlineRecord(
        [&] {
            TakeEntrant(record);
            SaveWaitingOnlineEntries();
        },
        FSavedClubs);
    FSavedClubs.clear();
    // A record that failed left them to a tournament that was read again.
    FWaitingOnlineEntries.clear();
    if (!written && DeletedInternetPlayers)
        *DeletedInternetPlayers = deletedBefore;
    // Told only once the entrant is in the file.
    if (written && OnLog && !FLogLine.isEmpty())
        OnLog(FLogLine);
    return written;
}

// An entrant who turns up in the reply again is taken off the list of deleted internet players,
// and his record is marked as changed. Without a member number there is nothing to look for.
void TOnlineEntryTaker::ForgetDeletedEntrant(TXMLNode* record, const QString& memberID)
{
    if (memberID.isEmpty())
        return;
    QStringList own;
    // The reference names either the caller's list, which is then changed in place, or the local
    // one filled from the stored setting. The code below is the same for both.
    QStringList& deleted = DeletedInternetPlayers ? *DeletedInternetPlayers : own;
    if (!DeletedInternetPlayers) {
        TStringList stored;
        ReadSettingMemo(QStringLiteral("DeletedInternetPlayers"), stored);
        for (int i = 0; i < stored.Count(); ++i)
            own << stored.Strings(i);
    }
    // Not on the list: neither the setting nor the record is touched.
    if (!deleted.contains(memberID))
        return;
    deleted.removeAll(memberID);
    WriteSettingMemo(QStringLiteral("DeletedInternetPlayers"), TStringList(deleted));
    SetRecordMark(record, QStringLiteral("IsChanged"), true);
}

TPlayer* TOnlineEntryTaker::KnownEntrant(TXMLNode* record)
{
    TTournament& t = *::Tournament;
    const QString memberID = ReplyText(FReply, record, "MemberID");
    // The online entry ID comes first, so an entrant from an earlier pickup is found again even if
    // his member number has changed since. The member number finds players who came in by another
    // way.
    TPlayer* player = t.Players->ItemByOnlineEntrantID(ReplyInt(FReply, record, "OnlineEntryID"));
    if (!player)
        player = t.Players->ItemByMemberID(memberID);
    // Done for known and new entrants alike, since the number in the record decides, not the
    // player found.
    ForgetDeletedEntrant(record, memberID);
    return player;
}

void TOnlineEntryTaker::TakeEntrant(TXMLNode* record)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    const int onlineEntryID = ReplyInt(x, record, "OnlineEntryID");
    TPlayer* player = KnownEntrant(record);
    if (!player) {
        // A newcomer who has withdrawn from everything is nobody to the tournament.
        if (ReplyGroup(x, record, "Events")) {
            // An Events group without lines leaves this true as well, so such a newcomer is
            // skipped; a record without the group is taken in. A known player does not come here,
            // since his withdrawals must still reach his entries.
            bool allWithdrawn = true;
            for (TXMLNode* line : ReplyLines(x, record, QStringLiteral("Events")))
                if (ReplyInt(x, line, "AcceptTypeID") != OnlineAcceptWithdrawn)
                    allWithdrawn = false;
            if (allWithdrawn)
                return;
        }
        player = t.Players->Add();
    }

    TakePersonalData(record, player, true);
    TakeClub(record, player);
    const TDateTime entryDate = x.GetItemAsDateTime(record, QStringLiteral("EntryDate"));

    if (TXMLNode* options = ReplyGroup(x, record, "Options"))
        player->FPlaysPreviousWeek = x.GetItemAsBoolean(options, QStringLiteral("PlayInPreviousWeek"));
    // KnownEntrant finds the player by this ID at the next pickup.
    player->FOnlineEntrantID = onlineEntryID;
    player->FOnlineEntrantDate = entryDate;
    player->CopyToPlayersList();

    if (Edition() == 5 || RefreshesRankings(t.FOrganization))
        Launch<TOnlineEntrantRefresh>(QLatin1String(OnlineEntrantRefreshName), player,
                                      RefreshesRankings(t.FOrganization));
    player->Save();

    // The sign turns round: an additional amount of -5 is a discount of 5. The value is set after
    // the save above and reaches the file with the one below.
    if (TXMLNode* payment = ReplyGroup(x, record, "OnlinePayment"))
        player->FDiscount = -ReplyAmount(x, payment, QStringLiteral("AdditionalAmount"));

    TakePayments(record, player, nullptr);
    // Runs before the event lines, so that entries in events no longer named are gone when the new
    // ones are made. A record of the full-partner method leaves the player's other entries alone.
    if (ReplyInt(x, record, "OnlineEntryMethodID") != OnlineMethodFullPartner)
        DropLeftEvents(record, player);

    QString eventText;
    for (TXMLNode* line : ReplyLines(x, record, QStringLiteral("Events")))
        TakeEventLine(record, line, player, eventText);
    // Replaces the text of the last pickup, unlike the comments, which are added to the memo and
    // leave the organiser's own text there.
    player->FOnlineEntryInfo = eventText;

    AppendComments(player->FMemo, ReplyText(x, record, "Comments"));
    player->Save();
    // The availability records copy the player's ID and his online entry records are saved at once: a new
    // player's rows are written first, his whole row once, with what the event lines gave him.
    if (player->ID() <= 0)
        WriteQueuedRows();
    SaveWaitingOnlineEntries();

    TakeAvailability(record, player);
    TakeFormAnswers(record, player);

    // Set at the very end: a newcomer skipped above leaves the line empty, and EntryToTournament
    // then reports nothing.
    FLogLine = QStringLiteral("%1 (%2) added").arg(player->FormatName(), player->FMemberID);
}

// The reply wins over what the player had: an item missing from it empties the field. Exceptions
// are the entry date, which is set once, and the bank account.
void TOnlineEntryTaker::TakePersonalData(TXMLNode* record, TPlayer* player, bool bankAccount)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    const QString memberID = ReplyText(x, record, "MemberID");
    player->SetMemberID(memberID);
    player->FForeignID = ReplyText(x, record, "Code");
    // A player counts as validated exactly when the service sent a Code for him.
    player->FValidated = !player->FForeignID.isEmpty();
    player->FUserCode = ReplyText(x, record, "UserCode");
    player->SetName(ReplyText(x, record, "LastName"));
    player->SetFirstName(ReplyText(x, record, "FirstName"));
    player->SetMiddleName(ReplyText(x, record, "Middlename"));
    player->FAddress = ReplyText(x, record, "Address1");
    player->FAddress2 = ReplyText(x, record, "Address2");
    player->FAddress3 = ReplyText(x, record, "Address3");
    player->FPostalCode = ReplyText(x, record, "PostalCode");
    player->FCity = ReplyText(x, record, "City");
    player->FState = ReplyText(x, record, "State");
    player->FCountry = t.Countries->FindOrvaneCode(ReplyText(x, record, "Country"));
    player->FPhone = ReplyText(x, record, "PhoneHome");
    player->FPhoneOffice = ReplyText(x, record, "PhoneWork");
    player->FMobile = ReplyText(x, record, "PhoneMobile");
    player->FEmail = ReplyText(x, record, "Email");
    const TDateTime entryDate = x.GetItemAsDateTime(record, QStringLiteral("EntryDate"));
    // The first entry date stays through later pickups, while FOnlineEntrantDate in TakeEntrant
    // follows the latest one.
    if (player->FEntryDate == 0)
        player->FEntryDate = entryDate;
    player->FEntryMethod = EnteredOnline;
    player->FGender = ReplyInt(x, record, "GenderID");
    player->SetDateOfBirth(x.GetItemAsDateTime(record, QStringLiteral("DOB")));
    if (!bankAccount)
        return;
    // Without permission for the collection the stored account is left as it is, not emptied.
    if (TXMLNode* incasso = ReplyGroup(x, record, "Incasso"))
        if (x.GetItemAsBoolean(incasso, QStringLiteral("IncassoAllowed"))) {
            player->FBankAccount = ReplyText(x, incasso, "AccountNumber");
            player->FBankAccountName = ReplyText(x, incasso, "AccountHolder");
        }
}

// The club comes from the record's Group if that has a name, else from the plain Club text. A
// Group inside the Group is the district.
void TOnlineEntryTaker::TakeClub(TXMLNode* record, TPlayer* player)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    TClub* club = nullptr;
    if (TXMLNode* group = ReplyGroup(x, record, "Group")) {
        TDistrict* district = nullptr;
        if (TXMLNode* districtGroup = ReplyGroup(x, group, "Group")) {
            const QString name = ReplyText(x, districtGroup, "Name");
            const QString code = ReplyText(x, districtGroup, "Number");
            // A district without a name is left out, even if it has a number.
            if (!name.isEmpty()) {
                district = t.Districts->FindDistrictCode(code);
                // One found by its code is used as it stands; name and abbreviation from the reply
                // go into new districts only.
                if (!district) {
                    district = t.Districts->Add();
                    district->FName = name;
                    district->FCode = code;
                    district->FAbbreviation = ReplyText(x, districtGroup, "Abbreviation");
                    district->Save();
                }
            }
        }
        const QString name = ReplyText(x, group, "Name");
        const QString number = ReplyText(x, group, "Number");
        if (!name.isEmpty()) {
            club = t.Clubs->FindClubID(number);
            // Clubs are matched by number, so a club renamed in the tournament is still found and
            // keeps its name and its district. The district, which may be null, is given to a new
            // club only.
            if (!club) {
                club = t.Clubs->Add();
                club->FName = name;
                club->FAbbreviation = ReplyText(x, group, "Abbreviation");
                club->FClubID = number;
                club->SetDistrict(district);
                SaveClub(club);
            }
        }
    }
    // Reached without a Group and also with a Group that has no name. Here the name is the key, as
    // the text carries no number.
    if (!club) {
        const QString name = ReplyText(x, record, "Club");
        club = t.Clubs->FindName(name);
        // A blank name must not create a nameless club; the player then gets none.
        if (!club && !name.trimmed().isEmpty()) {
            club = t.Clubs->Add();
            club->FName = name;
            SaveClub(club);
        }
    }
    player->SetClub(club);
}

// Books the payment lines for a player or, when player is null, for the club, which must then be
// given.
void TOnlineEntryTaker::TakePayments(TXMLNode* record, TPlayer* player, TClub* club)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    for (TXMLNode* line : ReplyLines(x, record, QStringLiteral("OnlinePayments"))) {
        const int type = PaymentProviderToPaymentType(ReplyInt(x, line, "PaymentProviderID"));
        if (type == 0)
            continue;
        const Currency amount = ReplyAmount(x, line, QStringLiteral("Amount"));
        const QString code = ReplyText(x, line, "TransactionCode");
        const TDateTime stamp = x.GetItemAsDateTime(line, QStringLiteral("TimeStamp"));
        const TPaymentList& payments = player ? *player->FPayments : *club->FPayments;
        TPayment* match = nullptr;
        for (TPayment* payment : payments.Items()) {
            // Type and amount must agree in both kinds of match. Amounts compare exactly, since
            // both sides are money with four decimals and not floating-point values.
            if (payment->FPaymentType != type || payment->FAmount != amount)
                continue;
            if (payment->FCode == code && payment->FPaymentDate == stamp) {
                // Same type, amount, code and time stamp: the payment is here from an earlier
                // pickup and is not booked again.
                match = payment;
            } else if (player && payment->FCode.isEmpty()) {
                // A payment the organiser entered by hand before the service's code was known.
                payment->FCode = code;
                payment->Save();
                match = payment;
            }
        }
        if (match)
            continue;
        TPayment* payment = t.Payments->Add();
        if (player)
            payment->SetPlayer(player);
        else
            payment->SetClub(club);
        payment->FPaymentDate = stamp;
        payment->FAmount = amount;
        payment->FPaymentType = type;
        payment->FCode = code;
        payment->FPayerID = ReplyText(x, line, "PayerID");
        payment->FPayerName = ReplyText(x, line, "PayerName");
        payment->Save();
    }
}

// Takes the player out of events that the record does not name any more. Withdrawn lines still
// name their event, so those entries stay here and are dealt with in AddEventEntry.
void TOnlineEntryTaker::DropLeftEvents(TXMLNode* record, TPlayer* player)
{
    const TOrvaneXml& x = FReply;
    const QString uniCode = ReadSettingString(QStringLiteral("UniCode"), QString());
    QList<TEvent*> named;
    for (TXMLNode* line : ReplyLines(x, record, QStringLiteral("Events")))
        if (TEvent* event = ReplyLineEvent(x, line, true))
            named << event;
    // From the end, because taking a player out or deleting an entry can shorten this very list.
    for (int i = player->FEntries->Count() - 1; i >= 0; --i) {
        // One step may remove more than one entry, so the index is checked again before it is
        // used.
        if (i >= player->FEntries->Count())
            continue;
        TEntry* entry = player->FEntries->Get(i);
        // An event of another tournament kept in the same file is none of this download's business.
        const TTournamentInformation* info = entry->FEvent ? entry->FEvent->FTournamentInformation : nullptr;
        if (info && !info->FUnicode.isEmpty() && info->FUnicode != uniCode)
            continue;
        // An entry that already has matches stays, whatever the record says, since the draw
        // depends on it.
        if (named.contains(entry->FEvent) || entry->FMatches->Count() > 0)
            continue;
        TakeOutOfEntry(entry, player);
        // If a partner is left he is in first place and keeps the entry; otherwise the entry is
        // empty and goes.
        if (entry->FPlayer1)
            entry->Save();
        else
            entry->Delete();
    }
}

// Prepares one event line for AddEventEntry. The levels are taken even when the tournament has no
// such event; the rest then ends at once in AddEventEntry.
void TOnlineEntryTaker::TakeEventLine(TXMLNode* record, TXMLNode* line, TPlayer* player, QString& eventText)
{
    const TOrvaneXml& x = FReply;
    TEvent* event = ReplyLineEvent(x, line, true);
    TakeLevels(line, player);

    QString partnerMemberID, partnerName;
    TPlayer* partner = nullptr;
    if (event && event->IsDoubles()) {
        partnerMemberID = ReplyText(x, line, "PartnerMemberID");
        partnerName = ReplyText(x, line, "PartnerName");
        // FullPartner also puts the member number of the Partner group into partnerMemberID, so
        // the steps below work with that one.
        if (ReplyInt(x, record, "OnlineEntryMethodID") == OnlineMethodFullPartner)
            partner = FullPartner(line, event, partnerMemberID);
        else
            partner = FindPartner(event, partnerName, player);
    }

    int acceptType = ReplyInt(x, line, "AcceptTypeID");
    const int acceptPosition = ReplyInt(x, line, "AcceptPosition");
    const int organizerAcceptType = ReplyInt(x, line, "OrganizerAcceptTypeID");
    const int partnerStatus = ReplyInt(x, line, "PartnerStatus");
    const TDateTime signInDate = x.GetItemAsDateTime(line, QStringLiteral("SignInDate"));
    // Either status overrules the accept type. A record with status 100 therefore withdraws the
    // player from every event it lists, even on a line that still says accept type 1.
    if (ReplyInt(x, record, "Status") == OnlineStatusWithdrawn || ReplyInt(x, line, "Status") == OnlineStatusWithdrawn)
        acceptType = OnlineAcceptWithdrawn;

    // A partner who withdrew from the event is nobody's partner there.
    if (event && PartnerEventStatus(partnerMemberID, event) == OnlineStatusWithdrawn) {
        // The number has to go along with the partner, or AddEventEntry would find him again by
        // it. The name stays for the event text and the entry.
        partnerMemberID.clear();
        partner = nullptr;
    }
    AddEventEntry(event, player, partner, partnerMemberID, partnerName, partnerStatus, eventText, acceptType,
                  acceptPosition, organizerAcceptType, signInDate);
}

// Keeps one level entry for each level type of the player and refreshes it from the line. A line
// without a Sport group leaves the stored levels alone.
void TOnlineEntryTaker::TakeLevels(TXMLNode* line, TPlayer* player)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    TXMLNode* sport = ReplyGroup(x, line, "Sport");
    if (!sport)
        return;
    const int levelType = ReplyInt(x, line, "PlayerLevelTypeID");
    TPlayerLevelEntry* levels = player->FPlayerLevelEntries->FindPlayerLevelType(levelType);
    if (!levels) {
        levels = t.PlayerLevelEntries->Add();
        levels->FLevelType = levelType;
        levels->SetPlayer(player);
    }
    // The three levels are singles, doubles and mixed, in that order.
    levels->FLevel1 = t.PlayerLevels->ItemByLevelTypeID(levelType, ReplyInt(x, sport, "Level_Single"));
    levels->FLevel2 = t.PlayerLevels->ItemByLevelTypeID(levelType, ReplyInt(x, sport, "Level_Double"));
    levels->FLevel3 = t.PlayerLevels->ItemByLevelTypeID(levelType, ReplyInt(x, sport, "Level_Mixed"));
    levels->Save();
}

// Finds or makes the partner whose personal data the line carries. Without a Partner group it
// returns null and leaves partnerMemberID as it was.
TPlayer* TOnlineEntryTaker::FullPartner(TXMLNode* line, TEvent* event, QString& partnerMemberID, bool ownEntry)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    TXMLNode* group = ReplyGroup(x, line, "Partner");
    if (!group)
        return nullptr;
    partnerMemberID = ReplyText(x, group, "MemberID");
    TPlayer* partner = t.Players->ItemByMemberID(partnerMemberID);
    // A partner who is already a player is returned unchanged; the data in the group fill new
    // players only.
    if (!partner) {
        partner = t.Players->Add();
        partner->SetMemberID(partnerMemberID);
        partner->FForeignID = ReplyText(x, group, "Code");
        partner->FUserCode = ReplyText(x, group, "UserCode");
        partner->SetName(ReplyText(x, group, "LastName"));
        partner->SetMiddleName(ReplyText(x, group, "Middlename"));
        partner->SetFirstName(ReplyText(x, group, "FirstName"));
        partner->FGender = ReplyInt(x, group, "GenderID");
        partner->SetDateOfBirth(x.GetItemAsDateTime(group, QStringLiteral("DOB")));
        partner->FEmail = ReplyText(x, group, "Email");
        partner->FPhone = ReplyText(x, group, "PhoneHome");
        partner->FMobile = ReplyText(x, group, "PhoneMobile");
        partner->CopyToPlayersList();
        partner->Save();
    }
    // The lone entry made here is what AddEventEntry looks for when it joins two players into one
    // pair, and it is deleted there.
    if (ownEntry && !partner->FEntries->FindEvent(event))
        AddLoneEntry(event, partner);
    return partner;
}

void TOnlineEntryTaker::TakeAvailability(TXMLNode* record, TPlayer* player)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    // The reply replaces the whole availability: a record without such lines leaves the player
    // with none.
    model::TakeAndDeleteAll(*player->FAvailability);
    for (TXMLNode* line : ReplyLines(x, record, QStringLiteral("Availability"))) {
        TAvailability* availability = t.Availabilities->Add();
        availability->FObjectType = PlayerAvailability;
        // The ID is copied, not linked, so the player must have his row by now; TakeEntrant sees
        // to that before the call.
        availability->FObjectID = player->ID();
        // A TDateTime counts days with the time as the fraction; the cast keeps the day, so
        // 45000.5 becomes 45000.
        availability->FDate = int(x.GetItemAsDateTime(line, QStringLiteral("Date")));
        availability->AvailabilityBits = ReplyAvailabilityBits(ReplyText(x, line, "Availability"));
        availability->LinkToObject();
        availability->Save();
    }
}

// Old answers are deleted first, so a question no longer answered in the reply does not keep its
// former answer. Lines for form items the tournament does not have are skipped.
void TOnlineEntryTaker::TakeFormAnswers(TXMLNode* record, TPlayer* player)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    model::DeleteAll(*player->FPlayerEntryFormItems);
    for (TXMLNode* line : ReplyLines(x, record, QStringLiteral("FormItems"))) {
        TEntryFormItem* item = t.EntryFormItems->ItemByID(ReplyInt(x, line, "ID"));
        if (!item)
            continue;
        TPlayerEntryFormItem* answer = t.PlayerEntryFormItems->Add();
        answer->SetPlayer(player);
        answer->SetEntryFormItem(item);
        // A yes/no answer arrives as a quantity, like a number. For a field type outside the three
        // the answer is saved without a value.
        if (item->FFieldType == FormNumber || item->FFieldType == FormYesNo)
            answer->FQuantity = ReplyInt(x, line, "Quantity");
        else if (item->FFieldType == FormText)
            answer->FText = ReplyText(x, line, "Value");
        answer->Save();
    }
}

// Saves the online entries that AddEventEntry held back because their player had no ID yet.
void TOnlineEntryTaker::SaveWaitingOnlineEntries()
{
    if (FWaitingOnlineEntries.isEmpty())
        return;
    for (const TOnlineEntry* online : FWaitingOnlineEntries)
        if (!online->FPlayer || online->FPlayer->ID() <= 0) {
            // One commit writes the rows of all queued players, so the first one without an ID is
            // enough and the loop can end.
            WriteQueuedRows();
            break;
        }
    // The member list is emptied before the saves, so an entry is not waiting any more while it is
    // being saved.
    const QList<TOnlineEntry*> waiting = std::exchange(FWaitingOnlineEntries, {});
    for (TOnlineEntry* online : waiting)
        online->Save();
}

// Saves the club and notes it once for WriteOnlineRecord, however often it is saved within the
// record.
void TOnlineEntryTaker::SaveClub(TClub* club)
{
    club->Save();
    if (!FSavedClubs.contains(club))
        FSavedClubs << club;
}

// ---- one event

bool TOnlineEntryTaker::AddEventEntry(TEvent* event, TPlayer* player, TPlayer* partner, const QString& partnerMemberID,
                                      const QString& partnerName, int partnerStatus, QString& eventText, int acceptType,
                                      int acceptPosition, int organizerAcceptType, TDateTime signInDate)
{
    // Returns true only when a new entry was made. A line without an event, a withdrawal and a
    // change to an existing entry return false.
    if (!event)
        return false;
    TTournament& t = *::Tournament;
    const bool doubles = event->IsDoubles();

    // The text is built before anything is decided, so withdrawn lines show up too: event "XD",
    // partner "P" with number 12 gives "XD P (12) [Withdrawn]".
    eventText += event->FName;
    if (doubles)
        eventText += QStringLiteral(" %1 (%2)").arg(partnerName, partnerMemberID);
    if (acceptType == OnlineAcceptWithdrawn)
        eventText += QStringLiteral(" [Withdrawn]");
    eventText += QStringLiteral("\r\n");

    if (doubles) {
        // Records what the player stated online, one for each player and event, even if no pair
        // comes of it or the line is withdrawn.
        TOnlineEntry* online = player->FOnlineEntries->FindEvent(event);
        if (!online) {
            online = t.OnlineEntries->Add();
            online->SetEvent(event);
            online->SetPlayer(player);
        }
        online->FPartner = partnerName.trimmed();
        online->FPartnerMemberID = partnerMemberID.trimmed();
        // Its row names the player: a player without a row yet has it saved once he has one.
        if (player->ID() > 0)
            online->Save();
        else if (!FWaitingOnlineEntries.contains(online))
            FWaitingOnlineEntries << online;
    }

    TEntry* entry = player->FEntries->FindEvent(event);
    const bool partnerWanted = partnerStatus == OnlineLinePartnerWanted;
    TPlayer* candidate = nullptr;
    // A line that gives the player's own number as partner must not pair him with himself.
    if (!SameText(partnerMemberID, player->FMemberID))
        candidate = t.Players->ItemByMemberID(partnerMemberID);

    if (!entry) {
        // Nothing to withdraw from, and a withdrawn line must not create an entry.
        if (acceptType == OnlineAcceptWithdrawn)
            return false;
        entry = t.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entry->FPartnerWanted = partnerWanted;
        if (doubles) {
            // The member number is the stronger key; the partner from the lookup stands in only
            // when it finds nobody.
            if (!candidate)
                candidate = partner;
            // The partner entered first and waits alone: the pair becomes one entry.
            TEntry* own = candidate && candidate != player ? candidate->FEntries->FindEvent(event) : nullptr;
            // The second record makes the pair. A's record comes first: B has no entry yet, so A
            // enters alone. At B's record A's lone entry is found, B's new entry takes A as second
            // player and A's own is deleted. If A already has a partner or matches there, B stays
            // alone.
            if (own && !own->FPlayer2 && own->FMatches->Count() == 0) {
                entry->SetPlayer2(candidate);
                own->Delete();
            }
        }
        if (signInDate != 0)
            entry->FSignedIn = OnlineSignedIn;
        entry->FAcceptType = acceptType;
        entry->FAcceptPosition = acceptPosition;
        if (Edition() == 5) {
            if (acceptPosition != 0)
                entry->FEntered = true;
            const bool youngAge = event->FMaxAge == 14 || event->FMaxAge == 16;
            const bool grading = event->FGrading == 1 || event->FGrading == 4;
            // Comes after the sign-in date and so replaces the online sign-in status for these
            // entrants.
            if (youngAge && grading && acceptType == OnlineAcceptMain)
                entry->FSignedIn = NotRequiredSignIn;
        }
        entry->FOnlinePartner = partnerName;
        entry->Save();

        int stageType = stMainDraw;
        // Alternates go into qualifying as well if the event has that stage; only without it do
        // both kinds go to the alternates. Other accept types go to the main draw.
        if (acceptType == OnlineAcceptQualifying || acceptType == OnlineAcceptAlternate)
            stageType = HasQualifyingStage(event) ? stQualifying : stAlternates;
        // The stage is already chosen, so the wild card changes the stored accept type and not the
        // stage. Accept type 2 with organiser type 3 is stored as 5 and still goes to qualifying
        // where there is one.
        if (organizerAcceptType == OnlineOrganizerMainWildCard) {
            if (acceptType == OnlineAcceptQualifying)
                entry->FAcceptType = OnlineAcceptQualifyingMainWildCard;
            else if (acceptType == OnlineAcceptAlternate)
                entry->FAcceptType = OnlineAcceptAlternateMainWildCard;
        } else if (organizerAcceptType == OnlineOrganizerQualWildCard && acceptType == OnlineAcceptAlternate) {
            entry->FAcceptType = OnlineAcceptAlternateQualWildCard;
        }
        if (entry->IsOnExcludeList())
            MoveToStageType(entry, stMainDraw);
        entry->Save();
        MoveToStageType(entry, stageType);
        return true;
    }

    if (doubles) {
        // The other one of the pair, or null if the player is alone.
        TPlayer* current = entry->FPlayer1 == player ? entry->FPlayer2 : entry->FPlayer1;
        // Compared before the flag is overwritten in the next line.
        const bool flagChanged = entry->FPartnerWanted != partnerWanted;
        entry->FPartnerWanted = partnerWanted;
        // An existing pair is changed only for a partner known by member number; the one found by
        // name counts for new entries. An unknown number leaves the pair as it is and only the
        // name is updated.
        if (candidate && candidate != current && candidate != player) {
            if (current) {
                // The former partner stays in the event with an entry of his own. From the pair P
                // and C with new partner N, C gets a lone entry and P is left to be joined by N.
                AddLoneEntry(event, current);
                TakeOutOfEntry(entry, current);
            }
            TEntry* candidates = candidate->FEntries->FindEvent(event);
            // Without an entry the new partner simply joins; if he waits alone, he joins and his
            // own entry goes. If he is already paired with somebody else, that pair stays and this
            // entry gets only his name.
            if (!candidates) {
                entry->SetPlayer2(candidate);
            } else if (!candidates->FPlayer2 && candidates != entry) {
                entry->SetPlayer2(candidate);
                candidates->Delete();
            }
            entry->FOnlinePartner = partnerName;
            entry->Save();
        } else if (entry->FOnlinePartner.compare(partnerName, Qt::CaseInsensitive) != 0) {
            entry->FOnlinePartner = partnerName;
            entry->Save();
        } else if (flagChanged) {
            // The flag changed in the model must reach the file too.
            entry->Save();
        }
        if (acceptType == OnlineAcceptWithdrawn) {
            // With matches in the draw the entry stays complete in spite of the withdrawal.
            if (entry->FMatches->Count() == 0) {
                // Nobody else is in the entry, so it goes as a whole.
                if (!entry->FPlayer1 || !entry->FPlayer2) {
                    entry->Delete();
                } else if (entry->FPlayer2 == player) {
                    TakeOutOfEntry(entry, player);
                    entry->Save();
                } else {
                    TakeOutOfEntry(entry, player);
                    // The partner has moved up to first place, and the name stored here was the
                    // one the leaving player gave. It is cleared first because the restore leaves
                    // the field alone when the partner has no record in the reply.
                    entry->FOnlinePartner.clear();
                    RestoreOnlinePartnerName(entry);
                    entry->Save();
                }
            }
        } else if (entry->IsOnExcludeList()) {
            MoveToStageType(entry, stMainDraw);
        }
        return false;
    }

    // Singles: a withdrawal deletes the entry unless it has matches.
    if (acceptType == OnlineAcceptWithdrawn) {
        if (entry->FMatches->Count() == 0)
            entry->Delete();
    } else if (entry->IsOnExcludeList()) {
        // The line is not withdrawn, so an entry on the exclude list returns to the main draw.
        MoveToStageType(entry, stMainDraw);
    }
    return false;
}

// ---- lookups in the reply

// The lookups run for every doubles line of every record: the reply's records are read once into an index
// of plain values (event IDs, not events, so that it stays true when the tournament is read again after a
// failed record).
struct TOnlineEntryTaker::TReplyIndex {
    struct TLine {
        // 0 if the tournament has no such event; this also holds for the next field.
        int Event = 0;       // by RemoteCode, else ID
        int EventOrCode = 0; // by RemoteCode, else Code, else ID
        QString PartnerMemberID;
        QString PartnerName;
        int Status = 0;
    };
    struct TRecord {
        QString MemberID;
        int OnlineEntryID = 0;
        QList<TLine> Lines;
    };
    QList<TRecord> Records;
    // The lines that name one event (by RemoteCode, else ID): records from the last to the first, the lines of
    // a record in their order.
    struct TEventLines {
        // Record index and line index; a position in this list is what the two lookups below
        // store.
        QList<std::pair<int, int>> Lines;
        // The first of the lines that give a partner's member number, by that number in lower case (member
        // numbers compare ignoring the case of A to Z only): a take-in looks a partner up for every doubles line,
        // and going through the event's lines each time grew with the square of the records.
        QHash<QString, int> FirstByPartnerMemberID;
        // The lines without a partner's member number, which name him instead, in their order.
        QList<int> ByPartnerName;
    };
    // Per event ID, made on first use.
    QHash<int, TEventLines> PartnerLines;
    QHash<QString, int> ByMemberID; // case-folded member number to its first record
    QHash<int, int> ByOnlineEntryID;

    // Use the returned reference before asking for another event: a QHash may move its values when
    // it grows.
    const TEventLines& LinesOfEvent(int eventID)
    {
        auto found = PartnerLines.find(eventID);
        if (found != PartnerLines.end())
            return *found;
        TEventLines lines;
        // The last record comes first, so with three records the order is 2, 1, 0 and the later
        // statement about a partner wins.
        for (qsizetype r = Records.size() - 1; r >= 0; --r)
            for (qsizetype l = 0; l < Records[r].Lines.size(); ++l) {
                const TLine& line = Records[r].Lines[l];
                if (line.Event != eventID)
                    continue;
                // Positions count across both lookups, which lets FindPartner compare a match by
                // number with one by name.
                const int at = int(lines.Lines.size());
                lines.Lines.append({int(r), int(l)});
                if (line.PartnerMemberID.isEmpty())
                    lines.ByPartnerName.append(at);
                else if (const QString key = LowerCase(line.PartnerMemberID);
                         !lines.FirstByPartnerMemberID.contains(key))
                    lines.FirstByPartnerMemberID.insert(key, at);
            }
        return *PartnerLines.insert(eventID, std::move(lines));
    }
};

TOnlineEntryTaker::TOnlineEntryTaker(TXZJSync& reply) : FReply(reply) {}

// Defined here because the unique_ptr can destroy the index only where TReplyIndex is a complete
// type.
TOnlineEntryTaker::~TOnlineEntryTaker() = default;

TOnlineEntryTaker::TReplyIndex& TOnlineEntryTaker::Index() const
{
    if (FIndex)
        return *FIndex;
    FIndex = std::make_unique<TReplyIndex>();
    const TOrvaneXml& x = FReply;
    const auto idOf = [](const TEvent* event) { return event ? event->ID() : 0; };
    for (TXMLNode* node : OnlineEntryRecords(FReply)) {
        TReplyIndex::TRecord record;
        record.MemberID = ReplyText(x, node, "MemberID");
        record.OnlineEntryID = ReplyInt(x, node, "OnlineEntryID");
        for (TXMLNode* line : ReplyLines(x, node, QStringLiteral("Events"))) {
            TReplyIndex::TLine l;
            // As ReplyLineEvent reads them, each item once: the Code only stands in for an empty RemoteCode.
            const QString remoteCode = ReplyText(x, line, "RemoteCode");
            const int eventID = ReplyInt(x, line, "ID");
            // FindPartner compares by this one, without the Code; the partner's status and name
            // are looked up by EventOrCode.
            l.Event = idOf(FindReplyEvent(eventID, remoteCode));
            l.EventOrCode =
                remoteCode.isEmpty() ? idOf(FindReplyEvent(eventID, ReplyText(x, line, "Code"))) : l.Event;
            l.PartnerMemberID = ReplyText(x, line, "PartnerMemberID");
            l.PartnerName = ReplyText(x, line, "PartnerName");
            l.Status = ReplyInt(x, line, "Status");
            record.Lines << l;
        }
        const int at = int(FIndex->Records.size());
        // The first record with an online entry ID counts; 0 means that the record gave none.
        if (record.OnlineEntryID != 0 && !FIndex->ByOnlineEntryID.contains(record.OnlineEntryID))
            FIndex->ByOnlineEntryID.insert(record.OnlineEntryID, at);
        FIndex->Records << record;
    }
    // The first record of a member number counts: insert the earlier ones last.
    FIndex->ByMemberID.clear();
    for (qsizetype r = FIndex->Records.size() - 1; r >= 0; --r)
        if (!FIndex->Records[r].MemberID.isEmpty())
            FIndex->ByMemberID.insert(FIndex->Records[r].MemberID.toCaseFolded(), int(r));
    return *FIndex;
}

// Looks first for somebody in the reply who names this player as his partner in the event, then
// for a player of the given name who waits there alone.
TPlayer* TOnlineEntryTaker::FindPartner(TEvent* event, const QString& partnerName, const TPlayer* player) const
{
    TTournament& t = *::Tournament;
    if (!event)
        return nullptr;
    TReplyIndex& index = Index();
    // The first line that names the player as partner: by his member number, or by his name on a line that
    // gives no member number.
    const TReplyIndex::TEventLines& lines = index.LinesOfEvent(event->ID());
    // One past the last position, so it compares as later than any real match.
    const int none = int(lines.Lines.size());
    // A player without a member number finds nothing here, as lines with an empty number are not
    // in this hash.
    int first = lines.FirstByPartnerMemberID.value(LowerCase(player->FMemberID), none);
    const QString playerName = player->FLName();
    for (const int at : lines.ByPartnerName) {
        if (at >= first)
            break;
        const auto& [r, l] = lines.Lines[at];
        if (index.Records[r].Lines[l].PartnerName.compare(playerName, Qt::CaseInsensitive) == 0) {
            first = at;
            break;
        }
    }
    // A match ends the search, even if its person is not a player of the tournament yet and the
    // result is null. The search by name below is then not tried.
    if (first < none) {
        const auto& [r, l] = lines.Lines[first];
        const TReplyIndex::TRecord& record = index.Records[r];
        if (!record.Lines[l].PartnerMemberID.isEmpty()) {
            TPlayer* found = t.Players->ItemByMemberID(record.MemberID);
            return found == player ? nullptr : found;
        }
        // The line gave only a name, so its sender is found by his online entry ID.
        return t.Players->ItemByOnlineEntrantID(record.OnlineEntryID);
    }
    if (partnerName.trimmed().isEmpty())
        return nullptr;
    for (TPlayer* candidate : *t.Players) {
        if (candidate == player || candidate->FLName().compare(partnerName, Qt::CaseInsensitive) != 0)
            continue;
        const TEntry* entry = candidate->FEntries->FindEvent(event);
        // Somebody who already has a partner there is passed over, and the search goes on to the
        // next player of that name.
        if (entry && !entry->FPlayer2)
            return candidate;
    }
    return nullptr;
}

// The Status that the partner's own record gives for the event, by the first line that names it. 0
// stands for no number, no record or no such line, and the caller reads it as not withdrawn.
int TOnlineEntryTaker::PartnerEventStatus(const QString& memberID, const TEvent* event) const
{
    if (memberID.isEmpty() || !event)
        return 0;
    try {
        TReplyIndex& index = Index();
        const auto found = index.ByMemberID.constFind(memberID.toCaseFolded());
        if (found == index.ByMemberID.constEnd())
            return 0;
        for (const TReplyIndex::TLine& line : index.Records[*found].Lines)
            if (line.EventOrCode == event->ID())
                return line.Status;
    } catch (...) {
        // A reply that cannot be read says nothing about the partner.
    }
    return 0;
}

// Sets the partner name that the entry's first player gave in his own record. Without an online
// entry ID, a record or a line for the event the name is left as it is.
void TOnlineEntryTaker::RestoreOnlinePartnerName(TEntry* entry) const
{
    const int onlineEntryID = entry->FPlayer1 ? entry->FPlayer1->FOnlineEntrantID : 0;
    if (onlineEntryID == 0 || !entry->FEvent)
        return;
    TReplyIndex& index = Index();
    const auto found = index.ByOnlineEntryID.constFind(onlineEntryID);
    if (found == index.ByOnlineEntryID.constEnd())
        return;
    for (const TReplyIndex::TLine& line : index.Records[*found].Lines)
        if (line.EventOrCode == entry->FEvent->ID()) {
            entry->FOnlinePartner = line.PartnerName;
            return;
        }
}
