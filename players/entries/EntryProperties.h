#pragma once
// "Entry Properties" of the general edition: one player or pair in one event (partner, acceptance, its
// places in the event's stages, withdrawal). Given the main window's entry list it walks that list with
// Previous and Next, saving first; without one the keys only save.
#include "players/PropertiesFrame.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TEntry;

class TfrmEntryProperties : public TPlayersPropertiesForm {
    Q_OBJECT
  public:
    explicit TfrmEntryProperties(QWidget* parent = nullptr);

    void SetEntry(TEntry* entry);
    // The main window's list; set before the dialog shows. RowEntry reads the entry a row carries (the
    // default reads the pointer at Qt::UserRole + 1 of column 0).
    void SetListview(QTreeWidget* list);
    std::function<TEntry*(const QTreeWidgetItem*)> RowEntry;
    bool Store() override;
    // Save, then the row above or below in the list (nothing more without a list, a selection or a row).
    void Previous();
    void Next();

    TEntry* Entry = nullptr;        // not owned
    QTreeWidget* Listview = nullptr; // not owned
    QLineEdit* edtName;
    QLineEdit* edtEvent;
    QLineEdit* edtEntryDate;
    QComboBox* cbPartner;
    QComboBox* cbAccept;
    QSpinBox* edtAcceptPosition;
    QTreeWidget* lvStageEntries;
    QWidget* pnlRecentForm;
    QLineEdit* edtRecentForm;
    QWidget* tsWithdrawal;
    QLineEdit* edtWithdrawReason;
    QDateEdit* dtWithdrawDate;
    QTimeEdit* dtWithdrawTime;
    QPushButton* btnNow;
    QPushButton* btnPrevious;
    QPushButton* btnNext;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FillStageEntries();
    void Walk(int step);
    bool FLoading = false;
    // The withdrawal pickers were changed by the user (or "Now"): only then is a moment written for an
    // entry that was never withdrawn.
    bool FWithdrawTouched = false;
};
