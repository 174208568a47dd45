// The views of the main window's pages, each timed against a reference measured in the same run.
//
// Draws view: 100 switches between two events of 8 knock-out draws of 64 lines each (16 draw views), each
// switch rebuilding the tabs and ending in a grab of the tab shown, against one grab of that draw view
// alone: the ratio is what the rebuild of the tabs costs above painting the sheet the user sees.
//
// Roster view: a Main Draw list of 2,000 singles entries of the seniors edition. Building the stage lists
// (ShowEntries, with the first layout of the list) against filling a plain QTableView over a
// QStandardItemModel with the same texts and sorting it on the same column; then a header click on Seed and
// on Name against sorting the plain table on that column.
// Roster painting: a full repaint (grab) of a doubles Main Draw list of 500 entries of the seniors edition
// with every warning rule active, against the grab of a plain QTableView of the same texts and size.
// Players view: 10,000 players of 3 entries each. Filling the list (LoadPlayers and a grab) and re-sorting
// it on Name and on Events (each ending in a grab), against a plain QTableView over a QStandardItemModel
// holding the same rows' texts, filled and sorted by the same columns alike.
// Weigh-in view: 3,000 judokas. InitFrame (with a grab), then the keystrokes "a", "an", "ann" in the name
// search, each ending in a grab, against a plain QTableView over a QSortFilterProxyModel of the same rows'
// texts, filled once and filtered alike (trimmed, accents removed, upper case, contains).
// Matches view: see BenchMatchesView below.
// Order-of-play view: see BenchOrderOfPlayView below.
#include "benchmarks/support/DrawViewBench.h"
#include "model/OrvaneTournament.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/StandaloneViewHost.h"
#include "views/ViewIds.h"
#include "views/draws/DrawsView.h"
#include "views/roster/RosterView.h"
#include "foundation/OrvaneListview.h"
#include "platform/system/Edition.h"
#include "views/players/PlayersView.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include "platform/system/Services.h"
#include "platform/rtl/DateTime.h"
#include "views/matches/MatchesView.h"
#include "controls/OrvaneOrderOfPlay.h"
#include "views/oop/OrderOfPlayView.h"
#include "foundation/Helpers.h"
#include "judo/WeighIn.h"
#include "judo/ui/FrameWeighIn.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>

#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace bench_drawviews;

