// Each result workbook is started by one command: it proposes the tournament's name (behind the export's
// prefix) as file name in the save chooser and writes the workbook to the chosen file.
#include "app/ResultExportCommands.h"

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

struct TResultExportCommand {
    const char* Action;
    const char* Prefix;
    void (*Export)(const QString&);
};

const TResultExportCommand kResultExportCommands[] = {
    {"TournamentResultXLS", "", &ExportResultsXLS},
    {"TournamentBWFResults", "BWF Results ", &ExportIBFResults},
    {"TournamentBadmintonFinlandResults", "", &ExportBadmintonFinlandResults},
    {"TournamentBadmintonUSAResults", "Badminton USA Results ", &ExportBadmintonUSAResults},
    {"TournamentITTFResults", "ITTF Results ", &ExportITTFResults},
};

void RunResultExport(QWidget* owner, const QString& caption, const QString& prefix, void (*exportTo)(const QString&))
{
    TTournament* t = ::Tournament;
    if (!t || !t->Active())
        return;
    const QString fileName =
        SaveFileNameWithExtension(owner, caption, RemoveInvalidFileNameChars(prefix + ResultTournamentName()),
                                  QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
    if (fileName.isEmpty())
        return;
    try {
        exportTo(fileName);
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
    QPointer<QWidget> window(owner);
    for (const TResultExportCommand& command : kResultExportCommands) {
        const QString name = QLatin1String(command.Action);
        TCommandAction* action = actions->Find(name);
        const QString caption = action ? action->text().remove(QLatin1Char('&')) : name;
        actions->Attach(name, [window, caption, command] {
            RunResultExport(window, caption, QString::fromUtf8(command.Prefix), command.Export);
        });
    }
}
