/*
 * Checks an archive format by writing archives into a temporary folder, reopening them and
 * comparing what comes out with what went in. The tests share a fixture with four known source
 * files. They follow one path: New or Open, queued adds and deletes, ProcessChanges to rewrite the
 * archive, then lookup by name and extraction. Where the archive's own writer could not produce
 * the needed bytes, a raw writer or a hand-built byte stream makes damaged, hostile or old
 * archives. The later tests reach archives through a program folder that is global state, so each
 * of them sets it first and resets it at the end.
 */
#include "foundation/Archive.h"
#include "foundation/ArchiveGraphic.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Folders.h"
#include "tests/foundation/CompressorTestData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

using namespace compressor_test;

namespace {
// Looks a member up by its archive name and returns its unpacked bytes. A failed lookup is
// recorded without stopping the test and gives an empty array, so for a member that is itself
// empty only the index check tells "found" from "missing".
QByteArray Extracted(TArchive& archive, const QString& lookupName)
{
    const int32_t index = archive.FilenameToIndex(lookupName);
    EXPECT_GE(index, 0) << lookupName.toStdString();
    TMemoryStream out;
    if (index >= 0)
        archive.ExtractFileToStream(out, index);
    return out.Data();
}

// A folder with files of every kind and an archive file name beside it.
class ArchiveTest : public ::testing::Test {
protected:
    // Fills the source folder, which lies inside the temporary folder beside the archive. The
    // order of the list matters: tests address the content by position, such as files[2] for the
    // logo, and MakeArchive adds the members in the same order. Despite its name, empty.zj holds
    // 70000 repetitive bytes; the member of no length is nothing.txt.
    void SetUp() override
    {
        source = dir.filePath(QStringLiteral("src"));
        archiveName = dir.filePath(QStringLiteral("test.zjbackup"));
        files = {{QStringLiteral("empty.zj"), RepetitiveBytes(70000, 7)},
                 {QStringLiteral("mail/zj_mail.htm"), QByteArray("<html>mail</html>")},
                 {QStringLiteral("pictures/logo.bin"), RandomBytes(40000, 8)},
                 {QStringLiteral("nothing.txt"), QByteArray()}};
        for (const auto& [name, data] : files)
            WriteFile(QDir(source).filePath(name), data);
    }

    // Writes the four source files into an archive at archiveName. The mode is set before the
    // files are added, and the members reach the archive through ProcessChanges. The local
    // TArchive is gone on return, so callers open the result afresh from disk.
    void MakeArchive(TCompressMode mode)
    {
        TArchive archive;
        archive.SetCompressMode(mode);
        archive.New(archiveName);
        for (const auto& file : files)
            archive.AddFile(source, file.first);
        archive.ProcessChanges();
    }

    // Turns the slashes of a source path into the backslashes that the archive uses between
    // folders, so "mail/zj_mail.htm" is looked up as "mail\zj_mail.htm".
    static QString Lookup(const QString& name) { return QString(name).replace(QLatin1Char('/'), QLatin1Char('\\')); }

    // Deletes the folder with everything in it when the fixture is destroyed, so no test sees the
    // files of another.
    QTemporaryDir dir;
    QString source, archiveName;
    std::vector<std::pair<QString, QByteArray>> files;
};

// One record for WriteRawArchive. The mode is a plain byte instead of a TCompressMode, so a test
// can write a value such as 4 that stands for no known mode.
struct RawEntry {
    QString path, name;
    QByteArray data;
    uint8_t mode = cmStore;
    // What the table says of the record, when not where it was written (a damaged or crafted table).
    std::optional<int32_t> position {}, sizeInArchive {};
};

// An archive written entry by entry with the table's own classes, so its names and modes can be anything.
void WriteRawArchive(const QString& file, const std::vector<RawEntry>& entries)
{
    // The header and table are written twice. The first pass only takes up their room, because the
    // record positions are not known until the records have been written; the second pass
    // overwrites it with the final values. This works because positions and sizes have a fixed
    // width, so the table keeps its length.
    TFragmentedStream s(file, fmCreate, -1);
    TArchiveHeader header;
    header.SetNrArchiveFiles(1);
    TArchiveFAT fat;
    for (const RawEntry& e : entries)
        fat.AddFile(e.name, e.path, QString(), int32_t(e.data.size()), e.mode);
    header.SaveToStream(s);
    fat.SaveToStream(s);
    for (int32_t i = 0; i < fat.Count(); ++i) {
        // Pairs table entry i with entries[i], which relies on the table keeping the order in
        // which the entries were added.
        TArchiveFATEntry* entry = fat.GetFATEntry(i);
        entry->SetPosition(int32_t(s.Position()));
        if (auto compressor = CreateCompressor(entry->CompressMode())) {
            TMemoryStream in(entries[size_t(i)].data);
            compressor->CompressStream(in, s, int32_t(in.Size()));
        } else {
            // A mode without a compressor gets its bytes written as they are, which lets a record
            // of an unknown mode exist at all.
            s.WriteBytes(entries[size_t(i)].data);
        }
        // The true size is the distance from the true start, so it must be measured before the
        // next lines put in a false position. The overrides replace only what the table says; the
        // record itself stays where it was written.
        entry->SetSizeInArchive(int32_t(s.Position() - entry->Position()));
        entry->SetPosition(entries[size_t(i)].position.value_or(entry->Position()));
        entry->SetSizeInArchive(entries[size_t(i)].sizeInArchive.value_or(entry->SizeInArchive()));
    }
    s.Seek(0, TSeekOrigin::soBeginning);
    header.SaveToStream(s);
    fat.SaveToStream(s);
}
} // namespace

