#pragma once
// Time stamps in UTC, as the rows of the match table carry them.
#include "platform/rtl/DateTime.h"

// The clock's local time less the local offset from UTC at that moment.
TDateTime NowUTC();
