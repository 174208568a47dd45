/*
 * One pass over the supply folders gathers what the mains and the battery say, and the numbers are
 * worked out after it. The status is reset only once the scan is done, so what could not be
 * learned stays 255.
 */
#include "platform/system/PowerStatus.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {
// A file that cannot be opened reads as empty text, which matches none of the words compared;
// trimming drops the line end.
QString ReadValue(const QDir& supply, const QString& name)
{
    QFile file(supply.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll()).trimmed();
}
} // namespace

bool ReadPowerStatus(TPowerStatus& status, const QString& folder)
{
    const QDir root(folder);
    if (!root.exists())
        return false;
    bool mains = false, mainsOnline = false, battery = false, charging = false;
    int capacity = -1;
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QDir supply(root.filePath(name));
        const QString type = ReadValue(supply, QStringLiteral("type"));
        if (type == QLatin1String("Mains")) {
            mains = true;
            // One connected mains supply is enough when there are several.
            mainsOnline = mainsOnline || ReadValue(supply, QStringLiteral("online")) == QLatin1String("1");
        } else if (type == QLatin1String("Battery") && !battery) {
            // Peripheral batteries (a mouse's) say so in "scope"; only the system's own counts.
            if (ReadValue(supply, QStringLiteral("scope")) == QLatin1String("Device"))
                continue;
            battery = true;
            bool ok = false;
            const int value = ReadValue(supply, QStringLiteral("capacity")).toInt(&ok);
            // An unreadable charge becomes -1, which later leaves percentage and flag at 255.
            capacity = ok ? std::clamp(value, 0, 100) : -1;
            charging = ReadValue(supply, QStringLiteral("status")) == QLatin1String("Charging");
        }
    }
    status = TPowerStatus();
    if (mains)
        status.ACLineStatus = mainsOnline ? 1 : 0;
    else if (battery)
        status.ACLineStatus = charging ? 1 : 0;
    if (!battery) {
        status.BatteryFlag = 128;
        return true;
    }
    if (capacity >= 0) {
        status.BatteryLifePercent = capacity;
        // Above 66 gives 1, 33 to 66 gives 0, 5 to 32 gives 2, below 5 gives 4; 80 percent while
        // charging is 1 + 8 = 9.
        status.BatteryFlag = capacity > 66 ? 1 : capacity < 5 ? 4 : capacity < 33 ? 2 : 0;
        if (charging)
            status.BatteryFlag |= 8;
    }
    return true;
}
