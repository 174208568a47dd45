/*
 * Lists the player database rows that have an email address and turns the listed rows into email
 * messages of the current tournament, in a wizard of two pages. A change to a filter control runs
 * Refill, which reads the controls through Filter and hands the matching row ids to the model; the
 * second page takes the subject and body. Finish runs CreateMessages over all the listed rows,
 * whatever is selected in the list, so the filters alone decide who is considered. The global
 * Tournament and DM can be absent and are checked before use.
 */
#include "players/database/EmailPlayerDatabase.h"

#include "database/Datamod.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/VersionInfo.h"
#include "model/OrvaneTournament.h"
#include "model/finance/TournamentInformation.h"
#include "model/players/Messages.h"
#include "online/MailTemplate.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"
#include "players/database/PlayerDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The tournament or its information object can be missing. The name is then empty, and so is the
// subject that the constructor proposes.
QString MailTournamentName()
{
    const TTournament* t = ::Tournament;
    return t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
}

void ShowMailDateValidity(QLineEdit* edit, bool valid)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, valid ? Qt::black : Qt::red);
    edit->setPalette(palette);
}

} // namespace

TfrmEmailPlayerDatabase::TfrmEmailPlayerDatabase(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEmailPlayerDatabase"));
    setWindowTitle(QStringLiteral("Email Player Database"));
    setProperty("HelpContext", 12100);
    pcWizard = new QStackedWidget(this);
    pcWizard->setObjectName(QStringLiteral("pcWizard"));

    auto* selection = new QWidget(pcWizard);
    auto* filters = new QGridLayout;
    // Creates the control, stores it in the member passed by reference and returns it, so that one
    // addWidget call both builds and places it. The edit helper below works the same way.
    auto box = [selection](QCheckBox*& b, const char* name, const QString& caption) {
        b = new QCheckBox(caption, selection);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto edit = [](QWidget* page, QLineEdit*& e, const char* name) {
        e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // A label and its edit share a grid row: the label uses row as it stands and the edit after it
    // advances it. A control that spans both columns advances it at once.
    int row = 0;
    filters->addWidget(box(chkMen, "chkMen", QStringLiteral("Men")), row++, 0, 1, 2);
    filters->addWidget(box(chkWomen, "chkWomen", QStringLiteral("Women")), row++, 0, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Dob From:"), selection), row, 0);
    filters->addWidget(edit(selection, edtMinDob, "edtMinDob"), row++, 1);
    filters->addWidget(new QLabel(QStringLiteral("Dob To:"), selection), row, 0);
    filters->addWidget(edit(selection, edtMaxDob, "edtMaxDob"), row++, 1);
    filters->addWidget(new QLabel(QStringLiteral("Club:"), selection), row, 0);
    filters->addWidget(edit(selection, edtClub, "edtClub"), row++, 1);
    filters->addWidget(box(chkNotEntered, "chkNotEntered", QStringLiteral("Not Entered")), row++, 0, 1, 2);
    lblCount = new QLabel(selection);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    filters->addWidget(lblCount, row++, 0, 1, 2);
    // row now stands one past the last control, so this empty row takes the spare height and keeps
    // the filters together at the top.
    filters->setRowStretch(row, 1);
    lvMember = new QTreeView(selection);
    lvMember->setObjectName(QStringLiteral("lvMember"));
    lvMember->setRootIsDecorated(false);
    lvMember->setUniformRowHeights(true);
    lvMember->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The flags ask for the Email column and leave out the Entered column.
    FModel = new TPlayerDBRowsModel(this, true, false);
    lvMember->setModel(FModel);
    auto* selectionRow = new QHBoxLayout(selection);
    selectionRow->addLayout(filters);
    selectionRow->addWidget(lvMember, 1);
    pcWizard->addWidget(selection);

    auto* mail = new QWidget(pcWizard);
    auto* mailRows = new QVBoxLayout(mail);
    mailRows->addWidget(new QLabel(QStringLiteral("Subject:"), mail));
    mailRows->addWidget(edit(mail, edtSubject, "edtSubject"));
    mailRows->addWidget(new QLabel(QStringLiteral("Body:"), mail));
    MemoBody = new QPlainTextEdit(mail);
    MemoBody->setObjectName(QStringLiteral("MemoBody"));
    mailRows->addWidget(MemoBody, 1);
    pcWizard->addWidget(mail);

    auto button = [this](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter in an edit does not press one of the wizard buttons.
        b->setAutoDefault(false);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(btnHelp, "btnHelp", QStringLiteral("Help")));
    buttons->addStretch(1);
    buttons->addWidget(button(btnBack, "btnBack", QStringLiteral("< Back")));
    buttons->addWidget(button(btnNext, "btnNext", QStringLiteral("Next >")));
    buttons->addWidget(button(btnCancel, "btnCancel", QStringLiteral("Cancel")));
    auto* root = new QVBoxLayout(this);
    root->addWidget(pcWizard, 1);
    root->addLayout(buttons);

    // Connected after FModel and lblCount exist, because Refill uses both as soon as a control
    // changes.
    for (QCheckBox* b : {chkMen, chkWomen, chkNotEntered})
        connect(b, &QCheckBox::toggled, this, &TfrmEmailPlayerDatabase::Refill);
    for (QLineEdit* e : {edtMinDob, edtMaxDob, edtClub})
        connect(e, &QLineEdit::textChanged, this, &TfrmEmailPlayerDatabase::Refill);
    connect(btnNext, &QPushButton::clicked, this, &TfrmEmailPlayerDatabase::NextClick);
    connect(btnBack, &QPushButton::clicked, this, &TfrmEmailPlayerDatabase::BackClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    edtSubject->setText(MailTournamentName());
    pcWizard->setCurrentIndex(0);
    UpdateButtons();
    Refill();
    resize(900, 520);
}

void TfrmEmailPlayerDatabase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The rows are read again, since the database or the tournament's players can have changed
    // after the constructor filled the list.
    Refill();
    // Once per opening, not each time the wizard gets the focus back from its own message boxes.
    if (FNoticeShown)
        return;
    FNoticeShown = true;
    // The zero timer lets the show event finish before the modal box opens. With the dialog as
    // context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [] {
        ShowInformation(QStringLiteral("Attention: You cannot send player DB emails through the tournament website "
                                       "due to the increased amount of spam being sent.\r\nYou can only send these "
                                       "emails through a SMTP-mailserver.") +
                        QStringLiteral("\r\n\r\n") +
                        QStringLiteral("For large mailings a bulk-mail service such as Mailchimp "
                                       "(https://mailchimp.com) is recommended."));
    });
}

// Reads the controls into a filter and also recolours the two date edits, although it is const. A
// text that cannot be read as a date turns red and gives 0, which the query takes as no limit, so
// a half-typed date widens the list and does not empty it.
TPlayerDBFilter TfrmEmailPlayerDatabase::Filter() const
{
    TPlayerDBFilter f;
    f.Gender = PairChoice(chkMen->isChecked(), chkWomen->isChecked());
    bool ok = false;
    f.MinDob = PlayerDBDate(edtMinDob->text(), &ok);
    // A blank edit is not an error: it means no limit and stays black.
    ShowMailDateValidity(edtMinDob, ok || edtMinDob->text().trimmed().isEmpty());
    f.MaxDob = PlayerDBDate(edtMaxDob->text(), &ok);
    ShowMailDateValidity(edtMaxDob, ok || edtMaxDob->text().trimmed().isEmpty());
    f.ClubContains = edtClub->text();
    // Fixed to the rows with an email, since a row without one cannot get a message.
    f.Email = 1;
    f.NotEntered = chkNotEntered->isChecked();
    // The member numbers are collected when the box is ticked and not otherwise; without a
    // tournament the list stays empty and the query drops the condition.
    if (f.NotEntered && ::Tournament)
        f.TournamentMemberIDs = TournamentMemberIDs(*::Tournament);
    return f;
}

void TfrmEmailPlayerDatabase::Refill()
{
    // A null connection gives an empty id list, so the dialog then shows 0 players.
    TDBConnection* connection = DM && DM->ADOConnection2.Connected() ? &DM->ADOConnection2 : nullptr;
    FModel->SetRows(connection, ReadPlayerDBIDs(connection, Filter()));
    const int count = RowCount();
    lblCount->setText(count == 1 ? QStringLiteral("1 player selected")
                                 : QStringLiteral("%1 players selected").arg(count));
}

int TfrmEmailPlayerDatabase::RowCount() const
{
    return FModel->Count();
}

const TPlayerDBRow& TfrmEmailPlayerDatabase::Row(int index) const
{
    return FModel->Row(index);
}

void TfrmEmailPlayerDatabase::UpdateButtons()
{
    // Page 0 has no page before it, so Back is off there; on the mail page the same button that
    // led forward finishes the wizard.
    const bool first = pcWizard->currentIndex() == 0;
    btnBack->setEnabled(!first);
    btnNext->setText(first ? QStringLiteral("Next >") : QStringLiteral("Finish"));
}

void TfrmEmailPlayerDatabase::BackClick()
{
    pcWizard->setCurrentIndex(0);
    UpdateButtons();
}

void TfrmEmailPlayerDatabase::NextClick()
{
    if (pcWizard->currentIndex() == 0) {
        pcWizard->setCurrentIndex(1);
        UpdateButtons();
        return;
    }
    // A refused subject or body gives -1 and keeps the wizard open with the typed text. A result
    // of 0, when no message came about, closes it like a higher count.
    if (CreateMessages() >= 0)
        accept();
}

int TfrmEmailPlayerDatabase::CreateMessages()
{
    if (edtSubject->text().trimmed().isEmpty()) {
        ShowInformation(QStringLiteral("Please enter a subject."));
        return -1;
    }
    if (MemoBody->toPlainText().trimmed().isEmpty()) {
        ShowInformation(QStringLiteral("You cannot send a blank email."));
        return -1;
    }
    TTournament* t = ::Tournament;
    if (!t || !DM || !DM->ADOConnection2.Connected())
        return 0;
    int created = 0;
    {
        // The inner block ends before the closing message, so the guard has put the normal cursor
        // back by the time that box opens. It also does so when an error leaves the block.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct TRestore {
            ~TRestore() { QApplication::restoreOverrideCursor(); }
        } restore;
        TDBQuery q(&DM->ADOConnection2);
        // One query over the whole table serves the loop below, which moves it to each listed row
        // by id.
        q.SetSQL(QStringLiteral("select * from players"));
        q.Open();
        TStringList html;
        LoadStringsFromArchive(html, QStringLiteral("mail\\zj_mail.htm"));
        // The typed text is split once and used twice: with a break tag after each line it fills
        // the template, and joined with CR LF it becomes the plain text. Two typed lines give two
        // template lines and a plain text with one CR LF between them.
        const QStringList typed = MemoBody->toPlainText().split(QLatin1Char('\n'));
        TStringList body;
        for (const QString& line : typed)
            body.Add(line + QStringLiteral("<BR>"));
        // Expanded once, ahead of the loop, so the messages share one text and nothing in it
        // depends on the player.
        ExpandMailTemplate(html, MailTournamentName(), nullptr, &body, nullptr, nullptr);
        QStringList htmlLines;
        for (int i = 0; i < html.Count(); ++i)
            htmlLines << html.Strings(i);
        const QString htmlText = htmlLines.join(QStringLiteral("\r\n"));
        const QString plainText = typed.join(QStringLiteral("\r\n"));
        for (int i = 0; i < RowCount(); ++i) {
            // A row deleted since the list was filled is passed over, and so is one whose address
            // is blank or not valid. The number created can therefore be lower than the number of
            // players shown.
            if (!q.Locate(QStringLiteral("id"), Row(i).ID))
                continue;
            const QString email = q.FieldByName(QLatin1String("email")).AsString();
            if (email.trimmed().isEmpty() || !IsValidEmailAddress(email.trimmed()))
                continue;
            TTournamentMessage* message = t->TournamentMessages->Add();
            message->FMessageType = mtEmail;
            message->FEmailType = emailOther;
            message->FEmail = email;
            message->FPlainText = plainText;
            message->FHTML = htmlText;
            message->FSubject = edtSubject->text();
            message->FCreated = Now();
            // Saved one by one, so an error halfway leaves the messages made before it in the
            // tournament.
            message->Save();
            ++created;
        }
    }
    if (created > 0)
        ShowInformation(QStringLiteral("%1 message(s) created.").arg(created));
    return created;
}
