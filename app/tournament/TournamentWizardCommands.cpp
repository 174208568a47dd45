/*
 * Runs the tournament set-up wizard in two ways: as a dialog behind two menu actions, and without
 * a dialog for an automatic download. Both ways go through Prepare, which gives the wizard its
 * pictures and the means to empty the player database. After the dialog the window reloads what
 * the wizard may have changed; the automatic way reports through its return value and an error
 * text. The handlers hold the window by reference, so it must outlive them.
 */
#include "app/tournament/TournamentWizardCommands.h"

#include "app/commands/CommandHost.h"
#include "app/commands/MainLifecycle.h"
#include "app/commands/TournamentFileStore.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "online/ui/TournamentWizard.h"
#include "platform/system/Folders.h"
#include "views/MainViews.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {
// The player database is made again from the system data archive, empty, before the master list comes in.
void ClearMasterList(TCommandHost& window)
{
    const QString file = QDir(CommonAppDataFolder()).filePath(QStringLiteral("zj.pd"));
    // Without an existing file or a data module there is nothing to replace, and the connection is
    // left as it was.
    if (!QFileInfo::exists(file) || !DM)
        return;
    // The connection is closed before its file is removed, and OpenPlayerDatabase comes last
    // because it has to find the file gone.
    DM->ADOConnection2.Close();
    QFile::remove(file);
    window.Files().OpenPlayerDatabase();
}

void Prepare(TCommandHost& window, TfrmTournamentWizard& wizard)
{
    wizard.SetImages(window.SmallImages());
    wizard.OnClearMasterList = [&window] { ClearMasterList(window); };
}

void ImportTournamentData(TCommandHost& window)
{
    if (!::Tournament || !::Tournament->Active())
        return;
    {
        TfrmTournamentWizard wizard(window.DialogOwner());
        Prepare(window, wizard);
        wizard.exec();
    }
    // The download may have brought settings, days, events, locations, courts and players.
    window.LoadTournamentSettings();
    // The settings are loaded before the views refresh, so that these build on the new values. The
    // views may not exist, while the overview is shown in either case.
    if (MainViews()) {
        MainViews()->TournamentSetupChanged();
        MainViews()->LoadPlayers();
    }
    window.ShowOverviewHTML();
}
} // namespace

void AttachTournamentWizardCommands(TCommandHost& window)
{
    window.ActionManager().Attach(QStringLiteral("TournamentImportTournament"),
                                  [&window] { ImportTournamentData(window); });
    window.ActionManager().Attach(QStringLiteral("KNLTBDownloadDefinitie"),
                                  [&window] { ImportTournamentData(window); });
    // The command line's download: nobody watches, so a failure is handed back instead of shown.
    window.SetAutoDownloadHandler([&window](const TAutoDownloadRequest& request, QString& error) {
        TfrmTournamentWizard wizard(window.DialogOwner());
        Prepare(window, wizard);
        // Keeps the first message only: if two errors arrive, the second does not replace the one
        // that started the trouble. The reference to error is good only during this call, which
        // the local wizard does not outlive.
        wizard.OnError = [&error](const QString& text) {
            if (error.isEmpty())
                error = text;
        };
        // The fields are filled in place of a user, and DownloadTournament is called directly,
        // without exec.
        wizard.edtUserName->setText(request.UserName);
        wizard.edtPassword->setText(request.Password);
        const bool downloaded = wizard.DownloadTournament(TfrmTournamentWizard::CleanKey(request.TournamentCode), true);
        // The general text is used only when the download failed without a message of its own.
        if (!downloaded && error.isEmpty())
            error = QStringLiteral("The tournament set-up could not be downloaded.");
        return downloaded;
    });
}
