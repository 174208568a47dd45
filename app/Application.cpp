#include "app/Application.h"

#include "app/Main.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int RunApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZJ"));
    QApplication::setOrganizationName(QStringLiteral("Orvane Lumetry"));

    // "--quit" lets scripts check that the program starts.
    TfrmMain window;
    window.show();
    window.activateWindow();
    if (app.arguments().contains(QStringLiteral("--quit")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
