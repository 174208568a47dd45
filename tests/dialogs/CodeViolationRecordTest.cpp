// The code violation record: one page with the tournament header and the form, its sections and values by
// edition (fines in the professional edition only, the appeal date, the certification), the pens of the
// frames, and the written PDF.
#include "dialogs/QRCodeViolation.h"
#include "dialogs/ReportCodeViolationReceipt.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

// Builds one stored violation, lays it out through TqrCodeviolationReceipt and checks what was
// drawn by reading the canvas operations the printer recorded. SetUp links the violation V to a
// match, a player with a country, and an umpire. Each test puts its edition in force before it
// constructs the report; Texts then runs Init and Prepare. TopOf and the direct checks on Page(1)
// read the page those calls leave, so they must come after Texts. The contains calls on the list
// compare whole strings, so leading spaces in the expected texts count.
class CodeViolationRecordTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        Stage->FName = "Main Draw";
        Semi1->FRoundName = "Semi-Final";
        TOfficial* umpire = T->Officials->Add();
        umpire->FName = "Zeller";
        umpire->FFirstName = "Ute";
        Semi1->SetOfficial1(umpire);
        Country = T->Countries->Add();
        Country->FCode = "NED";
        P1->FCountry = Country;
        P1->SetMemberID("QV12345");
        V = T->CodeViolations->Add();
        V->SetMatch(Semi1);
        V->SetPlayer(P1);
        V->FCode = 5;
        V->FStep = 2;
        V->FDate = EncodeDate(2026, 5, 2);
        V->FDescription = "Broke the racket on the net post";
    }
    // The texts of the one page the report makes.
    QStringList Texts(TqrCodeviolationReceipt& report)
    {
        report.Init(V);
        // EXPECT is needed here: a failing ASSERT returns without a value, so it compiles only in
        // a void function, and this one returns the list.
        EXPECT_EQ(report.Prepare(), 1);
        QStringList texts;
        for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
            texts << op->Text;
        return texts;
    }
    // The top of the text's box in tenths of a millimetre below the form's first title.
    double TopOf(TqrCodeviolationReceipt& report, const QString& text)
    {
        // Needs a page already prepared by Texts. The loop does not stop at a hit, so the last of
        // several equal texts counts. If the text is absent, top stays -1 and the result is zero
        // or negative, far from the 1320 and 1650 the tests expect.
        const TQRPrinter& printer = report.QRPrinter();
        double top = -1, form = -1;
        for (const TCanvasOp* op : printer.Page(1).Texts()) {
            if (op->Text == text)
                top = printer.XUnits(op->Rect.top());
            if (op->Text == " PLAYER DATA")
                form = printer.XUnits(op->Rect.top());
        }
        return top - form;
    }

    TCountry* Country = nullptr;
    TCodeViolation* V = nullptr;
};

