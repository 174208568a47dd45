/*
 * Sorts, ranks and searches the lists of entries and draw positions that the lottery works on, and
 * puts a chosen placement on a draw row. Small comparison functions returning a negative, zero or
 * positive number are chained into the sort orders. The entry orders end with the random number,
 * so Randomize has to deal new numbers before a sort if ties are to fall differently.
 * SelectTopXPerGroup copies ranking values from the entries through the readers in EntryValues,
 * sorts by separation group and numbers each group; a later Randomize wipes those ranks. The
 * edition decides which ranking values are read and compared.
 */
#include "draws/DrawMakerEngine.h"

#include "model/draws/Byes.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/QuickSort.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

namespace {

// Serves both as the ranking of an unranked entry and as the top-X rank of an item outside the top
// X. It lies above the 999 that HasTopXRanking accepts, so such an item never counts as ranked.
constexpr int TopXOutside = 999999;

// Compares instead of subtracting, since a difference of two large values could overflow.
int ComparePlaceHolderInts(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Higher first, compared exactly.
int ComparePlaceHolderDoublesDescending(double a, double b)
{
    return a > b ? -1 : (a < b ? 1 : 0);
}

// Ascending, so unseeded entries with 99999 come after the real seeds. The second number decides
// only between equal first ones.
int CompareSeeds(const TEntryPlaceHolder* a, const TEntryPlaceHolder* b)
{
    if (int r = ComparePlaceHolderInts(a->FSeed1, b->FSeed1))
        return r;
    return ComparePlaceHolderInts(a->FSeed2, b->FSeed2);
}

// Bye receivers first.
int CompareByes(const TEntryPlaceHolder* a, const TEntryPlaceHolder* b)
{
    // The arguments are swapped to turn the ascending comparison round: 1 comes before 0.
    return ComparePlaceHolderInts(b->FHasBye, a->FHasBye);
}

int CompareSeparations(const TEntryPlaceHolder* a, const TEntryPlaceHolder* b)
{
    return CompareText(a->FSeparation, b->FSeparation);
}

int CompareEntryRandoms(const TEntryPlaceHolder* a, const TEntryPlaceHolder* b)
{
    return ComparePlaceHolderInts(a->FRandom, b->FRandom);
}

int CompareLevels(const TEntryPlaceHolder* a, const TEntryPlaceHolder* b)
{
    return ComparePlaceHolderInts(a->FLevel, b->FLevel);
}

using EntryPlaceHolderKey = int (*)(const TEntryPlaceHolder*, const TEntryPlaceHolder*);

// The quicksort orders: the keys in turn, each deciding only while the ones before find two equal.
void QuickSortEntryPlaceHolders(std::vector<TEntryPlaceHolder*>& items, std::initializer_list<EntryPlaceHolderKey> keys)
{
    // Copying an initializer_list does not copy its elements. The keys live in the caller's
    // temporary array, so the comparator must not be kept beyond this call.
    RtlQuickSort(items, [keys](const TEntryPlaceHolder* a, const TEntryPlaceHolder* b) {
        for (EntryPlaceHolderKey key : keys)
            if (int r = key(a, b))
                return r;
        return 0;
    });
}

int EventMaxAge(const TEntry* entry)
{
    // Accepts a null entry and gives 0 for it, which the numbering loop of SelectTopXPerGroup
    // needs because link placeholders have no entry.
    return entry && entry->FEvent ? entry->FEvent->FMaxAge : 0;
}

int FirstPlayerGender(const TEntry* entry)
{
    return entry->FPlayer1 ? entry->FPlayer1->FGender : 0;
}

// The entry's standing in its group of the previous stage: the last of its rows with standings.
int PreviousStageStanding(const TEntry* entry)
{
    // Each row with statistics overwrites the one before; 0 remains when none has any.
    int standing = 0;
    for (TMatch* row : *entry->FMatches)
        if (row->FEntryStats)
            standing = row->FEntryStats->Ranking();
    return standing;
}

// R is deduced from the fallback, and the reader's result is converted to it. Points must
// therefore be read with 0.0: a fallback of 0 would make R an int and cut 12.5 down to 12.
template <class R, class F, class... Args>
R ReadOr(const F& reader, R none, Args... args)
{
    return reader ? R(reader(args...)) : none;
}

}  // namespace

int TLotteryEntryValues::ModelRanking(const TEntry* entry) { return entry->Ranking(); }
double TLotteryEntryValues::ModelPoints(const TEntry* entry) { return entry->Points(); }
double TLotteryEntryValues::ModelRating(const TEntry* entry) { return entry->Rating(); }
int TLotteryEntryValues::ModelCombinedJuniorRankingGroup(const TEntry* entry)
{
    return entry->CombinedJuniorRankingGroup();
}
int TLotteryEntryValues::ModelCombinedRankingJunior(const TEntry* entry) { return entry->CombinedRankingJunior(); }
int TLotteryEntryValues::ModelCombinedRankingPro(const TEntry* entry) { return entry->CombinedRankingPro(); }
int TLotteryEntryValues::ModelVirtualSeedRanking(const TEntry* entry)
{
    // Without a first player there is nothing to rank, so the entry counts as unranked.
    return entry->FPlayer1 ? entry->FPlayer1->VirtualSeedRanking(entry->FEvent) : TopXOutside;
}
int TLotteryEntryValues::ModelCompareSeedRankingJunior(const TEntry* a, const TEntry* b)
{
    return TEntryList::CompareSeedRankingJunior(a, b);
}
int TLotteryEntryValues::ModelCompareAcceptType(const TEntry* a, const TEntry* b)
{
    return TEntryList::CompareAcceptType(a, b);
}
int TLotteryEntryValues::ModelCompareAcceptPosition(const TEntry* a, const TEntry* b)
{
    return TEntryList::CompareAcceptPosition(a, b);
}

// --- entry placeholders

void PutPlaceHolderOnRow(const TEntryPlaceHolder* holder, TMatch* row)
{
    TLink* link = holder ? holder->FLink : nullptr;
    TEntry* entry = holder ? holder->FEntry : nullptr;
    // The placeholder's own entry takes precedence; the link is asked for an arrival only when
    // there is none.
    if (!entry && link)
        entry = link->ArrivalFor(row);
    // Both setters run even with null, so whatever the row held before is replaced and no old link
    // stays beside a new entry.
    row->SetEntry(entry);
    row->SetLink(link);
}

QString TEntryPlaceHolder::Caption(const TStage* stage) const
{
    const QString gap = QStringLiteral("  ");
    QString text;
    if (FEntry) {
        // An entry that is not in the stage gets no seed part, so the line then starts with its
        // caption.
        if (const TStageEntry* stageEntry = FEntry->FStageEntries->FindStage(stage))
            text += stageEntry->Seed() + gap;
        text += FEntry->Caption(false) + gap;
    } else if (FLink) {
        text += FLink->FName + gap;
    }
    return text + FSeparation + gap + QString::number(FRandom) + gap;
}

void TEntryPlaceHolders::Randomize()
{
    for (TEntryPlaceHolder* item : *this) {
        // Random(999) yields 0 to 998. Clearing the ranks means this has to run before
        // SelectTopXPerGroup, not after it.
        item->FRandom = Random(999);
        item->FTopXRanking = 0;
        item->FRanking = 0;
    }
}

void TEntryPlaceHolderList::SortSeedLevelRandom()
{
    // The level is compared ascending, so among equal seeds the lower sum comes first.
    QuickSortEntryPlaceHolders(FItems, {CompareSeeds, CompareLevels, CompareEntryRandoms});
}

void TEntryPlaceHolderList::SortSeedByeRandom()
{
    // The bye flag outranks the seed: an unseeded entry with a bye precedes a seeded one without.
    // The flags must be set for the current try before sorting.
    QuickSortEntryPlaceHolders(FItems, {CompareByes, CompareSeeds, CompareEntryRandoms});
}

void TEntryPlaceHolderList::SortSeedLevelGroup()
{
    // Separation only groups entries of equal seed and level; one separation value can therefore
    // appear in several places of the list.
    QuickSortEntryPlaceHolders(FItems, {CompareSeeds, CompareLevels, CompareSeparations, CompareEntryRandoms});
}

void TEntryPlaceHolderList::SortSeedByeGroup()
{
    QuickSortEntryPlaceHolders(FItems, {CompareByes, CompareSeeds, CompareSeparations, CompareEntryRandoms});
}

void TEntryPlaceHolderList::SortGroupRanking()
{
    const int edition = Edition();
    ExchangeSort([&](const TEntryPlaceHolder* a, const TEntryPlaceHolder* b) {
        // Separation is the first key in all the group sorts, because SelectTopXPerGroup counts
        // neighbours and needs each group in one unbroken run.
        if (int r = CompareSeparations(a, b))
            return r;
        if (edition == 2) {
            if (Doubles) {
                // Doubles compare the three values that SelectTopXPerGroup has stored, so those
                // must be filled before this sort.
                if (int r = ComparePlaceHolderInts(a->FRankingGroup, b->FRankingGroup))
                    return r;
                if (int r = ComparePlaceHolderInts(a->FRankingJunior, b->FRankingJunior))
                    return r;
                if (int r = ComparePlaceHolderInts(a->FRankingPro, b->FRankingPro))
                    return r;
            } else if (a->FEntry && b->FEntry) {
                // Singles compare the entries directly. With an unset comparison, or when one side
                // is a link, the pair falls through to the random number.
                if (int r = ReadOr(EntryValues.CompareSeedRankingJunior, 0, a->FEntry, b->FEntry))
                    return r;
            }
        } else if (edition == 5) {
            if (int r = ComparePlaceHolderInts(a->FRankingJunior, b->FRankingJunior))
                return r;
        } else if (int r = ComparePlaceHolderInts(a->FRanking, b->FRanking)) {
            return r;
        }
        return CompareEntryRandoms(a, b);
    });
}

void TEntryPlaceHolderList::SortGroupPoints()
{
    ExchangeSortGroupsByValue(&TEntryPlaceHolder::FPoints);
}

void TEntryPlaceHolderList::SortGroupRating()
{
    ExchangeSortGroupsByValue(&TEntryPlaceHolder::FRating);
}

// The member pointer names the field to compare, which lets points and rating share one sort.
void TEntryPlaceHolderList::ExchangeSortGroupsByValue(double TEntryPlaceHolder::*value)
{
    ExchangeSort([value](const TEntryPlaceHolder* a, const TEntryPlaceHolder* b) {
        if (int r = CompareSeparations(a, b))
            return r;
        if (int r = ComparePlaceHolderDoublesDescending(a->*value, b->*value))
            return r;
        return CompareEntryRandoms(a, b);
    });
}

void TEntryPlaceHolderList::SortGroupAcceptOrder()
{
    ExchangeSort([&](const TEntryPlaceHolder* a, const TEntryPlaceHolder* b) {
        if (int r = CompareSeparations(a, b))
            return r;
        if (a->FEntry && b->FEntry) {
            // The acceptance type decides first; the position matters only within one type.
            if (int r = ReadOr(EntryValues.CompareAcceptType, 0, a->FEntry, b->FEntry))
                return r;
            if (int r = ReadOr(EntryValues.CompareAcceptPosition, 0, a->FEntry, b->FEntry))
                return r;
        }
        return CompareEntryRandoms(a, b);
    });
}

// Works in three passes: fill the ranking values, sort, then number. With topX 2, a group of three
// gets 1, 2 and 999999, and the next group starts again at 1.
void TEntryPlaceHolderList::SelectTopXPerGroup(int topX, int separateTopXType, bool secondStage)
{
    if (IsEmpty())
        return;
    const int edition = Edition();
    const TLotteryEntryValues& values = EntryValues;

    for (TEntryPlaceHolder* item : FItems) {
        const TEntry* entry = item->FEntry;
        if (!entry)
            continue;
        switch (edition) {
        case 2:
            if (Doubles) {
                item->FRankingGroup = ReadOr(values.CombinedJuniorRankingGroup, 0, entry);
                item->FRankingJunior = ReadOr(values.CombinedRankingJunior, 0, entry);
                item->FRankingPro = ReadOr(values.CombinedRankingPro, 0, entry);
            } else {
                item->FRankingJunior = ReadOr(values.VirtualSeedRanking, TopXOutside, entry);
            }
            item->FGender = FirstPlayerGender(entry);
            break;
        case 5:
            if (Doubles)
                item->FRankingJunior = ReadOr(values.CombinedRankingJunior, 0, entry);
            else if (!entry->FPlayer1)
                item->FRankingJunior = 0;
            else if (EventMaxAge(entry) == 12)
                item->FRankingJunior = entry->FPlayer1->FNationalRanking;
            else
                item->FRankingJunior = entry->FPlayer1->FSeedRankingJunior;
            // A stored 0 means no ranking here. Left as it is, it would sort ahead of ranking 1.
            if (item->FRankingJunior == 0)
                item->FRankingJunior = TopXOutside;
            item->FGender = FirstPlayerGender(entry);
            break;
        case 6:
        case 7:
        case 8:
            // The seed number itself is the ranking in these editions. An unseeded 99999 stays
            // below the 999999 given for a missing seed.
            item->FRanking = item->FSeed1 == 0 ? TopXOutside : item->FSeed1;
            item->FGender = FirstPlayerGender(entry);
            break;
        default:
            if (secondStage) {
                item->FRanking = PreviousStageStanding(entry);
            } else {
                item->FRanking = ReadOr(values.Ranking, TopXOutside, entry);
                item->FPoints = ReadOr(values.Points, 0.0, entry);
                item->FRating = ReadOr(values.Rating, 0.0, entry);
            }
            // Unranked entries with an acceptance place still rank among themselves by it.
            const int acceptRank = entry->FAcceptType * 10000 + entry->FAcceptPosition;
            // Type 2 at position 15 makes acceptRank 20015. Doubles add it to 999999, giving
            // 1020014, which is behind every ranking up to 999999; singles use it as it stands.
            // Position 0 leaves the ranking alone.
            if (entry->FAcceptPosition != 0) {
                if (Doubles && (item->FRanking == 0 || item->FRanking >= 1999998))
                    item->FRanking = TopXOutside + acceptRank;
                else if (!Doubles && (item->FRanking == 0 || item->FRanking >= TopXOutside))
                    item->FRanking = acceptRank;
            }
            break;
        }
    }

    // An unlisted type sorts nothing, so the numbering below then restarts wherever the separation
    // changes between two neighbours in the existing order.
    switch (separateTopXType) {
    case 0: SortGroupRanking(); break;
    case 1: SortGroupPoints(); break;
    case 2: SortGroupRating(); break;
    case 3: SortGroupAcceptOrder(); break;
    default: break;
    }

    // Null until the first item, so that item opens a group even when its separation is empty.
    const QString* groupSeparation = nullptr;
    int counter = 0;
    for (TEntryPlaceHolder* item : FItems) {
        if (!groupSeparation || !SameText(item->FSeparation, *groupSeparation)) {
            groupSeparation = &item->FSeparation;
            counter = 1;
            item->FTopXRanking = 1;
        } else {
            ++counter;
            item->FTopXRanking = counter <= topX ? counter : TopXOutside;
        }
        // In this age group an entry without a ranking is exempt from top-X separation (0) rather
        // than outside it (999999).
        if (edition == 5 && EventMaxAge(item->FEntry) == 12 && item->FRankingJunior == TopXOutside)
            item->FTopXRanking = 0;
    }

    // True for the editions that take the default branch above, in a first stage: the case where
    // FRanking came from the Ranking reader. An edition given its own case there must be excluded
    // here too.
    const bool unrankedOutside = edition != 2 && edition != 5 && edition != 6 && edition != 7 && edition != 8 &&
                                 !secondStage;
    // Asks the reader again because FRanking may by now hold an acceptance value. Running after
    // the numbering, it leaves the other ranks unchanged: an item put outside here has still used
    // up a number in its group.
    for (TEntryPlaceHolder* item : FItems) {
        if (!item->FEntry)
            item->FTopXRanking = TopXOutside;
        else if (unrankedOutside && ReadOr(values.Ranking, TopXOutside, item->FEntry) == TopXOutside)
            item->FTopXRanking = TopXOutside;
    }
}

// Has to follow SelectTopXPerGroup, which writes the ranks of all items anew. The 0 makes unseeded
// items exempt, including those that were outside the top X.
void TEntryPlaceHolderList::ClearTopXForNonSeeds()
{
    for (TEntryPlaceHolder* item : FItems)
        if (item->FSeed1 == 99999)
            item->FTopXRanking = 0;
}

// --- position placeholders

TMatchPlaceHolder* TMatchPlaceHolderList::FindMatch(const TMatch* match) const
{
    const int index = IndexOfMatch(match);
    return index < 0 ? nullptr : FItems[size_t(index)];
}

// Compares row pointers, not contents, and returns the first hit or -1. A null match finds the
// first position without a row.
int TMatchPlaceHolderList::IndexOfMatch(const TMatch* match) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->FMatch == match)
            return i;
    return -1;
}

