// The roster's entry commands on the selected rows: renumbering, statuses and consolation sign-in in one
// transaction, deleting with its refusals, partners, moves, the qualifying finalists, the event dialogs
// opened by name, Make Draw's checks and the chip list.
#include "tests/views/roster/RosterFixture.h"

#include "tests/support/PdfPrinter.h"

#include "model/core/Transaction.h"
#include "platform/report/Printers.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/roster/RosterEntryCommands.h"
#include "views/roster/RosterLaunchers.h"

namespace {

// Runs the commands on a real roster view. Questions and errors go to Prompts, which records the
// text and gives the queued answers, and finished transactions leave their type in Commits, so a
// test can check both what the user saw and what was written.
class RosterEntryCommandsTest : public RosterViewTest {
  protected:
    void SetUp() override
    {
        // The base has to run first, because the commit handler is hung on what it sets up.
        RosterViewTest::SetUp();
        // The database's part of a commit: the queues are written and emptied.
        T->FOnCommitTransaction = [this] {
            // One number is added per commit. A list with a single value therefore proves the kind
            // of the commit and also that several changed rows shared one transaction.
            Commits << T->Transaction()->EntryListType;
            T->Transaction()->ClearQueues();
        };
    }
    TRosterEntryCommands& Commands() const { return Views->RosterEntryCommands(); }
    // Looked up at each call, because the active list changes with the tab. A pointer kept from
    // before a tab switch would be to the wrong list.
    TOrvaneListview* List() const { return Roster().GetActiveEntryListview(); }
    // Selects the rows of these entries in the active list, and only them.
    void Select(std::initializer_list<TEntry*> entries)
    {
        TOrvaneListview* list = List();
        // An entry that has no row in the active list is passed over silently, so a test has to
        // switch to the right tab before it selects.
        list->clearSelection();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            for (TEntry* entry : entries)
                if (TRosterView::ItemEntry(list->topLevelItem(row)) == entry)
                    list->topLevelItem(row)->setSelected(true);
    }
    // Puts the entry on a draw line of a draw of the stage.
    void PutInDraw(TEntry* entry, TStage* stage)
    {
        // Each call makes a draw of its own, so two entries put in a draw do not share one. The
        // entry takes the first row of FMatches, which is enough for it to count as having a
        // match.
        TDraw* draw = MakeEliminationDraw8(T.get());
        draw->SetEvent(entry->FEvent);
        draw->SetStage(stage);
        (*draw->FMatches)[0]->SetEntry(entry);
    }
    // Enters the player and sets the accept type and position that renumbering and the online
    // entry check work on.
    TEntry* Accepted(TEvent* event, TStage* stage, const QString& name, int acceptType, int position)
    {
        TEntry* entry = Enter(event, stage, name);
        entry->FAcceptType = acceptType;
        entry->FAcceptPosition = position;
        // Validated, so that the tests of accept types and positions do not depend on the
        // validation of the player.
        entry->FPlayer1->FValidated = true;
        return entry;
    }
    // Counts the rows on screen and not the event's entries, so it also shows whether the list was
    // refreshed after a command.
    static int PlayerCount(const TOrvaneListview* list) { return list->topLevelItemCount(); }
    // Whether the collection still holds the item, without reading an item that is gone.
    template <class TItems, class TItem> static bool Holds(const TItems& items, const TItem* item)
    {
        // Compares addresses only, which is what allows the question to be asked about an entry
        // the command has just deleted.
        for (const auto* held : items)
            if (held == item)
                return true;
        return false;
    }

    ScopedPrompter Prompts;
    QList<int> Commits;
};

TEST_F(RosterEntryCommandsTest, RenumberClosesTheGapsOfTheStagesAcceptTypeOnly)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw, stLuckyLosers});
    TStage* main = StageOf(event, stMainDraw);
    // Nine is entered before Seven and Three before Zero, so numbering by order of entry would
    // give another result. By old position 3, 7 and 9 become 1, 2 and 3. Position 0 stays 0, and
    // Qual keeps 5 because its accept type is not the stage's.
    TEntry* e3 = Accepted(event, main, "Three", acMain, 3);
    TEntry* e0 = Accepted(event, main, "Zero", acMain, 0);
    TEntry* e9 = Accepted(event, main, "Nine", acMain, 9);
    TEntry* e7 = Accepted(event, main, "Seven", acMain, 7);
    TEntry* qual = Accepted(event, main, "Qual", acQual, 5);
    ShowRosterOf(event);
    Commands().entryRenumberExecute();
    EXPECT_EQ(e3->FAcceptPosition, 1);
    EXPECT_EQ(e0->FAcceptPosition, 0);
    EXPECT_EQ(e7->FAcceptPosition, 2);
    EXPECT_EQ(e9->FAcceptPosition, 3);
    EXPECT_EQ(qual->FAcceptPosition, 5);

    // A Lucky Losers list is not numbered.
    TEntry* lucky = Accepted(event, StageOf(event, stLuckyLosers), "Lucky", acAlternate, 4);
    // The second tab is the Lucky Losers list. Numbering it would have turned position 4 into 1.
    Roster().TabSetEntries()->setCurrentIndex(1);
    Commands().entryRenumberExecute();
    EXPECT_EQ(lucky->FAcceptPosition, 4);
}

