/*
 * Sorts a downloaded reply into list rows, and takes sign-ins from such a reply into the
 * tournament. Classify walks the records, compares each entrant with the tournament's player and
 * sets marks such as IsNew, IsChanged and NotPaid on the record itself. The listing methods then
 * read those marks to choose list, tick and texts, and deliver the row through OnItem.
 * PaymentChecks, GroupColumnTags and the two callbacks must be set before Classify is called. The
 * sorter writes to the reply and not to the players, while TakeOnlineSignIns changes and saves
 * entries.
 */
#include "online/ui/InternetEntryLists.h"

#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "online/OnlineEntries.h"
#include "online/OnlineEntryWrites.h"
#include "platform/rtl/FloatFormat.h"

#include <QLocale>

namespace {
// Entry-form item field types that carry a fee per unit.
constexpr int FormNumber = 1;
constexpr int FormYesNo = 3;
// Sport of the division and weight columns.
constexpr int SportJudo = 13;
// The tournament log's category and action of the sign-in download.
constexpr int LogCategorySignIn = 8;
constexpr int LogActionDownloadSignIn = 16;
// The organisation whose tournaments with an acceptance list take such records through its own download.
constexpr int OrganizationKNLTB = 104;

const QString KEvents = QStringLiteral("Events");

// The online entry number is tried first because it ties a player to one particular online entry.
// The member number is the fallback and also finds a player who has another entry number or none.
// ClassifyEntrant tells the two cases apart by comparing the entry number again.
TPlayer* FindEntrant(const TOrvaneXml& x, TXMLNode* record)
{
    TTournament& t = *::Tournament;
    if (TPlayer* player = t.Players->ItemByOnlineEntrantID(ReplyInt(x, record, "OnlineEntryID")))
        return player;
    return t.Players->ItemByMemberID(ReplyText(x, record, "MemberID"));
}

TEvent* LineEvent(const TOrvaneXml& x, TXMLNode* line)
{
    return ReplyLineEvent(x, line, false);
}

QString ShortDate(TDateTime date)
{
    return DateToStr(date);
}
} // namespace

// Written with invariant settings, so with a decimal point on every computer (12.5 gives "12.5"),
// because TotalEntryFee reads the text back in the C locale. A decimal comma would not come back
// as the same amount.
QString TotalEntryFeeText(Currency fee)
{
    return FloatToStrF(fee.ToDouble(), ffGeneral, 15, 0, TFormatSettings::Invariant());
}

TInternetEntrySorter::TInternetEntrySorter(TXZJSync& reply, const QStringList& deletedInternetPlayers)
    : FReply(reply), FDeleted(deletedInternetPlayers)
{
}

// This is the column order after Name, so the first tag belongs to column 1. Judo shows division
// and weight where other sports show partner and event.
QList<int> TInternetEntrySorter::GroupColumnsOfSport(int sport)
{
    if (sport == SportJudo)
        return {gcDivision, gcWeight, gcGender, gcDOB, gcGroup};
    return {gcPartner, gcEvent, gcGender, gcDOB, gcGroup};
}

// Gives "Last, First Middle"; without a middle name nothing follows the first name, not even a
// space. As the last name leads, sorting the lists on their first column goes by last name.
QString TInternetEntrySorter::EntrantCaption(const TXZJSync& reply, TXMLNode* person)
{
    QString caption =
        ReplyText(reply, person, "LastName") + QStringLiteral(", ") + ReplyText(reply, person, "FirstName");
    const QString middle = ReplyText(reply, person, "Middlename");
    if (!middle.isEmpty())
        caption += QLatin1Char(' ') + middle;
    return caption;
}

void TInternetEntrySorter::Log(const QString& line, int imageIndex) const
{
    if (OnLog)
        OnLog(line, imageIndex);
}

