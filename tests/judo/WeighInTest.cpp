// The weigh-in's rules: approval and highlight by the category's limits, storing a weighing, moving
// players into their automatic category and approving a whole list in one transaction, the filters and
// the name search.
#include "judo/WeighIn.h"
#include "platform/rtl/DateTime.h"
#include "tests/judo/JudoFixture.h"

#include <limits>

namespace {

using WeighInTest = JudoTest;

// Each row asks both functions about one category and one weight. The lower limit is exclusive and
// the upper inclusive: in From55, 55.0 is not approved, while 55.1 and 60.0 are. A weight exactly
// at the minimum is neither approved nor highlighted, so the two answers are not opposites.
TEST_F(WeighInTest, ApprovalAndHighlightFollowTheCategoryLimits)
{
    // A limit of 0 means there is none. That is why 250 passes in the category without a maximum,
    // and why even 0 passes in the one without a minimum.
    TEvent* openTop = AddClass(nullptr, "+66", 66, 0);
    TEvent* openBottom = AddClass(nullptr, "-55", 0, 55);
    const struct {
        TEvent* event;
        double weight;
        bool approved;
        bool highlighted;
    } cases[] = {
        {From55, 60.0, true, false},  {From55, 55.1, true, false},     {From55, 55.0, false, false},
        {From55, 60.1, false, true},  {From55, 54.9, false, true},     {From55, 0, false, true},
        {openTop, 66.1, true, false}, {openTop, 250, true, false},     {openTop, 66, false, false},
        {openTop, 50, false, false},  {openBottom, 55, true, false},   {openBottom, 0.5, true, false},
        {openBottom, 0, true, false}, {openBottom, 55.1, false, true},
    };
    // Without a maximum nothing is highlighted, not even 50 in the category above 66. From55,
    // which has both limits, does highlight 54.9 and an unweighed 0.
    for (const auto& c : cases) {
        EXPECT_EQ(WeightApproved(*c.event, c.weight), c.approved) << c.event->FName.toStdString() << " " << c.weight;
        EXPECT_EQ(WeightHighlighted(*c.event, c.weight), c.highlighted)
            << c.event->FName.toStdString() << " " << c.weight;
    }
}

// The rows vary the approval before the call, which of the two weighings is stored, and the
// weight. The category is From55 throughout, so the expected approval follows from its limits:
// 60.0 approves, 60.1 withdraws.
TEST_F(WeighInTest, StoringAWeighingDecidesTheApproval)
{
    const struct {
        const char* name;
        bool approvedBefore;
        int weighing;
        double weight;
        bool approvedAfter;
    } cases[] = {
        // Inside the category that the rules give him: approved.
        {"fits", false, 1, 58.0, true},
        {"fits at the maximum", false, 2, 60.0, true},
        // Outside the category: an approval goes, whatever the automatic category.
        {"heavier than the category", true, 1, 61.0, false},
        {"heavier at the second weighing", true, 2, 60.1, false},
        {"at the minimum", true, 1, 55.0, false},
        // Not approved, the automatic category another: left as he is, until "Classify" moves him.
        {"belongs elsewhere", false, 1, 62.0, false},
        // An emptied cell stores 0 and keeps the approval.
        {"emptied", true, 1, 0, true},
        {"emptied, not approved", false, 2, 0, false},
    };
    for (const auto& c : cases) {
        // The player starts with 0, and the weighing under test is then set to 57.0, so each row
        // is a real change. Without that the two "emptied" rows would store 0 over 0, which counts
        // as unchanged and returns false.
        TPlayer* player = Judoka(c.name, 0, From55, c.approvedBefore);
        (c.weighing == 2 ? player->FWeight2 : player->FWeight) = 57.0;
        // The list of saved players is emptied here so that the check below sees just the save
        // made by StoreWeighing, and not those of the setup or of earlier rows.
        SavedPlayers.clear();
        EXPECT_TRUE(StoreWeighing(*player, c.weighing, c.weight)) << c.name;
        EXPECT_DOUBLE_EQ(c.weighing == 2 ? player->FWeight2 : player->FWeight, c.weight) << c.name;
        EXPECT_EQ(player->FWeightChecked, c.approvedAfter) << c.name;
        EXPECT_EQ(SavedPlayers, QStringList{c.name}) << c.name;
    }
}

// Blank text is valid and reads as 0, which is how a weighing is emptied, but a typed "0" is
// refused. Signs, exponents, hex and digits of other scripts are refused too, even where a general
// number parser might take them.
TEST_F(WeighInTest, OnlyAPlainDecimalAbove0AndUpTo400IsAWeight)
{
    const struct {
        const char* text;
        bool valid;
        double weight; // when valid
    } cases[] = {
        {"66", true, 66},  {"66.5", true, 66.5}, {" 59.9 ", true, 59.9}, {"0.1", true, 0.1},  {".5", true, 0.5},
        {"66.", true, 66}, {"400", true, 400},   {"400.0", true, 400},   {"", true, 0},       {"   ", true, 0},
        {"-3", false, 0},  {"+66", false, 0},    {"0", false, 0},        {"0.0", false, 0},   {"400.1", false, 0},
        {"1e9", false, 0}, {"1e308", false, 0},  {"6.6e1", false, 0},    {"1e309", false, 0}, {"inf", false, 0},
        {"nan", false, 0}, {"six", false, 0},    {"66,5", false, 0},     {"6 6", false, 0},   {"66.5.1", false, 0},
        {".", false, 0},   {"0x42", false, 0},   {"٦٦", false, 0},
    };
    for (const auto& c : cases) {
        // 77.7 is not the result of any row, so finding it afterwards proves that a refused text
        // did not write to the output argument.
        double weight = 77.7;
        EXPECT_EQ(ReadWeighInWeight(QString::fromUtf8(c.text), weight), c.valid) << c.text;
        EXPECT_DOUBLE_EQ(weight, c.valid ? c.weight : 77.7) << c.text << ": a refused text leaves the weight";
    }
    // The locale's decimal separator, and only that.
    TFormatSettings& settings = FormatSettings();
    // The separator belongs to shared settings, so it is saved here and put back at the end, or
    // later tests would read weights with a comma. The checks in between are EXPECT, not ASSERT,
    // so a failure still reaches the line that restores it.
    const QChar saved = settings.DecimalSeparator;
    settings.DecimalSeparator = QLatin1Char(',');
    double weight = 0;
    EXPECT_TRUE(ReadWeighInWeight(QStringLiteral("66,5"), weight));
    EXPECT_DOUBLE_EQ(weight, 66.5);
    EXPECT_FALSE(ReadWeighInWeight(QStringLiteral("66.5"), weight));
    settings.DecimalSeparator = saved;
}

// A refused weight must leave both weighings, the approval and the store untouched, whichever
// weighing it was meant for.
TEST_F(WeighInTest, AnImpossibleWeightChangesNothing)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // NaN compares false with every number, so a range check written as "below 0 or above the
    // maximum" would let it through. It has to be refused explicitly or by a check that asks for
    // the valid range.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const double impossible[] = {-3, -0.1, 400.01, 1e9, 1e308, infinity, nan};
    for (const int weighing : {1, 2}) {
        for (const double weight : impossible) {
            TPlayer* player = Judoka("Approved", 64.0, From60, true);
            // The two weighings differ, 64.0 and 65.0, so a write to either field, or a copy from
            // one to the other, shows up. Both fit the category, so the approval has no other
            // reason to go.
            player->FWeight2 = 65.0;
            SavedPlayers.clear();
            EXPECT_FALSE(StoreWeighing(*player, weighing, weight)) << weight;
            EXPECT_DOUBLE_EQ(player->FWeight, 64.0) << weight;
            EXPECT_DOUBLE_EQ(player->FWeight2, 65.0) << weight;
            EXPECT_TRUE(player->FWeightChecked) << weight;
            EXPECT_TRUE(SavedPlayers.isEmpty()) << weight;
        }
    }
    // The limit itself is a weight: stored, and outside the category it withdraws the approval.
    TPlayer* heaviest = Judoka("Heaviest", 64.0, From60, true);
    EXPECT_TRUE(StoreWeighing(*heaviest, 1, MaxWeighInWeight));
    EXPECT_DOUBLE_EQ(heaviest->FWeight, MaxWeighInWeight);
    EXPECT_FALSE(heaviest->FWeightChecked);
}

