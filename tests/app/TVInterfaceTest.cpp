// The TV interface against a stand-in TV system on 127.0.0.1, with a window that has a tournament file open:
// saved matches and players reach the TV system (held back inside a batch), the live-score server's TV
// state sends everything, the log keeps its newest lines, a hanging TV system costs only its time-out, and
// the "TV Interface" dialog on Ctrl+Alt+Shift+T sends and stores the address.
#include "app/window/Main.h"
#include "database/DatamodSettings.h"
#include "dialogs/DialogLaunchers.h"
#include "dialogs/match/MatchProperties.h"
#include "draws/DrawWizard.h"
#include "model/OrvaneTournament.h"
#include "network/TVFeed.h"
#include "network/ZJLivescore.h"
#include "network/ZJTVBase.h"
#include "network/ui/TVInterfaceFeed.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/LivescoreStandIn.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/TVStandIn.h"
#include "views/MainViews.h"
#include "views/results/ResultEntry.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Reads the IDs in the order they stand in the message, so a comparison with a fixed list also
// checks the order of the items. Child nodes with another name, such as nested groups, are passed
// over. A null group gives an empty list, because the loop condition tests it before touching its
// nodes.
QStringList ItemIDsOf(const TXMLNode* group)
{
    QStringList ids;
    for (int i = 0; group && i < group->Nodes().Count(); ++i)
        if (group->Nodes().Items(i)->Name() == QLatin1String("ITEM"))
            ids << group->Nodes().Items(i)->AttributeAsString(QStringLiteral("ID"));
    return ids;
}

// The values of one item of every record of a list group of the message.
QStringList RecordValues(const TZJTVXml& xml, const QString& list, const QString& item)
{
    // One value is added per child of the group, so entry n of two calls with different items
    // belongs to the same record. A message without an action node, one without the list and one
    // with an empty list give the same empty result; a test that must tell them apart asks
    // GetGroup itself.
    QStringList values;
    TXMLNode* group = xml.XmlAction() ? xml.GetGroup(xml.XmlAction(), list) : nullptr;
    for (int i = 0; group && i < group->Nodes().Count(); ++i)
        values << xml.GetItemAsString(group->Nodes().Items(i), item);
    return values;
}

// Copies the stored log memo into a QStringList so that tests can compare whole logs with one
// EXPECT_EQ. The order is that of the memo, in which the newest line stands first.
QStringList LogLines()
{
    TStringList lines;
    ReadSettingMemo(QStringLiteral("LiveTVLog"), lines);
    QStringList result;
    for (int i = 0; i < lines.Count(); ++i)
        result << lines.Strings(i);
    return result;
}

// An empty log gives an empty string instead of an access to a first line that is not there.
QString NewestLog()
{
    const QStringList lines = LogLines();
    return lines.isEmpty() ? QString() : lines.first();
}

// The text after "date time : ".
QString LogText(const QString& line)
{
    // The first separator with blanks around it is the one after the time, since the colons inside
    // the time have none. "15/12/2026 10:00:59 : Update players : OK" therefore gives "Update
    // players : OK", and the later " : " stays in the text. The 3 skips the separator itself; a
    // line without one gives an empty string.
    const qsizetype at = line.indexOf(QStringLiteral(" : "));
    return at < 0 ? QString() : line.mid(at + 3);
}

// A tournament for the TV system: a men's singles knock-out of four whose semi-finals lead to the final, and a
// women's singles group of three; every player has a member ID.
class TTVTournament {
  public:
    // Only the reference is kept, so the object can be made as a fixture member before a file is
    // open. Build and the look-ups need the open tournament.
    explicit TTVTournament(TTournament& t) : T(t) {}

