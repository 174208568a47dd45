// The Badminton Denmark tournament file: what it adds, that a second import adds nothing, the pairing of
// doubles, and the refusal of an absurd day range.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "database/Datamod.h"
#include "exchange/imports/setup/BadmintonDenmark.h"
#include "foundation/FProgress.h"
#include "model/OrvaneTournament.h"
#include "tests/support/ScriptedPrompter.h"

#include <QFile>
#include <QTreeWidget>

namespace {

class BadmintonDenmarkTest : public ImportFileTest {
  protected:
    // The player levels are inserted by SQL, behind the model's back. Clearing the tournament and
    // opening it again is what makes them visible in FTournament.PlayerLevels; without that, level
    // "A" in the file would have nothing to match.
    void SetUp() override
    {
        ImportFileTest::SetUp();
        // Commits asked for by the tournament model are passed on to the data module through this
        // hook.
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        Exec("insert into playerlevel (id, leveltype, name) values (1, 1, 'A')");
        Exec("insert into playerlevel (id, leveltype, name) values (2, 1, 'Elite')");
        FTournament.Clear();
        ASSERT_EQ(FModule.OpenTournament(1), 0);
    }
    // Each call overwrites the same dk.xml in the test's directory. The QFile is local, so it is
    // flushed and closed when the function returns, before the importer opens the path.
    QString Write(const QString& xml)
    {
        const QString file = FDir.filePath(QStringLiteral("dk.xml"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml.toUtf8());
        return file;
    }
    // Fills the two day attributes and leaves the rest fixed. The irregularities are intended: M2
    // has a lower-case gender, an unreadable birth date, a club that is not listed and an unknown
    // level; M3 writes its club as "c2"; club C2 sits in an element called x; and the second
    // singles event differs from the first in gender word and name.
    static QString File(const QString& from, const QString& to)
    {
        return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<TournamentResults>
 <Tournament tournamentname="Åben Turnering" tournamentnumber="2025-17" tournamentdaysFrom="%1" tournamentdaysTo="%2">
  <tournamentClub tournamentOrganizer="Søren" tournamentOrganizerPhone="12345678" tournamentOrganizerMail="s@dk"/>
  <TOURNAMENTVENUE name="Hallen" Address="Vej 1" postcode="8000" city="Aarhus" country="DK"/>
  <tournamentclasses>
   <class minage="0" maxage="18" class="A">
    <ev Gender="Men" Type="Double" EventName="HD U18">
     <players>
      <p MemberID="M1" Lastname="Hansen" Firstname="Jens" Gender="M" DOB="03-04-2008" clubid="C1" email="j@dk" level="A" Partner="7"/>
      <p MemberID="M2" Lastname="Larsen" Firstname="Ole" Gender="m" DOB="not a date" clubid="C9" level="Unknown" Partner="0"/>
      <p MemberID="M3" Lastname="Berg" Firstname="Bo" Gender="M" DOB="1-2-2008" clubid="c2" level="A" Partner="7"/>
     </players>
    </ev>
    <ev Gender="Boys" Type="Single" EventName="HS U18">
     <players><p MemberID="M1"/></players>
    </ev>
    <ev Gender="men" Type="Single" EventName="Other name, same event">
     <players><p MemberID="M3"/></players>
    </ev>
   </class>
  </tournamentclasses>
 </Tournament>
 <clubs><club clubid="C1" clubname="Aarhus BK"/><x clubid="C2" clubname="Viby"/></clubs>
</TournamentResults>
)")
            .arg(from, to);
    }
    // Collects the messages the importer would show, so that the tests can count and read them.
    ScopedPrompter FPrompter;
};

TEST_F(BadmintonDenmarkTest, ATournamentFileAddsItsDaysClubsEventsPlayersAndEntries)
{
    // This day lies inside the imported range, so the import has to add the 1st and the 3rd around
    // it without storing the 2nd twice. The reload below brings it into the model.
    Exec("insert into tournamentday (id, tournamentday) values (1, 45993)"); // 2 December 2025, already a day
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    TFormProgress progress;
    // The end date is written without a leading zero, so day and month have to be accepted with
    // one digit as well as two.
    ASSERT_TRUE(ImportBadmintonDenmarkTournament(Write(File("01-12-2025", "3-12-2025")), &progress));
    EXPECT_EQ(progress.windowTitle(), "Importing " + FDir.filePath(QStringLiteral("dk.xml")));
    ASSERT_EQ(progress.lvTasks->topLevelItemCount(), 3);
    EXPECT_EQ(progress.lvTasks->topLevelItem(2)->text(0), "Events and Entries");
    EXPECT_EQ(progress.TaskState(2), 0);

    EXPECT_EQ(Count("tournamentday"), 3) << "the 1st to the 3rd, the 2nd already there";
    EXPECT_EQ(ReadSettingString("Tournament", ""), QString::fromUtf8("Åben Turnering"));
    EXPECT_EQ(ReadSettingString("TournamentNr", ""), "2025-17");
    EXPECT_EQ(ReadSettingString("director", ""), QString::fromUtf8("Søren"));
    EXPECT_EQ(ReadSettingString("LocationCity", ""), "Aarhus");
    EXPECT_EQ(Count("club"), 2);

    // "Boys" and "men" both lead to gdMen, and age and level are equal, so the second singles
    // element joins the first one's event. Its own name is dropped, but its player M3 is still
    // entered.
    ASSERT_EQ(FTournament.Events->Count(), 2) << "two singles elements of one gender, age and level";
    const TEvent* doubles = FTournament.Events->GetItem(0);
    const TEvent* singles = FTournament.Events->GetItem(1);
    EXPECT_EQ(doubles->FName, "HD U18");
    EXPECT_TRUE(doubles->IsDoubles());
    EXPECT_EQ(doubles->FMaxAge, 18);
    EXPECT_EQ(doubles->FMaxLevel, FTournament.PlayerLevels->ItemByID(1));
    EXPECT_EQ(singles->FName, "HS U18");
    EXPECT_EQ(singles->FGender, gdMen);
    EXPECT_GT(singles->FStages->Count(), 0) << "a new event gets its stages";

    TPlayer* jens = FTournament.Players->ItemByMemberID("M1");
    TPlayer* ole = FTournament.Players->ItemByMemberID("M2");
    TPlayer* bo = FTournament.Players->ItemByMemberID("M3");
    ASSERT_TRUE(jens && ole && bo);
    EXPECT_EQ(jens->FClub, FTournament.Clubs->FindClubID("C1"));
    // Club C9 is not in the file's club list, so the player is imported without a club.
    EXPECT_EQ(ole->FClub, nullptr);
    // The file says "c2" for this player and "C2" in the club list, so the match ignores case.
    EXPECT_EQ(bo->FClub, FTournament.Clubs->FindClubID("C2"));
    EXPECT_EQ(QDateToDateTime(QDate(2008, 4, 3)), jens->FDateOfBirth);
    // An unreadable birth date becomes 0.0 and does not stop the player from being imported.
    EXPECT_EQ(ole->FDateOfBirth, 0.0);
    EXPECT_EQ(jens->FPlayerLevelEntries->FindPlayerLevelType(1)->FLevel1, FTournament.PlayerLevels->ItemByID(1));
    // A level name that matches no playerlevel row leaves the level empty, while the entry for
    // level type 1 still exists.
    EXPECT_EQ(ole->FPlayerLevelEntries->FindPlayerLevelType(1)->FLevel1, nullptr);

    // Partner 7 pairs Jens and Bo in one entry; Ole, partner 0, plays alone.
    ASSERT_EQ(doubles->FEntries->Count(), 2);
    const TEntry* pair = doubles->FEntries->FindPlayer(jens);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair, doubles->FEntries->FindPlayer(bo));
    // Which partner comes first in the pair is left open; only the two players together matter.
    EXPECT_TRUE((pair->FPlayer1 == jens && pair->FPlayer2 == bo) || (pair->FPlayer1 == bo && pair->FPlayer2 == jens));
    EXPECT_EQ(doubles->FEntries->FindPlayer(ole)->FPlayer2, nullptr);
    EXPECT_EQ(singles->FEntries->Count(), 2);
    // Two entries in the doubles (the pair and Ole) and two in the singles (Jens and Bo) make
    // four.
    EXPECT_EQ(Count("entry"), 4);
    EXPECT_EQ(Count("stageentry"), 4) << "every entry stands in the main draw";

