// Loading a whole tournament file into an empty model: a small tournament written through the bound save
// events reads back with its references, the passes that complete references across tables, the steps
// after the last table, and the status codes with what the user is shown.
#include "LinkedRows.h"
#include "RecordingViews.h"
#include "StatementTrace.h"
#include "TableFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include "database/DrawSheets.h"
#include "platform/system/Edition.h"

#include <QStringList>

namespace {

// Lists of texts compare line by line, so that a failure shows the lines that differ.
std::string Lines(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

// Provides the three things the tests combine: BuildTournament writes a known tournament, Describe
// turns a model into comparable text, and FreshFile changes to another file. The usual course is
// build, Clear, OpenTournament, compare. Clear empties the model only; the rows stay in the file
// for the load to read.
class LoadTest : public TableTest {
  public:
    // The failure cases break the file and the model from outside the fixture.
    using TableTest::Exec;
    using TableTest::FTournament;

    void SetUp() override
    {
        TableTest::SetUp();
        // After the base has set up the file: this binds the model's save events to the module,
        // and without them Save() on a model object would not reach the file.
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
    }
    // Closes the file and opens another copy of the empty tournament file.
    void FreshFile()
    {
        // Closed first, because the module works on one open file at a time here. The number then
        // rises with each call (tournament1.zj, tournament2.zj), so a test never gets back a file
        // it has already changed.
        FModule.Close();
        OpenEmptyTournament(QStringLiteral("tournament%1.zj").arg(++FFiles));
    }

    // A small tournament: a location with two courts, a day, a club with four players, an event with a
    // qualifying and a main draw joined by a link, entries in both stages, the rows of both draws, a
    // court's current match, and the day's order of play with the main draw's first semi-final on a court.
    void BuildTournament()
    {
        // Throughout this method an object is saved before another one refers to it, since the
        // referring row stores its id: location before courts, district before club, club before
        // players, entries before rows. Keep that order when adding to it.
        TLocation* location = FTournament.Locations->Add();
        location->FName = QStringLiteral("Park");
        location->Save();
        for (const char* name : {"Centre", "Court 2"}) {
            TCourt* court = FTournament.Courts->Add();
            court->FName = QLatin1String(name);
            court->SetLocation(location);
            court->Save();
        }
        // As a loaded tournament has it: days get the stored number of time slots (10 by default).
        FTournament.TournamentDays->SetNrOfTimesPerDay(10);
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = 46000;
        day->Save();
        TDistrict* district = FTournament.Districts->Add();
        district->FName = QStringLiteral("North");
        district->Save();
        TClub* club = FTournament.Clubs->Add();
        club->FName = QStringLiteral("Lawn Club");
        club->SetDistrict(district);
        club->Save();

        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        event->Save();
        // The main stage is made first, but its draw is made second further down. The load test
        // relies on that difference in order.
        TStage* main = NewStage(event, QStringLiteral("Main Draw"), 1);
        TStage* qual = NewStage(event, QStringLiteral("Qualifying"), 2);

        QList<TEntry*> entries;
        for (const char* name : {"Adams", "Baker", "Clark", "Dixon"}) {
            TPlayer* p = FTournament.Players->Add();
            p->FName = QLatin1String(name);
            p->SetClub(club);
            p->Save();
            TEntry* e = FTournament.Entries->Add();
            e->SetEvent(event);
            e->SetPlayer1(p);
            e->Save();
            entries << e;
        }
        for (int i = 0; i < 4; ++i) {
            TStageEntry* se = FTournament.StageEntries->Add();
            se->SetEntry(entries[i]);
            // Adams and Baker (0 and 1) go to the qualifying, Clark and Dixon (2 and 3) to the
            // main draw, with seeds 1 to 4 across both.
            se->SetStage(i < 2 ? qual : main);
            se->FSeed1 = i + 1;
            se->Save();
        }

        // The qualifying draw is deliberately made before the main draw, so that the file's order
        // differs from the stage order, in which the main draw (display order 1) comes first.
        TDraw* qualDraw = NewDraw(event, qual, QStringLiteral("Qualifying"));
        TDraw* mainDraw = NewDraw(event, main, QStringLiteral("Main"));
        TLink* link = FTournament.Links->Add();
        link->SetSourceDraw(qualDraw);
        link->FSourceRanking = 1;
        link->FName = QStringLiteral("Qualifier 1");
        // Saved before row 1002 of the main draw takes it, as that row stores the link's id.
        link->Save();

        // In the planning numbers the thousands give the round and the rest the place in it: 1001
        // and 1002 feed 2001.
        TMatch* q1 = Row(qualDraw, 1001, entries[0]);
        TMatch* q2 = Row(qualDraw, 1002, entries[1]);
        TMatch* qf = Row(qualDraw, 2001, nullptr, q1, q2);
        qf->FWinner = wnSide1;
        qf->FEntry = entries[0];
        // Row has already saved this match, but without a winner, so the result needs a save of
        // its own.
        qf->Save();
        TMatch* m1 = Row(mainDraw, 1001, entries[2]);
        TMatch* m2 = Row(mainDraw, 1002, nullptr);
        // This line has no entry yet, only the link, so the description shows one row for the link
        // and "-" for the entry.
        m2->SetLink(link);
        m2->Save();
        Row(mainDraw, 1003, entries[3]);
        TMatch* m4 = Row(mainDraw, 1004, nullptr);
        TMatch* semi = Row(mainDraw, 2001, nullptr, m1, m2);
        semi->SetCourt(FTournament.Courts->GetItem(0));
        // The whole part equals the day's FDate, 46000, and the half is noon of that day.
        semi->FPlayTime = 46000.5;
        semi->Save();
        // The third row from the end is 1003, whose pointer was not kept above. Eight rows exist
        // when the argument is worked out, so the index is 5: three qualifying rows, then 1001,
        // 1002 and 1003. Adding a row in between would make this pick another one.
        Row(mainDraw, 2002, nullptr, FTournament.Matches->GetItem(FTournament.Matches->Count() - 3), m4);
        TCourt* centre = FTournament.Courts->GetItem(0);
        centre->FMatch = semi;
        // Court and match point at each other. The match could be saved with its court straight
        // away, but the court's current match exists only now, so the court is saved a second
        // time.
        centre->Save();

        TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
        oop->FTournamentDay = day;
        oop->FNumRounds = 3;
        oop->FCourts->Add(centre);
        oop->FCourts->Add(FTournament.Courts->GetItem(1));
        oop->Save();
        TOrderOfPlayItem* item = FTournament.OrderOfPlayItems->Add();
        item->SetOrderOfPlay(oop);
        item->SetMatch(semi);
        // The planning combines a multiple of 1000 with the court's id, so the court must have
        // been saved before this line. With court id 1 it is 2001.
        item->FPlanning = 2000 + centre->ID();
        item->Save();
    }
    // A stage whose display order is its type: main draw 1, qualifying 2.
    TStage* NewStage(TEvent* event, const QString& name, int type)
    {
        TStage* s = FTournament.Stages->Add();
        s->FName = name;
        s->FStageType = type;
        s->FDisplayOrder = type;
        s->SetEvent(event);
        s->Save();
        return s;
    }
    TDraw* NewDraw(TEvent* event, TStage* stage, const QString& name)
    {
        TDraw* d = FTournament.Draws->Add();
        d->FName = name;
        d->FDrawType = dtElimination;
        d->FDrawSize = 4;
        d->SetEvent(event);
        d->SetStage(stage);
        d->Save();
        return d;
    }
    TMatch* Row(TDraw* draw, int planning, TEntry* entry, TMatch* s1 = nullptr, TMatch* s2 = nullptr)
    {
        TMatch* m = AddLinkedRow(FTournament, draw, planning, entry, s1, s2);
        // AddLinkedRow has just set FWinnerTo in the sources, whose rows were written before this
        // match existed, so they have to be saved again.
        for (TMatch* s : {s1, s2})
            if (s)
                s->Save();
        m->FStoreDrawInfo = true;
        m->Save();
        return m;
    }

    // What the model holds, by names instead of ids: two models describe the same tournament when
    // their descriptions are equal.
    QStringList Describe() const
    {
        // The lists are walked in their own order, so a changed order counts as a difference too.
        // A missing reference is written as "-" or 0, which lets the method run on a model where
        // the load left pointers null.
        QStringList d;
        for (TCourt* c : *FTournament.Courts)
            d << QStringLiteral("court %1 %2 match=%3")
                     .arg(c->FName, c->FLocation ? c->FLocation->FName : QStringLiteral("-"),
                          c->FMatch ? QString::number(c->FMatch->FPlanning) : QStringLiteral("-"));
        for (TTournamentDay* day : *FTournament.TournamentDays)
            d << QStringLiteral("day %1 slots=%2").arg(day->FDate).arg(day->FTournamentTimes->Count());
        for (TClub* c : *FTournament.Clubs)
            d << QStringLiteral("club %1 %2 players=%3")
                     .arg(c->FName, c->FDistrict ? c->FDistrict->FName : QStringLiteral("-"))
                     .arg(c->FPlayers->Count());
        for (TPlayer* p : *FTournament.Players)
            d << QStringLiteral("player %1 club=%2 entries=%3")
                     .arg(p->FName, p->FClub ? p->FClub->FName : QStringLiteral("-"))
                     .arg(p->FEntries->Count());
        for (TEvent* e : *FTournament.Events) {
            QStringList stages, draws;
            for (TStage* s : *e->FStages)
                stages << QStringLiteral("%1:%2").arg(s->FName).arg(s->FDisplayOrder);
            for (TDraw* dr : *e->FDraws)
                draws << dr->FName;
            // The space between the draws and the status matters: the read-back test looks for
            // "draws=Qualifying,Main " including that space.
            d << QStringLiteral("event %1 entries=%2 stages=%3 draws=%4 status=%5")
                     .arg(e->FName)
                     .arg(e->FEntries->Count())
                     .arg(stages.join(QLatin1Char(',')), draws.join(QLatin1Char(',')))
                     .arg(int(e->FEventStatus));
        }
        for (TStageEntry* se : *FTournament.StageEntries)
            d << QStringLiteral("stageentry %1 %2 seed=%3")
                     .arg(se->FEntry && se->FEntry->FPlayer1 ? se->FEntry->FPlayer1->FName : QStringLiteral("-"),
                          se->FStage ? se->FStage->FName : QStringLiteral("-"))
                     .arg(se->FSeed1);
        for (TLink* l : *FTournament.Links)
            d << QStringLiteral("link %1 from=%2 rows=%3")
                     .arg(l->FName, l->FSourceDraw ? l->FSourceDraw->FName : QStringLiteral("-"))
                     .arg(l->FMatches->Count());
        // For example, the first semi-final gives "row Main/2001 entry=- from=1001,1002 to=-" and
        // ends in "court=Centre link=-". Nothing follows it because no row 3001 is built.
        for (TMatch* m : *FTournament.Matches) {
            const auto planning = [](const TMatch* r) { return r ? QString::number(r->FPlanning) : QStringLiteral("-"); };
            d << QStringLiteral("row %1/%2 entry=%3 from=%4,%5 to=%6 winner=%7 court=%8 link=%9")
                     .arg(m->FDraw ? m->FDraw->FName : QStringLiteral("-"), planning(m))
                     .arg(m->FEntry && m->FEntry->FPlayer1 ? m->FEntry->FPlayer1->FName : QStringLiteral("-"))
                     .arg(planning(m->FSource1), planning(m->FSource2), planning(m->FWinnerTo))
                     .arg(m->FWinner)
                     .arg(m->FCourt ? m->FCourt->FName : QStringLiteral("-"), m->FLink ? m->FLink->FName : QStringLiteral("-"));
        }
        for (TOrderOfPlay* o : *FTournament.OrderOfPlays) {
            QStringList courts;
            for (TCourt* c : *o->FCourts)
                courts << c->FName;
            d << QStringLiteral("oop day=%1 rounds=%2 courts=%3 items=%4")
                     .arg(o->FTournamentDay ? o->FTournamentDay->FDate : 0)
                     .arg(o->FNumRounds)
                     .arg(courts.join(QLatin1Char(',')))
                     .arg(o->FOrderOfPlayItems->Count());
        }
        for (TOrderOfPlayItem* i : *FTournament.OrderOfPlayItems)
            d << QStringLiteral("oopitem round=%1 court=%2 match=%3/%4")
                     .arg(i->RoundNr())
                     .arg(i->Court() ? i->Court()->FName : QStringLiteral("-"))
                     .arg(i->FMatch && i->FMatch->FDraw ? i->FMatch->FDraw->FName : QStringLiteral("-"))
                     .arg(i->FMatch ? i->FMatch->FPlanning : 0);
        // These three lists are not tables. They are filled by classifying the matches, so this
        // line shows whether the load did that step.
        d << QStringLiteral("scheduled=%1 unscheduled=%2 finished=%3")
                 .arg(FTournament.ScheduledMatches->Count())
                 .arg(FTournament.UnscheduledMatches->Count())
                 .arg(FTournament.FinishedMatches->Count());
        return d;
    }

    // Collects the messages meant for the user, so that a test can check their text or that there
    // were none.
    ScopedPrompter FPrompter;
    // The general edition stores the players' clubs; the federation editions do not.
    ScopedEdition FEdition{0};
    // Number of files opened by FreshFile so far, used to give each its own name.
    int FFiles = 0;
};

TEST_F(LoadTest, ATournamentReadsBackAsItWasWritten)
{
    BuildTournament();
    // Building does not sort the matches into their lists, while loading does. The same steps have
    // to run here, or the written and the loaded description would differ in the counts and the
    // event status.
    FTournament.ClassifyAllMatches();
    for (TEvent* e : *FTournament.Events)
        e->UpdateStatus();
    QStringList written = Describe();
    // The qualifying draw was made first; loaded, the event lists its draws in stage order.
    ASSERT_EQ(written.filter(QStringLiteral("draws=Qualifying,Main ")).size(), 1);
    // Only this expected difference is evened out. The assert above made sure that the text occurs
    // in exactly one line, so nothing else is changed by it.
    written.replaceInStrings(QStringLiteral("draws=Qualifying,Main "), QStringLiteral("draws=Main,Qualifying "));

    FTournament.Clear();
    // Proves that the model is empty, so that whatever Describe finds afterwards was read from the
    // file.
    ASSERT_EQ(FTournament.Players->Count(), 0);
    // The argument is the number of the attempt and 0 means success; the failure cases further
    // down show the other results.
    EXPECT_EQ(FModule.OpenTournament(1), 0);
    EXPECT_EQ(Lines(Describe()), Lines(written));
    // The load must also end the model's update state, not only fill the tables.
    EXPECT_FALSE(FTournament.IsUpdating());
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(LoadTest, NoDrawGetsItsViewsUntilAskedAndEachGridMarksItsConflictsOnceAfterTheLastTable)
{
    BuildTournament();
    // A second day with an order of play but no items, so that there are two grids and one of them
    // is empty.
    TTournamentDay* second = FTournament.TournamentDays->Add();
    second->FDate = 46001;
    second->Save();
    TOrderOfPlay* empty = FTournament.OrderOfPlays->Add();
    empty->FTournamentDay = second;
    empty->Save();
    FTournament.Clear();

    // Started after the building, so that the counts cover only what the load runs.
    StatementTrace trace(FModule.ADOConnection1);
    // For each grid that marked its conflicts: its order of play's day, its items then, and how many
    // statements had run by then.
    QStringList marked;
    FModule.SetOrderOfPlayViewFactory([&]() -> std::unique_ptr<TOrderOfPlayViewBase> {
        auto view = std::make_unique<RecordingOrderOfPlayView>();
        // The callback notes the state at the moment of the call. The number of statements run by
        // then is what tells a mark made during the load from one made after its last query.
        view->OnCheckConflicts = [&](RecordingOrderOfPlayView& v) {
            marked << QStringLiteral("day %1 items=%2 after %3 statements")
                          .arg(v.FOrderOfPlay->FTournamentDay->FDate)
                          .arg(v.FOrderOfPlay->FOrderOfPlayItems->Count())
                          .arg(trace.Statements.size());
        };
        return view;
    });
    int alive = 0;
    MakeRecordingDrawViews(FModule, alive);

    ASSERT_EQ(FModule.OpenTournament(1), 0);
    // Nothing runs after the marks: every table and every step before them is done.
    const qsizetype all = trace.Statements.size();
    EXPECT_EQ(marked, QStringList({QStringLiteral("day 46000 items=1 after %1 statements").arg(all),
                                   QStringLiteral("day 46001 items=0 after %1 statements").arg(all)}));
    // The cast holds because the factory above makes no other kind of view. Comparing the whole
    // list of calls also rules out a second check.
    for (const TOrderOfPlay* oop : *FTournament.OrderOfPlays)
        EXPECT_EQ(static_cast<RecordingOrderOfPlayView*>(oop->FOrvaneOrderOfPlay)->Calls,
                  QStringList("CheckConflicts"));
    ASSERT_EQ(FTournament.Draws->Count(), 2);
    // Loading alone must not create a view for a draw; asking through DrawSheets does, one per
    // draw, which takes the count from 0 to 2.
    for (const TDraw* d : *FTournament.Draws)
        EXPECT_TRUE(d->FOrvaneDraws.empty());
    EXPECT_EQ(alive, 0);
    for (TDraw* d : *FTournament.Draws)
        EXPECT_EQ(DrawSheets(*d).size(), 1u);
    EXPECT_EQ(alive, 2);

    // A second load frees the grids of the first.
    FTournament.Clear();
    EXPECT_EQ(alive, 0);
    // The factories hold references to locals of this test and must not outlive them, so they are
    // taken out here. The load that follows then shows that no grids are made without a factory.
    FModule.SetOrderOfPlayViewFactory({});
    FModule.SetDrawViewFactory({});
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    EXPECT_TRUE(FModule.OrderOfPlayViews().empty());
}

TEST_F(LoadTest, ACourtsMatchThatIsGoneLeavesTheCourtFree)
{
    BuildTournament();
    // No match has this id. Both courts get it, also the one that had the semi-final as its
    // current match.
    Exec(QStringLiteral("update court set playermatch = 99999"));
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    for (TCourt* c : *FTournament.Courts)
        EXPECT_EQ(c->FMatch, nullptr);
}

TEST_F(LoadTest, AFileWithoutDrawFormatsAndSeedingRulesGetsTheDefaults)
{
    // Nothing was built beforehand, so the file has no formats or rules of its own.
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    EXPECT_GT(FTournament.DrawFormats->Count(), 0);
    EXPECT_GT(FTournament.SeedingRules->Count(), 0);
    // Counted in the file as well: the defaults must be stored, not just added to the model.
    EXPECT_GT(Count(QStringLiteral("drawformat")), 0);
    EXPECT_GT(Count(QStringLiteral("seedingrule")), 0);
    // A second load keeps what the first one stored.
    const int formats = FTournament.DrawFormats->Count();
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    // If the load added defaults without looking at what is stored, this number would have grown.
    EXPECT_EQ(FTournament.DrawFormats->Count(), formats);
}

TEST_F(LoadTest, DaysGetTheStoredNumberOfSlots)
{
    // 4 differs from the usual 10, so a load that ignored the setting would be noticed.
    WriteSettingInteger(QStringLiteral("NrTimes"), 4);
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = 46001;
    day->Save();
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    ASSERT_EQ(FTournament.TournamentDays->Count(), 1);
    EXPECT_EQ(FTournament.TournamentDays->FNrOfTimesPerDay, 4);
    // The number has to reach each day's own list of slots, not only the list of days.
    EXPECT_EQ(FTournament.TournamentDays->GetItem(0)->FTournamentTimes->Count(), 4);
}

TEST_F(LoadTest, TheMatSchedulesAreReadInJudoOnly)
{
    TEventSchedule* schedule = FTournament.EventSchedules->Add();
    // Schedule, block and event are saved in this order because each of the later two stores the
    // id of the one before.
    schedule->Save();
    TEventScheduleBlock* block = FTournament.EventScheduleBlocks->Add();
    block->SetEventSchedule(schedule);
    block->Save();
    TEvent* event = FTournament.Events->Add();
    event->FName = QStringLiteral("-60 kg");
    event->SetBlock(block);
    event->Save();
    // Makes sure that the block is in the event's row. Otherwise the null FBlock after the first
    // load would prove nothing about the sport.
    ASSERT_GT(Scalar(QStringLiteral("select block from event")).toInt(), 0);

    FTournament.Clear();
    // Set after Clear and before the load, which reads it to decide on these tables. 1 stands for
    // a sport other than judo.
    FTournament.FSport = 1;
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    EXPECT_EQ(FTournament.EventSchedules->Count(), 0);
    EXPECT_EQ(FTournament.EventScheduleBlocks->Count(), 0);
    EXPECT_EQ(FTournament.Events->GetItem(0)->FBlock, nullptr);

    FTournament.Clear();
    // 13 is judo. The file has not changed since the load before, so the sport alone makes the
    // difference.
    FTournament.FSport = 13;
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    ASSERT_EQ(FTournament.EventScheduleBlocks->Count(), 1);
    EXPECT_EQ(FTournament.Events->GetItem(0)->FBlock, FTournament.EventScheduleBlocks->GetItem(0));
}

TEST_F(LoadTest, FederationEditionsGiveEveryMatchACodeOnce)
{
    BuildTournament();
    // Removes codes that building may have stored, so that codes found after the load were made by
    // it.
    Exec(QStringLiteral("update playermatch set code = null"));
    FTournament.Clear();
    {
        // Limited to the load by the braces; afterwards the fixture's edition 0 is in force again.
        ScopedEdition edition(6);
        ASSERT_EQ(FModule.OpenTournament(1), 0);
    }
    QStringList codes;
    for (TMatch* m : *FTournament.Matches) {
        EXPECT_EQ(m->FCode.size(), 36);
        EXPECT_EQ(m->FCode, m->FCode.toUpper());
        // The code must be in the match's row too, or the next load would have to make another
        // one.
        EXPECT_EQ(Scalar(QStringLiteral("select code from playermatch where id=%1").arg(m->ID())).toString(), m->FCode);
        codes << m->FCode;
    }
    // Nothing may be left waiting to be saved: the load has to write the codes itself.
    EXPECT_TRUE(FTournament.Transaction()->MatchListSave->IsEmpty());
    FTournament.Clear();
    {
        ScopedEdition edition(6);
        ASSERT_EQ(FModule.OpenTournament(1), 0);
    }
    QStringList again;
    for (TMatch* m : *FTournament.Matches)
        again << m->FCode;
    // The second load finds a code in each row and must keep it. A new code per load would differ
    // here.
    EXPECT_EQ(Lines(again), Lines(codes));

    // Emptied again, because with stored codes the last load could not show that edition 0 makes
    // none.
    Exec(QStringLiteral("update playermatch set code = null"));
    FTournament.Clear();
    {
        ScopedEdition edition(0);
        ASSERT_EQ(FModule.OpenTournament(1), 0);
    }
    for (TMatch* m : *FTournament.Matches)
        EXPECT_TRUE(m->FCode.isEmpty());
}

// The queries of the load, in their order, for a file with one order of play (its courts are read per
// order of play) and no draw format, seeding rule or level definition, so that the defaults and the
// level check of the organisation write their rows between the queries where they belong.
QStringList LoadOrder(int orderOfPlay, bool judo)
{
    // The texts are compared exactly, including upper and lower case as in "Official". Names in
    // angle brackets are not SQL: they stand for writes between the queries, or for the long match
    // query that is recognised by its beginning.
    QStringList order{
        "select * from scoringformat", "select * from tournamentinformation", "select * from location",
        "select * from courttype", "select * from court", "select * from entryformitem",
        "select * from availability where objecttype = 3", "select * from tournamentday order by tournamentday",
        "select * from tournamenttime order by tournamentday,indexnr,location", "select * from district",
        "select * from club", "select * from playerlevel order by leveltype,id", "<levels written>",
        "select * from paraclass", "select * from Official", "select id,name from OfficialFunction",
        "select * from player", "select * from availability where objecttype = 1", "select * from drawformat",
        "select * from drawformatitem", "<draw format written>", "select * from seedingrule",
        "select * from seedingruleitem", "<seeding rule written>", "select * from league", "select * from event",
        "select * from stage", "select * from availability where objecttype = 4", "select * from eventprizemoney",
        "select * from fixturetemplate", "select * from fixturetemplateitem", "select * from fixture",
        "select * from fixtureitem", "select * from entry", "select * from stageentry",
        "select * from onlineentry", "select * from playerentryformitem", "select * from payment",
        "select * from playerlevelentry", "select * from playerratingentry", "select * from rankingcategory",
        "select * from rankingentry", "select * from playerqvr", "select * from playerutr", "select * from link",
        "select * from draw", "<matches>", "select id,playermatch from court",
        "select id,src_draw,src_pos,name from link", "select * from notes", "select * from income",
        "select * from orderofplay",
        QStringLiteral("select * from orderofplaycourt where orderofplay = %1 order by sortorder").arg(orderOfPlay),
        "select * from orderofplayitem", "select * from playerprizemoney", "select * from codeviolation",
        "select * from withdrawal", "select * from message", "select * from messagematch",
        "select * from matchwarning", "select * from replacement", "select * from ratingsection",
        "select * from files", "select * from mailtemplate", "select * from tournamentschedule"};
    // In judo the event table is queried a second time at the end, after the blocks that an
    // event's FBlock points to have been read.
    if (judo)
        order << "select * from eventschedule" << "select * from eventscheduleblock"
              << "select * from eventscheduleitem" << "select * from eventpart" << "select * from event";
    return order;
}

TEST_F(LoadTest, TheTablesAreReadInTheirOrderWithTheStepsBetweenThem)
{
    BuildTournament();
    // Taken before the model is cleared, because the query for the courts contains this id.
    const int orderOfPlay = FTournament.OrderOfPlays->GetItem(0)->ID();
    for (const bool judo : {false, true}) {
        SCOPED_TRACE(judo ? "judo" : "tennis");
        // Every load starts without defaults and levels, so that the steps between the queries write.
        Exec(QStringLiteral("delete from drawformat"));
        Exec(QStringLiteral("delete from drawformatitem"));
        Exec(QStringLiteral("delete from seedingrule"));
        Exec(QStringLiteral("delete from seedingruleitem"));
        Exec(QStringLiteral("delete from playerlevel"));
        FTournament.Clear();
        // Sport and organisation are set after Clear and before the load. They decide whether the
        // judo tables are read and which check of the levels runs.
        FTournament.FSport = judo ? 13 : 1;
        FTournament.FOrganization = 99; // its check fills an empty scale of levels without asking
        QStringList steps;
        {
            // The inner braces end the trace before the next pass deletes rows and loads again.
            StatementTrace trace(FModule.ADOConnection1);
            ASSERT_EQ(FModule.OpenTournament(1), 0);
            const QStringList queries = LoadOrder(orderOfPlay, judo);
            // Statements other than the load's queries are named by what they do; repeats of one
            // such step count once.
            const std::pair<const char*, const char*> writes[] = {
                {"INSERT INTO \"playerlevel\"", "<levels written>"},
                {"INSERT INTO \"drawformat\"", "<draw format written>"},
                {"INSERT INTO \"seedingrule\"", "<seeding rule written>"},
                {"select \r\nplayermatch.", "<matches>"}};
            for (const QString& s : trace.Statements) {
                QString step;
                // A statement that is neither one of the expected queries nor one of the known
                // beginnings leaves the step empty and is ignored.
                if (queries.contains(s))
                    step = s;
                for (const auto& [start, name] : writes)
                    if (s.startsWith(QLatin1String(start), Qt::CaseInsensitive))
                        step = QLatin1String(name);
                // Only bracketed steps are merged when they follow each other, so a run of inserts
                // into playerlevel counts as one "<levels written>". A query that runs twice is
                // listed twice and makes the comparison fail.
                if (!step.isEmpty() && (!step.startsWith(QLatin1Char('<')) || steps.isEmpty() || steps.last() != step))
                    steps << step;
            }
            EXPECT_EQ(Lines(steps), Lines(queries));
        }
        // The levels were deleted before the load, so all seven come from the organisation's
        // check.
        EXPECT_EQ(FTournament.PlayerLevels->Count(), 7);
    }
}

// One way for a load to fail. Break runs on a finished file just before the load, AttemptNr is
// passed to OpenTournament, and Result and Shown are what must come of it.
struct FailureCase {
    const char* Name;
    std::function<void(LoadTest&)> Break;
    int AttemptNr;
    // -1 goes with a missing table or column on the first attempt and comes without a message. The
    // same fault on the second attempt gives -2 and a message, and the other errors give -2 even
    // on the first.
    int Result;
    const char* Shown; // part of the message shown; null: nothing shown
};

TEST_F(LoadTest, AnErrorEndsTheLoadWithItsResultAndWhatWasReadStays)
{
    // The cases stop the load at different points. Table mailtemplate is queried near the end,
    // when events and draws are already in the model; club and the writing of the levels come
    // before the events.
    const FailureCase cases[] = {
        {"missing table, first attempt", [](LoadTest& t) { t.Exec(QStringLiteral("drop table mailtemplate")); }, 1,
         -1, nullptr},
        {"missing table, second attempt", [](LoadTest& t) { t.Exec(QStringLiteral("drop table mailtemplate")); },
         2, -2, "mailtemplate"},
        {"missing column, first attempt",
         [](LoadTest& t) { t.Exec(QStringLiteral("alter table club drop column website")); }, 1, -1, nullptr},
        {"missing column, second attempt",
         [](LoadTest& t) { t.Exec(QStringLiteral("alter table club drop column website")); }, 2, -2,
         "Field 'website' not found"},
        {"a row save fails",
         [](LoadTest& t) {
             // The organisation has to be set for the handler below to be reached: without the
             // check no level is saved during the load.
             t.FTournament.FOrganization = 99; // fills the empty scale of levels during the load
             // Replaces the bound save event, so the first level the load tries to save raises the
             // error in the middle of the load.
             t.FTournament.FOnSavePlayerLevel = [](TPlayerLevel*) { throw Exception(QStringLiteral("The disk is full.")); };
         },
         1, -2, "The disk is full."},
        {"a library error",
         [](LoadTest& t) {
             t.FTournament.FOrganization = 99;
             t.FTournament.FOnSavePlayerLevel = [](TPlayerLevel*) { throw std::runtime_error("out of memory"); };
         },
         1, -2, "out of memory"},
        {"not an error object",
         [](LoadTest& t) {
             t.FTournament.FOrganization = 99;
             // An int carries no text, so the message has to fall back on a fixed one.
             t.FTournament.FOnSavePlayerLevel = [](TPlayerLevel*) { throw 42; };
         },
         2, -2, "Unknown Error"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case on a file of its own, with the handlers bound again.
        FTournament.Clear();
        // Set back by hand, since the value 99 from an earlier case would otherwise fill the
        // levels in the cases that do not want it.
        FTournament.FOrganization = 0;
        // The cases drop tables and columns, so a file cannot serve two of them.
        FreshFile();
        // Also puts back the level save event that an earlier case replaced with one that throws.
        FModule.ConnectDB();
        BuildTournament();
        // Scoring formats are the first table the load reads, so this one must be in the model
        // however early the load stops.
        TScoringFormat* format = FTournament.ScoringFormats->Add();
        format->FName = QStringLiteral("Best of 3");
        format->Save();
        // Only after everything is built, because building needs the complete tables and working
        // save events.
        c.Break(*this);
        // Drops whatever was collected up to here, so that the count below covers the load alone.
        FPrompter->Messages.clear();
        FTournament.Clear();

        EXPECT_EQ(FModule.OpenTournament(c.AttemptNr), c.Result);
        if (c.Shown) {
            // Exactly one message: the same error may not be reported twice. The assert also
            // protects the access to the first element.
            ASSERT_EQ(FPrompter->Messages.size(), 1);
            EXPECT_TRUE(FPrompter->Messages[0].contains(QLatin1String(c.Shown))) << FPrompter->Messages[0].toStdString();
        } else
            EXPECT_TRUE(FPrompter->Messages.isEmpty());
        // The update state must end on the error path as well, not only after a complete load.
        EXPECT_FALSE(FTournament.IsUpdating());
        // The first table was read and stays; the steps after the last table did not run, so draws that
        // were read stay in the file's order (qualifying first) instead of the stage order.
        EXPECT_EQ(FTournament.ScoringFormats->Count(), 1);
        for (TEvent* e : *FTournament.Events) {
            // Draws are there only when the load got as far as the draw table, as in the
            // mailtemplate cases; in the others there is no order to check.
            if (e->FDraws->Count() > 0) {
                EXPECT_EQ((*e->FDraws)[0]->FName.toStdString(), "Qualifying");
            }
        }
    }
}

} // namespace
