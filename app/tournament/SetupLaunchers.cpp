/*
 * Gives each set-up dialog a launcher, so the code that opens one needs only its name and
 * signature. A launcher builds its dialog on the stack over the main form, hands it the object or
 * page to show, runs it and reports whether it was accepted. The form, and the command host that
 * supplies the pictures, are looked up when the launcher runs, so neither is tied to the moment of
 * registration.
 */
#include "app/tournament/SetupLaunchers.h"

#include "app/commands/CommandHost.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "setup/DrawFormatProperties.h"
#include "setup/SelectEvent.h"
#include "setup/StageProperties.h"
#include "setup/events/EventProperties.h"
#include "setup/federation/QVFTournamentProperties.h"
#include "setup/lists/SetupListPages.h"
#include "setup/tournament/TournamentProperties.h"

#include <QApplication>

void RegisterSetupLaunchers()
{
    Launchers().Register<TStagePropertiesLaunch>(StagePropertiesLauncher, [](TStage* stage) {
        // Checked before the dialog is built, as there is nothing to edit without a stage.
        if (!stage)
            return false;
        TfrmStageProperties dialog(MainForm());
        dialog.SetStage(stage);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TSelectEventLaunch>(SelectEventLauncher, [](TEvent* sourceEvent, TEvent*& chosen) {
        // Cleared first, so the caller holds null after a cancel and no earlier choice is mistaken
        // for a new one.
        chosen = nullptr;
        TfrmSelectEvent dialog(MainForm());
        // The pictures of the main window that is open when the dialog is, not of the one that registered.
        if (auto* main = MainCommandHost())
            dialog.Images = main->SmallImages();
        dialog.SourceEvent = sourceEvent;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen = dialog.Event;
        // OK with no event selected also returns false, so true guarantees that chosen is not
        // null.
        return chosen != nullptr;
    });
    Launchers().Register<TDrawFormatPropertiesLaunch>(DrawFormatPropertiesLauncher, [](TDrawFormat* format) {
        if (!format)
            return false;
        TfrmDrawFormatProperties dialog(MainForm());
        dialog.SetDrawFormat(format);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TEventPropertiesLaunch>(EventPropertiesLauncher, [](TEvent* event, QTreeWidget* list) {
        if (!event)
            return false;
        // Without a command host the dialog is given null for its pictures.
        auto* main = MainCommandHost();
        TfrmEventProperties dialog(MainForm(), main ? main->SmallImages() : nullptr);
        // Given before SetEvent, so the list is in place when the event is set.
        dialog.LV = list;
        dialog.SetEvent(event);
        return dialog.exec() == QDialog::Accepted;
    });
    // --- tournament properties
    Launchers().Register<TTournamentPropertiesLaunch>(TournamentPropertiesLauncher, [](int page) {
        // Filling every list takes a moment.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto* main = MainCommandHost();
        TfrmTournamentProperties dialog(MainForm(), main ? main->SmallImages() : nullptr);
        dialog.ShowPage(page);
        // Qt stacks override cursors, so this must pair with the one set above. It comes before
        // exec, or the user would work in the dialog under a wait cursor.
        QApplication::restoreOverrideCursor();
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TTournamentPropertiesLaunch>(QVFTournamentPropertiesLauncher, [](int page) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TfrmQVFTournamentProperties dialog(MainForm());
        if (auto* main = MainCommandHost())
            dialog.Courts->Images = main->SmallImages();
        // The main window asks by the general dialog's page numbers.
        dialog.ShowPage(QVFPageOfTournamentPage(page));
        QApplication::restoreOverrideCursor();
        return dialog.exec() == QDialog::Accepted;
    });
    // --- end tournament properties
}
