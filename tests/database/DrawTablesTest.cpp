// The draw and link tables: loading hand-written rows, the row saves and deletes, the link writer of
// the commit.
#include "EntryDrawFixture.h"

namespace {

// Checks the draw and link rows of the database against the records of the model, in both
// directions. The load tests put rows in with Exec, read them with Load and look at the records in
// FTournament; the save and delete tests hand records to FModule and read the rows back with
// Value, Count or Scalar. NewDraw and NewLink make records that have no row yet. One test calls
// BindHandlers, because it works through the records' own Save and Delete instead of calling
// FModule itself.
class DrawTablesTest : public EntryDrawTest {
  protected:
    // Connects the model's save and delete events to the module, so that Save or Delete on a
    // record reaches the table code. The lambdas hold this and may run only while the fixture
    // lives.
    void BindHandlers()
    {
        FTournament.FOnSaveDraw = [this](TDraw* d) { FModule.SaveDraw(d); };
        FTournament.FOnDeleteDraw = [this](TDraw* d) { FModule.DeleteDraw(d); };
        FTournament.FOnSaveLink = [this](TLink* l) { FModule.SaveLink(l); };
        FTournament.FOnDeleteLink = [this](TLink* l) { FModule.DeleteLink(l); };
    }
    // The id -1 stands for "no row yet": SaveDraw then appends a row and puts its new id, above 0,
    // into the record. FTournament.Draws makes the record, so a test doesn't delete it.
    TDraw* NewDraw(TEvent* event)
    {
        TDraw* d = FTournament.Draws->Add();
        d->SetID(-1);
        d->SetEvent(event);
        return d;
    }
    // Both rankings start with the same place; a test that needs them to differ sets
    // FInternalSourceRanking afterwards, as the qualifier link does with -1 and 1. The source may
    // be null for a link that comes from no draw.
    TLink* NewLink(const QString& name, TDraw* source, int place)
    {
        TLink* l = FTournament.Links->Add();
        l->FName = name;
        l->SetSourceDraw(source);
        l->FSourceRanking = place;
        l->FInternalSourceRanking = place;
        return l;
    }
};

// The two dates, the two representatives and the five texts carry different values, so a column
// read into its neighbour's field fails here.
TEST_F(DrawTablesTest, ADrawRowLoadsEveryColumnAndItsReferences)
{
    // The records a draw refers to have to be in the model before LoadDraws runs: it turns the ids
    // of the row into pointers to records that are already there.
    TEvent* event = NewEvent(3);
    TStage* stage = NewStage(5);
    TPlayer* rep1 = NewPlayer(10, QStringLiteral("Adams"));
    TPlayer* rep2 = NewPlayer(11, QStringLiteral("Brown"));
    TLocation* location = FTournament.Locations->Add();
    location->SetID(6);
    TCourt* court = FTournament.Courts->Add();
    court->SetID(7);
    TFixture* fixture = FTournament.Fixtures->Add();
    fixture->SetID(8);
    TFixtureTemplate* fixtureTemplate = FTournament.FixtureTemplates->Add();
    fixtureTemplate->SetID(9);
    // Columns and values pair up by position, 36 of each, so a new column needs its value at the
    // same place in the second list.
    Exec(QStringLiteral(
        "insert into draw (id, name, event, drawsize, drawendsize, drawrounds, maxentries, drawtype, consolation, "
        "consolationsize, consolationplayoffsize, lastfeedinround, startdate, enddate, playoffsize, stage, "
        "position, drawcolumns, header, footer, printmodified, topseed, lastseed, topacc, cutoff, "
        "lastdirectacceptance, drawdate, representative1, representative2, revised, location, court, showonttv, "
        "fixture, fixturetemplate, grading) values (30, 'Main', 3, 32, 4, 5, 28, 1, 3, 16, 2, 6, 45000, 45002, 2, "
        "5, 9, 584, 1, 2, 1, 'ts', 'ls', 'ta', 'co', 'lda', 44990.25, 10, 11, 1, 6, 7, 0, 8, 9, 3)"));
    // Each reference gets its own id from 999 down to 993, and no record made above has one of
    // them. The second row thus shows what an unknown id does, without stopping the load.
    Exec(QStringLiteral("insert into draw (id, event, stage, position, representative1, location, court, fixture, "
                        "fixturetemplate, showonttv) values (31, 999, 998, 0, 997, 996, 995, 994, 993, 1)"));
    Load(&TDM::LoadDraws);

    ASSERT_EQ(FTournament.Draws->Count(), 2);
    TDraw* d = FTournament.Draws->GetItem(0);
    EXPECT_EQ(d->ID(), 30);
    EXPECT_EQ(d->FName, QStringLiteral("Main"));
    EXPECT_EQ(d->FEvent, event);
    // The link between draw and event has two ends: besides the pointer in the draw, the event's
    // list has to hold the draw. The stage's FDrawList below follows the same rule.
    EXPECT_TRUE(event->FDraws->Contains(d));
    EXPECT_EQ(d->FDrawSize, 32);
    EXPECT_EQ(d->FDrawEndSize, 4);
    EXPECT_EQ(d->FDrawRounds, 5);
    EXPECT_EQ(d->FMaxEntries, 28);
    EXPECT_EQ(d->FDrawType, 1);
    EXPECT_EQ(d->FConsolation, 3);
    EXPECT_EQ(d->FConsolationSize, 16);
    EXPECT_EQ(d->FConsolationPlayOffSize, 2);
    EXPECT_EQ(d->FLastFeedInRound, 6);
    EXPECT_EQ(d->FStartDate, 45000);
    EXPECT_EQ(d->FEndDate, 45002);
    EXPECT_EQ(d->FPlayOffSize, 2);
    EXPECT_EQ(d->FStage, stage);
    EXPECT_TRUE(stage->FDrawList->Contains(d));
    EXPECT_EQ(d->FPosition, 9);
    EXPECT_EQ(d->FColumns, 584);
    EXPECT_EQ(d->FHeader, 1);
    EXPECT_EQ(d->FFooter, 2);
    EXPECT_TRUE(d->FPrintModified);
    EXPECT_EQ(d->FTopSeed, QStringLiteral("ts"));
    EXPECT_EQ(d->FLastSeed, QStringLiteral("ls"));
    EXPECT_EQ(d->FTopAcc, QStringLiteral("ta"));
    EXPECT_EQ(d->FCutOff, QStringLiteral("co"));
    EXPECT_EQ(d->FLastDirectAcceptance, QStringLiteral("lda"));
    // The fraction .25 shows that the time of day survives the load. It is exact in binary, so the
    // plain comparison of doubles is reliable here.
    EXPECT_EQ(d->FDrawDate, 44990.25);
    EXPECT_EQ(d->FRepresentative1, rep1);
    EXPECT_EQ(d->FRepresentative2, rep2);
    EXPECT_TRUE(d->FRevised);
    EXPECT_EQ(d->FLocation, location);
    EXPECT_EQ(d->FCourt, court);
    // A draw made in the model has this flag set, as the save test further down shows, so false
    // can only come from the 0 in the row.
    EXPECT_FALSE(d->FShowOnTTV);
    EXPECT_EQ(d->FFixture, fixture);
    EXPECT_EQ(d->FFixtureTemplate, fixtureTemplate);
    EXPECT_EQ(d->FGrading, 3);

    // Ids no record carries leave the references empty; position 0 becomes 1.
    TDraw* lost = FTournament.Draws->GetItem(1);
    EXPECT_EQ(lost->FEvent, nullptr);
    EXPECT_EQ(lost->FStage, nullptr);
    EXPECT_EQ(lost->FRepresentative1, nullptr);
    EXPECT_EQ(lost->FLocation, nullptr);
    EXPECT_EQ(lost->FCourt, nullptr);
    EXPECT_EQ(lost->FFixture, nullptr);
    EXPECT_EQ(lost->FFixtureTemplate, nullptr);
    EXPECT_EQ(lost->FPosition, 1);
    EXPECT_TRUE(lost->FShowOnTTV);
}

// Types 0 and 20 are the ends of the accepted range; 21 and -1 lie one step outside it on either
// side, and 300 far outside. A bad type raises ERangeError and is not replaced by a default.
TEST_F(DrawTablesTest, ADrawTypeOutsideItsRangeStopsTheLoad)
{
    const struct {
        int DrawType;
        bool Loads;
    } cases[] = {{0, true}, {20, true}, {21, false}, {-1, false}, {300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.DrawType);
        Exec(QStringLiteral("delete from draw"));
        // Good rows stand before and after the tested one, so the count can tell a load that stops
        // at the bad row from one that skips it and goes on.
        Exec(QStringLiteral("insert into draw (id, drawtype) values (1, 1)"));
        Exec(QStringLiteral("insert into draw (id, drawtype) values (2, %1)").arg(c.DrawType));
        Exec(QStringLiteral("insert into draw (id, drawtype) values (3, 1)"));
        // Emptying the table doesn't empty the model: the draws of earlier cases stay in the list,
        // which is why the counts are relative. The first case goes from 0 to 3, the second from 3
        // to 6, the third from 6 to 8.
        const int before = FTournament.Draws->Count();
        if (c.Loads) {
            Load(&TDM::LoadDraws);
            EXPECT_EQ(FTournament.Draws->Count(), before + 3);
            // Loaded draws go to the end of the list in row order, so before + 1 is the middle
            // row, the one with the tested type.
            EXPECT_EQ(FTournament.Draws->GetItem(before + 1)->FDrawType, c.DrawType);
        } else {
            // The count grows by two although one good row comes first: the record of the bad row
            // is already in the list when its type is refused.
            EXPECT_THROW(Load(&TDM::LoadDraws), ERangeError);
            // The rows before the bad one stay loaded; the rows after it are not read.
            EXPECT_EQ(FTournament.Draws->Count(), before + 2);
        }
    }
}

TEST_F(DrawTablesTest, LinksLoadWithoutASourceDraw)
{
    Exec(QStringLiteral("insert into draw (id, drawtype) values (30, 6)"));
    // The two positions differ (-1 and 1) to show that each is read from its own column and
    // neither is worked out from the other.
    Exec(QStringLiteral("insert into link (id, name, src_draw, src_pos, intsrc_pos) values (40, 'Q #1', 30, -1, 1)"));
    Exec(QStringLiteral("insert into link (id, name, src_draw, src_pos, intsrc_pos) values (41, 'W', NULL, 0, 2)"));
    // Links come before draws here, so draw 30 isn't in the model yet when link 40 names it.
    // Loading the draws afterwards doesn't fill the gap by itself: both the link's pointer and the
    // draw's FLinks stay empty.
    Load(&TDM::LoadLinks);
    Load(&TDM::LoadDraws);
    ASSERT_EQ(FTournament.Links->Count(), 2);
    TLink* q = FTournament.Links->GetItem(0);
    EXPECT_EQ(q->ID(), 40);
    EXPECT_EQ(q->FName, QStringLiteral("Q #1"));
    EXPECT_EQ(q->FSourceRanking, -1);
    EXPECT_EQ(q->FInternalSourceRanking, 1);
    EXPECT_EQ(q->FSourceDraw, nullptr); // the link pass after the matches sets it
    EXPECT_EQ(FTournament.Draws->GetItem(0)->FLinks->Count(), 0);
    EXPECT_EQ(FTournament.Links->GetItem(1)->FSourceRanking, 0);
    EXPECT_EQ(FTournament.Links->GetItem(1)->FInternalSourceRanking, 2);
}

// Follows one draw through three saves: the first appends, the second edits the same row, the
// third finds its row gone and appends again.
TEST_F(DrawTablesTest, ADrawSaveAppendsThenEditsTheSameRow)
{
    TEvent* event = NewEvent(3);
    TStage* stage = NewStage(5);
    TDraw* d = NewDraw(event);
    d->SetStage(stage);
    d->FName = QStringLiteral("Main Draw");
    d->FDrawSize = 16;
    d->FDrawType = dtElimination;
    d->FRepresentative1 = NewPlayer(10, QStringLiteral("Adams"));
    d->FTopSeed = QString(60, QLatin1Char('x'));  // longer than its column
    FModule.SaveDraw(d);
    const int id = d->ID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Value(QStringLiteral("draw"), id, QStringLiteral("name")).toString(), QStringLiteral("Main Draw"));
    EXPECT_EQ(Value(QStringLiteral("draw"), id, QStringLiteral("event")).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("draw"), id, QStringLiteral("stage")).toInt(), 5);
    EXPECT_EQ(Value(QStringLiteral("draw"), id, QStringLiteral("representative1")).toInt(), 10);
    // Value gives an invalid QVariant for a NULL column, but also for a missing row. The columns
    // read just before prove that the row is there, so this one means NULL.
    EXPECT_FALSE(Value(QStringLiteral("draw"), id, QStringLiteral("representative2")).isValid());
    // The 60 characters are cut to the 50 the column holds; the save neither fails nor leaves the
    // text out.
    EXPECT_EQ(Value(QStringLiteral("draw"), id, QStringLiteral("topseed")).toString(), QString(50, QLatin1Char('x')));
    // Neither this flag nor the position was set above: what gets stored are the values a new draw
    // starts with, true and 1.
    EXPECT_TRUE(Value(QStringLiteral("draw"), id, QStringLiteral("showonttv")).toBool());
    EXPECT_EQ(Value(QStringLiteral("draw"), id, QStringLiteral("position")).toInt(), 1);

    d->FDrawSize = 32;
    // A reference taken away has to be written as NULL. An edit that passed over null pointers
    // would leave the old stage 5 in the row.
    d->SetStage(nullptr);
    d->FShowOnTTV = false;
    FModule.SaveDraw(d);
    EXPECT_EQ(d->ID(), id);
    EXPECT_EQ(Count(QStringLiteral("draw")), 1);
    EXPECT_EQ(Value(QStringLiteral("draw"), id, QStringLiteral("drawsize")).toInt(), 32);
    EXPECT_FALSE(Value(QStringLiteral("draw"), id, QStringLiteral("stage")).isValid());
    EXPECT_FALSE(Value(QStringLiteral("draw"), id, QStringLiteral("showonttv")).toBool());

    // A row that disappeared is appended again under a new id.
    Exec(QStringLiteral("delete from draw"));
    // The record still has its old id, but no row answers to it. The new id must be higher than
    // the old one, even though the table is empty and a number taken from the rows present could
    // repeat it.
    FModule.SaveDraw(d);
    EXPECT_GT(d->ID(), id);
    EXPECT_EQ(Count(QStringLiteral("draw")), 1);
}

