// The federation tournament import: days, settings, events, stages, draw sizes and their empty draws, from the
// service's package and from the e-mailed file, on copies of the empty tournament file.
#include "federation/QVFImportData.h"
#include "tests/federation/QVFImportFixture.h"

#include "database/DatamodSettings.h"
#include "foundation/SimpleXML.h"
#include "platform/rtl/DateTime.h"

using namespace qvf_fixture;

namespace {

// Checks the import by building a package in memory, running the import on an open tournament file
// and comparing the tournament's objects and the stored settings with expected values. A package
// gets its tournament first and then its sheets, because a sheet is added to a tournament. Reload
// stands between the import and those checks that are about stored data; checks before it see the
// objects the import left in memory. Tests that loop over cases and count events or settings open
// a second file per case, so that nothing carries over. The helpers here turn days and stages into
// values that compare directly.
class QVFTournamentImportTest : public QVFImportTest {
  protected:
    // Keeps the order of the tournament's own list, so comparing the result with June() checks the
    // sequence of the days as well as their dates.
    QList<TDateTime> Days() const
    {
        QList<TDateTime> days;
        for (TTournamentDay* day : *FTournament.TournamentDays)
            days << day->FDate;
        return days;
    }
    // Both ends are included: June(8, 16) gives nine dates. A from greater than to gives an empty
    // list.
    QList<TDateTime> June(int from, int to) const
    {
        QList<TDateTime> days;
        for (int d = from; d <= to; ++d)
            days << EncodeDate(2026, 6, d);
        return days;
    }
    // The result may be null for a stage the event does not have, which is why tests compare it
    // with nullptr where the stage itself is in question.
    TStage* Stage(TEvent* event, int stageType) const { return event->FStages->ItemByStageType(stageType); }
};

// The first day is the smallest StartDay of the sheets and not that of the first sheet: 12 comes
// first here, yet the days begin at 8. The second import of the same package must find the
// existing days and event again instead of adding them.
TEST_F(QVFTournamentImportTest, DaysRunFromTheEarliestSheetToTheEndAndASecondImportAddsNoDayAndNoEvent)
{
    auto package = NewPackage();
    TContract& t = AddTournament(*package);
    AddSheet(t, {.StartDay = 12});
    AddSheet(t, {.ClassificationId = 2, .DrawsizeFrom = 16, .DrawsizeTo = 4, .StartDay = 8});

    FImport.ImportTournament(*package, 3);
    EXPECT_EQ(Days(), June(8, 16));
    ASSERT_EQ(FTournament.Events->Count(), 1);
    // Progress arrives as pairs of step and total. These checks stand before the second import, so
    // that they describe one run from step 1 to step 10 of 10.
    EXPECT_EQ(FProgress.first(), qMakePair(1, 10));
    EXPECT_EQ(FProgress.last(), qMakePair(10, 10));

    FImport.ImportTournament(*package, 3);
    EXPECT_EQ(Days(), June(8, 16));
    EXPECT_EQ(FTournament.Events->Count(), 1);

    // From here on the values come from the stored file, so an import that changed only the
    // objects in memory would fail.
    Reload();
    EXPECT_EQ(Days(), June(8, 16));
    EXPECT_EQ(Count(QStringLiteral("event")), 1);
    // The days 8 to 16 are nine rows; a second import that added its days again would leave more.
    EXPECT_EQ(Count(QStringLiteral("tournamentday")), 9);
}

// Age category 6 becomes a minimum age of 45 with no upper limit, for which FMaxAge is 0. The age
// also ends up in the event's name, MS45.
TEST_F(QVFTournamentImportTest, ASeniorsSheetMakesItsNamedEventWithItsEmptyStandardDraws)
{
    auto package = NewPackage();
    AddSheet(AddTournament(*package), {.AgeCategoryId = 6, .DrawsizeFrom = 32});
    FImport.ImportTournament(*package, 3);

    Reload();
    TEvent* event = Event(QStringLiteral("MS45"));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->FMinAge, 45);
    EXPECT_EQ(event->FMaxAge, 0);
    EXPECT_EQ(event->FGender, gdMen);
    EXPECT_EQ(event->FEventType, gtSingles);
    EXPECT_EQ(event->FMainDrawComposition, dcElimination);
    EXPECT_EQ(event->FMainDrawSize, 32);
    ASSERT_EQ(event->FDraws->Count(), 1);
    EXPECT_EQ(event->FDraws->Get(0)->FDrawSize, 32);
    EXPECT_EQ(event->FDraws->Get(0)->FDrawType, dtElimination);
    // An elimination draw of 32 stores 32 entry lines and 16 + 8 + 4 + 2 + 1 = 31 matches, all as
    // rows of playermatch, so 63 rows are expected.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from playermatch m join draw d on m.draw = d.id "
                                    "where d.event = %1")
                         .arg(event->ID()))
                  .toInt(),
              32 - 1 + 32)
        << "the draw's lines and matches are stored";
}

