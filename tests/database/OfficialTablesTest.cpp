// Scoring formats, officials and their functions, code violations and withdrawals: load, row saves
// and deletes.
#include "LevelFixture.h"

#include "platform/system/Services.h"

#include <QDateTime>

namespace {

// Tests the load, save and delete steps for scoring formats, officials, official functions, code
// violations and withdrawals. Load tests insert rows with plain SQL and check the objects built
// from them; save tests go the other way and read the columns directly or load them into a second
// tournament. References are stored as ids and turned into pointers by the load, so the referenced
// objects are put into the tournament beforehand. The clock is fixed because the loads fill in
// today for some missing dates.
class OfficialTablesTest : public TableStepTest {
  protected:
    // Today at 00:00 is 46000 (2025-12-09); the clock stands at 15:30 of that day.
    const TDateTime FToday = 46000;
    // Standing at 15:30 instead of midnight, the clock shows that a default date drops the time:
    // it must be 46000, not about 46000.65.
    ScopedClock FClock{QDateTime(QDate(2025, 12, 9), QTime(15, 30))};
};

TEST_F(OfficialTablesTest, ScoringFormatsKeepTheirNumberOfSets)
{
    TScoringFormat* format = FTournament.ScoringFormats->Add();
    format->FName = QStringLiteral("Best of five");
    format->FNumSets = 5;
    format->FScore = 11;
    // The first save appends the row and sets the ID; the fields changed further down then have to
    // reach this same row.
    FModule.SaveScoringFormat(format);
    const int id = format->ID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Value("scoringformat", id, "numsets").toDouble(), 5.0);
    format->FSettype = 2;
    format->FLastSettype = 3;
    format->FIsDefault = true;
    // The helper's first save stores the three new fields, and a repeat without changes must not
    // write.
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveScoringFormat(format); });
    EXPECT_EQ(format->ID(), id);
    EXPECT_EQ(Count("scoringformat"), 1);

    // A second, empty tournament ensures that the values checked below come from the database and
    // not from the object that was saved.
    TTournament reloaded;
    LoadInto(reloaded, {&TDM::LoadScoringFormats});
    ASSERT_EQ(reloaded.ScoringFormats->Count(), 1);
    const TScoringFormat* loaded = reloaded.ScoringFormats->GetItem(0);
    EXPECT_EQ(loaded->ID(), id);
    EXPECT_EQ(loaded->FName, QStringLiteral("Best of five"));
    // Compared as one list, so a failure shows all four numbers at once and a swap between two
    // columns stands out.
    EXPECT_EQ((QList<int>{loaded->FNumSets, loaded->FScore, loaded->FSettype, loaded->FLastSettype}),
              (QList<int>{5, 11, 2, 3}));
    EXPECT_TRUE(loaded->FIsDefault);

    FModule.DeleteScoringFormat(format);
    EXPECT_EQ(Count("scoringformat"), 0);
}

