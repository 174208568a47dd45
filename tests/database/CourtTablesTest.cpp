// Locations, court types, courts, tournament days and their time slots: row saves, deletes, the load
// steps, and the rewrite of every time slot with its progress.
#include "DatabaseFixture.h"

#include "model/OrvaneTournament.h"
#include "model/core/Countries.h"

#include <QVariantMap>

namespace {

// Calls the module's save, delete and load methods directly instead of going through tournament
// events. A typical test saves from T, empties it, loads it back and compares the result with what
// went in.
class CourtTablesTest : public DataModuleTest {
  protected:
    void SetUp() override
    {
        OpenEmptyTournament();
        FillCountries();
    }

    // Column names become lower-case keys, so look them up in lower case. The map is empty when no
    // row has the id, which the delete tests use as proof of removal. An unknown key yields an
    // invalid QVariant that also answers true to isNull, so a misspelt column would look like
    // NULL.
    QVariantMap Row(const QString& table, int id)
    {
        TDBQuery q(&FModule.ADOConnection1);
        q.SetSQL(QStringLiteral("select * from %1 where id=%2").arg(table).arg(id));
        q.Open();
        QVariantMap row;
        // Eof stands in the loop condition, so a query without a row leaves the map empty. The
        // query is never advanced, so only its first row is read.
        for (int i = 0; !q.Eof() && i < q.FieldCount(); ++i)
            row.insert(q.Fields(i).FieldName().toLower(), q.Fields(i).Value());
        return row;
    }

    // The time rows as "day index location courts", in the loader's order.
    QStringList TimeRows()
    {
        TDBQuery q(&FModule.ADOConnection1);
        // The full ordering makes the result comparable as a list. Only the day of the month is
        // printed, so dates in different months would look alike; the tests that use this stay
        // within one month.
        q.SetSQL(QStringLiteral("select * from tournamenttime order by tournamentday,indexnr,location"));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(FormatDateTime(QStringLiteral("dd"), FieldOf(q, "tournamentday").AsDateTime()))
                        .arg(FieldOf(q, "indexnr").AsInteger())
                        .arg(FieldOf(q, "location").AsInteger())
                        .arg(FieldOf(q, "courts").AsInteger());
        return rows;
    }

    // Loads the venue and calendar steps into the emptied tournament, as the loader orders them.
    void Reload(int nrTimes)
    {
        // Objects obtained before this point must not be used after it. Tests copy the ids they
        // need first and look the objects up again once the load is done.
        T.Clear();
        // Countries have to be back before the locations load, because a stored countryid is
        // turned into a pointer to an entry of T.Countries.
        FillCountries();
        TDBQuery q(&FModule.ADOConnection1);
        // Locations go first because both courts and time rows refer to them by id; a court loaded
        // earlier would find no location to link to.
        FModule.LoadLocations(q);
        FModule.LoadCourtTypes(q);
        FModule.LoadCourts(q);
        // Must come before the days are loaded, since a day gets its slots from this number. The
        // time rows then fill slots that already exist and do not create new ones.
        T.TournamentDays->SetNrOfTimesPerDay(nrTimes);
        FModule.LoadTournamentDays(q);
        FModule.LoadTournamentTimes(q);
    }

    // Saves at once, because callers need the id the save hands out, for instance to write time
    // rows or to build expected text.
    TLocation* AddLocation(const QString& name)
    {
        TLocation* l = T.Locations->Add();
        l->FName = name;
        FModule.SaveLocation(l);
        return l;
    }

    // The day gets as many slots as the current number of times per day, so a test that wants to
    // fill slots calls SetNrOfTimesPerDay first.
    TTournamentDay* AddDay(TDateTime date)
    {
        TTournamentDay* d = T.TournamentDays->Add();
        d->FDate = date;
        FModule.SaveTournamentDay(d);
        return d;
    }

