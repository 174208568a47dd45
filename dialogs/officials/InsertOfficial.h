#pragma once
// "Insert Official": searches the federation's master list of officials in the player database and copies
// the chosen one into the tournament; "Create New" asks the caller to make one by hand instead. OK always
// comes with an official.
#include <QDialog>
#include <QVector>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class TDBConnection;
class TOfficial;

class TfrmInsertOfficial : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmInsertOfficial(QWidget* parent = nullptr);

    // Refills the list from the search text: last names starting with it or IDs containing it.
    void Search();
    // Copies the selected row's official into the tournament and closes with OK; stays open with a message
    // when the row is no longer in the master list.
    void InsertClick();
    void CreateNewClick();
    int RowCount() const;

    TOfficial* Official = nullptr;
    QString OfficialID;
    int Gender = 0;
    bool CreateNewOfficial = false;

    QLineEdit* edtSearch;
    QTreeWidget* lvOfficial;
    QPushButton* btnInsert;
    QPushButton* btnCancel;
    QPushButton* btnCreateNew;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TDBConnection* Connection() const;
};
