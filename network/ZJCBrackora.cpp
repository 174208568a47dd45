/*
 * Sends the live-score server its requests and takes the actions the server sends back. A request
 * is built as a document and goes out either by a blocking exchange on the calling thread or
 * through the link sender, whose answer returns later on the owner's thread. Received actions
 * arrive on a transport thread, which updates the court record or the TV fields and then waits for
 * the main thread to run the window's handler. The court list lock, a lock per court and the mutex
 * CS guard what those threads share. None of them may be held while waiting for the main thread,
 * because the work done there takes them too.
 */
#include "network/ZJCBrackora.h"

#include "foundation/DebugLog.h"
#include "network/LinkSender.h"
#include "network/LivescoreCourtLock.h"
#include "network/TextCodec.h"

#include <QHostInfo>
#include <array>
#include <atomic>
#include <optional>

#define S QStringLiteral

using namespace ZJCommon;

namespace {

// Atomic, so the defaults can be changed while a client is being made elsewhere. The constructor
// reads them once.
std::atomic<int> DefaultLocalPortValue{TZJCBrackora::DefaultLocalPort};
std::atomic<int> DefaultServerPortValue{TZJCBrackora::DefaultServerPort};

// Holds the court list for the scope, so that a list being replaced on the main thread is never read half.
class TCourtListLock {
  public:
    // Lock and Unlock get the same argument; keep the two in step.
    explicit TCourtListLock(TCourts& ACourts) : FCourts(ACourts) { FCourts.Lock(false); }
    ~TCourtListLock() { FCourts.Unlock(false); }
    TCourtListLock(const TCourtListLock&) = delete;
    TCourtListLock& operator=(const TCourtListLock&) = delete;

  private:
    TCourts& FCourts;
};

} // namespace

// Affects clients constructed afterwards only; an existing client keeps the ports it copied in its
// constructor.
void TZJCBrackora::SetDefaultPorts(int ALocalPort, int AServerPort)
{
    DefaultLocalPortValue = ALocalPort;
    DefaultServerPortValue = AServerPort;
}

TZJCBrackora::TZJCBrackora() : FTournament(std::make_unique<TTournament>()), FDevices(std::make_unique<TDevices>())
{
    FClientTypeID = 1;
    SetLocalPort(DefaultLocalPortValue);
    SetServerPort(DefaultServerPortValue);
    // Runs for each sender on the transport's side, which is why the address list it reads has its
    // own mutex.
    SetAcceptPeer([this](const QHostAddress& sender) { return IsServerAddress(sender); });
}

TZJCBrackora::~TZJCBrackora()
{
    // No action may reach the handlers while the tournament and the devices go.
    StopServing();
    // No answer of a request or of the name's look-up may reach a client that is going.
    FSender.reset();
    if (FLookupID >= 0)
        QHostInfo::abortHostLookup(FLookupID);
    FLookupContext.reset();
}

void TZJCBrackora::SetServerName(const QString& AValue)
{
    TZJClient::SetServerName(AValue);
    // An ID is kept only while a look-up is under way, so one that has already answered is not
    // aborted here.
    if (FLookupID >= 0)
        QHostInfo::abortHostLookup(FLookupID);
    FLookupID = -1;
    // The answer of a look-up made for a former name finds its context gone.
    FLookupContext = std::make_unique<QObject>();
    // Copies AValue, since it may run long after this call has returned. An empty list is logged
    // whatever the reason, including the interim one set before a look-up.
    const auto take = [this, AValue](const QList<QHostAddress>& addresses) {
        if (addresses.isEmpty())
            WriteDebugLog(S("Livescore server %1 has no address: no action is accepted").arg(AValue));
        // Taken after the logging, so a sender check waits for the assignment alone.
        std::lock_guard guard(FServerAddressLock);
        FServerAddresses = addresses;
    };
    QHostAddress literal;
    if (literal.setAddress(AValue)) {
        take({literal});
        return;
    }
    // Until the name is resolved no action is accepted.
    take({});
    if (AValue.trimmed().isEmpty())
        return;
    // A failed look-up brings no addresses, so take leaves the list empty and actions stay refused
    // until another name is set.
    FLookupID = QHostInfo::lookupHost(AValue.trimmed(), FLookupContext.get(), [this, take](const QHostInfo& info) {
        FLookupID = -1;
        take(info.addresses());
    });
}

