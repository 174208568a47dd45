#pragma once
// The whole tournament as one document for the online service: publishing sends it as "PUBLISHTOURNAMENT",
// the results submission sends the same document with a tournament status. Everything is read from the open
// tournament and its per-file settings, so it runs on the main thread.
#include <QString>
#include <optional>

class TXZJSync;

// The organiser confirmed that the online tournament's data may be overwritten; set by the publication.
bool PublishOverwriteConfirmed();
void SetPublishOverwriteConfirmed(bool AOn);

// The screen and system the document says it was sent from.
struct TPublishPlatform {
    int ResX = 0;
    int ResY = 0;
    QString OS;
};
// The primary screen's size in pixels and the operating system's name and version, unless fixed.
TPublishPlatform PublishPlatform();
// Fixes what PublishPlatform answers (tests); no value gives the real screen and system back.
void SetPublishPlatform(const std::optional<TPublishPlatform>& APlatform);

// The file's choice of published scheduled times ("PublishScheduledMatches"): 0 all, 1 none but those of
// decided matches, n >= 2 those up to and including tournament day n - 2. A negative value counts as 0.
int ScheduledMatchesChoice();

// The file's choice of online results ("OnlineResults"): 0 off, 1 on. A file that never stored one has them
// off, as the publication settings show it; the document and the dialog read it here alike.
int OnlineResultsChoice();

// Writes the request header and the whole tournament into the request's Action group. A status above 0 is
// written as the tournament status. The entries' final positions are recalculated on the way.
void WriteTournament(TXZJSync& ASync, int AStatus);
