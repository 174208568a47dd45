// The rubbers of a team match: making, renumbering and removing them after the event's templates,
// the sorts of the rubber and template lists (their order of equal keys included), and the lookups
// by match type and by federation reference.
#include "platform/rtl/DateTime.h"
#include "tests/model/ModelFixture.h"

#include <QRegularExpression>
#include <vector>

namespace {

// Written in the tables as type, number within the type, play order: {1, 2, 2} is the second men's
// singles, played second.
struct TemplateSpec {
    int matchType;
    int matchTypeNo;
    int matchOrder;
};

// Catches what CreateSubMatches and the setters store or delete through the tournament's
// callbacks. Saved keeps the rubbers in the order of their saves, so a test can tell both which
// were stored and how often.
class SubMatchesTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        Event->FName = "Teams";
        TeamMatch = Semi1;
        T->FOnSaveSubMatch = [this](TSubMatch* sm) { Saved.push_back(sm); };
        T->FOnDeleteSubMatch = [this](TSubMatch*) { ++Deleted; };
    }

    // A fresh tournament for the next case of a table.
    void Restart()
    {
        // The old tournament goes first and the records are cleared after it, as Saved holds
        // pointers to its rubbers. SetUp then has to hook the callbacks again, because they
        // belonged to the old tournament.
        T.reset();
        Saved.clear();
        Deleted = 0;
        SetUp();
    }

    TEventSubMatch* AddTemplate(int matchType, int matchTypeNo, int matchOrder)
    {
        TEventSubMatch* tmpl = T->EventSubMatches->Add();
        tmpl->FMatchType = matchType;
        tmpl->FMatchTypeNo = matchTypeNo;
        tmpl->FMatchOrder = matchOrder;
        tmpl->SetEvent(Event);
        return tmpl;
    }

    void AddTemplates(const std::vector<TemplateSpec>& specs)
    {
        for (const TemplateSpec& s : specs)
            AddTemplate(s.matchType, s.matchTypeNo, s.matchOrder);
    }

    // An id of 0 stands for a rubber not stored yet. Tests about saving pass another number, since
    // a renumbered or reordered rubber that is already stored must be saved again.
    TSubMatch* AddRubber(TMatch* match, int matchType, int matchTypeNo, int matchOrder, int id = 0)
    {
        TSubMatch* sm = T->SubMatches->Add();
        sm->SetMatch(match);
        sm->FMatchType = matchType;
        sm->FMatchTypeNo = matchTypeNo;
        sm->FMatchOrder = matchOrder;
        sm->FID = id;
        return sm;
    }

    // "MS1@3" per rubber of the team match, in list order: name and play order.
    QStringList Rubbers() const
    {
        // Follows the list as it stands, so each comparison checks the sorting along with the
        // names and numbers.
        QStringList out;
        for (TSubMatch* sm : *TeamMatch->FSubMatches)
            out << QStringLiteral("%1@%2").arg(sm->GetMatchTypeName()).arg(sm->FMatchOrder);
        return out;
    }

    TMatch* TeamMatch = nullptr;
    std::vector<TSubMatch*> Saved;
    int Deleted = 0;
};

}  // namespace

