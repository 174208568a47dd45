/*
 * Tests the main window's overview page: the generated start page with its links and pictures, the
 * statistics, schedule and log lists, and the court usage grid and graph. A test writes a
 * tournament file with SQL, opens it through the window or adds objects to the shared FTournament,
 * then rebuilds the page or changes tab and compares what is shown. Changes made in memory appear
 * after such a rebuild or tab change, so the order of these steps matters. Edition, clock, file
 * chooser and launchers are replaced by scoped objects, which keeps each replacement to its own
 * scope.
 */
#include "app/window/OverviewPage.h"
#include "app/tournament/SetupLaunchers.h"
#include "app/window/Main.h"
#include "controls/CourtUsage.h"
#include "database/Datamod.h"
#include "exchange/ui/copies/CopyLaunchers.h"
#include "federation/ui/FederationLaunchers.h"
#include "foundation/ChartImages.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "foundation/OrvaneListview.h"
#include "foundation/VersionInfo.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "scheduling/ui/CourtUsageGraph.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <any>
#include <gtest/gtest.h>

namespace {
class OverviewPageTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The page is looked up through Window at each call because some tests replace the window. A
    // reference kept from here is dangling once Window has been reset.
    TOverviewPage& Overview() const { return *Window->OverviewPage(); }
    QString PageText() const
    {
        // The page is built anew before its text is read, so the text reflects the tournament,
        // edition and settings as they are at this moment.
        Window->ShowOverviewHTML();
        return Overview().HTMLViewer1->PageText();
    }
    // A tournament file with the name and settings, opened.
    void OpenTournament(const QString& name, const QStringList& statements = {})
    {
        // Quotes are doubled for the SQL literal, so a name such as O'Neil is stored as typed. The
        // name goes in first and the caller's statements follow.
        QStringList all = {QStringLiteral("insert into Settings (name, Value) values ('Tournament', '%1')")
                               .arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''")))};
        all << statements;
        // The counter gives each file a name of its own, t1.zj and then t2.zj, so one test can
        // open several tournaments in turn.
        Window->OpenFile(MakeFile(QStringLiteral("t%1.zj").arg(++FFiles), 202501, all), false);
        ASSERT_TRUE(FTournament.Active());
    }
    // Takes names and files in turn, up to three pairs. QList::value() returns an empty string
    // past the end, so a shorter list clears the remaining slots: four strings fill slots 1 and 2
    // and empty slot 3.
    static void SetRecentFiles(const QStringList& namesAndFiles)
    {
        TConfiguration& options = Configuration();
        QString* fields[] = {&options.Tournament1,         &options.TournamentFileName1, &options.Tournament2,
                             &options.TournamentFileName2, &options.Tournament3,         &options.TournamentFileName3};
        for (int i = 0; i < 6; ++i)
            *fields[i] = namesAndFiles.value(i);
    }
    QString ExistingFile(const QString& name) const
    {
        // Opening for writing creates an empty file, and the QFile closes it on return. The recent
        // list needs no more than a file that exists.
        const QString file = FDir.filePath(name);
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        return file;
    }
    // Column 3 holds the description. The texts come in the order shown, so comparing the list
    // checks the sorting as well as the filter.
    QStringList LogDescriptions() const
    {
        QStringList texts;
        for (int i = 0; i < Overview().lvLog->topLevelItemCount(); ++i)
            texts << Overview().lvLog->topLevelItem(i)->text(3);
        return texts;
    }
    static QStringList RowTexts(const QTreeWidgetItem* item)
    {
        QStringList texts;
        for (int i = 0; i < item->columnCount(); ++i)
            texts << item->text(i);
        return texts;
    }
    int FFiles = 0;
    // Held by the fixture so that an edition chosen inside a test lasts beyond the test's own
    // body, while the window made under it still exists.
    std::unique_ptr<ScopedEdition> FEdition;
};

TEST_F(OverviewPageTest, WithoutATournamentOnlyRecentFilesThatExistAreListedInTheirOrder)
{
    const QString first = ExistingFile(QStringLiteral("first.zj"));
    const QString third = ExistingFile(QStringLiteral("third & last.zj"));
    // The middle pair names a file that was never created. Its row must go while the third keeps
    // its own link: the number in "openlast3" is that of the slot and not that of the row shown.
    SetRecentFiles({QStringLiteral("Spring <Open> & Co"), first, QStringLiteral("Gone"),
                    FDir.filePath(QStringLiteral("gone.zj")), QStringLiteral("Autumn"), third});
    const QString page = PageText();
    EXPECT_TRUE(page.contains(QStringLiteral("<li><a href=\"open\">Open Tournament</a></li>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<li><a href=\"new\">Create new tournament</a></li>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<h3>Tournament</h3>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h3>Open a recent tournament</h3>")));
    EXPECT_FALSE(page.contains(QStringLiteral("openlast2")));
    EXPECT_FALSE(page.contains(QStringLiteral("Gone")));
    // Names go into the page escaped.
    const qsizetype one =
        page.indexOf(QStringLiteral("<a href=\"openlast1\">Spring &lt;Open&gt; &amp; Co</a><br>") + first);
    // indexOf() gives -1 for a missing text. Checking that the first position is at least 0 and
    // the second greater proves that both are there and in slot order.
    const qsizetype three = page.indexOf(QStringLiteral("<a href=\"openlast3\">Autumn</a><br>") +
                                         FDir.filePath(QStringLiteral("third &amp; last.zj")));
    EXPECT_GE(one, 0);
    EXPECT_GT(three, one);
    EXPECT_FALSE(page.contains(QStringLiteral("<Open>")));
    // Only the first row's picture cell carries the ten spaces.
    EXPECT_EQ(page.count(QStringLiteral("&nbsp;").repeated(10)), 1);

    // With none left the heading goes too; an entry without a name is not listed.
    SetRecentFiles({QString(), first, QStringLiteral("Gone"), FDir.filePath(QStringLiteral("gone.zj"))});
    const QString none = PageText();
    EXPECT_FALSE(none.contains(QStringLiteral("Open a recent tournament")));
    EXPECT_FALSE(none.contains(QStringLiteral("openlast")));
    // Only the start page can be shown.
    Overview().PageControl3->setCurrentIndex(2);
    // Tab 2 was asked for with no tournament open, and the page went back to tab 0.
    EXPECT_EQ(Overview().PageControl3->currentIndex(), 0);
}

TEST_F(OverviewPageTest, TheEditionChoosesUpdatesInstallPathSupportAndHeader)
{
    // Updates stands for two things that go together here: the link that checks for updates and
    // the line with the installation path. Edition 0 has both and edition 6 has neither.
    struct TCase {
        int Edition;
        bool Updates;
        const char* Header;
        const char* Support;
    } cases[] = {
        {0, true, "url(images\\header_bg.bmp)", "Suggestions for additional features are welcome!"},
        {6, false, "url(qvf\\header_qvf_masters.bmp)",
         "or if you require any other assistance in using QVF Masters Brackora, please contact the QVF Masters "
         "department at <a href=\"mailto:masters@qvf.org\">masters@qvf.org</a> or on <nobr>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edition);
        // The edition holds for one turn of the loop, so the page has to be built inside it.
        ScopedEdition edition(c.Edition);
        const QString page = PageText();
        EXPECT_EQ(page.contains(QStringLiteral("<a href=\"autoupdate\">Check for updates</a>")), c.Updates);
        EXPECT_EQ(page.contains(QStringLiteral("Installation path:<br>")), c.Updates);
        EXPECT_TRUE(page.contains(QLatin1String(c.Header)));
        EXPECT_TRUE(page.contains(QLatin1String(c.Support)));
        EXPECT_TRUE(page.contains(QStringLiteral("<p>Version <b>2025.3</b> ")));
        // The rules are written inside a comment, as older browsers need.
        EXPECT_TRUE(page.contains(QStringLiteral("<style type=\"text/css\">\r\n<!--\r\nbody { ")));
    }
    // The viewer reads the rules all the same: the heading takes the rule's 12 points, not its default size.
    EXPECT_TRUE(Overview().HTMLViewer1->toHtml().contains(QStringLiteral("font-size:12pt")));
}

TEST_F(OverviewPageTest, ATournamentShowsItsTasksDataAndOnlyADateRowWhenItHasDays)
{
    // The name holds characters that mean something in HTML. The page source must have them
    // escaped, while the viewer's plain text must give them back as typed.
    OpenTournament(QStringLiteral("Club <Cup> & Friends"));
    const QString page = PageText();
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Club &lt;Cup&gt; &amp; Friends</h1>")));
    // Below the header picture the viewer shows the name as it is.
    EXPECT_TRUE(Overview().HTMLViewer1->toPlainText().contains(QStringLiteral("Club <Cup> & Friends")));
    EXPECT_TRUE(page.contains(QStringLiteral("<li>View the <a href=\"oops\">order of play</a></li>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<li><a href=\"results\">Send</a> results to the QVF</li>")));
    EXPECT_FALSE(page.contains(QStringLiteral("href=\"open\"")));
    // The expected path is read from the first recent-files slot, so the check passes only while
    // that slot names the file just opened.
    EXPECT_TRUE(page.contains(QStringLiteral("File: <a href=\"openfolder\">") +
                              Configuration().TournamentFileName1.toHtmlEscaped() + QStringLiteral("</a>")));
    EXPECT_FALSE(page.contains(QStringLiteral("Date:")));
    // The federation editions show no fees.
    EXPECT_FALSE(page.contains(QStringLiteral("<h3>Fees</h3>")));
    for (const char* picture : {"stat:players", "stat:entries", "stat:matches", "stat:events", "stat:courts",
                                "stat:days", "donut:matchesscheduled", "donut:matchescompleted"})
        EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"%1\" border=\"0\">").arg(QLatin1String(picture))))
            << picture;

    // The days are added in memory and the page is built again. The row gives the range from the
    // first day to the last, 8 to 10 May, although no day is added for the 9th.
    TTournamentDay* first = FTournament.TournamentDays->Add();
    first->FDate = EncodeDate(2026, 5, 8);
    TTournamentDay* last = FTournament.TournamentDays->Add();
    last->FDate = EncodeDate(2026, 5, 10);
    EXPECT_TRUE(PageText().contains(
        QStringLiteral("<tr><td><b>Date:</b></td><td>%1</td></tr>").arg(DateRangeText(first->FDate, last->FDate))));

    // The general edition's tasks make draws and show the matches.
    ScopedEdition general(0);
    // A string taken earlier still describes the former edition, so the page is built again under
    // the general one before its tasks are compared.
    const QString other = PageText();
    EXPECT_TRUE(other.contains(QStringLiteral("<li>Make <a href=\"makedraw\">draws</a></li>")));
    EXPECT_TRUE(other.contains(QStringLiteral("<li>View all <a href=\"matches\">matches</a></li>")));
    EXPECT_FALSE(other.contains(QStringLiteral("href=\"results\"")));
}

