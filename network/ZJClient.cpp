/*
 * Builds and sends the messages that sign this client on and off at a live-score server and report
 * its power status. Sign-on and sign-off describe the client in full through one shared helper,
 * while the power report names it by the code kept in FCode from sign-on.
 */
#include "network/ZJClient.h"

#include "foundation/VersionBlock.h"
#include "platform/system/Services.h"

#define S QStringLiteral

TZJClient::TZJClient() : FVersionHi(ProgramVersionMajor), FVersionLo(ProgramVersionMinor) {}

void TZJClient::AddClient(TLivescoreXml& AXml)
{
    TXMLNode* client = AXml.AddClientInfo(Name(), FClientTypeID, FClientSubTypeID, LocalIP(), LocalPort(), FSportID,
                                          FVersionHi, FVersionLo);
    AXml.AddPowerInfo(client, Power(), Battery(), BatteryLife());
}

std::unique_ptr<TLivescoreXml> TZJClient::RegisterRequest()
{
    // Read first, because AddClient only passes on the power values of the last reading.
    GetPowerStatus();
    if (LocalIP().compare(S("127.0.0.1"), Qt::CaseInsensitive) == 0) {
        MessageDlg(S("Cannot register using IP 127.0.0.1. This computer has no valid IP-address. Please check your "
                     "network connections."),
                   TMsgDlgType::mtError, mbOK);
        return nullptr;
    }
    auto request = std::make_unique<TLivescoreXml>(S("REGISTER"));
    AddClient(*request);
    return request;
}

std::optional<QString> TZJClient::RegisteredCode(const TLivescoreXml& AReply)
{
    TXMLNode* action = AReply.XmlAction();
    if (action && AReply.GetItemAsString(action, S("ID")) == QLatin1String("REPLY") &&
        AReply.GetItemAsInteger(action, S("Result")) == 1)
        return AReply.GetItemAsString(action, S("Code"));
    return std::nullopt;
}

bool TZJClient::RegisterClient()
{
    const std::unique_ptr<TLivescoreXml> request = RegisterRequest();
    if (!request)
        return false;
    const std::unique_ptr<TLivescoreXml> reply = SendAndReceive(*request);
    // An accepted reply without a code stores an empty one, so the test below reports it as a
    // failure.
    if (const std::optional<QString> code = RegisteredCode(*reply))
        FCode = *code;
    return !FCode.isEmpty();
}

bool TZJClient::UnRegisterClient()
{
    // A fresh reading, needed here for the same reason as in RegisterRequest.
    GetPowerStatus();
    TLivescoreXml request(S("UNREGISTER"));
    AddClient(request);
    return SendXml(request);
}

bool TZJClient::SendBatteryStatus()
{
    TLivescoreXml request(S("SENDPOWERSTATUS"));
    // FCode is empty until RegisterClient has succeeded, so sign-on must come first for the report
    // to name this client.
    TXMLNode* client = request.AddClientInfo(FCode, Name(), FClientTypeID, FClientSubTypeID);
    request.AddPowerInfo(client, Power(), Battery(), BatteryLife());
    return SendXml(request);
}

#undef S
