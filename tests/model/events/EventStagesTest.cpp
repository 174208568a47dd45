// The stages of an event: look-ups, display orders and moves, the fixed stages an event is given, and
// the stage entries' look-ups and status texts.
#include "tests/model/ModelFixture.h"

namespace {

// Checks how an event keeps its list of stages: their order and numbering, the look-ups, and the
// stages that are added, moved or saved. SetUp gives the tests an event that starts without stages
// and hooks the save callback, so a test can see which stages were written and with which scoring
// format. NewStage builds the starting list by hand; the call under test then changes it, and
// Names, Types and Orders read the event's list back in its current order. Several tests repeat a
// call to show that the second run changes nothing.
class EventStagesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Event = T->Events->Add();
        Event->FName = "Men's Singles";
        // The format is noted at the moment of the save. Reading it from the stage afterwards
        // would also show a format that was set only after the last write.
        T->FOnSaveStage = [this](TStage* s) {
            Saved.push_back(s);
            SavedFormats.push_back(s->FScoringFormat);
        };
    }

    // The type is set before the display order, because SetDisplayOrder looks at it: an alternates
    // stage given 3 ends up at 9998. With the two lines exchanged the stage would not yet be known
    // as a list stage.
    TStage* NewStage(int stageType, int displayOrder, const QString& name = QString())
    {
        TStage* s = T->Stages->Add();
        s->SetEvent(Event);
        s->FStageType = stageType;
        s->SetDisplayOrder(displayOrder);
        s->FName = name;
        return s;
    }

    // Gives the raw type numbers in list order, so one comparison covers both which stages exist
    // and where they stand.
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const TStage* s : *Event->FStages)
            types.push_back(s->FStageType);
        return types;
    }

    std::vector<int> Orders() const
    {
        std::vector<int> orders;
        for (const TStage* s : *Event->FStages)
            orders.push_back(s->FDisplayOrder);
        return orders;
    }

    QStringList Names() const
    {
        QStringList names;
        for (const TStage* s : *Event->FStages)
            names << s->FName;
        return names;
    }

    // Holds one element per save in the order of the calls, so a stage saved twice stands here
    // twice. An index fits SavedFormats only while neither list has been cleared alone; the tests
    // that clear Saved do not read SavedFormats.
    std::vector<TStage*> Saved;
    std::vector<TScoringFormat*> SavedFormats;
};

// StatusString gives the code of every status listed here, while StatusName blanks the two plain
// acceptances: status 4 reads "DA" in the first and is empty in the second. Status 0 is empty in
// both.
TEST_F(EventStagesTest, StatusNameLeavesOutThePlainAcceptances)
{
    struct Case {
        int status;
        const char* code;
        const char* name;
    };
    const Case cases[] = {{4, "DA", ""}, {5, "QA", ""}, {1, "WC", "WC"}, {3, "Q", "Q"}, {0, "", ""}};
    TStageEntry* se = T->StageEntries->Add();
    for (const Case& c : cases) {
        se->FStatus = c.status;
        EXPECT_EQ(se->StatusString(), c.code) << c.status;
        EXPECT_EQ(se->StatusName(), c.name) << c.status;
    }
}

TEST_F(EventStagesTest, TheListStagesHoldNoDrawsAndKeepTheirPlaces)
{
    // The 3 asked for here is not taken, and neither is the 1 set later: the alternates stay at
    // 9998.
    TStage* alternates = NewStage(stAlternates, 3);
    EXPECT_EQ(alternates->FDisplayOrder, 9998);
    alternates->SetDisplayOrder(1);
    EXPECT_EQ(alternates->FDisplayOrder, 9998);
    for (int type : {stLuckyLosers, stAlternates, stExclude})
        EXPECT_FALSE(NewStage(type, 1)->CanHaveDraws()) << type;
    for (int type : {stMainDraw, stQualifying, stConsolation, stExtra})
        EXPECT_TRUE(NewStage(type, 1)->CanHaveDraws()) << type;

    // A stage may go only while it holds neither draws nor stage entries.
    TStage* stage = NewStage(stMainDraw, 1);
    EXPECT_TRUE(stage->CanDelete());
    TStageEntry* se = T->StageEntries->Add();
    se->SetStage(stage);
    EXPECT_FALSE(stage->CanDelete());
    // The stage entry is taken off again before the draw is added, so the next refusal can come
    // from the draw alone.
    se->SetStage(nullptr);
    TDraw* draw = T->Draws->Add();
    draw->SetStage(stage);
    EXPECT_FALSE(stage->CanDelete());
}

