// An exception that escapes a command chosen in the window: the application catches it, shows its text in an
// error box, writes it to the daily log, and the window goes on with the file as the command's transaction
// guard left it.
#include "app/window/Main.h"
#include "database/DatamodSettings.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/Transaction.h"
#include "platform/db/FieldTypes.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/GeneralErrors.h"

#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QToolBar>
#include <functional>
#include <gtest/gtest-spi.h>
#include <stdexcept>

namespace {

QString ReadDailyLog()
{
    QFile log(DebugLog().FileName());
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(log.readAll());
}

// A left click on the widget, delivered as the window system's message loop delivers one: through the
// application object.
void Click(QWidget* widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class GeneralErrorHandlerTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        FFile = MakeFile(QStringLiteral("errors.zj"), TfrmMain::CurrentStructureVersion);
        Window->resize(1024, 768);
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        // A toolbar of its own, where the planted buttons have room.
        FBar = Window->addToolBar(QStringLiteral("Planted"));
    }

    // A command of the name on the tournament toolbar, whose handler is the one given; its button.
    QWidget* Plant(const char* name, std::function<void()> handler)
    {
        TCommandAction* action = Window->ActionManager().Add(QLatin1String(name), QStringLiteral("Tournament"));
        action->setText(QLatin1String(name));
        EXPECT_TRUE(Window->ActionManager().Attach(QLatin1String(name), std::move(handler)));
        FBar->addAction(action);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QWidget* button = FBar->widgetForAction(action);
        EXPECT_NE(button, nullptr);
        EXPECT_TRUE(button && button->isVisible() && button->isEnabled());
        return button;
    }

    int PlayersNamed(const QString& name) const
    {
        int count = 0;
        for (const TPlayer* player : *FTournament.Players)
            count += player->FName == name;
        return count;
    }

    QString FFile;
    QToolBar* FBar = nullptr;
};

TEST_F(GeneralErrorHandlerTest, ACommandThatThrowsIsShownAndLoggedAndTheWindowAnswersTheNextCommand)
{
    int nextRuns = 0;
    QWidget* next = Plant("PlantedNext", [&] {
        ++nextRuns;
        WriteSettingInteger(QStringLiteral("PlantedNext"), nextRuns);
    });
    const struct {
        const char* Name;
        std::function<void()> Throw;
        const char* Text;
    } cases[] = {
        {"PlantedDatabaseError",
         [] { throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed data set.")); },
         "Cannot perform this operation on a closed data set."},
        {"PlantedStdException", [] { throw std::runtime_error("planted: out of range"); }, "planted: out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget* button = Plant(c.Name, c.Throw);
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
        {
            ExpectGeneralErrors expected;
            Click(button);
            EXPECT_EQ(expected.Errors, QStringList{QLatin1String(c.Text)});
        }
        ASSERT_EQ(FPrompter->Messages, QStringList{QLatin1String(c.Text)});
        EXPECT_EQ(FPrompter->Types.front(), TMsgDlgType::mtError);
        EXPECT_TRUE(ReadDailyLog().contains(QStringLiteral("Error: ") + QLatin1String(c.Text)));
        EXPECT_TRUE(Window->isVisible());
        EXPECT_TRUE(FTournament.Active());

        const int before = nextRuns;
        Click(next);
        EXPECT_EQ(nextRuns, before + 1) << "the window answers the next command";
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select value from settings where name = 'PlantedNext'")).toInt(),
                  nextRuns);
    }
}

// No fault hides behind the handler in the tests: unless a test expects it, the error fails the test.
TEST_F(GeneralErrorHandlerTest, AnUnexpectedErrorFailsTheTestThatCausedIt)
{
    QWidget* button = Plant("PlantedUnexpected", [] { throw std::runtime_error("planted: not expected"); });
    EXPECT_NONFATAL_FAILURE(Click(button), "an exception escaped the handling of an event: planted: not expected");
    EXPECT_EQ(FPrompter->Messages, QStringList{"planted: not expected"});
}

// The command's changes inside its transaction are taken back as the exception passes, and the window reads the
// file again, so that it shows nothing the file does not hold.
TEST_F(GeneralErrorHandlerTest, ACommandThatThrowsInsideItsTransactionLeavesTheFileAsItWas)
{
    QWidget* button = Plant("PlantedTransaction", [this] {
        TTransactionGuard guard(&FTournament);
        TPlayer* player = FTournament.Players->Add();
        player->FName = QStringLiteral("Undone");
        player->Save();
        throw EDatabaseError(QStringLiteral("disk full"));
    });
    {
        ExpectGeneralErrors expected;
        Click(button);
        EXPECT_EQ(expected.Errors, QStringList{"disk full"});
    }
    EXPECT_EQ(FPrompter->Messages, QStringList{"disk full"});
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select count(*) from player where name = 'Undone'")).toInt(), 0);
    // The window reads the file again once the command has closed; until then the model still holds the player.
    EXPECT_EQ(PlayersNamed(QStringLiteral("Undone")), 1);
    const QDeadlineTimer deadline(20000);
    while (PlayersNamed(QStringLiteral("Undone")) > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(PlayersNamed(QStringLiteral("Undone")), 0);
    EXPECT_TRUE(FTournament.Active());

    // The next command stores its work.
    int runs = 0;
    Click(Plant("PlantedNext", [&] {
        TTransactionGuard guard(&FTournament);
        TPlayer* player = FTournament.Players->Add();
        player->FName = QStringLiteral("Stored");
        player->Save();
        guard.Commit();
        ++runs;
    }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select count(*) from player where name = 'Stored'")).toInt(), 1);
}

// A close whose handling throws leaves the window open: the event counts as not handled.
TEST_F(GeneralErrorHandlerTest, ACloseThatThrowsLeavesTheWindowOpen)
{
    struct TThrowingClose : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Close)
                throw std::runtime_error("planted close failure");
            return false;
        }
    } filter;
    Window->installEventFilter(&filter);
    {
        ExpectGeneralErrors expected;
        EXPECT_FALSE(Window->close());
        EXPECT_EQ(expected.Errors, QStringList{"planted close failure"});
    }
    Window->removeEventFilter(&filter);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(FTournament.Active());
}

} // namespace
