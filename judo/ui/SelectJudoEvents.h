#pragma once
// The judo draw dialog: which categories get their draws made, how (normal, clubs' districts kept apart, or
// pools by weight with their largest size), and whether the draws are printed. Checking a block checks its
// categories; OK needs at least one checked category and keeps the choices in the file's settings.
#include "judo/JudoPlanning.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TImageList;
class TEvent;

class TfrmSelectJudoEvents : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectJudoEvents(QWidget* parent = nullptr, TImageList* images = nullptr);

    // Checks the category's row and scrolls it into view.
    void SetEvent(TEvent* event);
    // The checked categories in the list's order, the type and printing.
    TJudoDrawSelection Selection() const;
    int MakeDrawType() const;
    // Sorts the categories by a column: 0 event order, 1 entries, 2 approved, 3 start.
    void SortEvents(int column, Qt::SortOrder order);
    void CheckAll(bool checked);
    // Stores the choices and closes with OK when a category is checked.
    void Confirm();

    QTreeWidget* lvBlock;
    QTreeWidget* lvEvent;
    QCheckBox* chkPrintDraws;
    QComboBox* cbMakeDrawType;
    QLabel* lblMax;
    QSpinBox* edtGroupSize;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  private:
    void FillBlocks();
    void FillEvents();
    void BlockChanged(QTreeWidgetItem* item);
    void UpdateGroupSize();
    static TEvent* EventOf(const QTreeWidgetItem* item);

    TImageList* FImages;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
    int FSortColumn = -1;
};

// Connects the planning's dialog requests to the judo dialogs, shown over the parent, and its printing of a
// category's draws to the printer.
void AttachJudoPlanningDialogs(TJudoPlanning& planning, QWidget* parent, TImageList* images = nullptr);
