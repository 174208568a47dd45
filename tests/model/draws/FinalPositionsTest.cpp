// The final places of a draw: the records of compass, double-elimination and round-robin draws, the
// worst place, the label of a place range, and the entries at a place for the lists of winners.
#include "tests/model/ModelFixture.h"

#include <map>
#include <vector>

namespace {

// The tests put entries straight onto numbered rows, so no match is played to reach a place. For
// the drawn and group formats a test fills the rows, calls CalculateFinalPositions and then reads
// each entry's record back as text. Rows must be in place before that call, because the records
// are read from the list it leaves behind. WinnerByPos is checked as well, on such records and
// directly on the small elimination graph that the set-up builds. Two further tests check how a
// draw's position shifts place labels and its worst place.
class FinalPositionsTest : public ModelTest {
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the base has to be called by hand, and
        // before the graph is built on it.
        ModelTest::SetUp();
        BuildGraph();
    }

    // A new entry standing on the rows of these plannings.
    TEntry* Place(TDraw* draw, std::initializer_list<int> plannings)
    {
        // The counter goes up before the name is made, so the names run P1, P2 and so on, and no
        // two players of a test share one.
        TEntry* e = AddStageEntry(AddPlayer(QStringLiteral("P%1").arg(++Made), gdMen))->FEntry;
        for (int planning : plannings)
            NewRow(planning, draw)->SetEntry(e);
        return e;
    }

    // The entry's record as "first-last", or "none".
    static QString RecordOf(TDraw* draw, TEntry* e)
    {
        // An entry without a record gives null here, which the tests check as the text "none".
        const TDrawFinalPosition* r = draw->DrawFinalPositionList->FindEntry(e);
        return r ? QStringLiteral("%1-%2").arg(r->Position1).arg(r->Position2) : QStringLiteral("none");
    }

    // Returns a whole vector so that one comparison covers the number of entries, their identity
    // and their order.
    static std::vector<TEntry*> Entries(const TEntryList& list) { return list.Items(); }

    // Starts at 0 for each test, since the framework builds a new fixture object every time.
    int Made = 0;
};

} // namespace

TEST_F(FinalPositionsTest, CompassOf32)
{
    TDraw* compass = AddDraw(dtCompass, 32);
    // A planning number is section * 100000 + level * 1000 + place in the level, with level 1 the
    // last. So 3001, 2001, 1001 is a run to the title in section 0, and 103001 is level 3 of
    // section 1.
    TEntry* winner = Place(compass, {3001, 2001, 1001});
    // Section 0's other semi-finalists before their play-off for third is decided.
    std::vector<TEntry*> semis = {Place(compass, {3002, 2002}), Place(compass, {3003}), Place(compass, {3004})};
    TEntry* third = Place(compass, {3005, 1003});  // on a row of the play-off for third: 1003 decides
    TEntry* fourth = Place(compass, {2004});
    TEntry* section1 = Place(compass, {103001});
    TEntry* section1Winner = Place(compass, {101001, 102001, 103002});
    TEntry* section7 = Place(compass, {702001});
    compass->CalculateFinalPositions();

    EXPECT_EQ(RecordOf(compass, winner), "1-1");
    EXPECT_EQ(RecordOf(compass, semis[0]), "2-2");  // the final's other finalist
    // With the play-off undecided both get 3-3, not a shared range 3-4.
    EXPECT_EQ(RecordOf(compass, semis[1]), "3-3");
    EXPECT_EQ(RecordOf(compass, semis[2]), "3-3");
    EXPECT_EQ(RecordOf(compass, third), "3-3");
    EXPECT_EQ(RecordOf(compass, fourth), "4-4");
    EXPECT_EQ(RecordOf(compass, section1), "17-17");
    EXPECT_EQ(RecordOf(compass, section1Winner), "17-17");
    // The entry reached level 2 but has no row 701001, so it is second in its block: 28 + 2 = 30.
    EXPECT_EQ(RecordOf(compass, section7), "30-30");  // section 7's block is 29-32
    // The list ends in place order.
    for (int i = 1; i < compass->DrawFinalPositionList->Count(); ++i)
        EXPECT_LE(compass->DrawFinalPositionList->Get(i - 1)->Position1, compass->DrawFinalPositionList->Get(i)->Position1);
}

