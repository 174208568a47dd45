#pragma once
// One day's schedule read back from a copy of the open tournament's file: planned time, court, location and
// running order of each match of the day, optionally its officials, and the order-of-play cells that hold
// them. The run writes in one transaction: a failure leaves the open file as it was.
#include <QList>
#include <QString>
#include <functional>

class TDBConnection;
class TLocation;
class TTournamentDay;

struct TScheduleImportLine {
    QString Match;
    QString Time;
};

class TScheduleImport {
  public:
    explicit TScheduleImport(TDBConnection& copy) : FCopy(copy) {}

    // Whether the matches of a location (none: the matches without one) are taken.
    std::function<bool(const TLocation* location)> LocationTicked;
    bool ImportOfficials = true;
    // A row was taken; the window lists it and processes its pending messages.
    std::function<void(const TScheduleImportLine&)> OnLine;

    // True when everything reached the file.
    bool DoImportSchedule(TTournamentDay* day);
    QList<TScheduleImportLine> Lines;

  private:
    TDBConnection& FCopy;
};
