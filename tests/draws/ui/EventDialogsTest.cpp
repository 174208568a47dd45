// The roster's event dialogs as the user drives them: seeding presses and header clicks, acceptance
// counts and Assign, the exclusion's Exclude button and counts, the split preview and section editing,
// and the draw picker.
#include "draws/AutoSeed.h"
#include "draws/ui/AutoAcceptDialog.h"
#include "draws/ui/AutoSeedDialog.h"
#include "draws/ui/EntryExcludeDialog.h"
#include "draws/ui/SelectDraw.h"
#include "draws/ui/SplitEventDialog.h"
#include "platform/system/Edition.h"
#include "platform/ui/Graphics.h"
#include "tests/draws/ui/DrawDialogFixture.h"
#include "tests/support/ModalDialog.h"
#include "database/DatamodSettings.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Opens each dialog on the fixture's event and operates it through child widgets found by object
// name. AddRanked supplies entries with a known order, and the tests keep the returned pointers so
// that they can compare what a dialog shows with what it did to the entries themselves. Entries
// and other events are made before the dialog that lists them. Messages go to FPrompter, and the
// one nested dialog is driven from a callback while it is open.
class EventDialogsTest : public DrawDialogTest {
  protected:
    // Entries of the main stage ranked 1..n in the order added.
    std::vector<TEntry*> AddRanked(int n)
    {
        std::vector<TEntry*> entries;
        for (int i = 1; i <= n; ++i) {
            // The number is padded to two digits, so that sorting by name gives the numeric order
            // too: "Player 02" comes before "Player 10", which "Player 2" would not.
            TEntry* entry = AddEntry(QStringLiteral("Player %1").arg(i, 2, 10, QLatin1Char('0')));
            entry->FPlayer1->FRanking1 = i;
            // Points run opposite to the ranking, so both put the entries in the same order. With
            // n = 6 the first entry has ranking 1 and 6 points, and the last has ranking 6 and 1
            // point.
            entry->FPlayer1->FPoints1 = n + 1 - i;
            Join(entry, Main);
            entries.push_back(entry);
        }
        return entries;
    }

    // Searches the whole widget tree below the dialog and gives null when no child has both the
    // name and the type. The object names in the dialogs are therefore part of what these tests
    // depend on.
    template <class T> static T* Child(QWidget& dialog, const char* name)
    {
        return dialog.findChild<T*>(QLatin1String(name));
    }

    // Held as a member so that it lives from before SetUp until after TearDown, not just for a
    // part of the test body.
    ScopedEdition FEdition{0};
};

TEST_F(EventDialogsTest, SeedingPressesWorkOnTheRowsAsShownAndASecondHeaderClickReverses)
{
    const std::vector<TEntry*> entries = AddRanked(6);
    // A ranking of 0 counts as none. The last two entries get it, so the checkbox has somebody to
    // pass over.
    entries[4]->FPlayer1->FRanking1 = 0;
    entries[5]->FPlayer1->FRanking1 = 0;
    TfrmAutoSeed dialog;
    dialog.SetEvent(Event);
    dialog.SetStage(Main);
    EXPECT_EQ(dialog.windowTitle(), "Automatic Seeding - Men's Singles");
    EXPECT_EQ(dialog.SeedOrder, smRanking);
    ASSERT_EQ(dialog.Rows().size(), 6u);
    EXPECT_EQ(dialog.Rows().front()->FEntry, entries[0]);
    auto* blanks = Child<QCheckBox>(dialog, "chkBlanks");
    EXPECT_EQ(blanks->text(), "Do not seed players without ranking");
    blanks->setChecked(true);
    Child<QPushButton>(dialog, "btnSeed8")->click();
    // Collected in the order the entries were made, independent of how the dialog sorts its rows.
    // The press for 8 seeds reaches only the four ranked entries and leaves the other two blank.
    QStringList seeds;
    for (const TEntry* entry : entries)
        seeds << entry->FStageEntries->FindStage(Main)->Seed();
    EXPECT_EQ(seeds, (QStringList{"1", "2", "3", "4", "", ""}));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("AutoSeedType"), 0), SeedTypeSingle);
    // The name column twice: the list turns round, and a press seeds from the new top.
    dialog.HeaderClicked(2);
    dialog.HeaderClicked(2);
    EXPECT_EQ(dialog.Rows().back()->FEntry, entries[0]);
    // After the list has turned round, an entry without a ranking is on top. With the box still
    // ticked the press would pass it over, so the box is cleared first.
    blanks->setChecked(false);
    Child<QPushButton>(dialog, "btnSeed1")->click();
    EXPECT_EQ(dialog.Rows().front()->Seed(), "1");
    // The new press replaces the earlier seeding: the entry that was seed 1 now has none.
    EXPECT_EQ(entries[0]->FStageEntries->FindStage(Main)->Seed(), "");
}

