// The SEPA account checks and the two SEPA payment files. The files are compared byte for byte with golden
// files made from a small fixture at a fixed clock: banks read them as they stand.
#include "federation/OrvaneSEPA.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// A golden file has to be made with the same fixture values and clock as the test that reads it;
// changing either changes the bytes.
QByteArray Golden(const char* name)
{
    QFile file(build_paths::SourceDir() + QStringLiteral("/tests/federation/golden/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Well-formed XML: the reader reaches the end without an error.
QString XmlError(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    // atEnd() also becomes true after an error, so the loop ends on malformed input as well. That
    // is why hasError() has to be asked afterwards.
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

// The text of the element at the slash-separated path below the root.
QString At(const TOrvaneSepa& sepa, const char* path)
{
    const TXMLNode* node = sepa.XmlRoot()->SelectSingleNode(QLatin1String(path));
    // A missing element gives "<missing>" and not an empty text, so a test can tell an absent
    // element from an empty one.
    return node ? node->Text() : QStringLiteral("<missing>");
}

class SepaFileTest : public ::testing::Test {
  protected:
    // The clock's time goes into the message ID and the creation time of the file, so the golden
    // files hold only while it is fixed.
    ScopedClock Clock{QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5))};

    // The organiser of the fixture: a club whose name holds an ampersand.
    void Organiser(TOrvaneSepa& sepa)
    {
        // These members must be set before the header is added, because the header part of the
        // file takes the names, the batch name and the like from them.
        sepa.MyAccountName = QStringLiteral("T.C. Groen & Wit");
        sepa.MyIBAN = QStringLiteral("NL91ABNA0417164300");
        sepa.MyBIC = QStringLiteral("ABNANL2A");
        sepa.IncassantID = QStringLiteral("NL00ZZZ123456780000");
        sepa.ProcessingDate = EncodeDate(2026, 12, 20);
        sepa.BatchName = QStringLiteral("Open Kampioenschap 2026");
    }

    // Three debits of 10.00, 12.50 and 7.25.
    void ThreeDebits(TOrvaneSepa& sepa)
    {
        // The calls build one document in a fixed order: start, header, debits, and finally
        // FinalizeIncasso(). The tests read the counts and control sums after that last step.
        sepa.InitIncassoXML();
        sepa.AddIncassoHeader();
        // Currency(10) is ten whole units, while FromRaw counts ten-thousandths: the 125000 and
        // 72500 below are 12.50 and 7.25.
        sepa.AddIncasso(QStringLiteral("Jörg Müller"), QStringLiteral("NL02ABNA0123456789"), Currency(10),
                        QStringLiteral("M1-ABCDEF"), QStringLiteral("1J. Müller Open Kampioenschap 2026"),
                        QStringLiteral("P1-20261215143005"), EncodeDate(2026, 11, 1));
        sepa.AddIncasso(QStringLiteral("Anna de Vries"), QStringLiteral("DE89370400440532013000"),
                        Currency::FromRaw(125000), QStringLiteral("M2-ABCDEF"),
                        QStringLiteral("2A. de Vries Open Kampioenschap 2026"), QStringLiteral("P2-20261215143005"),
                        EncodeDate(2026, 11, 2));
        sepa.AddIncasso(QStringLiteral("Bea O'Brien"), QStringLiteral("FR1420041010050500013M02606"),
                        Currency::FromRaw(72500), QStringLiteral("M3-ABCDEF"),
                        QStringLiteral("3B. O'Brien Open Kampioenschap 2026"), QStringLiteral("P3-20261215143005"),
                        EncodeDate(2026, 11, 3));
        sepa.FinalizeIncasso();
    }
};

} // namespace

TEST(IsValidIBAN, ChecksTheWholeNumberAfterTheCheckDigits)
{
    struct Case {
        const char* Text;
        bool Valid;
    };
    // A change in the last digit or the last character must be noticed, which shows that the check
    // runs to the end of the number. Lower-case letters are refused in the country and further on,
    // unlike in a creditor identifier.
    const Case cases[] = {
        {"NL91ABNA0417164300", true},           // 18 characters
        {"NL91ABNA0417164301", false},          // one digit changed
        {"nl91ABNA0417164300", false},          // lower-case country
        {"FR1420041010050500013M02606", true},  // 27 characters, a letter inside
        {"FR1420041010050500013M02607", false}, // the last character takes part
        {"NL91ABNA041716", false},              // 15 characters or fewer
        {"NL91ABNA0417164", false},             // exactly 15
        {"NL91ABNA04171 4300", false},          // a blank cannot be read
        {"NL91abna0417164300", false},          // nor a lower-case letter inside
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidIBAN(QString::fromLatin1(c.Text)), c.Valid) << c.Text;
}

TEST(TestModulo97, LettersCountAsTwoDigitsAndOtherCharactersRaise)
{
    // The text is read as one long number and the remainder after division by 97 is returned: 97
    // leaves 0 and 100 leaves 3. Letters count from A = 10 to Z = 35, so "Z9" is read as 359, and
    // 359 - 3 x 97 = 68.
    EXPECT_EQ(TestModulo97(QStringLiteral("97")), 0);
    EXPECT_EQ(TestModulo97(QStringLiteral("100")), 3);
    EXPECT_EQ(TestModulo97(QStringLiteral("A")), 10);  // "10"
    EXPECT_EQ(TestModulo97(QStringLiteral("Z9")), 68); // 359 mod 97
    try {
        TestModulo97(QStringLiteral("12a"));
        // Reached only if nothing was thrown. Without this line a function that accepted the
        // letter would pass the test.
        ADD_FAILURE() << "no error for a lower-case letter";
    } catch (const EConvertError& e) {
        // The message quotes the whole input, not just the character that could not be read.
        EXPECT_EQ(e.Message(), QStringLiteral("TestModulo97(12a): invalid data"));
    }
}

TEST(SepaAccountChecks, BankCodesAndCreditorIdentifiers)
{
    struct Case {
        const char* Text;
        bool Bic;
        bool Creditor;
    };
    // A bank code has 8 or 11 characters once blanks at the ends are removed. A creditor
    // identifier has exactly 19, begins with two letters and two digits, and is not trimmed. Check
    // digits of 00 are accepted, so the form is tested and not the remainder.
    const Case cases[] = {
        {"ABNANL2A", true, false},
        {" ABNANL2A ", true, false},  // blanks at either end do not count
        {"ABNANL2AXXX", true, false}, // 11 characters
        {"ABNANL2", false, false},    // 7
        {"ABNANL2AXX", false, false}, // 10
        {"NL00ZZZ123456780000", false, true},
        {"nl00zzz123456780000", false, true},   // letters of either case
        {"NL00ZZZ12345678000", false, false},   // 18 characters
        {"NL00ZZZ1234567800000", false, false}, // 20
        {"N100ZZZ123456780000", false, false},  // a digit where the country is
        {"NLA0ZZZ123456780000", false, false},  // a letter where the check digits are
        {" NL00ZZZ123456780000", false, false}, // the country code must come first
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidBIC(QString::fromLatin1(c.Text)), c.Bic) << c.Text;
        EXPECT_EQ(IsValidCreditorID(QString::fromLatin1(c.Text)), c.Creditor) << c.Text;
    }
}