// A record with a GroupEntries group counts for its lines, and one without it counts for one:
// three single entrants and one registration with four group entries give 7. The flag is set even
// if the group has no lines.
int TInternetEntrySorter::CountReplyEntries(bool& hasGroupEntries) const
{
    hasGroupEntries = false;
    int count = 0;
    for (TXMLNode* record : OnlineEntryRecords(FReply)) {
        if (ReplyGroup(FReply, record, "GroupEntries")) {
            count += int(ReplyLines(FReply, record, QStringLiteral("GroupEntries")).size());
            hasGroupEntries = true;
        } else {
            ++count;
        }
    }
    return count;
}

// Starts with all counters at zero, so a second call does not add to the totals of the first. The
// summary is logged after the loop, when the totals are known, and the notices appear only if they
// apply.
void TInternetEntrySorter::Classify()
{
    FNew = FExisting = FDeletedCount = FWithdrawn = FNotPaid = FNoEvent = 0;
    FAcceptanceNotice = false;
    const TTournament& t = *::Tournament;
    const QList<TXMLNode*> records = OnlineEntryRecords(FReply);
    // Walks from the last record to the first, so the rows are delivered in the reverse of the
    // reply's order.
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        TXMLNode* record = records[i];
        const int method = ReplyInt(FReply, record, "OnlineEntryMethodID");
        // Such a record gets no row and no counter; the notice at the end tells the user where to
        // fetch it instead.
        if (method == OnlineMethodFullPartner && t.FOrganization == OrganizationKNLTB) {
            FAcceptanceNotice = true;
            continue;
        }
        if (IsGroupEntryRecord(FReply, record)) {
            // A group record without group entries is dropped. It is not treated as a single
            // entrant either.
            if (ReplyGroup(FReply, record, "GroupEntries"))
                ClassifyRegistration(record);
            continue;
        }
        ClassifyEntrant(record);
    }
    Log(QStringLiteral("%1 new players added, %2 players already in the tournament, %3 deleted players, %4 withdrawn")
            .arg(FNew)
            .arg(FExisting)
            .arg(FDeletedCount)
            .arg(FWithdrawn),
        InternetLogProgress);
    if (FNotPaid > 0) {
        Log(QStringLiteral("%1 players have not paid, these will not be added automatically to your tournament.")
                .arg(FNotPaid),
            InternetLogNotice);
        Log(QStringLiteral("You can find these player on the next screen, tab [Not Paid]."), InternetLogNotice);
    }
    if (FNoEvent > 0)
        Log(QStringLiteral("%1 players have no event. You have deleted 1 or more events after you opened the entries.")
                .arg(FNoEvent),
            InternetLogNotice);
    if (FAcceptanceNotice)
        Log(QStringLiteral("This tournament has an acceptance list. Please use menu function [tournament > KNLTB > "
                           "download acceptance]."),
            InternetLogNotice);
}

// A payment line is known when type, amount, transaction code and time stamp all agree with one
// and the same payment of the player. If one of them differs the line counts as new, and
// ClassifyEntrant marks the record as changed. The provider number is converted first, because a
// player's payment holds a payment type.
bool TInternetEntrySorter::HasPaymentTwin(const TPlayer* player, TXMLNode* line) const
{
    const int type = PaymentProviderToPaymentType(ReplyInt(FReply, line, "PaymentProviderID"));
    const Currency amount = ReplyAmount(FReply, line, QStringLiteral("Amount"));
    const QString code = ReplyText(FReply, line, "TransactionCode");
    const TDateTime stamp = FReply.GetItemAsDateTime(line, QStringLiteral("TimeStamp"));
    for (const TPayment* payment : player->FPayments->Items())
        if (payment->FPaymentType == type && payment->FAmount == amount && payment->FCode == code &&
            payment->FPaymentDate == stamp)
            return true;
    return false;
}

// A record without payment lines totals zero, which ClassifyEntrant takes as no payment known to
// the service.
Currency TInternetEntrySorter::PaymentLinesTotal(TXMLNode* record) const
{
    Currency total;
    for (TXMLNode* line : ReplyLines(FReply, record, QStringLiteral("OnlinePayments")))
        total += ReplyAmount(FReply, line, QStringLiteral("Amount"));
    return total;
}

