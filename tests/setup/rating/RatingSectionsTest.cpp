// Rating sections of a federation rating event in a tournament file: sectioning automatically and by hand,
// the Dutch questions and refusals, splitting into sub-events and undoing the split.
#include "setup/rating/RatingSections.h"
#include "tests/setup/SetupFileFixture.h"

#include "model/core/NumberTexts.h"

namespace {

// Gives each test a rating event with entries of known ratings and works TRatingSectioning on it
// without a dialog. EnterRatings makes players, ratings and entries, Sectioning loads them as
// sorted lines, and Layout and Headings turn the result into texts to compare. Tests pass line
// numbers, which follow the rating and not the order of entering.
class RatingSectionsFileTest : public SetupFileTest {
  protected:
    void SetUp() override
    {
        SetupFileTest::SetUp();
        FTournament.FOrganization = KOrganizationKNLTB;
        Event = AddRatingEvent(QStringLiteral("HE 6-8"), gtSingles);
    }

    // The sub-grading decides whether an event counts as a rating event by itself: 105, 605 and
    // 1101 are used as such here, 0 and 106 are not.
    TEvent* AddRatingEvent(const QString& name, int eventType, int subGrading = 105)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = name;
        event->FEventType = eventType;
        event->FSubGrading = subGrading;
        event->FAllowOnlineEntry = true;
        event->Save();
        // Comes after saving and before anything is entered: Enter and DrawWithMatch both need the
        // main draw stage of the event.
        event->CheckStages();
        return event;
    }
    TPlayer* RatedPlayer(const QString& name, double rating)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FFirstName = name;
        player->FName = QStringLiteral("Speler");
        player->Save();
        TRatingEntry* r = FTournament.RatingEntries->Add();
        r->FRatingType = 1;
        r->SetPlayer(player);
        // Both fields get the same rating, so it makes no difference which of them an event looks
        // at.
        r->FRating1 = rating;
        r->FRating2 = rating;
        return player;
    }
    // A saved entry in the event's main draw stage.
    TEntry* Enter(TEvent* event, TPlayer* player1, TPlayer* player2 = nullptr)
    {
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player1);
        if (player2)
            entry->SetPlayer2(player2);
        // The entry has its event and players and is saved before it is put in a stage.
        entry->Save();
        entry->SetToStageType(stMainDraw);
        return entry;
    }
    // The entries come back in the order of the given ratings, so e[1] in a test is the second
    // number, whatever its line after sorting.
    std::vector<TEntry*> EnterRatings(std::initializer_list<double> ratings)
    {
        std::vector<TEntry*> entries;
        int n = 0;
        for (double r : ratings)
            entries.push_back(Enter(Event, RatedPlayer(QStringLiteral("P%1").arg(++n), r)));
        return entries;
    }
    // Each shown line as "<section letter or -> <rating>".
    static QStringList Layout(const TRatingSectioning& s)
    {
        QStringList lines;
        // One decimal is shown, so 7.11 and 7.12 both read as 7.1 in the expected layouts.
        for (TEntry* entry : s.Lines())
            lines << (entry->FRatingSection ? s.Letter(entry->FRatingSection) : QStringLiteral("-")) +
                         QLatin1Char(' ') + QString::number(entry->AvgRating(), 'f', 1);
        return lines;
    }
    static QStringList Headings(const TRatingSectioning& s)
    {
        QStringList headings;
        const TRatingSection* previous = nullptr;
        for (int i = 0; i < int(s.Lines().size()); ++i) {
            const TRatingSection* section = s.Lines()[i]->FRatingSection;
            // A heading starts where the section differs from that of the line above. The first
            // line needs its own test: previous is still null there, so a first line without a
            // section would otherwise get no heading.
            if (i == 0 || section != previous)
                headings << s.Heading(section);
            previous = section;
        }
        return headings;
    }
    // The settings are plain fields that Auto reads when it runs, so a test may change them later
    // and section again. Loading here fills the lines, still without new sections.
    TRatingSectioning Sectioning(int minEntries, double topShift = 1.0, bool downShift = false)
    {
        TRatingSectioning s(Event);
        s.FMinEntries = minEntries;
        s.FTopShift = topShift;
        s.FDownShift = downShift;
        s.LoadEntries();
        return s;
    }
    TEvent* EventNamed(const QString& name) const
    {
        for (TEvent* event : *FTournament.Events)
            if (event->FName == name)
                return event;
        // Null when no event has the name; the split test checks for that before using the result.
        return nullptr;
    }
    // A two-line draw of the event with a match between the two entries.
    TDraw* DrawWithMatch(TEvent* event, TEntry* a, TEntry* b)
    {
        TDraw* draw = FTournament.Draws->Add();
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        draw->SetStage(event->FStages->ItemByStageType(stMainDraw));
        // Two rows in the draw, one for each entry. An entry on such a row counts as having a
        // match, which keeps it from moving in a split.
        for (auto [planning, entry] : {std::pair{2001, a}, std::pair{2002, b}}) {
            TMatch* row = FTournament.Matches->Add();
            row->FPlanning = planning;
            row->SetDraw(draw);
            row->SetEntry(entry);
        }
        return draw;
    }

    // The singles event that EnterRatings and Sectioning use, made anew for each test.
    TEvent* Event = nullptr;
};

