#pragma once
// The court dialogs of the location set-up: one court's name, surface and availability; making several
// courts of a location at once; picking one court of the tournament. Captions and messages carry the
// sport's word for a court.
#include "setup/SetupForm.h"

#include <QDialog>
#include <QIcon>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TAvailabilityGrid;
class TCourt;
class TImageList;
class TLocation;

// Appends the surfaces of the open tournament's organisation, by number, each with its number as data.
void FillSurfaceList(QComboBox* list);

// A court's picture in the court lists: the sport's court from the main window's small pictures (a
// folder, the style's picture, read as a folder of files); none without pictures.
QIcon CourtIcon(const TImageList* images);

class TfrmCourtProperties : public TSetupForm {
    Q_OBJECT
  public:
    explicit TfrmCourtProperties(QWidget* parent = nullptr);

    // The main window's small pictures, handed to the court choice; not owned, may be none.
    TImageList* Images = nullptr;

    void SetCourt(TCourt* aCourt);
    // Checks and stores; false when a check failed.
    bool Apply();
    void SaveAvailability();
    // Marks the selected cells of the availability grid (true: not available).
    void MarkAvailability(bool notAvailable);
    void btnCopyFromClick();
    // Previous (-1) and Next (1) through the caller's court list.
    void WalkList(int step);

    TCourt* Court = nullptr;
    bool CourtAvailabilityChanged = false;
    // The caller's court list, for Previous and Next; each line holds its court.
    QTreeWidget* LV = nullptr;

    QTabWidget* PageControl1;
    QWidget* tsGeneral;
    QWidget* tsAvailability;
    QLineEdit* edtName;
    QLabel* lblLocationCaption;
    QLabel* lblLocation;
    // Whether the court's surface is asked (AsksCourtSurface of the tournament's sport); the box is hidden
    // and nothing of the surface is stored when not.
    const bool AsksSurface;
    QLabel* lblSurface;
    QComboBox* cbSurface;
    QLabel* lblSurfaceHint;
    TAvailabilityGrid* AvailabilityGrid1;
    QToolButton* btnZoom15;
    QToolButton* btnZoom30;
    QToolButton* btnZoom60;
    QPushButton* btnCopyFrom;
    QPushButton* btnPrevious;
    QPushButton* btnNext;
    QAction* actAvailable = nullptr;
    QAction* actNotAvailable = nullptr;

  protected:
    bool ApplyChanges() override { return Apply(); }
    bool event(QEvent* e) override;
};

class TfrmSelectCourt : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectCourt(QWidget* parent = nullptr);

    // The picked court; none until the user confirms one.
    TCourt* Court = nullptr;
    // The main window's small pictures: each court shows the sport's court; not owned, may be none.
    TImageList* Images = nullptr;
    QTreeWidget* lvCourts;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void OKClick();

  protected:
    void showEvent(QShowEvent* event) override;
};

class TfrmCreateCourts : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmCreateCourts(QWidget* parent = nullptr);

    // The names the courts will get.
    QStringList CourtNames() const;
    void UpdateSample();
    void OKClick();

    TLocation* Location = nullptr;
    QSpinBox* udNumber;
    QLineEdit* edtPrefix;
    QRadioButton* rbNumbers;
    QRadioButton* rbLetters;
    const bool AsksSurface;
    QLabel* lblSurface;
    QComboBox* cbSurface;
    QLabel* lblSample;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
