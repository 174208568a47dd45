/*
 * Drives the main window's commands through the fixture's Window and Action, and checks what each
 * one leaves behind: an address handed to a recording opener, a dialog opened and closed, or a
 * window gone. The pictures are tested twice, once as the window shows them and once on small
 * drawings loaded straight into an atlas. The last two tests do without the fixture: one makes a
 * window over an empty program folder, the other runs the built program as a process of its own.
 * Edition, opener and program folder are shared by the whole program, so each test holds them in a
 * scope or sets them back.
 */
#include "foundation/FSystemInfo.h"
#include "foundation/HTMLHelp.h"
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/RecordingOpener.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
// The file is closed, and so written out, when ini goes out of scope. A caller may point the
// program folder here as soon as this returns.
void WriteFrameIni(const QString& folder, const QByteArray& text)
{
    QFile ini(folder + "/zj.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
}
} // namespace

TEST_F(MainWindowTest, ContentsOpensHelpTopicOne)
{
    ASSERT_TRUE(HTMLHelp().Installed()) << HTMLHelp().HelpFolder().toStdString();
    ScopedOpener opener;
    EXPECT_TRUE(Action("HelpContents")->Execute());
    ASSERT_EQ(opener->Urls.size(), 1);
    EXPECT_EQ(opener->Urls[0], QUrl::fromLocalFile(HTMLHelp().HelpFolder() + "/" + HTMLHelp().PageOfContext(1)));
    EXPECT_EQ(HTMLHelp().PageOfContext(1), "start.html");
}

TEST_F(MainWindowTest, F1OnAMenuEntryOpensTheTopicOfItsCommand)
{
    ScopedOpener opener;
    // Only usable entries can be highlighted: a tournament is open.
    TTournament& tournament = *::Tournament;
    // The tournament is made active before InitMenus, so that the menus are set up for an open
    // tournament.
    tournament.SetActive(true);
    Window->InitMenus();
    // The handler does nothing, because the entry is only highlighted here and not run.
    Window->ActionManager().Attach("PlayerAdd", [] {});
    QMenu* player = MainMenu("mnuPlayer");
    player->popup(QPoint(0, 0));
    player->setActiveAction(Action("PlayerAdd"));
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers the key directly and returns once it is handled, so the keyboard focus
    // plays no part and the address is already recorded when the menu closes.
    QCoreApplication::sendEvent(player, &f1);
    player->close();
    ASSERT_EQ(opener->Urls.size(), 1);
    EXPECT_EQ(Action("PlayerAdd")->HelpContext(), 5100);
    // Both sides are cut down to the bare file name, so a folder in front of the page makes no
    // difference.
    EXPECT_EQ(opener->Urls[0].fileName(), QFileInfo(HTMLHelp().PageOfContext(5100)).fileName());
    EXPECT_EQ(opener->Urls[0].fileName(), "results.html");
}

