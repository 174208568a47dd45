// The federation's offences report on the recording canvas: the section captions per edition, the code
// column with the penalty prefixes of the juniors edition, the reason with the tournament key and ID, the
// appeal, the fines left out where the edition has none, the signature caption, the empty report, and the
// PDF.
#include "federation/ReportQVFCodeViolationList.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

// The fixture holds one tournament graph and the list the report prints from. Tests fill List
// through the helpers, adjust the returned violations and then call Texts(); the list stores
// pointers, so changes made after adding still reach the report.
class OffencesReportTest : public ModelTest {
  protected:
    void SetUp() override
    {
        // The base set-up and BuildGraph() come first because the lines after them write into the
        // objects of T. The men's and women's IDs differ, so a printed reason shows by itself
        // which gender's information it was taken from.
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        T->TournamentInformations->Init();
        T->MensInformation->FTournamentID = QStringLiteral("M-77");
        T->WomensInformation->FTournamentID = QStringLiteral("W-88");
    }
    // Enters the violation twice: in the tournament's collection and in List, which is what the
    // report is given. Without the second step the report would not see it. The fixed date keeps
    // the printed output the same on each run.
    TCodeViolation* Violation(TPlayer* player, int code, int step, Currency fine)
    {
        TCodeViolation* v = T->CodeViolations->Add();
        v->SetPlayer(player);
        v->FCode = code;
        v->FStep = step;
        v->FFine = fine;
        v->FDate = EncodeDate(2026, 5, 1);
        List.Add(v);
        return v;
    }
    // Builds on Violation() with code and step 0 and a fine of 100, then marks it as an entry
    // offence. A test that needs a report code as well sets FCode on the result, as the medical
    // withdrawal test does.
    TCodeViolation* LateWithdrawal(TPlayer* player, int entryOffence, int reason)
    {
        TCodeViolation* v = Violation(player, 0, 0, Currency(100));
        v->FOffenceType = otEntryOffence;
        v->FEntryOffence = entryOffence;
        v->FReason = reason;
        return v;
    }
    // Runs the whole report over List for the fixture's Event and returns the texts of the
    // recorded pages in page order. A test must have its edition in force and its violations
    // complete before the call.
    QStringList Texts()
    {
        TqrQVFCodeViolationList report;
        report.Init(&List, Event);
        // Prepare() must come before the pages are read, since it does the recording. EXPECT is
        // used because an ASSERT contains a plain return, which does not compile in a function
        // that returns a value.
        EXPECT_GE(report.Prepare(), 1);
        QStringList texts;
        // Recorded pages count from 1, so the last page number is included.
        for (int page = 1; page <= report.QRPrinter().RecordedPages(); ++page)
            texts << PageTexts(report.QRPrinter(), page);
        return texts;
    }
    TCodeViolationList List;
};

TEST_F(OffencesReportTest, AGenderWithoutViolationsPrintsNoOffencesRecorded)
{
    const ScopedEdition edition(6);
    // The list is not empty here: it holds one null entry. The report has to accept that entry,
    // print no section for it, and still print the column captions and the signature.
    List.Add(nullptr);
    const QStringList texts = Texts();
    EXPECT_TRUE(texts.contains("No offences recorded"));
    EXPECT_FALSE(texts.contains("A:  ON-SITE OFFENCES"));
    EXPECT_TRUE(texts.contains(" QVF Supervisor Signature"));
    EXPECT_TRUE(texts.contains("Reason+Tournament Key"));
}

