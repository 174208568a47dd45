/*
 * Turns typed prize money cells into the amounts the grid displays, derives a round code from an
 * entry's last match, and creates a player's prize items from the events' prize lines. The grid
 * path parses text to amounts, lets CalculatePrizeMoneyFigures do the sums and formats the results
 * back to text. The round tables drive the membership test and the suffix, while the automatic
 * round is arithmetic on the match's planning number.
 */
#include "federation/PrizeMoneyCalculation.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace {

const std::array<TPrizeRoundItem, 11> KSinglesRounds = {{{"<None>", 0},
                                                         {"R48", prR48},
                                                         {"R32", prR32},
                                                         {"R16", prR16},
                                                         {"Quarterfinal", prQuarterfinal},
                                                         {"Semifinal", prSemifinal},
                                                         {"Finalist", prFinalist},
                                                         {"Winner", prWinner},
                                                         {"Qual.R48/64", prQualR48_64},
                                                         {"Qual.R24/32", prQualR24_32},
                                                         {"Qual.Fin", prQualFinal}}};
const std::array<TPrizeRoundItem, 6> KDoublesRounds = {{{"<None>", 0},
                                                        {"1st", prDoubles1st},
                                                        {"2nd", prDoubles2nd},
                                                        {"Semifinal", prDoublesSemifinal},
                                                        {"Finalist", prDoublesFinalist},
                                                        {"Winner", prDoublesWinner}}};

// The rows whose column 3 shows the local amount in the table's currency.
constexpr int KConvertedRows[] = {pgTotal,          pgTaxPercentage,       pgTaxAmount,
                                  pgEntryFee,       pgAfterTaxesAndFee,    pgFinesDeduction,
                                  pgOtherItemsPaid, pgOtherItemsCollected, pgGrandTotal};

// The level of the draw a qualifier reaches when the qualifying plays down to endSize places.
int PowerOfTwoAtLeast(int endSize)
{
    // The logarithm below has no finite value for 0, so a missing size ends here. A size of 6
    // gives a log2 of about 2.58, rounded up to 3, and so 8; a size of 8 stays 8.
    if (endSize <= 0)
        return 0;
    return int(std::lround(std::pow(2.0, std::ceil(std::log2(double(endSize))))));
}

int QualifyingSinglesCode(int planning, int endSize)
{
    // The thousands of the planning number are the level, and the bounds keep the shift below
    // within an int. Planning 5003 is level 5, so v becomes 16; anything under 1000 yields -1.
    const int level = planning / 1000;
    if (level < 1 || level > 30)
        return -1;
    const int v = 1 << (level - 1);
    const int u = PowerOfTwoAtLeast(endSize);
    // This test has to come before the fixed table: with 12 places u is 16, so a v of 32 is the
    // final qualifying round, though the switch would give prQualR24_32.
    if (u > 0 && v == 2 * u)
        return prQualFinal;
    switch (v) {
    case 16:
        return prQualFinal;
    case 32:
        return prQualR24_32;
    case 64:
        return prQualR48_64;
    case 128:
        return 1004;
    case 256:
        return 1005;
    default:
        return 0;
    }
}

} // namespace

bool IsPrizeMoneyInputRow(int row)
{
    return row == pgSingles || row == pgDoubles || (row >= pgTaxPercentage && row <= pgEntryFee) ||
           (row >= pgOtherItemsPaid && row <= pgComment);
}

double PrizeMoneyCellNumber(const QString& text)
{
    double value = 0;
    return TryStrToFloat(text.trimmed(), value) ? value : 0;
}

Currency PrizeMoneyCellAmount(const QString& text)
{
    return Currency::FromDouble(PrizeMoneyCellNumber(text));
}

QString PrizeMoneyText(Currency value)
{
    return FloatToStrFixed(value.ToDouble(), 15, 2);
}

