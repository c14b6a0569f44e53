/*
 * Tests the HTML-export dialog against a temporary home folder that holds page.htm, OLD.HTM,
 * notes.txt and a subfolder named x.htm, registered with a fake volume list. A fake message box
 * records each message the dialog shows and hands back queued answers. Each test builds a fresh
 * dialog, finds its controls by object name, and drives a save by typing a name into Text1 and
 * clicking Command1. It then checks the dialog's result code, its confirmed flag, the chosen path
 * and the recorded messages. init empties the record so each test counts only its own messages.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/documents/HtmlFileDialog.h"
#include "support/Controls.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeVolumes.h"

class HtmlFileDialogTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // initTestCase adds the home folder to this fake volume list before any dialog is built from
    // it.
    FakeVolumes m_volumes;
    // Holds the messages shown and the answers queued for questions; shared by every test, so init
    // clears it first.
    FakeMessageBoxes m_messages;

    QString home() const { return m_dir.filePath(QStringLiteral("home")); }
    QString inHome(const QString &name) const { return QDir(home()).filePath(name); }

    // Shorthand for control<T> from the test support, looking a child up by its object name.
    template <typename T> static T *child(QObject &dialog, const char *name) { return control<T>(dialog, name); }

    // The name must be in Text1 before Command1 is clicked, because the click is what reads it and
    // decides the save.
    static void save(HtmlFileDialog &dialog, const QString &name)
    {
        child<QLineEdit>(dialog, "Text1")->setText(name);
        child<QPushButton>(dialog, "Command1")->click();
    }

private slots:
    void initTestCase()
    {
        // Creates home together with a folder named x.htm inside it: design shows that this folder
        // stays out of the file list, and pageName saves into it.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("home/x.htm")));
        // Empty files are enough here. page.htm is the one that declinedOverwriteThenSaveAgain
        // finds existing, OLD.HTM shows that the list matches the extension in either case, and
        // notes.txt must be left out.
        for (const char *name : {"page.htm", "OLD.HTM", "notes.txt"}) {
            QFile file(inHome(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        m_volumes.add(home());
    }

    void init() { m_messages.clear(); }

    void design()
    {
        HtmlFileDialog dialog(home(), m_volumes, m_messages);
        // The tests find each control by these object names, so the names are checked along with
        // the texts.
        QCOMPARE(dialog.objectName(), QStringLiteral("Form15"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("输出为htm文件"));
        QCOMPARE(child<QLabel>(dialog, "SkinLabel3")->text(), QStringLiteral("网页中每行字数为："));
        QCOMPARE(child<QLineEdit>(dialog, "Text3")->text(), QStringLiteral("17"));
        QCOMPARE(child<QLineEdit>(dialog, "Text3")->alignment(), Qt::AlignCenter);
        QCOMPARE(child<QLineEdit>(dialog, "Text2")->text(), QStringLiteral("网页文件(*.htm)"));
        QCOMPARE(child<QPushButton>(dialog, "Command1")->text(), QStringLiteral("保存"));
        QCOMPARE(child<QPushButton>(dialog, "Command2")->text(), QStringLiteral("取消"));
        QVERIFY(child<QLabel>(dialog, "Label2")->isHidden());
        auto *files = child<QListWidget>(dialog, "File1");
        QCOMPARE(files->count(), 2); // OLD.HTM and page.htm, not notes.txt
    }

    // A per-row text that reads below 1 gets the message and "17"; the save goes on.
    void perRowNumber_data()
    {
        // message says whether one error box is expected; after is what the per-row field holds
        // once the save is done.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << "" << true << "17";
        QTest::newRow("0") << "0" << true << "17";
        QTest::newRow("abc") << "abc" << true << "17";
        QTest::newRow("-3") << "-3" << true << "17";
        QTest::newRow("0.5") << "0.5" << true << "17";
        // "12" is kept as typed, and so is "5x", which reads as 5; "0.5" reads below 1 and is
        // replaced like the empty text.
        QTest::newRow("12") << "12" << false << "12";
        QTest::newRow("5x") << "5x" << false << "5x";
    }

    void perRowNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, message);
        QFETCH(QString, after);
        HtmlFileDialog dialog(home(), m_volumes, m_messages);
        // The per-row field is set before the save because the check on it runs during the click.
        child<QLineEdit>(dialog, "Text3")->setText(text);
        save(dialog, QStringLiteral("new"));
        QCOMPARE(m_messages.shown().size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(m_messages.shown()[0].title, QStringLiteral("错误"));
            QCOMPARE(m_messages.shown()[0].text, QStringLiteral("请输入每行字数，默认值为17"));
            QCOMPARE(m_messages.shown()[0].icon, MessageBoxes::Icon::Error);
        }
        QCOMPARE(dialog.perRowText(), after);
        // Even after the error message the dialog is accepted, so a wrong per-row number never
        // blocks the save.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.confirmed());
    }

    void pageName_data()
    {
        // name is what is typed into Text1; path is the expected result relative to home.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // A bare name gets .htm appended, while names already ending in .html or .HTM are kept
        // unchanged. A relative folder part such as x.htm/ is resolved against home.
        QTest::newRow("bare") << "new"
                              << "new.htm";
        QTest::newRow(".html") << "new.html"
                               << "new.html";
        QTest::newRow(".HTM") << "NEW.HTM"
                              << "NEW.HTM";
        QTest::newRow("in the folder x.htm") << "x.htm/new"
                                             << "x.htm/new.htm";
    }

    void pageName()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        HtmlFileDialog dialog(home(), m_volumes, m_messages);
        save(dialog, name);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The full resolved path is both returned by path() and written back into Text1.
        QCOMPARE(dialog.path(), inHome(path));
        QCOMPARE(child<QLineEdit>(dialog, "Text1")->text(), inHome(path));
    }

    void emptyNameKeepsTheDialogOpen()
    {
        HtmlFileDialog dialog(home(), m_volumes, m_messages);
        // The dialog is shown so that staying open can be observed through isVisible.
        dialog.show();
        save(dialog, QString());
        QCOMPARE(m_messages.shown().size(), 1);
        QCOMPARE(m_messages.shown()[0].title, QStringLiteral("缺少文件名"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), child<QLineEdit>(dialog, "Text1"));
    }

    // A declined overwrite keeps the dialog open with an empty name; the next 保存
    // decides afresh instead of writing nothing.
    void declinedOverwriteThenSaveAgain()
    {
        HtmlFileDialog dialog(home(), m_volumes, m_messages);
        dialog.show();
        // The answer is queued before the click because the overwrite question is asked during it.
        // Here "page" resolves to page.htm, which exists, and Cancel declines.
        m_messages.queueAnswer(MessageBoxes::Answer::Cancel);
        save(dialog, QStringLiteral("page"));
        QCOMPARE(m_messages.shown().size(), 1);
        QCOMPARE(m_messages.shown()[0].text, QStringLiteral("此文件已存在，是否要覆盖此文件？"));
        QCOMPARE(m_messages.shown()[0].buttons, MessageBoxes::Buttons::OkCancel);
        QVERIFY(!dialog.confirmed());
        QVERIFY(dialog.isVisible());
        QCOMPARE(child<QLineEdit>(dialog, "Text1")->text(), QString());

        // The second round answers Ok, so the same name is now confirmed and accepted.
        m_messages.queueAnswer(MessageBoxes::Answer::Ok);
        save(dialog, QStringLiteral("page"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.confirmed());
        QCOMPARE(dialog.path(), inHome(QStringLiteral("page.htm")));
    }

    void cancelAndCloseAreFalse()
    {
        HtmlFileDialog dialog(home(), m_volumes, m_messages);
        child<QPushButton>(dialog, "Command2")->click();
        QVERIFY(!dialog.confirmed());
        // Label2 is hidden (see design) but still carries the outcome as the text "false".
        QCOMPARE(child<QLabel>(dialog, "Label2")->text(), QStringLiteral("false"));
        save(dialog, QStringLiteral("other")); // shown again later, then saved
        QVERIFY(dialog.confirmed());
        dialog.reject(); // Esc or the close box
        QVERIFY(!dialog.confirmed());
    }
};

QTEST_MAIN(HtmlFileDialogTest)
#include "HtmlFileDialogTest.moc"
