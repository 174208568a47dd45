// The main window as the host of the order-of-play view: the view on its page, the "Officials" button that
// shows the officials page, the day tabs and active day the window's keys and status line use, and the
// players' chooser of cells the view opens by name.
#include "tests/app/FileWindowFixture.h"
#include "tests/app/MainWindowFixture.h"

#include "app/players/MainPlayerDialogs.h"
#include "controls/FlagPictures.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/oop/OOPLaunchers.h"
#include "views/oop/OrderOfPlayView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

using OrderOfPlayViewWiringTest = MainWindowTest;

// The button is found by object name and clicked, so the test covers the connection from the
// button to the window as well as the page change. Renaming one of the looked-up widgets makes
// findChild return null, which the checks report before anything is dereferenced.
TEST_F(OrderOfPlayViewWiringTest, TheOfficialsButtonShowsTheOfficialsPage)
{
    QWidget* oopPage = Window->PageHost()->widget(piOrderOfPlay);
    ASSERT_NE(oopPage->findChild<QTabWidget*>("pgOOP"), nullptr);
    auto* button = oopPage->findChild<QPushButton*>("btnOOPOfficials");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(Window->PageHost()->currentIndex(), int(piOfficials));
    EXPECT_EQ(Window->HeaderText(), "     Officials");
    EXPECT_NE(Window->PageHost()->widget(piOfficials)->findChild<QTreeWidget*>("lvOfficial"), nullptr);
}

TEST_F(OrderOfPlayViewWiringTest, TheCellChooserIsRegisteredWithTheSignatureTheViewLaunches)
{
    // Registering here keeps the test independent of what other tests have registered. Find is
    // given the launcher type as well as the name, so the type used here must be the one the view
    // launches with.
    RegisterPlayerLaunchers();
    EXPECT_NE(Launchers().Find<TSelectOrderOfPlayItemLauncher>(SelectOrderOfPlayItemLauncherName()), nullptr);
}

namespace {
// The officials page of a file's tournament, reached by the order of play's "Officials" button: the day's
// scheduled match is drawn with its umpire's flag, and choosing the official marks the umpire's place.
class OfficialsPageTest : public TFileWindowTest<TfrmMain> {};

TEST_F(OfficialsPageTest, TheOfficialsButtonShowsTheDaysMatchesWithTheSelectedOfficialsPlaceMarked)
{
    // A draw of two: rows 2001 and 2002 carry entries 11 and 12, and row 1001 is the match between
    // them through van1 and van2. It alone has a plandate, 46001.5, which is noon on day 46001,
    // the tournament's one day. That gives exactly one scheduled match.
    const QString file = MakeFile(
        QStringLiteral("officials.zj"), TfrmMain::CurrentStructureVersion,
        {QStringLiteral("insert into event (id, name, eventtype, gender) values (1, 'Singles', 1, 1)"),
         QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values (1, 'Main', 1, 1, 1)"),
         QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, drawsize) "
                        "values (5, 1, 1, 'Main', 1, 1, 1, 2)"),
         QStringLiteral("insert into player (id, name, firstname, gender, playertype) values "
                        "(11, 'Ann', 'A', 1, 1), (12, 'Bob', 'B', 1, 1)"),
         QStringLiteral("insert into entry (id, event, player1) values (11, 1, 11), (12, 1, 12)"),
         QStringLiteral("insert into playermatch (draw, event, planning, wn, entry) values "
                        "(5, 1, 2001, 1001, 11), (5, 1, 2002, 1001, 12)"),
         QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, plandate) values "
                        "(5, 1, 1001, 2001, 2002, 46001.5)"),
         QStringLiteral("insert into tournamentday (id, tournamentday) values (1, 46001)"),
         QStringLiteral("insert into Official (id, lastname, firstname) values (1, 'Umpire', 'Uma')")});
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    ASSERT_EQ(FTournament.ScheduledMatches->Count(), 1);
    // The inserted official has no country, so one is set in memory after the open; the flag drawn
    // later comes from it.
    TCountry* country = FTournament.Countries->GetItem(0);
    FTournament.Officials->GetItem(0)->FCountry = country;
    // Row rectangles and the grabbed picture depend on real geometry, so the window gets a fixed
    // size and is shown before anything is measured.
    Window->resize(1400, 900);
    Window->show();
    Window->ShowView(viOrderOfPlay);

    Window->PageHost()->widget(piOrderOfPlay)->findChild<QPushButton*>("btnOOPOfficials")->click();
    QWidget* page = Window->PageHost()->widget(piOfficials);
    auto* officials = page->findChild<QTreeWidget*>("lvOfficial");
    auto* matches = page->findChild<QTreeWidget*>("lvOfficialMatch");
    ASSERT_TRUE(officials && matches);
    ASSERT_EQ(officials->topLevelItemCount(), 1);
    ASSERT_EQ(matches->topLevelItemCount(), 1);
    // Pending layout work has to run before the row height is read.
    QCoreApplication::processEvents();
    EXPECT_GE(matches->visualItemRect(matches->topLevelItem(0)).height(), 32) << "two lines a row";

    // Both lists need a current item before the click, because Button2 puts the chosen official on
    // the chosen match.
    officials->setCurrentItem(officials->topLevelItem(0));
    matches->setCurrentItem(matches->topLevelItem(0));
    page->findChild<QPushButton*>("Button2")->click();
    ASSERT_EQ(FTournament.ScheduledMatches->GetMatch(0)->FOfficial1, FTournament.Officials->GetItem(0));
    // The match row's selection is cleared so that its highlight does not cover the colours
    // counted below.
    matches->clearSelection();
    matches->resize(1000, 300);
    const QImage shot = matches->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect row = matches->visualItemRect(matches->topLevelItem(0));
    const QRect cell(matches->header()->sectionViewportPosition(6), row.top(), matches->header()->sectionSize(6),
                     row.height() - 3);
    int yellow = 0;
    // The upper half of the cell is scanned, and more than a quarter of the whole cell must be
    // yellow. In a cell of 100 by 30, 1500 pixels are looked at and more than 750 must match,
    // which leaves room for the name and the flag.
    for (int y = cell.top(); y < cell.top() + cell.height() / 2; ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            yellow += shot.pixelColor(x, y) == QColor(0xFF, 0xFF, 0x80) ? 1 : 0;
    EXPECT_GT(yellow, cell.width() * cell.height() / 4) << "the umpire's half of the selected official";
    // The umpire's flag is the country's picture, at the right of the upper line.
    const QImage flag = CountryFlagPictures().Picture(country->FImageIndex).toImage();
    ASSERT_FALSE(flag.isNull());
    // The flag is painted on the same yellow, so its transparent pixels compare equal to the
    // cell's ground.
    QImage expected(flag.size(), QImage::Format_RGB32);
    expected.fill(QColor(0xFF, 0xFF, 0x80));
    QPainter(&expected).drawImage(0, 0, flag);
    // QRect::right() is the last column inside the cell, hence the + 1: the flag starts 23 pixels
    // before the cell's edge and one below its top.
    EXPECT_EQ(shot.copy(QRect(QPoint(cell.right() + 1 - 23, cell.top() + 1), flag.size())), expected);
}
} // namespace
