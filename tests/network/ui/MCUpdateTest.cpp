// Updates from other workstations: queued by the serving endpoint and applied one per round in arrival
// order; what a match, court, player and notification record changes; a failing record is logged and
// the rest of the message still applies.
#include "foundation/DebugLog.h"
#include "model/matches/RefusedResults.h"
#include "platform/rtl/SysUtils.h"
#include "tests/network/ui/MCExchangeFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Adds to the exchange fixture an undecided match in an event of its own, and window hooks that
// write each call with its IDs into a list. A test builds an update message, applies it directly
// or through the endpoint, and then compares the model's fields and the list. As the list keeps
// the order of the calls, it also shows which record was handled first.
class MCUpdateTest : public MCExchangeTest {
  protected:
    void SetUp() override
    {
        MCExchangeTest::SetUp();
        Hooks.MatchOffCourt = [this](TMatch* m) { Calls << QStringLiteral("off %1").arg(m->ID()); };
        Hooks.MatchToCourt = [this](TMatch* m, TCourt* c) {
            Calls << QStringLiteral("on %1 %2").arg(m->ID()).arg(c->ID());
        };
        Hooks.FreeCourt = [this](TCourt* c) { Calls << QStringLiteral("free %1").arg(c->ID()); };
        Hooks.RefreshWeighIn = [this] { Calls << QStringLiteral("weigh-in"); };
        // The match is added after the base SetUp, which provides the player and the day it needs,
        // and before the numbering, because update records refer to matches by ID. The time is the
        // date plus a fraction of a day, here 11/24.
        Open = MatchInNewEvent(QStringLiteral("Open"), P1, Day1->FDate + EncodeTime(11, 0, 0, 0));
        NumberAll();
    }
    // An update of one match record; the caller adds its items.
    TXMLNode* MatchRecord(TZJMCXml& xml, TXMLNode* tournament, TMatch* m)
    {
        // Record reuses the "Matches" group when the message already has one, so several calls on
        // one message put their records side by side in call order. The node passed in must belong
        // to the same message.
        TXMLNode* r = Record(xml, tournament, QStringLiteral("Matches"), QStringLiteral("Match"));
        xml.AddIntegerItem(r, QStringLiteral("ID"), m->ID());
        return r;
    }
    // Each triple holds the two sides' scores and the tie-break. A negative tie-break leaves the
    // TB item out: {6, 3, -1} gives T1 and T2 alone, {7, 6, 4} gives all three.
    static void AddSets(TZJMCXml& xml, TXMLNode* record, std::initializer_list<std::tuple<int, int, int>> sets)
    {
        TXMLNode* group = xml.AddGroup(record, QStringLiteral("Sets"));
        for (const auto& [t1, t2, tb] : sets) {
            TXMLNode* set = xml.AddGroup(group, QStringLiteral("Set"));
            xml.AddIntegerItem(set, QStringLiteral("T1"), t1);
            xml.AddIntegerItem(set, QStringLiteral("T2"), t2);
            if (tb >= 0)
                xml.AddIntegerItem(set, QStringLiteral("TB"), tb);
        }
    }
    static void ScoreFiveSets(TMatch* m)
    {
        // The values differ from set to set, so that a score that was kept can be told from one
        // that was overwritten or cleared. Set 3, for example, gets 3 and 7 with 23 as its
        // tie-break.
        for (int set = 1; set <= 5; ++set) {
            m->SetScores(set, 1, set);
            m->SetScores(set, 2, 10 - set);
            m->SetScores(set, 3, 20 + set);
        }
    }

    TMatch* Open = nullptr;
    QStringList Calls;
};

