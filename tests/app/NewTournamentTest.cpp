/*
 * Drives the main window's "New" command with a scripted file name and checks what a fresh
 * tournament holds for a given edition, organisation and sport. Edition and profile have to be in
 * place before the command runs, because the defaults are chosen from them. Afterwards the tests
 * query the file by SQL and compare it with the tournament in memory, the questions the prompter
 * noted and the commands that ran. Commands that would lead on to dialogs or downloads are
 * replaced by empty handlers, which a test can swap for recorders. The fixture-template and
 * para-class tests also hand lines or a sheet straight to the loading functions, without going
 * through a new file.
 */
#include "app/window/Main.h"
#include "app/window/MainNewTournament.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/Configuration.h"
#include "model/events/Leagues.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "model/schedule/Schedule.h"
#include "model/core/SportTerminology.h"
#include "model/finance/TournamentInformation.h"
#include "platform/rtl/StringList.h"
#include "platform/sheet/Workbook.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/SportChoice.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QCommandLinkButton>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Compared word for word with what the prompter recorded, so a change to the wording in the
// program has to be made here too.
const char* const QVFImportQuestion = "Do you want to import data from the QVF?";
const char* const OfficialTournamentQuestion =
    "Do you want to start an official tournament?\r\nIn that case please download the tournament definition now.";

// Fixture for the tests of a new tournament. It keeps follow-up commands from running for real,
// sets the profile and reads back the file that results.
class NewTournamentTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already work on Window.
        TFileWindowTest::SetUp();
        // A new tournament ends in the properties dialog; these tests look at what comes before it.
        Window->ActionManager().Detach("TournamentProperties");
        // An empty handler rather than none, so the command can still be run by name and simply
        // does nothing.
        Window->ActionManager().Attach("TournamentProperties", [] {});
        // So do the organisations whose new tournament downloads its set-up in the tournament wizard.
        Window->ActionManager().Detach("TournamentImportTournament");
        Window->ActionManager().Attach("TournamentImportTournament", [] {});
        // And so does the federation's import, which Yes to its question opens.
        Window->ActionManager().Detach("ImportQVFData");
        Window->ActionManager().Attach("ImportQVFData", [] {});
    }
    void TearDown() override
    {
        // Back to organisation 0 and tennis while the base fixture is still up. The sport's words
        // and the organisation's defaults are set through free functions, not through an object
        // that ends with the test, so the next test would otherwise start with this one's.
        UseProfile(0, spTennis);
        TFileWindowTest::TearDown();
    }

    // The tournament's organisation and sport, with the profile and the sport's words they give. The sport is
    // the program's own, as the general edition's choice makes it: the close before a new file returns to it.
    void UseProfile(int organization, int sport)
    {
        // The order matters: SetOrganizationDefaults takes no arguments and works from what is
        // already set, so organisation, sport and terminology have to be in place before it.
        Configuration().SetLastUsedSport(sport);
        FTournament.FOrganization = organization;
        FTournament.FSport = TSport(sport);
        FTournament.InitSport(TSport(sport), ttRacquet);
        SetSportTerminology(TSport(sport));
        SetOrganizationDefaults();
    }

    // "New" with the file name chosen; the file's path.
    QString NewTournament(const QString& name)
    {
        // Holds the scripted answer for the length of this function only. One path is queued, for
        // the one file choice that "New" makes.
        ScopedFileChooser chooser;
        const QString file = FDir.filePath(name);
        chooser->Answers = {file};
        // Returns after the follow-up commands have run, so callers can query the file and look at
        // Ran straight away.
        Window->TournamentNewExecute();
        return file;
    }

    // Records the commands of other parts that a new tournament runs, in order.
    void RecordCommands(std::initializer_list<const char*> names)
    {
        // A recorder takes the place of the present handler, so the command itself still does not
        // run. Commands not named here keep the empty handler from SetUp and leave no trace in
        // Ran. The lambda copies only the pointer, which is enough for the string literals the
        // tests pass.
        for (const char* name : names) {
            Window->ActionManager().Detach(QLatin1String(name));
            Window->ActionManager().Attach(QLatin1String(name), [this, name] { Ran << QLatin1String(name); });
        }
    }

    QString Setting(const QString& file, const char* name)
    {
        // Reads the stored value, not the one in memory, so it proves that the setting was saved.
        // Qt treats null and empty strings as equal, so comparing the result with QString()
        // accepts either.
        return Scalar(file, QStringLiteral("select Value from Settings where name = '%1'").arg(QLatin1String(name)))
            .toString();
    }
    QStringList Formats(const QString& file)
    {
        // A row comes back as one string with its columns joined by "|". "5x11|0|5|301|301" is
        // therefore a format named 5x11 that is not the default, has 5 sets, and has 301 as the
        // type of both its sets and its last set.
        return Rows(file, QStringLiteral("select name, isdefault, numsets, settype, lastsettype from scoringformat "
                                         "order by id"));
    }

    // Grows over the whole test. A test that creates more than one tournament has to clear it in
    // between or count the earlier commands as well.
    QStringList Ran;
    // As a member it is constructed before SetUp and destroyed after TearDown, so its scope spans
    // the changes UseProfile makes to the last used sport, including the one in TearDown.
    ScopedLastSport FLastSport;
};

