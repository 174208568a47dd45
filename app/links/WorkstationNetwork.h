#pragma once
// The main window's part of the workstation network: the one endpoint of the program's run with the
// window's receive handler, the "Brackora Network..." command, and the endpoint following the open
// file's settings (password, tournament code and switch) and the close of the tournament.
class TCommandHost;
class TZJMCBase;

// At window creation.
void AttachWorkstationNetwork(TCommandHost& window);
// After the file's settings are read and after the tournament is closed: the endpoint takes the window's
// settings; the server runs only when the file switches it on and has a password.
void ApplyWorkstationNetwork(TCommandHost& window);
// The endpoint of the window that exists; none before the window is made.
TZJMCBase* WorkstationEndpoint();
