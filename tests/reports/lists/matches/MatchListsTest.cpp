// The matches per location and the sign-in sheet: the matches chosen, the lines under each play time, the
// winner first, and each player once.
#include "platform/system/Edition.h"
#include "reports/lists/matches/CheckIn.h"
#include "reports/lists/matches/MatchesPerLocation.h"
#include "tests/reports/lists/entries/EntryListFixture.h"
#include "tests/support/PageTexts.h"

namespace {

// Fills the rows one by one so that a test sees each row's bottom line.
class TRowsReport : public TqrMatchesPerLocation {
  public:
    // Reads the flag straight after each fill, because every row goes through the same DetailBand1
    // and the next FillRecord sets it anew. Call Init first, since RecordCount and FillRecord work
    // on the matches handed over there.
    std::vector<bool> BottomLines()
    {
        std::vector<bool> lines;
        for (int i = 0; i < RecordCount(); ++i) {
            FillRecord(i);
            lines.push_back(DetailBand1->Frame.DrawBottom);
        }
        return lines;
    }
};

// T, Location, the days and the courts come from the base fixture, and each test calls BuildGraph
// before it uses them.
class MatchListsTest : public EntryListTest {
  protected:
    // A match of a new event on the court at the time, listed as scheduled.
    TMatch* Scheduled(const QString& event, TPlayer* player, TDateTime at, TCourt* court)
    {
        TMatch* match = MatchInNewEvent(event, player, at);
        match->SetCourt(court);
        match->FPlayTime = at;
        // The check keeps a match from being listed twice if it already stands in
        // ScheduledMatches.
        if (!T->ScheduledMatches->Contains(match))
            T->ScheduledMatches->Add(match);
        return match;
    }
    static TDateTime At(int day, int hour, int minute = 0)
    {
        // A TDateTime counts days, with the time as the fraction, so the sum is one moment: At(1,
        // 12) is 1 May plus 0.5.
        return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, 0, 0);
    }
};

TEST_F(MatchListsTest, MatchesPerLocationKeepTheChosenDaysAndLineEachPlayTime)
{
    BuildGraph();
    GiveFirstNames();
    QList<TMatch*> matches;
    // Three matches share 10:00 on alternating courts (Court1, Court2, Court1), so a line drawn
    // per court instead of per play time would show up in the rows below.
    for (int i = 0; i < 3; ++i)
        matches << Scheduled(QStringLiteral("Ten %1").arg(i), AddPlayer(QStringLiteral("T%1").arg(i), 1), At(1, 10),
                             i % 2 ? Court2 : Court1);
    for (int i = 0; i < 2; ++i)
        matches << Scheduled(QStringLiteral("Eleven %1").arg(i), AddPlayer(QStringLiteral("E%1").arg(i), 1),
                             At(1, 11), Court1);
    // Half an hour before midnight, so the match drops out if the last day's bound is taken as
    // 00:00 of that day.
    TMatch* late = Scheduled(QStringLiteral("Late"), AddPlayer(QStringLiteral("Owl"), 1), At(2, 23, 30), Court1);
    // Side 2 won the late match.
    Decide(late, wnSide2);

    TMatchList firstDay;
    // The same date for both bounds selects that one day: three matches at 10:00 and two at 11:00.
    SelectMatchesPerLocation(*T, *Location, Day1->FDate, Day1->FDate, firstDay);
    ASSERT_EQ(firstDay.Count(), 5);
    TRowsReport report;
    report.Init(&firstDay);
    // Rows 0 to 2 are the 10:00 matches and rows 3 and 4 the 11:00 ones. The line falls under the
    // last row of each time, here rows 2 and 4, so the final row has one too.
    EXPECT_EQ(report.BottomLines(), std::vector<bool>({false, false, true, false, true}));

    TMatchList both;
    SelectMatchesPerLocation(*T, *Location, Day1->FDate, Day2->FDate, both);
    EXPECT_EQ(both.Count(), 6) << "the last day's 23:30 is in";
    TMatchList reversed;
    // A first day after the last day gives an empty list; the bounds are not swapped.
    SelectMatchesPerLocation(*T, *Location, Day2->FDate, Day1->FDate, reversed);
    EXPECT_EQ(reversed.Count(), 0);

    TMatchList lateOnly;
    SelectMatchesPerLocation(*T, *Location, Day2->FDate, Day2->FDate, lateOnly);
    ASSERT_EQ(lateOnly.Count(), 1);
    TqrMatchesPerLocation print;
    print.Init(&lateOnly);
    // The font is set before Prepare, which lays out the page with it.
    print.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(print.Prepare(), 1);
    // Joining all texts into one string lets InOrder check their sequence across separate labels.
    const QString joined = PageTexts(print.QRPrinter(), 1).join(QLatin1Char('|'));
    // Side 2 won, so its text has to come before that of side 1, although the column is headed
    // "Team 1".
    EXPECT_TRUE(InOrder(joined, {QStringLiteral("Matches  Centre"), QStringLiteral("Team 1"),
                                 late->Team2(false, false, true), late->Team1(false, false, true)}))
        << joined.toStdString();
    EXPECT_TRUE(print.lblTeam1->Font.bold());
    const QStringList pages = PdfPages(print);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Event"), QStringLiteral("Score"), QStringLiteral("Owl")}))
        << pages[0].toStdString();
}