// Sets the marks in steps, first for what is new or changed and then for payment, and only after
// that lists and counts the record. An online entry that was taken in before, with the same entry
// date and no unknown payment, gets neither IsNew nor IsChanged in the first step.
void TInternetEntrySorter::ClassifyEntrant(TXMLNode* record)
{
    const QString memberID = ReplyText(FReply, record, "MemberID");
    const int onlineEntryID = ReplyInt(FReply, record, "OnlineEntryID");
    TPlayer* player = FindEntrant(FReply, record);
    const bool deleted = FDeleted.contains(memberID);
    SetRecordMark(record, QStringLiteral("Deleted"), deleted);

    // The player may have been found by member number only. The online entry is then not the one
    // the player holds, and the record is marked as changed without comparing dates or payments.
    const bool sameEntrant = player && player->FOnlineEntrantID == onlineEntryID;
    if (sameEntrant) {
        bool changed = player->FOnlineEntrantDate != FReply.GetItemAsDateTime(record, QStringLiteral("EntryDate"));
        for (TXMLNode* line : ReplyLines(FReply, record, QStringLiteral("OnlinePayments")))
            if (!HasPaymentTwin(player, line))
                changed = true;
        if (changed)
            SetRecordMark(record, QStringLiteral("IsChanged"), true);
    } else if (player) {
        SetRecordMark(record, QStringLiteral("IsChanged"), true);
    } else if (!deleted) {
        // An entrant without a player whose member number is on the deleted list gets no IsNew
        // mark, so the entry is not offered as new again at each pickup.
        SetRecordMark(record, QStringLiteral("IsNew"), true);
    }

    // Applies with PaymentChecks off as well, and does not look at the amount of the fee.
    if (TXMLNode* incasso = ReplyGroup(FReply, record, "Incasso"))
        if (ReplyInt(FReply, incasso, "PaymentStatus") == OnlineIncassoUnpaid)
            SetRecordMark(record, QStringLiteral("NotPaid"), true);

    if (PaymentChecks) {
        AddTotalEntryFee(record);
        const Currency fee = TotalEntryFee(record);
        Currency paid = PaymentLinesTotal(record);
        // The additional amount does not count towards the entry fee, so it is taken off what was
        // paid: 31 received with 1 additional covers a fee of 30, but not one of 31.
        if (TXMLNode* payment = ReplyGroup(FReply, record, "OnlinePayment"))
            paid -= ReplyAmount(FReply, payment, QStringLiteral("AdditionalAmount"));
        // The first test matters when there is no fee: the subtraction can bring the paid amount
        // below zero, and a fee of zero would then be the larger of the two.
        bool notPaid = fee > Currency() && fee > paid;
        // Payments recorded by hand (or taken in before) count for a player the service has no payment of.
        if (notPaid && paid == Currency() && player) {
            // With a fee of 30, nothing from the service and 30 recorded here, the record is not
            // unpaid after all. If the service reports 10, this step is skipped and the record
            // stays unpaid.
            paid = player->FPayments->Total();
            notPaid = fee > Currency() && fee > paid;
        }
        if (notPaid) {
            SetRecordMark(record, QStringLiteral("NotPaid"), true);
            // Makes an entrant who was taken in before show in red on the Not Paid tab. The tick
            // stays off, since EntryToListView clears it for unpaid records.
            if (sameEntrant)
                SetRecordMark(record, QStringLiteral("IsChanged"), true);
        }
    }

    // Has to come after all the marks above, as it reads them and delivers the row at once.
    EntryToListView(record);

    // Each record adds to one counter, by an order of tests of its own. The counts are not the
    // lengths of the lists: a changed player counts as already in the tournament here but can be
    // listed under New.
    if (!ReplyGroup(FReply, record, "Events"))
        ++FNoEvent;
    else if (RecordMark(record, QStringLiteral("NotPaid")))
        ++FNotPaid;
    else if (ReplyInt(FReply, record, "Status") == OnlineStatusWithdrawn)
        ++FWithdrawn;
    else if (player)
        ++FExisting;
    else if (deleted)
        ++FDeletedCount;
    else
        ++FNew;
}

