/*
 * Connects launcher names to the dialogs that serve them, so that callers open a dialog by name
 * and signature without including its class. Apart from the live draw window, a registered
 * function builds its dialog on the stack over an owner window, sets its inputs, runs it modally
 * and copies out what the caller needs before the dialog is destroyed. The live draw is shown
 * through ShowLiveDraw instead, from its launcher as well as from the frame key. Registration
 * itself opens nothing.
 */
#include "app/draws/DrawDialogLaunchers.h"

#include "app/commands/CommandHost.h"
#include "draws/ui/AutoAcceptDialog.h"
#include "draws/ui/AutoSeedDialog.h"
#include "draws/ui/EntryExcludeDialog.h"
#include "draws/ui/Links.h"
#include "draws/ui/LiveDraw.h"
#include "draws/ui/MakeSwissLadder.h"
#include "draws/ui/SelectDraw.h"
#include "draws/ui/SelectEntry.h"
#include "draws/ui/SplitEventDialog.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/draws/DrawLaunchers.h"

namespace {

// The live draw sends the feed documents through the hook the views use, so that the feed decides itself
// whether it is on.
bool OpenLiveDraw(QWidget* parent)
{
    // Captures nothing and looks the host up at each send, so the window holds no pointer to it
    // and a send without a main window does nothing.
    std::function<void()> send = [] {
        if (TCommandHost* main = MainCommandHost())
            CallTVHook(main->Views().TVHooks().SendTournamentTV);
    };
    TfrmLiveDraw* window = ShowLiveDraw(OwnerOr(parent), std::move(send));
    window->Images = MainSmallImages();
    // There is no accepted or cancelled result to report here: true means only that the window is
    // on screen when the launch returns.
    return window->isVisible();
}

} // namespace