// The page header is drawn whole above the column headings, its rule included, so that nothing of it runs
// into the headings or the first row; court names show whole, and a name too long for its column ends in an
// ellipsis. Preview and PDF replay the same page.
TEST_F(MatchListsTest, MatchesPerLocationHeadingsStayBelowThePageHeader)
{
    BuildGraph();
    GiveFirstNames();
    // One name that fits its column and one that doesn't: the first must print whole, the second
    // must end in an ellipsis.
    Court1->FName = QStringLiteral("Court 12");
    Court2->FName = QStringLiteral("Championship Court Number One");
    TMatch* first = Scheduled(QStringLiteral("Seniors Women"), AddPlayer(QStringLiteral("Ann"), 1), At(1, 10), Court1);
    first->FRoundName = QStringLiteral("C-QF");
    Scheduled(QStringLiteral("Seniors Men"), AddPlayer(QStringLiteral("Bob"), 1), At(1, 10), Court2);
    T->FCity = QStringLiteral("Leiden");
    T->FCountry = QStringLiteral("NED");
    T->FLocation = QStringLiteral("Leiden, NED");

    for (int edition : {0, 6}) {
        // Declared before the report, so it is destroyed after it and the edition holds for the
        // whole life of the report.
        const ScopedEdition scoped(edition);
        TMatchList matches;
        SelectMatchesPerLocation(*T, *Location, Day1->FDate, Day1->FDate, matches);
        ASSERT_EQ(matches.Count(), 2);
        TqrMatchesPerLocation report;
        report.Init(&matches);
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        ASSERT_EQ(report.Prepare(), 1);
        const TCanvasRecord& page = report.QRPrinter().Page(1);

        // The pointer leads into the page's own operations, which lets the predicate below
        // recognise this one heading by address rather than by its text.
        const TCanvasOp* heading = FirstText(page, QStringLiteral("Event"));
        ASSERT_NE(heading, nullptr);
        // The column header's own line under the headings is the one thing drawn there before them.
        const double underline = heading->Rect.top() + report.QRPrinter().YSize(report.ColumnHeaderBand1->Height * 10);
        const double headerBottom = BottomBefore(
            page, [heading](const TCanvasOp& op) { return &op == heading; },
            [underline](const TCanvasOp& op) {
                // Both ends must lie within 2 units of the expected height, so only a level line
                // there is left out; any other line of the page header still counts.
                return op.Kind == TCanvasOpKind::Line && qAbs(op.Rect.top() - underline) <= 2 &&
                       qAbs(op.Rect.bottom() - underline) <= 2;
            });
        ASSERT_GT(headerBottom, 0) << "the page header draws before the headings";
        EXPECT_LE(headerBottom, heading->Rect.top() + 0.5)
            << "the page header runs into the headings, edition " << edition;

        EXPECT_EQ(CutTexts(page), QStringList()) << edition;
        bool elided = false;
        // Both ends of the text are tested, so only a shortened form of the long court name
        // counts; U+2026 is the ellipsis character.
        for (const TCanvasOp* op : page.Texts())
            elided = elided || (op->Text.startsWith(QStringLiteral("Champ")) && op->Text.endsWith(QChar(0x2026)));
        EXPECT_TRUE(elided) << edition << PageTexts(report.QRPrinter(), 1).join(QLatin1Char('|')).toStdString();
        const QStringList pdf = PdfPages(report);
        ASSERT_EQ(pdf.size(), 1);
        for (const QString& whole :
             {QStringLiteral("Court 12"), QStringLiteral("C-QF"), QStringLiteral("Seniors Women")})
            EXPECT_TRUE(pdf[0].contains(whole)) << whole.toStdString();
    }
}