TEST_F(RosterEntryCommandsTest, StatusToAlternatesSkipsAnEntryInTheDrawAndCommitsOnce)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw});
    TStage* main = StageOf(event, stMainDraw);
    TEntry* drawn = Enter(event, main, "Drawn");
    TEntry* free = Enter(event, main, "Free");
    PutInDraw(drawn, main);
    ShowRosterOf(event);
    Select({drawn, free});
    // The result is the number of entries changed: two are selected, the drawn one is refused, so
    // it is 1.
    EXPECT_EQ(Commands().SetEntryStatus(List(), escToAlternateList), 1);
    EXPECT_EQ(free->FStageEntries->FindStage(main)->FStatus, escToAlternateList);
    // The refused entry keeps its old status, while the free one in the same selection is changed.
    EXPECT_EQ(drawn->FStageEntries->FindStage(main)->FStatus, escNone);
    EXPECT_EQ(Prompts->Messages,
              QStringList({drawn->Caption(false) + " is still in the draw and cannot be set to alternates list."}));
    // One commit for the whole selection, and the transaction is closed afterwards even though a
    // row was refused.
    EXPECT_EQ(Commits, QList<int>({eltStatusListType}));
    EXPECT_FALSE(T->Transaction()->InTransaction());

    // ">Qual" has its own text; another status changes both.
    Prompts->Messages.clear();
    Select({drawn, free});
    EXPECT_EQ(Commands().SetEntryStatus(List(), escToQualifyingList), 1);
    // value(0) gives an empty string when no message came, so a missing message fails the
    // comparison instead of reading outside the list.
    EXPECT_EQ(Prompts->Messages.value(0),
              drawn->Caption(false) + " is still in the draw and cannot be set to qualifying list.");
    // A wild card does not take the entry off the list, so being in the draw is no obstacle and
    // both rows count.
    EXPECT_EQ(Commands().SetEntryStatus(List(), escWildCard), 2);
    EXPECT_EQ(drawn->FStageEntries->FindStage(main)->FStatus, escWildCard);
    // Nothing selected: nothing done, nothing committed.
    List()->clearSelection();
    // Empties the record of the earlier calls, so that the last check sees just the call with no
    // selection.
    Commits.clear();
    EXPECT_EQ(Commands().SetEntryStatus(List(), escWildCard), 0);
    EXPECT_TRUE(Commits.isEmpty());
}

TEST_F(RosterEntryCommandsTest, StatusChangesEndedByAnExceptionAreRolledBackWholeAndLeaveNoTransactionOpen)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw});
    TStage* main = StageOf(event, stMainDraw);
    TEntry* first = Enter(event, main, "First");
    TEntry* second = Enter(event, main, "Second");
    // Both entries are in a draw, so whichever row is handled first brings up a refusal, and with
    // it the exception.
    PutInDraw(first, main);
    PutInDraw(second, main);
    ShowRosterOf(event);
    Select({first, second});
    // The message about the last row throws, as a failing prompt would.
    struct TThrowingPrompter : IPrompter {
        int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons) override { throw std::runtime_error("prompt"); }
    };
    int rollbacks = 0;
    // Counts the rollbacks, as Commits can show only that nothing was committed and not that the
    // transaction was given up.
    T->FOnRollbackTransaction = [&] { ++rollbacks; };
    // The recording prompter is kept and put back after the call. EXPECT_THROW catches the
    // exception, so the line that restores it is reached.
    const auto saved = SetPrompter(std::make_shared<TThrowingPrompter>());
    EXPECT_THROW(Commands().SetEntryStatus(List(), escToAlternateList), std::runtime_error);
    SetPrompter(saved);
    EXPECT_TRUE(Commits.isEmpty()) << "nothing of the half-done change is written";
    EXPECT_EQ(rollbacks, 1);
    // Changes left in the queues would be written with the next commit, so both have to be empty
    // after the rollback.
    EXPECT_TRUE(T->Transaction()->EntryListSave->IsEmpty());
    EXPECT_TRUE(T->Transaction()->StageEntryListSave->IsEmpty());
    EXPECT_FALSE(T->Transaction()->InTransaction());
    // A Qt widget with its updates off is not repainted. The list must have them on again on the
    // way out through an exception too.
    EXPECT_TRUE(List()->updatesEnabled());
}

TEST_F(RosterEntryCommandsTest, ConsolationSignInSetsEverySelectedEntryInOneCommit)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw});
    TStage* main = StageOf(event, stMainDraw);
    TEntry* a = Enter(event, main, "A");
    TEntry* b = Enter(event, main, "B");
    TEntry* c = Enter(event, main, "C");
    ShowRosterOf(event);
    // B stands between the two selected entries and must stay at 0, which shows that the command
    // goes by the selection and not by a range of rows.
    Select({a, c});
    int summaries = 0;
    // The summary is refreshed once per command and not once per entry: two entries change below
    // and the count is 1.
    Commands().SetOnShowEntrySummary([&summaries] { ++summaries; });
    // Run through the action's name, so the link from the menu action to the command is tested as
    // well.
    Host->Actions().Find("EntrySignInConsolationSignedIn")->Run();
    EXPECT_EQ(a->FSignedInConsolation, 1);
    EXPECT_EQ(b->FSignedInConsolation, 0);
    EXPECT_EQ(c->FSignedInConsolation, 1);
    EXPECT_EQ(Commits, QList<int>({eltSignIn}));
    EXPECT_EQ(summaries, 1);
    Host->Actions().Find("EntrySignInConsolationNone")->Run();
    EXPECT_EQ(a->FSignedInConsolation, 0);
    // The callback refers to a local variable of this test. It is taken off here so that nothing
    // can call it once that variable is gone.
    Commands().SetOnShowEntrySummary(nullptr);
}

TEST_F(RosterEntryCommandsTest, DeleteGathersTheRefusalsIntoOneErrorAndDeletesTheRest)
{
    UseEdition(0);
    TEvent* event = AddEventWithStages("Open Singles", {stMainDraw});
    TStage* main = StageOf(event, stMainDraw);
    TEntry* one = Enter(event, main, "One");
    TEntry* two = Enter(event, main, "Two");
    TEntry* three = Enter(event, main, "Three");
    // One and Three have a match and will be refused, which leaves Two as the entry that can go.
    PutInDraw(one, main);
    PutInDraw(three, main);
    const QString caption1 = one->Caption(false);
    const QString caption3 = three->Caption(false);
    // Fetched now, because the entry that leads to this player is deleted by the command.
    TPlayer* lonely = two->FPlayer1;
    ShowRosterOf(event);
    Host->ShowView(viRoster);
    Select({one, two, three});
    // Yes removes the entries and No keeps the player who is then in no event. The last message is
    // an error, so no answer is queued for it.
    Prompts->Answers = {mrYes, mrNo};
    Commands().EntryDeleteEntryExecute();
    // An ASSERT, because the lines below index the messages and must not run with fewer than
    // three.
    ASSERT_EQ(Prompts->Messages.size(), 3);
    EXPECT_EQ(Prompts->Messages[0],
              "Are you sure you want to remove 3 entries from the event " + event->FullName() + "?");
    // The question about the player comes before the refusals. Those are collected while the rows
    // are worked through and shown together at the end.
    EXPECT_EQ(Prompts->Messages[1],
              QStringLiteral("%1 is not in any event. Do you want to delete %1 from the tournament?")
                  .arg(lonely->FormatName()));
    // From the last row to the first: three, then one.
    EXPECT_EQ(Prompts->Messages[2], caption3 + " cannot be deleted. This entry is still in 1 or more matches\r\n" +
                                        caption1 + " cannot be deleted. This entry is still in 1 or more matches\r\n");
    // The refusals do not undo the deletion of Two: one entry is gone and the refused ones are
    // still held.
    EXPECT_FALSE(Holds(*T->Entries, two));
    EXPECT_TRUE(Holds(*T->Entries, one));
    EXPECT_TRUE(Holds(*T->Players, lonely));
    // Three rows less the deleted one. The tab's count has to follow the list.
    EXPECT_EQ(PlayerCount(List()), 2);
    EXPECT_EQ(TabTexts(), QStringList({"Main Draw - 2"}));
}

