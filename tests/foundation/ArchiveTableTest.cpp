/*
 * Checks the binary layout of the archive header and of the file table by writing them to memory
 * streams, reading them back and damaging the bytes on purpose. The two have separate versions:
 * the archive header stays at 102, while a new table is written as 103 with UTF-16 names and a 102
 * table is still read and saved unchanged. A table is its header followed by the entries one after
 * another, so a wrong width in one field shifts everything behind it. The listing lines and the
 * path and padding helpers are tested on fixed texts.
 */
#include "foundation/AFAT.h"
#include "foundation/CStream.h"
#include "tests/foundation/CompressorTestData.h"

#include <gtest/gtest.h>

using namespace compressor_test;

namespace {
// A table of one entry as version 102 wrote it: short strings.
QByteArray Version102Table()
{
    // The order of the writes is the file format. The bytes are 8 for version and count, 1 + 8 for
    // the name, 1 + 2 for the path, then 4 + 4 + 4 + 1 for size, position, packed size and mode,
    // 33 in total.
    TMemoryStream s;
    s.WriteValue<int32_t>(102);
    s.WriteValue<int32_t>(1);
    StreamWriteShortString(QStringLiteral("empty.zj"), s);
    StreamWriteShortString(QStringLiteral("db"), s);
    s.WriteValue<int32_t>(4096);
    s.WriteValue<int32_t>(42);
    s.WriteValue<int32_t>(900);
    s.WriteValue<uint8_t>(cmGZip);
    return s.Data();
}
} // namespace

TEST(ArchiveHeaders, ArchiveHeaderIsNineBytes)
{
    TArchiveHeader h;
    EXPECT_EQ(h.Version(), 102);
    EXPECT_EQ(h.MaxArchiveFileSize(), -1);
    h.SetNrArchiveFiles(3);
    TMemoryStream s;
    h.SaveToStream(s);
    // Version 102 is 0x66 in the lowest of four bytes, the file count takes a single byte, and the
    // maximum size of -1 fills four bytes with FF: 4 + 1 + 4 = 9.
    EXPECT_EQ(s.Data(), QByteArray("\x66\x00\x00\x00\x03\xFF\xFF\xFF\xFF", 9));
    s.SetPosition(0);
    TArchiveHeader back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.NrArchiveFiles(), 3);

    // Version 103 is refused here although it is valid for a table, so the two version checks must
    // not be merged.
    TMemoryStream v103(QByteArray("\x67\x00\x00\x00\x01\xFF\xFF\xFF\xFF", 9));
    ExpectArchiveError([&] { TArchiveHeader().LoadFromStream(v103); }, "Version error.");
    // Version and count are complete in these six bytes; the read fails in the maximum size, which
    // has one of its four bytes.
    TMemoryStream cut(QByteArray("\x66\x00\x00\x00\x01\xFF", 6));
    ExpectArchiveError([&] { TArchiveHeader().LoadFromStream(cut); }, "Read error.");
    TMemoryStream v104(QByteArray("\x68\x00\x00\x00\x00\x00\x00\x00", 8));
    ExpectArchiveError([&] { TArchiveFATHeader().LoadFromStream(v104); }, "Version error.");
}

TEST(ArchiveTable, NewTablesAreVersion103WithUtf16Names)
{
    TArchiveFAT fat;
    fat.AddFile(QStringLiteral("zj_mail.htm"), QStringLiteral("mail"), QStringLiteral("/x"), 10, cmStore);
    TMemoryStream s;
    fat.SaveToStream(s);
    EXPECT_EQ(LE32At(s.Data(), 0), 103);
    EXPECT_EQ(LE32At(s.Data(), 4), 1);
    EXPECT_EQ(LE32At(s.Data(), 8), 11); // character count of the name
    // After the 8 header bytes come the name as 4 + 11 x 2, the path as 4 + 4 x 2, and 13 bytes of
    // numeric fields, together 59.
    EXPECT_EQ(s.Size(), 8 + 4 + 22 + 4 + 8 + 13);

    s.SetPosition(0);
    TArchiveFAT back;
    back.LoadFromStream(s);
    ASSERT_EQ(back.Count(), 1);
    const TArchiveFATEntry* e = back.GetFATEntry(0);
    EXPECT_EQ(e->Name(), QStringLiteral("zj_mail.htm"));
    EXPECT_EQ(e->Path(), QStringLiteral("mail"));
    EXPECT_EQ(e->Size(), 10);
    EXPECT_EQ(e->CompressMode(), cmStore);
    // The action and the source path "/x" belong to the entry in memory and are not stored, so a
    // loaded entry has neither.
    EXPECT_EQ(e->Action(), aNothing);
    EXPECT_TRUE(e->PhysicalFilename().isEmpty());
}

TEST(ArchiveTable, Version102IsReadAndWrittenBackAsItWas)
{
    const QByteArray old = Version102Table();
    TMemoryStream in(old);
    TArchiveFAT fat;
    fat.LoadFromStream(in);
    ASSERT_EQ(fat.Count(), 1);
    EXPECT_EQ(fat.Header().Version(), 102);
    EXPECT_EQ(fat.GetFATEntry(0)->Name(), QStringLiteral("empty.zj"));
    EXPECT_EQ(fat.GetFATEntry(0)->Position(), 42);
    TMemoryStream out;
    fat.SaveToStream(out);
    EXPECT_EQ(out.Data(), old);
    // New() also drops the version taken over from the loaded file, so a table started afresh uses
    // the current format.
    fat.New();
    EXPECT_EQ(fat.Header().Version(), 103);
    EXPECT_EQ(fat.Count(), 0);
}

