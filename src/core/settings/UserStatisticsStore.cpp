/*
 * Reads and writes two text figures in one QSettings group, opening a new QSettings for each call.
 * That QSettings is either the user's native store or a given INI file. The single-key readers and
 * writers each open their own; figures and setFigures handle both keys with one object. Every
 * write ends with sync.
 */
#include "core/settings/UserStatisticsStore.h"

#include <utility>

#include <QSettings>

namespace {

const QString kOrganisation = QStringLiteral("kolu");
const QString kGroup = QStringLiteral("ceshi");

} // namespace

UserStatisticsStore::UserStatisticsStore() = default;

UserStatisticsStore::UserStatisticsStore(QString iniFilePath)
    : m_iniFilePath(std::move(iniFilePath))
{
}

QString UserStatisticsStore::count() const
{
    return value(u"count");
}

QString UserStatisticsStore::right() const
{
    return value(u"right");
}

UserStatisticsStore::Figures UserStatisticsStore::figures() const
{
    const auto settings = open();
    settings->beginGroup(kGroup);
    const QString zero = QStringLiteral("0");
    return {settings->value(u"count", zero).toString(), settings->value(u"right", zero).toString()};
}

bool UserStatisticsStore::setFigures(const Figures &figures)
{
    const auto settings = open();
    settings->beginGroup(kGroup);
    settings->setValue(u"count", figures.count);
    settings->setValue(u"right", figures.right);
    settings->endGroup();
    settings->sync();
    // sync both writes the changes and rereads the store, and status then tells whether that
    // worked.
    return settings->status() == QSettings::NoError;
}

void UserStatisticsStore::setCount(const QString &value)
{
    setValue(u"count", value);
}

void UserStatisticsStore::setRight(const QString &value)
{
    setValue(u"right", value);
}

QString UserStatisticsStore::fileName() const
{
    // A QSettings is opened only to ask where it keeps its data.
    return open()->fileName();
}

// A fresh QSettings for every access: another copy of the program may have ended a test
// in the meantime, and nothing stays open between the page's visits.
std::unique_ptr<QSettings> UserStatisticsStore::open() const
{
    if (m_iniFilePath.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganisation);
    return std::make_unique<QSettings>(m_iniFilePath, QSettings::IniFormat);
}

QString UserStatisticsStore::value(QStringView key) const
{
    const auto settings = open();
    settings->beginGroup(kGroup);
    return settings->value(key, QStringLiteral("0")).toString();
}

void UserStatisticsStore::setValue(QStringView key, const QString &value)
{
    const auto settings = open();
    settings->beginGroup(kGroup);
    settings->setValue(key, value);
    settings->endGroup();
    settings->sync();
}
