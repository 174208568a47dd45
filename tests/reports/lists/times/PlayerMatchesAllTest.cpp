/*
 * Checks how players are marked as told of their matches, how players without matches are dropped,
 * and how the dialog joins both steps to a preview. MarkPlayerMatches works on the list it is
 * given: it can remove players from it, set each player's bit in the match's FStatus and save the
 * matches that changed. The dialog's OK runs this first and then passes the remaining players to
 * PreviewMatches, so a failed save ends before the preview.
 */
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "reports/lists/times/PlayerMatchesAll.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

class PlayerMatchesAllTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        // The first pair of the draw plays doubles: Ames with Evans.
        Event->FEventType = gtDoubles;
        P5 = AddPlayer(QStringLiteral("Evans"), 1);
        // Side 1 of Semi1 now has two players, P1 and P5, which lets the tests tell their bits
        // apart.
        EntryList[0]->SetPlayer2(P5);
        Semi1->FPlayTime = EncodeDateTime(2026, 5, 1, 9, 0, 0, 0);
        Semi1->FCourt = Court1;
        Idle = AddPlayer(QStringLiteral("Idle"), 2);
        // Recording starts after the set-up's own changes; the tests count the SaveMatch entries
        // in Log.
        RecordEvents();
    }
    TPlayer* P5 = nullptr;
    // Has no entry in the draw and so no match, which makes him the player to be skipped.
    TPlayer* Idle = nullptr;
};

TEST_F(PlayerMatchesAllTest, MarkingADoublesPlayerSetsOnlyHisBitAndSavesOnlyAChangedWord)
{
    // Side 1 uses 0x10 for its first player and 0x20 for its second, and the first player of side
    // 2 has 0x40. A player who is not in the match gets 0.
    EXPECT_EQ(PlayerToldBits(Semi1, P1), 0x10);
    EXPECT_EQ(PlayerToldBits(Semi1, P5), 0x20);
    EXPECT_EQ(PlayerToldBits(Semi1, P2), 0x40);
    EXPECT_EQ(PlayerToldBits(Semi1, Idle), 0);

    TPlayerList players;
    players.Add(P5);
    // The first flag drops players without matches, the second one marks the rest as told.
    MarkPlayerMatches(players, true, true);
    EXPECT_EQ(Semi1->FStatus, 0x20);
    EXPECT_TRUE(Semi1->IsPlayerWarned(P5));
    EXPECT_FALSE(Semi1->IsPlayerWarned(P1));
    EXPECT_EQ(Log.count(QStringLiteral("SaveMatch")), 1);

    // Told again: the word already carries the bit, so the match is not saved again.
    Log.clear();
    MarkPlayerMatches(players, true, true);
    EXPECT_EQ(Semi1->FStatus, 0x20);
    EXPECT_EQ(Log.count(QStringLiteral("SaveMatch")), 0);
}

TEST_F(PlayerMatchesAllTest, PlayersWithoutMatchesAreSkippedOnlyWhenAsked)
{
    struct Case {
        bool Skip;
        int Kept;
        std::vector<int> Progress;
    };
    // Each of the two players is worth 50 percent. When Idle is dropped there is a single call
    // with 50, so the progress need not reach 100; when both are kept it reports 50 and then 100.
    for (const Case& c : {Case{true, 1, {50}}, Case{false, 2, {50, 100}}}) {
        TPlayerList players;
        players.Add(Idle);
        players.Add(P1);
        std::vector<int> progress;
        MarkPlayerMatches(players, c.Skip, false, [&](int percent) { progress.push_back(percent); });
        EXPECT_EQ(players.Count(), c.Kept) << c.Skip;
        EXPECT_EQ(players.Contains(Idle), !c.Skip);
        EXPECT_EQ(progress, c.Progress) << c.Skip;
        // Not asked to mark: nothing is told.
        EXPECT_EQ(Semi1->FStatus, 0);
    }
}

TEST_F(PlayerMatchesAllTest, OkMarksThePlayersAndPreviewsTheRestEvenWhenNothingIsPrinted)
{
    TfrmPlayerMatchesAll dialog;
    EXPECT_TRUE(dialog.cbOnePagePerPlayer->isChecked());
    EXPECT_FALSE(dialog.cbSetWarned->isChecked());
    EXPECT_TRUE(dialog.cbSkipWithoutMatches->isChecked());
    EXPECT_TRUE(dialog.cbAddressHeader->isChecked());
    dialog.PlayerList.Add(Idle);
    dialog.PlayerList.Add(P1);
    dialog.cbSetWarned->setChecked(true);
    // Turned away from its default, so that the preview has to receive the state of the box and
    // not a fixed value.
    dialog.cbAddressHeader->setChecked(false);
    QList<TPlayer*> previewed;
    // Both start opposite to the expected values, so the checks fail if the preview is not called.
    bool address = true, onePage = false;
    dialog.PreviewMatches = [&](const TPlayerList& players, bool showAddress, bool onePerPage) {
        for (TPlayer* p : players)
            previewed << p;
        address = showAddress;
        onePage = onePerPage;
    };
    dialog.btnOKClick();
    EXPECT_EQ(previewed, QList<TPlayer*>{P1});
    EXPECT_FALSE(address);
    EXPECT_TRUE(onePage);
    EXPECT_EQ(Semi1->FStatus, 0x10);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PlayerMatchesAllTest, ASaveTheFileRefusesIsToldAndTheDialogStaysOpen)
{
    ScopedPrompter prompter;
    // Replaces the save handler with one that throws, as a failing disk would.
    T->FOnSaveMatch = [](TMatch*) { throw Exception(QStringLiteral("disk I/O error")); };
    TfrmPlayerMatchesAll dialog;
    // Shown first, because a dialog that was never shown would be invisible at the end whatever OK
    // did.
    dialog.show();
    dialog.PlayerList.Add(P1);
    dialog.cbSetWarned->setChecked(true);
    bool previewed = false;
    dialog.PreviewMatches = [&](const TPlayerList&, bool, bool) { previewed = true; };
    EXPECT_NO_THROW(dialog.btnOKClick());
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_TRUE(prompter->Messages.first().contains(QStringLiteral("disk I/O error"))) << prompter->Messages.first().toStdString();
    EXPECT_EQ(prompter->Types.front(), TMsgDlgType::mtError);
    EXPECT_FALSE(previewed);
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the result of a QDialog that has not been closed yet, so this only shows
    // that OK did not accept; the visibility check shows that it is still open.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
