// The main window's "Zizevizero RI..." command: its settings dialog stores what it shows only through
// "Close" (or "Test"), and the feed goes to the displays once when the dialog has closed.
#include "app/links/DisplayFeed.h"
#include "database/DatamodSettings.h"
#include "network/TVCommand.h"
#include "network/ui/TournamentTVFeed.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/ui/InputBox.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/network/DisplayStandIn.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ReservedPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Answers every input box with one text.
class TAnsweringInputBox : public IInputBox {
  public:
    explicit TAnsweringInputBox(QString answer) : FAnswer(std::move(answer)) {}
    bool InputQuery(QWidget*, const QString&, const QString& prompt, QString& value) override
    {
        Prompts << prompt;
        // Overwrites whatever text the caller offered and reports the box as confirmed, so a test
        // gets the same answer at every prompt.
        value = FAnswer;
        return true;
    }
    // Kept in the order asked, so a test can check both the wording and that no further box came
    // up.
    QStringList Prompts;

  private:
    QString FAnswer;
};

class DisplayFeedCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        // The edition is set before the window is built again, so the constructor already runs
        // under edition 6. The reset comes first because make_unique would otherwise construct the
        // second window while the first still lives.
        FEdition = std::make_unique<ScopedEdition>(6);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        // The file stores location 5, but no such location exists. The tests use this to tell a
        // dialog that stored its settings (5 becomes 0) from one that was dismissed (5 stays).
        Window->OpenFile(MakeFile(QStringLiteral("display.zj"), 202501,
                                  {QStringLiteral("insert into Settings (name, Value) values "
                                                  "('TournamentTVLocation', '5')")}),
                         false);
        ASSERT_TRUE(FTournament.Active());
        Window->InitMenus();
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Mixed");
        // Draws[0] is Main and Draws[1] is Plate; the rows of the dialog's lvDraw list are
        // addressed by the same indexes.
        for (const char* name : {"Main", "Plate"}) {
            TDraw* draw = FTournament.Draws->Add();
            draw->FName = QString::fromUtf8(name);
            draw->SetEvent(event);
            Draws.push_back(draw);
        }
        // Records each draw the tournament saves from here on, so a test can see which ticks led
        // to a save.
        FTournament.FOnSaveDraw = [this](TDraw* draw) { SavedDraws.push_back(draw); };
    }
    void TearDown() override
    {
        SetInputBox(FSavedInputBox);
        // The edition is released after this call, so the base class still tears down under
        // edition 6.
        TFileWindowTest::TearDown();
        FEdition.reset();
    }
    // Triggers the menu command and runs the step on the dialog it opens; false means that no such
    // dialog showed. The dialog is modal, so a step has to end by closing it.
    bool WithDialog(const std::function<void(QDialog*)>& step)
    {
        return WithModalDialog(
            "frmTournamentTV", [&] { Window->Action(QStringLiteral("ExtraTournamentTV"))->trigger(); }, step);
    }

    std::unique_ptr<ScopedEdition> FEdition;
    TScopedDisplayOptions FOptions;
    std::shared_ptr<IInputBox> FSavedInputBox;
    std::vector<TDraw*> Draws;
    std::vector<TDraw*> SavedDraws;
    // Numbers the files of successive windows, structure1.zj, structure2.zj and so on, so that no
    // two share a name.
    int FFiles = 0;
};

