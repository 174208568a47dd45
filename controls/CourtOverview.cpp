#include "controls/CourtOverview.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int OverviewDefaultIconSize = 32;
// Room beside each icon, and the extra gap between two rows.
constexpr int OverviewIconSpacing = 6;
// Black at 50 of 255 over a court of another location.
constexpr int OverviewDimAlpha = 50;
// The hint window's measuring width, and where its tail points: right of the icon's left edge, above it.
constexpr int OverviewHintMaxWidth = 500;
constexpr int OverviewHintTailX = 16;
constexpr int OverviewHintGap = 2;

} // namespace

TCourtOverview::TCourtOverview(QWidget* AOwner) : QWidget(AOwner), HintWindow(new TCourtHintWindow(this))
{
    setMouseTracking(true);
    setAcceptDrops(true);
    // The whole strip is copied from the off-screen picture, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    HintWindow->hide();
}

TCourtOverview::~TCourtOverview() = default;

// ---- properties ------------------------------------------------------------------------------------

void TCourtOverview::SetImageList(TImageList* Value)
{
    FImageList = Value;
    update();
}

void TCourtOverview::SetCourtImageIndex(int Value)
{
    FCourtImageIndex = Value;
    update();
}

void TCourtOverview::SetCourtBusyImageIndex(int Value)
{
    FCourtBusyImageIndex = Value;
    update();
}

void TCourtOverview::SetBorder(int Value)
{
    FBorder = Value;
    update();
}

// ---- geometry --------------------------------------------------------------------------------------

int TCourtOverview::IconWidth() const
{
    return FImageList ? FImageList->Width() : OverviewDefaultIconSize;
}

int TCourtOverview::IconHeight() const
{
    return FImageList ? FImageList->Height() : OverviewDefaultIconSize;
}

int TCourtOverview::CourtCount() const
{
    return ::Tournament ? ::Tournament->Courts->Count() : 0;
}

int TCourtOverview::IconsPerRow() const
{
    return std::max((width() - 2 * FBorder) / (IconWidth() + OverviewIconSpacing), 1);
}

int TCourtOverview::CalcHeight() const
{
    const int courts = CourtCount();
    // Without courts the strip keeps a border's height, so it still paints and a court added later
    // shows at the next paint.
    if (courts == 0)
        return 2 * FBorder;
    const int perRow = IconsPerRow();
    const int rows = (courts + perRow - 1) / perRow;
    return FBorder + rows * (IconHeight() + 2 * FBorder) + OverviewIconSpacing * (rows - 1);
}

void TCourtOverview::CalcSize()
{
    const int h = CalcHeight();
    if (h != height() || minimumHeight() != h || maximumHeight() != h)
        setFixedHeight(h);
}

TCourt* TCourtOverview::ItemAt(int X, int Y) const
{
    if (!::Tournament)
        return nullptr;
    for (TCourt* court : *::Tournament->Courts) {
        const auto& r = court->ItemRect;
        if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom)
            return court;
    }
    return nullptr;
}

// ---- painting --------------------------------------------------------------------------------------

const QImage& TCourtOverview::PaintOffScreen()
{
    if (width() <= 0 || height() <= 0)
        return BmpOffScreen;
    if (BmpOffScreen.size() != size())
        BmpOffScreen = QImage(size(), QImage::Format_RGB32);
    BmpOffScreen.fill(palette().color(QPalette::Button));
    if (!::Tournament)
        return BmpOffScreen;

    QPainter canvas(&BmpOffScreen);
    canvas.setFont(font());
    canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const int w = IconWidth();
    const int h = IconHeight();
    const int perRow = IconsPerRow();
    int x = FBorder;
    int y = FBorder;
    int column = 0;
    int position = 0;
    for (TCourt* court : *::Tournament->Courts) {
        ++position;
        // The icon rectangle is written also without an image list, so that names and hits always
        // follow the current layout.
        court->ItemRect = {x, y, x + w + OverviewIconSpacing, y + h};
        if (FImageList) {
            FImageList->Draw(canvas, x + 3, y, FCourtImageIndex);
            if (const TMatch* match = court->FMatch) {
                const TEvent* event = match->FDraw ? match->FDraw->FEvent : nullptr;
                const int matchType = event ? event->MatchTypeIconIndex() : 1;
                FImageList->Draw(canvas, x + 3, y, FCourtBusyImageIndex + matchType - 1);
            }
        }

        const QString name = court->FName.isEmpty() ? QString::number(position) : court->FName;
        const QRect nameRect(QPoint(court->ItemRect.Left, court->ItemRect.Top + 1),
                             QPoint(court->ItemRect.Right - 1, court->ItemRect.Bottom - 1));
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        canvas.setPen(Qt::white);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    canvas.drawText(nameRect.translated(dx, dy), flags, name);
        canvas.setPen(Qt::black);
        canvas.drawText(nameRect, flags, name);

        if (FLocation && court->FLocation != FLocation)
            canvas.fillRect(QRect(x, y, w + OverviewIconSpacing, h + OverviewIconSpacing),
                            QColor(0, 0, 0, OverviewDimAlpha));

        x += w + OverviewIconSpacing;
        if (++column == perRow) {
            x = FBorder;
            y += h + 2 * FBorder + OverviewIconSpacing;
            column = 0;
        }
    }
    return BmpOffScreen;
}

