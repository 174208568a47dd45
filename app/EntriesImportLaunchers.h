#pragma once
// The entries import wizard, registered by name (exchange/ui/entries/ImportEntries.h, "ImportEntries",
// void(QWidget* owner)); the players view's "Import Entries..." opens it modally and reloads its players,
// events and entries afterwards.
void RegisterEntriesImportLaunchers();