// Pins the exact bytes of an archive without members, and checks that New alone, without
// ProcessChanges, already leaves a complete file that can be opened.
TEST_F(ArchiveTest, NewArchiveIs33BytesAndOpensEmpty)
{
    {
        TArchive archive;
        archive.New(archiveName);
        EXPECT_EQ(archive.State(), asFileLoaded);
        // FileSize leaves out the 16 bytes at the front of the file: 33 - 16 = 17. Record
        // positions count from the same point.
        EXPECT_EQ(archive.FileSize(), 17);
    }
    const QByteArray bytes = FileBytes(archiveName);
    // Three parts, with numbers stored low byte first: 16 bytes whose last field is the length of
    // the file (0x21 = 33), 9 bytes of archive header, and 8 bytes of table header with version
    // 103 (0x67) and a count of 0. The length is passed explicitly because the literal contains
    // zero bytes, at which the array would otherwise end.
    EXPECT_EQ(bytes, QByteArray("\x64\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x00\x21\x00\x00\x00"
                                "\x66\x00\x00\x00\x00\xFF\xFF\xFF\xFF"
                                "\x67\x00\x00\x00\x00\x00\x00\x00",
                                33));
    TArchive archive;
    archive.Open(archiveName);
    EXPECT_EQ(archive.FAT().Count(), 0);
    EXPECT_EQ(archive.State(), asFileLoaded);
}

// Takes the four source files through each compression mode and reads them back in two ways,
// member by member into memory and all at once into a folder. The empty member is included, so a
// record without content has to survive as well.
TEST_F(ArchiveTest, EveryModeRoundTripsThroughTheFile)
{
    for (const TCompressMode mode : {cmStore, cmFast, cmGood, cmGZip}) {
        MakeArchive(mode);
        TArchive archive;
        archive.Open(archiveName);
        ASSERT_EQ(archive.FAT().Count(), int32_t(files.size())) << int(mode);
        EXPECT_EQ(archive.NrArchiveFiles(), 1);
        EXPECT_EQ(archive.FileSize(), QFileInfo(archiveName).size() - 16);
        for (const auto& [name, data] : files) {
            EXPECT_EQ(Extracted(archive, Lookup(name)), data) << int(mode) << " " << name.toStdString();
            EXPECT_EQ(archive.FAT().GetFATEntry(archive.FilenameToIndex(Lookup(name)))->CompressMode(), mode);
        }
        // A folder for each mode, so files extracted in an earlier round cannot stand in for ones
        // that this round failed to write.
        const QString out = dir.filePath(QStringLiteral("out%1").arg(int(mode)));
        archive.ExtractAll(out);
        for (const auto& [name, data] : files)
            EXPECT_EQ(FileBytes(QDir(out).filePath(name)), data) << int(mode) << " " << name.toStdString();
    }
}

// Lookup compares the whole path and name without regard to case. Nothing is normalized or
// searched for beyond that: a leading backslash or a missing folder gives -1.
TEST_F(ArchiveTest, EntriesAreFoundByPathAndNameIgnoringCase)
{
    MakeArchive(cmGZip);
    TArchive archive;
    archive.Open(archiveName);
    const TArchiveFATEntry* mail =
        archive.FAT().GetFATEntry(archive.FilenameToIndex(QStringLiteral("MAIL\\ZJ_MAIL.HTM")));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->Path(), QStringLiteral("mail"));
    EXPECT_EQ(mail->Name(), QStringLiteral("zj_mail.htm"));
    EXPECT_EQ(archive.FilenameToIndex(QStringLiteral("\\mail\\zj_mail.htm")), -1);
    EXPECT_EQ(archive.FilenameToIndex(QStringLiteral("zj_mail.htm")), -1);
    EXPECT_GE(archive.FilenameToIndex(QStringLiteral("EMPTY.ZJ")), 0);

    // Without subfolders, Extract takes every entry of that name straight into the folder.
    const QString out = dir.filePath(QStringLiteral("flat"));
    // With subfolders off, the stored path "mail" is dropped and the name alone decides. The file
    // takes the spelling stored in the archive, zj_mail.htm, not that of the request, ZJ_Mail.htm.
    archive.SetRecurseSubdirectories(false);
    archive.Extract(out, QStringLiteral("ZJ_Mail.htm"));
    EXPECT_EQ(FileBytes(QDir(out).filePath(QStringLiteral("zj_mail.htm"))), QByteArray("<html>mail</html>"));
    // One entry in all, folders included, shows that no "mail" folder was made on the way.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