    // Works from the ground up: events and players come first, then the entries that join them,
    // then the draws, whose rows receive the entries. The ASSERTs need a void method and leave
    // only this method when they fail.
    void Build()
    {
        TCourt* court = T.Courts->Add();
        court->FName = QStringLiteral("Court 1");
        court->Save();
        TEvent* men = AddEvent(QStringLiteral("Men's Singles"));
        TEvent* women = AddEvent(QStringLiteral("Women's Singles"));
        // The counter runs on through both events, so the men get M-1 to M-4 and the women M-5 to
        // M-7, and a member ID in a message points to one player.
        int member = 0;
        for (const char* name : {"Adams", "Brown", "Clark", "Davis"})
            AddEntry(men, QLatin1String(name), ++member);
        for (const char* name : {"Evans", "Ford", "Grant"})
            AddEntry(women, QLatin1String(name), ++member);

        TDraw* knockOut = MakeDraw(men, dtElimination, 4);
        ASSERT_NE(knockOut, nullptr);
        int line = 0;
        for (TEntry* entry : *men->FEntries) {
            // The rows on which the four players enter have planning numbers 3001 to 3004. Entries
            // are placed in list order, so Adams stands on 3001 and is side 1 of the semi-final
            // 2001, which the tests of the sent member IDs rely on.
            TMatch* row = knockOut->FMatches->ItemByDrawPlanning(knockOut->ID(), 3001 + line++);
            ASSERT_NE(row, nullptr);
            row->SetEntry(entry);
            row->Save();
        }
        TDraw* group = MakeDraw(women, dtRoundRobin, 3);
        ASSERT_NE(group, nullptr);
        // The counter is used again and must restart at 0, because here it is raised before use:
        // the three group lines have planning numbers 1000, 2000 and 3000.
        line = 0;
        for (TEntry* entry : *women->FEntries) {
            TMatch* row = group->FMatches->ItemByDrawPlanning(group->ID(), ++line * 1000);
            ASSERT_NE(row, nullptr);
            row->SetEntry(entry);
            row->Save();
        }
        // These two come back in the messages: WebID as the TournamentID 77, SiteCode as the Code
        // of the tournament group.
        WriteSettingString(QStringLiteral("WebID"), QStringLiteral("77"));
        WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("SITE-9"));
    }

    // Finds the first draw of the event with this name. That is enough because Build makes one
    // draw per event. A draw without an event is skipped, and an unknown name gives nullptr.
    TDraw* Draw(const QString& event) const
    {
        for (TDraw* draw : *T.Draws)
            if (draw->FEvent && draw->FEvent->FName == event)
                return draw;
        return nullptr;
    }
    TMatch* Row(const QString& event, int planning) const
    {
        // Both draws belong to one tournament, so a planning number means something only together
        // with its draw; hence the ID in the look-up. No draw gives nullptr rather than a crash,
        // and the tests assert on it.
        TDraw* draw = Draw(event);
        return draw ? draw->FMatches->ItemByDrawPlanning(draw->ID(), planning) : nullptr;
    }
    // In the draw of four, 2001 is the first semi-final and 1001 the final it leads to, the number
    // that also appears as WinnerTo in the message.
    TMatch* Semi() const { return Row(QStringLiteral("Men's Singles"), 2001); }
    TMatch* Final() const { return Row(QStringLiteral("Men's Singles"), 1001); }
    // The first real match of the group.
    TMatch* GroupMatch() const
    {
        // The list of a group's draw also holds the rows on which the entries stand. IsMatch
        // leaves those out, so the result is a contest between two of them.
        TDraw* draw = Draw(QStringLiteral("Women's Singles"));
        if (draw)
            for (TMatch* m : *draw->FMatches)
                if (m->IsMatch())
                    return m;
        return nullptr;
    }
    TPlayer* Player(const QString& name) const
    {
        for (TPlayer* p : *T.Players)
            if (p->FName == name)
                return p;
        return nullptr;
    }

  private:
    // The event is saved and its stages checked before it is returned, because MakeDraw asks it
    // for the main draw stage and uses the answer without a test.
    TEvent* AddEvent(const QString& name)
    {
        TEvent* event = T.Events->Add();
        event->FName = name;
        event->FEventType = gtSingles;
        event->Save();
        event->CheckStages();
        return event;
    }
    // The player is saved before an entry refers to him. Only the first player is set, since both
    // events are singles.
    void AddEntry(TEvent* event, const QString& name, int member)
    {
        TPlayer* player = T.Players->Add();
        player->FName = name;
        player->FFirstName = QStringLiteral("Al");
        player->FMemberID = QStringLiteral("M-%1").arg(member);
        player->Save();
        TEntry* entry = T.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entry->Save();
    }
    // Runs the draw wizard's own MakeDraws with a plan filled in by code, so the tests work on
    // draws built the way the program builds them. Only the main draw part of the plan is set.
    TDraw* MakeDraw(TEvent* event, TDrawType type, int size)
    {
        TStage* stage = event->FStages->ItemByStageType(stMainDraw);
        TEventSettings plan;
        plan.FMainDrawType = type;
        plan.FMainDrawSize = size;
        plan.FMainDrawName = event->FName;
        plan.FMainDrawStage = stage;
        MakeDraws(event, &plan);
        // MakeDraws reports nothing that is used here, so the new draw is read back as the last of
        // the stage's list. An empty list gives nullptr, which Build asserts against.
        return stage->FDrawList->Count() > 0 ? stage->FDrawList->GetDraw(stage->FDrawList->Count() - 1) : nullptr;
    }

    TTournament& T;
};

// The match dialog as the user closes it with side 1 winning 6-2 6-3.
TScopedLauncher<TMatchDialogLauncher> SideOneWins()
{
    // Puts a function in the place of the match dialog's launcher, so no dialog has to be clicked.
    // The caller must hold the returned object for as long as the dialog may be asked for.
    return TScopedLauncher<TMatchDialogLauncher>(MatchPropertiesLauncher,
                                                 [](QWidget*, TMatch* match, const TLiveScoreResult*) {
                                                     // The arguments are set, side and games. Side 1
                                                     // takes 6 and 6, which is the 12 the group test
                                                     // expects in MatchesFor; side 2's 3 in the second
                                                     // set is the value expected in Set2Team2.
                                                     match->SetScores(1, 1, 6);
                                                     match->SetScores(1, 2, 2);
                                                     match->SetScores(2, 1, 6);
                                                     match->SetScores(2, 2, 3);
                                                     // The winner is set first, because ProcessWinner
                                                     // carries him on to the next match, and Save comes
                                                     // last so that the stored match has both the score
                                                     // and the outcome. The true returned stands for a
                                                     // dialog closed with OK.
                                                     match->SetWinner(wnSide1);
                                                     match->ProcessWinner();
                                                     match->Save();
                                                     return true;
                                                 });
}

class TVInterfaceTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        ASSERT_TRUE(TV.Start());
        File = MakeFile(QStringLiteral("tv.zj"), 202501);
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
        // Filling the tournament saves many objects. The live TV switch is turned on only
        // afterwards, so that sending starts with the finished tournament.
        Tournament.Build();
        WriteSettingBool(QStringLiteral("LiveTVEnabled"), true);
        WriteSettingString(QStringLiteral("LiveTVIP"), QStringLiteral("127.0.0.1"));
        // The address has only been written to the settings so far; this call carries it to the
        // client. The port is not among the settings written here and is given to the client
        // directly.
        ApplyTVServerSetting();
        ASSERT_NE(TVClient(), nullptr);
        TVClient()->SetServerPort(TV.Port());
        // Each test counts and compares requests from the start of the list, so nothing from the
        // set-up may be left in it.
        TV.Clear();
    }
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        TV.Stop();
    }

    void EnterResult(TMatch* match)
    {
        // The launcher needs a name of its own here: a temporary would be destroyed at the end of
        // its statement, before DoMatchProperties asks for the dialog.
        auto dialog = SideOneWins();
        Window->Views().ResultEntry().DoMatchProperties(match);
    }
    // The sends go on the link's thread: every one made has been answered and logged.
    void Settle()
    {
        // Events are processed during the wait, so the window can take in the answers and write
        // its log lines. It is also called where nothing should be sent, to give an unwanted
        // message the time to show itself.
        ASSERT_TRUE(ProcessEventsUntil([] { return TVSendsPending() == 0; }));
    }

    TTVStandIn TV;
    TTVTournament Tournament{FTournament};
    // The path is kept because tests close and reopen the file, and one reads the stored winner
    // straight from it.
    QString File;
};

