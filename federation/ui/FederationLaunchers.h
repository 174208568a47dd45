#pragma once
// The federation windows that the main window's commands open by name through the launcher registry
// (platform/ui/Launchers.h): their names and the signatures their launchers are registered with. Each shows
// its window modally over the given parent and returns true when it closed having done its work. A command
// whose window has no launcher stays disabled.
#include <QString>

class QWidget;
class TPlayerList;

// The federation import wizard; ReDownload starts it on its re-download page.
using TImportQVFLauncher = bool(QWidget*, bool ReDownload);
inline QString ImportQVFLauncherName()
{
    return QStringLiteral("Import QVF Data");
}

// The federation's validation of the given players ("QVF Validation").
using TQVFValidationLauncher = bool(QWidget*, TPlayerList*);
inline QString QVFValidationLauncherName()
{
    return QStringLiteral("QVF Validation");
}

// The results submission wizard ("QVF Results").
using TQVFResultsLauncher = bool(QWidget*);
inline QString QVFResultsLauncherName()
{
    return QStringLiteral("QVF Results");
}

// The download of the federation's match changes ("Online Results").
using TQVFMatchUpdatesLauncher = bool(QWidget*);
inline QString QVFMatchUpdatesLauncherName()
{
    return QStringLiteral("QVF Match Updates");
}