// Payment is judged for the registration as a whole, so its group entries are all unpaid or all
// not, though each is counted separately. With fees of 60 and payments of 45, all its entries go
// to the unpaid group list.
void TInternetEntrySorter::ClassifyRegistration(TXMLNode* record)
{
    bool notPaid = false;
    if (PaymentChecks) {
        AddGroupTotalEntryFee(record);
        const Currency fee = TotalEntryFee(record);
        notPaid = fee > Currency() && fee > PaymentLinesTotal(record);
        if (notPaid)
            SetRecordMark(record, QStringLiteral("NotPaid"), true);
    }
    for (TXMLNode* groupEntry : ReplyLines(FReply, record, QStringLiteral("GroupEntries"))) {
        GroupEntryToListView(groupEntry, notPaid);
        const int acceptType = ReplyInt(FReply, groupEntry, "AcceptTypeID");
        if (notPaid)
            ++FNotPaid;
        else if (acceptType == OnlineAcceptWithdrawn)
            ++FWithdrawn;
        else if (acceptType == OnlineAcceptDeleted)
            ++FDeletedCount;
    }
}

// Works out what the entrant owes and stores it in the record as text, for TotalEntryFee to read
// back. For a withdrawn record no total is written.
void TInternetEntrySorter::AddTotalEntryFee(TXMLNode* record) const
{
    if (ReplyInt(FReply, record, "Status") == OnlineStatusWithdrawn)
        return;
    const TTournament& t = *::Tournament;
    // Only lines that are not withdrawn and whose event is found in the tournament count towards
    // the fee.
    QList<TEvent*> events;
    for (TXMLNode* line : ReplyLines(FReply, record, KEvents))
        if (ReplyInt(FReply, line, "Status") != OnlineStatusWithdrawn)
            if (TEvent* event = LineEvent(FReply, line))
                events << event;
    Currency fee;
    if (t.FFeeType == feeSumOfEventFees) {
        for (const TEvent* event : events)
            fee += event->FFee;
    } else if (t.FFeeType == feeNumberOfEvents) {
        // The first event costs FFee1, the second FFee2 and each further one FFee3: with 10, 8 and
        // 5, four events cost 28.
        for (qsizetype i = 0; i < events.size(); ++i)
            fee += i == 0 ? t.FFee1 : i == 1 ? t.FFee2 : t.FFee3;
    }
    for (TXMLNode* line : ReplyLines(FReply, record, QStringLiteral("FormItems"))) {
        const TEntryFormItem* item = t.EntryFormItems->ItemByID(ReplyInt(FReply, line, "ID"));
        // Items of other field types add nothing, even if they have a fee. A fee of 2.50 with
        // quantity 3 adds 7.50.
        if (item && (item->FFieldType == FormNumber || item->FFieldType == FormYesNo))
            fee += item->FFee * int64_t(ReplyInt(FReply, line, "Quantity"));
    }
    FReply.AddStringItem(record, QStringLiteral("TotalEntryFee"), TotalEntryFeeText(fee), false);
}

// Charges the event's fee for each player present, whatever the tournament's fee type: at 15 a
// pair owes 30 and an entry without a partner 15. Group entries whose event is not found are left
// out.
void TInternetEntrySorter::AddGroupTotalEntryFee(TXMLNode* record) const
{
    if (ReplyInt(FReply, record, "Status") == OnlineStatusWithdrawn)
        return;
    const TTournament& t = *::Tournament;
    Currency fee;
    for (TXMLNode* groupEntry : ReplyLines(FReply, record, QStringLiteral("GroupEntries"))) {
        const TEvent* event = t.Events->ItemByID(ReplyInt(FReply, groupEntry, "EventID"));
        if (!event)
            continue;
        if (ReplyGroup(FReply, groupEntry, "Player1"))
            fee += event->FFee;
        if (ReplyGroup(FReply, groupEntry, "Player2"))
            fee += event->FFee;
    }
    FReply.AddStringItem(record, QStringLiteral("TotalEntryFee"), TotalEntryFeeText(fee), false);
}

