// The level checks of the federations whose scale changed, and the clean-up of a federation download.
#include "TableFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include "database/DatamodSettings.h"
#include "model/core/Organizations.h"

#include <QStringList>

namespace {

// Runs the level checks of several organisations and the clean-up after a download against an
// in-memory tournament. A test sets the names of the new scale, puts levels into the tournament,
// calls the check with an organisation number and compares the levels left behind with those
// reported as saved or deleted. Questions go to a scripted prompter, so a test can answer No and
// see whether the check asks again. The level names are global and are restored after each test.
// Levels are compared as plain rows of id, type and name, because a replacement creates new
// objects.
struct LevelRow {
    int ID;
    int LevelType;
    QString Name;
    bool operator==(const LevelRow&) const = default;
};

// GoogleTest finds this overload by its name and argument type and uses it in failure messages, so
// a mismatch shows as "5/1/A" and not as raw bytes.
void PrintTo(const LevelRow& r, std::ostream* os)
{
    *os << r.ID << "/" << r.LevelType << "/" << r.Name.toStdString();
}

class ChecksTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // The names are global, so they are kept here and put back in TearDown; otherwise one
        // test's profile would leak into the next.
        FSavedNames = PlayerLevelNames;
        // The callbacks copy the values at the moment of the call, because a level may be changed
        // or deleted before the test compares.
        FTournament.FOnSavePlayerLevel = [this](TPlayerLevel* l) {
            Saved << LevelRow{l->ID(), l->FLevelType, l->FName};
        };
        FTournament.FOnDeletePlayerLevel = [this](TPlayerLevel* l) { Deleted << l->ID(); };
    }
    void TearDown() override
    {
        PlayerLevelNames = FSavedNames;
        TableTest::TearDown();
    }
    // Each name is followed by a carriage return, the last one included, so N1, N2 and N3 give
    // three terminated entries.
    void SetProfile(const QStringList& names)
    {
        PlayerLevelNames.clear();
        for (const QString& n : names)
            PlayerLevelNames += n + QChar(13);
    }
    // Levels as the load leaves them: ids and names as stored.
    void Given(const QList<LevelRow>& rows)
    {
        for (const LevelRow& r : rows)
            FTournament.PlayerLevels->AddLevel(r.ID, r.LevelType, r.Name);
    }
    // Fills in levels of type 1 whose names L1, L2 and so on match no marker, so a test controls
    // the count and the marker separately.
    void GivenCount(int count)
    {
        for (int i = 1; i <= count; ++i)
            FTournament.PlayerLevels->AddLevel(i, 1, QStringLiteral("L%1").arg(i));
    }
    // The order is that of the collection, so comparisons also check the positions of the levels.
    QList<LevelRow> Levels() const
    {
        QList<LevelRow> rows;
        for (TPlayerLevel* l : *FTournament.PlayerLevels)
            rows << LevelRow{l->ID(), l->FLevelType, l->FName};
        return rows;
    }
    // Builds the rows a replacement should leave: ids count up from the first id, so two names
    // starting at 6 get 6 and 7.
    static QList<LevelRow> Numbered(const QStringList& names, int levelType = 1, int firstId = 1)
    {
        QList<LevelRow> rows;
        for (int i = 0; i < names.size(); ++i)
            rows << LevelRow{firstId + i, levelType, names[i]};
        return rows;
    }

    QList<LevelRow> Saved;
    QList<int> Deleted;
    QString FSavedNames;
    // Records each question and takes its replies from Answers. Where a test queues no reply, it
    // expects the replacement to go ahead, so an unscripted question counts as Yes.
    ScopedPrompter FPrompter;
};

