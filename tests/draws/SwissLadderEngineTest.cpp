// Pairing a Swiss ladder round: the seeding order, the depth-first search with backtracking, and
// the step budget that stops a search which would freeze the window.
#include "draws/SwissLadderEngine.h"
#include "tests/model/ModelFixture.h"

#include <cstdint>
#include <map>
#include <utility>

namespace {

class SwissLadderTest : public ModelTest {
protected:
    // Participants named by letter, in the order given, with random tags in that order.
    void AddParticipants(const QString& names)
    {
        for (QChar c : names) {
            TEntry* entry = T->Entries->Add();
            TSwissEntry* swiss = Participants.Add();
            swiss->FEntry = entry;
            swiss->FRandomTag = Participants.Count();
            Names[entry] = QString(c);
            ByName[QString(c)] = swiss;
        }
    }

    void Met(const QString& a, const QString& b) { Engine.PreviousMatches.AddMatch(ByName[a], ByName[b]); }

    // The pairings as "A-C B-D"; the bye entry shows as "Bye".
    QString Pairings() const
    {
        QStringList out;
        for (int i = 0; i < Engine.CurrentMatches.Count(); ++i) {
            const TSwissMatch* m = Engine.CurrentMatches[i];
            out << NameOf(m->FSwissEntry1->FEntry) + "-" + NameOf(m->FSwissEntry2->FEntry);
        }
        return out.join(' ');
    }

    QString NameOf(const TEntry* entry) const { return entry ? Names.at(entry) : QStringLiteral("Bye"); }

    QString Order() const
    {
        QString out;
        for (int i = 0; i < Participants.Count(); ++i)
            out += NameOf(Participants[i]->FEntry);
        return out;
    }

    bool Pair()
    {
        Engine.InitSwissEntries(Participants);
        return Engine.GenerateMatches();
    }

    TSwissEntries Participants;
    TSwissEngine Engine;
    std::map<const TEntry*, QString> Names;
    std::map<QString, TSwissEntry*> ByName;
};

}  // namespace

TEST_F(SwissLadderTest, SearchFindsThePairingClosestToTheOrder)
{
    struct SwissCase {
        const char* name;
        const char* participants;
        std::vector<std::pair<const char*, const char*>> met;
        bool found;
        const char* pairings;
    };
    const SwissCase cases[] = {
        {"nobody", "", {}, true, ""},
        {"fresh round", "ABCD", {}, true, "A-B C-D"},
        {"A met B", "ABCD", {{"A", "B"}}, true, "A-C B-D"},
        {"A met B and C met D", "ABCD", {{"A", "B"}, {"C", "D"}}, true, "A-C B-D"},
        {"B met D as well: back to A-D", "ABCD", {{"A", "B"}, {"C", "D"}, {"B", "D"}}, true, "A-D B-C"},
        {"two who met", "AB", {{"B", "A"}}, false, ""},
        {"everybody met D", "ABCD", {{"A", "D"}, {"B", "D"}, {"C", "D"}}, false, ""},
    };
    for (const SwissCase& c : cases) {
        SCOPED_TRACE(c.name);
        Participants.Clear();
        Engine.PreviousMatches.Clear();
        AddParticipants(QString::fromLatin1(c.participants));
        for (const auto& [a, b] : c.met)
            Met(QString::fromLatin1(a), QString::fromLatin1(b));
        EXPECT_EQ(Pair(), c.found);
        EXPECT_EQ(Pairings(), QString::fromLatin1(c.pairings));
        EXPECT_FALSE(Engine.GaveUp());
    }
}

TEST_F(SwissLadderTest, ByeHolderAndTheChosenEntryArePairedFirst)
{
    AddParticipants("ABC");
    TSwissEntry* bye = Participants.Add();
    bye->FHasByeInCurrentRound = true;
    bye->FRandomTag = 10;
    ByName["C"]->FHasByeInCurrentRound = true;
    for (int i = 0; i < Participants.Count(); ++i)
        Participants[i]->FRank = i + 1;
    Participants.SortRank();
    Participants.SortByeWinsSeedRandom();
    EXPECT_EQ(Order(), "CByeAB");
    ASSERT_TRUE(Pair());
    EXPECT_EQ(Pairings(), "C-Bye A-B");
    EXPECT_EQ(Engine.CurrentMatches.FindEntry(nullptr), Engine.CurrentMatches[0]);
}

TEST_F(SwissLadderTest, EarlierPairingWithAMissingSideHidesNothing)
{
    AddParticipants("ABCD");
    Engine.PreviousMatches.AddMatch(ByName["A"], nullptr);
    Met("A", "B");
    EXPECT_TRUE(Engine.PreviousMatches.FindMatchBetween(ByName["B"], ByName["A"]));
    EXPECT_FALSE(Engine.PreviousMatches.FindMatchBetween(ByName["A"], ByName["C"]));
    ASSERT_TRUE(Pair());
    EXPECT_EQ(Pairings(), "A-C B-D");
}