bool TZJCBrackora::IsServerAddress(const QHostAddress& ASender) const
{
    std::lock_guard guard(FServerAddressLock);
    for (const QHostAddress& address : FServerAddresses)
        if (address.isEqual(ASender, QHostAddress::TolerantConversion))
            return true;
    return false;
}

int TZJCBrackora::TVServerState() const
{
    // The state is written on a connection's thread, so even this single integer is read under CS.
    std::lock_guard guard(CS);
    return FTVServerState;
}

// ---------------------------------------------------------------------------------------------------------
// Requests

std::unique_ptr<TLivescoreXml> TZJCBrackora::DefineTournamentRequest(TTournament& ATournament) const
{
    auto request = std::make_unique<TLivescoreXml>(S("DEFINETOURNAMENT"));
    TXMLNode* tournament = request->AddTournament(ATournament.FID, ATournament.FCode, ATournament.FLinkCode,
                                                  ATournament.FName, ATournament.FSportID);
    TXMLNode* courts = request->AddGroup(tournament, S("Courts"));
    // Held until the document is complete. The list lock comes first and each court's lock inside
    // it; keep that order wherever both are taken. Sending happens after the return, with neither
    // held.
    TCourtListLock lock(ATournament.Courts());
    for (TCourt* court : ATournament.Courts()) {
        TItemLock courtLock(*court);
        TXMLNode* node = request->AddGroup(courts, S("Court"));
        request->AddStringItem(node, S("Code"), court->FCode);
        request->AddIntegerItem(node, S("ID"), court->FID);
        request->AddStringItem(node, S("Name"), court->FName);
    }
    return request;
}

// Turns a reply into one number: Result 1 gives 0, and a refusal with ResultCode 5 gives 5. A
// missing reply, a document that is no REPLY, or a refusal without a code gives -1.
int TZJCBrackora::DefineAnswer(const TLivescoreXml& AReply)
{
    TXMLNode* action = AReply.XmlAction();
    if (AReply.IsEmpty() || !action || AReply.GetItemAsString(action, S("ID")) != QLatin1String("REPLY"))
        return -1;
    if (AReply.GetItemAsInteger(action, S("Result")) == 1)
        return 0;
    return AReply.GetItemAsInteger(action, S("ResultCode"), -1);
}

int TZJCBrackora::DefineTournament(TTournament& ATournament)
{
    // A failed exchange still yields a document, an empty one, so the dereference holds and
    // DefineAnswer returns -1.
    return DefineAnswer(*SendAndReceive(*DefineTournamentRequest(ATournament)));
}

// Throws before the caller has touched its own list, which is how a bad reply leaves the old
// devices or courts in place. An exchange that failed arrives as an empty document and ends in one
// of these exceptions too. The group is part of AReply, so keep the reply alive while reading it.
TXMLNode* TZJCBrackora::ListGroup(const TLivescoreXml& AReply, const QString& AGroup) const
{
    TXMLNode* action = AReply.XmlAction();
    if (!action)
        throw Exception(S("No Action Node"));
    if (AReply.GetItemAsString(action, S("ID")) != QLatin1String("REPLY"))
        throw Exception(S("Action is not a Reply Node."));
    if (AReply.GetItemAsInteger(action, S("Result")) != 1)
        throw Exception(S("Action was not succesfull."));
    TXMLNode* group = AReply.GetGroup(action, AGroup);
    if (!group)
        throw Exception(S("No %1 Node").arg(AGroup));
    return group;
}

