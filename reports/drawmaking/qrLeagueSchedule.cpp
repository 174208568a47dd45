/*
 * Builds two league prints on one base: a two-column list of draws with entries and phone numbers,
 * and a five-column schedule grouped by date. The constructors lay out bands and hook up
 * callbacks; the model is read during printing. Init must supply the list first; BeforePrint then
 * resets the cursor, and OnNeedData steps to the next draw or match and fills the labels. The band
 * callbacks use that same cursor to decide on column breaks and heights.
 */
#include "reports/drawmaking/qrLeagueSchedule.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneLabel.h"

#include <algorithm>

namespace {

const char* const LeagueFontFamily = "Tahoma";
constexpr double LeagueMargin = 12.7;
constexpr double LeagueFooterHeight = 7.4;
constexpr double LeagueLineHeight = 4.2;
// The schedule's line: 14 layout pixels.
constexpr double ScheduleLineHeight = 3.7;

QFont LeagueFont(int points, bool bold)
{
    QFont font(QString::fromLatin1(LeagueFontFamily), points);
    font.setBold(bold);
    return font;
}

QString SideCaption(const TEntry* entry)
{
    return entry ? entry->Caption(false) : QString();
}

QString MobileOf(const TPlayer* player)
{
    return player ? player->FMobile : QString();
}

} // namespace

TLeagueReportBase::TLeagueReportBase()
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = LeagueMargin;
    Font = LeagueFont(10, false);

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Font1 = LeagueFont(16, true);
    QROrvaneHeader1->Font2 = LeagueFont(12, true);

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = LeagueFooterHeight;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Height = LeagueFooterHeight * 10;
    // UseFontFamily walks this list, so a derived report appends its own bands; labels in an
    // unlisted band would keep the old face.
    FFontBands = {PageHeaderBand1, PageFooterBand1};
}

// Takes millimetres and stores tenths, the unit of printables: a left of 45 becomes 450. The band
// keeps the label, so callers must not delete the returned pointer.
TQROrvaneLabel* TLeagueReportBase::AddLabel(TQRBand* band, const QString& name, double left, double width)
{
    auto* label = band->Add<TQROrvaneLabel>();
    label->Name = name;
    label->Left = left * 10;
    label->Width = width * 10;
    label->Height = LeagueLineHeight * 10;
    label->WordWrap = false;
    label->AutoSize = false;
    // The label has its own 8-point font, which is why UseFontFamily must visit labels one by one.
    label->ParentFont = false;
    label->Font = LeagueFont(8, false);
    return label;
}

void TLeagueReportBase::UseFontFamily(const QString& family)
{
    Font.setFamily(family);
    QROrvaneHeader1->Font1.setFamily(family);
    QROrvaneHeader1->Font2.setFamily(family);
    for (TQRBand* band : FFontBands)
        for (const auto& printable : band->Printables())
            if (auto* label = dynamic_cast<TQRCustomLabel*>(printable.get()))
                label->Font.setFamily(family);
}

// Runs from BeforePrint rather than the constructor, because the derived constructors set
// orientation and columns later and the header and footer need the final band widths.
void TLeagueReportBase::PrepareHeader()
{
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
    QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
    QROrvaneHeader1->ReportTitle = QStringLiteral("Round Robin Composition");
    ReportTitle = ApplicationTitle();
}

TqrRoundRobinComposition::TqrRoundRobinComposition()
{
    Page.Orientation = QPageLayout::Portrait;
    Page.Columns = 2;
    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 6.3;
    lblDraw = AddLabel(DetailBand1, QStringLiteral("lblDraw"), 0, 80);
    lblDraw->Font.setBold(true);
    SubDetail1 = AddBand(rbSubDetail);
    SubDetail1->Name = QStringLiteral("SubDetail1");
    SubDetail1->Height = LeagueLineHeight;
    lblEntry = AddLabel(SubDetail1, QStringLiteral("lblEntry"), 0, 44);
    lblPhone1 = AddLabel(SubDetail1, QStringLiteral("lblPhone1"), 45, 19);
    lblPhone2 = AddLabel(SubDetail1, QStringLiteral("lblPhone2"), 65, 19);
    FFontBands.push_back(DetailBand1);
    FFontBands.push_back(SubDetail1);

    BeforePrint = [this](TQuickRep*, bool&) {
        index_ = 0;
        EntryIndex = 0;
        Draw = nullptr;
        PrepareHeader();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = DrawList && index_ < DrawList->Count();
        if (!moreData)
            return;
        Draw = DrawList->GetDraw(index_++);
        // The line counter must return to 0 with the new draw, or its lines would start where the
        // previous draw's ended.
        EntryIndex = 0;
        lblDraw->Caption = Draw->DrawName();
    };
    // A draw's block moves to the next column as a whole.
    DetailBand1->BeforePrint = [this](TQRBand*, bool&) {
        // Heading plus one line per place: a draw of 8 needs 6.3 + 8 × 4.2 = 39.9 mm.
        const double needed = DetailBand1->Height + SubDetail1->Height * (Draw ? Draw->FDrawSize : 0);
        if (needed > SpaceLeft())
            NewColumn();
    };
    SubDetail1->OnNeedData = [this](bool& moreData) {
        moreData = Draw && EntryIndex < Draw->FDrawSize;
        if (!moreData)
            return;
        // Places count from 1: a draw of 4 looks up plannings 1000, 2000, 3000 and 4000, and the
        // fifth call ends the sub-detail.
        ++EntryIndex;
        const TMatch* row = Draw->FMatches->ItemByDrawPlanning(Draw->ID(), EntryIndex * 1000);
        // A place without a row or entry still prints as a blank line, which keeps the line count
        // equal to the height reserved above.
        const TEntry* entry = row ? row->FEntry : nullptr;
        lblEntry->Caption = SideCaption(entry);
        lblPhone1->Caption = entry ? MobileOf(entry->FPlayer1) : QString();
        lblPhone2->Caption = entry ? MobileOf(entry->FPlayer2) : QString();
    };
}

