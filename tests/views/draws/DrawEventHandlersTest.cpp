// The tournament's draw events as the views handle them: choosing what fills a draw position (with its
// replace question, log and counts), the consolation path, the templates of progressive knock-outs and
// the message once the last event has finished.
#include "tests/views/DrawsViewFixture.h"

#include "foundation/TournamentLog.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/ui/Launchers.h"
#include "tests/support/BuildPaths.h"
#include "views/draws/DrawLaunchers.h"

#include <QFileInfo>

namespace {

// Calls the tournament's event callbacks directly and watches everything a handler may do: matches
// saved, log rows written, sends to the TV and questions asked. The dialog is replaced by a
// launcher that notes its arguments and gives a prepared choice.
class DrawEventHandlersTest : public DrawsViewTest {
  protected:
    // One row exactly as the tournament log hands it to its save callback.
    struct LogRow {
        int Category;
        int Action;
        QString Lines;
        int Data;
    };
    // The fixture's own SetUp has to run first, because events, draws and views are added on top
    // of what it prepares.
    void SetUp() override
    {
        DrawsViewTest::SetUp();
        Event = AddEvent("Men's Singles");
        Draw = AddDraw(Event, "Main");
        Position = RowOfDraw(Draw, 4001);
        // The log rows of this position carry this id as their data, which is how a test knows the
        // row belongs to it.
        Position->SetID(77);
        Smith = AddEntry(Event, AddPlayer("Smith", "John"));
        T->FOnSaveMatch = [this](TMatch*) { ++Saved; };
        // The log is shared and outlives the test, while the callback holds a pointer to this
        // fixture. TearDown therefore has to take it out again, or a later log row would write
        // into a destroyed object.
        TheTournamentLog().SetOnSaveTournamentLog([this](int category, int action, const QString& lines, int data) {
            Log.push_back({category, action, lines, data});
        });
        // Only the first hook is counted; the others stay empty.
        Views->SetTVHooks({[this] { ++TVSends; }, {}, {}, {}});
    }
    void TearDown() override { TheTournamentLog().SetOnSaveTournamentLog(nullptr); }

    // Installs a "Select Entry" that records its calls and closes with the given choice.
    std::unique_ptr<TScopedLauncher<TSelectEntryLauncher>> Dialog(TSelectEntryChoice choice, bool ok = true)
    {
        // Returned through a pointer so that a test decides how long the dialog is registered:
        // when the pointer goes, so does the launcher. Tests that need a second dialog put the
        // first in a block of its own.
        return std::make_unique<TScopedLauncher<TSelectEntryLauncher>>(
            SelectEntryLauncherName(),
            [this, choice, ok](TMatch* match, TStageEntryList* stageEntries, TStageEntryList* allEntries,
                               TLinkList* links, TSelectEntryChoice& result) {
                Calls.push_back({match, stageEntries, allEntries, links});
                // The four values of a choice are, in order, the entry, the link, the bye and the
                // switch of the two players. With ok false the choice is still filled in, so a
                // handler that ignored the return value would be found out.
                result = choice;
                return ok;
            });
    }
    // Keeps the addresses as they were passed, so a test can check that the handler hands on the
    // very same lists.
    struct Call {
        TMatch* Match;
        TStageEntryList* StageEntries;
        TStageEntryList* AllEntries;
        TLinkList* Links;
    };

