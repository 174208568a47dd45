// The court planner and its dialog on the planning windows' tournament: levels, colours and marks, the
// loading passes, drops, Save, Undo, OK, Cancel and the side list.
#include "scheduling/ui/courts/CourtPlanner.h"
#include "scheduling/ui/courts/PlanCourt.h"
#include "tests/scheduling/ui/courts/CourtPlanFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Opens the planner dialog on the fixture's tournament and drives it as a user would, by selecting
// and dropping matches, then checks the grid, the matches and what was saved. Cells are addressed
// as column and row: row 0 is the header and column 0 the time, so row 1 is 09:00 and each further
// row is half an hour later. Columns 1 to 3 are the courts and the extra columns follow. A test
// creates its matches first, then calls Open(), and only then uses the helpers, which work through
// Planner. Levels and colours are read after a Recalculate, which SelectNothing and Select both
// do.
class CourtPlannerTest : public CourtPlanTest {
  protected:
    // The matches have to be there already, because they are classified and laid out here. The
    // dialog is shown so that tests can tell whether OK or Cancel closed it. Planner points into
    // Form and is fetched again with each new dialog.
    TfrmPlanCourt& Open()
    {
        T->ClassifyAllMatches();
        Form = std::make_unique<TfrmPlanCourt>(nullptr, T.get());
        Form->show();
        Planner = Form->Planner();
        return *Form;
    }
    // Makes an empty cell current, so that no match is the selected one.
    void SelectNothing()
    {
        // The bottom right cell is the last slot in the last extra column, so this works only
        // while a test places no match there.
        Planner->SetCol(Planner->Columns() - 1);
        Planner->SetRow(Planner->Rows() - 1);
        Planner->Recalculate();
    }
    void Select(TMatch* m)
    {
        // A failed ASSERT leaves only this helper, not the test, and it needs a void function;
        // this is why the helpers that select return nothing.
        ASSERT_TRUE(Planner->SelectMatch(m));
        Planner->Recalculate();
    }
    // Searches the grid itself instead of trusting the match's own court and time, so it shows
    // where the planner really put it. Returns column and row, or (-1, -1) for a match that is not
    // on the grid, which tests use to check that it was left out.
    QPoint Where(TMatch* m) const
    {
        for (int r = 1; r < Planner->Rows(); ++r)
            for (int c = 1; c < Planner->Columns(); ++c)
                if (Planner->MatchIn(c, r) == m)
                    return {c, r};
        return {-1, -1};
    }
    // DropAt takes a position in the planner rather than a cell, and the centre keeps clear of the
    // borders between cells.
    QPoint Centre(int col, int row) const
    {
        const TTableRect r = Planner->CellRect(col, row);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // The match must be on the grid, as (-1, -1) from Where would be passed on as a cell. The same
    // holds for ColourOf.
    int LevelOf(TMatch* m) const
    {
        const QPoint at = Where(m);
        return Planner->LevelOf(at.x(), at.y());
    }
    TColor ColourOf(TMatch* m) const
    {
        const QPoint at = Where(m);
        return Planner->GetCell(at.x(), at.y())->Color;
    }
    // Drags the match to the cell.
    void Drop(TMatch* m, int col, int row)
    {
        // The drop acts on the selected match, so it is selected first. It stays selected
        // afterwards if the drop succeeds.
        ASSERT_TRUE(Planner->SelectMatch(m));
        Form->DropAt(Centre(col, row));
    }
    void MoveOnBothDaysThen(bool ok);
    void SetRest(int minutes) { Form->findChild<QSpinBox*>(QStringLiteral("udRestTime"))->setValue(minutes); }

    std::unique_ptr<TfrmPlanCourt> Form;
    TCourtPlanner* Planner = nullptr;
};

// The level depends on the gap between the two matches against the rest time: 90 minutes with a
// rest of 120 is too short and gives 3, with a rest of 60 it is enough and gives 1, and two
// matches at the same time give 5.
TEST_F(CourtPlannerTest, TwoMatchesOfOnePlayerTakeTheColourOfTheirRest)
{
    const struct {
        int minutesApart;
        int rest;
        int level;
        TColor colour;
        TColor selected;
    } cases[] = {
        {90, 120, 3, RGB(252, 236, 100), RGB(205, 179, 0)},
        {90, 60, 1, RGB(175, 233, 176), RGB(34, 163, 36)},
        {0, 120, 5, RGB(251, 130, 129), RGB(245, 28, 28)},
    };
    // One player per case, so that the pairs do not meet.
    std::vector<std::pair<TMatch*, TMatch*>> pairs;
    for (const auto& c : cases) {
        TPlayer* player = AddPlayer(QStringLiteral("P%1").arg(pairs.size()), 1);
        // Times count in days, so minutes are divided by 1440: 90 / 1440 = 0.0625, which puts the
        // first match at 10:30 against 09:00 for the second.
        pairs.emplace_back(Singles(At(1, 9) + c.minutesApart / 1440.0, player), Singles(At(1, 9), player));
    }
    TMatch* other = Singles(At(1, 11), AddPlayer(QStringLiteral("Else"), 1));
    Open();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        auto [first, second] = pairs[i];
        SCOPED_TRACE(testing::Message() << c.minutesApart << " minutes apart, rest " << c.rest);
        // The rest time holds for the whole planner and recolours the other pairs too, so only the
        // pair of this case is checked.
        SetRest(c.rest);
        // A selected match would show its dark colour, so the plain colours are checked with an
        // empty cell current.
        SelectNothing();
        EXPECT_EQ(LevelOf(first), c.level);
        EXPECT_EQ(LevelOf(second), c.level);
        EXPECT_EQ(ColourOf(first), c.colour);
        EXPECT_EQ(ColourOf(second), c.colour);
        EXPECT_EQ(ColourOf(other), RGB(255, 255, 255)) << "no player shared";
        Select(first);
        EXPECT_EQ(ColourOf(first), c.selected);
        EXPECT_EQ(ColourOf(second), c.selected) << "the pair with the selected match darkens both";
    }
}

