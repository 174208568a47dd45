// The score entry control as a widget: keys and typed characters through its editor, clicks on cells,
// leaving the control, and what it paints (invalid sets and a contradicted winner on light red, 0-0 sets
// with the show-0-0 switch, the tie-break row).
#include "dialogs/ScoreEditBox.h"
#include "tests/model/ModelFixture.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

const QColor LightRed(0xFF, 0x80, 0x80);

bool IsDark(QRgb c)
{
    return qGray(c) < 128;
}

} // namespace

class ScoreEditBoxTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        T->FSport = spTennis;
        T->DefaultScore = 6;
        Format = T->ScoringFormats->Add();
        Format->FNumSets = 3;
        auto* layout = new QVBoxLayout(&Host);
        Box = new TScoreEditBox(&Host);
        Box->setObjectName("ScoreEditBox1");
        Box->setFixedSize(220, 60);
        Other = new QLineEdit(&Host);
        layout->addWidget(Box);
        layout->addWidget(Other);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(8);
        Box->setFont(font);
        Box->SetScoringFormat(Format);
        Box->FAutoComplete = true;
        Host.show();
        Host.activateWindow();
        QApplication::processEvents();
    }

    void Key(int key, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(Box->EditBox(), &press);
    }
    void Type(const QString& text)
    {
        for (QChar c : text)
            Key(c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.unicode()), QString(c));
    }
    void Click(int x, int y)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), Box->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Box, &press);
    }
    QImage Picture() { return Box->grab().toImage(); }
    // The column of set i inside the edge, in the control's pixels.
    QRect Column(int i) const
    {
        const QRect inner = Box->contentsRect();
        const int n = Format->FNumSets;
        return {inner.left() + inner.width() - (n - i + 1) * Box->SetSize(), inner.top(), Box->SetSize(),
                inner.height()};
    }
    QString Pair(int setNr) const
    {
        return QString("%1-%2").arg(Box->Score.Get(setNr, 1)).arg(Box->Score.Get(setNr, 2));
    }
    int DarkPixels(const QImage& image, const QRect& rect) const
    {
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                dark += IsDark(image.pixel(x, y));
        return dark;
    }

    QWidget Host;
    TScoreEditBox* Box = nullptr;
    QLineEdit* Other = nullptr;
    TScoringFormat* Format = nullptr;
};

TEST_F(ScoreEditBoxTest, TypingAndKeysMoveThroughTheCells)
{
    int changes = 0;
    Box->FOnChange = [&] { ++changes; };
    Box->SetFocus();
    QLineEdit* editor = Box->EditBox();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->geometry(), Box->EditBoxRect(Box->width(), Box->height(), 17));

    Type("4");
    EXPECT_EQ(Pair(1), "4-6");
    EXPECT_EQ(changes, 1);
    Key(Qt::Key_Down);
    EXPECT_EQ(Box->EditPosition(), QPoint(1, 2));
    EXPECT_EQ(editor->text(), "6");
    EXPECT_EQ(editor->selectedText(), "6");
    Type("3");
    EXPECT_EQ(Pair(1), "4-3");

    // A hyphen, a blank or a slash after the games moves down; letters never reach the score.
    Type("-");
    EXPECT_EQ(Box->EditPosition(), QPoint(2, 1));
    Type("6 ");
    EXPECT_EQ(Box->EditPosition(), QPoint(2, 2));
    EXPECT_EQ(Pair(2), "6-7");
    Type("x/");
    EXPECT_EQ(Box->EditPosition(), QPoint(3, 2));
    EXPECT_EQ(Pair(2), "6-7");

    Key(Qt::Key_Home);
    EXPECT_EQ(Box->EditPosition(), QPoint(1, 1));
    Key(Qt::Key_End);
    EXPECT_EQ(Box->EditPosition(), QPoint(3, 2));
    Key(Qt::Key_Left);
    Key(Qt::Key_Up);
    EXPECT_EQ(Box->EditPosition(), QPoint(2, 1));
    Key(Qt::Key_Right);
    EXPECT_EQ(Box->EditPosition(), QPoint(3, 1));

    // Emptying a cell stores nothing and raises nothing.
    Key(Qt::Key_Home);
    const int before = changes;
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Box->Score.Get(1, 1), 0);
    EXPECT_EQ(changes, before);
    // A pasted text keeps its digits only.
    editor->setText("1a");
    EXPECT_EQ(editor->text(), "1");
    EXPECT_EQ(Box->Score.Get(1, 1), 1);
}

TEST_F(ScoreEditBoxTest, AnInvalidSetIsPaintedLightRed)
{
    Box->SetFocus();
    Type("4");
    Key(Qt::Key_Down);
    QImage image = Picture();
    const QRect column1 = Column(1);
    EXPECT_NE(QColor(image.pixel(column1.left() + 2, column1.top() + 2)), LightRed) << "4-6 is a set";
    Type("3");
    image = Picture();
    EXPECT_EQ(QColor(image.pixel(column1.left() + 2, column1.top() + 2)), LightRed);
    // The games of side 1 are written in the upper half of the column.
    EXPECT_GT(DarkPixels(image, QRect(column1.left(), column1.top(), column1.width(), column1.height() / 2)), 0);
    EXPECT_EQ(QColor(image.pixel(Column(2).left() + 2, Column(2).top() + 2)), QColor(Qt::white));
}

