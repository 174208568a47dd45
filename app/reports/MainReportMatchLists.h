#pragma once
// The match lists of the Report menu: the matches per day, the matches per location and the sign-in sheet.
class QWidget;
class TActionManager;

// Attaches "ReportMatchesPerLocation" (no printer test) and "ReportCheckin" (printer test, the preview's data
// exports hidden while its dialog is open), "ReportMatches" (printer test) and registers the
// "Print Matches" launcher of the matches view.
void AttachReportMatchLists(TActionManager& actions, QWidget* owner);
