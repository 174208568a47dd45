// Building a tournament from a downloaded setup, on copies of the empty tournament file: the reply is put
// together from the service's items and groups, stored and built as the setup wizard does, and what reached
// the file is read back after reopening it.
#include "online/TournamentSetup.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "tests/database/TableFixture.h"
#include "tests/online/OnlineReply.h"
#include "tests/online/PrintQString.h"

#include <QSet>

using namespace reply;

namespace {

// The organisation number used where grading matters: with it a singles event of grading 3 is
// seeded separately, while organisation 0 leaves the same event alone.
constexpr int kKNLTB = 104;

QString Draws(std::initializer_list<QString> draws)
{
    return G(QStringLiteral("Draws"), draws);
}
// One draw definition: name, draw type, size, consolation type, stage type (end size 0).
QString DrawDefinition(const QString& name, int drawType, int size, int consolation, int stageType, int endSize = 0)
{
    // The type numbers are the service's, not the program's: draw type 0 is stored as elimination,
    // 3 as round robin and 9 as qualifying. Stage type 1 is the main draw and 2 the qualifying.
    return G(QStringLiteral("Draw"),
             {S("Name", name), I("DrawTypeID", drawType), I("DrawSize", size), I("DrawEndSize", endSize),
              I("ConsolationTypeID", consolation), I("StageTypeID", stageType)});
}
QString Setting(int id, const QString& valueItem)
{
    // The value comes in as a finished item, because settings differ in type: the caller picks I,
    // B or S to suit the id.
    return G(QStringLiteral("Setting"), {I("ID", id), valueItem});
}
QString Venue(const QString& name, int courts, const QString& country = QString())
{
    // The country may be left empty; the first venue's country is what becomes the HostNation
    // setting.
    return G(QStringLiteral("Venue"),
             {S("name", name), S("City", QStringLiteral("Breda")), S("Country", country), I("NumCourts", courts)});
}

// Ties the in-memory tournament to the test's database file and plays downloads into it. FReply is
// the one document that Download refills; a test calls Reload when it wants to see what was really
// stored and not what the objects still hold.
class TournamentSetupTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        // Hands the model's commits on to the data module, so that its changes are committed in
        // the file that Reload and the SQL checks read.
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        Reload();
    }
    void TearDown() override
    {
        // A global that one test turns on; it is reset here so that a failed assertion in that
        // test cannot leave it set for the next one.
        UseCourtSurfaces = false;
        TableTest::TearDown();
    }
    // The file read again, as a later session finds it.
    void Reload()
    {
        // Emptied first so that the file is read into a clean tournament. Treat event and draw
        // pointers taken earlier as stale and look them up again, as the tests do through Event().
        FTournament.Clear();
        // An ASSERT in a helper leaves only the helper: the test is marked as failed but goes on.
        ASSERT_EQ(FModule.OpenTournament(1), 0);
        // Given again after each load, so the number chosen with SetOrganization holds for the
        // whole test.
        FTournament.FOrganization = FOrganization;
    }
    void SetOrganization(int organization)
    {
        // Kept in two places: this copy survives Reload, the one in the tournament takes effect at
        // once. Call it before the download that depends on it.
        FOrganization = organization;
        FTournament.FOrganization = organization;
    }

    // The reply's result group holds these items and groups; the download is stored and built as the
    // wizard does at the end of its linking page.
    void Download(std::initializer_list<QString> parts)
    {
        // Replaces what the previous download left in the document, so a test can call Download
        // several times.
        LoadReply(FReply, parts);
        // A new setup object for each download, so what carries over between two downloads is the
        // tournament and its file, as with two separate wizard runs.
        TTournamentSetup setup(FReply);
        setup.StoreTournamentInformation();
        setup.BuildTournament();
    }
    // Finds an event by the code the service gave it. There is no result for an unknown code, so
    // tests assert on the pointer before they use it.
    TEvent* Event(const QString& foreignID) const { return FTournament.Events->ItemByForeignID(foreignID); }

    TXZJSync FReply{QString::fromLatin1(TournamentSetupAction)};
    int FOrganization = 0;
};

// The setup of the tests that build everything: two days, a venue of twelve courts, a league type and three
// events with their draw definitions (a full feed-in consolation among them).
QStringList FullSetup()
{
    // Returned as a list and not as an initializer list, so the very same parts can be downloaded
    // twice. The codes E-HE, E-DE, E-HD and JUN are what the second download has to recognise.
    return {
        S("Number", QStringLiteral("T-100")),
        S("Name", QStringLiteral("Open Breda")),
        S("Code", QStringLiteral("WEB-1")),
        D("StartDate", 2026, 6, 6),
        D("EndDate", 2026, 6, 7),
        G("Venues", {Venue(QStringLiteral("Sportpark Noord"), 12, QStringLiteral("NED"))}),
        G("LeagueTypes", {G("LeagueType", {S("Code", QStringLiteral("JUN")), S("Name", QStringLiteral("Juniors")),
                                           I("GenderID", 1), I("GameTypeID", 1), F("Fee", QStringLiteral("7.5"))})}),
        G("Events", {G("Event", {S("Code", QStringLiteral("E-HE")), S("Name", QStringLiteral("HE")), I("GenderID", 1),
                                 I("GameTypeID", 1), I("GradingID", 2), S("LeagueTypeCode", QStringLiteral("JUN")),
                                 Draws({DrawDefinition(QStringLiteral("HE Main"), 0, 16, 3, 1)})}),
                     G("Event", {S("Code", QStringLiteral("E-DE")), S("Name", QStringLiteral("DE")), I("GenderID", 2),
                                 I("GameTypeID", 1), I("GradingID", 2),
                                 Draws({DrawDefinition(QStringLiteral("DE Main"), 0, 8, 1, 1),
                                        DrawDefinition(QStringLiteral("DE Qual"), 9, 16, 0, 2, 4)})}),
                     G("Event", {S("Code", QStringLiteral("E-HD")), S("Name", QStringLiteral("HD")), I("GenderID", 1),
                                 I("GameTypeID", 2), I("GradingID", 2),
                                 Draws({DrawDefinition(QStringLiteral("HD Groups"), 3, 4, 0, 1)})})}),
    };
}

