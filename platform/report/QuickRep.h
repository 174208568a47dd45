#pragma once
// Band reports. A report form lays out its bands (page header, column header, group headers, detail,
// sub-details, summary, page footer) on pages of a paper size in millimetres; the printables on the bands
// are placed in tenths of a millimetre. Printing runs twice: a prepare pass that counts the pages and a final
// pass that records every page onto a recording canvas ("Page n of N" is known there). The recorded pages
// are replayed onto a preview, a printer or a PDF writer.
#include "platform/report/Canvas.h"

#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class IReportPrinterDevice;
class TQuickRep;
class TQRBand;

// A text a printable hands to an export filter instead of (besides) drawing it; X and Y are tenths of a
// millimetre from the paper's top-left corner.
struct TQRExportText {
    int Page = 0;
    double X = 0;
    double Y = 0;
    QFont Font;
    QColor Color;
    Qt::Alignment Alignment = Qt::AlignLeft;
    QString Text;
};

// Receives the texts of a report run in export mode.
class TQRExportFilter {
  public:
    virtual ~TQRExportFilter() = default;
    virtual void StartPage(int page) { (void)page; }
    virtual void AddText(const TQRExportText& text) = 0;
};

// The report's printer: the page geometry, the canvas of the page being drawn and the recorded pages.
class TQRPrinter {
  public:
    TQRPrinter();
    ~TQRPrinter();

    // Printer pixels per inch of the recorded pages (the page resolution text is measured at).
    int Resolution() const { return FResolution; }
    void SetResolution(int dpi);
    // Page positions and lengths in tenths of a millimetre in printer pixels, rounded.
    int XSize(double tenths) const;
    int YSize(double tenths) const;
    // Printer pixels in tenths of a millimetre.
    double XUnits(double pixels) const;

    QPageLayout PageLayout() const { return FLayout; }
    void SetPageLayout(const QPageLayout& layout) { FLayout = layout; }
    // The paper in printer pixels (orientation applied).
    QSizeF PaperPixels() const;
    // The print job's title, the report's ReportTitle.
    QString Title;
    // The title the pages name the report by (its page header's), set in the final pass; empty when no page
    // names it. A PDF is titled with it.
    QString DocumentTitle;

    // The canvas of the page being drawn; also usable between runs for measuring.
    TCanvas& Canvas();
    // The page being drawn (1-based) and, in the final pass, the number of pages of the report; in the
    // prepare pass the pages so far.
    int PageNumber() const { return FPageNumber; }
    int PageCount() const { return FFinalPass ? FPageCount : FPageNumber; }
    bool FinalPass() const { return FFinalPass; }
    // True while the run is made for a printer (TQuickRep::Print, also from the preview), false for the
    // preview's pages and the exports: reports that mark what went to paper, or size their lines for the
    // printer's resolution, ask here.
    bool ToPrinter() const { return FToPrinter; }
    // The export filter of a run in export mode, else none.
    TQRExportFilter* ExportFilter() const { return FExportFilter; }

    // The recorded pages of the last final pass.
    int RecordedPages() const { return int(FPages.size()); }
    const TCanvasRecord& Page(int number) const { return *FPages.at(number - 1); }
    std::shared_ptr<const TCanvasRecord> PageRecord(int number) const { return FPages.at(number - 1); }
    // Replays a page scaled onto target (painter coordinates).
    void PaintPage(int number, QPainter& painter, const QRectF& target) const;
    // Replays all pages onto a paged device whose painter starts at the paper's top-left corner; false when
    // the device cannot be painted on (a file that cannot be written).
    bool RenderTo(QPagedPaintDevice& device) const;

  private:
    friend class TQuickRep;
    void BeginPass(bool final, TQRExportFilter* filter);
    void BeginPage();
    void EndPage();
    void EndPass();

    int FResolution = 600;
    QPageLayout FLayout;
    std::unique_ptr<TRecordingCanvas> FCanvas;
    std::vector<std::shared_ptr<const TCanvasRecord>> FPages;
    bool FFinalPass = false;
    bool FToPrinter = false;
    int FPageNumber = 0;
    int FPageCount = 0;
    TQRExportFilter* FExportFilter = nullptr;
};

// The frame the engine draws around a band or a printable; Width in tenths of a millimetre.
struct TQRFrame {
    bool DrawTop = false;
    bool DrawBottom = false;
    bool DrawLeft = false;
    bool DrawRight = false;
    double Width = 1;
    QColor Color = Qt::black;
    Qt::PenStyle Style = Qt::SolidLine;

    bool AnyFrame() const { return DrawTop || DrawBottom || DrawLeft || DrawRight; }
    // Draws the chosen sides along the edges of r (printer pixels).
    void Paint(TQRPrinter& printer, const QRect& r) const;
};

// Something printed on a band. Positions in tenths of a millimetre from the band's top-left corner.
class TQRPrintable {
  public:
    TQRPrintable();
    virtual ~TQRPrintable();
    TQRPrintable(const TQRPrintable&) = delete;
    TQRPrintable& operator=(const TQRPrintable&) = delete;

