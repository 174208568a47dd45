#pragma once
// One framed row of the record of officials: names, twelve day columns (the days worked, or for a chair umpire
// the matches umpired each day), a total, certification, nationality and remarks.
#include "platform/report/QuickRep.h"
#include "platform/rtl/DateTime.h"

#include <map>

class TOfficial;
class TTournament;
class TTournamentDay;

// The matches of a chair umpire that count on the form (played normally, retired, defaulted), per tournament
// day: the day of the match's earliest order-of-play cell, else the day of its play time. A match without a
// tournament day does not count. Every day counts, however long the tournament.
std::map<const TTournamentDay*, int> ChairUmpireMatchesPerDay(const TTournament& tournament, const TOfficial& official);

// The first and last date of the tournament's days (1 January 3000 and 1 January 2000 without days).
void TournamentDayRange(const TTournament& tournament, TDateTime& first, TDateTime& last);

// The texts of one official's row, as the label draws them.
struct TOfficialRow {
    QString DayCaptions[12];
    QString DayValues[12];
    QString Total;
    QString Certification;
    bool NonRegistered = false;
    QString Nationality;
    QString Remarks;
};
TOfficialRow OfficialRowTexts(const TTournament& tournament, const TOfficial& official, int edition);

class TQROfficialLabel : public TQRPrintable {
  public:
    TQROfficialLabel();

    const TOfficial* FOfficial = nullptr;

    void Print(double ofsX, double ofsY) override;
};
