// Player notifications of match times and the running order of matches at one time.
#include "tests/model/ModelFixture.h"

#include "foundation/Helpers.h"
#include "platform/system/Services.h"

namespace {

// The fixture builds a player's warning history by hand, with chosen status, time stamp and ID, so
// the finders can be checked apart from CheckMatchPlayerWarnings and SetPlayerWarned, which write
// such a history themselves.
class MatchWarningsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        Semi1->SetEntry(nullptr);
        Semi1->FRoundName = QStringLiteral("SF");
        // Counts how often the model asks for a warning to be saved; the rescheduling case reads
        // the count.
        T->FOnSaveMatchWarning = [this](TMatchWarning*) { ++Saves; };
    }
    // A warning of a player for a match, made at the given minute of the clock.
    TMatchWarning* Warn(TPlayer* p, TMatch* m, TDateTime playTime, int status, int minute, int id = 0)
    {
        TMatchWarning* w = T->MatchWarnings->Add();
        // The setters link the warning into the player's FMatchWarnings, which the finders and
        // StatusesOf read, so the player and match must not be assigned as plain fields.
        w->SetPlayer(p);
        w->SetMatch(m);
        w->FPlayTime = playTime;
        w->FStatus = status;
        // The minute falls in the hour from 9:00, so a higher minute means a newer warning,
        // whatever the order of the calls.
        w->FTimeStamp = At(9, minute);
        // An ID of 0 stands for a warning that has not been saved yet.
        w->FID = id;
        return w;
    }
    static TDateTime At(int hour, int minute) { return EncodeDateTime(2026, 5, 1, hour, minute, 0, 0); }
    // The statuses come back in the order of the player's list, so a comparison with an expected
    // list checks the order as well as the content.
    QList<int> StatusesOf(TPlayer* p, TMatch* m)
    {
        QList<int> r;
        for (TMatchWarning* w : *p->FMatchWarnings)
            if (w->FMatch == m)
                r << w->FStatus;
        return r;
    }
    int Saves = 0;
};

TEST_F(MatchWarningsTest, LastWarningAndLastConfirmation)
{
    TMatchWarning* older = Warn(P1, Semi1, At(10, 0), 10, 1, 5);
    TMatchWarning* newer = Warn(P1, Semi1, At(12, 0), 0, 2, 9);
    Warn(P1, Final, At(15, 0), 100, 3, 20); // another match does not count
    EXPECT_FALSE(older->IsLastWarning());
    EXPECT_TRUE(newer->IsLastWarning());
    // This one has the newest time stamp, 9:04, but its ID is still 0, so it does not count as the
    // last warning.
    TMatchWarning* fresh = Warn(P1, Semi1, At(13, 0), 0, 4, 0);
    EXPECT_FALSE(fresh->IsLastWarning()) << "an unsaved warning is not the last one";
    TMatchWarning* orphan = T->MatchWarnings->Add();
    // Without a player and a match there is no history to compare with, and the warning counts as
    // the last.
    EXPECT_TRUE(orphan->IsLastWarning());

    // The warning's own view: the newest sent one; the list's view: only confirmed ones.
    EXPECT_EQ(newer->LastConfirmation(), older);
    // Status 10 is a sent warning but not a confirmed one, and the only 100 belongs to the Final,
    // so nothing is left for Semi1.
    EXPECT_EQ(P1->FMatchWarnings->LastConfirmation(Semi1), nullptr);
    EXPECT_EQ(P1->FMatchWarnings->FindLastSent(Semi1), older);
    EXPECT_EQ(orphan->LastConfirmation(), nullptr);
}

