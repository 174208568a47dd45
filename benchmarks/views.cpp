// The views of the main window's pages, each timed against a reference measured in the same run.
//
// Draws view: 100 switches between two events of 8 knock-out draws of 64 lines each (16 draw views), each
// switch rebuilding the tabs and ending in a grab of the tab shown, against one grab of that draw view
// alone: the ratio is what the rebuild of the tabs costs above painting the sheet the user sees.
//
// Matches view: see BenchMatchesView below.
#include "benchmarks/support/DrawViewBench.h"
#include "model/OrvaneTournament.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/StandaloneViewHost.h"
#include "views/ViewIds.h"
#include "views/draws/DrawsView.h"
#include "platform/system/Services.h"
#include "views/matches/MatchesView.h"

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
    dm.Close();
    return 0;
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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int failed = BenchDrawsView())
        return failed;
    return BenchMatchesView();
}
