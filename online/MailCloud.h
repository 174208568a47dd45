#pragma once
// The cloud mailer: OAuth's authorisation code flow with PKCE (the provider's sign-in page in the user's
// browser, the answer caught on a loopback listener), the token kept in memory, and one mail sent through the
// provider's HTTPS interface. Every connection to the provider is verified TLS.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

enum class TMailProvider { None, Gmail, Office365 };

struct TMailOAuthSettings {
    TMailProvider Provider = TMailProvider::None;
    QString AuthorizationUrl;
    QString TokenUrl;
    QString ClientID;
    QString ClientSecret; // empty: a public client
    QString Scope;
    QString SendUrl;
};

// The provider settings of a method (1 Gmail, 2 Office 365) from the options' user-only file: the hosts and
// client identifications are configuration, empty until the user or the installer sets them. Nothing for a
// method that is not configured.
TMailOAuthSettings MailOAuthSettings(int emailMethod);

class TCloudMailer {
  public:
    // Forgets the settings and the token.
    void Reset();
    void Configure(const TMailOAuthSettings& settings);
    bool Configured() const;
    TMailProvider Provider() const { return FSettings.Provider; }

    int BrowserTimeoutMs = 180000;
    int TokenTimeoutMs = 180000;
    std::function<void(const QString&)> OnLog;

    // A valid token, fetched (through the browser when no refresh is possible) when there is none.
    bool Authorize();
    // Sends one mail; StatusCode and StatusLine are the provider's answer (0 and empty when none came).
    void Send(const QStringList& to, const QString& subject, const QString& html, const QString& plain);
    int StatusCode = 0;
    QString StatusLine;

  private:
    bool RunBrowserFlow();
    bool FetchToken(const QString& form);
    void Log(const QString& text) const;

    TMailOAuthSettings FSettings;
    QString FAccessToken;
    QString FRefreshToken;
    QDateTime FExpires;
};

TCloudMailer& CloudMailer();

// Tests shorten the browser and token time-outs (milliseconds, 0: the normal 180 seconds).
void SetMailOAuthTimeoutsForTests(int browserMs, int tokenMs);
