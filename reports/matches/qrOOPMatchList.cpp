/*
 * Prints the order of play with one detail line per item. The constructor builds the bands and
 * hooks up the callbacks, and Init hands over the list. QuickRepBeforePrint rewinds the cursor for
 * a run, then QuickRepNeedData fills the same set of labels once per item until the list is used
 * up. Each fill also leaves the item's round number in FGroupValue, which the group header band
 * reads through its key callback.
 */
#include "reports/matches/qrOOPMatchList.h"

#include "model/core/ModelTypes.h"
#include "model/core/Tournament.h"
#include "model/draws/Draws.h"
#include "model/events/Events.h"
#include "model/matches/Matches.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneLabel.h"
#include "reports/matches/QROOPPrintables.h"

namespace {

constexpr double ListLineHeight = 4.2;

// Two text lines of a side in the cell joined into one.
QString SideText(const TOrderOfPlayItem& item, int upper, int lower)
{
    bool bold = false;
    bool italic = false;
    const QString first = item.GetString(upper, bold, italic, vsNormal);
    const QString second = item.GetString(lower, bold, italic, vsNormal);
    // Trim drops the joining space when a line is empty: "Smith" and "" give "Smith", and two
    // empty lines give an empty text.
    return Trim(first + QLatin1Char(' ') + second);
}

// The event column: the short code in the professional, junior and regional editions, else the event with
// its round.
QString EventText(const TMatch& match)
{
    const int edition = Edition();
    if (edition == 1 || edition == 2 || edition == 5)
        return match.ShortEventName();
    // The draw and its event can each be missing; the text is then two spaces and the round name.
    const TEvent* event = match.FDraw ? match.FDraw->FEvent : nullptr;
    QString text = (event ? event->FullName() : QString()) + QStringLiteral("  ") + match.FRoundName;
    // Only the long form gets here, so the short codes returned above carry no match number
    // whatever this setting says.
    if (::Tournament && ::Tournament->FShowMatchNrsInDraws)
        text += QLatin1Char(' ') + match.MatchNrStr();
    return text;
}

} // namespace

TqrOOPMatchList::TqrOOPMatchList()
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Landscape;
    // ShowHeader is read when the band is about to print, so it can still be set after
    // construction.
    ChildBand1->BeforePrint = [this](TQRBand*, bool& printBand) { printBand = ShowHeader; };

    ColumnHeaderBand1 = AddBand(rbColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = ListLineHeight;

    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = ListLineHeight;
    GroupHeaderBand1->OnGroupKey = [this] { return GROUPOOPMATCHLIST(); };

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = ListLineHeight;
    lblType = AddLineLabel(DetailBand1, QStringLiteral("lblType"), 0, 39.2);
    lblEvent = AddLineLabel(DetailBand1, QStringLiteral("lblEvent"), 39.2, 85.5 - 39.2);
    lblTeam1 = AddLineLabel(DetailBand1, QStringLiteral("lblTeam1"), 85.5, 66.7);
    lblTeam2 = AddLineLabel(DetailBand1, QStringLiteral("lblTeam2"), 153.7, 66.7);
    lblScore = AddLineLabel(DetailBand1, QStringLiteral("lblScore"), 226.7, 44.9);

    FFontBands.push_back(DetailBand1);
    BeforePrint = [this](TQuickRep*, bool&) { QuickRepBeforePrint(); };
    OnNeedData = [this](TQuickRep*, bool& moreData) { QuickRepNeedData(moreData); };
}

void TqrOOPMatchList::Init(TOrderOfPlayItemList* items)
{
    OOPItemList = items;
}

void TqrOOPMatchList::QuickRepBeforePrint()
{
    // Without this reset a second run of the same report would find the index at the end of the
    // list and print no lines.
    FIndex = 0;
    FGroupValue.clear();
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    FitToBands();
    // Stretches the score column to the band's right edge. Band widths are in millimetres and
    // label positions in tenths: a band of 277 mm and a Left of 2267 leave 503.
    lblScore->Width = DetailBand1->Width() * 10 - lblScore->Left;
}

void TqrOOPMatchList::QuickRepNeedData(bool& moreData)
{
    moreData = OOPItemList && FIndex < OOPItemList->Count();
    if (!moreData)
        return;
    const TOrderOfPlayItem* item = OOPItemList->GetOrderOfPlayItem(FIndex);
    const TOrderOfPlay* oop = item->FOrderOfPlay;
    QROOPFooter1->OOP = oop;
    QROOPFooter1->Released = oop ? oop->FReleased : 0;

    const TDateTime day = oop && oop->FTournamentDay ? oop->FTournamentDay->FDate : 0;
    QROrvaneHeader1->ReportTitle = UpperCase(QStringLiteral("Order of play")) + QStringLiteral(" \r") + OOPDayText(day);
    lblHeader->Caption = oop ? oop->FHeaderText : QString();

    bool bold = false;
    bool italic = false;
    lblType->Caption = item->GetString(oclHeading, bold, italic, vsNormal);

    const TMatch* match = item->FMatch;
    lblEvent->Caption = match ? EventText(*match) : QString();

    const QString side1 = SideText(*item, oclSideAUpper, oclSideALower);
    const QString side2 = SideText(*item, oclSideBUpper, oclSideBLower);
    // Without a match the winner is wnNone, so the branch that reads the reversed score straight
    // from the match is entered only when there is one.
    const int winner = match ? match->FWinner : wnNone;
    QString score;
    // A match won by side 2 is listed winner first, its score as the winner sees it.
    if (winner == wnSide2) {
        lblTeam1->Caption = side2;
        lblTeam2->Caption = side1;
        score = match->GetReverseScore();
    } else {
        lblTeam1->Caption = side1;
        lblTeam2->Caption = side2;
        score = match ? match->GetScore() : QString();
    }
    // Both branches put a winner in the left column, so bold there marks a decided match. It is
    // set for every line because the label is reused.
    lblTeam1->Font.setBold(winner == wnSide1 || winner == wnSide2);
    lblScore->Caption = ShowScore ? score : QString();

    // Items with round numbers 1, 1, 2 give the keys "1", "1", "2", so the key changes at the
    // third line.
    FGroupValue = QString::number(item->RoundNr());
    ++FIndex;
}
