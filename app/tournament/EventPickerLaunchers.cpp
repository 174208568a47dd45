/*
 * Opens the two event pickers for callers that know them only by launcher name. The code picker
 * takes its inputs from the open tournament, if there is one, and hands the ticked rows and the
 * fee back to the caller. The category picker is given the tournament itself and returns only
 * whether it was accepted, so it is refused when there is no tournament.
 */
#include "app/tournament/EventPickerLaunchers.h"

#include "app/commands/CommandHost.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "setup/events/pickers/EventPicker.h"
#include "setup/events/pickers/EventPicker2.h"
#include "setup/federation/QVFTournamentProperties.h"
#include "setup/tournament/TournamentProperties.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

TEventCandidateInputs OpenTournamentInputs()
{
    TEventCandidateInputs in;
    in.Edition = Edition();
    in.SeniorStartAge = SeniorAgeFrom;
    // Without a tournament the edition and start age are still filled, while organization, sport
    // and levels keep the struct's defaults.
    if (const TTournament* t = ::Tournament) {
        in.Organization = t->FOrganization;
        in.Sport = t->FSport;
        for (const TPlayerLevel* level : *t->PlayerLevels)
            in.Levels << level->FName;
    }
    return in;
}

} // namespace

void RegisterEventPickerLaunchers()
{
    Launchers().Register<TEventPickerLaunch>(EventPickerLauncher, [](QWidget* parent, QList<TPickedEvent>& rows,
                                                                     QString& fee) {
        TfrmPickEvent dialog(parent ? parent : MainForm(), OpenTournamentInputs(), MainSmallImages());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Reached only after OK, so a cancel leaves the caller's rows and fee as they were.
        rows.clear();
        for (int i = 0; i < dialog.lvEvent->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog.lvEvent->topLevelItem(i);
            if (item->checkState(0) != Qt::Checked)
                continue;
            // Columns 0 to 10 fill TPickedEvent's members by position, so the order must match on
            // both sides. With three rows of which the first and third are ticked, the caller gets
            // two.
            rows << TPickedEvent{item->text(0), item->text(1), item->text(2),  item->text(3),
                                 item->text(4), item->text(5), item->text(6),  item->text(7),
                                 item->text(8), item->text(9), item->text(10)};
        }
        fee = dialog.edtFee->text();
        return true;
    });
    Launchers().Register<TEventPickerByCategoryLaunch>(EventPickerByCategoryLauncher, [](QWidget* parent) {
        if (!::Tournament)
            return false;
        TfrmPickEvent2 dialog(parent ? parent : MainForm(), ::Tournament, Edition(), MainSmallImages());
        return dialog.exec() == QDialog::Accepted;
    });
}
