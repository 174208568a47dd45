/*
 * Fills the lines of a stage's draws by lottery. Execute turns entries and links into
 * placeholders, lists the rows to fill in FillOrder, and lets DoLottery repeat random tries
 * through RunTry until one has no errors or the tries run out. The best try ends up in
 * LotteryFillOrder, which is the shared result: NotPlaced and SaveRefusal read it, and SaveLottery
 * writes it to the rows. Until SaveLottery runs, the matches themselves are unchanged.
 * Placeholders for entries live through all tries, whereas those for lines are built anew in each.
 */
#include "draws/DrawMakerEngine.h"

#include "foundation/TournamentLog.h"
#include "model/draws/Byes.h"
#include "model/OrvaneTournament.h"
#include "model/schedule/PlanningBatch.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <algorithm>
#include <climits>
#include <set>
#include <unordered_map>

namespace {

// PrepareEntries replaces a seed of 0 by this number, so that in an ascending comparison the
// unseeded come after the real seeds instead of before them.
constexpr int UnseededLottery = 99999;
constexpr int NoTopXRank = 999999;
constexpr int MaxTries = 5000;
constexpr int LargeLotteryEntries = 128; // above this a lottery runs a fifth of the tries
constexpr int LogCategoryDraw = 4;
constexpr int LogActionMakeDraw = 4;
constexpr int SeparationPreviousGroup = 10;
constexpr int SeparationAvailability = 6;

const QString LotteryStars = QString(68, QLatin1Char('*'));
const QString LotteryDashes = QString(68, QLatin1Char('-'));

// Not owned. The destructor of the registered draw maker empties the slot, so the pointer does not
// outlive its object; destroying a different draw maker leaves it as it is.
TDrawMaker* SharedDrawMakerSlot = nullptr;

QString SeparationName(int separationType)
{
    switch (separationType) {
    case 1:
        return QStringLiteral("Club");
    case 2:
        return QStringLiteral("District");
    case 3:
        return QStringLiteral("State");
    case 4:
        return QStringLiteral("Country");
    case 5:
        return QStringLiteral("Level");
    case SeparationAvailability:
        return QStringLiteral("Availability");
    case 7:
        return QStringLiteral("County");
    case 8:
        return QStringLiteral("City");
    case 9:
        return QStringLiteral("Postalcode");
    // SeparationPreviousGroup has no name here, so the log line of such a draw ends after its
    // label.
    default:
        return QString();
    }
}

bool IsTennisOrPadel(const TTournament* t)
{
    return t && (t->FSport == spTennis || t->FSport == spPadel);
}

bool IsPowerOfTwoUpTo128(int size)
{
    // A power of two has a single bit set, which size - 1 clears: 16 & 15 is 0, while 12 & 11
    // leaves 8.
    return size >= 2 && size <= 128 && (size & (size - 1)) == 0;
}

// The lines 1..size of a knock-out draw in fill order. A size without an order of its own (12 lines on a
// skeleton of 16) takes the order of the next larger size without the lines beyond its own, so that no line
// is named twice; beyond the largest order the lines follow one another.
std::vector<int> KnockOutFillLines(int size)
{
    constexpr int LargestOrder = 512;
    int ordered = 2;
    while (ordered < size && ordered < LargestOrder)
        ordered *= 2;
    std::vector<int> lines;
    // For size 12, ordered has grown to 16; the sixteen lines are walked in their order and 13 to
    // 16 are dropped, which leaves twelve lines in the same relative order.
    for (int k = 1; k <= ordered; ++k)
        if (const int line = ByePosition(ordered, k); line <= size)
            lines.push_back(line);
    // Runs only above the largest order: size 600 takes the order of 512 and then 513 to 600.
    for (int line = ordered + 1; line <= size; ++line)
        lines.push_back(line);
    return lines;
}

// The draw line of a row: the row of a round robin or Swiss ladder counts its line in thousands.
int LotteryLineOf(const TMatch* row)
{
    if (!row)
        return 0;
    if (row->FDraw && row->FDraw->IsRoundRobin())
        return row->FPlanning / 1000;
    return row->FPlanning % 1000;
}

QString RowDrawName(const TMatch* row)
{
    return row && row->FDraw ? row->FDraw->FName : QString();
}

// Unavailable quarter hours of the player on the first three tournament days.
int UnavailableQuarters(const TPlayer* player, const TTournament* t)
{
    if (!player || !player->FAvailability || !t)
        return 0;
    int count = 0;
    const int days = std::min(3, t->TournamentDays->Count());
    for (int d = 0; d < days; ++d)
        if (const TAvailability* a = player->FAvailability->ItemByDate(t->TournamentDays->GetItem(d)->FDate))
            for (int q = 0; q < 96; ++q)
                if (a->AvailabilityBits.Get(q))
                    ++count;
    return count;
}

QString PlayerSeparationValue(const TPlayer* player, const TEntry* entry, int separationType)
{
    if (!player)
        return QString();
    switch (separationType) {
    case 1:
        return player->FClub ? player->FClub->FName : QString();
    case 2:
        return player->FClub && player->FClub->FDistrict ? player->FClub->FDistrict->FName : QString();
    case 3:
        return player->FState;
    case 4: {
        // Singles events with FMaxAge 12 in this edition go by FRankingCountry. A player without
        // one gets an empty value; there is no fallback to FCountry.
        const TEvent* event = entry->FEvent;
        if (Edition() == 5 && event && !event->IsDoubles() && event->FMaxAge == 12)
            return player->FRankingCountry ? player->FRankingCountry->FName : QString();
        return player->FCountry ? player->FCountry->FName : QString();
    }
    case 7:
        return player->FCounty ? player->FCounty->FName : QString();
    case 8:
        return player->FCity;
    case 9:
        return player->FPostalCode;
    default:
        return QString();
    }
}

} // namespace