TEST_F(MainWindowTest, InternetSiteOpensTheEditionsAddress)
{
    {
        // The federation editions open the officiating site, which zj.ini may name.
        ScopedEdition edition(6);
        // Each block has an opener of its own, so its list starts empty and the indexes below
        // count from the block's first command.
        ScopedOpener opener;
        EXPECT_TRUE(Action("HelpWebSite")->Execute());
        ASSERT_EQ(opener->Urls.size(), 1);
        EXPECT_EQ(opener->Urls[0].scheme(), "https");
        EXPECT_EQ(opener->Urls[0].toString(), TfrmMain::WebSiteAddress());

        QTemporaryDir folder;
        WriteFrameIni(folder.path(), "[qvf]\nofficiatingsite=https://portal.example.org/officials\n");
        // The window is not made again, so the second run passes only if the address is looked up
        // when the command runs.
        SetProgramFolder(folder.path());
        EXPECT_TRUE(Action("HelpWebSite")->Execute());
        ASSERT_EQ(opener->Urls.size(), 2);
        EXPECT_EQ(opener->Urls[1], QUrl("https://portal.example.org/officials"));
        // The program folder goes back before the temporary one is deleted at the end of the
        // block; otherwise it would name a folder that no longer exists.
        SetProgramFolder(BuildFolder());
    }
    {
        // The other editions open the tournament's web host; without one nothing opens.
        ScopedEdition edition(0);
        ScopedOpener opener;
        TTournament& tournament = *::Tournament;
        tournament.FWebsite.clear();
        EXPECT_TRUE(Action("HelpWebSite")->Execute());
        EXPECT_TRUE(Action("HelpWebsiteLogo")->Execute());
        // Both commands answered true although there was no host to open, so only the empty list
        // shows that nothing happened.
        EXPECT_TRUE(opener->Urls.isEmpty());
        tournament.FWebsite = "www.clubtennis.example";
        EXPECT_TRUE(Action("HelpWebSite")->Execute());
        EXPECT_TRUE(Action("HelpWebsiteLogo")->Execute());
        EXPECT_EQ(opener->Urls,
                  QList<QUrl>({QUrl("http://www.clubtennis.example"), QUrl("http://www.clubtennis.example")}));
    }
    {
        // The overview's web site link opens the tournament's host in every edition.
        ScopedEdition edition(1);
        ScopedOpener opener;
        TTournament& tournament = *::Tournament;
        tournament.FWebsite = "league.example";
        EXPECT_TRUE(Action("HelpWebsiteLogo")->Execute());
        EXPECT_EQ(opener->Urls, QList<QUrl>({QUrl("http://league.example")}));
    }
}

TEST_F(MainWindowTest, ExitClosesTheWindow)
{
    Window->show();
    // A window that was not shown would pass the last check as well, so it has to be visible
    // first.
    ASSERT_TRUE(Window->isVisible());
    // Exit asks like the window's close box: the close confirmation, answered Yes here.
    EXPECT_TRUE(WithModalDialog("frmConfirmClose", [&] { EXPECT_TRUE(Action("TournamentExit")->Execute()); },
                                [](QDialog* dialog) { dialog->findChild<QPushButton*>("btnYes")->click(); }));
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(MainWindowTest, SystemInfoShowsItsWindow)
{
    QString shown;
    // Execute does not return while the dialog is open, so the timer is set beforehand and fires
    // inside the dialog's own event loop. It reads the title and then closes the dialog, which
    // lets Execute return.
    QTimer::singleShot(0, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (auto* info = qobject_cast<TFormSystemInfo*>(dialog)) {
            shown = info->windowTitle();
            info->close();
        }
    });
    EXPECT_TRUE(Action("HelpSystemInfo")->Execute());
    EXPECT_EQ(shown, "System Info");
}

TEST_F(MainWindowTest, PicturesComeFromTheAtlas)
{
    const TImageAtlas& atlas = Window->Atlas();
    ASSERT_GT(atlas.Count(), 0);
    // The six highlight colour swatches follow the atlas's pictures.
    EXPECT_EQ(Window->SmallImages()->Count(), atlas.Count() + 6);
    // The swatches take the indexes from atlas.Count() to atlas.Count() + 5, so the first of them
    // moves whenever the atlas grows.
    EXPECT_EQ(HighlightImageIndex, atlas.Count());
    // Every toolbar button has a picture; every command whose index has one shows it.
    for (QToolBar* bar : Window->findChildren<QToolBar*>()) {
        for (QAction* item : bar->actions()) {
            if (!item->isSeparator()) {
                EXPECT_FALSE(item->icon().isNull()) << item->objectName().toStdString();
            }
        }
    }
    // Compared both ways: a command without an icon whose index has a picture fails, and so does
    // an icon on an index without one.
    for (const TCommandAction* action : Window->ActionManager().Actions())
        EXPECT_EQ(action->icon().isNull(), !atlas.HasPicture(action->ImageIndex()))
            << action->objectName().toStdString();
    // The pictures the views name: event statuses, entry, note, live score, tree buttons.
    for (int index :
         {16, 32, 48, 57, 62, 104, 114, 115, 116, 117, 118, 119, 120, 128, 129, 198, 240, 257, 258, 288, 289})
        EXPECT_TRUE(atlas.HasPicture(index)) << index;
    EXPECT_FALSE(Window->SmallImages()->Picture(57).isNull());
}

