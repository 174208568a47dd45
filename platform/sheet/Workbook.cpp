/*
 * Stores each sheet as a sparse map from a row and column pair to a cell, and converts 0-based
 * addresses to "A1" references and back. Cells enter through SetCell, which also widens the row
 * and column counts; Cell and Text look up without adding anything.
 */
#include "platform/sheet/Workbook.h"

const TSheetCell& TSheet::Cell(int row, int col) const
{
    static const TSheetCell empty;
    const auto it = FCells.find({row, col});
    return it == FCells.end() ? empty : it->second;
}

QString TSheet::Text(int row, int col) const
{
    const TSheetCell& c = Cell(row, col);
    switch (c.Kind) {
    case TSheetCellKind::Empty:
        return QString();
    case TSheetCellKind::Number:
        return QString::number(c.Number, 'g', 15);
    default:
        return c.Text;
    }
}

void TSheet::SetCell(int row, int col, const TSheetCell& cell)
{
    if (row < 0 || col < 0)
        return;
    FCells[{row, col}] = cell;
    FRowCount = std::max(FRowCount, row + 1);
    FColCount = std::max(FColCount, col + 1);
}

const TSheet* TWorkbook::FindSheet(const QString& name) const
{
    for (const TSheet& s : FSheets)
        if (SameText(s.Name(), name))
            return &s;
    return nullptr;
}

QStringList TWorkbook::SheetNames() const
{
    QStringList names;
    for (const TSheet& s : FSheets)
        names << s.Name();
    return names;
}

TSheet& TWorkbook::AddSheet(const QString& name)
{
    // Adding may move the sheets in memory, so references and pointers to earlier ones end here.
    FSheets.emplace_back(name);
    return FSheets.back();
}

QString ColumnLetters(int col)
{
    QString letters;
    // There is no zero digit, hence the c - 1: column 27 starts as 28, gives "B", then 1 gives
    // "A": "AB".
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar('A' + (c - 1) % 26));
    return letters;
}

QString CellReference(int row, int col)
{
    return ColumnLetters(col) + QString::number(row + 1);
}

bool ParseCellReference(const QString& ref, int& row, int& col)
{
    int i = 0;
    long long c = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // toInt accepts a sign, so the digit test is what refuses "A+5".
    if (!ok || r < 1 || !ref[i].isDigit())
        return false;
    row = r - 1;
    col = int(c) - 1;
    return true;
}