TDrawMaker* SharedDrawMaker()
{
    return SharedDrawMakerSlot;
}

void SetSharedDrawMaker(TDrawMaker* drawMaker)
{
    SharedDrawMakerSlot = drawMaker;
}

TDrawMaker::TDrawMaker()
    : LinkList(std::make_unique<TLinkList>()), SecondStageEntries(std::make_unique<TEntryList>()),
      // The referee hears of a clash the moment the lottery puts an entry on a line.
      CheckEntryConflicts([](TEntry* entry) { entry->CheckConflicts(true); }), FillOrder(std::make_unique<TMatchList>())
{
}

TDrawMaker::~TDrawMaker()
{
    if (SharedDrawMakerSlot == this)
        SharedDrawMakerSlot = nullptr;
}

TDraw* TDrawMaker::FirstDraw() const
{
    return Stage && Stage->FDrawList->Count() > 0 ? Stage->FDrawList->GetDraw(0) : nullptr;
}

bool TDrawMaker::FirstDrawIsElimination() const
{
    const TDraw* draw = FirstDraw();
    return draw && draw->IsElimination();
}

void TDrawMaker::Execute()
{
    // The order of the steps matters: the lottery draws from the placeholders and walks FillOrder,
    // so both must be up to date before it starts.
    Log.clear();
    PrepareEntries();
    SetFillOrder(EntryPlaceHolders.Count());
    DoLottery();
}

// Gives the text by which an entry is kept apart from others, with value2 for the partner in
// doubles. For SeparationPreviousGroup it also sets the holder's seeds, so a call is not free of
// side effects.
void TDrawMaker::GetSeparationValue(TEntryPlaceHolder* holder, int separationType, const TDrawList& previousDraws,
                                    QString& value, QString& value2)
{
    value.clear();
    value2.clear();
    const TEntry* entry = holder->FEntry;
    if (!entry)
        return;
    switch (separationType) {
    case 5:
        if (entry->FPlayer1)
            if (const TPlayerLevel* level = entry->FPlayer1->EventLevel(entry->FEvent))
                value = level->FName;
        return;
    case SeparationAvailability: {
        const TTournament* t = holder->FEntry->GetTournament();
        // Adding 1000 keeps the number at four digits, so comparing the texts agrees with
        // comparing the counts: 8 and 12 become 1008 and 1012, where "8" would come after "12". A
        // missing partner adds 0.
        value =
            QString::number(1000 + UnavailableQuarters(entry->FPlayer1, t) + UnavailableQuarters(entry->FPlayer2, t));
        return;
    }
    case SeparationPreviousGroup:
        for (const TMatch* row : *entry->FMatches) {
            if (!row->FEntryStats || !row->FDraw)
                continue;
            value = row->FDraw->FName;
            // The winner of a previous group is seeded by the place of that group in the sorted
            // list, so the winner of the third group gets seed 3, and the others stay unseeded.
            // The loop does not stop at a match, so the last suitable row decides.
            const int seed = row->FEntryStats->Ranking() == 1 ? previousDraws.IndexOf(row->FDraw) + 1 : UnseededLottery;
            holder->FSeed1 = seed;
            holder->FSeed2 = seed;
        }
        return;
    default:
        value = PlayerSeparationValue(entry->FPlayer1, entry, separationType);
        if (entry->FEvent && entry->FEvent->IsDoubles())
            value2 = PlayerSeparationValue(entry->FPlayer2, entry, separationType);
        return;
    }
}

