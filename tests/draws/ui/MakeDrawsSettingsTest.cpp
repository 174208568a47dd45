// The draw-making settings with its format and rule lists, and the seeding-rule dialogs.
#include "draws/ui/MakeDrawsSettings.h"
#include "database/DatamodSettings.h"
#include "draws/ui/SeedingRuleProperties.h"
#include "platform/ui/Launchers.h"
#include "tests/draws/ui/LotteryWizardFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Tests the draw-making settings and the two seeding-rule dialogs by setting their widgets and
// calling their methods directly, against the tournament the fixture keeps in FTournament. Data
// goes into the tournament first and the dialog is built afterwards, because its lists show what
// was there when they were filled. Sub-dialogs are replaced by lambdas whose return value stands
// for OK (true) or Cancel (false). Prompts end up in FPrompter->Messages, where exact texts and
// their order are compared. The static helpers flatten widgets into string lists, so one
// comparison covers both content and order.
class MakeDrawsSettingsTest : public LotteryWizardTest {
  protected:
    static QStringList Texts(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    static QStringList Lines(const QTreeWidget* list, int column = 0)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
    static int Checked(const QTreeWidget* list)
    {
        int checked = 0;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            checked += list->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
        return checked;
    }
    // Saves the rule under its name before its default items are filled in. The returned pointer
    // is the object held by FTournament.SeedingRules, so a test can look at its fields after the
    // dialog has changed them.
    TSeedingRule* AddRule(const QString& name)
    {
        TSeedingRule* rule = FTournament.SeedingRules->Add();
        rule->FName = name;
        rule->Save();
        rule->InitDefaultItems();
        return rule;
    }
    static void Choose(QTreeWidget* list, const QString& text)
    {
        // Searches column 0 for the whole text, so a mark such as " (Default)" has to be part of
        // it. A failed ASSERT leaves only this helper: the test goes on with whatever row was
        // current before.
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found[0]);
    }
};

TEST_F(MakeDrawsSettingsTest, WithoutStoredSettingsNothingIsSeparatedAndNoColumnIsShown)
{
    TfrmMakeDrawsSettings dialog;
    EXPECT_EQ(dialog.cbSeparation->currentText(), QStringLiteral("None"));
    EXPECT_EQ(dialog.cbOptimization->currentText(), QStringLiteral("Optimal"));
    EXPECT_EQ(dialog.cbTopX->currentText(), QStringLiteral("<None>"));
    EXPECT_GT(dialog.lvColumns->topLevelItemCount(), 0);
    EXPECT_EQ(Checked(dialog.lvColumns), 0);
    EXPECT_EQ(Texts(dialog.cbSeparation),
              (QStringList{"None", "Club", "District", "State", "Country", "Level", "Availability", "City"}));
}

TEST_F(MakeDrawsSettingsTest, ChoosingAClubOffersItsTopSeparationAndSavingStoresTheChosenNumbers)
{
    TfrmMakeDrawsSettings dialog;
    // The separation has to be chosen before cbTopX is read or set, since the entries of cbTopX
    // are worded for the chosen separation.
    dialog.cbSeparation->setCurrentIndex(dialog.cbSeparation->findText(QStringLiteral("Club")));
    EXPECT_EQ(Texts(dialog.cbTopX), (QStringList{"<None>", "Separate top 2 from each Club",
                                                 "Separate top 4 from each Club", "Separate top 8 from each Club"}));
    // Index 2 is the "top 4" entry. The setting checked below is 4, so the number of the entry is
    // stored and not its index.
    dialog.cbTopX->setCurrentIndex(2);
    // Index -1 takes the selection out of the combo box, which must survive saving and reading
    // back as "nothing chosen".
    dialog.cbOptimization->setCurrentIndex(-1);
    dialog.lvColumns->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // Each column item carries its own value in the user role. With a single column ticked, the
    // stored DefaultDrawColumns must equal that value exactly.
    const int firstBit = dialog.lvColumns->topLevelItem(0)->data(0, Qt::UserRole).toInt();
    dialog.btnOK->click();
    // The fallback 99 differs from the values expected here, so a setting that was never written
    // fails the check instead of passing by its default.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("DrawSeparation"), 99), 1);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("DrawSeparateTop2"), 99), 4);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("DrawOptimization"), 99), -1) << "nothing chosen is -1";
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("DefaultDrawColumns"), 99), firstBit);

    // Read back: the stored choices are chosen again.
    TfrmMakeDrawsSettings again;
    EXPECT_EQ(again.cbSeparation->currentText(), QStringLiteral("Club"));
    EXPECT_EQ(again.cbTopX->currentText(), QStringLiteral("Separate top 4 from each Club"));
    EXPECT_EQ(again.cbOptimization->currentIndex(), -1);
    EXPECT_EQ(Checked(again.lvColumns), 1);
}

