#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/settings/VoiceSettings.h"

class Speaker;

// What the speech page of the options dialog does: 测试 (Command1) lets a voice of its
// own say the sample text with the rate and volume the bars show now, and 帮助
// (Command5) shows the help dialog. The dialog connects the buttons' clicked signals
// to the slots.
class OptionsSpeechCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionsSpeechCommands)

public:
    struct Wiring
    {
        std::function<std::unique_ptr<Speaker>()> createSpeaker; // createSpeaker in the program
        std::function<QString()> sampleText; // the dialog's Text1
        std::function<VoiceSettings()> voiceSettings; // HScroll1 and HScroll2
        std::function<void()> showHelpDialog; // SpeechHelpDialog, modal
    };

    explicit OptionsSpeechCommands(Wiring wiring, QObject *parent = nullptr);
    ~OptionsSpeechCommands() override;

public slots:
    // A new voice replaces the last one, which falls silent, and says the sample text
    // in the background; an empty sample text leaves the new voice silent. The voice
    // lives until the next 测试 or until the dialog closes.
    void testVoice();

    void showHelp();

private:
    Wiring m_wiring;
    std::unique_ptr<Speaker> m_testVoice;
};
