// The order-of-play view's commands and keys: the requests made on the current cell, emptying a cell and a
// whole round, filling a round's headings, the day's lock, the selection reported to the window, the cursor
// from block to block, the print heading and the maker the data module uses.
#include "tests/controls/OrderOfPlayViewFixture.h"

#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/ScriptedPrompter.h"

#include <QPainter>
#include <QTemporaryDir>

namespace {

// Turns the view's requests into data a test can compare. The tournament's hooks and the view's
// OnClearMatch write into the two containers below, so a test presses a key and then reads who was
// asked for what, in order. gtest builds a new fixture for each test, so both start empty.
class OrderOfPlayCommandTest : public OrderOfPlayViewTest {
  protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so it has to be called by hand.
        OrderOfPlayViewTest::SetUp();
        T->FOnOOPMatchProperties = [this](TOrderOfPlayItem* item) { Requests << Named("match", item); };
        T->FOnOOPCellProperties = [this](TOrderOfPlayItem* item) { Requests << Named("cell", item); };
        // The number logged here is the match's own FPlanning and not the cell's code. In the key
        // table Semi1 logs 2001, while the cell that holds it logs 1021.
        T->FShowMatchEvent = [this](TMatch* m) { Requests << QStringLiteral("show %1").arg(m->FPlanning); };
        T->FOnShowMatchInDraw = [this](TMatch* m) { Requests << QStringLiteral("draw %1").arg(m->FPlanning); };
        View.OnClearMatch = [this](TOrderOfPlayItem* item) { Cleared.push_back(item); };
    }
    static QString Named(const char* request, const TOrderOfPlayItem* item)
    {
        return QStringLiteral("%1 %2").arg(QLatin1String(request)).arg(item->FPlanning);
    }
    // The current cell on a line of the block of the round in the column.
    void Select(int round, int column, int line = 1) { View.SetColRow(column, LineRow(round, line)); }

    QStringList Requests;
    std::vector<TOrderOfPlayItem*> Cleared;
};

TEST_F(OrderOfPlayCommandTest, KeysAndADoubleClickMakeTheirRequestsOnTheCurrentCell)
{
    // One key press and what must come of it. Request is compared as a prefix, because a message
    // goes on after its start, and nullptr means the key must stay silent.
    struct KeyCase {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Request; // with the cell code of the current cell, or the start of a message
    };
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // 1021 is round 1 times 1000 plus the first court's ID, 21. F5 is listed twice to show that it
    // speaks with all three modifiers held and does nothing alone.
    const KeyCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "match 1021"},
        {Qt::Key_Enter, Qt::KeypadModifier, "match 1021"},
        {Qt::Key_Return, Qt::ControlModifier, "cell 1021"},
        {Qt::Key_F6, Qt::NoModifier, "show 2001"},
        {Qt::Key_F6, Qt::ShiftModifier, "draw 2001"},
        {Qt::Key_F5, all, "ID: "},
        {Qt::Key_F5, Qt::NoModifier, nullptr},
    };
    Build();
    ItemAt(1, 1)->SetMatch(Semi1);
    for (const KeyCase& c : cases) {
        // A new prompter for each case keeps one key's message from being counted for the next.
        ScopedPrompter prompter;
        Requests.clear();
        // The fifth line is picked on purpose: a request concerns the whole block, so it must name
        // cell 1021 although the cursor is not on the block's first line.
        Select(1, 1, 5);
        Key(c.Key, c.Modifiers);
        // Requests and messages are joined so that the size check below also fails when a key does
        // both, such as opening a dialog and showing a message.
        const QStringList said = Requests + prompter->Messages;
        if (!c.Request) {
            EXPECT_TRUE(said.isEmpty()) << c.Key;
            continue;
        }
        ASSERT_EQ(said.size(), 1) << c.Key;
        EXPECT_TRUE(said[0].startsWith(QLatin1String(c.Request))) << said[0].toStdString();
    }

    // On a cell without a match only the cell's own dialog opens; on no cell nothing happens at all.
    Select(1, 2);
    Requests.clear();
    // F5 is left out because it answers with a message, which the check on Requests would not see.
    for (const KeyCase& c : cases)
        if (c.Key != Qt::Key_F5)
            Key(c.Key, c.Modifiers);
    // Five keys were pressed and Ctrl+Return alone got through. 1022 is round 1 on the court with
    // ID 22.
    EXPECT_EQ(Requests, QStringList({"cell 1022"}));
    // Changing the location puts the cursor in the corner, which has no cell of the model, so this
    // is how the test gets rid of the current cell.
    View.SetLocation(nullptr);
    Requests.clear();
    for (const KeyCase& c : cases)
        Key(c.Key, c.Modifiers);
    EXPECT_TRUE(Requests.isEmpty());

    // The cursor has to be put back, since SetLocation moved it to the corner. The double click
    // then lands on row 2, the second line of the same block, and must still name cell 1021.
    Select(1, 1);
    const TOrvaneTableRow* row = View.OrvaneTableRows()[2];
    const QPointF p(row->ColLeft(1) + 50, View.RowTop(2) + 5);
    QMouseEvent twice(QEvent::MouseButtonDblClick, p, View.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the request can be read on the next line
    // without running an event loop.
    QApplication::sendEvent(View.viewport(), &twice);
    EXPECT_EQ(Requests, QStringList({"match 1021"}));
}

