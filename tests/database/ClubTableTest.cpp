// The district and club tables on a full empty tournament file: the loads with their references, the
// row saves and deletes, and the club batch that stores only name and club ID.
#include "StatementTrace.h"
#include "TableFixture.h"

#include "platform/db/SqlDialect.h"

namespace {

// Checks the district and club statements of FModule from both sides: the fields of the model
// after a load, and the rows of the file after a save, delete or batch. Load tests put rows in
// with plain SQL and then read the model, while save tests build objects in FTournament and then
// query the file. StatementTrace catches the SQL text sent while it lives, so several tests also
// fix the exact statements. The tests share the ClubTexts table, which pairs a column name with
// its field, so that one loop covers the text columns.
class ClubTableTest : public TableTest {
  protected:
    // Districts go first, so that a club's district number can be matched to an object already in
    // the model. Countries are not loaded here; a test that needs one adds it beforehand.
    void Load()
    {
        TDBQuery q(&FModule.ADOConnection1);
        FModule.LoadDistricts(q);
        FModule.LoadClubs(q);
    }
    // The club gets no ID, so it reads -1 until a row is written for it. A test that wants an
    // update sets the ID itself.
    TClub* NewClub(const QString& name, const QString& clubID)
    {
        TClub* club = FTournament.Clubs->Add();
        club->FName = name;
        club->FClubID = clubID;
        return club;
    }
};

// Club columns against their fields, for the text columns.
struct TextColumn {
    const char* Name;
    // A pointer to member lets the same loop write or read the field on whichever club it is
    // given.
    QString TClub::*Field;
};
// The references district and countryid are missing here because they hold numbers; the tests
// check them separately. A text column left out of this table is not covered by the loops.
const TextColumn ClubTexts[] = {
    {"name", &TClub::FName},         {"clubid", &TClub::FClubID},         {"abbreviation", &TClub::FAbbreviation},
    {"contact", &TClub::FContact},   {"address", &TClub::FAddress},       {"address2", &TClub::FAddress2},
    {"address3", &TClub::FAddress3}, {"postalcode", &TClub::FPostalCode}, {"city", &TClub::FCity},
    {"state", &TClub::FState},       {"phone", &TClub::FPhone},           {"mobile", &TClub::FMobile},
    {"fax", &TClub::FFax},           {"email", &TClub::FEmail},           {"website", &TClub::FWebsite},
    {"memo", &TClub::FMemo},
};

TEST_F(ClubTableTest, LoadResolvesDistrictsAndCountriesAndLeavesUnknownOnesEmpty)
{
    TCountry* country = AddWithID(*FTournament.Countries, 31);
    Exec(QStringLiteral("insert into district (id, name, code, abbreviation) values (3, 'North', 'N1', 'No')"));
    // Code and abbreviation stay NULL in this row; the code must load as an empty string.
    Exec(QStringLiteral("insert into district (id, name) values (8, 'Empty')"));
    QStringList columns, values;
    // The counter is raised before use, so the values run from 'name 1' to 'memo 16'. A field
    // filled from the wrong column therefore shows a different text.
    for (int i = 0; const TextColumn& t : ClubTexts) {
        columns << QLatin1String(t.Name);
        values << QStringLiteral("'%1 %2'").arg(QLatin1String(t.Name)).arg(++i);
    }
    Exec(QStringLiteral("insert into club (id, district, countryid, %1) values (1, 3, 31, %2)")
             .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    // This and the next two rows are three ways to have no reference: ids that match nothing (9
    // and 77), NULL, and 0. All must load as null pointers.
    Exec(QStringLiteral("insert into club (id, name, district, countryid) values (2, 'Gone', 9, 77)"));
    Exec(QStringLiteral("insert into club (id, name) values (4, 'Nulls')"));
    Exec(QStringLiteral("insert into club (id, name, district, countryid) values (5, 'Zero', 0, 0)"));
    Load();

    ASSERT_EQ(FTournament.Districts->Count(), 2);
    // GetItem takes a position, not an id: position 0 holds district 3 and position 1 holds
    // district 8.
    const TDistrict* north = FTournament.Districts->GetItem(0);
    EXPECT_EQ(north->ID(), 3);
    EXPECT_EQ(north->FName, QStringLiteral("North"));
    EXPECT_EQ(north->FCode, QStringLiteral("N1"));
    EXPECT_EQ(north->FAbbreviation, QStringLiteral("No"));
    EXPECT_EQ(FTournament.Districts->GetItem(1)->FCode, QString());

    ASSERT_EQ(FTournament.Clubs->Count(), 4);
    const TClub* full = FTournament.Clubs->GetItem(0);
    EXPECT_EQ(full->ID(), 1);
    // Compares pointers: the club must refer to the very object in the district list, not to an
    // equal copy.
    EXPECT_EQ(full->FDistrict, north);
    EXPECT_EQ(full->FCountry, country);
    for (int i = 0; const TextColumn& t : ClubTexts)
        EXPECT_EQ(full->*t.Field, QStringLiteral("%1 %2").arg(QLatin1String(t.Name)).arg(++i)) << t.Name;
    for (int i = 1; i < 4; ++i) {
        const TClub* club = FTournament.Clubs->GetItem(i);
        SCOPED_TRACE(club->FName.toStdString());
        EXPECT_EQ(club->FDistrict, nullptr);
        EXPECT_EQ(club->FCountry, nullptr);
    }
    // Loading clubs also fills the district's own club list, and a club with an unknown district
    // must not end up in one.
    EXPECT_EQ(north->FClubs->Count(), 1) << "only the club that names it";
    EXPECT_EQ(FTournament.Districts->GetItem(1)->FClubs->Count(), 0);
}

TEST_F(ClubTableTest, DistrictRowSaveAppendsEditsAndWritesNothingUnchanged)
{
    TDistrict* d = FTournament.Districts->Add();
    d->FName = QStringLiteral("South");
    d->FCode = QStringLiteral("S");
    {
        // The inner block ends the trace before the later saves. A new district has ID -1, so the
        // select finds no row and the save appends one.
        StatementTrace trace(FModule.ADOConnection1);
        FModule.SaveDistrict(d);
        EXPECT_EQ(trace.Starting(QStringLiteral("select * from")),
                  QStringList{TranslateSql(QStringLiteral("select * from district where id= -1"))});
    }
    const int id = d->ID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(Value("district", id, "abbreviation").isNull(), true) << "an empty text leaves a new row's column NULL";

    // The second save must find the row by the new ID: the count stays 1 and the name written
    // earlier survives.
    d->FAbbreviation = QStringLiteral("Sth");
    FModule.SaveDistrict(d);
    EXPECT_EQ(d->ID(), id);
    EXPECT_EQ(Count(QStringLiteral("district")), 1);
    EXPECT_EQ(Value("district", id, "abbreviation").toString(), QStringLiteral("Sth"));
    EXPECT_EQ(Value("district", id, "name").toString(), QStringLiteral("South"));

    ExpectWritesNothing([&] { FModule.SaveDistrict(d); });
}

TEST_F(ClubTableTest, ClubRowSaveWritesEveryColumnAndClearsEmptyReferencesOnEverySave)
{
    TDistrict* district = AddWithID(*FTournament.Districts, 6);
    TCountry* country = AddWithID(*FTournament.Countries, 44);
    TClub* club = FTournament.Clubs->Add();
    for (const TextColumn& t : ClubTexts)
        club->*t.Field = QStringLiteral("new ") + QLatin1String(t.Name);
    // Must follow the loop above, which would otherwise overwrite it with "new memo".
    club->FMemo = QString(400, QLatin1Char('m')); // longer than any text column: never cut
    club->SetDistrict(district);
    club->FCountry = country;
    {
        StatementTrace trace(FModule.ADOConnection1);
        FModule.SaveClub(club);
        EXPECT_EQ(trace.Starting(QStringLiteral("select * from")),
                  QStringList{TranslateSql(QStringLiteral("select * from club where id= -1"))});
    }
    const int id = club->ID();
    EXPECT_GT(id, 0);
    // Compares with the field rather than a fixed text, so the 400 characters of the memo are
    // checked in full.
    for (const TextColumn& t : ClubTexts)
        EXPECT_EQ(Value("club", id, t.Name).toString(), club->*t.Field) << t.Name;
    EXPECT_EQ(Value("club", id, "district").toInt(), 6);
    EXPECT_EQ(Value("club", id, "countryid").toInt(), 44);

    // With district and country the unchanged save writes nothing.
    ExpectWritesNothing([&] { FModule.SaveClub(club); });

    // Without them both columns are cleared, and cleared again on every later save.
    club->SetDistrict(nullptr);
    club->FCountry = nullptr;
    FModule.SaveClub(club);
    EXPECT_EQ(club->ID(), id);
    EXPECT_TRUE(Value("club", id, "district").isNull());
    EXPECT_TRUE(Value("club", id, "countryid").isNull());
    // The club has not changed since the last save, yet with both references empty its row is
    // written again, so the change counter rises by exactly one.
    const int64_t before = Changes();
    FModule.SaveClub(club);
    EXPECT_EQ(Changes(), before + 1);
    EXPECT_EQ(Count(QStringLiteral("club")), 1);
}

TEST_F(ClubTableTest, DeletesRemoveTheRowOfTheIdWhateverItIsAndLeaveReferencesBehind)
{
    Exec(QStringLiteral("insert into district (id, name) values (3, 'North')"));
    Exec(QStringLiteral("insert into club (id, name, district) values (1, 'A', 3)"));
    Exec(QStringLiteral("insert into club (id, name, district) values (2, 'B', 3)"));
    // RowsLeft is the count in that case's own table after its delete. The cases run in order on
    // the same file, so each count builds on the deletes before it.
    struct Case {
        const char* Table;
        int ID;
        int RowsLeft;
    };
    // IDs 0 and -1 match no row, so both clubs remain, but the statement must still be sent. Club
    // 1 then leaves one club, and district 3 leaves no district.
    for (const Case& c : {Case{"club", 0, 2}, Case{"club", -1, 2}, Case{"club", 1, 1}, Case{"district", 3, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.Table)).arg(c.ID).toStdString());
        StatementTrace trace(FModule.ADOConnection1);
        // Compares the characters; a plain == on the two char pointers would compare addresses.
        const bool club = QLatin1String(c.Table) == QLatin1String("club");
        if (club) {
            TClub* item = FTournament.Clubs->Add();
            item->SetID(c.ID);
            FModule.DeleteClub(item);
        } else {
            TDistrict* item = FTournament.Districts->Add();
            item->SetID(c.ID);
            FModule.DeleteDistrict(item);
        }
        // Exactly one delete per call is expected, so removing a district sends none for the clubs
        // that name it.
        EXPECT_EQ(trace.Starting(QStringLiteral("delete")),
                  QStringList{TranslateSql(
                      QStringLiteral("delete from %1 where id= %2").arg(QLatin1String(c.Table)).arg(c.ID))});
        EXPECT_EQ(Count(QLatin1String(c.Table)), c.RowsLeft);
    }
    // The club row keeps the deleted district's id; the next load gives it no district.
    EXPECT_EQ(Value("club", 2, "district").toInt(), 3);
    // Drops the objects added in the loop, so that the count below comes from the load alone.
    FTournament.Clear();
    Load();
    ASSERT_EQ(FTournament.Clubs->Count(), 1);
    EXPECT_EQ(FTournament.Clubs->GetItem(0)->FDistrict, nullptr);
}

TEST_F(ClubTableTest, BatchWritesOnlyNameAndClubIdWithTheExactStatements)
{
    Exec(QStringLiteral("insert into club (id, name, clubid, address, district) values (5, 'Old', 'C5', 'Lane 1', 3)"));
    TClub* stored = NewClub(QStringLiteral("Renamed"), QStringLiteral("C5b"));
    // The ID decides the path: this club updates row 5, while the one without an ID is inserted.
    stored->SetID(5);
    // The batch must not carry this into the file; the address is still 'Lane 1' afterwards.
    stored->FAddress = QStringLiteral("Changed in memory");
    TClub* fresh = NewClub(QStringLiteral("Fresh"), QString());
    fresh->FCity = QStringLiteral("Not written");
    TClubList list;
    list.Add(stored);
    list.Add(fresh);
    StatementTrace trace(FModule.ADOConnection1);
    FModule.WriteClubBatch(list, 0);

    EXPECT_EQ(trace.Starting(QStringLiteral("INSERT")),
              QStringList{TranslateSql(QStringLiteral("INSERT INTO [club] \r\n ([name], [clubid])\r\n VALUES \r\n"
                                                      "(Left(@name,255), Left(@clubid,50));"))});
    EXPECT_EQ(trace.Starting(QStringLiteral("UPDATE")),
              QStringList{TranslateSql(QStringLiteral("UPDATE [club] SET \r\n[name] = Left(@name,255), [clubid] = "
                                                      "Left(@clubid,50) \r\nWHERE ([id] = @id) ;"))});
    EXPECT_EQ(Value("club", 5, "name").toString(), QStringLiteral("Renamed"));
    EXPECT_EQ(Value("club", 5, "clubid").toString(), QStringLiteral("C5b"));
    EXPECT_EQ(Value("club", 5, "address").toString(), QStringLiteral("Lane 1"));
    EXPECT_EQ(Value("club", 5, "district").toInt(), 3);

    // Row 5 exists already, so a new row must get a higher ID. The assertion also keeps the query
    // below from running with an unset one.
    ASSERT_GT(fresh->ID(), 5);
    // Joins the row into one text: name, club ID, then a 1 for each of five NULL columns. A NULL
    // club ID would turn the whole result NULL, so "Fresh||11111" proves that an empty string was
    // stored.
    EXPECT_EQ(Scalar(QStringLiteral("select name || '|' || clubid || '|' || (city is null) || (address is null) || "
                                    "(district is null) || (countryid is null) || (memo is null) from club where id=%1")
                         .arg(fresh->ID()))
                  .toString(),
              QStringLiteral("Fresh||11111"))
        << "the empty club ID is stored as such; every other column stays NULL";
}

TEST_F(ClubTableTest, BatchWithAnyOtherFlagWritesNothing)
{
    TClub* fresh = NewClub(QStringLiteral("Fresh"), QStringLiteral("F1"));
    TClubList list;
    list.Add(fresh);
    StatementTrace trace(FModule.ADOConnection1);
    // The same call with 0 writes the batch; with 1 no insert is sent and the club keeps ID -1.
    FModule.WriteClubBatch(list, 1);
    EXPECT_TRUE(trace.Starting(QStringLiteral("INSERT")).isEmpty());
    EXPECT_EQ(fresh->ID(), -1);
    EXPECT_EQ(Count(QStringLiteral("club")), 0);
}

} // namespace
