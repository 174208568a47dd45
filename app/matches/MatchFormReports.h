#pragma once
// The results form and the match form of a day, registered by name ("Match Results Form", "Match Form",
// signature void()) and attached to "Match Results Form..." (ReportMatchResultsForm) and "Match Form..."
// (ReportMatchForm): the printer test, then the dialog with the preview's data exports hidden.
void AttachMatchFormReports();
