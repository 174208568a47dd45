/*
 * Turns players' fees and payments into printed lists, and works out how receipts are spread over
 * pages. PaymentRow gathers one player's figures for both the plain and the grouped payments list,
 * so the two take their amounts from the same place. The list reports share one pattern:
 * StartRecords prepares a run where needed, RecordCount gives its length, and FillRecord writes
 * one record into reused cells. The two payments lists also add up their totals in FillRecord,
 * which makes them depend on records being filled once each and in order.
 */
#include "reports/lists/money/ReportPayments.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Countries.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "model/core/Tournament.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/finance/Finance.h"
#include "model/players/Clubs.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"

#include <cmath>

namespace {

// The direct debit of the old bank file: its transaction is the paying player's account.
constexpr int PaymentMethodIncassoClieop = 5;

// Layout pixels at 96 dpi.
constexpr int LineHeight = 16;

} // namespace

QString PaymentAmountText(Currency value)
{
    // Used where a zero would be clutter. Columns that must show a figure even at zero call
    // CurrencyToText directly.
    return value == Currency() ? QString() : CurrencyToText(value);
}

// Builds one player's row without changing the player. The flag affects just the event names: the
// amounts come from the player's own totals whichever entries are listed.
TPaymentRow PaymentRow(const TPlayer& p, bool allEntries)
{
    TPaymentRow row;
    row.Name = p.LFName();
    row.MemberID = p.FMemberID;
    row.Club = p.FClub ? p.FClub->FName : QString();
    if (p.FEntries)
        for (int i = 0; i < p.FEntries->Count(); ++i) {
            const TEntry* entry = p.FEntries->GetEntry(i);
            if (!entry || !entry->FEvent)
                continue;
            // With allEntries off, an entry counts only once it has a match, so a player who
            // entered two events and was drawn in one gets one name. Each name is followed by a
            // space, the last one included.
            if (allEntries || (entry->FMatches && entry->FMatches->Count() > 0))
                row.Events += entry->FEvent->FullName() + QLatin1Char(' ');
        }
    // The lists of form items and of payments may be absent, and then count as zero.
    row.Items = p.FPlayerEntryFormItems ? p.FPlayerEntryFormItems->TotalFee() : Currency();
    row.Total = p.TotalFee();
    row.Discount = p.FDiscount;
    row.Paid = p.FPayments ? p.FPayments->Total() : Currency();
    row.Balance = p.AmountDue();
    return row;
}

QString PaymentTransactionText(const TPayment& payment)
{
    // For this payment type the payment's own code is passed over, and a payment without a player
    // gives an empty text.
    if (payment.FPaymentType == PaymentMethodIncassoClieop)
        return payment.FPlayer ? payment.FPlayer->FBankAccount : QString();
    return payment.FCode;
}

namespace {
// One payment's type, date, transaction and amount in the cells given; no payment leaves them empty.
void ShowPayment(const TPayment* payment, TQRCustomLabel* type, TQRCustomLabel* date, TQRCustomLabel* transaction,
                 TQRCustomLabel* amount)
{
    // The four cells are written even without a payment, because they would otherwise keep the
    // previous row's texts.
    type->Caption = payment ? PaymentMethodName(payment->FPaymentType) : QString();
    date->Caption = payment ? FormatDateTime(QStringLiteral("dd-mmm-yyyy hh:nn"), payment->FPaymentDate) : QString();
    transaction->Caption = payment ? PaymentTransactionText(*payment) : QString();
    amount->Caption = payment ? CurrencyToText(payment->FAmount) : QString();
}
} // namespace

// --- payments

