// The final places a draw gives its entries: the records of round robins and of the draw types with a
// fixed place layout (compass, matchplay, ranking system 16/5, double elimination), the entries at a
// place for the lists of winners, the worst place a draw gives, and the label of a place range.
#include "model/draws/FinalPositionOrder.h"

#include "model/OrvaneTournament.h"
#include "model/draws/DrawGeneratorRows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

using namespace model;

namespace {

// A place range relative to a draw at position 1.
using TPlaceRange = std::pair<int, int>;

// Compass: sizes 16 to 64 give each section a block of DrawSize / 8 places, in this order of sections.
constexpr std::array<int, 8> kCompassBlockOrder = {0, 2, 4, 5, 1, 3, 6, 7};

// A planning number reads as section * 100000 + level * 1000 + position, so 201001 is row 1001 of
// section 2. A size, section or row without a place here returns nothing, and
// CalculateFinalPositions goes on to the entry's next row.
std::optional<TPlaceRange> CompassPlace(int drawSize, int planning)
{
    const int section = planning / 100000;
    const int row = planning % 100000;
    const auto single = [](int place) { return std::optional<TPlaceRange>(TPlaceRange{place, place}); };
    if (drawSize == 4) {
        if (section > 1)
            return std::nullopt;
        if (row == 1001)
            return single(section * 2 + 1);
        // Both rows give second place although one of them holds the winner. The winner also
        // stands in row 1001, which is visited first and keeps place 1, so the second place is
        // left for the loser.
        if (row == 2001 || row == 2002)
            return single(section * 2 + 2);
        return std::nullopt;
    }
    if (drawSize == 8) {
        // The index in this array, not the section number, sets the places: section 4 has index 1,
        // so its row 1001 gives 1 * 2 + 1 = 3 and its rows 2001 and 2002 give 4.
        constexpr std::array<int, 4> sections = {0, 4, 1, 6};
        const auto it = std::find(sections.begin(), sections.end(), section);
        if (it == sections.end())
            return std::nullopt;
        const int first = int(it - sections.begin()) * 2 + 1;
        if (row == 1001)
            return single(first);
        if (row == 2001 || row == 2002)
            return single(first + 1);
        return std::nullopt;
    }
    if (drawSize != 16 && drawSize != 32 && drawSize != 64)
        return std::nullopt;
    const auto block = std::find(kCompassBlockOrder.begin(), kCompassBlockOrder.end(), section);
    if (block == kCompassBlockOrder.end())
        return std::nullopt;
    // First place of the section's block. At size 32 section 4 has index 2, so a = 2 * 4 + 1 = 9
    // and the block covers 9 to 12; at size 16 a block has two places and the two checks below
    // fill it.
    const int a = int(block - kCompassBlockOrder.begin()) * (drawSize / 8) + 1;
    if (row == 1001)
        return single(a);
    if (row == 2001 || row == 2002)
        return single(a + 1);
    if (drawSize == 32) {
        if (row == 1003)
            return single(a + 2);
        if (row == 2003 || row == 2004)
            return single(a + 3);
        // Semi-finalists of a section whose play-off for third is not decided yet: the main section's
        // share third place, the others their section's first.
        if (row >= 3001 && row <= 3004)
            return single(section == 0 ? 3 : a);
    }
    if (drawSize == 64) {
        // From here on places are shared ranges. Section 2 has index 1 and a = 9, so its rows 3001
        // to 3004 give 11-12 and its rows 4001 to 4008 give 13-16.
        if (row >= 3001 && row <= 3004)
            return TPlaceRange{a + 2, a + 3};
        if (row >= 4001 && row <= 4008)
            return TPlaceRange{a + 4, a + 7};
    }
    return std::nullopt;
}

// Each k covers four consecutive places. For k = 2, row 3002 gives 5, rows 4003 and 4004 give 6,
// row 103002 gives 7, and rows 104003 and 104004 give 8. A winner keeps the odd place because its
// lower row comes first.
std::optional<TPlaceRange> MatchplayPlace(int planning)
{
    for (int k = 1; k <= 4; ++k) {
        if (planning == 3000 + k)
            return TPlaceRange{4 * k - 3, 4 * k - 3};
        if (planning == 4000 + 2 * k - 1 || planning == 4000 + 2 * k)
            return TPlaceRange{4 * k - 2, 4 * k - 2};
        if (planning == 103000 + k)
            return TPlaceRange{4 * k - 1, 4 * k - 1};
        if (planning == 104000 + 2 * k - 1 || planning == 104000 + 2 * k)
            return TPlaceRange{4 * k, 4 * k};
    }
    return std::nullopt;
}

std::optional<TPlaceRange> RankingSystemPlace(int planning)
{
    const int level = planning / 1000;
    const int position = planning % 1000;
    if (level == 1)
        return TPlaceRange{position, position};
    if (level == 2) {
        // Integer division brings a pair of rows to its even place: positions 3 and 4 both give 4.
        const int place = (position + 1) / 2 * 2;
        return TPlaceRange{place, place};
    }
    if (level == 3 && position >= 5 && position <= 16) {
        // Positions are grouped in fours: 7 gives 6 / 4 * 4 + 1 = 5, so the range is 5-8.
        // Positions 1 to 4 of this level give no place.
        const int first = (position - 1) / 4 * 4 + 1;
        return TPlaceRange{first, first + 3};
    }
    return std::nullopt;
}

std::optional<TPlaceRange> DoubleEliminationPlace(int planning)
{
    struct Rows {
        int from;
        int to;
        int place1;
        int place2;
    };
    // Bounds are inclusive. Rows such as 3001 are left out on purpose of the lookup: an entry
    // found there gets its place from a later row, for instance 104003 for the range 5-6.
    static constexpr std::array<Rows, 10> table = {{
        {1001, 1001, 1, 1},
        {2001, 2002, 2, 2},
        {102001, 102002, 3, 3},
        {103001, 103002, 4, 4},
        {104001, 104004, 5, 6},
        {105001, 105004, 7, 8},
        {106001, 106008, 9, 12},
        {107001, 107008, 13, 16},
        {108001, 108016, 17, 24},
        {109001, 109016, 25, 32},
    }};
    for (const Rows& r : table)
        if (planning >= r.from && planning <= r.to)
            return TPlaceRange{r.place1, r.place2};
    return std::nullopt;
}

// Places returned here count from 1; the caller adds the draw's offset. Other draw types,
// elimination among them, get no place, so their list of final positions stays empty unless they
// are round robins.
std::optional<TPlaceRange> FixedLayoutPlace(const TDraw& draw, int planning)
{
    switch (draw.FDrawType) {
    case dtCompass:
        return CompassPlace(draw.FDrawSize, planning);
    case dtMatchplay:
        return MatchplayPlace(planning);
    case dtRankingSystem16_5:
        return RankingSystemPlace(planning);
    case dtDoubleElimination:
        return DoubleEliminationPlace(planning);
    default:
        return std::nullopt;
    }
}

// Adds the entry of the draw's row with that planning, when there is one.
void AddRowEntry(const TDraw& draw, int planning, TEntryList* entryList)
{
    const TMatch* row = draw.FMatches->ItemByDrawPlanning(draw.FID, planning);
    if (row && row->FEntry)
        entryList->Add(row->FEntry);
}

// Adds the other finalist of the row: the entry of the source row that does not hold the row's entry.
void AddOtherFinalist(const TDraw& draw, int planning, TEntryList* entryList)
{
    const TMatch* row = draw.FMatches->ItemByDrawPlanning(draw.FID, planning);
    if (!row || !row->FEntry)
        return;
    // The row's own entry is the winner, so the first source is taken unless it is missing or
    // holds that winner. A source that has no entry yet can be picked too, and the check below
    // then adds nothing.
    const TMatch* source = row->FSource1 && row->FSource1->FEntry != row->FEntry ? row->FSource1 : row->FSource2;
    if (source && source->FEntry && source->FEntry != row->FEntry)
        entryList->Add(source->FEntry);
}

} // namespace