    TTournament T;
};

TEST_F(CourtTablesTest, LocationsRoundTripWithAndWithoutACountry)
{
    struct Case {
        int country;
    };
    // Runs the same round trip without a country (0) and with country 12.
    for (const Case c : {Case{0}, Case{12}}) {
        SCOPED_TRACE(c.country);
        T.Clear();
        FillCountries();
        // Each pass needs an empty table as well as an empty tournament, or the second would load
        // two locations and fail the count of 1.
        FModule.ADOConnection1.Execute(QStringLiteral("delete from location"));
        TLocation* l = T.Locations->Add();
        // The double quotes inside the name check that such text reaches the database and comes
        // back unchanged.
        l->FName = QStringLiteral("Sportpark \"De Ruif\"");
        l->FAddress = QStringLiteral("Laan 1");
        l->FPostalCode = QStringLiteral("1234 AB");
        l->FCity = QStringLiteral("Zeist");
        l->FState = QStringLiteral("Utrecht");
        l->FPhone = QStringLiteral("030-1234567");
        l->FCountry = T.Countries->ItemByID(c.country);
        FModule.SaveLocation(l);
        ASSERT_GT(l->ID(), 0);
        const int id = l->ID();
        const QVariant stored = Row(QStringLiteral("location"), id)["countryid"];
        if (c.country) {
            EXPECT_EQ(stored.toInt(), c.country);
        } else {
            // Tested with isNull because toInt gives 0 both for NULL and for a stored 0, and the
            // column has to hold NULL when there is no country.
            EXPECT_TRUE(stored.isNull());
        }

        Reload(4);
        ASSERT_EQ(T.Locations->Count(), 1);
        TLocation* back = T.Locations->GetItem(0);
        EXPECT_EQ(back->ID(), id);
        EXPECT_EQ(back->FName, QStringLiteral("Sportpark \"De Ruif\""));
        EXPECT_EQ(back->FAddress, QStringLiteral("Laan 1"));
        EXPECT_EQ(back->FPostalCode, QStringLiteral("1234 AB"));
        EXPECT_EQ(back->FCity, QStringLiteral("Zeist"));
        EXPECT_EQ(back->FState, QStringLiteral("Utrecht"));
        EXPECT_EQ(back->FPhone, QStringLiteral("030-1234567"));
        // The expected value uses the same lookup as the set-up, so one line covers both passes.
        // It compares pointers: the loaded location must share the entry in T.Countries and not
        // hold a copy.
        EXPECT_EQ(back->FCountry, T.Countries->ItemByID(c.country));
    }
}

TEST_F(CourtTablesTest, CourtsAndCourtTypesRoundTrip)
{
    TLocation* park = AddLocation(QStringLiteral("Park"));
    TCourtType* clay = T.CourtTypes->Add();
    clay->FName = QStringLiteral("Clay");
    FModule.SaveCourtType(clay);
    TCourt* centre = T.Courts->Add();
    centre->FName = QStringLiteral("Centre Court");
    centre->SetLocation(park);
    centre->FCourtSurface = 3;
    centre->FSortOrder = 2;
    centre->SetCourtType(clay); // the court's type is not stored
    // This match exists only in memory. Saving the court stores just its id, 77, so no match row
    // is needed.
    TMatch* onCourt = T.Matches->Add();
    onCourt->SetID(77);
    centre->FMatch = onCourt;
    FModule.SaveCourt(centre);
    // A court with neither location nor match, to show that the save writes NULL for a missing
    // link and not 0.
    TCourt* loose = T.Courts->Add();
    loose->FName = QStringLiteral("Practice");
    FModule.SaveCourt(loose);

    QVariantMap row = Row(QStringLiteral("court"), centre->ID());
    EXPECT_EQ(row["location"].toInt(), park->ID());
    EXPECT_EQ(row["playermatch"].toInt(), 77);
    EXPECT_TRUE(Row(QStringLiteral("court"), loose->ID())["location"].isNull());
    EXPECT_TRUE(Row(QStringLiteral("court"), loose->ID())["playermatch"].isNull());

    // Taking the court's match and location away stores NULL again.
    centre->FMatch = nullptr;
    centre->SetLocation(nullptr);
    FModule.SaveCourt(centre);
    row = Row(QStringLiteral("court"), centre->ID());
    EXPECT_TRUE(row["playermatch"].isNull());
    EXPECT_TRUE(row["location"].isNull());
    // The location is put back so that the reload below has a link to restore; the match stays
    // off.
    centre->SetLocation(park);
    FModule.SaveCourt(centre);

    const int centreId = centre->ID();
    Reload(4);
    ASSERT_EQ(T.CourtTypes->Count(), 1);
    EXPECT_EQ(T.CourtTypes->GetItem(0)->FName, QStringLiteral("Clay"));
    ASSERT_EQ(T.Courts->Count(), 2);
    TCourt* back = T.Courts->ItemByID(centreId);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FName, QStringLiteral("Centre Court"));
    EXPECT_EQ(back->FCourtSurface, 3);
    EXPECT_EQ(back->FSortOrder, 2);
    ASSERT_TRUE(back->FLocation);
    EXPECT_EQ(back->FLocation->FName, QStringLiteral("Park"));
    // The link has two sides, and the load must set both: the court's pointer and the location's
    // own list of courts.
    EXPECT_TRUE(back->FLocation->FCourts->Contains(back));
    EXPECT_EQ(back->FCourtType, nullptr);
    EXPECT_EQ(back->FMatch, nullptr); // the court pass of the load sets it
}