TEST_F(OverviewPageTest, ANegativeAmountDueIsARefundAndNotAnAmountDue)
{
    // The general edition is set before the first page is built because the federation editions
    // leave out the fees section this test reads.
    ScopedEdition general(0);
    OpenTournament(QStringLiteral("Fees"));
    // Without players nothing is owed either way: the section is there, but the refund row is not.
    const QString noRefund = PageText();
    EXPECT_TRUE(noRefund.contains(QStringLiteral("<h3>Fees</h3>")));
    EXPECT_FALSE(noRefund.contains(QStringLiteral("Refund")));

    // Over-discounted: owed 25 back. The other player owes 10 (a payment taken back).
    TPlayer* overpaid = FTournament.Players->Add();
    // This player has no fee and no payment, so the discount of 25 leaves 0 - 25 = -25, a refund
    // of 25. The other has a payment of -10, which leaves 0 - (-10) = 10 due. Netting the two
    // would give -15; the page must instead show 10 as due and 25 as refund, which shows that the
    // sign is judged for each player.
    overpaid->FName = QStringLiteral("Ames");
    overpaid->FDiscount = Currency::FromDouble(25);
    TPlayer* owing = FTournament.Players->Add();
    owing->FName = QStringLiteral("Baker");
    TPayment* reversal = FTournament.Payments->Add();
    reversal->FAmount = Currency::FromDouble(-10);
    // The payment counts against a player only through this link, which puts the 10 on Baker's
    // account.
    reversal->SetPlayer(owing);
    TEntryFormItem* shirt = FTournament.EntryFormItems->Add();
    // Nobody has chosen this item, and its row is still expected, with a count of 0 and an escaped
    // name.
    shirt->FFieldName = QStringLiteral("T-shirt <XL>");

    const QString page = PageText();
    const auto row = [](const char* label, const QString& amount) {
        return QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>").arg(QLatin1String(label), amount);
    };
    EXPECT_TRUE(page.contains(row("Discount", CurrencyToText(Currency::FromDouble(25)))));
    EXPECT_TRUE(page.contains(row("Paid", CurrencyToText(Currency::FromDouble(-10)))));
    EXPECT_TRUE(
        page.contains(row("Amount Due", QStringLiteral("<b>%1</b>").arg(CurrencyToText(Currency::FromDouble(10))))));
    EXPECT_TRUE(page.contains(row("Refund", CurrencyToText(Currency::FromDouble(25)))));
    EXPECT_TRUE(page.contains(row("T-shirt &lt;XL&gt;", QStringLiteral("0"))));
}

