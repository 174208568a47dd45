/*
 * Drives the scheduling and order-of-play dialogs through launchers that are looked up by name, on
 * small tournaments built in memory or in a freshly opened file. The usual path is to find the
 * launcher, call it inside WithModalDialog, read the dialog in the callback and reject it there,
 * then check the copied values once the modal call has returned. Fixtures based on MainWindowTest
 * work on the global Tournament, the others on FTournament, which has to be active before anything
 * is added to it. Some tests also measure the open dialogs, so that columns, choices and the
 * legend stay visible.
 */
#include "app/orderofplay/ScheduleLaunchers.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "scheduling/ui/AutoPlanWizard.h"
#include "scheduling/ui/FillOOP.h"
#include "scheduling/ui/OOPProperties.h"
#include "scheduling/ui/Planning.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/MainViews.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/matches/MatchLaunchers.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Compared with the prompt as a whole, so the line break has to be carriage return and line feed
// here too.
const QString NotEnoughPlayers =
    QStringLiteral("Not enough players are available for this match.\r\nDo you want to schedule this match anyway?");

// Builds matches directly in the global tournament, without a file, and answers the prompts from a
// script.
class ScheduleLaunchersTest : public MainWindowTest {
  protected:
    // A match of a two-line draw; side 2 stays empty unless asked.
    TMatch* AddMatch(bool bothSides)
    {
        TTournament& t = *::Tournament;
        // Only the first call adds the day. A test that calls AddMatch twice, as the plan request
        // test does, still has a single day.
        if (t.TournamentDays->Count() == 0) {
            TTournamentDay* day = t.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 5, 1);
        }
        TEvent* event = t.Events->Add();
        TDraw* draw = t.Draws->Add();
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        TMatch* line1 = t.Matches->Add();
        TMatch* line2 = t.Matches->Add();
        TMatch* match = t.Matches->Add();
        for (TMatch* row : {line1, line2, match})
            row->SetDraw(draw);
        // The links are set in both directions: the match knows the two lines it is fed from, and
        // each line knows the match its winner goes to. A change to one direction needs the same
        // change to the other.
        match->FSource1 = line1;
        match->FSource2 = line2;
        line1->FWinnerTo = match;
        line2->FWinnerTo = match;
        // Entries go on the lines, not on the match itself. With one side only, line2 has no
        // entry, and that is the state in which planning the match brings up the question.
        for (TMatch* line : bothSides ? std::vector<TMatch*>{line1, line2} : std::vector<TMatch*>{line1}) {
            TEntry* entry = t.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(t.Players->Add());
            line->SetEntry(entry);
        }
        return match;
    }

    ScopedPrompter Prompter;
};

TEST_F(ScheduleLaunchersTest, ThePlanRequestAsksForAMatchThatCannotBePlayedYet)
{
    // Looked up before the scoped launcher below takes over the same name; after that the lookup
    // would no longer tell whether the window had registered its own.
    EXPECT_NE(Launchers().Find<TPlanMatchLauncher>(PlanMatchLauncherName()), nullptr)
        << "the window registered the dialog";
    // The matches view takes the tournament's plan requests once a file opens.
    Window->Views().AssignTournamentHandlers(*::Tournament);
    QList<TMatch*> planned;
    TScopedLauncher<TPlanMatchLauncher> launcher(PlanMatchLauncherName(), [&](TMatch* match) {
        planned << match;
        return true;
    });
    TMatch* open = AddMatch(false);
    // Answering No must stop before the launcher is called, and answering Yes must call it exactly
    // once.
    const struct {
        int answer;
        int launches;
    } cases[] = {{mrNo, 0}, {mrYes, 1}};
    for (const auto& c : cases) {
        planned.clear();
        Prompter->Messages.clear();
        Prompter->Answers = {c.answer};
        open->Plan();
        ASSERT_EQ(Prompter->Messages.size(), 1);
        EXPECT_EQ(Prompter->Messages[0], NotEnoughPlayers);
        // Types is not cleared between the cases, unlike Messages, so the newest entry is read
        // from the end instead of from index 0.
        EXPECT_EQ(Prompter->Types[Prompter->Types.size() - 1], TMsgDlgType::mtWarning);
        EXPECT_EQ(planned.size(), c.launches);
    }

    // With an entry on both lines there is nothing to ask: the request goes straight to the
    // launcher with this very match.
    TMatch* playable = AddMatch(true);
    planned.clear();
    Prompter->Messages.clear();
    playable->Plan();
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    ASSERT_EQ(planned.size(), 1);
    EXPECT_EQ(planned[0], playable);
}

} // namespace

