#pragma once
// The main window's commands that import a tournament's set-up from outside: the Badminton Denmark tournament
// file.
class TfrmMain;
void AttachSetupImports(TfrmMain* main);