TEST_F(EventStagesTest, StageEntriesAreFoundByEntryStageAndStageType)
{
    // A stage of type 0 stands in the list so that the look-up for type 0 further down has
    // something it could wrongly return.
    TStage* untyped = NewStage(0, 1);
    TStage* qualifying = NewStage(stQualifying, 2);
    TPlayer* p = AddPlayer("Ames", 1);
    TStageEntry* inUntyped = AddStageEntry(p, untyped);
    TEntry* entry = inUntyped->FEntry;
    TStageEntry* inQualifying = T->StageEntries->Add();
    inQualifying->SetEntry(entry);
    inQualifying->SetStage(qualifying);
    // This stage entry belongs to the entry but has no stage. A look-up that merely compared stage
    // pointers would return it for nullptr.
    TStageEntry* loose = T->StageEntries->Add();
    loose->SetEntry(entry);

    const TStageEntryList& list = *entry->FStageEntries;
    EXPECT_EQ(list.FindStage(qualifying), inQualifying);
    EXPECT_EQ(list.FindStage(untyped), inUntyped);
    // A stage entry without a stage is no membership of "no stage".
    EXPECT_EQ(list.FindStage(nullptr), nullptr);
    EXPECT_EQ(list.FindStageType(stQualifying), inQualifying);
    // Type 0 finds nothing, although the entry does stand on a stage of that type.
    EXPECT_EQ(list.FindStageType(0), nullptr);
    EXPECT_EQ(list.FindStageType(stMainDraw), nullptr);
    EXPECT_EQ(qualifying->FStageEntryList->FindEntry(entry), inQualifying);
    EXPECT_EQ(qualifying->FStageEntryList->FindEntry(T->Entries->Add()), nullptr);
}

TEST_F(EventStagesTest, StagesAreFoundByIDAndType)
{
    TStage* unstored = NewStage(stQualifying, 2);
    TStage* qualifying = NewStage(stQualifying, 3);
    qualifying->SetID(7);
    const TStageList& stages = *Event->FStages;
    // Two stages have this type; the one that comes first in the list, with display order 2, is
    // returned.
    EXPECT_EQ(stages.ItemByStageType(stQualifying), unstored);
    EXPECT_EQ(stages.ItemByStageType(stMainDraw), nullptr);
    EXPECT_EQ(stages.ItemByID(7), qualifying);
    // ID 0 matches nothing, even with a stage in the list that was never given an ID.
    EXPECT_EQ(stages.ItemByID(0), nullptr);
    EXPECT_EQ(stages.ItemByID(8), nullptr);
}

// The new number is the highest display order plus one, with the list stages left out; an event
// without other stages starts at 1.
TEST_F(EventStagesTest, ANewStageComesAfterEveryStageButTheListStages)
{
    EXPECT_EQ(Event->FStages->NewStageOrder(), 1);
    NewStage(stAlternates, 9998);
    NewStage(stExclude, 9999);
    EXPECT_EQ(Event->FStages->NewStageOrder(), 1);
    // A main draw numbered 0, as a move leaves it, gives 0 + 1 = 1 again.
    NewStage(stMainDraw, 0);
    EXPECT_EQ(Event->FStages->NewStageOrder(), 1);
    NewStage(stQualifying, 4);
    NewStage(stPreQualifying, 2);
    // The highest number, 4, decides, which gives 5. Counting the three stages that are not lists
    // would give 4.
    EXPECT_EQ(Event->FStages->NewStageOrder(), 5);
}