void TDrawMaker::PrepareEntries()
{
    // This list points at the holders owned by EntryPlaceHolders, so it is emptied before they
    // are.
    EntryPlaceHolderList.Clear();
    if (!Stage || !Stage->FEvent)
        return;
    EntryPlaceHolderList.Doubles = Stage->FEvent->IsDoubles();
    EntryPlaceHolders.Clear();
    TDrawList previousDraws;
    if (PreviousStage)
        for (TDraw* draw : *PreviousStage->FDrawList)
            previousDraws.Add(draw);
    // Sorted because GetSeparationValue turns a draw's index in this list into the seed of its
    // winner.
    previousDraws.Sort();

    const TTournament* t = Stage->GetTournament();
    if (SeparationType == SeparationPreviousGroup) {
        // No seeds are set here; GetSeparationValue supplies them for this separation type in the
        // loop further down.
        for (TEntry* entry : *SecondStageEntries) {
            TEntryPlaceHolder* holder = EntryPlaceHolders.Add();
            holder->FEntry = entry;
        }
    } else {
        for (const TStageEntry* stageEntry : *Stage->FStageEntryList) {
            TEntry* entry = stageEntry->FEntry;
            if (!entry || !entry->IsComplete() || stageEntry->FStatus == escWithdrawn ||
                stageEntry->FStatus == escForcedWithdrawal)
                continue;
            // In judo an entry takes part only once its player's weight has been checked.
            if (t && t->FSport == spJudo && !(entry->FPlayer1 && entry->FPlayer1->FWeightChecked))
                continue;
            TEntryPlaceHolder* holder = EntryPlaceHolders.Add();
            holder->FEntry = entry;
            holder->FSeed1 = stageEntry->FSeed1 == 0 ? UnseededLottery : stageEntry->FSeed1;
            // A single seed is stored as a block of one: 3 with 0 becomes 3/3, a block 3/4 stays
            // as it is, and an unseeded entry has UnseededLottery in both fields.
            holder->FSeed2 = stageEntry->FSeed2 == 0 ? holder->FSeed1 : stageEntry->FSeed2;
        }
    }

    // An odd couple (partners of different values) gets a number of its own unless odd couples are
    // separated, so that it conflicts with nobody.
    const auto combine = [this](const QString& a, const QString& b, QString& separation, QString& display) {
        separation = a;
        display = a;
        if (!b.isEmpty() && !SameText(a, b)) {
            // The names are put in order so that it does not matter which partner comes first:
            // North with East and East with North both become "East/North". Partners whose values
            // differ only in case count as equal and keep the first text.
            const bool inOrder = CompareText(a, b) <= 0;
            display = QStringLiteral("%1/%2").arg(inOrder ? a : b, inOrder ? b : a);
            separation = display;
            // The random number goes into the separation text alone; the display text stays
            // readable.
            if (!SeparateOddCouples)
                separation += QString::number(Random(9999));
        }
    };
    // This loop has to stay ahead of the one that adds the links, because it uses FEntry without a
    // check and the holder of a link has none.
    for (TEntryPlaceHolder* holder : EntryPlaceHolders) {
        holder->FTopXRanking = NoTopXRank;
        holder->FLevel = holder->FEntry->Level();
        QString value, value2;
        GetSeparationValue(holder, SeparationType, previousDraws, value, value2);
        combine(value, value2, holder->FSeparation, holder->FDisplaySeparation);
        GetSeparationValue(holder, SeparationType2, previousDraws, value, value2);
        combine(value, value2, holder->FSeparation2, holder->FDisplaySeparation2);
        holder->FRandom = Random(999);
    }
    for (TLink* link : *LinkList) {
        TEntryPlaceHolder* holder = EntryPlaceHolders.Add();
        holder->FLink = link;
        holder->FSeed1 = UnseededLottery;
        holder->FSeed2 = UnseededLottery;
        holder->FTopXRanking = NoTopXRank;
        // One common text makes the qualifiers conflict with each other; an empty one becomes key
        // 0, the key for no value.
        holder->FSeparation = SeparateQualifiers ? QStringLiteral("Qualifier") : QString();
        holder->FRandom = Random(999);
    }
    InternSeparations();
}

// Replaces the separation texts by small numbers, so that the many tries can compare integers.
// Numbers start at 1 in order of first appearance, and 0 means no value. North, East, NORTH get
// the keys 1, 2, 1 without regard to case and 1, 2, 3 as exact keys. The second separation is
// numbered on its own, so its keys must not be compared with those of the first.
void TDrawMaker::InternSeparations()
{
    std::unordered_map<QString, int> byText, exact, byText2;
    const auto intern = [](std::unordered_map<QString, int>& keys, const QString& text) {
        if (text.isEmpty())
            return 0;
        // The new number is worked out before the insertion, and emplace leaves a known text alone
        // and returns its entry, so a repeated text keeps its first number.
        return keys.emplace(text, int(keys.size()) + 1).first->second;
    };
    for (TEntryPlaceHolder* holder : EntryPlaceHolders) {
        holder->FSeparationKey = intern(byText, UpperCase(holder->FSeparation));
        holder->FSeparationExact = intern(exact, holder->FSeparation);
        holder->FSeparation2Key = intern(byText2, UpperCase(holder->FSeparation2));
    }
}

bool TDrawMaker::IsQualifyingLottery() const
{
    const TDraw* draw = FirstDraw();
    const TTournament* t = Stage ? Stage->GetTournament() : nullptr;
    // IsTennisOrPadel is false for a null tournament, so it has to stand before the read of
    // FOrganization.
    return draw && draw->FDrawType == dtQualifying && IsTennisOrPadel(t) && t->FOrganization != 26 && !Consolation;
}