TEST_F(MCUpdateTest, ThreeUpdatesSentBackToBackAreAppliedInArrivalOrderOnePerRound)
{
    Serve();
    for (const char* note : {"first", "second", "third"}) {
        TXMLNode* tournament = nullptr;
        auto request = Request(QStringLiteral("SENDUPDATE"), tournament);
        TXMLNode* r = MatchRecord(*request, tournament, Open);
        request->AddStringItem(r, QStringLiteral("Note"), QString::fromUtf8(note));
        TZJMCXml reply;
        // Exchange returns after the reply has come or failed to come, so each request is finished
        // before the next one is sent. That makes the arrival order the order of this loop.
        reply.LoadFromString(Exchange(*request));
        ASSERT_TRUE(reply.XmlAction());
        EXPECT_EQ(reply.GetItemAsInteger(reply.XmlAction(), QStringLiteral("Result")), 1);
    }
    // Queued, not applied: the reply only says that the update arrived.
    EXPECT_EQ(Server->QueuedUpdates(), 3);
    EXPECT_TRUE(Open->FNote.isEmpty());
    QStringList seen;
    // Round returns false once the queue is empty, which ends the loop. The note is read after
    // each round: had one round applied two updates, the earlier note would be overwritten and
    // missing from the list.
    while (Server->UpdateThread().Round())
        seen << Open->FNote;
    EXPECT_EQ(seen, (QStringList{"first", "second", "third"}));
}

TEST_F(MCUpdateTest, AnUpdateForAnotherTournamentIsRefusedAndNothingIsQueued)
{
    Serve();
    TXMLNode* tournament = nullptr;
    // The password is the right one and just the tournament code differs from the one the endpoint
    // was given, so the refusal can come from the code alone. The reply then carries result 4,
    // where an accepted update gets 1.
    auto request = Request(QStringLiteral("SENDUPDATE"), tournament, QStringLiteral("{ANOTHER}"));
    MatchRecord(*request, tournament, Open);
    TZJMCXml reply;
    reply.LoadFromString(Exchange(*request));
    ASSERT_TRUE(reply.XmlAction());
    EXPECT_EQ(reply.GetItemAsInteger(reply.XmlAction(), QStringLiteral("Result")), 4);
    EXPECT_EQ(Server->QueuedUpdates(), 0);
}

TEST_F(MCUpdateTest, AMatchRecordSetsTheResultAndTwoSetsClearSetsThreeToSeven)
{
    // Sets 1 to 5 are filled first and set 6 gets a tie-break, so that there is something to lose
    // when the record brings two sets. The court and the start time are set for the same reason:
    // the record leaves both out.
    ScoreFiveSets(Open);
    Open->SetScores(6, 3, 26);
    Open->SetCourt(Court1);
    Open->FStartTime = Day1->FDate + EncodeTime(11, 5, 0, 0);
    TZJMCXml xml(QStringLiteral("SENDUPDATE"), Password, Code);
    TXMLNode* tournament =
        xml.AddGroup(xml.AddGroup(xml.XmlRoot(), QStringLiteral("Update")), QStringLiteral("Tournament"));
    TXMLNode* r = MatchRecord(xml, tournament, Open);
    xml.AddIntegerItem(r, QStringLiteral("Winner"), wnSide1);
    xml.AddIntegerItem(r, QStringLiteral("Duration"), 5000);
    xml.AddIntegerItem(r, QStringLiteral("Shuttles"), 4);
    xml.AddIntegerItem(r, QStringLiteral("Official1ID"), 99);
    xml.AddBooleanItem(r, QStringLiteral("ScoreSheetPrinted"), true);
    // The two sets are 6-3 without a tie-break and 7-6 with 4 in the tie-break.
    AddSets(xml, r, {{6, 3, -1}, {7, 6, 4}});
    ProcessMCUpdate(xml, Hooks);

    EXPECT_EQ(Open->FWinner, wnSide1);
    EXPECT_EQ(Open->FDuration, 999) << "the duration is capped";
    EXPECT_EQ(Open->FShuttles, 4);
    EXPECT_TRUE(Open->FScoreSheetPrinted);
    EXPECT_EQ(Open->FOfficial1, nullptr) << "an unknown official is none";
    EXPECT_EQ(Open->FCourt, nullptr) << "a record without CourtID leaves no court";
    EXPECT_EQ(Open->FStartTime, 0) << "a record without StartTime clears it";
    EXPECT_EQ(Open->GetScores(1, 1), 6);
    EXPECT_EQ(Open->GetScores(1, 2), 3);
    // The tie-break of set 1 was 21 before the update, so -1 shows that a set sent without TB
    // overwrites the old value and does not keep it.
    EXPECT_EQ(Open->GetScores(1, 3), -1) << "a set without TB";
    EXPECT_EQ(Open->GetScores(2, 3), 4);
    // Sets 3 to 5 held 3-7, 4-6 and 5-5 before the update, so zeros here mean that they were
    // really cleared.
    for (int set = 3; set <= 7; ++set) {
        EXPECT_EQ(Open->GetScores(set, 1), 0) << set;
        EXPECT_EQ(Open->GetScores(set, 2), 0) << set;
    }
    // The tie-breaks of the cleared sets stay as they were.
    EXPECT_EQ(Open->GetScores(3, 3), 23);
    EXPECT_EQ(Open->GetScores(6, 3), 26);
    // The winner moved on and the decided match left its court.
    EXPECT_EQ(Open->FEntry, Open->FSource1->FEntry);
    EXPECT_EQ(Calls, QStringList{QStringLiteral("off %1").arg(Open->ID())});
}

