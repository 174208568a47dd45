// The plan match dialog: opening on a match, moving through slots, courts and filters, the limits it
// stores, the reasons it lists, and swapping.
#include "scheduling/ui/Planning.h"
#include "foundation/Helpers.h"
#include "foundation/OrvaneComboBoxEx.h"
#include "scheduling/ui/CourtUsageGraph.h"
#include "scheduling/ui/PlanGrid.h"
#include "scheduling/ui/SwapMatch.h"
#include "tests/scheduling/ui/PlanDialogFixture.h"
#include "tests/support/DrawRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// These tests drive TfrmPlan without showing it: SetMatch loads the match, cursor moves and edits
// go straight to the dialog's members, and Button1Click, reject or a swap ends it. The outcome is
// read from result(), from the match's own fields and from the event log.
class PlanDialogTest : public PlanWindowTest {
  protected:
    // SetMatch puts the dialog on the match at once. From then on the match has no play time of
    // its own until OK, reject or a swap gives it one, so a test has to read that time before this
    // call or after the close.
    std::unique_ptr<TfrmPlan> Open(TMatch* match)
    {
        auto dialog = std::make_unique<TfrmPlan>();
        dialog->SetMatch(match);
        return dialog;
    }
    // Engine slot x of engine day y.
    static void MoveTo(TfrmPlan& dialog, int x, int y)
    {
        // Grid rows and columns are one ahead of the engine's days and slots. Slots are half hours
        // from nine, so slot 2 of day 0, ten o'clock on 1 May, is row 1 and column 3.
        dialog.PlanGrid1->SetRow(y + 1);
        dialog.PlanGrid1->SetCol(x + 1);
    }
    static TCourt* ChosenCourt(const TfrmPlan& dialog)
    {
        // The combo box keeps the court pointer as item data; the <None> entry gives a null
        // pointer back.
        return static_cast<TCourt*>(dialog.cbCourt->currentData().value<void*>());
    }
    static QStringList Texts(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    static void Choose(TOrvaneComboBoxEx* box, const QString& startsWith)
    {
        // A prefix is enough, because an entry can carry more than the name, such as the count in
        // "North (2 courts)". The first entry that fits wins.
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(startsWith)) {
                box->setCurrentIndex(i);
                return;
            }
        // A missing entry fails the test but does not stop it, and the box keeps its old choice.
        ADD_FAILURE() << startsWith.toStdString();
    }
    // Finds the first line of the kind by the number stored under PlanInfoKindRole, not by its
    // text. The result is null when there is no such line, and the item belongs to the list, so it
    // should not be kept across a move.
    static QTreeWidgetItem* LineOf(const TfrmPlan& dialog, TPlanInfoKind kind)
    {
        for (int i = 0; i < dialog.lvPlanInfo->topLevelItemCount(); ++i)
            if (dialog.lvPlanInfo->topLevelItem(i)->data(0, PlanInfoKindRole).toInt() == kind)
                return dialog.lvPlanInfo->topLevelItem(i);
        return nullptr;
    }
    // Each call adds a new player, named after the player count, so the match takes up a court
    // without clashing with Ames. A shared player would block the slot for another reason than the
    // court.
    TMatch* MatchOn(TCourt* court, TDateTime time)
    {
        TMatch* m = MatchInNewEvent(QStringLiteral("On %1").arg(court->FName),
                                    AddPlayer(QStringLiteral("P%1").arg(T->Players->Count()), 1), time);
        m->SetCourt(court);
        return m;
    }
};

