// The row save and delete of one match and the batch of matches that a model transaction writes.
#include "MatchFixture.h"

#include <QSet>

namespace {

// Tests how one match, and a batch of matches, end up as rows. Each test builds matches in the
// fixture's Draw, writes them through Save, SaveMatch or WriteMatchBatch, and reads the columns
// back with Row. The two routes differ: the row save appends a match without a row and leaves some
// columns alone, while the batch only updates existing rows and puts NULL where a link is missing.
// Many rows are therefore filled beforehand with values the match does not hold, so that a written
// column can be told from an untouched one.
class MatchTableTest : public MatchTableFixture {
  protected:
    // Three rows of a knock-out part: two lines feeding a match that feeds a final.
    void BuildTree()
    {
        Line1 = AddMatch(Draw, 3001);
        Line2 = AddMatch(Draw, 3002);
        Semi = AddMatch(Draw, 2001);
        Final = AddMatch(Draw, 1001);
        // The links are set by hand in both directions, because the sources feed van1 and van2
        // while FWinnerTo feeds wn. Semi is the match with both, so the tests mostly look at its
        // row: 3001 and 3002 as sources, 1001 as target.
        Semi->FSource1 = Line1;
        Semi->FSource2 = Line2;
        Line1->FWinnerTo = Semi;
        Line2->FWinnerTo = Semi;
        Semi->FWinnerTo = Final;
    }

    // Null until BuildTree has run; a test that skips it has to add its own matches.
    TMatch* Line1 = nullptr;
    TMatch* Line2 = nullptr;
    TMatch* Semi = nullptr;
    TMatch* Final = nullptr;
};

// Three saves of one match go through the whole cycle: the first appends a row and gives the match
// its ID, the second finds nothing to change, the third edits that same row.
TEST_F(MatchTableTest, ASaveAppendsThenEditsAndAnUnchangedSaveWritesNothing)
{
    BuildTree();
    Semi->SetEntry(Entries[0]);
    Semi->SetCourt(Court);
    Semi->SetWinner(wnSide1);
    // A long text shows that the note is stored in full.
    Semi->FNote = QString(600, QLatin1Char('n'));
    Semi->Save();
    const int id = Semi->ID();
    // Stops the test here on failure, since the later checks look the row up by this id.
    ASSERT_GT(id, 0);
    EXPECT_EQ(RowCount(), 1);
    QVariantMap row = Row(id);
    EXPECT_EQ(row["entry"].toInt(), 21);
    EXPECT_EQ(row["court"].toInt(), 41);
    EXPECT_EQ(row["winner"].toInt(), wnSide1);
    EXPECT_EQ(row["wn"].toInt(), 1001); // the target row's planning number, not an id
    EXPECT_EQ(row["note"].toString().size(), 600);
    EXPECT_FALSE(row["lastupdated"].isNull());
    EXPECT_TRUE(row["code"].isNull()); // never written by the row save

    // Saving what the row holds assigns nothing.
    ExpectWritesNothing([&] { FModule.SaveMatch(Semi); });
    EXPECT_EQ(Semi->ID(), id);

    // A second save edits the same row; clearing references stores NULL.
    Semi->SetCourt(nullptr);
    Semi->SetEntry(nullptr);
    Semi->FWinnerTo = nullptr;
    // The two numbers differ on purpose: the 12 found in matchnr below shows that the column is
    // fed by FFixtureMatchNr and not by FMatchNr.
    Semi->FFixtureMatchNr = 12;
    Semi->FMatchNr = 99;
    Semi->Save();
    EXPECT_EQ(Semi->ID(), id);
    EXPECT_EQ(RowCount(), 1);
    row = Row(id);
    EXPECT_TRUE(row["court"].isNull());
    EXPECT_TRUE(row["entry"].isNull());
    EXPECT_TRUE(row["wn"].isNull());
    EXPECT_EQ(row["matchnr"].toInt(), 12);
}

TEST_F(MatchTableTest, TheDrawPlaceIsWrittenOnlyWithTheDrawInfoFlag)
{
    BuildTree();
    struct Case {
        bool storeDrawInfo;
        bool expectPlace;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.storeDrawInfo);
        // With ID -1 the save appends a new row, so the second case does not see columns left by
        // the first.
        Semi->SetID(-1);
        Semi->FStoreDrawInfo = c.storeDrawInfo;
        FModule.SaveMatch(Semi);
        const QVariantMap row = Row(Semi->ID());
        if (c.expectPlace) {
            // 5 and 3 come with the fixture's Draw, the other three numbers from the tree built
            // above.
            EXPECT_EQ(row["draw"].toInt(), 5);
            EXPECT_EQ(row["event"].toInt(), 3);
            EXPECT_EQ(row["planning"].toInt(), 2001);
            EXPECT_EQ(row["van1"].toInt(), 3001);
            EXPECT_EQ(row["van2"].toInt(), 3002);
        } else {
            for (const char* column : {"draw", "event", "planning", "van1", "van2"})
                EXPECT_TRUE(row[column].isNull()) << column;
        }
        // The winner target is written in any case.
        EXPECT_EQ(row["wn"].toInt(), 1001);
    }
}

