// The supervisor's fines list, fines report and fees report on the recording canvas: titles, pages per
// gender, rows, groups with sub-totals, the no-collection line, the footer's contact details and rate, the
// fees report's instructions, and the fines report written to a PDF.
#include "database/DatamodSettings.h"
#include "federation/ReportCashFinesCollection.h"
#include "federation/ReportFeesJuniors.h"
#include "federation/ReportFinesList.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"
#include "tests/support/SettingsFile.h"

#include <QTemporaryDir>

namespace {

Currency Usd(double value)
{
    return Currency::FromDouble(value);
}

// Sets up two men and two women in one tournament, with a different key, rate and currency for
// each gender, so that a report which takes the wrong gender's data prints a visibly different
// text.
class SupervisorReportsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        // The base set-up and BuildGraph come first, because the lines after them write to the
        // tournament T and to the players P1 to P4.
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        T->TournamentInformations->Init();
        T->MensInformation->FTournamentID = QStringLiteral("M-2026-01");
        T->MensInformation->FExchangeRate = 1.5;
        T->MensInformation->FCurrency = QStringLiteral("EUR");
        T->WomensInformation->FTournamentID = QStringLiteral("W-2026-01");
        // 2.25 against the men's 1.5 keeps converted amounts apart: 40 gives 90.00 for a woman and
        // 60.00 at the men's rate.
        T->WomensInformation->FExchangeRate = 2.25;
        T->WomensInformation->FCurrency = QStringLiteral("GBP");
        P3->FGender = gdWomen;
        P4->FGender = gdWomen;
        for (TPlayer* p : {P1, P2, P3, P4})
            p->SetMemberID(QStringLiteral("Q") + p->FName);
    }
    // All texts of every page, in drawing order.
    static QStringList AllTexts(TQuickRep& report)
    {
        QStringList texts;
        // Recorded pages are numbered from 1, so the loop includes the last number.
        for (int page = 1; page <= report.QRPrinter().RecordedPages(); ++page)
            texts << PageTexts(report.QRPrinter(), page);
        return texts;
    }

    ScopedSettingsFile Settings;
    const ScopedEdition Seniors{6};
};

TEST_F(SupervisorReportsTest, TheOutstandingFinesListStartsEachGenderOnAPageOfItsOwn)
{
    // Each player owes through a different field: P1 historic fines, P2 a fee and P3 a minimum
    // payment. Any one of the three has to show up in the list.
    P1->FHistoricFines = Usd(120);
    P1->FTotalAmountDue = Usd(120);
    P2->FQVFIDFee = Usd(30);
    P3->FMinimumPayment = Usd(45.5);
    TPlayerList players;
    for (TPlayer* p : {P1, P2, P3})
        players.Add(p);
    players.SortGender();
    TqrFinesList report;
    report.Init(&players);
    // Two pages for three players: P1 and P2 share the men's page, and the change of gender before
    // P3 starts the second. The later reads of page 2 depend on this, hence ASSERT.
    ASSERT_EQ(report.Prepare(), 2);
    const QStringList first = PageTexts(report.QRPrinter(), 1);
    const QStringList second = PageTexts(report.QRPrinter(), 2);
    // Texts that wrap are recorded line by line: read the pages as running text too.
    const QString firstText = first.join(QLatin1Char(' '));
    const QString secondText = second.join(QLatin1Char(' '));
    EXPECT_TRUE(firstText.contains("Men's Outstanding Fines, USD"));
    // Contains on the list matches a whole recorded text, while on firstText it matches any part
    // of the page. Names and amounts fit in one cell, so they can be checked exactly.
    EXPECT_TRUE(first.contains("Ames, Anna"));
    EXPECT_TRUE(first.contains("120.00"));
    EXPECT_TRUE(first.contains("30.00"));
    EXPECT_FALSE(first.contains("Clark, Cleo"));
    EXPECT_TRUE(secondText.contains("Women's Outstanding Fines, USD"));
    // The comparison is case-sensitive, so the "men's" inside "Women's Outstanding Fines" does not
    // match and only a real men's title would fail here.
    EXPECT_FALSE(secondText.contains("Men's Outstanding Fines"));
    EXPECT_TRUE(second.contains("Clark, Cleo"));
    EXPECT_TRUE(second.contains("45.50"));
    // The explanation and the headings repeat on every page.
    for (const QString& page : {firstText, secondText}) {
        EXPECT_TRUE(page.contains("The following players at this tournament have outstanding fines or fees to pay."));
        EXPECT_TRUE(page.contains("unless otherwise informed by the QVF."));
        EXPECT_TRUE(page.contains("Min.Payment Before Play"));
    }
    // Blank-zero cells: Anna owes no fee, so no "0.00" anywhere.
    EXPECT_FALSE(first.contains("0.00"));
}

