/*
 * Implements a generic record whose shape comes from static element tables instead of a C++ class
 * per contract. A setter turns an element name into an index through the record's TContractType,
 * has Assign compare the element's type and mark the slot as specified, then stores the value; a
 * getter takes the same index and reads the slot. A record keeps a reference to its table, and the
 * tables are function-local statics built on first use, so they can name one another without
 * regard to start-up order. The namespace addresses and prefixes used for the XML form are made
 * here too.
 */
#include "federation/FederationContracts.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QLatin1StringView>
#include <limits>

// The setting is read from disk on each call. A missing, empty or blank entry ends in the same
// fallback, because the default passed is empty and the text is trimmed before the test.
QString FederationNamespaceHost()
{
    const TIniFile ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    const QString host = ini.ReadString(QStringLiteral("QVF"), QStringLiteral("NamespaceHost"), QString()).trimmed();
    return host.isEmpty() ? QStringLiteral("qvf.example") : host;
}

// Host and path are joined as they stand, so a host that ends in a slash would give two. A new
// enumerator needs an address here and a prefix in Prefix, since a slot left out stays an empty
// string.
TSoapNamespaces::TSoapNamespaces(const QString& host)
{
    FUris[size_t(TSoapNamespace::Service)] = host + QStringLiteral("/tournamentmanagementgateway/servicecontracts");
    FUris[size_t(TSoapNamespace::TournamentManagement)] = host + QStringLiteral("/tournamentmanagement/datacontracts");
    FUris[size_t(TSoapNamespace::DataExchange)] =
        host + QStringLiteral("/tennisdataexchangestandards/datacontract/2012/01/01");
    FUris[size_t(TSoapNamespace::Fault)] = host + QStringLiteral("/enterpriseservices/faultcontracts/2009/01/01");
    // The last two addresses belong to the .NET serializer and are the same for every deployment,
    // so the host has no part in them.
    FUris[size_t(TSoapNamespace::Arrays)] = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    FUris[size_t(TSoapNamespace::Serialization)] =
        QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/");
}

QString TSoapNamespaces::Prefix(TSoapNamespace ns)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // namespace without a prefix. The empty return is reached only by a value outside the enum.
    switch (ns) {
    case TSoapNamespace::Service:
        return QStringLiteral("svc");
    case TSoapNamespace::TournamentManagement:
        return QStringLiteral("tm");
    case TSoapNamespace::DataExchange:
        return QStringLiteral("dx");
    case TSoapNamespace::Fault:
        return QStringLiteral("flt");
    case TSoapNamespace::Arrays:
        return QStringLiteral("arr");
    case TSoapNamespace::Serialization:
        return QStringLiteral("ser");
    }
    return QString();
}

// Only the pointer to the name is kept, so it must outlive the type, as a string literal does.
// ElementNames is filled from the member Elements, as the parameter has been moved from by then,
// and keeps the same indexes.
TContractType::TContractType(const char* name, TSoapNamespace ns, std::vector<TElementType> elements)
    : Name(name), Namespace(ns), Elements(std::move(elements)), XmlName(QLatin1StringView(name))
{
    ElementNames.reserve(Elements.size());
    for (const TElementType& e : Elements)
        ElementNames.push_back(QLatin1StringView(e.Name));
}

// Searches from the element behind the given one to the end, then wraps round to the start. With
// after = 2 in a table of seven, the order is 3, 4, 5, 6, 0, 1, 2. Elements in table order are
// thus found at the first comparison, and others are still found. Pass -1 to begin at the first
// element; the second loop then does nothing.
int TContractType::IndexOf(QStringView name, int after) const
{
    const int count = int(ElementNames.size());
    for (int i = after + 1; i < count; ++i)
        if (ElementNames[size_t(i)] == name)
            return i;
    // The element at the given index is included, so a name that occurs twice in a row is found
    // again.
    for (int i = 0; i <= after && i < count; ++i)
        if (ElementNames[size_t(i)] == name)
            return i;
    return -1;
}

