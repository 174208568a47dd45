// The country table by sport, edition and organisation, and the fixed county table.
#include "model/core/Countries.h"

#include <gtest/gtest.h>

namespace {

// Checks the country and county tables twice: first as plain rows built from sport, edition and
// organisation, then as the records that FillCountries and FillCounties put into the open
// tournament. Rows are found by number here or by code with the helper below. This one returns
// null when the number is absent, which tests use to prove a row is left out. The pointer goes
// into the caller's list and is good only while that list lives unchanged.
const TCountryRow* ByNo(const QList<TCountryRow>& rows, int no)
{
    for (const TCountryRow& r : rows)
        if (r.No == no)
            return &r;
    return nullptr;
}

// Collects every match rather than the first, so a test can show that a code occurs exactly once
// or not at all. The pointers go into rows, as with ByNo.
QList<const TCountryRow*> ByCode(const QList<TCountryRow>& rows, const QString& code)
{
    QList<const TCountryRow*> found;
    for (const TCountryRow& r : rows)
        if (r.Code == code)
            found.append(&r);
    return found;
}

TEST(CountryRows, CountsBySportEditionAndOrganisation)
{
    struct Case {
        TSport sport;
        int edition;
        int organization;
        int count;
        int last;
    };
    // The last number exceeds the count because numbers are skipped. Tennis in edition 6 ends at
    // 251 but lacks 247, 248 and 250, which leaves 248 rows.
    const Case cases[] = {
        {0, 6, 0, 248, 251},                         // tennis: QVF row and the tennis federation row
        {2, 0, 0, 267, 270},                         // badminton: its own rows up to Ynys Mon, no QVF row
        {2, 6, 0, 268, 270},                         // ... and with the QVF row in a federation edition
        {0, 0, 0, 247, 251},                         // tennis in the general edition: no QVF row
        {0, 0, 83, 248, 251},                        // ... unless the organisation has it
        {0, 0, 141, 248, 251},  {1, 0, 0, 247, 252}, // squash: its own federation row
        {3, 5, 0, 247, 249},                         // table tennis: only the QVF row beside the fixed ones
        {13, 0, 102, 247, 249},
    };
    for (const Case& c : cases) {
        const QList<TCountryRow> rows = CountryRows(c.sport, c.edition, c.organization);
        SCOPED_TRACE(testing::Message() << "sport " << int(c.sport) << " edition " << c.edition << " organisation "
                                        << c.organization);
        EXPECT_EQ(rows.size(), c.count);
        EXPECT_EQ(rows.last().No, c.last);
        // Strictly rising numbers rule out duplicates as well as disorder, so a right count cannot
        // hide a row given twice.
        for (int i = 1; i < rows.size(); ++i)
            EXPECT_LT(rows[i - 1].No, rows[i].No);
    }
}

TEST(CountryRows, TennisInTheSeniorsEdition)
{
    const QList<TCountryRow> rows = CountryRows(0, 6, 0);
    EXPECT_EQ(rows.first().No, 1);
    EXPECT_EQ(rows.first().Name, "Afghanistan");
    EXPECT_EQ(rows.last().Name, "Russian Tennis Federation");
    EXPECT_EQ(rows.last().Code, "RTF");
    const TCountryRow* qvf = ByNo(rows, 244);
    ASSERT_TRUE(qvf);
    // The trailing space belongs to the stored name; trimming it would fail here.
    EXPECT_EQ(qvf->Name, "QVF ");
    EXPECT_EQ(qvf->Code, "QVF");
    const QList<const TCountryRow*> faroe = ByCode(rows, "FRO");
    ASSERT_EQ(faroe.size(), 1);
    EXPECT_EQ(faroe[0]->Name, "Faroe Islands");
    EXPECT_EQ(faroe[0]->No, 201);
    // Row 201 has a code per sport: FRO here, FAE in badminton and FAR in table tennis.
    EXPECT_TRUE(ByCode(rows, "FAE").isEmpty());
    EXPECT_EQ(ByNo(rows, 235)->Name, "French Polynesia");
    EXPECT_EQ(ByNo(rows, 235)->Code, "PYF");
    EXPECT_EQ(ByNo(rows, 209)->Code, "ANU");
    // Gaps in the numbering, among them 247 and 253, which badminton does have.
    for (int absent : {247, 248, 250, 252, 253})
        EXPECT_FALSE(ByNo(rows, absent)) << absent;
}

TEST(CountryRows, BadmintonCodesAndItsOwnRows)
{
    const QList<TCountryRow> rows = CountryRows(2, 0, 0);
    EXPECT_EQ(ByNo(rows, 235)->Name, "Tahiti");
    EXPECT_EQ(ByNo(rows, 235)->Code, "TAH");
    // Badminton changes the name and code of this row, but its ISO code stays that of French
    // Polynesia.
    EXPECT_EQ(ByNo(rows, 235)->ISOCode, "PYF");
    EXPECT_EQ(ByNo(rows, 180)->Code, "TPE");
    const TCountryRow* taipei = ByNo(rows, 247);
    ASSERT_TRUE(taipei);
    EXPECT_EQ(taipei->Name, "Chinese Taipei");
    // The dot keeps this code apart from the plain TPE of row 180, so both rows can be told apart
    // by code.
    EXPECT_EQ(taipei->Code, "TPE.");
    EXPECT_EQ(taipei->ISOCode, "TWN");
    EXPECT_EQ(taipei->OrvaneCode, "CTU");
    EXPECT_EQ(ByNo(rows, 202)->Code, "GRL");
    EXPECT_EQ(ByNo(rows, 210)->Code, "NCL");
    EXPECT_EQ(ByNo(rows, 201)->Code, "FAE");
    // Rows 244 and 251 depend on edition, organisation or sport, and neither applies to badminton
    // in the general edition.
    EXPECT_FALSE(ByNo(rows, 244));
    EXPECT_FALSE(ByNo(rows, 251));
    EXPECT_EQ(ByNo(rows, 253)->Name, "Wallis and Futuna");
    EXPECT_EQ(ByNo(rows, 255)->Name, "MOROCCO Independent");
    EXPECT_EQ(ByNo(rows, 255)->Code, "MIN");
    const TCountryRow* last = ByNo(rows, 270);
    EXPECT_EQ(last->Name, "Ynys Mon");
    EXPECT_EQ(last->Code, "YNM");
    EXPECT_EQ(last->ISOCode, "YNM");
    EXPECT_EQ(last->OrvaneCode, "YNM");
}

TEST(CountryRows, TableTennisCodes)
{
    const QList<TCountryRow> rows = CountryRows(3, 6, 0);
    EXPECT_EQ(ByNo(rows, 201)->Code, "FAR");
    EXPECT_EQ(ByNo(rows, 209)->Code, "AIA");
    // Only the display code changes with the sport; the Orvane code is still ANU.
    EXPECT_EQ(ByNo(rows, 209)->OrvaneCode, "ANU");
    EXPECT_EQ(ByNo(rows, 202)->Code, "GLD");
    EXPECT_EQ(ByNo(rows, 210)->Code, "CAL");
}

TEST(CountryRows, CodesOwnCodesAndIsoCodes)
{
    const QList<TCountryRow> rows = CountryRows(0, 6, 0);
    // Three codes are kept apart because they can differ: row 76 has GIN, GIN and GUI, while row
    // 71 has GER, DEU and GER. An empty ISO code is expected where the row has none, as for
    // England.
    struct Expect {
        int no;
        const char* name;
        const char* code;
        const char* iso;
        const char* own;
    };
    const Expect expected[] = {
        {2, "Netherlands Antilles", "AHO", "ANT", "AHO"},
        {57, "England", "ENG", "", "ENG"},
        {71, "Germany", "GER", "DEU", "GER"},
        {76, "Guinee", "GIN", "GIN", "GUI"},
        {109, "Lebanon", "LBN", "LBN", "LIB"},
        {131, "Netherlands", "NED", "NLD", "NED"},
        {147, "Korea, Dem. People's Rep.", "PRK", "PRK", "PRK"},
        {150, "Romania", "ROU", "ROU", "ROM"},
        {158, "Singapore", "SGP", "SGP", "SIN"},
        {181, "Trinidad and Tobago", "TTO", "TTO", "TRI"},
        {200, "Gibraltar", "GIB", "GIB", "GIB"},
        {201, "Faroe Islands", "FRO", "FRO", "FRO"},
        {202, "Greenland", "GLD", "GRL", "GLD"},
        {210, "New Caledonia", "CAL", "NCL", "NCL"},
        {215, "French Guiana", "FGU", "GUF", "GUF"},
        {222, "Montenegro", "MNE", "MNE", "MGO"},
        {230, "Turks & Caicos Islands", "TKS", "TCA", "TKS"},
        {239, "Kosovo", "KOS", "XKX", "KOS"},
        {240, "Curaçao ", "CUW", "CUW", "CUW"},
        {241, "Bonaire ", "BES", "", "BES"},
        {242, "Europe ", "EUR", "", "EUR"},
        {243, "Asia ", "ASI", "", "ASI"},
        {245, "Saint Helena ", "SHN", "", "SHN"},
        {249, "Refugee Olympic Team", "EOR", "EOR", "EOR"},
    };
    for (const Expect& e : expected) {
        const TCountryRow* r = ByNo(rows, e.no);
        ASSERT_TRUE(r) << e.no;
        // Read as UTF-8 because of names such as Curaçao; trailing spaces count in the comparison.
        EXPECT_EQ(r->Name, QString::fromUtf8(e.name)) << e.no;
        EXPECT_EQ(r->Code, e.code) << e.no;
        EXPECT_EQ(r->ISOCode, e.iso) << e.no;
        EXPECT_EQ(r->OrvaneCode, e.own) << e.no;
    }
}

TEST(CountyRows, FixedTable)
{
    const QList<TCountyRow> rows = CountyRows();
    // Numbers run from 1 to 47 without 39 and 40, which makes 45. It is an ASSERT because the
    // checks below index into the list.
    ASSERT_EQ(rows.size(), 45);
    EXPECT_EQ(rows.first().No, 1);
    EXPECT_EQ(rows.first().Name, "Avon");
    EXPECT_EQ(rows.first().Code, "AVO");
    EXPECT_EQ(rows[4].Code, "C.I");
    EXPECT_EQ(rows[15].Name, "Herefordshire & Worcestershire");
    EXPECT_EQ(rows[15].Code, "H&W");
    EXPECT_EQ(rows[37].No, 38);
    // Up to index 37 the number is the index plus one; after the gap it is the index plus three,
    // so position and number must not be mixed up.
    EXPECT_EQ(rows[38].No, 41); // there are no counties 39 and 40
    EXPECT_EQ(rows[38].Name, "Foreign");
    EXPECT_EQ(rows.last().No, 47);
    EXPECT_EQ(rows.last().Name, "Wales South");
    EXPECT_EQ(rows.last().Code, "S.W");
}

} // namespace

