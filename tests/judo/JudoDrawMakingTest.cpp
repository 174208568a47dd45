// Making a category's draws from the approved players: the draw-format rule turned into draws, groups by
// weight, club mates meeting first, the question before replacing draws, and what is said when nothing is made.
#include "draws/DrawMakerEngine.h"
#include "tests/judo/JudoPlanningFixture.h"

namespace {

// Counts the players in each draw of a stage by its starting rows: a row with no FSource1 that
// holds an entry adds one, while empty places and rows fed by earlier ones add nothing. The stage
// must not be null.
std::vector<int> SortedEntryCounts(const TStage* stage)
{
    std::vector<int> counts;
    for (const TDraw* draw : *stage->FDrawList) {
        int count = 0;
        for (const TMatch* row : *draw->FMatches)
            count += !row->FSource1 && row->FEntry;
        counts.push_back(count);
    }
    // Largest first, so callers can compare with a fixed list whatever order the draws stand in.
    std::sort(counts.begin(), counts.end(), std::greater<int>());
    return counts;
}

} // namespace

TEST_F(JudoPlanningTest, SevenPlayersOnAPoolsThenKnockOutRuleGivePoolsOfFourAndThreeAndAKnockOutOfFour)
{
    // Seven players with a pool size of 5 need two pools, and sharing them evenly gives 4 and 3
    // rather than 5 and 2.
    AddRule(dcRoundRobinPlayoff, 16, 5);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 7);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdNormal));
    const TStage* pools = event->FStages->ItemByStageType(stMainDraw);
    const TStage* playoff = event->FStages->ItemByStageType(stPlayoff);
    ASSERT_NE(playoff, nullptr);
    EXPECT_EQ(SortedEntryCounts(pools), (std::vector<int>{4, 3}));
    ASSERT_EQ(playoff->FDrawList->Count(), 1);
    const TDraw* knockOut = playoff->FDrawList->GetDraw(0);
    EXPECT_EQ(knockOut->FDrawSize, 4);
    EXPECT_FALSE(knockOut->IsRoundRobin());
    // The knock-out has no players yet when it is made. Its starting rows carry a link instead,
    // and two pools with two places each fill all four.
    int linked = 0;
    for (const TMatch* row : *knockOut->FMatches)
        linked += !row->FSource1 && row->FLink != nullptr;
    EXPECT_EQ(linked, 4) << "the top two of each pool go on";
}

TEST_F(JudoPlanningTest, SeventeenPlayersOnAKnockOutRuleGiveADrawOf32)
{
    AddRule(dcElimination, 64);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 17);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdNormal));
    ASSERT_EQ(event->FDraws->Count(), 1);
    // 17 players do not fit in 16 places, so the size goes up to the next power of two. The other
    // 15 places stay empty, which is why the entry count is checked separately.
    EXPECT_EQ(event->FDraws->GetDraw(0)->FDrawSize, 32);
    EXPECT_EQ(SortedEntryCounts(event->FStages->ItemByStageType(stMainDraw)), (std::vector<int>{17}));
}

TEST_F(JudoPlanningTest, GroupByWeightPutsTheLightestInTheFirstPool)
{
    // No draw-format rule is added here, as grouping by weight does not need one.
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    // The weights are out of order on purpose for the check: pools filled in order of entry would
    // fail. Sorted, they split into 26.1 to 29.0, 29.9 to 32.8 and 33.5 to 35.0.
    const double weights[] = {33.5, 28.0, 31.2, 29.9, 35.0, 27.4, 30.0, 32.8, 26.1, 34.4, 29.0};
    for (int k = 0; k < 11; ++k)
        AddJudoka(event, QStringLiteral("Judoka %1").arg(k), weights[k]);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdGroupByWeight));
    const char* names[] = {"Group A", "Group B", "Group C"};
    const int sizes[] = {4, 4, 3};
    // Zero lets the first pool pass; after that each pool's lightest player must weigh more than
    // the heaviest of the pool before.
    double heaviestBefore = 0;
    for (int p = 0; p < 3; ++p) {
        const TDraw* pool = DrawNamed(event, QLatin1String(names[p]));
        ASSERT_NE(pool, nullptr) << names[p];
        EXPECT_TRUE(pool->IsRoundRobin());
        // The draw size counts places and EntriesIn counts players, so together they show that the
        // pool has no empty place.
        EXPECT_EQ(pool->FDrawSize, sizes[p]);
        EXPECT_EQ(EntriesIn(pool), sizes[p]);
        // Both start values lie outside the weights used, so the first player found replaces them.
        double lightest = 1000;
        double heaviest = 0;
        for (const TMatch* row : *pool->FMatches)
            if (!row->FSource1 && row->FEntry) {
                lightest = std::min(lightest, row->FEntry->FPlayer1->FWeight);
                heaviest = std::max(heaviest, row->FEntry->FPlayer1->FWeight);
            }
        EXPECT_GT(lightest, heaviestBefore) << names[p];
        heaviestBefore = heaviest;
    }
    // Three named pools were found above; this rules out a fourth.
    EXPECT_EQ(event->FDraws->Count(), 3);
}

