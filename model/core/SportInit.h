#pragma once
// What differs between the sports at the root of the model: the word for a scoring unit, the sets and set
// score a new scoring format gets, the standings rules in their order of application, the standings columns
// a draw table shows, the captions of rules and columns that speak of sets, games or goals, and the entry
// statuses the main draw and the qualifying accept. The tournament applies them in InitSport and
// InitEntryStatus.
#include "model/core/ModelTypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

struct TSportSetup {
    // False for a sport number the program has no settings for: nothing below applies.
    bool Known = false;
    std::optional<QString> PointsName; // unset: the tournament keeps its current word
    int NumSets = 0;
    int DefaultScore = 0;
    bool Show0_0 = false; // true: the goal and basket sports show a 0-0 score; false leaves it unchanged
    QList<int> RuleIDs;   // standings rules in order of application
    QList<int> StatIDs;   // standings columns in display order
    QList<QPair<int, QString>> RuleCaptions; // rule ID, caption this sport gives it
    QList<QPair<int, QString>> StatCaptions; // column ID, caption this sport gives it
};

// The settings of a sport for a tournament type and organisation number.
TSportSetup SportSetup(TSport sport, TTournamentType tournamentType, int organization);

// The columns of Swiss ladder standings, the same for every sport.
QList<int> SwissStatIDs();

// The entry statuses the main draw and the qualifying draw accept in a sport.
QList<int> MainStatusCodes(TSport sport);
QList<int> QualStatusCodes(TSport sport);

// Shown when a sport number has no settings.
inline constexpr const char* SportNotInitializedMessage = "Sport not initialized";