TEST_F(OverviewPageTest, EveryPlayerBornOnTodaysDayAndMonthIsABirthday)
{
    // Today is fixed at 14 March 2026, so the birthdays below do not depend on the day the tests
    // run.
    ScopedClock clock(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    OpenTournament(QStringLiteral("Birthdays"));
    // The tournament itself is called "Birthdays", so the search includes the closing tag of the
    // section heading; the bare word would be found in the page title too.
    EXPECT_FALSE(PageText().contains(QStringLiteral("Birthdays</h3>")));
    const struct {
        const char* Name;
        // A value of 0 means that no date of birth is known, and such a player must not be listed.
        // Ames and O'Neil differ in year but share the day and month, while Clark misses by one
        // day.
        TDateTime Born;
    } players[] = {
        {"Ames", EncodeDate(1980, 3, 14)},
        {"O'Neil <Jr>", EncodeDate(1992, 3, 14)},
        {"Clark", EncodeDate(1980, 3, 15)},
        {"Dunn", 0},
    };
    QList<TPlayer*> made;
    for (const auto& p : players) {
        TPlayer* player = FTournament.Players->Add();
        player->FName = QLatin1String(p.Name);
        player->FFirstName = QStringLiteral("Ann");
        player->FDateOfBirth = p.Born;
        made << player;
    }
    // The names are expected in the order the players were added, joined by a comma and each
    // escaped.
    EXPECT_TRUE(
        PageText().contains(QStringLiteral("<h3>Birthdays</h3>\r\n<p>%1, %2</p>")
                                .arg(made[0]->FormatName().toHtmlEscaped(), made[1]->FormatName().toHtmlEscaped())));
}

TEST_F(OverviewPageTest, PicturesAreMadeWhenTheViewerAsksForThem)
{
    OpenTournament(QStringLiteral("Pictures"));
    TEvent* singles = FTournament.Events->Add();
    // The figures are added over both events: 7 + 5 = 12 matches and 2 + 3 = 5 results.
    // FNumScheduled is set to 1 as well, yet the ring for scheduled matches below is expected at
    // 0, because it does not read this field.
    singles->FDrawStats->FNumMatches = 7;
    singles->FDrawStats->FNumResults = 2;
    singles->FDrawStats->FNumScheduled = 1;
    TEvent* doubles = FTournament.Events->Add();
    doubles->FDrawStats->FNumMatches = 5;
    doubles->FDrawStats->FNumResults = 3;
    for (int i = 0; i < 3; ++i)
        FTournament.Players->Add();
    const TOverviewPage& overview = Overview();

    // The expected tile is drawn by the same function the program has for tiles. The comparison
    // therefore covers the size, the ground, the colour, the caption and above all the number, and
    // not how a tile is drawn.
    const auto tile = [](const char* caption, int value) {
        QImage expected(150, 70, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter canvas(&expected);
        DrawStatisticTile(canvas, expected.rect(), QLatin1String(caption), QString::number(value),
                          RGB(0xCF, 0x20, 0x14));
        return expected;
    };
    EXPECT_EQ(overview.HTMLViewer1ImageRequest(QStringLiteral("stat:players")), tile("Players", 3));
    // Mixed case in the name checks that picture names are matched without regard to case.
    EXPECT_EQ(overview.HTMLViewer1ImageRequest(QStringLiteral("STAT:Matches")), tile("Matches", 12));
    EXPECT_EQ(overview.HTMLViewer1ImageRequest(QStringLiteral("stat:events")), tile("Events", 2));
    // The total is fixed at the 12 matches of the two events, so a call gives only the share and
    // the caption.
    const auto donut = [](int value, const char* caption) {
        QImage expected(150, 110, QImage::Format_RGB32);
        expected.fill(Qt::white);
        MakePercentageDonut(expected, value, 12, 42, 8, QLatin1String(caption), RGB(0xCF, 0x20, 0x14));
        return expected;
    };
    EXPECT_EQ(overview.HTMLViewer1ImageRequest(QStringLiteral("donut:matchescompleted")), donut(5, "Completed"));
    // "Scheduled" counts the matches themselves (see the test below); the statistics set here have none.
    QImage noneScheduled(150, 110, QImage::Format_RGB32);
    noneScheduled.fill(Qt::white);
    // Both the value and the total are 0: the tournament has statistics but no match objects. The
    // ring must still be drawn.
    MakePercentageDonut(noneScheduled, 0, 0, 42, 8, QStringLiteral("Scheduled"), RGB(0xCF, 0x20, 0x14));
    EXPECT_EQ(overview.HTMLViewer1ImageRequest(QStringLiteral("Donut:MatchesScheduled")), noneScheduled);
    // Archive pictures by their names; the style rules' addresses come without their backslash.
    const QImage file = overview.HTMLViewer1ImageRequest(QStringLiteral("images\\zjfile_32.bmp"));
    EXPECT_EQ(file.size(), QSize(32, 32));
    EXPECT_FALSE(overview.HTMLViewer1ImageRequest(QStringLiteral("qvfheader_qvf_masters.bmp")).isNull());
    EXPECT_FALSE(overview.HTMLViewer1ImageRequest(QStringLiteral("imagesleftcolumn_bg.bmp")).isNull());
    // What cannot be made leaves its place empty.
    for (const char* source : {"stat:unknown", "donut:other", "images\\missing.bmp"})
        EXPECT_TRUE(overview.HTMLViewer1ImageRequest(QLatin1String(source)).isNull()) << source;
}

// "Scheduled" counts as the schedule list counts its days: a match is scheduled when its play time falls on
// one of the tournament's days. A result alone schedules nothing, so a tournament without days, like one
// with all its results entered by hand, shows none scheduled beside its "0 Days".
TEST_F(OverviewPageTest, TheScheduledShareCountsOnlyMatchesOnTheTournamentsDays)
{
    // The draw has four places. Rows 3001 to 3004 hold the players, 2001 and 2002 are the
    // semi-finals and 1001 is the final, so there are three matches to play.
    QStringList statements = {
        QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
        QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values (1, 'Main Draw', 1, 1, 1)"),
        QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, drawsize) "
                       "values (5, 1, 1, 'Main', 1, 1, 1, 4)")};
    for (int line = 1; line <= 4; ++line)
        statements
            << QStringLiteral("insert into player (id, name, firstname) values (%1, 'Player %1', 'Ann')").arg(10 + line)
            << QStringLiteral("insert into entry (id, event, player1) values (%1, 1, %1)").arg(10 + line)
            << QStringLiteral("insert into playermatch (draw, event, planning, wn, entry) values "
                              "(5, 1, %1, %2, %3)")
                   .arg(3000 + line)
                   .arg(2000 + (line + 1) / 2)
                   .arg(10 + line);
    // The first semi-final was played and entered without ever being given a time.
    statements << QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, wn, entry, winner, "
                                 "team1set1, team2set1) values (5, 1, 2001, 3001, 3002, 1001, 11, 1, 6, 0)")
               << QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, wn) values "
                                 "(5, 1, 2002, 3003, 3004, 1001), (5, 1, 1001, 2001, 2002, 0)");
    OpenTournament(QStringLiteral("Scheduled"), statements);
    const TOverviewPage& overview = Overview();
    const auto donut = [](int value, int total, const char* caption) {
        QImage expected(150, 110, QImage::Format_RGB32);
        expected.fill(Qt::white);
        MakePercentageDonut(expected, value, total, 42, 8, QLatin1String(caption), RGB(0xCF, 0x20, 0x14));
        return expected;
    };
    // The tests on the rings below start from a tournament without days, and the file must not
    // have brought any.
    ASSERT_EQ(FTournament.TournamentDays->Count(), 0);
    // One result in three matches. The four rows that only place a player in the draw are not in
    // the total.
    EXPECT_EQ(overview.HTMLViewer1ImageRequest(QStringLiteral("donut:matchescompleted")), donut(1, 3, "Completed"));
    EXPECT_EQ(overview.HTMLViewer1ImageRequest(QStringLiteral("donut:matchesscheduled")), donut(0, 3, "Scheduled"));

    // The matches are found by planning number, so the test does not rely on the order in which
    // the file loads them.
    TMatch* played = nullptr;
    TMatch* open = nullptr;
    for (TMatch* m : *FTournament.Matches) {
        if (m->FPlanning == 2001)
            played = m;
        if (m->FPlanning == 2002)
            open = m;
    }
    ASSERT_TRUE(played && open);
    ASSERT_TRUE(played->Completed());
    // A time on a day that is none of the tournament's schedules nothing either.
    open->FPlayTime = EncodeDate(2026, 5, 8) + EncodeTime(10, 0, 0, 0);
    // Every figure counts by that one rule: the ring, the statistics list's "Not Scheduled", the schedule
    // list's no-day column and the event's status all see the same two matches waiting for a schedule.
    TEvent* event = FTournament.Events->GetItem(0);
    // Checks one count in every place that shows it. The two matches without a result are the
    // second semi-final and the final, so 2 - notScheduled of them have a schedule. The played
    // semi-final has no time yet and is on neither side of that sum, so this helper holds only
    // until it gets one.
    const auto expectNotScheduled = [&](int notScheduled, TEventStatus status, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(overview.HTMLViewer1ImageRequest(QStringLiteral("donut:matchesscheduled")),
                  donut(2 - notScheduled, 3, "Scheduled"));
        Overview().PageControl3->setCurrentIndex(otStatistics);
        ASSERT_GE(Overview().lvOverview->topLevelItemCount(), 1);
        EXPECT_EQ(Overview().lvOverview->topLevelItem(0)->text(5), QString::number(notScheduled));
        Overview().PageControl3->setCurrentIndex(otSchedule);
        ASSERT_GE(Overview().lvSchedule->topLevelItemCount(), 1);
        // The last column is the total and the one before it holds the matches without a day.
        // Counting from the end finds it whatever the number of day columns.
        const int noDay = Overview().lvSchedule->columnCount() - 2;
        EXPECT_EQ(Overview().lvSchedule->topLevelItem(0)->text(noDay), QString::number(notScheduled));
        // The status and its figures are worked out again here, since the times and days were
        // changed directly in memory.
        event->UpdateStatus();
        EXPECT_EQ(event->FDrawStats->FNumNotScheduled, notScheduled);
        EXPECT_EQ(event->FEventStatus, status);
    };
    // The three calls keep the same play time, 8 May at 10:00, and change the days around it: none
    // at first, then 9 May, then 8 May. Only the last makes the match count, which leaves the
    // final alone without a schedule.
    expectNotScheduled(2, esPartialSchedule, "a time on no day of a tournament without days");
    FTournament.TournamentDays->Add()->FDate = EncodeDate(2026, 5, 9);
    expectNotScheduled(2, esPartialSchedule, "a time on a day the tournament does not have");
    // The existing day is moved instead of a second one being added, so the schedule list keeps a
    // single day column.
    FTournament.TournamentDays->GetItem(0)->FDate = EncodeDate(2026, 5, 8);
    expectNotScheduled(1, esPartialSchedule, "a time on the tournament's day");
    // A played match counts once it has its time on a day; the schedule list shows both on that day.
    played->FPlayTime = EncodeDate(2026, 5, 8) + EncodeTime(9, 0, 0, 0);
    EXPECT_EQ(overview.HTMLViewer1ImageRequest(QStringLiteral("donut:matchesscheduled")), donut(2, 3, "Scheduled"));
    // The schedule tab is already the current one, and setting the same index again sends no
    // change signal. The list has to be refreshed directly.
    Overview().RefreshActiveTab();
    ASSERT_GE(Overview().lvSchedule->topLevelItemCount(), 1);
    // Column 1 is the first day after the event's name, and both semi-finals are now on it.
    EXPECT_EQ(Overview().lvSchedule->topLevelItem(0)->text(1), QStringLiteral("2"));
}

