/*
 * Drives the dialogs for a draw format, its items and the group sizes through their own widgets,
 * then checks the widget texts and the stored fields. A format keeps a main draw list and a
 * qualifying list, and an item covers the entries from just above the next lower maximum up to its
 * own. Tests attach items to the format first and only then hand a dialog the object to show.
 * Prompter collects the messages and supplies answers, while Log names the saves and deletes, so a
 * refused action leaves a message but no log entry.
 */
#include "model/core/EnumTexts.h"
#include "model/core/NumberTexts.h"
#include "setup/DrawFormatItemProperties.h"
#include "setup/DrawFormatProperties.h"
#include "setup/GroupSizes.h"
#include "tests/setup/SetupFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Gives each test one draw format without items. Tests that need another sport or organisation
// change T themselves, and must do so before they build a dialog, because the dialogs adapt their
// widgets to it.
class DrawFormatTest : public SetupTest {
  protected:
    // The base SetUp has to run first, since T is used right after it.
    void SetUp() override
    {
        SetupTest::SetUp();
        Format = T->DrawFormats->Add();
        Format->FName = QStringLiteral("Club format");
    }

    // Makes an item in the tournament and ties it to Format. The stage type is set before
    // SetDrawFormat, and the tests then expect the item in the matching main or qualifying list.
    // The returned pointer lets a caller set further fields, such as the group size, before a
    // dialog reads them.
    TDrawFormatItem* AddItem(int stageType, int maxEntries, int composition, int consolation = ctNone)
    {
        TDrawFormatItem* item = T->DrawFormatItems->Add();
        item->FStageType = stageType;
        item->FMaxEntries = maxEntries;
        item->FDrawComposition = composition;
        item->FConsolation = consolation;
        item->SetDrawFormat(Format);
        return item;
    }

    // The three items of the usual format: a round robin up to 5, groups with a play-off up to 8, a
    // knock-out above; and one qualifying draw.
    void AddUsualItems()
    {
        // The 256 goes in before the 5 and the 8, so the ascending ranges the tests expect come
        // from sorting by maximum and not from the order of adding.
        AddItem(stMainDraw, 256, dcElimination, ctFirstRound);
        AddItem(stMainDraw, 5, dcRoundRobin);
        AddItem(stMainDraw, 8, dcRoundRobinPlayoff)->FMaxGroupSize = 4;
        AddItem(stQualifying, 64, dcQualifyingDraw)->FNumQualifiers = 8;
    }

    // Made by T->DrawFormats->Add() in SetUp; the tests only borrow it and do not delete it.
    TDrawFormat* Format = nullptr;
};

TEST_F(DrawFormatTest, ListsEachItemWithTheRangeOfEntriesItCovers)
{
    AddUsualItems();
    TfrmDrawFormatProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Draw Format Properties"));
    dialog.SetDrawFormat(Format);
    EXPECT_EQ(dialog.edtName->text(), QStringLiteral("Club format"));
    // The maxima 5, 8 and 256 give 2-5, 6-8 and 9-256: the lowest range starts at 2 and each later
    // one at the previous maximum plus one.
    EXPECT_EQ(ColumnTexts(dialog.lvMain, 0), (QStringList{"2-5", "6-8", "9-256"}));
    // The consolation is added in brackets only where the item has one; the two round robin items
    // were made with ctNone.
    EXPECT_EQ(ColumnTexts(dialog.lvMain, 1),
              (QStringList{"Round Robin", "Round Robin + playoff", "Elimination (First Round)"}));
    // The third column is the group size, filled here only for the groups with a play-off. In the
    // qualifying list the same column holds the number of qualifiers.
    EXPECT_EQ(ColumnTexts(dialog.lvMain, 2), (QStringList{"", "4", ""}));
    EXPECT_EQ(ColumnTexts(dialog.lvQual, 0), QStringList{"2-64"});
    EXPECT_EQ(ColumnTexts(dialog.lvQual, 1), QStringList{"Qualifying Draw"});
    EXPECT_EQ(ColumnTexts(dialog.lvQual, 2), QStringList{"8"});

    // A maximum of 2 covers a single number and is shown as "2", not "2-2". The next range then
    // moves from 2-5 to 3-5. LoadItems reads the items again after this change made outside the
    // dialog.
    AddItem(stMainDraw, 2, dcElimination);
    dialog.LoadItems();
    EXPECT_EQ(ColumnTexts(dialog.lvMain, 0), (QStringList{"2", "3-5", "6-8", "9-256"}));
}