TEST_F(SwissLadderTest, FirstRoundSetsEachSeedBesideItsShadowPartner)
{
    AddParticipants("ABCDEF");
    ByName["D"]->FSeed1 = 2;
    ByName["F"]->FSeed1 = 1;
    Participants.SortRank();
    // Seeds first (equal rank), then by random tag: F and D are collected as seeds 1 and 2 in rank order.
    EXPECT_EQ(Order(), "DFABCE");
    Participants.SortByeWinsSeedRandom();
    // Partners are the first free entries of the random order, given to the seeds as collected: A to
    // seed 2, B to seed 1. Each couple stands together, seed 1's first, random order inside it.
    EXPECT_EQ(Order(), "BFADCE");
    EXPECT_EQ(ByName["B"]->FShadowSeed, 1);
    EXPECT_EQ(ByName["A"]->FShadowSeed, 2);
    EXPECT_EQ(ByName["D"]->FSeedFriend, ByName["A"]->FSeedFriend);
    EXPECT_EQ(ByName["F"]->FSeedFriend, ByName["B"]->FSeedFriend);
    ASSERT_TRUE(Pair());
    EXPECT_EQ(Pairings(), "B-F A-D C-E");
}

TEST_F(SwissLadderTest, ScoreGroupsStayApartFromTheSeeds)
{
    AddParticipants("ABCD");
    ByName["D"]->FNumWins = 2;
    ByName["C"]->FNumWins = 1;
    ByName["A"]->FSeed1 = 1;
    Participants.SortRank();
    Participants.SortByeWinsSeedRandom();
    // Most wins first; the seed's partner is the first free entry of the wins order (D), so the seed
    // falls into the lowest group behind D's shadow key.
    EXPECT_EQ(Order(), "DCAB");
    EXPECT_EQ(ByName["D"]->FShadowSeed, 1);
}

TEST_F(SwissLadderTest, SearchPastItsBudgetGivesUpWithNothingPaired)
{
    // Everybody has met the last entry, so no pairing exists; the search would try every pairing of
    // the other 23 before knowing.
    AddParticipants("ABCDEFGHIJKLMNOPQRSTUVWX");
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P",
                                "Q", "R", "S", "T", "U", "V", "W"})
        Met(QString::fromLatin1(name), "X");
    Engine.SetStepBudget(200000);
    EXPECT_FALSE(Pair());
    EXPECT_TRUE(Engine.GaveUp());
    EXPECT_EQ(Engine.CurrentMatches.Count(), 0);
    EXPECT_EQ(Engine.Steps(), 200001);
}

TEST_F(SwissLadderTest, WithinItsBudgetTheSearchEndsAsTheUnboundedOne)
{
    // Late-round shape: only A may still meet J, so every opening of A fails deep in the search
    // before A-J is tried.
    AddParticipants("ABCDEFGHIJ");
    for (const char* name : {"B", "C", "D", "E", "F", "G", "H", "I"})
        Met(QString::fromLatin1(name), "J");
    Engine.SetStepBudget(INT64_MAX);
    ASSERT_TRUE(Pair());
    const QString unbounded = Pairings();
    EXPECT_EQ(unbounded, "A-J B-C D-E F-G H-I");
    const int64_t steps = Engine.Steps();
    ASSERT_GT(steps, 1000);

    Engine.SetStepBudget(steps);
    EXPECT_TRUE(Engine.GenerateMatches());
    EXPECT_EQ(Pairings(), unbounded);
    EXPECT_FALSE(Engine.GaveUp());

    Engine.SetStepBudget(steps - 1);
    EXPECT_FALSE(Engine.GenerateMatches());
    EXPECT_TRUE(Engine.GaveUp());
    EXPECT_EQ(Pairings(), "");

    // A new search starts with the flag down.
    Engine.SetStepBudget(steps);
    EXPECT_TRUE(Engine.GenerateMatches());
    EXPECT_FALSE(Engine.GaveUp());
}

TEST_F(SwissLadderTest, DefaultBudgetIsAboutTenMillionTries)
{
    EXPECT_EQ(Engine.StepBudget(), 10'000'000);
}

TEST_F(SwissLadderTest, ComparersOrderByTheirKeys)
{
    TSwissEntry a, b;
    a.FRank = b.FRank = 3;
    b.FSeed1 = 4;
    a.FRandomTag = 1;
    b.FRandomTag = 9;
    EXPECT_GT(TSwissEntryRankComparer().Compare(&a, &b), 0);  // the seeded one first at equal rank
    b.FSeed1 = 0;
    EXPECT_LT(TSwissEntryRankComparer().Compare(&a, &b), 0);

    a.FNumWins = 1;
    b.FNumWins = 2;
    EXPECT_GT(TSwissEntryByeWinsRandomComparer().Compare(&a, &b), 0);
    a.FHasByeInCurrentRound = true;
    EXPECT_LT(TSwissEntryByeWinsRandomComparer().Compare(&a, &b), 0);

    a.FHasByeInCurrentRound = false;
    a.FNumWins = b.FNumWins;
    a.FShadowSeed = 0;  // zero counts last
    b.FShadowSeed = 7;
    EXPECT_GT(TSwissEntryByeSeedComparer().Compare(&a, &b), 0);
    a.FShadowSeed = 7;
    a.FSeedFriend = 5;
    b.FSeedFriend = 0;
    EXPECT_LT(TSwissEntryByeSeedComparer().Compare(&a, &b), 0);
}
