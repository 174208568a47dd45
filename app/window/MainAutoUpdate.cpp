#include "app/extras/FAutoUpdate.h"
#include "app/window/Main.h"
#include "foundation/Configuration.h"
#include "model/core/Tournament.h"
#include "platform/system/Services.h"

#include <QDir>

namespace {
constexpr int kDefaultProxyPort = 8080;
constexpr int kProductID = 1;
constexpr int kVersionHi = 2025;
constexpr int kVersionLo = 3;
constexpr int kLanguageID = 1;
} // namespace

void TfrmMain::HelpAutoUpdateExecute()
{
    const TConfiguration& options = Configuration();
    TFormAutoUpdate form(this);
    form.UseProxy = options.UseProxy;
    form.ProxyServer = options.ProxyAddress;
    bool isNumber = false;
    const int port = options.ProxyPort.toInt(&isNumber);
    form.ProxyPort = isNumber ? port : kDefaultProxyPort;
    form.VersionHi = kVersionHi;
    form.VersionLo = kVersionLo;
    form.Language = kLanguageID;
    form.Product = kProductID;
    if (const TTournament* t = ::Tournament) {
        form.Sport = int(t->FSport);
        form.Organization = t->FOrganization;
    }
    switch (form.CheckForUpdates()) {
    case TFormAutoUpdate::usNoUpdates:
        ShowMessage(QStringLiteral("No updates are available."));
        break;
    case TFormAutoUpdate::usListFailed:
        ShowError(QStringLiteral("Could not check for updates: the update service could not be reached.\r\n\r\n") +
                  form.ListError());
        break;
    case TFormAutoUpdate::usFailed:
        ShowError(QStringLiteral("An error occurred while downloading the update."));
        break;
    case TFormAutoUpdate::usHandedOver:
        ShowMessage(QStringLiteral("The updates are downloaded and ready to be installed."));
        // The installer replaces the program once it has ended; the user has chosen that already, so the close
        // question would only stand in its way.
        CloseWithoutAsking();
        break;
    case TFormAutoUpdate::usNotInstalled:
        // No installer took the files: nothing downloaded is run, the user installs them from there.
        ShowMessage(QStringLiteral("The updates are downloaded to %1. No installer took them; install them from "
                                   "that folder.")
                        .arg(QDir::toNativeSeparators(form.TempFolder)));
        break;
    default:
        break;
    }
}
