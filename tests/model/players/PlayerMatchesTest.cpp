// A player's matches across its entries: clashes, first matches and the lists of whom to tell, rest,
// availability, the judo classes, who is on court, a youth team draw's players and home/away counts.
#include "tests/model/ModelFixture.h"

#include "foundation/Helpers.h"

namespace {

// The tests build matches around one player with MatchInNewEvent, set times, winners and entries
// directly, and ask the player or the tournament for the result. The small helpers below supply
// dates and expected texts.
class PlayerMatchesTest : public ModelTest {
  protected:
    // A TDateTime is a day number with the time as its fraction, so adding the date and the time
    // gives the moment.
    static TDateTime May(int day, int hour, int minute = 0)
    {
        return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, 0, 0);
    }

    // The time is taken from the first match, and the draw names follow in argument order, so a
    // caller has to pass the two matches in the order the player lists them.
    static QString ConflictLine(const TPlayer* p, const TMatch* a, const TMatch* b)
    {
        return p->FLName() + " has a conflicting match on " + DateTimeToDisplayText(a->FPlayTime) + " [" +
               a->DrawName() + " and " + b->DrawName() + "]";
    }

    // A wrong count is reported, but the test goes on. With no record the result is null, so
    // callers assert on it before they read a field.
    static TFirstMatch* OnlyFirstMatch(const TPlayer* p)
    {
        EXPECT_EQ(p->FirstMatches.size(), 1u);
        return p->FirstMatches.empty() ? nullptr : p->FirstMatches.front().get();
    }
};

TEST_F(PlayerMatchesTest, OverlappingMatchesOfTwoOrThreeEventsClash)
{
    // The prompter catches the messages, so the test can count them and read their text and type.
    ScopedPrompter prompter;
    TPlayer* p = AddPlayer("Vance", 2);
    p->FFirstName = "Ann";
    TMatch* singles = MatchInNewEvent("Singles", p, May(1, 10));
    TMatch* plate = MatchInNewEvent("Plate", p, May(1, 10));

    EXPECT_TRUE(p->CheckConflicts(false));
    // Lines follow the match order of the player's matches (here by event name).
    EXPECT_EQ(p->Conflicts.toStdString(), ConflictLine(p, plate, singles).toStdString());
    // With false the clash is found and its text stored, but nothing is shown.
    EXPECT_TRUE(prompter->Messages.isEmpty());

    // Three matches at one time make three pairs. In event name order these are Mixed-Plate,
    // Mixed-Singles and Plate-Singles, one line each, with no line break after the last.
    TMatch* mixed = MatchInNewEvent("Mixed", p, May(1, 10));
    EXPECT_TRUE(p->CheckConflicts(true));
    const QStringList lines = p->Conflicts.split("\r\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].toStdString(), ConflictLine(p, mixed, plate).toStdString());
    EXPECT_EQ(lines[1].toStdString(), ConflictLine(p, mixed, singles).toStdString());
    EXPECT_EQ(lines[2].toStdString(), ConflictLine(p, plate, singles).toStdString());
    // All clashes of the player are shown in one message, not one per pair.
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Messages[0], p->Conflicts);
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtWarning);

    // Finished and unscheduled matches never clash; the text of the last check is replaced.
    mixed->FWinner = wnSide1;
    plate->FPlayTime = 0;
    // Mixed is finished and Plate has no time, so Singles is the one match left and there is
    // nothing it can clash with.
    EXPECT_FALSE(p->CheckConflicts(true));
    EXPECT_TRUE(p->Conflicts.isEmpty());
    EXPECT_EQ(prompter->Messages.size(), 1);
}

TEST_F(PlayerMatchesTest, AnEntryChecksBothPlayers)
{
    ScopedPrompter prompter;
    TPlayer* a = AddPlayer("Ames", 1);
    TPlayer* b = AddPlayer("Baker", 1);
    TMatch* singles = MatchInNewEvent("Singles", b, May(1, 10));
    MatchInNewEvent("Plate", b, May(1, 10));
    // The pair's own entry has no match of its own. The clash comes from two other entries of
    // Baker, so the check has to go through the players and not stop at the entry.
    TEntry* pair = AddEntry(T->Events->GetItem(0), a, b);

    // Both players are checked and shown, whichever has the clash.
    EXPECT_TRUE(pair->CheckConflicts(true));
    EXPECT_TRUE(a->Conflicts.isEmpty());
    EXPECT_FALSE(b->Conflicts.isEmpty());
    // Ames has no clash and so causes no message; the one message is Baker's.
    EXPECT_EQ(prompter->Messages.size(), 1);
    // Two hours between the starts is enough for the two matches not to overlap.
    singles->FPlayTime = May(1, 12);
    EXPECT_FALSE(pair->CheckConflicts(true));
    EXPECT_FALSE(singles->FSource2->FEntry->CheckConflicts(false)); // the opponent
}