// Covers the whole way from the result entry to the wire: the dialog saves the match, the winner
// moves on, and these changes must arrive as one message instead of one per save.
TEST_F(TVInterfaceTest, AResultEnteredSendsOneMessageWithTheMatchAndWhereItLeads)
{
    TMatch* semi = Tournament.Semi();
    TMatch* final = Tournament.Final();
    ASSERT_NE(semi, nullptr);
    ASSERT_NE(final, nullptr);
    EnterResult(semi);
    Settle();
    // Comparing the whole list of actions checks the number of messages as well as their kind.
    ASSERT_EQ(TV.Actions(), QStringList{"SENDTOURNAMENTINFO"});
    const auto sent = TV.Last();
    EXPECT_EQ(ItemIDsOf(sent->XmlAction()), (QStringList{"ID", "TournamentID", "OrganizationID"}));
    EXPECT_EQ(sent->GetItemAsInteger(sent->XmlAction(), QStringLiteral("TournamentID")), 77);
    EXPECT_EQ(sent->GetItemAsInteger(sent->XmlAction(), QStringLiteral("OrganizationID")), 24);
    // The semi-final once, though the winner's move saved it again, and the final it leads to; a knock-out
    // has no standings.
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Matches"), QStringLiteral("ID")),
              (QStringList{QString::number(semi->ID()), QString::number(final->ID())}));
    // WinnerTo holds the planning number of the next match. The semi-final names the final, 1001;
    // the final leads nowhere and has 0.
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Matches"), QStringLiteral("WinnerTo")), (QStringList{"1001", "0"}));
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Matches"), QStringLiteral("Set2Team2")), (QStringList{"3", "0"}));
    // Adams is M-1. He is side 1 of the semi-final, and his place as side 1 of the final shows
    // that the message was built after the winner had moved.
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Matches"), QStringLiteral("T1P1MemberID")),
              (QStringList{"M-1", "M-1"}));
    EXPECT_EQ(sent->GetGroup(sent->XmlAction(), QStringLiteral("Standings")), nullptr);
    EXPECT_EQ(LogText(NewestLog()), "Update TV : OK");
    // Matches still pending here would go out a second time with the next batch.
    EXPECT_TRUE(TVPendingMatches().empty());
}

TEST_F(TVInterfaceTest, AGroupResultCarriesTheGroupsStandings)
{
    TMatch* match = Tournament.GroupMatch();
    ASSERT_NE(match, nullptr);
    // Taken from the match before the result is entered; its ranking list is read only after
    // Settle.
    TDraw* group = match->FDraw;
    EnterResult(match);
    Settle();
    ASSERT_EQ(TV.Actions(), QStringList{"SENDTOURNAMENTINFO"});
    const auto sent = TV.Last();
    // A group match leads to no other match, so it is the only record, unlike the two for a
    // knock-out result.
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Matches"), QStringLiteral("ID")),
              QStringList{QString::number(match->ID())});
    // One line per entry of the group, in standings order: the winner first with its won match.
    QStringList teams;
    // The expected order comes from the draw's own ranking list. The test does not calculate the
    // ranking itself, so entering and sending the result must have left the list filled.
    for (int i = 0; i < 3; ++i)
        teams << QString::number(group->FRankingList->Get(i)->FEntry->FPlayer1->ID());
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Standings"), QStringLiteral("TeamID")), teams);
    // SideOneWins makes side 1 the winner, so its player must head the list.
    EXPECT_EQ(teams.first(), QString::number(match->Player1()->ID()));
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Standings"), QStringLiteral("DrawID")),
              QStringList(3, QString::number(group->ID())));
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Standings"), QStringLiteral("MatchesWon")).first(), "1");
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Standings"), QStringLiteral("MatchesFor")).first(), "12");
    // DisplayOrder is the position counted from 0, and position 0 reads back as empty text. Three
    // lines therefore give "", "1" and "2".
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Standings"), QStringLiteral("DisplayOrder")),
              (QStringList{"", "1", "2"}));
}

TEST_F(TVInterfaceTest, OnlyGroupLinesWithAnEntryHaveAStanding)
{
    TDraw* group = Tournament.Draw(QStringLiteral("Women's Singles"));
    // No result has been entered in this test, so the ranking list has to be calculated before its
    // lines can be read.
    group->CalculateRanking();
    ASSERT_EQ(group->FRankingList->Count(), 3);
    TMatch* emptied = group->FRankingList->Get(1);
    TEntry* entry = emptied->FEntry;
    // The line is emptied in memory only and never saved, and the entry goes back as soon as the
    // message is built, so the tournament is whole again for the checks and the tear-down.
    emptied->FEntry = nullptr;
    TZJTVXml xml(QStringLiteral("SENDTOURNAMENTINFO"));
    AddTVStandings(xml, *group);
    emptied->FEntry = entry;
    // The positions stay those of the ranking list.
    EXPECT_EQ(RecordValues(xml, QStringLiteral("Standings"), QStringLiteral("DisplayOrder")), (QStringList{"", "2"}));
    // Positions 0 and 2 remain. The line without an entry is left out of the message but still
    // counts, so the third line keeps its 2 and does not move up to 1.
    EXPECT_EQ(RecordValues(xml, QStringLiteral("Standings"), QStringLiteral("TeamID")),
              (QStringList{QString::number(group->FRankingList->Get(0)->FEntry->FPlayer1->ID()),
                           QString::number(group->FRankingList->Get(2)->FEntry->FPlayer1->ID())}));
}

TEST_F(TVInterfaceTest, ABatchSendsEachMatchOnceAndOnlyAtTheOutermostEnd)
{
    TMatch* semi = Tournament.Semi();
    // Batches nest. After two begins the first end only closes the inner batch, and the matches
    // have to stay held until the second.
    BeginTVUpdate();
    BeginTVUpdate();
    semi->Save();
    semi->Save();
    EndTVUpdate();
    // Settling before the check for zero requests gives a message sent too early the chance to
    // arrive and be counted.
    Settle();
    EXPECT_EQ(TV.Count(), 0);
    // The semi-final was saved twice but is held once; the second entry is the final it leads to.
    EXPECT_EQ(TVPendingMatches().size(), 2u);
    EndTVUpdate();
    Settle();
    ASSERT_EQ(TV.Actions(), QStringList{"SENDTOURNAMENTINFO"});
    EXPECT_EQ(RecordValues(*TV.Last(), QStringLiteral("Matches"), QStringLiteral("ID")),
              (QStringList{QString::number(semi->ID()), QString::number(Tournament.Final()->ID())}));
    EXPECT_TRUE(TVPendingMatches().empty());
}