void DownloadList(TXZJSync& document, const QStringList& parts)
{
    // Does the work of LoadReply for parts that are only known as a list: joins them and wraps
    // them in a Result group by hand.
    document.LoadFromString(QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML><GROUP ID="Result">)") +
                            parts.join(QString()) + QStringLiteral("</GROUP></ORVANEXML>"));
    TTournamentSetup setup(document);
    setup.StoreTournamentInformation();
    setup.BuildTournament();
}

} // namespace

TEST_F(TournamentSetupTest, ASetupBuildsDaysLocationCourtsLeagueEventsAndDrawsAndASecondDownloadAddsNothing)
{
    // The organisation has to be known before the setup is built, since event rules depend on it.
    SetOrganization(kKNLTB);
    DownloadList(FReply, FullSetup());
    Reload();

    // Both ends of the range count as days: 6 and 7 June give two rows.
    EXPECT_EQ(FirstColumn("select tournamentday from tournamentday order by tournamentday"),
              (QStringList{QString::number(EncodeDate(2026, 6, 6)), QString::number(EncodeDate(2026, 6, 7))}));
    EXPECT_EQ(FirstColumn("select name from location"), QStringList{"Sportpark Noord"});
    // Twelve courts need two digits, so the names run from 01 to 12. With nine or fewer no zero is
    // put in front, as the test on court numbering shows.
    QStringList twelve;
    for (int k = 1; k <= 12; ++k)
        twelve << QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(FirstColumn("select name from court order by sortorder"), twelve);
    EXPECT_EQ(FirstColumn("select name from league"), QStringList{"Juniors"});
    EXPECT_EQ(FirstColumn("select foreignid from event order by id"), (QStringList{"E-HE", "E-DE", "E-HD"}));
    ASSERT_NE(Event("E-DE"), nullptr);
    // The DE event has a definition with stage type 2, and that is what makes its qualifying
    // stage.
    EXPECT_NE(Event("E-DE")->FStages->ItemByStageType(stQualifying), nullptr);
    // Compares pointers: the event must refer to the league object in the tournament's own list,
    // found by the code JUN.
    EXPECT_EQ(Event("E-HE")->FLeague, FTournament.Leagues->ItemByForeignID(QStringLiteral("JUN")));
    // The full feed-in definition gives a draw without consolation; the first-round one keeps its own.
    EXPECT_EQ(Rows("select d.name, d.drawtype, d.drawsize, d.consolation, s.stagetype from draw d "
                   "join stage s on s.id = d.stage order by d.id",
                   QStringLiteral("0")),
              (QList<QStringList>{{"HE Main", "1", "16", "0", "1"},
                                  {"DE Main", "1", "8", "1", "1"},
                                  {"DE Qual", "6", "16", "0", "2"},
                                  {"HD Groups", "2", "4", "0", "1"}}));
    EXPECT_GT(Count("playermatch"), 0) << "the draws' rows are made with them";
    // Both settings come from the first venue of the reply.
    EXPECT_EQ(ReadSettingString(QStringLiteral("Location"), QString()), QStringLiteral("Sportpark Noord"));
    EXPECT_EQ(ReadSettingString(QStringLiteral("HostNation"), QString()), QStringLiteral("NED"));

    // Noted before the second download, because the number follows from the draw sizes and only
    // has to stay the same.
    const int matches = Count("playermatch");
    // The same reply once more: everything must be recognised as present. Twice the counts below
    // would mean that a lookup by code or name failed.
    DownloadList(FReply, FullSetup());
    Reload();
    EXPECT_EQ(Count("tournamentday"), 2);
    EXPECT_EQ(Count("location"), 1);
    EXPECT_EQ(Count("court"), 12);
    EXPECT_EQ(Count("league"), 1);
    EXPECT_EQ(Count("event"), 3);
    EXPECT_EQ(Count("draw"), 4);
    EXPECT_EQ(Count("playermatch"), matches);
    // The condition rides along in the table argument. One row of this type means the download
    // renewed its own record and did not add a second.
    EXPECT_EQ(Count("tournamentinformation where informationtype = 5"), 1);
}

TEST_F(TournamentSetupTest, AFullFeedInDefinitionFindsTheDrawItMadeBefore)
{
    SetOrganization(kKNLTB);
    TEvent* event = FTournament.Events->Add();
    event->FName = QStringLiteral("HE");
    event->FEventType = gtSingles;
    event->Save();
    // This gives the event its stages; the main stage is looked up right after it.
    event->CheckStages();
    TStage* main = event->FStages->ItemByStageType(stMainDraw);
    ASSERT_NE(main, nullptr);
    TTournamentSetup setup(FReply);
    // The first run makes two draws and the second must find both. A full feed-in draw is stored
    // with consolation 0, so a search for the definition's own value would miss it and add a third
    // draw. The first-round draw has the same name but another consolation, so it counts as a
    // different draw.
    for (int run = 0; run < 2; ++run) {
        setup.AddDefinitionDraw(event, QStringLiteral("HE Main"), main, ctFullFeedIn, 0, 16, 0);
        setup.AddDefinitionDraw(event, QStringLiteral("HE Main"), main, ctFirstRound, 0, 16, 0);
    }
    EXPECT_EQ(Rows("select name, consolation from draw order by id", QStringLiteral("0")),
              (QList<QStringList>{{"HE Main", "0"}, {"HE Main", "1"}}));
}

