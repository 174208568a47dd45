// What the main window and the windows it opens show a user: the window's title, the headings of the
// federation import's pages, and the pictures of women, courts and round robins.
#include "app/window/Application.h"
#include "app/window/Main.h"
#include "federation/ui/FederationLaunchers.h"
#include "federation/ui/ImportQVFExcel.h"
#include "foundation/OrvaneListview.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Launchers.h"
#include "setup/lists/SetupListPages.h"
#include "setup/locations/LocationProperties.h"
#include "setup/tournament/TournamentListPages.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"
#include "views/players/PlayersView.h"
#include "views/roster/RosterView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <optional>

namespace {

class WindowTextsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        FEdition.emplace(0);
        TFileWindowTest::SetUp();
    }
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        FEdition.reset();
    }
    TEvent* EventNamed(const QString& name) const
    {
        for (TEvent* event : *FTournament.Events)
            if (event->FName == name)
                return event;
        return nullptr;
    }
    // The picture of the small list as an image, to compare with what a row shows.
    QImage SmallPicture(int index) const { return Window->SmallImages()->Picture(index).toImage(); }
    static QImage IconImage(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }
    static bool Drawn(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    }

    std::optional<ScopedEdition> FEdition;
};

// The desktop shows the window's title and, behind it, any display name the program gave Qt: the product is
// named once, and a file without a tournament name adds no empty " - " group.
TEST_F(WindowTextsTest, TheTitleNamesTheProgramOnceAndTheTournamentWhenItHasAName)
{
    NameApplication();
    ASSERT_FALSE(ProductTitle.isEmpty());
    EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains(ProductTitle))
        << "a display name is added behind every window title";
    const struct {
        const char* Name;
        QString Title;
    } cases[] = {
        {"Spring Open", ProductTitle + QStringLiteral(" - Spring Open")},
        {"", ProductTitle},
        {"   ", ProductTitle},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = MakeFile(QStringLiteral("named%1.zj").arg(n++), TfrmMain::CurrentStructureVersion,
                                      {QStringLiteral("insert into Settings (name, Value) values ('Tournament', '%1')")
                                           .arg(QLatin1String(c.Name))});
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        EXPECT_EQ(Window->windowTitle(), c.Title);
        EXPECT_EQ(Window->windowTitle().count(ProductTitle), 1);
        Window->CloseTournament();
        EXPECT_EQ(Window->windowTitle(), ProductTitle);
    }
}

// The side bar marks the page shown, also when a command or a menu showed it rather than a click there.
TEST_F(WindowTextsTest, TheSideBarMarksThePageShown)
{
    Window->OpenFile(MakeFile(QStringLiteral("pages.zj"), TfrmMain::CurrentStructureVersion), false);
    ASSERT_TRUE(FTournament.Active());
    QListWidget* bar = Window->Navigation();
    ASSERT_NE(bar, nullptr);
    const auto marked = [bar] {
        const QList<QListWidgetItem*> selected = bar->selectedItems();
        return selected.size() == 1 && selected.first() == bar->currentItem()
                   ? bar->currentItem()->data(Qt::UserRole).toInt()
                   : -1;
    };
    for (const int view : {viDraws, viPlayers, viRoster, viNotes, viMatches, viOverview}) {
        Window->ShowView(view);
        EXPECT_EQ(marked(), view);
    }
    // A click on the bar and then a page shown by a command: the mark follows the page.
    for (int i = 0; i < bar->count(); ++i)
        if (bar->item(i)->data(Qt::UserRole).toInt() == viPlayers)
            emit bar->itemClicked(bar->item(i));
    EXPECT_EQ(marked(), viPlayers);
    Window->ShowView(viDraws);
    EXPECT_EQ(marked(), viDraws);
}

