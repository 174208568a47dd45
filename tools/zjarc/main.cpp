// zjarc: packs a folder into an archive of the system's own container format, lists one, extracts one.
//   zjarc pack <folder> <archive> [--mode store|fast|good|zlib] [--exclude <relative path>]...
//              [--also <folder>]...
//   zjarc list <archive>
//   zjarc extract <archive> <folder> [<path\name in the archive>]
// Every file below the folder is packed under its path relative to it, in name order, so the same
// folder always gives the same bytes. Hidden files (a name starting with ".") are left out. Files of each
// --also folder (made by the build) follow, likewise under their paths relative to it; a path already
// packed is replaced.
#include "foundation/Archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {
int Usage()
{
    std::fprintf(stderr, "usage: zjarc pack <folder> <archive> [--mode store|fast|good|zlib] [--exclude <path>]... "
                         "[--also <folder>]...\n"
                         "       zjarc list <archive>\n"
                         "       zjarc extract <archive> <folder> [<path\\name>]\n");
    return 2;
}

bool ParseMode(const QString& text, TCompressMode& mode)
{
    const QStringList names = {QStringLiteral("store"), QStringLiteral("fast"), QStringLiteral("good"),
                               QStringLiteral("zlib")};
    const qsizetype i = names.indexOf(text);
    if (i < 0)
        return false;
    mode = TCompressMode(i);
    return true;
}

QStringList FilesBelow(const QString& folder, const QStringList& excluded)
{
    const QDir root(folder);
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        const bool hidden = relative.startsWith(QLatin1Char('.')) || relative.contains(QLatin1String("/."));
        if (!hidden && !excluded.contains(relative))
            files.append(relative);
    }
    files.sort();
    return files;
}

int Pack(const QStringList& args)
{
    if (args.size() < 2)
        return Usage();
    const QString folder = args[0];
    const QString archiveName = args[1];
    TCompressMode mode = cmGZip;
    QStringList excluded, also;
    for (qsizetype i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return Usage();
        if (args[i] == QLatin1String("--mode") && ParseMode(args[i + 1], mode))
            continue;
        if (args[i] == QLatin1String("--also")) {
            also.append(args[i + 1]);
            continue;
        }
        if (args[i] == QLatin1String("--exclude")) {
            excluded.append(QDir::fromNativeSeparators(args[i + 1]));
            continue;
        }
        return Usage();
    }
    const QStringList folders = QStringList{folder} + also;
    for (const QString& f : folders) {
        if (!QFileInfo(f).isDir()) {
            std::fprintf(stderr, "zjarc: %s is not a folder\n", qPrintable(f));
            return 1;
        }
    }
    TArchive archive;
    archive.SetCompressMode(mode);
    archive.New(archiveName);
    for (const QString& file : FilesBelow(folder, excluded))
        archive.AddFile(folder, file);
    for (const QString& extra : also)
        for (const QString& file : FilesBelow(extra, QStringList()))
            archive.AddFile(extra, file);
    archive.ProcessChanges();
    std::printf("zjarc: %d files in %s\n", archive.FAT().Count(), qPrintable(archiveName));
    return 0;
}

int List(const QStringList& args)
{
    if (args.size() != 1)
        return Usage();
    TArchive archive;
    archive.Open(args[0]);
    std::printf("%s\n%s\n", qPrintable(TArchiveFAT::DisplayHeader1()), qPrintable(TArchiveFAT::DisplayHeader2()));
    for (int32_t i = 0; i < archive.FAT().Count(); ++i)
        std::printf("%s\n", qPrintable(archive.FAT().GetFATEntry(i)->AsString()));
    return 0;
}

int Extract(const QStringList& args)
{
    if (args.size() != 2 && args.size() != 3)
        return Usage();
    TArchive archive;
    archive.Open(args[0]);
    if (args.size() == 2) {
        archive.ExtractAll(args[1]);
        return 0;
    }
    const int32_t index = archive.FilenameToIndex(QString(args[2]).replace(QLatin1Char('/'), QLatin1Char('\\')));
    if (index < 0) {
        std::fprintf(stderr, "zjarc: %s is not in %s\n", qPrintable(args[2]), qPrintable(args[0]));
        return 1;
    }
    archive.ExtractFile(args[1], index);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.isEmpty())
        return Usage();
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("pack"))
            return Pack(args);
        if (command == QLatin1String("list"))
            return List(args);
        if (command == QLatin1String("extract"))
            return Extract(args);
    } catch (const Exception& e) {
        std::fprintf(stderr, "zjarc: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return Usage();
}
