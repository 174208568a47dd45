// The draw view's keys and commands: which request of the model the Enter, Delete and function keys make
// on which place, the questions and log lines of clearing and removing, the walk of the cursor through a
// bracket, the search of a match, the scroll to an opponent, and the developer's XSL dump.
#include "tests/controls/DrawHandSheetFixture.h"

#include "foundation/DebugLog.h"
#include "foundation/TournamentLog.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// What the window was asked for, by event.
struct DrawRequests {
    // Each call is kept as name and planning number, such as "entry 3001", in the order the events
    // fired. Tests compare the whole joined list, so an extra request fails as surely as a missing
    // one.
    QStringList Calls;
};

// Hooks the tournament's events to members of the fixture, so a test presses a key on a sheet and
// then reads Requests or Log. The handlers capture this, and the events must not fire once the
// fixture is gone.
class DrawCommandsTest : public HandSheetTest {
  protected:
    void SetUp() override
    {
        // The base goes first, because the handlers below are set on its T.
        HandSheetTest::SetUp();
        // Makes a handler for the two entry events. Only the match is recorded; the two entry
        // lists and the link list are ignored. The name is held as a bare pointer, so it must be a
        // string literal.
        const auto record = [this](const char* name) {
            return [this, name](TMatch* m, TStageEntryList*, TStageEntryList*, TLinkList*) {
                Requests.Calls << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(m->FPlanning);
            };
        };
        const auto recordMatch = [this](const char* name) {
            return [this, name](TMatch* m) {
                Requests.Calls << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(m->FPlanning);
            };
        };
        T->FOnSelectEntry = record("entry");
        T->FOnSelectConsolationEntry = record("consolation");
        T->FOnMatchProperties = recordMatch("properties");
        T->FPlanEvent = recordMatch("plan");
        T->FShowMatchEvent = recordMatch("show");
        T->FShowOOPMatchEvent = recordMatch("oop");
        // Each log event overwrites the one before, so only the last is seen. An empty Log means
        // that nothing was logged since the start or the last clear.
        T->FOnSaveTournamentLog = [this](int group, int action, const QString& log, int data) {
            LogGroup = group;
            LogAction = action;
            LogData = data;
            Log = log;
        };
    }

    // A knock-out of four: lines 3001-3004, matches 2001 and 2002, the final's line 1001.
    void Knockout()
    {
        // A second call makes a new draw and points all the members at it, which is what lets
        // looping tests start each pass with untouched matches.
        Draw = AddDraw(dtElimination, 4);
        for (int i = 0; i < 4; ++i)
            Lines[i] = AddRow(Draw, 3001 + i);
        Semi1 = AddRow(Draw, 2001, Lines[0], Lines[1]);
        Semi2 = AddRow(Draw, 2002, Lines[2], Lines[3]);
        Final = AddRow(Draw, 1001, Semi1, Semi2);
        // The links forward are set by hand beside the sources given to AddRow, so the bracket can
        // be followed in both directions: 3001 to 2001 to 1001 and back.
        Lines[0]->FWinnerTo = Lines[1]->FWinnerTo = Semi1;
        Lines[2]->FWinnerTo = Lines[3]->FWinnerTo = Semi2;
        Semi1->FWinnerTo = Semi2->FWinnerTo = Final;
    }
    std::unique_ptr<HandSheetView> KnockoutSheet(TOrvaneDrawSubType subType = odMain)
    {
        return Sheet(Draw,
                     {{{3001}}, {{3002}, {2001, 3}}, {{3003}, {0, 0}}, {{3004}, {2002, 3}}, {{0, 0}, {0, 0}, {1001}}},
                     subType);
    }
    // Dropping the empty parts keeps a closing line break from counting as a line, so the size is
    // the number of lines with text.
    QStringList LogLines() const { return Log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }

    TDraw* Draw = nullptr;
    TMatch* Lines[4] = {};
    TMatch* Semi1 = nullptr;
    TMatch* Semi2 = nullptr;
    TMatch* Final = nullptr;
    DrawRequests Requests;
    int LogGroup = 0;
    int LogAction = 0;
    int LogData = 0;
    QString Log;
};

// --- Enter and the function keys

struct EnterCase {
    TOrvaneDrawSubType SubType;
    int Tag;
    const char* Request; // empty: nothing is asked
};

