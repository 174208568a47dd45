#pragma once
// Pieces of the outside live-score feeds that the court's feed texts share.
#include <QString>

namespace ZJCommon {

// One statistic line of the point-by-point feed: the empty element RS with the identifier, the count, the
// total and the percentage rounded half to even ("<RS ID="164" N="5" T="8" P="62"/>").
QString StatisticXML(int AID, int StatNum, int StatTotal, double StatPercentage);

} // namespace ZJCommon
