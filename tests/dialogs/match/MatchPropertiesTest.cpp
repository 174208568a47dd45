// The match dialog: its shape by sport, edition and organisation, the sides of a match shown reversed,
// the status list, the winner keys, the checks of OK and Apply, the ordered write-back with the live-score
// court, and the people pages (payments, notifications, code violations).
#include "dialogs/match/MatchProperties.h"
#include "dialogs/DialogLaunchers.h"
#include "dialogs/ScoreEditBox.h"
#include "foundation/Helpers.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "tests/dialogs/ComboBoxes.h"
#include "tests/model/ModelFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

// Drives the real dialog over an in-memory tournament and compares what its widgets show with what
// reaches the model. A test first sets edition, sport, draw and hooks, then opens the dialog,
// because the form takes its shape from them at that moment. It acts through widgets, key events
// or the score control, and then looks at the match, its players and the recorded prompts. The
// dialog hooks are shared state outside the fixture, so they are saved and emptied before a test
// and put back after it. Questions are answered from a scripted queue, so nothing waits for a
// user.
class MatchPropertiesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        // The base fixture comes first because T and the match graph hang on it, and the names
        // need the players that the graph brings.
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        Format = T->ScoringFormats->Add();
        Format->FName = "Best of 3";
        Format->FNumSets = 3;
        // A match without a format of its own is judged by this one. That is why a lone 6-3 counts
        // as incomplete in the tests below until another format is chosen.
        Format->FIsDefault = true;
        Short = T->ScoringFormats->Add();
        Short->FName = "One set";
        Short->FNumSets = 1;
        // The copy must be taken before the reset in the next statement, or TearDown would put
        // back the empty hooks instead of the earlier ones.
        SavedHooks = MatchDialogHooks();
        MatchDialogHooks() = TMatchDialogHooks();
        // Logs the matches the model reports as saved, so a test can tell a stored result from one
        // that stayed in the dialog.
        T->FOnSaveMatch = [this](TMatch* m) { Saved << m; };
    }
    // Some tests install hooks that capture their own locals by reference. Those locals are gone
    // when the test ends, so the hooks have to be replaced before another dialog can call them.
    void TearDown() override { MatchDialogHooks() = SavedHooks; }

    // The dialog is filled but neither shown nor run, and the caller owns it. Children of an
    // unshown dialog do not count as visible in Qt, so the tests ask isHidden, which reports the
    // widget's own flag. Each call builds a new form, so changes to sport or edition need a new
    // Open.
    std::unique_ptr<TfrmMatchProperties> Open(TMatch* m)
    {
        auto dialog = std::make_unique<TfrmMatchProperties>();
        dialog->SetMatch(m);
        return dialog;
    }
    // Types a score into the dialog's own sides, set by set.
    static void Type(TfrmMatchProperties& d, std::initializer_list<std::pair<int, int>> sets)
    {
        // Sets and sides both count from 1. The values go straight into the score object, so a
        // test that wants the dialog to react to them calls FOnChange itself.
        int set = 1;
        for (auto [a, b] : sets) {
            d.ScoreEditBox1->Score.Set(set, 1, a);
            d.ScoreEditBox1->Score.Set(set, 2, b);
            ++set;
        }
    }
    // Keys into the score control's editor from its first cell, as a referee types them: a hyphen or a blank
    // moves on to the next cell.
    static void TypeKeys(TfrmMatchProperties& d, const QString& keys)
    {
        // Typing continues from the current cell, so the editor is first brought to set 1, side 1.
        d.ScoreEditBox1->DoHome();
        for (QChar c : keys) {
            // Qt's key codes for a hyphen and a blank equal their character codes, so the
            // character can serve as the key. Digits are counted from Key_0: '5' gives Key_0 + 5,
            // which is Key_5.
            QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.unicode()),
                            Qt::NoModifier, QString(c));
            // sendEvent delivers at once and straight to the editor, so the event may live on the
            // stack and the dialog needs no keyboard focus.
            QApplication::sendEvent(d.ScoreEditBox1->EditBox(), &press);
        }
    }
    // The sets the control holds, "21-15 15-21".
    static QString Sets(const TfrmMatchProperties& d)
    {
        QStringList sets;
        // A set that stands at 0-0 is left out without a gap, so the text shows which results are
        // held but not the number of an empty set between them.
        for (int set = 1; set <= 7; ++set)
            if (d.ScoreEditBox1->Score.Get(set, 1) != 0 || d.ScoreEditBox1->Score.Get(set, 2) != 0)
                sets
                    << QString("%1-%2").arg(d.ScoreEditBox1->Score.Get(set, 1)).arg(d.ScoreEditBox1->Score.Get(set, 2));
        return sets.join(' ');
    }
    // A match of a new round-robin group between two new players, where the general edition offers a tie.
    TMatch* GroupMatch()
    {
        // Each call adds a group and two players of its own, so the cases of a loop do not see
        // each other's results. The rows 1000 and 2000 carry the entries and their ranking stats,
        // and the match 1002 gets its sides from them through FSource1 and FSource2.
        TDraw* group = AddDraw(dtRoundRobin, 2, 5);
        group->FName = "Group A";
        TMatch* line1 = NewRow(1000, group);
        TMatch* line2 = NewRow(2000, group);
        line1->AddRankingStats();
        line2->AddRankingStats();
        line1->SetEntry(AddStageEntry(AddPlayer("Evans", 1))->FEntry);
        line2->SetEntry(AddStageEntry(AddPlayer("Fox", 1))->FEntry);
        TMatch* m = NewRow(1002, group);
        m->FSource1 = line1;
        m->FSource2 = line2;
        return m;
    }
    // A QLabel draws its text in the WindowText role, so this sees a colour set through the
    // palette.
    static bool IsRed(const QLabel* label) { return label->palette().color(QPalette::WindowText) == QColor(Qt::red); }

    // Messages and their types pile up until a test clears them. Answers are used up in order, and
    // a question asked with none left counts as Yes, which several tests rely on.
    ScopedPrompter Prompts;
    // The edition for a test that sets no other. A ScopedEdition inside a test overrides it until
    // the end of its block.
    ScopedEdition Seniors{6};
    TScoringFormat* Format = nullptr;
    TScoringFormat* Short = nullptr;
    TMatchDialogHooks SavedHooks;
    QList<TMatch*> Saved;
};

