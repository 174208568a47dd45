// Excluding entries without a window: moving them to and from the Exclude stage, entries with matches,
// events without an Exclude stage, the counts and the order of the candidates.
#include "draws/EntryExclude.h"
#include "foundation/Helpers.h"
#include "tests/draws/DrawFileFixture.h"

#include <algorithm>
#include <random>

namespace {

// Each test starts with an event of its own and that event's main draw stage; entries go into Main
// so that a test can tell whether they left it or came back to it.
class EntryExcludeTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        Event = AddEvent(QStringLiteral("Singles"));
        Main = Event->FStages->ItemByStageType(stMainDraw);
    }
    TEvent* Event = nullptr;
    TStage* Main = nullptr;
};

// Passes the same three entries to ToggleExclusion twice. The first call must move two and leave
// the one with a match, so the counts read 2 excluded and 1 entry; the second must restore 0 and
// 3.
TEST_F(EntryExcludeTest, ExcludingTwiceBringsTheEntriesBackAndAnEntryWithAMatchStays)
{
    TEntry* first = AddStageEntry(Main, QStringLiteral("First"))->FEntry;
    TEntry* second = AddStageEntry(Main, QStringLiteral("Second"))->FEntry;
    TEntry* playing = AddStageEntry(Main, QStringLiteral("Playing"))->FEntry;
    TDraw* draw = FTournament.Draws->Add();
    draw->SetEvent(Event);
    // A row holding the entry in a draw of the event is enough to keep it from being excluded: no
    // opponent, score or winner is set.
    TMatch* line = FTournament.Matches->Add();
    line->SetDraw(draw);
    line->SetEntry(playing);
    const std::vector<TEntry*> selection{first, second, playing};
    ToggleExclusion(selection);
    EXPECT_TRUE(IsExcluded(first));
    EXPECT_TRUE(IsExcluded(second));
    EXPECT_FALSE(IsExcluded(playing));
    EXPECT_EQ(CountExclusion(Event).Excluded, 2);
    EXPECT_EQ(CountExclusion(Event).Entries, 1);
    // The selection is mixed now, two entries excluded and one not. The call must still bring the
    // two back, so an entry that cannot be excluded does not turn the direction.
    ToggleExclusion(selection);
    EXPECT_FALSE(IsExcluded(first));
    EXPECT_EQ(first->FStageEntries->GetStageEntry(0)->FStage, Main);
    EXPECT_EQ(CountExclusion(Event).Excluded, 0);
    EXPECT_EQ(CountExclusion(Event).Entries, 3);
}

TEST_F(EntryExcludeTest, AnEventWithoutAnExcludeStageKeepsItsEntriesAndCountsNone)
{
    TEntry* entry = AddStageEntry(Main, QStringLiteral("Kept"))->FEntry;
    TStage* exclude = Event->FStages->ItemByStageType(stExclude);
    // Shows that a new event has an Exclude stage; otherwise deleting it would not be what brings
    // about the case under test.
    ASSERT_NE(exclude, nullptr);
    exclude->Delete();
    ASSERT_EQ(Event->FStages->ItemByStageType(stExclude), nullptr);
    ToggleExclusion({entry});
    EXPECT_EQ(entry->FStageEntries->GetStageEntry(0)->FStage, Main);
    EXPECT_EQ(CountExclusion(Event).Excluded, 0);
}

TEST_F(EntryExcludeTest, CandidatesWithTheSameNumberOfEventsFallBackToTheName)
{
    TEntry* b = AddStageEntry(Main, QStringLiteral("Bravo"))->FEntry;
    TEntry* a = AddStageEntry(Main, QStringLiteral("Alpha"))->FEntry;
    TEvent* doubles = AddEvent(QStringLiteral("Doubles"));
    // The second entry shares Bravo's player, and events are counted by player: Bravo has two and
    // Alpha one, so Bravo comes first against the order of the names.
    TEntry* more = FTournament.Entries->Add();
    more->SetEvent(doubles);
    more->SetPlayer1(b->FPlayer1);
    std::vector<TEntry*> entries{a, b};
    SortExcludeCandidates(entries, eoNumEvents);
    EXPECT_EQ(entries, (std::vector<TEntry*>{b, a})) << "the player of two events first";
    // Without event and player this entry no longer counts for Bravo. Both players then have one
    // event and no unavailability, which leaves only the name to decide.
    more->SetEvent(nullptr);
    more->SetPlayer1(nullptr);
    // Starts in the wrong order, so a sort that did nothing would fail.
    std::vector<TEntry*> tied{b, a};
    SortExcludeCandidates(tied, eoAvailability);
    EXPECT_EQ(tied, (std::vector<TEntry*>{a, b}));
}

