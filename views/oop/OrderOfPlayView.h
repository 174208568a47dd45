#pragma once
// The order-of-play view (page "tabOOP"): a tab per tournament day with the day's grid, the match panel with
// the draw and round filters, the matches of the chosen round and the chair umpires to drag onto cells, and
// the information panel about the players of the clicked cell. Besides, the view's commands (the grid's
// popup, the heading submenu, the "Order of play" menu, "Auto Fill", the export to a workbook) and the
// officials page it opens.
#include "views/ViewTVHooks.h"

#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TMatch;
class TOfficialsView;
class TOrderOfPlay;
class TOrderOfPlayItem;
class TOrvaneOrderOfPlay;
class TPlayer;
class TViewHost;
class TXlsxWriter;

// What a drag inside the view carries: the list or grid it started from.
class TOOPDragData : public QMimeData {
    Q_OBJECT
  public:
    static QString Format() { return QStringLiteral("application/x-zj-oop-source"); }
    explicit TOOPDragData(QObject* source);
    QPointer<QObject> Source;
};

// The tournament status changes the view reports (the tournament's UpdateStatus).
enum TOOPStatusChange {
    oscMatchPlaced = 101,
    oscCellsSwapped = 102,
    oscMatchRemoved = 103,
    oscCellTimeChanged = 104,
    oscCellHeadingChanged = 105,
};

class TOrderOfPlayView : public QObject {
    Q_OBJECT
  public:
    TOrderOfPlayView(TViewHost& host, const TViewTVHooks& tvHooks);
    ~TOrderOfPlayView() override;

    // ---- widgets (also found by objectName)
    QTabWidget* pgOOP() const { return FPages; }
    QTreeWidget* lvOOPMatch() const { return FMatchList; }
    QTreeWidget* lvOOPOfficial() const { return FOfficialList; }
    QComboBox* cbOOPDraw() const { return FDrawBox; }
    QComboBox* cbOOPRound() const { return FRoundBox; }
    QComboBox* cbOOPLocation() const { return FLocationBox; }
    QLabel* lblInfo() const { return FInfo; }
    QTextBrowser* htmlOOPMatchInfo() const { return FMatchInfo; }
    QWidget* pnlOOPMatchList() const { return FMatchPanel; }
    QWidget* pnlOOPMatchInfo() const { return FInfoPanel; }
    TOfficialsView& Officials() const { return *FOfficials; }

    // ---- the window's operations

    // Rebuilds the day tabs (grids detached first: they belong to their orders of play) and the officials
    // page's day chooser; a day without an order of play gets one with every court, saved and loaded.
    void BuildOrderOfPlayTabs();
    // Whether the tournament uses an order of play (the window's setting); true when none is given.
    void SetUseOrderOfPlay(std::function<bool()> uses) { FUsesOOP = std::move(uses); }
    // Makes the grid of an order of play; the data module's loader unless replaced (tools and tests).
    void SetOrderOfPlayLoader(std::function<void(TOrderOfPlay*)> loader) { FLoadOrderOfPlay = std::move(loader); }
    TOrvaneOrderOfPlay* GetActiveOrderOfPlayView() const;
    TOrderOfPlay* ActiveOrderOfPlay() const;
    void ShowMatchInOOP(TMatch* match);
    // The tournament's show-match-in-order-of-play event.
    void ShowOOPMatch(TMatch* match);
    void ShowOOPMatchInfo(TOrderOfPlayItem* item);
    // The information panel's page for the cell; empty without a cell or match.
    QString MatchInfoHTML(const TOrderOfPlayItem* item) const;
    void FillOOPMatchFilters();
    // Gives the matches planned by time on a court their cells on the days' grids (rebuilding a grid that
    // got any), so that the grids show what the general edition's planning or the match dialog scheduled.
    void PlaceTimedMatches();
    // "Total matches: %1, Not scheduled: %2": not scheduled is a row without a cell and without a time on a court.
    void UpdateOOPMatchCount();
    void ShowOOPMatchList(bool shown);
    void ShowOOPMatchInfoPanel(bool shown);
    // Refreshes the rows' texts and pictures (a repaint of the list).
    void RepaintMatchList();
    // Before the tournament is emptied: no tab, list or panel keeps its objects.
    void Clear();