TEST_F(OffencesReportTest, SectionCaptionsPerEdition)
{
    struct Case {
        int Edition;
        const char* Section;
        // A QString and not a char pointer, because the caption of section B in edition 6 holds an
        // en dash and has to be decoded from UTF-8.
        QString Caption;
    };
    const Case cases[] = {
        {1, "A", "A:  ON-SITE OFFENCES"},
        {6, "A", "A:  ON-SITE OFFENCES"},
        {1, "B", "B:  SINGLES LATE WITHDRAWALS - Between Freeze and Qual. Sign-in Deadline"},
        {6, "B",
         QString::fromUtf8(
             "B:  SINGLES LATE WITHDRAWALS \u2013 Late Withdrawal after Freeze but before Singles draw is "
             "published")},
        {8, "B", "B:  LATE WITHDRAWALS"},
        {2, "C", "C:  SINGLES LATE WITHDRAWALS - After Qualifying Sign-in Deadline"},
        {6, "C", "C:  SINGLES LATE WITHDRAWALS - Late Withdrawal after Singles draw is published"},
        {8, "C", "C:  SINGLES LATE WITHDRAWALS - After Qualifying Sign-in Deadline"},
        {5, "D", "D:  SINGLES NO SHOWS"},
        {7, "E", "E:  DOUBLES: WITHDRAWALS"},
        {6, "E", "E:  DOUBLES: Late Withdrawal after Doubles draw is published, before 1st match"},
        {6, "", ""},
    };
    // The edition is an argument of the caption function, so no ScopedEdition is needed. The last
    // case shows that an empty section gives an empty caption.
    for (const Case& c : cases) {
        // Names the failing case in the test output, for example "6B" for edition 6 and section B.
        SCOPED_TRACE(std::to_string(c.Edition) + c.Section);
        EXPECT_EQ(QVFReportSectionCaption(QString::fromLatin1(c.Section), c.Edition), c.Caption);
    }
}

TEST_F(OffencesReportTest, TheBeachEditionPutsEntryOffencesUnderLateWithdrawals)
{
    const ScopedEdition edition(8);
    // A no-show, which has a section D of its own in edition 5. In edition 8 it has to land in
    // section B together with the withdrawals.
    LateWithdrawal(P1, eoNoShow, 1);
    Violation(P2, 2, 1, Currency(50));
    // The entry offence was added before the on-site offence, so the list starts in the wrong
    // order for the sections. Sorting brings section A ahead of B, which the position check below
    // relies on.
    List.SortQVF();
    const QStringList texts = Texts();
    EXPECT_TRUE(texts.contains("B:  LATE WITHDRAWALS"));
    EXPECT_FALSE(texts.contains("D:  SINGLES NO SHOWS"));
    EXPECT_TRUE(texts.contains("A:  ON-SITE OFFENCES"));
    // indexOf gives -1 for a missing text, which would pass as "less than". The two contains
    // checks above rule that out for both captions.
    EXPECT_LT(texts.indexOf("A:  ON-SITE OFFENCES"), texts.indexOf("B:  LATE WITHDRAWALS"));
    EXPECT_TRUE(texts.contains("50.00")) << "edition 8 prints fines";
}

TEST_F(OffencesReportTest, TheJuniorsEditionPrefixesTheStepAndPrintsNoFines)
{
    const ScopedEdition edition(2);
    Violation(P1, 2, 1, Currency(50));
    Violation(P2, 1, 1, Currency(75));
    const QStringList texts = Texts();
    // contains compares whole texts, so a doubled prefix such as "W-W-AOB" would not match. Both
    // violations have step 1 and so share the prefix "W-".
    EXPECT_TRUE(texts.contains("W-AOB")) << "one prefix, also where the report code carries it";
    EXPECT_TRUE(texts.contains("W-DOG"));
    EXPECT_FALSE(texts.contains("50.00"));
    EXPECT_FALSE(texts.contains("75.00"));
    // The column caption has to go together with the amounts; the two checks before this one cover
    // only the amounts of the two violations.
    EXPECT_FALSE(texts.contains("Fine"));
}

TEST_F(OffencesReportTest, TheRefereeSignsInTheRegionalEdition)
{
    const ScopedEdition edition(5);
    Violation(P1, 2, 1, Currency(50));
    const QStringList texts = Texts();
    EXPECT_TRUE(texts.contains(" Referee Signature"));
    EXPECT_FALSE(texts.contains(" QVF Supervisor Signature"));
    EXPECT_FALSE(texts.contains("50.00"));
    // The comparison is case-sensitive: the same code 2 and step 1 that print as "W-AOB" in
    // edition 2 print here as "AOb", with a small b and no prefix.
    EXPECT_TRUE(texts.contains("AOb")) << "the short code outside editions 2 and 6";
}

