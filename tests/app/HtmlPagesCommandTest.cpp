// "Generate HTML...": the menu rules hide it, but the command runs its dialog wherever it is shown; the
// pages land in the chosen folder, every name on them escaped and every link relative.
#include "app/reports/HtmlPages.h"
#include "database/DatamodSettings.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/RecordingOpener.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Holds all four characters that HTML escaping has to change. Escaped it reads
// &lt;b&gt;O&quot;Neil &amp; Co&lt;/b&gt;, so a raw "<b>" on a page means that a name got through
// unescaped.
const QString Hostile = QStringLiteral("<b>O\"Neil & Co</b>");

// A test calls Start once with its edition, then Generate, and then reads the files in the folder
// it named. Start builds the smallest tournament that fills every kind of page: one day, one
// event, one draw of two players with its match, and one order of play.
class HtmlPagesCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    void Start(int edition)
    {
        // The edition has to be in force before the window is made, and it is held in a member
        // because it must last beyond Start.
        FEdition = std::make_unique<ScopedEdition>(edition);
        // The base fixture's window goes first; make_unique alone would build the second window
        // while the first still existed.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->OpenFile(MakeFile(QStringLiteral("pages.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
        Window->InitMenus();
        FTournament.TournamentInformation->FTournamentName = QStringLiteral("Open <2026> & Co");
        FTournament.ClubName = QStringLiteral("Club \"A\" & B");
        Window->SetUseOOP(true);

        TTournamentDay* day = FTournament.TournamentDays->Add();
        // Page names carry the IDs, so the fixed 7 and 5 give day7.html and oop5.html. The draw
        // keeps the ID it was given, and its page name is put together from that.
        day->SetID(7);
        day->FDate = EncodeDate(2026, 5, 1);
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Mixed & Open");
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = QStringLiteral("Main <A>");
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        TMatch* line1 = FTournament.Matches->Add();
        TMatch* line2 = FTournament.Matches->Add();
        TMatch* match = FTournament.Matches->Add();
        // A draw of two takes three rows: a line for each player and the match they meet in. The
        // links are set by hand in both directions, from the match to its sources and from each
        // line to the match its winner goes to.
        for (TMatch* row : {line1, line2, match})
            row->SetDraw(draw);
        match->FSource1 = line1;
        match->FSource2 = line2;
        line1->FWinnerTo = match;
        line2->FWinnerTo = match;
        for (TMatch* line : {line1, line2}) {
            TPlayer* player = FTournament.Players->Add();
            player->FName = Hostile;
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            line->SetEntry(entry);
        }
        // Date and time add up to one value, 1 May 2026 at 10:00, which puts the match on the day
        // made above.
        match->FPlayTime = day->FDate + EncodeTime(10, 0, 0, 0);
        DrawPage = QStringLiteral("draw%1.html").arg(draw->FID);
        TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
        oop->SetID(5);
        oop->FTournamentDay = day;
        // Comes last, when the draw, the sources and the entries of all three rows are in place.
        FTournament.ClassifyAllMatches();
    }
    void TearDown() override
    {
        // The base closes the tournament and destroys the window while the edition still holds;
        // only then is the edition taken back.
        TFileWindowTest::TearDown();
        FEdition.reset();
    }
    // Runs the command, fills the folder box and presses the button.
    bool Generate(const QString& folder, const char* button = "btnOK")
    {
        return WithModalDialog(
            "frmMaakHTML", [&] { ASSERT_TRUE(Window->Action(QStringLiteral("InternetHTML"))->Run()); },
            [&](QDialog* dialog) {
                EXPECT_EQ(dialog->windowTitle(), "Generate HTML");
                dialog->findChild<QLineEdit*>("edtFolder")->setText(folder);
                dialog->findChild<QPushButton*>(button)->click();
                // click() returns after the button's work is done, so by now the dialog must have
                // closed itself, whichever button was pressed.
                EXPECT_FALSE(dialog->isVisible());
            });
    }
    static QString Read(const QString& fileName)
    {
        QFile file(fileName);
        // A file that cannot be opened reads as empty text. A check that something is absent
        // therefore counts only once the folder's listing has shown that the file is there.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::unique_ptr<ScopedEdition> FEdition;
    ScopedOpener FOpener;
    QString DrawPage; // the draw's page, named by the ID the file gave it
};

