#include "foundation/ShellHelpers.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "platform/system/Opener.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstring>

QString NewGUIDString()
{
    QString guid = NewGuidString();
    return guid.mid(1, guid.size() - 2);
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
        throw Exception(SystemErrorText(EINVAL, file));
    }
    QFileInfo info(file);
    // A bare program name is looked up on the search path, as the shell would.
    if (!info.exists() && !file.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(file);
        if (!found.isEmpty())
            info.setFile(found);
    }
    if (!info.exists())
        throw Exception(SystemErrorText(ENOENT, file));
    if (info.isFile() && info.isExecutable()) {
        const qint64 pid = Opener().StartProgram(info.absoluteFilePath(), arguments, QString());
        if (pid == 0)
            throw Exception(SystemErrorText(ENOEXEC, file));
        return pid;
    }
    if (!Opener().OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
        throw Exception(SystemErrorText(ENOEXEC, file));
    return 0;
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
