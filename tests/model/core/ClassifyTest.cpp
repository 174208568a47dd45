// The scheduled, unscheduled and finished match lists with their filtered twins, the classify
// batch, the tournament status counters, and the defaults of a new tournament.
#include "tests/model/ModelFixture.h"

#include "platform/system/Edition.h"

namespace {

// Checks that a tournament sorts its matches into a scheduled, an unscheduled and a finished list,
// each with a filtered twin. The graph's two semi-finals and final are changed field by field; the
// lists follow only when Save, ClassifyMatch or ClassifyAllMatches runs, or when the outermost
// batch commit does. The update hook writes the name of each reported list into Reported, so tests
// can check which lists changed and in what order. A derived fixture adds thirty matches to test
// sort positions.
class ClassifyTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        // Hooked up after BuildGraph, so Reported holds only what is reported from here on.
        T->FOnUpdateMatchList = [this](TMatchList* list) { Reported << NameOf(list); };
    }

    // Compares addresses, and only with the three unfiltered lists. A filtered twin would come out
    // as "other" and break the exact comparisons of Reported.
    QString NameOf(TMatchList* list) const
    {
        if (list == T->ScheduledMatches.get())
            return "scheduled";
        if (list == T->UnscheduledMatches.get())
            return "unscheduled";
        if (list == T->FinishedMatches.get())
            return "finished";
        return "other";
    }

    // Keeps the list's order, so comparing two results checks the sequence as well as the members.
    static QList<TMatch*> Items(const TMatchList& list) { return QList<TMatch*>(list.begin(), list.end()); }

    // Grows until a test clears it; clear it before the step whose reports are to be checked.
    QStringList Reported;
};

}  // namespace

TEST_F(ClassifyTest, MatchesMoveBetweenTheListsAsTheyAreScheduledAndDecided)
{
    T->ClassifyAllMatches();
    // A whole classification reports the three lists once each, even those that stay empty.
    EXPECT_EQ(Reported, QStringList({"finished", "scheduled", "unscheduled"}));
    // Draw lines are never in a list; a final whose players can still come through is.
    EXPECT_EQ(T->UnscheduledMatches->Count(), 3);
    EXPECT_TRUE(T->ScheduledMatches->IsEmpty());
    for (TMatch* line : Lines)
        EXPECT_FALSE(T->UnscheduledMatches->Contains(line));

    Reported.clear();
    // Setting the field moves nothing; the Save that follows takes the match out of one list and
    // puts it in the other.
    Semi1->FPlayTime = Day1->FDate + EncodeTime(10, 0, 0, 0);
    Semi1->Save();
    EXPECT_EQ(Items(*T->ScheduledMatches), QList<TMatch*>({Semi1}));
    EXPECT_FALSE(T->UnscheduledMatches->Contains(Semi1));
    EXPECT_TRUE(T->FilteredScheduledMatches->Contains(Semi1));
    EXPECT_EQ(Reported.first(), "scheduled");

    // Moving from scheduled to finished reports the finished list, then the scheduled one.
    Reported.clear();
    Semi1->FWinner = wnSide1;
    Semi1->Save();
    EXPECT_TRUE(T->FinishedMatches->Contains(Semi1));
    EXPECT_TRUE(T->FilteredFinishedMatches->Contains(Semi1));
    EXPECT_FALSE(T->ScheduledMatches->Contains(Semi1));
    EXPECT_FALSE(T->FilteredScheduledMatches->Contains(Semi1));
    ASSERT_GE(Reported.size(), 2);
    EXPECT_EQ(Reported.mid(0, 2), QStringList({"finished", "scheduled"}));

    // A walkover has a score status and no winner: finished.
    Semi2->FScoreStatus = ssWalkover;
    // Semi2 never had a play time, so it goes straight from unscheduled to finished.
    Semi2->Save();
    EXPECT_TRUE(T->FinishedMatches->Contains(Semi2));
}

