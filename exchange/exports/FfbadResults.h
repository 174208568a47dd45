#pragma once
// The French badminton federation's results file: one XML document of the tournament, its clubs with
// their players, and per event the rounds and matches with both pairs.
#include <QString>
#include <QStringList>

class TClub;
class TPlayerList;
class TXMLNode;

// Writes the file whole or not at all (raises Exception when it cannot). The players whose member ID the
// organisation refuses are left out of the file and named together in one message.
void ExportFfbadResults(const QString& fileName);
// Adds the club's element (none: the players without club) with a person per player, when the list holds
// any; a player whose member ID is refused is skipped and his name added to `refused`.
void AddClubPersons(TXMLNode* parent, const TClub* club, const TPlayerList& players, QStringList& refused);
// "SEN", "JUN", "V1", ... from the event's age limits.
QString FfbadAgeCategory(int minAge, int maxAge);
