#pragma once
// The prize money list of all players, as a report and as a workbook: which players it takes, and the
// values of a player's row in the edition's columns. The report and the sheet read the same rows, so the
// printed list and the workbook never disagree.
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

class TPlayer;
class TPlayerList;
class TTournament;
class TXlsxWriter;

// The players of the tournament (not teams) that have a match in at least one of their entries and, when
// asked, prize money; each one's figures calculated on the way; sorted by name.
void CollectPlayers(const TTournament& tournament, bool onlyPrizeMoney, TPlayerList& players);

// One row of the list. Amounts carry the sign the list shows them with.
struct TPrizeMoneyListRow {
    QString Name;
    QString Nat;
    QString DOB;
    std::vector<Currency> Amounts;
    QString Comment;
};

// The calculated figures (singles, doubles, taxes, entry fee, fines deducted in dollars, other items paid and
// collected, grand total, paid) of the editions that calculate by round; the sums of the items (singles,
// doubles, mixed, total, paid) in the others. The player's figures must have been calculated.
TPrizeMoneyListRow PrizeMoneyListRow(const TPlayer& player, bool calculated);
// The amount columns' headings of the report and of the sheet.
QStringList PrizeMoneyAmountHeadings(bool calculated, bool sheet);

// The running totals of a list: each amount as shown, and the paid total, which in the calculated list
// takes the grand total of a player who was paid nothing.
class TPrizeMoneyTotals {
  public:
    explicit TPrizeMoneyTotals(bool calculated) : FCalculated(calculated) {}
    void Reset();
    void Add(const TPrizeMoneyListRow& row);
    const std::vector<Currency>& Amounts() const { return FAmounts; }

  private:
    bool FCalculated;
    std::vector<Currency> FAmounts;
};

// "Prize Money <tournament>" without the characters a file name cannot hold.
QString PrizeMoneyWorkbookName(const TTournament& tournament);
// The sheet "Prize Money" of the edition's columns: title rows, headings, a row a player, an empty row and the
// sums. Returns the sheet's index.
int WritePrizeMoneySheet(TXlsxWriter& book, const TTournament& tournament, const TPlayerList& players);
int WritePrizeMoneySheetQVF(TXlsxWriter& book, const TTournament& tournament, const TPlayerList& players);
// The workbook of the edition, with that one sheet, written to the file; raises ESheetError when it cannot.
void ExportPrizeMoneyWorkbook(const QString& fileName, const TTournament& tournament, bool onlyPrizeMoney);
