#pragma once
// The online entries commands of the main window: the entries wizard ("Entries..."), the sign-in download,
// the KNLTB acceptance list download and the entry cards of chosen players ("Entry Cards...").
class TfrmMain;

void AttachOnlineEntryCommands(TfrmMain& window);
