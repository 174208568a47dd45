// "Select Matches" and "Match Cards": the live list over ticked days, times, locations and events, the
// refusals of an empty list and of a time that is none, the orders, and the kept card choices.
#include "reports/matches/cards/SelectMatchesDialog.h"
#include "database/DatamodSettings.h"
#include "reports/matches/cards/MatchCards.h"
#include "reports/matches/cards/MatchCardsDialog.h"
#include "tests/draws/DrawFileFixture.h"
#include "tests/support/DrawRows.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Drives the selection dialog by its widgets and watches its match list change after each tick or
// typed time. The fixture gives four days, one event with a draw of eight and one location, and
// At() sets the times that put matches inside or outside a window. Confirm() then stands for OK:
// it refuses an empty list and otherwise sorts it. The last test hands such a list to the card
// dialog and follows the chosen options into the report and the settings.
class SelectMatchesDialogTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        for (int d = 1; d <= 4; ++d) {
            TTournamentDay* day = FTournament.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 6, d);
        }
        Event = FTournament.Events->Add();
        Event->FName = QStringLiteral("Singles");
        Event->FEventType = gtSingles;
        Draw = MakeEliminationDraw8(&FTournament);
        Draw->SetEvent(Event);
        Hall = FTournament.Locations->Add();
        Hall->FName = QStringLiteral("Hall");
    }
    // Sets the time of a match of the fixture's own draw; a match of another draw has to be
    // fetched with RowOfDraw.
    TMatch* At(int planning, int day, int hour, int minute = 0)
    {
        TMatch* m = RowOfDraw(Draw, planning);
        m->FPlayTime = EncodeDate(2026, 6, day) + EncodeTime(hour, minute, 0, 0);
        return m;
    }
    // Looks the list up by its object name, so the names in the tests must match those in the
    // dialog.
    static QTreeWidget* List(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QTreeWidget*>(QString::fromLatin1(name));
    }
    static void Tick(QDialog& dialog, const char* list, int line, bool ticked = true)
    {
        List(dialog, list)->topLevelItem(line)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
    // Finds a line by its full caption and returns null when there is none, so a test should
    // assert on it before the first use.
    static QTreeWidgetItem* Line(QDialog& dialog, const char* list, const QString& caption)
    {
        const auto found = List(dialog, list)->findItems(caption, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    TEvent* Event = nullptr;
    TDraw* Draw = nullptr;
    TLocation* Hall = nullptr;
};

// Ticks the second and the fourth day, with the window from 10:00 to 16:00. The window is one
// stretch from the start on the first ticked day to the end on the last, not the same hours on
// each day.
TEST_F(SelectMatchesDialogTest, TheFromTimeHoldsOnTheFirstTickedDayAndTheToTimeOnTheLast)
{
    // On the first and last ticked days there is a match before or after each limit and one
    // exactly on it; day 3 lies between them and is not ticked at first.
    TMatch* early2 = At(3001, 2, 9);
    TMatch* from2 = At(3002, 2, 10);
    TMatch* late2 = At(3003, 2, 20);
    TMatch* day3 = At(3004, 3, 12);
    TMatch* early4 = At(2001, 4, 8);
    TMatch* to4 = At(2002, 4, 16);
    TMatch* late4 = At(1001, 4, 17);
    ScopedPrompter prompter;
    TfrmSelectMatches dialog;
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnOK"));
    // No day is ticked at the start, so the list is empty and OK is disabled.
    EXPECT_EQ(dialog.MatchList->Count(), 0);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtTime1"))->text(), QStringLiteral("08:00"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtTime2"))->text(), QStringLiteral("23:59"));
    // Both times are typed before a day is ticked, so the first refresh with matches already uses
    // them.
    dialog.findChild<QLineEdit*>(QStringLiteral("edtTime1"))->setText(QStringLiteral("10:00"));
    dialog.findChild<QLineEdit*>(QStringLiteral("edtTime2"))->setText(QStringLiteral("16:00"));
    Tick(dialog, "lvDays", 1);
    Tick(dialog, "lvDays", 3);
    const TMatchList& list = *dialog.MatchList;
    EXPECT_LT(list.IndexOf(early2), 0);
    EXPECT_GE(list.IndexOf(from2), 0) << "a match at the from-time stays";
    // 20:00 is later than 16:00, but that limit applies only to the fourth day.
    EXPECT_GE(list.IndexOf(late2), 0) << "the to-time is not the second day's";
    EXPECT_LT(list.IndexOf(day3), 0) << "the third day is not ticked";
    EXPECT_GE(list.IndexOf(early4), 0) << "the from-time is not the fourth day's";
    EXPECT_GE(list.IndexOf(to4), 0) << "a match at the to-time stays";
    EXPECT_LT(list.IndexOf(late4), 0);
    // The four are those of day 2 at 10:00 and 20:00 and of day 4 at 8:00 and 16:00.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblCount"))->text(), QStringLiteral("4"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(prompter->Messages.isEmpty());

    // A time that is none turns red and keeps the list; OK still works on it.
    auto* time2 = dialog.findChild<QLineEdit*>(QStringLiteral("edtTime2"));
    // Typing alone only colours the field and shows no message, since a time is often not valid
    // while it is being typed.
    time2->setText(QStringLiteral("25:00"));
    EXPECT_EQ(time2->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(dialog.MatchList->Count(), 4);
    // The four matches from the last valid window are still there, so there is something to
    // confirm.
    EXPECT_TRUE(dialog.Confirm());
    // A tick while the time is none empties the list, and OK then refuses.
    Tick(dialog, "lvDays", 2);
    // The list holds exactly one message, so neither the typing nor the Confirm before it has
    // added any.
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("Not a valid time")});
    EXPECT_EQ(dialog.MatchList->Count(), 0);
    EXPECT_FALSE(dialog.Confirm());
    EXPECT_EQ(prompter->Messages.last(), QStringLiteral("You have not selected any matches"));
    time2->setText(QStringLiteral("16:00"));
    EXPECT_NE(time2->palette().color(QPalette::Text), QColor(Qt::red));
    // A valid time rebuilds the list by itself. It now has 5 matches, because the tick on day 3
    // was kept and adds its match at 12:00.
    EXPECT_EQ(dialog.MatchList->Count(), 5);
}

