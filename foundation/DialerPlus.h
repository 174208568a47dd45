#pragma once
// Dials a telephone number: by modem commands on a serial port, or by handing the number to the
// desktop's telephony program as a tel: link.
#include <QObject>
#include <QString>

enum TMode { mDirect = 0, mTapi = 1 };

// The characters a telephone number may carry to the modem or the telephony program; everything
// else of a stored number is dropped, so that it can never add modem commands or change the link.
QString DialableNumber(const QString& number);

class TDialer : public QObject {
    Q_OBJECT
  public:
    explicit TDialer(QObject* AOwner = nullptr);

    const QString& ComPort() const { return FComPort; }
    void SetComPort(const QString& value) { FComPort = value; }
    const QString& NumberToDial() const { return FNumberToDial; }
    void SetNumberToDial(const QString& value) { FNumberToDial = value; }
    bool Confirm() const { return FConfirm; }
    void SetConfirm(bool value) { FConfirm = value; }
    const QString& DialCommand() const { return FMethod; }
    void SetDialCommand(const QString& value) { FMethod = value; }
    TMode Mode() const { return FMode; }
    void SetMode(TMode value) { FMode = value; }

    // Dials and gives the outcome: "OK", "COMOPENERROR", "DIALERROR" in direct mode (empty when the
    // user declined), "TapiConnected", "TapiNotAvailable", "TapiInvalidAddress" in telephony mode.
    QString Execute();

    // The telephony program's destination address holds at most this many characters.
    static constexpr int MaxTapiAddress = 80;

  private:
    QString ExecuteDirect();
    QString ExecuteTapi();

    QString FComPort;
    QString FNumberToDial;
    bool FConfirm = false;
    QString FMethod = QStringLiteral("ATDT");
    TMode FMode = mDirect;
};