TEST_F(PlayerMatchesTest, MatchesOverAllEntries)
{
    BuildGraph();
    TEvent* idle = T->Events->Add();
    AddEntry(idle, P1); // no draw rows
    TPlayer* lone = AddPlayer("Nobody", 1);
    AddEntry(idle, lone);
    EXPECT_FALSE(lone->HasMatches());
    TMatch* plate = MatchInNewEvent("Plate", P1, May(2, 9));
    TMatch* mixed = MatchInNewEvent("Mixed", P1, May(2, 11));
    Semi1->FPlayTime = May(1, 14);

    EXPECT_TRUE(P1->HasMatches());
    // P1 has four entries, but the one in the idle event has no place in a draw and is not
    // counted.
    EXPECT_EQ(P1->EventsPlayed(), 3);
    EXPECT_EQ(P1->ActiveEvents(), 3);
    // The semi-final and the final after it make two, and Plate and Mixed add one each.
    EXPECT_EQ(P1->MaxMatchesToFinal(), 4);

    TMatchList list;
    // The list is given an unscheduled match beforehand. It must be gone afterwards, which shows
    // that the list is refilled and not added to.
    list.Add(Final);
    P1->ScheduledMatches(&list);
    EXPECT_EQ(std::vector<TMatch*>(list.begin(), list.end()), std::vector<TMatch*>({Semi1, plate, mixed}));
    // Summed over the entries, or the largest entry's count.
    EXPECT_EQ(P1->MatchesOnDate(May(2, 0), Semi1), 2);
    EXPECT_EQ(P1->MatchesOnDatePerEvent(May(2, 0), Semi1), 1);
    EXPECT_EQ(P1->MatchesOnDate(May(1, 0), plate), 1);
    EXPECT_EQ(P1->MatchesOnDate(May(3, 0), Semi1), 0);
    EXPECT_EQ(lone->MatchesOnDatePerEvent(May(2, 0), Semi1), 0);

    P1->MatchesToPlay(&list, false, true);
    // The list still held three matches, so 4 is a fresh count: the semi-final, the final, Plate
    // and Mixed.
    EXPECT_EQ(list.Count(), 4); // the final too

    EXPECT_EQ(P1->IsOnCourt(), nullptr);
    // The match knows its court and the court knows its current match. Both links are set here, as
    // neither line sets the other field in view.
    plate->SetCourt(Court2);
    Court2->FMatch = plate;
    EXPECT_EQ(P1->IsOnCourt(), Court2);

    // A finished match needs the winning side and the entry that goes on. P1 stood on side 1 and
    // has lost, so Plate is no longer active but still counts as played.
    plate->FWinner = wnSide2;
    plate->SetEntry(plate->FSource2->FEntry);
    EXPECT_EQ(P1->ActiveEvents(), 2);
    EXPECT_EQ(P1->EventsPlayed(), 3);
}

TEST_F(PlayerMatchesTest, FirstMatchStatusOfEntriesWithoutDrawRows)
{
    struct Case {
        TEventStatus status;
        bool excluded;
        TFirstMatchStatus expected;
    };
    // Without a draw place the event's status decides. No draws or no players in the draw means
    // that the draw is still to be made; the other statuses listed mean that the player is not in
    // it. An excluded entry is not in the draw in either case, since waiting would not help.
    const Case cases[] = {
        {esNoRoster, false, fmNotInDraw},         {esNoDraws, false, fmNoDrawMade},
        {esNoPlayersInDraw, false, fmNoDrawMade}, {esNoSchedule, false, fmNotInDraw},
        {esFinished, false, fmNotInDraw},         {esNoDraws, true, fmNotInDraw},
        {esNoPlayersInDraw, true, fmNotInDraw},
    };
    for (const Case& c : cases) {
        // A new player for each row, because MakeFirstMatches adds to the records a player already
        // has.
        TPlayer* p = AddPlayer("Case", 1);
        TEvent* event = T->Events->Add();
        TEntry* entry = AddEntry(event, p);
        if (c.excluded)
            PutOnStage(entry, stExclude);
        event->FEventStatus = c.status;
        p->MakeFirstMatches(true);
        const TFirstMatch* record = OnlyFirstMatch(p);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->FStatus, c.expected) << int(c.status) << c.excluded;
        // There is no match to point to, so a reader of the record must rely on its entry and
        // player.
        EXPECT_EQ(record->FMatch, nullptr);
        EXPECT_EQ(record->FEntry, entry);
        EXPECT_EQ(record->FPlayer, p);
    }
}

