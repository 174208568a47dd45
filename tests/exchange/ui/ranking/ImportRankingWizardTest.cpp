// The ranking import wizard driven as the user does: a sheet by category and by type, and the download from
// a loopback stand-in of the online service (the list, the publication, the organisation's rule, the log and
// the saved replies, and a download that fails after a good list).
#include "tests/exchange/imports/ImportFileFixture.h"
#include "tests/exchange/imports/ranking/RankingReplies.h"

#include "exchange/ui/ranking/ImportRanking.h"
#include "foundation/DebugLog.h"
#include "foundation/TournamentLog.h"
#include "model/core/Organizations.h"
#include "model/players/Players.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {
// Drives the import wizard through its buttons, pages and message boxes, then checks the outcome
// both in the player objects and in the database rows. The tests set the global ranking options
// and the players first and call Open() afterwards, because the wizard's starting state is checked
// straight after construction. Sheet tests queue a path in FChooser before clicking the file
// button; online tests point the sync address at a local HTTPS service. FPrompter gathers the
// messages in order, so a test can compare both their text and their number.
const QString NationalCode = QStringLiteral("11111111-2222-3333-4444-555555555555");

// Settings such as UseRankingCategories and the sync address belong to the whole process, so this
// fixture saves them, lets a test change them freely and puts them back.
class ImportRankingWizardTest : public ImportFileTest {
  protected:
    void SetUp() override
    {
        ImportFileTest::SetUp();
        // Saved ahead of the first ASSERT below: after a fatal failure in SetUp GoogleTest still
        // runs TearDown, which would otherwise write back the members' default values.
        FSavedCategories = UseRankingCategories;
        FSavedOnline = UseOnlineRanking;
        FSavedBase = SyncBaseAddress();
        ASSERT_TRUE(FCertDir.isValid());
        FCertificate = MakeTestCertificate(FCertDir.path(), QStringLiteral("service"));
        // The certificate is made for this one test and no system store knows it, so the client
        // must be told to accept it before it can talk to the local service.
        SetTrustedCertificateFile(FCertificate.CertFile);
        // Keeps group, action and text of each log entry and drops the fourth argument, so a test
        // can count the entries as well as read them.
        TheTournamentLog().SetOnSaveTournamentLog(
            [this](int group, int action, const QString& log, int) { Logged << std::make_tuple(group, action, log); });
    }
    void TearDown() override
    {
        // The callback captures this fixture, while the log object is reached through a global
        // function and may outlive it. It has to be detached before the fixture is destroyed.
        TheTournamentLog().SetOnSaveTournamentLog({});
        SetTrustedCertificateFile(QString());
        SetSyncBaseAddress(FSavedBase);
        UseRankingCategories = FSavedCategories;
        UseOnlineRanking = FSavedOnline;
        ImportFileTest::TearDown();
    }
    // Saves the player at once, so that its row already exists when the wizard writes to it. A
    // test that changes a field afterwards must call Save() again if the database is to hold the
    // new value.
    TPlayer* AddPlayer(const QString& name, const QString& memberID)
    {
        TPlayer* p = FTournament.Players->Add();
        p->FName = name;
        p->SetMemberID(memberID);
        p->Save();
        return p;
    }
    // Call it after the globals, the players and any service needed at the start are in place. A
    // second call would destroy the first wizard and leave earlier references to it dangling.
    TfrmImportRanking& Open()
    {
        Wizard = std::make_unique<TfrmImportRanking>();
        return *Wizard;
    }
    int Page() const { return Wizard->PageControl->currentIndex(); }
    // The service: the ranking list, and the download answered by the handler given.
    void Serve(std::function<TStandInReply()> download)
    {
        TTestReply list;
        TXMLNode* result = list.AddGroup(list.XmlRoot(), QStringLiteral("Rankings"));
        list.AddRanking(result, "Juniors", "69898A9D-BF33-4749-B1BA-5B80A71DD630", false, {});
        // National stands second in the list but carries true where Juniors carries false, and the
        // download test expects the wizard to open on National. Taking simply the first ranking
        // would show Juniors, which has no publications to choose from.
        list.AddRanking(result, "National", NationalCode, true,
                        {{2026, 7, EncodeDate(2026, 2, 9), "PUB-7"}, {2026, 6, EncodeDate(2026, 2, 2), "PUB-6"}});
        const QByteArray listText = list.AsUnicodeString().toUtf8();
        // Both requests reach the same address, so the body tells them apart: one containing
        // GETRANKINGLIST gets the list, anything else goes to the download handler. The captures
        // are by value because the handler is used long after Serve has returned.
        Service = std::make_unique<HttpsStandIn>(FCertificate, [listText, download](const TStandInRequest& r) {
            if (r.Body.contains("GETRANKINGLIST"))
                return TStandInReply{200, listText};
            return download();
        });
        ASSERT_TRUE(Service->Listening());
        SetSyncBaseAddress(Service->BaseUrl());
    }
    // Gives the same reply to whatever is asked. It replaces any service started before, so the
    // base address is set again from the new one.
    void ServeList(const QByteArray& reply)
    {
        Service = std::make_unique<HttpsStandIn>(FCertificate, [reply](const TStandInRequest&) {
            return TStandInReply{200, reply};
        });
        ASSERT_TRUE(Service->Listening());
        SetSyncBaseAddress(Service->BaseUrl());
    }
    // The line written looks like ordinary ranking data, so when the wizard refuses the file the
    // reason is its extension. The QFile closes, and with that flushes, on return, before the
    // wizard can open the path.
    QString TextFile(const QString& name)
    {
        const QString file = FDir.filePath(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("A1;12\n");
        return file;
    }
    // Takes the first column of the processing page's list, from top to bottom, so a comparison
    // also notices an extra step or a changed order.
    QStringList StepLines() const
    {
        QStringList lines;
        for (int i = 0; i < Wizard->lvCategories->topLevelItemCount(); ++i)
            lines << Wizard->lvCategories->topLevelItem(i)->text(0);
        return lines;
    }

    // Members are destroyed in reverse order: the prompter, the chooser and the service are
    // declared before Wizard and so outlive the window that uses them.
    ScopedPrompter FPrompter;
    ScopedFileChooser FChooser;
    std::unique_ptr<HttpsStandIn> Service;
    std::unique_ptr<TfrmImportRanking> Wizard;
    QList<std::tuple<int, int, QString>> Logged;

  private:
    QTemporaryDir FCertDir;
    TTestCertificate FCertificate;
    bool FSavedCategories = false, FSavedOnline = false;
    QString FSavedBase;
};
} // namespace

