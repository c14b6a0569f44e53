#pragma once

#include <functional>
#include <memory>

#include "core/conversion/ConversionModes.h"
#include "core/dictionary/Dictionary.h"
#include "gui/shell/ShellServices.h"
#include "gui/speech/SpeakerSlot.h"

class ConversionPage;
class EditMenu;
class MainWindow;
struct LookUpTables;
class PointAndTranslate;
class SpeechCommands;

// The composition root: the main window with the features that work inside it (the
// conversion page, the reading pop-up, the edit menu, speech), and what they share: the
// dictionary tables and the speaker, both filled in by start-up, and the two recognition
// modes. Each feature is handed the window's controls it works with; none of them knows
// another.
class Program final
{
public:
    using SpeakerFactory = std::function<std::unique_ptr<Speaker>()>;

    Program(const ShellServices &services, SpeakerFactory speakerFactory);
    ~Program();
    Q_DISABLE_COPY_MOVE(Program)

    // The start-up sequence: window, skin, splash, tables, modes, speaker, focus.
    void start();

    MainWindow &window() { return *m_window; }
    const Dictionary &dictionary() const { return m_dictionary; }
    const QString &toneTable() const { return m_toneTable; }
    Speaker &speaker() { return m_speaker; }
    ConversionPage &conversionPage() { return *m_conversionPage; }
    ConversionSettings &conversionSettings() { return m_modes; }

private:
    void wireSpeech();
    void wireEditing();
    void wireUpdate();
    void wireLookUp();
    const LookUpTables &lookUpTables();

    ShellServices m_services;
    SpeakerFactory m_speakerFactory;
    ConversionSettings m_modes;
    Dictionary m_dictionary;
    QString m_toneTable;
    SpeakerSlot m_speaker;
    std::unique_ptr<MainWindow> m_window;
    ConversionPage *m_conversionPage = nullptr;
    EditMenu *m_editMenu = nullptr;
    PointAndTranslate *m_pointAndTranslate = nullptr;
    SpeechCommands *m_speechCommands = nullptr;
    std::unique_ptr<LookUpTables> m_lookUpTables; // built at the first look-up
};
