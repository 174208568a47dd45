/*
 * Passes each request of the views on to the main window, so that view code needs only the
 * TViewHost interface and does not have to know TfrmMain.
 */
#pragma once
// The main window as the host of its views.
#include "views/ViewHost.h"

class TfrmMain;

class TMainViewHost : public TViewHost {
  public:
    // Keeps a reference and not a copy: the window must outlive the host. BuildViews makes the
    // host over the window itself and then the views over the host.
    explicit TMainViewHost(TfrmMain& window) : FWindow(window) {}

    QWidget* ViewPage(int view) const override;
    void ShowView(int view) override;
    int ActiveView() const override;
    void SetViewRefresh(int view, std::function<void()> refresh) override;
    void UpdateStatusBar() override;
    TActionManager& Actions() override;
    QMenu* Popup(const QString& name) const override;
    void RunPopup(QMenu* menu, const QPoint& position) override;
    const TImageList& SmallImages() const override;
    const TImageList& LargeImages() const override;
    int HighlightImageIndex() const override;
    void WatchEventTreeSplitter(QSplitter* splitter, QWidget* tree) override;
    void SetDrawSheetTabs(QTabWidget* tabs) override;
    // ==== The roster view ====
    void SetHeaderCaption(const QString& caption) override;
    // ==== The order-of-play view ====
    void SetOrderOfPlayDayTabs(QTabWidget* tabs) override;
    void SetActiveOrderOfPlayProvider(std::function<TOrderOfPlay*()> provider) override;
    QWidget* OfficialsPage() const override;
    void ShowOfficialsPage() override;

  private:
    TfrmMain& FWindow;
};
