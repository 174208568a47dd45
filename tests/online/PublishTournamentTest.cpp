// The tournament as the publication sends it: a small tournament written item for item against the golden
// document beside this test, and the settings and choices that change what is written.
#include "online/PublishTournament.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "online/XZJSync.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/SettingsFile.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {
const QString kGoldenFile = QStringLiteral("tests/online/PublishTournament.golden.xml");

// One element per line, so that the golden file reads item by item and a difference names its line.
QString OneElementPerLine(const QString& xml)
{
    QString text = xml;
    // Whatever white space lies between two tags, even none, becomes one line break; text inside
    // an element stays as it is. SettingValue and the multi-line checks below rely on this exact
    // layout.
    text.replace(QRegularExpression(QStringLiteral(">\\s*<")), QStringLiteral(">\n<"));
    return text.trimmed() + u'\n';
}

// SetUp gives the bare minimum. Tests that need a filled tournament call BuildFixture; others skip
// it because they check a tournament without days or stored settings. Tests change T or the
// settings before they call Document, and the next document shows the change.
class PublishTournamentTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A fixed platform keeps the machine that runs the test out of the document, which the
        // golden comparison needs.
        SetPublishPlatform(TPublishPlatform{1920, 1080, QStringLiteral("Test OS 1.0")});
        SetPublishOverwriteConfirmed(false);
        T.FOrganization = 0;
        T.FSport = 1;
        T.FTournamentType = 2;
        T.FFee1 = Currency::FromDouble(12.5);
        T.FFeeType = 1;
    }
    void TearDown() override
    {
        // Platform and overwrite flag are set through free functions and outlive the fixture, so
        // without this they would carry over into tests that run later in the same process.
        SetPublishPlatform(std::nullopt);
        SetPublishOverwriteConfirmed(false);
    }

    // A new sync per call keeps the documents apart, so one test can write several and compare
    // them. WriteTournament is handed no tournament: it gets T's content by other means than its
    // arguments.
    QString Document(int status = 0)
    {
        TXZJSync sync(QStringLiteral("PUBLISHTOURNAMENT"));
        WriteTournament(sync, status);
        return OneElementPerLine(sync.AsUnicodeString());
    }

    // A small tournament: two days with one slot, a location with two courts, a club with a player and one
    // without, a singles event with a main draw of two lines and its final, played and on the order of play.
    void BuildFixture()
    {
        // These values are stored as settings and not in T. A test overrides one by writing the
        // same key again before it calls Document.
        WriteSettingString(QStringLiteral("UniCode"), QStringLiteral("SO-2026"));
        WriteSettingString(QStringLiteral("TimeZone"), QStringLiteral("Europe/Amsterdam"));
        WriteSettingString(QStringLiteral("TournamentNr"), QStringLiteral("T-17"));
        WriteSettingInteger(QStringLiteral("OnlineResults"), 1);
        WriteSettingString(QStringLiteral("OnlineResultsPassword"), QStringLiteral("results-secret"));
        WriteSettingString(QStringLiteral("Location"), QStringLiteral("Park & Courts"));
        WriteSettingString(QStringLiteral("director"), QStringLiteral("Dana Director"));
        // Dates are stored as floating-point day counts. The entry period runs from April 1 to
        // April 20, and the fixed clock of April 15 lies inside it.
        WriteSettingFloat(QStringLiteral("StartEntry"), EncodeDate(2026, 4, 1));
        WriteSettingFloat(QStringLiteral("FinalEntry"), EncodeDate(2026, 4, 20));
        WriteSettingBool(QStringLiteral("ShowOnlineClubs"), true);
        WriteSettingBool(QStringLiteral("ShowOnlineRating"), true);
        WriteSettingBool(QStringLiteral("OnlineHidePlayers"), true);
        WriteSettingMemoString(QStringLiteral("Regulations"), QStringLiteral("Whites only\r\nBring balls"));
        WriteSettingInteger(QStringLiteral("PublishScheduledMatches"), 0);

        Info = T.TournamentInformations->Add();
        Info->FID = 1;
        Info->FTournamentInformationType = 1;
        Info->FTournamentName = QStringLiteral("Spring Open");
        T.TournamentInformation = Info;

        // The number of slots has to be set first, because the loop below takes slot 0 of a day as
        // soon as that day is added.
        T.TournamentDays->SetNrOfTimesPerDay(1);
        for (int d : {1, 2}) {
            TTournamentDay* day = T.TournamentDays->Add();
            day->FID = 60 + d;
            day->FDate = EncodeDate(2026, 5, d);
            day->FAllowAvailability = true;
            day->FStartAvailability = EncodeTime(8, 0, 0, 0);
            day->FEndAvailability = EncodeTime(20, 0, 0, 0);
            day->FTournamentTimes->GetItem(0)->FTime = EncodeTime(9, 0, 0, 0);
            Days.push_back(day);
        }
        Location = T.Locations->Add();
        Location->FID = 40;
        Location->FName = QStringLiteral("Centre");
        // Capacity is given for the slot of the first day only, and its 4 courts are independent
        // of the two courts added below.
        TLocationCapacity* capacity = T.LocationCapacities->Add();
        capacity->FNumCourts = 4;
        capacity->SetLocation(Location);
        capacity->SetTournamentTime(Days[0]->FTournamentTimes->GetItem(0));
        for (int c : {1, 2}) {
            TCourt* court = T.Courts->Add();
            court->FID = 30 + c;
            court->FName = QStringLiteral("Court %1").arg(c);
            court->FSortOrder = c;
            court->SetLocation(Location);
            Courts.push_back(court);
        }

        // The template stands on its own: no event, stage or draw in this fixture refers to it.
        // Its item pairs teams 1 and 4, which fit the draw size of 5.
        TFixtureTemplate* fixtureTemplate = T.FixtureTemplates->Add();
        fixtureTemplate->FID = 70;
        fixtureTemplate->FName = QStringLiteral("Five teams");
        fixtureTemplate->FDrawSize = 5;
        fixtureTemplate->FStages = 2;
        TFixtureTemplateItem* templateItem = T.FixtureTemplateItems->Add();
        templateItem->FID = 71;
        templateItem->FRound = 1;
        templateItem->FMatchNr = 2;
        templateItem->FTeam1 = 1;
        templateItem->FTeam2 = 4;
        templateItem->FStage = 1;
        templateItem->FLocation = 1;
        templateItem->SetFixtureTemplate(fixtureTemplate);

        TScoringFormat* format = T.ScoringFormats->Add();
        format->FID = 80;
        format->FName = QStringLiteral("Best of three");
        format->FIsDefault = true;
        format->FSettype = 1;
        format->FLastSettype = 2;
        format->FNumSets = 3;

        Club = T.Clubs->Add();
        Club->FID = 90;
        Club->FName = QStringLiteral("Lawn Club");
        Club->FClubID = QStringLiteral("LC");
        Club->FCity = QStringLiteral("Leiden");
        TClub* empty = T.Clubs->Add();
        empty->FID = 91;
        empty->FName = QStringLiteral("Empty Club");

        Event = T.Events->Add();
        Event->FID = 100;
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = 1;
        Event->FGender = 1;
        Event->FFee = Currency::FromDouble(20);
        Event->FAllowOnlineEntry = true;
        Event->FSortOrder = 1;
        Stage = T.Stages->Add();
        Stage->FID = 110;
        Stage->FName = QStringLiteral("Main Draw");
        Stage->FStageType = stMainDraw;
        Stage->SetEvent(Event);
        Stage->FScoringFormat = format;

        const char* names[][2] = {{"Ames", "Anna"}, {"Baker", "Bea"}};
        // IDs run in step: player 120, entry 130 and stage entry 140 belong together, then 121,
        // 131 and 141. The first player has ranking 7 and seed 1; the second gets 0 for both, so
        // the document covers either state.
        for (int i = 0; i < 2; ++i) {
            TPlayer* p = T.Players->Add();
            p->FID = 120 + i;
            p->FName = QLatin1String(names[i][0]);
            p->FFirstName = QLatin1String(names[i][1]);
            p->FMemberID = QStringLiteral("M%1").arg(i + 1);
            p->FGender = 1;
            p->FRanking1 = i == 0 ? 7 : 0;
            Players.push_back(p);
            TEntry* entry = T.Entries->Add();
            entry->FID = 130 + i;
            entry->SetEvent(Event);
            entry->SetPlayer1(p);
            entry->FAcceptPosition = i + 1;
            TStageEntry* se = T.StageEntries->Add();
            se->FID = 140 + i;
            se->SetEntry(entry);
            se->SetStage(Stage);
            se->FSeed1 = i == 0 ? 1 : 0;
            Entries.push_back(entry);
        }
        Players[0]->SetClub(Club);
        // 36 characters: the service keeps it as the player's code.
        Players[0]->FForeignID = QStringLiteral("123456789012345678901234567890123456");
        // One character short, at 35, so the two players fall on different sides of the length
        // rule.
        Players[1]->FForeignID = QStringLiteral("12345678901234567890123456789012345");

        Draw = T.Draws->Add();
        Draw->FID = 150;
        Draw->FName = QStringLiteral("Main");
        Draw->FDrawType = dtElimination;
        Draw->FDrawSize = 2;
        Draw->SetEvent(Event);
        Draw->SetStage(Stage);
        for (int i = 0; i < 2; ++i) {
            TMatch* line = T.Matches->Add();
            line->FID = 160 + i;
            line->FPlanning = 2001 + i;
            line->SetDraw(Draw);
            line->SetEntry(Entries[size_t(i)]);
            Lines.push_back(line);
        }
        Final = T.Matches->Add();
        Final->FID = 170;
        Final->FPlanning = 1001;
        Final->SetDraw(Draw);
        Final->FSource1 = Lines[0];
        Final->FSource2 = Lines[1];
        Lines[0]->FWinnerTo = Final;
        Lines[1]->FWinnerTo = Final;
        // May 2 is the second day and 09:00 its slot. The order of play below is for the same day
        // and time, which the test of the scheduled matches choice builds on.
        Final->FPlayTime = EncodeDate(2026, 5, 2) + EncodeTime(9, 0, 0, 0);
        Final->SetCourt(Courts[0]);

        OrderOfPlay = T.OrderOfPlays->Add();
        OrderOfPlay->FID = 180;
        OrderOfPlay->FTournamentDay = Days[1];
        OrderOfPlay->FNumRounds = 1;
        OrderOfPlay->FCourts->Add(Courts[0]);
        TOrderOfPlayItem* item = T.OrderOfPlayItems->Add();
        item->FID = 181;
        item->FPlanning = 1000 + 1;
        item->FTime = EncodeTime(9, 0, 0, 0);
        item->SetOrderOfPlay(OrderOfPlay);
        // This link keeps the order of play in the document: with a null match here the whole
        // order is left out.
        item->SetMatch(Final);
    }

    // Members are constructed in this order and destroyed in reverse, so the settings file and the
    // clock are in place before T exists and until it is gone.
    ScopedSettingsFile Settings;
    ScopedClock Clock{QDateTime(QDate(2026, 4, 15), QTime(10, 30))};
    TTournament T;
    TTournamentInformation* Info = nullptr;
    std::vector<TTournamentDay*> Days;
    TLocation* Location = nullptr;
    std::vector<TCourt*> Courts;
    TClub* Club = nullptr;
    TEvent* Event = nullptr;
    TStage* Stage = nullptr;
    std::vector<TPlayer*> Players;
    std::vector<TEntry*> Entries;
    TDraw* Draw = nullptr;
    std::vector<TMatch*> Lines;
    TMatch* Final = nullptr;
    TOrderOfPlay* OrderOfPlay = nullptr;
};
} // namespace

