// The schedule checks over a small tournament: one player (Ames) with matches in events of their own, each
// against a new opponent, on 1 and 2 May 2026.
#include "scheduling/ScheduleChecks.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

// The tests give Ames matches at chosen times or lines, run one check and compare its findings
// through Of. Several tests replace Ames with a new player halfway: the earlier matches stay in
// the tournament, but Of filters by player, so each case starts afresh without a new fixture.
class ScheduleChecksTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Ames = AddPlayer("Ames", 1);
        Ames->FFirstName = "Anna";
    }

    // A TDateTime counts days, with the time of day as the fraction, so the date and the time can
    // simply be added.
    static TDateTime At(int day, int hour, int minute = 0)
    {
        return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, 0, 0);
    }
    static TDateTime Day(int day) { return EncodeDate(2026, 5, day); }

    // The counter is raised for each match, so every event has its own name and the rule per event
    // does not fire by accident.
    TMatch* Singles(TDateTime time) { return MatchInNewEvent(QStringLiteral("S%1").arg(++Events), Ames, time); }

    // A doubles match of Ames and a new partner against a new pair.
    TMatch* Doubles(TDateTime time)
    {
        // The counter is raised here only; the names of the partner and the opponents below reuse
        // the same number.
        TDraw* draw = NewEventDraw(QStringLiteral("D%1").arg(++Events), gtDoubles);
        TEntry* own = AddEntry(draw->FEvent, Ames, AddPlayer(QStringLiteral("Partner %1").arg(Events), 1));
        TEntry* other = AddEntry(draw->FEvent, AddPlayer(QStringLiteral("X%1").arg(Events), 1),
                                 AddPlayer(QStringLiteral("Y%1").arg(Events), 1));
        return TwoLineMatch(draw, own, other, time);
    }

    void OnLine(TMatch* match, int line)
    {
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->SetMatch(match);
        item->FPlanning = line * 1000 + 1;
    }

    // The findings of Ames only, as "reason:match index" with the match's position in `matches`.
    static QStringList Of(const TMatchValidations& found, const TPlayer* player, const QList<TMatch*>& matches)
    {
        // A match that is not in the list, or a finding without a match, shows as index -1, so an
        // unexpected finding makes the comparison fail instead of being dropped.
        QStringList rows;
        for (const TMatchValidation* v : found)
            if (v->FPlayer == player)
                rows << QStringLiteral("%1:%2").arg(v->FReason).arg(matches.indexOf(v->FMatch));
        return rows;
    }

    // The player whose findings are read; tests may point it to a new player.
    TPlayer* Ames = nullptr;
    int Events = 0;
};

TEST_F(ScheduleChecksTest, ThreeClashingMatchesGiveARowPairPerClashingPair)
{
    // The three matches at 10:00 form the pairs 0-1, 0-2 and 1-2, and each pair gives two rows, so
    // a match appears once for each clash. The one at 12:00 clashes with none.
    const QList<TMatch*> m{Singles(At(1, 10)), Singles(At(1, 10)), Singles(At(1, 10)), Singles(At(1, 12))};
    for (int i = 0; i < m.size(); ++i)
        m[i]->FID = 100 + i; // equal times sort by ID
    TMatchValidations found;
    CheckConflicts(*T, found);
    EXPECT_EQ(Of(found, Ames, m), (QStringList{"0:0", "0:1", "0:0", "0:2", "0:1", "0:2"}));
    EXPECT_EQ(found.Count(), 6) << "the opponents have one match each";
}

TEST_F(ScheduleChecksTest, RestTimeListTakesTheBoundInclusiveAndValidationStrict)
{
    struct Case {
        int apart;
        bool listed;
        bool validated;
    };
    // Exactly 60 minutes is still too short for the list but enough for the validation; 65 passes
    // both and 55 fails both.
    for (const Case c : {Case{60, true, false}, Case{65, false, false}, Case{55, true, true}}) {
        SCOPED_TRACE(c.apart);
        Ames = AddPlayer("Ames", 1);
        // Dividing by 1440.0, the minutes in a day, keeps the fraction; an integer division would
        // give 0 and put both matches at the same time.
        const QList<TMatch*> m{Singles(At(1, 10)), Singles(At(1, 10) + c.apart / 1440.0)};
        TMatchValidations list;
        CheckRestTime(*T, Day(1), 60, 2, list);
        TMatchValidations validation;
        ValidateRestTime(*T, Day(1), 60, 2, validation);
        // The same pair carries reason 0 in the list and reason 3 in the validation.
        EXPECT_EQ(Of(list, Ames, m), c.listed ? (QStringList{"0:0", "0:1"}) : QStringList());
        EXPECT_EQ(Of(validation, Ames, m), c.validated ? (QStringList{"3:0", "3:1"}) : QStringList());
        for (const TMatchValidation* v : validation)
            EXPECT_EQ(v->FComment, "Rest Time");
    }
}