TEST_F(OrderOfPlayCommandTest, CtrlAltShiftLTogglesAndSavesTheLockAndTheCornerSaysLocked)
{
    Build();
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // Neither L alone nor L with two of the three modifiers may touch the lock, and neither may
    // save the day.
    Key(Qt::Key_L);
    Key(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Oop->FLocked);
    EXPECT_EQ(DaySaves, 0);

    Key(Qt::Key_L, all);
    EXPECT_TRUE(Oop->FLocked);
    EXPECT_EQ(DaySaves, 1);
    // The corner's text is filled in while painting, so it can be read only after a Paint that
    // follows the change of the lock.
    Paint();
    EXPECT_EQ(View.GetCell(0, 0)->Items[0]->Text, "Locked");

    Key(Qt::Key_L, all);
    EXPECT_FALSE(Oop->FLocked);
    EXPECT_EQ(DaySaves, 2);
    Paint();
    EXPECT_EQ(View.GetCell(0, 0)->Items[0]->Text, "");
}

TEST_F(OrderOfPlayCommandTest, ClearMatchAsksThenEmptiesTheCellAndTheMatchTakesItsOtherDay)
{
    TOrderOfPlay* day2 = DayOrder(Day2);
    // Semi1 is planned on the second day as well, so that clearing its cell of the first day
    // leaves it another place to fall back to.
    Place(3, Court2, Semi1, day2);
    Build();
    TOrderOfPlayItem* item = ItemAt(1, 1);
    item->SetMatch(Semi1);
    item->FText = "Show court";
    item->FToFinish = true;
    ItemAt(2, 1)->SetMatch(Final);
    View.CheckConflicts();
    // Rounds 1 and 2 are neighbours, which gives level 3. Without this starting value the 0
    // expected at the end would not show that clearing checks the conflicts again.
    ASSERT_EQ(ItemAt(2, 1)->FHighlight, 3);
    Select(1, 1, 4);

    ScopedPrompter prompter;
    // One answer is scripted. The first Delete uses it up, and the second Delete gets the
    // prompter's own answer, which lets the clearing go ahead.
    prompter->Answers = {mrNo};
    Key(Qt::Key_Delete);
    ASSERT_EQ(prompter->Messages, QStringList({"Are you sure you want to remove this match from the order of play?"}));
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtConfirmation);
    EXPECT_EQ(item->FMatch, Semi1) << "No changes nothing";
    EXPECT_TRUE(SavedItems.empty());
    EXPECT_TRUE(Cleared.empty());

    Key(Qt::Key_Delete);
    EXPECT_EQ(prompter->Messages.size(), 2);
    EXPECT_EQ(item->FMatch, nullptr);
    // Emptying a cell takes the text and the to-finish mark with the match, so nothing of the old
    // match shows up under the next one placed there.
    EXPECT_EQ(item->FText, "");
    EXPECT_FALSE(item->FToFinish);
    EXPECT_EQ(SavedItems, std::vector<TOrderOfPlayItem*>({item}));
    EXPECT_EQ(Cleared, std::vector<TOrderOfPlayItem*>({item}));
    // The match takes the date and court of its remaining cell. ClearRow below shows the other
    // case: with no cell left, the time becomes 0 and the court null.
    EXPECT_DOUBLE_EQ(Semi1->FPlayTime, Day2->FDate) << "the match keeps the day it is still planned on";
    EXPECT_EQ(Semi1->FCourt, Court2);
    EXPECT_EQ(ItemAt(2, 1)->FHighlight, 0) << "the conflicts are checked again";

    View.SetLocation(nullptr);
    // Called directly, as a menu could do it, so the method itself has to return before it asks.
    View.ClearMatch();
    EXPECT_EQ(prompter->Messages.size(), 2) << "no question without a current cell";
}

