#pragma once
// SOAP 1.1 messages of the federation service, document style with wrapped parameters: the request body is
// one element named after the operation holding its parameters in order, the reply body one element named
// after the operation and "Response" holding the result element. Operations are rows of a table; one writer
// and one reader serve them all.
#include "federation/FederationContracts.h"
#include "platform/rtl/SysUtils.h"

#include <QByteArray>

struct TSoapParameter {
    const char* Name;
    TXsdType Type; // String, DateTime or Contract
    TSoapNamespace Namespace;
    const TContractType* Contract = nullptr;
    bool Nillable = true;
};

enum class TSoapResultKind { None, Boolean, Contract };

struct TSoapOperation {
    const char* Name;
    std::vector<TSoapParameter> Parameters;
    TSoapResultKind Result = TSoapResultKind::None;
    TSoapNamespace ResultNamespace = TSoapNamespace::Service;
    const TContractType* ResultType = nullptr;
    // "urn:" + the operation's name
    QByteArray Action() const;
};

// One argument per parameter: a text (string, or a dateTime in its XML Schema form) or a contract; a
// missing contract goes as a nil element.
struct TSoapArgument {
    QString Text;
    const TContract* Contract = nullptr;
    static TSoapArgument Of(const QString& text) { return TSoapArgument{text, nullptr}; }
    static TSoapArgument Of(const TContract* contract) { return TSoapArgument{QString(), contract}; }
};

struct TSoapResult {
    bool Boolean = false;
    std::unique_ptr<TContract> Contract;
};

// A SOAP fault that carries no known detail; Message is the fault string.
class ERemotableException : public Exception {
  public:
    ERemotableException(const QString& message, const QString& faultCode) : Exception(message), FFaultCode(faultCode) {}
    const QString& FaultCode() const { return FFaultCode; }
    virtual QString ClassName() const { return QStringLiteral("ERemotableException"); }

  private:
    QString FFaultCode;
};

// A fault whose detail is a FatalFaultContract.
class FatalFaultContract : public ERemotableException {
  public:
    FatalFaultContract(const QString& message, const QString& referenceId, const QString& faultCode)
        : ERemotableException(message, faultCode), ReferenceId(referenceId)
    {
    }
    QString ClassName() const override { return QStringLiteral("FatalFaultContract"); }
    const QString ReferenceId;
};

// A fault whose detail is a NonFatalFaultContract.
class NonFatalFaultContract : public ERemotableException {
  public:
    NonFatalFaultContract(const QString& message, int type, const QString& faultCode)
        : ERemotableException(message, faultCode), Type(type)
    {
    }
    QString ClassName() const override { return QStringLiteral("NonFatalFaultContract"); }
    const int Type;
};

// A reply that is no well-formed SOAP envelope (an error page of a proxy, an empty reply, a DOCTYPE, an
// element of the wrong type).
ZJ_DECLARE_EXCEPTION(EDOMParseError, Exception)

// No connection, a time-out, a refused certificate, an HTTP error status without a fault, a reply too large.
class ESOAPHTTPException : public Exception {
  public:
    ESOAPHTTPException(const QString& message, int curlCode, long status)
        : Exception(message), CurlCode(curlCode), Status(status)
    {
    }
    const int CurlCode;
    const long Status;
};

// The request envelope; the arguments match the operation's parameters one to one.
QByteArray WriteSoapRequest(const TSoapOperation& operation, const std::vector<TSoapArgument>& arguments,
                            const TSoapNamespaces& namespaces);

// Reads a reply body of the operation. A fault raises its exception class whatever the status; otherwise a
// body that is no envelope raises EDOMParseError, and a status other than 200 ESOAPHTTPException.
TSoapResult ReadSoapReply(const TSoapOperation& operation, const QByteArray& reply, long status,
                          const TSoapNamespaces& namespaces);

// Reads a message whose root element, of any name, holds one contract of the type: an upload kept as sent,
// or a result without its envelope. Absent when the root is nil; EDOMParseError as for a reply.
std::unique_ptr<TContract> ReadSoapContract(const TContractType& type, const QByteArray& xml,
                                            const TSoapNamespaces& namespaces);

// Writes one contract as the element name in the namespace.
QByteArray WriteSoapContract(const char* element, TSoapNamespace ns, const TContract& contract,
                             const TSoapNamespaces& namespaces);
