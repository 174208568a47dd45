#pragma once
// The set-up of an earlier tournament copied into the open one: organiser and address, entry fees, time slots,
// locations with their courts and capacities, events, extra entry-form items, scoring formats and officials.
// The other file is opened only to read it. Whatever it holds came from elsewhere, so every id read from it is
// read as a number and bound, never pasted into a statement. Every copied object is made anew; an object whose
// name the open tournament already has is reported and left alone. One run is one transaction.
#include "exchange/imports/ImportExcel.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>


// The parts of the set-up the user ticked, and the rows of the lists that were ticked (their ids in the source).
struct TSetupImportChoice {
    bool Organizer = false;
    bool Address = false;
    bool Events = false;
    bool Locations = false;
    bool EntryFee = false;
    bool ExtraItems = false;
    bool Officials = false;
    bool ScoringFormats = false;
    bool Times = false;
    QList<int> EventIds, LocationIds, ExtraItemIds, ScoringFormatIds, OfficialIds;
};

// A row of one of the lists: the source's id and the texts shown.
struct TSetupSourceRow {
    int Id = 0;
    QStringList Texts;
};

enum class TSetupSourceOpen { Opened, UnknownExtension, Unreadable };

class TTournamentSetupImport {
  public:
    // ".zj" (any case) is opened read-only; the source's days and slots per day are read.
    TSetupSourceOpen Open(const QString& fileName);
    bool Valid() const { return FSource.Connected(); }
    int NrOfDays() const { return FNrOfDays; }
    int TimesPerDay() const { return FTimesPerDay; }

    QList<TSetupSourceRow> Events();
    QList<TSetupSourceRow> Locations();
    QList<TSetupSourceRow> ExtraItems();
    QList<TSetupSourceRow> ScoringFormats();
    QList<TSetupSourceRow> Officials();

    // Copies what is chosen into the open tournament, telling each step to log. True when it all reached the
    // file; on an error nothing of this run stays and the error is shown.
    bool Import(const TSetupImportChoice& choice, const std::function<void(const QString&)>& log);

  private:
    TDBConnection FSource;
    int FNrOfDays = 0;
    int FTimesPerDay = 0;
};
