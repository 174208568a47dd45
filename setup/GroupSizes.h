#pragma once
// "Group Sizes": for 3 to 32 entries, how a largest group size and a grouping method divide the entries
// into round-robin groups, and how many matches those groups play.
#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class TfrmGroupSizes : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmGroupSizes(QWidget* parent = nullptr);

    // Handed in before showing: the largest group size and the grouping method (-1 for none).
    int GroupSize = 5;
    int GroupMethod = -1;

    QComboBox* cbGroupMethod;
    QSpinBox* edtGroupSize;
    QTreeWidget* lvGroupSizes;
    QPushButton* btnClose;

    // Shows GroupSize and GroupMethod and builds the table (showing the dialog does this).
    void ShowSettings();
    // The selected method; -1 for none.
    int SelectedMethod() const;
    void BuildTable();

  protected:
    void showEvent(QShowEvent* event) override;
};
