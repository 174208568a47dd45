#pragma once
// The check of the players before the draws are made: missing or wrong data and entries that break the
// events' rules. The findings go to the tournament's PlayerCheckList, one line per finding, so that the
// report prints them and tests read them without a window.
#include <QString>

class TTournament;

// The check boxes as bits of the per-file setting "playercheck".
enum TPlayerCheckBit {
    pcAddress = 1,
    pcGender = 2,
    pcDateOfBirth = 4,
    pcMemberID = 8,
    pcClub = 16,
    pcSinglesLevel = 32,
    pcDoublesLevel = 64,
    pcEvents = 128,
    pcEmail = 256,
};
constexpr int PlayerCheckAll = 511;
constexpr int PlayerCheckDefaultMax = 3;

struct TPlayerCheckOptions {
    int Checks = PlayerCheckAll;
    int MaxEvents = PlayerCheckDefaultMax;
    int MaxSingles = PlayerCheckDefaultMax;
    int MaxDoubles = PlayerCheckDefaultMax;
    int MaxMixed = PlayerCheckDefaultMax;
    bool Has(TPlayerCheckBit bit) const { return (Checks & bit) != 0; }
};

// The per-file settings of the choices.
QString PlayerCheckSetting();
QString PlayerCheckMaxEventsSetting();
QString PlayerCheckMaxSinglesSetting();
QString PlayerCheckMaxDoublesSetting();
QString PlayerCheckMaxMixedSetting();
TPlayerCheckOptions ReadPlayerCheckOptions();
void WritePlayerCheckOptions(const TPlayerCheckOptions& options);

// Empties the tournament's PlayerCheckList and fills it with the findings of the chosen checks over every
// player in name order.
void CheckPlayers(TTournament* tournament, const TPlayerCheckOptions& options);
