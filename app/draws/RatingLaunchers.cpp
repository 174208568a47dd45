/*
 * Opens the rating dialog modally when launched by name; a loaded tournament is enough, active or
 * not, and the launch returns true however the dialog ends.
 */
#include "app/draws/RatingLaunchers.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "setup/rating/Rating.h"
#include "views/draws/DrawCommandLaunchers.h"

void RegisterRatingLaunchers()
{
    Launchers().Register<TTournamentDialogLauncher>(RatingSectionsLauncherName(), [](QWidget* parent) {
        if (!::Tournament)
            return false;
        TfrmRating dialog(parent ? parent : MainForm());
        dialog.exec();
        return true;
    });
}