TEST_F(NewTournamentTest, ASeniorsTennisTournamentHasItsFormatsLocationCourtsAndQuestion)
{
    // The edition makes the difference here: the same organisation and sport under edition 0 get a
    // single format, as TheDefaultFormatIsNamedAfterTheSport shows.
    ScopedEdition edition(6);
    UseProfile(0, spTennis);
    RecordCommands({"ImportQVFData", "TournamentProperties"});
    const QString file = NewTournament(QStringLiteral("Spring Open.zj"));
    ASSERT_TRUE(FTournament.Active());
    // Taken from the new tournament, so the expected rows follow the sport's own number of sets
    // instead of fixing it here.
    const int sets = FTournament.NumSets;

    // The two formats with a match tiebreak differ from their partners only in the last set's
    // type: 0|0 becomes 0|101, and 104|104 becomes 104|101.
    EXPECT_EQ(Formats(file), QStringList({QStringLiteral("Best of 3 tiebreak sets|1|%1|0|0").arg(sets),
                                          QStringLiteral("2 tiebreak sets + match tiebreak|0|%1|0|101").arg(sets),
                                          QStringLiteral("Best of 3 short sets|0|%1|104|104").arg(sets),
                                          QStringLiteral("2 short sets + match tiebreak|0|%1|104|101").arg(sets)}));
    EXPECT_EQ(Setting(file, "DefaultDrawColumns"), "64");
    // The inner join drops a court without a valid location, so four rows also prove that the
    // courts are linked to the main location.
    EXPECT_EQ(Rows(file, QStringLiteral("select c.name, c.sortorder, l.name from court c join location l on "
                                        "c.location = l.id order by c.sortorder")),
              QStringList({"Court 1|1|Main Location", "Court 2|2|Main Location", "Court 3|3|Main Location",
                           "Court 4|4|Main Location"}));
    EXPECT_EQ(Rows(file, QStringLiteral("select id, leveltype, name from playerlevel order by levelrow")),
              QStringList({"1|1|1", "2|1|2", "3|1|3", "4|1|4", "5|1|5", "6|1|6", "7|1|7", "8|1|8", "9|1|9"}));
    EXPECT_EQ(Scalar(file, QStringLiteral("select Value from SettingsMemo where name = 'Regulations'")).toString(),
              QString());

    // The import was offered once and run on Yes, then the properties.
    EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(QVFImportQuestion)});
    EXPECT_EQ(Ran, QStringList({"ImportQVFData", "TournamentProperties"}));

    // The file reopened under its own name, which is the recent tournament.
    EXPECT_EQ(FTournament.TournamentInformation->FTournamentName, "Spring Open");
    EXPECT_EQ(Setting(file, "Tournament"), "Spring Open");
    EXPECT_EQ(Configuration().Tournament1, "Spring Open");
    EXPECT_EQ(Configuration().TournamentFileName1, file);
    EXPECT_EQ(FTournament.Courts->Count(), 4);
    EXPECT_EQ(FTournament.ScoringFormats->Count(), 4);

    // No skips the import only.
    Ran.clear();
    FPrompter->Answers = {mrNo};
    NewTournament(QStringLiteral("Autumn Open.zj"));
    EXPECT_EQ(Ran, QStringList{"TournamentProperties"});
    // The messages were not cleared, so two means one question for each of the two tournaments.
    EXPECT_EQ(FPrompter->Messages.size(), 2);
}

