/*
 * Finds a time zone by name and uses it to turn a local date and time into UTC. A name that leads
 * to no valid zone gives the computer's own, and a conversion that cannot be made hands the time
 * back unchanged.
 */
#include "online/ZoneTime.h"

QTimeZone ZoneByName(const QString& AZoneName)
{
    if (!AZoneName.isEmpty()) {
        const QByteArray name = AZoneName.toUtf8();
        const QTimeZone named(name);
        if (named.isValid())
            return named;
        // The tournament dialog finds a Windows name's zone this way too.
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(name);
        // A name without a mapping gives an empty id and falls through to the computer's zone.
        if (!iana.isEmpty()) {
            const QTimeZone mapped(iana);
            if (mapped.isValid())
                return mapped;
        }
    }
    return QTimeZone::systemTimeZone();
}

TDateTime ZoneInfoLocalToUTC(const QTimeZone& AZone, TDateTime ALocal)
{
    if (!AZone.isValid())
        return ALocal;
    const QDateTime local(DateTimeToQDate(ALocal), DateTimeToQTime(ALocal), AZone);
    if (!local.isValid())
        return ALocal;
    return QDateTimeToDateTime(local.toUTC());
}

TDateTime ZoneLocalToUTC(const QString& AZoneName, TDateTime ALocal)
{
    return ZoneInfoLocalToUTC(ZoneByName(AZoneName), ALocal);
}
