#include "app/Program.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextEdit>

#include "core/lookup/LookUpTables.h"
#include "core/settings/IniFile.h"
#include "gui/conversion/ConversionPage.h"
#include "gui/conversion/PointAndTranslate.h"
#include "gui/conversion/ReadingPopup.h"
#include "gui/documents/DocumentExportCommands.h"
#include "gui/documents/DocumentFileCommands.h"
#include "gui/documents/EditMenu.h"
#include "gui/documents/ImportIntoPage.h"
#include "gui/documents/OutputMenu.h"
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
#include "gui/study/LearningPage.h"
#include "gui/study/PinyinInputHelpDialog.h"
#include "gui/study/TestPage.h"
#include "gui/study/ToneDigitEntry.h"
#include "gui/update/UpdateDialog.h"

Program::Program(const ShellServices &services, SpeakerFactory speakerFactory, const QString &statisticsFile)
    : m_services(services)
    , m_speakerFactory(std::move(speakerFactory))
    , m_statistics(statisticsFile) // empty: the user's own store
{
    StartupHooks hooks;
    hooks.loadToneTable = [this] {
        m_toneTable = TableTexts::embeddedToneTable();
        m_toneRule = ToneDigitRule(m_toneTable);
    };
    hooks.createSpeaker = [this] {
        if (m_speakerFactory)
            m_speaker.set(m_speakerFactory());
    };
    hooks.loadRemainingTables = [this] {
        m_dictionary = Dictionary(TableTexts::embedded());
        m_studyItems.reload();
    };
    m_window = std::make_unique<MainWindow>(m_services, m_modes, hooks);

    m_conversionPage = new ConversionPage(*m_window, m_modes, m_dictionary, m_services.settings);
    wireEditing();
    wireSpeech();
    wireUpdate();
    wireLookUp();
    wireToneDigitEntry();
    wireInputHelp();
    wireLearning();
    wireTesting();
    wireDocuments();
}

Program::~Program() = default;

void Program::start()
{
    m_window->start();
    importFileToImport();
}

void Program::importFileToImport()
{
    // The conversion page shows at start: the file lands in Text1, which converts it in
    // automatic mode. A file that cannot be imported gets the import's message, nothing else.
    if (!m_fileToImport.isEmpty())
        importIntoPage(m_fileToImport, *m_window->conversionPage().chineseBox, m_services.messageBoxes, m_window.get());
}

void Program::wireEditing()
{
    MainWindow &window = *m_window;
    QTextEdit &text1 = *window.conversionPage().chineseBox;
    m_editMenu = new EditMenu(text1, &window);
    m_editMenu->attachTo(window.pinyinInputBox());

    auto *popup = new ReadingPopup(window.conversionPage().page);
    m_pointAndTranslate = new PointAndTranslate(
        text1, *popup, window.toolPanel(), m_dictionary, m_services.settings,
        [this](QTextEdit &box, QPoint at) { m_editMenu->popUpFor(box, at); }, &window);
}

