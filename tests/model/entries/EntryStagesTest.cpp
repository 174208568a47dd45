// An entry's place in the stages of its event, moving and copying it to another event, the partners
// it may take, and the order of a player's entries.
#include "tests/model/ModelFixture.h"

#include "platform/system/Edition.h"

namespace {

// Drives a tournament entry through the stages of its event, into other events and into partner
// choice, and checks both the entry and the lists around it. Each test starts from the base
// fixture's tournament, to which the set-up adds a qualifying and an alternates stage for the
// singles event and a doubles event with its own stages. Operations are called on entries; results
// are then read from the entry, the event, the tournament's collections, the event log and the
// captured prompter messages. The log also collects what set-up causes, so tests clear it just
// before the step they measure.
class EntryStagesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        // The base set-up and the graph come first, because the stages below are attached to the
        // tournament and event they provide.
        ModelTest::SetUp();
        BuildGraph();
        RecordEvents();
        Qual = AddStage(Event, stQualifying);
        Reserve = AddStage(Event, stAlternates);
        Doubles = T->Events->Add();
        Doubles->FName = "Men's Doubles";
        Doubles->FEventType = gtDoubles;
        Doubles->FGender = gdMen;
        DoublesMain = AddStage(Doubles, stMainDraw);
        DoublesExclude = AddStage(Doubles, stExclude);
    }

    // The tournament's collection creates the stage and SetEvent ties it to its event, so the same
    // helper serves both events. A test that expects an entry to land in a main draw must give the
    // target event such a stage first.
    TStage* AddStage(TEvent* event, int stageType)
    {
        TStage* s = T->Stages->Add();
        s->SetEvent(event);
        s->FStageType = stageType;
        return s;
    }

    TStage* Qual = nullptr;
    TStage* Reserve = nullptr;
    TEvent* Doubles = nullptr;
    TStage* DoublesMain = nullptr;
    TStage* DoublesExclude = nullptr;
};

TEST_F(EntryStagesTest, SetToStageTypeLeavesTheEntryInExactlyThatStage)
{
    TPlayer* p = AddPlayer("Evans", 1);
    TEntry* e = AddEntry(Event, p);
    TStageEntry* onQual = e->AddToStage(Qual);
    TStageEntry* onReserve = e->AddToStageType(stAlternates);
    ASSERT_EQ(onReserve->FStage, Reserve);
    EXPECT_TRUE(e->IsOnQualList());
    EXPECT_TRUE(e->IsOnReserveList());
    EXPECT_EQ(e->AddToStageType(stAlternates), onReserve); // no second membership of a stage
    // Counted across the whole tournament while the entry holds two memberships, so the later
    // comparison also catches stage entries left behind outside the entry's own list.
    const int stageEntries = T->StageEntries->Count();
    Log.clear();

    TStageEntry* main = e->SetToStageType(stMainDraw);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->FStage, Stage);
    EXPECT_EQ(e->FStageEntries->Count(), 1);
    EXPECT_TRUE(e->IsOnMainList());
    EXPECT_FALSE(e->IsOnQualList());
    EXPECT_FALSE(e->IsOnReserveList());
    EXPECT_EQ(Log.count("DeleteStageEntry"), 2);
    // The membership has been deleted by now, so onQual serves only as an address to look for; do
    // not read its fields here.
    EXPECT_FALSE(Qual->FStageEntryList->Contains(onQual));
    // One membership is added and two are deleted: 2 + 1 - 2 leaves 1, a net loss of one.
    EXPECT_EQ(T->StageEntries->Count(), stageEntries - 1);

    Log.clear();
    // Setting the stage type the entry already has hands back the same stage entry instead of
    // deleting and rebuilding it, so pointers to it stay usable.
    EXPECT_EQ(e->SetToStageType(stMainDraw), main);
    EXPECT_EQ(e->FStageEntries->Count(), 1);
    EXPECT_EQ(Log.count("DeleteStageEntry"), 0);
}

// The singles event has main draw, qualifying and alternates stages only, so pre-qualifying and
// exclude have nowhere to go. The stage must be found before old memberships are dropped, or a
// failed request would leave the entry in no stage.
TEST_F(EntryStagesTest, AStageTypeTheEventLacksMakesNothing)
{
    TPlayer* p = AddPlayer("Evans", 1);
    TEntry* e = AddEntry(Event, p);
    e->AddToStage(Qual);
    const int stageEntries = T->StageEntries->Count();
    EXPECT_EQ(e->AddToStageType(stPreQualifying), nullptr);
    EXPECT_EQ(e->SetToStageType(stExclude), nullptr);
    EXPECT_EQ(T->StageEntries->Count(), stageEntries);
    EXPECT_TRUE(e->IsOnQualList()); // a refused SetToStageType deletes nothing either

    // An entry without an event has no stages to search, even for the main draw; the answer is
    // null, as it is for a null stage.
    TEntry* eventless = T->Entries->Add();
    EXPECT_EQ(eventless->AddToStageType(stMainDraw), nullptr);
    EXPECT_EQ(e->AddToStage(nullptr), nullptr);
}

