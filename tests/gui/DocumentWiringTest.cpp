#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/Program.h"
#include "core/text/GbkCodec.h"
#include "gui/documents/FileBrowser.h"
#include "gui/documents/TextFileDialog.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/SplashWindow.h"
#include "support/Controls.h"
#include "support/ShellFixture.h"

// Import and the text and RTF exports put together by the program: 导入 fills the box of
// the page that shows, the test page's 导入文本 fills its hidden box, 输出 saves the pinyin
// box, and a file named on the command line lands in the Chinese box.
class DocumentWiringTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<Program> m_program;

    template <typename T> T *child(const char *name) const { return control<T>(m_program->window(), name); }

    QString writeFile(const char *name, const QByteArray &bytes) const
    {
        QFile file(m_fixture->dir.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return file.fileName();
    }

    // The file dialog answers with the file: its full path typed as the name, then
    // 打开 or 保存 pressed.
    void answerFileDialogsWith(const QString &path)
    {
        m_fixture->dialogRunner.setHandler([path](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(path);
            dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            return dialog.result();
        });
    }

    void trigger(const char *entry) const
    {
        auto *menu = m_program->window().findChild<QMenu *>(QStringLiteral("shuchu"));
        QVERIFY(menu);
        menu->findChild<QAction *>(QLatin1String(entry))->trigger();
    }

    void start(const QString &fileToImport = {})
    {
        m_program = std::make_unique<Program>(m_fixture->services(), Program::SpeakerFactory(),
                                              m_fixture->dir.filePath(QStringLiteral("kolu.conf")));
        m_program->setFileToImport(fileToImport);
        m_program->start();
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->putOptionFile(QStringLiteral("[其他]\n启动=1\n"));
    }

    void cleanup()
    {
        m_program.reset();
        m_fixture.reset();
    }

    void importFillsTheBoxOfThePageShowing_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::newRow("conversion page") << int(Program::Conversion) << QStringLiteral("Text1");
        QTest::newRow("pinyin input page") << int(Program::PinyinInput) << QStringLiteral("text3");
        QTest::newRow("learning page") << int(Program::Learning) << QStringLiteral("text5");
        QTest::newRow("test page") << int(Program::Test) << QStringLiteral("Text7");
    }

    void importFillsTheBoxOfThePageShowing()
    {
        QFETCH(int, page);
        QFETCH(QString, box);
        start();
        answerFileDialogsWith(writeFile("lesson.txt", GbkCodec::encode(u"中文")));
        m_program->window().switchPage(page);
        child<QToolButton>("Command70")->click();
        QCOMPARE(m_fixture->dialogRunner.ran(), QStringList {QStringLiteral("Form9")});
        QCOMPARE(m_program->window().findChild<QTextEdit *>(box)->toPlainText(), QStringLiteral("中文"));
        if (page == Program::Conversion) // converted at once in automatic mode
            QCOMPARE(child<QPlainTextEdit>("text2")->toPlainText(), QStringLiteral("zhōnɡ wén"));
    }

    void testPageImportsItsText()
    {
        start();
        answerFileDialogsWith(writeFile("test.txt", QStringLiteral("一二三").toUtf8()));
        m_program->window().switchPage(Program::Test);
        child<QAbstractButton>("Option4_3")->click();
        QCOMPARE(child<QTextEdit>("Text7")->toPlainText(), QStringLiteral("一二三"));
    }

    void outputSavesThePinyinBox()
    {
        start();
        child<QTextEdit>("Text1")->setPlainText(QStringLiteral("中文\n银行"));
        const QString target = m_fixture->dir.filePath(QStringLiteral("pinyin.txt"));
        answerFileDialogsWith(target);
        trigger("wenben");
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The box's text in UTF-8 with LF lines, and one more LF ending the file.
        QCOMPARE(saved.readAll(), QStringLiteral("zhōnɡ wén\n yín hánɡ\n").toUtf8());
    }

    // GBK chosen in the save dialog: the box's text in GBK with CR LF lines, and the choice
    // kept in option.ini for the next save.
    void outputSavesGbkWhenChosen()
    {
        start();
        child<QTextEdit>("Text1")->setPlainText(QStringLiteral("中文\n银行"));
        const QString target = m_fixture->dir.filePath(QStringLiteral("pinyin-gbk.txt"));
        m_fixture->dialogRunner.setHandler([target](QDialog &dialog) {
            auto *encoding = dialog.findChild<QComboBox *>(QStringLiteral("encodingBox"));
            encoding->setCurrentIndex(encoding->findText(QStringLiteral("GBK"), Qt::MatchStartsWith));
            dialog.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(target);
            dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            return dialog.result();
        });
        trigger("wenben");
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), GbkCodec::encode(u"zhōnɡ wén\r\n yín hánɡ\r\n"));
        QVERIFY2(m_fixture->optionFileText().contains(QStringLiteral("[文本输出]\r\n编码=GBK")),
                 qPrintable(m_fixture->optionFileText()));

        QString offered;
        m_fixture->dialogRunner.setHandler([&offered](QDialog &dialog) {
            offered = dialog.findChild<QComboBox *>(QStringLiteral("encodingBox"))->currentText();
            return int(QDialog::Rejected);
        });
        trigger("wenben");
        QVERIFY2(offered.startsWith(QStringLiteral("GBK")), qPrintable(offered));
    }

    // The RTF of the above/below layout keeps its line pairs on a page wide enough; it is
    // the layout that filled the pinyin box that counts, not a button clicked since in 手动.
    void rtfOfAboveBelowKeepsLinePairs()
    {
        start();
        child<QAbstractButton>("Option5_3")->click(); // 上下对照
        child<QTextEdit>("Text1")->setPlainText(QStringLiteral("中文\n银行"));
        child<QAbstractButton>("Option2")->click(); // 手动
        child<QAbstractButton>("Option5_1")->click(); // 按字对照, not converted
        const QString target = m_fixture->dir.filePath(QStringLiteral("pairs.rtf"));
        answerFileDialogsWith(target);
        trigger("rtf");
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray rtf = saved.readAll();
        QVERIFY(rtf.contains("\\keepn"));
        QVERIFY(rtf.contains("\\paperw"));

        child<QAbstractButton>("Command4")->click(); // 转换: now per character
        QVERIFY(saved.remove());
        trigger("rtf");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(!saved.readAll().contains("\\keepn"));
    }

    // The import's message counts the bytes from 1: in "abc\xFF" the bad byte is the 4th.
    void importCountsBytesFromOne_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        QTest::newRow("bad byte") << QByteArray("abc\xFF") << QStringLiteral("第 4 字节无效");
        QTest::newRow("first byte") << QByteArray("\xFF") << QStringLiteral("第 1 字节无效");
        QTest::newRow("NUL") << QByteArray("ab\0", 3) << QStringLiteral("第 3 字节是空字符");
    }

    void importCountsBytesFromOne()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        start();
        answerFileDialogsWith(writeFile("bad.txt", bytes));
        child<QAbstractButton>("Command70")->click(); // 导入
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
        const QString text = m_fixture->messageBoxes.shown().front().text;
        QVERIFY2(text.contains(told), qPrintable(text));
    }

    // The window's keys: Ctrl+O 导入, Ctrl+S the pinyin as text, Ctrl+, 设置, F1 the help of
    // the page, Ctrl+Q 退出; shown in the tool tips and in the menu.
    void keyboardShortcuts()
    {
        start();
        MainWindow &window = m_program->window();
        if (SplashWindow *splash = window.splashWindow())
            splash->close();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto ranAfter = [this, &window](QKeyCombination key) {
            const qsizetype before = m_fixture->dialogRunner.ran().size();
            QTest::keyClick(&window, key.key(), key.keyboardModifiers());
            // A button's key clicks it as the mouse would, pressed for a moment first.
            (void)QTest::qWaitFor([&] { return m_fixture->dialogRunner.ran().size() > before; }, 1000);
            return m_fixture->dialogRunner.ran().mid(before);
        };
        QCOMPARE(ranAfter(Qt::CTRL | Qt::Key_O), QStringList {QStringLiteral("Form9")});
        QString saveCaption;
        m_fixture->dialogRunner.setHandler([&saveCaption](QDialog &dialog) {
            saveCaption = dialog.windowTitle();
            return int(QDialog::Rejected);
        });
        QCOMPARE(ranAfter(Qt::CTRL | Qt::Key_S), QStringList {QStringLiteral("Form9")});
        QCOMPARE(saveCaption, QStringLiteral("将拼音保存为txt文件!"));
        QCOMPARE(ranAfter(Qt::CTRL | Qt::Key_Comma), QStringList {QStringLiteral("koluoption")});
        // F1 on the conversion page: 关于; on the pinyin input page: its input help.
        QVERIFY(ranAfter(Qt::Key_F1).isEmpty());
        QVERIFY(window.splashWindow() && window.splashWindow()->isVisible());
        // 关于 stands in the middle of the main window's screen.
        QCOMPARE(window.splashWindow()->geometry().center(), window.screen()->availableGeometry().center());
        window.splashWindow()->close();
        QApplication::setActiveWindow(&window);
        window.switchPage(Program::PinyinInput);
        QCOMPARE(ranAfter(Qt::Key_F1), QStringList {QStringLiteral("Form4")});

        auto *menu = window.findChild<QMenu *>(QStringLiteral("shuchu"));
        QCOMPARE(menu->findChild<QAction *>(QStringLiteral("wenben"))->shortcut(), QKeySequence(QKeySequence::Save));
        QVERIFY(child<QToolButton>("Command70")->toolTip().endsWith(QStringLiteral("(Ctrl+O)")));

        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!window.isVisible());
    }

    // The file dialog of 导入: 显示隐藏文件 lists the dot files and folders, and a file that
    // appears while the dialog shows is listed.
    void fileDialogShowsHiddenAndNewFiles()
    {
        start();
        QDir folder(m_fixture->dir.filePath(QStringLiteral("texts")));
        QVERIFY(folder.mkpath(QStringLiteral(".hidden-folder")));
        writeFile("texts/shown.txt", "a");
        writeFile("texts/.hidden.txt", "b");
        QStringList before, withHidden, afterNewFile, folders;
        m_fixture->dialogRunner.setHandler([&](QDialog &dialog) {
            auto &form9 = static_cast<TextFileDialog &>(dialog);
            form9.browser().setFolder(folder.path());
            const auto listed = [&dialog] {
                QStringList names;
                auto *list = dialog.findChild<QListWidget *>(QStringLiteral("File1"));
                for (int i = 0; i < list->count(); ++i)
                    names << list->item(i)->text();
                return names;
            };
            before = listed();
            dialog.findChild<QCheckBox *>(QStringLiteral("showHidden"))->click();
            withHidden = listed();
            auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("Dir1"));
            for (int i = 0; i < tree->currentItem()->childCount(); ++i)
                folders << tree->currentItem()->child(i)->text(0);
            writeFile("texts/new.txt", "c");
            (void)QTest::qWaitFor([&] { return listed().contains(QStringLiteral("new.txt")); }, 5000);
            afterNewFile = listed();
            return int(QDialog::Rejected);
        });
        child<QAbstractButton>("Command70")->click(); // 导入
        QCOMPARE(before, QStringList {QStringLiteral("shown.txt")});
        QCOMPARE(withHidden, (QStringList {QStringLiteral(".hidden.txt"), QStringLiteral("shown.txt")}));
        QCOMPARE(folders, QStringList {QStringLiteral(".hidden-folder")});
        QCOMPARE(afterNewFile,
                 (QStringList {QStringLiteral(".hidden.txt"), QStringLiteral("new.txt"), QStringLiteral("shown.txt")}));
    }

    // A folder that cannot be read says so instead of showing as empty.
    void fileDialogTellsOfAnUnreadableFolder()
    {
        start();
        QDir folder(m_fixture->dir.path());
        QVERIFY(folder.mkpath(QStringLiteral("closed")));
        const QString closed = folder.filePath(QStringLiteral("closed"));
        QVERIFY(QFile::setPermissions(closed, QFileDevice::WriteOwner));
        if (QFileInfo(closed).isReadable()) {
            QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("every folder can be read by this user (root)");
        }
        QString shown;
        m_fixture->dialogRunner.setHandler([&](QDialog &dialog) {
            static_cast<TextFileDialog &>(dialog).browser().setFolder(closed);
            shown = dialog.findChild<QListWidget *>(QStringLiteral("File1"))->item(0)->text();
            return int(QDialog::Rejected);
        });
        child<QAbstractButton>("Command70")->click();
        QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(shown, FileBrowser::unreadableFolderText());
    }

    // 输出 does not stay lit once its menu has closed with the pointer elsewhere.
    void exportButtonLetGoAfterItsMenu()
    {
        start();
        auto *button = child<QToolButton>("Command18");
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        button->setAttribute(Qt::WA_UnderMouse, true); // the pointer over it, as for its click
        button->click();
        auto *menu = m_program->window().findChild<QMenu *>(QStringLiteral("shuchu"));
        QTRY_VERIFY(menu->isVisible());
        QCursor::setPos(menu->mapToGlobal(menu->rect().center()));
        menu->hide();
        QVERIFY(!button->testAttribute(Qt::WA_UnderMouse));
    }

    // The dialogs the window runs have a close box, neither minimise nor maximise.
    void dialogsHaveNoMinimiseOrMaximise()
    {
        start();
        QStringList seen;
        m_fixture->dialogRunner.setHandler([&seen](QDialog &dialog) {
            const Qt::WindowFlags flags = dialog.windowFlags();
            if (!flags.testAnyFlags(Qt::WindowMinMaxButtonsHint) && flags.testFlag(Qt::WindowCloseButtonHint)
                && flags.testFlag(Qt::CustomizeWindowHint))
                seen << dialog.objectName();
            return int(QDialog::Rejected);
        });
        child<QAbstractButton>("Command70")->click(); // 导入: Form9
        child<QAbstractButton>("Command19")->click(); // 设置
        child<QAbstractButton>("Command5")->click(); // 升级
        QCOMPARE(seen, m_fixture->dialogRunner.ran());
        QCOMPARE(seen.size(), 3);
    }

    void fileNamedOnTheCommandLine()
    {
        start(writeFile("opened.txt", QStringLiteral("中").toUtf8()));
        QCOMPARE(child<QTextEdit>("Text1")->toPlainText(), QStringLiteral("中"));
        QVERIFY(m_fixture->messageBoxes.shown().isEmpty());
    }

    void missingFileNamedOnTheCommandLine()
    {
        start(m_fixture->dir.filePath(QStringLiteral("no-such-file.txt")));
        QCOMPARE(child<QTextEdit>("Text1")->toPlainText(), QString());
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
        QVERIFY(m_fixture->messageBoxes.shown().front().text.contains(QStringLiteral("no-such-file.txt")));
    }
};

QTEST_MAIN(DocumentWiringTest)
#include "DocumentWiringTest.moc"