// Exchange sort on the two places, quadratic in the number of records. It is not stable: with 2-2,
// 2-2 and 1-1 the two equal records end up in reverse order.
void TDrawFinalPositionList::Sort()
{
    for (size_t i = 0; i < FItems.size(); ++i)
        for (size_t j = i + 1; j < FItems.size(); ++j) {
            // These references are taken anew for each j, because a swap puts another record in
            // slot i.
            const TDrawFinalPosition& a = *FItems[i];
            const TDrawFinalPosition& b = *FItems[j];
            if (a.Position1 > b.Position1 || (a.Position1 == b.Position1 && a.Position2 > b.Position2))
                std::swap(FItems[i], FItems[j]);
        }
}

// Entries are matched by pointer, not by content. The list keeps the record, so callers must not
// delete the result.
TDrawFinalPosition* TDrawFinalPositionList::FindEntry(const TEntry* entry) const
{
    for (const auto& record : FItems)
        if (record->Entry == entry)
            return record.get();
    return nullptr;
}

void TDraw::CalculateFinalPositions()
{
    DrawFinalPositionList->Clear();
    // This reorders the draw's own match list. The loop below depends on it, since the first row
    // that yields a place decides.
    FMatches->SortPlanningAsc();
    // Shifts relative places to the draw's range: with a first position of 9 the offset is 8, and
    // place 3 is recorded as 11.
    const int offset = FirstPosition() - 1;
    const auto add = [&](TEntry* entry, int position1, int position2) {
        TDrawFinalPosition* record = DrawFinalPositionList->Add();
        record->Entry = entry;
        record->Draw = this;
        record->Position1 = position1;
        record->Position2 = position2;
    };
    if (IsRoundRobin()) {
        TMatchList lines;
        GetRoundRobinEntryMatches(&lines);
        for (const TMatch* line : lines)
            if (line->FEntry && line->FEntryStats && line->FEntryStats->Ranking() != 0)
                add(line->FEntry, line->FEntryStats->Ranking(), line->FEntryStats->Ranking());
    } else {
        // Rows in ascending planning: an entry keeps the place of its lowest-numbered row.
        for (TMatch* row : *FMatches) {
            if (!row->FEntry)
                continue;
            const std::optional<TPlaceRange> place = FixedLayoutPlace(*this, row->FPlanning);
            // The lookup keeps an entry to one record. A compass winner in rows 1001 and 2001 gets
            // place 1 from the first, and place 2 from the second is ignored.
            if (place && !DrawFinalPositionList->FindEntry(row->FEntry))
                add(row->FEntry, place->first + offset, place->second + offset);
        }
    }
    DrawFinalPositionList->Sort();
}