// Texts the window shows whole: each heading of the roster's entry list, the picture columns' among them, and
// each event name in the event trees, measured against the room its column gives it.
TEST_F(WindowTextsTest, HeadingsAndEventNamesAreShownWhole)
{
    Window->show();
    Window->OpenFile(MakeFile(QStringLiteral("cut.zj"), TfrmMain::CurrentStructureVersion,
                              {QStringLiteral("insert into event (id, name) values (1, 'Men''s Singles'), "
                                              "(2, 'Women''s Doubles Championship')"),
                               QStringLiteral("insert into stage (id, event, name, displayorder, stagetype) values "
                                              "(1, 1, 'Main Draw', 1, 1), (2, 2, 'Main Draw', 1, 1)")}),
                     false);
    ASSERT_TRUE(FTournament.Active());
    TEvent* singles = EventNamed(QStringLiteral("Men's Singles"));
    ASSERT_NE(singles, nullptr);
    Window->Views().SelectEventInTrees(singles);
    for (const auto& [name, view] : {std::pair{"tvRosterEvent", viRoster}, std::pair{"tvEvent", viDraws}}) {
        SCOPED_TRACE(name);
        Window->ShowView(view);
        QApplication::processEvents();
        auto* tree = Window->findChild<QTreeWidget*>(QLatin1String(name));
        ASSERT_NE(tree, nullptr);
        const QFontMetrics metrics(tree->font());
        ASSERT_GT(tree->topLevelItemCount(), 0);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = tree->topLevelItem(i);
            // The text starts after the branch indentation and the picture.
            const int room = tree->viewport()->width() - (tree->rootIsDecorated() ? tree->indentation() : 0) -
                             tree->iconSize().width() - 8;
            EXPECT_GE(room, metrics.horizontalAdvance(item->text(0))) << item->text(0).toStdString();
        }
    }

    Window->ShowView(viRoster);
    QApplication::processEvents();
    auto* entries = Window->findChild<TOrvaneListview*>(
        QStringLiteral("lvEntries%1").arg(singles->FStages->ItemByStageType(stMainDraw)->ID()));
    ASSERT_NE(entries, nullptr);
    const QFontMetrics header(entries->header()->font());
    ASSERT_GT(entries->columnCount(), 3);
    for (int c = 0; c < entries->columnCount(); ++c) {
        const QString heading = entries->headerItem()->text(c);
        if (heading.isEmpty() || entries->isColumnHidden(c))
            continue;
        // The heading's margins: 4 px each side.
        EXPECT_GE(entries->header()->sectionSize(c), header.horizontalAdvance(heading) + 8) << heading.toStdString();
    }
}

// A long name shows whole in the roster's stage list, whose name column was made for shorter names
// ("PLAYER 451, First …" beside empty columns), in the general edition and in the federation's.
TEST_F(WindowTextsTest, TheRosterShowsLongNamesWhole)
{
    Window->show();
    for (const int edition : {0, 6}) {
        SCOPED_TRACE(edition);
        ScopedEdition scoped(edition);
        Window->OpenFile(
            MakeFile(QStringLiteral("names%1.zj").arg(edition), TfrmMain::CurrentStructureVersion,
                     {QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
                      QStringLiteral("insert into stage (id, event, name, displayorder, stagetype) values "
                                     "(1, 1, 'Main Draw', 1, 1)"),
                      QStringLiteral("insert into player (id, name, firstname) values (1, 'Ng', 'Al'), "
                                     "(2, 'FEATHERSTONEHAUGH-MONTGOMERY', 'Maximiliane-Annabelle')"),
                      QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)"),
                      QStringLiteral("insert into stageentry (id, entry, stage) values (1, 1, 1), (2, 2, 1)")}),
            false);
        ASSERT_TRUE(FTournament.Active());
        TEvent* singles = EventNamed(QStringLiteral("Singles"));
        ASSERT_NE(singles, nullptr);
        Window->ShowView(viRoster);
        Window->Views().SelectEventInTrees(singles);
        QApplication::processEvents();
        auto* entries = Window->findChild<TOrvaneListview*>(QStringLiteral("lvEntries1"));
        ASSERT_NE(entries, nullptr);
        ASSERT_EQ(entries->topLevelItemCount(), 2);
        int name = -1;
        for (int c = 0; c < entries->columnCount(); ++c)
            if (TRosterView::ColumnID(entries, c) == 4)
                name = c;
        ASSERT_GE(name, 0);
        const QFontMetrics metrics(entries->font());
        QStringList shown;
        for (int row = 0; row < entries->topLevelItemCount(); ++row) {
            const QString text = entries->topLevelItem(row)->text(name);
            shown << text;
            // The cell draws its text 4 px in from each side.
            EXPECT_GE(entries->header()->sectionSize(name), metrics.horizontalAdvance(text) + 8)
                << text.toStdString();
        }
        EXPECT_TRUE(shown.join(' ').contains(QStringLiteral("Maximiliane-Annabelle")))
            << shown.join(' ').toStdString();
        EXPECT_GE(entries->header()->sectionSize(name), FTournament.EntryColumns->ItemByID(4)->FWidth)
            << "no column is narrowed";
        Window->CloseTournament();
    }
}

