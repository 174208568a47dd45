#pragma once
// The status lists and the press outputs: the main window's report commands that open them.
class QWidget;
class TActionManager;

// Attaches "ReportMatchStatus", "ReportEntryStatus", "ReportPress", "ReportExportPressResults" and
// "ReportOfficialStats", each after the printer test, and "ReportCodeViolations" and "ReportCodeviolationsList",
// which have none.
void AttachReportStatus(TActionManager& actions, QWidget* owner);