TEST_F(MatchPropertiesTest, AReversedMatchShowsAndStoresItsSecondSideFirst)
{
    // Has to be set before Open, because the dialog maps its sides to those of the match when it
    // is filled and maps them back on Apply.
    Semi1->FReverseHomeAway = true;
    auto d = Open(Semi1);
    EXPECT_EQ(d->Player1, P2);
    EXPECT_EQ(d->Player3, P1);
    EXPECT_EQ(d->Entry1, Semi1->Entry2());
    EXPECT_EQ(d->ScoreEditBox1->T1P1Name(), P2->FormatName());
    EXPECT_EQ(d->Rows[0].chkAanwezig->text(), P2->FormatName());
    // The dialog's side 1 is the match's side 2. The typed 6-3 6-4 with team 1 as winner must
    // therefore be stored as 3-6 4-6 with wnSide2.
    Type(*d, {{6, 3}, {6, 4}});
    d->rbTeam1->click();
    d->Rows[0].chkAanwezig->setChecked(true);
    d->Rows[2].chkWaarschuw->setChecked(true);
    d->Apply();
    EXPECT_EQ(Semi1->GetScores(1, 1), 3);
    EXPECT_EQ(Semi1->GetScores(1, 2), 6);
    EXPECT_EQ(Semi1->GetScores(2, 1), 4);
    EXPECT_EQ(Semi1->FWinner, wnSide2);
    // Dialog row 1 is the match's third player, row 3 its first.
    EXPECT_EQ(Semi1->FStatus, 4 | 16);
    EXPECT_TRUE(Saved.contains(Semi1));

    // Reopening checks the way back: the stored 3-6 has to be turned round again into 6-3, with
    // the winner on team 1. A swap done in one direction only would pass the checks above and fail
    // here.
    auto again = Open(Semi1);
    EXPECT_EQ(again->ScoreEditBox1->Score.Get(1, 1), 6);
    EXPECT_EQ(again->ScoreEditBox1->Score.Get(1, 2), 3);
    EXPECT_TRUE(again->rbTeam1->isChecked());
    EXPECT_EQ(again->ScoreEditBox1->Winner(), wnSide1);
    EXPECT_TRUE(again->Rows[0].chkAanwezig->isChecked());
    // This row was marked as warned and not as present, so the two kinds of flag must not leak
    // into each other.
    EXPECT_FALSE(again->Rows[2].chkAanwezig->isChecked());
}

TEST_F(MatchPropertiesTest, TheStatusListFollowsSportEditionAndOrganisation)
{
    struct Case {
        int edition, sport, organization;
        QStringList captions;
    };
    // Whole lists are compared, so the order counts as well as the captions. The first two rows
    // differ in the organisation alone: 31 adds "Withdrawal" before "Def." and "No Show" at the
    // end.
    const Case cases[] = {
        {6, spTennis, 0, {"", "w.o.", "Ret.", "Def.", "Abandoned", "Not Played"}},
        {6, spTennis, 31, {"", "w.o.", "Ret.", "Withdrawal", "Def.", "Abandoned", "Not Played", "No Show"}},
        {6, spJudo, 0, {"", "w.o.", "ResY", "ResN", "DisY", "DisN"}},
        {0, spBadminton, 0, {"", "w.o.", "Ret.", "Dis.", "No Match", "Promoted"}},
        {0, spTennis, 104, {"", "w.o.", "Walkover(onacceptabel)", "Ret.", "Dis.", "Not Played"}},
        {0, spSquash, 72, {"", "w.o.", "Ret.", "Dis.", "Not Played", "Def."}},
        {1, spTennis, 36, {"", "w.o.", "Ret.", "Def. Misconduct", "Def. Other", "Abandoned", "Not Played"}},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the next case starts again from the fixture's
        // edition.
        ScopedEdition edition(c.edition);
        T->FSport = TSport(c.sport);
        T->FOrganization = c.organization;
        auto d = Open(Semi1);
        EXPECT_EQ(Captions(d->cbScoreStatus), c.captions) << c.edition << " " << c.sport << " " << c.organization;
    }
    // Right captions could still carry wrong status values, so one list is also compared by its
    // numbers. The loop's edition has ended here, and the fixture's edition 6 applies again, as in
    // the second case.
    T->FSport = spTennis;
    T->FOrganization = 31;
    auto d = Open(Semi1);
    EXPECT_EQ(Numbers(d->cbScoreStatus), QList<int>({ssNormal, ssWalkover, ssRetired, ssWithdrawal, ssDefault,
                                                     ssAbandoned, ssNotPlayed, ssNoShow}));
}