TqrPayments::TqrPayments() : TListReportBase(QStringLiteral("Payments"), QPageLayout::Landscape)
{
    ColumnHeaderBand1->Frame.DrawBottom = true;
    SummaryBand1 = AddBand(rbSummary);
    SummaryBand1->Name = QStringLiteral("SummaryBand1");
    SummaryBand1->Height = LayoutTenths(LineHeight + 4) / 10;
    SummaryBand1->Frame.DrawTop = true;
    // A column's last two members are where AddColumns stores the cells it creates: the first for
    // the detail row, the second for the summary band, with null where the column has no sum.
    const TListColumn columns[] = {
        {"Name", "Name", 0, 160, false, &lblName, nullptr},
        {"MemberID", "Member ID", 164, 70, false, &lblMemberID, nullptr},
        {"Club", "Club", 238, 150, false, &lblClub, nullptr},
        {"Events", "Events", 392, 200, false, &lblEvents, nullptr},
        {"Items", "Items", 596, 80, true, &lblItems, &lblTotalItem},
        {"Total", "Total", 680, 80, true, &lblTotal, &lblTotalTotal},
        {"Discount", "Discount", 764, 80, true, &lblDiscount, &lblTotalDiscount},
        {"Paid", "Paid", 848, 80, true, &lblPaid, &lblTotalPaid},
        {"Balance", "Balance", 932, 90, true, &lblBalance, &lblTotalBalance},
    };
    AddColumns(columns, SummaryBand1, QStringLiteral("lblTotal%1Sum"), true, 2);
    AddCell(SummaryBand1, QStringLiteral("lblTotalCaption"), 0, 160, QStringLiteral("Total"), false, true, 2);
    lblEvents->WordWrap = true;
    // A player with many events gets a taller row instead of a cut list.
    lblEvents->AutoStretch = true;
    // These handlers can be attached only after AddColumns has set the pointers. They read the
    // sums when the summary prints, after the rows have been added up; a caption set here would
    // hold the sums from before the run.
    lblTotalItem->OnPrint = [this](TQRCustomLabel*, QString& text) { text = PaymentAmountText(TotalItem); };
    lblTotalTotal->OnPrint = [this](TQRCustomLabel*, QString& text) { text = PaymentAmountText(TotalTotal); };
    lblTotalDiscount->OnPrint = [this](TQRCustomLabel*, QString& text) { text = PaymentAmountText(TotalDiscount); };
    lblTotalPaid->OnPrint = [this](TQRCustomLabel*, QString& text) { text = PaymentAmountText(TotalPaid); };
    lblTotalBalance->OnPrint = [this](TQRCustomLabel*, QString& text) { text = PaymentAmountText(TotalBalance); };
}

void TqrPayments::StartRecords()
{
    // The same report object may run more than once, and without this reset the second run would
    // add its amounts to those of the first.
    TotalItem = TotalTotal = TotalDiscount = TotalPaid = TotalBalance = Currency();
}

int TqrPayments::RecordCount() const
{
    // FillRecord uses the list without a check and relies on this zero when no list was set.
    return PlayerList ? PlayerList->Count() : 0;
}

void TqrPayments::FillRecord(int index)
{
    // This list names just the events in which the player has matches; the group list makes that
    // depend on how the tournament calculates fees.
    const TPaymentRow row = PaymentRow(*PlayerList->GetPlayer(index), false);
    lblName->Caption = row.Name;
    lblMemberID->Caption = row.MemberID;
    lblClub->Caption = row.Club;
    lblEvents->Caption = row.Events;
    lblItems->Caption = PaymentAmountText(row.Items);
    // Total and balance are printed even when zero, so a settled player shows a balance of zero
    // and not a gap. The other amounts stay blank.
    lblTotal->Caption = CurrencyToText(row.Total);
    lblDiscount->Caption = PaymentAmountText(row.Discount);
    lblPaid->Caption = PaymentAmountText(row.Paid);
    lblBalance->Caption = CurrencyToText(row.Balance);
    // The sums take the amounts themselves, not the printed texts, so blanked zeros make no
    // difference.
    TotalItem += row.Items;
    TotalTotal += row.Total;
    TotalDiscount += row.Discount;
    TotalPaid += row.Paid;
    TotalBalance += row.Balance;
}