TEST_F(MakeDrawsSettingsTest, AddedFormatsAndRulesLeftWithCancelAreDeletedAgain)
{
    TfrmMakeDrawsSettings dialog;
    const int formats = FTournament.DrawFormats->Count();
    const int rules = FTournament.SeedingRules->Count();
    QStringList seenFormats;
    // Takes the place of the format dialog and answers like Cancel. seenFormats is declared before
    // it and therefore outlives it, which keeps the captured reference valid.
    TScopedLauncher<bool(TDrawFormat*)> formatDialog(QStringLiteral("Draw Format Properties"),
                                                     [&](TDrawFormat* format) {
                                                         seenFormats << format->FName;
                                                         return false;
                                                     });
    QList<int> ruleItems;
    dialog.RunSeedingRuleDialog = [&](TSeedingRule* rule) {
        EXPECT_EQ(rule->FName, QStringLiteral("Default"));
        // Notes maximum and seeds in turn, giving 8, 2, 16, 4 and so on: five default items with a
        // quarter of the maximum as seeds. They are seen from inside the dialog call, so the items
        // must exist before the dialog opens.
        for (TSeedingRuleItem* item : *rule->FSeedingRuleItems)
            ruleItems << item->FMaxEntries << item->FNumSeeds;
        return false;
    };
    dialog.AddDrawFormat();
    dialog.AddSeedingRule();
    // A new format reaches its dialog with a single space as its name.
    EXPECT_EQ(seenFormats, QStringList{QStringLiteral(" ")});
    EXPECT_EQ(ruleItems, (QList<int>{8, 2, 16, 4, 32, 8, 64, 16, 128, 32}));
    EXPECT_EQ(FTournament.DrawFormats->Count(), formats);
    EXPECT_EQ(FTournament.SeedingRules->Count(), rules);

    // Answering like OK keeps the rule, and its row becomes the current one in the list.
    dialog.RunSeedingRuleDialog = [](TSeedingRule*) { return true; };
    dialog.AddSeedingRule();
    EXPECT_EQ(FTournament.SeedingRules->Count(), rules + 1);
    EXPECT_EQ(dialog.lvSeedingRule->currentItem()->text(0), QStringLiteral("Default"));
}

TEST_F(MakeDrawsSettingsTest, TheOnlyRuleAndTheDefaultOrUsedFormatAreNotDeleted)
{
    // Runs from the last index down, so that a deletion does not shift the rules still to be
    // visited.
    for (int i = FTournament.SeedingRules->Count() - 1; i >= 0; --i)
        FTournament.SeedingRules->GetItem(i)->Delete();
    AddRule(QStringLiteral("Only"));
    TDrawFormat* standard = FTournament.DrawFormats->DefaultFormat();
    standard->FIsDefault = true;
    standard->Save();
    TDrawFormat* used = FTournament.DrawFormats->Add();
    used->FName = QStringLiteral("Used");
    used->Save();
    // Assigning the format to an event is what makes it "in use". It is not the default one, so
    // its refusal below has a reason of its own.
    Event->SetDrawFormat(used);
    Event->Save();
    TfrmMakeDrawsSettings dialog;
    // Three refused deletions follow, one for each reason. The messages are compared as one list,
    // so they must come in this order, and the counts afterwards show that nothing was removed.
    Choose(dialog.lvSeedingRule, QStringLiteral("Only"));
    dialog.DeleteSeedingRule();
    Choose(dialog.lvDrawFormat, standard->FName + QStringLiteral(" (Default)"));
    dialog.DeleteDrawFormat();
    Choose(dialog.lvDrawFormat, QStringLiteral("Used"));
    dialog.DeleteDrawFormat();
    EXPECT_EQ(FPrompter->Messages,
              (QStringList{"This seeding rule can not be deleted, you need at least 1 seeding rule.",
                           "The default drawformat can not be deleted.", "This drawformat is still in use."}));
    EXPECT_EQ(FTournament.SeedingRules->Count(), 1);
    EXPECT_EQ(FTournament.DrawFormats->Count(), 2);

    // With a second rule the default one may go; Set Default moves the mark.
    TSeedingRule* second = AddRule(QStringLiteral("Second"));
    // The list was filled before "Second" existed. Without a refill Choose would find no such row.
    dialog.FillSeedingRules();
    Choose(dialog.lvSeedingRule, QStringLiteral("Second"));
    dialog.SetDefaultSeedingRule();
    EXPECT_TRUE(second->FIsDefault);
    dialog.DeleteSeedingRule();
    EXPECT_EQ(FPrompter->Messages.last(), QStringLiteral("Are you sure you want to delete seeding rule [Second]?"));
    // Down from two rules to one: being the default does not protect a rule as long as another
    // remains, and the question was answered with yes.
    EXPECT_EQ(FTournament.SeedingRules->Count(), 1);
}

