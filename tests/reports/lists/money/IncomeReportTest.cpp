// The budget printed: each collection under its caption with its total, what the income leaves over the
// expenditure in currency format, and the amount field's reading (blank is 0, junk keeps the amount).
#include "reports/lists/money/ReportIncome.h"

#include "foundation/Helpers.h"
#include "model/finance/Finance.h"
#include "platform/rtl/DateTime.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

// Puts budget lines into the fixture's tournament, prepares the income report and compares the
// text of its first page, joined with bars, with the expected run of cells. Line fills either
// collection; Texts prepares the report and reads the page back, so the PDF export, which works on
// the prepared pages, has to come after it. The amount field test needs no report: it runs strings
// through the parser and the formatter under swapped separators.
class IncomeReportTest : public ModelTest {
  protected:
    TIncome* Line(TIncomes& lines, const QString& name, int amount)
    {
        TIncome* line = lines.Add();
        line->FName = name;
        line->FAmount = amount;
        return line;
    }
    static QString Texts(TqrIncome& report)
    {
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(report.Prepare(), 1);
        // Each row draws all of its cells; the empty ones say nothing here.
        QStringList texts = PageTexts(report.QRPrinter(), 1);
        // Because blanks are dropped, a bar separates two non-empty texts, and the expected
        // strings never hold a doubled bar.
        texts.removeAll(QString());
        return texts.join(QLatin1Char('|'));
    }
};

TEST_F(IncomeReportTest, TheIncomeOverTheExpenditureIsPrintedInCurrency)
{
    Line(*T->Incomes, QStringLiteral("Sponsor"), 100);
    Line(*T->Expenses, QStringLiteral("Balls"), 120);
    Line(*T->Expenses, QStringLiteral("Prizes"), 30);
    TqrIncome report;
    const QString texts = Texts(report);
    // 120 + 30 makes the expenditure 150, and 100 - 150 leaves -50. Matching one unbroken string
    // also fixes the order of captions, lines and totals.
    EXPECT_TRUE(texts.contains("|Income:|Sponsor|" + CurrencyToText(100) + "|Total Income:|" + CurrencyToText(100) +
                               "|Expenditure:|Balls|" + CurrencyToText(120) + "|Prizes|" + CurrencyToText(30) +
                               "|Total Expenditure:|" + CurrencyToText(150) + "|Total INCOME over EXPENDITURE:|" +
                               CurrencyToText(-50)))
        << texts.toStdString();
    // Backs up the check above: if the currency format dropped the sign, a report printing +50
    // would match too.
    EXPECT_NE(CurrencyToText(-50), CurrencyToText(50));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("income.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult pdf = PdfText(file);
    ASSERT_TRUE(pdf.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(pdf.Output.contains(QStringLiteral("Income and Expenditure")));
    EXPECT_TRUE(pdf.Output.contains(QStringLiteral("Total INCOME over EXPENDITURE:")));
}

TEST_F(IncomeReportTest, AnEmptyCollectionPrintsItsCaptionAndAZeroTotal)
{
    Line(*T->Expenses, QStringLiteral("Balls"), 20);
    TqrIncome report;
    const QString texts = Texts(report);
    // The total follows its caption directly, so an empty collection adds no row with text.
    EXPECT_TRUE(texts.contains("|Income:|Total Income:|" + CurrencyToText(0) + "|Expenditure:|"))
        << texts.toStdString();
    // 0 - 20 gives -20, which has to be the last non-empty text of the page.
    EXPECT_TRUE(texts.endsWith("|" + CurrencyToText(-20))) << texts.toStdString();
}

TEST_F(IncomeReportTest, TheAmountFieldTakesNumbersBlanksAsZeroAndIgnoresJunk)
{
    TFormatSettings comma = FormatSettings();
    comma.DecimalSeparator = QLatin1Char(',');
    comma.ThousandSeparator = QLatin1Char('.');
    // Neither function takes the settings as an argument, so this override has to live until the
    // last call below.
    ScopedFormatSettings settings(comma);
    struct Case {
        const char* Text;
        bool Set;
        Currency Amount;
    };
    // The last case rounds at the fourth decimal: 1,23456 becomes 1.2346.
    for (const Case& c : {Case{"12,5", true, Currency::FromDouble(12.5)}, Case{"  ", true, Currency()},
                          Case{"", true, Currency()}, Case{"abc", false, Currency(7)},
                          Case{"1,23456", true, Currency::FromDouble(1.2346)}}) {
        // Set back to 7 in each round: an accepted blank has to overwrite it with 0, while "abc"
        // has to leave it at 7.
        Currency amount = 7;
        EXPECT_EQ(IncomeAmountFromText(QString::fromLatin1(c.Text), amount), c.Set) << c.Text;
        EXPECT_EQ(amount, c.Amount) << c.Text;
    }
    EXPECT_EQ(IncomeAmountText(Currency::FromDouble(12.5)), QStringLiteral("12,50"));
}

} // namespace