namespace {

class PlanLauncherFileTest : public TFileWindowTest<TfrmMain> {
  protected:
    // Opens a new file of that name holding what the planning dialog needs: a day (1 May 2026) of two times
    // and a knock-out match. Null when the file did not open.
    TMatch* OpenFileWithOneMatch(const QString& name)
    {
        Window->OpenFile(MakeFile(name, 202501), false);
        if (!FTournament.Active())
            return nullptr;
        // Set before the day is added. The first test below then fills time items 0 and 1 of that
        // day.
        FTournament.TournamentDays->SetNrOfTimesPerDay(2);
        FTournament.TournamentDays->Add()->FDate = EncodeDate(2026, 5, 1);
        TDraw* draw = FTournament.Draws->Add();
        draw->FDrawType = dtElimination;
        // The match has a draw but no event, entries or source lines, which is all these tests
        // need for the dialog to open.
        TMatch* match = FTournament.Matches->Add();
        match->SetDraw(draw);
        return match;
    }
};

// Checks the dialog's owner, its pictures and what happens to the play time: the match loses its
// time while the dialog is open and has it back after a cancel.
TEST_F(PlanLauncherFileTest, TheDialogOpensOverTheMainWindowWithItsPictures)
{
    TMatch* match = OpenFileWithOneMatch(QStringLiteral("plan.zj"));
    ASSERT_NE(match, nullptr);
    TTournamentDay* day = FTournament.TournamentDays->ItemByDate(EncodeDate(2026, 5, 1));
    ASSERT_NE(day, nullptr);
    day->FTournamentTimes->GetItem(0)->FTime = EncodeTime(9, 0, 0, 0);
    day->FTournamentTimes->GetItem(1)->FTime = EncodeTime(10, 0, 0, 0);
    // A play time is the date and the time added together, here 1 May at 10:00, the second of the
    // day's two times. Zero stands for a match that is not planned.
    match->FPlayTime = EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0);

    const auto* launch = Launchers().Find<TPlanMatchLauncher>(PlanMatchLauncherName());
    ASSERT_NE(launch, nullptr);
    // ok starts as true, so the false expected at the end can only have come from the launcher.
    bool seen = false, ok = true;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Ticks that come before the dialog is up, or while another modal window is active, are
        // skipped. seen keeps the checks from running twice if the poll fires again before the
        // dialog has closed.
        if (seen || !dialog || dialog->objectName() != QLatin1String("frmPlan"))
            return;
        seen = true;
        EXPECT_EQ(dialog->parentWidget(), Window.get());
        EXPECT_EQ(match->FPlayTime, 0) << "taken away while the dialog is open";
        // The highlight colours are the main window's swatches.
        EXPECT_FALSE(dialog->findChild<QComboBox*>(QStringLiteral("cbHighLight"))->itemIcon(1).isNull());
        // Ends the modal loop; the launcher below does not return until the dialog is closed.
        dialog->reject();
    });
    poll.start();
    ok = (*launch)(match);
    poll.stop();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ok);
    EXPECT_EQ(match->FPlayTime, EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0));
}

// The planning dialog is wider than a main window kept to the left part of the screen: centred on the window
// it would start left of the screen, its legend out of sight; it is kept on the screen.
TEST_F(PlanLauncherFileTest, TheDialogStaysOnTheScreenOverANarrowMainWindow)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // On a screen area 1920 wide the window gets 640 at the left edge, its middle at 320. A dialog
    // 1000 wide centred on it would start at 320 - 500 = -180, off the screen.
    Window->setGeometry(QRect(room.topLeft(), QSize(room.width() / 3, room.height() / 2)));
    Window->show();
    TMatch* match = OpenFileWithOneMatch(QStringLiteral("narrow.zj"));
    ASSERT_NE(match, nullptr);

    const auto* launch = Launchers().Find<TPlanMatchLauncher>(PlanMatchLauncherName());
    ASSERT_NE(launch, nullptr);
    QRect frame, legend;
    EXPECT_TRUE(WithModalDialog(
        "frmPlan", [&] { (*launch)(match); },
        [&](QDialog* dialog) {
            // The frame geometry includes the title bar and borders, so the checks below cover the
            // whole window and not only its contents.
            frame = dialog->frameGeometry();
            auto* panel = dialog->findChild<QWidget*>(QStringLiteral("Panel4"));
            ASSERT_NE(panel, nullptr);
            // The panel's position is relative to its parent. It is mapped to screen coordinates
            // to be comparable with the screen's area.
            legend = QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
            dialog->reject();
        }));
    EXPECT_GE(frame.left(), room.left());
    EXPECT_GE(frame.top(), room.top());
    EXPECT_GE(legend.left(), room.left()) << "the legend is on the screen";
    EXPECT_LE(legend.left(), room.right());
}