// Takes the sheet route to the end, with one step back from the result page to prove that reading
// the same sheet twice does not double its rows.
TEST_F(ImportRankingWizardTest, ACategorySheetIsReadOnceAgainAfterBackAndUnknownCategoriesAreNamed)
{
    UseRankingCategories = true;
    UseOnlineRanking = false;
    AddPlayer("Berg", "A1");
    TRankingCategory* singles = FTournament.RankingCategories->Add();
    singles->FName = "Women Singles";
    singles->FGender = 2;
    singles->FGameType = 1;
    singles->Save();
    TfrmImportRanking& w = Open();
    EXPECT_EQ(w.HelpContextId(), 2600);
    // The window is never shown, so isVisible() would be false for every control. isVisibleTo(&w)
    // asks whether the control would appear if the window did.
    EXPECT_FALSE(w.rbInternet->isVisibleTo(&w));
    EXPECT_TRUE(w.rbExcel->isChecked());
    EXPECT_FALSE(w.btnBack->isEnabled());
    w.btnNext->click();
    ASSERT_EQ(Page(), TfrmImportRanking::pgFile);
    EXPECT_FALSE(w.btnNext->isEnabled());
    // Rows one and two name the same player and the same category in different letter case; both
    // are accepted. Mixed is not a category of this tournament, so its row is left out and
    // reported, which leaves 2 of the 3 rows.
    FChooser->Answers.push_back(Workbook({{"Member ID", "Ranking", "Category", "Points"},
                                          {"A1", 8.0, "Women Singles", 10.0},
                                          {"A1", 6.0, "women singles", 20.4},
                                          {"A1", 2.0, "Mixed", 1.0}}));
    w.btnFile->click();
    ASSERT_TRUE(w.btnNext->isEnabled());
    w.btnNext->click();
    ASSERT_EQ(Page(), TfrmImportRanking::pgFieldsCategory);
    EXPECT_EQ(w.cbRCCategory->currentText(), "Category");
    EXPECT_EQ(w.lbCategories->count(), 1);
    w.btnNext->click();
    ASSERT_EQ(Page(), TfrmImportRanking::pgResult);
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "The following categories in your Excel file were not found:\r\rMixed\r\n");
    EXPECT_EQ(w.lvResult->topLevelItemCount(), 2);

    w.btnBack->click();
    EXPECT_EQ(Page(), TfrmImportRanking::pgFieldsCategory);
    w.btnNext->click();
    // The second Next reads the sheet again. Had the rows been added to those of the first
    // reading, the count would be 4 instead of 2.
    EXPECT_EQ(w.ImportRankings().Count(), 2);
    ASSERT_EQ(w.lvResult->topLevelItemCount(), 2);
    // The points cell holds 20.4, and the list shows it without decimals.
    EXPECT_EQ(w.lvResult->topLevelItem(1)->text(3), "20");

    w.btnNext->click(); // confirmed by the prompter
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Two result rows become one stored entry, because both belong to A1 in Women Singles. The
    // rank kept is 6, from the second row, and not 8 from the first.
    EXPECT_EQ(FirstColumn("select rank from rankingentry"), QStringList{"6"});
}

