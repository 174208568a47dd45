/*
 * Turns contracts into SOAP 1.1 messages and back, driven by the element tables of the contract
 * types, so that a new contract type needs no code here. WriteSoapRequest lays out envelope, body
 * and operation element and lets TSoapWriter recurse through the argument contracts. ReadSoapReply
 * walks the same layers with TSoapReader, gathers a fault or a result, reads the message to its
 * end, and only then decides what to throw or return. Writer and reader each hold a single stream
 * whose position all their methods share, so the order of calls is the order of the XML.
 */
#include "federation/FederationSoap.h"

#include <QLatin1StringView>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <limits>
#include <optional>

namespace {
const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// Serves the nil attribute in both directions: Nil writes it and IsNil looks it up by this URI,
// whatever prefix the sender chose.
const QString kInstanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Appends to the caller's byte array through W and keeps only a reference to the namespaces, so
// both must outlive the writer.
class TSoapWriter {
  public:
    TSoapWriter(QByteArray& out, const TSoapNamespaces& namespaces) : W(&out), N(namespaces) {}

    // The xsi prefix has to be declared on an enclosing element first; otherwise the stream writer
    // invents a prefix and declares it at the nil element itself.
    void Nil(const QString& uri, const QString& name)
    {
        W.writeStartElement(uri, name);
        W.writeAttribute(kInstanceNs, QStringLiteral("nil"), QStringLiteral("true"));
        W.writeEndElement();
    }

    // Recurses with Elements: the element's own name stands in the namespace the caller gives,
    // while its children take the namespace of the contract's type.
    void Contract(const QString& uri, const QString& name, const TContract& contract)
    {
        W.writeStartElement(uri, name);
        Elements(contract);
        W.writeEndElement();
    }

    // Writes the values in table order. Value(i), Elements[i] and ElementNames[i] describe the
    // same element, so the tables must stay parallel.
    void Elements(const TContract& contract)
    {
        const TContractType& type = contract.Type();
        const QString& uri = N.Uri(type.Namespace);
        for (size_t i = 0; i < type.Elements.size(); ++i) {
            const TElementType& e = type.Elements[i];
            const TContract::TValue& v = contract.Value(int(i));
            // Only an optional element can be left out. A required one is written even if it was
            // never set, because the message must show it in some form.
            if (e.Optional && !v.Specified)
                continue;
            const QString& name = type.ElementNames[i];
            // Nil wins over any value the element still holds, whatever its type.
            if (v.Nil) {
                Nil(uri, name);
                continue;
            }
            switch (e.Type) {
            // There is no test for a missing text here: an empty string goes out as an empty
            // element, which is not the same as nil.
            case TXsdType::String:
            case TXsdType::Guid:
                W.writeTextElement(uri, name, v.Text);
                break;
            case TXsdType::Int:
            case TXsdType::Short:
            case TXsdType::Byte:
                W.writeTextElement(uri, name, QString::number(v.Number));
                break;
            case TXsdType::Boolean:
                // Number doubles as the flag; Element stores 1 or 0, and any other non-zero value
                // would also be written as true.
                W.writeTextElement(uri, name, v.Number ? QStringLiteral("true") : QStringLiteral("false"));
                break;
            case TXsdType::DateTime:
            case TXsdType::Decimal:
                // Text already holds the XML form and is written as it is. Present, not the text,
                // decides whether there is a value.
                if (v.Present)
                    W.writeTextElement(uri, name, v.Text);
                else
                    Absent(e, uri, name);
                break;
            case TXsdType::Contract:
                if (v.Object)
                    Contract(uri, name, *v.Object);
                else
                    Absent(e, uri, name);
                break;
            // The wrapper stands in the namespace of the outer type, the items in that of their
            // own type under its XmlName. An empty list gives an empty wrapper rather than nil,
            // and null items are passed over.
            case TXsdType::ContractArray: {
                W.writeStartElement(uri, name);
                const QString& itemUri = N.Uri(e.Contract->Namespace);
                for (const auto& item : v.Items)
                    if (item)
                        Contract(itemUri, e.Contract->XmlName, *item);
                W.writeEndElement();
                break;
            }
            // The values 3 and 7 become a wrapper holding two elements named int, both in the
            // Arrays namespace and not in that of the contract.
            case TXsdType::IntArray: {
                W.writeStartElement(uri, name);
                const QString& itemUri = N.Uri(TSoapNamespace::Arrays);
                for (int n : v.Ints)
                    W.writeTextElement(itemUri, QStringLiteral("int"), QString::number(n));
                W.writeEndElement();
                break;
            }
            }
        }
    }

