#pragma once

#include <QString>
#include <QtGlobal>

#include "core/settings/VoiceSettings.h"

// Reads Chinese text aloud. The main window owns one for the whole run of the program
// (createSpeaker); the options dialog's 测试 makes one of its own each time.
//
// Every operation simply returns when the computer cannot speak (no speech engine, no
// Mandarin voice, no sound device): nothing is said and no message is shown. The user's
// way out is the help dialog behind 帮.
//
// Use it from the user-interface thread only.
class Speaker
{
public:
    Speaker() = default;
    virtual ~Speaker() = default;
    Q_DISABLE_COPY_MOVE(Speaker)

    // Queues the text behind whatever is still being spoken and returns at once.
    virtual void speakAsync(const QString &text) = 0;

    // Queues the text like speakAsync, then blocks until it, and whatever was queued
    // before it, has been spoken. Returns at once when nothing can be heard; a device
    // that stops taking sound ends the wait within seconds, so this never hangs.
    virtual void speakAndWait(const QString &text) = 0;

    // Silences the text being spoken and drops everything queued behind it. The next
    // text starts from its beginning.
    virtual void stopSpeaking() = 0;

    // Rate 1 ... 10 and volume 1 ... 100 (values outside are taken as the nearest end) for
    // the texts queued from now on; a text already queued or being spoken keeps the
    // values it was queued with.
    virtual void applyVoiceSettings(const VoiceSettings &settings) = 0;
};
