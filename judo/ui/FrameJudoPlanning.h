#pragma once
// The judo mat schedule view (page "tabJudoPlanning"). Its first tab lists the categories with their
// estimated contests and duration, and the time blocks with the time they need per mat; categories are
// dragged onto blocks. Every tournament day has a tab of its own with that day's mat schedule, where items
// are moved, swapped (Ctrl merges) and split by mouse. Draws are made, shown, printed and deleted from both.
//
// Drags between day views carry no data: the dragged item is the source view's selected item. The drop
// handlers take the point and the Ctrl state, so that they run without a drag as well.
#include "views/judo/JudoViews.h"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QComboBox;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TEvent;
class TEventSchedule;
class TEventScheduleBlock;
class TEventScheduleItem;
class TJudoPlanning;
class TOrvaneComboBoxEx;
class TOrvaneEventSchedule;

// What a drag over a day view would do at the point.
enum class TScheduleDragOver { Refused, Move, Merge };

class TFrame_JudoPlanning : public QWidget, public TJudoPlanningFrame {
    Q_OBJECT
  public:
    explicit TFrame_JudoPlanning(QWidget* AOwner = nullptr);
    ~TFrame_JudoPlanning() override;

    // TJudoPlanningFrame
    QWidget* Widget() override { return this; }
    void Init() override;
    void SetImages(const TImageList* images) override { FImages = images; }
    void GenerateSchedule() override;
    void ClearSchedule() override;
    void ScheduleProperties() override;
    void MakeEvent() override;
    void PrintEvent(bool preview) override;
    void ShowEvent() override;
    void lvBlockProperties() override;
    void SplitESItem() override;
    void DeleteEventDraws() override;
    int ActivePage() const override;
    void SetOnPageChanged(std::function<void()> handler) override { FOnPageChanged = std::move(handler); }

    void FillEventList();
    void RefreshEventList() { FillEventList(); }
    void FillBlockList();
    // The blocks in the order of the block list's rows.
    const std::vector<TEventScheduleBlock*>& ListedBlocks() const { return FBlocks; }
    // "Add", "Delete" and "Set location" of the settings tab.
    void AddBlock();
    void DeleteBlock();
    void SetLocations();
    // The selected rows of the event list dropped on a block row; only drops from the event list count.
    bool BlockDragOver(const QObject* source) const;
    void BlockDragDrop(const QObject* source, TEventScheduleBlock* block);
    // A drag of the source view's selected item over or onto the receiving view at a point of its viewport.
    TScheduleDragOver ScheduleDragOver(TOrvaneEventSchedule* receiver, const QPoint& point, bool ctrl) const;
    void ScheduleDragDrop(TOrvaneEventSchedule* receiver, TOrvaneEventSchedule* source, const QPoint& point,
                          bool ctrl);
    void ShowItemInStatusBar(TOrvaneEventSchedule* view);
    void PrintEventDraws(TEvent* event, bool preview);

    // The view of the active day tab; none on the settings tab.
    TOrvaneEventSchedule* ActiveScheduleView() const;
    // The day views in the order of the tournament days.
    const std::vector<TOrvaneEventSchedule*>& ScheduleViews() const { return FViews; }
    std::vector<TEvent*> SelectedEvents() const;

    // Where the frame shows its status text and the draws of an event; the main window's unless set.
    QLabel* StatusBar = nullptr;
    std::function<void(TEvent*)> OnShowEventDraws;

    QTabWidget* pgJudoPlanning;
    QSpinBox* edtCalcMats;
    QPushButton* btnAddBlock;
    QPushButton* btnDeleteBlock;
    QComboBox* cbJudoCalculationType;
    QSpinBox* edtCalcWithdrawal;
    QTreeWidget* lvBlocks;
    TOrvaneComboBoxEx* cbCategoryFilter;
    QPushButton* btnSetLocation;
    QTreeWidget* lvEvent;

    // The drag cursors' pictures.
    static QPixmap MoveCursorPicture();
    static QPixmap MergeCursorPicture();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TOrvaneEventSchedule* CreateScheduleView(QWidget* tab, TEventSchedule* schedule);
    void ConnectScheduleView(TOrvaneEventSchedule* view);
    void RemoveDayTabs();
    void DetachViews();
    void PageChanged();
    void AttachPlanning(TJudoPlanning& planning);
    void ShowDraws(TEvent* event);
    QMenu* Popup(const char* name) const;
    QLabel* StatusLabel() const;
    std::vector<TEvent*> SelectedItemEvents() const;
    TEventScheduleBlock* SelectedBlock() const;
    void ScheduleMouseDown(TOrvaneEventSchedule* view, Qt::MouseButton button, int x, int y);
    void ScheduleMouseMove(TOrvaneEventSchedule* view, int x, int y);
    void CalculationTypeChanged();
    void WithdrawalsChanged();
    void CalcMatsChanged();
    void RepaintViews();

    const TImageList* FImages = nullptr;
    std::vector<TOrvaneEventSchedule*> FViews;
    std::vector<TEventScheduleBlock*> FBlocks;
    std::function<void()> FOnPageChanged;
    QPoint FDragStart;
    TOrvaneEventSchedule* FDragView = nullptr;
    bool FDragging = false;
    bool FFilling = false;
};



