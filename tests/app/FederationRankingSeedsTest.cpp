// The federation's ranking seeds the draw. A tournament of the federation's e-mailed files, whose RankingList
// file holds a list per event, is imported as a referee imports it (Tournament > Import QVF Data...,
// "Alternative option - Emailed files"); then the roster counts the ranked entries, and Make Draw... on each
// event's main draw shows every entry's ranking on the seeds page, proposes the seeds by it and saves them,
// singles and doubles. One fixture serves the professional, juniors', seniors, wheelchair and beach editions:
// the seniors seed by the points of their age group's list, the others by the rank; the professional and
// juniors' editions take only the lists of the Tournament file's seeding dates and seed without a seeds page.
// The regional edition has no e-mailed files: its ranking is the seed list of the federation's master list,
// downloaded with the tournament's set-up, and its own fixture below.
#include "app/window/Main.h"
#include "draws/ui/LotteryWizardParts.h"
#include "federation/FederationContracts.h"
#include "federation/QVFResultsBuilder.h"
#include "foundation/ShellHelpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/NumberTexts.h"
#include "online/HttpsTransfer.h"
#include "online/MasterList.h"
#include "online/OnlineEntries.h"
#include "online/TournamentSetup.h"
#include "online/XZJSync.h"
#include "platform/system/Folders.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/ImportEmailedFiles.h"
#include "tests/online/OnlineReply.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/app/ImportTournamentData.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/SyncServiceHandler.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/roster/RosterView.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace {

// One list of the RankingList file: its kind and each ranked player's rank and points.
struct TListSpec {
    int PlayerTypeId;
    int RankCategoryId; // 1 singles, 2 doubles, 3 the juniors' combined list
    int AgeCategoryId;
    std::vector<std::pair<QString, int>> Ranks; // player id, rank; the points fall with the rank
    int TennisBodyId = 1;                         // 1 the federation, 2 the professional tour
    const char* RankDate = "2026-12-14T00:00:00";
};

double PointsOfRank(int rank)
{
    return 1000 - 10 * rank + 0.5;
}

struct TEditionCase {
    int Edition;
    const char* Prefix;
    int TennisCategoryId;
    int SinglesPlayerType, SinglesAge; // the singles event's kind
    int DoublesPlayerType, DoublesAge; // the doubles event's kind
    const char* SinglesEvent;
    const char* DoublesEvent;
    // A list of a kind the edition has no ranking category for, named as the import names it; empty for none.
    const char* ListLeftOut;
    // The body whose lists seed (the professional edition seeds by the professional tour's); the editions
    // that file the lists in ranking columns take only those of the Tournament file's seeding dates.
    int TennisBodyId = 1;
    bool DatedLists = false;
};

// Eight singles players and twelve doubles players; four singles players are ranked, out of their order, and
// every doubles player; pairs 4 (ranks 1 and 2) and 1 (ranks 3 and 4) are the best.
const QStringList SinglesIds = {"S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08"};
const std::vector<std::pair<QString, int>> SinglesRanks = {{"S03", 1}, {"S06", 2}, {"S01", 3}, {"S08", 4}};
QString DoublesId(int pair, int member)
{
    return QStringLiteral("D%1%2").arg(pair).arg(member);
}
std::vector<std::pair<QString, int>> DoublesRanks()
{
    std::vector<std::pair<QString, int>> ranks = {
        {DoublesId(4, 1), 1}, {DoublesId(4, 2), 2}, {DoublesId(1, 1), 3}, {DoublesId(1, 2), 4}};
    int rank = 5;
    for (int pair : {2, 3, 5, 6})
        for (int member : {1, 2})
            ranks.emplace_back(DoublesId(pair, member), rank++);
    return ranks;
}

int GenderOfType(int playerType)
{
    return playerType == 2 || playerType == 5 ? 2 : 1;
}

QString Element(const char* name, const QString& value)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), value);
}

class FederationRankingSeedsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void OpenNew(int edition, const QString& name = QString())
    {
        Window.reset();
        FEdition.emplace(edition);
        Window = std::make_unique<TfrmMain>();
        FFile = MakeFile(name.isEmpty() ? QStringLiteral("ranked-%1.zj").arg(edition) : name,
                         TfrmMain::CurrentStructureVersion);
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        Window->Files().OpenPlayerDatabase();
        ASSERT_TRUE(FModule.ADOConnection2.Connected());
    }

    // The lists of the RankingList file. Where the lists are dated, each is followed by a list of the same kind
    // of an older date that ranks the players the other way round, which must seed nobody.
    static std::vector<TListSpec> ListsOf(const TEditionCase& c)
    {
        std::vector<TListSpec> lists;
        if (c.Edition == 2) {
            // The juniors' singles and doubles are seeded by the one boys' list; the girls' list is required too.
            std::vector<std::pair<QString, int>> boys = SinglesRanks;
            for (const auto& rank : DoublesRanks())
                boys.push_back(rank);
            lists = {{4, 3, 1, boys}, {5, 3, 1, {}}};
        } else {
            lists = {{c.SinglesPlayerType, 1, c.SinglesAge, SinglesRanks, c.TennisBodyId},
                     {c.DoublesPlayerType, 2, c.DoublesAge, DoublesRanks(), c.TennisBodyId}};
        }
        if (*c.ListLeftOut)
            lists.push_back({3, 2, 0, DoublesRanks()}); // mixed doubles
        if (c.DatedLists) {
            const std::vector<TListSpec> current = lists;
            lists.clear();
            for (TListSpec list : current) {
                lists.push_back(list);
                for (auto& [id, rank] : list.Ranks)
                    rank = 30 - rank;
                list.RankDate = "2026-11-30T00:00:00";
                lists.push_back(list);
            }
        }
        return lists;
    }

    // The elements that say which kind of list a list is, and of which date.
    static QString ListKind(const TListSpec& list)
    {
        return Element("AgeCategoryId", QString::number(list.AgeCategoryId)) +
               Element("TennisBodyId", QString::number(list.TennisBodyId)) +
               Element("PlayerTypeId", QString::number(list.PlayerTypeId)) +
               Element("RankCategoryId", QString::number(list.RankCategoryId)) +
               Element("RankDate", QLatin1String(list.RankDate));
    }

    // The Tournament file's rules that date the lists for entry and for seeding, per match type; none where the
    // lists are not dated.
    static QString RankingRules(const TEditionCase& c)
    {
        if (!c.DatedLists)
            return QString();
        QString rules;
        for (int matchType : {1, 2}) {
            QString dated;
            for (const TListSpec& list : ListsOf(c))
                if (QLatin1String(list.RankDate) == QLatin1String("2026-12-14T00:00:00") &&
                    (list.RankCategoryId == matchType || list.RankCategoryId == 3))
                    dated += Element("WorldRankingDataContract", ListKind(list));
            rules += Element("TournamentRankingProcessingRuleDataContractV1",
                             Element("MatchTypeId", QString::number(matchType)) + Element("EntryRankings", dated) +
                                 Element("SeedingRankings", dated));
        }
        return Element("TournamentRankingProcessingRules", rules);
    }

    // The four files of the tournament key in a folder of their own; the Tournament file's path.
    QString WriteFiles(const TEditionCase& c) const
    {
        const QString key = QLatin1String(c.Prefix) + QStringLiteral("RANK26");
        const QString folder = FDir.filePath(QStringLiteral("mail-%1").arg(c.Edition));
        EXPECT_TRUE(QDir().mkpath(folder));
        const int singlesGender = GenderOfType(c.SinglesPlayerType);
        const int doublesGender = GenderOfType(c.DoublesPlayerType);
        std::vector<std::pair<QString, int>> people; // id, gender
        for (const QString& id : SinglesIds)
            people.emplace_back(id, singlesGender);
        for (int pair = 1; pair <= 6; ++pair)
            for (int member : {1, 2})
                people.emplace_back(DoublesId(pair, member), doublesGender);

        QString players, members;
        for (const auto& [id, gender] : people) {
            const QString common = Element("FamilyName", QStringLiteral("Family") + id) +
                                   Element("GivenName", QStringLiteral("Given") + id) +
                                   Element("GenderId", QString::number(gender)) +
                                   Element("BirthDate", QStringLiteral("1970-01-01T00:00:00")) +
                                   Element("NationalityCountryCode", QStringLiteral("GBR"));
            players += Element("PlayerDataContractV1", Element("ProviderPlayerId", id) + common);
            members += Element("PlayerPlayStatusDataContractV1",
                               Element("MembershipId", QStringLiteral("M") + id) + Element("PublicPlayerId", id) +
                                   Element("MembershipRegistrationCompletedFlag", QStringLiteral("true")) +
                                   Element("SanctionedFlag", QStringLiteral("true")) + common);
        }
        const auto sheet = [](int matchType, int playerType, int age) {
            return Element("DrawSheetDataContractV1",
                           Element("MatchTypeId", QString::number(matchType)) +
                               Element("PlayerTypeId", QString::number(playerType)) +
                               Element("AgeCategoryId", QString::number(age)) + Element("ClassificationId", "1") +
                               Element("StructureId", "1") + Element("DrawsizeFrom", "8") +
                               Element("DrawsizeTo", "0") + Element("MatchScoringFormatId", "1") +
                               Element("StartDate", "2026-12-19T00:00:00") + Element("EndDate", "2026-12-20T00:00:00"));
        };
        const auto entryList = [](int matchType, int playerType, int age, const std::vector<QStringList>& entries) {
            QString rows;
            int position = 0;
            for (const QStringList& entry : entries) {
                QString entryPlayers;
                for (const QString& id : entry)
                    entryPlayers += Element("EntryPlayerDataContractV1", Element("PlayerId", id));
                rows += Element("EntryDataContractV1", Element("Position", QString::number(++position)) +
                                                           Element("SectionID", "1") +
                                                           Element("SpecialCategoryId", "0") +
                                                           Element("StatusId", "1") + Element("Players", entryPlayers));
            }
            return Element("TournamentEntryListDataContractV1", Element("MatchTypeId", QString::number(matchType)) +
                                                                     Element("PlayerTypeId", QString::number(playerType)) +
                                                                     Element("AgeCategoryId", QString::number(age)) +
                                                                     Element("Entries", rows));
        };
        std::vector<QStringList> singlesEntries, doublesEntries;
        for (const QString& id : SinglesIds)
            singlesEntries.push_back({id});
        for (int pair = 1; pair <= 6; ++pair)
            doublesEntries.push_back({DoublesId(pair, 1), DoublesId(pair, 2)});
        const QString tournament =
            Element("TournamentDataContractV1",
                    Element("ProviderTournamentId", key) + Element("MediaName", "Ranked Open") +
                        Element("StartDate", "2026-12-19T00:00:00") + Element("EndDate", "2026-12-20T00:00:00") +
                        Element("TennisCategoryId", QString::number(c.TennisCategoryId)) +
                        Element("TournamentCategoryId", "5") + Element("CalendarYear", "2026") +
                        Element("Location", "Testham") + Element("CountryCode", "GBR") +
                        Element("TournamentDetails",
                                Element("TournamentDetailDataContractV1",
                                        Element("StartDate", "2026-12-19T00:00:00") +
                                            Element("EndDate", "2026-12-20T00:00:00") +
                                            Element("DrawSheets", sheet(1, c.SinglesPlayerType, c.SinglesAge) +
                                                                      sheet(2, c.DoublesPlayerType, c.DoublesAge)))) +
                        Element("TournamentEntryLists",
                                entryList(1, c.SinglesPlayerType, c.SinglesAge, singlesEntries) +
                                    entryList(2, c.DoublesPlayerType, c.DoublesAge, doublesEntries)) +
                        RankingRules(c));

        const std::vector<TListSpec> lists = ListsOf(c);
        QString rankings;
        for (const TListSpec& list : lists) {
            QString ranked;
            for (const auto& [id, rank] : list.Ranks)
                ranked += Element("WorldRankingPlayerDataContract",
                                  Element("PlayerId", id) + Element("Rank", QString::number(rank)) +
                                      Element("TotalPoints", QString::number(PointsOfRank(rank), 'f', 1)));
            rankings += Element("WorldRankingDataContract", ListKind(list) + Element("WorldRankingPlayers", ranked));
        }

        const QString prolog = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
        const std::map<QString, QString> files = {
            {QStringLiteral("Tournament"),
             Element("TournamentPackageDataContractV1",
                     Element("Players", players) + Element("Tournaments", tournament))},
            {QStringLiteral("PlayerList"), Element("PlayerPlayStatusPackage", Element("Players", members))},
            {QStringLiteral("RankingList"), Element("RankingPackage", Element("WorldRankings", rankings))},
            {QStringLiteral("Officiallist"), Element("OfficialPackage", QStringLiteral("<Officials/>"))},
        };
        for (const auto& [kind, body] : files) {
            QFile out(QDir(folder).filePath(key + QLatin1Char('-') + kind + QStringLiteral(".XML")));
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write((prolog + body).toUtf8());
        }
        return QDir(folder).filePath(key + QStringLiteral("-Tournament.XML"));
    }

    // The figure the roster's summary gives after the label.
    int SummaryFigure(const char* label) const
    {
        const QString text = Window->Views().RosterView().HTMLViewer2()->toPlainText();
        const qsizetype at = text.lastIndexOf(QLatin1String(label));
        return at < 0 ? -1
                      : text.mid(at + qsizetype(strlen(label)))
                            .trimmed()
                            .section(QRegularExpression(QStringLiteral("\\s")), 0, 0)
                            .toInt();
    }

    // The roster on the event's main draw list.
    void ShowMainList(TEvent* event)
    {
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        ASSERT_NE(main, nullptr);
        Window->Views().SelectEventInTrees(event);
        Window->ShowView(viRoster);
        TRosterView& roster = Window->Views().RosterView();
        for (int tab = 0; tab < roster.TabSetEntries()->count() && Window->Views().GetSelectedStage() != main; ++tab)
            roster.TabSetEntries()->setCurrentIndex(tab);
        ASSERT_EQ(Window->Views().GetSelectedStage(), main);
        // The list arrives without an acceptance; the referee gives it Direct Acceptance before the draw.
        for (TStageEntry* stageEntry : *main->FStageEntryList) {
            stageEntry->FStatus = escDirectAcceptance;
            stageEntry->Save();
        }
        Window->Views().SelectEventInTrees(event);
    }

    // What the seeds page shows of an entry: its seed and its players' ranking texts.
    struct TSeedRow {
        QString Seed;
        QString Ranking;
    };

    // Make Draw... through the wizard to the saved draw; the seeds page's rows by entry, none in an edition
    // whose wizard goes from the numbers straight to the lottery.
    std::map<const TEntry*, TSeedRow> MakeDraw(bool seedsPage)
    {
        std::map<const TEntry*, TSeedRow> rows;
        const bool opened = WithModalDialog(
            "frmMakeDrawQVF", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("EntryMakeDraw"))->Execute()); },
            [&](QDialog* dialog) {
                auto* next = dialog->findChild<QPushButton*>(QStringLiteral("btnNext"));
                next->click();
                next->click(); // the seeds, or the lottery
                auto* seeds = dialog->findChild<QTreeWidget*>(QStringLiteral("lvEntries"));
                ASSERT_TRUE(seeds);
                ASSERT_EQ(seeds->isVisible(), seedsPage);
                if (seedsPage) {
                    for (int i = 0; i < seeds->topLevelItemCount(); ++i) {
                        const QTreeWidgetItem* item = seeds->topLevelItem(i);
                        if (const TStageEntry* stageEntry = lottery_wizard::ItemObject<TStageEntry>(item))
                            rows[stageEntry->FEntry] = {item->text(2), item->text(4)};
                    }
                    next->click(); // the lottery
                }
                auto* lottery = dialog->findChild<QTreeWidget*>(QStringLiteral("lvLottery"));
                ASSERT_TRUE(lottery && lottery->isVisible());
                next->click(); // Finish
            });
        EXPECT_TRUE(opened) << FPrompter->Messages.join(u'|').toStdString();
        return rows;
    }

    static const TEntry* EntryOf(const TEvent* event, const QString& playerId)
    {
        for (const TEntry* entry : *::Tournament->Entries)
            if (entry->FEvent == event && entry->FPlayer1 &&
                (entry->FPlayer1->FForeignID == playerId || (entry->FPlayer2 && entry->FPlayer2->FForeignID == playerId)))
                return entry;
        return nullptr;
    }

    static int SeedOf(const TEntry* entry)
    {
        const TStage* main = entry->FEvent->FStages->ItemByStageType(stMainDraw);
        const TStageEntry* stageEntry = entry->FStageEntries->FindStage(main);
        return stageEntry ? stageEntry->FSeed1 : -1;
    }

    // Seeds 1 and 2 went to the entries of those two players, on the seeds page where it was shown and as saved,
    // and nobody else of the event is seeded; the roster's summary counts them where it has the figure.
    void ExpectTwoSeeds(const TEvent* event, const QString& seed1, const QString& seed2,
                        const std::map<const TEntry*, TSeedRow>* rows, bool counted) const
    {
        const TEntry* first = EntryOf(event, seed1);
        const TEntry* second = EntryOf(event, seed2);
        ASSERT_TRUE(first && second);
        if (rows) {
            EXPECT_EQ(rows->at(first).Seed, QStringLiteral("1"));
            EXPECT_EQ(rows->at(second).Seed, QStringLiteral("2"));
        }
        EXPECT_EQ(SeedOf(first), 1);
        EXPECT_EQ(SeedOf(second), 2);
        int seeded = 0;
        for (const TEntry* entry : *::Tournament->Entries)
            seeded += entry->FEvent == event && SeedOf(entry) > 0;
        EXPECT_EQ(seeded, 2);
        if (counted)
            EXPECT_EQ(SummaryFigure("Seeded"), 2);
    }

    // The text the seeds page and the draw sheets give a player of that rank in the edition.
    static QString RankingText(int edition, int rank)
    {
        return edition == 6 ? PointsToText(PointsOfRank(rank)) : QString::number(rank);
    }

    // The player's value that the draw sheet's Rank column shows: the professional edition shows the
    // professional ranking, the juniors' editions the junior seed ranking, the others the event ranking.
    static QString DrawSheetRanking(const TPlayer& player, const TEvent* event)
    {
        switch (Edition()) {
        case 1:
            return QString::number(event->IsDoubles() ? player.FProRanking2 : player.FProRanking1);
        case 2:
            return QString::number(player.FSeedRankingJunior);
        default:
            return player.EventRankingAsString(event);
        }
    }

    // The seeds of the event's main draw in the results package (player record id, seed; 0 for none).
    static std::vector<std::pair<QString, int>> PackageSeeds(const TEvent* event)
    {
        std::vector<std::pair<QString, int>> seeds;
        const TDraw* draw = event->FStages->ItemByStageType(stMainDraw)->FDrawList->GetDraw(0);
        TQVFResultsBuilder builder(::Tournament);
        TPlayerList players;
        const std::unique_ptr<TContract> package = builder.BuildPackage(0, &players);
        for (const auto& tournament : package->Items("Tournaments"))
            for (const auto& detail : tournament->Items("TournamentDetails"))
                for (const auto& sheet : detail->Items("Drawsheets"))
                    if (sheet->String("ProviderDrawsheetId") == QString::number(draw->ID()))
                        for (const auto& player : sheet->Items("DrawsheetPlayers"))
                            seeds.emplace_back(player->String("PlayerId"),
                                               player->Specified("Seeding") ? int(player->Int("Seeding")) : 0);
        return seeds;
    }

    QString EventNames() const
    {
        QStringList names;
        for (const TEvent* event : *FTournament.Events)
            names << event->FName;
        return names.join(u',');
    }

    std::optional<ScopedEdition> FEdition;
    QString FFile;
};