// Only the frame key at the end uses main: with null the launchers are still registered and the
// key is left out. The key's handler keeps the raw pointer, so the host must outlive it.
void RegisterDrawDialogLaunchers(TCommandHost* main)
{
    Launchers().Register<TSelectEntryLauncher>(
        SelectEntryLauncherName(), [](TMatch* match, TStageEntryList* stageEntries, TStageEntryList* allEntries,
                                      TLinkList* links, TSelectEntryChoice& choice) {
            TfrmSelectEntry dialog(MainForm());
            dialog.Images = MainSmallImages();
            dialog.SetMatch(match);
            dialog.SetStageEntries(stageEntries);
            dialog.SetAllEntries(allEntries);
            dialog.SetLinks(links);
            if (dialog.exec() != QDialog::Accepted)
                return false;
            // The choice is written only after acceptance; a cancelled dialog leaves the caller's
            // values as they were.
            choice.Entry = dialog.Entry;
            choice.Link = dialog.Link;
            choice.ByeSelected = dialog.ByeSelected;
            choice.SwitchPlayer12 = dialog.SwitchPlayer12;
            choice.LuckyLoser = dialog.LuckyLoser;
            return true;
        });
    Launchers().Register<TDrawLinksLauncher>(DrawLinksLauncherName(), [](QWidget* parent, TDraw* draw) {
        TfrmLinks dialog(OwnerOr(parent));
        dialog.Images = MainSmallImages();
        dialog.ShowDraws();
        // A null draw is allowed here: the dialog then opens without a draw selected by the
        // launcher.
        if (draw)
            dialog.SelectDraw(draw);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TLiveDrawLauncher>(LiveDrawLauncherName(), &OpenLiveDraw);
    Launchers().Register<TSwissLadderRoundLauncher>(
        SwissLadderRoundLauncherName(), [](QWidget* parent, TDraw* draw, int round) {
            // Without a draw no dialog opens, and the caller gets the same false as for a cancel.
            if (!draw)
                return false;
            TfrmMakeSwissLadder dialog(OwnerOr(parent));
            dialog.Images = MainSmallImages();
            dialog.SetDraw(draw);
            dialog.SetRound(round);
            return dialog.exec() == QDialog::Accepted;
        });
    // The roster's event dialogs have only "Close": every change is written while they are open, so a run
    // that ended counts as done and the caller refreshes its lists.
    Launchers().Register<TAutoSeedLauncher>(AutoSeedLauncherName(), [](QWidget* parent, TEvent* event, TStage* stage) {
        if (!event)
            return false;
        TfrmAutoSeed dialog(OwnerOr(parent));
        dialog.Images = MainSmallImages();
        dialog.SetEvent(event);
        // The event goes in first, as the fallback asks the dialog itself for its selected stage.
        dialog.SetStage(stage ? stage : (dialog.SelectedStage()));
        dialog.exec();
        return true;
    });
    Launchers().Register<TAutoAcceptLauncher>(AutoAcceptLauncherName(), [](QWidget* parent, TEvent* event) {
        if (!event)
            return false;
        TfrmAutoAccept dialog(OwnerOr(parent));
        dialog.Images = MainSmallImages();
        dialog.SetEvent(event);
        dialog.exec();
        return true;
    });
    Launchers().Register<TSplitEventLauncher>(SplitEventLauncherName(), [](QWidget* parent, TEvent* event) {
        if (!event)
            return false;
        TfrmSplitEvent dialog(OwnerOr(parent));
        dialog.Images = MainSmallImages();
        dialog.SetEvent(event);
        dialog.exec();
        return true;
    });
    // The exclusion always opens on all events: the candidates are compared across the tournament.
    Launchers().Register<TEntryExcludeLauncher>(EntryExcludeLauncherName(), [](QWidget* parent, TEvent*) {
        TfrmEntryExclude dialog(OwnerOr(parent));
        dialog.Images = MainSmallImages();
        dialog.exec();
        return true;
    });
    Launchers().Register<TSelectDrawLauncher>(
        SelectDrawLauncherName(), [](const QList<TSelectDrawRow>& rows, int selectedRow) -> TMatch* {
            TfrmSelectDraw dialog(MainForm());
            dialog.Images = MainSmallImages();
            QStringList captions;
            QList<int> images;
            for (const TSelectDrawRow& row : rows) {
                // Both lists grow in step, so an index in them is also the index of the row in
                // rows.
                captions << row.Caption;
                images << row.ImageIndex;
            }
            dialog.SetRows(captions, images, selectedRow);
            if (dialog.exec() != QDialog::Accepted)
                return nullptr;
            const int chosen = dialog.SelectedRow();
            // With three rows, 0 to 2 give that row's match; -1 or 3 gives nullptr, the same
            // answer as a cancel.
            return chosen >= 0 && chosen < rows.size() ? rows[chosen].Match : nullptr;
        });
    Launchers().Register<TDrawPickerLauncher>(
        DrawPickerLauncherName(), [](QWidget* parent, bool multiSelect, bool roundRobinOnly, QList<TDraw*>& draws) {
            TfrmSelectDraw dialog(OwnerOr(parent));
            dialog.Images = MainSmallImages();
            dialog.MultiSelect = multiSelect;
            dialog.RoundRobinOnly = roundRobinOnly;
            if (dialog.exec() != QDialog::Accepted)
                return false;
            // Cleared only after acceptance, so a cancel keeps the caller's list. Accepting in
            // single mode with no draw chosen returns true with an empty list, which callers must
            // expect.
            draws.clear();
            if (multiSelect)
                for (TDraw* draw : *dialog.DrawList)
                    draws << draw;
            else if (dialog.Draw)
                draws << dialog.Draw;
            return true;
        });
    // Ctrl+Alt+Shift+D or Y, while the debug setting is on (the window's key handler checks it).
    if (main)
        main->SetFrameKeyCommand(fkLiveDraw, [main] { OpenLiveDraw(main->DialogOwner()); });
}
