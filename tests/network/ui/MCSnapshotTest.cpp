// The tournament snapshot a workstation gets for SENDTOURNAMENTINFO, through the serving endpoint on
// 127.0.0.1: the reply equals the golden snapshot of the fixture; the judo groups come only in judo.
#include "tests/network/ui/MCExchangeFixture.h"
#include "tests/support/BuildPaths.h"

#include <QFile>

namespace {

// One element a line, so that a difference shows as the lines that differ.
QString OneElementALine(QString text)
{
    // Only directly adjoining tags are split: "<a><b>1</b></a>" becomes three lines, "<a>",
    // "<b>1</b>" and "</a>", so an element stays on one line with its text. The parameter is a
    // copy, so the caller's text is unchanged.
    return text.replace(QStringLiteral("><"), QStringLiteral(">\n<"));
}

QString GoldenSnapshot()
{
    QFile file(build_paths::SourceDir() + QStringLiteral("/tests/network/ui/golden/WorkstationSnapshot.xml"));
    // A golden file that can't be opened gives an empty text. The test asserts that the text isn't
    // empty, so a missing file fails there and not as one long difference.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

class MCSnapshotTest : public MCExchangeTest {};

TEST_F(MCSnapshotTest, TheTournamentReplyEqualsTheGoldenSnapshot)
{
    BuildSnapshotFixture();
    Serve();
    const QString golden = GoldenSnapshot();
    // The action text is compared without regard to case once the endpoint's checks have passed.
    for (const char* action : {"SENDTOURNAMENTINFO", "sendTournamentInfo"}) {
        QString reply = Exchange(TZJMCXml(QString::fromUtf8(action), Password, Code));
        // The spelling that was sent is put back to the upper-case one, so that both replies can
        // be compared with the same golden text. For the first spelling this changes nothing.
        reply.replace(QString::fromUtf8(action), QStringLiteral("SENDTOURNAMENTINFO"));
        reply = OneElementALine(reply);
        // With the variable set, the reply is written to the path it holds. This comes before the
        // check on the golden text, so a first golden file can be made while none exists. The
        // comparison below still uses the text read before the loop, so a changed snapshot fails
        // in the run that writes it.
        if (qEnvironmentVariableIsSet("ZJ_WRITE_GOLDEN")) {
            QFile out(QString::fromLocal8Bit(qgetenv("ZJ_WRITE_GOLDEN")));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(reply.toUtf8());
        }
        ASSERT_FALSE(golden.isEmpty());
        EXPECT_EQ(reply, golden) << action;
    }
}

TEST_F(MCSnapshotTest, JudoAloneCarriesTheEventSchedules)
{
    BuildSnapshotFixture();
    TEventSchedule* schedule = T->EventSchedules->Add();
    schedule->FTournamentDay = Day1;
    schedule->FNumCourts = 3;
    TEventScheduleBlock* block = T->EventScheduleBlocks->Add();
    block->SetEventSchedule(schedule);
    block->FStartTime = Day1->FDate + EncodeTime(9, 0, 0, 0);
    // The schedule and its block were added after BuildSnapshotFixture had numbered the records,
    // so the numbering runs once more. The other collections are unchanged and get the same
    // numbers again.
    NumberAll();
    for (TSport sport : {TSport(spTennis), TSport(spJudo)}) {
        T->FSport = sport;
        TZJMCXml reply(QStringLiteral("REPLY"), QString(), Code);
        TXMLNode* tournament =
            reply.AddGroup(reply.AddGroup(reply.XmlRoot(), QStringLiteral("Result")), QStringLiteral("Tournament"));
        // The snapshot is built directly into a reply made here, without an endpoint, so the sport
        // is the one thing that differs between the two passes.
        AddTournamentToMCXml(tournament, reply, Code, TMCSnapshotOptions());
        const bool judo = sport == spJudo;
        EXPECT_EQ((reply.GetGroup(tournament, QStringLiteral("EventSchedules")) != nullptr), judo) << int(sport);
        EXPECT_EQ((reply.GetGroup(tournament, QStringLiteral("EventScheduleBlocks")) != nullptr), judo) << int(sport);
        if (judo) {
            // The collection's group and the record inside it carry the same name, hence the two
            // nested lookups of "EventSchedules".
            TXMLNode* record = reply.GetGroup(reply.GetGroup(tournament, QStringLiteral("EventSchedules")),
                                              QStringLiteral("EventSchedules"));
            ASSERT_TRUE(record);
            EXPECT_EQ(reply.GetItemAsInteger(record, QStringLiteral("TournamentDayID")), Day1->ID());
            EXPECT_EQ(reply.GetItemAsInteger(record, QStringLiteral("NumCourts")), 3);
        }
    }
}

TEST_F(MCSnapshotTest, ATournamentWithoutLocationsHasNoLocationsGroupButAllItsSettings)
{
    // The fixture's tournament is destroyed before the new one is constructed; a plain assignment
    // would have both alive for a moment. From here on the test uses just the new tournament and
    // the player it adds.
    T.reset();
    T = std::make_unique<TTournament>();
    T->Players->Add()->FName = QStringLiteral("Solo");
    TZJMCXml reply(QStringLiteral("REPLY"), QString(), Code);
    TXMLNode* tournament = reply.AddGroup(reply.XmlRoot(), QStringLiteral("Tournament"));
    AddTournamentToMCXml(tournament, reply, Code, TMCSnapshotOptions());
    EXPECT_FALSE((reply.GetGroup(tournament, QStringLiteral("Locations")) != nullptr));
    EXPECT_FALSE((reply.GetGroup(tournament, QStringLiteral("Courts")) != nullptr));
    EXPECT_TRUE((reply.GetGroup(tournament, QStringLiteral("Players")) != nullptr));
    TXMLNode* settings = reply.GetGroup(tournament, QStringLiteral("Settings"));
    ASSERT_TRUE(settings);
    // The count covers the direct children of the settings group, so an item added to or taken
    // from the settings must be followed here.
    EXPECT_EQ(settings->Nodes().Count(), 41);
}

} // namespace