TEST_F(HtmlPagesCommandTest, TheHiddenCommandWritesThePagesIntoTheChosenFolderWithEveryNameEscaped)
{
    Start(0);
    QAction* command = Window->Action(QStringLiteral("InternetHTML"));
    EXPECT_FALSE(command->isVisible()) << "the menu rules hide it";
    // Neither "site" nor "pages" exists yet, so the command has to create both levels.
    const QString folder = FDir.filePath(QStringLiteral("site/pages"));
    FPrompter->Messages.clear();
    ASSERT_TRUE(Generate(folder));

    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // The whole listing is compared, so an extra file fails the test as much as a missing one. The
    // order holds for any draw ID, since "day" sorts before "draw".
    EXPECT_EQ(files, (QStringList{"day7.html", DrawPage, "index.html", "oop5.html", "zj.css"}));
    for (const QString& file : files) {
        const QString text = Read(QDir(folder).filePath(file));
        EXPECT_FALSE(text.contains(QStringLiteral("<b>"))) << file.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("<2026>"))) << file.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Club \"A\""))) << file.toStdString();
    }
    const QString index = Read(QDir(folder).filePath(QStringLiteral("index.html")));
    // The club's name stands inside a quoted attribute, where a raw quote would end the value
    // early, so the quotes must be escaped too.
    EXPECT_TRUE(
        index.startsWith(QStringLiteral("<HTML><HEAD><meta name=\"club\" content=\"Club &quot;A&quot; &amp; B\">\r\n"
                                        "<link rel=\"stylesheet\" type=\"text/css\" href=\"zj.css\">\r\n")));
    EXPECT_TRUE(index.contains(QStringLiteral("<H1>Open &lt;2026&gt; &amp; Co</H1>")));
    EXPECT_TRUE(index.contains(QStringLiteral("<TR><TD>Mixed &amp; Open</TD><TD><A HREF=\"") + DrawPage +
                               QStringLiteral("\">Main &lt;A&gt;</A>"
                                              "</TD><TD Align=\"Center\">2</TD>")));
    EXPECT_TRUE(index.contains(QStringLiteral("<A HREF=\"oop5.html\">")));
    EXPECT_TRUE(index.contains(QStringLiteral("<A HREF=\"day7.html\">")));
    // Every link of the index stays inside the folder.
    const QRegularExpression href(QStringLiteral("HREF=\"([^\"]*)\""), QRegularExpression::CaseInsensitiveOption);
    for (auto it = href.globalMatch(index); it.hasNext();) {
        const QString target = it.next().captured(1);
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(target))) << target.toStdString();
        EXPECT_FALSE(target.contains(QLatin1Char('/'))) << target.toStdString();
    }
    const QString day = Read(QDir(folder).filePath(QStringLiteral("day7.html")));
    EXPECT_TRUE(day.contains(Hostile.toHtmlEscaped())) << "the players are on the overview, escaped";

    // The style sheet got the swatches' colours; the folder is remembered; the index is opened.
    const QString css = Read(QDir(folder).filePath(QStringLiteral("zj.css")));
    EXPECT_TRUE(css.contains(QStringLiteral("\tcolor : #000000;")));
    EXPECT_TRUE(css.contains(QStringLiteral("\tbackground-color : #ffffff;")));
    EXPECT_TRUE(css.contains(QStringLiteral("\tbackground-color : transparent;")));
    // The folder was typed without a slash at the end and is stored with one.
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("HTMLFolder")), folder + QLatin1Char('/'));
    ASSERT_EQ(FOpener->Urls.size(), 1);
    EXPECT_EQ(FOpener->Urls[0], QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("index.html"))));
    EXPECT_TRUE(FPrompter->Messages.contains(
        QStringLiteral("The HTML files can be found in %1").arg(QDir::toNativeSeparators(folder + QLatin1Char('/')))));
}

TEST_F(HtmlPagesCommandTest, TheFederationEditionsWriteTheirHeaderAndLogoAndNoOverview)
{
    Start(6);
    const QString folder = FDir.filePath(QStringLiteral("federation"));
    ASSERT_TRUE(Generate(folder));
    // The data is the same as for the general edition, day included, yet day7.html is missing and
    // the logo has been added.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{DrawPage, "index.html", "oop5.html", "qvf_logo.gif", "zj.css"}));
    // An image that cannot be read has size 0 by 0, so this also shows that the logo is a picture
    // Qt can decode.
    EXPECT_EQ(QImage(QDir(folder).filePath(QStringLiteral("qvf_logo.gif"))).size(), QSize(96, 32));
    const QString draw = Read(QDir(folder).filePath(DrawPage));
    EXPECT_TRUE(draw.contains(QStringLiteral("<DIV ID=\"header\">\r\n<TABLE><TBODY>\r\n")));
    EXPECT_TRUE(draw.contains(QStringLiteral("<TD><img src=\"qvf_logo.gif\"/></TD>")));
    EXPECT_FALSE(draw.contains(QStringLiteral("http://")));
    // With no day page written, the index must not offer the overview either.
    EXPECT_FALSE(Read(QDir(folder).filePath(QStringLiteral("index.html"))).contains(QStringLiteral("Match Overview")));
}

TEST_F(HtmlPagesCommandTest, CancelWritesNoPageButKeepsTheFolder)
{
    Start(0);
    const QString folder = FDir.filePath(QStringLiteral("cancelled"));
    // Generate answers true for Cancel as well, so its result says nothing about whether pages
    // were written.
    ASSERT_TRUE(Generate(folder, "btnCancel"));
    EXPECT_FALSE(QDir(folder).exists());
    // Cancel stores the text just as it was typed, without the slash that a finished run adds.
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("HTMLFolder")), folder);
}

} // namespace
