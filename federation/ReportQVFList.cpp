/*
 * Builds the federation's entry, player and withdrawal lists from the caller's column list and
 * prints or previews them. A Make function creates the report, sets page, report type and rows per
 * page, has LayOutColumns turn the columns into framed labels, and finally hands the rows to Init.
 * During printing RecordCount and FillRecord supply the current row, and the labels' OnPrint
 * handlers call LabelPrint, which chooses the text by the label's tag. The order matters: for
 * entry lists, layout and Init read the report type, the doubles flag and the rows per page set
 * before them.
 */
#include "federation/ReportQVFList.h"

#include "model/OrvaneTournament.h"
#include "model/finance/Summaries.h"
#include "model/players/Officials.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/ui/Forms.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePreview.h"

#include <cmath>

namespace {

// Layout pixels (96 to the inch) of the run-time table.
constexpr int CaptionHeight = 36;
constexpr int CellHeight = 23;
// One pixel more than a cell. Player lists keep this height, while TqrQVFList::Init replaces it
// with one or two exact cell heights.
constexpr int DetailDesignHeight = CellHeight + 1;
constexpr int DeadlineHeight = 20;
// Frame lines in tenths of a millimetre: the table's outline and the lines inside it.
constexpr int OuterLine = 8;
constexpr int InnerLine = 3;

// The second-line tags that stay blank: acceptance tie-break and method, federation order and the combined
// doubles rankings belong to the team, so they print once on its first line.
constexpr int kTeamTags[] = {1024, 1028, 1029, 1040, 1042, 1043, 1105, 1210};

// Band heights are in millimetres, whereas label positions and sizes are in tenths of a millimetre
// and go through LayoutTenths; mixing the two puts a label off by a factor of ten.
double Millimetres(int pixels)
{
    return PixelsToMM(pixels);
}

// Any letter other than R or C falls back to left alignment.
Qt::Alignment ColumnAlignment(char alignment)
{
    switch (alignment) {
    case 'R':
        return Qt::AlignRight;
    case 'C':
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

QFont SizedFont(const QFont& base, int points, bool bold)
{
    QFont font = base;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

void SetLine(TQROrvaneLine& line, int width, TPenStyle style = psSolid)
{
    line.SetWidth(width);
    line.SetStyle(style);
}

// The design-time labels that only carry the fonts of the cells and captions.
TQRCustomLabel* AddDummy(TQRBand* band, const QString& name, int points)
{
    auto* label = band->Add<TQRCustomLabel>();
    label->Name = name;
    // The label must stop following its band's font before it gets a size of its own.
    label->ParentFont = false;
    label->Font.setPointSize(points);
    label->Caption.clear();
    label->Enabled = false;
    return label;
}

// The columns to lay out: the caller's, and the filler column when they leave room in the band.
std::vector<const TReportColumn*> LaidOutColumns(const TReportColumnList& columns, double bandWidthMM,
                                                 std::unique_ptr<TReportColumn>& filler)
{
    // The result points into the caller's columns and at the filler, so both must outlive its use;
    // null columns are skipped.
    std::vector<const TReportColumn*> laidOut;
    int total = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        const TReportColumn* column = columns.Get(i);
        if (!column)
            continue;
        laidOut.push_back(column);
        total += column->FPrintWidth;
    }
    // Layout pixels throughout: the paper does not change with the screen the program runs on.
    const int bandWidth = int(std::floor(bandWidthMM * 96 / 25.4));
    filler.reset();
    // A 190 mm band is 718 pixels after rounding down, so columns adding up to 700 get a filler of
    // 18. Columns that fill or exceed the band get none and are not shrunk, and an empty column
    // list leaves one filler as wide as the band.
    if (total < bandWidth) {
        filler = std::make_unique<TReportColumn>();
        filler->FPrintWidth = bandWidth - total;
        laidOut.push_back(filler.get());
    }
    return laidOut;
}

// Caption boxes carry the heavy line above and below, and also at the outer side of the first and
// last column, which together draw the outline of the caption row. Column positions and widths
// come in as layout pixels.
TQVFListLabel* AddCaptionLabel(TQRBand* band, const QFont& font, const TReportColumn& column, int x, int width,
                               bool first, bool last)
{
    auto* label = band->Add<TQVFListLabel>();
    label->Left = LayoutTenths(x);
    label->Width = LayoutTenths(width);
    label->Height = LayoutTenths(CaptionHeight);
    // Aligns the caption with the bottom of its band, so that it meets the first row of cells; the
    // band height is turned from millimetres into tenths for this.
    label->Top = band->Height * 10 - label->Height;
    QString caption = column.PrintCaption();
    // Column captions may mark a line break with a carriage return, while the label is given line
    // feeds.
    caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label->Caption = caption;
    label->AutoSize = false;
    label->WordWrap = true;
    label->ParentFont = false;
    label->Font = SizedFont(font, 7, false);
    label->Alignment = Qt::AlignHCenter;
    label->Layout = tlCenter;
    TQROrvaneFrame& frame = label->OrvaneFrame();
    SetLine(frame.Top(), OuterLine);
    SetLine(frame.Bottom(), OuterLine);
    SetLine(frame.Left(), first ? OuterLine : InnerLine);
    SetLine(frame.Right(), last ? OuterLine : InnerLine);
    return label;
}

// Makes one cell at a pixel position within its band; group rows and the partner's line use it as
// well. Being first means bold text and a heavy left line, being last a heavy right line.
TQVFListLabel* AddCellLabel(TQRBand* band, const QFont& font, const TReportColumn& column, int x, int width, int top,
                            bool first, bool last)
{
    auto* label = band->Add<TQVFListLabel>();
    label->Left = LayoutTenths(x);
    label->Top = LayoutTenths(top);
    label->Width = LayoutTenths(width);
    label->Height = LayoutTenths(CellHeight);
    label->AutoSize = false;
    label->WordWrap = false;
    label->ParentFont = false;
    label->Font = SizedFont(font, 8, first);
    label->Alignment = ColumnAlignment(column.FAlignment);
    label->Layout = tlCenter;
    TQROrvaneFrame& frame = label->OrvaneFrame();
    SetLine(frame.Top(), InnerLine);
    SetLine(frame.Bottom(), InnerLine);
    SetLine(frame.Left(), first ? OuterLine : InnerLine);
    SetLine(frame.Right(), last ? OuterLine : InnerLine);
    // The tag is the only link between the label and its column during printing: the print
    // handlers get the label, not the column.
    label->Tag = column.FColumnID;
    return label;
}

// The tournament's first event, in collection order, of the gender; none when it has none.
const TEvent* FirstEventOfGender(int gender)
{
    // Without a tournament or an event collection the result is null, the same as when no event
    // matches.
    if (!::Tournament || !::Tournament->Events)
        return nullptr;
    for (TEvent* event : *::Tournament->Events)
        if (event->FGender == gender)
            return event;
    return nullptr;
}

// The footer caption, title and orientation of both reports, and the printer they print on.
void SetUpPage(TQuickRep& report, int orientation)
{
    // Sets printer and orientation only; title and footer caption are set by the functions that
    // make the reports. It runs before layout, which measures the width of the detail band.
    SetupReportPrinter(report);
    report.Page.Orientation = orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

// Any orientation other than 1 counts as portrait. Doubles give 16 teams portrait and 10
// landscape, since a team takes two lines.
int QVFListLinesPerPage(int orientation, bool doubles)
{
    const int lines = orientation == 1 ? 20 : 32;
    return doubles ? lines / 2 : lines;
}

// ---- the shared frame ----

TQVFListReport::TQVFListReport() : TListReportBase(QString(), QPageLayout::Portrait)
{
    ColumnHeaderBand1->Height = Millimetres(CaptionHeight);
    DetailBand1->Height = Millimetres(DetailDesignHeight);
    PageFooterBand1->Frame.DrawTop = false;
    QROrvaneFooter1->Height = 120;
    // Label positions are in tenths and the band height is in millimetres, hence the division by
    // 10; four pixels stay free below the signature box.
    PageFooterBand1->Height = (QROrvaneFooter1->Top + QROrvaneFooter1->Height + LayoutTenths(4)) / 10;
    // The footer belongs on paper, not in the data exported from the preview.
    PageFooterBand1->BeforePrint = [this](TQRBand*, bool& printBand) { printBand = !QRPrinter().ExportFilter(); };
}

// ---- entry lists ----

TqrQVFList::TqrQVFList()
{
    ChildBand1 = PageHeaderBand1->ChildBand();
    ChildBand1->Name = QStringLiteral("ChildBand1");
    // The four extra pixels leave two above the deadline line, which starts at 2, and two below
    // it.
    ChildBand1->Height = Millimetres(DeadlineHeight + 4);
    QRQVFDeadlineHeader1 = ChildBand1->Add<TQRQVFDeadlineHeader>();
    QRQVFDeadlineHeader1->Name = QStringLiteral("QRQVFDeadlineHeader1");
    QRQVFDeadlineHeader1->Top = LayoutTenths(2);
    QRQVFDeadlineHeader1->Height = LayoutTenths(DeadlineHeight);
    ChildBand1->BeforePrint = [this](TQRBand*, bool& printBand) {
        QRQVFDeadlineHeader1->Width = ChildBand1->Width() * 10;
        printBand = ShowDeadLine;
    };

    QRGroup1 = AddBand(rbGroupHeader);
    QRGroup1->Name = QStringLiteral("QRGroup1");
    QRGroup1->Height = Millimetres(CellHeight);
    // The key is empty except in report 99, so in the other reports the group does not change from
    // row to row.
    QRGroup1->OnGroupKey = [this] { return GROUPQVFLIST(); };

    lblDummy8 = AddDummy(DetailBand1, QStringLiteral("lblDummy8"), 8);
    lblDummy7 = AddDummy(DetailBand1, QStringLiteral("lblDummy7"), 7);
    // A page holds its rows and no more: the rows are padded to whole pages, so each page is alike.
    DetailBand1->AfterPrint = [this](TQRBand*, bool) {
        // The member index counts rows from 1, so with 32 rows a page the break comes after row
        // 32, 64 and so on. The last test suppresses the break after the final row, which would
        // otherwise start a page without rows.
        if (MaxLinesPerPage > 0 && index >= MaxLinesPerPage && index % MaxLinesPerPage == 0 && index < RecordCount())
            NewColumn();
    };

    // Under the signature box the general footer line.
    QROrvaneFooter2 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter2->Name = QStringLiteral("QROrvaneFooter2");
    QROrvaneFooter2->Top = QROrvaneFooter1->Top + QROrvaneFooter1->Height + LayoutTenths(4);
    QROrvaneFooter2->Height = LayoutTenths(24);
    // Replaces the height set by the base constructor, as the band now has to hold two footers.
    PageFooterBand1->Height = (QROrvaneFooter2->Top + QROrvaneFooter2->Height) / 10;
}

// Defined here because the header only forward-declares TReportColumn, and destroying the filler's
// unique_ptr needs the complete type.
TqrQVFList::~TqrQVFList() = default;

void TqrQVFList::SetOrientation(int orientation, bool doubles)
{
    Page.Orientation = orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    MaxLinesPerPage = QVFListLinesPerPage(orientation, doubles);
}

// Call it once per report, after ReportID and DoublesReport are set: it adds labels to the bands
// and to the label vectors without removing earlier ones. The filler is held by the report and
// laid out like a normal column, so the frame closes at the right edge of the band.
void TqrQVFList::LayOutColumns(const TReportColumnList& columns)
{
    const std::vector<const TReportColumn*> laidOut = LaidOutColumns(columns, DetailBand1->Width(), FFiller);
    // Group rows belong to report 99; elsewhere the band is flattened so that it takes no space
    // between rows.
    if (ReportID != 99)
        QRGroup1->Height = 0;
    int x = 0;
    for (size_t i = 0; i < laidOut.size(); ++i) {
        const TReportColumn& column = *laidOut[i];
        const bool first = i == 0;
        const bool last = i + 1 == laidOut.size();
        const int width = column.FPrintWidth;
        CaptionLabels.push_back(AddCaptionLabel(ColumnHeaderBand1, Font, column, x, width, first, last));

        TQVFListLabel* cell = AddCellLabel(DetailBand1, Font, column, x, width, 0, first, last);
        cell->OnPrint = [this](TQRCustomLabel* sender, QString& value) { LabelPrint(sender, value); };
        // The two lines of a team are parted by a thin dashed line, drawn as the bottom of the
        // upper cell; the lower cell's top line is set to zero so that the two do not overprint.
        if (DoublesReport)
            SetLine(cell->OrvaneFrame().Bottom(), 1, psDash);
        CellLabels.push_back(cell);

        if (ReportID == 99) {
            TQVFListLabel* group = AddCellLabel(QRGroup1, Font, column, x, width, 0, first, last);
            group->Font.setBold(true);
            group->OnPrint = [this](TQRCustomLabel* sender, QString& value) { GroupLabelPrint(sender, value); };
            GroupLabels.push_back(group);
        }

        if (DoublesReport) {
            // Passing false for first keeps the partner's line from turning bold; the heavy
            // outline of the first column is put back just below.
            TQVFListLabel* second = AddCellLabel(DetailBand1, Font, column, x, width, CellHeight, false, last);
            second->Font.setBold(false);
            SetLine(second->OrvaneFrame().Top(), 0);
            SetLine(second->OrvaneFrame().Left(), first ? OuterLine : InnerLine);
            second->Caption = QStringLiteral(" ");
            // Column 24 becomes tag 1024 here, which tells LabelPrint to use the second player.
            // IDs outside 1 to 199 get tag 0 instead of an offset one.
            second->Tag = column.FColumnID > 0 && column.FColumnID < 200 ? column.FColumnID + 1000 : 0;
            second->OnPrint = [this](TQRCustomLabel* sender, QString& value) { LabelPrint(sender, value); };
            SecondLineLabels.push_back(second);
        }
        x += width;
    }
}

// Collects the rows and fixes the row height. With 32 rows a page, 35 entries are padded with 29
// null rows to 64; an empty or null list stays without rows. ReportID and MaxLinesPerPage must be
// set beforehand, and the doubles flag must match the one used for layout, because the second-line
// labels already exist or not by now. Entries are kept as plain pointers, so the list must outlive
// the report.
void TqrQVFList::Init(const TEvent* aEvent, const TEntryList* aEntryList, bool aDoublesReport)
{
    Event = aEvent;
    QROrvaneHeader1->QVFEvent = aEvent;
    EntryList = aEntryList;
    Stage = aEntryList ? aEntryList->FStage : nullptr;
    DoublesReport = aDoublesReport;
    FRows.clear();
    if (aEntryList)
        for (int i = 0; i < aEntryList->Count(); ++i)
            FRows.push_back(aEntryList->GetEntry(i));
    // Sheets are filled to whole pages so that late entries can be written in; the national-ranking list
    // is read, not written on.
    if (!FRows.empty() && ReportID != 99 && MaxLinesPerPage > 0)
        while (FRows.size() % size_t(MaxLinesPerPage) != 0)
            FRows.push_back(nullptr);
    DetailBand1->Height = Millimetres(DoublesReport ? 2 * CellHeight : CellHeight);
}

int TqrQVFList::RecordCount() const
{
    return int(FRows.size());
}

// Resets the running number, so that a second run of the same report, such as printing after a
// preview, starts at 1 again.
void TqrQVFList::StartRecords()
{
    FRowNumber = 0;
    FGroupKey.clear();
    QROrvaneFooter2->Width = PageFooterBand1->Width() * 10;
    QRQVFDeadlineHeader1->Width = ChildBand1->Width() * 10;
}

// The index passed in counts from 0 and hides the member of the same name, which counts from 1.
// The key is cleared first, so an empty row or a player without a ranking country does not inherit
// the nation of the row before.
void TqrQVFList::FillRecord(int index)
{
    Entry = FRows[size_t(index)];
    FGroupKey.clear();
    if (ReportID == 99 && Entry && Entry->FPlayer1 && Entry->FPlayer1->FRankingCountry)
        FGroupKey = Entry->FPlayer1->FRankingCountry->FCode;
}

// Tags up to 1000 are read from the first player together with the stage; higher ones are reduced
// by 1000 and read from the second player without a stage. Cells start as a single blank, which
// remains wherever a branch returns early.
void TqrQVFList::LabelPrint(TQRCustomLabel* sender, QString& value)
{
    const int tag = static_cast<TQVFListLabel*>(sender)->Tag;
    value = QStringLiteral(" ");
    if (tag == 1) {
        // The number advances as the label prints, before the entry is looked at, so padded rows
        // are numbered too. The partner's line has tag 1001 and does not advance it.
        value = QString::number(++FRowNumber);
        return;
    }
    // On a padded row column 201 still shows the row's position; the remaining cells stay blank
    // for handwriting.
    if (!Entry) {
        if (tag == 201)
            value = QString::number(index);
        return;
    }
    const TPlayer* player1 = Entry->FPlayer1;
    const TPlayer* player2 = Entry->FPlayer2;
    // Handled ahead of the general lookup for both players: the cell gets an X once the player's
    // flag status for this entry reaches 2.
    if (tag == 57 || tag == 1057) {
        const TPlayer* player = tag == 57 ? player1 : player2;
        if (player && player->FlagStatus(Entry) >= 2)
            value = QStringLiteral("X");
        return;
    }
    if (tag <= 1000) {
        value = Entry->GetStringValue(tag, player1, Stage);
        return;
    }
    // Covers singles and teams whose partner is not yet known.
    if (!player2)
        return;
    for (int teamTag : kTeamTags)
        if (tag == teamTag)
            return;
    value = Entry->GetStringValue(tag - 1000, player2, nullptr);
}

// Fills two columns of a nation's heading: 901 gives the country code with the number of its
// players, 902 the range of their row numbers. A nation in rows 5 to 7 prints 5-7 and its code
// followed by (3); a single player in row 9 prints just 9.
void TqrQVFList::GroupLabelPrint(TQRCustomLabel* sender, QString& value)
{
    const int tag = static_cast<TQVFListLabel*>(sender)->Tag;
    value = QStringLiteral(" ");
    if (tag != 901 && tag != 902)
        return;
    const TCountry* country = Entry && Entry->FPlayer1 ? Entry->FPlayer1->FRankingCountry : nullptr;
    if (!country)
        return;
    const int p = index;
    int q = p;
    int n = 0;
    // Starts at the group's first row, turning the count from 1 into a vector position, and runs
    // to the end of the list instead of stopping at the next nation. The range and the number
    // therefore describe one block only if the entries come sorted by ranking country. Countries
    // are compared by pointer, not by code.
    for (size_t row = size_t(p - 1); row < FRows.size(); ++row) {
        const TEntry* entry = FRows[row];
        if (entry && entry->FPlayer1 && entry->FPlayer1->FRankingCountry == country) {
            q = int(row) + 1;
            ++n;
        }
    }
    if (tag == 902)
        value = q == p ? QString::asprintf("%d", p) : QString::asprintf("%d-%d", p, q);
    else
        value = country->FCode + QString::asprintf(" (%d)", n);
}

// ---- player and withdrawal lists ----

TqrPlayerList::TqrPlayerList()
{
    ChildBand1 = PageHeaderBand1->ChildBand();
    ChildBand1->Name = QStringLiteral("ChildBand1");
    ChildBand1->Height = Millimetres(24);
    QRMemo1 = ChildBand1->Add<TQRMemo>();
    QRMemo1->Name = QStringLiteral("QRMemo1");
    QRMemo1->Top = LayoutTenths(2);
    QRMemo1->Height = LayoutTenths(16);
    QRMemo1->AutoSize = false;
    // The text can be longer than the 16 pixels given here, so the memo may grow with its lines.
    QRMemo1->AutoStretch = true;
    QRMemo1->ParentFont = false;
    QRMemo1->Font = SizedFont(Font, 8, false);
    // Width and text are set at print time, because Memo and the page are filled in after
    // construction.
    ChildBand1->BeforePrint = [this](TQRBand*, bool& printBand) {
        QRMemo1->Width = ChildBand1->Width() * 10;
        QRMemo1->SetLines(Memo);
        printBand = ShowTopMemo;
    };

    QRGroup1 = AddBand(rbGroupHeader);
    QRGroup1->Name = QStringLiteral("QRGroup1");
    // The key stays empty and the band has no height, so the group leaves no trace on paper.
    QRGroup1->Height = 0;
    QRGroup1->OnGroupKey = [this] { return GROUPPLAYERLIST(); };

    lblDummy8 = AddDummy(DetailBand1, QStringLiteral("lblDummy8"), 8);
    lblDummy7 = AddDummy(DetailBand1, QStringLiteral("lblDummy7"), 7);
    DetailBand1->AfterPrint = [this](TQRBand*, bool) {
        // The same page break as in the entry lists; here the rows are not padded, so the last
        // page may be short.
        if (MaxLinesPerPage > 0 && index >= MaxLinesPerPage && index % MaxLinesPerPage == 0 && index < RecordCount())
            NewColumn();
    };
}

// Out of line for the same reason as the entry list's destructor.
TqrPlayerList::~TqrPlayerList() = default;

void TqrPlayerList::SetOrientation(int orientation)
{
    Page.Orientation = orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    MaxLinesPerPage = QVFListLinesPerPage(orientation, false);
}

// The single-line counterpart of the entry layout: no second line and no group labels. It too adds
// labels on each call, so it should run once per report.
void TqrPlayerList::LayOutColumns(const TReportColumnList& columns)
{
    const std::vector<const TReportColumn*> laidOut = LaidOutColumns(columns, DetailBand1->Width(), FFiller);
    QRGroup1->Height = 0;
    int x = 0;
    for (size_t i = 0; i < laidOut.size(); ++i) {
        const TReportColumn& column = *laidOut[i];
        const bool first = i == 0;
        const bool last = i + 1 == laidOut.size();
        const int width = column.FPrintWidth;
        CaptionLabels.push_back(AddCaptionLabel(ColumnHeaderBand1, Font, column, x, width, first, last));
        TQVFListLabel* cell = AddCellLabel(DetailBand1, Font, column, x, width, 0, first, last);
        cell->OnPrint = [this](TQRCustomLabel* sender, QString& value) { LabelPrint(sender, value); };
        CellLabels.push_back(cell);
        x += width;
    }
}

// Setting one list clears the other, so that RecordCount sees a single source. ReportID must
// already be set, since it decides about the header's event.
void TqrPlayerList::Init(const TPlayerList* aPlayerList)
{
    PlayerList = aPlayerList;
    WithdrawalList = nullptr;
    // An empty list, or any other report type, leaves the header's event as it was. If the
    // tournament has no event of that gender, the header gets null.
    if (aPlayerList && aPlayerList->Count() > 0 && (ReportID == 101 || ReportID == 102))
        QROrvaneHeader1->QVFEvent = FirstEventOfGender(ReportID == 101 ? gdMen : gdWomen);
}

void TqrPlayerList::Init(const TWithdrawalList* aWithdrawalList)
{
    WithdrawalList = aWithdrawalList;
    PlayerList = nullptr;
    if (aWithdrawalList && aWithdrawalList->Count() > 0 && (ReportID == 101 || ReportID == 102))
        QROrvaneHeader1->QVFEvent = FirstEventOfGender(ReportID == 101 ? gdMen : gdWomen);
}

// A withdrawal list takes precedence; with neither list set the report has no rows.
int TqrPlayerList::RecordCount() const
{
    if (WithdrawalList)
        return WithdrawalList->Count();
    return PlayerList ? PlayerList->Count() : 0;
}

void TqrPlayerList::StartRecords()
{
    FRowNumber = 0;
}

// The report type, not the list that is set, decides what is fetched. Type and list must therefore
// agree: players handed to a report of type 101 to 104 would be counted as rows but print blank
// cells.
void TqrPlayerList::FillRecord(int index)
{
    Player = nullptr;
    Withdrawal = nullptr;
    if (ReportID >= 101 && ReportID <= 104) {
        if (WithdrawalList)
            Withdrawal = WithdrawalList->GetWithdrawal(index);
    } else if (PlayerList) {
        Player = PlayerList->GetPlayer(index);
    }
}

// Columns 1 and 100 both show the running number, which advances as the label prints; the other
// tags go to the withdrawal or player as they are, with no partner offset.
void TqrPlayerList::LabelPrint(TQRCustomLabel* sender, QString& value)
{
    const int tag = static_cast<TQVFListLabel*>(sender)->Tag;
    value = QStringLiteral(" ");
    if (tag == 1 || tag == 100) {
        value = QString::number(++FRowNumber);
        return;
    }
    if (ReportID >= 101 && ReportID <= 104) {
        if (Withdrawal)
            value = Withdrawal->GetStringValue(tag);
    } else if (Player) {
        value = Player->GetStringValue(tag);
    }
}

void TqrPlayerList::GroupLabelPrint(TQRCustomLabel*, QString& value)
{
    value = QStringLiteral(" ");
}

// ---- laying out and printing ----

std::unique_ptr<TqrQVFList> MakeEntryReport(const TEvent* event, int reportType, const QString& freeText,
                                            const QString& place, TDateTime deadline, bool showDeadline,
                                            int orientation, const QString& footerCaption, const QString& title,
                                            const TReportColumnList& columns, const TEntryList* entryList)
{
    // Without an event the report is laid out as singles.
    const bool doubles = event && event->IsDoubles();
    auto report = std::make_unique<TqrQVFList>();
    SetUpPage(*report, orientation);
    report->SetOrientation(orientation, doubles);
    report->ReportID = reportType;
    // Both values must be in place before layout, which uses them to decide on group labels and
    // second lines.
    report->DoublesReport = doubles;
    report->LayOutColumns(columns);
    report->Title = title.toUpper();
    report->QROrvaneFooter1->FFooterType = ftQVFSignature;
    report->QROrvaneFooter1->FCaption = footerCaption;
    report->QROrvaneFooter2->FFooterType = ftStandard;
    // In the federation editions the general footer line's height is taken back out of the band,
    // leaving room for the signature box alone.
    if (IsFederationEdition(Edition()))
        report->PageFooterBand1->Height -= report->QROrvaneFooter2->Height / 10;
    report->ShowDeadLine = showDeadline;
    report->QRQVFDeadlineHeader1->FPlace = place;
    report->QRQVFDeadlineHeader1->FDateTime = deadline;
    report->QRQVFDeadlineHeader1->FFreeText = freeText;
    // Comes last because padding needs the report type and the rows per page.
    report->Init(event, entryList, doubles);
    return report;
}

// The report is owned here and destroyed on return, which works because the preview is modal and
// blocks until it is closed.
void PrintEntryReport(bool preview, const TEvent* event, int reportType, const QString& freeText, const QString& place,
                      TDateTime deadline, bool showDeadline, int orientation, const QString& footerCaption,
                      const QString& title, const TReportColumnList& columns, const TEntryList* entryList)
{
    std::unique_ptr<TqrQVFList> report = MakeEntryReport(event, reportType, freeText, place, deadline, showDeadline,
                                                         orientation, footerCaption, title, columns, entryList);
    SetScreenCursor(Qt::ArrowCursor);
    if (preview)
        TQRCustomPreviewInterface::ShowModal(*report);
    else
        report->Print();
}

namespace {

// Does what both kinds of player report share; the caller must still call Init with its list,
// which relies on the ReportID set here.
std::unique_ptr<TqrPlayerList> LayOutPlayerReport(int reportType, const QString& memoText, bool showMemo,
                                                  int orientation, const QString& footerCaption, const QString& title,
                                                  const TReportColumnList& columns)
{
    auto report = std::make_unique<TqrPlayerList>();
    SetUpPage(*report, orientation);
    report->SetOrientation(orientation);
    report->ReportID = reportType;
    report->LayOutColumns(columns);
    report->Title = title.toUpper();
    report->QROrvaneFooter1->FFooterType = ftQVFSignature;
    report->QROrvaneFooter1->FCaption = footerCaption;
    report->ShowTopMemo = showMemo;
    // Text with either Windows or Unix line ends gives the same lines: after splitting at the line
    // feed, a carriage return left at the end of a line is cut off.
    report->Memo = memoText.split(QLatin1Char('\n'));
    for (QString& line : report->Memo)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return report;
}

void Show(bool preview, TqrPlayerList& report)
{
    SetScreenCursor(Qt::ArrowCursor);
    if (preview)
        TQRCustomPreviewInterface::ShowModal(report);
    else
        report.Print();
}

} // namespace

std::unique_ptr<TqrPlayerList> MakePlayerReport(int reportType, const TPlayerList* playerList, const QString& memoText,
                                                bool showMemo, int orientation, const QString& footerCaption,
                                                const QString& title, const TReportColumnList& columns)
{
    auto report = LayOutPlayerReport(reportType, memoText, showMemo, orientation, footerCaption, title, columns);
    report->Init(playerList);
    return report;
}

// Differs from the player version in the Init overload chosen by the list's type, which makes the
// withdrawals the source of the rows.
std::unique_ptr<TqrPlayerList> MakePlayerReport(int reportType, const TWithdrawalList* withdrawalList,
                                                const QString& memoText, bool showMemo, int orientation,
                                                const QString& footerCaption, const QString& title,
                                                const TReportColumnList& columns)
{
    auto report = LayOutPlayerReport(reportType, memoText, showMemo, orientation, footerCaption, title, columns);
    report->Init(withdrawalList);
    return report;
}

void PrintPlayerReport(bool preview, int reportType, const TPlayerList* playerList, const QString& memoText,
                       bool showMemo, int orientation, const QString& footerCaption, const QString& title,
                       const TReportColumnList& columns)
{
    auto report =
        MakePlayerReport(reportType, playerList, memoText, showMemo, orientation, footerCaption, title, columns);
    Show(preview, *report);
}

void PrintPlayerReport(bool preview, int reportType, const TWithdrawalList* withdrawalList, const QString& memoText,
                       bool showMemo, int orientation, const QString& footerCaption, const QString& title,
                       const TReportColumnList& columns)
{
    auto report =
        MakePlayerReport(reportType, withdrawalList, memoText, showMemo, orientation, footerCaption, title, columns);
    Show(preview, *report);
}
