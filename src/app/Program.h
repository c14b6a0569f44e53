#pragma once

#include <functional>
#include <memory>

#include "core/conversion/ConversionModes.h"
#include "core/dictionary/Dictionary.h"
#include "core/settings/UserReadingsStore.h"
#include "core/settings/UserStatisticsStore.h"
#include "core/study/StudyItems.h"
#include "core/study/ToneDigitRule.h"
#include "gui/shell/ShellServices.h"
#include "gui/shell/SpeakerSlot.h"

class ConversionController;
class ConversionPage;
class EditMenu;
class LearningPage;
class MainWindow;
struct LookUpTables;
class PointAndTranslate;
class DocumentExportCommands;
class DocumentFileCommands;
class OutputMenu;
class PinyinInputPage;
class SpeechCommands;
class TestPage;
class ToneDigitEntry;

// The composition root: the main window with the features that work inside it (the
// conversion page, the pinyin input page, the reading pop-up, the edit menu, speech, the learning and test pages,
// tone-digit entry, import and the exports, look-up, update), and what they share: the dictionary tables, the
// tone-digit rule and the speaker, all filled in by start-up, the two recognition modes and the store of the test
// figures. Each feature is handed the window's controls it works with; none of them knows another.
class Program final
{
public:
    using SpeakerFactory = std::function<std::unique_ptr<Speaker>()>;

    // The pages in the order of their buttons.
    enum PageIndex { Conversion, PinyinInput, Learning, Test };

    // statisticsFile: the store of the overall test figures; empty for the user's own
    // (~/.config/kolu.conf), a file of their own for tests.
    // userReadingsFile: the user's own readings; empty for the user's file
    // (UserReadingsFile::defaultPath()), a file of their own for tests.
    Program(const ShellServices &services, SpeakerFactory speakerFactory, const QString &statisticsFile = {},
            const QString &userReadingsFile = {});
    ~Program();
    Q_DISABLE_COPY_MOVE(Program)

    // The start-up sequence: window, skin, splash, tables, modes, speaker, focus.
    void start();

    // A file named on the command line (a file manager's "Open with" passes one): start()
    // loads it into the Chinese box as 导入 would, once the window is up; empty for none.
    void setFileToImport(const QString &path) { m_fileToImport = path; }
    const QString &fileToImport() const { return m_fileToImport; }

    MainWindow &window() { return *m_window; }
    const Dictionary &dictionary() const { return m_dictionary; }
    const QString &toneTable() const { return m_toneTable; }
    Speaker &speaker() { return m_speaker; }
    ConversionPage &conversionPage() { return *m_conversionPage; }
    ConversionController &conversion() { return *m_conversion; }
    PinyinInputPage &pinyinInputPage() { return *m_pinyinInputPage; }
    ConversionSettings &conversionSettings() { return m_modes; }
    LearningPage &learningPage() { return *m_learningPage; }
    TestPage &testPage() { return *m_testPage; }
    DocumentExportCommands &documentExports() { return *m_documentExports; }
    UserReadingsStore &userReadings() { return m_userReadings; }

private:
    void wireConversion();
    void wirePinyinInput();
    void wireSpeech();
    void wireEditing();
    void wireUpdate();
    void wireLookUp();
    void wireToneDigitEntry();
    void wireLearning();
    void wireTesting();
    void wireDocuments();
    void wireHelp();
    void wireUserReadings();
    void importFileToImport();
    void openInputHelp();
    const LookUpTables &lookUpTables();

    ShellServices m_services;
    SpeakerFactory m_speakerFactory;
    ConversionSettings m_modes;
    Dictionary m_dictionary;
    QString m_toneTable;
    ToneDigitRule m_toneRule {QStringView()}; // made from the tone table at start-up
    StudyItems m_studyItems {m_dictionary}; // taken afresh when the tables are loaded
    UserStatisticsStore m_statistics;
    UserReadingsStore m_userReadings; // read at start-up, after the tone table
    SpeakerSlot m_speaker;
    std::unique_ptr<MainWindow> m_window;
    ConversionPage *m_conversionPage = nullptr;
    ConversionController *m_conversion = nullptr;
    PinyinInputPage *m_pinyinInputPage = nullptr;
    EditMenu *m_editMenu = nullptr;
    PointAndTranslate *m_pointAndTranslate = nullptr;
    SpeechCommands *m_speechCommands = nullptr;
    ToneDigitEntry *m_toneDigitEntry = nullptr;
    LearningPage *m_learningPage = nullptr;
    TestPage *m_testPage = nullptr;
    std::unique_ptr<LookUpTables> m_lookUpTables; // built at the first look-up
    QString m_fileToImport;
    DocumentFileCommands *m_documentFiles = nullptr;
    DocumentExportCommands *m_documentExports = nullptr; // htm and doc
    OutputMenu *m_outputMenu = nullptr; // shuchu
};
