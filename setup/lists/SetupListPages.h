#pragma once
// List pages that both tournament dialogs show: the locations with their courts, the officials and the
// extra items of the entry form. Each page takes its columns, its order and its texts from the dialog that
// holds it; the commands change the model at once.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TEntryFormItem;
class TLocation;
class TOfficial;
class TImageList;
class TStringGrid;

struct TSetupListColumn {
    QString Caption;
    int Width = 100;
    bool RightAligned = false;
};

// A report-style list with a bar of command buttons below it; each row carries its model object.
class TSetupListPage : public QWidget {
    Q_OBJECT
  public:
    TSetupListPage(QWidget* parent, const QString& listName, const QList<TSetupListColumn>& columns,
                   bool headers = true);

    QPushButton* AddButton(const QString& name, const QString& caption);
    // The selected row's object, none without a selected row.
    void* Selected() const;
    // The same for a button on the chosen row: without one the user is told why nothing happens, `empty`
    // when the list has no rows and `choose` otherwise.
    void* SelectedOrSay(const QString& empty, const QString& choose) const;
    // Selects and shows the row of the object; false when no row carries it.
    bool Select(const void* object);
    QTreeWidgetItem* AddRow(void* object, const QStringList& texts);

    QTreeWidget* List;
    // Enter and the Delete key on the list, where a dialog gives them a command.
    std::function<void()> OnEnterKey;
    std::function<void()> OnDeleteKey;
    QHBoxLayout* ButtonBar;
    QList<TSetupListColumn> Columns;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Rows come one at a time while a page loads; the columns are fitted to them once the loading is done.
    QTimer* FFitColumns;
};

// Locations: "Location", "Courts", "Capacity" or what the dialog gives.
class TLocationListPage : public TSetupListPage {
    Q_OBJECT
  public:
    struct TTexts {
        QList<TSetupListColumn> Columns;
        QString NewName;       // the new location's name before its number: "Location"
        QString KeepOne;       // refusal when it is the only location
        QString InUse;         // refusal when courts or matches hang on it
        QString ConfirmDelete; // with %1 for the name
    };
    TLocationListPage(QWidget* parent, const TTexts& texts,
                      std::function<bool(const TLocation*, const TLocation*)> order);

    void Load();
    // Load, keeping the selected location selected.
    void Reload();
    void AddClick();
    void EditClick();
    void DeleteClick();
    // Opens the location dialog; true after its OK.
    bool EditLocation(TLocation* location);

    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    // The calling dialog's grid of slot times handed to the location dialog.
    TStringGrid* TimeGrid = nullptr;
    // The main window's small pictures, for the courts of the location dialog; not owned.
    TImageList* Images = nullptr;
    // Run before Add and Edit: the dialog writes what the location dialog reads (days, slots and their times).
    std::function<void()> BeforeAdd;
    std::function<void()> BeforeEdit;
    // The location dialog; replaceable in tests. True after OK.
    std::function<bool(TLocation*, TStringGrid*)> OpenLocation;
    // Whether the capacity column shows; unset shows it always.
    std::function<bool()> ShowCapacity;

  protected:
    // The counts change under the page while another page of the dialog is shown: deleting a day deletes
    // its slots' capacities at once, and the court availability decides what is counted.
    void showEvent(QShowEvent* event) override;

  private:
    TTexts FTexts;
    std::function<bool(const TLocation*, const TLocation*)> FOrder;
};

// Officials: name, function and official ID; the official dialogs come through launchers of the
// officials' own windows, and their buttons stay disabled while those are missing.
inline const QString OfficialPropertiesLauncher = QStringLiteral("Official Properties QVF");
// bool(TOfficial* official): true after OK (the official is stored then).
using TOfficialPropertiesLaunch = bool(TOfficial*);
inline const QString InsertOfficialLauncher = QStringLiteral("Insert Official");
// bool(TOfficial*& added, bool& createNew): true with the official taken from the master list; false with
// createNew when the user asked for a new official instead.
using TInsertOfficialLaunch = bool(TOfficial*&, bool&);

class TOfficialListPage : public TSetupListPage {
    Q_OBJECT
  public:
    struct TTexts {
        QList<TSetupListColumn> Columns;
        QString SelectOne;     // "Please select an official"
        QString HasMatches;    // refusal with matches assigned
        QString ConfirmDelete; // with %1 for the name
        // The row's texts, one per column; unset: name, function and official ID.
        std::function<QStringList(const TOfficial*)> RowTexts = {};
    };
    TOfficialListPage(QWidget* parent, const TTexts& texts,
                      std::function<bool(const TOfficial*, const TOfficial*)> order);

    void Load();
    // Adds through the picker, or at once with the dialog (Direct); new officials get the week as dates.
    void AddClick();
    void EditClick();
    void DeleteClick();
    void UpdateButtons();

    // Opens the officials import wizard by its launcher, then reads the list again.
    void ImportClick();
    // The official dialog; on OK the list is read again. True after OK.
    bool EditOfficial(TOfficial* official);

    QPushButton* btnInsertOfficial;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    // Shown only when ImportLauncher names the wizard.
    QPushButton* btnImport;
    bool Direct = false;
    // The week whose dates new officials get; unset leaves their dates empty.
    std::function<double()> WeekOf;
    // The launcher of the official dialog (TOfficialPropertiesLaunch) and of the import wizard (void()).
    QString DialogLauncher = OfficialPropertiesLauncher;
    QString ImportLauncher;
    // The rows' order when set (it sorts the list it is given); otherwise the comparison.
    std::function<void(QList<TOfficial*>&)> Arrange;

  private:
    TOfficial* NewOfficial();
    TTexts FTexts;
    std::function<bool(const TOfficial*, const TOfficial*)> FOrder;
};

// Extra items of the entry form with their fees, in display order.
class TEntryFormItemListPage : public TSetupListPage {
    Q_OBJECT
  public:
    struct TTexts {
        QList<TSetupListColumn> Columns;
        QString ConfirmDelete;         // with %1 for the name
        QString FirstItemWarning = {}; // shown before the first item is added; empty for none
    };
    TEntryFormItemListPage(QWidget* parent, const TTexts& texts);

    void Load();
    void AddClick();
    void EditClick();
    void DeleteClick();
    void MoveClick(int step);

    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnUp;
    QPushButton* btnDown;
    // The item dialog; replaceable in tests. True after OK.
    std::function<bool(TEntryFormItem*)> OpenItem;

  private:
    TTexts FTexts;
};
