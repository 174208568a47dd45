// Links between draws: the entry at a link's place, forwarding it onto the target lines, whether a
// forwarded entry is still right, and the orders of link and draw lists.
#include "foundation/DebugLog.h"
#include "model/core/Organizations.h"
#include "model/matches/RefusedResults.h"
#include "tests/support/DrawRows.h"
#include "tests/model/ModelFixture.h"

#include <QFile>

namespace {

class DrawLinksTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        Stage->FDisplayOrder = 2;
    }

    TStage* NewStage(int stageType, int displayOrder)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(Event);
        stage->FStageType = stageType;
        stage->FDisplayOrder = displayOrder;
        return stage;
    }

    TEntry* NewEntry(const QString& name, TStage* stage)
    {
        return AddStageEntry(AddPlayer(name, 1), stage)->FEntry;
    }

    // A qualifying draw "Qual" of 8 lines down to 4 qualifiers (rows 3001 to 3004) in a qualifying stage.
    TDraw* Qualifying()
    {
        TDraw* q = MakeDrawOfRows(T.get(), dtQualifying, 8, Generate([](TDrawGenerator& g) { g.MakeQualifying(8, 4); }));
        q->FName = "Qual";
        q->FDrawEndSize = 4;
        q->SetEvent(Event);
        q->SetStage(NewStage(stQualifying, 1));
        return q;
    }

    // A group of four lines at the position, its lines ranked as given (ranks include the position).
    TDraw* RankedGroup(int position, const std::vector<int>& ranks)
    {
        TDraw* group = MakeDrawOfRows(T.get(), dtRoundRobin, 4, Generate([](TDrawGenerator& g) { g.MakeRoundRobin(4, 1); }));
        group->FName = "Group A";
        group->SetPosition(position);
        group->SetEvent(Event);
        group->SetStage(NewStage(stGroupStage, 1));
        for (int line = 1; line <= 4; ++line) {
            TMatch* row = RowOfDraw(group, line * 1000);
            row->SetEntry(NewEntry(QStringLiteral("Group%1").arg(line), group->FStage));
            row->AddRankingStats();
            group->FRankingList->Add(row);
        }
        Rank(group, ranks);
        return group;
    }

    static void Rank(TDraw* group, const std::vector<int>& ranks)
    {
        for (int line = 1; line <= 4; ++line)
            RowOfDraw(group, line * 1000)->FEntryStats->FCalcRanking = ranks[size_t(line - 1)];
    }

    TLink* NewLink(TDraw* source, int place, std::initializer_list<TMatch*> targets = {})
    {
        TLink* link = T->Links->Add();
        link->SetSourceDraw(source);
        link->FSourceRanking = place;
        link->FInternalSourceRanking = place;
        for (TMatch* target : targets)
            target->SetLink(link);
        return link;
    }

    // The finals of qualifiers 3 and 1 played, each won by side 2: Reed loses final 3 to Other, Crane final 1 to
    // Winner. The qualifying stage plays before the main draw.
    struct TPlayedFinals {
        TDraw* Qual;
        TEntry* Reed;
        TEntry* Other;
        TEntry* Crane;
        TEntry* Winner;
        TMatch* FinalThree;
        TMatch* FinalOne;
    };
    TPlayedFinals PlayedFinals(const QString& suffix)
    {
        TDraw* qual = Qualifying();
        qual->FStage->FDisplayOrder = 3;
        TPlayedFinals f{qual, NewEntry("Reed" + suffix, qual->FStage), NewEntry("Other" + suffix, qual->FStage),
                        NewEntry("Crane" + suffix, qual->FStage), NewEntry("Winner" + suffix, qual->FStage),
                        RowOfDraw(qual, 3003), RowOfDraw(qual, 3001)};
        RowOfDraw(qual, 4005)->SetEntry(f.Reed);
        RowOfDraw(qual, 4006)->SetEntry(f.Other);
        RowOfDraw(qual, 4001)->SetEntry(f.Crane);
        RowOfDraw(qual, 4002)->SetEntry(f.Winner);
        for (TMatch* final : {f.FinalThree, f.FinalOne}) {
            final->SetWinner(wnSide2);
            final->ProcessWinner();
        }
        return f;
    }

    static TStageEntry* StageEntryOf(const TEntry* entry, const TStage* stage)
    {
        return entry->FStageEntries->FindStage(stage);
    }
};

