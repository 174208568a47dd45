// The main window and its Matches view: the column sets the frame builds, the court drop-downs, "Find",
// the developer key that clears all courts and the tab shown in the header.
#include "app/window/Main.h"

#include "views/MainViews.h"
#include "views/matches/MatchesView.h"

#include <QTabBar>

void TfrmMain::ConnectMatchesView()
{
    TMatchesView& matches = FViews->MatchesView();
    SetMatchTabProvider([&matches] { return matches.TabSetMatches()->currentIndex(); });
    // The header names the tab the user has just chosen, not the one the view was shown with.
    connect(matches.TabSetMatches(), &QTabBar::currentChanged, this, [this] {
        if (FActivePage == viMatches)
            ShowHeaderCaption();
    });
    SetCourtMenuHandlers([&matches](int courtID) { matches.MatchToCourtByID(courtID); },
                         [&matches](int courtID) { matches.FreeCourtByID(courtID); });
    SetMatchSearchHandler([&matches](bool shown) { matches.ShowSearch(shown); });
    SetFrameKeyCommand(fkClearAllCourts, [&matches] { matches.ClearAllCourts(); });
    PushMatchColumnsToView();
}

void TfrmMain::PushMatchColumnsToView()
{
    if (!FViews)
        return;
    for (int list = 0; list < mlCount; ++list) {
        TMatchColumns columns;
        for (const TListColumn& column : FMatchColumns[list])
            columns.append(
                {column.Caption, column.Width, column.Tag, column.Alignment, column.MinWidth, column.MaxWidth});
        FViews->MatchesView().SetColumns(list, columns);
    }
}
