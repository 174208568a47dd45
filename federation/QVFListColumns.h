#pragma once
// The column sets of the federation's printed lists. Each entry-list set appends its columns, left to right,
// to a column collection: most are copies of the tournament's entry-column catalogue chosen by ID (an ID the
// catalogue lacks adds nothing), a few are made here with their own caption and width. Which columns a set
// holds follows the edition, the event's match type or game type and, in the regional edition, the event's
// maximum age. The player and withdrawal sets refill the collection from their own catalogue and list the
// columns they print themselves.

class TEvent;
class TReportColumns;
class TReportColumnList;

// The catalogue ID of the Show choice (the dialog's cbShow item): 1 country (19), 2 county (18), 3 state
// (17), 4 club (15); anything else none (0).
int ShowColumnID(int show);
// Appends a copy of the Show column from the catalogue, or nothing for no choice.
void AddShowColumn(TReportColumns& columns, const TReportColumns& catalogue, int show);

// The entry-list sets. Each appends to columns; catalogue is the tournament's entry-column catalogue and
// show the Show choice. A missing event counts as a men's singles event without age limit.
void CreateSignInColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show);
void CreateChipListColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show);
void CreateDoublesRankingColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue,
                                 int show);
void CreateLuckyLoserColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show);
void CreateAlternatesColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show);
void CreateMainRosterColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show);
void CreateQualifyingRosterColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue,
                                   int show);
void CreateExcludeColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show);
void CreateConsolationRosterColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue,
                                    int show);
void CreateAccompanyingColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show);
void CreateSeedListColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue, int show);
void CreateNationalRankingColumns(const TEvent* event, TReportColumns& columns, const TReportColumns& catalogue,
                                  int show);

// The set of an entry-list report type (1 to 15, 17, 18, 99) appended to columns; false, and nothing
// appended, for any other type.
bool CreateEntryReportColumns(int reportType, const TEvent* event, TReportColumns& columns,
                              const TReportColumns& catalogue, int show);
// Whether the report type prints players or withdrawals (101 to 107) rather than entries.
bool IsPlayerReportType(int reportType);
// Whether the report type prints withdrawals (101 to 104).
bool IsWithdrawalReportType(int reportType);

// The player list: columns refilled from the player catalogue, list cleared and filled with the printed ones.
void CreatePlayerListColumns(TReportColumns& columns, TReportColumnList& list);
// The withdrawal report: columns refilled from the withdrawal catalogue, list cleared and filled.
void CreateWithdrawalColumns(TReportColumns& columns, TReportColumnList& list);

// Clears the list and lists every column of the collection in its order (what the entry-list sets print).
void ListReportColumns(const TReportColumns& columns, TReportColumnList& list);
