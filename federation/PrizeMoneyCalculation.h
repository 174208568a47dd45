#pragma once
// The rules behind the prize money dialogs, without widgets: the professional edition's grid (the player's
// inputs in column 2, the amounts in the table's and the local currency beside them), the round a player
// reached as the round lists code it, and the item list's automatic items taken from the events' tables.
#include "model/finance/PrizeMoneyRule.h"

#include <QString>
#include <QStringList>
#include <array>

class TEntry;
class TPlayer;

// The rows of the grid; row 0 holds the headings.
enum TPrizeMoneyGridRow : int {
    pgSingles = 1,
    pgDoubles = 2,
    pgTotal = 3,
    pgTaxPercentage = 4,
    pgTaxAmount = 5,
    pgEntryFee = 6,
    pgAfterTaxesAndFee = 7,
    pgFinesDeduction = 8,
    pgOtherItemsPaid = 9,
    pgOtherItemsPaidDescription = 10,
    pgOtherItemsCollected = 11,
    pgOtherItemsCollectedDescription = 12,
    pgGrandTotal = 13,
    pgTotalPaid = 14,
    pgComment = 15,
};
constexpr int PrizeMoneyGridRowCount = 16;
using TPrizeMoneyGridColumn = std::array<QString, PrizeMoneyGridRowCount>;

// Column 2 of the rows the user types into.
bool IsPrizeMoneyInputRow(int row);

struct TPrizeMoneyGrid {
    TPrizeMoneyInputs Inputs; // column 2 read
    TPrizeMoneyFigures Figures;
    Currency TotalPaid;
    TPrizeMoneyGridColumn TableCurrency; // column 3
    TPrizeMoneyGridColumn Local;         // column 4
};

// A money cell as the user typed it (the locale's decimal separator), to four places; 0 when no number.
Currency PrizeMoneyCellAmount(const QString& text);
double PrizeMoneyCellNumber(const QString& text);
// Two decimals with the locale's separator and no thousands separator.
QString PrizeMoneyText(Currency value);

// Reads column 2 and fills columns 3 and 4. Column 3 is the local amount divided by the rate; with a rate of
// 0 there is nothing to divide by and it stays empty.
TPrizeMoneyGrid CalculateGrid(const TPrizeMoneyGridColumn& input, TPrizeMoneyCurrency table, Currency rate);

// The round codes of the two round lists, in list order (0 first, for "<None>").
struct TPrizeRoundItem {
    const char* Text;
    int Code;
};
const std::array<TPrizeRoundItem, 11>& SinglesRoundItems();
const std::array<TPrizeRoundItem, 6>& DoublesRoundItems();
// True when the list of that kind offers the code.
bool IsListedRoundCode(int code, bool doubles);
// The statement's text after "Singles" / "Doubles" for a stored code: " (Winner)", " (Qual.Fin)", ...; empty
// for 0 or a code no list offers.
QString RoundSuffix(int code, bool doubles);

// What "Auto Result" finds for one entry: whether the entry's last match is decided, and then the code of
// the round the entry reached.
struct TAutoResultRound {
    bool HasMatch = false; // the entry stands on no draw row at all
    bool Decided = false;
    bool Doubles = false;
    int Code = 0;
    // The next match exists and was not played out normally: the caption is marked.
    bool Marked = false;
};
TAutoResultRound AutoResultRound(const TEntry& entry);

// The item list's "Auto Result": for each entry of the player whose event has no item of the player yet,
// the event's line for the entry's final positions becomes a new stored item. Returns the items added;
// each entry that finds no line (no final position yet, or none of the event's lines for its positions) adds
// a sentence saying so to unmatched when given.
int AddAutoResultItems(TPlayer& player, QStringList* unmatched = nullptr);