TEST_F(ScheduleChecksTest, LinesDecideWhenBothMatchesHaveOneElseTheMinutes)
{
    // Lines 3 and 5 with distance 2, five hours apart: too close by lines.
    TMatch* a = Singles(At(1, 9));
    TMatch* b = Singles(At(1, 14));
    OnLine(a, 3);
    OnLine(b, 5);
    // The lines are 2 apart, which is within a distance of 2 but not of 1. The 300 minutes between
    // the matches would satisfy the rest of 60, so they play no part here.
    EXPECT_TRUE(TooLittleRest(a, b, 60, 2, TRestBound::AtMost));
    EXPECT_FALSE(TooLittleRest(a, b, 60, 1, TRestBound::AtMost));
    // Only one on a line: 300 minutes against a rest of 60, then 30 minutes.
    TMatch* c = Singles(At(1, 14));
    // Without a line for c there is no distance to compare, so the minutes decide, although a is
    // on a line.
    EXPECT_FALSE(TooLittleRest(a, c, 60, 2, TRestBound::AtMost));
    c->FPlayTime = At(1, 9, 30);
    EXPECT_TRUE(TooLittleRest(a, c, 60, 2, TRestBound::AtMost));
    TMatchValidations list;
    CheckRestTime(*T, Day(1), 60, 2, list);
    // The pair a and c is too close by minutes, a and b by lines. Each match is listed once: a and
    // c come from the first pair, and b joins with the second. This differs from the conflict
    // list, which repeats a match for each pair.
    EXPECT_EQ(Of(list, Ames, {a, b, c}), (QStringList{"0:0", "0:2", "0:1"})) << "in order of first joining";
}

TEST_F(ScheduleChecksTest, MinutesRoundHalvesToEven)
{
    // 60.5 goes down to 60 and 61.5 goes up to 62, so a half can fall on either side of a rest
    // bound.
    EXPECT_EQ(MinutesApart(At(1, 10), At(1, 10) + 60.5 / 1440), 60);
    EXPECT_EQ(MinutesApart(At(1, 10), At(1, 10) + 61.5 / 1440), 62);
    // The later time comes first here and the result is still positive: the order of the arguments
    // does not matter.
    EXPECT_EQ(MinutesApart(At(2, 10), At(1, 10)), 1440);
}

TEST_F(ScheduleChecksTest, SinglesAfterDoubles)
{
    // Only singles: never listed, whatever their order.
    Singles(At(1, 9));
    Singles(At(1, 15));
    TMatchValidations found;
    CheckSinglesAfterDoubles(*T, Day(1), found);
    EXPECT_TRUE(found.Count() == 0);

    // A new player, because the two singles above would otherwise count among the matches of this
    // case.
    Ames = AddPlayer("Ames", 1);
    TMatch* doubles = Doubles(At(1, 11));
    TMatch* singles = Singles(At(1, 11));
    found.Clear();
    CheckSinglesAfterDoubles(*T, Day(1), found);
    EXPECT_TRUE(Of(found, Ames, {doubles, singles}).isEmpty()) << "at the same time and without lines";
    // The times stay equal; only the lines now say that the singles match follows the doubles.
    OnLine(doubles, 1);
    OnLine(singles, 2);
    found.Clear();
    CheckSinglesAfterDoubles(*T, Day(1), found);
    EXPECT_EQ(Of(found, Ames, {doubles, singles}), (QStringList{"0:0", "0:1"})) << "the line rule fires";
    TMatchValidations validation;
    ValidateSinglesAfterDoubles(*T, Day(1), validation);
    // The validation finds the same pair as the list but gives it reason 2 instead of 0.
    EXPECT_EQ(Of(validation, Ames, {doubles, singles}), (QStringList{"2:0", "2:1"}));

    // A later singles match by time lists the earliest doubles and the latest singles.
    Ames = AddPlayer("Ames", 1);
    TMatch* early = Doubles(At(1, 10));
    // This doubles match and the singles at 9:00 are left out of the list passed to Of, so either
    // one would show as index -1 if it were reported.
    Doubles(At(1, 12));
    Singles(At(1, 9));
    TMatch* late = Singles(At(1, 13));
    found.Clear();
    CheckSinglesAfterDoubles(*T, Day(1), found);
    EXPECT_EQ(Of(found, Ames, {early, late}), (QStringList{"0:0", "0:1"}));
}

