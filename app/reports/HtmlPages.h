#pragma once
// The main window's "Generate HTML..." command: the web pages of the tournament, written where the user
// chooses. The menu rules decide where the command shows; wherever it runs, it opens the dialog.
class TCommandHost;

// At window creation.
void AttachHtmlPages(TCommandHost& window);