// All cases go into one package, so the import must also keep apart events that differ in a single
// code, such as MS, MS35 and MS85.
TEST_F(QVFTournamentImportTest, TheFederationsCodesGiveTheEventsNamesGendersAndAges)
{
    struct Case {
        int MatchTypeId, PlayerTypeId, AgeCategoryId;
        const char* Name;
        int Gender, MinAge, MaxAge;
    };
    // Categories 4 to 14 follow 35 + 5 * (id - 4), as the rows for 4 (35) and 14 (85) show, but 15
    // is 30 and 16 is 90, so no single formula covers the seniors. Junior category 1 sets the
    // maximum age instead of the minimum.
    const Case cases[] = {
        {1, 1, 0, "MS", gdMen, 0, 0},       {2, 2, 0, "WD", gdWomen, 0, 0},    {2, 3, 0, "XD", gdMixed, 0, 0},
        {1, 4, 1, "BS18", gdBoys, 0, 18},   {1, 5, 1, "GS18", gdGirls, 0, 18}, {1, 6, 0, "QS", gdQuad, 0, 0},
        {1, 7, 0, "JS", gdAnyGender, 0, 0}, {1, 1, 4, "MS35", gdMen, 35, 0},   {1, 1, 14, "MS85", gdMen, 85, 0},
        {1, 2, 15, "WS30", gdWomen, 30, 0}, {2, 1, 16, "MD90", gdMen, 90, 0},
    };
    auto package = NewPackage();
    TContract& t = AddTournament(*package);
    // The size 16 differs from 32, the default of a new singles event, so a singles event that
    // shows 16 must have got it from its sheet.
    for (const Case& c : cases)
        AddSheet(t, {.MatchTypeId = c.MatchTypeId,
                     .PlayerTypeId = c.PlayerTypeId,
                     .AgeCategoryId = c.AgeCategoryId,
                     .DrawsizeFrom = 16});
    FImport.ImportTournament(*package, 3);
    Reload();
    // As many events as cases means that no two sheets were merged and no sheet made a second
    // event. It is an assertion because the lookups by name below rely on it.
    ASSERT_EQ(FTournament.Events->Count(), int(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TEvent* event = Event(QLatin1String(c.Name));
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->FGender, c.Gender);
        EXPECT_EQ(event->FMinAge, c.MinAge);
        EXPECT_EQ(event->FMaxAge, c.MaxAge);
        // The codes derived back from the event find its sheets again: every size is the sheet's.
        EXPECT_EQ(event->FMainDrawSize, 16);
        EXPECT_EQ(FImport.FindEvent(c.MatchTypeId, c.PlayerTypeId, 0, c.AgeCategoryId), event);
    }
    EXPECT_EQ(FImport.FindEvent(1, 1, 0, 2), nullptr) << "an age category the federation does not define";
    // Player type 99 is treated like player type 1, so the lookup returns the MS event made by the
    // first case and not null.
    EXPECT_EQ(FImport.FindEvent(1, 99, 0, 0), Event(QStringLiteral("MS"))) << "an unknown player type is men";
}

// The order of the sheets matters. When the open sheet is looked up, MS45 is the one men's singles
// event there is, and a lookup that passed over the ages would return it.
TEST_F(QVFTournamentImportTest, AnOpenSheetAfterASeniorsSheetOfTheSameKindMakesAnEventOfItsOwn)
{
    auto package = NewPackage();
    TContract& t = AddTournament(*package);
    AddSheet(t, {.AgeCategoryId = 6});
    AddSheet(t, {.AgeCategoryId = 0, .DrawsizeFrom = 64});
    FImport.ImportTournament(*package, 3);

    ASSERT_NE(Event(QStringLiteral("MS45")), nullptr);
    ASSERT_NE(Event(QStringLiteral("MS")), nullptr) << "the open sheet must not be taken for the seniors' event";
    // The sizes 64 and 32 show which sheet reached which event; had the open sheet gone to MS45,
    // the 64 would stand there.
    EXPECT_EQ(Event(QStringLiteral("MS"))->FMainDrawSize, 64);
    EXPECT_EQ(Event(QStringLiteral("MS45"))->FMainDrawSize, 32);
}

