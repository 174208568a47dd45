#pragma once
// A host for the views outside the main window (benchmarks, tools, the views' own checks): a page per
// view in a stack, the draw commands, the draw popup with its highlight submenu, and a popup that is
// recorded instead of shown, so nothing waits for a user.
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"
#include "views/ViewHost.h"

#include <QPointer>
#include <QStackedWidget>
#include <array>
#include <memory>

class TStandaloneViewHost : public TViewHost {
  public:
    TStandaloneViewHost();
    ~TStandaloneViewHost() override;

    QStackedWidget* PageHost() const { return FPageHost.get(); }

    QWidget* ViewPage(int view) const override;
    void ShowView(int view) override;
    int ActiveView() const override { return FActiveView; }
    void SetViewRefresh(int view, std::function<void()> refresh) override;
    void UpdateStatusBar() override { ++StatusBarUpdates; }
    TActionManager& Actions() override { return FActions; }
    QMenu* Popup(const QString& name) const override;
    void RunPopup(QMenu* menu, const QPoint& position) override;
    const TImageList& SmallImages() const override { return FSmallImages; }
    int HighlightImageIndex() const override { return FHighlightImageIndex; }
    const TImageList& LargeImages() const override { return FLargeImages; }
    void WatchEventTreeSplitter(QSplitter*, QWidget*) override {}
    void SetDrawSheetTabs(QTabWidget* tabs) override { DrawSheetTabs = tabs; }
    // ==== The roster view ====
    void SetHeaderCaption(const QString& caption) override { HeaderCaption = caption; }
    // ==== The order-of-play view ====
    void SetOrderOfPlayDayTabs(QTabWidget* tabs) override { DayTabs = tabs; }
    QWidget* OfficialsPage() const override { return FOfficialsPage; }
    void ShowOfficialsPage() override;
    QPointer<QTabWidget> DayTabs;
    int OfficialsShown = 0;
    // ==== end order-of-play view ====

    // What a shown popup does instead of waiting for a user; none only counts it.
    std::function<void(QMenu*)> OnPopup;
    int PopupsShown = 0;
    int StatusBarUpdates = 0;
    QPointer<QTabWidget> DrawSheetTabs;
    // ==== The roster view ====
    QString HeaderCaption;

  private:
    static constexpr int ViewCount = 11;
    std::unique_ptr<QStackedWidget> FPageHost;
    std::array<QWidget*, ViewCount + 1> FPages{};
    std::array<std::function<void()>, ViewCount + 1> FRefresh{};
    int FActiveView = 0;
    TActionManager FActions;
    std::unique_ptr<QMenu> FPopupDraw;
    // ==== The roster view ====
    std::unique_ptr<QMenu> FPopupSchemas;
    // ==== Roster entry lists ====
    std::unique_ptr<QMenu> FPopupEntry;
    // ==== The order-of-play view ====
    QWidget* FOfficialsPage = nullptr;
    TImageList FSmallImages;
    TImageList FLargeImages{32, 32};
    int FHighlightImageIndex = 0;
};