TEST_F(ClassifyTest, CourtAndDrawFiltersAct)
{
    Semi1->FPlayTime = Day1->FDate + EncodeTime(10, 0, 0, 0);
    Semi1->SetCourt(Court1);
    T->ClassifyAllMatches();
    // Setting a filter refilters at once, without a new classification. The unfiltered list keeps
    // the match.
    T->SetCourtFilter(Court2);
    EXPECT_TRUE(T->ScheduledMatches->Contains(Semi1));
    EXPECT_FALSE(T->FilteredScheduledMatches->Contains(Semi1));
    T->SetCourtFilter(nullptr);
    EXPECT_TRUE(T->FilteredScheduledMatches->Contains(Semi1));

    // A match of another draw: the incremental test leaves the draw filter out, a refilter applies it.
    TDraw* other = T->Draws->Add();
    other->FDrawType = dtElimination;
    TMatch* a = T->Matches->Add();
    a->SetDraw(other);
    a->SetEntry(EntryList[0]);
    TMatch* b = T->Matches->Add();
    b->SetDraw(other);
    b->SetEntry(EntryList[1]);
    TMatch* m = T->Matches->Add();
    m->SetDraw(other);
    m->FPlanning = 1001;
    m->FSource1 = a;
    m->FSource2 = b;
    T->SetDrawFilter(Draw);
    EXPECT_TRUE(T->FilteredUnscheduledMatches->Contains(Final));
    // Classifying this one match lets it into the filtered list although its draw is not the
    // filtered one.
    T->ClassifyMatch(m);
    EXPECT_TRUE(T->UnscheduledMatches->Contains(m));
    EXPECT_TRUE(T->FilteredUnscheduledMatches->Contains(m));
    // The same draw again: setting the filter refilters even when its value does not change, and m
    // drops out.
    T->SetDrawFilter(Draw);
    EXPECT_FALSE(T->FilteredUnscheduledMatches->Contains(m));
    EXPECT_TRUE(T->UnscheduledMatches->Contains(m));
}

TEST_F(ClassifyTest, TheClassifyBatchDefersToItsOutermostCommit)
{
    T->ClassifyAllMatches();
    T->ClassifyBatch->BeginTransaction();
    T->ClassifyBatch->BeginTransaction();
    Semi1->FPlayTime = Day1->FDate + EncodeTime(9, 0, 0, 0);
    Semi1->Save();
    Semi1->Save();  // queued twice: classified correctly all the same
    EXPECT_TRUE(T->ScheduledMatches->IsEmpty());
    T->ClassifyBatch->Commit();
    // Two transactions are open, so the first commit only closes the inner one and Semi1 stays
    // where it was.
    EXPECT_TRUE(T->ScheduledMatches->IsEmpty());
    T->ClassifyBatch->Commit();
    EXPECT_EQ(Items(*T->ScheduledMatches), QList<TMatch*>({Semi1}));
    EXPECT_EQ(T->UnscheduledMatches->IndexOf(Semi1), -1);
    // The queue must be empty after the outer commit, or the next batch would start with old
    // matches.
    EXPECT_TRUE(T->ClassifyBatch->MatchListSave->IsEmpty());
}

namespace {

// Thirty matches of their own draws, each with an id of its own as loaded matches have, at times that
// share days, hours and courts, some decided; a changer that moves them about as planning and result
// entry do, from a fixed seed.
class ClassifyOrderTest : public ClassifyTest {
  protected:
    void SetUp() override
    {
        ClassifyTest::SetUp();
        int id = 1;
        for (TMatch* m : {Semi1, Semi2, Final})
            m->SetID(id++);
        for (int i = 0; i < 30; ++i) {
            TMatch* m = MatchInNewEvent(QStringLiteral("E%1").arg(i), P1, 0);
            // The ids run from 500 down to 297, clear of the 1 to 3 given above and opposite to
            // the order of creation, so a tie settled by id differs from one settled by insertion.
            m->SetID(500 - 7 * i);
            Matches.push_back(m);
            Change(m);
        }
    }