TEST_F(FinalPositionsTest, CompassOf64QuarterFinalLosersShareTheirRange)
{
    TDraw* compass = AddDraw(dtCompass, 64);
    std::vector<TEntry*> losers;
    for (int row : {604001, 604004, 604005, 604008})
        losers.push_back(Place(compass, {row}));
    TEntry* semiFinalist = Place(compass, {604002, 603001});
    compass->CalculateFinalPositions();
    // Section 6 holds places 49-56 here. Losing with only a level 4 row means places 5-8 of the
    // section, so 48 + 5 to 48 + 8.
    for (TEntry* e : losers)
        EXPECT_EQ(RecordOf(compass, e), "53-56");
    // One level further on, the range narrows to places 3-4 of the section: 51-52.
    EXPECT_EQ(RecordOf(compass, semiFinalist), "51-52");
}

TEST_F(FinalPositionsTest, ADrawAtPosition9ShiftsItsPlacesAndItsLabels)
{
    // The third argument is the draw's position. Place 1 becomes 9, so each place moves up by 8.
    TDraw* compass = AddDraw(dtCompass, 8, 9);
    TEntry* winner = Place(compass, {1001, 2001});
    TEntry* runnerUp = Place(compass, {2002});
    TEntry* section6 = Place(compass, {602002});
    compass->CalculateFinalPositions();
    EXPECT_EQ(RecordOf(compass, winner), "9-9");
    EXPECT_EQ(RecordOf(compass, runnerUp), "10-10");
    EXPECT_EQ(RecordOf(compass, section6), "16-16");
    EXPECT_EQ(compass->FormatPlaces(1, 4), "Position 9-12");

    TDraw* qualifying = AddDraw(dtQualifying, 32, 1);
    // The end size is taken off the places: 9 - 8 = 1 and 16 - 8 = 8.
    qualifying->FDrawEndSize = 8;
    EXPECT_EQ(qualifying->FormatPlaces(9, 16), "Position 1-8");
}

TEST_F(FinalPositionsTest, MaxPositionCountsTheLinesWithAnEntry)
{
    Draw->SetPosition(5);
    // Four entries from position 5 on fill places 5 to 8: 5 + 4 - 1.
    EXPECT_EQ(Draw->MaxPosition(), 8);
    Lines[3]->SetEntry(nullptr);
    EXPECT_EQ(Draw->MaxPosition(), 7);
    for (TMatch* line : Lines)
        line->SetEntry(nullptr);
    // Without entries the same sum would give 4, but the result does not fall below the draw's own
    // position.
    EXPECT_EQ(Draw->MaxPosition(), 5);
}

TEST_F(FinalPositionsTest, DoubleEliminationAndMatchplayPlaces)
{
    TDraw* de = AddDraw(dtDoubleElimination, 8);
    TEntry* champion = Place(de, {1001, 2001, 3001});
    TEntry* runnerUp = Place(de, {2002, 102001});  // came through the second part
    TEntry* third = Place(de, {102002, 103001});
    TEntry* fourth = Place(de, {103002});
    TEntry* fifth = Place(de, {104003});
    de->CalculateFinalPositions();
    EXPECT_EQ(RecordOf(de, champion), "1-1");
    EXPECT_EQ(RecordOf(de, runnerUp), "2-2");
    EXPECT_EQ(RecordOf(de, third), "3-3");
    EXPECT_EQ(RecordOf(de, fourth), "4-4");
    EXPECT_EQ(RecordOf(de, fifth), "5-6");

    TEntryList list;
    de->WinnerByPos(&list, 3);
    EXPECT_EQ(Entries(list), std::vector<TEntry*>{third});
    // The list still holds the third-placed entry from the call before, so the empty result also
    // shows that each call replaces the contents.
    de->WinnerByPos(&list, 5);  // a shared range is no single place
    EXPECT_TRUE(list.IsEmpty());

    TDraw* matchplay = AddDraw(dtMatchplay, 16);
    TEntry* mp1 = Place(matchplay, {3001, 4001});
    TEntry* mp2 = Place(matchplay, {4002});
    TEntry* mp8 = Place(matchplay, {104004});
    matchplay->CalculateFinalPositions();
    EXPECT_EQ(RecordOf(matchplay, mp1), "1-1");
    EXPECT_EQ(RecordOf(matchplay, mp2), "2-2");
    EXPECT_EQ(RecordOf(matchplay, mp8), "8-8");
    matchplay->WinnerByPos(&list, 2);
    EXPECT_EQ(Entries(list), std::vector<TEntry*>{mp2});
}

