/*
 * Turns typed calls on the tournament service interface into SOAP requests posted over https, and
 * hands back a flag, a contract or nothing. A typed method gives its operation's name and its
 * arguments; the name is looked up in a table built once, and THTTPRIO::Invoke writes the request,
 * posts it on a worker thread and reads the reply there. RunAndWait keeps the caller's events
 * flowing meanwhile and lets the registered waiter cancel. The waiter and the user name are
 * process-wide statics without a lock. Failures on the worker are carried back and thrown again on
 * the calling thread.
 */
#include "federation/FederationService.h"

#include "online/HttpsTransfer.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLatin1StringView>
#include <QUrl>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

QString& FederationUserName()
{
    // Callers read and write the name through the returned reference. It starts empty, and nothing
    // guards it against use from two threads at once.
    static QString name;
    return name;
}

namespace {
bool IsHttpsAddress(const QString& address)
{
    // Strict mode rejects a malformed address instead of repairing it. An empty text is no valid
    // URL, so a missing setting fails here as well.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(QLatin1StringView("https"), Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

TServiceCallWaiter*& Waiter()
{
    // Handing out a reference to the static lets SetServiceCallWaiter assign through the same
    // function that the readers use.
    static TServiceCallWaiter* waiter = nullptr;
    return waiter;
}

// What the calling thread and the worker share: the worker may outlive a cancelled wait.
struct TWaitState {
    // Guards Abandoned, and is held by the worker while it decides whether to post its quit.
    std::mutex Lock;
    bool Abandoned = false;
    QEventLoop* Loop = nullptr; // touched on the calling thread only
};

// Runs the work off the calling thread and keeps the calling thread's events flowing until it is done;
// false when the waiter cancelled the wait first: `cancel` is then set so that the work gives its peer up,
// and the work ends alone (it must own what it uses).
bool RunAndWait(std::function<void()> work, const std::shared_ptr<std::atomic<bool>>& cancel)
{
    // Without an application object there is no event loop to run, so the work is done in place:
    // it cannot be cancelled through the waiter, and the result is always true.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        work();
        return true;
    }
    // Shared by the worker, the queued quit and the cancel function, since each of them may still
    // exist after this call has returned.
    auto state = std::make_shared<TWaitState>();
    QEventLoop loop;
    // Points at a local of this call, so it has to be cleared before the function returns.
    state->Loop = &loop;
    bool cancelled = false;
    // The work must not let an exception out: one that escapes a std::thread ends the program.
    // Invoke keeps to this by catching everything inside its work.
    std::thread worker([state, app, work = std::move(work)] {
        work();
        std::lock_guard guard(state->Lock);
        // Posted while the lock is held: an abandoned wait no longer has a loop, nor perhaps an application.
        if (!state->Abandoned)
            QMetaObject::invokeMethod(
                app,
                [state] {
                    // Runs as a queued event, so work that ends before loop.exec() starts is not
                    // missed: the event waits until the loop runs, whereas a direct quit() before
                    // exec() would have no effect. Loop is null when the wait has already ended,
                    // and the late event then does nothing.
                    if (state->Loop)
                        state->Loop->quit();
                },
                Qt::QueuedConnection);
    });
    TServiceCallWaiter* waiter = Waiter();
    if (waiter)
        waiter->WaitBegins([state, &cancelled, cancel] {
            // A cancel function kept and called after the wait finds no loop and stops here. This
            // must come before the next line, because `cancelled` is a local captured by reference
            // and is gone by then.
            if (!state->Loop)
                return;
            // Cancelling wins over a reply that arrives at the same moment: once this is set the
            // call reports a cancelled wait, even if the work has just finished.
            cancelled = true;
            cancel->store(true);
            state->Loop->quit();
        });
    loop.exec();
    // Events ran during the loop, so another waiter may have been set, or none. The old pointer is
    // then no longer called, as its object may be gone.
    if (waiter && Waiter() == waiter)
        waiter->WaitEnds();
    // Cleared while the loop still exists, so that neither a quit still in the queue nor a late
    // cancel can reach a destroyed loop.
    state->Loop = nullptr;
    {
        // After this block the worker has either posted its quit already or will see Abandoned and
        // post nothing. Without the lock it could check the flag, be overtaken here and then use
        // an application that is shutting down.
        std::lock_guard guard(state->Lock);
        state->Abandoned = cancelled;
    }
    // A cancelled worker may still be busy with the network, and joining it would hold up the
    // window the user wanted back. Otherwise join waits for the work's real end, even if the loop
    // was ended by something else, and makes everything the worker wrote visible to this thread.
    if (cancelled)
        worker.detach();
    else
        worker.join();
    return !cancelled;
}
} // namespace

