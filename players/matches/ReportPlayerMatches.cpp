/*
 * Prints, for each player in a list, the matches still to be played: a header, an address if
 * wanted, a heading row and one row per match. The constructor lays out the bands and attaches
 * callbacks that deliver the data during printing. BeforePrint resets the counters, the report's
 * OnNeedData loads the next player and his matches, the header band's BeforePrint decides on a
 * page break, and the match band's OnNeedData supplies row after row. The header band measures
 * MatchList, so the matches must be loaded before it prints.
 */
#include "players/matches/ReportPlayerMatches.h"

#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePreview.h"

namespace {
// One height for the heading and match bands and their labels, so that a label fills its row
// exactly.
constexpr double KRowHeight = 4.2;
constexpr double KAddressHeight = 41.5;
constexpr double KFooterHeight = 7.4;

// Positions and sizes in millimetres; the engine places in tenths.
TQRCustomLabel* MatchLabel(TQRBand* band, const QString& name, double left, double width, double height,
                           Qt::Alignment alignment = Qt::AlignLeft, bool bold = false)
{
    auto* label = band->Add<TQRCustomLabel>();
    label->Name = name;
    // For example, 29.6 mm becomes 296. Bands take their height in millimetres without this
    // factor.
    label->Left = left * 10;
    label->Top = 0;
    label->Width = width * 10;
    label->Height = height * 10;
    // Keeps the label at its given width and on one line, so that a long name cannot shift the
    // columns or need a taller row.
    label->AutoSize = false;
    label->WordWrap = false;
    label->Alignment = alignment;
    if (bold) {
        // Needed for the label to use its own bold font in place of the parent's.
        label->ParentFont = false;
        label->Font = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
    }
    return label;
}

QString CourtFullName(const TMatch* match)
{
    return match->FCourt ? match->FCourt->FullName() : QString();
}
} // namespace

