// Names as the federation writes them and its doubles pairs in its order, through Tournament > Import QVF Data...
// and "Alternative option - Emailed files" into a new file of each federation edition: the four files say their
// encoding in their declaration and carry no byte-order mark, as the federation sends them. Names with accents,
// apostrophes and hyphens reach the tournament's players, the tournament file, the player database's master
// list and officials, and an official taken from there into the tournament, as the files hold them (the
// tournament's last names in capitals, its name rule); each doubles pair keeps the file's first player as its
// player 1, although sorting the partners by name would turn every pair round.
#include "app/window/Main.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "setup/lists/SetupListPages.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/ImportEmailedFiles.h"
#include "tests/support/ModalDialog.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>

namespace {

// Describes a player or an official. Family and Given are UTF-8 and must be read with
// QString::fromUtf8; QLatin1String, used for the plain ASCII ids, would break the accents.
struct TNamedPlayer {
    const char* Id;
    const char* Family;
    const char* Given;
};
// Sorting any of the file's pairs by family name, accents aside, would put its second player first.
const TNamedPlayer kPlayers[] = {
    {"P1", "Núñez", "Álvaro"},    {"P2", "O'Brien", "Seán"},  {"P3", "Smith-Jones", "Jean-Luc"},
    {"P4", "Ångström", "Øyvind"}, {"P5", "Müller", "Jürgen"}, {"P6", "Adams", "Noël"},
};
// By family name the second ids come first: P6 Adams before P2 O'Brien, P4 before P3, P5 before
// P1. The list also doesn't start with P1, so entries put in player order would show too.
const std::pair<const char*, const char*> kPairs[] = {{"P2", "P6"}, {"P3", "P4"}, {"P1", "P5"}};
// The first official is also written as the tournament's referee and is later the one inserted
// through the dialog.
const TNamedPlayer kOfficials[] = {{"O1", "Löwe", "Zoë"}, {"O2", "D'Arcy-Smith", "Hélène"}};

// One federation edition with the values its files carry. Key is both the provider's tournament id
// and the start of the file names; Encoding goes word for word into the declaration and decides
// how the text is turned into bytes.
struct TEditionFiles {
    int Edition;
    const char* Key;
    int PlayerType;  // boys in the juniors' edition, men elsewhere
    int AgeCategory; // under 18, 45 and over, or open
    const char* Encoding;
};

// OpenNew prepares the window and a new tournament, WriteFiles makes the four files in the test's
// folder, and the test imports them and compares model, tournament file and player database with
// the tables above.
class FederationNamesTest : public TFileWindowTest<TfrmMain> {
  protected:
    void OpenNew(int edition)
    {
        // The old window goes before the edition changes, so no window built for one edition lives
        // on into the next; the new one is built with the new edition in force.
        Window.reset();
        FEdition.emplace(edition);
        Window = std::make_unique<TfrmMain>();
        FFile = MakeFile(QStringLiteral("names%1.zj").arg(edition), TfrmMain::CurrentStructureVersion);
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        Window->Files().OpenPlayerDatabase();
        ASSERT_TRUE(FModule.ADOConnection2.Connected());
    }

    // The four files of the tournament, each in the encoding its declaration names; the Tournament file's path.
    QString WriteFiles(const TEditionFiles& c) const
    {
        const QString folder = FDir.filePath(QStringLiteral("mail%1").arg(c.Edition));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString key = QLatin1String(c.Key);
        // Adds the declaration and writes one file, for example J-NAMES26-Tournament.XML. The
        // QFile closes when the lambda ends, so the file is complete before the import reads it.
        const auto write = [&](const char* kind, const QString& body) {
            const QString text =
                QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n").arg(QLatin1String(c.Encoding)) + body;
            QFile file(QDir(folder).filePath(key + QLatin1Char('-') + QLatin1String(kind) + QStringLiteral(".XML")));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The comparison ignores case, as the table has both utf-8 and UTF-8. ISO-8859-1 can
            // share the Windows-1252 bytes because the two differ only from 0x80 to 0x9F, and the
            // accented letters used here lie above: ü is 0xFC in both.
            file.write(QByteArray(c.Encoding).toLower() == "utf-8" ? text.toUtf8() : ToWindows1252(text));
        };
        // Elements nest by being passed as text, so nothing is escaped and values must hold no &
        // or <. The apostrophes in the names are allowed in element text.
        const auto element = [](const char* name, const QString& text) {
            return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), text);
        };
        const QString date = QStringLiteral("2026-06-10T00:00:00");
        const QString playerType = QString::number(c.PlayerType);
        const QString age = QString::number(c.AgeCategory);