TMatchPlaceHolder* TMatchPlaceHolderList::FindLineNr(int lineNr) const
{
    for (TMatchPlaceHolder* item : FItems)
        if (item->FMatch && item->FMatch->FPlanning % 1000 == lineNr)
            return item;
    return nullptr;
}

// A null argument finds the first position that is still free.
TMatchPlaceHolder* TMatchPlaceHolderList::FindEntryPlaceHolder(const TEntryPlaceHolder* entryPlaceHolder) const
{
    for (TMatchPlaceHolder* item : FItems)
        if (item->FEntryPlaceHolder == entryPlaceHolder)
            return item;
    return nullptr;
}

QString TMatchPlaceHolderList::OptionText(const TMatch* row)
{
    if (!row)
        return {};
    // Planning 1004 in a draw named "A" gives "A-1004" and two blanks; without a draw the text
    // starts with the dash.
    QString text = row->FDraw ? row->FDraw->FName : QString();
    text += QLatin1Char('-');
    text += QString::number(row->FPlanning);
    text += QLatin1String("  ");
    return text;
}

QString TMatchPlaceHolderList::AsString() const
{
    QString text;
    for (const TMatchPlaceHolder* item : FItems)
        text += OptionText(item->FMatch);
    return text;
}

void TMatchPlaceHolderList::SortDrawPlaces(TDrawMaker* drawMaker)
{
    MyDrawMaker = drawMaker;
    const TDrawList* draws = drawMaker && drawMaker->Stage ? drawMaker->Stage->FDrawList.get() : nullptr;
    // The smallest power of two, at least 2, that holds all the draws: five draws give 8.
    int size = 2;
    while (draws && size < draws->Count())
        size *= 2;
    // The draws of a stage are filled in seed order: draw 1, the last draw, and so on.
    const auto drawPlace = [&](const TMatchPlaceHolder* item) {
        if (!item->FMatch)
            return 0;
        // The index is 0-based and ByePosition is given a number from 1. A draw that is not in the
        // stage, or a missing stage, gives -1 and so passes 0; without a stage all rows share one
        // place and planning alone orders them.
        const int index = draws ? draws->IndexOf(item->FMatch->FDraw) : -1;
        return ByePosition(size, index + 1);
    };
    const auto planning = [](const TMatchPlaceHolder* item) { return item->FMatch ? item->FMatch->FPlanning : 0; };
    RtlQuickSort(FItems, [&](const TMatchPlaceHolder* a, const TMatchPlaceHolder* b) {
        if (int r = ComparePlaceHolderInts(drawPlace(a), drawPlace(b)))
            return r;
        return ComparePlaceHolderInts(planning(a), planning(b));
    });
}

