#pragma once
// "Withdrawal/Retirement Properties": a recorded withdrawal or retirement of a player from an event. The
// round is shown as recorded and never written; a record without a player cannot be written here.
#include "players/PropertiesFrame.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;
class TWithDrawal;

class TfrmWithdrawalProperties : public TPlayersPropertiesForm {
    Q_OBJECT
  public:
    explicit TfrmWithdrawalProperties(QWidget* parent = nullptr);

    void SetWithdrawal(TWithDrawal* withdrawal);
    bool Store() override;

    TWithDrawal* Withdrawal = nullptr; // not owned
    QComboBox* cbPlayer;
    QComboBox* cbType;
    QDateEdit* dtDate;
    QTimeEdit* dtTime;
    QPushButton* btnNow;
    QLineEdit* edtRound;
    QLineEdit* edtReason;
    QLineEdit* edtNextTournament;
    QCheckBox* chkMedical;
    QCheckBox* chkFollowup;
    QPushButton* btnPrint;
};