TEST_F(MCUpdateTest, AMatchRecordWithoutSetsKeepsTheScores)
{
    ScoreFiveSets(Open);
    TZJMCXml xml(QStringLiteral("SENDUPDATE"), Password, Code);
    TXMLNode* tournament =
        xml.AddGroup(xml.AddGroup(xml.XmlRoot(), QStringLiteral("Update")), QStringLiteral("Tournament"));
    TXMLNode* r = MatchRecord(xml, tournament, Open);
    // The record names a court but no winner and no sets, so the match stays undecided and its
    // scores must survive.
    xml.AddIntegerItem(r, QStringLiteral("CourtID"), Court2->ID());
    ProcessMCUpdate(xml, Hooks);
    for (int set = 1; set <= 5; ++set) {
        EXPECT_EQ(Open->GetScores(set, 1), set);
        EXPECT_EQ(Open->GetScores(set, 2), 10 - set);
    }
    // The match record sets the court on the match itself. MatchToCourt isn't called for it, as
    // the empty call list below shows; that hook belongs to the court records.
    EXPECT_EQ(Open->FCourt, Court2);
    EXPECT_TRUE(Calls.isEmpty()) << "an undecided match stays on its court";
}

TEST_F(MCUpdateTest, CourtRecordsPutMatchesOnCourtsOrFreeThemWithoutAQuestion)
{
    // Collects the messages that would otherwise be put to the user, so the test can prove at its
    // end that there were none.
    ScopedPrompter prompter;
    TZJMCXml xml(QStringLiteral("SENDUPDATE"), Password, Code);
    TXMLNode* tournament =
        xml.AddGroup(xml.AddGroup(xml.XmlRoot(), QStringLiteral("Update")), QStringLiteral("Tournament"));
    const struct {
        // The four records cover a known court with a match, a court with match 0, an unknown
        // court and a known court with an unknown match.
        int Court;
        int Match;
    } records[] = {{Court1->ID(), Open->ID()}, {Court2->ID(), 0}, {99, Open->ID()}, {Court1->ID(), 12345}};
    for (const auto& c : records) {
        TXMLNode* r = Record(xml, tournament, QStringLiteral("Courts"), QStringLiteral("Court"));
        xml.AddIntegerItem(r, QStringLiteral("ID"), c.Court);
        xml.AddIntegerItem(r, QStringLiteral("MatchID"), c.Match);
    }
    ProcessMCUpdate(xml, Hooks);
    // Court 99 isn't known and leaves no call. Match 12345 isn't known and counts as no match, so
    // its record frees court 1 again after the first record had put a match there.
    EXPECT_EQ(Calls,
              (QStringList{QStringLiteral("on %1 %2").arg(Open->ID()).arg(Court1->ID()),
                           QStringLiteral("free %1").arg(Court2->ID()), QStringLiteral("free %1").arg(Court1->ID())}));
    EXPECT_TRUE(prompter->Messages.isEmpty());
}

