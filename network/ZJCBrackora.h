#pragma once
// The desktop program's client of the live-score server: it defines the tournament and its courts there,
// lists the devices and courts the server knows, puts matches on courts and clears them, and takes the
// server's two calls: a match on a court is finished, and the server's TV server changed state. Both are
// handed to the main thread, where the window's handlers run; the server gets its reply only after that.
//
// Only the configured server may call: actions from any other sender are refused by the transport (no
// reply, a daily-log line), since a forged finished match would pre-fill results and a forged TV server
// state would point the TV feed, with every player's data, at the sender.
#include "network/LivescoreCourts.h"
#include "network/LivescoreTournament.h"
#include "network/ZJClient.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <mutex>

class TLinkSender;

class TZJCBrackora : public TZJClient, public ILivescoreCourts {
  public:
    using TMatchFinishedEvent = std::function<void(const ZJCommon::TCourt& ACourt)>;
    using TTVServerStateChangeEvent = std::function<void(int AState, const QString& AServerIP, int AServerPort)>;

    // The ports a new client listens on and sends to; a check sets others (0 listens on a free port).
    static constexpr int DefaultLocalPort = 9010;
    static constexpr int DefaultServerPort = 9000;
    static void SetDefaultPorts(int ALocalPort, int AServerPort);

    TZJCBrackora();
    ~TZJCBrackora() override;

    // Also resolves the name, without waiting for it: once the look-up is in, only that server's addresses
    // may send actions (none until then).
    void SetServerName(const QString& AValue) override;

    ZJCommon::TTournament& Tournament() { return *FTournament; }
    ZJCommon::TDevices& Devices() { return *FDevices; }
    const TMatchFinishedEvent& OnMatchFinished() const { return FOnMatchFinished; }
    void SetOnMatchFinished(TMatchFinishedEvent AHandler) { FOnMatchFinished = std::move(AHandler); }
    const TTVServerStateChangeEvent& OnTVServerStateChange() const { return FOnTVServerStateChange; }
    void SetOnTVServerStateChange(TTVServerStateChangeEvent AHandler) { FOnTVServerStateChange = std::move(AHandler); }
    // The last state the server reported (0 until then).
    int TVServerState() const;

    // -1 without a usable reply, 0 when the server took the tournament, else the server's ResultCode (-1
    // when it gave none).
    int DefineTournament(ZJCommon::TTournament& ATournament);

    // What the sign-on made when a file opens brought back.
    struct TSignOn {
        bool Registered = false; // the server gave a client code
        int Defined = -1;        // DefineTournament's answer
        QString CourtsError;     // GetCourts' failure; empty when the server's courts replaced the list
    };
    using TSignedOn = std::function<void(const TSignOn&)>;
    // REGISTER, then DEFINETOURNAMENT of the live-score tournament and GETCOURTLIST, on the client's own
    // thread in that order (the last two only once a client code came), each within the time-outs. The
    // requests are made now; afterwards, on this thread and never once the client has gone, the client code
    // is taken, and while AStillAsked (may be empty) holds, the server's courts too and ADone is called.
    // False, with nothing sent, where RegisterClient refuses.
    bool SignOn(std::function<bool()> AStillAsked, TSignedOn ADone);
    // Replace the devices (the tournament's courts) by the server's list; raise Exception when the reply
    // is not a successful one with that list, leaving the list as it was.
    bool GetDevices();
    bool GetCourts();
    bool ClearCourt(ZJCommon::TCourt& ACourt);
    bool SetMatchOnCourt(ZJCommon::TCourt& ACourt, bool AOverrideInUse);
    bool SetMatchWalkover(ZJCommon::TCourt& ACourt);
    bool SwitchMatchToCourt(const QString& AFromCourtCode, const QString& AToCourtCode);
    bool UpdateMatchInformation(ZJCommon::TCourt& ACourt);
    bool SetCourtOnDevice(const QString& ACourtCode, const ZJCommon::TDevice& ADevice);
    bool UpdateTeamScoreOnCourt(ZJCommon::TCourt& ACourt);