TEST_F(OfficialTablesTest, OfficialsLoadWithTheirReferencesAndTodayForMissingDates)
{
    // Both must be in the tournament before the load, which looks up countryid 31 and club 4
    // there.
    TCountry* country = AddWithID(*FTournament.Countries, 31);
    TClub* club = AddWithID(*FTournament.Clubs, 4);
    Exec("insert into Official (id, lastname, firstname, middlename, asianname, phone, office, mobile, email,"
         " countryid, club, state, certification, startdate, enddate, qvffunction, remarks, workedqualies,"
         " evaluation, chairumpirecertification, chiefumpirecertification, refereecertification, officialid)"
         " values (1, 'Lee', 'Min', 'J', 1, '010', '020', '030', 'm@x.org', 31, 4, 'Seoul', 2, 45000.5, 45003,"
         " 6, 'Good', 1, 1, 3, 4, 5, 'OF-1')");
    // Neither 999 nor 77 exists in the tournament and both dates are absent, so this row covers
    // the fallbacks: null pointers and today.
    Exec("insert into Official (id, lastname, countryid, club) values (2, 'Nobody', 999, 77)");
    Exec("insert into OfficialFunction (id, name) values (3, 'Line umpire')");
    LoadInto(FTournament, {&TDM::LoadOfficials, &TDM::LoadOfficialFunctions});

    ASSERT_EQ(FTournament.Officials->Count(), 2);
    const TOfficial* lee = FTournament.Officials->ItemByID(1);
    EXPECT_EQ((QStringList{lee->FName, lee->FFirstName, lee->FMiddleName, lee->FPhoneHome, lee->FPhoneOffice,
                           lee->FMobile, lee->FEmail, lee->FState, lee->FRemarks, lee->FOfficialID}),
              (QStringList{"Lee", "Min", "J", "010", "020", "030", "m@x.org", "Seoul", "Good", "OF-1"}));
    EXPECT_TRUE(lee->FHasAsianName);
    EXPECT_TRUE(lee->FWorkedQualies);
    EXPECT_TRUE(lee->FEvaluation);
    EXPECT_EQ(lee->FCountry, country);
    EXPECT_EQ(lee->FClub, club);
    EXPECT_EQ((QList<int>{lee->FCertification, lee->FQVFfunction, lee->FChairUmpireCertification,
                          lee->FChiefUmpireCertification, lee->FRefereeCertification}),
              (QList<int>{2, 6, 3, 4, 5}));
    // The half day survives the load; a stored date is not cut down to midnight.
    EXPECT_EQ(lee->FStartDate, 45000.5);
    EXPECT_EQ(lee->FEndDate, 45003);

    const TOfficial* nobody = FTournament.Officials->ItemByID(2);
    EXPECT_EQ(nobody->FCountry, nullptr);
    EXPECT_EQ(nobody->FClub, nullptr);
    // Both missing dates become today at 00:00, although the clock stands at 15:30.
    EXPECT_EQ(nobody->FStartDate, FToday);
    EXPECT_EQ(nobody->FEndDate, FToday);

    ASSERT_EQ(FTournament.OfficialFunctions->Count(), 1);
    EXPECT_EQ(FTournament.OfficialFunctions->GetItem(0)->ID(), 3);
    EXPECT_EQ(FTournament.OfficialFunctions->GetItem(0)->FName, QStringLiteral("Line umpire"));
}

TEST_F(OfficialTablesTest, OfficialSaveWritesEveryColumnAndLeavesANullClubAlone)
{
    TOfficial* o = FTournament.Officials->Add();
    o->FName = QStringLiteral("Umpire");
    // The first save stores a club, so that the later NULL is a real change and not just the state
    // of a new row.
    o->FClub = AddWithID(*FTournament.Clubs, 4);
    FModule.SaveOfficial(o);
    const int id = o->ID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Value("Official", id, "club").toInt(), 4);

    // From here on every field gets a value of its own, which lets the reload below reveal a
    // column that was skipped or mixed up.
    o->FClub = nullptr;
    o->FFirstName = QStringLiteral("Ann");
    o->FMiddleName = QStringLiteral("B");
    o->FHasAsianName = true;
    o->FPhoneHome = QStringLiteral("1");
    o->FPhoneOffice = QStringLiteral("2");
    o->FMobile = QStringLiteral("3");
    o->FEmail = QStringLiteral("a@b.c");
    o->FCountry = AddWithID(*FTournament.Countries, 12);
    o->FState = QStringLiteral("Utah");
    o->FCertification = 7;
    o->FStartDate = 45100.25;
    o->FEndDate = 45105;
    o->FQVFfunction = 8;
    o->FRemarks = QStringLiteral("r");
    o->FWorkedQualies = true;
    o->FEvaluation = true;
    o->FChairUmpireCertification = 1;
    o->FChiefUmpireCertification = 2;
    o->FRefereeCertification = 3;
    o->FOfficialID = QStringLiteral("X9");
    // The club goes to NULL once; the unchanged second save leaves the NULL alone.
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveOfficial(o); });
    EXPECT_EQ(o->ID(), id);
    // Read straight from the table, because the reloaded tournament has no clubs and would give a
    // null pointer for an unknown id as well.
    EXPECT_TRUE(Value("Official", id, "club").isNull());

    TTournament reloaded;
    // The reloaded official must point to this country, not to the one with the same id in
    // FTournament.
    TCountry* country = AddWithID(*reloaded.Countries, 12);
    LoadInto(reloaded, {&TDM::LoadOfficials});
    ASSERT_EQ(reloaded.Officials->Count(), 1);
    const TOfficial* r = reloaded.Officials->GetItem(0);
    EXPECT_EQ((QStringList{r->FName, r->FFirstName, r->FMiddleName, r->FPhoneHome, r->FPhoneOffice, r->FMobile,
                           r->FEmail, r->FState, r->FRemarks, r->FOfficialID}),
              (QStringList{"Umpire", "Ann", "B", "1", "2", "3", "a@b.c", "Utah", "r", "X9"}));
    EXPECT_EQ(r->FCountry, country);
    EXPECT_EQ(r->FClub, nullptr);
    EXPECT_TRUE(r->FHasAsianName && r->FWorkedQualies && r->FEvaluation);
    EXPECT_EQ((QList<int>{r->FCertification, r->FQVFfunction, r->FChairUmpireCertification,
                          r->FChiefUmpireCertification, r->FRefereeCertification}),
              (QList<int>{7, 8, 1, 2, 3}));
    EXPECT_EQ(r->FStartDate, 45100.25);
    EXPECT_EQ(r->FEndDate, 45105);
}

