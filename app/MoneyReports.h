#pragma once
// The Report menu's money lists: the prize money list, the entry-fee lists (payments, payment details, group
// list, receipts), the open federation ID fees and the tournament's budget.
class QWidget;
class TActionManager;

// "ReportPrizeMoney", "ReportPaymentList", "ReportPaymentDetails", "ReportPaymentGroupList",
// "ReportPaymentReceipt", "ReportOutstandingFees" and "TournamentIncome" (the budget window).
void AttachMoneyReports(TActionManager& actions, QWidget* owner);
