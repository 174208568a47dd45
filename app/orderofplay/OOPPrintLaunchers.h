#pragma once
// The printed order of play's commands of the main window: "Court Schedule..." (ReportCourtSchedule), the
// court schedule of the chosen days, with the printer test and the preview's data exports hidden; and the
// launchers of the order-of-play view's "Print Order of Play" dialog and of the properties' layout page
// that the dialog opens before each print.
void AttachOOPPrintCommands();
