/*
 * Lays out an A4 report that prints the standings of a list of draws, and feeds it through
 * callbacks. For each draw the report's OnNeedData advances to the next one and resets the row
 * counter, after which the sub-detail band asks for rows until the draw's lines run out. Init and
 * AddColumns have to be called before printing: the first supplies the draws, the second creates
 * the labels that FillRow writes to. The current draw, its row index and the page of the last
 * printed draw are shared between the callbacks and reset at the start of each run.
 */
#include "reports/draws/roundrobin/qrDrawStandings.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

// 96 pixels give 254, and a row of 16 gives about 42.3. Label positions use this value directly;
// band heights are in millimetres, so they divide it by 10.
double StandingsTenths(int pixels)
{
    return pixels * 254.0 / 96.0;
}

namespace {

constexpr int RowHeight = 16;

QFont ReportFont(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return font;
}

TQRCustomLabel* AddLabel(TQRBand* band, const QString& name, int left, int width, const QString& caption, bool autoSize,
                         bool right, bool bold)
{
    // The label is created as a TQRStatLabel whatever the caller needs, which is what makes the
    // downcasts in AddColumns valid. The band owns it.
    auto* label = band->Add<TQRStatLabel>();
    label->Name = name;
    label->Left = StandingsTenths(left);
    label->Top = 0;
    label->Width = StandingsTenths(width);
    label->Height = StandingsTenths(RowHeight);
    label->AutoSize = autoSize;
    label->WordWrap = false;
    label->Transparent = true;
    label->Caption = caption;
    label->Alignment = right ? Qt::AlignRight : Qt::AlignLeft;
    if (bold) {
        // A label has to stop following its parent's font before a font of its own can count.
        label->ParentFont = false;
        label->Font = ReportFont(8, true);
    }
    return label;
}

} // namespace

TqrDrawStandings::TqrDrawStandings()
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
    Font = ReportFont(8, false);
    ReportTitle = ApplicationTitle();

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Font1 = ReportFont(16, true);
    QROrvaneHeader1->Font2 = ReportFont(12, true);

    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = StandingsTenths(32) / 10;
    GroupHeaderBand1->OnGroupKey = [this] { return GroupDrawStandings(); };
    lblEvent = AddLabel(GroupHeaderBand1, QStringLiteral("lblEvent"), 0, 600, QString(), true, false, false);
    lblEvent->ParentFont = false;
    lblEvent->Font = ReportFont(16, true);
    lblEvent->Top = StandingsTenths(4);
    lblEvent->Height = StandingsTenths(26);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = StandingsTenths(RowHeight + 4) / 10;
    DetailBand1->BeforePrint = [this](TQRBand*, bool&) { KeepDrawTogether(); };
    // Remembers the page on which a draw name was last printed; KeepDrawTogether compares it with
    // the current page.
    DetailBand1->AfterPrint = [this](TQRBand*, bool printed) {
        if (printed)
            FPrintedOnPage = PageNumber();
    };
    lblDraw = AddLabel(DetailBand1, QStringLiteral("lblDraw"), 0, 600, QString(), true, false, false);
    lblDraw->ParentFont = false;
    lblDraw->Font = ReportFont(8, true);
    lblDraw->Top = StandingsTenths(4);

    SubDetail1 = AddBand(rbSubDetail);
    SubDetail1->Name = QStringLiteral("SubDetail1");
    SubDetail1->Height = StandingsTenths(RowHeight) / 10;
    SubDetail1->OnNeedData = [this](bool& moreData) {
        // Rows stop at the draw size or at the end of the ranking list, whichever comes first, and
        // a draw without a ranking list prints none.
        moreData = Draw && FRow < Draw->FDrawSize && Draw->FRankingList && FRow < Draw->FRankingList->Count();
        if (moreData) {
            // FillRow reads FRow, so the counter moves on afterwards.
            FillRow();
            ++FRow;
        }
    };
    GroupHeaderBand2 = SubDetail1->HeaderBand();
    GroupHeaderBand2->Name = QStringLiteral("GroupHeaderBand2");
    GroupHeaderBand2->Height = StandingsTenths(RowHeight) / 10;

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = StandingsTenths(32) / 10;
    PageFooterBand1->Frame.DrawTop = true;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Top = StandingsTenths(4);
    QROrvaneFooter1->Height = StandingsTenths(24);

    BeforePrint = [this](TQuickRep*, bool&) {
        // Starts one before the first draw because OnNeedData increments before it reads. Without
        // this reset a second run, such as printing after a preview, would begin at the end of the
        // list.
        FDrawIndex = -1;
        FRow = 0;
        FPrintedOnPage = 0;
        Draw = nullptr;
        // Band widths are in millimetres and the header and footer widths in tenths, hence the
        // factor 10.
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        QROrvaneHeader1->ReportTitle = QStringLiteral("Draw Standings");
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        // With three draws the index runs 0, 1, 2 and the next request ends the report; a null
        // list ends it at once.
        moreData = DrawList && FDrawIndex + 1 < DrawList->Count();
        if (!moreData)
            return;
        ++FDrawIndex;
        Draw = DrawList->Get(FDrawIndex);
        FRow = 0;
        lblEvent->Caption = Draw->FEvent ? Draw->FEvent->FullName() : QString();
        lblDraw->Caption = Draw->FName;
    };
}

