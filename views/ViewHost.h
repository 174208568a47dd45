#pragma once
// What a view needs of the window it is placed in. The views lie below the main window in the build, so
// the window hands itself to them through this interface; tools and tests give them a standalone host.
#include <QPoint>
#include <QString>
#include <functional>

class QMenu;
class QSplitter;
class QTabWidget;
class QWidget;
class TActionManager;
class TImageList;
class TOrderOfPlay;

class TViewHost {
  public:
    virtual ~TViewHost() = default;

    // The page of the page host that shows the view (a TViewId); none for an unknown id.
    virtual QWidget* ViewPage(int view) const = 0;
    // Switches to the view; the switch runs the refresh the view registered.
    virtual void ShowView(int view) = 0;
    virtual int ActiveView() const = 0;
    virtual void SetViewRefresh(int view, std::function<void()> refresh) = 0;
    virtual void UpdateStatusBar() = 0;

    // The window's commands, which the views enable and run.
    virtual TActionManager& Actions() = 0;
    // A popup menu of the window by name ("PopupDraw", ...); none when the window has none of that name.
    virtual QMenu* Popup(const QString& name) const = 0;
    // Shows a popup menu at a screen point and returns once it has closed.
    virtual void RunPopup(QMenu* menu, const QPoint& position) = 0;

    // The small pictures of menus, trees and buttons, and the index of the swatch of highlight colour 1
    // (colour n is at that index + n - 1).
    virtual const TImageList& SmallImages() const = 0;
    virtual int HighlightImageIndex() const = 0;
    // The same pictures at 32 pixels, for panels drawn with big pictures (the court overview).
    virtual const TImageList& LargeImages() const = 0;

    // The event trees of the roster and draws views are equally wide: dragging a view's splitter sets both.
    virtual void WatchEventTreeSplitter(QSplitter* splitter, QWidget* tree) = 0;
    // The sheets of the draws view, which the window's keys step through.
    virtual void SetDrawSheetTabs(QTabWidget* tabs) = 0;

    // ==== The roster view ====
    // The text of the header above the pages (lblOutlookCaption), which the roster fills with its stage and
    // sort column.
    virtual void SetHeaderCaption(const QString& caption) = 0;

    // ==== The order-of-play view ====
    // The day tabs, which the window's keys step through, and the order of play of the active tab, which its
    // status line counts; the page of the officials, which has no navigation entry, and showing it.
    virtual void SetOrderOfPlayDayTabs(QTabWidget* tabs) { (void)tabs; }
    virtual void SetActiveOrderOfPlayProvider(std::function<TOrderOfPlay*()> provider) { (void)provider; }
    virtual QWidget* OfficialsPage() const { return nullptr; }
    virtual void ShowOfficialsPage() {}
    // ==== end order-of-play view ====
};