TEST_F(PlayerMatchesTest, FirstMatchesOfEntriesInDraws)
{
    TPlayer* p = AddPlayer("Vance", 1);
    TMatch* later = MatchInNewEvent("Singles", p, May(2, 10));
    TMatch* unscheduled = MatchInNewEvent("Plate", p, 0);
    TMatch* lost = MatchInNewEvent("Consolation", p, May(1, 9));
    // The winner and the entry that goes on are both set, so the player is out of this event.
    lost->FWinner = wnSide2;
    lost->SetEntry(lost->FSource2->FEntry);
    // From here on saves are written to Log, which lets the test tell a changed match from a saved
    // one.
    RecordEvents();

    p->MakeFirstMatches(false);
    ASSERT_EQ(p->FirstMatches.size(), 2u); // the lost event gives none
    EXPECT_EQ(p->FirstMatches[0]->FMatch, later);
    EXPECT_EQ(p->FirstMatches[0]->FStatus, fmScheduled);
    // The match exists but has no time. The record then leaves FMatch empty and names the entry.
    EXPECT_EQ(p->FirstMatches[1]->FMatch, nullptr);
    EXPECT_EQ(p->FirstMatches[1]->FStatus, fmNotScheduled);
    EXPECT_EQ(p->FirstMatches[1]->FEntry, unscheduled->FSource1->FEntry);
    // With false the records are made without marking or saving the match.
    EXPECT_EQ(later->FStatus, 0);
    EXPECT_TRUE(Log.isEmpty());

    // Appends; with the warned status the match learns that side 1's first player was told, and is
    // saved only while that is news.
    p->MakeFirstMatches(true);
    // Two records from the first call and two more from this one: a caller who wants a fresh list
    // has to clear it first.
    EXPECT_EQ(p->FirstMatches.size(), 4u);
    EXPECT_EQ(later->FStatus, 16);
    EXPECT_EQ(Log, QStringList({"SaveMatch"}));
    EXPECT_TRUE(later->IsPlayerWarned(p));
    p->MakeFirstMatches(true);
    EXPECT_EQ(later->FStatus, 16);
    EXPECT_EQ(Log.count("SaveMatch"), 1);
}

TEST_F(PlayerMatchesTest, WarnedBitsOfTheSecondSide)
{
    TPlayer* a = AddPlayer("Ames", 1);
    TPlayer* b = AddPlayer("Baker", 1);
    TMatch* m = MatchInNewEvent("Singles", a, May(1, 10));
    std::swap(m->FSource1, m->FSource2); // the pair stands on side 2
    m->FSource2->FEntry->SetPlayer2(b);
    // A status bit that is already set must survive. The first and second player of side 2 have
    // bits 64 and 128, so the status goes from 1 to 129 and then to 193.
    m->FStatus = 1;
    b->MakeFirstMatches(true);
    EXPECT_EQ(m->FStatus, 1 | 128);
    a->MakeFirstMatches(true);
    EXPECT_EQ(m->FStatus, 1 | 64 | 128);
}

