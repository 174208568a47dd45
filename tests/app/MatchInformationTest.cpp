// Match Information from the draws view's "Match Properties...": the set grid of the score, typed as a user
// types it (Tab through the cells, the other side completed by the set's rule, cells wide enough for two
// digits), a best-of-three match of two sets stored without a finding, and a result taken back, which takes
// its finish time out of the match lists.
#include "app/window/Main.h"
#include "controls/OrvaneDraw.h"
#include "dialogs/ScoreEditBox.h"
#include "dialogs/match/MatchProperties.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "reports/lists/matches/PrintMatches.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedFileChooser.h"
#include "views/MainViews.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

class MatchInformationTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A singles event with a draw of two players and its final, the file's formats as given.
    void OpenDraw(const QStringList& formats = {}, const QString& name = QStringLiteral("match.zj"))
    {
        QStringList sql = {
            QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
            QStringLiteral("insert into player (id, name, firstname) values (1, 'Adams', 'Ann'), (2, 'Brown', 'Bea')"),
            QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)"),
            QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                           "values (5, 1, 'Main', 1, 1, 1, 2)"),
            QStringLiteral("insert into playermatch (draw, event, planning, wn, roundnr, entry) values "
                           "(5, 1, 2001, 1001, 1, 1), (5, 1, 2002, 1001, 1, 2)"),
            QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, roundnr) values "
                           "(5, 1, 1001, 2001, 2002, 0)")};
        sql << formats;
        Window->show();
        Window->OpenFile(MakeFile(name, 202501, sql), false);
        ASSERT_TRUE(FTournament.Active());
        Window->ShowView(viDraws);
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        ASSERT_NE(view, nullptr);
        for (TMatch* m : *view->FDraw->FMatches)
            if (m->FPlanning == 1001)
                Final = m;
        ASSERT_NE(Final, nullptr);
        ASSERT_TRUE(view->SelectMatch(Final));
        view->Change();
    }
    // Opens Match Information on the final from the window's command and hands it to the inspector.
    bool WithDialog(const std::function<void(TfrmMatchProperties*)>& inspect)
    {
        return WithModalDialog(
            "frmMatchProperties", [&] { Window->Action("DrawMatchProperties")->trigger(); },
            [&](QDialog* dialog) { inspect(static_cast<TfrmMatchProperties*>(dialog)); });
    }
    static void Key(QWidget* to, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(to, &press);
        QApplication::processEvents();
    }
    // Keys as a user types them into the focused widget: digits, Tab, Shift+Tab ("<"), blanks.
    static void Type(const QString& keys)
    {
        for (QChar c : keys) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (c == u'\t')
                Key(focus, Qt::Key_Tab);
            else if (c == u'<')
                Key(focus, Qt::Key_Backtab, {}, Qt::ShiftModifier);
            else if (c.isDigit())
                Key(focus, Qt::Key_0 + c.digitValue(), QString(c));
            else
                Key(focus, int(c.unicode()), QString(c));
        }
    }
    static QString Sets(const TScoreEditBox* box, int sets)
    {
        QStringList out;
        for (int i = 1; i <= sets; ++i)
            out << QStringLiteral("%1-%2").arg(box->Score.Get(i, 1)).arg(box->Score.Get(i, 2));
        return out.join(QLatin1Char(' '));
    }

    TMatch* Final = nullptr;
};

