// Making all draws at once: the stage list with its counts and start checks, generating twice, and the
// engine log written to the log folder.
#include "draws/ui/MakeAllDrawsForm.h"
#include "draws/DrawMakerEngine.h"
#include "foundation/DebugLog.h"
#include "platform/system/Services.h"
#include "tests/draws/ui/LotteryWizardFixture.h"
#include "tests/support/ScopedDataDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Checks the form that makes the draws of many stages in one go, by calling its button handlers
// and reading its list and labels. The fixture adds a default draw format; the items a test puts
// into it decide the draw type and match count shown for a stage. The form is constructed after
// formats, entries and draws are in place, and prompts are answered from the scripted prompter's
// queue. The log test works differently: it installs its own engine as the shared draw maker and
// triggers the export with a key press.
class MakeAllDrawsFormTest : public LotteryWizardTest {
  protected:
    void SetUp() override
    {
        LotteryWizardTest::SetUp();
        Format = FTournament.DrawFormats->Add();
        Format->FName = QStringLiteral("Format");
        Format->FIsDefault = true;
        Format->Save();
    }

    TDrawFormatItem* AddItem(int composition, int maxEntries)
    {
        TDrawFormatItem* item = FTournament.DrawFormatItems->Add();
        item->FDrawComposition = composition;
        item->FMaxEntries = maxEntries;
        item->SetStageType(stMainDraw);
        item->SetDrawFormat(Format);
        item->Save();
        return item;
    }

    // The names join the event's name and a number, such as "Doubles 1", so entries of different
    // events stay apart.
    void AddEntries(TStage* stage, int count)
    {
        for (int i = 1; i <= count; ++i)
            AddStageEntry(stage, QStringLiteral("%1 %2").arg(stage->FEvent->FName).arg(i));
    }

    // Finds the row by the maker stored in column 0 as a void pointer, not by its text. The cast
    // depends on the form storing exactly a TStageDrawMaker pointer there; a stage without a row
    // gives null.
    static QTreeWidgetItem* LineOf(const TfrmMakeAllDraws& form, const TStage* stage)
    {
        for (int i = 0; i < form.lvStage->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = form.lvStage->topLevelItem(i);
            const auto* maker = static_cast<TStageDrawMaker*>(item->data(0, Qt::UserRole).value<void*>());
            if (maker->FStage == stage)
                return item;
        }
        return nullptr;
    }

    TDrawFormat* Format = nullptr;
};

TEST_F(MakeAllDrawsFormTest, TheListShowsEachStagesDrawTypeSeedsAndMatches)
{
    struct Case {
        int Composition;
        int Consolation;
        int MaxGroupSize;
        int Qualifiers;
        int Entries;
        QString Matches;
    };
    // The expected counts can be worked out by hand. Elimination of 20 takes 19 matches, and the 4
    // losers of the first round need 3 more, which makes 22. Ten entries in groups of at most 4
    // split into 4, 3 and 3, giving 6 + 3 + 3 = 12. Qualifying 20 down to 4 eliminates 16 entries,
    // one per match.
    const Case cases[] = {
        {dcElimination, ctFirstRound, 0, 1, 20, QStringLiteral("22")},
        {dcRoundRobin, ctNone, 4, 1, 10, QStringLiteral("12")},
        {dcQualifyingDraw, ctNone, 0, 4, 20, QStringLiteral("16")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Composition);
        // One format item at a time decides the counts of the event's main stage.
        for (int i = Format->FMainDrawFormatItems->Count() - 1; i >= 0; --i)
            Format->FMainDrawFormatItems->GetDrawFormatItem(i)->Delete();
        TDrawFormatItem* item = AddItem(c.Composition, 64);
        item->FConsolation = c.Consolation;
        item->FMaxGroupSize = c.MaxGroupSize;
        item->FGroupMethod = 0;
        item->SetNumQualifiers(c.Qualifiers);
        // AddItem has already saved the item once; the fields set since then need this second
        // save.
        item->Save();
        // Each case adds another event and the earlier ones stay, so the list grows and LineOf has
        // to pick out this case's stage.
        TEvent* event = AddEvent(QStringLiteral("Event %1").arg(c.Composition));
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        AddEntries(main, c.Entries);

        // Constructed inside the loop, so each case gets a form that starts from the format item
        // just saved.
        TfrmMakeAllDraws form;
        ASSERT_EQ(form.SelectedDrawFormat(), Format);
        QTreeWidgetItem* line = LineOf(form, main);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(0), event->FullName());
        EXPECT_EQ(line->text(1), main->FName);
        EXPECT_EQ(line->text(2), QString::number(c.Entries));
        EXPECT_EQ(line->text(3), item->FullName());
        EXPECT_EQ(line->text(5), c.Matches);
        EXPECT_EQ(line->checkState(0), Qt::Checked);
    }
}