TEST_F(NewTournamentTest, AGeneralBadmintonTournamentHasTheBadmintonFormatsAndNoCourtsOrQuestion)
{
    ScopedEdition edition(0);
    UseProfile(0, spBadminton);
    const QString file = NewTournament(QStringLiteral("Club Night.zj"));
    ASSERT_TRUE(FTournament.Active());
    const int sets = FTournament.NumSets;
    // Only the default format takes the tournament's number of sets; the other four have their
    // own, 5 for the 5x11 variants and 3 for 3x15.
    EXPECT_EQ(Formats(file), QStringList({QStringLiteral("3 x 21 points (30)|1|%1|0|0").arg(sets), "5x11|0|5|301|301",
                                          "5x11 (15)|0|5|304|304", "5x11 (13)|0|5|305|305", "3x15 (21)|0|3|306|306"}));
    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from court")).toInt(), 0);
    EXPECT_EQ(Rows(file, QStringLiteral("select name from location")), QStringList{"Main Location"});
    EXPECT_EQ(Rows(file, QStringLiteral("select name from playerlevel order by levelrow")),
              QStringList({"A", "B", "C", "D", "J"}));
    // On failure the questions that were asked are printed, since the bare check would only say
    // that there were some.
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
}

TEST_F(NewTournamentTest, TheDefaultFormatIsNamedAfterTheSport)
{
    ScopedEdition edition(0);
    const struct {
        int Sport;
        const char* Name;
    } cases[] = {
        {spTennis, "3 x Normal set (Tie-break at 6-6)"},
        {spPadel, "3 x Normal set (Tie-break at 6-6)"},
        {spSquash, "5 x Par 11"},
        {spTableTennis, "Standard"},
    };
    // Numbers the files sport1.zj to sport4.zj, so that a round never meets the file of the one
    // before.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        UseProfile(0, c.Sport);
        const QString file = NewTournament(QStringLiteral("sport%1.zj").arg(++n));
        EXPECT_EQ(Rows(file, QStringLiteral("select name from scoringformat where isdefault <> 0")),
                  QStringList{QLatin1String(c.Name)});
        // Together with the query above this shows that the default is also the only format.
        EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from scoringformat")).toInt(), 1);
    }
}

TEST_F(NewTournamentTest, Organisation81AddsItsSixGradesAfterTheProfilesLevels)
{
    ScopedEdition edition(0);
    UseProfile(81, spTennis);
    // The expected levels are taken from the profile, not written out, so this test checks only
    // how they are stored and what is added. They have to be read after UseProfile, which sets
    // them.
    TStringList profileLevels;
    profileLevels.SetText(PlayerLevelNames);
    const QString file = NewTournament(QStringLiteral("Grades.zj"));
    QStringList expected;
    // Level i of the profile is stored with id i + 1 and level type 1, so the first one gives
    // "1|1|" and its name.
    for (int i = 0; i < profileLevels.Count(); ++i)
        expected << QStringLiteral("%1|1|%2").arg(i + 1).arg(profileLevels.Strings(i));
    // The grades have level type 2 and ids of their own from 101 up. Sorting by levelrow puts them
    // behind the profile's levels however many there are.
    expected << "101|2|G1"
             << "102|2|G2"
             << "111|2|O1"
             << "112|2|O2"
             << "121|2|R1"
             << "122|2|R2";
    EXPECT_EQ(Rows(file, QStringLiteral("select id, leveltype, name from playerlevel order by levelrow")), expected);
    // The grade must also be found in the loaded tournament by type and id; 2 and 121 are those of
    // R1.
    EXPECT_TRUE(FTournament.PlayerLevels->ItemByLevelTypeID(2, 121));
}

