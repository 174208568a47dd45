// The player check report: a line per finding with member ID, name last name first, gender letter, date of
// birth and comment under the "Check Players" header, over as many pages as the findings need, and as PDF.
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "reports/drawmaking/qrPlayerCheck.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/reports/framework/PlayersReportFixture.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

// Each test adds players and findings to the tournament by hand, prints Report through Print() and
// then reads back the text operations recorded on its printer. The lookup helpers read what the
// last preparation left there, so Print() has to come before them. Pages are counted from 1.
class PlayerCheckReportTest : public TournamentReportTest {
  protected:
    TPlayer* Player(const QString& name, const QString& first, int gender, TDateTime born, const QString& id)
    {
        // Gender 0 and birth date 0 mean not filled in, and the tests expect no text for them in
        // the printed line.
        TPlayer* player = T->Players->Add();
        player->FName = name;
        player->FFirstName = first;
        player->FGender = gender;
        player->FDateOfBirth = born;
        player->FMemberID = id;
        return player;
    }

    void Finding(TPlayer* player, const QString& comment)
    {
        // The finding goes straight into the list the report prints, without running any check on
        // the player. The comment therefore need not be true of that player.
        TPlayerCheck* line = T->PlayerCheckList->Add();
        line->FPlayer = player;
        line->FComment = comment;
    }

    int Print()
    {
        Report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        // The report gets a plain pointer and the list stays with the tournament, so findings must
        // be added before this call to Prepare() but need no handing over. The tests use the
        // result as the page count.
        Report.Init(T->PlayerCheckList.get());
        return Report.Prepare();
    }

    QStringList Texts(int page) const
    {
        QStringList texts;
        for (const TCanvasOp* op : PageTextOps(Report.QRPrinter(), page))
            texts << op->Text.trimmed();
        return texts;
    }

    // The first text that is this one once the blank that keeps it off its cell's edge is taken off.
    const TCanvasOp* Find(int page, const QString& text) const
    {
        // The vector from PageTextOps is temporary, but the pointers in it refer to operations
        // kept elsewhere, so returning one of them is valid after the loop.
        for (const TCanvasOp* op : PageTextOps(Report.QRPrinter(), page))
            if (op->Text.trimmed() == text)
                return op;
        return nullptr;
    }

    // The non-empty texts sharing the top of the first text equal to first, left to right.
    QStringList LineOf(int page, const QString& first) const
    {
        const std::vector<const TCanvasOp*> ops = PageTextOps(Report.QRPrinter(), page);
        const TCanvasOp* start = Find(page, first);
        // A text that is not on the page gives an empty list, so the caller's comparison fails
        // with a readable difference instead of dereferencing null.
        if (!start)
            return {};
        std::vector<const TCanvasOp*> line;
        // Cells belong to one line when their tops are exactly equal. Blank cells are dropped, so
        // a player with missing data gives a shorter list and not one with empty places.
        for (const TCanvasOp* op : ops)
            if (op->Rect.top() == start->Rect.top() && !op->Text.trimmed().isEmpty())
                line.push_back(op);
        // Sorting by the left edge gives column order whatever order the cells were drawn in.
        std::sort(line.begin(), line.end(),
                  [](const TCanvasOp* a, const TCanvasOp* b) { return a->Rect.left() < b->Rect.left(); });
        QStringList texts;
        for (const TCanvasOp* op : line)
            texts << op->Text.trimmed();
        return texts;
    }

    TqrPlayerCheck Report;
};

