// The officials page: reaching it from the order of play, the day's match list, assigning by button and by a
// drop on a half of the officials cell, the same-time question and the statistics.
#include "tests/views/oop/OOPViewFixture.h"

#include "controls/FlagPictures.h"
#include "platform/ui/Graphics.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

class OfficialsViewTest : public OOPViewTest {
  protected:
    void SetUp() override
    {
        OOPViewTest::SetUp();
        Ten = Day1->FDate + EncodeTime(10, 0, 0, 0);
        Semi1->FPlayTime = Ten;
        Semi1->SetCourt(Court1);
        Semi2->FPlayTime = Ten;
        Semi2->SetCourt(Court2);
        Later = MatchInNewEvent("Women's Singles", P3, Day1->FDate + EncodeTime(12, 0, 0, 0));
        Elsewhere = MatchInNewEvent("Mixed", P4, Day2->FDate + EncodeTime(10, 0, 0, 0));
        for (TMatch* match : {Semi1, Semi2, Later, Elsewhere})
            T->ScheduledMatches->Add(match);
        for (const char* name : {"Zeta", "Alpha"}) {
            TOfficial* official = T->Officials->Add();
            official->FName = name;
            Officials.push_back(official);
        }
        Page().FillOfficials();
        Page().FillDays();
    }
    TOfficialsView& Page() { return View->Officials(); }
    void SelectOfficial(TOfficial* official)
    {
        QTreeWidget* list = Page().lvOfficial();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1) == official->LFName())
                list->setCurrentItem(list->topLevelItem(i));
    }
    void SelectMatch(int row) { Page().lvOfficialMatch()->setCurrentItem(Page().lvOfficialMatch()->topLevelItem(row)); }
    // A point in the column of the row, at the given part (0 top .. 1 bottom) of its height.
    QPoint PointIn(int row, int column, double part)
    {
        QTreeWidget* list = Page().lvOfficialMatch();
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        const int x = list->header()->sectionViewportPosition(column) + 2;
        return {x, rect.top() + int(part * (rect.height() - 1))};
    }

    TDateTime Ten = 0;
    TMatch* Later = nullptr;
    TMatch* Elsewhere = nullptr;
    std::vector<TOfficial*> Officials;
};

TEST_F(OfficialsViewTest, TheOrderOfPlayButtonShowsThePageWithEveryOfficialByName)
{
    auto* button = View->pgOOP()->window()->findChild<QPushButton*>("btnOOPOfficials");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Officials");
    TOfficial* late = T->Officials->Add();
    late->FName = "Mid";
    button->click();
    EXPECT_EQ(Host->OfficialsShown, 1);
    QTreeWidget* list = Page().lvOfficial();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(1), Officials[1]->LFName());
    EXPECT_EQ(list->topLevelItem(2)->text(1), Officials[0]->LFName());
}

TEST_F(OfficialsViewTest, TheDayListsItsScheduledMatchesInTheListsOrder)
{
    QTreeWidget* list = Page().lvOfficialMatch();
    ASSERT_EQ(Page().cbOfficialDay()->count(), 2);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(1), Later->FDraw->FEvent->FullName());
    Page().cbOfficialDay()->setCurrentIndex(1);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // A day without scheduled matches leaves the list empty.
    T->ScheduledMatches->Clear();
    Page().cbOfficialDayChange();
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST_F(OfficialsViewTest, TheCourtColumnShowsItsHeadingAndTheLongestCourtNameWhole)
{
    QTreeWidget* list = Page().lvOfficialMatch();
    ASSERT_EQ(list->headerItem()->text(3), QStringLiteral("Court"));
    // The federation editions name their courts "Court 1" and on; "Court 12" is the longest here.
    Court1->FName = QStringLiteral("Court 12");
    Page().cbOfficialDayChange();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const int width = list->columnWidth(3);
    EXPECT_GE(width, list->header()->sectionSizeHint(3)) << "the heading fits its section";
    EXPECT_GT(width, QFontMetrics(list->header()->font()).horizontalAdvance(QStringLiteral("Court")));
    // The cell writes the name 4 pixels in from its left edge.
    EXPECT_GE(width, QFontMetrics(list->font()).horizontalAdvance(QStringLiteral("Court 12")) + 4);

    // A column the user made wider keeps its width on the next day.
    list->setColumnWidth(3, width + 40);
    Page().cbOfficialDayChange();
    EXPECT_EQ(list->columnWidth(3), width + 40);
}