TEST_F(EventDialogsTest, AcceptanceCountsTheReservesAndAssignsPositions)
{
    Event->AddStageType(stQualifying);
    std::vector<TEntry*> entries = AddRanked(30);
    // These are the entries ranked 25, 28 and 30, all too low for a direct place, so they can only
    // be in through their wild cards.
    for (int i : {24, 27, 29})
        entries[i]->FStageEntries->FindStage(Main)->FStatus = escWildCard;
    TfrmAutoAccept dialog;
    dialog.SetEvent(Event);
    // Of the 24 main places 3 go to the wild cards, which leaves 21 for indices 0 to 20. The 4
    // qualifying places go to the next ones without a wild card, 21, 22, 23 and 25. Indices 26 and
    // 28 remain, the 2 reserves: 30 - 24 - 4 = 2.
    dialog.SetSizes(24, 4, 0);
    EXPECT_EQ(Child<QLabel>(dialog, "lblNumEntries")->text(), "Entries: 30");
    EXPECT_EQ(Child<QLabel>(dialog, "lblNumReserves")->text(), "Reserves: 2");
    EXPECT_EQ(Child<QLabel>(dialog, "lblMainWC")->text(), "3 WC");
    EXPECT_TRUE(Child<QSpinBox>(dialog, "udPreQual")->isHidden());
    Child<QPushButton>(dialog, "btnAssign")->click();
    EXPECT_EQ(entries[26]->FAcceptType, acAlternate);
    // Positions count within the reserves and skip the wild card at index 27, so index 26 is first
    // and index 28 second.
    EXPECT_EQ(entries[26]->FAcceptPosition, 1);
    EXPECT_EQ(entries[28]->FAcceptPosition, 2);
    EXPECT_EQ(entries[21]->FAcceptType, acQual);
    Child<QPushButton>(dialog, "btnClear")->click();
    EXPECT_EQ(entries[28]->FAcceptType, acNone);
    // Clearing takes away the acceptance only; the entry keeps its place in the main stage.
    EXPECT_EQ(entries[28]->FStageEntries->GetStageEntry(0)->FStage, Main);
}

TEST_F(EventDialogsTest, ExcludeTwicePutsTheEntriesBackAndTheCountsFollow)
{
    std::vector<TEntry*> entries = AddRanked(3);
    // A second event without entries shows that the excluded count is kept per event: the column
    // reads 2 for the first and 0 for this one.
    TEvent* other = FTournament.Events->Add();
    other->FName = QStringLiteral("Without Exclude");
    other->Save();
    TfrmEntryExclude dialog;
    auto* entriesList = Child<QTreeWidget>(dialog, "lvEntries");
    // Nothing has been called on the dialog yet, so the constructor itself fills the lists.
    // Entries and events must exist before it.
    EXPECT_EQ(entriesList->topLevelItemCount(), 3);
    dialog.SelectEntries({entries[0], entries[1]});
    Child<QPushButton>(dialog, "btnExclude")->click();
    EXPECT_EQ(Child<QLabel>(dialog, "lblTotals")->text(), "Entries: 1, Excluded : 2");
    const QStringList excluded = Column(Child<QTreeWidget>(dialog, "lvEvent"), 3);
    EXPECT_EQ(excluded, (QStringList{"2", "0"}));
    // The same button works as a toggle on the selection, which is still in place from the first
    // press.
    Child<QPushButton>(dialog, "btnExclude")->click();
    EXPECT_EQ(Child<QLabel>(dialog, "lblTotals")->text(), "Entries: 3, Excluded : 0");
}

// The pictures come after the lists were filled, as the command hands them over; an entry excluded changes its
// picture and its events turn red at once, and back again.
TEST_F(EventDialogsTest, ExcludedEntriesShowTheirPictureAndRedEventsAsTheyChange)
{
    std::vector<TEntry*> entries = AddRanked(2);
    // Declared before the dialog, which keeps a pointer to it, so that it is destroyed after the
    // dialog.
    TImageList images;
    // Each picture is filled with its own index as the red value, so the number of a picture can
    // be read back from a pixel. The 200 indices fit in the colour range up to 255.
    images.SetPictures(200, [](int index) {
        QPixmap picture(16, 16);
        picture.fill(QColor(index, 0, 0));
        return picture;
    });
    TfrmEntryExclude dialog;
    dialog.Images = &images;
    dialog.show();
    auto* list = Child<QTreeWidget>(dialog, "lvEntries");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Rows are found by the entry pointer stored in their data, not by position, so the checks do
    // not depend on the list's order.
    const auto rowOf = [&](const TEntry* entry) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).value<void*>() == entry)
                return list->topLevelItem(i);
        // The cast is needed because a lambda without a declared return type must return the same
        // type everywhere, and a bare nullptr has a type of its own.
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    // Reads the centre pixel of the icon in column 1 and returns its red value, the picture's
    // index. The entry must be in the list, since the row is used without a null check.
    const auto picture = [&](const TEntry* entry) {
        return rowOf(entry)->icon(1).pixmap(16, 16).toImage().pixelColor(8, 8).red();
    };
    for (const TEntry* entry : entries)
        EXPECT_EQ(picture(entry), TfrmEntryExclude::EntryImageIndex);
    EXPECT_FALSE(Child<QTreeWidget>(dialog, "lvEvent")->topLevelItem(0)->icon(0).isNull()) << "the event's status";

    dialog.SelectEntries({entries[0]});
    Child<QPushButton>(dialog, "btnExclude")->click();
    EXPECT_EQ(picture(entries[0]), TfrmEntryExclude::ExcludedImageIndex);
    EXPECT_EQ(rowOf(entries[0])->foreground(6).color(), QColor(Qt::red));
    EXPECT_EQ(picture(entries[1]), TfrmEntryExclude::EntryImageIndex);
    Child<QPushButton>(dialog, "btnExclude")->click();
    EXPECT_EQ(picture(entries[0]), TfrmEntryExclude::EntryImageIndex);
    EXPECT_NE(rowOf(entries[0])->foreground(6).color(), QColor(Qt::red));
}

