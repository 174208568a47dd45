#pragma once
// The Report menu's mail-merge workbooks and the judo coach list.
class QWidget;
class TActionManager;

// "ReportFirstMatchExport" and "ReportAllPlayerMatchesExport" (each after the player picker) and
// "actReportCoachList".
void AttachCoachAndMailMergeReports(TActionManager& actions, QWidget* owner);