TEST(SepaText, KeepsTheSepaCharacterSetWithoutAccents)
{
    struct Case {
        const char* Text;
        const char* Sepa;
    };
    // Accented letters lose their accent; characters without a plain letter are dropped and not
    // replaced. In "Müller & Söhne" the ampersand goes but the blanks around it stay, which leaves
    // two in a row.
    const Case cases[] = {
        {"Müller & Söhne", "Muller  Sohne"},
        {"Ærø Straße", "r Strae"}, // no plain letter behind these
        {"a(b)c+d,e-f.g/h:i?j 0-9", "a(b)c+d,e-f.g/h:i?j 0-9"},
        {"O'Brien <x> \"q\" ;*_=", "OBrien x q "},
        {"Zoë Ångström", "Zoe Angstrom"},
    };
    // The inputs hold accented letters and are decoded as UTF-8. The expected texts are plain
    // ASCII, so Latin-1 is enough for them.
    for (const Case& c : cases)
        EXPECT_EQ(SepaText(QString::fromUtf8(c.Text)), QString::fromLatin1(c.Sepa)) << c.Text;
}

TEST_F(SepaFileTest, ThreeDebitsMakeTheGoldenCollectionFile)
{
    TOrvaneSepa sepa;
    Organiser(sepa);
    ThreeDebits(sepa);
    const QByteArray bytes = sepa.AsBytes();
    EXPECT_EQ(bytes, Golden("pain.008.xml"));
    EXPECT_EQ(XmlError(bytes), QString());

    // Count and sum appear twice, in the group header and in the batch. With one batch in the file
    // they have to agree: 10.00 + 12.50 + 7.25 = 29.75.
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/GrpHdr/NbOfTxs"), "3");
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/GrpHdr/CtrlSum"), "29.75");
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/PmtInf/NbOfTxs"), "3");
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/PmtInf/CtrlSum"), "29.75");
    EXPECT_EQ(sepa.NumTransactions, 3);
    EXPECT_EQ(sepa.TotalAmount, Currency::FromRaw(297500));
    // The ampersand of the organiser's name is escaped where the name is written as entered, so the file
    // stays well-formed and the bank reads the name back whole.
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/PmtInf/Cdtr/Nm"), "T.C. Groen & Wit");
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/PmtInf/CdtrSchmeId/Nm"), "T.C. Groen & Wit");
    // The initiating party's name goes through the reduction to the SEPA character set, so the
    // ampersand is gone and two blanks remain. The creditor's names above keep it.
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/GrpHdr/InitgPty/Nm"), "T.C. Groen  Wit");
}