TEST_F(MatchPropertiesTest, TheFormTakesItsShapeFromSportAndEdition)
{
    TOfficial* chair = T->Officials->Add();
    chair->FName = "Zeller";
    chair->FFirstName = "Ute";
    // The function decides who is offered as umpire. In the federation edition the box lists the
    // official with 10 and leaves out the one with 1, while the general edition further down lists
    // both.
    chair->FQVFfunction = 10;
    TOfficial* referee = T->Officials->Add();
    referee->FName = "Adams";
    referee->FFirstName = "Rita";
    referee->FQVFfunction = 1;
    {
        auto d = Open(Semi1); // seniors: a federation edition
        for (QWidget* page : {d->tsCheckIn, d->tsWarned, d->tsPayments, d->tsMessages})
            EXPECT_FALSE(d->pcMatch->isTabVisible(d->pcMatch->indexOf(page)));
        EXPECT_TRUE(d->pcMatch->isTabVisible(d->pcMatch->indexOf(d->tsCodeViolations)));
        EXPECT_FALSE(d->pcMatch->isTabVisible(d->pcMatch->indexOf(d->tsResultOverride)));
        EXPECT_TRUE(d->udDuration->isHidden());
        EXPECT_TRUE(d->lblNr->isHidden());
        EXPECT_EQ(d->btnAddCodeViolation->text(), "Add Code V.");
        EXPECT_FALSE(d->btnAddEntryOffence->isHidden());
        EXPECT_EQ(Captions(d->cbUmpire), QStringList({"<None>", "Zeller, Ute"}));
        EXPECT_TRUE(d->rbTie->isHidden());
    }
    // Stays in force for both blocks that follow, while each block sets its own sport and draw
    // type before it opens a new form.
    ScopedEdition general(0);
    {
        T->FSport = spSquash;
        // The draw type decides about the tie button: a plain round robin offers a tie, while the
        // five-times variant in the next block hides it although it is a group draw too.
        Draw->FDrawType = dtRoundRobin;
        auto d = Open(Semi1);
        EXPECT_TRUE(d->pcMatch->isTabVisible(d->pcMatch->indexOf(d->tsPayments)));
        EXPECT_FALSE(d->udDuration->isHidden());
        EXPECT_EQ(d->lblUmpire->text(), "Referee:");
        EXPECT_EQ(d->lblServiceJudge->text(), "Marker:");
        EXPECT_FALSE(d->cbServiceJudge->isHidden());
        EXPECT_TRUE(d->udShuttles->isHidden());
        EXPECT_TRUE(d->btnScoresheet->isHidden());
        // Adams was added after Zeller, so this order shows that the box sorts by name and does
        // not follow the order of the list.
        EXPECT_EQ(Captions(d->cbUmpire), QStringList({"<None>", "Adams, Rita", "Zeller, Ute"}));
        EXPECT_FALSE(d->rbTie->isHidden());
        EXPECT_EQ(d->ScoreEditBox1->height(), 65);
    }
    {
        T->FSport = spBadminton;
        Draw->FDrawType = dtRoundRobin5Times;
        auto d = Open(Semi1);
        EXPECT_FALSE(d->udShuttles->isHidden());
        EXPECT_FALSE(d->btnScoresheet->isHidden());
        EXPECT_FALSE(d->btnScoresheet->isEnabled()); // nothing prints score sheets yet
        EXPECT_TRUE(d->rbTie->isHidden());
    }
}

TEST_F(MatchPropertiesTest, NotPlayedForcesUnknownAndTheWinnerKeysFollowTheStatus)
{
    auto d = Open(Semi1);
    // FormKeyDown returns whether the key was taken. F5 picks side 1, F6 side 2 and F7 a tie, and
    // a refused key must leave the radio buttons as they were.
    EXPECT_TRUE(d->FormKeyDown(Qt::Key_F5));
    EXPECT_TRUE(d->rbTeam1->isChecked());
    // The score control keeps a winner of its own beside the radio buttons, and a pick has to
    // reach both.
    EXPECT_EQ(d->ScoreEditBox1->Winner(), wnSide1);
    EXPECT_FALSE(d->FormKeyDown(Qt::Key_F7)); // no tie in an elimination draw
    EXPECT_TRUE(d->rbTeam1->isChecked());

    // The winner picked above must be dropped, not only locked. Otherwise a match that was not
    // played could be stored with a winner.
    Choose(d->cbScoreStatus, ssNotPlayed);
    EXPECT_TRUE(d->rbUnknown->isChecked());
    EXPECT_FALSE(d->rbTeam1->isEnabled());
    EXPECT_FALSE(d->rbTeam2->isEnabled());
    EXPECT_FALSE(d->FormKeyDown(Qt::Key_F5));
    EXPECT_TRUE(d->rbUnknown->isChecked());
    EXPECT_EQ(d->ScoreEditBox1->FScoreStatus, ssNotPlayed);

    // Leaving "Not Played" has to unlock the winner buttons again, and the keys with them.
    Choose(d->cbScoreStatus, ssRetired);
    EXPECT_TRUE(d->rbTeam2->isEnabled());
    EXPECT_TRUE(d->FormKeyDown(Qt::Key_F6));
    EXPECT_TRUE(d->rbTeam2->isChecked());
}

TEST_F(MatchPropertiesTest, TheScorePreselectsTheWinnerOfAnUndecidedMatch)
{
    auto d = Open(Semi1);
    Type(*d, {{3, 6}, {4, 6}});
    // Both sets, 3-6 and 4-6, go to side 2, so the change handler selects team 2 without a click.
    d->ScoreEditBox1->FOnChange();
    EXPECT_TRUE(d->rbTeam2->isChecked());
    // With a status set, the score no longer decides: a retired player may be ahead. The score is
    // turned to 6-3 6-4 for side 1, yet team 2 has to stay selected.
    Choose(d->cbScoreStatus, ssRetired);
    Type(*d, {{6, 3}, {6, 4}});
    d->ScoreEditBox1->FOnChange();
    EXPECT_TRUE(d->rbTeam2->isChecked()); // a status leaves the choice to the user
}