TEST_F(PublishTournamentTest, SmallTournamentIsTheGoldenDocument)
{
    BuildFixture();
    const QString written = Document();
    QFile golden(build_paths::SourceDir() + u'/' + kGoldenFile);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << kGoldenFile.toStdString();
    // The file is opened without text mode, so line ends are not translated: stored with "\r\n",
    // its lines would keep a "\r" and differ.
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n');
    const QStringList actual = written.split(u'\n');
    // Stops at the first difference, since one added line would shift all that follow. The size
    // check after the loop catches a document that breaks off early or runs on.
    for (int i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size());
}

namespace {
// The Value line of a setting in the document; empty when the setting is not written, "-" when it is
// written without a value.
QString SettingValue(const QString& document, int id)
{
    // The first match counts, so an id must not equal the ID of an object: those in these tests
    // stay at 201 or below, while the lowest setting asked for is 401. A DateTime value has its
    // content on the next line, so just its opening tag is captured.
    const QRegularExpression setting(
        QStringLiteral("<ITEM ID=\"ID\" TYPE=\"Integer\">%1</ITEM>\n(<ITEM ID=\"Value\"[^\n]*>)?").arg(id));
    const QRegularExpressionMatch m = setting.match(document);
    if (!m.hasMatch())
        return QString();
    return m.captured(1).isEmpty() ? QStringLiteral("-") : m.captured(1);
}

bool HasItem(const QString& document, const char* id)
{
    return document.contains(QStringLiteral("<ITEM ID=\"%1\"").arg(QLatin1String(id)));
}

bool HasGroup(const QString& document, const char* id)
{
    // The closing quote belongs to the search, so "OOP" does not also find "OOPItem".
    return document.contains(QStringLiteral("<GROUP ID=\"%1\"").arg(QLatin1String(id)));
}
} // namespace

