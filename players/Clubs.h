#pragma once
// "Clubs": the tournament's clubs and districts, found as typed, with their commands (new, edit, delete, and
// merging two clubs). Every change is stored at once; OK hands the chosen club to the opener.
#include <QDialog>
#include <memory>

class QLineEdit;
class QTabWidget;
class QTreeWidget;
class TClub;
class TClubList;
class TDistrict;

class TfrmClub : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmClub(QWidget* parent = nullptr);
    ~TfrmClub() override;

    // The club list for the find text: all clubs without one, else those whose name holds it, accents and
    // case aside.
    void FillClubs();
    void FillDistricts();

    void NewClub();
    void EditClub();
    void DeleteClub();
    void MergeClub();
    void NewDistrict();
    void EditDistrict();
    void DeleteDistrict();
    // OK: the selected club becomes Club and the window closes; without one it says so and stays.
    void Choose();

    std::unique_ptr<TClubList> ClubList; // the clubs shown
    TClub* Club = nullptr;               // chosen with OK

    QTabWidget* PageControl1;
    QWidget* tsClubs;
    QLineEdit* edtClub;
    QTreeWidget* lvClub;
    QPushButton* btnNewClub;
    QPushButton* btnEditClub;
    QPushButton* btnDeleteClub;
    QPushButton* btnMergeClub;
    QWidget* tsDistricts;
    QLineEdit* edtDistrict;
    QTreeWidget* lvDistrict;
    QPushButton* btnNewDistrict;
    QPushButton* btnEditDistrict;
    QPushButton* btnDeleteDistrict;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  private:
    void FindDistrict(const QString& text);
    void ShowClub(TClub* club);
    void ShowDistrict(TDistrict* district);
};
