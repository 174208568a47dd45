/*
 * Prints validation findings as a table, one row per finding. The constructor builds the bands and
 * records each column's label or picture in FColumns with its place in layout pixels. Just before
 * a run LayOutColumns turns these places into real positions, because they depend on the width of
 * the band. QuickRepNeedData then refills the single detail row for each finding, with index as
 * its cursor. Init supplies the findings and has to come before printing, as without a list no
 * rows appear.
 */
#include "reports/schedule/qrConflicts.h"

#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Folders.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneImage.h"
#include "reports/framework/QROrvaneLabel.h"

namespace {

// The layout was drawn on a band of this many pixels; the columns keep their share of any band.
constexpr int LayoutBandPixels = 698;
// Margins and band heights are in millimetres, while printables within a band use tenths: a label
// with Top 5 and Height 40 covers 0.5 to 4.5 mm of a 5.0 mm line.
constexpr double ReportMargin = 12.7;
constexpr double LineHeight = 5.0;
const char* const ReportFontFamily = "Tahoma";

QFont ReportFont(int points, bool bold)
{
    QFont font(QString::fromLatin1(ReportFontFamily), points);
    font.setBold(bold);
    return font;
}

TQROrvaneLabel* AddColumnLabel(TQRBand* band, const QString& name, const QString& caption, bool bold)
{
    auto* label = band->Add<TQROrvaneLabel>();
    label->Name = name;
    label->Caption = caption;
    label->Top = 5;
    label->Height = 40;
    label->WordWrap = false;
    label->AutoSize = false;
    // Turned off so that the label keeps the face, size and weight set on the next line instead of
    // following its band's font.
    label->ParentFont = false;
    label->Font = ReportFont(8, bold);
    return label;
}

} // namespace

TqrConflicts::TqrConflicts()
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = ReportMargin;
    Font = ReportFont(8, false);

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Font1 = ReportFont(16, true);
    QROrvaneHeader1->Font2 = ReportFont(12, true);

    ColumnHeaderBand1 = AddBand(rbColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = LineHeight;
    ColumnHeaderBand1->Frame.DrawBottom = true;
    // Places are in layout pixels and join edge to edge: 28 + 175 = 203, where Draw starts, and
    // 529 + 169 = 698, the full band. When moving one column, move its detail label below as well.
    const struct {
        const char* name;
        const char* caption;
        int left, width;
    } headers[] = {{"QRLabel1", "Name", 28, 175},   {"QRLabel2", "Draw", 203, 136}, {"QRLabel3", "Round", 339, 62},
                   {"QRLabel4", "Time", 401, 128}, {"QRLabel5", "Comment", 529, 169}};
    for (const auto& h : headers)
        FColumns.push_back({AddColumnLabel(ColumnHeaderBand1, QLatin1String(h.name), QLatin1String(h.caption), true),
                            {h.left, h.width}});

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = LineHeight;
    imgMatch = DetailBand1->Add<TQROrvaneImage>();
    imgMatch->Name = QStringLiteral("imgMatch");
    imgMatch->SetAutoSize(false);
    imgMatch->Top = 4;
    imgMatch->Height = 42;
    // The icon takes pixels 0 to 16, clear of the name that starts at 22, and has no heading above
    // it.
    FColumns.push_back({imgMatch, {0, 16}});
    lblName = AddColumnLabel(DetailBand1, QStringLiteral("lblName"), QString(), false);
    FColumns.push_back({lblName, {22, 175}});
    lblDraw = AddColumnLabel(DetailBand1, QStringLiteral("lblDraw"), QString(), false);
    FColumns.push_back({lblDraw, {203, 136}});
    lblRound = AddColumnLabel(DetailBand1, QStringLiteral("lblRound"), QString(), false);
    FColumns.push_back({lblRound, {340, 60}});
    lblTime = AddColumnLabel(DetailBand1, QStringLiteral("lblTime"), QString(), false);
    FColumns.push_back({lblTime, {401, 128}});
    lblComment = AddColumnLabel(DetailBand1, QStringLiteral("lblComment"), QString(), false);
    FColumns.push_back({lblComment, {529, 169}});

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = 7.4;
    PageFooterBand1->Frame.DrawTop = true;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Height = 74;

    FFontBands = {ColumnHeaderBand1, DetailBand1};
    BeforePrint = [this](TQuickRep*, bool&) { qrWedstrijdenBeforePrint(); };
    OnNeedData = [this](TQuickRep*, bool& moreData) { QuickRepNeedData(moreData); };
}

void TqrConflicts::Init(const TMatchValidations* validations)
{
    MatchValidations = validations;
}

// The tournament header draws with two fonts of its own, so these are set directly. In the column
// and detail bands the cast picks out the labels and passes over the row picture. Only the family
// changes; sizes and bold stay.
void TqrConflicts::UseFontFamily(const QString& family)
{
    Font.setFamily(family);
    QROrvaneHeader1->Font1.setFamily(family);
    QROrvaneHeader1->Font2.setFamily(family);
    for (TQRBand* band : FFontBands)
        for (const auto& printable : band->Printables())
            if (auto* label = dynamic_cast<TQRCustomLabel*>(printable.get()))
                label->Font.setFamily(family);
}

void TqrConflicts::LayOutColumns()
{
    // A4 portrait less two margins of 12.7 mm leaves 184.6 mm, so the scale is 1846 / 698, about
    // 2.645, and the Draw column at 203 starts near 537 tenths. Headings and details share this
    // one scale, which keeps them aligned.
    const double scale = DetailBand1->Width() * 10 / LayoutBandPixels;
    for (auto& [printable, place] : FColumns) {
        printable->Left = place.first * scale;
        printable->Width = place.second * scale;
    }
}

void TqrConflicts::qrWedstrijdenBeforePrint()
{
    // Rewinds the cursor so that another run starts again at the first finding.
    index = 0;
    ReportTitle = ApplicationTitle();
    QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
    QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
    LayOutColumns();
}

void TqrConflicts::QuickRepNeedData(bool& moreData)
{
    moreData = MatchValidations && index < MatchValidations->Count();
    if (!moreData)
        return;
    const TMatchValidation* v = MatchValidations->GetItem(index);
    const TMatch* match = v->FMatch;
    const TPlayer* player = v->FPlayer;
    // True when the finding's player holds one of the match's four places. Testing the player for
    // null first matters: a missing player would otherwise equal an empty place, such as the
    // partner's in singles.
    const bool ownMatch = match && player &&
                          (match->Player1() == player || match->Player2() == player || match->Player3() == player ||
                           match->Player4() == player);
    if (ownMatch && ImageList)
        imgMatch->SetPicture(ImageList->Picture(SportMatchImage).toImage());
    else
        imgMatch->SetPicture(QImage());
    // Draws a line between rows. The first row goes without, since the heading band already has a
    // line along its bottom.
    DetailBand1->Frame.DrawTop = index > 0;
    lblName->Caption = player ? player->FLName() : QString();
    if (match) {
        lblDraw->Caption = match->FDraw ? match->FDraw->DrawName() : QString();
        lblRound->Caption = match->FRoundName;
        // A play time of 0 means none is set; it prints as a single space, just as for a finding
        // without a match.
        lblTime->Caption = match->FPlayTime != 0 ? match->PlayTimeAsString() : QStringLiteral(" ");
    } else {
        // Clears what the previous finding left in the shared labels.
        lblDraw->Caption.clear();
        lblRound->Caption.clear();
        lblTime->Caption = QStringLiteral(" ");
    }
    lblComment->Caption = v->FComment;
    ++index;
}