// The details list beside the grid shows all its columns, headings whole: the numbers' columns were
// narrower than "Events" and "Max Matches" and stood past the list's right edge.
TEST_F(PlanLauncherFileTest, TheDetailsListShowsEveryColumnWhole)
{
    Window->show();
    TMatch* match = OpenFileWithOneMatch(QStringLiteral("details.zj"));
    ASSERT_NE(match, nullptr);

    const auto* launch = Launchers().Find<TPlanMatchLauncher>(PlanMatchLauncherName());
    ASSERT_NE(launch, nullptr);
    // The headings themselves are collected, not a count, so that a failure names the columns
    // concerned.
    QStringList cut, outside;
    int columns = 0;
    EXPECT_TRUE(WithModalDialog(
        "frmPlan", [&] { (*launch)(match); },
        [&](QDialog* dialog) {
            auto* details = dialog->findChild<QTreeWidget*>(QStringLiteral("lvPlanInfo"));
            ASSERT_NE(details, nullptr);
            // Lets pending layout and resize events run first; the widths measured before that
            // need not be the final ones.
            QApplication::processEvents();
            const QHeaderView* header = details->header();
            // The header's own font is measured, as it may differ from the list's.
            const QFontMetrics metrics(header->font());
            columns = details->columnCount();
            for (int c = 0; c < columns; ++c) {
                const QString heading = details->headerItem()->text(c);
                // The heading's margins: 4 px each side.
                if (header->sectionSize(c) < metrics.horizontalAdvance(heading) + 8)
                    cut << heading;
                // A column's right edge is its start plus its width. One starting at 120 and 60
                // wide ends at 180: it fits a viewport of 180 and is reported in one of 179.
                if (header->sectionViewportPosition(c) + header->sectionSize(c) > details->viewport()->width())
                    outside << heading;
            }
            dialog->reject();
        }));
    // Also guards the two checks below: with no columns the loop would not run, and both lists
    // would be empty without anything having been measured.
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(cut, QStringList()) << "headings cut by their columns";
    EXPECT_EQ(outside, QStringList()) << "columns past the list's right edge";
}

// The automatic scheduling's choice of matches shows whole: beside the maximums it was cut to "…also for
// players with a b".
TEST_F(PlanLauncherFileTest, TheSchedulingWizardShowsItsChoiceOfMatchesWhole)
{
    Window->show();
    // The three rows hang together by id: the stage and the draw name event 1, and the draw names
    // stage 1. The wizard needs a draw to list, or there would be no item to tick below.
    Window->OpenFile(
        MakeFile(QStringLiteral("wizard.zj"), 202501,
                 {QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
                  QStringLiteral("insert into stage (id, event, name, displayorder, stagetype) values "
                                 "(1, 1, 'Main Draw', 1, 1)"),
                  QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, drawsize) "
                                 "values (5, 1, 1, 'Main', 1, 1, 1, 2)")}),
        false);
    ASSERT_TRUE(FTournament.Active());
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 1);
    const auto* launch = Launchers().Find<TTournamentDialogLauncher>(AutoPlanLauncherName());
    ASSERT_NE(launch, nullptr);
    QStringList cut;
    bool settings = false;
    EXPECT_TRUE(WithModalDialog(
        "frmAutoPlan", [&] { (*launch)(Window.get()); },
        [&](QDialog* dialog) {
            auto* wizard = static_cast<TfrmAutoPlan*>(dialog);
            ASSERT_GT(wizard->lvDraw->topLevelItemCount(), 0);
            // A draw is ticked before Next is clicked, so that the wizard has something to
            // schedule when it moves on to its settings.
            wizard->lvDraw->topLevelItem(0)->setCheckState(0, Qt::Checked);
            wizard->btnNext->click();
            QApplication::processEvents();
            // Records that Next really led to page 1. Otherwise the combo would be measured on a
            // page that was not being shown.
            settings = wizard->ActivePage() == 1;
            QComboBox* matches = wizard->cbMatches;
            const QFontMetrics metrics(matches->font());
            // The first condition is the same for each choice: if the combo is narrower than its
            // size hint, all the choices are listed as cut. The second finds single texts that are
            // wider than the combo.
            for (int i = 0; i < matches->count(); ++i)
                // The text beside the arrow needs the combo's whole width as it asks for it.
                if (matches->width() < matches->sizeHint().width() ||
                    matches->width() < metrics.horizontalAdvance(matches->itemText(i)))
                    cut << matches->itemText(i);
            wizard->reject();
        }));
    EXPECT_TRUE(settings);
    EXPECT_EQ(cut, QStringList()) << "choices cut by the combo";
}

} // namespace

