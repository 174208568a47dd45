// The player dialog's Events page (entries and partners stored at once) and its Availability page.
#include "PlayerDialogFixture.h"
#include "controls/AvailabilityGrid.h"

#include <QListWidget>
#include <QPushButton>

namespace {
// Finds the row by the event pointer kept in the item's user data, so tests depend neither on the
// order of the list nor on unique event names. Returns null for an event that is not listed; the
// callers use the result unchecked, so the event must exist before the dialog is opened.
QListWidgetItem* RowOf(const TfrmPlayerProperties& d, const TEvent* event)
{
    for (int i = 0; i < d.lbPlayerEvent->count(); ++i)
        if (d.lbPlayerEvent->item(i)->data(Qt::UserRole).value<void*>() == event)
            return d.lbPlayerEvent->item(i);
    return nullptr;
}

// Changing the check state runs the dialog's handling within this call, questions included.
// Answers must therefore be queued before it, and messages, entries and the log can be checked
// right after it.
void Tick(const TfrmPlayerProperties& d, const TEvent* event, bool ticked)
{
    RowOf(d, event)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Returns the captions in list order, so a comparison also covers the position that
// setCurrentIndex relies on.
QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}
} // namespace

TEST_F(PlayerDialogTest, TheEventListTicksThePlayersEvents)
{
    // The edition is set before anything else because it decides how a ticked event is entered:
    // compare the federation test, which runs under edition 1.
    ScopedEdition edition(0);
    TPlayer* p = NewPlayer(QStringLiteral("Smith"));
    TEvent* singles = AddEvent(QStringLiteral("MS"), gdMen);
    TEvent* doubles = AddEvent(QStringLiteral("MD"), gdMen, gtDoubles);
    // Entered before the dialog opens, so the tick checked below comes from stored data and not
    // from the page.
    Enter(doubles, p);
    auto d = Open(p);
    ASSERT_EQ(d->lbPlayerEvent->count(), 2);
    EXPECT_EQ(RowOf(*d, singles)->checkState(), Qt::Unchecked);
    EXPECT_EQ(RowOf(*d, doubles)->checkState(), Qt::Checked);
    // The dialog opens on the event the player is in. The partner box belongs to the current row,
    // so it is enabled for this doubles event.
    EXPECT_EQ(d->lbPlayerEvent->currentItem(), RowOf(*d, doubles));
    EXPECT_TRUE(d->cbPartner->isEnabled());

    // A singles event offers no partner.
    d->lbPlayerEvent->setCurrentItem(RowOf(*d, singles));
    // The two fixed choices are still listed for a singles event; it is the disabled box that
    // keeps them from being used.
    EXPECT_EQ(Items(d->cbPartner), (QStringList{"<None>", "<Partner Wanted>"}));
    EXPECT_FALSE(d->cbPartner->isEnabled());
}