TEST_F(OrderOfPlayCommandTest, ClearRowEmptiesTheRoundOnEveryCourtOfTheDayWithoutAsking)
{
    TOrderOfPlayItem* hidden = Place(1, Court1, Semi1); // not shown in the North view
    TOrderOfPlayItem* later = Place(2, Court1, Final);
    Build(North);
    // Columns count the courts shown, not those of the day. In the North view column 1 is Court 4,
    // so this is a different cell from the hidden one on Court 1, though both are in round 1.
    TOrderOfPlayItem* shown = ItemAt(1, 1);
    shown->SetMatch(Semi2);
    Select(1, 1);

    ScopedPrompter prompter;
    // The round is taken from the current cell, but the cells come from the day and not from the
    // visible columns. That is why the match on Court 1 goes too.
    View.ClearRow();
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_EQ(hidden->FMatch, nullptr);
    EXPECT_EQ(shown->FMatch, nullptr);
    EXPECT_EQ(later->FMatch, Final) << "another round stays";
    EXPECT_EQ(Cleared, std::vector<TOrderOfPlayItem*>({hidden, shown}));
    EXPECT_EQ(SavedItems, std::vector<TOrderOfPlayItem*>({hidden, shown}));
    // Semi1 has no other cell on any day, so it is left with no play time and no court.
    EXPECT_EQ(Semi1->FPlayTime, 0.0);
    EXPECT_EQ(Semi1->FCourt, nullptr);
}

