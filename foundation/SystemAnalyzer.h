#pragma once
// Inspects the machine once, when created: the operating system, the display depth, the versions of the
// libraries the program runs on (Qt, SQLite, zlib, libcurl, OpenSSL) and the program's folders with
// whether they can be written. Memory and disk figures are read when asked. The system information
// window shows the result; the online synchronisation sends WindowsVersionString as the item "OS".
#include <QString>
#include <QtGlobal>
#include <vector>

struct TFileVersion {
    int VersionHi = 0;
    int VersionLo = 0;
    int BuildNo = 0;
    int BuildSubNo = 0;
    bool IsZero() const { return !VersionHi && !VersionLo && !BuildNo && !BuildSubNo; }
};

// The four numbers in decimal joined by ".".
QString FileVersionToText(const TFileVersion& version);
// A version text split at "." into up to four numbers; a missing or non-numeric part counts 0, and a part
// that starts with digits counts those digits ("1.1.1w" gives 1.1.1.0).
TFileVersion VersionTextToFileVersion(const QString& text);
// a is at least b, comparing the four numbers in order.
bool VersionAtLeast(const TFileVersion& a, const TFileVersion& b);

struct TFolderInfo {
    QString Name; // what the folder is for
    QString Path;
    bool Exists = false;
    bool Writable = false; // a file can be created there (or the folder can be made, when missing)
    qint64 FreeBytes = -1; // of the disk that holds it (or would hold it); -1 when unknown
    qint64 TotalBytes = -1;
};

class TSystemAnalyzer {
  public:
    TSystemAnalyzer() { AnalyzeSystem(); }
    void AnalyzeSystem();

    // The operating system's name and version, with the kernel's version.
    QString WindowsVersionString() const { return FWindowsVersion; }
    int BitsPerPixel() const { return FBitsPerPixel; }

    // Physical memory in bytes from the system's memory status; read when asked.
    quint64 TotalPhysicalMemory() const;
    quint64 FreePhysicalMemory() const;
    QString TotalPhysicalMemoryStringMB() const { return QString::number(TotalPhysicalMemory() >> 20); }
    QString FreePhysicalMemoryStringMB() const { return QString::number(FreePhysicalMemory() >> 20); }

    const TFileVersion& QtVersion() const { return FQtVersion; }
    const TFileVersion& SQLiteVersion() const { return FSQLiteVersion; }
    const TFileVersion& ZLibVersion() const { return FZLibVersion; }
    const TFileVersion& CurlVersion() const { return FCurlVersion; }
    const TFileVersion& OpenSSLVersion() const { return FOpenSSLVersion; }
    // The libraries' own version texts.
    const QString& QtVersionString() const { return FQtVersionString; }
    const QString& SQLiteVersionString() const { return FSQLiteVersionString; }
    const QString& ZLibVersionString() const { return FZLibVersionString; }
    const QString& CurlVersionString() const { return FCurlVersionString; }
    const QString& OpenSSLVersionString() const { return FOpenSSLVersionString; }

    // The program folder, the program's data folder and the temporary folder, in that order.
    const std::vector<TFolderInfo>& Folders() const { return FFolders; }
    // Probes one folder.
    static TFolderInfo InspectFolder(const QString& name, const QString& path);

  private:
    QString FWindowsVersion;
    int FBitsPerPixel = 0;
    TFileVersion FQtVersion, FSQLiteVersion, FZLibVersion, FCurlVersion, FOpenSSLVersion;
    QString FQtVersionString, FSQLiteVersionString, FZLibVersionString, FCurlVersionString, FOpenSSLVersionString;
    std::vector<TFolderInfo> FFolders;
};