// Lists the rows to fill in FillOrder, the most important lines first: RunTry makes a row's index,
// plus one, its initial seed group. The lines come from the draw sizes, and the number of entries
// plays no part.
void TDrawMaker::SetFillOrder(int numEntries)
{
    Q_UNUSED(numEntries);
    if (!Stage || Stage->FDrawList->Count() == 0)
        return;
    const TDrawList& draws = *Stage->FDrawList;
    const TDraw* first = draws.GetDraw(0);
    const TTournament* t = Stage->GetTournament();
    int size = 0;
    if (Consolation)
        size = Edition() == 0 ? first->FDrawSize / 2 : first->FDrawSize;
    else
        for (const TDraw* draw : draws)
            size = std::max(size, draw->FDrawSize);

    FillOrder->Clear();
    const auto rowOf = [this](const TDraw* draw, int line) {
        return Consolation ? draw->EntryConsolationMatchByLineNr(line) : draw->EntryMatchByLineNr(line);
    };
    const auto add = [&](const TDraw* draw, int line) {
        // A line without a row is passed over, so FillOrder can be shorter than the draw size.
        if (TMatch* row = rowOf(draw, line))
            FillOrder->Add(row);
    };

    if (draws.Count() == 1) {
        const int type = first->FDrawType;
        if (first->IsRoundRobin()) {
            for (int line = 1; line <= size; ++line)
                add(first, line);
        } else if (type == dtQualifying && (IsQualifyingLottery() || !IsPowerOfTwoUpTo128(size))) {
            const int sections = std::max(1, first->FDrawEndSize);
            const int perSection = size / sections;
            const std::vector<int> lines = KnockOutFillLines(perSection);
            for (size_t k = 0; k < lines.size(); ++k)
                for (int i = 0; i < sections; ++i) {
                    const int section = k == 0 ? i : sections - 1 - i;
                    add(first, section * perSection + lines[k]);
                }
        } else if (type == dtMatchplay) {
            for (int k = 1; k <= 4; ++k)
                for (int block = 0; block < size / 4; ++block)
                    add(first, block * 4 + ByePosition(4, k));
        } else if (type == dtNone || type == dtProgressiveKnockout || type == 16 || type > dtDoubleElimination) {
            // FillOrder stays empty for these types, which SaveRefusal later reports as a draw
            // without a line to fill.
            return;
        } else {
            for (const int line : KnockOutFillLines(size))
                add(first, line);
        }
        return;
    }

    if (first->IsElimination()) {
        // Draws of different sizes: each draw takes its own order until k passes its size.
        std::unordered_map<const TDraw*, std::vector<int>> linesOf;
        for (const TDraw* draw : draws)
            linesOf.emplace(draw, KnockOutFillLines(draw->FDrawSize));
        for (int k = 1; k <= size; ++k)
            for (int i = 0; i < draws.Count(); ++i) {
                // Draws A, B, C are visited as A, B, C for the first line and as C, B, A for each
                // later one.
                const TDraw* draw = draws.GetDraw(k == 1 ? i : draws.Count() - 1 - i);
                const std::vector<int>& lines = linesOf[draw];
                if (k <= int(lines.size()))
                    add(draw, lines[size_t(k - 1)]);
            }
        return;
    }

    // Round robins: the groups whose winner has the fewest matches left to play come first later on.
    std::vector<const TDraw*> orderA(draws.begin(), draws.end());
    std::vector<const TDraw*> reversedA(orderA.rbegin(), orderA.rend());
    std::unordered_map<const TDraw*, int> matchesLeft;
    for (const TDraw* draw : orderA) {
        const TMatch* line1 = draw->EntryMatchByLineNr(1);
        // A group without a first line gets 999 and so sorts behind groups with fewer matches
        // left.
        matchesLeft[draw] = line1 ? line1->MaxRoundsToFinal(false, false, false) : 999;
    }
    std::vector<const TDraw*> orderB = reversedA;
    // The sort must be stable: groups with equally many matches left keep the reversed order they
    // start in.
    std::stable_sort(orderB.begin(), orderB.end(),
                     [&](const TDraw* a, const TDraw* b) { return matchesLeft[a] < matchesLeft[b]; });
    const bool snake = t && (t->FSport == spSquash || t->FSport == spTableTennis);
    const int profile = t ? t->FOrganization : 0;
    // For groups A, B, C the first line goes A, B, C and the second C, B, A. From the third line
    // on, squash and table tennis keep alternating, profile 131 stays with C, B, A, and the others
    // use the order by matches left.
    for (int k = 1; k <= size; ++k) {
        const std::vector<const TDraw*>* order = &orderA;
        if (snake)
            order = k % 2 == 1 ? &orderA : &reversedA;
        else if (k == 2 || (k > 2 && profile == 131))
            order = &reversedA;
        else if (k > 2)
            order = &orderB;
        for (const TDraw* draw : *order)
            add(draw, k);
    }
}