TEST_F(PlayerMatchesTest, TheTournamentListsStartAfresh)
{
    TPlayer* withMail = AddPlayer("Ames", 1);
    withMail->FEmail = "ames@example.org";
    TPlayer* withoutMail = AddPlayer("Baker", 1);
    TPlayer* team = T->Teams->Add();
    team->FPlayerType = 2;
    // An old record on a team that is not in the list. The tournament must clear it too, so
    // clearing cannot be limited to the players asked for.
    team->FirstMatches.push_back(std::make_unique<TFirstMatch>());
    for (TPlayer* p : {withMail, withoutMail})
        MatchInNewEvent("Singles " + p->FName, p, May(1, 10));
    TPlayerList list;
    list.Add(withMail);
    list.Add(withoutMail);

    T->MakeFirstMatchList(&list, false, false);
    // The second call leaves one record per player and not two, because the old ones are cleared
    // before MakeFirstMatches adds new ones.
    T->MakeFirstMatchList(&list, false, false);
    EXPECT_EQ(withMail->FirstMatches.size(), 1u);
    EXPECT_EQ(withoutMail->FirstMatches.size(), 1u);
    EXPECT_TRUE(team->FirstMatches.empty());

    // The last argument keeps players without an e-mail address out. Baker's record from the
    // previous call is cleared all the same.
    T->MakeFirstMatchList(&list, false, true);
    EXPECT_EQ(withMail->FirstMatches.size(), 1u);
    EXPECT_TRUE(withoutMail->FirstMatches.empty());
}

TEST_F(PlayerMatchesTest, NotWarnedListOfADoublesMatch)
{
    TPlayer* a = AddPlayer("Ames", 1);
    TPlayer* partner = AddPlayer("Abbot", 1);
    TMatch* m = MatchInNewEvent("Doubles", a, May(1, 10));
    TEntry* side1 = m->FSource1->FEntry;
    side1->SetPlayer2(partner);
    TEntry* side2 = m->FSource2->FEntry;
    TPlayer* first2 = side2->FPlayer1;
    TPlayer* second2 = AddPlayer("Zane", 1);
    side2->SetPlayer2(second2);
    // The match is put among the scheduled matches by hand, which is where this test supplies the
    // candidates for the not-warned list.
    T->ScheduledMatches->Add(m);
    // An empty old record that has to be replaced; otherwise the check for a single record below
    // would find two.
    second2->FirstMatches.push_back(std::make_unique<TFirstMatch>());

    TPlayerList list;
    // The second player of side 2 is the one person asked about, so the partner and both others
    // get no record although they play the same match.
    list.Add(second2);
    T->MakeNotWarnedList(&list);
    const TFirstMatch* record = OnlyFirstMatch(second2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->FMatch, m);
    EXPECT_EQ(record->FPlayer, second2);
    EXPECT_EQ(record->FEntry, side2);
    EXPECT_EQ(record->FStatus, fmScheduled);
    for (const TPlayer* p : {a, partner, first2})
        EXPECT_TRUE(p->FirstMatches.empty());

    // Once told of this time the player has nothing left; a new time is news again.
    m->SetPlayerWarned(second2, true);
    T->MakeNotWarnedList(&list);
    EXPECT_TRUE(second2->FirstMatches.empty());
    // The warning holds for the time that was told. Moving the match makes the player appear in
    // the list again without the warning being taken back.
    m->FPlayTime = May(1, 12);
    T->MakeNotWarnedList(&list);
    EXPECT_EQ(second2->FirstMatches.size(), 1u);
}

TEST_F(PlayerMatchesTest, RestCountsFromLeavingTheCourt)
{
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    TPlayer* p = AddPlayer("Vance", 1);
    EXPECT_EQ(p->BreakTime(), 0); // never on court
    p->FLastTimeOnCourt = Now();
    EXPECT_EQ(p->BreakTime(), 30);
    // Times are in milliseconds. After 10 seconds 29 minutes and 50 seconds remain, shown as 29:
    // part of a minute is dropped.
    clock.Advance(10 * 1000);
    EXPECT_EQ(p->BreakTime(), 29);
    // Together with the 10 seconds this makes exactly 30 minutes, so the rest is over. Later the
    // value stays at 0 and does not go negative.
    clock.Advance(29 * 60 * 1000 + 50 * 1000);
    EXPECT_EQ(p->BreakTime(), 0);
    clock.Advance(60 * 60 * 1000);
    EXPECT_EQ(p->BreakTime(), 0);
    // The player left the court 90 minutes ago, so a rest of 120 minutes leaves 30. The setting is
    // read at each call, not stored when the player leaves.
    T->FPlayerBreakTime = 120;
    EXPECT_EQ(p->BreakTime(), 30);
}

