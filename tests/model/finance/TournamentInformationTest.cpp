// Tournament information records: the finders, the record that applies to an event, the official
// prize money breakdowns with their round amounts, and the time-zone list.
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Tests two separate subjects, the tournament's information records and a list of time zones.
// Records are either added by hand or created by Init, which sets T->TournamentInformation,
// T->MensInformation and T->WomensInformation. Writing a total or a currency refills MainPrizes
// and QualPrizes where amounts are known, and RoundMoney reads single rounds from them. The
// edition and the events steer which record or breakdown applies, so the tests set them before the
// call. The time-zone tests use a list of their own.
class TournamentInformationTest : public ModelTest {
protected:
    TTournamentInformation* AddInfo(int type, const QString& tournamentID, int organization = 0)
    {
        TTournamentInformation* info = T->TournamentInformations->Add();
        info->FTournamentInformationType = type;
        info->FTournamentID = tournamentID;
        info->FOrganization = organization;
        return info;
    }

    // The default draw sizes call for the regular amounts, so an event added without sizes does
    // not change the breakdown.
    TEvent* AddEvent(int gender, int eventType = gtSingles, int mainDrawSize = 32, int qualDrawSize = 0)
    {
        TEvent* ev = T->Events->Add();
        ev->FGender = gender;
        ev->FEventType = eventType;
        ev->FMainDrawSize = mainDrawSize;
        ev->FQualDrawSize = qualDrawSize;
        return ev;
    }

    // The women's record of a fresh Init, ready for a prize money write.
    TTournamentInformation* Womens()
    {
        T->TournamentInformations->Init();
        return T->WomensInformation;
    }
};

using PrizeMains = std::array<double, 12>;
using PrizeQuals = std::array<double, 3>;

// Slots 1 to 6 hold the singles amounts from prR32 up to the winner, and slots 7 to 11 the doubles
// amounts from prDoubles1st up to the winners. For example, slot 6 is 15239 for prWinner and slot
// 11 is 5573 for prDoublesWinner.
const PrizeMains kWomen100000Main{0, 926, 1559, 2573, 4473, 8147, 15239, 507, 760, 1393, 2787, 5573};
// The amounts rise with the round here too: slot 1 is prQualR24_32 and slot 2 is prQualFinal.
const PrizeQuals kWomen100000Qual{0, 316, 509};

TEST_F(TournamentInformationTest, FindersMatchTypeAndIDIgnoringCaseAndAnswerNoneForEmptyKeys)
{
    TTournamentInformation* general = AddInfo(titGeneral, "");
    TTournamentInformation* mens = AddInfo(titMen, "T123");
    TTournamentInformation* womens = AddInfo(titWomen, "W-9");

    EXPECT_EQ(T->TournamentInformations->ItemByTournamentID("t123"), mens);
    EXPECT_EQ(T->TournamentInformations->ItemByTournamentID("w-9"), womens);
    EXPECT_EQ(T->TournamentInformations->ItemByTournamentID(""), nullptr);  // the general record has no ID
    EXPECT_EQ(T->TournamentInformations->ItemByTournamentID("T12"), nullptr);

    EXPECT_EQ(T->TournamentInformations->ItemByType(titGeneral), general);
    EXPECT_EQ(T->TournamentInformations->ItemByType(titWomen), womens);
    EXPECT_EQ(T->TournamentInformations->ItemByType(0), nullptr);
    EXPECT_EQ(T->TournamentInformations->ItemByType(titDownloaded), nullptr);

    EXPECT_EQ(T->TournamentInformations->ItemByTypeTournamentID(titMen, "t123"), mens);
    // Type and ID must match in the same record. Here each exists, but in different ones.
    EXPECT_EQ(T->TournamentInformations->ItemByTypeTournamentID(titWomen, "T123"), nullptr);
    EXPECT_EQ(T->TournamentInformations->ItemByTypeTournamentID(titMen, "W-9"), nullptr);
}

TEST_F(TournamentInformationTest, TheOrganisationIsTheLastDownloadedRecordsOrMinusOne)
{
    AddInfo(titGeneral, "", 24);
    // The general record's 24 does not count, since only downloaded records are asked; -1 says
    // there is none.
    EXPECT_EQ(T->TournamentInformations->TournamentOrganization(), -1);
    AddInfo(titDownloaded, "A", 121);
    AddInfo(titMen, "B", 7);
    // The later of the two downloaded records wins, so 24 replaces 121, and the men's record
    // between them with 7 is passed over.
    AddInfo(titDownloaded, "C", 24);
    EXPECT_EQ(T->TournamentInformations->TournamentOrganization(), 24);
}