TEST_F(MatchListsTest, SignInListsEachPlayerOfAnOpenMatchOnce)
{
    BuildGraph();
    GiveFirstNames();
    // The same player is in two open matches of the day, at 10:00 and 12:00, which would list the
    // name twice if players were collected per match.
    TPlayer* twice = AddPlayer(QStringLiteral("Twice"), 1);
    TMatch* first = Scheduled(QStringLiteral("A"), twice, At(1, 10), Court1);
    TMatch* second = Scheduled(QStringLiteral("B"), twice, At(1, 12), Court2);
    TLocation* north = T->Locations->Add();
    north->FName = QStringLiteral("North");
    TCourt* far = T->Courts->Add();
    // Puts the court, and through it the match played there, at another location than Court1.
    far->SetLocation(north);
    TMatch* elsewhere = Scheduled(QStringLiteral("C"), AddPlayer(QStringLiteral("Away"), 1), At(1, 10), far);
    // It is on the same day as the others, so only its result can keep its players off the sheet.
    TMatch* decided = Scheduled(QStringLiteral("D"), AddPlayer(QStringLiteral("Done"), 1), At(1, 9), Court1);
    Decide(decided, wnSide1);
    // A doubles match lists both partners of each side.
    TMatch* doubles = Scheduled(QStringLiteral("E"), AddPlayer(QStringLiteral("Pair"), 1), At(1, 14), Court1);
    doubles->Entry1()->SetPlayer2(AddPlayer(QStringLiteral("Partner"), 1));

    TMatchList matches;
    // Without a location the matches of all locations are taken, which is why "Away" is expected
    // below.
    SignInMatches(*T, *Day1, nullptr, matches);
    TPlayerList players;
    CollectSignInPlayers(matches, players);
    QStringList names;
    for (const TPlayer* p : players)
        names << p->FName;
    EXPECT_EQ(names.count(QStringLiteral("Twice")), 1);
    EXPECT_TRUE(names.contains(QStringLiteral("Away")));
    EXPECT_TRUE(names.contains(QStringLiteral("Partner")));
    EXPECT_FALSE(names.contains(QStringLiteral("Done")));
    EXPECT_FALSE(names.contains(QStringLiteral("Opponent D")));
    // Sorting a copy and comparing it with the original checks the order in which
    // CollectSignInPlayers leaves the players.
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);

    // Both lists are reused while still filled. The count of 2, for "Away" and the opponent, holds
    // only if each call replaces the old contents.
    SignInMatches(*T, *Day1, north, matches);
    CollectSignInPlayers(matches, players);
    EXPECT_EQ(players.Count(), 2) << "the North match only";

    TqrCheckIn report;
    report.Title = QStringLiteral("Sign In %1").arg(DateToLongDayText(Day1->FDate));
    report.Init(&players);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report.Prepare(), 1);
    const QStringList texts = PageTexts(report.QRPrinter(), 1);
    // The list needs an exact match, so the label must end right after the comma and the space.
    EXPECT_TRUE(texts.contains(QStringLiteral("Away, ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("All players must sign in PERSONALLY on arrival")));

    // A day whose matches are all decided: an empty sheet.
    for (TMatch* m : {first, second, elsewhere, doubles})
        Decide(m, wnSide1);
    // With "D" decided earlier, all five matches of the day now have a result.
    SignInMatches(*T, *Day1, nullptr, matches);
    CollectSignInPlayers(matches, players);
    EXPECT_EQ(players.Count(), 0);
}

TEST_F(MatchListsTest, SignInFillsTheFirstColumnBeforeTheSecond)
{
    BuildGraph();
    TPlayerList players;
    for (int i = 0; i < 60; ++i) {
        // The number is padded to two digits, from Player00 to Player59, so that order by name
        // equals order by number and "Player4" matches only 40 to 49.
        TPlayer* p = AddPlayer(QStringLiteral("Player%1").arg(i, 2, 10, QLatin1Char('0')), 1);
        players.Add(p);
    }
    TqrCheckIn report;
    report.Init(&players);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_GE(report.Prepare(), 1);
    // A value of -1 means not found: the assertion after the loop fails if Player00 is missing
    // from the first page.
    double firstLeft = -1, lastLeft = -1;
    int headings = 0;
    for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts()) {
        if (op->Text == QStringLiteral("Player00, "))
            firstLeft = op->Rect.left();
        // Takes the rightmost left edge among players 40 to 49 and 59, so the test doesn't depend
        // on the exact row at which the first column is full.
        if (op->Text == QStringLiteral("Player59, ") || op->Text.startsWith(QStringLiteral("Player4")))
            lastLeft = std::max(lastLeft, op->Rect.left());
        if (op->Text == QStringLiteral("Name"))
            ++headings;
    }
    ASSERT_GE(firstLeft, 0);
    EXPECT_GT(lastLeft, firstLeft) << "the later players stand in the second column";
    EXPECT_EQ(headings, 2) << "the column header repeats at the top of each column";
}

} // namespace