// Consolation 3 is the one that keeps a last feed-in round. Left at 0 there, it becomes 8 in the
// row and in the model; a round of 5 stays 5. With another consolation the row gets 0 while the
// model keeps its value: {1, 5} stores 0 and still has 5 afterwards.
TEST_F(DrawTablesTest, TheLastFeedInRoundIsSavedOnlyForAFullFeedInConsolation)
{
    TEvent* event = NewEvent(3);
    const struct {
        int Consolation;
        int LastFeedInRound;
        int Stored;
        int InModelAfter;
    } cases[] = {{3, 0, 8, 8}, {3, 5, 5, 5}, {1, 5, 0, 5}, {0, 0, 0, 0}, {4, 8, 0, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Consolation << "/" << c.LastFeedInRound);
        TDraw* d = NewDraw(event);
        d->FConsolation = c.Consolation;
        d->FLastFeedInRound = c.LastFeedInRound;
        Exec(QStringLiteral("delete from draw"));
        FModule.SaveDraw(d);
        EXPECT_EQ(Value(QStringLiteral("draw"), d->ID(), QStringLiteral("lastfeedinround")).toInt(), c.Stored);
        EXPECT_EQ(d->FLastFeedInRound, c.InModelAfter);
    }
}

// Sets both fixture references and then clears one. If the NULL for one column hung on the other's
// pointer, either the 8 would vanish or the 9 would stay.
TEST_F(DrawTablesTest, EachReferenceColumnOfADrawClearsItself)
{
    TDraw* d = NewDraw(NewEvent(3));
    TFixture* fixture = FTournament.Fixtures->Add();
    fixture->SetID(8);
    TFixtureTemplate* fixtureTemplate = FTournament.FixtureTemplates->Add();
    fixtureTemplate->SetID(9);
    d->FFixture = fixture;
    d->FFixtureTemplate = fixtureTemplate;
    FModule.SaveDraw(d);
    d->FFixtureTemplate = nullptr;
    FModule.SaveDraw(d);
    EXPECT_EQ(Value(QStringLiteral("draw"), d->ID(), QStringLiteral("fixture")).toInt(), 8);
    EXPECT_FALSE(Value(QStringLiteral("draw"), d->ID(), QStringLiteral("fixturetemplate")).isValid());

    // Saved again unchanged, the row keeps every value.
    const QVariant before = Scalar(QStringLiteral("select name || '|' || ifnull(fixture,'-') || '|' || "
                                                  "ifnull(fixturetemplate,'-') || '|' || showonttv from draw"));
    // The template is NULL by now, and in SQL a text joined with NULL is NULL as a whole. The
    // ifnull puts '-' in its place, so there is a real text to compare before and after.
    FModule.SaveDraw(d);
    EXPECT_EQ(Scalar(QStringLiteral("select name || '|' || ifnull(fixture,'-') || '|' || "
                                    "ifnull(fixturetemplate,'-') || '|' || showonttv from draw")),
              before);
}

