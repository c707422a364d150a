#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The main window arrives with the window code.
    return 0;
}
