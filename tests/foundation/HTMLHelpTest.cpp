/*
 * Tests how help context numbers become pages and how those pages are opened. The first tests use
 * the help folder that the build copies, and check both the mapping and that linked files exist. A
 * later test builds its own folder with a small map file, where missing pages, pages outside the
 * folder and a refused open can be staged. A scripted opener and prompter record the addresses and
 * messages, so no browser or dialog is needed.
 */
#include "foundation/HTMLHelp.h"
#include "platform/system/Folders.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The build copies the help pages next to the program, one folder above the test executables.
QString BuiltHelpFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../help");
}

void WriteHelpFile(const QString& path, const QByteArray& text)
{
    // The file is closed, and its text written out, when this function returns. A failed ASSERT
    // leaves only this helper, so the calling test would go on.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

TEST(HTMLHelp, ContextsOpenTheirMappedPages)
{
    THTMLHelp help;
    help.SetHelpFile(BuiltHelpFolder());
    ASSERT_TRUE(help.Installed()) << help.HelpFolder().toStdString();
    // Pairs of a context and the page the built map must give. Numbers such as 0 and -5 still lead
    // to the start page, so a lookup never comes back empty here.
    const std::pair<int, const char*> cases[] = {
        {1, "start.html"},
        {1000, "start.html"},
        {1200, "tournament.html#properties"},
        {2200, "tournament.html#players"},
        {3200, "tournament.html#players"},
        {4000, "draws.html"},
        {4120, "draws.html#wizard"},
        {4310, "schedule.html#planning"},
        {5100, "results.html"},
        {8000, "schedule.html"},
        {8500, "start.html"},
        {0, "start.html"},
        {-5, "start.html"},
    };
    for (const auto& [context, page] : cases)
        EXPECT_EQ(help.PageOfContext(context), page) << context;

    ScopedOpener opener;
    help.ShowContext(4120);
    help.ShowContents();
    ASSERT_EQ(opener->Urls.size(), 2);
    EXPECT_EQ(opener->Urls[0].toLocalFile(), help.HelpFolder() + "/draws.html");
    EXPECT_EQ(opener->Urls[0].fragment(), "wizard");
    EXPECT_EQ(opener->Urls[1], QUrl::fromLocalFile(help.HelpFolder() + "/start.html"));
}

TEST(HTMLHelp, EveryPageAndLinkOfTheHelpExists)
{
    const QDir folder(BuiltHelpFolder());
    for (const char* page : {"start.html", "tournament.html", "draws.html", "schedule.html", "results.html"}) {
        QFile f(folder.filePath(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page;
        const QString html = QString::fromUtf8(f.readAll());
        // Captures the file part of a link without its fragment. Links with a colon, such as web
        // addresses, and links within the same page do not match and are not checked.
        static const QRegularExpression href(R"re((?:href|src)="([^"#:]+)(?:#[^"]*)?")re");
        for (auto it = href.globalMatch(html); it.hasNext();)
            EXPECT_TRUE(folder.exists(it.next().captured(1)))
                << page << " links " << it.peekNext().captured(1).toStdString();
    }
    QFile map(folder.filePath(THTMLHelp::MapFileName()));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    for (const QByteArray& raw : map.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Takes what follows the first equals sign and drops the fragment: 9-12=start.html#top
        // gives start.html.
        const QString page = line.section('=', 1).section('#', 0, 0);
        EXPECT_TRUE(folder.exists(page)) << line.toStdString();
    }
}

// A missing page is said with its file, so that "Contents" is never a command that does nothing; a page
// outside the help folder is still never opened, and says nothing of the world outside.
TEST(HTMLHelp, RelativeFolderMissingPagesAndEscapesOpenNothing)
{
    QTemporaryDir dir;
    // The help folder name is relative and is resolved against the program folder, so this moves
    // the whole help into the temporary folder.
    SetProgramFolder(dir.path());
    THTMLHelp help;
    EXPECT_EQ(help.HelpFile(), "help");
    EXPECT_EQ(help.HelpFolder(), dir.path() + "/help");
    EXPECT_FALSE(help.Installed());
    ScopedOpener opener;
    ScopedPrompter prompter;
    help.ShowContents();
    help.ShowContext(1);
    const QString missingStart = "The help page " + QDir::toNativeSeparators(dir.path() + "/help/start.html") +
                                 " could not be opened: the file does not exist.";
    // Without a map file context 1 also falls back to the start page, hence the same message
    // twice.
    EXPECT_EQ(prompter->Messages, (QStringList{missingStart, missingStart}));
    prompter->Messages.clear();

    QDir(dir.path()).mkpath("help");
    // This file really exists, so context 7 can only be refused for lying outside the help folder,
    // not for being missing.
    WriteHelpFile(dir.filePath("secret.html"), "<p>outside</p>");
    WriteHelpFile(dir.filePath("help/start.html"), "<p>start</p>");
    // The map covers blanks around the number, a single number, a range, a line without an equals
    // sign, and a second line for 10, which the range 9-12 already covers.
    WriteHelpFile(dir.filePath("help/contexts.txt"),
              "# comment line\n 7 = ../secret.html\n8=gone.html\n9-12=start.html#top\nbad line\n10=never.html\n");
    // The same object answered false before the files were written, so the folder is looked at
    // again and not remembered.
    EXPECT_TRUE(help.Installed());
    // The lookup returns the mapped text as it stands; the check for leaving the folder comes in
    // ShowContext.
    EXPECT_EQ(help.PageOfContext(7), "../secret.html");
    EXPECT_EQ(help.PageOfContext(10), "start.html#top"); // the first covering line wins
    help.ShowContext(7);
    EXPECT_TRUE(prompter->Messages.isEmpty());
    help.ShowContext(8);
    EXPECT_EQ(prompter->Messages, QStringList{"The help page " + QDir::toNativeSeparators(dir.path() + "/help/gone.html") +
                                              " could not be opened: the file does not exist."});
    // Neither the page outside nor the missing one reached the opener.
    EXPECT_TRUE(opener->Urls.isEmpty());
    help.ShowContext(11);
    ASSERT_EQ(opener->Urls.size(), 1);
    EXPECT_EQ(opener->Urls[0].fragment(), "top");
    // Without a browser to take the page the user is told which page did not open.
    prompter->Messages.clear();
    opener->OpenResult = false;
    help.ShowContents();
    EXPECT_EQ(prompter->Messages,
              QStringList{"The file " + QDir::toNativeSeparators(dir.path() + "/help/start.html") +
                          " could not be opened: no program took the file."});
    // The program folder is shared by the whole process and must not keep pointing at the
    // temporary folder, which is deleted at the end of this test.
    SetProgramFolder(QString());
}

TEST(HTMLHelp, ProgramWideObject)
{
    // Both calls must give the same object, so that a help file set in one place holds everywhere.
    EXPECT_EQ(&HTMLHelp(), &HTMLHelp());
    EXPECT_EQ(HTMLHelp().HelpFolder(), QDir::cleanPath(ProgramFolder() + "/help"));
}
