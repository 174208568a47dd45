#pragma once
// A real OpenSSH server (Debian's openssh-server) on a free loopback port, for the SFTP uploads: a host key
// made for it alone, its own configuration, and one account, "zjbackup", that logs on with a password and
// whose home folder is the server's upload folder. Stopped when the object goes.
//
// The account is not one of the machine's: sshd finds it, and its password hash, in passwd, group and shadow
// files of the server's own folder through nss_wrapper (Debian's libnss-wrapper), loaded into sshd alone.
// sshd checks passwords itself (UsePAM no). Run by root, the account is the unprivileged uid 65534 and root
// may not log on; run by anyone else, sshd can only be that user, so the account has the user's own uid.
// Free of GoogleTest.
#include <QProcess>
#include <QString>
#include <memory>

class QTemporaryDir;
class TReservedPort;

class SshServer {
  public:
    SshServer();
    ~SshServer();
    SshServer(const SshServer&) = delete;
    SshServer& operator=(const SshServer&) = delete;

    // Empty when the server is listening; else why it is not (a missing program names its package).
    const QString& Unavailable() const { return FUnavailable; }
    // Whether it is missing because the machine lacks sshd or nss_wrapper (the tests skip then).
    bool Missing() const { return FMissing; }

    // "127.0.0.1:port".
    QString Host() const;
    static QString User() { return QStringLiteral("zjbackup"); }
    // The account's password; the server's shadow file holds its hash (SshServer.cpp).
    static QString Password() { return QStringLiteral("Up-load.4711"); }
    // The host key's SHA-256 as "ssh-keygen -l" shows it ("SHA256:..."), and that of a key the server does
    // not have.
    const QString& HostKeySha256() const { return FHostKeySha256; }
    const QString& OtherKeySha256() const { return FOtherKeySha256; }
    // The account's home folder, where uploads land.
    QString HomeFolder() const;
    // What sshd wrote to its log so far.
    QString Log();
    // Waits, at most ms, until the log holds the text count times; whether it does. The sessions' lines come
    // from sshd's own processes, a moment after the client has seen the answer they log.
    bool WaitForLog(const QString& text, int count = 1, int ms = 10000);

  private:
    bool Start();
    bool MakeKey(const QString& name, QString& fingerprint);
    bool WriteAccount();
    bool WriteConfig(int port);
    bool WaitListening(int port);

    std::unique_ptr<QTemporaryDir> FDir;
    // Declared before the process, so that it is let go only after sshd has ended.
    std::unique_ptr<TReservedPort> FHeld;
    QString FFolder;
    QString FUnavailable;
    bool FMissing = false;
    int FPort = 0;
    QString FHostKeySha256;
    QString FOtherKeySha256;
    QProcess FProcess;
    QString FLog;
};
