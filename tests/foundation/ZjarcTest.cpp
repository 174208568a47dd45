/*
 * Runs the archive tool as a separate process and checks its work from outside, through exit
 * codes, printed listings and the bytes it writes. One test packs a small folder, lists and
 * extracts the result, then adds a second folder and reads that archive back in-process with
 * TArchive. The other opens the archive the build produced and compares it, file by file, with the
 * folders it was packed from. The steps of the first test depend on their order, since each pack
 * writes to the same archive path that later steps read.
 */
#include "foundation/Archive.h"
#include "tests/support/BuildPaths.h"
#include "tests/foundation/CompressorTestData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace compressor_test;

namespace {

// Runs the tool; its exit code and what it printed.
std::pair<int, QString> Zjarc(const QStringList& args)
{
    QProcess p;
    p.start(build_paths::ArchiveTool(), args);
    // False covers both a tool that could not be started and one still running after 60 seconds;
    // either gives -1, which no check here expects.
    if (!p.waitForFinished(60000))
        return {-1, QString()};
    // Standard output comes first and standard error after it, so a failed check shows the tool's
    // own error text too.
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
}

// What the build packs: every file below the folder except the two build files and hidden ones.
QStringList PackedFiles(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(folder).relativeFilePath(it.next());
        // The two build files are compared with the whole relative path, so only those at the top
        // are left out: README.md goes, mail/README.md would stay. The dot tests catch hidden
        // names at the top and below any subfolder.
        if (rel != QLatin1String("README.md") && rel != QLatin1String("CMakeLists.txt") &&
            !rel.startsWith(QLatin1Char('.')) && !rel.contains(QLatin1String("/.")))
            out.append(rel);
    }
    return out;
}
} // namespace

TEST(Zjarc, PacksListsAndExtractsAFolder)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("data"));
    WriteFile(src + QStringLiteral("/empty.zj"), QByteArray(5000, 'e'));
    WriteFile(src + QStringLiteral("/mail/zj_mail.htm"), QByteArray("<p>hi</p>"));
    WriteFile(src + QStringLiteral("/README.md"), QByteArray("notes"));
    WriteFile(src + QStringLiteral("/.hidden"), QByteArray("x"));
    const QString archive = dir.filePath(QStringLiteral("ZJSYS.DAT"));

    auto [code, out] =
        Zjarc({QStringLiteral("pack"), src, archive, QStringLiteral("--exclude"), QStringLiteral("README.md")});
    ASSERT_EQ(code, 0) << out.toStdString();
    const QByteArray first = FileBytes(archive);
    // Packing again over the existing archive must also succeed, with the same arguments.
    ASSERT_EQ(
        Zjarc({QStringLiteral("pack"), src, archive, QStringLiteral("--exclude"), QStringLiteral("README.md")}).first,
        0);
    EXPECT_EQ(FileBytes(archive), first); // the same folder gives the same bytes

    std::tie(code, out) = Zjarc({QStringLiteral("list"), archive});
    EXPECT_EQ(code, 0);
    // The listing shows names in upper case with the folder in a column of its own, while
    // extraction below gives back the lower-case paths.
    EXPECT_TRUE(out.contains(QStringLiteral("ZJ_MAIL.HTM  MAIL"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("EMPTY.ZJ"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("README"))) << out.toStdString();
    // No option named .hidden; the tool leaves it out by itself, unlike README.md.
    EXPECT_FALSE(out.contains(QStringLiteral("HIDDEN"))) << out.toStdString();

    const QString all = dir.filePath(QStringLiteral("all"));
    EXPECT_EQ(Zjarc({QStringLiteral("extract"), archive, all}).first, 0);
    EXPECT_EQ(FileBytes(all + QStringLiteral("/mail/zj_mail.htm")), QByteArray("<p>hi</p>"));
    EXPECT_EQ(FileBytes(all + QStringLiteral("/empty.zj")), QByteArray(5000, 'e'));
    const QString one = dir.filePath(QStringLiteral("one"));
    EXPECT_EQ(Zjarc({QStringLiteral("extract"), archive, one, QStringLiteral("mail/zj_mail.htm")}).first, 0);
    EXPECT_EQ(QDir(one + QStringLiteral("/mail")).entryList(QDir::Files), QStringList{QStringLiteral("zj_mail.htm")});
    // A name that is not in the archive and a source folder that does not exist both give exit
    // code 1.
    EXPECT_EQ(Zjarc({QStringLiteral("extract"), archive, one, QStringLiteral("missing")}).first, 1);
    EXPECT_EQ(Zjarc({QStringLiteral("pack"), dir.filePath(QStringLiteral("nothing")), archive}).first, 1);

    // Files the build made elsewhere join under their own relative paths; the same path is replaced.
    const QString made = dir.filePath(QStringLiteral("made"));
    WriteFile(made + QStringLiteral("/zj.vds"), QByteArray("structure"));
    WriteFile(made + QStringLiteral("/empty.zj"), QByteArray("built database"));
    // No --exclude this time, so README.md is packed: three files from data plus two from made,
    // less the shared empty.zj, make the four counted below.
    ASSERT_EQ(Zjarc({QStringLiteral("pack"), src, archive, QStringLiteral("--also"), made}).first, 0);
    TArchive packed;
    packed.Open(archive);
    EXPECT_EQ(packed.FAT().Count(), 4); // empty.zj, mail\zj_mail.htm, README.md, zj.vds
    TMemoryStream db;
    packed.ExtractFileToStream(db, packed.FilenameToIndex(QStringLiteral("empty.zj")));
    EXPECT_EQ(db.Data(), QByteArray("built database"));
    // A command the tool does not know gives 2, distinct from the 1 of a command that failed.
    EXPECT_EQ(Zjarc({QStringLiteral("unpack")}).first, 2);
}

TEST(Zjarc, BuildPacksEveryDataFileUnderItsRelativePath)
{
    TArchive archive;
    archive.Open(build_paths::SystemArchive());
    // Relative path to the file it came from; files the build made come after data/'s.
    std::map<QString, QString> expected;
    // The order of the folders matters: a later assignment to the same key replaces the earlier
    // one, so a built file wins over the one in data.
    for (const QString& folder : {build_paths::SourceDir() + QStringLiteral("/data"), build_paths::GeneratedDataDir()})
        if (!folder.isEmpty())
            for (const QString& rel : PackedFiles(folder))
                expected[rel] = folder + QLatin1Char('/') + rel;
    // The equal count rules out extra files in the archive; the loop then proves that each
    // expected one is there with the right bytes.
    EXPECT_EQ(archive.FAT().Count(), int32_t(expected.size()));
    for (const auto& [rel, file] : expected) {
        // The archive names its files with backslashes, so mail/zj_mail.htm is looked up as
        // mail\zj_mail.htm.
        const int32_t index = archive.FilenameToIndex(QString(rel).replace(QLatin1Char('/'), QLatin1Char('\\')));
        ASSERT_GE(index, 0) << rel.toStdString();
        TMemoryStream out;
        archive.ExtractFileToStream(out, index);
        EXPECT_EQ(out.Data(), FileBytes(file)) << rel.toStdString();
    }
}