TEST_F(EventStagesTest, TheLastStageIsTheFirstThatCanEndTheEvent)
{
    NewStage(stLuckyLosers, 1);  // lucky losers hold no draws
    NewStage(stConsolation, 2);  // nor does a consolation end the event
    TStage* mainDraw = NewStage(stMainDraw, 3);
    TStage* qualifying = NewStage(stQualifying, 4);
    const TStageList& stages = *Event->FStages;
    // Lucky losers and consolation are passed over although they stand first, so the main draw at
    // 3 is found.
    EXPECT_EQ(stages.LastStage(false), mainDraw);
    // With true, only a stage that holds a draw counts, and there is none yet. Once the qualifying
    // has the draw it is found, although the main draw stands before it.
    EXPECT_EQ(stages.LastStage(true), nullptr);
    TDraw* draw = T->Draws->Add();
    draw->SetStage(qualifying);
    EXPECT_EQ(stages.LastStage(true), qualifying);
    draw->SetStage(mainDraw);
    EXPECT_EQ(stages.LastStage(true), mainDraw);
}

TEST_F(EventStagesTest, TheCollectionSortsByDisplayOrderThenName)
{
    // Names compare ignoring case: "alpha" comes before "Beta".
    TStage* beta = NewStage(stQualifying, 1, "Beta");
    TStage* gamma = NewStage(stPreQualifying, 0, "gamma");
    TStage* alpha = NewStage(stLuckyLosers, 1, "alpha");
    // The order 0 puts "gamma" first; the two stages with order 1 are then settled by name. Index
    // follows the sorted position.
    T->Stages->Sort();
    EXPECT_EQ(T->Stages->GetItem(0), gamma);
    EXPECT_EQ(T->Stages->GetItem(1), alpha);
    EXPECT_EQ(T->Stages->GetItem(2), beta);
    EXPECT_EQ(beta->Index(), 2);
}

TEST_F(EventStagesTest, AMoveSwapsNeighboursAndNumbersFromZero)
{
    TStage* mainDraw = NewStage(stMainDraw, 1, "Main Draw");
    TStage* qualifying = NewStage(stQualifying, 2, "Qualifying");
    TStage* pre = NewStage(stPreQualifying, 3, "Pre-Qualifying");
    NewStage(stAlternates, 9998);
    NewStage(stExclude, 9999);
    ScopedPrompter prompter;

    // Main Draw and Qualifying change places and the stages are numbered 0, 1, 2. Qualifying goes
    // from 2 to 0 and Pre-Qualifying from 3 to 2, so these two are saved; the list stages keep
    // 9998 and 9999.
    Event->FStages->MoveDown(mainDraw);
    EXPECT_EQ(Names(), QStringList({"Qualifying", "Main Draw", "Pre-Qualifying", "", ""}));
    EXPECT_EQ(Orders(), (std::vector<int>{0, 1, 2, 9998, 9999}));
    // The main draw kept its number 1 and is not written again.
    EXPECT_EQ(Saved, (std::vector<TStage*>{qualifying, pre}));

    Saved.clear();
    // Qualifying already stands first, so this call moves nothing, saves nothing and shows no
    // message. The saves checked below come from the next move alone.
    Event->FStages->MoveUp(qualifying);
    EXPECT_EQ(Names(), QStringList({"Qualifying", "Main Draw", "Pre-Qualifying", "", ""}));
    Event->FStages->MoveUp(mainDraw);
    EXPECT_EQ(Names(), QStringList({"Main Draw", "Qualifying", "Pre-Qualifying", "", ""}));
    EXPECT_EQ(Orders(), (std::vector<int>{0, 1, 2, 9998, 9999}));
    EXPECT_EQ(Saved, (std::vector<TStage*>{mainDraw, qualifying}));
    EXPECT_TRUE(prompter->Messages.isEmpty());
}