// Adding a member whose path and name are already in the table must replace it: the count stays at
// four and the new text comes out. The neighbouring logo is read as well, since its record may
// move when the replaced one changes size.
TEST_F(ArchiveTest, AddingANamePresentReplacesItsEntry)
{
    MakeArchive(cmFast);
    WriteFile(QDir(source).filePath(QStringLiteral("mail/zj_mail.htm")), QByteArray("new text"));
    TArchive archive;
    archive.Open(archiveName);
    archive.AddFile(source, QStringLiteral("mail\\zj_mail.htm"));
    // Adding only marks the archive as modified; ProcessChanges performs the rewrite and brings
    // the state back to loaded.
    EXPECT_EQ(archive.State(), asFileModified);
    archive.ProcessChanges();
    EXPECT_EQ(archive.State(), asFileLoaded);
    EXPECT_EQ(archive.FAT().Count(), int32_t(files.size()));
    EXPECT_EQ(Extracted(archive, QStringLiteral("mail\\zj_mail.htm")), QByteArray("new text"));
    EXPECT_EQ(Extracted(archive, QStringLiteral("pictures\\logo.bin")), files[2].second);
    // A source file that does not exist is reported by AddFile itself, before any rewrite begins.
    ExpectArchiveError([&] { archive.AddFile(source, QStringLiteral("missing.txt")); }, "File not found.");
}

// Deletes the middle one of three members and checks that the other records are copied byte for
// byte to their new places, not compressed again. Deleting the rest must then bring the file back
// to the 33 bytes of an empty archive.
TEST_F(ArchiveTest, DeletingMovesTheOtherRecordsUnchanged)
{
    TArchive archive;
    archive.SetCompressMode(cmGZip);
    archive.New(archiveName);
    for (const char* name : {"empty.zj", "mail/zj_mail.htm", "pictures/logo.bin"})
        archive.AddFile(source, QLatin1String(name));
    archive.ProcessChanges();
    const QByteArray before = FileBytes(archiveName);
    // Positions and sizes from before the deletion, copied out because the rewrite changes the
    // table they come from.
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (int32_t i = 0; i < 3; ++i)
        spans.emplace_back(archive.FAT().GetFATEntry(i)->Position(), archive.FAT().GetFATEntry(i)->SizeInArchive());
    // The entry of the middle file in the table: two names of 4 + 2 * length bytes and 13 bytes of fields.
    const int32_t middleEntryBytes = 4 + 2 * 11 + 4 + 2 * 4 + 13;

    archive.DeleteFile(1);
    archive.ProcessChanges();
    const QByteArray after = FileBytes(archiveName);
    ASSERT_EQ(archive.FAT().Count(), 2);
    const TArchiveFATEntry* first = archive.FAT().GetFATEntry(0);
    const TArchiveFATEntry* last = archive.FAT().GetFATEntry(1);
    // The first record moves up only by the 51 bytes that the table loses. The last one also moves
    // up by the size of the deleted record that lay before it.
    EXPECT_EQ(first->Position(), spans[0].first - middleEntryBytes);
    EXPECT_EQ(last->Position(), spans[2].first - middleEntryBytes - spans[1].second);
    // Positions do not count the 16 bytes at the front of the file, so they are added to index
    // into its raw bytes.
    EXPECT_EQ(after.mid(16 + first->Position(), first->SizeInArchive()),
              before.mid(16 + spans[0].first, spans[0].second));
    EXPECT_EQ(after.mid(16 + last->Position(), last->SizeInArchive()),
              before.mid(16 + spans[2].first, spans[2].second));
    EXPECT_EQ(Extracted(archive, QStringLiteral("pictures\\logo.bin")), files[2].second);

    archive.DeleteFile(7); // nothing there
    archive.DeleteAll();
    archive.ProcessChanges();
    EXPECT_EQ(QFileInfo(archiveName).size(), 33);
    TArchive reopened;
    reopened.Open(archiveName);
    EXPECT_EQ(reopened.FAT().Count(), 0);
}

// An archive with an unknown mode still opens, as the mode matters only on extraction. A file that
// is no archive, or does not exist, is refused by Open.
TEST_F(ArchiveTest, UnknownModesAndBadFilesAreRefused)
{
    WriteRawArchive(archiveName, {{QString(), QStringLiteral("a.txt"), QByteArray("abc"), 4}});
    TArchive archive;
    archive.Open(archiveName);
    TMemoryStream out;
    ExpectArchiveError([&] { archive.ExtractFileToStream(out, 0); }, "Unknown compression type.");
    // The archive holds a single entry, so index 1 is just past the end of the table.
    EXPECT_THROW(archive.ExtractFileToStream(out, 1), EListError);
    // Extracting it to a file creates no file, and leaves a file of that name as it was.
    const QString target = dir.filePath(QStringLiteral("target"));
    ExpectArchiveError([&] { archive.ExtractFile(target, 0); }, "Unknown compression type.");
    // Hidden files are listed too, so a temporary file left by the failed extraction would show
    // up.
    EXPECT_TRUE(QDir(target).entryList(QDir::Files | QDir::Hidden).isEmpty());
    const QString kept = QDir(target).filePath(QStringLiteral("a.txt"));
    WriteFile(kept, QByteArray("kept"));
    ExpectArchiveError([&] { archive.ExtractToFile(kept, 0); }, "Unknown compression type.");
    EXPECT_EQ(FileBytes(kept), QByteArray("kept"));
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});

    const QString notArchive = dir.filePath(QStringLiteral("plain.txt"));
    WriteFile(notArchive, QByteArray("just some text, not an archive"));
    EXPECT_THROW(archive.Open(notArchive), EStreamError);
    // This object had a valid archive open before. A failed Open does not fall back to it but
    // leaves the object with no file and a size of 0.
    EXPECT_EQ(archive.State(), asNoFileLoaded);
    EXPECT_EQ(archive.FileSize(), 0);
    EXPECT_THROW(archive.Open(dir.filePath(QStringLiteral("none.dat"))), EFOpenError);
}

