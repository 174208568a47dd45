// The master list written into a copy of the empty player database the build makes: members, the ranking
// lists in their columns or as ranking-category entries, the national rankings, and what a database error or
// a cancel leaves behind.
#include "online/MasterList.h"

#include "model/OrvaneTournament.h"
#include "model/core/Countries.h"
#include "model/core/Organizations.h"
#include "platform/db/Command.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/online/OnlineReply.h"
#include "tests/online/PrintQString.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

using namespace reply;

namespace {

// The first name repeats the player code, which makes rows easy to tell apart. The birth date
// carries a time of 10:30 on purpose, as the store has to drop it. The flags are a finished group,
// or empty for a member sent without them.
QString Member(const QString& memberID, const QString& code, const QString& country = QStringLiteral("NED"),
               const QString& flags = QString())
{
    return G(QStringLiteral("Player"),
             {S("MemberID", memberID), S("code", code), S("lastname", QStringLiteral("Jansen")), S("firstname", code),
              S("Country", country), I("GenderId", 1), D("dob", 2012, 3, 4, 10, 30), flags});
}
// The player is named by the code, the "P1" of a Member, and not by the member ID. Points are
// passed as text so that a value like 120.5 reaches the reply exactly as written.
QString Ranking(const QString& player, int rank, const QString& points = QStringLiteral("0"))
{
    return Line({S("Player", player), I("Rank", rank), F("Points", points)});
}
QString Rankings(std::initializer_list<QString> groups)
{
    return G(QStringLiteral("Rankings"), groups);
}
// An empty code gives a group without an ID attribute, which is how a test sends rankings that
// belong to no country.
QString Country(const QString& code, std::initializer_list<QString> lines)
{
    return code.isEmpty() ? QStringLiteral("<GROUP>%1</GROUP>").arg(Join(lines))
                          : QStringLiteral(R"(<GROUP ID="%1">%2</GROUP>)").arg(code, Join(lines));
}

// Each test has its own database file, so it may write freely and starts from empty tables. A test
// loads a reply with Store and then reads the tables back with plain SQL over the same connection.
class MasterListTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // FDownload is given just the connection, yet it finds the ranking categories of this
        // tournament, so the tournament must exist before a test runs.
        FTournament = std::make_unique<TTournament>();
        FillCountries();
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("zj.pd"));
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        // QFile::copy also copies the permissions, so a read-only source would give a database
        // that cannot be written. This has to come before the file is opened.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FConnection.Open(file, DatabasePassword());
    }
    // UseRankingCategories is a global switch that some tests turn on; resetting it here works
    // even when a test stops early. The connection is closed before FDir deletes the directory
    // that holds its file.
    void TearDown() override
    {
        UseRankingCategories = false;
        FConnection.Close();
    }

    TMasterListResult Store(std::initializer_list<QString> parts)
    {
        LoadReply(FReply, parts);
        return FDownload.StoreMasterList(FReply);
    }
    // Each row as the texts of its columns, NULL as "NULL".
    QList<QStringList> Rows(const QString& sql)
    {
        TDBQuery q(&FConnection);
        q.SetSQL(sql);
        q.Open();
        QList<QStringList> rows;
        for (; !q.Eof(); q.Next()) {
            QStringList row;
            // Testing for NULL first lets an expectation tell a column that was never written from
            // one that holds 0 or an empty text.
            for (int i = 0; i < q.FieldCount(); ++i)
                row << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).AsString());
            rows << row;
        }
        return rows;
    }
    // The text is pasted after "from", so a caller may add a condition, as in "players where
    // nationalranking is not null".
    int Count(const QString& table)
    {
        TDBCommand c(&FConnection);
        c.SetCommandText(QStringLiteral("select count(*) from ") + table);
        return c.ExecuteScalar().toInt();
    }
    // No transaction is left open: neither ours nor one SQLite still holds.
    void ExpectNoOpenTransaction()
    {
        EXPECT_EQ(FConnection.TransactionLevel(), 0);
        // SQLite reports a nonzero autocommit when no transaction is open. The level is the
        // connection's own count, and the two could disagree after a failed statement, so both are
        // checked.
        EXPECT_NE(sqlite3_get_autocommit(FConnection.Handle()), 0);
    }

    std::unique_ptr<TTournament> FTournament;
    QTemporaryDir FDir;
    // Members are destroyed in reverse order: the download, which refers to the connection, goes
    // first, then the connection, and the directory after both.
    TDBConnection FConnection;
    TMasterListDownload FDownload{FConnection};
    TXZJSync FReply{QString::fromLatin1(MasterListAction)};
};

} // namespace

