// Each result workbook is started by one command: it proposes the tournament's name (behind the export's
// prefix) as file name in the save chooser and writes the workbook to the chosen file.
#include "app/ResultExportCommands.h"

#include "exchange/exports/FfbadResults.h"
#include "exchange/exports/GermanResultFile.h"
#include "exchange/exports/ResultExports.h"
#include "exchange/exports/ResultWorkbook.h"
#include "foundation/Helpers.h"
#include "model/core/Tournament.h"
#include "platform/sheet/Workbook.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/FileChooser.h"

#include <QPointer>
#include <QWidget>

namespace {

// One row of the command table. The last two fields default to XLSX, so a row names them only when
// its export writes another format.
struct TResultExportCommand {
    const char* Action;
    const char* Prefix;
    void (*Export)(const QString&);
    const char* Filter = "XLSX (*.xlsx)";
    const char* Extension = ".xlsx";
};

// A new export needs only a row here, as attaching loops over the table. A prefix ends in a space
// because the tournament's name is joined straight onto it.
const TResultExportCommand kResultExportCommands[] = {
    {"TournamentResultXLS", "", &ExportResultsXLS},
    {"TournamentBWFResults", "BWF Results ", &ExportIBFResults},
    {"TournamentBadmintonFinlandResults", "", &ExportBadmintonFinlandResults},
    {"TournamentBadmintonUSAResults", "Badminton USA Results ", &ExportBadmintonUSAResults},
    {"TournamentITTFResults", "ITTF Results ", &ExportITTFResults},
    {"TournamentTennisFinlandResults", "", &ExportTennisFinlandResults},
    {"TournamentTAResults", "", &ExportTennisAustraliaResults},
    {"TournamentLFSResults", "", &ExportLFSResults},
    {"TournamentSquashNLResults", "", &ExportSquashNLResults},
    {"TournamentUSTAResults", "", &ExportUSTAResults},
    {"TournamentDTBResult", "", &ExportTennisGermanyResultFile, "CSV (*.csv)", ".csv"},
    {"TournamentFFBADResults", "FFBAD Resultats ", &ExportFfbadResults, "XML (*.xml)", ".xml"},
};

// Runs one export from start to end. The tournament is checked here, at run time, since commands
// are attached once while tournaments open and close.
void RunResultExport(QWidget* owner, const QString& caption, const TResultExportCommand& command)
{
    TTournament* t = ::Tournament;
    if (!t || !t->Active())
        return;
    // Prefix and name are joined before the clean-up, so invalid characters are removed from both:
    // "BWF Results " and "Open" propose "BWF Results Open".
    const QString fileName =
        SaveFileNameWithExtension(owner, caption,
                                  RemoveInvalidFileNameChars(QString::fromUtf8(command.Prefix) + ResultTournamentName()),
                                  QString::fromUtf8(command.Filter), QString::fromUtf8(command.Extension));
    // An empty name means there is no file to write, so the export never starts.
    if (fileName.isEmpty())
        return;
    // A failed export is shown to the user here and does not leave the command; only errors of
    // type Exception are caught.
    try {
        command.Export(fileName);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

} // namespace

void AttachResultExportCommands(QWidget* owner)
{
    TActionManager* actions = MainActionManager();
    if (!actions)
        return;
    // Becomes null when the window is destroyed, so a later run passes no owner rather than a
    // dangling one.
    QPointer<QWidget> window(owner);
    for (const TResultExportCommand& command : kResultExportCommands) {
        const QString name = QLatin1String(command.Action);
        TCommandAction* action = actions->Find(name);
        // The chooser's title is the menu text without its accelerator mark, so "&Results" gives
        // "Results"; a name without an action serves as its own title. It is read once, so later
        // text changes do not reach it.
        const QString caption = action ? action->text().remove(QLatin1Char('&')) : name;
        actions->Attach(name, [window, caption, command] {
            RunResultExport(window, caption, command);
        });
    }
}
