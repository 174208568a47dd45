#pragma once
// The Report menu's start and finishing times, match notes, first-match lists and per-player match lists.
class QWidget;
class TActionManager;

// "ReportDailyMatches", "ReportMatchNotes", "ReportFirstMatchList", "ReportNotWarned", "ReportAllPlayerMatches"
// and "ReportMatchesAlphabeticalList", each after the printer test.
void AttachReportTimes(TActionManager& actions, QWidget* owner);
