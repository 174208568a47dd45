#pragma once
// The main window's part of the TV interface: the TV client made with the window and freed with it, the
// data module's save hooks connected to the feed, and the "TV Interface" dialog on Ctrl+Alt+Shift+T.
class TCommandHost;

// At window creation.
void AttachTVInterface(TCommandHost& window);
// "TV Interface", modally over the window; nothing without an open tournament (its settings are the file's).
void ShowTVInterface(TCommandHost& window);