// The regional edition as an installation of its organisation runs it: Tournament > Import Tournament Data...
// brings the set-up, the federation's master list and the online entries down from a loopback stand-in of the
// online service; each entrant is refreshed from the master list's player database, whose seed list of the
// event's age seeds the draw, singles and doubles (a pair by the sum of its ranks). The event's grading says
// whether the referee sees the seeds page.
class RegionalRankingSeedsTest : public FederationRankingSeedsTest {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(FCertificateDir.isValid());
        FCertificate = MakeTestCertificate(FCertificateDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FSavedBase = SyncBaseAddress();
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        ASSERT_TRUE(FHttps->Listening());
        SetSyncBaseAddress(FHttps->BaseUrl());
        FederationRankingSeedsTest::SetUp();
    }
    void TearDown() override
    {
        QFile::remove(SettingsFile());
        FederationRankingSeedsTest::TearDown();
        FTournament.FOrganization = 0;
        SetOrganizationDefaults(0, 0);
        FHttps.reset();
        SetTrustedCertificateFile(QString());
        SetSyncBaseAddress(FSavedBase);
    }
    static QString SettingsFile() { return GetMakerDataFolder() + QStringLiteral("zjsettings.ini"); }

    // A new file in the regional edition, in the window made with the organisation's profile.
    void OpenRegional(const QString& name)
    {
        QFile settings(SettingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[MAIN]\nOrganization=41\n");
        settings.close();
        ASSERT_NO_FATAL_FAILURE(OpenNew(5, name));
        ASSERT_EQ(FTournament.FOrganization, 41);
        Window->InitMenus();
    }

    static QString Document(const QString& result)
    {
        return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
               result + QStringLiteral("</GROUP></ORVANEXML>");
    }
    static QString MemberID(const QString& id) { return QStringLiteral("M-") + id; }
    static QStringList AllIds()
    {
        QStringList ids = SinglesIds;
        for (int pair = 1; pair <= 6; ++pair)
            for (int member : {1, 2})
                ids << DoublesId(pair, member);
        return ids;
    }

    // The boys' under-14 singles and doubles of eight, of the grading given.
    static QByteArray SetupReply(int grading)
    {
        using namespace reply;
        const auto event = [grading](const char* code, const char* name, int gameType) {
            return G(QStringLiteral("Event"),
                     {S("Code", QLatin1String(code)), S("Name", QLatin1String(name)), I("GenderID", 1),
                      I("GameTypeID", gameType), I("Max_Age", 14), I("GradingID", grading),
                      G(QStringLiteral("Draws"), {G(QStringLiteral("Draw"), {I("StageTypeID", 1), I("DrawTypeID", 1),
                                                                              I("DrawSize", 8)})})});
        };
        return Document(Join({S("Number", QStringLiteral("VDR26")), S("Name", QStringLiteral("Vendra Juniors")),
                              D("StartDate", 2026, 12, 19), D("EndDate", 2026, 12, 20),
                              G(QStringLiteral("Events"), {event("E-BS14", "BS14", 1), event("E-BD14", "BD14", 2)})}))
            .toUtf8();
    }

    // Every player a member of the list; the under-14 seed list ranks the singles players of SinglesRanks and
    // the doubles players of DoublesRanks, the under-16 list and the acceptance lists the other way round,
    // which must seed nobody here.
    static QByteArray MasterListReply()
    {
        using namespace reply;
        QString members;
        for (const QString& id : AllIds())
            members += G(QStringLiteral("Player"),
                         {S("MemberID", MemberID(id)), S("code", id), S("lastname", QStringLiteral("Family") + id),
                          S("firstname", QStringLiteral("Given") + id), I("GenderId", 1), D("dob", 2013, 3, 1),
                          G(QStringLiteral("Flags"),
                            {B("HasOLAccount", true), B("MembershipRegistrationCompleted", true)})});
        std::vector<std::pair<QString, int>> ranks = SinglesRanks;
        for (const auto& rank : DoublesRanks())
            ranks.push_back(rank);
        const auto list = [&ranks](bool reversed) {
            QString lines;
            for (const auto& [id, rank] : ranks)
                lines += Line({S("Player", id), I("Rank", reversed ? 30 - rank : rank), F("Points", "10")});
            return lines;
        };
        const QString seeding = G(QStringLiteral("SeedRanking"), {G(QStringLiteral("BU14"), {list(false)}),
                                                                  G(QStringLiteral("BU16"), {list(true)})});
        const QString acceptance = G(QStringLiteral("AcceptRanking"), {G(QStringLiteral("BU14"), {list(true)})});
        return Document(G(QStringLiteral("Players"), {members}) +
                        G(QStringLiteral("Rankings"), {acceptance, seeding}))
            .toUtf8();
    }

    // Each singles player enters BS14; each doubles player enters BD14 with his partner. None where the
    // referee enters them himself.
    static QByteArray EntriesReply(bool online)
    {
        using namespace reply;
        QString records;
        if (!online)
            return Document(records).toUtf8();
        int onlineID = 7000;
        const auto who = [&onlineID](const QString& id) {
            return Join({I("OnlineEntryID", ++onlineID), S("MemberID", MemberID(id)),
                         S("LastName", QStringLiteral("Family") + id), S("FirstName", QStringLiteral("Given") + id)});
        };
        for (const QString& id : SinglesIds)
            records += Record({who(id), G(QStringLiteral("Events"),
                                           {G(QStringLiteral("Event"), {S("RemoteCode", QStringLiteral("E-BS14")),
                                                                        I("AcceptTypeID", 1)})})});
        for (int pair = 1; pair <= 6; ++pair)
            for (int member : {1, 2}) {
                const QString partner = DoublesId(pair, 3 - member);
                records += Record(
                    {who(DoublesId(pair, member)),
                     G(QStringLiteral("Events"),
                       {G(QStringLiteral("Event"),
                          {S("RemoteCode", QStringLiteral("E-BD14")), I("AcceptTypeID", 1),
                           S("PartnerMemberID", MemberID(partner)),
                           S("PartnerName", QStringLiteral("Given%1 Family%1").arg(partner))})})});
            }
        return Document(records).toUtf8();
    }

    // Tournament > Import Tournament Data..., logged in with the tournament's key.
    void ImportTournamentData()
    {
        ASSERT_NO_FATAL_FAILURE(RunImportTournamentData(Window.get(), QStringLiteral("VDR26")));
    }

    // Player > Insert Entry... on the event's main list: each entry's players picked from the master list page
    // by their family name.
    void InsertEntries(TEvent* event, const std::vector<QStringList>& entries)
    {
        ASSERT_NO_FATAL_FAILURE(ShowMainList(event));
        for (const QStringList& entry : entries) {
            SCOPED_TRACE(entry.join(u'+').toStdString());
            const bool opened = WithModalDialog(
                "frmInsertPlayer", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("EntryInsertEntry"))->Execute()); },
                [&](QDialog* dialog) {
                    auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
                    auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("edtSearch"));
                    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("lvMasterlist"));
                    for (const QString& id : entry) {
                        pages->setCurrentWidget(dialog->findChild<QWidget*>(QStringLiteral("TabMasterList")));
                        search->setText(QStringLiteral("Family") + id);
                        ASSERT_EQ(list->model()->rowCount(), 1) << id.toStdString();
                        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                                                QItemSelectionModel::ClearAndSelect |
                                                                    QItemSelectionModel::Rows);
                        dialog->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
                    }
                    EXPECT_EQ(dialog->result(), QDialog::Accepted) << FPrompter->Messages.join(u'|').toStdString();
                    if (dialog->isVisible())
                        dialog->reject();
                });
            ASSERT_TRUE(opened);
        }
    }

    QTemporaryDir FCertificateDir;
    TTestCertificate FCertificate;
    QString FSavedBase;
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
};