    // ---- the grid's events and drops

    void GridMouseDown(TOrvaneOrderOfPlay* grid, Qt::MouseButton button);
    void GridClearMatch(TOrderOfPlayItem* item);
    // The drop of a list row or grid cell at a point of the grid's viewport.
    void OrderOfPlayDragDrop(TOrvaneOrderOfPlay* grid, QObject* source, int x, int y);
    bool OOPMouseDown() const { return FOOPMouseDown; }
    TOrderOfPlayItem* DragItem() const { return FDragItem; }
    // Starts a drag of the data from the widget; a real drag unless replaced (tests record instead).
    std::function<void(QWidget* source, TOOPDragData* data)> StartDrag;
    // Every status change the view reports, after the tournament has it.
    std::function<void(int change, TMatch* match)> OnStatusReported;

    // ---- commands

    void SetOOPItemType(int type);
    void DoOOPCellProperties(TOrderOfPlayItem* item);
    void DoOOPProperties(TOrderOfPlay* orderOfPlay, int page);
    void FindPlayerInOOP(TPlayer* player);
    void ClearOrderOfPlay();
    void AutoFill();
    // Writes every day to the workbook file, a sheet per day; false (and the error shown) when it failed.
    bool ExportToExcel(const QString& fileName);
    // The texts of the heading submenu, in its order, with their types.
    static const std::vector<std::pair<int, QString>>& HeadingTypes();
    // Fills the heading submenu for the active grid's cell.
    void BuildHeadingMenu(QMenu* submenu);
    // Enables the commands by the active grid, its cell and the registered dialogs.
    void UpdateActions();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPage();
    void BuildMatchPanel(QWidget* parent);
    void AttachActions();
    void BindGrid(TOrvaneOrderOfPlay* grid);
    void DetachGrids();
    void cbOOPDrawChange();
    void cbOOPRoundChange();
    void cbOOPLocationChange();
    void pgOOPChange();
    void FillMatchRow(QTreeWidgetItem* row) const;
    TMatch* SelectedListMatch() const;
    int TabOfGrid(const TOrvaneOrderOfPlay* grid) const;
    TOrvaneOrderOfPlay* GridOfTab(int tab) const;
    void ReportStatus(int change, TMatch* match);
    bool RefuseLocked(const TOrderOfPlay* orderOfPlay) const;
    void AfterScheduleChange(TOrvaneOrderOfPlay* grid);
    void ExportOOPDayToExcel(TXlsxWriter& book, TOrderOfPlay* orderOfPlay);
    void ShowPopup(TOrvaneOrderOfPlay* grid);
    QMenu* PopupMenu();

    TViewHost& FHost;
    const TViewTVHooks& FTVHooks;
    std::function<bool()> FUsesOOP;
    std::function<void(TOrderOfPlay*)> FLoadOrderOfPlay;
    QPointer<QWidget> FPage;
    std::unique_ptr<QWidget> FOwnPage;
    QTabWidget* FPages = nullptr;
    QTreeWidget* FMatchList = nullptr;
    QTreeWidget* FOfficialList = nullptr;
    QComboBox* FDrawBox = nullptr;
    QComboBox* FRoundBox = nullptr;
    QComboBox* FLocationBox = nullptr;
    QCheckBox* FShowMatchList = nullptr;
    QCheckBox* FShowInfoPanel = nullptr;
    QPushButton* FFillButton = nullptr;
    QLabel* FInfo = nullptr;
    QTextBrowser* FMatchInfo = nullptr;
    QWidget* FMatchPanel = nullptr;
    QWidget* FInfoPanel = nullptr;
    std::unique_ptr<QMenu> FOwnPopup;
    std::unique_ptr<TOfficialsView> FOfficials;
    bool FOOPMouseDown = false;
    bool FOOPDBlClick = false;
    bool FFilling = false;
    // The cell a press on a grid may drag, and where the press was.
    TOrderOfPlayItem* FDragItem = nullptr;
    QPointer<TOrvaneOrderOfPlay> FDragGrid;
    QPoint FPressPoint;
    bool FDragging = false;
    // The cell the information panel shows and its match, for the report after the grid emptied it.
    TOrderOfPlayItem* FShownItem = nullptr;
    TMatch* FShownMatch = nullptr;
};
