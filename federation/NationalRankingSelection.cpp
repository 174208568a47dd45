/*
 * Picks the singles entries that compete for qualifying places by national ranking, and supports
 * the drawing of chips among them. GetNatRankEntries counts the places already taken, works out
 * how many are left and trims the list to that many players per nation. NationRows then groups the
 * trimmed list into chip ranges, and SetQualifyingAcceptance marks the drawn players of a nation
 * as accepted. All of them depend on the list keeping its sorted order.
 */
#include "federation/NationalRankingSelection.h"

#include "model/OrvaneTournament.h"

#include <utility>

namespace {

// Only the first player's ranking country is used. Entries without one share the null country and
// are treated as one nation.
const TCountry* RankingCountryOf(const TEntry* entry)
{
    return entry && entry->FPlayer1 ? entry->FPlayer1->FRankingCountry : nullptr;
}

int PrizeMoneyOf(const TEvent& event)
{
    const TTournament* t = ::Tournament;
    if (!t)
        return 0;
    const TTournamentInformation* info = event.FGender == gdMen     ? t->MensInformation
                                         : event.FGender == gdWomen ? t->WomensInformation
                                                                    : nullptr;
    return info ? info->FPrizeMoney : 0;
}

bool MenOrWomenSingles(const TEvent& event)
{
    const int matchType = event.MatchType();
    return matchType == mtcMenSingles || matchType == mtcWomenSingles;
}

} // namespace

void TNationalRankingSelection::GetNatRankEntries(const TEvent* event, TEntryList& list)
{
    // Cleared before the event is checked, so a null event leaves an empty list and zero counts,
    // not the previous event's.
    list.Clear();
    DrawSize = NumA = NumB = NumC1 = NumC2 = NumE = NumF = NumOther = NumWC = 0;
    NumCountries = 0;
    if (!event)
        return;
    DrawSize = event->FQualDrawSize;
    NumWC = PrizeMoneyOf(*event) == 15000 ? 5 : 4;
    const bool counted = MenOrWomenSingles(*event);
    // Every category the acceptance order puts before the national ranking takes a place.
    const std::pair<const char*, int*> categories[] = {
        {"A", &NumA},      {"B", &NumB}, {"C", &NumOther}, {"D1", &NumC1}, {"D2", &NumC2},
        {"E", &NumOther},  {"F", &NumE}, {"G", &NumF},     {"H", &NumOther},
    };
    if (counted)
        for (TStage* stage : *event->FStages) {
            if (stage->FStageType != stQualifying)
                continue;
            for (TStageEntry* stageEntry : *stage->FStageEntryList) {
                TEntry* entry = stageEntry->FEntry;
                if (!entry)
                    continue;
                const QString method = entry->AcceptMethod(stQualifying);
                // Only method I1 enters the list; the others are counted where the table knows
                // their code.
                if (method == QLatin1String("I1")) {
                    list.Add(entry);
                    continue;
                }
                // The code and the counter's name do not always share a letter: D1 goes to NumC1,
                // F to NumE and G to NumF, while C, E and H share NumOther.
                for (const auto& [code, counter] : categories)
                    if (method == QLatin1String(code)) {
                        ++*counter;
                        break;
                    }
            }
        }
    // With a draw of 32, 20 entries counted and 4 wild cards, 32 - 20 - 4 leaves 8 positions.
    if (counted)
        NumPositions = DrawSize - NumA - NumB - NumC1 - NumC2 - NumE - NumF - NumOther - NumWC;
    // The loop below compares each entry only with the one before, so the sort must put a nation's
    // players together, best first.
    list.SortNationalRanking();

    // Each nation keeps its best NumPositions players; with no free position nobody is kept.
    int counter = 0;
    bool grouped = false;
    const TCountry* current = nullptr;
    // The index moves on only when an entry is kept, because a deletion shifts the next one into
    // its place. With 2 positions, a nation's third player is deleted.
    for (int i = 0; i < list.Count();) {
        const TCountry* country = RankingCountryOf(list[i]);
        if (!grouped || country != current) {
            grouped = true;
            current = country;
            counter = 0;
        }
        if (counter >= NumPositions) {
            list.Delete(i);
            continue;
        }
        // Counted at the first player kept, so a nation that keeps nobody is not included.
        if (counter == 0)
            ++NumCountries;
        ++counter;
        ++i;
    }
}

QString TNationRow::Nation() const
{
    return (Country ? Country->FCode : QStringLiteral("(none)")) + QStringLiteral(" (%1)").arg(Count());
}

QString TNationRow::Chips() const
{
    return First == Last ? QString::number(First) : QStringLiteral("%1-%2").arg(First).arg(Last);
}

// Chip numbers are list positions counted from 1. For two players of one nation followed by one of
// another, the rows are 1-2 and 3-3. Only neighbours are joined, so an unsorted list could give a
// nation several rows.
QList<TNationRow> NationRows(const TEntryList& list)
{
    QList<TNationRow> rows;
    for (int i = 0; i < list.Count(); ++i) {
        TCountry* country = list[i] && list[i]->FPlayer1 ? list[i]->FPlayer1->FRankingCountry : nullptr;
        if (rows.isEmpty() || rows.last().Country != country)
            rows.append({country, i + 1, i + 1});
        else
            rows.last().Last = i + 1;
    }
    return rows;
}

int ChipsDrawn(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Text that is empty or not a whole number counts as 0, so ChipTotal can add up half-filled
    // input.
    return ok ? value : 0;
}

int ChipTotal(const QStringList& drawn)
{
    int total = 0;
    for (const QString& text : drawn)
        total += ChipsDrawn(text);
    return total;
}

int SetQualifyingAcceptance(const TEntryList& list, const TCountry* country, int drawn)
{
    if (!country)
        return 0;
    int counted = 0;
    int set = 0;
    for (TEntry* entry : list) {
        if (counted >= drawn)
            break;
        if (RankingCountryOf(entry) != country)
            continue;
        // Counted before the stage entry is looked up: a player without a qualifying entry uses up
        // one of the drawn places, and the returned number can be lower than drawn.
        ++counted;
        if (TStageEntry* qualifying = entry->FStageEntries->FindStageType(stQualifying)) {
            qualifying->FStatus = escQualifyingAcceptance;
            qualifying->Save();
            ++set;
        }
    }
    return set;
}