    TEvent* Event = nullptr;
    TDraw* Draw = nullptr;
    TMatch* Position = nullptr;
    TEntry* Smith = nullptr;
    int Saved = 0;
    int TVSends = 0;
    std::vector<LogRow> Log;
    std::vector<Call> Calls;
    // These lists stay empty; only their addresses matter.
    TStageEntryList StageEntries;
    TStageEntryList AllEntries;
    TLinkList Links;
};

// Takes the whole path of a choice once: the dialog gets the arguments unchanged, the question
// names what is replaced, and then the position is saved, logged and sent once each.
TEST_F(DrawEventHandlersTest, AnEntryForAByePositionAsksFirstAndYesStoresLogsAndSends)
{
    ScopedPrompter prompter;
    // A bye counts as content, so the position isn't empty and the handler has to ask.
    Position->FShowBye = true;
    auto dialog = Dialog({Smith, nullptr, false, false});
    T->FOnSelectEntry(Position, &StageEntries, &AllEntries, &Links);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Match, Position);
    EXPECT_EQ(Calls[0].StageEntries, &StageEntries);
    EXPECT_EQ(Calls[0].AllEntries, &AllEntries);
    EXPECT_EQ(Calls[0].Links, &Links);
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Messages[0], "Are you sure you want to replace Bye by " + Smith->Caption(false) + "?");
    // Pins the caption down as plain text, since the question above was compared with a caption
    // made by the same call.
    EXPECT_EQ(Smith->Caption(false), "Smith, John");
    EXPECT_EQ(Position->FEntry, Smith);
    // The entry takes the place of the bye; the two must not both remain on the position.
    EXPECT_FALSE(Position->FShowBye);
    EXPECT_EQ(Saved, 1);
    EXPECT_EQ(TVSends, 1);
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0].Category, 4);
    EXPECT_EQ(Log[0].Action, 9);
    EXPECT_EQ(Log[0].Data, 77);
    const QStringList lines = Log[0].Lines.split("\r\n", Qt::SkipEmptyParts);
    // Guards the subtraction in the next check, which takes the last four lines. Whatever stands
    // above them in the row is left open.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(lines.size() - 4), QStringList({"Select player in draw", "Draw:" + Draw->FullDrawName(),
                                                        "Line:1", "Entry:Smith, John[Seed: ] [Status: ]"}));
}

TEST_F(DrawEventHandlersTest, DecliningTheReplacementChangesLogsAndCountsNothing)
{
    // The professional edition counts changes of published days; the day of this position is published.
    ScopedEdition edition(1);
    T->FPublishedUntil = 46000;
    // A line of the first round has no time of its own here: the day that counts is that of the
    // match its winner goes to. It equals the last published day, so the change falls within the
    // published days.
    Position->FWinnerTo->FPlayTime = 46000;
    TEntry* jones = AddEntry(Event, AddPlayer("Jones", "Tom"));
    Position->SetEntry(jones);
    // Starts the count after the setup, so a save caused by filling the position isn't taken for
    // one of the handler's.
    Saved = 0;
    struct Case {
        int Answer;
        TEntry* Expected;
        int Counted;
        size_t LogRows;
    };
    // No comes first, because it must leave Jones in place for the second pass, which asks the
    // same question again and replaces him.
    for (const Case& c : {Case{mrNo, jones, 0, 0u}, Case{mrYes, Smith, 1, 1u}}) {
        SCOPED_TRACE(c.Answer);
        ScopedPrompter prompter;
        prompter->Answers.push_back(c.Answer);
        // The counter is compared with its value before each pass: it rises by 0 after No and by 1
        // after Yes.
        const int before = T->FStatusUpdate1;
        Log.clear();
        auto dialog = Dialog({Smith, nullptr, false, false});
        T->FOnSelectEntry(Position, &StageEntries, &AllEntries, &Links);
        ASSERT_EQ(prompter->Messages.size(), 1);
        EXPECT_EQ(prompter->Messages[0], "Are you sure you want to replace Jones, Tom by Smith, John?");
        EXPECT_EQ(Position->FEntry, c.Expected);
        EXPECT_EQ(T->FStatusUpdate1 - before, c.Counted);
        EXPECT_EQ(Log.size(), c.LogRows);
    }
    // Totals over both passes, so the one save and the one send belong to the Yes.
    EXPECT_EQ(Saved, 1);
    EXPECT_EQ(TVSends, 1);
}