// The sheet type decides only what an entry line does: the main and consolation sheets ask through
// different events, while the plate and play-off sheets ask nothing. A match opens its properties
// on the plate sheet as on the main one.
TEST_F(DrawCommandsTest, EnterPicksTheEntryOfALineByItsSheetAndOpensTheResultOfAMatch)
{
    Knockout();
    const EnterCase cases[] = {
        {odMain, 3001, "entry 3001"}, {vdConsolation, 3002, "consolation 3002"}, {vdPlate, 3001, ""},
        {vdPlayOff, 3003, ""},        {odMain, 2001, "properties 2001"},         {vdPlate, 2002, "properties 2002"},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.Tag);
        // The fixture outlives the passes of the loop, so without this the requests of earlier
        // cases would join the current one.
        Requests.Calls.clear();
        const auto v = KnockoutSheet(c.SubType);
        v->Go(c.Tag);
        v->Key(Qt::Key_Return);
        EXPECT_EQ(Requests.Calls.join(','), QString::fromLatin1(c.Request)) << int(c.SubType);
    }
    // A double click on the place does the same.
    Requests.Calls.clear();
    const auto v = KnockoutSheet();
    const TOrvaneTableCell* cell = v->CellWithTag(2001);
    // A point five pixels inside the cell. The left edge is asked of the cell's own row, since
    // every row holds its own columns.
    const QPoint p(v->OrvaneTableRows()[cell->Row()]->ColLeft(cell->Col()) + 5, v->RowTop(cell->Row()) + 5);
    // There is no Go on this view, so the mouse events themselves have to pick the place.
    // sendEvent delivers at once, and the request is recorded before the check below.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
        QMouseEvent click(type, p, v->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &click);
    }
    EXPECT_EQ(Requests.Calls.join(','), "properties 2001");
}

// The requests are not cleared between the two consolation types, so the one expected entry covers
// all four key presses: three of them must ask nothing.
TEST_F(DrawCommandsTest, CtrlEnterFillsAFirstMatchConsolationPlaceFedByALoserOnly)
{
    Knockout();
    // The missing second source leaves the loser of 2001 as the only feeder of this place. 102002
    // below has no source at all and serves as the counter-example.
    TMatch* fed = AddRow(Draw, 102001, Semi1, nullptr);
    Semi1->FLoserTo = fed;
    AddRow(Draw, 102002);
    for (const int consolation : {int(ctFirstMatch), int(ctFirstRound)}) {
        Draw->FConsolation = consolation;
        const auto v = Sheet(Draw, {{{102001}}, {{102002}}}, vdConsolation);
        v->Go(102001);
        v->Key(Qt::Key_Return, Qt::ControlModifier);
        v->Go(102002);
        v->Key(Qt::Key_Return, Qt::ControlModifier);
    }
    EXPECT_EQ(Requests.Calls.join(','), "consolation 102001");
}

// The event type changes between two calls on the same view, so Switch12 has to look at the type
// when it is called and not when the sheet is built.
TEST_F(DrawCommandsTest, SwitchingThePlayersOfALineWorksInDoublesOnly)
{
    Knockout();
    // Partners keep the order they are given.
    T->FShowPartnersAlpha = false;
    TEntry* pair = AddEntry(QStringLiteral("Zed"));
    TPlayer* second = T->Players->Add();
    second->FName = QStringLiteral("Adams");
    pair->SetPlayer2(second);
    // Kept before the switch, because afterwards pair->FPlayer1 is the other player and could not
    // serve for the comparison.
    TPlayer* first = pair->FPlayer1;
    Lines[0]->SetEntry(pair);
    const auto v = KnockoutSheet();
    v->Go(3001);
    v->Switch12();
    EXPECT_EQ(pair->FPlayer1, first) << "a singles event";
    Event->FEventType = gtDoubles;
    v->Switch12();
    EXPECT_EQ(pair->FPlayer1, second);
    EXPECT_EQ(pair->FPlayer2, first);
}

