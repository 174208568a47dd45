/*
 * Builds a landscape A4 report that prints one pool sheet per page, and offers it as a preview or
 * a print job. The constructor lays out the header, detail and footer bands and installs two
 * handlers: BeforePrint rewinds to the first draw and fits the sizes to the paper, and OnNeedData
 * then moves through DrawList by index, one draw a call. The two free functions refuse an empty
 * list, then create the report, give it the draws and run it.
 */
#include "judo/ui/ReportRoundRobinFormJudo.h"

#include "judo/ReportWeighList.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "reports/draws/roundrobin/qrRoundRobinForm.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/ReportCommandSteps.h"

namespace {

// The footer band in millimetres, its printable in tenths of a millimetre.
constexpr double FooterBandHeight = 8.5;
// Top and height together make 74 tenths, or 7.4 mm, which stays inside the band of 8.5 mm.
constexpr double FooterTop = 10;
constexpr double FooterHeight = 64;

} // namespace

TqrRoundRobinFormJudo::TqrRoundRobinFormJudo()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Landscape;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
    // With a single column, the NewColumn call in OnNeedData amounts to a new page.
    Page.Columns = 1;
    Font = QFont(JudoFormFontFamily(), 8);
    ReportTitle = ApplicationTitle();

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    PageHeaderBand1->Frame.DrawBottom = true;
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Font1 = QFont(JudoFormFontFamily(), 16, QFont::Bold);
    QROrvaneHeader1->Font2 = QFont(JudoFormFontFamily(), 12, QFont::Bold);
    // Bands are measured in millimetres and the items on them in tenths, hence the factor 10 here
    // and in BeforePrint.
    QROrvaneHeader1->Height = TQROrvaneHeader::HeaderHeight() * 10;

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    QrRoundRobinJudo1 = DetailBand1->Add<TQrRoundRobinJudo>();
    QrRoundRobinJudo1->Name = QStringLiteral("QrRoundRobinJudo1");

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = FooterBandHeight;
    PageFooterBand1->Frame.DrawTop = true;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Top = FooterTop;
    QROrvaneFooter1->Height = FooterHeight;

    // Runs at the start of a print run, so a report that is run again begins at the first draw
    // instead of where the last run ended.
    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        MyDraw = nullptr;
        QrRoundRobinJudo1->FDraw = nullptr;
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        QROrvaneHeader1->ReportTitle = QStringLiteral("Round Robin Form");
        ReportTitle = ApplicationTitle();
        // The sheet takes the whole page between header and footer, on whatever paper the printer has.
        DetailBand1->Height =
            Page.Length() - Page.TopMargin - Page.BottomMargin - PageHeaderBand1->Height - PageFooterBand1->Height;
        QrRoundRobinJudo1->Left = 0;
        QrRoundRobinJudo1->Top = 0;
        QrRoundRobinJudo1->Width = DetailBand1->Width() * 10;
        QrRoundRobinJudo1->Height = DetailBand1->Height * 10;
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        // With three draws the calls at index 0, 1 and 2 give a page and the call at index 3 ends
        // the report. Without a list it ends at once.
        moreData = DrawList && index < DrawList->Count();
        if (!moreData)
            return;
        MyDraw = DrawList->GetDraw(index);
        // Set before the page turns, so that the header of the new page already names the coming
        // pool.
        QROrvaneHeader1->ReportTitle = MyDraw ? MyDraw->DrawName() : QString();
        // One pool a page: the page turns before every pool but the first, so the report starts on its first.
        if (index > 0)
            NewColumn();
        QrRoundRobinJudo1->FDraw = MyDraw;
        ++index;
    };
}

void TqrRoundRobinFormJudo::Init(const TDrawList* drawList)
{
    // Only the pointer is kept, so the list has to live until the report has run.
    DrawList = drawList;
}

bool PreviewRoundRobinFormJudo(const TDrawList* drawList)
{
    if (!drawList || drawList->Count() == 0)
        return false;
    TqrRoundRobinFormJudo report;
    report.Init(drawList);
    PreviewReport(report);
    return true;
}

bool PrintRoundRobinFormJudo(const TDrawList* drawList)
{
    if (!drawList || drawList->Count() == 0)
        return false;
    TqrRoundRobinFormJudo report;
    SetupReportPrinter(report);
    report.Init(drawList);
    // A refused job raises, which keeps it apart from the false returned above for an empty list.
    if (!report.Print())
        throw Exception(QStringLiteral("The report could not be sent to the printer."));
    return true;
}
