/*
 * Keeps dialogs within the free area of their screen. TDialogPlacement filters the application's
 * events and passes each top-level dialog to FitWindowOnScreen as it shows.
 */
#include "app/window/DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

void FitWindowOnScreen(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    if (room.isEmpty() || room.contains(window->frameGeometry()))
        return;
    // The frame (title bar and borders of a window manager) takes room too.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // The frame is taken off because resize sets the size without it. With 1000 by 700 left, a
    // window of 1200 by 600 becomes 1000 by 600, or 1100 by 600 if its minimum width is 1100.
    const QSize most = room.size() - frame;
    if (window->width() > most.width() || window->height() > most.height())
        window->resize(window->size().boundedTo(most).expandedTo(window->minimumSize()));
    const QRect outer = window->frameGeometry();
    // QRect's right is left plus width minus 1, hence the + 1. On a room from 0 to 1919 an 800
    // wide window at 1500 moves to 1120. For a window wider than the room, max keeps clamp's upper
    // bound from falling below its lower one, and the left edge stays visible.
    const int x = std::clamp(outer.left(), room.left(), std::max(room.left(), room.right() + 1 - outer.width()));
    const int y = std::clamp(outer.top(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height()));
    if (x != outer.left() || y != outer.top())
        window->move(x, y);
}

TDialogPlacement::TDialogPlacement(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

TDialogPlacement::~TDialogPlacement()
{
    qApp->removeEventFilter(this);
}

bool TDialogPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
            FitWindowOnScreen(dialog);
    // The event is passed on, so the dialog still gets its Show.
    return QObject::eventFilter(watched, event);
}
