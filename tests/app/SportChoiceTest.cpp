// The choice of sport in the general edition: Help > "Select Sport..." lists the sports, the current one
// selected; OK closes an open tournament, makes the window speak the sport and keeps the choice for the next
// start. A tournament file keeps the sport it was made under and brings it back while it is open; its close
// returns the program to its own sport.
#include "app/extras/About.h"
#include "app/window/Splash.h"
#include "foundation/ArchiveGraphic.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/SportChoice.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>

namespace {

class SportChoiceTest : public TFileWindowTest<TfrmMain> {
  protected:
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        SetOrganizationDefaults(0, spTennis);
    }

    // The federation editions show their own properties, which the organiser leaves as they are.
    QString NewTournament(const QString& name, const char* properties = "frmTournamentProperties")
    {
        ScopedFileChooser chooser;
        const QString file = FDir.filePath(name);
        chooser->Answers = {file};
        // A new tournament ends in its properties, which the organiser leaves with OK.
        EXPECT_TRUE(WithModalDialog(
            properties, [&] { EXPECT_TRUE(Window->Action(QStringLiteral("TournamentNew"))->Execute()); },
            [](QDialog* dialog) {
                if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK")))
                    ok->click();
            }));
        return file;
    }
    QStringList NavigationTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Window->Navigation()->count(); ++i)
            texts << Window->Navigation()->item(i)->text();
        return texts;
    }
    bool MenuShown(const char* name) const
    {
        auto* menu = Window->menuBar()->findChild<QMenu*>(QLatin1String(name));
        return menu && menu->menuAction()->isVisible();
    }
    QString Caption(const char* command) const { return Window->Action(QLatin1String(command))->text(); }

    // Declared before the window is made: the window is the general edition's, and the choice it stores is
    // put back afterwards.
    ScopedEdition FGeneral{0};
    ScopedLastSport FLastSport;
};

} // namespace

TEST_F(SportChoiceTest, TheChoiceListsTheSportsWithTheCurrentOneAndCancelKeepsEverything)
{
    Window->OpenFile(MakeFile(QStringLiteral("club.zj"), TfrmMain::CurrentStructureVersion), false);
    ASSERT_TRUE(FTournament.Active());
    const int stored = Configuration().GetLastUsedSport();

    const QStringList lines = ChooseSport(*Window, QStringLiteral("Judo"), false);
    EXPECT_EQ(lines, QStringList({"*Tennis", "Squash", "Badminton", "Table Tennis", "Darts", "Judo", "Padel",
                                  "Pickleball"}));
    EXPECT_TRUE(FTournament.Active()) << "Cancel leaves the tournament open";
    EXPECT_EQ(FTournament.FSport, spTennis);
    EXPECT_EQ(Caption("MatchToCourt"), "Match To Court");
    EXPECT_EQ(Configuration().GetLastUsedSport(), stored);
}

