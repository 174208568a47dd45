/*
 * Lists the given players in their order, each with the matches played on the report date. For
 * each player QuickRepNeedData collects the matches in FMatchList, drops those of other days,
 * sorts the rest and puts the first on the detail band. SubDetailNeedData then supplies the second
 * and later ones, one per call. DetailBeforePrint measures the whole block first and starts a new
 * column if it does not fit. These callbacks share FMatchList, FPlayer and FSubIndex, so the
 * detail fill has to come before the other two.
 */
#include "reports/matches/qrOOPPlayerList.h"

#include "model/core/ModelTypes.h"
#include "model/core/Tournament.h"
#include "model/draws/Draws.h"
#include "model/events/Events.h"
#include "model/matches/Matches.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "model/schedule/Schedule.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneLabel.h"
#include "reports/matches/QROOPPrintables.h"

namespace {

constexpr double PlayerLineHeight = 4.2;
// The headings, the player's first line and the further lines all use these left positions, which
// keeps the three bands in line with each other.
constexpr double TimeLeft = 47.4;
constexpr double MatchLeft = 90.8;
constexpr double LocationLeft = 139.7;

bool SameDay(TDateTime a, TDateTime b)
{
    // Compares the date parts only, so 10:00 and 19:30 on one day count as the same.
    return DateOf(a) == DateOf(b);
}

} // namespace

TqrOOPPlayerList::TqrOOPPlayerList() : FMatchList(std::make_unique<TMatchList>())
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.Columns = 1;
    ChildBand1->BeforePrint = [this](TQRBand*, bool& printBand) { printBand = !HeaderText.isEmpty(); };

    ColumnHeaderBand1 = AddBand(rbColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = 7.9;
    const auto heading = [this](const QString& name, const QString& caption, double left, double width) {
        TQROrvaneLabel* label = AddLineLabel(ColumnHeaderBand1, name, left, width, 4.2);
        label->Font.setBold(true);
        label->Caption = caption;
        return label;
    };
    lblPlayerHeading = heading(QStringLiteral("lblPlayerHeading"), QStringLiteral("Player"), 0, 45.8);
    lblTimeHeading = heading(QStringLiteral("lblTimeHeading"), QStringLiteral("Time"), TimeLeft, 43.9);
    lblMatchHeading = heading(QStringLiteral("lblMatchHeading"), QStringLiteral("Match"), MatchLeft, 48.2);
    lblLocationHeading = heading(QStringLiteral("lblLocationHeading"), QStringLiteral("Location"), LocationLeft, 43.7);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = PlayerLineHeight;
    lblPlayer = AddLineLabel(DetailBand1, QStringLiteral("lblPlayer"), 0, 45.8);
    lblTime1 = AddLineLabel(DetailBand1, QStringLiteral("lblTime1"), TimeLeft, 43.9);
    lblMatch1 = AddLineLabel(DetailBand1, QStringLiteral("lblMatch1"), MatchLeft, 48.2);
    lblLocation1 = AddLineLabel(DetailBand1, QStringLiteral("lblLocation1"), LocationLeft, 43.7);
    DetailBand1->BeforePrint = [this](TQRBand*, bool&) { DetailBeforePrint(); };

    // Carries a player's second and later matches. It has no name label, so the name column stays
    // blank below the first line.
    SubDetail1 = AddBand(rbSubDetail);
    SubDetail1->Name = QStringLiteral("SubDetail1");
    SubDetail1->Height = PlayerLineHeight;
    lblTime2 = AddLineLabel(SubDetail1, QStringLiteral("lblTime2"), TimeLeft, 43.9);
    lblMatch2 = AddLineLabel(SubDetail1, QStringLiteral("lblMatch2"), MatchLeft, 48.2);
    lblLocation2 = AddLineLabel(SubDetail1, QStringLiteral("lblLocation2"), LocationLeft, 43.7);
    SubDetail1->OnNeedData = [this](bool& moreData) { SubDetailNeedData(moreData); };

    const auto printed = [this](TQRBand*, bool wasPrinted) {
        // A band that was held back leaves the number as it is: the page counts as begun only once
        // something has really printed on it.
        if (wasPrinted)
            FPrintedOnPage = QRPrinter().PageNumber();
    };
    DetailBand1->AfterPrint = printed;
    SubDetail1->AfterPrint = printed;

    FFontBands.push_back(ColumnHeaderBand1);
    FFontBands.push_back(DetailBand1);
    FFontBands.push_back(SubDetail1);
    BeforePrint = [this](TQuickRep*, bool&) { QuickRepBeforePrint(); };
    OnNeedData = [this](TQuickRep*, bool& moreData) { QuickRepNeedData(moreData); };
}

TqrOOPPlayerList::~TqrOOPPlayerList() = default;

void TqrOOPPlayerList::Init(TPlayerList* players, const TOrderOfPlay* oop)
{
    PlayerList = players;
    QROOPFooter1->OOP = oop;
    if (oop)
        QROOPFooter1->Released = oop->FReleased;
}

void TqrOOPPlayerList::QuickRepBeforePrint()
{
    FIndex = 0;
    FSubIndex = 0;
    // Zero stands for nothing printed yet, so the first block counts as being at the top of its
    // page.
    FPrintedOnPage = 0;
    FPlayer = nullptr;
    FMatchList->Clear();
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    FitToBands();
    QROrvaneHeader1->ReportTitle =
        QStringLiteral("Alphabetical Match List") + QStringLiteral(" \r") + OOPDayText(ReportDate);
    if (!ShowLocation) {
        lblLocationHeading->Caption.clear();
        lblLocation1->Caption.clear();
        lblLocation2->Caption.clear();
    }
}

