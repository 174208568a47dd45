#pragma once
// A tournament published by Badminton Denmark as XML: name and number, days, organiser and venue, clubs, events
// (one per class, gender and singles or doubles), players with their level and entries in the main draw. The
// import only adds: whatever is already in the tournament is found and left as it is. It writes in one
// transaction, so a failure leaves the tournament as it was.
#include <QString>

class TFormProgress;

// The longest run of days a file may ask for; a longer one is refused before anything is written.
inline constexpr int BadmintonDenmarkMaxDays = 366;

// True when the file was imported (also when it held nothing to import). Errors are shown to the user.
// With a progress window, its tasks and bar follow the import.
bool ImportBadmintonDenmarkTournament(const QString& fileName, TFormProgress* progress = nullptr);