// Leaving the score box proposes the score's winner only for a score changed since the winner was chosen, and
// never once the user picked the winner himself: a winner picked by key or radio stands, a cell emptied after
// the pick included, and OK then refuses the winner the score contradicts.
TEST_F(MatchPropertiesTest, LeavingTheScoreBoxKeepsAWinnerPickedSinceTheLastChange)
{
    auto d = Open(Semi1);
    // Nothing was typed or picked yet, so leaving the box must not turn an empty score into a
    // winner.
    d->ScoreEditBox1->FOnExit();
    EXPECT_TRUE(d->rbUnknown->isChecked());
    ASSERT_TRUE(d->FormKeyDown(Qt::Key_F5));
    d->ScoreEditBox1->FOnExit();
    EXPECT_TRUE(d->rbTeam1->isChecked()) << "a key's winner without a score";

    // Four cells parted by blanks give 3-6 4-6, a win for side 2 that contradicts the F5 pick. The
    // pick stands even though the score changed after it.
    TypeKeys(*d, "3 6 4 6");
    EXPECT_TRUE(d->rbTeam1->isChecked()) << "a score typed after the pick";
    // Team 1 is checked already, so the way through team 2 makes the second click a real change of
    // the selection.
    d->rbTeam2->click();
    d->rbTeam1->click();
    d->ScoreEditBox1->FOnExit();
    EXPECT_TRUE(d->rbTeam1->isChecked()) << "a clicked winner against the score";
    EXPECT_EQ(d->ScoreEditBox1->Winner(), wnSide1);

    // Emptying a cell raises no change, and leaving proposes nothing once the user picked: set 1 reads 0-6 and
    // goes to side 2 with set 2, which the check then holds against the picked winner.
    d->ScoreEditBox1->DoHome();
    // DoHome put the editor on set 1, side 1, so clearing it turns 3-6 into 0-6.
    d->ScoreEditBox1->EditBox()->clear();
    EXPECT_EQ(Sets(*d), "0-6 4-6");
    EXPECT_TRUE(d->rbTeam1->isChecked());
    d->ScoreEditBox1->FOnExit();
    EXPECT_TRUE(d->rbTeam1->isChecked());
    EXPECT_EQ(d->ScoreEditBox1->CheckWinner(), 2);
}

