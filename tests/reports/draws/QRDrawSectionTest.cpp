// The bracket section painter on the recording canvas: rules and round titles, names above their lines,
// scores under them, the number column, the round-robin form, the font limits and the bottom area.
#include "tests/reports/draws/DrawReportFixture.h"

#include "model/finance/TournamentInformation.h"
#include "model/players/Officials.h"
#include "platform/system/Folders.h"
#include "reports/draws/DrawFooter.h"
#include "tests/support/ScopedDataDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Prints bracket sections on a recording canvas and checks where the texts and lines land. The
// usual path is to build a draw, take its view, wrap a Section with its column range in a
// TSectionReport, let PrintPage prepare it, and search the recorded operations through PageOps.
// Positions are compared with one another, such as a name's bottom with a line, instead of with
// fixed coordinates. PrintPage returns a reference to a page held by the report's printer, so the
// report has to outlive each use of the page. Two tests skip that path: one calls PrintBracketLine
// directly, and the last paints the design view on bare canvases.
class QRDrawSectionTest : public DrawReportTest {
  protected:
    // Prints the sections one a page; the pages stay with the report.
    const TCanvasRecord& PrintPage(TSectionReport& report, int page = 1)
    {
        report.Prepare();
        return report.QRPrinter().Page(page);
    }
    // The top of the section on the page and the height of its first text row (between the two rules).
    struct Rules {
        double Top = 0;
        double Second = 0;
    };
    // Relies on recording order: the first two Line operations are taken as the two rules, so the
    // painter has to draw them before any bracket line. With fewer than two lines both values stay
    // 0, and the strict check Second > Top in the first test then fails.
    static Rules TopRules(const PageOps& page)
    {
        const std::vector<const TCanvasOp*> lines = page.Of(TCanvasOpKind::Line);
        Rules rules;
        if (lines.size() >= 2) {
            rules.Top = lines[0]->Rect.top();
            rules.Second = lines[1]->Rect.top();
        }
        return rules;
    }
};

TEST_F(QRDrawSectionTest, AMainSectionShowsTitlesNamesScoresAndLineNumbers)
{
    TDraw* draw = LoadedDraw(dtElimination, 32);
    FillLines(draw, 32);
    // The first match is decided: its winner and score stand on the line of round 2.
    TMatch* first = draw->EntryMatchByLineNr(1)->FWinnerTo;
    ASSERT_NE(first, nullptr);
    first->SetEntry(draw->EntryMatchByLineNr(1)->FEntry);
    first->FWinner = wnSide1;
    // Read as set, side and games, the four calls give side 1 a win by 6-4 6-3, which agrees with
    // wnSide1 above.
    first->FScores.Set(1, 1, 6);
    first->FScores.Set(1, 2, 4);
    first->FScores.Set(2, 1, 6);
    first->FScores.Set(2, 2, 3);
    // The expected text comes from the model instead of being spelled out, so the test follows the
    // score format. The check for an empty result keeps the later search from looking for a lone
    // blank.
    const QString score = first->ScoreLine(true, EncodeDate(2500, 1, 1));
    ASSERT_FALSE(score.isEmpty());

    TOrvaneDraw* view = ViewOf(draw);
    TSectionReport report({Section(view, 1, 6)});
    const PageOps page(PrintPage(report));
    const Rules rules = TopRules(page);
    ASSERT_GT(rules.Second, rules.Top);

    // Round titles between the two rules, left to right.
    double lastLeft = -1;
    // Columns 1 to 6 of a draw of 32 are five rounds (32, 16, 8, 4 and 2 players) and the winner.
    // lastLeft starts at -1 so that even a title at position 0 passes the strict left-to-right
    // comparison.
    for (const char* title : {"Round of 32", "Round of 16", "Quarterfinals", "Semifinals", "Final", "Winner"}) {
        const TCanvasOp* op = page.Text(QString::fromLatin1(title));
        ASSERT_NE(op, nullptr) << title;
        EXPECT_GE(op->Rect.top(), rules.Top - 1) << title;
        EXPECT_LE(op->Rect.bottom(), rules.Second + 1) << title;
        EXPECT_GT(op->Rect.left(), lastLeft) << title;
        lastLeft = op->Rect.left();
    }
    // Every name stands on its line; the line numbers 1 to 32 stand in the number column left of round 1.
    const double round1 = page.Text(QStringLiteral("Round of 32"))->Rect.left();
    for (int line = 1; line <= 32; ++line) {
        const QString name = QStringLiteral(" Player %1").arg(line, 2, 10, QLatin1Char('0'));
        const TCanvasOp* op = page.Text(name);
        ASSERT_NE(op, nullptr) << line;
        // Asks for a line at the height of the name's bottom edge. The probe stands one unit
        // inside the text's left edge, so it does not depend on the exact end of the line.
        EXPECT_TRUE(page.HasLineAt(op->Rect.bottom(), op->Rect.left() + 1)) << line;
        const TCanvasOp* number = page.Text(QString::number(line) + QLatin1Char(' '));
        ASSERT_NE(number, nullptr) << line;
        EXPECT_LE(number->Rect.right(), round1 + 1) << line;
        // Comparing the two bottom edges ties each number to its own player: a number column
        // shifted by one row would still pass the check on its right edge, but not this one.
        EXPECT_NEAR(number->Rect.bottom(), op->Rect.bottom(), 1) << line;
    }
    // The score is written just under the winner's line in round 2.
    const TCanvasOp* scoreText = page.Text(QLatin1Char(' ') + score);
    ASSERT_NE(scoreText, nullptr);
    // The score's top edge has to touch the line, where for a name it is the bottom edge; that is
    // what places the score below and the name above.
    EXPECT_TRUE(page.HasLineAt(scoreText->Rect.top(), scoreText->Rect.left() + 1));
    EXPECT_GT(scoreText->Rect.left(), round1 + 1);
}

