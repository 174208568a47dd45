// The main window's navigation bar, view switch, status texts, keys, event tree width, availability rules
// and caption.
#include "app/window/Main.h"
#include "app/window/DialogPlacement.h"
#include "app/window/MainMenuRules.h"
#include "database/DatamodSettings.h"
#include "model/matches/Matches.h"
#include "model/players/Messages.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "model/schedule/Schedule.h"
#include "model/core/Tournament.h"
#include "model/finance/TournamentInformation.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

// All four start off. In the code below the first two only add a marker to the window's caption,
// while the last two unlock keys in FormKeyDown: OrvaneDebug the competition import and the live
// draw, AllowCourtPlan the court planning.
bool TestEnvironment = false;
bool DevEnvironment = false;
bool OrvaneDebug = false;
bool AllowCourtPlan = false;

namespace {
// One row ties a view's id to its page in the stack, its caption, its pictures and its toolbar.
// ShowView and BuildNavigation read everything they need about a view from here.
struct TViewDef {
    int Id;
    TPageIndex Page;
    const char* Caption;
    int HelpContext;
    int HeaderPicture; // -1: the sport's match picture
    // A negative value means the sport's match picture here too; other values go through
    // NavigationAtlasIndex before the small atlas is asked.
    int NavigationPicture;
    int Toolbar; // bar position, -1 for none
};
// Rows are found by Id, so their order has no effect; the order in the side bar comes from
// BuildNavigation. HelpContext does not identify a view, as three rows share 8500. The officials
// page has no row, so ShowView cannot reach it by a view id.
const TViewDef kViews[] = {
    {viOverview, piOverview, "Overview", 1000, 48, 48, -1},
    {viPlayers, piPlayers, "Players", 2000, 172, 65, -1},
    {viRoster, piRoster, "Roster", 3000, 61, 61, bpRoster},
    {viDraws, piDraws, "Draws", 4000, 57, 57, bpDraw},
    {viMatches, piMatches, "Matches", 5000, -1, -1, bpMatch},
    {viNotes, piNotes, "Notes", 6000, 104, 59, bpNotes},
    {viMessages, piMessages, "Messages", 7000, 55, 55, -1},
    {viOrderOfPlay, piOrderOfPlay, "Order of play", 8000, 77, 104, -1},
    {viPrizeMoney, piPrizeMoney, "Prize Money", 8500, 54, 54, -1},
    {viMatSchedule, piJudoPlanning, "Mat Schedule", 8500, 272, 88, bpJudo},
    {viWeighIn, piWeighIn, "Weigh In", 8500, 277, 89, -1},
};
// The position in this list is the page's TPageIndex: BuildViewArea adds the pages in this order
// and Page() fetches them by number. A name moved here without the enumeration would put views on
// the wrong page.
const char* const kPageNames[piCount] = {
    "TabOverview", "TabPlayers",   "TabRoster", "TabDraws",      "TabMatches",      "TabNotes",
    "TabMessages", "TabOfficials", "tabOOP",    "TabPrizeMoney", "tabJudoPlanning", "tabWeighIn",
};
// Indexed by the number of the matches view's tab, so the order must follow the tabs.
const char* const kMatchTabNames[] = {"Scheduled", "Not Scheduled", "Finished"};
const QString kHeaderIndent = QStringLiteral("     ");
constexpr int kNavigationIconSize = 32;
constexpr int kHeaderIconSize = 24;
constexpr int kMinEventTreeWidth = 100;
constexpr int kMaxEventTreeWidth = 300;
// The overview page's tab of the tournament log.
constexpr int kOverviewLogTabIndex = 4;

// The large pictures of the navigation are drawn from the small atlas; only the order of play's large
// picture has an index whose small picture is another (the note), so it takes the order of play's grid.
int NavigationAtlasIndex(int largeIndex)
{
    constexpr int kLargeOrderOfPlay = 104;
    constexpr int kSmallOrderOfPlay = 77;
    // For example 104 becomes 77, while 57 stays 57.
    return largeIndex == kLargeOrderOfPlay ? kSmallOrderOfPlay : largeIndex;
}

// Gives a pointer into the constant table, or null for an id without a row. Callers that take an
// id from outside have to test for null; BuildNavigation passes only ids that are in the table.
const TViewDef* ViewDef(int id)
{
    for (const TViewDef& def : kViews)
        if (def.Id == id)
            return &def;
    return nullptr;
}

// The window previews every key of the program before the focused control gets it.
class TKeyPreviewFilter : public QObject {
  public:
    // The window is the parent, so it owns the filter, and Qt drops a destroyed filter from the
    // application by itself.
    explicit TKeyPreviewFilter(TfrmMain* window) : QObject(window), FWindow(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application and so also sees events of objects that are not
        // widgets; this test is what makes the cast to QWidget below valid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // Each key press is seen once, at the widget it goes to first (not again while it travels up to
        // the parents), and only within this window.
        auto* widget = static_cast<QWidget*>(watched);
        // When no control has the focus, the window itself counts as the first receiver, so its
        // keys work then as well.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : FWindow;
        if (widget != first || widget->window() != FWindow)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // True swallows the key before the focused control sees it, false lets it travel on. The
        // modifiers are passed unchanged, so Shift still counts after the digit has been
        // translated.
        return FWindow->FormKeyDown(UnshiftedDigit(key->key()), key->modifiers());
    }