TEST_F(DrawFormatTest, JudoHasNoQualifyingList)
{
    T->FSport = spJudo;
    TfrmDrawFormatProperties dialog;
    dialog.SetDrawFormat(Format);
    // The element type is spelled out because labels, lists and buttons are different pointer
    // types, from which no common type would be deduced. isVisibleTo tells whether a widget would
    // show if the dialog did, so the dialog need not be opened.
    for (QWidget* hidden : std::initializer_list<QWidget*>{dialog.lblQual, dialog.lvQual, dialog.btnAddQual,
                                                           dialog.btnEditQual, dialog.btnDeleteQual})
        EXPECT_FALSE(hidden->isVisibleTo(&dialog)) << hidden->objectName().toStdString();
    EXPECT_TRUE(dialog.lvMain->isVisibleTo(&dialog));

    // This dialog gets no item at all, so the qualifying widgets must already be hidden by its
    // constructor, from the sport of the tournament.
    TfrmDrawFormatItemProperties item;
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{item.lblQualifyingDraw, item.lblNumQualifiers, item.cbNumQualifiers})
        EXPECT_FALSE(hidden->isVisibleTo(&item)) << hidden->objectName().toStdString();
}

TEST_F(DrawFormatTest, AddThenCancelLeavesTheListsAsTheyWere)
{
    AddUsualItems();
    TfrmDrawFormatProperties dialog;
    dialog.SetDrawFormat(Format);
    // The state before the clicks is kept for comparison, so the checks in the loop hold for both
    // buttons without repeating the ranges.
    const QStringList main = ColumnTexts(dialog.lvMain, 0), qual = ColumnTexts(dialog.lvQual, 0);
    const int items = T->DrawFormatItems->Count();
    for (QPushButton* add : {dialog.btnAddMain, dialog.btnAddQual}) {
        SCOPED_TRACE(add->objectName().toStdString());
        // The click blocks while the modal dialog is open, so the press on Cancel has to come from
        // the second function, which receives the open dialog.
        EXPECT_TRUE(WithModalDialog(
            "frmDrawFormatItemProperties", [&] { add->click(); },
            [](QDialog* item) { Child<QPushButton>(item, "btnCancel")->click(); }));
        EXPECT_EQ(ColumnTexts(dialog.lvMain, 0), main);
        EXPECT_EQ(ColumnTexts(dialog.lvQual, 0), qual);
        EXPECT_EQ(T->DrawFormatItems->Count(), items);
        EXPECT_EQ(Format->FMainDrawFormatItems->Count(), 3);
        EXPECT_EQ(Format->FQualDrawFormatItems->Count(), 1);
    }
    // Add creates the item before its dialog opens and Cancel deletes it again. That makes one
    // delete for each of the two buttons, although the counts end where they began.
    EXPECT_EQ(Log, (QStringList{"DeleteDrawFormatItem", "DeleteDrawFormatItem"}));
}

TEST_F(DrawFormatTest, AddStartsFromTheDefaultsOfItsList)
{
    AddUsualItems();
    TfrmDrawFormatProperties dialog;
    dialog.SetDrawFormat(Format);
    struct Case {
        QPushButton* Add;
        int MaxEntries;
        QString DrawType;
    };
    // The two lists differ only in the maximum and the draw type they start from; the other
    // defaults checked below are the same for both.
    const Case cases[] = {{dialog.btnAddMain, 10, QStringLiteral("Elimination")},
                          {dialog.btnAddQual, 128, QStringLiteral("Qualifying Draw")}};
    for (const Case& c : cases) {
        EXPECT_TRUE(WithModalDialog(
            "frmDrawFormatItemProperties", [&] { c.Add->click(); },
            [&](QDialog* d) {
                // static_cast checks nothing at run time. It relies on the object name given to
                // WithModalDialog belonging to this dialog class.
                auto* item = static_cast<TfrmDrawFormatItemProperties*>(d);
                EXPECT_EQ(item->edtMaxEntries->value(), c.MaxEntries);
                EXPECT_EQ(item->cbDrawType->currentText(), c.DrawType);
                EXPECT_EQ(item->edtMaxGroupSize->value(), 5);
                EXPECT_EQ(item->cbNumToPlayoff->currentData().toInt(), 1);
                EXPECT_EQ(item->cbNumQualifiers->currentData().toInt(), 4);
                EXPECT_EQ(item->cbGroupMethod->currentText(), QStringLiteral("Prefer even groups"));
                // OK keeps the new item. The defaults 10 and 128 are not yet used in their lists,
                // so the check for a double maximum does not stop it.
                item->btnOK->click();
            }));
    }
    // The new 10 splits the old 9-256 into 9-10 and 11-256. In the qualifying list 128 lies above
    // the existing 64 and adds 65-128 at the end.
    EXPECT_EQ(ColumnTexts(dialog.lvMain, 0), (QStringList{"2-5", "6-8", "9-10", "11-256"}));
    EXPECT_EQ(ColumnTexts(dialog.lvQual, 0), (QStringList{"2-64", "65-128"}));
    EXPECT_EQ(Format->FQualDrawFormatItems->Get(1)->FStageType, int(stQualifying));
}