TEST_F(PlayerMatchesTest, ShareOfSlotsThePlayerIsAway)
{
    ScopedClock clock(QDateTime(QDate(2026, 5, 2), QTime(8, 0)));
    TPlayer* p = AddPlayer("Vance", 1);
    EXPECT_EQ(p->NotAvailablePercentage(false), 100); // no days
    AddDaysOfEightSlots(2);
    EXPECT_EQ(p->NotAvailablePercentage(false), 0);
    // All 24 hours are marked, which covers the eight slots of 1 May whatever their times: 8 of 16
    // is 50 percent.
    for (int hour = 0; hour < 24; ++hour)
        MarkAway(p, EncodeDate(2026, 5, 1), hour);
    EXPECT_EQ(p->NotAvailablePercentage(false), 50);
    // With true only slots from the present on count. The clock stands at 8:00 on 2 May, where the
    // player is not yet marked away.
    EXPECT_EQ(p->NotAvailablePercentage(true), 0); // the first day is past
    MarkAway(p, EncodeDate(2026, 5, 2), 9);
    EXPECT_EQ(p->NotAvailablePercentage(true), 12); // 1 of 8: 12.5 rounds to even
    for (int hour = 0; hour < 24; ++hour)
        MarkAway(p, EncodeDate(2026, 5, 2), hour);
    EXPECT_EQ(p->NotAvailablePercentage(false), 100);
    clock.Set(QDateTime(QDate(2026, 5, 3), QTime(8, 0)));
    // With no slots to divide by, the answer is 100, the same as for a tournament without days.
    EXPECT_EQ(p->NotAvailablePercentage(true), 100); // no slot left
}

TEST_F(PlayerMatchesTest, CurrentWeightPrefersTheWeighIn)
{
    struct Case {
        double weighIn, declared, entry, expected;
    };
    // The order is FWeight2, FWeight, FEntryWeight, and the first that is not 0 counts. With all
    // three at 0 the weight is 0, which means unknown.
    for (const Case& c : {Case{71.2, 70, 69, 71.2}, Case{0, 70, 69, 70}, Case{0, 0, 69, 69}, Case{0, 0, 0, 0}}) {
        TPlayer* p = AddPlayer("Judoka", 1);
        p->FWeight2 = c.weighIn;
        p->FWeight = c.declared;
        p->FEntryWeight = c.entry;
        EXPECT_DOUBLE_EQ(p->CurrentWeight(), c.expected);
    }
}

// Adds leagues with weight classes, where a class is an event with a weight range, and players who
// have the gender, birth date and weight that the choice of a class needs.
class JudoClassTest : public PlayerMatchesTest {
  protected:
    TLeague* AddLeague(const QString& name, int gender)
    {
        TLeague* league = T->Leagues->Add();
        league->FName = name;
        league->FGender = gender;
        return league;
    }

    // A maximum of 0 makes the class open at the top; a minimum of 0 makes it open at the bottom.
    TEvent* AddClass(TLeague* league, const QString& name, int minWeight, int maxWeight)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FMinWeight = minWeight;
        event->FMaxWeight = maxWeight;
        event->SetLeague(league);
        return event;
    }

    TPlayer* Judoka(int gender, double weight)
    {
        TPlayer* p = AddPlayer("Judoka", gender);
        p->FDateOfBirth = EncodeDate(2012, 3, 4);
        p->FWeight = weight;
        return p;
    }
};

TEST_F(JudoClassTest, TheNarrowestClassThatTakesTheWeight)
{
    TLeague* boys = AddLeague("Boys", gdBoys);
    TEvent* u60 = AddClass(boys, "-60", 0, 60);
    TEvent* u66 = AddClass(boys, "-66", 60, 66);
    TEvent* u73 = AddClass(boys, "-73", 66, 73);
    TEvent* o73 = AddClass(boys, "+73", 73, 0);
    // The maximum belongs to the class: 60 stays in -60 and 60.1 moves up to -66. At 73 both -73
    // and +73 border on the weight, and the class with the maximum wins. With the league given,
    // weight 0 lands in the lowest class.
    const struct {
        double weight;
        TEvent* expected;
    } cases[] = {{66.5, u73}, {80, o73}, {73, u73}, {60, u60}, {60.1, u66}, {0, u60}};
    for (const auto& c : cases)
        EXPECT_EQ(Judoka(gdMen, c.weight)->CalculateJudoEvent(boys), c.expected) << c.weight;
    EXPECT_EQ(Judoka(gdMen, 66.5)->CalculateJudoEvent(nullptr), nullptr);
    // Without an argument the league is worked out from the player first, and here that leads to
    // the same classes.
    EXPECT_EQ(Judoka(gdMen, 80)->CalculateJudoEvent(), o73);
    TLeague* light = AddLeague("Light", gdAnyGender);
    AddClass(light, "-40", 30, 40);
    // The league's one class ends at 40, so a player of 50 gets no class and not the nearest one.
    EXPECT_EQ(Judoka(gdMen, 50)->CalculateJudoEvent(light), nullptr);
}