// Here a planning number that divides by 1000 is an entry line and any other is a match. So 3001,
// an entry line in the knock-out of four, opens the properties on a ladder.
TEST_F(DrawCommandsTest, ASwissLadderTakesTheWholeThousandsForEntryLines)
{
    Draw = AddDraw(dtSwissLadder, 4);
    TMatch* line1 = AddRow(Draw, 1000);
    TMatch* line3 = AddRow(Draw, 3000);
    AddRow(Draw, 3001, line1, line3);
    const auto v = Sheet(Draw, {{{1000}}, {{3000}, {3001, 3}}});
    v->Go(3000);
    v->Key(Qt::Key_Enter);
    v->Go(3001);
    v->Key(Qt::Key_Enter);
    EXPECT_EQ(Requests.Calls.join(','), "entry 3000,properties 3001");
}

TEST_F(DrawCommandsTest, OnTheMirroredCellOfARoundRobinEnterAndF7WorkOnTheRealMatch)
{
    T->TournamentDays->Add();
    Draw = AddDraw(dtRoundRobin, 4);
    TMatch* line1 = AddRow(Draw, 1000);
    TMatch* line3 = AddRow(Draw, 3000);
    AddRow(Draw, 1003, line1, line3);
    AddRow(Draw, 3001, line3, line1);
    const auto v = Sheet(Draw, {{{1000, 5}, {1003, 3}}, {{3000, 5}, {3001, 3}}});
    v->Go(3001);
    v->Key(Qt::Key_Return);
    v->Key(Qt::Key_F7);
    v->Go(1003);
    v->Key(Qt::Key_F7);
    EXPECT_EQ(Requests.Calls.join(','), "properties 1003,plan 1003,plan 1003");
}

TEST_F(DrawCommandsTest, F6ShowsTheMatchInTheListOrWithShiftInTheOrderOfPlay)
{
    Knockout();
    const auto v = KnockoutSheet();
    v->Go(2001);
    v->Key(Qt::Key_F6);
    v->Key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(Requests.Calls.join(','), "show 2001,oop 2001");
}

TEST_F(DrawCommandsTest, ACommandOnACellWithoutAMatchSaysNoMatchButEnterStaysSilent)
{
    Knockout();
    ScopedPrompter prompter;
    const auto v = KnockoutSheet();
    // The empty cell beside line 3003.
    v->SetRow(3);
    v->SetCol(2);
    // Stops the test if the cursor is not on an empty cell; the messages expected below would
    // otherwise be checked against the wrong place.
    ASSERT_EQ(v->SelectedMatch(), nullptr);
    v->Key(Qt::Key_Return);
    EXPECT_TRUE(prompter->Messages.isEmpty());
    // Enter was pressed before this loop, while the list of messages was still empty, so its
    // silence is proved on its own. The four keys here must then give exactly one message each.
    for (const int key : {Qt::Key_F6, Qt::Key_F7, Qt::Key_Delete, Qt::Key_F12})
        v->Key(key);
    EXPECT_EQ(prompter->Messages, QStringList(4, QStringLiteral("no match")));
    EXPECT_TRUE(Requests.Calls.isEmpty());
}

// --- clearing and removing

TEST_F(DrawCommandsTest, DeleteOnALineAsksWithTheEntrysNameAndLogsTheRemoval)
{
    // The entry is tried with and without a place in the stage. Only a stage entry has a seed and
    // a status to report, which makes the sixth line of the log.
    for (const bool member : {true, false}) {
        SCOPED_TRACE(member);
        Knockout();
        TEntry* entry = AddEntry(QStringLiteral("Smith"), QStringLiteral("Ann"));
        if (member)
            AddToStage(entry, 3);
        Lines[0]->SetEntry(entry);
        const auto v = KnockoutSheet();
        v->Go(3001);
        ScopedPrompter prompter;
        const QString question =
            QStringLiteral("Are you sure you want to remove %1 from the draw?").arg(entry->Caption(false));
        // The expected question is built from the entry's own caption, so an empty caption would
        // match itself. This makes sure the name is really in the text.
        ASSERT_TRUE(question.contains(QStringLiteral("Smith")));

        // No leaves the line and the log alone.
        prompter->Answers = {mrNo};
        v->Key(Qt::Key_Delete);
        EXPECT_EQ(prompter->Messages, QStringList{question});
        EXPECT_EQ(Lines[0]->FEntry, entry);
        EXPECT_TRUE(Log.isEmpty());

        // The only queued answer was used by the first press. This press gets the prompter's reply
        // for an empty queue, which lets the removal through.
        v->Key(Qt::Key_Delete);
        EXPECT_EQ(Lines[0]->FEntry, nullptr);
        EXPECT_EQ(LogGroup, 4);
        EXPECT_EQ(LogAction, 10);
        EXPECT_EQ(LogData, Lines[0]->ID());
        const QStringList lines = LogLines();
        // The size is asserted, not just expected, because the lines are indexed next and lines[5]
        // exists only for a stage entry.
        ASSERT_EQ(lines.size(), member ? 6 : 5) << Log.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("COMPUTER: ")));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("USER: ")));
        EXPECT_EQ(lines[2], "Delete player/link from draw");
        EXPECT_EQ(lines[3], QStringLiteral("Draw:") + Draw->FullDrawName());
        EXPECT_EQ(lines[4], "Line:1");
        if (member) {
            const TStageEntry* se = entry->FStageEntries->First();
            EXPECT_EQ(lines[5],
                      QStringLiteral("Entry:%1 [Seed: 3] [Status: %2]").arg(entry->Caption(false), se->StatusName()));
        }
        // The next pass checks that answering No logs nothing, and text left from this pass would
        // break that check.
        Log.clear();
    }
}

