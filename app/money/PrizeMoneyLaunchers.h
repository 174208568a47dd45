#pragma once
// The prize money dialogs, registered by name for the prize money view's "Prizemoney" command:
//   "QVFPrizeMoneyProperties"  void(QWidget*, TPlayer*)  the calculation by round (federation/ui)
//   "PrizeMoneyProperties"     void(QWidget*, TPlayer*)  the list of prize money items (federation/ui)
// The view recomputes the player's figures and refreshes its row afterwards.
void RegisterPrizeMoneyLaunchers();
