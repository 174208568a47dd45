#pragma once
// One exchange with the online service: a request envelope for an action, sent as one XML document to the
// service's "/synchronize.aspx", and the reply loaded into the same object.
#include "foundation/OrvaneXML.h"
#include "platform/rtl/Currency.h"

// Scheme and host of the online service; start-up or tests may point it elsewhere.
QString SyncBaseAddress();
void SetSyncBaseAddress(const QString& address);

// Result codes of the transport when the exchange did not complete: the service could not be reached
// (name, connection, time-out) or the exchange failed otherwise (TLS, HTTP status).
constexpr int SYNC_NO_CONNECTION = 100;
constexpr int SYNC_TIMEOUT = 101;
constexpr int SYNC_TRANSFER_FAILED = 102;
// Results of the reply evaluation.
constexpr int SYNC_OK = 0;
constexpr int SYNC_NO_RESULT = 100;
constexpr int SYNC_ERROR_REPLY = 200;

// The proxy port that asks the transport to write each request and reply into the log folder (through the
// dump helper, without passwords). Senders that honour the zj.ini switch ZJS_Logging use it.
constexpr int SYNC_LOGGING_PORT = -1;
// The ZJS_Logging switch, set at start-up from the settings file.
bool SyncLogging();
void SetSyncLogging(bool AOn);

// The transport: posts the request text to base + path and returns 0 with the reply text, or a code above.
int ZJSync(const QString& ABaseAddress, const QString& APath, const QString& AProxyServer, int AProxyPort, int ATimeout,
           const QString& ARequest, QString& AReply);

class TXZJSync : public TOrvaneXml {
  public:
    explicit TXZJSync(const QString& AAction);

    void Init(const QString& AAction);

    // Items of the Action group. Text and date-time items are left out when empty or 0; the others are
    // always written. A text literal takes the text overload, not the boolean one.
    TXMLNode* AddActionData(const QString& AID, const QString& AValue);
    TXMLNode* AddActionData(const QString& AID, const char* AValue)
    {
        return AddActionData(AID, QString::fromUtf8(AValue));
    }
    TXMLNode* AddActionData(const QString& AID, int AValue);
    TXMLNode* AddActionData(const QString& AID, TDateTime AValue);
    TXMLNode* AddActionData(const QString& AID, bool AValue);
    TXMLNode* AddActionProductInfo(int AOrganizationID, int AProductGroupID, int ASportID, int AVersionHi,
                                   int AVersionLo, int ABuildNumberHi, int ABuildNumberLo, int ALanguageID);
    // An empty user name or password is left out.
    TXMLNode* AddLogin(const QString& AUsername, const QString& APassword);

    int Synchronize();
    TXMLNode* ResultNode() const;
    // The first Tournament of the first Tournaments group of Action; none when either is missing.
    TXMLNode* TournamentNode() const;

    // Record writers. Each appends one element group, inside its list group (made on first use among the
    // parent's direct children) where the record kind has one, writes its items and returns the element
    // so that the caller may add more. The Action-level writers raise "No Action Node" without an Action.
    TXMLNode* AddTournament(const QString& ACode, const QString& AName, int ATypeID, int ASportID, int ACategoryID);
    TXMLNode* AddLivescoreData(const QString& AWebCode, const QString& ATournamentCode, const QString& AData);
    TXMLNode* AddLivescoreData(const QString& AWebCode, const QString& ATournamentCode, TStream& AData);
    TXMLNode* AddLivescoreMatch(int AID);
    TXMLNode* AddPlayerMemberID(const QString& AMemberID);
    TXMLNode* AddHeadToHead_Single(int AID, const QString& AT1P1MemberID, const QString& AT2P1MemberID);
    TXMLNode* AddHeadToHead_Double(int AID, const QString& AT1P1MemberID, const QString& AT1P2MemberID,
                                   const QString& AT2P1MemberID, const QString& AT2P2MemberID);
    TXMLNode* AddProfileEntry(int AID, const QString& AP1MemberID, const QString& AP2MemberID);
    TXMLNode* AddSMSAccount(const QString& AClientID, const QString& AUsername, const QString& APassword);
    TXMLNode* AddSMSMessage(const QString& AOriginator, const QString& AMessage, const QString& ARecipient);
    TXMLNode* AddMessage(const QString& ASenderName, const QString& ASenderEmail, const QString& ARecipientName,
                         const QString& ARecipientEmail);
    // The whole stream, from its start.
    TXMLNode* AddFile(const QString& AFilename, int AFileType, const QString& AFileCode, TStream& AData);
    TXMLNode* AddFile(const QString& AFilename, int AFileType, TStream& AData);
    TXMLNode* AddSpeedStatistic(int AMatchID, const QString& AMemberID, TDateTime ATimeStamp, int ASetNo, int ASpeed);

