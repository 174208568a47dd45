// The match estimate of an event from a set of draw settings, and the settings' comma text kept per
// band of entry counts.
#include "tests/model/ModelFixture.h"

#include <tuple>

namespace {

class MatchEstimateTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Event = T->Events->Add();
        Event->FEventType = gtSingles;
    }

    // Adds entries until the event itself counts n complete ones, so it can raise the number but
    // not lower it. One player is enough for an entry because SetUp made the event a singles.
    void SetCompleteEntries(int n)
    {
        while (Event->NumCompleteTeams() < n) {
            TEntry* e = T->Entries->Add();
            e->SetEvent(Event);
            e->SetPlayer1(AddPlayer("P", gdMen));
        }
    }

    // A fresh tournament whose event has that many complete entries.
    void Restart(int entries)
    {
        // SetUp takes Event from the new tournament, so no pointer into the old one may be kept
        // across this call.
        T.reset();
        SetUp();
        SetCompleteEntries(entries);
    }

    // Main draw, qualifying and consolation counts and the total.
    std::tuple<int, int, int, int> Counts(const TEventSettings& es)
    {
        // The results land in the event's own fields and replace those of the call before, which
        // is why a test can read FDuration after Counts.
        Event->CalculateMatches(&es);
        return {Event->NumMainDrawMatches, Event->NumQualificationMatches, Event->NumConsolationMatches,
                Event->TotalMatches};
    }
};

// Every field that the comma text carries.
auto CommaFields(const TEventSettings& es)
{
    return std::make_tuple(es.FMainDrawType, es.FMainDrawSize, es.FConsolation, es.FPlayOffSize,
                           es.FQualificationType, es.FNumQualifications, es.FQualificationSize,
                           es.FConsolationPlayOffSize, es.FNumLinks);
}

} // namespace

TEST_F(MatchEstimateTest, AnEliminationOf32WithItsDuration)
{
    // The 8 entries beyond the draw size of 32 add no matches: the knock-out still takes 32 - 1 =
    // 31.
    SetCompleteEntries(40);
    Event->FContestTime = 5;
    TEventSettings es;
    es.FMatchBreak = 60;
    EXPECT_EQ(Counts(es), std::make_tuple(31, 0, 0, 31));
    // The 30 breaks between 31 matches add 60 / 60 = 1 each, so the duration is 155 + 30 = 185.
    EXPECT_EQ(Event->FDuration, 31 * 5 + 30 * 60 / 60);

    // A play-off adds its matches to the knock-out's.
    es.FPlayOffSize = 4;
    EXPECT_EQ(Counts(es), std::make_tuple(32, 0, 0, 32));
    es.FPlayOffSize = 8;
    es.FConsolationPlayOffSize = 4;
    // The play-off of 8 adds 3 matches and the consolation's play-off of 4 adds one. Both are
    // counted with the main draw, which makes 35.
    EXPECT_EQ(std::get<0>(Counts(es)), 31 + 3 + 1);

    // Without settings the counts go, the duration stays.
    Event->CalculateMatches(nullptr);
    EXPECT_EQ(Event->TotalMatches, 0);
    EXPECT_EQ(Event->NumMainDrawMatches, 0);
    // These are the 35 matches and 34 breaks of the last call that had settings: 175 + 34 = 209.
    EXPECT_EQ(Event->FDuration, 35 * 5 + 34);
}

TEST_F(MatchEstimateTest, ExpectedWithdrawalsShrinkTheField)
{
    SetCompleteEntries(31);
    T->FJudoCalculationWithDrawals = 50;
    TEventSettings es;
    es.FMainDrawType = dtMonrad;
    // M = Ceil(15.5) = 16: five rounds of 8 matches; first-round consolation 16 - 16 byes - 1 is none.
    es.FConsolation = ctFirstRound;
    // In the draw of 32 the 16 expected players leave 16 byes, so the consolation sum comes to -1
    // and is held at 0.
    EXPECT_EQ(Counts(es), std::make_tuple(5 * 8, 0, 0, 40));
}