TEST_F(TVInterfaceTest, AMatchCarriesItsCourtAndItsFirstOrderOfPlayCell)
{
    TMatch* semi = Tournament.Semi();
    TCourt* court = FTournament.Courts->GetItem(0);
    // AddTVMatch is called on a message made here, so the content of a match record is checked
    // without anything being sent.
    TZJTVXml unscheduled(QStringLiteral("SENDTOURNAMENTINFO"));
    AddTVMatch(unscheduled, *semi);
    TXMLNode* record = unscheduled.GetGroup(unscheduled.GetGroup(unscheduled.XmlAction(), QStringLiteral("Matches")),
                                            QStringLiteral("Match"));
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(ItemIDsOf(record).contains(QStringLiteral("OOPText")));
    EXPECT_FALSE(ItemIDsOf(record).contains(QStringLiteral("CourtID")));
    // The default of -1 makes the check sharp: a 0 can only come from an item that is really in
    // the record.
    EXPECT_EQ(unscheduled.GetItemAsInteger(record, QStringLiteral("DisplayOrder"), -1), 0);

    // The second match of the day on the court, not before 14:30.
    semi->SetCourt(court);
    // Day, cell and match are linked in memory without a Save on the day or the cell, so the
    // record has to be built from the live objects.
    TOrderOfPlay* day = FTournament.OrderOfPlays->Add();
    day->FCourts->Add(court);
    TOrderOfPlayItem* item = FTournament.OrderOfPlayItems->Add();
    item->SetOrderOfPlay(day);
    // The planning code combines the row on the day's sheet with the court. Row 2 is what the
    // message must later give as DisplayOrder.
    item->FPlanning = OrderOfPlayCellCode(2, court);
    item->FOrderOfPlayType = oltNotBefore;
    item->FTime = EncodeTime(14, 30, 0, 0);
    item->SetMatch(semi);
    TZJTVXml scheduled(QStringLiteral("SENDTOURNAMENTINFO"));
    AddTVMatch(scheduled, *semi);
    record = scheduled.GetGroup(scheduled.GetGroup(scheduled.XmlAction(), QStringLiteral("Matches")),
                                QStringLiteral("Match"));
    ASSERT_NE(record, nullptr);
    const QString heading = scheduled.GetItemAsString(record, QStringLiteral("OOPText"));
    // Only the words and the minutes are compared, because the hour depends on the time format:
    // 14:30 and 2:30 PM both contain the 30.
    EXPECT_TRUE(heading.startsWith(QStringLiteral("Not Before ")) && heading.contains(QStringLiteral("30")))
        << heading.toStdString();
    EXPECT_EQ(scheduled.GetItemAsInteger(record, QStringLiteral("DisplayOrder")), 2);
    EXPECT_EQ(scheduled.GetItemAsInteger(record, QStringLiteral("CourtID")), court->ID());
    EXPECT_EQ(scheduled.GetItemAsString(record, QStringLiteral("Court")), "Court 1");
}

TEST_F(TVInterfaceTest, TheViewsHookSendsTheMatchAndWhereItLeads)
{
    // The order-of-play view calls the hook after a cell's properties changed.
    const auto& hook = Window->Views().TVHooks().TVMatchChanged;
    // The hook is a function object that may be empty, and calling an empty one would throw. The
    // check also shows that the window has connected it.
    ASSERT_TRUE(bool(hook));
    hook(Tournament.Semi());
    Settle();
    // The hook runs outside a batch, so the match and the one it leads to travel in separate
    // messages, where a result entered in the dialog puts both in one.
    ASSERT_EQ(TV.Actions(), (QStringList{"SENDTOURNAMENTINFO", "SENDTOURNAMENTINFO"}));
    EXPECT_EQ(RecordValues(*TV.Request(0), QStringLiteral("Matches"), QStringLiteral("ID")),
              QStringList{QString::number(Tournament.Semi()->ID())});
    EXPECT_EQ(RecordValues(*TV.Request(1), QStringLiteral("Matches"), QStringLiteral("ID")),
              QStringList{QString::number(Tournament.Final()->ID())});
}

TEST_F(TVInterfaceTest, SwitchedOffNothingIsSentButTheBatchStillLetsGoOfItsMatches)
{
    // ApplyTVServerSetting is not called after this, so the switch has to take effect from the
    // setting alone.
    WriteSettingBool(QStringLiteral("LiveTVEnabled"), false);
    const QStringList logBefore = LogLines();
    // The saves inside the batch and the one after it cover both routes, the held one and the
    // immediate one. A knock-out match and a group match are used so that pending matches and
    // pending draws are both put to the test.
    BeginTVUpdate();
    Tournament.Semi()->Save();
    Tournament.GroupMatch()->Save();
    EndTVUpdate();
    Tournament.GroupMatch()->Save();
    Settle();
    EXPECT_EQ(TV.Count(), 0);
    EXPECT_TRUE(TVPendingMatches().empty());
    EXPECT_TRUE(TVPendingDraws().empty());
    EXPECT_EQ(LogLines(), logBefore);

    // Switched on again, the next batch does not carry what the last one held.
    WriteSettingBool(QStringLiteral("LiveTVEnabled"), true);
    // An empty batch still sends its message when the switch is on. That makes anything left over
    // from the earlier batch visible: it would appear as a Matches group.
    BeginTVUpdate();
    EndTVUpdate();
    Settle();
    ASSERT_EQ(TV.Actions(), QStringList{"SENDTOURNAMENTINFO"});
    EXPECT_EQ(TV.Last()->GetGroup(TV.Last()->XmlAction(), QStringLiteral("Matches")), nullptr);
}

TEST_F(TVInterfaceTest, OutsideABatchAGroupMatchAndItsStandingsGoAtOnce)
{
    TMatch* match = Tournament.GroupMatch();
    TDraw* group = match->FDraw;
    // The standings are sent from the ranking list, which has to be filled first because no result
    // has been entered.
    group->CalculateRanking();
    match->Save();
    Settle();
    // Outside a batch the match and the standings do not share a message; the match goes first.
    ASSERT_EQ(TV.Actions(), (QStringList{"SENDTOURNAMENTINFO", "SENDTOURNAMENTINFO"}));
    EXPECT_EQ(RecordValues(*TV.Request(0), QStringLiteral("Matches"), QStringLiteral("ID")),
              QStringList{QString::number(match->ID())});
    // The standings message names the tournament only.
    const auto standings = TV.Request(1);
    EXPECT_EQ(ItemIDsOf(standings->XmlAction()), (QStringList{"ID", "TournamentID"}));
    EXPECT_EQ(RecordValues(*standings, QStringLiteral("Standings"), QStringLiteral("TeamID")).size(), 3);
    const QStringList log = LogLines();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(LogText(log[0]), QStringLiteral("Update standing %1(%2): OK").arg(group->FName).arg(group->ID()));
    EXPECT_EQ(LogText(log[1]), "Update matches : OK");
}

