#include "app/commands/ImageAtlas.h"

#include "foundation/Archive.h"
#include "platform/rtl/Stream.h"
#include "platform/system/Folders.h"
#include "platform/ui/Graphics.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <future>
#include <system_error>

class TImageAtlas::TDrawing {
  public:
    TDrawing(std::unique_ptr<QSvgRenderer> renderer, int rows) : FRenderer(std::move(renderer)), FRows(rows) {}
    int Rows() const { return FRows; }
    QPixmap Picture(int index, int size)
    {
        const int x = (index % Columns) * size;
        const int y = (index / Columns) * size;
        // The first pictures of a size are drawn each on its own, the drawing clipped to its cell (the same
        // pixels as the whole sheet's): the header's one picture, or the side bar's few, cost a whole sheet
        // each before. A size asked for more often gets its sheet.
        if (!FSheets.contains(size) && ++FCellsDrawn[size] <= kCellsBeforeSheet) {
            QImage cell(size, size, QImage::Format_ARGB32_Premultiplied);
            cell.fill(Qt::transparent);
            {
                QPainter painter(&cell);
                painter.setClipRect(cell.rect());
                // A picture the drawing names as its own group is drawn alone, placed where the whole
                // drawing would put it; a drawing clipped to the cell still walks every picture of the sheet.
                const QString element = QStringLiteral("i%1").arg(index);
                const QRectF bounds = FRenderer->elementExists(element) ? FRenderer->boundsOnElement(element)
                                                                         : QRectF();
                painter.translate(-x, -y);
                if (bounds.width() > 0 && bounds.height() > 0) {
                    const qreal scale = qreal(size) / CellSize;
                    painter.scale(scale, scale);
                    FRenderer->render(&painter, element, bounds);
                } else {
                    FRenderer->render(&painter, QRectF(0, 0, Columns * size, FRows * size));
                }
            }
            return QPixmap::fromImage(cell);
        }
        return QPixmap::fromImage(SheetAt(size).copy(x, y, size, size));
    }
    // The whole drawing at size pixels a cell, drawn once: the renderer draws every element of the
    // drawing whatever the view box, so drawing each picture on its own cost a whole drawing each.
    const QImage& SheetAt(int size)
    {
        auto it = FSheets.constFind(size);
        if (it != FSheets.constEnd())
            return *it;
        return *FSheets.insert(size, DrawSheet(*FRenderer, FRows, size));
    }
    // A sheet drawn elsewhere of the same drawing.
    void AdoptSheet(int size, const QImage& sheet) { FSheets.insert(size, sheet); }

    static QImage DrawSheet(QSvgRenderer& renderer, int rows, int size)
    {
        QImage sheet(Columns * size, rows * size, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::transparent);
        QPainter painter(&sheet);
        renderer.render(&painter, QRectF(sheet.rect()));
        return sheet;
    }

  private:
    static constexpr int kCellsBeforeSheet = 12;
    std::unique_ptr<QSvgRenderer> FRenderer;
    int FRows;
    QHash<int, QImage> FSheets;
    QHash<int, int> FCellsDrawn; // by size, while it has no sheet
};

// A drawing read and its sheet at the cell size drawn, wherever that was done; no renderer when the data is no
// drawing of cells.
struct TImageAtlas::TPrepared {
    std::unique_ptr<QSvgRenderer> Renderer;
    int Rows = 0;
    QImage Sheet;
};

namespace {
TImageAtlas::TPrepared PrepareDrawing(const QByteArray& svg)
{
    TImageAtlas::TPrepared prepared;
    auto renderer = std::make_unique<QSvgRenderer>(svg);
    if (!renderer->isValid())
        return prepared;
    const QRectF box = renderer->viewBoxF();
    const int rows = int(box.height()) / TImageAtlas::CellSize;
    if (rows <= 0 || int(box.width()) < TImageAtlas::Columns * TImageAtlas::CellSize)
        return prepared;
    renderer->setViewBox(QRectF(0, 0, TImageAtlas::Columns * TImageAtlas::CellSize, rows * TImageAtlas::CellSize));
    prepared.Sheet = TImageAtlas::TDrawing::DrawSheet(*renderer, rows, TImageAtlas::CellSize);
    prepared.Rows = rows;
    prepared.Renderer = std::move(renderer);
    return prepared;
}

// The drawing being prepared beside the start, and which member of which folder's archive it is.
struct TPendingDrawing {
    QString Folder;
    QString Member;
    std::future<TImageAtlas::TPrepared> Drawing;
};

TPendingDrawing& PendingDrawing()
{
    static TPendingDrawing pending;
    return pending;
}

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

// An icon of the atlas is made when something first draws it, and its large picture (for screens of twice
// the density, or a large button) when something first asks for more than the cell size: the window gives
// every command its icon at start, and those large pictures took a whole drawing of the atlas at 32 pixels a
// cell that most starts never show. It answers as the icon of the 16 and the 32 pixel pictures always did:
// up to the cell size that icon draws its small picture, so the small one alone answers there.
class TAtlasIconEngine : public QIconEngine {
  public:
    TAtlasIconEngine(std::shared_ptr<TImageAtlas::TDrawing> drawing, int index)
        : FDrawing(std::move(drawing)), FIndex(index)
    {
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal density = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        Made(rect.size() * density).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The caller has applied the device's density to size already.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Made(size).pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Made(size).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        return {QSize(TImageAtlas::CellSize, TImageAtlas::CellSize),
                QSize(2 * TImageAtlas::CellSize, 2 * TImageAtlas::CellSize)};
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new TAtlasIconEngine(*this); }
    QString key() const override { return QStringLiteral("TAtlasIconEngine"); }

