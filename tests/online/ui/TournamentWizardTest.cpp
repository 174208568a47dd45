// The tournament set-up wizard against a loopback stand-in of the online service, on a copy of the empty
// tournament file: what it sends, what it lists, how it links the Dutch federation's events and what it
// leaves alone when a download fails.
#include "online/ui/TournamentWizard.h"

#include "database/DatamodSettings.h"
#include "foundation/DebugLog.h"
#include "foundation/FProgress.h"
#include "model/core/Organizations.h"
#include "model/events/Events.h"
#include "online/HttpsTransfer.h"
#include "online/OnlineEntries.h"
#include "online/TournamentSetup.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/ui/ProgressBar.h"
#include "tests/database/TableFixture.h"
#include "tests/online/OnlineReply.h"
#include "tests/online/PrintQString.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/KeyPress.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SyncServiceHandler.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace reply;

namespace {

// Organisation number for Open(). The tests of the linking page and its Dutch questions pass it,
// and Open() stores it in FTournament.FOrganization before the wizard is built.
constexpr int kKNLTB = 104;

// Wraps the parts in one Result group. The text is encoded as UTF-8 to agree with the XML
// declaration, which matters for names such as "Café Open".
QByteArray Reply(std::initializer_list<QString> parts)
{
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            Join(parts) + QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// A downloaded event definition: code, name, gender, game type, minimum and maximum age (no level).
QString Definition(const QString& code, const QString& name, int gender, int gameType, int minAge, int maxAge)
{
    // LevelID is fixed at 0, so definitions made here differ just in code, name, gender, game type
    // and ages.
    return G(QStringLiteral("Event"),
             {S("Code", code), S("Name", name), I("GenderID", gender), I("GameTypeID", gameType), I("LevelID", 0),
              I("Min_Age", minAge), I("Max_Age", maxAge)});
}

// The number, name and dates are fixed. Called with {}, it gives a successful reply with an empty
// Events group, which suits tests that care about the request and not about linking.
QByteArray SetupReply(std::initializer_list<QString> events)
{
    return Reply({S("Number", QStringLiteral("T-100")), S("Name", QStringLiteral("Open Breda")),
                  D("StartDate", 2026, 6, 6), D("EndDate", 2026, 6, 7), G(QStringLiteral("Events"), events)});
}

// The items of the request's Action group.
struct TSentAction {
    // Parses the body and looks for the ORVANEXML node without regard to case. If the node is
    // missing, Action stays null: Has() then gives false, Text() gives "?" and Date() gives -1, so
    // a comparison with a real value fails instead of following a null pointer.
    explicit TSentAction(const QString& body)
    {
        Document.LoadFromString(body);
        for (TXMLNode* top : Document.XmlRoot()->Nodes())
            if (top->Name().compare(QLatin1String("ORVANEXML"), Qt::CaseInsensitive) == 0)
                Action = Document.GetGroup(top, QStringLiteral("Action"));
    }
    bool Has(const char* id) const { return Action && Document.NodeExists(Action, QLatin1String(id)); }
    QString Text(const char* id) const { return Action ? Document.GetItemAsString(Action, QLatin1String(id)) : "?"; }
    TDateTime Date(const char* id) const { return Action ? Document.GetItemAsDateTime(Action, QLatin1String(id)) : -1; }
    TOrvaneXml Document;
    // Points into Document's node tree, so it is valid just as long as this object lives.
    TXMLNode* Action = nullptr;
};

// Fixture that joins a table test's database and tournament with a local HTTPS service. Tests
// store rows and set the service's reply first, then call Open(), because the wizard works on the
// file as Open() read it.
class TournamentWizardTest : public TableTest {
  protected:
    void SetUp() override
    {
        // The order matters: the certificate must exist before it can be trusted, and the service
        // must be listening before its address can replace the sync address. An ASSERT that fails
        // in SetUp keeps the test body from running.
        ASSERT_TRUE(FCertificateDir.isValid());
        FCertificate = MakeTestCertificate(FCertificateDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FSavedBase = SyncBaseAddress();
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        ASSERT_TRUE(FHttps->Listening());
        SetSyncBaseAddress(FHttps->BaseUrl());
        // These switches are global, so their values are kept for TearDown. Both start off; a test
        // that needs the tournament list turns WizardListsTournaments on itself, before Open().
        FSavedListMode = WizardListsTournaments;
        FSavedCategories = UseRankingCategories;
        WizardListsTournaments = false;
        UseRankingCategories = false;

        TableTest::SetUp();
        FModule.ConnectDB();
        // Routes the tournament's commits to FModule, whose connection was opened on the line
        // before.
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        FTournament.SetActive(true);
    }
    void TearDown() override
    {
        // The wizard goes first, while the tournament and database it works on still exist. The
        // service is stopped after the base class has cleaned up, and the trusted certificate and
        // address are put back last.
        FWizard.reset();
        WizardListsTournaments = FSavedListMode;
        UseRankingCategories = FSavedCategories;
        TableTest::TearDown();
        FHttps.reset();
        SetTrustedCertificateFile(QString());
        SetSyncBaseAddress(FSavedBase);
    }
    // The file read again with the organisation, then a wizard on it.
    TfrmTournamentWizard& Open(int organization = 0)
    {
        FWizard.reset();
        FTournament.Clear();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return a reference.
        EXPECT_EQ(FModule.OpenTournament(1), 0);
        // Set after the file is read, so that reading cannot replace it, and before the wizard is
        // constructed, so that the wizard sees it from the start.
        FTournament.FOrganization = organization;
        FWizard = std::make_unique<TfrmTournamentWizard>();
        // The log tests search for these two exact texts to prove that the login was not written.
        // Change them here and there together.
        FWizard->edtUserName->setText(QStringLiteral("referee"));
        FWizard->edtPassword->setText(QStringLiteral("s3cret"));
        return *FWizard;
    }
    // Requests pile up in FService for the whole test, over several wizards. Compare with an
    // earlier count, or take back() for the latest one.
    std::vector<TSyncRequest> SetupRequests() const
    {
        return FService.Requests(QString::fromLatin1(TournamentSetupAction));
    }
    // The organiser's list as the download fills it, one tournament per key, and the row of a key chosen.
    void ListAndChoose(TfrmTournamentWizard& wizard, const QString& key)
    {
        auto application = std::make_unique<TTournamentApplication>();
        application->TournamentKey = key;
        application->TournamentName = QStringLiteral("Open Breda");
        wizard.TournamentApplicationList.push_back(std::move(application));
        wizard.FilterTournaments();
        wizard.ShowPage(1);
        wizard.lvTournament->setCurrentIndex(wizard.lvTournament->model()->index(0, 0));
    }
    // The file's events: id, name, gender, event type, minimum and maximum age, foreign ID.
    void StoreEvent(int id, const QString& name, int gender, int eventType, int minAge, int maxAge,
                    const QString& foreignID = QString())
    {
        // The marker %1 occurs twice, so the id also becomes the sort order. Grading is stored as
        // 4, a value that tests can see change to 0 when an event loses its link. Call this before
        // Open(), which reads the events.
        Exec(QStringLiteral("insert into event (id, name, gender, eventtype, min_age, max_age, foreignid, grading, "
                            "sortorder) values (%1, '%2', %3, %4, %5, %6, '%7', 4, %1)")
                 .arg(id)
                 .arg(name)
                 .arg(gender)
                 .arg(eventType)
                 .arg(minAge)
                 .arg(maxAge)
                 .arg(foreignID));
    }
    // One field per event in id order, with an empty field for an event without a link. For four
    // events "|||GONE" means that the first three have no foreign ID and the fourth has GONE.
    QString ForeignIDs() { return FirstColumn(QStringLiteral("select foreignid from event order by id")).join('|'); }

    QTemporaryDir FCertificateDir;
    TTestCertificate FCertificate;
    QString FSavedBase;
    TSyncServiceHandler FService;
    // Declared after FService, whose handler it was given, so that it is destroyed before it.
    std::unique_ptr<HttpsStandIn> FHttps;
    // Takes the place of the message boxes: the texts shown collect in Messages, and a test puts
    // the replies to questions in Answers.
    ScopedPrompter FPrompter;
    std::unique_ptr<TfrmTournamentWizard> FWizard;
    bool FSavedListMode = false;
    bool FSavedCategories = false;
};

// Drives the key page through its Next button. " AB12 \t" must arrive as "AB12"; " \t " is nothing
// but blanks, counts as empty and must stop with a message before a request is made.
TEST_F(TournamentWizardTest, TheKeyIsSentWithoutBlanksAndEmptyEntriesAreRefused)
{
    FService.SetReply(QString::fromLatin1(TournamentSetupAction), SetupReply({}));
    struct Case {
        const char* user;
        const char* key;
        const char* message; // empty: the key goes out
        const char* sent;
    };
    const Case cases[] = {
        {"referee", " AB12 \t", "", "AB12"},
        {"referee", " \t ", "Please enter a tournament key.", ""},
        {"", "AB12", "Please enter a username.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TfrmTournamentWizard& wizard = Open();
        wizard.edtUserName->setText(QLatin1String(c.user));
        wizard.edtTournamentKey->setText(QLatin1String(c.key));
        // The first case leaves one request behind, so the refused cases must compare with the
        // count at their own start and not with zero.
        const size_t before = SetupRequests().size();
        // The prompter is shared by the cases; without this a message from an earlier case would
        // be compared again.
        FPrompter->Messages.clear();
        wizard.btnNext->click();
        if (*c.message) {
            EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(c.message)});
            EXPECT_EQ(SetupRequests().size(), before);
            continue;
        }
        ASSERT_EQ(SetupRequests().size(), before + 1);
        const TSentAction sent(SetupRequests().back().Body);
        EXPECT_EQ(sent.Text("Code"), QLatin1String(c.sent));
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('\n').toStdString();
    }
}

TEST_F(TournamentWizardTest, TheSetupRequestCarriesTheDatesOfTheDefinitionsAlreadyDownloaded)
{
    // The block ends the use of the first wizard, which the second Open() below destroys. In this
    // first round there is no imported definition to take dates from, so both date items must be
    // absent.
    FService.SetReply(QString::fromLatin1(TournamentSetupAction), SetupReply({}));
    {
        TfrmTournamentWizard& wizard = Open();
        ASSERT_TRUE(wizard.DownloadTournament(QStringLiteral("T-100"), false));
        const TSentAction sent(SetupRequests().back().Body);
        EXPECT_FALSE(sent.Has("StartDate"));
        EXPECT_FALSE(sent.Has("EndDate"));
    }
    // Starts from an empty table, so that the three rows below are the only ones that can decide
    // the dates.
    Exec("delete from tournamentinformation");
    // The rows of type 5 run from 10 to 12 June and from 5 to 8 June, so the request must span 5
    // to 12 June: the earliest start comes from B, the latest end from A. Row C has another type
    // and a range wide enough to win on both sides if the type were ignored.
    Exec(QStringLiteral("insert into tournamentinformation (informationtype, tournamentid, startdate, enddate) "
                        "values (5, 'A', %1, %2), (5, 'B', %3, %4), (1, 'C', %5, %6)")
             .arg(EncodeDate(2026, 6, 10))
             .arg(EncodeDate(2026, 6, 12))
             .arg(EncodeDate(2026, 6, 5))
             .arg(EncodeDate(2026, 6, 8))
             .arg(EncodeDate(2026, 1, 1))
             .arg(EncodeDate(2027, 1, 1)));
    TfrmTournamentWizard& wizard = Open();
    ASSERT_TRUE(wizard.DownloadTournament(QStringLiteral("A"), false));
    const TSentAction sent(SetupRequests().back().Body);
    EXPECT_EQ(sent.Date("StartDate"), EncodeDate(2026, 6, 5));
    EXPECT_EQ(sent.Date("EndDate"), EncodeDate(2026, 6, 12));
    EXPECT_EQ(sent.Text("Code"), "A");
}

TEST_F(TournamentWizardTest, TheListRequestAsksForTheOrganisersTournamentsWithoutAKey)
{
    // Set before Open(), so that the wizard is built in list mode with its key field hidden.
    WizardListsTournaments = true;
    // In list mode the reply holds one group per tournament directly under Result. T2 leaves out
    // the event count and group items and must still get its row.
    FService.SetReply(
        QString::fromLatin1(TournamentSetupAction),
        Reply({G(QStringLiteral("T1"),
                 {S("Number", QStringLiteral("K-1")), S("Name", QStringLiteral("Café Open")), I("NumEvents", 7),
                  S("GroupName", QStringLiteral("Zuid")), S("GroupNumber", QStringLiteral("G9"))}),
               G(QStringLiteral("T2"), {S("Number", QStringLiteral("K-2")), S("Name", QStringLiteral("Winter"))})}));
    TfrmTournamentWizard& wizard = Open();
    // The wizard is not shown here, so isVisible() would be false for every control. isVisibleTo()
    // tells whether the control would show along with its parent.
    EXPECT_FALSE(wizard.edtTournamentKey->isVisibleTo(&wizard));
    wizard.btnNext->click();
    ASSERT_EQ(SetupRequests().size(), 1u);
    const TSentAction sent(SetupRequests().back().Body);
    EXPECT_FALSE(sent.Has("Code"));
    EXPECT_EQ(sent.Date("StartDate"), QDateToDateTime(wizard.dtStartDate->date()));
    // A lower bound: without a key the request must reach more than 23 months ahead, however far
    // beyond that the end date lies.
    EXPECT_GT(sent.Date("EndDate"), IncMonth(Now(), 23));
    EXPECT_EQ(wizard.ActivePage(), 1);
    EXPECT_EQ(wizard.btnNext->text(), "Finish");
    ASSERT_EQ(wizard.lvTournament->model()->rowCount(), 2);
    // Reads the text as the view displays it. The columns used below are 0 for the name, 1 for the
    // key and 4 for the number of events.
    const auto cell = [&wizard](int row, int column) {
        return wizard.lvTournament->model()->index(row, column).data().toString();
    };
    EXPECT_EQ(QStringList({cell(0, 0), cell(0, 1), cell(0, 4)}), QStringList({"Café Open", "K-1", "7"}));
    EXPECT_EQ(wizard.TournamentApplicationList[0]->GroupNumber, "G9");
}

TEST_F(TournamentWizardTest, TheSearchIgnoresAccentsOfNamesButNotOfTheSearchText)
{
    TfrmTournamentWizard& wizard = Open();
    // The accented word sits in a different field in each row: name, group name, key and group
    // number. The keys that a search finds therefore tell which fields are compared without their
    // accents.
    const struct {
        const char* key;
        const char* name;
        const char* group;
        const char* number;
    } tournaments[] = {
        {"K-1", "Café Open", "Noord", "1"},
        {"K-2", "Winter", "Café groep", "2"},
        {"café-3", "Zomer", "Zuid", "3"},
        {"K-4", "Lente", "Oost", "café4"},
    };
    for (const auto& t : tournaments) {
        auto a = std::make_unique<TTournamentApplication>();
        a->TournamentKey = QString::fromUtf8(t.key);
        a->TournamentName = QString::fromUtf8(t.name);
        a->GroupName = QString::fromUtf8(t.group);
        a->GroupNumber = QString::fromUtf8(t.number);
        wizard.TournamentApplicationList.push_back(std::move(a));
    }
    // Needed for the first case: setting an empty text in an empty field changes nothing and emits
    // no signal, so the full list must already be there.
    wizard.FilterTournaments();
    // The search text is trimmed and its case ignored, but its accents stay. "  CAFE " finds K-1
    // and K-2, whose name and group lose their accent in the comparison, but not the key café-3.
    // "café" finds just café-3 and K-4, because key and group number are compared with accents
    // kept.
    const struct {
        const char* search;
        QStringList keys;
    } cases[] = {
        {"", {"K-1", "K-2", "café-3", "K-4"}},
        {"  CAFE ", {"K-1", "K-2"}},
        {"café", {"café-3", "K-4"}},
        {"k-", {"K-1", "K-2", "K-4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        // Changing the text is enough to filter again; the loop makes no call of its own.
        wizard.edtSearch->setText(QString::fromUtf8(c.search));
        QStringList keys;
        for (const TTournamentApplication* a : wizard.TournamentApplicationListFiltered)
            keys << a->TournamentKey;
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(wizard.lvTournament->model()->rowCount(), c.keys.size());
    }
}

TEST_F(TournamentWizardTest, ASecondDifferentKeyIsAskedForAndNoSendsNothing)
{
    FService.SetReply(QString::fromLatin1(TournamentSetupAction), SetupReply({}));
    // Makes T-100 a definition that has already been imported; rows of type 5 are what the
    // question about a second key goes by.
    Exec("insert into tournamentinformation (informationtype, tournamentid) values (5, 'T-100')");
    TfrmTournamentWizard& wizard = Open();
    // With No the import must return false before any contact with the service, which is why the
    // requests of all actions are checked below and not just those for the set-up.
    FPrompter->Answers = {mrNo};
    EXPECT_FALSE(wizard.ImportTournament(QStringLiteral("T-200"), false));
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0],
              "This tournament already has a tournament-definition imported. Are you sure you want to import another "
              "tournament-definition with ID [T-200]?");
    EXPECT_TRUE(FService.Requests().empty());
    // The same key again asks nothing.
    EXPECT_TRUE(wizard.ImportTournament(QStringLiteral("T-100"), false));
    EXPECT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(SetupRequests().size(), 1u);
}

TEST_F(TournamentWizardTest, AnImportIsLoggedWithItsKeyAndNeverWithTheLogin)
{
    FService.SetReply(QString::fromLatin1(TournamentSetupAction), SetupReply({}));
    TfrmTournamentWizard& wizard = Open();
    wizard.edtTournamentKey->setText(QStringLiteral("T-100"));
    // Shown first, so that the later check that it is no longer visible proves that Next closed
    // it.
    wizard.show();
    wizard.btnNext->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_FALSE(wizard.isVisible());
    // Folds the matching log rows into one string, so that the checks below cover them all, not
    // just the row with the key.
    const QString logged = FirstColumn(QStringLiteral("select group_concat(description, '|') from log "
                                                      "where actiongroupid = 3 and actionid = 3"))
                               .join(QString());
    EXPECT_TRUE(logged.contains(QStringLiteral("Tournament key: T-100"))) << logged.toStdString();
    EXPECT_FALSE(logged.contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(logged.contains(QStringLiteral("referee")));
}

TEST_F(TournamentWizardTest, SavedCopiesStayInTheLogFolderAndHoldNoLogin)
{
    // Declared before ScopedDataDir, so the directory is removed after the data path has been put
    // back.
    QTemporaryDir data;
    ScopedDataDir scoped(data.path());
    FService.SetReply(QString::fromLatin1(TournamentSetupAction), SetupReply({}));
    // Logging is a global setting, kept here and restored right after the download, before the
    // files are examined.
    const bool savedLogging = SyncLogging();
    SetSyncLogging(true);
    TfrmTournamentWizard& wizard = Open();
    PressKey(&wizard, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_TRUE(wizard.chkSaveFiles->isChecked());
    // A key with path parts and a colon must not choose the folder. Each of the seven characters
    // that are not letters becomes an underscore, so "../../x:y" gives "______x_y" after the
    // "tournament_" prefix.
    EXPECT_TRUE(wizard.DownloadTournament(QStringLiteral("../../x:y"), false));
    SetSyncLogging(savedLogging);

    EXPECT_TRUE(QFileInfo::exists(QDir(TDebugLog::Folder()).filePath(QStringLiteral("tournament_______x_y.xml"))));
    QStringList files;
    // Searches the whole data directory and not just the log folder, so a copy written elsewhere
    // below it is found and fails the check on its path.
    for (QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        files << file;
        EXPECT_TRUE(file.startsWith(TDebugLog::Folder())) << file.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_FALSE(text.contains("s3cret")) << file.toStdString();
        EXPECT_FALSE(text.contains("referee")) << file.toStdString();
    }
    // The minimum also keeps the loop above from passing because it found nothing to check.
    EXPECT_GE(files.size(), 3) << files.join('\n').toStdString(); // the copy, the request and the reply
}

// Each control is checked as hidden before its shortcut and as shown after it, so a control that
// was visible all along cannot pass for the work of the key.
TEST_F(TournamentWizardTest, TheSupportKeysShowTheHiddenControlsAndTheInfoOpensTheHelpPage)
{
    TfrmTournamentWizard& wizard = Open(kKNLTB);
    EXPECT_TRUE(wizard.lblInfo->isVisibleTo(&wizard));
    EXPECT_TRUE(wizard.lblUsernameHint->isVisibleTo(&wizard));
    EXPECT_FALSE(wizard.btnMasterlist->isVisibleTo(&wizard));
    PressKey(&wizard, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(wizard.btnMasterlist->isVisibleTo(&wizard));
    EXPECT_FALSE(wizard.dtStartDate->isVisibleTo(&wizard));
    PressKey(&wizard, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(wizard.dtStartDate->isVisibleTo(&wizard));
    EXPECT_FALSE(wizard.chkSaveFiles->isVisibleTo(&wizard));
    EXPECT_TRUE(wizard.chkMasterList->isChecked());
    // This one shortcut does several things: it shows and ticks the save box, clears the master
    // list box, which was still ticked until now, and shows Button1.
    PressKey(&wizard, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(wizard.chkSaveFiles->isVisibleTo(&wizard) && wizard.chkSaveFiles->isChecked());
    EXPECT_FALSE(wizard.chkMasterList->isChecked());
    EXPECT_TRUE(wizard.Button1->isVisibleTo(&wizard));

    // Takes the place of the system's opener, so the address is recorded and no browser starts.
    ScopedOpener opener;
    // The label reacts to the release of the button. No button is listed as held, as in a real
    // release, and sendEvent() delivers at once, so the opener can be checked on the next line.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(wizard.lblInfo, &click);
    ASSERT_EQ(opener->Urls.size(), 1);
    EXPECT_EQ(opener->Urls[0].scheme(), "https");
    EXPECT_TRUE(opener->Urls[0].toString().endsWith(QStringLiteral("/link/redirect.aspx?id=tzj001")));
}

// ==== The Dutch federation's linking page ====

TEST_F(TournamentWizardTest, AFailedSetupDownloadStaysOnTheListAndUnlinksNothing)
{
    WizardListsTournaments = true;
    // Both events start with a link and grading 4. If a failed download were treated as a
    // definition without events, both links would be cleared and both gradings set to 0.
    StoreEvent(1, QStringLiteral("HE"), 1, 1, 0, 0, QStringLiteral("E-HE"));
    StoreEvent(2, QStringLiteral("DE"), 2, 1, 0, 0, QStringLiteral("E-DE"));
    FService.SetReply(QString::fromLatin1(TournamentSetupAction),
                      TSyncServiceHandler::ErrorReply(1001, QStringLiteral("Unknown tournament")));
    TfrmTournamentWizard& wizard = Open(kKNLTB);
    wizard.show();
    ListAndChoose(wizard, QStringLiteral("T-100"));
    wizard.btnNext->click();
    EXPECT_EQ(SetupRequests().size(), 1u);
    EXPECT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(wizard.ActivePage(), 1);
    // The linking page disables both buttons; here they must stay usable, so that the user can
    // choose again or leave.
    EXPECT_TRUE(wizard.btnBack->isEnabled() && wizard.btnCancel->isEnabled());
    // Even run on, the linking steps find nothing to apply.
    wizard.FinishEventLinking();
    EXPECT_FALSE(wizard.MappingCompleted);
    EXPECT_EQ(ForeignIDs(), "E-HE|E-DE");
    EXPECT_EQ(FirstColumn(QStringLiteral("select grading from event order by id")), QStringList({"4", "4"}));
    wizard.btnCancel->click();
    EXPECT_FALSE(wizard.isVisible());
}

// Goes through the whole linking page: automatic links, a link by hand, a refused amount and
// Finish. The links exist just on the page until Finish succeeds; the event table is checked
// before and after to prove it.
TEST_F(TournamentWizardTest, TheLinkingPageLinksASingleCandidateAndBuildsOnFinish)
{
    WizardListsTournaments = true;
    // HE 1 and HE 2 agree in gender, type and ages, so the men's definition has two candidates and
    // must wait for the user.
    StoreEvent(1, QStringLiteral("HE 1"), 1, 1, 0, 0);
    StoreEvent(2, QStringLiteral("HE 2"), 1, 1, 0, 0);
    StoreEvent(3, QStringLiteral("DE"), 2, 1, 0, 0);
    // Its foreign ID is in none of the definitions sent below, so it counts as unlinked and must
    // lose that ID on Finish.
    StoreEvent(4, QStringLiteral("Old"), 1, 2, 0, 0, QStringLiteral("GONE"));
    FService.SetReply(QString::fromLatin1(TournamentSetupAction),
                      SetupReply({Definition(QStringLiteral("E-HE"), QStringLiteral("Heren enkel"), 1, 1, 0, 0),
                                  Definition(QStringLiteral("E-DE"), QStringLiteral("Dames enkel"), 5, 1, 0, 0)}));
    TfrmTournamentWizard& wizard = Open(kKNLTB);
    wizard.show();
    ListAndChoose(wizard, QStringLiteral("T-100"));
    wizard.btnNext->click();
    ASSERT_EQ(wizard.ActivePage(), 2);
    EXPECT_EQ(wizard.lblPageTitle->text(), "Events");
    EXPECT_FALSE(wizard.btnBack->isEnabled());
    EXPECT_FALSE(wizard.btnCancel->isEnabled());
    ASSERT_EQ(wizard.lvOnderdeel->topLevelItemCount(), 2);
    // Two unlinked men's singles match "Heren enkel": it stays unlinked; girls count as women.
    EXPECT_EQ(wizard.LinkedEventOf(wizard.lvOnderdeel->topLevelItem(0)), nullptr);
    ASSERT_NE(wizard.LinkedEventOf(wizard.lvOnderdeel->topLevelItem(1)), nullptr);
    EXPECT_EQ(wizard.lvOnderdeel->topLevelItem(1)->text(1), "DE");
    // The right-hand list offers the events that are still free. DE is missing because it was
    // linked automatically, while Old is present in spite of its stored ID.
    QStringList listed;
    for (int i = 0; i < wizard.lvEvent->topLevelItemCount(); ++i)
        listed << wizard.lvEvent->topLevelItem(i)->text(0);
    EXPECT_EQ(listed, QStringList({"HE 1", "HE 2", "Old"}));

    // Closing is refused until Finish.
    wizard.close();
    wizard.reject();
    EXPECT_TRUE(wizard.isVisible());

    // Joins the first definition to the second free event, HE 2, by hand. HE 1 stays free, so its
    // foreign ID must still be empty at the end.
    wizard.lvOnderdeel->setCurrentItem(wizard.lvOnderdeel->topLevelItem(0));
    wizard.lvEvent->setCurrentItem(wizard.lvEvent->topLevelItem(1));
    wizard.btnLink->click();
    EXPECT_EQ(wizard.lvOnderdeel->topLevelItem(0)->text(1), "HE 2");

    // An amount that is not a number must stop Finish before anything is written: the table still
    // reads "|||GONE", although two links are already on the page.
    wizard.edtFee1->setText(QStringLiteral("twelve"));
    FPrompter->Messages.clear();
    wizard.btnNext->click();
    EXPECT_EQ(FPrompter->Messages, QStringList{"Invalid amount entered"});
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(ForeignIDs(), "|||GONE");

    wizard.edtFee1->setText(QStringLiteral("12"));
    wizard.btnNext->click();
    EXPECT_TRUE(wizard.MappingCompleted);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // The unlinked events lose their link; the linked ones take the definition's code.
    EXPECT_EQ(ForeignIDs(), "|E-HE|E-DE|");
    // Losing the link also resets the grading, from the 4 that StoreEvent() wrote to 0.
    EXPECT_EQ(FirstColumn(QStringLiteral("select grading from event where id = 4")), QStringList{"0"});
}

// Event 1 is for men from 10 with no maximum, event 2 for women with no limits. Both definitions
// are for men from 8; A ends at 12 and B has no maximum.
TEST_F(TournamentWizardTest, TheMinimumAgeIsAskedOnlyForAdultOrOpenDefinitions)
{
    StoreEvent(1, QStringLiteral("HE"), 1, 1, 10, 0);
    StoreEvent(2, QStringLiteral("DE"), 2, 1, 0, 0);
    const struct {
        int maxAge;
        int eventId;
        int answer;
        int questions;
        bool linked;
        const char* message;
    } cases[] = {
        {12, 1, mrYes, 0, false,
         "De maximumleeftijd in de definitie(12) komt niet overeen met de maximumleeftijd in "
         "het onderdeel(0).\r\n\r\nWeet u zeker dat u dit onderdeel wilt koppelen?"},
        {0, 1, mrNo, 1, false,
         "De minimumleeftijd in de definitie(8) komt niet overeen met de minimumleeftijd in het "
         "onderdeel(10).\r\n\r\nWeet u zeker dat u dit onderdeel wilt koppelen?"},
        {0, 1, mrYes, 1, true, ""},
        {0, 2, mrYes, 1, false, "Het geslacht komt niet overeen. U kunt dit onderdeel niet koppelen"},
    };
    FService.SetReply(QString::fromLatin1(TournamentSetupAction),
                      SetupReply({Definition(QStringLiteral("A"), QStringLiteral("12"), 1, 1, 8, 12),
                                  Definition(QStringLiteral("B"), QStringLiteral("open"), 1, 1, 8, 0)}));
    TfrmTournamentWizard& wizard = Open(kKNLTB);
    // The definitions must be downloaded first, as FindDefinitionEvent() searches what this call
    // received.
    ASSERT_TRUE(wizard.DownloadTournament(QStringLiteral("T-100"), false));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxAge << " " << c.eventId);
        TEvent* event = FTournament.Events->ItemByID(c.eventId);
        ASSERT_NE(event, nullptr);
        // The maximum age of the case picks the definition: 12 stands for A and 0 for B.
        TXMLNode* definition = wizard.FindDefinitionEvent(c.maxAge == 12 ? QStringLiteral("A") : QStringLiteral("B"));
        ASSERT_NE(definition, nullptr);
        FPrompter->Messages.clear();
        FPrompter->Answers = {c.answer};
        const bool linked = wizard.CanLinkEvent(event, definition);
        // A's minimum of 8 differs from the event's 10 as well, so a second question would show up
        // here as a count of 2.
        if (c.maxAge == 12) {
            // No question about the minimum age: the only one is the maximum age's.
            ASSERT_EQ(FPrompter->Messages.size(), 1);
            EXPECT_EQ(FPrompter->Messages[0], QString::fromUtf8(c.message));
            EXPECT_TRUE(linked);
            continue;
        }
        EXPECT_EQ(linked, c.linked);
        // The wrong gender is a refusal and not a question: the answer Yes does not help, and the
        // differing minimum ages, 8 and 0, add no second message.
        if (*c.message)
            EXPECT_EQ(FPrompter->Messages.value(0), QString::fromUtf8(c.message));
        EXPECT_EQ(FPrompter->Messages.size(), c.questions);
    }
}

// ==== The federations that take in their master list and entries ====

// Records the state of the entries task whenever a message is shown during an import.
class TTaskPrompter : public IPrompter {
  public:
    explicit TTaskPrompter(TfrmTournamentWizard& wizard) : FWizard(wizard) {}
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        Messages << text;
        // The progress form is there just during an import. A message shown outside it is recorded
        // without a state, so States can be shorter than Messages.
        if (FWizard.FormProgress)
            States << FWizard.FormProgress->TaskState(2);
        // Says Yes where that is offered and OK otherwise, so no question can hold up the import.
        return (buttons & mbYes) ? mrYes : mrOk;
    }
    QStringList Messages;
    QList<int> States;

  private:
    TfrmTournamentWizard& FWizard;
};

TEST_F(TournamentWizardTest, AFailedEntriesDownloadFailsItsTaskAndSaysWhy)
{
    FService.SetReply(QString::fromLatin1(TournamentSetupAction), SetupReply({}));
    FService.SetReply(QString::fromLatin1(OnlineEntriesAction),
                      TSyncServiceHandler::ErrorReply(1001, QStringLiteral("Entries closed")));
    TfrmTournamentWizard& wizard = Open(41);
    // Leaves the master list out, so that the failing entries download is the one source of
    // messages.
    wizard.chkMasterList->setChecked(false);
    auto prompter = std::make_shared<TTaskPrompter>(wizard);
    // The old prompter is put back before the first ASSERT, so that an early return cannot leave
    // one installed that refers to this wizard.
    const auto saved = SetPrompter(prompter);
    const bool imported = wizard.ImportTournament(QStringLiteral("T-100"), false);
    SetPrompter(saved);
    // A failed entries download does not undo the import: the set-up succeeded, so the result is
    // still true.
    EXPECT_TRUE(imported);
    EXPECT_EQ(FService.Requests(QString::fromLatin1(OnlineEntriesAction)).size(), 1u);
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_TRUE(prompter->Messages[0].contains(QStringLiteral("Entries closed")));
    // The state was read while the message was open, so the task must be marked before the user is
    // told, not afterwards.
    EXPECT_EQ(prompter->States, QList<int>{2});
}

} // namespace

namespace {

QString Entrant(int onlineID, const QString& memberID, const QString& last)
{
    return G(QStringLiteral("Entry"), {I("OnlineEntryID", onlineID), S("MemberID", memberID), S("LastName", last),
                                       S("FirstName", QStringLiteral("Jan"))});
}

TEST_F(TournamentWizardTest, TheEntriesDownloadTakesEveryRecordInUntilCancelled)
{
    FService.SetReply(QString::fromLatin1(OnlineEntriesAction),
                      Reply({Entrant(501, QStringLiteral("M-1"), QStringLiteral("Jansen")),
                             Entrant(502, QStringLiteral("M-2"), QStringLiteral("Smit"))}));
    // The cancelled round must come first. Both rounds use the same player table, and the players
    // taken in by the other round would still be there.
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled);
        TfrmTournamentWizard& wizard = Open(41);
        WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("SITE-9"));
        TFormProgress progress;
        progress.AddTask(QStringLiteral("Import Entries"));
        // Gives the download a running task to report on; the position checked below is that of
        // its bar.
        progress.BeginFirstTask();
        // Cancelled before the download begins. The request still goes out, hence two requests at
        // the end, but no record is taken in and the bar stays at 0.
        if (cancelled)
            progress.btnCancelClick();
        wizard.FormProgress = &progress;
        wizard.DownloadEntries();
        // The progress form is local to this round, so the wizard must let go of it before it is
        // destroyed.
        wizard.FormProgress = nullptr;
        EXPECT_EQ(FirstColumn(QStringLiteral("select memberid from player order by memberid")),
                  cancelled ? QStringList() : QStringList({"M-1", "M-2"}));
        EXPECT_EQ(progress.ProgressBar->Position(), cancelled ? 0 : 100);
    }
    const std::vector<TSyncRequest> requests = FService.Requests(QString::fromLatin1(OnlineEntriesAction));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(TSentAction(requests[0].Body).Text("Code"), "SITE-9");
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('\n').toStdString();
}

TEST_F(TournamentWizardTest, TheRegionalEditionRenumbersTheEntriesAfterTheEntriesDownload)
{
    // A reply without entries, so any change in the table comes from the renumbering and not from
    // the download.
    FService.SetReply(QString::fromLatin1(OnlineEntriesAction), Reply({}));
    StoreEvent(1, QStringLiteral("HE"), 1, 1, 0, 0, QStringLiteral("E-HE"));
    Exec("insert into stage (id, event, stagetype, displayorder) values (1, 1, 2, 1), (2, 1, 1, 2)");
    Exec("insert into player (id, memberid, name) values (1, 'A', 'A'), (2, 'B', 'B'), (3, 'C', 'C'), (4, 'D', 'D')");
    // Main draw: a wild card on a qualifying spot and a main entry; qualifying: one entry.
    Exec("insert into entry (id, event, player1, accepttype, acceptposition, qvforder) values "
         "(1, 1, 1, 5, 3, 0), (2, 1, 2, 1, 4, 0), (3, 1, 3, 2, 2, 0), (4, 1, 4, 1, 7, 0)");
    Exec("insert into stageentry (entry, stage) values (1, 2), (2, 2), (3, 1), (4, 2)");
    // Edition 0 runs first and must leave the rows untouched for the next case. With edition 5 the
    // order becomes 2, 4, 1, 3: the main draw's accept type 1 by position (4, then 7), then its
    // type 5, then the qualifying entry. Entry 1 comes after 2 and 4 despite its lower position 3,
    // which is also reset to 0.
    const struct {
        int edition;
        QStringList rows; // id|qvforder|acceptposition
    } cases[] = {
        {0, {"1|0|3", "2|0|4", "3|0|2", "4|0|7"}},
        {5, {"1|3|0", "2|1|4", "3|4|2", "4|2|7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        // Set before the wizard is opened and put back at the end of each round.
        ScopedEdition edition(c.edition);
        TfrmTournamentWizard& wizard = Open(41);
        wizard.DownloadEntries();
        QStringList rows;
        for (const QStringList& row :
             Rows(QStringLiteral("select id, qvforder, acceptposition from entry order by id")))
            rows << row.join('|');
        EXPECT_EQ(rows, c.rows);
    }
}

} // namespace
