// The code violation report, the offences list and the official statistics.
#include "reports/lists/status/ReportCodeViolation.h"
#include "reports/lists/status/ReportCodeViolationList.h"
#include "reports/lists/status/ReportOfficialStatistics.h"
#include "tests/reports/lists/entries/EntryListFixture.h"

namespace {

// Adds violations and officials straight to the fixture's tournament and reads a report back as
// plain texts. The tests set the records up first and then build the reports from them, since each
// report prints the list it was given in Init.
class OffenceReportsTest : public EntryListTest {
  protected:
    // Only the player, code and description vary between tests. The step starts at 1, and a caller
    // that needs another step or an official sets it on the returned record. Without a match
    // SetMatch is not called at all.
    TCodeViolation* Violation(TPlayer* player, int code, const QString& description, TMatch* match = nullptr)
    {
        TCodeViolation* v = T->CodeViolations->Add();
        v->SetPlayer(player);
        v->FCode = code;
        v->FStep = 1;
        v->FDescription = description;
        if (match)
            v->SetMatch(match);
        return v;
    }
    // Sets the last name only; a test that checks the full name fills in FFirstName itself.
    TOfficial* Official(const QString& name)
    {
        TOfficial* o = T->Officials->Add();
        o->FName = name;
        return o;
    }
    // Prepare returns the number of pages, and pages count from 1. Texts of all pages end up in
    // one list, so a count covers the whole report. Joined with '|', an empty cell shows as two
    // separators in a row.
    static QStringList AllTexts(TQuickRep& report)
    {
        QStringList texts;
        const int pages = report.Prepare();
        for (int p = 1; p <= pages; ++p)
            texts << PageTexts(report.QRPrinter(), p);
        return texts;
    }
};

TEST_F(OffenceReportsTest, EachViolationIsABlockWithItsMatchTableAndLegend)
{
    BuildGraph();
    GiveFirstNames();
    // The referee comes from this setting and not from a violation, which is why the empty report
    // further down must print the name too.
    WriteSettingString(QStringLiteral("Referee"), QStringLiteral("Jan Smit"));
    Semi1->FRoundName = QStringLiteral("Semi final");
    Semi1->SetCourt(Court1);
    TOfficial* umpire = Official(QStringLiteral("Umpire"));
    umpire->FFirstName = QStringLiteral("Uma");
    TCodeViolation* inMatch = Violation(P1, 5, QStringLiteral("Threw the racket"), Semi1);
    inMatch->FOfficial = umpire;
    inMatch->FSetScore = QStringLiteral("6-4");
    // Recorded on a player without a match: the match fields stay empty, the official prints.
    TCodeViolation* alone = Violation(P2, 1, QStringLiteral("Late"));
    alone->FOfficial = umpire;
    P2->SetMemberID(QStringLiteral("M-2"));

    TCodeViolationList list;
    // The blocks print in list order. The violation with a match has to come first, because the
    // second block is found below by cutting the text at the first one's description.
    list.Add(inMatch);
    list.Add(alone);
    TqrCodeViolation report;
    report.Init(&list);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    const QStringList texts = AllTexts(report);
    const QString joined = texts.join(QLatin1Char('|'));
    // Counts whole texts, not substrings: two violations give two blocks, each with its own
    // legend.
    EXPECT_EQ(texts.count(QStringLiteral("Audible onscenity")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("ABBREVIATIONS (CODE OF CONDUCT)")), 2);
    EXPECT_TRUE(joined.contains(QStringLiteral("Jan Smit"))) << joined.toStdString();
    // The code prints as an abbreviation: code 5 as RA here, and code 1 as Del in the second
    // block.
    EXPECT_TRUE(InOrder(joined, {Event->FName, QStringLiteral("Semi final"), Court1->FName,
                                 Semi1->Team1(false, false, true), QStringLiteral("vs"),
                                 Semi1->Team2(false, false, true), umpire->FLName(), QStringLiteral("6-4"),
                                 P1->LFName(), QStringLiteral("RA"), QStringLiteral("Threw the racket")}))
        << joined.toStdString();
    // The second block: the official and the violation, no match data.
    const QString second = joined.mid(joined.indexOf(QStringLiteral("Threw the racket")));
    EXPECT_TRUE(InOrder(second, {QStringLiteral("Official:"), umpire->FLName(), P2->LFName(),
                                 QStringLiteral("M-2"), QStringLiteral("Del"), QStringLiteral("Late")}))
        << second.toStdString();
    // The court prints before the description in the first block, so a hit after the cut could
    // only come from the second.
    EXPECT_FALSE(second.contains(Court1->FName));
    // After printing, the label still holds what the last block gave it. An empty caption shows
    // that the event of the first block was cleared and not carried over.
    EXPECT_EQ(report.lblEvent->Caption, QString());

    // Without violations: the header, the referee line and the footer.
    TCodeViolationList none;
    TqrCodeViolation empty;
    empty.Init(&none);
    empty.UseFontFamily(QStringLiteral("DejaVu Sans"));
    const QStringList emptyTexts = AllTexts(empty);
    EXPECT_TRUE(emptyTexts.join('|').contains(QStringLiteral("Jan Smit")));
    EXPECT_FALSE(emptyTexts.contains(QStringLiteral("Official:")));
    EXPECT_FALSE(emptyTexts.contains(QStringLiteral("Audible onscenity")));
    const QStringList pages = PdfPages(empty);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Code Violation Report"), QStringLiteral("Jan Smit"),
                                   QStringLiteral("Signature")}))
        << pages[0].toStdString();
}

