/*
 * Selects the tournament's players who have matches, turns each into a row of texts and amounts,
 * and adds such rows up or writes them to a one-sheet workbook. Two layouts exist, nine amounts
 * when prize money is calculated and five when it comes from the player's items, and amounts are
 * tied to their captions by position alone. Rows, headings and totals used together therefore need
 * the same calculated flag. An export runs CollectPlayers first, which has each player's amounts
 * recalculated before the rows read them.
 */
#include "reports/lists/money/PrizeMoneyLists.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Tournament.h"
#include "model/entries/Entries.h"
#include "model/finance/Finance.h"
#include "model/core/Countries.h"
#include "model/finance/TournamentInformation.h"
#include "model/players/Players.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Edition.h"

namespace {

// The editions that calculate prize money by round rather than from the items.
bool CalculatedEdition()
{
    return Edition() == 1;
}

// One entry with a non-empty match list is enough. A missing entry list, a null entry or an entry
// without a match list counts as no match.
bool HasMatch(const TPlayer& player)
{
    if (!player.FEntries)
        return false;
    for (int i = 0; i < player.FEntries->Count(); ++i) {
        const TEntry* entry = player.FEntries->GetEntry(i);
        if (entry && entry->FMatches && entry->FMatches->Count() > 0)
            return true;
    }
    return false;
}

// A player without an item list totals zero, so callers need no null check of their own.
Currency ItemsTotal(const TPlayer& player)
{
    return player.FPlayerPrizeMoneys ? player.FPlayerPrizeMoneys->Total() : Currency();
}

} // namespace

// Appends to the list without clearing it, then sorts the whole list by name.
void CollectPlayers(const TTournament& tournament, bool onlyPrizeMoney, TPlayerList& players)
{
    const bool calculated = CalculatedEdition();
    for (TPlayer* player : *tournament.Players) {
        if (!HasMatch(*player))
            continue;
        // Has to come before the filter below, which in the calculated edition reads
        // FTotalPrizeMoney. It runs for each player with a match, including those the filter then
        // drops.
        player->CalculatePrizeMoney();
        // Only a total of exactly zero drops a player; a negative one stays in the list.
        if (onlyPrizeMoney &&
            (calculated ? player->FTotalPrizeMoney == Currency() : ItemsTotal(*player) == Currency()))
            continue;
        players.Add(player);
    }
    players.SortName();
}

// Amounts follow the order of PrizeMoneyAmountHeadings, with the total second to last and the paid
// amount last, which TPrizeMoneyTotals::Add relies on. In the calculated layout taxes, entry fee,
// deductions and other paid items are negated: a tax of 50 is listed as -50.
TPrizeMoneyListRow PrizeMoneyListRow(const TPlayer& p, bool calculated)
{
    TPrizeMoneyListRow row;
    row.Name = p.LFName();
    row.Nat = p.FCountry ? p.FCountry->FCode : QString();
    row.DOB = DateToDisplayText(p.FDateOfBirth);
    if (calculated) {
        row.Amounts = {p.FSinglesPrizeMoney,     p.FDoublesPrizeMoney,   -p.FTotalTax,
                       -p.FQVFEntryFee,          -p.FPrizeMoneyDeductionUSD, -p.FOtherItemsPaid,
                       p.FOtherItemsCollected,   p.FPrizeMoneyGrandTotal, p.FTotalPrizeMoneyPaid};
        row.Comment = p.FPrizeMoneyComment;
    } else {
        const TPlayerPrizeMoneyList* items = p.FPlayerPrizeMoneys.get();
        row.Amounts = {items ? items->SinglesPrizeMoney() : Currency(), items ? items->DoublesPrizeMoney() : Currency(),
                       items ? items->MixedPrizeMoney() : Currency(), ItemsTotal(p), p.FTotalPrizeMoneyPaid};
    }
    return row;
}

// The sheet flag changes one caption of the calculated layout, which otherwise breaks over two
// lines.
QStringList PrizeMoneyAmountHeadings(bool calculated, bool sheet)
{
    if (!calculated)
        return {QStringLiteral("Singles"), QStringLiteral("Doubles"), QStringLiteral("Mixed"), QStringLiteral("Total"),
                QStringLiteral("Paid")};
    return {QStringLiteral("Singles"),
            QStringLiteral("Doubles"),
            QStringLiteral("Taxes"),
            QStringLiteral("Entry Fee"),
            sheet ? QStringLiteral("USD Fines Ded.") : QStringLiteral("USD Fines\nDeductions"),
            QStringLiteral("Other P"),
            QStringLiteral("Other C"),
            QStringLiteral("Total"),
            QStringLiteral("Paid")};
}

void TPrizeMoneyTotals::Reset()
{
    FAmounts.assign(FCalculated ? 9 : 5, Currency());
}