TEST_F(MatchWarningsTest, FindersSortByTimeStampFirst)
{
    // Added out of time order: the finders must answer by time stamp, not by list order.
    TMatchWarning* confirmed = Warn(P1, Semi1, At(10, 0), 100, 30);
    // Added second but stamped 9:10, before the 9:30 of the confirmed one, so sorting has to swap
    // the two.
    TMatchWarning* sms = Warn(P1, Semi1, At(10, 0), 9, 10);
    Warn(P1, Semi1, At(11, 0), 0, 40);
    // Statuses 9 and 100 both count as sent, and 9:30 is the later of them. The 9:40 warning is
    // newer but has status 0.
    EXPECT_EQ(P1->FMatchWarnings->FindLastSent(Semi1), confirmed);
    EXPECT_EQ(P1->FMatchWarnings->LastConfirmation(Semi1), confirmed);
    // A finder call reorders the player's list, so an index taken before the call may point to
    // another warning afterwards.
    EXPECT_EQ(P1->FMatchWarnings->GetMatchWarning(0), sms) << "the list is left sorted";
    Semi1->FPlayTime = At(10, 0);
    // Two warnings carry the play time 10:00; the one with the newer time stamp is returned.
    EXPECT_EQ(P1->FMatchWarnings->FindMatchPlayTime(Semi1), confirmed);
    EXPECT_EQ(P1->FMatchWarnings->FindLastSent(nullptr), nullptr);
}

TEST_F(MatchWarningsTest, ShortDescriptionTellsWhatChanged)
{
    Draw->FName = QStringLiteral("Main Draw");
    const QString prefix = Draw->DrawName() + QStringLiteral(" SF: ");
    TMatchWarning* twelve = Warn(P1, Semi1, At(12, 0), 100, 1);
    TMatchWarning* two = Warn(P1, Semi1, At(14, 0), 0, 2);
    // The old time in the text comes from the last confirmed warning, the new time from the
    // warning itself.
    EXPECT_EQ(two->ShortDescription(),
              prefix + QStringLiteral("Match %1 moved to %2")
                           .arg(DateTimeToDisplayText(At(12, 0)), DateTimeToDisplayText(At(14, 0))));
    // A play time of 0 means that the match has no time. The text then names 12:00, not 14:00,
    // because the player never confirmed the move to 14:00.
    TMatchWarning* none = Warn(P1, Semi1, 0, 0, 3);
    EXPECT_EQ(none->ShortDescription(),
              prefix + QStringLiteral("Match %1 cancelled").arg(DateTimeToDisplayText(At(12, 0))));
    // With the confirmation taken back the player has been told nothing, so the same two warnings
    // now read as a first schedule and as no schedule, not as a move and a cancellation.
    twelve->FStatus = mwsNew;
    EXPECT_EQ(two->ShortDescription(),
              prefix + QStringLiteral("Match scheduled %1").arg(DateTimeToDisplayText(At(14, 0))));
    EXPECT_EQ(none->ShortDescription(), prefix + QStringLiteral("Not scheduled"));
    // A warning without a match has no draw or round to name, so the prefix is dropped too.
    EXPECT_EQ(T->MatchWarnings->Add()->ShortDescription(), QStringLiteral("Not scheduled"));
}

TEST_F(MatchWarningsTest, ItemByGUIDIgnoresCase)
{
    TMatchWarning* w = Warn(P1, Semi1, 0, 0, 1);
    EXPECT_EQ(T->MatchWarnings->ItemByGUID(w->FGUID.toLower()), w);
    EXPECT_EQ(T->MatchWarnings->ItemByGUID(QString()), nullptr);
}