// Without categories the ranks go into a numbered ranking field of the player, so a type must be
// chosen before the result page opens. Two refusals are tried on the way: a file with a foreign
// extension, and Next without a type.
TEST_F(ImportRankingWizardTest, ATypeSheetNeedsARankingTypeAndShowsEveryPlayer)
{
    UseRankingCategories = false;
    UseOnlineRanking = false;
    FTournament.FUseJuniorRanking = true;
    TPlayer* listed = AddPlayer("Berg", "A1");
    AddPlayer("Smith", "B1");
    TfrmImportRanking& w = Open();
    // Ctrl+Alt+Shift+I names the default column headings.
    QKeyEvent keys(QEvent::KeyPress, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // sendEvent delivers the key press before it returns, so the message can be checked on the
    // next line without running an event loop.
    QApplication::sendEvent(&w, &keys);
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "Member ID\r\nRanking\r\nPoints\r\nCategory");
    w.btnNext->click();
    FChooser->Answers.push_back(TextFile("ranking.csv"));
    w.btnFile->click();
    EXPECT_EQ(FPrompter->Messages.last(), "This file has an unknown file extension and can not be read.");
    EXPECT_FALSE(w.btnNext->isEnabled());
    // The rank is given here as the text "12" and not as a number, and must still arrive as the
    // number 12. The points are 0, which the result page shows as a dash.
    FChooser->Answers.push_back(Workbook({{"Member ID", "Ranking", "Points"}, {"A1", "12", 0.0}}));
    w.btnFile->click();
    w.btnNext->click();
    ASSERT_EQ(Page(), TfrmImportRanking::pgFieldsType);
    w.btnNext->click();
    EXPECT_EQ(Page(), TfrmImportRanking::pgFieldsType);
    ASSERT_FALSE(FPrompter->Messages.isEmpty());
    EXPECT_EQ(FPrompter->Messages.last(), "Please select a ranking type.");
    // findText gives -1 for a missing entry, which would clear the choice. Next would then stay on
    // this page, and the page check below would fail.
    w.cbRankingType->setCurrentIndex(w.cbRankingType->findText("Ranking 14"));
    w.btnNext->click();
    ASSERT_EQ(Page(), TfrmImportRanking::pgResult);
    // The sheet has one data row but the page has two, since Smith is listed too, with an empty
    // rank.
    ASSERT_EQ(w.lvResult->topLevelItemCount(), 2);
    EXPECT_EQ(w.lvResult->topLevelItem(0)->text(2), "12");
    EXPECT_EQ(w.lvResult->topLevelItem(0)->text(3), "-");
    EXPECT_EQ(w.lvResult->topLevelItem(1)->text(2), "");
    w.btnNext->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(listed->FRanking14, 12);
    EXPECT_EQ(Value("player", listed->ID(), "ranking14").toInt(), 12);
}