TEST_F(QRDrawSectionTest, ExtraColumnsStandLeftOfTheFirstRoundAndOfficialsUnderTheirMatches)
{
    TDraw* draw = LoadedDraw(dtElimination, 8);
    FillLines(draw, 8);
    // Each player gets an ID of his own, M1 to M8, so that the loop further down can tell whether
    // an ID landed on the wrong row.
    for (int line = 1; line <= 8; ++line)
        draw->EntryMatchByLineNr(line)->FEntry->FPlayer1->FMemberID = QStringLiteral("M%1").arg(line);
    TMatch* first = draw->EntryMatchByLineNr(1)->FWinnerTo;
    TOfficial* umpire = FTournament.Officials->Add();
    umpire->FName = QStringLiteral("Umpire");
    umpire->FFirstName = QStringLiteral("Ursula");
    first->SetOfficial1(umpire);
    TOrvaneDraw* view = ViewOf(draw);
    view->DrawColumns->SetVisibleColumns(1); // the member ID
    view->FPrintOfficials = true;

    TSectionReport report({Section(view, 1, 4)});
    const PageOps page(PrintPage(report));
    const Rules rules = TopRules(page);
    const TCanvasOp* caption = page.Text(QStringLiteral("Member ID"));
    ASSERT_NE(caption, nullptr);
    EXPECT_GE(caption->Rect.top(), rules.Top - 1);
    EXPECT_LE(caption->Rect.bottom(), rules.Second + 1);
    const double round1 = page.Text(QStringLiteral("Quarterfinals"))->Rect.left();
    for (int line = 1; line <= 8; ++line) {
        const TCanvasOp* id = page.Text(QStringLiteral("M%1").arg(line));
        ASSERT_NE(id, nullptr) << line;
        EXPECT_LT(id->Rect.right(), round1 + 1) << line;
        // Together with the check before it, this puts the ID between the number column and the
        // first round: it starts right of the number and ends before the round's left edge.
        EXPECT_GT(id->Rect.left(), page.Text(QString::number(line) + QLatin1Char(' '))->Rect.left()) << line;
        // On the player's line, beside the name.
        EXPECT_NEAR(id->Rect.bottom(), page.Text(QStringLiteral(" Player 0%1").arg(line))->Rect.bottom(), 1) << line;
    }
    const TCanvasOp* official = page.Text(QLatin1Char(' ') + umpire->InitialName());
    ASSERT_NE(official, nullptr);
    EXPECT_TRUE(official->Font.italic());

    // Without the print option no official is written.
    view->FPrintOfficials = false;
    // The same view is printed again with only the flag changed, so a missing official can come
    // from nothing but the option.
    TSectionReport plain({Section(view, 1, 4)});
    EXPECT_EQ(PageOps(PrintPage(plain)).Text(QLatin1Char(' ') + umpire->InitialName()), nullptr);
}

