// "Properties..." of the tournament and the overview's page links open the general edition's dialog.
#include "app/window/Main.h"
#include "app/window/OverviewPage.h"
#include "database/DatamodSettings.h"
#include "draws/ui/DrawWizardForm.h"
#include "model/OrvaneTournament.h"
#include "model/schedule/OfferedCourts.h"
#include "platform/system/Edition.h"
#include "scheduling/ui/AutoPlanWizard.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedFileChooser.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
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

// Events added in the dialog reach both event trees when it closes with OK, and Add Draw then makes a draw
// of the selected event; without a selected event it says so.
TEST_F(TournamentPropertiesCommandTest, EventsAddedInTheDialogAppearInTheViewsAndGetADraw)
{
    TCommandAction* properties = Window->Action(QStringLiteral("TournamentProperties"));
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(WithModalDialog(
        "frmTournamentProperties", [&] { properties->Execute(); },
        [&](QDialog* d) {
            auto* dialog = static_cast<TfrmTournamentProperties*>(d);
            dialog->ShowPage(tpEvents);
            auto* add = dialog->findChild<QPushButton*>(QStringLiteral("btnAddEvent"));
            ASSERT_NE(add, nullptr);
            EXPECT_TRUE(WithModalDialog(
                "frmEventProperties", [&] { add->click(); },
                [](QDialog* event) {
                    event->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Boys Singles"));
                    event->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                }));
            dialog->btnOK->click();
        }));
    ASSERT_EQ(FTournament.Events->Count(), 1);
    TEvent* event = (*FTournament.Events)[0];

    QTreeWidget* roster = Window->Views().EventTrees().RosterTree();
    QTreeWidget* draws = Window->Views().EventTrees().DrawTree();
    ASSERT_TRUE(roster && draws);
    for (QTreeWidget* tree : {roster, draws}) {
        ASSERT_EQ(tree->topLevelItemCount(), 1) << tree->objectName().toStdString();
        EXPECT_EQ(tree->topLevelItem(0)->text(0), event->FName);
    }

    TCommandAction* addDraw = Window->Action(QStringLiteral("DrawAdd"));
    ASSERT_NE(addDraw, nullptr);
    ASSERT_TRUE(addDraw->isEnabled());
    // Nothing selected yet: the command says what it needs instead of doing nothing.
    FPrompter->Messages.clear();
    EXPECT_FALSE(WithModalDialog(
        "frmDrawWizard", [&] { addDraw->Execute(); }, [](QDialog*) {}));
    EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("Please select an event")});

    roster->setCurrentItem(roster->topLevelItem(0));
    EXPECT_TRUE(WithModalDialog(
        "frmDrawWizard", [&] { addDraw->Execute(); },
        [](QDialog* d) {
            auto* wizard = static_cast<TfrmDrawWizard*>(d);
            wizard->SelectStructure(dsElimination);
            // Next through the pages to Finish, which closes the wizard.
            for (int page = 0; page < 12 && wizard->isVisible(); ++page)
                wizard->btnNext->click();
            EXPECT_FALSE(wizard->isVisible());
        }));
    EXPECT_EQ(event->FDraws->Count(), 1);
}

