/*
 * A list window whose lines point at model objects, so FillList has to run again after a change to
 * the definitions before a line is used.
 */
#pragma once
// The tournament definitions of a downloaded tournament, with their deletion.
#include <QDialog>

class QPushButton;
class QTreeWidget;

class TfrmTournamentDefinitions : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmTournamentDefinitions(QWidget* parent = nullptr);

    void FillList();
    void btnDeleteClick();

    QTreeWidget* lvDefinition;
    QPushButton* btnDelete;
    QPushButton* Button3;
    QPushButton* btnLoad;
    QPushButton* Button1;
    QPushButton* btnReset;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