TEST(TournamentSetupNumbers, DefinitionNumbersMapToTheProgramsOwn)
{
    // Number 1 and the unknown 5 both end as dtNone, so an unfamiliar number gives a draw without
    // type and not an error.
    const std::pair<int, TDrawType> drawTypes[] = {{0, dtElimination}, {1, dtNone},       {2, dtMonrad},
                                                   {3, dtRoundRobin},  {9, dtQualifying}, {5, dtNone}};
    for (const auto& [id, type] : drawTypes)
        EXPECT_EQ(DefinitionDrawType(id), type) << id;
    // Full feed-in (3) has no counterpart and becomes ctNone, just like the unknown 5.
    const std::pair<int, int> consolations[] = {{0, ctNone}, {1, ctFirstRound}, {2, ctFirstMatch},
                                                {3, ctNone}, {4, ctCustom},     {5, ctNone}};
    for (const auto& [id, consolation] : consolations)
        EXPECT_EQ(DefinitionConsolation(id), consolation) << id;
    // The size is the number of first-round matches in the main draw. A draw of 16 has 8, but a
    // draw of 12 fills a bracket of 16 with 4 byes, so 8 players meet in 4 matches. Sizes outside
    // the list, such as 6 and 0, give 0.
    const std::pair<int, int> consolationSizes[] = {{4, 2},   {8, 4},   {12, 4},  {16, 8},   {24, 8}, {32, 16},
                                                    {48, 16}, {64, 32}, {96, 32}, {128, 64}, {6, 0},  {0, 0}};
    for (const auto& [main, size] : consolationSizes)
        EXPECT_EQ(ConsolationSizeOfMainDraw(main), size) << main;
}

TEST_F(TournamentSetupTest, ADrawTypeTheProgramDoesNotKnowGivesADrawWithoutType)
{
    TEvent* event = FTournament.Events->Add();
    event->FName = QStringLiteral("HE");
    event->FEventType = gtSingles;
    event->Save();
    event->CheckStages();
    // The last argument is the definition's draw type; 1 is a number that maps to dtNone.
    TTournamentSetup(FReply).AddDefinitionDraw(event, QStringLiteral("Main"),
                                               event->FStages->ItemByStageType(stMainDraw), 0, 0, 8, 1);
    // The draw is still made: an unknown type does not drop the definition.
    ASSERT_EQ(event->FDraws->Count(), 1);
    EXPECT_EQ(event->FDraws->Get(0)->FDrawType, dtNone);
    // Checked in the file as well as in memory, since no Reload stands between the two.
    EXPECT_EQ(Rows("select drawtype from draw", QStringLiteral("0")), QList<QStringList>{{"0"}});
}

TEST_F(TournamentSetupTest, YouthEventsTakeTheBoysAndGirlsGenders)
{
    // Gender 1 or 2 with an age limit of 18 turns into boys or girls, but a limit of 20 or none at
    // all (0) leaves men and women. Gender 3 stays 3 even for twelve-year-olds.
    struct Case {
        int Gender;
        int MaxAge;
        int Stored;
    } cases[] = {{1, 18, gdBoys}, {2, 18, gdGirls}, {1, 20, gdMen}, {2, 0, gdWomen}, {3, 12, 3}};
    int n = 0;
    for (const Case& c : cases) {
        // A code of its own for each case, since all cases go into the same file and the event is
        // looked up by that code.
        const QString code = QStringLiteral("C%1").arg(++n);
        Download({S("Number", code), G("Events", {G("Event", {S("Code", code), S("Name", code), I("GenderID", c.Gender),
                                                              I("GameTypeID", 1), I("Max_Age", c.MaxAge)})})});
        Reload();
        ASSERT_NE(Event(code), nullptr) << code.toStdString();
        EXPECT_EQ(Event(code)->FGender, c.Stored) << c.Gender << " up to " << c.MaxAge;
    }
}

TEST_F(TournamentSetupTest, TheQualifyingDefinitionSetsTheNumberOfQualifiers)
{
    // The cases fit a quarter of the main draw, limited to half of the qualifying draw: 32 / 4 = 8
    // with 16 / 2 = 8 gives 8, while 64 / 4 = 16 is cut to 12 / 2 = 6. Without a main draw it is a
    // quarter of the qualifying draw: 24 / 4 = 6.
    struct Case {
        int MainSize; // 0: no main draw definition
        int QualSize;
        int Qualifiers;
    } cases[] = {{0, 24, 6}, {32, 16, 8}, {16, 16, 4}, {64, 12, 6}, {16, 8, 4}};
    int n = 0;
    for (const Case& c : cases) {
        const QString code = QStringLiteral("Q%1").arg(++n);
        QString draws;
        if (c.MainSize > 0)
            draws += DrawDefinition(QStringLiteral("Main"), 0, c.MainSize, 0, 1);
        // The end size stays at its default of 0, so the number of qualifiers has to be worked out
        // from the sizes.
        draws += DrawDefinition(QStringLiteral("Qualifying"), 0, c.QualSize, 0, 2);
        Download(
            {S("Number", code), G("Events", {G("Event", {S("Code", code), S("Name", code), I("GenderID", 1),
                                                         I("GameTypeID", 1), G(QStringLiteral("Draws"), {draws})})})});
        Reload();
        ASSERT_NE(Event(code), nullptr) << code.toStdString();
        // Read after Reload, so the number must have been stored with the event and not just
        // computed for the draw.
        EXPECT_EQ(Event(code)->FQualEndSize, c.Qualifiers) << "qualifying " << c.QualSize << " main " << c.MainSize;
        EXPECT_NE(Event(code)->FStages->ItemByStageType(stQualifying), nullptr) << code.toStdString();
    }
}

