// Reference setters keep the partner's back-reference list in step, and deleting a record lets
// nothing keep a pointer to it. The tests run under AddressSanitizer: a dangling pointer that is
// read again shows there.
#include "tests/model/ModelFixture.h"

using ReferencesTest = ModelTest;

TEST_F(ReferencesTest, SettersMoveTheRecordBetweenBackReferenceLists)
{
    BuildGraph();
    TEntry* doubles = T->Entries->Add();
    doubles->SetPlayer1(P1);
    doubles->SetPlayer2(P2);
    EXPECT_TRUE(P1->FEntries->Contains(doubles));
    EXPECT_TRUE(P2->FEntries->Contains(doubles));
    // Replacing the partner has two effects to check: the entry leaves the list of P2 and joins
    // that of P3. A leftover would let P2 list an entry that no longer names them.
    doubles->SetPlayer2(P3);
    EXPECT_FALSE(P2->FEntries->Contains(doubles));
    EXPECT_TRUE(P3->FEntries->Contains(doubles));

    Semi1->SetCourt(Court1);
    EXPECT_TRUE(Court1->FMatches->Contains(Semi1));
    Semi1->SetCourt(Court2);
    EXPECT_FALSE(Court1->FMatches->Contains(Semi1));
    EXPECT_TRUE(Court2->FMatches->Contains(Semi1));
    EXPECT_TRUE(Location->FCourts->Contains(Court2));
    // The test sets only a court on Semi1; the location expected is the one whose court list holds
    // Court2.
    EXPECT_EQ(Semi1->CalcLocation(), Location);

    TClub* club = T->Clubs->Add();
    P1->SetClub(club);
    TPlayer* team = T->Teams->Add();
    // Teams and players share the type TPlayer. The type is set before SetClub, so the record is
    // already a team when it joins the club and lands in FTeams, where P1 lands in FPlayers.
    team->FPlayerType = 2;
    team->SetClub(club);
    EXPECT_TRUE(club->FPlayers->Contains(P1));
    EXPECT_TRUE(club->FTeams->Contains(team));
    TTeamPlayer* membership = T->TeamPlayers->Add();
    membership->SetPlayer(P1);
    membership->SetTeam(team);
    EXPECT_TRUE(P1->FTeamPlayers->Contains(membership));
    EXPECT_TRUE(team->FTeamPlayers->Contains(membership));
    EXPECT_EQ(T->TeamPlayers->ItemByID(membership->ItemID()), membership);
    // ID 0 stands for no record, so the lookup gives null and not some item.
    EXPECT_EQ(T->TeamPlayers->ItemByID(0), nullptr);

    // Writing a round-robin grid cell's entry is refused: the cell never holds one.
    Draw->FDrawType = dtRoundRobin;
    Semi1->SetEntry(EntryList[0]);
    EXPECT_EQ(Semi1->FEntry, nullptr);
}

TEST_F(ReferencesTest, DeletingAPlayerLevelOrParaClassClearsEveryReference)
{
    BuildGraph();
    TPlayerLevel* level = T->PlayerLevels->Add();
    TParaClass* para = T->ParaClasses->Add();
    TPlayerLevelEntry* levels = T->PlayerLevelEntries->Add();
    levels->SetPlayer(P1);
    // These fields are assigned directly, with no setter that could register a back reference, so
    // deleting the level has to find its holders in another way.
    levels->FLevel1 = levels->FLevel2 = levels->FLevel3 = level;
    Event->FMinLevel = Event->FMaxLevel = level;
    Event->FParaClass = para;
    TRankingCategory* category = T->RankingCategories->Add();
    category->FLevel = level;
    category->FParaClass = para;
    TLeague* league = T->Leagues->Add();
    league->FMinLevel = league->FMaxLevel = level;
    P2->FParaClass = para;

    // Only the level and the class are deleted. Their holders stay alive, which is why their
    // fields can be read afterwards.
    level->Delete();
    para->Delete();

    EXPECT_EQ(levels->FLevel1, nullptr);
    EXPECT_EQ(levels->FLevel2, nullptr);
    EXPECT_EQ(levels->FLevel3, nullptr);
    EXPECT_EQ(Event->FMinLevel, nullptr);
    EXPECT_EQ(Event->FMaxLevel, nullptr);
    EXPECT_EQ(Event->FParaClass, nullptr);
    EXPECT_EQ(category->FLevel, nullptr);
    EXPECT_EQ(category->FParaClass, nullptr);
    EXPECT_EQ(league->FMinLevel, nullptr);
    EXPECT_EQ(P2->FParaClass, nullptr);
}