TEST_F(OrderOfPlayCommandTest, FillRowAsksThenGivesTheHeadingToTheRoundAtTheSameLocationOnly)
{
    TOrderOfPlayItem* lost = T->OrderOfPlayItems->Add(); // its court is gone: passed by, the fill goes on
    lost->SetOrderOfPlay(Oop);
    // Code 1099 reads as round 1 on a court with ID 99, which the day does not have. It is in the
    // round being filled, so the fill does meet it.
    lost->FPlanning = 1099;
    Build();
    TOrderOfPlayItem* selected = ItemAt(1, 1);
    selected->SetMatch(Semi1);
    selected->FOrderOfPlayType = oltNotBefore;
    // EncodeTime gives a fraction of a day: 11:00 is 11/24, about 0.458.
    selected->FTime = EncodeTime(11, 0, 0, 0);
    TOrderOfPlayItem* north = ItemAt(1, 4);
    TOrderOfPlayItem* nextRound = ItemAt(2, 2);
    Select(1, 1);

    ScopedPrompter prompter;
    prompter->Answers = {mrNo};
    View.FillRow();
    // The question quotes the heading as the view would show it, so the user sees what is about to
    // be copied.
    ASSERT_EQ(prompter->Messages, QStringList({"Are you sure you want to set the entire row to [Not Before 11:00]?"}));
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtConfirmation);
    EXPECT_EQ(ItemAt(1, 2)->FOrderOfPlayType, oltFollowedBy);
    EXPECT_TRUE(SavedItems.empty());

    View.FillRow();
    // Columns 2 and 3 share the location of the selected cell and column 4 does not. Both the type
    // and the time have to be copied, since Not Before means nothing without its hour.
    for (int c : {2, 3}) {
        EXPECT_EQ(ItemAt(1, c)->FOrderOfPlayType, oltNotBefore) << c;
        EXPECT_DOUBLE_EQ(ItemAt(1, c)->FTime, EncodeTime(11, 0, 0, 0)) << c;
    }
    // The selected cell is the source and is not saved again. The list also shows that answering
    // No saved nothing.
    EXPECT_EQ(SavedItems, std::vector<TOrderOfPlayItem*>({ItemAt(1, 2), ItemAt(1, 3)}));
    EXPECT_EQ(north->FOrderOfPlayType, oltFollowedBy) << "another location";
    EXPECT_EQ(nextRound->FOrderOfPlayType, oltFollowedBy) << "another round";
    EXPECT_EQ(lost->FOrderOfPlayType, oltFollowedBy);

    // A heading of a cell without a match reads empty in the question.
    Select(1, 2);
    // Cell 1022 was given Not Before 11:00 by the fill just above, yet it reads empty, because a
    // heading is shown only for a cell that holds a match.
    View.FillRow();
    EXPECT_EQ(prompter->Messages.last(), "Are you sure you want to set the entire row to []?");
}

TEST_F(OrderOfPlayCommandTest, TheWindowHearsOfEveryMoveOnceWithTheCellOfTheModel)
{
    Build();
    std::vector<TOrderOfPlayItem*> heard;
    // Hooked up after Build, so moves made while the grid was laid out are not counted.
    View.OnSelectCell = [&heard](TOrderOfPlayItem* item) { heard.push_back(item); };

    View.SetColRow(2, LineRow(2, 3));
    EXPECT_EQ(heard, std::vector<TOrderOfPlayItem*>({ItemAt(2, 2)}));
    // SetRow keeps the column, so the cursor goes from round 2 to round 3 on the second court.
    View.SetRow(LineRow(3, 1));
    EXPECT_EQ(heard.back(), ItemAt(3, 2));
    EXPECT_EQ(heard.size(), 2u);

    // Both the column and the row change here, from 2 to 4 and from 17 to 1, and still the window
    // is told once.
    EXPECT_TRUE(View.SelectOOPItem(ItemAt(1, 4)));
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard.back(), ItemAt(1, 4));
    EXPECT_EQ(View.Col(), 4);
    EXPECT_EQ(View.Row(), 1) << "the block's first line";
    TOrderOfPlayItem* otherDay = Place(1, Court1, nullptr, DayOrder(Day2));
    // Neither the cell of another day nor null is in this grid. The count of 4 after the next
    // click shows that these two calls reported nothing.
    EXPECT_FALSE(View.SelectOOPItem(otherDay));
    EXPECT_FALSE(View.SelectOOPItem(nullptr));

    ClickCell(3, LineRow(2, 6));
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard.back(), ItemAt(2, 3));
    ClickCell(0, LineRow(2, 2));
    EXPECT_EQ(View.Col(), 3) << "a cell without a cell of the model cannot be made current";
    // Looks a cell up by position. Row 9 is the first line of round 2, since row 0 holds the
    // headings and each block takes 8 rows.
    EXPECT_EQ(View.OrderOfPlayItemAt(View.OrvaneTableRows()[1]->ColLeft(2) + 5, View.RowTop(9) + 5), ItemAt(2, 2));

    // The whole block of the current cell lights up; the block beside it does not.
    const QImage screen = Paint();
    // Samples a point near the cell's top left corner, where the centred text is unlikely to
    // reach, so the colour read is the background.
    const auto pixel = [&](int c, int r) {
        return QColorToColor(screen.pixelColor(View.OrvaneTableRows()[r]->ColLeft(c) + 4, View.RowTop(r) + 3));
    };
    for (int line = 1; line <= 8; ++line)
        EXPECT_EQ(pixel(3, LineRow(2, line)), View.SelectionColor()) << line;
    // Two neighbours are sampled: the round above in the same column, and the same round one
    // column to the left.
    EXPECT_NE(pixel(3, LineRow(1, 5)), View.SelectionColor());
    EXPECT_NE(pixel(2, LineRow(2, 5)), View.SelectionColor());
}

