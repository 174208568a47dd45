// The record of officials: the day columns from the day before the tournament, the days worked or the chair
// umpire's matches per day, the totals, certification, "NON REG", the remarks per edition, the groups per
// function on the recording canvas, and the PDF.
#include "federation/ReportOfficials.h"
#include "federation/qrOfficialLabel.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

// Values for FQVFfunction. The function decides what a day column holds: the referee below gets a
// cross for each day worked, the chair umpire a number of matches.
constexpr int Referee = 1;
constexpr int Linesperson = 12;
constexpr int ChairUmpire = 10;

// The tournament of this fixture runs from 1 to 3 May 2026; the third day is added here on top of
// the graph. The first day column is 30 April, so 1 May is column 1 and 3 May is column 3.
class OfficialsReportTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        Day3 = T->TournamentDays->Add();
        Day3->FDate = EncodeDate(2026, 5, 3);
    }
    // Start and end are both 1 June, outside the three tournament days, so a test that wants days
    // worked sets its own dates. The ID is filled in, so an official counts as registered until a
    // test blanks it.
    TOfficial* Official(const QString& name, int function)
    {
        TOfficial* o = T->Officials->Add();
        o->FName = name;
        o->FFirstName = QStringLiteral("Olli");
        o->FQVFfunction = function;
        o->FOfficialID = QStringLiteral("OF-") + name;
        o->FStartDate = EncodeDate(2026, 6, 1);
        o->FEndDate = EncodeDate(2026, 6, 1);
        return o;
    }
    // Adds the match to the tournament and to the umpire's own list. It makes no order of play, so
    // the play time alone places the match on a day unless the test adds a cell for it.
    TMatch* Umpired(TOfficial* umpire, TDateTime playTime, int status)
    {
        TMatch* match = T->Matches->Add();
        match->FPlayTime = playTime;
        match->FScoreStatus = status;
        umpire->FMatches->Add(match);
        return match;
    }
    TTournamentDay* Day3 = nullptr;
};