void TMatchPlaceHolderList::SortDrawName()
{
    // The run of Z puts positions without a row behind ordinary draw names, while a row without a
    // draw has an empty name and comes first.
    const auto drawName = [](const TMatchPlaceHolder* item) {
        if (!item->FMatch)
            return QStringLiteral("ZZZZZZZZZ");
        return item->FMatch->FDraw ? item->FMatch->FDraw->FName : QString();
    };
    const auto planning = [](const TMatchPlaceHolder* item) { return item->FMatch ? item->FMatch->FPlanning : 0; };
    RtlQuickSort(FItems, [&](const TMatchPlaceHolder* a, const TMatchPlaceHolder* b) {
        if (int r = CompareText(drawName(a), drawName(b)))
            return r;
        return ComparePlaceHolderInts(planning(a), planning(b));
    });
}

void TMatchPlaceHolderList::SortSeedingRandom()
{
    // The groups stay in ascending order and only the positions inside one change places. A
    // different shuffle needs new FRandom values first.
    RtlQuickSort(FItems, [](const TMatchPlaceHolder* a, const TMatchPlaceHolder* b) {
        if (int r = ComparePlaceHolderInts(a->FSeedGroup, b->FSeedGroup))
            return r;
        return ComparePlaceHolderInts(a->FRandom, b->FRandom);
    });
}

// --- qualifying sections

TQualSection::TQualSection() : FMatchPlaceHolderList(std::make_unique<TMatchPlaceHolderList>()) {}

TQualSection::~TQualSection() = default;

bool TQualSection::IsFull() const
{
    // A free position blocks only when it is not reserved as a bye. A section without positions
    // counts as full.
    for (const TMatchPlaceHolder* item : *FMatchPlaceHolderList)
        if (!item->FEntryPlaceHolder && item->FHasBye != 1)
            return false;
    return true;
}

TQualSection* TQualSections::Get(int index) const
{
    // Relies on RaiseListIndexError not returning, since the access below is unchecked.
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)].get();
}

TQualSection* TQualSections::Add()
{
    // Each section is allocated on its own, so pointers handed out earlier stay valid when the
    // vector grows; Clear ends them.
    FItems.push_back(std::make_unique<TQualSection>());
    return FItems.back().get();
}
