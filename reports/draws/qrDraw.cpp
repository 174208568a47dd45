/*
 * Lays out and feeds the draw report, one section of the list to a page: a header, a detail band
 * for the section, and a footer with an optional banner below it. The constructor builds the
 * bands, Init takes the list and refits the sizes, and during a run NeedData supplies each page's
 * section while FooterBeforePrint sets up its footer. These two count sections separately, in
 * index and FooterIndex, both reset when a run begins. After Init or NeedData sets the footer
 * height, FitDetailBand gives the detail band the rest of the page.
 */
#include "reports/draws/qrDraw.h"

#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/draws/DrawFooter.h"
#include "reports/draws/DrawPictures.h"
#include "reports/draws/DrawSections.h"
#include "reports/draws/QRDrawSection.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneImage.h"

#include <QFileInfo>

namespace {

constexpr double PageMargin = 12.7;

// Band heights and margins are in millimetres, but the printables on a band are placed in tenths
// of one. This is also why band sizes are multiplied by 10 throughout: a 12.7 mm band takes a
// printable 127 high.
double PixelsToTenths(int pixels)
{
    return PixelsToMM(pixels) * 10;
}

// A missing section, view or draw counts as having no footer.
bool FooterOf(const TDrawSection* section)
{
    return section && section->OrvaneDraw && section->OrvaneDraw->FDraw && section->OrvaneDraw->FDraw->FFooter == 1;
}

} // namespace

double TqrDraw::HeaderBandHeight()
{
    return PixelsToMM(96);
}

double TqrDraw::FooterBandHeight()
{
    return PixelsToMM(106);
}

double TqrDraw::BannerBandHeight()
{
    return PixelsToMM(48);
}

TqrDraw::TqrDraw()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = PageMargin;
    Font = QFont(QStringLiteral("Tahoma"), 10);
    ReportTitle = QStringLiteral("Draws");

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = HeaderBandHeight();
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Height = PageHeaderBand1->Height * 10;
    lblDatetime = PageHeaderBand1->Add<TQRCustomLabel>();
    lblDatetime->Name = QStringLiteral("lblDatetime");
    lblDatetime->ParentFont = false;
    lblDatetime->Font = QFont(QStringLiteral("Tahoma"), 8);
    lblDatetime->WordWrap = false;
    lblDatetime->Top = PixelsToTenths(79);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    QRDrawSection1 = DetailBand1->Add<TQRDrawSection>();
    QRDrawSection1->Name = QStringLiteral("QRDrawSection1");

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    // Outside the federation editions the footer starts with no height; Init and NeedData raise it
    // for draws that ask for one.
    PageFooterBand1->Height = IsFederationEdition(Edition()) ? FooterBandHeight() : 0;
    QRDrawFooter1 = PageFooterBand1->Add<TQRDrawFooter>();
    QRDrawFooter1->Name = QStringLiteral("QRDrawFooter1");
    PageFooterBand1->BeforePrint = [this](TQRBand*, bool& printBand) { FooterBeforePrint(printBand); };

    FooterBannerBand = PageFooterBand1->ChildBand();
    FooterBannerBand->Name = QStringLiteral("FooterBannerBand");
    QROrvaneImage1 = FooterBannerBand->Add<TQROrvaneImage>();
    QROrvaneImage1->Name = QStringLiteral("QROrvaneImage1");
    QROrvaneImage1->SetCenter(true);
    QROrvaneImage1->SetStretch(true);
    // The banner is read once, here, so a change of tournament or banner needs a new report
    // object.
    const QString banner = ::Tournament ? ::Tournament->FDrawBanner : QString();
    if (!banner.isEmpty() && QFileInfo(banner).isFile()) {
        FooterBannerBand->Height = BannerBandHeight();
        QROrvaneImage1->SetPicture(LoadRasterPicture(banner));
    } else {
        FooterBannerBand->Height = 0;
    }
    QROrvaneImage1->Height = FooterBannerBand->Height * 10;
    QROrvaneImage1->Width = FooterBannerBand->Width() * 10;

    // Resetting both counters here lets the same report run again, for instance a preview followed
    // by printing, from the first section.
    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        FooterIndex = 0;
        if (IsFederationEdition(Edition())) {
            lblDatetime->Caption.clear();
            lblDatetime->Enabled = false;
        } else {
            lblDatetime->Enabled = true;
            lblDatetime->Caption = QStringLiteral("Printed:") + QLatin1Char(' ') + DateTimeToStr(Now());
            // Its right edge meets the header band's.
            lblDatetime->Left = 0;
            lblDatetime->Width = PageHeaderBand1->Width() * 10;
            lblDatetime->Alignment = Qt::AlignRight;
        }
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) { NeedData(moreData); };
    FitDetailBand();
}

TqrDraw::~TqrDraw() = default;