// The composition follows from the number and kind of the main draw sheets together, not from one
// sheet: StructureId 2 marks a group, 1 a knock-out.
TEST_F(QVFTournamentImportTest, TheMainDrawSheetsGiveTheComposition)
{
    struct Case {
        const char* Name;
        std::vector<TSheet> Sheets;
        int Composition, Size;
    };
    const TSheet knockOut32{.DrawsizeFrom = 32};
    const TSheet group4{.StructureId = 2, .DrawsizeFrom = 4};
    const TSheet playoff{.StructureId = 1, .DrawsizeFrom = 4};
    // With groups and a play-off the size is the sum of the groups, 4 * 4 = 16, and the play-off's
    // 4 is not added. In the last case the sheets say 8 and 4 while 32 is expected, so that number
    // is the event's default and comes from no sheet.
    const Case cases[] = {
        {"one knock-out", {knockOut32}, dcElimination, 32},
        {"four groups and a play-off", {group4, group4, group4, group4, playoff}, dcRoundRobinPlayoff, 16},
        {"one group", {{.StructureId = 2, .DrawsizeFrom = 6}}, dcRoundRobin, 6},
        // two knock-outs fit no composition: the event keeps its federation defaults
        {"two knock-outs", {knockOut32, {.DrawsizeFrom = 8}}, dcElimination, 32},
        {"one group and a play-off", {{.StructureId = 2, .DrawsizeFrom = 8}, playoff}, dcElimination, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh file for each case keeps the event of the case before from being found again,
        // which would carry over its composition and break the count of one event.
        OpenSecondFile();
        auto package = NewPackage();
        TContract& t = AddTournament(*package);
        for (const TSheet& sheet : c.Sheets)
            AddSheet(t, sheet);
        FImport.ImportTournament(*package, 3);
        Reload();
        ASSERT_EQ(FTournament.Events->Count(), 1);
        TEvent* event = FTournament.Events->GetItem(0);
        EXPECT_EQ(event->FMainDrawComposition, c.Composition);
        EXPECT_EQ(event->FMainDrawSize, c.Size);
    }
}

// Groups and a knock-out: the knock-out is filled through the links of the group winners alone, in the juniors'
// edition as in the others. Where the draws made cannot take the file's groups into its knock-out, the import
// says so, naming the event.
TEST_F(QVFTournamentImportTest, GroupsAndAKnockOutAreLinkedAndWhatTheLinksLackIsNamed)
{
    struct Case {
        const char* Name;
        int Edition;
        std::vector<int> Groups;
        int KnockOut;
        int Linked;   // knock-out lines that take a group winner
        QString Note; // the start of the import's note; empty: none
    };
    // Four groups of 4 give four winners for a knock-out of 4. The groups 4 + 3 + 3 make 10
    // places, for which no groups are made, so nothing is linked. With a knock-out of 8 for four
    // groups, the draw still gets one line for each group winner, hence 4 lines and 4 links.
    const Case cases[] = {
        {"juniors, four groups into four", 2, {4, 4, 4, 4}, 4, 4, QString()},
        {"seniors, four groups into four", 6, {4, 4, 4, 4}, 4, 4, QString()},
        {"professional, two groups into two", 1, {4, 4}, 2, 2, QString()},
        {"juniors, groups of no supported sum",
         2,
         {4, 3, 3},
         4,
         0,
         QStringLiteral("BS18: the groups of the file (10 places in all) could not be made")},
        {"juniors, a knock-out of two a group",
         2,
         {4, 4, 4, 4},
         8,
         4,
         QStringLiteral("BS18: the file's knock-out has 8 places; \"Boys Singles Knock-Out\" is made with 4 lines")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The object lives to the end of the loop body, so the import, the reload and the checks
        // of a case all run under its edition.
        ScopedEdition edition(c.Edition);
        OpenSecondFile();
        auto package = NewPackage();
        TContract& t = AddTournament(*package, 3);
        for (const int size : c.Groups)
            AddSheet(t, {.PlayerTypeId = 4, .AgeCategoryId = 1, .StructureId = 2, .DrawsizeFrom = size});
        AddSheet(t, {.PlayerTypeId = 4, .AgeCategoryId = 1, .StructureId = 1, .DrawsizeFrom = c.KnockOut});
        // An import object of its own for each case, so that Notes() holds the notes of this case
        // and none from an earlier one.
        TQVFTournamentImport import;
        import.ImportTournament(*package, 3);
        // A case without a note demands an empty list. Otherwise there must be exactly one note,
        // and just its beginning is compared, so the wording after it may change freely.
        if (c.Note.isEmpty())
            EXPECT_EQ(import.Notes(), QStringList());
        else
            EXPECT_TRUE(import.Notes().size() == 1 && import.Notes().front().startsWith(c.Note))
                << import.Notes().join(u'|').toStdString();
        Reload();
        TEvent* event = Event(QStringLiteral("BS18"));
        ASSERT_NE(event, nullptr);
        int linked = 0;
        // Counts the rows of play-off draws that have no FSource1 and whose link asks for rank 1
        // of a round robin draw. A link to a second place or to another kind of draw does not
        // count. Draws without a stage are skipped before their stage type is read.
        for (const TDraw* draw : *event->FDraws)
            if (draw->FStage && draw->FStage->FStageType == stPlayoff)
                for (const TMatch* row : *draw->FMatches)
                    if (!row->FSource1 && row->FLink && row->FLink->FSourceRanking == 1 &&
                        row->FLink->FSourceDraw->IsRoundRobin())
                        ++linked;
        EXPECT_EQ(linked, c.Linked);
    }
}

// The qualifying size is taken from the later sheet, 16 instead of 32, while an end size of 0
// counts as not given and leaves the 8 of the earlier sheet. Size and end size are thus decided
// separately.
TEST_F(QVFTournamentImportTest, QualifyingAndConsolationSheetsGiveTheirSizesAndTheLaterSheetWins)
{
    auto package = NewPackage();
    TContract& t = AddTournament(*package);
    AddSheet(t, {.DrawsizeFrom = 32});
    AddSheet(t, {.ClassificationId = 2, .DrawsizeFrom = 32, .DrawsizeTo = 8});
    AddSheet(t, {.ClassificationId = 2, .DrawsizeFrom = 16, .DrawsizeTo = 0});
    // Classifications 60 and 106 both set the one consolation size, so the second of these sheets
    // replaces 8 with 16.
    AddSheet(t, {.ClassificationId = 60, .DrawsizeFrom = 8});
    AddSheet(t, {.ClassificationId = 106, .DrawsizeFrom = 16});
    FImport.ImportTournament(*package, 3);
    Reload();
    TEvent* event = Event(QStringLiteral("MS"));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->FQualDrawSize, 16);
    EXPECT_EQ(event->FQualEndSize, 8) << "a sheet without an end size keeps the one before";
    EXPECT_EQ(event->FConsolationSize, 16);
    EXPECT_TRUE(event->FSeparateSeeding) << "the seniors seed separately with a qualifying draw";
    // The stage must exist as well as the sizes, since the qualifying draws belong to it.
    EXPECT_NE(Stage(event, stQualifying), nullptr);
}

// The import's second argument selects whose sheets are applied. With 1 the women's sheet still
// makes its event, but neither its size nor any draw is taken over.
TEST_F(QVFTournamentImportTest, AMensKeyLeavesTheWomensEventsAlone)
{
    auto package = NewPackage();
    TContract& t = AddTournament(*package);
    AddSheet(t, {.PlayerTypeId = 1, .DrawsizeFrom = 16});
    // The 64 is deliberately unlike the default of 32; if the sheet were applied after all, the
    // size check below would show it.
    AddSheet(t, {.PlayerTypeId = 2, .DrawsizeFrom = 64});
    FImport.ImportTournament(*package, 1);
    Reload();
    EXPECT_EQ(Event(QStringLiteral("MS"))->FMainDrawSize, 16);
    EXPECT_EQ(Event(QStringLiteral("MS"))->FDraws->Count(), 1);
    TEvent* womens = Event(QStringLiteral("WS"));
    ASSERT_NE(womens, nullptr) << "the women's event is made all the same";
    EXPECT_EQ(womens->FMainDrawSize, 32) << "the federation's default size of a new singles event";
    EXPECT_EQ(womens->FDraws->Count(), 0);
}

// An id that matches none of the tournament's scoring formats must neither clear the stage's
// format nor replace it.
TEST_F(QVFTournamentImportTest, AScoringFormatIdTheTournamentLacksKeepsTheStagesFormat)
{
    TScoringFormat* best = AddScoringFormat(QStringLiteral("Best of three"));
    auto package = NewPackage();
    // Held as a reference into the package, so that the change of the id below reaches the second
    // import.
    TContract& sheet = AddSheet(AddTournament(*package), {.MatchScoringFormatId = best->ID()});
    FImport.ImportTournament(*package, 3);
    ASSERT_EQ(Stage(Event(QStringLiteral("MS")), stMainDraw)->FScoringFormat, best);

    // The table holds no format with this id, as the one format added here has best's id, which
    // lies 100 lower.
    sheet.SetInt("MatchScoringFormatId", best->ID() + 100);
    FImport.ImportTournament(*package, 3);
    ASSERT_EQ(Stage(Event(QStringLiteral("MS")), stMainDraw)->FScoringFormat, best);
    Reload();
    // After the reload the format is compared by its name, since the pointer best belongs to the
    // objects from before.
    const TScoringFormat* stored = Stage(Event(QStringLiteral("MS")), stMainDraw)->FScoringFormat;
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->FName, QStringLiteral("Best of three"));
}

