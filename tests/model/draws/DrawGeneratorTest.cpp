// Knock-out and round-robin skeletons, the row collection, and skeletons read from text templates.
#include "tests/support/DrawSkeleton.h"
#include "tests/support/BuildPaths.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lines first..last of a level, each feeding row (p + 1) div 2 of the level above.
SkRows Lines(int level, int count, int loserBase = 0)
{
    SkRows rows;
    // Row 5 of level 4 is 4005 and feeds 3003. Both sources are 0 because nothing comes before a
    // line.
    for (int p = 1; p <= count; ++p)
        rows.push_back(
            {level * 1000 + p, 0, 0, (level - 1) * 1000 + (p + 1) / 2, loserBase ? loserBase + (p + 1) / 2 : 0});
    return rows;
}

// Keeps the order of the parts, which matters: the expected rows are compared in sequence, not as
// a set.
SkRows Concat(std::initializer_list<SkRows> parts)
{
    SkRows all;
    for (const SkRows& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Each literal becomes one line of the list. Callers supply the header line themselves, since the
// reader skips the first line whatever it holds.
TStringList ListOf(std::initializer_list<const char*> lines)
{
    TStringList list;
    for (const char* l : lines)
        list.Add(QString::fromLatin1(l));
    return list;
}

} // namespace

// A planning number is level * 1000 + position, with the final at level 1. Row p takes its pair
// from positions 2p - 1 and 2p one level down: 3003 comes from 4005 and 4006 and sends its winner
// to 2002. The fields are planning, two sources, winner's target and loser's target.
TEST(DrawGenerator, EliminationOfEightLines)
{
    const SkRows expected = Concat({{{1001, 2001, 2002, 0, 0},
                                     {2001, 3001, 3002, 1001, 0},
                                     {2002, 3003, 3004, 1001, 0},
                                     {3001, 4001, 4002, 2001, 0},
                                     {3002, 4003, 4004, 2001, 0},
                                     {3003, 4005, 4006, 2002, 0},
                                     {3004, 4007, 4008, 2002, 0}},
                                    Lines(4, 8)});
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeElimination(8); }), expected);
}

// The number of levels comes from the logarithm, so any size ends up as a full power of two. One
// line is a lone final without sources.
TEST(DrawGenerator, EliminationSizesFollowTheRoundedLogarithm)
{
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeElimination(1); }), SkRows({{1001, 0, 0, 0, 0}}));
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeElimination(2); }),
              SkRows({{1001, 2001, 2002, 0, 0}, {2001, 0, 0, 1001, 0}, {2002, 0, 0, 1001, 0}}));
    // 12 rounds up to 16 lines, 5 down to 4.
    const SkRows twelve = Generate([](TDrawGenerator& g) { g.MakeElimination(12); });
    // 16 + 8 + 4 + 2 + 1 rows.
    EXPECT_EQ(twelve.size(), 31u);
    EXPECT_EQ(RowsBetween(twelve, 5001, 5999), Lines(5, 16));
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeElimination(5); }).size(), 7u);
}

// Each place has its own row, so 1001 and 1002 share the pair 2001 and 2002, one taking its winner
// and the other its loser. Losers of the pair 3001 and 3002 go to 2003, and 2003 and 2004 then
// play for 1003 and 1004.
TEST(DrawGenerator, ProgressiveWithFourPlacesPlayedOff)
{
    const SkRows expected = Concat({{{1001, 2001, 2002, 0, 0},
                                     {1002, 2001, 2002, 0, 0},
                                     {1003, 2003, 2004, 0, 0},
                                     {1004, 2003, 2004, 0, 0},
                                     {2001, 3001, 3002, 1001, 1002},
                                     {2002, 3003, 3004, 1001, 1002},
                                     {2003, 3001, 3002, 1003, 1004},
                                     {2004, 3003, 3004, 1003, 1004},
                                     {3001, 4001, 4002, 2001, 2003},
                                     {3002, 4003, 4004, 2001, 2003},
                                     {3003, 4005, 4006, 2002, 2004},
                                     {3004, 4007, 4008, 2002, 2004}},
                                    Lines(4, 8)});
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeProgressive(8, 1, 4, 0); }), expected);
}

