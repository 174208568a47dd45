#pragma once
// "Select Players" from the player database: filter and search its players, keep it (edit, delete, empty),
// collect players and copy them into the tournament with entries in the ticked events.
#include "players/database/PlayerDBFilter.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>
#include <QVector>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeView;
class TDBConnection;
class TPlayerList;

// One row of the player database as the lists show it.
struct TPlayerDBRow {
    int ID = 0;
    QString Name, FirstName, MiddleName, MemberID, Club, Level1, Level2, Email;
    int Gender = 0;
    TDateTime DOB = 0;
    double Rating1 = 0, Rating2 = 0;
    // "name, firstname" and " middlename" when there is one.
    QString Caption() const;
};

// The rows of the last refill: only their keys are kept, and a row is read when the list shows it (the
// list's row i is record i + 1 of the refill).
class TPlayerDBRowsModel : public QAbstractTableModel {
  public:
    // The columns after the name: member number, DOB, (e-mail,) club, two levels or ratings, (entered).
    TPlayerDBRowsModel(QObject* parent, bool withEmail, bool withEntered);
    void SetRows(TDBConnection* connection, QVector<int> ids);
    int Count() const { return FIDs.size(); }
    // The row at the position, read on first use; a row gone meanwhile reads empty with its key.
    const TPlayerDBRow& Row(int index) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QStringList FHeaders;
    bool FWithEmail;
    TDBConnection* FConnection = nullptr;
    QVector<int> FIDs;
    mutable QHash<int, TPlayerDBRow> FCache;
};

// The keys of the filtered rows in list order.
QVector<int> ReadPlayerDBIDs(TDBConnection* connection, const TPlayerDBFilter& filter);
// One row by its key; false when it is gone.
bool ReadPlayerDBRow(TDBConnection* connection, int id, TPlayerDBRow& row);
// A date typed in any form the program shows dates in; 0 for a text that is no date.
TDateTime PlayerDBDate(const QString& text, bool* ok = nullptr);
// The caption of the member-number column.
QString PlayerDBMemberIDCaption();

class TfrmPlayerDatabase : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPlayerDatabase(QWidget* parent = nullptr);
    ~TfrmPlayerDatabase() override;

    // The tournament players Kopieer created, in creation order.
    std::unique_ptr<TPlayerList> AddedPlayers;
    bool NameFocus = true;

    TPlayerDBFilter Filter() const;
    void Refill();
    int RowCount() const;
    const TPlayerDBRow& Row(int index) const;
    // The selected rows, in list order.
    QList<int> SelectedRows() const;
    void SelectRow(int row);
    // The first row whose member number equals the text ignoring case; -1 for none.
    int FindMemberID(const QString& memberID) const;
    void VoegToe();
    void RemoveClick();
    void EditClick();
    void DeleteClick();
    void ClearDBClick();
    void NextClick();
    void BackClick();
    // Copies the collected players into the tournament and enters them into the ticked events.
    void Kopieer();
    // The ids of the collected rows, in list order.
    QList<int> CollectedIDs() const;

    QStackedWidget* pcWizard;
    QCheckBox *chkMen, *chkWomen, *chkEmail, *chkNoEmail, *chkMobile, *chkNoMobile, *chkNotEntered;
    QLineEdit* edtMinDob;
    QLineEdit* edtMaxDob;
    QLabel* lblCount;
    QLineEdit* edtSearchName;
    QLineEdit* edtSearchNr;
    QTreeView* lvMember;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
    QListWidget* lvPlayer;
    QListWidget* lvEvent;
    QPushButton *btnHelp, *btnBack, *btnNext, *btnCancel, *btnDelete, *btnClearDB, *btnEdit;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void UpdateButtons();
    TPlayerDBRowsModel* FModel;
};
