#pragma once

#include <functional>
#include <span>

#include <QtGlobal>

// Where a speaker sends its sound: 16-bit signed mono samples at the engine's sample
// rate. The speaker calls it from its own thread only, one text at a time:
// open, write ..., close; close also follows a write that failed.
class AudioSink
{
public:
    // Polled while a call waits on the device; true means stop at once.
    using Cancelled = std::function<bool()>;

    AudioSink() = default;
    virtual ~AudioSink() = default;
    Q_DISABLE_COPY_MOVE(AudioSink)

    // False when there is no device to play on; the text is then skipped without being
    // synthesized.
    virtual bool open(int sampleRate) = 0;

    // Plays the samples; returns once the device has taken all of them. False when the
    // rest cannot be played: cancelled() turned true, the device failed, or it stopped
    // taking sound for longer than a couple of seconds.
    virtual bool write(std::span<const qint16> samples, const Cancelled &cancelled) = 0;

    // Lets what was written be heard to its end unless cancelled() turns true, then
    // releases the device. Returns within a second or so of the sound's end.
    virtual void close(const Cancelled &cancelled) = 0;
};