TEST_F(DrawTablesTest, ALinkSaveAppendsEditsAndWritesNothingWhenUnchanged)
{
    TEvent* event = NewEvent(3);
    TDraw* source = NewDraw(event);
    // The source draw is saved first because the link's row stores its id, which is still -1 until
    // then.
    FModule.SaveDraw(source);
    TLink* link = NewLink(QStringLiteral("Qualifier #1"), source, -1);
    link->FInternalSourceRanking = 1;
    FModule.SaveLink(link);
    const int id = link->ID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Value(QStringLiteral("link"), id, QStringLiteral("src_draw")).toInt(), source->ID());
    EXPECT_EQ(Value(QStringLiteral("link"), id, QStringLiteral("src_pos")).toInt(), -1);
    EXPECT_EQ(Value(QStringLiteral("link"), id, QStringLiteral("intsrc_pos")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("link"), id, QStringLiteral("name")).toString(), QStringLiteral("Qualifier #1"));

    // The change counter has to stand still over the second save: a link equal to its row causes
    // no write at all.
    const int64_t changes = Changes();
    FModule.SaveLink(link);
    EXPECT_EQ(Changes(), changes);

    link->SetSourceDraw(nullptr);
    // Too long on purpose: of the 120 characters the row keeps 100.
    link->FName = QString(120, QLatin1Char('n'));
    FModule.SaveLink(link);
    EXPECT_EQ(link->ID(), id);
    EXPECT_EQ(Count(QStringLiteral("link")), 1);
    EXPECT_FALSE(Value(QStringLiteral("link"), id, QStringLiteral("src_draw")).isValid());
    EXPECT_EQ(Value(QStringLiteral("link"), id, QStringLiteral("name")).toString(), QString(100, QLatin1Char('n')));

    // Without a source draw it loads without one.
    Load(&TDM::LoadLinks);
    // Loading adds a second record with the same id while the saved link is still in the list, so
    // the last item is the one to look at.
    EXPECT_EQ(FTournament.Links->GetItem(FTournament.Links->Count() - 1)->ID(), id);
    EXPECT_EQ(FTournament.Links->GetItem(FTournament.Links->Count() - 1)->FSourceDraw, nullptr);
}