// In edition 8 the event's name gets a prefix, QVF MD instead of MD, and the event carries a
// sub-grading that marks it as the federation's.
TEST_F(QVFTournamentImportTest, ABeachEventIsMarkedAsTheFederationsAndPlaysTheBeachFormat)
{
    ScopedEdition beach(8);
    // The format has to be in the tournament before the import, because the stages get it while
    // their event is being made.
    const QString format = AddScoringFormat(QStringLiteral("2 Tiebreak sets + match tiebreak"))->FName;
    auto package = NewPackage();
    TContract& t = AddTournament(*package);
    AddSheet(t, {.MatchTypeId = 2, .DrawsizeFrom = 16});
    AddSheet(t, {.MatchTypeId = 2, .ClassificationId = 2, .DrawsizeFrom = 8, .DrawsizeTo = 2});
    FImport.ImportTournament(*package, 3);
    Reload();
    TEvent* event = Event(QStringLiteral("QVF MD"));
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->QVFBeachEvent());
    EXPECT_EQ(event->FSubGrading2, QVFBeachSubGrading);
    EXPECT_TRUE(event->FSeparateSeeding) << "a qualifying sheet switches the separate seeding on";
    // The stages the event is made with; a qualifying stage comes later, with its draw.
    for (int stageType : {stMainDraw, stAlternates}) {
        TStage* stage = Stage(event, stageType);
        SCOPED_TRACE(stage->FName.toStdString());
        // A stage that cannot have draws must have no format at all, neither the normal one nor
        // the one for consolation; the others have the beach format in both places.
        const QString expected = stage->CanHaveDraws() ? format : QString();
        EXPECT_EQ(stage->FScoringFormat ? stage->FScoringFormat->FName : QString(), expected);
        EXPECT_EQ(stage->FScoringFormatCons ? stage->FScoringFormatCons->FName : QString(), expected);
    }

    // An event added directly is not marked, although the beach edition is still in force: the
    // mark comes from the import and not from the edition alone.
    TEvent* plain = FTournament.Events->Add();
    EXPECT_FALSE(plain->QVFBeachEvent());
}

// Both sheets are men's singles without an age category, so the grading is all that tells them
// apart. Without it in the lookup the second sheet would find the event of the first and overwrite
// its size 8 with 4. The second event's name gets a 2 to stay distinct.
TEST_F(QVFTournamentImportTest, TheWheelchairEditionKeepsTheGradingOfItsSheets)
{
    ScopedEdition wheelchair(7);
    auto package = NewPackage();
    TContract& t = AddTournament(*package);
    AddSheet(t, {.DrawsizeFrom = 8, .WheelchairDrawTypeId = 3});
    AddSheet(t, {.DrawsizeFrom = 4, .WheelchairDrawTypeId = 4});
    FImport.ImportTournament(*package, 3);
    Reload();
    ASSERT_NE(Event(QStringLiteral("MS")), nullptr);
    ASSERT_NE(Event(QStringLiteral("MS2")), nullptr);
    EXPECT_EQ(Event(QStringLiteral("MS"))->FGrading, 3);
    EXPECT_EQ(Event(QStringLiteral("MS2"))->FGrading, 4);
    EXPECT_EQ(Event(QStringLiteral("MS"))->FMainDrawSize, 8);
    EXPECT_EQ(Event(QStringLiteral("MS2"))->FMainDrawSize, 4);
}

