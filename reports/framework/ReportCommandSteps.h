#pragma once
// What every report command of the main window does around its report: the printer test, the entry-fee
// warning, the hourglass while the lists are built, hiding the preview's data exports, the modal preview
// and the clean-up that also runs when an error leaves the command (cursor back, exports shown again, the
// error shown once in an error box instead of reaching the event loop).
#include <exception>
#include <functional>

class QString;
class TQuickRep;
class TTournament;

// False, after the information box "No printers are installed on this computer", when the printer service
// offers no printer.
bool PrintersAvailable();

// Warns (and goes on) when the fee is not by number of events and one of its events has no fee.
void CheckEntryFees(const TTournament& tournament);

// The hourglass as an override cursor for as long as the guard lives or until Reset.
class THourglass {
  public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
    void Reset();

  private:
    bool FActive = false;
};

// The preview's data exports hidden for as long as the guard lives.
class TNoDataExports {
  public:
    TNoDataExports();
    ~TNoDataExports();
    TNoDataExports(const TNoDataExports&) = delete;
    TNoDataExports& operator=(const TNoDataExports&) = delete;
};

// The steps of one report command.
struct TReportCommand {
    // Run the printer test first and stop when it fails.
    bool PrinterTest = false;
    // Hide the preview's data exports while the command runs.
    bool NoDataExport = false;
};

// The report on the current printer's paper, previewed modally; returns when the preview has closed.
void PreviewReport(TQuickRep& report);

// Runs a command: the printer test when asked, then the body with the hourglass on (the body resets it
// with the hourglass it is handed before it shows anything). Lists and reports the body creates on its
// stack are freed when it leaves; an error leaving it is shown in one error box after the clean-up.
// False when the printer test stopped the command or an error left it.
bool RunReportCommand(const TReportCommand& steps, const std::function<void(THourglass& hourglass)>& body);