// Text that is not a number, an empty one included, gives zero, and the fee comparisons never make
// a record with a zero fee unpaid.
Currency TInternetEntrySorter::TotalEntryFee(TXMLNode* record) const
{
    bool ok = false;
    const double value = QLocale::c().toDouble(ReplyText(FReply, record, "TotalEntryFee").trimmed(), &ok);
    return ok ? Currency::FromDouble(value) : Currency();
}

void TInternetEntrySorter::EntryToListView(TXMLNode* record)
{
    const TOrvaneXml& x = FReply;
    const bool isNew = RecordMark(record, QStringLiteral("IsNew"));
    const bool isChanged = RecordMark(record, QStringLiteral("IsChanged"));
    const bool notPaid = RecordMark(record, QStringLiteral("NotPaid"));
    TInternetEntryItem item;
    item.Node = record;
    // The order decides when more than one case applies: withdrawn goes before unpaid, unpaid
    // before new or changed, and those before deleted. A changed entry of a known player is
    // therefore listed under New and not under Existing.
    if (ReplyInt(x, record, "Status") == OnlineStatusWithdrawn)
        item.List = ielWithdrawn;
    else if (notPaid)
        item.List = ielNotPaid;
    else if (isNew || isChanged)
        item.List = ielNew;
    else if (RecordMark(record, QStringLiteral("Deleted")))
        item.List = ielDeleted;
    else
        item.List = ielExisting;
    // Ticks what is new or changed, also on the Withdrawn list, and then takes the tick away for
    // unpaid and deleted entrants. Those are taken in only if the user ticks them.
    item.Checked = isNew || isChanged;
    if (notPaid || x.GetItemAsBoolean(record, QStringLiteral("Deleted")))
        item.Checked = false;

    QString events;
    // A dash means that the record has no Events group. An empty text means that it has one, but
    // without a line that is not withdrawn and has a known event.
    if (!ReplyGroup(x, record, "Events")) {
        events = QStringLiteral("-");
    } else {
        for (TXMLNode* line : ReplyLines(x, record, KEvents))
            if (ReplyInt(x, line, "Status") != OnlineStatusWithdrawn)
                if (const TEvent* event = LineEvent(x, line))
                    events += event->FName + QLatin1Char(' ');
    }
    item.Caption = EntrantCaption(FReply, record);
    if (x.GetItemAsBoolean(record, QStringLiteral("IsChanged")))
        Log(QStringLiteral("%1 has updated his entry.").arg(item.Caption), InternetLogProgress);
    const int gender = ReplyInt(x, record, "GenderID");
    // The order must match the entrant columns set up in TfrmInternetEntries, where the first of
    // these texts goes to column 1.
    item.SubItems = {ReplyText(x, record, "MemberID"),
                     events,
                     GenderCode(gender),
                     ShortDate(x.GetItemAsDateTime(record, QStringLiteral("DOB"))),
                     ReplyText(x, record, "Club"),
                     ReplyText(x, record, "Country"),
                     ReplyText(x, record, "PhoneHome"),
                     ReplyText(x, record, "PhoneWork"),
                     ReplyText(x, record, "PhoneMobile"),
                     ReplyText(x, record, "Email")};
    item.ImageIndex = gender == gdWomen ? InternetEntryFemale : InternetEntryMale;
    if (OnItem)
        OnItem(item);
}