void TqrRoundRobinComposition::Init(TDrawList* drawList)
{
    DrawList = drawList;
}

TqrLeagueSchedule::TqrLeagueSchedule()
{
    Page.Orientation = QPageLayout::Landscape;
    Page.Columns = 5;
    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = 6.3;
    // The group's key: the current match's date.
    GroupHeaderBand1->OnGroupKey = [this] { return FGroupText; };
    lblDate = AddLabel(GroupHeaderBand1, QStringLiteral("lblDate"), 0, 48);
    lblDate->Font.setBold(true);
    // Every date begins a column of its own.
    GroupHeaderBand1->BeforePrint = [this](TQRBand*, bool&) {
        // False for the first match, so the first date stays in the column where the page starts.
        if (FNewDate)
            NewColumn();
        FNewDate = false;
    };

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = ScheduleLineHeight;
    DetailBand1->Frame.DrawLeft = DetailBand1->Frame.DrawRight = true;
    lblTime = AddLabel(DetailBand1, QStringLiteral("lblTime"), 0, 9);
    lblCourt = AddLabel(DetailBand1, QStringLiteral("lblCourt"), 9, 8);
    lblTeam1 = AddLabel(DetailBand1, QStringLiteral("lblTeam1"), 17, 14);
    lblDash = AddLabel(DetailBand1, QStringLiteral("lblDash"), 31, 3);
    lblDash->Caption = QStringLiteral(" - ");
    lblTeam2 = AddLabel(DetailBand1, QStringLiteral("lblTeam2"), 34, 14);
    // AddLabel's 4.2 mm is taller than this 3.7 mm band.
    for (TQROrvaneLabel* label : {lblTime, lblCourt, lblTeam1, lblDash, lblTeam2})
        label->Height = ScheduleLineHeight * 10;
    FFontBands.push_back(GroupHeaderBand1);
    FFontBands.push_back(DetailBand1);
    // The last line of a date (and of the report) takes the rest of the column, so that its frame lines run
    // down to the column's foot; every other line has the normal height.
    DetailBand1->BeforePrint = [this](TQRBand*, bool&) {
        // Undoes the stretch left by an earlier last line.
        DetailBand1->Height = ScheduleLineHeight;
        // OnNeedData has already moved index_ on, so it names the following match: with 3 matches,
        // the third prints while index_ is 3 and counts as last. Testing the bound first keeps
        // GetMatch inside the list.
        const bool last = !MatchList || index_ >= MatchList->Count() ||
                          DateOf(MatchList->GetMatch(index_)->FPlayTime) != DateOf(Match->FPlayTime);
        // Even with less room left, the line keeps at least 3.7 mm.
        if (last)
            DetailBand1->Height = std::max(SpaceLeft(), ScheduleLineHeight);
    };

    BeforePrint = [this](TQuickRep*, bool&) {
        index_ = 0;
        Match = nullptr;
        FGroupText.clear();
        FNewDate = false;
        DetailBand1->Height = ScheduleLineHeight;
        PrepareHeader();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = MatchList && index_ < MatchList->Count();
        if (!moreData)
            return;
        // Saved before Match is overwritten, since a date break is found by comparing the two.
        const TMatch* previous = Match;
        Match = MatchList->GetMatch(index_++);
        // Ignores the time of day: 10:00 and 14:00 on one date stay together. Neighbours alone are
        // compared, so an unsorted list could open several columns for one date.
        FNewDate = previous && DateOf(previous->FPlayTime) != DateOf(Match->FPlayTime);
        // The key changes with the date, which brings up the group header that reads FNewDate.
        FGroupText = DateToStr(Match->FPlayTime);
        lblDate->Caption = DateToDisplayText(Match->FPlayTime);
        lblTime->Caption = TimeToDisplayText(Match->FPlayTime);
        lblCourt->Caption = Match->FCourt ? Match->FCourt->FName : QString();
        // The sides by their entries' names: the entries' record numbers mean nothing on paper.
        lblTeam1->Caption = SideCaption(Match->Entry1());
        lblTeam2->Caption = SideCaption(Match->Entry2());
    };
}

void TqrLeagueSchedule::Init(TMatchList* matchList)
{
    MatchList = matchList;
}
