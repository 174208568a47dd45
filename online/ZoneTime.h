#pragma once
// Tournament-local times to UTC for the dates the online service publishes. A tournament file names its
// zone by an IANA id (as the tournament dialog stores it) or, in files of the former platform and in some
// organisations' new-tournament defaults, by a Windows zone name such as "Singapore Standard Time".
#include "platform/rtl/DateTime.h"

#include <QTimeZone>

// The named zone; an empty or unknown name gives the computer's own zone, which may be invalid when the
// computer cannot tell its own.
QTimeZone ZoneByName(const QString& AZoneName);

// The same moment in UTC; unchanged when no zone can be had.
TDateTime ZoneLocalToUTC(const QString& AZoneName, TDateTime ALocal);
// The conversion with a given zone; unchanged when it fails.
TDateTime ZoneInfoLocalToUTC(const QTimeZone& AZone, TDateTime ALocal);