    // The same file again adds nothing.
    ExpectWritesNothing(
        [&] { ASSERT_TRUE(ImportBadmintonDenmarkTournament(Write(File("01-12-2025", "03-12-2025")))); });
    // The rerun spells the last day "03-12-2025" where the first run had "3-12-2025"; both name
    // the same day. The model's counts are checked too, since a duplicate held only in memory
    // would not show up in the file.
    EXPECT_EQ(FTournament.Events->Count(), 2);
    EXPECT_EQ(FTournament.Players->Count(), 3);
    EXPECT_EQ(FTournament.Entries->Count(), 4);
}

// From 1 January 2025 to 5 February 2026 is 401 days, counting both ends. The refusal covers the
// whole file: clubs, players and settings are not imported either, and the single message quotes
// both dates.
TEST_F(BadmintonDenmarkTest, AYearOfDaysTooManyIsRefusedAndNothingChanges)
{
    ExpectWritesNothing(
        [&] { EXPECT_FALSE(ImportBadmintonDenmarkTournament(Write(File("01-01-2025", "05-02-2026")))); });
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.first().contains("01-01-2025"));
    EXPECT_TRUE(FPrompter->Messages.first().contains("05-02-2026"));
    EXPECT_EQ(Count("tournamentday"), 0);
    EXPECT_EQ(Count("player"), 0);
    // Getting the fallback "none" back shows that the tournament name was never stored.
    EXPECT_EQ(ReadSettingString("Tournament", "none"), "none");
}

TEST_F(BadmintonDenmarkTest, BrokenXmlAndUnreadableDatesChangeNothingOrSkipTheDays)
{
    // The elements are never closed, so the parse fails and the user gets one message.
    ExpectWritesNothing([&] { EXPECT_FALSE(ImportBadmintonDenmarkTournament(Write("<TournamentResults><x>"))); });
    EXPECT_EQ(FPrompter->Messages.size(), 1);

    // An unreadable first day is milder than a range that is too long: the import succeeds and
    // stores the three players, but adds no days, not even the readable last one.
    ASSERT_TRUE(ImportBadmintonDenmarkTournament(Write(File("someday", "03-12-2025"))));
    EXPECT_EQ(Count("tournamentday"), 0);
    EXPECT_EQ(Count("player"), 3);
}

} // namespace