void TqrDrawStandings::Init(const TDrawList* drawList)
{
    DrawList = drawList;
}

QString TqrDrawStandings::GroupDrawStandings() const
{
    return Draw && Draw->FEvent ? QString::number(Draw->FEvent->FID) : QString();
}

// Call it once per report, as each call adds further labels to the bands. Rank and name have to be
// pushed first because FillRow recognises them by index. Without statistics the report has just
// these two columns.
void TqrDrawStandings::AddColumns(const TStatList* stats)
{
    AddLabel(GroupHeaderBand2, QStringLiteral("lblStandings"), 32, 200, QStringLiteral("Standings"), true, false, true);
    StatLabels.push_back(static_cast<TQRStatLabel*>(
        AddLabel(SubDetail1, QStringLiteral("lblRank"), 20, 12, QString(), true, false, false)));
    StatLabels.push_back(static_cast<TQRStatLabel*>(
        AddLabel(SubDetail1, QStringLiteral("lblName"), 32, 240, QString(), true, false, false)));
    if (!stats)
        return;
    // Each column starts where the previous one ended: IDs 10, 60 and 11 begin at 280, 312 and
    // 364.
    int left = 280;
    for (const TStat* stat : *stats) {
        const int width = stat->FStatID > 50 ? 52 : 32;
        AddLabel(GroupHeaderBand2, QStringLiteral("lblHeading%1").arg(stat->FStatID), left, width, stat->FCaption,
                 false, true, true);
        auto* value = static_cast<TQRStatLabel*>(AddLabel(SubDetail1, QStringLiteral("lblStat%1").arg(stat->FStatID),
                                                          left, width, stat->FCaption, false, true, false));
        // FillRow looks the value up by this ID. The caption given above is overwritten for each
        // printed row.
        value->Tag = stat->FStatID;
        StatLabels.push_back(value);
        left += width;
    }
}

// Runs before the draw's name is printed and moves to a new column if the whole block does not
// fit.
void TqrDrawStandings::KeepDrawTogether()
{
    if (!Draw)
        return;
    // In millimetres: for a draw of 4 the name takes 20 pixels, the headings 16 and the rows 64,
    // together 100 pixels or about 26.5 mm.
    const double needed = DetailBand1->Height + GroupHeaderBand2->Height + Draw->FDrawSize * SubDetail1->Height;
    // A draw that starts a page stays there even when it is longer than the page: moving it on would only
    // leave an empty page behind.
    const bool atTop = FPrintedOnPage != PageNumber();
    if (needed >= SpaceLeft() && !atTop)
        NewColumn();
}

// The caller has checked that Draw, its ranking list and FRow are valid. A line without statistics
// gets an empty rank, one without an entry an empty name.
void TqrDrawStandings::FillRow()
{
    const TMatch* row = Draw->FRankingList->Get(FRow);
    for (size_t i = 0; i < StatLabels.size(); ++i) {
        TQRStatLabel* label = StatLabels[i];
        if (i == 0)
            label->Caption = row->FEntryStats ? QString::number(row->FEntryStats->Ranking()) : QString();
        else if (i == 1)
            label->Caption = row->FEntry ? row->FEntry->Caption(false) : QString();
        else
            label->Caption = row->StandingValue(label->Tag);
    }
}

// Reaches only labels that already exist, so AddColumns has to come first. The page header keeps
// its two fonts itself and is therefore set separately.
void TqrDrawStandings::UseFontFamily(const QString& family)
{
    Font.setFamily(family);
    QROrvaneHeader1->Font1.setFamily(family);
    QROrvaneHeader1->Font2.setFamily(family);
    for (TQRBand* band :
         {PageHeaderBand1, GroupHeaderBand1, DetailBand1, SubDetail1, GroupHeaderBand2, PageFooterBand1})
        for (const auto& printable : band->Printables())
            if (auto* label = dynamic_cast<TQRCustomLabel*>(printable.get()))
                label->Font.setFamily(family);
}
