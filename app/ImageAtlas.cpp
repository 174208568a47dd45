/*
 * Turns one SVG drawing into pictures by index, at whatever size is asked for. Load checks the
 * drawing, renders it once at the cell size and records which cells hold something. Later requests
 * cut their cell from a whole sheet rendered per size, and sheets and icons are kept in caches
 * that const methods fill. Load empties those caches, so a new drawing never shows old pictures.
 */
#include "app/ImageAtlas.h"

#include "foundation/Archive.h"
#include "platform/rtl/Stream.h"
#include "platform/ui/Graphics.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
// Looks for one pixel with alpha above 24 of 255, so faint traces count as empty. Index 35 is
// column 3, row 2, and its scan starts at x 48, y 32.
bool AtlasCellDrawn(const QImage& sheet, int index)
{
    const int x0 = (index % TImageAtlas::Columns) * TImageAtlas::CellSize;
    const int y0 = (index / TImageAtlas::Columns) * TImageAtlas::CellSize;
    for (int y = y0; y < y0 + TImageAtlas::CellSize && y < sheet.height(); ++y)
        for (int x = x0; x < x0 + TImageAtlas::CellSize && x < sheet.width(); ++x)
            if (qAlpha(sheet.pixel(x, y)) > 24)
                return true;
    return false;
}
} // namespace

TImageAtlas::TImageAtlas() = default;
TImageAtlas::~TImageAtlas() = default;

bool TImageAtlas::Load(const QByteArray& svg)
{
    FRenderer.reset();
    FDrawn.clear();
    FCount = 0;
    FRows = 0;
    FSheets.clear();
    FIcons.clear();
    auto renderer = std::make_unique<QSvgRenderer>(svg);
    if (!renderer->isValid())
        return false;
    const QRectF box = renderer->viewBoxF();
    // Only whole rows count: a height of 100 gives 6 rows, and the view box below then ends at 96.
    const int rows = int(box.height()) / CellSize;
    if (rows <= 0 || int(box.width()) < Columns * CellSize)
        return false;
    renderer->setViewBox(QRectF(0, 0, Columns * CellSize, rows * CellSize));
    // SheetAt renders with FRenderer and sizes the sheet from FRows, so both must be set before
    // the call below.
    FRenderer = std::move(renderer);
    FRows = rows;
    // The sheet at the cell size tells the empty cells; it stays for the pictures of that size.
    const QImage& sheet = SheetAt(CellSize);
    FDrawn.resize(rows * Columns);
    for (int index = 0; index < rows * Columns; ++index) {
        FDrawn[index] = AtlasCellDrawn(sheet, index);
        // Ends as one past the last drawn cell; gaps before it stay inside the count.
        if (FDrawn[index])
            FCount = index + 1;
    }
    return true;
}

bool TImageAtlas::LoadFromArchive(const QString& member)
{
    TMemoryStream stream;
    if (!ExtractFromSystemArchive(member, stream) || stream.Size() == 0) {
        // Empty data is no valid drawing, so this only clears what an earlier load left.
        Load({});
        return false;
    }
    return Load(stream.Data());
}

bool TImageAtlas::HasPicture(int index) const
{
    return index >= 0 && index < FCount && FDrawn[index];
}

QPixmap TImageAtlas::Picture(int index, int size) const
{
    // Also keeps SheetAt from running without a renderer, since an empty atlas has a count of 0.
    if (!HasPicture(index) || size <= 0)
        return {};
    // Index 35 at size 32 is cut at x 96, y 64.
    return QPixmap::fromImage(SheetAt(size).copy((index % Columns) * size, (index / Columns) * size, size, size));
}

const QImage& TImageAtlas::SheetAt(int size) const
{
    auto it = FSheets.constFind(size);
    if (it != FSheets.constEnd())
        return *it;
    QImage sheet(Columns * size, FRows * size, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    {
        // The inner scope ends painting before the sheet is stored.
        QPainter painter(&sheet);
        FRenderer->render(&painter, QRectF(sheet.rect()));
    }
    // The reference points into the cache, so use it before another size is added or Load clears
    // it.
    return *FSheets.insert(size, sheet);
}

QIcon TImageAtlas::Icon(int index) const
{
    if (!HasPicture(index))
        return {};
    auto it = FIcons.constFind(index);
    if (it != FIcons.constEnd())
        return *it;
    QIcon icon;
    icon.addPixmap(Picture(index, CellSize));
    icon.addPixmap(Picture(index, 2 * CellSize));
    FIcons.insert(index, icon);
    return icon;
}

void TImageAtlas::FillImageList(TImageList& list) const
{
    QPixmap none(list.Width(), list.Height());
    none.fill(Qt::transparent);
    // Blank pictures fill the gaps so that later pictures keep their index in a list that started
    // empty.
    for (int index = 0; index < FCount; ++index)
        list.Add(HasPicture(index) ? Picture(index, list.Width()) : none);
}
