#pragma once
// The federation import wizard and the federation's player validation, registered by name with the launcher
// registry (federation/ui/FederationLaunchers.h) for the commands that open them; and the master-list refresh
// that the online entries' take-in asks for by name (online/OnlineEntryTaking.h).
void RegisterFederationImportLaunchers();
