// The ClieOp03 bank order: fixed records of 50 characters, amounts in cents, the hash total of the accounts.
// The collection file is compared byte for byte with a golden file made at a fixed clock.
#include "federation/OrvaneClieOp.h"
#include "platform/system/Services.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Opens the file without text mode, so line endings come through unchanged and the comparison is
// one of bytes. A file that cannot be opened fails here and, being read as empty, in the
// comparison too.
QByteArray ClieOpGolden(const char* name)
{
    QFile file(build_paths::SourceDir() + QStringLiteral("/tests/federation/golden/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The lines of the given record code.
QStringList Records(const TClieOp& clieop, const char* code)
{
    // The lines keep their order in the file, so index 0 belongs to the first transaction that has
    // such a record.
    QStringList found;
    for (const QString& line : clieop.Lines)
        if (line.startsWith(QLatin1String(code)))
            found << line;
    return found;
}

// The first four characters of a line are its record code, so this list shows which records were
// written and in what order.
QStringList Codes(const TClieOp& clieop)
{
    QStringList codes;
    for (const QString& line : clieop.Lines)
        codes << line.left(4);
    return codes;
}

class ClieOpTest : public ::testing::Test {
  protected:
    // The header holds the current date, so without a fixed clock neither the golden file nor the
    // header check could hold on another day.
    ScopedClock Clock{QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5))};

    // Has to be called before MakeClieOpHeader(), which writes these values into its records. The
    // batch type and the test flag are left at their defaults for the tests to change.
    void Organiser(TClieOp& clieop)
    {
        // Nine digits, so it appears in the ten-digit account fields as 0123456789.
        clieop.MyAccount = 123456789;
        clieop.CompanyName = QStringLiteral("T.C. Groen & Wit");
        clieop.GeneralDescription = QStringLiteral("Open Kampioenschap 2026");
        clieop.ProcessingDate = EncodeDate(2026, 12, 20);
    }
};

} // namespace

TEST_F(ClieOpTest, TwoCollectionsMakeTheGoldenFile)
{
    TClieOp clieop;
    Organiser(clieop);
    clieop.MakeClieOpHeader();
    // A ten-digit account above the 32-bit range, with a city; a nine-digit one without.
    clieop.AddIncasso(QStringLiteral("J. Müller"), Currency::FromRaw(125000), 9876543210LL, QStringLiteral("Amsterdam"),
                      QStringLiteral("1234567P1"), QStringLiteral("J. Muller Open Kampioenschap 2026"));
    // A city of blanks counts as no city. This collection therefore gets four records where the
    // first gets five, the extra one being 0113.
    clieop.AddIncasso(QStringLiteral("A. de Vries"), Currency::FromRaw(72500), 417164300, QStringLiteral("  "),
                      QStringLiteral("7654321P2"), QStringLiteral("A. de Vries Open Kampioenschap 2026"));
    clieop.MakeClieOpFooter();
    EXPECT_EQ(clieop.AsBytes(), ClieOpGolden("clieop03.cli"));

    EXPECT_EQ(Codes(clieop), QStringList({"0001", "0010", "0020", "0030", "0100", "0110", "0113", "0150", "0160",
                                          "0100", "0110", "0150", "0160", "9990", "9999"}));
    for (const QString& line : clieop.Lines)
        EXPECT_EQ(line.length(), 50) << line.toStdString();
    const QStringList debits = Records(clieop, "0100");
    ASSERT_EQ(debits.size(), 2);
    EXPECT_EQ(debits[0].mid(5, 4), "1001");
    // The raw value of a Currency counts ten-thousandths: 125000 is 12.50, written as 1250 cents
    // in twelve digits.
    EXPECT_EQ(debits[0].mid(9, 12), "000000001250");
    EXPECT_EQ(debits[0].mid(21, 10), "9876543210"); // the payer's account first in a collection
    EXPECT_EQ(debits[0].mid(31, 10), "0123456789");
    // The hash total keeps the last ten digits of a + b + 2 x own account.
    const QString footer = Records(clieop, "9990").value(0);
    // The sum of both amounts in cents, 1250 + 725 = 1975.
    EXPECT_EQ(footer.mid(5, 18), "000000000000001975");
    // The two payers add up to 10293707510, and twice the own account adds 246913578, which makes
    // 10540621088. Cut to ten digits the leading 1 falls off. The own account counts once per
    // transaction.
    EXPECT_EQ(footer.mid(23, 10), "0540621088");
    EXPECT_EQ(footer.mid(33, 7), "0000002");
    // The member itself already holds the reduced value, not the full sum.
    EXPECT_EQ(clieop.TotalAccount, (9876543210LL + 417164300LL + 2 * 123456789LL) % 10000000000LL);
    EXPECT_EQ(Records(clieop, "0113"), QStringList({QStringLiteral("0113BAmsterdam").leftJustified(50)}));
}

