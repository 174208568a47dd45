// "Match Signs": the day's undecided matches within the window and location get a sign, the choices are
// kept per file, a time that is none is refused, and a list of past days waits for a choice.
#include "reports/matches/cards/MatchSignsDialog.h"
#include "database/DatamodSettings.h"
#include "platform/system/Services.h"
#include "reports/matches/cards/MatchSigns.h"
#include "tests/draws/DrawFileFixture.h"
#include "tests/support/DrawRows.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Gives the dialog the same moment at every call, so that "today" is known. The tests install it
// with SetClock before they create a dialog, because the day chosen at the start depends on it.
class TSignsClock : public IClock {
  public:
    explicit TSignsClock(QDateTime at) : At(std::move(at)) {}
    QDateTime CurrentDateTime() override { return At; }
    QDateTime At;
};

// Adds two days and a draw of eight to the base fixture's tournament, under a clock that stands at
// the first day. Seven lines get a player, which leaves one match with a single known side.
class MatchSignsDialogTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        // SetClock hands back the clock it replaces. It is kept so that TearDown can put it back;
        // otherwise the fixed time would reach tests that run later.
        FPreviousClock = SetClock(std::make_shared<TSignsClock>(QDateTime(QDate(2026, 6, 1), QTime(8, 0))));
        for (int d = 1; d <= 2; ++d) {
            TTournamentDay* day = FTournament.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 6, d);
        }
        TEvent* event = FTournament.Events->Add();
        event->FEventType = gtSingles;
        Draw = MakeEliminationDraw8(&FTournament);
        Draw->SetEvent(event);
        // The entry rows are 4001 to 4008, and two of them feed each match from 3001 to 3004.
        // Stopping at 4007 leaves match 3004 with one side only.
        for (int line = 4001; line <= 4007; ++line) { // line 8 stays empty
            TPlayer* player = FTournament.Players->Add();
            player->FName = QStringLiteral("Player %1").arg(line - 4000);
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            RowOfDraw(Draw, line)->SetEntry(entry);
        }
    }
    // Goes in the reverse order of SetUp: the clock first, then the base fixture.
    void TearDown() override
    {
        SetClock(FPreviousClock);
        DrawFileTest::TearDown();
    }
    // Gives a match its day in June 2026 and its full hour, and returns it so that a test can go
    // on changing it.
    TMatch* At(int planning, int day, int hour)
    {
        TMatch* m = RowOfDraw(Draw, planning);
        m->FPlayTime = EncodeDate(2026, 6, day) + EncodeTime(hour, 0, 0, 0);
        return m;
    }
    TDraw* Draw = nullptr;
    std::shared_ptr<IClock> FPreviousClock;
};

// Calls the selection directly, without a dialog, with one match for each reason to be left out.
TEST_F(MatchSignsDialogTest, OnlyTheDaysUndecidedMatchesWithKnownSidesInTheWindowGetASign)
{
    TMatch* decided = At(3001, 1, 10);
    decided->FWinner = wnSide1;
    TMatch* open = At(3002, 1, 11);
    TMatch* halfKnown = At(3004, 1, 12); // line 8 is empty
    TMatch* late = At(3003, 1, 18);
    At(2001, 2, 10); // another day
    const double day1 = EncodeDate(2026, 6, 1);
    TMatchList matches;
    // The whole day, no location given and so no limit by location, and only matches with both
    // sides known. That leaves the matches at 11 and 18: the one at 10 is decided and the one at
    // 12 has one side.
    TfrmMatchSigns::SelectMatches(day1, QTime(0, 0), QTime(23, 59), nullptr, true, false, matches);
    EXPECT_EQ(matches.Count(), 2);
    EXPECT_EQ(matches.IndexOf(open), 0);
    EXPECT_EQ(matches.IndexOf(late), 1);
    // Without the demand for known sides the match at 12 joins. The count of 3 also shows that the
    // list is emptied at each call, since adding to the two from before would give more.
    TfrmMatchSigns::SelectMatches(day1, QTime(0, 0), QTime(23, 59), nullptr, false, false, matches);
    EXPECT_EQ(matches.Count(), 3);
    EXPECT_GE(matches.IndexOf(halfKnown), 0);
    // The match at 11:00 lies on the lower limit and stays; the one at 18:00 is after 16:00 and
    // drops out.
    TfrmMatchSigns::SelectMatches(day1, QTime(11, 0), QTime(16, 0), nullptr, false, false, matches);
    EXPECT_EQ(matches.Count(), 2);
    EXPECT_LT(matches.IndexOf(late), 0);
}