TEST_F(MCUpdateTest, PlayerAndNotificationRecordsSetTheirFields)
{
    TMatchWarning* warning = T->MatchWarnings->Add();
    // SetUp has already run its numbering, so this later record gets its ID by hand. The update
    // finds it by that 7.
    warning->SetID(7);
    TZJMCXml xml(QStringLiteral("SENDUPDATE"), Password, Code);
    TXMLNode* tournament =
        xml.AddGroup(xml.AddGroup(xml.XmlRoot(), QStringLiteral("Update")), QStringLiteral("Tournament"));
    TXMLNode* p = Record(xml, tournament, QStringLiteral("Players"), QStringLiteral("Player"));
    xml.AddIntegerItem(p, QStringLiteral("ID"), P2->ID());
    xml.AddBooleanItem(p, QStringLiteral("WeightChecked"), true);
    xml.AddFloatItem(p, QStringLiteral("Weight2"), 72.4);
    xml.AddBooleanItem(p, QStringLiteral("CheckedIn"), true);
    xml.AddFloatItem(p, QStringLiteral("Discount"), 3.14159);
    TXMLNode* w = Record(xml, tournament, QStringLiteral("MatchWarnings"), QStringLiteral("MatchWarning"));
    xml.AddIntegerItem(w, QStringLiteral("ID"), 7);
    xml.AddStringItem(w, QStringLiteral("GUID"), QStringLiteral("{SENT}"));
    xml.AddIntegerItem(w, QStringLiteral("MatchID"), Open->ID());
    xml.AddIntegerItem(w, QStringLiteral("PlayerID"), P1->ID());
    xml.AddIntegerItem(w, QStringLiteral("Status"), 2);
    ProcessMCUpdate(xml, Hooks);
    EXPECT_TRUE(P2->FWeightChecked);
    EXPECT_DOUBLE_EQ(P2->FWeight2, 72.4);
    EXPECT_TRUE(P2->FCheckedIn);
    // The raw value counts ten-thousandths: 3.14159 becomes 31415.9 and is rounded to 31416, where
    // cutting off would give 31415.
    EXPECT_EQ(P2->FDiscount.Raw(), 31416) << "money is rounded to four decimals";
    // The player record brings the one refresh of the weigh-in; the notification record adds no
    // hook call.
    EXPECT_EQ(Calls, QStringList{"weigh-in"});
    EXPECT_EQ(warning->FGUID, "{SENT}");
    EXPECT_EQ(warning->FMatch, Open);
    EXPECT_EQ(warning->FPlayer, P1);
    EXPECT_EQ(warning->FStatus, 2);
}

TEST_F(MCUpdateTest, DecidedDrawsForwardTheirLinksExceptEliminationDrawsOfSomeOrganisations)
{
    struct TCase {
        int Organization;
        bool Forwarded;
    };
    for (const TCase& c : {TCase{0, true}, TCase{31, false}, TCase{85, false}, TCase{17, true}}) {
        Calls.clear();
        T.reset();
        // The test framework runs SetUp once per test, so the loop calls it again for each case. A
        // result applied in the case before would otherwise still stand. Open and the fixture's
        // other pointers then refer to the new tournament.
        SetUp();
        T->FOrganization = c.Organization;
        TDraw* next = NewEventDraw(QStringLiteral("Next"), gtSingles);
        TLink* link = T->Links->Add();
        link->SetSourceDraw(Open->FDraw);
        // Rank 1 of the source draw is its winner, so deciding Open settles which entry the link
        // stands for.
        link->FSourceRanking = 1;
        TMatch* target = NewRow(2001, next);
        target->SetLink(link);
        // The draw, the link and the row were added after SetUp had numbered the records, so they
        // need their numbers before the update is applied.
        NumberAll();
        TZJMCXml xml(QStringLiteral("SENDUPDATE"), Password, Code);
        TXMLNode* tournament =
            xml.AddGroup(xml.AddGroup(xml.XmlRoot(), QStringLiteral("Update")), QStringLiteral("Tournament"));
        TXMLNode* r = MatchRecord(xml, tournament, Open);
        xml.AddIntegerItem(r, QStringLiteral("Winner"), wnSide2);
        ProcessMCUpdate(xml, Hooks);
        // For 31 and 85 the row must still be without an entry after the update; for 0 and 17 it
        // holds the winner, which is the entry of Open's second source because side 2 won.
        EXPECT_EQ(target->FEntry != nullptr, c.Forwarded) << c.Organization;
        if (c.Forwarded) {
            EXPECT_EQ(target->FEntry, Open->FSource2->FEntry) << c.Organization;
        }
    }
}

