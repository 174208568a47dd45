#pragma once
// What the two draw print dialogs share: the "Show scheduled matches:" choice and how it is applied to a
// view, the print state every printed view returns to, scaled jobs grouped by event and stage, and the
// section report run into a preview, a printer or a PDF document.
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <functional>

class QComboBox;
class QPushButton;
class QTreeWidgetItem;
class QPdfWriter;
class QWidget;
class TDrawPrinter;
class TDrawSectionList;
class TOrvaneDraw;
class TqrDraw;
class TSharedPrintJob;
class TTournamentDay;

using TDrawViewList = QList<TOrvaneDraw*>;

// The date that sets no limit to the scheduled matches a printed sheet shows (1 January 2500).
TDateTime NoScheduledDateLimit();

// Fills the day choice: "All", "None" and one "Until ..." row per tournament day carrying the day; the
// day's text is made by dayText. "All" is selected.
void FillDayChoice(QComboBox* box, const std::function<QString(const TTournamentDay&)>& dayText);
// "All" shows every scheduled match, "None" none, a day row those up to that day (the flag is kept).
void ApplyDayChoice(TOrvaneDraw* view, const QComboBox* box);
// The stored position of the choice, "All" when it is not one of the rows.
void SelectDayChoice(QComboBox* box, int index);

// Back to showing every scheduled match without a date limit.
void ResetPrintState(TOrvaneDraw* view);
void ResetPrintState(const TDrawViewList& views);
// Every view of every draw of the open tournament.
void ResetAllPrintStates();

// Sets the state back whatever way the printing ends, also by an error.
class TPrintStateReset {
  public:
    explicit TPrintStateReset(std::function<void()> reset) : FReset(std::move(reset)) {}
    ~TPrintStateReset() { FReset(); }
    TPrintStateReset(const TPrintStateReset&) = delete;
    TPrintStateReset& operator=(const TPrintStateReset&) = delete;

  private:
    std::function<void()> FReset;
};

// Cuts the list into scaled jobs in list order: each job starts with the first view left and, when grouped,
// takes every later view of a draw of the same event and stage. Empties the list.
QList<TDrawViewList> ScaledJobs(TDrawViewList& views, bool grouped);

// Prints or writes (pdf given) each job through one draw printer; observer (may be empty) sees each
// filled printer just before its output.
void PrintScaledJobs(const QList<TDrawViewList>& jobs, QPdfWriter* pdf, QObject* owner,
                     const std::function<void(TDrawPrinter&)>& observer);

// The same, each job's pages added to one job shared with other outputs.
void PrintScaledJobs(const QList<TDrawViewList>& jobs, TSharedPrintJob& job, QObject* owner,
                     const std::function<void(TDrawPrinter&)>& observer);

// The scaled page set-up of one view: the draw printer's page set-up window on it; OK copies zoom, fit,
// centre and orientation back into the view and stores them. True on OK.
bool ScaledPageSetup(TOrvaneDraw* view, QObject* owner);

// The paper a view's sections print on. In the general edition it is the view's own orientation, the one the
// print dialog lists for it; the federation editions' sheets keep their portrait form (their dialog shows no
// orientation).
QPageLayout::Orientation SectionOrientation(const TOrvaneDraw* view);

// Runs the draw report over the sections: into the PDF document when one is given, else previewed modally or
// printed. Nothing happens without sections. Each run of sections on the same paper orientation is a report
// of its own (one preview, one print job), so that a mix of portrait and landscape draws gives pages of each;
// observer (may be empty) sees each report after its Init.
void RunSectionReport(TDrawSectionList& sections, bool preview, QPdfWriter* pdf,
                      const std::function<void(TqrDraw&)>& observer);

// The same, the reports' pages added to one job shared with other outputs, each on its own paper.
void RunSectionReport(TDrawSectionList& sections, TSharedPrintJob& job, const std::function<void(TqrDraw&)>& observer);

// Whether printing goes to the PDF printer, which writes every job to a file of its own: a dialog that
// prints several draws then writes them into one file.
bool PrintsToPdfFile();
// The name proposed for the one file of the views: the draw's name for one view, else the tournament's name
// with "Draws".
QString DrawsFileTitle(const TDrawViewList& views);
// Starts the one job of a print run on the current printer, on the paper of a new portrait page.
bool StartDrawsJob(TSharedPrintJob& job, const TDrawViewList& views);

// The round-robin print settings dialog, opened by name: bool(QWidget* parent), true on OK.
inline QString RoundRobinPrintSettingsLauncherName()
{
    return QStringLiteral("RoundRobinPrintSettings");
}

// The per-file setting of the day choice, shared with publishing.
inline QString ScheduledMatchesSetting()
{
    return QStringLiteral("PrintSchedulesMatches");
}
// A dialog button that does not take Enter from the default button.
QPushButton* DialogButton(const QString& text, const QString& name, QWidget* parent);
// The view a draw list row carries.
TOrvaneDraw* RowDrawView(const QTreeWidgetItem* row);
void SetRowDrawView(QTreeWidgetItem* row, TOrvaneDraw* view);