TEST_F(RatingSectionsFileTest, AutoSectionsDropsSmallSectionsAndHeadsTheGroups)
{
    // Entered out of order on purpose; the lines come out sorted from low to high.
    EnterRatings({8.3, 7.0, 6.1, 7.9, 6.5, 7.2});
    TRatingSectioning s = Sectioning(2);
    // A starts at 6.1 and reaches 7.1, so it takes 6.5 and 7.0. B starts at 7.2 and reaches 8.2.
    // 8.3 would be alone in a section, which is fewer than two, so that section is dropped and its
    // entry stays without one.
    s.Auto();
    EXPECT_EQ(Layout(s), (QStringList{"A 6.1", "A 6.5", "A 7.0", "B 7.2", "B 7.9", "- 8.3"}));
    ASSERT_EQ(Event->FRatingSections->Count(), 2);
    const TRatingSection* a = Event->FRatingSections->GetRatingSection(0);
    // The stored bounds are the lowest and highest rating present, 6.1 and 7.0, not the 7.1 the
    // section could have reached.
    EXPECT_DOUBLE_EQ(a->FRating1, 6.1);
    EXPECT_DOUBLE_EQ(a->FRating2, 7.0);
    EXPECT_EQ(Headings(s), (QStringList{"A (" + RatingToText(6.1) + " - " + RatingToText(7.0) + ") (3 inschrijvingen)",
                                        "B (" + RatingToText(7.2) + " - " + RatingToText(7.9) + ") (2 inschrijvingen)",
                                        "NIET INGEDEELD"}));
    // Only the event and its bounds are stored.
    EXPECT_EQ(Count(QStringLiteral("ratingsection")), 2);
}

TEST_F(RatingSectionsFileTest, TopShiftWidensOnlyTheFirstSectionAndDownShiftTakesFiveFromEight)
{
    struct Case {
        double topShift;
        bool downShift;
        std::initializer_list<double> ratings;
        QStringList layout;
    };
    // In the second case A reaches 7.0 and B 8.4, so 7.4 moves from A to B. In the fourth the
    // spread follows from the lower bound 7.9 of the section: it reaches 8.9, and the 8.0 inside
    // it does not widen it.
    const Case cases[] = {
        // The first section reaches 6.0 + 1.5; the next one only its own bound plus 1.
        {1.5, false, {6.0, 7.4, 7.5, 7.6, 8.7}, {"A 6.0", "A 7.4", "A 7.5", "B 7.6", "C 8.7"}},
        {1.0, false, {6.0, 7.4, 7.5, 7.6, 8.7}, {"A 6.0", "B 7.4", "B 7.5", "B 7.6", "C 8.7"}},
        // From 8.0 on the spread is 5; below 8 it stays 1.
        {1.0, true, {6.0, 8.0, 9.5, 13.0, 13.1}, {"A 6.0", "B 8.0", "B 9.5", "B 13.0", "C 13.1"}},
        {1.0, true, {7.9, 8.0, 9.5}, {"A 7.9", "A 8.0", "B 9.5"}},
        // A rating exactly on the lower bound plus the spread belongs to the section, although 6.1 + 1.01
        // comes out below 7.11 in binary.
        {1.01, false, {6.1, 7.11, 7.12}, {"A 6.1", "A 7.1", "B 7.1"}},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty event. The loop runs over a copy, because deleting an
        // entry takes it out of the list being walked.
        for (TEntry* entry : std::vector<TEntry*>(Event->FEntries->begin(), Event->FEntries->end()))
            entry->Delete();
        EnterRatings(c.ratings);
        // A minimum of one keeps sections with a single entry, so the layouts show the effect of
        // the spread alone.
        TRatingSectioning s = Sectioning(1, c.topShift, c.downShift);
        s.Auto();
        EXPECT_EQ(Layout(s), c.layout) << c.topShift << ' ' << c.downShift;
    }
}

