#include "foundation/ShellHelpers.h"

#include "platform/rtl/Stream.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "platform/system/Opener.h"
#include "platform/system/OptionsStore.h"
#include "platform/system/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

QString NewGUIDString()
{
    return NewBareGuidString();
}

QString GetTempDirectory()
{
    QString path = QDir::toNativeSeparators(QDir::tempPath());
    if (!path.endsWith(QDir::separator()))
        path += QDir::separator();
    return path.left(260);
}

QString GetSpecialFolderPath(int folder)
{
    QString path;
    switch (folder) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    case CSIDL_PERSONAL:
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    case CSIDL_COMMON_APPDATA:
        path = CommonAppDataBase();
        break;
    case CSIDL_MYPICTURES:
        path = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        break;
    default:
        break;
    }
    return QDir::toNativeSeparators(path).left(260);
}

QString SystemErrorText(int error, const QString& insertText)
{
    if (error < 0)
        throw ERangeError(QStringLiteral("Range check error"));
    char buffer[256];
    // The GNU form returns the text, which may or may not be the buffer.
    const char* raw = strerror_r(error, buffer, sizeof buffer);
    QString text = QString::fromLocal8Bit(raw ? raw : "");
    // The C library names numbers it does not know; those have no text of their own.
    if (text.startsWith(QLatin1String("Unknown error")))
        return QString();
    text.replace(QLatin1String("%1"), insertText);
    text = text.left(256);
    while (!text.isEmpty() && (text.back().unicode() <= 32 || text.back() == QLatin1Char('.')))
        text.chop(1);
    return text;
}

namespace {
// "scheme:..." with a scheme of two letters or more is an address; "c:..." or a path is a file.
bool IsAddress(const QString& file)
{
    const int colon = file.indexOf(QLatin1Char(':'));
    if (colon < 2)
        return false;
    for (int i = 0; i < colon; ++i) {
        const QChar c = file[i];
        if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return file[0].isLetter();
}
} // namespace

qint64 ExecuteFile(const QString& file, const QStringList& arguments)
{
    if (IsAddress(file)) {
        const QUrl url(file, QUrl::StrictMode);
        if (url.isValid() && Opener().OpenUrl(url))
            return 0;
        // The system's own text ("Invalid argument") tells the user neither what failed nor where.
        throw Exception(CouldNotOpenText(file));
    }
    QFileInfo info(file);
    // A bare program name is looked up on the search path, as the shell would.
    if (!info.exists() && !file.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(file);
        if (!found.isEmpty())
            info.setFile(found);
    }
    if (!info.exists())
        throw Exception(QStringLiteral("%1 could not be opened: %2.").arg(file, SystemErrorText(ENOENT, file)));
    if (info.isFile() && info.isExecutable()) {
        const qint64 pid = Opener().StartProgram(info.absoluteFilePath(), arguments, QString());
        if (pid == 0)
            throw Exception(QStringLiteral("%1 could not be started: %2.").arg(file, SystemErrorText(ENOEXEC, file)));
        return pid;
    }
    if (!Opener().OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
        throw Exception(CouldNotOpenText(QDir::toNativeSeparators(info.absoluteFilePath())));
    return 0;
}

QString CouldNotOpenText(const QString& where)
{
    return IsAddress(where) ? QStringLiteral("The web page %1 could not be opened: no web browser or other program "
                                             "took the address.")
                                  .arg(where)
                            : QStringLiteral("The file %1 could not be opened: no program took the file.").arg(where);
}

bool OpenInBrowser(const QUrl& url)
{
    if (url.isValid() && Opener().OpenUrl(url))
        return true;
    ShowError(CouldNotOpenText(url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString()));
    return false;
}

qint64 StartProgram(const QString& file, const QStringList& arguments)
{
    const QFileInfo info(file);
    return Opener().StartProgram(file, arguments, info.absolutePath());
}

QString GetProgramDataFolder()
{
    const QString folder = CommonAppDataFolder();
    QDir().mkpath(folder);
    return folder + QLatin1Char('/');
}

QString GetMakerDataFolder()
{
    const QString folder = QDir::cleanPath(CommonAppDataBase() + QLatin1Char('/') + MakerFolderName());
    QDir().mkpath(folder);
    return folder + QLatin1Char('/');
}

namespace {

// A machine id file holds 32 hexadecimal digits; anything else counts as no id.
QString MachineIdAsGUID(const QString& machineIdFile)
{
    QFile file(machineIdFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString id = QString::fromLatin1(file.readLine(64)).trimmed().toLower();
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    if (!hex32.match(id).hasMatch())
        return QString();
    return id.left(8) + QLatin1Char('-') + id.mid(8, 4) + QLatin1Char('-') + id.mid(12, 4) + QLatin1Char('-') +
           id.mid(16, 4) + QLatin1Char('-') + id.mid(20);
}

} // namespace

QString GetComputerGUID(const QString& machineIdFile, const QString& keepFolder)
{
    QString guid = MachineIdAsGUID(machineIdFile);
    if (guid.isEmpty()) {
        const QString code = QStringLiteral("Machine");
        const QString name = QStringLiteral("MachineGuid");
        {
            TOptionsStore store(code, keepFolder);
            if (!store.Read(QString(), name)) {
                QDir().mkpath(keepFolder);
                store.Write(QString(), name, NewGUIDString().toLower());
            }
        }
        // Read back from the file, so that a GUID that could not be kept is no identity.
        guid = TOptionsStore(code, keepFolder).Read(QString(), name).value_or(QString());
    }
    if (guid.isEmpty())
        throw Exception(QStringLiteral("Unable to access registry value in GetComputerGUID"));
    return guid;
}

QString GetComputerGUID()
{
    return GetComputerGUID(QStringLiteral("/etc/machine-id"), OptionsFolder());
}

QString GetComputerNameString()
{
    return QSysInfo::machineHostName().left(256);
}

QString GetUserNameString()
{
    // Asked once: every logged action names the user, and the account of a running program does not change.
    static const QString name = [] {
        // The account name as the system reports it; the environment only when the account has no entry.
        if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
            return QString::fromLocal8Bit(pw->pw_name).left(256);
        return qEnvironmentVariable("USER").left(256);
    }();
    return name;
}

int GetLanguageID()
{
    return 1;
}

void CopyFileByStream(const QString& source, const QString& target)
{
    TFileStream from(source, fmOpenRead);
    TFileStream to(target, fmCreate);
    // The system copies between its own caches where it can, at a fraction of the cost of a copy through
    // a buffer of ours.
    if (to.CopyInSystem(from, from.Size()))
        return;
    constexpr int64_t kCopyBufferSize = 1 << 20;
    QByteArray buffer(kCopyBufferSize, Qt::Uninitialized);
    for (int64_t left = from.Size(); left > 0;) {
        const int64_t count = std::min(left, kCopyBufferSize);
        from.ReadBuffer(buffer.data(), count);
        to.WriteBuffer(buffer.constData(), count);
        left -= count;
    }
}
