#pragma once
// The German tennis federation's result file: semicolon-separated records in the ANSI code page, CR LF
// after every line: a header, the tournament, and per draw part a competition record with its matches.
#include <QString>
#include <QStringList>

class TDraw;
class TMatch;
class TPlayer;

// Writes the file whole or not at all; raises Exception when it cannot be written.
void ExportTennisGermanyResultFile(const QString& fileName);
void AddResultFileHeader(QStringList& lines);
void AddResultFileTournament(QStringList& lines);
// The competition record of the draw's main or consolation part and a record per match of that part.
void AddResultFileCompetition(QStringList& lines, TDraw* draw, bool consolation);
void AddResultFileMatch(QStringList& lines, const TMatch* match, bool doubles);
// The seven fields of a player (seven empty fields without one).
void AddResultFilePlayer(QStringList& fields, const TPlayer* player);
// The four fields of one set.
void AddResultFileSet(QStringList& fields, const TMatch* match, int setNr);
// The round code of a match: "FIN", "HF3", "VF5", "KF", ..., empty in the plain round robins.
QString ResultFileRoundCode(const TMatch* match);
// The fields joined by ";", each quoted when it holds a blank, a control character, ";" or a quotation mark.
QString ResultFileRecord(const QStringList& fields);
