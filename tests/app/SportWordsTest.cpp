// The windows of a judo tournament speak judo: a player's level is his grade and a court is a mat, while a
// tennis tournament keeps the captions those windows always had. Each window is opened on a file of the sport,
// opened through the main window, and its captions are read as the user sees them.
#include "app/matches/FinishedMatches.h"
#include "draws/ui/AutoLoot.h"
#include "draws/ui/MakeDrawsSettings.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/ReportColumns.h"
#include "model/core/SportTerminology.h"
#include "model/matches/Matches.h"
#include "online/ui/MailPlayers.h"
#include "online/ui/Publish.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "reports/draws/roundrobin/PrintDrawGroup.h"
#include "scheduling/ui/Planning.h"
#include "scheduling/ui/RoundPlanning.h"
#include "scheduling/ui/courts/PlanCourt.h"
#include "setup/events/EventProperties.h"
#include "setup/locations/CourtDialogs.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/matches/MatchLaunchers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

namespace {

// Every caption a window shows: its title, the texts of its labels, buttons, group boxes and tabs, the headings
// of its lists and the first column of their rows, and the items of its drop-down lists.
QStringList Captions(const QWidget* window)
{
    QStringList captions{window->windowTitle()};
    for (const QLabel* label : window->findChildren<QLabel*>())
        captions << label->text();
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QGroupBox* box : window->findChildren<QGroupBox*>())
        captions << box->title();
    for (const QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
    for (const QTreeWidget* list : window->findChildren<QTreeWidget*>()) {
        for (int i = 0; i < list->headerItem()->columnCount(); ++i)
            captions << list->headerItem()->text(i);
        // The lists of choices (columns to show, checks to run).
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            captions << list->topLevelItem(i)->text(0);
    }
    for (const QComboBox* box : window->findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            captions << box->itemText(i);
    for (const QListWidget* list : window->findChildren<QListWidget*>())
        for (int i = 0; i < list->count(); ++i)
            captions << list->item(i)->text();
    return captions;
}

class SportWordsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        // The report commands test for a printer before they open their dialogs.
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath("print.pdf")));
        FPrinters = std::make_unique<ScopedPrinterService>(service);
    }
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        SetOrganizationDefaults(0, spTennis);
        SetSportTerminology(spTennis);
    }

    // A file of the sport with one singles event, its draw of two players and their match, opened through the
    // main window.
    void Open(TSport sport)
    {
        const QString file = MakeFile(
            QStringLiteral("sport%1.zj").arg(int(sport)), TfrmMain::CurrentStructureVersion,
            {QStringLiteral("insert into Settings (name, Value) values ('Sport', '%1')").arg(int(sport)),
             QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
             QStringLiteral("insert into player (id, name, firstname) values (1, 'Adams', 'Ann'), (2, 'Brown', 'Bea')"),
             QStringLiteral("insert into entry (id, event, player1) values (11, 1, 1), (12, 1, 2)"),
             QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                            "values (5, 1, 'Main', 1, 1, 1, 2)"),
             QStringLiteral("insert into playermatch (draw, event, planning, wn, entry) values "
                            "(5, 1, 2001, 1001, 11), (5, 1, 2002, 1001, 12)"),
             QStringLiteral(
                 "insert into playermatch (draw, event, planning, van1, van2) values (5, 1, 1001, 2001, 2002)"),
             // A level the players can have, so that the windows that offer levels only when there are some do.
             QStringLiteral("insert into playerlevel (id, leveltype, name) values (1, 1, 'First')")});
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        ASSERT_EQ(FTournament.FSport, sport);
    }
    TEvent* Event() const { return FTournament.Events->Count() > 0 ? (*FTournament.Events)[0] : nullptr; }
    // The match of the two players.
    TMatch* Match() const { return FTournament.Matches->MatchByDrawPlanning(5, 1001); }

    // The captions of the modal dialog of the name that the call opens; empty when none opened.
    static QStringList ModalCaptions(const char* name, const std::function<void()>& call)
    {
        QStringList captions;
        const bool shown = WithModalDialog(name, call, [&](QDialog* dialog) {
            captions = Captions(dialog);
            dialog->reject();
        });
        EXPECT_TRUE(shown) << name;
        return captions;
    }
    QStringList CommandCaptions(const char* command, const char* dialog)
    {
        TCommandAction* action = Window->Action(QLatin1String(command));
        EXPECT_NE(action, nullptr) << command;
        if (!action)
            return {};
        EXPECT_TRUE(action->isVisible()) << command << " is offered in this sport";
        return ModalCaptions(dialog, [&] { action->Execute(); });
    }

    // The general edition, where the sport is the user's to choose.
    ScopedEdition FGeneral{0};
    std::unique_ptr<ScopedPrinterService> FPrinters;
};

// A window, how it is opened (the file open), and the caption it shows in judo and in tennis.
struct TWindowCase {
    const char* Window;
    std::function<QStringList()> Open;
    const char* Judo;
    const char* Tennis;
};

