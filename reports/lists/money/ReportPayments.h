#pragma once
// The entry-fee lists: what each player owes for entries and entry-form items, what was paid and what
// remains (TqrPayments), every payment of each player (TqrPaymentDetails), the same by club or country with
// the group's totals (TqrGroupPayments), and the federation ID fees still open (TqrOutstandingFees). The
// receipts' order for cutting is here too; the receipt itself prints with the player receipts.
#include "platform/rtl/Currency.h"
#include "reports/framework/ListReportBase.h"

#include <memory>
#include <vector>

class TClub;
class TClubList;
class TCountry;
class TCountryList;
class TPayment;
class TPlayer;
class TPlayerList;
class TTournament;

// The cells of a player's row in the payments lists.
struct TPaymentRow {
    QString Name;
    QString MemberID;
    QString Club;
    QString Events; // the full names, each followed by a blank
    Currency Items;
    Currency Total;
    Currency Discount;
    Currency Paid;
    Currency Balance;
};
// The events count the entries that have a match, or every entry when allEntries is on.
TPaymentRow PaymentRow(const TPlayer& player, bool allEntries);
// Currency text, empty for 0.
QString PaymentAmountText(Currency value);
// The payment's transaction ID, or for a direct debit the paying player's bank account.
QString PaymentTransactionText(const TPayment& payment);

class TqrPayments : public TListReportBase {
  public:
    TqrPayments();
    void Init(const TPlayerList* playerList) { PlayerList = playerList; }

    const TPlayerList* PlayerList = nullptr;
    Currency TotalItem, TotalTotal, TotalDiscount, TotalPaid, TotalBalance;
    TQRCustomLabel *lblName = nullptr, *lblMemberID = nullptr, *lblClub = nullptr, *lblEvents = nullptr,
                   *lblItems = nullptr, *lblTotal = nullptr, *lblDiscount = nullptr, *lblPaid = nullptr,
                   *lblBalance = nullptr;
    TQRBand* SummaryBand1 = nullptr;
    TQRCustomLabel *lblTotalItem = nullptr, *lblTotalTotal = nullptr, *lblTotalDiscount = nullptr,
                   *lblTotalPaid = nullptr, *lblTotalBalance = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;
};

class TqrPaymentDetails : public TListReportBase {
  public:
    TqrPaymentDetails();
    void Init(const TPlayerList* playerList) { PlayerList = playerList; }

    const TPlayerList* PlayerList = nullptr;
    TPlayer* Player = nullptr;
    int SubIndex = 0;
    TQRCustomLabel *lblName = nullptr, *lblMemberID = nullptr, *lblType = nullptr, *lblDate = nullptr,
                   *lblTransaction = nullptr, *lblAmount = nullptr, *lblAccount = nullptr, *lblAccountName = nullptr;
    TQRBand* SubDetail1 = nullptr;
    TQRCustomLabel *lblSubType = nullptr, *lblSubDate = nullptr, *lblSubTransaction = nullptr,
                   *lblSubAmount = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
};

class TqrGroupPayments : public TListReportBase {
  public:
    TqrGroupPayments();
    ~TqrGroupPayments() override;
    // The groups in print order; a null entry stands for the selected players without club (country).
    void InitClub(const TClubList* clubList);
    void InitCountry(const TCountryList* countryList);
    // The key of the group band: the club's or country's ID, "-1" for the players without one.
    QString GROUPPAYMENTS() const { return FGroupKey; }

    int GroupType = 1; // 1 club, 3 country
    const TClubList* ClubList = nullptr;
    const TCountryList* CountryList = nullptr;
    // The players to list, filled by the caller before printing.
    std::unique_ptr<TPlayerList> SelectedPlayers;
    // The players of the group being printed.
    std::unique_ptr<TPlayerList> PlayerList;
    TClub* Club = nullptr;
    TCountry* Country = nullptr;
    Currency TotalItems, TotalTotal, TotalDiscount, TotalPaid, TotalBalance;

    TQRBand* GroupHeaderBand1 = nullptr;
    TQRCustomLabel* lblGroup = nullptr;
    TQRCustomLabel *lblName = nullptr, *lblMemberID = nullptr, *lblEvents = nullptr, *lblItems = nullptr,
                   *lblTotal = nullptr, *lblDiscount = nullptr, *lblPaid = nullptr, *lblBalance = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    // A record: a player of a group, or (player none) the group's totals.
    struct TRecord {
        int Group;
        TPlayer* Player;
    };
    int GroupCount() const;
    QString GroupName(int group) const;
    std::vector<TRecord> FRecords;
    QString FGroupKey;
};

// The players whose federation ID fee is not covered by what they paid in cash, sorted by name; one empty
// entry when there is none, so that the report prints an empty row.
void CollectOutstandingFees(const TTournament& tournament, TPlayerList& players);

class TqrOutstandingFees : public TListReportBase {
  public:
    TqrOutstandingFees();
    void Init(const TPlayerList* playerList) { PlayerList = playerList; }

    const TPlayerList* PlayerList = nullptr;
    TQRCustomLabel *lblQVFID = nullptr, *lblName = nullptr, *lblNat = nullptr, *lblFee = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
};

// The receipts in print order: with collating, page i's slot g holds player i + pages × g (or an empty place),
// so that the printed pages cut into receipts and stacked slot after slot give the selection's order back;
// without, the selection as it is.
void ReceiptPrintOrder(const TPlayerList& selection, int perPage, bool collate, TPlayerList& printList);
// Receipts on a page: the page length less the margins, divided by the receipt's height (millimetres).
int ReceiptsPerPage(double pageLength, double topMargin, double bottomMargin, double receiptHeight);