TEST_F(TournamentInformationTest, TheRecordOfAnEventFollowsItsGenderOnlyOnTheProfessionalCircuit)
{
    T->TournamentInformations->Init();
    TTournamentInformation* general = T->TournamentInformation;
    TTournamentInformation* mens = T->MensInformation;
    TTournamentInformation* womens = T->WomensInformation;
    ASSERT_TRUE(general && mens && womens);

    struct Case {
        int edition;
        int gender;
        TTournamentInformation* expected;
    };
    // In edition 1 boys share the men's record and girls the women's, while mixed and any gender
    // use the general one. In the other editions listed, the general record applies whatever the
    // gender.
    const Case cases[] = {
        {1, gdMen, mens},       {1, gdBoys, mens},        {1, gdWomen, womens}, {1, gdGirls, womens},
        {1, gdMixed, general},  {1, gdAnyGender, general}, {6, gdBoys, general}, {6, gdMen, general},
        {2, gdWomen, general},
    };
    TEvent* ev = AddEvent(gdNone);
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each case runs under its own edition.
        ScopedEdition edition(c.edition);
        ev->FGender = c.gender;
        EXPECT_EQ(T->EventTournamentInformation(ev), c.expected) << "edition " << c.edition << " gender " << c.gender;
    }
}

TEST_F(TournamentInformationTest, WithoutAnEventTheRecordFollowsTheGendersOfAllEvents)
{
    ScopedEdition edition(1);
    T->TournamentInformations->Init();
    EXPECT_EQ(T->EventTournamentInformation(nullptr), T->TournamentInformation);  // no events

    AddEvent(gdBoys);
    TEvent* men = AddEvent(gdMen);
    EXPECT_EQ(T->EventTournamentInformation(nullptr), T->MensInformation);  // boys do not count as women
    AddEvent(gdWomen, gtDoubles);
    // With both a men's and a women's event neither special record fits the whole tournament, so
    // the general one is used.
    EXPECT_EQ(T->EventTournamentInformation(nullptr), T->TournamentInformation);
    // Leaves a boys', a mixed and a women's event, and the women's record applies. Boys therefore
    // do not count as men here either, although a boys' event asked for by itself gets the men's
    // record.
    men->FGender = gdMixed;
    EXPECT_EQ(T->EventTournamentInformation(nullptr), T->WomensInformation);

    ScopedEdition seniors(6);
    EXPECT_EQ(T->EventTournamentInformation(nullptr), T->TournamentInformation);
}

TEST_F(TournamentInformationTest, TheWomensHundredThousandDollarsFillTheBreakdownAndTheRounds)
{
    TTournamentInformation* info = Womens();
    info->SetPrizeMoney(100000);
    EXPECT_EQ(info->MainPrizes, kWomen100000Main);
    EXPECT_EQ(info->QualPrizes, kWomen100000Qual);

    struct RoundCase {
        int code;
        double amount;
    };
    // Each code is mapped to its slot in the two tables. Codes without a slot, such as 8, 106 and
    // 1004, give 0 and are not an error.
    const RoundCase rounds[] = {
        {prWinner, 15239},         {prFinalist, 8147},          {prSemifinal, 4473},     {prQuarterfinal, 2573},
        {prR16, 1559},             {prR32, 926},                {prR48, 0},              {prDoublesWinner, 5573},
        {prDoublesFinalist, 2787}, {prDoublesSemifinal, 1393},  {prDoubles2nd, 760},     {prDoubles1st, 507},
        {prQualFinal, 509},        {prQualR24_32, 316},         {prQualR48_64, 0},       {8, 0},
        {106, 0},                  {0, 0},                      {1004, 0},
    };
    for (const RoundCase& r : rounds)
        EXPECT_EQ(info->RoundMoney(r.code), r.amount) << "round " << r.code;
}

TEST_F(TournamentInformationTest, TheMensFifteenThousandDollarsFillTheMensBreakdown)
{
    T->TournamentInformations->Init();
    TTournamentInformation* info = T->MensInformation;
    // Stale amounts that the call must overwrite: the men's breakdown has known qualifying amounts
    // of zero, which is different from having none to write.
    info->QualPrizes = {1, 2, 3};
    info->SetPrizeMoney(15000);
    EXPECT_EQ(info->MainPrizes, (PrizeMains{0, 156, 258, 438, 753, 1272, 2160, 108, 192, 324, 540, 930}));
    EXPECT_EQ(info->QualPrizes, (PrizeQuals{0, 0, 0}));
}

