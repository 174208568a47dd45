#pragma once
// The ranking import, registered by name for the players view's "Import Ranking..." command:
//   "ImportRanking"  void(QWidget* owner)  the ranking import wizard (exchange/ui/ranking), shown modally; the
//                                          view repaints its list afterwards
void RegisterRankingImportLaunchers();
