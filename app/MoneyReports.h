#pragma once
// The Report menu's money lists: the prize money list, the entry-fee lists (payments, payment details, group
// list, receipts) and the open federation ID fees.
class QWidget;
class TActionManager;

// "ReportPrizeMoney", "ReportPaymentList", "ReportPaymentDetails", "ReportPaymentGroupList",
// "ReportPaymentReceipt" and "ReportOutstandingFees".
void AttachMoneyReports(TActionManager& actions, QWidget* owner);
