/*
 * Prints round robin groups as framed boxes, several side by side, each listing the players of one
 * draw. For each row of boxes NextRow hands consecutive draws of one event to the labels and sets
 * the band height for the largest; the band then passes that height on to the labels, and each
 * label paints itself. Init has to supply the draws before printing, and the Show options are
 * copied to the labels row by row. The counter into the draw list and the first draw of the row
 * are the state that links these steps.
 */
#include "reports/draws/roundrobin/qrGroups.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Folders.h"
#include "reports/draws/roundrobin/qrDrawStandings.h"
#include "reports/framework/QROrvaneHeader.h"

#include <algorithm>
#include <cmath>

namespace {

QFont GroupsFont(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return font;
}

// The height of "0" in the font at size 8, in printer pixels.
int ZeroHeight(TCanvas& canvas, QFont font)
{
    font.setPointSize(8);
    font.setBold(false);
    const QFont saved = canvas.Font;
    canvas.Font = font;
    const int h = int(std::lround(canvas.TextHeight(QStringLiteral("0"))));
    canvas.Font = saved;
    return h;
}

} // namespace

// ---- TQRRoundRobinGroupLabel ------------------------------------------------------------------------

TQRRoundRobinGroupLabel::TQRRoundRobinGroupLabel() : Font(GroupsFont(10, false)) {}

int TQRRoundRobinGroupLabel::CalculateGroupHeight(int DrawSize, bool IsDoubles) const
{
    const int h = ZeroHeight(QRPrinter().Canvas(), Font);
    // Two lines for the name and start time, one line per entry or two for doubles, and half a
    // line of room below. With h = 20 and 4 entries this gives 40 + 80 + 10 = 130 for singles and
    // 40 + 160 + 10 = 210 for doubles.
    return 2 * h + (IsDoubles ? 2 : 1) * DrawSize * h + h / 2;
}

// Builds the line under the group name from the earliest scheduled match and the courts of all
// scheduled matches. Without a scheduled match the text is empty and Print leaves that line blank.
QString TQRRoundRobinGroupLabel::StartText() const
{
    if (!FDraw)
        return QString();
    const TMatch* first = nullptr;
    TCourtList courts;
    for (TMatch* m : *FDraw->FMatches) {
        // A play time of 0 means not scheduled; counted as a time it would win as the earliest.
        if (!m->IsMatch() || m->FPlayTime == 0)
            continue;
        if (!first || m->FPlayTime < first->FPlayTime)
            first = m;
        // Each court is listed once, however many matches are played on it.
        if (m->FCourt && courts.IndexOf(m->FCourt) < 0)
            courts.Add(m->FCourt);
    }
    if (!first)
        return QString();
    QString text = QStringLiteral(" ");
    if (FShowStartTime)
        text += DayNameText(first->FPlayTime) + QLatin1Char(' ') + TimeToDisplayText(first->FPlayTime);
    if (FShowCourt && courts.Count() > 0) {
        courts.Sort();
        text += QStringLiteral("  ") + CourtTerms[0] + QLatin1Char(':');
        for (const TCourt* court : courts)
            text += QLatin1Char(' ') + court->FName + QLatin1Char(' ');
    }
    return text;
}

QString TQRRoundRobinGroupLabel::PlayerText(const TPlayer* player) const
{
    if (!player)
        return QString();
    QString text = player->FormatName();
    // Appends to the text above by reference, so the calls below fix the order: club, country,
    // state, member ID. A chosen but empty value adds no brackets, giving for example "Name (Club)
    // (Country)".
    const auto extra = [&text](bool chosen, const QString& value) {
        if (chosen && !value.isEmpty())
            text += QStringLiteral(" (") + value + QLatin1Char(')');
    };
    extra(FShowClub, player->FClub ? player->FClub->DisplayName() : QString());
    extra(FShowCountry, player->FCountry ? player->FCountry->FCode : QString());
    extra(FShowState, player->FState);
    extra(FShowMemberID, player->FMemberID);
    return text;
}