// The full online route for organisation 31: fetch the list, download the chosen publication,
// write the ranks, log the import and keep both replies on disk.
TEST_F(ImportRankingWizardTest, ADownloadInOrganisation31WritesTheProtectedRankLogsItAndSavesTheReplies)
{
    UseRankingCategories = false;
    UseOnlineRanking = true;
    FTournament.FOrganization = 31;
    TPlayer* p = AddPlayer("Berg", "R12");
    p->FRanking1 = 30;
    p->Save();
    AddPlayer("Smith", "R99")->FRanking1 = 0;
    TTestReply ranking;
    TXMLNode* result = ranking.AddGroup(ranking.XmlRoot(), QStringLiteral("Ranking"));
    // For r12 the reply holds rank 12, points 250.5 and a last value of 5. The checks below want 5
    // in both ranking fields, so the last value goes before the rank. The member is stored as R12,
    // so letter case must not matter, and X0 matches no player here.
    ranking.AddCategory(result, {"Men's Singles", 1, 1, 0, 0, {{"r12", "", 12, 250.5, 5}, {"X0", "", 1, 900}}});
    const QByteArray rankingText = ranking.AsUnicodeString().toUtf8();
    Serve([rankingText] { return TStandInReply{200, rankingText}; });
    const QDir logs(TDebugLog::Folder());
    // Files left by an earlier run would satisfy the exists checks below even if nothing were
    // saved now. Both are removed again at the end of the test.
    QFile::remove(logs.filePath("ranking.xml"));
    QFile::remove(logs.filePath("rankings.xml"));

    TfrmImportRanking& w = Open();
    EXPECT_TRUE(w.rbInternet->isChecked());
    EXPECT_FALSE(w.chkSaveFiles->isVisibleTo(&w));
    QKeyEvent keys(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // The box for saving the replies stays hidden until this key combination is pressed, and it
    // must be ticked before Next, because the first reply is saved during that step.
    QApplication::sendEvent(&w, &keys);
    EXPECT_TRUE(w.chkSaveFiles->isVisibleTo(&w));
    w.chkSaveFiles->setChecked(true);
    w.btnNext->click();
    // The first Next already contacts the service for the list. If that goes wrong, the wizard's
    // messages are printed with the failure and show the cause.
    ASSERT_EQ(Page(), TfrmImportRanking::pgDownload) << FPrompter->Messages.join("|").toStdString();
    EXPECT_EQ(w.cbRanking->currentText(), "National");
    ASSERT_EQ(w.cbPublication->count(), 2);
    EXPECT_EQ(w.cbPublication->currentText(), "2026-7 (09 Feb 26)");
    EXPECT_TRUE(QFile::exists(logs.filePath("ranking.xml")));

    w.btnNext->click();
    ASSERT_EQ(Page(), TfrmImportRanking::pgProcessing);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join("|").toStdString();
    EXPECT_EQ(p->FRanking1, 5);
    EXPECT_EQ(p->FRanking2, 5);
    EXPECT_EQ(p->FPoints1, 250.5);
    EXPECT_EQ(Value("player", p->ID(), "ranking1").toInt(), 5);
    EXPECT_EQ(Value("player", p->ID(), "ranking2").toInt(), 5);
    // The reset is a step of its own ahead of the categories in the reply, so Berg's old rank of
    // 30 is cleared before the new one is written.
    EXPECT_EQ(StepLines(), QStringList({"Reset existing rankings", "Men's Singles"}));
    EXPECT_TRUE(QFile::exists(logs.filePath("rankings.xml")));
    EXPECT_EQ(w.btnNext->text(), "Close");
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_EQ(w.pbTotal->Position(), 1);

    // Exactly two requests: the list first, then the download. The second body must carry the
    // codes behind the texts shown on the page, PUB-7 for "2026-7 (09 Feb 26)".
    const std::vector<TStandInRequest> requests = Service->Requests();
    ASSERT_EQ(requests.size(), 2u);
    const QString download = QString::fromUtf8(requests[1].Body);
    EXPECT_TRUE(download.contains(R"(<ITEM ID="RankingCode" TYPE="String">)" + NationalCode + "</ITEM>"));
    EXPECT_TRUE(download.contains(R"(<ITEM ID="PublicationCode" TYPE="String">PUB-7</ITEM>)"));
    EXPECT_TRUE(download.contains(R"(<ITEM ID="OrganizationID" TYPE="Integer">31</ITEM>)"));

    ASSERT_EQ(Logged.size(), 1);
    EXPECT_EQ(std::get<0>(Logged[0]), 1);
    EXPECT_EQ(std::get<1>(Logged[0]), 1);
    const QStringList lines = std::get<2>(Logged[0]).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines, QStringList({"Ranking downloaded", "Name:National", "Publication:2026-7 (09 Feb 26)"}));
    w.btnNext->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    QFile::remove(logs.filePath("ranking.xml"));
    QFile::remove(logs.filePath("rankings.xml"));
}