void TqrOOPPlayerList::QuickRepNeedData(bool& moreData)
{
    moreData = PlayerList && FIndex < PlayerList->Count();
    if (!moreData)
        return;
    const TPlayer* player = PlayerList->GetPlayer(FIndex);
    // Has to be set before the lines are filled, since FillPlayerMatchLine asks the match whether
    // this player is confirmed in it.
    FPlayer = player;
    lblHeader->Caption = HeaderText;
    QString name = player->LFName();
    if (player->FCountry)
        name += QStringLiteral(" (%1)").arg(player->FCountry->FCode);
    lblPlayer->Caption = name;

    player->ScheduledMatches(FMatchList.get());
    // Goes backwards so that a deletion does not shift the entries still to be checked.
    for (int i = FMatchList->Count() - 1; i >= 0; --i)
        if (!SameDay(FMatchList->GetMatch(i)->FPlayTime, ReportDate))
            FMatchList->Delete(i);
    // Sorting the filtered list decides which match becomes entry 0, the one that shares the line
    // with the player's name.
    FMatchList->SortTime();

    // FillPlayerMatchLine leaves the time alone when a match has neither a scheduled item nor a
    // time of day, and a player without matches gets only lblMatch1. Clearing first keeps the
    // previous player's texts from showing through.
    for (TQROrvaneLabel* label : {lblTime1, lblMatch1, lblLocation1, lblTime2, lblMatch2, lblLocation2})
        label->Caption.clear();
    if (FMatchList->Count() > 0)
        FillPlayerMatchLine(FMatchList->GetMatch(0), lblTime1, lblMatch1, lblLocation1);
    else
        lblMatch1->Caption = QStringLiteral("NO MATCH");
    // Entry 0 is already on the detail band. With three matches the sub-detail prints entries 1
    // and 2; with none or one it ends at its first call.
    FSubIndex = 1;
    ++FIndex;
}

void TqrOOPPlayerList::SubDetailNeedData(bool& moreData)
{
    moreData = FSubIndex < FMatchList->Count();
    if (!moreData)
        return;
    FillPlayerMatchLine(FMatchList->GetMatch(FSubIndex), lblTime2, lblMatch2, lblLocation2);
    ++FSubIndex;
}

void TqrOOPPlayerList::DetailBeforePrint()
{
    // No match and one match both take just the detail line, so both give zero further lines. Four
    // matches give three, and with both bands at 4.2 mm the block needs 16.8 mm.
    const int further = std::max(FMatchList->Count(), 1) - 1;
    const double needed = DetailBand1->Height + further * SubDetail1->Height;
    // A block that starts a page (or column) stays there even when it is taller than the page: moving it on
    // would only leave an empty page behind.
    const bool atTop = FPrintedOnPage != QRPrinter().PageNumber();
    // A block that would exactly fill the remaining space is moved on as well. The check comes
    // before the player's first line prints, so name and matches move together.
    if (needed >= SpaceLeft() && !atTop)
        NewColumn();
}

void TqrOOPPlayerList::FillPlayerMatchLine(const TMatch* match, TQROrvaneLabel* time, TQROrvaneLabel* text,
                                           TQROrvaneLabel* location)
{
    // This can be null for a match that has a play time but no place in an order of play; the time
    // then comes from the match itself, further down.
    const TOrderOfPlayItem* item = match->FOrderOfPlayItems->LastScheduledItem();
    const TDraw* draw = match->FDraw;
    const TEvent* event = draw ? draw->FEvent : nullptr;
    const int edition = Edition();
    QString caption;
    if (edition == 1 || edition == 2 || edition == 5) {
        caption = match->ShortEventName();
    } else {
        caption = (event ? event->FullName() : QString()) + QLatin1Char(' ');
        // In this edition the stage stands between event and round: event "MS", stage "Main" and
        // round "R16" give "MS - Main R16".
        if (edition == 6)
            caption +=
                QStringLiteral("- ") + (draw && draw->FStage ? draw->FStage->FName : QString()) + QLatin1Char(' ');
        caption += match->FRoundName;
    }
    if (::Tournament && ::Tournament->FShowMatchNrsInDraws)
        caption = match->MatchNrStr() + QLatin1Char(' ') + caption;
    // The round number follows the round name directly, as in "R16#3 ", and the trailing space
    // separates it from a following "if won" mark. The item's heading takes precedence over the
    // clock time.
    if (item) {
        caption += QLatin1Char('#') + QString::number(item->RoundNr()) + QLatin1Char(' ');
        bool bold = false;
        bool italic = false;
        time->Caption = item->GetString(oclHeading, bold, italic, vsNormal);
    } else if (TimeOf(match->FPlayTime) != 0) {
        // A time of day of zero counts as no time, so a bare date does not print as 00:00. In this
        // format "nn" stands for the minutes.
        time->Caption = FormatDateTime(QStringLiteral("hh:nn"), match->FPlayTime);
    }
    // The player comes to this match only by winning an earlier one.
    if (!match->IsPlayerConfirmed(FPlayer))
        caption += QStringLiteral("**") + QStringLiteral("if won") + QStringLiteral("**");
    text->Caption = caption;
    if (ShowLocation) {
        const TLocation* where = match->CalcLocation();
        location->Caption = where ? where->FName : QString();
    }
}