    // One request for several courts: a new document, one court group added per court, then sent. The
    // sending frees the document whatever happens.
    std::unique_ptr<TLivescoreXml> NewMatchesOnCourt(bool AOverrideInUse);
    void SetMatchesOnCourt_AddCourt(TLivescoreXml& AXml, ZJCommon::TCourt& ACourt);
    bool SetMatchesOnCourt_Finalize(std::unique_ptr<TLivescoreXml> AXml);

    // The court records as the matches view needs them.
    ZJCommon::TCourt* FindCourt(int courtID) override;
    ZJCommon::TCourt* FindMatch(int matchID) override;
    // The batch of the matches view: one pending document at a time.
    void SetMatchesOnCourt_Init(bool overrideInUse) override;
    void SetMatchesOnCourt_AddCourt(ZJCommon::TCourt& court) override;
    bool SetMatchesOnCourt_Finalize();
    // The matches view's requests, sent on the client's own thread (below).
    void ClearCourt(ZJCommon::TCourt& ACourt, TSent ADone) override;
    void SetMatchOnCourt(ZJCommon::TCourt& ACourt, bool AOverrideInUse, TSent ADone) override;
    void SetMatchesOnCourt_Finalize(TSent ADone) override;
    // Result entry's requests, sent on the client's own thread too.
    void SetMatchWalkover(ZJCommon::TCourt& ACourt, TSent ADone);
    void UpdateMatchInformation(ZJCommon::TCourt& ACourt, TSent ADone);
    // SendXml on the client's own thread: the request is taken now, the requests go in the order posted,
    // and ADone gets SendXml's answer on this thread afterwards (never once the client has gone).
    void PostXml(const TLivescoreXml& ARequest, TSent ADone);
    // Requests posted whose answer has not come back yet.
    int PendingSends() const;
    // True when the sender is one of the server's addresses. A server given by name knows none until the
    // name's look-up has answered.
    bool IsServerAddress(const QHostAddress& ASender) const;
    int TimeOut() const override { return TZJBase::TimeOut(); }
    void SetTimeOut(int milliseconds) override { TZJBase::SetTimeOut(milliseconds); }

  protected:
    bool HandleAction(const QString& AActionID, bool AExecute, TLivescoreXml* ARequest, TLivescoreXml* AReply) override;
    // Raises OnMatchFinished; an error of the handler goes no further.
    virtual void DoMatchFinished(ZJCommon::TCourt& ACourt);

  private:
    void MatchFinished(TLivescoreXml& ARequest);
    void TVServerStateChanged(TLivescoreXml& ARequest);
    // The reply of a list request after the checks every list reply must pass; its group of that name.
    TXMLNode* ListGroup(const TLivescoreXml& AReply, const QString& AGroup) const;
    bool SendCourt(const QString& AAction, ZJCommon::TCourt& ACourt);
    std::unique_ptr<TLivescoreXml> DefineTournamentRequest(ZJCommon::TTournament& ATournament) const;
    static int DefineAnswer(const TLivescoreXml& AReply);
    std::unique_ptr<TLivescoreXml> UpdateMatchInformationRequest(ZJCommon::TCourt& ACourt) const;
    // Replaces the tournament's courts by a GETCOURTLIST reply's; raises Exception as GetCourts.
    void TakeCourts(TLivescoreXml& AReply);
    TLinkSender& Sender();

    std::unique_ptr<ZJCommon::TTournament> FTournament;
    std::unique_ptr<ZJCommon::TDevices> FDevices;
    TMatchFinishedEvent FOnMatchFinished;
    TTVServerStateChangeEvent FOnTVServerStateChange;
    std::unique_ptr<TLivescoreXml> FPendingMatchesOnCourt;

    mutable std::mutex CS; // the hand-over fields below
    QString FMatchFinishedOnCourt = QStringLiteral("-1");
    int FTVServerState = 0;
    QString FTVServerIP;
    int FTVServerPort = 0;
    // One finished match is handed over at a time, so that each main-thread step sees its own court.
    std::mutex FMatchFinishedHandOver;

    mutable std::mutex FServerAddressLock;
    QList<QHostAddress> FServerAddresses;
    // The server name's look-up under way (-1: none); its answer goes to the context.
    int FLookupID = -1;
    std::unique_ptr<QObject> FLookupContext;
    std::unique_ptr<TLinkSender> FSender;
};