TEST_F(JudoPlanningTest, GroupByWeightWithFourPlayersMakesOnePool)
{
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 4);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdGroupByWeight));
    ASSERT_EQ(event->FDraws->Count(), 1);
    EXPECT_EQ(event->FDraws->GetDraw(0)->FName, QStringLiteral("Group A"));
    EXPECT_EQ(EntriesIn(event->FDraws->GetDraw(0)), 4);
}

TEST_F(JudoPlanningTest, ClubMatesInAPoolMeetInTheFirstMatch)
{
    AddRule(dcRoundRobin, 8, 5);
    TClub* kodokan = AddClub(QStringLiteral("Kodokan"));
    // The draw depends on random numbers. Four fixed seeds make the test repeatable and keep one
    // lucky draw from passing it.
    for (const uint64_t seed : {11u, 12u, 13u, 14u}) {
        ScopedRandomSeed random(seed);
        // Each seed gets a category of its own, so no draws exist yet and no question about
        // replacing them comes up.
        TEvent* event = AddCategory(QStringLiteral("-%1 kg").arg(seed));
        AddJudoka(event, QStringLiteral("Mate 1"), 30, kodokan);
        AddJudoka(event, QStringLiteral("Mate 2"), 31, kodokan);
        // Each of the other three has a different club, which leaves the two mates as the one pair
        // that shares a club.
        for (int k = 0; k < 3; ++k)
            AddJudoka(event, QStringLiteral("Other %1").arg(k), 32 + k, AddClub(QStringLiteral("Club %1").arg(k)));
        ASSERT_TRUE(Planning.MakeEventDraws(event, jmdNormal));
        ASSERT_EQ(event->FDraws->Count(), 1);
        const TDraw* pool = event->FDraws->GetDraw(0);
        // All five must be in one pool. They play ten matches there, and the mates meet in just
        // one of them, so finding it first is a real result of the ordering.
        ASSERT_EQ(EntriesIn(pool), 5);
        TMatchList firstRound;
        // The pool's list also holds rows that are not matches, so both the round and IsMatch are
        // tested.
        for (TMatch* match : *pool->FMatches)
            if (match->FRoundNr == 1 && match->IsMatch())
                firstRound.Add(match);
        // The list follows the order of the draw's rows until it is sorted, so index 0 means the
        // first match only after this call.
        firstRound.SortMatchNrTime();
        ASSERT_GT(firstRound.Count(), 0);
        const TMatch* first = firstRound.GetMatch(0);
        // The players are reached through the two source rows, so all four pointers are checked
        // before they are followed.
        ASSERT_TRUE(first->FSource1 && first->FSource2 && first->FSource1->FEntry && first->FSource2->FEntry);
        EXPECT_EQ(first->FSource1->FEntry->FPlayer1->FClub, kodokan) << "seed " << seed;
        EXPECT_EQ(first->FSource2->FEntry->FPlayer1->FClub, kodokan) << "seed " << seed;
    }
}