TEST_F(PublishTournamentTest, OnlineEntryCountsByItsAbsoluteValue)
{
    BuildFixture();
    // An empty setting1012 means the setting is not written. The sign is ignored and the numbers
    // cross over: 1 and -1 give 2, while 2 and -2 give 1. With 3 the dates go but setting 1012
    // does not; with 0 neither goes.
    struct Case {
        int onlineEntry;
        bool dates;
        const char* setting1012;
    } cases[] = {
        {1, true, R"(<ITEM ID="Value" TYPE="Integer">2</ITEM>)"},
        {2, true, R"(<ITEM ID="Value" TYPE="Integer">1</ITEM>)"},
        {-2, true, R"(<ITEM ID="Value" TYPE="Integer">1</ITEM>)"},
        {-1, true, R"(<ITEM ID="Value" TYPE="Integer">2</ITEM>)"},
        {3, true, ""},
        {0, false, ""},
    };
    for (const Case& c : cases) {
        WriteSettingInteger(QStringLiteral("OnlineEntry"), c.onlineEntry);
        const QString document = Document();
        for (const char* item :
             {"OnlineEntryStartDate", "OnlineEntryEndDate", "OnlineEntryUTCStartDate", "OnlineEntryUTCEndDate"})
            EXPECT_EQ(HasItem(document, item), c.dates) << c.onlineEntry << " " << item;
        EXPECT_EQ(SettingValue(document, 1012), QLatin1String(c.setting1012)) << c.onlineEntry;
        EXPECT_EQ(SettingValue(document, 1064).isEmpty(), !c.dates) << c.onlineEntry;
    }
}

