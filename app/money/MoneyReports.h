#pragma once
// The Report menu's money lists: the prize money list, the entry-fee lists (payments, payment details, group
// list, receipts), the open federation ID fees, the tournament's budget and the national federation's forms.
class QWidget;
class TActionManager;

// "ReportPrizeMoney", "ReportPaymentList", "ReportPaymentDetails", "ReportPaymentGroupList",
// "ReportPaymentReceipt", "ReportOutstandingFees", "TournamentIncome" (the budget window) and
// "ReportLTAAdministration" (the national federation's two forms).
void AttachMoneyReports(TActionManager& actions, QWidget* owner);
