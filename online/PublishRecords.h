#pragma once
// The location, court and match records of the online service. The publication and the background upload
// write them the same way, so that the service keeps one picture of a record whichever sent it last.
#include <QString>

class TXMLNode;
class TXZJSync;
class TLocation;
class TCourt;
class TMatch;

// The tournament's time zone for the remarks' time stamps; the publication sets it from the file's
// "TimeZone". Empty means the computer's own zone. The background upload reads it from its own thread.
QString PublishTimeZone();
void SetPublishTimeZone(const QString& AZoneName);

// The text's lines joined by "<br>", without line-break characters.
QString LinesToHtmlBreaks(const QString& AText);

TXMLNode* WriteLocation(TXZJSync& ASync, TXMLNode* ATournament, const TLocation& ALocation);
TXMLNode* WriteCourt(TXZJSync& ASync, TXMLNode* ATournament, const TCourt& ACourt);
// AScheduledMatches is the publication's choice of scheduled times: 0 all, 1 only those of decided
// matches, 2 and above those up to and including tournament day number (choice - 2).
TXMLNode* WriteMatch(TXZJSync& ASync, TXMLNode* ATournament, const TMatch& AMatch, int AScheduledMatches);