TEST_F(DisplayFeedCommandTest, CloseStoresWhatTheDialogShowsAndTheFeedGoesOnce)
{
    TDisplayStandIn display;
    ASSERT_TRUE(display.Start());
    Configuration().UpdateCableNews = true;
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, 14000);
    // Sixty characters are more than an address may have: the dialog keeps the first 50, which the
    // checks on the list and on the stored setting both expect.
    auto input = std::make_shared<TAnsweringInputBox>(QString(60, QLatin1Char('x')));
    FSavedInputBox = SetInputBox(input);

    QAction* command = Window->Action(QStringLiteral("ExtraTournamentTV"));
    ASSERT_TRUE(command->isVisible());
    ASSERT_TRUE(command->isEnabled());
    ASSERT_TRUE(WithDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Zizevizero RI");
        auto* pages = dialog->findChild<QTabWidget*>("PageControl1");
        EXPECT_EQ(pages->tabText(pages->currentIndex()), "General");
        auto* hosts = dialog->findChild<QListWidget*>("lvTTV");
        ASSERT_EQ(hosts->count(), 1);
        EXPECT_EQ(hosts->item(0)->text(), "127.0.0.1");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("edtPort")->text(), "14000");
        auto* location = dialog->findChild<QComboBox*>("cbLocation");
        EXPECT_EQ(location->currentText(), "<All>") << "no location 5";
        auto* days = dialog->findChild<QComboBox*>("cbDays");
        // Two fixed rows stand before the tournament's days, the second being "<None>"; a
        // tournament of three days would give five rows.
        EXPECT_EQ(days->count(), 2 + FTournament.TournamentDays->Count());
        EXPECT_EQ(days->itemText(1), "<None>");

        dialog->findChild<QPushButton*>("Button1")->click();
        ASSERT_EQ(hosts->count(), 2);
        EXPECT_EQ(hosts->item(1)->text(), QString(50, QLatin1Char('x')));
        EXPECT_EQ(hosts->item(1)->checkState(), Qt::Checked);
        // The long address stays unticked: only the stand-in gets the feed.
        hosts->item(1)->setCheckState(Qt::Unchecked);
        dialog->findChild<QLineEdit*>("edtPort")->setText(QString::number(display.Port()));
        // The three times cover the ways a text is read: "noon" is no time and becomes 0:00,
        // "18:30" is kept, and "25:99" is cut to the last minute of the day, 23:59.
        dialog->findChild<QLineEdit*>("edtScheduledTime1")->setText(QStringLiteral("noon"));
        dialog->findChild<QLineEdit*>("edtScheduledTime2")->setText(QStringLiteral("18:30"));
        dialog->findChild<QLineEdit*>("edtFinishedTime2")->setText(QStringLiteral("25:99"));
        dialog->findChild<QSpinBox*>("udMaxScheduled")->setValue(12);
        auto* draws = dialog->findChild<QListWidget*>("lvDraw");
        ASSERT_EQ(draws->count(), 2);
        // Row 1 is Plate. It is the one tick that changes, so it must also be the one draw saved.
        draws->item(1)->setCheckState(Qt::Unchecked);
        dialog->findChild<QPushButton*>("Button7")->click();
        EXPECT_FALSE(dialog->isVisible());
    }));
    EXPECT_EQ(input->Prompts, QStringList{QStringLiteral("IP-Address:")});
    // The dialog showed "<All>" for the unknown location 5, and closing stores that choice as 0.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("TournamentTVLocation"), -1), 0);
    EXPECT_EQ(Configuration().CableNewsPort, display.Port());
    EXPECT_EQ(Configuration().CableNewsIP, QStringLiteral("127.0.0.1\r\n") + QString(50, QLatin1Char('x')) + "\r\n");
    EXPECT_EQ(Configuration().CableNewsEnabled, "1,0");
    EXPECT_EQ(FTournament.FTVScheduledTime1, EncodeTime(0, 0, 0, 0));
    EXPECT_EQ(FTournament.FTVScheduledTime2, EncodeTime(18, 30, 0, 0));
    EXPECT_EQ(FTournament.FTVFinishedTime2, EncodeTime(23, 59, 0, 0));
    EXPECT_EQ(FTournament.FMaxTVScheduledMatches, 12);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("MaxTVScheduledMatches"), -1), 12);
    EXPECT_EQ(SavedDraws, std::vector<TDraw*>{Draws[1]});
    EXPECT_FALSE(Draws[1]->FShowOnTTV);

    // One feed came; a command sent after it is the second and last frame. The feed is built through the
    // window's events. The stand-in reads each connection on its own, so the command is sent only once the
    // feed has arrived: otherwise the small frame can overtake.
    ASSERT_TRUE(ProcessEventsUntil([&display] { return display.Payloads().size() >= 1; }));
    SendTournamentTVCommand(QStringLiteral("PROFILE"), QStringLiteral("1"));
    ASSERT_TRUE(display.WaitFor(2));
    const std::vector<QByteArray> frames = display.Payloads();
    // A feed sent twice would show here, either as a third frame or as a second frame that is not
    // the command.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(TDisplayStandIn::Unpacked(frames[0]).contains("<TOURNAMENT2025 "));
    EXPECT_TRUE(TDisplayStandIn::Unpacked(frames[1]).contains("<COMMAND DISPLAY=\"PROFILE\""));
}