TEST_F(EventDialogsTest, TheSplitPreviewCountsAndTheSectionsFollowTheCounter)
{
    AddRanked(40);
    TfrmSplitEvent dialog;
    dialog.SetEvent(Event);
    EXPECT_EQ(Event->FRatingSections->Count(), 0);
    auto* sections = Child<QSpinBox>(dialog, "udSections");
    // Going up to 4 and down to 2 checks that lowering the counter also removes sections. Two
    // sections of 16 use 32 of the 40 entries and leave 8, which appear under "Reserve" after the
    // two sections.
    sections->setValue(4);
    sections->setValue(2);
    ASSERT_EQ(Event->FRatingSections->Count(), 2);
    EXPECT_EQ(Child<QLabel>(dialog, "lblEntriesLeft")->text(), "Entries left: 8");
    EXPECT_EQ(Child<QLabel>(dialog, "lblUsed")->text(), "Used: 32");
    EXPECT_EQ(Column(Child<QTreeWidget>(dialog, "lvSection"), 0), (QStringList{"A", "B"}));
    const auto* groups = Child<QTreeWidget>(dialog, "lvEntries");
    ASSERT_EQ(groups->topLevelItemCount(), 3);
    EXPECT_EQ(groups->topLevelItem(2)->text(0), "Reserve");
    EXPECT_EQ(groups->topLevelItem(2)->childCount(), 8);

    // No section is selected yet, so this call ends with a message and opens no editor.
    dialog.EditSection();
    EXPECT_EQ(FPrompter->Messages, QStringList{"Please select a section."});
    Child<QTreeWidget>(dialog, "lvSection")->setCurrentItem(Child<QTreeWidget>(dialog, "lvSection")->topLevelItem(0));
    FPrompter->Messages.clear();
    // EditSection blocks until its editor closes, so the typing is done in the second callback
    // while the first is still running. The refused text must leave the editor open, or the second
    // attempt would have nothing to type into.
    const bool shown = WithModalDialog("frmEventSectionProperties", [&] { dialog.EditSection(); }, [&](QDialog* editor) {
        auto* size = editor->findChild<QLineEdit*>(QStringLiteral("edtSize"));
        EXPECT_EQ(size->text(), "16");
        size->setText(QStringLiteral("many"));
        editor->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        EXPECT_TRUE(editor->isVisible());
        size->setText(QStringLiteral("20"));
        editor->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(FPrompter->Messages, QStringList{"Please enter a valid number"});
    // Section A has grown from 16 to 20, so 20 + 16 = 36 are used and 4 of the 40 are left.
    EXPECT_EQ(Child<QLabel>(dialog, "lblEntriesLeft")->text(), "Entries left: 4");
}

TEST_F(EventDialogsTest, ThePickerInMultipleModeClosesWithASelectedRowAndNothingChecked)
{
    TDraw* group = MakeGroup(Main, 4);
    MakeDraw(Main, 8);
    TfrmSelectDraw picker;
    // Both options are set before ShowDraws, which fills the list and has to leave out the
    // elimination draw.
    picker.MultiSelect = true;
    picker.RoundRobinOnly = true;
    picker.ShowDraws();
    auto* list = Child<QTreeWidget>(picker, "lvDraws");
    ASSERT_EQ(list->topLevelItemCount(), 1) << "round robins only";
    EXPECT_TRUE(picker.Choose() == false) << "nothing selected, nothing checked";
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_TRUE(picker.Choose());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    // In multiple mode a selected row is enough to close the picker, but only checked rows go into
    // DrawList. A caller must therefore be ready for an accepted picker with an empty list.
    EXPECT_EQ(picker.DrawList->Count(), 0);

    TfrmSelectDraw checked;
    checked.MultiSelect = true;
    checked.ShowDraws();
    checked.CheckAll(true);
    EXPECT_TRUE(checked.Choose());
    EXPECT_EQ(checked.DrawList->Count(), 2);
    EXPECT_TRUE(checked.DrawList->Contains(group));

    TfrmSelectDraw single;
    single.ShowDraws();
    // The search by the first three letters selects a row, which is what lets Choose succeed in
    // single mode. In this mode the result is in Draw, not in DrawList.
    single.Search(group->DrawName().left(3));
    EXPECT_TRUE(single.Choose());
    EXPECT_NE(single.Draw, nullptr);
}

} // namespace
