#include "platform/ui/ActionManager.h"

#include "platform/ui/GeneralErrorHandler.h"

#include <QPointer>
#include <QScopedValueRollback>

TCommandAction::TCommandAction(const QString& name, const QString& category, QObject* owner)
    : QAction(owner), FCategory(category)
{
    setObjectName(name);
    // Whoever enables the action directly (a view, the availability rules) cannot make a command usable
    // that has no handler.
    connect(this, &QAction::changed, this, &TCommandAction::EnforceHandler);
    connect(this, &QAction::triggered, this, [this] {
        if (!FOnExecute || !isEnabled())
            return;
        // Run by the program (Execute), an error goes back to the caller. Chosen by the user (a menu, a button,
        // a key), it goes to the general error handler here: on its way to the application object it would pass
        // the frames of the menu or button, which are built without exceptions and would skip their clean-up.
        if (FExecuting) {
            FOnExecute();
            return;
        }
        try {
            FOnExecute();
        } catch (...) {
            HandleGeneralError(std::current_exception());
        }
    });
    EnforceHandler();
}

void TCommandAction::SetAvailable(bool value)
{
    FAvailable = value;
    setEnabled(value && HasHandler());
}

bool TCommandAction::Execute()
{
    if (!isEnabled() || !FOnExecute)
        return false;
    const QScopedValueRollback executing(FExecuting, true);
    trigger();
    return true;
}

bool TCommandAction::Run()
{
    if (!FOnExecute)
        return false;
    // A copy: the handler may replace itself.
    const std::function<void()> handler = FOnExecute;
    handler();
    return true;
}

void TCommandAction::SetOnExecute(std::function<void()> handler)
{
    FOnExecute = std::move(handler);
    setEnabled(FAvailable && HasHandler());
}

void TCommandAction::EnforceHandler()
{
    if (FEnforcing || HasHandler() || !isEnabled())
        return;
    FEnforcing = true;
    setEnabled(false);
    FEnforcing = false;
}

TActionManager::TActionManager(QObject* owner) : QObject(owner) {}

TCommandAction* TActionManager::Add(const QString& name, const QString& category)
{
    Q_ASSERT(!Find(name));
    auto* action = new TCommandAction(name, category, this);
    FActions.append(action);
    // A name added twice (the assertion catches it in a debug build) keeps finding its first action.
    if (!FByName.contains(name))
        FByName.insert(name, action);
    return action;
}

TCommandAction* TActionManager::Find(const QString& name) const
{
    return FByName.value(name, nullptr);
}

bool TActionManager::Attach(const QString& name, std::function<void()> handler)
{
    TCommandAction* action = Find(name);
    if (!action || action->HasHandler() || !handler)
        return false;
    action->SetOnExecute(std::move(handler));
    return true;
}

void TActionManager::Detach(const QString& name)
{
    if (TCommandAction* action = Find(name))
        action->SetOnExecute({});
}

namespace {
QPointer<TActionManager>& MainActionManagerSlot()
{
    static QPointer<TActionManager> manager;
    return manager;
}
} // namespace

TActionManager* MainActionManager()
{
    return MainActionManagerSlot().data();
}

void SetMainActionManager(TActionManager* manager)
{
    MainActionManagerSlot() = manager;
}