const QStringList kNew = {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")};

TEST_F(ChecksTest, LevelCollectionNumbersAndFindsByTypeAndName)
{
    TPlayerLevels& levels = *FTournament.PlayerLevels;
    EXPECT_EQ(levels.Add()->ID(), 1);
    EXPECT_EQ(levels.Add()->ID(), 2);
    // A level type of 0 is stored as 1, as the expectation below shows.
    TPlayerLevel* seven = levels.AddLevel(7, 0, QStringLiteral("A"));
    EXPECT_EQ(seven->ID(), 7);
    EXPECT_EQ(seven->FLevelType, 1);
    // Id 1 is already taken by a level added above; ids may repeat when the level type differs.
    levels.AddLevel(1, 3, QStringLiteral("B"));
    // The search ignores case but does not trim, and it stays within one level type.
    EXPECT_EQ(levels.FindName(1, QStringLiteral("a")), seven);
    EXPECT_EQ(levels.FindName(1, QStringLiteral(" A")), nullptr);
    EXPECT_EQ(levels.FindName(1, QStringLiteral("B")), nullptr);
    EXPECT_NE(levels.FindName(3, QStringLiteral("b")), nullptr);
    // A blank name is never found, even though the first level now carries exactly that name.
    levels.GetItem(0)->FName = QStringLiteral(" ");
    EXPECT_EQ(levels.FindName(1, QStringLiteral(" ")), nullptr);
}

TEST_F(ChecksTest, LTAReplacesWithoutAQuestionUnlessThereAre34Levels)
{
    SetProfile(kNew);
    GivenCount(34);
    FModule.CheckFederationData(17);
    EXPECT_EQ(FTournament.PlayerLevels->Count(), 34);
    EXPECT_TRUE(Saved.isEmpty());

    // Taking one level away leaves 33, which is enough to trigger the replacement.
    FTournament.PlayerLevels->GetItem(33)->Delete();
    // Forgets the deletion made by the test itself, so that only those of the check are counted.
    Deleted.clear();
    FModule.CheckFederationData(17);
    EXPECT_EQ(Levels(), Numbered(kNew));
    EXPECT_EQ(Saved, Numbered(kNew));
    EXPECT_EQ(Deleted.size(), 33);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

// The checks that ask before replacing: an old scale is asked about, No keeps it (and the question
// comes back next time), Yes replaces it; a current scale is left alone without a question.
struct AskingCase {
    int Organization;
    // The marker is included in this number: for 9 the test adds L1 to L8 and then the marker with
    // id 9.
    int CurrentCount;    // levels "L1".. of a current scale, plus the marker level
    QString Marker;      // the level name that marks the current scale
    QString Question;
};

class AskingChecksTest : public ChecksTest, public ::testing::WithParamInterface<AskingCase> {};

// Three calls in a row: a current scale passes silently, an old one is asked about and kept on No,
// and the same old one is asked about again and replaced.
TEST_P(AskingChecksTest, OldScaleIsReplacedOnlyOnYes)
{
    const AskingCase& c = GetParam();
    SetProfile(kNew);
    // Current: enough levels and the marker, lower case to show the name compares ignoring case.
    GivenCount(c.CurrentCount - 1);
    Given({{c.CurrentCount, 1, c.Marker.toLower()}});
    FModule.CheckFederationData(c.Organization);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    EXPECT_EQ(Levels().size(), c.CurrentCount);

    // The marker of another level type does not count.
    FTournament.PlayerLevels->GetItem(c.CurrentCount - 1)->SetLevelType(2);
    // Only one answer is queued, so the next call already gets the default reply and replaces the
    // levels.
    FPrompter->Answers = {mrNo};
    FModule.CheckFederationData(c.Organization);
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], c.Question);
    EXPECT_EQ(FPrompter->Types[0], TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Levels().size(), c.CurrentCount);
    EXPECT_TRUE(Saved.isEmpty());

    FModule.CheckFederationData(c.Organization);
    EXPECT_EQ(FPrompter->Messages.size(), 2);
    EXPECT_EQ(Levels(), Numbered(kNew));
    // All old levels go, including the marker that was moved to type 2.
    EXPECT_EQ(Deleted.size(), c.CurrentCount);
}

// The shared first part of several questions; the carriage returns separate it from the sentence
// that names the new scale.
const QString kOld = QStringLiteral("This file still has the old player classement.\r\r");