TEST_F(SupervisorReportsTest, AFinesReportWithoutMoneyPrintsOneEmptyRowAndTheNoCollectionLine)
{
    TPlayerList players;
    // A null entry gives the report one row to print without a player behind it. The report has to
    // get through Prepare with it and must not create a sub-total group for it.
    players.Add(nullptr);
    TqrCashFinesCollection report;
    report.SubTitle = QStringLiteral("Final");
    report.Gender = gdMen;
    report.Init(&players);
    ASSERT_EQ(report.Prepare(), 1);
    const QStringList texts = AllTexts(report);
    // The title is built from the fixed heading and SubTitle, joined by CR LF so that they print
    // on two lines.
    EXPECT_EQ(report.QROrvaneHeader1->ReportTitle, "FINES REPORT\r\nFinal");
    EXPECT_TRUE(texts.contains("NO FINES OR FEES HAVE BEEN COLLECTED"));
    EXPECT_FALSE(texts.contains("Ames, Anna"));
    EXPECT_EQ(report.SubTotals.Count(), 0);
    EXPECT_TRUE(texts.contains(" TOTALS TO TRANSFER, PERSON RESPONSIBLE, SIGNATURE"));
    EXPECT_TRUE(texts.contains("0.00")) << "the plain total to transfer";
}

TEST_F(SupervisorReportsTest, TheFinesReportGroupsByCodeWithSubTotalsAndTheRowsRate)
{
    // The settings are written before the report is created, so that they are in place whenever it
    // reads them for the footer.
    WriteSettingString(QStringLiteral("FinesPerson"), QStringLiteral("Sue Pervisor"));
    WriteSettingString(QStringLiteral("FinesEmail"), QStringLiteral("sue@example.org"));
    // The men's rate of the properties, which the women's rows do not use.
    WriteSettingCurrency(QStringLiteral("ExchangeRateMens"), Usd(1.5));
    // Two women in two groups; the first pays her historic fines in cash, the second has a code violation.
    P3->FPaymentIssued = 1;
    P3->FHistoricFines = Usd(40);
    P3->FPaidInCash = Usd(40);
    P4->FPaymentIssued = 2;
    // The fine reaches P4 through a violation linked by SetPlayer, and the prize money deduction
    // of the same 25 is what counts as collected, as she pays nothing in cash.
    TCodeViolation* violation = T->CodeViolations->Add();
    violation->FFine = Usd(25);
    violation->SetPlayer(P4);
    P4->FPrizeMoneyDeductionUSD = Usd(25);
    TPlayerList players;
    // Added in the wrong order on purpose: P4 has code 2 and P3 code 1, so the group order checked
    // below can only come from SortGenderIssued.
    players.Add(P4);
    players.Add(P3);
    players.SortGenderIssued();
    TqrCashFinesCollection report;
    report.SubTitle = QStringLiteral("Midweek");
    // Gender is set before Init, which picks the tournament information by it, and with that the
    // currency and the rate.
    report.Gender = gdWomen;
    report.Init(&players);
    EXPECT_EQ(report.TournamentInformation, T->WomensInformation);
    ASSERT_EQ(report.Prepare(), 1);
    const QStringList texts = AllTexts(report);
    // Gives the position of the first text equal to the one asked for, or -1 if it was not
    // printed.
    const auto at = [&](const char* text) { return texts.indexOf(QLatin1String(text)); };
    EXPECT_FALSE(texts.contains("NO FINES OR FEES HAVE BEEN COLLECTED"));
    EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains("Total Collected GBP"));
    // Group titles in code order, each before its player.
    ASSERT_GE(at("Before Midweek Report"), 0);
    EXPECT_LT(at("Before Midweek Report"), at("Clark, Cleo"));
    EXPECT_LT(at("Clark, Cleo"), at("Changed after Midweek Report"));
    EXPECT_LT(at("Changed after Midweek Report"), at("Dunn, Dora"));
    // The sub-totals in the women's currency at the women's rate: 40 * 2.25 and 25 * 2.25, together 146.25.
    EXPECT_TRUE(texts.contains("90.00"));
    EXPECT_TRUE(texts.contains("56.25"));
    EXPECT_TRUE(texts.contains("146.25"));
    // The footer prints the rate the rows used, not the men's.
    EXPECT_TRUE(texts.contains(" 2.25"));
    EXPECT_FALSE(texts.contains(" 1.50"));
    EXPECT_TRUE(texts.contains(" Sue Pervisor"));
    EXPECT_TRUE(texts.contains(" sue@example.org"));
    // The transfer total stays in US dollars: 40 in cash and 25 deducted make 65.00, next to the
    // 146.25 in the women's currency.
    EXPECT_TRUE(texts.contains("65.00")) << "the total to transfer";
    ASSERT_EQ(report.SubTotals.Count(), 2);
    EXPECT_EQ(report.SubTotals.Get(0)->HistoricFines, Usd(40));
    // The one violation of 25 appears both as an on-site fine and as a current-year fine. These
    // are two views of the same amount, so adding them up would count it twice.
    EXPECT_EQ(report.SubTotals.Get(1)->OnSiteFines, Usd(25));
    EXPECT_EQ(report.SubTotals.Get(1)->CurrentYearFines, Usd(25));

    // A second run (a reprint from the preview) starts from empty sub-totals.
    report.Prepare();
    EXPECT_EQ(report.SubTotals.Count(), 2);
    // If amounts of the first run were kept, the total would grow from 65 to 130.
    EXPECT_EQ(report.SubTotals.Total().Collected, Usd(65));
}

