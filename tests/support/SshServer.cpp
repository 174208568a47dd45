/*
 * Runs a real sshd on a loopback port out of a temporary folder, with the upload account supplied
 * by nss_wrapper from files written there. The constructor checks that the programs are present,
 * then Start() makes the keys, the account files and the configuration, launches sshd and waits
 * for its log to say that it listens. The log, read from standard error, is the shared state
 * behind every wait. When a step fails, FUnavailable holds the reason. The destructor ends sshd
 * before the folder and the held port go.
 */
#include "tests/support/SshServer.h"
#include "tests/support/ReservedPort.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <unistd.h>

namespace {

// A full path is needed by sshd itself, which refuses to run when called by a bare name.
const QString kSshd = QStringLiteral("/usr/sbin/sshd");
const QString kKeygen = QStringLiteral("/usr/bin/ssh-keygen");
const QString kNssWrapper = QStringLiteral("/usr/lib/x86_64-linux-gnu/libnss_wrapper.so");
// The unprivileged account a server run by root gives the upload account (Debian's "nobody").
constexpr uint kUnprivileged = 65534;
// sshd runs by root chroot its pre-login child into this folder, which the package's service start makes.
const QString kPrivilegeSeparationFolder = QStringLiteral("/run/sshd");
// The limit of each single wait (a key, the launch, the listening line, the end after a kill), not
// of the whole start.
constexpr int kStartMs = 20000;

// Tries Debian's multi-arch folder for x86_64 first, then the plain library folder. Empty when
// neither has the library, which the constructor reports before anything is started.
QString TheNssWrapper()
{
    for (const QString& path : {kNssWrapper, QStringLiteral("/usr/lib/libnss_wrapper.so")})
        if (QFileInfo::exists(path))
            return path;
    return QString();
}

// Truncates, so a further attempt in Start() replaces the configuration of the one before it.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text) == text.size();
}

} // namespace

SshServer::SshServer()
{
    if (!QFileInfo(kSshd).isExecutable() || !QFileInfo(kKeygen).isExecutable()) {
        // Set only when something is not installed; a start that fails later fills FUnavailable
        // alone.
        FMissing = true;
        FUnavailable = QStringLiteral("sshd is not installed (Debian package openssh-server)");
        return;
    }
    if (TheNssWrapper().isEmpty()) {
        FMissing = true;
        FUnavailable = QStringLiteral("nss_wrapper is not installed (Debian package libnss-wrapper)");
        return;
    }
    FDir = std::make_unique<QTemporaryDir>();
    if (!FDir->isValid()) {
        FUnavailable = QStringLiteral("no temporary folder for the server");
        return;
    }
    FFolder = FDir->path();
    // Start() gives its own, more exact reason; this text is used only if it left none.
    if (!Start() && FUnavailable.isEmpty())
        FUnavailable = QStringLiteral("sshd did not start");
}

SshServer::~SshServer()
{
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.terminate();
        // sshd gets ten seconds to end by itself before it is killed. The second wait collects the
        // killed process, so none is left running when the members are destroyed.
        if (!FProcess.waitForFinished(10000)) {
            FProcess.kill();
            FProcess.waitForFinished(10000);
        }
    }
}

QString SshServer::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(FPort);
}

QString SshServer::HomeFolder() const
{
    return QDir(FFolder).filePath(QStringLiteral("home"));
}

QString SshServer::Log()
{
    // What has reached the pipe by now, without waiting for more.
    while (FProcess.state() != QProcess::NotRunning && FProcess.waitForReadyRead(0)) {
    }
    // Reading empties the channel, so the text is gathered in FLog; otherwise each call would
    // return only what is new.
    FLog += QString::fromLocal8Bit(FProcess.readAllStandardError());
    return FLog;
}

// Counts the occurrences in the whole log since sshd was launched, not just those after the call.
// To wait for one more event, a caller therefore asks for the earlier count plus one. Gives up at
// the deadline or as soon as sshd has ended.
bool SshServer::WaitForLog(const QString& text, int count, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (Log().count(text) < count && !deadline.hasExpired() && FProcess.state() != QProcess::NotRunning)
        FProcess.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    // Looks once more, since the last lines may have come in just as the time ran out or sshd
    // ended.
    return Log().count(text) >= count;
}