// --- payment details

TqrPaymentDetails::TqrPaymentDetails() : TListReportBase(QStringLiteral("Payment Details"), QPageLayout::Landscape)
{
    ColumnHeaderBand1->Frame.DrawBottom = true;
    SubDetail1 = AddBand(rbSubDetail);
    SubDetail1->Name = QStringLiteral("SubDetail1");
    SubDetail1->Height = DetailBand1->Height;
    const TListColumn columns[] = {
        {"Name", "Name", 0, 180, false, &lblName, nullptr},
        {"MemberID", "MemberID", 184, 80, false, &lblMemberID, nullptr},
        {"Type", "Type", 268, 110, false, &lblType, &lblSubType},
        {"Date", "Date", 382, 120, false, &lblDate, &lblSubDate},
        {"Transaction", "Transaction ID", 506, 150, false, &lblTransaction, &lblSubTransaction},
        {"Amount", "Amount", 660, 80, true, &lblAmount, &lblSubAmount},
        {"Account", "Account", 748, 120, false, &lblAccount, nullptr},
        {"AccountName", "Accountname", 872, 150, false, &lblAccountName, nullptr},
    };
    // Only the four payment columns have a cell in the sub-row. Name, member and account are given
    // null there, so the further payments print without repeating them.
    AddColumns(columns, SubDetail1, QStringLiteral("lblSub%1"));
    // The further payments of the player of the row, one sub-row each.
    SubDetail1->OnNeedData = [this](bool& moreData) {
        const TPaymentList* payments = Player ? Player->FPayments.get() : nullptr;
        // With three payments, FillRecord shows number 0 and leaves SubIndex at 1; the calls here
        // show 1 and 2 and the next one ends the sub-rows. With one payment or none the first call
        // ends them.
        moreData = payments && SubIndex < payments->Count();
        if (!moreData)
            return;
        ShowPayment(payments->GetPayment(SubIndex++), lblSubType, lblSubDate, lblSubTransaction, lblSubAmount);
    };

    // A data export holds only the rows: no page header, column heads or footer.
    auto listRowsOnly = BeforePrint;
    BeforePrint = [this, listRowsOnly](TQuickRep* report, bool& print) {
        if (listRowsOnly)
            listRowsOnly(report, print);
        const bool exporting = QRPrinter().ExportFilter() != nullptr;
        // The bands are assigned in both directions, not just switched off, so a print after an
        // export gets them back.
        PageHeaderBand1->Enabled = !exporting;
        ColumnHeaderBand1->Enabled = !exporting;
        PageFooterBand1->Enabled = !exporting;
    };
}

int TqrPaymentDetails::RecordCount() const
{
    return PlayerList ? PlayerList->Count() : 0;
}

void TqrPaymentDetails::FillRecord(int index)
{
    // Player and SubIndex are the link to the sub-rows, which read their payments from this
    // player. Both must be set before the sub-detail band asks for data.
    Player = PlayerList->GetPlayer(index);
    lblName->Caption = Player->LFName();
    lblMemberID->Caption = Player->FMemberID;
    const TPaymentList* payments = Player->FPayments.get();
    const TPayment* first = payments && payments->Count() > 0 ? payments->GetPayment(0) : nullptr;
    ShowPayment(first, lblType, lblDate, lblTransaction, lblAmount);
    // The payer's account and name are taken from the first payment alone.
    lblAccount->Caption = first ? first->FPayerID : QString();
    lblAccountName->Caption = first ? first->FPayerName : QString();
    // The first payment stands in the player's row; the sub-rows take the others.
    SubIndex = 1;
}

// --- group payments