TEST_F(MatchTableTest, TheDrawInfoSaveNeverClearsASourceTheModelLacks)
{
    BuildTree();
    Semi->FStoreDrawInfo = true;
    FModule.SaveMatch(Semi);
    // The flag is still set, so this save does handle the draw place, yet van2 keeps 3002. The
    // full batch behaves differently and writes NULL for a missing source.
    Semi->FSource2 = nullptr;
    FModule.SaveMatch(Semi);
    EXPECT_EQ(Row(Semi->ID())["van2"].toInt(), 3002);
}

TEST_F(MatchTableTest, SetsWithoutTieBreakAreStoredAsMinusOne)
{
    TMatch* m = AddMatch(Draw, 1001);
    // The first argument is the set and the second picks the column: 1 and 2 are the sides, 3 is
    // the tie-break. So (1, 3, 5) ends up as 5 in set1tiebreak.
    m->SetScores(1, 1, 7);
    m->SetScores(1, 2, 6);
    m->SetScores(1, 3, 5);
    FModule.SaveMatch(m);
    const QVariantMap row = Row(m->ID());
    EXPECT_EQ(row["team1set1"].toInt(), 7);
    EXPECT_EQ(row["team2set1"].toInt(), 6);
    EXPECT_EQ(row["set1tiebreak"].toInt(), 5);
    // Sets 2 to 7 were not played. Their tie-break gets an explicit -1, whereas a score of 0 does
    // not replace the NULL of the new row.
    for (int s = 2; s <= 7; ++s) {
        EXPECT_EQ(row[QStringLiteral("set%1tiebreak").arg(s)].toInt(), -1) << s;
        EXPECT_TRUE(row[QStringLiteral("team1set%1").arg(s)].isNull()) << s; // 0 into NULL stays NULL
    }
}