// Reports failure by exception only; the result is true whenever it returns.
bool TZJCBrackora::GetDevices()
{
    TLivescoreXml request(S("GETDEVICELIST"));
    request.AddActionData(S("SportID"), FTournament->FCode);
    const std::unique_ptr<TLivescoreXml> reply = SendAndReceive(request);
    TXMLNode* devices = ListGroup(*reply, S("Devices"));
    // Cleared only now that ListGroup has accepted the reply. The received-action handlers do not
    // use the devices, so no list lock is taken as it is for the courts.
    FDevices->Clear();
    for (TXMLNode* child : devices->Nodes()) {
        TDevice* device = FDevices->Add();
        device->FCode = reply->GetItemAsString(child, S("Code"));
        device->FName = reply->GetItemAsString(child, S("Name"));
        device->FIP = reply->GetItemAsString(child, S("IP"));
        device->FState = reply->GetItemAsInteger(child, S("State"));
        device->FCourtCode = reply->GetItemAsString(child, S("CourtCode"));
        device->FPower = reply->GetItemAsInteger(child, S("PowerTypeID"));
        device->FBattery = reply->GetItemAsInteger(child, S("BatteryTypeID"));
        device->FBatteryLife = reply->GetItemAsInteger(child, S("BatteryLife"));
    }
    return true;
}

bool TZJCBrackora::GetCourts()
{
    TLivescoreXml request(S("GETCOURTLIST"));
    request.AddActionData(S("TournamentCode"), FTournament->FCode);
    // The exchange is over before TakeCourts locks the list, so a slow server does not block the
    // threads that look up courts.
    TakeCourts(*SendAndReceive(request));
    return true;
}

void TZJCBrackora::TakeCourts(TLivescoreXml& AReply)
{
    // Must stay ahead of the lock and the Clear, since it throws on an unusable reply. A valid but
    // empty group does empty the list.
    TXMLNode* courts = ListGroup(AReply, S("Courts"));
    TCourts& list = FTournament->Courts();
    TCourtListLock lock(list);
    // Court pointers obtained earlier from FindCourt or FindMatch must not be used after this.
    list.Clear();
    for (TXMLNode* child : courts->Nodes())
        list.Add()->LoadFromXML(AReply, child);
}

// Shared by the blocking requests that carry nothing but one court, placed directly under the
// action node.
bool TZJCBrackora::SendCourt(const QString& AAction, TCourt& ACourt)
{
    TLivescoreXml request(AAction);
    ACourt.AddToXML(request, request.XmlAction(), false);
    return SendXml(request);
}

bool TZJCBrackora::ClearCourt(TCourt& ACourt)
{
    return SendCourt(S("CLEARCOURT"), ACourt);
}

// Blocks the caller for the whole exchange. The overload with ADone builds the same request
// separately, so a change to its content belongs in both.
bool TZJCBrackora::SetMatchOnCourt(TCourt& ACourt, bool AOverrideInUse)
{
    TLivescoreXml request(S("SETMATCHONCOURT"));
    request.AddActionData(S("OverrideInUse"), AOverrideInUse);
    ACourt.AddToXML(request, request.XmlAction(), false);
    return SendXml(request);
}

bool TZJCBrackora::SetMatchWalkover(TCourt& ACourt)
{
    return SendCourt(S("SETMATCHWALKOVER"), ACourt);
}

bool TZJCBrackora::SwitchMatchToCourt(const QString& AFromCourtCode, const QString& AToCourtCode)
{
    TLivescoreXml request(S("SWITCHMATCHTOCOURT"));
    request.AddActionData(S("FromCourtCode"), AFromCourtCode);
    request.AddActionData(S("ToCourtCode"), AToCourtCode);
    return SendXml(request);
}