int TDraw::MaxPosition() const
{
    int n = 0;
    for (int line = 1; line <= FDrawSize; ++line) {
        const TMatch* row = EntryMatchByLineNr(line);
        if (row && row->FEntry)
            ++n;
    }
    // With a first position of 9 and six filled lines the worst place is 14. An empty draw returns
    // its first position instead of the number before it.
    return n == 0 ? FirstPosition() : FirstPosition() + n - 1;
}

QString TDraw::FormatPlaces(int p1, int p2) const
{
    int offset = FirstPosition() - 1;
    // Qualifying labels start counting after the qualifying places: with a first position of 1 and
    // an end size of 4, places 5-8 are shown as 1-4.
    if (FDrawType == dtQualifying)
        offset -= FDrawEndSize;
    return QStringLiteral("Position") + QStringLiteral(" %1-%2").arg(p1 + offset).arg(p2 + offset);
}

// Positions count from 1 within the draw, while -1 and -2 ask for the winner and the other
// finalist of row 101001 where the draw type supports them. The list can come back empty, or with
// several entries for a shared place.
void TDraw::WinnerByPos(TEntryList* entryList, int position)
{
    entryList->Clear();
    const bool repechage = FConsolation == ctRepechageSemiFinalist || FConsolation == ctRepechageAllRounds;
    switch (FDrawType) {
    case dtElimination:
    case dtAMT:
        switch (position) {
        case 1:
            AddRowEntry(*this, 1001, entryList);
            break;
        case 2:
            AddOtherFinalist(*this, 1001, entryList);
            break;
        case 3:
            // A play-off decides third place alone. Without one, two entries share it: the holders
            // of rows 101001 and 101002 in a repechage, otherwise the losers of the semi-finals
            // 2001 and 2002.
            if (FPlayOffSize >= 1) {
                AddRowEntry(*this, 1003, entryList);
            } else if (repechage) {
                AddRowEntry(*this, 101001, entryList);
                AddRowEntry(*this, 101002, entryList);
            } else {
                AddOtherFinalist(*this, 2001, entryList);
                AddOtherFinalist(*this, 2002, entryList);
            }
            break;
        case 4:
            if (FPlayOffSize >= 1)
                AddRowEntry(*this, 1004, entryList);
            break;
        case -1:
            // In a repechage row 101001 already counts for third place, so it is not reported as a
            // consolation result as well.
            if (!repechage)
                AddRowEntry(*this, 101001, entryList);
            break;
        case -2:
            if (!repechage)
                AddOtherFinalist(*this, 101001, entryList);
            break;
        default:
            break;
        }
        break;
    case dtMonrad:
    case dtCompass:
    case dtContinuousFeedIn:
    case dtRankingSystem16_5:
        switch (position) {
        case 1:
            AddRowEntry(*this, 1001, entryList);
            break;
        case 2:
            AddOtherFinalist(*this, 1001, entryList);
            break;
        case -1:
            AddRowEntry(*this, 101001, entryList);
            break;
        case -2:
            AddOtherFinalist(*this, 101001, entryList);
            break;
        case 3:
        case 4: {
            // The rows that decide third and fourth place in each layout.
            const bool third = position == 3;
            if (FDrawType == dtContinuousFeedIn) {
                AddRowEntry(*this, third ? 1003 : 1004, entryList);
            } else if (FDrawType == dtCompass && FDrawSize != 32) {
                // The section whose final decides third place must match the one CompassPlace puts
                // second for that size. Zero means there is none, as at size 64, where position 3
                // returns both losing semi-finalists and position 4 returns nothing.
                int section = 0;
                switch (FDrawSize) {
                case 4:
                    section = 1;
                    break;
                case 8:
                    section = 4;
                    break;
                case 16:
                    section = 2;
                    break;
                default:
                    break;
                }
                if (section != 0)
                    third ? AddRowEntry(*this, section * 100000 + 1001, entryList)
                          : AddOtherFinalist(*this, section * 100000 + 1001, entryList);
                else if (FDrawSize == 64 && third) {
                    // The losing semi-finalists of the main section share third and fourth place.
                    AddOtherFinalist(*this, 2001, entryList);
                    AddOtherFinalist(*this, 2002, entryList);
                }
            } else {
                third ? AddRowEntry(*this, 1003, entryList) : AddOtherFinalist(*this, 1003, entryList);
            }
            break;
        }
        default:
            break;
        }
        break;
    case dtQualifying: {
        if (position < 1 || position > 4 || FDrawEndSize < 1)
            break;
        // With an end size of 4 the level is 3: positions 1 and 2 are the winner and the loser of
        // row 3001, positions 3 and 4 those of row 3002. The check above keeps an end size below 1
        // out of the logarithm.
        const int level = drawgen::CeilLog2(FDrawEndSize) + 1;
        const int planning = level * 1000 + (position <= 2 ? 1 : 2);
        if (position % 2 == 1)
            AddRowEntry(*this, planning, entryList);
        else
            AddOtherFinalist(*this, planning, entryList);
        break;
    }
    case dtMatchplay:
    case dtDoubleElimination: {
        // The places of their fixed layouts, as the final positions give them.
        CalculateFinalPositions();
        // The records hold places with the draw's offset, so the requested position needs the same
        // shift before comparing.
        const int place = position + FirstPosition() - 1;
        if (position < 1)
            break;
        for (int i = 0; i < DrawFinalPositionList->Count(); ++i) {
            const TDrawFinalPosition* record = DrawFinalPositionList->Get(i);
            // Both ends must match, so a shared range is not returned: position 5 does not find a
            // record for 5-6.
            if (record->Position1 == place && record->Position2 == place)
                entryList->Add(record->Entry);
        }
        break;
    }
    default:
        // Entries tied on the same ranking are all added.
        if (IsRoundRobin())
            for (const TMatch* line : *FRankingList)
                if (line->FEntry && line->FEntryStats && line->FEntryStats->Ranking() == position)
                    entryList->Add(line->FEntry);
        break;
    }
}

namespace {

// The sort key of a final position must fit a 32-bit integer, as the stored orders assume.
int FinalPositionKey(const TDrawFinalPosition* position)
{
    // The first place dominates as long as the last place stays below 100000: 3-4 becomes 300004
    // and sorts before 3-5. Multiplying in 64 bits lets the range check see the true value before
    // it is narrowed.
    const int64_t key = int64_t(position->Position1) * 100000 + position->Position2;
    if (key > std::numeric_limits<int32_t>::max() || key < std::numeric_limits<int32_t>::min())
        throw EIntOverflow(QStringLiteral("Arithmetic overflow"));
    return int(key);
}

} // namespace

// Gives the same order as TDrawFinalPositionList::Sort, but through the combined key, so it can
// raise where Sort cannot. Both pointers must be valid.
int CompareFinalPositions(const TDrawFinalPosition* a, const TDrawFinalPosition* b)
{
    // Both keys are built before comparing, so an oversized place in either record raises, even
    // when the other would already decide the order.
    const int keyA = FinalPositionKey(a);
    const int keyB = FinalPositionKey(b);
    return keyA < keyB ? -1 : (keyA == keyB ? 0 : 1);
}
