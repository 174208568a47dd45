/*
 * Reduces a stored number to its dialable characters and passes it on, either as a modem command
 * over a serial port or as a tel: link to the desktop. Execute picks the way by mode, and both
 * ways report the outcome as a short code. Only the direct way asks for confirmation and shows
 * messages itself.
 */
#include "foundation/DialerPlus.h"

#include "platform/system/Opener.h"
#include "platform/system/SerialPort.h"
#include "platform/system/Services.h"

#include <QUrl>

QString DialableNumber(const QString& number)
{
    // "+31 (0)6-123" becomes "+3106123"; a text without any dialable character gives an empty
    // string, which both ways of dialing refuse.
    QString out;
    for (QChar c : number)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('*') || c == QLatin1Char('#') ||
            c == QLatin1Char('+'))
            out.append(c);
    return out;
}

TDialer::TDialer(QObject* AOwner) : QObject(AOwner) {}

QString TDialer::Execute()
{
    return FMode == mTapi ? ExecuteTapi() : ExecuteDirect();
}

QString TDialer::ExecuteDirect()
{
    // Asked before the port is opened, so declining leaves the line untouched.
    if (FConfirm && MessageDlg(QStringLiteral("Are you sure you want to call %1?").arg(FNumberToDial),
                               TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return {};

    const QString number = DialableNumber(FNumberToDial);
    if (number.isEmpty()) {
        // A bare dial command would only take the line off the hook.
        ShowError(QStringLiteral("This number cannot be dialed"));
        return QStringLiteral("DIALERROR");
    }

    TSerialPort port;
    if (!port.Open(FComPort)) {
        ShowError(QStringLiteral("Cannot open %1").arg(FComPort));
        return QStringLiteral("COMOPENERROR");
    }
    // With the default command the number 0612 goes out as "ATDT0612" followed by CR LF.
    if (!port.Write((FMethod + number).toLatin1() + "\r\n")) {
        ShowError(QStringLiteral("This number cannot be dialed"));
        return QStringLiteral("DIALERROR");
    }
    ShowInformation(QStringLiteral("Pick up the phone"));
    // The handset has the call now; the modem leaves the line.
    port.Write(QByteArrayLiteral("ATH\r\n"));
    port.Close();
    return QStringLiteral("OK");
}

QString TDialer::ExecuteTapi()
{
    const QString number = DialableNumber(FNumberToDial);
    // An address the telephony program could not hold is refused rather than cut short.
    if (number.isEmpty() || number.size() > MaxTapiAddress)
        return QStringLiteral("TapiInvalidAddress");
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number);
    return Opener().OpenUrl(url) ? QStringLiteral("TapiConnected") : QStringLiteral("TapiNotAvailable");
}
