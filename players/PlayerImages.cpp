/*
 * Keeps one image list for the whole program and makes icons from it; only the pointer is held, so
 * the list must outlive its use here.
 */
#include "players/PlayerImages.h"

#include "platform/ui/Graphics.h"

namespace {
// Returned by reference so that SetPlayersImageList can assign through it.
const TImageList*& Images()
{
    static const TImageList* images = nullptr;
    return images;
}
} // namespace

void SetPlayersImageList(const TImageList* images)
{
    Images() = images;
}

const TImageList* PlayersImageList()
{
    return Images();
}

QIcon PlayersImage(int index)
{
    if (!Images())
        return QIcon();
    const QPixmap picture = Images()->Picture(index);
    return picture.isNull() ? QIcon() : QIcon(picture);
}
