/*
 * Keeps one log object for the whole program: starting it makes the folder and fixes the file
 * name, and only then do its writes reach the disk. Each line opens the file, appends and closes
 * it again, so nothing stays open between events.
 */
#include "foundation/DebugLog.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"

#include <QDir>
#include <QFile>

QString TDebugLog::Folder()
{
    return CommonAppDataFolder() + QStringLiteral("/Log");
}

void TDebugLog::Start()
{
    const QString folder = Folder();
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Unable to create directory %1").arg(QDir::toNativeSeparators(folder)));
    FFileName = folder + QLatin1Char('/') + FormatDateTime(QStringLiteral("yyyymmdd"), Now()) + QStringLiteral(".log");
    // Set last, once the folder exists and the name is known; writes through the log object before
    // this point are dropped.
    FEnabled = true;
}

void TDebugLog::Write(const QString& text) const
{
    if (FEnabled)
        AppendLogLine(FFileName, text);
}

TDebugLog& DebugLog()
{
    static TDebugLog log;
    return log;
}

void StartDebugLog()
{
    DebugLog().Start();
}

void WriteDebugLog(const QString& text)
{
    DebugLog().Write(text);
}

void AppendLogLine(const QString& fileName, const QString& text)
{
    const QString line = FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss.zzz"), Now()) + QStringLiteral(": ") +
                         text + QStringLiteral("\r\n");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(ToWindows1252(line)); // a short write (full disk) loses the line, nothing more
}
