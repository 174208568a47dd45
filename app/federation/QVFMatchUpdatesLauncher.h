#pragma once
// The download of the federation's match changes ("Online Results"), registered by name with the launcher
// registry (federation/ui/FederationLaunchers.h) for the main window's command and the results wizard.
void RegisterQVFMatchUpdatesLauncher();