// Singles() takes Ames when no player is given, and Doubles() has Ames in the first pair, so the
// 10:00 singles follows a doubles of the same player. The 09:30 singles also follows that doubles,
// but with a player who is not in it, and the doubles itself gets no mark.
TEST_F(CourtPlannerTest, SinglesAfterTheSamePlayersDoublesGetsTheRedCorner)
{
    TMatch* doubles = Doubles(At(1, 9));
    TMatch* singles = Singles(At(1, 10));
    TMatch* earlySingles = Singles(At(1, 9, 30), AddPlayer(QStringLiteral("Else"), 1));
    Open();
    SelectNothing();
    const auto indicator = [this](TMatch* m) {
        const QPoint at = Where(m);
        return Planner->GetCell(at.x(), at.y())->Indicator;
    };
    EXPECT_TRUE(indicator(singles));
    EXPECT_FALSE(indicator(doubles));
    EXPECT_FALSE(indicator(earlySingles));
}

TEST_F(CourtPlannerTest, TheSelectedMatchMarksTheMatchesFeedingItsNextMatch)
{
    // Two semi-finals of one draw feed the final; a match of another draw does not.
    TDraw* draw = NewEventDraw(QStringLiteral("KO"), gtSingles);
    TEvent* event = draw->FEvent;
    // The final gets no time here; it only has to be the common target of both semi-finals.
    TMatch* final = NewRow(1001, draw);
    TMatch* semis[2] = {};
    for (int s = 0; s < 2; ++s) {
        semis[s] = TwoLineMatch(draw, AddEntry(event, AddPlayer(QStringLiteral("A%1").arg(s), 1)),
                                AddEntry(event, AddPlayer(QStringLiteral("B%1").arg(s), 1)), At(1, 9 + s));
        // This link is what joins the two semi-finals. They share no player, so the mark cannot
        // come from a player conflict.
        semis[s]->FWinnerTo = final;
    }
    TMatch* elsewhere = Singles(At(1, 9));
    Open();
    Select(semis[0]);
    const auto marked = [this](TMatch* m) {
        const QPoint at = Where(m);
        return Planner->GetCell(at.x(), at.y())->Indicator3;
    };
    EXPECT_TRUE(marked(semis[0]));
    EXPECT_TRUE(marked(semis[1]));
    EXPECT_FALSE(marked(elsewhere));
}

