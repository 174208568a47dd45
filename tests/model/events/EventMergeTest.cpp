// Merging one event into another, and the rating and ranking averages of the players who played.
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

class EventMergeTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
    }

    TStage* NewStage(TEvent* event, int stageType, int displayOrder)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stageType;
        stage->SetDisplayOrder(displayOrder);
        return stage;
    }

    ScopedEdition GeneralEdition{0};
};

TEST_F(EventMergeTest, TheSamePairKeepsTheTargetEntryAndStagesMoveWithTheirDraws)
{
    TEvent* target = T->Events->Add();
    target->FName = "Target";
    TStage* targetMain = NewStage(target, stMainDraw, 1);
    TStage* targetAlternates = NewStage(target, stAlternates, 0);
    TEntry* targetP1 = AddEntry(target, P1);
    TStageEntry* targetP1Main = OnStage(targetP1, targetMain);
    // The source event's own lists: alternates with a fifth player, and an empty qualifying stage.
    TStage* alternates = NewStage(Event, stAlternates, 0);
    TStage* emptyQualifying = NewStage(Event, stQualifying, 2);
    TEntry* reserve = AddEntry(Event, AddPlayer("Evans", gdMen));
    TStageEntry* reserveOnList = OnStage(reserve, alternates);
    // An entry of the source that stands on the target's alternates already keeps that place.
    TStageEntry* alreadyListed = OnStage(EntryList[3], targetAlternates);
    TStageEntry* p4OnSourceList = OnStage(EntryList[3], alternates);
    TEntry* sourceP1 = EntryList[0];
    TStageEntry* p2Seed = EntryList[1]->FStageEntries->FindStage(Stage);
    p2Seed->FSeed1 = 1;
    TStageEntry* p1Seed = sourceP1->FStageEntries->FindStage(Stage);
    p1Seed->FSeed1 = 2;
    Decide(Semi1, wnSide1);

    QStringList log;
    QList<TStage*> deletedStages;
    T->FOnDeleteEvent = [&](TEvent* e) { log << "DeleteEvent " + e->FName; };
    T->FOnDeleteEntry = [&](TEntry*) { log << "DeleteEntry"; };
    T->FOnDeleteStage = [&](TStage* s) {
        log << "DeleteStage";
        deletedStages << s;
    };
    T->FOnSaveDraw = [&](TDraw*) { log << "SaveDraw"; };
    const int stagesBefore = T->Stages->Count();

    Event->MergeTo(target);

    // The target's entry of the pair stays and takes the source entry's rows.
    EXPECT_EQ(target->FEntries->FindPlayer(P1, nullptr), targetP1);
    EXPECT_EQ(Lines[0]->FEntry, targetP1);
    EXPECT_EQ(Semi1->FEntry, targetP1);
    EXPECT_TRUE(targetP1->FMatches->Contains(Lines[0]));
    EXPECT_EQ(target->FEntries->Count(), 5);
    // Its place and seed in the moved stage go with it; its own place stays.
    EXPECT_EQ(targetP1->FStageEntries->FindStage(Stage), p1Seed);
    EXPECT_EQ(p1Seed->FSeed1, 2);
    EXPECT_EQ(targetP1->FStageEntries->FindStage(targetMain), targetP1Main);
    // The draw keeps its stage, which now belongs to the target, with the seeds of the moved entries.
    EXPECT_EQ(Draw->FEvent, target);
    EXPECT_EQ(Draw->FStage, Stage);
    EXPECT_EQ(Stage->FEvent, target);
    EXPECT_TRUE(target->FStages->Contains(Stage));
    EXPECT_EQ(EntryList[1]->FEvent, target);
    EXPECT_EQ(EntryList[1]->FStageEntries->FindStage(Stage), p2Seed);
    EXPECT_EQ(p2Seed->FSeed1, 1);
    // The alternates join the target's list; an entry already on it keeps the place it had there.
    EXPECT_EQ(reserveOnList->FStage, targetAlternates);
    EXPECT_EQ(EntryList[3]->FStageEntries->FindStage(targetAlternates), alreadyListed);
    EXPECT_FALSE(EntryList[3]->FStageEntries->Contains(p4OnSourceList));
    EXPECT_EQ(targetAlternates->FStageEntryList->Count(), 2);
    // Only the empty stages go: the source's alternates (now empty) and its empty qualifying stage.
    EXPECT_EQ(T->Stages->Count(), stagesBefore - 2);
    EXPECT_TRUE(deletedStages.contains(emptyQualifying));
    EXPECT_TRUE(deletedStages.contains(alternates));
    // The display orders of the target count again from 1, its alternates keeping 9998.
    QList<int> orders;
    for (const TStage* s : *target->FStages)
        orders << s->FDisplayOrder;
    EXPECT_EQ(orders, QList<int>({1, 2, 9998}));
    // The source event is deleted last.
    ASSERT_EQ(T->Events->Count(), 1);
    EXPECT_EQ(T->Events->GetItem(0), target);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), "DeleteEvent Men's Singles");
    EXPECT_EQ(log.count("DeleteEntry"), 1);
    EXPECT_EQ(log.count("SaveDraw"), 1);
}

TEST_F(EventMergeTest, MergingAnEventIntoItselfDoesNothing)
{
    QStringList log;
    T->FOnDeleteEvent = [&](TEvent*) { log << "DeleteEvent"; };
    T->FOnDeleteEntry = [&](TEntry*) { log << "DeleteEntry"; };
    T->FOnDeleteStage = [&](TStage*) { log << "DeleteStage"; };
    Event->MergeTo(Event);
    Event->MergeTo(nullptr);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_NE(T->Events->IndexOf(Event), -1);
    EXPECT_EQ(Event->FEntries->Count(), 4);
    EXPECT_EQ(Draw->FStage, Stage);
    EXPECT_EQ(Stage->FEvent, Event);
}

TEST_F(EventMergeTest, Top8AVGRankFillsMissingPlacesWithTheRankedCount)
{
    const int rankings[] = {1, 2, 5, 0};
    for (int i = 0; i < 4; ++i)
        EntryList[size_t(i)]->FPlayer1->FRanking1 = rankings[i];
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide2);
    Event->FNumRanked = 64;
    EXPECT_DOUBLE_EQ(Event->Top8AVGRank(), 41.0); // (1 + 2 + 5 + 5 * 64) / 8

    Event->FNumRanked = 0;
    EXPECT_DOUBLE_EQ(Event->Top8AVGRank(), 0.0);

    // Players whose only result is a walkover do not count.
    Event->FNumRanked = 64;
    Semi2->FScoreStatus = ssWalkover;
    EXPECT_DOUBLE_EQ(Event->Top8AVGRank(), (1 + 2 + 6 * 64) / 8.0);
}

TEST_F(EventMergeTest, Top4AVGRatingAveragesTheBestRatedPlayersWhoPlayed)
{
    RateSingles(P1, 4.0);
    RateSingles(P2, 3.0);
    RateSingles(P3, 2.0);
    TEntry* notPlayed = AddEntry(Event, AddPlayer("Evans", gdMen));
    RateSingles(notPlayed->FPlayer1, 1.0);
    EXPECT_DOUBLE_EQ(Event->Top4AVGRating(), 0.0) << "no match played yet";
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide2);
    // P4 has no rating and Evans has not played: the three rated players who played.
    EXPECT_DOUBLE_EQ(Event->Top4AVGRating(), 3.0);
}

} // namespace
