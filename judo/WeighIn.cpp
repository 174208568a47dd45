/*
 * Decides how a weighing affects a judoka's approval and category, and picks the players the
 * weigh-in shows. A typed text goes through ReadWeighInWeight; StoreWeighing then puts the number
 * into the player, compares it with the event of his first entry and saves the row, taking the old
 * values back if the save raises. ClassifyPlayers and SetAllApproved work on whole lists instead,
 * inside one transaction that has to reach Commit. FilterWeighInPlayers and ApplyWeighInNameSearch
 * change no player: they fill a list handed in by the caller, which they empty first.
 */
#include "judo/WeighIn.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace {
// What the weigh-in changes of a player.
struct TWeighing {
    explicit TWeighing(const TPlayer& player)
        : Weight(player.FWeight), Weight2(player.FWeight2), Checked(player.FWeightChecked)
    {
    }
    double Weight;
    double Weight2;
    bool Checked;
};

// One player's row written at once. When the save raises, nothing of the row reached the file, and the player
// takes back what he held, so that the list never shows what the file does not hold.
void SavePlayerOrRestore(TPlayer& player, const TWeighing& before)
{
    try {
        player.Save();
    } catch (...) {
        // Only these three fields come back, so a caller that changes anything else of the player
        // before the save has to restore that itself.
        player.FWeight = before.Weight;
        player.FWeight2 = before.Weight2;
        player.FWeightChecked = before.Checked;
        throw;
    }
}
} // namespace

bool WeightApproved(const TEvent& event, double weight)
{
    // A limit of 0 means not set. With limits of 60 and 66, 66 fits and 60 does not; with a
    // minimum of 100 and no maximum, 100 fails and 100.1 fits.
    return (event.FMaxWeight == 0 || weight <= event.FMaxWeight) &&
           !(event.FMinWeight != 0 && weight <= event.FMinWeight);
}

bool WeightHighlighted(const TEvent& event, double weight)
{
    // Without a maximum nothing stands out, so in a category from 100 up a weight of 90 is not
    // marked here although WeightApproved turns it down.
    return event.FMaxWeight != 0 && (weight > event.FMaxWeight || weight < event.FMinWeight);
}

TEvent* WeighInCategory(const TPlayer& player)
{
    if (player.FEntries->Count() == 0)
        return nullptr;
    return player.FEntries->GetEntry(0)->FEvent;
}

bool WeighInPlayerInDraw(const TPlayer& player)
{
    return player.FEntries->Count() > 0 && player.FEntries->GetEntry(0)->FMatches->Count() > 0;
}

bool WeighInWeightValid(double weight)
{
    // NaN fails each of these comparisons and so counts as not valid.
    return weight == 0 || (weight > 0 && weight <= MaxWeighInWeight);
}

bool ReadWeighInWeight(const QString& text, double& weight)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        weight = 0;
        return true;
    }
    // Only digits and one separator: the general number reading would also take a sign and an exponent.
    const QChar separator = FormatSettings().DecimalSeparator;
    int separators = 0;
    int digits = 0;
    for (const QChar c : trimmed) {
        if (c == separator)
            ++separators;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else
            return false;
    }
    double value = 0;
    // The digit count catches a lone separator. A typed "0" is refused as well, since only a blank
    // text stands for no weight; "400" passes and "401" does not.
    if (separators > 1 || digits == 0 || !TryStrToFloat(trimmed, value) || value <= 0 || !WeighInWeightValid(value))
        return false;
    weight = value;
    return true;
}

bool StoreWeighing(TPlayer& player, int weighing, double weight)
{
    if (!WeighInWeightValid(weight))
        return false;
    const TWeighing before(player);
    double& field = weighing == 2 ? player.FWeight2 : player.FWeight;
    bool changed = field != weight;
    field = weight;
    if (TEvent* event = WeighInCategory(player); event && weight > 0) {
        const bool approved = WeightApproved(*event, weight);
        // A weight outside the category withdraws the approval whatever the automatic category says: the
        // player may not fight there. Inside it, only the category the rules give him approves him.
        if (!approved && player.FWeightChecked) {
            player.FWeightChecked = false;
            changed = true;
        } else if (approved != player.FWeightChecked && player.CalculateJudoEvent() == event) {
            // Only a fitting weight of a player not yet approved gets past the first test, because
            // the branch above took the opposite case. The new weight is already in the player
            // when CalculateJudoEvent is asked.
            player.FWeightChecked = approved;
            changed = true;
        }
    }
    if (changed)
        SavePlayerOrRestore(player, before);
    return changed;
}

