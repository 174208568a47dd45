#pragma once
// The Tournament menu's commands for copies of the tournament file: results and schedule imported back from a
// copy, "Save As New Tournament" with its refusals and question, and the tournament definitions.
#include <QString>

#include <functional>

class TCommandHost;
void AttachTournamentCopies(TCommandHost* main);
// How Save As opens the new file: the main window closes the open tournament and opens the file; true when
// that file is then the open tournament.
std::function<bool(const QString&)> MainWindowFileOpener(TCommandHost* main);