  private:
    const QIcon& Made(const QSize& size)
    {
        if (FSmall.isNull())
            FSmall.addPixmap(FDrawing->Picture(FIndex, TImageAtlas::CellSize));
        if (size.width() <= TImageAtlas::CellSize && size.height() <= TImageAtlas::CellSize)
            return FSmall;
        if (FFull.isNull()) {
            FFull.addPixmap(FDrawing->Picture(FIndex, TImageAtlas::CellSize));
            FFull.addPixmap(FDrawing->Picture(FIndex, 2 * TImageAtlas::CellSize));
        }
        return FFull;
    }
    std::shared_ptr<TImageAtlas::TDrawing> FDrawing;
    int FIndex;
    QIcon FSmall; // the small picture only
    QIcon FFull;  // both pictures
};
} // namespace

TImageAtlas::TImageAtlas() = default;
TImageAtlas::~TImageAtlas() = default;

bool TImageAtlas::Load(const QByteArray& svg)
{
    return Adopt(PrepareDrawing(svg));
}

bool TImageAtlas::Adopt(TPrepared prepared)
{
    FDrawing.reset();
    FDrawn.clear();
    FCount = 0;
    FIcons.clear();
    if (!prepared.Renderer)
        return false;
    // A renderer read on another thread was let go of there; it belongs to the thread that draws with it.
    if (!prepared.Renderer->thread())
        prepared.Renderer->moveToThread(QThread::currentThread());
    const int rows = prepared.Rows;
    FDrawing = std::make_shared<TDrawing>(std::move(prepared.Renderer), rows);
    // The sheet at the cell size tells the empty cells; it stays for the pictures of that size.
    FDrawing->AdoptSheet(CellSize, prepared.Sheet);
    FDrawn.resize(rows * Columns);
    for (int index = 0; index < rows * Columns; ++index) {
        FDrawn[index] = AtlasCellDrawn(prepared.Sheet, index);
        if (FDrawn[index])
            FCount = index + 1;
    }
    return true;
}

void TImageAtlas::PrepareFromArchive(const QString& folder, const QString& member)
{
    TPendingDrawing& pending = PendingDrawing();
    pending = {};
    try {
        pending.Drawing = std::async(std::launch::async, [folder, member] {
            TPrepared prepared;
            try {
                TMemoryStream stream;
                if (ExtractFromSystemArchiveIn(folder, member, stream) && stream.Size() > 0)
                    prepared = PrepareDrawing(stream.Data());
            } catch (const std::exception&) {
                return TPrepared(); // a damaged archive: the window's own load meets it as before
            }
            // No thread of its own once this one ends: the window's thread takes it.
            if (prepared.Renderer)
                prepared.Renderer->moveToThread(nullptr);
            return prepared;
        });
    } catch (const std::system_error&) {
        return; // no thread to spare: the window reads the drawing itself
    }
    pending.Folder = folder;
    pending.Member = member;
}

void TImageAtlas::DropPrepared()
{
    PendingDrawing() = {};
}

bool TImageAtlas::LoadFromArchive(const QString& member)
{
    // The drawing prepared beside the start is taken when it is of this member of the archive the program
    // reads now: its check may have set a damaged one aside meanwhile.
    TPendingDrawing& pending = PendingDrawing();
    if (pending.Drawing.valid() && pending.Member == member) {
        TPrepared prepared = pending.Drawing.get();
        const bool current = !IsSystemArchiveSetAside() && pending.Folder == ProgramFolder();
        pending = {};
        if (current && prepared.Renderer)
            return Adopt(std::move(prepared));
    }
    TMemoryStream stream;
    if (!ExtractFromSystemArchive(member, stream) || stream.Size() == 0) {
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
    if (!HasPicture(index) || size <= 0)
        return {};
    return FDrawing->Picture(index, size);
}

QIcon TImageAtlas::Icon(int index) const
{
    if (!HasPicture(index))
        return {};
    auto it = FIcons.constFind(index);
    if (it != FIcons.constEnd())
        return *it;
    const QIcon icon(new TAtlasIconEngine(FDrawing, index));
    FIcons.insert(index, icon);
    return icon;
}

void TImageAtlas::FillImageList(TImageList& list) const
{
    QPixmap none(list.Width(), list.Height());
    none.fill(Qt::transparent);
    for (int index = 0; index < FCount; ++index)
        list.Add(HasPicture(index) ? Picture(index, list.Width()) : none);
}
