/*
 * Checks that NumberedFileName::firstFree returns, as a path inside the given folder, the name
 * itself when nothing of that name exists there and otherwise the lowest free "(n)" variant from 2
 * up, put before the suffix. Each data row lists entries to create in a fresh temporary folder: a
 * plain entry becomes an empty file, a "dir:" entry a folder and a "link:" entry a symbolic link
 * to a target that is never made.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "core/documents/NumberedFileName.h"

// New files never take the name of an existing one.
class NumberedFileNameTest : public QObject
{
    Q_OBJECT

private slots:
    void firstFree_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("free");
        const QString docx = QStringLiteral("音韵星导出文档.docx");
        QTest::newRow("free") << QStringList() << docx << docx;
        QTest::newRow("taken") << QStringList {docx} << docx << QStringLiteral("音韵星导出文档(2).docx");
        // The name and "(3)" exist, so "(2)" is the answer: numbers are tried upward from 2, not
        // after the highest one in use.
        QTest::newRow("a gap is filled") << QStringList {docx, QStringLiteral("音韵星导出文档(3).docx")} << docx
                                         << QStringLiteral("音韵星导出文档(2).docx");
        QTest::newRow("folder of the name")
            << QStringList {QStringLiteral("dir:") + docx} << docx << QStringLiteral("音韵星导出文档(2).docx");
        QTest::newRow("no suffix") << QStringList {QStringLiteral("notes")} << QStringLiteral("notes")
                                   << QStringLiteral("notes(2)");
        // A link whose target is missing still takes the name.
        QTest::newRow("dangling link") << QStringList {QStringLiteral("link:") + docx} << docx
                                       << QStringLiteral("音韵星导出文档(2).docx");
    }

    void firstFree()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, free);
        // Each data row gets its own empty folder, so entries from one row never reach another.
        QTemporaryDir dir;
        for (const QString &entry : existing) {
            if (entry.startsWith(QLatin1String("dir:"))) {
                QVERIFY(QDir(dir.path()).mkdir(entry.mid(4)));
            } else if (entry.startsWith(QLatin1String("link:"))) {
                // The link target "nowhere" is never created, so the link dangles.
                QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(entry.mid(5))));
            } else {
                QFile file(dir.filePath(entry));
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        QCOMPARE(NumberedFileName::firstFree(dir.path(), name), dir.filePath(free));
    }
};

QTEST_GUILESS_MAIN(NumberedFileNameTest)
#include "NumberedFileNameTest.moc"
