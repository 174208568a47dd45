#pragma once
// The client of the federation's tournament-management service: SOAP 1.1 over verified HTTPS. A feature
// makes a TOrvaneHTTPRIO, gets the service interface from GetTournamentManagementServiceContract, fills the
// credentials with MakeClientCredentials and calls. Every failure arrives as one of the exceptions of
// FederationSoap.h, which the features tell apart in this order: FatalFaultContract, NonFatalFaultContract,
// EDOMParseError, ERemotableException, any other Exception.
#include "federation/FederationSoap.h"

#include <functional>
#include <memory>
#include <optional>

// The user name of the last successful federation request of this run; kept in memory only.
QString& FederationUserName();

// The service address: zj.ini [QVF] "ServiceURL". An address of the host alone gets the service's path.
// Only an https address counts; anything else is treated as not configured and gives an empty text.
QString FederationServiceAddress();
// Says where the address is set: the full name of the program's zj.ini, its section and key.
QString ServiceNotConfiguredText();
// Raised instead of sending anything when no service address is configured.
ZJ_DECLARE_EXCEPTION(EServiceNotConfigured, Exception)
// Raised by a call the user cancelled while it waited; its reply, should one still come, is thrown away.
ZJ_DECLARE_EXCEPTION(EServiceCallCancelled, Exception)

// What the window that runs service calls does while one waits (the calling thread's events keep flowing
// meanwhile): WaitBegins gets the function that cancels the wait, WaitEnds follows when the wait is over.
class TServiceCallWaiter {
  public:
    virtual ~TServiceCallWaiter() = default;
    virtual void WaitBegins(std::function<void()> cancel) = 0;
    virtual void WaitEnds() = 0;
};
// The waiter of the calls from now on; none lets the events flow unchecked. The last one set is used.
void SetServiceCallWaiter(TServiceCallWaiter* waiter);
TServiceCallWaiter* ServiceCallWaiter();

inline constexpr const char* kServicePath = "/TournamentManagement.Gateway/TournamentManagementServices.svc";
inline constexpr int kDefaultTransportTimeoutMs = 60000;
inline constexpr int kFederationTimeoutMs = 600000;
// A decoded reply above this is refused as a transport error.
inline constexpr qint64 kMaxFederationReplyBytes = qint64(512) * 1024 * 1024;

// The HTTP transport of a remote-interface object.
struct THTTPReqResp {
    int SendTimeout = kDefaultTransportTimeoutMs;
    int ConnectTimeout = kDefaultTransportTimeoutMs;
    int ReceiveTimeout = kDefaultTransportTimeoutMs;
    // Advertises gzip and deflate and inflates such a reply before it is read.
    bool AcceptCompressed = false;
    qint64 MaxReplyBytes = kMaxFederationReplyBytes;
};

// A remote-interface object: the endpoint and the transport. A call runs on a worker thread while the
// calling thread waits in an event loop, so that windows stay live; the worker touches no model, database
// or window, only the request's bytes and the reply's contracts. A wait the waiter cancels ends at once
// with EServiceCallCancelled: the worker is left to finish on its own and its reply goes nowhere.
class THTTPRIO {
  public:
    THTTPRIO() = default;
    virtual ~THTTPRIO() = default;
    THTTPRIO(const THTTPRIO&) = delete;
    THTTPRIO& operator=(const THTTPRIO&) = delete;

    QString URL;
    THTTPReqResp HTTPWebNode;

    // Sends the request of the operation and reads its reply (both off the calling thread).
    TSoapResult Invoke(const TSoapOperation& operation, const std::vector<TSoapArgument>& arguments,
                       const TSoapNamespaces& namespaces);
};

// The program's remote-interface object: time-outs of 600000 ms each way, gzip and deflate replies.
class TOrvaneHTTPRIO : public THTTPRIO {
  public:
    TOrvaneHTTPRIO();
};

// The 34 operations in the interface's order.
const std::vector<TSoapOperation>& TournamentManagementOperations();
// Raises Exception for a name that is no operation.
const TSoapOperation& TournamentManagementOperation(const char* name);

// The service interface. It holds its remote-interface object; the object ends with the last holder.
class TournamentManagementServiceContract {
  public:
    TournamentManagementServiceContract(std::shared_ptr<THTTPRIO> rio, const QString& namespaceHost);

    THTTPRIO& RIO() const { return *FRIO; }
    const TSoapNamespaces& Namespaces() const { return FNamespaces; }
    TSoapResult Invoke(const char* operation, const std::vector<TSoapArgument>& arguments) const;

