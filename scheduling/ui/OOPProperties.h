#pragma once
// "Order of Play Properties" edits one day's order of play as a whole (courts, lines, release time, print
// layout, what shows under the names); "Cell Properties" edits one cell (heading, time, free text).
#include "model/core/ModelTypes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TImageList;

class TfrmOOPProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmOOPProperties(QWidget* AOwner = nullptr, TImageList* Images = nullptr);
    ~TfrmOOPProperties() override;

    // An order of play never released gets the current moment as its release time at once.
    void SetOOP(TOrderOfPlay* AOOP);
    void SetPage(int Page);
    // OK and Apply; false when the user declined and nothing was stored.
    bool Store();
    void btnOKClick();
    void btnNowClick();
    void shpTXTColorClick();
    TColor HeaderTextColor() const { return FHeaderTextColor; }

    TOrderOfPlay* OOP = nullptr;
    bool FOldChecked = false;

    QTabWidget* PageControl1;
    QLabel* lblName;
    QTreeWidget* lvCourt;
    QSpinBox* udRounds;
    QLabel* lblMatchExtra;
    QComboBox* cbMatchExtra;
    QDateEdit* dtReleaseDate;
    QTimeEdit* dtReleaseTime;
    QPushButton* btnNow;
    QLineEdit* edtText1;
    QLineEdit* edtText2;
    QLineEdit* edtText3;
    QLineEdit* edtHeader;
    QSpinBox* udRoundsPerPage;
    QSpinBox* udCourtsPerPage;
    QRadioButton* rbPortrait;
    QRadioButton* rbLandscape;
    QLabel* lblTXTColor;
    QPushButton* shpTXTColor;
    QPushButton* btnOK;
    QPushButton* btnApply;
    QPushButton* btnCancel;

  private:
    void lvCourtChange(QTreeWidgetItem* item);
    void ShowHeaderTextColor();

    TColor FHeaderTextColor = 0;
    bool FFilling = false;
    bool FCourtHandlerAttached = false;
};

class TfrmOOPItemProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmOOPItemProperties(QWidget* AOwner = nullptr);
    ~TfrmOOPItemProperties() override;

    void SetOOPItem(TOrderOfPlayItem* AOOPItem);
    // OK and Apply; false when the time is not valid and nothing was stored.
    bool Store();
    void btnOKClick();
    void cbHeadingChange();

    TOrderOfPlayItem* OOPItem = nullptr;
    QLineEdit* edtFreeText;
    QComboBox* cbHeading;
    QLineEdit* edtTime;
    QPushButton* btnOK;
    QPushButton* btnApply;
    QPushButton* btnCancel;
};