// Each placeholder carries its own index in the three lists, which spares a search. The indexes
// hold only until a list is rebuilt or reordered, so this must run again after such a change and
// before the indexes are used.
void TDrawMaker::RefreshIndexes()
{
    for (int i = 0; i < RandomFillOrder.Count(); ++i)
        RandomFillOrder.Items()[size_t(i)]->FRandomIndex = i;
    for (int i = 0; i < LotteryFillOrder.Count(); ++i)
        LotteryFillOrder.Items()[size_t(i)]->FFillIndex = i;
    for (int i = 0; i < LotteryDrawOrder.Count(); ++i)
        LotteryDrawOrder.Items()[size_t(i)]->FDrawIndex = i;
}

void TDrawMaker::MoveFirstRoundPartnerToEnd(TMatchPlaceHolder* position)
{
    TMatchPlaceHolder* partner = position ? position->FPartner : nullptr;
    // Without a position, a partner or a place for it in the list, the index stays -1 and the
    // order is left alone.
    const int index = partner ? RandomFillOrder.IndexOf(partner) : -1;
    if (index >= 0)
        RandomFillOrder.Move(index, RandomFillOrder.Count() - 1);
}

// Plays one complete lottery and returns its number of errors. It leaves the result in
// LotteryFillOrder, replacing that of the try before, and collects its text in LotteryLog.
int TDrawMaker::RunTry(int tryNr, int seed, bool logging, QString& errorText)
{
    FLogging = logging;
    LotteryLog.clear();
    errorText.clear();
    // Seeding first makes the random draws of the try follow from `seed`, which DoLottery relies
    // on when it repeats an improving try to get its log.
    RandSeed(uint64_t(seed));
    const TTournament* t = Stage->GetTournament();
    const int sport = t ? int(t->FSport) : int(spTennis);
    const int profile = t ? t->FOrganization : 0;

    MatchPlaceHolders.Clear();
    std::unordered_map<const TMatch*, TMatchPlaceHolder*> byRow;
    // Positions are added strictly in the order of FillOrder, so index i means the same row in
    // both. FDrawPlaceOrder and FOptionSpans hold such indexes and would point at wrong rows if
    // one were skipped here.
    for (int i = 0; i < FillOrder->Count(); ++i) {
        TMatchPlaceHolder* position = MatchPlaceHolders.Add();
        position->FMatch = FillOrder->GetMatch(i);
        position->FOrderIndex = i;
        position->FSeedGroup = i + 1;
        position->FRandom = Random(999);
        position->FLine = LotteryLineOf(position->FMatch);
        byRow.emplace(position->FMatch, position);
    }
    // The other line of each line's first-round match, once per try rather than in every search.
    for (TMatchPlaceHolder* position : MatchPlaceHolders) {
        const TMatch* next = position->FMatch ? position->FMatch->FWinnerTo : nullptr;
        if (!next || position->FMatch->FDraw->IsRoundRobin())
            continue;
        const TMatch* other = next->FSource1 == position->FMatch ? next->FSource2 : next->FSource1;
        const auto it = byRow.find(other);
        // The partner stays null when the opposite row is not among the rows being filled.
        position->FPartner = it == byRow.end() ? nullptr : it->second;
    }

    EntryPlaceHolderList.Clear();
    for (TEntryPlaceHolder* holder : EntryPlaceHolders) {
        EntryPlaceHolderList.Add(holder);
        // The holders are shared by all tries, so what the previous try left on them must go.
        holder->FHasBye = 0;
        holder->FPlacedAt = nullptr;
    }
    EntryPlaceHolders.Randomize();
    if (SeparateTopX > 0)
        EntryPlaceHolderList.SelectTopXPerGroup(SeparateTopX, SeparateTopXType,
                                                SeparationType == SeparationPreviousGroup);
    if (SeparationType == SeparationAvailability)
        EntryPlaceHolderList.SortSeedLevelGroup();
    else
        EntryPlaceHolderList.SortSeedLevelRandom();
    int numSeeds = 0;
    // Links are not counted, whatever seed fields they carry.
    for (const TEntryPlaceHolder* holder : EntryPlaceHolderList)
        if (holder->FEntry && holder->HasSeed())
            ++numSeeds;

    RandomFillOrder.Clear();
    for (TMatchPlaceHolder* position : MatchPlaceHolders)
        RandomFillOrder.Add(position);
    MergeSeedGroups(numSeeds);
    RandomFillOrder.SortSeedingRandom();

    const int positions = RandomFillOrder.Count();
    // With 16 lines and 11 holders there are 5 byes. That is below half the lines, so in a tennis
    // or padel elimination draw with 4 seeds the lines opposite the first 4 places move to the
    // back of the order.
    int byes = std::max(0, positions - EntryPlaceHolderList.Count());
    if ((sport == spTennis || sport == spPadel) && FirstDrawIsElimination() && byes > 0 && byes < positions / 2) {
        // The seed lines are collected before the first move, since each move shifts the places in
        // RandomFillOrder.
        std::vector<TMatchPlaceHolder*> seedLines;
        for (int i = 0; i < std::min(byes, numSeeds); ++i)
            seedLines.push_back(RandomFillOrder.Items()[size_t(i)]);
        for (TMatchPlaceHolder* position : seedLines)
            MoveFirstRoundPartnerToEnd(position);
    }
    // With 18 holders for 16 lines, the last two of the sorted list drop out of this try. They
    // remain in EntryPlaceHolders, which is how NotPlaced can name them.
    while (EntryPlaceHolderList.Count() > positions)
        EntryPlaceHolderList.Delete(EntryPlaceHolderList.Count() - 1);
    // No more byes than holders: 5 holders on 16 lines leave 11 open lines but take 5 byes.
    byes = std::min(byes, EntryPlaceHolderList.Count());
    FEntryCount = EntryPlaceHolderList.Count();
    for (int i = 0; i < byes; ++i)
        if (sport == spTennis || sport == spPadel || i < numSeeds)
            EntryPlaceHolderList.Items()[size_t(i)]->FHasBye = 1;
    if (SeparationType == SeparationAvailability)
        EntryPlaceHolderList.SortSeedByeGroup();
    else
        EntryPlaceHolderList.SortSeedByeRandom();

    // While seeds and byes are placed this list has the random order; before PlaceEntries it is
    // rebuilt in draw-place order, and the indexes are refreshed each time.
    LotteryFillOrder.Clear();
    for (TMatchPlaceHolder* position : RandomFillOrder)
        LotteryFillOrder.Add(position);
    SortIntoDrawPlaces(LotteryDrawOrder);
    RefreshIndexes();
    // clear() keeps the memory of the inner vectors, so later tries need not allocate it again.
    for (std::vector<int>& held : FHeldByKey)
        held.clear();

    int errors = 0;
    PlaceSeeds(numSeeds, errors, errorText);
    if (sport != spBadminton)
        GiveByesToSeeds(byes, numSeeds);
    if (profile == 31 || profile == 57 || profile == 69 || profile == 72)
        SpreadByes(byes, numSeeds);
    SortIntoDrawPlaces(LotteryFillOrder);
    RefreshIndexes();
    if (SeparateTopXSeedOnly)
        EntryPlaceHolderList.ClearTopXForNonSeeds();
    PlaceEntries(tryNr, errors, errorText);
    FLogging = false;
    return errors;
}

