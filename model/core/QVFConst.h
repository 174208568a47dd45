#pragma once
#include <QString>

// The federation's short stage code of a draw classification number; empty when the number has none,
// so the match ID falls back to the draw's stage type.
QString QVFStageCode(int classification);