TEST_F(SepaFileTest, OnlyTheNamedBanksGetNotProvidedAsDebtorAgent)
{
    struct Case {
        TBankType Bank;
        bool NotProvided;
    };
    for (const Case& c :
         {Case{btOther, false}, Case{btABNAMRO, true}, Case{btLanschot, true}, Case{btRegiobank, true}}) {
        TOrvaneSepa sepa;
        Organiser(sepa);
        sepa.Bank = c.Bank;
        ThreeDebits(sepa);
        const TXMLNode* agent = sepa.XmlRoot()->SelectSingleNode(
            QStringLiteral("CstmrDrctDbtInitn/PmtInf/DrctDbtTxInf/DbtrAgt/FinInstnId"));
        // The pointer is used in both branches below, so a missing element has to end the test
        // here.
        ASSERT_TRUE(agent) << c.Bank;
        if (c.NotProvided) {
            EXPECT_EQ(agent->NodeAsString(QStringLiteral("Othr\\Id")), "NOTPROVIDED") << c.Bank;
            // With a child element present the agent has no text of its own, unlike in the other
            // branch.
            EXPECT_EQ(agent->EncodedText(), QString()) << c.Bank;
        } else {
            // For other banks the element is still written, without children and with a single
            // blank as its text.
            EXPECT_EQ(agent->Nodes().Count(), 0);
            EXPECT_EQ(agent->EncodedText(), " ");
        }
        EXPECT_EQ(XmlError(sepa.AsBytes()), QString()) << c.Bank;
    }
}

TEST_F(SepaFileTest, SequenceTypesAreWrittenByTheirCodes)
{
    struct Case {
        TSEPASequenceType Type;
        const char* Code;
    };
    // The last case casts a value outside the enumeration. It has to fall back to RCUR, so the
    // file does not end up without a sequence code.
    for (const Case& c : {Case{seqtypeOneOff, "OOFF"}, Case{seqTypeFirst, "FRST"}, Case{seqtypeRecurring, "RCUR"},
                          Case{TSEPASequenceType(-1), "RCUR"}}) {
        TOrvaneSepa sepa;
        Organiser(sepa);
        // Must be set before AddIncassoHeader(), which writes the code. No debit and no finalizing
        // step is needed to read it back.
        sepa.SequenceType = c.Type;
        sepa.InitIncassoXML();
        sepa.AddIncassoHeader();
        EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/PmtInf/PmtTpInf/SeqTp"), QLatin1String(c.Code));
    }
}

