#pragma once
// The online service's message dialogs in the window: composing mail and texts to players, the send
// wizard, the first-match and all-matches mails and the list of players not told their match times.
class TCommandHost;

// Before the views are built: the messages and players views attach their commands only when these are
// there, and the match dialog gets its message buttons only with the composing dialog.
void RegisterMessageSendingLaunchers(TCommandHost& window);
