/*
 * Turns players and first-match records into label texts appended to a TPrintLabels. For
 * first-match labels the lists are rebuilt first, then the records are gathered, then sorted and
 * grouped into labels. Address and payment labels work straight from a player list.
 */
#include "reports/lists/labels/LabelTexts.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Services.h"
#include "reports/lists/labels/PrintLabels.h"
#include "reports/lists/times/FirstMatches.h"

namespace {
const QString LineEnd = QStringLiteral("\r\n");
}

void MakeAddressLabels(TPlayerList& players, TPrintLabels& labels)
{
    players.SortName();
    for (const TPlayer* player : players)
        labels.Add()->FCaption = player->AsLabel();
}

// The players keep ownership and the list receives plain pointers, so it must be gathered after
// the first-match lists are rebuilt, not before.
void GatherPlayersFirstMatches(const TTournament& tournament, TFirstMatchList& records)
{
    for (const TPlayer* player : *tournament.Players)
        for (const auto& record : player->FirstMatches)
            records.Add(record.get());
}

void MakeFirstMatchLabels(TFirstMatchList& records, TFirstMatchLabelSort sort, TPrintLabels& labels)
{
    if (sort == flsPostalCode)
        records.SortPostalCode();
    else
        records.SortPlayerName();
    int i = 0;
    // Each pass handles one player's run and adds two labels: records A, A, B give four labels,
    // A's second one listing two events. The inner loop's first test always holds, so i moves on
    // every time.
    while (i < records.Count()) {
        const TPlayer* player = records[i]->FPlayer;
        labels.Add()->FCaption = player->AsLabel();
        QString text = player->FLName() + LineEnd;
        for (; i < records.Count() && records[i]->FPlayer == player; ++i) {
            const TFirstMatch* record = records[i];
            text += record->FEntry->FEvent->FullName() + QLatin1Char(' ') + FirstMatchStatusName(record->FStatus);
            if (record->FMatch)
                text += QLatin1Char(' ') + DateToShortDayText(record->FMatch->FPlayTime) + QLatin1Char(' ') +
                        TimeToDisplayText(record->FMatch->FPlayTime);
            text += LineEnd;
        }
        labels.Add()->FCaption = text;
    }
}

void MakePaymentLabels(const TPlayerList& players, TPrintLabels& labels)
{
    // Sorting a copy keeps the caller's order intact.
    TPlayerList sorted;
    for (TPlayer* player : players)
        sorted.Add(player);
    sorted.SortName();
    for (const TPlayer* player : sorted) {
        QString text = player->FLName() + QLatin1Char(' ') + CurrencyToText(player->AmountDue()) + LineEnd;
        for (const TEntry* entry : *player->FEntries)
            if (entry->FMatches->Count() > 0)
                text += entry->FEvent->FullName() + QLatin1Char(' ');
        // A player without matches still gets a label, with an empty second line.
        labels.Add()->FCaption = text + LineEnd;
    }
}

bool PrepareFirstMatchLabels(TTournament& tournament, const TPlayerList& players)
{
    return AskAndMakeFirstMatchLists(tournament, players);
}
