// The close confirmation with its pending online work, the new tournament's type, the direct-debit consent
// and the organisation tree of the online service.
#include "online/ui/ConfirmClose.h"
#include "online/ui/Incasso.h"
#include "online/ui/SelectStructure.h"
#include "online/ui/StartTournament.h"

#include "foundation/Helpers.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "tests/online/ui/OnlineDialogFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/SyncServiceHandler.h"

#include <QCommandLinkButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The main window's commands that the close confirmation runs, each counting its runs.
class ConfirmCloseTest : public OnlineDialogTest {
  protected:
    // The base set-up runs first and opens the tournament. The test's own command table then takes
    // the place of the global one, so it has to be in position before a test body builds its
    // dialog and clicks a button.
    void SetUp() override
    {
        OnlineDialogTest::SetUp();
        // The handlers stand in for the real commands: a run only appends the command's name to
        // FRuns, so nothing is sent, backed up or published. The name is captured as a pointer to
        // a string literal, which outlives the handlers.
        for (const char* name : {"MessagesSend", "TournamentBackup", "InternetPublish"}) {
            FActions.Add(QLatin1String(name), QStringLiteral("Test"));
            FActions.Attach(QLatin1String(name), [this, name] { FRuns << QLatin1String(name); });
        }
        // Read before it is replaced, since this is the pointer TearDown hands back.
        FSavedActions = MainActionManager();
        SetMainActionManager(&FActions);
    }
    void TearDown() override
    {
        // The global pointer must leave FActions before the fixture is destroyed, or it would
        // point at a dead member in the next test.
        SetMainActionManager(FSavedActions);
        OnlineDialogTest::TearDown();
    }
    TActionManager FActions;
    TActionManager* FSavedActions = nullptr;
    // Names in the order the commands ran. A command run twice appears twice, so comparing the
    // whole list checks both order and count.
    QStringList FRuns;
};

TEST_F(ConfirmCloseTest, TheButtonsTellWhatIsPendingAndRunTheCommands)
{
    ScopedEdition edition(0);
    TfrmConfirmClose dialog;
    EXPECT_FALSE(dialog.btnSendMessages->isEnabled());
    EXPECT_EQ(dialog.btnSendMessages->toolTip(), "You have 0 unsent messages");
    EXPECT_EQ(dialog.btnBackup->toolTip(), "Last backup: Never");
    EXPECT_EQ(dialog.btnPublish->toolTip(), "Last publication: Never");
    // isHidden rather than isVisible: the dialog is not shown here, so isVisible would be false
    // for its buttons whatever the dialog decided.
    EXPECT_FALSE(dialog.btnPublish->isHidden());

    // Added after the dialog was built, so its tooltip still counts 0 messages. The click on
    // Backup further down is what has to bring all the texts up to date.
    TTournamentMessage* message = FTournament.TournamentMessages->Add();
    message->FStatus = mstNotSent;
    const TDateTime backup = EncodeDate(2026, 5, 4) + EncodeTime(13, 30, 0, 0);
    WriteSettingFloat("LastBackup", backup);
    // The attached handler makes no backup and writes no setting. The new tooltip can therefore
    // come only from the "LastBackup" value stored above, read again once the command has run.
    dialog.btnBackup->click();
    EXPECT_EQ(FRuns, QStringList{"TournamentBackup"});
    EXPECT_TRUE(dialog.btnSendMessages->isEnabled());
    EXPECT_EQ(dialog.btnSendMessages->toolTip(), "You have 1 unsent messages");
    EXPECT_EQ(dialog.btnBackup->toolTip(), "Last backup: " + DateTimeToDisplayText(backup));
    // This click counts only because the pending message has enabled the button; Qt ignores
    // click() on a disabled one.
    dialog.btnSendMessages->click();
    dialog.btnPublish->click();
    EXPECT_EQ(FRuns, QStringList({"TournamentBackup", "MessagesSend", "InternetPublish"}));
}

TEST_F(ConfirmCloseTest, PublishNowIsHiddenWithItsCommandAndInTheFederationEditions)
{
    for (const int edition : {0, 1, 2, 5, 6, 7, 8}) {
        ScopedEdition scoped(edition);
        TfrmConfirmClose dialog;
        // The condition is true for the hidden cases: edition 5 gives "5 != 0 && 5 != 5", which is
        // false, so the button stays; edition 6 gives true, so it must be hidden.
        EXPECT_EQ(dialog.btnPublish->isHidden(), edition != 0 && edition != 5) << edition;
    }
    // Edition 0 shows the button in the loop above, so here only the invisible command can be the
    // cause of its absence.
    ScopedEdition edition(0);
    FActions.Find("InternetPublish")->setVisible(false);
    FActions.Find("MessagesSend")->setVisible(false);
    TfrmConfirmClose dialog;
    EXPECT_TRUE(dialog.btnPublish->isHidden());
    EXPECT_TRUE(dialog.btnSendMessages->isHidden());
}

