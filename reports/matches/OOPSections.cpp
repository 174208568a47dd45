/*
 * Fills a list with the page sections of an order of play, all pointing at the same view, and
 * turns the report's page when the order of play is landscape. The arguments are checked first, so
 * a bad limit throws before the report or the list is touched.
 */
#include "reports/matches/OOPSections.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "model/schedule/Schedule.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/SysUtils.h"
#include "reports/matches/OOPGrid.h"

namespace {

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

    // Comes before the return below, so an order of play without lines still turns the page.
    // Otherwise the orientation is left as it was.
    if (oop->FLandscape)
        report.Page.Orientation = QPageLayout::Landscape;
    // No line blocks: the lines per block below would be 0 / 0.
    if (oop->FNumRounds <= 0)
        return;

    for (const TGridSectionBounds& bounds :
         CutGridSections(printCourts, oop->FNumRounds, oop->FMaxCourtsPerPage, oop->FMaxRoundsPerPage)) {
        auto section = std::make_unique<TOOPSection>();
        section->X1 = bounds.X1;
        section->X2 = bounds.X2;
        section->Y1 = bounds.Y1;
        section->Y2 = bounds.Y2;
        section->OrvaneOrderOfPlay = view;
        // The list gets a plain pointer and the store owns the section, so the store must live as
        // long as the list is used.
        list.Add(section.get());
        store.push_back(std::move(section));
    }
}