// Compares against the char names directly, without building a QString; the names must be Latin-1.
int TContractType::IndexOf(const char* name) const
{
    const QLatin1StringView wanted(name);
    for (size_t i = 0; i < Elements.size(); ++i)
        if (QLatin1StringView(Elements[i].Name) == wanted)
            return int(i);
    return -1;
}

// Milliseconds are always written, so half past nine ends in "09:30:00.000". An invalid value
// gives an empty text.
TXSDateTime TXSDateTime::FromDateTime(const QDateTime& value)
{
    return TXSDateTime{value.toString(Qt::ISODateWithMs)};
}

QDateTime TXSDateTime::AsDateTime() const
{
    return QDateTime::fromString(Text, Qt::ISODateWithMs);
}

// Makes one default slot per table row, so an element's index is valid in both Elements and
// FValues. The type is held by reference and must outlive the record.
TContract::TContract(const TContractType& type) : FType(type), FValues(type.Elements.size()) {}

TContract::~TContract() = default;

int TContract::Index(const char* name) const
{
    const int index = FType.IndexOf(name);
    if (index < 0)
        throw Exception(
            QStringLiteral("%1 has no element %2.").arg(QLatin1StringView(FType.Name), QLatin1StringView(name)));
    return index;
}

// The index is checked: -1 turns into a huge size_t, and at() throws std::out_of_range.
const TContract::TValue& TContract::Value(int index) const
{
    return FValues.at(size_t(index));
}

// The way to a writable slot that the setters share. It clears Nil but keeps the value already
// stored, which is what lets AddItem append to earlier items. A type mismatch throws before the
// slot is touched.
TContract::TValue& TContract::Assign(int index, TXsdType expected)
{
    const TElementType& element = FType.Elements.at(size_t(index));
    // Guid shares the Text field with strings, and short and byte share Number with int, so one
    // setter serves each group. The reverse does not hold: expecting Short does not fit an Int
    // element.
    const bool fits =
        element.Type == expected || (expected == TXsdType::String && element.Type == TXsdType::Guid) ||
        (expected == TXsdType::Int && (element.Type == TXsdType::Short || element.Type == TXsdType::Byte));
    if (!fits)
        throw Exception(QStringLiteral("%1.%2 is of another type.")
                            .arg(QLatin1StringView(FType.Name), QLatin1StringView(element.Name)));
    TValue& value = FValues[size_t(index)];
    value.Specified = true;
    value.Nil = false;
    return value;
}

void TContract::SetString(const char* name, const QString& value)
{
    Assign(Index(name), TXsdType::String).Text = value;
}

// An element that was never set gives an empty text, just like one set to an empty text; Specified
// tells them apart. The same holds for the 0 of Int and the false of Boolean.
QString TContract::String(const char* name) const
{
    return Value(Index(name)).Text;
}

// The limits follow the element's own type: -32768 to 32767 for a short, 0 to 255 for a byte, 32
// bits otherwise. The check comes before Assign, so a refused number leaves the old value and the
// flags as they were.
void TContract::SetInt(const char* name, qint64 value)
{
    const int index = Index(name);
    qint64 low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
    if (FType.Elements[size_t(index)].Type == TXsdType::Short) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
    } else if (FType.Elements[size_t(index)].Type == TXsdType::Byte) {
        low = 0;
        high = 255;
    }
    if (value < low || value > high)
        throw ERangeError(QStringLiteral("%1 is out of range for %2.").arg(value).arg(QLatin1StringView(name)));
    Assign(index, TXsdType::Int).Number = value;
}

qint64 TContract::Int(const char* name) const
{
    return Value(Index(name)).Number;
}

void TContract::SetBoolean(const char* name, bool value)
{
    Assign(Index(name), TXsdType::Boolean).Number = value ? 1 : 0;
}

bool TContract::Boolean(const char* name) const
{
    return Value(Index(name)).Number != 0;
}