// A long event or draw type name widens its column: the list shows "Elimination (Repechage (All rounds))"
// and "Seniors Men -60 kg" whole, never ending in "...".
TEST_F(MakeAllDrawsFormTest, LongNamesWidenTheirColumnsInsteadOfBeingCut)
{
    TDrawFormatItem* item = AddItem(dcElimination, 64);
    item->FConsolation = ctRepechageAllRounds;
    item->Save();
    TEvent* event = AddEvent(QStringLiteral("Seniors Men -60 kg Open Category"));
    TStage* main = event->FStages->ItemByStageType(stMainDraw);
    AddEntries(main, 8);

    TfrmMakeAllDraws form;
    form.show();
    QTreeWidgetItem* line = LineOf(form, main);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->text(3), QStringLiteral("Elimination (Repechage (All rounds))"));
    for (int column : {0, 1, 3}) {
        // The bare text width is a lower limit, since the check box in column 0 and the cell
        // margins need room on top of it.
        const int needed = form.lvStage->fontMetrics().horizontalAdvance(line->text(column));
        EXPECT_GE(form.lvStage->columnWidth(column), needed) << line->text(column).toStdString();
    }
}

TEST_F(MakeAllDrawsFormTest, AStageWithOneCompleteEntryStartsUncheckedAndShowsItsIncompleteOnes)
{
    AddItem(dcElimination, 64);
    TEvent* doubles = AddEvent(QStringLiteral("Doubles"));
    doubles->FEventType = gtDoubles;
    doubles->Save();
    TStage* main = doubles->FStages->ItemByStageType(stMainDraw);
    TStageEntry* complete = AddStageEntry(main, QStringLiteral("A"));
    // The second player completes A; B keeps a single player and so counts as incomplete in a
    // doubles event.
    complete->FEntry->SetPlayer2(FTournament.Players->Add());
    complete->FEntry->Save();
    AddStageEntry(main, QStringLiteral("B"));

    TfrmMakeAllDraws form;
    QTreeWidgetItem* line = LineOf(form, main);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->checkState(0), Qt::Unchecked);
    // The first number counts the complete entries and the one in brackets the incomplete ones.
    EXPECT_EQ(line->text(2), QStringLiteral("1 (1)"));
    // The stages are listed from the event's last to its first; the capacity label is shown.
    EXPECT_EQ(form.lblStages->text(), QStringLiteral("Stages: %1").arg(form.MakeStages.size()));
    EXPECT_TRUE(form.lblCapacity->text().startsWith(QStringLiteral("Capacity: ")));
}

TEST_F(MakeAllDrawsFormTest, GeneratingTwiceMakesTheDrawsOnceAndNamesTheStagesWithDraws)
{
    AddItem(dcElimination, 64);
    AddEntries(Main, 8);
    TfrmMakeAllDraws form;
    ASSERT_EQ(LineOf(form, Main)->checkState(0), Qt::Checked);
    // Clears all check marks first, so that Main is the one stage the generation works on.
    form.btnNoneClick();
    LineOf(form, Main)->setCheckState(0, Qt::Checked);
    form.btnGenerateClick();
    ASSERT_EQ(Main->FDrawList->Count(), 1);
    TDraw* draw = Main->FDrawList->GetDraw(0);
    // Eight entries fit a draw of eight exactly, so each line must hold an entry and none is left
    // for a bye.
    EXPECT_EQ(draw->FDrawSize, 8);
    int placed = 0;
    for (int line = 1; line <= 8; ++line)
        placed += EntryOnLine(draw, line) ? 1 : 0;
    EXPECT_EQ(placed, 8) << "the lottery placed every entry";
    EXPECT_TRUE(FPrompter->Messages.isEmpty());

    // Main is still checked but now has a draw, so the second run must skip it with a message.
    // Comparing the pointer as well as the count shows that the first draw was kept, not replaced
    // by a new one.
    form.btnGenerateClick();
    EXPECT_EQ(Main->FDrawList->Count(), 1);
    EXPECT_EQ(Main->FDrawList->GetDraw(0), draw);
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0],
              QStringLiteral("This following stage(s) already have draws and will not be generated:\r\n\r\n") +
                  Event->FName + QStringLiteral(" - ") + Main->FName + QStringLiteral("\r\n"));
}