TEST_F(OfficialsViewTest, TheSameTimeQuestionComesOncePerClashingMatch)
{
    TOfficial* official = Officials[0];
    SelectOfficial(official);
    ScopedPrompter prompter;
    SelectMatch(0);
    Page().Button2Click(); // umpire of Semi1 at 10:00
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_EQ(Semi1->FOfficial1, official);

    // Service judge of Semi2, also at 10:00: asked once; No changes nothing.
    prompter->Answers = {mrNo};
    SelectMatch(1);
    Page().Button3Click();
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Messages[0], "This official already has a match assigned on this time. Are you sure you want "
                                     "to assign the official to this match also?");
    EXPECT_EQ(Semi2->FOfficial2, nullptr);
    Page().Button3Click();
    EXPECT_EQ(prompter->Messages.size(), 2);
    EXPECT_EQ(Semi2->FOfficial2, official);

    // The service-judge place of its own umpire match counts too; a match without a time never asks.
    prompter->Messages.clear();
    EXPECT_TRUE(Page().AssignOfficial(Semi1, official, 2));
    EXPECT_EQ(prompter->Messages.size(), 2); // Semi1 and Semi2 are both at 10:00
    EXPECT_EQ(Semi1->FOfficial1, official);
    EXPECT_EQ(Semi1->FOfficial2, official);
    TMatch* unplanned = MatchInNewEvent("Unplanned", P1, 0);
    prompter->Messages.clear();
    EXPECT_TRUE(Page().AssignOfficial(unplanned, official, 1));
    EXPECT_TRUE(prompter->Messages.isEmpty());
}

TEST_F(OfficialsViewTest, ADropTakesThePlaceOfTheHalfOfTheOfficialsCell)
{
    Host->PageHost()->setCurrentWidget(Host->OfficialsPage());
    Page().lvOfficialMatch()->resize(900, 400);
    TOfficial* official = Officials[1];
    SelectOfficial(official);
    ScopedPrompter prompter;
    const int saves = MatchSaves;
    Page().DropOfficial(PointIn(0, 1, 0.2)); // the Event column: nothing assigned, still saved
    EXPECT_EQ(Semi1->FOfficial1, nullptr);
    EXPECT_EQ(Semi1->FOfficial2, nullptr);
    EXPECT_EQ(MatchSaves, saves + 1);
    Page().DropOfficial(PointIn(0, 6, 0.1));
    EXPECT_EQ(Semi1->FOfficial1, official);
    Page().DropOfficial(PointIn(2, 6, 0.95));
    EXPECT_EQ(Later->FOfficial2, official);
    EXPECT_EQ(Later->FOfficial1, nullptr);
}

TEST_F(OfficialsViewTest, StatisticsCountUmpireAndServiceJudgePlaces)
{
    TOfficial* official = Officials[0];
    ScopedPrompter prompter;
    for (TMatch* match : {Semi1, Later, Elsewhere})
        Page().AssignOfficial(match, official, 1);
    Page().AssignOfficial(Semi2, official, 2);
    Page().PageControl1()->setCurrentIndex(1);
    QTreeWidget* stats = Page().lvOfficialStatistics();
    ASSERT_EQ(stats->topLevelItemCount(), 2);
    QTreeWidgetItem* row = stats->topLevelItem(0);
    EXPECT_EQ(row->text(0), official->LFName());
    EXPECT_EQ(row->text(2), "3");
    EXPECT_EQ(row->text(3), "1");
    EXPECT_EQ(stats->topLevelItem(1)->text(2), "0");
}

// The rows are drawn, not written: the sides' and officials' flags are the window's flag pictures, and the
// selected official's places are marked, the umpire's half light yellow and the service judge's light green.
class OfficialsPaintTest : public OfficialsViewTest {
  protected:
    void SetUp() override
    {
        OfficialsViewTest::SetUp();
        int index = 0;
        for (const char* code : {"NED", "BEL", "GER"}) {
            TCountry* country = T->Countries->Add();
            country->FCode = QLatin1String(code);
            country->FImageIndex = index++;
            Countries.push_back(country);
        }
        FillCountryFlagPictures(CountryFlagPictures(), *T->Countries);
        Host->PageHost()->setCurrentWidget(Host->OfficialsPage());
        Page().lvOfficialMatch()->resize(1000, 400);
        Page().lvOfficialMatch()->setColumnWidth(4, 200);
    }
    void TearDown() override
    {
        CountryFlagPictures().Clear();
        OfficialsViewTest::TearDown();
    }
    QImage Shot()
    {
        return Page().lvOfficialMatch()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The cell of the row and column in the viewport.
    QRect Cell(int row, int column)
    {
        QTreeWidget* list = Page().lvOfficialMatch();
        const QRect line = list->visualItemRect(list->topLevelItem(row));
        return {list->header()->sectionViewportPosition(column), line.top(), list->header()->sectionSize(column),
                line.height()};
    }
    static int Pixels(const QImage& image, const QRect& area, const QColor& colour)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    }
    // Whether the flag picture of the country stands at the point.
    static bool FlagAt(const QImage& image, const QPoint& at, const TCountry* country)
    {
        const QImage flag = CountryFlagPictures().Picture(country->FImageIndex).toImage();
        QImage canvas(flag.size(), QImage::Format_RGB32);
        canvas.fill(image.pixelColor(at.x() - 1, at.y()));
        QPainter(&canvas).drawImage(0, 0, flag);
        return image.copy(QRect(at, flag.size())) == canvas;
    }
    std::vector<TCountry*> Countries;
};