TEST_F(ReferencesTest, DeletingAPlayerRunsTheCascadeAndForgetsTheNotesAboutThem)
{
    BuildGraph();
    // Starts filling Log, from which the notifications of the cascade are read at the end.
    RecordEvents();
    TEntry* doubles = T->Entries->Add();
    doubles->SetEvent(Event);
    doubles->SetPlayer1(P1);
    doubles->SetPlayer2(P2);
    TNote* note = T->Notes->Add();
    note->FPlayer = P1;
    TPayment* payment = T->Payments->Add();
    payment->SetPlayer(P1);
    TRankingEntry* ranking = T->RankingEntries->Add();
    ranking->SetPlayer(P1);
    TAvailability* availability = T->Availabilities->Add();
    P1->FAvailability->Add(availability);
    TSubMatch* rubber = T->SubMatches->Add();
    rubber->SetTeam1Player1(P1);
    P1->Save();
    // Confirms that the saved player is in PlayersList, as the check after the delete would
    // otherwise pass without proving anything.
    ASSERT_TRUE(T->PlayersList->Contains(P1));
    // Drops what was logged while the records were built, so that the names found later come from
    // the delete.
    Log.clear();

    P1->Delete();

    EXPECT_EQ(note->FPlayer, nullptr);
    // The doubles entry survives because a partner is left: P2 moves up and the second place
    // becomes empty. The singles entry has nobody left and is deleted.
    EXPECT_EQ(doubles->FPlayer1, P2) << "the partner becomes the first player";
    EXPECT_EQ(doubles->FPlayer2, nullptr);
    // Payments, ranking entries and availabilities go with the player, while the rubber below
    // stays and only loses its pointer.
    EXPECT_EQ(T->Payments->Count(), 0);
    EXPECT_EQ(T->RankingEntries->Count(), 0);
    EXPECT_EQ(T->Availabilities->Count(), 0);
    EXPECT_EQ(rubber->FTeam1Player1, nullptr);
    EXPECT_FALSE(T->PlayersList->Contains(P1));
    EXPECT_EQ(T->Players->Count(), 3);
    // The singles entry of the player went; its line in the draw no longer holds it.
    EXPECT_EQ(Lines[0]->FEntry, nullptr);
    EXPECT_TRUE(Log.contains("DeletePlayer"));
    EXPECT_TRUE(Log.contains("DeleteEntry"));
    EXPECT_TRUE(Log.contains("DeletePayment"));
}

// The rows of a draw are deleted one after the other; a later row's delete must not read the
// sources it had before, which are gone already.
TEST_F(ReferencesTest, DeletingADrawDeletesItsRowsInAnyOrder)
{
    BuildGraph();
    // Index 0 puts the final ahead of the semi-finals that feed it, in the tournament's list and
    // in the draw's, so no walk over either list can count on sources coming first.
    T->Matches->Move(Final->Index(), 0);  // the final now comes first in the draw's row list too
    Draw->FMatches->Move(Draw->FMatches->IndexOf(Final), 0);
    TLink* link = T->Links->Add();
    link->SetSourceDraw(Draw);
    TReplacement* replacement = T->Replacements->Add();
    replacement->SetDraw(Draw);
    // The filter is one more pointer to the draw, kept on the tournament and not on a record, and
    // must be reset as well.
    T->SetDrawFilter(Draw);
    Draw->Delete();
    EXPECT_EQ(T->Matches->Count(), 0);
    EXPECT_EQ(T->Links->Count(), 0);
    EXPECT_EQ(T->Replacements->Count(), 0);
    EXPECT_EQ(T->Draws->Count(), 0);
    EXPECT_EQ(T->FDrawFilter, nullptr);
    EXPECT_TRUE(Event->FDraws->IsEmpty());
    EXPECT_TRUE(Stage->FDrawList->IsEmpty());
    // The entries outlive the draw. A row left in one of their lists would point to a deleted
    // match.
    for (TEntry* e : EntryList)
        EXPECT_TRUE(e->FMatches->IsEmpty());
}

TEST_F(ReferencesTest, DeletingALocationWithCourtsInUseLeavesNothingBehind)
{
    BuildGraph();
    // Semi1 reaches the location only through its court, Semi2 directly; the lines below add the
    // draw, both court lists of an order of play, a player's preference and the two filters as
    // further holders.
    Semi1->SetCourt(Court1);
    Semi2->SetLocation(Location);
    Draw->FCourt = Court2;
    Draw->FLocation = Location;
    TOrderOfPlay* oop = T->OrderOfPlays->Add();
    oop->FTournamentDay = Day1;
    oop->FCourts->Add(Court1);
    oop->FPrintCourts->Add(Court1);
    P1->FPreferredLocation1 = Location;
    T->SetCourtFilter(Court1);
    T->SetLocationFilter(Location);
    // Only the location is deleted by hand. Its courts go with it, so the references to each court
    // have to be cleared on the way too.
    Location->Delete();
    EXPECT_EQ(T->Courts->Count(), 0);
    EXPECT_EQ(Semi1->FCourt, nullptr);
    EXPECT_EQ(Semi2->FLocation, nullptr);
    EXPECT_EQ(Draw->FCourt, nullptr);
    EXPECT_EQ(Draw->FLocation, nullptr);
    EXPECT_TRUE(oop->FCourts->IsEmpty());
    EXPECT_TRUE(oop->FPrintCourts->IsEmpty());
    EXPECT_EQ(P1->FPreferredLocation1, nullptr);
    EXPECT_EQ(T->FCourtFilter, nullptr);
    EXPECT_EQ(T->FLocationFilter, nullptr);
}