// The dialog takes the match's time away while it works and OK writes it back, so even an
// unchanged plan ends in a save.
TEST_F(PlanDialogTest, APlannedMatchOpensOnItsCellAndCourtAndOkKeepsThem)
{
    TMatch* m = MatchInNewEvent(QStringLiteral("Singles"), Ames, At(1, 10));
    m->SetCourt(Court2);
    // Recording starts after the set-up, so the single SaveMatch counted below comes from OK.
    RecordEvents();
    auto dialog = Open(m);
    EXPECT_EQ(dialog->PlanGrid1->Row(), 1);
    EXPECT_EQ(dialog->PlanGrid1->Col(), 3) << "ten o'clock, not the first free slot at nine";
    EXPECT_EQ(m->FPlayTime, 0) << "the match blocks nothing while it is planned";
    EXPECT_EQ(ChosenCourt(*dialog), Court2);
    EXPECT_EQ(dialog->cbLocationFilter->currentText(), QStringLiteral("North (2 courts)"));
    // Button1Click is called directly and would run on a disabled button too, so the enabled state
    // has to be checked first.
    ASSERT_TRUE(dialog->Button1->isEnabled());

    dialog->Button1Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m->FPlayTime, At(1, 10));
    EXPECT_EQ(m->FCourt, Court2);
    EXPECT_EQ(Log.count(QStringLiteral("SaveMatch")), 1);
}

TEST_F(PlanDialogTest, CancelAfterManyMovesLeavesTheMatchAsItWas)
{
    // One match has a court and that court's location, the other a location but no court, so
    // putting back a court and putting back no court are both tried.
    const struct {
        TCourt* court;
        TLocation* location;
    } cases[] = {{Court2, North}, {nullptr, South}};
    for (const auto& c : cases) {
        TMatch* m = MatchInNewEvent(QStringLiteral("Singles %1").arg(T->Draws->Count()), Ames, At(1, 10));
        m->SetCourt(c.court);
        m->SetLocation(c.location);
        m->FNote = QStringLiteral("Bring balls");
        m->FHighlight = 3;
        RecordEvents();
        // On the second pass the recorder is already running while the match is set up, so
        // whatever that logged is dropped here.
        Log.clear();
        auto dialog = Open(m);
        EXPECT_EQ(dialog->cbHighLight->currentData().toInt(), 3);
        EXPECT_EQ(dialog->MemoMatch->toPlainText(), QStringLiteral("Bring balls"));
        // Visits every cell of both days, blocked ones included, so a trace left on the match by a
        // cursor move shows up in the checks after reject.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < SlotsADay; ++x)
                MoveTo(*dialog, x, y);
        dialog->MemoMatch->setPlainText(QStringLiteral("Changed"));
        dialog->cbHighLight->setCurrentIndex(5);
        // Reject has to put back the play time that the dialog set aside, and drop the note and
        // highlight edits, without logging an event.
        dialog->reject();
        EXPECT_EQ(m->FPlayTime, At(1, 10));
        EXPECT_EQ(m->FCourt, c.court);
        EXPECT_EQ(m->FLocation, c.location);
        EXPECT_EQ(m->FNote, QStringLiteral("Bring balls"));
        EXPECT_EQ(m->FHighlight, 3);
        EXPECT_TRUE(Log.isEmpty()) << Log.join(QLatin1Char(' ')).toStdString();
    }
}

// At 10:30 Court 1 has a match and Court 2 is away, so Court 3 is the first one left. Back at nine
// Court 1 is free and is chosen again: the court follows the cursor and does not stick to an
// earlier choice.
TEST_F(PlanDialogTest, AutoAssignTakesTheFirstCourtNeitherBusyNorAway)
{
    TMatch* m = MatchInNewEvent(QStringLiteral("Singles"), Ames, 0);
    MatchOn(Court1, At(1, 10, 30));
    CourtAway(Court2, EncodeDate(2026, 5, 1), 10);
    // Written before the dialog exists, because the check box takes its state from this setting on
    // opening.
    WriteSettingBool(QStringLiteral("PlanningAssignCourt"), true);
    auto dialog = Open(m);
    ASSERT_TRUE(dialog->chkAssignCourt->isChecked());
    // Slot 3 is 10:30, three half hours after nine.
    MoveTo(*dialog, 3, 0);
    EXPECT_EQ(ChosenCourt(*dialog), Court3) << Texts(dialog->cbCourt).join(QLatin1Char('|')).toStdString();
    // Entry 0 is <None>, so entry 2 is Court 2. A court that is away stays in the list, marked,
    // instead of being left out.
    EXPECT_TRUE(dialog->cbCourt->itemText(2).endsWith(QStringLiteral(" - not available")));
    MoveTo(*dialog, 0, 0);
    EXPECT_EQ(ChosenCourt(*dialog), Court1);

    dialog->chkAssignCourt->setChecked(false);
    // setChecked does not emit clicked, so the handler that clears the court is called by hand.
    dialog->chkAssignCourtClick();
    EXPECT_EQ(ChosenCourt(*dialog), nullptr);
    MoveTo(*dialog, 3, 0);
    EXPECT_EQ(ChosenCourt(*dialog), nullptr) << "without the box the court stays at <None>";
    dialog->Button1Click();
    // The fallback is true, so this passes only if OK really stored false.
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("PlanningAssignCourt"), true));
    EXPECT_EQ(m->FPlayTime, At(1, 10, 30));
    EXPECT_EQ(m->FCourt, nullptr);
}