// Both tables get rows 7 and 8, so each delete has a neighbour that must survive it.
TEST_F(DrawTablesTest, DeletesRemoveTheOneRow)
{
    for (const char* table : {"draw", "link"}) {
        SCOPED_TRACE(table);
        Exec(QStringLiteral("insert into %1 (id) values (7)").arg(QLatin1String(table)));
        Exec(QStringLiteral("insert into %1 (id) values (8)").arg(QLatin1String(table)));
    }
    // These two stand outside the tournament's lists: the deletes need nothing of a record but its
    // id.
    TDraw draw;
    TLink link;
    draw.SetID(-1);
    FModule.DeleteDraw(&draw);
    FModule.DeleteLink(&link); // -1 as made: removes nothing
    EXPECT_EQ(Count(QStringLiteral("draw")), 2);
    EXPECT_EQ(Count(QStringLiteral("link")), 2);
    // Different ids for draw and link: a delete sent to the wrong table would take away one of the
    // rows that the checks below expect to find.
    draw.SetID(7);
    link.SetID(8);
    FModule.DeleteDraw(&draw);
    FModule.DeleteLink(&link);
    EXPECT_FALSE(Value(QStringLiteral("draw"), 7, QStringLiteral("id")).isValid());
    EXPECT_TRUE(Value(QStringLiteral("draw"), 8, QStringLiteral("id")).isValid());
    EXPECT_TRUE(Value(QStringLiteral("link"), 7, QStringLiteral("id")).isValid());
    EXPECT_FALSE(Value(QStringLiteral("link"), 8, QStringLiteral("id")).isValid());
}