// Events are made here directly through CreateEvent, without a package, so what is checked are the
// defaults of a new event and not values from a sheet.
TEST_F(QVFTournamentImportTest, ProfessionalDoublesAndJuniorQualifyingStagesPlayFormatTwo)
{
    for (int edition : {1, 2}) {
        SCOPED_TRACE(edition);
        // A new file also starts without the formats added in the pass before, which the check on
        // the id below needs.
        OpenSecondFile();
        ScopedEdition scoped(edition);
        AddScoringFormat(QStringLiteral("One"));
        TScoringFormat* two = AddScoringFormat(QStringLiteral("Two"));
        // The rule under test goes by the id 2 and not by the name, so \"One\" must be added
        // first. If the ids came out differently, the checks below would say nothing.
        ASSERT_EQ(two->ID(), 2);
        TEvent* doubles = FImport.CreateEvent(2, 2, 0, 0);
        TEvent* singles = FImport.CreateEvent(1, 1, 0, 0);
        EXPECT_EQ(Stage(doubles, stMainDraw)->FScoringFormat, two);
        EXPECT_FALSE(doubles->FSeparateSeeding);
        EXPECT_TRUE(singles->FSeparateSeeding);
        ASSERT_NE(Stage(singles, stQualifying), nullptr);
        // In these editions a new singles event has its qualifying stage at once. That stage plays
        // format two while the main draw of the same event does not.
        EXPECT_EQ(Stage(singles, stQualifying)->FScoringFormat, two);
        EXPECT_NE(Stage(singles, stMainDraw)->FScoringFormat, two);
    }
}

// --- settings

QString Setting(const char* name)
{
    // The default stands for a setting that is not there, so a test can tell a setting never
    // written from one written as an empty text.
    return ReadSettingString(QLatin1String(name), QStringLiteral("<none>"));
}

// With tennis category 1 the values go to the settings ending in Mens, and the women's id and
// completion flag stay unwritten. Several values are also converted on the way: the country code,
// the region, the currency and the prize money.
TEST_F(QVFTournamentImportTest, TheMensTournamentWritesItsSettingsUnderTheirExactNames)
{
    TCountry* usa = nullptr;
    for (TCountry* country : *FTournament.Countries)
        if (country->FCode == QLatin1String("USA"))
            usa = country;
    ASSERT_NE(usa, nullptr);
    // The package carries the ISO code while the settings are expected to hold FCode, so an empty
    // ISO code would leave the import nothing to look the country up by.
    ASSERT_FALSE(usa->FISOCode.isEmpty());

    auto package = NewPackage();
    TContract& t = AddTournament(*package, 1);
    t.SetInt("TournamentCategoryId", 27);
    t.SetString("Location", QStringLiteral("Dallas"));
    t.SetInt("CalendarYear", 2026);
    t.SetString("CountryCode", usa->FISOCode);
    t.SetString("MediaName", QStringLiteral("Dallas Open"));
    t.SetBoolean("HospitalityPaidFlag", true);
    t.SetDecimal("PrizeMoney", {QStringLiteral("25000.5")});
    t.SetInt("PrizeMoneyCurrencyTypeId", 3);
    // The director gets a family name alone and the referee both names, so the two cover a joined
    // name, \"Rita Ross\", and one without a stray space, \"Hale\".
    TContract& supplementary = t.NewContract("TournamentSupplementary");
    TContract& director = supplementary.NewContract("TournamentDirector");
    director.SetString("FamilyName", QStringLiteral("Hale"));
    director.SetString("OnsiteTelephoneNumber", QStringLiteral("+1 555 0100"));
    director.SetString("EmailAddress", QStringLiteral("hale@example.org"));
    TContract& referee = supplementary.NewContract("TournamentReferee");
    referee.SetString("GivenName", QStringLiteral("Rita"));
    referee.SetString("FamilyName", QStringLiteral("Ross"));
    referee.SetString("EmailAddress", QStringLiteral("ross@example.org"));
    FImport.ImportTournament(*package, 1);

    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Category"), 0), 27);
    // The test sets no start date itself; this is the one AddTournament gives.
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("WeekOf"), 0), EncodeDate(2026, 6, 10));
    EXPECT_EQ(Setting("Location"), QStringLiteral("Dallas"));
    EXPECT_EQ(Setting("LocationCity"), QStringLiteral("Dallas"));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("TournamentYear"), 0), 2026);
    EXPECT_EQ(Setting("HostNation"), QStringLiteral("USA"));
    EXPECT_EQ(Setting("LocationCountry"), QStringLiteral("USA"));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Region"), -1), 2);
    EXPECT_EQ(Setting("PrizeMoneyCurrency"), QStringLiteral("<none>")) << "only with region 1";
    EXPECT_EQ(Setting("TournamentIDMens"), QStringLiteral("T-2026-1"));
    // Read by SQL with the name written out, so that the check is on the spelling in the table
    // itself.
    EXPECT_EQ(Scalar(QStringLiteral("select value from Settings where name = 'TournamentnameMens'")).toString(),
              QStringLiteral("Dallas Open"))
        << "the men's name with a small n";
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("HospitalityMens"), false));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PrizeMoneyMens"), 0), 25000) << "a half rounds to the even";
    // The amount must also reach the tournament's object in memory, not just the stored setting.
    EXPECT_EQ(FTournament.MensInformation->FPrizeMoney, 25000);
    EXPECT_EQ(Setting("CurrencyMens"), QStringLiteral("GBP"));
    EXPECT_EQ(Setting("TournamentIDWomens"), QStringLiteral("<none>"));
    EXPECT_EQ(Scalar(QStringLiteral("select value from Settings where name = 'director'")).toString(),
              QStringLiteral("Hale"))
        << "a director without given name is his family name";
    EXPECT_EQ(Setting("DirectorPhone"), QStringLiteral("+1 555 0100"));
    EXPECT_EQ(Setting("DirectorEmail"), QStringLiteral("hale@example.org"));
    EXPECT_EQ(Setting("Referee"), QStringLiteral("Rita Ross"));
    EXPECT_EQ(Setting("RefereeEmail"), QStringLiteral("ross@example.org"));
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("ImportCompleteMens"), false));
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("ImportCompleteWomens"), false));
}