// Works in two passes over FCandidates, one to add up the lengths and one to copy. Both must see
// the same candidates, because the text is created uninitialized and has to be filled to its last
// character.
QString TDrawMaker::CandidatesText() const
{
    static const QString prefix = QStringLiteral("LotteryOptions: ");
    qsizetype length = prefix.size();
    for (const TMatchPlaceHolder* position : FCandidates)
        length += FOptionSpans[size_t(position->FOrderIndex)].second;
    // Copied straight into the one text: an append per candidate costs more than its dozen characters.
    QString text(length, Qt::Uninitialized);
    QChar* out = std::copy(prefix.cbegin(), prefix.cend(), text.data());
    const QChar* options = FOptionTexts.constData();
    for (const TMatchPlaceHolder* position : FCandidates) {
        const auto [start, size] = FOptionSpans[size_t(position->FOrderIndex)];
        out = std::copy(options + start, options + start + size, out);
    }
    return text;
}

// The draw-place order of the positions is that of their rows, which every try shares: it is sorted once.
void TDrawMaker::SortIntoDrawPlaces(TMatchPlaceHolderList& list) const
{
    list.Clear();
    for (const int index : FDrawPlaceOrder)
        list.Add(MatchPlaceHolders.Items(index));
}

void TDrawMaker::DoLottery()
{
    BestNumErrors = 99999;
    BestLottery.clear();
    FTriesRun = 0;
    Log << LotteryStars << QStringLiteral("--ENTRIES");
    for (const TEntryPlaceHolder* holder : EntryPlaceHolders)
        Log << holder->Caption(Stage);
    Log << LotteryStars << QStringLiteral("--MATCHES");
    for (const TMatch* row : *FillOrder)
        Log << RowDrawName(row) + QLatin1Char(' ') + QString::number(row->FPlanning);
    Log << LotteryStars;
    if (!Stage)
        return;

    // 128 entries get 5000 tries, 129 entries 1000.
    FNumTries = EntryPlaceHolders.Count() > LargeLotteryEntries ? MaxTries / 5 : MaxTries;
    {
        // These positions exist only for the sort. What is kept is the index of each row in
        // FillOrder, since every try creates new positions and pointers would not last.
        TMatchPlaceHolders rows;
        TMatchPlaceHolderList sorted;
        std::unordered_map<const TMatchPlaceHolder*, int> fillIndex;
        for (int i = 0; i < FillOrder->Count(); ++i) {
            TMatchPlaceHolder* position = rows.Add();
            position->FMatch = FillOrder->GetMatch(i);
            sorted.Add(position);
            fillIndex[position] = i;
        }
        sorted.SortDrawPlaces(this);
        FDrawPlaceOrder.clear();
        for (const TMatchPlaceHolder* position : sorted)
            FDrawPlaceOrder.push_back(fillIndex[position]);
    }
    // The option texts of all rows lie end to end in one string, and span i gives start and length
    // for row i of FillOrder. Texts of 2 and 3 characters get the spans (0, 2) and (2, 3).
    FOptionTexts.clear();
    FOptionSpans.clear();
    for (const TMatch* row : *FillOrder) {
        const QString option = TMatchPlaceHolderList::OptionText(row);
        FOptionSpans.emplace_back(FOptionTexts.size(), option.size());
        FOptionTexts += option;
    }
    QString errorText;
    for (int tryNr = 1; tryNr <= FNumTries; ++tryNr) {
        // Each try's seed comes from the program's random source, so a logged try can be replayed;
        // seeding from the clock would repeat every try within one clock tick.
        const int seed = Random(INT_MAX);
        FTriesRun = tryNr;
        // The first try always improves on none, so it writes its log at once; a later one is replayed
        // with the log written only when it improves, since only an improving try is worth its text.
        const bool first = tryNr == 1;
        int errors = RunTry(tryNr, seed, first, errorText);
        // A try that only equals the best is dropped, so the earliest of equally good tries wins.
        if (errors >= BestNumErrors)
            continue;
        if (!first)
            errors = RunTry(tryNr, seed, true, errorText);
        Log << LotteryLog;
        Log << LotteryDashes
            << QStringLiteral("--COMPLETE---- Try: %1 -- Errors: %2 --- Random: %3").arg(tryNr).arg(errors).arg(seed)
            << errorText << LotteryDashes;
        BestNumErrors = errors;
        BestLottery.clear();
        for (const TMatchPlaceHolder* position : LotteryFillOrder) {
            // The result is kept by row and not by position, because the next try destroys the
            // positions.
            BestLottery.emplace_back(position->FMatch, position->FEntryPlaceHolder);
            QString line;
            if (position->FMatch)
                line = RowDrawName(position->FMatch) + QLatin1Char(' ') + QString::number(position->FMatch->FPlanning);
            line += QStringLiteral(" --- ");
            if (position->FEntryPlaceHolder)
                line += position->FEntryPlaceHolder->Caption(Stage);
            Log << line;
        }
        Log << LotteryDashes;
        // No later try could have fewer errors.
        if (errors == 0)
            break;
    }

    // LotteryFillOrder still holds the last try, which need not be the best. The best holders are
    // therefore put back by row; a row without one becomes empty.
    std::unordered_map<const TMatch*, TEntryPlaceHolder*> best;
    for (const auto& [row, holder] : BestLottery)
        best[row] = holder;
    for (TMatchPlaceHolder* position : LotteryFillOrder) {
        const auto it = best.find(position->FMatch);
        position->FEntryPlaceHolder = it == best.end() ? nullptr : it->second;
    }
}

