#pragma once
// A printed order of play is a grid of court columns and lines that rarely fits one page, so the day is cut
// into sections: rectangles of columns and lines that each fill exactly one report page.
#include "platform/rtl/Collection.h"

#include <memory>
#include <vector>

class TOrvaneOrderOfPlay;
class TQuickRep;

// One page of the printed grid. X and Y count from 1; X2 and Y2 may lie past the last print court or line,
// whose columns and rows then print empty, so that every page of a print has the same grid.
class TOOPSection {
  public:
    int X1 = 0;
    int X2 = 0;
    int Y1 = 0;
    int Y2 = 0;
    // The view of the day; the section reaches the order of play through it. Not owned.
    TOrvaneOrderOfPlay* OrvaneOrderOfPlay = nullptr;
};

// The sections of one print in page order; frees nothing.
class TOOPSectionList : public TTypedList<TOOPSection> {
  public:
    TOOPSection* OOPSections(int index) const { return Get(index); }
    void SetOOPSections(int index, TOOPSection* section) { Put(index, section); }
};

// The sections of one print, freed together once the preview has closed or the PDF pages are written.
using TOOPSectionStore = std::vector<std::unique_ptr<TOOPSection>>;

// Cuts the view's order of play into sections for printCourts print courts, appends them to list (store
// keeps them) and turns the report's page to landscape when the order of play asks for it. Pages run line
// block by line block, and within one block from the first courts to the last. The caller has filled the
// print courts: fewer than one court, a view without an order of play or page limits outside 1 to 20 are
// the caller's fault and raise ERangeError. An order of play without lines gives no section.
void BuildOOPSections(TOOPSectionList& list, TOOPSectionStore& store, TOrvaneOrderOfPlay* view, TQuickRep& report,
                      int printCourts);
