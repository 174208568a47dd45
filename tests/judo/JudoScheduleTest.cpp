// Generating a judo day: categories cut into parts that fit the longest time on one mat, mats added when the
// day needs more and the user says so, categories coloured by age group, and the questions before a schedule is
// replaced or cleared.
#include "tests/judo/JudoPlanningFixture.h"

TEST_F(JudoPlanningTest, CategoriesLongerThanTheMaximumAreSplitOverAdjacentMats)
{
    WriteSettingInteger(QStringLiteral("JudoMaxDuration"), 90);
    // With a limit of 90, 100 minutes become 2 parts of 50, each planned as 60. 200 minutes become
    // 4 parts of 50, not 3. 181 still gives 2 parts, because half of it in whole minutes is 90 and
    // that fits. 45 is left in one piece.
    const struct {
        int duration;
        int parts;
        int actual;
        int planned;
    } cases[] = {{100, 2, 50, 60}, {200, 4, 50, 60}, {45, 1, 45, 45}, {181, 2, 90, 90}};
    std::vector<TEvent*> events;
    for (const auto& c : cases) {
        TEvent* event = AddCategory(QStringLiteral("-%1 kg").arg(c.duration));
        // Duration and match count are set by hand, so the split is tested apart from the
        // calculation from entries and draw rules.
        event->FDuration = c.duration;
        event->TotalMatches = 10;
        events.push_back(event);
    }
    TJudoPlanning::GenerateBlocks(Schedule, {Block});
    for (size_t k = 0; k < events.size(); ++k) {
        const TEvent* event = events[k];
        SCOPED_TRACE(event->FDuration);
        ASSERT_EQ(event->FEventParts->Count(), cases[k].parts);
        std::vector<int> mats;
        for (const TEventPart* part : *event->FEventParts) {
            EXPECT_EQ(part->FActualDuration, cases[k].actual);
            EXPECT_EQ(part->FDuration, cases[k].planned);
            ASSERT_NE(part->FEventScheduleItem, nullptr);
            // The parts of one category run side by side, so they must share the first part's
            // start.
            EXPECT_EQ(part->FEventScheduleItem->FStartTime,
                      event->FEventParts->GetEventPart(0)->FEventScheduleItem->FStartTime);
            mats.push_back(part->FEventScheduleItem->FCourt->Index());
        }
        // Sorted first, because part order need not be mat order; what counts is that the numbers
        // have no gap.
        std::sort(mats.begin(), mats.end());
        // Starting at 1 compares each mat with the one before it; a category in one part has
        // nothing to compare.
        for (size_t m = 1; m < mats.size(); ++m)
            EXPECT_EQ(mats[m], mats[m - 1] + 1) << "adjacent mats";
    }
    EXPECT_EQ(Block->FMaxDuration, 90);
}