TEST_F(FederationRankingSeedsTest, TheImportedRankingSeedsEachEventsDraw)
{
    const TEditionCase cases[] = {
        {1, "M-", 1, 1, 0, 1, 0, "MS", "MD", "", 2, true},
        {2, "J-", 3, 4, 1, 4, 1, "BS18", "BD18", "", 1, true},
        {6, "S-", 4, 1, 6, 2, 7, "MS45", "WD50", ""},
        {7, "WC-", 5, 1, 0, 1, 0, "MS", "MD", ""},
        {8, "B-", 6, 1, 0, 2, 0, "QVF MS", "QVF WD", "XD"},
    };
    for (const TEditionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition);
        OpenNew(c.Edition);
        if (HasFatalFailure())
            return;
        FPrompter->Messages.clear();
        ASSERT_TRUE(ImportEmailedFiles(*Window, WriteFiles(c))) << FPrompter->Messages.join(u'|').toStdString();
        const QString leftOut = QStringLiteral("these ranking lists have no ranking category in this tournament");
        const QStringList told = FPrompter->Messages.filter(leftOut);
        if (*c.ListLeftOut) {
            ASSERT_EQ(told.size(), 1) << FPrompter->Messages.join(u'|').toStdString();
            EXPECT_TRUE(told.first().endsWith(QStringLiteral(":\r\n") + QLatin1String(c.ListLeftOut)))
                << told.first().toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
        }

        TEvent* singles = FTournament.Events->ItemByName(QLatin1String(c.SinglesEvent));
        TEvent* doubles = FTournament.Events->ItemByName(QLatin1String(c.DoublesEvent));
        ASSERT_TRUE(singles && doubles) << EventNames().toStdString();

        struct TExpected {
            TEvent* Event;
            int Ranked;
            std::vector<std::pair<QString, int>> Ranks; // a player of each ranked entry and his rank
            QString Seed1, Seed2;                       // a player of the entries seeded 1 and 2
        };
        const TExpected expected[] = {
            {singles, 4, SinglesRanks, QStringLiteral("S03"), QStringLiteral("S06")},
            {doubles, 6, DoublesRanks(), DoublesId(4, 1), DoublesId(1, 1)},
        };
        for (const TExpected& e : expected) {
            SCOPED_TRACE(e.Event->FName.toStdString());
            ASSERT_NO_FATAL_FAILURE(ShowMainList(e.Event));
            // The professional edition's main-list summary counts no ranked entries.
            const bool counted = c.Edition != 1;
            if (counted)
                EXPECT_EQ(SummaryFigure("Ranked"), e.Ranked);

            // The professional and juniors' wizards seed by the regulations without showing the seeds.
            const bool seedsPage = c.Edition != 1 && c.Edition != 2;
            const std::map<const TEntry*, TSeedRow> rows = MakeDraw(seedsPage);
            if (seedsPage)
                ASSERT_EQ(rows.size(), e.Event->IsDoubles() ? 6u : 8u);
            // Each ranked player's ranking shows on his entry's row and on the draw sheet.
            for (const auto& [id, rank] : e.Ranks) {
                const TEntry* entry = EntryOf(e.Event, id);
                ASSERT_NE(entry, nullptr) << id.toStdString();
                if (seedsPage) {
                    ASSERT_TRUE(rows.count(entry)) << id.toStdString();
                    EXPECT_TRUE(rows.at(entry).Ranking.split(u'\n').contains(RankingText(c.Edition, rank)))
                        << id.toStdString() << ": " << rows.at(entry).Ranking.toStdString();
                }
                const TPlayer* player = entry->FPlayer1->FForeignID == id ? entry->FPlayer1 : entry->FPlayer2;
                EXPECT_EQ(DrawSheetRanking(*player, e.Event), QString::number(rank)) << id.toStdString();
            }
            // The two seeds the draws of eight and six allow go to the best ranked, and are saved.
            ASSERT_NO_FATAL_FAILURE(ExpectTwoSeeds(e.Event, e.Seed1, e.Seed2, seedsPage ? &rows : nullptr, counted));
            // The results submission sends each player of the draw with his entry's seed.
            std::map<QString, int> sent, saved;
            for (const TEntry* entry : *::Tournament->Entries)
                if (entry->FEvent == e.Event)
                    for (const TPlayer* player : {entry->FPlayer1, entry->FPlayer2})
                        if (player)
                            saved[QString::number(player->ID())] = SeedOf(entry);
            for (const auto& [id, seed] : PackageSeeds(e.Event))
                sent[id] = seed;
            EXPECT_EQ(sent, saved);
        }
        Window->CloseTournament();
    }
}