TEST(ImageAtlas, EmptyCellsHaveNoPicture)
{
    // Cells are 16 units wide and 16 to a row. The circle around x = 56 lies in cell 3 (48 to 63);
    // the green square at x = 34, y = 18 lies in column 2 of the second row, so its index is 16 +
    // 2 = 18. The count is 19, one past the last drawn cell, and not the 32 cells of the sheet.
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="32" viewBox="0 0 256 32">
<rect x="2" y="2" width="12" height="12" fill="#c83232"/>
<circle cx="56" cy="8" r="6" fill="#2f6db5"/>
<rect x="34" y="18" width="12" height="12" fill="#3a9a3a"/>
</svg>)";
    TImageAtlas atlas;
    ASSERT_TRUE(atlas.Load(svg));
    EXPECT_EQ(atlas.Count(), 19);
    EXPECT_TRUE(atlas.HasPicture(0));
    EXPECT_FALSE(atlas.HasPicture(1));
    EXPECT_FALSE(atlas.HasPicture(2));
    EXPECT_TRUE(atlas.HasPicture(3));
    EXPECT_TRUE(atlas.HasPicture(18));
    // Indexes past the end or below zero answer false, so a command without a picture can be asked
    // about like the others.
    EXPECT_FALSE(atlas.HasPicture(19));
    EXPECT_FALSE(atlas.HasPicture(-1));
    EXPECT_TRUE(atlas.Icon(1).isNull());
    EXPECT_FALSE(atlas.Icon(3).isNull());
    // At 32 pixels the cell is doubled: the square from 2 to 14 covers 4 to 28, so (16, 16) is red
    // and (1, 1) stays transparent.
    const QImage red = atlas.Picture(0, 32).toImage();
    ASSERT_EQ(red.size(), QSize(32, 32));
    EXPECT_EQ(QColor(red.pixel(16, 16)), QColor("#c83232"));
    EXPECT_EQ(qAlpha(red.pixel(1, 1)), 0);
    // A size between the cell sizes still cuts the picture of its own row and column.
    const QImage green = atlas.Picture(18, 24).toImage();
    // At 24 pixels the scale is 1.5 and the square covers 3 to 21. Pixels 1 and 22 lie just
    // outside it on either side, so a cut that is shifted or of the wrong size shows up.
    ASSERT_EQ(green.size(), QSize(24, 24));
    EXPECT_EQ(QColor(green.pixel(12, 12)), QColor("#3a9a3a"));
    EXPECT_EQ(qAlpha(green.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(green.pixel(22, 22)), 0);
    TImageList list;
    atlas.FillImageList(list);
    EXPECT_EQ(list.Count(), 19);
    // The empty cell 1 still takes a place in the list, as a transparent picture, so the indexes
    // of list and atlas agree.
    EXPECT_EQ(qAlpha(list.Picture(1).toImage().pixel(8, 8)), 0);
    EXPECT_EQ(QColor(list.Picture(18).toImage().pixel(8, 8)), QColor("#3a9a3a"));

    // A load that fails also drops the pictures loaded before it.
    EXPECT_FALSE(atlas.Load("no drawing"));
    EXPECT_EQ(atlas.Count(), 0);
    EXPECT_TRUE(atlas.Icon(0).isNull());
}