// Gives the last entry a false position or size and checks that each way of reading it is refused:
// to a stream, to a file, by name into a folder, from memory, and when a rewrite copies the
// record. None of them may leave output behind.
TEST_F(ArchiveTest, RecordsOutsideTheDataAreRefusedAndWriteNoFile)
{
    // The entry under test is the second and last: its record ends the archive's data.
    const QByteArray content("inner");
    // Writes the archive anew with the given mode, so nothing carries over from the case before.
    // An empty position or size keeps the true value for that field.
    const auto write = [&](uint8_t mode, std::optional<int32_t> position, std::optional<int32_t> size) {
        WriteRawArchive(archiveName, {{QString(), QStringLiteral("first.txt"), QByteArray("abc"), mode},
                                      {QStringLiteral("sub"), QStringLiteral("a.txt"), content, mode, position, size}});
    };
    struct Case {
        const char* what;
        std::optional<int32_t> position, size;
    };
    const QString target = dir.filePath(QStringLiteral("target"));
    for (const uint8_t mode : {uint8_t(cmStore), uint8_t(cmGZip)}) {
        // As written, the entry extracts.
        write(mode, std::nullopt, std::nullopt);
        int32_t tableEnd = 0, position = 0, size = 0;
        {
            TArchive archive;
            archive.Open(archiveName);
            EXPECT_EQ(Extracted(archive, QStringLiteral("sub\\a.txt")), content) << int(mode);
            // The first record starts directly behind the table, so its position is also the
            // table's end.
            tableEnd = archive.FAT().GetFATEntry(0)->Position();
            position = archive.FAT().GetFATEntry(1)->Position();
            size = archive.FAT().GetFATEntry(1)->SizeInArchive();
        }
        // The tested record is the last one, so its end must be the end of the file, less the 16
        // bytes that positions do not count. The cases below rely on this to step just over the
        // border.
        const int32_t end = position + size;
        ASSERT_EQ(end, QFileInfo(archiveName).size() - 16);
        // A record must lie wholly between the table's end and the end of the data. In store mode
        // "inner" has size 5, so starting at position + 1 makes it end at end + 1, one byte too
        // far. The case at end + 100 has size 0: the start is checked even when there is nothing
        // to read.
        const Case refused[] = {{"position -1", -1, std::nullopt},
                                {"position -16", -16, std::nullopt},
                                {"position -5000", -5000, std::nullopt},
                                {"position on the archive header", 0, std::nullopt},
                                {"position inside the table", tableEnd - 1, std::nullopt},
                                {"one byte past the end", position + 1, std::nullopt},
                                {"starting past the end", end + 100, 0},
                                {"size past the end", std::nullopt, size + 1},
                                {"negative size", std::nullopt, -1}};
        for (const Case& c : refused) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(mode));
            write(mode, c.position, c.size);
            const QByteArray before = FileBytes(archiveName);
            TArchive archive;
            archive.Open(archiveName);
            TMemoryStream out;
            ExpectArchiveError([&] { archive.ExtractFileToStream(out, 1); }, "Read error.");
            // Still empty after the error, so the range is checked before any output is written,
            // not found out halfway through.
            EXPECT_EQ(out.Size(), 0);
            const QString dest = dir.filePath(QStringLiteral("a.txt"));
            ExpectArchiveError([&] { archive.ExtractToFile(dest, 1); }, "Read error.");
            EXPECT_FALSE(QFileInfo::exists(dest));
            ExpectArchiveError([&] { archive.Extract(target, QStringLiteral("a.txt")); }, "Read error.");
            EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/sub"))) << "not even its folder";

            // The same bytes opened from memory must meet the same check, although no file lies
            // behind them.
            TMemoryStream whole(before);
            TArchive inMemory;
            inMemory.OpenFromStream(whole);
            ExpectArchiveError([&] { inMemory.ExtractFileToStream(out, 1); }, "Read error.");
            EXPECT_EQ(out.Size(), 0);

            // A rewrite does not copy the entry's supposed bytes into a new archive either.
            archive.DeleteFile(0);
            ExpectArchiveError([&] { archive.ProcessChanges(); }, "Read error.");
            EXPECT_EQ(FileBytes(archiveName), before);
        }
    }
}

