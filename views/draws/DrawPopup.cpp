// The right-click menu of a draw sheet: the fixed commands, the players of the clicked match and the
// highlight colours, both made at each right click and freed once the menu has closed.
#include "views/draws/DrawsView.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Launchers.h"
#include "views/PopupIcons.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/draws/DrawLaunchers.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

// Completes the shared popup of a draw sheet for the selected match, runs it, and takes the added
// actions out again. DrawMouseDown passes one list through both helper methods; whatever they
// append to it is deleted once the menu has closed, so the next right click starts from the fixed
// commands alone. A highlight item leads on to SetDrawMatchHighlight, which looks up the active
// view's selection again instead of receiving the match. A player button opens the properties
// dialog through the launcher registry.
void TDrawsView::DrawMouseDown(QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    if (button != Qt::RightButton)
        return;
    // The sender and the click coordinates are not used: the menu is about the match already
    // selected in the active view. Without a view or a selection only the fixed commands appear.
    TOrvaneDraw* view = GetActiveDrawView();
    TMatch* match = view ? view->SelectedMatch() : nullptr;
    TActionManager& actions = FHost.Actions();
    if (TCommandAction* revised = actions.Find(QStringLiteral("DrawRevisedDraw"))) {
        revised->setCheckable(true);
        revised->setChecked(view && view->FDraw && view->FDraw->FRevised);
    }
    QMenu* popup = FHost.Popup(QStringLiteral("PopupDraw"));
    if (!popup)
        return;
    QList<QAction*> made;
    if (match) {
        if (TCommandAction* highlight = actions.Find(QStringLiteral("DrawHighLightMatch"))) {
            highlight->setCheckable(true);
            highlight->setChecked(match->FHighlight != 0);
        }
        AddPopupPlayerButtons(popup, match, view, made);
        if (auto* submenu = popup->findChild<QMenu*>(QStringLiteral("dxBarSubDrawHighlight")))
            AddHighlightButtons(submenu, match, made);
    }
    // An action can be destroyed while the menu runs. Its QPointer is then null and deleting it
    // does nothing, where the raw pointer in made would be deleted twice.
    QList<QPointer<QAction>> owned;
    for (QAction* action : made)
        owned << action;
    FHost.RunPopup(popup, QCursor::pos());
    for (const QPointer<QAction>& action : owned)
        delete action.data();
}

// Shows the match's own entry when it has one, else the entries of both sources: two filled
// sources with two players each give four buttons.
void TDrawsView::AddPopupPlayerButtons(QMenu* popup, TMatch* match, TOrvaneDraw* view, QList<QAction*>& made)
{
    QList<TPlayer*> players;
    const auto addPlayersOf = [&players](const TEntry* entry) {
        if (!entry)
            return;
        for (TPlayer* player : {entry->FPlayer1, entry->FPlayer2})
            if (player)
                players << player;
    };
    if (match->FEntry) {
        addPlayersOf(match->FEntry);
    } else {
        for (const TMatch* source : {match->FSource1, match->FSource2})
            if (source)
                addPlayersOf(source->FEntry);
    }
    TEvent* event = view && view->FDraw ? view->FDraw->FEvent : nullptr;
    // Without the players view's properties dialog the buttons only tell who plays.
    const bool canOpen = Launchers().Has(PlayerPropertiesLauncherName());
    for (TPlayer* player : players) {
        // The separator is made with the first button only, so a match without players gets none.
        // This relies on made still being empty, hence the call before AddHighlightButtons.
        if (made.isEmpty())
            made << popup->addSeparator();
        QAction* button = popup->addAction(player->FormatName());
        button->setObjectName(QStringLiteral("PopupDrawPlayer"));
        if (!player->FMemo.trimmed().isEmpty())
            button->setIcon(PopupIcon(FHost.SmallImages(), NoteImageIndex));
        button->setEnabled(canOpen);
        connect(button, &QAction::triggered, this,
                [this, player, event] {
                    Launch<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName(), FHost.ViewPage(viDraws), player,
                                                      event);
                });
        made << button;
    }
}

void TDrawsView::AddHighlightButtons(QMenu* submenu, TMatch* match, QList<QAction*>& made)
{
    // Item 0 clears the highlight; items 1 to 6 show their colour.
    for (int highlight = 0; highlight <= HighlightColourCount; ++highlight) {
        QAction* item = submenu->addAction(QString());
        item->setObjectName(QStringLiteral("PopupDrawHighlight%1").arg(highlight));
        // Colours count from 1 and images from the base index: with a base of 20, highlight 1
        // takes image 20 and highlight 3 image 22.
        if (highlight > 0)
            item->setIcon(PopupIcon(FHost.SmallImages(), FHost.HighlightImageIndex() + highlight - 1));
        item->setData(highlight);
        item->setCheckable(true);
        item->setChecked(highlight == match->FHighlight);
        connect(item, &QAction::triggered, this, [this, highlight] { SetDrawMatchHighlight(highlight); });
        made << item;
    }
}

void TDrawsView::SetDrawMatchHighlight(int highlight)
{
    TOrvaneDraw* view = GetActiveDrawView();
    TMatch* match = view ? view->SelectedMatch() : nullptr;
    if (!match)
        return;
    // The mirror cell of a round-robin pair shows the stored match.
    if (match->FDraw && match->FDraw->FDrawType == dtRoundRobin && !match->IsMatch())
        if (TMatch* reverse = match->GetReverseMatch())
            match = reverse;
    // The value is stored unchecked; the menu items pass 0 to HighlightColourCount.
    match->FHighlight = highlight;
    match->Save();
    view->viewport()->update();
}