// Call this after the paper and its orientation are set, because the widths are taken from the
// bands as they are now. The list is kept by pointer and has to outlive the run.
void TqrDraw::Init(TDrawSectionList* list)
{
    DrawSectionList = list;
    QRDrawFooter1->Width = PageFooterBand1->Width() * 10;
    QRDrawFooter1->Height = PageFooterBand1->Height * 10;
    QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
    QROrvaneHeader1->Height = PageHeaderBand1->Height * 10;
    // The paper may have been turned since the report was made.
    QROrvaneImage1->Width = FooterBannerBand->Width() * 10;
    // One draw with a footer is enough to reserve the height at this stage; NeedData then decides
    // again for each page.
    if (!IsFederationEdition(Edition()) && list)
        for (int i = 0; i < list->Count(); ++i)
            if (FooterOf(list->Get(i)))
                PageFooterBand1->Height = FooterBandHeight();
    QRDrawFooter1->Height = PageFooterBand1->Height * 10;
    FitDetailBand();
}

// The header, footer and banner heights must be final before this runs. On portrait A4, the 297 mm
// less two margins of 12.7 leaves 271.6 mm, and the detail band takes what those three do not use.
void TqrDraw::FitDetailBand()
{
    DetailBand1->Height = Page.Length() - Page.TopMargin - Page.BottomMargin - PageHeaderBand1->Height -
                          PageFooterBand1->Height - FooterBannerBand->Height;
    QRDrawSection1->Width = DetailBand1->Width() * 10;
    QRDrawSection1->Height = DetailBand1->Height * 10;
}

// Runs once per page and once more to end the report: with three sections, index 0, 1 and 2 supply
// a page and index 3 stops it.
void TqrDraw::NeedData(bool& moreData)
{
    moreData = DrawSectionList && index < DrawSectionList->Count();
    if (!moreData)
        return;
    DrawSection = DrawSectionList->Get(index);
    const bool footer = IsFederationEdition(Edition()) || FooterOf(DrawSection);
    // The footer height comes before the refit, so a page without a footer gives that space to its
    // bracket.
    PageFooterBand1->Height = footer ? FooterBandHeight() : 0;
    QRDrawFooter1->Height = PageFooterBand1->Height * 10;
    FitDetailBand();
    QRDrawSection1->DrawSection = DrawSection;
    QROrvaneHeader1->ReportTitle = SectionTitle(*DrawSection);
    TOrvaneDraw* view = DrawSection->OrvaneDraw;
    QROrvaneHeader1->OrvaneDraw = PrintView(view);
    QROrvaneHeader1->QVFEvent = view && view->FDraw ? view->FDraw->FEvent : nullptr;
    ++index;
}

// The section must be the list's own object, not a copy, because its page number is found by
// comparing addresses.
QString TqrDraw::SectionTitle(const TDrawSection& section) const
{
    const TOrvaneDraw* view = section.OrvaneDraw;
    if (!view)
        return QString();
    QString title = view->DrawName().toUpper();
    const int edition = Edition();
    if (!IsFederationEdition(edition))
        return title;
    if (view->FDrawSubType == vdConsolation) {
        if (edition != 5)
            title += QLatin1Char(' ') + QStringLiteral("Consolation").toUpper();
        // The title is already in capitals, hence the search that ignores case; 9 is the length of
        // "Main Draw".
        const int at = title.indexOf(QStringLiteral("Main Draw"), 0, Qt::CaseInsensitive);
        if (at >= 0)
            title.remove(at, 9);
    }
    title += QLatin1Char('\n');
    int place = 0;
    int count = 0;
    // Pages are counted within one view, not over the whole list. With sections of views A, A, B,
    // A, the last one is the third of three and gets "Page 3 of 3", while B stands alone and gets
    // no page number.
    for (int i = 0; i < DrawSectionList->Count(); ++i) {
        const TDrawSection* other = DrawSectionList->Get(i);
        if (other->OrvaneDraw != view)
            continue;
        ++count;
        if (other == &section)
            place = count;
    }
    if (count > 1)
        title += QStringLiteral("Page %1 of %2").arg(place).arg(count) + QLatin1Char(' ');
    if (view->FDraw && view->FDraw->FRevised)
        title += QStringLiteral("Revised").toUpper();
    return title;
}

void TqrDraw::FooterBeforePrint(bool& printBand)
{
    (void)printBand;
    // FooterIndex is used because NeedData has already moved index past the section it supplied.
    // The pairing holds as long as each section takes exactly one page and its footer is prepared
    // once.
    const TDrawSection* section =
        DrawSectionList && FooterIndex < DrawSectionList->Count() ? DrawSectionList->Get(FooterIndex) : nullptr;
    const bool footer = IsFederationEdition(Edition()) || FooterOf(section);
    PageFooterBand1->Height = footer ? FooterBandHeight() : 0;
    QRDrawFooter1->Height = PageFooterBand1->Height * 10;
    // A page without the footer keeps its band at no height, so the banner under it still prints.
    QRDrawFooter1->Enabled = footer;
    QRDrawFooter1->Draw = section && section->OrvaneDraw ? section->OrvaneDraw->FDraw : nullptr;
    ++FooterIndex;
}

// Print views are made on first use and kept in FPrintViews, which owns them, so all pages of one
// view share the same object. The caller must not delete the result.
TOrvaneDrawPrintView* TqrDraw::PrintView(TOrvaneDraw* view)
{
    if (!view)
        return nullptr;
    auto& slot = FPrintViews[view];
    if (!slot)
        slot = std::make_unique<TOrvaneDrawPrintView>(view);
    return slot.get();
}