// Extraction must refuse an entry whose path or name could lead out of the target: parent folders
// with either slash, absolute paths, drive letters, separators inside the name, and names that are
// empty or just dots.
TEST_F(ArchiveTest, HostileEntryNamesCannotLeaveTheTargetFolder)
{
    struct Case {
        const char* path;
        const char* name;
    };
    const Case hostile[] = {{"..", "evil.txt"},
                            {"..\\..\\tmp", "evil.txt"},
                            {"a\\..\\..", "evil.txt"},
                            {"a/../..", "evil.txt"},
                            {"\\etc", "evil.txt"},
                            {"/etc", "evil.txt"},
                            {"C:\\Windows", "evil.txt"},
                            {"", "..\\evil.txt"},
                            {"", "../evil.txt"},
                            {"", "C:evil.txt"},
                            {"", ".."},
                            {"", ""},
                            {"sub", "/evil.txt"}};
    // Two levels down, so that an escape by one or two parent folders still lands inside the
    // temporary folder, where the search below finds it: "..\evil.txt" would become deep/evil.txt.
    const QString target = dir.filePath(QStringLiteral("deep/target"));
    for (const Case& c : hostile) {
        WriteRawArchive(archiveName, {{QLatin1String(c.path), QLatin1String(c.name), QByteArray("owned")}});
        TArchive archive;
        archive.Open(archiveName);
        ExpectArchiveError([&] { archive.ExtractAll(target); }, "Invalid file name.");
    }
    QDirIterator it(dir.path(), QStringList{QStringLiteral("evil.txt")}, QDir::Files, QDirIterator::Subdirectories);
    // The message is evaluated only when the check fails, so next() is called only when there is a
    // file to name.
    EXPECT_FALSE(it.hasNext()) << it.next().toStdString();

    // Dots inside names and ordinary folders are fine.
    WriteRawArchive(archiveName, {{QStringLiteral("a\\b..c"), QStringLiteral("x..y.txt"), QByteArray("fine")}});
    TArchive archive;
    archive.Open(archiveName);
    archive.ExtractAll(target);
    EXPECT_EQ(FileBytes(target + QStringLiteral("/a/b..c/x..y.txt")), QByteArray("fine"));
}

// A rewrite that is broken off by an exception or by a cancel must leave the old archive byte for
// byte and no second file beside it. Both come from the progress callback, whose exception passes
// out through ProcessChanges.
TEST_F(ArchiveTest, FailedRewriteLeavesTheArchiveAsItWas)
{
    MakeArchive(cmGZip);
    const QByteArray before = FileBytes(archiveName);
    WriteFile(QDir(source).filePath(QStringLiteral("more.bin")), RandomBytes(100000, 11));
    {
        TArchive archive;
        archive.Open(archiveName);
        archive.AddFile(source, QStringLiteral("more.bin"));
        archive.DeleteFile(0);
        // One member added and one deleted leave four to write, so index 2 stops the rewrite
        // partway and not at its beginning or end.
        archive.SetOnProgress([](int32_t index, int32_t, const QString&) {
            if (index == 2)
                throw EWriteError(QStringLiteral("Stream write error"));
        });
        EXPECT_THROW(archive.ProcessChanges(), EWriteError);
    }
    EXPECT_EQ(FileBytes(archiveName), before);
    // Nothing of the successor that failed is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("test.zjbackup")});
    {
        TArchive archive;
        archive.Open(archiveName);
        archive.AddFile(source, QStringLiteral("more.bin"));
        archive.SetOnProgress([&](int32_t index, int32_t, const QString&) {
            if (index == 1)
                archive.CancelCurrentOperation();
        });
        // A cancel is not a silent return: it reaches the caller as EAbort, and the changes are
        // not saved.
        EXPECT_THROW(archive.ProcessChanges(), EAbort);
    }
    EXPECT_EQ(FileBytes(archiveName), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("test.zjbackup")});
    TArchive archive;
    archive.Open(archiveName);
    EXPECT_EQ(Extracted(archive, QStringLiteral("empty.zj")), files[0].second);
}

// Stands for a crash or power loss during a rewrite. A forked child starts the rewrite and ends
// abruptly; the parent then finds the old archive whole, with the half-written temporary file
// beside it, and must be able to carry on from there.
TEST_F(ArchiveTest, ProcessKilledInTheMiddleOfARewriteLeavesTheArchiveReadable)
{
    MakeArchive(cmFast);
    const QByteArray before = FileBytes(archiveName);
    WriteFile(QDir(source).filePath(QStringLiteral("more.bin")), RandomBytes(300000, 12));
    // In the fast style the child goes on from the fork and so works in the parent's temporary
    // folder. The threadsafe style would run the test again from its start in the child, with a
    // folder of its own, and the parent would have nothing to look at.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            TArchive archive;
            archive.Open(archiveName);
            archive.AddFile(source, QStringLiteral("more.bin"));
            archive.SetOnFileProgress([](int32_t offset, int32_t, TIOAction) {
                // The added file has 300000 bytes and is the only member longer than this limit.
                // Leaving by _exit unwinds nothing, so no destructor gets to remove the temporary
                // file.
                if (offset > 100000)
                    _exit(7); // the power goes while the new record is half written
            });
            archive.ProcessChanges();
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(FileBytes(archiveName), before);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("test.$T$"))));
    TArchive archive;
    archive.Open(archiveName);
    EXPECT_EQ(archive.FAT().Count(), int32_t(files.size()));
    EXPECT_EQ(Extracted(archive, QStringLiteral("pictures\\logo.bin")), files[2].second);
    // The next rewrite simply writes its temporary file again.
    archive.AddFile(source, QStringLiteral("more.bin"));
    archive.ProcessChanges();
    EXPECT_EQ(Extracted(archive, QStringLiteral("more.bin")), RandomBytes(300000, 12));
}

