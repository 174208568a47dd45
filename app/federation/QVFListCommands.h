#pragma once
// The federation's paper lists: the report command "Entry Lists..." ("Sign In Lists..." in the editions that
// call it so) and the launchers through which the roster and the withdrawals overview open them:
//   "Print Entry Lists"              TPrintQVFListLauncher, the list dialog on the event (and report type)
//   "Chip List"                      TChipListLauncher, the preparations before the chips are numbered
//   "Selection on National Ranking"  TSelectNationalRankingLauncher
//   "Withdrawal Report"              TWithdrawalReportLauncher, the edition's withdrawal report previewed
void AttachQVFListCommands();
