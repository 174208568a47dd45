// The pages of the match dialog about the people of the match: check-in, notification, payments, the note,
// code violations, messages and the result-override reason.
#include "dialogs/DialogLaunchers.h"
#include "dialogs/match/MatchProperties.h"
#include "foundation/Bel.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The pointer is stored as a plain void*, the type ItemPtr asks for when it reads the item back.
// Storing it under its model type would make that read give null.
QVariant Ptr(void* item)
{
    return QVariant::fromValue(item);
}

// No item gives null, so callers can pass currentItem() of an empty list directly. The cast is
// unchecked: T must be the type the list was filled with, TCodeViolation for lvCodeViolation and
// TTournamentMessage for lvMessage.
template <class T> T* ItemPtr(const QTreeWidgetItem* item)
{
    return item ? static_cast<T*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// The message's picture by its status and kind; -1 none.
int MessageImage(const TTournamentMessage* message)
{
    // The kind decides the picture for two of the states. An unsent SMS gives 142 and an unsent
    // e-mail 126, while an SMS with status mstSentEmail gives the same 216 as mstSentSMS.
    const bool sms = message->FMessageType == mtSMS;
    switch (message->FStatus) {
    case mstNotSent:
        return sms ? 142 : 126;
    case mstSentEmail:
        return sms ? 216 : 124;
    case mstAwaitingConfirmation:
        return 125;
    case mstSentSMS:
        return 216;
    case mstConfirmed:
        return 127;
    default:
        return -1;
    }
}

} // namespace