TEST_F(OffencesReportTest, AnOnSiteMedicalWithdrawalShowsTheKeyAndTheGendersTournamentID)
{
    const ScopedEdition edition(1);
    TCodeViolation* men = LateWithdrawal(P1, eoLateWithdrawalBeforeDraw, lwrOnSiteMedicalIssued);
    men->FCode = ocWM12S; // appealed without asking when an on-site medical was issued
    men->FTournamentKey = QStringLiteral("TK12");
    men->FWithdrawalMethod = 1;
    men->FDescription = QStringLiteral("Back injury");
    // The direct calls below are handed the information object to use. The report is not, and has
    // to find the women's ID from the player, so P2 must be a woman before Texts() runs.
    P2->FGender = gdWomen;
    TCodeViolation* women = LateWithdrawal(P2, eoLateWithdrawalBeforeDraw, lwrOnSiteMedicalIssued);
    TCodeViolation* other = LateWithdrawal(P3, eoLateWithdrawalBeforeDraw, 1);
    other->FTournamentKey = QStringLiteral("TK34");
    // The reason, the tournament key and the ID are joined by single blanks, and a missing part
    // leaves no gap: the second violation has no key and gives "OSM W-88". The third has a key but
    // another reason, so no tournament ID follows.
    EXPECT_EQ(QVFViolationReasonText(*men, T->MensInformation), "OSM TK12 M-77");
    EXPECT_EQ(QVFViolationReasonText(*women, T->WomensInformation), "OSM W-88");
    EXPECT_EQ(QVFViolationReasonText(*other, T->MensInformation), "No Reason Given TK34");
    const QStringList texts = Texts();
    EXPECT_TRUE(texts.contains("OSM TK12 M-77"));
    EXPECT_TRUE(texts.contains("OSM W-88")) << "the women's ID for a woman";
    // The notification code on its own line above the description.
    ASSERT_FALSE(WithdrawalNotificationCode(1).isEmpty());
    // indexOf finds the first match, so the code must not be empty or it could match some blank
    // text elsewhere. If both texts were missing the check would compare 0 with -1 and still fail.
    EXPECT_EQ(texts.indexOf(WithdrawalNotificationCode(1)) + 1, texts.indexOf("Back injury"));
    ASSERT_TRUE(men->AutoAppeal());
    ASSERT_FALSE(other->AutoAppeal());
    // Three violations are printed but one YES is expected: the first, whose code was set to
    // ocWM12S. The other two kept code 0.
    EXPECT_EQ(texts.count("YES"), 1);
}

TEST_F(OffencesReportTest, TheReportAsPdf)
{
    const ScopedEdition edition(6);
    Violation(P1, 2, 1, Currency(50));
    TqrQVFCodeViolationList report;
    report.Init(&List, Event);
    ASSERT_EQ(report.Prepare(), 1);
    EXPECT_EQ(report.QROrvaneHeader1->ReportTitle, "OFFENCES REPORT");
    // The header must carry the event that was passed to Init().
    EXPECT_EQ(report.QROrvaneHeader1->QVFEvent, Event);
    // The directory and the PDF in it are removed when dir goes out of scope, so it has to live
    // until PdfText() has read the file.
    QTemporaryDir dir;
    const QString file = dir.filePath("offences.pdf");
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran);
    // The canvas texts have two blanks after "A:", while simplified() turns each run of white
    // space into one blank. The expected texts are therefore written with single blanks.
    for (const char* expected : {"OFFENCES REPORT", "A: ON-SITE OFFENCES", "Ames, Anna", "QVF Supervisor Signature"})
        EXPECT_TRUE(text.Output.simplified().contains(QLatin1String(expected))) << expected;
}

} // namespace