// RegionId 13 is stored as region 1, and that region is the condition for PrizeMoneyCurrency,
// which is expected to be 1 here although the package's currency code is 9.
TEST_F(QVFTournamentImportTest, TheWomensTournamentUsesItsOwnNamesAndRegionOneItsCurrency)
{
    auto package = NewPackage();
    TContract& t = AddTournament(*package, 2);
    t.SetString("MediaName", QStringLiteral("Ladies Open"));
    t.SetInt("RegionId", 13);
    t.SetDecimal("PrizeMoney", {QStringLiteral("60000")});
    t.SetInt("PrizeMoneyCurrencyTypeId", 9);
    FImport.ImportTournament(*package, 2);
    EXPECT_EQ(Scalar(QStringLiteral("select value from Settings where name = 'TournamentNameWomens'")).toString(),
              QStringLiteral("Ladies Open"))
        << "the women's name with a capital N";
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Region"), -1), 1);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PrizeMoneyCurrency"), -1), 1);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PrizeMoneyWomens"), 0), 60000);
    EXPECT_EQ(FTournament.WomensInformation->FPrizeMoney, 60000);
    EXPECT_EQ(Setting("CurrencyWomens"), QStringLiteral("<none>")) << "an unknown currency code writes none";
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("ImportCompleteWomens"), false));
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("ImportCompleteMens"), false));
}

// The entry category is 7 and the tournament category 21, so the expected type shows its source:
// tennis category 4 takes the entry category, 5 and 6 take the tournament category, and 3 writes
// no type.
TEST_F(QVFTournamentImportTest, OtherTennisCategoriesWriteBothGendersAndTheirTournamentType)
{
    struct Case {
        int TennisCategoryId;
        int TournamentType; // -1 none
    };
    for (const Case& c : {Case{3, -1}, Case{4, 7}, Case{5, 21}, Case{6, 21}}) {
        SCOPED_TRACE(c.TennisCategoryId);
        OpenSecondFile();
        auto package = NewPackage();
        TContract& t = AddTournament(*package, c.TennisCategoryId);
        t.SetInt("TournamentCategoryId", 21);
        t.SetInt("TournamentEntryCategoryId", 7);
        t.SetString("MediaName", QStringLiteral("Beach Cup"));
        t.SetInt("RegionId", 13);
        FImport.ImportTournament(*package, 3);
        EXPECT_EQ(Setting("TournamentIDMens"), QStringLiteral("T-2026-1"));
        EXPECT_EQ(Setting("TournamentIDWomens"), QStringLiteral("T-2026-1"));
        EXPECT_EQ(Setting("Tournament"), QStringLiteral("Beach Cup"));
        // The same RegionId 13 gives region 1 in a women's tournament; in these categories no
        // region is written at all.
        EXPECT_EQ(Setting("Region"), QStringLiteral("<none>"));
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("TournamentType"), -1), c.TournamentType);
        EXPECT_TRUE(ReadSettingBool(QStringLiteral("ImportCompleteMens"), false));
        EXPECT_TRUE(ReadSettingBool(QStringLiteral("ImportCompleteWomens"), false));
    }
}