TEST_F(PlayerDialogTest, TickingWarnsAboutGenderOnlyForTheOtherGendersEvents)
{
    ScopedEdition edition(0);
    struct Case {
        int PlayerGender;
        int EventGender;
        bool Warned;
    };
    // Girls count as women and boys as men, so a man in a girls event is warned. Mixed, any-gender
    // and quad events warn nobody, nor does an event of the player's own gender.
    const Case cases[] = {
        {gdMen, gdWomen, true},  {gdMen, gdGirls, true},        {gdWomen, gdMen, true}, {gdWomen, gdBoys, true},
        {gdMen, gdMixed, false}, {gdWomen, gdAnyGender, false}, {gdMen, gdQuad, false}, {gdWomen, gdWomen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 in %2").arg(c.PlayerGender).arg(c.EventGender).toStdString());
        // A new player and event in each round keep the entry counts at 0 or 1. All of them share
        // the names P and E, which works because rows are found by pointer.
        TPlayer* p = NewPlayer(QStringLiteral("P"), c.PlayerGender);
        TEvent* event = AddEvent(QStringLiteral("E"), c.EventGender);
        auto d = Open(p);
        Prompts->Messages.clear();
        // Queued for every case, but only used up when a warning appears; the clear at the end of
        // the round keeps a leftover No from answering a later question.
        Prompts->Answers = {mrNo};
        Tick(*d, event, true);
        EXPECT_EQ(Prompts->Messages.size(), c.Warned ? 1 : 0);
        if (c.Warned) {
            // The wording follows the player's gender alone, so a girls event is also called a
            // womens event here.
            EXPECT_EQ(
                Prompts->Messages.first(),
                c.PlayerGender == gdMen
                    ? QStringLiteral("You are entering a man in a womens event.\r\nAre you sure you want to continue?")
                    : QStringLiteral(
                          "You are entering a woman in a mens event.\r\nAre you sure you want to continue?"));
            EXPECT_EQ(p->FEntries->Count(), 0) << "No leaves no entry";
            // After No the dialog takes the tick back, so the list again agrees with the stored
            // entries.
            EXPECT_EQ(RowOf(*d, event)->checkState(), Qt::Unchecked);
        } else {
            ASSERT_EQ(p->FEntries->Count(), 1);
            EXPECT_EQ(p->FEntries->GetEntry(0)->FEvent, event);
        }
        Prompts->Answers.clear();
    }
}

TEST_F(PlayerDialogTest, TickingWarnsAboutALevelAboveTheEventsLimit)
{
    ScopedEdition edition(0);
    TPlayerLevel* top = T->PlayerLevels->AddLevel(1, 1, QStringLiteral("A"));
    TPlayerLevel* limit = T->PlayerLevels->AddLevel(2, 1, QStringLiteral("B"));
    TEvent* event = AddEvent(QStringLiteral("MS B"), gdMen);
    // Level A lies above the limit B, so a player of level A has to be questioned. Player and
    // event are both gdMen, which keeps the gender warning out of the expected messages.
    event->FMaxLevel = limit;
    TPlayer* strong = NewPlayer(QStringLiteral("Strong"));
    // The player's level is not a field of the player but a record of its own, linked through
    // SetPlayer.
    TPlayerLevelEntry* levels = T->PlayerLevelEntries->Add();
    levels->SetPlayer(strong);
    levels->FLevelType = 1;
    levels->FLevel1 = top;
    auto d = Open(strong);
    Prompts->Answers = {mrNo};
    Tick(*d, event, true);
    EXPECT_EQ(
        Prompts->Messages,
        QStringList{"This players level(A) is too high for this event(B).\r\nAre you sure you want to continue?"});
    EXPECT_EQ(strong->FEntries->Count(), 0);

    // Without a level there is nothing to warn about.
    TPlayer* unknown = NewPlayer(QStringLiteral("Unknown"));
    auto other = Open(unknown);
    // Removes the warning given for the first player, so that an empty list speaks for this dialog
    // alone.
    Prompts->Messages.clear();
    Tick(*other, event, true);
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_EQ(unknown->FEntries->Count(), 1);
}

TEST_F(PlayerDialogTest, ATickedEventGetsAMainDrawEntryAtOnce)
{
    ScopedEdition edition(0);
    TPlayer* p = NewPlayer(QStringLiteral("Smith"));
    TEvent* event = AddEvent(QStringLiteral("MS"), gdMen);
    // The event also has a qualifying, so the test shows that the main draw is chosen even when
    // there is another stage to go to.
    event->AddStageType(stQualifying);
    // Records a request for the entry dialog, which must not come under this edition.
    T->FOnEntryProperties = [this](TEntry*) { Log << "EntryProperties"; };
    auto d = Open(p);
    Tick(*d, event, true);
    ASSERT_EQ(p->FEntries->Count(), 1);
    TEntry* entry = p->FEntries->GetEntry(0);
    EXPECT_EQ(entry->FAcceptType, acNone);
    ASSERT_EQ(entry->FStageEntries->Count(), 1);
    EXPECT_EQ(entry->FStageEntries->GetStageEntry(0)->FStage->FStageType, stMainDraw);
    // Open clears the log, so this save can only come from the tick.
    EXPECT_TRUE(Log.contains(QStringLiteral("SaveEntry")));
    EXPECT_FALSE(Log.contains(QStringLiteral("EntryProperties")));
    // The entry was stored when the row was ticked, so leaving the dialog without saving does not
    // take it back.
    d->reject();
    EXPECT_EQ(p->FEntries->Count(), 1) << "Cancel keeps what the page stored";
}

TEST_F(PlayerDialogTest, FederationEntriesGoOnSiteIntoTheQualifyingAndOpenTheEntryDialog)
{
    ScopedEdition edition(1);
    TEvent* event = AddEvent(QStringLiteral("MS"), gdMen);
    TStage* qualifying = event->AddStageType(stQualifying);
    // Enter places each entry in the main draw, and SetToStageType then moves it to the
    // qualifying. Rounds 0 to 2 give three on-site alternates and round 3 one acQual entry, so the
    // two kinds can be told apart in the position expected below.
    for (int i = 0; i < 4; ++i) {
        TEntry* e = Enter(event, NewPlayer(QStringLiteral("Q%1").arg(i)));
        e->FAcceptType = i < 3 ? acOnSiteAlternate : acQual;
        e->SetToStageType(stQualifying);
    }
    ASSERT_EQ(qualifying->FStageEntryList->Count(), 4);
    // An event without a qualifying, for the case where the new entry has to go to the main draw
    // instead.
    TEvent* plain = AddEvent(QStringLiteral("MD"), gdMen);
    QList<TEntry*> opened;
    T->FOnEntryProperties = [&](TEntry* e) { opened << e; };
    // The third argument is a member ID, not a name: this is not the player called Q1 from the
    // loop.
    TPlayer* p = NewPlayer(QStringLiteral("New"), gdMen, QStringLiteral("Q1"));
    auto d = Open(p);
    Tick(*d, event, true);
    TEntry* entry = p->FEntries->FindEvent(event);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FAcceptType, acOnSiteAlternate);
    // Three on-site alternates are already there and the position is 3; counting the acQual entry
    // as well would give 4.
    EXPECT_EQ(entry->FAcceptPosition, 3);
    // One stage entry only: the player is in the qualifying and not in the main draw too.
    ASSERT_EQ(entry->FStageEntries->Count(), 1);
    EXPECT_EQ(entry->FStageEntries->GetStageEntry(0)->FStage, qualifying);
    // The entry dialog is asked for once, with the entry that was just made.
    EXPECT_EQ(opened, QList<TEntry*>{entry});

    Tick(*d, plain, true);
    TEntry* main = p->FEntries->FindEvent(plain);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->FAcceptPosition, 0);
    EXPECT_EQ(main->FStageEntries->GetStageEntry(0)->FStage->FStageType, stMainDraw);
}

