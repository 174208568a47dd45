#pragma once
// The match lists of the Report menu: the matches per location and the sign-in sheet.
class QWidget;
class TActionManager;

// Attaches "ReportMatchesPerLocation" (no printer test) and "ReportCheckin" (printer test, the preview's data
// exports hidden while its dialog is open).
void AttachReportMatchLists(TActionManager& actions, QWidget* owner);
