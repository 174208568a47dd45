// The main window's workstation network: the one endpoint follows the open file's password, tournament
// code and switch, goes off with the tournament, and the "Brackora Network..." command's dialog applies
// its password and box at once, as a client on 127.0.0.1 sees.
#include "app/links/WorkstationNetwork.h"
#include "database/DatamodSettings.h"
#include "network/ZJMCBase.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <future>

namespace {

class WorkstationNetworkTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        FEdition = std::make_unique<ScopedEdition>(6);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        ASSERT_TRUE(WorkstationEndpoint());
        // A free port: the tests of other programs may run beside these.
        WorkstationEndpoint()->SetLocalPort(0);
        Window->InitMenus();
    }
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        FEdition.reset();
    }
    // A file with the network settings given (none for a missing one).
    void Open(const char* enabled, const char* password, const QStringList& more = {})
    {
        QStringList statements{QStringLiteral("insert into Settings (name, Value) values ('UniCode', 'U174U174U1')")};
        if (enabled)
            statements << QStringLiteral("insert into Settings (name, Value) values ('MCEnabled', '%1')")
                              .arg(QLatin1String(enabled));
        if (password)
            statements << QStringLiteral("insert into Settings (name, Value) values ('MCPassword', '%1')")
                              .arg(QLatin1String(password));
        Window->OpenFile(MakeFile(QStringLiteral("network%1.zj").arg(++FFiles), 202501, statements + more), false);
        ASSERT_TRUE(FTournament.Active());
    }
    // The PING result a client on 127.0.0.1 gets; -1 without a reply.
    int Ping(const QString& password, const QString& code = QStringLiteral("U174U174U1"))
    {
        TZJMCBase* server = WorkstationEndpoint();
        if (!server->Enabled())
            return -1;
        // Every ping here is answered: neither side's time-out is the point, so both get one no busy machine
        // reaches.
        server->SetTimeout(120000);
        TZJMCBase client;
        client.SetServerPort(server->LocalPort());
        client.SetTimeout(120000);
        TZJMCXml reply;
        auto sent = std::async(std::launch::async,
                               [&] { return client.SendXml(TZJMCXml(QStringLiteral("PING"), password, code), reply); });
        QDeadlineTimer deadline(240000);
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        sent.get();
        return reply.XmlAction() ? reply.GetItemAsInteger(reply.XmlAction(), QStringLiteral("Result"), -1) : -1;
    }
    // Opens the dialog through the window's command and lets the step work on it.
    bool WithNetworkDialog(const std::function<void(QDialog*)>& step)
    {
        return WithModalDialog(
            "frmMCInterface", [&] { Window->Action(QStringLiteral("extraZJNetwork"))->trigger(); }, step);
    }

    std::unique_ptr<ScopedEdition> FEdition;
    int FFiles = 0;
};

TEST_F(WorkstationNetworkTest, TheServerRunsOnlyWhenTheFileSwitchesItOnWithAPassword)
{
    struct TCase {
        const char* Enabled;
        const char* Password;
        bool Running;
    } cases[] = {
        {"-1", "pw", true}, {"0", "pw", false}, {nullptr, "pw", false}, {"-1", nullptr, false}, {"-1", "", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Enabled ? c.Enabled : "none") << "/"
                                        << (c.Password ? c.Password : "none"));
        Open(c.Enabled, c.Password);
        TZJMCBase* endpoint = WorkstationEndpoint();
        EXPECT_EQ(endpoint->Enabled(), c.Running);
        EXPECT_EQ(endpoint->TournamentCode(), "U174U174U1");
        EXPECT_EQ(endpoint->Password(), Window->WorkstationNetwork().Password);
        if (c.Running) {
            EXPECT_EQ(Ping(QStringLiteral("pw")), 1);
            EXPECT_EQ(Ping(QStringLiteral("PW")), 3);
            EXPECT_EQ(Ping(QStringLiteral("pw"), QStringLiteral("OTHER")), 4);
        }
        // Closing the tournament switches the server off and forgets the code.
        Window->CloseTournament();
        EXPECT_FALSE(endpoint->Enabled());
        EXPECT_TRUE(endpoint->TournamentCode().isEmpty());
    }
}