TEST_F(PlayerDialogTest, UntickingRemovesThePlayerButKeepsAPartnerAlone)
{
    ScopedEdition edition(0);
    TPlayer* p = NewPlayer(QStringLiteral("Alpha"));
    TPlayer* partner = NewPlayer(QStringLiteral("Beta"));
    TEvent* doubles = AddEvent(QStringLiteral("MD"), gdMen, gtDoubles);
    TEvent* singles = AddEvent(QStringLiteral("MS"), gdMen);
    TEntry* pair = Enter(doubles, p, partner);
    // Read back from the entry instead of assuming that p sits in the first place, since the
    // checks below depend on who does.
    TPlayer* first = pair->FPlayer1;
    TPlayer* second = pair->FPlayer2;
    Enter(singles, first);
    auto d = Open(first);

    // The first attempt is refused: the row must be ticked again and the pair left as it was.
    Prompts->Answers = {mrNo};
    Tick(*d, doubles, false);
    EXPECT_EQ(RowOf(*d, doubles)->checkState(), Qt::Checked) << "No ticks the row again";
    EXPECT_EQ(pair->FPlayer1, first);

    Prompts->Messages.clear();
    // The No was used up by the first attempt. With no answer queued the question counts as
    // agreed, so this time the player is removed.
    Tick(*d, doubles, false);
    EXPECT_EQ(
        Prompts->Messages,
        QStringList{QStringLiteral("Are you sure you want to remove %1 from the event MD?").arg(first->FormatName())});
    // The partner moves up into the first place, so an entry with one player keeps him there and
    // leaves the second place empty.
    EXPECT_EQ(pair->FPlayer1, second);
    EXPECT_EQ(pair->FPlayer2, nullptr);
    // The player is no longer in the event, so even "<Partner Wanted>" is gone from the list and
    // the box is disabled.
    EXPECT_EQ(Items(d->cbPartner), QStringList{"<None>"});
    EXPECT_FALSE(d->cbPartner->isEnabled());

    // Alone in the entry: the entry goes.
    const int entries = T->Entries->Count();
    Tick(*d, singles, false);
    // Exactly one entry fewer: the singles entry goes, while the partner's doubles entry stays.
    EXPECT_EQ(T->Entries->Count(), entries - 1);
    EXPECT_EQ(first->FEntries->Count(), 0);
    EXPECT_TRUE(Log.contains(QStringLiteral("DeleteEntry")));
}

