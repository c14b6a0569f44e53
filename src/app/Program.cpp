#include "app/Program.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextEdit>

#include "core/lookup/LookUpTables.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserReadingsFile.h"
#include "gui/conversion/ConversionController.h"
#include "gui/conversion/ConversionPage.h"
#include "gui/conversion/PointAndTranslate.h"
#include "gui/conversion/ReadingPopup.h"
#include "gui/documents/DocumentExportCommands.h"
#include "gui/documents/DocumentFileCommands.h"
#include "gui/documents/EditMenu.h"
#include "gui/documents/OutputMenu.h"
#include "gui/input/PinyinInputPage.h"
#include "gui/lookup/PinyinLookUpDialog.h"
#include "gui/lookup/RadicalLookUpDialog.h"
#include "gui/readings/UserReadingsDialog.h"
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

Program::Program(const ShellServices &services, SpeakerFactory speakerFactory, const QString &statisticsFile,
                 const QString &userReadingsFile)
    : m_services(services)
    , m_speakerFactory(std::move(speakerFactory))
    , m_statistics(statisticsFile) // empty: the user's own store
    , m_userReadings(userReadingsFile.isEmpty() ? UserReadingsFile::defaultPath() : userReadingsFile, m_toneRule)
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
        // A file that cannot be read leaves the tables alone; its dialog tells why.
        m_userReadings.load();
    };
    m_window = std::make_unique<MainWindow>(m_services, m_modes, hooks);

    // The pages in the order of their buttons (PageIndex).
    wireConversion();
    wirePinyinInput();
    wireEditing();
    wireSpeech();
    wireUpdate();
    wireLookUp();
    wireToneDigitEntry();
    wireLearning();
    wireTesting();
    wireDocuments();
    wireHelp();
    wireUserReadings();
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
        m_documentFiles->importFile(m_fileToImport, m_conversionPage->chineseBox());
}

void Program::wireConversion()
{
    MainWindow &window = *m_window;
    m_conversionPage = new ConversionPage(window.twips());
    window.registerPage(m_conversionPage->shellPage());
    m_conversion =
        new ConversionController({*m_conversionPage, window.taskControls(), window.toolPanel().controls(), window,
                                  m_modes, m_dictionary, m_services.settings, m_services.messageBoxes},
                                 &window);
    // A new pinyin style in the options dialog writes the pinyin box anew.
    QObject::connect(&window, &MainWindow::optionsDialogLoaded, m_conversion, [this](OptionsDialog *dialog) {
        QObject::connect(dialog, &OptionsDialog::pinyinStyleChanged, m_conversion, &ConversionController::reconvert);
    });
}

void Program::wirePinyinInput()
{
    MainWindow &window = *m_window;
    m_pinyinInputPage = new PinyinInputPage(window.twips());
    window.registerPage(m_pinyinInputPage->shellPage());
    // The help button releases always-on-top like the look-ups.
    QObject::connect(m_pinyinInputPage, &PinyinInputPage::helpRequested, m_pinyinInputPage, [this] {
        m_window->releaseTopmost();
        openInputHelp();
    });
}

void Program::wireEditing()
{
    MainWindow &window = *m_window;
    QTextEdit &text1 = m_conversionPage->chineseBox();
    m_editMenu = new EditMenu(text1, &window);
    m_editMenu->attachTo(m_pinyinInputPage->inputBox());

    auto *popup = new ReadingPopup(m_conversionPage);
    m_pointAndTranslate =
        new PointAndTranslate({text1, *popup, window.toolPanel(), m_dictionary, m_services.settings, m_modes,
                               [this] { return m_conversion->pinyinLayout(); },
                               [this](qsizetype position) { return m_conversion->keptAnswer(position); }},
                              &window);
    QObject::connect(m_pointAndTranslate, &PointAndTranslate::editMenuRequested, m_editMenu,
                     [this](QTextEdit *box, QPoint at) { m_editMenu->popUpFor(*box, at); });
}

