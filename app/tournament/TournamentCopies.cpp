/*
 * Connects four menu actions to the dialogs that work on copies of the open tournament.
 * AttachTournamentCopies first registers one launcher per dialog; the actions then find their
 * launcher by name, so both sides must use the same name constants. Each action tests for an open
 * tournament when it is triggered, not when it is attached. Save As passes its refusals and a
 * question before its wizard starts, and that wizard opens the new file through
 * MainWindowFileOpener.
 */
#include "app/tournament/TournamentCopies.h"

#include "app/commands/CommandHost.h"
#include "app/commands/MainLifecycle.h"
#include "database/Datamod.h"
#include "exchange/ui/copies/CopyLaunchers.h"
#include "exchange/ui/copies/CopyWizards.h"
#include "exchange/ui/copies/TournamentDefinitions.h"
#include "exchange/ui/copies/TournamentSaveAs.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"

namespace {
constexpr int LTAOrganization = 17;
constexpr int KNLTBOrganization = 1;
constexpr int KNLTBOrganizationNew = 104;

bool CopiesTournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

// The launchers live as long as the program; the main window is looked up when one runs.
void RegisterCopyLaunchers()
{
    Launchers().Register<TCopyWindowLauncher>(QLatin1String(ImportResultsLauncherName), [](QWidget* owner) {
        TfrmImportResults wizard(owner);
        wizard.exec();
    });
    Launchers().Register<TCopyWindowLauncher>(QLatin1String(ImportScheduleLauncherName), [](QWidget* owner) {
        TfrmImportSchedule wizard(owner);
        wizard.exec();
    });
    Launchers().Register<TCopyWindowLauncher>(QLatin1String(TournamentSaveAsLauncherName), [](QWidget* owner) {
        TfrmTournamentSaveAs wizard(owner);
        // Without a main command host OnOpenFile stays unset, and the wizard runs all the same.
        if (auto* main = MainCommandHost())
            wizard.OnOpenFile = MainWindowFileOpener(main);
        wizard.exec();
    });
    Launchers().Register<TCopyWindowLauncher>(QLatin1String(TournamentDefinitionsLauncherName), [](QWidget* owner) {
        TfrmTournamentDefinitions dialog(owner);
        dialog.exec();
    });
}

void TournamentSaveAsExecute(TCommandHost* main)
{
    const int organization = TournamentOrganization();
    if (organization == LTAOrganization && HasLTASiebelID()) {
        ShowInformation(QStringLiteral(
            "This tournament has been created using the webservice. You cannot save this as a new tournament."));
        return;
    }
    // Both organization numbers, 1 and 104, refuse a downloaded tournament. Organization 17
    // without a Siebel ID falls through both tests and reaches the question below.
    if ((organization == KNLTBOrganization || organization == KNLTBOrganizationNew) && IsKNLTBDownload()) {
        ShowInformation(QStringLiteral(
            "Dit toernooi is gedownload van de KNLTB. U kunt dit toernooi niet opslaan als nieuw toernooi."));
        return;
    }
    if (MessageDlg(QStringLiteral("You will now save this tournament into a new file, with a new unique code.\r\r"
                                  "Please note when you publish, it will come up as a new tournament separate from "
                                  "this existing tournament."),
                   TMsgDlgType::mtConfirmation, mbOK | mbCancel) != mrOk)
        return;
    Launch<TCopyWindowLauncher>(QLatin1String(TournamentSaveAsLauncherName), main->DialogOwner());
    // The new tournament starts without the deleted online players of the old one.
    DeletedInternetPlayers.clear();
}
} // namespace

std::function<bool(const QString&)> MainWindowFileOpener(TCommandHost* main)
{
    // The outcome is read from the state afterwards: if another tournament is open after OpenFile,
    // the names differ and the answer is false. The open test comes first, so DM is asked for a
    // name only when a tournament is active. The function keeps the bare pointer, so main must
    // outlive it.
    return [main](const QString& fileName) {
        main->OpenFile(fileName, false);
        return CopiesTournamentOpen() && DM->TournamentFileName() == fileName;
    };
}

void AttachTournamentCopies(TCommandHost* main)
{
    RegisterCopyLaunchers();
    TActionManager& actions = main->ActionManager();
    // Makes the handler for one launcher. It keeps the pointer to the name, not a copy of the
    // text, so pass only strings that live as long as the actions.
    const auto open = [main](const char* launcher) {
        return [main, launcher] {
            if (CopiesTournamentOpen())
                Launch<TCopyWindowLauncher>(QLatin1String(launcher), main->DialogOwner());
        };
    };
    actions.Attach(QStringLiteral("TournamentImportResults"), open(ImportResultsLauncherName));
    actions.Attach(QStringLiteral("TournamentImportSchedule"), open(ImportScheduleLauncherName));
    actions.Attach(QStringLiteral("actTournamentDefinitions"), open(TournamentDefinitionsLauncherName));
    actions.Attach(QStringLiteral("TournamentSaveAs"), [main] {
        if (CopiesTournamentOpen())
            TournamentSaveAsExecute(main);
    });
}