TEST_F(OfficialsReportTest, ARefereeOverThreeDaysHasThreeCrossesFromTheDayBeforeTheTournament)
{
    TOfficial* referee = Official(QStringLiteral("Reed"), Referee);
    referee->FStartDate = EncodeDate(2026, 4, 30);
    // The end lies at 18:00 and not at midnight. The time of day must not change the count: 30
    // April, 1 May and 2 May make three crosses.
    referee->FEndDate = EncodeDate(2026, 5, 2) + EncodeTime(18, 0, 0, 0);
    const TOfficialRow row = OfficialRowTexts(*T, *referee, 6);
    // The expected captions are made with FormatDateTime too, so the test does not depend on the
    // language of the weekday names.
    EXPECT_EQ(row.DayCaptions[0], FormatDateTime(QStringLiteral("ddd"), EncodeDate(2026, 4, 30)));
    EXPECT_EQ(row.DayCaptions[3], FormatDateTime(QStringLiteral("ddd"), EncodeDate(2026, 5, 3)));
    EXPECT_TRUE(row.DayCaptions[4].isEmpty()) << "no caption after the last day";
    // The twelve columns are compared in one go, which also shows that the unused ones stay empty.
    const QStringList values(std::begin(row.DayValues), std::end(row.DayValues));
    EXPECT_EQ(values, (QStringList{"X", "X", "X", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(row.Total, "3");
    // A referee without a certification gets a single blank, whereas a linesperson gets an empty
    // text; see the certification test below.
    EXPECT_EQ(row.Certification, " ");
    EXPECT_FALSE(row.NonRegistered);
}

// Four matches, of which two count: the normal one on 2 May and the moved one on 1 May. The
// walkover is not counted because it was not played, and 9 May lies outside the tournament.
TEST_F(OfficialsReportTest, AChairUmpireCountsPlayedMatchesOnTheDayOfTheirFirstCell)
{
    TOfficial* umpire = Official(QStringLiteral("Chair"), ChairUmpire);
    umpire->FChairUmpireCertification = 2;
    Umpired(umpire, EncodeDate(2026, 5, 2) + EncodeTime(11, 0, 0, 0), ssNormal);
    Umpired(umpire, EncodeDate(2026, 5, 2) + EncodeTime(12, 0, 0, 0), ssWalkover);
    Umpired(umpire, EncodeDate(2026, 5, 9), ssRetired); // no tournament day
    // Scheduled on the third day and on the first: the first counts, whatever the play time says.
    TMatch* moved = Umpired(umpire, EncodeDate(2026, 5, 3), ssDefaultOther);
    // The third day is entered first, so taking simply the first cell added would put the match on
    // 3 May. It has to count on 1 May, the earlier of the two days.
    for (TTournamentDay* day : {Day3, Day1}) {
        TOrderOfPlay* oop = T->OrderOfPlays->Add();
        oop->FTournamentDay = day;
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->SetOrderOfPlay(oop);
        item->SetMatch(moved);
    }
    const TOfficialRow row = OfficialRowTexts(*T, *umpire, 6);
    const QStringList values(std::begin(row.DayValues), std::end(row.DayValues));
    // The day before the tournament is no tournament day: nothing; the days themselves show 0 too.
    EXPECT_EQ(values, (QStringList{"", "1", "1", "0", "", "", "", "", "", "", "", ""}));
    // The total is the sum of the columns, 1 + 1 + 0. The walkover and the match of 9 May are
    // missing from it as well.
    EXPECT_EQ(row.Total, "2");
    EXPECT_EQ(row.Certification, " Silver");
}

TEST_F(OfficialsReportTest, ALongTournamentCountsMatchesAfterTheThirtyFirstDay)
{
    // Fills up the tournament to 35 days: d = 4 gives 1 May + 3 days, which is 4 May, and d = 35
    // gives 4 June.
    for (int d = 4; d <= 35; ++d)
        T->TournamentDays->Add()->FDate = EncodeDate(2026, 5, 1) + d - 1;
    TOfficial* umpire = Official(QStringLiteral("Chair"), ChairUmpire);
    // 1 May plus 32 days is 2 June. The row has twelve day columns, from 30 April to 11 May, so
    // this match has no column of its own and shows up only in the total of 2.
    Umpired(umpire, EncodeDate(2026, 5, 1) + 32, ssNormal); // day 33
    Umpired(umpire, EncodeDate(2026, 5, 2), ssNormal);
    const TOfficialRow row = OfficialRowTexts(*T, *umpire, 6);
    EXPECT_EQ(row.Total, "2");
    EXPECT_EQ(row.DayValues[2], "1");
}

TEST_F(OfficialsReportTest, CertificationNonRegisteredAndRemarksPerEdition)
{
    TOfficial* lines = Official(QStringLiteral("Line"), Linesperson);
    // The same value makes a referee " Gold" in the form test below. A linesperson's box must stay
    // empty in spite of it.
    lines->FRefereeCertification = 1;
    // An ID of blanks counts as no ID, so this official is marked as not registered.
    lines->FOfficialID = QStringLiteral("   ");
    lines->FWorkedQualies = true;
    TCountry* country = T->Countries->Add();
    country->FCode = QStringLiteral("NED");
    lines->FCountry = country;
    // These editions use the short phrase, editions 1 and 8 the one with "qualifying". FRemarks is
    // still empty here, which leaves the two blanks at the end of the text.
    for (int edition : {2, 5, 6, 7}) {
        const TOfficialRow row = OfficialRowTexts(*T, *lines, edition);
        EXPECT_EQ(row.Remarks, " Worked as Off-court Umpire  ") << edition;
    }
    for (int edition : {1, 8}) {
        const TOfficialRow row = OfficialRowTexts(*T, *lines, edition);
        EXPECT_EQ(row.Remarks, " Worked qualifying as Off-court Umpire  ") << edition;
    }
    const TOfficialRow row = OfficialRowTexts(*T, *lines, 6);
    EXPECT_TRUE(row.Certification.isEmpty()) << "a linesperson's box shows the caption only";
    EXPECT_TRUE(row.NonRegistered);
    EXPECT_EQ(row.Nationality, " NED");
    // Without qualifying work the phrase disappears completely, and the remarks follow a single
    // leading blank.
    lines->FWorkedQualies = false;
    lines->FRemarks = QStringLiteral("Evenings only");
    EXPECT_EQ(OfficialRowTexts(*T, *lines, 6).Remarks, " Evenings only");
}

TEST_F(OfficialsReportTest, TheFormGroupsByFunctionAndPrintsTheRows)
{
    const ScopedEdition edition(6);
    TOfficial* referee = Official(QStringLiteral("Reed"), Referee);
    referee->FRefereeCertification = 1;
    TOfficial* umpire1 = Official(QStringLiteral("Chair"), ChairUmpire);
    TOfficial* umpire2 = Official(QStringLiteral("Seat"), ChairUmpire);
    // Gives the form exactly one official without an ID, for the single "NON REG " expected below.
    umpire2->FOfficialID.clear();
    TOfficialList officials;
    // The referee is added between the two chair umpires on purpose for the check: unsorted, the
    // umpires would not be next to each other, and one header for both depends on their being
    // adjacent after SortFunction().
    for (TOfficial* o : {umpire2, referee, umpire1})
        officials.Add(o);
    officials.SortFunction();
    TqrOfficials report;
    report.Init(&officials);
    ASSERT_EQ(report.Prepare(), 1);
    EXPECT_EQ(report.QROrvaneHeader1->ReportTitle, "RECORD OF OFFICIALS");
    EXPECT_EQ(report.QROrvaneFooter1->FFooterType, ftQVFSignature);
    const QStringList texts = PageTexts(report.QRPrinter(), 1);
    EXPECT_EQ(texts.count("Referee"), 1);
    EXPECT_EQ(texts.count("Chair Umpire"), 1) << "one header for both chair umpires";
    // The three checks form a chain: header, name, next header, name. Names are printed with a
    // leading blank, so " Chair" is the umpire's name and cannot be taken for the header "Chair
    // Umpire".
    EXPECT_LT(texts.indexOf("Referee"), texts.indexOf(" Reed"));
    EXPECT_LT(texts.indexOf(" Reed"), texts.indexOf("Chair Umpire"));
    EXPECT_LT(texts.indexOf("Chair Umpire"), texts.indexOf(" Chair"));
    EXPECT_TRUE(texts.contains(" Seat"));
    EXPECT_TRUE(texts.contains(" Gold"));
    EXPECT_EQ(texts.count("NON REG "), 1);
    // The certification caption is printed once for each of the three officials, whether or not a
    // certification is filled in.
    EXPECT_EQ(texts.count(" QVF Certification/Nat'l Certif."), 3);

    // The PDF is made from the report prepared above, without a second Prepare(). Here the search
    // runs over one long text, so "Reed" matches without its leading blank.
    QTemporaryDir dir;
    const QString file = dir.filePath("officials.pdf");
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran);
    for (const char* expected : {"RECORD OF OFFICIALS", "Chair Umpire", "Reed", "NON REG"})
        EXPECT_TRUE(text.Output.contains(QLatin1String(expected))) << expected;
}

} // namespace