TEST_F(PlanDialogTest, ALocationFilterNarrowsEveryCourtList)
{
    TMatch* m = MatchInNewEvent(QStringLiteral("Singles"), Ames, 0);
    MatchOn(Court3, At(1, 9));
    auto dialog = Open(m);
    // A digit stands for a slot of the day, 1 where the courts block it. With Court 3 taken at
    // nine two courts remain, so nothing is blocked until the filter leaves Court 3 alone.
    EXPECT_EQ(Bits(dialog->Engine().CourtAvailability, 0), "0000000") << "two of three courts free at nine";
    EXPECT_EQ(Texts(dialog->cbCourtFilter),
              QStringList({"<All Courts>", "Court 1 - North", "Court 2 - North", "Court 3 - South"}));
    Choose(dialog->cbLocationFilter, QStringLiteral("South"));
    // One change has to reach the court filter, the court box, the engine, the usage graph and the
    // tournament's time slots. If one of them lagged behind, the dialog would count courts that it
    // does not offer.
    dialog->cbLocationFilterChange();
    // With one location chosen the entries lose their location suffix: "Court 3 - South" becomes
    // "Court 3".
    EXPECT_EQ(Texts(dialog->cbCourtFilter), QStringList({"<All Courts>", "Court 3"}));
    EXPECT_EQ(Texts(dialog->cbCourt), QStringList({"<None>", "Court 3"}));
    const TPlanEngine& engine = dialog->Engine();
    ASSERT_EQ(engine.PlanCourts()->Count(), 1);
    EXPECT_EQ(engine.PlanCourts()->GetCourt(0), Court3);
    ASSERT_EQ(dialog->CourtUsageGraph1->PlanCourts()->Count(), 1);
    EXPECT_EQ(dialog->CourtUsageGraph1->PlanCourts()->GetCourt(0), Court3);
    // These counts live in the tournament's own day objects, not in the dialog. Court 3 is taken
    // at nine and still counted, so the number is South's courts, not the free ones.
    EXPECT_EQ(T->TournamentDays->GetItem(0)->FTournamentTimes->GetItem(0)->PlanCourtsAvailable(), 1)
        << "the tournament's counts are South's";
    EXPECT_EQ(Bits(engine.CourtAvailability, 0), "1000000") << "South's one court is taken at nine";

    // Half past nine: the nine o'clock match blocks just its own slot, so Court 3 is free again.
    MoveTo(*dialog, 1, 0);
    ASSERT_GE(dialog->lvPlanInfo->topLevelItemCount(), 2);
    EXPECT_EQ(dialog->lvPlanInfo->topLevelItem(0)->text(0), QStringLiteral("1 of 1 courts available"));
    EXPECT_EQ(dialog->lvPlanInfo->topLevelItem(1)->text(0), QStringLiteral("1 of 1 courts available at South"));

    // A court of the filter narrows to that court alone.
    Choose(dialog->cbCourtFilter, QStringLiteral("Court 3"));
    dialog->cbCourtFilterChange();
    EXPECT_EQ(Texts(dialog->cbCourt), QStringList({"<None>", "Court 3"}));
}