// The seed belongs to the membership, not to the entry. The expected text is taken from the stage
// entry's own Seed(), so this test does not fix how the two seed numbers are written.
TEST_F(EntryStagesTest, StageSeedReadsTheStageEntryOfThatStage)
{
    TEntry* e = EntryList[0];
    TStageEntry* se = e->FStageEntries->FindStage(Stage);
    ASSERT_NE(se, nullptr);
    EXPECT_FALSE(e->HasStageSeed(Stage, false));
    EXPECT_EQ(e->StageSeed(Stage), QString());
    se->FSeed1 = 5;
    se->FSeed2 = 8;
    EXPECT_TRUE(e->HasStageSeed(Stage, true));
    EXPECT_EQ(e->StageSeed(Stage), se->Seed());
    EXPECT_FALSE(e->StageSeed(Stage).isEmpty());
    EXPECT_FALSE(e->HasStageSeed(Qual, false)); // no stage entry there
    EXPECT_FALSE(e->HasStageSeed(nullptr, false));
    EXPECT_EQ(e->StageSeed(nullptr), QString());
}

TEST_F(EntryStagesTest, MoveToRefusesWithTheNamesAndChangesNothing)
{
    ScopedPrompter prompter;
    // The fixture's entries stand on draw lines.
    TEntry* placed = EntryList[0];
    // The player is not entered in the doubles event, so the draw line is the only ground for this
    // refusal.
    placed->MoveTo(Doubles);
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Messages[0], QStringLiteral("%1 still has matches in event %2. The entry cannot be moved.")
                                         .arg(P1->FormatName(), Event->FullName()));
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtError);
    EXPECT_EQ(placed->FEvent, Event);

    TPlayer* p = AddPlayer("Evans", 1);
    TEntry* e = AddEntry(Event, p);
    e->AddToStage(Qual);
    Log.clear();
    // Moving to the event it is already in counts as a double entry. The empty log shows that the
    // refusal comes before anything is deleted or saved.
    e->MoveTo(Event);
    ASSERT_EQ(prompter->Messages.size(), 2);
    EXPECT_EQ(prompter->Messages[1], QStringLiteral("%1 has already entered event %2. This entry cannot be moved.")
                                         .arg(p->FormatName(), QStringLiteral("Men's Singles")));
    EXPECT_EQ(e->FEvent, Event);
    EXPECT_TRUE(e->IsOnQualList());
    EXPECT_TRUE(Log.isEmpty());

    // The partner's own entry in the target refuses a doubles entry alike, naming the partner.
    TPlayer* partner = AddPlayer("Fox", 1);
    TEntry* pair = AddEntry(Doubles, p, partner);
    TEvent* other = T->Events->Add();
    other->FName = "Open Doubles";
    other->FEventType = gtDoubles;
    // Only the partner is entered in the target. The first player is free there, so the message
    // has to name the second player, which proves that both are checked.
    AddEntry(other, partner);
    pair->MoveTo(other);
    ASSERT_EQ(prompter->Messages.size(), 3);
    EXPECT_EQ(prompter->Messages[2], QStringLiteral("%1 has already entered event %2. This entry cannot be moved.")
                                         .arg(partner->FormatName(), other->FullName()));
    EXPECT_EQ(pair->FEvent, Doubles);
    // A null target is ignored silently: the message count stays at 3.
    e->MoveTo(nullptr);
    EXPECT_EQ(prompter->Messages.size(), 3);
}

