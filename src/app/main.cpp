#include <QApplication>

#include "MainWindow.h"
#include "QtTranslations.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installQtTranslations(app);

    MainWindow window;
    window.showMaximized();
    return app.exec();
}