TEST_F(OrderOfPlayCommandTest, ArrowsMoveFromBlockToBlock)
{
    Build();
    Select(1, 1, 3);
    Key(Qt::Key_Down);
    EXPECT_EQ(View.Row(), LineRow(2, 8)) << "down lands on the next block's last line";
    Key(Qt::Key_Down);
    EXPECT_EQ(View.Row(), LineRow(3, 8));
    Key(Qt::Key_Down);
    EXPECT_EQ(View.Row(), LineRow(3, 8)) << "nothing below";
    Key(Qt::Key_Up);
    EXPECT_EQ(View.Row(), LineRow(2, 1)) << "up lands on the block's first line";
    Key(Qt::Key_Right);
    EXPECT_EQ(View.Col(), 2);
    Key(Qt::Key_Left);
    EXPECT_EQ(View.Col(), 1);
    Key(Qt::Key_Left);
    EXPECT_EQ(View.Col(), 1) << "the round numbers are never reached";
    Select(1, 1, 5);
    Key(Qt::Key_Up);
    // At the edge the cursor stays exactly where it was and is not pulled to the first line of its
    // block.
    EXPECT_EQ(View.Row(), LineRow(1, 5)) << "nothing above";
}

TEST_F(OrderOfPlayCommandTest, FirstAvailableItemIsTheFirstFreeCellByRoundAndColumn)
{
    Build();
    ItemAt(1, 1)->SetMatch(Semi1);
    EXPECT_EQ(View.FirstAvailableItem(), ItemAt(1, 2));
    // The same match may fill all twelve cells, because what counts here is whether a cell holds a
    // match, not which one.
    for (int round = 1; round <= 3; ++round)
        for (int c = 1; c <= 4; ++c)
            ItemAt(round, c)->SetMatch(Final);
    EXPECT_EQ(View.FirstAvailableItem(), nullptr);
}

// --- printing

// The texts a heading draws, in drawing order, and the size of the first of them.
QStringList HeadingTexts(TOrvaneOrderOfPlay& view, int* titleSize = nullptr)
{
    RecordingPaintDevice device(700, 120);
    QPainter painter(&device);
    view.PaintHeaderToCanvas(painter, 0, 0, 690, 100);
    // The painter has to be finished before the device is read and goes out of scope.
    painter.end();
    QStringList texts;
    for (const RecordedText& t : device.Texts())
        texts << t.Text;
    // When nothing was drawn, the caller's titleSize is left as it was.
    if (titleSize && !device.Texts().empty())
        *titleSize = device.Texts().front().Font.pointSize();
    return texts;
}

TEST_F(OrderOfPlayCommandTest, ThePrintHeadingNamesTheTournamentAndTheDaysOrderOfPlay)
{
    T->TournamentInformation = T->TournamentInformations->Add();
    T->TournamentInformation->FTournamentName = "Spring Open";
    T->FWebsite = "spring.example";
    // ProductTitle outlives the test, so the destructor puts the old value back even when an
    // ASSERT leaves the test early.
    struct TitleScope {
        QString Saved = ProductTitle;
        ~TitleScope() { ProductTitle = Saved; }
    } title;
    ProductTitle = "Court Planner";
    Build();
    // The heading prints the current date and time, so the clock is held still to make the third
    // text predictable.
    ScopedClock clock(QDateTime(QDate(2026, 4, 30), QTime(18, 5, 9)));

    int size = 0;
    const QStringList texts = HeadingTexts(View, &size);
    ASSERT_EQ(texts.size(), 5) << texts.join('|').toStdString();
    EXPECT_EQ(texts[0], " Spring Open");
    EXPECT_EQ(size, 24);
    EXPECT_EQ(texts[1], " Order of Play " + Day1->AsString());
    // The expected text goes through the same formatter, so the check does not depend on the date
    // format in force.
    EXPECT_EQ(texts[2], FormatDateTime("ddddd tt", EncodeDateTime(2026, 4, 30, 18, 5, 9, 0)) + " ");
    EXPECT_EQ(texts[3], "spring.example ");
    EXPECT_EQ(texts[4], "Court Planner");
    {
        // The inner block ends the professional edition before the checks that follow.
        ScopedEdition professional(1);
        HeadingTexts(View, &size);
        EXPECT_EQ(size, 16) << "the professional edition's smaller title";
    }

    TOrvaneOrderOfPlay empty;
    EXPECT_TRUE(HeadingTexts(empty).isEmpty()) << "nothing without an order of play";
}

