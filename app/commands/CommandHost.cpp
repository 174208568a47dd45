/*
 * Works out the web addresses a command host offers and finds the host of the current main window.
 * The free functions ask MainForm() anew on each call, so they follow the window that is open at
 * that moment.
 */
#include "app/commands/CommandHost.h"

#include "model/core/Tournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"
#include "platform/ui/Forms.h"

#include <QDir>

namespace {
// The officiating web site of the federation editions, unless zj.ini names another one.
const char* const kDefaultOfficiatingSite = "https://officiating.qvf.org";
} // namespace

QString TCommandHost::WebSiteAddress()
{
    if (!IsQVFEdition(Edition()))
        return TournamentWebHostAddress();
    const TIniFile ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    // The file is read on each call, so an edit takes effect without a restart. A missing or blank
    // entry comes out empty and selects the default site.
    const QString site = ini.ReadString(QStringLiteral("QVF"), QStringLiteral("OfficiatingSite"), QString()).trimmed();
    return site.isEmpty() ? QString::fromLatin1(kDefaultOfficiatingSite) : site;
}

QString TCommandHost::TournamentWebHostAddress()
{
    const QString host = ::Tournament ? ::Tournament->FWebsite.trimmed() : QString();
    // "http://" alone opens nothing useful.
    return host.isEmpty() ? QString() : QStringLiteral("http://") + host;
}

TCommandHost* MainCommandHost()
{
    // The cast goes sideways from the widget to the host interface and gives null when there is no
    // window or it does not implement the interface.
    return dynamic_cast<TCommandHost*>(MainForm());
}

TImageList* MainSmallImages()
{
    TCommandHost* host = MainCommandHost();
    return host ? host->SmallImages() : nullptr;
}

QWidget* OwnerOr(QWidget* owner)
{
    return owner ? owner : MainForm();
}