namespace {

constexpr int DrawsPerEvent = 8;
constexpr int DrawSize = 64;
constexpr int Switches = 100;

// An event of the tournament with its main stage and its knock-out draws, every line filled, their views
// made by the data module as opening the file makes them.
TEvent* AddEventWithDraws(TTournament& t, TDM& dm, const QString& name, int& drawID)
{
    TEvent* event = t.Events->Add();
    event->FName = name;
    event->FEventType = gtSingles;
    TStage* stage = t.Stages->Add();
    stage->SetEvent(event);
    stage->FStageType = stMainDraw;
    for (int d = 0; d < DrawsPerEvent; ++d) {
        TDraw* draw = t.Draws->Add();
        draw->SetID(++drawID);
        draw->FName = QStringLiteral("Draw %1").arg(d + 1);
        draw->SetEvent(event);
        draw->SetStage(stage);
        draw->SetPosition(d + 1);
        draw->FDrawType = dtElimination;
        draw->FDrawSize = DrawSize;
        TDrawGenerator skeleton;
        skeleton.MakeElimination(DrawSize);
        for (const TDBMatch* row : skeleton.DBMatches) {
            TMatch* match = t.Matches->Add();
            match->SetDraw(draw);
            match->FPlanning = row->Planning();
            if (row->Source1() == 0) {
                TPlayer* player = t.Players->Add();
                player->FName = QStringLiteral("Surname-%1-%2").arg(drawID).arg(row->Planning());
                player->FFirstName = QStringLiteral("Firstname");
                TEntry* entry = t.Entries->Add();
                entry->SetEvent(event);
                entry->SetPlayer1(player);
                match->SetEntry(entry);
            }
        }
        dm.LoadOrvaneDraw(draw);
    }
    return event;
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

constexpr int RosterEntries = 2000;
constexpr int RosterSeeds = 32;
constexpr int RosterRuns = 5;

// The milliseconds of one run of the step, the best of RosterRuns.
template <class Step> double BestMilliseconds(Step step)
{
    double best = 0;
    for (int run = 0; run < RosterRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
        if (run == 0 || ms < best)
            best = ms;
    }
    return best;
}

int RunRosterBench(TTournament& t, TStandaloneViewHost& host, TMainViews& views)
{
    ScopedEdition edition(6);
    t.EntryColumns->InitEntryColumns();
    TEvent* event = t.Events->Add();
    event->FName = QStringLiteral("Roster Singles");
    event->FEventType = gtSingles;
    event->FGender = gdMen;
    event->LastVisibleRoster = -1;
    TStage* stage = t.Stages->Add();
    stage->SetID(9001);
    stage->FStageType = stMainDraw;
    stage->FName = QStringLiteral("Main Draw");
    stage->SetEvent(event);
    // Names in no order of their own, the first of them seeded.
    for (int i = 0; i < RosterEntries; ++i) {
        TPlayer* player = t.Players->Add();
        player->FName = QStringLiteral("Surname%1").arg((i * 7919) % RosterEntries, 4, 10, QLatin1Char('0'));
        player->FFirstName = QStringLiteral("Firstname");
        TEntry* entry = t.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        TStageEntry* placed = t.StageEntries->Add();
        placed->SetEntry(entry);
        placed->SetStage(stage);
        placed->FSeed1 = i < RosterSeeds ? RosterSeeds - i : 0;
    }
    views.ShowEvents();
    host.ShowView(viRoster);
    QTreeWidget* tree = views.EventTrees().RosterTree();
    tree->setCurrentItem(TEventTrees::FindTreeNodeByData(tree, event));
    TRosterView& roster = views.RosterView();
    TOrvaneListview* list = roster.GetActiveEntryListview();
    if (!list) {
        std::fprintf(stderr, "no roster list is shown\n");
        return 1;
    }
    const int columns = list->columnCount();
    QList<int> ids;
    for (int c = 0; c < columns; ++c)
        ids << TRosterView::ColumnID(list, c);
    const int seedColumn = int(ids.indexOf(202));
    const int nameColumn = int(ids.indexOf(4));
    if (seedColumn < 0 || nameColumn < 0) {
        std::fprintf(stderr, "the roster list has no seed or name column\n");
        return 1;
    }
    // The texts the list shows, for the plain table.
    QList<QStringList> texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QStringList line;
        for (int c = 0; c < columns; ++c)
            line << list->topLevelItem(row)->text(c);
        texts << line;
    }

    const double showEntries = BestMilliseconds([&] {
        roster.ShowEntries();
        QApplication::processEvents();
    });
    QTableView table;
    table.resize(1000, 700);
    table.show();
    std::unique_ptr<QStandardItemModel> model;
    const double fillTable = BestMilliseconds([&] {
        auto fresh = std::make_unique<QStandardItemModel>(int(texts.size()), columns);
        for (int row = 0; row < texts.size(); ++row)
            for (int c = 0; c < columns; ++c)
                fresh->setItem(row, c, new QStandardItem(texts[row][c]));
        table.setModel(fresh.get());
        table.sortByColumn(roster.EntrySortColumn() < columns ? roster.EntrySortColumn() : 0, Qt::AscendingOrder);
        QApplication::processEvents();
        model = std::move(fresh);
    });

    list = roster.GetActiveEntryListview();
    const auto click = [&list](int column) {
        // A click on another column sorts it ascending; the same column again turns the order round.
        emit list->header()->sectionClicked(column);
        QApplication::processEvents();
    };
    // The plain table turns its order round as the list does on every further click.
    int tableSorts = 0;
    const auto sortTable = [&table, &tableSorts](int column) {
        table.sortByColumn(column, tableSorts++ % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        QApplication::processEvents();
    };
    const double seedClick = BestMilliseconds([&] { click(seedColumn); });
    const double seedTable = BestMilliseconds([&] { sortTable(seedColumn); });
    const double nameClick = BestMilliseconds([&] { click(nameColumn); });
    tableSorts = 0;
    const double nameTable = BestMilliseconds([&] { sortTable(nameColumn); });

    std::printf("\nroster view: Main Draw of %d singles entries (%d seeded), %d columns, edition %d, best of %d\n",
                RosterEntries, RosterSeeds, columns, Edition(), RosterRuns);
    std::printf("%-28s %12s %12s %8s\n", "", "ms/roster", "ms/table", "ratio");
    std::printf("%-28s %12.3f %12.3f %8.2f\n", "ShowEntries vs fill + sort", showEntries, fillTable,
                showEntries / fillTable);
    std::printf("%-28s %12.3f %12.3f %8.2f\n", "sort on Seed (202)", seedClick, seedTable, seedClick / seedTable);
    std::printf("%-28s %12.3f %12.3f %8.2f\n", "sort on Name (4)", nameClick, nameTable, nameClick / nameTable);
    return 0;
}

// ==== Roster entry lists ====
constexpr int PaintEntries = 500;
constexpr int PaintRuns = 20;

// A full repaint of a doubles Main Draw list of the seniors edition in which every warning rule has
// something to paint, against a plain table of the same texts and size.
int RunRosterPaintBench(TTournament& t, TStandaloneViewHost& host, TMainViews& views)
{
    ScopedEdition edition(6);
    t.EntryColumns->InitEntryColumns();
    TEvent* event = t.Events->Add();
    event->FName = QStringLiteral("Roster Doubles");
    event->FEventType = gtDoubles;
    event->FGender = gdMen;
    event->FMinAge = 45;
    event->FMaxAge = 60;
    event->LastVisibleRoster = -1;
    TStage* stage = t.Stages->Add();
    stage->SetID(9101);
    stage->FStageType = stMainDraw;
    stage->FName = QStringLiteral("Main Draw");
    stage->SetEvent(event);
    for (int i = 0; i < PaintEntries; ++i) {
        TEntry* entry = t.Entries->Add();
        entry->SetEvent(event);
        for (int p = 0; p < 2; ++p) {
            TPlayer* player = t.Players->Add();
            player->FName = QStringLiteral("Pairname%1").arg(i * 2 + p, 4, 10, QLatin1Char('0'));
            player->FFirstName = QStringLiteral("Firstname");
            player->FGender = (i + p) % 3 == 0 ? gdWomen : gdMen;
            player->SetDateOfBirth(EncodeDate(1950 + (i + p) % 40, 1 + i % 12, 1));
            player->FValidated = (i + p) % 2 == 0;
            player->FMemo = i % 4 == 0 ? QStringLiteral("note") : QString();
            player->FOnlineEntryInfo = i % 5 == 0 ? QStringLiteral("online") : QString();
            // Every third pair lacks its partner, wanted or named online.
            if (p == 0)
                entry->SetPlayer1(player);
            else if (i % 3 != 0)
                entry->SetPlayer2(player);
        }
        entry->FPartnerWanted = i % 2 == 0;
        entry->FOnlinePartner = i % 6 == 3 ? QStringLiteral("Online Partner") : QString();
        entry->FSignedIn = i % 4;
        TStageEntry* placed = t.StageEntries->Add();
        placed->SetEntry(entry);
        placed->SetStage(stage);
        placed->FStatus = i % 7;
    }
    views.ShowEvents();
    host.ShowView(viRoster);
    QTreeWidget* tree = views.EventTrees().RosterTree();
    tree->setCurrentItem(TEventTrees::FindTreeNodeByData(tree, event));
    TOrvaneListview* list = views.RosterView().GetActiveEntryListview();
    if (!list || list->topLevelItemCount() != PaintEntries) {
        std::fprintf(stderr, "no doubles roster list is shown\n");
        return 1;
    }
    const QSize size(1200, 900);
    list->resize(size);
    const int columns = list->columnCount();
    std::unique_ptr<QStandardItemModel> model = std::make_unique<QStandardItemModel>(PaintEntries, columns);
    for (int row = 0; row < PaintEntries; ++row)
        for (int c = 0; c < columns; ++c)
            model->setItem(row, c, new QStandardItem(list->topLevelItem(row)->text(c)));
    QTableView table;
    table.setModel(model.get());
    table.verticalHeader()->setDefaultSectionSize(views.RosterView().EntryRowHeight());
    table.resize(size);
    qint64 pixels = 0;
    const double listGrab = BestMilliseconds([&] {
        for (int i = 0; i < PaintRuns; ++i)
            pixels += list->grab().width();
    }) / PaintRuns;
    const double tableGrab = BestMilliseconds([&] {
        for (int i = 0; i < PaintRuns; ++i)
            pixels += table.grab().width();
    }) / PaintRuns;
    std::printf("\nroster painting: doubles Main Draw of %d entries, %d columns, edition %d, every rule active, "
                "%dx%d (%lld)\n",
                PaintEntries, columns, Edition(), size.width(), size.height(), static_cast<long long>(pixels));
    std::printf("%-28s %12s %12s %8s\n", "", "ms/list", "ms/table", "ratio");
    std::printf("%-28s %12.3f %12.3f %8.2f\n", "grab vs plain table grab", listGrab, tableGrab, listGrab / tableGrab);
    return 0;
}
// ==== end Roster entry lists ====

constexpr int BenchPlayers = 10000;
constexpr int EntriesPerPlayer = 3;
constexpr int PlayerRuns = 5;

// The players view against a plain table of the same texts; its own tournament, gone before the draws.
void BenchPlayersView()
{
    using Clock = std::chrono::steady_clock;
    TTournament t;
    t.SetActive(true);
    TEvent* events[EntriesPerPlayer];
    for (int e = 0; e < EntriesPerPlayer; ++e) {
        events[e] = t.Events->Add();
        events[e]->FName = QStringLiteral("Event %1").arg(e + 1);
    }
    for (int i = 0; i < BenchPlayers; ++i) {
        TPlayer* p = t.Players->Add();
        // Names in an order that is not the order of adding.
        p->FName = QStringLiteral("Surname %1").arg((i * 7919) % BenchPlayers, 5, 10, QLatin1Char('0'));
        p->FFirstName = QStringLiteral("First");
        p->FMemberID = QString::number(100000 + i);
        p->CopyToPlayersList();
        // The events differ per player, so sorting on them moves rows.
        for (int e = 0; e < EntriesPerPlayer; ++e) {
            if ((i + e) % 4 == 0)
                continue;
            TEntry* entry = t.Entries->Add();
            entry->SetEvent(events[(i + e) % EntriesPerPlayer]);
            entry->SetPlayer1(p);
        }
        if (i % 4 == 0) {
            TEntry* entry = t.Entries->Add();
            entry->SetEvent(events[0]);
            entry->SetPlayer1(p);
        }
    }
    TStandaloneViewHost host;
    TMainViews views(host);
    host.PageHost()->resize(1280, 900);
    host.PageHost()->show();
    host.ShowView(viPlayers);
    TPlayersView& view = views.PlayersView();
    const QList<TPlayerViewColumn> columns = {
        {QString(), 20, 101, Qt::AlignLeft, true}, {QStringLiteral("Name"), 132, 2},
        {QStringLiteral("Member ID"), 68, 14},     {QStringLiteral("Date of Birth"), 77, 12},
        {QStringLiteral("Country"), 55, 102},      {QStringLiteral("Events"), 150, 99},
        {QStringLiteral("Club"), 110, 15},
    };
    const int nameColumn = 1;
    const int eventsColumn = 5;
    qint64 pixels = 0;
    const auto grab = [&pixels](QWidget* w) {
        const QPixmap shot = w->grab();
        pixels += qint64(shot.width()) * shot.height();
    };

    double fill = 0, sortName = 0, sortEvents = 0;
    for (int run = 0; run < PlayerRuns; ++run) {
        auto start = Clock::now();
        view.SetColumns(columns); // sorts by the first column and fills
        view.LoadPlayers();
        grab(view.lvPlayer());
        fill += Milliseconds(Clock::now() - start);
        start = Clock::now();
        view.ColumnClick(nameColumn);
        grab(view.lvPlayer());
        sortName += Milliseconds(Clock::now() - start);
        start = Clock::now();
        view.ColumnClick(eventsColumn);
        grab(view.lvPlayer());
        sortEvents += Milliseconds(Clock::now() - start);
    }

    // The plain table: the same texts, read once into items.
    QTableView table;
    table.resize(view.lvPlayer()->size());
    table.show();
    double plainFill = 0, plainName = 0, plainEvents = 0;
    for (int run = 0; run < PlayerRuns; ++run) {
        auto start = Clock::now();
        QStandardItemModel model(t.PlayersList->Count(), int(columns.size()));
        for (int r = 0; r < t.PlayersList->Count(); ++r) {
            const TPlayer& p = *t.PlayersList->GetPlayer(r);
            for (int c = 0; c < columns.size(); ++c)
                model.setItem(r, c, new QStandardItem(TPlayersViewModel::CellText(p, columns[c].Id)));
        }
        table.setModel(&model);
        grab(&table);
        plainFill += Milliseconds(Clock::now() - start);
        start = Clock::now();
        model.sort(nameColumn);
        grab(&table);
        plainName += Milliseconds(Clock::now() - start);
        start = Clock::now();
        model.sort(eventsColumn);
        grab(&table);
        plainEvents += Milliseconds(Clock::now() - start);
        table.setModel(nullptr);
    }
    std::printf("players view: %d players, up to %d entries each, %d runs (%lld pixels grabbed)\n", BenchPlayers,
                EntriesPerPlayer, PlayerRuns, static_cast<long long>(pixels));
    std::printf("%-28s %12s %12s %8s\n", "", "ms view", "ms plain", "ratio");
    const auto line = [](const char* what, double ours, double plain) {
        std::printf("%-28s %12.3f %12.3f %8.2f\n", what, ours / PlayerRuns, plain / PlayerRuns, ours / plain);
    };
    line("fill + grab", fill, plainFill);
    line("sort on Name + grab", sortName, plainName);
    line("sort on Events + grab", sortEvents, plainEvents);
    std::printf("\n");
}

} // namespace

int BenchDrawsView()
{
    QTemporaryDir dir;
    TDM dm;
    OpenDrawViewModule(dm, dir, QStringLiteral("views.zj"));

    TTournament t;
    t.SetActive(true);
    TStandaloneViewHost host;
    TMainViews views(host);
    views.AssignTournamentHandlers(t);
    dm.SetDrawViewFactory(OrvaneDrawMaker(views.DrawViewParts()));
    int drawID = 0;
    TEvent* events[2] = {AddEventWithDraws(t, dm, QStringLiteral("Men's Singles"), drawID),
                         AddEventWithDraws(t, dm, QStringLiteral("Women's Singles"), drawID)};
    size_t sheets = 0;
    for (const TDraw* draw : *t.Draws)
        sheets += draw->FOrvaneDraws.size();

    host.PageHost()->resize(1280, 900);
    host.PageHost()->show();
    views.ShowEvents();
    host.ShowView(viDraws);
    QTreeWidget* tree = views.EventTrees().DrawTree();
    QTabWidget* tabs = views.DrawsView().pgDraw();
    QTreeWidgetItem* nodes[2] = {TEventTrees::FindTreeNodeByData(tree, events[0]),
                                 TEventTrees::FindTreeNodeByData(tree, events[1])};

    using Clock = std::chrono::steady_clock;
    qint64 pixels = 0;
    const auto switchStart = Clock::now();
    for (int i = 0; i < Switches; ++i) {
        tree->setCurrentItem(nodes[(i + 1) % 2]);
        // The layout of the new tabs, as the window's message loop runs it before the user sees them.
        QApplication::processEvents();
        const QPixmap shown = tabs->grab();
        pixels += qint64(shown.width()) * shown.height();
    }
    const double perSwitch = Milliseconds(Clock::now() - switchStart) / Switches;

    // The same grab without the switch: the sheet the last switch showed, alone.
    TOrvaneDraw* view = views.GetActiveDrawView();
    if (!view) {
        std::fprintf(stderr, "no draw view is shown\n");
        return 1;
    }
    const auto grabStart = Clock::now();
    for (int i = 0; i < Switches; ++i) {
        const QPixmap alone = view->grab();
        pixels += qint64(alone.width()) * alone.height();
    }
    const double perGrab = Milliseconds(Clock::now() - grabStart) / Switches;

    std::printf("draws view: %d events x %d draws of %d lines (%zu views), %d switches (%lld pixels grabbed), "
                "tab %dx%d, view %dx%d\n",
                2, DrawsPerEvent, DrawSize, sheets, Switches, static_cast<long long>(pixels), tabs->width(),
                tabs->height(), view->width(), view->height());
    std::printf("%-28s %12s %12s %8s\n", "", "ms/switch", "ms/grab", "ratio");
    std::printf("%-28s %12.3f %12.3f %8.2f\n", "switch + grab vs grab", perSwitch, perGrab, perSwitch / perGrab);
    int rosterResult = RunRosterBench(t, host, views);
    // ==== Roster entry lists ====
    if (rosterResult == 0)
        rosterResult = RunRosterPaintBench(t, host, views);
    // ==== end Roster entry lists ====
    dm.Close();
    return rosterResult;
}

// ==== The matches view ====
//
// Matches view: 6,000 matches (3,000 scheduled, 1,500 not scheduled, 1,500 finished) at two locations of 20
// courts each. (1) 40 switches of the location filter (A, B, All, ...), each rebuilding the filtered lists,
// recounting the tabs and ending in a grab of the Scheduled list, against a plain QTableView of the same
// texts switched to a model made beforehand and grabbed; (2) 100 repaints of one screen of Scheduled rows with
// flags, status squares and break clocks against the plain table's repaint of the same screen of texts.
namespace {
constexpr int MatchCount = 6000;
constexpr int CourtsPerLocation = 20;
constexpr int FilterSwitches = 40;
constexpr int Repaints = 100;

// A plain model with the texts the Scheduled list shows for the current filter.
std::unique_ptr<QStandardItemModel> PlainScheduled(const TMatchListModel& lists)
{
    auto model = std::make_unique<QStandardItemModel>(lists.rowCount(), lists.columnCount());
    for (int row = 0; row < lists.rowCount(); ++row)
        for (int column = 0; column < lists.columnCount(); ++column)
            model->setItem(row, column,
                           new QStandardItem(TMatchListModel::CellText(lists.MatchAt(row), lists.ColumnTag(column))));
    return model;
}
} // namespace

int BenchMatchesView()
{
    TTournament t;
    t.SetActive(true);
    TStandaloneViewHost host;
    TMainViews views(host);
    views.AssignTournamentHandlers(t);
    TMatchesView& matches = views.MatchesView();

    TLocation* locations[2] = {t.Locations->Add(), t.Locations->Add()};
    locations[0]->FName = QStringLiteral("A");
    locations[1]->FName = QStringLiteral("B");
    std::vector<TCourt*> courts;
    for (int c = 0; c < 2 * CourtsPerLocation; ++c) {
        TCourt* court = t.Courts->Add();
        court->SetID(c + 1);
        court->FName = QStringLiteral("Court %1").arg(c + 1);
        court->SetLocation(locations[c / CourtsPerLocation]);
        courts.push_back(court);
    }
    TCountry* countries[3] = {t.Countries->Add(), t.Countries->Add(), t.Countries->Add()};
    countries[0]->FCode = QStringLiteral("NED");
    countries[1]->FCode = QStringLiteral("BEL");
    countries[2]->FCode = QStringLiteral("GER");
    TEvent* event = t.Events->Add();
    event->FName = QStringLiteral("Men's Singles");
    event->FEventType = gtSingles;
    TDraw* draw = t.Draws->Add();
    draw->FDrawLoading = true;
    draw->FName = QStringLiteral("Main");
    draw->FDrawType = dtElimination;
    draw->SetEvent(event);
    const TDateTime now = Now();
    // Each match between two drawn lines of its own, so that every match is playable.
    for (int m = 0; m < MatchCount; ++m) {
        TMatch* sides[2];
        for (int s = 0; s < 2; ++s) {
            TPlayer* player = t.Players->Add();
            player->FName = QStringLiteral("Surname-%1-%2").arg(m).arg(s);
            player->FFirstName = QStringLiteral("Firstname");
            player->FCountry = countries[(m + s) % 3];
            player->FCheckedIn = (m + s) % 2 == 0;
            // Some rest still due: a break clock.
            if (m % 3 == 0)
                player->FLastTimeOnCourt = now - 10 / 1440.0;
            TEntry* entry = t.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            sides[s] = t.Matches->Add();
            sides[s]->SetDraw(draw);
            sides[s]->FPlanning = 100000 - 2 * m - s;
            sides[s]->SetEntry(entry);
        }
        TMatch* match = t.Matches->Add();
        match->SetDraw(draw);
        match->FPlanning = 2 * MatchCount + m;
        match->FMatchNr = m + 1;
        match->FSource1 = sides[0];
        match->FSource2 = sides[1];
        match->SetCourt(courts[size_t(m % courts.size())]);
        if (m < MatchCount / 2)
            match->FPlayTime = 46001 + (m / 1000) + (9 + (m % 1000) / 100) / 24.0;
        else if (m >= MatchCount * 3 / 4)
            match->FWinner = wnSide1;
    }
    draw->FDrawLoading = false;
    t.ClassifyAllMatches();

    const TMatchColumns columns = {{QString(), 20, mcIcon, Qt::AlignLeft, 20, 20},
                                   {QStringLiteral("Time"), 130, mcTime},
                                   {QStringLiteral("Draw"), 100, mcDraw},
                                   {QStringLiteral("Round"), 50, mcRound},
                                   {QStringLiteral("Nr"), 30, mcNr, Qt::AlignRight},
                                   {QStringLiteral("Team 1"), 200, mcTeam1, Qt::AlignRight},
                                   {QStringLiteral("Team 2"), 200, mcTeam2},
                                   {QStringLiteral("Court"), 60, mcCourt},
                                   {QStringLiteral("Location"), 100, mcLocation}};
    for (int list = 0; list < TMatchesView::ListCount; ++list)
        matches.SetColumns(list, columns);
    host.PageHost()->resize(1280, 900);
    host.PageHost()->show();
    host.ShowView(viMatches);
    matches.FillLocations();
    matches.ShowCourts();
    matches.UpdateAllMatchLists();
    QApplication::processEvents();

    QTableView* scheduled = matches.MatchList(0);
    const TMatchListModel& lists = *matches.ListModel(0);
    // The plain table: as large as the Scheduled list, with a model of the same texts per filter, made first.
    QTableView plain;
    plain.resize(scheduled->size());
    plain.show();
    std::vector<std::unique_ptr<QStandardItemModel>> plainModels;
    QComboBox* filter = matches.LocationFilter();
    for (int item : {1, 2, 0}) {
        filter->setCurrentIndex(item);
        emit filter->activated(item);
        plainModels.push_back(PlainScheduled(lists));
    }
    for (int c = 0; c < plainModels.front()->columnCount(); ++c)
        plain.setColumnWidth(c, scheduled->columnWidth(c));

    using Clock = std::chrono::steady_clock;
    qint64 pixels = 0;
    int counted = 0;
    const auto switchStart = Clock::now();
    for (int i = 0; i < FilterSwitches; ++i) {
        filter->setCurrentIndex((i % 3 + 1) % 3);
        emit filter->activated(filter->currentIndex());
        counted += lists.rowCount();
        const QPixmap shown = scheduled->grab();
        pixels += qint64(shown.width()) * shown.height();
    }
    const double perSwitch = Milliseconds(Clock::now() - switchStart) / FilterSwitches;
    const auto plainSwitchStart = Clock::now();
    for (int i = 0; i < FilterSwitches; ++i) {
        plain.setModel(plainModels[size_t(i % 3)].get());
        counted += plain.model()->rowCount();
        const QPixmap shown = plain.grab();
        pixels += qint64(shown.width()) * shown.height();
    }
    const double perPlainSwitch = Milliseconds(Clock::now() - plainSwitchStart) / FilterSwitches;

    filter->setCurrentIndex(0);
    emit filter->activated(0);
    plain.setModel(plainModels[2].get());
    const auto repaintStart = Clock::now();
    // A grab paints the screen of rows as a repaint does, also where no window system shows it.
    for (int i = 0; i < Repaints; ++i)
        pixels += scheduled->viewport()->grab().width();
    const double perRepaint = Milliseconds(Clock::now() - repaintStart) / Repaints;
    const auto plainRepaintStart = Clock::now();
    for (int i = 0; i < Repaints; ++i)
        pixels += plain.viewport()->grab().width();
    const double perPlainRepaint = Milliseconds(Clock::now() - plainRepaintStart) / Repaints;

    std::printf("\nmatches view: %d matches, tabs \"%s\" \"%s\" \"%s\", %d rows counted, %lld pixels grabbed, list %dx%d\n",
                MatchCount, qPrintable(matches.TabSetMatches()->tabText(0)),
                qPrintable(matches.TabSetMatches()->tabText(1)), qPrintable(matches.TabSetMatches()->tabText(2)),
                counted, static_cast<long long>(pixels), scheduled->width(), scheduled->height());
    std::printf("%-28s %12s %12s %8s\n", "", "ms view", "ms plain", "ratio");
    std::printf("%-28s %12.3f %12.3f %8.2f\n", "location switch + grab", perSwitch, perPlainSwitch,
                perSwitch / perPlainSwitch);
    std::printf("%-28s %12.3f %12.3f %8.2f\n", "repaint one screen", perRepaint, perPlainRepaint,
                perRepaint / perPlainRepaint);
    return 0;
}

// Order-of-play view: 5 days of 20 courts x 16 lines, every cell holding one of 1,600 matches between 400
// players (so that the conflict check has work). Building the day tabs (BuildOrderOfPlayTabs, binding and
// building every grid), then one drop that re-schedules a match of the fullest day onto another cell of it
// (the question answered Yes, the displaced match re-timed, conflicts, repaint, the TV hook), each against
// one grab() of that day's grid.
int BenchOrderOfPlayView()
{
    constexpr int Days = 5;
    constexpr int Courts = 20;
    constexpr int Lines = 16;
    constexpr int Players = 400;
    TTournament t;
    t.SetActive(true);
    TStandaloneViewHost host;
    TViewTVHooks hooks;
    int tvSends = 0;
    hooks.SendTournamentTV = [&tvSends] { ++tvSends; };
    TOrderOfPlayView view(host, hooks);
    std::vector<std::unique_ptr<TOrvaneOrderOfPlay>> grids;
    view.SetOrderOfPlayLoader([](TOrderOfPlay*) {});
    view.StartDrag = [](QWidget*, TOOPDragData* data) { delete data; };

    TLocation* location = t.Locations->Add();
    location->FName = QStringLiteral("Park");
    for (int c = 0; c < Courts; ++c) {
        TCourt* court = t.Courts->Add();
        court->SetID(c + 1);
        court->FName = QStringLiteral("Court %1").arg(c + 1);
        court->SetLocation(location);
    }
    TEvent* event = t.Events->Add();
    event->FName = QStringLiteral("Men's Singles");
    event->FEventType = gtSingles;
    TDraw* draw = t.Draws->Add();
    draw->FDrawLoading = true;
    draw->FName = QStringLiteral("Main");
    draw->FDrawType = dtElimination;
    draw->SetEvent(event);
    std::vector<TEntry*> entries;
    for (int p = 0; p < Players; ++p) {
        TPlayer* player = t.Players->Add();
        player->FName = QStringLiteral("Surname-%1").arg(p);
        player->FFirstName = QStringLiteral("Firstname");
        TEntry* entry = t.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entries.push_back(entry);
    }
    std::vector<TMatch*> matches;
    for (int m = 0; m < Days * Courts * Lines; ++m) {
        TMatch* sides[2];
        for (int s = 0; s < 2; ++s) {
            sides[s] = t.Matches->Add();
            sides[s]->SetDraw(draw);
            sides[s]->FPlanning = 100000 - 2 * m - s;
            sides[s]->SetEntry(entries[size_t((m * 7 + s * 13) % Players)]);
        }
        TMatch* match = t.Matches->Add();
        match->SetDraw(draw);
        match->FPlanning = 50000 - m;
        match->FSource1 = sides[0];
        match->FSource2 = sides[1];
        matches.push_back(match);
    }
    draw->FDrawLoading = false;
    size_t next = 0;
    for (int d = 0; d < Days; ++d) {
        TTournamentDay* day = t.TournamentDays->Add();
        day->FDate = 46001 + d;
        TOrderOfPlay* oop = t.OrderOfPlays->Add();
        oop->FTournamentDay = day;
        oop->FNumRounds = Lines;
        for (TCourt* court : *t.Courts)
            oop->FCourts->Add(court);
        for (int line = 1; line <= Lines; ++line)
            for (TCourt* court : *t.Courts) {
                TOrderOfPlayItem* item = t.OrderOfPlayItems->Add();
                item->SetOrderOfPlay(oop);
                item->FPlanning = line * 1000 + court->FID;
                item->SetMatch(matches[next++]);
            }
        auto grid = std::make_unique<TOrvaneOrderOfPlay>();
        grid->FOrderOfPlay = oop;
        oop->FOrvaneOrderOfPlay = grid.get();
        grids.push_back(std::move(grid));
    }
    for (TMatch* match : matches)
        match->SetPlayTimeFromOOP();
    host.PageHost()->resize(1600, 1000);
    host.PageHost()->show();
    host.ShowView(viOrderOfPlay);
    QApplication::processEvents();

    using Clock = std::chrono::steady_clock;
    const auto buildStart = Clock::now();
    view.BuildOrderOfPlayTabs();
    const double build = Milliseconds(Clock::now() - buildStart);

    // The fullest day: every day is full, so the last; a match of line 16 goes to the first cell.
    TOrderOfPlay* day = t.OrderOfPlays->GetItem(Days - 1);
    auto* grid = static_cast<TOrvaneOrderOfPlay*>(day->FOrvaneOrderOfPlay);
    view.pgOOP()->setCurrentIndex(Days - 1);
    QApplication::processEvents();
    const auto grabStart = Clock::now();
    const QPixmap shown = grid->grab();
    const double grab = Milliseconds(Clock::now() - grabStart);

    TMatch* moving = day->FOrderOfPlayItems->ItemByPlanning(Lines * 1000 + Courts)->FMatch;
    auto* row = new QTreeWidgetItem(view.lvOOPMatch());
    row->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(moving)));
    view.lvOOPMatch()->setCurrentItem(row);
    const TOrvaneTableRow* first = grid->OrvaneTableRows()[1];
    const QPoint target(first->ColLeft(1) + first->OrvaneTableCells[1]->Width() / 2, grid->RowTop(1) + first->Height / 2);
    const auto dropStart = Clock::now();
    view.OrderOfPlayDragDrop(grid, view.lvOOPMatch(), target.x(), target.y());
    const double drop = Milliseconds(Clock::now() - dropStart);
    const bool moved = grid->OrderOfPlayItemAt(target.x(), target.y())->FMatch == moving;

    std::printf("\norder-of-play view: %d days of %d courts x %d lines, %d matches, grid %dx%d, moved %s, %d TV sends\n",
                Days, Courts, Lines, int(matches.size()), shown.width(), shown.height(), moved ? "yes" : "no",
                tvSends);
    std::printf("%-28s %12s %12s %8s\n", "", "ms view", "ms grab", "ratio");
    std::printf("%-28s %12.3f %12.3f %8.2f\n", "BuildOrderOfPlayTabs", build, grab, build / grab);
    std::printf("%-28s %12.3f %12.3f %8.2f\n", "drop re-scheduling a match", drop, grab, drop / grab);
    return moved ? 0 : 1;
}