// The line has no entry, only the bye mark, so there is nobody to name in a question and nothing
// to log. One press is enough.
TEST_F(DrawCommandsTest, DeleteOnALineShowingOnlyAByeRemovesTheMarkWithoutAsking)
{
    Knockout();
    Lines[1]->FShowBye = true;
    const auto v = KnockoutSheet();
    v->Go(3002);
    ScopedPrompter prompter;
    v->Key(Qt::Key_Delete);
    EXPECT_FALSE(Lines[1]->FShowBye);
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_TRUE(Log.isEmpty());
}

// Clearing a match takes its winner and scores but leaves the entries on the lines that feed it,
// and unlike a removal it writes no tournament log.
TEST_F(DrawCommandsTest, DeleteOnAPlayedMatchAsksClearMatchAndRechecksClashesExceptInJudo)
{
    for (const int sport : {int(spTennis), int(spJudo)}) {
        SCOPED_TRACE(sport);
        Knockout();
        T->FSport = TSport(sport);
        TEntry* a = AddEntry(QStringLiteral("Smith"));
        TEntry* b = AddEntry(QStringLiteral("Jones"));
        Lines[0]->SetEntry(a);
        Lines[1]->SetEntry(b);
        Semi1->SetScores(1, 1, 6);
        Semi1->SetScores(1, 2, 2);
        Semi1->FWinner = wnSide1;
        Semi1->FEntry = a;
        // The result of the last check; a new check rewrites it.
        a->FPlayer1->Conflicts = QStringLiteral("stale");
        const auto v = KnockoutSheet();
        v->Go(2001);
        ScopedPrompter prompter;
        prompter->Answers = {mrNo};
        v->Key(Qt::Key_Delete);
        EXPECT_EQ(prompter->Messages, QStringList{"Clear Match?"});
        EXPECT_EQ(Semi1->FWinner, wnSide1);

        v->Key(Qt::Key_Delete);
        EXPECT_EQ(Semi1->FWinner, wnNone);
        EXPECT_EQ(Semi1->GetScores(1, 1), 0);
        EXPECT_EQ(Lines[0]->FEntry, a) << "the lines keep their entries";
        // In tennis the new check finds no clash and empties the text. In judo no check runs, so
        // the planted text survives.
        EXPECT_EQ(a->FPlayer1->Conflicts, sport == spJudo ? "stale" : "");
        EXPECT_TRUE(Log.isEmpty());
    }
}

// --- the cursor