TEST_F(DrawFormatTest, DeleteKeepsTheLastItemAndAsksFirst)
{
    AddUsualItems();
    TfrmDrawFormatProperties dialog;
    dialog.SetDrawFormat(Format);

    // Without a selection nothing happens.
    dialog.DeleteItem(dialog.lvMain);
    EXPECT_TRUE(Prompter->Messages.isEmpty());

    // The qualifying list has just one item, so the refusal comes at once, without the question
    // whether to delete.
    SelectRow(dialog.lvQual, 0);
    dialog.btnDeleteQual->click();
    EXPECT_EQ(Prompter->Messages, QStringList{"You must keep at least 1 item."});
    EXPECT_EQ(Format->FQualDrawFormatItems->Count(), 1);

    Prompter->Messages.clear();
    // One answer is queued, for the next question only. With No the main list must keep its three
    // items.
    Prompter->Answers = {mrNo};
    SelectRow(dialog.lvMain, 1);
    dialog.btnDeleteMain->click();
    EXPECT_EQ(Prompter->Messages, QStringList{"Are you sure you want to delete this item?"});
    EXPECT_EQ(Format->FMainDrawFormatItems->Count(), 3);

    // The row is selected again before the second try. No new answer is queued for it, and the
    // deletion goes through.
    SelectRow(dialog.lvMain, 1);
    dialog.btnDeleteMain->click();
    // Without the 8 the range of the 256 item grows down to 6, so no number of entries is left
    // uncovered.
    EXPECT_EQ(ColumnTexts(dialog.lvMain, 0), (QStringList{"2-5", "6-256"}));
    EXPECT_EQ(Format->FMainDrawFormatItems->Count(), 2);
    // The item also leaves the tournament's own list, which goes from four to three: two main
    // items and one qualifying item.
    EXPECT_EQ(T->DrawFormatItems->Count(), 3);
    // The selection moves to the item that took the deleted row's place. ASSERT is needed here,
    // because front() on an empty list would be undefined.
    ASSERT_EQ(dialog.lvMain->selectedItems().size(), 1);
    EXPECT_EQ(dialog.lvMain->selectedItems().front()->text(0), QStringLiteral("6-256"));
    EXPECT_EQ(Log, QStringList{"DeleteDrawFormatItem"});
}

TEST_F(DrawFormatTest, EditOpensTheSelectedItemAndRefillsTheLists)
{
    AddUsualItems();
    TfrmDrawFormatProperties dialog;
    dialog.SetDrawFormat(Format);
    SelectRow(dialog.lvMain, 0);
    EXPECT_TRUE(WithModalDialog(
        "frmDrawFormatItemProperties", [&] { dialog.btnEditMain->click(); },
        [](QDialog* d) {
            auto* item = static_cast<TfrmDrawFormatItemProperties*>(d);
            EXPECT_EQ(item->edtMaxEntries->value(), 5);
            // Lowering 5 to 4 changes two rows: the edited one becomes 2-4 and the next one starts
            // at 5 instead of 6.
            item->edtMaxEntries->setValue(4);
            item->btnOK->click();
        }));
    EXPECT_EQ(ColumnTexts(dialog.lvMain, 0), (QStringList{"2-4", "5-8", "9-256"}));
    EXPECT_EQ(Log, QStringList{"SaveDrawFormatItem"});
}