TEST_F(QRDrawSectionTest, DoublesPairsStandOneAboveTheOtherAndSeedsAreBoldWhenAsked)
{
    Event->FEventType = gtDoubles;
    FTournament.FShowSeedsBold = true;
    TDraw* draw = LoadedDraw(dtElimination, 8);
    TEntry* seeded = NewEntry(QStringLiteral("Alpha"), MainStage, 1);
    // A pair is made from two entries: the second NewEntry serves only to create a player, who is
    // then handed to the first entry as partner. The seed, 1, is given to Alpha's entry alone.
    seeded->SetPlayer2(NewEntry(QStringLiteral("Beta"), MainStage)->FPlayer1);
    TEntry* unseeded = NewEntry(QStringLiteral("Gamma"), MainStage);
    unseeded->SetPlayer2(NewEntry(QStringLiteral("Delta"), MainStage)->FPlayer1);
    draw->EntryMatchByLineNr(1)->SetEntry(seeded);
    draw->EntryMatchByLineNr(2)->SetEntry(unseeded);
    TOrvaneDraw* view = ViewOf(draw);
    TSectionReport report({Section(view, 1, 4)});
    const PageOps page(PrintPage(report));
    // Returns the first text in recording order that contains the part, or null. A partial match
    // is enough here because the test does not fix what else the painter writes around a surname.
    const auto textWith = [&](const QString& part) -> const TCanvasOp* {
        for (const TCanvasOp* op : page.Of(TCanvasOpKind::Text))
            if (op->Text.contains(part))
                return op;
        return nullptr;
    };
    const TCanvasOp* alpha = textWith(QStringLiteral("Alpha"));
    const TCanvasOp* beta = textWith(QStringLiteral("Beta"));
    const TCanvasOp* gamma = textWith(QStringLiteral("Gamma"));
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(beta, nullptr);
    ASSERT_NE(gamma, nullptr);
    // The second player stands on the line, the first right above him.
    EXPECT_TRUE(page.HasLineAt(beta->Rect.bottom(), beta->Rect.left() + 1));
    EXPECT_NEAR(alpha->Rect.bottom(), beta->Rect.top(), 1);
    EXPECT_LT(alpha->Rect.top(), beta->Rect.top());
    EXPECT_TRUE(alpha->Font.bold());
    // Beta's own entry has no seed, yet he is expected in bold: the emphasis follows the seed of
    // the pair's entry, not that of the single player.
    EXPECT_TRUE(beta->Font.bold());
    EXPECT_FALSE(gamma->Font.bold());
}

TEST_F(QRDrawSectionTest, ASectionFromALaterColumnHasNoNumberColumn)
{
    TDraw* draw = LoadedDraw(dtElimination, 128);
    FillLines(draw, 8);
    TOrvaneDraw* view = ViewOf(draw);
    TSectionReport report({Section(view, 4, 8)});
    const PageOps page(PrintPage(report));
    // The fourth of the 128 lines' eight columns holds the players of the round of 16.
    const TCanvasOp* title = page.Text(QStringLiteral("Round of 16"));
    ASSERT_NE(title, nullptr);
    // The bracket begins at the section's left edge, and no line numbers are written.
    const std::vector<const TCanvasOp*> lines = page.Of(TCanvasOpKind::Line);
    ASSERT_FALSE(lines.empty());
    // The first line recorded is the upper rule, which starts at the section's left edge. A title
    // at the same position shows that no width was kept for a number column.
    EXPECT_NEAR(title->Rect.left(), lines[0]->Rect.left(), 1);
    for (int line = 1; line <= 16; ++line)
        EXPECT_EQ(page.Text(QString::number(line) + QLatin1Char(' ')), nullptr) << line;
    // A draw of 128 has seven rounds, so column 8, the last one asked for, is the winner's column.
    EXPECT_NE(page.Text(QStringLiteral("Winner")), nullptr);
}

