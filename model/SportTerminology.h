#pragma once
// The sport's words that views and reports put into captions. The application sets them each time the
// sport is set.
#include "model/ModelTypes.h"

#include <QString>
#include <array>

// The word for a court: capitalised singular, lower-case singular, capitalised plural, lower-case plural.
extern std::array<QString, 4> CourtTerms;
// The word for a player level.
extern QString LevelTerm;

// Sets CourtTerms, LevelTerm and the profile's PlayerLevelNames for a sport. A sport without level names of
// its own keeps the ones that were set before.
void SetSportTerminology(TSport sport);
// The same for the sport of the open tournament; the application calls it each time the sport is set.
void SetSportTerminology();