// Each step changes one filter and leaves the others as they are, so the counts build on the steps
// before.
TEST_F(SelectMatchesDialogTest, LocationsEventsAndFinishedMatchesNarrowTheList)
{
    TMatch* inHall = At(3001, 1, 10);
    inHall->SetLocation(Hall);
    TMatch* nowhere = At(3002, 1, 11);
    TMatch* finished = At(3003, 1, 12);
    finished->FWinner = wnSide1;
    ScopedPrompter prompter;
    TfrmSelectMatches dialog;
    // Set before any day is ticked. From here on the match with a winner does not appear, whatever
    // else is chosen.
    dialog.SetIncludeFinishedMatches(false);
    // A line of its own for the matches without a location; they can be ticked and unticked like a
    // real one.
    ASSERT_TRUE(Line(dialog, "lvLocations", QStringLiteral("<None>")));
    dialog.findChild<QPushButton*>(QStringLiteral("btnAllDays"))->click();
    // Three matches have a time on day 1. The one with a winner is left out, and the one without a
    // location counts because its line is ticked at the start.
    EXPECT_EQ(dialog.MatchList->Count(), 2) << "the finished match gets no card";
    EXPECT_LT(dialog.MatchList->IndexOf(finished), 0);

    // Only the match in the hall remains, since the other one has no location.
    Line(dialog, "lvLocations", QStringLiteral("<None>"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(dialog.MatchList->Count(), 1);
    EXPECT_EQ(dialog.MatchList->IndexOf(inHall), 0);

    // Clears all locations, and the next line ticks the one for no location again. The result is
    // the reverse of the step before.
    dialog.findChild<QPushButton*>(QStringLiteral("btnNoneLocations"))->click();
    Line(dialog, "lvLocations", QStringLiteral("<None>"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(dialog.MatchList->Count(), 1);
    EXPECT_EQ(dialog.MatchList->IndexOf(nowhere), 0);

    // Day and location still fit, but a match also needs its event ticked, so nothing is left.
    dialog.findChild<QPushButton*>(QStringLiteral("btnNoneEvents"))->click();
    EXPECT_EQ(dialog.MatchList->Count(), 0);

    dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(dialog.MatchList->Count(), 0);
}

// Three matches on one day, the middle one in another event, so that the order by time and the
// order by event give different lists.
TEST_F(SelectMatchesDialogTest, TheOrderNamesTheGroupAndSortsOnOK)
{
    TEvent* second = FTournament.Events->Add();
    second->FName = QStringLiteral("Another");
    TDraw* other = MakeEliminationDraw8(&FTournament);
    other->SetEvent(second);
    TMatch* a = At(3001, 1, 9);
    // Both draws have a row 3001, so this match is fetched from the second draw and gets its time
    // directly.
    TMatch* b = RowOfDraw(other, 3001);
    b->FPlayTime = EncodeDate(2026, 6, 1) + EncodeTime(10, 0, 0, 0);
    TMatch* c = At(3002, 1, 11);
    ScopedPrompter prompter;
    TfrmSelectMatches dialog;
    Tick(dialog, "lvDays", 0);
    ASSERT_EQ(dialog.MatchList->Count(), 3);
    // Before OK the list follows the time: 9:00, 10:00, 11:00, with the other event in the middle.
    EXPECT_EQ(dialog.MatchList->IndexOf(b), 1);
    auto* order = dialog.findChild<QComboBox*>(QStringLiteral("cbOrder"));
    auto* newPage = dialog.findChild<QCheckBox*>(QStringLiteral("chkNewPage"));
    EXPECT_EQ(newPage->text(), QStringLiteral("New page for every Day"));
    EXPECT_TRUE(newPage->isChecked());
    // Chosen by its caption, so the test does not rely on the position in the box. The resulting
    // value 2 is also the group type for events in the card report.
    order->setCurrentIndex(order->findText(QStringLiteral("Event")));
    EXPECT_EQ(dialog.SortOrder, 2);
    EXPECT_EQ(newPage->text(), QStringLiteral("New page for every Event"));
    newPage->setChecked(false);
    // The sorting happens here, and the state of the check box is taken over into NewPage.
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_FALSE(dialog.NewPage);
    // By event, draw and time: the two matches of the same event stand together.
    EXPECT_EQ(std::abs(dialog.MatchList->IndexOf(a) - dialog.MatchList->IndexOf(c)), 1);
}

// Prints from two card dialogs in turn: the first leaves the detail unchosen, the second chooses
// one.
TEST_F(SelectMatchesDialogTest, TheCardChoicesAreKeptAndGoToTheReport)
{
    At(3001, 1, 10);
    FTournament.FOrganization = 17;
    // The stored choice 3 and the tournament's 1 differ on purpose, so it can be seen below which
    // of them is used.
    WriteSettingInteger(QStringLiteral("ScoreSheetShow"), 3);
    FTournament.FScoreSheetInfo = 1;
    TMatchList matches;
    matches.Add(RowOfDraw(Draw, 3001));
    TfrmMatchCards dialog;
    auto* show = dialog.findChild<QComboBox*>(QStringLiteral("cbShow"));
    // The stored 3 has no line in the box here, so nothing is selected instead of some other
    // choice.
    EXPECT_EQ(show->currentIndex(), -1) << "a state is not offered to this organisation";
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("rbSix"))->isChecked());
    // The caller's list is used itself and not copied, as the check in the preview shows, so it
    // has to live until Print is done.
    dialog.MatchList = &matches;
    dialog.GroupType = 3;
    dialog.NewPageAfterGroup = true;
    int previews = 0;
    int extra = -1;
    double band = 0;
    int group = -1;
    // Runs in place of the real preview and copies the values of the report, which the test reads
    // after Print.
    dialog.Preview = [&](TqrMatchCards& report) {
        ++previews;
        extra = report.ShowExtraInfo;
        band = report.DetailBand1->Height;
        group = report.GroupType;
        EXPECT_EQ(report.MatchList, &matches);
        EXPECT_TRUE(report.ShowMatchNr);
    };
    dialog.findChild<QRadioButton*>(QStringLiteral("rbEight"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("chkShowMatchNr"))->setChecked(true);
    dialog.Print();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(extra, 1) << "nothing chosen: the tournament's current choice";
    // Printing without a choice leaves the stored 3 alone, so it is not lost for a file where it
    // can be shown.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0), 3);
    // Higher than the band for six cards, so the layout of eight was set on the report before the
    // preview.
    EXPECT_GT(band, 62.18);
    EXPECT_EQ(group, 3);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("NrMatchCards"), 6), 8);
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("MatchSignMatchNr"), false));

    // A new dialog starts with the stored layout of eight, not with the six of the first one.
    TfrmMatchCards again;
    EXPECT_TRUE(again.findChild<QRadioButton*>(QStringLiteral("rbEight"))->isChecked());
    auto* againShow = again.findChild<QComboBox*>(QStringLiteral("cbShow"));
    againShow->setCurrentIndex(againShow->findText(QStringLiteral("Club")));
    again.MatchList = &matches;
    // Only the detail is of interest this time. GroupType and NewPageAfterGroup are not set, so
    // this dialog keeps what it starts with.
    again.Preview = [&](TqrMatchCards& report) { extra = report.ShowExtraInfo; };
    again.Print();
    // The caption "Club" stands for the value 4. Once something is chosen, it goes to the report,
    // the settings and the tournament alike.
    EXPECT_EQ(extra, 4);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0), 4);
    EXPECT_EQ(FTournament.FScoreSheetInfo, 4) << "score sheets and signs share the choice";
}

} // namespace