TEST_F(RosterEntryCommandsTest, DeleteRefusesOnlineSinglesEntriesInTheSeniorsEditionAndOffersTheOrphanedPlayer)
{
    UseEdition(6);
    TEvent* singles = AddEventWithStages("Men's Singles", {stMainDraw});
    TEvent* doubles = AddEventWithStages("Men's Doubles", {stMainDraw}, gtDoubles);
    // This entry and the doubles pair have the same accept type and validated first players. The
    // kind of event decides that one is refused and the other deleted.
    TEntry* online = Accepted(singles, StageOf(singles, stMainDraw), "Online", acQual, 1);
    TEntry* pair = Accepted(doubles, StageOf(doubles, stMainDraw), "Pair", acQual, 1);
    TPlayer* partner = AddPlayer("Partner", "Second");
    pair->SetPlayer2(partner);
    // A master-list player may have come without a name: the entry is named by the member id. The refusal
    // comes without the question first, as the answer would change nothing.
    TEntry* nameless = Accepted(singles, StageOf(singles, stMainDraw), "", acQual, 2);
    // With both names empty there is no caption to show, and the message falls back on the member
    // ID.
    nameless->FPlayer1->FName.clear();
    nameless->FPlayer1->FFirstName.clear();
    nameless->FPlayer1->SetMemberID(QStringLiteral("S-4711"));
    ShowRosterOf(singles);
    const struct {
        TEntry* Entry;
        QString Message;
    } cases[] = {{online, online->Caption(false) + " cannot be deleted. This is an online entry."},
                 {nameless, "The player with member ID S-4711 cannot be deleted. This is an online entry."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        Prompts->Messages.clear();
        Select({c.Entry});
        Commands().EntryDeleteEntryExecute();
        // The refusal is the only message, which also proves that no question was asked before it.
        EXPECT_EQ(Prompts->Messages, QStringList{c.Message});
        EXPECT_TRUE(Holds(*T->Entries, c.Entry));
    }

    // A doubles entry of the same kind goes; Yes deletes its orphaned players.
    Prompts->Messages.clear();
    ShowRosterOf(doubles);
    Select({pair});
    Commands().EntryDeleteEntryExecute();
    EXPECT_FALSE(Holds(*T->Entries, pair));
    EXPECT_FALSE(Holds(*T->Players, partner));
    // The question about the entry and one for each of the two players left without an event. No
    // answers are queued, so this relies on the prompter's own answer counting as Yes.
    EXPECT_EQ(Prompts->Messages.size(), 3);
}

TEST_F(RosterEntryCommandsTest, DeleteOnTheLuckyLosersListTakesOnlyThatPlaceFromAnEntryOnAnotherList)
{
    UseEdition(0);
    TEvent* event = AddEventWithStages("Open Singles", {stMainDraw, stLuckyLosers});
    TStage* main = StageOf(event, stMainDraw);
    TStage* lucky = StageOf(event, stLuckyLosers);
    TEntry* both = Enter(event, main, "Both");
    // Gives the same entry a second stage place instead of making a second entry, so it is on both
    // lists.
    Place(both, lucky);
    TEntry* only = Enter(event, lucky, "Only");
    ShowRosterOf(event);
    Roster().TabSetEntries()->setCurrentIndex(1);
    Select({both});
    Commands().EntryDeleteEntryExecute();
    EXPECT_EQ(Prompts->Messages.value(0),
              "Are you sure you want to remove " + both->Caption(false) + " from the Lucky Losers?");
    // The entry and its main draw place remain, and just the Lucky Losers place is taken away.
    EXPECT_TRUE(Holds(*T->Entries, both));
    EXPECT_NE(both->FStageEntries->FindStage(main), nullptr);
    EXPECT_EQ(both->FStageEntries->FindStage(lucky), nullptr);
    Select({only});
    // This entry is on no other list, so removing its place removes the entry. The No is for the
    // question about the player, who is then in no event.
    Prompts->Answers = {mrYes, mrNo};
    Commands().EntryDeleteEntryExecute();
    EXPECT_FALSE(Holds(*T->Entries, only));

    // Not on the Entries page of the roster: nothing is deleted, and the user is told where entries are deleted.
    Select({both});
    Roster().TabSetEntries()->setCurrentIndex(0);
    Select({both});
    // Leaves the Entries page with a row still selected, so the refusal comes from the page and
    // not from an empty selection.
    Roster().PageControl4()->setCurrentIndex(1);
    Prompts->Messages.clear();
    Commands().EntryDeleteEntryExecute();
    EXPECT_EQ(Prompts->Messages, QStringList{"Entries are deleted from an entry list of the Roster view: show the "
                                             "event's entry lists there first."});
    EXPECT_TRUE(Holds(*T->Entries, both));
}

TEST_F(RosterEntryCommandsTest, PartnerOfTheSecondPlayerWithoutANewOneLeavesThatPlayerAloneInFirstPlace)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Doubles", {stMainDraw, stQualifying}, gtDoubles);
    TStage* main = StageOf(event, stMainDraw);
    TEntry* pair = Enter(event, main, "First");
    TPlayer* first = pair->FPlayer1;
    TPlayer* second = AddPlayer("Second", "Player");
    pair->SetPlayer2(second);
    // The player passed is the one who stays in the entry, and the last argument is the new
    // partner. With the second player staying and no new partner, he moves up to first place and
    // the second becomes empty.
    Commands().SetEntryPartner(pair, second, true, nullptr);
    EXPECT_EQ(pair->FPlayer1, second);
    EXPECT_EQ(pair->FPlayer2, nullptr);
    EXPECT_TRUE(pair->FPartnerWanted);
    // The former first player has an entry of his own in the same stages.
    ASSERT_EQ(first->FEntries->Count(), 1);
    TEntry* own = (*first->FEntries)[0];
    EXPECT_EQ(own->FEvent, event);
    EXPECT_EQ(own->FPlayer1, first);
    EXPECT_NE(own->FStageEntries->FindStage(main), nullptr);
}

