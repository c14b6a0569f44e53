#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "core/settings/IniFile.h"
#include "core/text/GbkCodec.h"

// An option.ini in a fresh temporary folder for a settings test: not created until a test
// puts it or writes a key; the folder's and the file's permissions are given back before
// the folder is removed, so that a test may take them away.
class TemporaryOptionFile final
{
public:
    TemporaryOptionFile()
        : m_ini(m_dir.filePath(QStringLiteral("option.ini")))
    {
    }
    ~TemporaryOptionFile()
    {
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    }
    Q_DISABLE_COPY_MOVE(TemporaryOptionFile)

    bool isValid() const { return m_dir.isValid(); }
    QString folder() const { return m_dir.path(); }
    QString path() const { return m_ini.path(); }
    IniFile &ini() { return m_ini; }

    // The file's bytes as they stand; empty when it is missing.
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool putBytes(const QByteArray &bytes) const
    {
        QFile file(path());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
    // The text as a Windows tool writes it: GBK, lines as given.
    bool putText(const QString &text) const { return putBytes(GbkCodec::encode(text)); }

    // True when a folder still accepts new files after its write permission was taken
    // away, as it does for root: a test of a read-only folder has nothing to show then.
    static bool stillWritable(const QString &folder)
    {
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
        return probe.open();
    }

private:
    QTemporaryDir m_dir;
    IniFile m_ini;
};