TEST_F(TournamentSetupTest, ServiceSettingsBecomeTheFilesSettings)
{
    // The service's online entry values: a value it does not use leaves the setting as it was.
    const std::pair<int, int> onlineEntries[] = {{0, 0}, {1, 2}, {2, 1}, {4, 1}, {3, 7}};
    for (const auto& [value, stored] : onlineEntries) {
        // Set back to 7 before each case. Only then does the 7 expected for the unused value 3
        // show that nothing was written, and no case can pass on what the previous one stored.
        WriteSettingInteger(QStringLiteral("OnlineEntry"), 7);
        Download({S("Number", QStringLiteral("T-1")), G("Settings", {Setting(1012, I("Value", value))})});
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("OnlineEntry"), -1), stored) << value;
    }

    // Each id leads to one named setting. The last one, 9999, has none and must be passed over
    // without disturbing the others.
    Download({S("Number", QStringLiteral("T-1")),
              G("Settings", {Setting(1022, B("Value", true)), Setting(1511, I("Value", 40)),
                             Setting(15007, I("Value", 3)), Setting(15004, S("Value", QStringLiteral("pay@club.nl"))),
                             Setting(9999, S("Value", QStringLiteral("ignored")))})});
    // The meaning is turned round: setting 1022 arrives as true and OnlineReferee is stored as
    // false. The default given here is true, so a setting that was not written would fail the
    // check.
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("OnlineReferee"), true));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("MaxEntries"), 0), 40);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("OnlinePaymentMethod"), 0), 3);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("OnlinePaymentType"), 0), 1);
    EXPECT_EQ(ReadSettingString(QStringLiteral("PaypalEmail"), QString()), QStringLiteral("pay@club.nl"));

    // Publication sends the certificate under both numbers; whichever comes later in the reply is kept.
    Download(
        {S("Number", QStringLiteral("T-1")), G("Settings", {Setting(15005, S("Value", QStringLiteral("first"))),
                                                            Setting(15006, S("Value", QStringLiteral("second")))})});
    EXPECT_EQ(ReadSettingString(QStringLiteral("PaypalCertificate"), QString()), QStringLiteral("second"));
    Download(
        {S("Number", QStringLiteral("T-1")), G("Settings", {Setting(15006, S("Value", QStringLiteral("third"))),
                                                            Setting(15005, S("Value", QStringLiteral("fourth")))})});
    EXPECT_EQ(ReadSettingString(QStringLiteral("PaypalCertificate"), QString()), QStringLiteral("fourth"));
}

TEST_F(TournamentSetupTest, AnEntryEndWithoutAnHourClosesAtItsEndAndMovesAnEarlierWithdrawalDeadline)
{
    // A deadline of 20 May at 12:00, five days before the entry end that follows, so the download
    // has to move it.
    WriteSettingFloat(QStringLiteral("WithdrawalDate"), EncodeDate(2026, 5, 20));
    WriteSettingFloat(QStringLiteral("WithdrawalTime"), EncodeTime(12, 0, 0, 0));
    Download(
        {S("Number", QStringLiteral("T-1")), D("EntryStartDate", 2026, 5, 1, 9, 30), D("EntryEndDate", 2026, 5, 25)});
    // Date and time are kept as two settings. The dates are whole numbers and compared closely;
    // the times are fractions of a day, where 1e-9 is less than a tenth of a millisecond.
    EXPECT_DOUBLE_EQ(ReadSettingFloat(QStringLiteral("StartEntry"), 0), EncodeDate(2026, 5, 1));
    EXPECT_NEAR(ReadSettingFloat(QStringLiteral("StartEntryTime"), 0), EncodeTime(9, 30, 0, 0), 1e-9);
    EXPECT_DOUBLE_EQ(ReadSettingFloat(QStringLiteral("FinalEntry"), 0), EncodeDate(2026, 5, 25));
    // The entry end came without an hour. It closes at 23:59 and not at 0:00, so 25 May itself
    // still counts.
    EXPECT_NEAR(ReadSettingFloat(QStringLiteral("FinalEntryTime"), 0), EncodeTime(23, 59, 0, 0), 1e-9);
    // Moved to the same moment as the entry end, date and time together.
    EXPECT_DOUBLE_EQ(ReadSettingFloat(QStringLiteral("WithdrawalDate"), 0), EncodeDate(2026, 5, 25));
    EXPECT_NEAR(ReadSettingFloat(QStringLiteral("WithdrawalTime"), 0), EncodeTime(23, 59, 0, 0), 1e-9);

    // A later deadline stays.
    WriteSettingFloat(QStringLiteral("WithdrawalDate"), EncodeDate(2026, 6, 1));
    // This time the entry end has an hour, and 18:00 is stored as it came.
    Download({S("Number", QStringLiteral("T-1")), D("EntryEndDate", 2026, 5, 25, 18, 0)});
    EXPECT_NEAR(ReadSettingFloat(QStringLiteral("FinalEntryTime"), 0), EncodeTime(18, 0, 0, 0), 1e-9);
    // 1 June lies after the entry end of 25 May, so the deadline is not pulled forward.
    EXPECT_DOUBLE_EQ(ReadSettingFloat(QStringLiteral("WithdrawalDate"), 0), EncodeDate(2026, 6, 1));
}