TEST_F(RosterEntryCommandsTest, NewPartnerWhoseOtherEntryHasMatchesIsRefusedAndNothingChanges)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Doubles", {stMainDraw}, gtDoubles);
    TStage* main = StageOf(event, stMainDraw);
    TEntry* pair = Enter(event, main, "First");
    TEntry* other = Enter(event, main, "Wanted");
    TPlayer* wanted = other->FPlayer1;
    // The wanted player already has an entry in this event. Making the pair would delete that
    // entry, and a match prevents it.
    PutInDraw(other, main);
    Commands().SetEntryPartner(pair, pair->FPlayer1, false, wanted);
    EXPECT_EQ(Prompts->Messages,
              QStringList({other->Caption(false) + " cannot be deleted. This entry is still in 1 or more matches"}));
    // The refusal comes before the pair is touched, so there is no half-made pair: the second
    // place is still empty and the other entry keeps its player.
    EXPECT_EQ(pair->FPlayer2, nullptr);
    EXPECT_TRUE(Holds(*T->Entries, other));
    EXPECT_EQ(other->FPlayer1, wanted);

    // Without matches the other entry goes and the pair is made.
    (*other->FMatches)[0]->SetEntry(nullptr);
    // The list now has two rows. When the pair is made it must drop to one, which the row count
    // below checks.
    ShowRosterOf(event);
    Commands().SetEntryPartner(pair, pair->FPlayer1, false, wanted);
    EXPECT_EQ(pair->FPlayer2, wanted);
    EXPECT_FALSE(Holds(*T->Entries, other));
    EXPECT_EQ(PlayerCount(List()), 1);
}

TEST_F(RosterEntryCommandsTest, MoveToEventInTheSeniorsEditionAsksFirstAndChecksBothPlayersAges)
{
    UseEdition(6);
    // The ages are worked out for this year: someone born in 1950 is 75 and someone born in 1985
    // is 40, against a lowest age of 60 in the target event.
    T->FTournamentYear = 2025;
    TEvent* source = AddEventWithStages("Men's Doubles 35", {stMainDraw}, gtDoubles);
    TEvent* target = AddEventWithStages("Men's Doubles 60", {stMainDraw}, gtDoubles);
    target->FMinAge = 60;
    TStage* main = StageOf(source, stMainDraw);
    // The variable is named for the pair, not its first player. That player is old enough, and it
    // is the partner added below who is too young, so a check of the first player alone would let
    // the pair through.
    TEntry* young = Enter(source, main, "Old");
    young->FPlayer1->SetDateOfBirth(EncodeDate(1950, 1, 1));
    TPlayer* junior = AddPlayer("Young", "Partner");
    junior->SetDateOfBirth(EncodeDate(1985, 1, 1));
    young->SetPlayer2(junior);
    TEntry* fine = Enter(source, main, "Fine");
    fine->FPlayer1->SetDateOfBirth(EncodeDate(1950, 1, 1));
    ShowRosterOf(source);
    Select({young, fine});
    TEvent* offered = nullptr;
    // Plays the selection dialog: it notes the event it was opened for and picks the target. The
    // registration lasts as long as the object, so the second half of the test uses it as well.
    TScopedLauncher<TSelectEventLauncher> select(SelectEventLauncherName(), [&](TEvent* from, TEvent*& chosen) {
        offered = from;
        chosen = target;
        return true;
    });
    Commands().EntryMoveToEventExecute();
    EXPECT_EQ(offered, source);
    // The general question is answered first, with no answer queued, and the age refusal follows
    // it.
    ASSERT_GE(Prompts->Messages.size(), 2);
    EXPECT_TRUE(Prompts->Messages[0].startsWith("You must not move a player to another age group event"));
    EXPECT_EQ(Prompts->Messages[1], junior->FLName() + " is too young for event " + target->FullName() + ".");
    // The refused pair stays where it was while the other selected entry still moves, so one
    // refusal does not end the command.
    EXPECT_EQ(young->FEvent, source);
    EXPECT_EQ(fine->FEvent, target);

    // No to the question ends the command before the dialog.
    offered = nullptr;
    Select({young});
    Prompts->Answers = {mrNo};
    Commands().EntryMoveToEventExecute();
    // Still null, so the dialog was not opened after the No.
    EXPECT_EQ(offered, nullptr);
}

TEST_F(RosterEntryCommandsTest, CopyQualifyingFinalistsKeepsAnExistingMainStatusAndPassesOverAnUndecidedFinal)
{
    UseEdition(0);
    TEvent* event = AddEventWithStages("Open Singles", {stQualifying, stMainDraw, stLuckyLosers});
    TStage* qual = StageOf(event, stQualifying);
    TStage* main = StageOf(event, stMainDraw);
    TDraw* draw = MakeEliminationDraw8(T.get());
    draw->SetEvent(event);
    draw->SetStage(qual);
    // The draw has to be a qualifying draw of the qualifying stage, since its final supplies the
    // finalists.
    draw->FDrawType = dtQualifying;
    // The draw's three rounds: the final (no row after it) is decided by side 2; lines 1 and 5 reach it.
    TMatch* final = nullptr;
    // Draw lines have no source and earlier matches have a next one, so the match that has a
    // source and no next match is the final.
    for (TMatch* match : *draw->FMatches)
        if (match->FSource1 && !match->FWinnerTo)
            final = match;
    ASSERT_NE(final, nullptr);
    TEntry* winner = Enter(event, qual, "Winner");
    TEntry* loser = Enter(event, qual, "Loser");
    TEntry* seeded = Enter(event, qual, "Seeded");
    // The entries are put directly on the two rows that feed the final, so no earlier round has to
    // be played. With side 2 as winner, FSource2's entry goes to the main draw as a qualifier and
    // the other to the Lucky Losers.
    final->FSource1->SetEntry(loser);
    final->FSource2->SetEntry(winner);
    final->FWinner = wnSide2;
    TStageEntry* kept = Place(seeded, main);
    kept->FStatus = escWildCard;
    ShowRosterOf(event);
    Commands().EntryCopyQualifyingFinalistsExecute();
    ASSERT_NE(winner->FStageEntries->FindStage(main), nullptr);
    EXPECT_EQ(winner->FStageEntries->FindStage(main)->FStatus, escQualifier);
    EXPECT_NE(loser->FStageEntries->FindStage(StageOf(event, stLuckyLosers)), nullptr);
    EXPECT_EQ(kept->FStatus, escWildCard);

    // An undecided final is passed over.
    final->FWinner = wnNone;
    // The place from the first run is taken away again. If it were left, the check below could not
    // tell an undecided final from an old result.
    winner->FStageEntries->FindStage(main)->Delete();
    Commands().EntryCopyQualifyingFinalistsExecute();
    EXPECT_EQ(winner->FStageEntries->FindStage(main), nullptr);
}

