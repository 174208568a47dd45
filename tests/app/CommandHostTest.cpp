// The window as the host of the command families: the families find it through the host interface only, so
// what they are handed must be the window's own, and a late callback must see the window go.
#include "app/commands/CommandHost.h"
#include "tests/app/MainWindowFixture.h"

#include <QObject>
#include <memory>

namespace {

using CommandHostTest = MainWindowTest;

TEST_F(CommandHostTest, TheOpenWindowIsTheHostTheLaunchersFind)
{
    TCommandHost* host = MainCommandHost();
    ASSERT_EQ(host, static_cast<TCommandHost*>(Window.get()));
    EXPECT_EQ(host->DialogOwner(), Window.get());
    EXPECT_EQ(MainSmallImages(), Window->SmallImages());
    EXPECT_EQ(&host->ActionManager(), &Window->ActionManager());
    EXPECT_EQ(host->Action(QStringLiteral("TournamentOpen")), Window->Action(QStringLiteral("TournamentOpen")));
    // A dialog given no owner belongs to the window; one given an owner keeps it.
    QWidget other;
    EXPECT_EQ(OwnerOr(nullptr), Window.get());
    EXPECT_EQ(OwnerOr(&other), &other);

    Window.reset();
    EXPECT_EQ(MainCommandHost(), nullptr);
    EXPECT_EQ(MainSmallImages(), nullptr);
}

TEST_F(CommandHostTest, AHostPointerIsNullOnceTheWindowIsGone)
{
    const THostPointer pointer(*Window);
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer.get(), static_cast<TCommandHost*>(Window.get()));
    EXPECT_EQ(pointer.Owner(), Window.get());
    EXPECT_FALSE(THostPointer());

    Window.reset();
    EXPECT_FALSE(pointer);
    EXPECT_EQ(pointer.get(), nullptr);
    EXPECT_EQ(pointer.Owner(), nullptr);
}

// A family that waits for each pass of the availability rules hears of every pass while its context lives,
// and of none after.
TEST_F(CommandHostTest, MenuStatePassesReachAHandlerWhileItsContextLives)
{
    int passes = 0;
    auto context = std::make_unique<QObject>();
    static_cast<TCommandHost&>(*Window).OnMenuStatesApplied(context.get(), [&passes] { ++passes; });
    Window->InitMenus();
    EXPECT_EQ(passes, 1);
    Window->InitMenus();
    EXPECT_EQ(passes, 2);
    context.reset();
    Window->InitMenus();
    EXPECT_EQ(passes, 2);
}

// The rules' own list decides which commands a family may keep available by its views: the file commands
// that need no open tournament are on it, a report is not.
TEST_F(CommandHostTest, TheHostAnswersWhetherTheRulesKeepACommandsAvailability)
{
    const TCommandHost& host = *Window;
    const std::pair<const char*, bool> cases[] = {
        {"TournamentOpen", true},
        {"TournamentNew", true},
        {"ExtraOptions", true},
        {"ReportDrawList", false},
        {"NoSuchCommand", false},
    };
    for (const auto& [name, kept] : cases)
        EXPECT_EQ(host.KeepsAvailability(QLatin1String(name)), kept) << name;
}

} // namespace