void SetApproval(TPlayer& player, bool approved)
{
    if (player.FWeightChecked == approved)
        return;
    const TWeighing before(player);
    player.FWeightChecked = approved;
    SavePlayerOrRestore(player, before);
}

void ClassifyPlayers(TTournament& tournament, const TPlayerList& players)
{
    TTransactionGuard transaction(&tournament);
    for (TPlayer* player : players) {
        // A player who is already drawn keeps his entry, since his matches hang on it.
        if (WeighInPlayerInDraw(*player))
            continue;
        TEvent* target = player->CalculateJudoEvent();
        TEntry* entry = player->FEntries->Count() > 0 ? player->FEntries->GetEntry(0) : nullptr;
        if ((entry ? entry->FEvent : nullptr) == target)
            continue;
        if (entry && target) {
            entry->SetEvent(target);
            // The stage places of the old category go, last one first; the loop ends because each
            // Delete takes the entry out of this list.
            while (entry->FStageEntries->Count() > 0)
                entry->FStageEntries->Get(entry->FStageEntries->Count() - 1)->Delete();
            entry->Save();
            entry->SetToStageType(stMainDraw);
        } else if (target) {
            TEntry* added = tournament.Entries->Add();
            added->SetEvent(target);
            added->SetPlayer1(player);
            added->Save();
            added->SetToStageType(stMainDraw);
        }
        if ((player->FWeight != 0 || player->FWeight2 != 0) && !player->FWeightChecked) {
            player->FWeightChecked = true;
            player->Save();
        }
    }
    transaction->EntryListType = eltImport;
    // The approvals given here reach the file only with the weigh-in's column of the player rows.
    transaction->PlayerListType = pltWeightCheck;
    transaction.Commit();
}

void SetAllApproved(TTournament& tournament, const TPlayerList& players, bool approved)
{
    TTransactionGuard transaction(&tournament);
    for (TPlayer* player : players)
        if (player->FWeightChecked != approved) {
            player->FWeightChecked = approved;
            player->Save();
        }
    transaction->PlayerListType = pltWeightCheck;
    transaction.Commit();
}

bool ListedUnderEvent(const TEntry& entry)
{
    if (entry.FStageEntries->Count() == 0)
        return true;
    const TStage* stage = entry.FStageEntries->Get(0)->FStage;
    return !stage || stage->FStageType != stExclude;
}

void FilterWeighInPlayers(const TTournament& tournament, const TWeighInFilter& filter, TPlayerList& players)
{
    players.Clear();
    for (TPlayer* player : *tournament.Players) {
        if (filter.Club && player->FClub != filter.Club)
            continue;
        if (filter.NotApproved && player->FWeightChecked)
            continue;
        if (player->FEntries->Count() == 0) {
            if (filter.NoEvent)
                players.Add(player);
            continue;
        }
        // One listed entry in a chosen event is enough, and the break keeps a player with several
        // such entries from being added twice. With no events chosen, only players without entries
        // can pass.
        for (TEntry* entry : *player->FEntries)
            if (ListedUnderEvent(*entry) && filter.Events.count(entry->FEvent)) {
                players.Add(player);
                break;
            }
    }
    players.SortName();
}

QString WeighInSearchKey(const QString& text)
{
    return RemoveAccents(text.trimmed()).toUpper();
}

void ApplyWeighInNameSearch(const TPlayerList& players, const QString& text, TPlayerList& found)
{
    // Found is emptied before the players are read, so the two must not be the same list.
    found.Clear();
    const QString key = WeighInSearchKey(text);
    for (TPlayer* player : players)
        if (key.isEmpty() || RemoveAccents(player->FormatName()).toUpper().contains(key))
            found.Add(player);
}

bool EventPassesWeighInFilter(const TEvent& event, bool men, bool women,
                              const std::unordered_set<const TEventScheduleBlock*>& checkedBlocks)
{
    // With both boxes checked neither test below can drop an event, the same result as with none
    // checked; with men alone, women's and girls' events go.
    const bool genderFilter = men || women;
    if (genderFilter && !men && (event.FGender == gdMen || event.FGender == gdBoys))
        return false;
    if (genderFilter && !women && (event.FGender == gdWomen || event.FGender == gdGirls))
        return false;
    if (!checkedBlocks.empty() && event.FBlock && !checkedBlocks.count(event.FBlock))
        return false;
    return true;
}
