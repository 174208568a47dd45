/*
 * Checks the window that lists a player's matches and the report that prints them for several
 * players. Matches are first created in the tournament; for the window, MatchesToPlay gathers them
 * into a list that SetPlayer hands over before FillList builds the rows. The report takes a player
 * list through Init and any options after it, and is then either laid out in pages by Prepare or
 * sent to an export filter. The tests read back rows, colours, page texts and the tournament's
 * callbacks.
 */
#include "players/matches/PlayerMatches.h"
#include "players/matches/ReportPlayerMatches.h"

#include "tests/players/entries/EntryDialogsFixture.h"

#include <QAction>
#include <QTreeWidget>

namespace {
// The texts a report hands to an export, in order.
class TRecordingExportFilter : public TQRExportFilter {
  public:
    void AddText(const TQRExportText& text) override { Texts << text.Text; }
    QStringList Texts;
};

// Ann carries an address for the report test, and the helpers give a player matches at chosen
// times.
class PlayerMatchesTest : public EntryDialogsTest {
  protected:
    void SetUp() override
    {
        EntryDialogsTest::SetUp();
        Ann = NewPlayer(QStringLiteral("Lee"), gdWomen);
        // The report prints the street on a line of its own and joins postal code and city, giving
        // "1234 Town".
        Ann->FAddress = QStringLiteral("Main Street 1");
        Ann->FPostalCode = QStringLiteral("1234");
        Ann->FCity = QStringLiteral("Town");
    }
    // A match of the player in a new singles event, at that moment.
    TMatch* PlaysAt(TPlayer* player, const QString& event, TDateTime when)
    {
        // The event takes the player's gender, and so does the opponent created below. Each call
        // makes a new opponent, so the given player is the only one who can have two matches at
        // the same time. C++ leaves open which of the two Enter calls runs first, so nothing may
        // rely on the order of the entries.
        TEvent* e = AddEvent(event, player->FGender);
        return MatchAt(e, Enter(e, player), Enter(e, NewPlayer(QStringLiteral("Opp ") + event, player->FGender)),
                       when);
    }
    // Pages are counted from 1, and the report must have been prepared before its pages can be
    // read.
    static QStringList PageTexts(const TQuickRep& report, int page)
    {
        QStringList texts;
        for (const TCanvasOp* op : report.QRPrinter().Page(page).Texts())
            texts << op->Text;
        return texts;
    }
    TPlayer* Ann;
};
} // namespace

TEST_F(PlayerMatchesTest, ClashingMatchesAreRedAndTheCaptionNamesThePlayer)
{
    TMatch* singles = PlaysAt(Ann, QStringLiteral("Singles"), May(2, 10));
    TMatch* plate = PlaysAt(Ann, QStringLiteral("Plate"), May(2, 10));
    // Four hours after the other two, which both start at 10 on the same day, so this one is the
    // match without a clash.
    TMatch* later = PlaysAt(Ann, QStringLiteral("Consolation"), May(2, 14));
    TMatchList matches;
    Ann->MatchesToPlay(&matches, false, false);
    // The rows follow the order of this list, so row n is later compared with GetMatch(n).
    matches.Sort();
    ASSERT_EQ(matches.Count(), 3);
    TfrmPlayerMatches d;
    d.SetPlayer(Ann, &matches);
    d.FillList();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Matches of Ann Lee"));
    ASSERT_EQ(d.lvMatch->topLevelItemCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const TMatch* m = matches.GetMatch(row);
        // Singles and Plate start at the same moment, so their order among themselves is not
        // assumed: each row looks up its match and derives the expected mark from it.
        EXPECT_EQ(d.IsMarked(row), m == singles || m == plate) << row;
        EXPECT_EQ(d.lvMatch->topLevelItem(row)->foreground(1).color(),
                  (m == later) ? QColor(Qt::black) : QColor(Qt::red));
        EXPECT_EQ(d.lvMatch->topLevelItem(row)->text(5), m->PlayTimeAsString());
        // Without court or location the cells stay empty.
        EXPECT_TRUE(d.lvMatch->topLevelItem(row)->text(6).isEmpty());
        EXPECT_TRUE(d.lvMatch->topLevelItem(row)->text(7).isEmpty());
    }
    // Nothing was selected by the test, so filling the list must itself select the first row.
    EXPECT_EQ(d.SelectedMatch(), matches.GetMatch(0));
}

