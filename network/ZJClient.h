#pragma once
// A client of the live-score server: it signs on (REGISTER) with its address, port, sport and version and
// the computer's power status, signs off again and reports its power status. The server hands back the
// client code it knows the client by from then on.
#include "network/ZJBase.h"

#include <QString>
#include <memory>
#include <optional>

class TZJClient : public TZJBase {
  public:
    TZJClient();

    // The code the server gave on sign-on; empty until then.
    const QString& Code() const { return FCode; }
    int ClientTypeID() const { return FClientTypeID; }
    int ClientSubTypeID() const { return FClientSubTypeID; }
    // -1 until set.
    int SportID() const { return FSportID; }
    void SetSportID(int AValue) { FSportID = AValue; }
    int VersionHi() const { return FVersionHi; }
    void SetVersionHi(int AValue) { FVersionHi = AValue; }
    int VersionLo() const { return FVersionLo; }
    void SetVersionLo(int AValue) { FVersionLo = AValue; }

    // Refused (with a message, nothing sent) while the computer has no address but loopback: the server
    // could not call back. True once the server's REPLY carried a client code.
    bool RegisterClient();
    bool UnRegisterClient();
    // Sends the power values of the last reading.
    bool SendBatteryStatus();

  protected:
    // The REGISTER request with the power status read now; none, after the message, where RegisterClient
    // refuses.
    std::unique_ptr<TLivescoreXml> RegisterRequest();
    // The client code of a REGISTER reply that is a REPLY with Result 1 (empty when it carries none); none
    // for any other reply.
    static std::optional<QString> RegisteredCode(const TLivescoreXml& AReply);

    QString FCode;
    int FClientTypeID = 0;
    int FClientSubTypeID = 0;
    int FSportID = -1;
    int FVersionHi = 0;
    int FVersionLo = 0;

  private:
    // The REGISTER and UNREGISTER requests share their content.
    void AddClient(TLivescoreXml& AXml);
};