TEST_F(JudoClassTest, TheClassWhoseMaximumFitsWhateverTheOrderOfMaking)
{
    // The open class made first, then the classes below it out of order.
    TLeague* boys = AddLeague("Boys", gdBoys);
    TEvent* o66 = AddClass(boys, "+66", 66, 0);
    TEvent* u66 = AddClass(boys, "-66", 60, 66);
    TEvent* u60 = AddClass(boys, "-60", 0, 60);
    // At 66.0 the open class, made first, also takes the weight, but -66 has a maximum that fits
    // and replaces it. At 66.1 no maximum fits and the open class stays.
    const struct {
        double weight;
        TEvent* expected;
    } cases[] = {{66.0, u66}, {65.9, u66}, {66.1, o66}, {90, o66}, {60.0, u60}, {60.1, u66}};
    for (const auto& c : cases)
        EXPECT_EQ(Judoka(gdMen, c.weight)->CalculateJudoEvent(boys), c.expected) << c.weight;

    // Two open classes: the first made stays, as no maximum holds the weight.
    TLeague* open = AddLeague("Open", gdAnyGender);
    TEvent* first = AddClass(open, "Open A", 50, 0);
    AddClass(open, "Open B", 40, 0);
    EXPECT_EQ(Judoka(gdMen, 70)->CalculateJudoEvent(open), first);
}

TEST_F(JudoClassTest, TheLeagueOfThePlayersGender)
{
    TLeague* boys = AddLeague("Boys", gdBoys);
    TLeague* girls = AddLeague("Girls", gdGirls);
    AddLeague("Empty", gdAnyGender); // no classes: never chosen
    AddClass(boys, "-60", 0, 60);
    TEvent* girlsClass = AddClass(girls, "-57", 0, 57);

    TPlayer* woman = Judoka(gdWomen, 50);
    // A league for girls takes a player whose gender is women, and boys go with men in the same
    // way. The last lines of the test show that leagues with the adult genders match too.
    EXPECT_EQ(woman->CalculateJudoLeague(), girls);
    EXPECT_EQ(woman->CalculateJudoEvent(), girlsClass);
    EXPECT_EQ(Judoka(gdMen, 50)->CalculateJudoLeague(), boys);
    EXPECT_EQ(Judoka(gdNone, 50)->CalculateJudoLeague(), boys); // keeps every league; Boys sorts first

    // Gender, date of birth and weight are all needed.
    EXPECT_EQ(Judoka(gdNone, 50)->CalculateJudoEvent(), nullptr);
    TPlayer* noBirth = Judoka(gdWomen, 50);
    noBirth->FDateOfBirth = 0;
    EXPECT_EQ(noBirth->CalculateJudoEvent(), nullptr);
    EXPECT_EQ(Judoka(gdWomen, 0)->CalculateJudoEvent(), nullptr);
    boys->FGender = gdMen;
    girls->FGender = gdWomen;
    EXPECT_EQ(Judoka(gdWomen, 50)->CalculateJudoLeague(), girls);
}

TEST_F(PlayerMatchesTest, WhoIsOnCourtNow)
{
    BuildGraph();
    TPlayer* partner = AddPlayer("Partner", 1);
    EntryList[0]->SetPlayer2(partner);
    // The flags of P4 and of the team are left on purpose. InitIsPlaying has to clear them before
    // it marks the players who are on court now.
    P4->FIsPlaying = true; // from an earlier match
    TPlayer* team = T->Teams->Add();
    team->FIsPlaying = true;
    TSubMatch* rubber = T->SubMatches->Add();
    TPlayer* home = AddPlayer("Home", 1);
    TPlayer* away = AddPlayer("Away", 1);
    // The players stand in different positions on the two sides, so the search must look beyond
    // the first player of a team.
    rubber->FTeam1Player3 = home;
    rubber->FTeam2Player1 = away;
    Court1->FMatch = Semi1;
    // One court has a match and the other a sub-match without a match, and players are gathered
    // from both kinds.
    Court2->FSubMatch = rubber;

    T->InitIsPlaying();
    for (TPlayer* p : {P1, partner, P2, home, away})
        EXPECT_TRUE(p->FIsPlaying) << p->FName.toStdString();
    for (TPlayer* p : {P3, P4, team})
        EXPECT_FALSE(p->FIsPlaying);
    Court1->FMatch = nullptr;
    // The court is empty now, and a new run clears P1's flag.
    T->InitIsPlaying();
    EXPECT_FALSE(P1->FIsPlaying);
}