void TQRRoundRobinGroupLabel::Print(double ofsX, double ofsY)
{
    // Labels left without a draw at the end of a row paint nothing, not even a frame.
    if (!Drawing() || !FDraw)
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect box = PrintRect(ofsX, ofsY);
    const double x = box.left();
    const double y = box.top();
    const QString start = StartText();

    canvas.Font = Font;
    canvas.FontColor = Qt::black;
    canvas.Pen = QPen(Qt::black);
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(QRectF(x, y, box.width() + 1, box.height()));

    QFont bold = Font;
    bold.setBold(true);
    canvas.Font = bold;
    canvas.TextOut(x, y, QLatin1Char(' ') + FDraw->FName);

    QFont regular = Font;
    regular.setBold(false);
    regular.setPointSize(8);
    canvas.Font = regular;
    // Measured in the same way as in CalculateGroupHeight. The two must stay in step, or the lines
    // would no longer fit the height of the box.
    const int h = ZeroHeight(canvas, Font);
    if (!start.isEmpty()) {
        QFont small = regular;
        small.setPointSize(6);
        canvas.Font = small;
        canvas.TextRect(QRectF(x, y + h, box.width(), h), start,
                        int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces));
        // The number and player lines below need the size 8 font again.
        canvas.Font = regular;
    }
    const int numberWidth = printer.XSize(50);
    // Players start on the third line even when there is no start text, matching the two lines
    // reserved in the height.
    double lineY = y + 2 * h;
    const TTournament* t = FDraw->GetTournament();
    for (int n = 1; n <= FDraw->FDrawSize; ++n) {
        canvas.TextRect(QRectF(x, lineY, numberWidth, h), QStringLiteral(" %1. ").arg(n),
                        int(Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces));
        const TMatch* row = t ? t->Matches->MatchByDrawPlanning(FDraw->FID, n * 1000) : nullptr;
        if (row && row->FEntry) {
            canvas.TextOut(x + numberWidth, lineY, PlayerText(row->FEntry->FPlayer1));
            // A partner takes a line of its own, which is why doubles count two lines per entry.
            if (const TPlayer* partner = row->FEntry->FPlayer2) {
                lineY += h;
                canvas.TextOut(x + numberWidth, lineY, PlayerText(partner));
            }
        }
        lineY += h;
    }
}

// ---- TqrGroups --------------------------------------------------------------------------------------

TqrGroups::TqrGroups()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
    Font = GroupsFont(8, false);
    ReportTitle = ApplicationTitle();

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    PageHeaderBand1->Frame.DrawBottom = true;
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Font1 = GroupsFont(16, true);
    QROrvaneHeader1->Font2 = GroupsFont(12, true);

    QRGroup1 = AddBand(rbGroupHeader);
    QRGroup1->Name = QStringLiteral("QRGroup1");
    QRGroup1->Height = StandingsTenths(32) / 10;
    // Boxes of one event share this key, which is the event's ID as text.
    QRGroup1->OnGroupKey = [this] { return DrawGroups(); };
    QRGroup1->BeforePrint = [this](TQRBand*, bool&) { KeepEventTogether(); };
    lblEvent = QRGroup1->Add<TQRCustomLabel>();
    lblEvent->Name = QStringLiteral("lblEvent");
    lblEvent->ParentFont = false;
    lblEvent->Font = GroupsFont(16, true);
    lblEvent->Top = StandingsTenths(4);
    lblEvent->Width = StandingsTenths(600);
    lblEvent->Height = StandingsTenths(26);
    lblEvent->WordWrap = false;

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->BeforePrint = [this](TQRBand*, bool&) {
        // The band height is known only after NextRow has chosen the draws, so the labels receive
        // it here. One printer pixel less keeps the lower frame line inside the band.
        const double height = DetailBand1->Height * 10 - QRPrinter().XUnits(1);
        for (TQRRoundRobinGroupLabel* label : LabelList)
            label->Height = height;
    };
    DetailBand1->AfterPrint = [this](TQRBand*, bool printed) {
        if (printed)
            FPrintedOnPage = PageNumber();
    };

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = StandingsTenths(32) / 10;
    PageFooterBand1->Frame.DrawTop = true;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Top = StandingsTenths(4);
    QROrvaneFooter1->Height = StandingsTenths(24);

    // Needs the detail band, which receives the labels, and the page margins, from which their
    // width is computed.
    SetNumLabels(4);

    BeforePrint = [this](TQuickRep*, bool&) {
        FCounter = 0;
        FPrintedOnPage = 0;
        FirstDraw = nullptr;
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        ReportTitle = ApplicationTitle();
        // Repeated at the start of each run, so a page size or margin changed after construction
        // still counts.
        PlaceLabels();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = DrawList && FCounter < DrawList->Count();
        // Each call takes at least one draw, so the counter always advances and the report ends.
        if (moreData)
            NextRow();
    };
}

void TqrGroups::Init(const TDrawList* drawList)
{
    DrawList = drawList;
}