// Three members are sent and two stored: the one without a member ID is skipped. An unknown
// country such as XXX does not cost the member its row, but is stored as NULL. Without flags the
// yes/no columns are False and the fee is 0, not NULL.
TEST_F(MasterListTest, MembersAreStoredWithTheirCountryAndFlags)
{
    const QString flags =
        G(QStringLiteral("Flags"), {B("HasOLAccount", true), B("MembershipRegistrationCompleted", true),
                                    B("MembershipActiveForNonProCircuit", false),
                                    F("MembershipFeesOutstandingForNonProCircuit", QStringLiteral("12.5")),
                                    B("IsSuspended", true), B("TournamentParticipationLimitReached", false)});
    EXPECT_EQ(Store({G(QStringLiteral("Players"),
                       {Member(QStringLiteral("M1"), QStringLiteral("P1"), QStringLiteral("NED"), flags),
                        Member(QString(), QStringLiteral("P2")),
                        Member(QStringLiteral("M3"), QStringLiteral("P3"), QStringLiteral("XXX"))})}),
              TMasterListResult::Stored);
    EXPECT_EQ(Rows("select memberid, playerid, name, firstname, country, gender, hasolaccount, membershipcompleted, "
                   "qvfidobtained, onsiteiosfee, suspended, maxtournaments from players order by id"),
              (QList<QStringList>{
                  {"M1", "P1", "Jansen", "P1", "NED", "1", "True", "True", "False", "12.5", "True", "False"},
                  {"M3", "P3", "Jansen", "P3", "NULL", "1", "False", "False", "False", "0", "False", "False"}}));
    // The date of birth without its hour.
    TDBCommand dob(&FConnection);
    dob.SetCommandText(QStringLiteral("select dob from players where memberid = 'M1'"));
    // The value sent has 10:30 as its fraction, 0.4375 of a day, so the comparison fails if the
    // time is kept.
    EXPECT_DOUBLE_EQ(dob.ExecuteScalar().toDouble(), EncodeDate(2012, 3, 4));
    ExpectNoOpenTransaction();
}

