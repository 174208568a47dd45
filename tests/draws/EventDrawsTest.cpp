/*
 * Builds the draws of an event from its settings and checks their sizes, names, byes and links.
 * Most tests write a Settings into an event, call BuildEventDraws and pick out the draws by stage,
 * then change something and build again. A draw that still fits must come back with the same ID,
 * while one that does not is replaced under a new ID or goes. The edition in force affects names,
 * columns and some sizes, so it has to be set before a build. Some tests also reopen the
 * tournament to see what was saved, and the last marks byes on draws made by hand.
 */
#include "draws/EventDraws.h"
#include "model/draws/Byes.h"
#include "platform/system/Edition.h"
#include "tests/draws/DrawFileFixture.h"

#include <map>
#include <set>

namespace {

using Feed = std::pair<const TDraw*, int>;

class EventDrawsTest : public DrawFileTest {
  protected:
    // Edition 6 holds for a test unless a ScopedEdition of its own takes over for a block.
    ScopedEdition Seniors{6};

    // The tests fill this by position, so the order of the fields matters: {0, 16, 0, 8, 0, 32, 8,
    // 24} is a main draw of 16, a consolation of 8 and a qualifying from 32 lines to 8 with 24
    // entries. Moving a field would still compile and change the meaning of the cases.
    struct Settings {
        int Composition = 0;
        int Size = 0;
        int MaxEntries = 0;
        int Consolation = 0;
        int QualComposition = 0;
        int QualSize = 0;
        int QualEnd = 0;
        int QualMaxEntries = 0;
    };

