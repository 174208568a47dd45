#pragma once
// The dialogs and services of other parts that the messages view and the composing commands reach by name
// through the launcher registry (platform/ui/Launchers.h): their names and the signatures their launchers are
// registered with. The online service's dialogs land with that service; until then the commands that need
// them stay disabled.
#include "model/core/ModelTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TMatch;
class TPlayer;
class TTournamentMessage;

// The program options on a page, modally (registered by the main window).
using TProgramOptionsLauncher = void(QWidget*, int page);
inline QString ProgramOptionsName()
{
    return QStringLiteral("ProgramOptions");
}

// Players chosen from the tournament's players; true on OK.
using TSelectPlayersLauncher = bool(QWidget*, QList<TPlayer*>& players);
inline QString SelectPlayersName()
{
    return QStringLiteral("SelectPlayers");
}

// What the mail-players dialog is opened with: its players, the kind of message, whether it shows its
// summary, the match it is about and the body it starts with (none: its own). With CreateAtOnce the
// dialog creates the messages without being shown.
struct TMailPlayersRequest {
    QList<TPlayer*> Players;
    TMessageType MessageType = mtEmail;
    TEmailType EmailType = emailOther;
    bool ShowSummary = true;
    TMatch* Match = nullptr;
    QStringList Body;
    bool CreateAtOnce = false;
};
// True when the dialog closed with OK (or, at once, when it created the messages).
using TMailPlayersLauncher = bool(QWidget*, TMailPlayersRequest& request);
inline QString MailPlayersName()
{
    return QStringLiteral("MailPlayers");
}

// "Send Messages": sends the unsent messages through the online service, modally.
using TMessageWizardLauncher = void(QWidget*);
inline QString MessageWizardName()
{
    return QStringLiteral("MessageWizard");
}

// Fetches the replies to the sent messages from the online service.
using TPickupMessageRepliesLauncher = void(QWidget*);
inline QString PickupMessageRepliesName()
{
    return QStringLiteral("PickupMessageReplies");
}

// Confirms a message with the online service's rule: status Confirmed and its matches confirmed.
using TConfirmMessageLauncher = void(TTournamentMessage*);
inline QString ConfirmTournamentMessageName()
{
    return QStringLiteral("ConfirmTournamentMessage");
}

// "First Match E-mail" for the players whose first-match lists were just rebuilt, modally.
using TFirstMatchMailLauncher = void(QWidget*, const QList<TPlayer*>& players);
inline QString FirstMatchMailName()
{
    return QStringLiteral("FirstMatchMail");
}

// Creates the first-match text messages of the players.
using TFirstMatchSMSLauncher = void(const QList<TPlayer*>& players);
inline QString FirstMatchSMSName()
{
    return QStringLiteral("FirstMatchSMS");
}