std::unique_ptr<TLivescoreXml> TZJCBrackora::UpdateMatchInformationRequest(TCourt& ACourt) const
{
    auto request = std::make_unique<TLivescoreXml>(S("UPDATEMATCHINFO"));
    // Held while the whole court is written, so that the match, its points and its officials come
    // from the same moment.
    TItemLock lock(ACourt);
    TXMLNode* court = request->AddCourt(request->XmlAction(), ACourt.FCode);
    request->AddIntegerItem(court, S("MatchID"), ACourt.FMatchID);
    request->AddIntegerItem(court, S("Team1Points"), ACourt.FTeam1Points);
    request->AddIntegerItem(court, S("Team2Points"), ACourt.FTeam2Points);
    request->AddOfficial(court, S("Official1"), ACourt.FOfficial1MemberID, ACourt.FOfficial1FirstName, QString(),
                         ACourt.FOfficial1Name, QString(), ACourt.FOfficial1Country, ACourt.FOfficial1NameTypeID);
    request->AddOfficial(court, S("Official2"), ACourt.FOfficial2MemberID, ACourt.FOfficial2FirstName, QString(),
                         ACourt.FOfficial2Name, QString(), ACourt.FOfficial2Country, ACourt.FOfficial2NameTypeID);
    return request;
}

bool TZJCBrackora::UpdateMatchInformation(TCourt& ACourt)
{
    return SendXml(*UpdateMatchInformationRequest(ACourt));
}

bool TZJCBrackora::SetCourtOnDevice(const QString& ACourtCode, const TDevice& ADevice)
{
    TLivescoreXml request(S("SETCOURTONDEVICE"));
    request.AddActionData(S("DeviceCode"), ADevice.FCode);
    request.AddActionData(S("CourtCode"), ACourtCode);
    return SendXml(request);
}

bool TZJCBrackora::UpdateTeamScoreOnCourt(TCourt& ACourt)
{
    TLivescoreXml request(S("UPDATETEAMSCORE"));
    {
        // The inner scope releases the court before SendXml, which may wait as long as the
        // time-outs allow.
        TItemLock lock(ACourt);
        request.AddTeamMatchScore(ACourt.FID, ACourt.FCode, ACourt.FMatchID, ACourt.FTeam1Points, ACourt.FTeam2Points);
    }
    return SendXml(request);
}

std::unique_ptr<TLivescoreXml> TZJCBrackora::NewMatchesOnCourt(bool AOverrideInUse)
{
    auto request = std::make_unique<TLivescoreXml>(S("SETMATCHESONCOURT"));
    request->AddActionData(S("OverrideInUse"), AOverrideInUse);
    return request;
}

// The first court creates the Courts group and later ones join it: three calls give one group
// holding three courts.
void TZJCBrackora::SetMatchesOnCourt_AddCourt(TLivescoreXml& AXml, TCourt& ACourt)
{
    TXMLNode* courts = AXml.GetGroup(AXml.XmlAction(), S("Courts"));
    if (!courts)
        courts = AXml.AddGroup(AXml.XmlAction(), S("Courts"));
    ACourt.AddToXML(AXml, courts, false);
}

// A null document counts as a failed send. Taking the pointer by value frees the document on every
// path.
bool TZJCBrackora::SetMatchesOnCourt_Finalize(std::unique_ptr<TLivescoreXml> AXml)
{
    return AXml && SendXml(*AXml);
}

// The lock covers the search, not the use of the returned pointer. That pointer holds only until
// the list is next replaced, so use it on the thread that replaces the list.
TCourt* TZJCBrackora::FindCourt(int courtID)
{
    TCourtListLock lock(FTournament->Courts());
    return FTournament->Courts().FindCourt(courtID);
}

TCourt* TZJCBrackora::FindMatch(int matchID)
{
    TCourtListLock lock(FTournament->Courts());
    return FTournament->Courts().FindMatch(matchID);
}

void TZJCBrackora::SetMatchesOnCourt_Init(bool overrideInUse)
{
    // A batch begun earlier and not finalized is dropped here without being sent.
    FPendingMatchesOnCourt = NewMatchesOnCourt(overrideInUse);
}

void TZJCBrackora::SetMatchesOnCourt_AddCourt(TCourt& court)
{
    // Without a preceding Init the court is ignored.
    if (FPendingMatchesOnCourt)
        SetMatchesOnCourt_AddCourt(*FPendingMatchesOnCourt, court);
}

