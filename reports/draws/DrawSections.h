#pragma once
// A draw view cut into printed sections: rectangles of whole round columns and, where a draw is long,
// vertical slices of its lines. Each section is one page of the draw report.
#include "platform/rtl/Collection.h"

#include <QString>

class TOrvaneDraw;

// One printed page of a draw view.
class TDrawSection {
  public:
    int X1 = 0; // first round column, from 1
    int X2 = 0; // last round column, inclusive
    int Q1 = 1; // which vertical slice, 1..Q2
    int Q2 = 1; // slices the lines of each column are cut into
    // The last column is drawn in the space of the column before it.
    bool WrapLastColumn = false;
    TOrvaneDraw* OrvaneDraw = nullptr; // not owned
};

// The sections of a print job, in view order. It does not own them: the builder frees them after printing.
class TDrawSectionList : public TTypedList<TDrawSection> {
  public:
    TDrawSection* GetDrawSection(int index) const { return Get(index); }
    void SetDrawSection(int index, TDrawSection* item) { Put(index, item); }
    TDrawSection* DrawSections(int index) const { return Get(index); }
    // Frees every section and empties the list.
    void FreeSections();
};

// The lines-per-page choice of a print dialog as a number; a text that is not a number counts as 32.
int LinesPerPageFromText(const QString& text);

// Cuts one view into sections by the rules of the general print dialog (a band of more than five round
// columns wraps its last one) and appends them to the list; maxLines is the dialog's lines per page for
// the view's kind of event. Returns the number of sections added. The caller owns the new sections.
int AddGeneralDrawSections(TOrvaneDraw* view, int maxLines, TDrawSectionList& list);

// Cuts one view into sections by the rules of the federation print dialog: 32 lines per page in a doubles
// event, else 64; a band of four or more round columns wraps its last one. Returns the number added.
int AddFederationDrawSections(TOrvaneDraw* view, TDrawSectionList& list);

class TDraw;
// The draws the general print dialog prints in sections; the others print scaled.
bool IsGeneralSectionable(const TDraw* draw);
// The draws the federation print dialog prints in sections.
bool IsFederationSectionable(const TDraw* draw);