    // A required element without a value: nil where the element allows it, else empty.
    void Absent(const TElementType& e, const QString& uri, const QString& name)
    {
        if (e.Nillable)
            Nil(uri, name);
        else
            W.writeEmptyElement(uri, name);
    }

    // Call it while the start tag of the outermost element is still open: the declarations then
    // hold for everything inside and are not repeated further down.
    void DeclarePrefixes()
    {
        for (TSoapNamespace ns : {TSoapNamespace::Service, TSoapNamespace::TournamentManagement,
                                  TSoapNamespace::DataExchange, TSoapNamespace::Arrays})
            W.writeNamespace(N.Uri(ns), TSoapNamespaces::Prefix(ns));
    }

    QXmlStreamWriter W;
    const TSoapNamespaces& N;
};

// Collects what a fault says while the reply is still being read. Both pointers stay null when the
// detail is missing, unknown or nil.
struct TFault {
    QString Code;
    QString String;
    std::unique_ptr<TContract> Fatal;
    std::unique_ptr<TContract> NonFatal;
};

// Pull reader with one rule for its element methods: they are entered on a start element and leave
// on the matching end element. The loops over readNextStartElement depend on it; a method that
// stopped early or read too far would make its caller take children for siblings or end its loop
// too soon.
class TSoapReader {
  public:
    TSoapReader(const QByteArray& reply, const TSoapNamespaces& namespaces) : R(reply), N(namespaces) {}

    // Since this never returns, Boolean can end in it without a return value.
    [[noreturn]] void Fail(const QString& why) const { throw EDOMParseError(why); }

    bool Is(const QString& uri, QLatin1StringView name) const { return R.namespaceUri() == uri && R.name() == name; }

    // Ask before reading on, as the attributes belong to the current start element. A missing
    // attribute compares as empty and so counts as not nil.
    bool IsNil() const
    {
        const QStringView nil = R.attributes().value(kInstanceNs, QStringLiteral("nil"));
        return nil == QLatin1StringView("true") || nil == QLatin1StringView("1");
    }

    // A child element inside the text is an error for readElementText and so ends in
    // EDOMParseError, as does a broken message.
    QString Text()
    {
        const QString text = R.readElementText();
        if (R.hasError())
            Fail(R.errorString());
        return text;
    }

    // Both bounds are allowed values. With 0 and 255, " 42 " gives 42, while "256", "-1" and an
    // empty element all fail; an empty element is never taken for zero.
    qint64 Number(qint64 low, qint64 high)
    {
        const QString name = R.name().toString();
        bool ok = false;
        const qint64 n = Text().trimmed().toLongLong(&ok);
        if (!ok || n < low || n > high)
            Fail(QStringLiteral("The element %1 holds no valid number.").arg(name));
        return n;
    }

    // Accepts the four XML Schema spellings after trimming. The comparison is case-sensitive, so
    // "True" fails.
    bool Boolean()
    {
        const QString name = R.name().toString();
        const QString text = Text().trimmed();
        if (text == QLatin1StringView("true") || text == QLatin1StringView("1"))
            return true;
        if (text == QLatin1StringView("false") || text == QLatin1StringView("0"))
            return false;
        Fail(QStringLiteral("The element %1 holds no valid boolean.").arg(name));
    }

