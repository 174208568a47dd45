// The typed match lists: every sort order with its keys, direction and the order of equal keys
// that the list's quick sort gives, the lookups, and the round filter.
#include "platform/system/Services.h"
#include "tests/model/ModelFixture.h"

#include <map>

namespace {

// Sorts, searches and filters lists of matches built in memory and compares the resulting order as
// a string of short row names. AddMatch registers each row in Names and in List; Fill copies List
// into a fresh list, the sort or filter under test runs on that copy, and Order turns it back into
// names. The lists hold pointers, so the copies share the same matches and differ only in order
// and content. Rows must therefore be complete before a copy is sorted, and List must keep its
// building order while Fill is in use.
class MatchListTest : public ModelTest {
  protected:
    // Gives the draw a stage of its own, so that stageOrder can differ between two draws of the
    // same event. The type is set to elimination; a test that needs another structure overwrites
    // it afterwards.
    TDraw* AddDraw(int id, const QString& name, TEvent* event, int stageOrder)
    {
        TDraw* d = T->Draws->Add();
        d->FID = id;
        d->FName = name;
        d->FDrawType = dtElimination;
        d->SetEvent(event);
        TStage* s = T->Stages->Add();
        s->SetEvent(event);
        s->FDisplayOrder = stageOrder;
        d->SetStage(s);
        return d;
    }

    TEvent* AddEvent(int id, const QString& name, int sortOrder)
    {
        TEvent* e = T->Events->Add();
        e->FID = id;
        e->FName = name;
        e->FSortOrder = sortOrder;
        return e;
    }

    // The name lives only in Names, not in the match, so it can't influence a sort. A match made
    // without this method has no name, and Order would throw on it.
    TMatch* AddMatch(const QString& name, TDraw* draw, int planning)
    {
        TMatch* m = T->Matches->Add();
        m->FPlanning = planning;
        m->SetDraw(draw);
        Names[m] = name;
        List.Add(m);
        return m;
    }

    // Six rows over two draws of two events, two days, two courts at two locations.
    void BuildRows()
    {
        // A TDateTime counts days, with the time of day as the fraction, so at(d1, 10) is d1 plus
        // 10/24. A bare d1 in the rows stands for a day without an hour, and 0 for no time at all.
        const TDateTime d1 = EncodeDate(2026, 5, 1);
        const TDateTime d2 = EncodeDate(2026, 5, 2);
        const auto at = [](TDateTime day, int h) { return day + EncodeTime(h, 0, 0, 0); };
        // The events are made in the opposite order to their sort order, and Alpha has a higher ID
        // than beta. A sort that fell back on creation order or draw ID would thus give another
        // result than the event or draw order asked for.
        TEvent* mixed = AddEvent(2, "Mixed", 2);
        TEvent* boys = AddEvent(1, "Boys", 1);
        TDraw* alpha = AddDraw(5, "Alpha", mixed, 1);
        TDraw* beta = AddDraw(3, "beta", boys, 2);
        TLocation* north = T->Locations->Add();
        north->FName = "North";
        TLocation* east = T->Locations->Add();
        // The small letter matters: by character code "North" would come before "east", but
        // SortLocation is expected to list the east rows m5 and m1 first, so location names
        // compare without regard to case.
        east->FName = "east";
        TCourt* c1 = T->Courts->Add();
        c1->SetLocation(north);
        TCourt* c2 = T->Courts->Add();
        c2->SetLocation(east);

        struct Row {
            const char* name;
            int id;
            TDraw* draw;
            TDateTime time;
            TCourt* court;
            // The location set on the match itself. Only m6 has one, and no court, which shows
            // that a location sort places it with the north rows m2 and m4, while m3 with neither
            // goes last.
            TLocation* own;
            int order, nr, round, planning, priority;
            TDateTime end;
        };
        // Several rows share a value on purpose: m1, m2 and m5 start at the same hour, and each
        // planning occurs once in each draw. The IDs 6, 2, 5, 1, 4, 3 don't follow the order of
        // the rows, so a tie settled by ID looks different from one left in list order.
        const Row rows[] = {
            {"m1", 6, alpha, at(d1, 10), c2, nullptr, 2, 3, 1, 2001, 1, at(d1, 11)},
            {"m2", 2, beta, at(d1, 10), c1, nullptr, 1, 1, 2, 1001, 3, at(d1, 12)},
            {"m3", 5, alpha, d1, nullptr, nullptr, 0, 2, 1, 2002, 1, 0},
            {"m4", 1, beta, at(d2, 9), c1, nullptr, 1, 4, 1, 2001, 2, at(d2, 10)},
            {"m5", 4, alpha, at(d1, 10), c2, nullptr, 1, 1, 2, 1001, 1, at(d1, 11)},
            {"m6", 3, beta, 0, nullptr, north, 0, 0, 1, 2002, 3, 0},
        };
        for (const Row& r : rows) {
            TMatch* m = AddMatch(r.name, r.draw, r.planning);
            m->FID = r.id;
            m->FPlayTime = r.time;
            m->SetCourt(r.court);
            m->SetLocation(r.own);
            m->FMatchOrder = r.order;
            m->FMatchNr = r.nr;
            m->FRoundNr = r.round;
            m->SchedulePriority = r.priority;
            m->FEndTime = r.end;
        }
    }

