#include "app/Application.h"

#include "platform/system/Edition.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMainWindow>
#include <QTimer>

int RunApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZJ"));
    QApplication::setOrganizationName(QStringLiteral("Orvane Lumetry"));

    // Until the real frame arrives the window is an empty shell; "--quit" lets scripts check start-up.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZJ"));
    window.resize(1024, 700);
    window.show();
    if (app.arguments().contains(QStringLiteral("--quit")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