// The result of StoreWeighing tells whether something changed and was saved. Storing 58.0 over
// 58.0 returns false and saves nobody.
TEST_F(WeighInTest, AnUnchangedWeighingSavesNothing)
{
    TPlayer* player = Judoka("Same", 58.0, From55, true);
    EXPECT_FALSE(StoreWeighing(*player, 1, 58.0));
    EXPECT_TRUE(SavedPlayers.isEmpty());
    // A player without an entry has no category to be approved for. His weight is still stored and
    // saved, but the approval stays off.
    TPlayer* alone = Judoka("Alone", 0, nullptr);
    EXPECT_TRUE(StoreWeighing(*alone, 1, 48.5));
    EXPECT_EQ(SavedPlayers, QStringList{"Alone"});
    EXPECT_FALSE(alone->FWeightChecked);
}

// The five players cover the possible outcomes: moved, already right, held by a draw, newly
// entered, and no category found. They are classified in one call, so that a single commit must
// cover them.
TEST_F(WeighInTest, ClassifyMovesEntriesInOneTransaction)
{
    TPlayer* heavy = Judoka("Heavy", 62.0, From55);          // belongs in 60-66
    TPlayer* right = Judoka("Right", 58.0, From55);          // already in his category
    TPlayer* drawn = Judoka("Drawn", 62.0, From55);          // in a draw: never moved
    TPlayer* unentered = Judoka("Unentered", 70.0, nullptr); // gets an entry in +66
    TPlayer* unknown = Judoka("Unknown", 50.0, nullptr);
    unknown->FDateOfBirth = 0; // no automatic category: no entry
    PutInDraw(drawn);
    AddStage(From55, stExclude);
    TPlayerList players;
    for (TPlayer* p : {heavy, right, drawn, unentered, unknown})
        players.Add(p);

    ClassifyPlayers(*T, players);

    // This has to be an ASSERT, because the next lines index the first commit.
    ASSERT_EQ(Commits.size(), 1u);
    EXPECT_EQ(Commits[0].Entries, eltImport);
    // Two entries are saved: the moved one of Heavy and the new one of Unentered. The other three
    // players cause no save.
    EXPECT_EQ(Commits[0].EntriesSaved, 2);
    EXPECT_EQ(heavy->FEntries->Count(), 1);
    TEntry* moved = heavy->FEntries->GetEntry(0);
    EXPECT_EQ(moved->FEvent, From60);
    ASSERT_EQ(moved->FStageEntries->Count(), 1) << "the old event's stage entries go";
    EXPECT_EQ(StageOf(moved)->FEvent, From60);
    EXPECT_EQ(StageOf(moved)->FStageType, stMainDraw);
    EXPECT_TRUE(heavy->FWeightChecked);
    // The move must also take him out of the old event's own list, not just change the event that
    // his entry points to.
    EXPECT_FALSE(From55->FEntries->FindPlayer(heavy));

    EXPECT_EQ(right->FEntries->GetEntry(0)->FEvent, From55);
    // His 58.0 would qualify for approval, but classifying touches the approval only of players
    // whose category it changes.
    EXPECT_FALSE(right->FWeightChecked) << "a player already in his category keeps his approval";
    EXPECT_EQ(drawn->FEntries->GetEntry(0)->FEvent, From55);
    EXPECT_FALSE(drawn->FWeightChecked);

    ASSERT_EQ(unentered->FEntries->Count(), 1);
    EXPECT_EQ(unentered->FEntries->GetEntry(0)->FEvent, Over66);
    EXPECT_EQ(StageOf(unentered->FEntries->GetEntry(0))->FStageType, stMainDraw);
    EXPECT_TRUE(unentered->FWeightChecked);
    EXPECT_EQ(unknown->FEntries->Count(), 0);
    // The transaction that the call opened must not stay open after it.
    EXPECT_FALSE(T->Transaction()->InTransaction());
}