    // Joins the row names in list order, so that a failed comparison prints both orders in
    // readable form. Names.at throws for a match that didn't come from AddMatch.
    QString Order(const TMatchList& list) const
    {
        QStringList names;
        for (TMatch* m : list)
            names << Names.at(m);
        return names.join(' ');
    }

    // Fills a fresh list in the order the rows were made.
    void Fill(TMatchList& copy) const
    {
        // Only the pointers are copied, so sorting the copy leaves the order of List alone, while
        // a value written to a match is seen through both lists.
        for (TMatch* m : List)
            copy.Add(m);
    }

    std::map<const TMatch*, QString> Names;
    TMatchList List;
};

} // namespace

TEST_F(MatchListTest, EverySortOrderWithItsDirectionAndTieOrder)
{
    BuildRows();
    const struct {
        const char* sort;
        void (TMatchList::*run)();
        const char* ascending;
        // For twelve of the sorts this is the exact mirror of the ascending text. SortPriority,
        // SortOrderOfPlay, SortMatchOrder and SortDateCourtTime ignore the direction, so both
        // texts are the same. SortPlanning starts with the highest planning when ascending: 2002,
        // 2001, 1001. SortPlanningAsc isn't its mirror, because within equal plannings the beta
        // row stays first in both.
        const char* descending;
    } cases[] = {
        {"SortTime", &TMatchList::SortTime, "m6 m2 m5 m1 m3 m4", "m4 m3 m1 m5 m2 m6"},
        {"SortEndTime", &TMatchList::SortEndTime, "m6 m3 m5 m1 m2 m4", "m4 m2 m1 m5 m3 m6"},
        {"SortPriority", &TMatchList::SortPriority, "m2 m6 m4 m5 m1 m3", "m2 m6 m4 m5 m1 m3"},
        {"SortLocation", &TMatchList::SortLocation, "m5 m1 m2 m4 m6 m3", "m3 m6 m4 m2 m1 m5"},
        {"SortLocationTime", &TMatchList::SortLocationTime, "m5 m1 m6 m2 m4 m3", "m3 m4 m2 m6 m1 m5"},
        {"SortCourt", &TMatchList::SortCourt, "m2 m4 m5 m1 m6 m3", "m3 m6 m1 m5 m4 m2"},
        {"SortTimeMatchOrder", &TMatchList::SortTimeMatchOrder, "m6 m2 m5 m1 m3 m4", "m4 m3 m1 m5 m2 m6"},
        {"SortOrderOfPlay", &TMatchList::SortOrderOfPlay, "m4 m5 m6 m1 m2 m3", "m4 m5 m6 m1 m2 m3"},
        {"SortMatchNrTime", &TMatchList::SortMatchNrTime, "m6 m2 m5 m3 m1 m4", "m4 m1 m3 m5 m2 m6"},
        {"SortMatchOrder", &TMatchList::SortMatchOrder, "m6 m5 m2 m1 m3 m4", "m6 m5 m2 m1 m3 m4"},
        {"SortPlanning", &TMatchList::SortPlanning, "m6 m3 m4 m1 m2 m5", "m5 m2 m1 m4 m3 m6"},
        {"SortPlanningAsc", &TMatchList::SortPlanningAsc, "m2 m5 m4 m1 m6 m3", "m3 m6 m1 m4 m5 m2"},
        {"SortEventDrawTime", &TMatchList::SortEventDrawTime, "m6 m2 m4 m5 m1 m3", "m3 m1 m5 m4 m2 m6"},
        {"SortEventRound", &TMatchList::SortEventRound, "m6 m4 m2 m3 m1 m5", "m5 m1 m3 m2 m4 m6"},
        {"SortDateCourtTime", &TMatchList::SortDateCourtTime, "m6 m2 m5 m1 m3 m4", "m6 m2 m5 m1 m3 m4"},
        {"SortDrawEventTime", &TMatchList::SortDrawEventTime, "m5 m1 m3 m6 m2 m4", "m4 m2 m6 m3 m1 m5"},
    };
    for (const auto& c : cases) {
        // Each run gets a new list in building order. Where keys are equal the result can depend
        // on the incoming order, so sorting an already sorted list again could hide or cause a
        // difference.
        TMatchList list;
        Fill(list);
        (list.*c.run)();
        EXPECT_EQ(Order(list), c.ascending) << c.sort;
        TMatchList reversed;
        Fill(reversed);
        // The direction must be set before the sort runs, since it is read during sorting and
        // changing it later doesn't reorder the list.
        reversed.FSortAscending = false;
        (reversed.*c.run)();
        EXPECT_EQ(Order(reversed), c.descending) << c.sort << " descending";
    }
}