TEST_F(TVInterfaceTest, APlayerGoesOnlyWhenMarkedAndWithoutMemberIDAsAnEmptyList)
{
    // The three cases run on the same player one after the other, so each sets the member ID and
    // the mark afresh.
    struct Case {
        const char* Name;
        QString MemberID;
        bool Marked;
        QStringList Sent; // member IDs in the message; none sent when empty and unmarked
        const char* Log;
    };
    // A member ID of blanks only counts as none. The unmarked case has no log text; the loop
    // leaves before it would be read.
    const Case cases[] = {
        {"marked, without member ID", QStringLiteral("  "), true, {}, "Update player : OK"},
        {"marked, with member ID", QStringLiteral("M-1"), true, {"M-1"}, "Update player : OK"},
        {"not marked", QStringLiteral("M-1"), false, {}, nullptr},
    };
    TPlayer* player = Tournament.Player(QStringLiteral("Adams"));
    ASSERT_NE(player, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TV.Clear();
        // The log is not emptied between the cases, so the unmarked case compares its length with
        // the one taken here.
        const int logLines = int(LogLines().size());
        player->FMemberID = c.MemberID;
        player->FNeedTVUpdate = c.Marked;
        player->Save();
        Settle();
        // Saving uses up the mark. If it stayed set, each later save of the player would send him
        // again.
        EXPECT_FALSE(player->FNeedTVUpdate);
        if (!c.Marked) {
            EXPECT_EQ(TV.Count(), 0);
            EXPECT_EQ(LogLines().size(), logLines);
            continue;
        }
        ASSERT_EQ(TV.Actions(), QStringList{"SENDPLAYERS"});
        const auto sent = TV.Last();
        EXPECT_EQ(ItemIDsOf(sent->XmlAction()), (QStringList{"ID", "OrganizationID"}));
        EXPECT_EQ(RecordValues(*sent, QStringLiteral("Players"), QStringLiteral("MemberID")), c.Sent);
        // RecordValues gives the same empty list for a missing group and an empty one. This check
        // settles it: without a member ID to send, the message has no Players group.
        EXPECT_EQ(sent->GetGroup(sent->XmlAction(), QStringLiteral("Players")) != nullptr, !c.Sent.isEmpty());
        EXPECT_EQ(LogText(NewestLog()), QLatin1String(c.Log));
    }
}

TEST_F(TVInterfaceTest, TheLogKeepsTheFiftyNewestLinesNewestFirst)
{
    // The expected lines spell the date as dd/MM/yyyy, so the format is fixed here instead of
    // being taken from the machine's locale.
    ScopedFormatSettings invariant(TFormatSettings::Invariant());
    const QDateTime start(QDate(2026, 12, 15), QTime(10, 0, 0));
    ScopedClock clock(start);
    // Sixty sends one second apart, ten more than the log keeps, so the lines of seconds 0 to 9
    // have to drop out.
    for (int i = 0; i < 60; ++i) {
        clock.Set(start.addSecs(i));
        SendTVPlayers();
        // The line is dated when the answer is logged.
        Settle();
    }
    EXPECT_EQ(TV.Count(), 60);
    const QStringList log = LogLines();
    ASSERT_EQ(log.size(), 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(log[i], start.addSecs(59 - i).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                              QStringLiteral(" : Update players : OK"));
}

TEST_F(TVInterfaceTest, ATVSystemThatNeverAnswersIsLoggedAndTheResultStillCounts)
{
    TV.SetSilent(true);
    // A short time-out keeps the test quick, since Settle has to wait until the link has given up
    // on each send.
    TVClient()->SetTimeout(300);
    TMatch* semi = Tournament.Semi();
    // The result is set without the dialog and outside a batch, so the number of sends is not
    // fixed here. The checks below compare the log with the count of requests instead of a set
    // number.
    semi->SetWinner(wnSide1);
    semi->ProcessWinner();
    semi->Save();
    Settle();
    // Each send reached the TV system and waited for it in vain. On a busy machine the link may give up
    // before the stand-in's thread has read what it was sent: the request is in the stand-in's socket all the
    // same, and is counted once read.
    const QStringList log = LogLines();
    // Without this an empty log would pass, because the loop over its lines would have nothing to
    // check.
    EXPECT_GE(log.size(), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return TV.Count() >= log.size(); }));
    ASSERT_EQ(log.size(), TV.Count());
    for (const QString& line : log)
        EXPECT_EQ(LogText(line), "Update matches : FAILED");
    // Reads the file itself rather than the object in memory, which shows that the failed send did
    // not stop the result from being stored.
    EXPECT_EQ(Scalar(File, QStringLiteral("select winner from playermatch where id = %1").arg(semi->ID())).toInt(),
              int(wnSide1));
    EXPECT_NE(semi->FEntry, nullptr);
}

// How long the window's event loop takes to run an event posted to it now.
qint64 EventLoopAnswerMs()
{
    QElapsedTimer timer;
    timer.start();
    bool ran = false;
    // The callback writes to a local variable by reference. That holds because the loop below does
    // not end before it has run.
    QTimer::singleShot(0, [&ran] { ran = true; });
    // Other waiting events are run in the same loop, so a handler that blocks the window lengthens
    // the measured time.
    while (!ran)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
    return timer.elapsed();
}

// The loop's answers to 21 askings, shortest first.
std::vector<qint64> EventLoopAnswersMs()
{
    std::vector<qint64> answers;
    // The number is odd, so after sorting there is one middle answer, index 10 of 21, and the last
    // one is the slowest.
    for (int i = 0; i < 21; ++i)
        answers.push_back(EventLoopAnswerMs());
    std::sort(answers.begin(), answers.end());
    return answers;
}