// Runs once, from the constructor, after the score page and before FormCreate, which hides some of
// these tabs and fills the two combo boxes. It creates and connects widgets without touching a
// match; FillPlayerPages puts the data in.
void TfrmMatchProperties::BuildPlayerPages()
{
    // The page gets no parent here because addTab hands it to the tab widget. The order of the
    // calls is the order of the tabs.
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget;
        w->setObjectName(name);
        pcMatch->addTab(w, caption);
        return w;
    };
    // Gives the widget back with its concrete type, so creating, naming and assigning fit in one
    // expression.
    const auto named = [](auto* widget, const QString& name) {
        widget->setObjectName(name);
        return widget;
    };
    tsCheckIn = page("tsCheckIn", "Check in");
    tsWarned = page("tsWarned", "Warned");
    tsPayments = page("tsPayments", "Payments");
    tsNote = page("tsNote", "Note");
    tsCodeViolations = page("tsCodeViolations", "Code Violations");
    tsMessages = page("tsMessages", "Messages");
    tsResultOverride = page("tsResultOverride", "Result Override");

    auto* checkIn = new QGridLayout(tsCheckIn);
    auto* warned = new QGridLayout(tsWarned);
    auto* payments = new QGridLayout(tsPayments);
    payments->addWidget(new QLabel("Amount", tsPayments), 0, 1);
    payments->addWidget(new QLabel("Discount:", tsPayments), 0, 2);
    payments->addWidget(new QLabel("Balance Due:", tsPayments), 0, 3);
    // Suffixes for the three phone numbers of a row. Names count rows from 1 while Rows counts
    // from 0, so Rows[1] with k = 2 is lblTelefoon2c.
    static const char letters[] = {'a', 'b', 'c'};
    for (int r = 0; r < 4; ++r) {
        TPlayerRow& row = Rows[size_t(r)];
        const QString n = QString::number(r + 1);
        row.chkAanwezig = named(new QCheckBox(tsCheckIn), "chkAanwezig" + n);
        row.chkFirstCheckIn = named(new QCheckBox("First check-in", tsCheckIn), "chkFirstCheckIn" + n);
        checkIn->addWidget(row.chkAanwezig, r, 0);
        checkIn->addWidget(row.chkFirstCheckIn, r, 1);

        row.chkWaarschuw = named(new QCheckBox(tsWarned), "chkWaarschuw" + n);
        // A player takes two grid rows on this page: r * 2 for the check box, phones and buttons,
        // and r * 2 + 1 for the notification state. The last player (r = 3) ends on row 7, which
        // leaves row 8 for the line below the loop.
        warned->addWidget(row.chkWaarschuw, r * 2, 0);
        for (int k = 0; k < 3; ++k) {
            row.lblTelefoon[size_t(k)] = named(new QLabel(tsWarned), "lblTelefoon" + n + letters[k]);
            row.BtnDial[size_t(k)] = named(new QPushButton(tsWarned), "BtnDial" + n + letters[k]);
            row.BtnDial[size_t(k)]->setToolTip("Dial");
            // Number and dial button alternate in columns 1 to 6: k = 2 gives 5 and 6. The e-mail
            // and SMS buttons therefore start at column 7.
            warned->addWidget(row.lblTelefoon[size_t(k)], r * 2, 1 + k * 2);
            warned->addWidget(row.BtnDial[size_t(k)], r * 2, 2 + k * 2);
            // Captures the indexes and not the texts, so a click dials what the labels show at
            // that moment, also after the row was filled for another match.
            connect(row.BtnDial[size_t(k)], &QPushButton::clicked, this, [this, r, k] {
                const TPlayerRow& rr = Rows[size_t(r)];
                DialPhoneNumber(this, rr.chkWaarschuw->text(), rr.lblTelefoon[size_t(k)]->text());
            });
        }
        row.btnEmail = named(new QPushButton("E-mail", tsWarned), "btnEmail" + n);
        row.btnSMS = named(new QPushButton("SMS", tsWarned), "btnSMS" + n);
        row.ilpEmail = named(new QLabel(tsWarned), "ilpEmail" + n);
        row.lblWarn = named(new QLabel(tsWarned), "lblWarn" + n);
        warned->addWidget(row.btnEmail, r * 2, 7);
        warned->addWidget(row.btnSMS, r * 2, 8);
        warned->addWidget(row.ilpEmail, r * 2 + 1, 0);
        warned->addWidget(row.lblWarn, r * 2 + 1, 1, 1, 6);
        connect(row.btnEmail, &QPushButton::clicked, this, [this, r] { MailPlayer(r); });
        connect(row.btnSMS, &QPushButton::clicked, this, [this, r] { SmsPlayer(r); });

        row.lblPlayer = named(new QLabel(tsPayments), "lblPlayer" + n);
        row.lblFee = named(new QLabel(tsPayments), "lblFee" + n);
        row.edtDiscount = named(new QLineEdit(tsPayments), "edtDiscount" + n);
        row.lblDue = named(new QLabel(tsPayments), "lblDue" + n);
        row.btnPay = named(new QPushButton("Pay", tsPayments), "btnPay" + n);
        row.btnKwitantie = named(new QPushButton("Receipt", tsPayments), "btnKwitantie" + n);
        payments->addWidget(row.lblPlayer, r + 1, 0);
        payments->addWidget(row.lblFee, r + 1, 1);
        payments->addWidget(row.edtDiscount, r + 1, 2);
        payments->addWidget(row.lblDue, r + 1, 3);
        payments->addWidget(row.btnPay, r + 1, 4);
        payments->addWidget(row.btnKwitantie, r + 1, 5);
        // textEdited fires for typing but not for setText, so filling the row does not run
        // DiscountChanged.
        connect(row.edtDiscount, &QLineEdit::textEdited, this, [this, r] { DiscountChanged(r); });
        connect(row.btnPay, &QPushButton::clicked, this, [this, r] { PayPlayer(r); });
        connect(row.btnKwitantie, &QPushButton::clicked, this, [this, r] { PrintReceipt(r); });
    }
    // The rows stay at the top of their pages.
    checkIn->setRowStretch(4, 1);
    // The headings take row 0 and the players rows 1 to 4, so the stretch goes to row 5. The
    // check-in page has no headings and stretches row 4.
    payments->setRowStretch(5, 1);
    warned->setRowStretch(9, 1);
    btnMailAll = named(new QPushButton("E-mail All", tsWarned), "btnMailAll");
    lblPlayTime = named(new QLabel(tsWarned), "lblPlayTime");
    lblPrevPlayTime = named(new QLabel(tsWarned), "lblPrevPlayTime");
    warned->addWidget(btnMailAll, 8, 0);
    warned->addWidget(lblPlayTime, 8, 1, 1, 3);
    warned->addWidget(lblPrevPlayTime, 8, 4, 1, 3);
    connect(btnMailAll, &QPushButton::clicked, this, [this] { MailAll(); });

    auto* note = new QVBoxLayout(tsNote);
    MatchMemo = named(new QPlainTextEdit(tsNote), "MatchMemo");
    MatchMemo->setStyleSheet("QPlainTextEdit { background: #FFFFA5; }");
    lblMemoTimeStamp = named(new QLabel(tsNote), "lblMemoTimeStamp");
    cbHighlight = named(new QComboBox(tsNote), "cbHighlight");
    note->addWidget(MatchMemo);
    note->addWidget(lblMemoTimeStamp);
    note->addWidget(new QLabel("Highlight", tsNote));
    note->addWidget(cbHighlight);
    // textChanged also fires when the program sets the text, so FLoading has to be on while the
    // note is filled. The flag set here makes Apply give the note a new time stamp.
    connect(MatchMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (!FLoading)
            MatchMemoChanged = true;
    });

    auto* violations = new QGridLayout(tsCodeViolations);
    lvCodeViolation = named(new QTreeWidget(tsCodeViolations), "lvCodeViolation");
    lvCodeViolation->setRootIsDecorated(false);
    lvCodeViolation->setHeaderLabels({"Player", "Step", "Code"});
    btnAddCodeViolation = named(new QPushButton("Add", tsCodeViolations), "btnAddCodeViolation");
    btnDeleteCodeViolation = named(new QPushButton("Delete", tsCodeViolations), "btnDeleteCodeViolation");
    btnEditCodeViolation = named(new QPushButton("Edit", tsCodeViolations), "btnEditCodeViolation");
    btnAddEntryOffence = named(new QPushButton("Add Entry Off", tsCodeViolations), "btnAddEntryOffence");
    // FormCreate shows this button again for the federation editions.
    btnAddEntryOffence->hide();
    violations->addWidget(lvCodeViolation, 0, 0, 5, 1);
    violations->addWidget(btnAddCodeViolation, 0, 1);
    violations->addWidget(btnDeleteCodeViolation, 1, 1);
    violations->addWidget(btnEditCodeViolation, 2, 1);
    violations->addWidget(btnAddEntryOffence, 3, 1);
    // Both Add buttons share one method; the offence type passed here decides which properties
    // dialog opens.
    connect(btnAddCodeViolation, &QPushButton::clicked, this, [this] { AddCodeViolation(otCodeViolation); });
    connect(btnAddEntryOffence, &QPushButton::clicked, this, [this] { AddCodeViolation(otEntryOffence); });
    connect(btnEditCodeViolation, &QPushButton::clicked, this, [this] { EditCodeViolation(); });
    connect(lvCodeViolation, &QTreeWidget::itemDoubleClicked, this, [this] { EditCodeViolation(); });
    connect(btnDeleteCodeViolation, &QPushButton::clicked, this, [this] { DeleteCodeViolation(); });

    auto* messages = new QVBoxLayout(tsMessages);
    lvMessage = named(new QTreeWidget(tsMessages), "lvMessage");
    lvMessage->setRootIsDecorated(false);
    lvMessage->setHeaderLabels({"", "Type", "Player", "Created"});
    messages->addWidget(lvMessage);
    connect(lvMessage, &QTreeWidget::itemDoubleClicked, this, [this] { OpenMessage(); });

    auto* overrideLayout = new QGridLayout(tsResultOverride);
    overrideLayout->addWidget(new QLabel("Reason:", tsResultOverride), 0, 0);
    cbResultOverrideReason = named(new QComboBox(tsResultOverride), "cbResultOverrideReason");
    overrideLayout->addWidget(cbResultOverrideReason, 0, 1);
    overrideLayout->setRowStretch(1, 1);
}

