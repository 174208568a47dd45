// Sheets laid out from layout templates: the reading rules of the template text, and the progressive
// knock-out templates of the system data archive, which the skeleton reader reads as well.
#include "tests/controls/DrawDesignerDump.h"

#include "foundation/Archive.h"
#include "foundation/ArchiveGraphic.h"
#include "model/draws/DrawGenerator.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Folders.h"
#include "tests/support/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <set>

namespace {

// Feeds semicolon-separated template text to the designer and compares the columns, rows, captions
// and widths it lays out. The first group of tests writes small templates by hand to pin down
// single reading rules. The second packs the three checked-in templates into a temporary archive,
// reads them back through the program folder and holds the sheet against the matches the draw
// generator makes from the same text. The last test takes the whole way, from RenderDraw through
// the tournament's template event to the archive.
TStringList TemplateOf(const QStringList& lines)
{
    return TStringList(lines);
}

// Fields are found by position, counted from 0: planning number 1, column 6, row 7, caption 9 and
// width 10. The names themselves are not needed, as the file test gets by with a heading of two
// fields.
const QString TemplateHeading = QStringLiteral("Kind;Planning;Source1;Source2;WinnerTo;LoserTo;Column;Row;Label;Caption;Width");

// The name has a backslash while SetUp adds the files with a forward slash, so both spellings have
// to lead to the same archive member.
QString ArchiveTemplateName(int size)
{
    return QStringLiteral("drawtemplates\\ProgressiveKnockout%1.csv").arg(size);
}

// ZJSYS.DAT holding the checked-in draw templates, in the program's folder for the test's time.
class TemplateArchiveTest : public ::testing::Test {
  protected:
    // The archive is finished with ProcessChanges before the program folder points to it. That
    // setting lies outside the fixture and would outlast it, so TearDown takes it back before Dir
    // deletes the folder.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        TArchive archive;
        archive.New(QDir(Dir.path()).filePath(QString::fromLatin1(SystemArchiveName)));
        for (const int size : {8, 16, 32})
            archive.AddFile(build_paths::SourceDir() + QStringLiteral("/data"),
                            QStringLiteral("drawtemplates/ProgressiveKnockout%1.csv").arg(size));
        archive.ProcessChanges();
        SetProgramFolder(Dir.path());
    }
    void TearDown() override { SetProgramFolder(QString()); }

    QTemporaryDir Dir;
};

} // namespace

TEST(DrawDesignerTemplate, OnlyTheLinesAfterTheHeadingAreLaidOut)
{
    // The third text is a valid entry line, but as the first line of the text it is taken for the
    // heading and skipped.
    for (const QStringList& text : {QStringList(), QStringList({TemplateHeading}),
                                    QStringList({"Entry;3001;;;;;2;5;;Heading"})}) {
        TDrawDesigner d;
        d.RenderFromStrings(TemplateOf(text));
        EXPECT_EQ(d.Columns.Count(), 0) << text.join('|').toStdString();
    }
}

TEST(DrawDesignerTemplate, EntryLinesPlaceTheirLinesByColumnRowAndPlanningNumber)
{
    // The kind is read without regard to case, and a kind such as Note is passed over. The ">"
    // stands on the odd numbers 3001 and 2001, the upper lines of their pairs, and not on 3002 or
    // 0. The label field shows up in neither caption.
    TDrawDesigner d;
    d.RenderFromStrings(TemplateOf({TemplateHeading, "Entry;3001;4001;4002;2001;2003;3;3;label;Places 1-4",
                                    "entry;3002;4003;4004;2001;2003;3;7;;", "ENTRY;2001;3001;3002;;;1;5;;",
                                    "Note;1001;;;;;0;1;;", "Entry;x;;;;;y;z;;"}));
    // Column 3 makes columns 0 to 3; a number that cannot be read is 0, so that line lands in column 0.
    EXPECT_EQ(DumpColumns(d), QStringList({"0@0", "2001@5>", "", "3001@3>[Places 1-4] 3002@7"}));
    for (const TDrawDesignerColumn* column : d.Columns)
        for (const TDrawLine* line : column->DrawLines()) {
            EXPECT_EQ(line->BracketID(), 0);
            EXPECT_TRUE(line->CaptionRight().isEmpty());
        }
    EXPECT_EQ(d.MaxRow(), 7);
}

TEST(DrawDesignerTemplate, AQuotedCaptionKeepsItsSeparatorAndACaptionItsBlanks)
{
    // Numbers may have blanks around them, so " 2004" is still 2004, while the blanks of a caption
    // are kept as part of its text.
    TDrawDesigner d;
    d.RenderFromStrings(TemplateOf({TemplateHeading, "Entry;2003;;;;;0;2;;\"Places; 3-4\"",
                                    "Entry; 2004;;;;;0;4;; Places 3-4 "}));
    EXPECT_EQ(DumpColumn(d, 1), "2003@2>[Places; 3-4] 2004@4[ Places 3-4 ]");
}