TEST_F(PlayerCheckReportTest, EachFindingIsALineWithThePlayersDataUnderTheHeadings)
{
    TPlayer* ann = Player(QStringLiteral("Adams"), QStringLiteral("Ann"), gdWomen, EncodeDate(2001, 2, 3), QStringLiteral("A7"));
    TPlayer* bob = Player(QStringLiteral("Baker"), QStringLiteral("Bob"), gdMen, 0, QString());
    TPlayer* kim = Player(QStringLiteral("Cole"), QStringLiteral("Kim"), 0, 0, QStringLiteral("K1"));
    Finding(ann, QStringLiteral("does not have a club"));
    Finding(ann, QStringLiteral("does not have a city"));
    Finding(bob, QStringLiteral("does not have a member ID"));
    Finding(kim, QStringLiteral("did not fill in a gender"));
    ASSERT_EQ(Print(), 1);
    const QStringList texts = Texts(1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Check Players")));
    EXPECT_EQ(LineOf(1, QStringLiteral("MemberID")),
              (QStringList{QStringLiteral("MemberID"), QStringLiteral("Name"), QStringLiteral("G"), QStringLiteral("DOB"),
                           QStringLiteral("Comment")}));
    // The line is looked up by its comment because Ann has two findings: A7 and her name stand on
    // both lines and would not tell them apart.
    EXPECT_EQ(LineOf(1, QStringLiteral("does not have a club")),
              (QStringList{QStringLiteral("A7"), ann->LFName(), QStringLiteral("F"), DateToStr(ann->FDateOfBirth),
                           QStringLiteral("does not have a club")}));
    // Bob has neither member ID nor birth date, so three of the five columns remain: name, M for
    // gdMen, and the comment.
    EXPECT_EQ(LineOf(1, QStringLiteral("does not have a member ID")),
              (QStringList{bob->LFName(), QStringLiteral("M"), QStringLiteral("does not have a member ID")}));
    EXPECT_EQ(LineOf(1, QStringLiteral("did not fill in a gender")),
              (QStringList{QStringLiteral("K1"), kim->LFName(), QStringLiteral("did not fill in a gender")}));
    // In the list's order, top to bottom.
    const TCanvasOp* club = Find(1, QStringLiteral("does not have a club"));
    const TCanvasOp* city = Find(1, QStringLiteral("does not have a city"));
    // Both pointers are read on the next line, so a missing text has to stop the test here.
    ASSERT_TRUE(club && city);
    EXPECT_LT(club->Rect.top(), city->Rect.top());
}

TEST_F(PlayerCheckReportTest, ManyFindingsRunOnOverPagesEachPrintedOnce)
{
    TPlayer* player = Player(QStringLiteral("Many"), QStringLiteral("May"), gdWomen, 0, QStringLiteral("M1"));
    for (int i = 1; i <= 150; ++i)
        Finding(player, QStringLiteral("finding %1").arg(i));
    const int pages = Print();
    // Only a lower bound is checked, since the exact number depends on how many lines fit on a
    // page. Three pages guarantee a middle page that is neither first nor last.
    ASSERT_GE(pages, 3);
    QStringList all;
    for (int page = 1; page <= pages; ++page) {
        all << Texts(page);
        EXPECT_TRUE(Texts(page).contains(QStringLiteral("Check Players"))) << page;
    }
    // The count compares whole texts, so "finding 1" is not also counted in "finding 10". A count
    // of 0 would mean a line lost at a page break, and 2 a line repeated after it.
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(all.count(QStringLiteral("finding %1").arg(i)), 1) << i;

    // Printing again starts from the first finding.
    EXPECT_EQ(Report.Prepare(), pages);
    EXPECT_TRUE(Texts(1).contains(QStringLiteral("finding 1")));
}

TEST_F(PlayerCheckReportTest, WrittenAsPdfWithTheTitleAndTheFindings)
{
    TPlayer* player = Player(QStringLiteral("Adams"), QStringLiteral("Ann"), gdWomen, 0, QStringLiteral("A7"));
    Finding(player, QStringLiteral("does not have a phone number"));
    // The export works from the prepared pages on the printer, so the report is printed first even
    // though the page count is not needed.
    Print();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("check.pdf"));
    ASSERT_TRUE(ExportReportToPdf(Report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    // The extracted text is searched for fragments only, because its spacing and line breaks
    // depend on the extraction tool.
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Check Players")));
    EXPECT_TRUE(text.Output.contains(QStringLiteral("does not have a phone number")));
}

} // namespace