TqrGroupPayments::TqrGroupPayments()
    : TListReportBase(QStringLiteral("Payments"), QPageLayout::Portrait),
      SelectedPlayers(std::make_unique<TPlayerList>()), PlayerList(std::make_unique<TPlayerList>())
{
    // The column heads stand in each group's header, under the group's name.
    ColumnHeaderBand1->Enabled = false;
    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    // The group name takes 2 to 26 and the column heads start at 30, so the band needs room for
    // both plus a line's height.
    GroupHeaderBand1->Height = LayoutTenths(28 + LineHeight + 4) / 10;
    GroupHeaderBand1->OnGroupKey = [this] { return GROUPPAYMENTS(); };
    lblGroup = AddCell(GroupHeaderBand1, QStringLiteral("lblGroup"), 0, 700, {}, false, true, 2);
    lblGroup->Height = LayoutTenths(24);
    lblGroup->Font.setPointSize(14);

    struct Column {
        const char* Name;
        const char* Caption;
        int Left, Width;
        bool Right;
        TQRCustomLabel** Cell;
    };
    const Column columns[] = {
        {"Name", "", 0, 150, false, &lblName},
        {"MemberID", "Member ID", 154, 60, false, &lblMemberID},
        {"Events", "Events", 218, 150, false, &lblEvents},
        {"Items", "Items", 372, 60, true, &lblItems},
        {"Total", "Total", 436, 64, true, &lblTotal},
        {"Discount", "Discount", 504, 64, true, &lblDiscount},
        {"Paid", "Paid", 572, 64, true, &lblPaid},
        {"Balance", "Balance", 640, 70, true, &lblBalance},
    };
    for (const Column& c : columns) {
        const QString name = QString::fromLatin1(c.Name);
        // Heading and detail cell get the same left and width from one table entry, which keeps
        // them aligned although they stand on different bands.
        AddCell(GroupHeaderBand1, QStringLiteral("lbl%1Heading").arg(name), c.Left, c.Width,
                QString::fromLatin1(c.Caption), c.Right, true, 30);
        *c.Cell = AddCell(DetailBand1, QStringLiteral("lbl") + name, c.Left, c.Width, {}, c.Right);
    }
    lblEvents->WordWrap = true;
    lblEvents->AutoStretch = true;
}

// Defined here, where the player list is a complete type, as destroying the two owned lists
// requires.
TqrGroupPayments::~TqrGroupPayments() = default;

// Choosing one grouping drops the other's list, so the report groups either by club or by country.
// The list is borrowed and must outlive the run.
void TqrGroupPayments::InitClub(const TClubList* clubList)
{
    GroupType = 1;
    ClubList = clubList;
    CountryList = nullptr;
}

void TqrGroupPayments::InitCountry(const TCountryList* countryList)
{
    GroupType = 3;
    CountryList = countryList;
    ClubList = nullptr;
}

int TqrGroupPayments::GroupCount() const
{
    // Type 3 is country and any other value is treated as club, here and in the methods below.
    // Without a list there are no groups, and so no records.
    if (GroupType == 3)
        return CountryList ? CountryList->Count() : 0;
    return ClubList ? ClubList->Count() : 0;
}

QString TqrGroupPayments::GroupName(int group) const
{
    if (GroupType == 3) {
        const TCountry* country = CountryList->GetCountry(group);
        return country ? country->FName : QStringLiteral("<None>");
    }
    const TClub* club = ClubList->GetClub(group);
    return club ? club->FName : QStringLiteral("<None>");
}