namespace {

// Adds nothing to the in-memory fixture; it gives the launcher test below its own suite name.
class RoundLaunchersTest : public ScheduleLaunchersTest {};

TEST_F(RoundLaunchersTest, ScheduleTournamentOpensTheWizardButNotInJudo)
{
    const auto* launch = Launchers().Find<TTournamentDialogLauncher>(AutoPlanLauncherName());
    ASSERT_NE(launch, nullptr);
    const struct {
        int sport;
        bool opens;
    } cases[] = {{::Tournament->FSport, true}, {spJudo, false}};
    // The first case runs with the sport the tournament already has, the second switches it to
    // judo. The value is kept so that it can be put back on the global tournament after the loop.
    const int saved = ::Tournament->FSport;
    for (const auto& c : cases) {
        ::Tournament->FSport = c.sport;
        // In judo no dialog may appear, so the callback is not reached and the result has to be
        // false.
        const bool seen = WithModalDialog(
            "frmAutoPlan", [&] { (*launch)(Window.get()); }, [](QDialog* dialog) { dialog->reject(); });
        EXPECT_EQ(seen, c.opens) << c.sport;
    }
    ::Tournament->FSport = saved;
}

} // namespace

namespace {

class PlanRoundLauncherFileTest : public TFileWindowTest<TfrmMain> {};

// Opening the dialog plans the round at once and cancelling takes the plan back, so the play time
// is checked twice: inside the callback and after the launch.
TEST_F(PlanRoundLauncherFileTest, PlanRoundOpensRoundPlanningOnTheGivenMatches)
{
    Window->OpenFile(MakeFile(QStringLiteral("round.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    FTournament.FCourtAvailability = caUnlimited;
    // One time on one day leaves 9:00 on 1 May as the only place for the match, which makes the
    // play time expected in the dialog certain.
    FTournament.TournamentDays->SetNrOfTimesPerDay(1);
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 1);
    day->FTournamentTimes->GetItem(0)->FTime = EncodeTime(9, 0, 0, 0);
    TEvent* event = FTournament.Events->Add();
    TDraw* draw = FTournament.Draws->Add();
    draw->FDrawType = dtElimination;
    draw->FDrawSize = 2;
    draw->SetEvent(event);
    TMatch* line1 = FTournament.Matches->Add();
    TMatch* line2 = FTournament.Matches->Add();
    TMatch* match = FTournament.Matches->Add();
    for (TMatch* row : {line1, line2, match})
        row->SetDraw(draw);
    match->FSource1 = line1;
    match->FSource2 = line2;
    line1->FWinnerTo = match;
    line2->FWinnerTo = match;
    // Both lines get an entry with a player, so both sides of the match are known.
    for (TMatch* line : {line1, line2}) {
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(FTournament.Players->Add());
        line->SetEntry(entry);
    }
    // The list holds only the match that is also passed by itself. It is lent by pointer and has
    // to outlive both launches below.
    TMatchList round;
    round.Add(match);

    const auto* launch = Launchers().Find<TPlanRoundLauncher>(PlanRoundLauncherName());
    ASSERT_NE(launch, nullptr);
    bool ok = true;
    const bool seen = WithModalDialog(
        "frmPlanRound", [&] { ok = (*launch)(Window.get(), match, &round, 0); },
        [&](QDialog* dialog) {
            EXPECT_EQ(dialog->parentWidget(), Window.get());
            EXPECT_EQ(match->FPlayTime, EncodeDate(2026, 5, 1) + EncodeTime(9, 0, 0, 0))
                << "the round is planned when the dialog opens";
            dialog->reject();
        });
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ok);
    EXPECT_EQ(match->FPlayTime, 0) << "cancelled";

    // Without days the opener has said so: nothing opens.
    FTournament.TournamentDays->Clear();
    EXPECT_FALSE(WithModalDialog(
        "frmPlanRound", [&] { ok = (*launch)(Window.get(), match, &round, 0); }, [](QDialog*) {}));
}

} // namespace

namespace {

// The day's schedule and order-of-play dialogs, opened by name as the views open them.
class DayScheduleLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The base has to be set up first, as the window is used right after it. What is built here is
    // shared by the tests: one day with one time, one court, an order of play of two rounds on
    // that court, and a match without a cell.
    void SetUp() override
    {
        TFileWindowTest<TfrmMain>::SetUp();
        Window->OpenFile(MakeFile(QStringLiteral("day.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
        FTournament.TournamentDays->SetNrOfTimesPerDay(1);
        Day = FTournament.TournamentDays->Add();
        Day->FDate = EncodeDate(2026, 5, 1);
        Court = FTournament.Courts->Add();
        // The id matters to the tests that place cells: it is the part added to the line's
        // thousands in FPlanning.
        Court->FID = 1;
        Court->FName = QStringLiteral("Centre Court");
        Oop = FTournament.OrderOfPlays->Add();
        Oop->FTournamentDay = Day;
        Oop->FNumRounds = 2;
        Oop->FCourts->Add(Court);
        TDraw* draw = FTournament.Draws->Add();
        draw->FDrawType = dtElimination;
        Match = FTournament.Matches->Add();
        Match->SetDraw(draw);
    }
    // Launches through the call and answers the dialog of the name; whether it opened.
    static bool Opens(const char* name, const std::function<void()>& call,
                      const std::function<void(QDialog*)>& inspect = {})
    {
        return WithModalDialog(name, call, [&](QDialog* dialog) {
            // inspect is optional, and calling an empty std::function throws. The reject below is
            // done here for all callers, so an inspector only has to look.
            if (inspect)
                inspect(dialog);
            dialog->reject();
        });
    }
    TTournamentDay* Day = nullptr;
    TCourt* Court = nullptr;
    TOrderOfPlay* Oop = nullptr;
    TMatch* Match = nullptr;
};

TEST_F(DayScheduleLaunchersTest, TheDaysDialogsOpenByName)
{
    QWidget* owner = Window.get();
    EXPECT_TRUE(
        Opens("frmPlanMultiRound", [&] { Launch<TTournamentDialogLauncher>(PlanMultiRoundLauncherName(), owner); }));
    EXPECT_TRUE(Opens("frmGenerateTournamentSchedule", [&] {
        Launch<TGenerateTournamentScheduleLaunch>(GenerateTournamentScheduleLauncher, owner, Day, 0);
    }));
    // The properties dialog is opened on an existing schedule row, so one is made for the match
    // and the day first.
    TTournamentSchedule* row = FTournament.TournamentSchedules->Add();
    row->SetMatch(Match);
    row->FTournamentDay = Day;
    EXPECT_TRUE(Opens("frmTournamentScheduleProperties", [&] {
        Launch<TTournamentSchedulePropertiesLaunch>(TournamentSchedulePropertiesLauncher, owner, row);
    }));
    EXPECT_TRUE(Opens("frmOOPProperties", [&] {
        Launch<TOrderOfPlayPropertiesLauncher>(OrderOfPlayPropertiesLauncherName(), owner, Oop);
    }));
    EXPECT_TRUE(Opens("frmConvertOOP",
                      [&] { Launch<TConvertOrderOfPlayLauncher>(ConvertOrderOfPlayLauncherName(), owner, Oop); }));
}

TEST_F(DayScheduleLaunchersTest, TheCellDialogFindsItsCellByCourtAndLine)
{
    TOrderOfPlayItem* cell = FTournament.OrderOfPlayItems->Add();
    cell->SetOrderOfPlay(Oop);
    cell->FPlanning = 2 * 1000 + Court->FID;
    bool shown = false;
    EXPECT_TRUE(Opens(
        "frmOOPItemProperties",
        [&] {
            Launch<TOrderOfPlayItemPropertiesLauncher>(OrderOfPlayItemPropertiesLauncherName(), Window.get(), Oop, 0,
                                                       2);
        },
        [&](QDialog* dialog) { shown = static_cast<TfrmOOPItemProperties*>(dialog)->OOPItem == cell; }));
    EXPECT_TRUE(shown);
    // No cell on line 1, no court 1: nothing opens.
    EXPECT_FALSE(Opens("frmOOPItemProperties", [&] {
        Launch<TOrderOfPlayItemPropertiesLauncher>(OrderOfPlayItemPropertiesLauncherName(), Window.get(), Oop, 0, 1);
    }));
    EXPECT_FALSE(Opens("frmOOPItemProperties", [&] {
        // The order of play has a single court, at position 0, so position 1 is past the end of
        // its list.
        Launch<TOrderOfPlayItemPropertiesLauncher>(OrderOfPlayItemPropertiesLauncherName(), Window.get(), Oop, 1, 2);
    }));
}

TEST_F(DayScheduleLaunchersTest, AutoFillTakesTheViewsMatchesWithoutACell)
{
    // The view's match list, as the order-of-play view keeps it: a match per row.
    QWidget view;
    auto* list = new QTreeWidget(&view);
    // The launcher is handed the view and not the list, so this object name is what identifies the
    // list inside it.
    list->setObjectName(QStringLiteral("lvOOPMatch"));
    TMatch* placed = FTournament.Matches->Add();
    placed->SetDraw(Match->FDraw);
    TOrderOfPlayItem* cell = FTournament.OrderOfPlayItems->Add();
    cell->SetOrderOfPlay(Oop);
    cell->FPlanning = 1000 + Court->FID;
    cell->SetMatch(placed);
    // Each row carries its match as a pointer stored as quintptr in the user data of column 0.
    // Code that reads the row has to use the same type and role to get the match back.
    for (TMatch* m : {Match, placed})
        (new QTreeWidgetItem(list))->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(m)));
    int listed = -1;
    TMatch* first = nullptr;
    EXPECT_TRUE(Opens(
        "frmFillOOP", [&] { Launch<TFillOrderOfPlayLauncher>(FillOrderOfPlayLauncherName(), &view, Oop); },
        [&](QDialog* dialog) {
            auto* fill = static_cast<TfrmFillOOP*>(dialog);
            listed = fill->MatchList->Count();
            first = listed > 0 ? fill->MatchList->Get(0) : nullptr;
            EXPECT_EQ(fill->OrderOfPlay, Oop);
        }));
    // The view lists two matches and one of them has a cell, so one is left to be filled in, and
    // it has to be the fixture's own.
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(first, Match);
}

TEST_F(DayScheduleLaunchersTest, CtrlAltShiftCOpensTheConversion)
{
    EXPECT_TRUE(Opens("frmConvertOOP", [&] {
        // The event goes straight to the window, not through whichever widget has the focus.
        // sendEvent returns only after it has been handled, so the dialog opens and closes inside
        // this call and the event may live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QCoreApplication::sendEvent(Window.get(), &press);
    }));
}

} // namespace
// ==== Schedule checks and urgent matches ====
#include "tests/support/ModalDialog.h"
#include "views/draws/DrawCommandLaunchers.h"

namespace {

// Borrows the planning fixture for its window but adds only a day: the lists have to open even
// when there is no match to check.
TEST_F(PlanLauncherFileTest, TheCheckListsOpenByNameOverTheWindowThatAsks)
{
    Window->OpenFile(MakeFile(QStringLiteral("checks.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 1);
    // Pairs the name a launcher is registered under with the object name of the dialog it must
    // open; a new check list needs one more row here.
    const struct {
        QString name;
        const char* window;
    } cases[] = {{ConflictsLauncherName(), "frmConflicts"},
                 {PlayerRestTimeLauncherName(), "frmPlayerRestTime"},
                 {ConflictSingleDoubleLauncherName(), "frmConflictSingleDouble"},
                 {ScheduleValidationLauncherName(), "frmScheduleValidation"},
                 {MatchPrioritiesLauncherName(), "frmMatchPriorities"}};
    for (const auto& c : cases) {
        // Adds the launcher's name to any failure in this pass, including those raised in the
        // callback, which would otherwise look alike for all the cases.
        SCOPED_TRACE(c.name.toStdString());
        const auto* launch = Launchers().Find<TTournamentDialogLauncher>(c.name);
        ASSERT_NE(launch, nullptr);
        // Set to true anew for each launcher, so that a false left by the previous one cannot
        // satisfy the check at the end.
        bool ok = true;
        const bool seen = WithModalDialog(
            c.window, [&] { ok = (*launch)(Window.get()); },
            [&](QDialog* dialog) {
                EXPECT_EQ(dialog->parentWidget(), Window.get());
                dialog->reject();
            });
        EXPECT_TRUE(seen);
        EXPECT_FALSE(ok);
    }
}

} // namespace
// ==== end Schedule checks and urgent matches ====
