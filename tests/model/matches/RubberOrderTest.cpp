// The play order of a team match's rubbers: the check of an order template, its application, the
// automatic choice among the standard templates, and the league scoring formats and template texts
// that come with team events.
#include "tests/model/ModelFixture.h"

#include <map>
#include <vector>

namespace {

// The cases build rubbers for the current TeamMatch and then look at two things: the list order
// after a template was applied, and which rubbers were saved. TeamMatch can be pointed at a new
// match within a case, and AddRubber and ListOrder follow it.
class RubberOrderTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        TeamMatch = Semi1;
        // Keeps the rubbers in the order they were saved, so a case can tell which ones were
        // touched and not only how many.
        T->FOnSaveSubMatch = [this](TSubMatch* sm) { Saved.push_back(sm); };
    }

    TSubMatch* AddRubber(int matchType, int matchTypeNo, int matchOrder, std::vector<TPlayer*> side1,
                         std::vector<TPlayer*> side2)
    {
        // Fills the missing places with null pointers, so a case may name no player, one or two,
        // and the indexes 0 to 2 below stay valid. Names beyond the third would be cut off.
        side1.resize(3);
        side2.resize(3);
        TSubMatch* sm = T->SubMatches->Add();
        sm->SetMatch(TeamMatch);
        sm->FID = ++LastID;
        sm->FMatchType = matchType;
        sm->FMatchTypeNo = matchTypeNo;
        sm->FMatchOrder = matchOrder;
        sm->SetTeam1Players(side1[0], side1[1], side1[2]);
        sm->SetTeam2Players(side2[0], side2[1], side2[2]);
        return sm;
    }

    // Names in the team match's list order.
    QStringList ListOrder() const
    {
        QStringList out;
        // Gives texts such as MS1@1, the type name with its number and then the play order. A
        // number of 0 is not written, as in WS@2.
        for (const TSubMatch* sm : *TeamMatch->FSubMatches)
            out << QStringLiteral("%1@%2").arg(sm->GetMatchTypeName()).arg(sm->FMatchOrder);
        return out;
    }

    // The same name returns the same player object each time. The clash cases depend on this: two
    // rubbers share a player only if they hold the same object.
    TPlayer* Player(const QString& name) { return Players.contains(name) ? Players[name] : Players[name] = AddPlayer(name, gdNone); }

    TMatch* TeamMatch = nullptr;
    std::vector<TSubMatch*> Saved;
    std::map<QString, TPlayer*> Players;
    int LastID = 0;
};

} // namespace

TEST_F(RubberOrderTest, CheckMatchWantsEveryNeighbouringPairPresentAndWithoutSharedPlayers)
{
    AddRubber(mtcMenSingles, 1, 1, {Player("a")}, {Player("x")});
    AddRubber(mtcMenSingles, 2, 2, {Player("b")}, {Player("y")});
    // Player b is in the second singles and in the doubles, the only player shared between two
    // rubbers here.
    AddRubber(mtcMenDoubles, 0, 3, {Player("b"), Player("c")}, {Player("z"), Player("w")});
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> orders;
        bool ok;
    };
    // Pairs are type and number: {1, 2} is the second men's singles and {3, 0} the doubles.
    // Playing 1, 2, doubles puts b on court twice in a row; playing 2, 1, doubles gives b a rest.
    // The check works on neighbouring pairs, so a single entry passes even though the team match
    // has no rubber of type 7.
    const Case cases[] = {
        {"second and third share a player", {{1, 1}, {1, 2}, {3, 0}}, false},
        {"no neighbours share one", {{1, 2}, {1, 1}, {3, 0}}, true},
        {"a rubber the team match lacks", {{1, 1}, {2, 0}}, false},
        {"a missing rubber in the last pair", {{1, 2}, {1, 1}, {1, 3}}, false},
        {"a single play order", {{7, 0}}, true},
        {"no play orders", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMatchPlayerOrderList list;
        int order = 0;
        for (auto [type, no] : c.orders)
            list.AddPlayOrder(type, no, ++order);
        EXPECT_EQ(list.CheckMatch(TeamMatch), c.ok);
    }
}

TEST_F(RubberOrderTest, SetMatchPlayOrderSavesOnlyChangedRubbersAndSortsThem)
{
    TSubMatch* ms = AddRubber(mtcMenSingles, 0, 1, {}, {});
    TSubMatch* ws = AddRubber(mtcWomenSingles, 0, 2, {}, {});
    // Drops the saves made while the rubbers were built, so that only those of the reordering
    // count.
    Saved.clear();
    TMatchPlayerOrderList list;
    list.AddPlayOrder(mtcWomenSingles, 0, 1);
    list.AddPlayOrder(mtcMenSingles, 0, 2);
    list.AddPlayOrder(mtcMixedDoubles, 0, 3);  // the team match has none: skipped
    // Repeats the men's singles with the order it already has by now, so it must not be saved
    // again.
    list.AddPlayOrder(mtcMenSingles, 0, 2);
    list.SetMatchPlayOrder(TeamMatch);
    EXPECT_EQ(ListOrder(), QStringList({"WS@1", "MS@2"}));
    // Each changed rubber is saved once, in the order of the template's entries and not in the old
    // order of the list.
    EXPECT_EQ(Saved, (std::vector<TSubMatch*>{ws, ms}));

    TMatchPlayerOrderListCollection lists;
    EXPECT_EQ(lists.GetDefault(), nullptr);
    lists.Items.push_back(std::make_unique<TMatchPlayerOrderList>());
    lists.Items.push_back(std::make_unique<TMatchPlayerOrderList>());
    lists.Items.push_back(std::make_unique<TMatchPlayerOrderList>());
    lists.Items[1]->FIsDefault = true;
    lists.Items[2]->FIsDefault = true;
    // Two lists are marked as default and the first marked one is returned. The list at index 0 is
    // not marked and is passed over.
    EXPECT_EQ(lists.GetDefault(), lists.Items[1].get());
}

