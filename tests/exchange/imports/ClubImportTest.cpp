// The club import: rows with a club name staged untrimmed, districts found by code before name, clubs added
// once and counted, and a failing write that leaves the file and the model as they were.
#include "ImportFileFixture.h"

#include "exchange/imports/ImportClub.h"
#include "exchange/imports/ImportExcel.h"
#include "model/players/Clubs.h"
#include "tests/support/ScriptedPrompter.h"

namespace {
class ClubImportTest : public ImportFileTest {
  protected:
    // Reads the rows with every field in the column of its default heading.
    void Stage(const std::vector<TTestRow>& rows)
    {
        ASSERT_TRUE(FExcel.OpenFile(Workbook(rows)));
        TClubImportColumns columns;
        for (int f = 0; f < ClubImportFieldCount; ++f)
            columns[size_t(f)] = FExcel.ColByName(QLatin1String(ClubImportFields()[size_t(f)].DefaultName));
        ReadClubRows(FExcel, columns, FRows);
    }
    TDistrict* AddDistrict(const QString& name, const QString& code)
    {
        TDistrict* d = FTournament.Districts->Add();
        d->FName = name;
        d->FCode = code;
        d->Save();
        return d;
    }
    TExcelImport FExcel;
    TImportPlayers FRows;
    ScopedPrompter FPrompter;
};

const TTestRow Header = {"Club ID", "Club", "District", "District Code", "Country", "Phone", "E-mail", "Contact"};
} // namespace

TEST_F(ClubImportTest, RowsWithoutAClubNameAreLeftOutAndValuesKeptAsRead)
{
    Stage({Header, {"1", " Rot ", " North"}, {"2", "  "}, {"3"}, {"4", "Blau", "", "", "", "555", "b@x.org", "Eva"}});
    ASSERT_EQ(FRows.Count(), 2);
    EXPECT_EQ(FRows.Items(0)->Club, " Rot ");
    EXPECT_EQ(FRows.Items(0)->FirstName, " North");
    EXPECT_EQ(FRows.Items(1)->MemberID, "4");
    EXPECT_EQ(FRows.Items(1)->PhoneHome, "555");
    EXPECT_EQ(FRows.Items(1)->Email, "b@x.org");
    EXPECT_EQ(FRows.Items(1)->Name, "Eva");

    // Without a club column nothing is staged.
    TClubImportColumns none;
    none.fill(-1);
    none[cifClubID] = 0;
    ReadClubRows(FExcel, none, FRows);
    EXPECT_EQ(FRows.Count(), 0);
}

TEST_F(ClubImportTest, DistrictCodeBeatsNameAndExistingClubsAreCountedUpdated)
{
    TDistrict* north = AddDistrict("North", "N1");
    TClub* existing = FTournament.Clubs->Add();
    existing->FName = "Old Club";
    existing->FClubID = "77";
    existing->FCity = "Kept";
    existing->Save();
    ASSERT_GT(FTournament.Countries->Count(), 1);
    const TCountry* byCode = FTournament.Countries->GetItem(0);
    const TCountry* byName = FTournament.Countries->GetItem(1);

    Stage({Header,
           {"10", "New Club", "Other Name", "N1", byCode->FCode, "555", "new@club.org", "Eva"},
           {"77", "Renamed", "South", "S9", "", "", "", ""}});
    TClubImportCounts counts;
    QList<int> progress;
    ASSERT_TRUE(ImportClubRows(FRows, counts, [&](int index, const TClubImportCounts&) { progress << index; }));
    EXPECT_EQ(ClubImportStatus(counts), "Status: 1 clubs added, 1 clubs updated.");
    EXPECT_EQ(progress, QList<int>({0, 1}));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();

    TClub* added = FTournament.Clubs->FindClubID("10");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->FDistrict, north);
    EXPECT_EQ(added->FCountry, byCode);
    EXPECT_EQ(existing->FName, "Old Club") << "an existing club is left as it is";
    // The district of the second row is made even though its club existed.
    ASSERT_NE(FTournament.Districts->FindDistrictCode("S9"), nullptr);

    // Everything reached the file, the new club whole.
    EXPECT_EQ(Rows(QStringLiteral("select name, clubid, district, countryid, phone, email, contact from club where "
                                  "clubid='10'")),
              QList<QStringList>({{"New Club", "10", QString::number(north->ID()), QString::number(byCode->ID()),
                                   "555", "new@club.org", "Eva"}}));
    EXPECT_EQ(Count("club"), 2);
    EXPECT_EQ(FirstColumn("select name from district order by id"), QStringList({"North", "South"}));
    EXPECT_EQ(Value("club", existing->ID(), "name").toString(), "Old Club");

    // A country named in full finds it too; one that matches nothing leaves none.
    Stage({Header, {"11", "Named", "", "", byName->FName}, {"12", "Nowhere", "", "", "Atlantis"}});
    ASSERT_TRUE(ImportClubRows(FRows, counts));
    EXPECT_EQ(FTournament.Clubs->FindClubID("11")->FCountry, byName);
    EXPECT_EQ(FTournament.Clubs->FindClubID("12")->FCountry, nullptr);
}

