#pragma once
// The print window of the on-site medical certificate: the player is chosen with the player picker and OK
// previews his certificate. The player dialog uses it without showing it: it gives it its player and asks
// for the certificate at once.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class TPlayer;
class TQuickRep;

class TfrmPrintMedical : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmPrintMedical(QWidget* parent = nullptr);

    // The player whose certificate prints; not owned, none at creation.
    TPlayer* Player = nullptr;

    // Previews the player's certificate on the current printer's paper; returns when the preview has closed.
    void DoPrintMedical();

    // Shows the report; the modal preview unless a test looks at the report instead.
    std::function<void(TQuickRep& report)> OnPreview;

    QLineEdit* edtPlayer = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void btnOKClick();
    void Button8Click();
};