    using TCredentials = const ClientCredentialsDataContract*;
    using TResult = std::unique_ptr<TContract>;
    TResult myDateTimeTest() const;
    bool IsAlive() const;
    bool IsTournamentDownloadable(TCredentials clientCredentials, const QString& publicTournamentId) const;
    bool IsTournamentDetailDownloadable(TCredentials clientCredentials, const QString& publicTournamentDetailId) const;
    bool IsTieDownloadable(TCredentials clientCredentials, const QString& publicTieId) const;
    TResult VerifyPlayers(TCredentials clientCredentials, const QString& publicTournamentId,
                          const TContract* playersToVerify) const;
    TResult VerifyTournamentPlayers(TCredentials clientCredentials, const QString& publicTournamentId,
                                    const TContract* playersToVerify) const;
    TResult VerifyTournamentDetailPlayers(TCredentials clientCredentials, const QString& publicTournamentDetailId,
                                          const TContract* playersToVerify) const;
    TResult VerifyTiePlayers(TCredentials clientCredentials, const QString& publicTieId,
                             const TContract* playersToVerify) const;
    bool IsTournamentResultsUploadable(TCredentials clientCredentials, const QString& publicTournamentId) const;
    bool IsTournamentDetailResultsUploadable(TCredentials clientCredentials,
                                             const QString& publicTournamentDetailId) const;
    bool IsTieResultsUploadable(TCredentials clientCredentials, const QString& publicTieId) const;
    bool IsTournamentCodeOfConductUploadable(TCredentials clientCredentials, const QString& publicTournamentId) const;
    bool IsTournamentDetailCodeOfConductUploadable(TCredentials clientCredentials,
                                                   const QString& publicTournamentDetailId) const;
    bool IsTieCodeOfConductUploadable(TCredentials clientCredentials, const QString& publicTieId) const;
    TResult GetOfficials(TCredentials clientCredentials) const;
    TResult GetTournament(TCredentials clientCredentials, const QString& publicTournamentId) const;
    TResult GetTournamentDetail(TCredentials clientCredentials, const QString& publicTournamentDetailId) const;
    TResult GetTie(TCredentials clientCredentials, const QString& publicTieId) const;
    TResult GetTournamentRankings(TCredentials clientCredentials, const QString& publicTournamentId,
                                  const TContract* playersFilter) const;
    TResult GetTournamentDetailRankings(TCredentials clientCredentials, const QString& publicTournamentDetailId,
                                        const TContract* playersFilter) const;
    TResult GetTieRankings(TCredentials clientCredentials, const QString& publicTieId,
                           const TContract* playersFilter) const;
    TResult GetPlayerPlayStatuses(TCredentials clientCredentials, const QString& publicTournamentId) const;
    TResult GetTournamentPlayerPlayStatuses(TCredentials clientCredentials, const QString& publicTournamentId) const;
    TResult GetTournamentDetailPlayerPlayStatuses(TCredentials clientCredentials,
                                                  const QString& publicTournamentDetailId) const;
    TResult GetTiePlayerPlayStatuses(TCredentials clientCredentials, const QString& publicTieId) const;
    TResult GetTournamentChangeDelta(TCredentials clientCredentials, const QString& publicTournamentId,
                                     const TXSDateTime& checkPointUtcDateAndTime) const;
    TResult GetTournamentDetailChangeDelta(TCredentials clientCredentials, const QString& publicTournamentDetailId,
                                           const TXSDateTime& checkPointUtcDateAndTime) const;
    TResult GetTieChangeDelta(TCredentials clientCredentials, const QString& publicTieId,
                              const TXSDateTime& checkPointUtcDateAndTime) const;
    void SetTournamentResults(TCredentials clientCredentials, const TContract* tournamentPackage) const;
    void SetTournamentDetailResults(TCredentials clientCredentials, const TContract* tournamentPackage) const;
    void SetTieResults(TCredentials clientCredentials, const TContract* tournamentPackage) const;
    void SetTournamentCodeOfConduct(TCredentials clientCredentials, const TContract* tournamentCodeOfConduct) const;
    void SetTournamentCodeOfConductPayment(TCredentials clientCredentials,
                                           const TContract* tournamentCodeOfConductPayment) const;

  private:
    std::shared_ptr<THTTPRIO> FRIO;
    TSoapNamespaces FNamespaces;
};

// The interface on the remote-interface object given (else on a plain one with the transport's defaults),
// addressed at AAddr, or at the configured service address when AAddr is empty. The service description is
// never fetched: AUseWSDL raises Exception. Raises EServiceNotConfigured when no address is known.
std::shared_ptr<TournamentManagementServiceContract>
GetTournamentManagementServiceContract(bool AUseWSDL = false, const QString& AAddr = QString(),
                                       std::shared_ptr<THTTPRIO> AHTTPRIO = nullptr);

// The application identifier of the edition (1, 2, 3, 4, 6 for editions 1, 2, 6, 7, 8); none in the others.
std::optional<int> FederationApplicationId(int edition);
// Credentials as every feature fills them for the running edition.
std::unique_ptr<ClientCredentialsDataContract> MakeClientCredentials(const QString& userName, const QString& password);
