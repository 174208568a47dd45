#pragma once
// The federation's withdrawal and retirement report, which the withdrawals overview previews by name through
// the launcher registry (platform/ui/Launchers.h). The report types are the edition's
// (TfrmWithdrawalsOverview::WithdrawalReportTypes). Without the launcher the overview says the report is not
// available.
#include <QString>

class QWidget;

using TWithdrawalReportLauncher = bool(QWidget*, int ReportType);
inline QString WithdrawalReportLauncherName()
{
    return QStringLiteral("Withdrawal Report");
}
