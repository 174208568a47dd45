// The main window sets the cloud mailer up for the configured e-mail method whenever the options may have
// changed: after the options dialog (OK and Cancel alike) and when the sport changes.
#include "app/window/Main.h"
#include "app/extras/Options.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "online/MailCloud.h"
#include "platform/system/OptionsStore.h"
#include "tests/app/MainWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class MailOAuthSetupTest : public MainWindowTest {
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        FSavedMethod = Configuration().EmailMethod;
        TOptionsStore& store = Configuration().Store();
        store.WriteSecret(QString(), QStringLiteral("GmailOAuthHost"), QStringLiteral("127.0.0.1:9"));
        store.WriteSecret(QString(), QStringLiteral("GmailApiHost"), QStringLiteral("127.0.0.1:9"));
        store.WriteSecret(QString(), QStringLiteral("GmailClientID"), QStringLiteral("id"));
    }
    void TearDown() override
    {
        for (const char* name : {"GmailOAuthHost", "GmailApiHost", "GmailClientID"})
            Configuration().Store().WriteSecret(QString(), QLatin1String(name), QString());
        Configuration().EmailMethod = FSavedMethod;
        Configuration().Save();
        CloudMailer().Reset();
        MainWindowTest::TearDown();
    }

    // Runs the options command, choosing the method (or leaving the dialog's choice) and closing with the button.
    void RunOptions(int method, bool ok)
    {
        QTimer::singleShot(0, [=] {
            if (auto* options = qobject_cast<TfrmOptions*>(QApplication::activeModalWidget())) {
                if (method >= 0)
                    options->cbEmailMethod->setCurrentIndex(options->cbEmailMethod->findData(method));
                (ok ? options->btnOK : options->btnCancel)->click();
            }
        });
        EXPECT_TRUE(Action("ExtraOptions")->Execute());
    }
    int FSavedMethod = 0;
};

TEST_F(MailOAuthSetupTest, TheOptionsCommandSetsTheMailerUpAfterOkAndCancel)
{
    // Changed behind the window's back and cancelled: the mailer still follows the options.
    Configuration().EmailMethod = 1;
    CloudMailer().Reset();
    RunOptions(-1, false);
    EXPECT_EQ(CloudMailer().Provider(), TMailProvider::Gmail);
    RunOptions(0, true);
    EXPECT_EQ(Configuration().EmailMethod, 0);
    EXPECT_FALSE(CloudMailer().Configured());
    RunOptions(1, true);
    EXPECT_EQ(CloudMailer().Provider(), TMailProvider::Gmail);
}

TEST_F(MailOAuthSetupTest, ASportChangeSetsTheMailerUpForThatSportsOptions)
{
    Configuration().EmailMethod = 1;
    Configuration().Save();
    CloudMailer().Reset();
    ::Tournament->InitSport(::Tournament->FSport, TTournamentType(::Tournament->FTournamentType));
    EXPECT_EQ(CloudMailer().Provider(), TMailProvider::Gmail);
}

} // namespace
