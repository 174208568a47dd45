/*
 * Reads the operating system, screen depth, library versions and three folders into the object's
 * fields, while memory is measured anew on each request. AnalyzeSystem first stores the version
 * text each library reports and then turns it into four numbers with VersionTextToFileVersion, so
 * the texts must be set before the numbers. Folders are judged by creating a temporary file in
 * them or in their nearest existing parent.
 */
#include "foundation/SystemAnalyzer.h"

#include "platform/system/CryptoLibrary.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryFile>
#include <curl/curl.h>
#include <sqlite3.h>
#include <tuple>
#include <unistd.h>
#include <zlib.h>

QString FileVersionToText(const TFileVersion& v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v.VersionHi).arg(v.VersionLo).arg(v.BuildNo).arg(v.BuildSubNo);
}

TFileVersion VersionTextToFileVersion(const QString& text)
{
    int parts[4] = {0, 0, 0, 0};
    const QStringList pieces = text.trimmed().split(QLatin1Char('.'));
    for (int i = 0; i < 4 && i < pieces.size(); ++i) {
        // The anchor makes a part such as "x3" count 0. Nine digits at most keep the number within
        // an int (999999999 is below 2147483647); a longer run is cut to its first nine.
        static const QRegularExpression leadingDigits(QStringLiteral("^\\d{1,9}"));
        const QRegularExpressionMatch m = leadingDigits.match(pieces[i]);
        parts[i] = m.hasMatch() ? m.captured().toInt() : 0;
    }
    return TFileVersion{parts[0], parts[1], parts[2], parts[3]};
}

bool VersionAtLeast(const TFileVersion& a, const TFileVersion& b)
{
    return std::tie(a.VersionHi, a.VersionLo, a.BuildNo, a.BuildSubNo) >=
           std::tie(b.VersionHi, b.VersionLo, b.BuildNo, b.BuildSubNo);
}

namespace {
// A value of /proc/meminfo in bytes, 0 when the system does not report it.
quint64 MemInfoBytes(const QByteArray& key)
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The colon keeps a key from matching a longer name: "Active" must not find the line
        // "Active(anon)".
        if (!line.startsWith(key + ':'))
            continue;
        // A line "MemAvailable:   2048 kB" leaves the fields "2048" and "kB", giving 2048 * 1024 =
        // 2097152 bytes. A line without a number fails the conversion and gives 0.
        const QList<QByteArray> fields = line.mid(key.size() + 1).simplified().split(' ');
        bool ok = false;
        const quint64 kb = fields.value(0).toULongLong(&ok);
        return ok ? kb * 1024 : 0;
    }
    return 0;
}

quint64 SysconfBytes(int pagesName)
{
    const long pages = sysconf(pagesName);
    const long size = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for a value it cannot tell, which becomes 0 here. Both factors are
    // widened first, so the product does not overflow where long has 32 bits.
    return pages > 0 && size > 0 ? quint64(pages) * quint64(size) : 0;
}

// Whether a file can be created in the folder: tried, since permissions alone do not tell (read-only
// mounts, access lists).
bool CanCreateFileIn(const QString& folder)
{
    // The X's are replaced by a unique ending, so no existing file is touched; the destructor
    // removes the probe on return.
    QTemporaryFile probe(folder + QStringLiteral("/zj-probe-XXXXXX"));
    return probe.open();
}
} // namespace

quint64 TSystemAnalyzer::TotalPhysicalMemory() const
{
    return SysconfBytes(_SC_PHYS_PAGES);
}

quint64 TSystemAnalyzer::FreePhysicalMemory() const
{
    // What programs can still get without swapping; older kernels only report the free pages.
    const quint64 available = MemInfoBytes("MemAvailable");
    return available ? available : SysconfBytes(_SC_AVPHYS_PAGES);
}

TFolderInfo TSystemAnalyzer::InspectFolder(const QString& name, const QString& path)
{
    TFolderInfo info;
    info.Name = name;
    info.Path = QDir::toNativeSeparators(path);
    const QFileInfo fi(path);
    info.Exists = fi.isDir();
    // A missing folder is made when first needed: what counts is whether its nearest existing parent
    // takes new entries.
    QString existing = QDir::cleanPath(fi.absoluteFilePath());
    // With only /opt present, /opt/a/b is tried, then /opt/a, then /opt, where the walk stops. The
    // root is its own parent, which ends the loop in any case.
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        existing = parent;
    }
    // Nothing can be made below a file.
    info.Writable = QFileInfo(existing).isDir() && CanCreateFileIn(existing);
    // Asked for the existing parent, because a missing path lies on no mounted volume yet. An
    // invalid answer leaves both sizes at -1.
    const QStorageInfo storage(existing);
    if (storage.isValid()) {
        info.FreeBytes = storage.bytesAvailable();
        info.TotalBytes = storage.bytesTotal();
    }
    return info;
}

void TSystemAnalyzer::AnalyzeSystem()
{
    FBitsPerPixel = 0;
    // Screens exist only under a GUI application; in a console program, or without a screen, the
    // depth stays 0.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            FBitsPerPixel = screen->depth();

    FWindowsVersion = QStringLiteral("%1 (%2 %3, %4)")
                          .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                               QSysInfo::currentCpuArchitecture());

    // These calls ask the libraries loaded at run time, which can be newer than the headers the
    // program was built with.
    FQtVersionString = QString::fromLatin1(qVersion());
    FSQLiteVersionString = QString::fromLatin1(sqlite3_libversion());
    FZLibVersionString = QString::fromLatin1(zlibVersion());
    const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
    FCurlVersionString = curl && curl->version ? QString::fromLatin1(curl->version) : QString();
    // "OpenSSL 3.0.x 1 Nov 2022": the number is the second word.
    const QString openssl = CryptoLibraryVersionText();
    // Sections count from 0, so index 1 is the second word. A text without a space gives an empty
    // string and thus version 0.0.0.0.
    FOpenSSLVersionString = openssl.section(QLatin1Char(' '), 1, 1);
    FQtVersion = VersionTextToFileVersion(FQtVersionString);
    FSQLiteVersion = VersionTextToFileVersion(FSQLiteVersionString);
    FZLibVersion = VersionTextToFileVersion(FZLibVersionString);
    FCurlVersion = VersionTextToFileVersion(FCurlVersionString);
    FOpenSSLVersion = VersionTextToFileVersion(FOpenSSLVersionString);

    // Emptied first so that a repeated analysis does not list the folders twice.
    FFolders.clear();
    FFolders.push_back(InspectFolder(QStringLiteral("Program folder"), ProgramFolder()));
    FFolders.push_back(InspectFolder(QStringLiteral("Data folder"), CommonAppDataFolder()));
    FFolders.push_back(InspectFolder(QStringLiteral("Temporary folder"), QDir::tempPath()));
}
