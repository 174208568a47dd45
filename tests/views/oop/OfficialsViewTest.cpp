// The officials page: reaching it from the order of play, the day's match list, assigning by button and by a
// drop on a half of the officials cell, the same-time question and the statistics.
#include "tests/views/oop/OOPViewFixture.h"

#include <QComboBox>
#include <QHeaderView>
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
