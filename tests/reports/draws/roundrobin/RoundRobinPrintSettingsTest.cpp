// The round-robin print settings: the ticked groups' views take the settings and keep them in the file, an
// unticked list asks for a draw, a zoom the draw printer refuses counts as 100, and without groups the
// controls keep their defaults.
#include "reports/draws/roundrobin/RoundRobinPrintSettings.h"
#include "database/DrawSheets.h"
#include "tests/reports/draws/roundrobin/RoundRobinFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Drives the settings dialog through its named child widgets and reads the outcome from the views
// of groups built by the fixture. Values travel from a view into the controls when the dialog is
// constructed, and back into the ticked groups' views when OK is clicked. So a test prepares its
// groups and view settings first and constructs the dialog afterwards. The prompter is in place
// before the first OK, because that click raises a message the test then compares.
class RoundRobinPrintSettingsTest : public RoundRobinTest {};

TEST_F(RoundRobinPrintSettingsTest, ZoomsTheDrawPrinterRefusesCountAsAHundred)
{
    // The pairs sit on both sides of the accepted range: 2 and 2000 pass unchanged, while 1 and
    // 2001 fall back to 100. Text that is no number, or empty, falls back as well, and blanks
    // around a number are ignored.
    struct {
        const char* Text;
        int Zoom;
    } const cases[] = {{"75", 75}, {"2", 2},     {"2000", 2000}, {"1", 100}, {"2001", 100},
                       {"0", 100}, {"-50", 100}, {"abc", 100},   {"", 100},  {" 150 ", 150}};
    for (const auto& c : cases)
        EXPECT_EQ(TfrmRoundRobinPrintSettings::ZoomOf(QString::fromLatin1(c.Text)), c.Zoom) << c.Text;
}

TEST_F(RoundRobinPrintSettingsTest, TheTickedGroupsViewsTakeTheSettingsAndKeepThem)
{
    TDraw* groupA = Group(QStringLiteral("Group A"), 3);
    TDraw* groupB = Group(QStringLiteral("Group B"), 3);
    ASSERT_FALSE(groupB->FOrvaneDraws.empty());
    // Only Group B's view gets these values, so whatever Group A's view holds of them later must
    // have come through the dialog.
    groupB->FOrvaneDraws.front()->SetPrintZoom(75);
    groupB->FOrvaneDraws.front()->SetCenter(true);
    groupB->FOrvaneDraws.front()->SetPaperOrientation(TPaperOrientation::Landscape);
    ScopedPrompter prompter;
    TfrmRoundRobinPrintSettings dialog;
    auto* draws = dialog.findChild<QTreeWidget*>(QStringLiteral("lvDraws"));
    ASSERT_EQ(draws->topLevelItemCount(), 2);
    // The controls start from the last group's view.
    auto* zoom = dialog.findChild<QComboBox*>(QStringLiteral("cbZoom"));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("75"));
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("chkCenter"))->isChecked());
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cbOrientation"))->currentIndex(), 1);

    // Nothing ticked: asked for a draw, the dialog stays.
    dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("You have not ticked any draw.")});
    // A QDialog starts with result 0, so this shows that OK did not accept.
    EXPECT_EQ(dialog.result(), 0);

    draws->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // 5000 lies above the upper limit of 2000, so 100 is expected below and not the 75 the box
    // held before.
    zoom->setCurrentText(QStringLiteral("5000"));
    dialog.findChild<QCheckBox*>(QStringLiteral("chkFitToPage"))->setChecked(true);
    dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (const auto& view : groupA->FOrvaneDraws) {
        EXPECT_EQ(view->GetPrintZoom(), 100);
        EXPECT_TRUE(view->GetFitToPage());
        // Center and Landscape were not touched in the dialog: they are Group B's values, which
        // the controls took over and OK wrote to Group A.
        EXPECT_TRUE(view->GetCenter());
        EXPECT_EQ(view->GetPaperOrientation(), TPaperOrientation::Landscape);
    }
    EXPECT_EQ(groupB->FOrvaneDraws.front()->GetPrintZoom(), 75) << "not ticked";

    // The settings were stored with the view.
    Reopen();
    // The draw is looked up again by name, since the pointers from before Reopen() belong to the
    // earlier load.
    TDraw* loaded = nullptr;
    for (TDraw* draw : *FTournament.Draws)
        if (draw->FName == QStringLiteral("Group A"))
            loaded = draw;
    ASSERT_NE(loaded, nullptr);
    ASSERT_FALSE(DrawSheets(*loaded).empty());
    EXPECT_TRUE(loaded->FOrvaneDraws.front()->GetFitToPage());
    EXPECT_EQ(loaded->FOrvaneDraws.front()->GetPaperOrientation(), TPaperOrientation::Landscape);
}

TEST_F(RoundRobinPrintSettingsTest, WithoutGroupsTheControlsKeepTheirDefaults)
{
    TfrmRoundRobinPrintSettings dialog;
    EXPECT_EQ(dialog.findChild<QTreeWidget*>(QStringLiteral("lvDraws"))->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cbZoom"))->currentText(), QStringLiteral("100"));
    // An index of -1 is Qt's "no current item", so no orientation is preselected.
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cbOrientation"))->currentIndex(), -1);
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("chkCenter"))->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("chkFitToPage"))->isChecked());
}

} // namespace