// An icon is drawn when first used, its large picture only when asked for: whatever is asked of it, it gives
// what the icon of the small and the large picture gives, and it outlives the atlas it came from.
TEST(ImageAtlas, IconsMadeOnFirstUseAnswerAsTheIconOfBothPictures)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="16" viewBox="0 0 256 16">
<circle cx="24" cy="8" r="6" fill="#2f6db5"/><rect x="20" y="2" width="3" height="12" fill="#c83232"/>
</svg>)";
    QIcon icon;
    QIcon both;
    {
        TImageAtlas atlas;
        ASSERT_TRUE(atlas.Load(svg));
        icon = atlas.Icon(1);
        ASSERT_FALSE(icon.isNull());
        both.addPixmap(atlas.Picture(1, 16));
        both.addPixmap(atlas.Picture(1, 32));
    }
    EXPECT_EQ(icon.availableSizes(), both.availableSizes());
    // Only normal pictures were added, so no size is listed for the disabled mode; Qt derives the
    // greyed look from the normal picture.
    EXPECT_TRUE(icon.availableSizes(QIcon::Disabled).isEmpty());
    // The sizes 12, 20 and 48 match neither picture, and 16 at density 2 asks for 32 device
    // pixels, which is the large one.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected})
        for (const int size : {12, 16, 20, 32, 48})
            for (const qreal density : {1.0, 2.0}) {
                const QPixmap drawn = icon.pixmap(QSize(size, size), density, mode);
                const QPixmap expected = both.pixmap(QSize(size, size), density, mode);
                EXPECT_EQ(drawn.toImage(), expected.toImage()) << size << " at " << density << ", mode " << mode;
                EXPECT_EQ(drawn.devicePixelRatio(), expected.devicePixelRatio());
                EXPECT_EQ(icon.actualSize(QSize(size, size), mode), both.actualSize(QSize(size, size), mode));
            }
    // Painted into a button's rectangle, as the toolbars and menus draw it.
    for (const int size : {16, 24}) {
        QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
        QImage expected = drawn;
        // A new QImage holds undefined pixels, so both are cleared before anything is painted on
        // them.
        drawn.fill(Qt::transparent);
        expected.fill(Qt::transparent);
        {
            // The painters end with this block, before the images they paint on are compared.
            QPainter onDrawn(&drawn);
            QPainter onExpected(&expected);
            icon.paint(&onDrawn, drawn.rect());
            both.paint(&onExpected, expected.rect());
        }
        EXPECT_EQ(drawn, expected) << size;
    }
}

TEST(MainWindowWithoutArchive, CommandsShowTheirText)
{
    QTemporaryDir empty;
    // Set before the window is made, since the window takes its pictures from the program folder.
    // The inner block destroys the window before the folder is taken back.
    SetProgramFolder(empty.path());
    {
        TfrmMain window;
        EXPECT_EQ(window.Atlas().Count(), 0);
        // Only the highlight colour swatches, which are drawn, not read.
        EXPECT_EQ(window.SmallImages()->Count(), 6);
        window.show();
        auto* button =
            qobject_cast<QToolButton*>(window.Toolbar(bpTournament)->widgetForAction(window.Action("TournamentNew")));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->icon().isNull());
        EXPECT_EQ(button->text(), "New");
        // Without a picture the button is as wide as its text.
        EXPECT_GT(button->sizeHint().width(), button->fontMetrics().horizontalAdvance("New"));
    }
    SetProgramFolder(QString());
}

TEST(Program, StartsAndQuitsOnAFreshMachine)
{
    // Declared before the process and so destroyed after it: the program's home folder outlasts
    // the program.
    QTemporaryDir home;
    QProcess zj;
    zj.setProcessEnvironment(FreshMachineEnvironment(home));
    zj.start(build_paths::Program(), {"--quit"});
    // Allows two minutes. The wait also fails when the program could not be started, and
    // errorString then tells why.
    ASSERT_TRUE(zj.waitForFinished(120000)) << zj.errorString().toStdString();
    // The exit code means something only after a normal exit, so the kind of exit is checked as
    // well.
    EXPECT_EQ(zj.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zj.exitCode(), 0) << zj.readAllStandardError().toStdString();
}