TEST_F(PlayerMatchesTest, PlayersOfAYouthTeamDraw)
{
    BuildGraph();
    Draw->FID = 7;
    TPlayer* teamA = T->Teams->Add();
    TPlayer* teamB = T->Teams->Add();
    TPlayer* other = T->Teams->Add();
    // A team belongs to the draw through its draw ID, which must equal the draw's FID of 7. The
    // third team has 8, so its member P4 is left out.
    teamA->FDrawID = teamB->FDrawID = 7;
    other->FDrawID = 8;
    const auto member = [this](TPlayer* team, TPlayer* player) {
        TTeamPlayer* tp = T->TeamPlayers->Add();
        tp->SetTeam(team);
        tp->SetPlayer(player);
    };
    member(teamA, P2);
    member(teamA, P1);
    member(teamB, P1); // in two teams, listed once
    member(teamB, P3);
    member(other, P4);
    TPlayerList list;
    // P4 is put in beforehand to show that the list is emptied first, which also happens when
    // there is no draw.
    list.Add(P4);
    T->GetTennisKidsPlayers(Draw, &list);
    // The order is team by team, with members as they were added. P1 keeps the place from the
    // first team and is skipped in the second.
    EXPECT_EQ(std::vector<TPlayer*>(list.begin(), list.end()), std::vector<TPlayer*>({P2, P1, P3}));
    T->GetTennisKidsPlayers(nullptr, &list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PlayerMatchesTest, HomeAndAwayCountsAddUp)
{
    T->TournamentDays->SetNrOfTimesPerDay(1);
    T->TournamentDays->Add()->FDate = EncodeDate(2026, 5, 1);
    T->TournamentDays->Add()->FDate = EncodeDate(2026, 5, 2);
    TClub* club = T->Clubs->Add();
    TPlayer* team = T->Teams->Add();
    team->FPlayerType = 2;
    team->FName = "Club 1";
    team->SetClub(club);
    MatchInNewEvent("League A", team, May(1, 10));
    TMatch* away = MatchInNewEvent("League B", team, May(1, 14));
    std::swap(away->FSource1, away->FSource2); // the team on side 2
    TMatch* reversed = MatchInNewEvent("League C", team, May(2, 10));
    reversed->FReverseHomeAway = true;
    // Finished matches count too: this one has the team on side 1 and gives the home match of 2
    // May.
    TMatch* played = MatchInNewEvent("League D", team, May(2, 10));
    played->FWinner = wnSide1;
    played->SetEntry(played->FSource1->FEntry);
    MatchInNewEvent("League E", team, 0);          // unscheduled: not counted
    MatchInNewEvent("League F", team, May(5, 10)); // no tournament day: not counted

    // The three times make two days: 1 May with 10:00 and 12:00, and 2 May with 10:00.
    club->FDayHomeAwayCounters->Init({May(1, 10), May(1, 12), May(2, 10)});
    club->CountHomeAway();
    const auto& days = club->FDayHomeAwayCounters->Items;
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0]->Home, 1);
    EXPECT_EQ(days[0]->Away, 1);
    EXPECT_EQ(days[0]->TimeHomeAwayCounters.Items[0]->Home, 1); // 10:00
    // The away match starts at 14:00, which is not among the given times. It counts for the day
    // but for no time slot, so a day's total can exceed the sum of its slots.
    EXPECT_EQ(days[0]->TimeHomeAwayCounters.Items[1]->Home + days[0]->TimeHomeAwayCounters.Items[1]->Away, 0);
    EXPECT_EQ(days[1]->Home, 1); // the finished match
    EXPECT_EQ(days[1]->Away, 1); // home and away reversed
    EXPECT_EQ(days[1]->TimeHomeAwayCounters.Items[0]->Away, 1);

    // A second count adds to the counters.
    club->CountHomeAway();
    EXPECT_EQ(days[0]->Home, 2);
    EXPECT_EQ(days[1]->TimeHomeAwayCounters.Items[0]->Home, 2);
}

} // namespace