void Program::wireSpeech()
{
    MainWindow &window = *m_window;
    const ToolPanel::Controls &panel = window.toolPanel().controls();
    m_speechCommands = new SpeechCommands({m_speaker, m_conversionPage->chineseBox(), *panel.stopReading,
                                           m_services.settings, window, m_services.urlOpener},
                                          &window);
    QObject::connect(panel.readAloud, &QAbstractButton::clicked, m_speechCommands, &SpeechCommands::readAloud);
    QObject::connect(panel.stopReading, &QAbstractButton::clicked, m_speechCommands, &SpeechCommands::stopReading);
    QObject::connect(panel.speechHelp, &QAbstractButton::clicked, m_speechCommands, &SpeechCommands::showHelp);
    QObject::connect(&m_pointAndTranslate->popup(), &ReadingPopup::speakRequested, m_speechCommands,
                     &SpeechCommands::speakCharacterAfterCaret);

    // The options dialog's 测试 and 帮助, for every dialog the window loads.
    QObject::connect(&window, &MainWindow::optionsDialogLoaded, &window, [this](OptionsDialog *dialog) {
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
    m_toneDigitEntry->attachTo(m_conversionPage->pinyinBox());
    m_toneDigitEntry->attachTo(m_pinyinInputPage->inputBox());
}

void Program::openInputHelp()
{
    PinyinInputHelpDialog dialog(m_window.get());
    m_window->runDialog(dialog);
}

void Program::wireLearning()
{
    m_learningPage = new LearningPage(m_studyItems, QRandomGenerator::securelySeeded(),
                                      {m_services.messageBoxes, m_services.settings, m_speaker});
    m_window->registerPage(m_learningPage->shellPage());
    m_editMenu->attachTo(m_learningPage->customTextBox());
}

void Program::wireTesting()
{
    m_testPage = new TestPage(m_studyItems, m_toneRule, QRandomGenerator::securelySeeded(),
                              {m_services.messageBoxes, m_services.settings, m_statistics});
    m_window->registerPage(m_testPage->shellPage());
    // 输入帮助 releases always-on-top like the input page's help button.
    QObject::connect(m_testPage, &TestPage::inputHelpRequested, m_testPage, [this] {
        m_window->releaseTopmost();
        openInputHelp();
    });
}

void Program::wireDocuments()
{
    MainWindow &window = *m_window;
    m_documentFiles =
        new DocumentFileCommands({window, m_services.messageBoxes, m_conversionPage->pinyinBox(), m_services.settings,
                                  [this] { return m_conversion->pinyinLayout(); }, nullptr, window.taskControls()},
                                 &window);

    // 导入 fills the box of the page that is showing.
    window.registerCommand(MainWindow::Command::Import, [this, &window] {
        if (QTextEdit *box = window.currentImportBox())
            m_documentFiles->importInto(*box);
    });
    // The test page's 导入文本 shows the dialog with its design texts.
    QObject::connect(m_testPage, &TestPage::importTextRequested, m_testPage,
                     [this] { m_documentFiles->importWithDesignTexts(m_testPage->importedTextBox()); });

    // 输出: the menu shuchu, an entry for each format; the formats of the pinyin box save it,
    // the others walk the Chinese box afresh.
    m_documentExports = new DocumentExportCommands({window, window.taskControls(), m_conversionPage->chineseBox(),
                                                    m_dictionary, m_services.settings, m_services.messageBoxes,
                                                    m_services.urlOpener, *m_documentFiles, &m_modes.style},
                                                   &window);
    m_outputMenu = new OutputMenu(&window);
    window.addAction(m_outputMenu->entry(DocumentFormatId::Text)); // Ctrl+S
    QObject::connect(m_outputMenu, &QMenu::aboutToHide, &window, &MainWindow::toolbarMenuClosed);
    window.registerCommand(MainWindow::Command::Export, [this] { m_outputMenu->popUpAtPointer(); });
    QObject::connect(m_outputMenu, &OutputMenu::formatChosen, m_documentExports, [this](DocumentFormatId format) {
        m_documentExports->exportDocument(DocumentFormats::of(format));
    });
}

void Program::wireHelp()
{
    // F1: the help of the page that shows; the input help on the two pages of pinyin
    // entry, the 关于 window (the program's site and mail) elsewhere.
    MainWindow &window = *m_window;
    window.registerCommand(MainWindow::Command::Help, [this, &window] {
        if (window.currentPage() == PinyinInput || window.currentPage() == Test)
            openInputHelp();
        else
            window.openAbout();
    });
}

void Program::wireUserReadings()
{
    // The conversion, the pop-up and the exports read them through the modes; a change
    // converts the Chinese box again (in 自动).
    m_modes.userReadings = m_userReadings.readings();
    QObject::connect(&m_userReadings, &UserReadingsStore::changed, m_conversion, [this] {
        m_modes.userReadings = m_userReadings.readings();
        m_conversion->userReadingsChanged();
    });
    m_conversion->setUserReadings(&m_userReadings);
    m_documentExports->setModes(&m_modes);

    // 我的读音 on the options dialog: the count, and 编辑… opening the list.
    QObject::connect(m_window.get(), &MainWindow::optionsDialogLoaded, m_window.get(), [this](OptionsDialog *dialog) {
        dialog->setUserReadingsCount(m_userReadings.text().entryCount());
        QObject::connect(&m_userReadings, &UserReadingsStore::changed, dialog,
                         [this, dialog] { dialog->setUserReadingsCount(m_userReadings.text().entryCount()); });
        QObject::connect(dialog, &OptionsDialog::userReadingsEditRequested, dialog, [this, dialog] {
            UserReadingsDialog readings(m_userReadings, dialog);
            m_window->runSkinnedDialog(readings);
        });
    });
}