TEST_F(DrawEventHandlersTest, TheSwitchSwapsTheChosenEntrysPlayersAndALinkOrAByeFillsThePositionInstead)
{
    ScopedPrompter prompter;
    TEvent* doubles = AddEvent("Mixed", nullptr, gtDoubles);
    TDraw* draw = AddDraw(doubles, "Main");
    TPlayer* first = AddPlayer("Smith", "John");
    TPlayer* second = AddPlayer("Young", "Anna");
    TEntry* pair = AddEntry(doubles, first, second);
    {
        // The block ends the registration before the next dialog is installed under the same name.
        auto dialog = Dialog({pair, nullptr, false, true});
        T->FOnSelectEntry(RowOfDraw(draw, 4001), &StageEntries, &AllEntries, &Links);
    }
    // The swap is made in the entry itself, not just in how this position shows it.
    EXPECT_EQ(pair->FPlayer1, second);
    EXPECT_EQ(pair->FPlayer2, first);

    TLink* link = T->Links->Add();
    link->FName = "Winner Qualifying 1";
    Position->SetEntry(Smith);
    // Drops the rows of the steps before, so the one row expected below can only come from
    // choosing the link.
    Log.clear();
    {
        auto dialog = Dialog({nullptr, link, false, false});
        T->FOnSelectEntry(Position, &StageEntries, &AllEntries, &Links);
    }
    EXPECT_EQ(prompter->Messages.last(), "Are you sure you want to replace Smith, John by Winner Qualifying 1?");
    // A position holds an entry or a link, so placing the link has to remove Smith.
    EXPECT_EQ(Position->FEntry, nullptr);
    EXPECT_EQ(Position->FLink, link);
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_TRUE(Log[0].Lines.endsWith("Select link in draw\r\nDraw:" + Draw->FullDrawName() +
                                      "\r\nLine:1\r\nLink:Winner Qualifying 1\r\n"))
        << Log[0].Lines.toStdString();

    TMatch* empty = RowOfDraw(Draw, 4008);
    const int questions = prompter->Messages.size();
    {
        auto dialog = Dialog({nullptr, nullptr, true, false});
        T->FOnSelectEntry(empty, &StageEntries, &AllEntries, &Links);
    }
    EXPECT_EQ(prompter->Messages.size(), questions);
    EXPECT_TRUE(empty->FShowBye);
    EXPECT_TRUE(
        Log.back().Lines.endsWith("Select BYE in draw\r\nDraw:" + Draw->FullDrawName() + "\r\nLine:8\r\nLink:BYE\r\n"));
    // Cancelled, or without the dialog, nothing happens.
    const int saved = Saved;
    {
        auto dialog = Dialog({Smith, nullptr, false, false}, false);
        T->FOnSelectEntry(empty, &StageEntries, &AllEntries, &Links);
    }
    // No dialog is registered at this point, as the block above has ended; the handler has to
    // return without doing anything.
    T->FOnSelectEntry(empty, &StageEntries, &AllEntries, &Links);
    EXPECT_EQ(empty->FEntry, nullptr);
    EXPECT_EQ(Saved, saved);
}

// The consolation path shares the dialog but takes only the entry from its choice. The position is
// occupied and the choice asks for a bye and a switch as well, so each of the things it must
// ignore is really on offer.
TEST_F(DrawEventHandlersTest, AConsolationPositionTakesTheEntryWithoutQuestionByeOrTV)
{
    ScopedPrompter prompter;
    TEntry* jones = AddEntry(Event, AddPlayer("Jones", "Tom"));
    Position->SetEntry(jones);
    Saved = 0;
    auto dialog = Dialog({Smith, nullptr, true, true});
    T->FOnSelectConsolationEntry(Position, &StageEntries, &AllEntries, &Links);
    ASSERT_EQ(Calls.size(), 1u);
    // The caller did pass this list; the handler holds it back from the dialog, while the links
    // still go through.
    EXPECT_EQ(Calls[0].AllEntries, nullptr);
    EXPECT_EQ(Calls[0].Links, &Links);
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_EQ(Position->FEntry, Smith);
    // Smith has no partner, so a switch carried out by mistake would have moved him out of the
    // first place.
    EXPECT_EQ(Smith->FPlayer1->FName, "Smith");
    EXPECT_FALSE(Position->FShowBye);
    EXPECT_EQ(Saved, 1);
    EXPECT_EQ(TVSends, 0);
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_TRUE(Log[0].Lines.contains("Select player in draw\r\n"));
}