TEST(ArchiveTable, DamagedEntriesNameTheField)
{
    const QByteArray old = Version102Table();
    // Cut in each numeric field in turn: after name and path (8 + 9 + 3 bytes) come 4 + 4 + 4 + 1 bytes.
    struct Case {
        qsizetype keep;
        const char* text;
    };
    // The numeric fields start at byte 20, so keeping 22, 26 or 30 bytes cuts the first three in
    // half. Keeping 32 ends just before the one-byte mode.
    for (const Case c : {Case{22, "Read error : Size."}, Case{26, "Read error : Position."},
                         Case{30, "Read error : SizeInArchive."}, Case{32, "Read error : CompressMode."}}) {
        TMemoryStream in(old.left(c.keep));
        TArchiveFAT fat;
        ExpectArchiveError([&] { fat.LoadFromStream(in); }, c.text);
        EXPECT_EQ(fat.Count(), 1); // what was read so far stays
    }
    // A lying entry count ends at the stream's end instead of allocating for it.
    QByteArray lying = old;
    // Bytes 4 to 7 hold the entry count. The first entry loads whole; the second is already in the
    // table when reading it fails at the end of the data, which is why the count becomes 2.
    PutLE32(lying, 4, 0x7FFFFFFF);
    TMemoryStream in(lying);
    TArchiveFAT fat;
    EXPECT_THROW(fat.LoadFromStream(in), EStreamError);
    EXPECT_EQ(fat.Count(), 2);
}

TEST(ArchiveTable, InvalidIndexesChangeNothing)
{
    TArchiveFAT fat;
    fat.AddFile(QStringLiteral("a"), QString(), QString(), 1, cmStore);
    // With one entry, -1 and 1 are the nearest indexes on either side of the valid 0.
    EXPECT_EQ(fat.GetFATEntry(-1), nullptr);
    EXPECT_EQ(fat.GetFATEntry(1), nullptr);
    fat.DeleteFile(-1);
    fat.DeleteFile(1);
    EXPECT_EQ(fat.Count(), 1);
    fat.DeleteFile(0);
    EXPECT_EQ(fat.Count(), 0);
}

TEST(ArchiveTable, ListingLines)
{
    TArchiveFAT fat;
    TArchiveFATEntry* e = fat.AddFile(QStringLiteral("zj_mail.htm"), QStringLiteral("mail"), QString(), 1000, cmFast);
    e->SetPosition(33);
    e->SetSizeInArchive(455);
    // The ratio is the packed size as a share of the original: 455 of 1000 is 45.5 percent, shown
    // as 46. Name and path appear in capitals in the listing, though the entry was added in lower
    // case.
    EXPECT_EQ(e->AsString(), QStringLiteral("ZJ_MAIL.HTM  MAIL               Fast       33     1000      455   46%"));
    e->SetCompressMode(cmGZip);
    // A size of zero must give 0% and not a division by zero.
    e->SetSize(0);
    EXPECT_EQ(e->AsString().mid(28, 8), QStringLiteral(" Unknown"));
    EXPECT_TRUE(e->AsString().endsWith(QStringLiteral("    0%")));
    EXPECT_EQ(TArchiveFAT::DisplayHeader1(),
              QStringLiteral("Name         Path               Mode Position     Size   Packed Ratio"));
    EXPECT_EQ(TArchiveFAT::DisplayHeader2(), QString(70, QLatin1Char('-')));
}

TEST(ArchivePaths, BackslashHelpers)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // The backslash stays on "C:\", "\" and "a\", while the longer "data\" loses it. Cutting the
    // one from "C:\" would turn a root folder into a bare drive.
    for (const Case c : {Case{"data\\", "data"}, Case{"C:\\", "C:\\"}, Case{"\\", "\\"}, Case{"a\\", "a\\"},
                         Case{"mail", "mail"}, Case{"", ""}})
        EXPECT_EQ(RemoveTrailingBackslash(QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
    // 256 characters is one more than a short string can hold, and is refused with an error
    // instead of being cut.
    EXPECT_THROW(RemoveTrailingBackslash(QString(256, QLatin1Char('a'))), ERangeError);
    EXPECT_EQ(RemoveLeadingBackslash(QStringLiteral("\\mail")), QStringLiteral("mail"));
    EXPECT_EQ(RemoveLeadingBackslash(QStringLiteral("mail")), QStringLiteral("mail"));
    // An empty path stays empty, as a lone backslash would mean the root folder.
    EXPECT_EQ(AddTrailingBackslash(QString()), QString());
    EXPECT_EQ(AddTrailingBackslash(QStringLiteral("mail")), QStringLiteral("mail\\"));
    EXPECT_EQ(AddTrailingBackslash(QStringLiteral("mail\\")), QStringLiteral("mail\\"));
    EXPECT_EQ(PadRight(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(PadLeft(QStringLiteral("ab"), 4), QStringLiteral("  ab"));
    // A text longer than the width is returned whole, so a long value widens its column and loses
    // no characters.
    EXPECT_EQ(PadLeft(QStringLiteral("abcdef"), 4), QStringLiteral("abcdef"));
}