// The matches all want the 09:00 row, so each pass finds the cells left by the one before. Matches
// with a court go first, then those with only a location, then the rest. The loose match lands in
// column 4 only because columns 1 to 3 are taken by then.
TEST_F(CourtPlannerTest, LoadingPlacesByCourtThenLocationThenAnyFreeColumn)
{
    TMatch* onCourt2 = Singles(At(1, 9));
    onCourt2->SetCourt(Court2);
    TMatch* alsoCourt2 = Singles(At(1, 9), AddPlayer(QStringLiteral("B"), 1));
    alsoCourt2->SetCourt(Court2);
    TMatch* atSouth = Singles(At(1, 9), AddPlayer(QStringLiteral("C"), 1));
    atSouth->SetLocation(South);
    TMatch* loose = Singles(At(1, 9), AddPlayer(QStringLiteral("D"), 1));
    TMatch* offSlot = Singles(At(1, 9, 15), AddPlayer(QStringLiteral("E"), 1));
    TMatch* otherDay = Singles(At(2, 9), AddPlayer(QStringLiteral("F"), 1));
    Open();
    EXPECT_EQ(Where(onCourt2), QPoint(2, 1));
    EXPECT_EQ(Where(alsoCourt2), QPoint(1, 1)) << "its court's cell is taken: the first free court column";
    EXPECT_EQ(Where(atSouth), QPoint(3, 1)) << "the first court of its location";
    EXPECT_EQ(Where(loose), QPoint(4, 1)) << "the first free column, extra columns included";
    // 09:15 lies between two half-hour slots, and the planner leaves the match out instead of
    // rounding its time.
    EXPECT_EQ(Where(offSlot), QPoint(-1, -1)) << "no slot of the day";
    EXPECT_EQ(Where(otherDay), QPoint(-1, -1));
    EXPECT_EQ(Planner->FirstExtraColumn(), 4);
    // The time column, three courts and three extra columns. The rows are likewise the slots of
    // the day and one header row.
    EXPECT_EQ(Planner->Columns(), 7);
    EXPECT_EQ(Planner->Rows(), SlotsADay + 1);
    // Loading notes the court and time each match came with.
    EXPECT_EQ(onCourt2->FOrgCourt, Court2);
    EXPECT_EQ(onCourt2->FOrgPlayTime, At(1, 9));
}

TEST_F(CourtPlannerTest, ADropSwapsTheMatchesAndTheirTimesButNotTheirCourts)
{
    TMatch* early = Singles(At(1, 9));
    early->SetCourt(Court1);
    TMatch* late = Singles(At(1, 10), AddPlayer(QStringLiteral("B"), 1));
    late->SetCourt(Court2);
    Open();
    // Row 3 is 10:00 and column 2 holds late there, so the drop meets an occupied cell. The times
    // change at once in memory, while the courts stay as they were until a save decides about
    // them.
    Drop(early, 2, 3);
    EXPECT_EQ(Where(early), QPoint(2, 3));
    EXPECT_EQ(Where(late), QPoint(1, 1));
    EXPECT_EQ(early->FPlayTime, At(1, 10));
    EXPECT_EQ(late->FPlayTime, At(1, 9));
    EXPECT_EQ(early->FCourt, Court1);
    EXPECT_EQ(late->FCourt, Court2);
    EXPECT_EQ(Planner->SelectedMatch(), early) << "the target becomes the current cell";

    // Onto a free cell of the same row: only the column changes.
    Drop(early, 3, 3);
    EXPECT_EQ(Where(early), QPoint(3, 3));
    EXPECT_EQ(early->FPlayTime, At(1, 10));

    // Onto the header row or the time column: nothing.
    Drop(early, 3, 0);
    Drop(early, 0, 2);
    EXPECT_EQ(Where(early), QPoint(3, 3));
    EXPECT_TRUE(Saved.empty()) << "a drop saves nothing";
}