// As the database layer makes them for a new qualifying draw.
TEST_F(DrawLinksTest, QualifyingLinksAreNamedAfterQualifiersAndTheirLosers)
{
    for (int organization : {0, KOrganizationTennisAustralia}) {
        SCOPED_TRACE(organization);
        T->FOrganization = organization;
        TDraw* qual = Qualifying();
        for (int i = 1; i <= qual->FDrawEndSize; ++i)
            for (int place : {i, -i}) {
                TLink* link = NewLink(qual, organization == KOrganizationTennisAustralia ? 0 : place);
                link->FInternalSourceRanking = place;
                link->GenerateName();
            }
        QStringList names;
        for (TLink* link : *qual->FLinks)
            names << link->FName;
        if (organization == 0) {
            EXPECT_EQ(names, QStringList({"Qual - Q1", "Qual - Loser Q1", "Qual - Q2", "Qual - Loser Q2", "Qual - Q3",
                                          "Qual - Loser Q3", "Qual - Q4", "Qual - Loser Q4"}));
        } else {
            EXPECT_EQ(names, QStringList({"Qualifier", "Qual - Loser", "Qualifier", "Qual - Loser", "Qualifier",
                                          "Qual - Loser", "Qualifier", "Qual - Loser"}));
        }
    }
}

TEST_F(DrawLinksTest, QualifierAndLoserRows)
{
    TDraw* qual = Qualifying();
    TLink* qualifier = NewLink(qual, 3);
    TLink* loser = NewLink(qual, -3);
    TMatch* final3 = RowOfDraw(qual, 3003);
    TEntry* entry = nullptr;

    // Before the qualifying final is played the loser link stands on the final itself.
    EXPECT_EQ(qualifier->SourceMatch(), final3);
    EXPECT_EQ(loser->SourceMatch(), final3);
    EXPECT_EQ(loser->RankedEntry(entry), 0);
    EXPECT_EQ(entry, nullptr);

    TEntry* winner = NewEntry("Winner", qual->FStage);
    TEntry* beaten = NewEntry("Beaten", qual->FStage);
    RowOfDraw(qual, 4005)->SetEntry(winner);
    RowOfDraw(qual, 4006)->SetEntry(beaten);
    final3->SetEntry(winner);
    EXPECT_EQ(loser->SourceMatch(), RowOfDraw(qual, 4006));
    EXPECT_EQ(loser->RankedEntry(entry), 1);
    EXPECT_EQ(entry, beaten);
    EXPECT_EQ(qualifier->RankedEntry(entry), 1);
    EXPECT_EQ(entry, winner);
}

TEST_F(DrawLinksTest, ForwardedQualifierBecomesAQualifierOfTheMainDraw)
{
    ScopedPrompter prompter;
    TDraw* qual = Qualifying();
    TEntry* q = NewEntry("Quinn", qual->FStage);
    RowOfDraw(qual, 3001)->SetEntry(q);
    TLink* link = NewLink(qual, 1, {Lines[0]});
    EXPECT_EQ(link->Status(), lsForwarded) << "the line still holds its former entry";
    EXPECT_FALSE(link->IsCorrect());
    ASSERT_EQ(StageEntryOf(q, Stage), nullptr);

    link->AutoForward(true);
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_EQ(Lines[0]->FEntry, q);
    TStageEntry* main = StageEntryOf(q, Stage);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->FStatus, escQualifier);
    EXPECT_TRUE(link->IsCorrect());
    EXPECT_EQ(qual->InCorrectLinks(), 0);

    // Forwarding again finds the stage entry it made and keeps a status set by hand.
    main->FStatus = escWildCard;
    link->AutoForward(true);
    EXPECT_EQ(main->FStatus, escWildCard);
    int stageEntries = 0;
    for (TStageEntry* se : *q->FStageEntries)
        stageEntries += se->FStage == Stage ? 1 : 0;
    EXPECT_EQ(stageEntries, 1);
}

