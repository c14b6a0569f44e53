#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "app/Program.h"
#include "core/text/GbkCodec.h"
#include "gui/shell/MainWindow.h"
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
            QCOMPARE(child<QTextEdit>("text2")->toPlainText(), QStringLiteral("zhōnɡ wén"));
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
        auto *menu = m_program->window().findChild<QMenu *>(QStringLiteral("shuchu"));
        QVERIFY(menu);
        menu->findChild<QAction *>(QStringLiteral("wenben"))->trigger();
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The box's text in GBK with CR LF lines, and one more CR LF ending the file.
        QCOMPARE(saved.readAll(), GbkCodec::encode(u"zhōnɡ wén\r\n yín hánɡ\r\n"));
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