TEST_F(WeighInTest, ClassifyWithoutAWeighingLeavesTheApprovalAlone)
{
    // The entry weight gives the category, but nobody has weighed him yet.
    TPlayer* player = Judoka("Declared", 0, From55);
    // With no weighing stored, the entry weight decides the category: 63.0 lies in 60-66, so he
    // moves from From55 to From60. The approval needs a real weighing and stays off.
    player->FEntryWeight = 63.0;
    TPlayerList players;
    players.Add(player);
    ClassifyPlayers(*T, players);
    EXPECT_EQ(player->FEntries->GetEntry(0)->FEvent, From60);
    EXPECT_FALSE(player->FWeightChecked);
}

TEST_F(WeighInTest, SetAllApprovedSavesTheChangedPlayersInOneTransaction)
{
    TPlayer* a = Judoka("A", 58, From55, true);
    TPlayer* b = Judoka("B", 58, From55, false);
    TPlayer* c = Judoka("C", 58, From55, false);
    TPlayerList players;
    for (TPlayer* p : {a, b, c})
        players.Add(p);
    SetAllApproved(*T, players, true);
    ASSERT_EQ(Commits.size(), 1u);
    EXPECT_EQ(Commits[0].Players, pltWeightCheck);
    // A is approved already, so just B and C are saved. Withdrawing the approval afterwards
    // changes, and so saves, all three.
    EXPECT_EQ(Commits[0].PlayersSaved, 2);
    EXPECT_TRUE(a->FWeightChecked && b->FWeightChecked && c->FWeightChecked);

    SetAllApproved(*T, players, false);
    ASSERT_EQ(Commits.size(), 2u);
    EXPECT_EQ(Commits[1].PlayersSaved, 3);
    EXPECT_FALSE(a->FWeightChecked || b->FWeightChecked || c->FWeightChecked);
}

