// A host for the views outside the main window.
#include "views/StandaloneViewHost.h"

#include "controls/MatchHighlightColor.h"

#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The commands of the draw popup, in its order; nullptr marks a new group.
const char* const StandaloneDrawCommands[] = {
    "DrawMatchProperties",
    "DrawSchedule",
    "DrawScheduleRound",
    "DrawScheduleRoundRobin",
    nullptr,
    "DrawShowMatch",
    "DrawClearMatch",
    "DrawClearRoundSchedule",
    nullptr,
    "actDrawRoundRobinResults",
    "DrawGenerateSwissLadder",
    nullptr,
    "DrawPrintThis",
    nullptr,
    "DrawSelectEntry",
    "DrawDeleteEntry",
    "MatchSwitch12",
    "DrawEntryProperties",
    "DrawChangePartner",
    nullptr,
    "DrawForwardByes",
    "DrawFooter",
    "DrawLinksThis",
    "DrawStandingsThis",
    nullptr,
    "DrawRevisedDraw",
};
// Must stay equal to HighlightColourCount in PopupIcons.h, which this file does not include: the
// popups offer that many colours, and the constructor adds this many swatches.
constexpr int StandaloneHighlightColours = 6;
constexpr int StandalonePictureCount = 300;
} // namespace

// Builds the pages first, then the popups, then the pictures. The order matters in two places: a
// command has to be registered before a menu can look it up with Find, and the swatches have to be
// the last small pictures added. FActions is declared before the menus, so the menus are destroyed
// while the actions still exist.
TStandaloneViewHost::TStandaloneViewHost() : FPageHost(std::make_unique<QStackedWidget>())
{
    // View ids start at 1, so slot 0 of FPages stays null and the page of view n sits at stack
    // index n - 1. ViewCount has to follow the highest TViewId, now viWeighIn = 11.
    for (int view = 1; view <= ViewCount; ++view) {
        auto* page = new QWidget(FPageHost.get());
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        FPageHost->addWidget(page);
        FPages[view] = page;
    }
    FPopupDraw = std::make_unique<QMenu>();
    FPopupDraw->setObjectName(QStringLiteral("PopupDraw"));
    for (const char* name : StandaloneDrawCommands) {
        if (!name) {
            FPopupDraw->addSeparator();
            continue;
        }
        // Add registers the command and also returns the action that the menu shows, so menu and
        // command share one enabled state.
        FPopupDraw->addAction(FActions.Add(QLatin1String(name), QStringLiteral("Draw")));
    }
    QMenu* highlight = FPopupDraw->addMenu(QStringLiteral("Highlight"));
    highlight->setObjectName(QStringLiteral("dxBarSubDrawHighlight"));
    // Registered without a menu item of its own; the Highlight submenu above stays empty here.
    FActions.Add(QStringLiteral("DrawHighLightMatch"), QStringLiteral("Draw"));
    // A picture of its own colour at every index of the window's drawing, so that a check can tell which
    // one a control shows; then the swatches of the highlight colours, as the window adds them.
    for (int index = 0; index < StandalonePictureCount; ++index) {
        QPixmap picture(FSmallImages.Width(), FSmallImages.Height());
        // Red and green together make the index unique: 0 gives (0, 0, 200), 256 gives (0, 64,
        // 144) and 299 gives (43, 64, 101).
        picture.fill(QColor(index % 256, (index / 256) * 64, 200 - index % 200));
        FSmallImages.Add(picture);
        QPixmap large(FLargeImages.Width(), FLargeImages.Height());
        // The colour is read back from the small picture, so both lists show the same colour at
        // the same index.
        large.fill(picture.toImage().pixelColor(0, 0));
        FLargeImages.Add(large);
    }
    // Taken before the swatches are added, so it is the index of colour 1. Adding another small
    // picture between here and the swatch loop at the end would shift the colours.
    FHighlightImageIndex = FSmallImages.Count();
    // ==== The roster view ====
    // The entry commands its lists run, and the popup of its draws list.
    for (const char* name : {"EntryListProperties", "EntryDeleteEntry"})
        FActions.Add(QLatin1String(name), QStringLiteral("Entry"));
    // ==== Roster entry commands ====
    for (const char* name : {"EntryPrintThis", "entryRenumber", "EntryReValidate", "EntrySelectNationalRanking",
                             "EntrySignInConsolationNone", "EntrySignInConsolationSignedIn", "EntrySplitEvent",
                             "EntrySwitch12", "EntryMoveToEvent", "EntryCopyToEvent", "EntryAutoAccept", "EntryAutoSeed",
                             "EntryInsertEntry", "EntryCopyQualifyingFinalists", "EntryMakeDraw", "EntryChipNumbers"})
        FActions.Add(QLatin1String(name), QStringLiteral("Entry"));
    FActions.Add(QStringLiteral("TournamentPlayerValidation"), QStringLiteral("Tournament"));
    // The entry popup as the window builds it: its run-time submenus and fixed commands.
    FPopupEntry = std::make_unique<QMenu>();
    FPopupEntry->setObjectName(QStringLiteral("PopupEntry"));
    // The submenus start empty and are recognised by their object names, so a changed name breaks
    // a lookup that the compiler cannot check.
    const auto submenu = [this](const char* caption, const char* name) {
        QMenu* sub = FPopupEntry->addMenu(QLatin1String(caption));
        sub->setObjectName(QLatin1String(name));
        return sub;
    };
    submenu("Sign In", "dxBarSubEntrySignIn");
    QMenu* consolation = submenu("Sign In Consolation", "dxBarSubEntrySignInConsolation");
    consolation->addAction(FActions.Find(QStringLiteral("EntrySignInConsolationNone")));
    consolation->addAction(FActions.Find(QStringLiteral("EntrySignInConsolationSignedIn")));
    submenu("Main Draw Status", "dxBarSubEntryStatus");
    submenu("Qualifying Draw Status", "dxBarSubEntryQStatus");
    submenu("Accept TB", "dxBarSubEntryAcceptTB");
    submenu("Seed TB", "dxBarSubEntrySeedTB");
    FPopupEntry->addSeparator();
    submenu("Move To", "dxBarSubEntryMoveTo");
    submenu("Copy To", "dxBarSubEntryCopyTo");
    // The element type is spelled out because a braced list that mixes string literals with
    // nullptr has no common type to deduce; the schemas loop below casts its nullptr for the same
    // reason.
    for (const char* name : std::initializer_list<const char*>{"EntryInsertEntry", "EntryDeleteEntry", "EntryReValidate", nullptr, "EntrySwitch12",
                             "EntrySplitEvent", "EntryMoveToEvent", "EntryCopyToEvent", "EntryAutoSeed", "entryRenumber",
                             "EntrySelectNationalRanking", "EntryMakeDraw", "EntryChipNumbers",
                             "EntryCopyQualifyingFinalists", "EntryPrintThis", nullptr, "EntryListProperties"}) {
        if (!name)
            FPopupEntry->addSeparator();
        else
            FPopupEntry->addAction(FActions.Find(QLatin1String(name)));
    }
    // ==== end Roster entry commands ====
    FPopupSchemas = std::make_unique<QMenu>();
    FPopupSchemas->setObjectName(QStringLiteral("PopupSchemas"));
    for (const char* name : {"DrawAdd", "DrawDelete", static_cast<const char*>(nullptr), "DrawProperties",
                             static_cast<const char*>(nullptr), "actDrawScoringFormat"}) {
        if (!name) {
            FPopupSchemas->addSeparator();
            continue;
        }
        FPopupSchemas->addAction(FActions.Add(QLatin1String(name), QStringLiteral("Draw")));
    }
    // ==== The order-of-play view ====
    FOfficialsPage = new QWidget(FPageHost.get());
    // This page is in the stack but not in FPages, so ViewPage and ShowView cannot reach it;
    // OfficialsPage and ShowOfficialsPage do.
    FOfficialsPage->setObjectName(QStringLiteral("TabOfficials"));
    FPageHost->addWidget(FOfficialsPage);
    // Colour n lands at FHighlightImageIndex + n - 1, as the interface promises. The large list
    // gets no swatches.
    for (int colour = 1; colour <= StandaloneHighlightColours; ++colour) {
        QPixmap swatch(FSmallImages.Width(), FSmallImages.Height());
        swatch.fill(MatchHighlightColor(colour, false));
        FSmallImages.Add(swatch);
    }
}

