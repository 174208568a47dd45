/*
 * Finds the version block inside an ELF file, turns version numbers, build stamps and date ranges
 * into text, and adds small checks for combo boxes and email addresses. ReadFixedFileInfo clears
 * the result, checks the identification bytes and passes the open file to ReadVersionSection in
 * its 64 or 32 bit form, which walks the section headers and fills the result only after its last
 * check. FileVersionText and BuildDateText take the packed fields apart with HiWord and LoWord.
 */
#include "foundation/VersionInfo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <bit>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>

// Defined in VersionStamp.cpp, in the section of its own that ReadFixedFileInfo looks up.
extern const TVSFixedFileInfo ProgramVersionBlock;

namespace {
// The section headers of an ELF file of the class (32 or 64 bit) the ELF types give, in this machine's byte
// order, which is the only order a file this program was loaded from can have.
template <typename Ehdr, typename Shdr>
bool ReadVersionSection(QFile& f, TVSFixedFileInfo& info)
{
    const qint64 size = f.size();
    Ehdr header;
    if (!f.seek(0) || f.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header))
        return false;
    // An offset beyond the end is refused here because the count check below subtracts it from the
    // size, which would wrap to a huge number.
    if (header.e_shoff == 0 || header.e_shentsize != sizeof(Shdr) || header.e_shoff > uint64_t(size))
        return false;
    auto readSection = [&](uint64_t index, Shdr& section) {
        const uint64_t at = header.e_shoff + index * sizeof(Shdr);
        return at <= uint64_t(size) && uint64_t(size) - at >= sizeof(Shdr) && f.seek(qint64(at)) &&
               f.read(reinterpret_cast<char*>(&section), sizeof section) == qint64(sizeof section);
    };
    // More sections than the header has room to count are counted in the first section's header.
    Shdr first;
    if (!readSection(0, first))
        return false;
    const uint64_t count = header.e_shnum != 0 ? header.e_shnum : uint64_t(first.sh_size);
    // SHN_XINDEX marks an index too large for the header field; the real one is then in the first
    // section's sh_link.
    const uint64_t namesIndex = header.e_shstrndx != SHN_XINDEX ? header.e_shstrndx : uint64_t(first.sh_link);
    // Dividing the room left avoids the overflow that count times the header size could give: 640
    // bytes left and headers of 64 bytes allow at most 10 sections.
    if (count > (uint64_t(size) - header.e_shoff) / sizeof(Shdr) || namesIndex >= count)
        return false;
    Shdr namesSection;
    if (!readSection(namesIndex, namesSection) || namesSection.sh_type != SHT_STRTAB ||
        namesSection.sh_offset > uint64_t(size) || namesSection.sh_size > uint64_t(size) - namesSection.sh_offset ||
        !f.seek(qint64(namesSection.sh_offset)))
        return false;
    const QByteArray names = f.read(qint64(namesSection.sh_size));
    if (names.size() != qsizetype(namesSection.sh_size))
        return false;

    const QByteArray wanted = QByteArrayLiteral(ZJ_VERSION_BLOCK_SECTION);
    int found = 0;
    Shdr block{};
    for (uint64_t i = 0; i < count; ++i) {
        Shdr section;
        if (!readSection(i, section))
            return false;
        const uint64_t name = section.sh_name;
        // The comparison takes in the terminating zero, so a longer name that starts the same does
        // not match, and that zero must lie inside the table. A name of 5 characters at offset 10
        // reads bytes 10 to 15 and needs a table of at least 16.
        if (name + uint64_t(wanted.size()) >= uint64_t(names.size()) ||
            std::memcmp(names.constData() + name, wanted.constData(), wanted.size() + 1) != 0)
            continue;
        ++found;
        block = section;
    }
    // Two sections of the name would leave it open which one is the program's.
    if (found != 1 || block.sh_type != SHT_PROGBITS || block.sh_size < sizeof(TVSFixedFileInfo) ||
        block.sh_offset > uint64_t(size) || uint64_t(size) - block.sh_offset < sizeof(TVSFixedFileInfo) ||
        !f.seek(qint64(block.sh_offset)))
        return false;
    // Read into a local first, so that info stays cleared when the signature or structure version
    // does not match.
    TVSFixedFileInfo stored;
    if (f.read(reinterpret_cast<char*>(&stored), sizeof stored) != qint64(sizeof stored) ||
        stored.dwSignature != VersionBlockSignature || stored.dwStrucVersion != VersionBlockStrucVersion)
        return false;
    info = stored;
    return true;
}
}  // namespace

QString ProgramVersionText()
{
    return QStringLiteral("%1.%2").arg(ProgramVersionMajor).arg(ProgramVersionMinor);
}

// Version fields pack two 16-bit numbers: 0x07E90003 gives 2025 here and 3 from LoWord.
uint16_t HiWord(uint32_t value) { return uint16_t(value >> 16); }
uint16_t LoWord(uint32_t value) { return uint16_t(value & 0xFFFF); }

const TVSFixedFileInfo& ProgramFixedFileInfo() { return ProgramVersionBlock; }