TEST_F(DrawFormatTest, TheNameIsTrimmedAndMustDifferIgnoringCase)
{
    TDrawFormat* other = T->DrawFormats->Add();
    other->FName = QStringLiteral("Juniors");
    TfrmDrawFormatProperties dialog;
    dialog.SetDrawFormat(Format);
    // The dialog must be shown, or isVisible would be false below whether or not OK was refused.
    dialog.show();
    // The blank is empty after trimming. "juniors " matches "Juniors" once it is trimmed and
    // compared without regard to case.
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral(" "), QStringLiteral("Please enter a name for this draw format.")},
        {QStringLiteral("juniors "), QStringLiteral("You already have a draw format with this name.")},
    };
    for (const auto& [name, message] : refused) {
        Prompter->Messages.clear();
        dialog.edtName->setText(name);
        dialog.btnOK->click();
        // A refusal gives one message, keeps the dialog open, puts the focus on the name and
        // leaves the stored name alone.
        EXPECT_EQ(Prompter->Messages, QStringList{message});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.edtName);
        EXPECT_EQ(Format->FName, QStringLiteral("Club format"));
    }
    dialog.edtName->setText(QStringLiteral("  Seniors "));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Format->FName, QStringLiteral("Seniors"));
    // Only the accepted name is logged; the two refused attempts saved nothing.
    EXPECT_EQ(Log, QStringList{"SaveDrawFormat"});
}

// --- one item

