/*
 * Connects the names of the record dialogs to code that builds the dialog, sets its record and
 * runs it modally. The parent is passed on as given, with no fallback to the main window, and
 * records go to the dialogs without a null test here.
 */
#include "app/players/DialogLaunchers.h"

#include "dialogs/CodeViolationProperties.h"
#include "dialogs/DialogLaunchers.h"
#include "dialogs/EntryOffenceProperties.h"
#include "dialogs/MessageProperties.h"
#include "dialogs/match/MatchProperties.h"
#include "platform/ui/Launchers.h"

void RegisterDialogLaunchers()
{
    Launchers().Register<TViolationDialogLauncher>(CodeViolationPropertiesLauncher,
                                                   [](QWidget* parent, TCodeViolation* violation) {
                                                       TfrmCodeViolationProperties dialog(parent);
                                                       dialog.SetCodeViolation(violation);
                                                       return dialog.exec() == QDialog::Accepted;
                                                   });
    // Shares its signature with the code violation launcher above; only the name decides which
    // dialog a TCodeViolation opens in.
    Launchers().Register<TViolationDialogLauncher>(EntryOffencePropertiesLauncher,
                                                   [](QWidget* parent, TCodeViolation* violation) {
                                                       TfrmEntryOffenceProperties dialog(parent);
                                                       dialog.SetCodeViolation(violation);
                                                       return dialog.exec() == QDialog::Accepted;
                                                   });
    Launchers().Register<TMessageDialogLauncher>(
        MessagePropertiesLauncher, [](QWidget* parent, TTournamentMessage* message, QAbstractItemView* list) {
            TfrmMessageProperties dialog(parent);
            dialog.LV = list;
            dialog.SetTournamentMessage(message);
            // The result is dropped because this launcher returns nothing, so the caller cannot
            // tell OK from a cancel.
            dialog.exec();
        });
    Launchers().Register<TMatchDialogLauncher>(
        MatchPropertiesLauncher, [](QWidget* parent, TMatch* match, const TLiveScoreResult* liveScore) {
            TfrmMatchProperties dialog(parent);
            dialog.SetMatch(match);
            // The live score is optional: with null the dialog opens on the match alone.
            if (liveScore)
                dialog.SetLiveScoreResult(*liveScore);
            return dialog.exec() == QDialog::Accepted;
        });
}