// One game all in a best of three is half-way: the score proposes no tie, and a tie chosen by hand is asked
// about as an incomplete score before anything is stored. A format whose sets are all played may end level.
TEST_F(MatchPropertiesTest, ALevelScoreProposesATieOnlyOnceEverySetIsPlayed)
{
    const ScopedEdition general(0);
    const struct {
        const char* what;
        int sport, numSets, target;
        const char* keys;
        const char* sets;
        // The winner expected from the score alone. At 1-1 in a best of three a set is still to
        // come, so wnNone. At 2-2 in a best of four all sets are played and nobody leads, so
        // wnDrawn.
        int proposed;
    } cases[] = {
        {"badminton best of three at one game all", spBadminton, 3, 21, "21-15 15-21", "21-15 15-21", wnNone},
        {"tennis best of five at two sets all", spTennis, 5, 6, "6-4 4-6 6-3 3-6", "6-4 4-6 6-3 3-6", wnNone},
        {"tennis best of four played out", spTennis, 4, 6, "6-4 4-6 6-3 3-6", "6-4 4-6 6-3 3-6", wnDrawn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        T->FSport = TSport(c.sport);
        T->DefaultScore = c.target;
        // Changes the fixture's default format, which the new group match uses because it has none
        // of its own.
        Format->FNumSets = c.numSets;
        // The prompter keeps its log across the loop, so without clearing a later case would see
        // the messages of an earlier one.
        Prompts->Messages.clear();
        Prompts->Types.clear();
        Saved.clear();
        TMatch* m = GroupMatch();
        auto d = Open(m);
        ASSERT_FALSE(d->rbTie->isHidden());
        TypeKeys(*d, c.keys);
        // A precondition of the checks below: the keys must have landed in the right cells, or the
        // proposed winner would say nothing about this score.
        ASSERT_EQ(Sets(*d), c.sets);
        EXPECT_EQ(d->ScoreEditBox1->Winner(), c.proposed);
        EXPECT_EQ(d->rbUnknown->isChecked(), c.proposed == wnNone);
        EXPECT_EQ(d->rbTie->isChecked(), c.proposed == wnDrawn);
        // A proposed tie needs no click and no question. OK stores it at once, with the fourth
        // set's 6 for side 2 as proof that the last set was written too.
        if (c.proposed == wnDrawn) {
            d->btnOK->click();
            EXPECT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.join("|").toStdString();
            EXPECT_EQ(d->result(), QDialog::Accepted);
            EXPECT_EQ(m->FWinner, wnDrawn);
            EXPECT_EQ(m->GetScores(4, 2), 6);
            continue;
        }
        // The score proposes nothing here, so the tie is forced by hand. Answering No must leave
        // the match undecided and without a score, the dialog unaccepted and the save log without
        // this match.
        d->rbTie->click();
        Prompts->Answers = {mrNo};
        d->btnOK->click();
        EXPECT_EQ(Prompts->Messages,
                  QStringList{"The score is incomplete.\r\rClick yes to save.\r\nClick no to edit."});
        EXPECT_TRUE(!Prompts->Types.empty() && Prompts->Types[0] == TMsgDlgType::mtWarning);
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(m->FWinner, wnNone);
        EXPECT_EQ(m->GetScores(1, 1), 0);
        EXPECT_FALSE(Saved.contains(m));
    }
}

TEST_F(MatchPropertiesTest, OkStoresNothingOnAnErrorAndAsksOnAWarning)
{
    {
        auto d = Open(Semi1);
        // A walkover with games on the board is an error, not a question: there is nothing to
        // answer, and winner, status and score in the match all stay as they were.
        Choose(d->cbScoreStatus, ssWalkover);
        Type(*d, {{6, 3}});
        d->rbTeam1->click();
        d->btnOK->click();
        ASSERT_EQ(Prompts->Messages.size(), 1);
        EXPECT_EQ(Prompts->Types[0], TMsgDlgType::mtError);
        EXPECT_TRUE(Prompts->Messages[0].contains("walkover status"));
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(Semi1->FWinner, wnNone);
        EXPECT_EQ(Semi1->FScoreStatus, ssNormal);
        EXPECT_EQ(Semi1->GetScores(1, 1), 0);
        EXPECT_TRUE(Saved.isEmpty());
    }
    Prompts->Messages.clear();
    Prompts->Types.clear();
    {
        auto d = Open(Semi1);
        // One set of a best of three is too little, but the user may insist, so this raises a
        // warning with a choice. No keeps the match untouched.
        Type(*d, {{6, 3}});
        d->rbTeam1->click();
        Prompts->Answers = {mrNo};
        d->btnOK->click();
        ASSERT_EQ(Prompts->Messages.size(), 1);
        EXPECT_TRUE(
            Prompts->Messages[0].endsWith("The score is incomplete.\r\rClick yes to save.\r\nClick no to edit."));
        EXPECT_EQ(Prompts->Types[0], TMsgDlgType::mtWarning);
        EXPECT_EQ(Semi1->FWinner, wnNone);
        EXPECT_NE(d->result(), QDialog::Accepted);
        // The queue is empty by now, hence the Yes. Apply stores the result but does not close the
        // dialog, so its result still is not Accepted.
        d->btnApply->click(); // answered Yes
        EXPECT_EQ(Semi1->FWinner, wnSide1);
        EXPECT_NE(d->result(), QDialog::Accepted);
    }
    Prompts->Messages.clear();
    // With this points type a single 6-3 raises no question, even with side 2 picked as the winner
    // against the games. Semi2 is used because Semi1 already has a result.
    T->FPointsType = ptKNLTBTimed;
    {
        auto d = Open(Semi2);
        Type(*d, {{6, 3}});
        d->rbTeam2->click();
        d->btnOK->click();
        EXPECT_TRUE(Prompts->Messages.isEmpty());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(Semi2->FWinner, wnSide2);
    }
}

TEST_F(MatchPropertiesTest, ApplyWritesCourtOfficialsFormatAndNoteAndForwardsTheWinner)
{
    // Stops the clock, so the time stamps written by OK can be compared exactly with Now().
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    TOfficial* chair = T->Officials->Add();
    chair->FName = "Zeller";
    chair->FQVFfunction = 10;
    auto d = Open(Semi1);
    EXPECT_EQ(Captions(d->cbScoringFormat).first(), "<Default> Best of 3");
    // Entry 2 of the list turns out to be Court2, as the check after OK shows.
    d->cbCourt->setCurrentIndex(2);
    d->cbUmpire->setCurrentIndex(1);
    d->cbScoringFormat->setCurrentIndex(d->cbScoringFormat->findText("One set"));
    EXPECT_EQ(Semi1->FScoringFormat, nullptr); // only a preview until Apply
    EXPECT_EQ(d->ScoreEditBox1->ScoringFormat(), Short);
    // The previewed format already governs the checks: one set at 6-2 is complete under "One set",
    // while the default best of three would ask first.
    Type(*d, {{6, 2}});
    d->rbTeam1->click();
    d->MatchMemo->setPlainText("Rain delay");
    // The duration box is hidden in this edition, yet its value is stored all the same.
    d->udDuration->setValue(55);
    d->btnOK->click();
    EXPECT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.join("|").toStdString();
    EXPECT_EQ(Semi1->FCourt, Court2);
    EXPECT_EQ(Semi1->FOfficial1, chair);
    EXPECT_EQ(Semi1->FScoringFormat, Short);
    EXPECT_EQ(Semi1->FNote, "Rain delay");
    EXPECT_EQ(Semi1->FNoteTimeStamp, Now());
    EXPECT_EQ(Semi1->FEndTime, Now());
    EXPECT_EQ(Semi1->FDuration, 55);
    EXPECT_EQ(P1->FLastTimeOnCourt, Now());
    EXPECT_EQ(Final->Entry1(), Semi1->Entry1()); // the winner went on

    auto again = Open(Semi1);
    // The first entry stands for the default format. It is stored as null and not as a pointer to
    // Format, so the match keeps no format of its own.
    again->cbScoringFormat->setCurrentIndex(0);
    again->Apply();
    EXPECT_EQ(Semi1->FScoringFormat, nullptr);
}

TEST_F(MatchPropertiesTest, ApplyKeepsAnOfficialWhoIsNoChairUmpire)
{
    TOfficial* chair = T->Officials->Add();
    chair->FName = "Zeller";
    chair->FQVFfunction = 10;
    TOfficial* lineJudge = T->Officials->Add();
    lineJudge->FName = "Adams";
    lineJudge->FQVFfunction = 1;
    TOfficial* other = T->Officials->Add();
    other->FName = "Brown";
    other->FQVFfunction = 1;
    // Badminton shows both boxes; the service judge may be anyone the match was given elsewhere.
    T->FSport = spBadminton;
    // All these editions restrict the umpire boxes to chair umpires. Without an extra entry for
    // the current official, the box could not show him and Apply would wipe him out.
    for (const int edition : {1, 2, 5, 6, 7, 8}) {
        const ScopedEdition federation(edition);
        // Set again in each pass, because the end of the previous one clears the first official.
        Semi1->SetOfficial1(lineJudge);
        Semi1->SetOfficial2(other);
        auto d = Open(Semi1);
        // Only the chair umpires are offered, and the official each box holds now.
        EXPECT_EQ(Captions(d->cbUmpire), QStringList({"<None>", "Adams", "Zeller"})) << edition;
        // The extra entry belongs to one box only: Brown is offered here but not as umpire, and
        // Adams the other way round.
        EXPECT_EQ(Captions(d->cbServiceJudge), QStringList({"<None>", "Brown", "Zeller"})) << edition;
        d->btnApply->click();
        EXPECT_EQ(Semi1->FOfficial1, lineJudge) << edition;
        EXPECT_EQ(Semi1->FOfficial2, other) << edition;
        // Choosing none still clears him.
        d->cbUmpire->setCurrentIndex(0);
        d->btnApply->click();
        EXPECT_EQ(Semi1->FOfficial1, nullptr) << edition;
    }
}

TEST_F(MatchPropertiesTest, AnUnofferedStoredStatusSurvivesOk)
{
    // This organisation's list does not offer the status. The dialog has to add it for this match,
    // or OK would replace it with one from the list.
    Semi1->FScoreStatus = ssWalkoverUnacceptable;
    Semi1->FWinner = wnSide1;
    auto d = Open(Semi1);
    EXPECT_EQ(d->cbScoreStatus->currentText(), "Walkover(onacceptabel)");
    EXPECT_EQ(d->SelectedScoreStatus(), ssWalkoverUnacceptable);
    d->btnOK->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(Semi1->FScoreStatus, ssWalkoverUnacceptable);
}

TEST_F(MatchPropertiesTest, ARunningMatchShowsItsMinutesButOnlyApplyStoresThem)
{
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    // Times are counted in days, so 40 minutes are 40 / 1440 of a day.
    Semi1->FStartTime = Now() - 40.0 / (24 * 60);
    {
        auto d = Open(Semi1);
        EXPECT_EQ(d->udDuration->value(), 40);
        // The minutes shown are a proposal worked out from the start time. Looking at a running
        // match and cancelling must not write them.
        d->reject();
    }
    EXPECT_EQ(Semi1->FDuration, 0);
    auto d = Open(Semi1);
    Type(*d, {{6, 3}, {6, 3}});
    d->rbTeam1->click();
    // The duration was not touched by hand, but Apply takes the 40 from the box as it stands.
    d->Apply();
    EXPECT_EQ(Semi1->FDuration, 40);
}

TEST_F(MatchPropertiesTest, ADecidedMatchLeavesTheLiveScoreCourtOnce)
{
    Court1->SetID(7);
    Semi1->SetID(11);
    // Declared outside the loop because the hooks count into them by reference and are still
    // installed when Semi2 is applied.
    int requests = 0, localClears = 0, repaints = 0;
    // The two passes differ in whether the request to clear the court succeeds.
    for (bool cleared : {true, false}) {
        Prompts->Messages.clear();
        // The first pass decides the match, so it is made undecided and put back on the court for
        // the second.
        Semi1->SetWinner(wnNone);
        Semi1->SetCourt(Court1);
        requests = localClears = repaints = 0;
        // Only court 7 with match 11 counts as live, which lets the last part of the test show
        // that another match on that court triggers no request.
        MatchDialogHooks().LiveScoreCourtCarries = [](int court, int match) { return court == 7 && match == 11; };
        MatchDialogHooks().LiveScoreClearCourt = [&](int court) {
            ++requests;
            EXPECT_EQ(court, 7);
            EXPECT_EQ(Semi1->FWinner, wnSide1); // after the result is stored
            return cleared;
        };
        MatchDialogHooks().LiveScoreClearLocalCourt = [&](int) { ++localClears; };
        MatchDialogHooks().RepaintCourtOverview = [&] { ++repaints; };
        auto d = Open(Semi1);
        Type(*d, {{6, 3}, {6, 3}});
        d->rbTeam1->click();
        d->btnOK->click();
        EXPECT_EQ(requests, 1);
        // The local court and the overview are brought up to date even when the request fails. The
        // failure only adds a message, and the stored result stays.
        EXPECT_EQ(localClears, 1);
        EXPECT_EQ(repaints, 1);
        EXPECT_EQ(Semi1->FWinner, wnSide1);
        EXPECT_EQ(Prompts->Messages, cleared ? QStringList() : QStringList{"Livescore clear court Failed"});
    }
    // Another match on the court: nothing to clear.
    requests = 0;
    Semi2->SetCourt(Court1);
    auto d = Open(Semi2);
    Type(*d, {{6, 3}, {6, 3}});
    d->rbTeam1->click();
    d->btnOK->click();
    EXPECT_EQ(Semi2->FWinner, wnSide1);
    EXPECT_EQ(requests, 0);
}

TEST_F(MatchPropertiesTest, PayOffersTheAmountDueAndCancelLeavesNoPayment)
{
    ScopedEdition general(0);
    // The fee is the event's 50. With 20 paid, 30 is due, and a typed discount of 10 brings that
    // to 20.
    T->FFeeType = feeSumOfEventFees;
    Event->FFee = Currency(50);
    TPayment* paid = T->Payments->Add();
    paid->SetPlayer(P1);
    paid->FAmount = Currency(20);
    auto d = Open(Semi1);
    TfrmMatchProperties::TPlayerRow& row = d->Rows[0];
    EXPECT_EQ(row.lblFee->text(), CurrencyToText(Currency(50)));
    EXPECT_EQ(row.lblDue->text(), CurrencyToText(Currency(30)));
    row.edtDiscount->setText("10");
    // setText does not emit textEdited, which Qt sends for user input only, so the signal is
    // raised by hand to make the row recalculate.
    emit row.edtDiscount->textEdited("10");
    EXPECT_EQ(row.lblDue->text(), CurrencyToText(Currency(20)));
    EXPECT_TRUE(IsRed(row.lblDue));
    EXPECT_TRUE(P1->FDiscount.IsZero());

    Currency offered;
    int type = 0;
    bool accept = false;
    // Stands in for the payment dialog until the test ends. It reads accept by reference, so the
    // same launcher first cancels and later confirms.
    TScopedLauncher<TPaymentDialogLauncher> dialog(PaymentPropertiesLauncher, [&](QWidget*, TPayment* p) {
        offered = p->FAmount;
        type = p->FPaymentType;
        EXPECT_EQ(p->FPlayer, P1);
        return accept;
    });
    row.btnPay->click();
    EXPECT_EQ(offered, Currency(20));
    EXPECT_EQ(type, 1);
    // The payment exists while its dialog is open, so cancelling has to take it out again: the
    // total stays at the 20 paid before.
    EXPECT_EQ(P1->FPayments->Total(), Currency(20));
    EXPECT_TRUE(P1->FDiscount.IsZero());
    EXPECT_EQ(row.lblDue->text(), CurrencyToText(Currency(30))); // from the stored discount

    accept = true;
    row.btnPay->click();
    EXPECT_EQ(P1->FPayments->Total(), Currency(40));
    EXPECT_TRUE(P1->FDiscount.IsZero());
    // 50 less the 40 now paid leaves 10, because the typed discount is still not stored and does
    // not count in this label.
    EXPECT_EQ(row.lblDue->text(), CurrencyToText(Currency(10)));
    // Reset so that a launcher call would show. Fee 50 less 40 paid less the typed 10 is 0, so the
    // payment dialog must not open at all.
    offered = Currency();
    row.btnPay->click(); // due 0 with the typed discount: nothing to pay
    EXPECT_TRUE(offered.IsZero());
    EXPECT_EQ(P1->FPayments->Total(), Currency(40));

    d->reject();
    EXPECT_TRUE(P1->FDiscount.IsZero());
    auto again = Open(Semi1);
    // No signal is raised here, so Apply has to read the text of the box itself.
    again->Rows[0].edtDiscount->setText("7.5");
    again->Rows[2].edtDiscount->setText("x"); // not a number: no discount
    // Gives the player a discount, so the zero afterwards proves that the unreadable text was
    // written as no discount and not just skipped.
    P2->FDiscount = Currency(3);
    again->Apply();
    EXPECT_EQ(P1->FDiscount, Currency::FromDouble(7.5));
    EXPECT_TRUE(P2->FDiscount.IsZero());
}

TEST_F(MatchPropertiesTest, TheReceiptGoesToTheReceiptLauncherForTheRowsPlayer)
{
    ScopedEdition general(0);
    QList<TPlayer*> printed;
    TScopedLauncher<void(const TPlayerList&, bool)> receipt(ReceiptLauncher, [&](const TPlayerList& list, bool) {
        for (TPlayer* p : list)
            printed << p;
    });
    auto d = Open(Semi1);
    // Rows 0 and 1 belong to the first side and rows 2 and 3 to the second, so in singles the
    // opponent sits in row 2.
    d->Rows[2].btnKwitantie->click();
    EXPECT_EQ(printed, QList<TPlayer*>{P2});
}

TEST_F(MatchPropertiesTest, TheNotificationShowsWhatWasSentAndForWhichTime)
{
    ScopedEdition general(0);
    Semi1->FPlayTime = EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0);
    const TDateTime earlier = EncodeDate(2026, 5, 1) + EncodeTime(9, 0, 0, 0);
    // Records a notification for the match. Its FPlayTime is the time the player was told, which
    // the dialog compares with the current time of the match.
    const auto warn = [&](TPlayer* p, int status, TDateTime time) {
        TMatchWarning* w = T->MatchWarnings->Add();
        w->SetMatch(Semi1);
        w->SetPlayer(p);
        w->FStatus = status;
        w->FPlayTime = time;
        w->FTimeStamp = time;
        return w;
    };
    // P1 was told 9:00 but the match is now at 10:00, so his line turns red and has no image. P2
    // was told the current time and gets the plain text with an image.
    warn(P1, 100, earlier);
    warn(P2, 10, Semi1->FPlayTime);
    auto d = Open(Semi1);
    EXPECT_EQ(d->Rows[0].lblWarn->text(), "Warned for " + DateTimeToDisplayText(earlier));
    EXPECT_TRUE(IsRed(d->Rows[0].lblWarn));
    EXPECT_EQ(d->Rows[0].WarnImage, -1);
    EXPECT_EQ(d->Rows[2].lblWarn->text(), "E-mail sent for " + DateTimeToDisplayText(Semi1->FPlayTime));
    EXPECT_FALSE(IsRed(d->Rows[2].lblWarn));
    EXPECT_EQ(d->Rows[2].WarnImage, 124);
    EXPECT_TRUE(d->Rows[1].lblWarn->text().isEmpty());
}

