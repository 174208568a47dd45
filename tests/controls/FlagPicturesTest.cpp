// The badges that stand for the countries' flags in the draw views: one at each country's image index,
// blank between, and the code drawn inside.
#include "controls/FlagPictures.h"

#include "model/players/Clubs.h"
#include "platform/ui/Graphics.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Whether any pixel of the picture is drawn (not transparent).
bool Drawn(const QPixmap& picture)
{
    const QImage image = picture.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

TEST(FlagPicturesTest, EachCountryHasItsBadgeAtItsImageIndex)
{
    TCountries countries(nullptr);
    const struct {
        const char* Code;
        int Index;
    } rows[] = {{"NED", 3}, {"GBR", 1}, {"XXX", -1}};
    for (const auto& row : rows) {
        TCountry* country = countries.Add();
        country->FCode = QLatin1String(row.Code);
        country->FImageIndex = row.Index;
    }
    TImageList pictures(21, 14);
    pictures.Add(QPixmap(21, 14)); // what an earlier tournament left
    FillCountryFlagPictures(pictures, countries);
    ASSERT_EQ(pictures.Count(), 4);
    EXPECT_TRUE(Drawn(pictures.Picture(1)));
    EXPECT_TRUE(Drawn(pictures.Picture(3)));
    EXPECT_FALSE(Drawn(pictures.Picture(0)));
    EXPECT_FALSE(Drawn(pictures.Picture(2)));
    EXPECT_EQ(pictures.Picture(3).size(), QSize(21, 14));
    // The code is written inside the badge: badges of different codes differ.
    EXPECT_NE(pictures.Picture(1).toImage(), pictures.Picture(3).toImage());
    EXPECT_EQ(pictures.Picture(3).toImage(), FlagBadgePicture(QStringLiteral("NED"), 21, 14).toImage());

    // A tournament without countries leaves no pictures.
    FillCountryFlagPictures(pictures, TCountries(nullptr));
    EXPECT_EQ(pictures.Count(), 0);
}

// Filling the list for a tournament paints no badge; each is painted when first drawn or asked for, once,
// at the list's size, and a new fill forgets the pictures of the tournament before.
TEST(FlagPicturesTest, ABadgeIsPaintedWhenFirstDrawnAndOnlyOnce)
{
    TImageList pictures(21, 14);
    int made = 0;
    pictures.SetPictures(3, [&made](int index) {
        ++made;
        return FlagBadgePicture(index == 1 ? QStringLiteral("NED") : QStringLiteral("GBR"), 42, 28);
    });
    EXPECT_EQ(pictures.Count(), 3);
    EXPECT_EQ(made, 0);
    QPixmap canvasPicture(21, 14);
    canvasPicture.fill(Qt::transparent);
    {
        QPainter canvas(&canvasPicture);
        pictures.Draw(canvas, 0, 0, 1);
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pictures.Picture(1).size(), QSize(21, 14));
    EXPECT_EQ(canvasPicture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              pictures.Picture(1).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(made, 1) << "a badge drawn before is not painted again";
    EXPECT_TRUE(pictures.Picture(3).isNull());
    EXPECT_EQ(made, 1);

    TCountries countries(nullptr);
    TCountry* country = countries.Add();
    country->FCode = QStringLiteral("BEL");
    country->FImageIndex = 0;
    FillCountryFlagPictures(pictures, countries);
    ASSERT_EQ(pictures.Count(), 1);
    EXPECT_EQ(pictures.Picture(0).toImage(), FlagBadgePicture(QStringLiteral("BEL"), 21, 14).toImage());
    EXPECT_EQ(made, 1);
}

} // namespace
