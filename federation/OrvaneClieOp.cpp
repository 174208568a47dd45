/*
 * Assembles a ClieOp03 batch as lines of 50 characters in Lines. MakeClieOpHeader comes first,
 * because it resets the totals and writes the batch records; AddIncasso or AddBetaling then
 * appends the records of one transaction and counts it, and MakeClieOpFooter writes the totals
 * gathered so far. The account, names, processing date and batch type must be filled in before the
 * header. The small helpers give a field its exact width, since a reader finds it by its position
 * in the record.
 */
#include "federation/OrvaneClieOp.h"

#include "platform/rtl/Encoding.h"
#include "platform/system/Services.h"

namespace {
constexpr int KRecordLength = 50;
constexpr int64_t KHashModulus = 10000000000LL; // 10^10: the hash total keeps ten digits

// At least ten digits are formed, then the rightmost `width` are kept.
QString Number(int64_t value, int width)
{
    // With width 4, 123 becomes "0000000123" and then "0123", while 12345 loses its first digit
    // and gives "2345".
    return QString::number(value).rightJustified(10, QLatin1Char('0')).right(width);
}

// The amount in cents, zero-padded; a wider amount keeps its rightmost digits.
QString AmountText(Currency value, int width)
{
    QString cents = value.ToString(2);
    // An amount of 12.50 becomes "1250", so at width 12 the field reads "000000001250".
    cents.remove(QLatin1Char('.'));
    cents.remove(QLatin1Char(','));
    return cents.rightJustified(width, QLatin1Char('0')).right(width);
}

QString Text(const QString& value, int width)
{
    // The last argument cuts a longer text to the width; without it one long name would shift the
    // fields after it.
    return value.leftJustified(width, QLatin1Char(' '), true);
}

// Day, month and two-digit year: day 5 of month 3 in 2031 gives "050331".
QString DateText(TDateTime value)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(value, y, m, d);
    return QStringLiteral("%1%2%3")
        .arg(d, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(y % 100, 2, 10, QLatin1Char('0'));
}

// The record code and variant, the fields, then blanks up to the record length.
QString Record(const char* code, const QString& fields)
{
    return Text(QLatin1String(code) + fields, KRecordLength);
}
} // namespace

bool ClieOpAccountNumber(const QString& text, int64_t& number)
{
    bool ok = false;
    number = text.trimmed().toLongLong(&ok);
    if (!ok)
        number = 0;
    return number != 0;
}

void TClieOp::MakeClieOpHeader()
{
    BatchNumber = 1;
    TransactionCount = 0;
    TotalAmount = Currency();
    TotalAccount = 0;
    const TDateTime today = Date();
    Lines << Record("0001A", DateText(today) + QStringLiteral("CLIEOP03") + QStringLiteral("OWNID") +
                                 Number(DayOf(today), 2) + QStringLiteral("01") + QStringLiteral("1"));
    Lines << Record("0010B", QLatin1String(ClieopType == 0 ? "10" : "00") + Number(MyAccount, 10) +
                                 Number(BatchNumber, 4) + QStringLiteral("EUR"));
    Lines << Record("0020A", Text(GeneralDescription, 32));
    Lines << Record("0030B", QStringLiteral("1") + DateText(ProcessingDate) + Text(CompanyName, 35) +
                                 QLatin1String(Test ? "T" : "P"));
}

// Adds both accounts of the transaction to the hash total, ours included. The modulo drops what
// exceeds ten digits: 9999999999 plus 2 leaves 1.
void TClieOp::CountTransaction(Currency amount, int64_t account)
{
    ++TransactionCount;
    TotalAmount += amount;
    TotalAccount = (TotalAccount + account + MyAccount) % KHashModulus;
}

void TClieOp::AddIncasso(const QString& Customer, Currency Amount, int64_t Account, const QString& City,
                         const QString& CustomerID, const QString& Description)
{
    CountTransaction(Amount, Account);
    // The account that is debited stands first: here the customer's, in AddBetaling ours.
    Lines << Record("0100A",
                    QStringLiteral("1001") + AmountText(Amount, 12) + Number(Account, 10) + Number(MyAccount, 10));
    Lines << Record("0110B", Text(Customer, 35));
    if (!City.trimmed().isEmpty())
        Lines << Record("0113B", Text(City, 35));
    Lines << Record("0150A", Text(CustomerID, 16));
    Lines << Record("0160A", Text(Description, 32));
}

void TClieOp::AddBetaling(const QString& Customer, Currency Amount, int64_t Account, const QString& /*City*/,
                          const QString& CustomerID, const QString& Description)
{
    CountTransaction(Amount, Account);
    Lines << Record("0100A",
                    QStringLiteral("0005") + AmountText(Amount, 12) + Number(MyAccount, 10) + Number(Account, 10));
    // A payment names the customer after the description, where a collection puts the name before
    // it.
    Lines << Record("0150A", Text(CustomerID, 16));
    Lines << Record("0160A", Text(Description, 32));
    Lines << Record("0170B", Text(Customer, 35));
}

void TClieOp::MakeClieOpFooter()
{
    Lines << Record("9990A", AmountText(TotalAmount, 18) + Number(TotalAccount, 10) + Number(TransactionCount, 7));
    Lines << Record("9999A", QString());
}

QByteArray TClieOp::AsBytes() const
{
    QString text;
    for (const QString& line : Lines)
        text += line + QStringLiteral("\r\n");
    return TEncoding::ANSI().GetBytes(text);
}