TEST_F(MatchListTest, SortFollowsTheListsSortKind)
{
    BuildRows();
    const struct {
        TMatchSort kind;
        void (TMatchList::*run)();
    } cases[] = {{msTime, &TMatchList::SortTime},
                 {msTimeMatchOrder, &TMatchList::SortTimeMatchOrder},
                 {msMatchNrTime, &TMatchList::SortMatchNrTime},
                 {msEventDrawTime, &TMatchList::SortEventDrawTime},
                 {msDrawEventTime, &TMatchList::SortDrawEventTime},
                 {msCourt, &TMatchList::SortCourt},
                 {msLocation, &TMatchList::SortLocation},
                 {msEndtime, &TMatchList::SortEndTime}};
    // Sort picks the method from FMatchSort. Both lists start from the same order, so equal
    // results mean the same keys were used; the orders themselves are pinned down by the test of
    // the single sorts.
    for (const auto& c : cases) {
        TMatchList bySort;
        Fill(bySort);
        bySort.FMatchSort = c.kind;
        bySort.Sort();
        TMatchList direct;
        Fill(direct);
        (direct.*c.run)();
        EXPECT_EQ(Order(bySort), Order(direct)) << int(c.kind);
    }
}

TEST_F(MatchListTest, EqualTimesGoByTheOrderOfPlayLine)
{
    // Both matches get the same time, and by ID and by planning "first" would win. Only the cells
    // of the order of play speak for "second", so the result shows that the line is looked at
    // before those.
    TDraw* draw = AddDraw(1, "Main", AddEvent(1, "MS", 1), 1);
    TTournamentDay* day = T->TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 1);
    TOrderOfPlay* oop = T->OrderOfPlays->Add();
    oop->FTournamentDay = day;
    TMatch* first = AddMatch("first", draw, 2001);
    TMatch* second = AddMatch("second", draw, 2002);
    first->FID = 1;
    second->FID = 2;
    for (TMatch* m : {first, second})
        m->FPlayTime = day->FDate;
    const auto place = [&](TMatch* m, int cell) {
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->FOrderOfPlay = oop;
        item->FPlanning = cell;
        item->SetMatch(m);
    };
    place(first, 2001);  // line 2, court 1
    place(second, 1002); // line 1, court 2
    List.SortTime();
    EXPECT_EQ(Order(List), "second first");
    // Puts the list back to "first second" by the matches' own plannings 2001 and 2002, so that
    // SortOrderOfPlay has to move something to reach the expected order.
    List.SortPlanningAsc();
    EXPECT_EQ(Order(List), "first second");
    List.SortOrderOfPlay();
    EXPECT_EQ(Order(List), "second first");
}

TEST_F(MatchListTest, SortEventRoundListsTheLaterStageFirst)
{
    TEvent* event = AddEvent(1, "MS", 1);
    TDraw* qualifying = AddDraw(1, "Qualifying", event, 1);
    TDraw* main = AddDraw(2, "Main", event, 2);
    TMatch* q = AddMatch("q", qualifying, 1001);
    TMatch* m = AddMatch("m", main, 2001);
    // Within one stage the lower round comes first, so by round alone q with round 1 would precede
    // m with round 3. The stage with display order 2 is expected ahead of the one with 1, which
    // puts m first.
    q->FRoundNr = 1;
    m->FRoundNr = 3;
    List.SortEventRound();
    EXPECT_EQ(Order(List), "m q");
}