TEST_F(TournamentSetupTest, RegulationsAreDecodedAndABadTextLeavesThemAsTheyWere)
{
    // Sent as Base64 of UTF-8 text. The accented letters would come out wrong if the decoded bytes
    // were read in another encoding.
    const QString text = QStringLiteral("Artikel 1: \u00e9\u00e9n baan\nArtikel 2: twee");
    Download({S("Number", QStringLiteral("T-1")), S("Regulations", QString::fromLatin1(text.toUtf8().toBase64()))});
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("Regulations")), QStringLiteral("Artikel 1: \u00e9\u00e9n baan"));
    // The string form above gives the first line only, so the memo is read as a list too, to see
    // that the second line was kept.
    TStringList lines;
    ReadSettingMemo(QStringLiteral("Regulations"), lines);
    EXPECT_EQ(lines.Count(), 2);

    // Two ways to be bad: the first text is not Base64 at all, the second decodes well but to
    // bytes that are not valid UTF-8. Either way the regulations stored before must remain.
    for (const QString& bad :
         {QStringLiteral("not base64!"), QString::fromLatin1(QByteArray("\xff\xfe\x80").toBase64())}) {
        Download({S("Number", QStringLiteral("T-1")), S("Regulations", bad)});
        EXPECT_EQ(ReadSettingMemoString(QStringLiteral("Regulations")), QStringLiteral("Artikel 1: \u00e9\u00e9n baan"))
            << bad.toStdString();
    }
}

TEST_F(TournamentSetupTest, ASecondDownloadRenewsTheRecordButKeepsItsCategoryAndTheFirstTournamentNumber)
{
    // The first download fills everything. The later ones change nearly each of these values,
    // which shows what is renewed and what stays.
    Download({S("Number", QStringLiteral("T-1")), S("Name", QStringLiteral("First")), I("CategoryID", 1),
              S("ApplicationCode", QStringLiteral("APP-1")), S("Code", QStringLiteral("SITE-1")), I("ID", 11),
              G("Events", {G("Event", {S("Code", QStringLiteral("E-1")), S("Name", QStringLiteral("HE")),
                                       I("GenderID", 1), I("GameTypeID", 1), I("GradingID", 4)}),
                           G("Event", {S("Code", QStringLiteral("E-2")), S("Name", QStringLiteral("DE")),
                                       I("GenderID", 2), I("GameTypeID", 1), I("GradingID", 4)})})});
    EXPECT_EQ(ReadSettingString(QStringLiteral("SiteCode"), QString()), QStringLiteral("SITE-1"));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("WebID"), 0), 11);

    // The number comes in lower case and must still find the record T-1. Event E-2 is left out on
    // purpose, so that its link has to be undone.
    Download({S("Number", QStringLiteral("t-1")), S("Name", QStringLiteral("Second")), I("CategoryID", 9),
              S("ApplicationCode", QStringLiteral("APP-2")), S("Code", QStringLiteral("SITE-2")),
              G("Events", {G("Event", {S("Code", QStringLiteral("E-1")), S("Name", QStringLiteral("HE")),
                                       I("GenderID", 1), I("GameTypeID", 1), I("GradingID", 4)})})});
    // Another number, so this one gets a record of its own and does not renew the first.
    Download({S("Number", QStringLiteral("T-2")), S("Name", QStringLiteral("Other"))});
    Reload();
    // Name and web code follow the second download; category 1 and APP-1 stay from the first,
    // although 9 and APP-2 were sent. The number keeps its first spelling.
    EXPECT_EQ(Rows("select tournamentid, tournamentname, category, applicationcode, webcode from tournamentinformation "
                   "where informationtype = 5 and tournamentid = 'T-1'"),
              (QList<QStringList>{{"T-1", "Second", "1", "APP-1", "SITE-2"}}));
    EXPECT_EQ(Count("tournamentinformation where informationtype = 5"), 2);
    // The general number stays that of the first download, while the numbers for men and women
    // follow the latest one, T-2.
    EXPECT_EQ(ReadSettingString(QStringLiteral("TournamentNr"), QString()), QStringLiteral("T-1"));
    EXPECT_EQ(ReadSettingString(QStringLiteral("TournamentIDMens"), QString()), QStringLiteral("T-2"));
    EXPECT_EQ(ReadSettingString(QStringLiteral("TournamentIDWomens"), QString()), QStringLiteral("T-2"));
    // The setting keeps the first site code, even though the record's web code above has moved on
    // to SITE-2.
    EXPECT_EQ(ReadSettingString(QStringLiteral("SiteCode"), QString()), QStringLiteral("SITE-1"));

    // The event whose code the second download no longer held lost its link and gradings.
    ASSERT_NE(Event(QStringLiteral("E-1")), nullptr);
    EXPECT_EQ(Event(QStringLiteral("E-1"))->FGrading, 4);
    // Looked up by name, because the code it could be found by has just been removed.
    TEvent* unlinked = FTournament.Events->ItemByName(QStringLiteral("DE"));
    ASSERT_NE(unlinked, nullptr);
    EXPECT_TRUE(unlinked->FForeignID.isEmpty());
    EXPECT_EQ(unlinked->FTournamentInformation, nullptr);
    EXPECT_EQ(unlinked->FGrading, 0);
}

