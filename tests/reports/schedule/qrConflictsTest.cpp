// The printed list of schedule findings, prepared at a fixed resolution in DejaVu Sans and written to PDF.
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneLabel.h"
#include "reports/framework/QROrvanePrev.h"
#include "reports/schedule/qrConflicts.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

// Runs a list of findings, each with a player, a comment and possibly a match, through the
// conflicts report and checks the text read back from its PDF as well as the labels left after
// printing. SetUp prepares one player with one match, and tests add findings that point to them.
// PdfOf then does the whole way from setting the font to reading the text, while the column test
// prepares the report itself because it needs no file. Found must be filled before the report is
// prepared.
class ConflictsReportTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Ames = AddPlayer("Ames", 1);
        Ames->FFirstName = "Anna";
        Match = MatchInNewEvent(QStringLiteral("Mixed"), Ames, EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0));
        Match->FDraw->FName = "Qualifying";
        Match->FRoundName = "R16";
    }

    // The match may be null, for a finding that concerns the player's day as a whole.
    TMatchValidation* Add(TPlayer* player, TMatch* match, const QString& comment)
    {
        TMatchValidation* v = Found.Add();
        v->FPlayer = player;
        v->FMatch = match;
        v->FComment = comment;
        return v;
    }

    QString PdfOf(TqrConflicts& report)
    {
        // Font and resolution come before Prepare, since the pages are laid out with them.
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        report.QRPrinter().SetResolution(300);
        report.QROrvaneHeader1->ReportTitle = QStringLiteral("Conflicts");
        report.Init(&Found);
        EXPECT_EQ(report.Prepare(), 1);
        const QString file = Dir.filePath(QStringLiteral("conflicts.pdf"));
        EXPECT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
        const PdfToolResult text = PdfText(file);
        EXPECT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
        // The face sets "fl" as one ligature glyph, which the text tool gives back as that character.
        return QString(text.Output).replace(QChar(0xFB02), QStringLiteral("fl"));
    }

    // As a member it is set before SetUp runs and holds for the entire test.
    ScopedEdition General{0};
    QTemporaryDir Dir;
    TMatchValidations Found;
    TPlayer* Ames = nullptr;
    TMatch* Match = nullptr;
};

TEST_F(ConflictsReportTest, PrintsTheTitleTheColumnsAndEachFinding)
{
    Add(Ames, Match, QStringLiteral("Rest Time"));
    Add(Ames, nullptr, QStringLiteral("3 Matches"));
    TqrConflicts report;
    const QString text = PdfOf(report);
    for (const char* expected : {"Conflicts", "Name", "Draw", "Round", "Time", "Comment", "Anna Ames", "R16", "Rest Time", "3 Matches"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(Match->FDraw->DrawName())) << "the draw's list name";
    // Two findings were printed, so the index has moved past both.
    EXPECT_EQ(report.index, 2);
    // The labels still show the last finding, the one without a match. Its draw is empty, but its
    // time is a single space.
    EXPECT_TRUE(report.lblDraw->Caption.isEmpty()) << "a finding without match has no draw";
    EXPECT_EQ(report.lblTime->Caption, " ");
}

TEST_F(ConflictsReportTest, AnEmptyListPrintsOnlyTheHeaders)
{
    TqrConflicts report;
    const QString text = PdfOf(report);
    for (const char* expected : {"Conflicts", "Name", "Draw", "Round", "Comment"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // The player exists in the model, so her name would show up here if the report printed
    // anything beyond the findings.
    EXPECT_FALSE(text.contains(QStringLiteral("Anna Ames")));
}

TEST_F(ConflictsReportTest, ColumnsKeepTheirShareOfTheBand)
{
    Add(Ames, Match, QString());
    TqrConflicts report;
    report.Init(&Found);
    report.Prepare();
    // The band's width is in millimetres and the labels' positions in tenths, hence the factor.
    const double band = report.DetailBand1->Width() * 10;
    // Columns scale with the band: the draw starts at 203 of 698 parts, about 29 percent, and the
    // comment at 529, about 76 percent.
    EXPECT_NEAR(report.lblDraw->Left, band * 203 / 698, 0.01);
    EXPECT_NEAR(report.lblComment->Left, band * 529 / 698, 0.01);
    EXPECT_EQ(report.lblTime->Caption, Match->PlayTimeAsString());
    EXPECT_EQ(report.lblName->Caption, "Anna Ames");
}

} // namespace
