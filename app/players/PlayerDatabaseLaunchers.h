#pragma once
// The player database windows the players view opens by name: the wizard, the e-mail wizard and the
// validation; and the download of the federation's master list into the player database.
void RegisterPlayerDatabaseLaunchers();