TEST_F(RatingSectionsFileTest, DoublesWithoutPartnerAndEntriesAsideAreNeverListed)
{
    TEvent* doubles = AddRatingEvent(QStringLiteral("HD"), gtDoubles, 605);
    Enter(doubles, RatedPlayer(QStringLiteral("Alleen"), 0.5));  // no partner: rating 0, sorts first
    // A pair counts with its average: 6.5 for this one and 6.3 for the next, which therefore comes
    // first in the lines.
    TEntry* pair = Enter(doubles, RatedPlayer(QStringLiteral("Een"), 6.0), RatedPlayer(QStringLiteral("Twee"), 7.0));
    TEntry* pair2 = Enter(doubles, RatedPlayer(QStringLiteral("Drie"), 6.2), RatedPlayer(QStringLiteral("Vier"), 6.4));
    // Also 6.3 on average, so it would fall between the others if alternates were listed.
    TEntry* aside = Enter(doubles, RatedPlayer(QStringLiteral("Vijf"), 6.3), RatedPlayer(QStringLiteral("Zes"), 6.3));
    ASSERT_TRUE(aside->SetToStageType(stAlternates));

    TRatingSectioning s(doubles);
    s.FMinEntries = 1;
    s.LoadEntries();
    EXPECT_EQ(s.Lines(), (std::vector<TEntry*>{pair2, pair}));
    s.Auto();
    ASSERT_EQ(doubles->FRatingSections->Count(), 1);
    // The lower bound comes from a complete pair; the rating 0 of the player without a partner has
    // no part in it.
    EXPECT_DOUBLE_EQ(doubles->FRatingSections->GetRatingSection(0)->FRating1, 6.3);
    // A single heading, so there is no group of entries without a section either.
    EXPECT_EQ(Headings(s).size(), 1);
    // The entries that are not listed must not have received a section behind the scenes.
    for (TEntry* entry : *doubles->FEntries)
        EXPECT_EQ(entry->FRatingSection != nullptr, entry == pair || entry == pair2) << entry->AvgRating();
}

TEST_F(RatingSectionsFileTest, EventChoiceListsParentsAndRatingGradingsOnce)
{
    // Neither a rating grading nor sub-events, so this event is not offered.
    TEvent* other = AddRatingEvent(QStringLiteral("Gewoon"), gtSingles, 0);
    TEvent* parent = AddRatingEvent(QStringLiteral("Ouder"), gtSingles, 0);
    TEvent* child1 = AddRatingEvent(QStringLiteral("Ouder A"), gtSingles, 0);
    TEvent* child2 = AddRatingEvent(QStringLiteral("Ouder B"), gtSingles, 0);
    // Two children, to show that their parent is listed once and not once for each child. The
    // children themselves are not offered.
    child1->SetParentEvent(parent);
    child2->SetParentEvent(parent);
    TEvent* mixed = AddRatingEvent(QStringLiteral("GD"), gtDoubles, 1101);
    AddRatingEvent(QStringLiteral("Niet"), gtSingles, 106);
    const std::vector<TEvent*> events = RatingEvents();
    // The three are the event of the fixture, the parent with its sub-events and the mixed event
    // with grading 1101.
    EXPECT_EQ(events.size(), 3u);
    for (TEvent* e : {Event, parent, mixed})
        EXPECT_EQ(std::count(events.begin(), events.end(), e), 1) << e->FName.toStdString();
    EXPECT_EQ(std::count(events.begin(), events.end(), other), 0);
}

