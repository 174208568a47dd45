/*
 * Asks whether the program may close and, where a window can be answered, offers to finish
 * outstanding online work first. ConfirmProgramClose chooses between a plain message and the
 * dialog. In the dialog, the three work buttons run main window commands by name and then refresh
 * their state from the global tournament, while Yes may put one more question about unpublished
 * changes before the dialog is accepted. That tournament can be missing or closed, so its state is
 * tested before its counters are read.
 */
#include "online/ui/ConfirmClose.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/MessagePrompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The counters and per-file settings below belong to an open file: after a close they are gone.
bool TournamentOpen()
{
    // The order matters: the pointer is tested before it is followed. A tournament that is still
    // active but has tsClosed in its state counts as not open.
    return ::Tournament && ::Tournament->Active() && !::Tournament->State().Contains(tsClosed);
}

bool CommandHidden(const char* name)
{
    const TActionManager* actions = MainActionManager();
    const TCommandAction* action = actions ? actions->Find(QLatin1String(name)) : nullptr;
    // A missing action manager or an unknown name also counts as hidden, so no button is shown for
    // a command that RunCommand could not find.
    return !action || !action->isVisible();
}

// Draws changed since the last publication only wait for the next one once the tournament was published:
// on the site itself, or with its results to the federation.
bool EverPublished(const TTournament& t)
{
    // Zero means never in all three values, and a single one that is set is enough.
    return t.FPublishedUntil > 0 || ReadSettingFloat(QStringLiteral("LastPublication"), 0) != 0 ||
           ReadSettingFloat(QStringLiteral("LastPublicationCompleted"), 0) != 0;
}

QString MomentText(const char* setting)
{
    const double moment = ReadSettingFloat(QLatin1String(setting), 0);
    return moment == 0 ? QStringLiteral("Never") : DateTimeToDisplayText(moment);
}
} // namespace

TfrmConfirmClose::TfrmConfirmClose(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmConfirmClose"));
    setWindowTitle(QStringLiteral("Confirm"));
    setMinimumWidth(380);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setWordWrap(true);
    layout->addWidget(lblCaption);
    auto* work = new QHBoxLayout;
    const auto button = [this, work](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default, so one with the focus would take the Enter
        // key. Turning that off here leaves Enter to Yes when a work button has the focus.
        b->setAutoDefault(false);
        work->addWidget(b);
        return b;
    };
    btnSendMessages = button("btnSendMessages", QStringLiteral("Send Messages"));
    btnBackup = button("btnBackup", QStringLiteral("Make Backup"));
    btnPublish = button("btnPublish", QStringLiteral("Publish Now"));
    layout->addLayout(work);
    auto* answers = new QHBoxLayout;
    answers->addStretch();
    btnYes = new QPushButton(QStringLiteral("&Yes"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnYes->setDefault(true);
    btnNo = new QPushButton(QStringLiteral("&No"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    answers->addWidget(btnYes);
    answers->addWidget(btnNo);
    layout->addLayout(answers);

    connect(btnSendMessages, &QPushButton::clicked, this, [this] { RunCommand("MessagesSend"); });
    connect(btnBackup, &QPushButton::clicked, this, [this] { RunCommand("TournamentBackup"); });
    connect(btnPublish, &QPushButton::clicked, this, [this] { RunCommand("InternetPublish"); });
    connect(btnYes, &QPushButton::clicked, this, [this] { YesClick(); });
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);

    btnSendMessages->setVisible(!CommandHidden("MessagesSend"));
    const int edition = Edition();
    // Editions 1, 2, 6, 7 and 8 never get the publish button. Edition 3, for example, gets it as
    // long as the InternetPublish command is visible.
    const bool publishEdition = edition != 1 && edition != 2 && edition != 6 && edition != 7 && edition != 8;
    btnPublish->setVisible(publishEdition && !CommandHidden("InternetPublish"));
    if (TournamentOpen())
        ShowStatus();
    else
        for (QPushButton* b : {btnSendMessages, btnBackup, btnPublish}) {
            b->setEnabled(false);
            b->setToolTip(QString());
        }
}

void TfrmConfirmClose::ShowStatus()
{
    if (!TournamentOpen())
        return;
    int unsent = 0;
    // Each comparison adds 0 or 1: with three messages of which two are mstNotSent, unsent becomes
    // 2, the button is enabled and its hint names 2 messages.
    for (const TTournamentMessage* message : *::Tournament->TournamentMessages)
        unsent += message->FStatus == mstNotSent;
    btnSendMessages->setEnabled(unsent > 0);
    btnSendMessages->setToolTip(QStringLiteral("You have %1 unsent messages").arg(unsent));
    btnBackup->setEnabled(true);
    btnBackup->setToolTip(QStringLiteral("Last backup: %1").arg(MomentText("LastBackup")));
    btnPublish->setEnabled(true);
    btnPublish->setToolTip(QStringLiteral("Last publication: %1").arg(MomentText("LastPublication")));
}

void TfrmConfirmClose::RunCommand(const char* name)
{
    if (TActionManager* actions = MainActionManager())
        if (TCommandAction* action = actions->Find(QLatin1String(name)))
            action->Execute();
    // The command may have changed the counts or dates, so the buttons are read afresh. ShowStatus
    // tests for an open tournament again, because the one from before the command need not still
    // be there.
    ShowStatus();
}

void TfrmConfirmClose::YesClick()
{
    // Without an open tournament nothing is left to publish.
    if (!TournamentOpen()) {
        accept();
        return;
    }
    const TTournament* t = ::Tournament;
    QString question;
    // At most one question is asked, and draws go before matches. With 2 changed draws and 3
    // waiting results, a tournament published before gets the draws question; one never published
    // skips it and gets the matches question.
    if (t->FNumDrawsChanged > 0 && EverPublished(*t))
        question = QStringLiteral(
            "You still need to publish some updated draws. Are you sure you want to close without publishing?");
    else if (t->FNumResultsAutoPublished > 0)
        question = QStringLiteral(
            "You still need to publish some updated matches. Are you sure you want to close without publishing?");
    // An empty question means nothing is waiting, and the short circuit then accepts without a
    // message. Answering No rejects the whole dialog, so the program stays open.
    if (question.isEmpty() || MessageDlg(question, TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes)
        accept();
    else
        reject();
}

bool ConfirmProgramClose(QWidget* owner, const QString& question)
{
    // Without a screen nobody can answer a window: the question then goes the way of every other message,
    // which answers it by default (a script's "--quit" must not wait for ever).
    if (!CloseIsConfirmedByWindow())
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    TfrmConfirmClose dialog(owner);
    dialog.lblCaption->setText(question);
    // Escape or the window's close button ends the dialog as rejected, which counts as No.
    return dialog.exec() == QDialog::Accepted;
}

bool CloseIsConfirmedByWindow()
{
    // Both conditions are needed to skip the window: a headless platform and a prompter that is
    // the message box one. With another kind of prompter the window is used even when headless.
    return !(IsHeadlessPlatform() && dynamic_cast<TMessageBoxPrompter*>(&Prompter()));
}
