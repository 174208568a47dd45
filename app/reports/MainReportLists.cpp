// The main window's list report commands: each gathers its records, previews its report through the shared
// report steps, and frees both when the preview closes or an error leaves it.
#include "app/reports/MainReportLists.h"

#include "app/commands/CommandHost.h"

#include "model/OrvaneTournament.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/ActivePlayers.h"
#include "reports/lists/ListRecords.h"
#include "reports/lists/PlainLists.h"
#include "reports/lists/SeedingList.h"
#include "reports/lists/StatusLists.h"
#include "reports/lists/Winners.h"

namespace {

bool TournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

// Attaches a command that runs its body through the report steps while a tournament is open.
template <class Body> void AttachList(TActionManager& actions, const char* name, TReportCommand steps, Body body)
{
    actions.Attach(QString::fromLatin1(name), [steps, body] {
        if (TournamentOpen())
            RunReportCommand(steps, [&body](THourglass& hourglass) { body(*::Tournament, hourglass); });
    });
}

// Gathers into a list of the type, then previews the report initialised with it.
template <class Report, class List, class Gather>
void PreviewList(const TTournament& tournament, THourglass& hourglass, Gather gather)
{
    List records;
    gather(tournament, records);
    Report report;
    report.Init(&records);
    hourglass.Reset();
    PreviewReport(report);
}

} // namespace

void AttachReportLists(TCommandHost& window)
{
    TActionManager& actions = window.ActionManager();
    TCommandHost* owner = &window;
    const TReportCommand printer{.PrinterTest = true};
    AttachList(actions, "ReportDrawList", printer, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrDraws, TDrawList>(t, h, GatherDraws);
    });
    AttachList(actions, "ReportPartnerWanted", {}, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrPartnerWanted, TEntryList>(t, h, GatherPartnerWanted);
    });
    // The seeding list gathers its own stages.
    AttachList(actions, "ReportSeedingList", {}, [](const TTournament&, THourglass& h) {
        TqrSeedingList report;
        h.Reset();
        PreviewReport(report);
    });
    AttachList(actions, "ReportPlayersPerClub", printer, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrClubList, TClubList>(t, h, GatherClubs);
    });
    AttachList(actions, "ReportEventStrength", printer, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrStrength, TEventList>(t, h, GatherEvents);
    });
    AttachList(actions, "ReportNotes", printer, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrNotes, TNoteList>(t, h, GatherNotes);
    });
    AttachList(actions, "ReportWinners", printer, [owner](const TTournament&, THourglass& h) {
        h.Reset();
        TfrmPrintWinners dialog(owner->DialogOwner());
        dialog.exec();
    });
    AttachList(actions, "ReportActivePlayers", {}, [owner](const TTournament&, THourglass& h) {
        h.Reset();
        TfrmActivePlayers dialog(owner->DialogOwner());
        dialog.exec();
    });
    AttachList(actions, "ReportPlayersEliminationStatus", {}, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrPlayersEliminationStatus, TPlayerList>(t, h, GatherPlayingPlayers);
    });
    // The statistics are computed before the printer test, which is why these test the printer themselves.
    for (const int kind : {1, 2})
        AttachList(actions, kind == 1 ? "ReportDurationStats" : "ReportShuttleStats", {},
                   [kind](const TTournament& t, THourglass& h) {
                       ::Tournament->MakeEventStatistics(kind);
                       if (!PrintersAvailable())
                           return;
                       TqrEventStatistics report;
                       report.Init(t.EventStatisticsM.get(), t.EventStatisticsQ.get());
                       if (kind == 2)
                           report.UseShuttleCaptions();
                       h.Reset();
                       PreviewReport(report);
                   });
    // The summary rows are rebuilt before the printer test, which is why this one tests the printer itself.
    AttachList(actions, "ReportTournamentOverview", {}, [owner](const TTournament& t, THourglass& h) {
        ::Tournament->MakeEventInfoList();
        if (!PrintersAvailable())
            return;
        TqrOverview report;
        // The 9th and 10th columns of the event statistics list: the words of the open tournament's sport.
        report.SetsCaption = owner->StatisticsColumns()[8].Caption;
        report.GamesCaption = owner->StatisticsColumns()[9].Caption;
        report.Init(t.EventInfoList.get());
        h.Reset();
        PreviewReport(report);
    });
}