// A bound that a busy machine does not break and a window waiting on the TV system does: what the same work
// took in this run with nothing waiting, four times over, plus a floor for the scheduler; never as much as half
// the link's time-out, which a window that waited on the TV system would wait in whole.
qint64 LiveBoundMs(qint64 referenceMs, qint64 floorMs, qint64 timeOutMs)
{
    // With a time-out of 15000 and a floor of 1500, a reference of 10 ms gives 1540. A reference
    // of 2000 ms would give 9500 and is cut to 7500, so a window that waits out the time-out fails
    // however slow the machine is.
    return std::min(timeOutMs / 2, floorMs + 4 * referenceMs);
}

constexpr qint64 kLiveFloorMs = 1500;

TEST_F(TVInterfaceTest, ATVSystemThatAcceptsAndNeverAnswersLeavesTheWindowLiveAndTheSendsGoInOrderOnceItAnswers)
{
    // The link keeps its 15 s time-out.
    const qint64 timeOut = TVClient()->Timeout();
    // The bounds below are cut at half this value. Were the time-out shorter, the cap would fall
    // with it and the limits would no longer leave a busy machine the same room.
    ASSERT_EQ(timeOut, 15000);
    TMatch* semi = Tournament.Semi();
    // The steps are kept as functions so that the same work can be run twice, first with an
    // answering TV system and then with a silent one.
    struct Step {
        const char* Name;
        std::function<void()> Run;
    };
    const Step steps[] = {
        {"a saved match", [semi] { semi->Save(); }},
        {"the players", [] { SendTVPlayers(); }},
        {"the tournament", [] { SendTVTournamentInfo(); }},
    };
    // The references: each step with a TV system that answers at once, and the loop's answers with nothing
    // waiting.
    std::vector<qint64> stepReferences;
    for (const Step& step : steps) {
        QElapsedTimer timer;
        timer.start();
        step.Run();
        // The time is taken before Settle, so it covers only how long the call itself held the
        // window and not how long the answer took.
        stepReferences.push_back(timer.elapsed());
        Settle();
    }
    const std::vector<qint64> quietAnswers = EventLoopAnswersMs();
    // Removes the requests of the reference run. Its log lines stay, which is why only the newest
    // four are read at the end.
    TV.Clear();

    // The TV system takes the connection and says nothing.
    TV.SetSilent(true);
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].Name);
        QElapsedTimer timer;
        timer.start();
        steps[i].Run();
        EXPECT_LT(timer.elapsed(), LiveBoundMs(stepReferences[i], kLiveFloorMs, timeOut))
            << "with an answering TV system: " << stepReferences[i] << " ms";
    }
    // The first message waits at the TV system; the window answers meanwhile, every time it is asked.
    const int sends = TVSendsPending();
    EXPECT_EQ(sends, 4); // the match, the final it leads to, the players, the tournament
    ASSERT_TRUE(ProcessEventsUntil([this] { return TV.Held() == 1; }));
    const std::vector<qint64> answers = EventLoopAnswersMs();
    EXPECT_LT(answers.back(), LiveBoundMs(quietAnswers.back(), kLiveFloorMs, timeOut))
        << "with nothing waiting: " << quietAnswers.back() << " ms";
    // Typically the loop answers at once: the middle answer stays within the 100 ms a user notices of what it
    // is with nothing waiting.
    const size_t middle = answers.size() / 2;
    EXPECT_LT(answers[middle], LiveBoundMs(quietAnswers[middle], 100, timeOut))
        << "with nothing waiting: " << quietAnswers[middle] << " ms";
    // The link sends one message at a time: the first is held and the other three wait behind it.
    // The pending count has not changed either, so no send was given up or dropped during the
    // measurements.
    EXPECT_EQ(TV.Count(), 1);
    EXPECT_EQ(TVSendsPending(), sends);

    TV.SetSilent(false);
    Settle();
    ASSERT_EQ(TV.Actions(),
              (QStringList{"SENDTOURNAMENTINFO", "SENDTOURNAMENTINFO", "SENDPLAYERS", "SENDTOURNAMENTINFO"}));
    EXPECT_EQ(RecordValues(*TV.Request(0), QStringLiteral("Matches"), QStringLiteral("ID")),
              QStringList{QString::number(semi->ID())});
    EXPECT_EQ(RecordValues(*TV.Request(1), QStringLiteral("Matches"), QStringLiteral("ID")),
              QStringList{QString::number(Tournament.Final()->ID())});
    // The match messages and the tournament message share one action name. The Tournament group
    // tells them apart.
    EXPECT_NE(TV.Request(3)->GetGroup(TV.Request(3)->XmlAction(), QStringLiteral("Tournament")), nullptr);
    QStringList texts;
    // The log is newest first, so the texts appear in the reverse order of the sends.
    for (const QString& line : LogLines().mid(0, 4))
        texts << LogText(line);
    EXPECT_EQ(texts, (QStringList{"Update tournament : OK", "Update players : OK", "Update matches : OK",
                                  "Update matches : OK"}));
}

