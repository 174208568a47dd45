#pragma once
// What the three per-player fees dialogs share: the head (player, country, federation ID with its unlock,
// concurrency, suspension, endorsement and age eligibility with their "cleared" check boxes), the amount boxes
// with their local amounts, the Edit buttons, OK, Cancel, Preview and Print. The money rules are those of
// TPlayerFees; each dialog lays out its own amounts and says which receipt it prints.
#include "federation/PlayerFees.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TPlayer;
class TQuickRep;
class TTournamentInformation;

class TPlayerFeesDialog : public QDialog {
  public:
    // Loads the player into the dialog; the caller then shows it modally.
    void SetPlayer(TPlayer* aPlayer);
    // Checks and stores the boxes into the player; true when stored.
    bool Apply();
    // Recompute the derived values from the boxes.
    virtual void CalculateTotals() = 0;
    virtual void CalculateBalance() = 0;

    TPlayer* Player = nullptr;
    const TTournamentInformation* TournamentInformation = nullptr;
    // The exchange rate of the player's information record, fixed-point.
    Currency ExchangeRate;
    // The rules the dialog drives, with the values of its boxes.
    TPlayerFees Fees;

    // How the receipt is shown and printed; tests answer them.
    std::function<void(TQuickRep&)> OnPreview;
    std::function<void(TQuickRep&)> OnPrint;

    QLineEdit* edtPlayer;
    QLineEdit* edtCountry;
    QLineEdit* edtQVFID;
    QPushButton* Button4; // Unlock
    QLineEdit* edtConcurrency;
    QCheckBox* chkConcurrency;
    QLabel* lblSuspension = nullptr;
    QLineEdit* edtSuspension = nullptr;
    QCheckBox* chkSuspension = nullptr;
    QLabel* lblNotEndorsed = nullptr;
    QLineEdit* edtNotEndorsed = nullptr;
    QCheckBox* chkNotEndorsed = nullptr;
    QLabel* lblAgeEligibility;
    QLineEdit* edtAgeEligibility;
    QCheckBox* chkAgeEligibility;
    QLabel* lblAmountCur;
    QLabel* lblQVFIDFee;
    QLineEdit* edtQVFIDFee;
    QPushButton* btnQVFIDFee; // Edit
    QComboBox* cbIssued = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel
    QPushButton* btnPreview;
    QPushButton* btnPrint;

  protected:
    TPlayerFeesDialog(TFeesForm form, const QString& name, QWidget* parent);

    // The head rows; the juniors and seniors dialogs also show suspension and endorsement.
    void BuildHead(bool suspensionRows);
    // A section title across the grid.
    void Section(const QString& title);
    // A row: label, the dollar box, an optional Edit button, the local amount and a note.
    int AddRow(const QString& label, QWidget* usd, QWidget* edit = nullptr, QWidget* local = nullptr,
               QWidget* note = nullptr);
    QLineEdit* AmountBox(const char* name, bool editable);
    QLineEdit* LocalBox(const char* name);
    QPushButton* EditButton(const char* name);
    QComboBox* PaymentList();
    QLabel* Note(const QStringList& lines);
    void FinishLayout();

    // Reads the boxes into Fees; the computed totals stay as the last CalculateTotals left them.
    virtual void ReadBoxes();
    // Fills the amount boxes from Fees after loading.
    virtual void ShowAmounts() = 0;
    // The dialog's receipt for the player.
    virtual std::unique_ptr<TQuickRep> MakeReceipt() = 0;
    // The fee's local amount, where the dialog shows it.
    virtual void ShowFeeLocal() {}
    QLineEdit* BoxOf(TFeesBox box) const;

    // The confirmation of the Edit buttons, and the Edit: on Yes asks for the new value of the box.
    QString EditWarning;
    void EditAmount(QLineEdit* box, const QString& caption);
    void Button4Click();
    void Button1Click();
    void PreviewClick(bool print);

    QString Local(Currency usd) const;

    QGridLayout* Grid;
    QLineEdit* edtQVFRefund = nullptr;
    QLineEdit* edtQVFRefundPaid = nullptr;
    QLineEdit* edtPaidInCash = nullptr;
    QLineEdit* edtPrizeMoneyDeduction = nullptr;
    QLineEdit* edtOnsiteFines = nullptr;

  private:
    bool FLoading = false;
};