TEST_F(ScheduleChecksTest, LateFinishEarlyStartOnEitherDay)
{
    TLateRule rule;
    struct Case {
        int lateHour, lateMinute, earlyHour;
        int rows;
    };
    // With the default rule, 19:00 already counts as late and 10:00 still as early, while 18:59
    // and 11:00 do not. Both halves must hold: 20:00 followed by 11:00 gives nothing.
    for (const Case c : {Case{19, 30, 9, 2}, Case{19, 0, 10, 2}, Case{18, 59, 9, 0}, Case{19, 30, 10, 2},
                         Case{20, 0, 11, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1:%2 then %3:00").arg(c.lateHour).arg(c.lateMinute).arg(c.earlyHour).toStdString());
        Ames = AddPlayer("Ames", 1);
        const QList<TMatch*> m{Singles(At(1, c.lateHour, c.lateMinute)), Singles(At(2, c.earlyHour))};
        // The pair spans two days and has to be found from either one, with the late match always
        // listed first.
        for (int day : {1, 2}) {
            TMatchValidations found;
            ValidateLateFinish(*T, Day(day), rule, found);
            EXPECT_EQ(Of(found, Ames, m), c.rows ? (QStringList{"1:0", "1:1"}) : QStringList()) << "day " << day;
        }
        TMatchValidations other;
        // Neither match is on 3 May or next to it in a way that makes a pair, so nothing is found
        // for any player.
        ValidateLateFinish(*T, Day(3), rule, other);
        EXPECT_TRUE(other.Count() == 0);
    }
    // Both rules at once list the pair twice.
    Ames = AddPlayer("Ames", 1);
    const QList<TMatch*> m{Singles(At(1, 20)), Singles(At(2, 9))};
    OnLine(m[0], 4);
    OnLine(m[1], 1);
    TMatchValidations found;
    ValidateLateFinish(*T, Day(1), rule, found);
    EXPECT_EQ(Of(found, Ames, m), (QStringList{"1:0", "1:1", "1:0", "1:1"}));
}

TEST_F(ScheduleChecksTest, CountRulesGiveOneRowWithoutMatch)
{
    Singles(At(1, 9));
    Singles(At(1, 12));
    Singles(At(1, 15));
    // The other count rules are switched off so that only the rule under test can add a row.
    TScheduleValidationRules rules;
    rules.MaxSingles = false;
    rules.MaxPerEvent = false;
    TMatchValidations found;
    ValidateMatchCounts(*T, Day(1), rules, found);
    ASSERT_EQ(found.Count(), 1);
    const TMatchValidation* v = found.GetItem(0);
    EXPECT_EQ(v->FPlayer, Ames);
    // The finding is about the number of matches in the day, so it names the player and no single
    // match.
    EXPECT_EQ(v->FMatch, nullptr);
    EXPECT_EQ(v->FReason, srMaxMatches);
    EXPECT_EQ(v->FNumMatches, 3);
    EXPECT_EQ(v->FComment, "3 Matches");

    rules.MaxMatches = false;
    rules.MaxSingles = true;
    // Three singles against a maximum of 2; the comment gives the number found, not the maximum.
    rules.MaxSinglesNr = 2;
    found.Clear();
    ValidateMatchCounts(*T, Day(1), rules, found);
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found.GetItem(0)->FComment, "3 Singles matches");

    // Two matches in one event (a second draw of the first event) with at most one per event.
    rules.MaxSingles = false;
    rules.MaxPerEvent = true;
    TEvent* first = T->Events->GetItem(0);
    first->FName = "Men's Singles";
    // The entry of Ames in the first event is used again in the second draw, so both matches count
    // for one event: 9:00 in the first draw and 17:00 in this one.
    TEntry* own = Ames->FEntries->Get(0);
    TDraw* second = T->Draws->Add();
    second->SetEvent(first);
    TwoLineMatch(second, own, AddEntry(first, AddPlayer("Zed", 1)), At(1, 17));
    found.Clear();
    ValidateMatchCounts(*T, Day(1), rules, found);
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found.GetItem(0)->FEvent, first);
    EXPECT_EQ(found.GetItem(0)->FComment, "2 Matches in " + first->FullName());
}

