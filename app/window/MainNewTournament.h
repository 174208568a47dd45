#pragma once
// The readers of the system archive's data that a new tournament takes its defaults from. Each adds the
// records to the tournament and saves them at once, so that the file receives them through the save
// events.
class TSheet;
class TStringList;
class TTournament;

// League fixture templates from the lines of a semicolon file: a header line, then per line the template's
// name, draw size, number of stages (legs), default mark, team 1, team 2, round and stage. A line whose
// name differs from the template before it starts a new template, whose match numbers count from 1; every
// line of a template, its first included, adds one pairing. A line of fewer than eight fields is left out
// and logged; numbers that do not parse count as 0.
void AddFixtureTemplatesFromLines(TTournament& tournament, const TStringList& lines);

// Para classes from the first sheet of the para workbook: from the second row to the last used one, a row
// whose column A is the organisation's number adds the class numbered by column B and named by column C.
void AddParaClassesFromSheet(TTournament& tournament, const TSheet& sheet, int organization);