// The rating lists of the RankingList file are optional: a file of rankings alone imports its rankings and ends
// without a step that did not complete, although the editions that take the federation's ratings still empty
// the ratings of an earlier import. A RankingList file that cannot be read is named as such.
TEST_F(FederationRankingSeedsTest, ARankingFileWithoutRatingsCompletesItsStepsAndAnUnreadableOneDoesNot)
{
    const struct {
        TEditionCase Files;
        bool Ratings; // the edition takes the federation's ratings from the file
    } cases[] = {
        {{2, "J-", 3, 4, 1, 4, 1, "BS18", "BD18", "", 1, true}, true},
        {{6, "S-", 4, 1, 6, 2, 7, "MS45", "WD50", ""}, true},
        {{8, "B-", 6, 1, 0, 2, 0, "QVF MS", "QVF WD", "XD"}, false},
    };
    const QString incomplete = QStringLiteral("The import ended, but these steps did not complete:\r\n");
    for (const auto& [c, ratings] : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition);
        OpenNew(c.Edition);
        if (HasFatalFailure())
            return;
        FModule.ADOConnection2.Execute(
            QStringLiteral("insert into playerqvr (playerid, singlespoints) values ('EARLIER', 7)"));
        FPrompter->Messages.clear();
        const QString tournamentFile = WriteFiles(c);
        ASSERT_TRUE(ImportEmailedFiles(*Window, tournamentFile)) << FPrompter->Messages.join(u'|').toStdString();
        EXPECT_TRUE(FPrompter->Messages.filter(incomplete).isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
        TEvent* singles = FTournament.Events->ItemByName(QLatin1String(c.SinglesEvent));
        ASSERT_NE(singles, nullptr) << EventNames().toStdString();
        for (const auto& [id, rank] : SinglesRanks) {
            const TEntry* entry = EntryOf(singles, id);
            ASSERT_NE(entry, nullptr) << id.toStdString();
            EXPECT_EQ(DrawSheetRanking(*entry->FPlayer1, singles), QString::number(rank)) << id.toStdString();
        }
        EXPECT_EQ(PlayerDatabaseRows(QStringLiteral("select playerid from playerqvr")),
                  ratings ? QStringList() : QStringList{QStringLiteral("EARLIER")});
        Window->CloseTournament();

        // The same tournament with a RankingList file that holds no XML.
        OpenNew(c.Edition, QStringLiteral("unreadable-%1.zj").arg(c.Edition));
        if (HasFatalFailure())
            return;
        QFile rankingList(QFileInfo(tournamentFile).absolutePath() + QLatin1Char('/') + QLatin1String(c.Prefix) +
                          QStringLiteral("RANK26-RankingList.XML"));
        ASSERT_TRUE(rankingList.open(QIODevice::WriteOnly | QIODevice::Truncate));
        rankingList.write("no rankings today");
        rankingList.close();
        FPrompter->Messages.clear();
        ASSERT_TRUE(ImportEmailedFiles(*Window, tournamentFile)) << FPrompter->Messages.join(u'|').toStdString();
        EXPECT_EQ(FPrompter->Messages.filter(incomplete),
                  QStringList{incomplete + (ratings ? QStringLiteral("Ranking Lists\r\nQVR")
                                                    : QStringLiteral("Ranking Lists"))})
            << FPrompter->Messages.join(u'|').toStdString();
        Window->CloseTournament();
    }
}

