// Composing player messages: the chosen players, the selected player, first matches and one match.
#include "views/messages/PlayerMessages.h"

#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "foundation/VersionInfo.h"
#include "model/OrvaneTournament.h"
#include "model/players/Messages.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "views/ListPages.h"
#include "views/ViewHost.h"
#include "views/messages/MessageLaunchers.h"
#include "views/messages/MessagesView.h"
#include "views/players/PlayersView.h"

#include <QApplication>

namespace {
// Composes e-mails and text messages to players by filling a request and handing it to a dialog
// found by name. Each command first checks what sending or addressing needs, then settles the
// players, launches the dialog and ends in Composed, which refills the messages view and offers to
// send. SendMatchMessage stands apart: it writes the body itself from the match's time and the
// time last confirmed, and leaves out Composed.
QString DateAndTime(double value)
{
    return DateToDisplayText(value) + QLatin1Char(' ') + TimeToDisplayText(value);
}

// Qt stacks override cursors, so each one set must be restored exactly once. Tying the pair to a
// scope ensures that on every way out.
struct TComposeWaitCursor {
    TComposeWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TComposeWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The players chosen in the selection dialog; false when it was cancelled or is not there.
bool ChoosePlayers(QWidget* owner, QList<TPlayer*>& players)
{
    auto launcher = Launchers().Find<TSelectPlayersLauncher>(SelectPlayersName());
    return launcher && (*launcher)(owner, players);
}

bool MailPlayers(QWidget* owner, TMailPlayersRequest& request)
{
    auto launcher = Launchers().Find<TMailPlayersLauncher>(MailPlayersName());
    return launcher && (*launcher)(owner, request);
}

// Needs an open tournament. The mail command passes true for emailOnly and the text message
// command false.
void RebuildFirstMatchLists(const QList<TPlayer*>& players, bool emailOnly)
{
    TPlayerList list;
    for (TPlayer* player : players)
        list.Add(player);
    ::Tournament->MakeFirstMatchList(&list, false, emailOnly);
}
} // namespace

TPlayerMessages::TPlayerMessages(TViewHost& host, TPlayersView& players, TMessagesView& messages)
    : FHost(host), FPlayers(players), FMessages(messages)
{
    AttachCommands();
}

TPlayerMessages::~TPlayerMessages() = default;

void TPlayerMessages::AttachCommands()
{
    const auto attach = [this](const char* name, std::function<void()> handler) {
        FCommands.Attach(name, std::move(handler));
    };
    const TLaunchers& l = Launchers();
    const bool mail = l.Has(MailPlayersName());
    const bool select = l.Has(SelectPlayersName());
    // Mailing chosen players takes two dialogs, one to choose and one to compose. The
    // single-player commands below need only the second, as the players view supplies the player.
    if (mail && select) {
        attach("PlayersMail", [this] { PlayersMail(); });
        attach("PlayersSMS", [this] { PlayersSMS(); });
    }
    if (mail) {
        attach("PlayerSendEmail", [this] { PlayerSendEmail(); });
        attach("PlayerSendSMS", [this] { PlayerSendSMS(); });
    }
    if (select && l.Has(FirstMatchMailName()))
        attach("ReportFirstMatchMail", [this] { ReportFirstMatchMail(); });
    if (select && l.Has(FirstMatchSMSName()))
        attach("ReportFirstMatchSMS", [this] { ReportFirstMatchSMS(); });
}

QWidget* TPlayerMessages::Window() const
{
    // The list is held by a guarded pointer and may be gone already; the dialogs then get no
    // owner.
    return FMessages.lvMessage() ? FMessages.lvMessage()->window() : nullptr;
}

bool TPlayerMessages::CheckCountryCode()
{
    if (!Configuration().CountryCode.isEmpty())
        return true;
    ShowInformation(QStringLiteral("Please set the correct country code in the program options"));
    if (TCommandAction* options = FHost.Actions().Find(QStringLiteral("ExtraOptions")))
        options->Run();
    // The answer stays false even when the user has just set the code, so the command must be
    // started again.
    return false;
}

void TPlayerMessages::Composed()
{
    // The list is refilled first, so new messages have their rows when the question appears and
    // when sending starts.
    FMessages.ShowMessages();
    FMessages.CheckUnsentMessages();
}

void TPlayerMessages::PlayersMail()
{
    // Checked before the selection dialog, so nobody chooses players only to learn that there is
    // no mail server.
    if (!FMessages.CheckMailServer())
        return;
    QList<TPlayer*> players;
    if (!ChoosePlayers(Window(), players))
        return;
    TMailPlayersRequest request;
    request.Players = players;
    MailPlayers(Window(), request);
    // Runs whatever MailPlayers returned, so the offer to send can also come up for messages left
    // unsent earlier. PlayerSendEmail does this only after a true result.
    Composed();
}

void TPlayerMessages::PlayersSMS()
{
    if (!CheckCountryCode())
        return;
    QList<TPlayer*> players;
    if (!ChoosePlayers(Window(), players))
        return;
    TMailPlayersRequest request;
    request.MessageType = mtSMS;
    request.Players = players;
    MailPlayers(Window(), request);
    Composed();
}

void TPlayerMessages::PlayerSendEmail()
{
    TPlayer* player = FPlayers.SelectedPlayer();
    if (!player || !FMessages.CheckMailServer())
        return;
    const QString name = player->FFirstName + QLatin1Char(' ') + player->FName;
    // A missing address and a malformed one are told apart, so the user knows whether to add or to
    // correct it.
    if (player->FEmail.trimmed().isEmpty()) {
        ShowInformation(QStringLiteral("%1 does not have an email-address.").arg(name));
        return;
    }
    if (!IsValidEmailAddress(player->FEmail)) {
        ShowInformation(QStringLiteral("%1 does not have a valid email-address.").arg(name));
        return;
    }
    TMailPlayersRequest request;
    request.Players = {player};
    if (MailPlayers(Window(), request))
        Composed();
}

void TPlayerMessages::PlayerSendSMS()
{
    TPlayer* player = FPlayers.SelectedPlayer();
    if (!player || !CheckCountryCode())
        return;
    // Tests the normalised number, the form Addressee shows, and not the raw field. That needs the
    // country code, which is why it is checked first.
    if (NormalizePhoneNumber(player->FMobile, Configuration().CountryCode).isEmpty()) {
        ShowInformation(QStringLiteral("%1 does not have a mobile number.")
                            .arg(player->FFirstName + QLatin1Char(' ') + player->FName));
        return;
    }
    TMailPlayersRequest request;
    request.MessageType = mtSMS;
    request.Players = {player};
    MailPlayers(Window(), request);
    Composed();
}

void TPlayerMessages::ReportFirstMatchMail()
{
    QList<TPlayer*> players;
    if (!ChoosePlayers(Window(), players))
        return;
    {
        // The inner braces end the wait cursor before the dialog opens; it would otherwise stay on
        // while the user works there.
        TComposeWaitCursor wait;
        RebuildFirstMatchLists(players, true);
    }
    Launch<TFirstMatchMailLauncher>(FirstMatchMailName(), Window(), players);
    Composed();
}

void TPlayerMessages::ReportFirstMatchSMS()
{
    if (!CheckCountryCode())
        return;
    QList<TPlayer*> players;
    if (!ChoosePlayers(Window(), players))
        return;
    // The lists must be rebuilt for these players before the dialog is launched.
    RebuildFirstMatchLists(players, false);
    Launch<TFirstMatchSMSLauncher>(FirstMatchSMSName(), players);
    Composed();
}

double TPlayerMessages::PreviousConfirmedTime(TPlayer& player, TMatch& match)
{
    // The match's warnings are brought up to date before the player's list is searched for this
    // match.
    match.CheckMatchWarnings();
    const TMatchWarning* warning = player.FMatchWarnings->FindMatchPlayTime(&match);
    const TMatchWarning* confirmation = warning ? warning->LastConfirmation() : nullptr;
    const double previous = confirmation ? confirmation->FPlayTime : 0;
    // Confirmed for 10:00 and still at 10:00 gives 0, as there is nothing new to tell. Moved to
    // 11:00 it gives 10:00, and so does a match that has lost its time, which the body then calls
    // cancelled.
    return previous == match.FPlayTime ? 0 : previous;
}

QStringList TPlayerMessages::MatchMessageBody(const TPlayer& player, const TMatch& match, double previousTime)
{
    QStringList lines;
    lines << player.FFirstName + QLatin1Char(' ') + player.FName;
    lines << QString();
    // A match without a draw still gets an empty line, so the body always has four lines.
    lines << (match.FDraw ? match.FDraw->DrawName() : QString());
    const bool scheduled = match.FPlayTime != 0;
    const bool previous = previousTime != 0;
    // The two times give four cases: both set means moved, only the match's time means scheduled,
    // only the earlier one means cancelled, and neither means not scheduled yet.
    if (scheduled && previous)
        lines << QStringLiteral("Your match for %1 has been moved to %2.")
                     .arg(DateAndTime(previousTime), DateAndTime(match.FPlayTime));
    else if (scheduled)
        lines << QStringLiteral("Your match is scheduled for %1.").arg(match.PlayTimeAsString());
    else if (previous)
        lines << QStringLiteral("Your match for %1 has been cancelled").arg(DateAndTime(previousTime));
    else
        lines << QStringLiteral("Your match has not been scheduled yet.");
    return lines;
}

bool TPlayerMessages::SendMatchMessage(TPlayer* player, TMatch* match, bool sendAtOnce, TEmailType emailType,
                                       TMessageType messageType)
{
    if (!player || !match)
        return false;
    // Only text messages are checked here; an e-mail goes on without a call to CheckMailServer.
    if (messageType == mtSMS && !CheckCountryCode())
        return false;
    const double previous = PreviousConfirmedTime(*player, *match);
    TMailPlayersRequest request;
    request.Players = {player};
    request.MessageType = messageType;
    request.EmailType = emailType;
    request.ShowSummary = false;
    request.Match = match;
    request.Body = MatchMessageBody(*player, *match, previous);
    request.CreateAtOnce = sendAtOnce;
    const bool done = MailPlayers(Window(), request);
    // For a message created at once the answer is whether the mail dialog is registered. The
    // dialog's own result counts only when the user was to see it.
    return sendAtOnce ? Launchers().Has(MailPlayersName()) : done;
}
