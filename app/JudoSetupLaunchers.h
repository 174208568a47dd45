#pragma once
// The judo division dialogs, registered by name with the launcher registry (platform/ui/Launchers.h) for the
// divisions page of the tournament dialog:
//   "Judo Categories"      bool(QWidget* parent): the age-class picker; true after OK, when it has added the
//                          ticked age classes' divisions and weight categories
//   "Division Properties"  bool(QWidget* parent, TLeague* league): the division dialog on that league; true
//                          after OK
class QWidget;
class TLeague;

inline constexpr const char* JudoCategoriesLauncher = "Judo Categories";
inline constexpr const char* DivisionPropertiesLauncher = "Division Properties";
using TJudoCategoriesLaunch = bool(QWidget* parent);
using TDivisionPropertiesLaunch = bool(QWidget* parent, TLeague* league);

void RegisterJudoSetupLaunchers();