TEST(DrawGenerator, QualifyingDrawOfSixteenWithFourQualifiersAndPlayOff)
{
    // The four qualifiers end at 3001 to 3004, whose targets are 0. Positions 1 to 4 are therefore
    // absent at levels 1 and 2, where only places 5 to 8 are still played.
    SkRows expected = {{1005, 2005, 2006, 0, 0},       {1006, 2005, 2006, 0, 0},       {1007, 2007, 2008, 0, 0},
                       {1008, 2007, 2008, 0, 0},       {2005, 3005, 3006, 1005, 1006}, {2006, 3007, 3008, 1005, 1006},
                       {2007, 3005, 3006, 1007, 1008}, {2008, 3007, 3008, 1007, 1008}, {3001, 4001, 4002, 0, 0},
                       {3002, 4003, 4004, 0, 0},       {3003, 4005, 4006, 0, 0},       {3004, 4007, 4008, 0, 0},
                       {3005, 4001, 4002, 2005, 2007}, {3006, 4003, 4004, 2005, 2007}, {3007, 4005, 4006, 2006, 2008},
                       {3008, 4007, 4008, 2006, 2008}};
    // Level 4 feeds both halves of level 3: row 4003 takes 5005 and 5006, sends its winner to 3002
    // and its loser to 3006.
    for (int p = 1; p <= 8; ++p)
        expected.push_back({4000 + p, 5000 + 2 * p - 1, 5000 + 2 * p, 3000 + (p + 1) / 2, 3004 + (p + 1) / 2});
    const SkRows lines = Lines(5, 16);
    expected.insert(expected.end(), lines.begin(), lines.end());
    const SkRows rows = Generate([](TDrawGenerator& g) { g.MakeProgressive(16, 4, 8, 0); });
    // Levels 1 to 5 hold 4, 4, 8, 8 and 16 rows.
    EXPECT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows, expected);
}