  private:
    // With Shift held a digit key arrives as its symbol; the window's keys name the digit.
    static int UnshiftedDigit(int key)
    {
        // Only the digits that FormKeyDown uses are mapped. Ctrl+Alt+Shift+8 can arrive as an
        // asterisk and becomes Key_8 here, which resizes the window to 800 by 600.
        switch (key) {
        case Qt::Key_Exclam:
            return Qt::Key_1;
        case Qt::Key_Asterisk:
            return Qt::Key_8;
        default:
            return key;
        }
    }
    TfrmMain* FWindow;
};

// The next or previous visible tab, wrapping around; the current index when no other tab is visible.
int StepVisibleTab(const QTabWidget* tabs, int direction)
{
    // Adding count after the remainder keeps the index positive, as C++ gives a negative remainder
    // for a negative number: from tab 0 of 5 backwards, (-1 % 5 + 5) % 5 is 4. With no tabs the
    // loop never runs, so nothing is divided by zero.
    const int count = tabs->count();
    int index = tabs->currentIndex();
    for (int i = 0; i < count; ++i) {
        index = ((index + direction) % count + count) % count;
        if (tabs->isTabVisible(index))
            return index;
    }
    return tabs->currentIndex();
}
} // namespace

// Puts the navigation bar on the left and the header above the page stack on the right. It has to
// run before Page, ShowView or BuildNavigation, which use the widgets made here. The object names
// matter: SetHeaderCaption, for one, finds its label by name.
void TfrmMain::BuildViewArea()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("pnlViews"));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    FNavigation = new QListWidget(area);
    FNavigation->setObjectName(QLatin1String(KNavigationBar));
    FNavigation->setAccessibleName(QStringLiteral("Tournament"));
    FNavigation->setViewMode(QListView::IconMode);
    FNavigation->setFlow(QListView::TopToBottom);
    FNavigation->setWrapping(false);
    FNavigation->setMovement(QListView::Static);
    FNavigation->setResizeMode(QListView::Adjust);
    FNavigation->setIconSize(QSize(kNavigationIconSize, kNavigationIconSize));
    FNavigation->setGridSize(QSize(96, 56));
    FNavigation->setSpacing(0);
    FNavigation->setFixedWidth(104);
    FNavigation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on the bar leaves the keyboard focus where it was, and the key preview goes by the
    // focused widget.
    FNavigation->setFocusPolicy(Qt::NoFocus);
    // Only a user's click raises itemClicked. ShowView marks the current item from code, which
    // does not raise it, so the two do not call each other in a circle.
    connect(FNavigation, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowView(item->data(Qt::UserRole).toInt()); });
    row->addWidget(FNavigation);

    auto* right = new QWidget(area);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(right);
    header->setObjectName(QStringLiteral("pnlHeader"));
    // A child widget does not paint its palette's Window colour unless this is set; without it the
    // grey below would not show.
    header->setAutoFillBackground(true);
    QPalette headerColours = header->palette();
    headerColours.setColor(QPalette::Window, QColor(0xC5, 0xC5, 0xC5));
    header->setPalette(headerColours);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(6, 4, 6, 4);
    FHeaderText = new QLabel(header);
    FHeaderText->setObjectName(QStringLiteral("lblOutlookCaption"));
    QFont headerFont = FHeaderText->font();
    headerFont.setBold(true);
    // Relative to the font in use: 10 points become 14.
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.4);
    FHeaderText->setFont(headerFont);
    FHeaderImage = new QLabel(header);
    FHeaderImage->setObjectName(QStringLiteral("imgOutlookCaption"));
    FHeaderImage->setFixedSize(kHeaderIconSize, kHeaderIconSize);
    headerRow->addWidget(FHeaderText, 1);
    headerRow->addWidget(FHeaderImage);
    column->addWidget(header);

    FPages = new QStackedWidget(right);
    FPages->setObjectName(QStringLiteral("pgMain"));
    // The pages start empty, each with a layout without margins, so that a view placed on one
    // fills it to the edge.
    for (const char* name : kPageNames) {
        auto* page = new QWidget(FPages);
        page->setObjectName(QLatin1String(name));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        FPages->addWidget(page);
    }
    column->addWidget(FPages, 1);
    row->addWidget(right, 1);
    setCentralWidget(area);

    FKeyPreview = new TKeyPreviewFilter(this);
    // Key presses go to the focused control and not to the window, so a filter on the window alone
    // would miss them; the application sees them all.
    qApp->installEventFilter(FKeyPreview);
    new TDialogPlacement(this);
}

