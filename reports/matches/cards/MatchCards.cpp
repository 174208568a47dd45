/*
 * Feeds a list of matches through a single reused card label, one detail band per match. The
 * constructor sets up page, band and the two report callbacks: BeforePrint rewinds the row and
 * refits the card, OnNeedData loads the next match into the label and decides whether its band
 * must start a new column or page. The list is read while the report runs, so it must outlive the
 * run.
 */
#include "reports/matches/cards/MatchCards.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "reports/matches/cards/MatchCard.h"

#include <cmath>

namespace {

const TEvent* EventOf(const TMatch* match)
{
    return match->FDraw ? match->FDraw->FEvent : nullptr;
}

} // namespace

TqrMatchCards::TqrMatchCards()
{
    GraphicReport = true;
    Page.Orientation = QPageLayout::Landscape;
    Page.TopMargin = Page.BottomMargin = 8;
    Page.LeftMargin = Page.RightMargin = 6;
    Page.Columns = 2;
    Page.ColumnSpace = 0;
    Font = QFont(QStringLiteral("Tahoma"));
    ReportTitle = ApplicationTitle();
    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 62.18;
    QRMatchCardLabel1 = DetailBand1->Add<TQRMatchCardLabel>();
    QRMatchCardLabel1->Name = QStringLiteral("QRMatchCardLabel1");
    FitCard();
    // Rewinding lets the same report run more than once, and refitting picks up page settings
    // changed since construction.
    BeforePrint = [this](TQuickRep*, bool&) {
        FRow = 0;
        FitCard();
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = MatchList && FRow < MatchList->Count();
        // The band is reused for each card, so a break left set would repeat on the following
        // ones.
        DetailBand1->ForceNewColumn = false;
        DetailBand1->ForceNewPage = false;
        if (!moreData)
            return;
        TMatch* match = MatchList->Get(FRow);
        QRMatchCardLabel1->FMatch = match;
        QRMatchCardLabel1->FShowExtraInfo = ShowExtraInfo;
        QRMatchCardLabel1->FShowMatchNr = ShowMatchNr;
        if (FRow > 0 && NewPageAfterGroup) {
            const TMatch* previous = MatchList->Get(FRow - 1);
            switch (GroupType) {
            case 0:
                // The whole part of a date-time is its day: 100.4 and 100.6 stay together, 101.1
                // starts a new column.
                DetailBand1->ForceNewColumn = std::floor(match->FPlayTime) != std::floor(previous->FPlayTime);
                break;
            case 1:
                DetailBand1->ForceNewColumn = match->CalcLocation() != previous->CalcLocation();
                break;
            case 2:
                DetailBand1->ForceNewPage = EventOf(match) != EventOf(previous);
                break;
            case 3:
                DetailBand1->ForceNewPage = match->FCourt != previous->FCourt;
                break;
            default:
                break;
            }
        }
        ++FRow;
    };
}

void TqrMatchCards::Init(TMatchList* matchList)
{
    MatchList = matchList;
}

void TqrMatchCards::SetCardsPerPage(int count)
{
    if (count == 8) {
        // Upright on the paper in use.
        Page.Orientation = QPageLayout::Portrait;
        // The page is turned before its length is read. A4 upright gives (297 - 16) / 4 = 70.25,
        // cut to 70 so that four bands fit in a column.
        DetailBand1->Height = std::trunc((Page.Length() - Page.BottomMargin - Page.TopMargin) / 4);
    }
    FitCard();
}

void TqrMatchCards::FitCard()
{
    QRMatchCardLabel1->Left = 0;
    QRMatchCardLabel1->Top = 0;
    // Page and band measure in millimetres, the label in tenths: a band height of 62.18 becomes
    // 621.8.
    QRMatchCardLabel1->Height = DetailBand1->Height * 10;
    QRMatchCardLabel1->Width = (Page.Width() - Page.LeftMargin - Page.RightMargin) / Page.Columns * 10;
}
