#include "app/Program.h"

#include <QAbstractButton>
#include <QTextCursor>
#include <QTextEdit>

#include "core/lookup/LookUpTables.h"
#include "core/settings/IniFile.h"
#include "gui/conversion/ConversionPage.h"
#include "gui/conversion/PointAndTranslate.h"
#include "gui/conversion/ReadingPopup.h"
#include "gui/documents/EditMenu.h"
#include "gui/lookup/PinyinLookUpDialog.h"
#include "gui/lookup/RadicalLookUpDialog.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OptionsDialog.h"
#include "gui/shell/StartupHooks.h"
#include "gui/shell/ToolPanel.h"
#include "gui/shell/UrlOpener.h"
#include "gui/speech/OptionsSpeechCommands.h"
#include "gui/speech/SpeechCommands.h"
#include "gui/speech/SpeechHelpDialog.h"

namespace {

template <typename T> T &child(QObject &parent, const char *name)
{
    return *parent.findChild<T *>(QLatin1String(name));
}

} // namespace

Program::Program(const ShellServices &services, SpeakerFactory speakerFactory)
    : m_services(services)
    , m_speakerFactory(std::move(speakerFactory))
{
    StartupHooks hooks;
    hooks.loadToneTable = [this] { m_toneTable = TableTexts::embeddedToneTable(); };
    hooks.createSpeaker = [this] {
        if (m_speakerFactory)
            m_speaker.set(m_speakerFactory());
    };
    hooks.loadRemainingTables = [this] { m_dictionary = Dictionary(TableTexts::embedded()); };
    m_window = std::make_unique<MainWindow>(m_services, hooks);

    m_conversionPage = new ConversionPage(*m_window, m_dictionary, m_services.settings);
    wireEditing();
    wireSpeech();
    wireLookUp();
}

Program::~Program() = default;

void Program::start()
{
    m_window->start();
}

void Program::wireEditing()
{
    MainWindow &window = *m_window;
    auto &text1 = child<QTextEdit>(window, "Text1");
    m_editMenu = new EditMenu(text1, &window);
    m_editMenu->attachTo(child<QTextEdit>(window, "text3"));

    auto *popup = new ReadingPopup(&child<QWidget>(window, "Frame7"));
    m_pointAndTranslate = new PointAndTranslate(
        text1, *popup, window.toolPanel(), m_dictionary, m_services.settings,
        [this](QTextEdit &box, QPoint at) { m_editMenu->popUpFor(box, at); }, &window);
}

void Program::wireSpeech()
{
    MainWindow &window = *m_window;
    auto &text1 = child<QTextEdit>(window, "Text1");
    UrlOpener &urlOpener = m_services.urlOpener;
    const auto showHelp = [&window, &urlOpener] {
        // 帮 has released always-on-top already.
        SpeechHelpDialog dialog([&urlOpener](const QUrl &url) { urlOpener.open(url); }, {}, &window);
        window.runSkinnedDialog(dialog);
    };

    SpeechCommands::Wiring wiring;
    wiring.inputText = [&text1] { return text1.toPlainText(); };
    // The caret of a drag selection is where the selection starts, as for the pop-up.
    wiring.inputCaret = [&text1] { return qsizetype(text1.textCursor().selectionStart()); };
    wiring.stopButton = &child<QAbstractButton>(window, "Command14");
    wiring.voiceSettings = [this] { return VoiceSettings::fromOptionFile(m_services.settings); };
    wiring.releaseTopmost = [&window] { window.releaseTopmost(); };
    wiring.showHelpDialog = showHelp;
    m_speechCommands = new SpeechCommands(m_speaker, wiring, &window);
    QObject::connect(&child<QAbstractButton>(window, "Command2"), &QAbstractButton::clicked, m_speechCommands,
                     &SpeechCommands::readAloud);
    QObject::connect(&child<QAbstractButton>(window, "Command14"), &QAbstractButton::clicked, m_speechCommands,
                     &SpeechCommands::stopReading);
    QObject::connect(&child<QAbstractButton>(window, "Command8"), &QAbstractButton::clicked, m_speechCommands,
                     &SpeechCommands::showHelp);
    QObject::connect(window.findChild<ReadingPopup *>(), &ReadingPopup::speakRequested, m_speechCommands,
                     &SpeechCommands::speakCharacterAfterCaret);

    // The options dialog's 测试 and 帮助, for every dialog the window loads.
    QObject::connect(&window, &MainWindow::optionsDialogLoaded, &window, [this, showHelp](OptionsDialog *dialog) {
        OptionsSpeechCommands::Wiring w;
        w.createSpeaker = m_speakerFactory;
        w.sampleText = [dialog] { return dialog->sampleText(); };
        w.voiceSettings = [dialog] { return VoiceSettings {dialog->speechSpeed(), dialog->speechVolume()}; };
        w.showHelpDialog = [dialog, this] {
            SpeechHelpDialog help([this](const QUrl &url) { m_services.urlOpener.open(url); }, {}, dialog);
            m_window->runSkinnedDialog(help);
        };
        auto *commands = new OptionsSpeechCommands(w, dialog);
        QObject::connect(dialog, &OptionsDialog::speechTestRequested, commands, &OptionsSpeechCommands::testVoice);
        QObject::connect(dialog, &OptionsDialog::speechHelpRequested, commands, &OptionsSpeechCommands::showHelp);
    });
}

void Program::wireLookUp()
{
    // The indexes are built from the loaded tables at the first look-up and then kept
    // (built again only while the tables were not loaded yet).
    auto built = std::make_shared<std::unique_ptr<LookUpTables>>();
    const auto tables = [this, built]() -> const LookUpTables & {
        if (!*built || (*built)->syllables.syllables().isEmpty())
            *built = std::make_unique<LookUpTables>(m_dictionary.texts());
        return **built;
    };
    MainWindow &window = *m_window;
    QObject::connect(&window, &MainWindow::lookUpByPinyinRequested, &window, [this, &window, tables] {
        PinyinLookUpDialog dialog(tables().syllables, m_dictionary, &window);
        window.runDialog(dialog);
    });
    QObject::connect(&window, &MainWindow::lookUpByRadicalRequested, &window, [this, &window, tables] {
        RadicalLookUpDialog dialog(tables().radicals, m_dictionary, &window);
        window.runDialog(dialog);
    });
}
