#pragma once
// The imports of players, registered by name for the players view's commands:
//   "ImportEntries"          void(QWidget* owner)  the entries import wizard (exchange/ui/entries); the view
//                                                   reloads its players, events and entries afterwards
//   "ImportToPlayerDatabase" void(QWidget* owner)  the import to the player database (exchange/ui/playerdb),
//                                                   written to the player database the program has open
void RegisterPlayerImportLaunchers();
