#pragma once
// The printed order of play's commands of the main window: "Court Schedule..." (ReportCourtSchedule), the
// court schedule of the chosen days, with the printer test and the preview's data exports hidden.
void AttachOOPPrintCommands();