TEST_F(QRDrawSectionTest, ARoundRobinPrintsAnEmptyGridForm)
{
    // FillLines is not called, so the check for no text describes the form before any player is
    // entered.
    TDraw* draw = LoadedDraw(dtRoundRobin, 4);
    TOrvaneDraw* view = ViewOf(draw);
    ASSERT_NE(view, nullptr);
    TSectionReport report({Section(view, 1, 1)});
    const PageOps page(PrintPage(report));
    // 4 + 1 rows of 4 + 2 cells, no text.
    EXPECT_EQ(page.Of(TCanvasOpKind::Rectangle).size(), 30u);
    EXPECT_TRUE(page.Texts().isEmpty()) << page.Texts().join('|').toStdString();
}

TEST_F(QRDrawSectionTest, ASectionWithoutLinesPrintsItsRulesOnly)
{
    // The last columns of an AMT bracket of 16 hold no lines. (The general edition has no bottom area.)
    ScopedEdition general(0);
    TDraw* draw = LoadedDraw(dtAMT, 16);
    TOrvaneDraw* view = ViewOf(draw);
    ASSERT_NE(view, nullptr);
    TSectionReport report({Section(view, 6, 7)});
    const PageOps page(PrintPage(report));
    // Exactly the two rules that TopRules reads in other tests; one bracket line more would fail
    // this. Texts may still be recorded below, but they have to be blank.
    EXPECT_EQ(page.Of(TCanvasOpKind::Line).size(), 2u);
    for (const TCanvasOp* op : page.Of(TCanvasOpKind::Text))
        EXPECT_TRUE(op->Text.trimmed().isEmpty()) << op->Text.toStdString();
}

// The far compass points of a small draw have no places (a draw of 4 has none for the sheets of an eighth):
// their page prints its rules instead of raising "Invalid floating point operation".
TEST_F(QRDrawSectionTest, ACompassSheetWithoutPlacesPrintsItsRulesOnly)
{
    ScopedEdition general(0);
    TDraw* draw = LoadedDraw(dtCompass, 4);
    TOrvaneDraw* view = ViewOf(draw);
    ASSERT_NE(view, nullptr);
    for (TOrvaneDrawSubType subType : {vdCompassNE, vdCompassNW, vdCompassSE, vdCompassSW}) {
        view->FDrawSubType = subType;
        TSectionReport report({Section(view, 1, 1)});
        // Declared outside the macro so that the page can be used after it. If preparing throws,
        // the pointer stays null and the ASSERT ends the test before anything is dereferenced.
        const TCanvasRecord* record = nullptr;
        EXPECT_NO_THROW(record = &PrintPage(report)) << int(subType);
        ASSERT_NE(record, nullptr);
        const PageOps page(*record);
        // Asks only for at least one line, and below that no player name appears; the exact count
        // is left open, unlike in the AMT test above.
        EXPECT_FALSE(page.Of(TCanvasOpKind::Line).empty()) << int(subType);
        for (const TCanvasOp* op : page.Of(TCanvasOpKind::Text))
            EXPECT_FALSE(op->Text.contains(QStringLiteral("Player"))) << op->Text.toStdString();
    }
    // The loop leaves the view on its last compass type, so the main type is set again before the
    // test ends.
    view->FDrawSubType = odMain;
}

TEST_F(QRDrawSectionTest, TheFontShrinksForLongSectionsButNeverBelowFourPoints)
{
    TDraw* draw = LoadedDraw(dtElimination, 256);
    FillLines(draw, 1);
    TOrvaneDraw* view = ViewOf(draw);
    // The last two arguments are the part and the number of parts: 256 lines in 8 parts leave 32
    // on the page, which columns 1 to 5 follow down to 2. The second section puts all 256 lines
    // and all nine columns on one page.
    TSectionReport few({Section(view, 1, 5, 1, 8)});
    TSectionReport all({Section(view, 1, 9, 1, 1)});
    const PageOps fewPage(PrintPage(few));
    const PageOps allPage(PrintPage(all));
    const TCanvasOp* roomy = fewPage.Text(QStringLiteral(" Player 01"));
    const TCanvasOp* packed = allPage.Text(QStringLiteral(" Player 01"));
    ASSERT_NE(roomy, nullptr);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(roomy->Font.pointSize(), 8);
    EXPECT_EQ(packed->Font.pointSize(), 4);
    // The floor holds for titles and line numbers too, so each text of the crowded page is checked
    // and not just the name.
    for (const TCanvasOp* op : allPage.Of(TCanvasOpKind::Text))
        EXPECT_GE(op->Font.pointSize(), 4) << op->Text.toStdString();
}

