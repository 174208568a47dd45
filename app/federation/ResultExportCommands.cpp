// Each result workbook is started by one command: it proposes the tournament's name (behind the export's
// prefix) as file name in the save chooser and writes the workbook to the chosen file.
#include "app/federation/ResultExportCommands.h"

#include "exchange/exports/FfbadResults.h"
#include "exchange/exports/GermanResultFile.h"
#include "exchange/exports/ResultExports.h"
#include "exchange/exports/ResultWorkbook.h"
#include "exchange/ui/LTAResults.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Tournament.h"
#include "platform/sheet/Workbook.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Launchers.h"

#include <QPointer>
#include <QWidget>

namespace {

// One row of the command table: the action, the text put before the tournament's name, the export
// to call and the file type of the save chooser. Rows that write another format than XLSX must
// give both the filter and the extension.
struct TResultExportCommand {
    const char* Action;
    const char* Prefix;
    // Receives the chosen file name. As nothing is returned, a failure is told by throwing an
    // Exception, which RunResultExport shows.
    void (*Export)(const QString&);
    const char* Filter = "XLSX (*.xlsx)";
    const char* Extension = ".xlsx";
};

// Prefix and tournament name are joined as they stand, hence the blank at the end of each prefix:
// a tournament named Open is proposed as "BWF Results Open", and with an empty prefix as "Open".
// AttachResultExportCommands walks this table, so a new export needs only its row here.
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

void RunResultExport(QWidget* owner, const QString& caption, const TResultExportCommand& command)
{
    TTournament* t = ::Tournament;
    if (!t || !t->Active())
        return;
    // The cleaning runs over prefix and name together, since a tournament's name may hold
    // characters that a file name cannot, such as a slash.
    const QString fileName = SaveFileNameWithExtension(
        owner, caption, RemoveInvalidFileNameChars(QString::fromUtf8(command.Prefix) + ResultTournamentName()),
        QString::fromUtf8(command.Filter), QString::fromUtf8(command.Extension));
    if (fileName.isEmpty())
        return;
    // The Exception is caught here so that a failed export ends in a message and does not leave
    // the action's handler.
    try {
        command.Export(fileName);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

// The checks of the LTA results command before its dialog opens; false when one stops the command.
bool LTAResultsAllowed()
{
    TTournament* t = ::Tournament;
    if (!t || !t->Active())
        return false;
    // Both settings are trimmed, so blanks count as missing. Each failed check returns at once: a
    // user who lacks the number and the address hears of the number first and of the address at
    // the next try.
    if (ResultSettingString(QStringLiteral("TournamentNr")).trimmed().isEmpty()) {
        ShowError(QStringLiteral("Please specify the tournament number in the tournament properties."));
        return false;
    }
    if (ResultSettingString(QStringLiteral("DirectorEmail")).trimmed().isEmpty()) {
        ShowError(QStringLiteral("Please specify the organizer's email address in the tournament properties."));
        return false;
    }
    // The first event with duplicate names stops the command, so several such events are told one
    // per attempt.
    for (const TEvent* event : *t->Events)
        if (event->HasDuplicateDrawNames()) {
            ShowError(QStringLiteral("Event [%1] has multiple draws with the same name. Please make sure each draw "
                                     "within an event has a unique name before uploading results.")
                          .arg(event->FName));
            return false;
        }
    // Only Yes goes on; closing the box counts as No.
    if (MessageDlg(QStringLiteral("Have you checked your draw stages?\r\r-Main Draw Stage = 1\r-Qualifying Draw "
                                  "Stage = 2\r-Pre-Qualifying Draw Stage = 3\r-Add-on Consolation Draw Stage = "
                                  "90\r-Ratings only/Additional matches Stage = 99\r-Draw with fewer than 5 "
                                  "players Stage = 99"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // Players without matches are left out: with 40 players not validated, 3 of whom have matches,
    // the count is 3.
    int notValidated = 0;
    for (const TPlayer* p : *t->Players)
        if (!p->FValidated && p->HasMatches())
            ++notValidated;
    // The answer decides only whether the validation is run first; the function returns true
    // either way.
    if (notValidated > 0 &&
        MessageDlg(QStringLiteral("Some players in this tournament are not validated.\r\nAll players must be "
                                  "validated before you can upload results.\r\n\r\nDo you want to validate now?"),
                   TMsgDlgType::mtInformation, mbYes | mbNo) == mrYes)
        if (TActionManager* actions = MainActionManager())
            if (TCommandAction* validation = actions->Find(QStringLiteral("TournamentLTAPlayerValidation")))
                validation->Run();
    return true;
}

} // namespace

void AttachResultExportCommands(QWidget* owner)
{
    // Registered before the action manager is looked up, so the dialog can be opened by name even
    // where there are no actions to attach to.
    Launchers().Register<void(QWidget*)>(QLatin1String(LTAResultsLauncherName), &TfrmLTAResults::Execute);
    TActionManager* actions = MainActionManager();
    if (!actions)
        return;
    QPointer<QWidget> window(owner);
    for (const TResultExportCommand& command : kResultExportCommands) {
        const QString name = QLatin1String(command.Action);
        TCommandAction* action = actions->Find(name);
        const QString caption = action ? action->text().remove(QLatin1Char('&')) : name;
        // The row is captured by value. Its strings are literals and its export is a plain
        // function, so the copy stays valid for as long as the action keeps the handler.
        actions->Attach(name, [window, caption, command] { RunResultExport(window, caption, command); });
    }
    // The availability rules hide this command in every edition; it is attached all the same.
    actions->Attach(QStringLiteral("TournamentLTAResults"), [window] {
        // The launch hands over the window as it is now, which is null if it has been destroyed
        // since attaching.
        if (LTAResultsAllowed())
            Launch<void(QWidget*)>(QLatin1String(LTAResultsLauncherName), window.data());
    });
}
