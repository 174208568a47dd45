// "Save As New Tournament": the copy under a new name, its identity, settings and moved dates, the original
// left byte for byte as it was, and the copy emptied once open.
#include "CopyFixture.h"

#include "exchange/copies/NewTournament.h"
#include "exchange/copies/TournamentCopy.h"
#include "model/OrvaneTournament.h"
#include "platform/db/DataSet.h"
#include "platform/system/Services.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Copies the open tournament file to a new one and checks the result in two ways. In reads single
// values through a connection of its own, without touching the model; OpenNew puts the new file in
// place of the old one in the module and the model. The second way is needed for the emptying
// steps, which work on whatever tournament is loaded, so OpenNew must come before them. SetUp
// writes its rows before Load, as the model sees only what the file holds at that moment.
class NewTournamentTest : public CopyFixture {
  protected:
    void SetUp() override
    {
        CopyFixture::SetUp();
        // Dates are day numbers with the time of day as the fraction, so 46000.5 is noon on day
        // 46000. This first day is the one a day shift is counted from.
        Exec("insert into tournamentday (id, tournamentday) values (1, 46000)");
        Exec("insert into tournamentday (id, tournamentday) values (2, 46001)");
        Exec("insert into tournamenttime (id, tournamenttime, tournamentday, indexnr) values (1, 0.375, 46000, 1)");
        Exec("insert into availability (id, objecttype, objectid, day) values (1, 1, 101, 46001)");
        // Gives one match a planned time, a court, a winner and an official together, so the
        // emptying tests can show which of them go and which stay.
        Exec("update playermatch set plandate = 46000.5, court = 41, winner = 1, official1 = 61 where id = 201");
        for (const char* name : {"LinkCode", "WebID", "TournamentNr", "KNLTBDownload"})
            WriteSettingString(QLatin1String(name), QStringLiteral("x"));
        // A setting that must survive. Without it, a copy that had lost all its settings would
        // pass the checks on the dropped ones.
        WriteSettingString(QStringLiteral("Kept"), QStringLiteral("yes"));
        // Stored in settingsmemo and not in settings, so dropping it takes a step of its own.
        WriteSettingMemoString(QStringLiteral("DeletedInternetPlayers"), QStringLiteral("M1"));
        Load();
    }
    // One value of the new file, read without changing it.
    static QVariant In(const QString& file, const QString& sql)
    {
        TDBConnection c;
        c.OpenReadOnly(file);
        TDBQuery q(&c);
        q.SetSQL(sql);
        q.Open();
        // No row gives an invalid QVariant; the checks that a setting is gone rely on this through
        // isValid.
        return q.Eof() ? QVariant() : q.Fields(0).Value();
    }
    // Opens the new file in the model as the main window does after the copy.
    void OpenNew(const QString& file)
    {
        // The old file is closed and the model cleared before the name changes, so that what is
        // checked afterwards comes from the new file and not from objects loaded earlier.
        FModule.Close();
        FTournament.Clear();
        FModule.SetTournamentFileName(file);
        FModule.Open();
        Load();
    }
    QString Target() const { return FDir.filePath(QStringLiteral("next year.zj")); }
};