TEST_F(EventStagesTest, TheListStagesCannotBeMovedNorPassed)
{
    NewStage(stMainDraw, 1);
    TStage* qualifying = NewStage(stQualifying, 2);
    TStage* alternates = NewStage(stAlternates, 9998);
    TStage* exclude = NewStage(stExclude, 9999);
    // A copy of the pointers, because the event's list itself is what the moves would change.
    const std::vector<TStage*> before(Event->FStages->begin(), Event->FStages->end());
    ScopedPrompter prompter;

    Event->FStages->MoveUp(alternates);
    Event->FStages->MoveDown(alternates);
    // Qualifying is an ordinary stage, but its lower neighbour is the alternates list, so the swap
    // is refused with the same message as a move of the list stage itself.
    Event->FStages->MoveDown(qualifying);
    Event->FStages->MoveDown(exclude);

    EXPECT_EQ(std::vector<TStage*>(Event->FStages->begin(), Event->FStages->end()), before);
    EXPECT_EQ(Orders(), (std::vector<int>{1, 2, 9998, 9999}));
    EXPECT_TRUE(Saved.empty());
    ASSERT_EQ(prompter->Messages.size(), 4);
    for (const QString& m : prompter->Messages)
        EXPECT_EQ(m, "You cannot move the reserve or exclude stage.");
    EXPECT_EQ(prompter->Types.front(), TMsgDlgType::mtError);
}

// An event without stages gets the main draw and the two lists, each written once. The second call
// finds all three and neither adds nor saves.
TEST_F(EventStagesTest, CheckStagesGivesANewEventItsListsOnceOnly)
{
    Event->CheckStages();
    EXPECT_EQ(Types(), (std::vector<int>{1, 9998, 9999}));
    EXPECT_EQ(Names(), QStringList({"Main Draw", "Alternates", "Exclude"}));
    EXPECT_EQ(Orders(), (std::vector<int>{1, 9998, 9999}));
    EXPECT_EQ(Saved.size(), 3u);
    EXPECT_EQ(T->Stages->Count(), 3);

    Saved.clear();
    Event->CheckStages();
    EXPECT_EQ(T->Stages->Count(), 3);
    EXPECT_TRUE(Saved.empty());
}

TEST_F(EventStagesTest, CheckStagesAddsTheStagesOfTheOrganisation)
{
    struct Case {
        int organization;
        int sport;
        bool separateSeeding;
        QStringList names;
        std::vector<int> orders;
    };
    const Case cases[] = {
        {17, 0, false,
         {"Main Draw", "Qualifying", "Consolation", "Extra", "Lucky Losers", "Alternates", "Exclude"},
         {1, 2, 3, 4, 5, 9998, 9999}},
        // Lucky losers only in tennis and padel.
        {85, 2, false, {"Main Draw", "Qualifying", "Alternates", "Exclude"}, {1, 2, 9998, 9999}},
        {0, 15, true, {"Main Draw", "Qualifying", "Lucky Losers", "Alternates", "Exclude"}, {1, 2, 3, 9998, 9999}},
        // The extra stage is played after the main draw, the qualifying before it.
        {64, 0, false, {"Extra", "Main Draw", "Qualifying", "Alternates", "Exclude"}, {1, 2, 3, 9998, 9999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.organization);
        T->FOrganization = c.organization;
        T->FSport = TSport(c.sport);
        // The member Event is replaced for each case, because Names and Orders read the stages
        // through it. Organisation, sport and separate seeding are set before CheckStages, which
        // chooses the stages by them.
        Event = T->Events->Add();
        Event->SetSeparateSeeding(c.separateSeeding);
        Event->CheckStages();
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Orders(), c.orders);
        const int count = Event->FStages->Count();
        Event->CheckStages();
        EXPECT_EQ(Event->FStages->Count(), count);
    }
}

TEST_F(EventStagesTest, AddedStagesAreNamedAfterTheirTypeAndNumbered)
{
    NewStage(stMainDraw, 1, "Main Draw");
    NewStage(stQualifying, 2, "Qualifying");
    NewStage(stQualifying, 3, "qualifying #2");
    TStage* third = Event->AddStageType(stQualifying);
    ASSERT_TRUE(third);
    // Two qualifying stages exist, one of them written in lower case, so the new one is number 3.
    // The first stage of a type gets the plain name, as "Extra" does below.
    EXPECT_EQ(third->FName, "Qualifying #3");
    EXPECT_EQ(third->FDisplayOrder, 4);
    EXPECT_EQ(third->FEvent, Event);
    // The new stage goes behind the others with 3 + 1 = 4, so no other stage needs a new number or
    // a save.
    EXPECT_EQ(Saved, std::vector<TStage*>{third});
    EXPECT_EQ(Event->AddStageType(stExtra)->FName, "Extra");
    EXPECT_EQ(Event->AddStageType(stMainDraw)->FName, "Main Draw #2");
    // Types a user does not add by hand have no name of their own.
    EXPECT_EQ(Event->AddStageType(stQConsolation)->FName, "");
}