TEST_F(MakeDrawsSettingsTest, TheRuleListsItsItemsAsRangesAndRefusesASecondItemOfTheSameMaximum)
{
    TSeedingRule* rule = FTournament.SeedingRules->Add();
    rule->FName = QStringLiteral("Rule");
    rule->Save();
    rule->AddSeedingRule(16, 4);
    TfrmSeedingRuleProperties dialog;
    dialog.SetSeedingRule(rule);
    // With no smaller item below it, a range starts at 2, so a lone maximum of 16 reads "2-16".
    EXPECT_EQ(Lines(dialog.lvSeedingRuleItem), QStringList{QStringLiteral("2-16")});

    // Adding an item whose maximum another item has already is refused and leaves no item behind.
    dialog.RunItemDialog = [](TSeedingRuleItem* item) {
        // Uses the real item dialog without showing it: OK is clicked in code, and a refused OK
        // leaves the result at something other than Accepted. The lambda then returns false, and
        // the caller has to drop the new item.
        TfrmSeedingRuleItemProperties itemDialog;
        itemDialog.SetSeedingRuleItem(item);
        itemDialog.edtMaxEntries->setValue(16);
        itemDialog.btnOK->click();
        return itemDialog.result() == QDialog::Accepted;
    };
    dialog.AddItem();
    EXPECT_EQ(FPrompter->Messages,
              QStringList{QStringLiteral("You already have a seedingrule with this number of max entries.")});
    EXPECT_EQ(rule->FSeedingRuleItems->Count(), 1);

    rule->AddSeedingRule(8, 2);
    rule->AddSeedingRule(32, 8);
    dialog.FillItems();
    // The items were added as 16, 8, 32 but are listed by rising maximum. Each range starts one
    // above the maximum before it: 8 gives "2-8", 16 gives "9-16", 32 gives "17-32".
    EXPECT_EQ(Lines(dialog.lvSeedingRuleItem), (QStringList{"2-8", "9-16", "17-32"}));
    EXPECT_EQ(Lines(dialog.lvSeedingRuleItem, 1), (QStringList{"2", "4", "8"}));

    // The last item stays.
    for (int keep = 2; keep > 0; --keep) {
        // Deleting works on the current row, so the first one is chosen again on each pass. Two
        // passes take the three items down to one, and the attempt after the loop is the one
        // refused.
        dialog.lvSeedingRuleItem->setCurrentItem(dialog.lvSeedingRuleItem->topLevelItem(0));
        dialog.DeleteItem();
    }
    dialog.lvSeedingRuleItem->setCurrentItem(dialog.lvSeedingRuleItem->topLevelItem(0));
    dialog.DeleteItem();
    EXPECT_EQ(rule->FSeedingRuleItems->Count(), 1);
    EXPECT_EQ(FPrompter->Messages.last(), QStringLiteral("You must keep at least 1 item."));

    dialog.edtName->setText(QStringLiteral("  Trimmed  "));
    dialog.chkSeedPerGroup->setChecked(true);
    dialog.edtGroupSeeds->setValue(2);
    // Apply writes the widgets into the rule itself, with the spaces around the name removed.
    dialog.btnApply->click();
    EXPECT_EQ(rule->FName, QStringLiteral("Trimmed"));
    EXPECT_TRUE(rule->FSeedPerGroup);
    EXPECT_EQ(rule->FNumSeedsPerGroup, 2);
}

} // namespace