TEST_F(TVInterfaceTest, AnAnswerThatComesAfterTheFileClosedWritesNothingAndAClosedWindowIgnoresIt)
{
    // Read now because the client is gone by the time the bound is worked out.
    const qint64 timeOut = TVClient()->Timeout();
    TV.SetSilent(true);
    const QStringList logBefore = LogLines();
    SendTVPlayers();
    ASSERT_TRUE(ProcessEventsUntil([this] { return TV.Held() == 1; }));
    Window->CloseTournament();
    // The answer is let go only now, after the file has been closed, and Settle waits until it has
    // been dealt with.
    TV.SetSilent(false);
    Settle();
    EXPECT_EQ(TV.Actions(), QStringList{"SENDPLAYERS"});
    // The log belongs to the file, so the file has to be open again before it can be compared with
    // the lines from before the send.
    Window->OpenFile(File, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(LogLines(), logBefore);

    // The window goes while a send waits: it does not wait out the time-out, and the late answer finds
    // nobody to call.
    TV.SetSilent(true);
    TV.Clear();
    SendTVPlayers();
    ASSERT_TRUE(ProcessEventsUntil([this] { return TV.Held() == 1; }));
    QElapsedTimer timer;
    timer.start();
    Window->CloseTournament();
    Window.reset();
    const qint64 closedWhileWaiting = timer.elapsed();
    // The client goes with its window, which is what leaves the late answer without a receiver.
    EXPECT_EQ(TVClient(), nullptr);
    TV.SetSilent(false);
    // The condition is never met, so this simply runs events for 200 ms. The late answer gets its
    // time to arrive while no window exists, and its result is not needed.
    ProcessEventsUntil([] { return false; }, 200);
    Window = std::make_unique<TfrmMain>();

    // The reference: the same close with nothing waiting.
    Window->OpenFile(File, false);
    ASSERT_TRUE(FTournament.Active());
    ASSERT_NE(TVClient(), nullptr);
    timer.restart();
    Window->CloseTournament();
    Window.reset();
    const qint64 closedQuiet = timer.elapsed();
    // The tear-down and later code expect a window, so a fresh one takes the place of the one
    // destroyed.
    Window = std::make_unique<TfrmMain>();
    // If the quiet close took 100 ms, the bound is 2000 + 400 = 2400 ms, far below the 15 s that a
    // close waiting for the answer would need.
    EXPECT_LT(closedWhileWaiting, LiveBoundMs(closedQuiet, 2000, timeOut))
        << "with nothing waiting: " << closedQuiet << " ms";
}

TEST_F(TVInterfaceTest, OpeningAFilePointsTheClientAtItsAddress)
{
    WriteSettingString(QStringLiteral("LiveTVIP"), QStringLiteral("127.0.0.5"));
    Window->CloseTournament();
    // The client outlives the closing of the file. It is set to an address that differs from the
    // stored one, so only the opening can account for the value checked at the end.
    TVClient()->SetServerName(QStringLiteral("127.0.0.1"));
    Window->OpenFile(File, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(TVClient()->ServerName(), "127.0.0.5");
}

TEST_F(TVInterfaceTest, CtrlAltShiftTOpensTheDialogWhoseButtonsSendAndWhoseCloseStoresTheAddress)
{
    // The dialog's sends do not look at the switch.
    WriteSettingBool(QStringLiteral("LiveTVEnabled"), false);
    QString caption;
    QString address;
    // This and the next flag start as true, the opposite of what is expected, so they pass only if
    // the dialog's controls were really read.
    bool liveTV = true;
    bool teams = true;
    QString memo;
    const bool opened = WithModalDialog(
        "frmTVInterface",
        [&] {
            // The key goes through Qt's event delivery, so the window's handling of real key
            // presses is tested. The other dialog tests call FormKeyDown directly.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
            QCoreApplication::sendEvent(Window.get(), &press);
        },
        [&](QDialog* dialog) {
            // The controls exist only while the dialog does, so their values are copied out here
            // and checked after it has closed.
            caption = dialog->windowTitle();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("edtTVIP"));
            auto* check = dialog->findChild<QCheckBox*>(QStringLiteral("chkLiveTV"));
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(check, nullptr);
            address = edit->text();
            liveTV = check->isChecked();
            teams = dialog->findChild<QPushButton*>(QStringLiteral("btnTeams"))->isEnabled();
            dialog->findChild<QPushButton*>(QStringLiteral("btnStandings"))->click();
            // The memo shows the result line only once the answer has been logged, so the wait has
            // to happen while the dialog is still open.
            Settle();
            memo = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
            edit->setText(QStringLiteral("127.0.0.9"));
            check->setChecked(true);
            dialog->findChild<QPushButton*>(QStringLiteral("Button7"))->click();
        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(caption, "TV Interface");
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_FALSE(liveTV);
    EXPECT_FALSE(teams);
    // The send arrived although the live TV switch was off.
    ASSERT_EQ(TV.Actions(), QStringList{"SENDTOURNAMENTINFO"});
    const auto sent = TV.Last();
    EXPECT_EQ(ItemIDsOf(sent->XmlAction()), (QStringList{"ID", "TournamentID", "OrganizationID"}));
    // Three lines, one per entry, all from the women's group: the knock-out adds no standings.
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Standings"), QStringLiteral("DrawID")),
              QStringList(3, QString::number(Tournament.Draw(QStringLiteral("Women's Singles"))->ID())));
    EXPECT_EQ(LogText(memo.split(QLatin1Char('\n')).first()), "Update standings : OK");

    // Closing stores the tick as well as the address and points the running client at the new
    // address at once, without the file being opened again.
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("LiveTVEnabled"), false));
    EXPECT_EQ(ReadSettingString(QStringLiteral("LiveTVIP"), QString()), "127.0.0.9");
    EXPECT_EQ(TVClient()->ServerName(), "127.0.0.9");
}

TEST_F(TVInterfaceTest, TheDialogSendsTheTournamentPlayersAndMatches)
{
    // A row names the button, the action it must send, the list to count with its expected size,
    // and the log text. Seven is the four men and three women, as entries and as players.
    struct Case {
        const char* Button;
        const char* Action;
        const char* List;
        int Records;
        const char* Log;
    };
    // Two semi-finals and the final; three group matches.
    const Case cases[] = {
        {"btnTournament", "SENDTOURNAMENTINFO", "Entries", 7, "Update tournament : OK"},
        {"btnPlayers", "SENDPLAYERS", "Players", 7, "Update players : OK"},
        {"btnMatches", "SENDTOURNAMENTINFO", "Matches", 6, "Update matches : OK"},
    };
    WithModalDialog(
        "frmTVInterface",
        [&] { Window->FormKeyDown(Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier); },
        [&](QDialog* dialog) {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.Button);
                // The dialog stays open for the three buttons, so the requests are cleared before
                // each click and the list of actions holds one send.
                TV.Clear();
                dialog->findChild<QPushButton*>(QLatin1String(c.Button))->click();
                Settle();
                ASSERT_EQ(TV.Actions(), QStringList{QLatin1String(c.Action)});
                EXPECT_EQ(RecordValues(*TV.Last(), QLatin1String(c.List), QStringLiteral("ID")).size(), c.Records);
                EXPECT_EQ(LogText(dialog->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
                                      ->toPlainText()
                                      .split(QLatin1Char('\n'))
                                      .first()),
                          QLatin1String(c.Log));
            }
            dialog->reject();
        });
    // The tournament message names the organisation first and carries the tournament's own items.
    ASSERT_NE(FTournament.TournamentInformation, nullptr);
    FTournament.TournamentInformation->FTournamentName = QStringLiteral("City Open");
    // Location comes from the settings while the name above is set on the object in memory; the
    // message has to gather both.
    WriteSettingString(QStringLiteral("Location"), QStringLiteral("Sports Hall"));
    TV.Clear();
    SendTVTournamentInfo();
    Settle();
    const auto sent = TV.Last();
    // The order differs from that of a match message, where TournamentID stands before
    // OrganizationID.
    EXPECT_EQ(ItemIDsOf(sent->XmlAction()), (QStringList{"ID", "OrganizationID", "TournamentID"}));
    TXMLNode* tournament = sent->GetGroup(sent->XmlAction(), QStringLiteral("Tournament"));
    // No link code: left out.
    EXPECT_EQ(ItemIDsOf(tournament), (QStringList{"ID", "TypeID", "Code", "Name", "Location", "SportID"}));
    EXPECT_EQ(sent->GetItemAsString(tournament, QStringLiteral("Name")), "City Open");
    EXPECT_EQ(sent->GetItemAsString(tournament, QStringLiteral("Location")), "Sports Hall");
    EXPECT_EQ(sent->GetItemAsString(tournament, QStringLiteral("Code")), "SITE-9");
    // One value for each of the two draws, both main draws.
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Draws"), QStringLiteral("Qualification")),
              (QStringList{"false", "false"}));
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Courts"), QStringLiteral("Name")), QStringList{"Court 1"});
    EXPECT_EQ(RecordValues(*sent, QStringLiteral("Events"), QStringLiteral("Name")).size(), 2);
}

