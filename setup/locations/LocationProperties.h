#pragma once
// "Location Properties": a location's name and address, its courts with the commands that add, edit,
// delete, reorder and create them (each stored when it finishes), and how many of its courts are
// available per tournament day and time slot (stored with the location by Apply and OK).
#include "setup/SetupForm.h"

#include <QColor>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class TCourt;
class TLocation;
class TImageList;
class TStringGrid;

class TfrmLocationProperties : public TSetupForm {
    Q_OBJECT
  public:
    explicit TfrmLocationProperties(QWidget* parent = nullptr);

    void SetLocation(TLocation* aLocation);
    void LoadCourts();
    void LoadCapacities();
    // Checks and stores the location, its capacities and its court order; false when a check failed.
    bool ApplyLocation();
    void SaveCapacities();

    // Court commands.
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnMoveUpClick();
    void btnMoveDownClick();
    void btnCreateClick();
    // Capacity commands.
    void btnThisDayClick();
    void btnAllDaysClick();
    void btnCopyClick();

    // How a capacity cell is painted: its background (unselected) and the text drawn.
    QColor CellColor(int col, int row) const;
    QString CellText(int col, int row) const;
    // Whether the capacities are given by hand (court-availability mode 0) for existing days.
    bool CapacitiesEditable() const;
    TCourt* SelectedCourt() const;

    TLocation* Location = nullptr;
    // The calling dialog's grid of slot times (row r the r-th day), or none.
    TStringGrid* TimeGrid = nullptr;
    // The main window's small pictures: the courts show the sport's court; not owned, may be none.
    TImageList* Images = nullptr;

    QTabWidget* PageControl1;
    QWidget* tsGeneral;
    QWidget* tsAddress;
    QWidget* tsAvailableCourts;
    QLineEdit* edtName;
    QTreeWidget* lvCourts;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnMoveUp;
    QPushButton* btnMoveDown;
    QPushButton* btnCreate;
    QLabel* lblAvailableCourts;
    QLineEdit* edtAddress;
    QLineEdit* edtPostalCode;
    QLineEdit* edtCity;
    QLineEdit* edtState;
    QComboBox* cbCountry;
    QLineEdit* edtPhone;
    QLabel* lblNrCourts;
    TStringGrid* sgCapacity;
    QPushButton* btnThisDay;
    QPushButton* btnAllDays;
    QPushButton* btnCopy;

  protected:
    bool ApplyChanges() override { return ApplyLocation(); }

  private:
    void UpdateAvailableLabel();
    // The heading row from the stored slots of the day, then from the caller's grid.
    void ShowDayTimes(int row);
    void SelectCourt(TCourt* court);
    void SetDayCapacity(int row, int number);
    int CourtCount() const;
};