TEST_F(RubberOrderTest, AMixedTeamMatchTakesTheFirstTemplateWithoutBackToBackPlayers)
{
    // The men's singles player also plays the mixed doubles, and a woman plays both doubles: A1 and
    // A2 put the women's and the mixed doubles side by side, A3 and A4 the mixed and the men's
    // singles; A5 keeps them all apart.
    TPlayer* man = Player("man");
    TPlayer* woman = Player("woman");
    TSubMatch* ms = AddRubber(mtcMenSingles, 0, 1, {man}, {Player("o1")});
    TSubMatch* ws = AddRubber(mtcWomenSingles, 0, 2, {Player("w2")}, {Player("o2")});
    TSubMatch* md = AddRubber(mtcMenDoubles, 0, 3, {Player("m3"), Player("m4")}, {Player("o3"), Player("o4")});
    TSubMatch* wd = AddRubber(mtcWomenDoubles, 0, 4, {woman, Player("w5")}, {Player("o5"), Player("o6")});
    TSubMatch* xd = AddRubber(mtcMixedDoubles, 0, 5, {man, woman}, {Player("o7"), Player("o8")});
    Saved.clear();

    TeamMatch->AutoOrderMatches();
    // The man plays first and third, the woman first and fourth, so both have at least one rubber
    // between their matches.
    EXPECT_EQ(ListOrder(), QStringList({"XD@1", "WS@2", "MS@3", "WD@4", "MD@5"}));
    // The mixed doubles went from 5 to 1, the men's singles from 1 to 3 and the men's doubles from
    // 3 to 5. Rubbers whose number stays the same are not saved.
    EXPECT_EQ(Saved, (std::vector<TSubMatch*>{xd, ms, md}));  // the singles and doubles of the women kept theirs
    (void)ws;
    (void)wd;

    // Without any clash the first template wins.
    xd->SetTeam1Players(Player("m9"), Player("w9"), nullptr);
    TeamMatch->AutoOrderMatches();
    // The order left by the call before has no influence: the templates are tried again from the
    // first.
    EXPECT_EQ(ListOrder(), QStringList({"MD@1", "WS@2", "MS@3", "WD@4", "XD@5"}));
}