QWidget* TfrmMain::Page(TPageIndex page) const
{
    return FPages->widget(page);
}

// Null for an id that has no row in kViews.
QWidget* TfrmMain::ViewPage(int view) const
{
    const TViewDef* def = ViewDef(view);
    return def ? Page(def->Page) : nullptr;
}

// The text as it stands on the label, including the leading spaces of kHeaderIndent or whatever
// SetHeaderCaption put there last.
QString TfrmMain::HeaderText() const
{
    return FHeaderText->text();
}

// An id outside the range from viOverview to viWeighIn is dropped without a word, as it would fall
// outside the views that ShowView refreshes. A later call replaces the earlier refresh, and an
// empty function removes it.
void TfrmMain::SetViewRefresh(int view, std::function<void()> refresh)
{
    if (view >= viOverview && view <= viWeighIn)
        FViewRefresh[view] = std::move(refresh);
}

// One handler for each command; a new one replaces the old. A key whose command has no handler
// does nothing.
void TfrmMain::SetFrameKeyCommand(TFrameKeyCommand command, std::function<void()> handler)
{
    FFrameKeys[command] = std::move(handler);
}

// The connection ends when the context object is destroyed, so a handler that uses its context is
// not called after that.
void TfrmMain::OnMenuStatesApplied(QObject* context, std::function<void()> handler)
{
    connect(this, &TfrmMain::MenuStatesApplied, context, std::move(handler));
}

bool TfrmMain::KeepsAvailability(const QString& command) const
{
    // The leading colons choose the free function of the menu rules; without them the method would
    // call itself without end.
    return ::KeepsAvailability(command);
}

void TfrmMain::RepaintPages()
{
    FPages->update();
}

// A federation edition has the order of play whatever FUseOOP says; elsewhere that option decides.
bool TfrmMain::UseOOP() const
{
    return IsFederationEdition(Edition()) || FUseOOP;
}

// Builds the bar anew from the sport, the organization, the edition and the order-of-play option,
// so it must run again when one of them changes. The sequence of the add calls is the sequence on
// screen. Without a tournament, sport and organization count as 0.
void TfrmMain::BuildNavigation()
{
    FNavigation->clear();
    const int sport = ::Tournament ? ::Tournament->FSport : 0;
    const int organization = ::Tournament ? ::Tournament->FOrganization : 0;
    auto add = [this](int id) {
        const TViewDef* def = ViewDef(id);
        // The match picture is read from the DrawShowMatch command. That is why
        // TournamentChangeSport sets the sport's pictures before it calls this method.
        const int picture = def->NavigationPicture >= 0 ? NavigationAtlasIndex(def->NavigationPicture)
                                                        : Action(QStringLiteral("DrawShowMatch"))->ImageIndex();
        // Passing the list to the constructor appends the item and gives the list its ownership;
        // clear() above deletes the items of the previous run. The id stored under UserRole is
        // what a click and ShowView read back.
        auto* item = new QListWidgetItem(FAtlas.Icon(picture), QString::fromUtf8(def->Caption), FNavigation);
        item->setData(Qt::UserRole, id);
        item->setTextAlignment(Qt::AlignHCenter);
        // Each item fills its cell, so that picture and caption sit in the middle of the bar.
        item->setSizeHint(FNavigation->gridSize());
    };
    add(viOverview);
    add(viPlayers);
    add(viRoster);
    if (sport == spJudo) {
        add(viWeighIn);
        add(viMatSchedule);
    }
    add(viDraws);
    if (UseOOP())
        add(viOrderOfPlay);
    add(viMatches);
    if (organization == 28 || organization == 31)
        add(viPrizeMoney);
    add(viNotes);
    // Federation editions go without the messages view, except edition 6.
    if (!IsFederationEdition(Edition()) || Edition() == 6)
        add(viMessages);
    // If the order of play has been switched off while it is shown, its page would stay up with no
    // entry in the bar, so the overview takes its place. The bar is already filled here, so
    // ShowView can mark the entry.
    if (!UseOOP() && FActivePage == viOrderOfPlay)
        ShowView(viOverview);
    // The rebuilt bar marks the page still shown.
    for (int i = 0; i < FNavigation->count(); ++i)
        if (FNavigation->item(i)->data(Qt::UserRole).toInt() == FActivePage)
            FNavigation->setCurrentItem(FNavigation->item(i));
}