TEST_F(DrawLinksTest, ReplacingAnotherEntryIsAskedFirst)
{
    ScopedPrompter prompter;
    TDraw* qual = Qualifying();
    TEntry* q = NewEntry("Quinn", qual->FStage);
    RowOfDraw(qual, 3002)->SetEntry(q);
    TLink* link = NewLink(qual, 2, {Lines[0], Lines[2]});
    Lines[2]->SetEntry(nullptr);

    prompter->Answers = {mrNo};
    link->AutoForward(false);
    ASSERT_EQ(prompter->Messages.size(), 1) << "the empty line takes the entry without a question";
    EXPECT_EQ(prompter->Messages[0], "Line 1 of draw " + Draw->DrawName() + " already has entry " +
                                         EntryList[0]->Caption(false) + ".\r\nDo you want to replace this by " +
                                         q->Caption(false) + "?");
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Lines[0]->FEntry, EntryList[0]);
    EXPECT_EQ(Lines[2]->FEntry, q);
    EXPECT_EQ(qual->UnforwardedLinks(), 0);
    EXPECT_EQ(qual->InCorrectLinks(), 1);

    prompter->Answers = {mrYes};
    link->AutoForward(false);
    EXPECT_EQ(prompter->Messages.size(), 2);
    EXPECT_EQ(Lines[0]->FEntry, q);
    EXPECT_EQ(qual->InCorrectLinks(), 0);
}

// A qualifier's loser link brings the beaten finalist of its final, unless the event keeps a Lucky Losers list:
// then whoever that list offers first and is not yet in the draw comes, and a line that holds an entry keeps it
// without a question.
TEST_F(DrawLinksTest, ALoserLinkForwardsTheLuckyLosersListsNextWhenTheEventKeepsOne)
{
    for (bool list : {false, true}) {
        SCOPED_TRACE(list);
        ScopedPrompter prompter;
        TDraw* qual = Qualifying();
        TEntry* winner = NewEntry(QStringLiteral("Winner%1").arg(list), qual->FStage);
        TEntry* beaten = NewEntry(QStringLiteral("Beaten%1").arg(list), qual->FStage);
        RowOfDraw(qual, 4005)->SetEntry(winner);
        RowOfDraw(qual, 4006)->SetEntry(beaten);
        RowOfDraw(qual, 3003)->SetEntry(winner);
        TEntry* reed = nullptr;
        TMatch* line = Lines[size_t(list ? 2 : 3)];
        line->SetEntry(nullptr);
        TLink* link = NewLink(qual, -3, {line});
        if (list) {
            TStage* luckyLosers = NewStage(stLuckyLosers, 3);
            reed = NewEntry(QStringLiteral("Reed"), luckyLosers);
            beaten->AddToStage(luckyLosers);
            Lines[0]->SetLink(link);
        }
        link->AutoForward(false);
        TEntry* expected = list ? reed : beaten;
        EXPECT_EQ(line->FEntry, expected);
        ASSERT_NE(StageEntryOf(expected, Stage), nullptr);
        EXPECT_EQ(StageEntryOf(expected, Stage)->FStatus, escLuckyLoser);
        EXPECT_EQ(Lines[0]->FEntry, EntryList[0]) << "the line's entry stays";
        EXPECT_TRUE(prompter->Messages.isEmpty()) << prompter->Messages.join(u'|').toStdString();
    }
}

// A lucky loser who has played on in the main draw holds his own final's result, whichever road brought him: the
// loser link of another final, a placeholder link without a source, or the referee's hand. The final the link
// names, whose loser is not on the line, stays the referee's to correct and carries nobody on.
TEST_F(DrawLinksTest, ALuckyLoserWhoPlayedOnHoldsHisOwnFinal)
{
    enum TRoad { rdOtherFinalsLink, rdPlaceholder, rdByHand };
    for (TRoad road : {rdOtherFinalsLink, rdPlaceholder, rdByHand}) {
        SCOPED_TRACE(int(road));
        ScopedPrompter prompter;
        const TPlayedFinals f = PlayedFinals(QString::number(int(road)));
        TDraw* qual = f.Qual;
        TEntry* reed = f.Reed;
        TEntry* crane = f.Crane;
        TMatch* finalThree = f.FinalThree;
        TMatch* finalOne = f.FinalOne;
        TStage* luckyLosers = NewStage(stLuckyLosers, 4);
        reed->AddToStage(luckyLosers);
        crane->AddToStage(luckyLosers);
        TLink* loserOne = NewLink(qual, -1);
        TLink* placeholder = NewLink(nullptr, 0);
        TLink* brought = road == rdOtherFinalsLink ? loserOne : road == rdPlaceholder ? placeholder : nullptr;
        Lines[0]->PlaceParticipant(reed, brought);
        ASSERT_EQ(Lines[0]->FEntry, reed);

        EXPECT_EQ(finalThree->ResultChangeBlocker(wnSide1), nullptr) << "not played on yet";
        Semi1->SetWinner(wnSide1);
        Semi1->ProcessWinner();
        for (int newWinner : {wnSide1, wnNone})
            EXPECT_EQ(finalThree->ResultChangeBlocker(newWinner), Semi1) << newWinner;
        EXPECT_EQ(finalThree->ResultChangeBlocker(wnSide2), nullptr) << "the same winner, a new score";
        EXPECT_EQ(finalOne->ResultChangeBlocker(wnSide1), nullptr) << "the named final carried nobody on";
        EXPECT_EQ(RefusedResultText(*finalThree, wnSide1).isEmpty(), false);

        Semi1->SetWinner(wnNone);
        Semi1->ProcessWinner();
        EXPECT_EQ(finalThree->ResultChangeBlocker(wnSide1), nullptr) << "free again once cleared";
        Lines[0]->PlaceParticipant(EntryList[0], nullptr);
        EXPECT_TRUE(prompter->Messages.isEmpty()) << prompter->Messages.join(u'|').toStdString();
    }
}