TEST(DrawDesignerTemplate, ColumnWidthsMayComeBeforeTheColumnsLines)
{
    TDrawDesigner d;
    d.RenderFromStrings(TemplateOf({TemplateHeading, "Colwidth;;;;;;2;;;;90", "Entry;1001;;;;;1;2;;",
                                    "colwidth;1001;;;;;1;;;;wide"}));
    // The width line for column 2 comes first and already creates columns 0 to 2. Column 0 has no
    // width line and keeps the default of 160; the unreadable "wide" counts as 0 and replaces the
    // default of column 1.
    ASSERT_EQ(d.Columns.Count(), 3);
    EXPECT_EQ(d.Columns.Items(0)->Width(), 160);
    EXPECT_EQ(d.Columns.Items(1)->Width(), 0);
    EXPECT_EQ(d.Columns.Items(2)->Width(), 90);
}

TEST(DrawDesignerTemplate, ALineWithTooFewFieldsStopsTheLayoutAndKeepsTheLinesBefore)
{
    for (const char* shortLine : {"Entry;3002;;;;;0;4;", "Colwidth;;;;;;0;;;"}) {
        TDrawDesigner d;
        EXPECT_THROW(d.RenderFromStrings(TemplateOf({TemplateHeading, "Entry;3001;;;;;0;2;;", shortLine,
                                                     "Entry;3003;;;;;0;6;;"})),
                     EListError)
            << shortLine;
        EXPECT_EQ(DumpColumns(d), QStringList({"3001@2>"})) << shortLine;
        EXPECT_EQ(d.Columns.Items(0)->Width(), 160);
    }
    // A negative column is no column.
    TDrawDesigner d;
    EXPECT_THROW(d.RenderFromStrings(TemplateOf({TemplateHeading, "Entry;3001;;;;;-1;2;;"})), EListError);
}

TEST(DrawDesignerTemplate, ATemplateFileIsReadInItsOwnEncoding)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("sheet.csv"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The byte order mark tells the reader that the text is UTF-8, so C3 A9 arrives as one
    // character. In the literal, \xBF ends before the K only because K is no hex digit; a heading
    // starting with A to F would be drawn into the escape.
    file.write("\xEF\xBB\xBFKind;Planning\r\nEntry;2001;;;;;1;3;;Finale \xC3\xA9\r\n");
    file.close();
    TDrawDesigner d;
    d.RenderFromFile(name);
    EXPECT_EQ(DumpColumns(d), QStringList({"", QStringLiteral("2001@3>[Finale \u00E9]")}));
    EXPECT_THROW(d.RenderFromFile(dir.filePath(QStringLiteral("missing.csv"))), EFOpenError);
}

// Both readers take the same archive member: the sheet shows exactly the rows the draw is made of.
TEST_F(TemplateArchiveTest, EachTemplateLaysOutTheRowsTheSkeletonReaderReads)
{
    for (const int size : {8, 16, 32}) {
        SCOPED_TRACE(size);
        TStringList text;
        LoadStringsFromArchive(text, ArchiveTemplateName(size));
        // An empty text would make both readers return nothing and the comparisons below agree, so
        // the test stops here first.
        ASSERT_GT(text.Count(), size);
        TDrawGenerator skeleton;
        skeleton.ReadFromStrings(text);
        TDrawDesigner d;
        d.RenderFromStrings(text);

        std::set<int> rows;
        for (const TDBMatch* m : skeleton.DBMatches)
            rows.insert(m->Planning());
        // The multiset keeps duplicates. Equal sets show that no row is missing or extra, and
        // equal sizes that no planning number is laid twice.
        std::multiset<int> lines;
        for (const TDrawDesignerColumn* column : d.Columns)
            for (const TDrawLine* line : column->DrawLines())
                lines.insert(line->Planning());
        EXPECT_EQ(std::set<int>(lines.begin(), lines.end()), rows);
        EXPECT_EQ(lines.size(), rows.size());
        // One column per level, each holding all places of its level; the entry column is wider.
        EXPECT_EQ(d.Columns.Count(), size == 8 ? 4 : (size == 16 ? 5 : 6));
        EXPECT_EQ(LineCounts(d), std::vector<int>(size_t(d.Columns.Count()), size));
        // A column without a width line is 160 wide, so the 180 has to come from the template.
        EXPECT_EQ(d.Columns.Items(0)->Width(), 180);
        EXPECT_EQ(d.Columns.Items(1)->Width(), 160);
    }
}