        QString players, masterList;
        // Both lists use one names fragment, so the package and the master list agree, and an id
        // such as P1 links them as ProviderPlayerId and PublicPlayerId. The membership number
        // differs from it: MP1.
        for (const TNamedPlayer& p : kPlayers) {
            const QString names = element("FamilyName", QString::fromUtf8(p.Family)) +
                                  element("GivenName", QString::fromUtf8(p.Given)) + element("GenderId", "1");
            players += element("PlayerDataContractV1", element("ProviderPlayerId", p.Id) + names +
                                                           element("BirthDate", "2009-05-05T00:00:00") +
                                                           element("NationalityCountryCode", "ESP"));
            masterList += element("PlayerPlayStatusDataContractV1",
                                  element("MembershipId", QStringLiteral("M") + QLatin1String(p.Id)) +
                                      element("PublicPlayerId", p.Id) +
                                      element("MembershipRegistrationCompletedFlag", "true") + names);
        }
        QString sheets;
        // One sheet is for match type 1, the singles, and one for 2, the doubles. Each repeats the
        // player type and age category of the entry list of its match type, and a size of 8 holds
        // the six singles or the three pairs.
        for (const char* matchType : {"1", "2"})
            sheets += element("DrawSheetDataContractV1",
                              element("MatchTypeId", matchType) + element("PlayerTypeId", playerType) +
                                  element("AgeCategoryId", age) + element("ClassificationId", "1") +
                                  element("StructureId", "1") + element("DrawsizeFrom", "8") +
                                  element("DrawsizeTo", "0") + element("StartDate", date) + element("EndDate", date));
        // Takes one id for singles and two for doubles. The ids are written in the order given,
        // and that order is what the pair checks look for.
        const auto entry = [&](int position, std::initializer_list<const char*> ids) {
            QString entryPlayers;
            for (const char* id : ids)
                entryPlayers += element("EntryPlayerDataContractV1", element("PlayerId", id));
            return element("EntryDataContractV1", element("Position", QString::number(position)) +
                                                      element("SectionID", "1") + element("StatusId", "1") +
                                                      element("Players", entryPlayers));
        };
        QString singles, doubles;
        // Positions count from 1, so the singles get 1 to 6 and the pairs 1 to 3.
        for (int i = 0; i < int(std::size(kPlayers)); ++i)
            singles += entry(i + 1, {kPlayers[i].Id});
        for (int i = 0; i < int(std::size(kPairs)); ++i)
            doubles += entry(i + 1, {kPairs[i].first, kPairs[i].second});
        const auto list = [&](const char* matchType, const QString& entries) {
            return element("TournamentEntryListDataContractV1",
                           element("MatchTypeId", matchType) + element("PlayerTypeId", playerType) +
                               element("AgeCategoryId", age) + element("Entries", entries));
        };
        // The import has to turn these two elements into the Referee setting, given name first:
        // Zoë Löwe.
        const QString referee =
            element("TournamentReferee", element("GivenName", QString::fromUtf8(kOfficials[0].Given)) +
                                             element("FamilyName", QString::fromUtf8(kOfficials[0].Family)));
        const QString tournament =
            element("TournamentDataContractV1",
                    element("ProviderTournamentId", key) + element("MediaName", QStringLiteral("Fête d'été")) +
                        element("StartDate", date) + element("EndDate", date) + element("TournamentCategoryId", "5") +
                        element("CalendarYear", "2026") + element("Location", QStringLiteral("Saint-Étienne")) +
                        element("CountryCode", "FRA") +
                        element("TournamentDetails", element("TournamentDetailDataContractV1",
                                                             element("StartDate", date) + element("EndDate", date) +
                                                                 element("DrawSheets", sheets))) +
                        element("TournamentSupplementary", referee) +
                        element("TournamentEntryLists", list("1", singles) + list("2", doubles)));
        write("Tournament", element("TournamentPackageDataContractV1",
                                    element("Players", players) + element("Tournaments", tournament)));
        write("PlayerList", element("PlayerPlayStatusPackage", element("Players", masterList)));
        // There are no rankings in it, but the file is still written so that the set of four is
        // complete.
        write("RankingList", element("RankingPackage", element("WorldRankings", QString())));
        QString officials;
        for (const TNamedPlayer& o : kOfficials)
            officials +=
                element("OfficialDataContractV1",
                        element("PublicOfficialID", o.Id) + element("FamilyName", QString::fromUtf8(o.Family)) +
                            element("GivenName", QString::fromUtf8(o.Given)) + element("GenderId", "2"));
        write("Officiallist", element("OfficialPackage", element("Officials", officials)));
        // The import gets this path alone, so the other three files must lie beside it under the
        // same key.
        return QDir(folder).filePath(key + QStringLiteral("-Tournament.XML"));
    }

    // The tournament's name rule for last names: capitals.
    static QString TournamentName(const char* family) { return AnsiUpperCase(QString::fromUtf8(family)); }

    std::optional<ScopedEdition> FEdition;
    QString FFile;
};