TEST_F(OfficialTablesTest, DeletingAnOfficialWithoutKeyRunsNoStatement)
{
    // A row keyed 0 shows whether a statement ran for the official with ID 0.
    Exec("insert into Official (id, lastname) values (0, 'zero')");
    Exec("insert into Official (id, lastname) values (5, 'five')");
    // With ID 0 no statement may run; a delete that did run would take the row keyed 0 and leave a
    // count of 1.
    DeleteByID(&TDM::DeleteOfficial, 0);
    EXPECT_EQ(Count("Official"), 2);
    // The counterpart with a real key: the row keyed 5 goes and the one keyed 0 is left.
    DeleteByID(&TDM::DeleteOfficial, 5);
    EXPECT_EQ(Scalar("select lastname from Official").toString(), QStringLiteral("zero"));
}

TEST_F(OfficialTablesTest, CodeViolationsWithoutDateTakeTheirMatchsTimeOrToday)
{
    TPlayer* player = AddPlayer(7);
    TMatch* planned = AddWithID(*FTournament.Matches, 20);
    // 46001.625 is 15:00 on the day after the fixed today, so it cannot be mistaken for the
    // default date.
    planned->FPlayTime = 46001.625;
    AddWithID(*FTournament.Matches, 21); // not planned
    TOfficial* official = AddWithID(*FTournament.Officials, 3);
    TEvent* event = AddWithID(*FTournament.Events, 9);
    // This row has its own cvdate, 45999.5, and also names the planned match 20. Its own date has
    // to win over the match's time.
    Exec("insert into codeviolation (id, foreignid, offencetype, entryoffence, match, step, setscore, gamescore,"
         " pointsscore, player, code, description, sortorder, official, cvdate, fine, withdrawalmethod, reason,"
         " followup, tournamentkey, event) values (1, 'F1', 2, 3, 20, 4, '6-4', '3-2', '30-15', 7, 5, 'Racket abuse',"
         " 6, 3, 45999.5, 250.75, 1, 2, 1, 'T-2025', 9)");
    // Values holds the match and the cvdate as SQL text, which allows NULL as well as numbers;
    // Date is what the load should make of them.
    struct Case {
        int ID;
        const char* Values;
        TDateTime Date;
    };
    const Case cases[] = {
        {2, "20, NULL", 46001.625}, // the planned time of its match
        {3, "21, NULL", FToday},    // its match is not planned
        {4, "NULL, NULL", FToday},  // no match
        {5, "88, 0", FToday},       // a match that does not exist
    };
    // All four rows name player 66, who is not in the tournament, so the unknown reference is
    // checked along with the date. The last row has a cvdate of 0 instead of NULL, and that counts
    // as missing too.
    for (const Case& c : cases)
        Exec(QStringLiteral("insert into codeviolation (id, match, cvdate, player) values (%1, %2, 66)")
                 .arg(c.ID)
                 .arg(QLatin1String(c.Values)));
    Load(&TDM::LoadCodeViolations);

    ASSERT_EQ(FTournament.CodeViolations->Count(), 5);
    const TCodeViolation* v = FTournament.CodeViolations->ItemByID(1);
    EXPECT_EQ((QStringList{v->FForeignID, v->FSetScore, v->FGameScore, v->FPointsScore, v->FDescription,
                           v->FTournamentKey}),
              (QStringList{"F1", "6-4", "3-2", "30-15", "Racket abuse", "T-2025"}));
    EXPECT_EQ((QList<int>{v->FOffenceType, v->FEntryOffence, v->FStep, v->FCode, v->FSortOrder, v->FWithdrawalMethod,
                          v->FReason}),
              (QList<int>{2, 3, 4, 5, 6, 1, 2}));
    EXPECT_EQ(v->FMatch, planned);
    // The load also enters a violation in the list of its match: rows 1 and 2 both name match 20.
    EXPECT_EQ(planned->FCodeViolations->Count(), 2);
    EXPECT_EQ(v->FPlayer, player);
    // Just row 1 names player 7; the unknown player 66 adds nothing here.
    EXPECT_EQ(player->FCodeViolations->Count(), 1);
    EXPECT_EQ(v->FOfficial, official);
    EXPECT_EQ(v->FEvent, event);
    EXPECT_EQ(v->FDate, 45999.5);
    EXPECT_EQ(v->FFine, Currency::FromDouble(250.75));
    EXPECT_TRUE(v->FFollowUp);

    for (const Case& c : cases) {
        const TCodeViolation* d = FTournament.CodeViolations->ItemByID(c.ID);
        EXPECT_EQ(d->FDate, c.Date) << c.ID;
        EXPECT_EQ(d->FPlayer, nullptr) << c.ID; // player 66 is not in the tournament
    }
}