TEST_F(PlayerMatchesTest, ShowDrawAndShowMatchGoThroughTheTournamentAndClose)
{
    TMatch* match = PlaysAt(Ann, QStringLiteral("Singles"), May(2, 10));
    TMatchList matches;
    Ann->MatchesToPlay(&matches, false, false);
    TMatch* shownInDraw = nullptr;
    TMatch* shown = nullptr;
    // Both handlers write into local variables by reference, so they may be called only while this
    // test is running.
    T->FOnShowMatchInDraw = [&](TMatch* m) { shownInDraw = m; };
    T->FShowMatchEvent = [&](TMatch* m) { shown = m; };
    {
        TfrmPlayerMatches d;
        d.SetPlayer(Ann, &matches);
        d.FillList();
        d.tbShowDraw->trigger();
        EXPECT_EQ(shownInDraw, match);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        // The first window has already closed with Accepted, so the second action gets a window of
        // its own.
        TfrmPlayerMatches d;
        d.SetPlayer(Ann, &matches);
        d.FillList();
        d.tbShowMatch->trigger();
        EXPECT_EQ(shown, match);
    }
    // No row: nothing happens and the window stays.
    TMatchList none;
    TfrmPlayerMatches empty;
    empty.SetPlayer(Ann, &none);
    empty.FillList();
    // The block above left the match in here; without the reset a call and no call could not be
    // told apart.
    shown = nullptr;
    // -1 is neither Accepted nor Rejected, so closing the window either way would change it.
    empty.setResult(-1);
    empty.tbShowMatch->trigger();
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(empty.result(), -1);
    EXPECT_EQ(empty.lvMatch->topLevelItemCount(), 0);
}

TEST_F(PlayerMatchesTest, TheReportPrintsEachPlayersBlock)
{
    PlaysAt(Ann, QStringLiteral("Singles"), May(2, 10));
    PlaysAt(Ann, QStringLiteral("Plate"), May(2, 12));
    TPlayer* bob = NewPlayer(QStringLiteral("Bay"));
    TPlayerList players;
    players.Add(Ann);
    players.Add(bob);
    {
        TqrPlayerMatches report;
        report.Init(&players);
        // Prepare returns the number of pages. By default both players share one.
        ASSERT_EQ(report.Prepare(), 1);
        const QStringList texts = PageTexts(report, 1);
        // The column header appears once although there are two players, because Bay has no
        // matches.
        EXPECT_EQ(texts.count(QStringLiteral("Event")), 1) << texts.join('|').toStdString();
        // Each match row prints one "-", so counting them counts the rows, here Ann's two.
        EXPECT_EQ(texts.count(QStringLiteral("-")), 2);
        EXPECT_FALSE(texts.contains(QStringLiteral("Main Street 1")));
    }
    {
        // Each player's block is headed with his name.
        TqrPlayerMatches report;
        report.Init(&players);
        TRecordingExportFilter filter;
        // The export is run directly after Init, without a Prepare of the test's own.
        report.ExportToFilter(filter);
        EXPECT_TRUE(filter.Texts.contains(QStringLiteral("Matches of  ") + Ann->FormatName()))
            << filter.Texts.join('|').toStdString();
        EXPECT_TRUE(filter.Texts.contains(QStringLiteral("Matches of  ") + bob->FormatName()));
    }
    {
        TqrPlayerMatches report;
        report.Init(&players);
        // Options have to be set before Prepare, which lays out the pages.
        report.OnePlayerPerPage = true;
        report.ShowAddress = true;
        ASSERT_EQ(report.Prepare(), 2);
        const QStringList first = PageTexts(report, 1);
        EXPECT_TRUE(first.contains(QStringLiteral("Main Street 1")));
        EXPECT_TRUE(first.contains(QStringLiteral("1234 Town")));
        EXPECT_EQ(first.count(QStringLiteral("-")), 2);
        // The player without matches: the header and the address block, no rows.
        const QStringList second = PageTexts(report, 2);
        EXPECT_TRUE(second.contains(bob->FLName()));
        EXPECT_FALSE(second.contains(QStringLiteral("Event")));
        EXPECT_FALSE(second.contains(QStringLiteral("-")));
    }
}

TEST_F(PlayerMatchesTest, ABlockThatDoesNotFitStartsANewPage)
{
    // A TDateTime counts days, so 1/48 is half an hour: the 20 matches run from 8:00 to 17:30
    // without sharing a start time.
    for (int i = 0; i < 20; ++i)
        PlaysAt(Ann, QStringLiteral("E%1").arg(i), May(2, 8) + i / 48.0);
    TPlayer* bob = NewPlayer(QStringLiteral("Bay"));
    for (int i = 0; i < 20; ++i)
        PlaysAt(bob, QStringLiteral("F%1").arg(i), May(3, 8) + i / 48.0);
    TPlayerList players;
    players.Add(Ann);
    players.Add(bob);
    TqrPlayerMatches report;
    report.Init(&players);
    // OnePlayerPerPage is not set, so the second page comes from lack of room for 40 rows, not
    // from the change of player.
    ASSERT_EQ(report.Prepare(), 2);
    // Bob's block moved whole to page 2.
    const QStringList second = PageTexts(report, 2);
    EXPECT_EQ(second.count(QStringLiteral("-")), 20);
    // With 20 rows on each page, neither block was split.
    EXPECT_EQ(PageTexts(report, 1).count(QStringLiteral("-")), 20);
}