// Works out the whole run in advance, as one flat list of players group by group, with a record
// without a player closing each group. Groups of two and no players give 3 + 1 = 4 records, so an
// empty group still has its total row. Group order is that of the club or country list, while
// players are sorted by name within the group.
void TqrGroupPayments::StartRecords()
{
    FRecords.clear();
    for (int group = 0; group < GroupCount(); ++group) {
        const void* key = GroupType == 3 ? static_cast<const void*>(CountryList->GetCountry(group))
                                         : static_cast<const void*>(ClubList->GetClub(group));
        PlayerList->Clear();
        for (int i = 0; i < SelectedPlayers->Count(); ++i) {
            TPlayer* p = SelectedPlayers->GetPlayer(i);
            const void* own = GroupType == 3 ? static_cast<const void*>(p->FCountry) : static_cast<const void*>(p->FClub);
            // Membership is decided by the object's address, not its name, so two clubs of the
            // same name stay apart. A null entry in the list matches the players who have no club
            // or country; they form the "<None>" group.
            if (own == key)
                PlayerList->Add(p);
        }
        // PlayerList is just a work list here, refilled for each group so that the sort stays
        // inside it.
        PlayerList->SortName();
        for (int i = 0; i < PlayerList->Count(); ++i)
            FRecords.push_back({group, PlayerList->GetPlayer(i)});
        FRecords.push_back({group, nullptr});
    }
    PlayerList->Clear();
}

int TqrGroupPayments::RecordCount() const
{
    return int(FRecords.size());
}

void TqrGroupPayments::FillRecord(int index)
{
    const TRecord& record = FRecords[size_t(index)];
    // A group starts where the previous record belongs to another one. The sums are reset only
    // there, so records have to be filled from first to last for a total row to be right.
    const bool newGroup = index == 0 || FRecords[size_t(index - 1)].Group != record.Group;
    if (newGroup) {
        TotalItems = TotalTotal = TotalDiscount = TotalPaid = TotalBalance = Currency();
        Club = GroupType == 3 ? nullptr : ClubList->GetClub(record.Group);
        Country = GroupType == 3 ? CountryList->GetCountry(record.Group) : nullptr;
        const TModelItem* item = GroupType == 3 ? static_cast<const TModelItem*>(Country) : Club;
        // The key comes from the item's number, not its name, so groups with equal names differ; a
        // group without an item gets -1.
        FGroupKey = item ? QString::number(item->FID) : QStringLiteral("-1");
        lblGroup->Caption = GroupName(record.Group);
    }
    // The line above the cells sets off the total row. It has to be taken off again for players,
    // as does the bold name below, since the same band serves both kinds of record.
    DetailBand1->Frame.DrawTop = !record.Player;
    if (!record.Player) {
        lblName->Caption = QStringLiteral("Total");
        lblName->Font.setBold(true);
        lblMemberID->Caption.clear();
        lblEvents->Caption.clear();
        lblItems->Caption = PaymentAmountText(TotalItems);
        lblTotal->Caption = PaymentAmountText(TotalTotal);
        lblDiscount->Caption = PaymentAmountText(TotalDiscount);
        lblPaid->Caption = PaymentAmountText(TotalPaid);
        lblBalance->Caption = PaymentAmountText(TotalBalance);
        return;
    }
    lblName->Font.setBold(false);
    const TTournament* t = ::Tournament;
    // When fees are based on entries, a player also pays for events without a match, so those are
    // listed too.
    const bool allEntries = t && t->FFeeCalculation == fcBasedOnEntry;
    const TPaymentRow row = PaymentRow(*record.Player, allEntries);
    lblName->Caption = row.Name;
    lblMemberID->Caption = row.MemberID;
    lblEvents->Caption = row.Events;
    lblItems->Caption = PaymentAmountText(row.Items);
    lblTotal->Caption = CurrencyToText(row.Total);
    lblDiscount->Caption = PaymentAmountText(row.Discount);
    lblPaid->Caption = PaymentAmountText(row.Paid);
    lblBalance->Caption = CurrencyToText(row.Balance);
    TotalItems += row.Items;
    TotalTotal += row.Total;
    TotalDiscount += row.Discount;
    TotalPaid += row.Paid;
    TotalBalance += row.Balance;
}

// --- outstanding fees

