/*
 * Places a set of columns on the bands of a report and wraps them onto further lines when the row
 * is full. LayoutEntryColumns runs once, creates the cells and returns them with a tag for each
 * value cell. ConnectEntryCells then gives those cells a print handler, which asks for the current
 * entry each time and turns the tag into text through EntryCellText. Positions are counted in
 * screen pixels while placing and converted to tenths of a millimetre for cells and to millimetres
 * for band heights.
 */
#include "reports/lists/entries/EntryColumnLayout.h"

#include "model/OrvaneTournament.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/OrvaneQRTools.h"

double ScreenTenths(int pixels)
{
    // An inch is 254 tenths of a millimetre: at 96 pixels per inch, 48 pixels give 127.
    return pixels * 254.0 / ScreenPixelsPerInch();
}

int ScreenPixels(double millimetres)
{
    // The fraction is dropped, so the result never exceeds the real width: 190 mm at 96 pixels per
    // inch is 718.1 and gives 718.
    return int(millimetres * ScreenPixelsPerInch() / 25.4);
}

namespace {

Qt::Alignment AlignmentOf(char alignment)
{
    switch (alignment) {
    case 'R': return Qt::AlignRight;
    case 'C': return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// A cell at (x, y) screen pixels, w wide, one line high.
template <class Cell> Cell* AddCell(TQRBand* band, const QString& name, int x, int y, int w, int lineHeight)
{
    auto* cell = band->Add<Cell>();
    cell->Name = name;
    cell->Left = ScreenTenths(x);
    cell->Top = ScreenTenths(y);
    // Callers pass the column width less 4, which is negative for a very narrow column.
    cell->Width = ScreenTenths(std::max(0, w));
    cell->Height = ScreenTenths(lineHeight);
    return cell;
}

void Format(TQRCustomLabel* cell, const TPrintColumn& column, int fontSize, bool bold)
{
    cell->Alignment = AlignmentOf(column.Alignment);
    cell->ParentFont = false;
    // The family is copied from the report now, so the cell must already sit on a band of the
    // report, and a family set on the report after the layout does not reach it.
    cell->Font = QFont(cell->ParentReport()->Font.family(), fontSize);
    cell->Font.setBold(bold);
    cell->Transparent = true;
}

TQRCustomLabel* AddValue(TQRBand* band, const TPrintColumn& column, int tag, int x, int y, int w,
                         const TColumnLayoutBands& bands)
{
    const QString name = QStringLiteral("Value%1").arg(tag);
    TQRCustomLabel* cell = nullptr;
    // The test uses the column ID and not the tag, so a partner cell becomes a memo just as the
    // first player's cell does.
    if (bands.Memos && (column.ColumnID == 3 || column.ColumnID == 98)) {
        cell = AddCell<TQRMemo>(band, name, x, y, w, ScaleToScreenDpi(bands.LineHeight));
        cell->AutoStretch = true;
        cell->WordWrap = true;
    } else {
        cell = AddCell<TQRCustomLabel>(band, name, x, y, w, ScaleToScreenDpi(bands.LineHeight));
        cell->WordWrap = false;
        cell->AutoSize = false;
        // A value longer than its column's stored width ends in an ellipsis, not in a cut-off letter.
        cell->Ellipsis = true;
    }
    Format(cell, column, bands.FontSize, false);
    cell->Caption = QStringLiteral(" ");
    return cell;
}

} // namespace

TColumnLayout LayoutEntryColumns(const QList<TPrintColumn>& columns, const TColumnLayoutBands& bands)
{
    TColumnLayout layout;
    const int h = ScaleToScreenDpi(bands.LineHeight);
    layout.LineHeight = h;
    const int rowWidth = ScreenPixels(bands.RowWidth);
    // Only the first line starts at StartX; wrapped lines begin at 0.
    int x = ScaleToScreenDpi(bands.StartX);
    int y = 0;
    bands.Heading->Height = h * 25.4 / ScreenPixelsPerInch();
    bands.Row->Height = h * 25.4 / ScreenPixelsPerInch();
    if (bands.Partner)
        bands.Partner->Height = h * 25.4 / ScreenPixelsPerInch();
    for (const TPrintColumn& column : columns) {
        const int w = ScaleToScreenDpi(column.PrintWidth);
        // With a row of 700 pixels, a column of 150 at x = 600 would end at 750 and moves to the
        // next line, while one of 100 ends exactly at 700 and stays. A column wider than the whole
        // row stays where it is at x = 0, since a new line would give it no more room.
        if (x + w > rowWidth && x > 0) {
            x = 0;
            y += h;
            ++layout.NumLines;
            bands.Heading->Height += h * 25.4 / ScreenPixelsPerInch();
            bands.Row->Height += h * 25.4 / ScreenPixelsPerInch();
            bands.Row->Frame.DrawBottom = true;
        }
        // The cell is 4 pixels narrower than its column, which leaves a gap before the next one; x
        // still advances by the full width.
        auto* heading = AddCell<TQRCustomLabel>(bands.Heading, QStringLiteral("Heading%1").arg(column.ColumnID), x, y,
                                                w - 4, h);
        heading->AutoSize = false;
        heading->WordWrap = false;
        // The stored widths leave some captions no room in bold ("Position" in 50 pixels): the caption is
        // written smaller rather than cut.
        heading->ShrinkToFit = true;
        Format(heading, column, bands.FontSize, true);
        heading->Caption = column.PrintCaption;
        layout.Headings.push_back(heading);

        layout.Values.push_back(AddValue(bands.Row, column, column.ColumnID, x, y, w - 4, bands));
        // Cells and tags are parallel lists: each push to one needs a push to the other, because
        // ConnectEntryCells pairs them by index.
        layout.ValueTags.push_back(column.ColumnID);
        if (bands.Partner && IsPlayerColumn(column.ColumnID)) {
            const int tag = column.ColumnID + PartnerTagOffset;
            layout.Partners.push_back(AddValue(bands.Partner, column, tag, x, y, w - 4, bands));
            layout.PartnerTags.push_back(tag);
        }
        x += w;
    }
    return layout;
}

QString EntryCellText(const TEntryCellSource& source, int tag)
{
    const TEntry* entry = source.Entry;
    if (!entry)
        return QStringLiteral(" ");
    // The tag carries both player and column: 4 is column 4 of the first player, 1004 is column 4
    // of the second.
    if (tag < PartnerTagOffset)
        return entry->GetStringValue(tag, entry->FPlayer1, source.Stage);
    if (entry->FPlayer2)
        return entry->GetStringValue(tag - PartnerTagOffset, entry->FPlayer2, source.Stage);
    if (tag == PartnerNameTag && entry->FPartnerWanted)
        return QStringLiteral("<Partner Wanted>");
    return {};
}

void ConnectEntryCells(const TColumnLayout& layout, const std::function<TEntryCellSource()>& source)
{
    const auto connect = [&source](TQRCustomLabel* cell, int tag) {
        // Each handler keeps its own copy of the source function, so the caller's may go away
        // after this call, but whatever it refers to must live as long as the cells print. It is
        // called at print time, which is how one cell shows a different entry on each row.
        cell->OnPrint = [source, tag](TQRCustomLabel*, QString& text) { text = EntryCellText(source(), tag); };
    };
    for (size_t i = 0; i < layout.Values.size(); ++i)
        connect(layout.Values[i], layout.ValueTags[i]);
    for (size_t i = 0; i < layout.Partners.size(); ++i)
        connect(layout.Partners[i], layout.PartnerTags[i]);
}
