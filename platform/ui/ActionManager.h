#pragma once
// The commands of the main window: one action per command name, with its category, caption, hint,
// shortcut, help context and picture, shared by the menus, toolbars, popup menus and keys. Each part of the
// program attaches the handler of the commands it serves in one place; an action without a handler stays
// disabled whatever its availability says, so nothing looks usable that does nothing.
#include <QAction>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class TCommandAction : public QAction {
    Q_OBJECT
  public:
    TCommandAction(const QString& name, const QString& category, QObject* owner);

    const QString& Category() const { return FCategory; }
    // The help topic of the command; 0 for none.
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }
    // The picture in the window's small image list; -1 for none.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }

    bool HasHandler() const { return bool(FOnExecute); }
    // Whether the command may be used now (the availability rules set this); the action is enabled only
    // while it is available and has a handler.
    bool Available() const { return FAvailable; }
    void SetAvailable(bool value);

    // Runs the handler when the action is enabled; false when nothing ran. An error of the handler goes back
    // to the caller; chosen by the user, the command's error goes to the general error handler.
    bool Execute();
    // Runs the handler whether or not the menus offer the command now, for a step in which the program
    // runs the command itself; false when no handler is attached.
    bool Run();

  private:
    friend class TActionManager;
    void SetOnExecute(std::function<void()> handler);
    void EnforceHandler();

    QString FCategory;
    int FHelpContext = 0;
    int FImageIndex = -1;
    bool FAvailable = true;
    bool FEnforcing = false;
    bool FExecuting = false;
    std::function<void()> FOnExecute;
};

class TActionManager : public QObject {
    Q_OBJECT
  public:
    explicit TActionManager(QObject* owner = nullptr);

    // A new action owned by the manager; the name must be new.
    TCommandAction* Add(const QString& name, const QString& category);
    // The action of the name; none when there is none.
    TCommandAction* Find(const QString& name) const;
    const QList<TCommandAction*>& Actions() const { return FActions; }

    // The one registration point of a command's handler. False (and nothing changed) for an unknown name
    // or a command that has a handler already.
    bool Attach(const QString& name, std::function<void()> handler);
    // Takes the handler away again (the command turns disabled); nothing for an unknown name.
    void Detach(const QString& name);

  private:
    QList<TCommandAction*> FActions;
    // The menu rules look up some hundred names at every change of state.
    QHash<QString, TCommandAction*> FByName;
};

// The main window's action manager, through which the parts of the program below the window attach their
// handlers and run commands. None until the window installs it.
TActionManager* MainActionManager();
void SetMainActionManager(TActionManager* manager);