TEST_F(DrawCommandsTest, MovingDownPassesStandingsCellsAndMovingUpMayLandOnThem)
{
    Draw = AddDraw(dtRoundRobin, 2);
    AddRow(Draw, 1000);
    AddRow(Draw, 2000);
    const auto v =
        Sheet(Draw, {{{1000, 5}}, {{1000, 5}}, {{-1001, 6}}, {{-1001, 6}}, {{0, 0}}, {{2000, 5}}, {{2000, 5}}});
    // Rows 1 and 2 hold place 1000, rows 3 and 4 standings with a negative tag, row 5 nothing,
    // rows 6 and 7 place 2000. Down from row 1 therefore skips five rows to reach 7, and up from 7
    // stops at 3 before it reaches 1.
    v->SetRow(1);
    v->SetCol(1);
    v->Key(Qt::Key_Down);
    EXPECT_EQ(v->Row(), 7) << "the last row of the next place";
    v->Key(Qt::Key_Down);
    EXPECT_EQ(v->Row(), 7) << "nothing below";
    v->Key(Qt::Key_Up);
    EXPECT_EQ(v->Row(), 3) << "the first row of the standings block";
    v->Key(Qt::Key_Up);
    EXPECT_EQ(v->Row(), 1);
}

// Left normally goes to the first source. The consolation place has sources too, 3001 and 3002,
// but they belong to the main draw, so Left goes to its loser's place 103001 instead.
TEST_F(DrawCommandsTest, LeftAndRightFollowTheBracketAndAConsolationFedFromTheMainDrawGoesToItsLoserPlace)
{
    Knockout();
    // A consolation place fed by a main-draw line, whose loser goes on to another consolation place.
    TMatch* consolation = AddRow(Draw, 102001, Lines[0], Lines[1]);
    TMatch* loserPlace = AddRow(Draw, 103001);
    consolation->FLoserTo = loserPlace;
    const auto v = Sheet(Draw, {{{3001}}, {{3002}, {2001, 3}}, {{0, 0}, {0, 0}, {1001}}, {{103001}, {0, 0}, {102001}}});
    v->Go(102001);
    v->Key(Qt::Key_Left);
    EXPECT_EQ(v->CurrentTag(), 103001);

    v->Go(2001);
    v->Key(Qt::Key_Left);
    EXPECT_EQ(v->CurrentTag(), 3001) << "the first source";
    v->Key(Qt::Key_Right);
    EXPECT_EQ(v->CurrentTag(), 2001);
    v->Key(Qt::Key_Right);
    EXPECT_EQ(v->CurrentTag(), 1001);
    v->Key(Qt::Key_Right);
    EXPECT_EQ(v->CurrentTag(), 1001) << "the winner's line feeds nothing";
}

TEST_F(DrawCommandsTest, OtherDrawTypesStepToTheNextPlaceInTheRow)
{
    Draw = AddDraw(dtRoundRobin, 3);
    for (const int planning : {1000, 1002, 1003})
        AddRow(Draw, planning);
    // The cells are columns 1 to 5. Left from 1002 in column 4 skips the empty column 3 and lands
    // on 2. The column is checked there, because the tag 1000 is in column 1 as well.
    const auto v = Sheet(Draw, {{{1000, 5}, {1000, 5}, {0, 0}, {1002, 3}, {1003, 3}}});
    v->Go(1002);
    v->Key(Qt::Key_Left);
    EXPECT_EQ(v->Col(), 2) << "the nearest cell of the line";
    v->Go(1002);
    v->Key(Qt::Key_Right);
    EXPECT_EQ(v->CurrentTag(), 1003);
    v->Key(Qt::Key_Right);
    EXPECT_EQ(v->CurrentTag(), 1003);
}

TEST_F(DrawCommandsTest, OnlyCellsWithAMatchAreSelectableAndAPlaceLightsUpTogether)
{
    Knockout();
    const auto v = KnockoutSheet();
    v->Go(2001);
    int lit = 0;
    // Starts at 1 to leave out the fixed row. Each selected cell adds one to lit, and 2001 has a
    // single cell on this sheet.
    for (int r = 1; r < v->Rows(); ++r)
        for (TOrvaneTableCell* cell : v->OrvaneTableRows()[r]->OrvaneTableCells) {
            EXPECT_EQ(v->CanSelectCell(cell), cell->Data != nullptr);
            lit += v->IsCellSelected(cell);
        }
    EXPECT_EQ(lit, 1);
    EXPECT_TRUE(v->SelectMatch(Semi2));
    EXPECT_EQ(v->CurrentTag(), 2002);
    EXPECT_TRUE(v->IsMatchVisible(Final));
    // Belongs to the draw but has no cell on the sheet. Selecting it must fail and leave the
    // cursor on 2002.
    TMatch* elsewhere = AddRow(Draw, 5001);
    EXPECT_FALSE(v->IsMatchVisible(elsewhere));
    EXPECT_FALSE(v->SelectMatch(elsewhere));
    EXPECT_EQ(v->CurrentTag(), 2002);
}

