/*
 * Paints one picture of an image list and turns Qt mouse events into callbacks. Setting the list
 * or the index schedules a repaint, and painting first brings the widget to the list's size. A
 * click is put together from a press and a release, with FPressed carrying the state between them.
 */
#include "foundation/ImageListPicture.h"

#include "platform/ui/Graphics.h"

#include <QMouseEvent>
#include <QPainter>

TImageListPicture::TImageListPicture(QWidget* AOwner) : QWidget(AOwner)
{
    resize(32, 32);
    setMouseTracking(true); // moves are reported without a pressed button too
}

void TImageListPicture::SetImageList(TImageList* value)
{
    FImageList = value;
    FitToImageList();
    update();
}

void TImageListPicture::SetImageIndex(int value)
{
    FImageIndex = value;
    update();
}

void TImageListPicture::FitToImageList()
{
    // Without a list the last size stays. Comparing first avoids a needless resize, since every
    // paint comes through here.
    if (FImageList && size() != QSize(FImageList->Width(), FImageList->Height()))
        resize(FImageList->Width(), FImageList->Height());
}

void TImageListPicture::paintEvent(QPaintEvent*)
{
    if (!FImageList)
        return;
    // Repeated here because the list's dimensions may have changed since it was set.
    FitToImageList();
    QPainter p(this);
    // Drawn twice, plain and then blended again, which gives soft edges their full strength.
    FImageList->Draw(p, 0, 0, FImageIndex);
    FImageList->Draw(p, 0, 0, FImageIndex);
}

void TImageListPicture::mousePressEvent(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
    const QPoint pos = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void TImageListPicture::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A click needs the left button to go down and come up inside the widget; dragging off before
    // release cancels it.
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(pos);
    FPressed = false;
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), pos.x(), pos.y());
    if (click && OnClick)
        OnClick(this);
}

void TImageListPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event instead of a second press, so FPressed stays false and the second
    // release raises no further OnClick.
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

void TImageListPicture::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), pos.x(), pos.y());
}
