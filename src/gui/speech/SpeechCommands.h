#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class IniFile;
class QAbstractButton;
class QTextEdit;
class Speaker;
class UrlOpener;
class WindowDialogs;

// What the main window's speech controls do: 朗读 (Command2), 停 (Command14) and 帮
// (Command8) on the tool panel, and the speaker picture (Picture7) of the reading
// pop-up. The program connects the controls' clicked signals to the slots.
class SpeechCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpeechCommands)

public:
    struct Services
    {
        Speaker &speaker; // the program's, which outlives the commands
        QTextEdit &inputBox; // the Chinese input box Text1
        QAbstractButton &stopButton; // 停, enabled by 朗读
        const IniFile &settings; // [拼音朗读] 语速 and 音量, read for each 朗读
        WindowDialogs &dialogs; // the help dialog, after ReleaseTopmost
        UrlOpener &urlOpener; // the help dialog's links
    };

    explicit SpeechCommands(const Services &services, QObject *parent = nullptr);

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
    Services m_services;
};