// A group's changed result may move every place, so a group player who went on into a later stage by a road
// other than the group's links (here by the referee's hand) holds the group once he has played on there.
TEST_F(DrawLinksTest, AGroupPlayerWhoPlayedOnInALaterStageHoldsTheGroup)
{
    TDraw* group = RankedGroup(1, {1, 2, 3, 4});
    group->FStage->FDisplayOrder = 3;
    TMatch* match = nullptr;
    for (TMatch* m : *group->FMatches)
        if (m->IsMatch() && !match)
            match = m;
    ASSERT_NE(match, nullptr);
    match->SetWinner(wnSide1);
    TEntry* third = RowOfDraw(group, 3000)->FEntry;
    Lines[0]->PlaceParticipant(third, nullptr);
    EXPECT_EQ(match->ResultChangeBlocker(wnSide2), nullptr);
    Semi1->SetWinner(wnSide1);
    Semi1->ProcessWinner();
    EXPECT_EQ(match->ResultChangeBlocker(wnSide2), Semi1);
}

// A lucky loser not yet played on may have his own final corrected: he then comes as its qualifier, and the line
// he held as a lucky loser takes the list's next. A correction of the final the loser link names leaves the
// lucky loser on its line.
TEST_F(DrawLinksTest, ACorrectedFinalSendsTheLuckyLoserOnAsQualifier)
{
    ScopedPrompter prompter;
    const TPlayedFinals f = PlayedFinals(QString());
    TDraw* qual = f.Qual;
    TEntry* reed = f.Reed;
    TEntry* other = f.Other;
    TEntry* crane = f.Crane;
    TMatch* finalThree = f.FinalThree;
    TMatch* finalOne = f.FinalOne;
    TStage* luckyLosers = NewStage(stLuckyLosers, 4);
    TEntry* quinn = NewEntry("Quinn", qual->FStage);
    // The list: Reed, Quinn, Crane.
    reed->AddToStage(luckyLosers);
    quinn->AddToStage(luckyLosers);
    crane->AddToStage(luckyLosers);
    Lines[0]->SetEntry(nullptr);
    Lines[2]->SetEntry(nullptr);
    TLink* loserOne = NewLink(qual, -1, {Lines[0]});
    TLink* qualifierThree = NewLink(qual, 3, {Lines[2]});
    loserOne->AutoForward(true);
    qualifierThree->AutoForward(true);
    ASSERT_EQ(Lines[0]->FEntry, reed);
    ASSERT_EQ(Lines[2]->FEntry, other);
    ASSERT_EQ(StageEntryOf(reed, Stage)->FStatus, escLuckyLoser);

    // Final 1 corrected: its new loser is not on the list's line, and Reed stays.
    ASSERT_EQ(finalOne->ResultChangeBlocker(wnSide1), nullptr);
    finalOne->SetWinner(wnSide1);
    finalOne->ProcessWinner();
    loserOne->AutoForward(true);
    EXPECT_EQ(Lines[0]->FEntry, reed);
    EXPECT_EQ(Lines[0]->FLink, loserOne);

    // Final 3 corrected: Reed wins it and comes as its qualifier; his lucky loser's line takes Quinn.
    ASSERT_EQ(finalThree->ResultChangeBlocker(wnSide1), nullptr) << "not played on yet";
    finalThree->SetWinner(wnSide1);
    finalThree->ProcessWinner();
    qualifierThree->AutoForward(true);
    EXPECT_EQ(Lines[2]->FEntry, reed);
    EXPECT_EQ(StageEntryOf(reed, Stage)->FStatus, escQualifier);
    EXPECT_EQ(Lines[0]->FEntry, quinn) << "the list's next";
    EXPECT_EQ(Lines[0]->FLink, loserOne);
    ASSERT_NE(StageEntryOf(quinn, Stage), nullptr);
    EXPECT_EQ(StageEntryOf(quinn, Stage)->FStatus, escLuckyLoser);
    int reedsLines = 0;
    for (const TMatch* line : Lines)
        reedsLines += line->FEntry == reed ? 1 : 0;
    EXPECT_EQ(reedsLines, 1);
    EXPECT_TRUE(prompter->Messages.isEmpty()) << prompter->Messages.join(u'|').toStdString();
}

