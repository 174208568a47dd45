#pragma once
// The main window's commands that import a tournament's set-up from outside: the Badminton Denmark tournament
// file, and the online competition import (Ctrl+Shift+G in debug mode).
class TfrmMain;
inline constexpr const char* OnlineCompetitionLauncherName = "Import Online Competitie";
void AttachSetupImports(TfrmMain* main);