TEST_F(SepaFileTest, ALongOrganiserNameIsCutOnlyWhereTheFileLimitsIt)
{
    TOrvaneSepa sepa;
    Organiser(sepa);
    const QString name = QStringLiteral("Tennisvereniging De Lange Naam Hoofddorp"); // 40 characters
    ASSERT_EQ(name.length(), 40);
    sepa.MyAccountName = name;
    sepa.BatchName = QStringLiteral("Batch met een naam die langer is dan vijfendertig");
    ThreeDebits(sepa);
    // Only the initiating party's name is cut to 35 characters. The creditor's name and the name
    // in the scheme identification keep all 40.
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/GrpHdr/InitgPty/Nm"), name.left(35));
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/PmtInf/Cdtr/Nm"), name);
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/PmtInf/CdtrSchmeId/Nm"), name);
    // The batch name becomes the identification of the batch and is cut to 35 characters as well.
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/PmtInf/PmtInfId"), sepa.BatchName.left(35));
}

TEST_F(SepaFileTest, DebitTextsAreReducedAndCut)
{
    TOrvaneSepa sepa;
    Organiser(sepa);
    sepa.InitIncassoXML();
    sepa.AddIncassoHeader();
    sepa.AddIncasso(QStringLiteral("Müller & Söhne"), QStringLiteral("NL02ABNA0123456789"), Currency(5),
                    QStringLiteral("M123456789012345678901234567890-LONGCODE"),
                    QStringLiteral("12A. Müller & Söhne Open Kampioenschap van Nederland"),
                    QStringLiteral("P12-20261215143005 & meer tekst die te lang is"), EncodeDate(2026, 1, 31));
    const char* debit = "CstmrDrctDbtInitn/PmtInf/DrctDbtTxInf/";
    // The joined path is a temporary that lives until At() has returned, so the pointer from
    // constData() stays valid during the call.
    const auto in = [&](const char* rest) { return At(sepa, (QByteArray(debit) + rest).constData()); };
    EXPECT_EQ(in("Dbtr/Nm"), "Muller  Sohne");
    // The text is reduced first and cut to 35 characters afterwards. In the other order the
    // ampersand would still take up a place when cutting, and the result would be one character
    // shorter.
    EXPECT_EQ(in("RmtInf/Ustrd"), QStringLiteral("12A. Muller  Sohne Open Kampioensch"));
    // The cut falls just after a blank, and that blank is kept: the result is not trimmed again.
    EXPECT_EQ(in("PmtId/EndToEndId"), QStringLiteral("P12-20261215143005  meer tekst die "));
    // An M, thirty digits and "-LON" make 35 characters, so the end of the code is lost for an ID
    // this long.
    EXPECT_EQ(in("DrctDbtTx/MndtRltdInf/MndtId"), QStringLiteral("M123456789012345678901234567890-LON"));
    EXPECT_EQ(in("DrctDbtTx/MndtRltdInf/DtOfSgntr"), "2026-01-31");
    EXPECT_EQ(in("InstdAmt"), "5.00");
    EXPECT_EQ(sepa.XmlRoot()
                  ->SelectSingleNode(QStringLiteral("CstmrDrctDbtInitn/PmtInf/DrctDbtTxInf/InstdAmt"))
                  ->AttributeAsString(QStringLiteral("Ccy")),
              "EUR");
}

