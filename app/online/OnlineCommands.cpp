/*
 * Puts the message bookkeeping functions behind launcher names and gives the window its question
 * for starting a tournament. The lambdas only adapt signatures: the parent widget and the player
 * list are dropped because the functions called take neither.
 */
#include "app/online/OnlineCommands.h"

#include "app/commands/CommandHost.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "online/OnlineMessages.h"
#include "online/ui/Publish.h"
#include "online/ui/StartTournament.h"
#include "platform/ui/Launchers.h"
#include "views/messages/MessageLaunchers.h"

void RegisterOnlineLaunchers()
{
    TLaunchers& l = Launchers();
    l.Register<TPickupMessageRepliesLauncher>(PickupMessageRepliesName(), [](QWidget*) { PickupMessageReplies(); });
    l.Register<TConfirmMessageLauncher>(ConfirmTournamentMessageName(),
                                        [](TTournamentMessage* message) { ConfirmTournamentMessage(message); });
    // The players' first-match lists were just rebuilt by the command; the messages follow every list.
    l.Register<TFirstMatchSMSLauncher>(FirstMatchSMSName(),
                                       [](const QList<TPlayer*>&) { CreateFirstMatchSMSMessages(); });
}

void AttachOnlineCommands(TCommandHost& window)
{
    // The handler keeps a reference to the window, so it must not be called after the window is
    // destroyed.
    window.SetStartTournamentHandler(
        [&window] { return AskStartTournament(window.DialogOwner(), KOrganizationKNLTB); });
}
