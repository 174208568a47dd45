// The entry list's counts and finders, the exchange order of equal entries, the column layout of
// printed lists and the random order.
#include "tests/model/ModelFixture.h"

#include "platform/system/Services.h"

namespace {

class EntryListTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Singles = AddEvent("Men's Singles", gtSingles);
        Doubles = AddEvent("Men's Doubles", gtDoubles);
    }

    TEvent* AddEvent(const QString& name, int type)
    {
        TEvent* e = T->Events->Add();
        e->FName = name;
        e->FEventType = type;
        return e;
    }

    TPlayer* AddMember(const QString& name, const QString& memberID)
    {
        TPlayer* p = AddPlayer(name, 1);
        p->FMemberID = memberID;
        return p;
    }

    TEntry* NewEntry(TEvent* event, TPlayer* first, TPlayer* second = nullptr)
    {
        TEntry* e = AddEntry(event, first, second);
        List.Add(e);
        return e;
    }

    // Entries in singles, numbered 0.. through their entry type so that tests can read orders.
    std::vector<TEntry*> Numbered(int count)
    {
        std::vector<TEntry*> out;
        for (int i = 0; i < count; ++i) {
            TEntry* e = NewEntry(Singles, AddPlayer(QStringLiteral("P%1").arg(i), 1));
            e->FEntryType = i;
            out.push_back(e);
        }
        return out;
    }

    // The entry types of the list, -1 for a nil place.
    std::vector<int> Order() const
    {
        std::vector<int> out;
        for (const TEntry* e : List)
            out.push_back(e ? e->FEntryType : -1);
        return out;
    }

    TEvent* Singles = nullptr;
    TEvent* Doubles = nullptr;
    TEntryList List;
};

TEST_F(EntryListTest, AnEmptyListAnswersAtOnce)
{
    TPlayer* p = AddPlayer("Evans", 1);
    List.SortEventOrder();
    List.SortRandom();
    List.SortStacked(3);
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(List.EventNames(), QString());
    EXPECT_EQ(List.NumSingles(), 0);
    EXPECT_EQ(List.NumDoubles(), 0);
    EXPECT_EQ(List.FindPlayer(p), nullptr);
    EXPECT_EQ(List.FindPlayer(p, nullptr), nullptr);
    EXPECT_EQ(List.FindEvent(Singles), nullptr);
    EXPECT_EQ(List.FindMemberID("1", ""), nullptr);
}

TEST_F(EntryListTest, EqualEntriesEndInTheExchangeOrder)
{
    // [B1, B2, A] with B1 and B2 in the same (later) event.
    TEntry* b1 = NewEntry(Doubles, AddPlayer("B1", 1));
    TEntry* b2 = NewEntry(Doubles, AddPlayer("B2", 1));
    TEntry* a = NewEntry(Singles, AddPlayer("A", 1));
    List.SortEventOrder();
    ASSERT_EQ(List.Count(), 3);
    EXPECT_EQ(List[0], a);
    EXPECT_EQ(List[1], b2);
    EXPECT_EQ(List[2], b1);
    EXPECT_LT(List.CompareEventIndex(a, b1), 0);
    EXPECT_EQ(List.CompareEventIndex(b1, b2), 0);

    // An entry not yet in an event stands after all others.
    TEntry* loose = T->Entries->Add();
    List.Insert(0, loose);
    List.SortEventOrder();
    EXPECT_EQ(List[3], loose);
}

TEST_F(EntryListTest, StackedRowsRunDownTheColumns)
{
    Numbered(10);
    List.SortStacked(3);
    EXPECT_EQ(Order(), std::vector<int>({0, 4, 8, 1, 5, 9, 2, 6, -1, 3, 7, -1}));

    List.Clear();
    Numbered(9);
    List.SortStacked(3);
    EXPECT_EQ(Order(), std::vector<int>({0, 3, 6, 1, 4, 7, 2, 5, 8}));

    // No column to fill: the list stays as it is.
    for (int perPage : {0, -2}) {
        List.SortStacked(perPage);
        EXPECT_EQ(Order(), std::vector<int>({0, 3, 6, 1, 4, 7, 2, 5, 8})) << perPage;
    }
}