// Forwarding again never takes a line's entry away once it has played on from there: the later match would
// keep a winner who no longer stands on its row. Asked, the user is told which match holds it.
TEST_F(DrawLinksTest, AnEntryThatPlayedOnFromTheLineIsNotReplaced)
{
    for (const bool suppressed : {false, true}) {
        SCOPED_TRACE(suppressed ? "messages suppressed" : "asked");
        ScopedPrompter prompter;
        TDraw* qual = Qualifying();
        TEntry* q = NewEntry(QStringLiteral("Quinn%1").arg(suppressed), qual->FStage);
        RowOfDraw(qual, 3002)->SetEntry(q);
        TLink* link = NewLink(qual, 2, {Lines[0]});
        Semi1->SetWinner(wnSide1);
        Semi1->ProcessWinner();
        ASSERT_EQ(Semi1->FEntry, EntryList[0]);

        prompter->Answers = {mrYes};
        link->AutoForward(suppressed);
        EXPECT_EQ(Lines[0]->FEntry, EntryList[0]);
        EXPECT_EQ(Semi1->FEntry, EntryList[0]);
        if (suppressed) {
            EXPECT_TRUE(prompter->Messages.isEmpty());
        } else {
            ASSERT_EQ(prompter->Messages.size(), 1);
            EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtError);
            EXPECT_EQ(prompter->Messages[0], TMatch::PlayedOnMessage(Semi1));
        }

        // Once the later result is gone, the entry is replaced as before.
        Semi1->SetWinner(wnNone);
        Semi1->ProcessWinner();
        prompter->Answers = {mrYes};
        link->AutoForward(suppressed);
        EXPECT_EQ(Lines[0]->FEntry, q);
        Lines[0]->SetLink(nullptr);
        Lines[0]->SetEntry(EntryList[0]);
    }
}

