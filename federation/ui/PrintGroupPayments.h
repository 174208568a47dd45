#pragma once
// "Payments": the entry-fee list of chosen players grouped by club or by country, each group on a page of
// its own unless asked otherwise. OK asks for the players first; cancelling that leaves the window open.
#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
class QRadioButton;
class TQuickRep;

class TfrmPrintGroupPayments : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmPrintGroupPayments(QWidget* parent = nullptr);

    // Shows the report; the modal preview unless a test looks at the report instead.
    std::function<void(TQuickRep& report)> OnPreview;

    QRadioButton* rbClub = nullptr;
    QRadioButton* rbCountry = nullptr;
    QCheckBox* chkOnePerPage = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOKClick();
};
