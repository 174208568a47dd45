#include "platform/ui/Graphics.h"

#include <QPainter>

int TImageList::Add(const QPixmap& picture)
{
    if (picture.width() == FWidth && picture.height() == FHeight)
        FImages.append(picture);
    else
        FImages.append(picture.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

QPixmap TImageList::Picture(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return FImages.at(index);
}

void TImageList::Draw(QPainter& canvas, int x, int y, int index) const
{
    if (index < 0 || index >= Count())
        return;
    canvas.drawPixmap(x, y, FImages.at(index));
}
