// Dialogs open on the screen: whatever place and size they ask for, the main window moves them into the
// screen's free area when they show, and shrinks those larger than it where their minimum size allows.
#include "app/window/DialogPlacement.h"
#include "tests/app/MainWindowFixture.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <functional>

namespace {

TEST_F(MainWindowTest, EveryDialogOpensInsideTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_FALSE(room.isEmpty());
    // The frame the platform draws around a window counts: the checks read the frame's place.
    struct Case {
        const char* what;
        QPoint at;
        QSize size;
        bool fixed;
        std::function<void(const QDialog&)> check;
    };
    const QSize small(200, 100);
    const Case cases[] = {
        {"inside stays", room.topLeft() + QPoint(10, 20), small, false,
         [&](const QDialog& d) { EXPECT_EQ(d.frameGeometry().topLeft(), room.topLeft() + QPoint(10, 20)); }},
        {"beyond the bottom right", room.bottomRight() - QPoint(50, 30), small, false,
         [&](const QDialog& d) {
             EXPECT_EQ(d.frameGeometry().bottomRight(), room.bottomRight());
             EXPECT_EQ(d.size(), small);
         }},
        {"above and left of it", room.topLeft() - QPoint(300, 300), small, false,
         [&](const QDialog& d) {
             EXPECT_EQ(d.frameGeometry().topLeft(), room.topLeft());
             EXPECT_EQ(d.size(), small);
         }},
        {"larger than the screen", room.topLeft() + QPoint(5, 5), room.size() + QSize(400, 300), false,
         [&](const QDialog& d) { EXPECT_EQ(d.frameGeometry(), room); }},
        {"fixed and larger", room.topLeft() + QPoint(40, 40), room.size() + QSize(100, 100), true,
         [&](const QDialog& d) {
             EXPECT_EQ(d.frameGeometry().topLeft(), room.topLeft());
             EXPECT_EQ(d.size(), room.size() + QSize(100, 100));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog(Window.get());
        if (c.fixed)
            dialog.setFixedSize(c.size);
        else
            dialog.resize(c.size);
        dialog.move(c.at);
        dialog.show();
        c.check(dialog);
        dialog.hide();
    }
}

TEST(DialogPlacementTest, TheWatcherPlacesDialogsOnlyWhileItLives)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    dialog.resize(100, 80);
    dialog.move(room.topLeft() - QPoint(500, 500));
    {
        TDialogPlacement watcher;
        dialog.show();
        EXPECT_TRUE(room.contains(dialog.frameGeometry()));
        dialog.hide();
    }
    dialog.move(room.topLeft() - QPoint(500, 500));
    dialog.show();
    EXPECT_EQ(dialog.pos(), room.topLeft() - QPoint(500, 500));
}

} // namespace
