#pragma once
// The prize money view (page "TabPrizeMoney"): the players who have played, with their prize money, a total
// row over every player of the tournament, and the find box edtFindPrizeMoney. Two layouts: the default one
// (picture, name, nationality and the amounts of the federation's statement) and the generic one the window
// sets for some organisations, whose columns carry ids. Rows and the total row are filled by the layout in
// use, so either layout shows its own amounts.
#include "views/players/PlayersView.h"

#include <QObject>
#include <QPointer>
#include <QTreeWidget>

class QLineEdit;
class TPlayer;
class TViewHost;

class TPrizeMoneyView : public QObject {
    Q_OBJECT
  public:
    explicit TPrizeMoneyView(TViewHost& host);
    ~TPrizeMoneyView() override;

    // "Prizemoney" waits for the prize money dialogs.
    static bool PrizeMoneyCommandAvailable();

    QTreeWidget* lvPrizeMoney() const { return FList.data(); }
    QLineEdit* edtFindPrizeMoney() const { return FSearch.data(); }

    // The generic layout (columns with ids); an empty set goes back to the default layout.
    void SetColumns(const QList<TPlayerViewColumn>& columns);
    bool GenericLayout() const { return !FGeneric.isEmpty(); }

    // Refills the list: the players with a played entry by name, each recomputed, then the total row.
    void ShowPrizeMoney();
    void FillPrizeMoneyRow(QTreeWidgetItem* row, TPlayer* player);
    void UpdatePrizeMoneyTotals();
    // "Prizemoney": the selected player's prize money dialog; the total row opens nothing.
    void PlayerPrizeMoney();
    void Search(const QString& text);
    bool SearchKeyDown(int key);
    static TPlayer* PlayerOf(const QTreeWidgetItem* row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPage();
    void ApplyColumns();
    QTreeWidgetItem* TotalRow() const;
    void SelectRow(QTreeWidgetItem* row);

    TViewHost& FHost;
    QList<TPlayerViewColumn> FGeneric;
    QPointer<QWidget> FPanel;
    QPointer<QTreeWidget> FList;
    QPointer<QLineEdit> FSearch;
    bool FAttached = false;
};