TPrizeMoneyGrid CalculateGrid(const TPrizeMoneyGridColumn& input, TPrizeMoneyCurrency table, Currency rate)
{
    TPrizeMoneyGrid g;
    TPrizeMoneyInputs& in = g.Inputs;
    in.Table = table;
    in.Rate = rate;
    in.Singles = PrizeMoneyCellAmount(input[pgSingles]);
    in.Doubles = PrizeMoneyCellAmount(input[pgDoubles]);
    in.TaxPercentage = PrizeMoneyCellNumber(input[pgTaxPercentage]);
    in.TaxAmount = PrizeMoneyCellAmount(input[pgTaxAmount]);
    in.EntryFee = PrizeMoneyCellAmount(input[pgEntryFee]);
    in.DeductionUSD = PrizeMoneyCellAmount(input[pgFinesDeduction]);
    in.OtherPaid = PrizeMoneyCellAmount(input[pgOtherItemsPaid]);
    in.OtherCollected = PrizeMoneyCellAmount(input[pgOtherItemsCollected]);
    g.TotalPaid = PrizeMoneyCellAmount(input[pgTotalPaid]);
    const TPrizeMoneyFigures& f = g.Figures = CalculatePrizeMoneyFigures(in);

    g.Local[pgSingles] = PrizeMoneyText(f.Singles);
    g.Local[pgDoubles] = PrizeMoneyText(f.Doubles);
    g.Local[pgTotal] = PrizeMoneyText(f.Total);
    // What lowers the payout is shown with its sign reversed: an entry fee typed as 25 appears as
    // minus 25.
    g.Local[pgTaxPercentage] = PrizeMoneyText(-f.PercentageTax);
    g.Local[pgTaxAmount] = PrizeMoneyText(-in.TaxAmount);
    g.Local[pgEntryFee] = PrizeMoneyText(-in.EntryFee);
    g.Local[pgAfterTaxesAndFee] = PrizeMoneyText(f.TotalAfterTaxesAndFee);
    g.Local[pgFinesDeduction] = PrizeMoneyText(-f.Deduction);
    g.Local[pgOtherItemsPaid] = PrizeMoneyText(-in.OtherPaid);
    g.Local[pgOtherItemsCollected] = PrizeMoneyText(in.OtherCollected);
    g.Local[pgGrandTotal] = PrizeMoneyText(f.GrandTotal);
    g.Local[pgTotalPaid] = PrizeMoneyText(g.TotalPaid);

    // The two prize rows are not in KConvertedRows, so they show the dollars as typed, even at a
    // rate of 0; with another table currency they stay empty.
    if (table == pmUSD) {
        g.TableCurrency[pgSingles] = PrizeMoneyText(in.Singles);
        g.TableCurrency[pgDoubles] = PrizeMoneyText(in.Doubles);
    }
    if (!rate.IsZero()) {
        // Dividing the text already in column 4, not the unrounded figure, ties column 3 to the
        // cents on display: a local 100.00 at a rate of 3 gives 33.33.
        const double r = rate.ToDouble();
        for (int row : KConvertedRows)
            g.TableCurrency[size_t(row)] = PrizeMoneyText(PrizeMoneyCellAmount(g.Local[size_t(row)]) / r);
    }
    return g;
}

const std::array<TPrizeRoundItem, 11>& SinglesRoundItems()
{
    return KSinglesRounds;
}

const std::array<TPrizeRoundItem, 6>& DoublesRoundItems()
{
    return KDoublesRounds;
}

bool IsListedRoundCode(int code, bool doubles)
{
    if (doubles) {
        for (const TPrizeRoundItem& item : KDoublesRounds)
            if (item.Code == code)
                return true;
        return false;
    }
    for (const TPrizeRoundItem& item : KSinglesRounds)
        if (item.Code == code)
            return true;
    return false;
}

