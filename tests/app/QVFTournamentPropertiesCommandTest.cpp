// "Properties..." of the tournament in a federation edition opens the federation dialog, by name through its
// launcher, on the page the caller asks for in the general dialog's numbers.
#include "app/window/Main.h"
#include "app/window/OverviewPage.h"
#include "app/tournament/SetupLaunchers.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "platform/db/Command.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "setup/federation/QVFTournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

namespace {
// Drives the main window on a freshly made tournament file and inspects the modal dialog from
// inside, through a callback that runs while it is open. Opened carries most of the checks: it
// runs a call, notes the page and menu, makes an edit and cancels. SettingRows is read before and
// after to show that nothing was stored. The tests reach the dialog by the menu command, by the
// overview page's link and by the launcher, and the last one leaves through Button1 so that a
// setting makes the round trip.
class QVFTournamentPropertiesCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        // The edition has to be in force before the base SetUp, because the window is made under
        // it.
        FEdition.emplace(6);
        TFileWindowTest::SetUp();
        Window->show();
        Window->OpenFile(MakeFile(QStringLiteral("federation.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the base cleans up while the edition still holds.
        TFileWindowTest::TearDown();
        FEdition.reset();
    }
    struct TOpened {
        // Stays -1, with an empty Menu, when the callback never runs.
        int Page = -1;
        QStringList Menu;
    };
    // What the dialog shows when it opens through the call; it is closed with Cancel after a change.
    TOpened Opened(const std::function<void()>& call)
    {
        TOpened opened;
        WithModalDialog("frmQVFTournamentProperties", call, [&](QDialog* d) {
            auto* dialog = static_cast<TfrmQVFTournamentProperties*>(d);
            opened.Page = dialog->CurrentPage();
            for (int row = 0; row < dialog->lvMenu->count(); ++row)
                opened.Menu << dialog->lvMenu->item(row)->text();
            // Gives Cancel a change to discard; without it the unchanged row count would prove
            // little.
            dialog->edtTournament->setText(QStringLiteral("Changed"));
            dialog->Button2->click();
        });
        return opened;
    }
    int SettingRows()
    {
        TDBCommand c(&DM->ADOConnection1);
        // One sum over both tables, so a row added to either raises it.
        c.SetCommandText(
            QStringLiteral("select (select count(*) from settings) + (select count(*) from settingsfloat)"));
        return c.ExecuteScalar().toInt();
    }
    std::optional<ScopedEdition> FEdition;
};
} // namespace

TEST_F(QVFTournamentPropertiesCommandTest, PropertiesOpensTheSeniorsDialogAndCancelWritesNothing)
{
    TCommandAction* properties = Window->Action(QStringLiteral("TournamentProperties"));
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(properties->isEnabled());
    const int before = SettingRows();
    const TOpened opened = Opened([&] { properties->Execute(); });
    EXPECT_EQ(opened.Page, qpInfo);
    EXPECT_EQ(opened.Menu, QStringList({"Info", "Masters", "Events", "Days", "Times", "Courts", "Officials", "EntryFee",
                                        "Settings"}));
    EXPECT_EQ(SettingRows(), before) << "Cancel writes no setting";
    EXPECT_EQ(Opened([&] { Window->OverviewPage()->htmlLite1HotSpotClick(QStringLiteral("days")); }).Page, qpDays);
}

TEST_F(QVFTournamentPropertiesCommandTest, LauncherMapsTheGeneralPageNumbers)
{
    const auto* launcher = Launchers().Find<TTournamentPropertiesLaunch>(QVFTournamentPropertiesLauncher);
    ASSERT_NE(launcher, nullptr);
    // Each pair is the number asked and the page expected: 4 must show qpDays, while 0 and 7 both
    // end on qpInfo.
    const std::pair<int, int> pages[] = {{0, qpInfo}, {4, qpDays}, {6, qpCourts}, {3, qpEvents}, {7, qpInfo}};
    for (const auto& [asked, shown] : pages) {
        // Starts true, so false afterwards can only come from the launcher's own answer.
        bool result = true;
        EXPECT_EQ(Opened([&] { result = (*launcher)(asked); }).Page, shown) << asked;
        EXPECT_FALSE(result) << "cancelled";
    }
}

TEST_F(QVFTournamentPropertiesCommandTest, ALongBannerPathIsShownWholeAndWrittenBackWholeAtOK)
{
    const QString path =
        QStringLiteral("/srv/tournaments/2026/summer-championships/pictures/sponsors/banner-of-the-main-court.png");
    // Keeps the test meaningful if the path is edited: it has 89 characters now and must stay
    // above 50.
    ASSERT_GT(path.size(), 50);
    WriteSettingMemoString(QStringLiteral("DrawBanner"), path);
    QString shown;
    EXPECT_TRUE(WithModalDialog(
        "frmQVFTournamentProperties", [&] { Window->Action(QStringLiteral("TournamentProperties"))->Execute(); },
        [&](QDialog* d) {
            auto* dialog = static_cast<TfrmQVFTournamentProperties*>(d);
            shown = dialog->edtSponsorBanner->text();
            // The field is left untouched, so OK must write back exactly what was loaded.
            dialog->Button1->click();
        }));
    EXPECT_EQ(shown, path);
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("DrawBanner")), path);
}