TEST_F(EventStagesTest, AStagePlayedBeforeStandsBehindTheOtherAndAllAreNumbered)
{
    NewStage(stMainDraw, 1, "Main Draw");
    NewStage(stQualifying, 5, "Qualifying");
    NewStage(stAlternates, 9998, "Alternates");
    // Without another stage the new one is played before the main draw.
    Event->InsertStageTypeBefore(stPreQualifying, nullptr);
    EXPECT_EQ(Names(), QStringList({"Main Draw", "Pre-Qualifying", "Qualifying", "Alternates"}));
    EXPECT_EQ(Orders(), (std::vector<int>{1, 2, 3, 9998}));
}

TEST_F(EventStagesTest, APlayoffStagePlayedAfterTakesTheOtherStagesFormatsAndKeepsThem)
{
    TScoringFormat* format = T->ScoringFormats->Add();
    TScoringFormat* consFormat = T->ScoringFormats->Add();
    // Display orders count from 0 after a move, so the new stage's number may stay as it was given.
    NewStage(stMainDraw, 0, "Main Draw");
    TStage* qualifying = NewStage(stQualifying, 1, "Qualifying");
    qualifying->SetScoringFormat(format);
    qualifying->SetScoringFormatCons(consFormat);

    // Played after the qualifying means standing directly in front of it. Numbering starts from 1
    // here, unlike after a move: Main Draw goes from 0 to 1, the new stage gets 2 and Qualifying
    // goes from 1 to 3.
    TStage* playoff = Event->InsertStageTypeAfter(8, qualifying);
    ASSERT_TRUE(playoff);
    EXPECT_EQ(Names(), QStringList({"Main Draw", "Playoff", "Qualifying"}));
    EXPECT_EQ(Orders(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(playoff->FScoringFormat, format);
    EXPECT_EQ(playoff->FScoringFormatCons, consFormat);
    // The formats keep lists of their stages too, one for the ordinary format and one for the
    // consolation format, and both must know the new stage.
    EXPECT_TRUE(format->FStages->Contains(playoff));
    EXPECT_TRUE(consFormat->FConsStages->Contains(playoff));
    // The last write of the play-off stage carries its formats.
    int last = -1;
    // Later matches overwrite earlier ones, so the index of the last save remains. The assertion
    // after the loop stops the test before -1 could be used as an index.
    for (size_t i = 0; i < Saved.size(); ++i)
        if (Saved[i] == playoff)
            last = int(i);
    ASSERT_GE(last, 0);
    EXPECT_EQ(SavedFormats[size_t(last)], format);

    // Another stage type takes no formats.
    TStage* extra = Event->InsertStageTypeAfter(stExtra, qualifying);
    EXPECT_EQ(extra->FScoringFormat, nullptr);
    EXPECT_EQ(Names(), QStringList({"Main Draw", "Playoff", "Extra", "Qualifying"}));
}

TEST_F(EventStagesTest, AnEmptyStageIsReusedOrMadeBesideTheLastOfItsType)
{
    // Without a stage of the type the call returns nullptr and creates nothing.
    EXPECT_EQ(Event->GetEmptyStage(stConsolation), nullptr);
    NewStage(stMainDraw, 1, "Main Draw");
    TStage* consolation = NewStage(stConsolation, 2, "Consolation");
    NewStage(stQualifying, 3, "Qualifying");
    // The consolation holds no draw yet, so it is handed out itself. Once it has one, a second
    // stage is made in front of it and all are numbered again from 1.
    EXPECT_EQ(Event->GetEmptyStage(stConsolation), consolation);
    TDraw* draw = T->Draws->Add();
    draw->SetStage(consolation);

    TStage* second = Event->GetEmptyStage(stConsolation);
    ASSERT_TRUE(second);
    EXPECT_NE(second, consolation);
    EXPECT_EQ(Names(), QStringList({"Main Draw", "Consolation #2", "Consolation", "Qualifying"}));
    EXPECT_EQ(Orders(), (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
