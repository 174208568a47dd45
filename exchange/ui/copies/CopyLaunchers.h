#pragma once
class QWidget;
// The names by which the main window opens the windows of tournament copies, each modally over the owner.
inline constexpr const char* ImportResultsLauncherName = "Import Results";
inline constexpr const char* ImportScheduleLauncherName = "Import Schedule";
inline constexpr const char* TournamentSaveAsLauncherName = "Save As New Tournament";
inline constexpr const char* TournamentDefinitionsLauncherName = "Tournament Definitions";
using TCopyWindowLauncher = void(QWidget* owner);
