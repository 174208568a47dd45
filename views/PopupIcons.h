#pragma once
// What the popup menus of the draws and matches views share: the number of highlight colours they offer and
// an item's picture from the window's small pictures.
#include "platform/ui/Graphics.h"

#include <QIcon>

constexpr int HighlightColourCount = 6;

// No icon for a picture the list does not have.
inline QIcon PopupIcon(const TImageList& images, int index)
{
    const QPixmap picture = images.Picture(index);
    return picture.isNull() ? QIcon() : QIcon(picture);
}
