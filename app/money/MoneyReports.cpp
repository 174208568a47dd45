// The money lists print on paper, so they ask for a printer first; the receipts are the exception, as their
// preview is where the cutting layout is chosen. The entry-fee lists warn first about events without a fee.
#include "app/money/MoneyReports.h"
#include "app/commands/ReportPlayerPicker.h"

#include "federation/ui/Income.h"
#include "federation/ui/PrintGroupPayments.h"
#include "federation/ui/PrintPrizeMoney.h"
#include "federation/ui/Receipts.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/ReportCommandSteps.h"
#include "database/DatamodSettings.h"
#include "model/events/Events.h"
#include "reports/lists/money/ReportLTA.h"
#include "reports/lists/money/ReportPayments.h"

#include <QPointer>
#include <QWidget>

namespace {

// The chosen players, sorted by name, previewed in the list; nothing when the picker is cancelled.
template <class TReport> void PreviewChosenPlayers(QWidget* owner, THourglass& hourglass)
{
    hourglass.Reset();
    CheckEntryFees(*::Tournament);
    TPlayerList players;
    if (!ChooseReportPlayers(owner, players))
        return;
    players.SortName();
    TReport report;
    report.Init(&players);
    PreviewReport(report);
}

} // namespace

void AttachMoneyReports(TActionManager& actions, QWidget* owner)
{
    QPointer<QWidget> main(owner);
    actions.Attach(QStringLiteral("ReportPrizeMoney"), [main] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmPrintPrizeMoney dialog(main);
            dialog.exec();
        });
    });
    actions.Attach(QStringLiteral("ReportPaymentList"), [main] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true},
                         [main](THourglass& hourglass) { PreviewChosenPlayers<TqrPayments>(main, hourglass); });
    });
    actions.Attach(QStringLiteral("ReportPaymentDetails"), [main] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true},
                         [main](THourglass& hourglass) { PreviewChosenPlayers<TqrPaymentDetails>(main, hourglass); });
    });
    actions.Attach(QStringLiteral("ReportPaymentGroupList"), [main] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            CheckEntryFees(*::Tournament);
            TfrmPrintGroupPayments dialog(main);
            dialog.exec();
        });
    });
    actions.Attach(QStringLiteral("ReportPaymentReceipt"), [main] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.NoDataExport = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            CheckEntryFees(*::Tournament);
            TPlayerList players;
            if (!ChooseReportPlayers(main, players))
                return;
            QList<TPlayer*> chosen;
            for (int i = 0; i < players.Count(); ++i)
                chosen << players.GetPlayer(i);
            TfrmReceipts dialog(chosen, main);
            dialog.exec();
        });
    });
    actions.Attach(QStringLiteral("ReportOutstandingFees"), [] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [](THourglass& hourglass) {
            TPlayerList players;
            CollectOutstandingFees(*::Tournament, players);
            TqrOutstandingFees report;
            report.Init(&players);
            hourglass.Reset();
            PreviewReport(report);
        });
    });
    // The budget is kept on screen; it asks for no printer until its own "Print".
    actions.Attach(QStringLiteral("TournamentIncome"), [main] {
        if (!ReportTournamentOpen())
            return;
        TfrmIncome dialog(main);
        dialog.exec();
    });
    // The federation's two forms, one after the other, for paper only: no data exports while they show.
    actions.Attach(QStringLiteral("ReportLTAAdministration"), [] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true, .NoDataExport = true}, [](THourglass& hourglass) {
            TEventList events;
            for (TEvent* event : *::Tournament->Events)
                if (!event->IsDoubles())
                    events.Add(event);
            hourglass.Reset();
            {
                TqrLTA_Administration administration;
                administration.Init(&events, ReadSettingString(QStringLiteral("TournamentNr"), QString()));
                PreviewReport(administration);
            }
            TqrLTA_Income income;
            income.Init(&events);
            PreviewReport(income);
        });
    });
}