TEST_F(PlanDialogTest, LimitsAreStoredOnlyWhenTheTournamentRemembersThem)
{
    TMatch* m = MatchInNewEvent(QStringLiteral("Singles"), Ames, 0);
    // With remembering off, the tournament's 7 must be neither shown nor overwritten: the boxes
    // start from the defaults, and OK writes no limits.
    T->FRememberMaxMatches = false;
    T->FMaxMatchesPerDay = 7;
    auto dialog = Open(m);
    EXPECT_EQ(dialog->udMaxMatches->value(), DefaultMaxMatchesPerDay);
    EXPECT_EQ(dialog->udMaxMatchesPerEvent->value(), DefaultMaxMatchesPerEventDay);
    EXPECT_EQ(dialog->udMaxSingles->value(), DefaultMaxSinglesPerDay);
    EXPECT_EQ(dialog->udRestTime->value(), 150);
    EXPECT_EQ(dialog->cbEventMaxMatchPeriod->currentText(), QStringLiteral("Per day"));
    dialog->udRestTime->setValue(95);
    // The grid gets the new rest time with the edit, not on OK.
    EXPECT_EQ(dialog->PlanGrid1->RestTime(), 95);
    dialog->chkSinglesBeforeDoubles->setChecked(true);
    dialog->chkSinglesBeforeDoublesClick();
    dialog->Button1Click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // Rest time and singles before doubles go to the program options even though the tournament
    // does not remember its limits.
    EXPECT_EQ(Configuration().RestTime, 95);
    EXPECT_TRUE(Configuration().SinglesBeforeDoubles);
    EXPECT_EQ(T->FMaxMatchesPerDay, 7);
    for (const char* name : {"MaxMatchesPerDay", "MaxMatchesPerEvent", "EventMaxMatchesPeriod", "MaxSinglesPerDay",
                             "RoundPlanningRestTime"})
        EXPECT_FALSE(HasSetting(name)) << name;

    // The first OK gave the match a time. It is cleared so that the second dialog opens on an
    // unplanned match again.
    m->SetPlayTime(0);
    T->FRememberMaxMatches = true;
    T->FMaxMatchesPerDay = 4;
    T->FMaxMatchesPerEventPerDay = 3;
    T->FEventMaxMatchesPeriod = empPerWeek;
    T->FMaxSinglesPerDay = 1;
    // The new dialog is built and loaded before the assignment destroys the first one, so both
    // exist for a moment; the first is already accepted by then.
    dialog = Open(m);
    EXPECT_EQ(dialog->udMaxMatches->value(), 4);
    EXPECT_EQ(dialog->udMaxMatchesPerEvent->value(), 3);
    EXPECT_EQ(dialog->cbEventMaxMatchPeriod->currentText(), QStringLiteral("Per week"));
    EXPECT_TRUE(dialog->chkSinglesBeforeDoubles->isChecked()) << "from the program option";
    dialog->udMaxMatches->setValue(5);
    EXPECT_EQ(dialog->PlanGrid1->MaxMatchesPerDay(), 5);
    dialog->Button1Click();
    EXPECT_EQ(T->FMaxMatchesPerDay, 5);
    // The fallback of 0 would expose a limit that was not stored.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("MaxMatchesPerDay"), 0), 5);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("MaxMatchesPerEvent"), 0), 3);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("EventMaxMatchesPeriod"), 0), empPerWeek);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("MaxSinglesPerDay"), 0), 1);
    // The 95 of the first half went to the program options and does not come back here: this box
    // was left alone and stores 150.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("RoundPlanningRestTime"), 0), 150);
}

