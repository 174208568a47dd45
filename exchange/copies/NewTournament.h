#pragma once
// "Save As New Tournament": next year's edition made from this year's file. The file is copied under a new
// name with a new identity, its dates moved to the new start, its links to the online service and the
// federations cut; once open it may be emptied of players, officials, results and court assignments.
//
// The open file is only ever read: the copy is made while it stays open (SQLite's VACUUM INTO), checked, changed
// under a temporary name beside the target, and only then moved onto the target. Any failure removes the half
// copy and leaves the open tournament as it was.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>

// The settings a copy must not inherit: they tie the file to the online service or a federation.
QStringList NewTournamentDroppedSettings();

// Days between the tournament's first day and the new start (negative when earlier); 0 without days.
int NewTournamentDayShift(TDateTime newStart);
// A new identity: the clock's date and time as "yyyyMMddhhmmss" and the tick count modulo 10000 in four digits.
QString NewTournamentUniCode();

// Copies the open tournament's file to the target (replacing it) and makes the copy the new tournament: the
// identity, "Copy of" the name, the dropped settings, dates moved by the shift. Raises Exception with the
// reason when the copy cannot be made, checked or changed; the target is then left as it was.
void MakeNewTournamentFile(const QString& target, int dayShift, const QString& uniCode);

// On the new tournament once it is open: the tournament information records (definitions among them) are
// made anew.
void RenewTournamentInformations();
// Empties the new tournament as chosen, in one transaction; nothing happens unless players or officials are
// to be deleted. True when everything reached the file.
bool EmptyNewTournament(bool deletePlayers, bool deleteOfficials, bool clearCourt);