TEST_F(DisplayFeedCommandTest, APortThatIsNoNumberBecomesTheDefaultAndOtherClosesKeepTheFormerSettings)
{
    Configuration().UpdateCableNews = false;
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, 14000);

    // Closed by the window, not by "Close": nothing changes.
    ASSERT_TRUE(WithDialog([&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("edtPort")->setText(QStringLiteral("abc"));
        dialog->findChild<QCheckBox*>("chkAutoUpdate")->setChecked(true);
        dialog->findChild<QListWidget*>("lvDraw")->item(0)->setCheckState(Qt::Unchecked);
        dialog->reject();
    }));
    EXPECT_EQ(Configuration().CableNewsPort, 14000);
    EXPECT_FALSE(Configuration().UpdateCableNews);
    EXPECT_TRUE(SavedDraws.empty());
    // The rejected dialog displayed "<All>", yet the stored 5 survives, so merely showing the
    // dialog writes nothing.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("TournamentTVLocation"), -1), 5);

    ASSERT_TRUE(WithDialog([&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("edtPort")->setText(QStringLiteral("abc"));
        dialog->findChild<QPushButton*>("Button7")->click();
    }));
    // Unreadable port text gives the default 13333, not the 14000 that was set before.
    EXPECT_EQ(Configuration().CableNewsPort, 13333);
    EXPECT_TRUE(SavedDraws.empty()) << "no tick changed";
}

TEST_F(DisplayFeedCommandTest, TestListsTheAddressesTheDataCouldNotReach)
{
    Configuration().UpdateCableNews = false;
    // Held until the test ends, so the port stays taken while the dialog sends to it and the
    // delivery fails.
    const TReservedPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, refusing.Port());
    // Test must try a host even when it is switched off; the error count of 1 at the end proves
    // that the attempt was made.
    TournamentTVClients().Items(0)->FEnabled = false;
    // Drops messages from the setup, so that the single one expected below can come from the test
    // send alone.
    FPrompter->Messages.clear();
    ASSERT_TRUE(WithDialog([&](QDialog* dialog) {
        dialog->findChild<QPushButton*>("Button3")->click();
        EXPECT_TRUE(dialog->isVisible());
        // The text is built through the window's events and the hosts are tried off its thread; their
        // outcome comes back through its events.
        EXPECT_TRUE(ProcessEventsUntil([] { return !DisplayFeedBusy() && DisplaySendsPending() == 0; }));
        dialog->reject();
    }));
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "The data could not be delivered to the following IP(s):\r\n127.0.0.1\r\n");
    EXPECT_EQ(TournamentTVClients().Items(0)->FErrorCount, 1) << "the test send reached the disabled host";
}

TEST_F(DisplayFeedCommandTest, TheSettingsFileSwitchesTheStructureFileOnAndNamesItsFolder)
{
    QTemporaryDir program;
    QTemporaryDir target;
    // Builds a window that starts with the given settings file, then opens a new tournament in it.
    // Truncating the file drops the keys of the former call, so each case sees its own settings
    // and nothing else.
    const auto windowWith = [&](const QByteArray& settings) {
        QFile ini(QDir(program.path()).filePath(QStringLiteral("zj.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(settings);
        ini.close();
        Window->CloseTournament();
        Window.reset();
        // The temporary program folder is in force just while the window is constructed, which is
        // when zj.ini is read. The folder of the system archive is put back before a tournament is
        // opened.
        SetProgramFolder(program.path());
        Window = std::make_unique<TfrmMain>();
        SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
        Window->OpenFile(MakeFile(QStringLiteral("structure%1.zj").arg(++FFiles), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    };
    Configuration().UpdateCableNews = false;
    TScopedDisplayOptions::Use({}, 14000);
    const QString inTarget = QDir(target.path()).filePath(QStringLiteral("tournamentstructure.xml"));

    windowWith("[MAIN]\nExternalFeed=1\nExternalFeedFolder=" + target.path().toUtf8() + "\n");
    EXPECT_EQ(TournamentStructureFileName(), inTarget);
    // No display is configured and automatic updates are off, yet the structure file must still be
    // written.
    SendTournamentTV();
    EXPECT_TRUE(QFile::exists(inTarget));

    // Without a folder the file goes beside the tournament.
    windowWith("[MAIN]\nExternalFeed=1\n");
    EXPECT_EQ(TournamentStructureFileName(), FDir.filePath(QStringLiteral("tournamentstructure.xml")));

    windowWith("[MAIN]\nExternalFeedFolder=" + target.path().toUtf8() + "\n");
    // A folder alone does not switch the file on: without ExternalFeed=1 the name stays empty.
    EXPECT_TRUE(TournamentStructureFileName().isEmpty()) << "the switch is off";
    // The setting lives outside the window, so it is switched off here for the tests that run
    // later in the same process.
    SetTournamentStructureFile(false, QString());
}

} // namespace