void CollectOutstandingFees(const TTournament& tournament, TPlayerList& players)
{
    // A fee of 50 with 30 paid in cash leaves 20 and takes the player in; with 50 paid nothing is
    // left and the player is passed over.
    for (TPlayer* p : *tournament.Players)
        if (p->FQVFIDFee - p->FPaidInCash > Currency())
            players.Add(p);
    players.SortName();
    // An empty result gets one null player, so the report still has a row to print. It is added
    // after the sort, and readers of the list must expect it.
    if (players.Count() == 0)
        players.Add(nullptr);
}

TqrOutstandingFees::TqrOutstandingFees()
    : TListReportBase(QStringLiteral("OUTSTANDING FEES REPORT"), QPageLayout::Portrait)
{
    ColumnHeaderBand1->Frame.DrawBottom = true;
    AddHeading(QStringLiteral("lblQVFIDHeading"), 0, 100, QStringLiteral("QVFID"));
    AddHeading(QStringLiteral("lblNameHeading"), 104, 300, QStringLiteral("Name"));
    AddHeading(QStringLiteral("lblNatHeading"), 408, 50, QStringLiteral("Nat"));
    AddHeading(QStringLiteral("lblFeeHeading"), 462, 100, QStringLiteral("QVFID Fee"), true);
    lblQVFID = AddCell(DetailBand1, QStringLiteral("lblQVFID"), 0, 100);
    lblName = AddCell(DetailBand1, QStringLiteral("lblName"), 104, 300);
    lblNat = AddCell(DetailBand1, QStringLiteral("lblNat"), 408, 50);
    lblFee = AddCell(DetailBand1, QStringLiteral("lblFee"), 462, 100, {}, true);
}

int TqrOutstandingFees::RecordCount() const
{
    return PlayerList ? PlayerList->Count() : 0;
}

void TqrOutstandingFees::FillRecord(int index)
{
    const TPlayer* p = PlayerList->GetPlayer(index);
    // The null player of an empty list gives a blank row, and a player without a country has just
    // the nationality left blank.
    lblQVFID->Caption = p ? p->FMemberID : QString();
    lblName->Caption = p ? p->LFName() : QString();
    lblNat->Caption = p && p->FCountry ? p->FCountry->FCode : QString();
    lblFee->Caption = p ? FloatToTextBlankZero(ffFixed, 15, 2, p->FQVFIDFee.ToDouble()) : QString();
}

// --- receipts

int ReceiptsPerPage(double pageLength, double topMargin, double bottomMargin, double receiptHeight)
{
    // Keeps a receipt without height from dividing by zero.
    if (receiptHeight <= 0)
        return 1;
    // Only whole receipts count: a page of 297 with margins of 10 and 10 leaves 277, which holds
    // three of 90. A receipt taller than that space would give 0 and is raised to one a page. The
    // four measures must share a unit.
    return std::max(1, int(std::floor((pageLength - topMargin - bottomMargin) / receiptHeight)));
}

// Appends to printList without clearing it, so the caller passes an empty list. Collated, the
// pages can be cut into stacks by slot, and the stacks laid on one another follow the selection's
// order.
void ReceiptPrintOrder(const TPlayerList& selection, int perPage, bool collate, TPlayerList& printList)
{
    if (!collate || perPage <= 0) {
        for (int i = 0; i < selection.Count(); ++i)
            printList.Add(selection.GetPlayer(i));
        return;
    }
    const int count = selection.Count();
    // Rounds up, so a partly filled page counts: 7 receipts at 3 a page give (7 + 2) / 3 = 3
    // pages.
    const int pages = (count + perPage - 1) / perPage;
    for (int page = 0; page < pages; ++page)
        for (int slot = 0; slot < perPage; ++slot) {
            // Going down a page skips a whole stack at a time. For 7 receipts on 3 pages the pages
            // hold 0, 3, 6, then 1, 4 and a gap, then 2, 5 and a gap.
            const int k = page + pages * slot;
            // A null keeps the slot empty; leaving it out would move the next page's receipts up
            // into the wrong stack.
            printList.Add(k < count ? selection.GetPlayer(k) : nullptr);
        }
}