TEST_F(EntryStagesTest, MoveToPutsTheEntryIntoTheMainDrawOfTheOtherEvent)
{
    ScopedPrompter prompter;
    // Edition 6 is one that resets the acceptance data on a move. The values set below are all
    // non-zero, so that the reset can be seen.
    ScopedEdition edition(6);
    TPlayer* p = AddPlayer("Evans", 1);
    TEntry* e = AddEntry(Event, p);
    e->AddToStage(Qual);
    e->AddToStage(Reserve);
    e->FAcceptType = acMain;
    e->FAcceptPosition = 3;
    e->FQVFOrder = 7;
    e->SetID(12);
    Log.clear();

    e->MoveTo(Doubles);
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_EQ(e->FEvent, Doubles);
    EXPECT_FALSE(Event->FEntries->Contains(e));
    EXPECT_TRUE(Doubles->FEntries->Contains(e));
    ASSERT_EQ(e->FStageEntries->Count(), 1);
    EXPECT_EQ(e->FStageEntries->GetStageEntry(0)->FStage, DoublesMain);
    EXPECT_EQ(e->FAcceptType, acOnSiteAlternate);
    EXPECT_EQ(e->FAcceptPosition, 0);
    EXPECT_EQ(e->FQVFOrder, 0);
    // Both old memberships, qualifying and alternates, are removed; the new one in the doubles
    // main draw is not derived from them.
    EXPECT_EQ(Log.count("DeleteStageEntry"), 2);
    // Saving comes last, so the saved entry already has its new event, stage and acceptance data.
    EXPECT_EQ(Log.last(), "SaveEntry");

    // Editions outside the federation's reset keep the acceptance data.
    ScopedEdition general(0);
    // The first move turned this into an on-site alternate; it is set again so that an unchanged
    // value proves something.
    e->FAcceptType = acMain;
    // The way back is open because the first move took the entry out of the singles event. It
    // lands in the main draw, although it once left from qualifying and alternates.
    e->MoveTo(Event);
    EXPECT_EQ(e->FEvent, Event);
    EXPECT_EQ(e->FAcceptType, acMain);
    EXPECT_TRUE(e->IsOnMainList());
}

TEST_F(EntryStagesTest, CopyToEntersThePlayersAndThePartnerWish)
{
    ScopedPrompter prompter;
    TPlayer* a = AddPlayer("Evans", 1);
    TPlayer* b = AddPlayer("Fox", 1);
    TEvent* other = T->Events->Add();
    other->FName = "Open Doubles";
    other->FEventType = gtDoubles;
    TStage* otherMain = AddStage(other, stMainDraw);
    TEntry* e = AddEntry(Doubles, a, b);
    // The original gets values in the fields a copy must not take over, next to the partner wish,
    // which it must.
    e->FPartnerWanted = true;
    e->FAcceptType = acMain;
    e->FAcceptPosition = 2;
    e->FSignedIn = 1;
    e->FForeignID = "X1";
    const int entries = T->Entries->Count();

    e->CopyTo(other);
    ASSERT_EQ(T->Entries->Count(), entries + 1);
    // Items count from zero, so the old count is the index of the entry just added.
    TEntry* copy = T->Entries->GetItem(entries);
    EXPECT_EQ(copy->FEvent, other);
    EXPECT_EQ(copy->FPlayer1, a);
    EXPECT_EQ(copy->FPlayer2, b);
    EXPECT_TRUE(copy->FPartnerWanted);
    // A copy starts with no accept type at all, unlike a move in edition 6, which makes the entry
    // an on-site alternate.
    EXPECT_EQ(copy->FAcceptType, 0);
    EXPECT_EQ(copy->FAcceptPosition, 0);
    EXPECT_EQ(copy->FSignedIn, 0);
    EXPECT_TRUE(copy->FForeignID.isEmpty());
    ASSERT_EQ(copy->FStageEntries->Count(), 1);
    EXPECT_EQ(copy->FStageEntries->GetStageEntry(0)->FStage, otherMain);
    EXPECT_EQ(e->FEvent, Doubles); // the original stays
    EXPECT_TRUE(prompter->Messages.isEmpty());

    // A second copy is refused with the move's own words.
    e->CopyTo(other);
    EXPECT_EQ(T->Entries->Count(), entries + 1);
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Messages[0], QStringLiteral("%1 has already entered event %2. This entry cannot be moved.")
                                         .arg(a->FormatName(), other->FullName()));
}

// Candidates come from entries of the same event that have one player, are not in the exclude
// stage and stand on no draw line. The present partner is offered as well, so that a choice list
// can show the current state.
TEST_F(EntryStagesTest, PartnersAreThePlayersStillAloneAndTheOwnPartner)
{
    TPlayer* a = AddPlayer("Evans", 1);
    TPlayer* b = AddPlayer("Fox", 1);
    TPlayer* alone = AddPlayer("Gray", 1);
    TPlayer* excluded = AddPlayer("Hill", 1);
    TPlayer* inDraw = AddPlayer("Irwin", 1);
    TPlayer* paired1 = AddPlayer("Jones", 1);
    TPlayer* paired2 = AddPlayer("King", 1);
    TEntry* lone = AddEntry(Doubles, alone);
    TEntry* out = AddEntry(Doubles, excluded);
    out->AddToStage(DoublesExclude);
    TEntry* drawn = AddEntry(Doubles, inDraw);
    // Standing on a draw line is what rules this player out; the entry is otherwise as open as
    // Gray's.
    NewRow(3009)->SetEntry(drawn);
    AddEntry(Doubles, paired1, paired2);
    TEntry* own = AddEntry(Doubles, a, b);

    TPlayerList partners;
    own->GetPartners(a, &partners);
    ASSERT_EQ(partners.Count(), 2);
    // Gray comes before Fox, so the list is not in name order; the entry's own partner stands
    // last.
    EXPECT_EQ(partners[0], alone);
    EXPECT_EQ(partners[1], b);
    // The list still holds two players from the first call. A count of 2 and not 4 shows that each
    // call refills it.
    own->GetPartners(b, &partners);
    ASSERT_EQ(partners.Count(), 2);
    EXPECT_EQ(partners[1], a);

    // A lone entry does not offer its own player to itself.
    lone->GetPartners(alone, &partners);
    EXPECT_EQ(partners.Count(), 0);

    // Singles: no partners, and the list is emptied.
    partners.Add(a);
    EntryList[0]->GetPartners(P1, &partners);
    EXPECT_EQ(partners.Count(), 0);
}