TEST_F(MCUpdateTest, AFailingRecordIsLoggedAndTheOtherRecordsStillApply)
{
    StartDebugLog();
    // Replaces the recording hook, so the first court record throws in the middle of its update
    // and no "on" call can appear in the list.
    Hooks.MatchToCourt = [](TMatch*, TCourt*) { throw Exception(QStringLiteral("court refused")); };
    TZJMCXml xml(QStringLiteral("SENDUPDATE"), Password, Code);
    TXMLNode* tournament =
        xml.AddGroup(xml.AddGroup(xml.XmlRoot(), QStringLiteral("Update")), QStringLiteral("Tournament"));
    // The failing record comes first and the one that frees court 2 second, so the second call
    // shows that the loop over the courts went on after the exception.
    for (const auto& [court, match] : {std::pair{Court1->ID(), Open->ID()}, std::pair{Court2->ID(), 0}}) {
        TXMLNode* r = Record(xml, tournament, QStringLiteral("Courts"), QStringLiteral("Court"));
        xml.AddIntegerItem(r, QStringLiteral("ID"), court);
        xml.AddIntegerItem(r, QStringLiteral("MatchID"), match);
    }
    TXMLNode* p = Record(xml, tournament, QStringLiteral("Players"), QStringLiteral("Player"));
    xml.AddIntegerItem(p, QStringLiteral("ID"), P3->ID());
    xml.AddBooleanItem(p, QStringLiteral("CheckedIn"), true);
    ProcessMCUpdate(xml, Hooks);
    // The court is freed before the weigh-in is refreshed: the court records are applied ahead of
    // the player record. Both calls come after the failure.
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("free %1").arg(Court2->ID()), "weigh-in"}));
    EXPECT_TRUE(P3->FCheckedIn);
    QFile log(DebugLog().FileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll())
                    .contains(QStringLiteral("update of court %1 failed: court refused").arg(Court1->ID())));
}

