#pragma once
// The tournament's budget printed: the income lines under "Income:" with their total, the expenditure lines
// under "Expenditure:" with theirs, and what the income leaves over the expenditure.
#include "platform/rtl/Currency.h"
#include "reports/framework/ListReportBase.h"

#include <vector>

class TIncome;
class TIncomes;

// An amount as typed in the line dialog: blank (after trimming) is 0, a number in the user's format is
// taken to four decimals, anything else leaves the amount as it was. True when the amount was set.
bool IncomeAmountFromText(const QString& text, Currency& amount);
// The edit field's form of an amount: a plain fixed number with two decimals.
QString IncomeAmountText(Currency amount);

class TqrIncome : public TListReportBase {
  public:
    TqrIncome();
    // The two collections; not owned. Without them the open tournament's are printed.
    void Init(const TIncomes* incomes, const TIncomes* expenses);

    TQRCustomLabel *lblType = nullptr, *lblName = nullptr, *lblAmount = nullptr, *lblTotalCaption = nullptr,
                   *lblTotal = nullptr;
    TQRBand* SummaryBand1 = nullptr;
    TQRCustomLabel *lblGrandCaption = nullptr, *lblGrandTotal = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    // A row: a collection's caption, one of its lines, or its total.
    struct TRow {
        int Kind; // 0 caption, 1 line, 2 total
        int Type; // 0 income, 1 expenditure
        const TIncome* Line;
    };
    const TIncomes* FIncomes = nullptr;
    const TIncomes* FExpenses = nullptr;
    std::vector<TRow> FRows;
};