// The same layout is saved under three court modes in turn, and each step builds on the state left
// by the one before, so the order of the blocks matters.
TEST_F(CourtPlannerTest, SaveWritesTheChangedMatchesByTheCourtMode)
{
    // Every match starts in the column of its court, so its match order tells whether it moved.
    const auto build = [this] {
        TMatch* a = Singles(At(1, 9));
        a->SetCourt(Court1);
        // The match order equals the column, 1 for Court 1 and 3 for Court 3, so a save without a
        // move finds nothing to change.
        a->FMatchOrder = 1;
        TMatch* b = Singles(At(1, 10), AddPlayer(QStringLiteral("B"), 1));
        b->SetCourt(Court3);
        b->FMatchOrder = 3;
        return std::pair{a, b};
    };
    auto [a, b] = build();
    Open();
    auto* mode = Form->findChild<QComboBox*>(QStringLiteral("cbSaveCourt"));
    EXPECT_EQ(mode->currentText(), QStringLiteral("Save courts: YES"));

    // The save mode values serve as indexes into the list, so its entries must stay in the order
    // of these values.
    mode->setCurrentIndex(scNo);
    Form->Save();
    EXPECT_TRUE(Saved.empty()) << "nothing moved";
    // Column 5 in the same row leaves the time at 09:00; only the match order changes, from 1 to
    // 5.
    Drop(a, 5, 1);
    Form->Save();
    EXPECT_EQ(Saved, std::vector<TMatch*>{a});
    EXPECT_EQ(a->FCourt, Court1) << "courts are kept";
    EXPECT_EQ(a->FMatchOrder, 5);
    ASSERT_FALSE(CommitKinds.empty());
    EXPECT_EQ(CommitKinds.back(), mltPlanningMakeDraw);

    Saved.clear();
    mode->setCurrentIndex(scYes);
    // Nothing was moved since the last save. The match is written because its court now differs
    // from its column, while b already has the court of column 3 and is skipped.
    Form->Save();
    EXPECT_EQ(Saved, std::vector<TMatch*>{a});
    EXPECT_EQ(a->FCourt, nullptr) << "an extra column has no court";

    // "Clear court/save location" in an extra column: the match keeps its former court's location.
    a->SetCourt(Court2);
    a->SetLocation(nullptr);
    Saved.clear();
    mode->setCurrentIndex(scClearSaveLocation);
    Form->Save();
    EXPECT_EQ(SaveCount(a), 1);
    EXPECT_EQ(SaveCount(b), 1) << "this mode saves every match";
    EXPECT_EQ(a->FCourt, nullptr);
    EXPECT_EQ(a->FLocation, North);
    EXPECT_EQ(b->FCourt, nullptr);
    EXPECT_EQ(b->FLocation, South) << "the location of its column's court";
}

TEST_F(CourtPlannerTest, UndoPutsTheMovesBackAndAfterSaveChangesNothing)
{
    TMatch* a = Singles(At(1, 9));
    a->SetCourt(Court1);
    TMatch* b = Singles(At(1, 10), AddPlayer(QStringLiteral("B"), 1));
    b->SetCourt(Court2);
    Open();
    Drop(a, 2, 3);
    // Undo has to restore both sides of the swap, not only the match that was dragged.
    Form->Undo();
    EXPECT_EQ(a->FPlayTime, At(1, 9));
    EXPECT_EQ(b->FPlayTime, At(1, 10));
    EXPECT_EQ(Where(a), QPoint(1, 1));
    EXPECT_EQ(Where(b), QPoint(2, 3));

    Drop(a, 4, 5);
    Form->Save();
    const TDateTime saved = a->FPlayTime;
    // Saving makes the new state the one Undo goes back to, so the time stays at 11:00, the slot
    // of row 5. The match still moves on the grid, from column 4 to 1, because the undo places it
    // afresh.
    Form->Undo();
    EXPECT_EQ(a->FPlayTime, saved);
    EXPECT_EQ(a->FCourt, nullptr) << "saved in an extra column with the courts";
    EXPECT_EQ(Where(a), QPoint(1, 5)) << "laid out again: no court, the first free column";
}