TEST_F(JudoPlanningTest, MissingMatsAreAddedToTheLastLocation)
{
    // Added after the hall, which makes it the last location and so the one that receives new
    // mats.
    TLocation* annex = FTournament.Locations->Add();
    annex->FName = QStringLiteral("Annex");
    annex->Save();
    Schedule->FNumCourts = 6;
    // No answer is scripted, so the question is agreed to and the two missing mats, 6 - 4, are
    // added.
    EXPECT_TRUE(TJudoPlanning::GenerateBlocks(Schedule, {Block}));
    ASSERT_EQ(Prompter->Messages.size(), 1) << "asked before the mats were added";
    ASSERT_EQ(FTournament.Courts->Count(), 6);
    QStringList names;
    std::vector<int> orders;
    for (const TCourt* court : *annex->FCourts) {
        names << court->FName;
        orders.push_back(court->FSortOrder);
    }
    // Names carry on from the tournament's four mats, while sort orders start again at 1 within
    // the new location.
    EXPECT_EQ(names, (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_EQ(orders, (std::vector<int>{1, 2}));
    EXPECT_EQ(Dojo->FCourts->Count(), 4);
}

// The steps build on one another: first no question, then cancel, then no, then yes. Each relies
// on the number of mats and the schedule's setting that the step before left behind.
TEST_F(JudoPlanningTest, MissingMatsAreAddedOnlyWhenTheUserSaysSo)
{
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    event->FDuration = 60;
    event->TotalMatches = 10;
    // The text is compared as a whole, line breaks included, so a changed word in the question has
    // to be changed here too.
    const QString question = QStringLiteral("The schedule is set for 6 mats and the tournament has 4.\r\n"
                                            "Add mats 5-6 to the tournament?\r\n\r\n"
                                            "Yes: add mats 5-6 and plan the schedule on 6 mats.\r\n"
                                            "No: plan the schedule on the 4 mats there are.\r\n"
                                            "Cancel: plan nothing and change nothing.");
    // Planned on the hall's mats: nothing to ask.
    EXPECT_TRUE(TJudoPlanning::GenerateBlocks(Schedule, {Block}));
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    Schedule->FNumCourts = 6;

    // No block to plan: nothing is asked and nothing added.
    EXPECT_TRUE(TJudoPlanning::GenerateBlocks(Schedule, {}));
    // An empty list of blocks succeeds at once, even though the schedule now wants two mats more
    // than there are.
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    EXPECT_EQ(FTournament.Courts->Count(), 4);

    // Cancel: the block keeps its plan, the schedule its mats.
    Prompter->Answers = {mrCancel};
    // Counted after the first planning, so the check below shows that cancelling left the existing
    // items in place.
    const int items = Block->FEventScheduleItems->Count();
    EXPECT_FALSE(TJudoPlanning::GenerateBlocks(Schedule, {Block}));
    EXPECT_EQ(Prompter->Messages, QStringList{question});
    EXPECT_EQ(Block->FEventScheduleItems->Count(), items);
    EXPECT_EQ(FTournament.Courts->Count(), 4);
    // Cancelling also leaves the wanted number at 6, so the next run asks the same question again.
    EXPECT_EQ(Schedule->FNumCourts, 6);

    // No: planned on the four mats there are; the schedule now says four.
    Prompter->Messages.clear();
    // The old messages are cleared first, because the check below compares the whole list.
    Prompter->Answers = {mrNo};
    EXPECT_TRUE(TJudoPlanning::GenerateBlocks(Schedule, {Block}));
    EXPECT_EQ(Prompter->Messages, QStringList{question});
    EXPECT_EQ(FTournament.Courts->Count(), 4);
    // Answering no writes the hall's number back into the schedule, so a later run has nothing
    // left to ask.
    EXPECT_EQ(Schedule->FNumCourts, 4);
    // Makes sure there are items; otherwise the loop after it would pass without checking
    // anything.
    ASSERT_GT(Block->FEventScheduleItems->Count(), 0);
    for (const TEventScheduleItem* item : *Block->FEventScheduleItems)
        EXPECT_LT(item->FCourt->Index(), 4);

    // One mat short: the question names that mat; Yes adds it.
    Schedule->FNumCourts = 5;
    // The scripted no was used up by the step before, so this question is agreed to.
    Prompter->Messages.clear();
    EXPECT_TRUE(TJudoPlanning::GenerateBlocks(Schedule, {Block}));
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_TRUE(Prompter->Messages[0].contains(QStringLiteral("Add mat 5 to the tournament?")))
        << Prompter->Messages[0].toStdString();
    EXPECT_EQ(FTournament.Courts->Count(), 5);
}

TEST_F(JudoPlanningTest, TheMatsQuestionOfAHallWithOneMatSpeaksOfOneMat)
{
    // Deleting at index 1 until one court is left keeps the first mat, so the missing one is
    // number 2.
    while (FTournament.Courts->Count() > 1)
        FTournament.Courts->GetItem(1)->Delete();
    Schedule->FNumCourts = 2;
    Prompter->Answers = {mrCancel};
    EXPECT_FALSE(TJudoPlanning::GenerateBlocks(Schedule, {Block}));
    // With one mat the wording turns singular, "the 1 mat there is", and a single missing mat is
    // named without a range.
    EXPECT_EQ(Prompter->Messages,
              QStringList{QStringLiteral("The schedule is set for 2 mats and the tournament has 1.\r\n"
                                         "Add mat 2 to the tournament?\r\n\r\n"
                                         "Yes: add mat 2 and plan the schedule on 2 mats.\r\n"
                                         "No: plan the schedule on the 1 mat there is.\r\n"
                                         "Cancel: plan nothing and change nothing.")});
}

TEST_F(JudoPlanningTest, TheNumberOfMatsIsTheHallsUnlessTheUserSetIt)
{
    EXPECT_EQ(TJudoPlanning::HallMats(), 4);
    EXPECT_EQ(TJudoPlanning::NumMats(), 4);
    FTournament.Courts->GetItem(3)->Delete();
    EXPECT_EQ(TJudoPlanning::NumMats(), 3);
    // The stored setting takes precedence over the count, even when it asks for more mats than the
    // hall has.
    WriteSettingInteger(QStringLiteral("JudoCalcMats"), 7);
    EXPECT_EQ(TJudoPlanning::NumMats(), 7);
    while (FTournament.Courts->Count() > 0)
        FTournament.Courts->GetItem(0)->Delete();
    // With no courts at all the count falls back to 4. HallMats is asked here because NumMats
    // would still give the stored 7.
    EXPECT_EQ(TJudoPlanning::HallMats(), 4) << "a tournament without courts yet";
}

TEST_F(JudoPlanningTest, MissingMatsWithoutAnyLocationGetNone)
{
    // The mats are detached before the hall goes, so the tournament keeps its four courts without
    // any location.
    for (TCourt* mat : Mats)
        mat->SetLocation(nullptr);
    Dojo->Delete();
    Schedule->FNumCourts = 5;
    TJudoPlanning::GenerateBlocks(Schedule, {Block});
    ASSERT_EQ(FTournament.Courts->Count(), 5);
    // Looked up by name, because the point is the fifth mat and not where it stands in the list.
    const TCourt* added = nullptr;
    for (const TCourt* court : *FTournament.Courts)
        if (court->FName == QStringLiteral("5"))
            added = court;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->FLocation, nullptr);
}

TEST_F(JudoPlanningTest, CategoriesAreColouredByAgeGroup)
{
    // Same ages as U12, 10 to 11, so both leagues form one age group and must share a colour in
    // spite of the different names.
    TLeague* girls = FTournament.Leagues->Add();
    girls->FName = QStringLiteral("U12 Girls");
    girls->FMinAge = 10;
    girls->FMaxAge = 11;
    TLeague* u14 = FTournament.Leagues->Add();
    u14->FName = QStringLiteral("U14");
    u14->FMinAge = 12;
    u14->FMaxAge = 13;
    TEvent* event = AddCategory(QStringLiteral("-40 kg"), u14);
    // No block is planned, yet the colours are still set: colouring does not depend on there being
    // something to place.
    TJudoPlanning::GenerateBlocks(Schedule, {});
    EXPECT_EQ(U12->FColor, 0xADFBFFu);
    EXPECT_EQ(girls->FColor, 0xADFBFFu);
    EXPECT_EQ(u14->FColor, 0xA7D1F2u);
    // The category takes over the colour of its league.
    EXPECT_EQ(event->FColor, 0xA7D1F2u);
}

// U12 from SetUp has index 0 and ages 10-11. The loop adds twelve more leagues with a single age
// each, 11 to 22, which makes thirteen groups. Index 10 is the eleventh and still coloured;
// indexes 11 and 12 are white.
TEST_F(JudoPlanningTest, AgeGroupsFromTheTwelfthOnAreWhite)
{
    for (int k = 1; k <= 12; ++k) {
        TLeague* league = FTournament.Leagues->Add();
        league->FMinAge = 10 + k;
        league->FMaxAge = 10 + k;
    }
    TJudoPlanning::ColorLeagues();
    EXPECT_EQ(FTournament.Leagues->GetItem(10)->FColor, 0xA9E8FFu);
    EXPECT_EQ(FTournament.Leagues->GetItem(11)->FColor, 0xFFFFFFu);
    EXPECT_EQ(FTournament.Leagues->GetItem(12)->FColor, 0xFFFFFFu);
}

TEST_F(JudoPlanningTest, OnlyCheckedBlocksAreGeneratedAgain)
{
    TEventScheduleBlock* later = AddBlock(EncodeTime(13, 0, 0, 0));
    TEvent* kept = AddCategory(QStringLiteral("-50 kg"));
    // Moves the category out of the 09:00 block that AddCategory put it in.
    kept->SetBlock(later);
    kept->FDuration = 60;
    kept->TotalMatches = 10;
    TEvent* planned = AddCategory(QStringLiteral("-30 kg"));
    planned->FDuration = 60;
    planned->TotalMatches = 10;
    TJudoPlanning::GenerateBlocks(Schedule, {Block, later});
    ASSERT_EQ(later->FEventScheduleItems->Count(), 1);
    // The pointer is kept to show that the later block holds the very same item after the second
    // run, not a new one that looks alike.
    const TEventScheduleItem* keptItem = later->FEventScheduleItems->GetEventScheduleItem(0);
    // At 120 minutes the category no longer fits the limit of 90 and is cut into two parts of 60.
    planned->FDuration = 120;
    TJudoPlanning::GenerateBlocks(Schedule, {Block});
    ASSERT_EQ(later->FEventScheduleItems->Count(), 1);
    EXPECT_EQ(later->FEventScheduleItems->GetEventScheduleItem(0), keptItem);
    EXPECT_EQ(planned->FEventParts->Count(), 2);
    // Two items, not three: the one from the first run was replaced and not added to.
    EXPECT_EQ(Block->FEventScheduleItems->Count(), 2);
}

TEST_F(JudoPlanningTest, GeneratingAUsedScheduleAsksFirst)
{
    // Both settings differ from what SetUp gave the schedule and the block, 4 mats and 90 minutes,
    // so the checks can tell whether they were taken over.
    WriteSettingInteger(QStringLiteral("JudoCalcMats"), 3);
    WriteSettingInteger(QStringLiteral("JudoMaxDuration"), 60);
    AddRule(dcElimination, 64);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 8);
    // One placed part is enough to make the schedule used, which is what brings up the question.
    Place(event, 1);
    int dialogs = 0;
    int rebuilt = 0;
    // Stands in for the dialog; returning true accepts it and lets the generation go on.
    Planning.OnGenerateScheduleDialog = [&](TEventSchedule* schedule) {
        EXPECT_EQ(schedule, Schedule);
        ++dialogs;
        return true;
    };
    Planning.OnScheduleChanged = [&](TEventSchedule*) { ++rebuilt; };
    // One answer for two calls: the first is refused, the second finds no scripted answer left and
    // is agreed to.
    Prompter->Answers = {mrNo};
    Planning.GenerateSchedule(Schedule);
    // The question comes before the dialog, so after a no the dialog is not opened and the number
    // of mats stays as it was.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(Schedule->FNumCourts, 4);
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_EQ(
        Prompter->Messages[0],
        QStringLiteral("Are you sure you want to generate the schedule?\r\nYour existing schedule will be lost."));

    Planning.GenerateSchedule(Schedule);
    EXPECT_EQ(dialogs, 1);
    // The change is reported once for the accepted run and not for the refused one.
    EXPECT_EQ(rebuilt, 1);
    // Taken from the stored number of mats, replacing the 4 from SetUp.
    EXPECT_EQ(Schedule->FNumCourts, 3);
    EXPECT_EQ(Block->FMaxDuration, 60);
    // A knock-out of 8: 7 contests of 4 minutes and 6 breaks of a minute.
    EXPECT_EQ(event->TotalMatches, 7);
    EXPECT_EQ(event->FDuration, 7 * 4 + 6);
}