TEST_F(MakeAllDrawsFormTest, DeletingAndResettingSeedsWorkOnTheCheckedStagesAfterYes)
{
    AddItem(dcElimination, 64);
    AddEntries(Main, 4);
    MakeDraw(Main, 4);
    TStageEntry* seeded = Main->FStageEntryList->GetStageEntry(0);
    // A seed other than zero is needed, or the reset could not be told from doing nothing.
    seeded->FSeed1 = 3;
    seeded->Save();
    TfrmMakeAllDraws form;
    LineOf(form, Main)->setCheckState(0, Qt::Checked);
    // The two refusals are used up by the first pair of clicks. The second pair finds the queue
    // empty and goes ahead as if answered with yes.
    FPrompter->Answers = {mrNo, mrNo};
    form.BtnDeleteDrawsClick();
    form.BtnResetSeedsClick();
    EXPECT_EQ(Main->FDrawList->Count(), 1);
    EXPECT_EQ(seeded->FSeed1, 3);
    form.BtnDeleteDrawsClick();
    form.BtnResetSeedsClick();
    EXPECT_EQ(Main->FDrawList->Count(), 0);
    EXPECT_EQ(seeded->FSeed1, 0);
    // Each click asks, refused or not, so messages 0 and 1 belong to the refused round and 2 and 3
    // to the accepted one.
    ASSERT_EQ(FPrompter->Messages.size(), 4);
    EXPECT_EQ(FPrompter->Messages[2],
              QStringLiteral("Are you sure you want to delete all draws for the selected stages?"));
    EXPECT_EQ(FPrompter->Messages[3],
              QStringLiteral("Are you sure you want to reset all seedings for the selected stages?"));
}

// The file is named by the program's clock and written into a log folder of the test's own, so another test
// writing a log in the same second cannot take its name.
TEST_F(MakeAllDrawsFormTest, CtrlAltShiftSWritesTheSharedEnginesLogToTheLogFolder)
{
    // Declared before the redirection, so it is destroyed after it and the folder still exists
    // while the data directory points there.
    QTemporaryDir data;
    ScopedDataDir ownData(data.path());
    ScopedClock clock(QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12)));
    TfrmMakeAllDraws form;
    // Without an engine the export must return an empty name and must not create the folder as a
    // side effect.
    SetSharedDrawMaker(nullptr);
    EXPECT_TRUE(TfrmMakeAllDraws::SaveSharedDrawLog().isEmpty()) << "no engine, no file";
    EXPECT_FALSE(QDir(TDebugLog::Folder()).exists()) << "no engine, no folder either";
    TDrawMaker engine;
    engine.Log = {QStringLiteral("--ENTRIES"), QStringLiteral("line two")};
    SetSharedDrawMaker(&engine);
    // Sent straight to the form, so the shortcut is tested without a visible or active window.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&form, &press);
    // The engine is a local object, so the shared pointer is cleared before it goes out of scope.
    SetSharedDrawMaker(nullptr);
    const QStringList written = QDir(TDebugLog::Folder()).entryList(QDir::Files);
    ASSERT_EQ(written, QStringList{QStringLiteral("Drawlog-20260304-101112.txt")});
    QFile log(QDir(TDebugLog::Folder()).filePath(written[0]));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    // Text mode turns any carriage return and line feed pair into a plain line feed on reading, so
    // the comparison holds on each platform. The last line is terminated too.
    EXPECT_EQ(QString::fromUtf8(log.readAll()), QStringLiteral("--ENTRIES\nline two\n"));
}

} // namespace
