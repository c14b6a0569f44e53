/*
 * Entry point of the window program. It parses the arguments, and on a mistake prints it to
 * standard error and exits with 2. Help, version and the skin listing are answered without any
 * window. Otherwise it builds a QApplication, reads the option file, assembles the shell services
 * and runs Program until the event loop ends. setFileToImport must come before start, since start
 * does the import.
 */
#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include "app/Program.h"
#include "app/ProgramArguments.h"
#include "app/SkinListing.h"
#include "core/ProductInfo.h"
#include "core/settings/IniFile.h"
#include "core/settings/OptionFileLocation.h"
#include "core/settings/Settings.h"
#include "core/window/SkinFolders.h"
#include "gui/shell/DesktopUrlOpener.h"
#include "gui/shell/ExecDialogRunner.h"
#include "gui/shell/QtMessageBoxes.h"
#include "gui/shell/QtTranslations.h"
#include "gui/speech/CreateSpeaker.h"

namespace {

// The answers that need no window work without a display too (over ssh, in a script).
int answerWithoutWindow(int argc, char *argv[], ProgramArguments::Action action)
{
    // Only called for actions other than Start; the Start case simply falls through to return 0.
    switch (action) {
    case ProgramArguments::Action::ShowHelp:
        // Help and version need no application object; both are written to standard output as
        // UTF-8.
        std::fputs(ProgramArguments::helpText().toUtf8().constData(), stdout);
        return 0;
    case ProgramArguments::Action::ShowVersion:
        std::fputs(ProductInfo::versionText(QStringLiteral("yinyunxing")).toUtf8().constData(), stdout);
        return 0;
    case ProgramArguments::Action::ListSkins: {
        // Only the skin listing makes an application object, and only a QCoreApplication, so it
        // still runs without a display.
        QCoreApplication app(argc, argv);
        const IniFile settings(OptionFileLocation::forThisProgram());
        // Only a file too large or not an ordinary file gets a note on standard error; the listing
        // is printed anyway. IniFile::kMaxFileBytes >> 20 gives whole megabytes, dividing by
        // 1048576 and dropping any remainder.
        if (settings.problem() == IniFile::Problem::TooLarge || settings.problem() == IniFile::Problem::NotAFile)
            std::fprintf(stderr, "yinyunxing: %s is not read: it is %s; the skin in use is the default\n",
                         qPrintable(QDir::toNativeSeparators(settings.path())),
                         settings.problem() == IniFile::Problem::TooLarge
                             ? qPrintable(QStringLiteral("larger than %1 MB").arg(IniFile::kMaxFileBytes >> 20))
                             : "no ordinary file (a device, a FIFO or a folder)");
        const QString text =
            SkinListing::text(SkinFolders::forThisProgram(), settings.read(Settings::skinName), settings.path());
        std::fputs(text.toUtf8().constData(), stdout);
        return 0;
    }
    case ProgramArguments::Action::Start:
        break;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    // Each argument, the program name included, is decoded with the locale's encoding, since parse
    // expects the program name first.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const std::optional<ProgramArguments> parsed = ProgramArguments::parse(arguments, error);
    if (!parsed) {
        std::fprintf(stderr, "yinyunxing: %s (see --help)\n", qPrintable(error));
        return 2;
    }
    // Every action but Start returns here, before any QApplication exists.
    if (parsed->action != ProgramArguments::Action::Start)
        return answerWithoutWindow(argc, argv, parsed->action);

    QApplication app(argc, argv);
    // Ties the window to the desktop entry, for its icon on Wayland.
    QGuiApplication::setDesktopFileName(ProductInfo::applicationId());
    installQtTranslations(app);

    // The settings, message boxes, dialog runner and URL opener are declared before program, so
    // they are destroyed after it.
    IniFile settings = OptionFileLocation::forThisProgram();
    QtMessageBoxes messageBoxes;
    ExecDialogRunner dialogRunner;
    DesktopUrlOpener urlOpener;
    // A file no settings can be read from is named before the window comes.
    if (const QString problem = settings.problemMessage(); !problem.isEmpty())
        messageBoxes.show(nullptr, QStringLiteral("音韵星"), problem, MessageBoxes::Icon::Warning,
                          MessageBoxes::Buttons::Ok);

    // createSpeaker is the speaker factory; the statistics and user-readings files take their
    // defaults, the user's own stores.
    Program program({settings, messageBoxes, dialogRunner, urlOpener, SkinFolders::forThisProgram()}, createSpeaker);
    // An empty fileToImport imports nothing.
    program.setFileToImport(parsed->fileToImport);
    program.start();
    // The event loop's result is the exit status.
    return app.exec();
}