TEST_F(SubMatchesTest, TemplatesMakeOneRubberEachNumberedWithinTheirType)
{
    struct Case {
        const char* name;
        std::vector<TemplateSpec> templates;
        QStringList rubbers;  // after making, in play order
    };
    // Numbers appear where a type has several rubbers. Play orders are taken over as given, gaps
    // included: with types 7 and 17 skipped, the S rubber still has order 3.
    const Case cases[] = {
        {"two of a type are numbered", {{1, 1, 1}, {1, 2, 2}}, {"MS1@1", "MS2@2"}},
        {"one of a type has no number", {{1, 0, 1}}, {"MS@1"}},
        {"types and orders mixed", {{3, 0, 3}, {1, 1, 1}, {2, 0, 4}, {1, 2, 2}}, {"MS1@1", "MS2@2", "MD@3", "WS@4"}},
        {"the order of play decides, not the type", {{1, 0, 2}, {5, 0, 1}, {102, 0, 3}}, {"XD@1", "MS@2", "D@3"}},
        {"types 7 and 17 make no rubbers", {{7, 0, 1}, {17, 0, 2}, {101, 0, 3}}, {"S@3"}},
        {"no templates, no rubbers", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddTemplates(c.templates);
        TeamMatch->CreateSubMatches();
        EXPECT_EQ(Rubbers(), c.rubbers);
        for (TSubMatch* sm : *TeamMatch->FSubMatches) {
            EXPECT_EQ(sm->FMatch, TeamMatch);
            // A new rubber belongs to the tournament's collection as well as to the team match's
            // list.
            EXPECT_EQ(sm->Collection(), T->SubMatches.get());
            EXPECT_EQ(sm->FID, 0);
            // The code has the usual form of a GUID, in upper case and without braces.
            EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                            .match(sm->FCode)
                            .hasMatch())
                << sm->FCode.toStdString();
        }
        // New rubbers are stored by whoever saves the team match's rubbers, not by their maker.
        EXPECT_TRUE(Saved.empty());
    }
}

TEST_F(SubMatchesTest, EveryNewRubberHasItsOwnCode)
{
    AddTemplates({{1, 1, 1}, {1, 2, 2}, {2, 0, 3}});
    TeamMatch->CreateSubMatches();
    ASSERT_EQ(TeamMatch->FSubMatches->Count(), 3);
    // The first two share a type and the third has another, so a code made once per call or once
    // per type would show up in these comparisons.
    EXPECT_NE(TeamMatch->FSubMatches->Get(0)->FCode, TeamMatch->FSubMatches->Get(1)->FCode);
    EXPECT_NE(TeamMatch->FSubMatches->Get(1)->FCode, TeamMatch->FSubMatches->Get(2)->FCode);
}

TEST_F(SubMatchesTest, ASecondTemplateRenumbersTheExistingRubberAndAddsTheSecond)
{
    AddTemplate(1, 0, 1);
    TeamMatch->CreateSubMatches();
    ASSERT_EQ(Rubbers(), QStringList({"MS@1"}));
    TSubMatch* first = TeamMatch->FSubMatches->Get(0);
    const QString firstCode = first->FCode;

    // The first template still has number 0, yet its rubber becomes MS1: the numbers come from
    // counting within the type. The rubber itself must be kept, not replaced, hence the checks on
    // its pointer and code.
    AddTemplate(1, 2, 2);
    TeamMatch->CreateSubMatches();
    EXPECT_EQ(Rubbers(), QStringList({"MS1@1", "MS2@2"}));
    EXPECT_EQ(TeamMatch->FSubMatches->Get(0), first);
    EXPECT_EQ(first->FCode, firstCode);
    EXPECT_EQ(T->SubMatches->Count(), 2);

    // Made again with nothing changed, nothing changes.
    TeamMatch->CreateSubMatches();
    EXPECT_EQ(Rubbers(), QStringList({"MS1@1", "MS2@2"}));
    EXPECT_EQ(T->SubMatches->Count(), 2);
}

TEST_F(SubMatchesTest, AStoredRubberThatIsOnlyRenumberedIsSavedSoTheNumberIsKept)
{
    // Its play order 1 already fits, so the number, going from 0 to 1, is the one thing that
    // changes. The second rubber is new and must not appear among the saved ones.
    TSubMatch* stored = AddRubber(TeamMatch, 1, 0, 1, 7);
    AddTemplates({{1, 1, 1}, {1, 2, 2}});
    TeamMatch->CreateSubMatches();
    EXPECT_EQ(stored->FMatchTypeNo, 1);
    EXPECT_EQ(Saved, std::vector<TSubMatch*>({stored}));
}