TEST_F(OffenceReportsTest, TheOffencesListSortsByPlayerOrByCodeAndSaysWhenThereAreNone)
{
    BuildGraph();
    GiveFirstNames();
    {
        TCodeViolationList list;
        // With no violations the list still gets one record, which gives the report a line to
        // print the message on. A count of 1 therefore does not prove that there is an offence.
        GatherPlayerOffences(*T, list);
        ASSERT_EQ(list.Count(), 1);
        TqrCodeViolationList report;
        report.Init(&list);
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        const QStringList texts = AllTexts(report);
        EXPECT_TRUE(texts.contains(QStringLiteral("No offences recorded")));
        EXPECT_TRUE(texts.contains(QStringLiteral("OFFENCES REPORT")));
        const QStringList pages = PdfPages(report);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("OFFENCES REPORT"), QStringLiteral("MemberID"),
                                       QStringLiteral("Method + Notes"), QStringLiteral("No offences recorded")}))
            << pages[0].toStdString();
    }
    // Added as P2, P1, P3 with codes 5, 6 and 1, so the order of adding differs from both sort
    // orders checked below.
    Violation(P2, 5, QStringLiteral("b"));
    Violation(P1, 6, QStringLiteral("a"));
    TCodeViolation* thirdStep = Violation(P3, 1, QStringLiteral("c"));
    thirdStep->FStep = 10;
    TCodeViolationList byPlayer;
    GatherPlayerOffences(*T, byPlayer);
    ASSERT_EQ(byPlayer.Count(), 3);
    EXPECT_EQ(byPlayer.Get(0)->FPlayer, P1);
    EXPECT_EQ(byPlayer.Get(1)->FPlayer, P2);
    // Organisation 72 switches the sort to the code. It must be set before gathering, because the
    // order is made there: codes 1, 5, 6 give P3, P2, P1, where the sort by player had P1 first.
    T->FOrganization = 72;
    TCodeViolationList byCode;
    GatherPlayerOffences(*T, byCode);
    ASSERT_EQ(byCode.Count(), 3);
    EXPECT_EQ(byCode.Get(0)->FPlayer, P3);
    TqrCodeViolationList report;
    report.Init(&byCode);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    const QString joined = AllTexts(report).join(QLatin1Char('|'));
    EXPECT_TRUE(InOrder(joined, {P3->LFName(), QStringLiteral("Del"), QStringLiteral("c"), P2->LFName(),
                                 QStringLiteral("RA"), QStringLiteral("b")}))
        << joined.toStdString();
    // Step 10 has no penalty name: the step column of that line stays empty.
    EXPECT_TRUE(joined.contains(QStringLiteral("Del||c"))) << joined.toStdString();
}