TEST_F(PlayerDialogTest, ChoosingAPartnerPairsThePlayersAndEndsThePartnersOwnEntry)
{
    ScopedEdition edition(0);
    TPlayer* p = NewPlayer(QStringLiteral("Alpha"));
    TPlayer* wanted = NewPlayer(QStringLiteral("Beta"));
    TPlayer* busy = NewPlayer(QStringLiteral("Gamma"));
    TPlayer* busyPartner = NewPlayer(QStringLiteral("Delta"));
    TEvent* doubles = AddEvent(QStringLiteral("MD"), gdMen, gtDoubles);
    TEntry* own = Enter(doubles, p);
    TEntry* alone = Enter(doubles, wanted);
    alone->FPartnerWanted = true;
    // These two already form a pair, so neither of them may be offered as a partner in the list
    // checked below.
    Enter(doubles, busy, busyPartner);
    auto d = Open(p);
    d->SetEvent(doubles);
    EXPECT_EQ(Items(d->cbPartner),
              (QStringList{"<None>", "<Partner Wanted>", wanted->LFName() + QStringLiteral(" <Partner Wanted>")}));
    // Index 2 is the partner named after the two fixed choices. Setting the index in code is not a
    // user's choice to a QComboBox, so the handler is called by hand on the next line.
    d->cbPartner->setCurrentIndex(2);
    d->cbPartnerSelect();
    // Pairing may put the two players in either place, so both places are checked for each of
    // them.
    EXPECT_EQ(own->FPlayer1 == wanted || own->FPlayer2 == wanted, true);
    EXPECT_EQ(own->FPlayer1 == p || own->FPlayer2 == p, true);
    EXPECT_FALSE(own->FPartnerWanted);
    EXPECT_EQ(wanted->FEntries->Count(), 1) << "the partner's own entry is gone";
    EXPECT_TRUE(Log.contains(QStringLiteral("DeleteEntry")));

    // "<Partner Wanted>" empties the place and marks the entry.
    d->FillPartners(d->lbPlayerEvent->currentRow());
    // Index 1 is "<Partner Wanted>". The list was refilled just before, since the earlier one
    // dates from the time before the pairing.
    d->cbPartner->setCurrentIndex(1);
    d->cbPartnerSelect();
    EXPECT_TRUE(own->FPartnerWanted);
    EXPECT_EQ(own->FPlayer2, nullptr);
    ASSERT_EQ(wanted->FEntries->Count(), 1) << "the pushed-out partner plays alone";
    // The partner's former entry was deleted when the pair was made, so a new one must be created
    // for him; it may not be the entry he was pushed out of.
    EXPECT_NE(wanted->FEntries->GetEntry(0), own);
    // The new entry is in as many stages as the one he left, so he does not drop out of the draw.
    EXPECT_EQ(wanted->FEntries->GetEntry(0)->FStageEntries->Count(), own->FStageEntries->Count());
}

TEST_F(PlayerDialogTest, TheAvailabilityPartnerListPreselectsTheDoublesPartner)
{
    ScopedEdition edition(0);
    T->TournamentDays->Add()->FDate = EncodeDate(2026, 6, 1);
    TPlayer* p = NewPlayer(QStringLiteral("Alpha"));
    TPlayer* partner = NewPlayer(QStringLiteral("Beta"));
    TEvent* doubles = AddEvent(QStringLiteral("MD"), gdMen, gtDoubles);
    Enter(doubles, p, partner);
    // A singles entry adds no name to the partner list, which therefore holds only "<None>" and
    // Beta.
    Enter(AddEvent(QStringLiteral("MS"), gdMen), p);
    auto d = Open(p);
    EXPECT_EQ(Items(d->cbAvailabilityPartners), (QStringList{"<None>", partner->LFName()}));
    EXPECT_EQ(d->cbAvailabilityPartners->currentIndex(), 1);
    // The grid points at the partner's own list and not at a copy, so the addresses themselves are
    // compared.
    EXPECT_EQ(d->AvailabilityGrid1->PartnerAvailabilityList(), partner->FAvailability.get());

    d->cbAvailabilityPartners->setCurrentIndex(0);
    d->cbAvailabilityPartnersSelect();
    EXPECT_EQ(d->AvailabilityGrid1->PartnerAvailabilityList(), nullptr);
    // Going to the doubles event selects its partner again, even after "<None>" was chosen by
    // hand.
    d->SetEvent(doubles);
    EXPECT_EQ(d->cbAvailabilityPartners->currentIndex(), 1);
    EXPECT_EQ(d->AvailabilityGrid1->PartnerAvailabilityList(), partner->FAvailability.get());
}