// Defined here because the header knows QMenu only by a forward declaration, and deleting the
// menus needs the full type.
TStandaloneViewHost::~TStandaloneViewHost() = default;

QWidget* TStandaloneViewHost::ViewPage(int view) const
{
    return view >= 1 && view <= ViewCount ? FPages[view] : nullptr;
}

void TStandaloneViewHost::ShowView(int view)
{
    // An unknown id, such as 0 or 12, leaves the page and the active view as they were.
    if (view < 1 || view > ViewCount)
        return;
    // Set before the refresh runs, so a refresh that asks for ActiveView gets the new view. The
    // refresh also runs when the view was already active.
    FActiveView = view;
    FPageHost->setCurrentWidget(FPages[view]);
    if (FRefresh[view])
        FRefresh[view]();
}

void TStandaloneViewHost::SetViewRefresh(int view, std::function<void()> refresh)
{
    // Replaces an earlier refresh and does not run the new one; an empty function removes it.
    if (view >= 1 && view <= ViewCount)
        FRefresh[view] = std::move(refresh);
}

QMenu* TStandaloneViewHost::Popup(const QString& name) const
{
    // Only the three top-level menus are found by name; a submenu has to be looked up inside its
    // menu.
    if (name == FPopupDraw->objectName())
        return FPopupDraw.get();
    // ==== The roster view ====
    if (name == FPopupSchemas->objectName())
        return FPopupSchemas.get();
    // ==== Roster entry lists ====
    if (name == FPopupEntry->objectName())
        return FPopupEntry.get();
    return nullptr;
}

void TStandaloneViewHost::RunPopup(QMenu* menu, const QPoint&)
{
    // Counted before the callback, so the callback already sees its own popup in the count. The
    // position is ignored.
    ++PopupsShown;
    if (OnPopup)
        OnPopup(menu);
}

// ==== The order-of-play view ====
void TStandaloneViewHost::ShowOfficialsPage()
{
    // FActiveView is left alone and no refresh runs: ActiveView keeps naming the view shown
    // before.
    ++OfficialsShown;
    FPageHost->setCurrentWidget(FOfficialsPage);
}
