/*
 * Lays out the order of play grid, one section to each detail band, with a title above and a
 * footer and optional banner below. The constructor builds the bands, Init takes the sections, and
 * before each run the bands are sized again and the index goes back to 0. QuickRepNeedData then
 * hands out one section per call until the list is used up. Band heights are in millimetres, while
 * the printables on them use tenths.
 */
#include "reports/matches/qrOOP.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "model/core/Tournament.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneImage.h"
#include "reports/framework/QROrvaneLabel.h"
#include "reports/matches/OOPSections.h"
#include "reports/matches/QROOPPrintables.h"

TqrOOP::TqrOOP()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    FirstPageHeader = true;
    LastPageFooter = true;
    PageHeaderBand1->Height = 25.4;
    // Asked at print time, so ShowHeader may still be set after construction.
    ChildBand1->BeforePrint = [this](TQRBand*, bool& printBand) { printBand = ShowHeader; };

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    QROOPSection1 = DetailBand1->Add<TQROOPSection>();
    QROOPSection1->Name = QStringLiteral("QROOPSection1");

    // The banner lies under the footer line, inside the page-footer band, which grows by its height: the
    // engine places the page footer from the bottom margin up, band and banner together.
    QROrvaneImage1 = PageFooterBand1->Add<TQROrvaneImage>();
    QROrvaneImage1->Name = QStringLiteral("QROrvaneImage1");
    QROrvaneImage1->Top = OOPPageFooterHeight * 10;
    QROrvaneImage1->SetCenter(true);
    QROrvaneImage1->SetStretch(true);
    const TOOPBanner banner = LoadOOPBanner(::Tournament ? ::Tournament->FDrawBanner : QString());
    // Without a banner the height is 0, so the footer band keeps only its own line and the detail
    // gets the room.
    FBannerHeight = banner.Exists ? OOPBannerHeight : 0;
    QROrvaneImage1->SetPicture(banner.Picture);
    QROrvaneImage1->Height = FBannerHeight * 10;
    QROrvaneImage1->Enabled = banner.Exists;
    PageFooterBand1->Height = OOPPageFooterHeight + FBannerHeight;

    FFontBands.push_back(DetailBand1);
    BeforePrint = [this](TQuickRep*, bool&) { QuickRepBeforePrint(); };
    OnNeedData = [this](TQuickRep*, bool& moreData) { QuickRepNeedData(moreData); };
    SizeBands();
}

double TqrOOP::DetailHeight() const
{
    // The child band counts only when it prints; otherwise its height goes to the section.
    return OOPDetailHeight(*this, *PageHeaderBand1, *PageFooterBand1, ShowHeader ? ChildBand1->Height : 0);
}

void TqrOOP::SizeBands()
{
    FillOOPDetailBand(*DetailBand1, *QROOPSection1, DetailHeight());
    QROOPFooter1->Width = PageFooterBand1->Width() * 10;
}

void TqrOOP::Init(TOOPSectionList* sections)
{
    OOPSectionList = sections;
    // ShowHeader must be set by now for this sizing to fit the page.
    SizeBands();
}

void TqrOOP::QuickRepBeforePrint()
{
    // Starting over lets the same report be prepared more than once.
    FIndex = 0;
    // The page may have turned or changed its paper since Init (a printer chosen in the preview).
    SizeBands();
    FitToBands();
    QROrvaneHeader1->Height = PageHeaderBand1->Height * 10;
    QROrvaneImage1->Width = PageFooterBand1->Width() * 10;
}

void TqrOOP::QuickRepNeedData(bool& moreData)
{
    // A report without a list counts as empty and prints no section.
    const int count = OOPSectionList ? OOPSectionList->Count() : 0;
    moreData = FIndex < count;
    if (!moreData)
        return;
    TOOPSection* section = OOPSectionList->OOPSections(FIndex);
    QROOPSection1->OOPSection = section;
    const TOrderOfPlay* oop =
        section && section->OrvaneOrderOfPlay ? section->OrvaneOrderOfPlay->OrderOfPlay() : nullptr;

    lblHeader->Caption = oop ? oop->FHeaderText : QString();
    lblHeader->FontColor = ColorToQColor(oop ? oop->FHeaderTextColor : 0);

    const TDateTime day = oop && oop->FTournamentDay ? oop->FTournamentDay->FDate : 0;
    const bool qvf = IsQVFEdition(Edition());
    QString title = UpperCase(QStringLiteral("Order of play")) + (qvf ? QStringLiteral("\r") : QStringLiteral(" ")) +
                    OOPDayText(day);
    // FIndex still counts from 0 here, so the second of three sections reads "Page 2 of 3". A
    // single section gets no page text.
    if (count > 1)
        title += (qvf ? QStringLiteral(", ") : QStringLiteral(" ")) +
                 QStringLiteral("Page %1 of %2").arg(FIndex + 1).arg(count);
    QROrvaneHeader1->ReportTitle = title;

    QROOPFooter1->OOP = oop;
    QROOPFooter1->Released = oop ? oop->FReleased : 0;
    // Moves on only after the title has used the index.
    ++FIndex;
}
