// Tournament-local times to UTC for the published dates, by the zone names that tournament files hold.
#include "online/ZoneTime.h"

#include <gtest/gtest.h>

namespace {
// Sets the computer's own zone through TZ for the lifetime of the object.
class ScopedTZ {
  public:
    explicit ScopedTZ(const char* zone) : FHad(qEnvironmentVariableIsSet("TZ")), FSaved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
    }
    ~ScopedTZ()
    {
        if (FHad)
            qputenv("TZ", FSaved);
        else
            qunsetenv("TZ");
    }
    ScopedTZ(const ScopedTZ&) = delete;
    ScopedTZ& operator=(const ScopedTZ&) = delete;

  private:
    bool FHad;
    QByteArray FSaved;
};

QString Utc(TDateTime value)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), value);
}
} // namespace

TEST(ZoneTimeTest, WindowsAndIanaNamesOfOneZoneGiveTheSameMoment)
{
    // The computer's own zone must play no part.
    ScopedTZ tz("Asia/Tokyo");
    const struct {
        TDateTime local;
        const char* utc;
    } cases[] = {
        {EncodeDateTime(2025, 3, 30, 1, 30, 0, 0), "2025-03-30 00:30:00.000"}, // before the change to summer time
        {EncodeDateTime(2025, 7, 1, 12, 0, 0, 0), "2025-07-01 10:00:00.000"},  // summer time
        {EncodeDateTime(2025, 12, 15, 23, 59, 59, 500), "2025-12-15 22:59:59.500"},
    };
    for (const char* zone : {"W. Europe Standard Time", "Europe/Amsterdam"})
        for (const auto& c : cases)
            EXPECT_EQ(Utc(ZoneLocalToUTC(QString::fromLatin1(zone), c.local)), c.utc) << zone;
    EXPECT_EQ(Utc(ZoneLocalToUTC(QStringLiteral("Singapore Standard Time"), EncodeDateTime(2025, 7, 1, 12, 0, 0, 0))),
              "2025-07-01 04:00:00.000");
}

TEST(ZoneTimeTest, AnEmptyOrUnknownNameTakesTheComputersOwnZone)
{
    const TDateTime noon = EncodeDateTime(2025, 7, 1, 12, 0, 0, 0);
    for (const char* name : {"", "Atlantis Standard Time"}) {
        {
            ScopedTZ tz("America/New_York");
            EXPECT_EQ(Utc(ZoneLocalToUTC(QString::fromLatin1(name), noon)), "2025-07-01 16:00:00.000") << name;
        }
        {
            ScopedTZ tz("Asia/Kolkata");
            EXPECT_EQ(Utc(ZoneLocalToUTC(QString::fromLatin1(name), noon)), "2025-07-01 06:30:00.000") << name;
        }
    }
}

TEST(ZoneTimeTest, WithoutAZoneTheTimeStaysAsItIs)
{
    const TDateTime t = EncodeDateTime(2025, 7, 1, 12, 0, 0, 0);
    EXPECT_EQ(ZoneInfoLocalToUTC(QTimeZone(), t), t);
}