TEST_F(RosterEntryCommandsTest, EventDialogsOpenByNameAndStayDisabledWithoutTheirLaunchers)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw, stQualifying});
    ShowRosterOf(event);
    // The enabled state is worked out in this call, so it has to be repeated after launchers are
    // registered, as is done below.
    Commands().UpdateEntryActions();
    for (const char* name : {"EntryAutoSeed", "EntryAutoAccept", "EntrySplitEvent", "EntryInsertEntry", "EntryMakeDraw",
                             "EntryChipNumbers"})
        EXPECT_FALSE(Host->Actions().Find(name)->isEnabled()) << name;
    // Renumbering opens no dialog and so does not depend on a launcher.
    EXPECT_TRUE(Host->Actions().Find("entryRenumber")->isEnabled());

    // The seeding dialog gets a stage along with the event, the other two get the event alone, and
    // the records are kept accordingly.
    QList<std::pair<TEvent*, TStage*>> seeded;
    QList<TEvent*> accepted, split;
    TScopedLauncher<TAutoSeedLauncher> seed(AutoSeedLauncherName(), [&](QWidget*, TEvent* e, TStage* s) {
        seeded << std::make_pair(e, s);
        return true;
    });
    TScopedLauncher<TAutoAcceptLauncher> accept(AutoAcceptLauncherName(), [&](QWidget*, TEvent* e) {
        accepted << e;
        return true;
    });
    TScopedLauncher<TSplitEventLauncher> splitter(SplitEventLauncherName(), [&](QWidget*, TEvent* e) {
        split << e;
        return true;
    });
    Commands().UpdateEntryActions();
    EXPECT_TRUE(Host->Actions().Find("EntryAutoSeed")->isEnabled());
    EXPECT_TRUE(Host->Actions().Find("EntrySplitEvent")->Execute());
    EXPECT_TRUE(Host->Actions().Find("EntryAutoAccept")->Execute());
    // Seeding works on the list that is showing, so the launcher must receive the qualifying stage
    // and not the main draw.
    Roster().TabSetEntries()->setCurrentIndex(1);
    EXPECT_TRUE(Host->Actions().Find("EntryAutoSeed")->Execute());
    EXPECT_EQ(seeded, (QList<std::pair<TEvent*, TStage*>>{{event, StageOf(event, stQualifying)}}));
    EXPECT_EQ(accepted, QList<TEvent*>({event}));
    EXPECT_EQ(split, QList<TEvent*>({event}));

    // A section is split through its parent event.
    TEvent* parent = AddEventWithStages("All Singles", {stMainDraw});
    event->SetParentEvent(parent);
    ShowRosterOf(event);
    Commands().EntrySplitEventExecute();
    EXPECT_EQ(Prompts->Messages.value(0), "You cannot split this event.\r\nPlease use event All Singles.");
    // The count is still 1 from the earlier call: the section was refused before the dialog was
    // opened.
    EXPECT_EQ(split.size(), 1);
}

TEST_F(RosterEntryCommandsTest, PropertiesIsOfferedOnlyWhereTheEditionsEntryDialogIsRegistered)
{
    // Each round uses the launcher name of its own edition, so an edition whose name was mixed up
    // with another's would fail with its number in the message.
    for (const int edition : {0, 1, 2, 5, 6, 7, 8}) {
        UseEdition(edition);
        TEvent* event = AddEventWithStages(QStringLiteral("Singles %1").arg(edition), {stMainDraw});
        ShowRosterOf(event);
        {
            // Another edition's dialog does not count.
            TScopedLauncher<TEntryPropertiesLauncher> other(EntryPropertiesLauncherName(edition == 1 ? 2 : 1),
                                                            [](QWidget*, TEntry*, QTreeWidget*) { return true; });
            // The launcher registered in this block belongs to edition 1, or to 2 when 1 is being
            // tested, so it is a foreign one in every round. It is gone at the closing brace,
            // before the edition's own is registered.
            Commands().UpdateEntryActions();
            EXPECT_FALSE(Host->Actions().Find("EntryListProperties")->isEnabled()) << "edition " << edition;
        }
        TScopedLauncher<TEntryPropertiesLauncher> own(EntryPropertiesLauncherName(edition),
                                                      [](QWidget*, TEntry*, QTreeWidget*) { return true; });
        Commands().UpdateEntryActions();
        EXPECT_TRUE(Host->Actions().Find("EntryListProperties")->isEnabled()) << "edition " << edition;
    }
}

TEST_F(RosterEntryCommandsTest, EntryPropertiesOpensTheEditionsDialogAndReplacePartnerItsDialog)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw});
    TEntry* entry = Enter(event, StageOf(event, stMainDraw), "Adams");
    ShowRosterOf(event);
    QList<TEntry*> opened;
    TScopedLauncher<TEntryPropertiesLauncher> seniors(EntryPropertiesLauncherName(6),
                                                      [&](QWidget*, TEntry* e, QTreeWidget* list) {
                                                          opened << e;
                                                          // Opened from the entry itself there is no list to
                                                          // step through, so the dialog is handed a null list
                                                          // and has to cope with that.
                                                          EXPECT_EQ(list, nullptr);
                                                          return true;
                                                      });
    entry->Properties();
    EXPECT_EQ(opened, QList<TEntry*>({entry}));
    TMatch* replaced = nullptr;
    TScopedLauncher<TReplacePartnerLauncher> replace(ReplacePartnerLauncherName(), [&](QWidget*, TMatch* m) {
        replaced = m;
        return true;
    });
    TDraw* draw = MakeEliminationDraw8(T.get());
    // The match is passed on to the dialog as it is, and here it does not even need an entry.
    Commands().DoReplacePartner((*draw->FMatches)[0]);
    EXPECT_EQ(replaced, (*draw->FMatches)[0]);
}