// The one way to switch views. The order matters: FActivePage is set first because the header
// caption and the status bar read it, the toolbars come next, then the view's refresh, and the
// status bar last, so that its counts are taken after the refresh.
void TfrmMain::ShowView(int view)
{
    FActivePage = view;
    const TViewDef* def = ViewDef(view);
    if (def)
        FPages->setCurrentIndex(def->Page);
    // The side bar marks the page shown however it was reached (a menu, a link, a command that shows a
    // draw), not the last one clicked there; a page it has no entry for marks none.
    if (FNavigation) {
        QListWidgetItem* shown = nullptr;
        for (int i = 0; i < FNavigation->count() && !shown; ++i)
            if (FNavigation->item(i)->data(Qt::UserRole).toInt() == view && !FNavigation->item(i)->isHidden())
                shown = FNavigation->item(i);
        if (shown)
            FNavigation->setCurrentItem(shown);
        else {
            FNavigation->setCurrentItem(nullptr);
            FNavigation->clearSelection();
        }
    }
    // All toolbars are hidden first, so that only the one named in the view's row is up
    // afterwards; a view with -1 has none.
    for (TBarPosition bar : {bpRoster, bpDraw, bpMatch, bpNotes, bpJudo})
        FBars[bar]->hide();
    // The search box is emptied before the players view refreshes below, so the refresh finds no
    // old search text, and the user can type at once.
    if (view == viPlayers) {
        if (auto* search = findChild<QLineEdit*>(QLatin1String(KPlayerSearchBox))) {
            search->clear();
            search->setFocus();
        }
    }
    if (def) {
        ShowHeaderCaption();
        FHelpContext = def->HelpContext;
        FHeaderPicture =
            def->HeaderPicture >= 0 ? def->HeaderPicture : Action(QStringLiteral("DrawShowMatch"))->ImageIndex();
        FHeaderImage->setPixmap(FAtlas.Picture(FHeaderPicture, kHeaderIconSize));
    }
    // FViewRefresh is indexed by the view id, so the range is tested before it is read. The two
    // views left out here are known ids and are handled after their toolbar is shown.
    const bool valid = view >= viOverview && view <= viWeighIn;
    // The roster and draws views refresh after their toolbar is in place.
    if (valid && view != viRoster && view != viDraws && FViewRefresh[view])
        FViewRefresh[view]();
    if (def && def->Toolbar >= 0)
        FBars[def->Toolbar]->show();
    if ((view == viRoster || view == viDraws) && FViewRefresh[view])
        FViewRefresh[view]();
    UpdateStatusBar();
}

// Works from FActivePage and not from a parameter. On the matches view the tab's name is added:
// tab 1 gives "Matches - Not Scheduled". With no tab provider set, tab 0 is taken; a number
// outside the list adds nothing.
void TfrmMain::ShowHeaderCaption()
{
    const TViewDef* def = ViewDef(FActivePage);
    if (!def)
        return;
    QString caption = kHeaderIndent + QString::fromUtf8(def->Caption);
    if (FActivePage == viMatches) {
        const int tab = FMatchTab ? FMatchTab() : 0;
        if (tab >= 0 && tab < int(std::size(kMatchTabNames)))
            caption += QStringLiteral(" - ") + QLatin1String(kMatchTabNames[tab]);
    }
    FHeaderText->setText(caption);
}

