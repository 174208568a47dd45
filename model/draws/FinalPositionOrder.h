#pragma once
// The order of final positions, as lists and reports sort them.
#include "model/core/ModelTypes.h"

// -1, 0 or 1: by first place, then by last place. Raises EIntOverflow for a first place above 21474.
int CompareFinalPositions(const TDrawFinalPosition* a, const TDrawFinalPosition* b);