// Inside a transaction, saves and deletes behave differently: a save writes its row at once, so a
// new link can store the id of a draw saved just before it, while a delete is only queued.
TEST_F(DrawTablesTest, DrawsAndLinksSavedInsideAModelTransactionAreWrittenAtOnce)
{
    BindHandlers();
    TEvent* event = NewEvent(3);
    TDraw* stored = NewDraw(event);
    TLink* storedLink = NewLink(QStringLiteral("old"), stored, 1);
    // Both are saved before the transaction begins, so there is a stored row to delete later. With
    // the draw and link added inside it, each table counts two.
    stored->Save();
    storedLink->Save();
    FTournament.Transaction()->BeginTransaction();
    TDraw* d = NewDraw(event);
    d->Save();
    TLink* l = NewLink(QStringLiteral("W1"), d, 1);
    l->Save();
    EXPECT_GT(d->ID(), 0);
    EXPECT_GT(l->ID(), 0);
    EXPECT_EQ(Count(QStringLiteral("draw")), 2);
    EXPECT_EQ(Count(QStringLiteral("link")), 2);
    // Deletes wait for the commit.
    const int linkId = storedLink->ID();
    storedLink->Delete();
    EXPECT_TRUE(Value(QStringLiteral("link"), linkId, QStringLiteral("id")).isValid());
    EXPECT_TRUE(FTournament.Transaction()->LinkListDelete.contains(linkId));
    // No commit runs in this test. Clearing the queues drops the waiting delete, and setting the
    // count back to 0 leaves no open transaction behind.
    FTournament.Transaction()->ClearQueues();
    FTournament.Transaction()->FUpdateCount = 0;
}

