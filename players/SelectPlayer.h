#pragma once
// "Select Player": one player of the tournament, found by the accent-free capitals of the display name or
// by the member ID as stored. The list is virtual: its rows are made from FilteredPlayerList as they are
// shown. Up and Down move through the list while the search has the focus.
#include <QDialog>
#include <memory>

class QLineEdit;
class QTreeView;
class TPlayer;
class TPlayerList;
class TPlayerListModel;

class TfrmSelectPlayer : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectPlayer(QWidget* parent = nullptr);
    ~TfrmSelectPlayer() override;

    // FilteredPlayerList from the search text; the list shows it with a row selected when it has rows.
    void ApplyFilter();
    // OK and a double click: the selected row's player, and the dialog closes with OK.
    void Choose();
    // The selected row, -1 for none.
    int SelectedRow() const;
    void SelectRow(int row);

    std::unique_ptr<TPlayerList> Playerlist;         // every player, by name
    std::unique_ptr<TPlayerList> FilteredPlayerList; // the rows
    TPlayer* Player = nullptr;                       // the result

    QLineEdit* edtName;
    QTreeView* lvPlayer;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TPlayerListModel* FModel;
};
