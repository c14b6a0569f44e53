#include <QApplication>
#include <QDir>

#include "CreateSpeaker.h"
#include "DesktopUrlOpener.h"
#include "ExecDialogRunner.h"
#include "IniFile.h"
#include "OptionFileLocation.h"
#include "Program.h"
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

    Program program({settings, messageBoxes, dialogRunner, urlOpener, skinsFolder}, createSpeaker);
    program.start();
    return app.exec();
}