TEST(DrawGenerator, ProgressiveEdgeCases)
{
    // Without play-off and with one winner it is the plain tree, for every offered size.
    for (int size = 1; size <= 512; size *= 2) {
        // Two fresh generators, so that neither result holds rows of an earlier size.
        TDrawGenerator a, b;
        a.MakeProgressive(size, 1, 0, 0);
        b.MakeElimination(size);
        EXPECT_EQ(RowsOf(a.DBMatches), RowsOf(b.DBMatches)) << size;
    }

    // Ceil instead of Round: 12 lines give widths 12, 6, 3, 1, 0 and no final.
    const SkRows twelve = Generate([](TDrawGenerator& g) { g.MakeProgressive(12, 1, 0, 0); });
    // 12 + 6 + 3 + 1 rows, where MakeElimination rounds the same size up to a tree of 31.
    EXPECT_EQ(twelve.size(), 22u);
    EXPECT_EQ(FindRow(twelve, 1001), nullptr);
    // The winner's target is 0 because level 1 has no row to take it.
    EXPECT_EQ(RowsBetween(twelve, 2000, 2999), SkRows({{2001, 3001, 3002, 0, 0}}));
    EXPECT_EQ(RowsBetween(twelve, 5001, 5999).size(), 12u);

    // Two places played off: the final and the runner-up's place share their sources.
    const SkRows two = Generate([](TDrawGenerator& g) { g.MakeProgressive(8, 1, 2, 0); });
    // The 15 rows of the plain tree and one more, 1002.
    EXPECT_EQ(two.size(), 16u);
    EXPECT_EQ(RowsBetween(two, 1001, 2999), SkRows({{1001, 2001, 2002, 0, 0},
                                                    {1002, 2001, 2002, 0, 0},
                                                    {2001, 3001, 3002, 1001, 1002},
                                                    {2002, 3003, 3004, 1001, 1002}}));

    // Three places: 1003 exists, the fourth place and its level-2 row 2004 do not.
    const SkRows three = Generate([](TDrawGenerator& g) { g.MakeProgressive(8, 1, 3, 0); });
    // An ASSERT, because the pointer is dereferenced next.
    ASSERT_NE(FindRow(three, 1003), nullptr);
    // The second source is still named although row 2004 is not made, so a source number alone
    // does not prove that its row exists.
    EXPECT_EQ(*FindRow(three, 1003), (SkRow{1003, 2003, 2004, 0, 0}));
    EXPECT_NE(FindRow(three, 2003), nullptr);
    EXPECT_EQ(FindRow(three, 2004), nullptr);
    EXPECT_EQ(FindRow(three, 1004), nullptr);

    // An end size of 3 is reached at the first level at least that wide: four qualifying finals.
    const SkRows ends = Generate([](TDrawGenerator& g) { g.MakeProgressive(16, 3, 0, 0); });
    // Widths grow 1, 2, 4 from the final down, and 4 is the first that reaches 3; levels 1 and 2
    // are left out and the finals have no target.
    EXPECT_TRUE(RowsBetween(ends, 1, 2999).empty());
    EXPECT_EQ(
        RowsBetween(ends, 3001, 3999),
        SkRows(
            {{3001, 4001, 4002, 0, 0}, {3002, 4003, 4004, 0, 0}, {3003, 4005, 4006, 0, 0}, {3004, 4007, 4008, 0, 0}}));

    // A play-off above the draw size gives eight rows a level; positions above 4 are never targets.
    const SkRows wide = Generate([](TDrawGenerator& g) { g.MakeProgressive(4, 1, 8, 0); });
    // Four lines make three levels, each widened to the play-off's eight rows.
    EXPECT_EQ(wide.size(), 24u);
    // The remainder by 1000 is the position within a level; 0 means no link and is allowed.
    for (const SkRow& r : wide)
        for (int target : {r.WinnerTo, r.LoserTo})
            EXPECT_TRUE(target == 0 || target % 1000 <= 4) << r;

    // The offset moves every number but leaves missing links at 0.
    const SkRows shifted = Generate([](TDrawGenerator& g) { g.MakeProgressive(8, 1, 0, 5000); });
    ASSERT_EQ(shifted.size(), 15u);
    // 1001 becomes 6001 and its sources 7001 and 7002, while the final's two targets stay 0 rather
    // than turning into 5000.
    EXPECT_EQ(shifted.front(), (SkRow{6001, 7001, 7002, 0, 0}));
    EXPECT_EQ(shifted.back(), (SkRow{9008, 0, 0, 8004, 0}));
}

// MakeProgressive alone of the makers called here adds to what is there, which lets several draws
// be built in one collection. The offset of 100000 keeps their numbers apart.
TEST(DrawGenerator, ProgressiveAppendsWhileOtherMakersStartEmpty)
{
    TDrawGenerator g;
    g.MakeElimination(2);
    g.MakeProgressive(2, 1, 0, 100000);
    // Three rows from each call.
    EXPECT_EQ(g.DBMatches.Count(), 6);
    g.MakeQualifying(8, 2);
    // 8 + 4 + 2 rows; the six from before are gone.
    EXPECT_EQ(g.DBMatches.Count(), 14);
    g.MakeRoundRobin(2, 1);
    EXPECT_EQ(RowsOf(g.DBMatches),
              SkRows({{1000, 0, 0, 0, 0}, {2000, 0, 0, 0, 0}, {2001, 2000, 1000, 0, 0}, {1002, 1000, 2000, 0, 0}}));
}