    // A linear congruential generator that relies on unsigned wraparound and returns 0 to 32767.
    // With 32-bit unsigned, seed 7 becomes 3429651764, whose upper bits give 19564; 19564 % 5 is
    // 4, so the first match gets Day1 without a time.
    int Next()
    {
        Seed = Seed * 1103515245u + 12345u;
        return int((Seed >> 16) & 0x7fff);
    }

    // Takes four numbers in a fixed order, so adding or swapping a draw changes every later step
    // of the tests. It does not save: the caller must save or classify. A winner is set whether or
    // not there is a play time.
    void Change(TMatch* m)
    {
        const TDateTime times[] = {0, Day1->FDate + EncodeTime(10, 0, 0, 0), Day1->FDate + EncodeTime(12, 0, 0, 0),
                                   Day2->FDate + EncodeTime(10, 0, 0, 0), Day1->FDate};
        TCourt* courts[] = {nullptr, Court1, Court2};
        m->FPlayTime = times[Next() % 5];
        m->SetCourt(courts[Next() % 3]);
        m->FMatchOrder = Next() % 3;
        m->FWinner = Next() % 4 == 0 ? wnSide1 : wnNone;
    }

    // The list as a sort of the whole list by its own order leaves it.
    static QList<TMatch*> Sorted(const TMatchList& list)
    {
        TMatchList copy;
        // The copy must sort by the same key and direction as the list, or the comparison would
        // say nothing about the list's own order.
        copy.FMatchSort = list.FMatchSort;
        copy.FSortAscending = list.FSortAscending;
        for (TMatch* m : list)
            copy.Add(m);
        copy.Sort();
        return Items(copy);
    }

    std::vector<TMatchList*> AllLists() const
    {
        // The batch test pairs two calls of this by index, so the order must stay fixed.
        return {
            T->ScheduledMatches.get(),         T->UnscheduledMatches.get(),         T->FinishedMatches.get(),
            T->FilteredScheduledMatches.get(), T->FilteredUnscheduledMatches.get(), T->FilteredFinishedMatches.get()};
    }

    std::vector<TMatch*> Matches;
    unsigned Seed = 7;
};

} // namespace

TEST_F(ClassifyOrderTest, ASavedMatchMovesToThePlaceASortOfTheWholeListGivesIt)
{
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        for (TMatchList* list : AllLists())
            list->FSortAscending = ascending;
        // With a court filter on, the filtered lists differ from the full ones, so placing is
        // tested in both.
        T->SetCourtFilter(Court1);
        T->ClassifyAllMatches();
        for (int step = 0; step < 150; ++step) {
            TMatch* m = Matches[size_t(Next()) % Matches.size()];
            Change(m);
            m->Save();
            // All six lists are checked after every save, so a failure names the first step that
            // misplaced a match.
            for (TMatchList* list : AllLists())
                ASSERT_EQ(Items(*list), Sorted(*list)) << "step " << step;
        }
        // Guards against an empty pass: empty lists would satisfy the comparisons above without
        // testing anything.
        EXPECT_FALSE(T->ScheduledMatches->IsEmpty());
        EXPECT_FALSE(T->FilteredScheduledMatches->IsEmpty());
        EXPECT_FALSE(T->FinishedMatches->IsEmpty());
    }
}

TEST_F(ClassifyOrderTest, AMatchEqualInEveryKeyToItsNeighbourIsPlacedAsTheQuickSortPlacesIt)
{
    // Matches not stored yet share the id -1: nothing tells them apart.
    for (TMatch* m : Matches) {
        m->SetID(-1);
        m->FPlayTime = 0;
        m->SetCourt(nullptr);
        m->FWinner = wnNone;
    }
    T->ClassifyAllMatches();
    for (int k : {3, 17, 0}) {
        TMatch* m = Matches[size_t(k)];
        TMatchList expected;
        // Copied afresh for each k, because the previous save may already have moved equal
        // matches.
        for (TMatch* item : *T->UnscheduledMatches)
            expected.Add(item);
        expected.Remove(m);
        // Removing, appending and then sorting matters: a quick sort is not stable, so where equal
        // matches land depends on the order it starts from.
        expected.Add(m);
        expected.Sort();
        m->Save();
        EXPECT_EQ(Items(*T->UnscheduledMatches), Items(expected)) << k;
    }
}

