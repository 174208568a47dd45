#pragma once
// "Match Results Form": the result cards of one day's matches still to be played, within a time window and
// at one location or all, with the region text after the names and, when asked, the match numbers.
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class TqrMatchResults;

class TfrmMatchResultsForm : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMatchResultsForm(QWidget* parent = nullptr);

    // "Print": false without a day or with a time that is none (then nothing is stored or printed).
    bool Print();

    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TqrMatchResults& report)> Preview;

  private:
    QTreeWidget* lvDay = nullptr;
    QLineEdit* Time1 = nullptr;
    QLineEdit* Time2 = nullptr;
    QComboBox* cbLocation = nullptr;
    QComboBox* cbShow = nullptr;
    QCheckBox* chkMatchNrs = nullptr;
};