TEST_F(PublishTournamentTest, ScheduledMatchesChoiceDecidesWhichOrdersOfPlayGo)
{
    BuildFixture();
    // The order of play is on the second day.
    struct Case {
        // Two days exist and the final has no winner. Choice 1 asks for a result and 2 ends at day
        // one, so both drop the order; 3 reaches day two, 9 exceeds the days and sets no limit,
        // and -3 counts as 0.
        int choice;
        bool written;
    } cases[] = {{0, true}, {-3, true}, {1, false}, {2, false}, {3, true}, {9, true}};
    for (const Case& c : cases) {
        WriteSettingInteger(QStringLiteral("PublishScheduledMatches"), c.choice);
        const QString document = Document();
        EXPECT_EQ(HasGroup(document, "OOP"), c.written) << c.choice;
        EXPECT_EQ(HasGroup(document, "OOPItem"), c.written) << c.choice;
    }
    // The loop ended with 9 stored, and it comes back unchanged although there are only two days;
    // a negative value becomes 0.
    EXPECT_EQ(ScheduledMatchesChoice(), 9);
    WriteSettingInteger(QStringLiteral("PublishScheduledMatches"), -3);
    EXPECT_EQ(ScheduledMatchesChoice(), 0);
}

TEST_F(PublishTournamentTest, AnOrderOfPlayWithoutMatchesIsLeftOut)
{
    BuildFixture();
    OrderOfPlay->FOrderOfPlayItems->Get(0)->SetMatch(nullptr);
    EXPECT_FALSE(HasGroup(Document(), "OOP"));
}

