#pragma once
// The entry lists and final positions: the main window's two report commands and the roster's "Print
// Entries" launcher.
class QWidget;
class TActionManager;

// Attaches "ReportEntries" and "ReportFinalPositions" (each after the printer test) and registers the
// launcher of the entry-list dialog.
void AttachReportEntries(TActionManager& actions, QWidget* owner);