TEST_F(NewTournamentTest, TheLTAGetsItsFormatsFinanceLinesSeedingRulesAndDrawFormats)
{
    ScopedEdition edition(0);
    UseProfile(KOrganizationLTA, spTennis);
    RecordCommands({"TournamentImportTournament", "TournamentProperties"});
    const QString file = NewTournament(QStringLiteral("LTA.zj"));
    ASSERT_TRUE(FTournament.Active());
    const QStringList formats = Formats(file);
    // Stops the test here if the number is wrong. Eight is the sport's default format plus the
    // seven listed below.
    ASSERT_EQ(formats.size(), 8);
    // mid(1) leaves out the first format, whose wording this test does not depend on.
    EXPECT_EQ(formats.mid(1),
              QStringList({"3 x Tie-breaks (7 Points)|0|3|107|107", "1 x Match Tie-break (10 points)|0|1|106|106",
                           "1 x Tie-break Set|0|1|0|0", "2 x Tie-break Sets + Match Tie-break|0|3|0|101",
                           "1 x FAST4 Set|0|1|109|109", "2 x FAST4 Sets + Match Tie-break|0|3|109|101",
                           "Accept anything|0|1|1000|1000"}));
    // coalesce counts a line without an income type as type 0, so the nine are found whether the
    // column holds 0 or null.
    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from income where coalesce(incometype, 0) = 0")).toInt(), 9);
    EXPECT_EQ(Rows(file, QStringLiteral("select name from income where incometype = 1 order by id")).first(),
              "Referee (inc expenses)");
    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from income where incometype = 1")).toInt(), 7);
    // The last column counts the rule's items, five for each rule. The seeding methods are written
    // as enum values converted to int, so renumbering the enum does not break the expectation.
    EXPECT_EQ(Rows(file, QStringLiteral("select r.name, r.isdefault, r.seedmethod, r.numseedspergroup, count(i.id) "
                                        "from seedingrule r join seedingruleitem i on i.seedingrule = r.id "
                                        "group by r.id order by r.id")),
              QStringList({QStringLiteral("QVR & Ranking|1|%1|2|5").arg(int(smQVRRanking)),
                           QStringLiteral("Ranking|0|%1|2|5").arg(int(smRanking)),
                           QStringLiteral("Recent Form|0|%1|2|5").arg(int(smRecentForm))}));
    EXPECT_EQ(Rows(file, QStringLiteral("select f.name, f.isdefault, count(i.id) from drawformat f join "
                                        "drawformatitem i on i.drawformat = f.id group by f.id order by f.id")),
              QStringList({"9U|0|5", "10U|0|7", "11U One Day|0|4", "11U Weeklong|1|2"}));
    // at(1) is the second of the five items of 9U. "11|5|2|4|2|0" reads in column order: at most
    // 11 entries, round robins of at most 5, 2 to the play-off, play-off size 4, group method 2,
    // consolation 0.
    EXPECT_EQ(Rows(file, QStringLiteral("select i.maxentries, i.maxroundrobinsize, i.numtoplayoff, i.playoffsize, "
                                        "i.groupmethod, i.consolation from drawformatitem i join drawformat f on "
                                        "i.drawformat = f.id where f.name = '9U' order by i.id"))
                  .at(1),
              "11|5|2|4|2|0");
    // The organisation's own value replaces the general number of draw columns.
    EXPECT_EQ(Setting(file, "DefaultDrawColumns"), "32920");
    EXPECT_EQ(Setting(file, "LocationCountry"), "GBR");
    EXPECT_EQ(Setting(file, "DrawSeparation"), "7");
    EXPECT_EQ(FPrompter->Messages, QStringList{"Do you want to download a sanctioned tournament?"});
    // The sanctioned tournament is downloaded after the defaults, before the properties.
    EXPECT_EQ(Ran, QStringList({"TournamentImportTournament", "TournamentProperties"}));
}

