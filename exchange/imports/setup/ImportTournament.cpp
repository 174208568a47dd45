/*
 * Takes chosen parts of the set-up of another tournament, held in a .zj database, into the open
 * tournament. Open connects to the source read-only and counts its days and times per day; the
 * list methods then offer rows with their source ids, and Import hands the chosen ids to
 * TSetupCopy, which runs inside one transaction. Until Open has succeeded the lists are empty and
 * Import returns false. Events, locations, extra items, scoring formats and officials are matched
 * by name without regard to case, and one that already exists is logged and left alone.
 */
#include "exchange/imports/setup/ImportTournament.h"

#include "database/Datamod.h"
#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "platform/db/DataSet.h"

#include <QFileInfo>

#include <exception>

namespace {
// A column the source table does not have reads as empty text, and as 0 in SourceInt, so sources
// with fewer columns can still be read. Where a missing column must be told apart from an empty
// value, the callers use FindField themselves.
QString SourceText(TDBQuery& q, const char* column)
{
    const TDBField* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}
int SourceInt(TDBQuery& q, const char* column)
{
    const TDBField* f = q.FindField(QLatin1String(column));
    return f ? f->AsInteger() : 0;
}

// The source's row of that id, bound as a number.
bool OpenSourceRow(TDBQuery& q, const char* table, int id)
{
    // A table name cannot be a bound parameter, so it is put into the text; callers pass fixed
    // names only.
    q.SetSQL(QStringLiteral("select * from %1 where id = :id").arg(QLatin1String(table)));
    q.Parameters().ParamByName(QLatin1String("id")).SetAsInteger(id);
    q.Open();
    // False means the source has no such row; callers then skip that id and go on.
    return !q.Eof();
}

// Reads the whole settings table once and writes only the rows whose name is among the keys,
// compared exactly. A key the source does not have leaves the current setting as it is. The
// currency flag switches both the table read and the kind of value written.
void CopySourceSettings(TDBConnection& source, const QStringList& keys, bool currency)
{
    TDBQuery q(&source);
    q.SetSQL(currency ? QStringLiteral("select * from settingsfloat") : QStringLiteral("select * from settings"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString name = SourceText(q, "name");
        for (const QString& key : keys)
            if (name == key) {
                if (currency)
                    WriteSettingCurrency(key, q.FieldByName(QLatin1String("Value")).AsCurrency());
                else
                    WriteSettingString(key, SourceText(q, "Value"));
            }
    }
}

// Carries out one import. It keeps references to the connection and the choice, so both must
// outlive it, and it binds the global tournament at construction, which must therefore exist.
class TSetupCopy {
  public:
    TSetupCopy(TDBConnection& source, const TSetupImportChoice& choice, int nrOfDays, int timesPerDay,
               const std::function<void(const QString&)>& log)
        : S(source), C(choice), FNrOfDays(nrOfDays), FTimesPerDay(timesPerDay), FLog(log), T(*::Tournament)
    {
    }
    // The order matters for Times and Locations: Times may change the number of times per day, and
    // Locations compares that number with the source's to decide whether capacities can be copied.
    void Run()
    {
        if (C.Organizer) {
            CopySourceSettings(
                S, {QStringLiteral("director"), QStringLiteral("DirectorPhone"), QStringLiteral("DirectorEmail")},
                false);
            Log(QStringLiteral("Organizer imported."));
        }
        if (C.Address) {
            CopySourceSettings(
                S,
                {QStringLiteral("Location"), QStringLiteral("LocationWebsite"), QStringLiteral("LocationPhone"),
                 QStringLiteral("LocationFax"), QStringLiteral("LocationEmail"), QStringLiteral("LocationAddress1"),
                 QStringLiteral("LocationAddress2"), QStringLiteral("LocationAddress3"),
                 QStringLiteral("LocationPostalCode"), QStringLiteral("LocationCity"), QStringLiteral("LocationState"),
                 QStringLiteral("LocationCountry"), QStringLiteral("LocationTwitter")},
                false);
            Log(QStringLiteral("Address imported."));
        }
        if (C.Events)
            Events();
        if (C.Times)
            Times();
        if (C.Locations)
            Locations();
        if (C.EntryFee) {
            // The fee type and currency stand in the text settings, the three amounts in the table
            // of currency values, hence two calls.
            CopySourceSettings(S, {QStringLiteral("FeeType"), QStringLiteral("OnlinePaymentCurrency")}, false);
            CopySourceSettings(S, {QStringLiteral("Fee1"), QStringLiteral("Fee2"), QStringLiteral("Fee3")}, true);
            Log(QStringLiteral("Entry fee imported."));
        }
        if (C.ExtraItems)
            ExtraItems();
        if (C.ScoringFormats)
            ScoringFormats();
        if (C.Officials)
            Officials();
    }

  private:
    // The log is optional; an empty function object must not be called.
    void Log(const QString& line)
    {
        if (FLog)
            FLog(line);
    }
    void Events();
    void Times();
    void Locations();
    void ExtraItems();
    void ScoringFormats();
    void Officials();

    TDBConnection& S;
    const TSetupImportChoice& C;
    // The source's number of days and times per day, as counted by Open. Only Locations uses them.
    int FNrOfDays;
    int FTimesPerDay;
    std::function<void(const QString&)> FLog;
    TTournament& T;
};

void TSetupCopy::Events()
{
    for (const int id : C.EventIds) {
        TDBQuery q(&S);
        if (!OpenSourceRow(q, "event", id))
            continue;
        const QString name = SourceText(q, "name");
        TEvent* existing = nullptr;
        // Looks through the live list, so an event added earlier in this run also counts as
        // existing.
        for (int i = 0; i < T.Events->Count() && !existing; ++i)
            if (T.Events->GetItem(i)->FName.compare(name, Qt::CaseInsensitive) == 0)
                existing = T.Events->GetItem(i);
        if (existing) {
            Log(QStringLiteral("Event %1 already exists.").arg(existing->FName));
            continue;
        }
        TEvent* e = T.Events->Add();
        e->FName = name;
        e->FEventType = SourceInt(q, "eventtype");
        e->FGender = SourceInt(q, "gender");
        // Level ids from the source are looked up among this tournament's own levels, so an id has
        // to mean the same level in both. Without the column the new event keeps the value it was
        // created with; the same goes for the fee and the para class below.
        if (q.FindField(QLatin1String("minlevel")))
            e->FMinLevel = T.PlayerLevels->ItemByID(SourceInt(q, "minlevel"));
        e->FMaxLevel = T.PlayerLevels->ItemByID(SourceInt(q, "level"));
        e->SetSeparateSeeding(SourceInt(q, "separateseeding") != 0);
        e->FMinAge = SourceInt(q, "min_age");
        e->FMaxAge = SourceInt(q, "max_age");
        if (const TDBField* fee = q.FindField(QLatin1String("fee")))
            e->FFee = fee->AsCurrency();
        if (q.FindField(QLatin1String("paraclass")))
            e->FParaClass = T.ParaClasses->ItemByID(SourceInt(q, "paraclass"));
        e->Save();
        e->CheckStages();
        Log(QStringLiteral("Event [%1] imported.").arg(e->FName));
    }
}

// Copies the number of times per day and then the times themselves. Days are paired by position
// and not by date, so the source may have been played on quite different dates.
void TSetupCopy::Times()
{
    CopySourceSettings(S, {QStringLiteral("NrTimes")}, false);
    // Read back from this tournament's settings and not from the source: if the source has no
    // NrTimes, the tournament's own number stays in force, with 10 as the fallback. It has to be
    // set before the slots are filled, as it limits which indexes are accepted.
    T.TournamentDays->SetNrOfTimesPerDay(ReadSettingInteger(QStringLiteral("NrTimes"), 10));
    // Puts the days in order so that position d matches the source query, which is ordered by day
    // as well.
    T.TournamentDays->Sort();
    QList<TDateTime> sourceDays;
    {
        TDBQuery q(&S);
        q.SetSQL(QStringLiteral("select * from tournamentday order by tournamentday"));
        q.Open();
        for (; !q.Eof(); q.Next())
            sourceDays << q.FieldByName(QLatin1String("tournamentday")).AsDateTime();
    }
    const int slotCount = T.TournamentDays->FNrOfTimesPerDay;
    // With 2 source days and 4 days here, days 0 to 3 read source days 0, 1, 1 and 1. Without any
    // source day the loop does not run and the times stay as they are.
    for (int d = 0; d < T.TournamentDays->Count() && !sourceDays.isEmpty(); ++d) {
        TTournamentDay* day = T.TournamentDays->GetItem(d);
        // A source with fewer days lends its last day's times to the later days.
        const TDateTime sourceDay = sourceDays[std::min<int>(d, int(sourceDays.size()) - 1)];
        TDBQuery q(&S);
        // The table has rows per location as well, as Locations shows, so distinct folds the
        // repeats of one time and index into a single row.
        q.SetSQL(QStringLiteral("select distinct tournamenttime,indexnr from tournamenttime where tournamentday = "
                                ":aDay  order by indexnr"));
        q.Parameters().ParamByName(QLatin1String("aDay")).SetAsDateTime(sourceDay);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const int index = SourceInt(q, "indexnr");
            // Indexes count from 0. With 8 slots here and 10 in the source, indexes 8 and 9 are
            // dropped; the day's own list is checked too, since GetItem needs an index that
            // exists.
            if (index < 0 || index >= slotCount || index >= day->FTournamentTimes->Count())
                continue;
            TTournamenttime* slot = day->FTournamentTimes->GetItem(index);
            slot->FTime = q.FieldByName(QLatin1String("tournamenttime")).AsDateTime();
            slot->Save();
        }
    }
    Log(QStringLiteral("Times imported."));
}

// Copies each chosen location with its courts and, when both tournaments have the same grid of
// days and times, the number of courts available per time slot. A location that already exists is
// skipped entirely, including its courts and capacities.
void TSetupCopy::Locations()
{
    // Compared after Times has run, if that was chosen. A source of 2 days with 10 times against 2
    // days with 8 times here is not the same grid: locations and courts are still copied,
    // capacities are not.
    const bool sameGrid = FNrOfDays == T.TournamentDays->Count() && FTimesPerDay == T.TournamentDays->FNrOfTimesPerDay;
    for (const int id : C.LocationIds) {
        TDBQuery q(&S);
        if (!OpenSourceRow(q, "location", id))
            continue;
        const QString name = SourceText(q, "name");
        TLocation* existing = nullptr;
        for (int i = 0; i < T.Locations->Count() && !existing; ++i)
            if (T.Locations->GetItem(i)->FName.compare(name, Qt::CaseInsensitive) == 0)
                existing = T.Locations->GetItem(i);
        if (existing) {
            Log(QStringLiteral("Location %1 already exists.").arg(existing->FName));
            continue;
        }
        TLocation* location = T.Locations->Add();
        location->FName = name;
        location->FAddress = SourceText(q, "address");
        location->FPostalCode = SourceText(q, "postalcode");
        location->FCity = SourceText(q, "city");
        location->FPhone = SourceText(q, "phone");
        location->FState = SourceText(q, "state");
        // As with levels, the source's country id is looked up in this tournament's own list.
        location->FCountry = T.Countries->ItemByID(SourceInt(q, "countryid"));
        // Saved before its courts are added, as they refer to it.
        location->Save();

        TDBQuery courts(&S);
        courts.SetSQL(QStringLiteral("select * from court where location = :location"));
        // The courts are found by the location's id in the source, but attached to the new
        // location object; the two ids need not be equal.
        courts.Parameters().ParamByName(QLatin1String("location")).SetAsInteger(id);
        courts.Open();
        for (; !courts.Eof(); courts.Next()) {
            TCourt* court = T.Courts->Add();
            court->SetLocation(location);
            court->FName = SourceText(courts, "name");
            court->FSortOrder = SourceInt(courts, "sortorder");
            court->Save();
        }

        // Capacities only mean the same in a tournament of the same days and slotCount.
        if (sameGrid) {
            TDBQuery days(&S);
            days.SetSQL(QStringLiteral("select * from tournamentday order by tournamentday"));
            days.Open();
            // Walks both lists of days in step and pairs them by position, stopping at the shorter
            // one.
            for (int d = 0; !days.Eof() && d < T.TournamentDays->Count(); days.Next(), ++d) {
                TTournamentDay* day = T.TournamentDays->GetItem(d);
                TDBQuery times(&S);
                times.SetSQL(QStringLiteral("select * from tournamenttime where tournamentday = :aDay and location = "
                                            ":aLocation order by indexnr"));
                times.Parameters()
                    .ParamByName(QLatin1String("aDay"))
                    .SetAsDateTime(days.FieldByName(QLatin1String("tournamentday")).AsDateTime());
                times.Parameters().ParamByName(QLatin1String("aLocation")).SetAsInteger(id);
                times.Open();
                for (; !times.Eof(); times.Next()) {
                    const int index = SourceInt(times, "indexnr");
                    // The same limits as in Times: a slot that does not exist here is passed over.
                    if (index < 0 || index >= T.TournamentDays->FNrOfTimesPerDay ||
                        index >= day->FTournamentTimes->Count())
                        continue;
                    TTournamenttime* slot = day->FTournamentTimes->GetItem(index);
                    // The column gives the number of courts for this location in this slot, so
                    // only the capacity of the new location changes and the slot's time is kept.
                    slot->SetLocationCapacity(location, SourceInt(times, "courts"));
                    slot->Save();
                }
            }
        }
        Log(QStringLiteral("Location [%1] imported.").arg(location->FName));
    }
}

// Adds the chosen entry form items. Only items that already exist get a log line of their own; the
// rest are covered by the one line at the end.
void TSetupCopy::ExtraItems()
{
    for (const int id : C.ExtraItemIds) {
        TDBQuery q(&S);
        if (!OpenSourceRow(q, "entryformitem", id))
            continue;
        const QString name = SourceText(q, "fieldname");
        bool exists = false;
        for (int i = 0; i < T.EntryFormItems->Count() && !exists; ++i)
            exists = T.EntryFormItems->GetItem(i)->FFieldName.compare(name, Qt::CaseInsensitive) == 0;
        if (exists) {
            Log(QStringLiteral("Extra item %1 already exists.").arg(name));
            continue;
        }
        TEntryFormItem* item = T.EntryFormItems->Add();
        item->FFieldName = name;
        item->FFieldType = SourceInt(q, "fieldtype");
        item->FDisplayOrder = SourceInt(q, "displayorder");
        // Fetched as a field and not through SourceInt, so that the amount keeps its decimals and
        // a missing column leaves the fee alone.
        if (const TDBField* fee = q.FindField(QLatin1String("fee")))
            item->FFee = fee->AsCurrency();
        item->FMandatory = SourceInt(q, "mandatory") != 0;
        item->Save();
    }
    Log(QStringLiteral("Extra items imported."));
}

// An equal name stops the import of a format, while equal rules under another name only produce a
// log line.
void TSetupCopy::ScoringFormats()
{
    for (const int id : C.ScoringFormatIds) {
        TDBQuery q(&S);
        if (!OpenSourceRow(q, "scoringformat", id))
            continue;
        const QString name = SourceText(q, "name");
        bool exists = false;
        for (int i = 0; i < T.ScoringFormats->Count() && !exists; ++i)
            exists = T.ScoringFormats->GetItem(i)->FName.compare(name, Qt::CaseInsensitive) == 0;
        if (exists) {
            Log(QStringLiteral("Scoringformat %1 already exists.").arg(name));
            continue;
        }
        // Read once, because the four values serve both the comparison with existing formats and
        // the new format.
        const int numSets = SourceInt(q, "numsets");
        const int setType = SourceInt(q, "settype");
        const int lastSetType = SourceInt(q, "lastsettype");
        const int score = SourceInt(q, "score");
        // The same rules under another name are pointed out, and the format is still taken over.
        for (int i = 0; i < T.ScoringFormats->Count(); ++i) {
            const TScoringFormat* f = T.ScoringFormats->GetItem(i);
            if (f->FNumSets == numSets && f->FSettype == setType && f->FLastSettype == lastSetType &&
                f->FScore == score)
                Log(QStringLiteral("Scoringformat %1 already exists.").arg(f->FName));
        }
        // Added only after the comparison, so the new format cannot be reported as a double of
        // itself.
        TScoringFormat* format = T.ScoringFormats->Add();
        format->FName = name;
        format->FNumSets = numSets;
        format->FSettype = setType;
        format->FLastSettype = lastSetType;
        format->FScore = score;
        format->Save();
        Log(QStringLiteral("Scoring format [%1] imported.").arg(name));
    }
}

// An official is known by last and first name together, so two people who share only a last name
// are both imported.
void TSetupCopy::Officials()
{
    for (const int id : C.OfficialIds) {
        TDBQuery q(&S);
        if (!OpenSourceRow(q, "official", id))
            continue;
        const QString last = SourceText(q, "lastname");
        const QString first = SourceText(q, "firstname");
        bool exists = false;
        for (int i = 0; i < T.Officials->Count() && !exists; ++i) {
            const TOfficial* o = T.Officials->GetItem(i);
            exists = o->FName.compare(last, Qt::CaseInsensitive) == 0 &&
                     o->FFirstName.compare(first, Qt::CaseInsensitive) == 0;
        }
        // Gives "Last, First", or just the last name when there is no first name, so the log shows
        // no loose comma.
        const QString shown = first.isEmpty() ? last : last + QStringLiteral(", ") + first;
        if (exists) {
            Log(QStringLiteral("Official %1 already exists.").arg(shown));
            continue;
        }
        TOfficial* o = T.Officials->Add();
        o->FName = last;
        o->FFirstName = first;
        o->FMiddleName = SourceText(q, "middlename");
        o->FPhoneHome = SourceText(q, "phone");
        o->FEmail = SourceText(q, "email");
        o->FCountry = T.Countries->ItemByID(SourceInt(q, "countryid"));
        o->FState = SourceText(q, "state");
        o->FQVFfunction = SourceInt(q, "qvffunction");
        o->Save();
        Log(QStringLiteral("Official [%1] imported.").arg(shown));
    }
}
} // namespace

