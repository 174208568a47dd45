#pragma once
// What the two entry-fee collection dialogs share: the players who still owe and gave bank details, the
// information line, the batch fields, "Reset Betaling" and the saving of a bank file. Both dialogs are Dutch
// throughout, as the Dutch organisers who use them expect.
//
// A bank file is written whole (a temporary file that takes the chosen name) before any payment is recorded:
// a failed write must never leave players marked as paid without a file the bank could collect from.
#include "model/players/Players.h"
#include "platform/rtl/Currency.h"

#include <QDialog>
#include <utility>
#include <vector>

class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TCollectionForm : public QDialog {
    Q_OBJECT

  public:
    // Every player of the tournament with an amount due above 0 and both an account and an account holder.
    TPlayerList PlayerList;

    QTabWidget* PageControl1 = nullptr;
    QLabel* lblInfo = nullptr;
    QLineEdit* edtBatchName = nullptr;
    QDateEdit* dtpProcessingDate = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

  protected:
    // The payment type the dialog records and "Reset Betaling" removes.
    TCollectionForm(QWidget* parent, int paymentType, int daysAhead);

    // The first page's fields above the batch group; the batch group; the form is laid out by then.
    QFormLayout* AccountFields() const { return FAccountFields; }
    QFormLayout* BatchFields() const { return FBatchFields; }

    void BuildPlayerList();
    // The message as an error box, then the focus on the field (none: the focus stays).
    void Refuse(const QString& message, QWidget* field = nullptr);
    // The batch name and the processing date, the last two checks of both dialogs.
    bool CheckBatch();
    // The player's description in the bank file: initials and name, a blank, the tournament's name.
    static QString TournamentName();
    // Whether the players are to be marked as paid at once.
    static bool AskMarkAsPaid();

    // One debit to record as a payment once the file is written.
    using TCollected = std::vector<std::pair<TPlayer*, Currency>>;
    // Writes the file; then, when asked, one payment per debit of exactly the amount collected; then lists
    // the players left out. A write error is told and records nothing.
    void WriteAndRecord(const QString& fileName, const QByteArray& bytes, const TCollected& collected, bool record,
                        const QStringList& leftOut);

    virtual void btnSaveClick() = 0;

  private:
    void btnResetClick();
    void UpdateInfo();

    int FPaymentType;
    QFormLayout* FAccountFields = nullptr;
    QFormLayout* FBatchFields = nullptr;
};