// The text depends on the active view alone: counts for lists, key hints for draws and matches,
// and an empty text for views without a case. A missing tournament or list counts as 0.
void TfrmMain::UpdateStatusBar()
{
    TTournament* t = ::Tournament;
    switch (FActivePage) {
    case viPlayers:
        SetStatusText(QStringLiteral("%1 Players").arg(t && t->Players ? t->Players->Count() : 0));
        break;
    case viDraws:
        SetStatusText(IsQVFEdition(Edition())
                          ? QStringLiteral("[Enter] Score [F8] Find Player In Roster [F9] Find Player In Draw "
                                           "[F10] Player Matches")
                          : QStringLiteral("[Enter] Score [F6] Show Match [F7] Schedule [F9] Find Player In Draw "
                                           "[F10] Player Matches [F12] Change Partner"));
        break;
    case viMatches:
        SetStatusText(QStringLiteral(
            "[Enter] Score [F6] Show Draw [F7] Schedule [F9] Find Player In Draw  [F10] Player Matches"));
        break;
    case viNotes:
        SetStatusText(QStringLiteral("%1 Notes").arg(t && t->Notes ? t->Notes->Count() : 0));
        break;
    case viMessages: {
        int count = 0;
        int notSent = 0;
        if (t && t->TournamentMessages) {
            for (const TTournamentMessage* message : *t->TournamentMessages) {
                ++count;
                if (message->FStatus == mstNotSent)
                    ++notSent;
            }
        }
        SetStatusText(QStringLiteral("%1 message(s), %2 not sent").arg(count).arg(notSent));
        break;
    }
    case viOrderOfPlay: {
        const TOrderOfPlay* day = FActiveOrderOfPlay ? FActiveOrderOfPlay() : nullptr;
        // Without an active day the text is left as it is.
        if (!day)
            break;
        int matches = 0;
        int notFinished = 0;
        for (const TOrderOfPlayItem* item : *day->FOrderOfPlayItems) {
            // An item without a match adds nothing to either match count; it is still part of the
            // cells, which come from the size of the grid.
            if (!item->FMatch)
                continue;
            ++matches;
            if (item->FMatch->FWinner == wnNone)
                ++notFinished;
        }
        // Rounds times courts, for example 6 rounds on 4 courts make 24 cells, filled or not. A
        // day without a court list has none.
        const int cells = day->FNumRounds * (day->FCourts ? day->FCourts->Count() : 0);
        SetStatusText(QStringLiteral("%1 cells, %2 matches, %3 not finished").arg(cells).arg(matches).arg(notFinished));
        break;
    }
    default:
        SetStatusText(QString());
        break;
    }
}

