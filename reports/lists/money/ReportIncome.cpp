/*
 * Prints a tournament's budget as a list report and turns budget amounts into text and back.
 * StartRecords flattens the two collections into a list of rows; FillRecord then shows one row by
 * filling some cells of a shared detail band and blanking the others. The collections are those
 * given to Init or, failing that, the open tournament's, looked up at each use.
 */
#include "reports/lists/money/ReportIncome.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Tournament.h"
#include "model/finance/Finance.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"

bool IncomeAmountFromText(const QString& text, Currency& amount)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        amount = Currency();
        return true;
    }
    double value = 0;
    // Parsing goes into a local, so text such as "12x" leaves the caller's amount untouched.
    if (!TryStrToFloat(trimmed, value, FormatSettings()))
        return false;
    amount = Currency::FromDouble(value);
    return true;
}

QString IncomeAmountText(Currency amount)
{
    return FloatToStrF(amount.ToDouble(), ffFixed, 15, 2, FormatSettings());
}

namespace {

constexpr int AmountLeft = 420;
constexpr int AmountWidth = 140;

// The flag matters just for the fallback. The result is null when nothing was given and no
// tournament is open, so callers check it.
const TIncomes* Collection(const TIncomes* given, bool expenses)
{
    if (given)
        return given;
    const TTournament* t = ::Tournament;
    if (!t)
        return nullptr;
    return expenses ? t->Expenses.get() : t->Incomes.get();
}

Currency Total(const TIncomes* lines)
{
    return lines ? lines->Total() : Currency();
}

} // namespace

TqrIncome::TqrIncome() : TListReportBase(QStringLiteral("Income and Expenditure"), QPageLayout::Portrait)
{
    ColumnHeaderBand1->Enabled = false;
    lblType = AddCell(DetailBand1, QStringLiteral("lblType"), 0, 300, {}, false, true);
    lblName = AddCell(DetailBand1, QStringLiteral("lblName"), 20, 380);
    lblAmount = AddCell(DetailBand1, QStringLiteral("lblAmount"), AmountLeft, AmountWidth, {}, true);
    lblTotalCaption = AddCell(DetailBand1, QStringLiteral("lblTotalCaption"), 0, AmountLeft - 8, {}, true, true);
    lblTotal = AddCell(DetailBand1, QStringLiteral("lblTotal"), AmountLeft, AmountWidth, {}, true, true);

    SummaryBand1 = AddBand(rbSummary);
    SummaryBand1->Name = QStringLiteral("SummaryBand1");
    SummaryBand1->Height = LayoutTenths(28) / 10;
    lblGrandCaption = AddCell(SummaryBand1, QStringLiteral("lblGrandCaption"), 0, AmountLeft - 8,
                              QStringLiteral("Total INCOME over EXPENDITURE:"), true, true, 8);
    lblGrandTotal = AddCell(SummaryBand1, QStringLiteral("lblGrandTotal"), AmountLeft, AmountWidth, {}, true, true, 8);
    // Worked out when the label prints, so Init may come after construction. Income of 500 against
    // expenditure of 620 gives -120.
    lblGrandTotal->OnPrint = [this](TQRCustomLabel*, QString& text) {
        text = CurrencyToText(Total(Collection(FIncomes, false)) - Total(Collection(FExpenses, true)));
    };

    // The footer is for paper; an export keeps only the figures.
    auto before = BeforePrint;
    BeforePrint = [this, before](TQuickRep* report, bool& print) {
        // Assigning BeforePrint replaces the handler already set, so that one is kept and run
        // first.
        if (before)
            before(report, print);
        PageFooterBand1->Enabled = QRPrinter().ExportFilter() == nullptr;
    };
}

void TqrIncome::Init(const TIncomes* incomes, const TIncomes* expenses)
{
    FIncomes = incomes;
    FExpenses = expenses;
}

void TqrIncome::StartRecords()
{
    FRows.clear();
    // Two income lines and one expenditure line make seven rows, 1 + 2 + 1 and 1 + 1 + 1. The rows
    // borrow the line pointers, so the collections must not change during the run.
    for (const int type : {0, 1}) {
        FRows.push_back({0, type, nullptr});
        if (const TIncomes* lines = Collection(type == 0 ? FIncomes : FExpenses, type == 1))
            for (const TIncome* line : *lines)
                FRows.push_back({1, type, line});
        FRows.push_back({2, type, nullptr});
    }
}

int TqrIncome::RecordCount() const
{
    return int(FRows.size());
}

void TqrIncome::FillRecord(int index)
{
    const TRow& row = FRows[size_t(index)];
    const bool expenses = row.Type == 1;
    // The cells are reused from row to row, so the ones foreign to the row's kind are cleared.
    // Line is null except in kind 1.
    lblType->Caption = row.Kind == 0 ? (expenses ? QStringLiteral("Expenditure:") : QStringLiteral("Income:")) : QString();
    lblName->Caption = row.Kind == 1 ? row.Line->FName : QString();
    lblAmount->Caption = row.Kind == 1 ? CurrencyToText(row.Line->FAmount) : QString();
    lblTotalCaption->Caption =
        row.Kind == 2 ? (expenses ? QStringLiteral("Total Expenditure:") : QStringLiteral("Total Income:")) : QString();
    lblTotal->Caption =
        row.Kind == 2 ? CurrencyToText(Total(Collection(expenses ? FExpenses : FIncomes, expenses))) : QString();
}
