// The structure file the settings file's ExternalFeed switch asks for beside the Zizevizero RI feed: where it
// goes, what it holds, and that a failed write leaves the former file whole.
#include "tests/network/ui/DisplayFeedFixture.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <csignal>
#include <sys/resource.h>

namespace {

// Just enough of a document tree to look elements up.
struct TNode {
    QString Name;
    QXmlStreamAttributes Attributes;
    std::vector<TNode> Children;

    // A missing attribute reads as an empty string, just like an empty one; Has tells the two
    // apart.
    QString Attribute(const char* name) const { return Attributes.value(QLatin1String(name)).toString(); }
    bool Has(const char* name) const { return Attributes.hasAttribute(QLatin1String(name)); }
    // The pointers lead into Children and hold only while the tree is not changed or destroyed.
    std::vector<const TNode*> All(const char* name) const
    {
        std::vector<const TNode*> found;
        for (const TNode& child : Children)
            if (child.Name == QLatin1String(name))
                found.push_back(&child);
        return found;
    }
    const TNode& First(const char* name) const
    {
        // A missing element gives this shared empty node, so that chained calls such as
        // First("SCHEDULE").First("DAY") end in empty attributes and a failed expectation rather
        // than a crash.
        static const TNode none;
        const auto found = All(name);
        return found.empty() ? none : *found.front();
    }
};

// Expects the reader on a start element and reads up to its end element, going down into each
// child. Text between the elements is skipped.
bool ReadNode(QXmlStreamReader& xml, TNode& node)
{
    node.Name = xml.name().toString();
    node.Attributes = xml.attributes();
    while (xml.readNextStartElement()) {
        // The child is added first and filled in place. The reference stays valid, because the
        // recursion only adds to the child's own list.
        node.Children.emplace_back();
        if (!ReadNode(xml, node.Children.back()))
            return false;
    }
    // The loop ends both at the closing element and at a syntax error, so only the reader's error
    // state tells whether the node is complete.
    return !xml.hasError();
}

bool Parse(const QByteArray& document, TNode& root)
{
    QXmlStreamReader xml(document);
    return xml.readNextStartElement() && ReadNode(xml, root);
}

class DisplayStructureFileTest : public DisplayFeedTest {
  protected:
    void TearDown() override
    {
        // The switch outlives the test object, so it is turned off here. Otherwise sends of later
        // tests would still write to a temporary folder that is gone.
        SetTournamentStructureFile(false, QString());
        DisplayFeedTest::TearDown();
    }
    QString FileIn(const QTemporaryDir& dir) const { return dir.filePath(QStringLiteral("tournamentstructure.xml")); }
    // A file that can't be opened and an empty one both give an empty array, so the tests also
    // check that the file exists or how large it is.
    static QByteArray Read(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// While alive, a write that makes a file larger than the limit fails as a full disk would.
class TScopedFileSizeLimit {
  public:
    explicit TScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        // By default SIGXFSZ ends the process. With the signal ignored, the write past the limit
        // returns an error that the code under test can handle.
        FHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FSaved;
        // Only the soft limit is lowered. The hard limit stays, so that an ordinary process may
        // raise the soft one again in the destructor. The limit holds for the whole process, so
        // the scope should be kept short.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FHandler);
    }

  private:
    rlimit FSaved{};
    void (*FHandler)(int) = nullptr;
};

TEST_F(DisplayStructureFileTest, EverySendWritesTheFileIntoTheConfiguredFolderOnlyWhileTheSwitchIsOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With the automatic update off and no host, no display gets anything, so the file is shown to
    // depend on its own switch alone.
    Configuration().UpdateCableNews = false;
    TScopedDisplayOptions::Use({}, 13333);

    SetTournamentStructureFile(false, dir.path());
    SendTournamentTV();
    EXPECT_FALSE(QFile::exists(FileIn(dir)));

    SetTournamentStructureFile(true, dir.path());
    EXPECT_EQ(TournamentStructureFileName(), FileIn(dir));
    SendTournamentTV();
    // No events are processed in between, so the file must be there by the time SendTournamentTV
    // returns.
    ASSERT_TRUE(QFile::exists(FileIn(dir)));
    EXPECT_EQ(Read(FileIn(dir)), TournamentStructureDocument(*T));
}

TEST_F(DisplayStructureFileTest, TheFileHoldsTheEventsWithTheirDrawsAndTheDaysWithTheirMatches)
{
    // The apostrophe and the ampersand have to come back unchanged from the parser, which fails if
    // the ampersand is written unescaped.
    Players[0]->FName = QStringLiteral("O'Brien & Sons");
    TNode root;
    ASSERT_TRUE(Parse(TournamentStructureDocument(*T), root));
    EXPECT_EQ(root.Name, "TOURNAMENT");
    const TNode& event = root.First("EVENTS").First("EVENT");
    EXPECT_EQ(event.Attribute("ID"), "1");
    EXPECT_EQ(event.Attribute("Name"), "Men's Singles");
    const TNode& entry = event.First("ENTRIES").First("ENTRY");
    EXPECT_EQ(entry.Attribute("Name1"), Players[0]->FormatName());
    EXPECT_TRUE(entry.Attribute("Name1").contains("O'Brien & Sons"));
    EXPECT_FALSE(entry.Has("Country1")) << "no country";
    EXPECT_FALSE(entry.Has("Name2")) << "no second player";
    const TNode& draw = event.First("DRAWS").First("DRAW");
    EXPECT_EQ(draw.Attribute("DrawSize"), "8");
    EXPECT_EQ(draw.Attribute("Stage"), "1");
    const TNode* finished = nullptr;
    // The match is looked up by its ID, so the test does not depend on the order of the matches in
    // the draw.
    for (const TNode* m : draw.First("Matches").All("MATCH"))
        if (m->Attribute("ID") == "100")
            finished = m;
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->Attribute("IsMatch"), "true");
    const auto sets = finished->First("SETS").All("SET");
    ASSERT_EQ(sets.size(), 1u);
    // The three attributes are joined into one text: set 1, six games to three, gives 163.
    EXPECT_EQ(sets[0]->Attribute("nr") + sets[0]->Attribute("t1") + sets[0]->Attribute("t2"), "163");