TEST_F(MatchPropertiesTest, MessagesNeedTheMainWindowAndEmailAllAsksPerPlayerAlreadyMailed)
{
    ScopedEdition general(0);
    P1->FEmail = "ames@example.org";
    P2->FEmail = "baker@example.org";
    {
        auto d = Open(Semi1);
        // Both players have an address, so what is lacking here is the hook that sends the
        // message. Without it the buttons are disabled.
        EXPECT_FALSE(d->Rows[0].btnEmail->isEnabled());
        EXPECT_FALSE(d->btnMailAll->isEnabled());
    }
    QList<TPlayer*> sent;
    MatchDialogHooks().SendMatchMessage = [&](TPlayer* p, TMatch* m, bool showDialog, TEmailType kind,
                                              TMessageType type) {
        EXPECT_EQ(m, Semi1);
        EXPECT_FALSE(showDialog);
        EXPECT_EQ(kind, emailMatch);
        EXPECT_EQ(type, mtEmail);
        sent << p;
    };
    Semi1->FPlayTime = EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0);
    TMatchWarning* w = T->MatchWarnings->Add();
    w->SetMatch(Semi1);
    w->SetPlayer(P2);
    w->FStatus = 10;
    // The record carries the current play time, so P2 counts as already mailed for it.
    w->FPlayTime = Semi1->FPlayTime;
    auto d = Open(Semi1);
    EXPECT_TRUE(d->Rows[0].btnEmail->isEnabled());
    EXPECT_TRUE(d->btnMailAll->isEnabled());
    // No skips P2 alone. P1 has no record, so he is mailed without a question, which leaves one
    // prompt and one message sent.
    Prompts->Answers = {mrNo};
    d->btnMailAll->click();
    ASSERT_EQ(Prompts->Messages.size(), 1);
    EXPECT_TRUE(Prompts->Messages[0].startsWith("You have already sent an email to " + P2->FormatName() + " for "));
    EXPECT_EQ(sent, QList<TPlayer*>{P1});
}