void TContract::SetDateTime(const char* name, const TXSDateTime& value)
{
    TValue& v = Assign(Index(name), TXsdType::DateTime);
    v.Text = value.Text;
    v.Present = true;
}

// Present decides, not the text: an element never set gives nullopt, while one set with an empty
// text gives a value holding that text.
std::optional<TXSDateTime> TContract::DateTime(const char* name) const
{
    const TValue& v = Value(Index(name));
    return v.Present ? std::optional<TXSDateTime>(TXSDateTime{v.Text}) : std::nullopt;
}

// The text is stored without passing through a floating-point number, so "1.80" keeps its last
// zero.
void TContract::SetDecimal(const char* name, const TXSDecimal& value)
{
    TValue& v = Assign(Index(name), TXsdType::Decimal);
    v.Text = value.Text;
    v.Present = true;
}

std::optional<TXSDecimal> TContract::Decimal(const char* name) const
{
    const TValue& v = Value(Index(name));
    return v.Present ? std::optional<TXSDecimal>(TXSDecimal{v.Text}) : std::nullopt;
}

// Takes ownership and destroys the contract held before, so pointers and references to the old one
// end here.
void TContract::SetContract(const char* name, std::unique_ptr<TContract> value)
{
    Assign(Index(name), TXsdType::Contract).Object = std::move(value);
}

TContract& TContract::NewContract(const char* name)
{
    const int index = Index(name);
    auto made = MakeContract(*FType.Elements[size_t(index)].Contract);
    // The reference is taken before the pointer is moved away. It stays valid because the move
    // changes only the owner, not the object's address.
    TContract& result = *made;
    Assign(index, TXsdType::Contract).Object = std::move(made);
    return result;
}

// The record keeps ownership of the result, which is null as long as no contract was set.
TContract* TContract::Contract(const char* name) const
{
    return Value(Index(name)).Object.get();
}

// The returned reference survives later additions: when the vector grows it moves the pointers,
// not the contracts they own.
TContract& TContract::AddItem(const char* name)
{
    const int index = Index(name);
    auto item = MakeContract(*FType.Elements[size_t(index)].Contract);
    TContract& added = *item;
    Assign(index, TXsdType::ContractArray).Items.push_back(std::move(item));
    return added;
}

void TContract::AddItem(const char* name, std::unique_ptr<TContract> item)
{
    Assign(Index(name), TXsdType::ContractArray).Items.push_back(std::move(item));
}

// An empty list may mean that the element is absent or that it came without items; Specified tells
// which.
const std::vector<std::unique_ptr<TContract>>& TContract::Items(const char* name) const
{
    return Value(Index(name)).Items;
}

void TContract::SetInts(const char* name, std::vector<int> values)
{
    Assign(Index(name), TXsdType::IntArray).Ints = std::move(values);
}

const std::vector<int>& TContract::Ints(const char* name) const
{
    return Value(Index(name)).Ints;
}

// Types are compared by address, not by name, since two different contracts are both called
// "PlayerDataContract". Credentials get their own class, so that a record made from the table can
// be used through its typed accessors. Another derived class would need its own branch here.
std::unique_ptr<TContract> MakeContract(const TContractType& type)
{
    if (&type == &ClientCredentialsDataContractType())
        return std::make_unique<ClientCredentialsDataContract>();
    return std::make_unique<TContract>(type);
}

ClientCredentialsDataContract::ClientCredentialsDataContract() : TContract(ClientCredentialsDataContractType()) {}

namespace {
// Names for the two flags in the table rows. They are independent: ProviderPlayerId is required
// and nillable at once.
constexpr bool kOptional = true, kRequired = false, kNillable = true, kNotNillable = false;
using T = TXsdType;
} // namespace

// Rows stand in alphabetical order, the default member order of .NET data contracts. The order is
// part of the message format, so a new row goes in its place and not at the end.
const TContractType& ClientCredentialsDataContractType()
{
    static const TContractType type{"ClientCredentialsDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"ApplicationId", T::Int, kOptional, kNotNillable},
                                        {"ApplicationVersion", T::String, kOptional, kNillable},
                                        {"Password", T::String, kOptional, kNillable},
                                        {"UserName", T::String, kOptional, kNillable},
                                    }};
    return type;
}

