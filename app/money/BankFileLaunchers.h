#pragma once
// The entry-fee collection dialogs, registered by name for the players view's commands:
//   "SEPAProperties"    void(QWidget* owner)  the SEPA direct-debit dialog (federation/ui), shown modally
//   "ClieOpProperties"  void(QWidget* owner)  the ClieOp dialog (federation/ui), shown modally
// The view repaints its list afterwards: the dialogs may record payments.
void RegisterBankFileLaunchers();