TEST_F(ClassifyOrderTest, ABatchClassifiesOnceAsAWholeClassificationDoes)
{
    T->ClassifyAllMatches();
    Reported.clear();
    T->ClassifyBatch->BeginTransaction();
    for (int step = 0; step < 60; ++step) {
        TMatch* m = Matches[size_t(Next()) % Matches.size()];
        Change(m);
        m->Save();
    }
    // Sixty saves over thirty matches must queue some of them more than once, and none may report
    // before the commit.
    EXPECT_TRUE(Reported.isEmpty());
    T->ClassifyBatch->Commit();
    EXPECT_EQ(Reported, QStringList({"finished", "scheduled", "unscheduled"}));
    // Snapshots taken before the full classification below rewrites the same lists.
    std::vector<QList<TMatch*>> batched;
    for (TMatchList* list : AllLists())
        batched.push_back(Items(*list));
    T->ClassifyAllMatches();
    for (size_t i = 0; i < batched.size(); ++i)
        EXPECT_EQ(batched[i], Items(*AllLists()[i])) << i;
}

TEST_F(ClassifyTest, ADeletedMatchLeavesTheListsAndReportsThem)
{
    T->ClassifyAllMatches();
    Reported.clear();
    Final->Delete();
    EXPECT_FALSE(T->UnscheduledMatches->Contains(Final));
    // Only the list that held the match is reported; the other two did not change.
    EXPECT_EQ(Reported, QStringList({"unscheduled"}));
    // The semi-final must not keep pointing at the deleted final.
    EXPECT_EQ(Semi1->FWinnerTo, nullptr);
}

TEST_F(ClassifyTest, TheScheduledListSortsByTimeWithADayWithoutTimeLast)
{
    TMatch* withoutTime = Semi1;
    withoutTime->FPlayTime = Day1->FDate;  // a day, no time of day
    Semi2->FPlayTime = Day1->FDate + EncodeTime(18, 0, 0, 0);
    Final->FPlayTime = Day1->FDate + EncodeTime(18, 0, 0, 0);
    Semi2->SetCourt(Court2);
    Final->SetCourt(Court1);
    T->ClassifyAllMatches();
    // By plain value the bare date comes before 18:00, so putting it last is a rule of the sort.
    // The two matches at 18:00 are ordered by court, Court1 first.
    EXPECT_EQ(Items(*T->ScheduledMatches), QList<TMatch*>({Final, Semi2, withoutTime}));
    T->ScheduledMatches->FSortAscending = false;
    // Changing the direction takes effect with this call, and the result is the exact reverse.
    T->ScheduledMatches->Sort();
    EXPECT_EQ(Items(*T->ScheduledMatches), QList<TMatch*>({withoutTime, Semi2, Final}));
}