TEST_F(RatingSectionsFileTest, AddSectionAsksAndRefusesInDutch)
{
    EnterRatings({6.0, 6.5, 7.2, 7.3});
    TRatingSectioning s = Sectioning(3);

    // An empty selection is refused at once, before any question.
    EXPECT_FALSE(s.AddSection({}));
    EXPECT_EQ(Prompter->Messages.last(), "U heeft geen inschrijvingen geselecteerd.");

    // Fewer than the minimum: No stops.
    Prompter->Answers = {mrNo};
    // Two lines against a minimum of three.
    EXPECT_FALSE(s.AddSection({0, 1}));
    EXPECT_EQ(Prompter->Messages.last(),
              "U heeft minder dan 3 inschrijvingen geselecteerd.\r\nWeet u zeker dat u door wilt gaan?");
    EXPECT_EQ(Event->FRatingSections->Count(), 0);

    // A spread above 1 asks; No changes nothing.
    Prompter->Answers = {mrNo};
    // Three lines meet the minimum, so only the spread is asked about: 7.2 - 6.0 = 1.2.
    EXPECT_FALSE(s.AddSection({0, 1, 2}));
    EXPECT_EQ(Prompter->Messages.last(), "Het ratingverschil tussen de eerste en de laatste speler mag niet meer dan 1 "
                                         "zijn (" + RatingToText(1.2) + ").\r\nWilt u toch doorgaan?");
    EXPECT_EQ(Event->FRatingSections->Count(), 0);
    for (TEntry* entry : s.Lines())
        EXPECT_EQ(entry->FRatingSection, nullptr);

    // Yes makes it, stored with the first and last rating as bounds.
    Prompter->Answers = {mrYes};
    // The lines are given from high to low, yet the bounds come out as 6.0 and 7.2: the order of
    // selecting does not matter.
    ASSERT_TRUE(s.AddSection({2, 1, 0}));
    ASSERT_EQ(Event->FRatingSections->Count(), 1);
    EXPECT_DOUBLE_EQ(Event->FRatingSections->GetRatingSection(0)->FRating1, 6.0);
    EXPECT_DOUBLE_EQ(Event->FRatingSections->GetRatingSection(0)->FRating2, 7.2);
    EXPECT_EQ(Layout(s), (QStringList{"A 6.0", "A 6.5", "A 7.2", "- 7.3"}));
    EXPECT_EQ(Count(QStringLiteral("ratingsection")), 1);

    const int asked = Prompter->Messages.size();
    EXPECT_FALSE(s.AddSection({2, 3}));
    EXPECT_EQ(Prompter->Messages.size(), asked + 2);  // fewer than 3 (Yes), then the refusal
    EXPECT_EQ(Prompter->Messages.last(), "1 of meer inschrijvingen zitten al in een sectie.");
    EXPECT_EQ(Event->FRatingSections->Count(), 1);
}

TEST_F(RatingSectionsFileTest, DeleteSectionFindsItByTheRatingAndAsks)
{
    EnterRatings({6.0, 6.5, 7.2, 7.3});
    TRatingSectioning s = Sectioning(2);
    s.Auto();
    ASSERT_EQ(Layout(s), (QStringList{"A 6.0", "A 6.5", "B 7.2", "B 7.3"}));

    // -1 stands for no selected line.
    EXPECT_FALSE(s.DeleteSection(-1));
    EXPECT_EQ(Prompter->Messages.last(), "U heeft geen inschrijving geselecteerd.");

    Prompter->Answers = {mrNo};
    EXPECT_FALSE(s.DeleteSection(3));
    EXPECT_EQ(Prompter->Messages.last(), "Weet u zeker dat u sectie B (" + RatingToText(7.2) + " - " +
                                             RatingToText(7.3) + ") wilt verwijderen?");
    EXPECT_EQ(Event->FRatingSections->Count(), 2);

    // The queued No is used up, so this time the answer is Yes. The entries of B stay in the event
    // but lose their section, and the stored row goes too.
    ASSERT_TRUE(s.DeleteSection(3));
    EXPECT_EQ(Layout(s), (QStringList{"A 6.0", "A 6.5", "- 7.2", "- 7.3"}));
    EXPECT_EQ(Count(QStringLiteral("ratingsection")), 1);
}