// Every row gets a list dated with its own day, 1 to 20 January, so a date that lands in the wrong
// setting is noticed at once.
TEST_F(QVFTournamentImportTest, EveryRankingListThatFitsARowWritesItsDateToThatRowsSetting)
{
    struct Row {
        bool Seeding;
        int Body, Player, Rule, Age, Category, TennisCategory;
        const char* Setting;
    };
    // The professional rows use body 2 or 3, the others body 1. In the last two rows the remaining
    // codes are all 9, which shows that tennis category 5 or 6 alone decides there.
    const Row rows[] = {
        {false, 2, 1, 1, 0, 1, 1, "AcceptProRankingDateMens"}, {false, 1, 1, 1, 0, 1, 1, "AcceptRankingDateMens"},
        {false, 1, 1, 2, 0, 2, 1, "AcceptRankingDateMD"},      {false, 3, 2, 1, 0, 1, 1, "AcceptProRankingDateWomens"},
        {false, 1, 2, 1, 0, 1, 1, "AcceptRankingDateWomens"},  {false, 1, 2, 2, 0, 2, 1, "AcceptRankingDateWD"},
        {false, 1, 4, 1, 1, 3, 1, "AcceptRankingDateBoys"},    {false, 1, 5, 1, 1, 3, 1, "AcceptRankingDateGirls"},
        {true, 3, 1, 1, 0, 1, 1, "SeedProRankingDateMens"},    {true, 2, 1, 2, 0, 2, 1, "SeedProRankingDateMD"},
        {true, 1, 1, 1, 0, 1, 1, "SeedRankingDateMens"},       {true, 1, 1, 2, 0, 2, 1, "SeedRankingDateMD"},
        {true, 2, 2, 1, 0, 1, 1, "SeedProRankingDateWomens"},  {true, 3, 2, 2, 0, 2, 1, "SeedProRankingDateWD"},
        {true, 1, 2, 1, 0, 1, 1, "SeedRankingDateWomens"},     {true, 1, 2, 2, 0, 2, 1, "SeedRankingDateWD"},
        {true, 1, 4, 1, 1, 3, 1, "SeedRankingDateBoys"},       {true, 1, 5, 1, 1, 3, 1, "SeedRankingDateGirls"},
        {true, 9, 9, 9, 9, 9, 5, "SeedRankingDateWheelchair"}, {true, 9, 9, 9, 9, 9, 6, "SeedRankingDateBeach"},
    };
    auto package = NewPackage();
    TContract& t = AddTournament(*package);
    int day = 1;
    const auto addList = [&](bool seeding, int body, int player, int rule, int age, int category, int tennisCategory,
                             int listDay) {
        // Each list sits in a rule of its own, because the match type is read from the rule and
        // not from the list.
        TContract& r = t.AddItem("TournamentRankingProcessingRules");
        r.SetInt("MatchTypeId", rule);
        TContract& list = r.AddItem(seeding ? "SeedingRankings" : "EntryRankings");
        list.SetInt("TennisBodyId", body);
        list.SetInt("PlayerTypeId", player);
        list.SetInt("AgeCategoryId", age);
        list.SetInt("RankCategoryId", category);
        list.SetInt("TennisCategoryId", tennisCategory);
        list.SetDateTime("RankDate", ServiceDate(2026, 1, listDay));
    };
    for (const Row& row : rows)
        addList(row.Seeding, row.Body, row.Player, row.Rule, row.Age, row.Category, row.TennisCategory, day++);
    // Lists that fit no row: the wrong body, a professional doubles list for acceptance (only seeding has
    // one), a rule of another match type.
    addList(false, 4, 1, 1, 0, 1, 1, 28);
    // These are the codes of the SeedProRankingDateMD row; the one difference is that the list is
    // for acceptance.
    addList(false, 2, 1, 2, 0, 2, 1, 28);
    // Differs from the AcceptRankingDateMens row in the rule's match type, and from
    // AcceptRankingDateMD in the rank category, so it fits neither.
    addList(false, 1, 1, 2, 0, 1, 1, 28);
    FImport.ImportTournament(*package, 3);

    // Starts again at 1 to walk the rows in the order in which their dates were given out.
    day = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Setting);
        EXPECT_EQ(ReadSettingFloat(QLatin1String(row.Setting), 0), EncodeDate(2026, 1, day++));
    }
    // Searches by value and not by name, so a misfit list is found under whatever setting it was
    // written. The 28th is free for this because the rows end at the 20th.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from SettingsFloat where value = %1")
                         .arg(EncodeDate(2026, 1, 28), 0, 'f', 1))
                  .toInt(),
              0)
        << "a list that fits no row writes nothing";
}

// The classification chooses between the main and the qualifying setting, the player type between
// men and women.
TEST_F(QVFTournamentImportTest, MainAndQualifyingSheetsOfSinglesGiveTheirStartDates)
{
    auto package = NewPackage();
    TContract& t = AddTournament(*package);
    AddSheet(t, {.PlayerTypeId = 1, .StartDay = 12});
    AddSheet(t, {.PlayerTypeId = 1, .ClassificationId = 2, .DrawsizeFrom = 16, .StartDay = 10});
    AddSheet(t, {.PlayerTypeId = 5, .AgeCategoryId = 1, .StartDay = 13});
    // The doubles start on the 11th, two days before the girls' singles, so counting them would
    // give an earlier date than the expected 13th.
    AddSheet(t, {.MatchTypeId = 2, .PlayerTypeId = 2, .StartDay = 11});
    FImport.ImportTournament(*package, 3);
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("MensSiMainDrawStart"), 0), EncodeDate(2026, 6, 12));
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("MensSiQualDrawStart"), 0), EncodeDate(2026, 6, 10));
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("WomensSiMainDrawStart"), 0), EncodeDate(2026, 6, 13))
        << "girls' singles count as the women's, doubles not at all";
}

// --- the two sources' differences

