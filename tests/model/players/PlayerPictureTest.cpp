// A player's photo is read from the picture folder by member ID, and only from there.
#include "tests/model/ModelFixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

TEST_F(ModelTest, APictureIsReadOnlyFromThePictureFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pics")));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The format is read from the contents, whatever the name says.
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("pics/P1.jpg")), "PNG"));
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("outside.jpg")), "PNG"));
    T->FPictureDir = dir.filePath(QStringLiteral("pics")) + QLatin1Char('/');

    const struct {
        const char* MemberID;
        bool Loaded;
    } cases[] = {
        {"P1", true},
        {"../outside", false},
        {"..\\outside", false},
        {"x/../../outside", false},
        {"missing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.MemberID);
        TPlayer* player = T->Players->Add();
        player->FMemberID = QLatin1String(c.MemberID);
        player->LoadPicture();
        EXPECT_EQ(!player->FPicture->isNull(), c.Loaded);
    }
}

} // namespace