TEST_F(ReferencesTest, DeletingADayDeletesItsOrderOfPlayAndTimeSlots)
{
    BuildGraph();
    // Stops the test if the day has no time slots, since the first one is handed to the capacity
    // below.
    ASSERT_EQ(Day1->FTournamentTimes->Count(), 4);
    TOrderOfPlay* oop = T->OrderOfPlays->Add();
    oop->FTournamentDay = Day1;
    TOrderOfPlayItem* cell = T->OrderOfPlayItems->Add();
    cell->SetOrderOfPlay(oop);
    cell->SetMatch(Semi1);
    TLocationCapacity* capacity = T->LocationCapacities->Add();
    capacity->SetLocation(Location);
    capacity->SetTournamentTime(Day1->FTournamentTimes->GetItem(0));
    Day1->Delete();
    EXPECT_EQ(T->OrderOfPlays->Count(), 0);
    EXPECT_EQ(T->OrderOfPlayItems->Count(), 0);
    EXPECT_TRUE(Semi1->FOrderOfPlayItems->IsEmpty());
    // The capacity has to outlive its time slot, as it is read here: it loses the slot and leaves
    // the location's list, but is not deleted.
    EXPECT_EQ(capacity->FTournamentTime, nullptr);
    EXPECT_TRUE(Location->FLocationCapacityList->IsEmpty());
    // The graph has two days, and the other one must not be touched.
    EXPECT_EQ(T->TournamentDays->Count(), 1);
}

// Closing a file: every collection and list is emptied and no queue, report row or filter keeps a
// pointer to a record of the closed file.
TEST_F(ReferencesTest, ClearLeavesNothingDangling)
{
    BuildGraph();
    // Fills the lists of classified matches, so that finding them empty later is the work of
    // Clear.
    T->ClassifyAllMatches();
    ASSERT_FALSE(T->UnscheduledMatches->IsEmpty());
    TOrvaneTransaction* tr = T->Transaction();
    // Between Begin and Commit the saves gather pointers in one list per kind of record: match,
    // player, entry and payment.
    tr->BeginTransaction();
    Semi1->Save();
    P1->Save();
    EntryList[0]->Save();
    T->Payments->Add()->Save();
    tr->Commit();  // no handler: the queues stay filled
    // This batch is left open across Clear, so matches are still waiting in it when the file is
    // closed.
    T->ClassifyBatch->BeginTransaction();
    Semi2->Save();
    ASSERT_EQ(T->ClassifyBatch->MatchListSave->Count(), 2);  // the semi-final and the final it feeds
    // The rows added here point to a player, a court and an event; they have to go together with
    // those records.
    TPlayerCheck* check = T->PlayerCheckList->Add();
    check->FPlayer = P1;
    TDailyMatchData* daily = T->DailyMatchDatas->Add();
    daily->FCourt = Court1;
    T->EventInfoList->Add()->FEvent = Event;
    T->SetCourtFilter(Court1);
    T->SetDrawFilter(Draw);

    T->Clear();
    T->ClassifyBatch->Commit();  // would classify freed matches if the queue had survived

    // The filtered lists point to the same matches as the unfiltered ones, so they need a check of
    // their own.
    for (TMatchList* list : {T->ScheduledMatches.get(), T->UnscheduledMatches.get(), T->FinishedMatches.get(),
                             T->FilteredScheduledMatches.get(), T->FilteredUnscheduledMatches.get(),
                             T->FilteredFinishedMatches.get()})
        EXPECT_TRUE(list->IsEmpty());
    EXPECT_TRUE(tr->MatchListSave->IsEmpty());
    EXPECT_TRUE(tr->PlayerListSave->IsEmpty());
    EXPECT_TRUE(tr->EntryListSave->IsEmpty());
    EXPECT_TRUE(tr->PaymentListSave->IsEmpty());
    EXPECT_EQ(T->PlayerCheckList->Count(), 0);
    EXPECT_EQ(T->DailyMatchDatas->Count(), 0);
    EXPECT_EQ(T->EventInfoList->Count(), 0);
    EXPECT_EQ(T->FCourtFilter, nullptr);
    EXPECT_EQ(T->FDrawFilter, nullptr);
    EXPECT_EQ(T->Matches->Count(), 0);
    EXPECT_EQ(T->Players->Count(), 0);
    EXPECT_TRUE(T->PlayersList->IsEmpty());

    // The next file loads into the same object.
    BuildGraph();
    T->ClassifyAllMatches();
    // Two semi-finals and the final make 3; matches left over from the first file would raise the
    // count.
    EXPECT_EQ(T->UnscheduledMatches->Count(), 3);
}
