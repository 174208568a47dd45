// "Properties..." of the tournament and the overview's page links open the general edition's dialog.
#include "app/Main.h"
#include "app/OverviewPage.h"
#include "database/DatamodSettings.h"
#include "platform/system/Edition.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"

#include <QComboBox>
#include <QLineEdit>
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

TEST_F(TournamentPropertiesCommandTest, PicturePathsOfAnyLengthAreKeptWhole)
{
    const QString logo =
        QStringLiteral("/home/organiser/Documents/club-tournaments/2026/pictures/logos/report-logo-large.png");
    const QString banner =
        QStringLiteral("/home/organiser/Documents/club-tournaments/2026/pictures/sponsors/sponsor-banner-wide.jpg");
    ASSERT_GT(logo.size(), 50);
    ASSERT_GT(banner.size(), 50);
    // The logo is typed, the banner comes from the file.
    WriteSettingMemoString(QStringLiteral("DrawBanner"), banner);
    QString shownBanner;
    EXPECT_TRUE(WithModalDialog(
        "frmTournamentProperties", [&] { Window->Action(QStringLiteral("TournamentProperties"))->Execute(); },
        [&](QDialog* d) {
            auto* dialog = static_cast<TfrmTournamentProperties*>(d);
            shownBanner = dialog->edtBanner->text();
            dialog->edtLogo->setText(logo);
            // What OK asks of a new file besides the pictures.
            dialog->edtTournament->setText(QStringLiteral("Picture Cup"));
            if (dialog->cbTimeZone->currentIndex() < 0 && dialog->cbTimeZone->count() > 0)
                dialog->cbTimeZone->setCurrentIndex(0);
            dialog->btnOK->click();
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
        }));
    EXPECT_EQ(shownBanner, banner);
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("TournamentLogo")), logo);
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("DrawBanner")), banner);
}
