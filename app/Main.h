#pragma once
// The main window: every command of the program as an action of one action manager, the main menu, the
// toolbars, the status bar and the popup menus that the views open. The bars are fixed: the user cannot
// customise, move, float or hide them. The window serves a few commands itself (exit, help, the web site);
// the other parts of the program attach the handlers of their commands to the action manager.
#include "app/ImageAtlas.h"
#include "app/MainBars.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"

#include <QMainWindow>
#include <array>
#include <functional>

class QLabel;
class QMenu;
class QToolBar;

class TfrmMain : public QMainWindow {
    Q_OBJECT
  public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    TActionManager& ActionManager() { return FActions; }
    TCommandAction* Action(const QString& name) const { return FActions.Find(name); }

    // The bar at a position of the bar manager's order: the menu bar, a toolbar or the status bar.
    QWidget* Bar(TBarPosition position) const { return FBars[position]; }
    QToolBar* Toolbar(TBarPosition position) const;
    // A popup menu of the window by name ("PopupDraw", "PopupEntry", ...), for the view that opens it.
    QMenu* Popup(const QString& name) const;

    // The status text field of the status bar.
    QString StatusText() const;
    void SetStatusText(const QString& text);

    // The small image list that menus, buttons and the views draw their pictures from.
    TImageList* SmallImages() { return &imlSmall; }
    const TImageAtlas& Atlas() const { return FAtlas; }

    // The handlers that the Matches view gives the court drop-downs (a court's database ID) and the "Find"
    // toggle (pressed or not); without them the courts are listed but cannot be chosen, and "Find" is
    // disabled.
    void SetCourtMenuHandlers(std::function<void(int)> matchToCourt, std::function<void(int)> freeCourt);
    void SetMatchSearchHandler(std::function<void(bool)> handler);

    // The address the "Internet Site" command opens; empty when there is none to open.
    static QString WebSiteAddress();
    // The address of the tournament's web host ("http://" and the host); empty without a host.
    static QString TournamentWebHostAddress();

    // No bar is customised or hidden through a context menu.
    QMenu* createPopupMenu() override { return nullptr; }

  private:
    void LoadPictures();
    void BuildMainMenu();
    void BuildToolbars();
    void BuildStatusBar();
    void BuildPopups();
    void FillCourtMenu(QMenu* menu, bool freeCourts);
    void AttachFrameCommands();
    void WatchMenuHelpKeys(QMenu* menu);

    void TournamentExitExecute();
    void HelpContentsExecute();
    void HelpWebSiteExecute();
    void HelpWebsiteLogoExecute();
    void HelpSystemInfoExecute();

    TActionManager FActions;
    TImageAtlas FAtlas;
    TImageList imlSmall;
    std::array<QWidget*, bpCount> FBars{};
    QList<QMenu*> FPopups;
    QLabel* FStatusText = nullptr;
    QAction* FMatchSearch = nullptr;
    QObject* FMenuHelpKeys = nullptr;
    std::function<void(int)> FOnMatchToCourt;
    std::function<void(int)> FOnFreeCourt;
    std::function<void(bool)> FOnMatchSearch;
};
