#pragma once
// The mail-merge workbooks: one sheet with a row per player (address block first) for a word processor's
// mail merge. The first-match workbook puts up to five first matches beside the address and starts a new
// row, repeating the address, for a player with more; the player-matches workbook lists every scheduled
// match still to play in one wrapped cell.
#include <QString>
#include <QStringList>

class QWidget;
class TFirstMatchList;
class TPlayerList;
class TTournament;

// The headings of the address columns 0 to 12 of both workbooks.
QStringList MailMergeAddressHeadings(const TTournament& tournament);
// All 38 headings of the first-match workbook: the address columns, then five blocks of event, time, the
// sport's court word, location and status, each numbered 1 to 5.
QStringList FirstMatchWorkbookHeadings(const TTournament& tournament);

// The name the save dialog proposes: the prefix, a blank and today's date, without the characters a file
// name cannot hold.
QString MailMergeFileName(const QString& prefix);

// Writes the records (grouped by player, as sorted by name) into the file; the busy window shows the rows
// being written. Errors of the writer (ESheetError) reach the caller after the busy window has closed.
void WriteFirstMatchWorkbook(const QString& fileName, const TTournament& tournament, const TFirstMatchList& records);
// Writes a row per player, in the order given, with his scheduled matches still to play.
void WritePlayerMatchesWorkbook(const QString& fileName, const TTournament& tournament, const TPlayerList& players);

// What the first-match command does once players are chosen: asks whether their first matches count as
// told from now on (the marks stay even when the save dialog is then cancelled), rebuilds the chosen
// players' first matches, asks for the file and writes it. False when no file was chosen.
bool ExportFirstMatchWorkbook(QWidget* owner, TTournament& tournament, const TPlayerList& players);
// The player-matches command once players are chosen: asks for the file and writes it. False without a file.
bool ExportPlayerMatchesWorkbook(QWidget* owner, const TTournament& tournament, const TPlayerList& players);