// Closes any earlier source before looking at the new file, so after each result other than Opened
// no source is connected and both counts are 0.
TSetupSourceOpen TTournamentSetupImport::Open(const QString& fileName)
{
    FSource.Close();
    FNrOfDays = FTimesPerDay = 0;
    // Only the part after the last dot counts, so "cup.spring.ZJ" is accepted.
    if (QFileInfo(fileName).suffix().compare(QLatin1String("zj"), Qt::CaseInsensitive) != 0)
        return TSetupSourceOpen::UnknownExtension;
    // The block covers the queries as well as the opening: a database that opens but lacks one of
    // these tables is also reported as unreadable.
    try {
        FSource.OpenReadOnly(fileName);
        TDBQuery days(&FSource);
        days.SetSQL(QStringLiteral("select * from tournamentday order by tournamentday"));
        days.Open();
        for (; !days.Eof(); days.Next())
            ++FNrOfDays;
        TDBQuery settings(&FSource);
        settings.SetSQL(QStringLiteral("select * from settings"));
        settings.Open();
        // A value that is no number gives 0, as does a source without NrTimes. Such a source never
        // has the same grid as a tournament with slots, so its capacities are not copied.
        for (; !settings.Eof(); settings.Next())
            if (SourceText(settings, "name") == QLatin1String("NrTimes"))
                FTimesPerDay = SourceText(settings, "Value").trimmed().toInt();
    } catch (const std::exception&) {
        // Both queries have been destroyed by stack unwinding before the connection is closed
        // here.
        FSource.Close();
        FNrOfDays = FTimesPerDay = 0;
        return TSetupSourceOpen::Unreadable;
    }
    return TSetupSourceOpen::Opened;
}

