#pragma once
// Where the program keeps its data. Environment variable ZJ_DATA_DIR overrides the user's data location
// (tests always set it), so nothing a test writes lands in the user's folders.
#include <QString>

// The common application data folder of the program: the data location, the maker's folder, the title.
QString CommonAppDataFolder();
// The folder of the program file (where ZJSYS.DAT lies).
QString ProgramFolder();
// Overrides the program folder (tests point it at a build tree holding ZJSYS.DAT).
void SetProgramFolder(const QString& folder);