// Writes the lottery result to the match rows, brings the draws up to date and warns about entries
// that found no line. It does not consult SaveRefusal, so a caller that wants that check has to
// make it first.
void TDrawMaker::SaveLottery()
{
    TTournament* t = Stage ? Stage->GetTournament() : nullptr;
    if (!t)
        return;
    // The log's line joins the rows in the one transaction of the file: stored with them, or not at all.
    RunInPlanningBatch(t, [this] {
        LogDrawMade();
        TDrawList changed;
        for (TMatchPlaceHolder* position : LotteryFillOrder) {
            TMatch* row = position->FMatch;
            if (!row)
                continue;
            PutPlaceHolderOnRow(position->FEntryPlaceHolder, row);
            // An empty function turns the conflict check off.
            if (row->FEntry && CheckEntryConflicts)
                CheckEntryConflicts(row->FEntry);
            row->Save();
            if (row->FDraw && !changed.Contains(row->FDraw))
                changed.Add(row->FDraw);
        }
        // Runs after all rows are saved and once per draw, so that ranking and byes are worked out
        // from complete draws.
        for (TDraw* draw : changed) {
            if (draw->FEvent)
                draw->FEvent->UpdateStatus();
            draw->CalculateRanking();
            draw->ForwardByes();
        }
    });
    const QStringList left = NotPlaced();
    if (left.isEmpty())
        return;
    int lines = 0;
    for (const TMatchPlaceHolder* position : LotteryFillOrder)
        lines += position->FMatch != nullptr;
    MessageDlg(QStringLiteral("The draw has %1 lines for %2 entries. These entries were not placed and stay in the "
                              "entry list:\r\n%3")
                   .arg(lines)
                   .arg(lines + left.size())
                   .arg(left.join(QStringLiteral("\r\n"))),
               TMsgDlgType::mtWarning, mbOK);
}

