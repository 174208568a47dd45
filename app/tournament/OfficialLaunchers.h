#pragma once
// The official dialogs under the names the tournament properties' officials pages open.
void RegisterOfficialLaunchers();