TEST_F(SubMatchesTest, RenumberingFollowsTheTypeOrderOfTheRubbers)
{
    // Two men's singles of one team match, listed with the higher play order first: the renumbering
    // goes by the type order (number within the type, then play order), not by the list as it stood.
    AddTemplates({{1, 1, 1}, {1, 2, 2}, {1, 3, 3}});
    // Both have number 0, so play order 4 before 5 makes a the first and b the second. The third
    // template adds a rubber, and with that the orders 4 and 5 give way to the templates' 1 and 2.
    TSubMatch* b = AddRubber(TeamMatch, 1, 0, 5);
    TSubMatch* a = AddRubber(TeamMatch, 1, 0, 4);
    TeamMatch->CreateSubMatches();
    EXPECT_EQ(a->FMatchTypeNo, 1);
    EXPECT_EQ(b->FMatchTypeNo, 2);
    EXPECT_EQ(Rubbers(), QStringList({"MS1@1", "MS2@2", "MS3@3"}));
}

TEST_F(SubMatchesTest, RemovingTemplatesDeletesOnlyUnplayedRubbersAboveTheCount)
{
    enum Played { None, Winner, Player };
    struct Case {
        const char* name;
        std::vector<TemplateSpec> templates;  // what is left of the event's templates
        Played second;  // what the second men's single has seen
        QStringList rubbers;
        int deleted;
    };
    // A rubber goes when its number is above the count of templates for its type and it has
    // neither a winner nor a player. With one template left, number 2 is above 1. What remains
    // keeps its number, so a lone rubber may still read MS1 or MS2.
    const Case cases[] = {
        {"one template left: the unplayed second goes", {{1, 0, 1}}, None, {"MS1@1"}, 1},
        {"one template left: a decided second stays", {{1, 0, 1}}, Winner, {"MS1@1", "MS2@2"}, 0},
        {"one template left: a second with a player stays", {{1, 0, 1}}, Player, {"MS1@1", "MS2@2"}, 0},
        {"no template left: every unplayed one goes", {}, None, {}, 2},
        {"no template left: the played one stays", {}, Winner, {"MS2@2"}, 1},
        {"as many templates as rubbers: nothing goes", {{1, 1, 1}, {1, 2, 2}}, None, {"MS1@1", "MS2@2"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddTemplates(c.templates);
        AddRubber(TeamMatch, 1, 1, 1);
        TSubMatch* second = AddRubber(TeamMatch, 1, 2, 2);
        if (c.second == Winner)
            second->FWinner = wnSide2;
        // One player in any place protects the rubber; the third place of side 2 is used here,
        // which a singles does not normally fill.
        if (c.second == Player)
            second->SetTeam2Player3(P3);
        TeamMatch->CreateSubMatches();
        EXPECT_EQ(Rubbers(), c.rubbers);
        EXPECT_EQ(Deleted, c.deleted);
        // A deleted rubber has to leave the tournament's collection too, not just the team match's
        // list.
        EXPECT_EQ(T->SubMatches->Count(), 2 - c.deleted);
    }
}

TEST_F(SubMatchesTest, PlayOrdersComeFromTheTemplatesWhenRubbersWereAdded)
{
    // The men's singles has no rubber yet, and adding it is what makes the others take their play
    // orders from the templates: the stored WS goes from 9 to 3. WS5 finds no template with number
    // 5 and keeps 8.
    AddTemplates({{2, 0, 3}, {1, 0, 1}, {4, 0, 2}});
    TSubMatch* storedWomen = AddRubber(TeamMatch, 2, 0, 9, 11);   // stored, order differs: saved
    TSubMatch* storedDouble = AddRubber(TeamMatch, 4, 0, 2, 12);  // stored, order right: not saved
    TSubMatch* newWomen = AddRubber(TeamMatch, 2, 5, 8);          // played, no template of its number
    newWomen->FWinner = wnSide1;
    TeamMatch->CreateSubMatches();
    EXPECT_EQ(storedWomen->FMatchOrder, 3);
    EXPECT_EQ(storedDouble->FMatchOrder, 2);
    EXPECT_EQ(newWomen->FMatchOrder, 8);
    EXPECT_EQ(Saved, std::vector<TSubMatch*>({storedWomen}));
    EXPECT_EQ(Deleted, 0);
    EXPECT_EQ(Rubbers(), QStringList({"MS@1", "WD@2", "WS@3", "WS5@8"}));
}

TEST_F(SubMatchesTest, WithNothingAddedThePlayOrdersStayButTheListIsSortedByPlayOrder)
{
    // Each template already has its rubber, so nothing is added and the orders 1 and 5 stay,
    // although the templates say 2 and 1. Orders changed by hand thus survive another run.
    AddTemplates({{1, 0, 1}, {2, 0, 2}});
    TSubMatch* women = AddRubber(TeamMatch, 2, 0, 1, 21);
    TSubMatch* men = AddRubber(TeamMatch, 1, 0, 5, 22);
    TeamMatch->CreateSubMatches();
    EXPECT_EQ(women->FMatchOrder, 1);
    EXPECT_EQ(men->FMatchOrder, 5);
    EXPECT_TRUE(Saved.empty());
    EXPECT_EQ(Rubbers(), QStringList({"WS@1", "MS@5"}));
}

TEST_F(SubMatchesTest, ATeamMatchWithoutEventMakesNoRubbers)
{
    AddTemplate(1, 0, 1);
    // The event does have a template, but this team match is not tied to the event and so finds
    // none.
    TMatch* loose = T->Matches->Add();
    loose->CreateSubMatches();
    EXPECT_EQ(loose->FSubMatches->Count(), 0);
    EXPECT_EQ(T->SubMatches->Count(), 0);
}

TEST_F(SubMatchesTest, RubbersOfCategories19And20AreFollowedLiveFromTheStart)
{
    struct Case {
        const char* category;
        int expected;
    };
    const Case cases[] = {{"19", 1}, {"20", 1}, {"18", 0}, {"", 0}, {"A", 0}};
    for (const Case& c : cases) {
        // The category must be set before the rubber is added, because it is read when the rubber
        // is made. It is a text, and one that is no number, such as A, simply gives 0.
        T->FCategory = c.category;
        TSubMatch* sm = T->SubMatches->Add();
        EXPECT_EQ(sm->FLivescore, c.expected) << c.category;
        EXPECT_EQ(sm->FVideoStreaming, c.expected) << c.category;
    }
}

TEST_F(SubMatchesTest, PartnersSetBetweenBeginAndEndAreArrangedOnceAtTheOutermostEnd)
{
    TSubMatch* sm = AddRubber(TeamMatch, 3, 0, 1, 31);  // stored men's doubles, partners alphabetical
    // The calls nest. The first End leaves one Begin open, so Baker and Ames stay as entered and
    // nothing is saved; the second puts Ames first and saves once for both changes.
    sm->BeginUpdatePlayers();
    sm->BeginUpdatePlayers();
    sm->SetTeam1Player1(P2);  // Baker
    sm->SetTeam1Player2(P1);  // Ames
    sm->EndUpdatePlayers();
    EXPECT_EQ(sm->FTeam1Player1, P2);
    EXPECT_TRUE(Saved.empty());
    sm->EndUpdatePlayers();
    EXPECT_EQ(sm->FTeam1Player1, P1);
    EXPECT_EQ(sm->FTeam1Player2, P2);
    EXPECT_EQ(Saved, std::vector<TSubMatch*>({sm}));
}

TEST_F(SubMatchesTest, ItemByMatchTypeFindsTheFirstOfTypeAndNumber)
{
    TSubMatch* a = AddRubber(TeamMatch, 1, 1, 1);
    TSubMatch* b = AddRubber(TeamMatch, 1, 2, 2);
    AddRubber(TeamMatch, 1, 2, 3);
    // This rubber does have type 0 and number 0, yet looking for that pair finds nothing. A number
    // 0 is no wildcard either: (1, 0) does not find MS1.
    AddRubber(TeamMatch, 0, 0, 4);
    const TSubMatchList& list = *TeamMatch->FSubMatches;
    EXPECT_EQ(list.ItemByMatchType(1, 1), a);
    EXPECT_EQ(list.ItemByMatchType(1, 2), b);
    EXPECT_EQ(list.ItemByMatchType(1, 0), nullptr);
    EXPECT_EQ(list.ItemByMatchType(2, 1), nullptr);
    EXPECT_EQ(list.ItemByMatchType(0, 0), nullptr);
}

// --- sorts

namespace {

// Sorts a list of its own that gathers rubbers from several team matches, apart from the lists
// those team matches keep. Each rubber has a tag, so an expected order can be written as one line
// of words.
class SubMatchSortTest : public SubMatchesTest {
protected:
    // A team match of its own, with an ID and a play time.
    TMatch* TeamAt(int id, TDateTime playTime)
    {
        TMatch* m = T->Matches->Add();
        m->FID = id;
        m->FPlayTime = playTime;
        return m;
    }

    // Returns the rubber so that a test can set its court in the same statement.
    TSubMatch* Rubber(const QString& tag, TMatch* match, int matchType, int matchTypeNo, int matchOrder)
    {
        TSubMatch* sm = AddRubber(match, matchType, matchTypeNo, matchOrder);
        Tags[sm] = tag;
        List.Add(sm);
        return sm;
    }

    QString Order() const
    {
        QStringList out;
        for (TSubMatch* sm : List)
            out << Tags.value(sm);
        return out.join(' ');
    }

    TSubMatchList List;
    QHash<TSubMatch*, QString> Tags;
    // A date is a count of days with the time as its fraction, so adding 1 gives the next day and
    // adding EncodeTime a time on it.
    const TDateTime Day = EncodeDate(2026, 5, 1);
};

}  // namespace

TEST_F(SubMatchSortTest, PlayOrderSortsByTeamMatchOrderTypeRankAndNumber)
{
    // Neither team match has a play time, so nothing but the team matches themselves keeps them
    // apart. The m2 rubber comes last in spite of play order 1.
    TMatch* m1 = TeamAt(1, 0);
    TMatch* m2 = TeamAt(2, 0);
    Rubber("m2", m2, 1, 0, 1);
    Rubber("ms2", m1, 1, 2, 2);
    Rubber("ms1", m1, 1, 1, 2);
    Rubber("ws", m1, 2, 0, 2);
    Rubber("first", m1, 5, 0, 1);
    List.SortPlayOrder();
    // Tennis ranks women's singles before men's singles.
    EXPECT_EQ(Order(), "first ws ms1 ms2 m2");
    // The ranks follow the sport at the time of sorting, so the same list can be sorted again
    // under other ranks.
    T->FSport = 2;  // badminton: men's singles first
    List.SortPlayOrder();
    EXPECT_EQ(Order(), "first ms1 ms2 ws m2");
}

TEST_F(SubMatchSortTest, EqualKeysEndInTheOrderTheExchangesLeave)
{
    TMatch* m = TeamAt(1, 0);
    // a and b tie on every key; c goes first. The exchange of a with c puts a behind b.
    Rubber("a", m, 1, 0, 2);
    Rubber("b", m, 1, 0, 2);
    Rubber("c", m, 1, 0, 1);
    // A stable sort would give c a b. Putting one in place of the exchanges would change the order
    // users see for equal keys.
    List.SortPlayOrder();
    EXPECT_EQ(Order(), "c b a");
}

TEST_F(SubMatchSortTest, UnrankedTypesComeAfterTheGenericOnes)
{
    TMatch* m = TeamAt(1, 0);
    // All play orders are 1, which leaves the rank to decide. Mixed doubles is ranked, singles and
    // doubles of no stated kind follow, and the other two types here come last whatever their
    // codes.
    Rubber("triples", m, 103, 0, 1);
    Rubber("boys", m, 11, 0, 1);
    Rubber("doubles", m, 102, 0, 1);
    Rubber("singles", m, 101, 0, 1);
    Rubber("mixed", m, 5, 0, 1);
    List.SortPlayOrder();
    // Triples and boys' singles share the last rank: the exchanges reverse them.
    EXPECT_EQ(Order(), "mixed singles doubles boys triples");
}

TEST_F(SubMatchSortTest, SortTakesADayWithoutATimeAsTheEndOfThatDay)
{
    // Counted as the end of its day, this team match falls after 10:00 on the same day but before
    // 9:00 on the next, although its ID is the lowest.
    TMatch* dayOnly = TeamAt(1, Day);
    TMatch* morning = TeamAt(2, Day + EncodeTime(10, 0, 0, 0));
    TMatch* nextDay = TeamAt(3, Day + 1 + EncodeTime(9, 0, 0, 0));
    Rubber("next", nextDay, 1, 0, 1);
    Rubber("dayOnlyWS", dayOnly, 2, 0, 1);
    // Play order 2 against 1 for the women's singles: it comes first all the same, since the type
    // is compared before the play order.
    Rubber("dayOnlyMS", dayOnly, 1, 0, 2);
    Rubber("morning", morning, 1, 0, 1);
    List.Sort();
    // By time, then team match, then the bare type code (no rank): MS (1) before WS (2).
    EXPECT_EQ(Order(), "morning dayOnlyMS dayOnlyWS next");
}

TEST_F(SubMatchSortTest, MatchTypeOrderTakesThePlainDateAndTime)
{
    // Here a day without a time is midnight, the opposite of Sort, so this team match comes before
    // the one at 10:00 even with the higher ID.
    TMatch* dayOnly = TeamAt(5, Day);
    TMatch* morning = TeamAt(2, Day + EncodeTime(10, 0, 0, 0));
    Rubber("morning", morning, 1, 0, 1);
    Rubber("ms2late", dayOnly, 1, 2, 1);
    Rubber("ms2early", dayOnly, 1, 2, 0);
    // Play order 9 does not push it back, because the number within the type is compared first.
    // Play order then separates the two rubbers with number 2.
    Rubber("ms1", dayOnly, 1, 1, 9);
    Rubber("ws", dayOnly, 2, 0, 9);
    List.SortMatchTypeOrder();
    EXPECT_EQ(Order(), "ws ms1 ms2early ms2late morning");
}

TEST_F(SubMatchSortTest, DateCourtTimeComparesCourtsOnlyWhenBothHaveOne)
{
    TMatch* early = TeamAt(1, Day + EncodeTime(9, 0, 0, 0));
    TMatch* late = TeamAt(2, Day + EncodeTime(15, 0, 0, 0));
    TMatch* before = TeamAt(3, Day - 1 + EncodeTime(18, 0, 0, 0));
    Court1->FName = "b court";
    Court2->FName = "A Court";
    TCourt* third = T->Courts->Add();
    third->FName = "Z";
    // The sort order is compared before the name, so Z goes ahead of A Court. That also puts its
    // rubber at 15:00 before the one at 9:00: between two rubbers with courts, the court outweighs
    // the time.
    third->FSortOrder = -1;
    Rubber("lateB", late, 1, 0, 1)->SetCourt(Court1);
    Rubber("earlyA", early, 1, 0, 1)->SetCourt(Court2);
    Rubber("earlyNone", early, 2, 0, 1);
    Rubber("lateZ", late, 2, 0, 1)->SetCourt(third);
    Rubber("before", before, 1, 0, 1)->SetCourt(Court1);
    List.SortDateCourtTime();
    // The day first; on it, court order (Z has the lowest), then names ignoring case; a rubber
    // without a court goes by the time of day against everyone, so the rubbers with courts stay in
    // court order around it.
    EXPECT_EQ(Order(), "before earlyNone lateZ earlyA lateB");
}

TEST(EventSubMatchListSort, ByPlayOrderAndByMatchType)
{
    struct Spec {
        const char* tag;
        int matchType, matchTypeNo, matchOrder;
    };
    const Spec specs[] = {{"ms2", 1, 2, 1}, {"ws", 2, 0, 1}, {"ms1", 1, 1, 3}, {"md", 3, 0, 2}, {"ms1b", 1, 1, 3}};
    // The list holds bare pointers, so the templates are owned here. Declared before the list,
    // they also outlive it.
    std::vector<std::unique_ptr<TEventSubMatch>> owned;
    TEventSubMatchList list;
    QHash<const TEventSubMatch*, QString> tags;
    for (const Spec& s : specs) {
        owned.push_back(std::make_unique<TEventSubMatch>());
        owned.back()->FMatchType = s.matchType;
        owned.back()->FMatchTypeNo = s.matchTypeNo;
        owned.back()->FMatchOrder = s.matchOrder;
        tags[owned.back().get()] = s.tag;
        list.Add(owned.back().get());
    }
    const auto order = [&] {
        QStringList out;
        for (const TEventSubMatch* t : list)
            out << tags.value(t);
        return out.join(' ');
    };
    // ms2 and ws tie on order 1, and ms1 and ms1b on 3. The second sort starts from this result,
    // which matters for how its ties end.
    list.SortMatchOrder();
    EXPECT_EQ(order(), "ms2 ws md ms1 ms1b");
    list.SortMatchType();
    // ms1 and ms1b tie: the exchanges leave ms1 first here.
    EXPECT_EQ(order(), "ms1 ms1b ms2 ws md");
    EXPECT_EQ(list.Get(2)->GetMatchTypeName(), "MS2");
    EXPECT_EQ(list.Get(3)->GetMatchTypeName(), "WS");
}

// --- federation references of rubbers

namespace {

class SubMatchQVFTest : public SubMatchesTest {
protected:
    void SetUp() override
    {
        SubMatchesTest::SetUp();
        // Two records are needed: this one is just added to the tournament, while the other
        // carries the ID that begins each reference and is linked to the event.
        TTournamentInformation* keys = T->TournamentInformations->Add();
        keys->FTournamentInformationType = 4;
        keys->FQVFKeyType = 8;
        Info = T->TournamentInformations->Add();
        Info->FTournamentID = "T-77";
        Event->SetTournamentInformation(Info);
    }
    TTournamentInformation* Info = nullptr;
};

}  // namespace

TEST_F(SubMatchQVFTest, TheReferenceAddsOrderKindAndCodeToTheTeamMatchReference)
{
    struct Case {
        int matchType;
        int matchOrder;
        const char* expected;
    };
    // The play order is filled with zeros to three digits, so 7 reads 007 and 100 stays. Types 1,
    // 101 and 103 give S, 3 and 14 give D, 5 and 102 give X.
    const Case cases[] = {
        {1, 7, "T-77-007-S-CODE"},   {103, 12, "T-77-012-S-CODE"}, {3, 1, "T-77-001-D-CODE"},
        {5, 2, "T-77-002-X-CODE"},   {102, 3, "T-77-003-X-CODE"},  {101, 100, "T-77-100-S-CODE"},
        {14, 4, "T-77-004-D-CODE"},
    };
    for (const Case& c : cases) {
        TSubMatch* sm = AddRubber(TeamMatch, c.matchType, 0, c.matchOrder);
        // A fixed code makes the whole reference predictable.
        sm->FCode = "CODE";
        EXPECT_EQ(sm->QVFMatchID().toStdString(), c.expected) << c.matchType;
    }
}

TEST_F(SubMatchQVFTest, NoTeamMatchReferenceNoRubberReference)
{
    // Order, type and code are still there, but without the leading part the answer is empty, not
    // a shortened reference.
    Event->SetTournamentInformation(nullptr);
    TSubMatch* sm = AddRubber(TeamMatch, 1, 0, 7);
    sm->FCode = "CODE";
    EXPECT_EQ(sm->QVFMatchID().toStdString(), "");
    // An empty reference is never looked up, so the rubber cannot be found by it.
    EXPECT_EQ(T->SubMatches->ItemByQVFREF(""), nullptr);
}

TEST_F(SubMatchQVFTest, LookupTrimsTheTextAndIgnoresCase)
{
    TSubMatch* a = AddRubber(TeamMatch, 1, 0, 1);
    a->FCode = "aaaa";
    TSubMatch* b = AddRubber(TeamMatch, 2, 0, 2);
    b->FCode = "BBBB";
    const TSubMatches& all = *T->SubMatches;
    EXPECT_EQ(all.ItemByQVFREF("T-77-002-S-bbbb"), b);
    EXPECT_EQ(all.ItemByQVFREF("t-77-001-s-AAAA"), a);
    // The code exists but belongs to play order 2: the whole reference has to match, not just its
    // last part.
    EXPECT_EQ(all.ItemByQVFREF("T-77-003-S-BBBB"), nullptr);
    EXPECT_EQ(all.ItemByQVFREF(""), nullptr);
    // Trimming leaves nothing of this text, so it is treated like the empty one.
    EXPECT_EQ(all.ItemByQVFREF(" \t\r\n"), nullptr);
}