// The reset is the first processing step, so a download that fails must be noticed before it;
// otherwise the players would lose their ranks and get nothing in return.
TEST_F(ImportRankingWizardTest, AFailingDownloadAfterAGoodListShowsTheDownloadsErrorAndWritesNothing)
{
    UseRankingCategories = false;
    UseOnlineRanking = true;
    FTournament.FOrganization = 31;
    TPlayer* p = AddPlayer("Berg", "R12");
    p->FRanking1 = 30;
    p->Save();
    // The failure comes with HTTP status 200 and is told only by the Error group in the body, so
    // checking the status alone would not find it.
    Serve([] {
        return TStandInReply{200,
                             R"(<ORVANEXML VERSION="1.0"><GROUP ID="Error"><ITEM ID="ID" TYPE="Integer">4444</ITEM>)"
                             R"(<ITEM ID="Message" TYPE="String">No such publication</ITEM></GROUP></ORVANEXML>)"};
    });
    TfrmImportRanking& w = Open();
    w.btnNext->click();
    ASSERT_EQ(Page(), TfrmImportRanking::pgDownload);
    w.btnNext->click();
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "Error 4444:\r\nNo such publication");
    // The player object and its row are checked separately, as a reset could have touched one
    // without the other.
    EXPECT_EQ(p->FRanking1, 30);
    EXPECT_EQ(Value("player", p->ID(), "ranking1").toInt(), 30);
    EXPECT_TRUE(Logged.isEmpty());
    EXPECT_TRUE(w.btnNext->isEnabled()) << "the wizard can be closed";
}

TEST_F(ImportRankingWizardTest, AListThatFailsOrIsEmptyKeepsTheSourcePage)
{
    UseOnlineRanking = true;
    // Nothing listens there: the service cannot be reached.
    SetSyncBaseAddress(QStringLiteral("https://127.0.0.1:1"));
    TfrmImportRanking& w = Open();
    w.btnNext->click();
    EXPECT_EQ(Page(), TfrmImportRanking::pgSource);
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages[0].startsWith("No connection can be made with the webserver."));

    // The same wizard is used on with a new address, so the address has to be looked up at each
    // click and not kept from the time the window was made.
    ServeList(R"(<ORVANEXML VERSION="1.0"><GROUP ID="Rankings"></GROUP></ORVANEXML>)");
    w.btnNext->click();
    EXPECT_EQ(Page(), TfrmImportRanking::pgSource);
    ASSERT_EQ(FPrompter->Messages.size(), 2);
    EXPECT_EQ(FPrompter->Messages[1], "No rankings were found for your organization.");
    EXPECT_EQ(w.cbRanking->count(), 0);
}

// The reset writes to the database on the click itself; the wizard need not be finished and stays
// on its first page.
TEST_F(ImportRankingWizardTest, ResetAllAsksFirstAndClearsEveryPlayersRankings)
{
    UseRankingCategories = false;
    UseOnlineRanking = false;
    TPlayer* p = AddPlayer("Berg", "A1");
    p->FRanking1 = 4;
    p->FPoints2 = 8;
    p->Save();
    TfrmImportRanking& w = Open();
    // Only the first question gets a queued No. The second click finds the queue empty, and the
    // prompter then confirms, as it does at the end of the sheet test.
    FPrompter->Answers.push_back(mrNo);
    w.btnResetAll->click();
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "Are you sure you want to reset all rankings in this tournament?");
    EXPECT_EQ(Value("player", p->ID(), "ranking1").toInt(), 4);
    w.btnResetAll->click();
    EXPECT_EQ(Value("player", p->ID(), "ranking1").toInt(), 0);
    EXPECT_EQ(Value("player", p->ID(), "points2").toDouble(), 0);
    EXPECT_EQ(Page(), TfrmImportRanking::pgSource);
}