// Rows follow the sides as the dialog shows them. SetMatch has already exchanged the pairs of a
// reversed match, so row 0 is then the match's own Player3. Null means that the row has no player
// or that the number lies outside 0 to 3.
TPlayer* TfrmMatchProperties::RowPlayer(int row) const
{
    switch (row) {
    case 0:
        return Player1;
    case 1:
        return Player2;
    case 2:
        return Player3;
    case 3:
        return Player4;
    default:
        return nullptr;
    }
}

// Called by SetMatch once Player1 to Player4 are set. It first blanks the texts and disables the
// controls of the four rows, then lets FillPlayerRow bring back the rows that have a player, so a
// missing player leaves nothing of the previous match's names or amounts.
void TfrmMatchProperties::FillPlayerPages()
{
    for (TPlayerRow& row : Rows) {
        for (QLabel* phone : row.lblTelefoon)
            phone->clear();
        for (QPushButton* dial : row.BtnDial)
            dial->hide();
        row.chkFirstCheckIn->hide();
        row.lblPlayer->clear();
        row.lblFee->clear();
        row.lblDue->clear();
        row.chkAanwezig->setText(QString());
        row.chkWaarschuw->setText(QString());
        // The list type is spelled out because the members point to different widget classes, from
        // which the compiler could not deduce a common type.
        for (QWidget* w : std::initializer_list<QWidget*>{row.chkAanwezig, row.chkWaarschuw, row.btnEmail, row.btnSMS,
                                                          row.edtDiscount, row.btnPay, row.btnKwitantie})
            w->setEnabled(false);
        row.lblFee->hide();
        row.lblDue->hide();
    }
    for (int r = 0; r < 4; ++r)
        FillPlayerRow(r);

    TMatch* m = FMatch;
    // A time of 0 means that none is set, and the label stays empty instead of showing the zero
    // date.
    lblPlayTime->setText(m->FPlayTime != 0 ? QString("Scheduled %1").arg(m->PlayTimeAsString()) : QString());
    lblPrevPlayTime->setText(m->FPrevPlayTime != 0 ? QString("(Previously %1)")
                                                         .arg(DateToDisplayText(m->FPrevPlayTime) + " " +
                                                              TimeToDisplayText(m->FPrevPlayTime))
                                                   : QString());
    // The old value is put back instead of false because SetMatch calls this method in the middle
    // of its own loading. Clearing the flag here would let the combo box signals run for the rest
    // of that load.
    const bool loading = FLoading;
    FLoading = true;
    MatchMemo->setPlainText(m->FNote);
    FLoading = loading;
    lblMemoTimeStamp->setText(m->FNoteTimeStamp != 0 ? DateTimeToDisplayText(m->FNoteTimeStamp) : QString());
    // Comes after the note is filled, so the flag tells of edits made by the user from here on.
    MatchMemoChanged = false;
    // isHidden asks about the box's own hidden state, not whether its tab is in front, so the
    // value is filled in while another page shows.
    if (!cbHighlight->isHidden())
        cbHighlight->setCurrentIndex(cbHighlight->findData(m->FHighlight));
    // A value that is not in the list, such as -1, selects nothing, and Apply writes an empty
    // selection back as -1.
    cbResultOverrideReason->setCurrentIndex(cbResultOverrideReason->findData(m->FResultOverride));
    FillCodeViolations();
    FillMessages();
    ShowNotificationStatus();

    // Without the main window's message service nothing can be sent from here.
    const bool canSend = bool(MatchDialogHooks().SendMatchMessage);
    btnMailAll->setEnabled(canSend);
    // Has to follow FillPlayerRow, which enables these buttons according to the player's address
    // and number alone.
    if (!canSend)
        for (TPlayerRow& row : Rows) {
            row.btnEmail->setEnabled(false);
            row.btnSMS->setEnabled(false);
        }
}