TEST_F(MatchListTest, RoundAndMatchNumberOrdersByDrawStructure)
{
    struct RowSpec {
        const char* name;
        // Thousands give the round's position and the rest the place in it; a consolation or
        // compass section adds its own multiple of 100000. So 101001 is place 1001 in block 1, and
        // 8001 belongs to the main block.
        int planning;
        int round;
        int nr;
    };
    // Three main rounds of a draw of 16 and three consolation rounds.
    const std::vector<RowSpec> knockOut = {{"m1", 8001, 1, 1},   {"m2", 4001, 2, 2},   {"m3", 2001, 3, 3},
                                           {"c1", 101001, 1, 4}, {"c2", 102001, 2, 5}, {"c3", 103001, 3, 6}};
    const struct {
        int drawType;
        int consolation;
        int drawSize;
        std::vector<RowSpec> rows;
        const char* roundNr;
        // Differs from roundNr where consolation rounds are played between main rounds. In the
        // draw of 16 with consolation 6, c1 comes after m2 and before m3, while roundNr lists the
        // three main rounds before c1.
        const char* initMatchNr;
    } cases[] = {
        // knock-out with a repechage for semi-finalists in a draw of 16
        {1, 6, 16, knockOut, "m1 m2 m3 c1 c2 c3", "m1 m2 c1 m3 c2 c3"},
        // a round beyond the size's table keeps its number
        {1, 6, 8, knockOut, "m1 m2 m3 c1 c2 c3", "c3 m1 m2 c1 c2 m3"},
        // a size without a table puts the consolation first
        {1,
         6,
         12,
         {{"m1", 8001, 1, 1}, {"c2", 102001, 2, 5}, {"m2", 4001, 2, 2}, {"c1", 101001, 1, 4}},
         "m1 m2 c1 c2",
         "c1 c2 m1 m2"},
        // repechage of all rounds
        {1, 7, 16, knockOut, "m1 m2 m3 c1 c2 c3", "m1 m2 c1 c2 m3 c3"},
        // other consolations go by block; the higher elimination section first
        {1,
         1,
         16,
         {{"c1", 101001, 1, 1}, {"x", 1001, 3, 1}, {"y", 1003, 3, 2}, {"m1", 8001, 1, 5}},
         "m1 x y c1",
         "m1 y x c1"},
        // compass sections in their order of play
        {5,
         0,
         8,
         {{"s2", 201001, 1, 1}, {"s4", 401001, 1, 2}, {"s1", 101001, 1, 3}, {"s0", 1001, 3, 4}},
         "s0 s1 s4 s2",
         "s0 s1 s4 s2"},
        // a round robin: round, match number, planning
        {2, 0, 4, {{"a", 1002, 2, 1}, {"b", 1003, 1, 2}, {"c", 2003, 1, 1}}, "c b a", "c b a"},
    };
    for (const auto& c : cases) {
        // Fill copies whatever List holds, so the rows of the previous case must go first. The new
        // draw replaces the old one for the new rows only.
        Names.clear();
        List.Clear();
        TDraw* draw = AddDraw(1, "Main", AddEvent(1, "MS", 1), 1);
        draw->FDrawType = TDrawType(c.drawType);
        draw->FConsolation = c.consolation;
        draw->FDrawSize = c.drawSize;
        for (const RowSpec& r : c.rows) {
            TMatch* m = AddMatch(r.name, draw, r.planning);
            m->FRoundNr = r.round;
            m->FMatchNr = r.nr;
        }
        TMatchList byRound;
        Fill(byRound);
        byRound.SortRoundNr();
        EXPECT_EQ(Order(byRound), c.roundNr) << "type " << c.drawType << " consolation " << c.consolation;
        TMatchList byInit;
        Fill(byInit);
        byInit.SortInitMatchNr();
        EXPECT_EQ(Order(byInit), c.initMatchNr) << "type " << c.drawType << " consolation " << c.consolation;
        // The list is in ascending order by now, so the descending run starts from the exact
        // opposite of what it must produce.
        byInit.FSortAscending = false;
        byInit.SortInitMatchNr();
        QStringList reversed = QString(c.initMatchNr).split(' ');
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(Order(byInit), reversed.join(' '));
    }
}