void TqrGroups::SetNumLabels(int N)
{
    // The band keeps what it holds until it goes; labels no longer in the row are switched off.
    for (TQRRoundRobinGroupLabel* label : LabelList) {
        label->Enabled = false;
        label->FDraw = nullptr;
    }
    LabelList.clear();
    // At least one label is made even for 0 or a negative number; PlaceLabels divides by the
    // count. New labels start with the default font, so a family set earlier has to be set again.
    for (int i = 0; i < std::max(1, N); ++i) {
        auto* label = DetailBand1->Add<TQRRoundRobinGroupLabel>();
        label->Name = QStringLiteral("QRRoundRobinGroupLabel%1").arg(i + 1);
        LabelList.push_back(label);
    }
    PlaceLabels();
}

void TqrGroups::PlaceLabels()
{
    const double bandWidth = (Page.Width() - Page.LeftMargin - Page.RightMargin) * 10;
    // Rounded down so the boxes never exceed the band. A4 portrait leaves 210 - 25.4 = 184.6 mm,
    // or 1846 tenths; four labels get 461 each and start at 0, 461, 922 and 1383.
    const double width = std::floor(bandWidth / double(LabelList.size()));
    for (size_t i = 0; i < LabelList.size(); ++i) {
        LabelList[i]->Left = double(i) * width;
        LabelList[i]->Top = 0;
        LabelList[i]->Width = width;
    }
}

QString TqrGroups::DrawGroups() const
{
    return FirstDraw && FirstDraw->FEvent ? QString::number(FirstDraw->FEvent->FID) : QString();
}

// Fills one row of boxes. With four labels, an event of 5 groups followed by one of 2 gives rows
// of 4, 1 and 2, as an event never shares a row with another.
void TqrGroups::NextRow()
{
    for (TQRRoundRobinGroupLabel* label : LabelList) {
        // Cleared first, so boxes not filled in this row do not repeat a draw of the row before.
        label->FDraw = nullptr;
        label->FShowStartTime = ShowStartTime;
        label->FShowCourt = ShowCourt;
        label->FShowClub = ShowClub;
        label->FShowCountry = ShowCountry;
        label->FShowState = ShowState;
        label->FShowMemberID = ShowMemberID;
    }
    int largest = 0;
    for (size_t i = 0; i < LabelList.size() && FCounter < DrawList->Count(); ++i) {
        TDraw* draw = DrawList->Get(FCounter);
        if (i == 0) {
            FirstDraw = draw;
            lblEvent->Caption = draw->FEvent ? draw->FEvent->FullName() : QString();
        } else if (draw->FEvent != FirstDraw->FEvent) {
            // Leaves before the counter moves, so this draw opens the next row.
            break;
        }
        LabelList[i]->FDraw = draw;
        ++FCounter;
        // The row is as high as its largest group needs. The first draw always sets the height,
        // otherwise a size of 0 would keep that of the previous row. Singles or doubles can be
        // read from the first draw because the whole row belongs to its event.
        if (i == 0 || draw->FDrawSize > largest) {
            largest = draw->FDrawSize;
            const bool doubles = FirstDraw->FEvent && FirstDraw->FEvent->IsDoubles();
            DetailBand1->Height = QRPrinter().XUnits(LabelList[i]->CalculateGroupHeight(largest, doubles)) / 10;
        }
    }
}

// Runs before the event heading is printed, when NextRow has already set the first draw and the
// band height.
void TqrGroups::KeepEventTogether()
{
    if (!FirstDraw || !DrawList)
        return;
    int groups = 0;
    // Counts the event's groups over the whole list, not just those in the current row.
    for (const TDraw* draw : *DrawList)
        if (draw->FEvent == FirstDraw->FEvent)
            ++groups;
    const int n = NumLabels();
    // Division rounded up: 5 groups with 4 labels give (5 + 3) / 4 = 2 rows. Each row is counted
    // with the present height of the band.
    const int rows = (groups + n - 1) / n;
    const double needed = QRGroup1->Height + rows * DetailBand1->Height;
    // An event that starts a page stays there even when it is longer than the page.
    const bool atTop = FPrintedOnPage != PageNumber();
    if (needed >= SpaceLeft() && !atTop)
        NewColumn();
}

// Goes through the band rather than LabelList, which also reaches labels that were switched off.
// Labels created later by SetNumLabels are not covered.
void TqrGroups::UseFontFamily(const QString& family)
{
    Font.setFamily(family);
    QROrvaneHeader1->Font1.setFamily(family);
    QROrvaneHeader1->Font2.setFamily(family);
    lblEvent->Font.setFamily(family);
    for (const auto& printable : DetailBand1->Printables())
        if (auto* label = dynamic_cast<TQRRoundRobinGroupLabel*>(printable.get()))
            label->Font.setFamily(family);
}