// A new tournament ends in the properties dialog, whose OK is accepted as it opens: the time zone starts as the
// machine's, also when the machine names an alias that the system's zone list leaves out.
TEST_F(TournamentPropertiesCommandTest, ANewTournamentsPropertiesAreAcceptedWithTheMachinesTimeZone)
{
    // The machine's zone comes from TZ; the test's own zones go again with it.
    struct TRestoreTZ {
        QByteArray Saved = qgetenv("TZ");
        ~TRestoreTZ()
        {
            if (Saved.isEmpty())
                qunsetenv("TZ");
            else
                qputenv("TZ", Saved);
        }
    } restoreTZ;
    for (const char* zone : {"Etc/UTC", "Europe/Amsterdam"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        ScopedFileChooser chooser;
        chooser->Answers = {FDir.filePath(QStringLiteral("new %1.zj").arg(QString::fromLatin1(zone).section('/', 1)))};
        FPrompter->Messages.clear();
        int result = -1;
        QString shownZone;
        EXPECT_TRUE(WithModalDialog(
            "frmTournamentProperties", [&] { Window->TournamentNewExecute(); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmTournamentProperties*>(d);
                shownZone = dialog->cbTimeZone->currentData().toString();
                dialog->btnOK->click();
                result = dialog->result();
            }));
        EXPECT_EQ(result, QDialog::Accepted) << FPrompter->Messages.join('|').toStdString();
        EXPECT_EQ(shownZone, QLatin1String(zone));
        EXPECT_FALSE(FPrompter->Messages.contains(QStringLiteral("Not a valid time zone.")));
        ASSERT_TRUE(FTournament.Active());
        EXPECT_EQ(ReadSettingString(QStringLiteral("TimeZone"), QString()), QLatin1String(zone));
    }
}

// A new tournament's courts are available during all of its times until the user says otherwise: a court of
// its location, a day with two times and Draw, "Schedule Tournament..." give the match the first time, and the
// wizard says so.
TEST_F(TournamentPropertiesCommandTest, ANewTournamentsCourtsAreAvailableAtItsTimes)
{
    ScopedFileChooser chooser;
    chooser->Answers = {FDir.filePath(QStringLiteral("Courts.zj"))};
    EXPECT_TRUE(WithModalDialog(
        "frmTournamentProperties", [&] { Window->TournamentNewExecute(); },
        [](QDialog* d) { static_cast<TfrmTournamentProperties*>(d)->btnOK->click(); }));
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("CourtAvailability"), -1), caByCourtAvailability);
    EXPECT_EQ(FTournament.FCourtAvailability, caByCourtAvailability);

    ASSERT_EQ(FTournament.Locations->Count(), 1);
    TLocation* location = FTournament.Locations->GetItem(0);
    TCourt* court = FTournament.Courts->Add();
    court->FName = QStringLiteral("1");
    court->SetLocation(location);
    court->Save();
    FTournament.TournamentDays->SetNrOfTimesPerDay(2);
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 6, 10);
    day->FTournamentTimes->GetItem(0)->FTime = EncodeTime(9, 0, 0, 0);
    day->FTournamentTimes->GetItem(1)->FTime = EncodeTime(10, 0, 0, 0);
    day->Save();
    EXPECT_EQ(OfferedCourtSlots(FTournament, location), 2) << "one court at both times";

    // A two-line draw of two players.
    TEvent* event = FTournament.Events->Add();
    event->FName = QStringLiteral("Singles");
    event->Save();
    TStage* stage = FTournament.Stages->Add();
    stage->SetEvent(event);
    stage->FStageType = stMainDraw;
    stage->Save();
    TDraw* draw = FTournament.Draws->Add();
    draw->FDrawType = dtElimination;
    draw->FDrawSize = 2;
    draw->SetEvent(event);
    draw->SetStage(stage);
    draw->Save();
    TMatch* lines[2] = {FTournament.Matches->Add(), FTournament.Matches->Add()};
    TMatch* match = FTournament.Matches->Add();
    match->FPlanning = 1001;
    match->SetDraw(draw);
    for (int i = 0; i < 2; ++i) {
        lines[i]->FPlanning = 2001 + i;
        lines[i]->SetDraw(draw);
        lines[i]->FWinnerTo = match;
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(event);
        TPlayer* player = FTournament.Players->Add();
        player->FName = QStringLiteral("Player %1").arg(i + 1);
        player->Save();
        entry->SetPlayer1(player);
        entry->Save();
        lines[i]->SetEntry(entry);
    }
    match->FSource1 = lines[0];
    match->FSource2 = lines[1];
    for (TMatch* m : {lines[0], lines[1], match})
        m->Save();

    TCommandAction* schedule = Window->Action(QStringLiteral("DrawScheduleTournament"));
    ASSERT_NE(schedule, nullptr);
    ASSERT_TRUE(schedule->isEnabled());
    FPrompter->Messages.clear();
    EXPECT_TRUE(WithModalDialog(
        "frmAutoPlan", [&] { schedule->Execute(); },
        [](QDialog* d) {
            auto* wizard = static_cast<TfrmAutoPlan*>(d);
            wizard->btnAll->click();
            wizard->btnNext->click();
            wizard->btnNext->click();
        }));
    EXPECT_EQ(match->FPlayTime, day->FDate + EncodeTime(9, 0, 0, 0));
    EXPECT_EQ(FPrompter->Messages.value(FPrompter->Messages.size() - 1), QStringLiteral("1 of 1 matches scheduled."))
        << FPrompter->Messages.join('|').toStdString();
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
