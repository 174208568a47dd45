/*
 * Prints the prize money list: a row for each player in the list it was given, then a totals row
 * summed up while the rows print. The constructor builds the amount columns from a shared list of
 * headings, and labels, row amounts and totals are then matched by index. StartRecords clears the
 * totals and FillRecord adds each player's row to them, so the records have to be filled once
 * each, in ascending order, for the last row to be right. The calculated variant also has the
 * players work out their amounts, names the currency in the title and adds a comment column.
 */
#include "reports/lists/money/ReportPrizeMoney.h"

#include "model/OrvaneTournament.h"
#include "model/core/ModelRoutines.h"
#include "model/core/Tournament.h"
#include "model/finance/TournamentInformation.h"
#include "model/players/Players.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvaneHeader.h"

namespace {

// Layout pixels at 96 dpi across the landscape page's printable width.
constexpr int NameWidth = 170;
constexpr int NatWidth = 36;
constexpr int DOBWidth = 72;
constexpr int AmountWidth = 66;
constexpr int Gap = 4;
constexpr int CommentWidth = 100;

// Blank for 0, two decimals otherwise.
QString AmountText(Currency value)
{
    return FloatToTextBlankZero(ffFixed, 15, 2, value.ToDouble());
}

double Millimetres(int tenths)
{
    return tenths / 10.0;
}

} // namespace

TPrizeMoneyListReport::TPrizeMoneyListReport(bool calculated)
    : TListReportBase(QStringLiteral("Prize Money"), QPageLayout::Landscape), FCalculated(calculated),
      FTotals(calculated)
{
    Font.setFamily(QStringLiteral("Tahoma"));
    ColumnHeaderBand1->Height = Millimetres(74);
    ColumnHeaderBand1->Frame.DrawBottom = true;
    DetailBand1->Height = Millimetres(42);
    PageFooterBand1->Height = Millimetres(74);

    // The headings stand on the lower half of the column header; a two-line heading fills it all.
    const int headingTop = 14;
    // Running left edge in layout pixels: Name takes 170 and the gap 4, so Nat starts at 174, DOB
    // at 214 and the first amount at 290.
    int left = 0;
    auto column = [&](const QString& name, int width, const QString& caption, bool right) {
        TQRCustomLabel* heading = AddHeading(name + QStringLiteral("Heading"), left, width, caption, right);
        // "Deductions" in bold is wider than an amount's column: written smaller, not cut at its left.
        heading->ShrinkToFit = true;
        heading->Top = LayoutTenths(caption.contains(QLatin1Char('\n')) ? 0 : headingTop);
        if (caption.contains(QLatin1Char('\n'))) {
            heading->WordWrap = true;
            heading->Height = LayoutTenths(28);
        }
        TQRCustomLabel* cell = AddCell(DetailBand1, name, left, width, {}, right);
        left += width + Gap;
        return cell;
    };
    lblName = column(QStringLiteral("lblName"), NameWidth, QStringLiteral("Name"), false);
    lblNat = column(QStringLiteral("lblNat"), NatWidth, QStringLiteral("Nat"), false);
    lblDOB = column(QStringLiteral("lblDOB"), DOBWidth, QStringLiteral("DOB"), false);
    const QStringList headings = PrizeMoneyAmountHeadings(calculated, false);
    for (const QString& caption : headings) {
        // Blanks and line breaks are dropped for the label's name, so "Deductions" gives
        // lblDeductions and a two-line caption still gives a name in one piece.
        QString name = caption;
        name.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        AmountLabels.push_back(column(QStringLiteral("lbl") + name, AmountWidth, caption, true));
    }
    // lblComment stays null in the plain list, which is why FillRecord tests it before use.
    if (calculated)
        lblComment = column(QStringLiteral("lblComment"), CommentWidth, QStringLiteral("Comment"), false);

    // Every page carries the header and the footer even when no player is listed.
    PrintIfEmpty = true;
}

void TPrizeMoneyListReport::StartRecords()
{
    // Without the reset, a second run of the same report would add its rows to the sums of the
    // first.
    FTotals.Reset();
    if (FCalculated) {
        // The calculated amounts are in the currency of the men's information.
        const TTournament* t = ::Tournament;
        const QString code = t && t->MensInformation ? t->MensInformation->FCurrency : QString();
        // Built from Title each time, so another run doesn't append the currency code twice.
        QROrvaneHeader1->ReportTitle = Title + QStringLiteral(" (%1)").arg(code);
    }
}

int TPrizeMoneyListReport::RecordCount() const
{
    // A row a player, then the totals.
    return (PlayerList ? PlayerList->Count() : 0) + 1;
}

void TPrizeMoneyListReport::FillRecord(int index)
{
    const int players = PlayerList ? PlayerList->Count() : 0;
    // With 3 players, indexes 0 to 2 are players and 3 is the totals row; with none, index 0 is
    // already the totals row.
    const bool total = index >= players;
    // Set for each record because the band is reused; the line belongs above the totals row alone.
    DetailBand1->Frame.DrawTop = total;
    if (total) {
        lblName->Caption = QStringLiteral("Total");
        lblNat->Caption.clear();
        lblDOB->Caption.clear();
        for (size_t i = 0; i < AmountLabels.size(); ++i)
            AmountLabels[i]->Caption = AmountText(FTotals.Amounts()[i]);
        if (lblComment)
            lblComment->Caption.clear();
        return;
    }
    TPlayer* player = PlayerList->GetPlayer(index);
    // Comes before the row is read, so that the row is taken from the amounts just calculated.
    if (FCalculated)
        player->CalculatePrizeMoney();
    const TPrizeMoneyListRow row = PrizeMoneyListRow(*player, FCalculated);
    lblName->Caption = row.Name;
    lblNat->Caption = row.Nat;
    lblDOB->Caption = row.DOB;
    for (size_t i = 0; i < AmountLabels.size(); ++i)
        AmountLabels[i]->Caption = AmountText(row.Amounts[i]);
    if (lblComment)
        lblComment->Caption = row.Comment;
    FTotals.Add(row);
}

TqrPrizeMoney::TqrPrizeMoney() : TPrizeMoneyListReport(false) {}

TqrPrizeMoneyQVF::TqrPrizeMoneyQVF() : TPrizeMoneyListReport(true) {}

std::unique_ptr<TPrizeMoneyListReport> CreatePrizeMoneyReport()
{
    // Edition 1 gets the calculated list, any other value the plain sums.
    if (Edition() == 1)
        return std::make_unique<TqrPrizeMoneyQVF>();
    return std::make_unique<TqrPrizeMoney>();
}
