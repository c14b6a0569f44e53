#include <QApplication>
#include <QDir>

#include "DesktopUrlOpener.h"
#include "ExecDialogRunner.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "OptionFileLocation.h"
#include "QtMessageBoxes.h"
#include "QtTranslations.h"
#include "SkinName.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installQtTranslations(app);

    IniFile settings(OptionFileLocation::forThisProgram());
    QtMessageBoxes messageBoxes;
    ExecDialogRunner dialogRunner;
    DesktopUrlOpener urlOpener;
    const QString skinsFolder = QDir(QCoreApplication::applicationDirPath()).filePath(SkinName::folderName());

    MainWindow window({settings, messageBoxes, dialogRunner, urlOpener, skinsFolder});
    window.start();
    return app.exec();
}