// Fills one row from its player. A row without a player returns at once and keeps the blank,
// disabled state that FillPlayerPages gave it.
void TfrmMatchProperties::FillPlayerRow(int r)
{
    TPlayer* p = RowPlayer(r);
    if (!p)
        return;
    TPlayerRow& row = Rows[size_t(r)];
    TMatch* m = FMatch;
    const TTournament* t = m->GetTournament();
    const QString name = p->FormatName();
    row.chkAanwezig->setText(name);
    row.chkWaarschuw->setText(name);
    row.lblPlayer->setText(name);
    row.chkAanwezig->setEnabled(true);
    row.chkWaarschuw->setEnabled(true);
    // With check-in type 1 the presence is read from the player and so is shared by his matches.
    // Otherwise it comes from bits 0 to 3 of this match's status word. ApplyPlayerPages makes the
    // same distinction when it saves the players.
    if (t && t->FCheckInType == 1) {
        row.chkAanwezig->setChecked(p->FCheckedIn);
    } else {
        // The status word counts the match's own players, so a reversed match reads the other side's bits.
        const int bit = m->FReverseHomeAway ? (r + 2) % 4 : r;
        row.chkAanwezig->setChecked((m->FStatus >> bit) & 1);
    }
    // Asks by player and not by position, so a reversed match needs no conversion here.
    row.chkWaarschuw->setChecked(m->IsPlayerWarned(p));
    // Where the tournament does not use the first check-in the box stays hidden, and
    // ApplyPlayerPages takes that as the sign to leave the player's value alone.
    if (t && t->FShowFirstCheckIn) {
        row.chkFirstCheckIn->show();
        row.chkFirstCheckIn->setChecked(p->FFirstCheckIn);
    }
    // The order matches the suffixes a, b and c of the labels: phone, office, mobile.
    const QString phones[] = {p->FPhone, p->FPhoneOffice, p->FMobile};
    for (int k = 0; k < 3; ++k) {
        row.lblTelefoon[size_t(k)]->setText(phones[k]);
        // A number of blanks alone gets no dial button.
        row.BtnDial[size_t(k)]->setVisible(!phones[k].trimmed().isEmpty());
    }
    row.btnEmail->setEnabled(!p->FEmail.isEmpty());
    // The test is on the normalized number, so text from which no phone number can be made leaves
    // the button off.
    row.btnSMS->setEnabled(!NormalizePhoneNumber(p->FMobile, Configuration().CountryCode).isEmpty());
    row.edtDiscount->setEnabled(true);
    row.btnPay->setEnabled(true);
    row.btnKwitantie->setEnabled(true);
    row.lblFee->setText(CurrencyToText(p->TotalFee()));
    ShowAmountDue(row.lblDue, p->AmountDue());
    // TypedDiscount parses this text again when the dialog is applied.
    row.edtDiscount->setText(FloatToStrFixed(p->FDiscount.ToDouble(), 15, 2));
    row.lblFee->show();
    row.lblDue->show();
}

