#pragma once
// The window's side of result entry: what it lends the match dialog and result entry (the live-score
// client, its courts, the court overview, the next-match warning), the live-score client's finished-match
// notice and the support dump of the finished matches.
#include <QString>

class TCommandHost;
class TZJLivescore;

// Sets the hooks of the match dialog and of result entry, and the key command of the dump.
void ConnectResultEntry(TCommandHost& window);

// The handler of the live-score client's finished-match notice: "Finished Matches..." shows exactly in
// table tennis while the client holds finished matches, and the Scheduled list is repainted.
void LivescoreMatchFinished(TCommandHost& window);

// One line per finished match, "ID:%d CourtID:%d Winner:%d T1P1:%s T2P1:%s", into "finished.txt" in the
// folder, replacing it. The program folder is not writable for a user, so the window passes the data
// folder. The path written, empty when nothing could be written.
QString DumpFinishedMatches(const TZJLivescore& client, const QString& folder);