TEST_F(QRDrawSectionTest, TheSourceFillsThePlaceUnderALineOnlyWhenThereIsNoScore)
{
    // A consolation line names the main-draw match whose loser comes to it.
    TDraw* draw = LoadedDraw(dtElimination, 8, ctFirstRound);
    FillLines(draw, 8);
    TMatch* row = draw->EntryConsolationMatchByLineNr(1);
    ASSERT_NE(row, nullptr);
    TOrvaneDraw* view = ViewOf(draw);
    // No section is needed: the report is never prepared and only lends its printable and its
    // canvas, so that single lines can be painted at chosen positions.
    TSectionReport report({});
    TQRDrawSection& printable = *report.Printable;
    // A cast to a reference throws when the canvas is of another type, so the test cannot go on
    // with a null canvas.
    TRecordingCanvas& canvas = dynamic_cast<TRecordingCanvas&>(report.QRPrinter().Canvas());
    // The font has to be set before the text height is measured, because th is handed to
    // PrintBracketLine and has to fit the font the line is written in.
    canvas.Font = printable.Font;
    const double th = canvas.TextHeight(QStringLiteral("123456789"));
    const QString source = QLatin1Char(' ') + row->SourceName(false);
    ASSERT_NE(source, QStringLiteral(" "));
    // Collects the texts whose top edge lies within half a unit of 500, the height at which both
    // lines are painted. A name above the line has its bottom there, not its top, and is left out.
    // TakeRecord then clears the canvas, so that the second call does not see the first line's
    // texts.
    const auto underTheLine = [&] {
        QStringList texts;
        for (const TCanvasOp& op : canvas.Record().Ops)
            if (op.Kind == TCanvasOpKind::Text && std::abs(op.Rect.top() - 500) < 0.5)
                texts << op.Text;
        canvas.TakeRecord();
        return texts;
    };

    printable.PrintBracketLine(*view, 100, 500, true, true, false, row->FPlanning, 1200, th);
    EXPECT_EQ(underTheLine(), QStringList{source}); // nothing played: the source

    row->SetEntry(draw->EntryMatchByLineNr(1)->FEntry);
    row->FWinner = wnSide1;
    // One set of 6-0 is enough to make ScoreLine return a text, which is what should push the
    // source out.
    row->FScores.Set(1, 1, 6);
    row->FScores.Set(1, 2, 0);
    const QString scoreLine = row->ScoreLine(true, EncodeDate(2500, 1, 1));
    ASSERT_FALSE(scoreLine.isEmpty());
    const QString score = QLatin1Char(' ') + scoreLine;
    printable.PrintBracketLine(*view, 100, 500, true, true, false, row->FPlanning, 1200, th);
    // Comparing whole lists, not searching for the score, also proves that the source is no longer
    // written beside it.
    EXPECT_EQ(underTheLine(), QStringList{score}); // a result: its score alone
}