QString ProgramVersionFileName()
{
    Dl_info loaded{};
    const QString name =
        dladdr(&ProgramVersionBlock, &loaded) != 0 && loaded.dli_fname ? QString::fromLocal8Bit(loaded.dli_fname) : QString();
    // The program's own name may be given relative to a folder that is no longer the current one.
    if (!name.isEmpty() && QFile::exists(name))
        return name;
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

bool ReadFixedFileInfo(const QString& fileName, TVSFixedFileInfo& info)
{
    info = TVSFixedFileInfo();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    unsigned char ident[EI_NIDENT];
    if (f.read(reinterpret_cast<char*>(ident), sizeof ident) != qint64(sizeof ident) ||
        std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return false;
    constexpr unsigned char ownByteOrder =
        std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    // The header structures are read as raw bytes with no swapping, so a file of the other byte
    // order would give wrong offsets and counts.
    if (ident[EI_DATA] != ownByteOrder)
        return false;
    if (ident[EI_CLASS] == ELFCLASS64)
        return ReadVersionSection<Elf64_Ehdr, Elf64_Shdr>(f, info);
    if (ident[EI_CLASS] == ELFCLASS32)
        return ReadVersionSection<Elf32_Ehdr, Elf32_Shdr>(f, info);
    return false;
}

QString FileVersionText(const TVSFixedFileInfo& info)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(HiWord(info.dwFileVersionMS))
        .arg(LoWord(info.dwFileVersionMS))
        .arg(HiWord(info.dwFileVersionLS))
        .arg(LoWord(info.dwFileVersionLS));
}

QString BuildDateText(const TVSFixedFileInfo& info)
{
    const TDateTime base = EncodeDate(2000, 1, 1);
    // The high word counts days from 1 January 2000 and the low word units of 2 seconds, since the
    // 86400 seconds of a day do not fit in 16 bits. Days 9132 and units 21600 give 43200 seconds,
    // half a day: 1 January 2025, 12:00.
    const TDateTime stamp = base + HiWord(info.dwFileVersionLS) + 2.0 * LoWord(info.dwFileVersionLS) / 86400.0;
    return FormatDateTime(QStringLiteral("dd-MMM-yyyy hh:nn"), stamp);
}

QString DateRangeText(TDateTime first, TDateTime last)
{
    const QString full = QStringLiteral("dd mmm yyyy");
    if (first == last)
        return FormatDateTime(full, first);
    // Years are compared before months, so the month test below cannot take March of two different
    // years for one month. 3 and 5 March 2025 share both and shrink to "03 - 05 Mar 2025".
    if (YearOf(first) != YearOf(last))
        return FormatDateTime(full, first) + QStringLiteral(" - ") + FormatDateTime(full, last);
    if (MonthOf(first) == MonthOf(last))
        return FormatDateTime(QStringLiteral("dd"), first) + QStringLiteral(" - ") + FormatDateTime(full, last);
    return FormatDateTime(QStringLiteral("dd mmm"), first) + QStringLiteral(" - ") + FormatDateTime(full, last);
}

void* ComboSelectedObject(const QComboBox* combo, void* def)
{
    if (!combo || combo->currentIndex() < 0)
        return def;
    return combo->itemData(combo->currentIndex()).value<void*>();
}

// Qt has one combo box for both kinds; the extended form differs only in its images.
void* ComboExSelectedObject(const QComboBox* combo, void* def) { return ComboSelectedObject(combo, def); }

// Reads the text once as a state machine. States 0 to 5 cover the part before the @: 0 start, 1 in
// a word, 2 inside quotes, 3 after a backslash, 4 after the closing quote, 5 after a dot. States 6
// to 8 cover the domain: 6 start of a label, 7 inside one, 8 after a hyphen.
bool IsValidEmailAddress(const QString& text)
{
    auto isAsciiAlnum = [](char16_t c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    auto isAtom = [&](char16_t c) {
        // strchr also finds the terminating zero of its list, so a zero character is ruled out
        // separately.
        return isAsciiAlnum(c) || (c >= 128 && c <= 255) || (c < 128 && std::strchr("!#$%&'*+-/=?^_`{|}~", char(c)) && c != 0);
    };
    int state = 0, labels = 1, labelLength = 0;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (state) {
        case 0:
        case 5:
            if (isAtom(c)) state = 1;
            else if (c == '"') state = 2;
            else return false;
            break;
        case 1:
            if (c == '@') state = 6;
            else if (c == '.') state = 5;
            else if (isAtom(c)) state = 1;
            else return false;
            break;
        case 2:
            if (c == '\\') state = 3;
            else if (c == '"') state = 4;
            else if (c <= 255 && c != 13) state = 2;
            else return false;
            break;
        case 3:
            // Whatever follows a backslash is accepted, a quote included, and the quoted text goes
            // on.
            state = 2;
            break;
        case 4:
            if (c == '@') state = 6;
            else if (c == '.') state = 5;
            else return false;
            break;
        case 6:
            if (!isAsciiAlnum(c)) return false;
            state = 7;
            ++labelLength;
            break;
        case 7:
            if (c == '.') {
                state = 6;
                ++labels;
                labelLength = 0;
            } else if (c == '-') {
                state = 8;
            } else if (isAsciiAlnum(c)) {
                ++labelLength;
            } else {
                return false;
            }
            break;
        case 8:
            if (c == '-') state = 8;
            else if (isAsciiAlnum(c)) state = 7;  // the letter after hyphens does not count
            else return false;
            break;
        }
    }
    return state == 7 && labels >= 2 && labelLength >= 2;
}
