#include "federation/ui/ServiceCallScope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

TServiceCallScope::TServiceCallScope(std::vector<QAbstractButton*> cancelButtons) : FFormer(ServiceCallWaiter())
{
    for (QAbstractButton* button : cancelButtons)
        if (button)
            FButtons.emplace_back(button);
    SetServiceCallWaiter(this);
}

TServiceCallScope::~TServiceCallScope()
{
    WaitEnds();
    if (ServiceCallWaiter() == this)
        SetServiceCallWaiter(FFormer);
}

void TServiceCallScope::WaitBegins(std::function<void()> cancel)
{
    WaitEnds();
    FCancel = std::move(cancel);
    FCancelling = false;
    // The button's own click runs too (a wizard's Cancel closes the wizard): the wait ends after it.
    for (const QPointer<QAbstractButton>& button : FButtons)
        if (button) {
            // Every way of pressing the button says "pressed" before its click closes the window: the mouse,
            // the keyboard and the button's own click() (as the accessibility's press does) alike, where the
            // filter below sees the input of the first two only. Without it that close was held back and the
            // window stayed open over its cancelled wait.
            FConnections.push_back(QObject::connect(button, &QAbstractButton::pressed, this, [this] {
                if (FCancel)
                    FCancelling = true;
            }));
            FConnections.push_back(QObject::connect(button, &QAbstractButton::clicked, this, [this] {
                if (!FCancel)
                    return;
                FCancelled = true;
                FCancel();
            }));
        }
    QCoreApplication::instance()->installEventFilter(this);
}

void TServiceCallScope::WaitEnds()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    for (const QMetaObject::Connection& connection : FConnections)
        QObject::disconnect(connection);
    FConnections.clear();
    FCancel = nullptr;
}

bool TServiceCallScope::IsCancelButton(QObject* object) const
{
    for (const QPointer<QAbstractButton>& button : FButtons)
        if (button && object == button.data())
            return true;
    return false;
}

bool TServiceCallScope::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
        // Widgets only: the events of the windows' own machinery pass.
        if (!watched->isWidgetType())
            return false;
        if (!IsCancelButton(watched))
            return true;
        // The button's click may close its window: that close passes.
        FCancelling = true;
        return false;
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        // A menu command's key goes to its action, which is no widget.
        return true;
    case QEvent::Close:
        // No window of the program closes while the call waits, but for the one its Cancel closes.
        if (FCancelling || !watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        event->ignore();
        return true;
    default:
        return false;
    }
}