// Moves on day 1, a switch to day 2, a move there, then OK or Cancel.
void CourtPlannerTest::MoveOnBothDaysThen(bool ok)
{
    TMatch* a = Singles(At(1, 9));
    TMatch* b = Singles(At(2, 9), AddPlayer(QStringLiteral("B"), 1));
    Open();
    Drop(a, 1, 4);
    auto* day = Form->findChild<QComboBox*>(QStringLiteral("cbDay"));
    // Choosing the other day loads it into the same planner. Planner is not fetched again, so the
    // dialog must keep that object when the day changes.
    day->setCurrentIndex(1);
    Drop(b, 1, 2);
    // Row 4 is 10:30. The check comes after the switch, because that is the moment when the move
    // could get lost.
    EXPECT_EQ(a->FPlayTime, At(1, 10, 30)) << "the day left keeps its moves in memory";
    if (ok) {
        Form->OK();
        EXPECT_EQ(a->FPlayTime, At(1, 10, 30));
        EXPECT_EQ(b->FPlayTime, At(2, 9, 30));
        EXPECT_EQ(SaveCount(a), 1);
        EXPECT_EQ(SaveCount(b), 1);
    } else {
        Form->Cancel();
        EXPECT_EQ(a->FPlayTime, At(1, 9));
        EXPECT_EQ(b->FPlayTime, At(2, 9));
        EXPECT_TRUE(Saved.empty());
    }
    // Both ways must close the dialog.
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(CourtPlannerTest, CancelUndoesTheMovesOfEveryDayShown)
{
    MoveOnBothDaysThen(false);
}

TEST_F(CourtPlannerTest, OKSavesTheMovesOfEveryDayShown)
{
    MoveOnBothDaysThen(true);
}

// Each save moves the point that Cancel returns to. The match goes from 09:00 to 10:30, is saved,
// and goes on to 11:30; Cancel takes back only the last step and saves nothing more.
TEST_F(CourtPlannerTest, CancelAfterSaveKeepsWhatWasSaved)
{
    TMatch* a = Singles(At(1, 9));
    Open();
    Drop(a, 1, 4);
    Form->Save();
    Drop(a, 1, 6);
    Form->Cancel();
    EXPECT_EQ(a->FPlayTime, At(1, 10, 30)) << "the saved time, not the one the dialog opened with";
    EXPECT_EQ(SaveCount(a), 1);
}

TEST_F(CourtPlannerTest, TheSideListShowsRestTimeAndLateFinishRows)
{
    TMatch* first = Singles(At(1, 9));
    TMatch* second = Singles(At(1, 10));
    TMatch* late = Singles(At(1, 12), AddPlayer(QStringLiteral("Late"), 1));
    // The same player as late, on the next morning: this pair crosses two days, while the pair of
    // Ames lies within one.
    TMatch* early = Singles(At(2, 9), late->Player1());
    Open();
    auto* list = Form->findChild<QTreeWidget*>(QStringLiteral("lvMatch"));
    // Reads the list anew at each call, as changing the rest time or the check box changes its
    // rows.
    const auto comments = [list] {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(5);
        return texts;
    };
    Form->findChild<QLineEdit*>(QStringLiteral("edtTime1"))->setText(QStringLiteral("12:00"));
    SetRest(60);
    EXPECT_EQ(comments(), QStringList({"Late Finish/Early Start", "Late Finish/Early Start"}))
        << "60 minutes apart is not less than a rest of 60";
    EXPECT_EQ(Form->ConflictMatches().Get(0), late);
    EXPECT_EQ(Form->ConflictMatches().Get(1), early);
    // Now 60 minutes is less than the rest, and both matches of the pair get a row, after the late
    // finish rows. ConflictMatches follows the row order, so index 2 is first and index 3 is
    // second.
    SetRest(65);
    EXPECT_EQ(comments(), QStringList({"Late Finish/Early Start", "Late Finish/Early Start", "Rest Time", "Rest Time"}));
    EXPECT_EQ(Form->ConflictMatches().Get(2), first);
    EXPECT_EQ(Form->ConflictMatches().Get(3), second);
    Form->findChild<QCheckBox*>(QStringLiteral("chkLateFinish"))->setChecked(false);
    EXPECT_EQ(comments(), QStringList({"Rest Time", "Rest Time"}));

    // A double click on a row selects its match in the planner.
    list->setCurrentItem(list->topLevelItem(1));
    Form->SelectListMatch();
    EXPECT_EQ(Planner->SelectedMatch(), second);
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblMatchTitle"))->text(),
              second->FDraw->DrawName() + QLatin1Char(' ') + second->FRoundName + QLatin1Char(' ') + second->MatchNrStr());
}

TEST_F(CourtPlannerTest, ATournamentWithoutDaysShowsAnEmptyPlannerAndOKStaysOpen)
{
    // The days are removed before Open(), so the dialog has to cope with no day to choose and no
    // slots to show.
    T->TournamentDays->Clear();
    Open();
    EXPECT_EQ(Form->findChild<QComboBox*>(QStringLiteral("cbDay"))->count(), 0);
    EXPECT_EQ(Form->findChild<QTreeWidget*>(QStringLiteral("lvMatch"))->topLevelItemCount(), 0);
    // Without a day OK must neither fail nor close the dialog; Cancel is the way out.
    Form->OK();
    EXPECT_TRUE(Form->isVisible());
    Form->Cancel();
    EXPECT_FALSE(Form->isVisible());
}

} // namespace
