/*
 * Ties one report command and four named launchers to modal federation dialogs. Each handler
 * builds its dialog on the stack and hands over the event, stage, entry or type it was given, so
 * the dialog ends with the call. A launcher called without a parent widget puts its dialog on the
 * main form.
 */
#include "app/federation/QVFListCommands.h"

#include "app/commands/ReportPlayerPicker.h"
#include "federation/ui/ChipList.h"
#include "federation/ui/PrintQVFList.h"
#include "federation/ui/SelectNationalRanking.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "players/WithdrawalReportLauncher.h"
#include "reports/framework/ReportCommandSteps.h"
#include "views/roster/RosterLaunchers.h"

void AttachQVFListCommands()
{
    // The dialog prints on paper: the printer is tested first, and its previews offer no data export, since
    // the dialog's own Excel writes the lists.
    if (TActionManager* actions = MainActionManager())
        actions->Attach(QStringLiteral("ReportQVFList"), [] {
            if (!ReportTournamentOpen())
                return;
            RunReportCommand({true, true}, [](THourglass& hourglass) {
                // Reset before the dialog runs: exec returns only once the user has closed it.
                hourglass.Reset();
                TfrmPrintQVFList dialog(MainForm());
                dialog.exec();
            });
        });
    TLaunchers& l = Launchers();
    l.Register<TPrintQVFListLauncher>(PrintQVFListLauncherName(), [](QWidget* parent, TEvent* event, int type) {
        TfrmPrintQVFList dialog(parent ? parent : MainForm());
        dialog.SetEvent(event);
        // Type 0 leaves the dialog on the report type it starts with.
        if (type != 0)
            dialog.SetReportType(type);
        dialog.exec();
        return true;
    });
    l.Register<TChipListLauncher>(ChipListLauncherName(), [](QWidget* parent, TStage* stage, TEntry* first) {
        TfrmChipList dialog(parent ? parent : MainForm());
        dialog.Stage = stage;
        dialog.SetEntry(first);
        // The caller learns the user's choice here: anything but OK comes back as false.
        return dialog.exec() == QDialog::Accepted;
    });
    l.Register<TSelectNationalRankingLauncher>(SelectNationalRankingLauncherName(), [](QWidget* parent, TEvent* event) {
        TfrmSelectNationalRanking dialog(parent ? parent : MainForm());
        dialog.SetEvent(event);
        dialog.exec();
        return true;
    });
    l.Register<TWithdrawalReportLauncher>(WithdrawalReportLauncherName(), [](QWidget* parent, int type) {
        TfrmPrintQVFList dialog(parent ? parent : MainForm());
        // The dialog is not run with exec here; it only serves to print the list of the given
        // type.
        dialog.PrintPlayerList(true, type);
        return true;
    });
}
