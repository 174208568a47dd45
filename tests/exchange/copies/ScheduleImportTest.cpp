// One day's schedule read back from a copy of the open file.
#include "CopyFixture.h"

#include "exchange/copies/ScheduleImport.h"
#include "exchange/copies/TournamentCopy.h"
#include "model/OrvaneTournament.h"

#include <QSet>

namespace {

// Edits rows in a copy of the tournament file by SQL, imports one day's schedule from it and
// checks the result in the loaded model and in the open file's tables. Rows written with Exec
// before Copy are in both files; changes made with ExecIn afterwards are in the copy alone, so
// each difference comes from the test. Load must follow the seeding, because the model lookups
// depend on it. Import then opens the copy on FCopy and keeps the import object, whose Lines are
// read by Listed.
class ScheduleImportTest : public CopyFixture {
  protected:
    void SetUp() override
    {
        CopyFixture::SetUp();
        // A planned time is a day number plus a fraction of a day: 46000.5 is noon on day 1, and
        // 46001.5 is noon on day 2.
        Exec("insert into tournamentday (id, tournamentday) values (1, 46000)");
        Exec("insert into tournamentday (id, tournamentday) values (2, 46001)");
        Exec("insert into official (id, lastname) values (62, 'Judge')");
        // Both semi-finals start with official 61 in both files, so a replaced, cleared or kept
        // official can be told apart.
        Exec("update playermatch set official1 = 61 where id in (201, 202)");
    }
    TTournamentDay* Day(int id) const { return FTournament.TournamentDays->ItemByID(id); }
    // Runs the import of the day with only the named locations ticked ("" is "<None>").
    bool Import(const QString& copy, int day, const QSet<QString>& ticked, bool officials = true)
    {
        // EXPECT, because the fatal ASSERT macros need a function returning void and this one
        // returns bool.
        EXPECT_EQ(OpenTournamentCopy(FCopy, copy), TCopyCheck::Valid);
        FImport = std::make_unique<TScheduleImport>(FCopy);
        FImport->ImportOfficials = officials;
        // The set is captured by value: the callback stays in FImport after this call's reference
        // argument is gone.
        FImport->LocationTicked = [ticked](const TLocation* l) { return ticked.contains(l ? l->FName : QString()); };
        return FImport->DoImportSchedule(Day(day));
    }
    QStringList Listed() const
    {
        QStringList s;
        for (const TScheduleImportLine& l : FImport->Lines)
            s << l.Match;
        return s;
    }
    // Declared before FImport: members are destroyed in reverse order, so the import goes before
    // the connection it was given.
    TDBConnection FCopy;
    std::unique_ptr<TScheduleImport> FImport;
    const QSet<QString> All{QString(), QStringLiteral("Hall"), QStringLiteral("Park")};
};

TEST_F(ScheduleImportTest, TheDaysMatchesTakeTimeCourtLocationOrderAndOfficials)
{
    const QString copy = Copy();
    // Semi-final 1 at 10:00 on court 1 (Hall) with a row location that differs; semi-final 2 at 11:30 on
    // court 2 (Park); the final moved to the next day.
    ExecIn(copy, "update playermatch set plandate = 46000.41666666666, court = 41, location = 52, matchorder = 2, "
                 "official1 = 62, official2 = 61 where id = 201");
    // 11:30 is 11.5 / 24 = 0.479166... of a day, added to day number 46000.
    ExecIn(copy, "update playermatch set plandate = 46000.47916666666, court = 42, location = 52, matchorder = 1, "
                 "official1 = 999 where id = 202");
    ExecIn(copy, "update playermatch set plandate = 46001.5, court = 41 where id = 101");
    Load();

    ASSERT_TRUE(Import(copy, 1, All));
    TMatch* semi1 = Match(201);
    EXPECT_DOUBLE_EQ(semi1->FPlayTime, 46000.41666666666);
    EXPECT_EQ(semi1->FCourt, FTournament.Courts->ItemByID(41));
    // Court 41 belongs to the Hall, yet the row's own location 52 is taken: the two fields are
    // copied separately, not derived from each other.
    EXPECT_EQ(semi1->FLocation, FTournament.Locations->ItemByID(52));
    EXPECT_EQ(semi1->FMatchOrder, 2);
    EXPECT_EQ(semi1->FOfficial1, FTournament.Officials->ItemByID(62));
    EXPECT_EQ(semi1->FOfficial2, FTournament.Officials->ItemByID(61));
    EXPECT_EQ(Match(202)->FOfficial1, nullptr) << "an official the open file lacks clears the field";
    EXPECT_EQ(Match(101)->FPlayTime, 0.0) << "a match moved to another day is not read";
    // Match order alone (2 and 1) would list these the other way round.
    EXPECT_EQ(Listed(), (QStringList{"Men Singles - Main - 1", "Men Singles - Main - 2"}));
    // The values are read from the open file's table here, so the import must save as well as
    // change the model.
    EXPECT_EQ(Value("playermatch", 201, "court").toInt(), 41);
    EXPECT_DOUBLE_EQ(Value("playermatch", 202, "plandate").toDouble(), 46000.47916666666);
}

TEST_F(ScheduleImportTest, AnUntickedLocationOrNoOfficialsLeavesThoseAsTheyAre)
{
    const QString copy = Copy();
    ExecIn(copy, "update playermatch set plandate = 46000.5, court = 41, location = 52, official1 = 62 "
                 "where id = 201");
    ExecIn(copy, "update playermatch set plandate = 46000.6, court = 42, official1 = 62 where id = 202");
    // Zero in both fields means no court and no location, which only the "<None>" tick covers.
    ExecIn(copy, "update playermatch set plandate = 46000.7, court = 0, location = 0 where id = 101");
    Load();

    // Only the Hall: court 1 counts as the Hall although the row's own location is the Park.
    ASSERT_TRUE(Import(copy, 1, {QStringLiteral("Hall")}, false));
    EXPECT_EQ(Listed(), QStringList{"Men Singles - Main - 1"});
    EXPECT_EQ(Match(201)->FCourt, FTournament.Courts->ItemByID(41));
    EXPECT_EQ(Match(201)->FOfficial1, FTournament.Officials->ItemByID(61)) << "officials not imported";
    EXPECT_EQ(Match(202)->FPlayTime, 0.0) << "the Park's match is untouched";
    EXPECT_EQ(Match(202)->FCourt, nullptr);
    EXPECT_EQ(Match(101)->FPlayTime, 0.0);

    // "<None>" takes a match with neither court nor location.
    FCopy.Close();
    // This second import runs on the model the first one left, so match 202 must still be
    // untouched after both.
    ASSERT_TRUE(Import(copy, 1, {QString()}));
    EXPECT_EQ(Listed(), QStringList{"Men Singles - Main - 3"});
    EXPECT_DOUBLE_EQ(Match(101)->FPlayTime, 46000.7);
    EXPECT_EQ(Match(202)->FPlayTime, 0.0);
}

TEST_F(ScheduleImportTest, TheOrderOfPlayCellsOfTheDayTakeTheirMatches)
{
    Exec("insert into orderofplay (id, day, numrounds) values (7, 1, 6)");
    // The cell starts without match, text or type, so the values checked below can only have come
    // from the copy.
    Exec("insert into orderofplayitem (id, orderofplay, planning, match, freetext, orderofplaytype) "
         "values (71, 7, 1041, 0, '', 0)");
    const QString copy = Copy();
    ExecIn(copy, "update playermatch set plandate = 46000.5, court = 41 where id in (201, 202)");
    ExecIn(copy, "update orderofplayitem set match = 201, freetext = 'not before 12', orderofplaytype = 2, "
                 "tofinish = 1 where id = 71");
    // A cell the open file does not have is not made.
    ExecIn(copy, "insert into orderofplayitem (orderofplay, planning, match) values (7, 2041, 202)");
    Load();

    ASSERT_TRUE(Import(copy, 1, All));
    TOrderOfPlayItem* cell = FTournament.OrderOfPlayItems->ItemByID(71);
    ASSERT_NE(cell, nullptr);
    // The copy's match number 201 must lead to the match object of the open tournament.
    EXPECT_EQ(cell->FMatch, Match(201));
    EXPECT_EQ(cell->FText, QStringLiteral("not before 12"));
    EXPECT_EQ(cell->FOrderOfPlayType, 2);
    EXPECT_TRUE(cell->FToFinish);
    // Match 202 itself is imported, but its cell exists only in the copy and adds no row here.
    EXPECT_EQ(Count("orderofplayitem"), 1);
    EXPECT_EQ(Value("orderofplayitem", 71, "match").toInt(), 201);
}

TEST_F(ScheduleImportTest, RowsOfMatchesTheOpenFileLacksAreListedOnly)
{
    const QString copy = Copy();
    ExecIn(copy, "insert into playermatch (id, draw, event, planning, plandate, matchnr) "
                 "values (900, 5, 1, 4001, 46000.5, 9)");
    Load();
    // The import still succeeds. ASSERT_TRUE leaves only the lambda, so the checks below run even
    // when it fails.
    ExpectWritesNothing([&] { ASSERT_TRUE(Import(copy, 1, All)); });
    EXPECT_EQ(Listed(), QStringList{"Men Singles - Main - 9"});
    EXPECT_EQ(Count("playermatch"), 7);
}

} // namespace