TEST_F(RosterEntryCommandsTest, InsertSelectsTheNewEntryAndPrintAndReValidateGoThroughTheirDialogs)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw, stLuckyLosers});
    TStage* main = StageOf(event, stMainDraw);
    TEntry* old = Enter(event, main, "Old");
    ShowRosterOf(event);
    // Another row is selected beforehand, so the check below proves that the selection moves to
    // the new entry and does not merely grow.
    Select({old});
    TEntry* made = nullptr;
    QList<int> stageIDs;
    // Plays the insert dialog: it makes the entry itself and hands it back through the reference
    // parameter, which is how the command knows what to select.
    TScopedLauncher<TInsertPlayerLauncher> insert(InsertPlayerLauncherName(),
                                                  [&](QWidget*, TEvent* e, int stageID, TStage* stage, TEntry*& entry) {
                                                      stageIDs << stageID;
                                                      EXPECT_EQ(stage, main);
                                                      made = Enter(e, stage, "New");
                                                      entry = made;
                                                      return true;
                                                  });
    Commands().EntryInsertEntryExecute();
    EXPECT_EQ(stageIDs, QList<int>({main->ID()}));
    // An ASSERT, since first() on an empty selection is not allowed.
    ASSERT_EQ(List()->selectedItems().size(), 1);
    EXPECT_EQ(TRosterView::ItemEntry(List()->selectedItems().first()), made);
    EXPECT_EQ(TabTexts().value(0), "Main Draw - 2");
    // Not on a Lucky Losers list, and the user is told so.
    Roster().TabSetEntries()->setCurrentIndex(1);
    Prompts->Messages.clear();
    Commands().EntryInsertEntryExecute();
    // The count of dialog calls has not grown, so the refusal came before the dialog.
    EXPECT_EQ(stageIDs.size(), 1);
    EXPECT_EQ(Prompts->Messages, QStringList{"Entries can only be inserted into the main draw, qualifying or "
                                             "pre-qualifying list."});
    Prompts->Messages.clear();

    // Printing needs a printer first.
    QList<int> printed;
    TScopedLauncher<TPrintQVFListLauncher> print(PrintQVFListLauncherName(), [&](QWidget*, TEvent* e, int type) {
        EXPECT_EQ(e, event);
        printed << type;
        return true;
    });
    {
        // A printer service without printers, in force until the end of this block. The command
        // has to stop with the message and not reach the print dialog.
        ScopedPrinterService none(std::make_shared<TTestPrinterService>());
        Commands().EntryPrintThisExecute();
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_EQ(Prompts->Messages.value(0), "No printers are installed on this computer");
    }
    auto printers = std::make_shared<TTestPrinterService>();
    printers->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), QString()));
    // From here on there is one printer, so the same command gets through to the dialog with list
    // type 0.
    ScopedPrinterService one(printers);
    Commands().EntryPrintThisExecute();
    EXPECT_EQ(printed, QList<int>({0}));

    // Re-validation gives back a confirmation the check could not repeat.
    Roster().TabSetEntries()->setCurrentIndex(0);
    Select({old});
    // Set by hand to have a confirmation that the command can clear and then give back.
    old->FPlayer1->FValidated = true;
    bool seenCleared = false;
    TScopedLauncher<TValidatePlayersLauncher> validate(
        ValidatePlayersLauncherName(), [&](QWidget*, TPlayerList* players) {
            // Noted while the dialog is open: it must receive just the selected player, with the
            // mark already cleared. It leaves the mark alone, as a check without a result would.
            seenCleared = players->Count() == 1 && !(*players)[0]->FValidated;
            return true;
        });
    Commands().EntryReValidateExecute();
    EXPECT_TRUE(seenCleared);
    // The player was confirmed before and the check brought nothing new, so the old confirmation
    // returns once the dialog is closed.
    EXPECT_TRUE(old->FPlayer1->FValidated);
}

// ==== Make Draw and Chip List ====

class RosterMakeDrawTest : public RosterEntryCommandsTest {
  protected:
    // A singles event of the edition with the main stage's list of n validated entries with status DA.
    TEvent* MainList(int edition, int count, int drawSize, int matchType = gdMen)
    {
        // The list made here is meant to raise no objection about status, validation or date of
        // birth. A test then spoils one entry and knows where a message comes from.
        UseEdition(edition);
        TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw, stQualifying}, gtSingles, matchType);
        event->FMainDrawSize = drawSize;
        // The numbers are padded to two digits, P00, P01 and so on, so that sorting by name keeps
        // the order of entry.
        for (int i = 0; i < count; ++i) {
            TEntry* entry =
                Enter(event, StageOf(event, stMainDraw), QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')));
            entry->FPlayer1->FValidated = true;
            entry->FPlayer1->SetDateOfBirth(EncodeDate(1960, 1, 1));
            entry->FStageEntries->FindStage(StageOf(event, stMainDraw))->FStatus = escDirectAcceptance;
        }
        return event;
    }
    void SetUp() override
    {
        RosterEntryCommandsTest::SetUp();
        // Fixes the year for the age checks. The players of MainList, born in 1960, are 65 in it.
        T->FTournamentYear = 2025;
    }
    QList<TStage*> Wizards;
    // Optional, because some tests run without the wizard, and a member, so that the registration
    // outlives InstallWizard. A second emplace removes the first registration before it makes the
    // new one.
    std::optional<TScopedLauncher<TMakeDrawQVFLauncher>> Wizard;
    void InstallWizard()
    {
        Wizard.emplace(MakeDrawQVFLauncherName(), [this](QWidget*, TStage* stage) {
            Wizards << stage;
            return true;
        });
    }
};