// The link's line won its first match by a bye: the qualifier forwarded onto it takes that win on, unless the
// row the bye filled has played on, which names the later match and leaves the line and the row the bye carried
// the link to as they were. With messages suppressed (a result from another workstation), the daily log says so.
TEST_F(DrawLinksTest, AQualifierTakesOnTheWinAByeGaveItsLink)
{
    StartDebugLog();
    for (const bool playedOn : {false, true})
        for (const bool suppressed : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (playedOn ? "the bye's winner played on" : "nothing played on")
                                              << (suppressed ? ", messages suppressed" : ""));
            BuildGraph();
            Stage->FDisplayOrder = 2;
            ScopedPrompter prompter;
            TDraw* qual = Qualifying();
            TEntry* q = NewEntry(QStringLiteral("Quinn%1%2").arg(playedOn).arg(suppressed), qual->FStage);
            RowOfDraw(qual, 3002)->SetEntry(q);
            Lines[0]->SetEntry(nullptr);
            Lines[1]->SetEntry(nullptr);
            TLink* link = NewLink(qual, 2, {Lines[0]});
            link->FName = QStringLiteral("Qual - Q2 %1%2").arg(playedOn).arg(suppressed);
            ASSERT_TRUE(Semi1->ForwardBye());
            ASSERT_EQ(Semi1->FLink, link);
            if (playedOn) {
                Semi2->SetWinner(wnSide1);
                Semi2->ProcessWinner();
                Final->SetWinner(wnSide2);
                Final->ProcessWinner();
            }
            QString refusal = TMatch::PlayedOnMessage(Final);
            link->AutoForward(suppressed);
            // The log file is made by its first line.
            QFile log(DebugLog().FileName());
            const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
            const QString logLine = link->FName + QStringLiteral(" not forwarded to ") + Draw->DrawName() +
                                    QStringLiteral(" Line 1: ") + refusal.replace(QStringLiteral("\r\n"), " ");
            if (playedOn) {
                EXPECT_EQ(Lines[0]->FEntry, nullptr);
                // The row the bye carried the link to follows its line: it keeps the link, and nobody stands there.
                EXPECT_EQ(Semi1->FLink, link);
                EXPECT_EQ(Semi1->FEntry, nullptr);
                EXPECT_EQ(Final->FWinner, wnSide2);
                EXPECT_EQ(prompter->Messages, suppressed ? QStringList{} : QStringList{TMatch::PlayedOnMessage(Final)});
                EXPECT_EQ(logged.contains(logLine), suppressed) << logged.toStdString();
            } else {
                EXPECT_TRUE(prompter->Messages.isEmpty()) << prompter->Messages.join('|').toStdString();
                EXPECT_EQ(Lines[0]->FEntry, q);
                EXPECT_EQ(Semi1->FWinner, wnSide1);
                EXPECT_EQ(Semi1->FEntry, q);
                EXPECT_FALSE(logged.contains(link->FName)) << logged.toStdString();
            }
        }
}

TEST_F(DrawLinksTest, TiedPlaceForwardsNothing)
{
    ScopedPrompter prompter;
    TDraw* group = RankedGroup(1, {1, 2, 2, 4});
    TLink* link = NewLink(group, 2, {Lines[0]});
    TEntry* entry = EntryList[1];
    EXPECT_EQ(link->RankedEntry(entry), 2);
    EXPECT_EQ(entry, nullptr);

    const int stageEntries = T->StageEntries->Count();
    link->AutoForward(true);
    link->AutoForward(false);
    EXPECT_EQ(Lines[0]->FEntry, EntryList[0]);
    EXPECT_EQ(T->StageEntries->Count(), stageEntries);
    EXPECT_TRUE(prompter->Messages.isEmpty());
}

TEST_F(DrawLinksTest, GroupPlaceCountsFromTheGroupsPosition)
{
    TDraw* group = RankedGroup(5, {8, 6, 5, 7});
    TLink* link = NewLink(group, 2, {Lines[3]});
    TEntry* entry = nullptr;
    EXPECT_EQ(link->RankedEntry(entry), 1);
    TEntry* second = RowOfDraw(group, 2000)->FEntry;
    EXPECT_EQ(entry, second);

    link->AutoForward(true);
    EXPECT_EQ(Lines[3]->FEntry, second);
    EXPECT_EQ(StageEntryOf(second, Stage)->FStatus, escQualifier) << "a group stage is no main draw";
    EXPECT_TRUE(link->IsCorrect());

    // A later result moves another line to the second place.
    Rank(group, {8, 7, 5, 6});
    EXPECT_FALSE(link->IsCorrect());
    EXPECT_EQ(group->InCorrectLinks(), 1);
}

TEST_F(DrawLinksTest, KnockOutWinnerGoesOnWithItsSeed)
{
    TStage* playOff = NewStage(stPlayoff, 3);
    TDraw* target = MakeDrawOfRows(T.get(), dtElimination, 2, SkRows{{2001, 0, 0, 1001, 0}, {2002, 0, 0, 1001, 0}, {1001, 2001, 2002, 0, 0}});
    target->SetStage(playOff);
    TLink* link = NewLink(Draw, 1, {RowOfDraw(target, 2001)});
    TLink* runnerUp = NewLink(Draw, 2);
    TEntry* entry = nullptr;
    EXPECT_EQ(runnerUp->RankedEntry(entry), 0) << "an elimination draw places its winner only";
    EXPECT_EQ(Draw->UnforwardedLinks(), 1);

    StageEntryOf(EntryList[2], Stage)->FSeed1 = 2;
    StageEntryOf(EntryList[2], Stage)->FSeed2 = 3;
    Final->SetEntry(EntryList[2]);
    link->AutoForward(true);
    EXPECT_EQ(RowOfDraw(target, 2001)->FEntry, EntryList[2]);
    EXPECT_EQ(Draw->UnforwardedLinks(), 0);
    TStageEntry* se = StageEntryOf(EntryList[2], playOff);
    ASSERT_NE(se, nullptr);
    EXPECT_EQ(se->FSeed1, 2);
    EXPECT_EQ(se->FSeed2, 3);
    EXPECT_EQ(se->FStatus, escNone);
    EXPECT_TRUE(link->IsCorrect());

    // The result of the final is corrected.
    Final->SetEntry(EntryList[0]);
    EXPECT_FALSE(link->IsCorrect());
    EXPECT_EQ(Draw->InCorrectLinks(), 1);
}