    QString Name;
    double Left = 0;
    double Top = 0;
    double Width = 172; // 65 pixels at 96 dpi
    double Height = 172;
    bool Enabled = true;
    TQRFrame Frame;

    TQRBand* ParentBand() const { return FParent; }
    TQuickRep* ParentReport() const;
    TQRPrinter& QRPrinter() const;

    // The printable's rectangle on the page in printer pixels, for band offsets in tenths of a millimetre.
    QRect PrintRect(double ofsX, double ofsY) const;
    // The height the printable needs at run time (tenths of a millimetre); a band grows to hold it when the
    // printable stretches.
    virtual double StretchedHeight() const { return Height; }
    virtual bool Stretches() const { return false; }
    // Prints at the band offsets; runs in both passes: drawing belongs in the final pass only.
    virtual void Print(double ofsX, double ofsY);

  protected:
    // True in the final pass when the printable is enabled: the only time it draws.
    bool Drawing() const;
    // In export mode, hands a text to the export filter at the given page position (printer pixels).
    void ExportText(const QPoint& at, const QString& text, const QFont& font, const QColor& color,
                    Qt::Alignment alignment) const;

  private:
    friend class TQRBand;
    TQRBand* FParent = nullptr;
};

// A text cell: caption, font, alignment, word wrap, background and the engine's frame.
class TQRCustomLabel : public TQRPrintable {
  public:
    TQRCustomLabel();

    QString Caption;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool AutoSize = true;
    bool AutoStretch = false;
    bool WordWrap = true;
    // A single line wider than the label ends in an ellipsis where it is cut (names of any length in a
    // column of its own), instead of showing a cut-off word.
    bool Ellipsis = false;
    // A single line wider than the label is written a point smaller at a time, down to 6 points, until it fits
    // (a fixed caption in a narrow column), instead of being cut off.
    bool ShrinkToFit = false;
    bool Transparent = true;
    QColor Color = Qt::white;
    // The label's font and its colour; while ParentFont holds, the report's font is used instead.
    QFont Font;
    QColor FontColor = Qt::black;
    bool ParentFont = true;
    // May change the text printed.
    std::function<void(TQRCustomLabel* sender, QString& text)> OnPrint;

    QFont PrintFont() const;
    // Text format flags from alignment and word wrap.
    int TextFlags() const;
    double StretchedHeight() const override;
    bool Stretches() const override { return AutoStretch; }
    void Print(double ofsX, double ofsY) override;

  protected:
    // The caption passed through OnPrint.
    QString PrintText();
};

// The text as far as it fits in width on the canvas's font, ended by an ellipsis where it was cut.
QString ElidedText(const TCanvas& canvas, const QString& text, double width);

// Lines of text that stretch the band to hold them.
class TQRMemo : public TQRCustomLabel {
  public:
    TQRMemo();
    void SetLines(const QStringList& lines) { Caption = lines.join(QLatin1Char('\n')); }
};

enum TQRBandType {
    rbPageHeader,
    rbColumnHeader,
    rbGroupHeader,
    rbDetail,
    rbSubDetailHeader,
    rbSubDetail,
    rbChild,
    rbSummary,
    rbPageFooter,
    rbGroupFooter
};

class TQRBand {
  public:
    TQRBand(TQuickRep* report, TQRBandType type);
    ~TQRBand();
    TQRBand(const TQRBand&) = delete;
    TQRBand& operator=(const TQRBand&) = delete;

    TQRBandType BandType() const { return FType; }
    TQuickRep* ParentReport() const { return FReport; }
    QString Name;
    bool Enabled = true;
    // Millimetres; may be changed while printing (before-print event).
    double Height = 10;
    bool ForceNewColumn = false;
    bool ForceNewPage = false;
    TQRFrame Frame;

    // Set printBand to false to leave the band (and its child) out this time.
    std::function<void(TQRBand* sender, bool& printBand)> BeforePrint;
    std::function<void(TQRBand* sender, bool printed)> AfterPrint;
    // Group header: the key of the current record; the header prints whenever the key changes (and at the
    // start). A change of an outer group prints the inner headers too.
    std::function<QString()> OnGroupKey;
    // Sub-detail: asked after each detail record until it answers false; the band prints once per yes.
    std::function<void(bool& moreData)> OnNeedData;

    // A band printed right after this one when this one prints; created on first use.
    TQRBand* ChildBand();
    bool HasChild() const { return FChild != nullptr; }
    // The child band, none when there is none.
    const TQRBand* Child() const { return FChild.get(); }
    // Sub-detail: the header printed before its first record after each detail record.
    TQRBand* HeaderBand();
    // Group header: the footer printed when its group ends (before the next group's header, and before the
    // summary); inner groups' footers print before outer ones. Created on first use.
    TQRBand* FooterBand();
    bool HasFooter() const { return FFooter != nullptr; }

    template <class T> T* Add()
    {
        auto item = std::make_unique<T>();
        T* raw = item.get();
        Adopt(std::move(item));
        return raw;
    }
    const std::vector<std::unique_ptr<TQRPrintable>>& Printables() const { return FPrintables; }

