/*
 * Builds what the order-of-play reports have in common: the header bands, the footer and the sums
 * that leave the rest of the page to a detail band. TOOPReportBase creates its bands and
 * printables in the constructor; FitToBands later copies the bands' widths as they are at that
 * moment, so it must run after whatever changes them. Band heights are in millimetres but
 * printables are placed in tenths of one, hence the factors of 10.
 */
#include "reports/matches/OOPReportParts.h"

#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneLabel.h"
#include "reports/matches/OOPGrid.h"
#include "reports/matches/QROOPPrintables.h"

#include <QFileInfo>
#include <QImageReader>

const char* const OOPReportFontFamily = "Tahoma";

namespace {

// The banner's name comes from a tournament file that may have been made elsewhere: only plain raster
// formats are decoded, never vector drawings or documents.
bool IsRasterPicture(const QByteArray& format)
{
    // Compared byte for byte, so the format has to be passed in lower case.
    static const QByteArray formats[] = {"png", "jpeg", "jpg", "bmp", "gif", "webp", "tiff", "tif", "ico",
                                         "cur", "ppm",  "pgm", "pbm", "tga", "wbmp", "icns", "mng"};
    for (const QByteArray& f : formats)
        if (format == f)
            return true;
    return false;
}

} // namespace

TOOPBanner LoadOOPBanner(const QString& fileName)
{
    TOOPBanner banner;
    if (fileName.trimmed().isEmpty() || !QFileInfo(fileName).isFile())
        return banner;
    banner.Exists = true;
    QImageReader reader(fileName);
    // The content decides, not the suffix: a vector drawing renamed to .png is seen as what it is
    // and refused below.
    reader.setDecideFormatFromContent(true);
    // The format is checked before read(), so a refused file is never decoded into a picture.
    if (reader.canRead() && IsRasterPicture(reader.format().toLower()))
        banner.Picture = reader.read();
    return banner;
}

QString OOPDayText(TDateTime day)
{
    return FormatDateTime(QStringLiteral("dddd dd mmm yyyy"), day);
}

TQRBand* AddOOPPageHeader(TQuickRep& report, TQROrvaneHeader*& header)
{
    TQRBand* band = report.AddBand(rbPageHeader);
    band->Name = QStringLiteral("PageHeaderBand1");
    band->Height = TQROrvaneHeader::HeaderHeight();
    // The band keeps the printable; the plain pointer handed out must not be deleted.
    header = band->Add<TQROrvaneHeader>();
    header->Name = QStringLiteral("QROrvaneHeader1");
    header->Font1 = OOPReportFont(16, true);
    header->Font2 = OOPReportFont(12, true);
    return band;
}

TQRBand* AddOOPPageFooter(TQuickRep& report, double height)
{
    TQRBand* band = report.AddBand(rbPageFooter);
    band->Name = QStringLiteral("PageFooterBand1");
    band->Height = height;
    return band;
}

TQROrvaneFooter* AddOOPFooterLine(TQRBand& band, double top)
{
    auto* footer = band.Add<TQROrvaneFooter>();
    footer->Name = QStringLiteral("QROrvaneFooter1");
    // In TOOPReportBase a top of 11.1 becomes 111, and with the height of 74 the line ends at 185,
    // exactly the bottom of the 18.5 mm footer band.
    footer->Top = top * 10;
    footer->Height = OOPFooterLineHeight * 10;
    return footer;
}

double OOPDetailHeight(const TQuickRep& report, const TQRBand& pageHeader, const TQRBand& pageFooter,
                       double otherHeaders)
{
    // A page 297 long with margins of 12.7 leaves 271.6; a footer of 18.5 and 9.5 of other headers
    // bring that to 243.6, less the page header. A band such as ChildBand1 counts only when its
    // height is passed in otherHeaders. Nothing is clamped, so bands taller than the page give a
    // negative height.
    return report.Page.Length() - report.Page.TopMargin - report.Page.BottomMargin - pageHeader.Height -
           pageFooter.Height - otherHeaders;
}