TEST_F(SupervisorReportsTest, TheFeesReportHeaderEventAndInstructions)
{
    // The report finds its event by itself: the test only adds the boys' singles to the tournament
    // and expects it in the header after Prepare.
    TEvent* boys = T->Events->Add();
    boys->FName = QStringLiteral("Boys' Singles");
    boys->FEventType = gtSingles;
    boys->FGender = 4;
    P1->FQVFIDFee = Usd(35);
    P1->FPaidInCash = Usd(35);
    // With issue code 11 the fees report is expected to print "Midweek Report", a title without
    // the "Before" that code 1 gives in the fines report.
    P1->FPaymentIssued = 11;
    TPlayerList players;
    players.Add(P1);
    TqrFeesJuniors report;
    report.SubTitle = QStringLiteral("Final");
    report.Init(&players);
    ASSERT_EQ(report.Prepare(), 1);
    const QStringList texts = AllTexts(report);
    EXPECT_EQ(report.QROrvaneHeader1->ReportTitle, "FEES REPORT\r\nFinal");
    // Checks the premise first: if the gender and type set above did not make this event the boys'
    // singles, the header check on the next line would prove nothing.
    ASSERT_EQ(boys->MatchType(), mtcBoysSingles);
    EXPECT_EQ(report.QROrvaneHeader1->QVFEvent, boys);
    EXPECT_TRUE(texts.contains("Midweek Report"));
    EXPECT_FALSE(texts.contains("NO FEES HAVE BEEN COLLECTED"));
    EXPECT_TRUE(texts.contains(" INSTRUCTIONS FOR TRANSFER OF FEES COLLECTED"));
    EXPECT_TRUE(texts.contains(" Referee's Signature"));
    // 35 * 1.5 = 52.50; at the women's rate it would be 78.75.
    EXPECT_TRUE(texts.contains("52.50")) << "35 at the men's rate";
    const QString instructions = report.memInstructions->Caption;
    EXPECT_TRUE(instructions.startsWith("Please arrange payment of ALL fees collected immediately. The Tournament "
                                        "Key [M-2026-01] must be included"));
    // The key of the men's tournament has to replace the placeholder; one left in the text would
    // be printed for the supervisor to read.
    EXPECT_FALSE(instructions.contains("{TOURNAMENTKEY}"));
}

TEST_F(SupervisorReportsTest, TheFeesInstructionsByEditionAndOrganisation)
{
    // The arguments are the edition, the organisation and the tournament key. The function is
    // static, so the wordings can be compared without building a report.
    const QString regular = TqrFeesJuniors::InstructionsText(6, 0, QStringLiteral("X1"));
    EXPECT_TRUE(regular.contains("[X1]"));
    EXPECT_TRUE(regular.contains(QString::fromUtf8("\u201cpayment details\u201d")));
    // Organisation 83 has a text of its own that leaves out the key altogether, even though one is
    // passed in.
    const QString organisation = TqrFeesJuniors::InstructionsText(6, 83, QStringLiteral("X1"));
    EXPECT_FALSE(organisation.contains("Please arrange payment"));
    EXPECT_FALSE(organisation.contains("[X1]"));
    // Edition 5 with the same organisation 0 differs from edition 6 in its opening sentence and
    // names another body, but still carries the key.
    const QString regional = TqrFeesJuniors::InstructionsText(5, 0, QStringLiteral("X1"));
    EXPECT_TRUE(regional.startsWith("Please arrange payment of all on-site QVFID fees collected immediately. The "
                                    "tournament key [X1] must be included"));
    EXPECT_TRUE(regional.contains("Tennis Vendra"));
}

TEST_F(SupervisorReportsTest, TheFinesReportAsPdf)
{
    P1->FHistoricFines = Usd(10);
    P1->FPaidInCash = Usd(10);
    P1->FPaymentIssued = 1;
    TPlayerList players;
    players.Add(P1);
    TqrCashFinesCollection report;
    report.SubTitle = QStringLiteral("Final");
    report.Init(&players);
    ASSERT_EQ(report.Prepare(), 1);
    // The folder and the PDF in it are removed when dir goes out of scope, so the text has to be
    // read before the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath("fines.pdf");
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    // Without a run of the text tool the output says nothing about the PDF, so the test stops here
    // instead of reporting each missing text.
    ASSERT_TRUE(text.Ran);
    for (const char* expected : {"FINES REPORT", "Before Midweek Report", "Ames, Anna", "INSTRUCTIONS FOR TRANSFER"})
        EXPECT_TRUE(text.Output.contains(QLatin1String(expected))) << expected;
}

} // namespace