TEST_F(OrderOfPlayCommandTest, TheHeadingLogoComesFromTheFileOrInTheProfessionalEditionFromTheTournament)
{
    QTemporaryDir dir;
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = dir.filePath("logo.png");
    ASSERT_TRUE(red.save(file));
    // The blanks around the path are deliberate: the name must be trimmed before the file can be
    // found.
    T->FLogo = "  " + file + " ";
    // The file is red and the stored picture is blue, so one pixel tells which source was used.
    T->FLogoPicture = std::make_unique<QImage>(40, 40, QImage::Format_RGB32);
    T->FLogoPicture->fill(Qt::blue);
    Build();

    const auto logoColour = [this] {
        QImage paper(690, 100, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        View.PaintHeaderToCanvas(painter, 0, 0, 690, 100);
        // Painting has to end before the pixel is read from the image.
        painter.end();
        // The middle of the square box at the right end.
        return paper.pixelColor(690 - 30, 30);
    };
    EXPECT_EQ(logoColour(), QColor(Qt::red));
    {
        ScopedEdition professional(1);
        EXPECT_EQ(logoColour(), QColor(Qt::blue));
    }
    // The blue picture is still set at this point. White paper therefore shows that it does not
    // stand in for a missing file outside the professional edition.
    T->FLogo = dir.filePath("missing.png");
    EXPECT_EQ(logoColour(), QColor(Qt::white)) << "a missing file leaves the box out";
}

// --- the maker

TEST_F(OrderOfPlayCommandTest, TheMakerGivesEveryViewTheWindowsPartsAndAWindowDoesNotFreeIt)
{
    TImageList images;
    int changes = 0;
    TOrderOfPlayItem* selected = nullptr;
    TOrvaneOrderOfPlayWindowParts parts;
    parts.Images = &images;
    parts.OnChange = [&changes](QWidget*) { ++changes; };
    parts.OnSelectCell = [&selected](TOrderOfPlayItem* item) { selected = item; };
    // The maker returns a function, and calling that makes the view. The result is typed as the
    // base class, so the cast below is needed to reach the grid's own members.
    std::unique_ptr<TOrderOfPlayViewBase> made = OrvaneOrderOfPlayMaker(parts)();
    auto* view = dynamic_cast<TOrvaneOrderOfPlay*>(made.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Images(), &images);
    // The day has to be set before SetLocation, which lays out its courts. Column 1, row 1 is then
    // round 1 on Court 1, whose code is 1000 plus its ID.
    view->FOrderOfPlay = Oop;
    view->show();
    view->SetLocation(nullptr);
    view->SetColRow(1, 1);
    EXPECT_EQ(selected, Oop->FOrderOfPlayItems->ItemByPlanning(1000 + Court1->FID));
    EXPECT_GT(changes, 0);

    {
        QWidget window;
        // A QWidget deletes its children when it is destroyed. The view has to leave the window
        // before that, or the unique_ptr would free it a second time.
        view->setParent(&window);
    }
    EXPECT_EQ(view->parentWidget(), nullptr) << "the data module frees its views";
}

} // namespace