TEST_F(MatchListTest, RandomSortDrawsNewTags)
{
    BuildRows();
    // A fixed seed makes the drawn tags the same on each run.
    ScopedRandomSeed seed(11);
    List.FSortAscending = false;
    List.SortRandom();
    // Starts below the lowest tag, 1, so the first row passes. The comparison allows equality,
    // because two rows may draw the same number between 1 and 10000.
    int previous = 0;
    for (TMatch* m : List) {
        EXPECT_GE(m->FRandomTag, 1);
        EXPECT_LE(m->FRandomTag, 10000);
        EXPECT_GE(m->FRandomTag, previous) << "ascending whatever the direction";
        previous = m->FRandomTag;
    }
}

TEST_F(MatchListTest, LookupsByIDAndByDrawAndPlanning)
{
    BuildRows();
    // Get counts from 0, so index 3 is the fourth row, m4, whose ID is 1.
    TMatch* m4 = List.Get(3);
    EXPECT_EQ(List.ItemByID(1), m4);
    EXPECT_EQ(List.ItemByID(0), nullptr);
    EXPECT_EQ(List.ItemByID(99), nullptr);
    // Draw 3 holds m2, m4 and m6; planning 2001 there is m4, the first in list order.
    EXPECT_EQ(List.ItemByDrawPlanning(3, 2001), m4);
    // Planning 2001 occurs in both draws, so the draw ID decides: draw 5 gives m1 at index 0, draw
    // 3 gives m4.
    EXPECT_EQ(List.ItemByDrawPlanning(5, 2001), List.Get(0));
    EXPECT_EQ(List.ItemByDrawPlanning(3, 0), nullptr);
    EXPECT_EQ(List.ItemByDrawPlanning(4, 2001), nullptr);
    // Six rows have the indexes 0 to 5, so 6 is the first one past the end. Reading and writing
    // both raise the error instead of returning null.
    EXPECT_THROW(List.GetMatch(6), EListError);
    EXPECT_THROW(List.SetMatch(-1, m4), EListError);
}

TEST_F(MatchListTest, FilterKeepsThePartOfTheRoundAskedFor)
{
    BuildGraph();
    // Four matches of one round at plannings 3001 to 3008, each fed by two lines of their own.
    const auto line = [&](TEntry* entry) {
        // The feeding lines go into the tournament but not into List, so the filter sees just the
        // four named rows.
        TMatch* l = T->Matches->Add();
        l->SetDraw(Draw);
        l->SetEntry(entry);
        return l;
    };
    const auto row = [&](const QString& name, int planning, TMatch* s1, TMatch* s2) {
        TMatch* m = AddMatch(name, Draw, planning);
        m->FSource1 = s1;
        m->FSource2 = s2;
        return m;
    };
    TLink* link = T->Links->Add();
    // A line with a link and no entry: its participant is still to come, which leaves r2 with one
    // known side.
    TMatch* waiting = line(nullptr);
    waiting->SetLink(link);
    row("r1", 3001, line(EntryList[0]), line(EntryList[1]));
    row("r2", 3003, line(EntryList[2]), waiting);
    row("r3", 3006, line(EntryList[0]), line(EntryList[3]))->FWinner = wnSide1;
    // This row has no feeding lines at all, so neither side is known.
    AddMatch("r4", Draw, 3008);
    P1->FPlaysPreviousWeek = true;

    // The decided r3 is kept by none of the filters. The others split the undecided r1, r2 and r4
    // of filter 0 in pairs: 1 takes rows with an unknown side and 2 those with both known; 3 takes
    // the upper half of the round, with plannings 3001 and 3003, and 4 the lower half; 5 and 6
    // also share out the three rows. A number outside the range, such as 7 or -1, leaves nothing.
    const struct {
        int filter;
        const char* kept;
    } cases[] = {{0, "r1 r2 r4"}, {1, "r2 r4"}, {2, "r1"}, {3, "r1 r2"}, {4, "r4"},
                 {5, "r1 r4"},    {6, "r2"},    {7, ""},   {-1, ""}};
    for (const auto& c : cases) {
        // FilterMatches removes rows from the list it is called on, so each case needs a full
        // copy.
        TMatchList list;
        Fill(list);
        list.FilterMatches(c.filter);
        EXPECT_EQ(Order(list), c.kept) << "filter " << c.filter;
    }

    // An empty round has nothing to halve and nothing to remove.
    TMatchList empty;
    EXPECT_NO_THROW(empty.FilterMatches(3));
    EXPECT_TRUE(empty.IsEmpty());
}
