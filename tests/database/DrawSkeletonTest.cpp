// The skeleton rows of draws in the match table: new draws of every type, consolations and their
// play-offs, resized draws and round robins, and the links a new draw gets. A write that fails leaves
// the rows as they were and reaches the caller.
#include "MatchFixture.h"
#include "tests/support/BuildPaths.h"

#include "database/Datamod.h"
#include "model/draws/DrawGenerator.h"
#include "model/core/Organizations.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>

namespace {

// Planning, sources and targets of a row, as the generator and the file give them.
struct SkeletonRow {
    // The columns planning, van1, van2, wn and vn of playermatch, in that order. Equality compares
    // all five, so two equal vectors of rows also agree in length and order.
    int Planning, Source1, Source2, WinnerTo, LoserTo;
    bool operator==(const SkeletonRow&) const = default;
};

// GoogleTest finds this by argument lookup and prints it when a comparison fails: a row 2001 with
// sources 3001 and 3002, winner to 1001 and no loser target reads 2001:3001,3002->1001/0.
void PrintTo(const SkeletonRow& r, std::ostream* os)
{
    *os << r.Planning << ":" << r.Source1 << "," << r.Source2 << "->" << r.WinnerTo << "/" << r.LoserTo;
}

// Keeps the generator's own order, so a comparison with FileRows also checks that the rows were
// written in that order.
std::vector<SkeletonRow> RowsOf(const TDrawGenerator& g)
{
    std::vector<SkeletonRow> rows;
    for (const TDBMatch* m : g.DBMatches)
        rows.push_back({m->Planning(), m->Source1(), m->Source2(), m->WinnerTo(), m->LoserTo()});
    return rows;
}

class DrawSkeletonTest : public MatchTableFixture {
  protected:
    void SetUp() override
    {
        MatchTableFixture::SetUp();
        // Links that the tournament saves reach the file through this handler; the link tests
        // below read them back from the link table.
        FTournament.FOnSaveLink = [this](TLink* l) { FModule.SaveLink(l); };
        // A value to recognise: the rows of a new draw must carry the event's 7, and the rows of a
        // consolation must not.
        Event->FScoringFormat = 7;
    }

    // The draw's rows in the order they were written.
    std::vector<SkeletonRow> FileRows(const QString& where = QString())
    {
        // The condition is pasted in after "draw=5", so it has to begin with "and". Ordering by id
        // gives the order of insertion.
        std::vector<SkeletonRow> rows;
        for (const QStringList& r : Rows(QStringLiteral("select planning, van1, van2, wn, vn from playermatch "
                                                        "where draw=5 %1 order by id")
                                             .arg(where)))
            rows.push_back({r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt(), r[4].toInt()});
        return rows;
    }
    // Every column of every row of the file, for "left as it was".
    QList<QStringList> Snapshot() { return Rows(QStringLiteral("select * from playermatch order by id")); }
    // A null column comes back as 0, so an expected 0 does not tell an empty link from a stored
    // zero.
    int Stored(int planning, const char* column)
    {
        return Scalar(QStringLiteral("select %1 from playermatch where draw=5 and planning=%2")
                          .arg(QLatin1String(column))
                          .arg(planning))
            .toInt();
    }
    // Neither the draw's matches nor any row left, as before a draw is made.
    void ClearDraw()
    {
        // Takes the first match until the list is empty, which relies on Delete removing the match
        // from the draw's list. Rows that were created but not loaded have no match object, so the
        // table is emptied by SQL as well.
        while (Draw->FMatches->Count() > 0)
            Draw->FMatches->GetMatch(0)->Delete();
        Exec(QStringLiteral("delete from playermatch"));
    }
    // Makes the file refuse writes of the row with that planning number.
    void RefuseRow(int planning)
    {
        // One trigger for each kind of write, named for instance refuse_INSERT_1001. ABORT undoes
        // just the refused statement and leaves the transaction open with its earlier writes, so
        // the rows come back as they were only if the data module rolls back itself.
        for (const char* event : {"INSERT", "UPDATE"})
            Exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON playermatch WHEN NEW.planning = %2 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(QLatin1String(event))
                     .arg(planning));
    }
    // An elimination of 32 with a consolation, loaded.
    void MakeEliminationWithConsolation(int consolation)
    {
        // The order matters: the main rows must be in the file before AddConsolation, which sets
        // loser links in them, and loading comes last so that the model holds both parts.
        Draw->FDrawSize = 32;
        Draw->FConsolation = consolation;
        FModule.CreateDraw(Draw);
        FModule.AddConsolation(Draw);
        FModule.LoadDraw(Draw);
    }
};

