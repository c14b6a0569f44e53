/*
 * Turns each Speaker call into a text line kept in the speaker's own list and, when a journal was
 * given, also appended to that journal after the speaker's name.
 */
#include "support/FakeSpeaker.h"

FakeSpeaker::FakeSpeaker(std::shared_ptr<QStringList> journal, QString name)
    : m_journal(std::move(journal))
    , m_name(std::move(name))
{
}

FakeSpeaker::~FakeSpeaker()
{
    // The shared pointer keeps the journal alive past this speaker, so its destruction can still
    // be recorded.
    if (m_journal)
        m_journal->append(m_name + QStringLiteral(": destroyed"));
}

void FakeSpeaker::speakAsync(const QString &text)
{
    record(QStringLiteral("speakAsync ") + text);
}

void FakeSpeaker::speakAndWait(const QString &text)
{
    record(QStringLiteral("speakAndWait ") + text);
}

void FakeSpeaker::stopSpeaking()
{
    record(QStringLiteral("stopSpeaking"));
}

void FakeSpeaker::applyVoiceSettings(const VoiceSettings &settings)
{
    record(QStringLiteral("applyVoiceSettings %1 %2").arg(settings.rate).arg(settings.volume));
}

void FakeSpeaker::record(const QString &line)
{
    m_calls.append(line);
    if (m_journal)
        m_journal->append(m_name + QStringLiteral(": ") + line);
}