TEST_F(TournamentSetupTest, CourtsAreNumberedByTheirCountAndExistingOnesStay)
{
    // The file starts with one location under another name and one named court, as an organiser
    // may have set it up by hand.
    TLocation* existing = FTournament.Locations->Add();
    existing->FName = QStringLiteral("Main Location");
    existing->Save();
    TCourt* centre = FTournament.Courts->Add();
    centre->SetLocation(existing);
    centre->FName = QStringLiteral("Centre");
    centre->FSortOrder = 1;
    centre->Save();

    // Three courts are asked for and Centre counts as the first of them, so only 2 and 3 are
    // added.
    Download({S("Number", QStringLiteral("T-1")), G("Venues", {Venue(QStringLiteral("Park"), 3)})});
    Reload();
    // The one location of the file is the first venue, whatever it was called.
    EXPECT_EQ(FirstColumn("select name from location"), QStringList{"Park"});
    // The new names follow from the number of courts already there: Centre keeps its name and
    // place, and no court 1 is made.
    EXPECT_EQ(FirstColumn("select name from court order by sortorder"), (QStringList{"Centre", "2", "3"}));

    // Park is now found by its name and grows from three courts to nine. Hall is new and does not
    // take over a location.
    Download({S("Number", QStringLiteral("T-1")),
              G("Venues", {Venue(QStringLiteral("Park"), 9), Venue(QStringLiteral("Hall"), 2)})});
    Reload();
    EXPECT_EQ(FirstColumn("select name from location order by id"), (QStringList{"Park", "Hall"}));
    EXPECT_EQ(FirstColumn("select c.name from court c join location l on l.id = c.location where l.name = 'Park' "
                          "order by c.sortorder"),
              (QStringList{"Centre", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // Numbering starts again for each location: Hall has its own 1 and 2 beside Park's nine.
    EXPECT_EQ(FirstColumn("select c.name from court c join location l on l.id = c.location where l.name = 'Hall' "
                          "order by c.sortorder"),
              (QStringList{"1", "2"}));
}

TEST_F(TournamentSetupTest, CourtSurfacesAreGivenOnlyWhereTheOrganisationNeedsThem)
{
    // Two locations already: neither venue takes over the file's only location.
    for (const char* name : {"A", "B"}) {
        TLocation* location = FTournament.Locations->Add();
        location->FName = QLatin1String(name);
        location->Save();
    }
    for (const bool needed : {false, true}) {
        // The one difference between the two passes: the surface 3 is sent both times but may be
        // used only when this is set.
        UseCourtSurfaces = needed;
        // Another venue name for each pass, so that each makes new courts and the query can tell
        // them apart.
        const QString name = needed ? QStringLiteral("With") : QStringLiteral("Without");
        Download({S("Number", QStringLiteral("T-1")), G("CustomFields", {I("venuecourtsurface", 3)}),
                  G("Venues", {G("Venue", {S("name", name), I("NumCourts", 2)})})});
        // A court without a surface may hold null in the table; ifnull makes that 0, so both cases
        // compare as plain text.
        EXPECT_EQ(FirstColumn(QStringLiteral("select ifnull(c.courtsurface, 0) from court c join location l on "
                                             "l.id = c.location where l.name = '%1'")
                                  .arg(name)),
                  (needed ? QStringList{"3", "3"} : QStringList{"0", "0"}))
            << name.toStdString();
    }
}

TEST_F(TournamentSetupTest, ALeagueTypeTheFileHasKeepsWhatTheOrganiserMadeOfIt)
{
    // The code L1 is the same in each call while name and fee vary, so the second download meets a
    // league type it already knows.
    const auto leagueType = [](const QString& name, const char* fee) {
        return G("LeagueTypes", {G("LeagueType", {S("Code", QStringLiteral("L1")), S("Name", name), I("GameTypeID", 1),
                                                  F("Fee", QLatin1String(fee))})});
    };
    Download({S("Number", QStringLiteral("T-1")), leagueType(QStringLiteral("Seniors"), "12.5")});
    Download({S("Number", QStringLiteral("T-1")), leagueType(QStringLiteral("Renamed"), "99")});
    Reload();
    ASSERT_EQ(FTournament.Leagues->Count(), 1);
    EXPECT_EQ(FTournament.Leagues->GetItem(0)->FName, QStringLiteral("Seniors"));
    // The raw value counts ten-thousandths: 12.5 x 10000 = 125000. The 99 of the second download
    // is not taken.
    EXPECT_EQ(FTournament.Leagues->GetItem(0)->FFee, Currency::FromRaw(125000));
}

TEST_F(TournamentSetupTest, AnEventWithoutCodeIsLinkedWhenItMatchesTheDefinition)
{
    // An event made by hand, without a code. Its type, gender and age limit agree with the
    // definition below, but its name does not.
    TEvent* own = FTournament.Events->Add();
    own->FName = QStringLiteral("Boys 14");
    own->FEventType = gtSingles;
    own->FGender = gdBoys;
    own->FMaxAge = 14;
    own->Save();
    // Kept as a number before the download and Reload, since the pointer is not to be used after
    // them.
    const int ownID = own->ID();
    Download({S("Number", QStringLiteral("T-1")),
              G("Events", {G("Event", {S("Code", QStringLiteral("B14")), S("Name", QStringLiteral("JE 14")),
                                       I("GenderID", 1), I("GameTypeID", 1), I("Max_Age", 14), I("GradingID", 5)})})});
    Reload();
    // One row with the old id: the event was linked and not made a second time. It takes over the
    // definition's name and code, while its gender 4 is still that of boys.
    EXPECT_EQ(Rows("select id, name, foreignid, gender from event"),
              (QList<QStringList>{{QString::number(ownID), "JE 14", "B14", "4"}}));
}

TEST_F(TournamentSetupTest, TheLinkingPageFeeIsTakenOnlyByEventsWithoutOne)
{
    // Loaded by hand and not through Download, because the setup object needs its fees and
    // progress callback before it is run.
    LoadReply(FReply,
              {S("Number", QStringLiteral("T-1")),
               G("Events", {G("Event", {S("Code", QStringLiteral("S")), S("Name", QStringLiteral("S")),
                                        I("GenderID", 1), I("GameTypeID", 1)}),
                            G("Event", {S("Code", QStringLiteral("D")), S("Name", QStringLiteral("D")),
                                        I("GenderID", 1), I("GameTypeID", 2)}),
                            G("Event", {S("Code", QStringLiteral("P")), S("Name", QStringLiteral("P")),
                                        I("GenderID", 2), I("GameTypeID", 1), F("Fee", QStringLiteral("4.25"))}),
                            G("Event", {S("Code", QStringLiteral("X")), S("Name", QStringLiteral("X")),
                                        I("GenderID", 3), I("GameTypeID", 2), F("Fee", QStringLiteral("1"))})})});
    TTournamentSetup setup(FReply);
    setup.UseEventMapping = true;
    // The texts as typed on the linking page: one with a decimal comma, which must be read as
    // 12.5, and one that is no number.
    setup.SinglesFeeText = QStringLiteral("12,50");
    setup.DoublesFeeText = QStringLiteral("zeven");
    QList<int> progress;
    // The maximum is 10 however many events there are; the events share the steps after 4.
    setup.OnProgress = [&](int position, int maximum) {
        EXPECT_EQ(maximum, 10);
        progress << position;
    };
    setup.StoreTournamentInformation();
    setup.BuildTournament();
    // Singles without a fee take the 12,50 from the page: 12.5 x 10000 = 125000.
    EXPECT_EQ(Event(QStringLiteral("S"))->FFee, Currency::FromRaw(125000));
    // The doubles text cannot be read as an amount, so this event stays without a fee and the
    // build goes on.
    EXPECT_EQ(Event(QStringLiteral("D"))->FFee, Currency());
    // The definition brought its own fee of 4.25, and the page's singles fee does not replace it.
    EXPECT_EQ(Event(QStringLiteral("P"))->FFee, Currency::FromRaw(42500));
    // Four events: 4 + round(5 x i / 4), the tie 2.5 going to the even 2.
    EXPECT_EQ(progress, (QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 10}));
}

TEST_F(TournamentSetupTest, DaysComeFromTheEarliestDrawStartToTheEnd)
{
    // The tournament starts on 10 July but its qualifying draw on the 8th, so the days run from 8
    // to 11 July: four in all.
    Download({S("Number", QStringLiteral("T-1")), D("StartDate", 2026, 7, 10), D("EndDate", 2026, 7, 11),
              G("Events", {G("Event", {S("Code", QStringLiteral("E")), S("Name", QStringLiteral("E")), I("GenderID", 1),
                                       I("GameTypeID", 1),
                                       Draws({G("Draw", {S("Name", QStringLiteral("Q")), I("StageTypeID", 2),
                                                         I("DrawSize", 8), D("StartDate", 2026, 7, 8)})})})})});
    Reload();
    EXPECT_EQ(FTournament.TournamentDays->Count(), 4);
    TTournamentSetup setup(FReply);
    // The end comes first and the start second. A start of 0 means there is none, and must not be
    // taken as a range from day zero.
    setup.AddTournamentDays(EncodeDate(2026, 7, 12), 0);
    EXPECT_EQ(FTournament.TournamentDays->Count(), 4) << "a range without a start adds nothing";
    // From 11 to 12 July: the 11th is there already, so only one day is added and the count goes
    // from 4 to 5.
    setup.AddTournamentDays(EncodeDate(2026, 7, 12), EncodeDate(2026, 7, 11));
    EXPECT_EQ(Count("tournamentday"), 5);
}

TEST_F(TournamentSetupTest, SeparateSeedingFollowsTheOrganisation)
{
    // The same grading or game type gives different answers per organisation: 41 separates singles
    // but not doubles, 24 separates doubles as well, kKNLTB goes by the grading (3 yes, 2 no), and
    // 0 leaves seeding together.
    struct Case {
        int Organization;
        int GameType;
        int Grading;
        bool Separate;
    } cases[] = {{41, 1, 0, true},     {41, 2, 0, false},     {141, 1, 0, true}, {24, 2, 0, true},
                 {kKNLTB, 1, 3, true}, {kKNLTB, 1, 2, false}, {0, 1, 3, false}};
    int n = 0;
    for (const Case& c : cases) {
        // Comes before the download, as the flag is set while the event is built; Reload keeps the
        // number for the next pass.
        SetOrganization(c.Organization);
        const QString code = QStringLiteral("S%1").arg(++n);
        Download(
            {S("Number", code), G("Events", {G("Event", {S("Code", code), S("Name", code), I("GenderID", 3),
                                                         I("GameTypeID", c.GameType), I("GradingID", c.Grading)})})});
        Reload();
        ASSERT_NE(Event(code), nullptr) << code.toStdString();
        EXPECT_EQ(Event(code)->FSeparateSeeding, c.Separate)
            << "organisation " << c.Organization << " game type " << c.GameType << " grading " << c.Grading;
    }
}

TEST_F(TournamentSetupTest, TheRegionalEditionKeepsQualifyingForSeparatelySeededSinglesOnly)
{
    // Holds for this test only and ends with the variable, so the other tests are not built under
    // this edition.
    ScopedEdition edition(5);
    // Written straight into the table, so the tournament in memory does not know the format until
    // the Reload that follows.
    Exec("insert into scoringformat (id, name, numsets) values (2, 'Short', 1)");
    Reload();
    // The two events differ only in code and game type, so a different outcome can only come from
    // singles against doubles.
    const auto event = [](const char* code, int gameType) {
        return G("Event", {S("Code", QLatin1String(code)), S("Name", QLatin1String(code)), I("GenderID", 1),
                           I("GameTypeID", gameType), I("Max_Age", 12), I("GradingID", 95),
                           Draws({DrawDefinition(QStringLiteral("Main"), 0, 16, 0, 1),
                                  DrawDefinition(QStringLiteral("Qualifying"), 1, 16, 0, 2)})});
    };
    Download({S("Number", QStringLiteral("T-1")), G("Events", {event("R-S", 1), event("R-D", 2)})});
    Reload();
    TEvent* singles = Event(QStringLiteral("R-S"));
    TEvent* doubles = Event(QStringLiteral("R-D"));
    ASSERT_NE(singles, nullptr);
    ASSERT_NE(doubles, nullptr);
    // A qualifying draw of twelve-year-olds is seeded separately and plays the short format.
    EXPECT_TRUE(singles->FSeparateSeeding);
    EXPECT_EQ(singles->FQualDrawSize, 16);
    EXPECT_EQ(singles->FQualComposition, 1);
    // No number of qualifiers is worked out here. The usual rule would give 4 for a main and a
    // qualifying draw of 16.
    EXPECT_EQ(singles->FQualEndSize, 0);
    TStage* qualifying = singles->FStages->ItemByStageType(stQualifying);
    ASSERT_NE(qualifying, nullptr);
    ASSERT_NE(qualifying->FScoringFormat, nullptr);
    EXPECT_EQ(qualifying->FScoringFormat->ID(), 2);
    // The doubles had the same qualifying definition, but under this edition its size is not kept.
    EXPECT_EQ(doubles->FQualDrawSize, 0);
    EXPECT_EQ(doubles->FQualEndSize, 0);
    // The setting is named after the age limit of 12 and holds the grading 95 that came with the
    // events.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Category12"), 0), 95);
    // The default is false, so the check passes only if the download wrote the setting.
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("BlockEventEdit"), false));
}

