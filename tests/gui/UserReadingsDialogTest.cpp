/*
 * Tests UserReadingsDialog over a UserReadingsStore backed by a file in a temporary folder,
 * reaching its controls by object name through control(). Readings typed with tone digits are
 * turned, by the ToneDigitRule built from the embedded tone table, into toned syllables; each add,
 * change or removal rewrites the file at once while comment and unreadable lines stay. The import
 * test reads another file, keeps its good line and names the bad line in the status.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/dictionary/TableTexts.h"
#include "core/settings/UserReadingsStore.h"
#include "core/study/ToneDigitRule.h"
#include "gui/readings/UserReadingsDialog.h"
#include "support/Controls.h"

// 我的读音: adding, changing and removing entries writes the file at once; what the boxes
// cannot make an entry of is told; a line of the file that cannot be read is shown and kept.
class UserReadingsDialogTest : public QObject
{
    Q_OBJECT

    ToneDigitRule m_rule {TableTexts::embeddedToneTable()};
    // Shared by both tests of the object; each uses file names of its own inside it.
    QTemporaryDir m_dir;

    QString path() const { return m_dir.filePath(QStringLiteral("user-readings.txt")); }
    QString fileText() const
    {
        QFile file(path());
        // An empty string when the file is missing.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void writeFile(const QString &text)
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

private slots:
    void addChangeAndRemove()
    {
        writeFile(QStringLiteral("# mine\n行 hang9\n"));
        UserReadingsStore store(path(), m_rule);
        QVERIFY(store.load().isEmpty());
        UserReadingsDialog dialog(store);
        auto *list = control<QTableWidget>(dialog, "ReadingsList");
        auto *word = control<QLineEdit>(dialog, "WordBox");
        auto *reading = control<QLineEdit>(dialog, "ReadingBox");
        QCOMPARE(list->rowCount(), 0);
        QVERIFY(control<QLabel>(dialog, "BadLinesLabel")->text().contains(QStringLiteral("第 2 行")));

        // Typed with tone digits, kept in the tables' form.
        word->setText(QStringLiteral("银行"));
        reading->setText(QStringLiteral("yin2 hang2"));
        control<QPushButton>(dialog, "AddButton")->click();
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 1)->text(), QStringLiteral("yín hánɡ"));
        QCOMPARE(fileText(), QStringLiteral("# mine\n行 hang9\n银行 yín hánɡ\n"));
        // readings() tests true once an entry exists and false again after the last one is
        // removed.
        QVERIFY(store.readings());

        // Not one syllable a character: nothing changes.
        word->setText(QStringLiteral("银行"));
        reading->setText(QStringLiteral("yin2"));
        // addFromBoxes returns false and the status names the count mismatch between characters
        // and syllables.
        QVERIFY(!dialog.addFromBoxes());
        QVERIFY(control<QLabel>(dialog, "StatusLabel")->text().contains(QStringLiteral("个数")));

        // Selecting fills the boxes; 添加/修改 changes the entry in place.
        list->selectRow(0);
        QCOMPARE(word->text(), QStringLiteral("银行"));
        // A reading typed already toned is taken as it is.
        reading->setText(QStringLiteral("yín xínɡ"));
        control<QPushButton>(dialog, "AddButton")->click();
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(fileText(), QStringLiteral("# mine\n行 hang9\n银行 yín xínɡ\n"));

        list->selectRow(0);
        // Removing rewrites the file at once, leaving only the comment and the unreadable line.
        control<QPushButton>(dialog, "RemoveButton")->click();
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(fileText(), QStringLiteral("# mine\n行 hang9\n")); // the bad line stays
        QVERIFY(!store.readings());
    }

    void importAndExport()
    {
        UserReadingsStore store(m_dir.filePath(QStringLiteral("mine.txt")), m_rule);
        store.load();
        UserReadingsDialog dialog(store);
        const QString other = m_dir.filePath(QStringLiteral("other.txt"));
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("长 zhang3\n不好\n").toUtf8());
        file.close();
        dialog.importFrom(other);
        QCOMPARE(control<QTableWidget>(dialog, "ReadingsList")->rowCount(), 1);
        QVERIFY(control<QLabel>(dialog, "StatusLabel")->text().contains(QStringLiteral("第 2 行")));
        const QString exported = m_dir.filePath(QStringLiteral("exported.txt"));
        dialog.exportTo(exported);
        QFile out(exported);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // Export writes only entries, toned, without the source's unreadable line.
        QCOMPARE(QString::fromUtf8(out.readAll()), QStringLiteral("长 zhǎnɡ\n"));
    }
};

// QTEST_MAIN rather than the GUI-less form, since the dialog needs a QApplication.
QTEST_MAIN(UserReadingsDialogTest)
#include "UserReadingsDialogTest.moc"
