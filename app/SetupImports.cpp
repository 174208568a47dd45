/*
 * Binds the Badminton Denmark import to its command: with a tournament active, the user picks an
 * XML file, it is imported under a progress display, and the tournament's own file is opened
 * again.
 */
#include "app/SetupImports.h"

#include "app/Main.h"
#include "database/Datamod.h"
#include "exchange/imports/setup/BadmintonDenmark.h"
#include "foundation/FProgress.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/FileChooser.h"

void AttachSetupImports(TfrmMain* main)
{
    main->ActionManager().Attach(QStringLiteral("ImportBadmintonDenmark"), [main] {
        if (!::Tournament || !::Tournament->Active())
            return;
        const QString file =
            FileChooser().OpenFileName(main, QStringLiteral("Open"), QString(), QStringLiteral("XML (*.xml)"));
        if (file.isEmpty())
            return;
        {
            // The inner block ends the progress object's life before the file is reopened.
            TFormProgress progress(main);
            ImportBadmintonDenmarkTournament(file, &progress);
        }
        // The views show the new settings, days, events and players once the file is read again.
        main->OpenFile(DM->TournamentFileName(), false);
    });
}
