#pragma once
// The times and notes lists are laid out in millimetres; the list cells take layout pixels (96 per inch).
#include "platform/rtl/SysUtils.h"

inline int MmPx(double mm)
{
    return int(Round(mm * 96.0 / 25.4));
}