TEST_F(OfficialTablesTest, CodeViolationAndWithdrawalSavesAndDeletes)
{
    TPlayer* player = AddPlayer(7);
    TEvent* event = AddWithID(*FTournament.Events, 9);
    TMatch* match = AddWithID(*FTournament.Matches, 20);

    TCodeViolation* v = FTournament.CodeViolations->Add();
    // Match and player are set for the first save. The match is cleared afterwards, so the edit
    // has to turn a stored reference into NULL.
    v->SetMatch(match);
    v->SetPlayer(player);
    v->FDescription = QString(600, QLatin1Char('d')); // a long text is stored whole
    FModule.SaveCodeViolation(v);
    const int vID = v->ID();
    ASSERT_GT(vID, 0);
    v->SetMatch(nullptr);
    v->FForeignID = QStringLiteral("F");
    v->FOffenceType = 1;
    v->FEntryOffence = 2;
    v->FStep = 3;
    v->FSetScore = QStringLiteral("1-0");
    v->FGameScore = QStringLiteral("2-1");
    v->FPointsScore = QStringLiteral("15-0");
    v->FCode = 4;
    v->FSortOrder = 5;
    v->FOfficial = AddWithID(*FTournament.Officials, 3);
    v->FDate = 46000.75;
    v->FFine = Currency::FromDouble(12.5);
    v->FWithdrawalMethod = 6;
    v->FReason = 7;
    v->FFollowUp = true;
    v->FTournamentKey = QStringLiteral("K");
    v->FEvent = event;
    // Runs the save twice: the first stores all the changes above, the second must find nothing to
    // do.
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveCodeViolation(v); });
    EXPECT_EQ(v->ID(), vID);
    EXPECT_EQ(Count("codeviolation"), 1);
    EXPECT_TRUE(Value("codeviolation", vID, "match").isNull());
    EXPECT_EQ(Value("codeviolation", vID, "description").toString().size(), 600);
    const QStringList columns{"offencetype", "entryoffence", "step", "player", "code", "sortorder", "official",
                              "withdrawalmethod", "reason", "followup", "event"};
    // Paired with columns by position, so both lists must change together: player is 7, official
    // 3, event 9, and the follow-up flag is stored as 1.
    const QList<int> expected{1, 2, 3, 7, 4, 5, 3, 6, 7, 1, 9};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(Value("codeviolation", vID, columns[i]).toInt(), expected[i]) << columns[i].toStdString();
    EXPECT_EQ(Value("codeviolation", vID, "cvdate").toDouble(), 46000.75);
    EXPECT_EQ(Value("codeviolation", vID, "fine").toDouble(), 12.5);
    // Five text columns are checked in one go: F, 1-0, 2-1, 15-0 and K joined together. In SQL a
    // NULL makes the whole result NULL, so a single unwritten column fails the comparison.
    EXPECT_EQ(Scalar(QStringLiteral("select foreignid || setscore || gamescore || pointsscore || tournamentkey"
                                    " from codeviolation"))
                  .toString(),
              QStringLiteral("F1-02-115-0K"));

    TWithDrawal* w = FTournament.Withdrawals->Add();
    w->SetPlayer(player);
    FModule.SaveWithdrawal(w);
    const int wID = w->ID();
    ASSERT_GT(wID, 0);
    // The player goes and an event comes, so one edit covers both clearing and setting a
    // reference.
    w->SetPlayer(nullptr);
    w->SetEvent(event);
    w->FDate = 46000.5;
    w->FRound = QStringLiteral("R16");
    w->FWithdrawalType = 2;
    w->FReason = QStringLiteral("Injury");
    w->FNextTournamentKey = QStringLiteral("N-1");
    w->FMedicalCertificate = true;
    // Opposite to the medical certificate, so that exchanging the two flags would be noticed.
    w->FFollowUp = false;
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveWithdrawal(w); });
    EXPECT_EQ(w->ID(), wID);

    TTournament reloaded;
    TEvent* reloadedEvent = AddWithID(*reloaded.Events, 9);
    // Player 7 is present here on purpose: the null FPlayer below then proves that the column was
    // cleared, not that the lookup failed.
    AddWithID(*reloaded.Players, 7);
    LoadInto(reloaded, {&TDM::LoadWithdrawals});
    ASSERT_EQ(reloaded.Withdrawals->Count(), 1);
    const TWithDrawal* r = reloaded.Withdrawals->GetItem(0);
    EXPECT_EQ(r->ID(), wID);
    EXPECT_EQ(r->FPlayer, nullptr);
    EXPECT_EQ(r->FEvent, reloadedEvent);
    EXPECT_EQ(r->FDate, 46000.5);
    EXPECT_EQ((QStringList{r->FRound, r->FReason, r->FNextTournamentKey}), (QStringList{"R16", "Injury", "N-1"}));
    EXPECT_EQ(r->FWithdrawalType, 2);
    EXPECT_TRUE(r->FMedicalCertificate);
    EXPECT_FALSE(r->FFollowUp);

    // An extra row in each table shows that a delete takes its own row and no other; afterwards
    // 900 is the one left in both.
    Exec("insert into withdrawal (id) values (900)");
    Exec("insert into codeviolation (id) values (900)");
    FModule.DeleteWithdrawal(w);
    FModule.DeleteCodeViolation(v);
    EXPECT_EQ(Scalar("select id from withdrawal").toInt(), 900);
    EXPECT_EQ(Scalar("select id from codeviolation").toInt(), 900);
}

} // namespace