TEST_F(ClassifyTest, StatusCountersFollowTheEdition)
{
    int fired = 0;
    T->FOnTournamentStatusChanged = [&] { ++fired; };
    Semi1->FPlayTime = EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0);
    {
        ScopedEdition edition(6);
        T->UpdateStatus(21, Semi1);
        // Type 21 leaves the counter alone in this edition, yet the status event still fires.
        EXPECT_EQ(T->FStatusUpdate1, 0);
        EXPECT_EQ(fired, 1);
        T->UpdateStatus(202, Semi1);
        EXPECT_EQ(T->FStatusUpdate1, 1);
    }
    T->ResetStatus();
    {
        ScopedEdition edition(1);
        struct Case {
            int type;
            TDateTime publishedUntil;
            int update1, update2;
        };
        const Case cases[] = {
            {21, EncodeDate(2026, 5, 1), 1, 0},   // played on the published-until day: counts
            {22, EncodeDate(2026, 5, 3), 0, 1},
            {101, EncodeDate(2026, 5, 1), 0, 1},
            {104, EncodeDate(2026, 4, 30), 0, 0},  // played a day after: does not count
            {21, 0, 0, 0},                         // nothing published: nothing counts
            {999, EncodeDate(2026, 5, 1), 0, 0},
        };
        for (const Case& c : cases) {
            // Counters add up, so each case has to start from zero.
            T->ResetStatus();
            T->FPublishedUntil = c.publishedUntil;
            T->UpdateStatus(c.type, Semi1);
            EXPECT_EQ(T->FStatusUpdate1, c.update1) << c.type;
            EXPECT_EQ(T->FStatusUpdate2, c.update2) << c.type;
        }
    }
    fired = 0;
    T->BeginUpdate();
    T->UpdateStatus(202, Semi1);
    T->UpdateStatus(201, Draw);
    T->EndUpdate();
    // Changes made between BeginUpdate and EndUpdate are not announced afterwards either.
    EXPECT_EQ(fired, 0);
}

TEST_F(ClassifyTest, DrawChangesAreCountedWhileTheFileIsOpen)
{
    QList<int> values;
    T->FOnTournamentValueChanged = [&](int id) { values << id; };
    // The value is stored though no event fires: the later count of 4 is this 3 plus one.
    T->SetNumDrawsChanged(3);
    EXPECT_TRUE(values.isEmpty()) << "not open";
    T->SetState({tsOpen});
    T->BeginUpdate();
    T->SetNumResultsAutoPublished(1);
    T->EndUpdate();
    EXPECT_TRUE(values.isEmpty()) << "updating";
    T->UpdateStatus(201, Draw);
    EXPECT_EQ(T->FNumDrawsChanged, 4);
    T->Draws->Add();
    EXPECT_EQ(T->FNumDrawsChanged, 5);
    // One event with id 2 for each of the two increments, and none left over from the earlier
    // silent changes.
    EXPECT_EQ(values, QList<int>({2, 2}));
}

TEST(TournamentTest, ANewTournamentHasItsDefaults)
{
    TTournament t;
    EXPECT_EQ(t.NumSets, 5);
    EXPECT_EQ(t.FPlayerBreakTime, 30);
    EXPECT_EQ(t.FMaxCoaches, 5);
    EXPECT_EQ(t.FPlayersPerCoach, 5);
    EXPECT_EQ(t.FPointsMatchWon, 3);
    EXPECT_EQ(t.FPointsMatchDraw, 1);
    EXPECT_EQ(t.FPointsMatchLost, 0);
    EXPECT_EQ(t.FPointsSubMatchWon, 2);
    EXPECT_EQ(t.FPointsSubMatchDraw, 1);
    EXPECT_EQ(t.FPointsSetWon1, 2);
    EXPECT_EQ(t.FPointsSetDraw, 1);
    EXPECT_EQ(t.FOOPExtra, 1);
    EXPECT_TRUE(t.FShowPartnersAlpha);
    EXPECT_TRUE(t.FUseDoublesLevel);
    EXPECT_TRUE(t.FUseDoublesRanking);
    EXPECT_TRUE(t.FUseDoublesRating);
    // The scheduled pair sorts by another key than the unscheduled list, so their orders cannot be
    // compared directly.
    EXPECT_EQ(t.ScheduledMatches->FMatchSort, msTimeMatchOrder);
    EXPECT_EQ(t.FilteredScheduledMatches->FMatchSort, msTimeMatchOrder);
    EXPECT_EQ(t.UnscheduledMatches->FMatchSort, msTime);
    EXPECT_EQ(t.Matches->Count(), 0);
    EXPECT_TRUE(t.State().IsEmpty());
    EXPECT_EQ(t.Matches->GetOwner(), &t);
}