TEST_F(PlayerDialogTest, TheAvailabilityIsWrittenBackDayByDayOnSaveOnly)
{
    ScopedEdition edition(0);
    // Each day gets one row in the grid, after row 0, so day 2 is row 2 in the selections below.
    for (int day = 1; day <= 3; ++day)
        T->TournamentDays->Add()->FDate = EncodeDate(2026, 6, day);
    TPlayer* p = NewPlayer(QStringLiteral("Alpha"));
    TPlayer* other = NewPlayer(QStringLiteral("Other"));
    // Stores a day with only bit 10 set. The object type 1 and the player's ID name the owner, and
    // the record is added both to the tournament and to the player's own list.
    auto stored = [&](TPlayer* owner, int day) {
        TAvailability* a = T->Availabilities->Add();
        a->FObjectType = 1;
        a->FObjectID = owner->ID();
        a->FDate = EncodeDate(2026, 6, day);
        a->AvailabilityBits.Set(10);
        owner->FAvailability->Add(a);
        return a;
    };
    TAvailability* day1 = stored(p, 1);
    stored(p, 2);
    // The same date as the day cleared below but another owner, so deleting by date alone would be
    // noticed.
    TAvailability* othersDay2 = stored(other, 2);
    auto d = Open(p);
    // Clear day 2 whole, mark all of day 3, leave day 1.
    d->AvailabilityGrid1->SetSelection(TGridRect{0, 2, 0, 2});
    // Column 0 stands for the whole day, so all of day 2 is cleared; the same selection in row 3
    // marks the whole of day 3.
    d->MarkAvailability(false);
    d->AvailabilityGrid1->SetSelection(TGridRect{0, 3, 0, 3});
    d->MarkAvailability(true);
    EXPECT_TRUE(d->PlayerAvailabilityChanged);
    EXPECT_EQ(p->FAvailability->Count(), 2) << "nothing written before the save step";

    ASSERT_TRUE(d->SavePlayer());
    EXPECT_FALSE(d->PlayerAvailabilityChanged);
    // Still two, but not the same two: day 2 was removed because nothing was left in it, and day 3
    // was added.
    ASSERT_EQ(p->FAvailability->Count(), 2);
    // The record of day 1 is kept as the same object and not replaced by a new one.
    EXPECT_EQ(p->FAvailability->GetAvailability(0), day1);
    TAvailability* made = p->FAvailability->GetAvailability(1);
    EXPECT_EQ(DayOf(made->FDate), 3);
    EXPECT_EQ(made->FObjectType, 1);
    EXPECT_EQ(made->FObjectID, p->ID());
    // Day 3 had no record before, and stored only sets bit 10, so this bit must come from marking
    // the whole day.
    EXPECT_TRUE(made->AvailabilityBits.Get(95));
    EXPECT_EQ(other->FAvailability->GetAvailability(0), othersDay2) << "another player's day stays";
    EXPECT_TRUE(Log.contains(QStringLiteral("DeleteAvailability 2")));
    // Day 1 was not touched on the page, yet it is saved along with the new day.
    EXPECT_TRUE(Log.contains(QStringLiteral("SaveAvailability 1")));
    EXPECT_TRUE(Log.contains(QStringLiteral("SaveAvailability 3")));
}

TEST_F(PlayerDialogTest, CancelLeavesTheAvailabilityAsStored)
{
    ScopedEdition edition(0);
    T->TournamentDays->Add()->FDate = EncodeDate(2026, 6, 1);
    TPlayer* p = NewPlayer(QStringLiteral("Alpha"));
    auto d = Open(p);
    d->AvailabilityGrid1->SetSelection(TGridRect{0, 1, 0, 1});
    // Changes the grid only; the player's list gets a record for this day only through the save
    // step.
    d->MarkAvailability(true);
    d->btnCancel->click();
    EXPECT_EQ(p->FAvailability->Count(), 0);
    // Open cleared the log, so an empty one means that nothing was saved or deleted between
    // opening and Cancel.
    EXPECT_TRUE(Log.isEmpty()) << Log.join(u',').toStdString();
}