TEST_F(WorkstationNetworkTest, TheCommandsDialogAppliesItsBoxAndPasswordAtOnce)
{
    QAction* command = Window->Action(QStringLiteral("extraZJNetwork"));
    Open("0", "old", {QStringLiteral("insert into SettingsMemo (name, Value) values ('LiveTVLog', 'line one')")});
    Window->InitMenus();
    ASSERT_TRUE(command->isVisible());
    ASSERT_TRUE(command->isEnabled());
    EXPECT_FALSE(WorkstationEndpoint()->Enabled());

    ASSERT_TRUE(WithNetworkDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Brackora Network");
        auto* pages = dialog->findChild<QTabWidget*>();
        ASSERT_TRUE(pages);
        EXPECT_EQ(pages->tabText(pages->currentIndex()), "General");
        auto* password = dialog->findChild<QLineEdit*>("edtPassword");
        EXPECT_EQ(password->text(), "old");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "line one");
        password->setText(QStringLiteral("  New-Pass\t"));
        dialog->findChild<QCheckBox*>("chkMatchControl")->setChecked(true);
        dialog->findChild<QPushButton*>("Button7")->click();
        EXPECT_FALSE(dialog->isVisible());
    }));
    EXPECT_TRUE(WorkstationEndpoint()->Enabled());
    EXPECT_EQ(Ping(QStringLiteral("New-Pass")), 1);
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("MCEnabled"), false));
    EXPECT_EQ(ReadSettingString(QStringLiteral("MCPassword"), QString()), "New-Pass");
    EXPECT_TRUE(Window->WorkstationNetwork().Enabled);
    EXPECT_EQ(Window->WorkstationNetwork().Password, "New-Pass");

    // "Close" with the box cleared switches the server off at once.
    ASSERT_TRUE(WithNetworkDialog([](QDialog* dialog) {
        dialog->findChild<QCheckBox*>("chkMatchControl")->setChecked(false);
        dialog->findChild<QPushButton*>("Button7")->click();
    }));
    EXPECT_FALSE(WorkstationEndpoint()->Enabled());
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("MCEnabled"), true));
    EXPECT_FALSE(Window->WorkstationNetwork().Enabled);
}

TEST_F(WorkstationNetworkTest, TheBoxWithoutAPasswordKeepsTheDialogOpenAndSaysWhy)
{
    Open("0", "");
    FPrompter->Messages.clear();
    ASSERT_TRUE(WithNetworkDialog([&](QDialog* dialog) {
        dialog->findChild<QCheckBox*>("chkMatchControl")->setChecked(true);
        dialog->findChild<QLineEdit*>("edtPassword")->setText(QStringLiteral("   "));
        dialog->findChild<QPushButton*>("Button7")->click();
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(FPrompter->Messages.size(), 1);
        EXPECT_TRUE(FPrompter->Messages[0].contains(QStringLiteral("only with a password")));
        // Closing the window otherwise saves nothing.
        dialog->reject();
    }));
    EXPECT_FALSE(WorkstationEndpoint()->Enabled());
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("MCEnabled"), false));
}

TEST_F(WorkstationNetworkTest, WithoutATournamentTheCommandIsOffAndRunAnywaySaysWhy)
{
    FPrompter->Messages.clear();
    TCommandAction* command = Window->Action(QStringLiteral("extraZJNetwork"));
    EXPECT_TRUE(command->isVisible());
    EXPECT_FALSE(command->isEnabled()) << "no file holds the settings";
    ASSERT_TRUE(command->Run());
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages[0].contains(QStringLiteral("Open a tournament first")));
}

} // namespace