QString RoundSuffix(int code, bool doubles)
{
    // Code 0 is an item of both lists, so without the first test it would print as a suffix.
    if (code == 0 || !IsListedRoundCode(code, doubles))
        return {};
    if (doubles) {
        for (const TPrizeRoundItem& item : KDoublesRounds)
            if (item.Code == code)
                return QStringLiteral(" (") + QString::fromLatin1(item.Text) + QLatin1Char(')');
    }
    for (const TPrizeRoundItem& item : KSinglesRounds)
        if (item.Code == code)
            return QStringLiteral(" (") + QString::fromLatin1(item.Text) + QLatin1Char(')');
    return {};
}

TAutoResultRound AutoResultRound(const TEntry& entry)
{
    TAutoResultRound result;
    if (!entry.FMatches || entry.FMatches->Count() == 0)
        return result;
    // Sorted in a copy: the entry's own list keeps the order the views rely on.
    TMatchList matches;
    for (TMatch* m : *entry.FMatches)
        matches.Add(m);
    matches.SortEventRound();
    const TMatch* last = matches.Get(matches.Count() - 1);
    result.HasMatch = true;
    const TDraw* draw = last->FDraw;
    const bool qualifying = draw && draw->FStage && draw->FStage->FStageType == stQualifying;
    const TMatch* next = last->FWinnerTo;
    // The following match settles the result: once it has a winner, the round is known. Where no
    // match follows, the entry counts as decided outside qualifying, while in qualifying it stays
    // open.
    result.Decided = next ? next->FWinner != wnNone : !qualifying;
    if (!result.Decided)
        return result;
    result.Marked = next && next->FScoreStatus != ssNormal;
    result.Doubles = entry.FEvent && entry.FEvent->IsDoubles();
    // Outside qualifying the code comes from the thousands of the planning number: 3001 gives 3 in
    // singles and 103 in doubles. Qualifying doubles get 0. The singles qualifying branch may read
    // draw because qualifying is true only when a draw exists.
    if (result.Doubles)
        result.Code = qualifying ? 0 : last->FPlanning / 1000 + 100;
    else if (qualifying)
        result.Code = QualifyingSinglesCode(last->FPlanning, draw->FDrawEndSize);
    else
        result.Code = last->FPlanning / 1000;
    return result;
}

// Walks the player's entries and skips an event for which there is already an item, so stored
// amounts are not overwritten. New items go into the tournament's list; without a tournament
// nothing happens and 0 is returned.
int AddAutoResultItems(TPlayer& player, QStringList* unmatched)
{
    TTournament* t = player.GetTournament();
    if (!t)
        return 0;
    int added = 0;
    for (TEntry* entry : *player.FEntries) {
        TEvent* event = entry->FEvent;
        if (!event || player.FPlayerPrizeMoneys->FindEvent(event))
            continue;
        // Must precede the lookup, which reads the entry's positions as they stand after this
        // call.
        event->CalculateFinalPositions(nullptr);
        const TEventPrizeMoney* line = event->FEventPrizeMoneys->FindPosition(entry->FPosition1, entry->FPosition2);
        if (!line) {
            if (!unmatched)
                continue;
            if (entry->FPosition1 == 0) {
                *unmatched
                    << QStringLiteral("%1 has no final position in %2 yet.").arg(player.LFName(), event->FullName());
            } else {
                QString position = QString::number(entry->FPosition1);
                // Two different positions are both printed: 5 and 8 give 5/8, whereas a second
                // position of 0 or equal to the first leaves plain 5.
                if (entry->FPosition2 != 0 && entry->FPosition2 != entry->FPosition1)
                    position += QLatin1Char('/') + QString::number(entry->FPosition2);
                *unmatched
                    << QStringLiteral("%1 has no prize money line for position %2.").arg(event->FullName(), position);
            }
            continue;
        }
        TPlayerPrizeMoney* item = t->PlayerPrizeMoneys->Add();
        item->SetPlayer(&player);
        item->SetEvent(event);
        // The positions stored are those of the matched prize line, not the entry's own, so that
        // item and amount refer to the same line.
        item->FPosition1 = line->FPosition1;
        item->FPosition2 = line->FPosition2;
        item->FAmount = line->FAmount;
        item->Save();
        ++added;
    }
    return added;
}