    // Writers on a match, set or game group. A tie-break below 0 means the set had none.
    TXMLNode* AddSet(TXMLNode* AMatch, int AT1, int AT2, int ATB);
    TXMLNode* AddLiveScoreMatchStat(TXMLNode* AMatch, int AID, int ATypeID, int ASetNo, int ANum, int ATotal,
                                    int APercentage);
    TXMLNode* AddLiveScoreMatchStatSet(TXMLNode* AMatch, int ATeam1Points, int ATeam2Points, int AWinner);
    TXMLNode* AddLiveScoreMatchStatGame(TXMLNode* ASet, int ATypeID, int ATeam1Points, int ATeam2Points,
                                        int AWinner);
    TXMLNode* AddLiveScoreMatchStatScore(TXMLNode* AGame, int ATeam1Points, int ATeam2Points);

    // Writers on a Tournament group (the one AddTournament returns). Money travels as its amount in units.
    TXMLNode* AddSetting(TXMLNode* ATournament, int AID, const QString& AValue); // Value even when empty
    TXMLNode* AddSetting(TXMLNode* ATournament, int AID, const char* AValue)
    {
        return AddSetting(ATournament, AID, QString::fromUtf8(AValue));
    }
    TXMLNode* AddSetting(TXMLNode* ATournament, int AID, int AValue);
    TXMLNode* AddSetting(TXMLNode* ATournament, int AID, bool AValue);
    TXMLNode* AddSetting(TXMLNode* ATournament, int AID, Currency AValue);
    TXMLNode* AddSetting(TXMLNode* ATournament, int AID, TDateTime AValue);
    TXMLNode* AddSetting(TXMLNode* ATournament, int AID);
    TXMLNode* AddProduct(TXMLNode* ATournament, int AVersionHi, int AVersionLo, int ALanguageID);
    TXMLNode* AddVenue(TXMLNode* ATournament);
    TXMLNode* AddContact(TXMLNode* ATournament);
    TXMLNode* AddReferee(TXMLNode* ATournament);
    TXMLNode* AddDay(TXMLNode* ATournament, TDateTime ADate);
    TXMLNode* AddTime(TXMLNode* ATournament, TDateTime ADate, TDateTime ATime);
    TXMLNode* AddLeagueType(TXMLNode* ATournament, int AID, const QString& AName, int AParentID, int ADisplayOrder);
    TXMLNode* AddScoreSetting(TXMLNode* ATournament, int AID, const QString& AName, bool ADefault);
    TXMLNode* AddScoreSettingItem(TXMLNode* AScoreSetting, int AMatchTypeID, int ASetTypeID, int ALastSetTypeID,
                                  int AMaxSets);
    TXMLNode* AddEvent(TXMLNode* ATournament, int AID, const QString& AName);
    TXMLNode* AddStage(TXMLNode* ATournament, int AID, const QString& AName, int AStageTypeID);
    TXMLNode* AddEventMatch(TXMLNode* ATournament, int AEventID, int AMatchTypeID, int AMatchTypeNo,
                            int ADisplayOrder);
    TXMLNode* AddLocation(TXMLNode* ATournament, int AID, const QString& AName);
    TXMLNode* AddCourt(TXMLNode* ATournament, int AID, const QString& AName);
    TXMLNode* AddClub(TXMLNode* ATournament, int AID, const QString& AName);
    TXMLNode* AddTeam(TXMLNode* ATournament, int AID, const QString& AName);
    TXMLNode* AddPlayer(TXMLNode* ATournament, int AID);
    TXMLNode* AddOfficial(TXMLNode* ATournament, int AID);
    TXMLNode* AddTournamentDefinition(TXMLNode* ATournament, int AID);
    TXMLNode* AddOffence(TXMLNode* ATournament, int AID, int APlayerID, int AOffenceTypeID);
    TXMLNode* AddMatchWarning(TXMLNode* ATournament, int AID, int APlayerID, int AMatchID);
    TXMLNode* AddPayment(TXMLNode* ATournament, int AID, int APlayerID, Currency AAmount);
    TXMLNode* AddAvailability(TXMLNode* ATournament, int AID, int AObjectType, int AObjectID, TDateTime ADate,
                              const QString& AAvailability);
    TXMLNode* AddEntry(TXMLNode* ATournament, int AID, int AEventID, int APlayer1ID);
    TXMLNode* AddStageEntry(TXMLNode* ATournament, int AID, int AStageID, int AEntryID);
    TXMLNode* AddTeamEntry(TXMLNode* ATournament, int AID, int AEventID, int ATeamID);
    TXMLNode* AddEntryFormItem(TXMLNode* ATournament, int AID, const QString& AFieldName, int AFieldTypeID,
                               bool ARequired, Currency AFee, int ADisplayOrder);
    TXMLNode* AddDraw(TXMLNode* ATournament, int AID, int AEventID, const QString& AName);
    TXMLNode* AddMatch(TXMLNode* ATournament, int AID, int ADrawID, int APlanningID);
    TXMLNode* AddTeamMatch(TXMLNode* ATournament, int AID, int ADrawID, int APlanningID);
    TXMLNode* AddTeamPlayer(TXMLNode* ATournament, int ATeamID, int APlayerID);
    TXMLNode* AddTeamPlayer(TXMLNode* ATournament, int ATeamID, const QString& APlayerMemberID);
    TXMLNode* AddTeamStat(TXMLNode* ATournament, int ADrawID, int ATeamID, int AMatchesPlayed, int AMatchesWon);
    TXMLNode* AddPlayerMatch(TXMLNode* ATournament, int AID, int ATeamMatchID, int AMatchTypeID, int AMatchTypeNo);
    TXMLNode* AddLink(TXMLNode* ATournament, int AID, int ADrawID, int APosition, const QString& AName);
    TXMLNode* AddPlayerPrizeMoney(TXMLNode* ATournament, int AID, int AEventID, int APlayerID, int APosition1,
                                  int APosition2, Currency AAmount);
    TXMLNode* AddOrderOfPlay(TXMLNode* ATournament, int AID, TDateTime ADay, int ANumRounds);
    TXMLNode* AddOrderOfPlayCourt(TXMLNode* ATournament, int AOrderOfPlayID, int ACourtID, int ADisplayOrder);
    TXMLNode* AddOrderOfPlayItem(TXMLNode* ATournament, int AID, int AOrderOfPlayID, int ACourtID, int ATypeID,
                                 int ARound);
    TXMLNode* AddFixtureTemplate(TXMLNode* ATournament, int AID, const QString& AName, int ADrawSize, int ANumRounds,
                                 int ANumStages);
    TXMLNode* AddFixtureTemplateItem(TXMLNode* ATournament, int ATemplateID, int AID, int ARound, int AMatchOrder,
                                     int AMatchNo, int ATeam1, int ATeam2, int AStage);
    TXMLNode* AddFixture(TXMLNode* ATournament, int ATemplateID, int AID, const QString& AName);
    TXMLNode* AddFixtureItem(TXMLNode* ATournament, int AFixtureID, int ARound);

