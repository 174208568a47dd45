#pragma once
// The status lists and the press outputs: the main window's report commands that open them.
class QWidget;
class TActionManager;

// Attaches "ReportMatchStatus", "ReportEntryStatus", "ReportPress" and "ReportExportPressResults", each after
// the printer test.
void AttachReportStatus(TActionManager& actions, QWidget* owner);