// Splits an archive over several files by a size limit. The stored 250000 + 70000 bytes need four
// files of at most 100000; without the second member 250000 bytes need three, and the fourth file,
// test.3, must disappear. The big member crosses file borders, so reading it checks that they are
// joined correctly.
TEST_F(ArchiveTest, VolumesAreRewrittenUnderTheirOwnNames)
{
    WriteFile(QDir(source).filePath(QStringLiteral("big.bin")), RandomBytes(250000, 13));
    TArchive archive;
    // Storing without compression makes the number of files follow directly from the sizes of the
    // sources.
    archive.SetCompressMode(cmStore);
    archive.SetMaxArchiveFileSize(100000);
    archive.New(archiveName);
    archive.AddFile(source, QStringLiteral("big.bin"));
    archive.AddFile(source, QStringLiteral("empty.zj"));
    archive.ProcessChanges();
    EXPECT_EQ(archive.NrArchiveFiles(), 4);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("test.3"))));
    EXPECT_EQ(Extracted(archive, QStringLiteral("big.bin")), RandomBytes(250000, 13));

    archive.DeleteFile(1);
    archive.ProcessChanges();
    EXPECT_EQ(archive.NrArchiveFiles(), 3);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("test.3"))));
    TArchive reopened;
    reopened.Open(archiveName);
    // The limit was never set on this object, so it must have been read from the archive.
    EXPECT_EQ(reopened.MaxArchiveFileSize(), 100000);
    EXPECT_EQ(Extracted(reopened, QStringLiteral("big.bin")), RandomBytes(250000, 13));
}

TEST_F(ArchiveTest, OldTableVersionIsReadAndKept)
{
    // An archive whose table is version 102: short names.
    TMemoryStream raw;
    // The first 16 bytes, as in a new archive; their last field is the length of the file and is
    // filled in once everything has been written.
    raw.WriteValue<uint32_t>(100);
    raw.WriteValue<int32_t>(-1);
    raw.WriteValue<int32_t>(0);
    raw.WriteValue<int32_t>(0); // patched below
    // The 9 bytes of the archive header. The table begins after them with its own version, which
    // happens to be the same number.
    raw.WriteValue<int32_t>(102);
    raw.WriteValue<uint8_t>(1);
    raw.WriteValue<int32_t>(-1);
    raw.WriteValue<int32_t>(102);
    raw.WriteValue<int32_t>(1);
    // In this version a name is one length byte followed by one byte for each character: 1 + 5 = 6
    // for "a.txt", and a single zero byte for the empty path. The newer table uses 4 + 2 * length
    // bytes instead.
    raw.WriteValue<uint8_t>(5);
    raw.WriteBytes("a.txt");
    raw.WriteValue<uint8_t>(0);
    raw.WriteValue<int32_t>(5);
    // The position of the record, made up of archive header, table header, name, path and the 13
    // bytes of fixed fields: 9 + 8 + 6 + 1 + 13 = 37.
    raw.WriteValue<int32_t>(9 + 8 + 6 + 1 + 13);
    raw.WriteValue<int32_t>(5);
    raw.WriteValue<uint8_t>(cmStore);
    raw.WriteBytes("hello");
    // Offset 12 is the last of the four opening fields. The length is 16 + 37 + 5 = 58.
    PutLE32(raw.Data(), 12, int32_t(raw.Size()));
    WriteFile(archiveName, raw.Data());

    TArchive archive;
    archive.Open(archiveName);
    EXPECT_EQ(archive.FAT().Header().Version(), 102);
    EXPECT_EQ(Extracted(archive, QStringLiteral("a.txt")), QByteArray("hello"));
    archive.AddFile(source, QStringLiteral("mail/zj_mail.htm"));
    archive.ProcessChanges();
    // A rewrite keeps the version it found, and the added entry is written in the old form too.
    EXPECT_EQ(archive.FAT().Header().Version(), 102);
    // The table's version lies at 16 + 9 = 25 in the file.
    EXPECT_EQ(LE32At(FileBytes(archiveName), 25), 102);
    EXPECT_EQ(Extracted(archive, QStringLiteral("a.txt")), QByteArray("hello"));
    EXPECT_EQ(Extracted(archive, QStringLiteral("mail\\zj_mail.htm")), QByteArray("<html>mail</html>"));
}

// Adds a member from a stream instead of a file, then opens the finished archive from memory. Such
// an archive can be read and changed in its table, but not saved.
TEST_F(ArchiveTest, StreamEntriesAndArchivesHeldInMemory)
{
    TArchive archive;
    archive.New(archiveName);
    TMemoryStream data(QByteArray("backup bytes"));
    // Leaves the stream at its end. The whole content must be stored all the same, so the caller
    // need not rewind it.
    data.Seek(0, TSeekOrigin::soEnd);
    // The base folder does not exist, which does no harm because the content comes from the
    // stream. The call saves by itself; no ProcessChanges follows.
    archive.AddFileStreamAndSave(QStringLiteral("/nowhere"), QStringLiteral("db\\t.zj"), data);
    EXPECT_EQ(Extracted(archive, QStringLiteral("db\\t.zj")), QByteArray("backup bytes"));
    archive.Close();

    TMemoryStream whole(FileBytes(archiveName));
    TArchive inMemory;
    inMemory.OpenFromStream(whole);
    EXPECT_TRUE(inMemory.Filename().isEmpty());
    EXPECT_EQ(Extracted(inMemory, QStringLiteral("DB\\T.ZJ")), QByteArray("backup bytes"));
    // There is no file to rewrite: refused instead of writing next to the working folder.
    inMemory.DeleteAll();
    ExpectArchiveError([&] { inMemory.ProcessChanges(); }, "Write error.");
}