void FillOOPDetailBand(TQRBand& detail, TQRPrintable& printable, double height)
{
    // Set first, because the printable's height is taken from the band below.
    detail.Height = height;
    printable.Left = 0;
    printable.Top = 0;
    printable.Width = detail.Width() * 10;
    printable.Height = detail.Height * 10;
}

TOOPReportBase::TOOPReportBase()
{
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = OOPReportMargin;
    Font = OOPReportFont(10, false);

    PageHeaderBand1 = AddOOPPageHeader(*this, QROrvaneHeader1);

    ChildBand1 = PageHeaderBand1->ChildBand();
    ChildBand1->Name = QStringLiteral("ChildBand1");
    ChildBand1->Height = OOPHeaderTextHeight;
    lblHeader = ChildBand1->Add<TQROrvaneLabel>();
    lblHeader->Name = QStringLiteral("lblHeader");
    lblHeader->Height = OOPHeaderTextHeight * 10;
    lblHeader->Alignment = Qt::AlignHCenter;
    lblHeader->Layout = tlCenter;
    // The box has a fixed size and a single line, so a long text is made smaller instead of being
    // wrapped or widening the label.
    lblHeader->ShrinkToFit = true;
    lblHeader->WordWrap = false;
    lblHeader->AutoSize = false;
    lblHeader->ParentFont = false;
    lblHeader->Font = OOPReportFont(16, true);
    lblHeader->Frame.DrawTop = lblHeader->Frame.DrawBottom = true;
    lblHeader->Frame.DrawLeft = lblHeader->Frame.DrawRight = true;
    lblHeader->Frame.Width = 4;
    lblHeader->Frame.Color = Qt::black;

    PageFooterBand1 = AddOOPPageFooter(*this, OOPPageFooterHeight);
    QROOPFooter1 = PageFooterBand1->Add<TQROOPFooter>();
    QROOPFooter1->Name = QStringLiteral("QROOPFooter1");
    QROOPFooter1->Height = OOPFooterBlockHeight * 10;
    QROrvaneFooter1 = AddOOPFooterLine(*PageFooterBand1, OOPFooterBlockHeight);

    // Holds just the bands made here: a derived report has to add its own, or UseFontFamily passes
    // over their labels.
    FFontBands = {PageHeaderBand1, ChildBand1, PageFooterBand1};
}

TQROrvaneLabel* TOOPReportBase::AddLineLabel(TQRBand* band, const QString& name, double left, double width, double top)
{
    auto* label = band->Add<TQROrvaneLabel>();
    label->Name = name;
    label->Left = left * 10;
    label->Top = top * 10;
    label->Width = width * 10;
    // Already in tenths: 4.2 mm, enough for a line of 8 points, which is about 2.8 mm.
    label->Height = 42;
    label->WordWrap = false;
    label->AutoSize = false;
    label->ParentFont = false;
    label->Font = OOPReportFont(8, false);
    return label;
}

void TOOPReportBase::FitToBands()
{
    ReportTitle = ApplicationTitle();
    QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
    lblHeader->Width = ChildBand1->Width() * 10;
    QROOPFooter1->Width = PageFooterBand1->Width() * 10;
    QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
}

void TOOPReportBase::UseFontFamily(const QString& family)
{
    Font.setFamily(family);
    // The header has two fonts of its own, which the loop over the labels' Font does not reach.
    // Changing the family leaves sizes and bold as they are.
    QROrvaneHeader1->Font1.setFamily(family);
    QROrvaneHeader1->Font2.setFamily(family);
    for (TQRBand* band : FFontBands)
        for (const auto& printable : band->Printables())
            if (auto* label = dynamic_cast<TQRCustomLabel*>(printable.get()))
                label->Font.setFamily(family);
}