TEST_F(JudoPlanningTest, ClearingTheScheduleAsksAndUnplacesTheParts)
{
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    Place(event, 2);
    Prompter->Answers = {mrNo};
    // A refusal returns false and leaves the parts on their mats.
    EXPECT_FALSE(Planning.ClearSchedule(Schedule));
    EXPECT_TRUE(Schedule->IsUsed());
    EXPECT_TRUE(Planning.ClearSchedule(Schedule));
    EXPECT_FALSE(Schedule->IsUsed());
    EXPECT_EQ(Block->FEventScheduleItems->Count(), 0);
    // Clearing removes the items, while the category's parts lose their link to one.
    for (const TEventPart* part : *event->FEventParts)
        EXPECT_EQ(part->FEventScheduleItem, nullptr);
    // The last message is compared because the refused call asked the same thing before.
    EXPECT_EQ(Prompter->Messages.last(),
              QStringLiteral("Are you sure you want to clear the schedule for %1?").arg(Day->AsString()));
}

TEST_F(JudoPlanningTest, TheExpectedWithdrawalsAreTakenOffTheFieldOnce)
{
    // The draw is laid out for every complete entry; the estimate leaves out the share expected to withdraw.
    // Contests of 4 minutes with a minute's break between them.
    const struct {
        const char* name;
        int composition;
        int entries;
        int withdrawals;
        // In a single pool n judokas meet n * (n - 1) / 2 times: 10 give 45 and 9 give 36. Home
        // and away doubles that, so 3 give 6, and a knock-out takes one contest fewer than its
        // field, so 9 give 8. Fifteen percent of 10 is 1.5, and the 8.5 left count as 9; taking
        // the share off twice would give fewer contests.
        int matches;
    } cases[] = {
        {"one pool of 10, none withdraw", dcRoundRobin, 10, 0, 45},
        {"one pool of 10, 15 % withdraw: 9 fight", dcRoundRobin, 10, 15, 36},
        {"knock-out of 16 for 10, 15 % withdraw: 9 fight", dcElimination, 10, 15, 8},
        {"home and away for 6, half withdraw: 3 fight", dcRoundRobinHomeAndAway, 6, 50, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A draw format of its own keeps the rule of one case from applying to the next.
        TDrawFormat* format = FTournament.DrawFormats->Add();
        format->FName = QString::fromUtf8(c.name);
        format->Save();
        TDrawFormatItem* rule = FTournament.DrawFormatItems->Add();
        rule->SetDrawFormat(format);
        rule->SetStageType(stMainDraw);
        rule->FDrawComposition = c.composition;
        rule->FMaxEntries = 64;
        // Ten to a group keeps the largest field in one pool; with a smaller size it would be
        // divided and the number of contests would change.
        rule->FMaxGroupSize = 10;
        rule->SetGroupMethod(1);
        rule->Save();
        TEvent* event = AddCategory(QString::fromUtf8(c.name));
        // Replaces the shared format AddCategory gave the event, which has no rule in this test.
        event->SetDrawFormat(format);
        AddJudokas(event, c.entries);
        // The percentage belongs to the tournament, not to the category, so it has to be set
        // before the calculation.
        FTournament.FJudoCalculationWithDrawals = c.withdrawals;

        TJudoPlanning::CalculateEventDuration(event);
        EXPECT_EQ(event->TotalMatches, c.matches);
        // No break follows the last contest: 36 contests take 36 * 4 + 35 = 179 minutes.
        EXPECT_EQ(event->FDuration, c.matches * 4 + (c.matches - 1));
    }
    FTournament.FJudoCalculationWithDrawals = 0;
}
