#pragma once
// The frame the supervisor's fines report and fees report share: the tournament header titled with the
// report's name and sub-title, a group per payment-collected code with its title and its sub-total line, a
// summary line with the totals and the no-collection text, and a page footer with the transfer instructions
// on the left and the totals, the person responsible and the signature on the right.
#include "federation/FinesAllocation.h"
#include "platform/report/QuickRep.h"

#include <vector>

class TEvent;
class TPlayer;
class TPlayerList;
class TQROrvaneHeader;
class TTournamentInformation;

class TSupervisorAccountReport : public TQuickRep {
  public:
    // The players (not owned; may hold one empty entry, which prints an empty row).
    void Init(const TPlayerList* players);

    const TPlayerList* PlayerList = nullptr;
    // The header chosen in the footer dialog, and the gender whose tournament information the report uses.
    QString SubTitle;
    int Gender = 1;

    // Set by Init: the men's record for gender 1, the women's for gender 2; its rate (four decimals).
    const TTournamentInformation* TournamentInformation = nullptr;
    Currency ExchangeRate;

    TCashSubTotals SubTotals;
    int SubTotalIndex = 0;

    TQRBand* PageHeaderBand1;
    TQROrvaneHeader* QROrvaneHeader1;
    TQRBand* ColumnHeaderBand1;
    TQRBand* GroupHeaderBand1;
    TQRCustomLabel* lblGroupTitle;
    TQRBand* GroupFooterBand1;
    TQRBand* DetailBand1;
    TQRBand* SummaryBand1;
    TQRCustomLabel* lblNoCollection;
    TQRBand* PageFooterBand1;
    TQRMemo* memInstructions;
    TQRCustomLabel *lblPerson, *lblTelephone, *lblFax, *lblEmail, *lblTotalTransfer;

  protected:
    TSupervisorAccountReport(const QString& title, const QString& noCollection, const QString& instructionsCaption);

    // The header's federation event for the gender.
    virtual const TEvent* HeaderEvent() const = 0;
    // Fills the detail cells of a player (none: the empty row) and adds the row to its sub-total.
    virtual void PrepareRow(const TPlayer* player) = 0;
    // Fills what the page footer shows besides the contact settings.
    virtual void StartRun() {}

    // A money column's heading, detail, group footer and summary cells (none where the report has none).
    struct TMoneyColumn {
        TQRMemo* Heading = nullptr;
        TQRCustomLabel* Detail = nullptr;
        TQRCustomLabel* Group = nullptr;
        TQRCustomLabel* Summary = nullptr;
    };
    // What a column's group footer and summary cells show of a sub-total record, blank zero.
    struct TColumnTotal {
        TMoneyColumn Column;
        Currency Value;
    };
    // The columns with totals and their values in the sub-total record.
    virtual std::vector<TColumnTotal> Totals(const TCashSubTotal& values) const = 0;
    TMoneyColumn AddMoneyColumn(const QString& name, const QString& heading, double left, double width, bool detail,
                                bool totals);
    // A vertical rule through the column header, detail, group footer and summary bands.
    void AddColumnRule(double left);
    // The footer's right block: the strip, then framed captioned boxes; returns the value label.
    TQRCustomLabel* AddFooterBox(const QString& caption, double left, double top, double width, double height,
                                 Qt::Alignment alignment = Qt::AlignLeft, bool bold = false);
    // The collected total of the listed players, for the footer.
    Currency TransferTotal() const;

    QString FTitle;
    QString FNoCollection;
    // The fees report knows the midweek and final report codes' titles.
    bool FFeesTitles = false;

  private:
    // Fills the group footer cells (group) or the summary cells from a sub-total record; none leaves them blank.
    void FillTotals(const TCashSubTotal* values, bool group);

    int index = 0;
};