void TCourtOverview::paintEvent(QPaintEvent*)
{
    // The courts may have changed since the last paint; the new height comes with the next one.
    if (CalcHeight() != height())
        QMetaObject::invokeMethod(this, &TCourtOverview::CalcSize, Qt::QueuedConnection);
    PaintOffScreen();
    QPainter screen(this);
    screen.drawImage(0, 0, BmpOffScreen);
}

void TCourtOverview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Another width may hold another number of icons per row.
    CalcSize();
}

// ---- mouse, hint and drops -------------------------------------------------------------------------

void TCourtOverview::ShowCourtHint(int X, int Y)
{
    const QPoint p = mapToGlobal(QPoint(X, Y));
    HintWindow->CalcHintRect(OverviewHintMaxWidth, HintText, FMouseCourt);
    QRect r(0, 0, HintWindow->HintWidth, HintWindow->HintHeight);
    r.translate(p.x() - HintWindow->HintWidth / 2 + OverviewHintTailX,
                p.y() - HintWindow->HintHeight - OverviewHintGap);
    // Kept on the screen at the left only; the tail moves by as much, so it still points at the icon.
    const QScreen* screen = QGuiApplication::screenAt(p);
    if (!screen)
        screen = this->screen();
    const int screenLeft = screen ? screen->geometry().left() : 0;
    if (r.left() < screenLeft) {
        HintWindow->XOffset = r.left() - screenLeft;
        r.moveLeft(screenLeft);
    } else {
        HintWindow->XOffset = 0;
    }
    HintWindow->ActivateHintData(r, HintText, FMouseCourt);
}

void TCourtOverview::HideCourtHint()
{
    FMouseCourt = nullptr;
    if (HintWindow->isVisible())
        HintWindow->ReleaseHandle();
}

void TCourtOverview::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    TCourt* court = ItemAt(p.x(), p.y());
    if (!court) {
        HideCourtHint();
        return;
    }
    if (court != FMouseCourt) {
        HintText.clear();
        if (OnGetHintText)
            OnGetHintText(this, court, HintText);
        FMouseCourt = court;
        if (!Trim(HintText).isEmpty())
            ShowCourtHint(court->ItemRect.Left, court->ItemRect.Top);
        else if (HintWindow->isVisible())
            HintWindow->ReleaseHandle();
    }
    FMouseCourt = court;
}

void TCourtOverview::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    FClicked = event->button() == Qt::LeftButton;
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    }
}

void TCourtOverview::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A click is a left press let go over the strip; the release that ends a double click is none.
    const bool clicked = FClicked && event->button() == Qt::LeftButton;
    FClicked = false;
    if (clicked && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TCourtOverview::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click reports the double click, then the press itself.
    FClicked = false;
    if (OnDblClick)
        OnDblClick(this);
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    }
    event->accept();
}

void TCourtOverview::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    HideCourtHint();
}

void TCourtOverview::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    HideCourtHint();
}

void TCourtOverview::hideEvent(QHideEvent* event)
{
    // The balloon is a window of its own: it would stay when the view that holds the strip goes.
    QWidget::hideEvent(event);
    HideCourtHint();
}

bool TCourtOverview::AskDragOver(QDropEvent* event)
{
    FDragAccepted = bool(OnDragOver);
    if (OnDragOver) {
        const QPoint p = event->position().toPoint();
        OnDragOver(this, event->source(), p.x(), p.y(), FDragAccepted);
    }
    return FDragAccepted;
}

void TCourtOverview::dragEnterEvent(QDragEnterEvent* event)
{
    if (!OnDragOver) {
        event->ignore();
        return;
    }
    // The enter is taken whenever the host listens, so that the moves keep coming and the host may
    // accept at another spot; where it refuses, nothing would be dropped.
    if (AskDragOver(event)) {
        event->acceptProposedAction();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
}

void TCourtOverview::dragMoveEvent(QDragMoveEvent* event)
{
    if (AskDragOver(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCourtOverview::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    FDragAccepted = false;
}

void TCourtOverview::dropEvent(QDropEvent* event)
{
    // Only where the host took the drag over.
    const bool accepted = FDragAccepted;
    FDragAccepted = false;
    if (!accepted || !OnDragDrop) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    OnDragDrop(this, event->source(), p.x(), p.y());
    event->acceptProposedAction();
}