TEST_F(ConfirmCloseTest, WithoutATournamentOnlyYesAndNoAreOffered)
{
    // Closed before the dialog is built, so the buttons get their state from a tournament that is
    // not active.
    FTournament.SetActive(false);
    TfrmConfirmClose dialog;
    for (QPushButton* button : {dialog.btnSendMessages, dialog.btnBackup, dialog.btnPublish}) {
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        // Empty, and not "You have 0 unsent messages" or "Last backup: Never", which would
        // describe a tournament that is open.
        EXPECT_TRUE(button->toolTip().isEmpty());
    }
}

// Draws changed since the last publication are asked about only once the tournament was published: on the
// site ("LastPublication") or with its results to the federation ("LastPublicationCompleted", which the
// tournament reads as the day it is published until).
TEST_F(ConfirmCloseTest, YesAsksAboutUnpublishedDrawsOfAPublishedTournamentThenMatches)
{
    enum TPublished { Never, OnTheSite, ToTheFederation };
    // Draws go before matches and one question is the limit: with 1 draw and 3 matches changed on
    // a published tournament, the draws are asked about and No rejects without a word on the
    // matches. With 4 draws and no publication nothing is asked. With 1 draw and 2 matches
    // unpublished, the draws are passed over but the matches are still asked about, so that
    // question does not depend on an earlier publication.
    const struct {
        int draws;
        int matches;
        TPublished published;
        int answer;
        const char* question; // none: no question
        int result;
    } cases[] = {
        {0, 0, OnTheSite, mrNo, nullptr, QDialog::Accepted},
        {1, 3, OnTheSite, mrNo,
         "You still need to publish some updated draws. Are you sure you want to close without publishing?",
         QDialog::Rejected},
        {1, 0, ToTheFederation, mrYes,
         "You still need to publish some updated draws. Are you sure you want to close without publishing?",
         QDialog::Accepted},
        {4, 0, Never, mrNo, nullptr, QDialog::Accepted},
        {1, 2, Never, mrNo,
         "You still need to publish some updated matches. Are you sure you want to close without publishing?",
         QDialog::Rejected},
        {0, 2, OnTheSite, mrYes,
         "You still need to publish some updated matches. Are you sure you want to close without publishing?",
         QDialog::Accepted},
    };
    for (const auto& c : cases) {
        // The cases share one tournament and its settings, so each round writes both publication
        // marks, with 0 for the one that does not apply. Otherwise the mark of an earlier case
        // would decide a later one.
        WriteSettingFloat("LastPublication", c.published == OnTheSite ? EncodeDate(2026, 5, 4) : 0);
        FTournament.FPublishedUntil = c.published == ToTheFederation ? EncodeDate(2026, 5, 5) : 0;
        FTournament.FNumDrawsChanged = c.draws;
        FTournament.FNumResultsAutoPublished = c.matches;
        FPrompter->Messages.clear();
        FPrompter->Answers = {c.answer};
        TfrmConfirmClose dialog;
        dialog.btnYes->click();
        EXPECT_EQ(dialog.result(), c.result) << c.draws << c.matches;
        // The whole list is compared, so a second question after the first fails the case too.
        EXPECT_EQ(FPrompter->Messages, c.question ? QStringList{c.question} : QStringList()) << c.draws << c.matches;
        // A case without a question leaves its scripted answer unused; it must not remain for the
        // next dialog.
        FPrompter->Answers.clear();
    }
    // The 2 changed matches of the last case are still set, and No rejects all the same.
    TfrmConfirmClose dialog;
    dialog.btnNo->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(OnlineDialogTest, StartTournamentNeedsAChoice)
{
    TfrmStartTournament dutch(KOrganizationKNLTB);
    EXPECT_EQ(dutch.btnOfficial->text(), "Officieel KNLTB toernooi");
    EXPECT_EQ(dutch.btnClub->text(), "Club toernooi");
    // Shown so that isVisible below can prove that OK without a choice left the window open.
    dutch.show();
    dutch.btnOK->click();
    EXPECT_EQ(FPrompter->Messages, QStringList{"Please select a tournament type."});
    EXPECT_TRUE(dutch.isVisible());
    dutch.btnOfficial->click();
    EXPECT_EQ(dutch.Selection, 1);
    dutch.btnClub->click();
    EXPECT_EQ(dutch.Selection, 2);
    dutch.btnOK->click();
    EXPECT_EQ(dutch.result(), QDialog::Accepted);

    // The organisation passed in decides the wording: the KNLTB gets Dutch button texts, number 17
    // the English ones.
    TfrmStartTournament other(17);
    EXPECT_EQ(other.btnOfficial->text(), "Official tournament");
    EXPECT_EQ(other.btnClub->description(), "local or club tournament (non-sanctioned)");
}

TEST_F(OnlineDialogTest, TheDirectDebitConsentNeedsEveryStatement)
{
    TfrmIncasso dialog;
    // ASSERT, because item(i) gives null for a missing row and the loop uses it unchecked.
    ASSERT_EQ(dialog.lvStatements->count(), 6);
    EXPECT_FALSE(dialog.btnOK->isEnabled());
    for (int i = 0; i < 6; ++i) {
        // Tested before each tick, so the last round proves that five of the six statements are
        // not enough.
        EXPECT_FALSE(dialog.btnOK->isEnabled()) << i;
        dialog.lvStatements->item(i)->setCheckState(Qt::Checked);
    }
    EXPECT_TRUE(dialog.btnOK->isEnabled());
    // Consent can be taken back: one statement cleared, here from the middle of the list, disables
    // OK again.
    dialog.lvStatements->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dialog.btnOK->isEnabled());
}