bool TZJCBrackora::SetMatchesOnCourt_Finalize()
{
    // The move leaves no pending batch, so a second Finalize without a new Init returns false.
    return SetMatchesOnCourt_Finalize(std::move(FPendingMatchesOnCourt));
}

void TZJCBrackora::SetMatchesOnCourt_Finalize(TSent ADone)
{
    const std::unique_ptr<TLivescoreXml> request = std::move(FPendingMatchesOnCourt);
    if (!request) {
        // With nothing pending, ADone is called before this method returns, not later as for a
        // posted request. Callers must cope with both.
        if (ADone)
            ADone(false);
        return;
    }
    PostXml(*request, std::move(ADone));
}

void TZJCBrackora::ClearCourt(TCourt& ACourt, TSent ADone)
{
    // The court is read now, so changes made to it after this call do not reach the posted
    // request.
    TLivescoreXml request(S("CLEARCOURT"));
    ACourt.AddToXML(request, request.XmlAction(), false);
    PostXml(request, std::move(ADone));
}

void TZJCBrackora::SetMatchOnCourt(TCourt& ACourt, bool AOverrideInUse, TSent ADone)
{
    TLivescoreXml request(S("SETMATCHONCOURT"));
    request.AddActionData(S("OverrideInUse"), AOverrideInUse);
    ACourt.AddToXML(request, request.XmlAction(), false);
    PostXml(request, std::move(ADone));
}

void TZJCBrackora::SetMatchWalkover(TCourt& ACourt, TSent ADone)
{
    TLivescoreXml request(S("SETMATCHWALKOVER"));
    ACourt.AddToXML(request, request.XmlAction(), false);
    PostXml(request, std::move(ADone));
}

void TZJCBrackora::UpdateMatchInformation(TCourt& ACourt, TSent ADone)
{
    PostXml(*UpdateMatchInformationRequest(ACourt), std::move(ADone));
}

namespace {
// One request and its reply's text over the link's thread: empty when none came or it was damaged.
QString ExchangeText(const TFrameExchange& AExchange, const QByteArray& ARequest, const std::atomic<bool>& ACancel)
{
    QByteArray reply;
    // A cancelled exchange looks the same to the callers as one without a reply.
    if (!ExchangeFrameCancellable(AExchange, ARequest, reply, ACancel) || reply.isEmpty())
        return QString();
    TMemoryStream replyStream(reply);
    // The frame bound limits the unpacked text as well, so a small frame cannot expand without
    // end.
    return DecompressText(replyStream, AExchange.MaxFrameSize);
}

// The reply document of a text; the empty document for none.
std::unique_ptr<TLivescoreXml> ReplyOf(const QString& AText)
{
    // Gives an empty document, not null, so callers can dereference the result and let their own
    // checks reject it.
    auto reply = std::make_unique<TLivescoreXml>();
    if (!AText.isEmpty())
        reply->LoadFromString(AText);
    return reply;
}

// The test behind a posted request's answer: a REPLY with Result 1, as for SendXml. It needs
// nothing but the text, so it does not depend on the client.
bool IsCourtReplyOK(const QString& AText)
{
    if (AText.isEmpty())
        return false;
    const std::unique_ptr<TLivescoreXml> reply = ReplyOf(AText);
    TXMLNode* action = reply->XmlAction();
    return !reply->IsEmpty() && action && reply->GetItemAsString(action, S("ID")) == QLatin1String("REPLY") &&
           reply->GetItemAsInteger(action, S("Result")) == 1;
}

QByteArray Packed(const TLivescoreXml& ARequest)
{
    return CompressText(ARequest.AsUnicodeString())->Data();
}
} // namespace

TLinkSender& TZJCBrackora::Sender()
{
    // Made on first use, so a client that sends only blocking requests has none. There is no lock
    // around this; call it on the owner's thread.
    if (!FSender)
        FSender = std::make_unique<TLinkSender>();
    return *FSender;
}

