#pragma once

#include <memory>

#include "gui/shell/Speaker.h"

// The main window's speaker before and after start-up creates it: the controls hold this
// one from the beginning, and it passes everything on to the real speaker once that is
// set. Until then (and when none could be made) every operation does nothing.
class SpeakerSlot final : public Speaker
{
public:
    void set(std::unique_ptr<Speaker> speaker) { m_speaker = std::move(speaker); }
    bool isSet() const { return m_speaker != nullptr; }

    void speakAsync(const QString &text) override
    {
        if (m_speaker)
            m_speaker->speakAsync(text);
    }
    void speakAndWait(const QString &text) override
    {
        if (m_speaker)
            m_speaker->speakAndWait(text);
    }
    void stopSpeaking() override
    {
        if (m_speaker)
            m_speaker->stopSpeaking();
    }
    void applyVoiceSettings(const VoiceSettings &settings) override
    {
        if (m_speaker)
            m_speaker->applyVoiceSettings(settings);
    }

private:
    std::unique_ptr<Speaker> m_speaker;
};