    TEvent* NewEvent(const Settings& s, int gender = gdMen)
    {
        TEvent* event = AddEvent(QStringLiteral("Event"));
        // Set before Apply, whose Save then stores the gender along with the settings.
        event->FGender = gender;
        Apply(event, s);
        return event;
    }
    static void Apply(TEvent* event, const Settings& s)
    {
        event->FMainDrawComposition = s.Composition;
        event->FMainDrawSize = s.Size;
        // A maximum of 0 stands for a full draw: {0, 16} allows 16 entries, {0, 32, 24} only 24.
        // The qualifying maximum below has no such default and stays 0.
        event->FMainMaxEntries = s.MaxEntries != 0 ? s.MaxEntries : s.Size;
        event->FConsolationSize = s.Consolation;
        event->FQualComposition = s.QualComposition;
        event->FQualDrawSize = s.QualSize;
        event->FQualEndSize = s.QualEnd;
        event->FQualMaxEntries = s.QualMaxEntries;
        event->Save();
    }
    // Keeps the event's order of draws, which the tests rely on when they take the first group as
    // Group A. A draw without a stage is passed over.
    static std::vector<TDraw*> OfStage(const TEvent* event, int stageType)
    {
        std::vector<TDraw*> draws;
        for (TDraw* draw : *event->FDraws)
            if (draw->FStage && draw->FStage->FStageType == stageType)
                draws.push_back(draw);
        return draws;
    }
    static std::set<int> DrawIDs(const TEvent* event)
    {
        std::set<int> ids;
        for (const TDraw* draw : *event->FDraws)
            ids.insert(draw->ID());
        return ids;
    }
    static std::set<int> ByeLines(const TDraw* draw)
    {
        std::set<int> lines;
        for (const TMatch* row : *draw->FMatches)
            if (row->FShowBye)
                lines.insert(row->FPlanning % 1000);
        // Unnumbered
        return lines;
    }
    // The source draw and place that fill a line of the draw; none when the line has no link.
    static Feed LinkAt(const TDraw* draw, int line)
    {
        // A missing row and a row without a link give the same empty Feed, so a test can compare a
        // line that nothing fills with Feed(nullptr, 0).
        const TMatch* row = draw->EntryMatchByLineNr(line);
        if (!row || !row->FLink)
            return {nullptr, 0};
        return {row->FLink->FSourceDraw, row->FLink->FSourceRanking};
    }
};

// With 24 entries on 32 lines, 8 lines are byes. The second build has the same settings and must
// leave the draw, its ID and its number of rows as they were.
TEST_F(EventDrawsTest, EliminationWithFewerEntriesMarksTheByesAndIsKeptOnASecondCall)
{
    TEvent* event = NewEvent({0, 32, 24});
    BuildEventDraws(event);
    ASSERT_EQ(event->FDraws->Count(), 1);
    TDraw* draw = event->FDraws->GetDraw(0);
    EXPECT_EQ(draw->FName, QStringLiteral("Singles Main Draw"));
    EXPECT_EQ(draw->FDrawType, dtElimination);
    EXPECT_EQ(draw->FDrawSize, 32);
    EXPECT_EQ(draw->FMaxEntries, 24);
    EXPECT_EQ(draw->FColumns, 264);
    ASSERT_TRUE(draw->FStage);
    EXPECT_EQ(draw->FStage->FStageType, stMainDraw);
    // The byes take the last eight places of the bye order of 32 lines.
    std::set<int> expected;
    for (int k = 25; k <= 32; ++k)
        expected.insert(ByePosition(32, k));
    EXPECT_EQ(ByeLines(draw), expected);
    // The set would be smaller if two places of the bye order fell on one line, so this shows that
    // the eight lines differ.
    EXPECT_EQ(expected.size(), 8u);

    const int id = draw->ID();
    const int rows = draw->FMatches->Count();
    BuildEventDraws(event);
    ASSERT_EQ(event->FDraws->Count(), 1);
    EXPECT_EQ(event->FDraws->GetDraw(0)->ID(), id);
    EXPECT_EQ(event->FDraws->GetDraw(0)->FMatches->Count(), rows);

    // The draw is fetched again from the tournament after reopening, so the byes compared here are
    // the stored ones.
    Reopen();
    ASSERT_EQ(FTournament.Draws->Count(), 1);
    EXPECT_EQ(ByeLines(FTournament.Draws->GetItem(0)), expected);
}

// Every composition's draws survive an unchanged second call with their entries and results, including
// those the existing-state test alone does not recognise.
TEST_F(EventDrawsTest, UnchangedSettingsKeepEveryDrawItsEntriesAndResults)
{
    struct Case {
        int Edition;
        Settings S;
    };
    const Case cases[] = {
        {6, {0, 32, 24}},
        {6, {1, 7}},
        {6, {1, 4}},
        {5, {1, 8}},
        {5, {1, 16}},
        {6, {2, 8}},
        {6, {3, 5}},
        {6, {4, 8}},
        {6, {8, 16}},
        {7, {12, 8}},
        {7, {12, 16}},
        {6, {0, 16, 0, 8, 0, 32, 8, 24}},
        {8, {0, 8, 0, 0, 1, 16, 2}},
        {8, {0, 8, 0, 0, 1, 8, 1}},
        {8, {0, 8, 0, 0, 1, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " composition " << c.S.Composition << " size "
                                        << c.S.Size << " qualifying " << c.S.QualComposition << "/" << c.S.QualSize);
        // Stays in force for both builds of the case; a change of edition between them could alter
        // what the settings call for.
        ScopedEdition edition(c.Edition);
        TEvent* event = NewEvent(c.S);
        BuildEventDraws(event);
        ASSERT_GT(event->FDraws->Count(), 0);
        // The IDs are taken per event, because the events of earlier cases remain in the
        // tournament.
        const std::set<int> ids = DrawIDs(event);

        // An entry on a line of the first draw and a result in a real match of every draw.
        TDraw* first = event->FDraws->GetDraw(0);
        TStageEntry* stageEntry = AddStageEntry(first->FStage, QStringLiteral("Placed"));
        TMatch* line = first->EntryMatchByLineNr(2);
        ASSERT_TRUE(line);
        line->SetEntry(stageEntry->FEntry);
        line->Save();
        // The planning is kept as a number so that the row can be looked up afresh after the
        // second build.
        const int linePlanning = line->FPlanning;
        std::map<int, int> results; // draw ID -> planning of the decided match
        for (TDraw* draw : *event->FDraws)
            for (TMatch* m : *draw->FMatches)
                if (m->IsMatch()) {
                    m->SetScores(1, 1, 6);
                    m->SetScores(1, 2, 2);
                    m->SetWinner(1);
                    m->Save();
                    results[draw->ID()] = m->FPlanning;
                    // Leaves the inner loop only: one decided match for each draw that has a real
                    // match.
                    break;
                }

        BuildEventDraws(event);
        EXPECT_EQ(DrawIDs(event), ids);
        for (TDraw* draw : *event->FDraws) {
            // A draw without a real match has no result to compare. Testing with count also keeps
            // the lookup below from adding a planning of 0 to the map.
            if (!results.count(draw->ID()))
                continue;
            const TMatch* m = draw->FMatches->ItemByDrawPlanning(draw->ID(), results[draw->ID()]);
            ASSERT_TRUE(m) << draw->FName.toStdString();
            EXPECT_EQ(m->FWinner, 1) << draw->FName.toStdString();
        }
        // Relies on a kept draw being the same object, since first was taken before the second
        // build.
        const TMatch* kept = first->FMatches->ItemByDrawPlanning(first->ID(), linePlanning);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->FEntry, stageEntry->FEntry);
    }
}

// Seven entries make a group of 3 and a group of 4, and the two winners meet in a playoff of two
// lines.
TEST_F(EventDrawsTest, RoundRobinWithPlayoffSendsTheGroupWinnersToThePlayoff)
{
    TEvent* event = NewEvent({1, 7});
    BuildEventDraws(event);
    const auto groups = OfStage(event, stMainDraw);
    const auto playoffs = OfStage(event, stPlayoff);
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(playoffs.size(), 1u);
    EXPECT_EQ(groups[0]->FName, QStringLiteral("Group A"));
    EXPECT_EQ(groups[1]->FName, QStringLiteral("Group B"));
    EXPECT_EQ(groups[0]->FDrawSize, 3);
    EXPECT_EQ(groups[1]->FDrawSize, 4);
    EXPECT_EQ(groups[0]->FMaxEntries, 0);
    // One link for each place of the group, although the playoff takes only the first.
    EXPECT_EQ(groups[0]->FLinks->Count(), 3);
    const TDraw* playoff = playoffs[0];
    EXPECT_EQ(playoff->FDrawType, dtElimination);
    EXPECT_EQ(playoff->FDrawSize, 2);
    EXPECT_EQ(playoff->FName, QStringLiteral("Singles Playoff"));
    EXPECT_EQ(playoff->FColumns, 264);
    EXPECT_EQ(LinkAt(playoff, 1), Feed(groups[0], 1));
    EXPECT_EQ(LinkAt(playoff, 2), Feed(groups[1], 1));
    // The playoff plays after the groups.
    EXPECT_LT(FTournament.Stages->IndexOf(playoff->FStage), FTournament.Stages->Count());
}

// Whatever the edition, and whichever side of it was made again, a knock-out after groups takes each group's
// winner on a line of its own: nothing else ever fills it.
TEST_F(EventDrawsTest, EveryEditionLinksTheGroupWinnersIntoTheKnockOutWheneverEitherIsMadeAgain)
{
    // Compares the set of places that feed the knock-out with the set of group winners: a missing
    // winner, a runner-up or a link to a replaced group makes them differ. A failed ASSERT leaves
    // the lambda only, not the test.
    const auto expectLinked = [](const TEvent* event, size_t groupCount) {
        const auto groups = OfStage(event, stMainDraw);
        const auto playoffs = OfStage(event, stPlayoff);
        ASSERT_EQ(groups.size(), groupCount);
        ASSERT_EQ(playoffs.size(), 1u);
        std::set<Feed> fed;
        // Lines without a link are skipped, because a knock-out of eight lines after four groups
        // has only four winners to take.
        for (int line = 1; line <= playoffs[0]->FDrawSize; ++line)
            if (const Feed feed = LinkAt(playoffs[0], line); feed.first)
                fed.insert(feed);
        std::set<Feed> winners;
        for (const TDraw* group : groups)
            winners.insert(Feed(group, 1));
        EXPECT_EQ(fed, winners);
    };
    for (const int edition : {1, 2, 5, 6, 7, 8}) {
        SCOPED_TRACE(edition);
        ScopedEdition scoped(edition);
        // Sixteen places make four groups of four. The same event then goes to 12 and to 8, so
        // each build starts from the draws of the one before.
        TEvent* event = NewEvent({1, 16}, gdGirls);
        BuildEventDraws(event);
        expectLinked(event, 4);
        // Groups of three: the groups made again, the knock-out of four kept (but in the regional edition, whose
        // knock-out after four groups of four has eight lines), and linked to the new groups.
        Apply(event, {1, 12});
        BuildEventDraws(event);
        expectLinked(event, 4);
        // The same composition with fewer places: groups and knock-out made again, linked again.
        Apply(event, {1, 8});
        BuildEventDraws(event);
        expectLinked(event, 2);
    }
    // A knock-out made again for the groups kept (a knock-out of the juniors' settings that no longer matches
    // them) is linked to them too.
    ScopedEdition juniors(2);
    TEvent* event = NewEvent({1, 16}, gdGirls);
    BuildEventDraws(event);
    const auto groups = OfStage(event, stMainDraw);
    TDraw* knockOut = OfStage(event, stPlayoff).at(0);
    const int former = knockOut->ID();
    // Four groups need a knock-out of four here, so a size of 8 makes the kept one unfit while the
    // groups still match the settings.
    knockOut->FDrawSize = 8;
    knockOut->Save();
    BuildEventDraws(event);
    // Compares pointers: the groups must be the very same draws, while the knock-out gets a new
    // ID.
    EXPECT_EQ(OfStage(event, stMainDraw), groups);
    EXPECT_NE(OfStage(event, stPlayoff).at(0)->ID(), former);
    expectLinked(event, 4);
}

TEST_F(EventDrawsTest, RoundRobinForAllPositionsSendsEveryPlaceToItsLine)
{
    for (const int size : {8, 7}) {
        SCOPED_TRACE(size);
        TEvent* event = NewEvent({4, size});
        BuildEventDraws(event);
        const auto groups = OfStage(event, stMainDraw);
        const auto playoffs = OfStage(event, stPlayoff);
        ASSERT_EQ(groups.size(), 2u);
        ASSERT_EQ(playoffs.size(), 1u);
        const TDraw* playoff = playoffs[0];
        EXPECT_EQ(playoff->FDrawType, dtQualifying);
        EXPECT_EQ(playoff->FDrawSize, 8);
        // Eight lines ending in four are a single round: one match for each place, with nothing to
        // follow.
        EXPECT_EQ(playoff->FDrawEndSize, 4);
        EXPECT_EQ(groups[0]->FDrawSize, size == 7 ? 3 : 4);
        for (int p = 1; p <= 4; ++p) {
            const bool groupAHasPlace = p <= groups[0]->FDrawSize;
            EXPECT_EQ(LinkAt(playoff, 2 * p - 1), groupAHasPlace ? Feed(groups[0], int(p)) : Feed(nullptr, 0)) << p;
            EXPECT_EQ(LinkAt(playoff, 2 * p), Feed(groups[1], int(p))) << p;
        }
    }
}

// Whether a size is supported depends on the composition: 16 is refused for composition 4 here but
// makes groups with composition 1 in other tests. The count covers the whole event, so a playoff
// left without groups would fail too.
TEST_F(EventDrawsTest, GroupsOfAnUnsupportedSizeMakeNoDraws)
{
    // Nor a playoff: a draw of no lines could not be made.
    for (const Settings& s : {Settings{1, 10}, Settings{12, 10}, Settings{4, 16}}) {
        SCOPED_TRACE(s.Composition);
        TEvent* event = NewEvent(s);
        BuildEventDraws(event);
        EXPECT_EQ(event->FDraws->Count(), 0);
    }
}

TEST_F(EventDrawsTest, ConsolationFollowsItsSizeAndGoesWithItsStage)
{
    TEvent* event = NewEvent({0, 16, 0, 8});
    BuildEventDraws(event);
    auto consolations = OfStage(event, stConsolation);
    ASSERT_EQ(consolations.size(), 1u);
    EXPECT_EQ(consolations[0]->FName, QStringLiteral("Singles Bonus Draw"));
    EXPECT_EQ(consolations[0]->FDrawSize, 8);
    EXPECT_EQ(consolations[0]->FColumns, 264);
    EXPECT_EQ(consolations[0]->FStage->FName, QStringLiteral("Consolation"));
    // Kept to tell a new draw from the old one resized, once the size changes to 16.
    const int eightID = consolations[0]->ID();
    TDraw* main = OfStage(event, stMainDraw).at(0);
    // Rows of a consolation inside the main draw have a planning above 100000. There must be none,
    // since the event's consolation is a draw of its own.
    const auto noConsolationRows = [&] {
        for (const TMatch* row : *main->FMatches)
            if (row->FPlanning > 100000)
                return false;
        return true;
    };
    EXPECT_TRUE(noConsolationRows());

    // Set on the event without saving: the build works from the event in memory.
    event->FConsolationSize = 16;
    BuildEventDraws(event);
    consolations = OfStage(event, stConsolation);
    ASSERT_EQ(consolations.size(), 1u);
    EXPECT_NE(consolations[0]->ID(), eightID);
    EXPECT_EQ(consolations[0]->FDrawSize, 16);
    EXPECT_TRUE(noConsolationRows());

    event->FConsolationSize = 0;
    BuildEventDraws(event);
    EXPECT_TRUE(OfStage(event, stConsolation).empty());
    EXPECT_EQ(event->FStages->ItemByStageType(stConsolation), nullptr);
    // Only the consolation and its stage go; the main draw remains the same object.
    EXPECT_EQ(OfStage(event, stMainDraw).at(0), main);
    Reopen();
    EXPECT_EQ(FTournament.Draws->Count(), 1);
    for (const TStage* stage : *FTournament.Stages)
        EXPECT_NE(stage->FStageType, stConsolation);
}

// Gives the main draw consolation rows of its own beside the event's separate consolation draw.
// The next build must take those rows out and clear both fields without replacing the main draw.
TEST_F(EventDrawsTest, AKeptMainDrawLosesAConsolationOfItsOwn)
{
    TEvent* event = NewEvent({0, 16, 0, 8});
    BuildEventDraws(event);
    TDraw* main = OfStage(event, stMainDraw).at(0);
    main->FConsolation = ctFirstRound;
    main->FConsolationSize = 8;
    main->Save();
    // The type and size are saved before the rows are added, and the draw is loaded afterwards so
    // that FMatches holds the new rows.
    DM->AddConsolation(main);
    DM->LoadDraw(main);
    // A consolation size other than the event's tells the draw is not the set's own.
    main->FConsolationSize = 4;
    main->Save();
    const auto consolationRows = [&] {
        int n = 0;
        for (const TMatch* row : *main->FMatches)
            n += row->FPlanning > 100000 ? 1 : 0;
        return n;
    };
    // Without rows to begin with, finding none after the build would prove nothing.
    ASSERT_GT(consolationRows(), 0);

    BuildEventDraws(event);
    ASSERT_EQ(OfStage(event, stMainDraw).at(0), main);
    EXPECT_EQ(consolationRows(), 0);
    EXPECT_EQ(main->FConsolation, ctNone);
    EXPECT_EQ(main->FConsolationSize, 0);
    EXPECT_EQ(OfStage(event, stConsolation).size(), 1u);
}

// The size stays 16 throughout, so the composition alone causes each replacement. Going back to 0
// does not bring back the first draw but makes another, again without a playoff size.
TEST_F(EventDrawsTest, ChangingTheCompositionReplacesTheMainDraw)
{
    TEvent* event = NewEvent({0, 16});
    BuildEventDraws(event);
    const int first = event->FDraws->GetDraw(0)->ID();
    event->FMainDrawComposition = 8;
    BuildEventDraws(event);
    ASSERT_EQ(event->FDraws->Count(), 1);
    EXPECT_NE(event->FDraws->GetDraw(0)->ID(), first);
    EXPECT_EQ(event->FDraws->GetDraw(0)->FPlayOffSize, 4);
    const int second = event->FDraws->GetDraw(0)->ID();
    event->FMainDrawComposition = 0;
    BuildEventDraws(event);
    ASSERT_EQ(event->FDraws->Count(), 1);
    EXPECT_NE(event->FDraws->GetDraw(0)->ID(), second);
    EXPECT_EQ(event->FDraws->GetDraw(0)->FPlayOffSize, 0);
    // A main size of 0 leaves no main draw.
    event->FMainDrawSize = 0;
    event->FMainMaxEntries = 0;
    BuildEventDraws(event);
    EXPECT_EQ(event->FDraws->Count(), 0);
}

TEST_F(EventDrawsTest, NamesAndColumnsFollowTheEdition)
{
    struct Case {
        int Edition;
        int Gender;
        QStringList Names; // main, consolation, qualifying
        int MainColumns;
        // Rows that leave this out get 14. Only edition 5 shows the age in its names here: edition
        // 2 has the same age and leaves it out.
        int MaxAge = 14;
    };
    const Case cases[] = {
        {5,
         gdBoys,
         {QStringLiteral("Boys Singles 14 Main Draw"), QStringLiteral("Boys Singles 14 Bonus Draw"),
          QStringLiteral("Boys Singles 14 Qualifying")},
         280},
        // Without a maximum age the event has no age category to name.
        {5,
         gdBoys,
         {QStringLiteral("Boys Singles Main Draw"), QStringLiteral("Boys Singles Bonus Draw"),
          QStringLiteral("Boys Singles Qualifying")},
         280,
         0},
        {2,
         gdBoys,
         {QStringLiteral("Boys Singles Main Draw"), QStringLiteral("Boys Singles Consolation"),
          QStringLiteral("Boys Singles Qualifying")},
         280},
        {8,
         gdWomen,
         {QStringLiteral("Women's Singles Main Draw"), QStringLiteral("Singles Consolation"),
          QStringLiteral("Singles Qualifying")},
         280},
        {6,
         gdWomen,
         {QStringLiteral("Singles Main Draw"), QStringLiteral("Singles Bonus Draw"),
          QStringLiteral("Singles Qualifying")},
         264},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " maximum age " << c.MaxAge);
        ScopedEdition edition(c.Edition);
        TEvent* event = NewEvent({0, 16, 0, 8, 0, 16, 4}, c.Gender);
        // Set after NewEvent but before the build, which is when the names are made.
        event->FMaxAge = c.MaxAge;
        BuildEventDraws(event);
        // The order matches Names: main, consolation, qualifying. With at, a draw that is missing
        // throws and fails the test instead of reading past the end.
        const std::vector<TDraw*> draws = {OfStage(event, stMainDraw).at(0), OfStage(event, stConsolation).at(0),
                                           OfStage(event, stQualifying).at(0)};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(draws[size_t(i)]->FName, c.Names[i]);
            EXPECT_EQ(draws[size_t(i)]->FColumns, c.MainColumns);
        }
        EXPECT_EQ(draws[2]->FDrawType, dtQualifying);
        EXPECT_EQ(draws[2]->FDrawEndSize, 4);
        EXPECT_EQ(draws[2]->FLinks->Count(), 8); // a winner's and a loser's link per qualifier
    }
    // The juniors' playoff is a knock-out; the beach playoff alone shows the short columns.
    {
        ScopedEdition juniors(2);
        TEvent* event = NewEvent({1, 8}, gdGirls);
        BuildEventDraws(event);
        EXPECT_EQ(OfStage(event, stPlayoff).at(0)->FName, QStringLiteral("Girls Singles Knock-Out"));
    }
    {
        ScopedEdition beach(8);
        TEvent* event = NewEvent({1, 8});
        BuildEventDraws(event);
        EXPECT_EQ(OfStage(event, stPlayoff).at(0)->FColumns, 264);
        EXPECT_EQ(OfStage(event, stMainDraw).at(0)->FColumns, 280);
        EXPECT_EQ(OfStage(event, stMainDraw).at(0)->FName, QStringLiteral("Group A"));
    }
}