// Reads members of the archive that lies in the program folder under a fixed name. A missing
// archive and a missing member both give false, not an exception, and the name may be written with
// either slash.
TEST_F(ArchiveTest, SystemArchiveMembersByName)
{
    SetProgramFolder(dir.path());
    TMemoryStream out;
    EXPECT_FALSE(ExtractFromSystemArchive(QStringLiteral("mail\\zj_mail.htm"), out));
    {
        TArchive archive;
        archive.New(dir.filePath(QString::fromLatin1(SystemArchiveName)));
        archive.AddFile(source, QStringLiteral("mail/zj_mail.htm"));
        archive.ProcessChanges();
    }
    EXPECT_TRUE(ExtractFromSystemArchive(QStringLiteral("mail/zj_mail.htm"), out));
    EXPECT_EQ(out.Data(), QByteArray("<html>mail</html>"));
    EXPECT_FALSE(ExtractFromSystemArchive(QStringLiteral("mail\\missing.htm"), out));
    // The program folder is shared by the whole process. Without the reset, later tests would look
    // in a folder that is deleted with this fixture.
    SetProgramFolder(QString());
}

// What the start tells of the system data archive, and the damaged archive it then sets aside.
TEST_F(ArchiveTest, AMissingOrDamagedSystemArchiveIsDescribedAndCanBeSetAside)
{
    SetProgramFolder(dir.path());
    const QString file = dir.filePath(QString::fromLatin1(SystemArchiveName));
    EXPECT_EQ(SystemArchiveProblem(), QStringLiteral("The system data file ZJSYS.DAT was not found in %1.\r\n"
                                                     "Pictures and templates are missing until it is put there.")
                                          .arg(dir.path()));
    // The start checks the folder of the program file beside the making of the window, the same way.
    EXPECT_EQ(SystemArchiveProblem(dir.path()), SystemArchiveProblem());
    // The file now exists but is no archive, which must be told apart from a missing one by a text
    // of its own.
    WriteFile(file, QByteArray(64, 'x'));
    EXPECT_EQ(SystemArchiveProblem(), QStringLiteral("The system data file %1 cannot be read.\r\nPictures and "
                                                     "templates are missing until it is replaced.")
                                          .arg(file));
    EXPECT_EQ(SystemArchiveProblem(dir.path()), SystemArchiveProblem());
    TMemoryStream out;
    EXPECT_THROW(ExtractFromSystemArchive(QStringLiteral("mail\\zj_mail.htm"), out), Exception);
    // Once set aside, the damaged archive counts as missing: the call that has just thrown now
    // returns false. The setting outlasts the call, so it is lifted again before a good archive is
    // tried.
    SetAsideSystemArchive();
    EXPECT_FALSE(ExtractFromSystemArchive(QStringLiteral("mail\\zj_mail.htm"), out));
    SetAsideSystemArchive(false);

    // QFile::rename does not overwrite an existing file, so the damaged one has to go first.
    QFile::remove(file);
    MakeArchive(cmGZip);
    ASSERT_TRUE(QFile::rename(archiveName, file));
    EXPECT_TRUE(SystemArchiveProblem().isEmpty());
    EXPECT_TRUE(SystemArchiveProblem(dir.path()).isEmpty());
    EXPECT_TRUE(ExtractFromSystemArchive(QStringLiteral("mail\\zj_mail.htm"), out));
    SetProgramFolder(QString());
}

// Loading text replaces the content of the list, also when there is nothing to load: with no
// archive in place the old line must be gone.
TEST_F(ArchiveTest, SystemArchiveTextsAreReadAsUtf8Lines)
{
    SetProgramFolder(dir.path());
    TStringList lines({QStringLiteral("left over")});
    LoadStringsFromArchive(lines, QStringLiteral("drawtemplates\\sheet.csv"));
    EXPECT_EQ(lines.Count(), 0);

    // The bytes cover the special cases at once: a byte order mark that must not end up in the
    // first line, a two-byte character, both kinds of line end, and a last line without one.
    WriteFile(QDir(source).filePath(QStringLiteral("drawtemplates/sheet.csv")),
              QByteArray("\xEF\xBB\xBFKind;Planning\r\nEntry;1001;\xC3\xA9\nlast"));
    {
        TArchive archive;
        archive.New(dir.filePath(QString::fromLatin1(SystemArchiveName)));
        archive.AddFile(source, QStringLiteral("drawtemplates/sheet.csv"));
        archive.ProcessChanges();
    }
    LoadStringsFromArchive(lines, QStringLiteral("DRAWTEMPLATES\\Sheet.csv"));
    EXPECT_EQ(lines.ToQStringList(), QStringList({"Kind;Planning", QStringLiteral("Entry;1001;\u00E9"), "last"}));
    // A member the archive does not hold empties the list.
    LoadStringsFromArchive(lines, QStringLiteral("drawtemplates\\missing.csv"));
    EXPECT_EQ(lines.Count(), 0);
    SetProgramFolder(QString());
}

