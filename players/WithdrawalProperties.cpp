/*
 * Edits one withdrawal record in place. SetWithdrawal copies the record's values into the
 * controls, and Store checks the controls and copies them back before saving, so nothing in the
 * record changes until Store has passed its checks. The constructor only builds the rows and must
 * leave the type unselected, since Store reads an index of -1 as "nothing chosen". The record
 * belongs to the caller and must stay alive while the form refers to it.
 */
#include "players/WithdrawalProperties.h"

#include "model/core/EnumTexts.h"
#include "model/players/Officials.h"
#include "model/players/Players.h"
#include "platform/system/Services.h"
#include "players/PlayerImages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {
constexpr int KMaxTextLength = 80;
}

TfrmWithdrawalProperties::TfrmWithdrawalProperties(QWidget* parent)
    : TPlayersPropertiesForm(parent, QStringLiteral("Withdrawal/Retirement Properties"))
{
    setObjectName(QStringLiteral("frmWithdrawalProperties"));
    cbPlayer = new QComboBox(tsGeneral);
    cbPlayer->setObjectName(QStringLiteral("cbPlayer"));
    AddRow(tsGeneral, QString(), cbPlayer);

    cbType = new QComboBox(tsGeneral);
    cbType->setObjectName(QStringLiteral("cbType"));
    // Each entry carries its type value as item data. SetWithdrawal and Store go by that value, so
    // the order of the entries can change without affecting records.
    for (int type : {wtWithdrawal, wtRetirement})
        cbType->addItem(WithdrawalTypeName(type), type);
    // Adding the first entry to an empty combo box selects it; this undoes that, so a type is not
    // taken as chosen by default.
    cbType->setCurrentIndex(-1);
    AddRow(tsGeneral, QStringLiteral("Type:"), cbType);

    auto* when = new QWidget(tsGeneral);
    auto* whenLayout = new QHBoxLayout(when);
    whenLayout->setContentsMargins(0, 0, 0, 0);
    dtDate = new QDateEdit(when);
    dtDate->setObjectName(QStringLiteral("dtDate"));
    dtDate->setCalendarPopup(true);
    dtTime = new QTimeEdit(when);
    dtTime->setObjectName(QStringLiteral("dtTime"));
    dtTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    btnNow = new QPushButton(QStringLiteral("Now"), when);
    btnNow->setObjectName(QStringLiteral("btnNow"));
    // In a dialog, Enter could otherwise press this button and replace the recorded date and time.
    btnNow->setAutoDefault(false);
    whenLayout->addWidget(dtDate, 1);
    whenLayout->addWidget(dtTime, 1);
    whenLayout->addWidget(btnNow);
    AddRow(tsGeneral, QStringLiteral("Date:"), when);

    auto addText = [this](const QString& caption, const QString& name) {
        auto* edit = new QLineEdit(tsGeneral);
        edit->setObjectName(name);
        // The limit holds for text set by code as well as for typed text.
        edit->setMaxLength(KMaxTextLength);
        AddRow(tsGeneral, caption, edit);
        return edit;
    };
    edtRound = addText(QStringLiteral("Round:"), QStringLiteral("edtRound"));
    edtRound->setReadOnly(true);
    edtReason = addText(QStringLiteral("Reason:"), QStringLiteral("edtReason"));
    edtNextTournament = addText(QStringLiteral("Next Tournmnt:"), QStringLiteral("edtNextTournament"));
    chkMedical = new QCheckBox(tsGeneral);
    chkMedical->setObjectName(QStringLiteral("chkMedical"));
    AddRow(tsGeneral, QStringLiteral("Medical Issued:"), chkMedical);
    chkFollowup = new QCheckBox(tsGeneral);
    chkFollowup->setObjectName(QStringLiteral("chkFollowup"));
    AddRow(tsGeneral, QStringLiteral("Follow up:"), chkFollowup);

    // Printing a withdrawal on its own is not offered.
    btnPrint = new QPushButton(QStringLiteral("Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->hide();

    connect(btnNow, &QPushButton::clicked, this, [this] {
        // The clock is read once for both fields. Two readings around midnight could pair the old
        // date with a time of the new day. The record itself is not touched until Store.
        const TDateTime now = Now();
        dtDate->setDate(DateTimeToQDate(now));
        dtTime->setTime(DateTimeToQTime(now));
    });
    resize(400, 340);
}

void TfrmWithdrawalProperties::SetWithdrawal(TWithDrawal* withdrawal)
{
    // The pointer is taken over even when null, which makes Store return false. In that case only
    // the player box is emptied; the other controls keep what they showed.
    Withdrawal = withdrawal;
    cbPlayer->clear();
    if (!withdrawal)
        return;
    // The box holds the record's own player or nothing, so the player cannot be changed to another
    // one here. With no entry the index stays -1.
    if (withdrawal->FPlayer) {
        cbPlayer->addItem(PlayersImage(KImagePlayerMale), withdrawal->FPlayer->LFName(),
                          QVariant::fromValue<void*>(withdrawal->FPlayer));
        cbPlayer->setCurrentIndex(0);
    }
    dtDate->setDate(DateTimeToQDate(withdrawal->FDate));
    dtTime->setTime(DateTimeToQTime(withdrawal->FDate));
    // findData gives -1 for a stored value that is neither of the two types; the box is then blank
    // and Store asks for a type.
    cbType->setCurrentIndex(cbType->findData(withdrawal->FWithdrawalType));
    edtRound->setText(withdrawal->FRound);
    edtReason->setText(withdrawal->FReason);
    edtNextTournament->setText(withdrawal->FNextTournamentKey);
    chkMedical->setChecked(withdrawal->FMedicalCertificate);
    chkFollowup->setChecked(withdrawal->FFollowUp);
}

bool TfrmWithdrawalProperties::Store()
{
    if (!Withdrawal)
        return false;
    // Both checks come before the first assignment, so a refused Store leaves the record as it was
    // and puts the focus on the box to fill in.
    if (cbPlayer->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Please select a player."), TMsgDlgType::mtInformation, mbOK);
        cbPlayer->setFocus();
        return false;
    }
    if (cbType->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Please select a type."), TMsgDlgType::mtInformation, mbOK);
        cbType->setFocus();
        return false;
    }
    // The day and the time of day are added into one value, the reverse of the split in
    // SetWithdrawal: a TDateTime counts whole days, with the time as a fraction, so 18:00 adds
    // 0.75.
    Withdrawal->FDate = QDateToDateTime(dtDate->date()) + QTimeToDateTime(dtTime->time());
    Withdrawal->FWithdrawalType = cbType->currentData().toInt();
    Withdrawal->FReason = edtReason->text();
    Withdrawal->FNextTournamentKey = edtNextTournament->text();
    Withdrawal->FMedicalCertificate = chkMedical->isChecked();
    Withdrawal->FFollowUp = chkFollowup->isChecked();
    // Saving comes last, after all the edited fields have been copied.
    Withdrawal->Save();
    return true;
}