TEST_F(OverviewPageTest, LinksRunTheirCommandsIgnoringCase)
{
    // The code contains a space and an ampersand on purpose: in the address opened below they must
    // appear as %20 and %26.
    OpenTournament(QStringLiteral("Links"),
                   {QStringLiteral("insert into Settings (name, Value) values ('LinkCode', 'A B&1')")});
    FTournament.FWebsite = QStringLiteral("host.example");
    TOverviewPage& overview = Overview();
    QList<int> pages;
    // The handler records the page number asked for, so the three links can be checked without
    // opening the properties window.
    overview.SetTournamentPropertiesHandler([&pages](int page) { pages << page; });

    const std::pair<const char*, int> views[] = {
        {"PLAYERS", viPlayers},  {"roster", viRoster},   {"Draws", viDraws},
        {"oops", viOrderOfPlay}, {"matches", viMatches}, {"makedraw", viDraws},
    };
    // The overview is shown again before each link. Otherwise a link that does nothing could pass
    // because the view it should open was still the active one.
    for (const auto& [href, view] : views) {
        Window->ShowView(viOverview);
        overview.htmlLite1HotSpotClick(QLatin1String(href));
        EXPECT_EQ(Window->ActivePage(), view) << href;
    }
    for (const char* href : {"events", "days", "COURTS"})
        overview.htmlLite1HotSpotClick(QLatin1String(href));
    // One number for each link, in the order clicked: events asks for page 3, days for 4 and
    // courts for 6.
    EXPECT_EQ(pages, QList<int>({3, 4, 6}));

    // From here on the addresses are recorded instead of being opened.
    ScopedOpener opener;
    for (const char* href : {"viewtournament", "ordersms", "ideal", "stripe", "website", "openfolder",
                             "mailto:masters@qvf.org", "nothing", "zj:TournamentClose"})
        overview.htmlLite1HotSpotClick(QLatin1String(href));
    // Nine links are clicked and seven addresses are expected. The unknown link and the one that
    // names a window command open nothing, and the check after this list shows that the command
    // did not close the tournament either.
    EXPECT_EQ(opener->Urls, QList<QUrl>({
                                QUrl(QStringLiteral("http://host.example/sport/tournament.aspx?id=A%20B%261")),
                                QUrl(QStringLiteral("http://host.example/link/redirect.aspx?id=ordersms_en")),
                                QUrl(QStringLiteral("http://host.example/link/redirect.aspx?id=ideal")),
                                QUrl(QStringLiteral("http://host.example/link/redirect.aspx?id=stripe_en")),
                                QUrl(QStringLiteral("http://host.example")),
                                QUrl::fromLocalFile(FDir.path()),
                                QUrl(QStringLiteral("mailto:masters@qvf.org")),
                            }));
    EXPECT_TRUE(FTournament.Active());

    // The page's own links reach the same handler; "Open" asks for a file.
    ScopedFileChooser chooser;
    // The click is sent as the viewer's own signal, so the connection to the handler is tested
    // too. No answer is queued, so the choice counts as cancelled and the current tournament stays
    // open.
    emit overview.HTMLViewer1->anchorClicked(QUrl(QStringLiteral("Open")));
    ASSERT_EQ(chooser->Requests.size(), 1);
    EXPECT_EQ(chooser->Requests[0].Caption, QStringLiteral("Open Tournament"));
    EXPECT_TRUE(FTournament.Active());
    // A failing open is reported, not raised.
    opener->OpenResult = false;
    // Exactly one message is expected in the whole test, which also shows that the links clicked
    // before reported nothing.
    overview.htmlLite1HotSpotClick(QStringLiteral("mailto:masters@qvf.org"));
    EXPECT_EQ(FPrompter->Messages.size(), 1);
}

