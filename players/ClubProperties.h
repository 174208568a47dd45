#pragma once
// "Club Properties": a club's name, codes and district, its contact and address, its fee and payments
// (judo tournaments) and its note. A club is never written without a name.
#include "players/PropertiesFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class TClub;

class TfrmClubProperties : public TPlayersPropertiesForm {
    Q_OBJECT
  public:
    explicit TfrmClubProperties(QWidget* parent = nullptr);

    void SetClub(TClub* club);
    bool Store() override;

    // The payment commands of the Fee page.
    void AddPayment();
    void EditPayment();
    void DeletePayment();

    TClub* Club = nullptr; // not owned
    QLineEdit* edtName;
    QLineEdit* edtAbbreviation;
    QLineEdit* edtClubID;
    QComboBox* cbDistrict;
    QWidget* tsContact;
    QLineEdit* edtContact;
    QLineEdit* edtAddress;
    QLineEdit* edtAddress2;
    QLineEdit* edtAddress3;
    QLineEdit* edtPostalCode;
    QLineEdit* edtCity;
    QLabel* lblState;
    QLineEdit* edtState;
    QLineEdit* edtPhone;
    QLineEdit* edtFax;
    QLineEdit* edtEmail;
    QLineEdit* edtWebsite;
    QWidget* tsFee;
    QLabel* lblEntryFee;
    QLabel* lblBalanceDue;
    QLabel* lblPaid;
    QTreeWidget* lvPayments;
    QPushButton* btnAddPayment;
    QPushButton* btnDeletePayment;
    QWidget* tsNote;
    QPlainTextEdit* ClubMemo;

  private:
    void FillDistricts();
    void FillPayments();
    void ShowFeeSummary();
};