TEST_F(SepaFileTest, AmountsHaveTwoDecimalsAndAPoint)
{
    struct Case {
        int64_t Raw;
        const char* Text;
    };
    // Installs a comma for decimals and a point for thousands while the test runs. The file must
    // not follow these settings, or the amounts would come out as "12,50".
    ScopedFormatSettings comma([] {
        TFormatSettings fs = TFormatSettings::Invariant();
        fs.DecimalSeparator = QLatin1Char(',');
        fs.ThousandSeparator = QLatin1Char('.');
        return fs;
    }());
    // The raw values have four decimals and are rounded to two, not cut: 12345 is 1.2345 and gives
    // 1.23, while 12355 is 1.2355 and gives 1.24. The large amount shows that no thousands
    // separator is written.
    for (const Case& c : {Case{0, "0.00"}, Case{125000, "12.50"}, Case{12345678900, "1234567.89"}, Case{12345, "1.23"},
                          Case{12355, "1.24"}}) {
        TOrvaneSepa sepa;
        Organiser(sepa);
        sepa.InitIncassoXML();
        sepa.AddIncassoHeader();
        sepa.AddIncasso(QStringLiteral("A"), QStringLiteral("NL02ABNA0123456789"), Currency::FromRaw(c.Raw),
                        QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("P"), EncodeDate(2026, 1, 1));
        sepa.FinalizeIncasso();
        EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/PmtInf/DrctDbtTxInf/InstdAmt"), QLatin1String(c.Text)) << c.Raw;
        // With a single debit the control sum has to equal its amount, including the rounding.
        EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/GrpHdr/CtrlSum"), QLatin1String(c.Text)) << c.Raw;
    }
}

TEST_F(SepaFileTest, ANewHeaderRestartsTheCountsAtTheClocksTime)
{
    TOrvaneSepa sepa;
    Organiser(sepa);
    ThreeDebits(sepa);
    // Moves the clock before the second document is started, so a time left over from the first
    // one would show up in the message ID below.
    Clock.Set(QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)));
    sepa.InitIncassoXML();
    sepa.AddIncassoHeader();
    // The same object is used again after three debits. Counts and totals must start from zero, or
    // the second file would report the debits of the first.
    EXPECT_EQ(sepa.NumTransactions, 0);
    EXPECT_EQ(sepa.TotalAmount, Currency());
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/GrpHdr/MsgId"), "message-id-20270102030405");
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/GrpHdr/CreDtTm"), "2027-01-02T03:04:05");
    // Finalizing without debits is allowed and writes a count of 0 and a sum of "0.00" instead of
    // leaving the elements out.
    sepa.FinalizeIncasso();
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/GrpHdr/NbOfTxs"), "0");
    EXPECT_EQ(At(sepa, "CstmrDrctDbtInitn/PmtInf/CtrlSum"), "0.00");
}

TEST_F(SepaFileTest, TwoTransfersMakeTheGoldenCreditTransferFile)
{
    TOrvaneSepa sepa;
    Organiser(sepa);
    // The transfer file is built in the same order as the collection file, but with its own set of
    // calls: start, header, payments, finalize.
    sepa.InitPaymentXML();
    sepa.AddPaymentHeader();
    sepa.AddPayment(QStringLiteral("Jörg Müller"), QStringLiteral("NL02ABNA0123456789"), Currency::FromRaw(1000000),
                    QStringLiteral("Prijzengeld finale & halve finale"));
    sepa.AddPayment(QStringLiteral("Anna de Vries"), QStringLiteral("DE89370400440532013000"),
                    Currency::FromRaw(505000), QStringLiteral("Prijzengeld kwartfinale"));
    sepa.FinalizePayment();
    const QByteArray bytes = sepa.AsBytes();
    EXPECT_EQ(bytes, Golden("pain.001.xml"));
    EXPECT_EQ(XmlError(bytes), QString());
    EXPECT_EQ(At(sepa, "CstmrCdtTrfInitn/GrpHdr/NbOfTxs"), "2");
    // 100.00 + 50.50 = 150.50. The total is still kept in the object, even though the transfer
    // file does not print it as a control sum.
    EXPECT_EQ(sepa.TotalAmount, Currency::FromRaw(1505000));
    // The transfer file has no control sums, nor a count in its batch.
    EXPECT_EQ(At(sepa, "CstmrCdtTrfInitn/GrpHdr/CtrlSum"), "<missing>");
    EXPECT_EQ(At(sepa, "CstmrCdtTrfInitn/PmtInf/NbOfTxs"), "<missing>");
}
