// The player table on a full empty tournament file: the load with its references and name writes, the
// row save of each edition, the delete, and the column sets of the batch by list type.
#include "StatementTrace.h"
#include "TableFixture.h"

#include "model/core/Organizations.h"
#include "platform/db/SqlDialect.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRegularExpression>

namespace {

// The tests load, save, delete and batch-write players and check the result in the model, in the
// player table and in the SQL that was run. The column lists and select texts at the top are the
// expected contract. Subtracting a list from the columns of the real table gives those that must
// stay untouched, so both directions are checked. PlayerTableTest supplies the reference records
// and rows filled in every column; PlayerBatchTest adds a helper that runs one batch. Edition,
// clock and profile flags are changed through scoped objects, so one test does not affect the
// next.
QStringList Names(const char* blankSeparated)
{
    return QString::fromLatin1(blankSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Columns of the table that no handler of persons reads into a person's fields or writes: the kind of
// row is written by teams only (the team tests cover it).
const QStringList Unmapped =
    Names("id payed rating1 rating2 rating3 otheritems otheritemsdescription totalamount item1 item2 item3 "
          "level1 level2 level3 playertype");

// Columns that both row saves write. The two lists below are built from this one while the file's
// constants are initialised, which happens from top to bottom, so it has to stay above them.
const QStringList SaveCommon =
    Names("name firstname middlename memberid foreignid usercode entrydate dob gender phone mobile email country "
          "ranking1 ranking2 ranking3 memo onlineentrantid onlineentrantdate lasttimeoncourt validated "
          "validationflags playspreviousweek");
// What a save under edition 6 writes. Club, address and the weighing columns are absent, so such a
// save leaves whatever the file holds there.
const QStringList SaveFederation =
    SaveCommon +
    Names("acceptranking acceptproranking proranking1 proranking2 rankingcountry nationalranking rankingsi7day "
          "rankingdo7day prorankingsi7day prorankingdo7day acceptnationalranking regonlineservice agecheck "
          "qvfsinglesstatus qvfidobtained concurrency currentyearpf onsiteiosfee historicfines usd500fines "
          "currentyearfines totalamountdue minimumpayment qvfflagshandled singlesround doublesround "
          "prizemoneysingles prizemoneydoubles taxpercentage taxamount qvfentryfee onsitefines outstandingfines "
          "otheritemspaid otheritemspaiddescription otheritemscollected otheritemscollecteddescription totalpaid "
          "prizemoneycomment paidincash paymentissued prizemoneydeduction qvfrefund qvfrefundpaid suspended "
          "maxtournaments sanctioned ageflag wcsinglesmain wcsinglesqual wcdoublesmain wcdoublesqual "
          "wcusageallowancesingles wcusageallowancedoubles membershipcompleted acceptrankingjunior "
          "acceptrankingjunior16 acceptrankingjunior14 acceptrankingpro seedrankingjunior seedrankingjunior16 "
          "seedrankingjunior14 seedrankingpro hasolaccount quadplayer paraclassificationcode");
// What a save under edition 0 writes. Some names, such as totalpaid and onsiteiosfee, are also in
// the federation list; a change to how those are stored concerns both.
const QStringList SaveOther =
    SaveCommon +
    Names("office fax address address2 address3 postalcode city state backnr entryweight weight weight2 "
          "weightchecked bankaccount bankaccountname asianname discount entrymethod onlineentryinfo checkedin "
          "firstcheckin passport club paraclass paraclassstatus county ranking12 ranking14 ranking16 ranking18 "
          "ranking35 ranking40 ranking45 ranking50 ranking55 ranking60 ranking65 ranking70 ranking75 ranking80 "
          "seedrankingjunior seedrankingpro points1 points2 points3 totalpaid rankingstatus dtbrlj dtbrlu dtbrla "
          "dtbrls dtbrgjuak dtbrgsen numwins nummatches paidincash hasolaccount regonlineservice qvfidobtained "
          "onsiteiosfee qvfflagshandled");

// The select a row save opens under edition 6, compared character for character, so the uneven
// spacing is part of the expectation. It ends after "id= " because the test appends the id. It
// also reads columns the save does not write, such as payed and rating1.
const QString FederationSelect = QStringLiteral(
    "SELECT id, [name], firstname, middlename, country, payed, phone, mobile,email, gender, dob, memberid, "
    "foreignid, usercode,   ranking1, ranking2, rating1, rating2, entrydate, memo, ranking3,   rating3, "
    "acceptranking, rankingcountry, nationalranking, onlineentrantid, onlineentrantdate,  proranking1, "
    "proranking2, acceptproranking, prorankingsi7day, prorankingdo7day, qvfsinglesstatus, "
    "acceptrankingjunior,acceptrankingjunior16,acceptrankingjunior14, acceptrankingpro,  "
    "seedrankingjunior,seedrankingjunior16,seedrankingjunior14, seedrankingpro, hasolaccount, "
    "regonlineservice, rankingsi7day, rankingdo7day, acceptnationalranking, agecheck, qvfidobtained, "
    "concurrency, currentyearpf, onsiteiosfee, historicfines, currentyearfines, usd500fines, totalamountdue, "
    "minimumpayment, qvfflagshandled, singlesround, doublesround, prizemoneysingles, prizemoneydoubles, "
    "taxpercentage, taxamount, qvfentryfee, onsitefines, outstandingfines, otheritemspaid, "
    "otheritemspaiddescription, otheritemscollected, otheritemscollecteddescription, totalpaid, otheritems, "
    "otheritemsdescription, totalamount, prizemoneycomment, validated, validationflags,paidincash, "
    "paymentissued, prizemoneydeduction,qvfrefund,qvfrefundpaid, suspended, maxtournaments, sanctioned, "
    "ageflag, wcsinglesmain, wcsinglesqual, wcdoublesmain, wcdoublesqual, membershipcompleted, "
    "wcusageallowancesingles, wcusageallowancedoubles,lasttimeoncourt,quadplayer, "
    "playspreviousweek,paraclassificationcode FROM Player where id= ");
// The same for edition 0, also compared exactly. It names columns the federation select lacks,
// such as club, discount and the weights.
const QString OtherSelect = QStringLiteral(
    "SELECT id, [name], firstname, middlename, club, country, payed, discount, address, postalcode, city, "
    "state, phone, office, fax,mobile, email, gender, bankaccount,bankaccountname, dob, memberid, foreignid, "
    "usercode, ranking1, ranking2, rating1, rating2, paraclass, paraclassstatus, entrydate, memo, "
    "onlineentryinfo, ranking3, county, entrymethod, totalpaid,seedrankingjunior, seedrankingpro, ranking12, "
    "ranking14, ranking16, ranking18, ranking35, ranking40, ranking45, ranking50,ranking55, ranking60, "
    "ranking65, ranking70, ranking75, ranking80, address2, address3,  rating3, points1, points2, points3, "
    "rankingstatus, dtbrlj, dtbrlu, dtbrla, dtbrls,dtbrgjuak,dtbrgsen, numwins, nummatches, passport, "
    "checkedin, firstcheckin ,validated, validationflags, paidincash, hasolaccount, regonlineservice, "
    "qvfidobtained, onsiteiosfee, qvfflagshandled,onlineentrantid, onlineentrantdate, "
    "playspreviousweek,asianname,lasttimeoncourt,backnr,entryweight,weight,weight2,weightchecked FROM Player "
    "where id= ");

// The columns an INSERT or UPDATE statement names, in order.
QStringList StatementColumns(QString statement)
{
    // An UPDATE ends in a condition on [id], which would otherwise be counted as a written column.
    // An INSERT has no WHERE and stays whole.
    const qsizetype where = statement.indexOf(QStringLiteral("WHERE"));
    if (where >= 0)
        statement.truncate(where);
    QStringList columns;
    // Only names in square brackets match, so parameters such as @checkedin are passed over.
    // "UPDATE [player] SET [checkedin] = @checkedin" gives player and checkedin.
    static const QRegularExpression name(QStringLiteral("\\[(\\w+)\\]"));
    for (const QRegularExpressionMatch& m : name.globalMatch(statement))
        columns << m.captured(1);
    // The table name is the first bracketed name in both kinds of statement. The call needs at
    // least one match, so a statement without brackets must not be passed in.
    columns.removeFirst(); // the table
    return columns;
}

// Sets the two global profile flags for the length of a scope and puts the earlier values back at
// its end, also when a failed ASSERT leaves the test early.
class ScopedProfileFlags {
  public:
    ScopedProfileFlags(bool asian, bool para) : FAsian(UseAsianNames), FPara(UseParaClasses)
    {
        // The old values were already copied by the initialiser list; assigning the globals any
        // earlier would save the new values instead.
        UseAsianNames = asian;
        UseParaClasses = para;
    }
    ~ScopedProfileFlags()
    {
        UseAsianNames = FAsian;
        UseParaClasses = FPara;
    }

  private:
    bool FAsian, FPara;
};

// Base of the player tests: four reference records in the model, a way to fill a row in every
// column, and helpers that compare rows column by column in SQL.
class PlayerTableTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        AddReferences();
    }
    // The records the full rows point at.
    void AddReferences()
    {
        // These ids have to match the ones in InsertFullRow; otherwise the full rows would load
        // with empty references and a save would turn them into NULL.
        FClub = AddWithID(*FTournament.Clubs, 7);
        FCountry = AddWithID(*FTournament.Countries, 31);
        FCounty = AddWithID(*FTournament.Counties, 4);
        FParaClass = AddWithID(*FTournament.ParaClasses, 2);
    }
    // An empty player table and a model holding only the records the full rows point at, for the next
    // case of a table.
    void StartAgain()
    {
        // AddReferences must come after Clear: it puts the records back and points the four
        // members at the new ones. Pointers kept from before the call are no longer valid.
        FTournament.Clear();
        AddReferences();
        Exec(QStringLiteral("delete from player"));
    }
    // Hides the inherited Load, so the base version has to be named with its class to be reached.
    void Load() { DataModuleTest::Load(&TDM::LoadPlayers); }
    // Takes a position in the list, not an id. Tests that insert ids 1, 2, 3 and 5 find id 5 at
    // index 3.
    TPlayer* Player(int index) { return FTournament.Players->GetItem(index); }

    QStringList MappedColumns()
    {
        // The names come from the table itself, not from a list in this file. A newly added column
        // therefore makes the whole-row batch test fail until the batch writes it or Unmapped
        // names it.
        QStringList columns;
        for (const TDBColumnInfo& c : FModule.ADOConnection1.GetColumns(QStringLiteral("player")))
            if (!Unmapped.contains(c.Name))
                columns << c.Name;
        return columns;
    }
    // A row with a value in every column, each differing from the others and none of them 0, empty or
    // false; the references name the records of AddReferences.
    void InsertFullRow(int id)
    {
        QStringList names, values;
        // The position of the column, counted from 1, is what makes the values differ: the twelfth
        // column, if it is text, holds 'v12', and if it is a plain integer, 112.
        int i = 0;
        for (const TDBColumnInfo& c : FModule.ADOConnection1.GetColumns(QStringLiteral("player"))) {
            ++i;
            names << QStringLiteral("[%1]").arg(c.Name);
            const QHash<QString, int> references = {{QStringLiteral("club"), 7},
                                                    {QStringLiteral("country"), 31},
                                                    {QStringLiteral("rankingcountry"), 31},
                                                    {QStringLiteral("county"), 4},
                                                    {QStringLiteral("paraclass"), 2}};
            // The order of the branches matters. The id and the references are picked by name
            // before the type tests could give them an arbitrary number. The birth date is also
            // taken out first: the load drops its time of day, so a value ending in .25 would not
            // come back equal after a save.
            if (c.Name == QLatin1String("id"))
                values << QString::number(id);
            else if (references.contains(c.Name))
                values << QString::number(references.value(c.Name));
            else if (c.Name == QLatin1String("dob"))
                values << QString::number(EncodeDate(1980, 1, 1) + i, 'f', 1);
            else if (c.DataType == TFieldType::ftBoolean)
                values << QStringLiteral("1");
            else if (c.DataType == TFieldType::ftFloat || c.DataType == TFieldType::ftDateTime)
                values << QString::number(40000 + i + 0.25, 'f', 2);
            else if (c.DataType == TFieldType::ftCurrency)
                values << QString::number(i + 0.1234, 'f', 4);
            else if (IsTextFieldType(c.DataType))
                values << QStringLiteral("'v%1'").arg(i);
            else
                values << QString::number(100 + i);
        }
        Exec(QStringLiteral("insert into player (%1) values (%2)")
                 .arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    }
    // The columns whose values differ between two rows.
    QStringList Differing(int a, int b, const QStringList& columns)
    {
        // SQL "is" treats two NULLs as equal and gives 0 or 1, whereas "=" would give NULL as soon
        // as one side is NULL. A NULL against a 0 therefore counts as a difference, which the
        // tests on empty values need.
        QStringList differing;
        for (const QString& c : columns)
            if (Scalar(QStringLiteral("select x.[%1] is y.[%1] from player x, player y where x.id=%2 and y.id=%3")
                           .arg(c)
                           .arg(a)
                           .arg(b))
                    .toInt() != 1)
                differing << c;
        return differing;
    }
    QStringList NonNull(int id, const QStringList& columns)
    {
        // Zero and the empty string count as stored here; only NULL is left out. That separates a
        // column written with an empty value from one that was not written.
        QStringList found;
        for (const QString& c : columns)
            if (Scalar(QStringLiteral("select [%1] is not null from player where id=%2").arg(c).arg(id)).toInt())
                found << c;
        return found;
    }
    static QStringList Without(QStringList all, const QStringList& taken)
    {
        // The first list is taken by value, so the caller's list keeps its entries.
        for (const QString& c : taken)
            all.removeAll(c);
        return all;
    }

    // Set by AddReferences to records that live in FTournament's lists; the fixture does not
    // delete them. They change with each StartAgain, so compare with the members and not with
    // copies.
    TClub* FClub = nullptr;
    TCountry* FCountry = nullptr;
    TCountry* FCounty = nullptr;
    TParaClass* FParaClass = nullptr;
};

// Four rows differ only in how they refer to other records: known ids, unknown ids, NULL and 0.
// All but the first must load with null pointers, and none may be skipped.
TEST_F(PlayerTableTest, LoadResolvesReferencesAndLeavesUnknownOnesEmpty)
{
    Exec(QStringLiteral("insert into player (id, name, club, country, county, rankingcountry, paraclass) "
                        "values (1, 'Known', 7, 31, 4, 31, 2)"));
    Exec(QStringLiteral("insert into player (id, name, club, country, county, rankingcountry, paraclass) "
                        "values (2, 'Unknown', 99, 98, 97, 96, 95)"));
    Exec(QStringLiteral("insert into player (id, name) values (3, 'Null')"));
    Exec(QStringLiteral("insert into player (id, name, club, country) values (5, 'Zero', 0, 0)"));
    Load();

    ASSERT_EQ(FTournament.Players->Count(), 4);
    struct Case {
        int ID;
        bool Resolved;
    };
    // The counter runs along with the cases because the players stand in the list in the order of
    // their rows. It is raised when the player is fetched, which is why the index check at the end
    // of the body uses i - 1.
    for (int i = 0; const Case c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{5, false}}) {
        TPlayer* p = Player(i++);
        SCOPED_TRACE(p->FName.toStdString());
        EXPECT_EQ(p->ID(), c.ID);
        EXPECT_EQ(p->FPlayerType, 1) << "every row is a player, never a team";
        EXPECT_EQ(p->FClub, c.Resolved ? FClub : nullptr);
        EXPECT_EQ(p->FCountry, c.Resolved ? FCountry : nullptr);
        EXPECT_EQ(p->FCounty, c.Resolved ? FCounty : nullptr);
        EXPECT_EQ(p->FRankingCountry, c.Resolved ? FCountry : nullptr);
        EXPECT_EQ(p->FParaClass, c.Resolved ? FParaClass : nullptr);
        EXPECT_EQ(FTournament.PlayersList->IndexOf(p), i - 1);
    }
    // The club lists its player too, and just the one whose reference was resolved.
    EXPECT_EQ(FClub->FPlayers->Count(), 1);
    EXPECT_EQ(FClub->FPlayers->Get(0), Player(0));
    EXPECT_EQ(FTournament.PlayersList->Count(), 4);
    EXPECT_EQ(FTournament.TeamsList->Count(), 0);

    // An unresolved reference keeps its stored id until a save writes that column: the federation save
    // clears the country but does not write the club.
    ScopedEdition edition(6);
    // Index 1 is the row with id 2, the one with the unknown references 99 to 95.
    FModule.SavePlayer(Player(1));
    EXPECT_EQ(Scalar(QStringLiteral("select country is null from player where id=2")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select club from player where id=2")).toInt(), 99);
}

// The expected values are read back from the row instead of written out, because InsertFullRow
// derives them from the column's position and they would shift with the table's layout.
TEST_F(PlayerTableTest, LoadFillsEveryFieldFromItsColumn)
{
    InsertFullRow(1);
    Load();
    ASSERT_EQ(FTournament.Players->Count(), 1);
    const TPlayer* p = Player(0);
    // Spot checks where column and field names differ, and of each kind of value.
    auto column = [&](const char* name) {
        return Scalar(QStringLiteral("select [%1] from player").arg(QLatin1String(name)));
    };
    EXPECT_EQ(p->FPhoneOffice, column("office").toString());
    EXPECT_EQ(p->FPhone, column("phone").toString());
    EXPECT_EQ(p->FHasAsianName, true);
    EXPECT_EQ(p->FQVFIDFee, Currency::FromDouble(column("onsiteiosfee").toDouble()));
    EXPECT_EQ(p->FOnSiteFinesUSD, Currency::FromDouble(column("onsitefines").toDouble()));
    EXPECT_EQ(p->FPrizeMoneyDeductionUSD, Currency::FromDouble(column("prizemoneydeduction").toDouble()));
    EXPECT_EQ(p->FTotalPrizeMoneyPaid, Currency::FromDouble(column("totalpaid").toDouble()));
    EXPECT_EQ(p->FPrizeMoneySinglesInput, Currency::FromDouble(column("prizemoneysingles").toDouble()));
    // Raw counts ten-thousandths and every currency column holds its position plus 0.1234. A
    // discount of 28.1234 would be 281234, so the remainder is 1234 wherever the column stands,
    // and any rounding to cents shows.
    EXPECT_EQ(p->FDiscount.Raw() % 10000, 1234) << "four decimals";
    EXPECT_EQ(p->FQVFRefundUSD, Currency::FromDouble(column("qvfrefund").toDouble()));
    EXPECT_EQ(p->FRanking80, column("ranking80").toInt());
    EXPECT_EQ(p->FDTBRGSEN, column("dtbrgsen").toInt());
    EXPECT_EQ(p->FWeight2, column("weight2").toDouble());
    EXPECT_EQ(p->FLastTimeOnCourt, column("lasttimeoncourt").toDouble());
    EXPECT_EQ(p->FOnlineEntryInfo, column("onlineentryinfo").toString());
    EXPECT_EQ(p->FValidationFlags, column("validationflags").toInt());
    EXPECT_TRUE(p->FMemberShipCompleted);
}

// The load trims all four texts, but applies the tournament's formats to the last and first name
// only.
TEST_F(PlayerTableTest, LoadTrimsNamesAndAppliesTheTournamentsNameFormats)
{
    struct Case {
        int LastFormat, FirstFormat;
        const char *Name, *FirstName, *MiddleName, *MemberID;
        const char *WantName, *WantFirstName;
    };
    // Both formats use the same numbers: 0 leaves the name as it is, 1 capitalises each part and 2
    // puts all of it in capitals. The second case turns " van dijk " into "VAN DIJK" with 2 and
    // "ANNA maria" into "Anna Maria" with 1; in the third, a part also starts after an apostrophe.
    const Case cases[] = {
        {0, 0, "  Smith \t", " john ", "  ", " 123 ", "Smith", "john"},
        {2, 1, " van dijk ", "ANNA maria", " Paul ", "\t007", "VAN DIJK", "Anna Maria"},
        {1, 2, "o'NEILL", "bo", "", "", "O'Neill", "BO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FTournament.Clear();
        Exec(QStringLiteral("delete from player"));
        // The formats must be set before Load, because the names are changed while the rows are
        // read.
        FTournament.FLastNameFormat = c.LastFormat;
        FTournament.FFirstNameFormat = c.FirstFormat;
        // The row is written through the query's fields instead of an SQL text, so the apostrophe
        // in o'NEILL and the tabs need no quoting.
        TDBQuery insert(&FModule.ADOConnection1);
        insert.SetSQL(QStringLiteral("select * from player"));
        insert.Open();
        insert.Append();
        insert.FieldByName(QStringLiteral("name")).SetAsString(QString::fromLatin1(c.Name));
        insert.FieldByName(QStringLiteral("firstname")).SetAsString(QString::fromLatin1(c.FirstName));
        insert.FieldByName(QStringLiteral("middlename")).SetAsString(QString::fromLatin1(c.MiddleName));
        insert.FieldByName(QStringLiteral("memberid")).SetAsString(QString::fromLatin1(c.MemberID));
        insert.Post();
        Load();
        ASSERT_EQ(FTournament.Players->Count(), 1);
        EXPECT_EQ(Player(0)->FName, QString::fromLatin1(c.WantName));
        EXPECT_EQ(Player(0)->FFirstName, QString::fromLatin1(c.WantFirstName));
        EXPECT_EQ(Player(0)->FMiddleName, QString::fromLatin1(c.MiddleName).trimmed());
        // Trimming is all that happens to the member id: "\t007" becomes "007" and keeps its
        // zeros, since it is a text and not a number.
        EXPECT_EQ(Player(0)->FMemberID, QString::fromLatin1(c.MemberID).trimmed());
    }
}

TEST_F(PlayerTableTest, LoadTakesBirthDatesWithoutTimeAndAFutureYearACenturyEarlier)
{
    // The clock is fixed at 1 June 2026 because the rule depends on the current year; with the
    // real clock the expected dates would change over time.
    ScopedClock clock(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    const auto day = [](int y, int m, int d) { return QString::number(EncodeDate(y, m, d), 'f', 0); };
    struct Case {
        QString Stored; // SQL value of dob
        TDateTime Want;
    };
    // The years are compared, not the dates: 31 December 2026 lies after the fixed day but stays,
    // while 2 January 2027 becomes 1927. Just one century is taken off, so 2400 becomes 2300,
    // still in the future. A stored .75, which is 18:00, is dropped, and NULL and 0 both load as
    // 0.
    const Case cases[] = {
        {QStringLiteral("NULL"), 0},
        {QStringLiteral("0"), 0},
        {day(1990, 5, 4) + QStringLiteral(".75"), EncodeDate(1990, 5, 4)},
        {day(2026, 12, 31), EncodeDate(2026, 12, 31)},
        {day(2027, 1, 2), EncodeDate(1927, 1, 2)},
        // A leap day whose year a century earlier has none stays in February.
        {day(2400, 2, 29), EncodeDate(2300, 2, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored.toStdString());
        FTournament.Clear();
        Exec(QStringLiteral("delete from player"));
        Exec(QStringLiteral("insert into player (name, dob) values ('x', %1)").arg(c.Stored));
        Load();
        ASSERT_EQ(FTournament.Players->Count(), 1);
        EXPECT_EQ(Player(0)->FDateOfBirth, c.Want);
    }
}

// The picture is looked up as the trimmed member id plus ".jpg" in the tournament's picture
// directory and is taken only below a size limit. A missing, oversized or unnamed picture leaves
// the player with an empty one and does not stop the load.
TEST_F(PlayerTableTest, LoadTakesThePictureTheMemberIdNamesWhenBelowTheSizeLimit)
{
    QDir(FDir.path()).mkdir(QStringLiteral("pictures"));
    // The directory carries its closing slash, since file names are simply appended to it.
    FTournament.FPictureDir = FDir.filePath(QStringLiteral("pictures")) + QLatin1Char('/');
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A real JPEG is needed because the picture has to decode. If the image library cannot write
    // the format, the test stops here instead of failing on each case.
    ASSERT_TRUE(image.save(&buffer, "JPG"));
    // Pads the JPEG with zero bytes to the exact size asked for, which must not be smaller than
    // the image itself. The EDGE case shows that the padding does not keep the picture from
    // decoding.
    const auto write = [&](const char* name, qsizetype size) {
        QFile f(FTournament.FPictureDir + QLatin1String(name) + QStringLiteral(".jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg + QByteArray(size - jpeg.size(), '\0'));
    };
    write("M1", jpeg.size());
    // The limit lies at 70 * 1024 = 71680 bytes and is exclusive: 71679 is the largest size that
    // loads, and 71680 the first that is refused.
    write("EDGE", 71679);
    write("BIG", 71680);
    struct Case {
        const char* MemberID;
        bool Loaded;
    };
    const Case cases[] = {{" M1 ", true}, {"EDGE", true}, {"BIG", false}, {"NONE", false}, {"", false}};
    for (const Case& c : cases)
        Exec(QStringLiteral("insert into player (name, memberid) values ('p', '%1')").arg(QLatin1String(c.MemberID)));
    Load();
    for (int i = 0; const Case& c : cases) {
        SCOPED_TRACE(c.MemberID);
        // FPicture is dereferenced for every player, including those without a file, so "no
        // picture" means an empty image and not a null pointer.
        EXPECT_EQ(!Player(i++)->FPicture->isNull(), c.Loaded);
    }
}

// For each edition the test appends a full player, overwrites a full row with an empty player and
// then saves both again unchanged. Together these show which columns are written, that values
// survive, and that an unchanged save costs no write.
TEST_F(PlayerTableTest, RowSaveWritesTheColumnsOfTheEditionOnly)
{
    struct Case {
        int Edition;
        const QString& Select;
        const QStringList& Columns;
    };
    for (const Case& c : {Case{6, FederationSelect, SaveFederation}, Case{0, OtherSelect, SaveOther}}) {
        SCOPED_TRACE(c.Edition);
        ScopedEdition edition(c.Edition);
        StartAgain();
        InsertFullRow(1);
        InsertFullRow(99); // the same values, to compare with
        Load();
        const QStringList mapped = MappedColumns();
        // The mapped columns that this edition must leave alone.
        const QStringList others = Without(mapped, c.Columns);

        // A player without a row is appended; only the edition's columns are written.
        TPlayer* full = Player(0);
        // With id -1 the select finds no row, so the save appends one. That is also why the
        // expected statement ends in -1.
        full->SetID(-1);
        {
            // Each trace lives in its own block, so it sees the statements of one save only.
            StatementTrace trace(FModule.ADOConnection1);
            FModule.SavePlayer(full);
            EXPECT_EQ(trace.Starting(QStringLiteral("SELECT id")),
                      QStringList{TranslateSql(c.Select + QStringLiteral("-1"))});
        }
        const int appended = full->ID();
        EXPECT_GT(appended, 99);
        // The new row equals row 1 in every column of the edition, so the values came through load
        // and save intact; the next line shows that the remaining columns stayed NULL.
        EXPECT_EQ(Differing(appended, 1, c.Columns), QStringList());
        EXPECT_EQ(NonNull(appended, others), QStringList());

        // Saving an empty player over row 1 edits that row: the edition's columns take the empty values
        // (an empty reference NULL), the others keep what the file has.
        TPlayer* empty = FTournament.Players->Add();
        empty->SetID(1);
        {
            StatementTrace trace(FModule.ADOConnection1);
            FModule.SavePlayer(empty);
            EXPECT_EQ(trace.Starting(QStringLiteral("SELECT id")),
                      QStringList{TranslateSql(c.Select + QStringLiteral("1"))});
        }
        EXPECT_EQ(empty->ID(), 1);
        // Row 99 still holds what row 1 held before the save, so the columns that now differ are
        // the ones written. This works because a full row has no 0, empty or false value that an
        // empty player could overwrite unnoticed. Both lists are sorted because one follows the
        // table and the other this file.
        QStringList changed = Differing(1, 99, mapped), written = c.Columns;
        changed.sort();
        written.sort();
        EXPECT_EQ(changed, written);
        EXPECT_EQ(Scalar(QStringLiteral("select country is null from player where id=1")).toInt(), 1);
        EXPECT_EQ(Scalar(QStringLiteral("select name from player where id=1")).toString(), QString());

        // Nothing changed: nothing is written, not even the empty country over its NULL.
        ExpectWritesNothing([&] {
            FModule.SavePlayer(empty);
            FModule.SavePlayer(full);
        });
        // Rows 1 and 99 and the appended one: the repeated saves added none.
        EXPECT_EQ(Count(QStringLiteral("player")), 3);
    }
}

TEST_F(PlayerTableTest, MoneyWithFourDecimalsSurvivesARowSaveAndAReload)
{
    // Edition 0 is needed here because the federation save does not write the discount.
    ScopedEdition edition(0);
    TPlayer* p = FTournament.Players->Add();
    p->FDiscount = Currency::FromRaw(123457); // 12.3457
    // Minus five ten-thousandths is -0.0005, which rounding to cents would turn into zero; the
    // sign is checked along with it.
    p->FTotalPrizeMoneyPaid = Currency::FromRaw(-5);
    FModule.SavePlayer(p);
    // Empties the model, so the values checked below can come only from the file.
    FTournament.Clear();
    Load();
    ASSERT_EQ(FTournament.Players->Count(), 1);
    EXPECT_EQ(Player(0)->FDiscount.Raw(), 123457);
    EXPECT_EQ(Player(0)->FTotalPrizeMoneyPaid.Raw(), -5);
}

// The weighing columns are not in the federation list. They are written under edition 6 only when
// the tournament's sport is judo, in addition to the usual columns.
TEST_F(PlayerTableTest, AFederationEditionRunningAJudoFileKeepsTheWeighingsOfARowSave)
{
    ScopedEdition edition(6);
    // The sport is set on FTournament further down; this makes sure that code reading it through
    // the global Tournament sees the same object.
    ASSERT_EQ(Tournament, &FTournament);
    struct Case {
        TSport Sport;
        bool Kept;
    };
    for (const Case& c : {Case{spJudo, true}, Case{0, false}}) {
        SCOPED_TRACE(c.Sport);
        StartAgain();
        FTournament.FSport = c.Sport;
        TPlayer* p = FTournament.Players->Add();
        p->FEntryWeight = 66;
        p->FWeight = 65.5;
        p->FWeightChecked = true;
        FModule.SavePlayer(p);
        auto column = [&](const char* name) { return Value(QStringLiteral("player"), p->ID(), QLatin1String(name)); };
        // Without judo the columns were never written, and their NULL reads as 0 here.
        EXPECT_EQ(column("entryweight").toDouble(), c.Kept ? 66 : 0);
        EXPECT_EQ(column("weight").toDouble(), c.Kept ? 65.5 : 0);
        EXPECT_EQ(column("weightchecked").toInt(), c.Kept ? 1 : 0);
        // The federation's own columns are still written.
        p->FTaxPercentage = 30;
        // The player has its id by now, so this save edits the existing row and shows that the
        // weighings do not replace the edition's own columns.
        FModule.SavePlayer(p);
        EXPECT_EQ(Scalar(QStringLiteral("select taxpercentage from player where id=%1").arg(p->ID())).toInt(), 30);
    }
    // Puts the sport back to 0, the value of the second case, before the fixture is torn down.
    FTournament.FSport = 0;
}

TEST_F(PlayerTableTest, DeleteRemovesTheRowOfTheIdAndRunsNothingForIdZero)
{
    Exec(QStringLiteral("insert into player (id, name) values (4, 'a')"));
    Exec(QStringLiteral("insert into player (id, name) values (5, 'b')"));
    struct Case {
        int ID;
        int StatementsRun;
        int RowsLeft;
    };
    // Id 0 runs no statement at all. Id -1 does run one, which matches nothing, so two rows
    // remain; id 4 removes its row. The cases share one table, so the one that deletes has to come
    // last.
    for (const Case& c : {Case{0, 0, 2}, Case{-1, 1, 2}, Case{4, 1, 1}}) {
        SCOPED_TRACE(c.ID);
        TPlayer* p = FTournament.Players->Add();
        p->SetID(c.ID);
        StatementTrace trace(FModule.ADOConnection1);
        FModule.DeletePlayer(p);
        const QStringList deletes = trace.Starting(QStringLiteral("delete"));
        EXPECT_EQ(deletes.size(), c.StatementsRun);
        // first() may not be called on an empty list, which is what id 0 gives.
        if (c.StatementsRun) {
            EXPECT_EQ(deletes.first(), TranslateSql(QStringLiteral("delete from player where id= %1").arg(c.ID)));
        }
        EXPECT_EQ(Count(QStringLiteral("player")), c.RowsLeft);
    }
}

// Adds one helper that runs a batch and keeps the text and the columns of its two statements for
// further checks. It inserts rows 1 and 99 itself, so the table must be empty at each call; tests
// that call it repeatedly use StartAgain.
class PlayerBatchTest : public PlayerTableTest {
  protected:
    // Runs the batch on an empty player over the full row 1 and a new empty player, and returns the
    // columns of the UPDATE and of the INSERT statement; checks that the statements changed exactly
    // those columns.
    void Write(TPlayerListType type, const QStringList& want)
    {
        InsertFullRow(1);
        InsertFullRow(99);
        TPlayer* existing = FTournament.Players->Add();
        // The player with id 1 has a row and leads to the UPDATE; the second one keeps the id of a
        // new player and leads to the INSERT.
        existing->SetID(1);
        TPlayer* fresh = FTournament.Players->Add();
        TPlayerList list;
        list.Add(existing);
        list.Add(fresh);
        // The trace starts after the rows are in, so the INSERT statements of the setup are not
        // among those it returns.
        StatementTrace trace(FModule.ADOConnection1);
        FModule.WritePlayerBatch(list, type);
        const QStringList updates = trace.Starting(QStringLiteral("UPDATE [player]"));
        const QStringList inserts = trace.Starting(QStringLiteral("INSERT INTO [player]"));
        const QStringList mapped = MappedColumns();
        // An empty list means that the type writes nothing: no statement runs, the new player gets
        // no id and row 1 still equals row 99.
        if (want.isEmpty()) {
            EXPECT_TRUE(updates.isEmpty());
            EXPECT_TRUE(inserts.isEmpty());
            EXPECT_EQ(fresh->ID(), -1);
            EXPECT_EQ(Differing(1, 99, mapped), QStringList());
            return;
        }
        // Exactly one statement of each kind is expected. A failed ASSERT leaves only this helper
        // and not the calling test, which goes on with whatever the members hold.
        ASSERT_EQ(updates.size(), 1);
        ASSERT_EQ(inserts.size(), 1);
        FUpdate = updates.first();
        FInsert = inserts.first();
        FUpdateColumns = StatementColumns(FUpdate);
        FInsertColumns = StatementColumns(FInsert);
        // Every column of the set is written, whatever the file held; no other is.
        QStringList sortedWant = want;
        sortedWant.sort();
        QStringList changed = Differing(1, 99, mapped);
        changed.sort();
        EXPECT_EQ(changed, sortedWant);
        ASSERT_GT(fresh->ID(), 99);
        QStringList stored = NonNull(fresh->ID(), mapped);
        stored.sort();
        // Empty values are stored as such, not as NULL; only the empty references are NULL.
        static const QStringList references = Names("club country county rankingcountry paraclass");
        // All fields of the new player are empty, so the columns found here were written as 0,
        // false or an empty text. The references are taken out of the expectation because an empty
        // one is stored as NULL.
        EXPECT_EQ(stored, Without(sortedWant, references));
    }
    // Filled by Write only after its checks on the number of statements have passed; otherwise
    // they keep their earlier contents.
    QString FUpdate, FInsert;
    QStringList FUpdateColumns, FInsertColumns;
};

// Checks the columns of each list type, and how organisation and profile flags extend them. Order
// counts too: the statements must name the columns in the order given here.
TEST_F(PlayerBatchTest, EachListTypeWritesItsColumnSet)
{
    // The set is split in two because the optional groups come between the halves. For an import
    // they follow at the end.
    const QStringList validateHead =
        Names("name firstname middlename memberid foreignid dob gender country validationflags concurrency");
    const QStringList validateTail =
        Names("club county address address2 address3 postalcode city state phone office mobile email validated");
    const QStringList importSet =
        Names("memberid foreignid name firstname middlename dob gender address address2 address3 postalcode city "
              "state country phone office mobile email memo backnr club county ranking1 ranking2 ranking3 points1 "
              "points2 points3 entrydate bankaccount bankaccountname entryweight discount validated "
              "validationflags qvfflagshandled");
    // Group A depends on the organisation: it is present for 41, 83, 102, 126 and 141 and absent
    // for 0. Group B follows the Asian-names flag and group C the para-classes flag.
    const QStringList groupA = Names("hasolaccount membershipcompleted qvfidobtained onsiteiosfee");
    const QStringList groupB = Names("asianname");
    const QStringList groupC = Names("paraclass paraclassstatus");
    const QStringList ranking =
        Names("ranking1 ranking2 ranking3 points1 points2 points3 ranking12 ranking14 ranking16 ranking18 ranking35 "
              "ranking40 ranking45 ranking50 ranking55 ranking60 ranking65 ranking70 ranking75 ranking80");
    // The validation reports gender, date of birth and club as updated, so they are written everywhere.
    const QStringList validateDBAll = Names("gender dob club");
    // Only organisation 52 adds the ranking columns; in the case with 41 the set stays at gender,
    // dob and club.
    const QStringList validateDB =
        validateDBAll + Names("ranking1 ranking2 rankingstatus dtbrlj dtbrlu dtbrla dtbrls dtbrgjuak dtbrgsen "
                              "numwins nummatches");
    struct Case {
        const char* Name;
        TPlayerListType Type;
        int Organization;
        bool Asian, Para;
        QStringList Columns;
    };
    // The ranking and check-in cases switch both flags on and still expect no extra group: only
    // the validate and import sets take them.
    const Case cases[] = {
        {"validate", pltValidate, 0, false, false, validateHead + validateTail},
        {"validate, all groups", pltValidate, 41, true, true, validateHead + groupA + groupB + groupC + validateTail},
        {"validate, group A", pltValidate, 126, false, false, validateHead + groupA + validateTail},
        {"import", pltImport, 0, false, false, importSet},
        {"import, groups A and B", pltImport, 141, true, false, importSet + groupA + groupB},
        {"import, groups A and C", pltImport, 83, false, true, importSet + groupA + groupC},
        {"import, group A", pltImport, 102, false, false, importSet + groupA},
        {"ranking", pltRanking, 41, true, true, ranking},
        {"player database, organisation 52", pltValidateDB, 52, false, false, validateDB},
        {"player database, other organisation", pltValidateDB, 41, false, false, validateDBAll},
        {"check-in", pltCheckIn, 0, true, true, {QStringLiteral("checkedin")}},
        {"weigh-in", pltWeightCheck, 0, false, false, {QStringLiteral("weightchecked")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartAgain();
        FTournament.FOrganization = c.Organization;
        ScopedProfileFlags flags(c.Asian, c.Para);
        // Cleared for each case, so that a Write that stops early cannot leave the columns of the
        // previous case to be compared.
        FUpdateColumns.clear();
        FInsertColumns.clear();
        Write(c.Type, c.Columns);
        if (!c.Columns.isEmpty()) {
            // Write compared sorted lists with the changes in the table; this comparison is on the
            // statement's own order.
            EXPECT_EQ(FUpdateColumns, c.Columns);
            EXPECT_EQ(FInsertColumns, c.Columns);
        }
    }
}

// Pins the complete text of both statements, including the line breaks and spaces, for the
// smallest column set. The expected text goes through TranslateSql as well, because the trace
// shows the translated form.
TEST_F(PlayerBatchTest, CheckInStatementsAreExactAndANewPlayerGetsOnlyThatColumn)
{
    Write(pltCheckIn, {QStringLiteral("checkedin")});
    EXPECT_EQ(FUpdate, TranslateSql(QStringLiteral(
                           "UPDATE [player] SET \r\n[checkedin] = @checkedin \r\nWHERE ([id] = @id) ;")));
    EXPECT_EQ(FInsert,
              TranslateSql(QStringLiteral("INSERT INTO [player] \r\n ([checkedin])\r\n VALUES \r\n(@checkedin);")));
}

// These types get every mapped column. The first half proves that with an empty player, the second
// that each value lands in its own column.
TEST_F(PlayerBatchTest, TheListTypesNoOperationUsesWriteTheWholeRow)
{
    for (const TPlayerListType type : {pltKNLTBCheck, pltQVFImport, pltComplete}) {
        SCOPED_TRACE(int(type));
        StartAgain();
        Write(type, MappedColumns());

        // Every value of a loaded player reaches its own column.
        StartAgain();
        // An empty player cannot reveal two swapped columns, as both would be written empty. In a
        // full row the numbers and texts differ from column to column, so a swap shows as a
        // difference from row 1.
        InsertFullRow(1);
        Load();
        TPlayer* copy = Player(0);
        // Turns the loaded player into a new one, so the batch inserts a second row that can be
        // compared with the first.
        copy->SetID(-1);
        TPlayerList list;
        list.Add(copy);
        FModule.WritePlayerBatch(list, type);
        EXPECT_EQ(Differing(1, copy->ID(), MappedColumns()), QStringList());
    }
}

} // namespace
