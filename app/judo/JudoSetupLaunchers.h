#pragma once
// The judo division dialogs, registered by name with the launcher registry (platform/ui/Launchers.h) for the
// divisions page of the tournament dialog:
//   "Judo Categories"      bool(QWidget* parent): the age-class picker; true after OK, when it has added the
//                          ticked age classes' divisions and weight categories
//   "Division Properties"  bool(QWidget* parent, TLeague* league): the division dialog on that league; true
//                          after OK
// The names and signatures are the ones the divisions page opens.
#include "setup/tournament/TournamentListPages.h"

inline constexpr const char* JudoCategoriesLauncher = ListPagesJudoCategoriesLauncher;
inline constexpr const char* DivisionPropertiesLauncher = ListPagesDivisionPropertiesLauncher;
using TJudoCategoriesLaunch = TListPagesJudoCategoriesLaunch;
using TDivisionPropertiesLaunch = TListPagesDivisionPropertiesLaunch;

void RegisterJudoSetupLaunchers();