// ReferenceId is a Guid element, reached through SetString and String.
const TContractType& FatalFaultContractType()
{
    static const TContractType type{"FatalFaultContract",
                                    TSoapNamespace::Fault,
                                    {
                                        {"Message", T::String, kOptional, kNillable},
                                        {"ReferenceId", T::Guid, kOptional, kNotNillable},
                                    }};
    return type;
}

// Type cannot be nil, but it can be left out; Int then gives 0, so ask Specified before relying on
// a 0.
const TContractType& NonFatalFaultContractType()
{
    static const TContractType type{"NonFatalFaultContract",
                                    TSoapNamespace::Fault,
                                    {
                                        {"Message", T::String, kOptional, kNillable},
                                        {"Type", T::Int, kOptional, kNotNillable},
                                    }};
    return type;
}

const TContractType& TestDataContractType()
{
    static const TContractType type{"TestDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"Date1", T::DateTime, kOptional, kNotNillable},
                                        {"Date2", T::DateTime, kOptional, kNotNillable},
                                        {"Date3", T::DateTime, kOptional, kNotNillable},
                                        {"Date4", T::DateTime, kOptional, kNotNillable},
                                    }};
    return type;
}

// ProviderPlayerId is the one required element among the tables here. The XML name is shared with
// the tournament-management player, so only the namespace separates the two.
const TContractType& DataExchangePlayerDataContractType()
{
    static const TContractType type{"PlayerDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"BirthDate", T::DateTime, kOptional, kNillable},
                                        {"BirthYear", T::Short, kOptional, kNillable},
                                        {"CoachNames", T::String, kOptional, kNillable},
                                        {"DoubleHandId", T::Int, kOptional, kNillable},
                                        {"FamilyName", T::String, kOptional, kNillable},
                                        {"GenderId", T::Int, kOptional, kNillable},
                                        {"GivenName", T::String, kOptional, kNillable},
                                        {"HeightImperial", T::String, kOptional, kNillable},
                                        {"HeightMetric", T::Decimal, kOptional, kNillable},
                                        {"InformalFamilyName", T::String, kOptional, kNillable},
                                        {"InformalGivenName", T::String, kOptional, kNillable},
                                        {"LastUpdatedDate", T::DateTime, kOptional, kNillable},
                                        {"NationalityCountryCode", T::String, kOptional, kNillable},
                                        {"PlayHandId", T::Int, kOptional, kNillable},
                                        {"ProviderPlayerId", T::String, kRequired, kNillable},
                                        {"RequesterPlayerId", T::String, kOptional, kNillable},
                                        {"WeightImperial", T::Short, kOptional, kNillable},
                                        {"WeightMetric", T::Decimal, kOptional, kNillable},
                                    }};
    return type;
}

// GenderId is a byte here but a nillable int in the data-exchange player: SetInt with 300 raises
// ERangeError on this record and is accepted on the other.
const TContractType& TournamentManagementPlayerDataContractType()
{
    static const TContractType type{"PlayerDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"BirthDate", T::DateTime, kOptional, kNillable},
                                        {"DataExchangePlayerId", T::Int, kOptional, kNillable},
                                        {"FamilyName", T::String, kOptional, kNillable},
                                        {"GenderId", T::Byte, kOptional, kNotNillable},
                                        {"GivenName", T::String, kOptional, kNillable},
                                        {"NationalityCountryCode", T::String, kOptional, kNillable},
                                        {"PublicPlayerId", T::String, kOptional, kNillable},
                                    }};
    return type;
}

const TContractType& PlayersDataContractType()
{
    static const TContractType type{
        "PlayersDataContract",
        TSoapNamespace::TournamentManagement,
        {
            {"Players", T::ContractArray, kOptional, kNillable, &TournamentManagementPlayerDataContractType()},
        }};
    return type;
}