TEST_F(QRDrawSectionTest, TheFederationBottomAreaCarriesTheWebAddressesAndTheRegionLogo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("zj.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[QVF]\nFederationWebSite=fed.example\nRegionalWebSite=region.example\nRegion2WebSite=circuit.example\n");
    ini.close();
    // The program folder is global state and is put back on the last line of the test. Keep to
    // EXPECT from here on: a failing ASSERT would return early and leave later tests with a
    // deleted folder.
    const QString previousFolder = ProgramFolder();
    SetProgramFolder(folder.path());

    TDraw* draw = LoadedDraw(dtElimination, 16);
    TOrvaneDraw* view = ViewOf(draw);
    FTournament.FTournamentWebsite = QStringLiteral("www.open.example");
    // The pixels are never filled, since only the number of image operations is checked, not what
    // they show.
    FTournament.FQVFRegionLogo = std::make_unique<QImage>(40, 20, QImage::Format_RGB32);
    // Region 2 goes with the key Region2WebSite written above, which is why circuit.example is
    // expected in editions 6 and 5.
    FTournament.FRegion = 2;
    struct Case {
        int Edition;
        QStringList Expected;
        QStringList Absent;
        int Images;
    };
    // An empty Absent list checks nothing: for edition 1 the table leaves open whether
    // circuit.example appears. Edition 0 expects neither an address nor the logo, although both
    // are set.
    const Case cases[] = {
        {6, {"fed.example", "www.open.example", "circuit.example"}, {"* QVF Ranking"}, 1},
        {5, {"region.example", "circuit.example"}, {"fed.example"}, 1},
        {1, {"* QVF Ranking", "fed.example"}, {}, 1},
        {0, {}, {"fed.example", "circuit.example", "www.open.example"}, 0},
    };
    for (const Case& c : cases) {
        // Declared first in the loop body, so it is destroyed last and the edition holds for the
        // whole life of the report and its page.
        ScopedEdition edition(c.Edition);
        TSectionReport report({Section(view, 1, 5)});
        const PageOps page(PrintPage(report));
        for (const QString& text : c.Expected)
            EXPECT_NE(page.Text(text), nullptr) << c.Edition << " " << text.toStdString();
        for (const QString& text : c.Absent)
            EXPECT_EQ(page.Text(text), nullptr) << c.Edition << " " << text.toStdString();
        EXPECT_EQ(int(page.Of(TCanvasOpKind::Image).size()), c.Images) << c.Edition;
    }
    SetProgramFolder(previousFolder);
}

} // namespace

namespace {

TEST(DrawPrintableDesignTest, BothPrintablesShowTheirPlaceWithDiagonalsAndName)
{
    // The last two numbers are width and height, so the place reaches from 10 to 310 across and
    // from 20 to 120 down. QRectF(r) keeps these four numbers, which is why it can be compared
    // directly.
    const QRect r(10, 20, 300, 100);
    TRecordingCanvas section(QSizeF(400, 200), 96);
    TQRDrawSection::PaintDesign(section, r);
    TRecordingCanvas footer(QSizeF(400, 200), 96);
    TQRDrawFooter::PaintDesign(footer, r, QStringLiteral("QRDrawFooter1"));
    // The section writes a fixed name, while the footer writes the one passed to PaintDesign;
    // pairing each canvas with its name lets one loop check both.
    for (const auto& [canvas, name] : {std::pair<TRecordingCanvas*, const char*>{&section, "QRDrawSection"},
                                       std::pair<TRecordingCanvas*, const char*>{&footer, "QRDrawFooter1"}}) {
        const PageOps ops(canvas->Record());
        // The sizes are asserted before the vectors are indexed, since reading [0] or [1] of a
        // shorter vector would be undefined.
        ASSERT_EQ(ops.Of(TCanvasOpKind::Rectangle).size(), 1u) << name;
        EXPECT_EQ(ops.Of(TCanvasOpKind::Rectangle)[0]->Rect, QRectF(r)) << name;
        const std::vector<const TCanvasOp*> lines = ops.Of(TCanvasOpKind::Line);
        ASSERT_EQ(lines.size(), 2u) << name;
        // Corner to corner, both ways.
        EXPECT_EQ(lines[0]->Rect.normalized(), QRectF(10, 20, 300, 100)) << name;
        // A diagonal drawn upwards or leftwards has a negative height or width in its rectangle;
        // normalized() turns it into the same corner-to-corner box as the other one.
        EXPECT_EQ(lines[1]->Rect.normalized(), QRectF(10, 20, 300, 100)) << name;
        const TCanvasOp* text = ops.Text(QString::fromLatin1(name));
        ASSERT_NE(text, nullptr) << name;
        EXPECT_LT(text->Rect.left(), r.left() + 10) << name;
        EXPECT_LT(text->Rect.top(), r.top() + 10) << name;
    }
}

} // namespace