TEST_F(RegionalRankingSeedsTest, TheMasterListsSeedRankingSeedsTheDrawsOfTheImportedEntries)
{
    // A grading of a Category 1 tournament lets the referee see and change the seeds; the default one does not.
    // The entries come down with the set-up, or the referee takes the players from the downloaded player
    // database into the events himself.
    const struct {
        int Grading;
        bool SeedsPage;
        bool Online;
    } cases[] = {{3, false, true}, {1, true, true}, {3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "grading " << c.Grading << (c.Online ? ", online entries" : ", inserted"));
        ASSERT_NO_FATAL_FAILURE(
            OpenRegional(QStringLiteral("regional-%1-%2.zj").arg(c.Grading).arg(c.Online ? "online" : "inserted")));
        FService.SetReply(QString::fromLatin1(TournamentSetupAction), SetupReply(c.Grading));
        FService.SetReply(QString::fromLatin1(MasterListAction), MasterListReply());
        FService.SetReply(QString::fromLatin1(OnlineEntriesAction), EntriesReply(c.Online));
        FPrompter->Messages.clear();
        ASSERT_NO_FATAL_FAILURE(ImportTournamentData());
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(u'|').toStdString();

        TEvent* singles = FTournament.Events->ItemByName(QStringLiteral("BS14"));
        TEvent* doubles = FTournament.Events->ItemByName(QStringLiteral("BD14"));
        ASSERT_TRUE(singles && doubles) << EventNames().toStdString();
        if (!c.Online) {
            std::vector<QStringList> singlesEntries, doublesEntries;
            for (const QString& id : SinglesIds)
                singlesEntries.push_back({id});
            for (int pair = 1; pair <= 6; ++pair)
                doublesEntries.push_back({DoublesId(pair, 1), DoublesId(pair, 2)});
            ASSERT_NO_FATAL_FAILURE(InsertEntries(singles, singlesEntries));
            ASSERT_NO_FATAL_FAILURE(InsertEntries(doubles, doublesEntries));
        }
        ASSERT_EQ(singles->FEntries->Count(), 8);
        ASSERT_EQ(doubles->FEntries->Count(), 6);

        struct TExpected {
            TEvent* Event;
            int Ranked;
            std::vector<std::pair<QString, int>> Ranks;
            QString Seed1, Seed2;
        };
        // The pairs seed by the sum of their ranks: pair 4 (1 and 2), then pair 1 (3 and 4).
        const TExpected expected[] = {
            {singles, 4, SinglesRanks, QStringLiteral("S03"), QStringLiteral("S06")},
            {doubles, 6, DoublesRanks(), DoublesId(4, 1), DoublesId(1, 1)},
        };
        for (const TExpected& e : expected) {
            SCOPED_TRACE(e.Event->FName.toStdString());
            ASSERT_NO_FATAL_FAILURE(ShowMainList(e.Event));
            EXPECT_EQ(SummaryFigure("Ranked"), e.Ranked);
            const std::map<const TEntry*, TSeedRow> rows = MakeDraw(c.SeedsPage);
            if (c.SeedsPage)
                ASSERT_EQ(rows.size(), e.Event->IsDoubles() ? 6u : 8u);
            for (const auto& [id, rank] : e.Ranks) {
                const TEntry* entry = EntryOf(e.Event, id);
                ASSERT_NE(entry, nullptr) << id.toStdString();
                if (c.SeedsPage) {
                    ASSERT_TRUE(rows.count(entry)) << id.toStdString();
                    EXPECT_TRUE(rows.at(entry).Ranking.split(u'\n').contains(QString::number(rank)))
                        << id.toStdString() << ": " << rows.at(entry).Ranking.toStdString();
                }
                const TPlayer* player = entry->FPlayer1->FForeignID == id ? entry->FPlayer1 : entry->FPlayer2;
                EXPECT_EQ(player->EventRankingAsString(e.Event), QString::number(rank)) << id.toStdString();
            }
            ASSERT_NO_FATAL_FAILURE(ExpectTwoSeeds(e.Event, e.Seed1, e.Seed2, c.SeedsPage ? &rows : nullptr, true));
        }
        Window->CloseTournament();
    }
}

} // namespace