TqrPlayerMatches::TqrPlayerMatches() : MatchList(std::make_unique<TMatchList>())
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Landscape;
    // Leaves 297 - 2 x 12.7 = 271.6 mm across a landscape A4 page; the last column ends at 224.4 +
    // 47 = 271.4 mm, so there is no room for wider columns.
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
    Font = QFont(QStringLiteral("Arial"), 8);

    PlayerHeaderBand = AddBand(rbDetail);
    PlayerHeaderBand->Name = QStringLiteral("PlayerHeaderBand");
    QROrvaneHeader1 = PlayerHeaderBand->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    PlayerHeaderBand->Height = TQROrvaneHeader::HeaderHeight();
    QROrvaneHeader1->Height = PlayerHeaderBand->Height * 10;

    AddressBand = PlayerHeaderBand->ChildBand();
    AddressBand->Name = QStringLiteral("AddressBand");
    AddressBand->Height = KAddressHeight;
    // MatchLabel puts a label at the top of its band, so the real position is set afterwards. The
    // four lines are 5.3 mm apart, and the last ends at 27.0 + 5 = 32 mm, within the 41.5 mm band.
    auto addressLine = [this](const QString& name, double top) {
        TQRCustomLabel* label = MatchLabel(AddressBand, name, 151.3, 100, 5);
        label->Top = top * 10;
        return label;
    };
    qrlName = addressLine(QStringLiteral("qrlName"), 11.1);
    qrlAddress = addressLine(QStringLiteral("qrlAddress"), 16.4);
    qrlCity = addressLine(QStringLiteral("qrlCity"), 21.7);
    qrlCountry = addressLine(QStringLiteral("qrlCountry"), 27.0);
    // Asked at print time, because ShowAddress is set after the constructor has run.
    AddressBand->BeforePrint = [this](TQRBand*, bool& printBand) { printBand = ShowAddress; };

    MatchBand = AddBand(rbSubDetail);
    MatchBand->Name = QStringLiteral("MatchBand");
    MatchBand->Height = KRowHeight;
    HeadingBand = MatchBand->HeaderBand();
    HeadingBand->Name = QStringLiteral("HeadingBand");
    HeadingBand->Height = KRowHeight;
    HeadingBand->Frame.DrawTop = true;
    MatchLabel(HeadingBand, QStringLiteral("qrlEventHeading"), 0, 29, KRowHeight, Qt::AlignLeft, true)->Caption =
        QStringLiteral("Event");
    MatchLabel(HeadingBand, QStringLiteral("qrlRoundHeading"), 29.6, 12.5, KRowHeight, Qt::AlignLeft, true)->Caption =
        QStringLiteral("Round");
    MatchLabel(HeadingBand, QStringLiteral("qrlTimeHeading"), 42.3, 30, KRowHeight, Qt::AlignLeft, true)->Caption =
        QStringLiteral("Time");
    // Written as right edge minus width: the right-aligned text ends at 122.0 mm, and the label
    // starts at 73.1 mm, just after the time column's end at 72.3 mm.
    MatchLabel(HeadingBand, QStringLiteral("qrlTeam1Heading"), 122.0 - 48.9, 48.9, KRowHeight, Qt::AlignRight, true)
        ->Caption = QStringLiteral("Team1");
    MatchLabel(HeadingBand, QStringLiteral("qrlTeam2Heading"), 124.9, 48.9, KRowHeight, Qt::AlignLeft, true)->Caption =
        QStringLiteral("Team2");
    qrlCourtHeading =
        MatchLabel(HeadingBand, QStringLiteral("qrlCourtHeading"), 196.9, 27, KRowHeight, Qt::AlignLeft, true);
    qrlCourtHeading->Caption = CourtTerms[0];
    MatchLabel(HeadingBand, QStringLiteral("qrlLocationHeading"), 224.4, 47, KRowHeight, Qt::AlignLeft, true)
        ->Caption = QStringLiteral("Location");

    qrlEvent = MatchLabel(MatchBand, QStringLiteral("qrlEvent"), 0, 29, KRowHeight);
    qrlRound = MatchLabel(MatchBand, QStringLiteral("qrlRound"), 29.6, 12.5, KRowHeight);
    qrlTime = MatchLabel(MatchBand, QStringLiteral("qrlTime"), 42.3, 30, KRowHeight);
    // The two teams meet around the dash: Team1 ends at 121.9 mm, the dash takes 122.8 to 125.3
    // mm, and Team2 starts at 125.7 mm.
    qrlTeam1 = MatchLabel(MatchBand, QStringLiteral("qrlTeam1"), 121.9 - 48.9, 48.9, KRowHeight, Qt::AlignRight);
    qrlDash = MatchLabel(MatchBand, QStringLiteral("qrlDash"), 122.8, 2.5, KRowHeight);
    qrlDash->Caption = QStringLiteral("-");
    qrlTeam2 = MatchLabel(MatchBand, QStringLiteral("qrlTeam2"), 125.7, 48.9, KRowHeight);
    qrlCourt = MatchLabel(MatchBand, QStringLiteral("qrlCourt"), 196.9, 27, KRowHeight);
    qrlLocation = MatchLabel(MatchBand, QStringLiteral("qrlLocation"), 224.4, 47, KRowHeight);

    PageFooterBand = AddBand(rbPageFooter);
    PageFooterBand->Name = QStringLiteral("PageFooterBand");
    PageFooterBand->Height = KFooterHeight;
    QROrvaneFooter1 = PageFooterBand->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Height = KFooterHeight * 10;

    // Starts from the first player again, so that the same report object can be run more than
    // once.
    BeforePrint = [this](TQuickRep*, bool&) {
        PlayerIndex = 0;
        MatchIndex = 0;
        MatchList->Clear();
        // The widths are taken from the bands when printing starts, after the printer setup, and
        // turned into tenths.
        QROrvaneHeader1->Width = PlayerHeaderBand->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand->Width() * 10;
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        // Ends the report after the last player, and at once when no list was given.
        moreData = PlayerList && PlayerIndex < PlayerList->Count();
        if (!moreData)
            return;
        const TPlayer* player = PlayerList->GetPlayer(PlayerIndex);
        QROrvaneHeader1->ReportTitle = QStringLiteral("Matches of ") + QLatin1Char(' ') + player->FormatName();
        qrlName->Caption = player->FLName();
        qrlAddress->Caption = player->FAddress;
        qrlCity->Caption = player->FPostalCode + QLatin1Char(' ') + player->FCity;
        qrlCountry->Caption = player->FCountry ? player->FCountry->FName : QString();
        // Emptied for each player, so that the previous one's matches are not printed again.
        MatchList->Clear();
        player->MatchesToPlay(MatchList.get(), false, false);
        MatchList->Sort();
        MatchIndex = 0;
        // From here on the index names the next player, which the match band relies on to see
        // whether one follows.
        ++PlayerIndex;
    };
    PlayerHeaderBand->BeforePrint = [this](TQRBand* band, bool&) {
        // The line separates players who share a page; with a page for each it is not needed.
        band->Frame.DrawTop = !OnePlayerPerPage;
        double needed = band->Height;
        if (ShowAddress)
            needed += AddressBand->Height + HeadingBand->Height;
        // Counts all match rows, to keep a player's matches with his header where they fit: 10
        // matches add 10 x 4.2 = 42 mm to the header's height. If the sum reaches the space left,
        // the player starts on a new page.
        needed += MatchBand->Height * MatchList->Count();
        if (needed >= SpaceLeft())
            NewPage();
    };
    // Fills the labels for one match per call and moves MatchIndex on, until the list is used up.
    MatchBand->OnNeedData = [this](bool& moreData) {
        moreData = MatchIndex < MatchList->Count();
        if (!moreData) {
            // A new page only if another player follows, so the report does not end with an empty
            // one. With three players the index is 3 while the last one prints, and 3 < 3 fails.
            if (OnePlayerPerPage && PlayerList && PlayerIndex < PlayerList->Count())
                NewPage();
            return;
        }
        const TMatch* match = MatchList->GetMatch(MatchIndex);
        // A match without a draw has no event to name, and the cell stays empty.
        const TEvent* event = match->FDraw ? match->FDraw->FEvent : nullptr;
        qrlEvent->Caption = event ? event->FullName() : QString();
        qrlRound->Caption = match->FRoundName;
        qrlTime->Caption = match->PlayTimeAsString();
        qrlCourt->Caption = CourtFullName(match);
        qrlTeam1->Caption = match->Team1(false, false, true);
        qrlTeam2->Caption = match->Team2(false, false, true);
        const TLocation* location = match->CalcLocation();
        qrlLocation->Caption = location ? location->FName : QString();
        ++MatchIndex;
    };
}

TqrPlayerMatches::~TqrPlayerMatches() = default;

// Keeps the pointer, not a copy, so the list must exist until printing is over.
void TqrPlayerMatches::Init(const TPlayerList* playerList)
{
    PlayerList = playerList;
}

// The report lives on the stack and points to the caller's list, so both are there for the length
// of this call.
void PreviewPlayerMatches(const TPlayerList& players, bool showAddress, bool onePlayerPerPage)
{
    TqrPlayerMatches report;
    SetupReportPrinter(report);
    report.Init(&players);
    // Both flags must be set before the preview starts, as the band callbacks read them while
    // printing.
    report.ShowAddress = showAddress;
    report.OnePlayerPerPage = onePlayerPerPage;
    TQRCustomPreviewInterface::ShowModal(report);
}
