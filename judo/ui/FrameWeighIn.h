#pragma once
// The judo weigh-in view (page "tabWeighIn"): find a player, type the weights measured at the weigh-in
// into the list, and the player is approved when the weight fits his category. Players whose weight,
// age and gender point to another category can be moved there ("Classify"). The Events tab filters
// the events whose players show, the Overview tab counts the players of every category.
//
// The player list is virtual: its rows are the filtered players, and every cell is read from its player
// while it is painted, so that the name search can refilter hundreds of players at every keystroke.
#include "judo/ui/WeightUsage.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/RefusedEntry.h"
#include "views/judo/JudoViews.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTreeView;
class QTreeWidget;
class TOrvaneComboBoxEx;

// The columns of the player list.
enum TWeighInColumn {
    wcApproved,
    wcPlayer,
    wcEntryWeight,
    wcWeight1,
    wcWeight2,
    wcEvent,
    wcAutoEvent,
    wcClub,
    wcStarttime,
    wcColumnCount
};

// The rows of the player list: the players of a list the frame keeps, read on demand.
class TWeighInPlayerModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TWeighInPlayerModel(const TPlayerList& players, QObject* parent = nullptr)
        : QAbstractTableModel(parent), FPlayers(players)
    {
    }
    // The row count is taken anew from the list.
    void Refill();
    TPlayer* PlayerAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: the cell's text; check state in the first column: the approval; background: the light red
    // of a weight outside the category, an event other than the automatic one, or an age class without a
    // weight; decoration in the player column: the gender's colour.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString CellText(const TPlayer& player, int column);
    // The light red background a cell gets, when it gets one.
    static bool CellHighlighted(const TPlayer& player, int column);

  private:
    const TPlayerList& FPlayers;
    int FRows = 0;
};

// Paints the rows cell by cell: the approval's check box, the gender's picture before the name, the
// texts 4 pixels from the left, and the highlights.
class TWeighInPlayerDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TFrame_WeighIn : public QWidget, public TWeighInFrame {
    Q_OBJECT
  public:
    explicit TFrame_WeighIn(QWidget* AOwner = nullptr);
    ~TFrame_WeighIn() override;

    // TWeighInFrame
    QWidget* Widget() override { return this; }
    void ClassifyPlayerSelection() override;
    void InitFrame() override;
    void RepaintPlayerList() override;
    int ActivePage() const override;

    void FillClubFilter();
    void FillEventList();
    void FillBlockFilter();
    void ApplyEventFilter();
    void FillPlayerList();
    void ApplyNameSearch();
    void edtSearchNameChange() { ApplyNameSearch(); }
    void ClassifyPlayers(const TPlayerList& players);
    void SetAllApproved(bool approved);

    // The popup of the list; the main window's "popupWeighIn" unless one is given.
    void SetPopupWeighIn(QMenu* menu) { FPopup = menu; }

    const TPlayerList& PlayerList() const { return *FPlayerList; }
    const TPlayerList& FilteredPlayerList() const { return *FFilteredPlayerList; }
    TWeighInPlayerModel& Model() { return *FModel; }
    QTreeView* lvPlayer() const { return FPlayerView; }
    QLineEdit* ListViewEditor() const { return FEditor; }
    TWeightUsage* WeightUsage1() const { return FWeightUsage; }
    TPlayer* EditPlayer() const { return FEditPlayer; }
    const std::vector<QCheckBox*>& BlockCheckList() const { return FBlockChecks; }

    // Opens the weight editor on the row's weight cell (column 3 or 4), as a click there does after the
    // click has been handled.
    void StartWeightEdit(int row, int column);
    // How the user ends the weight editor: Return or Enter, or leaving it (the focus going elsewhere, another
    // cell, the list scrolled, filtered or left).
    enum class TEditEnd { Enter, Leave };
    // Stores the editor's weight and closes it. A text that is no valid weight (ReadWeighInWeight) is refused
    // with a message and the stored weight stays: Enter keeps the editor open with the text selected, to be
    // corrected; leaving closes it, the old weight showing again, and says nothing when that text was
    // refused already, so that the message comes once and not at every change of focus.
    void WeightEditorExit(TEditEnd end = TEditEnd::Leave);
    // Escape: the editor closes and the cell shows the stored weight again; nothing is stored.
    void CancelWeightEdit();

    bool WeightApprovedCheckbox = true;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPlayersTab(QWidget* tab);
    void BuildEventsTab(QWidget* tab);
    void BuildOverviewTab(QWidget* tab);
    void PageChanged(int index);
    void PlayerClicked(const QModelIndex& index);
    void PlayerDoubleClicked(const QModelIndex& index);
    void ToggleApproval(int row);
    void FillEntries();
    void AskAndSetAllApproved(bool approved);
    void ClassifyListed();
    QMenu* PopupWeighIn() const;
    TPlayer* SelectedPlayer() const;

    std::unique_ptr<TPlayerList> FPlayerList;
    std::unique_ptr<TPlayerList> FFilteredPlayerList;
    TWeighInPlayerModel* FModel = nullptr;

    QLineEdit* FSearch = nullptr;
    TOrvaneComboBoxEx* FClubFilter = nullptr;
    QCheckBox* FNotApproved = nullptr;
    QTabWidget* FPages = nullptr;
    QTreeView* FPlayerView = nullptr;
    QListWidget* FEventList = nullptr;
    QWidget* FEventFilter = nullptr;
    QLabel* FBlockLabel = nullptr;
    QCheckBox* FMen = nullptr;
    QCheckBox* FWomen = nullptr;
    std::vector<QCheckBox*> FBlockChecks; // children of the event filter panel
    TWeightUsage* FWeightUsage = nullptr;
    QTabBar* FTabSet = nullptr;
    QTreeWidget* FEntries = nullptr;
    QMenu* FPopup = nullptr;

    QLineEdit* FEditor = nullptr;
    TPlayer* FEditPlayer = nullptr;
    int FEditIndex = -1;
    int FEditColumn = wcWeight1;
    bool FStoringWeight = false;
    // The editor's text that was refused last: leaving with it says nothing again.
    TRefusedEntry FRefusal;
};