TEST_F(NewTournamentTest, AnAnsweredNoSkipsOnlyTheDownload)
{
    ScopedEdition edition(0);
    RecordCommands({"TournamentImportTournament"});
    // Country and points type are expected whatever the answer; only the download depends on it.
    // Organisation 98 appears with both answers to show that. Organisation 48 has Yes queued but
    // asks nothing, so it downloads nothing.
    const struct {
        int Organization;
        int Answer;
        const char* Country;
        int PointsType;
        int Downloads;
    } cases[] = {
        {98, mrNo, "DEN", ptDTF, 0},
        {98, mrYes, "DEN", ptDTF, 1},
        {64, mrYes, "FIN", 0, 1},
        {48, mrYes, "NOR", ptNTF, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Organization << " " << c.Answer);
        UseProfile(c.Organization, spTennis);
        // Commands and messages are counted per case, so both lists start empty in each round.
        Ran.clear();
        FPrompter->Messages.clear();
        FPrompter->Answers = {c.Answer};
        const QString file = NewTournament(QStringLiteral("org%1.zj").arg(++n));
        EXPECT_EQ(Setting(file, "LocationCountry"), QLatin1String(c.Country));
        EXPECT_EQ(FTournament.FPointsType, c.PointsType);
        EXPECT_EQ(Ran.size(), c.Downloads);
        EXPECT_EQ(FPrompter->Messages.size(), c.Organization == 48 ? 0 : 1);
    }
}

TEST_F(NewTournamentTest, TheKNLTBDownloadsAnOfficialTournamentChosenAtTheStart)
{
    ScopedEdition edition(0);
    UseProfile(KOrganizationKNLTB, spTennis);
    RecordCommands({"TournamentImportTournament"});
    // A club tournament downloads nothing.
    QString file;
    // "New" stops in the modal start dialog, so the clicks have to come from the callback while
    // the command is still running. The true result is needed as well: if the dialog did not
    // appear, the checks inside the callback would not have run.
    EXPECT_TRUE(WithModalDialog(
        "frmStartTournament", [&] { file = NewTournament(QStringLiteral("knltb1.zj")); },
        [](QDialog* dialog) {
            EXPECT_EQ(dialog->findChild<QCommandLinkButton*>("btnOfficial")->text(), "Officieel KNLTB toernooi");
            // The link button makes the choice and OK closes the dialog with it, so both clicks
            // are needed, in this order.
            dialog->findChild<QCommandLinkButton*>("btnClub")->click();
            dialog->findChild<QPushButton*>("btnOK")->click();
        }));
    EXPECT_TRUE(Ran.isEmpty());
    // For a club tournament no type is stored; the official one below stores "1".
    EXPECT_EQ(Setting(file, "TournamentType"), QString());
    EXPECT_EQ(Rows(file, QStringLiteral("select name from scoringformat order by id")).mid(1),
              QStringList({"2 x Normale Set + Match Tie Break", "Rood", "Oranje", "Groen"}));

    EXPECT_TRUE(WithModalDialog(
        "frmStartTournament", [&] { file = NewTournament(QStringLiteral("knltb2.zj")); },
        [](QDialog* dialog) {
            dialog->findChild<QCommandLinkButton*>("btnOfficial")->click();
            dialog->findChild<QPushButton*>("btnOK")->click();
        }));
    // Ran was empty after the club tournament, so this one entry comes from the official
    // tournament.
    EXPECT_EQ(Ran, QStringList{"TournamentImportTournament"});
    EXPECT_EQ(Setting(file, "TournamentType"), "1");
    EXPECT_EQ(FTournament.FTournamentType, 1);
    EXPECT_EQ(Setting(file, "LocationCountry"), "NED");
    EXPECT_EQ(Setting(file, "OnlinePaymentCurrency"), "1");
}

TEST_F(NewTournamentTest, Organisation123StoresThatItsFirstRuleIsNoLongerTheDefault)
{
    ScopedEdition edition(0);
    UseProfile(123, spBadminton);
    const QString file = NewTournament(QStringLiteral("Denmark.zj"));
    ASSERT_TRUE(FTournament.Active());
    // The rule every file gets when it has none, made when the new file was first loaded.
    EXPECT_EQ(Rows(file, QStringLiteral("select name, isdefault, seedmethod, seedpergroup, numseedspergroup, "
                                        "seedpersection, numseedspersection from seedingrule order by id")),
              QStringList({QStringLiteral("Default|0|%1|1|1|1|2").arg(int(smRanking)),
                           QStringLiteral("Badminton Denmark|1|%1|0|1|1|2").arg(int(smPoints)),
                           QStringLiteral("No Seeding|0|%1|0|1|1|2").arg(int(smPoints))}));
    EXPECT_FALSE(FTournament.SeedingRules->GetItem(0)->FIsDefault);
    // Number of seeds by entries: up to 15 entries give 2 seeds, up to 31 give 4, and so on by
    // doubling to 32 seeds for 255. The row "256|0" gives none. The query leaves out the items of
    // the rule "Default".
    EXPECT_EQ(Rows(file, QStringLiteral("select i.maxentries, i.numseeds from seedingruleitem i join seedingrule r "
                                        "on i.seedingrule = r.id where r.name <> 'Default' order by i.id")),
              QStringList({"15|2", "31|4", "63|8", "127|16", "255|32", "256|0"}));
    EXPECT_EQ(Setting(file, "StandingRules"), "1,5,6,7,2,3,10,15");
    // Checked in the file and again through the tournament, so a value that was written but not
    // taken over would show up.
    EXPECT_EQ(FTournament.StandingRules(), "1,5,6,7,2,3,10,15");
    EXPECT_EQ(Setting(file, "DrawSeparation"), "1");
    EXPECT_EQ(Setting(file, "DefaultDrawColumns"), "72");
    EXPECT_EQ(FTournament.FPointsType, 0);
}