// Gets each key from the preview filter and answers whether it is used up. Only Ctrl+PageUp and
// Ctrl+PageDown on the draws and order-of-play pages are; other keys run their command here and
// still reach the focused control.
bool TfrmMain::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool developer = ctrl && alt && shift;
    const bool pageStep = ctrl && (key == Qt::Key_PageUp || key == Qt::Key_PageDown);
    const int direction = key == Qt::Key_PageUp ? -1 : 1;
    bool consumed = false;
    auto run = [this](TFrameKeyCommand command) {
        // Calling an empty std::function would throw, so a command without a handler is skipped.
        if (FFrameKeys[command])
            FFrameKeys[command]();
    };

    if (pageStep && FPages->currentIndex() == piDraws) {
        if (FDrawSheets && FDrawSheets->count() > 0)
            FDrawSheets->setCurrentIndex(StepVisibleTab(FDrawSheets, direction));
        // Used up even when there is no sheet to step to, so that the focused control does not act
        // on the key as well.
        consumed = true;
    }
    if (ctrl && key == Qt::Key_I && FPages->currentIndex() == piRoster)
        Action(QStringLiteral("EntryInsertEntry"))->Execute();
    if (pageStep && FPages->currentIndex() == piOrderOfPlay) {
        if (FDayTabs && FDayTabs->count() > 0)
            FDayTabs->setCurrentIndex(StepVisibleTab(FDayTabs, direction));
        consumed = true;
    }
    if (ctrl && key == Qt::Key_F && FActivePage == viMatches && FMatchSearch->isEnabled()) {
        // Setting a check that is already set raises no change in Qt, so a search that is already
        // open is called directly; otherwise setting the check does the work.
        if (FMatchSearch->isChecked())
            FOnMatchSearch(true);
        else
            FMatchSearch->setChecked(true);
    }
    if (ctrl && shift && key == Qt::Key_G && OrvaneDebug)
        run(fkCompetitionImport);
    if (ctrl && shift && key == Qt::Key_W && Edition() == 1)
        ShowInformation(QStringLiteral("Automatic draws are enabled."));
    // These keys need Ctrl, Alt and Shift together. Several only make a hidden command or tab
    // visible; the next run of the menu rules can set that visibility again.
    if (developer) {
        switch (key) {
        case Qt::Key_X:
            run(fkClearAllCourts);
            break;
        case Qt::Key_O:
            run(fkOpenWithUpgrade);
            break;
        case Qt::Key_P:
            if (AllowCourtPlan)
                run(fkCourtPlanning);
            break;
        case Qt::Key_C:
            run(fkOrderOfPlayConversion);
            break;
        case Qt::Key_F:
            run(fkDumpFinishedMatches);
            break;
        case Qt::Key_D:
        case Qt::Key_Y:
            if (OrvaneDebug)
                run(fkLiveDraw);
            break;
        case Qt::Key_L:
            // The tab is the fifth, so the count must be above 4 before it is touched.
            if (auto* overview = findChild<QTabWidget*>(QStringLiteral("PageControl3"));
                overview && overview->count() > kOverviewLogTabIndex) {
                overview->setTabVisible(kOverviewLogTabIndex, true);
                overview->setCurrentIndex(kOverviewLogTabIndex);
            }
            break;
        case Qt::Key_T:
            run(fkTVInterface);
            break;
        case Qt::Key_M:
            Action(QStringLiteral("PlayersEmailDB"))->setVisible(true);
            break;
        case Qt::Key_I:
            Action(QStringLiteral("TournamentQVFUpdates"))->Execute();
            break;
        case Qt::Key_8:
            resize(800, 600);
            break;
        case Qt::Key_1:
            resize(1024, 768);
            break;
        case Qt::Key_R:
            if (::Tournament && ::Tournament->FOrganization == 17)
                Action(QStringLiteral("TournamentLTAResults"))->setVisible(true);
            break;
        default:
            break;
        }
    }
    return consumed;
}

// Gives the event trees of the draws and the roster one common width, kept between 100 and 300:
// 350 becomes 300. With an active tournament the width is also stored in its settings.
void TfrmMain::SetEventTreeWidth(int width)
{
    FEventTreeWidth = std::clamp(width, kMinEventTreeWidth, kMaxEventTreeWidth);
    for (const char* name : {"tvEvent", "tvRosterEvent"}) {
        auto* tree = findChild<QWidget*>(QLatin1String(name));
        if (!tree)
            continue;
        // The trees sit on the left of their view's splitter.
        if (auto* splitter = qobject_cast<QSplitter*>(tree->parentWidget())) {
            QList<int> sizes = splitter->sizes();
            const int index = splitter->indexOf(tree);
            // The neighbour on the right gives or takes the difference, so the total stays the
            // same: sizes of 180 and 620 with a new width of 250 become 250 and 550. A tree
            // without a right neighbour cannot do this and goes on to the fixed width.
            if (index >= 0 && index + 1 < sizes.size()) {
                sizes[index + 1] += sizes[index] - FEventTreeWidth;
                sizes[index] = FEventTreeWidth;
                splitter->setSizes(sizes);
                continue;
            }
        }
        // Reached only for a tree that is not in a splitter with a pane to its right.
        tree->setFixedWidth(FEventTreeWidth);
    }
    if (::Tournament && ::Tournament->Active())
        WriteSettingInteger(QStringLiteral("EventWidth"), FEventTreeWidth);
}

void TfrmMain::WatchEventTreeSplitter(QSplitter* splitter, QWidget* tree)
{
    // A drag goes back through SetEventTreeWidth, so it is held to the limits, copied to the other
    // tree and stored. The tree is the context, so the connection ends with it.
    connect(splitter, &QSplitter::splitterMoved, tree, [this, tree] { SetEventTreeWidth(tree->width()); });
}