void TPrizeMoneyTotals::Add(const TPrizeMoneyListRow& row)
{
    // Sizes the totals for the first row if Reset has not run yet. The row must have the layout
    // FCalculated stands for, nine amounts or five.
    if (FAmounts.size() != row.Amounts.size())
        Reset();
    // The last index, 8 or 4, is kept out of the loop. In the calculated list a row with total 300
    // and paid 0 adds 300 to both sums, while one with paid 100 adds 100 to the paid sum.
    const size_t paid = FAmounts.size() - 1;
    for (size_t i = 0; i < paid; ++i)
        FAmounts[i] += row.Amounts[i];
    // A player paid nothing yet is still owed the grand total, which the paid total of the calculated list
    // counts as paid.
    if (row.Amounts[paid] != Currency())
        FAmounts[paid] += row.Amounts[paid];
    else if (FCalculated)
        FAmounts[paid] += row.Amounts[paid - 1];
}

QString PrizeMoneyWorkbookName(const TTournament& tournament)
{
    const QString name = tournament.TournamentInformation ? tournament.TournamentInformation->FTournamentName : QString();
    return RemoveInvalidFileNameChars(QStringLiteral("Prize Money ") + name);
}

namespace {

// Columns D to L carry the money format, whatever the edition's last amount column.
constexpr int FirstAmountColumn = 3;
// Zero-based, so 3 is D and 11 is L. Nine calculated amounts fill the range exactly; five end at
// H.
constexpr int LastMoneyColumn = 11;

int WriteSheet(TXlsxWriter& book, const TTournament& tournament, const TPlayerList& players, bool calculated)
{
    const int sheet = book.AddSheet(QStringLiteral("Prize Money"));
    TSheetCellStyle title;
    title.Bold = true;
    title.FontSize = 12;
    book.WriteText(sheet, 0, 0,
                   tournament.TournamentInformation ? tournament.TournamentInformation->FTournamentName : QString(),
                   title);
    title.FontSize = 16;
    book.WriteText(sheet, 1, 0, QStringLiteral("Prize Money"), title);

    TSheetCellStyle heading;
    heading.Bold = true;
    heading.ThinBottomBorder = true;
    QStringList headings{QStringLiteral("Name"), QStringLiteral("Nat"), QStringLiteral("DOB")};
    headings += PrizeMoneyAmountHeadings(calculated, true);
    if (calculated)
        headings += QStringLiteral("Comment");
    // The three fixed captions put the first amount caption in column 3, so another caption before
    // the amounts means moving FirstAmountColumn too.
    for (int col = 0; col < headings.size(); ++col)
        book.WriteText(sheet, 2, col, headings[col], heading);

    TSheetCellStyle money;
    money.Money = true;
    const int firstRow = 3;
    for (int i = 0; i < players.Count(); ++i) {
        const int row = firstRow + i;
        const TPrizeMoneyListRow values = PrizeMoneyListRow(*players.GetPlayer(i), calculated);
        book.WriteText(sheet, row, 0, values.Name);
        book.WriteText(sheet, row, 1, values.Nat);
        book.WriteText(sheet, row, 2, values.DOB);
        int col = FirstAmountColumn;
        for (const Currency amount : values.Amounts)
            book.WriteNumber(sheet, row, col++, amount.ToDouble(), money);
        for (; col <= LastMoneyColumn; ++col)
            book.WriteBlank(sheet, row, col, money);
        if (calculated)
            book.WriteText(sheet, row, LastMoneyColumn + 1, values.Comment);
    }

    // The sums stand below an empty row; the calculated list does not sum what was paid.
    const int lastPlayerRow = firstRow + players.Count(); // 1-based number of the last player row
    // With 10 players the rows have indexes 3 to 12, which the sheet numbers 4 to 13. Index 13
    // stays empty and the sums go to index 14, as SUM(D4:D13) and so on.
    const int sumsRow = lastPlayerRow + 1;                // 0-based: one empty row between
    // Eight stops at K, before the paid column L; five takes in the paid column H.
    const int summed = calculated ? 8 : 5;
    for (int col = FirstAmountColumn; col < FirstAmountColumn + summed; ++col) {
        const QString letter = ColumnLetters(col);
        book.WriteFormula(sheet, sumsRow, col,
                          QStringLiteral("SUM(") + letter + QStringLiteral("4:") + letter +
                              QString::number(lastPlayerRow) + QLatin1Char(')'));
    }
    book.AutoFitColumns(sheet, 0, 40);
    return sheet;
}

} // namespace

int WritePrizeMoneySheet(TXlsxWriter& book, const TTournament& tournament, const TPlayerList& players)
{
    return WriteSheet(book, tournament, players, false);
}

int WritePrizeMoneySheetQVF(TXlsxWriter& book, const TTournament& tournament, const TPlayerList& players)
{
    return WriteSheet(book, tournament, players, true);
}

// Without any matching player the workbook is still saved, with its titles, headings and sum
// formulas.
void ExportPrizeMoneyWorkbook(const QString& fileName, const TTournament& tournament, bool onlyPrizeMoney)
{
    TPlayerList players;
    CollectPlayers(tournament, onlyPrizeMoney, players);
    TXlsxWriter book(fileName);
    if (CalculatedEdition())
        WritePrizeMoneySheetQVF(book, tournament, players);
    else
        WritePrizeMoneySheet(book, tournament, players);
    book.Save();
}
