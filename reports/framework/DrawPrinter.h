#pragma once
// Printing draw views scaled onto pages: one TPrintDraw per view with its zoom, fit-to-page, centring and
// orientation, printed together on the current printer or written into a PDF document.
#include "platform/report/Picture.h"

#include <QPageLayout>
#include <QRect>
#include <memory>
#include <vector>

class QObject;
class QPdfWriter;
class TDrawPrinter;
class TqrDrawPrinter;
class TSharedPrintJob;

class TPrintDraw {
  public:
    static constexpr int MinZoom = 2;
    static constexpr int MaxZoom = 2000;
    static constexpr int ZoomStep = 10;

    // Made by TDrawPrinter::Add, or standalone (the page set-up's copy) without printer and view.
    explicit TPrintDraw(TDrawPrinter* drawPrinter = nullptr, IPrintableView* view = nullptr);

    int Zoom() const { return FZoom; }
    // Percent; values outside MinZoom..MaxZoom are ignored.
    void SetZoom(int zoom);
    void ZoomIn() { SetZoom(FZoom + ZoomStep); }
    void ZoomOut() { SetZoom(FZoom - ZoomStep); }
    bool FitToPage() const { return FFitToPage; }
    void SetFitToPage(bool fit) { FFitToPage = fit; }
    bool Center() const { return FCenter; }
    void SetCenter(bool center) { FCenter = center; }
    QPageLayout::Orientation PaperOrientation() const { return FPaperOrientation; }
    void SetPaperOrientation(QPageLayout::Orientation orientation) { FPaperOrientation = orientation; }

    // The body (the whole drawn table), header and footer blocks, 96-dpi layout pixels.
    const TReportPicture& MetaFile() const { return FMetaFile; }
    const TReportPicture& HeaderMetaFile() const { return FHeaderMetaFile; }
    const TReportPicture& FooterMetaFile() const { return FFooterMetaFile; }
    void SetPictures(const TReportPicture& body, const TReportPicture& header, const TReportPicture& footer);
    // Drops the references to the pictures (a copy that shared them lets go of them).
    void ReleaseMetaFiles();

    TDrawPrinter* DrawPrinter() const { return FDrawPrinter; }
    void SetDrawPrinter(TDrawPrinter* drawPrinter) { FDrawPrinter = drawPrinter; }
    IPrintableView* OrvaneTable() const { return FOrvaneTable; }

    // Settings and the picture references (the pictures are then shared).
    void Assign(const TPrintDraw& other);
    // Opens the page set-up window for this draw, modally over the main window; true when closed with OK.
    bool PageSetup();

    // Set by the pagination of several draws: the body on paper (printer pixels), the page the draw starts on
    // (0: not printed) and the top of its block on the pages laid one under the other (printer pixels).
    QRect PrintSizeRect;
    int PrintPage = 0;
    int PrintTop = 0;

  private:
    TReportPicture FMetaFile;
    int FZoom = 100;
    bool FFitToPage = false;
    bool FCenter = false;
    QPageLayout::Orientation FPaperOrientation = QPageLayout::Portrait;
    TReportPicture FHeaderMetaFile;
    TReportPicture FFooterMetaFile;
    TDrawPrinter* FDrawPrinter = nullptr;
    IPrintableView* FOrvaneTable = nullptr;
};

class TDrawPrinter {
  public:
    explicit TDrawPrinter(QObject* owner = nullptr);
    ~TDrawPrinter();
    TDrawPrinter(const TDrawPrinter&) = delete;
    TDrawPrinter& operator=(const TDrawPrinter&) = delete;

    // A new item with the three pictures the view paints now; the caller sets its options.
    TPrintDraw& Add(IPrintableView& view);
    int Count() const { return int(FDraws.size()); }
    TPrintDraw& Draw(int index) { return *FDraws.at(size_t(index)); }

    // Every draw on the current printer, in the order added; false when there is no printer or the job could
    // not be started. An error ends the job and reaches the caller.
    bool Print();
    // Every draw into the document (set up by InitPdfDocument; written when this returns); false when
    // nothing was printable, and then no file is written.
    bool PrintPDF(QPdfWriter& pdf);
    // Every draw as further pages of a job shared with other outputs.
    bool PrintInto(TSharedPrintJob& job);
    // Refills the report printer's list without output.
    void Preview();
    TqrDrawPrinter& QrDraw() { return *qrDraw; }
    QObject* Owner() const { return FOwner; }

  private:
    void FillList();

    QObject* FOwner;
    std::unique_ptr<TqrDrawPrinter> qrDraw;
    std::vector<std::unique_ptr<TPrintDraw>> FDraws;
};
