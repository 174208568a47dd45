#pragma once
// The main window's commands that import a tournament's set-up from outside: the Badminton Denmark tournament
// file, and the online competition import (Ctrl+Shift+G in debug mode).
class TCommandHost;
inline constexpr const char* OnlineCompetitionLauncherName = "Import Online Competitie";
void AttachSetupImports(TCommandHost* main);