namespace {
// Shared by the five lists. Without a take function every row is kept; texts gives the columns to
// show. The id in each row is the source's own, which is what Import expects back in the choice.
// No order is asked for, so rows come as the database delivers them.
QList<TSetupSourceRow> SourceListRows(TDBConnection& source, const char* table,
                                      const std::function<bool(TDBQuery&)>& take,
                                      const std::function<QStringList(TDBQuery&)>& texts)
{
    QList<TSetupSourceRow> rows;
    if (!source.Connected())
        return rows;
    TDBQuery q(&source);
    q.SetSQL(QStringLiteral("select * from %1").arg(QLatin1String(table)));
    q.Open();
    for (; !q.Eof(); q.Next())
        if (!take || take(q))
            rows << TSetupSourceRow{SourceInt(q, "id"), texts(q)};
    return rows;
}
} // namespace

QList<TSetupSourceRow> TTournamentSetupImport::Events()
{
    // Only events without a parent are offered. If the column is missing SourceInt gives 0, so
    // then all events are listed.
    return SourceListRows(
        FSource, "event", [](TDBQuery& q) { return SourceInt(q, "parentevent") == 0; },
        [](TDBQuery& q) { return QStringList{SourceText(q, "name")}; });
}

QList<TSetupSourceRow> TTournamentSetupImport::Locations()
{
    return SourceListRows(FSource, "location", {}, [](TDBQuery& q) {
        return QStringList{SourceText(q, "name"), SourceText(q, "city")};
    });
}