// The start page's "Publish" link opens "Tournament Online"; "Send results" leads to the federation's results
// command, whose window is not registered: that link says so instead of doing nothing.
TEST_F(OverviewPageTest, LinksToCommandsThatAreNotBuiltSayTheyAreNotAvailable)
{
    OpenTournament(QStringLiteral("Links"));
    TOverviewPage& overview = Overview();
    // The publish link depends on this command having a handler, so a missing one stops the test
    // before the link is tried.
    ASSERT_TRUE(Window->Action(QStringLiteral("InternetPublish"))->HasHandler());
    // Whoever registered the submission window, it is away for this test.
    struct TWithoutResultsWindow {
        // Exchange puts an empty entry in place of the launcher and returns the former one. The
        // destructor puts it back even when a failed ASSERT leaves the test early, so later tests
        // find the registration unchanged.
        std::any Saved = Launchers().Exchange(QVFResultsLauncherName(), std::any());
        ~TWithoutResultsWindow() { Launchers().Exchange(QVFResultsLauncherName(), std::move(Saved)); }
    } withoutWindow;
    // The commands are set up again so that they notice the missing launcher; the next line
    // depends on it.
    Window->InitMenus();
    ASSERT_FALSE(Window->Action(QStringLiteral("TournamentQVFResults"))->isEnabled());
    const QString page = PageText();
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"publish\">Publish</a> this tournament on the web!")));
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"results\">Send</a> results to the QVF")));
    // Earlier messages are dropped so that the count below belongs to the results link alone.
    FPrompter->Messages.clear();
    EXPECT_TRUE(WithModalDialog(
        "frmPublish", [&] { overview.htmlLite1HotSpotClick(QStringLiteral("publish")); },
        [](QDialog* dialog) { EXPECT_EQ(dialog->windowTitle(), "Tournament Online"); }));
    overview.htmlLite1HotSpotClick(QStringLiteral("Results"));
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages[0].endsWith(QStringLiteral("Results\" is not available in this version.")))
        << FPrompter->Messages[0].toStdString();
    EXPECT_TRUE(FTournament.Active());
}