TEST_F(TournamentSetupTest, ContactsComeFromTheOrganisationAndTheCustomFields)
{
    // The two groups add to each other: the referee's name comes from the organisation and the
    // mail address from the custom fields.
    Download({S("Number", QStringLiteral("T-1")),
              G("Organization", {S("Contact", QStringLiteral("Ans")), S("Phone", QStringLiteral("010-1")),
                                 S("Email", QStringLiteral("ans@club.nl")), S("NameReferee", QStringLiteral("Rob"))}),
              G("CustomFields",
                {S("refereemail", QStringLiteral("rob@club.nl")), S("venuephoneduring", QStringLiteral("06-9")),
                 D("entryopen", 2026, 4, 1, 8, 0), D("withdrawaldeadline", 2026, 5, 2, 20, 0)})});
    EXPECT_EQ(ReadSettingString(QStringLiteral("director"), QString()), QStringLiteral("Ans"));
    // Without a mobile number the phone is taken, and the venue's phone does not replace it.
    EXPECT_EQ(ReadSettingString(QStringLiteral("DirectorPhone"), QString()), QStringLiteral("010-1"));
    EXPECT_EQ(ReadSettingString(QStringLiteral("DirectorEmail"), QString()), QStringLiteral("ans@club.nl"));
    EXPECT_EQ(ReadSettingString(QStringLiteral("Referee"), QString()), QStringLiteral("Rob"));
    EXPECT_EQ(ReadSettingString(QStringLiteral("RefereeEmail"), QString()), QStringLiteral("rob@club.nl"));
    // No entry start or withdrawal date stands in the reply itself; both come from the custom
    // fields entryopen and withdrawaldeadline.
    EXPECT_DOUBLE_EQ(ReadSettingFloat(QStringLiteral("StartEntry"), 0), EncodeDate(2026, 4, 1));
    EXPECT_DOUBLE_EQ(ReadSettingFloat(QStringLiteral("WithdrawalDate"), 0), EncodeDate(2026, 5, 2));
    EXPECT_NEAR(ReadSettingFloat(QStringLiteral("WithdrawalTime"), 0), EncodeTime(20, 0, 0, 0), 1e-9);

    // Without any contact phone the venue's phone during the tournament is the director's.
    Download({S("Number", QStringLiteral("T-1")), G("Organization", {S("Contact", QStringLiteral("Ans"))}),
              G("CustomFields", {S("venuephoneduring", QStringLiteral("06-9"))})});
    // The first download left 010-1 in this setting, so the venue's number must replace a stored
    // value and not just fill an empty one.
    EXPECT_EQ(ReadSettingString(QStringLiteral("DirectorPhone"), QString()), QStringLiteral("06-9"));
}
