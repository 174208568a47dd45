#pragma once
// The pickers the main window shows when the chosen player stands in several draws, order-of-play lines or
// entry lists: it fills one with the candidates, shows it, and goes to the chosen place.
#include <QDialog>

class QTreeWidget;
class TMatch;
class TOrderOfPlayItem;
class TStageEntry;

// A report list of candidates above OK (default) and Cancel.
class TFindPlayerPicker : public QDialog {
    Q_OBJECT
  public:
    TFindPlayerPicker(QWidget* parent, const QString& caption, const QString& listName, const QStringList& columns);

    // Selects and focuses the first row, as the list is shown.
    void SelectFirst();

    QTreeWidget* lvList;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  protected:
    // OK and a double click on a row.
    virtual void Choose() = 0;
    void AddRow(const QStringList& texts, void* record, const QIcon& icon = QIcon());
    void* SelectedData() const;
};

class TfrmFindPlayerInDraw : public TFindPlayerPicker {
    Q_OBJECT
  public:
    explicit TfrmFindPlayerInDraw(QWidget* parent = nullptr);
    // One draw: its name, and the player's row in it.
    void AddDraw(const QString& drawName, TMatch* match, const QIcon& icon = QIcon());
    TMatch* Match = nullptr;

  protected:
    void Choose() override;
};

class TfrmFindPlayerInOOP : public TFindPlayerPicker {
    Q_OBJECT
  public:
    explicit TfrmFindPlayerInOOP(QWidget* parent = nullptr);
    void AddItem(const QString& match, const QString& time, TOrderOfPlayItem* item);
    TOrderOfPlayItem* OOPItem = nullptr;

  protected:
    void Choose() override;
};

// Keeps the stage entry of the selected row (none without a selection); OK closes only while it keeps one.
class TfrmFindPlayerInEntryLists : public TFindPlayerPicker {
    Q_OBJECT
  public:
    explicit TfrmFindPlayerInEntryLists(QWidget* parent = nullptr);
    void AddStageEntry(const QString& event, const QString& list, TStageEntry* stageEntry);
    TStageEntry* StageEntry = nullptr;

  protected:
    void Choose() override;
};
