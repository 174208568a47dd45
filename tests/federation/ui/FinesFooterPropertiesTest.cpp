// The fines report footer dialog: empty boxes in a new file, the header list, the contact details saved on
// OK and Apply even when the header check fails, Cancel saving nothing, and the chosen header's text.
#include "federation/ui/FinesFooterProperties.h"
#include "database/DatamodSettings.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SettingsFile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Tests the dialog that edits the contact details under the fines report and picks its header. The
// helpers find edits and buttons by object name, work them as a user would, and read the result
// back from a scoped settings file. Contacts and header go different ways: the contacts are
// written to the settings, while the header is kept in the dialog and read through HeaderText.
// Complaints about a missing header are collected by the prompter.
class FinesFooterPropertiesTest : public ::testing::Test {
  protected:
    // ASSERT_NE leaves just this helper, so a box that is not found is reported and the test body
    // carries on.
    static void Type(QWidget& dialog, const char* box, const QString& text)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(box));
        ASSERT_NE(edit, nullptr) << box;
        edit->setText(text);
    }
    static void Press(QWidget& dialog, const char* button)
    {
        auto* b = dialog.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    static QString Setting(const char* name)
    {
        // The fallback text separates a setting that was not written from one that was saved
        // empty.
        return ReadSettingString(QLatin1String(name), QStringLiteral("<none>"));
    }

    ScopedSettingsFile Settings;
    ScopedPrompter Prompts;
};

TEST_F(FinesFooterPropertiesTest, ANewFileOpensWithEmptyBoxesAndNoHeaderChosen)
{
    TfrmFinesFooterProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), "Fines Footer Properties");
    for (const char* box : {"edtPerson", "edtTelephone", "edtFax", "edtEmail"}) {
        auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(box));
        ASSERT_NE(edit, nullptr) << box;
        EXPECT_TRUE(edit->text().isEmpty()) << box;
    }
    auto* header = dialog.findChild<QComboBox*>(QStringLiteral("cbHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->count(), 3);
    EXPECT_EQ(header->itemText(0), "");
    EXPECT_EQ(header->itemText(1), "Midweek");
    EXPECT_EQ(header->itemText(2), "Final");
    // Nothing chosen is -1, which differs from the blank first item at index 0. The next test
    // shows that OK refuses both.
    EXPECT_EQ(header->currentIndex(), -1);
    EXPECT_TRUE(dialog.HeaderText().isEmpty());
    // The dialog is not shown in this test, so isVisible would be false for every widget in it.
    // isHidden is true just for those hidden in their own right.
    EXPECT_TRUE(dialog.edtRefunds->isHidden());
    EXPECT_TRUE(dialog.lblRefunds->isHidden());
    EXPECT_EQ(dialog.PageControl1->tabText(0), "General");
}

TEST_F(FinesFooterPropertiesTest, OkWithoutHeaderSavesTheContactsAndStaysOpen)
{
    TfrmFinesFooterProperties dialog;
    dialog.show();
    Type(dialog, "edtPerson", QStringLiteral("Sue Pervisor"));
    Type(dialog, "edtTelephone", QStringLiteral("+31 1"));
    Type(dialog, "edtFax", QStringLiteral("+31 2"));
    Type(dialog, "edtEmail", QStringLiteral("sue@example.org"));
    for (int choice : {-1, 0}) {
        dialog.cbHeader->setCurrentIndex(choice);
        Press(dialog, "Button3");
        EXPECT_TRUE(dialog.isVisible()) << choice;
        // QDialog::Rejected is 0 as well, so this value alone cannot show that the dialog stayed
        // open; the visibility check before it does.
        EXPECT_EQ(dialog.result(), 0) << choice;
    }
    EXPECT_EQ(Prompts->Messages,
              (QStringList{"Please select the correct header.", "Please select the correct header."}));
    EXPECT_EQ(Setting("FinesPerson"), "Sue Pervisor");
    EXPECT_EQ(Setting("FinesTelephone"), "+31 1");
    EXPECT_EQ(Setting("FinesFax"), "+31 2");
    EXPECT_EQ(Setting("FinesEmail"), "sue@example.org");

    dialog.cbHeader->setCurrentIndex(1);
    Press(dialog, "Button3");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.HeaderText(), "Midweek");
    // Still the two complaints of the loop: a real header adds none.
    EXPECT_EQ(Prompts->Messages.size(), 2);
}

TEST_F(FinesFooterPropertiesTest, CancelAfterApplyKeepsWhatApplySaved)
{
    {
        TfrmFinesFooterProperties dialog;
        dialog.show();
        Type(dialog, "edtPerson", QStringLiteral("First"));
        dialog.cbHeader->setCurrentIndex(2);
        Press(dialog, "Button1");
        EXPECT_TRUE(dialog.isVisible()) << "Apply stays open";
        EXPECT_EQ(dialog.HeaderText(), "Final");
        // Typed after Apply and then cancelled. If Cancel wrote the boxes, "Second" would replace
        // "First" in the settings.
        Type(dialog, "edtPerson", QStringLiteral("Second"));
        Press(dialog, "Button2");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Setting("FinesPerson"), "First");
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    // The next dialog shows what was saved.
    TfrmFinesFooterProperties again;
    EXPECT_EQ(again.edtPerson->text(), "First");
}

} // namespace