// --- scrolling to the opponent

TEST_F(DrawCommandsTest, ShowOpponentScrollsTheOpponentsLineIntoViewOnlyForTheFirstPlaceOfAKnockoutPair)
{
    // Row r begins at r * 20 pixels, so an opponent on rows 9 and 10 ends at 220 and one on rows
    // 25 and 26 at 540. Bringing 540 to the bottom would scroll by 360 and lose the place, whose
    // top is at 100.
    struct OpponentCase {
        int DrawType;
        int OpponentRow; // first of the opponent's two rows
        int Current;     // the place shown
        int Scroll;      // expected scroll position
    };
    // Rows are 20 high below a fixed row of 20; the control is 200 high. The place stands on rows 5 and 6.
    const OpponentCase cases[] = {
        // Both fit: the opponent's bottom (220) comes to the bottom, less the fixed row.
        {dtElimination, 9, 6001, 220 - 200 + 20},
        {dtQualifying, 9, 6001, 40},
        // They do not fit: the place goes to the top below the fixed row.
        {dtElimination, 25, 6001, 100 - 20},
        // An even place, or a round robin, scrolls nothing.
        {dtElimination, 9, 6002, 0},
        {dtRoundRobin, 9, 6001, 0},
    };
    for (const OpponentCase& c : cases) {
        SCOPED_TRACE(c.OpponentRow);
        Draw = AddDraw(uint8_t(c.DrawType), 32);
        TMatch* first = AddRow(Draw, 6001);
        TMatch* second = AddRow(Draw, 6002);
        AddRow(Draw, 6003);
        std::vector<std::vector<HandPlace>> rows(40, {{0, 0}});
        // The vector counts from 0 and the sheet from 1, so indexes 4 and 5 are rows 5 and 6.
        rows[4] = rows[5] = {{6001}};
        rows[size_t(c.OpponentRow - 1)] = rows[size_t(c.OpponentRow)] = {{6002}};
        // Another line directly below the opponent: the scroll must end at the last row of 6002
        // and not run on into this one.
        rows[size_t(c.OpponentRow + 1)] = {{6003}};
        const auto v = Sheet(Draw, rows);
        v->resize(300, 200);
        v->show();
        // A scroll bar clamps its value to its range, so the range has to cover the 40 rows before
        // a scroll position can be checked.
        v->UpdateScrollRange();
        v->Go(6001);
        ASSERT_EQ(v->verticalScrollBar()->value(), 0);
        // The cursor stays on 6001 in every case. Which place is meant comes from the match passed
        // in, which is how the even place 6002 is tried.
        v->ShowOpponent(c.Current == 6001 ? first : second);
        EXPECT_EQ(v->verticalScrollBar()->value(), c.Scroll) << c.DrawType << " " << c.Current;
    }
}

// --- the developer's dump

TEST_F(DrawCommandsTest, TheDeveloperKeyWritesTheXslIntoTheLogFolderUnderItsTimeAndSaysWhere)
{
    QTemporaryDir data;
    // The data folder is redirected and the clock fixed before the log starts, so the dump lands
    // in the temporary folder under a name the test can work out. The guards are destroyed in
    // reverse order, and the folder is removed last.
    ScopedDataDir dataDir(data.path());
    ScopedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
    StartDebugLog();
    Knockout();
    const auto v = KnockoutSheet();
    v->Key(Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    const QString expected = QDir(TDebugLog::Folder()).filePath(QStringLiteral("draw-20260314-092653.xsl"));
    EXPECT_FALSE(QFile::exists(expected)) << "only with Ctrl, Alt and Shift";

    v->Key(Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QFile written(expected);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file is compared with a fresh export of the same view, so the test holds no copy of the
    // XSL and stays valid when the layout changes.
    TStringList xsl;
    v->AsXSL(&xsl);
    EXPECT_EQ(QString::fromUtf8(written.readAll()), xsl.Text());
    QFile log(DebugLog().FileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(QDir::toNativeSeparators(expected)));
}

} // namespace