TEST_F(NewTournamentTest, TheCopyIsANewTournamentWithMovedDatesAndTheOriginalStaysAsItWas)
{
    // Whole days are compared: 46007.8 falls on day 46007, 7 after the first day. 45999.1 falls on
    // day 45999 and gives -1, where cutting off the difference of -0.9 would give 0.
    EXPECT_EQ(NewTournamentDayShift(46007.8), 7);
    EXPECT_EQ(NewTournamentDayShift(45999.1), -1);
    EXPECT_EQ(NewTournamentDayShift(46000.9), 0);
    const QByteArray original = Bytes(FFile);

    MakeNewTournamentFile(Target(), 7, QStringLiteral("202601020304051234"));

    EXPECT_EQ(Bytes(FFile), original) << "the open file is only read";
    EXPECT_TRUE(FModule.ADOConnection1.Connected());
    // The copy is built under this name beside the target, so none may be left once it has
    // succeeded.
    EXPECT_FALSE(QFileInfo::exists(Target() + QStringLiteral(".saving")));
    const QString t = Target();
    EXPECT_EQ(In(t, "select Value from settings where name = 'UniCode'").toString(), "202601020304051234");
    EXPECT_EQ(In(t, "select Value from settings where name = 'Tournament'").toString(), "Copy of Open 2025");
    EXPECT_EQ(In(t, "select Value from settings where name = 'Kept'").toString(), "yes");
    // Runs over the program's own list, so a name added there is covered without a change here.
    for (const QString& dropped : NewTournamentDroppedSettings())
        EXPECT_FALSE(In(t, "select Value from settings where name = '" + dropped + "'").isValid())
            << dropped.toStdString();
    EXPECT_FALSE(In(t, "select Value from settingsmemo where name = 'DeletedInternetPlayers'").isValid());
    // Both days move by the same 7: 46000 becomes 46007 and 46001 becomes 46008.
    EXPECT_DOUBLE_EQ(In(t, "select min(tournamentday) from tournamentday").toDouble(), 46007);
    EXPECT_DOUBLE_EQ(In(t, "select max(tournamentday) from tournamentday").toDouble(), 46008);
    EXPECT_DOUBLE_EQ(In(t, "select tournamentday from tournamenttime").toDouble(), 46007);
    EXPECT_DOUBLE_EQ(In(t, "select tournamenttime from tournamenttime").toDouble(), 0.375) << "slot times stay";
    EXPECT_DOUBLE_EQ(In(t, "select day from availability").toDouble(), 46008);
    EXPECT_DOUBLE_EQ(In(t, "select plandate from playermatch where id = 201").toDouble(), 46007.5)
        << "a planned match keeps its time of day";
    // 0 stands for "not planned", so the shift must skip it; adding 7 to every row would turn it
    // into a date.
    EXPECT_DOUBLE_EQ(In(t, "select plandate from playermatch where id = 202").toDouble(), 0) << "no date stays 0";

    // The copy no longer passes as the same tournament.
    TDBConnection copy;
    // The check compares the UniCode setting, which the copy was given anew, so it is refused as a
    // source for importing results.
    EXPECT_EQ(OpenTournamentCopy(copy, t), TCopyCheck::OtherTournament);

    // A shift of 0 leaves the dates; an existing target is replaced.
    MakeNewTournamentFile(t, 0, QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(In(t, "select min(tournamentday) from tournamentday").toDouble(), 46000);
    EXPECT_EQ(In(t, "select Value from settings where name = 'UniCode'").toString(), "X");
}

TEST_F(NewTournamentTest, TheIdentityComesFromTheClock)
{
    // The clock is pinned, so that the first 14 characters, year to second, can be compared
    // exactly.
    ScopedClock clock(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    const QString code = NewTournamentUniCode();
    EXPECT_EQ(code.size(), 18);
    EXPECT_TRUE(code.startsWith(QStringLiteral("20260102030405"))) << code.toStdString();
    bool digits = false;
    // The last four characters do not follow from the pinned time, so they are tested only for
    // being a number.
    code.mid(14).toInt(&digits);
    EXPECT_TRUE(digits);
}

TEST_F(NewTournamentTest, ATargetThatCannotBeWrittenLeavesNoHalfCopyAndTheOriginalOpen)
{
    const QByteArray original = Bytes(FFile);
    QStringList targets = {FDir.filePath(QStringLiteral("missing/new.zj"))};
    // A folder in the target's place: the copy is made beside it, but cannot be moved onto it.
    const QString folder = FDir.filePath(QStringLiteral("taken.zj"));
    // The inner folder keeps "taken.zj" from being empty, so it could not be cleared away as an
    // empty folder either.
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("taken.zj/inner")));
    targets << folder;
    // A read-only folder holds back every user but the superuser.
    if (geteuid() != 0) {
        ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("readonly")));
        QFile::setPermissions(FDir.filePath(QStringLiteral("readonly")), QFile::ReadOwner | QFile::ExeOwner);
        targets << FDir.filePath(QStringLiteral("readonly/new.zj"));
    }
    // Every target is tried with EXPECT, so one that fails does not hide the others. After each
    // the database must still be connected and the file unchanged.
    for (const QString& target : targets) {
        EXPECT_THROW(MakeNewTournamentFile(target, 7, QStringLiteral("X")), Exception) << target.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".saving"))) << target.toStdString();
        EXPECT_TRUE(FModule.ADOConnection1.Connected());
        EXPECT_EQ(Bytes(FFile), original);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Gives the folder its write permission back. For the superuser it was never made, and the
    // call then has no effect.
    QFile::setPermissions(FDir.filePath(QStringLiteral("readonly")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(NewTournamentTest, TheOpenCopyIsEmptiedAsChosen)
{
    // Written after Load, so the open model does not know these rows; they reach the test through
    // the copied file and OpenNew.
    Exec("insert into tournamentinformation (id, informationtype, tournamentid) values (9, 5, 'T-1')");
    Exec("update event set tournamentinformationid = 9 where id = 1");
    MakeNewTournamentFile(Target(), 0, QStringLiteral("X"));
    OpenNew(Target());
    ASSERT_EQ(FTournament.Events->ItemByID(1)->FTournamentInformation, FTournament.TournamentInformations->ItemByID(9));

    // Replaces the whole set: record 9 disappears from model and table, the event that pointed to
    // it is left without one, and three others stand in its place.
    RenewTournamentInformations();
    EXPECT_EQ(FTournament.TournamentInformations->Count(), 3);
    EXPECT_EQ(FTournament.TournamentInformations->ItemByID(9), nullptr);
    EXPECT_EQ(FTournament.Events->ItemByID(1)->FTournamentInformation, nullptr);
    EXPECT_EQ(Count("tournamentinformation where id = 9"), 0);

    // Only the court box: nothing is cleared.
    ExpectWritesNothing([] { EXPECT_TRUE(EmptyNewTournament(false, false, true)); });
    EXPECT_EQ(Value("playermatch", 201, "court").toInt(), 41);

    // The flags are players, officials and courts, in that order. The call above shows that the
    // court flag alone does nothing; it takes effect together with another.
    ASSERT_TRUE(EmptyNewTournament(true, true, true));
    EXPECT_EQ(FTournament.Players->Count(), 0);
    EXPECT_EQ(Count("player"), 0);
    EXPECT_EQ(Count("official"), 0);
    // One count for four fields: a match that still had an entry, court, winner or official would
    // make it more than 0.
    EXPECT_EQ(Count("playermatch where entry <> 0 or court <> 0 or winner <> 0 or official1 <> 0"), 0);
    EXPECT_DOUBLE_EQ(Value("playermatch", 201, "plandate").toDouble(), 46000.5) << "planned times stay";
    // The event and the size of its draw stay, so the new tournament keeps its structure.
    EXPECT_EQ(Count("event"), 1);
    EXPECT_EQ(Value("draw", 5, "drawsize").toInt(), 4);
}

TEST_F(NewTournamentTest, KeepingPlayersClearsOnlyOfficialsAndCourts)
{
    MakeNewTournamentFile(Target(), 0, QStringLiteral("X"));
    OpenNew(Target());
    ASSERT_TRUE(EmptyNewTournament(false, true, true));
    EXPECT_EQ(Count("player"), 4);
    EXPECT_EQ(Count("official"), 0);
    // Results and entries belong to the players' flag, so with that flag off the winner stays
    // although the official and the court are cleared.
    EXPECT_EQ(Value("playermatch", 201, "winner").toInt(), 1);
    EXPECT_EQ(Value("playermatch", 301, "entry").toInt(), 21);
    EXPECT_EQ(Value("playermatch", 201, "court").toInt(), 0);
}

} // namespace