void SetServiceCallWaiter(TServiceCallWaiter* waiter)
{
    // Only the pointer is kept, and nothing here deletes it. Whoever sets a waiter must set
    // another one or null before destroying it, since every later call with an application running
    // uses it.
    Waiter() = waiter;
}

TServiceCallWaiter* ServiceCallWaiter()
{
    return Waiter();
}

QString ServiceNotConfiguredText()
{
    // Builds the same path as FederationServiceAddress reads, so the text names the file that is
    // really consulted. The two must be changed together.
    return QStringLiteral("The QVF web service address is not configured. Enter the service's https address as "
                          "\"ServiceURL\" in the section [QVF] of %1.")
        .arg(QDir::toNativeSeparators(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini"))));
}

QString FederationServiceAddress()
{
    const TIniFile ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    // A missing section or key gives the empty default, and trimming removes blanks typed around
    // the value, which the strict check below could refuse.
    QString address = ini.ReadString(QStringLiteral("QVF"), QStringLiteral("ServiceURL"), QString()).trimmed();
    if (!IsHttpsAddress(address))
        return QString();
    const QUrl url(address);
    // Only an address without a path of its own is completed. The closing slash is cut first
    // because kServicePath begins with one: a host followed by "/" would otherwise get two. An
    // address with any longer path is returned as it was entered.
    if (url.path().isEmpty() || url.path() == QLatin1StringView("/")) {
        while (address.endsWith(u'/'))
            address.chop(1);
        address += QLatin1StringView(kServicePath);
    }
    return address;
}

TSoapResult THTTPRIO::Invoke(const TSoapOperation& operation, const std::vector<TSoapArgument>& arguments,
                             const TSoapNamespaces& namespaces)
{
    // A plain http address would send the password in the clear.
    if (!IsHttpsAddress(URL))
        throw EServiceNotConfigured(ServiceNotConfiguredText());
    // Written on the calling thread before the worker starts. The contracts behind the arguments
    // are read here, so the caller has to keep them alive only for the length of the call, even if
    // the wait is cancelled.
    const QByteArray request = WriteSoapRequest(operation, arguments, namespaces);
    THttpPostOptions options;
    // SOAP 1.1 over HTTP requires this header, with the action in quotes.
    options.Headers.append("SOAPAction: \"" + operation.Action() + '"');
    options.AcceptCompressed = HTTPWebNode.AcceptCompressed;
    options.MaxReplyBytes = HTTPWebNode.MaxReplyBytes;
    options.ConnectTimeoutMs = HTTPWebNode.ConnectTimeout;
    // The transfer has a single stall limit for both directions, so the longer of the two applies:
    // 60000 for sending and 600000 for receiving would give 600000.
    options.StallTimeoutMs = std::max(HTTPWebNode.SendTimeout, HTTPWebNode.ReceiveTimeout);
    // A cancelled wait hangs up on the server too, rather than leave the request running to its reply.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // The transfer and RunAndWait hold the same flag: the cancel function sets it and the transfer
    // sees it.
    options.Cancel = cancel;
    // Everything the worker uses is its own: a cancelled wait leaves it running after this call returned.
    struct TCall {
        QString Url;
        QByteArray Request;
        THttpPostOptions Options;
        TSoapOperation Operation;
        TSoapNamespaces Namespaces;
        TSoapResult Result;
        // Carries an exception from the worker to the calling thread; null when the work
        // succeeded.
        std::exception_ptr Failure;
    };
    auto call = std::make_shared<TCall>(TCall{URL, request, options, operation, namespaces, {}, {}});
    // The capture holds a share of the call, so the data lives until both this function and the
    // worker have let go of it.
    const bool finished = RunAndWait([call] {
        try {
            QByteArray reply;
            const THttpResult r = HttpPost(call->Url, call->Request, QStringLiteral("text/xml; charset=utf-8"),
                                           THttpProxy{}, 0, reply, call->Options);
            // The error texts come from the transfer and never hold the request, which carries the password.
            if (!r.Completed())
                throw ESOAPHTTPException(
                    QStringLiteral("The connection to the federation server failed: %1").arg(r.Error), r.CurlCode,
                    r.Status);
            // A completed exchange is read whatever its HTTP status, because SOAP 1.1 sends faults
            // with status 500 and their details are in the body. Only a transfer that did not
            // complete is a connection failure.
            call->Result = ReadSoapReply(call->Operation, reply, r.Status, call->Namespaces);
        } catch (...) {
            call->Failure = std::current_exception();
        }
    }, cancel);
    // Tested before anything else in the call is touched: after a cancelled wait the worker may
    // still be writing Result or Failure, and only a joined worker makes them readable here.
    if (!finished)
        throw EServiceCallCancelled(QStringLiteral("The request to the federation server was cancelled."));
    // Throws the worker's exception again with its original type, which the features rely on to
    // tell the failures apart.
    if (call->Failure)
        std::rethrow_exception(call->Failure);
    // The explicit move is needed: the result is a member of a shared object, not a local, and it
    // holds a contract with a single owner that cannot be copied.
    return std::move(call->Result);
}

// Raises all three limits from the plain transport's 60000 ms to 600000 ms, ten minutes, so the
// stall limit in Invoke becomes ten minutes too. The limit on the reply's size stays at its
// default.
TOrvaneHTTPRIO::TOrvaneHTTPRIO()
{
    // Downloads of the master list and the ranking lists take minutes.
    HTTPWebNode.SendTimeout = kFederationTimeoutMs;
    HTTPWebNode.ConnectTimeout = kFederationTimeoutMs;
    HTTPWebNode.ReceiveTimeout = kFederationTimeoutMs;
    HTTPWebNode.AcceptCompressed = true;
}

namespace {
using T = TXsdType;
using Ns = TSoapNamespace;

// Only the address of the contract's description is stored, so the description must live as long
// as the operation table, which is kept for the whole run.
TSoapParameter Credentials()
{
    return {"clientCredentials", T::Contract, Ns::TournamentManagement, &ClientCredentialsDataContractType()};
}

TSoapParameter Id(const char* name)
{
    return {name, T::String, Ns::Service};
}

TSoapParameter Players(const char* name)
{
    return {name, T::Contract, Ns::TournamentManagement, &PlayersDataContractType()};
}

TSoapParameter CheckPoint()
{
    // The only parameter here that spells out its last field, as false; the others leave it at its
    // default. A date has no contract description, hence the null.
    return {"checkPointUtcDateAndTime", T::DateTime, Ns::Service, nullptr, false};
}

// The yes-or-no questions about one item: credentials first, then a single identifier, with a flag
// as the answer.
TSoapOperation Check(const char* name, const char* id)
{
    return {name, {Credentials(), Id(id)}, TSoapResultKind::Boolean, Ns::Service};
}

// The namespace has to fit the contract type: DataExchange goes with packages and rankings,
// TournamentManagement with the other contracts in the table.
TSoapOperation Download(const char* name, std::vector<TSoapParameter> parameters, Ns ns, const TContractType& type)
{
    return {name, std::move(parameters), TSoapResultKind::Contract, ns, &type};
}

TSoapOperation Upload(const char* name, TSoapParameter what)
{
    // Such an operation has no result to read, so the caller learns of a failure only through an
    // exception.
    return {name, {Credentials(), what}, TSoapResultKind::None};
}

// Lists each operation with its parameters in order. The typed methods pass their arguments by
// position, so a parameter moved or added here needs the same change in the method of that name.
std::vector<TSoapOperation> MakeOperations()
{
    const TContractType& statuses = PlayerPlayStatusesDataContractType();
    const TContractType& package = TournamentPackageDataContractType();
    const TContractType& rankings = RankingPackageDataContractType();
    const TContractType& delta = ChangeDeltaDataContractType();
    // Shared by the operations below so that each identifier is spelled the same everywhere.
    // VerifyPlayers and GetPlayerPlayStatuses take the tournament's identifier too, though their
    // names do not say so.
    const TSoapParameter tournament = Id("publicTournamentId"), detail = Id("publicTournamentDetailId"),
                         tie = Id("publicTieId");
    // Uses the same contract type that GetTournament, GetTournamentDetail and GetTie return, so
    // packages travel in one form both ways.
    const TSoapParameter packageParameter{"tournamentPackage", T::Contract, Ns::DataExchange, &package};
    return {
        Download("myDateTimeTest", {}, Ns::TournamentManagement, TestDataContractType()),
        {"IsAlive", {}, TSoapResultKind::Boolean, Ns::Service},
        Check("IsTournamentDownloadable", "publicTournamentId"),
        Check("IsTournamentDetailDownloadable", "publicTournamentDetailId"),
        Check("IsTieDownloadable", "publicTieId"),
        Download("VerifyPlayers", {Credentials(), tournament, Players("playersToVerify")}, Ns::TournamentManagement,
                 statuses),
        Download("VerifyTournamentPlayers", {Credentials(), tournament, Players("playersToVerify")},
                 Ns::TournamentManagement, statuses),
        Download("VerifyTournamentDetailPlayers", {Credentials(), detail, Players("playersToVerify")},
                 Ns::TournamentManagement, statuses),
        Download("VerifyTiePlayers", {Credentials(), tie, Players("playersToVerify")}, Ns::TournamentManagement,
                 statuses),
        Check("IsTournamentResultsUploadable", "publicTournamentId"),
        Check("IsTournamentDetailResultsUploadable", "publicTournamentDetailId"),
        Check("IsTieResultsUploadable", "publicTieId"),
        Check("IsTournamentCodeOfConductUploadable", "publicTournamentId"),
        Check("IsTournamentDetailCodeOfConductUploadable", "publicTournamentDetailId"),
        Check("IsTieCodeOfConductUploadable", "publicTieId"),
        Download("GetOfficials", {Credentials()}, Ns::TournamentManagement, OfficialsDataContractV1Type()),
        Download("GetTournament", {Credentials(), tournament}, Ns::DataExchange, package),
        Download("GetTournamentDetail", {Credentials(), detail}, Ns::DataExchange, package),
        Download("GetTie", {Credentials(), tie}, Ns::DataExchange, package),
        Download("GetTournamentRankings", {Credentials(), tournament, Players("playersFilter")}, Ns::DataExchange,
                 rankings),
        Download("GetTournamentDetailRankings", {Credentials(), detail, Players("playersFilter")}, Ns::DataExchange,
                 rankings),
        Download("GetTieRankings", {Credentials(), tie, Players("playersFilter")}, Ns::DataExchange, rankings),
        Download("GetPlayerPlayStatuses", {Credentials(), tournament}, Ns::TournamentManagement, statuses),
        Download("GetTournamentPlayerPlayStatuses", {Credentials(), tournament}, Ns::TournamentManagement, statuses),
        Download("GetTournamentDetailPlayerPlayStatuses", {Credentials(), detail}, Ns::TournamentManagement, statuses),
        Download("GetTiePlayerPlayStatuses", {Credentials(), tie}, Ns::TournamentManagement, statuses),
        Download("GetTournamentChangeDelta", {Credentials(), tournament, CheckPoint()}, Ns::TournamentManagement,
                 delta),
        Download("GetTournamentDetailChangeDelta", {Credentials(), detail, CheckPoint()}, Ns::TournamentManagement,
                 delta),
        Download("GetTieChangeDelta", {Credentials(), tie, CheckPoint()}, Ns::TournamentManagement, delta),
        Upload("SetTournamentResults", packageParameter),
        Upload("SetTournamentDetailResults", packageParameter),
        Upload("SetTieResults", packageParameter),
        Upload("SetTournamentCodeOfConduct", {"tournamentCodeOfConduct", T::Contract, Ns::TournamentManagement,
                                              &TournamentCodeOfConductDataContractType()}),
        Upload("SetTournamentCodeOfConductPayment",
               {"tournamentCodeOfConductPayment", T::Contract, Ns::TournamentManagement,
                &TournamentCodeOfConductPaymentDataContractType()}),
    };
}

// The two overloads let the typed methods wrap any argument the same way. Credentials come through
// this one as well, because their pointer converts to one to the base contract.
TSoapArgument A(const TContract* contract)
{
    return TSoapArgument::Of(contract);
}

TSoapArgument A(const QString& text)
{
    return TSoapArgument::Of(text);
}
} // namespace

const std::vector<TSoapOperation>& TournamentManagementOperations()
{
    // Built on the first call, and C++ makes that initialisation thread-safe. The table is never
    // changed afterwards, so references to its entries stay valid for the run.
    static const std::vector<TSoapOperation> operations = MakeOperations();
    return operations;
}

const TSoapOperation& TournamentManagementOperation(const char* name)
{
    // Compares the characters, not the pointers, and minds upper and lower case: "GetTie" is
    // found, "gettie" raises the exception below.
    for (const TSoapOperation& operation : TournamentManagementOperations())
        if (QLatin1StringView(operation.Name) == QLatin1StringView(name))
            return operation;
    throw Exception(QStringLiteral("The federation service has no operation %1.").arg(QLatin1StringView(name)));
}

// The transport must not be null, since Invoke and RIO() dereference it without a test. It is
// shared, so a change to its address or time-outs affects each interface that holds it.
TournamentManagementServiceContract::TournamentManagementServiceContract(std::shared_ptr<THTTPRIO> rio,
                                                                         const QString& namespaceHost)
    : FRIO(std::move(rio)), FNamespaces(namespaceHost)
{
}

TSoapResult TournamentManagementServiceContract::Invoke(const char* operation,
                                                        const std::vector<TSoapArgument>& arguments) const
{
    // The lookup comes first, so a name missing from the table raises its exception before
    // anything is sent.
    return FRIO->Invoke(TournamentManagementOperation(operation), arguments, FNamespaces);
}

using TServiceContract = TournamentManagementServiceContract;

// Like the typed methods below, this one only names its operation and picks the part of the result
// that fits the table's result kind. Contract is moved out of the temporary result, so the caller
// becomes the owner.
TServiceContract::TResult TServiceContract::myDateTimeTest() const
{
    return Invoke("myDateTimeTest", {}).Contract;
}

bool TServiceContract::IsAlive() const
{
    return Invoke("IsAlive", {}).Boolean;
}

bool TServiceContract::IsTournamentDownloadable(TCredentials c, const QString& publicTournamentId) const
{
    // The order is that of the table entry: credentials, then the identifier. Two texts in the
    // wrong order would still compile, so the compiler is no help in a longer list.
    return Invoke("IsTournamentDownloadable", {A(c), A(publicTournamentId)}).Boolean;
}

bool TServiceContract::IsTournamentDetailDownloadable(TCredentials c, const QString& publicTournamentDetailId) const
{
    return Invoke("IsTournamentDetailDownloadable", {A(c), A(publicTournamentDetailId)}).Boolean;
}

bool TServiceContract::IsTieDownloadable(TCredentials c, const QString& publicTieId) const
{
    return Invoke("IsTieDownloadable", {A(c), A(publicTieId)}).Boolean;
}

TServiceContract::TResult TServiceContract::VerifyPlayers(TCredentials c, const QString& publicTournamentId,
                                                          const TContract* playersToVerify) const
{
    // The players' contract stays the caller's; it is read while the request is written and not
    // kept.
    return Invoke("VerifyPlayers", {A(c), A(publicTournamentId), A(playersToVerify)}).Contract;
}

TServiceContract::TResult TServiceContract::VerifyTournamentPlayers(TCredentials c, const QString& publicTournamentId,
                                                                    const TContract* playersToVerify) const
{
    return Invoke("VerifyTournamentPlayers", {A(c), A(publicTournamentId), A(playersToVerify)}).Contract;
}

TServiceContract::TResult TServiceContract::VerifyTournamentDetailPlayers(TCredentials c,
                                                                          const QString& publicTournamentDetailId,
                                                                          const TContract* playersToVerify) const
{
    return Invoke("VerifyTournamentDetailPlayers", {A(c), A(publicTournamentDetailId), A(playersToVerify)}).Contract;
}

TServiceContract::TResult TServiceContract::VerifyTiePlayers(TCredentials c, const QString& publicTieId,
                                                             const TContract* playersToVerify) const
{
    return Invoke("VerifyTiePlayers", {A(c), A(publicTieId), A(playersToVerify)}).Contract;
}

bool TServiceContract::IsTournamentResultsUploadable(TCredentials c, const QString& publicTournamentId) const
{
    return Invoke("IsTournamentResultsUploadable", {A(c), A(publicTournamentId)}).Boolean;
}

bool TServiceContract::IsTournamentDetailResultsUploadable(TCredentials c,
                                                           const QString& publicTournamentDetailId) const
{
    return Invoke("IsTournamentDetailResultsUploadable", {A(c), A(publicTournamentDetailId)}).Boolean;
}

bool TServiceContract::IsTieResultsUploadable(TCredentials c, const QString& publicTieId) const
{
    return Invoke("IsTieResultsUploadable", {A(c), A(publicTieId)}).Boolean;
}

bool TServiceContract::IsTournamentCodeOfConductUploadable(TCredentials c, const QString& publicTournamentId) const
{
    return Invoke("IsTournamentCodeOfConductUploadable", {A(c), A(publicTournamentId)}).Boolean;
}

bool TServiceContract::IsTournamentDetailCodeOfConductUploadable(TCredentials c,
                                                                 const QString& publicTournamentDetailId) const
{
    return Invoke("IsTournamentDetailCodeOfConductUploadable", {A(c), A(publicTournamentDetailId)}).Boolean;
}

bool TServiceContract::IsTieCodeOfConductUploadable(TCredentials c, const QString& publicTieId) const
{
    return Invoke("IsTieCodeOfConductUploadable", {A(c), A(publicTieId)}).Boolean;
}

TServiceContract::TResult TServiceContract::GetOfficials(TCredentials c) const
{
    return Invoke("GetOfficials", {A(c)}).Contract;
}

TServiceContract::TResult TServiceContract::GetTournament(TCredentials c, const QString& publicTournamentId) const
{
    return Invoke("GetTournament", {A(c), A(publicTournamentId)}).Contract;
}

TServiceContract::TResult TServiceContract::GetTournamentDetail(TCredentials c,
                                                                const QString& publicTournamentDetailId) const
{
    return Invoke("GetTournamentDetail", {A(c), A(publicTournamentDetailId)}).Contract;
}

TServiceContract::TResult TServiceContract::GetTie(TCredentials c, const QString& publicTieId) const
{
    return Invoke("GetTie", {A(c), A(publicTieId)}).Contract;
}

TServiceContract::TResult TServiceContract::GetTournamentRankings(TCredentials c, const QString& publicTournamentId,
                                                                  const TContract* playersFilter) const
{
    // The filter is passed on as given, with no test for null here.
    return Invoke("GetTournamentRankings", {A(c), A(publicTournamentId), A(playersFilter)}).Contract;
}

TServiceContract::TResult TServiceContract::GetTournamentDetailRankings(TCredentials c,
                                                                        const QString& publicTournamentDetailId,
                                                                        const TContract* playersFilter) const
{
    return Invoke("GetTournamentDetailRankings", {A(c), A(publicTournamentDetailId), A(playersFilter)}).Contract;
}

TServiceContract::TResult TServiceContract::GetTieRankings(TCredentials c, const QString& publicTieId,
                                                           const TContract* playersFilter) const
{
    return Invoke("GetTieRankings", {A(c), A(publicTieId), A(playersFilter)}).Contract;
}

TServiceContract::TResult TServiceContract::GetPlayerPlayStatuses(TCredentials c,
                                                                  const QString& publicTournamentId) const
{
    // Takes the same parameters and returns the same contract type as
    // GetTournamentPlayerPlayStatuses; only the operation asked for differs.
    return Invoke("GetPlayerPlayStatuses", {A(c), A(publicTournamentId)}).Contract;
}

TServiceContract::TResult TServiceContract::GetTournamentPlayerPlayStatuses(TCredentials c,
                                                                            const QString& publicTournamentId) const
{
    return Invoke("GetTournamentPlayerPlayStatuses", {A(c), A(publicTournamentId)}).Contract;
}

TServiceContract::TResult
TServiceContract::GetTournamentDetailPlayerPlayStatuses(TCredentials c, const QString& publicTournamentDetailId) const
{
    return Invoke("GetTournamentDetailPlayerPlayStatuses", {A(c), A(publicTournamentDetailId)}).Contract;
}

TServiceContract::TResult TServiceContract::GetTiePlayerPlayStatuses(TCredentials c, const QString& publicTieId) const
{
    return Invoke("GetTiePlayerPlayStatuses", {A(c), A(publicTieId)}).Contract;
}

TServiceContract::TResult TServiceContract::GetTournamentChangeDelta(TCredentials c, const QString& publicTournamentId,
                                                                     const TXSDateTime& checkPointUtcDateAndTime) const
{
    // The check point goes out as the text held in the date object, with no conversion to UTC
    // here, so the caller must supply it in UTC as the parameter's name asks.
    return Invoke("GetTournamentChangeDelta", {A(c), A(publicTournamentId), A(checkPointUtcDateAndTime.Text)}).Contract;
}

TServiceContract::TResult
TServiceContract::GetTournamentDetailChangeDelta(TCredentials c, const QString& publicTournamentDetailId,
                                                 const TXSDateTime& checkPointUtcDateAndTime) const
{
    return Invoke("GetTournamentDetailChangeDelta",
                  {A(c), A(publicTournamentDetailId), A(checkPointUtcDateAndTime.Text)})
        .Contract;
}

TServiceContract::TResult TServiceContract::GetTieChangeDelta(TCredentials c, const QString& publicTieId,
                                                              const TXSDateTime& checkPointUtcDateAndTime) const
{
    return Invoke("GetTieChangeDelta", {A(c), A(publicTieId), A(checkPointUtcDateAndTime.Text)}).Contract;
}

void TServiceContract::SetTournamentResults(TCredentials c, const TContract* tournamentPackage) const
{
    // The result is dropped because the operation has none; returning without an exception is the
    // sign of success.
    Invoke("SetTournamentResults", {A(c), A(tournamentPackage)});
}

void TServiceContract::SetTournamentDetailResults(TCredentials c, const TContract* tournamentPackage) const
{
    Invoke("SetTournamentDetailResults", {A(c), A(tournamentPackage)});
}

void TServiceContract::SetTieResults(TCredentials c, const TContract* tournamentPackage) const
{
    Invoke("SetTieResults", {A(c), A(tournamentPackage)});
}

void TServiceContract::SetTournamentCodeOfConduct(TCredentials c, const TContract* tournamentCodeOfConduct) const
{
    Invoke("SetTournamentCodeOfConduct", {A(c), A(tournamentCodeOfConduct)});
}

void TServiceContract::SetTournamentCodeOfConductPayment(TCredentials c,
                                                         const TContract* tournamentCodeOfConductPayment) const
{
    // Here the contract belongs to the TournamentManagement namespace, unlike the packages of the
    // result uploads, which use DataExchange.
    Invoke("SetTournamentCodeOfConductPayment", {A(c), A(tournamentCodeOfConductPayment)});
}

std::shared_ptr<TournamentManagementServiceContract>
GetTournamentManagementServiceContract(bool AUseWSDL, const QString& AAddr, std::shared_ptr<THTTPRIO> AHTTPRIO)
{
    // The calls go to the service address directly; nothing reads the description.
    if (AUseWSDL)
        throw Exception(QStringLiteral("The service description is not used."));
    // An address passed in is used exactly as given: the service path is added only to one read
    // from zj.ini.
    const QString address = AAddr.isEmpty() ? FederationServiceAddress() : AAddr;
    // Covers both sources: an empty text from the settings, and an AAddr that is not https, end in
    // the same exception.
    if (!IsHttpsAddress(address))
        throw EServiceNotConfigured(ServiceNotConfiguredText());
    // The plain object has limits of 60000 ms and does not ask for compressed replies, so long
    // downloads need a TOrvaneHTTPRIO passed in.
    if (!AHTTPRIO)
        AHTTPRIO = std::make_shared<THTTPRIO>();
    // Overwrites the address in the caller's own object. If one transport is given to two
    // interfaces, both use the address set last.
    AHTTPRIO->URL = address;
    return std::make_shared<TournamentManagementServiceContract>(std::move(AHTTPRIO), FederationNamespaceHost());
}

std::optional<int> FederationApplicationId(int edition)
{
    switch (edition) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 6:
        return 3;
    case 7:
        return 4;
    case 8:
        // The identifiers do not follow the edition by a formula: editions 6 and 7 give 3 and 4,
        // but 8 gives 6, so each pair is written out.
        return 6;
    default:
        return std::nullopt;
    }
}

std::unique_ptr<ClientCredentialsDataContract> MakeClientCredentials(const QString& userName, const QString& password)
{
    auto credentials = std::make_unique<ClientCredentialsDataContract>();
    // In an edition without an identifier the field is left as the new contract has it, and the
    // credentials are still made.
    if (const std::optional<int> id = FederationApplicationId(Edition()))
        credentials->SetApplicationId(*id);
    // Gives "2025.3": %d adds no leading zero. The number is fixed here and not read from the
    // running program, so a new release has to change it by hand.
    credentials->SetApplicationVersion(QString::asprintf("%d.%d", 2025, 3));
    credentials->SetUserName(userName);
    credentials->SetPassword(password);
    return credentials;
}