TEST_F(DrawFormatTest, TheDrawTypesFollowTheListTheSportAndTheOrganisation)
{
    struct Case {
        int Sport, Organization, StageType;
        QList<int> Types;
    };
    // Types holds the item data of the combo box in display order. Judo adds 6 and 7 to the main
    // draw list; organisation 17 adds 10 and 11 there, and 3 to the qualifying list.
    const Case cases[] = {
        {spTennis, 0, stMainDraw, {0, 3, 1}},     {spTennis, 17, stMainDraw, {0, 3, 1, 10, 11}},
        {spJudo, 0, stMainDraw, {0, 3, 1, 6, 7}}, {spTennis, 0, stQualifying, {9}},
        {spTennis, 17, stQualifying, {9, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Sport << " " << c.Organization << " " << c.StageType);
        // Sport and organisation are set before the dialog of this case is built, as the list of
        // draw types depends on both.
        T->FSport = c.Sport;
        T->FOrganization = c.Organization;
        TDrawFormatItem* item = AddItem(c.StageType, 100 + c.Organization + c.StageType, dcElimination);
        TfrmDrawFormatItemProperties dialog;
        dialog.SetDrawFormatItem(item);
        QList<int> types;
        for (int i = 0; i < dialog.cbDrawType->count(); ++i)
            types << dialog.cbDrawType->itemData(i).toInt();
        EXPECT_EQ(types, c.Types);
    }
}

TEST_F(DrawFormatTest, TheDrawTypeDecidesWhatCanBeSet)
{
    // Organisation 17 lengthens the list of draw types. The compass draws in the table below have
    // to be in it, or findData would return -1 and clear the selection.
    T->FOrganization = 17;
    TDrawFormatItem* item = AddItem(stMainDraw, 16, dcElimination, ctFirstMatch);
    TfrmDrawFormatItemProperties dialog;
    dialog.SetDrawFormatItem(item);
    EXPECT_EQ(dialog.cbConsolation->currentText(), QStringLiteral("First Match"));
    QStringList consolations;
    for (int i = 0; i < dialog.cbConsolation->count(); ++i)
        consolations << dialog.cbConsolation->itemText(i);
    EXPECT_EQ(consolations, (QStringList{"<None>", "First Round", "First Match", "Custom"}));

    // One flag for each pair of combo or spin box and label, in the order in which the expected
    // pairs are listed below.
    struct Case {
        int DrawType;
        bool Consolation, Grouping, MaxSize, ToPlayoff, Qualifiers, Playoff;
    };
    const Case cases[] = {
        {dcElimination, true, false, false, false, false, true},
        {dcRoundRobinPlayoff, false, true, true, true, false, true},
        {dcRoundRobin, false, true, true, false, false, false},
        {dcCompass, false, false, false, false, false, false},
        {dcRoundRobinCompass, false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DrawType);
        // Going through the combo box makes the dialog react as it does to a user's choice; the
        // item itself is not changed before Apply.
        dialog.cbDrawType->setCurrentIndex(dialog.cbDrawType->findData(c.DrawType));
        // Each label must follow its field, so both are checked against the same flag.
        const std::pair<QWidget*, bool> expected[] = {
            {dialog.cbConsolation, c.Consolation},  {dialog.lblConsolation, c.Consolation},
            {dialog.cbGroupMethod, c.Grouping},     {dialog.lblGroupMethod, c.Grouping},
            {dialog.edtMaxGroupSize, c.MaxSize},    {dialog.lblMaxGroupSize, c.MaxSize},
            {dialog.cbNumToPlayoff, c.ToPlayoff},   {dialog.lblNumToPlayoff, c.ToPlayoff},
            {dialog.cbNumQualifiers, c.Qualifiers}, {dialog.lblNumQualifiers, c.Qualifiers},
            {dialog.cbPlayoff, c.Playoff},          {dialog.lblPlayoff, c.Playoff}};
        for (const auto& [widget, enabled] : expected)
            EXPECT_EQ(widget->isEnabled(), enabled) << widget->objectName().toStdString();
        // For other draws the consolation list shrinks from four choices to one, besides being
        // disabled.
        if (c.DrawType != dcElimination) {
            EXPECT_EQ(dialog.cbConsolation->count(), 1);
        }
    }
    // Back to the knock-out, the item's consolation is chosen again; other draws store none.
    dialog.cbDrawType->setCurrentIndex(dialog.cbDrawType->findData(int(dcElimination)));
    EXPECT_EQ(dialog.cbConsolation->currentText(), QStringLiteral("First Match"));
    // The item still holds ctFirstMatch at this point. Applying a round robin must overwrite it
    // with ctNone, or a consolation would stay behind that the dialog no longer offers.
    dialog.cbDrawType->setCurrentIndex(dialog.cbDrawType->findData(int(dcRoundRobin)));
    dialog.btnApply->click();
    EXPECT_EQ(item->FDrawComposition, int(dcRoundRobin));
    EXPECT_EQ(item->FConsolation, int(ctNone));
}

TEST_F(DrawFormatTest, JudoOffersTheRepechagesAndLimitsTheHomeAndAwayRoundRobin)
{
    T->FSport = spJudo;
    TDrawFormatItem* item = AddItem(stMainDraw, 10, dcElimination);
    TfrmDrawFormatItemProperties dialog;
    dialog.SetDrawFormatItem(item);
    QStringList consolations;
    for (int i = 0; i < dialog.cbConsolation->count(); ++i)
        consolations << dialog.cbConsolation->itemText(i);
    // Judo replaces the consolations First Round, First Match and Custom with two kinds of
    // repechage.
    EXPECT_EQ(consolations, (QStringList{"<None>", "Repechage (Semi finalist)", "Repechage (All rounds)"}));

    dialog.cbDrawType->setCurrentIndex(dialog.cbDrawType->findData(int(dcRoundRobinHomeAndAway)));
    // Any other draw type: no consolation, only the group size.
    EXPECT_EQ(dialog.cbConsolation->currentText(), QStringLiteral("<None>"));
    EXPECT_TRUE(dialog.edtMaxGroupSize->isEnabled());
    EXPECT_FALSE(dialog.cbGroupMethod->isEnabled());
    // One more than the four entries this draw type allows. The maximum and the draw type are
    // checked together, so neither of them may be stored.
    dialog.edtMaxEntries->setValue(5);
    dialog.btnApply->click();
    EXPECT_EQ(Prompter->Messages,
              QStringList{"Drawtype Round Robin - Home and Away cannot be used for more than 4 entries."});
    EXPECT_EQ(item->FMaxEntries, 10);
    EXPECT_EQ(item->FDrawComposition, int(dcElimination));

    // Four is still allowed. The same dialog can be used on after the refusal, with the draw type
    // still chosen.
    dialog.edtMaxEntries->setValue(4);
    dialog.edtMaxGroupSize->setValue(4);
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(item->FMaxEntries, 4);
    EXPECT_EQ(item->FDrawComposition, int(dcRoundRobinHomeAndAway));
    // One save only: the refused Apply did not log any.
    EXPECT_EQ(Log, QStringList{"SaveDrawFormatItem"});
}

TEST_F(DrawFormatTest, OneMaximumTwiceInOneListIsRefused)
{
    AddItem(stMainDraw, 8, dcRoundRobin);
    // Shares the maximum 16 with the main draw item below, which is allowed because the two lists
    // are checked separately.
    TDrawFormatItem* qual = AddItem(stQualifying, 16, dcQualifyingDraw);
    TDrawFormatItem* main = AddItem(stMainDraw, 16, dcElimination);
    // Another format may have the same maximum.
    TDrawFormat* other = T->DrawFormats->Add();
    // Built by hand, since AddItem would tie the item to Format.
    TDrawFormatItem* foreign = T->DrawFormatItems->Add();
    foreign->FMaxEntries = 32;
    foreign->SetDrawFormat(other);

    TfrmDrawFormatItemProperties dialog;
    dialog.SetDrawFormatItem(main);
    // 8 is taken by the other main draw item, so the item has to keep its 16.
    dialog.edtMaxEntries->setValue(8);
    dialog.btnApply->click();
    EXPECT_EQ(Prompter->Messages, QStringList{"You already have a drawformat with this number of max entries."});
    EXPECT_EQ(main->FMaxEntries, 16);
    EXPECT_TRUE(Log.isEmpty());

    Prompter->Messages.clear();
    // 32 is used only in the other format, so it goes through without a message.
    dialog.edtMaxEntries->setValue(32);
    dialog.btnApply->click();
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    EXPECT_EQ(main->FMaxEntries, 32);

    // The main draw now has 32 as well, in the same format. The qualifying item may still take it,
    // since the check looks only at its own list.
    TfrmDrawFormatItemProperties qualDialog;
    qualDialog.SetDrawFormatItem(qual);
    qualDialog.edtMaxEntries->setValue(32);
    qualDialog.btnApply->click();
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    EXPECT_EQ(qual->FMaxEntries, 32);
    EXPECT_EQ(Log, (QStringList{"SaveDrawFormatItem", "SaveDrawFormatItem"}));
}

TEST_F(DrawFormatTest, StoresWhatTheItemDialogShows)
{
    TDrawFormatItem* item = AddItem(stMainDraw, 10, dcElimination);
    TfrmDrawFormatItemProperties dialog;
    dialog.SetDrawFormatItem(item);
    dialog.cbDrawType->setCurrentIndex(dialog.cbDrawType->findData(int(dcRoundRobinPlayoff)));
    dialog.cbPlayoff->setCurrentIndex(dialog.cbPlayoff->findData(8));
    // The item data is the play-off size and the text lists the extra places it decides: size 8
    // reads "3-4, 5-8".
    EXPECT_EQ(dialog.cbPlayoff->currentText(), QStringLiteral("3-4, 5-8"));
    dialog.cbGroupMethod->setCurrentIndex(dialog.cbGroupMethod->findData(3));
    dialog.edtMaxGroupSize->setValue(6);
    dialog.cbNumToPlayoff->setCurrentIndex(dialog.cbNumToPlayoff->findData(2));
    // The qualifiers box is disabled for this draw type, but code can still set it, and Apply
    // stores its value too.
    dialog.cbNumQualifiers->setCurrentIndex(dialog.cbNumQualifiers->findData(12));
    dialog.btnApply->click();
    EXPECT_EQ(item->FDrawComposition, int(dcRoundRobinPlayoff));
    EXPECT_EQ(item->FPlayoffSize, 8);
    EXPECT_EQ(item->FGroupMethod, 3);
    EXPECT_EQ(item->FMaxGroupSize, 6);
    EXPECT_EQ(item->FNumToPlayoff, 2);
    EXPECT_EQ(item->FNumQualifiers, 12);
}

TEST_F(DrawFormatTest, ValuesTheListsDoNotOfferShowNoSelection)
{
    TDrawFormatItem* item = AddItem(stQualifying, 20, dcQualifyingDraw);
    // The three values are ones their combo boxes do not contain, so findData-style selection ends
    // at index -1 for each.
    item->FNumQualifiers = 7;
    item->FGroupMethod = 9;
    item->FPlayoffSize = 16;
    TfrmDrawFormatItemProperties dialog;
    dialog.SetDrawFormatItem(item);
    EXPECT_EQ(dialog.cbNumQualifiers->currentIndex(), -1);
    EXPECT_EQ(dialog.cbGroupMethod->currentIndex(), -1);
    EXPECT_EQ(dialog.cbPlayoff->currentIndex(), -1);
    dialog.btnApply->click();
    // The grouping and the qualifiers stay: a negative number would reach the draw making.
    EXPECT_EQ(item->FNumQualifiers, 7);
    EXPECT_EQ(item->FGroupMethod, 9);
    // The play-off size is treated differently: with nothing selected the 16 is replaced by 0,
    // which means a plain Apply can change the item.
    EXPECT_EQ(item->FPlayoffSize, 0);
}

TEST_F(DrawFormatTest, SizesHandsTheGroupingBothWays)
{
    TDrawFormatItem* item = AddItem(stMainDraw, 10, dcRoundRobinPlayoff);
    item->FMaxGroupSize = 4;
    TfrmDrawFormatItemProperties dialog;
    dialog.SetDrawFormatItem(item);
    // The group size and method travel from the widgets of the item dialog to the sizes dialog,
    // and back again when that one closes.
    EXPECT_TRUE(WithModalDialog(
        "frmGroupSizes", [&] { dialog.btnSizes->click(); },
        [](QDialog* d) {
            auto* sizes = static_cast<TfrmGroupSizes*>(d);
            EXPECT_EQ(sizes->windowTitle(), QStringLiteral("Group Sizes"));
            EXPECT_EQ(sizes->edtGroupSize->value(), 4);
            EXPECT_EQ(sizes->cbGroupMethod->currentText(), QStringLiteral("Prefer even groups"));
            // Both values are changed from what was handed over, so the checks after closing
            // cannot pass on the old ones.
            sizes->edtGroupSize->setValue(6);
            sizes->cbGroupMethod->setCurrentIndex(sizes->cbGroupMethod->findData(1));
            sizes->btnClose->click();
        }));
    EXPECT_EQ(dialog.edtMaxGroupSize->value(), 6);
    EXPECT_EQ(dialog.cbGroupMethod->currentData().toInt(), 1);
    EXPECT_EQ(item->FMaxGroupSize, 4); // nothing stored until Apply or OK
}

// Needs no tournament, so it is a plain TEST without the fixture: the dialog works from GroupSize
// and GroupMethod alone. Both must be set before ShowSettings fills the widgets and the table.
TEST(GroupSizesTest, ShowsHowTheMethodDividesEachNumberOfEntries)
{
    TfrmGroupSizes dialog;
    dialog.GroupSize = 4;
    dialog.GroupMethod = 2;
    dialog.ShowSettings();
    // The rows run from 3 to 32 entries, which makes 30. The ASSERT guards the item lookups that
    // follow.
    ASSERT_EQ(dialog.lvGroupSizes->topLevelItemCount(), 30);
    EXPECT_EQ(dialog.lvGroupSizes->topLevelItem(0)->text(0), QStringLiteral("3"));
    EXPECT_EQ(dialog.lvGroupSizes->topLevelItem(29)->text(0), QStringLiteral("32"));
    // Row 0 stands for 3 entries, so 10 entries are found at index 7. Only 3 to 32 may be passed
    // in.
    auto row = [&](int entries) {
        QTreeWidgetItem* line = dialog.lvGroupSizes->topLevelItem(entries - 3);
        return QStringList{line->text(1), line->text(2), line->text(3)};
    };
    // Ten entries with size 4 give one group of 4 and two of 3. Full round robins in them take 6 +
    // 3 + 3 = 12 matches, the last column.
    EXPECT_EQ(row(10), (QStringList{"3", "1 x 4, 2 x 3", "12"}));
    EXPECT_EQ(row(8), (QStringList{"2", "2 x 4", "12"}));

    // Choosing another method refills the table without a call to ShowSettings. Method 3 makes two
    // groups of 5, above the size of 4, with 10 + 10 = 20 matches.
    dialog.cbGroupMethod->setCurrentIndex(dialog.cbGroupMethod->findData(3));
    EXPECT_EQ(row(10), (QStringList{"2", "2 x 5", "20"}));

    // No method: the table divides as the first method does.
    dialog.GroupMethod = -1;
    dialog.ShowSettings();
    EXPECT_EQ(dialog.cbGroupMethod->currentIndex(), -1);
    // The expected number of groups is computed with method 1 and the same size 4, then compared
    // with the first column for 10 entries.
    const TGroupDivision minimal = DivideIntoGroups(1, 10, 4);
    EXPECT_EQ(row(10)[0], QString::number(minimal.FullGroups + minimal.SmallerGroups));
}

} // namespace