TEST(DrawGenerator, QualifyingCutsTheTreeAtTheQualifyingFinals)
{
    // The end size is doubled level by level, 3, 6, 12, which makes 21 rows. MakeProgressive
    // treats an end of 3 differently: it widens to four finals and gives them no target.
    const SkRows rows = Generate([](TDrawGenerator& g) { g.MakeQualifying(16, 3); });
    EXPECT_EQ(rows.size(), 21u);
    // The rows they feed are not generated: only doubled end sizes are.
    EXPECT_EQ(RowsBetween(rows, 3001, 3999),
              SkRows({{3001, 4001, 4002, 2001, 0}, {3002, 4003, 4004, 2001, 0}, {3003, 4005, 4006, 2002, 0}}));
    EXPECT_EQ(RowsBetween(rows, 4001, 4999).size(), 6u);
    EXPECT_EQ(RowsBetween(rows, 5001, 5999), Lines(5, 12));

    // For ends that are powers of two the makers agree row for row, up to an end as large as the
    // draw.
    for (int size = 2; size <= 512; size *= 2)
        for (int end = 1; end <= size; end *= 2) {
            TDrawGenerator a, b;
            a.MakeQualifying(size, end);
            b.MakeProgressive(size, end, 0, 0);
            EXPECT_EQ(RowsOf(a.DBMatches), RowsOf(b.DBMatches)) << size << "/" << end;
        }
}

TEST(DrawGenerator, KnockOutFaults)
{
    // One faulty call with the exception it must raise and the number of rows it leaves behind.
    struct Case {
        const char* name;
        std::function<void(TDrawGenerator&)> make;
        bool rangeError;
        int rowsLeft; // the row that was there stays only with the appending maker
    };
    const Case cases[] = {
        {"elimination 0", [](TDrawGenerator& g) { g.MakeElimination(0); }, false, 0},
        {"elimination -4", [](TDrawGenerator& g) { g.MakeElimination(-4); }, false, 0},
        {"qualifying 0", [](TDrawGenerator& g) { g.MakeQualifying(0, 1); }, false, 0},
        {"progressive 0", [](TDrawGenerator& g) { g.MakeProgressive(0, 1, 4, 0); }, false, 1},
        {"end above size", [](TDrawGenerator& g) { g.MakeProgressive(4, 8, 0, 0); }, true, 1},
    };
    for (const Case& c : cases) {
        TDrawGenerator g;
        // A planted row shows whether a maker emptied the collection before raising. It also shows
        // that MakeProgressive raises before it adds anything, as the count stays 1.
        g.DBMatches.Add(77, 0, 0, 0, 0);
        // EXPECT_THROW needs its exception type at compile time, so the table's flag has to choose
        // between two statements.
        if (c.rangeError)
            EXPECT_THROW(c.make(g), ERangeError) << c.name;
        else
            EXPECT_THROW(c.make(g), EInvalidOp) << c.name;
        EXPECT_EQ(g.DBMatches.Count(), c.rowsLeft) << c.name;
    }
    // An end size below 1 means one winner rather than a search that never ends.
    TDrawGenerator a, b;
    a.MakeQualifying(8, 0);
    b.MakeQualifying(8, 1);
    EXPECT_EQ(RowsOf(a.DBMatches), RowsOf(b.DBMatches));
}