// Each match of the sheet is a pair of neighbouring lines joined by a connector, its winner between them
// in the next column, and every play-off for the places below starts a captioned section of its own.
TEST_F(TemplateArchiveTest, TheTemplatesPlayOffEveryPlace)
{
    for (const int size : {8, 16, 32}) {
        SCOPED_TRACE(size);
        TStringList text;
        LoadStringsFromArchive(text, ArchiveTemplateName(size));
        TDrawGenerator skeleton;
        skeleton.ReadFromStrings(text);
        TDrawDesigner d;
        d.RenderFromStrings(text);

        struct Place {
            int Column;
            int Index;
            const TDrawLine* Line;
        };
        // Each planning number is mapped to its column and its index there, so that neighbours can
        // be checked by index. The line pointers belong to d and hold only for this pass of the
        // loop.
        std::map<int, Place> places;
        QStringList captions;
        for (int c = 0; c < d.Columns.Count(); ++c) {
            const TDrawLines& lines = d.Columns.Items(c)->DrawLines();
            for (int i = 0; i < lines.Count(); ++i) {
                places[lines.Items(i)->Planning()] = {c, i, lines.Items(i)};
                if (i > 0) {
                    EXPECT_LT(lines.Items(i - 1)->Row(), lines.Items(i)->Row()) << lines.Items(i)->Planning();
                }
                if (!lines.Items(i)->CaptionLeft().isEmpty())
                    captions << lines.Items(i)->CaptionLeft();
            }
        }
        // Two matches can have the same pair of sources, one for the winners and one for the
        // losers: 3001 and 3002 may feed both 2001 and 2003. The smaller number is the winner's,
        // so 2001 is kept. Entry lines have no source and are left out.
        std::map<std::pair<int, int>, int> winnerOf;
        for (const TDBMatch* m : skeleton.DBMatches)
            if (m->Source1() != 0) {
                auto [it, added] = winnerOf.emplace(std::pair(m->Source1(), m->Source2()), m->Planning());
                if (!added)
                    it->second = std::min(it->second, m->Planning());
            }
        for (const auto& [sources, winner] : winnerOf) {
            // at() throws for a planning number that is not on the sheet, where operator[] would
            // add an empty place with a null line.
            const Place& top = places.at(sources.first);
            const Place& bottom = places.at(sources.second);
            const Place& w = places.at(winner);
            EXPECT_EQ(bottom.Column, top.Column) << winner;
            EXPECT_EQ(bottom.Index, top.Index + 1) << winner;
            EXPECT_TRUE(top.Line->FrameRight()) << winner;
            EXPECT_EQ(w.Column, top.Column + 1) << winner;
            EXPECT_GT(w.Line->Row(), top.Line->Row()) << winner;
            EXPECT_LT(w.Line->Row(), bottom.Line->Row()) << winner;
        }
        // Playing off all places takes size / 2 brackets, and only the main one has no caption: 3
        // for 8 lines, 7 for 16, 15 for 32. Captions are gathered column by column, so 5-8 comes
        // before 3-4.
        EXPECT_EQ(captions.size(), size / 2 - 1);
        for (const QString& caption : captions)
            EXPECT_TRUE(caption.startsWith(QStringLiteral("Position "))) << caption.toStdString();
        if (size == 8) {
            EXPECT_EQ(captions, QStringList({"Position 5-8", "Position 3-4", "Position 7-8"}));
        }
    }
}

TEST_F(TemplateArchiveTest, AProgressiveKnockoutTakesItsTemplateThroughTheTournamentsEvent)
{
    TTournament t;
    TDraw* draw = t.Draws->Add();
    draw->FDrawType = dtProgressiveKnockout;
    draw->FDrawSize = 16;
    TDrawDesigner unhandled;
    // Without a handler for the event the sheet stays empty and nothing is thrown. This has to run
    // before FOnReadDrawTemplate is set below.
    unhandled.RenderDraw(draw, odMain, 1);
    EXPECT_EQ(unhandled.Columns.Count(), 0);

    t.FOnReadDrawTemplate = [](TDraw* aDraw, TStringList* list) {
        if (aDraw->FDrawType == dtProgressiveKnockout &&
            (aDraw->FDrawSize == 8 || aDraw->FDrawSize == 16 || aDraw->FDrawSize == 32))
            LoadStringsFromArchive(*list, ArchiveTemplateName(aDraw->FDrawSize));
    };
    TDrawDesigner d;
    // A leftover count is put in first, so the 0 afterwards shows that RenderDraw resets it and
    // that template lines are not counted as brackets.
    d.BracketID = 5;
    d.RenderDraw(draw, odMain, 1);
    EXPECT_EQ(d.BracketID, 0);
    EXPECT_EQ(d.FDrawType, dtProgressiveKnockout);
    TStringList text;
    LoadStringsFromArchive(text, ArchiveTemplateName(16));
    TDrawDesigner expected;
    expected.RenderFromStrings(text);
    EXPECT_EQ(DumpColumns(d), DumpColumns(expected));
    EXPECT_EQ(LineCounts(d), std::vector<int>(5, 16));

    // The handler is still set but leaves the list empty for a size of 64, which gives an empty
    // sheet as well.
    draw->FDrawSize = 64;
    TDrawDesigner none;
    none.RenderDraw(draw, odMain, 0);
    EXPECT_EQ(none.Columns.Count(), 0);
}