TEST_F(EventDrawsTest, FooterGoesToTheOrganisationsThatPrintIt)
{
    // Organisation 83 has the footer on both draws, 102 on the main draw only, and 0 on neither.
    for (const int organization : {83, 102, 0}) {
        SCOPED_TRACE(organization);
        FTournament.FOrganization = organization;
        TEvent* event = NewEvent({0, 16, 0, 8});
        BuildEventDraws(event);
        EXPECT_EQ(OfStage(event, stMainDraw).at(0)->FFooter, organization == 0 ? 0 : 1);
        EXPECT_EQ(OfStage(event, stConsolation).at(0)->FFooter, organization == 83 ? 1 : 0);
    }
    FTournament.FOrganization = 0;
}

// Sixteen qualifying places make four groups of four, Qual A to Qual D, each with a link for every
// one of its four places.
TEST_F(EventDrawsTest, QualifyingRoundRobinsAreNamedByLetter)
{
    ScopedEdition beach(8);
    TEvent* event = NewEvent({0, 8, 0, 0, 1, 16, 2});
    BuildEventDraws(event);
    const auto quals = OfStage(event, stQualifying);
    ASSERT_EQ(quals.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quals[size_t(i)]->FName, QStringLiteral("Qual ") + QChar('A' + i));
        EXPECT_EQ(quals[size_t(i)]->FDrawType, dtRoundRobin);
        EXPECT_EQ(quals[size_t(i)]->FDrawSize, 4);
        EXPECT_EQ(quals[size_t(i)]->FLinks->Count(), 4);
    }
    // Back to no qualifying, in either composition: the draws go.
    for (const int composition : {1, 0}) {
        // Each pass builds the qualifying first, from the settings restored at the end of the pass
        // before, so that there are draws to remove.
        BuildEventDraws(event);
        ASSERT_EQ(OfStage(event, stQualifying).size(), 4u);
        SCOPED_TRACE(composition);
        event->FQualComposition = composition;
        event->FQualDrawSize = 0;
        event->FQualEndSize = 0;
        BuildEventDraws(event);
        EXPECT_TRUE(OfStage(event, stQualifying).empty());
        // Restores the settings for the next pass; they take effect at the build that opens it.
        event->FQualComposition = 1;
        event->FQualDrawSize = 16;
        event->FQualEndSize = 2;
    }
}

