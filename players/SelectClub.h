#pragma once
// "Select Club": picks one club of the tournament from its list by name; typing jumps to the first club
// whose name begins with the text, and Up and Down move through the list while the search has the focus.
#include <QDialog>

class QLineEdit;
class QTreeWidget;
class TClub;

class TfrmSelectClub : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectClub(QWidget* parent = nullptr);

    // OK and a double click: the selected club, and the dialog closes with OK; nothing without a selection.
    void Choose();

    TClub* Club = nullptr; // none until chosen
    QLineEdit* edtFind;
    QTreeWidget* lvClub;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FindPrefix(const QString& text);
};