void Program::wireSpeech()
{
    MainWindow &window = *m_window;
    QTextEdit &text1 = *window.conversionPage().chineseBox;
    const ToolPanel::Controls &panel = window.toolPanel().controls();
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
    wiring.stopButton = panel.stopReading;
    wiring.voiceSettings = [this] { return VoiceSettings::fromOptionFile(m_services.settings); };
    wiring.releaseTopmost = [&window] { window.releaseTopmost(); };
    wiring.showHelpDialog = showHelp;
    m_speechCommands = new SpeechCommands(m_speaker, wiring, &window);
    QObject::connect(panel.readAloud, &QAbstractButton::clicked, m_speechCommands, &SpeechCommands::readAloud);
    QObject::connect(panel.stopReading, &QAbstractButton::clicked, m_speechCommands, &SpeechCommands::stopReading);
    QObject::connect(panel.speechHelp, &QAbstractButton::clicked, m_speechCommands, &SpeechCommands::showHelp);
    QObject::connect(&m_pointAndTranslate->popup(), &ReadingPopup::speakRequested, m_speechCommands,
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

void Program::wireUpdate()
{
    // 升级: the update dialog, run by the window (always-on-top released, skin applied).
    m_window->registerCommand(MainWindow::Command::Update, [this] {
        UpdateDialog dialog(m_services.messageBoxes, UpdateDialog::defaultSetup(m_services.settings), m_window.get());
        m_window->runDialog(dialog);
    });
}

const LookUpTables &Program::lookUpTables()
{
    // Built from the loaded tables at the first look-up and then kept (built again only
    // while the tables were not loaded yet).
    if (!m_lookUpTables || m_lookUpTables->syllables.syllables().isEmpty())
        m_lookUpTables = std::make_unique<LookUpTables>(m_dictionary.texts());
    return *m_lookUpTables;
}

void Program::wireLookUp()
{
    MainWindow &window = *m_window;
    window.registerCommand(MainWindow::Command::LookUpByPinyin, [this, &window] {
        PinyinLookUpDialog dialog(lookUpTables().syllables, m_dictionary, &window);
        window.runDialog(dialog);
    });
    window.registerCommand(MainWindow::Command::LookUpByRadical, [this, &window] {
        RadicalLookUpDialog dialog(lookUpTables().radicals, m_dictionary, &window);
        window.runDialog(dialog);
    });
}

void Program::wireToneDigitEntry()
{
    // The pinyin box of the conversion page and the pinyin input page's box; the test
    // page's answer boxes have their own.
    m_toneDigitEntry = new ToneDigitEntry(m_toneRule, m_window.get());
    m_toneDigitEntry->attachTo(*m_window->conversionPage().pinyinBox);
    m_toneDigitEntry->attachTo(m_window->pinyinInputBox());
}

void Program::openInputHelp()
{
    PinyinInputHelpDialog dialog(m_window.get());
    m_window->runDialog(dialog);
}

void Program::wireInputHelp()
{
    // The pinyin input page's help button (the test page's 输入帮助: wireTesting).
    m_window->registerCommand(MainWindow::Command::PinyinInputHelp, [this] { openInputHelp(); });
}

void Program::wireLearning()
{
    MainWindow &window = *m_window;
    StudyVoice voice;
    voice.speakAsync = [this](const QString &text) { m_speaker.speakAsync(text); };
    voice.speakAndWait = [this](const QString &text) { m_speaker.speakAndWait(text); };
    m_learningPage = new LearningPage(m_studyItems, QRandomGenerator::securelySeeded(),
                                      {m_services.messageBoxes, m_services.settings, voice});
    window.registerPage(MainWindow::LearningPage, m_learningPage, &m_learningPage->customTextBox());
    m_editMenu->attachTo(m_learningPage->customTextBox());
    // Every other page selects 手动 and stops the timer.
    QObject::connect(&window, &MainWindow::pageSwitched, m_learningPage, [this](int page) {
        if (page != MainWindow::LearningPage)
            m_learningPage->leavePage();
    });
}

void Program::wireTesting()
{
    MainWindow &window = *m_window;
    m_testPage = new TestPage(m_studyItems, m_toneRule, QRandomGenerator::securelySeeded(),
                              {m_services.messageBoxes, m_services.settings, m_statistics});
    window.registerPage(MainWindow::TestPage, m_testPage, &m_testPage->importedTextBox());
    QObject::connect(&window, &MainWindow::pageSwitched, m_testPage, [this](int page) {
        if (page == MainWindow::TestPage)
            m_testPage->showPage();
    });
    // 输入帮助 releases always-on-top like the input page's help button.
    QObject::connect(m_testPage, &TestPage::inputHelpRequested, m_testPage, [this] { openInputHelp(); });
}

void Program::wireDocuments()
{
    MainWindow &window = *m_window;
    DocumentFileCommands::Wiring wiring;
    wiring.runDialog = [&window](QDialog &dialog) { return window.runDialog(dialog); };
    wiring.messageBoxes = &m_services.messageBoxes;
    wiring.window = &window;
    wiring.pinyinBox = window.conversionPage().pinyinBox;
    m_documentFiles = new DocumentFileCommands(wiring, &window);

    // 导入 fills the box of the page that is showing.
    window.registerCommand(MainWindow::Command::Import, [this, &window] {
        if (QTextEdit *box = window.importBox(static_cast<MainWindow::Page>(window.currentPage())))
            m_documentFiles->importInto(*box);
    });
    // The test page's 导入文本 shows the dialog with its design texts.
    QObject::connect(m_testPage, &TestPage::importTextRequested, m_testPage,
                     [this] { m_documentFiles->importWithDesignTexts(m_testPage->importedTextBox()); });

    // 输出: the menu shuchu; its text and RTF entries save the pinyin box, doc and htm walk
    // the Chinese box afresh into a Word document and a web page.
    m_outputMenu = new OutputMenu(&window);
    window.registerCommand(MainWindow::Command::Export, [this] { m_outputMenu->popUpAtPointer(); });
    QObject::connect(m_outputMenu->textEntry(), &QAction::triggered, m_outputMenu,
                     [this] { m_documentFiles->savePinyin(DocumentFormat::Text); });
    QObject::connect(m_outputMenu->rtfEntry(), &QAction::triggered, m_outputMenu,
                     [this] { m_documentFiles->savePinyin(DocumentFormat::Rtf); });

    DocumentExportCommands::Wiring exports;
    exports.dictionary = &m_dictionary;
    exports.settings = &m_services.settings;
    exports.messageBoxes = &m_services.messageBoxes;
    exports.urlOpener = &m_services.urlOpener;
    exports.files = m_documentFiles;
    m_documentExports = new DocumentExportCommands(window, exports, &window);
    QObject::connect(m_outputMenu->wordEntry(), &QAction::triggered, m_documentExports,
                     [this] { m_documentExports->exportWordDocument(); });
    QObject::connect(m_outputMenu->htmlEntry(), &QAction::triggered, m_documentExports,
                     [this] { m_documentExports->exportHtmlPage(); });
}