TEST_F(PublishTournamentTest, SettingsFollowTheirOwnRules)
{
    BuildFixture();
    struct Case {
        const char* name;
        // A function and not a plain value, since some cases change T and others write a setting.
        // An empty value below means that the setting is not written, as for online results 2.
        std::function<void()> set;
        int id;
        const char* value;
    } cases[] = {
        {"rating bit for organisation 1", [this] { T.FOrganization = 1; }, 1701,
         R"(<ITEM ID="Value" TYPE="Integer">4160</ITEM>)"},
        {"remarks shown", [] {}, 1523, R"(<ITEM ID="Value" TYPE="Bool">false</ITEM>)"},
        {"remarks hidden", [] { WriteSettingBool(QStringLiteral("ShowOnlineRemarks"), false); }, 1523,
         R"(<ITEM ID="Value" TYPE="Bool">true</ITEM>)"},
        {"online results 0", [] { WriteSettingInteger(QStringLiteral("OnlineResults"), 0); }, 401,
         R"(<ITEM ID="Value" TYPE="Integer">0</ITEM>)"},
        {"online results 2", [] { WriteSettingInteger(QStringLiteral("OnlineResults"), 2); }, 401, ""},
        {"free until set", [] { WriteSettingFloat(QStringLiteral("AvailabilityFreeUntil"), EncodeDate(2026, 3, 2)); },
         1533, R"(<ITEM ID="Value" TYPE="DateTime">)"},
        {"players shown", [] { WriteSettingBool(QStringLiteral("OnlineHidePlayers"), false); }, 1009,
         R"(<ITEM ID="Value" TYPE="Integer">0</ITEM>)"},
        {"entry limit for organisation 83", [this] { T.FOrganization = 83; }, 1012,
         R"(<ITEM ID="Value" TYPE="Integer">4</ITEM>)"},
        {"payment method", [] { WriteSettingInteger(QStringLiteral("OnlinePaymentMethod"), 2); }, 15001,
         R"(<ITEM ID="Value" TYPE="Integer">1</ITEM>)"},
        {"the certificate twice", [] { WriteSettingString(QStringLiteral("PaypalCertificate"), QStringLiteral("c")); },
         15006, R"(<ITEM ID="Value" TYPE="String">c</ITEM>)"},
    };
    for (const Case& c : cases) {
        // Only the organisation goes back between cases. Written settings stay for all later ones,
        // so order counts: "remarks shown" relies on ShowOnlineRemarks being unset and has to
        // precede "remarks hidden".
        T.FOrganization = 0;
        c.set();
        EXPECT_EQ(SettingValue(Document(), c.id), QLatin1String(c.value)) << c.name;
    }
}