QList<TSetupSourceRow> TTournamentSetupImport::ExtraItems()
{
    return SourceListRows(FSource, "entryformitem", {}, [](TDBQuery& q) {
        const TDBField* fee = q.FindField(QLatin1String("fee"));
        // The fee is empty text when the source has no such column, so a row always has two texts.
        return QStringList{SourceText(q, "fieldname"), fee ? fee->AsCurrency().ToString() : QString()};
    });
}

QList<TSetupSourceRow> TTournamentSetupImport::ScoringFormats()
{
    return SourceListRows(FSource, "scoringformat", {}, [](TDBQuery& q) { return QStringList{SourceText(q, "name")}; });
}

QList<TSetupSourceRow> TTournamentSetupImport::Officials()
{
    return SourceListRows(FSource, "official", {}, [](TDBQuery& q) {
        return QStringList{SourceText(q, "lastname") + QStringLiteral(", ") + SourceText(q, "firstname")};
    });
}

// Needs a source opened by Open and an open tournament; without either it returns false before
// anything is written. Otherwise the result is that of the transaction. The test for the global
// tournament has to come before TSetupCopy is built, because its constructor dereferences it.
bool TTournamentSetupImport::Import(const TSetupImportChoice& choice, const std::function<void(const QString&)>& log)
{
    if (!FSource.Connected() || !::Tournament)
        return false;
    TSetupCopy copy(FSource, choice, FNrOfDays, FTimesPerDay, log);
    return RunImportTransaction([&copy] { copy.Run(); });
}
