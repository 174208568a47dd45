/*
 * Holds the settings and pictures of each draw and sends the whole set to one output.
 * TDrawPrinter::Add has the view paint its pictures at once, and the print methods refill the list
 * of qrDraw with the draws before handing over to it. The printer refers to the draws owned here,
 * so settings changed between two outputs take effect in the next one.
 */
#include "reports/framework/DrawPrinter.h"

#include "platform/ui/Forms.h"
#include "reports/framework/DrawPageSetup.h"
#include "reports/framework/DrawPrinterQuickReport.h"

// --- TPrintDraw ---

TPrintDraw::TPrintDraw(TDrawPrinter* drawPrinter, IPrintableView* view) : FDrawPrinter(drawPrinter), FOrvaneTable(view)
{
}

void TPrintDraw::SetZoom(int zoom)
{
    if (zoom >= MinZoom && zoom <= MaxZoom)
        FZoom = zoom;
}

void TPrintDraw::SetPictures(const TReportPicture& body, const TReportPicture& header, const TReportPicture& footer)
{
    FMetaFile = body;
    FHeaderMetaFile = header;
    FFooterMetaFile = footer;
}

void TPrintDraw::ReleaseMetaFiles()
{
    FMetaFile = TReportPicture();
    FHeaderMetaFile = TReportPicture();
    FFooterMetaFile = TReportPicture();
}

// The print job, the view and the results of the pagination are not copied; they stay with each
// draw.
void TPrintDraw::Assign(const TPrintDraw& other)
{
    FZoom = other.FZoom;
    FFitToPage = other.FFitToPage;
    FCenter = other.FCenter;
    FPaperOrientation = other.FPaperOrientation;
    SetPictures(other.FMetaFile, other.FHeaderMetaFile, other.FFooterMetaFile);
}

bool TPrintDraw::PageSetup()
{
    TFormDrawPrinterPreview form(MainForm(), *this);
    return form.exec() == QDialog::Accepted;
}

// --- TDrawPrinter ---

TDrawPrinter::TDrawPrinter(QObject* owner) : FOwner(owner), qrDraw(std::make_unique<TqrDrawPrinter>()) {}

TDrawPrinter::~TDrawPrinter() = default;

// The pictures are a snapshot, so later changes to the view don't show. The returned reference
// stays valid as more draws are added, since the vector holds pointers.
TPrintDraw& TDrawPrinter::Add(IPrintableView& view)
{
    auto draw = std::make_unique<TPrintDraw>(this, &view);
    draw->SetPictures(view.PaintToPicture(), view.PaintHeaderToPicture(), view.PaintFooterToPicture());
    FDraws.push_back(std::move(draw));
    return *FDraws.back();
}

void TDrawPrinter::FillList()
{
    // Without clearing, a second output would contain each draw twice.
    qrDraw->Clear();
    for (const auto& draw : FDraws)
        qrDraw->AddDraw(*draw);
}

namespace {

// Lets the windows catch up once the output is done, however it ends.
class TProcessMessagesAfter {
  public:
    TProcessMessagesAfter() = default;
    ~TProcessMessagesAfter() { ProcessMessages(); }
    TProcessMessagesAfter(const TProcessMessagesAfter&) = delete;
    TProcessMessagesAfter& operator=(const TProcessMessagesAfter&) = delete;
};

} // namespace

bool TDrawPrinter::Print()
{
    FillList();
    ProcessMessages();
    TProcessMessagesAfter after;
    return qrDraw->Print();
}

bool TDrawPrinter::PrintPDF(QPdfWriter& pdf)
{
    FillList();
    ProcessMessages();
    TProcessMessagesAfter after;
    return qrDraw->PrintPDF(pdf);
}

bool TDrawPrinter::PrintInto(TSharedPrintJob& job)
{
    FillList();
    ProcessMessages();
    TProcessMessagesAfter after;
    return qrDraw->PrintInto(job);
}

void TDrawPrinter::Preview()
{
    FillList();
}