// A picture member is read whatever its name says: the format comes from its data, told by its first bytes
// where they name one, else found as Qt finds it (a PPM here); bytes that are no picture give none.
TEST_F(ArchiveTest, SystemArchivePicturesAreReadByTheirData)
{
    SetProgramFolder(dir.path());
    QImage original(5, 2, QImage::Format_RGB32);
    original.fill(QColor(10, 120, 200));
    const struct {
        const char* Member;
        const char* Format; // as written; null for bytes that are no picture
    } cases[] = {
        {"pictures/plain.bmp", "BMP"},      {"pictures/png_named.bmp", "PNG"}, {"pictures/photo.jpg", "JPEG"},
        {"pictures/anim.gif", "GIF"},       {"pictures/portable.bmp", "PPM"},  {"pictures/fake.bmp", nullptr},
    };
    {
        TArchive archive;
        archive.New(dir.filePath(QString::fromLatin1(SystemArchiveName)));
        for (const auto& c : cases) {
            const QString path = QDir(source).filePath(QLatin1String(c.Member));
            // QImage::save does not create folders, so the subfolder must exist before the first
            // picture is written.
            QDir().mkpath(QFileInfo(path).path());
            if (!c.Format)
                WriteFile(path, QByteArray("BMnot a bitmap at all"));
            else if (QByteArray(c.Format) == "GIF")
                // Qt writes no GIF: the smallest one-pixel GIF by hand.
                WriteFile(path, QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c"
                                                    "00000000010001000002024401003b"));
            else
                ASSERT_TRUE(original.save(path, c.Format)) << c.Member;
            archive.AddFile(source, QLatin1String(c.Member));
        }
        archive.ProcessChanges();
    }
    for (const auto& c : cases) {
        QImage picture;
        LoadGraphicFromArchive(picture, QString::fromLatin1(c.Member).replace(QLatin1Char('/'), QLatin1Char('\\')));
        if (!c.Format) {
            EXPECT_TRUE(picture.isNull()) << c.Member;
            continue;
        }
        const QSize size = QByteArray(c.Format) == "GIF" ? QSize(1, 1) : original.size();
        EXPECT_EQ(picture.size(), size) << c.Member;
        // JPEG loses detail and the GIF is a different picture, so for these two only the size is
        // compared. The others are brought to one pixel format first, as a decoder may return
        // another than the one saved.
        if (QByteArray(c.Format) != "GIF" && QByteArray(c.Format) != "JPEG")
            EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), original) << c.Member;
    }
    SetProgramFolder(QString());
}

// Covers the remaining ways into the system archive: a JPEG loader, a loader that writes into a
// stream the caller has already used, and a check of the whole archive that notices a file one
// byte too short.
TEST_F(ArchiveTest, SystemArchiveStreamsPicturesAndSizeCheck)
{
    SetProgramFolder(dir.path());
    QImage jpeg(4, 3, QImage::Format_RGB32);
    jpeg.fill(Qt::red);
    QDir(source).mkpath(QStringLiteral("logo"));
    ASSERT_TRUE(jpeg.save(QDir(source).filePath(QStringLiteral("logo/club.jpg")), "JPEG"));
    // Hides the fixture's archiveName within this test, so the checks below apply to the archive
    // in the program folder.
    const QString archiveName = dir.filePath(QString::fromLatin1(SystemArchiveName));
    {
        TArchive archive;
        archive.New(archiveName);
        archive.AddFile(source, QStringLiteral("logo/club.jpg"));
        archive.AddFile(source, QStringLiteral("mail/zj_mail.htm"));
        archive.ProcessChanges();
    }
    QImage picture;
    LoadJPEGFromArchive(picture, QStringLiteral("logo\\club.jpg"));
    EXPECT_EQ(picture.size(), QSize(4, 3));
    // The picture still holds the JPEG from before. Bytes that are no picture must clear it, not
    // leave the old one standing.
    LoadJPEGFromArchive(picture, QStringLiteral("mail\\zj_mail.htm"));
    EXPECT_TRUE(picture.isNull());

    // Written at the stream's position, then rewound; a missing member leaves the stream alone.
    TMemoryStream stream(QByteArray("head:"));
    // Placed behind "head:", so the member is appended and the existing bytes stay.
    stream.Seek(0, TSeekOrigin::soEnd);
    LoadStreamFromArchive(stream, QStringLiteral("mail\\zj_mail.htm"));
    EXPECT_EQ(stream.Data(), QByteArray("head:<html>mail</html>"));
    EXPECT_EQ(stream.Position(), 0);
    // A position that is neither start nor end, so a stray rewind or seek by the failing call
    // would be noticed.
    stream.Seek(3, TSeekOrigin::soBeginning);
    LoadStreamFromArchive(stream, QStringLiteral("mail\\missing.htm"));
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(stream.Data(), QByteArray("head:<html>mail</html>"));

    EXPECT_TRUE(IsValidArchive(archiveName));
    // The last member's record cut short: its extraction fails, and the archive is not valid.
    {
        QFile file(archiveName);
        ASSERT_TRUE(file.resize(file.size() - 1));
    }
    EXPECT_FALSE(IsValidArchive(archiveName));
    SetProgramFolder(QString());
}