TEST_F(NewTournamentTest, JudoGetsNumberedMatsItsPointsAndWidths)
{
    ScopedEdition edition(0);
    UseProfile(0, spJudo);
    const QString file = NewTournament(QStringLiteral("Judo.zj"));
    // Mats are named by number alone, where the tennis courts above are called "Court 1" and so
    // on.
    EXPECT_EQ(Rows(file, QStringLiteral("select name, sortorder from court order by sortorder")),
              QStringList({"1|1", "2|2", "3|3", "4|4"}));
    EXPECT_EQ(Setting(file, "PointsType"), "600");
    EXPECT_EQ(FTournament.FPointsType, ptJudo);
    EXPECT_EQ(Setting(file, "EventWidth"), "180");
    EXPECT_EQ(Setting(file, "CheckIn"), "1");
    // The fallback passed is false, so true can only come from a stored setting.
    EXPECT_EQ(ReadSettingBool(QStringLiteral("ShowMatchNrsInDraws"), false), true);
    EXPECT_GE(FTournament.DrawFormats->Count(), 1);
}

TEST_F(NewTournamentTest, TennisAustraliaTakesItsRegulationsFromTheSystemArchive)
{
    ScopedEdition edition(0);
    UseProfile(KOrganizationTennisAustralia, spTennis);
    const QString file = NewTournament(QStringLiteral("Australia.zj"));
    // The text in the source tree is the reference for what the program took from its archive. It
    // is opened without text mode, so line ends are not translated and the comparison covers them
    // too.
    QFile source(build_paths::SourceDir() + QStringLiteral("/data/txt/reg_aus.txt"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString stored =
        Scalar(file, QStringLiteral("select Value from SettingsMemo where name = 'Regulations'")).toString();
    EXPECT_EQ(stored, QString::fromUtf8(source.readAll()));
    // Keeps the comparison above from passing on two empty texts, and shows that the line ends are
    // stored as CR LF.
    EXPECT_TRUE(stored.startsWith("Tournament Regulations\r\n"));
}

TEST_F(NewTournamentTest, TheOrdersOfPlayMadeMeanwhileShowEveryCourt)
{
    ScopedEdition edition(6);
    UseProfile(0, spTennis);
    // Collects the orders of play handed to the view, so that both their number and their identity
    // can be checked.
    QList<TOrderOfPlay*> initialised;
    Window->SetOrderOfPlayViewInit([&](TOrderOfPlay* orderOfPlay) { initialised << orderOfPlay; });
    // The properties dialog stands in for whatever adds a day with its order of play and a court of its own.
    Window->ActionManager().Detach("TournamentProperties");
    // Runs in the middle of "New", after the four courts have been made. The day is saved before
    // the order of play that refers to it.
    Window->ActionManager().Attach("TournamentProperties", [this] {
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = 46000;
        day->Save();
        TOrderOfPlay* orderOfPlay = FTournament.OrderOfPlays->Add();
        orderOfPlay->FTournamentDay = day;
        // Index 2 is Court 3. Starting with a single court from the middle shows that the others
        // are added around it and not merely appended.
        orderOfPlay->FCourts->Add(FTournament.Courts->GetItem(2));
        orderOfPlay->Save();
    });
    const QString file = NewTournament(QStringLiteral("Days.zj"));
    ASSERT_EQ(FTournament.OrderOfPlays->Count(), 1);
    // Exactly one call, and for the very object the tournament holds once "New" has finished.
    EXPECT_EQ(initialised, QList<TOrderOfPlay*>{FTournament.OrderOfPlays->GetItem(0)});
    // Court 3 was put in first but comes out third, so the sort order follows the courts and not
    // the order of adding.
    EXPECT_EQ(Rows(file, QStringLiteral("select c.name from orderofplaycourt o join court c on o.court = c.id order "
                                        "by o.sortorder")),
              QStringList({"Court 1", "Court 2", "Court 3", "Court 4"}));
}

TEST_F(NewTournamentTest, AFixtureFileMakesATemplateOfEachRunOfOneName)
{
    Window->OpenFile(MakeFile(QStringLiteral("fixtures.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    TStringList lines;
    // The first line is the header. The next has no name and no template before it to belong to,
    // so it is dropped, as is "short;line" with too few fields. "Beta " loses its space, and a
    // blank in Default does not count as set. The nameless line after Beta continues Beta, and its
    // extra field is ignored. The last Alpha starts a new template because Beta came in between.
    lines.SetText(QStringLiteral("Name;DrawSize;Stages;Default;Team1;Team2;Round;Stage\n"
                                 ";4;1;;9;9;1;1\n"
                                 "Alpha;4;1;x;1;2;1;1\n"
                                 "Alpha;4;1;x;3;4;1;1\n"
                                 "Alpha;;;;1;3;two;1\n"
                                 "short;line\n"
                                 "Beta ;3;2; ;2;1;1;2\n"
                                 ";;;;3;1;2;2;extra\n"
                                 "Alpha;6;1;;1;4;1;1\n"));
    AddFixtureTemplatesFromLines(FTournament, lines);
    const QString file = FModule.TournamentFileName();
    // Size, stages and default come from the first line of a run: the third Alpha line leaves them
    // blank and the template still has 4, 1 and 1.
    EXPECT_EQ(Rows(file, QStringLiteral("select name, drawsize, stages, isdefault from fixturetemplate order by id")),
              QStringList({"Alpha|4|1|1", "Beta|3|2|0", "Alpha|6|1|0"}));
    // Match numbers start again at 1 in each template. The round "two" is not a number and is
    // stored as 0, so that line becomes "Alpha|3|1|3|0|1" instead of being dropped.
    EXPECT_EQ(Rows(file, QStringLiteral("select t.name, i.matchnr, i.team1, i.team2, i.round, i.stage from "
                                        "fixturetemplateitem i join fixturetemplate t on i.fixturetemplate = t.id "
                                        "order by i.id")),
              QStringList({"Alpha|1|1|2|1|1", "Alpha|2|3|4|1|1", "Alpha|3|1|3|0|1", "Beta|1|2|1|1|2", "Beta|2|3|1|2|2",
                           "Alpha|1|1|4|1|1"}));

    // A header alone adds nothing.
    lines.SetText(QStringLiteral("Name;DrawSize;Stages;Default;Team1;Team2;Round;Stage\n"));
    AddFixtureTemplatesFromLines(FTournament, lines);
    // Still the three templates from the first call, as loading adds to what is there and does not
    // replace it.
    EXPECT_EQ(FTournament.FixtureTemplates->Count(), 3);
}

TEST_F(NewTournamentTest, EveryFixtureFileOfTheArchiveHoldsValidTemplates)
{
    Window->OpenFile(MakeFile(QStringLiteral("shipped.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    for (const char* name : {"bwf", "NTTB", "ITTF", "ffbad", "jbn", "TennisCroatia"}) {
        SCOPED_TRACE(name);
        TStringList lines;
        LoadStringsFromArchive(lines, QStringLiteral("fixtures\\%1.csv").arg(QLatin1String(name)));
        // A header and at least one line of data; with less, the checks below would have nothing
        // to look at.
        ASSERT_GE(lines.Count(), 2);
        // The templates of earlier files stay in the same tournament, so the counts before loading
        // mark where this file's own begin.
        const int templates = FTournament.FixtureTemplates->Count();
        const int items = FTournament.FixtureTemplateItems->Count();
        AddFixtureTemplatesFromLines(FTournament, lines);
        EXPECT_GT(FTournament.FixtureTemplates->Count(), templates);
        // Each line after the header must give exactly one item, so a line the loader skips in a
        // shipped file fails the test.
        EXPECT_EQ(FTournament.FixtureTemplateItems->Count() - items, lines.Count() - 1);
        for (int i = templates; i < FTournament.FixtureTemplates->Count(); ++i) {
            TFixtureTemplate* fixture = FTournament.FixtureTemplates->GetItem(i);
            EXPECT_TRUE(fixture->Validate()) << fixture->FName.toStdString();
            // Checked besides the result, so a template that passes but leaves a remark in the log
            // fails too.
            EXPECT_TRUE(fixture->ValidationLog.isEmpty()) << fixture->ValidationLog.toStdString();
        }
    }
}

TEST_F(NewTournamentTest, TheBWFGetsTheFixtureTemplatesAndParaClassesOfTheArchive)
{
    ScopedEdition edition(0);
    UseProfile(24, spBadminton);
    RecordCommands({"TournamentImportTournament"});
    const QString file = NewTournament(QStringLiteral("BWF.zj"));
    EXPECT_EQ(Rows(file, QStringLiteral("select name, drawsize, isdefault from fixturetemplate order by id")),
              QStringList({"4 Teams|4|0", "6 Teams|6|1", "8 Teams|8|0"}));
    // The items are full round robins of n(n - 1) / 2 matches: 6 for 4 teams, 15 for 6 and 28 for
    // 8, together 49.
    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from fixturetemplateitem")).toInt(), 6 + 15 + 28);
    EXPECT_EQ(Rows(file, QStringLiteral("select id, name from paraclass order by id")),
              QStringList({"1|WH 1", "2|WH 2", "3|SL 3", "4|SL 4", "5|SU 5", "6|SH 6"}));
    EXPECT_EQ(Setting(file, "TimeZone"), "Singapore Standard Time");
    EXPECT_EQ(Ran, QStringList{"TournamentImportTournament"});
}

TEST_F(NewTournamentTest, TheParaWorkbooksLastRowIsAParaClassToo)
{
    // BWF Para's classes are the last rows of the archive's workbook.
    ScopedEdition edition(0);
    UseProfile(121, spBadminton);
    const QString file = NewTournament(QStringLiteral("Para.zj"));
    EXPECT_EQ(Rows(file, QStringLiteral("select id, name from paraclass order by id")).last(), "6|SH 6");

    // Column A as a number or as text; a row of another organisation is left out; the last row counts.
    TSheet sheet(QStringLiteral("Para"));
    // The two helpers build the same cell content as text or as a number, because a workbook can
    // hold an organisation or class number either way.
    const auto text = [](const QString& value) {
        TSheetCell cell;
        cell.Kind = TSheetCellKind::Text;
        cell.Text = value;
        return cell;
    };
    const auto number = [](double value) {
        TSheetCell cell;
        cell.Kind = TSheetCellKind::Number;
        cell.Number = value;
        return cell;
    };
    // Columns are organisation, class id and name. For organisation 5 the rows 11, 12 and 15
    // count: " 5 " and "12" are read as numbers and "  Twelve  " is trimmed. The header and "x"
    // are not numbers, and 7 is another organisation.
    const std::vector<std::vector<TSheetCell>> rows = {
        {text("Organisation"), text("Class"), text("Name")}, {number(5), number(11), text("Eleven")},
        {text(" 5 "), text("12"), text("  Twelve  ")},       {number(7), number(13), text("Other")},
        {text("x"), number(14), text("No organisation")},    {number(5), number(15), text("Last")},
    };
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            sheet.SetCell(int(r), int(c), rows[r][c]);
    AddParaClassesFromSheet(FTournament, sheet, 5);
    // The ids above 10 leave out the classes that "New" itself put in this file, the last of which
    // is 6.
    EXPECT_EQ(Rows(file, QStringLiteral("select id, name from paraclass where id > 10 order by id")),
              QStringList({"11|Eleven", "12|Twelve", "15|Last"}));
}
} // namespace
