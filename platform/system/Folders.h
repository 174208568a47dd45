#pragma once
// Where the program keeps its data. Environment variable ZJ_DATA_DIR overrides the user's data location
// (tests always set it), so nothing a test writes lands in the user's folders.
#include <QString>

// The maker's folder under the common application data.
QString MakerFolderName();
// The product title of an edition: the application title at start ("Tennis Brackora" for the general
// edition, whose title later follows the sport).
QString EditionTitle(int edition);
// The application title: what SetApplicationTitle last set, else the title of the current edition.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The machine's common application data: ZJ_DATA_DIR when set, else the user's data location.
QString CommonAppDataBase();
// The common application data folder of the program: that base, the maker's folder, the application title.
QString CommonAppDataFolder();
// The folder of the program file (where ZJSYS.DAT lies).
QString ProgramFolder();
// Overrides the program folder (tests point it at a build tree holding ZJSYS.DAT).
void SetProgramFolder(const QString& folder);
