/*
 * Brings set-up data into a tournament from outside and refreshes what the main window shows. The
 * tournament properties reach the import wizard by launcher name and get back which parts were
 * copied. The two commands need an active tournament; each runs its import and then has the main
 * window read the tournament's file again, which is what brings the views up to date.
 */
#include "app/tournament/SetupImports.h"

#include "app/commands/CommandHost.h"
#include "database/Datamod.h"
#include "exchange/imports/setup/BadmintonDenmark.h"
#include "exchange/ui/setup/ImportTournament.h"
#include "exchange/ui/setup/OnlineCompetition.h"
#include "foundation/FProgress.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Launchers.h"
#include "setup/tournament/TournamentProperties.h"
#include "views/MainViews.h"

// main is used at once without a test and is captured as a plain pointer by both commands, so it
// must not be null and must outlive them.
void AttachSetupImports(TCommandHost* main)
{
    // The tournament properties dialog opens the set-up wizard from its "Import" and shows the parts copied.
    Launchers().Register<TImportTournamentPropertiesLaunch>(ImportTournamentPropertiesLauncher,
                                                            [](QWidget* parent, TImportTournamentParts& parts) {
                                                                TfrmImportTournament wizard(parent);
                                                                wizard.exec();
                                                                // The result of exec is not used: what counts is
                                                                // whether something was imported. When nothing was,
                                                                // parts is left as the caller passed it.
                                                                if (!wizard.Imported())
                                                                    return false;
                                                                // The judo database brings players and entries.
                                                                if (wizard.ImportType ==
                                                                    TfrmImportTournament::itJBN &&
                                                                    MainViews())
                                                                    MainViews()->LoadPlayers();
                                                                // Copies field by field from the wizard's struct to
                                                                // the one the properties dialog knows. A part added
                                                                // to one must be added to the other and here, or the
                                                                // dialog is not told of it.
                                                                const TSetupImportChoice choice = wizard.Choice();
                                                                parts.Organizer = choice.Organizer;
                                                                parts.Address = choice.Address;
                                                                parts.Events = choice.Events;
                                                                parts.Times = choice.Times;
                                                                parts.Locations = choice.Locations;
                                                                parts.ExtraItems = choice.ExtraItems;
                                                                parts.ScoringFormats = choice.ScoringFormats;
                                                                parts.Officials = choice.Officials;
                                                                parts.EntryFee = choice.EntryFee;
                                                                return true;
                                                            });
    // The key command below opens this window through its name, so it needs only the launcher and
    // an owner.
    Launchers().Register<void(QWidget*)>(QLatin1String(OnlineCompetitionLauncherName), [](QWidget* owner) {
        TfrmImportOnlineCompetitie window(owner);
        window.exec();
    });
    // A maintenance window without a menu entry: Ctrl+Shift+G while the debug switch of zj.ini is on.
    main->SetFrameKeyCommand(fkCompetitionImport, [main] {
        if (!::Tournament || !::Tournament->Active())
            return;
        // The launcher returns nothing, so the file is read again after the window closes whether
        // or not something was imported.
        Launch<void(QWidget*)>(QLatin1String(OnlineCompetitionLauncherName), main->DialogOwner());
        // The players and events views show what was added once the file is read again.
        main->OpenFile(DM->TournamentFileName(), false);
    });
    main->ActionManager().Attach(QStringLiteral("ImportBadmintonDenmark"), [main] {
        if (!::Tournament || !::Tournament->Active())
            return;
        const QString file = FileChooser().OpenFileName(main->DialogOwner(), QStringLiteral("Open"), QString(),
                                                        QStringLiteral("XML (*.xml)"));
        // No file chosen: leaves before the import and the reload, so the views stay as they are.
        if (file.isEmpty())
            return;
        {
            // The braces end the progress window's life before OpenFile reads the file again.
            TFormProgress progress(main->DialogOwner());
            ImportBadmintonDenmarkTournament(file, &progress);
        }
        // The views show the new settings, days, events and players once the file is read again.
        main->OpenFile(DM->TournamentFileName(), false);
    });
}
