/*
 * Keeps the readings text, a lookup set built from it and the file path together. Every edit
 * changes the text first; commit then rebuilds the set, emits changed and writes the file.
 */
#include "core/settings/UserReadingsStore.h"

#include "core/dictionary/UserReadings.h"
#include "core/settings/UserReadingsFile.h"

UserReadingsStore::UserReadingsStore(const QString &path, const ToneDigitRule &rule, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_rule(rule)
{
}

UserReadingsStore::~UserReadingsStore() = default;

QString UserReadingsStore::load()
{
    UserReadingsFile::Loaded loaded = UserReadingsFile::load(m_path, m_rule);
    m_writable = loaded.error.isEmpty();
    m_text = std::move(loaded.text);
    m_readings = m_text.entryCount() > 0 ? std::make_shared<const UserReadings>(m_text.entries()) : nullptr;
    emit changed();
    return loaded.error;
}

QString UserReadingsStore::set(const UserReading &entry)
{
    m_text.set(entry);
    return commit();
}

QString UserReadingsStore::remove(const QString &word)
{
    // Removing a word that is not there changes nothing: no signal and no write.
    if (!m_text.remove(word))
        return QString();
    return commit();
}

QString UserReadingsStore::setAll(const UserReadingsText &text)
{
    for (const UserReading &entry : text.entries())
        m_text.set(entry);
    return commit();
}

QString UserReadingsStore::commit()
{
    // The set is rebuilt and the signal sent before the write, so listeners see the edit even when
    // the save fails.
    m_readings = m_text.entryCount() > 0 ? std::make_shared<const UserReadings>(m_text.entries()) : nullptr;
    emit changed();
    if (!m_writable)
        return QStringLiteral("the file could not be read, so it is not replaced");
    return UserReadingsFile::save(m_path, m_text);
}