TEST_F(MatchWarningsTest, ReschedulingReplacesUnsentNotifications)
{
    // The clock is held ten minutes before the first play time, so the result does not depend on
    // when the test runs.
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(9, 50)));
    Semi1->FPlayTime = At(10, 0);
    TMatchWarning* ten = Semi1->CheckMatchPlayerWarnings(P1);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->FPlayTime, At(10, 0));
    EXPECT_EQ(ten->FDrawName, Semi1->DrawName());
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(Semi1->CheckMatchPlayerWarnings(P1), ten) << "the unsent one for the current time is reused";

    clock.Advance(60000);
    Semi1->FPlayTime = At(12, 0);
    TMatchWarning* twelve = Semi1->CheckMatchPlayerWarnings(P1);
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(twelve->FPlayTime, At(12, 0));
    // Only one entry remains: the 10:00 warning still had status 0, so it was replaced instead of
    // being kept as history.
    EXPECT_EQ(StatusesOf(P1, Semi1), QList<int>{0}) << "the unsent 10:00 notification is gone";

    // Confirmed, then unscheduled: a notification without time announces the cancellation.
    Semi1->SetPlayerWarned(P1, true);
    EXPECT_TRUE(Semi1->IsPlayerWarned(P1));
    clock.Advance(60000);
    Semi1->FPlayTime = 0;
    // The confirmation holds only for the play time it was made for. It was given for 12:00 and
    // the match now has none, so the player no longer counts as warned.
    EXPECT_FALSE(Semi1->IsPlayerWarned(P1));
    TMatchWarning* cancelled = Semi1->CheckMatchPlayerWarnings(P1);
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(cancelled->FPlayTime, 0);
    // The confirmed 12:00 warning stays, since the cancellation refers to it, and the new one with
    // status 0 follows it.
    EXPECT_EQ(StatusesOf(P1, Semi1), (QList<int>{100, 0}));

    // Once a match has a winner there is nothing left to announce, and no notification is returned
    // for its player.
    Semi1->FWinner = wnSide1;
    EXPECT_EQ(Semi1->CheckMatchPlayerWarnings(P1), nullptr);
    EXPECT_EQ(Semi1->CheckMatchPlayerWarnings(nullptr), nullptr);
}

TEST_F(MatchWarningsTest, NoTimeAndNothingConfirmedMakesNoNotification)
{
    // Unlike the cancellation in the case before, there is no confirmed time to take back here, so
    // nothing is created.
    EXPECT_EQ(Semi1->CheckMatchPlayerWarnings(P1), nullptr);
    EXPECT_EQ(P1->FMatchWarnings->Count(), 0);
}

TEST_F(MatchWarningsTest, ConfirmingCleansTheHistory)
{
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(11, 0)));
    Semi1->FPlayTime = At(12, 0);
    Warn(P1, Semi1, At(8, 0), 100, 1); // an old confirmation: dropped, a newer one comes
    Warn(P1, Semi1, At(9, 0), 10, 2);  // sent by e-mail, older than the SMS
    Warn(P1, Semi1, At(10, 0), 9, 3);  // the last sent one: kept
    Warn(P1, Semi1, At(12, 0), 0, 4);  // current, unsent: becomes the confirmed one
    Semi1->SetPlayerWarned(P1, true);
    // Four warnings shrink to two: the 100 from 9:01 and the 10 from 9:02 go, the 9 from 9:03
    // stays, and the 0 from 9:04 turns into 100.
    EXPECT_EQ(StatusesOf(P1, Semi1), (QList<int>{9, 100}));
    EXPECT_TRUE(Semi1->IsPlayerWarned(P1));

    // Unmarking puts a confirmed notification back to 0; sent ones keep their status.
    Semi1->SetPlayerWarned(P1, false);
    EXPECT_EQ(StatusesOf(P1, Semi1), (QList<int>{9, 0}));
    EXPECT_FALSE(Semi1->IsPlayerWarned(P1));

    // Somebody who does not play the match is ignored.
    Semi1->SetPlayerWarned(P3, true);
    EXPECT_EQ(P3->FMatchWarnings->Count(), 0);
}

TEST_F(MatchWarningsTest, SortWarningTimeUsesTheEarlierConfirmedTimeThenMatchID)
{
    // The two IDs decide the tie at 11:00, so they are set by hand: Final with 1 must come before
    // Semi1 with 2.
    Semi1->FID = 2;
    Final->FID = 1;
    TMatchWarning* moved = Warn(P1, Semi1, At(15, 0), 0, 2);
    Warn(P1, Semi1, At(11, 0), 100, 1); // confirmed earlier time: the moved one sorts at 11:00
    TMatchWarning* finalAt11 = Warn(P2, Final, At(11, 0), 0, 3);
    TMatchWarning* at12 = Warn(P2, Semi2, At(12, 0), 0, 4);
    TMatchWarningList list;
    // The list is filled in exactly the reverse of the expected order, so leaving it unsorted
    // would fail.
    list.Add(at12);
    list.Add(moved);
    list.Add(finalAt11);
    list.SortWarningTime();
    EXPECT_EQ(list[0], finalAt11) << "equal times: the lower match ID first";
    EXPECT_EQ(list[1], moved);
    EXPECT_EQ(list[2], at12);
}