// Takes one dialog through a refused and an accepted print, then opens a second one to see what
// was kept.
TEST_F(MatchSignsDialogTest, OKPrintsTheChosenDayAndKeepsTheChoices)
{
    At(3001, 1, 10)->FWinner = wnSide1;
    At(3002, 1, 11);
    // Collects the messages the dialog would show, so that no box waits for a click.
    ScopedPrompter prompter;
    TfrmMatchSigns dialog;
    auto* days = dialog.findChild<QTreeWidget*>(QStringLiteral("lvDays"));
    ASSERT_EQ(days->topLevelItemCount(), 2);
    // The clock stands on the first day itself, and today counts as a day that can be chosen.
    EXPECT_EQ(days->currentItem(), days->topLevelItem(0)) << "the first day from today on";
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtTime1"))->text(), QStringLiteral("00:00"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtTime2"))->text(), QStringLiteral("23:59"));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cbLocation"))->currentText(), QStringLiteral("<All>"));

    // A time that is none is refused and the dialog stays.
    dialog.findChild<QLineEdit*>(QStringLiteral("edtTime2"))->setText(QStringLiteral("25:00"));
    int previews = 0;
    int signs = 0;
    double band = 0;
    // Takes the place of the real preview. The figures are copied out during the call, so the test
    // does not need the report afterwards.
    dialog.Preview = [&](TqrMatchSigns& report) {
        ++previews;
        signs = report.MatchList->Count();
        band = report.DetailBand1->Height;
    };
    // The hour 25 does not exist, so Print stops with a message before any report reaches the
    // preview.
    EXPECT_FALSE(dialog.Print());
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("Not a valid time")});
    EXPECT_EQ(previews, 0);

    dialog.findChild<QLineEdit*>(QStringLiteral("edtTime2"))->setText(QStringLiteral("20:00"));
    dialog.findChild<QRadioButton*>(QStringLiteral("rbTwoPerPage"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("chkShowRound"))->setChecked(true);
    // The position in the box is not the value that is kept: index 3 is stored as 4, both in the
    // settings and in the tournament, as checked below.
    dialog.findChild<QComboBox*>(QStringLiteral("cbShow"))->setCurrentIndex(3);
    EXPECT_TRUE(dialog.Print());
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(signs, 1) << "the decided match gets no sign";
    // The band height of the layout with two signs, which shows that the radio button reached the
    // report.
    EXPECT_DOUBLE_EQ(band, 136);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("NrMatchSigns"), 1), 2);
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("MatchSignRound"), false));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0), 4);
    EXPECT_EQ(FTournament.FScoreSheetInfo, 4);

    // Nothing is passed from the first dialog to this one; it can know the time and the layout
    // only from what Print stored.
    TfrmMatchSigns again;
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("edtTime2"))->text(), QStringLiteral("20:00"));
    EXPECT_TRUE(again.findChild<QRadioButton*>(QStringLiteral("rbTwoPerPage"))->isChecked());
}

TEST_F(MatchSignsDialogTest, WhenEveryDayIsPastNoDayIsChosenAndOKWaits)
{
    // A month after the last day. The clock returned here is the fixture's own and is dropped on
    // purpose, so FPreviousClock still holds the one TearDown must restore.
    SetClock(std::make_shared<TSignsClock>(QDateTime(QDate(2026, 7, 1), QTime(8, 0))));
    TfrmMatchSigns dialog;
    EXPECT_EQ(dialog.findChild<QTreeWidget*>(QStringLiteral("lvDays"))->currentItem(), nullptr);
    int previews = 0;
    dialog.Preview = [&](TqrMatchSigns&) { ++previews; };
    // With no current day there is nothing to select from, so Print returns false and the preview
    // is not called.
    EXPECT_FALSE(dialog.Print());
    EXPECT_EQ(previews, 0);
}

} // namespace