TEST_F(ClubImportTest, DistrictByNameIsMadeOnceAndACodeAloneGivesNone)
{
    Stage({Header, {"1", "A", "West", ""}, {"2", "B", "west", ""}, {"3", "C", "", "Z0"}});
    TClubImportCounts counts;
    ASSERT_TRUE(ImportClubRows(FRows, counts));
    EXPECT_EQ(counts.Added, 3);
    ASSERT_EQ(FTournament.Districts->Count(), 1);
    TDistrict* west = FTournament.Districts->GetItem(0);
    EXPECT_EQ(FTournament.Clubs->FindClubID("1")->FDistrict, west);
    EXPECT_EQ(FTournament.Clubs->FindClubID("2")->FDistrict, west);
    EXPECT_EQ(FTournament.Clubs->FindClubID("3")->FDistrict, nullptr);
    EXPECT_EQ(Count("district"), 1);
    // A club already in the tournament by name is not made again.
    Stage({Header, {"", "a"}});
    ASSERT_TRUE(ImportClubRows(FRows, counts));
    EXPECT_EQ(counts.Added, 0);
    EXPECT_EQ(counts.Updated, 1);
    EXPECT_EQ(Count("club"), 3);
}

TEST_F(ClubImportTest, AFailedSaveLeavesTheFileWithoutAnyOfTheImportAndTheModelEqualToIt)
{
    AddDistrict("North", "N1");
    TClub* before = FTournament.Clubs->Add();
    before->FName = "Before";
    before->Save();
    const int beforeID = before->ID();
    // The file refuses the second new club.
    Exec(QStringLiteral("create trigger refuse_second before insert on club when new.name = 'Second' "
                        "begin select raise(abort, 'the disk is full'); end"));
    Stage({Header, {"1", "First", "East", "E1"}, {"2", "Second", "North", "N1"}, {"3", "Third", "South", ""}});
    TClubImportCounts counts;
    EXPECT_FALSE(ImportClubRows(FRows, counts));

    EXPECT_EQ(FirstColumn("select name from club"), QStringList({"Before"}));
    EXPECT_EQ(FirstColumn("select name from district"), QStringList({"North"}));
    // The model was read again from the file.
    ASSERT_EQ(FTournament.Clubs->Count(), 1);
    EXPECT_EQ(FTournament.Clubs->GetItem(0)->FName, "Before");
    ASSERT_EQ(FTournament.Districts->Count(), 1);
    EXPECT_EQ(FTournament.Districts->GetItem(0)->FName, "North");
    EXPECT_EQ(FTournament.Clubs->GetItem(0)->ID(), beforeID);
    ASSERT_FALSE(FPrompter->Messages.isEmpty());
    EXPECT_TRUE(FPrompter->Messages.last().startsWith("The import could not be completed, and nothing of it was "
                                                      "written:"))
        << FPrompter->Messages.last().toStdString();
    EXPECT_FALSE(FModule.ADOConnection1.TransactionLevel() > 0);

    // With the file writable again the same rows go in whole.
    Exec(QStringLiteral("drop trigger refuse_second"));
    ASSERT_TRUE(ImportClubRows(FRows, counts));
    EXPECT_EQ(Count("club"), 4);
    EXPECT_EQ(FirstColumn("select name from district order by id"), QStringList({"North", "East", "South"}));
}