// The message names each player to remove; one without a date of birth is named for that, since no age
// group can be worked out for them.
TEST_F(RosterMakeDrawTest, SeniorsTooYoungPlayersAreNamedAndStopBeforeAnyOtherQuestion)
{
    TEvent* event = MainList(6, 8, 16);
    event->FMinAge = 50;
    TStageEntryList& list = *event->FStages->ItemByStageType(stMainDraw)->FStageEntryList;
    TPlayer* young = list[0]->FEntry->FPlayer1;
    // Age 35 in the tournament year, against a lowest age of 50.
    young->SetDateOfBirth(EncodeDate(1990, 1, 1));
    // This player is unvalidated too. The single message expected below shows that the age check
    // ends the command before validation is brought up.
    young->FValidated = false;
    TPlayer* unknown = list[1]->FEntry->FPlayer1;
    // Zero stands for no date of birth. The player counts among the too young but is listed with
    // that reason in place of an age group.
    unknown->SetDateOfBirth(0);
    InstallWizard();
    ShowRosterOf(event);
    Commands().EntryMakeDrawExecute();
    EXPECT_EQ(Prompts->Messages,
              QStringList({"2 players are too young for this age category. Please remove them and then "
                           "proceed to make the draw.\r\n\r\n" +
                           young->FLName() + " (agegroup " + QString::number(young->entryAgeGroup()) + ")\r\n" +
                           unknown->FLName() + " (no date of birth)"}));
    EXPECT_TRUE(Wizards.isEmpty());
}

// One player too young is one player, not "1 players are".
TEST_F(RosterMakeDrawTest, OneTooYoungPlayerIsCountedInTheSingular)
{
    TEvent* event = MainList(6, 8, 16);
    event->FMinAge = 50;
    // With the other seven aged 65, exactly one name is left, and both the verb and the request to
    // remove the player change to the singular.
    TPlayer* young = (*event->FStages->ItemByStageType(stMainDraw)->FStageEntryList)[0]->FEntry->FPlayer1;
    young->SetDateOfBirth(EncodeDate(1990, 1, 1));
    InstallWizard();
    ShowRosterOf(event);
    Commands().EntryMakeDrawExecute();
    EXPECT_EQ(Prompts->Messages,
              QStringList({"1 player is too young for this age category. Please remove this player and then "
                           "proceed to make the draw.\r\n\r\n" +
                           young->FLName() + " (agegroup " + QString::number(young->entryAgeGroup()) + ")"}));
    EXPECT_TRUE(Wizards.isEmpty());
}

TEST_F(RosterMakeDrawTest, RegionalHalfQuestionDependsOnTheCountAndOKOpensTheWizard)
{
    // Sixteen entries for 32 lines is exactly half, the highest count at which the question still
    // comes.
    TEvent* event = MainList(5, 16, 32);
    event->FMaxAge = 18;
    InstallWizard();
    ShowRosterOf(event);
    Commands().EntryMakeDrawExecute();
    ASSERT_EQ(Prompts->Messages.size(), 2);
    EXPECT_EQ(Prompts->Messages[0],
              "The number of entries(16) is only half or less than the drawsize(32). Are you sure you "
              "want to continue?");
    EXPECT_EQ(Prompts->Messages[1],
              "The draw, including seeding, will be made according to the Tennis Vendra Regulations "
              "and if possible separating players from the same nation.\r\n\r\nPlease click "
              "\u201cOK\u201d to continue");
    EXPECT_EQ(Wizards, QList<TStage*>({StageOf(event, stMainDraw)}));

    // The seventeenth entry, at index 16, takes the list past half of 32. It needs a status as
    // well, or the status message would stop the command.
    Enter(event, StageOf(event, stMainDraw), "Extra")->FPlayer1->FValidated = true;
    (*StageOf(event, stMainDraw)->FStageEntryList)[16]->FStatus = escDirectAcceptance;
    // The entry was added without a command, so the lists on screen have to be rebuilt before Make
    // Draw looks at them.
    Roster().RefreshStageEntryLists();
    Prompts->Messages.clear();
    Commands().EntryMakeDrawExecute();
    EXPECT_EQ(Prompts->Messages.size(), 1);
    EXPECT_FALSE(Prompts->Messages.value(0).contains("half"));
    // One call from each run, so the wizard opened after both.
    EXPECT_EQ(Wizards.size(), 2);
}

TEST_F(RosterMakeDrawTest, AnEntryToMoveStopsBothCommandsWithTheStatusMessage)
{
    TEvent* event = MainList(1, 4, 8);
    (*StageOf(event, stMainDraw)->FStageEntryList)[2]->FStatus = escToMainDraw;
    // The wizard is registered, so an empty Wizards list means that the command stopped and not
    // that there was nothing to open.
    InstallWizard();
    TScopedLauncher<TChipListLauncher> chips(ChipListLauncherName(), [](QWidget*, TStage*, TEntry*) { return true; });
    ShowRosterOf(event);
    const QString status = "Some players in this list do not have a status set or need to be moved to another list. "
                           "Please revert to the Roster to move players and/or modify the settings.";
    Commands().EntryMakeDrawExecute();
    EXPECT_EQ(Prompts->Messages, QStringList({status}));
    EXPECT_TRUE(Wizards.isEmpty());
    Prompts->Messages.clear();
    // The chip list first wants a list sorted in seed order. Sorting by column 202 meets that, so
    // the message that comes is the one about the status.
    List()->SetSortColumn(ColumnOf(List(), 202));
    Commands().EntryChipNumbersExecute();
    EXPECT_EQ(Prompts->Messages, QStringList({status}));
}

TEST_F(RosterMakeDrawTest, UnvalidatedPlayersAreOfferedTheValidationOutsideTheSeniorsWheelchairAndBeachEditions)
{
    for (int edition : {1, 7}) {
        TEvent* event = MainList(edition, 4, 8);
        (*StageOf(event, stMainDraw)->FStageEntryList)[0]->FEntry->FPlayer1->FValidated = false;
        int validations = 0;
        // The action's own handler is replaced by a counter, so that no real validation runs when
        // the user says Yes.
        Host->Actions().Detach("TournamentPlayerValidation");
        Host->Actions().Attach("TournamentPlayerValidation", [&validations] { ++validations; });
        InstallWizard();
        ShowRosterOf(event);
        Prompts->Messages.clear();
        Prompts->Answers = {mrYes};
        Commands().EntryMakeDrawExecute();
        if (edition == 1) {
            EXPECT_EQ(Prompts->Messages.value(0),
                      "Some players in this list are not validated.\r\nAll players must be "
                      "validated before the draw is made.\r\n\r\nDo you want to validate now?");
            // The answer Yes has to start the validation action, and once only.
            EXPECT_EQ(validations, 1);
        } else {
            EXPECT_FALSE(Prompts->Messages.value(0).contains("validated"));
            EXPECT_EQ(validations, 0);
        }
        // The counter belongs to this round of the loop, so the handler that refers to it is
        // detached before the round ends.
        Host->Actions().Detach("TournamentPlayerValidation");
    }
}