TEST_F(CourtTablesTest, DaysLoadInDateOrderWithTheirAvailabilityWindow)
{
    // The later day is saved first, so the order of saving is the reverse of the date order and
    // loading in row order would fail the checks below.
    TTournamentDay* later = AddDay(EncodeDate(2026, 8, 2));
    TTournamentDay* earlier = T.TournamentDays->Add();
    earlier->FDate = EncodeDate(2026, 8, 1);
    earlier->FAllowAvailability = true;
    // The start carries a time and the end does not. In a TDateTime the whole part is the day and
    // the fraction the time, so 9:00 adds 0.375, which has to survive the round trip.
    earlier->FStartAvailability = EncodeDate(2026, 7, 1) + EncodeTime(9, 0, 0, 0);
    earlier->FEndAvailability = EncodeDate(2026, 7, 20);
    FModule.SaveTournamentDay(earlier);
    const int laterId = later->ID();

    Reload(3);
    ASSERT_EQ(T.TournamentDays->Count(), 2);
    TTournamentDay* first = T.TournamentDays->GetItem(0);
    EXPECT_DOUBLE_EQ(first->FDate, EncodeDate(2026, 8, 1));
    EXPECT_TRUE(first->FAllowAvailability);
    EXPECT_DOUBLE_EQ(first->FStartAvailability, EncodeDate(2026, 7, 1) + EncodeTime(9, 0, 0, 0));
    EXPECT_DOUBLE_EQ(first->FEndAvailability, EncodeDate(2026, 7, 20));
    EXPECT_EQ(T.TournamentDays->GetItem(1)->ID(), laterId);
    // No time rows were saved in this test. The three slots come from the number given to Reload.
    EXPECT_EQ(first->FTournamentTimes->Count(), 3);
}

TEST_F(CourtTablesTest, ASlotSaveWritesItsTimeDayAndIndexOnly)
{
    // Set before the day is added, so that the day has a slot at index 2, the last of three
    // counted from 0.
    T.TournamentDays->SetNrOfTimesPerDay(3);
    TTournamentDay* day = AddDay(EncodeDate(2026, 8, 1));
    TTournamenttime* slot = day->FTournamentTimes->GetItem(2);
    slot->FTime = EncodeTime(13, 30, 0, 0);
    FModule.SaveTournamentTime(slot);
    const QVariantMap row = Row(QStringLiteral("tournamenttime"), slot->ID());
    // The time is stored as a fraction of a day, 13:30 being 0.5625, and the date goes into its
    // own column.
    EXPECT_DOUBLE_EQ(row["tournamenttime"].toDouble(), EncodeTime(13, 30, 0, 0));
    EXPECT_DOUBLE_EQ(row["tournamentday"].toDouble(), EncodeDate(2026, 8, 1));
    EXPECT_EQ(row["indexnr"].toInt(), 2);
    // Saving a single slot leaves location and courts NULL; the rewrite by SaveTournamentTimes is
    // what stores capacities per location.
    EXPECT_TRUE(row["location"].isNull());
    EXPECT_TRUE(row["courts"].isNull());
}