INSTANTIATE_TEST_SUITE_P(
    Federations, AskingChecksTest,
    ::testing::Values(
        AskingCase{3, 9, QStringLiteral("1"),
                   QStringLiteral("Dit bestand heeft nog oude speesterktes.\r\rWil je updaten naar de nieuwe speelsterktes (1..9)?")},
        AskingCase{30, 6, QStringLiteral("TOP"), kOld + QStringLiteral("Do you want to update to the new levels (TOP/A/B/C/D/E)?")},
        AskingCase{14, 12, QStringLiteral("12"),
                   kOld + QStringLiteral("Do you want to update to the new classement (1,2,3..12)?")},
        AskingCase{65, 10, QStringLiteral("P12"),
                   kOld + QStringLiteral("Do you want to update to the new classement (N1/N2 etc)?")}));

TEST_F(ChecksTest, TooFewLevelsAreAskedAboutEvenWithTheMarker)
{
    SetProfile(kNew);
    // Seven levels and the marker make eight, one short of the nine that this organisation's scale
    // needs.
    GivenCount(7);
    Given({{8, 1, QStringLiteral("1")}});
    FPrompter->Answers = {mrNo};
    FModule.CheckFederationData(3);
    EXPECT_EQ(FPrompter->Messages.size(), 1);
}

TEST_F(ChecksTest, FranceAsksForTooManyLevelsOrAFirstIdAboveTen)
{
    SetProfile(kNew);
    // Fifteen levels with the marker as the last one still count as current; the steps below break
    // one condition at a time.
    GivenCount(15);
    FTournament.PlayerLevels->GetItem(14)->FName = QStringLiteral("P12");
    FModule.CheckFederationData(65);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());

    FTournament.PlayerLevels->GetItem(0)->FID = 11;
    FPrompter->Answers = {mrNo};
    FModule.CheckFederationData(65);
    EXPECT_EQ(FPrompter->Messages.size(), 1);

    // The first id is put back, so the sixteenth level is the only reason left for the second
    // question.
    FTournament.PlayerLevels->GetItem(0)->FID = 1;
    FTournament.PlayerLevels->AddLevel(16, 1, QStringLiteral("X"));
    FPrompter->Answers = {mrNo};
    FModule.CheckFederationData(65);
    EXPECT_EQ(FPrompter->Messages.size(), 2);
}

TEST_F(ChecksTest, FinlandChangesTheIdColumnOnlyWhenReplacing)
{
    SetProfile(kNew);
    GivenCount(12);
    Given({{13, 1, QStringLiteral("E2")}});
    FModule.CheckFederationData(64);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());

    // The count stays at 13 and only the marker goes, which is enough for the question.
    FTournament.PlayerLevels->GetItem(12)->FName = QStringLiteral("E3");
    FModule.CheckFederationData(64);
    EXPECT_EQ(FPrompter->Messages,
              QStringList{QStringLiteral("This file still has the old rating levels.\r\rDo you want to update to "
                                         "the new rating levels (E1/E2)?")});
    EXPECT_EQ(Levels(), Numbered(kNew));
    EXPECT_EQ(Saved, Numbered(kNew));
}

TEST_F(ChecksTest, EnglandRenamesTheFirstLevelsAndAddsTheRest)
{
    // The ids are out of order on purpose: the renaming follows the position in the collection and
    // keeps each id, so id 5 becomes A and id 9 becomes B.
    Given({{5, 1, QStringLiteral("x")}, {9, 1, QStringLiteral("y")}, {2, 1, QStringLiteral("z")}, {4, 1, QStringLiteral("w")}});
    FModule.CheckFederationData(42);
    QList<LevelRow> expected = {{5, 1, QStringLiteral("A")}, {9, 1, QStringLiteral("B")}, {2, 1, QStringLiteral("C")},
                                {4, 1, QStringLiteral("D")}};
    // The added levels take their id from their position: i = 4 gives E with id 5, and i = 10
    // gives K with id 11.
    for (int i = 4; i <= 10; ++i)
        expected << LevelRow{i + 1, 1, QString(QChar('A' + i))};
    EXPECT_EQ(Levels(), expected);
    EXPECT_EQ(Saved, expected);
    EXPECT_TRUE(Deleted.isEmpty());
    EXPECT_TRUE(FPrompter->Messages.isEmpty());

    // Eleven levels: left alone.
    Saved.clear();
    FModule.CheckFederationData(42);
    EXPECT_TRUE(Saved.isEmpty());
}

