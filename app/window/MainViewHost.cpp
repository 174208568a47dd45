// The main window as the host of its views: the views are made over it, placed on their pages, and the
// tournament's handlers and the television feeds are given to them.
#include "app/window/MainViewHost.h"

#include "app/window/Main.h"
// ==== Result entry ====
#include "app/matches/MainResultEntry.h"
#include "network/TVFeed.h"
#include "network/ui/TVInterfaceFeed.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
// ==== Roster entry commands ====
#include "players/properties/PlayerHooks.h"
#include "views/roster/RosterEntryCommands.h"
// ==== end Roster entry commands ====
// ==== Players view ====
#include "views/players/PlayerDatabase.h"
#include "views/players/PlayersView.h"
// ==== end Players view ====

#include <QLabel>
#include <QMenu>

QWidget* TMainViewHost::ViewPage(int view) const
{
    return FWindow.ViewPage(view);
}

void TMainViewHost::ShowView(int view)
{
    FWindow.ShowView(view);
}

int TMainViewHost::ActiveView() const
{
    return FWindow.ActivePage();
}

void TMainViewHost::SetViewRefresh(int view, std::function<void()> refresh)
{
    FWindow.SetViewRefresh(view, std::move(refresh));
}

void TMainViewHost::UpdateStatusBar()
{
    FWindow.UpdateStatusBar();
}

TActionManager& TMainViewHost::Actions()
{
    return FWindow.ActionManager();
}

QMenu* TMainViewHost::Popup(const QString& name) const
{
    return FWindow.Popup(name);
}

void TMainViewHost::RunPopup(QMenu* menu, const QPoint& position)
{
    menu->exec(position);
}

const TImageList& TMainViewHost::SmallImages() const
{
    return *FWindow.SmallImages();
}

const TImageList& TMainViewHost::LargeImages() const
{
    return *FWindow.LargeImages();
}

int TMainViewHost::HighlightImageIndex() const
{
    return ::HighlightImageIndex;
}

void TMainViewHost::WatchEventTreeSplitter(QSplitter* splitter, QWidget* tree)
{
    FWindow.WatchEventTreeSplitter(splitter, tree);
}

void TMainViewHost::SetDrawSheetTabs(QTabWidget* tabs)
{
    FWindow.SetDrawSheetTabs(tabs);
}

// ==== The roster view ====
void TMainViewHost::SetHeaderCaption(const QString& caption)
{
    if (auto* header = FWindow.findChild<QLabel*>(QStringLiteral("lblOutlookCaption")))
        header->setText(caption);
}

void TfrmMain::BuildViews()
{
    FViewHost = std::make_unique<TMainViewHost>(*this);
    FViews = std::make_unique<TMainViews>(*FViewHost);
    FViews->SetTVHooks({[] { SendTournamentTV(); }, [] { BeginTVUpdate(); }, [] { EndTVUpdate(); },
                        [](TMatch* match) { TVMatchChanged(match); }});
    SetMainViews(FViews.get());
    // The event trees grow to show their longest name whole ("Men's Sin…" at the narrow default width), up
    // to the widest a user may make them.
    FViews->EventTrees().SetOnEventsShown([this] {
        const int needed = FViews->EventTrees().ContentWidth();
        if (needed > FEventTreeWidth)
            SetEventTreeWidth(needed);
    });
    // ==== Players view ====
    FViews->PlayersView().PlayerDatabase().SetOnOpenPlayerDatabase([this] { FFiles->OpenPlayerDatabase(); });
    // ==== end Players view ====
    // ==== The matches view ====
    ConnectMatchesView();
    // ==== Roster entry commands ====
    // The entry dialogs change a pair through the roster, which keeps its lists in step.
    SetEntryPartnerHandler([](TEntry* entry, TPlayer* player, bool partnerWanted, TPlayer* newPartner) {
        if (TMainViews* views = MainViews())
            views->RosterEntryCommands().SetEntryPartner(entry, player, partnerWanted, newPartner);
        else
            SetEntryPartnerInModel(entry, player, partnerWanted, newPartner);
    });
    // ==== end Roster entry commands ====
    // ==== Result entry ====
    ConnectResultEntry(*this);
}
