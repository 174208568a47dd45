#pragma once
// "Draw Footer Properties": the draw's date and time, last direct acceptance, player representatives and
// replacements, which the official draw sheet's footer prints. The general page is stored on Apply and OK;
// replacements are stored by their own dialog and deleted at once.
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QTreeWidget;
class TDraw;
class TPlayer;
class TReplacement;

// The one-player picker opened by name: bool(QWidget* parent, TPlayer*& chosen), true on OK.
bool PickPlayer(QWidget* parent, TPlayer*& chosen);
// Last name first, empty for none.
QString PlayerLFName(const TPlayer* player);

class TfrmDrawFooterProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmDrawFooterProperties(QWidget* parent = nullptr);

    void SetDraw(TDraw* draw);
    TDraw* Draw() const { return FDraw; }
    // The general page into the draw, saved.
    void StoreFooter();

    QTabWidget* PageControl1;
    QDateEdit* dtpDate;
    QTimeEdit* dtpTime;
    QPushButton* btnNow;
    QLineEdit* edtLastDirectAcceptance;
    QPushButton* btnSelectLastDirectAcceptance;
    QPushButton* btnClearLastDirectAcceptance;
    QLineEdit* edtRepresentative1;
    QPushButton* btnSelectRepresentative1;
    QPushButton* btnClearRepresentative1;
    QLineEdit* edtRepresentative2;
    QPushButton* btnSelectRepresentative2;
    QPushButton* btnClearRepresentative2;
    QTreeWidget* lvReplacements;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnOK;
    QPushButton* btnApply;
    QPushButton* btnCancel;

  private:
    void ShowDateTime(double dateTime);
    void FillReplacements();
    void SelectReplacement(TReplacement* replacement);
    TReplacement* SelectedReplacement() const;
    void SelectLastDirectAcceptance();
    void AddClicked();
    void EditClicked();
    void DeleteClicked();
    void ShowRepresentatives();

    TDraw* FDraw = nullptr;
    TPlayer* FRepresentative1 = nullptr;
    TPlayer* FRepresentative2 = nullptr;
    TPlayer* FLastEntry = nullptr;
};