// The players list draws a woman with the picture for women, which the small list holds beside the men's.
TEST_F(WindowTextsTest, WomenHaveTheirOwnPictureInThePlayersList)
{
    const QImage women = SmallPicture(TPlayersView::FemaleImageIndex);
    const QImage men = SmallPicture(TPlayersView::MaleImageIndex);
    EXPECT_TRUE(Drawn(women));
    EXPECT_TRUE(Drawn(men));
    EXPECT_NE(women, men);
}

// The roster's draw list shows a round robin as a table and an elimination as a bracket.
TEST_F(WindowTextsTest, TheRosterShowsARoundRobinWithItsOwnPicture)
{
    Window->OpenFile(
        MakeFile(QStringLiteral("draws.zj"), TfrmMain::CurrentStructureVersion,
                 {QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
                  QStringLiteral("insert into stage (id, event, name, displayorder, stagetype) values "
                                 "(1, 1, 'Main Draw', 1, 1), (2, 1, 'Groups', 2, 10)"),
                  QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, drawsize) "
                                 "values (5, 1, 1, 'Main', 1, 1, 1, 2), (6, 1, 2, 'Group A', 1, 2, 2, 3)")}),
        false);
    ASSERT_TRUE(FTournament.Active());
    TEvent* singles = EventNamed(QStringLiteral("Singles"));
    ASSERT_NE(singles, nullptr);
    Window->ShowView(viRoster);
    Window->Views().SelectEventInTrees(singles);
    auto* draws = Window->findChild<QTreeWidget*>(QStringLiteral("lvRosterDraw"));
    ASSERT_NE(draws, nullptr);
    QHash<QString, QImage> shown;
    for (int i = 0; i < draws->topLevelItemCount(); ++i)
        shown[draws->topLevelItem(i)->text(1)] = IconImage(draws->topLevelItem(i)->icon(0));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.value(QStringLiteral("Main")), SmallPicture(TRosterView::DrawImageIndex));
    EXPECT_EQ(shown.value(QStringLiteral("Group A")), SmallPicture(TRosterView::RoundRobinImageIndex));
    EXPECT_NE(SmallPicture(TRosterView::RoundRobinImageIndex), SmallPicture(TRosterView::DrawImageIndex));
}

// The courts of a location, in the location dialog of the tournament's properties, show the sport's court.
TEST_F(WindowTextsTest, TheLocationDialogShowsCourtsAsCourts)
{
    Window->OpenFile(MakeFile(QStringLiteral("courts.zj"), TfrmMain::CurrentStructureVersion,
                              {QStringLiteral("insert into location (id, name) values (1, 'Park')"),
                               QStringLiteral("insert into court (id, name, location, sortorder) values "
                                              "(1, '1', 1, 1), (2, '2', 1, 2), (3, '3', 1, 3), (4, '4', 1, 4)")}),
                     false);
    ASSERT_TRUE(FTournament.Active());
    ASSERT_EQ(FTournament.Courts->Count(), 4);
    const QImage court = SmallPicture(SportCourtImage);
    ASSERT_TRUE(Drawn(court));
    QList<QImage> shown;
    EXPECT_TRUE(WithModalDialog(
        "frmTournamentProperties", [&] { Window->Action(QStringLiteral("TournamentProperties"))->Execute(); },
        [&](QDialog* d) {
            auto* dialog = static_cast<TfrmTournamentProperties*>(d);
            dialog->ShowPage(tpLocations);
            const QList<QTreeWidgetItem*> park =
                dialog->lvLocations->findItems(QStringLiteral("Park"), Qt::MatchExactly, 0);
            ASSERT_EQ(park.size(), 1);
            dialog->lvLocations->setCurrentItem(park.first());
            EXPECT_TRUE(WithModalDialog(
                "frmLocationProperties", [&] { dialog->Locations->btnEdit->click(); },
                [&](QDialog* location) {
                    auto* courts = location->findChild<QTreeWidget*>(QStringLiteral("lvCourts"));
                    ASSERT_NE(courts, nullptr);
                    for (int i = 0; i < courts->topLevelItemCount(); ++i)
                        shown << IconImage(courts->topLevelItem(i)->icon(0));
                    location->reject();
                }));
            dialog->btnCancel->click();
        }));
    ASSERT_EQ(shown.size(), 4);
    for (const QImage& picture : shown)
        EXPECT_EQ(picture, court);
}