TEST_F(MatchEstimateTest, ConsolationCounts)
{
    struct Case {
        const char* name;
        int consolation;
        int entries;
        int size;
        int count;
    };
    // With 20 entries in a draw of 32 there are 4 first-round losers, and up to 8 players with a
    // bye lose their first match in round two: 12 players, 11 matches. With 28 entries the 4 byes
    // leave 12 first-round losers, again 11 matches. A repechage for a size of 12, which is no
    // power of two, counts 0.
    const Case cases[] = {
        {"first match, full", ctFirstMatch, 32, 32, 15},
        {"first match, 24", ctFirstMatch, 24, 32, 15},
        {"first match, 20", ctFirstMatch, 20, 32, 11},
        {"first round with byes", ctFirstRound, 28, 32, 16 - 4 - 1},
        {"full feed-in", ctFullFeedIn, 32, 32, 1 + 2 + 8 + 16},
        {"triple plate, full", ctTriplePlate, 32, 32, 15 + 7 + 7},
        {"repechage of semi-finalists", ctRepechageSemiFinalist, 64, 64, 16},
        {"repechage of all rounds less byes", ctRepechageAllRounds, 60, 64, 60 - 4},
        {"repechage of an odd size", ctRepechageAllRounds, 12, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry counts go down as well as up from row to row, and entries can only be added,
        // so each row needs a new tournament.
        Restart(c.entries);
        TEventSettings es;
        es.FMainDrawSize = c.size;
        es.FConsolation = c.consolation;
        EXPECT_EQ(std::get<2>(Counts(es)), c.count);
    }
}

TEST_F(MatchEstimateTest, MainDrawTypes)
{
    SetCompleteEntries(6);
    struct Case {
        int drawType;
        int count;
    };
    // Six entries make 6 * 5 / 2 = 15 pairings. The plain round robin is multiplied by the two
    // main draws, while the home-and-away, three-fold and four-fold ones give 15 times 2, 3 and 4
    // without that factor.
    const Case cases[] = {{dtRoundRobin, 15 * 2},   {dtRoundRobinHomeAndAway, 30}, {dtCompass, 32},
                          {dtMatchplay, 24},        {dtRoundRobin3Times, 45},     {dtRoundRobin4Times, 60},
                          {dtQualifying, 0},        {dtSwissLadder, 0}};
    for (const Case& c : cases) {
        TEventSettings es;
        es.FMainDrawSize = 8;
        es.FMainDrawType = c.drawType;
        es.FNumMainDraws = 2;
        EXPECT_EQ(std::get<0>(Counts(es)), c.count) << c.drawType;
    }
}

TEST_F(MatchEstimateTest, QualifyingCounts)
{
    struct Case {
        const char* name;
        int entries;
        int qualificationType;
        int numQualifications;
        int numLinks;
        int qualifying;
        int main;
    };
    // In the knock-out rows 4 of the 16 places are for qualifiers and 12 are direct. So 26 entries
    // leave 14 players for four draws, and 15 entries leave 3 players for 4 places, who need no
    // match. In the last row each match removes one player until 4 of 16 are left.
    const Case cases[] = {
        {"round-robin groups of 4, 3 and 3", 10, dtRoundRobin, 3, 1, 6 + 3 + 3, 3 - 1},
        {"two qualifiers a group", 10, dtRoundRobin, 3, 2, 12, 2 * 3 - 1},
        {"nobody needs to qualify", 15, dtElimination, 4, 1, 0, 3},
        {"knock-outs of 4, 4, 3 and 3", 26, dtElimination, 4, 1, 3 + 3 + 2 + 2, 3},
        {"a qualifying draw down to 4", 16, dtQualifying, 1, 1, 16 - 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(c.entries);
        TEventSettings es;
        es.FMainDrawSize = 16;
        es.FQualificationType = c.qualificationType;
        es.FNumQualifications = c.numQualifications;
        es.FQualificationSize = 4;
        es.FQualificationEndSize = 4;
        es.FNumLinks = c.numLinks;
        // Counts returns the main draw first, whereas the table lists qualifying before it.
        const auto [main, qualifying, consolation, total] = Counts(es);
        EXPECT_EQ(qualifying, c.qualifying);
        EXPECT_EQ(main, c.main);
        EXPECT_EQ(total, main + qualifying + consolation);
    }
}

TEST_F(MatchEstimateTest, CommaTextReading)
{
    TEventSettings es;
    // Set to something other than the expected 2, so that the check shows the empty text resetting
    // it too.
    es.FNumLinks = 1;
    es.SetCommaText("");
    EXPECT_EQ(CommaFields(es), std::make_tuple(1, 32, 0, 0, 0, 0, 0, 0, 2));

    es.SetCommaText("1,4,0,0,2,2,3");
    EXPECT_EQ(CommaFields(es), std::make_tuple(1, 4, 0, 0, 2, 2, 3, 0, 2));
    es.SetCommaText("1,4,0,0,2,3,3");
    // The text has no item for the links; they follow from the other items. Two groups with 2
    // links each fill the draw of 4, but three groups would need 6 places, so they get 1.
    EXPECT_EQ(es.FNumLinks, 1);

    // A seven-item text carries the consolation's play-off size in the fourth item; an item that is
    // no number takes its default.
    es.SetCommaText("x,,3,4,abc,1");
    EXPECT_EQ(CommaFields(es), std::make_tuple(1, 32, 3, 4, 0, 1, 0, 4, 2));
}

TEST_F(MatchEstimateTest, CommaTextsReadBackAsTheyWereWritten)
{
    TEventSettings written;
    written.FMainDrawType = dtElimination;
    written.FMainDrawSize = 16;
    written.FConsolation = ctFirstMatch;
    written.FPlayOffSize = 8;
    written.FConsolationPlayOffSize = 4;
    written.FQualificationType = dtRoundRobin;
    written.FNumQualifications = 3;
    written.FQualificationSize = 5;
    written.FNumLinks = 2;
    // The eighth item is the consolation's play-off size, which lets it differ from the 8 in the
    // fourth. The links are not written; 2 comes back on reading because 3 * 2 = 6 fits in 16.
    EXPECT_EQ(written.CommaText(), "1,16,2,8,2,3,5,4");
    TEventSettings read;
    read.SetCommaText(written.CommaText());
    EXPECT_EQ(CommaFields(read), CommaFields(written));

    const QStringList names = {"Event4", "Event6", "Event8", "Event16", "Event32", "Event64", "Event128", "Event256"};
    int i = 0;
    for (const TEventSettingsBand& band : EventSettingsBands()) {
        EXPECT_EQ(QString(band.Name), names[i++]);
        TEventSettings first;
        // A default can have seven items where CommaText writes eight, so the round trip compares
        // the fields and not the texts.
        first.SetCommaText(band.Default);
        TEventSettings again;
        again.SetCommaText(first.CommaText());
        EXPECT_EQ(CommaFields(again), CommaFields(first)) << band.Name;
    }
    EXPECT_STREQ(EventSettingsBands()[1].Caption, "5-6");
    EXPECT_STREQ(EventSettingsBands()[1].Default, "1,4,0,0,2,2,3");
}

TEST_F(MatchEstimateTest, AddDrawSettingStoresEveryArgument)
{
    TEventSettings es;
    // Several neighbouring arguments are plain numbers, such as 16, 4 and 2 for the size, end size
    // and group, so differing values reveal a swap that the compiler would accept.
    TDrawSetting* d = es.FDraws->AddDrawSetting("Q1", dtQualifying, 16, 4, 2, true, stQualifying, 0, ctFirstRound, 4,
                                                8, 33);
    ASSERT_EQ(es.FDraws->Count(), 1);
    EXPECT_EQ(std::make_tuple(d->FName, int(d->FDrawType), d->FDrawSize, d->FDrawEndSize, d->FDrawGroup,
                              d->FQualification, d->FStageType, d->FPlayOffSize, d->FConsolation,
                              d->FConsolationPlayOffSize, d->FLastFeedInRound, d->FPosition),
              std::make_tuple(QString("Q1"), int(dtQualifying), 16, 4, 2, true, int(stQualifying), 0,
                              int(ctFirstRound), 4, 8, 33));
}
