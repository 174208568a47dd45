// The federation editions' draw wizard and entry dialogs reached from the main window: the roster's "Make
// Draw..." through the wizard to the filled draw, and "Properties..." and the draws view's "Entry Properties"
// opening the seniors' entry dialog.
#include "app/window/Main.h"
#include "draws/DrawWizard.h"
#include "federation/ui/ChipList.h"
#include "federation/ui/MakeDrawQVF.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/StageEntries.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/roster/RosterLaunchers.h"
#include "views/roster/RosterView.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include <deque>
#include <functional>

namespace {

// Drives real main-window commands against a small tournament file and checks the result in three
// places: the dialog while it is open, the model, and what the views show. Open builds the file,
// the window and the model objects, so a test calls it before touching Event, Main or Draw, which
// are null until then. Those pointers belong to the tournament that is open, and a second Open
// replaces them. Dialogs are worked from callbacks handed to WithModalDialog, which run while the
// command that raised the dialog is still executing.
class FederationDrawCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The seniors' window on a file with a singles event whose main stage holds 16 accepted entries and its
    // empty standard draw of 32.
    void Open()
    {
        File = MakeFile(QStringLiteral("seniors.zj"), TfrmMain::CurrentStructureVersion);
        // The old window is destroyed before the new one is built; assigning directly would
        // construct the second while the first still existed.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        // Shown, the window makes real draw views.
        Window->show();
        Window->OpenFile(File, false);
        // A failed ASSERT here returns from Open only, not from the test that called it.
        ASSERT_TRUE(FTournament.Active());
        FTournament.FTournamentYear = 2025;
        Event = FTournament.Events->Add();
        Event->FName = QStringLiteral("Men's Singles 45");
        Event->FEventType = gtSingles;
        Event->FGender = gdMen;
        Event->FMainDrawSize = 32;
        Event->FQualDrawSize = 8;
        Event->Save();
        Event->CheckStages();
        // Looked up only after CheckStages, because the plan below has to point at an existing
        // stage.
        Main = Event->FStages->ItemByStageType(stMainDraw);
        TEventSettings plan;
        plan.FMainDrawType = dtElimination;
        plan.FMainDrawSize = 32;
        plan.FMainDrawName = QStringLiteral("Main Draw");
        plan.FMainDrawStage = Main;
        MakeDraws(Event, &plan);
        Draw = Main->FDrawList->GetDraw(0);
        // Two-digit padding gives "Player 01" to "Player 16", so sorting by text keeps the numeric
        // order.
        for (int i = 0; i < 16; ++i)
            AddValidatedEntrant(FTournament, Main, QStringLiteral("Player %1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                escDirectAcceptance, 0, EncodeDate(1960, 1, 1));
        // Called after the entrants are added, so the views are filled from the complete entry
        // list.
        Window->Views().TournamentOpened();
        Window->Views().SelectEventInTrees(Event);
        Window->ShowView(viRoster);
    }

    int EntriesInDraw() const
    {
        // Lines are numbered from 1. A line with no match row, or with a row that has no entry, is
        // skipped, so 16 entrants in a draw of 32 count as 16.
        int entries = 0;
        for (int line = 1; line <= Draw->FDrawSize; ++line)
            if (const TMatch* row = Draw->EntryMatchByLineNr(line); row && row->FEntry)
                ++entries;
        return entries;
    }

    // The number the roster's summary gives as seeded: the figure after its last "Seeded".
    int SummarySeeded() const
    {
        const QString text = Window->Views().RosterView().HTMLViewer2()->toPlainText();
        const qsizetype at = text.lastIndexOf(QLatin1String("Seeded"));
        // Skips the six letters of "Seeded" and reads up to the next whitespace: "Seeded 4 of 16"
        // leaves "4 of 16" after trimming, then "4". A missing word gives -1, which keeps it apart
        // from a real 0; text that is no number also converts to 0.
        return at < 0 ? -1
                      : text.mid(at + 6).trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toInt();
    }

    // As a fixture member it exists before the test body runs, so the edition is already set when
    // Open constructs the window.
    ScopedEdition FSeniors{6};
    // Empty until the first Open, which the seeding test uses to tell its first case from later
    // ones.
    QString File;
    TEvent* Event = nullptr;
    TStage* Main = nullptr;
    TDraw* Draw = nullptr;
};

TEST_F(FederationDrawCommandsTest, TheWindowRegistersTheWizardAndEveryFederationEditionsEntryDialog)
{
    EXPECT_NE(Launchers().Find<TMakeDrawQVFLauncher>(MakeDrawQVFLauncherName()), nullptr);
    // The message carries the edition, so a failure in the loop says which launcher was not found.
    for (const int edition : {1, 2, 5, 6, 7, 8})
        EXPECT_NE(Launchers().Find<TEntryPropertiesLauncher>(EntryPropertiesLauncherName(edition)), nullptr)
            << "edition " << edition;
}

TEST_F(FederationDrawCommandsTest, MakeDrawRunsTheWizardToAFilledDrawWithItsQualifierPlaces)
{
    Open();
    ASSERT_EQ(Window->Views().GetSelectedStage(), Main);
    TCommandAction* makeDraw = Window->Action(QStringLiteral("EntryMakeDraw"));
    ASSERT_NE(makeDraw, nullptr);
    ASSERT_TRUE(makeDraw->isEnabled());
    // Starts at -1 so that a callback that never ran differs from a lottery without qualifier
    // rows.
    int qualifierLines = -1;
    const bool opened = WithModalDialog(
        "frmMakeDrawQVF", [&] { makeDraw->Run(); },
        [&](QDialog* dialog) {
            // One button serves the whole wizard: the same pointer moves through the pages and
            // finally finishes.
            auto* next = dialog->findChild<QPushButton*>(QStringLiteral("btnNext"));
            next->click();
            // Set on the second page before moving on; the 2 has to come back as two
            // "Qualifier/Lucky Loser" rows in the lottery.
            dialog->findChild<QSpinBox*>(QStringLiteral("edtQLL"))->setValue(2);
            next->click(); // the seeds
            next->click(); // the lottery
            auto* lottery = dialog->findChild<QTreeWidget*>(QStringLiteral("lvLottery"));
            qualifierLines = 0;
            // Each comparison adds 0 or 1. The rows are counted before Finish, while the dialog's
            // tree is still there to read.
            for (int i = 0; i < lottery->topLevelItemCount(); ++i)
                qualifierLines += lottery->topLevelItem(i)->text(2) == "Qualifier/Lucky Loser";
            next->click(); // Finish
        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(qualifierLines, 2);
    EXPECT_EQ(FPrompter->Messages.last(), "You will now save the draw.\r\nAre you sure you want to continue?");
    // The two qualifier places carry no entry, so the count stays at the 16 accepted players
    // instead of 18.
    EXPECT_EQ(EntriesInDraw(), 16);

    // The draws view shows the draw with its entries.
    Window->ShowView(viDraws);
    Window->Views().ShowEventDraws(Event);
    TOrvaneDraw* view = Window->Views().GetActiveDrawView();
    ASSERT_NE(view, nullptr);
    // The same object that Open stored: the wizard fills the existing draw and does not put a new
    // one in its place.
    EXPECT_EQ(view->FDraw, Draw);

    // Its Entry Properties opens the seniors' entry dialog on the selected line's entry.
    TMatch* line = nullptr;
    // Stops at the first line that holds an entry, since a line may be empty or a qualifier place
    // and would have no player to compare.
    for (int number = 1; !line && number <= Draw->FDrawSize; ++number)
        if (TMatch* row = Draw->EntryMatchByLineNr(number); row && row->FEntry)
            line = row;
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(view->SelectMatch(line));
    // Brings the draw actions up to date for the chosen line before the enabled state is read.
    Window->Views().UpdateDrawActions(line);
    TCommandAction* entryProperties = Window->Action(QStringLiteral("DrawEntryProperties"));
    ASSERT_TRUE(entryProperties->isEnabled());
    // Copied out inside the callback, so the comparison does not depend on the dialog after it has
    // closed.
    QString name;
    EXPECT_TRUE(WithModalDialog(
        "frmQVFSeniorsEntryProperties", [&] { entryProperties->Run(); },
        [&](QDialog* dialog) { name = dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->text(); }));
    EXPECT_EQ(name, line->FEntry->FPlayer1->FormatName());
}

// Each page's subtitle shows whole in the wizard's header; the seeds page's long instruction was cut at the
// header's right edge, in the middle of "player/team".
TEST_F(FederationDrawCommandsTest, TheWizardsSubtitlesShowWhole)
{
    Open();
    QStringList subtitles;
    const bool opened = WithModalDialog(
        "frmMakeDrawQVF", [&] { Window->Action(QStringLiteral("EntryMakeDraw"))->Run(); },
        [&](QDialog* dialog) {
            auto* next = dialog->findChild<QPushButton*>(QStringLiteral("btnNext"));
            auto* subtitle = dialog->findChild<QLabel*>(QStringLiteral("lblPageSubtitle"));
            auto* page = dialog->findChild<QStackedWidget*>(QStringLiteral("PageControl"));
            // Inside a lambda a failed ASSERT leaves the lambda only; the check on the collected
            // subtitles after the dialog then fails too.
            ASSERT_NE(subtitle, nullptr);
            // Four pages but only three clicks, so Finish is never pressed and the wizard is left
            // by reject with no draw saved.
            for (int step = 0; step < 4; ++step) {
                // Lets pending layout work finish, as the sizes measured below would otherwise be
                // those of the previous page.
                QApplication::processEvents();
                SCOPED_TRACE(subtitle->text().toStdString());
                subtitles << subtitle->text();
                // The text as the label lays it out (in lines when it wraps) fits the label's room after its
                // indent, and the label lies inside the header; the page keeps room below.
                const int room = subtitle->contentsRect().width() - subtitle->indent();
                // The height of 10000 leaves only the width as a limit. Without wrapping, a long
                // text comes out wider than the room; with wrapping it grows downwards instead,
                // which is why both width and height are checked.
                const QRect needed = QFontMetrics(subtitle->font())
                                         .boundingRect(QRect(0, 0, room, 10000),
                                                       subtitle->wordWrap() ? int(Qt::TextWordWrap) : 0,
                                                       subtitle->text());
                EXPECT_LE(needed.width(), room);
                EXPECT_LE(needed.height(), subtitle->contentsRect().height());
                EXPECT_LE(subtitle->geometry().right(), subtitle->parentWidget()->width());
                // A header that grew to hold a wrapped subtitle must not take its space from the
                // page.
                EXPECT_GE(page->height(), 150);
                if (step < 3)
                    next->click();
            }
            dialog->reject();
        });
    ASSERT_TRUE(opened);
    // Proves that the seeds page was among those measured; empty or repeated subtitles would
    // satisfy the size checks without testing anything.
    EXPECT_TRUE(subtitles.contains(QStringLiteral("For exempt seeds (not more than allowed by rules!), Double-click "
                                                  "the relevant player/team and key in seed #.")));
}

// An answer the seeds page asks for when a row is double-clicked.
class TSeedAnswer : public IInputBox {
  public:
    bool InputQuery(QWidget*, const QString&, const QString&, QString& value) override
    {
        // Ignores the title and prompt and answers every question alike, returning true as if the
        // user had confirmed.
        value = QStringLiteral("1");
        return true;
    }
};

// The roster's commands that seed a list leave it showing the seeds they gave: its summary counted the seeds
// of before until another event was chosen.
TEST_F(FederationDrawCommandsTest, TheRosterShowsTheSeedsACommandGave)
{
    // Each case names a stage, a command, the dialog it opens and the steps that work that dialog.
    // The loop below applies the same before-and-after check to all of them.
    const struct {
        const char* Name;
        int StageType;
        const char* Action;
        const char* Dialog;
        std::function<void(QDialog*)> Run;
        std::deque<int> Answers; // the questions asked besides, Yes when none is left
    } cases[] = {
        {"Make Draw, a seed keyed on the seeds page", stMainDraw, "EntryMakeDraw", "frmMakeDrawQVF",
         [](QDialog* dialog) {
             auto* next = dialog->findChild<QPushButton*>(QStringLiteral("btnNext"));
             next->click();
             next->click(); // the seeds
             auto* seeds = dialog->findChild<QTreeWidget*>(QStringLiteral("lvEntries"));
             ASSERT_GT(seeds->topLevelItemCount(), 0);
             // Installed before the double-click and put back straight after it, so the fixed
             // answer reaches only this question. Slots connected directly run before emit
             // returns, so the box is still in place when the handler asks.
             const auto saved = SetInputBox(std::make_shared<TSeedAnswer>());
             emit seeds->itemDoubleClicked(seeds->topLevelItem(0), 0);
             SetInputBox(saved);
             next->click(); // the lottery
             next->click(); // Finish
         },
         {}},
        {"Chip List of the ranked qualifying list", stQualifying, "EntryChipNumbers", "frmChipList",
         [](QDialog* dialog) {
             // The cast relies on the dialog name given in this case, frmChipList, and gives
             // direct access to the list and the OK button.
             auto* chips = static_cast<TfrmChipList*>(dialog);
             for (int i = 0; i < chips->lvChip->topLevelItemCount(); ++i)
                 chips->lvChip->topLevelItem(i)->setCheckState(0, Qt::Checked);
             chips->btnOK->click();
         },
         // The numbering asked for, its printing declined.
         {mrYes, mrNo}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each command on a file of its own.
        if (!File.isEmpty()) {
            // The tournament is closed first because some platforms refuse to delete an open file;
            // Open then creates the file again under the same name.
            Window->CloseTournament();
            ASSERT_TRUE(QFile::remove(File));
        }
        Open();
        // Open's own assertions cannot end this test, so it stops here before using an Event that
        // may not have been set.
        if (HasFatalFailure())
            return;
        TStage* stage = Event->FStages->ItemByStageType(c.StageType);
        // The stage is added only when CheckStages has not already provided it.
        if (!stage)
            stage = Event->AddStageType(c.StageType);
        if (c.StageType == stQualifying) {
            // Six ranked players, the list sorted by seed as the chip list needs.
            for (int i = 0; i < 6; ++i)
                AddValidatedEntrant(FTournament, stage, QStringLiteral("Qualifier %1").arg(i + 1),
                                    escQualifyingAcceptance, 10 + i);
            // The roster made again, with the list of the new stage.
            Window->Views().TournamentOpened();
            Window->Views().SelectEventInTrees(Event);
            Window->ShowView(viRoster);
        }
        TRosterView& roster = Window->Views().RosterView();
        // Moves through the tabs until the wanted stage is selected, touching none if it already
        // is. Running out of tabs is caught by the assertion after the loop.
        for (int tab = 0; tab < roster.TabSetEntries()->count() && Window->Views().GetSelectedStage() != stage; ++tab)
            roster.TabSetEntries()->setCurrentIndex(tab);
        ASSERT_EQ(Window->Views().GetSelectedStage(), stage);
        TOrvaneListview* list = roster.GetActiveEntryListview();
        // The column is found by its ID, so the test does not depend on the order in which columns
        // are shown.
        for (int column = 0; column < list->columnCount(); ++column)
            if (TRosterView::ColumnID(list, column) == 202)
                list->SetSortColumn(column);
        // A baseline of 0 shows that any later figure comes from the command; a summary without
        // the word would give -1 and fail here.
        ASSERT_EQ(SummarySeeded(), 0);
        TCommandAction* action = Window->Action(QString::fromLatin1(c.Action));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        // Set right before the command, so that questions asked while opening the file cannot use
        // up these answers.
        FPrompter->Answers = c.Answers;
        EXPECT_TRUE(WithModalDialog(c.Dialog, [&] { action->Run(); }, c.Run));
        int seeded = 0;
        for (const TStageEntry* stageEntry : *stage->FStageEntryList)
            seeded += stageEntry->FSeed1 > 0;
        // Without this guard, a command that seeded nobody would pass the next check as 0 equal to
        // 0.
        ASSERT_GT(seeded, 0) << "the command seeded nobody: " << FPrompter->Messages.join('|').toStdString();
        // Nothing refreshes the roster between the command and this reading, so the match shows
        // that the command itself updated the summary.
        EXPECT_EQ(SummarySeeded(), seeded);
    }
}

TEST_F(FederationDrawCommandsTest, PropertiesOnARosterEntryOpensTheSeniorsDialog)
{
    Open();
    TOrvaneListview* list = Window->Views().RosterView().GetActiveEntryListview();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->topLevelItemCount(), 0);
    // The item is made both current and selected, which Qt keeps as separate states.
    list->setCurrentItem(list->topLevelItem(0));
    list->topLevelItem(0)->setSelected(true);
    TEntry* entry = TRosterView::ItemEntry(list->topLevelItem(0));
    TCommandAction* properties = Window->Action(QStringLiteral("EntryListProperties"));
    ASSERT_TRUE(properties->isEnabled());
    QString name;
    EXPECT_TRUE(WithModalDialog(
        "frmQVFSeniorsEntryProperties", [&] { properties->Run(); },
        [&](QDialog* dialog) { name = dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->text(); }));
    EXPECT_EQ(name, entry->FPlayer1->FormatName());
}

TEST_F(FederationDrawCommandsTest, TheQVFDrawSwitchAppendsARowPerLotteryWithEachChipsLine)
{
    Open();
    Event->FName = QStringLiteral("MS");
    Event->Save();
    int chip = 0;
    // Chips 1 to 16 are saved entry by entry because the window closes the tournament next, and
    // the command line receives only the file's path.
    for (TStageEntry* stageEntry : *Main->FStageEntryList) {
        stageEntry->FChip = ++chip;
        stageEntry->Save();
    }
    Window->CloseTournament();
    // The run count is static and outlives this test, so it is put back before any assertion can
    // return early.
    const int saved = TfrmMakeDrawQVF::SimulationRuns;
    TfrmMakeDrawQVF::SimulationRuns = 3;
    QBuffer input;
    Window->HandleCommandLine({QStringLiteral("-QVFDRAW"), File}, input);
    TfrmMakeDrawQVF::SimulationRuns = saved;

    QFile csv(QDir(TDebugLog::Folder()).filePath(QLatin1String(TfrmMakeDrawQVF::SimulationFileName)));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    // Skipping empty parts drops the piece after a final line break, which would otherwise count
    // as a fourth row.
    const QStringList rows = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    for (const QString& row : rows) {
        // Empty columns are kept here, so a chip without a line converts to 0 and fails the range
        // of 1 to 32.
        const QStringList lines = row.split(QLatin1Char(','));
        ASSERT_EQ(lines.size(), 16) << "one column per chip: " << row.toStdString();
        for (const QString& line : lines)
            EXPECT_TRUE(line.toInt() >= 1 && line.toInt() <= 32) << row.toStdString();
    }
}

} // namespace
