#pragma once
// The main window's commands that write the result workbooks for federations and rating bodies.
class QWidget;

void AttachResultExportCommands(QWidget* owner);

// The launcher of the LTA results dialog, opened with its owner.
inline constexpr const char* LTAResultsLauncherName = "LTA Results";