// The gender of an event open to any gender shows whole in the tournament's lists of events and divisions,
// whose gender columns were made for "Women".
TEST_F(WindowTextsTest, TheEventAndDivisionListsShowAnyGenderWhole)
{
    Window->OpenFile(MakeFile(QStringLiteral("genders.zj"), TfrmMain::CurrentStructureVersion,
                              {QStringLiteral("insert into event (id, name, gender) values (1, 'Open', 6), "
                                              "(2, 'Women', 2)"),
                               QStringLiteral("insert into league (id, name, gender) values (1, 'Open', 6)")}),
                     false);
    ASSERT_TRUE(FTournament.Active());
    QStringList shown;
    EXPECT_TRUE(WithModalDialog(
        "frmTournamentProperties", [&] { Window->Action(QStringLiteral("TournamentProperties"))->Execute(); },
        [&](QDialog* d) {
            auto* dialog = static_cast<TfrmTournamentProperties*>(d);
            for (const auto& [page, list] : {std::pair{tpEvents, static_cast<TSetupListPage*>(dialog->Events)},
                                             std::pair{tpDivision, static_cast<TSetupListPage*>(dialog->Divisions)}}) {
                dialog->ShowPage(page);
                QApplication::processEvents();
                QTreeWidget* tree = list->List;
                SCOPED_TRACE(tree->objectName().toStdString());
                const QList<QTreeWidgetItem*> open = tree->findItems(QStringLiteral("Open"), Qt::MatchExactly, 0);
                ASSERT_EQ(open.size(), 1);
                const QString gender = open.first()->text(1);
                shown << gender;
                // The text with the margins the style keeps each side of a cell's text, and the heading with
                // its 4 px each side.
                const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
                EXPECT_GE(tree->header()->sectionSize(1),
                          QFontMetrics(tree->font()).horizontalAdvance(gender) + 2 * margin);
                EXPECT_GE(tree->header()->sectionSize(1),
                          QFontMetrics(tree->header()->font()).horizontalAdvance(tree->headerItem()->text(1)) + 8);
                EXPECT_GE(tree->columnWidth(0), list->Columns[0].Width) << "no column is narrowed";
            }
            dialog->btnCancel->click();
        }));
    EXPECT_EQ(shown, QStringList({QStringLiteral("Any Gender"), QStringLiteral("Any Gender")}));
}

// Each page of the federation import is headed by what it asks for, not by the source page before it.
TEST_F(WindowTextsTest, TheFederationImportHeadsEachPageByWhatItAsks)
{
    FEdition.emplace(6);
    const auto* launcher = Launchers().Find<TImportQVFLauncher>(ImportQVFLauncherName());
    ASSERT_NE(launcher, nullptr);
    const struct {
        bool ReDownload;
        bool Emailed;
        QStringList Titles;
    } cases[] = {
        {false, false, {"Source", "Download"}},
        {false, true, {"Source", "Emailed files"}},
        {true, false, {"Officials"}},
    };
    for (const auto& c : cases) {
        QStringList titles;
        QStringList subtitles;
        EXPECT_TRUE(WithModalDialog(
            "frmImportQVFExcel", [&] { (*launcher)(Window.get(), c.ReDownload); },
            [&](QDialog* dialog) {
                auto* wizard = static_cast<TfrmImportQVFExcel*>(dialog);
                titles << wizard->lblPageTitle->text();
                subtitles << wizard->lblPageSubtitle->text();
                if (!c.ReDownload) {
                    (c.Emailed ? wizard->rbEmailedFiles : wizard->rbWebservices)->setChecked(true);
                    wizard->btnNext->click();
                    titles << wizard->lblPageTitle->text();
                    subtitles << wizard->lblPageSubtitle->text();
                    wizard->btnBack->click();
                    EXPECT_EQ(wizard->lblPageTitle->text(), QStringLiteral("Source"));
                }
                wizard->btnCancel->click();
            }));
        EXPECT_EQ(titles, c.Titles);
        EXPECT_EQ(subtitles.removeDuplicates(), 0) << subtitles.join('|').toStdString();
    }
}

} // namespace
