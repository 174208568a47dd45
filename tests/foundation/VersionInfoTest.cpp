#include "foundation/VersionInfo.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {
QString WriteFileWithBlock(const QTemporaryDir& dir, const TVSFixedFileInfo* info, int leadingBytes)
{
    const QString path = dir.filePath(QStringLiteral("prog.bin"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(leadingBytes, 'x'));
    if (info)
        f.write(reinterpret_cast<const char*>(info), sizeof *info);
    f.write(QByteArray(100, '\0'));
    return path;
}
}  // namespace

TEST(VersionInfo, ReadsTheFixedBlockOfAFile)
{
    QTemporaryDir dir;
    TVSFixedFileInfo info;
    info.dwSignature = 0xFEEF04BD;
    info.dwStrucVersion = 0x00010000;
    info.dwFileVersionMS = (3u << 16) | 1u;
    info.dwFileVersionLS = (2u << 16) | 45u;
    // Placed across the internal 1 MiB read boundary so chunked scanning is exercised.
    const QString path = WriteFileWithBlock(dir, &info, (1 << 20) - 16);
    TVSFixedFileInfo read;
    ASSERT_TRUE(ReadFixedFileInfo(path, read));
    EXPECT_EQ(FileVersionText(read), QStringLiteral("3.1.2.45"));

    const QString none = WriteFileWithBlock(dir, nullptr, 64);
    TVSFixedFileInfo empty;
    empty.dwFileVersionMS = 99;
    EXPECT_FALSE(ReadFixedFileInfo(none, empty));
    const TVSFixedFileInfo zeros;
    EXPECT_EQ(std::memcmp(&empty, &zeros, sizeof zeros), 0);
    EXPECT_FALSE(ReadFixedFileInfo(dir.filePath(QStringLiteral("missing")), empty));
}

TEST(VersionInfo, OwnProgramCarriesItsBlock)
{
    // The file the block is loaded from: the program itself, or in a tree of shared libraries the
    // library that holds it.
    Dl_info loaded{};
    ASSERT_NE(dladdr(&ProgramFixedFileInfo(), &loaded), 0);
    ASSERT_NE(loaded.dli_fname, nullptr);
    EXPECT_EQ(ProgramVersionFileName(), QString::fromLocal8Bit(loaded.dli_fname));
    TVSFixedFileInfo info;
    ASSERT_TRUE(ReadFixedFileInfo(ProgramVersionFileName(), info)) << loaded.dli_fname;
    EXPECT_EQ(FileVersionText(info), FileVersionText(ProgramFixedFileInfo()));
    EXPECT_TRUE(FileVersionText(info).startsWith("2025.3.")) << FileVersionText(info).toStdString();
    EXPECT_EQ(ProgramVersionText(), "2025.3");
    EXPECT_GE(HiWord(info.dwFileVersionLS), 9497);  // built after 1 January 2026
}

TEST(VersionInfo, BuildDateFromTheLeastSignificantHalf)
{
    ScopedFormatSettings fs(TFormatSettings::Invariant());
    TVSFixedFileInfo info;
    info.dwFileVersionLS = (9497u << 16) | 21600u;
    EXPECT_EQ(BuildDateText(info), QStringLiteral("01-Jan-2026 12:00"));
    EXPECT_EQ(HiWord(0x12345678u), 0x1234);
    EXPECT_EQ(LoWord(0x12345678u), 0x5678);
}

TEST(DateRanges, TextsByYearAndMonth)
{
    ScopedFormatSettings fs(TFormatSettings::Invariant());
    struct Case { TDateTime first, last; const char* text; };
    const Case cases[] = {
        {EncodeDate(2026, 5, 3), EncodeDate(2026, 5, 3), "03 May 2026"},
        {EncodeDate(2026, 5, 3), EncodeDate(2026, 5, 5), "03 - 05 May 2026"},
        {EncodeDate(2026, 4, 30), EncodeDate(2026, 5, 2), "30 Apr - 02 May 2026"},
        {EncodeDate(2025, 12, 30), EncodeDate(2026, 1, 2), "30 Dec 2025 - 02 Jan 2026"},
        {EncodeDate(2026, 5, 5), EncodeDate(2026, 5, 3), "05 - 03 May 2026"},  // no special case for reversed
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateRangeText(c.first, c.last), QString::fromLatin1(c.text)) << c.text;
}

TEST(ComboObjects, SelectedItemsObjectOrDefault)
{
    int a = 1, b = 2, def = 0;
    QComboBox combo;
    EXPECT_EQ(ComboSelectedObject(&combo, &def), &def);
    combo.addItem(QStringLiteral("a"), QVariant::fromValue<void*>(&a));
    combo.addItem(QStringLiteral("b"), QVariant::fromValue<void*>(&b));
    combo.setCurrentIndex(1);
    EXPECT_EQ(ComboSelectedObject(&combo, &def), &b);
    EXPECT_EQ(ComboExSelectedObject(&combo, &def), &b);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(ComboSelectedObject(&combo, &def), &def);
}

TEST(EmailAddresses, SyntaxStateMachine)
{
    struct Case { QString address; bool valid; };
    const Case cases[] = {
        {"a@b.cd", true},
        {"a@b.c", false},            // last label of one character
        {"a@bcd", false},            // no dot in the domain
        {".a@b.cd", false},
        {"a.@b.cd", false},
        {"a..b@b.cd", false},
        {"a.b@b.cd", true},
        {"\"a b\"@b.cd", true},      // quoted local part with a blank
        {"\"a\\\"b\"@b.cd", true},   // escaped quote inside the quotes
        {"\"a\rb\"@b.cd", false},    // carriage return inside quotes
        {"a@my-host.cd", true},
        {"a@-host.cd", false},
        {"a@b.c-d", false},          // the letter after a hyphen is not counted
        {"a@b.cd-ef", true},
        {"a@b.cd-", false},          // ends after a hyphen
        {QString::fromUtf8("é@b.cd"), true},  // 128..255 are atom characters
        {QString::fromUtf8("ĳ@b.cd"), false}, // above 255 outside quotes
        {QString::fromUtf8("a@bĳ.cd"), false},
        {"a@", false},
        {"", false},
        {"a!#$%&'*+-/=?^_`{|}~@b.cd", true},
        {"a b@b.cd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidEmailAddress(c.address), c.valid) << c.address.toStdString();
}
