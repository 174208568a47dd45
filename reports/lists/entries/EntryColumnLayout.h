#pragma once
// The wrapping column layout the entry list and the final positions share: catalogue columns placed left to
// right on the heading band, the entry's row band and the partner's row band; a column that passes the row's
// width starts a new line, and both bands grow by a line. Each value cell prints the entry's value of its
// column for the first player, each partner cell the value for the second player.
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class TEntry;
class TQRBand;
class TQRCustomLabel;
class TStage;

// A column as the layout needs it: the catalogue's ID, captions, print width (layout pixels at 96 dpi) and
// alignment ('L', 'R' or 'C').
struct TPrintColumn {
    int ColumnID = 0;
    QString Caption;
    QString PrintCaption;
    int PrintWidth = 0;
    char Alignment = 'L';
};

// Partner cells are tagged with the column ID plus this; only the player columns (IDs 1 to 199) have one.
constexpr int PartnerTagOffset = 1000;
constexpr int PartnerNameTag = 4 + PartnerTagOffset;
inline bool IsPlayerColumn(int columnID)
{
    return columnID >= 1 && columnID < 200;
}

struct TColumnLayout {
    // Lines one entry row takes.
    int NumLines = 1;
    // Screen pixels of one line.
    int LineHeight = 0;
    // The cells, named "Heading<ID>", "Value<ID>" and "Value<tag>" for the partner cells; the tags beside.
    std::vector<TQRCustomLabel*> Headings;
    std::vector<TQRCustomLabel*> Values;
    std::vector<int> ValueTags;
    std::vector<TQRCustomLabel*> Partners;
    std::vector<int> PartnerTags;
};

struct TColumnLayoutBands {
    TQRBand* Heading = nullptr;
    TQRBand* Row = nullptr;
    TQRBand* Partner = nullptr;
    // The row's width in millimetres; a line is full when a column would pass it.
    double RowWidth = 0;
    // Where the first line starts (layout pixels, left of it the row number) and the height of one line.
    int StartX = 0;
    int LineHeight = 16;
    int FontSize = 8;
    // The "Note" and "Entry Info" columns as memos that grow with their text.
    bool Memos = false;
};

// Places the columns; every width goes through the screen scaling, as the report's design does.
TColumnLayout LayoutEntryColumns(const QList<TPrintColumn>& columns, const TColumnLayoutBands& bands);

// What the cells print: the current entry and stage (none: blank cells).
struct TEntryCellSource {
    const TEntry* Entry = nullptr;
    const TStage* Stage = nullptr;
};
// The text of a value or partner cell of the tag for the current entry: the entry's value of the column for
// the first player (a partner tag: the second player); a missing partner shows "<Partner Wanted>" in the
// name cell when the entry wants one, else nothing. A cell without an entry prints a blank.
QString EntryCellText(const TEntryCellSource& source, int tag);
// Makes every value and partner cell of the layout print EntryCellText of the source's current entry.
void ConnectEntryCells(const TColumnLayout& layout, const std::function<TEntryCellSource()>& source);

// Screen pixels in tenths of a millimetre, and millimetres in screen pixels.
double ScreenTenths(int pixels);
int ScreenPixels(double millimetres);
