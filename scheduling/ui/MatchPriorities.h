#pragma once
// The urgent matches: every unscheduled match whose two sides are known, the highest scheduling priority
// first, with the players of the selected match below. A match is planned from here (double click or F7).
#include <QDialog>
#include <memory>

class QAction;
class QToolBar;
class QTreeWidget;
class TImageList;
class TMatch;
class TMatchList;

class TfrmMatchPriorities : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmMatchPriorities(QWidget* owner = nullptr, TImageList* images = nullptr);
    ~TfrmMatchPriorities() override;

    TMatchList& MatchList() const { return *FMatchList; }
    TMatch* SelectedMatch() const;
    QAction* Command(const QString& caption) const;
    // Refills the list from the tournament's unscheduled matches and selects the first row.
    void BuildList();
    // Plans the selected match; the list is built again when the match got a play time.
    void PlanMatch();
    void ShowDraw();
    void ShowMatch();

    QToolBar* tbMatch = nullptr;
    QTreeWidget* lvMatch = nullptr;
    QTreeWidget* lvPlayer = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowPlayers();

    TImageList* FImages;
    std::unique_ptr<TMatchList> FMatchList;
    bool FBuilt = false;
};