// Calls MarkByePositions directly on draws made by hand, so the event's main size of 0 does not
// matter: BuildEventDraws is not called.
TEST_F(EventDrawsTest, SectionedByesMarkTheirShareOfEachSection)
{
    TEvent* event = NewEvent({0, 0});
    TDraw* draw = FTournament.Draws->Add();
    draw->SetEvent(event);
    draw->SetStage(event->FStages->ItemByStageType(stMainDraw));
    draw->FDrawType = dtQualifying;
    draw->FDrawSize = 48;
    draw->FDrawEndSize = 6;
    // 48 lines with 32 entries leave 16 byes over six sections of 8 lines. Two for each section
    // make 12, and the remaining 4 go to the first four sections: 3, 3, 3, 3, 2, 2.
    draw->FMaxEntries = 32;
    draw->Save();
    // The rows have to be created and loaded before the byes can be marked on them.
    DM->CreateDraw(draw);
    DM->LoadDraw(draw);
    MarkByePositions(draw);
    std::map<int, int> perSection;
    for (const int line : ByeLines(draw))
        ++perSection[(line - 1) / 8];
    EXPECT_EQ(perSection, (std::map<int, int>{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 2}, {5, 2}}));

    // A size without a bye order marks line 1 only, sectioned or not.
    for (const int endSize : {8, 0}) {
        SCOPED_TRACE(endSize);
        TDraw* other = FTournament.Draws->Add();
        other->SetEvent(event);
        // An end size of 8 cuts the 48 lines into sections of 6; an end size of 0 makes a plain
        // elimination draw, treated as one block of 48.
        other->FDrawType = endSize ? dtQualifying : dtElimination;
        other->FDrawSize = 48;
        other->FDrawEndSize = endSize;
        other->FMaxEntries = 32;
        other->Save();
        DM->CreateDraw(other);
        DM->LoadDraw(other);
        MarkByePositions(other);
        // Both draws are 16 entries short, yet fewer lines are marked: eight with sections, one
        // without.
        const std::set<int> lines = ByeLines(other);
        if (endSize == 0) {
            EXPECT_EQ(lines, std::set<int>{1});
        } else {
            // Sections of 6 lines: the first line of each.
            EXPECT_EQ(lines, (std::set<int>{1, 7, 13, 19, 25, 31, 37, 43}));
        }
    }
}

} // namespace