TEST_F(CodeViolationRecordTest, AViolationOfAMatch)
{
    const ScopedEdition edition(6);
    TqrCodeviolationReceipt report;
    const QStringList texts = Texts(report);
    for (const QString& expected :
         {QString(" PLAYER DATA"), QString(" QVFID"), QString(" " + P1->LFName()), QString(" NED"), QString(" QV12345"),
          QString(" EVENT AND MATCH DATA"), QString(" Singles"), QString(" Main Draw"), QString(" Semi-Final"),
          QString(" 02 May 2026"), QString(" Zeller, Ute"), QString(" DESCRIPTION OF OFFENCE"),
          QString(" " + CodeViolationOffenceName(5)), QString(" POINT"), QString(" Broke the racket on the net post"),
          QString(" PLAYER APPEAL"), QString(" QVF Pro Circuits"), QString(" COPIES"), QString(" the QVF")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(texts.contains(" FINES"));
    // The expected names come from the same Team1 and Team2 calls with the same flags, so a change
    // in name formatting does not break this check.
    EXPECT_TRUE(texts.contains(" " + Semi1->Team1(true, true, false) + " - " + Semi1->Team2(true, true, false)));
    // The certification is checked as a part of a longer text, which the list's whole-string
    // contains would not find; joining gives one string to search in.
    EXPECT_TRUE(texts.join("\n").contains("I, the undersigned QVF Supervisor, certify"));
    // Without fines the appeal follows the description at 132 mm.
    EXPECT_NEAR(TopOf(report, " PLAYER APPEAL"), 1320, 2);
    EXPECT_EQ(report.QROrvaneHeader1->ReportTitle, "Code Violation Record");
}

TEST_F(CodeViolationRecordTest, FinesAndTheAppealSectionInEdition1)
{
    const ScopedEdition edition(1);
    TqrCodeviolationReceipt report;
    // The raw value counts ten-thousandths: 125000 / 10000 = 12.5, printed as 12.50.
    V->FFine = Currency::FromRaw(125000);
    QStringList texts = Texts(report);
    EXPECT_TRUE(texts.contains(" FINES"));
    EXPECT_TRUE(texts.contains(" 12.50"));
    EXPECT_TRUE(texts.contains(" QVF Pro Circuits Department"));
    // 165 mm against 132 mm without fines: the fines section moves the appeal down by 33 mm.
    EXPECT_NEAR(TopOf(report, " PLAYER APPEAL"), 1650, 2);
    // A fine of 0 leaves the amount blank.
    V->FFine = Currency();
    // A fresh report, as the first was laid out with the old fine. The currency caption still has
    // to appear, which shows that the section stays and just the amount is blank.
    TqrCodeviolationReceipt second;
    texts = Texts(second);
    EXPECT_FALSE(texts.contains(" 0.00"));
    EXPECT_TRUE(texts.contains(" US Dollars"));
}

TEST_F(CodeViolationRecordTest, TheLastDateForAppealsAndTheStatementsByEdition)
{
    // This day is what the deadline is counted from. From 1 March, editions 6 and 1 give 11 March,
    // 10 days later; editions 2 and 5 give 15 March, 14 days later.
    T->TournamentDays->Add()->FDate = EncodeDate(2025, 3, 1);
    struct Case {
        int edition;
        QString lastDate;
        QString certification;
        QString department;
    };
    // The two department names for editions 2 and 5 start with two spaces, the others with one;
    // the comparison is exact, so keep them.
    const Case cases[] = {{6, "11 Mar 2025", "I, the undersigned QVF Supervisor", " QVF Pro Circuits"},
                          {1, "11 Mar 2025", "I, the undersigned QVF Supervisor", " QVF Pro Circuits"},
                          {2, "15 Mar 2025", "I, the undersigned Supervisor", "  QVF Juniors"},
                          {5, "15 Mar 2025", "I, the undersigned Referee", "  Tennis Vendra Juniors"}};
    for (const Case& c : cases) {
        const ScopedEdition edition(c.edition);
        EXPECT_EQ(TQRCodeViolation::LastAppealDate(c.edition), c.lastDate);
        TqrCodeviolationReceipt report;
        const QStringList texts = Texts(report);
        EXPECT_TRUE(texts.contains(" " + c.lastDate)) << c.edition;
        EXPECT_TRUE(texts.join("\n").contains(c.certification)) << c.edition;
        EXPECT_TRUE(texts.contains(c.department)) << c.edition;
    }
    // With no tournament day there is no start to count from, and the result is an empty string,
    // not a date.
    T->TournamentDays->Clear();
    EXPECT_EQ(TQRCodeViolation::LastAppealDate(6), "");
}

TEST_F(CodeViolationRecordTest, APlayerAloneAndAStepWithoutPenalty)
{
    const ScopedEdition edition(6);
    // Event, round and official reach the page through the match and vanish with it. The player
    // and the date belong to the violation itself and must still print.
    V->SetMatch(nullptr);
    // Step 2 prints its penalty, POINT; for step 11 the text AFTER MATCH must stay off the page.
    V->FStep = 11;
    TqrCodeviolationReceipt report;
    const QStringList texts = Texts(report);
    EXPECT_TRUE(texts.contains(" " + P1->LFName()));
    EXPECT_FALSE(texts.contains(" Singles"));
    EXPECT_FALSE(texts.contains(" Semi-Final"));
    EXPECT_FALSE(texts.contains(" Zeller, Ute"));
    EXPECT_FALSE(texts.contains(" AFTER MATCH"));
    EXPECT_TRUE(texts.contains(" 02 May 2026"));
}

TEST_F(CodeViolationRecordTest, FramesAreThickAndCellsThin)
{
    const ScopedEdition edition(6);
    TqrCodeviolationReceipt report;
    Texts(report);
    const TQRPrinter& printer = report.QRPrinter();
    QList<int> widths;
    for (const TCanvasOp& op : printer.Page(1).Ops)
        if (op.Kind == TCanvasOpKind::Rectangle) {
            // A rectangle with a brush would paint over whatever was drawn beneath it, so the
            // frames may have a pen only.
            EXPECT_EQ(op.Brush.style(), Qt::NoBrush);
            widths << int(op.Pen.width());
        }
    // Section 1: its frame at 0.8 mm, then the title strip and cells at 0.1 mm; section 3 at 0.2 mm.
    ASSERT_GT(widths.size(), 10);
    // Widths are in drawing order, so these two indexes rely on the outer frame being drawn before
    // the title strip. XSize takes tenths of a millimetre: 8 is 0.8 mm.
    EXPECT_EQ(widths[0], printer.XSize(8));
    EXPECT_EQ(widths[1], printer.XSize(1));
    EXPECT_TRUE(widths.contains(printer.XSize(2)));
}

TEST_F(CodeViolationRecordTest, ThePdfHoldsTheTitle)
{
    const ScopedEdition edition(6);
    TqrCodeviolationReceipt report;
    // Called for its effect: it prepares the page that the export below writes out.
    Texts(report);
    QTemporaryDir dir;
    const QString file = dir.filePath("record.pdf");
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran);
    EXPECT_TRUE(text.Output.contains("Code Violation Record"));
    EXPECT_TRUE(text.Output.contains("PLAYER DATA"));
}