TEST_F(DrawEventHandlersTest, OnlyProgressiveKnockOutsOf8To32GetTemplateLines)
{
    // The templates come from the system data archive the build made.
    SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
    // Filled says whether the handler is expected to replace the lines or to leave them alone.
    struct Case {
        int DrawType;
        int Size;
        bool Filled;
    };
    // Size 64 shows the upper limit for the right draw type, and the elimination draw of 16 shows
    // that a fitting size isn't enough on its own.
    for (const Case& c : {Case{dtProgressiveKnockout, 8, true}, Case{dtProgressiveKnockout, 16, true},
                          Case{dtProgressiveKnockout, 32, true}, Case{dtProgressiveKnockout, 64, false},
                          Case{dtElimination, 16, false}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.DrawType).arg(c.Size).toStdString());
        // A draw without a parent will do, as type and size are all the test sets for the handler
        // to go by.
        TDraw draw(nullptr);
        draw.FDrawType = TDrawType(c.DrawType);
        draw.FDrawSize = c.Size;
        TStringList lines;
        // A marker line: if a template is read it must be gone, which also shows that the template
        // replaces the lines and isn't added to them. Otherwise it must be the only line left.
        lines.Add("kept");
        T->FOnReadDrawTemplate(&draw, &lines);
        if (c.Filled) {
            EXPECT_GT(lines.Count(), 1);
            EXPECT_NE(lines.Strings(0), "kept");
        } else {
            ASSERT_EQ(lines.Count(), 1);
            EXPECT_EQ(lines.Strings(0), "kept");
        }
    }
    // The program folder is a global setting, so it is reset for the tests that follow.
    SetProgramFolder(QString());
}

TEST_F(DrawEventHandlersTest, TheFinishedTournamentIsAnnouncedAtEveryStatusChangeWithTheSubmitSwitchOn)
{
    // The switch is global; its value is kept here and put back on the last line of the test.
    const bool submit = UseSubmitResults;
    UseSubmitResults = true;
    ScopedPrompter prompter;
    TEvent* second = AddEvent("Women's Singles");
    Event->FEventStatus = esFinished;
    second->FEventStatus = esScheduled;
    // One event is still scheduled, so the tournament isn't finished and nothing may be said.
    T->FOnEventStatusChanged(second);
    EXPECT_TRUE(prompter->Messages.isEmpty());
    second->FEventStatus = esFinished;
    T->FOnEventStatusChanged(second);
    // Nothing has changed since the call before, yet the message comes again: the handler doesn't
    // remember having shown it.
    T->FOnEventStatusChanged(Event);
    const QString finished = "Your tournament is finished.\r\nYou can now submit the results.\r\nPlease use menu "
                             "function Tournament > Submit Tournament Results.";
    EXPECT_EQ(prompter->Messages, QStringList({finished, finished}));
    EXPECT_EQ(prompter->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtInformation, TMsgDlgType::mtInformation}));
    // Without the switch, and for other tournaments than the KNLTB's, nothing is said.
    UseSubmitResults = false;
    T->FOnEventStatusChanged(Event);
    EXPECT_EQ(prompter->Messages.size(), 2);
    T->FTournamentType = 1;
    T->FOrganization = KOrganizationKNLTB;
    T->FOnEventStatusChanged(Event);
    // The switch is still off, so for this organisation and tournament type the message doesn't
    // depend on it. Its text is also a different one, in Dutch.
    ASSERT_EQ(prompter->Messages.size(), 3);
    EXPECT_TRUE(prompter->Messages.last().startsWith("Uw toernooi is klaar.\r\n"));
    UseSubmitResults = submit;
}

} // namespace