TEST_F(OfficialsPaintTest, TheSelectedOfficialsPlacesAreMarkedInEveryRowAndUnmarkedWhenNoneIsSelected)
{
    const QColor yellow(0xFF, 0xFF, 0x80);
    const QColor green(0x80, 0xFF, 0x80);
    ScopedPrompter prompter;
    TOfficial* official = Officials[0];
    Page().AssignOfficial(Semi1, official, 1);
    Page().AssignOfficial(Later, official, 2);
    Page().AssignOfficial(Semi2, Officials[1], 1);
    SelectOfficial(official);
    Page().lvOfficialMatch()->clearSelection();
    QImage shot = Shot();
    const auto upper = [&](int row) {
        const QRect c = Cell(row, 6).adjusted(0, 0, 0, -3);
        return QRect(c.left(), c.top(), c.width(), c.height() / 2);
    };
    const auto lower = [&](int row) {
        const QRect c = Cell(row, 6).adjusted(0, 0, 0, -3);
        return QRect(c.left(), c.top() + c.height() / 2 + 1, c.width(), c.height() / 2 - 1);
    };
    EXPECT_GT(Pixels(shot, upper(0), yellow), upper(0).width() * upper(0).height() / 2) << "umpire of the first";
    EXPECT_EQ(Pixels(shot, lower(0), green), 0);
    EXPECT_EQ(Pixels(shot, upper(1), yellow), 0) << "another official's place";
    EXPECT_GT(Pixels(shot, lower(2), green), lower(2).width() * lower(2).height() / 2) << "service judge of the third";
    EXPECT_EQ(Pixels(shot, upper(2), yellow), 0);
    // Only the officials cell is marked.
    EXPECT_EQ(Pixels(shot, Cell(0, 4), yellow), 0);

    Page().lvOfficial()->clearSelection();
    EXPECT_EQ(Page().SelectedOfficial(), nullptr);
    shot = Shot();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Pixels(shot, Cell(row, 6), yellow), 0) << row;
        EXPECT_EQ(Pixels(shot, Cell(row, 6), green), 0) << row;
    }
}

TEST_F(OfficialsPaintTest, TheCountryCellShowsEachSidesFlagsAndTheOfficialsCellTheOfficialsFlags)
{
    // The first side is a pair of two countries, the second a player without one; the next match's first
    // side a pair of one country.
    P1->FCountry = Countries[0];
    TPlayer* partner = AddPlayer("Evans", 1);
    partner->FCountry = Countries[1];
    Lines[0]->FEntry->SetPlayer2(partner);
    P2->FCountry = nullptr;
    TPlayer* sameCountry = AddPlayer("Fox", 1);
    sameCountry->FCountry = Countries[2];
    Lines[3]->FEntry->SetPlayer2(sameCountry);
    P3->FCountry = Countries[1];
    P4->FCountry = Countries[2];
    Officials[0]->FCountry = Countries[2];
    ScopedPrompter prompter;
    Page().AssignOfficial(Semi1, Officials[0], 1);
    Page().AssignOfficial(Semi1, Officials[1], 2);
    Page().cbOfficialDayChange();
    const QImage shot = Shot();

    const QRect first = Cell(0, 5);
    EXPECT_TRUE(FlagAt(shot, first.topLeft() + QPoint(2, 1), Countries[0]));
    EXPECT_TRUE(FlagAt(shot, first.topLeft() + QPoint(24, 1), Countries[1]));
    // No country, no flag: the lower line is blank.
    const QRect blank(first.left() + 2, first.top() + 17, 21, 14);
    EXPECT_EQ(Pixels(shot, blank, shot.pixelColor(blank.topLeft())), blank.width() * blank.height());
    // Equal flags give one.
    const QRect second = Cell(1, 5);
    EXPECT_TRUE(FlagAt(shot, second.topLeft() + QPoint(2, 17), Countries[2]));
    const QRect beside(second.left() + 24, second.top() + 17, 21, 14);
    EXPECT_EQ(Pixels(shot, beside, shot.pixelColor(beside.topLeft())), beside.width() * beside.height());
    // No code as text: the cell is drawn from the pictures alone.
    EXPECT_TRUE(Page().lvOfficialMatch()->topLevelItem(0)->text(5).isEmpty());

    // The umpire's flag at the right of the upper line; a service judge without a country has none.
    const QRect officials = Cell(0, 6);
    EXPECT_TRUE(FlagAt(shot, QPoint(officials.right() + 1 - 23, officials.top() + 1), Countries[2]));
    const QRect judgeFlag(officials.right() + 1 - 23, officials.top() + 17, 21, 14);
    EXPECT_EQ(Pixels(shot, judgeFlag, shot.pixelColor(judgeFlag.topLeft())), judgeFlag.width() * judgeFlag.height());
}

TEST_F(OfficialsPaintTest, AnOfficialsRowShowsTheFlagOfItsCountry)
{
    Officials[1]->FCountry = Countries[1];
    Page().FillOfficials();
    Page().lvOfficial()->resize(300, 200);
    QTreeWidget* list = Page().lvOfficial();
    const QImage shot = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Alpha sorts first.
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    const QPoint at(list->header()->sectionViewportPosition(2) + 2, row.top() + 1);
    EXPECT_TRUE(FlagAt(shot, at, Countries[1]));
    EXPECT_EQ(list->topLevelItem(0)->text(1), Officials[1]->LFName());
}