TEST_F(PlanDialogTest, PlayerLinesEndWithTheLastReasonAndShowRed)
{
    TMatch* m = MatchInNewEvent(QStringLiteral("Singles"), Ames, 0);
    TMatch* mixed = MatchInNewEvent(QStringLiteral("Mixed"), Ames, At(1, 10));
    Ames->FMemo = QStringLiteral("Left-handed");
    Ames->FPhone = QStringLiteral("111");
    Ames->FMobile = QStringLiteral("333");
    auto dialog = Open(m);

    // At ten both the rest time and the other match apply: the match, which comes last, shows.
    MoveTo(*dialog, 2, 0);
    QTreeWidgetItem* line = LineOf(*dialog, pikPlayer);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(0), Ames->FormatName() + QStringLiteral(" plays ") + mixed->FDraw->FEvent->FullName());
    const QModelIndex index = dialog->lvPlanInfo->indexFromItem(line);
    // The colour is worked out by the delegate from the model index, so the test asks the delegate
    // and not the item.
    EXPECT_EQ(TPlanInfoDelegate::TextColor(index), QColor(Qt::red));
    EXPECT_TRUE(line->toolTip(0).contains(mixed->FDraw->FEvent->FullName()));
    EXPECT_FALSE(dialog->Button1->isEnabled());

    // Nine o'clock on the second day is 23 hours after the mixed match, well clear of the default
    // rest of 150 minutes.
    MoveTo(*dialog, 0, 1);
    // Looked up again, because the move may have refilled the list and freed the old item.
    line = LineOf(*dialog, pikPlayer);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(0), Ames->FormatName() + QStringLiteral(" available"));
    EXPECT_EQ(TPlanInfoDelegate::TextColor(dialog->lvPlanInfo->indexFromItem(line)), QColor(Qt::black));

    dialog->lvPlanInfo->setCurrentItem(line);
    EXPECT_EQ(dialog->MemoPlayer->toPlainText(), QStringLiteral("Left-handed"));
    // Phone and mobile share one label, four spaces apart.
    EXPECT_EQ(dialog->lblPhone->text(), QStringLiteral("111    333"));
    EXPECT_EQ(dialog->TabSet1->currentIndex(), 1);
    // A line that is not a player's has to empty the player memo and switch the tab back, or the
    // last player's memo would stay on view under another line.
    dialog->lvPlanInfo->setCurrentItem(LineOf(*dialog, pikCourts));
    EXPECT_EQ(dialog->MemoPlayer->toPlainText(), QString());
    EXPECT_EQ(dialog->TabSet1->currentIndex(), 0) << "another line shows the match note";
}

