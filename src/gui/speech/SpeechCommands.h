#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "core/settings/VoiceSettings.h"

class QAbstractButton;
class Speaker;

// What the main window's speech controls do: 朗读 (Command2), 停 (Command14) and 帮
// (Command8) on the tool panel, and the speaker picture (Picture7) of the reading
// pop-up. The main window connects the controls' clicked signals to the slots; what
// the commands need of the window comes in as Wiring.
class SpeechCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpeechCommands)

public:
    struct Wiring
    {
        std::function<QString()> inputText; // the text of the Chinese input box Text1
        std::function<qsizetype()> inputCaret; // its caret, 0-based in UTF-16 units
        QPointer<QAbstractButton> stopButton; // 停, enabled by 朗读
        std::function<VoiceSettings()> voiceSettings; // rate and volume for each 朗读
        std::function<void()> releaseTopmost; // before any dialog opens
        std::function<void()> showHelpDialog; // SpeechHelpDialog, modal
    };

    // The speaker must outlive the commands; the main window owns both.
    SpeechCommands(Speaker &speaker, Wiring wiring, QObject *parent = nullptr);

public slots:
    // 朗读: nothing for an empty input box. Otherwise enables 停, sets rate and volume
    // and queues the input box's text, spaces cut from both ends, behind whatever is
    // being read. A box of spaces only enables 停 and says nothing.
    void readAloud();

    // 停: silences the reading and empties the queue. 停 stays enabled.
    void stopReading();

    // 帮: releases always-on-top, then shows the help dialog.
    void showHelp();

    // Picture7: says the character right after the caret (both halves of a character
    // outside the basic plane), with the rate and volume last set; nothing when the
    // caret is at the end.
    void speakCharacterAfterCaret();

private:
    Speaker &m_speaker;
    Wiring m_wiring;
};