// An entry is complete when a doubles event has its second player and, for judo with calculation
// type 1, when the weight has been checked.
TEST_F(EntryStagesTest, CompletenessNeedsThePartnerAndTheWeighIn)
{
    TPlayer* a = AddPlayer("Evans", 1);
    TEntry* pair = AddEntry(Doubles, a);
    EXPECT_FALSE(pair->IsComplete());
    pair->SetPlayer2(AddPlayer("Fox", 1));
    EXPECT_TRUE(pair->IsComplete());
    TEntry* single = EntryList[0];
    EXPECT_TRUE(single->IsComplete());

    T->FSport = spJudo;
    T->FJudoCalculationType = 1;
    EXPECT_FALSE(single->IsComplete());
    P1->FWeightChecked = true;
    EXPECT_TRUE(single->IsComplete());
    EXPECT_FALSE(pair->IsComplete()); // weight of the first player not checked
    a->FWeightChecked = true;
    // Fox's weight was never marked as checked, yet the pair is complete: only the first player's
    // weigh-in counts.
    EXPECT_TRUE(pair->IsComplete());
    T->FJudoCalculationType = 0;
    // The check is taken back on purpose: with calculation type 0 it no longer matters.
    P1->FWeightChecked = false;
    EXPECT_TRUE(single->IsComplete());
}

TEST_F(EntryStagesTest, APlayersEntriesStandInEventOrderAfterEveryWrite)
{
    TEvent* third = T->Events->Add();
    third->FName = "Mixed";
    third->FEventType = gtDoubles;
    TPlayer* a = AddPlayer("Evans", 1);
    TPlayer* b = AddPlayer("Fox", 2);
    // The entries are made in the reverse of the order in which the events were added, so a list
    // that merely appended would read third, doubles, singles.
    TEntry* inThird = AddEntry(third, a, b);
    TEntry* inDoubles = AddEntry(Doubles, a);
    TEntry* inSingles = AddEntry(Event, a);
    ASSERT_EQ(a->FEntries->Count(), 3);
    EXPECT_EQ(a->FEntries->GetEntry(0), inSingles);
    EXPECT_EQ(a->FEntries->GetEntry(1), inDoubles);
    EXPECT_EQ(a->FEntries->GetEntry(2), inThird);

    // The partner's list is sorted too when it gains an entry; as second player as well.
    TEntry* partnerSingles = AddEntry(Event, b);
    ASSERT_EQ(b->FEntries->Count(), 2);
    EXPECT_EQ(b->FEntries->GetEntry(0), partnerSingles);
    // Becoming second player of an existing entry puts it between the two b already has, not at
    // the end.
    inDoubles->SetPlayer2(b);
    ASSERT_EQ(b->FEntries->Count(), 3);
    EXPECT_EQ(b->FEntries->GetEntry(1), inDoubles);
    EXPECT_EQ(b->FEntries->GetEntry(2), inThird);
}

TEST_F(EntryStagesTest, EntriesAreFoundByTheirOutsideKey)
{
    TEntry* e = EntryList[1];
    e->FForeignID = "Ext-7";
    // Case is ignored, spaces are not: EXT-7 finds Ext-7, but a trailing space makes it a
    // different key.
    EXPECT_EQ(T->Entries->ItemByForeignID("EXT-7"), e);
    EXPECT_EQ(T->Entries->ItemByForeignID("Ext-7 "), nullptr); // compared untrimmed
    for (const char* blank : {"", " ", "\t"})
        EXPECT_EQ(T->Entries->ItemByForeignID(blank), nullptr) << blank;
    e->FValidationStatus = 3;
    EXPECT_EQ(e->FlagStatusLTA(), 3);
}

} // namespace