TEST_F(WeighInTest, TheFiltersChooseThePlayersSortedByName)
{
    TClub* north = T->Clubs->Add();
    north->FName = "North";
    // The players are created out of name order, Zed first, so the sorted result cannot come from
    // the order of creation.
    TPlayer* zed = Judoka("Zed", 58, From55, true);
    TPlayer* amy = Judoka("Amy", 62, From60);
    TPlayer* bob = Judoka("Bob", 0, nullptr);
    TPlayer* excluded = Judoka("Excluded", 58, nullptr);
    zed->FName = "Zimmer";
    amy->FName = "Adams";
    bob->FName = "Brown";
    excluded->FName = "Exley";
    zed->SetClub(north);
    // Excluded gets his entry by hand so that it can be put in the exclude stage. He has an event,
    // so he must not come back through the "no event" choice either.
    TEntry* entry = T->Entries->Add();
    entry->SetEvent(From55);
    entry->SetPlayer1(excluded);
    AddStage(From55, stExclude);
    entry->SetToStageType(stExclude);

    const auto names = [this](const TWeighInFilter& filter) {
        TPlayerList players;
        FilterWeighInPlayers(*T, filter, players);
        QStringList out;
        for (const TPlayer* p : players)
            out << p->FFirstName;
        return out;
    };
    // NoEvent is left at its default, which is on: Bob, who has no entry, is listed here and
    // disappears below once it is set to false.
    TWeighInFilter all;
    all.Events = {Under55, From55, From60, Over66};
    EXPECT_EQ(names(all), QStringList({"Amy", "Bob", "Zed"})) << "the exclude stage lists nobody";

    TWeighInFilter club = all;
    club.Club = north;
    EXPECT_EQ(names(club), QStringList({"Zed"}));
    TWeighInFilter notApproved = all;
    notApproved.NotApproved = true;
    EXPECT_EQ(names(notApproved), QStringList({"Amy", "Bob"}));
    TWeighInFilter noEvent = all;
    noEvent.NoEvent = false;
    EXPECT_EQ(names(noEvent), QStringList({"Amy", "Zed"}));
    TWeighInFilter oneEvent;
    oneEvent.NoEvent = false;
    oneEvent.Events = {From60};
    EXPECT_EQ(names(oneEvent), QStringList({"Amy"}));
}