#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

namespace {

// Installs a tournament as the program-wide one for the test.
class OpenTournament {
  public:
    OpenTournament() : FSaved(::Tournament) { ::Tournament = &T; }
    // Runs before T is destroyed, so the global pointer is written back while T still exists.
    ~OpenTournament() { ::Tournament = FSaved; }
    TTournament T;

  private:
    TTournament* FSaved;
};

TEST(FillCountries, TournamentListsFollowSportEditionAndOrganisation)
{
    // FillCountries takes no arguments: it reads the sport from the open tournament, so both the
    // edition and the tournament must be in place before the call.
    ScopedEdition edition(6);
    OpenTournament open;
    FillCountries();
    ASSERT_EQ(open.T.Countries->Count(), 248);
    // Positions count from 0, so 247 is the last of 248 records; its ID and picture both come from
    // the row number 251.
    const TCountry* last = open.T.Countries->GetItem(247);
    EXPECT_EQ(last->FID, 251);
    EXPECT_EQ(last->FImageIndex, 251);
    EXPECT_EQ(last->FName, "Russian Tennis Federation");
    const TCountry* guinee = open.T.Countries->ItemByID(76);
    EXPECT_EQ(guinee->FCode, "GIN");
    EXPECT_EQ(guinee->FOrvaneCode, "GUI");
    EXPECT_EQ(guinee->FISOCode, "GIN");
    EXPECT_EQ(guinee->FImageIndex, 76);

    // Read again for another sport: nothing of the earlier list survives.
    ScopedEdition general(0);
    // The edition drops to general together with the sport, which gives badminton's 267 rows
    // without the QVF one.
    open.T.FSport = 2;
    FillCountries();
    ASSERT_EQ(open.T.Countries->Count(), 267);
    EXPECT_EQ(open.T.Countries->ItemByID(235)->FName, "Tahiti");
    EXPECT_EQ(open.T.Countries->ItemByID(251), nullptr);
    // A second run with nothing changed must replace the list, not append to it.
    FillCountries();
    EXPECT_EQ(open.T.Countries->Count(), 267);
}

TEST(FillCounties, FixedList)
{
    OpenTournament open;
    FillCounties();
    // Called twice on purpose: appending would give 90 records instead of 45.
    FillCounties();
    ASSERT_EQ(open.T.Counties->Count(), 45);
    const TCountry* first = open.T.Counties->GetItem(0);
    EXPECT_EQ(first->FID, 1);
    EXPECT_EQ(first->FName, "Avon");
    EXPECT_EQ(first->FCode, "AVO");
    // Only number, name and code are set; the rest keep a new record's values.
    const TCountry fresh;
    // Compared with a new record rather than with literals, so the test holds if the defaults
    // change.
    EXPECT_EQ(first->FImageIndex, fresh.FImageIndex);
    EXPECT_EQ(first->FISOCode, fresh.FISOCode);
    EXPECT_EQ(first->FOrvaneCode, fresh.FOrvaneCode);
    EXPECT_EQ(open.T.Counties->ItemByID(47)->FCode, "S.W");
    EXPECT_EQ(open.T.Counties->ItemByID(39), nullptr);
}

} // namespace