TEST_F(OverviewPageTest, StatisticsAndScheduleListEveryEventAndTheTotal)
{
    OpenTournament(QStringLiteral("Figures"));
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 8);
    TEvent* singles = FTournament.Events->Add();
    singles->FName = QStringLiteral("Men's Singles");
    // Both players are entered in the event but get no match. This accounts for the two figures of
    // 2 in the row below and for the zeros after them.
    for (const char* name : {"Ames", "Baker"}) {
        TPlayer* player = FTournament.Players->Add();
        player->FName = QLatin1String(name);
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(singles);
        entry->SetPlayer1(player);
    }
    TOverviewPage& overview = Overview();
    overview.PageControl3->setCurrentIndex(2);
    // One row for the event and one for the total.
    ASSERT_EQ(overview.lvOverview->topLevelItemCount(), 2);
    // The seniors edition shows neither the minutes nor their average.
    EXPECT_EQ(overview.lvOverview->columnCount(), 10);
    EXPECT_EQ(overview.lvOverview->headerItem()->text(5), QStringLiteral("Not Scheduled"));
    // The entries without a match are not on the exclude list (it holds none here): the column says what it counts.
    EXPECT_EQ(overview.lvOverview->headerItem()->text(2), QStringLiteral("Not in Draw"));
    EXPECT_EQ(RowTexts(overview.lvOverview->topLevelItem(0)),
              QStringList({singles->FullName(), "2", "2", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(RowTexts(overview.lvOverview->topLevelItem(1)).first(), QStringLiteral("Total"));
    EXPECT_FALSE(overview.lvOverview->topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(overview.lvOverview->topLevelItem(1)->icon(0).isNull());
    // The alignment is a set of flags, so the horizontal part is masked out before it is compared.
    EXPECT_EQ(overview.lvOverview->topLevelItem(0)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);

    overview.PageControl3->setCurrentIndex(3);
    QStringList captions;
    for (int i = 0; i < overview.lvSchedule->columnCount(); ++i)
        captions << overview.lvSchedule->headerItem()->text(i);
    // One column for each day stands between the event and the two closing columns. With a single
    // day that makes four.
    EXPECT_EQ(captions,
              QStringList({"Event", FormatDateTime(QStringLiteral("dd/mm"), day->FDate), "Not Scheduled", "Total"}));
    ASSERT_EQ(overview.lvSchedule->topLevelItemCount(), 2);
    // Counts of 0 show empty.
    EXPECT_EQ(RowTexts(overview.lvSchedule->topLevelItem(0)), QStringList({singles->FullName(), "", "", ""}));
}

TEST_F(OverviewPageTest, TheLogFilterIsSearchedForAsTypedNewestFirst)
{
    // The text goes in with the last arg(), so a percent sign in it is not taken for a place to
    // fill. arg() writes a double with six significant digits, which is just enough for times such
    // as 45000.1.
    const auto row = [](double time, int group, const char* text) {
        return QStringLiteral(
                   "insert into log (timestamp, actiongroupid, actionid, description) values (%1, %2, 1, '%3')")
            .arg(time)
            .arg(group)
            .arg(QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''")));
    };
    // The rows are near misses for a search by pattern. If the percent sign or the underscore
    // worked as an SQL wildcard, "100%" would also find "1000 points" and "a_b" would also find
    // "axb". The group numbers 1, 2 and 4 serve the category check further down.
    OpenTournament(QStringLiteral("Log"), {
                                              row(45000.1, 1, "Called O'Brien 100% done"),
                                              row(45000.2, 1, "O'Brien 1000 points"),
                                              row(45000.3, 2, "o'brien 100% again"),
                                              row(45000.4, 4, "axb"),
                                              row(45000.5, 4, "a_b and a\\b"),
                                          });
    TOverviewPage& overview = Overview();
    // The first case also shows that case is ignored, and the second that blanks around the filter
    // are dropped. A filter without a match must leave the list empty.
    struct TCase {
        const char* Filter;
        QStringList Found;
    } cases[] = {
        {"O'Brien 100%", {"o'brien 100% again", "Called O'Brien 100% done"}},
        {"  a_b ", {"a_b and a\\b"}},
        {"a\\b", {"a_b and a\\b"}},
        {"nowhere", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Filter);
        // Setting the text is enough to filter the list; the result is read straight away, without
        // a key press or a wait.
        overview.edtLogFilter->setText(QLatin1String(c.Filter));
        EXPECT_EQ(LogDescriptions(), c.Found);
    }

    // "All" shows every category, the open of the file among them; a category shows its own rows only.
    overview.edtLogFilter->clear();
    // Five inserted rows and the one logged when the file was opened.
    EXPECT_EQ(overview.lvLog->topLevelItemCount(), 6);
    overview.cbLogCategory->setCurrentIndex(overview.cbLogCategory->findData(1));
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice by the user, so the
    // test sends it itself. The same holds for the other combo boxes in these tests.
    emit overview.cbLogCategory->activated(overview.cbLogCategory->currentIndex());
    // The row at 45000.2 comes before the one at 45000.1.
    EXPECT_EQ(LogDescriptions(), QStringList({"O'Brien 1000 points", "Called O'Brien 100% done"}));
    EXPECT_EQ(overview.lvLog->topLevelItem(0)->text(1), LogCategoryName(1));
    overview.cbLogCategory->setCurrentIndex(0);
    emit overview.cbLogCategory->activated(0);
    EXPECT_EQ(overview.lvLog->topLevelItemCount(), 6);
}

TEST_F(OverviewPageTest, ALogRowShowsItsDetailsAndExcelWritesTheWorkbookThroughTheChooser)
{
    // The open of the file is logged before the row below.
    ScopedClock clock(QDateTime(QDate(2020, 1, 1), QTime(9, 0)));
    // The colon and the question mark in the name are there for the export: the file name
    // suggested below must come without them.
    OpenTournament(QStringLiteral("Spring: Open?"),
                   {QStringLiteral("insert into log (timestamp, actiongroupid, actionid, description) values "
                                   "(46000.5, 4, 5, 'first <line>' || char(13) || char(10) || 'second')")});
    TOverviewPage& overview = Overview();
    overview.PageControl3->setCurrentIndex(4);
    ASSERT_GE(overview.lvLog->topLevelItemCount(), 1);
    // The newest entry stands first, so this is the inserted row and not the one logged by the
    // open.
    QTreeWidgetItem* item = overview.lvLog->topLevelItem(0);
    overview.lvLog->setCurrentItem(item);
    EXPECT_EQ(overview.lblLogTime->text(), DateTimeToDisplayText(46000.5));
    EXPECT_EQ(overview.lblLogAction->text(), LogActionName(5));
    // The markup in the description is shown as text, and its carriage return and line feed become
    // a single line break.
    EXPECT_EQ(overview.HTMLViewer3->toPlainText(), QStringLiteral("first <line>\nsecond\n"));

    ScopedFileChooser chooser;
    // The answer has no extension. The workbook is read back as exported.xlsx, so the export has
    // to add it.
    chooser->Answers.push_back(FDir.filePath(QStringLiteral("exported")));
    overview.Excel->click();
    ASSERT_EQ(chooser->Requests.size(), 1);
    EXPECT_EQ(chooser->Requests[0].Kind, QStringLiteral("save"));
    EXPECT_EQ(chooser->Requests[0].Start, QStringLiteral("Log Spring Open"));
    EXPECT_EQ(chooser->Requests[0].Filter, QStringLiteral("XLSX (*.xlsx)"));
    const TWorkbook book = ReadXlsxWorkbook(FDir.filePath(QStringLiteral("exported.xlsx")));
    ASSERT_NE(book.FindSheet(QStringLiteral("Log")), nullptr);
    // The cell keeps the description as stored, with both line end characters and the angle
    // brackets unescaped, unlike the viewer's text above.
    EXPECT_EQ(book.FindSheet(QStringLiteral("Log"))->Text(1, 3), QStringLiteral("first <line>\r\nsecond"));
    // Cancelled: nothing is written.
    overview.Excel->click();
    // The second click finds no answer queued. It is expected to ask once more and then to end
    // without a message.
    EXPECT_EQ(chooser->Requests.size(), 2);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
}

TEST_F(OverviewPageTest, TheCourtUsageTabShowsTheTournamentsCourtsByLocationAndKind)
{
    OpenTournament(QStringLiteral("Courts"));
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 8);
    TOverviewPage& overview = Overview();
    TCourtUsage* grid = overview.findChild<TCourtUsage*>(QStringLiteral("CourtUsage1"));
    ASSERT_TRUE(grid);
    // A tournament is already open, but the grid gets it only when its tab is chosen.
    EXPECT_EQ(grid->Tournament(), nullptr);
    EXPECT_EQ(grid->CourtUsageType(), cuUsed);

    overview.PageControl3->setCurrentIndex(1);
    EXPECT_EQ(grid->Tournament(), &FTournament);
    EXPECT_EQ(grid->Location(), nullptr);
    // The tabs above the grid choose what it counts: 1 is for free courts and 0 for used ones.
    overview.TabSet3->setCurrentIndex(1);
    EXPECT_EQ(grid->CourtUsageType(), cuFree);
    overview.TabSet3->setCurrentIndex(0);
    EXPECT_EQ(grid->CourtUsageType(), cuUsed);

    // A location chosen in the filter plans on its own courts only.
    FTournament.Locations->Add()->FName = QStringLiteral("North Park");
    // The location was added in memory, so the filter has to be filled again before it can be
    // chosen. Entry 0 leaves the grid without a location, and entry 1 is the new park.
    Window->FillLocationFilters();
    ASSERT_GT(overview.cbLocationFilter->count(), 1);
    overview.cbLocationFilter->setCurrentIndex(1);
    emit overview.cbLocationFilter->activated(1);
    ASSERT_TRUE(grid->Location());
    // The combo box keeps the location as a void pointer, so both sides are compared as such.
    EXPECT_EQ(static_cast<void*>(grid->Location()), overview.cbLocationFilter->itemData(1).value<void*>());

    // A closed tournament leaves nothing behind in the grid.
    Window->CloseTournament();
    EXPECT_EQ(grid->Tournament(), nullptr);
    EXPECT_EQ(grid->Location(), nullptr);
}

// Below the grid, the graph shows the day and time slot chosen in the grid, counted for the location chosen.
TEST_F(OverviewPageTest, TheCourtUsageGraphBelowTheGridFollowsItsSlotAndTheLocation)
{
    OpenTournament(QStringLiteral("Graph"));
    FTournament.FCourtAvailability = caByCourtAvailability;
    TLocation* north = FTournament.Locations->Add();
    north->FName = QStringLiteral("North Park");
    // Three courts, of which only the first belongs to North Park. The scale's top is therefore 3
    // for all locations and 1 once the park is chosen.
    for (int i = 1; i <= 3; ++i) {
        TCourt* court = FTournament.Courts->Add();
        court->FName = QString::number(i);
        if (i == 1)
            court->SetLocation(north);
    }
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 8);
    TTournamentDay* second = FTournament.TournamentDays->Add();
    second->FDate = EncodeDate(2026, 5, 9);
    // Both days get the same three times, so a slot taken from the wrong day would have the same
    // hour; the check below compares the objects and not the hours.
    for (TTournamentDay* d : {day, second})
        for (int hour : {9, 10, 11})
            d->FTournamentTimes->Add()->FTime = EncodeTime(hour, 0, 0, 0);
    Window->FillLocationFilters();
    Window->resize(1200, 800);
    Window->show();

    TOverviewPage& overview = Overview();
    auto* graph = overview.findChild<TCourtUsageGraph*>(QStringLiteral("CourtUsageGraph1"));
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->Tournament(), nullptr);
    overview.PageControl3->setCurrentIndex(otCourtUsage);
    // The layout must have placed the grid and the graph before their positions are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(graph->Tournament(), &FTournament);
    ASSERT_TRUE(graph->isVisible());
    // Both positions are converted to the page's coordinates, since each widget measures from its
    // own corner: the graph's top must not lie above the grid's bottom edge.
    EXPECT_GE(graph->mapTo(&overview, QPoint(0, 0)).y(),
              overview.CourtUsage1->mapTo(&overview, QPoint(0, overview.CourtUsage1->height())).y())
        << "below the grid";
    EXPECT_GT(graph->height(), 50);

    // The grid's cell chooses the graph's day and slot; the day's name cell chooses no slot.
    overview.CourtUsage1->SetRow(2);
    // Row 2 leads to the second day and column 3 to the time with index 1, so grid positions are
    // not indexes into the tournament's lists.
    overview.CourtUsage1->SetCol(3);
    EXPECT_EQ(graph->TournamentDay(), second);
    EXPECT_EQ(graph->TournamentTime(), second->FTournamentTimes->GetItem(1));
    overview.CourtUsage1->SetCol(0);
    EXPECT_EQ(graph->TournamentDay(), second);
    EXPECT_EQ(graph->TournamentTime(), nullptr);

    // Its scale counts every court, then the chosen location's only; and it draws the courts it counts.
    int top = 0, step = 0;
    // Both values are filled in by reference; the test checks the top of the scale and leaves the
    // step aside.
    graph->CalculateScale(top, step);
    EXPECT_EQ(top, 3);
    // The copy gives the test pixels of its own, which painting the graph again for North Park
    // cannot change.
    const QImage all = graph->PaintOffScreen().copy();
    // The entry is found by the pointer it stores and must come after entry 0, which stands for no
    // location.
    const int index = overview.cbLocationFilter->findData(QVariant::fromValue(static_cast<void*>(north)));
    ASSERT_GT(index, 0);
    overview.cbLocationFilter->setCurrentIndex(index);
    emit overview.cbLocationFilter->activated(index);
    EXPECT_EQ(graph->Location(), north);
    EXPECT_EQ(overview.CourtUsage1->Location(), north);
    graph->CalculateScale(top, step);
    EXPECT_EQ(top, 1);
    const QImage one = graph->PaintOffScreen().copy();
    EXPECT_NE(all, one);
    const auto greyPixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == QColor(0x7F, 0x7F, 0x7F) ? 1 : 0;
        return n;
    };
    EXPECT_GT(greyPixels(one), 100) << "the capacity line";

    // Closed: nothing of the tournament stays behind in the graph.
    Window->CloseTournament();
    EXPECT_EQ(graph->Tournament(), nullptr);
    EXPECT_EQ(graph->TournamentDay(), nullptr);
    EXPECT_EQ(graph->TournamentTime(), nullptr);
    EXPECT_EQ(graph->Location(), nullptr);
}

