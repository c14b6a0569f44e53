#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/documents/RtfReader.h"
#include "gui/documents/DocumentFileCommands.h"
#include "gui/documents/FileBrowser.h"
#include "gui/documents/HtmlFileDialog.h"
#include "gui/documents/OutputMenu.h"
#include "gui/documents/TextFileDialog.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeVolumes.h"
#include "support/FakeWindowDialogs.h"

// The file commands as the main window will use them: the dialog is run by a stand-in
// for the window's runDialog, which drives it as a user would.
class DocumentFileCommandsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeVolumes m_volumes;
    FakeMessageBoxes m_messages;
    QTextEdit m_pinyinBox;
    QStringList m_ran; // "objectName: caption" of every dialog run
    std::function<void(QDialog &)> m_user; // what the user does in the dialog

    QString home() const { return m_dir.filePath(QStringLiteral("home")); }

    FakeWindowDialogs m_dialogs;

    DocumentFileCommands::Services wiring()
    {
        m_dialogs.run = [this](QDialog &dialog) {
            m_ran << dialog.objectName() + ": " + dialog.windowTitle();
            if (m_user)
                m_user(dialog);
            return dialog.result();
        };
        return {m_dialogs, m_messages, m_pinyinBox, &m_volumes};
    }

    // The user types a name and presses Command1.
    static std::function<void(QDialog &)> types(const QString &name)
    {
        return [name](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(name);
            dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        };
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("home/texts")));
        qputenv("HOME", home().toLocal8Bit());
        m_volumes.add(home());
        QFile text(QDir(home()).filePath(QStringLiteral("texts/lesson.TXT")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("\xD2\xF8\xD0\xD0"); // 银行 in GBK
    }

    void init()
    {
        m_ran.clear();
        m_messages.clear();
        m_user = nullptr;
    }

    void importFillsTheBoxGiven()
    {
        DocumentFileCommands commands(wiring());
        QCOMPARE(commands.startFolder(), home());
        QTextEdit box;
        m_user = types(QStringLiteral("texts/lesson.TXT"));
        QVERIFY(commands.importInto(box));
        QCOMPARE(m_ran, QStringList {QStringLiteral("Form9: 将txt、rtf文件导入到音韵星中!")});
        QCOMPARE(box.toPlainText(), QStringLiteral("银行"));
        m_user = nullptr; // the user closes the dialog
        QVERIFY(!commands.importWithDesignTexts(box));
        QCOMPARE(m_ran.last(), QStringLiteral("Form9: 导入文本"));
    }

    // With the window's strip and 停止, the import shows the strip while it reads, and
    // 停止 ends it with the box as it was. The file is a FIFO, which gives its content
    // only when an event of the window writes it.
    void importShowsTheStripAndStops()
    {
        QFrame strip;
        auto *fill = new QFrame(&strip);
        strip.resize(400, 20);
        strip.hide();
        QPushButton stop;
        stop.hide();
        DocumentFileCommands::Services services = wiring();
        services.task = {&strip, fill, &stop};
        DocumentFileCommands commands(services);
        const QByteArray fifo = QFile::encodeName(m_dir.filePath(QStringLiteral("reading.txt")));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        const int writer = ::open(fifo.constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(writer >= 0);

        QTextEdit box;
        box.setPlainText(QStringLiteral("kept"));
        bool stripShown = false;
        QTimer::singleShot(0, [&] {
            stripShown = !strip.isHidden() && !stop.isHidden();
            // A second import meanwhile does nothing.
            QVERIFY(!commands.importFile(QFile::decodeName(fifo), box));
            stop.click();
        });
        QVERIFY(!commands.importFile(QFile::decodeName(fifo), box));
        QVERIFY(stripShown);
        QVERIFY(strip.isHidden() && stop.isHidden());
        QCOMPARE(box.toPlainText(), QStringLiteral("kept"));
        QCOMPARE(m_messages.shown().size(), 0);
        // The stopped reading ends at the FIFO's end and throws its work away.
        ::close(writer);

        const QByteArray next = QFile::encodeName(m_dir.filePath(QStringLiteral("next.txt")));
        QCOMPARE(::mkfifo(next.constData(), 0600), 0);
        const int nextWriter = ::open(next.constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(nextWriter >= 0);
        QTimer::singleShot(0, [&] {
            const QByteArray text = QStringLiteral("银行").toUtf8();
            QCOMPARE(::write(nextWriter, text.constData(), size_t(text.size())), ssize_t(text.size()));
            ::close(nextWriter);
        });
        QVERIFY(commands.importFile(QFile::decodeName(next), box));
        QCOMPARE(box.toPlainText(), QStringLiteral("银行"));
    }

    void dialogsOpenWhereTheLastOneWasConfirmed()
    {
        DocumentFileCommands commands(wiring());
        QTextEdit box;
        m_user = [](QDialog &dialog) {
            auto &form9 = static_cast<TextFileDialog &>(dialog);
            form9.browser().setFolder(QDir(QDir::homePath()).filePath(QStringLiteral("texts")));
            types(QStringLiteral("lesson.TXT"))(dialog);
        };
        QVERIFY(commands.importInto(box));
        QCOMPARE(commands.startFolder(), QDir(home()).filePath(QStringLiteral("texts")));
        QString folderShown;
        m_user = [&folderShown](QDialog &dialog) { folderShown = static_cast<TextFileDialog &>(dialog).folder(); };
        commands.savePinyin(DocumentFormats::of(DocumentFormatId::Text));
        QCOMPARE(folderShown, QDir(home()).filePath(QStringLiteral("texts")));
        QCOMPARE(commands.htmlFileDialog().folder(), folderShown);
    }

    void saveWritesThePinyinBox_data()
    {
        QTest::addColumn<DocumentFormatId>("entry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("rtf");
        QTest::newRow("wenben") << DocumentFormatId::Text << "将拼音保存为txt文件!"
                                << "abc.txt" << false;
        QTest::newRow("rtf") << DocumentFormatId::Rtf << "将拼音保存为rtf文件!"
                             << "abc.rtf" << true;
    }

    void saveWritesThePinyinBox()
    {
        QFETCH(DocumentFormatId, entry);
        QFETCH(QString, caption);
        QFETCH(QString, file);
        QFETCH(bool, rtf);
        m_pinyinBox.setPlainText(QStringLiteral("yín hánɡ"));
        DocumentFileCommands commands(wiring());
        m_user = types(QStringLiteral("abc"));
        QVERIFY(commands.savePinyin(DocumentFormats::of(entry)));
        QCOMPARE(m_ran, QStringList {"Form9: " + caption});
        QFile written(QDir(home()).filePath(file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        if (rtf)
            QCOMPARE(RtfReader::read(bytes).document.plainText(), QStringLiteral("yín hánɡ"));
        else
            QCOMPARE(bytes, QByteArray("y\xA8\xAAn h\xA8\xA2n\xA8\xC0\r\n"));
    }

    void declinedOverwriteWritesNothing()
    {
        const QString path = QDir(home()).filePath(QStringLiteral("kept.txt"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        m_pinyinBox.setPlainText(QStringLiteral("new"));
        DocumentFileCommands commands(wiring());
        m_messages.queueAnswer(MessageBoxes::Answer::Cancel);
        m_user = types(QStringLiteral("kept"));
        QVERIFY(!commands.savePinyin(DocumentFormats::of(DocumentFormatId::Text)));
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
    }

    void htmlDialogIsMadeOnce()
    {
        DocumentFileCommands commands(wiring());
        HtmlFileDialog &first = commands.htmlFileDialog();
        first.findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("20"));
        QCOMPARE(&commands.htmlFileDialog(), &first);
        QCOMPARE(commands.htmlFileDialog().perRowText(), QStringLiteral("20"));
    }

    void outputMenuHasItsFourEntriesInOrder()
    {
        OutputMenu menu;
        QCOMPARE(menu.objectName(), QStringLiteral("shuchu"));
        QStringList names, captions;
        for (QAction *action : menu.actions()) {
            names << action->objectName();
            captions << action->text();
        }
        QCOMPARE(names, (QStringList {"wenben", "rtf", "doc", "htm"}));
        QCOMPARE(captions,
                 (QStringList {"输出为文本文件(*.txt)", "输出为文本文件(*.rtf)", "输出为word文件(*.doc)",
                               "输出为htm文件(*.htm)"}));
        // An entry's click names its format.
        QSignalSpy chosen(&menu, &OutputMenu::formatChosen);
        menu.entry(DocumentFormatId::HtmlPage)->trigger();
        QCOMPARE(menu.entry(DocumentFormatId::HtmlPage), menu.actions()[3]);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].value<DocumentFormatId>(), DocumentFormatId::HtmlPage);
    }
};

QTEST_MAIN(DocumentFileCommandsTest)
#include "DocumentFileCommandsTest.moc"
