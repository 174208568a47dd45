/*
 * Builds a SEPA collection or credit transfer as an XML tree and holds the account and text checks
 * that go with it. The calls run in a fixed order: Init makes the document, the header method adds
 * the group header and the one batch node, each transaction is hung under that batch and counted,
 * and Finalize writes the totals into the elements reserved for them. The node pointers are shared
 * between these steps, so a step left out leaves the next one without its parent node.
 */
#include "federation/OrvaneSEPA.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

namespace {
const QString KModuloAlphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString KSepaPunctuation = QStringLiteral(" ()+,-./:?");

bool IsCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool IsAsciiLetter(QChar c)
{
    return IsCapital(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "A" = "10" ... "Z" = "35".
QString IBANCountryDigits(const QString& country)
{
    QString digits;
    // Meant for capitals, which IsValidIBAN tests first: 'N' is 78 - 65 + 10 = 23 and 'L' is 21,
    // so "NL" gives "2321".
    for (QChar c : country)
        digits += QString::number(c.unicode() - 'A' + 10);
    return digits;
}

QString Cut35(const QString& text)
{
    return text.left(35);
}

QString IsoDate(TDateTime value)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(value, y, m, d);
    return QStringLiteral("%1-%2-%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

// Local time without a zone: the banks take the creation time as the organiser's clock shows it.
QString IsoDateTime(TDateTime value)
{
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(value, h, n, s, ms);
    return IsoDate(value) + QStringLiteral("T%1:%2:%3")
                                .arg(h, 2, 10, QLatin1Char('0'))
                                .arg(n, 2, 10, QLatin1Char('0'))
                                .arg(s, 2, 10, QLatin1Char('0'));
}

// Names the document by the moment it is made, down to the second. The prefix of 11 characters and
// the 14 digits make 25, so Cut35 leaves the identifier whole.
QString MessageId(TDateTime value)
{
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(value, y, m, d);
    DecodeTime(value, h, n, s, ms);
    return Cut35(QStringLiteral("message-id-%1%2%3%4%5%6")
                     .arg(y, 4, 10, QLatin1Char('0'))
                     .arg(m, 2, 10, QLatin1Char('0'))
                     .arg(d, 2, 10, QLatin1Char('0'))
                     .arg(h, 2, 10, QLatin1Char('0'))
                     .arg(n, 2, 10, QLatin1Char('0'))
                     .arg(s, 2, 10, QLatin1Char('0')));
}

// Path steps as nested children, each created; the text goes to the last (escaped by the node).
TXMLNode* AddPath(TXMLNode* parent, const QStringList& names, const QString& text = QString())
{
    TXMLNode* node = parent;
    for (const QString& name : names)
        node = node->Nodes().Add(name);
    // The default text is null and leaves the last node without text, so that a caller can hang
    // children under it; an empty text that is not null is still set.
    if (!text.isNull())
        node->SetText(text);
    return node;
}

const char* SequenceCode(TSEPASequenceType type)
{
    switch (type) {
    case seqtypeOneOff:
        return "OOFF";
    case seqTypeFirst:
        return "FRST";
    default:
        return "RCUR";
    }
}
} // namespace

// Works from left to right and keeps just the remainder, so the number may be longer than any
// integer type holds. "A1" spells 101: the letter brings in 1 and then 0, which makes 10, and the
// last digit gives 101 % 97 = 4.
int TestModulo97(const QString& text)
{
    int r = 0;
    for (QChar c : text) {
        int v = KModuloAlphabet.indexOf(c);
        if (v < 0)
            throw EConvertError(QStringLiteral("TestModulo97(%1): invalid data").arg(text));
        // A letter counts as two digits. Its tens digit goes in here without a reduction, which
        // stays small: from a remainder of 96 it gives at most 963.
        if (v > 9) {
            r = r * 10 + v / 10;
            v = v % 10;
        }
        r = (r * 10 + v) % 97;
    }
    return r;
}

bool IsValidIBAN(const QString& iban)
{
    // The length test stands first because it also guards the reads of the first two characters.
    if (iban.length() <= 15 || !IsCapital(iban[0]) || !IsCapital(iban[1]))
        return false;
    const QString rearranged = iban.mid(4) + IBANCountryDigits(iban.left(2)) + iban.mid(2, 2);
    // A blank or a lower-case letter inside the number makes TestModulo97 raise; for a yes-or-no
    // test that simply means no.
    try {
        return TestModulo97(rearranged) == 1;
    } catch (const EConvertError&) {
        return false;
    }
}

bool IsValidBIC(const QString& bic)
{
    const qsizetype n = bic.trimmed().length();
    return n == 8 || n == 11;
}

bool IsValidCreditorID(const QString& id)
{
    return id.trimmed().length() == 19 && IsAsciiLetter(id[0]) && IsAsciiLetter(id[1]) && IsAsciiDigit(id[2]) &&
           IsAsciiDigit(id[3]);
}

// Accents go before the filter runs, so an accented letter stays as its plain letter instead of
// being dropped. A dropped character is not replaced: "Clay & Grass" keeps the two blanks around
// the lost sign.
QString SepaText(const QString& text)
{
    QString kept;
    for (QChar c : RemoveAccents(text))
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || KSepaPunctuation.contains(c))
            kept += c;
    return kept;
}

TOrvaneSepa::TOrvaneSepa() : FormatSettings(TFormatSettings::Invariant()), FXmlDoc(std::make_unique<TSimpleXML>()) {}

TOrvaneSepa::~TOrvaneSepa() = default;

// Uses the separator in FormatSettings, which the constructor sets to the invariant settings, so
// the user's regional settings do not reach the file.
QString TOrvaneSepa::Amount(Currency value) const
{
    QString text = value.ToString(2);
    text.replace(QLatin1Char('.'), FormatSettings.DecimalSeparator);
    return text;
}

// Starts an empty document. The nodes of an earlier one are gone after the clear, so the node
// pointers are set anew or to null here; the count and the total restart later, in AddGroupHeader.
void TOrvaneSepa::InitDocument(const QString& schema, const QString& initiation, bool schemaLocation)
{
    FXmlDoc->Clear();
    FXmlRoot = FXmlDoc->Document()->Nodes().Add(QStringLiteral("Document"));
    FXmlRoot->Attributes().AddAttribute(QStringLiteral("xmlns:xsi"),
                                        QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    FXmlRoot->Attributes().AddAttribute(QStringLiteral("xmlns"), schema);
    if (schemaLocation)
        FXmlRoot->Attributes().AddAttribute(QStringLiteral("xsi:schemaLocation"),
                                            schema + QStringLiteral(" pain.001.001.03.xsd"));
    InitiationNode = FXmlRoot->Nodes().Add(initiation);
    HeaderNode = nullptr;
    FPaymentInformation = nullptr;
}

// The count and the sum are written as placeholders, because the transactions are not known yet;
// creating them now fixes their place in the element order. One reading of the clock serves both
// the identifier and the creation time, so the two agree.
void TOrvaneSepa::AddGroupHeader(bool withControlSum, const QString& initiatingName)
{
    const TDateTime now = Now();
    HeaderNode = InitiationNode->Nodes().Add(QStringLiteral("GrpHdr"));
    HeaderNode->Nodes().Add(QStringLiteral("MsgId"), MessageId(now));
    HeaderNode->Nodes().Add(QStringLiteral("CreDtTm"), IsoDateTime(now));
    HeaderNode->Nodes().Add(QStringLiteral("NbOfTxs"), QStringLiteral("0"));
    if (withControlSum)
        HeaderNode->Nodes().Add(QStringLiteral("CtrlSum"), Amount(Currency()));
    AddPath(HeaderNode, {QStringLiteral("InitgPty"), QStringLiteral("Nm")}, Cut35(initiatingName));
    NumTransactions = 0;
    TotalAmount = Currency();
}

void TOrvaneSepa::CountTransaction(Currency amount)
{
    ++NumTransactions;
    TotalAmount += amount;
}

// Puts the same totals in the group header and in the batch, which is right because a document
// holds one batch. An element the header methods did not create is passed over: a payment file has
// a count in its group header and no sum at all.
void TOrvaneSepa::Finalize()
{
    for (TXMLNode* node : {HeaderNode, FPaymentInformation}) {
        if (!node)
            continue;
        if (TXMLNode* count = node->FindNode(QStringLiteral("NbOfTxs")))
            count->SetText(QString::number(NumTransactions));
        if (TXMLNode* sum = node->FindNode(QStringLiteral("CtrlSum")))
            sum->SetText(Amount(TotalAmount));
    }
}

QByteArray TOrvaneSepa::AsBytes() const
{
    TMemoryStream stream;
    FXmlDoc->SaveToStream(stream);
    return stream.Data();
}

void TOrvaneSepa::InitIncassoXML()
{
    InitDocument(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.02"), QStringLiteral("CstmrDrctDbtInitn"),
                 false);
}

// Needs InitIncassoXML first, and the account, batch, date and sequence fields filled in: they are
// copied into the nodes here, so a later change to them has no effect on the file.
void TOrvaneSepa::AddIncassoHeader()
{
    AddGroupHeader(true, SepaText(MyAccountName));

    TXMLNode* p = InitiationNode->Nodes().Add(QStringLiteral("PmtInf"));
    FPaymentInformation = p;
    p->Nodes().Add(QStringLiteral("PmtInfId"), Cut35(SepaText(BatchName)));
    p->Nodes().Add(QStringLiteral("PmtMtd"), QStringLiteral("DD"));
    p->Nodes().Add(QStringLiteral("NbOfTxs"), QStringLiteral("1"));
    p->Nodes().Add(QStringLiteral("CtrlSum"), Amount(Currency()));
    TXMLNode* type = p->Nodes().Add(QStringLiteral("PmtTpInf"));
    AddPath(type, {QStringLiteral("SvcLvl"), QStringLiteral("Cd")}, QStringLiteral("SEPA"));
    AddPath(type, {QStringLiteral("LclInstrm"), QStringLiteral("Cd")}, QStringLiteral("CORE"));
    type->Nodes().Add(QStringLiteral("SeqTp"), QString::fromLatin1(SequenceCode(SequenceType)));
    p->Nodes().Add(QStringLiteral("ReqdColltnDt"), IsoDate(ProcessingDate));
    AddPath(p, {QStringLiteral("Cdtr"), QStringLiteral("Nm")}, MyAccountName);
    AddPath(p, {QStringLiteral("CdtrAcct"), QStringLiteral("Id"), QStringLiteral("IBAN")}, MyIBAN);
    AddPath(p, {QStringLiteral("CdtrAgt"), QStringLiteral("FinInstnId"), QStringLiteral("BIC")}, MyBIC);
    p->Nodes().Add(QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
    TXMLNode* scheme = p->Nodes().Add(QStringLiteral("CdtrSchmeId"));
    scheme->Nodes().Add(QStringLiteral("Nm"), MyAccountName);
    TXMLNode* other = AddPath(scheme, {QStringLiteral("Id"), QStringLiteral("PrvtId"), QStringLiteral("Othr")});
    other->Nodes().Add(QStringLiteral("Id"), IncassantID);
    AddPath(other, {QStringLiteral("SchmeNm"), QStringLiteral("Prtry")}, QStringLiteral("SEPA"));
}

// Needs AddIncassoHeader first, since the debit hangs under FPaymentInformation, which is null
// until then.
void TOrvaneSepa::AddIncasso(const QString& AccountName, const QString& AccountIBAN, Currency Amount,
                             const QString& MandateId, const QString& Description, const QString& IncassoID,
                             TDateTime SignatureDate)
{
    CountTransaction(Amount);
    TXMLNode* t = FPaymentInformation->Nodes().Add(QStringLiteral("DrctDbtTxInf"));
    AddPath(t, {QStringLiteral("PmtId"), QStringLiteral("EndToEndId")}, Cut35(SepaText(IncassoID)));
    // The parameter Amount hides the method of the same name, hence the explicit this.
    t->Nodes()
        .Add(QStringLiteral("InstdAmt"), this->Amount(Amount))
        ->Attributes()
        .AddAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
    TXMLNode* mandate = AddPath(t, {QStringLiteral("DrctDbtTx"), QStringLiteral("MndtRltdInf")});
    mandate->Nodes().Add(QStringLiteral("MndtId"), Cut35(MandateId));
    mandate->Nodes().Add(QStringLiteral("DtOfSgntr"), IsoDate(SignatureDate));
    TXMLNode* agent = AddPath(t, {QStringLiteral("DbtrAgt"), QStringLiteral("FinInstnId")});
    // The three banks named here get the text in a nested element; for another bank the element
    // holds a single blank.
    if (Bank == btABNAMRO || Bank == btLanschot || Bank == btRegiobank)
        AddPath(agent, {QStringLiteral("Othr"), QStringLiteral("Id")}, QStringLiteral("NOTPROVIDED"));
    else
        agent->SetText(QStringLiteral(" "));
    AddPath(t, {QStringLiteral("Dbtr"), QStringLiteral("Nm")}, SepaText(AccountName));
    AddPath(t, {QStringLiteral("DbtrAcct"), QStringLiteral("Id"), QStringLiteral("IBAN")}, AccountIBAN);
    AddPath(t, {QStringLiteral("RmtInf"), QStringLiteral("Ustrd")}, Cut35(SepaText(Description)));
}

void TOrvaneSepa::FinalizeIncasso()
{
    Finalize();
}

void TOrvaneSepa::InitPaymentXML()
{
    InitDocument(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.03"), QStringLiteral("CstmrCdtTrfInitn"),
                 true);
}

// Must follow InitPaymentXML and come before the first AddPayment: it creates the batch node and
// restarts the totals.
void TOrvaneSepa::AddPaymentHeader()
{
    AddGroupHeader(false, MyAccountName);

    TXMLNode* p = InitiationNode->Nodes().Add(QStringLiteral("PmtInf"));
    FPaymentInformation = p;
    p->Nodes().Add(QStringLiteral("PmtInfId"), Cut35(BatchName));
    p->Nodes().Add(QStringLiteral("PmtMtd"), QStringLiteral("TRF"));
    p->Nodes().Add(QStringLiteral("ReqdExctnDt"), IsoDate(ProcessingDate));
    AddPath(p, {QStringLiteral("Dbtr"), QStringLiteral("Nm")}, MyAccountName);
    AddPath(p, {QStringLiteral("DbtrAcct"), QStringLiteral("Id"), QStringLiteral("IBAN")}, MyIBAN);
    AddPath(p, {QStringLiteral("DbtrAgt"), QStringLiteral("FinInstnId"), QStringLiteral("BIC")}, MyBIC);
}

void TOrvaneSepa::AddPayment(const QString& AccountName, const QString& AccountIBAN, Currency Amount,
                             const QString& Description)
{
    CountTransaction(Amount);
    TXMLNode* t = FPaymentInformation->Nodes().Add(QStringLiteral("CdtTrfTxInf"));
    // The description travels as the end-to-end reference and nowhere else, so its first 35 kept
    // characters are what reaches the file.
    AddPath(t, {QStringLiteral("PmtId"), QStringLiteral("EndToEndId")}, Cut35(SepaText(Description)));
    // AddPath returns the innermost node, so the currency lands on InstdAmt and not on the Amt
    // around it.
    AddPath(t, {QStringLiteral("Amt"), QStringLiteral("InstdAmt")}, this->Amount(Amount))
        ->Attributes()
        .AddAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
    AddPath(t, {QStringLiteral("Cdtr"), QStringLiteral("Nm")}, SepaText(AccountName));
    AddPath(t, {QStringLiteral("CdtrAcct"), QStringLiteral("Id"), QStringLiteral("IBAN")}, AccountIBAN);
}

void TOrvaneSepa::FinalizePayment()
{
    Finalize();
}
