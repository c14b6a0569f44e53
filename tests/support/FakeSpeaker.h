#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "gui/shell/Speaker.h"

// Records every call instead of speaking, as lines a test compares:
//   "applyVoiceSettings 5 70", "speakAsync 你好", "speakAndWait 中", "stopSpeaking"
// A speaker given a journal also writes its lines there, after its name, and notes
// there when it is destroyed ("voice 2: destroyed"), so that a test can follow
// speakers that the code under test creates and replaces.
class FakeSpeaker final : public Speaker
{
public:
    explicit FakeSpeaker(std::shared_ptr<QStringList> journal = {}, QString name = {});
    ~FakeSpeaker() override;

    void speakAsync(const QString &text) override;
    void speakAndWait(const QString &text) override;
    void stopSpeaking() override;
    void applyVoiceSettings(const VoiceSettings &settings) override;

    const QStringList &calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    void record(const QString &line);

    std::shared_ptr<QStringList> m_journal;
    QString m_name;
    QStringList m_calls;
};
