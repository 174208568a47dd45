/*
 * Checks the application title, the data folder built from it, and the replaceable opener for
 * links and programs. Edition, title and opener are shared by the whole process, so the tests
 * change them through scoped objects or put them back by hand.
 */
#include "platform/system/Folders.h"
#include "platform/system/Edition.h"
#include "tests/support/RecordingOpener.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Folders, TitleFollowsTheEditionUntilSet)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Tennis Brackora"},           {1, "QVF Brackora"},         {2, "QVF Junior Brackora"},
        {5, "Tennis Vendra Brackora"},    {6, "QVF Masters Brackora"}, {7, "QVF Wheelchair Tennis Brackora"},
        {8, "QVF Beach Tennis Brackora"},
    };
    for (const auto& [edition, title] : cases) {
        ScopedEdition e(edition);
        EXPECT_EQ(EditionTitle(edition), QString::fromUtf8(title));
        EXPECT_EQ(ApplicationTitle(), QString::fromUtf8(title)) << edition;
    }
    // A title set by hand wins over the edition's.
    SetApplicationTitle(QStringLiteral("Padel Brackora"));
    EXPECT_EQ(ApplicationTitle(), "Padel Brackora");
    // A null title removes the one set above, so that later tests see the edition's title again.
    SetApplicationTitle(QString());
    EXPECT_EQ(ApplicationTitle(), EditionTitle(Edition()));
}

TEST(Folders, DataFolderIsTheBaseThenMakerThenTitle)
{
    // The test run must set this variable; without it the test stops here.
    const QString base = QDir::cleanPath(qEnvironmentVariable("ZJ_DATA_DIR"));
    ASSERT_FALSE(base.isEmpty());
    EXPECT_EQ(CommonAppDataBase(), base);
    ScopedEdition e(6);
    EXPECT_EQ(CommonAppDataFolder(), base + "/Orvane Lumetry/QVF Masters Brackora");
    // Nested in the first scope; the two are undone in reverse order.
    ScopedEdition general(0);
    EXPECT_EQ(CommonAppDataFolder(), base + "/Orvane Lumetry/Tennis Brackora");
}

TEST(Opener, InstalledOpenerReceivesRequestsAndIsRestored)
{
    IOpener* before = &Opener();
    {
        ScopedOpener opener;
        EXPECT_EQ(&Opener(), &*opener);
        EXPECT_TRUE(Opener().OpenUrl(QUrl(QStringLiteral("https://example.org/"))));
        // The recording opener starts nothing and answers 4242. The blank and the semicolon must
        // arrive inside their own arguments, neither split nor joined.
        EXPECT_EQ(Opener().StartProgram("/bin/prog", {"a b", ";x"}, "/tmp"), 4242);
        ASSERT_EQ(opener->Starts.size(), 1);
        EXPECT_EQ(opener->Starts[0].Arguments, QStringList({"a b", ";x"}));
        EXPECT_EQ(opener->Urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
    }
    EXPECT_EQ(&Opener(), before);
}
