/*
 * Runs the speech options page's test and help commands through callbacks handed in at
 * construction; an empty callback skips its step.
 */
#include "gui/speech/OptionsSpeechCommands.h"

#include "gui/shell/Speaker.h"

OptionsSpeechCommands::OptionsSpeechCommands(Wiring wiring, QObject *parent)
    : QObject(parent)
    , m_wiring(std::move(wiring))
{
}

OptionsSpeechCommands::~OptionsSpeechCommands() = default;

void OptionsSpeechCommands::testVoice()
{
    if (!m_wiring.createSpeaker)
        return;
    // The previous voice is released here, before the sample text is checked.
    m_testVoice = m_wiring.createSpeaker();
    const QString sample = m_wiring.sampleText ? m_wiring.sampleText() : QString();
    if (m_testVoice == nullptr || sample.isEmpty())
        return;
    if (m_wiring.voiceSettings)
        m_testVoice->applyVoiceSettings(m_wiring.voiceSettings());
    m_testVoice->speakAsync(sample);
}

void OptionsSpeechCommands::showHelp()
{
    if (m_wiring.showHelpDialog)
        m_wiring.showHelpDialog();
}
