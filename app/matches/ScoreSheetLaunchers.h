#pragma once
// The score sheets: the single-match sheet by name ("ScoreSheet") for the match list and the order of play,
// and the main window's "ScoreSheets..." and "Blank Scoresheet" commands.
class TCommandHost;

void RegisterScoreSheetLaunchers(TCommandHost& window);
