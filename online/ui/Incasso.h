#pragma once
// "Incasso": the organiser's consent to the terms of collecting entry fees by direct debit, asked before such
// a tournament is published; OK only with every statement ticked.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TfrmIncasso : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmIncasso(QWidget* owner = nullptr);

    QLabel* lblText;
    QListWidget* lvStatements;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  private:
    void RowChanged();
};