    // At the start of the element that holds the contract; absent when it is nil.
    std::unique_ptr<TContract> Contract(const TContractType& type)
    {
        if (IsNil()) {
            R.skipCurrentElement();
            return nullptr;
        }
        auto contract = MakeContract(type);
        const QString& uri = N.Uri(type.Namespace);
        // Index of the last element recognised, handed to IndexOf with the next name; skipped
        // elements leave it unchanged.
        int last = -1;
        while (R.readNextStartElement()) {
            // A known name in a foreign namespace counts as unknown and is skipped, not refused.
            const int index = R.namespaceUri() == uri ? type.IndexOf(R.name(), last) : -1;
            if (index < 0) {
                R.skipCurrentElement(); // an element the service added later
                continue;
            }
            Element(*contract, index);
            last = index;
        }
        return contract;
    }

    // Fills one value of the contract from the current element. A value with the wrong form or out
    // of range throws, which abandons the whole message.
    void Element(TContract& contract, int index)
    {
        const TElementType& e = contract.Type().Elements[size_t(index)];
        if (IsNil()) {
            // An element that cannot be nil and comes so carries nothing: it stays unspecified, so that it is
            // never written back without a value.
            if (e.Nillable)
                contract.Assign(index, e.Type).Nil = true;
            // The nil element must still be consumed, or the loop in Contract would go on inside
            // it.
            R.skipCurrentElement();
            return;
        }
        TContract::TValue& v = contract.Assign(index, e.Type);
        switch (e.Type) {
        case TXsdType::String:
        case TXsdType::Guid:
            // Kept untrimmed, because blanks may belong to the text; the numbers, booleans, dates
            // and decimals are trimmed.
            v.Text = Text();
            break;
        case TXsdType::Int:
            v.Number = Number(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
            break;
        case TXsdType::Short:
            v.Number = Number(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
            break;
        case TXsdType::Byte:
            // Read as unsigned: 200 is accepted, -1 is not.
            v.Number = Number(0, 255);
            break;
        case TXsdType::Boolean:
            v.Number = Boolean() ? 1 : 0;
            break;
        case TXsdType::DateTime:
        case TXsdType::Decimal:
            // The text is not parsed here. Setting Present makes Elements write it back instead of
            // treating it as absent.
            v.Text = Text().trimmed();
            v.Present = true;
            break;
        case TXsdType::Contract:
            v.Object = Contract(*e.Contract);
            break;
        case TXsdType::ContractArray: {
            const QString& itemUri = N.Uri(e.Contract->Namespace);
            const QString& itemName = e.Contract->XmlName;
            while (R.readNextStartElement()) {
                if (R.namespaceUri() != itemUri || R.name() != itemName) {
                    R.skipCurrentElement();
                    continue;
                }
                // A nil item comes back as a null pointer and is dropped: of three items with a
                // nil in the middle two remain, so positions in Items need not match those in the
                // message.
                if (auto item = Contract(*e.Contract))
                    v.Items.push_back(std::move(item));
            }
            break;
        }
        case TXsdType::IntArray: {
            const QString& itemUri = N.Uri(TSoapNamespace::Arrays);
            while (R.readNextStartElement()) {
                if (Is(itemUri, QLatin1StringView("int")))
                    v.Ints.push_back(
                        int(Number(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
                else
                    R.skipCurrentElement();
            }
            break;
        }
        }
    }

    // Up to the root element. A document type declaration could declare entities, so a message with one is
    // refused.
    void Prolog()
    {
        while (!R.atEnd()) {
            const QXmlStreamReader::TokenType token = R.readNext();
            if (token == QXmlStreamReader::DTD)
                Fail(QStringLiteral("The reply holds a document type declaration."));
            if (token == QXmlStreamReader::StartElement)
                break;
        }
        // atEnd is also true after an error, so leaving the loop does not by itself mean that a
        // root element was found.
        if (R.hasError())
            Fail(R.errorString());
    }

    // The loops over readNextStartElement simply stop when the message breaks off, as if the
    // element had ended. Reading on to the end brings such an error to light, so call this before
    // using anything that was read.
    void Rest()
    {
        while (!R.atEnd())
            R.readNext();
        if (R.hasError())
            Fail(R.errorString());
    }

    // The direct children are matched by local name alone, since SOAP 1.1 leaves them unqualified;
    // the contracts inside the detail must be in the Fault namespace.
    void Fault(TFault& fault)
    {
        const QString faultNs = N.Uri(TSoapNamespace::Fault);
        while (R.readNextStartElement()) {
            if (R.name() == QLatin1StringView("faultcode"))
                fault.Code = Text().trimmed();
            else if (R.name() == QLatin1StringView("faultstring"))
                fault.String = Text();
            else if (R.name() == QLatin1StringView("detail")) {
                while (R.readNextStartElement()) {
                    if (Is(faultNs, QLatin1StringView("FatalFaultContract")))
                        fault.Fatal = Contract(FatalFaultContractType());
                    else if (Is(faultNs, QLatin1StringView("NonFatalFaultContract")))
                        fault.NonFatal = Contract(NonFatalFaultContractType());
                    else
                        R.skipCurrentElement();
                }
            } else
                R.skipCurrentElement();
        }
    }

    // For an operation named Ping the result element is PingResult. If it is missing, the result
    // keeps its defaults, false and a null contract, and that is no error here.
    void Response(const TSoapOperation& operation, TSoapResult& result)
    {
        const QString resultUri = N.Uri(operation.ResultNamespace);
        const QString resultName = QLatin1StringView(operation.Name) + QStringLiteral("Result");
        while (R.readNextStartElement()) {
            if (operation.Result == TSoapResultKind::None || R.namespaceUri() != resultUri || R.name() != resultName) {
                R.skipCurrentElement();
                continue;
            }
            if (operation.Result == TSoapResultKind::Boolean) {
                // A nil boolean leaves the default false; reading it as text would fail on the
                // empty content.
                if (IsNil())
                    R.skipCurrentElement();
                else
                    result.Boolean = Boolean();
            } else {
                result.Contract = Contract(*operation.ResultType);
            }
        }
    }

    QXmlStreamReader R;
    const TSoapNamespaces& N;
};

// Also true for a reply of no bytes at all. The four characters are the ones XML counts as white
// space.
bool IsBlankReply(const QByteArray& reply)
{
    return std::all_of(reply.begin(), reply.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

QString StatusText(long status)
{
    return QStringLiteral("The federation server answered with HTTP status %1.").arg(status);
}
} // namespace

QByteArray TSoapOperation::Action() const
{
    return "urn:" + QByteArray(Name);
}

QByteArray WriteSoapRequest(const TSoapOperation& operation, const std::vector<TSoapArgument>& arguments,
                            const TSoapNamespaces& namespaces)
{
    // Checked before anything is written, as the loop below uses the argument's index for
    // Parameters too.
    if (arguments.size() != operation.Parameters.size())
        throw Exception(QStringLiteral("%1 takes %2 arguments.")
                            .arg(QLatin1StringView(operation.Name))
                            .arg(operation.Parameters.size()));
    QByteArray out;
    TSoapWriter w(out, namespaces);
    w.W.writeStartDocument();
    // Declared before a start element is open, so the stream writer holds both declarations back
    // and puts them on Envelope.
    w.W.writeNamespace(kEnvelopeNs, QStringLiteral("soap"));
    w.W.writeNamespace(kInstanceNs, QStringLiteral("xsi"));
    w.W.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    w.DeclarePrefixes();
    w.W.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    w.W.writeStartElement(namespaces.Uri(TSoapNamespace::Service), QLatin1StringView(operation.Name));
    for (size_t i = 0; i < arguments.size(); ++i) {
        const TSoapParameter& p = operation.Parameters[i];
        const TSoapArgument& a = arguments[i];
        const QString uri = namespaces.Uri(p.Namespace);
        const QString name = QLatin1StringView(p.Name);
        // Only contracts can go as nil. Every other argument is text in its final form, and an
        // empty one gives an empty element.
        if (p.Type == TXsdType::Contract) {
            if (a.Contract)
                w.Contract(uri, name, *a.Contract);
            else if (p.Nillable)
                w.Nil(uri, name);
            else
                w.W.writeEmptyElement(uri, name);
        } else {
            w.W.writeTextElement(uri, name, a.Text);
        }
    }
    // Closes the operation element, Body and Envelope in one go; the bytes are no complete
    // document before this.
    w.W.writeEndDocument();
    return out;
}

QByteArray WriteSoapContract(const char* element, TSoapNamespace ns, const TContract& contract,
                             const TSoapNamespaces& namespaces)
{
    QByteArray out;
    TSoapWriter w(out, namespaces);
    w.W.writeNamespace(kInstanceNs, QStringLiteral("xsi"));
    // With no element open yet, these declarations wait for the root element that Contract starts
    // below. Contract also closes that root, so no end of document is needed.
    for (TSoapNamespace each : {TSoapNamespace::Service, TSoapNamespace::TournamentManagement,
                                TSoapNamespace::DataExchange, TSoapNamespace::Arrays})
        w.W.writeNamespace(namespaces.Uri(each), TSoapNamespaces::Prefix(each));
    w.Contract(namespaces.Uri(ns), QLatin1StringView(element), contract);
    return out;
}

TSoapResult ReadSoapReply(const TSoapOperation& operation, const QByteArray& reply, long status,
                          const TSoapNamespaces& namespaces)
{
    // A blank body has to be caught before parsing, or a bare status 503 would surface as an XML
    // error instead of an HTTP error.
    if (IsBlankReply(reply)) {
        if (status != 200)
            throw ESOAPHTTPException(StatusText(status), 0, status);
        throw EDOMParseError(QStringLiteral("The federation server sent an empty reply."));
    }
    TSoapReader r(reply, namespaces);
    r.Prolog();
    if (!r.R.isStartElement() || !r.Is(kEnvelopeNs, QLatin1StringView("Envelope")))
        r.Fail(QStringLiteral("The reply is no SOAP envelope."));
    std::optional<TFault> fault;
    TSoapResult result;
    bool answered = false;
    const QString responseName = QLatin1StringView(operation.Name) + QStringLiteral("Response");
    while (r.R.readNextStartElement()) {
        if (!r.Is(kEnvelopeNs, QLatin1StringView("Body"))) {
            r.R.skipCurrentElement();
            continue;
        }
        while (r.R.readNextStartElement()) {
            // The first fault or answer in the body decides; whatever follows it is skipped.
            if (!fault && !answered && r.Is(kEnvelopeNs, QLatin1StringView("Fault"))) {
                fault.emplace();
                r.Fault(*fault);
            } else if (!fault && !answered && r.R.namespaceUri() == namespaces.Uri(TSoapNamespace::Service) &&
                       r.R.name() == responseName) {
                // Set on the response element itself, so an operation without a result, or with an
                // empty response, still counts as answered.
                answered = true;
                r.Response(operation, result);
            } else {
                r.R.skipCurrentElement();
            }
        }
    }
    // The whole reply must be well-formed before any of it counts, a fault included.
    r.Rest();
    // The fault comes before the status because SOAP 1.1 sends faults with HTTP status 500;
    // testing the status first would lose the server's message. A fatal detail goes ahead of a
    // non-fatal one if both came.
    if (fault) {
        if (fault->Fatal)
            throw FatalFaultContract(fault->Fatal->String("Message"), fault->Fatal->String("ReferenceId"), fault->Code);
        if (fault->NonFatal)
            throw NonFatalFaultContract(fault->NonFatal->String("Message"), int(fault->NonFatal->Int("Type")),
                                        fault->Code);
        throw ERemotableException(fault->String, fault->Code);
    }
    // Reached only without a fault: even a complete answer is discarded when it comes with a
    // status such as 500.
    if (status != 200)
        throw ESOAPHTTPException(StatusText(status), 0, status);
    if (!answered)
        r.Fail(QStringLiteral("The reply does not answer %1.").arg(QLatin1StringView(operation.Name)));
    return result;
}

std::unique_ptr<TContract> ReadSoapContract(const TContractType& type, const QByteArray& xml,
                                            const TSoapNamespaces& namespaces)
{
    TSoapReader r(xml, namespaces);
    r.Prolog();
    if (!r.R.isStartElement())
        r.Fail(QStringLiteral("The message holds no element."));
    auto contract = r.Contract(type);
    // Without this a message cut off halfway would return a partly filled contract instead of
    // failing.
    r.Rest();
    return contract;
}