void TZJCBrackora::PostXml(const TLivescoreXml& ARequest, TSent ADone)
{
    // The text and the exchange settings are taken at this point, so ARequest may be destroyed on
    // return and a later change of server does not redirect a request already posted.
    PostPackedExchange(Sender(), ServerExchange(), ARequest.AsUnicodeString(), IsCourtReplyOK, std::move(ADone));
}

bool TZJCBrackora::SignOn(std::function<bool()> AStillAsked, TSignedOn ADone)
{
    const std::unique_ptr<TLivescoreXml> registerRequest = RegisterRequest();
    // ADone is not called in this case; the result false is the only answer.
    if (!registerRequest)
        return false;
    TLivescoreXml courtsRequest(S("GETCOURTLIST"));
    courtsRequest.AddActionData(S("TournamentCode"), FTournament->FCode);
    // All three are packed on the calling thread, so the sender's thread never reads the
    // tournament or its courts.
    const std::array<QByteArray, 3> r{Packed(*registerRequest), Packed(*DefineTournamentRequest(*FTournament)),
                                      Packed(courtsRequest)};
    const TFrameExchange exchange = ServerExchange();
    Sender().Post([this, exchange, r, asked = std::move(AStillAsked),
                   done = std::move(ADone)](const std::atomic<bool>& cancel) {
        // The replies are read here into plain values; the client itself changes on the owner's thread only.
        std::optional<QString> code = RegisteredCode(*ReplyOf(ExchangeText(exchange, r[0], cancel)));
        QString courts;
        int defined = -1;
        // There are three cases: no value leaves FCode as it was, an empty code replaces it but
        // does not count as registered, and a code with text does both and lets the next two
        // requests go.
        const bool registered = code && !code->isEmpty();
        if (registered) {
            defined = DefineAnswer(*ReplyOf(ExchangeText(exchange, r[1], cancel)));
            // Asked for even when the definition was refused; the caller sees the two results
            // separately in Defined and CourtsError.
            courts = ExchangeText(exchange, r[2], cancel);
        }
        // Runs on the owner's thread while the client lives (the sender goes with it).
        return TLinkSender::TOutcome([this, code, registered, defined, courts, asked, done] {
            // The registration is the client's own; the courts and the answers belong to what was asked.
            if (code)
                FCode = *code;
            // Checked after the code is taken and before the courts are. A caller that has moved
            // on to another file keeps its own list and gets no ADone call.
            if (asked && !asked())
                return;
            TSignOn answer;
            answer.Registered = registered;
            answer.Defined = defined;
            if (registered) {
                try {
                    // An empty text becomes an empty document, so a lost reply throws in ListGroup
                    // and its message ends up in CourtsError. Without registration this step is
                    // skipped and CourtsError stays empty, so read Registered first.
                    TakeCourts(*ReplyOf(courts));
                } catch (const Exception& error) {
                    answer.CourtsError = error.Message();
                }
            }
            if (done)
                done(answer);
        });
    });
    return true;
}