TEST_F(MatchPropertiesTest, CodeViolationsAreNumberedOnAndACancelledAddLeavesNone)
{
    bool accept = false;
    QList<int> sortOrders;
    TScopedLauncher<TViolationDialogLauncher> dialog(CodeViolationPropertiesLauncher, [&](QWidget*, TCodeViolation* v) {
        sortOrders << v->FSortOrder;
        // The player is set even when the dialog is then cancelled, so the removal has to cope
        // with a violation that is already linked.
        v->SetPlayer(P1);
        return accept;
    });
    auto d = Open(Semi1);
    d->btnAddCodeViolation->click();
    EXPECT_EQ(T->CodeViolations->Count(), 0);
    EXPECT_EQ(Semi1->FCodeViolations->Count(), 0);
    accept = true;
    d->btnAddCodeViolation->click();
    d->btnAddCodeViolation->click();
    // The cancelled add gave its number back: the first accepted one gets 1 again and the next
    // gets 2.
    EXPECT_EQ(sortOrders, QList<int>({1, 1, 2}));
    ASSERT_EQ(d->lvCodeViolation->topLevelItemCount(), 2);
    EXPECT_EQ(d->lvCodeViolation->topLevelItem(0)->text(0), P1->LFName());

    // The first click is answered No and must keep both violations, the second Yes and removes one
    // from the match and from the list.
    Prompts->Answers = {mrNo, mrYes};
    d->btnDeleteCodeViolation->click();
    EXPECT_EQ(Semi1->FCodeViolations->Count(), 2);
    d->btnDeleteCodeViolation->click();
    EXPECT_EQ(Semi1->FCodeViolations->Count(), 1);
    EXPECT_EQ(d->lvCodeViolation->topLevelItemCount(), 1);
    EXPECT_EQ(Prompts->Messages[0], "Are you sure you want to delete this code violation?");

    Prompts->Messages.clear();
    auto empty = Open(Final); // its sides are not decided yet
    empty->btnAddCodeViolation->click();
    EXPECT_EQ(Prompts->Messages, QStringList{"No players are available to select"});
    EXPECT_EQ(Semi1->FCodeViolations->Count(), 1);
}

