// The command document to the television displays and when it is handed to the feed's sender.
#include "foundation/Configuration.h"
#include "network/TVCommand.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The UpdateCableNews switch and the sender are shared by the whole process, so the fixture saves
// the switch before each test and puts it back afterwards, also when an expectation has failed.
class TVCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { FSaved = Configuration().UpdateCableNews; }
    void TearDown() override
    {
        // A test's sender may hold a reference to a list local to the test body, which is gone by
        // now. A send through it from a later test would write to a dead object.
        SetTVCommandSender({});
        Configuration().UpdateCableNews = FSaved;
    }
    bool FSaved = false;
};

TEST_F(TVCommandTest, TheDocumentHasThreeLinesWithEmptyParametersLeftEmpty)
{
    EXPECT_EQ(TVCommandText(QStringLiteral("LIVEDRAW"), QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("12")),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
              "<COMMAND DISPLAY=\"LIVEDRAW\" PARAMETER1=\"3\" PARAMETER2=\"7\" PARAMETER3=\"12\">\r\n"
              "</COMMAND>\r\n");
    EXPECT_EQ(TVCommandText(QStringLiteral("PROFILE"), QStringLiteral("5")),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
              "<COMMAND DISPLAY=\"PROFILE\" PARAMETER1=\"5\" PARAMETER2=\"\" PARAMETER3=\"\">\r\n"
              "</COMMAND>\r\n");
    // A value with markup characters cannot break the element.
    EXPECT_TRUE(TVCommandText(QStringLiteral("A\"<B>")).contains(QStringLiteral("DISPLAY=\"A&quot;&lt;B&gt;\"")));
}

TEST_F(TVCommandTest, NothingIsSentWhileTheFeedIsOffOrHasNoSender)
{
    QStringList sent;
    Configuration().UpdateCableNews = true;
    SendTournamentTVCommand(QStringLiteral("PROFILE"), QStringLiteral("1")); // no sender: nothing, no crash
    // From here on the sender is present and only the switch blocks the send, so each of the two
    // conditions is tested alone.
    SetTVCommandSender([&sent](const QString& document) { sent << document; });
    Configuration().UpdateCableNews = false;
    SendTournamentTVCommand(QStringLiteral("PROFILE"), QStringLiteral("1"));
    EXPECT_TRUE(sent.isEmpty());
    Configuration().UpdateCableNews = true;
    SendTournamentTVCommand(QStringLiteral("PROFILE"), QStringLiteral("1"));
    // Exactly one document also shows that the two blocked calls were dropped and not kept for
    // later.
    EXPECT_EQ(sent, QStringList{TVCommandText(QStringLiteral("PROFILE"), QStringLiteral("1"))});
}

} // namespace
