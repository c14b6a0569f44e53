#pragma once

#include <memory>

#include <QString>
#include <QStringView>

class QSettings;

// The overall test statistics in the per-user settings store: organisation "kolu",
// group "ceshi", keys "count" (characters tested) and "right" (the rate as a fraction,
// "0.85"). Values are kept as texts; a missing key reads "0". On Linux the store is the
// file ~/.config/kolu.conf.
class UserStatisticsStore final
{
public:
    // The store of the user running the program.
    UserStatisticsStore();
    // A store kept in the given INI file instead (for tests).
    explicit UserStatisticsStore(QString iniFilePath);

    // Both figures as stored, read together.
    struct Figures
    {
        QString count;
        QString right;
    };

    QString count() const;
    QString right() const;
    Figures figures() const;
    // Written at once. A failed write is not reported: the figures are not worth a message.
    void setCount(const QString &value);
    void setRight(const QString &value);
    // Both keys in one write of the store, so that another copy of the program never
    // reads a new count with an old rate. False when the store could not be written.
    bool setFigures(const Figures &figures);

    // The file that holds the store.
    QString fileName() const;

private:
    std::unique_ptr<QSettings> open() const;
    QString value(QStringView key) const;
    void setValue(QStringView key, const QString &value);

    QString m_iniFilePath; // empty: the user's own store
};
