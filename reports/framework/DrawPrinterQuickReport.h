#pragma once
// The pagination of one or several printed draws into pages across and down, and the rendering of each
// page into a picture for the printer, a PDF document or the page set-up's paper.
#include "reports/framework/OrvanePrinter.h"

#include <vector>

class QPdfWriter;
class TPrintDraw;
class TSharedPrintJob;

class TqrDrawPrinter : public TOrvanePrinter {
  public:
    // Drawing stacked draws keep between their blocks (printer pixels).
    static constexpr int DrawGap = 12;

    TqrDrawPrinter();

    void Clear() { DrawList.clear(); }
    void AddDraw(TPrintDraw& draw) { DrawList.push_back(&draw); }
    int DrawCount() const { return int(DrawList.size()); }

    // Prints every page on the current printer; false when there is no printer. The job ends also after an
    // error.
    bool Print();
    // Adds every page to the document, on the paper of the document in the first draw's orientation; false
    // when there is nothing to print (the document is then left untouched and writes no file).
    bool PrintPDF(QPdfWriter& pdf);
    // Adds every page to a job shared with other outputs; false when there is nothing to print.
    bool PrintInto(TSharedPrintJob& job);
    // Paginates in the first draw's orientation, without output.
    void PreparePreview();
    // Page 1..NrPages() as a picture of the printable width and length.
    TReportPicture PageToMetaFile(int page) const;

    int NrXPages() const { return FNrXPages; }
    int NrYPages() const { return FNrYPages; }
    int NrPages() const { return FNrPages; }
    // The blocks of a single draw on the strip of pages (printer pixels).
    QRect SrcRect;
    QRect HeaderRect;
    QRect FooterRect;

  private:
    void SetOrientation();
    void CalculatePages();
    void CalculateOneDraw(const TPrintDraw& draw);
    void CalculateDraws();
    // A picture's height when scaled to the printable width; 0 for an empty picture.
    int Fit(const TReportPicture& picture) const;

    int FNrXPages = 0;
    int FNrYPages = 0;
    int FNrPages = 0;
    std::vector<TPrintDraw*> DrawList;
};