// A file whose publication settings were never stored (never opened in "Tournament Online"): the document,
// published or submitted with the results, has online results off, as the settings dialog shows them.
TEST_F(PublishTournamentTest, OnlineResultsNeverChosenAreSentOff)
{
    // BuildFixture is not called, as it stores OnlineResults as 1. Getting the default of -1 back
    // shows that nothing is stored yet.
    ASSERT_EQ(ReadSettingInteger(QStringLiteral("OnlineResults"), -1), -1);
    EXPECT_EQ(OnlineResultsChoice(), 0);
    const QString off = QStringLiteral(R"(<ITEM ID="Value" TYPE="Integer">0</ITEM>)");
    EXPECT_EQ(SettingValue(Document(), 401), off);
    EXPECT_EQ(SettingValue(Document(101), 401), off);
    WriteSettingInteger(QStringLiteral("OnlineResults"), 1);
    EXPECT_EQ(SettingValue(Document(101), 401), QStringLiteral(R"(<ITEM ID="Value" TYPE="Integer">1</ITEM>)"));
}

TEST_F(PublishTournamentTest, StatusDaysAndOverwriteAppearOnlyWhenThere)
{
    BuildFixture();
    EXPECT_FALSE(HasItem(Document(), "TournamentStatus"));
    EXPECT_TRUE(Document(101).contains(R"(<ITEM ID="TournamentStatus" TYPE="Integer">101</ITEM>)"));
    EXPECT_FALSE(HasItem(Document(), "AllowPublishOnlineTournament"));
    SetPublishOverwriteConfirmed(true);
    EXPECT_TRUE(Document().contains(R"(<ITEM ID="AllowPublishOnlineTournament" TYPE="Bool">true</ITEM>)"));
}

TEST_F(PublishTournamentTest, TournamentDatesComeFromTheDays)
{
    // Without BuildFixture T has no days yet, so neither the local nor the UTC dates are written.
    QString document = Document();
    for (const char* item : {"StartDate", "EndDate", "UTCStartDate", "UTCEndDate"})
        EXPECT_FALSE(HasItem(document, item)) << item;
    // One day starts and ends the tournament.
    T.TournamentDays->Add()->FDate = EncodeDate(2026, 5, 1) + EncodeTime(15, 0, 0, 0);
    document = Document();
    // The 15:00 stored in the day is cut off: the start goes to 00:00:00 and the end to 23:59:59
    // of that same date. The DATETIME element stands on its own line, hence the line break in the
    // text searched for.
    EXPECT_TRUE(document.contains("<ITEM ID=\"StartDate\" TYPE=\"DateTime\">\n"
                                  "<DATETIME Y=\"2026\" MM=\"5\" D=\"1\" H=\"0\" M=\"0\" S=\"0\" MS=\"0\" />"));
    EXPECT_TRUE(document.contains("<ITEM ID=\"EndDate\" TYPE=\"DateTime\">\n"
                                  "<DATETIME Y=\"2026\" MM=\"5\" D=\"1\" H=\"23\" M=\"59\" S=\"59\" MS=\"0\" />"));
}

TEST_F(PublishTournamentTest, AvailabilityWithoutMarkedSlotsIsLeftOut)
{
    BuildFixture();
    // FObjectID 120 and 121 are the two players. The IDs 200 and 201 must not be used by anything
    // else in the fixture, since the check searches the whole document for them.
    TAvailability* empty = T.Availabilities->Add();
    empty->FID = 200;
    empty->FObjectType = 1;
    empty->FObjectID = 120;
    empty->FDate = EncodeDate(2026, 5, 1);
    TAvailability* marked = T.Availabilities->Add();
    marked->FID = 201;
    marked->FObjectType = 1;
    marked->FObjectID = 121;
    marked->FDate = EncodeDate(2026, 5, 1);
    // One set bit is enough for the record to be written.
    marked->AvailabilityBits.Set(40);
    const QString document = Document();
    EXPECT_FALSE(document.contains(R"(<ITEM ID="ID" TYPE="Integer">200</ITEM>)"));
    EXPECT_TRUE(document.contains(R"(<ITEM ID="ID" TYPE="Integer">201</ITEM>)"));
}