// The manual ranking belongs to the line rows of round robins and Swiss ladders; the row save leaves
// every other row's column alone, the batch clears it.
TEST_F(MatchTableTest, TheManualRankingIsWrittenForLineRowsOnly)
{
    struct Case {
        int drawType;
        int planning;
        bool line;
    };
    // A row counts as a line when both parts fit: draw type 2 with planning 1000 does, the same
    // type with 1002 does not, and types 1 and 12 do not even with 1000.
    const Case cases[] = {{2, 1000, true},  {4, 2000, true},  {8, 1000, true},  {9, 3000, true},
                          {17, 1000, true}, {2, 1002, false}, {1, 1000, false}, {12, 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 planning %2").arg(c.drawType).arg(c.planning).toStdString());
        TDraw* d = AddDraw(100 + c.drawType, c.drawType);
        TMatch* m = AddMatch(d, c.planning);
        m->AddRankingStats();
        m->FEntryStats->FManualRanking = 4;
        // The row starts at 9 while the model holds 4, so after the row save a 4 means written and
        // a 9 means left alone.
        m->SetID(InsertRow({QStringLiteral("ranking=9")}));
        FModule.SaveMatch(m);
        EXPECT_EQ(Row(m->ID())["ranking"].toInt(), c.line ? 4 : 9);

        // The batch runs on the row that was just saved. A line row keeps its 4, and the 9 of any
        // other row has to become NULL.
        TMatchList list;
        list.Add(m);
        FModule.WriteMatchBatch(list, mltBatch);
        const QVariant stored = Row(m->ID())["ranking"];
        if (c.line) {
            EXPECT_EQ(stored.toInt(), 4);
        } else {
            EXPECT_TRUE(stored.isNull());
        }
    }
}

TEST_F(MatchTableTest, DeleteRemovesOnlyTheMatchRow)
{
    TMatch* a = AddMatch(Draw, 3001);
    TMatch* b = AddMatch(Draw, 3002);
    FModule.SaveMatch(a);
    FModule.SaveMatch(b);
    FModule.DeleteMatch(a);
    // Row gives an empty map when no row has the id.
    EXPECT_TRUE(Row(a->ID()).isEmpty());
    EXPECT_FALSE(Row(b->ID()).isEmpty());
    TMatch* never = AddMatch(Draw, 3003);
    FModule.DeleteMatch(never); // id -1: no row
    EXPECT_EQ(RowCount(), 1);
}

// Each kind of batch writes exactly its columns: every column of a row is first given a value that no
// match has, and the columns that lost it after the batch are the ones written.
TEST_F(MatchTableTest, EachListTypeWritesItsOwnColumnSet)
{
    // Seven sets with two scores and a tie-break each, 21 names, shared by the clear and the full
    // batch.
    QStringList score;
    for (int s = 1; s <= 7; ++s)
        score << QStringLiteral("team1set%1").arg(s) << QStringLiteral("team2set%1").arg(s)
              << QStringLiteral("set%1tiebreak").arg(s);
    const QStringList penalties{"team1penaltypoints", "team2penaltypoints", "team1penaltypointsrubbers",
                                "team2penaltypointsrubbers"};
    struct Case {
        TMatchListType type;
        QStringList columns;
    };
    // clang-format off
    const QList<Case> cases{
        {mltRoundNr,
         {"teamlocation", "reversehomeaway", "stage", "matchnr", "roundnr", "plandate", "prevplaytime", "matchorder"}},
        {mltPlanningMakeDraw,
         {"entry", "link", "winner", "showbye", "plandate", "prevplaytime", "matchorder", "court", "location"}},
        {mltClearDraw,
         QStringList{"draw", "planning", "entry", "link", "status", "winner", "scorestatus", "starttime", "endtime",
                     "duration", "shuttles", "plandate", "prevplaytime", "showbye", "court", "location", "official1",
                     "official2"} +
             score + penalties},
        {mltBatch,
         QStringList{"entry", "link", "court", "location"} + score +
             QStringList{"winner", "scorestatus", "plandate", "prevplaytime", "scoringformat", "scoringformatnew",
                         "van1", "van2", "wn", "vn", "ranking", "status", "matchorder", "duration", "shuttles",
                         "starttime", "endtime", "highlight", "notetimestamp", "note", "scoresheetprinted",
                         "forwardloser", "showbye", "official1", "official2", "reversehomeaway", "stage", "matchnr",
                         "roundnr", "teamlocation", "livescore", "videostreaming", "lastupdated", "resultoverride"} +
             penalties},
        {mltCode, {"code"}},
    };
    // clang-format on
    const QVariantMap empty = Row(InsertRow({QStringLiteral("code='x'")}));
    // The column names are taken from a real row instead of a list, so a column added to the table
    // joins the check by itself.
    QStringList sentinels;
    for (auto it = empty.begin(); it != empty.end(); ++it) {
        const QString column = it.key();
        // The key has to stay intact, as the batch finds its row by it.
        if (column == "id")
            continue;
        // A sentinel must differ from what the match would write, or the write goes unnoticed.
        // Text columns get a word, flags get 1 because the new match has them off, and the rest
        // get 77777.
        if (column == "code" || column == "note")
            sentinels << column + "='sentinel'";
        else if (column == "scoresheetprinted" || column == "forwardloser" || column == "showbye" ||
                 column == "reversehomeaway" || column == "walkover" || column == "retired")
            sentinels << column + "=1";
        else
            sentinels << column + "=77777";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Each type gets its own match and its own row full of sentinels, so no batch sees the
        // result of another.
        TMatch* m = AddMatch(Draw, 2001);
        m->SetID(InsertRow(sentinels));
        const QVariantMap before = Row(m->ID());
        TMatchList list;
        list.Add(m);
        FModule.WriteMatchBatch(list, c.type);
        const QVariantMap after = Row(m->ID());
        QSet<QString> written;
        for (auto it = before.begin(); it != before.end(); ++it)
            if (after.value(it.key()) != it.value())
                written << it.key();
        // Comparing sets fails both ways: on a listed column that kept its sentinel and on an
        // unlisted one that lost it.
        EXPECT_EQ(written, QSet<QString>(c.columns.begin(), c.columns.end()));
    }
}

TEST_F(MatchTableTest, TheFullBatchWritesReferencesTreeLinksAndEveryValueAsItIs)
{
    BuildTree();
    // These values contradict the model, so the 0 in winner and the NULLs in vn and in the line's
    // van1 can only come from the batch.
    for (TMatch* m : {Line1, Line2, Semi, Final})
        m->SetID(InsertRow({QStringLiteral("winner=3"), QStringLiteral("van1=5"), QStringLiteral("vn=9")}));
    Semi->SetEntry(Entries[1]);
    Semi->SetLink(Link);
    Semi->SetCourt(Court);
    Semi->SetLocation(Location);
    Semi->SetOfficial1(Official1);
    Semi->FScoringFormat = Format;
    Semi->SetScores(3, 2, 4);
    // A date-time is a day number plus a fraction of the day; 14:30 adds about 0.604, which
    // plandate has to keep.
    Semi->FPlayTime = EncodeDate(2026, 6, 1) + EncodeTime(14, 30, 0, 0);
    // Quotes and a semicolon would break a statement that pasted the text in unescaped.
    Semi->FNote = QStringLiteral("O'Neil; \"quoted\"");
    Semi->FFixtureMatchNr = 7;
    Semi->FShowBye = true;
    TMatchList list;
    for (TMatch* m : {Line1, Line2, Semi, Final})
        list.Add(m);
    FModule.WriteMatchBatch(list, mltBatch);

    const QVariantMap row = Row(Semi->ID());
    EXPECT_EQ(row["entry"].toInt(), 22);
    EXPECT_EQ(row["link"].toInt(), 31);
    EXPECT_EQ(row["court"].toInt(), 41);
    EXPECT_EQ(row["location"].toInt(), 51);
    EXPECT_EQ(row["official1"].toInt(), 61);
    EXPECT_TRUE(row["official2"].isNull());
    EXPECT_EQ(row["scoringformatnew"].toInt(), 71);
    EXPECT_EQ(row["team2set3"].toInt(), 4);
    EXPECT_EQ(row["van1"].toInt(), 3001);
    EXPECT_EQ(row["van2"].toInt(), 3002);
    EXPECT_EQ(row["wn"].toInt(), 1001);
    EXPECT_TRUE(row["vn"].isNull()); // missing: NULL, not left as it was
    EXPECT_EQ(row["winner"].toInt(), wnNone);
    EXPECT_FALSE(row["winner"].isNull()); // 0 is written as such
    EXPECT_DOUBLE_EQ(row["plandate"].toDouble(), Semi->FPlayTime);
    EXPECT_EQ(row["note"].toString(), Semi->FNote);
    EXPECT_EQ(row["matchnr"].toInt(), 7);
    EXPECT_EQ(row["showbye"].toInt(), 1);
    // A line row has no sources.
    EXPECT_TRUE(Row(Line1->ID())["van1"].isNull());
    EXPECT_EQ(Row(Line1->ID())["wn"].toInt(), 2001);
}

TEST_F(MatchTableTest, TheBatchOnlyUpdatesAndRollsBackAsAWhole)
{
    TMatch* stored = AddMatch(Draw, 3001);
    stored->SetID(InsertRow({QStringLiteral("winner=0")}));
    TMatch* fresh = AddMatch(Draw, 3002);
    stored->SetWinner(wnSide2);
    fresh->SetWinner(wnSide1);
    TMatchList list;
    // The match without a row goes first, which shows that skipping it does not keep the next one
    // from being written.
    list.Add(fresh);
    list.Add(stored);
    FModule.WriteMatchBatch(list, mltPlanningMakeDraw);
    EXPECT_EQ(fresh->ID(), -1);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(stored->ID())["winner"].toInt(), wnSide2);

    // The last match of the batch fails: the first keeps its former values too.
    TMatch* last = AddMatch(Draw, 3003);
    last->SetID(InsertRow({QStringLiteral("winner=0")}));
    // The trigger makes SQLite refuse updates of this one row, so the batch fails at a known
    // point.
    Exec(QStringLiteral("create trigger refuse before update on playermatch when new.id = %1 "
                        "begin select raise(abort, 'refused'); end")
             .arg(last->ID()));
    stored->SetWinner(wnSide1);
    last->SetWinner(wnSide1);
    TMatchList both;
    // The order matters: stored is updated before last fails, so only a rollback can bring back
    // its wnSide2 from the previous batch.
    both.Add(stored);
    both.Add(last);
    // The failure stays inside WriteMatchBatch; the caller sees no exception.
    EXPECT_NO_THROW(FModule.WriteMatchBatch(both, mltBatch));
    EXPECT_EQ(Row(stored->ID())["winner"].toInt(), wnSide2);
    EXPECT_EQ(Row(last->ID())["winner"].toInt(), wnNone);
    // The failed batch must not leave its transaction open.
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
}

TEST_F(MatchTableTest, TheCodeBatchStoresTheCodes)
{
    TMatch* m = AddMatch(Draw, 1001);
    // The row holds side 1 and the model side 2, so an unchanged winner shows that the batch kept
    // to its column.
    m->SetID(InsertRow({QStringLiteral("winner=1")}));
    m->FCode = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");
    m->SetWinner(wnSide2); // not a column of the code batch
    TMatchList list;
    list.Add(m);
    FModule.WriteMatchBatch(list, mltCode);
    const QVariantMap row = Row(m->ID());
    EXPECT_EQ(row["code"].toString(), m->FCode);
    EXPECT_EQ(row["winner"].toInt(), wnSide1);
}

} // namespace
