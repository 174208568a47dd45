/*
 * Turns a help context number into a page of the help folder and opens it through the desktop.
 * ShowContext looks the number up with PageOfContext while ShowContents takes the start page; both
 * end in OpenPage, which splits off an anchor, checks the path and reports failures. The map file
 * is read anew at each lookup.
 */
#include "foundation/HTMLHelp.h"

#include "foundation/ShellHelpers.h"
#include "platform/system/Folders.h"
#include "platform/system/Opener.h"
#include "platform/system/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

QString THTMLHelp::HelpFolder() const
{
    return QDir::cleanPath(QDir(ProgramFolder()).absoluteFilePath(FHelpFile));
}

bool THTMLHelp::Installed() const
{
    return QFileInfo(HelpFolder() + QLatin1Char('/') + StartPage()).isFile();
}

QString THTMLHelp::PageOfContext(int contextId) const
{
    QFile map(HelpFolder() + QLatin1Char('/') + MapFileName());
    if (!map.open(QIODevice::ReadOnly | QIODevice::Text))
        return StartPage();
    while (!map.atEnd()) {
        const QString line = QString::fromUtf8(map.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString range = line.left(eq).trimmed();
        const QString page = line.mid(eq + 1).trimmed();
        // The search starts at index 1 so that a leading minus stays a sign: "-5" is one number,
        // "10-19" gives 10 and 19.
        const int dash = range.indexOf(QLatin1Char('-'), 1);
        bool okFirst = false, okLast = true;
        const int first = (dash < 0 ? range : range.left(dash)).trimmed().toInt(&okFirst);
        const int last = dash < 0 ? first : range.mid(dash + 1).trimmed().toInt(&okLast);
        if (okFirst && okLast && !page.isEmpty() && first <= contextId && contextId <= last)
            return page;
    }
    return StartPage();
}

void THTMLHelp::OpenPage(const QString& page)
{
    const int hash = page.indexOf(QLatin1Char('#'));
    const QString file = hash < 0 ? page : page.left(hash);
    const QString folder = HelpFolder();
    // Resolving ".." before the prefix test makes "../x.html" fall outside the folder, and it is
    // then dropped without a message.
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + file);
    // Only pages of the help folder itself are opened.
    if (!path.startsWith(folder + QLatin1Char('/')))
        return;
    if (!QFileInfo(path).isFile()) {
        ShowError(QStringLiteral("The help page %1 could not be opened: the file does not exist.")
                      .arg(QDir::toNativeSeparators(path)));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    // The anchor is set separately because fromLocalFile would take a "#" as part of the file
    // name.
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    if (!Opener().OpenUrl(url))
        ShowError(CouldNotOpenText(QDir::toNativeSeparators(path)));
}

void THTMLHelp::ShowContext(int contextId)
{
    OpenPage(PageOfContext(contextId));
}

void THTMLHelp::ShowContents()
{
    OpenPage(StartPage());
}

THTMLHelp& HTMLHelp()
{
    static THTMLHelp help;
    return help;
}