// The type is a plain number so that the table can also hold values written without a name, such
// as 16, 19 and 20.
struct DrawTypeCase {
    int DrawType;
    int Size;
    // The generator call the type stands for; none: the type has no rows.
    std::function<void(TDrawGenerator&)> Make;
};

// Compares the file with a generator called directly, so the test checks which generator call and
// which arguments CreateDraw picks for a type, not the skeletons themselves.
TEST_F(DrawSkeletonTest, ANewDrawGetsTheRowsOfItsType)
{
    // The clock stands two hours ahead of UTC, so 12:30:15.250 here must be stored as
    // 10:30:15.250. A stamp in local time would be two hours off.
    const ScopedClock clock(
        QDateTime(QDate(2026, 5, 1), QTime(12, 30, 15, 250), Qt::OffsetFromUTC, 2 * 3600));
    // clang-format off
    const DrawTypeCase cases[] = {
        {dtNone, 8, nullptr},
        {dtElimination, 16, [](TDrawGenerator& g) { g.MakeProgressive(16, 1, 4, 0); }},
        {dtRoundRobin, 5, [](TDrawGenerator& g) { g.MakeRoundRobin(5, 1); }},
        {dtMonrad, 8, [](TDrawGenerator& g) { g.MakeProgressive(8, 1, 8, 0); }},
        {dtRoundRobinHomeAndAway, 4, [](TDrawGenerator& g) { g.MakeRoundRobin(4, 1); }},
        {dtCompass, 16, [](TDrawGenerator& g) { g.MakeCompass(16); }},
        {dtQualifying, 16, [](TDrawGenerator& g) { g.MakeProgressive(16, 2, 4, 0); }},
        {dtMatchplay, 8, [](TDrawGenerator& g) { g.MakeMatchplay(8); }},
        {dtRoundRobin3Times, 4, [](TDrawGenerator& g) { g.MakeRoundRobin(4, 2); }},
        {dtRoundRobin4Times, 4, [](TDrawGenerator& g) { g.MakeRoundRobin(4, 2); }},
        {dtContinuousFeedIn, 8, [](TDrawGenerator& g) { g.MakeContinuous(8); }},
        {dtAMT, 16, [](TDrawGenerator& g) { g.MakeAMT(16); }},
        {dtRoundRobin5Times, 8, nullptr},
        {dtRoundRobin6Times, 8, nullptr},
        {dtRankingSystem16_5, 16, [](TDrawGenerator& g) { g.MakeRankingSystem16_5(16); }},
        {16, 8, nullptr},
        {dtSwissLadder, 8, [](TDrawGenerator& g) { g.MakeSwissLadder(8, 3); }},
        {dtDoubleElimination, 8, [](TDrawGenerator& g) { g.MakeDoubleElimination(8); }},
        {19, 8, nullptr},
        {20, 8, nullptr},
    };
    // clang-format on
    const QRegularExpression code(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    for (const DrawTypeCase& c : cases) {
        SCOPED_TRACE(c.DrawType);
        ClearDraw();
        // Cleared for each case, so that the check below sees CreateDraw set it, also for the
        // types that get no rows.
        Draw->FNeedInit = false;
        Draw->FDrawType = TDrawType(c.DrawType);
        Draw->FDrawSize = c.Size;
        // The sizes differ so that a mixed-up argument shows: the qualifying draw expects 2 and 4
        // in MakeProgressive(16, 2, 4, 0), the elimination 1 and 4, Monrad its own size 8 in place
        // of the 4, and the Swiss ladder the 3 rounds.
        Draw->FDrawEndSize = 2;
        Draw->FPlayOffSize = 4;
        Draw->FDrawRounds = 3;
        FModule.CreateDraw(Draw);

        EXPECT_TRUE(Draw->FNeedInit);
        // Without a generator call this stays empty, and the comparison then demands that the file
        // has no rows either.
        TDrawGenerator expected;
        if (c.Make)
            c.Make(expected);
        EXPECT_EQ(FileRows(), RowsOf(expected));
        for (const QStringList& r : Rows(QStringLiteral("select code, draw, event, scoringformat from playermatch"))) {
            EXPECT_TRUE(code.match(r[0]).hasMatch()) << r[0].toStdString();
            EXPECT_EQ(r[1], "5");
            EXPECT_EQ(r[2], "3");
            EXPECT_EQ(r[3], "7");
        }
        // Every row carries the clock's time in UTC; a draw without rows has no stamps to check.
        for (const char* stamp : {"min", "max"}) {
            // When the earliest and the latest stamp both equal the clock, so do all between them.
            // Over an empty table min and max give null, which arrives as an invalid value.
            const QVariant value =
                Scalar(QStringLiteral("select %1(lastupdated) from playermatch").arg(QLatin1String(stamp)));
            if (value.isValid()) {
                EXPECT_EQ(CompareDateTime(value.toDouble(), EncodeDateTime(2026, 5, 1, 10, 30, 15, 250)), 0);
            }
        }
        // As many distinct codes as rows means that no two rows share one; a draw without rows
        // gives 0 on both sides.
        EXPECT_EQ(Scalar(QStringLiteral("select count(distinct code) from playermatch")).toInt(), RowCount());

        // Loading must turn each stored row into one match of the draw, with none dropped or
        // doubled.
        FModule.LoadDraw(Draw);
        EXPECT_EQ(Draw->FMatches->Count(), RowCount());
    }
}

// The module reads its template from the archive in the program folder, while the expected rows
// come from the CSV in the source tree, so the two must hold the same skeleton.
TEST_F(DrawSkeletonTest, AProgressiveKnockoutTakesItsTemplateFromTheSystemArchive)
{
    SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
    Draw->FDrawType = dtProgressiveKnockout;
    // Size 64 is the case without a template: the expected list stays empty and the draw must get
    // no rows.
    for (const int size : {8, 16, 32, 64}) {
        SCOPED_TRACE(size);
        Exec(QStringLiteral("delete from playermatch"));
        Draw->FDrawSize = size;
        FModule.CreateDraw(Draw);
        TDrawGenerator expected;
        if (size != 64)
            expected.ReadFromTemplate(
                build_paths::SourceDir() + QStringLiteral("/data/drawtemplates/ProgressiveKnockout%1.csv").arg(size));
        EXPECT_EQ(FileRows(), RowsOf(expected));
        // Guards the comparison above, which would also pass if both sides had failed to read
        // anything.
        EXPECT_EQ(RowCount() > 0, size != 64);
    }
    // The program folder is set outside the fixture, so it has to be put back here. The checks
    // above are all EXPECT, so a failed one still gets this far.
    SetProgramFolder(QString());
}

TEST_F(DrawSkeletonTest, AConsolationTakesTheLosersOfTheMainRowsThatFeedIt)
{
    Draw->FDrawSize = 32;
    FModule.CreateDraw(Draw);
    // The loser targets as the plain draw has them. The loop further down overwrites those the
    // consolation should change, and the rest must stay as noted here.
    std::map<int, int> loserTo;
    for (const SkeletonRow& r : FileRows())
        loserTo[r.Planning] = r.LoserTo;
    Draw->FConsolation = ctFirstRound;
    FModule.AddConsolation(Draw);

    TDrawGenerator consolation;
    consolation.MakeConsolationFirstRound(32);
    EXPECT_EQ(FileRows(QStringLiteral("and planning > 100000")), RowsOf(consolation));
    // Count appends its text after "from", which is why a condition can follow the table name.
    EXPECT_EQ(Count(QStringLiteral("playermatch where scoringformat = 7 and planning > 100000")), 0);
    // Consolation rows are numbered above 100000, so a first source below that is a row of the
    // main draw. Both sources of such a row must then send their loser to it; rows with higher
    // sources are fed from within the consolation.
    for (const SkeletonRow& r : RowsOf(consolation))
        if (r.Source1 < 100000)
            for (const int source : {r.Source1, r.Source2})
                loserTo[source] = r.Planning;
    // Counts the main rows that lead into the consolation: two sources for each of 16 consolation
    // rows give 32. Without it a consolation that was never linked could go unnoticed.
    int fed = 0;
    for (const SkeletonRow& r : FileRows(QStringLiteral("and planning <= 100000"))) {
        EXPECT_EQ(r.LoserTo, loserTo[r.Planning]) << r.Planning;
        fed += r.LoserTo > 100000;
    }
    EXPECT_EQ(fed, 32);  // every line of the first round
}

TEST_F(DrawSkeletonTest, ResizingAnEliminationKeepsItsConsolation)
{
    // The first-match consolation takes losers of the second round too, whose rows the resize keeps.
    MakeEliminationWithConsolation(ctFirstMatch);
    const QList<QStringList> consolationRows =
        Rows(QStringLiteral("select * from playermatch where planning > 100000 order by id"));
    // Taken before the resize, because the rows are rewritten in place: the old codes must be
    // replaced, while the loser links into the consolation must survive.
    std::map<int, QString> codes;
    std::map<int, int> loserTo;
    for (const QStringList& r : Rows(QStringLiteral("select planning, code, vn from playermatch"))) {
        codes[r[0].toInt()] = r[1];
        loserTo[r[0].toInt()] = r[2].toInt();
    }
    const int matches = FTournament.Matches->Count();
    QList<int> progress;
    // An elimination of 16 has 16 lines and 15 matches, 31 rows, hence a maximum of 30. The 31
    // calls checked below must end on that value.
    FModule.SetOnDrawProgressUpdate([&](TDM* sender, int value, int max) {
        EXPECT_EQ(sender, &FModule);
        EXPECT_EQ(max, 30);  // the rows of an elimination of 16, less one
        progress << value;
    });

    Draw->FDrawSize = 16;
    FModule.ResizeDraw(Draw);

    TDrawGenerator sixteen;
    sixteen.MakeProgressive(16, 1, 0, 0);
    EXPECT_EQ(progress.size(), sixteen.DBMatches.Count());
    EXPECT_EQ(progress.last(), 30);
    // The lines of 32 are gone from the file and from the model.
    EXPECT_EQ(Count(QStringLiteral("playermatch where planning <= 100000")), sixteen.DBMatches.Count());
    // The main draw shrinks from 63 rows to 31, so 32 matches leave the model and those of the
    // consolation stay.
    EXPECT_EQ(FTournament.Matches->Count(), matches - 32);
    int kept = 0;
    for (const SkeletonRow& r : RowsOf(sixteen)) {
        SCOPED_TRACE(r.Planning);
        EXPECT_EQ(Stored(r.Planning, "van1"), r.Source1);
        EXPECT_EQ(Stored(r.Planning, "van2"), r.Source2);
        EXPECT_EQ(Stored(r.Planning, "wn"), r.WinnerTo);
        // A loser sent into the consolation still goes there; the other links follow the new skeleton.
        EXPECT_EQ(Stored(r.Planning, "vn"), loserTo[r.Planning] > 100000 ? loserTo[r.Planning] : r.LoserTo);
        // At least one row must take the consolation branch above, or the test would prove nothing
        // about kept links.
        kept += loserTo[r.Planning] > 100000;
        EXPECT_NE(Scalar(QStringLiteral("select code from playermatch where planning=%1").arg(r.Planning)).toString(),
                  codes[r.Planning]);
    }
    EXPECT_GT(kept, 0);
    // All columns are compared, so even a new time stamp on a consolation row would fail here.
    EXPECT_EQ(Rows(QStringLiteral("select * from playermatch where planning > 100000 order by id")), consolationRows);
}

TEST_F(DrawSkeletonTest, ResizingASwissLadderAddsRoundsAndKeepsItsPairings)
{
    Draw->FDrawType = dtSwissLadder;
    Draw->FDrawSize = 4;
    Draw->FDrawRounds = 2;
    FModule.CreateDraw(Draw);
    const int paired = Scalar(QStringLiteral("select min(id) from playermatch")).toInt();
    // Gives the first row written a pairing by hand. A resize that wrote the skeleton's own
    // sources over existing rows would wipe out 77 and 78.
    Exec(QStringLiteral("update playermatch set van1=77, van2=78 where id=%1").arg(paired));

    Draw->FDrawRounds = 3;
    FModule.ResizeDraw(Draw);

    TDrawGenerator three;
    three.MakeSwissLadder(4, 3);
    EXPECT_EQ(RowCount(), three.DBMatches.Count());
    EXPECT_EQ(Value(QStringLiteral("playermatch"), paired, QStringLiteral("van1")).toInt(), 77);
    EXPECT_EQ(Value(QStringLiteral("playermatch"), paired, QStringLiteral("van2")).toInt(), 78);
}

TEST_F(DrawSkeletonTest, ARoundRobinGrowsByTheRowsItLacks)
{
    Draw->FDrawType = dtRoundRobin;
    Draw->FDrawSize = 3;
    FModule.CreateDraw(Draw);
    // The old rows must come through unchanged in all columns. They have the lowest ids, so they
    // stand first in the later snapshot and the added rows follow them.
    const QList<QStringList> before = Snapshot();
    Draw->FNeedInit = false;

    // The new size is passed as an argument; the draw itself still says 3 at this point.
    FModule.ResizeRoundRobin(Draw, 4);

    EXPECT_TRUE(Draw->FNeedInit);
    TDrawGenerator four;
    four.MakeRoundRobin(4, 1);
    EXPECT_EQ(RowCount(), four.DBMatches.Count());
    EXPECT_EQ(Snapshot().mid(0, before.size()), before);
    // Exactly one row for each planning number: a missing row gives 0, and one added beside an
    // existing row gives 2.
    for (const SkeletonRow& r : RowsOf(four))
        EXPECT_EQ(Count(QStringLiteral("playermatch where draw=5 and planning=%1").arg(r.Planning)), 1) << r.Planning;

    // Other draw types are not round robins to grow.
    Draw->FDrawType = dtElimination;
    ExpectWritesNothing([&] { FModule.ResizeRoundRobin(Draw, 8); });
}

TEST_F(DrawSkeletonTest, AConsolationPlayOffAddsItsRowsOnce)
{
    MakeEliminationWithConsolation(ctFirstRound);
    const int before = RowCount();
    FModule.AddConsolationPlayoff(Draw);
    TDrawGenerator playOff;
    playOff.MakeConsolationPlayOff();
    const int added = RowCount() - before;
    EXPECT_GT(added, 0);
    for (const SkeletonRow& r : RowsOf(playOff))
        EXPECT_EQ(Stored(r.Planning, "vn"), r.LoserTo) << r.Planning;

    // A row already there only takes the loser link again.
    const std::vector<SkeletonRow> rows = RowsOf(playOff);
    // Picks a play-off row whose loser goes somewhere, as a row with link 0 could not show that
    // the link is set again. The assertion keeps the end iterator from being dereferenced.
    const auto sent = std::find_if(rows.begin(), rows.end(), [](const SkeletonRow& r) { return r.LoserTo != 0; });
    ASSERT_NE(sent, rows.end());
    // Two marks on one row: the second call must restore vn, while the 999 in wn must stay, since
    // an existing row is not rewritten as a whole.
    Exec(QStringLiteral("update playermatch set vn=0, wn=999 where planning=%1").arg(sent->Planning));
    FModule.AddConsolationPlayoff(Draw);
    EXPECT_EQ(RowCount(), before + added);
    EXPECT_EQ(Stored(sent->Planning, "vn"), sent->LoserTo);
    EXPECT_EQ(Stored(sent->Planning, "wn"), 999);
}

// Each case lets its preparation succeed, then refuses one row by planning number and expects the
// file, the model and the transaction level as they were before the call.
TEST_F(DrawSkeletonTest, AFailedWriteLeavesTheRowsAsTheyWereAndRaises)
{
    struct Case {
        const char* Name;
        // Decides which write fails. 102001 is not there before the consolation is added, so its
        // insert is refused; 6001 is a line already created, so the refusal hits the update of its
        // loser link.
        int RefusedPlanning;
        std::function<void(TDraw*)> Prepare;
        std::function<void(TDM&, TDraw*)> Run;
    };
    const Case cases[] = {
        {"create", 1001, [](TDraw*) {}, [](TDM& dm, TDraw* d) { dm.CreateDraw(d); }},
        {"consolation insert", 102001,
         [&](TDraw* d) {
             FModule.CreateDraw(d);
             d->FConsolation = ctFirstRound;
         },
         [](TDM& dm, TDraw* d) { dm.AddConsolation(d); }},
        {"consolation update", 6001,
         [&](TDraw* d) {
             FModule.CreateDraw(d);
             d->FConsolation = ctFirstRound;
         },
         [](TDM& dm, TDraw* d) { dm.AddConsolation(d); }},
        {"resize", 2002,
         [&](TDraw* d) {
             // Loaded before the size changes, so that the model holds the matches of 32 and the
             // count below would show any removed in spite of the failure.
             FModule.CreateDraw(d);
             FModule.LoadDraw(d);
             d->FDrawSize = 8;
         },
         [](TDM& dm, TDraw* d) { dm.ResizeDraw(d); }},
        {"round robin", 4003,
         [&](TDraw* d) {
             d->FDrawType = dtRoundRobin;
             d->FDrawSize = 3;
             FModule.CreateDraw(d);
         },
         [](TDM& dm, TDraw* d) { dm.ResizeRoundRobin(d, 4); }},
        {"consolation play-off", 101002,
         [&](TDraw* d) {
             d->FConsolation = ctFirstRound;
             FModule.CreateDraw(d);
             FModule.AddConsolation(d);
         },
         [](TDM& dm, TDraw* d) { dm.AddConsolationPlayoff(d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearDraw();
        // Set again for each case, since the preparations change the type, the size and the
        // consolation.
        Draw->FDrawType = dtElimination;
        Draw->FDrawSize = 32;
        Draw->FConsolation = ctNone;
        c.Prepare(Draw);
        const QList<QStringList> before = Snapshot();
        const int matches = FTournament.Matches->Count();
        // Comes after the preparation and the snapshot, as the preparation may write the very row
        // that is refused from here on.
        RefuseRow(c.RefusedPlanning);

        EXPECT_THROW(c.Run(FModule, Draw), EProviderError);

        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(FTournament.Matches->Count(), matches);
        // Zero means that the failed call closed its transaction; one left open would reach into
        // the next case.
        EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
        // The triggers must go before the next case: the refusal of 1001, for example, would stop
        // the later preparations that create an elimination.
        for (const char* event : {"INSERT", "UPDATE"})
            Exec(QStringLiteral("DROP TRIGGER refuse_%1_%2").arg(QLatin1String(event)).arg(c.RefusedPlanning));
    }
}

// The places list just the new links. LinksBefore says how many the draw has in the model already,
// and numbering goes on after them: two links before a round robin of 4 leave places 3 and 4.
struct LinkCase {
    const char* Name;
    int DrawType;
    int Organization;
    int LinksBefore;
    QList<std::pair<int, int>> Places;  // source place and internal place of each new link, in order
};

TEST_F(DrawSkeletonTest, ANewDrawGetsTheLinksOfItsType)
{
    Draw->FName = QStringLiteral("Pool");
    Draw->FDrawSize = 4;
    // Two players qualify, so a qualifying draw gets the places 1 and 2, each with its negative
    // counterpart. With the other organization the source place is 0 and just the internal place
    // tells the links apart.
    Draw->FDrawEndSize = 2;
    // clang-format off
    const LinkCase cases[] = {
        {"round robin with two links", dtRoundRobin, 0, 2, {{3, 3}, {4, 4}}},
        {"monrad", dtMonrad, 0, 0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"qualifying", dtQualifying, 0, 0, {{1, 1}, {-1, -1}, {2, 2}, {-2, -2}}},
        {"qualifying, Tennis Australia", dtQualifying, KOrganizationTennisAustralia, 0, {{0, 1}, {0, -1}, {0, 2}, {0, -2}}},
        {"elimination", dtElimination, 0, 0, {{1, 1}}},
        {"compass", dtCompass, 0, 0, {{1, 1}}},
        {"continuous feed-in", dtContinuousFeedIn, 0, 0, {}},
        {"no type", dtNone, 0, 0, {}},
    };
    // clang-format on
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("delete from link"));
        // Setting the source draw is what puts a link in the draw's list, so clearing it takes the
        // link out and lets the loop end. That happens before the tournament drops the link, while
        // the pointer is still in use.
        while (Draw->FLinks->Count() > 0) {
            TLink* link = Draw->FLinks->GetLink(0);
            link->SetSourceDraw(nullptr);
            FTournament.Links->Remove(link);
        }
        // These links are in the model but not in the file, so the rows read back below are the
        // new ones alone.
        for (int i = 0; i < c.LinksBefore; ++i)
            FTournament.Links->Add()->SetSourceDraw(Draw);
        FTournament.FOrganization = c.Organization;
        Draw->FDrawType = TDrawType(c.DrawType);

        FModule.AddLinks(Draw);

        QList<std::pair<int, int>> places;
        for (const QStringList& r : Rows(QStringLiteral("select src_pos, intsrc_pos, src_draw, name from link order by id"))) {
            places.append({r[0].toInt(), r[1].toInt()});
            EXPECT_EQ(r[2], "5");
            EXPECT_TRUE(r[3].startsWith(QStringLiteral("Pool")) || r[3] == "Qualifier") << r[3].toStdString();
        }
        EXPECT_EQ(places, c.Places);
        EXPECT_EQ(Draw->FLinks->Count(), c.LinksBefore + c.Places.size());
    }
    // The round robins of the other families and the later types get none.
    for (int drawType = dtRoundRobin5Times; drawType <= 20; ++drawType) {
        // Runs over plain numbers up to 20, so values without a named type are covered too.
        Draw->FDrawType = TDrawType(drawType);
        ExpectWritesNothing([&] { FModule.AddLinks(Draw); });
    }
}

// The links of a draw are stored together or not at all: a refused link leaves neither the links before it
// in the file nor any new link in the model, and the error reaches the caller.
TEST_F(DrawSkeletonTest, ARefusedLinkLeavesNoneOfTheDrawsNewLinks)
{
    Draw->FName = QStringLiteral("Pool");
    Draw->FDrawType = dtRoundRobin;
    Draw->FDrawSize = 4;
    // One link before makes the round robin of 4 ask for places 2, 3 and 4. The refusal at 3
    // therefore comes after place 2 has been written, which gives the rollback something to undo.
    FTournament.Links->Add()->SetSourceDraw(Draw);
    const int modelLinks = FTournament.Links->Count();
    Exec(QStringLiteral("CREATE TRIGGER refuse_link BEFORE INSERT ON link WHEN NEW.src_pos = 3 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    EXPECT_THROW(FModule.AddLinks(Draw), EProviderError);

    EXPECT_EQ(Count(QStringLiteral("link")), 0);
    EXPECT_EQ(FTournament.Links->Count(), modelLinks);
    // The link from before the call must remain in the draw; just the new ones are taken back.
    EXPECT_EQ(Draw->FLinks->Count(), 1);
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);

    // Once the file takes them, all three are stored.
    Exec(QStringLiteral("DROP TRIGGER refuse_link"));
    // The same call again on the same objects: the failure must have left nothing that shifts the
    // places or doubles a link, so the draw ends with 1 + 3 = 4 links.
    FModule.AddLinks(Draw);
    EXPECT_EQ(Count(QStringLiteral("link")), 3);
    EXPECT_EQ(Draw->FLinks->Count(), 4);
}

} // namespace