TEST_F(EntryListTest, RandomTagsAreDrawnAndOrderTheList)
{
    const std::vector<TEntry*> entries = Numbered(12);
    std::vector<int> first;
    {
        ScopedRandomSeed seed(42);
        List.SortRandom();
        first = Order();
    }
    for (int i = 0; i < List.Count(); ++i) {
        EXPECT_GE(List[i]->FRandomTag, 1);
        EXPECT_LE(List[i]->FRandomTag, 10000);
        if (i > 0) {
            EXPECT_LE(List[i - 1]->FRandomTag, List[i]->FRandomTag);
        }
    }
    EXPECT_NE(first, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // The same seed on the same list draws the same tags.
    List.Clear();
    for (TEntry* e : entries) {
        e->FRandomTag = 0;
        List.Add(e);
    }
    ScopedRandomSeed again(42);
    List.SortRandom();
    EXPECT_EQ(Order(), first);
}

TEST_F(EntryListTest, MemberIDsFindSinglesAndPairs)
{
    TPlayer* x = AddMember("X", "x1");
    TPlayer* y = AddMember("Y", "y1");
    TPlayer* z = AddMember("Z", "z1");
    TEntry* single = NewEntry(Singles, x);
    TEntry* pair = NewEntry(Doubles, x, y);
    TEntry* alone = NewEntry(Doubles, z);

    EXPECT_EQ(List.FindMemberID("x1", "y1"), pair);
    EXPECT_EQ(List.FindMemberID("y1", "x1"), pair);
    EXPECT_EQ(List.FindMemberID("x1", ""), single);
    EXPECT_EQ(List.FindMemberID("y1", ""), nullptr);   // an empty second ID never finds a doubles entry
    EXPECT_EQ(List.FindMemberID("z1", ""), nullptr);   // not even one without a partner
    EXPECT_EQ(List.FindMemberID("X1", "Y1"), nullptr); // IDs are case-sensitive
    EXPECT_EQ(List.FindMemberID("", "x1"), nullptr);

    // A second ID never finds a singles entry.
    List.Remove(pair);
    EXPECT_EQ(List.FindMemberID("x1", "y1"), nullptr);
    EXPECT_EQ(alone->FPlayer2, nullptr);
}

TEST_F(EntryListTest, PlayersPairsAndEvents)
{
    TPlayer* x = AddPlayer("X", 1);
    TPlayer* y = AddPlayer("Y", 1);
    TEntry* alone = NewEntry(Doubles, x);
    TEntry* pair = NewEntry(Doubles, y, x);
    TEntry* single = NewEntry(Singles, y);

    EXPECT_EQ(List.FindPlayer(x), alone);
    EXPECT_EQ(List.FindPlayer(y), pair);
    EXPECT_EQ(List.FindPlayer(nullptr), nullptr); // not the entry without a second player
    EXPECT_EQ(List.FindPlayer(x, y), pair);
    EXPECT_EQ(List.FindPlayer(y, x), pair);
    EXPECT_EQ(List.FindPlayer(x, nullptr), alone);
    EXPECT_EQ(List.FindPlayer(y, nullptr), single);
    EXPECT_EQ(List.FindPlayer(nullptr, nullptr), nullptr);
    EXPECT_EQ(List.FindEvent(Singles), single);
    EXPECT_EQ(List.FindEvent(Doubles), alone);
    EXPECT_EQ(List.FindEvent(nullptr), nullptr);
    EXPECT_EQ(List.FindEntry(pair), pair);
    EXPECT_EQ(List.FindEntry(nullptr), nullptr);
    TEntry* elsewhere = T->Entries->Add();
    EXPECT_EQ(List.FindEntry(elsewhere), nullptr);

    EXPECT_EQ(List.NumSingles(), 1);
    EXPECT_EQ(List.NumDoubles(), 2);
    EXPECT_EQ(List.EventNames(), QStringLiteral("Men's Doubles Men's Doubles Men's Singles"));
}

} // namespace