TEST_F(JudoPlanningTest, NoToReplacingKeepsTheOldDraws)
{
    AddRule(dcElimination, 64);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 5);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdNormal));
    ASSERT_EQ(event->FDraws->Count(), 1);
    // The ID is kept rather than the pointer, because a replaced draw may no longer exist when the
    // two are compared.
    const int oldID = event->FDraws->GetDraw(0)->FID;
    // Cleared so that the question is the only message and stands at index 0.
    Prompter->Messages.clear();
    Prompter->Answers = {mrNo};
    EXPECT_FALSE(Planning.MakeEventDraws(event, jmdNormal));
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_EQ(Prompter->Messages[0], QStringLiteral("Event %1 already has draws. Are you sure you want to delete the "
                                                    "existing draws and make a new draw?")
                                         .arg(event->FullName()));
    ASSERT_EQ(event->FDraws->Count(), 1);
    EXPECT_EQ(event->FDraws->GetDraw(0)->FID, oldID);

    Prompter->Answers = {mrYes};
    EXPECT_TRUE(Planning.MakeEventDraws(event, jmdNormal));
    ASSERT_EQ(event->FDraws->Count(), 1);
    // A count of one would also fit a draw that was kept; the new ID shows that it was made again.
    EXPECT_NE(event->FDraws->GetDraw(0)->FID, oldID);
}

TEST_F(JudoPlanningTest, CategoriesThatGetNoDrawsAreNamedInOneMessage)
{
    // The rule stops at 4 players, which is what lets the second category below outgrow it.
    AddRule(dcElimination, 4);
    TEvent* none = AddCategory(QStringLiteral("-30 kg"));
    // The last argument leaves this player unapproved, so the category has an entry but nobody to
    // draw.
    AddJudoka(none, QStringLiteral("Waiting"), 29, nullptr, false);
    TEvent* tooMany = AddCategory(QStringLiteral("-34 kg"));
    // Four players fit the rule and get a draw. The two added afterwards make six, so the category
    // has old draws but no longer a rule for its size.
    AddJudokas(tooMany, 4, 31);
    ASSERT_TRUE(Planning.MakeEventDraws(tooMany, jmdNormal));
    const int oldID = tooMany->FDraws->GetDraw(0)->FID;
    AddJudokas(tooMany, 2, 32);
    TEvent* alone = AddCategory(QStringLiteral("-38 kg"));
    AddJudoka(alone, QStringLiteral("Alone"), 36);

    Prompter->Messages.clear();
    int asked = 0;
    // Stands in for the selection dialog. The preset is null because MultiMakeEvent was called
    // with null.
    Planning.OnSelectEvents = [&](const TEventList* preset, TJudoDrawSelection& selection) {
        ++asked;
        EXPECT_EQ(preset, nullptr);
        selection.Events = {none, tooMany};
        selection.MakeDrawType = jmdNormal;
        return true;
    };
    Planning.MultiMakeEvent(nullptr);
    // Replaces the first handler, so asked stays at 1 although MultiMakeEvent runs twice.
    Planning.OnSelectEvents = [&](const TEventList*, TJudoDrawSelection& selection) {
        selection.Events = {alone};
        selection.MakeDrawType = jmdGroupByWeight;
        return true;
    };
    Planning.MultiMakeEvent(nullptr);

    EXPECT_EQ(asked, 1);
    // One message for each MultiMakeEvent call: the first joins its two categories with carriage
    // returns, the second names the lone player's category.
    ASSERT_EQ(Prompter->Messages.size(), 2) << "no question: the old draws are not replaced";
    EXPECT_EQ(Prompter->Messages[0],
              QStringLiteral("Event %1 has no approved players. No draws are made.\r"
                             "Event %2: its draw format has no rule for 6 players. No draws are made.\r"
                             "You can approve players on the weigh-in screen.")
                  .arg(none->FullName(), tooMany->FullName()));
    EXPECT_EQ(Prompter->Messages[1], QStringLiteral("Event %1 has only 1 approved player. No draws are made.\r"
                                                    "You can approve players on the weigh-in screen.")
                                         .arg(alone->FullName()));
    EXPECT_EQ(Prompter->Types[0], TMsgDlgType::mtError);
    ASSERT_EQ(tooMany->FDraws->Count(), 1);
    // The same ID shows that the size was checked before anything was deleted.
    EXPECT_EQ(tooMany->FDraws->GetDraw(0)->FID, oldID);
    EXPECT_EQ(none->FDraws->Count(), 0);
    EXPECT_EQ(alone->FDraws->Count(), 0);
}

TEST_F(JudoPlanningTest, CancellingTheDrawDialogMakesNothing)
{
    AddRule(dcElimination, 64);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 4);
    Planning.OnSelectEvents = [&](const TEventList*, TJudoDrawSelection& selection) {
        // The selection is filled in although the dialog is cancelled. With a rule and four
        // players a draw could be made, so only the returned false prevents it.
        selection.Events = {event};
        return false;
    };
    Planning.MultiMakeEvent(nullptr);
    EXPECT_EQ(event->FDraws->Count(), 0);
    EXPECT_TRUE(Prompter->Messages.isEmpty());
}

