#include "gui/speech/SpeechCommands.h"

#include <QAbstractButton>

#include "gui/shell/Speaker.h"

namespace {

// Only the space character, as the Windows edition trimmed: "\t你好 " -> "\t你好".
QString withoutOuterSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

SpeechCommands::SpeechCommands(Speaker &speaker, Wiring wiring, QObject *parent)
    : QObject(parent)
    , m_speaker(speaker)
    , m_wiring(std::move(wiring))
{
}

void SpeechCommands::readAloud()
{
    const QString text = m_wiring.inputText ? m_wiring.inputText() : QString();
    if (text.isEmpty())
        return;
    if (m_wiring.stopButton)
        m_wiring.stopButton->setEnabled(true);
    // Rate and volume are read anew for each reading, so that a change made in the
    // options dialog holds from the next 朗读 on.
    if (m_wiring.voiceSettings)
        m_speaker.applyVoiceSettings(m_wiring.voiceSettings());
    m_speaker.speakAsync(withoutOuterSpaces(text));
}

void SpeechCommands::stopReading()
{
    m_speaker.stopSpeaking();
}

void SpeechCommands::showHelp()
{
    if (m_wiring.releaseTopmost)
        m_wiring.releaseTopmost();
    if (m_wiring.showHelpDialog)
        m_wiring.showHelpDialog();
}

void SpeechCommands::speakCharacterAfterCaret()
{
    if (!m_wiring.inputText || !m_wiring.inputCaret)
        return;
    const QString text = m_wiring.inputText();
    const qsizetype caret = m_wiring.inputCaret();
    if (caret < 0 || caret >= text.size())
        return;
    const qsizetype length =
        text[caret].isHighSurrogate() && caret + 1 < text.size() && text[caret + 1].isLowSurrogate() ? 2 : 1;
    m_speaker.speakAsync(text.sliced(caret, length));
}