// An amount above zero shows bold and red. Zero or a credit shows in the normal weight and the
// dialog's own colour. Both branches set both properties, because the same label is used again
// after each change of the discount.
void TfrmMatchProperties::ShowAmountDue(QLabel* label, Currency amount)
{
    label->setText(CurrencyToText(amount));
    const bool due = amount > Currency(0);
    QFont font = label->font();
    font.setBold(due);
    label->setFont(font);
    QPalette palette = label->palette();
    // this-> is needed because the local variable named palette hides the method.
    palette.setColor(QPalette::WindowText, due ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    label->setPalette(palette);
}

// Shows for each player the last notification sent for this match. It runs on loading and again
// after an e-mail goes out, so it first takes back the text and colour of the previous run.
void TfrmMatchProperties::ShowNotificationStatus()
{
    TMatch* m = FMatch;
    for (int r = 0; r < 4; ++r) {
        TPlayerRow& row = Rows[size_t(r)];
        row.WarnImage = -1;
        row.ilpEmail->clear();
        row.lblWarn->clear();
        row.lblWarn->setPalette(palette());
        TPlayer* p = RowPlayer(r);
        if (!p || !p->FMatchWarnings)
            continue;
        TMatchWarning* warning = p->FMatchWarnings->FindLastSent(m);
        if (!warning)
            continue;
        const QString time = DateTimeToDisplayText(warning->FPlayTime);
        if (warning->FStatus == mwsSent1) {
            row.lblWarn->setText(QStringLiteral("SMS sent for") + " " + time);
            row.WarnImage = 216;
        } else if (warning->FStatus == mwsSent2) {
            row.lblWarn->setText(QStringLiteral("E-mail sent for") + " " + time);
            row.WarnImage = 124;
        } else if (warning->FStatus == mwsConfirmed) {
            // A confirmed notification gets its picture only when it was about the present time.
            // Confirming an earlier time leaves WarnImage at -1.
            row.lblWarn->setText(QStringLiteral("Warned for") + " " + time);
            if (warning->FPlayTime == m->FPlayTime)
                row.WarnImage = 65;
        }
        row.ilpEmail->setProperty("imageIndex", row.WarnImage);
        // The match has moved since the notification. If a player was told 10:00 and the match is
        // now at 11:00, the line still names 10:00 and turns red.
        if (warning->FPlayTime != m->FPlayTime) {
            QPalette red = row.lblWarn->palette();
            red.setColor(QPalette::WindowText, Qt::red);
            row.lblWarn->setPalette(red);
        }
    }
}

// Returns true when the message was handed to the send hook, and false without a player, without
// the hook or when the user declines. What the hook itself achieved is not reported. Refreshing
// the lists is left to the callers, so that MailAll does it once.
bool TfrmMatchProperties::MailMatchTime(int r, bool showMailDialog)
{
    TPlayer* p = RowPlayer(r);
    const auto& send = MatchDialogHooks().SendMatchMessage;
    if (!p || !send)
        return false;
    TMatchWarning* warning = p->FMatchWarnings ? p->FMatchWarnings->FindMatchPlayTime(FMatch) : nullptr;
    // The question comes only if the notification found has the e-mail status; one sent by SMS
    // does not hold the e-mail back.
    if (warning && warning->FStatus == mwsSent2) {
        const QString question =
            QString("You have already sent an email to %1 for %2.\r\n\r\nAre you sure you want to send another email?")
                .arg(warning->FPlayer ? warning->FPlayer->FormatName() : p->FormatName(), FMatch->PlayTimeAsString());
        // Closing the question without choosing counts as No.
        if (MessageDlg(question, TMsgDlgType::mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
            return false;
    }
    send(p, FMatch, showMailDialog, emailMatch, mtEmail);
    return true;
}

void TfrmMatchProperties::MailPlayer(int r)
{
    if (MailMatchTime(r, true)) {
        ShowNotificationStatus();
        FillMessages();
    }
}

// Unlike the e-mail, no question about an earlier message comes first.
void TfrmMatchProperties::SmsPlayer(int r)
{
    TPlayer* p = RowPlayer(r);
    if (!p || !MatchDialogHooks().SendMatchMessage)
        return;
    MatchDialogHooks().SendMatchMessage(p, FMatch, true, emailOther, mtSMS);
    FillMessages();
}

// Works through the rows without opening the mail dialog. The question about a repeated e-mail can
// still come up for a player, and answering No skips that player while the loop goes on.
void TfrmMatchProperties::MailAll()
{
    for (int r = 0; r < 4; ++r)
        MailMatchTime(r, false);
    ShowNotificationStatus();
    FillMessages();
}

// An empty field or text that is no number counts as a discount of 0, so clearing the field
// removes the discount.
Currency TfrmMatchProperties::TypedDiscount(int r) const
{
    double value = 0;
    if (!TryStrToFloat(Rows[size_t(r)].edtDiscount->text(), value))
        value = 0;
    return Currency::FromDouble(value);
}

// AmountDue calculates from the player's own discount, so the typed one is lent to the player for
// the calculation and taken back. ApplyDiscounts stores it later, and cancelling the dialog needs
// nothing undone.
void TfrmMatchProperties::DiscountChanged(int r)
{
    TPlayer* p = RowPlayer(r);
    if (!p)
        return;
    const Currency stored = p->FDiscount;
    p->FDiscount = TypedDiscount(r);
    ShowAmountDue(Rows[size_t(r)].lblDue, p->AmountDue());
    p->FDiscount = stored;
}

// Makes a payment for the full amount due, calculated with the discount now in the field. With
// nothing due no payment is made and just the label is refreshed. A confirmed payment stays in the
// tournament at once and does not wait for OK or Apply.
void TfrmMatchProperties::PayPlayer(int r)
{
    TPlayer* p = RowPlayer(r);
    TTournament* t = FMatch->GetTournament();
    if (!p || !t)
        return;
    const Currency stored = p->FDiscount;
    p->FDiscount = TypedDiscount(r);
    const Currency due = p->AmountDue();
    if (due > Currency(0)) {
        // The payment joins the tournament before the dialog opens, because the dialog edits an
        // existing record. Each way out without a confirmation therefore has to delete it.
        TPayment* payment = t->Payments->Add();
        payment->SetPlayer(p);
        payment->FPaymentDate = Now();
        payment->FAmount = due;
        payment->FPaymentType = 1;
        const auto* dialog = Launchers().Find<TPaymentDialogLauncher>(PaymentPropertiesLauncher);
        // Without the payment dialog the prepared payment cannot be confirmed, so it goes again.
        if (!dialog || !(*dialog)(this, payment))
            payment->Delete();
    }
    // The stored discount returns whether or not a payment was made. Keeping the typed one is the
    // work of ApplyDiscounts.
    p->FDiscount = stored;
    ShowAmountDue(Rows[size_t(r)].lblDue, p->AmountDue());
}

void TfrmMatchProperties::PrintReceipt(int r)
{
    TPlayer* p = RowPlayer(r);
    if (!p)
        return;
    // The receipt launcher takes a list of players, so the single player is wrapped in one.
    TPlayerList players;
    players.Add(p);
    Launch<void(const TPlayerList&, bool)>(ReceiptLauncher, players, false);
}

// Rebuilds the list from the match. The items hold bare pointers to the violations, so an item
// must not outlive its violation. Clearing also loses the selection, which is why the add and edit
// methods look for their violation again afterwards.
void TfrmMatchProperties::FillCodeViolations()
{
    lvCodeViolation->clear();
    if (!FMatch->FCodeViolations)
        return;
    for (TCodeViolation* v : *FMatch->FCodeViolations) {
        auto* item = new QTreeWidgetItem(lvCodeViolation);
        item->setText(0, v->FPlayer ? v->FPlayer->LFName() : QString());
        item->setText(1, CodeViolationPenaltyName(v->FStep));
        item->setText(2, CodeViolationOffenceCode(v->FCode));
        item->setData(0, Qt::UserRole, Ptr(v));
        item->setData(0, Qt::UserRole + 1, 67);
    }
}

// The record is made first and edited in its dialog afterwards. If the user cancels, or no such
// dialog is registered, the record is deleted again.
void TfrmMatchProperties::AddCodeViolation(int offenceType)
{
    if (!FMatch->Entry1()) {
        MessageDlg("No players are available to select", TMsgDlgType::mtInformation, TMsgDlgButtons(mbOK));
        return;
    }
    TTournament* t = FMatch->GetTournament();
    if (!t)
        return;
    // Taken before the new record is linked to the match, so it cannot count itself. The number
    // follows the last one and not the count: if 1 and 3 remain after a deletion, the next is 4,
    // where the count would give 3 a second time.
    const int count = FMatch->FCodeViolations ? FMatch->FCodeViolations->Count() : 0;
    const int sortOrder = count == 0 ? 1 : FMatch->FCodeViolations->Get(count - 1)->FSortOrder + 1;
    TCodeViolation* v = t->CodeViolations->Add();
    v->SetMatch(FMatch);
    v->FSortOrder = sortOrder;
    v->FOffenceType = offenceType;
    const QString name =
        offenceType == otEntryOffence ? EntryOffencePropertiesLauncher : CodeViolationPropertiesLauncher;
    const auto* dialog = Launchers().Find<TViolationDialogLauncher>(name);
    if (dialog && (*dialog)(this, v)) {
        FillCodeViolations();
        // The items are new after the refill, so the violation is found by its pointer.
        for (int i = 0; i < lvCodeViolation->topLevelItemCount(); ++i)
            if (ItemPtr<TCodeViolation>(lvCodeViolation->topLevelItem(i)) == v) {
                lvCodeViolation->setCurrentItem(lvCodeViolation->topLevelItem(i));
                lvCodeViolation->scrollToItem(lvCodeViolation->currentItem());
            }
    } else {
        v->Delete();
    }
}

// Without a selected item nothing happens. A type other than otCodeViolation opens the entry
// offence dialog. The list is rebuilt only after the dialog confirms, since its texts are copies.
void TfrmMatchProperties::EditCodeViolation()
{
    TCodeViolation* v = ItemPtr<TCodeViolation>(lvCodeViolation->currentItem());
    if (!v)
        return;
    const QString name =
        v->FOffenceType != otCodeViolation ? EntryOffencePropertiesLauncher : CodeViolationPropertiesLauncher;
    const auto* dialog = Launchers().Find<TViolationDialogLauncher>(name);
    if (dialog && (*dialog)(this, v)) {
        FillCodeViolations();
        for (int i = 0; i < lvCodeViolation->topLevelItemCount(); ++i)
            if (ItemPtr<TCodeViolation>(lvCodeViolation->topLevelItem(i)) == v)
                lvCodeViolation->setCurrentItem(lvCodeViolation->topLevelItem(i));
    }
}

// Takes effect as soon as the user agrees, without waiting for OK or Apply.
void TfrmMatchProperties::DeleteCodeViolation()
{
    QTreeWidgetItem* item = lvCodeViolation->currentItem();
    TCodeViolation* v = ItemPtr<TCodeViolation>(item);
    if (!v)
        return;
    if (MessageDlg("Are you sure you want to delete this code violation?", TMsgDlgType::mtConfirmation,
                   TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    v->Delete();
    // Deleting the item also takes it out of the tree. Left in place, it would hold a pointer to a
    // deleted violation, which the next edit would use.
    delete item;
    // The tree may have made a neighbour current; selecting it shows which violation the next
    // click would act on.
    if (QTreeWidgetItem* focused = lvCodeViolation->currentItem())
        focused->setSelected(true);
}

// Painting is held back while the rows are rebuilt, so the list does not flicker. A link whose
// message is missing gives no row.
void TfrmMatchProperties::FillMessages()
{
    lvMessage->setUpdatesEnabled(false);
    lvMessage->clear();
    if (FMatch->FMessageMatches)
        for (TMessageMatch* link : *FMatch->FMessageMatches) {
            TTournamentMessage* message = link->FTournamentMessage;
            if (!message)
                continue;
            auto* item = new QTreeWidgetItem(lvMessage);
            item->setData(0, Qt::UserRole, Ptr(message));
            item->setData(0, Qt::UserRole + 1, MessageImage(message));
            item->setText(1, message->FMessageType == mtSMS ? "SMS" : "E-mail");
            item->setText(2, message->FPlayer ? message->FPlayer->FormatName() : QString());
            item->setText(3, DateTimeToDisplayText(message->FCreated));
        }
    lvMessage->setUpdatesEnabled(true);
}

void TfrmMatchProperties::OpenMessage()
{
    TTournamentMessage* message = ItemPtr<TTournamentMessage>(lvMessage->currentItem());
    if (!message)
        return;
    lvMessage->currentItem()->setSelected(true);
    Launch<TMessageDialogLauncher>(MessagePropertiesLauncher, this, message,
                                   static_cast<QAbstractItemView*>(lvMessage));
}

// Writes the check-in and notification pages back. The match keeps them in its own player order,
// so the rows are translated first, while values kept on the players follow the rows directly.
void TfrmMatchProperties::ApplyPlayerPages()
{
    TMatch* m = FMatch;
    const bool reversed = m->FReverseHomeAway;
    // Row of each of the match's own players.
    const auto rowOf = [reversed](int matchPlayer) { return reversed ? (matchPlayer + 2) % 4 : matchPlayer; };
    // Bits 0 to 3 hold the presence and bits 4 to 7 the warnings. With the first two players
    // present and the first one warned the word is 1 + 2 + 16 = 19.
    int status = 0;
    for (int k = 0; k < 4; ++k) {
        const TPlayerRow& row = Rows[size_t(rowOf(k))];
        if (row.chkAanwezig->isChecked())
            status |= 1 << k;
        if (row.chkWaarschuw->isChecked())
            status |= 1 << (k + 4);
    }
    m->FStatus = status;
    // These are the match's own players and not the dialog's Player1 to Player4, so that index k
    // means the same as in the bits above.
    TPlayer* matchPlayers[] = {m->Player1(), m->Player2(), m->Player3(), m->Player4()};
    for (int k = 0; k < 4; ++k)
        if (matchPlayers[k])
            m->SetPlayerWarned(matchPlayers[k], Rows[size_t(rowOf(k))].chkWaarschuw->isChecked());
    // A hidden box says nothing about the player and must not overwrite his value. A player whose
    // value is unchanged is not saved.
    for (int r = 0; r < 4; ++r)
        if (TPlayer* p = RowPlayer(r); p && !Rows[size_t(r)].chkFirstCheckIn->isHidden() &&
                                       Rows[size_t(r)].chkFirstCheckIn->isChecked() != p->FFirstCheckIn) {
            p->FFirstCheckIn = Rows[size_t(r)].chkFirstCheckIn->isChecked();
            p->Save();
        }
    const TTournament* t = m->GetTournament();
    if (t && t->FCheckInType == 1)
        for (int r = 0; r < 4; ++r)
            if (TPlayer* p = RowPlayer(r)) {
                p->FCheckedIn = Rows[size_t(r)].chkAanwezig->isChecked();
                p->Save();
            }
}

// Makes the typed discounts permanent; until now they were lent to the player for a calculation.
// Players whose discount is unchanged are not saved again.
void TfrmMatchProperties::ApplyDiscounts()
{
    for (int r = 0; r < 4; ++r) {
        TPlayer* p = RowPlayer(r);
        if (!p)
            continue;
        const Currency typed = TypedDiscount(r);
        if (typed != p->FDiscount) {
            p->FDiscount = typed;
            p->Save();
        }
    }
}