// Makes an ed25519 key pair, the private key under the given name and the public one beside it
// with ".pub", and returns the public key's fingerprint. The name must be new in the folder, or
// ssh-keygen would ask whether to overwrite the file.
bool SshServer::MakeKey(const QString& name, QString& fingerprint)
{
    const QString key = QDir(FFolder).filePath(name);
    QProcess keygen;
    keygen.start(kKeygen, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
                           QString(), QStringLiteral("-C"), name, QStringLiteral("-f"), key});
    if (!keygen.waitForFinished(kStartMs) || keygen.exitCode() != 0)
        return false;
    // As the organiser is told to take it: "ssh-keygen -l" of the server's public key.
    keygen.start(kKeygen, {QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("sha256"), QStringLiteral("-f"),
                           key + QStringLiteral(".pub")});
    if (!keygen.waitForFinished(kStartMs) || keygen.exitCode() != 0)
        return false;
    // The line reads like "256 SHA256:abc host_key (ED25519)"; the second word, counted as 1, is
    // the fingerprint.
    fingerprint = QString::fromLatin1(keygen.readAllStandardOutput()).section(QLatin1Char(' '), 1, 1);
    return fingerprint.startsWith(QStringLiteral("SHA256:"));
}

bool SshServer::WriteAccount()
{
    // An sshd without root rights cannot switch to another user, so the account then has to carry
    // the test's own user and group numbers. Under root it gets the unprivileged ones instead,
    // which also keeps it clear of the configuration's ban on root logins.
    const bool root = ::geteuid() == 0;
    const uint uid = root ? kUnprivileged : ::geteuid();
    const uint gid = root ? kUnprivileged : ::getegid();
    const QString home = HomeFolder();
    if (!QDir().mkpath(home))
        return false;
    if (root) {
        // The account is not root: it must reach its home folder and write in it.
        QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        if (::chown(QFile::encodeName(home).constData(), uid, gid) != 0)
            return false;
    }
    // The password's SHA-512 crypt hash, as the shadow file holds it; made with
    //   openssl passwd -6 -salt zjbackupstandin 'Up-load.4711'
    const QByteArray hashed = "$6$zjbackupstandin$wnZ4631oXA8EqKrHsi3sfGGajM7ruVzs7l9B7DKa9aV1l3NeC6rM6Cee1iKPlqaYpsEl"
                              "r0kzw9dYm6Iyo/WUQ1";
    // sshd also looks up its own unprivileged user, which a machine without the package's service may lack.
    const QByteArray passwd = QStringLiteral("%1:x:%2:%3:ZJ backup:%4:/bin/sh\n"
                                             "sshd:x:%5:%5:sshd privilege separation:/nonexistent:/usr/sbin/nologin\n")
                                  .arg(User())
                                  .arg(uid)
                                  .arg(gid)
                                  .arg(home)
                                  .arg(kUnprivileged)
                                  .toUtf8();
    // The sshd user in the passwd text belongs to group 65534, which needs an entry. Under root
    // the account's own group already has that number, so no second line is added; with group 1000
    // the file gets both zjbackup (1000) and nogroup (65534).
    const QByteArray group = QStringLiteral("zjbackup:x:%1:\n").arg(gid).toUtf8() +
                             (gid == kUnprivileged ? QByteArray() : QByteArray("nogroup:x:65534:\n"));
    const QByteArray shadow = User().toUtf8() + ':' + hashed + ":19000:0:99999:7:::\n";
    const QDir dir(FFolder);
    // Start() points nss_wrapper at these three names, so they have to match the ones there.
    return WriteText(dir.filePath(QStringLiteral("passwd")), passwd) &&
           WriteText(dir.filePath(QStringLiteral("group")), group) &&
           WriteText(dir.filePath(QStringLiteral("shadow")), shadow);
}

bool SshServer::WriteConfig(int port)
{
    // With PAM off, sshd checks the password itself against the shadow entry that nss_wrapper
    // serves, and the other ways to log in are switched off, so the password alone decides.
    // internal-sftp runs inside sshd and needs no separate server program. The VERBOSE level gives
    // WaitForLog() more to look for.
    const QString config = QStringLiteral("ListenAddress 127.0.0.1\n"
                                          "Port %1\n"
                                          "HostKey %2\n"
                                          "PidFile none\n"
                                          "UsePAM no\n"
                                          "PasswordAuthentication yes\n"
                                          "PermitEmptyPasswords no\n"
                                          "KbdInteractiveAuthentication no\n"
                                          "PubkeyAuthentication no\n"
                                          "AuthorizedKeysFile none\n"
                                          "PermitRootLogin no\n"
                                          "AllowUsers %3\n"
                                          "StrictModes no\n"
                                          "UseDNS no\n"
                                          "PrintMotd no\n"
                                          "MaxAuthTries 2\n"
                                          "Subsystem sftp internal-sftp\n"
                                          "LogLevel VERBOSE\n")
                               .arg(port)
                               .arg(QDir(FFolder).filePath(QStringLiteral("host_key")), User());
    return WriteText(QDir(FFolder).filePath(QStringLiteral("sshd_config")), config.toUtf8());
}

