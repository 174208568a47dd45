#pragma once
// A loopback FTP server for tests of the uploads: it listens on 127.0.0.1 on a thread of its own (the client
// under test blocks the test's thread) and speaks USER, PASS, TYPE, PWD, EPSV, PASV, CWD, MKD, STOR and QUIT.
// It knows the folders it was given, keeps the files stored into them and every command it got, and can be
// told to refuse the folder, the file or extended passive mode.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <vector>

class QObject;
class QThread;

struct TFtpStoredFile {
    QString Folder; // the folder changed into, "" for the top
    QString Name;
    QByteArray Data;
};

class FtpStandIn {
  public:
    FtpStandIn(const QString& user, const QString& password, const QSet<QString>& folders);
    ~FtpStandIn();
    FtpStandIn(const FtpStandIn&) = delete;
    FtpStandIn& operator=(const FtpStandIn&) = delete;

    bool Listening() const { return FPort != 0; }
    // "127.0.0.1:<port>"
    QString Host() const;
    // Every command line as it came, in order.
    QStringList Commands() const;
    std::vector<TFtpStoredFile> Files() const;

    std::atomic<bool> RefuseFolder{false};
    std::atomic<bool> RefuseStore{false};
    std::atomic<bool> RefuseExtendedPassive{false};

  private:
    friend struct TFtpSession;
    void Record(const QString& command);
    void Keep(const TFtpStoredFile& file);

    QString FUser, FPassword;
    QSet<QString> FFolders;
    QThread* FThread = nullptr;
    QObject* FRoot = nullptr; // lives on FThread; owns the servers and sockets
    quint16 FPort = 0;
    mutable std::mutex FLock;
    QStringList FCommands;
    std::vector<TFtpStoredFile> FFiles;
};