TEST_F(JudoPlanningTest, MadeDrawsArePrintedWhenAskedAndTheirCategoriesRefreshed)
{
    AddRule(dcElimination, 64);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 4);
    std::vector<TEvent*> printed;
    std::vector<TEvent*> changed;
    // Both handlers hold references to local vectors, so they may be called only while this test
    // body runs.
    Planning.OnPrintEventDraws = [&](TEvent* e) { printed.push_back(e); };
    Planning.OnEventChanged = [&](TEvent* e) { changed.push_back(e); };
    Planning.OnSelectEvents = [&](const TEventList*, TJudoDrawSelection& selection) {
        selection.Events = {event};
        selection.PrintDraws = true;
        return true;
    };
    Planning.MultiMakeEvent(nullptr);
    EXPECT_EQ(event->FDraws->Count(), 1);
    // Comparing whole lists also checks that the category is reported once and not repeated.
    EXPECT_EQ(printed, std::vector<TEvent*>{event});
    EXPECT_EQ(changed, std::vector<TEvent*>{event});
}

TEST_F(JudoPlanningTest, DrawSettingsFollowTheRuleAndACategoryWithoutAgeClassHasNoBreak)
{
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    // Each case fills a fresh settings object, so no value can carry over from the one before.
    TEventSettings knockOut;
    Planning.BuildEventSettings(knockOut, AddRule(dcElimination, 64), 9, event);
    // Nine players need the next power of two, 16.
    EXPECT_EQ(knockOut.FMainDrawSize, 16);
    EXPECT_EQ(knockOut.FMatchBreak, 60);
    EXPECT_EQ(knockOut.FColumns, 64);
    EXPECT_EQ(knockOut.FMainDrawName, event->FullName());
    EXPECT_EQ(knockOut.FMainDrawStage, event->FStages->ItemByStageType(stMainDraw));

    TEventSettings pools;
    Planning.BuildEventSettings(pools, AddRule(dcRoundRobin, 64, 4), 9, event);
    // Nine players in pools of at most 4 need three pools, and 9 / 3 gives three players in each.
    EXPECT_EQ(pools.FNumMainDraws, 3);
    EXPECT_EQ(pools.FMainDrawSize, 3);
    EXPECT_EQ(pools.FMainDrawType, dtRoundRobin);

    TEventSettings single;
    Planning.BuildEventSettings(single, AddRule(dcRoundRobinHomeAndAway, 64), 1, event);
    EXPECT_EQ(single.FMainDrawSize, 2) << "a draw of one becomes two";

    TEventSettings none;
    // Without a rule the size stays 0 and the selected structure is -1, so a caller can tell that
    // there is nothing to make.
    Planning.BuildEventSettings(none, nullptr, 5, event);
    EXPECT_EQ(none.FMainDrawSize, 0);
    EXPECT_EQ(none.FSelectedDrawStructure, -1);

    // The break of 60 above came with the age class; once that is taken away it is 0, while the
    // size still follows the players: 5 goes up to 8.
    event->SetLeague(nullptr);
    TEventSettings withoutLeague;
    Planning.BuildEventSettings(withoutLeague, AddRule(dcElimination, 128), 5, event);
    EXPECT_EQ(withoutLeague.FMatchBreak, 0);
    EXPECT_EQ(withoutLeague.FMainDrawSize, 8);
}

TEST_F(JudoPlanningTest, DeletingACategorysDrawsAsksFirst)
{
    AddRule(dcElimination, 64);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 4);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdNormal));
    // The No serves one question only. The second call has no new answer scripted and is expected
    // to confirm.
    Prompter->Answers = {mrNo};
    EXPECT_FALSE(Planning.ConfirmDeleteDraws(event));
    EXPECT_EQ(event->FDraws->Count(), 1);
    // Despite its name the method also deletes: after a yes the draws are gone without a further
    // call.
    EXPECT_TRUE(Planning.ConfirmDeleteDraws(event));
    EXPECT_EQ(event->FDraws->Count(), 0);
    // Messages is not cleared in this test, so the latest question is read from the end.
    EXPECT_EQ(Prompter->Messages.last(),
              QStringLiteral("Are you sure you want to delete the existing draw(s) for %1?").arg(event->FullName()));
}
