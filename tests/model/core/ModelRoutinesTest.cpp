/*
 * Checks free functions that turn tournament data into display texts, ages, gender classes,
 * permissions and sort order. Many tests run a table of inputs and expected results through one
 * function and stream the input into the assertion, so a failure names its row. The region test
 * builds its player on the ModelTest fixture, while the others need no tournament. Tests whose
 * text depends on edition or number and date formats set these through scoped objects first, so
 * results don't follow the machine's settings.
 */
#include "model/core/ModelRoutines.h"
#include "model/OrvaneTournament.h"
#include "model/draws/FinalPositionOrder.h"
#include "model/players/PlayerTexts.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

TEST(ModelRoutines, PlayOffPlacesTextCoversTheDrawSizesFrom4To64)
{
    // Sizes outside 4 to 64, and 12, which is no power of two, must give an empty text. Each
    // doubling appends one range, from half the size plus one up to the size: 16 adds 9-16.
    const struct {
        int size;
        const char* text;
    } cases[] = {
        {0, ""},
        {2, ""},
        {4, "3-4"},
        {8, "3-4, 5-8"},
        {16, "3-4, 5-8, 9-16"},
        {32, "3-4, 5-8, 9-16, 17-32"},
        {64, "3-4, 5-8, 9-16, 17-32, 33-64"},
        {12, ""},
        {128, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayOffPlacesText(c.size), QString::fromLatin1(c.text)) << c.size;
}

TEST_F(ModelTest, PlayerRegionNameByScoreSheetKind)
{
    TPlayer* player = AddPlayer("Ames", 1);
    EXPECT_EQ(PlayerRegionName(player, rkCountry), QString()); // no country yet
    EXPECT_EQ(PlayerRegionName(player, rkClub), QString());    // no club yet

    // Country and county both get a code and a name, so the assertions below show which one is
    // used: the code for a country, the name for a county.
    TCountry* country = T->Countries->Add();
    country->FCode = "NED";
    country->FName = "Netherlands";
    TCountry* county = T->Counties->Add();
    county->FCode = "UT";
    county->FName = "Utrecht";
    TClub* club = T->Clubs->Add();
    club->FName = "Tennis Club Utrecht";
    player->FCountry = country;
    player->FCounty = county;
    player->FState = "Zuid";
    player->SetClub(club);

    EXPECT_EQ(PlayerRegionName(player, rkCountry), QStringLiteral("NED"));
    EXPECT_EQ(PlayerRegionName(player, rkCounty), QStringLiteral("Utrecht"));
    EXPECT_EQ(PlayerRegionName(player, rkState), QStringLiteral("Zuid"));
    EXPECT_EQ(PlayerRegionName(player, rkClub), QStringLiteral("Tennis Club Utrecht"));
    // Must come after the full-name check above: once an abbreviation is set, it replaces the
    // club's name.
    club->FAbbreviation = "TCU";
    EXPECT_EQ(PlayerRegionName(player, rkClub), QStringLiteral("TCU"));
    // Every region field is filled by now, so an empty result can only come from the unknown kind,
    // not from missing data.
    EXPECT_EQ(PlayerRegionName(player, 0), QString());
    EXPECT_EQ(PlayerRegionName(player, 5), QString());
    EXPECT_EQ(PlayerRegionName(nullptr, rkCountry), QString());
}

TEST(ModelRoutines, AdultGenderFoldsOnlyBoysAndGirls)
{
    // Pairs of input and expected gender; values other than boys and girls must come back
    // unchanged.
    const int cases[][2] = {{gdBoys, gdMen},    {gdGirls, gdWomen},         {gdMen, gdMen},   {gdWomen, gdWomen},
                            {gdMixed, gdMixed}, {gdAnyGender, gdAnyGender}, {gdQuad, gdQuad}, {gdNone, gdNone}};
    for (const auto& c : cases)
        EXPECT_EQ(AdultGender(c[0]), c[1]) << c[0];
}

TEST(ModelRoutines, AgeOnDateCountsWholeYears)
{
    // A year counts only once the birthday is reached, so someone born on 29 February turns 10 on
    // 1 March 2010, not on 28 February. The same rule holds backwards: from June 2010 to January
    // 2000 is -10 calendar years, less one for the unreached birthday, giving -11.
    const struct {
        TDateTime birth, reference;
        int age;
    } cases[] = {
        {EncodeDate(2000, 2, 29), EncodeDate(2010, 2, 28), 9},
        {EncodeDate(2000, 2, 29), EncodeDate(2010, 3, 1), 10},
        {EncodeDate(2000, 6, 10), EncodeDate(2010, 6, 10), 10}, // birthday reached on the day
        {EncodeDate(2000, 6, 10), EncodeDate(2010, 6, 9), 9},
        {EncodeDate(2000, 6, 10), EncodeDate(2010, 5, 31), 9},
        {EncodeDate(2000, 6, 10), EncodeDate(2000, 6, 10) + 0.75, 0}, // same day
        {EncodeDate(2010, 6, 10), EncodeDate(2000, 1, 1), -11},       // reference before the birth date
        {EncodeDate(2010, 6, 10), EncodeDate(2010, 1, 1), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgeOnDate(c.birth, c.reference), c.age)
            << DateToStr(c.birth).toStdString() << " " << DateToStr(c.reference).toStdString();
}

TEST(ModelRoutines, ConsolationPlayOffAllowedAgainstTheMainDrawSize)
{
    // Per consolation type 0..5: none, first round, first match, full feed-in, custom, triple plate.
    const struct {
        int mainDraw, playOff;
        bool allowed[6];
    } cases[] = {
        {32, 16, {true, true, false, true, true, false}},
        {32, 32, {true, false, false, false, false, false}},
        {32, 8, {true, true, true, true, true, true}},
        {33, 16, {true, true, false, true, true, false}}, // half of an odd size rounds down
    };
    // The two inner loops vary the consolation play-off and last feed-in while the expected value
    // stays the same, so neither may influence the answer for these rows.
    for (const auto& c : cases)
        for (int type = ctNone; type <= ctTriplePlate; ++type)
            for (int consolationPlayOff : {0, 4})
                for (int lastFeedIn : {0, 3})
                    EXPECT_EQ(ConsolationPlayOffAllowed(type, c.playOff, consolationPlayOff, lastFeedIn, c.mainDraw),
                              c.allowed[type])
                        << c.mainDraw << " " << c.playOff << " type " << type;
}

TEST(ModelRoutines, DateToEditionTextFollowsTheEdition)
{
    ScopedFormatSettings invariant(TFormatSettings::Invariant());
    for (int edition = 0; edition <= 8; ++edition) {
        // Lives for one iteration, so each edition is set afresh before the zero date is checked.
        ScopedEdition scoped(edition);
        EXPECT_EQ(DateToEditionText(0), QString()) << edition;
    }
    const TDateTime date = EncodeDate(2026, 1, 5);
    for (int edition : {1, 2, 5, 6, 7, 8}) {
        ScopedEdition federation(edition);
        EXPECT_EQ(DateToEditionText(date), QStringLiteral("05 Jan 2026")) << edition;
    }
    for (int edition : {0, 3, 4}) {
        ScopedEdition other(edition);
        EXPECT_EQ(DateToEditionText(date), QStringLiteral("05/01/2026")) << edition;
    }
}

TEST(ModelRoutines, FloatToTextBlankZeroIsEmptyOnlyForZero)
{
    ScopedFormatSettings invariant(TFormatSettings::Invariant());
    EXPECT_EQ(FloatToTextBlankZero(ffFixed, 15, 2, 0), QString());
    EXPECT_EQ(FloatToTextBlankZero(ffCurrency, 15, 2, 0), QString());
    // Blanking depends on the value, not on its rounded text: 0.001 prints as 0.00 but is not
    // zero, so it stays visible.
    EXPECT_EQ(FloatToTextBlankZero(ffFixed, 15, 2, 0.001), QStringLiteral("0.00"));
    EXPECT_EQ(FloatToTextBlankZero(ffNumber, 15, 2, 1234.5), QStringLiteral("1,234.50"));
    EXPECT_EQ(FloatToTextBlankZero(ffGeneral, 15, 0, -2.5), QStringLiteral("-2.5"));
}

TEST(ModelRoutines, CompareFinalPositionsByFirstThenLastPlace)
{
    auto position = [](int first, int last) {
        TDrawFinalPosition p;
        p.Position1 = first;
        p.Position2 = last;
        return p;
    };
    const TDrawFinalPosition p34 = position(3, 4), p58 = position(5, 8), p56 = position(5, 6);
    EXPECT_EQ(CompareFinalPositions(&p34, &p58), -1);
    EXPECT_EQ(CompareFinalPositions(&p58, &p34), 1);
    // Equal first places, so the last place decides: 5-6 sorts before 5-8.
    EXPECT_EQ(CompareFinalPositions(&p56, &p58), -1);
    EXPECT_EQ(CompareFinalPositions(&p58, &p58), 0);
    // Largest pair that fits if the key is first * 100000 + last: 21474 and 83647 give 2147483647,
    // the 32-bit signed maximum.
    const TDrawFinalPosition highest = position(21474, 83647);
    EXPECT_EQ(CompareFinalPositions(&highest, &p34), 1);
    // With the same weighting this gives 2147500001, past the limit, and must throw rather than
    // wrap to a negative key that would sort first.
    const TDrawFinalPosition tooHigh = position(21475, 1);
    EXPECT_THROW(CompareFinalPositions(&tooHigh, &p34), EIntOverflow);
}
