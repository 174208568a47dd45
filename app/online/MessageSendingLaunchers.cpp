/*
 * Connects the message dialogs to launcher names and attaches the command that mails chosen
 * players all their matches. The dialogs are modal locals, so each lives only for its launch.
 * Messages about a match take a different path: the list of players not warned calls back into
 * ComposeMatchMessage, which hands over to the messages part of the main views.
 */
#include "app/online/MessageSendingLaunchers.h"

#include "app/commands/CommandHost.h"
#include "app/commands/ReportPlayerPicker.h"
#include "online/ui/MailPlayers.h"
#include "online/ui/MatchMails.h"
#include "online/ui/MessageWizard.h"
#include "online/ui/PlayerNotWarned.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/messages/MessageLaunchers.h"
#include "views/messages/MessagesView.h"
#include "views/messages/PlayerMessages.h"
#include "views/players/PlayerLaunchers.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Copies the request into a fresh mail form. With CreateAtOnce the messages are created without
// the form being shown and the result is true; otherwise true means the user accepted the form. An
// empty request body leaves the form's own text alone.
bool OpenMailPlayers(QWidget* parent, TMailPlayersRequest& request)
{
    TfrmMailPlayers form(parent);
    form.SetPlayerList(request.Players);
    form.SetEmailType(request.EmailType);
    form.ShowSummary = request.ShowSummary;
    form.Match = request.Match;
    if (!request.Body.isEmpty())
        form.MemoBody->setPlainText(request.Body.join(QLatin1Char('\n')));
    form.SetMessageType(request.MessageType);
    if (request.CreateAtOnce) {
        form.CreateMessages();
        return true;
    }
    return form.exec() == QDialog::Accepted;
}

// SendMatchMessage takes the opposite flag, so showMailDialog is negated: true here arrives there
// as false. Returns false when there are no main views.
bool ComposeMatchMessage(TPlayer* player, TMatch* match, bool showMailDialog, TEmailType emailType,
                         TMessageType messageType)
{
    TMainViews* views = MainViews();
    return views && views->PlayerMessages().SendMatchMessage(player, match, !showMailDialog, emailType, messageType);
}

} // namespace

void RegisterMessageSendingLaunchers(TCommandHost& window)
{
    TLaunchers& l = Launchers();
    l.Register<TMailPlayersLauncher>(MailPlayersName(), OpenMailPlayers);
    l.Register<TMessageWizardLauncher>(MessageWizardName(), [](QWidget* parent) {
        TfrmMessageWizard wizard(parent);
        wizard.exec();
    });
    l.Register<TFirstMatchMailLauncher>(FirstMatchMailName(), [](QWidget* parent, const QList<TPlayer*>&) {
        // The players' first-match lists were just rebuilt by the command; the mail follows every list.
        TfrmEersteTijdenMail dialog(parent);
        dialog.exec();
    });
    l.Register<TPlainDialogLauncher>(PlayerNotWarnedName(), [](QWidget* parent) {
        TfrmPlayerNotWarned dialog(parent);
        // Must be set before exec, since the dialog sends its messages through this callback while
        // it is open.
        dialog.OnSendMatchMessage = ComposeMatchMessage;
        dialog.exec();
    });
    THostPointer owner(window);
    window.ActionManager().Attach(QStringLiteral("ReportAllPlayerMatchesMail"), [owner] {
        if (!ReportTournamentOpen())
            return;
        TPlayerList players;
        if (!ChooseReportPlayers(owner.Owner(), players))
            return;
        {
            TfrmMailAllMatches dialog(owner.Owner());
            for (TPlayer* player : players)
                dialog.PlayerList << player;
            dialog.exec();
        }
        // The dialog's result is not looked at: the list is reloaded and unsent messages are
        // checked after a cancel too. The views are fetched here, after the modal dialog, and may
        // be absent.
        if (TMainViews* views = MainViews()) {
            views->MessagesView().ShowMessages();
            views->MessagesView().CheckUnsentMessages();
        }
    });
}
