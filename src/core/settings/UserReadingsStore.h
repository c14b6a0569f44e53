#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "core/dictionary/UserReadingsText.h"

class ToneDigitRule;
class UserReadings;

// The user's own readings as the window keeps them: the file's text, the set the
// conversion looks up, and every change written to the file at once. changed() tells
// whoever shows or uses them (the options dialog's count, the conversion's modes).
class UserReadingsStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserReadingsStore)

public:
    // path: the file (UserReadingsFile::defaultPath() in the program). The rule reads
    // typed tone digits and is only used once load() or an edit needs it.
    UserReadingsStore(const QString &path, const ToneDigitRule &rule, QObject *parent = nullptr);
    ~UserReadingsStore() override;

    // Reads the file; returns the error when it exists and cannot be read (the store then
    // holds no entries and writes nothing until load() succeeds).
    QString load();

    const QString &path() const { return m_path; }
    const ToneDigitRule &rule() const { return m_rule; }
    const UserReadingsText &text() const { return m_text; }
    // The entries as the conversion looks them up; null when there are none.
    std::shared_ptr<const UserReadings> readings() const { return m_readings; }

    // Each edit is written at once; the error is returned (empty on success) and the
    // entries in memory keep the edit either way.
    QString set(const UserReading &entry);
    QString remove(const QString &word);
    // Sets every entry of text (an imported file), in its order.
    QString setAll(const UserReadingsText &text);

signals:
    void changed();

private:
    QString commit();

    QString m_path;
    const ToneDigitRule &m_rule;
    UserReadingsText m_text;
    std::shared_ptr<const UserReadings> m_readings;
    bool m_writable = true; // false after a file could not be read: it is not overwritten
};