TEST_F(OffenceReportsTest, OfficialCountsByKindWithServiceJudgesOnlyWhereTheSportHasThem)
{
    BuildGraph();
    // The kind of event selects the array index: the matches of this men's event are counted at
    // index 0.
    Event->FGender = gdMen;
    TOfficial* both = Official(QStringLiteral("Both"));
    TOfficial* walkovers = Official(QStringLiteral("Walk"));
    // The first official of a match counts as umpire and the second as service judge. The same
    // person takes one role in each semi-final, so both totals become 1.
    Semi1->SetOfficial1(both);
    Semi2->SetOfficial2(both);
    Final->SetOfficial1(walkovers);
    // A walkover does not count for its official, so this one keeps a total of 0 although assigned
    // to the final.
    Final->FScoreStatus = ssWalkover;

    const TOfficialCounts counts = CountOfficialMatches(*both);
    EXPECT_EQ(counts.TotalUmpire, 1);
    EXPECT_EQ(counts.TotalSJ, 1);
    EXPECT_EQ(counts.Umpire[0], 1);
    EXPECT_EQ(counts.ServiceJudge[0], 1);
    EXPECT_EQ(CountOfficialMatches(*walkovers).TotalUmpire, 0);

    TOfficialList officials;
    officials.Add(both);
    officials.Add(walkovers);
    // Builds a new report for each sport, since the columns and captions depend on it. The sport
    // is set on the global tournament and stays set until the next call.
    const auto line = [&officials](TSport sport) {
        ::Tournament->FSport = sport;
        TqrOfficialStatistics report;
        report.Init(&officials);
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        return AllTexts(report).join(QLatin1Char('|'));
    };
    // Badminton: 1 as umpire, 1 as service judge, 2 in all; the walkover official's line is empty.
    const QString badminton = line(spBadminton);
    // The four 1s are the men's count and the total on the umpire side, then the same pair on the
    // service-judge side; 2 is their sum.
    EXPECT_TRUE(InOrder(badminton, {both->LFName(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                    QStringLiteral("1"), QStringLiteral("2"), walkovers->LFName(),
                                    QStringLiteral("Total"), QStringLiteral("1"), QStringLiteral("1")}))
        << badminton.toStdString();
    // A zero count prints as a single space, not as an empty text.
    EXPECT_TRUE(badminton.contains(walkovers->LFName() + QStringLiteral("| |")));
    // Tennis: the service-judge side is blank, the summary still prints both totals.
    const QString tennis = line(spTennis);
    EXPECT_FALSE(tennis.contains(QStringLiteral("SJ:"))) << tennis.toStdString();
    // The separators on both sides make this match only a cell that holds just 2, the sum of both
    // roles.
    EXPECT_FALSE(tennis.contains(QStringLiteral("|2|"))) << tennis.toStdString();
    EXPECT_TRUE(tennis.endsWith(QStringLiteral("Total|1|1")) || InOrder(tennis, {QStringLiteral("Total"),
                                                                                  QStringLiteral("1"),
                                                                                  QStringLiteral("1")}))
        << tennis.toStdString();
    // Squash names the two officials Referee and Marker.
    const QString squash = line(spSquash);
    EXPECT_TRUE(squash.contains(QStringLiteral("Referee")));
    EXPECT_TRUE(squash.contains(QStringLiteral("Marker")));
}

} // namespace