TEST_F(SportChoiceTest, ChoosingJudoClosesTheTournamentAndTheWindowSpeaksJudoFromThenOn)
{
    Window->OpenFile(MakeFile(QStringLiteral("club.zj"), TfrmMain::CurrentStructureVersion), false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_FALSE(MenuShown("mnuMatSchedule"));

    ChooseSport(*Window, QStringLiteral("Judo"));
    EXPECT_FALSE(FTournament.Active()) << "a file is read under the sport it was opened with";
    EXPECT_EQ(FTournament.FSport, spJudo);
    EXPECT_EQ(Configuration().GetLastUsedSport(), spJudo);
    EXPECT_EQ(Configuration().SportName, "Judo") << "the judo options are in use";
    EXPECT_EQ(ApplicationTitle(), "Judo Brackora");
    EXPECT_EQ(Caption("MatchToCourt"), "Match To Mat");
    EXPECT_EQ(Caption("ReportCourtSchedule"), "Mat Schedule...");
    EXPECT_TRUE(MenuShown("mnuMatSchedule"));
    for (const char* report : {"ReportWeighList", "ReportWeighCards", "actReportCoachList", "actReportMatScheduleJudo"})
        EXPECT_TRUE(Window->Action(QLatin1String(report))->isVisible()) << report;
    EXPECT_TRUE(ChooseSport(*Window, QStringLiteral("Judo"), false).contains("*Judo"));

    // The next start takes the sport last chosen.
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    EXPECT_EQ(FTournament.FSport, spJudo);
    EXPECT_EQ(CourtTerms[0], "Mat");
    EXPECT_EQ(Caption("MatchToCourt"), "Match To Mat");

    // A federation edition stays tennis and offers no choice.
    {
        ScopedEdition seniors(6);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        EXPECT_EQ(FTournament.FSport, spTennis);
        EXPECT_FALSE(Window->Action(QStringLiteral("HelpSelectSport"))->isVisible());
        Window.reset();
    }
    Window = std::make_unique<TfrmMain>();
}

TEST_F(SportChoiceTest, AFileKeepsTheSportItWasMadeUnderAndBringsItBackWhenOpened)
{
    ChooseSport(*Window, QStringLiteral("Judo"));
    const QString judoFile = NewTournament(QStringLiteral("judo.zj"));
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(Scalar(judoFile, QStringLiteral("select value from settings where name = 'Sport'")).toInt(), spJudo);
    // A judo tournament is made with numbered mats and the judo grades.
    ASSERT_GT(FTournament.Courts->Count(), 0);
    EXPECT_EQ(FTournament.Courts->GetItem(0)->FName, "1");
    ASSERT_GT(FTournament.PlayerLevels->Count(), 0);
    EXPECT_EQ(FTournament.PlayerLevels->GetItem(0)->FName, "10th Dan");
    EXPECT_TRUE(NavigationTexts().contains("Mat Schedule"));
    EXPECT_TRUE(NavigationTexts().contains("Weigh In"));

    ChooseSport(*Window, QStringLiteral("Table Tennis"));
    EXPECT_FALSE(FTournament.Active());
    EXPECT_EQ(Caption("MatchToCourt"), "Match To Table");
    const QString tableFile = NewTournament(QStringLiteral("table.zj"));
    EXPECT_EQ(Scalar(tableFile, QStringLiteral("select value from settings where name = 'Sport'")).toInt(),
              spTableTennis);

    // The judo file switches the program to judo before its tables are read.
    Window->OpenFile(judoFile, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FTournament.FSport, spJudo);
    EXPECT_EQ(Caption("MatchToCourt"), "Match To Mat");
    EXPECT_TRUE(MenuShown("mnuMatSchedule"));
    EXPECT_TRUE(NavigationTexts().contains("Weigh In"));
    EXPECT_EQ(Configuration().GetLastUsedSport(), spTableTennis) << "opening a file is no choice of sport";

    // A file without the record opens under the program's own sport: opening it closes the judo file, whose
    // sport goes with it.
    Window->OpenFile(MakeFile(QStringLiteral("old.zj"), TfrmMain::CurrentStructureVersion), false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FTournament.FSport, spTableTennis);

    Window->OpenFile(tableFile, false);
    EXPECT_EQ(FTournament.FSport, spTableTennis);
    EXPECT_EQ(Caption("MatchToCourt"), "Match To Table");
    EXPECT_FALSE(MenuShown("mnuMatSchedule"));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(" | ").toStdString();
}

// A file's sport lasts while the file is open. Closing it, or opening another file (which closes it), returns
// the program to its own sport: tennis in a federation edition, the sport last chosen in the general
// edition. A file without a record of its sport, and a new file, are then the program's sport, and the
// choice kept for the next start is the user's, not the file's.
TEST_F(SportChoiceTest, AFilesSportEndsWithTheFileAndTheProgramReturnsToItsOwnSport)
{
    const QString judoFile =
        MakeFile(QStringLiteral("judo.zj"), TfrmMain::CurrentStructureVersion,
                 {QStringLiteral("insert into Settings (name, Value) values ('Sport', '%1')").arg(int(spJudo))});
    const QString oldFile = MakeFile(QStringLiteral("old.zj"), TfrmMain::CurrentStructureVersion);
    const auto sportOf = [](const QString& file) {
        return Scalar(file, QStringLiteral("select value from settings where name = 'Sport'")).toInt();
    };
    struct TCase {
        int Edition;
        const char* Chosen; // chosen in "Select Sport..." (the general edition only)
        int Own;
        const char* MatchToCourt;
        const char* Properties; // the new tournament's properties
    };
    for (const TCase& c : {TCase{6, nullptr, spTennis, "Match To Court", "frmQVFTournamentProperties"},
                           TCase{0, "Table Tennis", spTableTennis, "Match To Table", "frmTournamentProperties"}}) {
        SCOPED_TRACE(c.Edition);
        ScopedEdition edition(c.Edition);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        if (c.Chosen)
            ChooseSport(*Window, QLatin1String(c.Chosen));
        ASSERT_EQ(FTournament.FSport, c.Own);
        const auto expectOwnSport = [&](const char* step) {
            EXPECT_EQ(FTournament.FSport, c.Own) << step;
            EXPECT_EQ(Caption("MatchToCourt"), c.MatchToCourt) << step;
            EXPECT_FALSE(MenuShown("mnuMatSchedule")) << step;
        };

        // Tournament > Close.
        Window->OpenFile(judoFile, false);
        ASSERT_TRUE(FTournament.Active());
        EXPECT_EQ(FTournament.FSport, spJudo);
        EXPECT_EQ(Caption("MatchToCourt"), "Match To Mat");
        EXPECT_TRUE(Window->Action(QStringLiteral("TournamentClose"))->Execute());
        EXPECT_FALSE(FTournament.Active());
        expectOwnSport("after the close");
        Window->OpenFile(oldFile, false);
        ASSERT_TRUE(FTournament.Active());
        expectOwnSport("a file without the record, after the close");

        // Another file opened over the judo file.
        Window->OpenFile(judoFile, false);
        EXPECT_EQ(FTournament.FSport, spJudo);
        Window->OpenFile(oldFile, false);
        ASSERT_TRUE(FTournament.Active());
        expectOwnSport("a file without the record, opened over the judo file");

        // A new file made while the judo file is open records the program's sport.
        Window->OpenFile(judoFile, false);
        EXPECT_EQ(FTournament.FSport, spJudo);
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(" | ").toStdString();
        // The federation edition offers its federation's data for a new file; not taken here.
        FPrompter->Answers = {mrNo};
        const QString newFile = NewTournament(QStringLiteral("new-%1.zj").arg(c.Edition), c.Properties);
        FPrompter->Answers.clear();
        EXPECT_EQ(FPrompter->Messages,
                  c.Edition == 6 ? QStringList({"Do you want to import data from the QVF?"}) : QStringList());
        FPrompter->Messages.clear();
        ASSERT_TRUE(FTournament.Active());
        expectOwnSport("a new file");
        EXPECT_EQ(sportOf(newFile), c.Own);
        EXPECT_EQ(sportOf(judoFile), spJudo) << "the judo file keeps its record";

        // The next start is the program's sport, also when it ends with the judo file open.
        Window->OpenFile(judoFile, false);
        EXPECT_EQ(FTournament.FSport, spJudo);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        expectOwnSport("the next start");
        if (c.Chosen)
            EXPECT_EQ(Configuration().GetLastUsedSport(), c.Own) << "a file's sport is no choice of sport";
        Window.reset();
    }
    Window = std::make_unique<TfrmMain>();
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(" | ").toStdString();
}

namespace {
// What Help > About showed.
struct TAboutShown {
    QString Caption;
    QString Picture; // the archive's picture the box shows
    QString Product; // the name written over the picture; empty when the picture carries it itself
    QString Sport;
};

QString ArchivePictureOf(const QImage& shown)
{
    for (const char* member : {"qvf\\splash_qvf_masters.bmp", "splash\\judo.png", "splash\\tennis.png"}) {
        QImage picture;
        LoadGraphicFromArchive(picture, QLatin1String(member));
        if (!picture.isNull() &&
            picture.convertToFormat(QImage::Format_RGB32) == shown.convertToFormat(QImage::Format_RGB32))
            return QLatin1String(member);
    }
    return QString();
}

TAboutShown ShowAbout(TfrmMain& window)
{
    TAboutShown shown;
    QTimer::singleShot(0, [&] {
        if (auto* about = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget())) {
            shown.Caption = about->windowTitle();
            shown.Picture = ArchivePictureOf(about->Image1->pixmap().toImage());
            const auto written = [about](const char* name) {
                const auto* label = about->findChild<QLabel*>(QLatin1String(name));
                return label && !label->isHidden() ? label->text() : QString();
            };
            shown.Product = written("lblProduct");
            shown.Sport = written("lblSport");
            about->close();
        }
    });
    EXPECT_TRUE(window.Action(QStringLiteral("HelpAbout"))->Execute());
    return shown;
}
} // namespace