TEST_F(ClieOpTest, HeaderRecordsFollowTheBatchSettings)
{
    struct Case {
        int Type;
        bool Test;
        const char* Group;
        const char* Kind;
    };
    for (const Case& c : {Case{0, false, "10", "P"}, Case{1, true, "00", "T"}}) {
        // A fresh object for each case, so that lines and batch number do not carry over from the
        // one before.
        TClieOp clieop;
        Organiser(clieop);
        clieop.ClieopType = c.Type;
        clieop.Test = c.Test;
        clieop.MakeClieOpHeader();
        // 151226 is the date of the fixed clock, 15 December 2026, as day, month and year in two
        // digits each.
        EXPECT_EQ(clieop.Lines.value(0), "0001A151226CLIEOP03OWNID15011                     ");
        // The parts add up to the record length: 5 + 2 + 10 + 4 + 3 characters and 26 blanks make
        // 50.
        EXPECT_EQ(clieop.Lines.value(1), "0010B" + QLatin1String(c.Group) +
                                             "0123456789"
                                             "0001"
                                             "EUR" +
                                             QString(26, QLatin1Char(' ')));
        EXPECT_EQ(clieop.Lines.value(2), "0020AOpen Kampioenschap 2026                      ");
        // Here the date is ProcessingDate, 20 December, and not the clock's. The name field starts
        // at position 12 and is 35 wide, followed by the P or T of the test flag and two blanks.
        EXPECT_EQ(clieop.Lines.value(3),
                  QStringLiteral("0030B1201226T.C. Groen & Wit                   %1  ").arg(QLatin1String(c.Kind)));
        EXPECT_EQ(clieop.BatchNumber, 1);
    }
}

TEST_F(ClieOpTest, FieldsArePaddedAndCutToTheirWidth)
{
    TClieOp clieop;
    Organiser(clieop);
    clieop.CompanyName = QStringLiteral("Tennisvereniging De Lange Naam Hoofddorp"); // 40 characters
    clieop.MakeClieOpHeader();
    // The raw amount is 123456789000.00, or 12345678900000 cents. That is fourteen digits for a
    // field of twelve, so the leading 12 is lost and 345678900000 remains.
    clieop.AddIncasso(QStringLiteral("Tennisvereniging De Lange Naam Hoofddorp"), Currency::FromRaw(1234567890000000LL),
                      12345, QString(), QStringLiteral("12345678901234567890"),
                      QStringLiteral("Een omschrijving die langer is dan tweeëndertig tekens"));
    // Currency(1) is one whole unit, 100 cents, unlike FromRaw(1). The empty texts check that the
    // fields are filled with blanks and that a missing city writes no 0113 record.
    clieop.AddIncasso(QStringLiteral("Jan Jansen"), Currency(1), 7, QString(), QString(), QString());
    EXPECT_EQ(clieop.Lines.value(3).mid(12, 35), "Tennisvereniging De Lange Naam Hoof");
    const QStringList names = Records(clieop, "0110");
    // Stops the test here if a record is missing, because the next lines index the list directly.
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0].mid(5, 35), "Tennisvereniging De Lange Naam Hoof");
    EXPECT_EQ(names[1].mid(5, 35), QStringLiteral("Jan Jansen").leftJustified(35));
    // The reference of twenty characters is cut to sixteen; the description below it is cut to 32.
    EXPECT_EQ(Records(clieop, "0150").value(0).mid(5, 16), "1234567890123456");
    EXPECT_EQ(Records(clieop, "0160").value(0).mid(5, 32), "Een omschrijving die langer is d");
    // An amount wider than its field keeps its rightmost digits; a small account is zero-padded.
    EXPECT_EQ(Records(clieop, "0100").value(0).mid(9, 22), "345678900000"
                                                           "0000012345");
    EXPECT_EQ(Records(clieop, "0100").value(1).mid(9, 22), "000000000100"
                                                           "0000000007");
    EXPECT_TRUE(Records(clieop, "0113").isEmpty());
    for (const QString& line : clieop.Lines)
        EXPECT_EQ(line.length(), 50) << line.toStdString();
}