namespace {
constexpr int WeighInPlayers = 3000;
constexpr int WeighInRuns = 5;

// The plain table's filter: the name column's text without accents, upper case, containing the key.
class TNameFilterProxy : public QSortFilterProxyModel {
  public:
    void SetKey(const QString& text)
    {
        FKey = WeighInSearchKey(text);
        invalidateFilter();
    }

  protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (FKey.isEmpty())
            return true;
        const QString name = sourceModel()->index(row, wcPlayer, parent).data().toString();
        return RemoveAccents(name).toUpper().contains(FKey);
    }

  private:
    QString FKey;
};

void BenchWeighInView()
{
    using Clock = std::chrono::steady_clock;
    TTournament t;
    t.SetActive(true);
    t.FSport = spJudo;
    TLeague* league = t.Leagues->Add();
    league->FName = QStringLiteral("Seniors Men");
    league->FGender = gdMen;
    const int limits[] = {0, 60, 66, 73, 81, 90, 100, 0};
    std::vector<TEvent*> events;
    for (int e = 0; e + 1 < int(std::size(limits)); ++e) {
        TEvent* event = t.Events->Add();
        event->FMinWeight = limits[e];
        event->FMaxWeight = limits[e + 1];
        event->FName = QStringLiteral("Class %1").arg(e + 1);
        event->FGender = gdMen;
        event->SetLeague(league);
        events.push_back(event);
    }
    const char* const firstNames[] = {"Anna", "Hannes", "José", "Bram", "Johann", "Kenji", "Lars", "Dana"};
    for (int i = 0; i < WeighInPlayers; ++i) {
        TPlayer* p = t.Players->Add();
        p->FName = QStringLiteral("Surname %1").arg((i * 7919) % WeighInPlayers, 5, 10, QLatin1Char('0'));
        p->FFirstName = QString::fromUtf8(firstNames[i % 8]);
        p->FGender = gdMen;
        p->FDateOfBirth = EncodeDate(1990 + i % 10, 1 + i % 12, 1 + i % 28);
        p->FWeight = 55 + (i % 50);
        p->FWeightChecked = i % 3 == 0;
        TEntry* entry = t.Entries->Add();
        entry->SetEvent(events[size_t(i) % events.size()]);
        entry->SetPlayer1(p);
    }
    TFrame_WeighIn frame;
    frame.resize(1280, 900);
    frame.show();
    QLineEdit* search = frame.findChild<QLineEdit*>(QStringLiteral("edtSearchName"));
    qint64 pixels = 0;
    const auto grab = [&pixels](QWidget* w) {
        const QPixmap shot = w->grab();
        pixels += qint64(shot.width()) * shot.height();
    };
    const QString keys[] = {QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("ann")};
    double init = 0, typed[3] = {0, 0, 0};
    int shown[3] = {0, 0, 0};
    for (int run = 0; run < WeighInRuns; ++run) {
        search->clear();
        auto start = Clock::now();
        frame.InitFrame();
        grab(frame.lvPlayer());
        init += Milliseconds(Clock::now() - start);
        for (int k = 0; k < 3; ++k) {
            start = Clock::now();
            search->setText(keys[k]);
            grab(frame.lvPlayer());
            typed[k] += Milliseconds(Clock::now() - start);
            shown[k] = frame.lvPlayer()->model()->rowCount();
        }
    }

    QTableView table;
    table.resize(frame.lvPlayer()->size());
    table.show();
    double plainInit = 0, plainTyped[3] = {0, 0, 0};
    int plainShown[3] = {0, 0, 0};
    for (int run = 0; run < WeighInRuns; ++run) {
        auto start = Clock::now();
        TPlayerList players;
        for (TPlayer* p : *t.Players)
            players.Add(p);
        players.SortName();
        QStandardItemModel model(players.Count(), wcColumnCount);
        for (int r = 0; r < players.Count(); ++r)
            for (int c = 0; c < wcColumnCount; ++c)
                model.setItem(r, c, new QStandardItem(TWeighInPlayerModel::CellText(*players[r], c)));
        TNameFilterProxy proxy;
        proxy.setSourceModel(&model);
        table.setModel(&proxy);
        grab(&table);
        plainInit += Milliseconds(Clock::now() - start);
        for (int k = 0; k < 3; ++k) {
            start = Clock::now();
            proxy.SetKey(keys[k]);
            grab(&table);
            plainTyped[k] += Milliseconds(Clock::now() - start);
            plainShown[k] = proxy.rowCount();
        }
        table.setModel(nullptr);
    }
    std::printf("weigh-in view: %d judokas in %zu classes, %d runs (%lld pixels grabbed); rows shown %d/%d/%d "
                "(plain %d/%d/%d)\n",
                WeighInPlayers, events.size(), WeighInRuns, static_cast<long long>(pixels), shown[0], shown[1],
                shown[2], plainShown[0], plainShown[1], plainShown[2]);
    std::printf("%-28s %12s %12s %8s\n", "", "ms view", "ms plain", "ratio");
    const auto line = [](const QString& what, double ours, double plain) {
        std::printf("%-28s %12.3f %12.3f %8.2f\n", qPrintable(what), ours / WeighInRuns, plain / WeighInRuns,
                    ours / plain);
    };
    line(QStringLiteral("InitFrame + grab"), init, plainInit);
    for (int k = 0; k < 3; ++k)
        line(QStringLiteral("key \"%1\" + grab").arg(keys[k]), typed[k], plainTyped[k]);
    std::printf("\n");
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchPlayersView();
    BenchWeighInView();
    if (const int failed = BenchDrawsView())
        return failed;
    if (const int failed = BenchMatchesView())
        return failed;
    return BenchOrderOfPlayView();
}
