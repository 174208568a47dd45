// The draw commands that follow the match selected in the active draw view.
#include "tests/views/DrawsViewFixture.h"

#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "views/roster/RosterLaunchers.h"

namespace {

// The draw commands in a fixed order; a row of a table below names those that are on.
const char* const Commands[] = {
    "DrawMatchProperties",
    "DrawEntryProperties",
    "DrawChangePartner",
    "MatchSwitch12",
    "DrawSelectEntry",
    "DrawDeleteEntry",
    "DrawClearMatch",
    "DrawShowMatch",
    "DrawSchedule",
    "DrawScheduleRound",
    "DrawClearRoundSchedule",
    "DrawScheduleRoundRobin",
    "actDrawRoundRobinResults",
    "DrawLinksThis",
    "DrawStandingsThis",
    "DrawGenerateSwissLadder",
};

// Holds the two helpers of these tests: one reads back the whole state of the draw commands, the
// other fills a draw line. Reading the whole state means a command left on by mistake fails a test
// just as a missing one does.
class DrawActionsTest : public DrawsViewTest {
  protected:
    // Walks the command table in its fixed order, so two results can be compared as plain lists. A
    // name the host doesn't know is reported as a failure and then left out. The check is an
    // EXPECT because ASSERT macros can't be used in a function that returns a value.
    QStringList Available() const
    {
        QStringList on;
        for (const char* name : Commands) {
            TCommandAction* action = Host->Actions().Find(QLatin1String(name));
            EXPECT_NE(action, nullptr) << name;
            if (action && action->Available())
                on << QLatin1String(name);
        }
        return on;
    }
    // A singles entry has a null second player. That difference alone decides whether the partner
    // commands come on for a line.
    TEntry* Entry(TEvent* event, bool doubles)
    {
        return AddEntry(event, AddPlayer("Smith", "John"), doubles ? AddPlayer("Young", "Anna") : nullptr);
    }
};

TEST_F(DrawActionsTest, TheCommandsFollowTheSelectedMatch)
{
    // Stays registered until the test ends. Without it DrawEntryProperties would be off for the
    // lines that hold an entry, as the last test of this file shows.
    TScopedLauncher<TEntryPropertiesLauncher> entryDialog(EntryPropertiesLauncherName(Edition()),
                                                          [](QWidget*, TEntry*, QTreeWidget*) { return true; });
    TEvent* singles = AddEvent("Men's Singles");
    TEvent* doubles = AddEvent("Mixed", nullptr, gtDoubles);
    TDraw* knockOut = AddDraw(singles, "Main");
    TDraw* pairs = AddDraw(doubles, "Main");
    TDraw* group = AddDraw(singles, "Group", dtRoundRobin, 4);
    TDraw* swiss = AddDraw(singles, "Swiss", dtSwissLadder, 4);
    TMatch* line = RowOfDraw(knockOut, 4001);
    TMatch* linkedLine = RowOfDraw(knockOut, 4002);
    // This link has no source draw, so it makes the line count as filled but doesn't switch on
    // DrawLinksThis for the draw.
    linkedLine->SetLink(T->Links->Add());
    TMatch* played = RowOfDraw(knockOut, 3001);
    TMatch* doublesLine = RowOfDraw(pairs, 4001);
    doublesLine->SetEntry(Entry(doubles, true));
    TMatch* singlesLine = RowOfDraw(knockOut, 4003);
    singlesLine->SetEntry(Entry(singles, false));
    TMatch* groupMatch = RowOfDraw(group, 1002);
    TMatch* swissStart = RowOfDraw(swiss, 1002);
    TMatch* swissLater = RowOfDraw(swiss, 2001);
    // The round numbers are set by hand because they alone separate the two Swiss cases: round 0
    // must not offer the generation of a round, round 2 must.
    swissStart->FRoundNr = 0;
    swissLater->FRoundNr = 2;
    ASSERT_TRUE(line && linkedLine && played && doublesLine && singlesLine && groupMatch && swissStart && swissLater);

    // What a match offers in each kind of draw; the round-robin and Swiss rows below add their own
    // commands to it.
    const QStringList playedOut = {"DrawMatchProperties", "DrawClearMatch",    "DrawShowMatch",
                                   "DrawSchedule",        "DrawScheduleRound", "DrawClearRoundSchedule"};
    const QStringList roundRobin = {"DrawScheduleRoundRobin", "actDrawRoundRobinResults"};
    // The order of the names in On doesn't matter, since the expected list is rebuilt in the order
    // of the table.
    struct Case {
        const char* What;
        TMatch* Match;
        QStringList On;
    };
    // The rows run one after another on the same actions, so each update must also switch off what
    // the row before it left on. After the doubles entry, for example, DrawChangePartner and
    // MatchSwitch12 have to be gone for the played-out match.
    const Case cases[] = {
        {"no match", nullptr, {}},
        {"an empty first-round line", line, {"DrawSelectEntry"}},
        {"a line holding a link", linkedLine, {"DrawSelectEntry", "DrawDeleteEntry"}},
        {"a line holding a singles entry", singlesLine, {"DrawEntryProperties", "DrawSelectEntry", "DrawDeleteEntry"}},
        {"a line holding a doubles entry",
         doublesLine,
         {"DrawEntryProperties", "DrawChangePartner", "MatchSwitch12", "DrawSelectEntry", "DrawDeleteEntry"}},
        {"a played-out match", played, playedOut},
        {"a round-robin match", groupMatch, playedOut + roundRobin + QStringList{"DrawStandingsThis"}},
        {"a Swiss ladder match of round 0", swissStart, playedOut + roundRobin},
        {"a Swiss ladder match of round 2", swissLater,
         playedOut + roundRobin + QStringList{"DrawGenerateSwissLadder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Passes the match straight in, so no draw view or cursor is involved here.
        Views->UpdateDrawActions(c.Match);
        QStringList expected;
        for (const char* name : Commands)
            if (c.On.contains(QLatin1String(name)))
                expected << QLatin1String(name);
        EXPECT_EQ(Available(), expected);
        // Visibility is checked apart from availability: the generate command is hidden, not just
        // greyed, for all rows but the round 2 match.
        EXPECT_EQ(Host->Actions().Find("DrawGenerateSwissLadder")->isVisible(), c.Match == swissLater);
    }
}

TEST_F(DrawActionsTest, LinksAndTheActiveViewsCursorDecide)
{
    TEvent* event = AddEvent("Men's Singles");
    TDraw* draw = AddDraw(event, "Main");
    TLink* link = T->Links->Add();
    // Having the draw as its source is what counts; the link isn't placed in any position.
    link->SetSourceDraw(draw);
    Views->UpdateDrawActions(RowOfDraw(draw, 3001));
    EXPECT_TRUE(Host->Actions().Find("DrawLinksThis")->Available());

    // The cursor of the view shown moves the commands; another view's does not.
    Views->ShowEvents();
    // Choosing the event puts its draws on screen, which has to happen before the view of the draw
    // can be asked for.
    Choose(event);
    TOrvaneDraw* view = ViewOf(draw);
    ASSERT_TRUE(view->SelectMatch(RowOfDraw(draw, 4001)));
    view->Change();
    EXPECT_TRUE(Host->Actions().Find("DrawSelectEntry")->Available());
    EXPECT_FALSE(Host->Actions().Find("DrawMatchProperties")->Available());
    // Null stands for a view other than the active one. The command must stay as the active view
    // left it, not fall back to the state for no match.
    Draws().DrawChange(nullptr);
    EXPECT_TRUE(Host->Actions().Find("DrawSelectEntry")->Available());
}

TEST_F(DrawActionsTest, EntryPropertiesWaitsForTheEditionsEntryDialog)
{
    TEvent* singles = AddEvent("Men's Singles");
    TMatch* line = RowOfDraw(AddDraw(singles, "Main"), 4001);
    // The line needs an entry first: on an empty line the command is off anyway, and the check for
    // the missing dialog would prove nothing.
    line->SetEntry(Entry(singles, false));
    Views->UpdateDrawActions(line);
    EXPECT_FALSE(Host->Actions().Find("DrawEntryProperties")->Available());
    // The launcher's name depends on the edition, so the test registers it under the name of the
    // edition in force. The second update then works out the availability again.
    TScopedLauncher<TEntryPropertiesLauncher> entryDialog(EntryPropertiesLauncherName(Edition()),
                                                          [](QWidget*, TEntry*, QTreeWidget*) { return true; });
    Views->UpdateDrawActions(line);
    EXPECT_TRUE(Host->Actions().Find("DrawEntryProperties")->Available());
}

} // namespace
