#pragma once
// "Chip List": the preparations the organiser confirms before the roster's chips are numbered. OK lets the
// numbering go on only when every preparation is ticked.
#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class TEntry;
class TStage;

// The one-column list of questions to tick that this dialog and the national ranking selection open with.
QTreeWidget* MakeQuestionList(QWidget* parent);

class TfrmChipList : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmChipList(QWidget* parent = nullptr);

    // The kind of check (ckChipList, ckAutomaticDraw); before SetEntry, whose questions depend on it.
    void SetType(int aType);
    // The questions of the entry's event and of the Stage set before.
    void SetEntry(TEntry* aEntry);
    // OK only when every question is ticked.
    void lvChipChange();

    TEntry* Entry = nullptr;
    int MyType = 0;
    TStage* Stage = nullptr;

    QLabel* Label1 = nullptr;
    QTreeWidget* lvChip = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* Button2 = nullptr;
};
