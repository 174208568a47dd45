// The yardstick of the start-up benchmark: the least a Qt program does to show a main window with a menu
// bar of ten menus of twenty commands, ended the way `zj --quit` ends: once the window is shown and painted,
// from the running event loop.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (int m = 1; m <= 10; ++m) {
        QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(m));
        for (int i = 1; i <= 20; ++i)
            menu->addAction(QStringLiteral("Command %1.%2").arg(m).arg(i));
    }
    window.resize(1024, 768);
    window.show();
    window.activateWindow();
    QTimer::singleShot(0, &window, [&window] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        window.repaint();
        QCoreApplication::quit();
    });
    return app.exec();
}
