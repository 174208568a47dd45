// The main window's list report commands: each gathers its records, previews its report through the shared
// report steps, and frees both when the preview closes or an error leaves it.
#include "app/Main.h"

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

void TfrmMain::AttachReportLists()
{
    const TReportCommand printer{.PrinterTest = true};
    AttachList(FActions, "ReportDrawList", printer, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrDraws, TDrawList>(t, h, GatherDraws);
    });
    AttachList(FActions, "ReportPartnerWanted", {}, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrPartnerWanted, TEntryList>(t, h, GatherPartnerWanted);
    });
    // The seeding list gathers its own stages.
    AttachList(FActions, "ReportSeedingList", {}, [](const TTournament&, THourglass& h) {
        TqrSeedingList report;
        h.Reset();
        PreviewReport(report);
    });
    AttachList(FActions, "ReportPlayersPerClub", printer, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrClubList, TClubList>(t, h, GatherClubs);
    });
    AttachList(FActions, "ReportEventStrength", printer, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrStrength, TEventList>(t, h, GatherEvents);
    });
    AttachList(FActions, "ReportNotes", printer, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrNotes, TNoteList>(t, h, GatherNotes);
    });
    AttachList(FActions, "ReportWinners", printer, [this](const TTournament&, THourglass& h) {
        h.Reset();
        TfrmPrintWinners dialog(this);
        dialog.exec();
    });
    AttachList(FActions, "ReportActivePlayers", {}, [this](const TTournament&, THourglass& h) {
        h.Reset();
        TfrmActivePlayers dialog(this);
        dialog.exec();
    });
    AttachList(FActions, "ReportPlayersEliminationStatus", {}, [](const TTournament& t, THourglass& h) {
        PreviewList<TqrPlayersEliminationStatus, TPlayerList>(t, h, GatherPlayingPlayers);
    });
    // The statistics are computed before the printer test, which is why these test the printer themselves.
    for (const int kind : {1, 2})
        AttachList(FActions, kind == 1 ? "ReportDurationStats" : "ReportShuttleStats", {},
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
    AttachList(FActions, "ReportTournamentOverview", {}, [this](const TTournament& t, THourglass& h) {
        ::Tournament->MakeEventInfoList();
        if (!PrintersAvailable())
            return;
        TqrOverview report;
        // The 9th and 10th columns of the event statistics list: the words of the open tournament's sport.
        report.SetsCaption = FStatisticsColumns[8].Caption;
        report.GamesCaption = FStatisticsColumns[9].Caption;
        report.Init(t.EventInfoList.get());
        h.Reset();
        PreviewReport(report);
    });
}
