#pragma once
// Opening documents and addresses and starting programs. Nothing goes through a shell and no command line
// is ever built from pieces: addresses go to the desktop's handler, programs get an argument list. The
// application uses the desktop; tests install a recording opener so nothing is started.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class IOpener {
  public:
    virtual ~IOpener() = default;
    // Hands a document (file: URL) or address to the desktop's default handler; false when none took it.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Starts a program with its arguments in the working folder (empty: the current one); the new process's
    // id, 0 when it could not be started.
    virtual qint64 StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
};

IOpener& Opener();
// Installs an opener and returns the previous one (nullptr restores the desktop opener).
std::shared_ptr<IOpener> SetOpener(std::shared_ptr<IOpener> opener);
