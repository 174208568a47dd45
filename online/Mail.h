#pragma once
// What every mail of the program shares: sending one mail by the configured e-mail method (SMTP, or Gmail
// or Office 365 authorised with OAuth in the user's browser), the OAuth set-up of the cloud mailer, and the
// template pictures served from the system data archive.
#include <QString>
#include <functional>

class TMemoryStream;
class TStringList;

// Sends one mail by the configured method (option EmailMethod: 0 SMTP, 1 Gmail, 2 Office 365); true when it
// was sent. Any other method sends nothing and gives false.
bool SendMail(const TStringList& to, const TStringList& plain, const QString& subject, const QString& sender,
              const TStringList& html);
bool SendMailSMTP(const TStringList& to, const TStringList& plain, const QString& subject, const QString& sender,
                  const TStringList& html);
bool SendMailCloud(const TStringList& to, const TStringList& plain, const QString& subject, const TStringList& html);

// Resets the cloud mailer (dropping its token) and sets it up for the configured method. The main window calls
// it at start-up and after the program options or the sport changed.
void ConfigureMailOAuth();

// The picture event of the SMTP path: the archive member "mail\" + name. A name that climbs out of that
// folder or names a drive gives nothing.
void LoadMailPicture(const QString& name, TMemoryStream& stream);

// The handler the message wizard registers to follow the cloud mailer's progress; tokens and secrets never
// reach it.
void SetMailLogHandler(std::function<void(const QString&)> handler);
