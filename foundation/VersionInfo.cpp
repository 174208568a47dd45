#include "foundation/VersionInfo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <cstring>
#include <dlfcn.h>

namespace {
constexpr uint32_t kSignature = 0xFEEF04BD;
constexpr uint32_t kStrucVersion = 0x00010000;

// Days since 1 January 2000 and 2-second units of the compile time, as the build stamp expects.
constexpr int MonthIndex(const char* m)
{
    const char* names = "JanFebMarAprMayJunJulAugSepOctNovDec";
    for (int i = 0; i < 12; ++i)
        if (names[i * 3] == m[0] && names[i * 3 + 1] == m[1] && names[i * 3 + 2] == m[2])
            return i + 1;
    return 1;
}
constexpr int Digit(char c) { return c == ' ' ? 0 : c - '0'; }
constexpr uint32_t BuildStamp()
{
    const char* d = __DATE__;  // "Mmm dd yyyy"
    const char* t = __TIME__;  // "hh:mm:ss"
    const int year = Digit(d[7]) * 1000 + Digit(d[8]) * 100 + Digit(d[9]) * 10 + Digit(d[10]);
    const int month = MonthIndex(d);
    const int day = Digit(d[4]) * 10 + Digit(d[5]);
    const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int days = 0;
    for (int y = 2000; y < year; ++y)
        days += ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 366 : 365;
    for (int m = 1; m < month; ++m)
        days += mdays[m - 1] + ((m == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) ? 1 : 0);
    days += day - 1;
    const int secs = (Digit(t[0]) * 10 + Digit(t[1])) * 3600 + (Digit(t[3]) * 10 + Digit(t[4])) * 60 +
                     Digit(t[6]) * 10 + Digit(t[7]);
    return (uint32_t(days) << 16) | uint32_t(secs / 2);
}

// Kept in the program file so that reading our own file finds a real version block.
[[gnu::used]] alignas(4) const TVSFixedFileInfo kProgramInfo = {
    kSignature, kStrucVersion, (uint32_t(ProgramVersionMajor) << 16) | uint32_t(ProgramVersionMinor),
    BuildStamp(), (uint32_t(ProgramVersionMajor) << 16) | uint32_t(ProgramVersionMinor),
    BuildStamp(), 0x3F, 0, 0x40004, 1, 0, 0, 0};
}  // namespace

QString ProgramVersionText()
{
    return QStringLiteral("%1.%2").arg(ProgramVersionMajor).arg(ProgramVersionMinor);
}

uint16_t HiWord(uint32_t value) { return uint16_t(value >> 16); }
uint16_t LoWord(uint32_t value) { return uint16_t(value & 0xFFFF); }

const TVSFixedFileInfo& ProgramFixedFileInfo() { return kProgramInfo; }

QString ProgramVersionFileName()
{
    Dl_info loaded{};
    const QString name =
        dladdr(&kProgramInfo, &loaded) != 0 && loaded.dli_fname ? QString::fromLocal8Bit(loaded.dli_fname) : QString();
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
    // The block is 4-byte aligned wherever it sits (a PE version resource or our own program file);
    // scan in chunks that overlap by one block so a block across a chunk edge is still found.
    constexpr qint64 kChunk = 1 << 20;
    qint64 base = 0;
    while (true) {
        if (!f.seek(base))
            return false;
        const QByteArray buf = f.read(kChunk + qint64(sizeof(TVSFixedFileInfo)));
        if (buf.size() < qsizetype(sizeof(TVSFixedFileInfo)))
            return false;
        for (qsizetype i = 0; i + qsizetype(sizeof(TVSFixedFileInfo)) <= buf.size(); i += 4) {
            uint32_t sig, ver;
            std::memcpy(&sig, buf.constData() + i, 4);
            std::memcpy(&ver, buf.constData() + i + 4, 4);
            if (sig == kSignature && ver == kStrucVersion) {
                std::memcpy(&info, buf.constData() + i, sizeof info);
                return true;
            }
        }
        if (buf.size() < kChunk + qsizetype(sizeof(TVSFixedFileInfo)))
            return false;
        base += kChunk;
    }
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
    const TDateTime stamp = base + HiWord(info.dwFileVersionLS) + 2.0 * LoWord(info.dwFileVersionLS) / 86400.0;
    return FormatDateTime(QStringLiteral("dd-MMM-yyyy hh:nn"), stamp);
}

QString DateRangeText(TDateTime first, TDateTime last)
{
    const QString full = QStringLiteral("dd mmm yyyy");
    if (first == last)
        return FormatDateTime(full, first);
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

bool IsValidEmailAddress(const QString& text)
{
    auto isAsciiAlnum = [](char16_t c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    auto isAtom = [&](char16_t c) {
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