// The order the list has always had: an exchange of every pair out of order, the keys read from the entries
// in every comparison.
std::vector<TEntry*> ExchangeOrder(std::vector<TEntry*> entries, TExcludeOrder order)
{
    TEntryList context;
    const auto compare = [&](const TEntry* a, const TEntry* b) {
        // The sign is turned so that the higher value comes first, as with the player of two
        // events above.
        const int available = -context.CompareNotAvailable(a, b);
        const int events = -context.CompareNumEvents(a, b);
        // The chosen key decides, the other key breaks its ties, and the name comes last.
        const int r = order == eoAvailability ? (available ? available : events) : (events ? events : available);
        return r ? r : CompareEntryName(a, b);
    };
    // This exchange is not stable, and the order of ties depends on it. With keys 2a, 2b, 1 the
    // first pass swaps 2a with 1 and gives 1, 2b, 2a, where a stable sort would give 1, 2a, 2b.
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (compare(entries[j], entries[i]) < 0)
                std::swap(entries[i], entries[j]);
    return entries;
}

QStringList Names(const std::vector<TEntry*>& entries)
{
    // The event is added because a player can have several entries; the text makes a failed
    // comparison readable.
    QStringList names;
    for (const TEntry* e : entries)
        names << e->FPlayer1->FName + QLatin1Char('/') + e->FEvent->FName;
    return names;
}

TEST_F(EntryExcludeTest, KeysWorkedOutOnceGiveTheOrderOfTiesTheListHasAlwaysHad)
{
    // One day of four slots; a player marked unavailable for some of them.
    FTournament.TournamentDays->SetNrOfTimesPerDay(4);
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 6, 10);
    for (int s = 0; s < 4; ++s)
        day->FTournamentTimes->GetItem(s)->FTime = EncodeTime(9 + s, 0, 0, 0);
    TEvent* second = AddEvent(QStringLiteral("Second"));
    TEvent* third = AddEvent(QStringLiteral("Third"));
    struct Candidate {
        const char* name;
        int busySlots; // of the four
        int events;    // 1 to 3
    } table[] = {
        // Accents and case do not part names: these three tie on every key.
        {"M\u00fcller", 1, 2}, {"Muller", 1, 2},     {"muller", 1, 2}, {"Berg", 2, 1},
        {"Alder", 0, 3},       {"\u00c5berg", 2, 1}, {"Zeta", 1, 2},   {"Berg", 0, 1},
        {"Alder", 0, 3},       {"Quist", 4, 1},      {"Quist", 4, 2},  {"Yates", 3, 3},
    };
    std::vector<TEntry*> entries;
    for (const Candidate& c : table) {
        TEntry* first = AddStageEntry(Main, QString::fromUtf8(c.name))->FEntry;
        TPlayer* player = first->FPlayer1;
        entries.push_back(first);
        // The first entry is already in Singles, so a candidate of three events gets one more in
        // Second and one in Third.
        for (int e = 1; e < c.events; ++e) {
            TEntry* more = FTournament.Entries->Add();
            more->SetEvent(e == 1 ? second : third);
            more->SetPlayer1(player);
            entries.push_back(more);
        }
        if (c.busySlots > 0) {
            TAvailability* record = FTournament.Availabilities->Add();
            record->FObjectType = 1;
            record->FObjectID = player->ID();
            record->FDate = day->FDate;
            // Four bits make an hour, counted from midnight. One busy slot sets bits 36 to 39, the
            // hour from 9:00; three set bits 36 to 47, up to 12:00.
            for (int q = 0; q < c.busySlots * 4; ++q)
                SetAvailabilityBit(record->AvailabilityBits, q + 9 * 4);
            record->LinkToObject();
        }
    }
    // The first two entries belong to the first candidate: one busy slot of four gives 25, and two
    // events give 2. The name key has lost its accent but kept its capital.
    const std::vector<TExcludeCandidate> keys = ExcludeCandidates({entries[0], entries[1]});
    EXPECT_EQ(keys[0].NotAvailable, 25);
    EXPECT_EQ(keys[0].NumEvents, 2);
    EXPECT_EQ(keys[0].Name, QStringLiteral("Muller"));
    EXPECT_EQ(keys[1].NotAvailable, 25) << "the same player in another event";

    // The fixed seed repeats the same shuffles on every run with the same library. Start 0 keeps
    // the order of the table.
    std::mt19937 random(228);
    for (int start = 0; start < 6; ++start) {
        if (start > 0)
            std::shuffle(entries.begin(), entries.end(), random);
        for (TExcludeOrder order : {eoAvailability, eoNumEvents}) {
            SCOPED_TRACE(testing::Message() << "start " << start << ", order " << order);
            const std::vector<TEntry*> before = ExchangeOrder(entries, order);
            std::vector<TEntry*> sorted = entries;
            SortExcludeCandidates(sorted, order);
            EXPECT_EQ(Names(sorted), Names(before));
            // Compares the entries themselves: the two Alders have the same name and events, so
            // swapping them would not show in Names.
            EXPECT_EQ(sorted, before) << "ties keep their order";
        }
    }
}

} // namespace
