#pragma once
// The score sheet of one match, printed straight to the current printer or previewed, with the logos of
// the tournament's organisation; and the blank sheet, previewed without match data.
class TMatch;
class TqrScoreSheet;

// Logo1 and Logo2 of the report's sheet from the system data archive, by organisation (17, 28 and 41 have
// logos; the others none).
void LoadScoreSheetLogos(TqrScoreSheet& report, int organisation);

// The sheet of the match: previewed modally when preview is set, else sent to the current printer (raises
// when the printer does not take it).
void PrintScoreSheet(TMatch* match, bool preview);

// One sheet without a match, previewed.
void PreviewBlankScoreSheet();