TEST_F(RatingSectionsFileTest, StartAndRemoveGroupResectionFromTheRightLine)
{
    EnterRatings({6.0, 6.2, 6.4, 6.6, 6.8, 7.5});
    TRatingSectioning s = Sectioning(1);
    // A reaches from 6.0 to 7.0, which leaves 7.5 for B.
    s.Auto();
    ASSERT_EQ(Layout(s), (QStringList{"A 6.0", "A 6.2", "A 6.4", "A 6.6", "A 6.8", "B 7.5"}));

    const QStringList whole{"A 6.0", "A 6.2", "A 6.4", "A 6.6", "A 6.8", "B 7.5"};
    const QStringList started{"A 6.0", "A 6.2", "B 6.4", "B 6.6", "B 6.8", "C 7.5"};

    s.StartGroup(2);  // 6.4 opens a section; the lines above keep theirs
    // From 6.4 the new section reaches 7.4, so 7.5 stays outside and moves from letter B to C.
    EXPECT_EQ(Layout(s), started);
    s.RemoveGroup(3);  // not the first of its section: that section is made again from its first line
    EXPECT_EQ(Layout(s), started);
    s.RemoveGroup(2);  // first of a later section: again from the previous section's first line
    // Made again from 6.0, the first section reaches 7.0 and takes 6.4 to 6.8 back.
    EXPECT_EQ(Layout(s), whole);

    s.StartGroup(2);
    s.RemoveGroup(0);  // first of the first section: everything again
    EXPECT_EQ(Layout(s), whole);
    // Sectioning again replaces the old sections: none are left over in the event or in the file.
    EXPECT_EQ(Event->FRatingSections->Count(), 2);
    EXPECT_EQ(Count(QStringLiteral("ratingsection")), 2);

    // A line without a section: nothing happens.
    s.FMinEntries = 2;
    // With a minimum of two, 7.5 on its own loses its section, which gives the line without one
    // that RemoveGroup gets next.
    s.Auto();
    ASSERT_EQ(Layout(s), (QStringList{"A 6.0", "A 6.2", "A 6.4", "A 6.6", "A 6.8", "- 7.5"}));
    s.RemoveGroup(5);
    EXPECT_EQ(Layout(s), (QStringList{"A 6.0", "A 6.2", "A 6.4", "A 6.6", "A 6.8", "- 7.5"}));
    EXPECT_EQ(Event->FRatingSections->Count(), 1);
}

TEST_F(RatingSectionsFileTest, SplitMakesNamedSubEventsAndKeepsEntriesWithMatches)
{
    const std::vector<TEntry*> e = EnterRatings({6.0, 6.5, 7.2, 7.3});
    // A rating far below the others keeps the opponent out of their sections. It sorts first, but
    // its section is dropped and the letter A goes to the one that starts at 6.0.
    TEntry* opponent = Enter(Event, RatedPlayer(QStringLiteral("Tegen"), 2.0));
    DrawWithMatch(Event, e[1], opponent);
    TRatingSectioning s = Sectioning(2);
    s.Auto();
    // The opponent's section of one entry is dropped: sections A and B start at 6.0 and 7.2.
    ASSERT_EQ(Event->FRatingSections->Count(), 2);
    ASSERT_EQ(opponent->FRatingSection, nullptr);

    Prompter->Answers = {mrNo};
    EXPECT_FALSE(s.Split());
    EXPECT_EQ(Prompter->Messages.last(), "Weet u zeker dat u het onderdeel HE 6-8 wilt opsplitsen in 2 secties?");
    EXPECT_FALSE(s.IsSplit());

    int commits = 0;
    // Counts the commits and still passes them on to the file. One commit for the whole split
    // means that the sub-events and the moved entries are stored together.
    FTournament.FOnCommitTransaction = [&] {
        ++commits;
        FModule.CommitTransaction();
    };
    ASSERT_TRUE(s.Split());
    EXPECT_EQ(commits, 1);
    // The names carry the bounds of the sections. A still ends at 6.5, although the entry with
    // that rating stays behind in the parent event.
    const QString nameA = "HE 6-8 A (" + RatingToText(6.0) + " - " + RatingToText(6.5) + ")";
    const QString nameB = "HE 6-8 B (" + RatingToText(7.2) + " - " + RatingToText(7.3) + ")";
    TEvent* a = EventNamed(nameA);
    TEvent* b = EventNamed(nameB);
    ASSERT_TRUE(a && b);
    for (TEvent* sub : {a, b}) {
        EXPECT_EQ(sub->FParentEvent, Event);
        // The parent allows online entry, its sub-events do not.
        EXPECT_FALSE(sub->FAllowOnlineEntry);
        EXPECT_NE(sub->FStages->ItemByStageType(stMainDraw), nullptr);
    }
    EXPECT_EQ(e[0]->FEvent, a);
    EXPECT_EQ(e[1]->FEvent, Event);  // has a match
    EXPECT_EQ(e[2]->FEvent, b);
    EXPECT_EQ(e[3]->FEvent, b);
    // The entry moves instead of being added: its one stage entry now belongs to a stage of the
    // sub-event.
    EXPECT_EQ(e[2]->FStageEntries->Count(), 1);
    EXPECT_EQ(e[2]->FStageEntries->GetStageEntry(0)->FStage->FEvent, b);
    EXPECT_TRUE(s.IsSplit());
    // Two entries are still in the parent event, but a split event shows no lines to section.
    EXPECT_TRUE(s.Lines().empty());
    EXPECT_EQ(Count(QStringLiteral("event where parentevent = ") + QString::number(Event->ID())), 2);
    EXPECT_EQ(Count(QStringLiteral("entry where event = ") + QString::number(b->ID())), 2);
}

