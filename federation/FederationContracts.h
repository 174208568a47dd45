#pragma once
// The records the federation service exchanges. Each contract is described once by a table of its elements
// (name, type, occurrence, nillable, nested type) and held in a generic record that keeps one value per
// element; one writer and one reader (FederationSoap) serve every contract through those tables.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The namespaces of the service; their addresses depend on the deployment's namespace host.
enum class TSoapNamespace {
    Service,              // the interface, its operation wrappers and plain parameters
    TournamentManagement, // the tournament-management data contracts
    DataExchange,         // the data-exchange contracts
    Fault,                // the fault contracts
    Arrays,               // the serializer's arrays (ArrayOfint)
    Serialization,        // the serializer's base types (guid); the last
};

// The namespace host of the deployment: zj.ini [QVF] "NamespaceHost", else a neutral placeholder.
QString FederationNamespaceHost();
// The addresses of all namespaces for one namespace host, resolved once per message.
struct TSoapNamespaces {
    explicit TSoapNamespaces(const QString& host);
    const QString& Uri(TSoapNamespace ns) const { return FUris[size_t(ns)]; }
    // The fixed prefix the writer gives a namespace.
    static QString Prefix(TSoapNamespace ns);

  private:
    QString FUris[size_t(TSoapNamespace::Serialization) + 1];
};

enum class TXsdType { String, Int, Short, Byte, Boolean, DateTime, Decimal, Guid, Contract, ContractArray, IntArray };

struct TContractType;

struct TElementType {
    const char* Name;
    TXsdType Type;
    bool Optional;
    bool Nillable;
    // The nested contract, or the item type of an array of contracts.
    const TContractType* Contract = nullptr;
};

struct TContractType {
    TContractType(const char* name, TSoapNamespace ns, std::vector<TElementType> elements);
    // The XML name of the complex type; items of an array are elements of this name.
    const char* Name;
    TSoapNamespace Namespace;
    std::vector<TElementType> Elements;
    // The element names as the XML reader and writer take them, made once per type: a master list of
    // fifty thousand players would otherwise convert each name a million times.
    std::vector<QString> ElementNames;
    QString XmlName;
    // -1 when the contract has no element of that name.
    int IndexOf(const char* name) const;
    // The service writes elements in table order, so the one after the last found is tried first.
    int IndexOf(QStringView name, int after) const;
};

// A date and time in its XML Schema form, kept as read so that it is written back unchanged.
struct TXSDateTime {
    QString Text;
    static TXSDateTime FromDateTime(const class QDateTime& value);
    // An invalid QDateTime when the text is no date and time.
    class QDateTime AsDateTime() const;
};

// A decimal kept in its exact decimal form.
struct TXSDecimal {
    QString Text;
};

// One record of a contract type. Optional elements carry a specified flag that every setter sets (also for
// 0, false or an empty text); only specified optional elements are written. A contract owns its nested
// contracts and the items of its arrays.
class TContract {
  public:
    explicit TContract(const TContractType& type);
    virtual ~TContract();
    TContract(const TContract&) = delete;
    TContract& operator=(const TContract&) = delete;

    const TContractType& Type() const { return FType; }
    // Raises Exception for a name the contract does not have: that is a mistake of the calling code.
    int Index(const char* name) const;

    bool Specified(const char* name) const { return Value(Index(name)).Specified; }
    bool Specified(int index) const { return Value(index).Specified; }
    // Came as nil (specified, without a value); every setter clears it.
    bool IsNil(const char* name) const { return Value(Index(name)).Nil; }

    void SetString(const char* name, const QString& value);
    QString String(const char* name) const;
    // int, short and byte elements; a value outside the element's range raises ERangeError.
    void SetInt(const char* name, qint64 value);
    qint64 Int(const char* name) const;
    void SetBoolean(const char* name, bool value);
    bool Boolean(const char* name) const;
    void SetDateTime(const char* name, const TXSDateTime& value);
    std::optional<TXSDateTime> DateTime(const char* name) const;
    void SetDecimal(const char* name, const TXSDecimal& value);
    std::optional<TXSDecimal> Decimal(const char* name) const;
    void SetContract(const char* name, std::unique_ptr<TContract> value);
    // Sets a new empty contract of the element's type and returns it.
    TContract& NewContract(const char* name);
    TContract* Contract(const char* name) const;
    // Arrays of contracts: adding an item specifies the element.
    TContract& AddItem(const char* name);
    void AddItem(const char* name, std::unique_ptr<TContract> item);
    const std::vector<std::unique_ptr<TContract>>& Items(const char* name) const;
    void SetInts(const char* name, std::vector<int> values);
    const std::vector<int>& Ints(const char* name) const;

    // What the writer and the reader use.
    struct TValue {
        bool Specified = false;
        // written back as nil; only nillable elements are read so
        bool Nil = false;
        // string and guid; the XML Schema form of dateTime and decimal
        QString Text;
        qint64 Number = 0;
        // dateTime, decimal: set at all
        bool Present = false;
        std::unique_ptr<TContract> Object;
        std::vector<std::unique_ptr<TContract>> Items;
        std::vector<int> Ints;
    };
    const TValue& Value(int index) const;
    TValue& Assign(int index, TXsdType expected);

  private:
    const TContractType& FType;
    std::vector<TValue> FValues;
};

std::unique_ptr<TContract> MakeContract(const TContractType& type);

// The contracts several operations share.
const TContractType& ClientCredentialsDataContractType();
const TContractType& FatalFaultContractType();
const TContractType& NonFatalFaultContractType();
const TContractType& TestDataContractType();
// "PlayerDataContract" of the data-exchange namespace.
const TContractType& DataExchangePlayerDataContractType();
// "PlayersDataContract" and its "PlayerDataContract" of the tournament-management namespace.
const TContractType& PlayersDataContractType();
const TContractType& TournamentManagementPlayerDataContractType();

// The results and uploads of the operations; the contracts they hold are in FederationContractTypes.h.
const TContractType& PlayerPlayStatusesDataContractType();
const TContractType& OfficialsDataContractV1Type();
const TContractType& TournamentPackageDataContractType();
const TContractType& RankingPackageDataContractType();
const TContractType& ChangeDeltaDataContractType();
const TContractType& TournamentCodeOfConductDataContractType();
const TContractType& TournamentCodeOfConductPaymentDataContractType();

// The credentials every operation but the two service tests carries.
class ClientCredentialsDataContract : public TContract {
  public:
    ClientCredentialsDataContract();
    void SetApplicationId(int value) { SetInt("ApplicationId", value); }
    int ApplicationId() const { return int(Int("ApplicationId")); }
    void SetApplicationVersion(const QString& value) { SetString("ApplicationVersion", value); }
    QString ApplicationVersion() const { return String("ApplicationVersion"); }
    void SetPassword(const QString& value) { SetString("Password", value); }
    QString Password() const { return String("Password"); }
    void SetUserName(const QString& value) { SetString("UserName", value); }
    QString UserName() const { return String("UserName"); }
};
