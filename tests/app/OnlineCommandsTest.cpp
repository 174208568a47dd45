// The window's online commands: picking up the players' confirmations, the close confirmation with what is
// still waiting to go online, and "Publish..." opening "Tournament Online".
#include "app/window/Main.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/CloseConfirmation.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/SyncServiceHandler.h"
#include "views/messages/MessageLaunchers.h"

#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Exercises the online commands against a tournament file made at the current structure version,
// without reaching a real service. Each test opens its file through Open, puts settings, messages
// or a count of changed draws in place, then runs the command and compares the prompter's messages
// or the dialog's state. The prompter's list is cleared just before a command whose messages are
// compared, so earlier ones cannot mix in. Where a change must reach the disk, the file is queried
// as well as the model.
class OnlineCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void Open()
    {
        FFile = MakeFile(QStringLiteral("online.zj"), TfrmMain::CurrentStructureVersion);
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
    }
    // The status is set before Save so that the stored row carries it too; the pickup test later
    // finds the row by the message's FGUID. The tournament's list creates the message, so callers
    // only borrow the pointer.
    TTournamentMessage* AddMessage(int status)
    {
        TTournamentMessage* message = FTournament.TournamentMessages->Add();
        message->FStatus = status;
        message->Save();
        return message;
    }
    // Path of the file made by Open, kept so that a test can query the database directly.
    QString FFile;
};

TEST_F(OnlineCommandsTest, PickupConfirmationsConfirmsTheNewMessageTheServiceNames)
{
    Open();
    const TTestCertificate certificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
    SetTrustedCertificateFile(certificate.CertFile);
    // Declared before the HTTPS server that uses its handler, so it is destroyed after the server.
    TSyncServiceHandler service;
    HttpsStandIn https(certificate, service.Handler());
    // The base address is process-wide, so the old one is kept and put back after the command;
    // otherwise later tests would talk to a server that no longer exists.
    const QString saved = SyncBaseAddress();
    SetSyncBaseAddress(https.BaseUrl());

    WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("T-1"));
    // Three starting points: one message that should be confirmed, one that already is, and one
    // that the reply names only by part of its GUID.
    TTournamentMessage* fresh = AddMessage(mstAwaitingConfirmation);
    TTournamentMessage* confirmed = AddMessage(mstConfirmed);
    TTournamentMessage* partial = AddMessage(mstAwaitingConfirmation);
    const auto reply = [](const QString& id) {
        return QStringLiteral(R"(<GROUP ID="Reply"><ITEM ID="ID" TYPE="String">%1</ITEM></GROUP>)").arg(id);
    };
    // The reply lists four IDs: the waiting message, the confirmed one, a GUID that no message
    // here was given, and the first eight characters of the third message's GUID. Only the first
    // may change anything, so the count reported is 1, and the shortened ID must not match as a
    // prefix.
    service.SetReply(QStringLiteral("GETMESSAGEREPLIES"),
                     (QStringLiteral(R"(<ORVANEXML VERSION="1.0"><GROUP ID="Result">)") + reply(fresh->FGUID) +
                      reply(confirmed->FGUID) + reply(QStringLiteral("{11111111-2222-3333-4444-555555555555}")) +
                      reply(partial->FGUID.left(8)) + QStringLiteral("</GROUP></ORVANEXML>"))
                         .toUtf8());
    FPrompter->Messages.clear();
    EXPECT_TRUE(Window->Action(QStringLiteral("MessagesPickup"))->Execute());
    SetSyncBaseAddress(saved);
    SetTrustedCertificateFile(QString());

    EXPECT_EQ(FPrompter->Messages, QStringList{"1 messages have been confirmed."});
    EXPECT_EQ(fresh->FStatus, mstConfirmed);
    EXPECT_EQ(partial->FStatus, mstAwaitingConfirmation);
    // Reads the rows back from the file, which shows that the new status was saved and not just
    // set in memory, and that the partly named message was left alone there too.
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select status from message where guid = '%1'").arg(fresh->FGUID)).toInt(),
              mstConfirmed);
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select status from message where guid = '%1'").arg(partial->FGUID)).toInt(),
              mstAwaitingConfirmation);
    // The messages view's "Confirmed" and the first-match texts are reached by name too.
    EXPECT_TRUE(Launchers().Has(ConfirmTournamentMessageName()));
    EXPECT_TRUE(Launchers().Has(FirstMatchSMSName()));
}

TEST_F(OnlineCommandsTest, ClosingWithUnpublishedDrawsAsksAboutThemInTheConfirmation)
{
    Open();
    Window->show();
    // A publication date together with a changed draw is what brings up the question. The second
    // half of this test has changed draws but no date, and expects no question.
    WriteSettingFloat(QStringLiteral("LastPublication"), EncodeDate(2026, 5, 4));
    FTournament.FNumDrawsChanged = 1;
    FPrompter->Messages.clear();
    // Answers the publish question with No, which must cancel the close: CloseAnswering returns
    // false and the window stays visible.
    FPrompter->Answers = {mrNo};
    EXPECT_FALSE(CloseAnswering(*Window, true, nullptr, [](QDialog* dialog) {
        auto* send = dialog->findChild<QPushButton*>(QStringLiteral("btnSendMessages"));
        EXPECT_FALSE(send->isEnabled());
        EXPECT_EQ(send->toolTip(), "You have 0 unsent messages");
    }));
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(FPrompter->Messages, QStringList{"You still need to publish some updated draws. Are you sure you want "
                                               "to close without publishing?"});
    // The publication date is still set, so this close goes through because no changed draws are
    // left.
    FTournament.FNumDrawsChanged = 0;
    EXPECT_TRUE(CloseAnswering(*Window, true));

    // A tournament never published has no draws waiting for its next publication: Exit asks nothing more.
    Window->OpenFile(MakeFile(QStringLiteral("never.zj"), TfrmMain::CurrentStructureVersion), false);
    ASSERT_TRUE(FTournament.Active());
    Window->show();
    // Three changed draws in a file without a LastPublication setting show that the count alone
    // does not raise the question.
    FTournament.FNumDrawsChanged = 3;
    FPrompter->Messages.clear();
    EXPECT_TRUE(CloseAnswering(*Window, true));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
}

TEST_F(OnlineCommandsTest, PublishOpensTournamentOnlineWithTheEditionsPages)
{
    // The edition is set before InitMenus, and both come before the file is opened, so the
    // action's visibility and the dialog's pages are checked under edition 6.
    ScopedEdition edition(6);
    Window->InitMenus();
    Open();
    TCommandAction* publish = Window->Action(QStringLiteral("InternetPublish"));
    ASSERT_TRUE(publish->isVisible());
    ASSERT_TRUE(publish->isEnabled());
    EXPECT_TRUE(WithModalDialog("frmPublish", [&] { EXPECT_TRUE(publish->Execute()); }, [](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Tournament Online");
        auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("pcPublish"));
        QStringList hidden;
        // Collects the hidden pages in tab order, so the expected list depends on that order as
        // well. tsFactsheet is left out whether it is hidden or not.
        for (int i = 0; i < pages->count(); ++i)
            if (!pages->isTabVisible(i) && pages->widget(i)->objectName() != "tsFactsheet")
                hidden << pages->widget(i)->objectName();
        EXPECT_EQ(hidden, QStringList({"tsOnlineEntry", "tsEvents", "tsRegulations", "tsAvailability", "tsPayments"}));
        // The publication run is attached: Publish can be pressed.
        EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("btnPublish"))->isEnabled());
    }));
}

} // namespace