// WriteLinkBatch decides link by link: one without a stored row is inserted and gets its id, one
// that has an id is updated. Ids rise in list order, so a comes before b and b before c.
TEST_F(DrawTablesTest, TheLinkWriterInsertsInQueueOrderAndUpdates)
{
    TEvent* event = NewEvent(3);
    TDraw* source = NewDraw(event);
    FModule.SaveDraw(source);
    TLink* a = NewLink(QStringLiteral("A"), source, 1);
    TLink* b = NewLink(QStringLiteral("B"), nullptr, 0);
    b->FInternalSourceRanking = 2;
    TLink* c = NewLink(QString(120, QLatin1Char('c')), source, -3);
    TLinkList list;
    list.Add(a);
    list.Add(b);
    list.Add(c);
    FModule.WriteLinkBatch(list);
    ASSERT_GT(a->ID(), 0);
    EXPECT_GT(b->ID(), a->ID());
    EXPECT_GT(c->ID(), b->ID());
    const QString table = QStringLiteral("link");
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("src_draw")).toInt(), source->ID());
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("name")).toString(), QStringLiteral("A"));
    EXPECT_FALSE(Value(table, b->ID(), QStringLiteral("src_draw")).isValid());
    // Compared as a QVariant and not through toInt, which gives 0 for NULL as well; this way a
    // stored 0 differs from an empty column.
    EXPECT_EQ(Value(table, b->ID(), QStringLiteral("src_pos")), QVariant(0));
    EXPECT_EQ(Value(table, b->ID(), QStringLiteral("intsrc_pos")).toInt(), 2);
    EXPECT_EQ(Value(table, c->ID(), QStringLiteral("src_pos")).toInt(), -3);
    EXPECT_EQ(Value(table, c->ID(), QStringLiteral("name")).toString(), QString(100, QLatin1Char('c')));

    a->FSourceRanking = 2;
    a->SetSourceDraw(nullptr);
    const int id = a->ID();
    // The second batch holds a alone. The count stays at 3, so the writer neither adds a again nor
    // touches the number of the other rows.
    TLinkList again;
    again.Add(a);
    FModule.WriteLinkBatch(again);
    EXPECT_EQ(a->ID(), id);
    EXPECT_EQ(Count(table), 3);
    EXPECT_EQ(Value(table, id, QStringLiteral("src_pos")).toInt(), 2);
    EXPECT_FALSE(Value(table, id, QStringLiteral("src_draw")).isValid());
}

} // namespace
