#pragma once
// The player database windows the players view opens by name: the wizard, the e-mail wizard and the
// validation.
void RegisterPlayerDatabaseLaunchers();