TEST_F(WeighInTest, TheNameSearchIgnoresAccentsCaseAndBlanks)
{
    TPlayer* jose = Judoka("José", 58, From55);
    TPlayer* upper = Judoka("JOSÉ", 58, From55);
    TPlayer* josh = Judoka("Josh", 58, From55);
    jose->FName = "Alvarez";
    upper->FName = "Blanco";
    josh->FName = "Carter";
    TPlayerList players;
    for (TPlayer* p : {jose, upper, josh})
        players.Add(p);
    // The players are found by first or last name but reported by last name, since "José" and
    // "JOSÉ" would be hard to tell apart in a failure.
    const auto found = [&](const QString& text) {
        TPlayerList out;
        ApplyWeighInNameSearch(players, text, out);
        QStringList names;
        for (const TPlayer* p : out)
            names << p->FName;
        return names;
    };
    EXPECT_EQ(found("jose"), QStringList({"Alvarez", "Blanco"}));
    EXPECT_EQ(found("  JOSE "), QStringList({"Alvarez", "Blanco"}));
    EXPECT_EQ(found("jos"), QStringList({"Alvarez", "Blanco", "Carter"}));
    EXPECT_EQ(found(""), QStringList({"Alvarez", "Blanco", "Carter"}));
    EXPECT_EQ(found("carter"), QStringList({"Carter"}));
    EXPECT_TRUE(found("xyz").isEmpty());
    // The key is what makes the spellings equal: trimmed, without accents and in upper case.
    EXPECT_EQ(WeighInSearchKey(" José "), "JOSE");
}

TEST_F(WeighInTest, TheEventFilterByGenderAndBlock)
{
    TEvent* women = AddClass(AddLeague("U18 Girls", gdGirls), "-52 kg", 48, 52);
    TEvent* mixed = AddClass(nullptr, "Team", 0, 0);
    // A mixed event belongs to neither gender, so it passes whichever of the two is checked.
    mixed->FGender = gdMixed;
    TEventScheduleBlock* morning = T->EventScheduleBlocks->Add();
    TEventScheduleBlock* afternoon = T->EventScheduleBlocks->Add();
    // Just two events get a block. From60 and the team event stay without one, and an event
    // without a block passes any choice of blocks.
    From55->SetBlock(morning);
    women->SetBlock(afternoon);
    using Blocks = std::unordered_set<const TEventScheduleBlock*>;
    const struct {
        bool men, women;
        Blocks blocks;
        bool boys, girls, team, boysWithoutBlock;
    } cases[] = {
        {false, false, {}, true, true, true, true},          // nothing checked filters nothing
        {true, false, {}, true, false, true, true},          // only men: the girls go
        {false, true, {}, false, true, true, false},         // only women: the boys go
        {true, true, {}, true, true, true, true},            //
        {false, false, {morning}, true, false, true, true},  // the afternoon's event goes; no block passes
        {false, true, {morning}, false, false, true, false}, //
    };
    // Gender and block must both pass. With women and the morning checked, From55 fails by gender,
    // the girls' event by its afternoon block and From60 by gender, so only the team event is
    // left.
    for (const auto& c : cases) {
        EXPECT_EQ(EventPassesWeighInFilter(*From55, c.men, c.women, c.blocks), c.boys);
        EXPECT_EQ(EventPassesWeighInFilter(*women, c.men, c.women, c.blocks), c.girls);
        EXPECT_EQ(EventPassesWeighInFilter(*mixed, c.men, c.women, c.blocks), c.team);
        EXPECT_EQ(EventPassesWeighInFilter(*From60, c.men, c.women, c.blocks), c.boysWithoutBlock);
    }
}

} // namespace
