#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "gui/shell/DesktopUrlOpener.h"

// The desktop's opener asks xdg-mime for the program of a file's type first: with none
// registered it says so instead of handing the file to xdg-open, which would fail unseen.
class DesktopUrlOpenerTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // An xdg-mime on PATH that answers "query default TYPE" with answer, and notes the type.
    void putXdgMime(const QByteArray &answer)
    {
        QFile script(m_dir.filePath(QStringLiteral("bin/xdg-mime")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$3\" > \"$(dirname \"$0\")/asked\"\nprintf '%s' '" + answer + "'\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QString asked() const
    {
        QFile file(m_dir.filePath(QStringLiteral("bin/asked")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("bin")));
        // Ahead of the system's folders, which the script's own tools come from.
        qputenv("PATH", m_dir.filePath(QStringLiteral("bin")).toLocal8Bit() + ':' + qgetenv("PATH"));
    }

    void noProgramForTheType()
    {
        putXdgMime("");
        const QString document = m_dir.filePath(QStringLiteral("音韵星导出文档.docx"));
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PK\x03\x04");
        file.close();
        DesktopUrlOpener opener;
        QVERIFY(!opener.open(QUrl::fromLocalFile(document)));
        QCOMPARE(asked(), QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"));
    }
};

QTEST_MAIN(DesktopUrlOpenerTest)
#include "DesktopUrlOpenerTest.moc"
