// "Properties..." of the tournament and the overview's page links open the general edition's dialog.
#include "app/Main.h"
#include "app/OverviewPage.h"
#include "platform/system/Edition.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"

#include <QPushButton>
#include <optional>

namespace {
class TournamentPropertiesCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        FEdition.emplace(0);
        TFileWindowTest::SetUp();
        Window->show();
        Window->OpenFile(MakeFile(QStringLiteral("properties.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        FEdition.reset();
    }
    // The page the dialog shows when it opens through the call; -1 when no dialog opened.
    int OpenedPage(const std::function<void()>& call)
    {
        int page = -1;
        WithModalDialog("frmTournamentProperties", call, [&](QDialog* d) {
            page = static_cast<TfrmTournamentProperties*>(d)->CurrentPage();
            static_cast<TfrmTournamentProperties*>(d)->btnCancel->click();
        });
        return page;
    }
    std::optional<ScopedEdition> FEdition;
};
} // namespace

TEST_F(TournamentPropertiesCommandTest, CommandAndOverviewLinksOpenTheDialogOnTheirPage)
{
    TCommandAction* properties = Window->Action(QStringLiteral("TournamentProperties"));
    ASSERT_NE(properties, nullptr);
    EXPECT_TRUE(properties->isEnabled());
    EXPECT_EQ(OpenedPage([&] { properties->Execute(); }), tpInfo);
    EXPECT_EQ(OpenedPage([&] { Window->OverviewPage()->htmlLite1HotSpotClick(QStringLiteral("days")); }), tpDays);
    // The dialog's slots per day reach the model when it closes, with either button.
    EXPECT_EQ(FTournament.TournamentDays->FNrOfTimesPerDay, 10);
}
