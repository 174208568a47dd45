#include "platform/ui/Forms.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
QPointer<QWidget>& MainFormSlot()
{
    static QPointer<QWidget> form;
    return form;
}
} // namespace

void ProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SetScreenCursor(Qt::CursorShape shape)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The override stack of Qt is kept one deep so that it behaves as a single program-wide value.
    if (shape == Qt::ArrowCursor) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    } else if (QApplication::overrideCursor()) {
        QApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QApplication::setOverrideCursor(QCursor(shape));
    }
}

Qt::CursorShape ScreenCursor()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Qt::ArrowCursor;
    const QCursor* c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

QWidget* MainForm()
{
    return MainFormSlot().data();
}

void SetMainForm(QWidget* form)
{
    MainFormSlot() = form;
}

void CenterOnMainForm(QWidget* form)
{
    if (!form)
        return;
    QRect area;
    if (QWidget* main = MainForm(); main && main != form && main->isVisible())
        area = main->frameGeometry();
    else if (QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    const QSize size = form->frameGeometry().size().isEmpty() ? form->sizeHint() : form->frameGeometry().size();
    QPoint at = area.center() - QPoint(size.width() / 2, size.height() / 2);
    // A form wider than a narrow main window would stick out of the screen on the left: it is kept on the screen
    // that the main window is on, its top left corner first.
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height())));
    }
    form->move(at);
}