bool SshServer::Start()
{
    // Only host_key is named in the configuration. The other key gives a well-formed fingerprint
    // that this server never presents.
    if (!MakeKey(QStringLiteral("host_key"), FHostKeySha256) ||
        !MakeKey(QStringLiteral("other_key"), FOtherKeySha256)) {
        FUnavailable = QStringLiteral("ssh-keygen made no host key");
        return false;
    }
    if (!WriteAccount()) {
        FUnavailable = QStringLiteral("the server's account could not be written");
        return false;
    }
    if (::geteuid() == 0 && !QFileInfo(kPrivilegeSeparationFolder).isDir() &&
        !QDir().mkpath(kPrivilegeSeparationFolder)) {
        FUnavailable = QStringLiteral("no folder %1 for sshd").arg(kPrivilegeSeparationFolder);
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Preloaded into sshd, the library answers its user, group and password lookups from the files
    // named below, so the machine's own accounts are left alone.
    environment.insert(QStringLiteral("LD_PRELOAD"), TheNssWrapper());
    const QDir dir(FFolder);
    environment.insert(QStringLiteral("NSS_WRAPPER_PASSWD"), dir.filePath(QStringLiteral("passwd")));
    environment.insert(QStringLiteral("NSS_WRAPPER_GROUP"), dir.filePath(QStringLiteral("group")));
    environment.insert(QStringLiteral("NSS_WRAPPER_SHADOW"), dir.filePath(QStringLiteral("shadow")));
    // The test programs run under the sanitizers; sshd is not built with them.
    environment.remove(QStringLiteral("ASAN_OPTIONS"));
    environment.remove(QStringLiteral("LSAN_OPTIONS"));
    FProcess.setProcessEnvironment(environment);
    FProcess.setProcessChannelMode(QProcess::SeparateChannels);
    // sshd writes its log to standard error; the waits below wait for that channel.
    FProcess.setReadChannel(QProcess::StandardError);
    // The port stays held for as long as the server lives, so no other program is given it before sshd binds
    // it (sshd binds with SO_REUSEADDR, as the hold allows) or while sshd stops; should sshd find it taken all
    // the same, another port.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The new hold is made before the assignment lets go of the old one, so a further attempt
        // cannot be given the same port again.
        FHeld = std::make_unique<TReservedPort>();
        const int port = FHeld->Port();
        if (port == 0 || !WriteConfig(port))
            break;
        // Lines of an earlier attempt must not count, above all its "Address already in use",
        // which would pass for a fault of this one.
        FLog.clear();
        // -D keeps sshd in the foreground, so FProcess is the server itself and can stop it; -e
        // sends the log to standard error instead of the system log.
        FProcess.start(kSshd, {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"),
                               dir.filePath(QStringLiteral("sshd_config"))});
        if (!FProcess.waitForStarted(kStartMs)) {
            FUnavailable = QStringLiteral("sshd did not start: %1").arg(FProcess.errorString());
            return false;
        }
        if (WaitListening(port)) {
            // Set only now, so Host() names a port on which sshd has reported that it listens.
            FPort = port;
            return true;
        }
        // sshd may still be running without having listened in time. It has to end here, since
        // QProcess does not start a second program while one runs.
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(kStartMs);
        }
        // Only a taken port is worth another try, five attempts in all; any other failure would
        // come again, so its log becomes the reason.
        if (!Log().contains(QStringLiteral("Address already in use"))) {
            FUnavailable = QStringLiteral("sshd did not listen: ") + Log().trimmed();
            return false;
        }
    }
    FUnavailable = QStringLiteral("sshd found no free port");
    return false;
}

bool SshServer::WaitListening(int port)
{
    // sshd writes this line after its listen() call has succeeded, so a client may connect from
    // then on. If sshd exits first, the wait ends early instead of lasting the full 20 seconds.
    return WaitForLog(QStringLiteral("Server listening on 127.0.0.1 port %1").arg(port), 1, kStartMs);
}
