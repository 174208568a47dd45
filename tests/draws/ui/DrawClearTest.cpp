// Clearing parts of many draws in one batch and laying out their footer and columns, read back from the
// reopened file.
#include "draws/ui/DrawClear.h"
#include "controls/OrvaneDraw.h"
#include "tests/draws/ui/LotteryWizardFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Keeps one draw with a decided and an open match, so that a test can compare what a clear does to
// each. Clear() looks up the draw and both matches again after reopening, but not Court and
// Location, so the tests look at the matches' own fields instead.
class DrawClearTest : public LotteryWizardTest {
  protected:
    // A draw of four with entries on every line; the first match decided, the second only scheduled, both
    // on a court at a location.
    void SetUp() override
    {
        LotteryWizardTest::SetUp();
        Draw = MakeDraw(Main, 4);
        for (int line = 1; line <= 4; ++line) {
            TMatch* row = Draw->EntryMatchByLineNr(line);
            row->SetEntry(AddStageEntry(Main, QStringLiteral("P%1").arg(line))->FEntry);
            row->Save();
        }
        Court = FTournament.Courts->Add();
        Court->FName = QStringLiteral("Court 1");
        Court->Save();
        Location = FTournament.Locations->Add();
        Location->FName = QStringLiteral("Hall");
        Location->Save();
        Decided = Draw->EntryMatchByLineNr(1)->FWinnerTo;
        Open = Draw->EntryMatchByLineNr(3)->FWinnerTo;
        ASSERT_TRUE(Decided && Open && Decided != Open);
        // Both matches get the same schedule, so a difference after a clear can only come from the
        // result.
        for (TMatch* match : {Decided, Open}) {
            // The half is exact in binary floating point, so the tests can compare the time for
            // equality after it was saved and read back.
            match->SetPlayTime(46000.5);
            match->SetCourt(Court);
            match->SetLocation(Location);
            match->FStatus = 3;
            match->Save();
        }
        // The result consists of the entry that goes through and the winning side. The tests check
        // that clearing the entries removes both.
        Decided->SetEntry(Draw->EntryMatchByLineNr(1)->FEntry);
        Decided->SetWinner(wnSide1);
        Decided->Save();
        // The planning numbers outlive the match objects. Together with the draw's ID they find
        // the same matches after Reopen().
        DecidedPlanning = Decided->FPlanning;
        OpenPlanning = Open->FPlanning;
    }

    // Clears the draw with the checked options, then reopens the file.
    void Clear(std::initializer_list<const char*> options)
    {
        TfrmDrawClear dialog;
        dialog.FillDraws(Draw);
        ASSERT_EQ(dialog.lvDraws->topLevelItemCount(), 1);
        EXPECT_EQ(dialog.lvDraws->topLevelItem(0)->text(1), QStringLiteral("Elimination"));
        EXPECT_EQ(dialog.lvDraws->topLevelItem(0)->text(3), QStringLiteral("No"));
        // The options are object names of check boxes. They must match exactly, because
        // findChild() returns null for an unknown name and the result is used at once.
        for (const char* option : options)
            dialog.findChild<QCheckBox*>(QLatin1String(option))->setChecked(true);
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Read before Reopen(), since the draw has to be found again by its ID afterwards.
        const int drawID = Draw->ID();
        Reopen();
        Draw = FTournament.Draws->ItemByID(drawID);
        ASSERT_TRUE(Draw);
        Decided = FTournament.Matches->MatchByDrawPlanning(drawID, DecidedPlanning);
        Open = FTournament.Matches->MatchByDrawPlanning(drawID, OpenPlanning);
        ASSERT_TRUE(Decided && Open);
    }

    TDraw* Draw = nullptr;
    TCourt* Court = nullptr;
    TLocation* Location = nullptr;
    TMatch* Decided = nullptr;
    TMatch* Open = nullptr;
    int DecidedPlanning = 0;
    int OpenPlanning = 0;
};