TEST_F(OnlineDialogTest, TheOrganisationTreeFollowsTheServiceToAnyDepthAndStaysEmptyOnFailure)
{
    const TTestCertificate certificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
    SetTrustedCertificateFile(certificate.CertFile);
    TSyncServiceHandler service;
    // Builds one organisation, nested by passing the result of one call as the groups of another.
    // The two-argument arg() fills both places in a single pass, so text already nested is not
    // searched for place markers again.
    const auto org = [](const QString& name, const QString& groups) {
        return QStringLiteral(R"(<GROUP ID="Organization"><ITEM ID="Name" TYPE="String">%1</ITEM>%2</GROUP>)")
            .arg(name, groups.isEmpty() ? QString() : QStringLiteral(R"(<GROUP ID="Groups">%1</GROUP>)").arg(groups));
    };
    service.SetReply(QStringLiteral("GETORGANIZATIONSTRUCTURETREELIST"),
                     (QStringLiteral(R"(<ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
                      org("North", org("Region A", org("Club 1", QString()))) + org("South", QString()) +
                      QStringLiteral("</GROUP></ORVANEXML>"))
                         .toUtf8());
    HttpsStandIn https(certificate, service.Handler());
    const QString saved = SyncBaseAddress();
    // Set before the dialog is built, because the tree is expected to be filled directly after
    // construction, with no further call.
    SetSyncBaseAddress(https.BaseUrl());
    {
        TfrmSelectStructure dialog;
        ASSERT_EQ(dialog.tvStructure->topLevelItemCount(), 2);
        QTreeWidgetItem* north = dialog.tvStructure->topLevelItem(0);
        EXPECT_EQ(north->text(0), "North");
        // The ASSERTs stop the test before a missing child would be used as a null pointer.
        ASSERT_EQ(north->childCount(), 1);
        ASSERT_EQ(north->child(0)->childCount(), 1);
        EXPECT_EQ(north->child(0)->child(0)->text(0), "Club 1");
        EXPECT_TRUE(north->isExpanded());
        dialog.edtSearch->setText("Club");
        // "Club" matches only the item two levels below North, so the search has to descend the
        // whole tree and not just its top level.
        EXPECT_EQ(dialog.tvStructure->currentItem(), north->child(0)->child(0));
    }
    SetSyncBaseAddress(QStringLiteral("https://127.0.0.1:1"));
    {
        TfrmSelectStructure dialog;
        EXPECT_EQ(dialog.tvStructure->topLevelItemCount(), 0);
        EXPECT_TRUE(FPrompter->Messages.isEmpty());
    }
    // Both settings are global and refer to a server that ends with this test, so they are put
    // back for the tests that follow.
    SetSyncBaseAddress(saved);
    SetTrustedCertificateFile(QString());
}

} // namespace