TEST_F(QVFTournamentImportTest, ThePrizeMoneyRoundsHalvesToEvenFromTheServiceAndIsCutFromTheFile)
{
    struct Case {
        const char* Text;
        int Service, File;
    };
    const Case cases[] = {{"25000.5", 25000, 25000},
                          {"15000.50", 15000, 15000},
                          {"25001.5", 25002, 25001},
                          {"15000.7", 15001, 15000},
                          {"abc", 0, 0},
                          {"", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(QVFServicePrizeMoney(QLatin1String(c.Text)), c.Service);
        EXPECT_EQ(QVFFilePrizeMoney(QLatin1String(c.Text)), c.File);
    }
}

// The same package goes through both ways in, first as a file and then from the service, so
// differing results come from the way and not from the data.
TEST_F(QVFTournamentImportTest, TheFileGivesItsPrizeMoneyCutAndItsEndFromTheSheetsToo)
{
    auto package = NewPackage();
    TContract& t = AddTournament(*package, 1);
    t.SetDecimal("PrizeMoney", {QStringLiteral("15000.50")});
    t.SetInt("PrizeMoneyCurrencyTypeId", 2);
    TContract& sheet = AddSheet(t, {.StartDay = 9});
    // The sheet ends two days after the tournament's 16 June. The file import extends the days to
    // the 18th for it, the service import does not.
    sheet.SetDateTime("EndDate", ServiceDate(2026, 6, 18));
    ASSERT_TRUE(FImport.ImportTournamentXML(TournamentFile(*package), 1));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PrizeMoneyMens"), 0), 15000);
    EXPECT_EQ(Setting("CurrencyMens"), QStringLiteral("EUR")) << "read from the file's PrizeMoneyCurrencyTypeID";
    EXPECT_EQ(Days(), June(9, 18));
    ASSERT_NE(Event(QStringLiteral("MS")), nullptr);
    EXPECT_EQ(Event(QStringLiteral("MS"))->FDraws->Count(), 1);

    // The first file already has days up to the 18th, which would hide where the service's import
    // ends.
    OpenSecondFile();
    FImport.ImportTournament(*package, 1);
    EXPECT_EQ(Days(), June(9, 16)) << "the service's end comes from the tournament and its details only";
}

// A file whose tour places no key keeps the key it was imported with for the key type's gender; a key the
// tour placed is left as it is.
TEST_F(QVFTournamentImportTest, AFileWhoseTourPlacesNoKeyKeepsItsKeyForTheKeyType)
{
    const struct {
        int TennisCategoryId;
        int KeyType;
        const char* Mens;
        const char* Womens;
    } cases[] = {
        {0, 4, "T-2026-1", "<none>"},
        {7, 4, "T-2026-1", "<none>"},
        {0, 2, "<none>", "T-2026-1"},
        {2, 1, "<none>", "T-2026-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tour " << c.TennisCategoryId << ", key type " << c.KeyType);
        OpenSecondFile();
        auto package = NewPackage();
        AddSheet(AddTournament(*package, c.TennisCategoryId), {});
        ASSERT_TRUE(FImport.ImportTournamentXML(TournamentFile(*package), c.KeyType));
        EXPECT_EQ(Setting("TournamentIDMens"), QLatin1String(c.Mens));
        EXPECT_EQ(Setting("TournamentIDWomens"), QLatin1String(c.Womens));
    }
}

// Each incomplete file must be refused as a whole, with false as the result and no day, event or
// setting written. The cases can share one tournament file for that very reason.
TEST_F(QVFTournamentImportTest, AFileWithoutATournamentWithDetailsChangesNothing)
{
    auto package = NewPackage();
    AddSheet(AddTournament(*package), {});
    // Kept unchanged for the last import; the cases work on copies because replace alters the
    // string it is called on.
    const QString complete = TournamentFile(*package);
    const struct {
        const char* Name;
        QString Xml;
    } cases[] = {
        {"empty", QString()},
        {"no Tournaments", QString(complete).replace(QStringLiteral("Tournaments>"), QStringLiteral("Other>"))},
        {"no tournament", QString(complete).replace(QStringLiteral("TournamentDataContractV1"), QStringLiteral("X"))},
        {"no details",
         QString(complete).replace(QStringLiteral("TournamentDetails>"), QStringLiteral("OtherDetails>"))},
    };
    // The file may hold settings before any import, so the checks compare with this count and not
    // with zero.
    const int settings = Count(QStringLiteral("Settings")) + Count(QStringLiteral("SettingsFloat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(FImport.ImportTournamentXML(c.Xml, 3));
        EXPECT_EQ(FTournament.TournamentDays->Count(), 0);
        EXPECT_EQ(FTournament.Events->Count(), 0);
        EXPECT_EQ(Count(QStringLiteral("Settings")) + Count(QStringLiteral("SettingsFloat")), settings);
    }
    // The complete text is accepted by the same tournament file, so the refusals above come from
    // the renamed elements.
    EXPECT_TRUE(FImport.ImportTournamentXML(complete, 3));
    EXPECT_EQ(FTournament.Events->Count(), 1);
}

// A time without a zone is read like one with Z, so the day does not shift with the computer's own
// time zone. Dates that cannot be read give 0 and no error.
TEST_F(QVFTournamentImportTest, ServiceDatesAreTakenAsUTC)
{
    EXPECT_EQ(QVFServiceDate(QStringLiteral("2026-06-10T00:00:00")), EncodeDate(2026, 6, 10));
    EXPECT_EQ(QVFServiceDate(QStringLiteral("2026-06-10T00:00:00Z")), EncodeDate(2026, 6, 10));
    // An offset is subtracted: 01:00 at +02:00 is 23:00 UTC on the day before, so the date itself
    // changes to 9 June.
    EXPECT_EQ(QVFServiceDate(QStringLiteral("2026-06-10T01:00:00+02:00")),
              EncodeDate(2026, 6, 9) + EncodeTime(23, 0, 0, 0));
    EXPECT_EQ(QVFServiceDate(QStringLiteral("no date")), 0);

    TSimpleXML xml;
    xml.LoadFromString(QStringLiteral("<r><a>2026-06-10T00:00:00</a><b>2026-00-10</b><c>June</c><d></d></r>"));
    // The node belongs to the document in xml, which must therefore stay alive as long as root is
    // used.
    const TXMLNode* root = xml.Document()->Nodes().Items(0);
    EXPECT_EQ(QVFFileDate(root, QStringLiteral("a")), EncodeDate(2026, 6, 10));
    // Month 00, plain text, an empty element and a missing one all give 0, so a caller cannot tell
    // them apart by the result.
    EXPECT_EQ(QVFFileDate(root, QStringLiteral("b")), 0);
    EXPECT_EQ(QVFFileDate(root, QStringLiteral("c")), 0);
    EXPECT_EQ(QVFFileDate(root, QStringLiteral("d")), 0);
    EXPECT_EQ(QVFFileDate(root, QStringLiteral("missing")), 0);
}

} // namespace