// Tab and Shift+Tab walk the cells as the arrows and typed separators do, into a tie-break row only where the
// set has one, and leave the grid after its last cell or before its first. A typed score completes the other
// side by the set's rule until the editor moves on: 6 gives 6-7, 7 gives 7-6, and the loser's games typed next
// replace the completion.
TEST_F(MatchInformationTest, TabWalksTheSetGridAndLeavesItAfterTheLastCell)
{
    OpenDraw();
    const struct {
        const char* keys;
        const char* sets;
        QPoint cell;     // the editor's cell afterwards
        bool inGrid;     // the editor still has the focus
        int points = -1; // set 1's tie-break points
    } cases[] = {
        {"6", "6-7 0-0 0-0", {1, 1}, true},
        {"6\t", "6-7 0-0 0-0", {1, 2}, true},
        {"6\t3", "6-3 0-0 0-0", {1, 2}, true},
        {"6\t3\t6\t2", "6-3 6-2 0-0", {2, 2}, true},
        {"6\t3\t6\t2\t", "6-3 6-2 0-0", {3, 1}, true},
        {"6\t3\t6\t2\t<", "6-3 6-2 0-0", {2, 2}, true},
        {"6\t3\t4\t6\t6\t1", "6-3 4-6 6-1", {3, 2}, true},
        // After the last cell Tab leaves the grid, which starts again at the first cell.
        {"6\t3\t4\t6\t6\t1\t", "6-3 4-6 6-1", {1, 1}, false},
        // A 7-6 set has its tie-break row between its games and the next set.
        {"7\t6\t5\t", "7-6 0-0 0-0", {2, 1}, true, 5},
        {"7\t6\t5\t<", "7-6 0-0 0-0", {1, 3}, true, 5},
        {"6\t3\t<<", "6-3 0-0 0-0", {1, 1}, true},
        // Before the first cell Shift+Tab leaves the grid.
        {"6\t3\t<<<", "6-3 0-0 0-0", {1, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(WithDialog([&](TfrmMatchProperties* dialog) {
            auto* box = dialog->findChild<TScoreEditBox*>("ScoreEditBox1");
            ASSERT_NE(box, nullptr);
            QApplication::processEvents();
            ASSERT_TRUE(box->EditBox()->hasFocus());
            Type(QString::fromLatin1(c.keys));
            EXPECT_EQ(Sets(box, 3), QLatin1String(c.sets));
            EXPECT_EQ(box->EditPosition(), c.cell);
            EXPECT_EQ(box->EditBox()->hasFocus(), c.inGrid);
            EXPECT_EQ(box->EditBox()->isVisible(), c.inGrid);
            EXPECT_EQ(box->Score.Get(1, 3), c.points);
            dialog->reject();
        }));
    }
    EXPECT_EQ(Final->FWinner, wnNone) << "every dialog was cancelled";
}

// The set columns take two digits whole at the dialog's font, however large it is.
TEST_F(MatchInformationTest, TheCellsTakeTwoDigitsAtTheDialogsFont)
{
    OpenDraw();
    for (int points : {9, 14, 20}) {
        SCOPED_TRACE(points);
        QFont font = QApplication::font();
        font.setPointSize(points);
        const QFont saved = QApplication::font();
        QApplication::setFont(font);
        ASSERT_TRUE(WithDialog([&](TfrmMatchProperties* dialog) {
            auto* box = dialog->findChild<TScoreEditBox*>("ScoreEditBox1");
            ASSERT_NE(box, nullptr);
            QApplication::processEvents();
            Type("10");
            QLineEdit* editor = box->EditBox();
            const QFontMetrics metrics(editor->font());
            EXPECT_EQ(editor->text(), "10");
            // The text area of a frameless editor is its width less a small margin on either side.
            EXPECT_GE(editor->width() - 4, metrics.horizontalAdvance(QStringLiteral("00")));
            EXPECT_GE(editor->height(), metrics.height());
            EXPECT_GE(box->SetSize(), 18);
            // Three columns fit beside a names area in the control.
            EXPECT_LT(3 * box->SetSize(), box->contentsRect().width());
            dialog->reject();
        }));
        QApplication::setFont(saved);
    }
}

// Every set column of the score shows whole beside the names and closed by lines on both sides, in each
// sport's grid, for doubles and in both kinds of edition: the last set, at the control's right edge, was left
// open there, the sunken edge being as light as the page behind it.
TEST_F(MatchInformationTest, EverySetColumnShowsWholeAndClosed)
{
    const struct {
        const char* name;
        int edition;
        TSport sport;
        bool doubles;
        int sets;
        int games;
    } cases[] = {
        {"tennis, general edition", 0, spTennis, false, 3, 6},
        {"tennis, federation edition", 6, spTennis, false, 3, 6},
        {"tennis doubles, five sets", 0, spTennis, true, 5, 6},
        {"badminton", 0, spBadminton, false, 3, 21},
        {"table tennis, seven games", 0, spTableTennis, false, 7, 11},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEdition edition(c.edition);
        QStringList sql = {
            QStringLiteral("insert into Settings (name, Value) values ('Sport', '%1')").arg(int(c.sport)),
            QStringLiteral("insert into scoringformat (id, name, isdefault, numsets, score, settype, lastsettype) "
                           "values (1, 'Format', 1, %1, %2, 0, 0)")
                .arg(c.sets)
                .arg(c.games)};
        if (c.doubles)
            sql << QStringLiteral("update event set eventtype = 2")
                << QStringLiteral(
                       "insert into player (id, name, firstname) values (3, 'Cole', 'Cy'), (4, 'Dunn', 'Di')")
                << QStringLiteral("update entry set player2 = id + 2");
        OpenDraw(sql, QStringLiteral("grid%1.zj").arg(++file));
        ASSERT_TRUE(WithDialog([&](TfrmMatchProperties* dialog) {
            auto* box = dialog->findChild<TScoreEditBox*>("ScoreEditBox1");
            ASSERT_NE(box, nullptr);
            QApplication::processEvents();
            ASSERT_EQ(box->ScoringFormat()->FNumSets, c.sets);
            EXPECT_EQ(box->Doubles(), c.doubles);
            const QImage image = box->grab().toImage();
            const QRect inner = box->contentsRect();
            const int size = box->SetSize();
            // Names keep a room of their own before the first set.
            EXPECT_GT(inner.width() - c.sets * size, 4 * size);
            // Just below the top edge, where no number and no editor is: each column's left and right edge.
            const int y = inner.top() + 1;
            for (int set = 1; set <= c.sets; ++set) {
                const int left = inner.left() + inner.width() - (c.sets - set + 1) * size;
                const int right = std::min(left + size, inner.left() + inner.width() - 1);
                EXPECT_GE(left, inner.left()) << set;
                EXPECT_LE(right, inner.right()) << set;
                EXPECT_NE(QColor(image.pixel(left, y)), QColor(Qt::white)) << "set " << set << ": no left edge";
                EXPECT_NE(QColor(image.pixel(right, y)), QColor(Qt::white)) << "set " << set << ": no right edge";
            }
            dialog->reject();
        }));
        Window->CloseTournament();
        Final = nullptr;
    }
}

// A best-of-three match won 6-3 6-2 is complete in the default format of the file, whichever format that is:
// OK stores it without a finding, the winner taken from the score.
TEST_F(MatchInformationTest, ABestOfThreeMatchWonInTwoSetsIsStoredWithoutAFinding)
{
    const struct {
        const char* name;
        QStringList formats; // none: the file makes its default when a match first asks for one
    } cases[] = {
        {"made by the file", {}},
        {"3 x Normal set",
         {QStringLiteral("insert into scoringformat (id, name, isdefault, numsets, score, settype, lastsettype) "
                         "values (1, '3 x Normal set (Tie-break at 6-6)', 1, 3, 6, 0, 0)")}},
        {"2 tiebreak sets + match tiebreak",
         {QStringLiteral("insert into scoringformat (id, name, isdefault, numsets, score, settype, lastsettype) "
                         "values (1, '2 tiebreak sets + match tiebreak', 1, 3, 6, 0, 101)")}},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDraw(c.formats, QStringLiteral("match%1.zj").arg(++file));
        FPrompter->Messages.clear();
        ASSERT_TRUE(WithDialog([&](TfrmMatchProperties* dialog) {
            auto* box = dialog->findChild<TScoreEditBox*>("ScoreEditBox1");
            ASSERT_NE(box, nullptr);
            QApplication::processEvents();
            EXPECT_EQ(box->ScoringFormat()->FNumSets, 3);
            Type("6\t3\t6\t2");
            EXPECT_EQ(box->Winner(), wnSide1) << "preselected from the score";
            EXPECT_EQ(box->CheckWinner(), 0) << box->ErrorString.toStdString();
            dialog->findChild<QPushButton*>("btnOK")->click();
            EXPECT_FALSE(dialog->isVisible());
        }));
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
        EXPECT_EQ(Final->FWinner, wnSide1);
        EXPECT_EQ(QStringLiteral("%1-%2 %3-%4")
                      .arg(Final->GetScores(1, 1))
                      .arg(Final->GetScores(1, 2))
                      .arg(Final->GetScores(2, 1))
                      .arg(Final->GetScores(2, 2)),
                  "6-3 6-2");
        Window->CloseTournament();
        Final = nullptr;
    }
}

// A result entered and then taken back in Match Information ("Unknown", OK): the match has no finish time
// and no duration any more, in the file and in Report > "Matches..." and its text export, which showed the
// finish time of the result that was gone.
TEST_F(MatchInformationTest, ATakenBackResultLeavesNoFinishTimeInTheMatchList)
{
    // The final, played on the tournament's day from 10:00, won by side 1 and finished at 12:49 after 49
    // minutes.
    const double day = 46001;
    OpenDraw({QStringLiteral("insert into tournamentday (id, tournamentday) values (1, %1)").arg(day),
              QStringLiteral("update playermatch set winner = 1, entry = 1, plandate = %1, starttime = %1, "
                             "endtime = %2, duration = 49 where planning = 1001")
                  .arg(day + 10 / 24.0, 0, 'f', 10)
                  .arg(day + (12 * 60 + 49) / 1440.0, 0, 'f', 10)});
    ASSERT_EQ(Final->FWinner, wnSide1);
    ASSERT_NE(Final->FEndTime, 0);
    auto service = std::make_shared<TTestPrinterService>();
    service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath(QStringLiteral("out.pdf"))));
    ScopedPrinterService printers(service);
    ScopedFileChooser chooser;
    int exports = 0;
    // Report > "Matches..." on the day with every field, previewed and written as text.
    const auto matchesText = [&]() -> QString {
        const QString base = FDir.filePath(QStringLiteral("matches%1").arg(++exports));
        chooser->Answers.push_back(base);
        int presses = 0;
        QTimer poll;
        poll.setInterval(0);
        // The preview exports nothing while it makes its pages: Export Text is pressed until it asks for the
        // file, then the preview is closed.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("QROrvanePreview") || !w->isVisible())
                    continue;
                if (chooser->Requests.size() < exports)
                    if (QAction* text = w->findChild<QAction*>(QStringLiteral("dxBtnExportTXT")))
                        text->trigger();
                // A preview that never exports is given up on, so that the test fails instead of waiting.
                if (chooser->Requests.size() == exports || ++presses > 100000) {
                    poll.stop();
                    w->close();
                }
            }
        });
        const bool opened = WithModalDialog(
            "frmPrintMatches", [&] { Window->Action("ReportMatches")->trigger(); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmPrintMatches*>(d);
                ASSERT_EQ(dialog->lvDay->topLevelItemCount(), 2);
                dialog->lvDay->topLevelItem(1)->setCheckState(0, Qt::Checked);
                dialog->Button6->click();
                poll.start();
                dialog->Button3->click();
                poll.stop();
                dialog->reject();
            });
        EXPECT_TRUE(opened);
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
        EXPECT_EQ(chooser->Requests.size(), exports) << "the preview's Export Text";
        QFile file(base + QStringLiteral(".txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "no text written";
        return QString::fromUtf8(file.readAll());
    };
    const QString before = matchesText();
    ASSERT_TRUE(before.contains(QStringLiteral("12:49"))) << before.toStdString();

    ASSERT_TRUE(WithDialog([&](TfrmMatchProperties* dialog) {
        dialog->findChild<QRadioButton*>("rbUnknown")->click();
        dialog->findChild<QPushButton*>("btnOK")->click();
        EXPECT_FALSE(dialog->isVisible());
    }));
    EXPECT_EQ(Final->FWinner, wnNone);
    EXPECT_EQ(Final->FEndTime, 0);
    EXPECT_EQ(Final->FDuration, 0);
    EXPECT_EQ(Rows(FDir.filePath(QStringLiteral("match.zj")),
                   QStringLiteral("select winner, endtime, duration from playermatch "
                                  "where planning = 1001")),
              QStringList{"0|0|0"});
    const QString after = matchesText();
    EXPECT_FALSE(after.contains(QStringLiteral("12:49"))) << after.toStdString();
    // The match is still listed: only what the result brought has gone.
    EXPECT_TRUE(after.contains(QStringLiteral("10:00"))) << after.toStdString();
}

} // namespace