TEST_F(TournamentInformationTest, ATotalWithoutBreakdownKeepsTheTableWhateverTheCurrency)
{
    TTournamentInformation* info = Womens();
    info->SetPrizeMoney(100000);
    // The total is stored although no breakdown belongs to it, so the record then holds 5000
    // beside the amounts for 100000.
    info->SetPrizeMoney(5000);
    info->SetPrizeMoneyCurrency(pmEUR);
    EXPECT_EQ(info->FPrizeMoneyCurrency, pmEUR);
    EXPECT_EQ(info->FPrizeMoney, 5000);
    EXPECT_EQ(info->MainPrizes, kWomen100000Main);
    EXPECT_EQ(info->QualPrizes, kWomen100000Qual);

    // The general record has no breakdowns at all.
    TTournamentInformation* general = T->TournamentInformation;
    general->SetPrizeMoney(100000);
    EXPECT_EQ(general->MainPrizes, PrizeMains{});
}

TEST_F(TournamentInformationTest, ABreakdownWhoseAmountsAreUnknownLeavesTheTableAsItIs)
{
    TTournamentInformation* info = Womens();
    info->SetPrizeMoney(100000);
    info->SetPrizeMoneyCurrency(pmEUR);  // the euro table is not known
    EXPECT_EQ(info->MainPrizes, kWomen100000Main);
    EXPECT_EQ(info->QualPrizes, kWomen100000Qual);
    // Returns to the currency whose amounts are known; in euros the writes below would leave the
    // cleared tables empty.
    info->SetPrizeMoneyCurrency(pmUSD);

    // A women's singles main draw of 48 calls for the 48-draw main amounts, which are not known either;
    // the qualifying amounts stay the regular ones.
    info->MainPrizes = {};
    info->QualPrizes = {};
    TEvent* singles = AddEvent(gdWomen, gtSingles, 48, 16);
    // The total is already 100000, yet writing it again refills the table. Main and qualifying
    // amounts are chosen separately: the main draw of 48 leaves the cleared main table empty,
    // while the qualifying draw of 16 gets the regular amounts.
    info->SetPrizeMoney(100000);
    EXPECT_EQ(info->MainPrizes, PrizeMains{});
    EXPECT_EQ(info->QualPrizes, kWomen100000Qual);

    // A large qualifying draw calls for the variant's qualifying amounts.
    singles->FMainDrawSize = 32;
    singles->FQualDrawSize = 64;
    info->QualPrizes = {};
    // Now the halves trade places: a main draw of 32 brings the regular main amounts back, and the
    // qualifying draw of 64 leaves the cleared qualifying table empty.
    info->SetPrizeMoney(100000);
    EXPECT_EQ(info->MainPrizes, kWomen100000Main);
    EXPECT_EQ(info->QualPrizes, PrizeQuals{});
}

TEST_F(TournamentInformationTest, OnlyWomensSinglesDrawsChooseTheVariant)
{
    TTournamentInformation* info = Womens();
    // All three events have sizes that would choose the variant, and each misses one condition:
    // the first is doubles, the second is for men and the third is for girls, who do not count as
    // women here.
    AddEvent(gdWomen, gtDoubles, 48, 64);
    AddEvent(gdMen, gtSingles, 48, 64);
    AddEvent(gdGirls, gtSingles, 48, 64);
    info->SetPrizeMoney(100000);
    EXPECT_EQ(info->MainPrizes, kWomen100000Main);
    EXPECT_EQ(info->QualPrizes, kWomen100000Qual);
}

TEST_F(TournamentInformationTest, ThePrizeMoneyTextMarksHospitality)
{
    TTournamentInformation* info = Womens();
    info->SetPrizeMoney(30000);
    EXPECT_EQ(info->PrizeMoneyAsString(), "30000");
    info->FHospitality = true;
    EXPECT_EQ(info->PrizeMoneyAsString(), "30000+H");
    // The mark depends on the flag alone, so it is added to a total of 0 as well.
    info->SetPrizeMoney(0);
    EXPECT_EQ(info->PrizeMoneyAsString(), "0+H");
}