    const QString& ProxyServer() const { return FProxyServer; }
    void SetProxyServer(const QString& v) { FProxyServer = v; }
    int ProxyPort() const { return FProxyPort; }
    void SetProxyPort(int v) { FProxyPort = v; }
    int Timeout() const { return FTimeout; }
    void SetTimeout(int v) { FTimeout = v; }
    // Sends with SYNC_LOGGING_PORT while the ZJS_Logging switch is on.
    void ApplySyncLogging()
    {
        if (SyncLogging())
            FProxyPort = SYNC_LOGGING_PORT;
    }
    int ResultID() const { return FResultID; }
    const QString& ResultMessage() const { return FResultMessage; }

  private:
    TXMLNode* ActionNode() const;
    // A new element group inside the parent's list group, which is made at the parent's end on first use.
    TXMLNode* AddListElement(TXMLNode* AParent, const QString& AList, const QString& AElement);
    TXMLNode* AddSettingElement(TXMLNode* ATournament, int AID);
    // Money as its amount in units, written with the envelope's invariant number format.
    TXMLNode* AddMoneyItem(TXMLNode* ANode, const QString& AID, Currency AValue);
    TXMLNode* TopElement() const;

    QString FResultMessage;
    int FResultID = 0;
    int FProxyPort = 0;
    int FTimeout = 600000;
    QString FProxyServer;
    TXMLNode* FXmlHeader = nullptr;
    TXMLNode* FXmlAction = nullptr;
};