// About names the program as its menu item does and shows the sport running, however that sport came: chosen
// in Help > "Select Sport...", taken at the start from the last choice, or brought by a judo file, in the
// general edition and in the federation edition; only the seniors edition's tennis shows that edition's own
// picture, which carries its name and sport.
TEST_F(SportChoiceTest, AboutShowsTheProgramAndTheSportItRuns)
{
    const QString judoFile =
        MakeFile(QStringLiteral("judo.zj"), TfrmMain::CurrentStructureVersion,
                 {QStringLiteral("insert into Settings (name, Value) values ('Sport', '%1')").arg(int(spJudo))});
    const QString judoLine = QStringLiteral("Draws, schedules and results\nfor judo tournaments");
    const QString tennisLine = QStringLiteral("Draws, schedules and results\nfor tennis tournaments");
    struct TCase {
        const char* Name;
        int Edition;
        std::function<void()> Reach;
        const char* Title;
        const char* Picture;
        const char* Product;
        QString Sport;
    };
    const TCase cases[] = {
        {"judo chosen", 0, [&] { ChooseSport(*Window, QStringLiteral("Judo")); }, "Judo Brackora", "splash\\judo.png",
         "Judo\nBrackora", judoLine},
        {"judo taken at the start", 0,
         [&] {
             Configuration().SetLastUsedSport(spJudo);
             Window.reset();
             Window = std::make_unique<TfrmMain>();
         },
         "Judo Brackora", "splash\\judo.png", "Judo\nBrackora", judoLine},
        {"a judo file in the general edition", 0,
         [&] {
             ChooseSport(*Window, QStringLiteral("Tennis"));
             Window->OpenFile(judoFile, false);
         },
         "Judo Brackora", "splash\\judo.png", "Judo\nBrackora", judoLine},
        {"a judo file in the seniors edition", 6, [&] { Window->OpenFile(judoFile, false); }, "QVF Masters Brackora",
         "splash\\judo.png", "QVF Masters\nBrackora", judoLine},
        {"tennis in the general edition", 0, [&] { ChooseSport(*Window, QStringLiteral("Tennis")); }, "Tennis Brackora",
         "splash\\tennis.png", "Tennis\nBrackora", tennisLine},
        {"tennis in the seniors edition", 6, [] {}, "QVF Masters Brackora", "qvf\\splash_qvf_masters.bmp", "",
         QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ScopedEdition edition(c.Edition);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        c.Reach();
        const TAboutShown shown = ShowAbout(*Window);
        EXPECT_EQ(Caption("HelpAbout"), QStringLiteral("&About ") + QLatin1String(c.Title));
        EXPECT_EQ(shown.Caption, QStringLiteral("About ") + QLatin1String(c.Title));
        EXPECT_EQ(shown.Picture, QLatin1String(c.Picture));
        EXPECT_EQ(shown.Product, QLatin1String(c.Product));
        EXPECT_EQ(shown.Sport, c.Sport);
        Window->CloseTournament();
    }
    Window.reset();
    Window = std::make_unique<TfrmMain>();
}

// The start-up picture is About's picture of the sport the program starts with, its name and sport written
// on it as About writes them: a program left on judo does not greet with a tennis court.
TEST_F(SportChoiceTest, TheStartUpPictureShowsTheSportTheProgramStartsWith)
{
    struct TCase {
        const char* Name;
        int Edition;
        int LastSport;
        const char* Picture;
        const char* Title; // the name written on it; nullptr when the picture carries its own
    };
    const TCase cases[] = {
        {"judo last chosen", 0, spJudo, "splash\\judo.png", "Judo Brackora"},
        {"table tennis last chosen", 0, spTableTennis, "splash\\tabletennis.png", "Table Tennis Brackora"},
        {"tennis last chosen", 0, spTennis, "splash\\tennis.png", "Tennis Brackora"},
        {"the seniors edition runs tennis", 6, spJudo, "qvf\\splash_qvf_masters.bmp", nullptr},
    };
    Window.reset();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ScopedEdition edition(c.Edition);
        Configuration().SetLastUsedSport(c.LastSport);
        TfrmSplash splash;
        EXPECT_EQ(splash.PictureMember(), QLatin1String(c.Picture));
        QImage plain;
        LoadGraphicFromArchive(plain, QLatin1String(c.Picture));
        ASSERT_FALSE(plain.isNull());
        ASSERT_EQ(splash.Picture().size(), plain.size());
        // Where About writes the name and the sport, and the rest of the picture as the archive has it.
        QImage written = plain.convertToFormat(QImage::Format_RGB32);
        if (c.Title)
            WriteProgramAndSport(written, QLatin1String(c.Title), c.LastSport);
        const QRect above(0, 0, written.width(), 250);
        EXPECT_EQ(splash.Picture().copy(above), written.copy(above));
        EXPECT_EQ(splash.Picture().copy(above) == plain.convertToFormat(QImage::Format_RGB32).copy(above), !c.Title);
    }
    Window = std::make_unique<TfrmMain>();
}
