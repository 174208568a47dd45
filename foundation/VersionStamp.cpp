// The program's version block, stamped with the time this source was compiled. The build compiles it on
// its own and past the compiler cache (foundation/CMakeLists.txt), so the stamp is this build's.
#include "foundation/VersionBlock.h"

namespace {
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
constexpr uint32_t kVersion = (uint32_t(ProgramVersionMajor) << 16) | uint32_t(ProgramVersionMinor);
}  // namespace

// Constant data only, so the file holds exactly these bytes; the section of its own is how the reader
// finds them (VersionInfo.cpp).
extern const TVSFixedFileInfo ProgramVersionBlock;
[[gnu::used, gnu::section(ZJ_VERSION_BLOCK_SECTION)]] alignas(4) constinit const TVSFixedFileInfo
    ProgramVersionBlock = {VersionBlockSignature, VersionBlockStrucVersion, kVersion, BuildStamp(), kVersion,
                           BuildStamp(), 0x3F, 0, 0x40004, 1, 0, 0, 0};
