/*
 * Routes a mail by the configured method, either to an SMTP object built afresh for each mail or
 * to the one shared cloud mailer. The cloud path checks the set-up, authorises, sends and then
 * judges the outcome by the mailer's status code. It relies on ConfigureMailOAuth having run
 * beforehand, and runs it again after a failure so that the next attempt starts without old
 * tokens. Failures come back as false, and the cloud path also shows the user an error.
 */
#include "online/Mail.h"

#include "foundation/ArchiveGraphic.h"
#include "foundation/Configuration.h"
#include "online/MailCloud.h"
#include "online/OrvaneMail.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/system/OptionsStore.h"
#include "platform/system/Services.h"

#include <QRegularExpression>

namespace {

// SendMailCloud copies this handler into the mailer at each send, so a handler set during a send
// takes effect with the next one.
std::function<void(const QString&)>& MailLogHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

QString ProviderName(int emailMethod)
{
    return emailMethod == 1 ? QStringLiteral("Gmail") : QStringLiteral("Office 365");
}

// Blank lines are dropped and the rest trimmed: three lines of which one holds only spaces give
// two recipients.
QStringList Recipients(const TStringList& to)
{
    QStringList out;
    for (int i = 0; i < to.Count(); ++i)
        if (!to.Strings(i).trimmed().isEmpty())
            out << to.Strings(i).trimmed();
    return out;
}

} // namespace

void SetMailLogHandler(std::function<void(const QString&)> handler)
{
    MailLogHandler() = std::move(handler);
}

bool SendMail(const TStringList& to, const TStringList& plain, const QString& subject, const QString& sender,
              const TStringList& html)
{
    switch (Configuration().EmailMethod) {
    case 0:
        return SendMailSMTP(to, plain, subject, sender, html);
    case 1:
    case 2:
        return SendMailCloud(to, plain, subject, html);
    default:
        return false;
    }
}

bool SendMailSMTP(const TStringList& to, const TStringList& plain, const QString& subject, const QString& sender,
                  const TStringList& html)
{
    const TConfiguration& options = Configuration();
    try {
        TOrvaneMail mail;
        mail.SetHost(options.MailServer);
        mail.SetPort(quint16(options.MailPort));
        mail.SetUserName(options.MailAccount);
        mail.SetPassword(options.MailPassword);
        mail.SetUseAuthentication(options.MailLogin);
        mail.SetUseSSL(options.MailSSL);
        mail.Clear();
        for (int i = 0; i < to.Count(); ++i)
            mail.ATo.Add(to.Strings(i));
        mail.ASubject = subject;
        mail.ASender = sender;
        for (int i = 0; i < plain.Count(); ++i)
            mail.APlainText.Add(plain.Strings(i));
        for (int i = 0; i < html.Count(); ++i)
            mail.AHTML.Add(html.Strings(i));
        // Has to be set before SendHTML, which is the call that can ask for the template's
        // pictures.
        mail.SetOnPictureEvent(LoadMailPicture);
        return mail.SendHTML();
    } catch (const std::exception&) {
        return false;
    }
}

bool SendMailCloud(const TStringList& to, const TStringList& plain, const QString& subject, const TStringList& html)
{
    TCloudMailer& mailer = CloudMailer();
    mailer.OnLog = MailLogHandler();
    mailer.BrowserTimeoutMs = 180 * 1000;
    mailer.TokenTimeoutMs = 180 * 1000;
    const int method = Configuration().EmailMethod;
    // Tested before Authorize, which also gives false without settings; the user would otherwise
    // be told of a failed login.
    if (!mailer.Configured()) {
        ShowError(QStringLiteral("Sending mail through %1 is not set up: the provider's sign-in host, mail host and "
                                 "client ID are missing from the program's settings (%2).\r\nNo mail was sent.")
                      .arg(ProviderName(method), Configuration().Store().SecretsFileName()));
        return false;
    }
    const bool authorised = mailer.Authorize();
    if (authorised) {
        mailer.Send(Recipients(to), subject, html.Text(), plain.Text());
        // Only a 2xx answer means the provider took the mail; anything else leaves it unsent.
        if (mailer.StatusCode >= 200 && mailer.StatusCode <= 299)
            return true;
    }
    // Both values are copied first because ConfigureMailOAuth resets the mailer and clears them,
    // and the messages below still need them.
    const int statusCode = mailer.StatusCode;
    const QString statusLine = mailer.StatusLine;
    ConfigureMailOAuth();
    if (!authorised)
        ShowError(QStringLiteral("Your login failed or there was a timeout. Please try again."));
    else if (statusCode == 403)
        ShowError(QStringLiteral("During the Gmail authentication you did not tick the box 'Send email on your "
                                 "behalf' when logging in to your Gmail account."));
    else
        ShowError(statusLine);
    return false;
}

void ConfigureMailOAuth()
{
    TCloudMailer& mailer = CloudMailer();
    // Reset wipes the settings along with the tokens, so it has to come before Configure.
    mailer.Reset();
    mailer.Configure(MailOAuthSettings(Configuration().EmailMethod));
}

void LoadMailPicture(const QString& name, TMemoryStream& stream)
{
    // Pictures come only from the archive's mail folder: a source that climbs out of it or names a drive
    // is no picture of ours.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // Slashes are turned first so the member matches the archive's form: "logo/a.png" is loaded as
    // "mail\logo\a.png". Two dots anywhere refuse a name, even "a..b.png", and a refused name
    // leaves the stream untouched.
    QString member = name;
    member.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (member.isEmpty() || member.contains(QStringLiteral("..")) || drive.match(member).hasMatch())
        return;
    try {
        LoadStreamFromArchive(stream, QStringLiteral("mail\\") + member);
    } catch (const std::exception&) {
        // A damaged archive leaves the picture out, as a missing one does.
        stream.Clear();
    }
}
