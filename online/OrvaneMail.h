#pragma once
// One e-mail over SMTP on libcurl: a plain-text part, an HTML part with inline pictures and file attachments,
// built as MIME and sent; every failure is told to the user in an error box. With UseSSL the server must prove
// who it is (verified certificate, TLS 1.2 or newer) before the password or the mail go out.
#include "platform/rtl/StringList.h"

#include <QString>
#include <QStringList>
#include <functional>

class TMemoryStream;

// Supplies the bytes of a picture named in the HTML; leaving the stream empty drops the picture.
using TPictureEvent = std::function<void(const QString& Name, TMemoryStream& AStream)>;

class TOrvaneMail {
  public:
    TOrvaneMail() = default;

    const QString& Host() const { return FHost; }
    void SetHost(const QString& value) { FHost = value; }
    quint16 Port() const { return FPort; }
    void SetPort(quint16 value) { FPort = value; }
    const QString& UserName() const { return FUserName; }
    void SetUserName(const QString& value) { FUserName = value; }
    void SetPassword(const QString& value) { FPassword = value; }
    bool UseAuthentication() const { return FUseAuthentication; }
    void SetUseAuthentication(bool value) { FUseAuthentication = value; }
    bool UseSSL() const { return FUseSSL; }
    void SetUseSSL(bool value) { FUseSSL = value; }
    const TPictureEvent& OnPictureEvent() const { return FOnPictureEvent; }
    void SetOnPictureEvent(TPictureEvent value) { FOnPictureEvent = std::move(value); }

    // Empties the lists and the message texts; the server settings stay.
    void Clear();
    // True only when the server accepted the message. An empty HTML part gives false before any connection.
    bool SendHTML();

    TStringList ATo, ACC, ABCC;
    TStringList APlainText;
    TStringList AHTML;
    TStringList Attachments; // full paths
    QString ASubject;
    bool RequestReadReceipt = false;
    QString ASender;
    QString ASenderName;
    QString ImagePath; // put before each picture source to form its file name

  private:
    QString FHost;
    quint16 FPort = 25;
    QString FUserName;
    QString FPassword;
    bool FUseAuthentication = false;
    bool FUseSSL = false;
    TPictureEvent FOnPictureEvent;
};

// The MIME content type of a picture by its file's extension.
QString MailPictureContentType(const QString& fileName);

// Tests route a configured port to their loopback stand-in ("127.0.0.1:465:127.0.0.1:40123", as libcurl's
// connect-to); the TLS mode still follows the configured port. Empty in the program.
void SetMailConnectRoutes(const QStringList& routes);