class TimeZoneListTest : public ModelTest {
protected:
    // The key and standard names may be left out, as the sort tests do, because the order depends
    // only on the bias and the display name.
    TOrvaneTimeZone* AddZone(const QString& display, int bias, const QString& key = {}, const QString& standard = {})
    {
        TOrvaneTimeZone* zone = Zones.Add();
        zone->FDisplayName = display;
        zone->FBias = bias;
        zone->FKeyName = key;
        zone->FStandardName = standard;
        return zone;
    }

    QStringList DisplayNames() const
    {
        QStringList names;
        for (const TOrvaneTimeZone* zone : Zones)
            names << zone->FDisplayName;
        return names;
    }

    // GoogleTest builds a new fixture for each test, so each one starts with an empty list.
    TOrvaneTimeZones Zones{nullptr};
};

// The bias is positive west of Greenwich, so west to east means descending values: 60 for the
// Azores, 0 for London, -60 for Paris.
TEST_F(TimeZoneListTest, SortsWestToEastThenByDisplayNameIgnoringCase)
{
    AddZone("Paris", -60);
    AddZone("London", 0);
    AddZone("Azores", 60);
    Zones.Sort();
    EXPECT_EQ(DisplayNames(), (QStringList{"Azores", "London", "Paris"}));

    Zones.Clear();
    AddZone("paris", -60);
    AddZone("berlin", -60);
    AddZone("Amsterdam", -60);
    AddZone("New York", 300);
    // Shows that case is ignored among equal biases: comparing character codes would put
    // "Brussels" before "berlin".
    AddZone("Brussels", -60);
    Zones.Sort();
    EXPECT_EQ(DisplayNames(), (QStringList{"New York", "Amsterdam", "berlin", "Brussels", "paris"}));
}

TEST_F(TimeZoneListTest, NamesAreFoundExactlyAndNeverByAnEmptyName)
{
    // This zone has empty key and standard names, so a look-up by an empty name would return it if
    // such names were not refused.
    AddZone("Nowhere", 0);
    TOrvaneTimeZone* paris = AddZone("Paris", -60, "Europe/Paris", "Central European Standard Time");
    TOrvaneTimeZone* london = AddZone("London", 0, "Europe/London", "GMT");

    EXPECT_EQ(Zones.ItemByKeyName("Europe/Paris"), paris);
    // Unlike the league look-ups by name, these respect case, and a leading part of the name does
    // not match either.
    EXPECT_EQ(Zones.ItemByKeyName("europe/paris"), nullptr);
    EXPECT_EQ(Zones.ItemByKeyName("Europe/Par"), nullptr);
    EXPECT_EQ(Zones.ItemByKeyName(""), nullptr);
    EXPECT_EQ(Zones.ItemByStandardName("GMT"), london);
    EXPECT_EQ(Zones.ItemByStandardName("gmt"), nullptr);
    EXPECT_EQ(Zones.ItemByStandardName(""), nullptr);
}

TEST_F(TimeZoneListTest, ExchangeSwapsPositionsAndWritingAnItemCopiesTheZone)
{
    TOrvaneTimeZone* paris = AddZone("Paris", -60, "Europe/Paris", "CET");
    TOrvaneTimeZone* london = AddZone("London", 0, "Europe/London", "GMT");
    Zones.Exchange(0, 1);
    EXPECT_EQ(Zones.GetItem(0), london);
    EXPECT_EQ(Zones.GetItem(1), paris);

    TOrvaneTimeZone tokyo;
    tokyo.FDisplayName = "Tokyo";
    tokyo.FBias = -540;
    tokyo.FDaylightName = "JDT";
    tokyo.FStandardName = "JST";
    tokyo.FKeyName = "Asia/Tokyo";
    // After the exchange, index 1 is the Paris zone. Its fields are overwritten in place, so
    // pointers to the item stay valid but now show Tokyo, and the look-up by key finds it under
    // the new name.
    Zones.SetItem(1, tokyo);
    EXPECT_EQ(Zones.GetItem(1), paris);  // the item stays, its fields are the copy
    EXPECT_EQ(paris->FDisplayName, "Tokyo");
    EXPECT_EQ(paris->FBias, -540);
    EXPECT_EQ(paris->FDaylightName, "JDT");
    EXPECT_EQ(paris->FStandardName, "JST");
    EXPECT_EQ(Zones.ItemByKeyName("Asia/Tokyo"), paris);
}

}  // namespace
