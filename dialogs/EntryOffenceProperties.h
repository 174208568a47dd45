#pragma once
// "Entry Offence Properties": a late withdrawal or no-show of a player as the federation counts them: the
// player, the offence, how the withdrawal was notified, the reason, the relevant tournament key, notes, date
// and follow-up. The offences on offer follow the player's entries, the methods and reasons the offence.
// Every check runs before anything is written, so a refused save leaves the violation as it was.
#include "dialogs/RecordDialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCodeViolation;

class TfrmEntryOffenceProperties : public TRecordDialog {
    Q_OBJECT
  public:
    explicit TfrmEntryOffenceProperties(QWidget* parent = nullptr);

    // Fills the dialog from the violation.
    void SetCodeViolation(TCodeViolation* violation);
    // Checks and stores the input; false (nothing written) when a check refused it.
    bool SaveChanges();

    // Lists of the chosen player, offence and reason.
    void PlayerChanged();
    void OffenceChanged();
    void ReasonChanged();

    TCodeViolation* CodeViolation = nullptr; // not owned
    // The chosen player's singles entry is a qualifying acceptance.
    bool QualAccept = false;

    QComboBox* cbPlayer;
    QComboBox* cbOffence;
    QComboBox* cbMethod;
    QLabel* lblReason;
    QComboBox* cbReason;
    QLabel* lblTournamentKey;
    QLineEdit* edtTournamentKey;
    QPlainTextEdit* edtDescription;
    QDateEdit* dtOffenceDate;
    QPushButton* btnNow;
    QLabel* lblFollowup;
    QCheckBox* chkFollowup;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnOK;

  private:
    bool Refuse(const QString& message, QWidget* control);
    bool FFilling = false;
};
