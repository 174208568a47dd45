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

bool TZJClient::RegisterClient()
{
    GetPowerStatus();
    if (LocalIP().compare(S("127.0.0.1"), Qt::CaseInsensitive) == 0) {
        MessageDlg(S("Cannot register using IP 127.0.0.1. This computer has no valid IP-address. Please check your "
                     "network connections."),
                   TMsgDlgType::mtError, mbOK);
        return false;
    }
    TLivescoreXml request(S("REGISTER"));
    AddClient(request);
    const std::unique_ptr<TLivescoreXml> reply = SendAndReceive(request);
    TXMLNode* action = reply->XmlAction();
    if (action && reply->GetItemAsString(action, S("ID")) == QLatin1String("REPLY") &&
        reply->GetItemAsInteger(action, S("Result")) == 1)
        FCode = reply->GetItemAsString(action, S("Code"));
    return !FCode.isEmpty();
}

bool TZJClient::UnRegisterClient()
{
    GetPowerStatus();
    TLivescoreXml request(S("UNREGISTER"));
    AddClient(request);
    return SendXml(request);
}

bool TZJClient::SendBatteryStatus()
{
    TLivescoreXml request(S("SENDPOWERSTATUS"));
    TXMLNode* client = request.AddClientInfo(FCode, Name(), FClientTypeID, FClientSubTypeID);
    request.AddPowerInfo(client, Power(), Battery(), BatteryLife());
    return SendXml(request);
}

#undef S
