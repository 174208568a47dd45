/*
 * Paints small text badges in place of flags and keeps them in one program-wide list.
 * FillCountryFlagPictures maps image indexes to country codes and hands the list a function that
 * paints the badge for an index through FlagBadgePicture.
 */
#include "controls/FlagPictures.h"

#include "model/players/Clubs.h"
#include "platform/ui/Graphics.h"

#include <QPainter>
#include <QPixmap>
#include <map>

namespace {
constexpr int FlagWidth = 21;
constexpr int FlagHeight = 14;
} // namespace

QPixmap FlagBadgePicture(const QString& code, int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(Qt::darkGray));
    painter.setBrush(QColor(245, 245, 245));
    // A one-pixel outline reaches one pixel past the rectangle's size, so 20 by 13 just fills a 21
    // by 14 picture.
    painter.drawRect(0, 0, width - 1, height - 1);
    QFont font = painter.font();
    font.setPixelSize(8);
    painter.setFont(font);
    painter.setPen(QColor(Qt::black));
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, code.left(3));
    return picture;
}

TImageList& CountryFlagPictures()
{
    static TImageList pictures(FlagWidth, FlagHeight);
    return pictures;
}

void FillCountryFlagPictures(TImageList& pictures, const TCountries& countries)
{
    std::map<int, QString> codes;
    // A negative index gets no picture; when two countries share an index, emplace keeps the first
    // one's code.
    for (const TCountry* country : countries)
        if (country->FImageIndex >= 0)
            codes.emplace(country->FImageIndex, country->FCode);
    pictures.Clear();
    if (codes.empty())
        return;
    // A tournament knows some hundred countries and a draw shows a few of them: each badge is painted
    // when a view first draws it.
    const int last = codes.rbegin()->first;
    // Codes at indexes 0 and 4 make five pictures, 1 to 3 blank. The function owns its map, so it
    // does not need the countries later.
    pictures.SetPictures(last + 1, [codes = std::move(codes), width = pictures.Width(),
                                    height = pictures.Height()](int index) {
        const auto found = codes.find(index);
        if (found != codes.end())
            return FlagBadgePicture(found->second, width, height);
        QPixmap blank(width, height);
        blank.fill(Qt::transparent);
        return blank;
    });
}
