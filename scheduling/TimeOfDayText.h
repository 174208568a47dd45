#pragma once
// Reading a time of day typed into a field, in the user's locale format (its short and long forms) or as
// hours and minutes; false for anything else, such as an hour of 25.
#include "platform/rtl/DateTime.h"

#include <QLocale>
#include <QString>
#include <QTime>

inline bool TryReadTimeOfDay(const QString& text, TDateTime& value)
{
    const QString trimmed = text.trimmed();
    QTime time;
    for (const QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        time = QLocale().toTime(trimmed, format);
        if (time.isValid())
            break;
    }
    for (const char* format : {"H:mm", "H:mm:ss", "h:mm AP"}) {
        if (time.isValid())
            break;
        time = QTime::fromString(trimmed, QLatin1String(format));
    }
    if (!time.isValid())
        return false;
    value = EncodeTime(time.hour(), time.minute(), time.second(), 0);
    return true;
}
