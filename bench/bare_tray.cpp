// The floor of the figures: a bare Qt window with a tray icon and nothing
// else, so that the manager's idle cost can be read against what any Qt
// program with a tray icon costs on the same desktop.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare tray"));
    window.resize(320, 200);
    window.show();
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::darkCyan);
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.show();
    return app.exec();
}
