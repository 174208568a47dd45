#include "app/Application.h"

#include "app/Main.h"
#include "database/Datamod.h"
#include "foundation/Configuration.h"
#include "model/EnumTexts.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

int RunApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZJ"));
    QApplication::setOrganizationName(QStringLiteral("Orvane Lumetry"));

    // The one tournament of the run and the data module that stores it, made before the window.
    TTournament tournament;
    TDM dataModule;
    DM = &dataModule;
    dataModule.ConnectDB();
    Configuration().SetOrganizationSource([] { return ::Tournament ? ::Tournament->FOrganization : 0; });
    Configuration().Load(SportName(tournament.FSport));

    int result = 0;
    {
        // "--quit" lets scripts check that the program starts.
        TfrmMain window;
        window.ApplyProgramOptions();
        window.ShowOverviewHTML();
        window.show();
        window.activateWindow();
        try {
            window.OpenPlayerDatabase();
        } catch (const Exception& e) {
            ShowError(e.Message());
        }
        // Tournament files named on the command line open in turn; the last one stays open.
        for (const QString& argument : app.arguments().mid(1))
            if (QFileInfo(argument).suffix().compare(QLatin1String("zj"), Qt::CaseInsensitive) == 0 &&
                QFileInfo::exists(argument)) {
                try {
                    window.OpenFile(QFileInfo(argument).absoluteFilePath(), false);
                } catch (const Exception& e) {
                    ShowError(e.Message());
                }
            }
        if (app.arguments().contains(QStringLiteral("--quit")))
            QTimer::singleShot(0, &app, &QApplication::quit);
        result = app.exec();
        window.CloseTournament();
        Configuration().Save();
        dataModule.ADOConnection2.Close();
    }
    DM = nullptr;
    return result;
}