TEST_F(SportWordsTest, JudoWindowsSayGradeAndMatWhereTennisKeepsLevelAndCourt)
{
    QWidget* main = Window.get();
    const auto made = [](const auto& window) { return Captions(window.get()); };
    const TWindowCase cases[] = {
        {"Roster (the entry list's level column)",
         [&] {
             QStringList captions;
             for (const TReportColumn* column : *FTournament.EntryColumnList)
                 captions << column->FCaption;
             return captions;
         },
         "Grade", "Level"},
        {"Report > Players (the player choice's level tab)",
         [&] { return CommandCaptions("ReportPlayers", "frmSelectPlayers"); }, "Grade", "Level"},
        {"Report > Entries (the order of the list)",
         [&] { return CommandCaptions("ReportEntries", "frmPrintEntries"); }, "Grade", "Level"},
        {"Report > Check Players (singles)", [&] { return CommandCaptions("ReportCheckPlayers", "frmPlayerCheck"); },
         "Singles Grade", "Singles Level"},
        {"Report > Check Players (doubles)", [&] { return CommandCaptions("ReportCheckPlayers", "frmPlayerCheck"); },
         "Doubles Grade", "Doubles Level"},
        {"Event properties (the event's level)", [&] { return made(std::make_unique<TfrmEventProperties>(main)); },
         "Grade:", "Level:"},
        {"Exclude Players (the players' level columns)",
         [&] {
             return ModalCaptions("frmEntryExclude", [&] {
                 EXPECT_TRUE(Launch<TEntryExcludeLauncher>(EntryExcludeLauncherName(), main, Event()));
             });
         },
         "Grade", "Level"},
        {"Auto Seed (the seeding order and its column)",
         [&] {
             return ModalCaptions("frmAutoSeed", [&] {
                 EXPECT_TRUE(Launch<TAutoSeedLauncher>(AutoSeedLauncherName(), main, Event(), nullptr));
             });
         },
         "Grade", "Level"},
        {"Make Draws (separation)", [&] { return made(std::make_unique<TfrmAutoLoot>(main)); }, "Grade", "Level"},
        {"Make All Draws settings (separation)", [&] { return made(std::make_unique<TfrmMakeDrawsSettings>(main)); },
         "Grade", "Level"},
        {"Schedule Round (the courts button)", [&] { return made(std::make_unique<TfrmPlanRound>(main)); },
         "<All Mats>", "<All Courts>"},
        {"Schedule (the swap list's court column)", [&] { return made(std::make_unique<TfrmPlan>(main)); }, "Mat",
         "Court"},
        {"Schedule (the court filter)",
         [&] {
             return ModalCaptions("frmPlan",
                                  [&] { EXPECT_TRUE(Launch<TPlanMatchLauncher>(PlanMatchLauncherName(), Match())); });
         },
         "<All Mats>", "<All Courts>"},
        {"Court planning (title)", [&] { return made(std::make_unique<TfrmPlanCourt>(main, &FTournament)); },
         "Mat Planning", "Court Planning"},
        {"Court planning (saving)", [&] { return made(std::make_unique<TfrmPlanCourt>(main, &FTournament)); },
         "Save mats: YES", "Save courts: YES"},
        {"Location > Create", [&] { return made(std::make_unique<TfrmCreateCourts>(main)); }, "Create Mats",
         "Create Courts"},
        {"Player matches by mail (show the court)", [&] { return made(std::make_unique<TfrmMailPlayers>(main)); },
         "Show mat", "Show court"},
        {"Round Robin Groups print (show the court)", [&] { return made(std::make_unique<TfrmPrintDrawGroup>(main)); },
         "Show mat", "Show court"},
        {"Internet > Publish (the level shown online)", [&] { return made(std::make_unique<TfrmPublish>(main)); },
         "Show Grade", "Show Level"},
        {"Tournament Properties (the locations page's availability)",
         [&] { return made(std::make_unique<TfrmTournamentProperties>(main)); }, "Mat availability:",
         "Court availability:"},
        {"Finished matches (court column)", [&] { return made(std::make_unique<TfrmFinishedMatches>(*Window)); }, "Mat",
         "Court"},
    };
    for (const TSport sport : {spJudo, spTennis}) {
        SCOPED_TRACE(sport == spJudo ? "judo" : "tennis");
        Open(sport);
        if (HasFatalFailure())
            return;
        for (const TWindowCase& c : cases) {
            SCOPED_TRACE(c.Window);
            const QStringList captions = c.Open();
            const QLatin1String expected(sport == spJudo ? c.Judo : c.Tennis);
            const QLatin1String other(sport == spJudo ? c.Tennis : c.Judo);
            EXPECT_TRUE(captions.contains(expected)) << captions.join(" | ").toStdString();
            EXPECT_FALSE(captions.contains(other)) << captions.join(" | ").toStdString();
        }
        Window->CloseTournament();
    }
}

} // namespace
