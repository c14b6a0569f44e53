#include <QApplication>
#include <QDir>

#include "app/Program.h"
#include "core/settings/IniFile.h"
#include "core/settings/OptionFileLocation.h"
#include "core/window/SkinName.h"
#include "gui/shell/DesktopUrlOpener.h"
#include "gui/shell/ExecDialogRunner.h"
#include "gui/shell/QtMessageBoxes.h"
#include "gui/shell/QtTranslations.h"
#include "gui/speech/CreateSpeaker.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installQtTranslations(app);

    IniFile settings = OptionFileLocation::forThisProgram();
    QtMessageBoxes messageBoxes;
    ExecDialogRunner dialogRunner;
    DesktopUrlOpener urlOpener;
    const QString skinsFolder = QDir(QCoreApplication::applicationDirPath()).filePath(SkinName::folderName());

    Program program({settings, messageBoxes, dialogRunner, urlOpener, skinsFolder}, createSpeaker);
    program.start();
    return app.exec();
}