int TZJCBrackora::PendingSends() const
{
    // Asking does not create the sender.
    return FSender ? FSender->Pending() : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Received actions

bool TZJCBrackora::HandleAction(const QString& AActionID, bool, TLivescoreXml* ARequest, TLivescoreXml*)
{
    // The flag that asks whether to execute is ignored: the work is done on the first call and the
    // result is always true, so these actions do not wait in the delayed queue. An unknown action
    // is acknowledged as done as well. Failures leave as exceptions, which the transport turns
    // into Result 2.
    if (!ARequest)
        return true;
    if (AActionID == QLatin1String("MATCHFINISHED"))
        MatchFinished(*ARequest);
    else if (AActionID == QLatin1String("SETTVSERVERSTATE"))
        TVServerStateChanged(*ARequest);
    return true;
}

// Works in two steps: the connection's thread loads the reported data into the court record, then
// the main thread finds the court again by its code and calls the handler. A report without a
// court group, or for a court not in the list, ends quietly and is acknowledged.
void TZJCBrackora::MatchFinished(TLivescoreXml& ARequest)
{
    if (!FTournament)
        throw Exception(S("Tournament not defined"));
    TXMLNode* group = ARequest.GetGroup(ARequest.XmlAction(), S("COURT"));
    if (!group)
        return;
    const QString code = ARequest.GetItemAsString(group, S("CODE"));
    {
        // This scope must close before RunInMainThread. The main thread takes the same lock for
        // its own search, and holding it here while waiting would leave each side waiting for the
        // other.
        TCourtListLock lock(FTournament->Courts());
        TCourt* court = FTournament->Courts().FindCourt(code);
        if (!court)
            return;
        court->LoadFromXML(ARequest, group);
    }
    // Held until the main thread is done. If courts A and B finish together, B waits here;
    // otherwise its code could overwrite A's before the main thread read it, and B would be
    // reported twice.
    std::lock_guard handOver(FMatchFinishedHandOver);
    {
        std::lock_guard guard(CS);
        FMatchFinishedOnCourt = code;
    }
    const bool ran = RunInMainThread([this] {
        // With no handler set the work still counts as run, so the server gets a normal
        // acknowledgement.
        if (!FOnMatchFinished || !FTournament)
            return;
        QString courtCode;
        {
            std::lock_guard guard(CS);
            courtCode = FMatchFinishedOnCourt;
        }
        TCourt* court = nullptr;
        // The text -1 marks that no match is being handed over.
        if (courtCode != QLatin1String("-1")) {
            TCourtListLock lock(FTournament->Courts());
            // Searched again by code, because the list may have been replaced since the
            // connection's thread released it. A court that has gone is skipped without an error.
            court = FTournament->Courts().FindCourt(courtCode);
        }
        // The list changes on this thread only, so the court stays while its handlers run.
        if (court)
            DoMatchFinished(*court);
    });
    {
        std::lock_guard guard(CS);
        // Reset whether or not the work ran, before the exception below can leave the method.
        FMatchFinishedOnCourt = S("-1");
    }
    // The server learns that the match was not taken, and may send it again.
    if (!ran)
        throw Exception(S("The finished match could not be handed over"));
}

void TZJCBrackora::TVServerStateChanged(TLivescoreXml& ARequest)
{
    TXMLNode* server = ARequest.GetGroup(ARequest.XmlAction(), S("SERVER"));
    if (!server)
        return;
    {
        // The three values are stored together, so a reader never combines one report's address
        // with another's port. They stay stored even if the hand-over fails, and TVServerState
        // then returns the new state.
        std::lock_guard guard(CS);
        FTVServerState = ARequest.GetItemAsInteger(server, S("State"), 0);
        FTVServerIP = ARequest.GetItemAsString(server, S("ServerIP"));
        FTVServerPort = ARequest.GetItemAsInteger(server, S("ServerPort"), 0);
    }
    // Reports are not serialized as finished matches are. If two arrive close together, both calls
    // may pass the newer values, which suits a state where only the latest counts.
    const bool ran = RunInMainThread([this] {
        if (!FOnTVServerStateChange)
            return;
        int state = 0;
        QString address;
        int port = 0;
        {
            std::lock_guard guard(CS);
            state = FTVServerState;
            address = FTVServerIP;
            port = FTVServerPort;
        }
        // Called on copies with CS released, so the handler may call TVServerState; std::mutex is
        // not recursive and would otherwise block it.
        FOnTVServerStateChange(state, address, port);
    });
    if (!ran)
        throw Exception(S("The TV server state could not be handed over"));
}

// The connection's thread waits while this runs, so a slow handler delays the reply to the server
// and any other finished match.
void TZJCBrackora::DoMatchFinished(TCourt& ACourt)
{
    if (!FOnMatchFinished)
        return;
    try {
        FOnMatchFinished(ACourt);
    } catch (...) {
        // The server's report has been taken; what the window does with it is the window's affair.
    }
}

#undef S