// With categories switched off, the list and the age choose the column, and boys and girls share
// it: P1 at 3 in BU14 and P2 at 2 in GU14 both go to columns for 14, one for acceptance and one
// for seeding. The group lists fill the national ranking together with the country of their group.
// P3 stands in a group without a country, so its rank 9 is not stored.
TEST_F(MasterListTest, RankingListsGoIntoTheirPlayersColumns)
{
    EXPECT_EQ(
        Store({G(QStringLiteral("Players"), {Member(QStringLiteral("M1"), QStringLiteral("P1")),
                                             Member(QStringLiteral("M2"), QStringLiteral("P2")),
                                             Member(QStringLiteral("M3"), QStringLiteral("P3"))}),
               Rankings(
                   {G(QStringLiteral("AcceptRanking"), {G(QStringLiteral("BU14"), {Ranking(QStringLiteral("P1"), 3)}),
                                                        G(QStringLiteral("GU16"), {Ranking(QStringLiteral("P2"), 5)})}),
                    G(QStringLiteral("SeedRanking"), {G(QStringLiteral("BU16"), {Ranking(QStringLiteral("P1"), 7)}),
                                                      G(QStringLiteral("GU14"), {Ranking(QStringLiteral("P2"), 2)})}),
                    G(QStringLiteral("GroupRanking"),
                      {G(QStringLiteral("BU12"),
                         {Country(QStringLiteral("BEL"), {Ranking("P1", 4)}), Country(QString(), {Ranking("P3", 9)})}),
                       G(QStringLiteral("GU12"), {Country(QStringLiteral("NED"), {Ranking("P2", 1)})})})})}),
        TMasterListResult::Stored);
    EXPECT_EQ(Rows("select playerid, vdr14acceptranking, vdr16acceptranking, vdr14seedranking, vdr16seedranking, "
                   "nationalranking, rankingcountry from players order by id"),
              (QList<QStringList>{{"P1", "3", "NULL", "NULL", "7", "4", "BEL"},
                                  {"P2", "NULL", "5", "2", "NULL", "1", "NED"},
                                  {"P3", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"}}));
    EXPECT_EQ(Count("rankingentry"), 0);
    for (int kind : {mrkAcceptance14, mrkAcceptance16, mrkSeeding14, mrkSeeding16})
        EXPECT_FALSE(MasterListRankingColumn(kind).isEmpty()) << kind;
    // A kind without a column of its own gives an empty name instead of an error.
    EXPECT_TRUE(MasterListRankingColumn(5).isEmpty());
}

// The reply is stored twice. The second run finds the categories by name and adds none, but it
// does add its entries again, which is why each appears twice below. P9 is not among the members
// and still gets an entry, so entries are not checked against the players table.
TEST_F(MasterListTest, WithRankingCategoriesTheSeedListsBecomeEntriesOfCategoriesMadeOnce)
{
    UseRankingCategories = true;
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(Store({G(QStringLiteral("Players"), {Member(QStringLiteral("M1"), QStringLiteral("P1"))}),
                         Rankings({G(QStringLiteral("AcceptRanking"),
                                     {G(QStringLiteral("BU14"), {Ranking(QStringLiteral("P1"), 3)})}),
                                   G(QStringLiteral("SeedRanking"),
                                     {G(QStringLiteral("BU14"), {Ranking(QStringLiteral("P1"), 6, "120.5")}),
                                      G(QStringLiteral("GU16"), {Ranking(QStringLiteral("P9"), 2, "80")})})})}),
                  TMasterListResult::Stored)
            << run;
    // The list's code is translated into a category: BU14 becomes "BS 14" with gender 1 and
    // maximum age 14, GU16 becomes "GS 16" with gender 2 and maximum age 16.
    EXPECT_EQ(
        Rows("select name, gender, gametype, minage, maxage, rankingtype, edition from rankingcategory order by id"),
        (QList<QStringList>{{"BS 14", "1", "1", "0", "14", "0", "0"}, {"GS 16", "2", "1", "0", "16", "0", "0"}}));
    EXPECT_EQ(Rows("select c.name, e.playerid, e.rank, e.points from rankingentry e join rankingcategory c on c.id = "
                   "e.rankingcategory order by e.id"),
              (QList<QStringList>{{"BS 14", "P1", "6", "120.5"},
                                  {"GS 16", "P9", "2", "80"},
                                  {"BS 14", "P1", "6", "120.5"},
                                  {"GS 16", "P9", "2", "80"}}));
    // Acceptance still goes into the players' columns, and the seed columns stay empty.
    EXPECT_EQ(Rows("select distinct vdr14acceptranking, vdr14seedranking from players"),
              (QList<QStringList>{{"3", "NULL"}}));
}

// The name alone decides whether a category is already there. The existing "Open" keeps its gender
// 6 and its NULL age, although the tournament's category of that name has 4 and 12. The two kinds
// of quotes check that such names survive both the search and the insert, and the second call must
// add nothing.
TEST_F(MasterListTest, TheTournamentsRankingCategoriesAreCopiedOncePerName)
{
    FConnection.Execute(QStringLiteral("insert into rankingcategory (name, gender) values ('Open', 6)"));
    for (const char* name : {"Boys \"A\" 12", "Open", "Girls 'B'"}) {
        TRankingCategory* category = FTournament->RankingCategories->Add();
        category->FName = QString::fromUtf8(name);
        category->FGender = 4;
        category->FGameType = 1;
        category->FMaxAge = 12;
    }
    FDownload.InitMasterListRankingCategories();
    FDownload.InitMasterListRankingCategories();
    EXPECT_EQ(Rows("select name, gender, maxage from rankingcategory order by id"),
              (QList<QStringList>{{"Open", "6", "NULL"}, {"Boys \"A\" 12", "4", "12"}, {"Girls 'B'", "4", "12"}}));
}

// Each list has a transaction of its own. When the second member is refused, the first is undone
// too and the table ends up empty. When an acceptance ranking is refused, the members are already
// committed and stay, with their rankings NULL.
TEST_F(MasterListTest, ADatabaseErrorRollsItsListBackAndEndsTheDownloadWithTheError)
{
    UseRankingCategories = true;
    struct Case {
        const char* Refusal; // a trigger that makes one statement of a list fail
        QList<QStringList> Players;
    } cases[] = {
        {"create trigger refuse before insert on players when new.memberid = 'M2' "
         "begin select raise(abort, 'member refused'); end",
         {}},
        {"create trigger refuse before update of vdr14acceptranking on players "
         "begin select raise(abort, 'ranking refused'); end",
         {{"P1", "NULL", "NULL"}, {"P2", "NULL", "NULL"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Refusal);
        FConnection.Execute(QStringLiteral("delete from players"));
        // Both cases use the same trigger name, so the old trigger has to go before the next one
        // can be created.
        FConnection.Execute(QStringLiteral("drop trigger if exists refuse"));
        FConnection.Execute(QString::fromLatin1(c.Refusal));
        EXPECT_EQ(
            Store({G(QStringLiteral("Players"), {Member(QStringLiteral("M1"), QStringLiteral("P1")),
                                                 Member(QStringLiteral("M2"), QStringLiteral("P2"))}),
                   Rankings({G(QStringLiteral("AcceptRanking"),
                               {G(QStringLiteral("BU14"),
                                  {Ranking(QStringLiteral("P2"), 1), Ranking(QStringLiteral("P1"), 2)})}),
                             G(QStringLiteral("SeedRanking"),
                               {G(QStringLiteral("BU14"), {Ranking(QStringLiteral("P1"), 6)})}),
                             G(QStringLiteral("GroupRanking"),
                               {G(QStringLiteral("BU12"), {Country(QStringLiteral("BEL"), {Ranking("P1", 4)})})})})}),
            TMasterListResult::Failed);
        EXPECT_TRUE(FDownload.ErrorText().contains(QStringLiteral("refused"))) << FDownload.ErrorText().toStdString();
        EXPECT_EQ(Rows("select playerid, vdr14acceptranking, nationalranking from players order by id"), c.Players);
        // The lists after the failed one did not run.
        EXPECT_EQ(Count("rankingcategory"), 0);
        EXPECT_EQ(Count("rankingentry"), 0);
        ExpectNoOpenTransaction();
    }
}

// A cancel follows the same rule as an error: lists already finished stay, the one in progress is
// undone and the later ones are not started.
TEST_F(MasterListTest, ACancelRollsTheListInProgressBackAndLeavesNoTransactionOpen)
{
    UseRankingCategories = true;
    const QString reply = Join(
        {G(QStringLiteral("Players"),
           {Member(QStringLiteral("M1"), QStringLiteral("P1")), Member(QStringLiteral("M2"), QStringLiteral("P2"))}),
         Rankings({G(QStringLiteral("SeedRanking"),
                     {G(QStringLiteral("BU14"), {Ranking(QStringLiteral("P1"), 6), Ranking(QStringLiteral("P2"), 7)})}),
                   G(QStringLiteral("GroupRanking"),
                     {G(QStringLiteral("BU12"), {Country(QStringLiteral("BEL"), {Ranking("P1", 4)})})})})});
    // The wizard's Cancel, pressed after the question that many times was answered "go on".
    struct Case {
        // With 1 the second question cancels, and no member is left. With 3 the fourth question
        // cancels: both members are committed by then, and the first seed entry is undone.
        int GoOn;
        int Players;
        QList<int> Progress;
    } cases[] = {
        {1, 0, {0}},    // during the member list
        {3, 2, {0, 1}}, // during the first seed list, after its first line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.GoOn);
        // The expected numbers are totals of the tables, so rows from the case before must be
        // gone.
        FConnection.Execute(QStringLiteral("delete from players"));
        FConnection.Execute(QStringLiteral("delete from rankingentry"));
        int asked = 0;
        QList<int> progress;
        // The callbacks refer to the counter and the list of this round, so they are set again in
        // each round before Store runs.
        FDownload.IsCancelled = [&] { return ++asked > c.GoOn; };
        FDownload.OnProgress = [&](int position, int maximum) {
            // The maximum stays 1 in both cases; a cancel among the members has reported just
            // position 0, one in the seed list also position 1.
            EXPECT_EQ(maximum, 1);
            progress << position;
        };
        EXPECT_EQ(Store({reply}), TMasterListResult::Cancelled);
        EXPECT_EQ(progress, c.Progress);
        EXPECT_EQ(Count("players"), c.Players);
        EXPECT_EQ(Count("rankingentry"), 0);
        EXPECT_EQ(Count("players where nationalranking is not null"), 0) << "the groups after it are not run";
        ExpectNoOpenTransaction();
    }
}