TEST_F(FederationNamesTest, TheEmailedFilesKeepTheNamesAndThePairsAsTheFederationWritesThem)
{
    const TEditionFiles editions[] = {
        {2, "J-NAMES26", 4, 1, "utf-8"},
        {6, "S-NAMES26", 1, 6, "ISO-8859-1"},
        {7, "WC-NAMES26", 1, 0, "UTF-8"},
        {8, "B-NAMES26", 1, 0, "windows-1252"},
    };
    for (const TEditionFiles& c : editions) {
        SCOPED_TRACE(::testing::Message() << "edition " << c.Edition << ", " << c.Encoding);
        OpenNew(c.Edition);
        ASSERT_TRUE(ImportEmailedFiles(*Window, WriteFiles(c))) << FPrompter->Messages.join(u'|').toStdString();

        // The tournament's players, in the model and in the file.
        QStringList expectedPlayers;
        for (const TNamedPlayer& p : kPlayers) {
            TPlayer* player = FTournament.Players->ItemByForeignID(QLatin1String(p.Id));
            ASSERT_NE(player, nullptr) << p.Id;
            EXPECT_EQ(player->FName, TournamentName(p.Family));
            EXPECT_EQ(player->FFirstName, QString::fromUtf8(p.Given));
            expectedPlayers << QLatin1String(p.Id) + QLatin1Char('|') + TournamentName(p.Family) + QLatin1Char('|') +
                                   QString::fromUtf8(p.Given);
        }
        // A spelled-out value, since the checks around it take their expected capitals from
        // AnsiUpperCase.
        EXPECT_EQ(TournamentName("Núñez"), QStringLiteral("NÚÑEZ"));
        // Ordering by foreignid gives P1 to P6, the order of kPlayers, so the lists compare row by
        // row.
        EXPECT_EQ(Rows(FFile, QStringLiteral("select foreignid, name, firstname from player order by foreignid")),
                  expectedPlayers);
        EXPECT_EQ(ReadSettingString(QStringLiteral("Referee"), QString()), QStringLiteral("Zoë Löwe"));
        EXPECT_EQ(ReadSettingString(QStringLiteral("LocationCity"), QString()), QStringLiteral("Saint-Étienne"));

        // Every pair as the file lists it, in the model and in the file.
        QStringList expectedPairs, pairs;
        for (const auto& [first, second] : kPairs)
            expectedPairs << QLatin1String(first) + QLatin1Char('+') + QLatin1String(second);
        // Singles have no second player and are skipped, leaving the pairs in entry order: P2+P6,
        // P3+P4, P1+P5.
        for (TEntry* entry : *FTournament.Entries)
            if (entry->FPlayer2)
                pairs << entry->FPlayer1->FForeignID + QLatin1Char('+') + entry->FPlayer2->FForeignID;
        EXPECT_EQ(pairs, expectedPairs);
        // The join on player2 drops the singles, and the entry ids must rise in the order of the
        // file's pairs.
        EXPECT_EQ(Rows(FFile, QStringLiteral("select p1.foreignid || '+' || p2.foreignid from entry e join player p1 "
                                             "on p1.id = e.player1 join player p2 on p2.id = e.player2 order by e.id")),
                  expectedPairs);

        // The master list and the officials in the player database, as the files write them.
        QStringList masterList, officials;
        for (const TNamedPlayer& p : kPlayers)
            masterList << QString::fromUtf8(p.Family) + QLatin1Char('|') + QString::fromUtf8(p.Given);
        for (const TNamedPlayer& o : kOfficials)
            officials << QString::fromUtf8(o.Family) + QLatin1Char('|') + QString::fromUtf8(o.Given);
        // This is the players table of the player database, not the tournament file's player
        // table, and here the family names keep the files' case: Núñez, not NÚÑEZ.
        EXPECT_EQ(PlayerDatabaseRows(QStringLiteral("select name, firstname from players order by playerid")),
                  masterList);
        EXPECT_EQ(PlayerDatabaseRows(QStringLiteral("select name, firstname from officials order by officialid")),
                  officials);

        // The official taken from the master list into the tournament, found by the name as typed.
        const auto* insert = Launchers().Find<TInsertOfficialLaunch>(InsertOfficialLauncher);
        ASSERT_NE(insert, nullptr);
        // The launcher takes this and createNew by reference; added must point to the inserted
        // official afterwards.
        TOfficial* added = nullptr;
        bool createNew = false;
        QString listed;
        EXPECT_TRUE(WithModalDialog(
            "frmInsertOfficial", [&] { EXPECT_TRUE((*insert)(added, createNew)); },
            [&](QDialog* dialog) {
                dialog->findChild<QLineEdit*>(QStringLiteral("edtSearch"))->setText(QStringLiteral("Löwe"));
                auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvOfficial"));
                // The typed name must narrow the two officials to one, which also makes item 0 the
                // row to read.
                ASSERT_EQ(list->topLevelItemCount(), 1);
                // Read before the click on btnInsert, which ends the dialog; the list belongs to
                // it.
                listed = list->topLevelItem(0)->text(1);
                dialog->findChild<QPushButton*>(QStringLiteral("btnInsert"))->click();
            }));
        // The capitals are for the list only: the row saved in the tournament file, checked below,
        // has Löwe.
        EXPECT_EQ(listed, QStringLiteral("LÖWE, Zoë"));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(Rows(FFile, QStringLiteral("select lastname, firstname from official where officialid = 'O1'")),
                  QStringList{QStringLiteral("Löwe|Zoë")});
    }
}

} // namespace
