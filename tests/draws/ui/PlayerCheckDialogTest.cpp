// The player check dialog: the choices come from the file, OK checks every player, previews the findings
// and only then stores the choices; Cancel checks and stores nothing.
#include "database/DatamodSettings.h"
#include "draws/PlayerCheck.h"
#include "draws/ui/PlayerCheckDialog.h"
#include "model/players/PlayerRecords.h"
#include "reports/drawmaking/qrPlayerCheck.h"
#include "tests/draws/DrawFileFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Tests the player check dialog from the stored choices through the check and the preview to the
// stored result. Settings and players are written first, because the dialog takes its choices from
// the file when it is built. OnPreview receives the report in place of a real preview, and lets a
// test look at the findings and settings at that very moment.
class PlayerCheckDialogTest : public DrawFileTest {
  protected:
    // The player has nothing but a name, so checks on other details have something to find.
    TPlayer* AddPlayer(const QString& name)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = name;
        player->Save();
        return player;
    }
};

TEST_F(PlayerCheckDialogTest, ChoicesComeFromTheFileAndAreWrittenAfterThePreview)
{
    WriteSettingInteger(PlayerCheckSetting(), pcGender | pcClub);
    WriteSettingInteger(PlayerCheckMaxEventsSetting(), 5);
    TPlayer* player = AddPlayer(QStringLiteral("Nobody"));
    TfrmPlayerCheck dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Player Check"));
    EXPECT_TRUE(dialog.cbGender->isChecked());
    EXPECT_TRUE(dialog.cbClub->isChecked());
    EXPECT_FALSE(dialog.cbAddress->isChecked());
    EXPECT_EQ(dialog.edtMaxEvents->value(), 5);
    EXPECT_EQ(dialog.edtMaxSingles->value(), 3) << "the default";

    dialog.cbClub->setChecked(false);
    dialog.findChild<QCheckBox*>(QStringLiteral("cbEmail"))->setChecked(true);
    dialog.edtMaxMixed->setValue(1);
    QStringList previewed;
    // No combination of check flags, so a preview that never ran would be noticed.
    int settingWhilePreviewed = -1;
    dialog.OnPreview = [&](TQuickRep& report) {
        // The cast to a reference throws if the dialog hands over another kind of report.
        auto& check = dynamic_cast<TqrPlayerCheck&>(report);
        ASSERT_EQ(check.PlayerCheckList, FTournament.PlayerCheckList.get());
        for (int i = 0; i < check.PlayerCheckList->Count(); ++i)
            previewed << check.PlayerCheckList->GetItem(i)->FComment;
        settingWhilePreviewed = ReadSettingInteger(PlayerCheckSetting(), 511);
    };
    dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Gender and email were ticked and give one finding each. Club was unticked before OK, so its
    // missing value is not reported.
    EXPECT_EQ(previewed, (QStringList{QStringLiteral("did not fill in a gender"),
                                      QStringLiteral("does not have an email address")}));
    EXPECT_EQ(settingWhilePreviewed, pcGender | pcClub) << "stored after the preview";
    EXPECT_EQ(ReadSettingInteger(PlayerCheckSetting(), 511), pcGender | pcEmail);
    EXPECT_EQ(ReadSettingInteger(PlayerCheckMaxMixedSetting(), 3), 1);
    EXPECT_EQ(FTournament.PlayerCheckList->GetItem(0)->FPlayer, player);
}

TEST_F(PlayerCheckDialogTest, CancelChecksAndStoresNothing)
{
    AddPlayer(QStringLiteral("Nobody"));
    TfrmPlayerCheck dialog;
    EXPECT_TRUE(dialog.cbEmail->isChecked()) << "all checks by default";
    // Changes a choice, so that there is something Cancel could wrongly store.
    dialog.cbEmail->setChecked(false);
    bool previewed = false;
    dialog.OnPreview = [&](TQuickRep&) { previewed = true; };
    dialog.btnCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(previewed);
    // The nameless details of this player would have given findings, so an empty list shows that
    // no check ran.
    EXPECT_EQ(FTournament.PlayerCheckList->Count(), 0);
    // Getting the fallback -1 back means that no setting was written.
    EXPECT_EQ(ReadSettingInteger(PlayerCheckSetting(), -1), -1);
}

} // namespace
