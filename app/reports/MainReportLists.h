#pragma once
// The list reports of the Report menu: the main window's commands that gather their records and preview them.
class TCommandHost;

// Attaches the list report commands, each through the shared report steps while a tournament is open; the
// dialogs open over the window, and the overview takes the sport's words of its statistics columns.
void AttachReportLists(TCommandHost& window);