TEST_F(MatchPropertiesTest, CheckInPerPlayerUsesThePlayersOwnFlags)
{
    ScopedEdition general(0);
    // With this type the presence boxes follow the flags of the players and not the status of the
    // match.
    T->FCheckInType = 1;
    T->FShowFirstCheckIn = true;
    P1->FCheckedIn = true;
    P2->FFirstCheckIn = true;
    QStringList saves;
    // Collects names instead of saving, to show that Apply reports both changed players to the
    // model.
    T->FOnSavePlayer = [&](TPlayer* p) { saves << p->FName; };
    auto d = Open(Semi1);
    EXPECT_TRUE(d->Rows[0].chkAanwezig->isChecked());
    EXPECT_FALSE(d->Rows[2].chkAanwezig->isChecked());
    EXPECT_FALSE(d->Rows[1].chkAanwezig->isEnabled()); // no partner in singles
    EXPECT_FALSE(d->Rows[2].chkFirstCheckIn->isHidden());
    EXPECT_TRUE(d->Rows[2].chkFirstCheckIn->isChecked());
    d->Rows[0].chkAanwezig->setChecked(false);
    d->Rows[2].chkAanwezig->setChecked(true);
    d->Rows[2].chkFirstCheckIn->setChecked(false);
    d->Apply();
    EXPECT_FALSE(P1->FCheckedIn);
    EXPECT_TRUE(P2->FCheckedIn);
    EXPECT_FALSE(P2->FFirstCheckIn);
    // The match's own status is written beside the player flags: 4 is the bit of P2's row, and
    // P1's bit is not set.
    EXPECT_EQ(Semi1->FStatus, 4);
    EXPECT_TRUE(saves.contains("Ames"));
    EXPECT_TRUE(saves.contains("Baker"));
}