TEST_F(ScheduleChecksTest, SeveralLocationsListEveryMatchOfTheDay)
{
    TLocation* north = T->Locations->Add();
    north->FName = "North";
    TLocation* south = T->Locations->Add();
    south->FName = "South";
    // The third match has no location, and the fourth is on another day, so its location must not
    // matter for 1 May.
    const QList<TMatch*> m{Singles(At(1, 9)), Singles(At(1, 12)), Singles(At(1, 15)), Singles(At(2, 9))};
    m[0]->SetLocation(north);
    m[1]->SetLocation(south);
    m[3]->SetLocation(south);
    TMatchValidations found;
    ValidateLocations(*T, Day(1), found);
    // Once two locations are found, the whole day is listed, including the match without a
    // location, whose comment has empty brackets.
    EXPECT_EQ(Of(found, Ames, m), (QStringList{"8:0", "8:1", "8:2"}));
    ASSERT_EQ(found.Count(), 3);
    EXPECT_EQ(found.GetItem(0)->FComment, "Playing on multiple locations [North]");
    EXPECT_EQ(found.GetItem(2)->FComment, "Playing on multiple locations []");

    m[1]->SetLocation(north);
    found.Clear();
    ValidateLocations(*T, Day(1), found);
    EXPECT_TRUE(found.Count() == 0) << "one location and one without";
}

TEST_F(ScheduleChecksTest, AvailabilityListsAMatchInAMarkedSlot)
{
    AddDaysOfEightSlots(2);
    const QList<TMatch*> m{Singles(At(1, 11)), Singles(At(1, 15)), Singles(At(2, 11))};
    // Only 11:00 on 1 May is marked. The matches at 15:00 that day and at 11:00 the next day show
    // that both the hour and the day must fit.
    MarkAway(Ames, Day(1), 11);
    TMatchValidations found;
    ValidateAvailability(*T, Day(1), found);
    EXPECT_EQ(Of(found, Ames, m), QStringList{"9:0"});
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found.GetItem(0)->FComment, "Not available");
}

TEST_F(ScheduleChecksTest, ValidateRunsTheRulesThatAreOnInOrder)
{
    // From 19:30 to 9:00 the next day breaks the late-finish rule, 9:00 and 9:30 break the rest
    // time, and the same two exceed the default maximum of singles in a day.
    Singles(At(1, 19, 30));
    Singles(At(2, 9));
    Singles(At(2, 9, 30));
    TScheduleValidationRules rules;
    TMatchValidations found;
    ValidateSchedule(*T, Day(2), rules, found);
    QList<int> reasons;
    // Keeps the first appearance of each reason for Ames, so the list shows the order in which the
    // rules ran, not the number of rows.
    for (const TMatchValidation* v : found)
        if (v->FPlayer == Ames && !reasons.contains(v->FReason))
            reasons << v->FReason;
    EXPECT_EQ(reasons, (QList<int>{srLateFinish, srRestTime, srMaxSingles}));
    rules.LateFinish = false;
    rules.MaxSingles = false;
    found.Clear();
    ValidateSchedule(*T, Day(2), rules, found);
    for (const TMatchValidation* v : found)
        EXPECT_EQ(v->FReason, srRestTime);
    // The two rows are the pair at 9:00 and 9:30; the opponents add none, having one match each.
    EXPECT_EQ(found.Count(), 2);
}

} // namespace