TEST(DrawGenerator, RoundRobinCrossTable)
{
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeRoundRobin(4, 1); }), SkRows({{1000, 0, 0, 0, 0},
                                                                                   {2000, 0, 0, 0, 0},
                                                                                   {3000, 0, 0, 0, 0},
                                                                                   {4000, 0, 0, 0, 0},
                                                                                   {2001, 2000, 1000, 0, 0},
                                                                                   {3001, 3000, 1000, 0, 0},
                                                                                   {4001, 4000, 1000, 0, 0},
                                                                                   {1002, 1000, 2000, 0, 0},
                                                                                   {3002, 3000, 2000, 0, 0},
                                                                                   {4002, 4000, 2000, 0, 0},
                                                                                   {1003, 1000, 3000, 0, 0},
                                                                                   {2003, 2000, 3000, 0, 0},
                                                                                   {4003, 4000, 3000, 0, 0},
                                                                                   {1004, 1000, 4000, 0, 0},
                                                                                   {2004, 2000, 4000, 0, 0},
                                                                                   {3004, 3000, 4000, 0, 0}}));

    const SkRows twice = Generate([](TDrawGenerator& g) { g.MakeRoundRobin(5, 2); });
    // 5 lines and 2 cycles of 5 * 4 pairings.
    EXPECT_EQ(twice.size(), 45u);
    // Column 6 starts the second cycle: every other line meets line 1 again.
    EXPECT_EQ(RowsBetween(twice, 2006, 2006), SkRows({{2006, 2000, 1000, 0, 0}}));
    EXPECT_EQ(FindRow(twice, 1006), nullptr);
    EXPECT_NE(FindRow(twice, 4010), nullptr);

    struct Count {
        int size, doubles;
        size_t rows;
    };
    // With 0 cycles only the lines are left; sizes of 0 and below give no rows and raise nothing,
    // unlike the knock-out makers. Six lines twice give 6 + 2 * 6 * 5 = 66.
    for (const Count& c : {Count{1, 1, 1}, Count{3, 0, 3}, Count{0, 1, 0}, Count{-2, 1, 0}, Count{6, 2, 66}})
        EXPECT_EQ(Generate([&](TDrawGenerator& g) { g.MakeRoundRobin(c.size, c.doubles); }).size(), c.rows)
            << c.size << "x" << c.doubles;
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeRoundRobin(1, 1); }), SkRows({{1000, 0, 0, 0, 0}}));
}

