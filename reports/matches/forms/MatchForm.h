#pragma once
// "Match Form": a strip per match still to be played on one day, within a time window and at one location
// or all, by time or by court.
#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class TqrMatchForm;

class TfrmMatchForm : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMatchForm(QWidget* parent = nullptr);

    // "Print": false without a day or with a time that is none (then nothing is stored or printed).
    bool Print();

    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TqrMatchForm& report)> Preview;

  private:
    QTreeWidget* lvDay = nullptr;
    QLineEdit* Time1 = nullptr;
    QLineEdit* Time2 = nullptr;
    QComboBox* cbLocation = nullptr;
    QComboBox* cbShow = nullptr;
    QComboBox* cbSortering = nullptr;
};
