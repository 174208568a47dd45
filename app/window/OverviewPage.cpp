/*
 * Builds the tabbed overview panel of a tournament: an HTML start page, court usage, event
 * statistics, a schedule and the log. Choosing a tab leads to PageControl3Change, which refuses it
 * without an active tournament and otherwise refills the list or grid of that tab. The start page
 * is loaded by ShowOverviewHTML; while it renders, its pictures are asked back from the page
 * object, which draws or loads them, and its clicks come back as link names that are turned into
 * commands, views or addresses. The methods work on the global Tournament, so the grid and graph
 * must be detached when it goes inactive.
 */
#include "app/window/OverviewPage.h"

#include "app/commands/CommandHost.h"
#include "app/commands/ImageAtlas.h"
#include "controls/CourtUsage.h"
#include "database/Datamod.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/ChartImages.h"
#include "foundation/Configuration.h"
#include "foundation/FitColumns.h"
#include "foundation/HTMLHelp.h"
#include "foundation/Helpers.h"
#include "foundation/OrvaneListview.h"
#include "foundation/ShellHelpers.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/SportTerminology.h"
#include "model/finance/ScheduledShare.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "scheduling/ui/CourtUsageGraph.h"
#include "views/ViewIds.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

namespace {
// The colour of the start page's tiles and ring charts.
constexpr TColor kChartColour = RGB(0xCF, 0x20, 0x14);
constexpr int kTileWidth = 150;
constexpr int kTileHeight = 70;
constexpr int kDonutHeight = 110;
// A ring of radius 42 is 84 pixels across, which fits the bitmap of 150 by 110 that
// HTMLViewer1ImageRequest makes for it.
constexpr int kDonutRadius = 42;
constexpr int kDonutThickness = 8;
// The picture of a log row in the small image list.
constexpr int kLogRowPicture = 1;

// The categories of the log box: "All" (no filter), then the action groups of the log.
const std::pair<const char*, int> kLogCategories[] = {
    {"All", 0},      {"Ranking", 1}, {"Internet", 2}, {"Download Tournament", 3}, {"Draw", 4}, {"File", 7},
    {"Validate", 5}, {"Upload", 6},  {"Event", 9},
};

struct TColumn {
    const char* Caption;
    int Width;
};
const TColumn kLogColumns[] = {{"Date and Time", 150}, {"Category", 120}, {"Action", 120}, {"Details", 400}};

// Returns the list it was given, so that the constructor can create, name and set up a list inside
// its table of tabs.
QTreeWidget* ReportList(QTreeWidget* list, const char* name)
{
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    // Lets Qt measure one row and reuse its height for the rest, which keeps a long log quick; it
    // holds as long as no row is made taller than the others.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Rebuilds the header from scratch, because the schedule has a different number of columns for a
// different number of days. Alignment in a column is horizontal only; the vertical centring is
// added here and again by the code that fills the rows.
void SetColumns(QTreeWidget* list, const TListColumns& columns)
{
    list->setColumnCount(int(columns.size()));
    auto* header = new QTreeWidgetItem;
    for (int i = 0; i < columns.size(); ++i) {
        header->setText(i, columns[i].Caption);
        header->setTextAlignment(i, columns[i].Alignment | Qt::AlignVCenter);
    }
    // The tree takes ownership of the new header and deletes the one before it. The widths follow
    // afterwards, when the columns they belong to exist.
    list->setHeaderItem(header);
    for (int i = 0; i < columns.size(); ++i)
        list->setColumnWidth(i, columns[i].Width);
}

// A list filled with its drawing suspended and the hourglass shown, both ended however the filling ends.
class TListFill {
  public:
    TListFill(QTreeWidget* list, bool hourglass) : FList(list), FHourglass(hourglass)
    {
        // Pending events are handled while the list still has its old rows and still draws itself;
        // after this the filling runs without a pause for events.
        ProcessMessages();
        if (FHourglass)
            SetScreenCursor(Qt::WaitCursor);
        // Clearing comes after the drawing is suspended, so the user doesn't see an empty list
        // flash by before the new rows are in.
        FList->setUpdatesEnabled(false);
        FList->clear();
    }
    ~TListFill()
    {
        FList->setUpdatesEnabled(true);
        SetScreenCursor(Qt::ArrowCursor);
    }
    // A copy would run the destructor a second time and switch the drawing back on in the middle
    // of a filling.
    TListFill(const TListFill&) = delete;
    TListFill& operator=(const TListFill&) = delete;

  private:
    QTreeWidget* FList;
    bool FHourglass;
};

// The filter text as a LIKE pattern for "contains", with the escape character "\": a quote, a percent
// sign or an underscore the user typed is searched for as it is.
QString ContainsPattern(const QString& text)
{
    // With the input 50%_a the result is %50\%\_a%: the outer percent signs match any text around
    // it, the inner ones are literal. The backslash is escaped too, or a typed one would change
    // the meaning of the character after it. An empty text gives %%, but ShowLog leaves the
    // condition out in that case.
    QString escaped;
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Tells real addresses from the page's own link names. A name such as "players" has no scheme and
// gives false, as does any scheme other than these three.
bool IsAddress(const QString& href)
{
    const QString scheme = QUrl(href).scheme().toLower();
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The draw statistics of all events taken together.
TDrawStats SummedDrawStats(const TTournament& t)
{
    TDrawStats sums;
    for (const TEvent* event : *t.Events) {
        // An event may have no statistics; it then adds nothing to the sums.
        if (!event->FDrawStats)
            continue;
        sums.FNumMatches += event->FDrawStats->FNumMatches;
        sums.FNumResults += event->FDrawStats->FNumResults;
        sums.FNumScheduled += event->FDrawStats->FNumScheduled;
    }
    return sums;
}
} // namespace

TOverviewBrowser::TOverviewBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // A click must not make the viewer navigate by itself: the links are mostly command names, not
    // pages. With this off, anchorClicked is still sent and the overview page decides what to do.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

// Keeps the page as it was given in FPageText and adapts a copy for this viewer. The changes go
// from the inside out: the body rule, then the style block, then the page.
void TOverviewBrowser::LoadPage(const QString& html)
{
    FPageText = html;
    QString shown = html;
    const qsizetype styleStart = shown.indexOf(QLatin1String("<style"), 0, Qt::CaseInsensitive);
    const qsizetype styleEnd = shown.indexOf(QLatin1String("</style>"), styleStart, Qt::CaseInsensitive);
    QString header;
    // Both tags must be found, in this order; a page without a complete style block is shown with
    // its styles untouched.
    if (styleStart >= 0 && styleEnd > styleStart) {
        QString style = shown.mid(styleStart, styleEnd - styleStart);
        // The comment marks that wrap the rules go, so that the style block holds nothing but CSS.
        style.remove(QLatin1String("<!--"));
        style.remove(QLatin1String("-->"));
        // This viewer neither pads the body nor keeps a background from repeating: the header picture that
        // the body's rule places above the padded content becomes the page's first picture instead.
        static const QRegularExpression bodyRule(QStringLiteral("(^|\\n)body \\{[^}]*\\}"));
        // For "background: #fff url(top.png) no-repeat;" the captured group is top.png, and the
        // whole declaration is what gets replaced. The closing semicolon is part of the pattern,
        // so the declaration needs one to be recognised.
        static const QRegularExpression background(QStringLiteral("background:[^;]*url\\(([^)]*)\\)[^;]*;"));
        const QRegularExpressionMatch body = bodyRule.match(style);
        if (body.hasMatch()) {
            QString rule = body.captured(0);
            const QRegularExpressionMatch picture = background.match(rule);
            if (picture.hasMatch()) {
                header = picture.captured(1);
                // The positions come from matches on the texts as they were, so each text may be
                // replaced once and from its own match: first the declaration within the rule,
                // then the rule within the style.
                rule.replace(picture.capturedStart(0), picture.capturedLength(0), QStringLiteral("background: #fff;"));
                style.replace(body.capturedStart(0), body.capturedLength(0), rule);
            }
        }
        shown.replace(styleStart, styleEnd - styleStart, style);
    }
    if (!header.isEmpty()) {
        // The 6 used below is the length of the bare body tag, so the picture lands directly
        // behind it. A body tag with attributes isn't matched, and then no picture is inserted.
        const qsizetype bodyStart = shown.indexOf(QLatin1String("<body>"), 0, Qt::CaseInsensitive);
        if (bodyStart >= 0)
            shown.insert(bodyStart + 6, QStringLiteral("<img src=\"%1\" border=\"0\">").arg(header.toHtmlEscaped()));
    }
    // The document keeps the pictures it loaded; a new page asks again, since the figures may have changed.
    document()->clear();
    setHtml(shown);
}

// Called by the document for whatever the page refers to. Pictures go to OnImageRequest, other
// resources to the base class. An empty QVariant tells the document that there is no picture,
// which is also the answer when no handler is set.
QVariant TOverviewBrowser::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return QTextBrowser::loadResource(type, name);
    // "stat:players" has a scheme; an archive name has none, and its backslash arrives encoded.
    const QString source = name.scheme().isEmpty() ? name.path() : name.toString();
    const QImage picture = OnImageRequest ? OnImageRequest(source) : QImage();
    if (picture.isNull())
        return QVariant();
    return picture;
}

// The location filter is created by the caller and moved into the court usage tab here. The host
// is kept by reference and must outlive this page.
TOverviewPage::TOverviewPage(TCommandHost& main, QWidget* page, QComboBox* locationFilter,
                             const QString& courtUsageCaption)
    : QWidget(page), cbLocationFilter(locationFilter), FMain(main)
{
    setObjectName(QStringLiteral("pnlOverview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl3 = new QTabWidget(this);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    layout->addWidget(PageControl3);

    HTMLViewer1 = new TOverviewBrowser(PageControl3);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    HTMLViewer1->setFont(QFont(QStringLiteral("Tahoma"), 8));
    HTMLViewer1->document()->setDocumentMargin(0);
    HTMLViewer1->setFrameShape(QFrame::NoFrame);
    QPalette white = HTMLViewer1->palette();
    white.setColor(QPalette::Base, Qt::white);
    HTMLViewer1->setPalette(white);
    // Set before any page is loaded, since the pictures are requested through it once a page is
    // laid out.
    HTMLViewer1->OnImageRequest = [this](const QString& source) { return HTMLViewer1ImageRequest(source); };
    connect(HTMLViewer1, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { htmlLite1HotSpotClick(link.toString()); });

    const QString courtUsage = courtUsageCaption.isEmpty() ? QStringLiteral("Court Usage") : courtUsageCaption;
    // The order of this table is the order of the tabs and has to agree with the ot constants: the
    // lists are fetched by those indexes below, and PageControl3Change switches on them. A tab put
    // in the middle shifts the ones behind it.
    const std::pair<QWidget*, QString> tabs[] = {
        {HTMLViewer1, QStringLiteral("Tournament")},
        {BuildCourtUsageTab(), courtUsage},
        {ReportList(new QTreeWidget(PageControl3), "lvOverview"), QStringLiteral("Statistics")},
        {ReportList(new QTreeWidget(PageControl3), "lvSchedule"), QStringLiteral("Schedule")},
        {BuildLogTab(), QStringLiteral("Log")},
    };
    for (const auto& [widget, caption] : tabs)
        PageControl3->addTab(widget, caption);
    lvOverview = static_cast<QTreeWidget*>(PageControl3->widget(otStatistics));
    lvSchedule = static_cast<QTreeWidget*>(PageControl3->widget(otSchedule));
    // These belong to the first three tabs by position: start page, court usage and statistics.
    // The schedule and log tabs get no HelpContext.
    const int helpContexts[] = {1100, 1200, 1300};
    for (int i = 0; i < 3; ++i)
        PageControl3->widget(i)->setProperty("HelpContext", helpContexts[i]);
    // Connected last, because adding the first tab already changes the current index and would
    // otherwise run the handler on a half-built page.
    connect(PageControl3, &QTabWidget::currentChanged, this, [this](int index) { PageControl3Change(index); });
}

QWidget* TOverviewPage::BuildCourtUsageTab()
{
    auto* tab = new QWidget(PageControl3);
    tab->setObjectName(QStringLiteral("tabCourtUsage"));
    auto* column = new QVBoxLayout(tab);
    auto* row = new QHBoxLayout;
    // Changing the parent hides a widget in Qt, so it has to be shown again explicitly. From here
    // on the tab owns the filter and deletes it.
    cbLocationFilter->setParent(tab);
    cbLocationFilter->show();
    row->addWidget(cbLocationFilter);
    TabSet3 = new QTabBar(tab);
    TabSet3->setObjectName(QStringLiteral("TabSet3"));
    TabSet3->addTab(QStringLiteral("Used"));
    TabSet3->addTab(QStringLiteral("Free"));
    row->addWidget(TabSet3);
    row->addStretch();
    column->addLayout(row);
    pnlCourtUsage = new QWidget(tab);
    pnlCourtUsage->setObjectName(QStringLiteral("pnlCourtUsage"));
    auto* panel = new QVBoxLayout(pnlCourtUsage);
    CourtUsage1 = new TCourtUsage(pnlCourtUsage);
    CourtUsage1->setObjectName(QStringLiteral("CourtUsage1"));
    CourtUsage1->SetColorNoCourts(RGB(0x40, 0x40, 0x40));
    CourtUsage1->SetColorCourtsBusy(RGB(0xA0, 0xFF, 0xA0));
    CourtUsage1->SetColorCourtsTooBusy(RGB(0xFF, 0x80, 0x80));
    CourtUsage1->SetColorCurrentSchedule(RGB(0x80, 0x80, 0xFF));
    // Matches the first tab, "Used", which is current from the start. The tab signal is connected
    // further down, so nothing else would set this first state.
    CourtUsage1->SetCourtUsageType(cuUsed);
    panel->addWidget(CourtUsage1, 1);
    // Below the grid: the usage of the day and time slot chosen in it.
    CourtUsageGraph1 = new TCourtUsageGraph(pnlCourtUsage);
    CourtUsageGraph1->setObjectName(QStringLiteral("CourtUsageGraph1"));
    CourtUsageGraph1->setFixedHeight(150);
    panel->addWidget(CourtUsageGraph1);
    column->addWidget(pnlCourtUsage, 1);
    CourtUsage1->OnChange = [this](QWidget*) { CourtUsage1Change(); };
    // Index 0 is "Used" and index 1 "Free", in the order in which the two tabs were added above.
    connect(TabSet3, &QTabBar::currentChanged, this,
            [this](int index) { CourtUsage1->SetCourtUsageType(index == 0 ? cuUsed : cuFree); });
    // The activated signal comes from a choice by the user, not from code that fills the box or
    // sets its index. ShowCourtUsage therefore applies the current location itself.
    connect(cbLocationFilter, &QComboBox::activated, this, [this] { cbLocationFilterChange(); });
    return tab;
}

QWidget* TOverviewPage::BuildLogTab()
{
    auto* tab = new QWidget(PageControl3);
    tab->setObjectName(QLatin1String("tabLog"));
    auto* column = new QVBoxLayout(tab);
    auto* row = new QHBoxLayout;
    edtLogFilter = new QLineEdit(tab);
    edtLogFilter->setObjectName(QStringLiteral("edtLogFilter"));
    edtLogFilter->setPlaceholderText(QStringLiteral("Search"));
    edtLogFilter->setToolTip(QStringLiteral("Search"));
    cbLogCategory = new QComboBox(tab);
    cbLogCategory->setObjectName(QStringLiteral("cbLogCategory"));
    // The category number travels as item data and ShowLog reads it back from there, so the
    // entries can be put in any order; 7 stands before 5, for instance.
    for (const auto& [caption, category] : kLogCategories)
        cbLogCategory->addItem(QLatin1String(caption), category);
    cbLogCategory->setCurrentIndex(0);
    Excel = new QPushButton(QStringLiteral("Excel"), tab);
    Excel->setObjectName(QStringLiteral("Excel"));
    row->addWidget(edtLogFilter, 1);
    row->addWidget(cbLogCategory);
    row->addWidget(Excel);
    column->addLayout(row);

    auto* split = new QSplitter(Qt::Vertical, tab);
    lvLog = new TOrvaneListview(split);
    ReportList(lvLog, "lvLog");
    lvLog->setColumnCount(int(std::size(kLogColumns)));
    QStringList captions;
    for (const TColumn& c : kLogColumns)
        captions << QLatin1String(c.Caption);
    lvLog->setHeaderLabels(captions);
    for (int i = 0; i < int(std::size(kLogColumns)); ++i)
        lvLog->setColumnWidth(i, kLogColumns[i].Width);
    auto* details = new QWidget(split);
    auto* detailColumn = new QVBoxLayout(details);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    lblLogTime = new QLabel(details);
    lblLogTime->setObjectName(QStringLiteral("lblLogTime"));
    lblLogAction = new QLabel(details);
    lblLogAction->setObjectName(QStringLiteral("lblLogAction"));
    QFont bold = lblLogAction->font();
    bold.setBold(true);
    lblLogAction->setFont(bold);
    HTMLViewer3 = new QTextBrowser(details);
    HTMLViewer3->setObjectName(QStringLiteral("HTMLViewer3"));
    HTMLViewer3->setOpenLinks(false);
    detailColumn->addWidget(lblLogTime);
    detailColumn->addWidget(lblLogAction);
    detailColumn->addWidget(HTMLViewer3, 1);
    // Extra height is shared out 3 to 1 between the list and the details below it.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    column->addWidget(split, 1);

    connect(lvLog, &QTreeWidget::itemSelectionChanged, this, [this] { lvLogSelectItem(); });
    // Shared by the search box and the category box. The search box sends textChanged for each
    // edit, so the log is queried again as the user types. Without an active tournament nothing
    // happens.
    const auto refill = [this] {
        if (::Tournament && ::Tournament->Active())
            FMain.RunFileCommand([this] { ShowLog(); });
    };
    connect(edtLogFilter, &QLineEdit::textChanged, this, refill);
    connect(cbLogCategory, &QComboBox::activated, this, refill);
    connect(Excel, &QPushButton::clicked, this, [this] { ExcelClick(); });
    return tab;
}

// Brings the start page up to date, and is also the place where a closed tournament is let go.
// Going back to the first tab runs PageControl3Change, which accepts that tab without a
// tournament.
void TOverviewPage::ShowOverviewHTML()
{
    const bool active = ::Tournament && ::Tournament->Active();
    // Without a tournament only the start page can be shown.
    if (!active && PageControl3->currentIndex() != otTournament)
        PageControl3->setCurrentIndex(otTournament);
    // The grid and the graph must not keep pointers into a tournament that is gone.
    if (!active && CourtUsage1) {
        CourtUsage1->SetTournament(nullptr);
        CourtUsageGraph1->SetTournamentDay(nullptr);
        CourtUsageGraph1->SetTournamentTime(nullptr);
        CourtUsageGraph1->SetLocation(nullptr);
        CourtUsageGraph1->SetTournament(nullptr);
    }
    // While a hold exists only the wish for a page is noted, so many requests end in one build.
    // Detaching the grid and graph above isn't postponed, because their pointers would be stale
    // during the hold.
    if (FHeld > 0) {
        FPageAsked = true;
        return;
    }
    HTMLViewer1->LoadPage(OverviewHTML());
}

// Holds may be nested; FHeld counts them, and the page is built when the last one ends.
TOverviewPage::THold::THold(TOverviewPage& page) : FPage(&page)
{
    ++page.FHeld;
}

TOverviewPage::THold::~THold()
{
    // The order of the tests matters: the count goes down first, and the request is taken and
    // reset only when it reaches 0. With two holds, the inner one goes from 2 to 1 and leaves
    // FPageAsked for the outer one, which goes from 1 to 0 and builds the page if it was asked
    // for.
    if (!FPage || --FPage->FHeld > 0 || !std::exchange(FPage->FPageAsked, false))
        return;
    // The page is the last step of what was held; a failure to build it must not end the program.
    try {
        FPage->ShowOverviewHTML();
    } catch (const Exception& e) {
        ShowError(e.Message());
    } catch (const std::exception& e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}

void TOverviewPage::PageControl3Change(int index)
{
    // The tab may change only while a tournament is active.
    if (!(::Tournament && ::Tournament->Active()) && index != otTournament) {
        // This calls the method again with the earlier index. It goes no deeper than that, since
        // setting the tab that is already current sends no signal.
        PageControl3->setCurrentIndex(FShownTab);
        return;
    }
    // Remembered as the tab to return to when a later change is refused.
    FShownTab = index;
    FMain.RunFileCommand([this, index] {
        switch (index) {
        case otCourtUsage:
            ShowCourtUsage();
            break;
        case otStatistics:
            ShowOverview();
            break;
        case otSchedule:
            ShowSchedule();
            break;
        case otLog:
            ShowLog();
            break;
        default:
            // The start page isn't refilled on a tab change; ShowOverviewHTML loads it.
            break;
        }
    });
}

// The tournament is set on both controls first, since the location filter counts that tournament's
// slots and the chosen day and time come from its grid. The last call passes the grid's selection
// to the graph even if the user hasn't clicked anything.
void TOverviewPage::ShowCourtUsage()
{
    CourtUsage1->SetTournament(::Tournament);
    CourtUsageGraph1->SetTournament(::Tournament);
    cbLocationFilterChange();
    CourtUsage1Change();
}

void TOverviewPage::cbLocationFilterChange()
{
    const int item = cbLocationFilter->currentIndex();
    // The index is -1 when nothing is chosen, which gives a null location. The pointer has to be
    // stored in the item as a void pointer; with another type, value() would return null.
    auto* location = item < 0 ? nullptr : static_cast<TLocation*>(cbLocationFilter->itemData(item).value<void*>());
    // Both count the tournament's slots again for the location's courts; the graph after the grid, so
    // that the counts left in the slots are the ones both show.
    CourtUsage1->SetLocation(location);
    CourtUsageGraph1->SetLocation(location);
}

void TOverviewPage::CourtUsage1Change()
{
    TTournamentDay* day = CourtUsage1->TournamentDay();
    // The graph keeps its day when the grid has none or still has the same one; the time is passed
    // on in every case.
    if (day && day != CourtUsageGraph1->TournamentDay())
        CourtUsageGraph1->SetTournamentDay(day);
    CourtUsageGraph1->SetTournamentTime(CourtUsage1->TournamentTime());
}

void TOverviewPage::RefreshActiveTab()
{
    // Calls the handler directly, because selecting the tab that is already current would send no
    // signal and refill nothing.
    PageControl3Change(PageControl3->currentIndex());
}

void TOverviewPage::RefreshCourtUsage()
{
    // When another tab is in front there is nothing to do: the court usage is filled anyway once
    // its tab is chosen.
    if (PageControl3->currentIndex() != otCourtUsage || !::Tournament || !::Tournament->Active())
        return;
    FMain.RunFileCommand([this] { ShowCourtUsage(); });
}

// Needs an active tournament, which PageControl3Change has checked before it gets here. The event
// list is made anew before it is read, so the figures are those of this moment.
void TOverviewPage::ShowOverview()
{
    TTournament& t = *::Tournament;
    const TListColumns& columns = FMain.StatisticsColumns();
    TListFill fill(lvOverview, true);
    SetColumns(lvOverview, columns);
    t.MakeEventInfoList();
    for (const TEventInfo* info : *t.EventInfoList) {
        // The values stand in the order of StatisticsColumns, the event name first and the average
        // minutes last; a column added there needs its value at the same position here.
        const QString values[] = {
            info->FEventName,
            QString::number(info->FNumEntries),
            QString::number(info->FNotInDraw),
            QString::number(info->FEntered),
            QString::number(info->FNumMatches),
            QString::number(info->FNumPlan),
            QString::number(info->FNumPlayed),
            QString::number(info->FWalkovers),
            QString::number(info->FSets),
            QString::number(info->FGames),
            QString::number(info->FMinutes),
            FloatToStrF(info->FAvgMinutes, ffFixed, 15, 2),
        };
        auto* item = new QTreeWidgetItem(lvOverview);
        // Stops at the shorter of the two, so a column without a value stays empty and a value
        // without a column is dropped.
        for (int i = 0; i < columns.size() && i < int(std::size(values)); ++i) {
            item->setText(i, values[i]);
            item->setTextAlignment(i, columns[i].Alignment | Qt::AlignVCenter);
        }
        // The picture shows the event's status; a row that has no event behind it gets none.
        if (info->FEvent)
            item->setIcon(0, FMain.Atlas().Icon(EventStatusImageIndex(int(info->FEvent->FEventStatus))));
    }
    // Runs while the drawing is still suspended, so the rows and their fitted widths appear
    // together.
    FitColumnsToContents(lvOverview);
}

// Makes one column per tournament day between the event name and two closing columns. With 3 days
// that is 6 columns: the name at 0, the days at 1 to 3, "Not Scheduled" at 4 and "Total" at 5.
void TOverviewPage::ShowSchedule()
{
    TTournament& t = *::Tournament;
    TListFill fill(lvSchedule, false);
    TListColumns columns = {{QStringLiteral("Event"), 105, 0, Qt::AlignLeft}};
    const int days = t.TournamentDays->Count();
    for (int d = 0; d < days; ++d)
        columns.append(
            {FormatDateTime(QStringLiteral("dd/mm"), t.TournamentDays->GetItem(d)->FDate), 40, d + 1, Qt::AlignRight});
    columns.append({QStringLiteral("Not Scheduled"), 50, days + 1, Qt::AlignRight});
    columns.append({QStringLiteral("Total"), 50, days + 2, Qt::AlignRight});
    SetColumns(lvSchedule, columns);
    t.MakeEventInfoList();
    for (const TEventInfo* info : *t.EventInfoList) {
        auto* item = new QTreeWidgetItem(lvSchedule);
        item->setText(0, info->FEventName);
        // One count per day, then the matches on no day, then the total; a 0 shows empty.
        for (size_t slot = 0; slot < info->MatchesPerDay.size() && int(slot) + 1 < columns.size(); ++slot) {
            // Column 0 holds the name, so slot n goes to column n + 1: with 3 days, slot 3 is "Not
            // Scheduled" and slot 4 the total. The loop's second condition keeps a longer list of
            // counts from writing past the last column.
            const int count = info->MatchesPerDay[slot];
            item->setText(int(slot) + 1, count == 0 ? QString() : QString::number(count));
            item->setTextAlignment(int(slot) + 1, Qt::AlignRight | Qt::AlignVCenter);
        }
        if (info->FEvent)
            item->setIcon(0, FMain.Atlas().Icon(EventStatusImageIndex(int(info->FEvent->FEventStatus))));
    }
    FitColumnsToContents(lvSchedule);
}

// Checks the tournament and the data module itself, then reads the log newest first. The search
// text is applied by the database, the category while the rows are read.
void TOverviewPage::ShowLog()
{
    if (!::Tournament || !::Tournament->Active() || !DM)
        return;
    const int category = cbLogCategory->currentData().toInt();
    const QString filter = edtLogFilter->text().trimmed();
    TDBQuery query(&DM->ADOConnection1);
    // The typed text goes in as a parameter and isn't made part of the SQL. The condition and its
    // parameter depend on the same test, so the parameter is set exactly when the statement names
    // it.
    QString sql = QStringLiteral("select * from log ");
    if (!filter.isEmpty())
        sql += QStringLiteral(" where description like @filter escape '\\' ");
    sql += QStringLiteral("order by timestamp desc");
    query.SetSQL(sql);
    if (!filter.isEmpty())
        query.Parameters().ParamByName(QStringLiteral("@filter")).SetAsString(ContainsPattern(filter));
    TListFill fill(lvLog, true);
    // The list has just been cleared, so this empties the details as well. Done before the query
    // opens, it leaves no details of a vanished row behind if opening fails.
    lvLogSelectItem();
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        const int group = query.FieldByName(QStringLiteral("actiongroupid")).AsInteger();
        // Category 0 is "All" and lets each row through; with 4 chosen, only rows whose group is 4
        // are kept.
        if (category != 0 && group != category)
            continue;
        auto* item = new QTreeWidgetItem(lvLog);
        item->setIcon(0, FMain.Atlas().Icon(kLogRowPicture));
        item->setText(0, DateTimeToDisplayText(query.FieldByName(QStringLiteral("timestamp")).AsDateTime()));
        item->setText(1, LogCategoryName(group));
        item->setText(2, LogActionName(query.FieldByName(QStringLiteral("actionid")).AsInteger()));
        item->setText(3, query.FieldByName(QStringLiteral("description")).AsString());
    }
}

// Fills the details from the texts of the selected row, so no query is needed; it depends on the
// columns being time, category, action and description in that order. Without a selection the
// details are emptied.
void TOverviewPage::lvLogSelectItem()
{
    const QList<QTreeWidgetItem*> selected = lvLog->selectedItems();
    if (selected.isEmpty()) {
        lblLogTime->clear();
        lblLogAction->clear();
        HTMLViewer3->clear();
        return;
    }
    const QTreeWidgetItem* item = selected.first();
    lblLogTime->setText(item->text(0));
    lblLogAction->setText(item->text(2));
    // The description is split into lines because HTML would run them together. Each line is
    // escaped before its break is added, so markup characters in the log show as text.
    TStringList lines;
    lines.SetText(item->text(3));
    QString html = QStringLiteral("<HTML>");
    for (int i = 0; i < lines.Count(); ++i)
        html += lines.Strings(i).toHtmlEscaped() + QStringLiteral("<br>");
    html += QStringLiteral("</HTML>");
    HTMLViewer3->setHtml(html);
}

// The file name offered is "Log " followed by the tournament's name without the characters a file
// name can't have. Cancelling gives an empty name and ends the export.
void TOverviewPage::ExcelClick()
{
    if (!::Tournament || !::Tournament->Active() || !DM)
        return;
    const QString name =
        ::Tournament->TournamentInformation ? ::Tournament->TournamentInformation->FTournamentName : QString();
    const QString fileName = SaveFileNameWithExtension(this, QStringLiteral("Export Log"),
                                                       QStringLiteral("Log ") + RemoveInvalidFileNameChars(name),
                                                       QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
    if (fileName.isEmpty())
        return;
    // The export receives just the file and the connection; the search text and category on the
    // tab aren't passed along. The name is captured by reference, so the command has to run before
    // this method returns.
    FMain.RunFileCommand([&fileName] { ExportTournamentLog(fileName, DM->ADOConnection1); });
}

namespace {
// Where the edition's header pictures have their name, ball and line: on their plain part, left of where
// they fade, above the red rule; and how they are written there.
const QRect kHeaderPlainPart(0, 0, 456, 86);
const QRect kHeaderTitle(24, 12, 360, 36);
const QRect kHeaderLine(26, 48, 360, 24);
constexpr int kHeaderTitlePoints = 20;
constexpr int kHeaderIconSize = 32;
constexpr int kHeaderIconGap = 12;
// The middle of the ball that the federation editions' headers show.
constexpr int kHeaderIconMiddle = 30;
} // namespace

// Works on a copy, so the edition's picture stays as it was. The plain part is painted over first,
// then the title, the icon and the line below are written onto it.
QImage SportHeaderPicture(const QImage& editionHeader, const QString& title, const QPixmap& icon)
{
    // A painter can't draw on an image with a colour table, so the copy is brought to 32 bits per
    // pixel first.
    QImage band = editionHeader.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&band);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour is taken from a pixel near the corner, inside the plain part, so the patch blends
    // in with whatever header picture is used.
    painter.fillRect(kHeaderPlainPart, band.pixelColor(2, 2));
    QFont font(QStringLiteral("DejaVu Sans"), kHeaderTitlePoints, QFont::Bold);
    // A long name gets a smaller font rather than run into the fade.
    const int room = kHeaderPlainPart.width() - kHeaderTitle.left() - kHeaderIconGap - kHeaderIconSize;
    // Goes down one point at a time and measures again: a title that fits at 17 points takes three
    // steps from 20. The last step sets 10 points, and the size stays there even if the title is
    // still too wide.
    for (int points = kHeaderTitlePoints; points > 10 && QFontMetrics(font).horizontalAdvance(title) > room; --points)
        font.setPointSize(points - 1);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Receives the area the text really takes, which decides where the icon goes. A title 200
    // pixels wide ends at 223, so the icon starts at 223 + 1 + 12 = 236; at the full 388 it ends
    // exactly at the edge of the plain part.
    QRect written;
    painter.drawText(QRect(kHeaderTitle.topLeft(), QSize(room, kHeaderTitle.height())),
                     Qt::AlignLeft | Qt::AlignVCenter, title, &written);
    if (!icon.isNull())
        painter.drawPixmap(QRect(written.right() + 1 + kHeaderIconGap, kHeaderIconMiddle - kHeaderIconSize / 2,
                                 kHeaderIconSize, kHeaderIconSize),
                           icon);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    painter.setPen(QColor(220, 230, 240));
    painter.drawText(kHeaderLine, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Draws, schedules and results"));
    return band;
}

// Answers the picture requests of the start page by the form of the source: rings and tiles drawn
// from current figures, the composed header, and otherwise a picture from the archive. A null
// image means that there is none.
QImage TOverviewPage::HTMLViewer1ImageRequest(const QString& source) const
{
    try {
        const TTournament* t = ::Tournament;
        const QString lower = source.toLower();
        if (lower.contains(QLatin1String("donut:"))) {
            if (!t)
                return QImage();
            // Takes what follows the 6 characters of "donut:", so "donut:matchescompleted" becomes
            // "matchescompleted". The text is already in lower case, as the names it is compared
            // with must be.
            const QString chart = lower.mid(lower.indexOf(QLatin1String("donut:")) + 6);
            const TDrawStats sums = SummedDrawStats(*t);
            QImage bitmap(kTileWidth, kDonutHeight, QImage::Format_RGB32);
            // A new QImage has undefined pixels, so the background has to be filled before
            // anything is drawn.
            bitmap.fill(Qt::white);
            if (chart == QLatin1String("matchescompleted"))
                MakePercentageDonut(bitmap, sums.FNumResults, sums.FNumMatches, kDonutRadius, kDonutThickness,
                                    QStringLiteral("Completed"), kChartColour);
            else if (chart == QLatin1String("matchesscheduled")) {
                // Scheduled as the schedule list counts its days: on one of the tournament's days. A result
                // alone schedules nothing, so a tournament without days shows none scheduled.
                const TScheduledShare share = ScheduledShare(*t);
                MakePercentageDonut(bitmap, share.Scheduled, share.Matches, kDonutRadius, kDonutThickness,
                                    QStringLiteral("Scheduled"), kChartColour);
            } else
                return QImage();
            return bitmap;
        }
        if (lower.contains(QLatin1String("stat:"))) {
            if (!t)
                return QImage();
            const QString tile = lower.mid(lower.indexOf(QLatin1String("stat:")) + 5);
            QString caption;
            int value = 0;
            if (tile == QLatin1String("players")) {
                caption = QStringLiteral("Players");
                value = t->Players->Count();
            } else if (tile == QLatin1String("entries")) {
                caption = QStringLiteral("Entries");
                value = t->Entries->Count();
            } else if (tile == QLatin1String("matches")) {
                caption = QStringLiteral("Matches");
                value = SummedDrawStats(*t).FNumMatches;
            } else if (tile == QLatin1String("events")) {
                caption = QStringLiteral("Events");
                value = t->Events->Count();
            } else if (tile == QLatin1String("courts")) {
                caption = CourtTerms[2];
                value = t->Courts->Count();
            } else if (tile == QLatin1String("days")) {
                caption = QStringLiteral("Days");
                value = t->TournamentDays->Count();
            } else {
                // An unknown tile name gets no picture rather than a tile with a 0 that looks like
                // a real count.
                return QImage();
            }
            QImage bitmap(kTileWidth, kTileHeight, QImage::Format_RGB32);
            bitmap.fill(Qt::white);
            QPainter canvas(&bitmap);
            DrawStatisticTile(canvas, bitmap.rect(), caption, QString::number(value), kChartColour);
            return bitmap;
        }
        // The comparison is with the source in lower case, so kSportHeaderSource has to be in
        // lower case as well. The header is composed anew for each request and isn't put in the
        // picture store below.
        if (lower.startsWith(QLatin1String(kSportHeaderSource))) {
            QImage band;
            LoadGraphicFromArchive(band, EditionHeaderPicture(Edition()));
            if (band.isNull())
                return QImage();
            return SportHeaderPicture(band, ApplicationTitle(), FMain.Atlas().Picture(SportMatchImage, kHeaderIconSize));
        }
        const QString name = PictureNameOfSource(source);
        // Archive pictures are kept by name, unlike the drawn ones, whose figures change. A
        // picture that comes back null is stored too, so the archive isn't searched for it again;
        // if loading throws, nothing is stored.
        const auto known = FArchivePictures.constFind(name);
        if (known != FArchivePictures.constEnd())
            return *known;
        QImage picture;
        LoadGraphicFromArchive(picture, name);
        FArchivePictures.insert(name, picture);
        return picture;
    } catch (...) {
        // A picture that cannot be made leaves its place empty.
        return QImage();
    }
}

// The callback can open a given page of the properties. Without one the general command is
// executed, and the page number is not used.
void TOverviewPage::ShowTournamentProperties(int page)
{
    if (FOnTournamentProperties)
        FOnTournamentProperties(page);
    else
        FMain.Action(QStringLiteral("TournamentProperties"))->Execute();
}

// Tries the link as an address, then as a command, then as a view, and last as one of the links
// that need more than one step or a value. A link that matches nothing is ignored.
void TOverviewPage::htmlLite1HotSpotClick(const QString& href)
{
    FMain.RunFileCommand([this, &href] {
        // Tested before the link is put in lower case, because the path of an address may depend
        // on its case.
        if (IsAddress(href)) {
            ExecuteFile(href);
            return;
        }
        const QString link = href.toLower();
        // A link to a command whose part of the program is not built (or whose window has not landed: its
        // command marks itself "windowMissing") says so instead of doing nothing.
        const auto run = [this](const char* name) {
            TCommandAction* action = FMain.Action(QLatin1String(name));
            if (!action)
                return;
            // The message names the command as the menu does, without the accelerator mark and the
            // dots: "&Publish..." is shown as "Publish". An action that isn't found at all is
            // passed over without a message.
            if (!action->HasHandler() || action->property("windowMissing").toBool()) {
                QString caption = action->text();
                caption.remove(QLatin1Char('&'));
                if (caption.endsWith(QLatin1String("...")))
                    caption.chop(3);
                ShowInformation(QStringLiteral("\"%1\" is not available in this version.").arg(caption));
                return;
            }
            action->Execute();
        };
        const TTournament* t = ::Tournament;
        const QString site = t ? QStringLiteral("http://") + t->FWebsite : QString();
        // Link names here and in the table of views have to be in lower case to match. Two names
        // may lead to the same command, as "open" and "open2" do.
        static const std::pair<const char*, const char*> commands[] = {
            {"open", "TournamentOpen"},
            {"open2", "TournamentOpen"},
            {"openlast1", "TournamentOpenLast1"},
            {"openlast2", "TournamentOpenLast2"},
            {"openlast3", "TournamentOpenLast3"},
            {"new", "TournamentNew"},
            {"properties", "TournamentProperties"},
            {"codeviolations", "ReportCodeViolations"},
            {"income", "TournamentIncome"},
            {"help", "HelpContents"},
            {"publish", "InternetPublish"},
            {"website", "HelpWebsiteLogo"},
            {"autoupdate", "HelpAutoUpdate"},
            {"results", "TournamentQVFResults"},
        };
        for (const auto& [name, action] : commands)
            if (link == QLatin1String(name)) {
                run(action);
                return;
            }
        static const std::pair<const char*, int> views[] = {
            {"players", viPlayers},  {"roster", viRoster},   {"draws", viDraws},
            {"oops", viOrderOfPlay}, {"matches", viMatches},
        };
        for (const auto& [name, view] : views)
            if (link == QLatin1String(name)) {
                FMain.ShowView(view);
                return;
            }
        // Shows the draws first, so that the command starts with that view in front.
        if (link == QLatin1String("makedraw")) {
            FMain.ShowView(viDraws);
            run("DrawMakeDraw");
        } else if (link == QLatin1String("openfolder")) {
            const QString file = Configuration().TournamentFileName1;
            if (!file.isEmpty())
                ExecuteFile(QFileInfo(file).absolutePath());
        } else if (link == QLatin1String("helpindex")) {
            HTMLHelp().ShowContents();
        } else if (link == QLatin1String("events")) {
            // The events page is number 2 for judo and 3 for the other sports; without a
            // tournament it is 3 as well.
            ShowTournamentProperties(t && t->FSport == spJudo ? 2 : 3);
        } else if (link == QLatin1String("days")) {
            ShowTournamentProperties(4);
        } else if (link == QLatin1String("courts")) {
            ShowTournamentProperties(6);
        } else if (link == QLatin1String("viewtournament")) {
            // The code is percent-encoded to stay one value in the query: an ampersand in it
            // becomes %26 and can't start another parameter.
            ExecuteFile(site + QStringLiteral("/sport/tournament.aspx?id=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(FMain.LinkCode())));
        } else if (link == QLatin1String("ordersms")) {
            ExecuteFile(site + QStringLiteral("/link/redirect.aspx?id=ordersms_en"));
        } else if (link == QLatin1String("ideal")) {
            ExecuteFile(site + QStringLiteral("/link/redirect.aspx?id=ideal"));
        } else if (link == QLatin1String("stripe")) {
            ExecuteFile(site + QStringLiteral("/link/redirect.aspx?id=stripe_en"));
        }
    });
}