TEST_F(TVInterfaceTest, WithoutAnOpenFileTheKeyOpensNothing)
{
    Window->CloseTournament();
    // False means that no dialog opened. The reject is there only so that one that opened after
    // all is closed and the test can end.
    EXPECT_FALSE(WithModalDialog(
        "frmTVInterface",
        [&] { Window->FormKeyDown(Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier); },
        [](QDialog* dialog) { dialog->reject(); }));
}

// A window whose live-score link is on: the server's TV state 99 makes the window send everything.
class TVServerStateTest : public TFileWindowTest<TfrmMain> {
  protected:
    // Works with two windows. The first makes and fills the file; the second starts with live
    // scores enabled in its program folder and opens that file, as a running installation would.
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        ASSERT_TRUE(Server.Start());
        Server.SetAnswer(QStringLiteral("REGISTER"), TLivescoreStandIn::Result(1, [](TLivescoreXml& reply) {
                             reply.AddActionData(QStringLiteral("Code"), QStringLiteral("DESK1"));
                         }));
        ASSERT_TRUE(TV.Start());
        File = MakeFile(QStringLiteral("live.zj"), 202501);
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
        Tournament.Build();
        // An address nothing listens on, until the server names the TV system's.
        WriteSettingString(QStringLiteral("LiveTVIP"), QStringLiteral("127.0.0.2"));
        Window->CloseTournament();
        // The first window has to go before the program folder changes, because the one made next
        // is meant to start from the new folder.
        Window.reset();

        const QString program = FDir.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QFile::link(build_paths::SystemArchive(), QDir(program).filePath(QStringLiteral("ZJSYS.DAT"))));
        QFile ini(QDir(program).filePath(QStringLiteral("zj.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[LiveScores]\nEnabled=1\nServer=127.0.0.1\n");
        ini.close();
        // Set before the window is made, so that the window finds the ini file that switches live
        // scores on, with the system archive beside it.
        SetProgramFolder(program);
        Ports.emplace(0, Server.Port());
        Window = std::make_unique<TfrmMain>();
        ASSERT_NE(Window->LiveScoreClient(), nullptr);
        // A fixed answer makes the link independent of the network the machine is in.
        Window->LiveScoreClient()->SetLocalAddressProvider([] { return QStringList{QStringLiteral("10.1.2.3")}; });
        ASSERT_NE(TVClient(), nullptr);
        // The TV port is given to the new window's client before the file is opened, since nothing
        // set on the first window's client carries over.
        TVClient()->SetServerPort(TV.Port());
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
        ASSERT_NE(Window->LiveScoreClient(), nullptr) << FPrompter->Messages.join('|').toStdString();
        TV.Clear();
    }
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        Ports.reset();
        // This flag is global and would otherwise stay on for the tests that follow in the same
        // process.
        LiveScoresEnabled = false;
        TV.Stop();
    }

    TLivescoreStandIn Server;
    TTVStandIn TV;
    // Optional because it can be made only after the server has a port and must be released in
    // TearDown, after the window.
    std::optional<TScopedLivescorePorts> Ports;
    TTVTournament Tournament{FTournament};
    QString File;
};

TEST_F(TVServerStateTest, StateNinetyNineSendsTournamentPlayersAndMatchesInThatOrder)
{
    EXPECT_EQ(TVClient()->ServerName(), "127.0.0.2");
    // Plays the part of the live-score server calling the window: it connects to the port on which
    // the window's client listens and names the TV system's address.
    TLivescoreCall call(quint16(Window->LiveScoreClient()->LocalPort()),
                        TLivescoreStandIn::TVServerState(99, QStringLiteral("127.0.0.1"), 9100),
                        QHostAddress::LocalHost);
    QDeadlineTimer deadline(10000);
    // Events have to be processed during the wait, because the window can take in the call and
    // reply only while its event loop runs. The deadline ends the loop after 10 s if no reply
    // comes.
    while (!call.Done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::yieldCurrentThread();
    }
    ASSERT_TRUE(call.Done());
    EXPECT_EQ(TLivescoreStandIn::ReplyResult(call.Reply()), 1);
    // This fixture never turns the switch on, so the true and the changed address below both come
    // from the server's message.
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("LiveTVEnabled"), false));
    EXPECT_EQ(TVClient()->ServerName(), "127.0.0.1");
    ASSERT_TRUE(ProcessEventsUntil([] { return TVSendsPending() == 0; }));
    // The first and third messages share an action name, so the groups checked below show which is
    // the tournament and which the matches.
    ASSERT_EQ(TV.Actions(), (QStringList{"SENDTOURNAMENTINFO", "SENDPLAYERS", "SENDTOURNAMENTINFO"}));
    EXPECT_NE(TV.Request(0)->GetGroup(TV.Request(0)->XmlAction(), QStringLiteral("Tournament")), nullptr);
    EXPECT_EQ(RecordValues(*TV.Request(1), QStringLiteral("Players"), QStringLiteral("MemberID")).size(), 7);
    // Two semi-finals, the final and three group matches, the same six the dialog's button sends.
    EXPECT_EQ(RecordValues(*TV.Request(2), QStringLiteral("Matches"), QStringLiteral("ID")).size(), 6);
}

} // namespace