QStringList TDrawMaker::NotPlaced() const
{
    std::set<const TEntryPlaceHolder*> placed;
    for (const TMatchPlaceHolder* position : LotteryFillOrder)
        if (position->FMatch && position->FEntryPlaceHolder)
            placed.insert(position->FEntryPlaceHolder);
    QStringList left;
    for (const TEntryPlaceHolder* holder : EntryPlaceHolders)
        if (!placed.count(holder)) {
            if (holder->FEntry)
                left << holder->FEntry->Caption(false);
            else if (holder->FLink)
                left << holder->FLink->FName;
        }
    left.sort(Qt::CaseInsensitive);
    return left;
}

// Returns the reason why the result should not be saved, or an empty text when nothing speaks
// against it.
QString TDrawMaker::SaveRefusal() const
{
    QStringList names;
    if (Stage)
        for (const TDraw* draw : *Stage->FDrawList)
            names << QLatin1Char('"') + draw->FName + QLatin1Char('"');
    const QString draws = names.isEmpty() ? QStringLiteral("of this stage") : names.join(QStringLiteral(", "));
    int lines = 0;
    std::set<const TEntryPlaceHolder*> placed;
    for (const TMatchPlaceHolder* position : LotteryFillOrder) {
        if (!position->FMatch)
            continue;
        ++lines;
        // A set, so a holder found on two lines counts once and cannot hide one that is missing.
        if (position->FEntryPlaceHolder)
            placed.insert(position->FEntryPlaceHolder);
    }
    if (lines == 0)
        return QStringLiteral("The lottery found no line to fill in the draw %1, so the draw was not saved.")
            .arg(draws);
    // Surplus entries are no reason to refuse: 18 holders on 16 lines need 16 placed, and 11
    // holders on 16 lines need all 11.
    const int expected = std::min(lines, EntryPlaceHolders.Count());
    if (expected == 0)
        return QStringLiteral("There are no entries to place in the draw %1, so the draw was not saved.").arg(draws);
    if (int(placed.size()) < expected)
        return QStringLiteral("The lottery placed %1 of the %2 entries in the draw %3, so the draw was not saved.")
            .arg(placed.size())
            .arg(expected)
            .arg(draws);
    return QString();
}

// Needs a stage, which SaveLottery has checked. It takes the draw from LotteryFillOrder and not
// from the rows, as it runs before they are filled.
void TDrawMaker::LogDrawMade()
{
    TTournamentLog& log = TheTournamentLog();
    log.AddComputerInfo();
    log.Add(QStringLiteral("Draw Made"));
    TEvent* event = Stage->FEvent;
    log.Add(QStringLiteral("Event:") + (event ? event->FullName() : QString()));
    log.Add(QStringLiteral("Stage:") + Stage->FName);
    log.Add(QStringLiteral("Separation:") + SeparationName(SeparationType));
    log.Add(QStringLiteral("SeparateTopX:") + QString::number(SeparateTopX));
    log.Add(QStringLiteral("SeparateTopXType:") + QString::number(SeparateTopXType));
    QString optimization;
    if (SeparationOptimization == 1)
        optimization = QStringLiteral("First Round");
    else if (SeparationOptimization == 2)
        optimization = QStringLiteral("Optimal");
    log.Add(QStringLiteral("Optimization:") + optimization);
    log.Add(QStringLiteral("ENTRIES-----------"));
    for (const TStageEntry* stageEntry : *Stage->FStageEntryList) {
        if (!stageEntry->FEntry || !stageEntry->FEntry->IsComplete())
            continue;
        QString line = stageEntry->FEntry->Caption(false);
        if (stageEntry->FSeed1 != 0)
            line += QStringLiteral(" %1 Seed: %2").arg(Stage->FName, stageEntry->Seed());
        log.Add(line);
    }
    log.Add(QString());
    log.Add(QStringLiteral("DRAW--------------"));
    for (const TMatchPlaceHolder* position : LotteryFillOrder) {
        const TMatch* row = position->FMatch;
        if (!row)
            continue;
        QString text;
        if (const TEntryPlaceHolder* holder = position->FEntryPlaceHolder)
            text = holder->FEntry ? holder->FEntry->Caption(false) : (holder->FLink ? holder->FLink->FName : QString());
        log.Add(RowDrawName(row) + QStringLiteral(" Line ") + QString::number(LotteryLineOf(row)) +
                QStringLiteral(": ") + text);
    }
    log.Add(QString());
    SaveTournamentLog(LogCategoryDraw, LogActionMakeDraw, event ? event->ID() : 0);
}

void TDrawMaker::ClearDraws()
{
    if (!Stage)
        return;
    for (TDraw* draw : *Stage->FDrawList)
        for (TMatch* row : *draw->FMatches)
            if (row->FEntry || row->FLink || row->FWinner != wnNone)
                row->ClearScore();
}