    const TNode& day = root.First("SCHEDULE").First("DAY");
    EXPECT_EQ(day.Attribute("Y") + "-" + day.Attribute("M") + "-" + day.Attribute("D"), "2025-12-10");
    QStringList times;
    for (const TNode* m : day.First("MATCHES").All("MATCH"))
        times << m->Attribute("ID") + "@" + m->Attribute("Hour") + ":" + m->Attribute("Minute");
    // The order of the matches within the day is not part of this test, so the list is sorted.
    // Hours and minutes are written without leading zeros, as in 9:0.
    times.sort();
    EXPECT_EQ(times, (QStringList{"100@9:0", "101@11:0", "102@12:0"}));
}

TEST_F(DisplayStructureFileTest, AFailedWriteLeavesTheFormerFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetTournamentStructureFile(true, dir.path());
    ASSERT_TRUE(WriteTournamentStructureFile());
    const QByteArray former = Read(FileIn(dir));
    // The former file must be well above the limit of 100 bytes set below, so that writing a
    // similar document is sure to hit it.
    ASSERT_GT(former.size(), 200);

    // The data changes first, so that a file replaced in spite of the failure would differ from
    // the former one.
    T->ClubName = QStringLiteral("Changed");
    Players[0]->FName = QStringLiteral("Changed");
    {
        // The inner block lifts the limit again before the checks, so that only the write under
        // test runs into it.
        TScopedFileSizeLimit limit(100);
        EXPECT_FALSE(WriteTournamentStructureFile());
    }
    EXPECT_EQ(Read(FileIn(dir)), former);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tournamentstructure.xml")})
        << "nothing half-written is left beside it";
}

} // namespace