    // Width in millimetres while printing: the column width, or the page width for page bands.
    double Width() const;
    bool SpansPage() const;
    // Height in tenths of a millimetre with the stretching printables.
    double RunHeight() const;

  private:
    friend class TQuickRep;
    void Adopt(std::unique_ptr<TQRPrintable> printable);
    void PrintAt(double ofsX, double ofsY);

    TQuickRep* FReport;
    TQRBandType FType;
    TQRBand* FParentBand = nullptr;
    std::unique_ptr<TQRBand> FChild;
    std::unique_ptr<TQRBand> FHeader;
    std::unique_ptr<TQRBand> FFooter;
    std::vector<std::unique_ptr<TQRPrintable>> FPrintables;
    QString FLastKey;
    bool FHasKey = false;
};

// The page set-up of a report form, in millimetres.
struct TQRPage {
    QPageSize PaperSize{QPageSize::A4};
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    double LeftMargin = 10;
    double RightMargin = 10;
    double TopMargin = 10;
    double BottomMargin = 10;
    int Columns = 1;
    double ColumnSpace = 0;

    // The paper in millimetres, orientation applied.
    double Width() const;
    double Length() const;
};

class TQuickRep {
  public:
    TQuickRep();
    virtual ~TQuickRep();
    TQuickRep(const TQuickRep&) = delete;
    TQuickRep& operator=(const TQuickRep&) = delete;

    TQRPage Page;
    // The font of printables that take their parent's.
    QFont Font;
    // The print-job and PDF title.
    QString ReportTitle;
    // A form or a picture (score sheets, cards, signs, draw sheets, grids) rather than rows of a list: its
    // texts make no rows and cells, so its preview offers no data export, only the PDF.
    bool GraphicReport = false;
    bool PrintIfEmpty = true;
    bool FirstPageHeader = true;
    bool LastPageFooter = true;

    // Called at the start of each pass (reset the record position here); printReport false prints nothing.
    std::function<void(TQuickRep* sender, bool& printReport)> BeforePrint;
    std::function<void(TQuickRep* sender)> AfterPrint;
    // Asked before each detail record; moreData false ends the records.
    std::function<void(TQuickRep* sender, bool& moreData)> OnNeedData;
    // Progress of the final pass, 0 to 100.
    std::function<void(int percent)> OnProgress;

    // One band of each single kind; group headers and sub-details in the order added (outer groups first).
    TQRBand* AddBand(TQRBandType type);
    TQRBand* Band(TQRBandType type) const;

    // Gives the report a printer: it prints there, on that printer's paper and at its resolution.
    void AssignPrinter(std::shared_ptr<IReportPrinterDevice> printer);
    std::shared_ptr<IReportPrinterDevice> Printer() const { return FPrinterDevice; }

    // Runs the prepare and the final pass; the pages are then in QRPrinter(). Returns the page count.
    int Prepare();
    // Prepares and sends the pages to the assigned printer, else the current one; false without a printer or
    // when the job failed (true when the user cancelled it).
    bool Print();
    // Prepares in export mode: the printables hand their texts to filter.
    int ExportToFilter(TQRExportFilter& filter);

    TQRPrinter& QRPrinter() { return FQRPrinter; }
    const TQRPrinter& QRPrinter() const { return FQRPrinter; }
    int PageNumber() const { return FQRPrinter.PageNumber(); }
    // The detail record being printed, 1-based.
    int RecordNumber() const { return FRecordNumber; }
    // Millimetres left in the current column above the page footer.
    double SpaceLeft() const;
    // Moves on to the next column (the next page after the last column) or the next page.
    void NewColumn();
    void NewPage();

  private:
    friend class TQRBand;
    int Run(TQRExportFilter* filter);
    // An enabled band's before-print event decides; a band left out hears so in its after-print event.
    bool BandWantsToPrint(TQRBand* band);
    void RunPass(bool final, TQRExportFilter* filter);
    // Page header, column header and page footer: placed at (x, y), the footer with its bottom at y; returns
    // the height printed (tenths of a millimetre) with the band's child.
    double PrintFixedBand(TQRBand* band, double x, double y, bool fromBottom);
    void StartPage();
    void EndPage(bool lastPage);
    void StartColumn();
    void PrintBand(TQRBand* band);
    void PrintSubDetails();
    // The footers of the open groups from the innermost out to the group at index first (of the group headers).
    void PrintGroupFooters(int first);
    double ColumnWidth() const;
    double ColumnLeft(int column) const;
    double ColumnBottom() const;

    TQRPrinter FQRPrinter;
    std::shared_ptr<IReportPrinterDevice> FPrinterDevice;
    std::vector<std::unique_ptr<TQRBand>> FBands;
    int FRecordNumber = 0;
    int FColumn = 0;
    double FColumnTop = 0; // tenths of a millimetre from the paper's top
    double FBodyTop = 0;   // below the column header
    double FY = 0;
    bool FRunning = false;
};

// Makes the report print on the printer currently selected for the program, on that printer's paper. On a
// machine without printers the report keeps its page.
void SetupReportPrinter(TQuickRep& report);