TEST_F(DrawClearTest, TimesKeepTheTimeCourtAndLocationOfADecidedMatch)
{
    Clear({"chkTimes"});
    EXPECT_EQ(Decided->FPlayTime, 46000.5);
    EXPECT_TRUE(Decided->FCourt);
    EXPECT_TRUE(Decided->FLocation);
    // The status, set to 3 in SetUp(), is reset even on the decided match, while its time, court,
    // location and winner stay.
    EXPECT_EQ(Decided->FStatus, 0);
    EXPECT_EQ(Decided->FWinner, wnSide1);
    EXPECT_EQ(Open->FPlayTime, 0);
    EXPECT_FALSE(Open->FCourt);
    EXPECT_FALSE(Open->FLocation);
    EXPECT_TRUE(EntryOnLine(Draw, 1)) << "times leave the entries";
}

TEST_F(DrawClearTest, EntriesAloneAlsoRemoveTheResults)
{
    // Only the entries are checked here, not the results, yet the winner has to go too, as it
    // would otherwise point at an empty side.
    Clear({"chkEntries"});
    EXPECT_EQ(Decided->FWinner, wnNone);
    EXPECT_FALSE(Decided->FEntry);
    for (int line = 1; line <= 4; ++line)
        EXPECT_FALSE(EntryOnLine(Draw, line)) << line;
    EXPECT_EQ(Decided->FPlayTime, 46000.5) << "entries leave the times";
}

TEST_F(DrawClearTest, NoOptionLeavesTheMatchesAsTheyWere)
{
    // The dialog is still confirmed with OK, so this covers a clear that runs with nothing
    // selected.
    Clear({});
    EXPECT_EQ(Decided->FWinner, wnSide1);
    EXPECT_EQ(Open->FPlayTime, 46000.5);
    EXPECT_TRUE(EntryOnLine(Draw, 4));
}

TEST_F(DrawClearTest, LayoutWithNoColumnCheckedHidesEveryOptionalColumnOfTheDrawAndItsViews)
{
    // Each column is one bit, so these three bits must show up as exactly three checked columns in
    // the dialog.
    Draw->SetColumns(1 | 16 | 256);
    Draw->Save();
    auto* view = new TOrvaneDraw;
    view->FDraw = Draw;
    view->DrawColumns->SetVisibleColumns(Draw->FColumns);
    // The dialog is given only the draw, so it has to reach the open view through this list.
    Draw->FOrvaneDraws.emplace_back(view);
    {
        TfrmDrawLayout dialog;
        dialog.FillDraws(Draw);
        // Preset from the last draw of the list.
        int checked = 0;
        for (int i = 0; i < dialog.lvColumns->topLevelItemCount(); ++i)
            checked += dialog.lvColumns->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
        EXPECT_EQ(checked, 3);
        for (int i = 0; i < dialog.lvColumns->topLevelItemCount(); ++i)
            dialog.lvColumns->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        dialog.cbFooter->setCurrentIndex(1);
        dialog.btnOK->click();
    }
    // The open view is checked before Reopen(), as it must change at once. The stored draw is
    // checked after it, from the file.
    EXPECT_EQ(view->DrawColumns->VisibleColumns(), 0);
    EXPECT_EQ(view->FFooterType, 1);
    const int drawID = Draw->ID();
    Reopen();
    Draw = FTournament.Draws->ItemByID(drawID);
    ASSERT_TRUE(Draw);
    EXPECT_EQ(Draw->FColumns, 0);
    EXPECT_EQ(Draw->FFooter, 1);
}

TEST_F(DrawClearTest, LayoutWithoutDrawsOffersEmptyListsAndChangesNothing)
{
    // Removes the fixture's draw, so the list is empty and there is no last draw to take presets
    // from. The footer then stays on its first choice and OK still closes the dialog.
    Draw->Delete();
    TfrmDrawLayout dialog;
    dialog.FillDraws(nullptr);
    EXPECT_EQ(dialog.lvDraws->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.cbFooter->currentIndex(), 0);
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