TEST_F(FinalPositionsTest, RoundRobinRecordsFollowTheRanking)
{
    TDraw* group = AddDraw(dtRoundRobin, 4, 3);
    std::vector<TEntry*> entries;
    // Ranks are final places already: in this draw at position 3, rank 3 is recorded as 3-3 with
    // no further shift. Rank 0 means unranked and leaves no record.
    const int ranks[] = {3, 4, 4, 0};
    for (int i = 0; i < 4; ++i) {
        TEntry* e = Place(group, {(i + 1) * 1000});
        // Has to come before the next line, which writes through FEntryStats.
        group->FMatches->Get(i)->AddRankingStats();
        group->FMatches->Get(i)->FEntryStats->FCalcRanking = ranks[i];
        entries.push_back(e);
    }
    group->FMatches->Get(1)->FEntryStats->FManualRanking = 5;  // a manual rank counts
    group->CalculateFinalPositions();
    EXPECT_EQ(RecordOf(group, entries[0]), "3-3");
    EXPECT_EQ(RecordOf(group, entries[1]), "5-5");
    EXPECT_EQ(RecordOf(group, entries[2]), "4-4");
    EXPECT_EQ(RecordOf(group, entries[3]), "none");
    // Three records exist, in the order 3, 4, 5, so the entry moved to 5 by hand is last although
    // its row is second.
    EXPECT_EQ(group->DrawFinalPositionList->Get(2)->Entry, entries[1]);

    for (int i = 0; i < 4; ++i)
        group->FRankingList->Add(group->FMatches->Get(i));
    TEntryList list;
    group->WinnerByPos(&list, 4);
    // Two entries have the calculated rank 4, but the manual 5 takes the other one out.
    EXPECT_EQ(Entries(list), std::vector<TEntry*>{entries[2]});
}

TEST_F(FinalPositionsTest, WinnersOfAnEliminationDraw)
{
    // Ames beat Baker and Clark beat Dunn; Ames won the final.
    Semi1->SetEntry(EntryList[0]);
    Semi2->SetEntry(EntryList[2]);
    Final->SetEntry(EntryList[0]);
    TEntryList list;
    Draw->WinnerByPos(&list, 1);
    EXPECT_EQ(Entries(list), std::vector<TEntry*>{EntryList[0]});
    Draw->WinnerByPos(&list, 2);
    // The runner-up is the semi-final winner who did not win the final.
    EXPECT_EQ(Entries(list), std::vector<TEntry*>{EntryList[2]});
    Draw->WinnerByPos(&list, 3);  // without a play-off both losing semi-finalists are third
    EXPECT_EQ(Entries(list), (std::vector<TEntry*>{EntryList[1], EntryList[3]}));
    Draw->WinnerByPos(&list, 4);
    EXPECT_TRUE(list.IsEmpty());

    // From here on third place is no longer shared: the entry on row 1003 is third and the one on
    // row 1004 fourth.
    Draw->FPlayOffSize = 4;
    TMatch* playOff = NewRow(1003);
    playOff->SetEntry(EntryList[3]);
    NewRow(1004)->SetEntry(EntryList[1]);
    Draw->WinnerByPos(&list, 3);
    EXPECT_EQ(Entries(list), std::vector<TEntry*>{EntryList[3]});
    Draw->WinnerByPos(&list, 4);
    EXPECT_EQ(Entries(list), std::vector<TEntry*>{EntryList[1]});

    // The consolation's winner and runner-up; none with a repechage.
    TMatch* consFinal = NewRow(101001);
    TMatch* consSide1 = NewRow(102001);
    TMatch* consSide2 = NewRow(102002);
    // The final is linked to both its sides, and its runner-up is the side whose entry did not
    // win. Negative places ask for the consolation: -1 its winner, -2 its runner-up.
    consFinal->FSource1 = consSide1;
    consFinal->FSource2 = consSide2;
    consSide1->SetEntry(EntryList[1]);
    consSide2->SetEntry(EntryList[3]);
    consFinal->SetEntry(EntryList[3]);
    Draw->WinnerByPos(&list, -1);
    EXPECT_EQ(Entries(list), std::vector<TEntry*>{EntryList[3]});
    Draw->WinnerByPos(&list, -2);
    EXPECT_EQ(Entries(list), std::vector<TEntry*>{EntryList[1]});
    // The consolation rows stay filled, so the empty list comes from the consolation type alone.
    Draw->FConsolation = ctRepechageAllRounds;
    Draw->WinnerByPos(&list, -1);
    EXPECT_TRUE(list.IsEmpty());
}
