#pragma once
// "Code Violation Properties": one on-court code violation of a player: offence code, penalty step, the score
// at that moment, description, official, date, fine and follow-up. The steps and codes on offer depend on
// the organisation and the edition; every list that applies is appended, so a federation edition under an
// organisation with its own list offers both. In the federation editions "Print" previews the violation on
// the code violation record form.
#include "dialogs/RecordDialog.h"

#include <QList>
#include <QPair>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCodeViolation;
class TQuickRep;

// A list entry: its number and its text.
using TNumberedText = QPair<int, QString>;

// The penalty steps and the offence codes the dialog offers for the organisation and edition, in order.
QList<TNumberedText> CodeViolationSteps(int organization, int edition);
QList<TNumberedText> CodeViolationCodes(int organization, int edition);

class TfrmCodeViolationProperties : public TRecordDialog {
    Q_OBJECT
  public:
    explicit TfrmCodeViolationProperties(QWidget* parent = nullptr);

    // Remembers the violation and fills the controls from it.
    void SetCodeViolation(TCodeViolation* violation);
    // Checks the input, writes it into the violation and saves it; false when a check stopped it (the check
    // has shown its message and focused its control).
    bool ApplyChanges();
    // Applies, then previews the violation on the record form; a violation without a player is not printed.
    void Print();

    TCodeViolation* CodeViolation = nullptr; // not owned
    // Shows the record form; the modal preview unless a test puts its own in.
    std::function<void(TQuickRep& report)> FOnPreview;

    QComboBox* cbPlayer;
    QComboBox* cbCode;
    QComboBox* cbStep;
    QLineEdit* edtSet;
    QLineEdit* edtGame;
    QLineEdit* edtPoints;
    QDateEdit* dtOffenceDate;
    QPushButton* btnNow;
    QPlainTextEdit* edtDescription;
    QComboBox* cbOfficial;
    QLabel* lblFine;
    QLineEdit* edtFine;
    QLabel* lblFollowup;
    QCheckBox* chkFollowup;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnApply;
    QPushButton* btnPrint;

  private:
    // Stops the save: the message in an information box, then the focus to the control.
    bool Refuse(const QString& message, QWidget* control);
};