TEST(DrawGenerator, RowsAndTheirCodes)
{
    TDBMatches matches;
    // A row added without arguments has planning number 0 and no links.
    TDBMatch* blank = matches.Add();
    EXPECT_EQ(blank->Planning(), 0);
    EXPECT_EQ(blank->WinnerTo() + blank->LoserTo() + blank->Source1() + blank->Source2(), 0);
    // Sources come before targets in the argument list.
    TDBMatch* first = matches.Add(2001, 3001, 3002, 1001, 1002);
    // A second row with the same number is accepted; the lookup below must still return the
    // earlier one.
    matches.Add(2001, 0, 0, 0, 0);
    EXPECT_EQ(first->Source1(), 3001);
    EXPECT_EQ(first->Source2(), 3002);
    EXPECT_EQ(first->WinnerTo(), 1001);
    EXPECT_EQ(first->LoserTo(), 1002);
    EXPECT_EQ(matches.Items(1), first);
    EXPECT_EQ(matches.ItemByPlanning(2001), first);
    // 0 finds nothing, although the blank row carries that number: it means no row.
    EXPECT_EQ(matches.ItemByPlanning(0), nullptr);
    EXPECT_EQ(matches.ItemByPlanning(9999), nullptr);

    TDrawGenerator g;
    // Both calls append, so the codes are compared across two draws in one collection; the offset
    // keeps the planning numbers distinct.
    g.MakeProgressive(64, 1, 64, 0);
    g.MakeProgressive(8, 1, 0, 200000);
    // Upper-case hexadecimal groups without braces; the anchors make the whole code match, not
    // just a part of it.
    const QRegularExpression format(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    std::set<QString> codes;
    for (const TDBMatch* m : g.DBMatches) {
        EXPECT_TRUE(format.match(m->Code()).hasMatch()) << m->Code().toStdString();
        codes.insert(m->Code());
    }
    // The set drops duplicates, so equal counts mean that no two rows share a code.
    EXPECT_EQ(int(codes.size()), g.DBMatches.Count());
}

TEST(DrawGenerator, ReadFromStrings)
{
    TDrawGenerator g;
    // The first line is skipped unread, as the next call shows: a line that looks like a proper
    // row still adds nothing when it comes first.
    g.ReadFromStrings(ListOf({"Label;Planning;Source1;Source2;WinnerTo;LoserTo"}));
    EXPECT_EQ(g.DBMatches.Count(), 0);
    g.ReadFromStrings(ListOf({"1001;9;9;9;9;9"}));
    EXPECT_EQ(g.DBMatches.Count(), 0);

    // Field 1 is a label; blanks do not separate; a text that is no integer reads 0; planning 0 skips.
    g.ReadFromStrings(ListOf({"header", "Final match;1001;2001;2002;;x", "skipped;0;1;2;3;4", "no number;abc;1;2;3;4",
                              "Semi final 1;2001;3001;3002;1001;1002;extra"}));
    // A second call appends to the rows of the first, and an empty label is accepted. In the list
    // before it, the empty and the x target read 0, and the seventh field is ignored.
    g.ReadFromStrings(ListOf({"header", ";2002;3003;3004;1001;1002"}));
    EXPECT_EQ(RowsOf(g.DBMatches),
              SkRows({{1001, 2001, 2002, 0, 0}, {2001, 3001, 3002, 1001, 1002}, {2002, 3003, 3004, 1001, 1002}}));
    EXPECT_NE(g.DBMatches.Items(0)->Code(), g.DBMatches.Items(1)->Code());

    // A short row or a blank line is the list's index error; rows read before it stay.
    for (const char* bad : {"short;3001;4001;4002;2001", ""}) {
        TDrawGenerator t;
        EXPECT_THROW(t.ReadFromStrings(ListOf({"header", "x;1001;2001;2002;0;0", bad, "y;1002;2001;2002;0;0"})),
                     EListError)
            << bad;
        EXPECT_EQ(RowsOf(t.DBMatches), SkRows({{1001, 2001, 2002, 0, 0}})) << bad;
    }
}

TEST(DrawGenerator, ReadFromTemplateFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("template.csv"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Covers what a real file may bring: a UTF-8 byte order mark before the header, Windows line
    // ends and an accented letter in a label. The last line break must not add a row.
    f.write("\xEF\xBB\xBFLabel;Planning;Source1;Source2;WinnerTo;LoserTo\r\n"
            "Finale \xC3\xA9;1001;2001;2002;0;0\r\n"
            "Semi;2001;0;0;1001;0\r\n");
    // Closing writes out the buffered text, so the reader finds the complete file.
    f.close();

    TDrawGenerator g;
    // These rows must be gone afterwards: unlike ReadFromStrings, ReadFromTemplate starts with an
    // empty collection.
    g.MakeElimination(4);
    g.ReadFromTemplate(name);
    EXPECT_EQ(RowsOf(g.DBMatches), SkRows({{1001, 2001, 2002, 0, 0}, {2001, 0, 0, 1001, 0}}));

    // A file that cannot be opened raises after the rows were emptied.
    EXPECT_THROW(g.ReadFromTemplate(dir.filePath(QStringLiteral("missing.csv"))), EFOpenError);
    EXPECT_EQ(g.DBMatches.Count(), 0);
}

// The progressive knock-out templates packed into the system data archive: every place is played off,
// exactly as the knock-out maker plays off all places of a draw of that size.
TEST(DrawGenerator, CheckedInProgressiveKnockoutTemplates)
{
    // The files are read from the source tree, so a change to a template or to MakeProgressive
    // that is not matched in the other fails here.
    for (int size : {8, 16, 32}) {
        const QString file = build_paths::SourceDir() + QStringLiteral("/data/drawtemplates/ProgressiveKnockout%1.csv").arg(size);
        TDrawGenerator fromFile;
        fromFile.ReadFromTemplate(file);
        TDrawGenerator made;
        // A play-off as large as the draw plays off every place.
        made.MakeProgressive(size, 1, size, 0);
        // The order of the rows counts too, so a template must list them as the maker produces
        // them.
        EXPECT_EQ(RowsOf(fromFile.DBMatches), RowsOf(made.DBMatches)) << size;
        EXPECT_TRUE(StructureFaults(RowsOf(fromFile.DBMatches)).isEmpty()) << size;
    }
}