TEST_F(RosterMakeDrawTest, ChipListNeedsASeedSortColumn)
{
    TEvent* event = MainList(1, 4, 8);
    TScopedLauncher<TChipListLauncher> chips(ChipListLauncherName(), [](QWidget*, TStage*, TEntry*) { return true; });
    ShowRosterOf(event);
    // Column 4 is not a seed column. The statuses are in order here, so the sort is the one thing
    // the command can object to.
    List()->SetSortColumn(ColumnOf(List(), 4));
    Commands().EntryChipNumbersExecute();
    EXPECT_EQ(Prompts->Messages, QStringList({"To create a Chip List, the roster must be sorted in seed order. Please "
                                              "change the sort method and check for seed tie-breaks."}));
}

TEST_F(RosterMakeDrawTest, QualifyingChipNumbersNumberEveryEntryAndSeedTheRankedAmongTheFirstTwelve)
{
    UseEdition(1);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw, stQualifying}, gtSingles, gdMen);
    // A qualifying draw of 48 with six places at the end is expected to have twelve seeds in this
    // edition.
    event->FQualDrawSize = 48;
    event->FQualEndSize = 6;
    TStage* qual = StageOf(event, stQualifying);
    QList<TEntry*> entries;
    for (int i = 0; i < 24; ++i) {
        TEntry* entry = Enter(event, qual, QStringLiteral("Q%1").arg(i, 2, 10, QLatin1Char('0')));
        entry->FPlayer1->FValidated = true;
        // Every third player has no ranking.
        entry->FPlayer1->FRanking1 = i % 3 == 2 ? 0 : i + 1;
        entry->FStageEntries->FindStage(qual)->FStatus = escQualifyingAcceptance;
        // An old seed on every entry. Those that get no seed must end at 0, so the command has to
        // clear the value and not just leave it.
        entry->FStageEntries->FindStage(qual)->FSeed1 = 99;
        entries << entry;
    }
    EXPECT_EQ(TRosterEntryCommands::ChipSeedCount(1, *event, stQualifying), 12);
    TEntry* handed = nullptr;
    TScopedLauncher<TChipListLauncher> chips(ChipListLauncherName(), [&](QWidget*, TStage*, TEntry* first) {
        handed = first;
        return true;
    });
    int printed = 0;
    TScopedLauncher<TPrintQVFListLauncher> print(PrintQVFListLauncherName(), [&](QWidget*, TEvent*, int type) {
        printed = type;
        return true;
    });
    ShowRosterOf(event);
    Roster().TabSetEntries()->setCurrentIndex(1);
    // The seed sort column differs between lists, so 11 is taken where the list has it and 202
    // otherwise. This edition's qualifying list in singles has no column 11.
    List()->SetSortColumn(ColumnOf(List(), 11) >= 0 ? ColumnOf(List(), 11) : ColumnOf(List(), 202));
    ASSERT_GE(List()->SortColumn(), 0);
    // The order of the rows is noted before the command runs, because chips and seeds are given by
    // the order on screen and not by the order of entry.
    const QList<TEntry*> order = [this] {
        QList<TEntry*> list;
        for (int row = 0; row < List()->topLevelItemCount(); ++row)
            list << TRosterView::ItemEntry(List()->topLevelItem(row));
        return list;
    }();
    Commands().EntryChipNumbersExecute();
    EXPECT_EQ(handed, order.first());
    for (int i = 0; i < order.size(); ++i) {
        const TStageEntry* stageEntry = order[i]->FStageEntries->FindStage(qual);
        EXPECT_EQ(stageEntry->FChip, i + 1);
        const bool ranked = order[i]->FPlayer1->FRanking1 != 0;
        // The seed is the entry's place in the list, not a running count. An unranked entry at
        // index 2 would get 0 and leave seed 3 unused, with the next ranked one at 4. From index
        // 12 on there are no seeds.
        EXPECT_EQ(stageEntry->FSeed1, i < 12 && ranked ? i + 1 : 0) << i;
    }
    // The chip list is printed as list type 3, after the question checked below was answered with
    // the prompter's own answer.
    EXPECT_EQ(printed, 3);
    EXPECT_EQ(Prompts->Messages.back(), "Do you want to print the chip list?");
}

TEST_F(RosterMakeDrawTest, SeedCountsFollowTheMatchTypeStageAndEdition)
{
    UseEdition(8);
    TEvent* event = AddEventWithStages("Men's Doubles", {stMainDraw}, gtDoubles, gdMen);
    const struct {
        // Rows for the main draw leave QualEnd at 0 and those for qualifying leave MainSize at 0.
        // Seeds is the count expected for doubles, since the event is not switched to singles
        // until after the loop.
        int Edition, MainSize, QualEnd, Stage, Seeds;
    } cases[] = {
        {8, 32, 0, stMainDraw, 8}, {8, 46, 0, stMainDraw, 16}, {8, 48, 0, stMainDraw, 4},  {8, 86, 0, stMainDraw, 16},
        {1, 32, 0, stMainDraw, 4}, {6, 32, 0, stMainDraw, 0},  {8, 0, 4, stQualifying, 8}, {1, 0, 4, stQualifying, 0},
    };
    // The count does not simply grow with the draw: in edition 8 a draw of 46 has 16 seeds, 48 has
    // 4 and 86 has 16 again. A change to the limits should be tried on both sides of 48.
    for (const auto& c : cases) {
        event->FMainDrawSize = c.MainSize;
        event->FQualEndSize = c.QualEnd;
        EXPECT_EQ(TRosterEntryCommands::ChipSeedCount(c.Edition, *event, c.Stage), c.Seeds)
            << c.Edition << " " << c.MainSize;
    }
    // The same event as singles. Edition 6 had no seeds for a doubles draw of 32, but in singles a
    // draw of 32 has 8 and one of 64 has 16.
    event->FEventType = gtSingles;
    event->FMainDrawSize = 64;
    EXPECT_EQ(TRosterEntryCommands::ChipSeedCount(6, *event, stMainDraw), 16);
    event->FMainDrawSize = 32;
    EXPECT_EQ(TRosterEntryCommands::ChipSeedCount(6, *event, stMainDraw), 8);
}

} // namespace