// The row takes its name, gender and date of birth from Player1, so a group entry without one gets
// no row.
void TInternetEntrySorter::GroupEntryToListView(TXMLNode* groupEntry, bool notPaid)
{
    const TOrvaneXml& x = FReply;
    TXMLNode* player1 = ReplyGroup(x, groupEntry, "Player1");
    if (!player1)
        return;
    const TTournament& t = *::Tournament;
    const int acceptType = ReplyInt(x, groupEntry, "AcceptTypeID");
    const bool withdrawn = acceptType == OnlineAcceptWithdrawn;
    const bool deleted = acceptType == OnlineAcceptDeleted;
    TInternetEntryItem item;
    item.Node = groupEntry;
    item.List = notPaid ? ielNotPaidGroupEntries : ielGroupEntries;
    item.Checked = true;
    const int gender = ReplyInt(x, player1, "GenderID");
    item.ImageIndex = gender == gdWomen ? InternetEntryFemale : InternetEntryMale;
    item.Caption = EntrantCaption(FReply, player1);
    if (withdrawn)
        item.Caption += QStringLiteral("(WDN)");
    if (deleted)
        item.Caption += QStringLiteral("(DELETED)");
    // Each tag adds exactly one text, an empty one if there is nothing to show, because the
    // position of a text decides its column.
    for (int tag : GroupColumnTags) {
        QString text;
        switch (tag) {
        case gcDivision:
            if (const TLeague* league = t.Leagues->ItemByID(ReplyInt(x, groupEntry, "LeagueTypeID"))) {
                text = league->FName;
                if (withdrawn)
                    text += QStringLiteral(" (WDN)");
            }
            break;
        case gcWeight: {
            const double weight = x.GetItemAsFloat(player1, QStringLiteral("Weight"));
            // A weight of zero is left blank; others are shown with one decimal, such as 72.5.
            if (weight != 0)
                text = FloatToStrFixed(weight, 15, 1);
            break;
        }
        case gcPartner:
            // An actual partner goes first. The wanted text appears only without a Player2, and
            // other partner states leave the column empty.
            if (TXMLNode* player2 = ReplyGroup(x, groupEntry, "Player2"))
                text = EntrantCaption(FReply, player2);
            else if (ReplyInt(x, groupEntry, "PartnerStatus") == OnlineGroupPartnerWanted)
                text = QStringLiteral("<Partner Wanted>");
            break;
        case gcEvent:
            if (const TEvent* event = t.Events->ItemByID(ReplyInt(x, groupEntry, "EventID"))) {
                text = event->FName;
                if (withdrawn)
                    text += QStringLiteral(" (WDN)");
                if (deleted)
                    text += QStringLiteral(" (DELETED)");
            }
            break;
        case gcGender:
            text = GenderCode(gender);
            break;
        case gcDOB: {
            const TDateTime dob = x.GetItemAsDateTime(player1, QStringLiteral("DOB"));
            // A date of zero is left blank instead of being shown as a date.
            if (dob != 0)
                text = ShortDate(dob);
            break;
        }
        case gcGroup:
            if (TXMLNode* group = ReplyGroup(x, player1, "Group"))
                text = ReplyText(x, group, "Name");
            break;
        default:
            break;
        }
        item.SubItems << text;
    }
    if (OnItem)
        OnItem(item);
}

// Takes sign-ins and acceptance over into entries found in the tournament; records without a
// player and lines without an entry are skipped. The result counts entries and not players, so a
// player newly signed in for two events adds 2.
int TakeOnlineSignIns(const TXZJSync& reply)
{
    TheTournamentLog().AddComputerInfo();
    // Logged before the records are handled, so the download is on record even when it marks
    // nobody.
    SaveTournamentLog(LogCategorySignIn, LogActionDownloadSignIn, 0);
    int marked = 0;
    const QList<TXMLNode*> records = OnlineEntryRecords(reply);
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        TXMLNode* record = records[i];
        TPlayer* player = FindEntrant(reply, record);
        if (!player)
            continue;
        for (TXMLNode* line : ReplyLines(reply, record, KEvents)) {
            TEntry* entry = player->FEntries->FindEvent(ReplyLineEvent(reply, line, true));
            if (!entry)
                continue;
            // Fills in only what is still zero, so a sign-in value set earlier is not overwritten
            // by a later download.
            if (reply.GetItemAsDateTime(line, QStringLiteral("SignInDate")) > 0 && entry->FSignedIn == 0) {
                entry->FSignedIn = OnlineSignedIn;
                entry->Save();
                ++marked;
            }
            const int acceptType = ReplyInt(reply, line, "AcceptTypeID");
            // The same rule as for the sign-in. Type and position are taken over together, so an
            // entry that already has a type also keeps its position.
            if (acceptType > 0 && entry->FAcceptType == 0) {
                entry->FAcceptType = acceptType;
                entry->FAcceptPosition = ReplyInt(reply, line, "AcceptPosition");
                entry->Save();
            }
        }
    }
    return marked;
}
