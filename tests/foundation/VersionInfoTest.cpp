#include "foundation/VersionInfo.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <functional>
#include <type_traits>
#include <vector>
#include <gtest/gtest.h>

namespace {
using Ehdr = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
using Shdr = std::conditional_t<sizeof(void*) == 8, Elf64_Shdr, Elf32_Shdr>;

TVSFixedFileInfo Block(uint16_t major, uint16_t minor, uint16_t day, uint16_t time)
{
    TVSFixedFileInfo info;
    info.dwSignature = 0xFEEF04BD;
    info.dwStrucVersion = 0x00010000;
    info.dwFileVersionMS = (uint32_t(major) << 16) | minor;
    info.dwFileVersionLS = (uint32_t(day) << 16) | time;
    return info;
}

QByteArray Bytes(const TVSFixedFileInfo& info) { return QByteArray(reinterpret_cast<const char*>(&info), sizeof info); }

struct Section {
    QByteArray name;
    QByteArray bytes;
    uint32_t type = SHT_PROGBITS;
};

// A program file of this machine's kind with the sections given, their contents after `padding` bytes,
// then the section names and the section headers, as a linker lays them out.
QByteArray ProgramImage(const std::vector<Section>& sections, int padding = 0)
{
    QByteArray image(sizeof(Ehdr) + padding, '\0');
    QByteArray names(1, '\0');
    std::vector<Shdr> headers(1, Shdr{});
    for (const Section& s : sections) {
        image.append(QByteArray((8 - image.size() % 8) % 8, '\0'));
        Shdr h{};
        h.sh_name = names.size();
        h.sh_type = s.type;
        h.sh_offset = image.size();
        h.sh_size = s.bytes.size();
        headers.push_back(h);
        names.append(s.name).append('\0');
        image.append(s.bytes);
    }
    Shdr h{};
    h.sh_name = names.size();
    h.sh_type = SHT_STRTAB;
    names.append(".shstrtab").append('\0');
    h.sh_offset = image.size();
    h.sh_size = names.size();
    headers.push_back(h);
    image.append(names);
    image.append(QByteArray((8 - image.size() % 8) % 8, '\0'));

    Ehdr e{};
    std::memcpy(e.e_ident, ELFMAG, SELFMAG);
    e.e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    e.e_ident[EI_DATA] = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    e.e_ident[EI_VERSION] = EV_CURRENT;
    e.e_type = ET_EXEC;
    e.e_version = EV_CURRENT;
    e.e_ehsize = sizeof(Ehdr);
    e.e_shoff = image.size();
    e.e_shentsize = sizeof(Shdr);
    e.e_shnum = headers.size();
    e.e_shstrndx = headers.size() - 1;
    std::memcpy(image.data(), &e, sizeof e);
    for (const Shdr& header : headers)
        image.append(reinterpret_cast<const char*>(&header), sizeof header);
    return image;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// The section header of the image's section with the index given, to change it in place.
Shdr* SectionHeader(QByteArray& image, int index)
{
    Ehdr e;
    std::memcpy(&e, image.constData(), sizeof e);
    return reinterpret_cast<Shdr*>(image.data() + e.e_shoff + index * sizeof(Shdr));
}

const QByteArray kSection = QByteArrayLiteral(ZJ_VERSION_BLOCK_SECTION);

// Where the bytes of the running program's block sit in the file it was loaded from: the one place that
// holds all 52 of them.
qsizetype OwnBlockOffset(const QByteArray& program)
{
    const QByteArray own = Bytes(ProgramFixedFileInfo());
    const qsizetype at = program.indexOf(own);
    return at >= 0 && program.indexOf(own, at + 1) < 0 ? at : -1;
}
}  // namespace

TEST(VersionInfo, ReadsTheBlockFromTheSectionMadeForIt)
{
    QTemporaryDir dir;
    // The code before it compares against a block's first two values, so they are in its bytes too; and
    // past the first mebibyte, as the block of a large program is.
    const QByteArray code = QByteArray(100, '\x90') + Bytes(Block(9, 9, 9, 9)) + QByteArray(100, '\x90');
    const QString path = WriteFile(dir, QStringLiteral("prog"),
                                   ProgramImage({{".text", code}, {kSection, Bytes(Block(3, 1, 2, 45))}}, 1 << 20));
    TVSFixedFileInfo read;
    ASSERT_TRUE(ReadFixedFileInfo(path, read));
    EXPECT_EQ(FileVersionText(read), QStringLiteral("3.1.2.45"));

    // A section larger than the block (a sanitizer's guard bytes after it) still starts with it.
    const QString padded = WriteFile(dir, QStringLiteral("padded"),
                                     ProgramImage({{kSection, Bytes(Block(3, 2, 1, 0)) + QByteArray(12, '\0')}}));
    ASSERT_TRUE(ReadFixedFileInfo(padded, read));
    EXPECT_EQ(FileVersionText(read), QStringLiteral("3.2.1.0"));
}

TEST(VersionInfo, AFileWithoutOneSoundBlockSectionHasNoBlock)
{
    const QByteArray block = Bytes(Block(3, 1, 2, 45));
    const auto changed = [](QByteArray image, const std::function<void(QByteArray&)>& change) {
        change(image);
        return image;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        // The block's bytes alone, not in a program's section, as a scan of the file would have taken them.
        {"a bare block", QByteArray((1 << 20) - 16, 'x') + block + QByteArray(100, '\0')},
        {"another section holding a block", ProgramImage({{".rodata", block}})},
        {"two sections of the name", ProgramImage({{kSection, block}, {kSection, Bytes(Block(4, 0, 0, 0))}})},
        {"a section too short", ProgramImage({{kSection, block.left(48)}})},
        {"a section without the signature", ProgramImage({{kSection, QByteArray(52, '\0')}})},
        {"a section of another structure version",
         changed(ProgramImage({{kSection, block}}), [](QByteArray& b) { b[qsizetype(SectionHeader(b, 1)->sh_offset) + 5] = 2; })},
        {"a section taking no room in the file", ProgramImage({{kSection, block, SHT_NOBITS}})},
        {"a section past the end of the file",
         changed(ProgramImage({{kSection, block}}), [](QByteArray& b) { SectionHeader(b, 1)->sh_offset = b.size() - 20; })},
        {"names past the end of the file",
         changed(ProgramImage({{kSection, block}}), [](QByteArray& b) { SectionHeader(b, 2)->sh_size = 1 << 20; })},
        {"section headers cut off", ProgramImage({{kSection, block}}).chopped(10)},
        {"a program of the other byte order",
         changed(ProgramImage({{kSection, block}}), [](QByteArray& b) { b[EI_DATA] = b[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB; })},
        {"an ELF header only", ProgramImage({{kSection, block}}).left(sizeof(Ehdr))},
        {"an empty file", QByteArray()},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = WriteFile(dir, QStringLiteral("prog"), c.bytes);
        TVSFixedFileInfo read = Block(7, 7, 7, 7);
        EXPECT_FALSE(ReadFixedFileInfo(path, read)) << c.what;
        const TVSFixedFileInfo zeros;
        EXPECT_EQ(std::memcmp(&read, &zeros, sizeof zeros), 0) << c.what;
    }
    TVSFixedFileInfo read;
    EXPECT_FALSE(ReadFixedFileInfo(dir.filePath(QStringLiteral("missing")), read));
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

TEST(VersionInfo, BytesLikeTheBlockBeforeItInACopyOfTheProgramAreNotTakenForIt)
{
    QFile own(ProgramVersionFileName());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    const QByteArray program = own.readAll();
    const qsizetype at = OwnBlockOffset(program);
    ASSERT_GT(at, qsizetype(sizeof(Ehdr) + 64));
    const QString expected = FileVersionText(ProgramFixedFileInfo());
    struct Case {
        const char* what;
        QByteArray planted;
    };
    const QByteArray other = Bytes(Block(6, 5, 4, 3));
    const Case cases[] = {
        {"the signature", other.left(4)},
        {"the signature and structure version", other.left(8)},
        {"a whole other block", other},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QByteArray copy = program;
        // Right after the file's header and just before the block, on the 4-byte steps a block sits on.
        copy.replace(sizeof(Ehdr), c.planted.size(), c.planted);
        copy.replace((at - other.size() - 4) & ~qsizetype(3), c.planted.size(), c.planted);
        const QString path = WriteFile(dir, QStringLiteral("zj"), copy);
        TVSFixedFileInfo read;
        ASSERT_TRUE(ReadFixedFileInfo(path, read)) << c.what;
        EXPECT_EQ(FileVersionText(read), expected) << c.what;
        EXPECT_EQ(std::memcmp(&read, &ProgramFixedFileInfo(), sizeof read), 0) << c.what;
    }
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
