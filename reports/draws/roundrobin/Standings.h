#pragma once
// "Adjust Standings": every round-robin draw with its standings, switched between calculated and manual
// ranking, with manual ranks moved up and down. "Round Robin Results": quick results by clicking the cells
// of a group's grid, on a draw view lent by the main window.
#include <QDialog>

class QAction;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDraw;
class TMatch;
class TOrvaneDraw;

class TfrmStandings : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmStandings(QWidget* parent = nullptr);

    // Selects the draw's row and scrolls it into view; its standings are then shown.
    void ShowDraw(TDraw* draw);
    TDraw* SelectedDraw() const;
    // The ranking row of the selected standings line; none without a selection.
    TMatch* SelectedRow() const;
    void SelectRow(const TMatch* row);

    void ShowStandings();
    void MoveUp();
    void MoveDown();
    void Calculate();
    void Manual();

    // The image of a draw's row: 0 calculated, 1 manual.
    static int DrawState(const TDraw* draw);
    static constexpr int StateRole = Qt::UserRole + 1;

  private:
    void FillDraws();
    void BuildStandingsColumns();
    // Shows the mode buttons pressed as the selected draw is ranked.
    void ShowMode();
    void Move(int step);
    // True with a draw; otherwise the user is told why there is none.
    bool CheckDrawChosen(const TDraw* draw) const;
    // Saves every ranking row, recalculates and shows the draw again.
    void Recalculate(TDraw* draw, const TMatch* select);

    QTreeWidget* lvDraws = nullptr;
    QTreeWidget* lvStandings = nullptr;
    QAction* actCalculate = nullptr;
    QAction* actManual = nullptr;
    QAction* actMoveUp = nullptr;
    QAction* actMoveDown = nullptr;
    QPushButton* btnClose = nullptr;
};

class TfrmRoundRobinResults : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmRoundRobinResults(QWidget* parent = nullptr);
    // Every page lets go of its views first: they belong to their draws.
    ~TfrmRoundRobinResults() override;

    // Puts the view into a new page; the view's mouse-down event is pointed at the dialog.
    void SetOrvaneDraw(TOrvaneDraw* view);
    // A click on a cell of the view: the cell's line beats (or loses to) its column.
    void DrawMouseDown(TOrvaneDraw* view, Qt::MouseButton button);

  private:
    QTabWidget* pcDraws = nullptr;
    QAction* actCalculate = nullptr;
    QAction* actManual = nullptr;
    QAction* actMoveUp = nullptr;
    QAction* actMoveDown = nullptr;
    QPushButton* btnClose = nullptr;
};