TEST_F(ChecksTest, SVTFFillsOnlyAnEmptyScale)
{
    // No profile is set here, as the seven names come from the check itself.
    FModule.CheckFederationData(99);
    EXPECT_EQ(Levels(), Numbered({"1", "2", "3", "4", "5", "6", "7"}));
    Saved.clear();
    FModule.CheckFederationData(99);
    EXPECT_TRUE(Saved.isEmpty());
    EXPECT_EQ(Levels().size(), 7);
}

TEST_F(ChecksTest, OtherOrganisationsAreNotChecked)
{
    SetProfile(kNew);
    // 18 and 105 lie just above 17 and 104, which do have a check, so a comparison that is too
    // wide would show up here.
    for (int organization : {0, 1, 18, 105}) {
        FModule.CheckFederationData(organization);
        EXPECT_TRUE(Levels().isEmpty()) << organization;
    }
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

class SwissChecksTest : public ChecksTest {
  protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        SetProfile({QStringLiteral("TOP"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                    QStringLiteral("D"), QStringLiteral("NL")});
        // The events cover no level (0), one below the old ids (3), and the first and last id of
        // the old scale (6 and 11).
        for (int level : {0, 3, 6, 11})
            Exec(QStringLiteral("insert into event (name, level) values ('e%1', %1)").arg(level));
    }
    QList<int> EventLevels()
    {
        QList<int> levels;
        for (const QString& level : FirstColumn(QStringLiteral("select level from event order by id")))
            levels << level.toInt();
        return levels;
    }
    const QString FQuestion = kOld + QStringLiteral("Do you want to update to the new classement (Top/A/B/C/D/NL)?");
};

TEST_F(SwissChecksTest, OldTopSixLowersTheEventLevels)
{
    // The names match the new scale and only the ids 6 to 11 give it away as old. The new levels
    // are numbered from 1, so event levels in that range drop by 5: 6 becomes 1 and 11 becomes 6,
    // while 0 and 3 stay.
    Given(Numbered({"Top", "A", "B", "C", "D", "NL"}, 1, 6));
    FModule.CheckFederationData(97);
    EXPECT_EQ(FPrompter->Messages, QStringList{FQuestion});
    EXPECT_EQ(Levels(), Numbered({"TOP", "A", "B", "C", "D", "NL"}));
    EXPECT_EQ(EventLevels(), (QList<int>{0, 3, 1, 6}));
}

TEST_F(SwissChecksTest, OtherOldScalesKeepTheEventLevels)
{
    // This scale does not start with the top level at id 6, so the levels are replaced but the
    // events keep their numbers.
    Given(Numbered({"B", "C"}));
    FModule.CheckFederationData(97);
    EXPECT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(Levels().size(), 6);
    EXPECT_EQ(EventLevels(), (QList<int>{0, 3, 6, 11}));
}

TEST_F(SwissChecksTest, NoLevelsAreAskedAboutAndNoAnswerKeepsEverything)
{
    FPrompter->Answers = {mrNo};
    FModule.CheckFederationData(97);
    EXPECT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(Levels().isEmpty());
    // The only queued No is used up, so this call fills the empty scale; the event levels stay as
    // they were.
    FModule.CheckFederationData(97);
    EXPECT_EQ(Levels().size(), 6);
    EXPECT_EQ(EventLevels(), (QList<int>{0, 3, 6, 11}));
}

TEST_F(SwissChecksTest, TheCurrentScaleIsLeftAlone)
{
    // With ids from 1 the scale is current, and the lower case "top" shows that case does not
    // matter.
    Given(Numbered({"top", "A", "B", "C", "D", "NL"}));
    FModule.CheckFederationData(97);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    EXPECT_TRUE(Saved.isEmpty());
}

TEST_F(ChecksTest, KNLTBPadelRebuildsThreeLevelTypesUnlessPadelOneHasIdOne)
{
    SetProfile({QStringLiteral("1"), QStringLiteral("2")});
    // Both levels have id 1 but differ in type; the one of type 3 named "1" is what keeps the
    // check from rebuilding.
    Given({{1, 1, QStringLiteral("old")}, {1, 3, QStringLiteral("1")}});
    FModule.CheckFederationData(104);
    EXPECT_TRUE(Saved.isEmpty());
    EXPECT_TRUE(Deleted.isEmpty());

    // One changed id is enough to rebuild everything, and without a question.
    FTournament.PlayerLevels->GetItem(1)->FID = 2;
    FModule.CheckFederationData(104);
    QList<LevelRow> expected = Numbered({"1", "2"}, 1);
    // Types 1 and 3 both take the profile's names with ids from 1. Type 2 gets names of its own in
    // three groups, with ids from 101 for G, 111 for O and 121 for R.
    expected << LevelRow{101, 2, QStringLiteral("G1")} << LevelRow{102, 2, QStringLiteral("G2")}
             << LevelRow{111, 2, QStringLiteral("O1")} << LevelRow{112, 2, QStringLiteral("O2")}
             << LevelRow{121, 2, QStringLiteral("R1")} << LevelRow{122, 2, QStringLiteral("R2")};
    expected << Numbered({"1", "2"}, 3);
    EXPECT_EQ(Levels(), expected);
    EXPECT_EQ(Saved, expected);
    EXPECT_EQ(Deleted, (QList<int>{1, 2}));
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(ChecksTest, KNLTBCleanUpRemovesTheTracesOfTheDownload)
{
    QStringList deletedFiles;
    QList<TEvent*> savedEvents;
    FTournament.FOnDeleteTournamentFile = [&](TTournamentFile* f) { deletedFiles << f->FFileName; };
    FTournament.FOnSaveEvent = [&](TEvent* e) { savedEvents << e; };
    // Files of type 1 are to go and the one of type 2 stays; it sits between them, so the removal
    // has to step over it.
    for (auto [name, type] : {std::pair{"a", 1}, std::pair{"b", 2}, std::pair{"c", 1}}) {
        TTournamentFile* f = FTournament.TournamentFiles->Add();
        f->FFileName = QLatin1String(name);
        f->FFileType = type;
    }
    // An event counts as downloaded if it has either a tournament id or a foreign id, so each of
    // the first two events has just one of them. The third has only a grading and must keep it.
    TEvent* byId = FTournament.Events->Add();
    byId->FTournamentID = 7;
    byId->FGrading = 3;
    TEvent* byForeign = FTournament.Events->Add();
    byForeign->FForeignID = QStringLiteral("K1");
    byForeign->FGrading = 4;
    TEvent* untouched = FTournament.Events->Add();
    untouched->FGrading = 5;
    const QStringList settings = {"KNLTBCertificatePassword", "KNLTBDownload", "KNLTBVerenigingsNummer", "TournamentNr2",
                                  "KNLTBCertificatePassword2", "KNLTBDownload2", "KNLTBVerenigingsNummer2"};
    for (const QString& s : settings)
        WriteSettingString(s, QStringLiteral("x"));
    // This name differs from a removed one only by the missing 2 at its end, so the clean-up must
    // match whole names.
    WriteSettingString(QStringLiteral("TournamentNr"), QStringLiteral("kept"));

    FModule.KNLTBCleanUp();

    // The last file is reported first: the list is walked from its end, so a removal does not
    // shift the files still to be visited.
    EXPECT_EQ(deletedFiles, (QStringList{"c", "a"}));
    ASSERT_EQ(FTournament.TournamentFiles->Count(), 1);
    EXPECT_EQ(FTournament.TournamentFiles->GetItem(0)->FFileName, QStringLiteral("b"));
    EXPECT_EQ(savedEvents, (QList<TEvent*>{byId, byForeign}));
    for (TEvent* e : {byId, byForeign}) {
        EXPECT_EQ(e->FTournamentID, 0);
        EXPECT_TRUE(e->FForeignID.isEmpty());
        EXPECT_EQ(e->FGrading, 0);
    }
    EXPECT_EQ(untouched->FGrading, 5);
    // Every setting was written as "x", so reading back the default "gone" means that the entry
    // itself no longer exists.
    for (const QString& s : settings)
        EXPECT_EQ(ReadSettingString(s, QStringLiteral("gone")), QStringLiteral("gone")) << s.toStdString();
    EXPECT_EQ(ReadSettingString(QStringLiteral("TournamentNr"), QString()), QStringLiteral("kept"));
}

} // namespace