TEST_F(RubberOrderTest, WhenEveryTemplateClashesTheDefaultIsApplied)
{
    struct Case {
        const char* name;
        int singles;
        int doubles;
        QStringList expected;
    };
    const Case cases[] = {
        {"men: three singles, then the doubles", mtcMenSingles, mtcMenDoubles,
         {"MS1@1", "MS2@2", "MS3@3", "MD1@4", "MD2@5"}},
        {"women alike", mtcWomenSingles, mtcWomenDoubles, {"WS1@1", "WS2@2", "WS3@3", "WD1@4", "WD2@5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new team match for each pass, so the rubbers of the pass before do not change the
        // composition.
        TeamMatch = T->Matches->Add();
        TPlayer* a = Player("a");
        TPlayer* b = Player("b");
        TPlayer* cc = Player("c");
        // Every singles player also plays a doubles, and b plays both doubles.
        AddRubber(c.singles, 1, 5, {a}, {});
        // The rubbers start in reverse play order, 5 down to 1, so the expected 1 to 5 can only
        // come from applying the default.
        AddRubber(c.singles, 2, 4, {b}, {});
        AddRubber(c.singles, 3, 3, {cc}, {});
        AddRubber(c.doubles, 1, 2, {a, b}, {});
        AddRubber(c.doubles, 2, 1, {b, cc}, {});
        TeamMatch->AutoOrderMatches();
        // The default puts the two doubles next to each other although b plays both, so the
        // fallback is applied without passing the clash check.
        EXPECT_EQ(ListOrder(), c.expected);
    }
}

TEST_F(RubberOrderTest, OtherCompositionsKeepTheirOrder)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> rubbers;  // type and number
    };
    // The first two rows also have five rubbers, like the compositions that do get a template. The
    // number of rubbers alone does not decide; the types must fit as well.
    const Case cases[] = {
        {"two mixed doubles", {{1, 0}, {2, 0}, {3, 0}, {5, 1}, {5, 2}}},
        {"triples in place of a doubles", {{1, 1}, {1, 2}, {1, 3}, {3, 0}, {103, 0}}},
        {"no rubbers", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeamMatch = T->Matches->Add();
        // The orders run down from 10, so both a new numbering from 1 and a sort by play order
        // would change the list.
        int order = 10;
        for (auto [type, no] : c.rubbers)
            AddRubber(type, no, order--, {Player("same")}, {});  // every neighbour would clash
        const QStringList before = ListOrder();
        Saved.clear();
        TeamMatch->AutoOrderMatches();
        EXPECT_EQ(ListOrder(), before);
        EXPECT_TRUE(Saved.empty());
    }
}

TEST_F(RubberOrderTest, DefaultItemsOfALeagueScoringFormat)
{
    struct Case {
        int sport;
        int items;
    };
    for (const Case c : {Case{spBadminton, 12}, Case{spTennis, 11}, Case{spSquash, 11}}) {
        SCOPED_TRACE(c.sport);
        // The sport has to be set before the default items are made, because it decides which
        // match types get one.
        T->FSport = TSport(c.sport);
        int saved = 0;
        T->FOnSaveLeagueScoringFormatItem = [&](TLeagueScoringFormatItem*) { ++saved; };
        TLeagueScoringFormat* format = T->LeagueScoringFormats->Add();
        format->InitDefaultItems();
        EXPECT_EQ(format->FLeagueScoringFormatItems->Count(), c.items);
        EXPECT_EQ(saved, c.items);
        // Triples are the item that badminton has and the other two sports do not, which fits 12
        // against 11.
        EXPECT_EQ(format->FLeagueScoringFormatItems->FindMatchType(mtcTriples) != nullptr, c.sport == spBadminton);
        EXPECT_EQ(format->FLeagueScoringFormatItems->FindMatchType(mtcQuadSingles), nullptr);
        EXPECT_EQ(format->MatchTypeScoringFormat(mtcMenSingles), nullptr);  // items start without a format
        // A second call finds the items in place and neither adds nor saves any, so it may be
        // repeated.
        format->InitDefaultItems();
        EXPECT_EQ(format->FLeagueScoringFormatItems->Count(), c.items);
        EXPECT_EQ(saved, c.items);
    }
}

TEST_F(RubberOrderTest, MatchTypeScoringFormatTakesTheFirstItemOfTheType)
{
    TLeagueScoringFormat* format = T->LeagueScoringFormats->Add();
    TScoringFormat* first = T->ScoringFormats->Add();
    TScoringFormat* second = T->ScoringFormats->Add();
    // Both items have the same match type, so only their order in the format can decide between
    // them.
    for (TScoringFormat* f : {first, second}) {
        TLeagueScoringFormatItem* item = T->LeagueScoringFormatItems->Add();
        item->SetLeagueScoringFormat(format);
        item->FMatchType = mtcWomenDoubles;
        item->SetScoringFormat(f);
    }
    EXPECT_EQ(format->MatchTypeScoringFormat(mtcWomenDoubles), first);
    // A match type without an item gives null, so callers must be ready for it.
    EXPECT_EQ(format->MatchTypeScoringFormat(mtcMenDoubles), nullptr);
}

TEST_F(RubberOrderTest, DefaultLeagueScoringFormat)
{
    int saved = 0;
    T->FOnSaveLeagueScoringFormat = [&](TLeagueScoringFormat*) { ++saved; };
    // With no format there yet, the call creates one, names it, marks it as default and saves it
    // once. It gets no items, so these have to be added separately.
    TLeagueScoringFormat* made = T->LeagueScoringFormats->DefaultScoring();
    EXPECT_EQ(made->FName, "Default");
    EXPECT_TRUE(made->FIsDefault);
    EXPECT_EQ(made->FLeagueScoringFormatItems->Count(), 0);
    EXPECT_EQ(saved, 1);
    // The second call returns the existing format and saves nothing.
    EXPECT_EQ(T->LeagueScoringFormats->DefaultScoring(), made);
    EXPECT_EQ(saved, 1);

    // The marked one wins over the first.
    made->FIsDefault = false;
    TLeagueScoringFormat* marked = T->LeagueScoringFormats->Add();
    // No format is marked now, so the first one in the list is taken and no new one is made.
    EXPECT_EQ(T->LeagueScoringFormats->DefaultScoring(), made);
    marked->FIsDefault = true;
    EXPECT_EQ(T->LeagueScoringFormats->DefaultScoring(), marked);
}

TEST_F(RubberOrderTest, TemplateNamesRunTogether)
{
    TEventSubMatchList list;
    EXPECT_EQ(list.AsString(), "");
    // The names are joined without a separator, and the number 0 is left out, so the last template
    // adds just WS.
    for (auto [type, no] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 0}}) {
        TEventSubMatch* tmpl = T->EventSubMatches->Add();
        tmpl->FMatchType = type;
        tmpl->FMatchTypeNo = no;
        list.Add(tmpl);
    }
    EXPECT_EQ(list.AsString(), "MS1MS2WS");
}
