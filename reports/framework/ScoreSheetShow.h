#pragma once
// "Show:" of the score sheets, match cards, signs and forms: the region text printed with the players (0 none,
// 1 country code, 2 county, 3 state, 4 club), kept in the tournament's FScoreSheetInfo and stored in the
// file as "ScoreSheetShow". Every dialog that offers it fills, selects and stores it here.
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;

// The choices with their values: "<None>", "Country", then "County" for organisation 17 or "State" for the
// others, then "Club".
QList<QPair<QString, int>> ScoreSheetShowChoices(int organisation);

// Fills the list with the choices of the open tournament's organisation (value in each item's data) and
// selects the item of the tournament's FScoreSheetInfo; a value not offered selects nothing.
void LoadScoreSheetShow(QComboBox& list);
// With an item selected: its value becomes the tournament's FScoreSheetInfo and is stored as
// "ScoreSheetShow" in the open file. Nothing is stored without a selection.
void SaveScoreSheetShow(const QComboBox& list);