// Builds the caption from scratch each time, in a fixed order: title, tournament name, live-score
// mark, environment marks. The name is trimmed only to test whether it is empty; it is shown as
// entered.
void TfrmMain::UpdateWindowCaption()
{
    QString caption = ApplicationTitle();
    // A tournament without a name adds no empty " - " group.
    if (::Tournament && ::Tournament->Active() && ::Tournament->TournamentInformation &&
        !::Tournament->TournamentInformation->FTournamentName.trimmed().isEmpty())
        caption += QStringLiteral(" - ") + ::Tournament->TournamentInformation->FTournamentName;
    if (FLiveScoreOn)
        caption += QStringLiteral(" - LIVESCORE");
    if (TestEnvironment)
        caption += QStringLiteral(" - *** TESTOMGEVING ***");
    if (DevEnvironment)
        caption += QStringLiteral(" - *** DEV ENVIRONMENT ***");
    setWindowTitle(caption);
}

// Can be called without a tournament: only the entry status needs one, while the caption and the
// menu states are still brought up to date.
void TfrmMain::InitMenus()
{
    UpdateWindowCaption();
    if (::Tournament)
        ::Tournament->InitEntryStatus();
    ApplyMenuStates();
}

namespace {
// The first menu and the first widget of each name among the window's children, as findChild would find
// each of them: the children of an object are looked at before their own children. One walk for all the
// names of the rules instead of one or two for each.
struct TNamedChildren {
    // A QMenu is a QWidget too, so a named menu stands in both tables; ApplyMenuStates therefore
    // looks in Menus first. The pointers are borrowed and hold only as long as the window's
    // children stay, so the tables are built anew for each run.
    QHash<QString, QMenu*> Menus;
    QHash<QString, QWidget*> Widgets;

    explicit TNamedChildren(const QObject& parent) { Visit(parent); }

  private:
    void Visit(const QObject& parent)
    {
        const QObjectList& children = parent.children();
        for (QObject* child : children) {
            const QString name = child->objectName();
            // Only the entry is skipped: the second loop still goes into the children of an
            // unnamed object.
            if (name.isEmpty())
                continue;
            // The first found keeps the name.
            if (auto* menu = qobject_cast<QMenu*>(child); menu && !Menus.contains(name))
                Menus.insert(name, menu);
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !Widgets.contains(name))
                Widgets.insert(name, widget);
        }
        // A separate loop, so that all direct children are entered before any grandchild. In one
        // loop, a deeper namesake under the first child would win over a later direct child.
        for (QObject* child : children)
            Visit(*child);
    }
};
} // namespace

// Carries out what the menu rules decide for each name. A name is tried as a command first, then
// as the log tab, then as a menu, and last as any other control. A property the rules leave unset
// keeps its present value.
void TfrmMain::ApplyMenuStates()
{
    const TMenuStates states = MenuStates(CurrentMenuSwitches(UseOOP(), FDrawFrame));
    // Filled at the first name that is neither a command nor the log tab, so the walk through the
    // window's children is made at most once, and not at all if no name needs it.
    std::optional<TNamedChildren> named;
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        const QString& name = it.key();
        const TItemState& state = it.value();
        if (TCommandAction* action = Action(name)) {
            if (state.Visible)
                action->setVisible(*state.Visible);
            if (state.Enabled)
                action->SetAvailable(*state.Enabled);
            if (state.Caption)
                action->setText(*state.Caption);
            continue;
        }
        if (name == QLatin1String(KOverviewLogTab)) {
            // A tab is shown or hidden through its tab widget by index, not by the page's own
            // visibility, so it cannot go the way of the other controls.
            auto* overview = findChild<QTabWidget*>(QStringLiteral("PageControl3"));
            if (overview && overview->count() > kOverviewLogTabIndex && state.Visible)
                overview->setTabVisible(kOverviewLogTabIndex, *state.Visible);
            continue;
        }
        if (!named)
            named.emplace(*this);
        if (auto* menu = named->Menus.value(name)) {
            // The entry in the menu bar belongs to the menu's action. Calling setVisible on the
            // menu itself would open it as a popup.
            if (state.Visible)
                menu->menuAction()->setVisible(*state.Visible);
            continue;
        }
        // A control of a view that is not there yet takes its state when the rules run next.
        if (auto* control = named->Widgets.value(name)) {
            if (state.Visible)
                control->setVisible(*state.Visible);
            if (state.Enabled)
                control->setEnabled(*state.Enabled);
        }
    }
    // Sent once, after the whole loop, so handlers added through OnMenuStatesApplied find all
    // states in place and what they set is not overwritten by this run.
    emit MenuStatesApplied();
}