TEST_F(CourtTablesTest, DeletesRemoveTheirRowsAndALocationItsTimeRows)
{
    TLocation* a = AddLocation(QStringLiteral("A"));
    TLocation* b = AddLocation(QStringLiteral("B"));
    for (TLocation* l : {a, b})
        FModule.ADOConnection1.Execute(
            QStringLiteral("insert into tournamenttime (indexnr, location, courts) values (0, %1, 2)").arg(l->ID()));
    FModule.DeleteLocation(a);
    EXPECT_TRUE(Row(QStringLiteral("location"), a->ID()).isEmpty());
    EXPECT_FALSE(Row(QStringLiteral("location"), b->ID()).isEmpty());
    // Needs no where clause, since just one row should remain. Deleting A must take A's time row
    // along and leave the one of B.
    EXPECT_EQ(Scalar(QStringLiteral("select location from tournamenttime")).toInt(), b->ID());
    EXPECT_EQ(Count(QStringLiteral("tournamenttime")), 1);

    TCourt* court = T.Courts->Add();
    FModule.SaveCourt(court);
    TCourtType* type = T.CourtTypes->Add();
    FModule.SaveCourtType(type);
    T.TournamentDays->SetNrOfTimesPerDay(1);
    TTournamentDay* day = AddDay(EncodeDate(2026, 8, 1));
    TTournamenttime* slot = day->FTournamentTimes->GetItem(0);
    FModule.SaveTournamentTime(slot);
    struct Case {
        const char* table;
        std::function<void()> remove;
        int id;
    };
    // The order matters: the day is deleted before its slot, and the slot's row is still expected
    // to be there. Deleting a day therefore does not remove its time rows, whereas deleting a
    // location does.
    const QList<Case> cases{
        {"court", [&] { FModule.DeleteCourt(court); }, court->ID()},
        {"courttype", [&] { FModule.DeleteCourtType(type); }, type->ID()},
        {"tournamentday", [&] { FModule.DeleteTournamentDay(day); }, day->ID()},
        {"tournamenttime", [&] { FModule.DeleteTournamentTime(slot); }, slot->ID()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Makes sure the row exists first, as an empty result after the delete would otherwise
        // prove nothing.
        ASSERT_FALSE(Row(QLatin1String(c.table), c.id).isEmpty());
        c.remove();
        EXPECT_TRUE(Row(QLatin1String(c.table), c.id).isEmpty());
    }
    EXPECT_EQ(Count(QStringLiteral("tournamenttime")), 1); // location B's row
}

// Two days of three slots; location A (first in the collection) has no courts in slot 0, B has 3.
TEST_F(CourtTablesTest, TheRewriteStoresTheFirstLocationAlwaysAndOthersWithCourts)
{
    T.TournamentDays->SetNrOfTimesPerDay(3);
    TLocation* a = AddLocation(QStringLiteral("A"));
    TLocation* b = AddLocation(QStringLiteral("B"));
    TTournamentDay* day1 = AddDay(EncodeDate(2026, 8, 1));
    TTournamentDay* day2 = AddDay(EncodeDate(2026, 8, 2));
    for (TTournamentDay* day : {day1, day2})
        for (int i = 0; i < 3; ++i)
            // A time with a date part: only the time of day is rewritten.
            day->FTournamentTimes->GetItem(i)->FTime = EncodeDate(2000, 1, 1) + EncodeTime(9 + i, 30, 0, 0);
    day1->FTournamentTimes->GetItem(0)->SetLocationCapacity(b, 3);
    day1->FTournamentTimes->GetItem(1)->SetLocationCapacity(a, 2);
    day2->FTournamentTimes->GetItem(2)->SetLocationCapacity(b, 1);
    // A stray row that belongs to no day. It is missing from the expected list below, which shows
    // that the rewrite clears the whole table and not just the rows of known slots.
    FModule.ADOConnection1.Execute(QStringLiteral("insert into tournamenttime (indexnr, location) values (9, 9)"));

    QStringList progress;
    FModule.SetOnDrawProgressUpdate([&](TDM* sender, int value, int max) {
        EXPECT_EQ(sender, &FModule);
        progress << QStringLiteral("%1/%2").arg(value).arg(max);
    });
    FModule.SaveTournamentTimes();
    // The callback refers to the local list, so it is removed before that list goes out of scope.
    FModule.SetOnDrawProgressUpdate({});

    const QString A = QString::number(a->ID());
    const QString B = QString::number(b->ID());
    // On day 1, slot 0 gives a row for A with 0 and one for B with 3, slot 1 gives only A with 2,
    // and slot 2 only A with 0. On day 2, B appears just in slot 2. A has a row for each of the
    // six slots and B adds two, which makes eight.
    EXPECT_EQ(TimeRows(),
              (QStringList{"01 0 " + A + " 0", "01 0 " + B + " 3", "01 1 " + A + " 2", "01 2 " + A + " 0",
                           "02 0 " + A + " 0", "02 1 " + A + " 0", "02 2 " + A + " 0", "02 2 " + B + " 1"}));
    // One call per slot, so two days of three slots give six entries. The value changes only from
    // one day to the next.
    EXPECT_EQ(progress, (QStringList{"-1/2", "-1/2", "-1/2", "49/2", "49/2", "49/2"}));

    const int idA = a->ID();
    const int idB = b->ID();
    Reload(3);
    TTournamentDay* back = T.TournamentDays->GetItem(0);
    TTournamenttime* slot0 = back->FTournamentTimes->GetItem(0);
    // The slot was given a time with the date 2000-01-01 in front; only 9:30 comes back.
    EXPECT_DOUBLE_EQ(slot0->FTime, EncodeTime(9, 30, 0, 0));
    TLocation* backA = T.Locations->ItemByID(idA);
    TLocation* backB = T.Locations->ItemByID(idB);
    EXPECT_EQ(slot0->GetLocationCapacity(backB), 3);
    EXPECT_EQ(slot0->GetLocationCapacity(backA), 0);
    EXPECT_EQ(back->FTournamentTimes->GetItem(1)->GetLocationCapacity(backA), 2);
    // The slot takes the id of its last row, that of the location with the highest id.
    EXPECT_EQ(slot0->ID(), Scalar(QStringLiteral("select max(id) from tournamenttime where indexnr=0 and "
                                                 "tournamentday=%1")
                                      .arg(EncodeDate(2026, 8, 1)))
                               .toInt());
}

TEST_F(CourtTablesTest, WithoutALocationTheSlotTimesSurviveReopening)
{
    T.TournamentDays->SetNrOfTimesPerDay(2);
    TTournamentDay* day = AddDay(EncodeDate(2026, 8, 1));
    day->FTournamentTimes->GetItem(0)->FTime = EncodeTime(10, 0, 0, 0);
    day->FTournamentTimes->GetItem(1)->FTime = EncodeTime(14, 15, 0, 0);
    FModule.SaveTournamentTimes();
    // With no location at all, each slot still gets one row, shown here with 0 for location and
    // courts. Without these rows the slot times would have nowhere to be kept.
    EXPECT_EQ(TimeRows(), (QStringList{"01 0 0 0", "01 1 0 0"}));
    Reload(2);
    TTournamentTimes& back = *T.TournamentDays->GetItem(0)->FTournamentTimes;
    EXPECT_DOUBLE_EQ(back.GetItem(0)->FTime, EncodeTime(10, 0, 0, 0));
    EXPECT_DOUBLE_EQ(back.GetItem(1)->FTime, EncodeTime(14, 15, 0, 0));

    // Once a location exists the rows are written per location again, and the location-less rows are gone.
    TLocation* a = AddLocation(QStringLiteral("A"));
    // Only slot 1 gets courts. Slot 0 still has a row afterwards, because A is now the first
    // location.
    back.GetItem(1)->SetLocationCapacity(a, 2);
    FModule.SaveTournamentTimes();
    const QString A = QString::number(a->ID());
    EXPECT_EQ(TimeRows(), (QStringList{"01 0 " + A + " 0", "01 1 " + A + " 2"}));
}

TEST_F(CourtTablesTest, AFailedRewriteKeepsTheFormerSlots)
{
    T.TournamentDays->SetNrOfTimesPerDay(1);
    TLocation* a = AddLocation(QStringLiteral("A"));
    TTournamentDay* day = AddDay(EncodeDate(2026, 8, 1));
    day->FTournamentTimes->GetItem(0)->SetLocationCapacity(a, 4);
    FModule.SaveTournamentTimes();
    // Taken after a rewrite that succeeded, so it holds the single row with 4 courts that has to
    // outlive the failure.
    const QStringList before = TimeRows();
    ASSERT_EQ(before.size(), 1);

    // The trigger makes the database refuse an insert with 13 courts, so the rewrite fails at its
    // insert, after the first rewrite has gone through untouched.
    FModule.ADOConnection1.Execute(QStringLiteral("create trigger refuse before insert on tournamenttime "
                                                  "when new.courts = 13 begin select raise(abort, 'no'); end"));
    day->FTournamentTimes->GetItem(0)->SetLocationCapacity(a, 13);
    EXPECT_NO_THROW(FModule.SaveTournamentTimes());
    // The old rows may disappear only together with a successful insert of the new ones, so the
    // failure has to undo the removal as well.
    EXPECT_EQ(TimeRows(), before);
    // A level above 0 would mean the failed rewrite left its transaction open, and later writes
    // would end up inside it.
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
}

TEST_F(CourtTablesTest, TimeRowsThatFitNoSlotAreSkipped)
{
    TLocation* a = AddLocation(QStringLiteral("A"));
    AddDay(EncodeDate(2026, 8, 1));
    AddDay(EncodeDate(2026, 8, 1) + EncodeTime(18, 0, 0, 0)); // the same calendar date
    // Noon on that day, while the first day is stored at midnight and the second at 18:00. The row
    // equals neither, so it can be matched only by calendar date.
    const double date = EncodeDate(2026, 8, 1) + EncodeTime(12, 0, 0, 0);
    const double time = EncodeTime(8, 15, 0, 0);
    auto insert = [&](double day, int index, int location, int courts) {
        FModule.ADOConnection1.Execute(QStringLiteral("insert into tournamenttime (tournamenttime, tournamentday, "
                                                      "indexnr, location, courts) values (%1, %2, %3, %4, %5)")
                                           .arg(time, 0, 'f', 10)
                                           .arg(day, 0, 'f', 10)
                                           .arg(index)
                                           .arg(location)
                                           .arg(courts));
    };
    insert(date, 0, a->ID(), 5);     // goes to the first day of that date
    insert(date, 2, a->ID(), 6);     // index beyond NrTimes
    insert(date, -1, a->ID(), 6);    // no slot before the first
    insert(date, 1, 999, 7);         // a location that does not exist
    insert(date + 5, 1, a->ID(), 8); // a date without a day
    // Two slots per day make index 2 the first one out of range and keep index 1 valid, so the
    // last two rows can be refused only for their location or their date.
    Reload(2);

    ASSERT_EQ(T.TournamentDays->Count(), 2);
    TLocation* backA = T.Locations->GetItem(0);
    TTournamentDay* first = T.TournamentDays->GetItem(0);
    TTournamentDay* second = T.TournamentDays->GetItem(1);
    EXPECT_EQ(first->FTournamentTimes->GetItem(0)->GetLocationCapacity(backA), 5);
    EXPECT_DOUBLE_EQ(first->FTournamentTimes->GetItem(0)->FTime, time);
    EXPECT_EQ(first->FTournamentTimes->GetItem(1)->FTime, 0); // the unknown location's row changes nothing
    // An unknown location would resolve to null, so a capacity filed under null would show up here
    // as 7.
    EXPECT_EQ(first->FTournamentTimes->GetItem(1)->GetLocationCapacity(nullptr), 0);
    // Both days share the date, but the first one takes the row. The second must stay entirely
    // empty, with no time and no capacities.
    for (TTournamenttime* slot : *second->FTournamentTimes) {
        EXPECT_EQ(slot->FTime, 0);
        EXPECT_EQ(slot->FLocationCapacityList->Count(), 0);
    }
}

TEST_F(CourtTablesTest, DeletingASlotAfterARewriteRemovesNothing)
{
    T.TournamentDays->SetNrOfTimesPerDay(1);
    TLocation* a = AddLocation(QStringLiteral("A"));
    TTournamentDay* day = AddDay(EncodeDate(2026, 8, 1));
    TTournamenttime* slot = day->FTournamentTimes->GetItem(0);
    // Saving the slot by itself gives it the id of its own row, which the rewrite below then
    // replaces with another row.
    FModule.SaveTournamentTime(slot);
    const int former = slot->ID();
    slot->SetLocationCapacity(a, 2);
    FModule.SaveTournamentTimes();
    EXPECT_EQ(slot->ID(), former); // the rewrite gives no new ids
    FModule.DeleteTournamentTime(slot);
    // The delete looks for the id the slot still holds, and the rewritten row has a different one,
    // so that row stays. A slot takes over the id of a rewritten row when it is loaded.
    EXPECT_EQ(Count(QStringLiteral("tournamenttime")), 1);
}

} // namespace