// Another workstation sends a result that may not go in: it takes away or turns a semi-final whose winner has
// played the final, it decides the final while neither semi-final is decided, or it lets a bye win or play.
// That record changes nothing of its match and is logged with the reason; the other record of the update still
// applies. The one result a bye gives, its opponent's win without a score, goes in.
TEST_F(MCUpdateTest, AMatchRecordWhoseResultMayNotGoInIsLoggedAndTheRestApplies)
{
    StartDebugLog();
    // PlayedOn: both semi-finals and the final are decided, and the record is for the first semi-final.
    // Undecided: nothing is decided, and the record is for the final. Bye: the fourth line is empty, and the
    // record is for the second semi-final, Clark against that bye.
    enum class TState { PlayedOn, Undecided, Bye };
    const struct {
        const char* name;
        TState state;
        int winner;
        int scoreStatus;
        // Says whether the record carries a "Sets" group. A win against the bye is accepted
        // without one and refused with one.
        bool games;
        const char* reason; // a part of the logged line; none when the result goes in
    } cases[] = {
        {"taken away", TState::PlayedOn, wnNone, ssNormal, true, "Clear the result of that match first."},
        {"given to the other side", TState::PlayedOn, wnSide2, ssNormal, true, "Clear the result of that match first."},
        {"the final's score before the semi-finals", TState::Undecided, wnSide1, ssNormal, true, "Decide first: "},
        {"the final's walkover before the semi-finals", TState::Undecided, wnSide2, ssWalkover, false,
         "Decide first: "},
        {"the win given to the bye", TState::Bye, wnSide2, ssNormal, false, "a bye cannot win"},
        {"a walkover against the bye", TState::Bye, wnSide1, ssWalkover, false, "a bye cannot win"},
        {"a retirement against the bye", TState::Bye, wnSide1, ssRetired, true, "a bye cannot win"},
        {"a score against the bye", TState::Bye, wnSide1, ssNormal, true, "a bye cannot win"},
        {"the bye's own result", TState::Bye, wnSide1, ssNormal, false, nullptr},
    };
    // What a refused record must leave as it was.
    const auto state = [](const TMatch* m) {
        // The fields are joined into one text, so a single comparison covers them all and a
        // failure prints both states. A missing entry or court counts as 0.
        QStringList fields{QString::number(m->FWinner),
                           QString::number(m->FScoreStatus),
                           QString::number(m->FEntry ? m->FEntry->ID() : 0),
                           QString::number(m->FDuration),
                           QString::number(m->FCourt ? m->FCourt->ID() : 0),
                           m->FNote};
        for (int set = 1; set <= 3; ++set)
            fields << QStringLiteral("%1-%2").arg(m->GetScores(set, 1)).arg(m->GetScores(set, 2));
        return fields.join(QLatin1Char('|')).toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calls.clear();
        T.reset();
        // Each case starts from a newly built tournament, because the decisions made for one case
        // would change what the next one may do. The hooks are set again as well, and the call
        // list was emptied above.
        SetUp();
        TMatch* target = Semi2;
        QStringList named; // what the reason must name
        if (c.state == TState::PlayedOn) {
            target = Semi1;
            Decide(Semi1, wnSide1);
            // The semi-final gets a score of 6-2, a duration of 50 and court 1. The record below
            // sends 40, court 2, a note and, in these cases, 2-6 and 3-6, so a record applied in
            // part would show in the compared state.
            Semi1->SetScores(1, 1, 6);
            Semi1->SetScores(1, 2, 2);
            Semi1->SetDuration(50);
            Semi1->SetCourt(Court1);
            Decide(Semi2, wnSide2);
            Decide(Final, wnSide1);
            named << Final->Team2(false, false, false);
        } else if (c.state == TState::Undecided) {
            target = Final;
            // The final stands on court 1 while the record names court 2, so a court taken over
            // from a refused record would be noticed.
            Final->SetCourt(Court1);
            named << Semi1->Team1(false, false, false) << Semi1->Team2(false, false, false)
                  << Semi2->Team1(false, false, false) << Semi2->Team2(false, false, false);
        } else {
            // Emptying the fourth line turns the second side of Semi2 into the bye. The reason
            // must then name the opponent, the entry on the third line.
            Lines[3]->SetEntry(nullptr);
            named << Lines[2]->FEntry->Caption(false);
        }
        const std::string before = state(target);
        const TEntry* carried = Final->Entry1();
        // The reason is asked for before the update is applied, while the match is still in the
        // state the update will meet. The same text is later looked for in the log. An empty text
        // means that the result may go in, and the assertion ties that to the table.
        const QString why = RefusedResultText(*target, c.winner, c.scoreStatus, c.games);
        ASSERT_EQ(why.isEmpty(), c.reason == nullptr) << why.toStdString();

        Serve();
        TXMLNode* tournament = nullptr;
        auto request = Request(QStringLiteral("SENDUPDATE"), tournament);
        TXMLNode* record = MatchRecord(*request, tournament, target);
        request->AddIntegerItem(record, QStringLiteral("Winner"), c.winner);
        request->AddIntegerItem(record, QStringLiteral("ScoreStatus"), c.scoreStatus);
        request->AddIntegerItem(record, QStringLiteral("Duration"), 40);
        request->AddIntegerItem(record, QStringLiteral("CourtID"), Court2->ID());
        request->AddStringItem(record, QStringLiteral("Note"), QStringLiteral("corrected"));
        if (c.games)
            AddSets(*request, record, {{2, 6, -1}, {3, 6, -1}});
        // The second record of the same message follows the one under test. It is valid in every
        // case, so its winner and note show that the message was worked through to its end.
        TXMLNode* open = MatchRecord(*request, tournament, Open);
        request->AddIntegerItem(open, QStringLiteral("Winner"), wnSide1);
        request->AddStringItem(open, QStringLiteral("Note"), QString::fromUtf8(c.name));
        // The daily log from here on: it may not have been written yet.
        const qint64 logged0 = QFileInfo(DebugLog().FileName()).size();
        TZJMCXml reply;
        reply.LoadFromString(Exchange(*request));
        ASSERT_TRUE(reply.XmlAction());
        EXPECT_EQ(reply.GetItemAsInteger(reply.XmlAction(), QStringLiteral("Result")), 1) << "arrived";
        // One round applies the whole message with both its records. The endpoint's timer is
        // stopped, so nothing has been applied before this call.
        ASSERT_TRUE(Server->UpdateThread().Round());
        QFile log(DebugLog().FileName());
        QString logged;
        // Opening the log is not asserted, since an accepted result need not have written
        // anything. The text then stays empty, which fails the refused cases below and passes the
        // accepted one.
        if (log.open(QIODevice::ReadOnly) && log.seek(logged0))
            logged = QString::fromLatin1(log.readAll());

        EXPECT_EQ(Open->FWinner, wnSide1);
        EXPECT_EQ(Open->FNote, QString::fromUtf8(c.name));
        if (c.reason) {
            EXPECT_EQ(state(target), before);
            EXPECT_EQ(Final->Entry1(), carried) << "nothing moved on";
            // The single call belongs to the other match. A refused record must not reach the hook
            // that takes its match off court.
            EXPECT_EQ(Calls, QStringList{QStringLiteral("off %1").arg(Open->ID())});
            EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();
            for (const QString& name : named)
                EXPECT_TRUE(why.contains(name)) << name.toStdString() << " in " << why.toStdString();
            EXPECT_TRUE(logged.contains(QStringLiteral("update of match %1 failed: %2").arg(target->ID()).arg(why)))
                << logged.toStdString();
        } else {
            EXPECT_EQ(target->FWinner, c.winner);
            EXPECT_EQ(target->FNote, QStringLiteral("corrected"));
            EXPECT_EQ(target->FEntry, Lines[2]->FEntry) << "the bye's opponent moved on";
            // Both matches are now decided and both leave their courts, in the order of their
            // records in the message. The court named in the first record doesn't prevent that.
            EXPECT_EQ(Calls, (QStringList{QStringLiteral("off %1").arg(target->ID()),
                                          QStringLiteral("off %1").arg(Open->ID())}));
            EXPECT_FALSE(logged.contains(QStringLiteral("update of match"))) << logged.toStdString();
        }
    }
}

TEST_F(MCUpdateTest, AMessageWithoutItsGroupsOrWithUnknownIDsChangesNothing)
{
    TZJMCXml bare(QStringLiteral("SENDUPDATE"), Password, Code);
    // This message has no "Update" group and so no tournament group either; it must pass without
    // an exception.
    ProcessMCUpdate(bare, Hooks);
    TZJMCXml xml(QStringLiteral("SENDUPDATE"), Password, Code);
    TXMLNode* tournament =
        xml.AddGroup(xml.AddGroup(xml.XmlRoot(), QStringLiteral("Update")), QStringLiteral("Tournament"));
    TXMLNode* r = Record(xml, tournament, QStringLiteral("Matches"), QStringLiteral("Match"));
    // No match has this ID, so the winner sent with it must not end up on another match. Open
    // stands for those here and has to stay undecided.
    xml.AddIntegerItem(r, QStringLiteral("ID"), 4242);
    xml.AddIntegerItem(r, QStringLiteral("Winner"), 1);
    ProcessMCUpdate(xml, Hooks);
    EXPECT_EQ(Open->FWinner, wnNone);
    EXPECT_TRUE(Calls.isEmpty());
}

} // namespace
