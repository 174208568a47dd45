#pragma once
// Shared pieces of the offence and official reports, laid out in millimetres.
#include "reports/framework/TextCells.h"