TEST_F(ClieOpTest, APaymentPutsOurAccountFirstAndItsNameLast)
{
    TClieOp clieop;
    Organiser(clieop);
    // Set before the header is made, because the header's second record depends on the type.
    clieop.ClieopType = 1;
    clieop.MakeClieOpHeader();
    clieop.AddBetaling(QStringLiteral("J. Müller"), Currency::FromRaw(505000), 9876543210LL,
                       QStringLiteral("Amsterdam"), QStringLiteral("PRIJS1"), QStringLiteral("Prijzengeld"));
    clieop.MakeClieOpFooter();
    // Compared with a collection, the name moves from record 0110 near the front to 0170 at the
    // end. No 0113 record appears, although a city is passed.
    EXPECT_EQ(Codes(clieop),
              QStringList({"0001", "0010", "0020", "0030", "0100", "0150", "0160", "0170", "9990", "9999"}));
    // The parts are the record code with its letter, the transaction type, 50.50 in cents, our
    // account, the payee's account and nine blanks: 5 + 4 + 12 + 10 + 10 + 9 = 50.
    EXPECT_EQ(Records(clieop, "0100").value(0), "0100A"
                                                "0005"
                                                "000000005050"
                                                "0123456789"
                                                "9876543210"
                                                "         ");
    EXPECT_EQ(Records(clieop, "0170").value(0), QStringLiteral("0170BJ. Müller").leftJustified(50));
    // 9876543210 + 123456789 is exactly 9999999999, the largest value that still fits in ten
    // digits, so nothing is cut off here.
    EXPECT_EQ(Records(clieop, "9990").value(0).mid(23, 10), "9999999999"); // a + own account
    EXPECT_EQ(Records(clieop, "9999").value(0), "9999A" + QString(45, QLatin1Char(' ')));
}

TEST_F(ClieOpTest, ASecondHeaderRestartsTheTotalsAndKeepsTheLines)
{
    TClieOp clieop;
    Organiser(clieop);
    clieop.MakeClieOpHeader();
    clieop.AddIncasso(QStringLiteral("A"), Currency(10), 5, QString(), QString(), QString());
    // Starts a second batch without a footer for the first. The running totals go back to zero, or
    // the next footer would include amounts of the batch before.
    clieop.MakeClieOpHeader();
    EXPECT_EQ(clieop.TransactionCount, 0);
    EXPECT_EQ(clieop.TotalAmount, Currency());
    EXPECT_EQ(clieop.TotalAccount, 0);
    // Four header records, four for the collection without a city, and four for the second header.
    // The lines of the first batch stay in place.
    EXPECT_EQ(clieop.Lines.size(), 4 + 4 + 4);
}

TEST(ClieOpAccountNumber, AWholeNumberOtherThanZero)
{
    struct Case {
        const char* Text;
        bool Valid;
        int64_t Number;
    };
    // Blanks at either end are accepted, a blank inside is not. Zero is refused although it is a
    // number, so a result of true means there is an account to use.
    const Case cases[] = {
        {"9876543210", true, 9876543210LL}, // above the 32-bit range
        {" 417164300 ", true, 417164300},   {"0", false, 0},     {"", false, 0},
        {"NL91ABNA0417164300", false, 0},   {"12 34", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that the check below shows the function writes 0 on refusal and does not
        // leave the caller's value as it was.
        int64_t number = -1;
        EXPECT_EQ(ClieOpAccountNumber(QString::fromLatin1(c.Text), number), c.Valid) << c.Text;
        EXPECT_EQ(number, c.Number) << c.Text;
    }
}
