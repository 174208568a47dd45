#include "reports/matches/OOPSections.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "model/schedule/Schedule.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace {

// The least whole number not below n / d, computed in floating point as the page counts always were.
int CeilQuotient(int n, int d)
{
    return int(std::ceil(double(n) / double(d)));
}

void Require(bool condition, const char* what)
{
    if (!condition)
        throw ERangeError(QString::fromLatin1(what));
}

} // namespace

void BuildOOPSections(TOOPSectionList& list, TOOPSectionStore& store, TOrvaneOrderOfPlay* view, TQuickRep& report,
                      int printCourts)
{
    // The divisions below would run wild on a limit of 0: what the print dialog guarantees is checked here.
    Require(view && view->OrderOfPlay(), "Order of play sections need an order of play");
    const TOrderOfPlay* oop = view->OrderOfPlay();
    Require(printCourts >= 1, "Order of play sections need at least one print court");
    Require(oop->FMaxCourtsPerPage >= 1 && oop->FMaxCourtsPerPage <= 20, "Courts per page must lie between 1 and 20");
    Require(oop->FMaxRoundsPerPage >= 1 && oop->FMaxRoundsPerPage <= 20, "Lines per page must lie between 1 and 20");

    if (oop->FLandscape)
        report.Page.Orientation = QPageLayout::Landscape;
    // No line blocks: the lines per block below would be 0 / 0.
    if (oop->FNumRounds <= 0)
        return;

    const int n = printCourts;
    const int r = oop->FNumRounds;
    const int across = CeilQuotient(n, oop->FMaxCourtsPerPage);
    const int down = CeilQuotient(r, oop->FMaxRoundsPerPage);
    const int c = CeilQuotient(n, across);
    const int l = CeilQuotient(r, down);

    for (int i = 0; i < down; ++i)
        for (int j = 0; j < across; ++j) {
            auto section = std::make_unique<TOOPSection>();
            section->X1 = c * j + 1;
            section->X2 = c * (j + 1);
            section->Y1 = l * i + 1;
            section->Y2 = l * (i + 1);
            section->OrvaneOrderOfPlay = view;
            list.Add(section.get());
            store.push_back(std::move(section));
        }
}