TEST_F(DrawLinksTest, SwissLadderAndEmptySourcesPlaceNobody)
{
    TDraw* ladder = MakeDrawOfRows(T.get(), dtSwissLadder, 4, Generate([](TDrawGenerator& g) { g.MakeSwissLadder(4, 3); }));
    TEntry* entry = EntryList[0];
    EXPECT_EQ(NewLink(ladder, 1)->RankedEntry(entry), 0);
    EXPECT_EQ(entry, nullptr);
    TLink* loose = NewLink(nullptr, 1);
    EXPECT_EQ(loose->SourceMatch(), nullptr);
    EXPECT_EQ(loose->RankedEntry(entry), 0);
    EXPECT_EQ(loose->Status(), lsNotLinked);
    EXPECT_TRUE(NewLink(Draw, 0)->IsCorrect()) << "no place to be wrong about";
}

TEST_F(DrawLinksTest, TargetNamesTheLineWithoutASource)
{
    TLink* link = NewLink(Draw, 1);
    EXPECT_EQ(link->Target(), "");
    Semi2->SetLink(link);
    Lines[2]->SetLink(link);
    Final->SetLink(link);
    EXPECT_EQ(link->Target(), Draw->DrawName() + " Line 3");
    TDraw* group = MakeDrawOfRows(T.get(), dtRoundRobin, 4, Generate([](TDrawGenerator& g) { g.MakeRoundRobin(4, 1); }));
    TLink* other = NewLink(Draw, 1, {RowOfDraw(group, 3000)});
    EXPECT_EQ(other->Target(), group->DrawName() + " Line 3");
}

TEST_F(DrawLinksTest, LinksSortPlacesFirstThenLosers)
{
    TLinkList list;
    for (int place : {2, -1, 1, 0, -2})
        list.Add(NewLink(Draw, place));
    list.SortPosition();
    std::vector<int> places;
    for (TLink* link : list)
        places.push_back(link->FSourceRanking);
    EXPECT_EQ(places, (std::vector<int>{1, 2, 0, -1, -2}));
    EXPECT_EQ(list.FindRanking(-1), list.Get(3));
    EXPECT_EQ(list.FindRanking(5), nullptr);
}

TEST_F(DrawLinksTest, DrawListOrders)
{
    TDraw* qual = Qualifying();  // stage display order 1, the main draw's 2
    TDraw* b = T->Draws->Add();
    b->FName = "b";
    b->FDrawSize = 8;
    b->SetEvent(Event);
    TDrawList list;
    list.Add(b);
    list.Add(Draw);
    list.Add(qual);

    EXPECT_EQ(list.ItemByName("QUAL"), qual);
    EXPECT_EQ(list.ItemByName("Consolation"), nullptr);

    const auto names = [&] {
        QStringList out;
        for (TDraw* d : list)
            out << d->FName;
        return out;
    };
    list.SortSize();
    EXPECT_EQ(names(), QStringList({"Main Draw", "b", "Qual"}));
    list.SortSizeDesc();
    EXPECT_EQ(names(), QStringList({"b", "Qual", "Main Draw"}));
    // By stage: no stage, then the qualifying, then the main draw.
    list.SortFinalPositions();
    EXPECT_EQ(names(), QStringList({"b", "Qual", "Main Draw"}));

    // A main draw that feeds the qualifying is played before it.
    NewLink(Draw, 1, {RowOfDraw(qual, 4001)});
    list.SortPlayOrder();
    EXPECT_EQ(names(), QStringList({"b", "Main Draw", "Qual"}));
}

} // namespace
