#pragma once
// The Report menu's label commands: address labels, first-match labels and payment labels.
class QWidget;
class TActionManager;

// "ReportAddressLabels", "ReportFirstMatchLabels" and "ReportPaymentLabels", each after the printer test;
// the payment labels after the entry-fee warning.
void AttachLabelReports(TActionManager& actions, QWidget* owner);