TEST_F(RatingSectionsFileTest, ResetRefusesWithADrawAndOtherwiseMergesBack)
{
    const std::vector<TEntry*> e = EnterRatings({6.0, 6.5, 7.2, 7.3});
    TRatingSectioning s = Sectioning(2);
    s.Auto();
    ASSERT_TRUE(s.Split());
    TEvent* b = e[3]->FEvent;
    ASSERT_NE(b, Event);
    // Counted after the split, so it includes the two sub-events that the reset has to remove.
    const int events = FTournament.Events->Count();

    TDraw* draw = DrawWithMatch(b, e[2], e[3]);
    // One sub-event with a draw is enough to refuse the reset, and this is said without asking for
    // confirmation. Nothing has been moved or removed by then.
    EXPECT_FALSE(s.ResetSplit());
    EXPECT_EQ(Prompter->Messages.last(),
              "Een of meer onderdelen hebben al een schema.\r\n\r\nVerwijder eerst de schema's van deze onderdelen "
              "voordat u de onderdelen weer gaat samenvoegen.");
    EXPECT_EQ(e[2]->FEvent, b);
    EXPECT_EQ(FTournament.Events->Count(), events);

    // The matches go before their draw, again from a copy because the list shrinks while they are
    // deleted.
    for (TMatch* m : std::vector<TMatch*>(draw->FMatches->begin(), draw->FMatches->end()))
        m->Delete();
    draw->Delete();
    Prompter->Answers = {mrNo};
    EXPECT_FALSE(s.ResetSplit());
    EXPECT_EQ(Prompter->Messages.last(), "Weet u zeker dat u de splitsing van dit onderdeel ongedaan wilt maken?");
    EXPECT_EQ(e[2]->FEvent, b);

    // The draw is gone and no answer is queued, so the question is answered with Yes.
    ASSERT_TRUE(s.ResetSplit());
    for (TEntry* entry : e) {
        EXPECT_EQ(entry->FEvent, Event);
        // Each entry is back with a single stage entry, in the parent event; the one from the
        // sub-event may not stay next to it.
        ASSERT_EQ(entry->FStageEntries->Count(), 1);
        EXPECT_EQ(entry->FStageEntries->GetStageEntry(0)->FStage->FEvent, Event);
    }
    EXPECT_EQ(FTournament.Events->Count(), events - 2);
    EXPECT_FALSE(s.IsSplit());
    // The lines are filled again by the reset itself; the test does not call LoadEntries for it.
    EXPECT_EQ(s.Lines().size(), 4u);
    EXPECT_EQ(Count(QStringLiteral("event where parentevent = ") + QString::number(Event->ID())), 0);
}

TEST_F(RatingSectionsFileTest, MinimumEntriesDefaultsToThree)
{
    // No minimum is stored in this test before reading, so this is the value used without a
    // setting.
    EXPECT_EQ(ReadMinEntries(), 3);
}

} // namespace