TEST_F(MatchWarningsTest, SavedAndDeletedInOneTransaction)
{
    TMatchWarning* w = Warn(P1, Semi1, 0, 0, 1, 7);
    TOrvaneTransaction& tr = *T->Transaction();
    tr.BeginTransaction();
    // Saving twice inside an open transaction queues the warning only once.
    w->Save();
    w->Save();
    EXPECT_EQ(tr.MatchWarningListSave->Count(), 1);
    // Deleting takes the warning out of the save queue and notes its ID, 7, so one transaction
    // does not both save and delete it.
    w->Delete();
    EXPECT_EQ(tr.MatchWarningListSave->Count(), 0);
    EXPECT_EQ(tr.MatchWarningListDelete, QList<int>{7});
    // The noted ID is removed first, so the commit has no deletion to carry out.
    tr.MatchWarningListDelete.clear();
    tr.Commit();
}

TEST_F(MatchWarningsTest, DurationIsCappedAt999)
{
    // The values on both sides of the limit show that 999 passes unchanged and 1000 is cut to 999
    // instead of being refused.
    const struct {
        int in, out;
    } cases[] = {{0, 0}, {90, 90}, {999, 999}, {1000, 999}, {1234, 999}};
    for (const auto& c : cases) {
        Semi1->SetDuration(c.in);
        EXPECT_EQ(Semi1->FDuration, c.out) << c.in;
    }
}

TEST_F(MatchWarningsTest, PlayTimeFromTheOrderOfPlay)
{
    // The court IDs must be known numbers because an item's FPlanning contains one: 2000 + 12
    // means round 2 on the court with ID 12.
    Court1->FID = 11;
    Court2->FID = 12;
    // The Final has the bare date of the second day, the same value Semi1 is about to get, so the
    // two are ordered against each other.
    Final->FPlayTime = DateOf(Day2->FDate);
    Final->FMatchOrder = 4;
    TOrderOfPlay* oop1 = T->OrderOfPlays->Add();
    oop1->FTournamentDay = Day1;
    TOrderOfPlay* oop2 = T->OrderOfPlays->Add();
    oop2->FTournamentDay = Day2;
    // Semi1 stands in the order of play of both days, so the method has to choose between them.
    for (TOrderOfPlay* oop : {oop1, oop2}) {
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->SetOrderOfPlay(oop);
        item->SetMatch(Semi1);
        item->FPlanning = (oop == oop1 ? 1000 + 11 : 2000 + 12);
    }
    // The other match of that day stands later in the order of play (round 3), so it sorts last.
    TOrderOfPlayItem* later = T->OrderOfPlayItems->Add();
    later->SetOrderOfPlay(oop2);
    later->SetMatch(Final);
    later->FPlanning = 3000 + 11;
    // A time and a court that differ from the expected result, so both must be overwritten.
    Semi1->FPlayTime = At(10, 0);
    Semi1->SetCourt(Court1);
    Semi1->SetPlayTimeFromOOP();
    EXPECT_EQ(Semi1->FPlayTime, DateOf(Day2->FDate)) << "the latest day, no time of day";
    EXPECT_EQ(Semi1->FCourt, Court2);
    // The Final sorts last and has order 4, which gives 4 + 1 = 5.
    EXPECT_EQ(Semi1->FMatchOrder, 5) << "after the match that sorts last at that time";
    later->SetMatch(nullptr);
    Semi1->CalculateMatchOrder();
    // With the Final's item unlinked, Semi1 sorts last with its own 5, so the result is 6. A
    // repeated call can therefore raise the number although nothing was moved.
    EXPECT_EQ(Semi1->FMatchOrder, 6) << "now itself sorts last: its own order plus one";

    // Without order-of-play items the match loses its day and court.
    while (Semi1->FOrderOfPlayItems->Count() > 0)
        Semi1->FOrderOfPlayItems->GetOrderOfPlayItem(0)->SetMatch(nullptr);
    Semi1->SetPlayTimeFromOOP();
    EXPECT_EQ(Semi1->FPlayTime, 0);
    EXPECT_EQ(Semi1->FCourt, nullptr);
}

} // namespace
