#pragma once
// The round-robin standings dialogs, registered by name with the launcher registry, and the report
// commands of the round-robin prints:
//   "Adjust Standings"     views/draws/DrawCommandLaunchers.h: the standings of every group, the draw given
//                          (or none) preselected
//   "Round Robin Results"  views/draws/DrawCommands.h: quick results on the lent draw view
//   "RoundRobinPrintSettings" reports/draws/DrawPrintJobs.h: the scaled printing of the ticked groups, from
//                          the print-draws dialog's "Settings"
//   ReportDrawStandings    "Draw Standings": the standings of every round-robin draw, previewed
//   actReportDrawGroups    "Round Robin Groups": the group labels of the chosen events
//   actReportMatScheduleJudo "Mat Planning...": the chosen judo blocks with weigh-in, start and mats
//   ReportRoundRobinForm   "Round Robin Form": the forms of the picked groups (judo: the judo form's report
//                          when one is registered under the name below)
//   ReportRoundRobinOverview "Round Robin Overview": players and scheduled matches of the picked groups
// The judo form's launcher is declared with the judo frames (judo/ui/JudoPlanningLauncher.h).
#include "judo/ui/JudoPlanningLauncher.h"

void AttachRoundRobinReports();