TEST_F(PlanDialogTest, SwapNeedsASelectionAndASwapClosesBothDialogs)
{
    T->FCheckSwapMatches = true;
    TMatch* planned = MatchInNewEvent(QStringLiteral("Singles"), Ames, At(1, 10));
    planned->SetCourt(Court1);
    TMatch* other = MatchOn(Court2, At(1, 11));
    T->ClassifyAllMatches();
    RecordEvents();
    auto dialog = Open(planned);
    QTreeWidgetItem* candidate = nullptr;
    // The row is found by its play time text in column 5: eleven o'clock tells it from the planned
    // match at ten.
    for (int i = 0; i < dialog->lvMatch->topLevelItemCount(); ++i)
        if (dialog->lvMatch->topLevelItem(i)->text(5) == other->PlayTimeAsString())
            candidate = dialog->lvMatch->topLevelItem(i);
    ASSERT_NE(candidate, nullptr);
    EXPECT_EQ(candidate->text(9), QStringLiteral("Swap"));
    EXPECT_EQ(candidate->text(6), QStringLiteral("Court 2"));

    // Without a selected row the swap stops at the prompt, and result() stays 0, neither accepted
    // nor rejected.
    dialog->btnSwapClick();
    ASSERT_FALSE(Prompter->Messages.isEmpty());
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please select a match to swap with."));
    EXPECT_EQ(dialog->result(), 0);

    dialog->lvMatch->setCurrentItem(candidate);
    // btnSwapClick blocks while frmSwapMatch runs modally, so the second function makes its checks
    // from inside and has to close that dialog through Button3, or the call would not return.
    EXPECT_TRUE(WithModalDialog(
        "frmSwapMatch", [&] { dialog->btnSwapClick(); },
        [&](QDialog* swap) {
            // The planned match has its own time back while the swap dialog shows it.
            EXPECT_EQ(swap->findChild<QLabel*>(QStringLiteral("lblPlayTime1"))->text(),
                      DateTimeToDisplayText(At(1, 10)));
            // The other match is to move to ten, the planned match's time. With the time still set
            // aside there would be nothing to move it to.
            EXPECT_EQ(swap->findChild<QLabel*>(QStringLiteral("lblMoveTo2"))->text(), DateTimeToDisplayText(At(1, 10)));
            swap->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(planned->FPlayTime, At(1, 11));
    EXPECT_EQ(other->FPlayTime, At(1, 10));
    // The times change places, ten for eleven, but the courts do not: both matches lose theirs.
    EXPECT_EQ(planned->FCourt, nullptr);
    EXPECT_EQ(other->FCourt, nullptr);
    EXPECT_EQ(Log.count(QStringLiteral("SaveMatch")), 2);
}

TEST_F(PlanDialogTest, CaptionsUseTheSportsCourtWord)
{
    // Set before the dialog is built, since the constructor makes the captions and fills the
    // filters; no match is loaded here. The words are singular then plural, each with a capital
    // and without.
    CourtTerms = {QStringLiteral("Table"), QStringLiteral("table"), QStringLiteral("Tables"), QStringLiteral("tables")};
    TfrmPlan dialog;
    EXPECT_EQ(dialog.lblCourt->text(), QStringLiteral("Table:"));
    EXPECT_EQ(dialog.lblNoCourts->text(), QStringLiteral("No tables"));
    EXPECT_EQ(dialog.lblNoAvailableCourts->text(), QStringLiteral("No available tables"));
    EXPECT_EQ(dialog.chkAssignCourt->text(), QStringLiteral("Auto Assign Tables"));
    EXPECT_EQ(dialog.lblCourtFilter->text(), QStringLiteral("Table-filter:"));
    EXPECT_TRUE(Texts(dialog.cbLocationFilter).contains(QStringLiteral("North (2 tables)")));
    // The plural word is used for a count of one too.
    EXPECT_TRUE(Texts(dialog.cbSwapLocationFilter).contains(QStringLiteral("South (1 tables)")));
    EXPECT_EQ(Texts(dialog.cbEventMaxMatchPeriod),
              QStringList({"Per day", "Per 2 days", "Per week", "Per 2 weeks", "Per 3 weeks", "Per 4 weeks"}));
}

} // namespace

namespace {

TEST_F(PlanDialogTest, OkGivesTheRoundRobinTwinTheSameTimeAndCourt)
{
    TDraw* group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 3, 1);
    TMatch* planned = nullptr;
    // Takes the first match whose reverse is a different match; without a real twin the test would
    // prove nothing.
    for (TMatch* m : *group->FMatches)
        if (!planned && m->IsMatch() && m->GetReverseMatch() && m->GetReverseMatch() != m)
            planned = m;
    ASSERT_NE(planned, nullptr);
    TMatch* twin = planned->GetReverseMatch();
    // Both twins start on the same time and court, so the move below begins with a pair in step.
    for (TMatch* m : {planned, twin}) {
        m->FPlayTime = At(1, 10);
        m->SetCourt(Court1);
    }
    RecordEvents();
    auto dialog = Open(planned);
    // Day index 1 and slot 0 is 2 May at nine, the At(2, 9) on which both twins must end.
    MoveTo(*dialog, 0, 1);
    ASSERT_TRUE(dialog->Button1->isEnabled());
    // The court's location filters the courts: North's second one.
    dialog->cbCourt->setCurrentIndex(dialog->cbCourt->findText(QStringLiteral("Court 2"), Qt::MatchStartsWith));
    dialog->Button1Click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    for (TMatch* m : {planned, twin}) {
        EXPECT_EQ(m->FPlayTime, At(2, 9));
        EXPECT_EQ(m->FCourt, Court2);
    }
    // One match was planned, yet there are two saves: the twin is written as well.
    EXPECT_EQ(Log.count(QStringLiteral("SaveMatch")), 2);
}

TEST_F(PlanDialogTest, TheFormFollowsTheScreenAndOpensHelpOnItsPage)
{
    TfrmPlan dialog;
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    // The width goes in steps: a screen 1100 wide gives 1024, one of 900 gives 800 and one of 640
    // gives 640, so the form does not outgrow the screen.
    const int expected = screen >= 1280 ? 1280 : screen >= 1024 ? 1024 : std::min(screen, 800);
    EXPECT_EQ(dialog.width(), expected);
    EXPECT_EQ(dialog.property("HelpContext").toInt(), 4400);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Planning"));
}

} // namespace