// The court usage tab, while shown, counts again after a command changed the courts or times (the tournament
// properties) or the schedule (an imported schedule); another tab shown is left alone.
TEST_F(OverviewPageTest, TheCourtUsageTabShownCountsAgainAfterACommandChangedCourtsTimesOrTheSchedule)
{
    // The general edition, whose Tournament menu imports a schedule.
    FEdition = std::make_unique<ScopedEdition>(0);
    // The old window is destroyed first. Assigning a new one directly would build it while the old
    // one still existed, because the right side is evaluated before the pointer lets go of its
    // window.
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    OpenTournament(QStringLiteral("Usage"),
                   {QStringLiteral("insert into Settings (name, Value) values ('NrTimes', '2')"),
                    QStringLiteral("insert into Settings (name, Value) values "
                                   "('CourtAvailability', '%1')")
                        .arg(caByCourtAvailability)});
    ASSERT_EQ(FTournament.FCourtAvailability, caByCourtAvailability);
    TCourt* first = FTournament.Courts->Add();
    first->FName = QStringLiteral("1");
    // The number of times is set before the day is added, because the loop below fills times 0 and
    // 1 of that day without adding them.
    FTournament.TournamentDays->SetNrOfTimesPerDay(2);
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 8);
    for (int s = 0; s < 2; ++s)
        day->FTournamentTimes->GetItem(s)->FTime = EncodeTime(9 + s, 0, 0, 0);
    Window->ShowView(viOverview);
    TOverviewPage& overview = Overview();
    overview.PageControl3->setCurrentIndex(otCourtUsage);
    TCourtUsage& grid = *overview.CourtUsage1;
    // The capacity is courts multiplied by times: 1 x 2 = 2 here, and 2 x 2 = 4 after the command
    // below has added a court.
    EXPECT_EQ(grid.Capacity, 2);
    EXPECT_EQ(grid.UsedCourts, 0);

    {
        // This launcher takes the place of the properties window: it adds a court and returns true
        // as its result. The block ends its registration before the import is tested.
        TScopedLauncher<TTournamentPropertiesLaunch> properties(TournamentPropertiesLauncher, [this](int) {
            FTournament.Courts->Add()->FName = QStringLiteral("2");
            return true;
        });
        ASSERT_TRUE(Window->Action(QStringLiteral("TournamentProperties"))->Execute());
    }
    EXPECT_EQ(grid.Capacity, 4) << "a court more";

    // A match of two lines.
    TMatch* match = FTournament.Matches->Add();
    // The two added lines have no sources of their own and must not be counted, so the grid shows
    // one court used and not three.
    match->FSource1 = FTournament.Matches->Add();
    match->FSource2 = FTournament.Matches->Add();
    TDateTime imported = day->FDate + EncodeTime(10, 0, 0, 0);
    // The time is captured by reference, so a later change to the variable decides what the next
    // import writes.
    TScopedLauncher<TCopyWindowLauncher> import(QLatin1String(ImportScheduleLauncherName),
                                                [&](QWidget*) { match->FPlayTime = imported; });
    ASSERT_TRUE(Window->Action(QStringLiteral("TournamentImportSchedule"))->Execute());
    EXPECT_EQ(grid.UsedCourts, 1) << "a match scheduled";

    // Another tab shown: the grid waits until its tab is chosen again.
    overview.PageControl3->setCurrentIndex(otStatistics);
    // The second import takes the play time away again. The grid still shows 1 while the
    // statistics tab is open and reaches 0 when its own tab is chosen, which proves that it counts
    // at that moment.
    imported = 0;
    ASSERT_TRUE(Window->Action(QStringLiteral("TournamentImportSchedule"))->Execute());
    EXPECT_EQ(grid.UsedCourts, 1);
    overview.PageControl3->setCurrentIndex(otCourtUsage);
    EXPECT_EQ(grid.UsedCourts, 0);
}