TEST_F(ScoreEditBoxTest, ZeroSetsShowOnlyWithTheShow0_0Switch)
{
    const QRect column = Column(2);
    QImage image = Picture();
    EXPECT_EQ(QColor(image.pixel(column.left() + 2, column.top() + 2)), QColor(Qt::white));
    EXPECT_EQ(DarkPixels(image, column.adjusted(1, 0, 0, 0)), 0);
    T->FShow0_0 = true;
    image = Picture();
    EXPECT_EQ(QColor(image.pixel(column.left() + 2, column.top() + 2)), LightRed);
    EXPECT_GT(DarkPixels(image, column.adjusted(1, 0, 0, 0)), 0);
}

TEST_F(ScoreEditBoxTest, AContradictedWinnerAndTheTieBreakRow)
{
    Box->SetT1P1Name("Anna Smith");
    Box->SetT2P1Name("Bea Jones");
    Box->Score.Set(1, 1, 6);
    Box->Score.Set(1, 2, 4);
    Box->Score.Set(2, 1, 6);
    Box->Score.Set(2, 2, 4);
    const QRect inner = Box->contentsRect();
    const QPoint side1(inner.left() + 3, inner.top() + 3);
    const QPoint side2(inner.left() + 3, inner.bottom() - 3);
    Box->SetWinner(wnSide2);
    QImage image = Picture();
    EXPECT_EQ(QColor(image.pixel(side2)), LightRed);
    EXPECT_EQ(QColor(image.pixel(side1)), QColor(Qt::white));
    Box->SetWinner(wnSide1);
    image = Picture();
    EXPECT_EQ(QColor(image.pixel(side1)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(side2)), QColor(Qt::white));
    // Without real sides on both rows the winner is not questioned.
    Box->AllPlayersPresent = false;
    Box->SetWinner(wnSide2);
    image = Picture();
    EXPECT_EQ(QColor(image.pixel(side2)), QColor(Qt::white));
    // The names are drawn; with ShowNames off the area stays empty.
    const QRect names(inner.left(), inner.top(), Column(1).left() - inner.left(), inner.height());
    EXPECT_GT(DarkPixels(image, names), 0);
    Box->SetShowNames(false);
    EXPECT_EQ(DarkPixels(Picture(), names), 0);

    // The tie-break row: its label below the names, the points under their set.
    Box->FTieBreak = true;
    Box->setFixedSize(220, 80);
    Box->Score.Set(1, 3, 5);
    QApplication::processEvents();
    image = Picture();
    const QRect row(Box->contentsRect().left(), Box->contentsRect().bottom() - 18, names.width() - 4, 18);
    EXPECT_GT(DarkPixels(image, row), 0);
    const QRect points(Column(1).left() + 1, Box->contentsRect().bottom() - 18, Box->SetSize() - 1, 18);
    EXPECT_GT(DarkPixels(image, points), 0);
    const QRect noPoints(Column(2).left() + 1, Box->contentsRect().bottom() - 18, Box->SetSize() - 1, 18);
    EXPECT_EQ(DarkPixels(image, noPoints), 0);
}

TEST_F(ScoreEditBoxTest, AClickOpensTheCellAndLeavingClosesTheEditor)
{
    int exits = 0;
    Box->FOnExit = [&] { ++exits; };
    const QRect column3 = Column(3);
    Click(column3.center().x(), column3.bottom() - 3);
    EXPECT_EQ(Box->EditPosition(), QPoint(3, 2));
    ASSERT_TRUE(Box->EditBox()->isVisible());
    EXPECT_TRUE(Box->EditBox()->hasFocus());
    Click(5, 5);
    EXPECT_EQ(Box->EditPosition(), QPoint(1, 1));
    EXPECT_EQ(exits, 0);

    // Typing 5 completes the set; leaving locks it and returns to the first cell.
    Type("5");
    EXPECT_EQ(Pair(1), "5-7");
    Other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(Box->EditBox()->isVisible());
    EXPECT_EQ(Box->EditPosition(), QPoint(1, 1));
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(Box->AutoCompleted[0]);

    // Coming back by tab opens the first cell; Shift+Tab leaves the control again.
    Box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(Box->EditBox()->hasFocus());
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(Box->EditBox(), &backtab);
    QApplication::processEvents();
    EXPECT_TRUE(Other->hasFocus());
    EXPECT_EQ(exits, 2);
}

// A click on the editor where it already sits selects the cell's games, as a click on any other cell does: what
// is typed replaces them rather than going in beside them at the caret.
TEST_F(ScoreEditBoxTest, AClickOnTheEditorSelectsTheCellsGames)
{
    Box->Score.Set(1, 1, 6);
    Box->Score.Set(1, 2, 4);
    Box->SetFocus();
    QLineEdit* editor = Box->EditBox();
    ASSERT_EQ(editor->text(), "6");
    const QPointF at(editor->width() - 2, editor->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent mouse(type, at, editor->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(editor, &mouse);
    }
    EXPECT_EQ(Box->EditPosition(), QPoint(1, 1));
    EXPECT_EQ(editor->selectedText(), "6");
    Type("4");
    EXPECT_EQ(Pair(1), "4-6");
}