TEST_F(OverviewPageTest, ClosingTheTournamentShowsTheStartPage)
{
    OpenTournament(QStringLiteral("Tabs"));
    TOverviewPage& overview = Overview();
    // A tab other than the first is opened so that the return to tab 0 is caused by the close.
    overview.PageControl3->setCurrentIndex(3);
    EXPECT_EQ(overview.PageControl3->currentIndex(), 3);
    Window->CloseTournament();
    EXPECT_EQ(overview.PageControl3->currentIndex(), 0);
    EXPECT_TRUE(overview.HTMLViewer1->PageText().contains(QStringLiteral("href=\"new\"")));
}
} // namespace

namespace {
// The sport and the first view ask for the start page while the window is made; the page is built at the end
// of it, whether or not the window is ever shown.
TEST_F(OverviewPageTest, AWindowJustMadeHasItsStartPage)
{
    ASSERT_FALSE(Window->isVisible());
    const QString page = Overview().HTMLViewer1->PageText();
    EXPECT_TRUE(page.contains(QStringLiteral("<body"), Qt::CaseInsensitive));
    // The browser's document is checked as well as the page text, so the text must have been
    // loaded into the viewer and not merely kept.
    EXPECT_FALSE(Overview().HTMLViewer1->document()->isEmpty());
}

// Opening a file closes the former one, loads the tournament and shows the views, each of which asks for
// the start page: it is built once, for the tournament just opened.
TEST_F(OverviewPageTest, OpeningAFileBuildsTheStartPageOnceForTheOpenedTournament)
{
    OpenTournament(QStringLiteral("First Open"));
    TOverviewBrowser& viewer = *Overview().HTMLViewer1;
    // Loading one page may send textChanged more than once. The signals of a single build are
    // therefore counted first and serve as the unit for the checks that follow.
    int loads = 0;
    // The connection ends when this object is destroyed. It is declared after the counter and so
    // goes before it, which means the counter is not touched after its end.
    const QObject counting; // ends the count with the test
    QObject::connect(&viewer, &QTextEdit::textChanged, &counting, [&] { ++loads; });
    Window->ShowOverviewHTML();
    const int perPage = loads;
    // With a unit of 0 the comparisons below would hold without proving anything.
    ASSERT_GT(perPage, 0);

    loads = 0;
    OpenTournament(QStringLiteral("Second Open"));
    // Closing the first file, loading the second and showing the views together must cost no more
    // than one build.
    EXPECT_EQ(loads, perPage);
    EXPECT_TRUE(viewer.PageText().contains(QStringLiteral("Second Open")));
    EXPECT_FALSE(viewer.PageText().contains(QStringLiteral("First Open")));

    // Outside an open every request is served at once.
    loads = 0;
    Window->ShowOverviewHTML();
    Window->ShowOverviewHTML();
    EXPECT_EQ(loads, 2 * perPage);
}
} // namespace

namespace {
// Pixels of a tennis ball's yellow.
int BallPixels(const QImage& picture)
{
    int pixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The comparison counts as 1 or 0. Full yellow (255, 255, 0) passes, while white fails
            // on its blue of 255 and a strong red fails on its green.
            const QColor c = picture.pixelColor(x, y);
            pixels += c.green() > 180 && c.red() > 150 && c.blue() < 120;
        }
    return pixels;
}

// Whether the icon stands somewhere in the picture on the picture's own ground.
bool ShowsIcon(const QImage& picture, const QPixmap& icon)
{
    // The icon is painted on the colour found near the picture's corner, so its transparent parts
    // match a header with a plain ground there. QImage's comparison also requires the same format,
    // so the picture has to be RGB32 as well.
    QImage expected(icon.size(), QImage::Format_RGB32);
    expected.fill(picture.pixelColor(2, 2));
    QPainter(&expected).drawPixmap(0, 0, icon);
    // Each position where the icon fits is tried, the last row and column included. A band of 760
    // by 100 and an icon of 32 give 729 x 69 = 50301 positions, so the middle pixel is compared
    // first and the costly copy is made only where it matches. An icon larger than the picture
    // gives false.
    for (int y = 0; y + expected.height() <= picture.height(); ++y)
        for (int x = 0; x + expected.width() <= picture.width(); ++x)
            if (picture.pixel(x + expected.width() / 2, y + expected.height() / 2) ==
                    expected.pixel(expected.width() / 2, expected.height() / 2) &&
                picture.copy(x, y, expected.width(), expected.height()) == expected)
                return true;
    return false;
}
} // namespace

// The page's header shows the program's name with the picture of the sport the file plays, as the Matches
// view shows its matches: a judo file shows no tennis ball, in the federation editions (whose header carries
// one) as in the general edition; a tennis file keeps the edition's own header.
TEST_F(OverviewPageTest, TheHeaderShowsTheSportOfTheFile)
{
    const struct {
        const char* Name;
        int Edition;
        int Sport;
        bool Ball;
    } cases[] = {
        {"judo, seniors edition", 6, spJudo, false},
        {"judo, general edition", 0, spJudo, false},
        {"table tennis, general edition", 0, spTableTennis, false},
        {"tennis, seniors edition", 6, spTennis, true},
    };
    // The search stays inside the braces of the body rule, and the captured part is the picture's
    // address between the parentheses.
    const QRegularExpression header(QStringLiteral("body \\{[^}]*url\\(([^)]*)\\)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScopedEdition edition(c.Edition);
        // Each case gets a window of its own, made after the edition was set, so nothing of the
        // former case's header remains.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        OpenTournament(QStringLiteral("Cup"),
                       {QStringLiteral("insert into Settings (name, Value) values ('Sport', '%1')").arg(c.Sport)});
        // The sport has to come from the file's settings; if it were not read, the picture checks
        // would test the wrong sport.
        ASSERT_EQ(int(FTournament.FSport), c.Sport);
        const QRegularExpressionMatch found = header.match(PageText());
        ASSERT_TRUE(found.hasMatch());
        // The address is taken from the page itself and handed to the viewer's picture request, so
        // the test follows the same path as the browser and knows no file names.
        const QImage band = Overview().HTMLViewer1ImageRequest(found.captured(1));
        ASSERT_FALSE(band.isNull()) << found.captured(1).toStdString();
        EXPECT_EQ(band.size(), QSize(760, 100));
        // The number of pixels does not matter, only whether there are any. The sport's icon is
        // looked for in the cases that must show no ball.
        EXPECT_EQ(BallPixels(band) > 0, c.Ball);
        if (!c.Ball)
            EXPECT_TRUE(ShowsIcon(band, Window->Atlas().Picture(SportMatchImage, 32)));
        // The file is closed while the case's edition still holds, since that ends with this turn
        // of the loop.
        Window->CloseTournament();
    }
    // The last window was made under the edition of the last case. A new one, made outside the
    // loop, is left for the fixture to end with.
    Window.reset();
    Window = std::make_unique<TfrmMain>();
}
