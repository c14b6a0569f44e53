/*
 * Tests importIntoPage, which replaces the whole content of a QTextEdit with a plain-text or RTF
 * file. Its inputs are fixtures from the test data folder plus files copied or generated in a
 * temporary folder. The fake message boxes collect what the import reports, and a QSignalSpy on
 * textChanged counts how often the box changes. Two tests read from a FIFO whose content a
 * zero-delay timer writes, or never writes, while the import runs the event loop; a Strip stands
 * in for the window's progress bar and stop button through a GuiExportHost. The rule
 * ImportReading::keepsFormats is also tested on its own with table data.
 */
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/documents/TextFile.h"
#include "gui/documents/GuiExportHost.h"
#include "gui/documents/ImportIntoPage.h"
#include "gui/documents/ImportReading.h"
#include "support/FakeMessageBoxes.h"

// The import into a page's box, from the fixtures of tests/data/documents.
class ImportIntoPageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by all tests; init clears it so each test sees only its own messages.
    FakeMessageBoxes m_messages;

    // YYX_TEST_DATA_DIR is a string literal joined at compile time with the documents subfolder.
    static QString fixture(const QString &name) { return QStringLiteral(YYX_TEST_DATA_DIR "/documents/") + name; }

    // Copies a fixture under another name so the tests can check that the extension does not
    // decide the format. The old target is removed first because QFile::copy does not overwrite an
    // existing file.
    QString copyAs(const QString &fixtureName, const QString &name)
    {
        const QString target = m_dir.filePath(name);
        QFile::remove(target);
        QFile::copy(fixture(fixtureName), target);
        return target;
    }

    // A cursor's charFormat is the format of the character before its position, so placing it one
    // past the start of the match reads the format of the match's first character.
    static QTextCharFormat formatAt(QTextEdit &box, const QString &text)
    {
        QTextCursor cursor = box.document()->find(text);
        QTextCursor inside(box.document());
        inside.setPosition(cursor.selectionStart() + 1);
        return inside.charFormat();
    }

    // The progress strip and 停止, as the window has them.
    struct Strip
    {
        // Members are built in declaration order, so the three widgets already exist when host is
        // given pointers to them. fill is a child of progress and is deleted with it.
        QFrame progress;
        QFrame *fill = new QFrame(&progress);
        QWidget stop;
        GuiExportHost host {{&progress, fill, &stop}};
        Strip()
        {
            // The bar gets a width for the fill to grow in, and both widgets start hidden so a
            // test can see the host show them and hide them again.
            progress.resize(400, 20);
            progress.hide();
            stop.hide();
        }
    };

    // mkfifo fails if the path exists, hence the remove first. Without the FIFO the reading tests
    // cannot run at all, so qFatal stops the whole run.
    QString fifo(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            qFatal("no FIFO");
        return path;
    }

private slots:
    void init() { m_messages.clear(); }

    void textFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        // The UTF-16 rows end with a character outside the Basic Multilingual Plane, so they also
        // cover surrogate pairs.
        const QString lines = QStringLiteral("我是中国人。\n银行 hángháng\n");
        QTest::newRow("UTF-8") << "text/utf8.txt" << lines;
        QTest::newRow("UTF-8 with mark") << "text/utf8-bom.txt" << lines;
        QTest::newRow("GBK") << "text/gbk.txt" << lines;
        QTest::newRow("UTF-16") << "text/utf16le.txt" << lines + "𠀀";
        QTest::newRow("UTF-16 big-endian") << "text/utf16be.txt" << lines + "𠀀";
        QTest::newRow("Windows RTF") << "rtf/windows-gbk.rtf" << QStringLiteral("我是中国人。\n银行 Arial 文字");
        QTest::newRow("LibreOffice RTF") << "rtf/libreoffice-plain.rtf"
                                         << QStringLiteral("中文 pinyin 𠀀 question? {brace} back\\slash\n第二行 ā é");
    }

    void textFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QTextEdit box;
        // Old text in the box makes a replacement, rather than an append, visible in the
        // comparison.
        box.setPlainText(QStringLiteral("old"));
        QSignalSpy changed(&box, &QTextEdit::textChanged);
        QVERIFY(importIntoPage(fixture(file), box, m_messages, nullptr));
        QCOMPARE(box.toPlainText(), text);
        QCOMPARE(changed.count(), 1); // the box's change handling runs once
        QVERIFY(m_messages.shown().isEmpty());
    }

    void rtfKeepsItsFormatting()
    {
        QTextEdit box;
        QVERIFY(importIntoPage(fixture(QStringLiteral("rtf/windows-gbk.rtf")), box, m_messages, nullptr));
        const QTextCharFormat bank = formatAt(box, QStringLiteral("银行"));
        QCOMPARE(bank.fontWeight(), int(QFont::Bold));
        QCOMPARE(bank.fontFamilies().toStringList(), QStringList {QStringLiteral("宋体")});
        QCOMPARE(bank.fontPointSize(), 12.0);
        const QTextCharFormat arial = formatAt(box, QStringLiteral("Arial"));
        QCOMPARE(arial.fontFamilies().toStringList(), QStringList {QStringLiteral("Arial")});
        QCOMPARE(arial.fontPointSize(), 10.0);
        QCOMPARE(arial.foreground().color(), QColor(255, 0, 0));
        QVERIFY(arial.fontWeight() != int(QFont::Bold));
    }

    // RTF is known by the content, not the name.
    void rtfByContent()
    {
        QTextEdit box;
        // An RTF fixture saved as named.txt is still read as RTF, and a plain-text fixture saved
        // as named.rtf is still read as text.
        QVERIFY(importIntoPage(copyAs(QStringLiteral("rtf/ansicpg-gbk.rtf"), QStringLiteral("named.txt")), box,
                               m_messages, nullptr));
        QCOMPARE(box.toPlainText(), QStringLiteral("中文 《》"));
        QVERIFY(importIntoPage(copyAs(QStringLiteral("text/utf8.txt"), QStringLiteral("named.rtf")), box, m_messages,
                               nullptr));
        QCOMPARE(box.toPlainText(), QStringLiteral("我是中国人。\n银行 hángháng\n"));
    }

    // Bad input: a clear message naming the file and the reason, the box as it was.
    void badInput_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        // Each reason is matched as a substring of the message, whose wording includes byte
        // positions. The missing-file row gives no reason to match, so only the file's path is
        // checked for it.
        QTest::newRow("binary") << "text/binary.txt"
                                << "不是文本文件（第 6 字节是空字符）";
        QTest::newRow("neither UTF-8 nor GBK") << "text/neither.txt"
                                               << "既不是 UTF-8 也不是 GBK 编码的文本（第 11 字节无效）";
        QTest::newRow("truncated RTF") << "rtf/truncated.rtf"
                                       << "RTF 文件不完整";
        QTest::newRow("RTF nested too deep") << "rtf/too-deep.rtf"
                                             << "嵌套超过 500 层";
        QTest::newRow("missing file") << "text/no-such-file.txt"
                                      << "";
        QTest::newRow("a folder") << "text"
                                  << "这是一个文件夹";
    }

    void badInput()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QTextEdit box;
        box.setPlainText(QStringLiteral("kept"));
        // The document is marked unmodified so the later isModified check shows that a failed
        // import leaves it untouched.
        box.document()->setModified(false);
        QSignalSpy changed(&box, &QTextEdit::textChanged);
        QVERIFY(!importIntoPage(fixture(file), box, m_messages, nullptr));
        QCOMPARE(box.toPlainText(), QStringLiteral("kept"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!box.document()->isModified());
        QCOMPARE(m_messages.shown().size(), 1);
        const FakeMessageBoxes::Shown shown = m_messages.shown()[0];
        QCOMPARE(shown.title, QStringLiteral("错误"));
        QCOMPARE(shown.icon, MessageBoxes::Icon::Error);
        // The message names the file with native separators, so the expected path is converted the
        // same way.
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(fixture(file))), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
    }

    void fileOver64MegabytesIsNotRead()
    {
        const QString path = m_dir.filePath(QStringLiteral("huge.txt"));
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // The file is one byte over TextFile::kMaxBytes; the message must name the 64 MB limit.
        QVERIFY(huge.resize(TextFile::kMaxBytes + 1)); // sparse: takes no room on the disk
        huge.close();
        QTextEdit box;
        box.setPlainText(QStringLiteral("kept"));
        QVERIFY(!importIntoPage(path, box, m_messages, nullptr));
        QCOMPARE(box.toPlainText(), QStringLiteral("kept"));
        QCOMPARE(m_messages.shown().size(), 1);
        QVERIFY(m_messages.shown()[0].text.contains(QStringLiteral("64 MB")));
    }

    // The box keeps its own font where the RTF gives none, and loses the old text's
    // formatting and undo history.
    void replacesTheWholeContent()
    {
        QTextEdit box;
        QFont font = box.font();
        font.setPointSize(21);
        // The document gets a 21-point default font, then bold old text. After the import the bold
        // must be gone and the size still 21, taken from the default.
        box.document()->setDefaultFont(font);
        box.setHtml(QStringLiteral("<b>old bold</b>"));
        const QString file = m_dir.filePath(QStringLiteral("plain.rtf"));
        {
            QFile rtf(file);
            QVERIFY(rtf.open(QIODevice::WriteOnly));
            // A minimal RTF with no font table and no size, so everything but the text comes from
            // the box.
            rtf.write("{\\rtf1 new\\par second}");
        }
        QVERIFY(importIntoPage(file, box, m_messages, nullptr));
        QCOMPARE(box.toPlainText(), QStringLiteral("new\nsecond"));
        QCOMPARE(box.document()->blockCount(), 2);
        const QTextCharFormat format = formatAt(box, QStringLiteral("new"));
        QVERIFY(format.fontWeight() != int(QFont::Bold));
        // resolve fills the properties the imported format leaves unset from the document's
        // default font, giving 21 points.
        QCOMPARE(QFontInfo(format.font().resolve(box.document()->defaultFont())).pointSize(), 21);
        // The import also leaves no undo history, so the old content cannot be restored with undo.
        QVERIFY(!box.document()->isUndoAvailable());
    }

    // A box that has its own document once keeps working through further imports, and the
    // box's change comes once per import, with the whole new content.
    void importsOneAfterAnother()
    {
        QTextEdit box;
        QSignalSpy changes(&box, &QTextEdit::textChanged);
        // Each of the three imports must add exactly one textChanged, so the count equals the
        // import number.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(importIntoPage(fixture(QStringLiteral("rtf/windows-gbk.rtf")), box, m_messages, nullptr));
            QCOMPARE(changes.size(), i + 1);
        }
        // Typing after repeated imports shows the box still edits its current document.
        box.insertPlainText(QStringLiteral("打字"));
        QVERIFY(box.toPlainText().contains(QStringLiteral("打字")));
    }

    // While the file is read, the window's events run: here the file is a FIFO whose
    // content only an event of the window writes, so the import can end only if they do.
    // The strip shows meanwhile and is hidden again after.
    void windowAnswersWhileReading()
    {
        Strip strip;
        const QString path = fifo(QStringLiteral("answered.rtf"));
        // A non-blocking write-only open of a FIFO fails while no reader has it open, and a
        // blocking one would wait; opening read-write succeeds at once. It also keeps a writer
        // present, so the reader sees no end of file until close.
        const int writer = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(writer >= 0);
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936 ";
        // 2000 groups alternate bold and italic, each holding one two-byte character in code page
        // 936, giving 1000 pairs of characters.
        for (int i = 0; i < 2000; ++i)
            rtf += i % 2 ? "{\\i \\'ba\\'ba}" : "{\\b \\'d6\\'d0}";
        rtf += "}";
        bool stripShown = false;
        // A zero-delay timer runs only when the event loop does, so it fires inside importIntoPage
        // only if the import processes events while waiting. It records whether the strip is
        // showing, then writes everything and closes the writer so the reader reaches end of file.
        QTimer::singleShot(0, [&] {
            stripShown = !strip.progress.isHidden() && !strip.stop.isHidden();
            QCOMPARE(::write(writer, rtf.constData(), size_t(rtf.size())), ssize_t(rtf.size()));
            ::close(writer);
        });
        QTextEdit box;
        QVERIFY(importIntoPage(path, box, m_messages, nullptr, &strip.host));
        QVERIFY(stripShown);
        // Once the import returns, both the bar and the stop button must be hidden again.
        QVERIFY(strip.progress.isHidden() && strip.stop.isHidden());
        QCOMPARE(box.toPlainText(), QStringLiteral("中汉").repeated(1000));
        QCOMPARE(formatAt(box, QStringLiteral("中")).fontWeight(), int(QFont::Bold));
        QVERIFY(formatAt(box, QStringLiteral("汉")).fontItalic());
    }

    void keepsFormats_data()
    {
        // The rows pin the limits: up to 20000 ranges are kept at any density. Beyond that, one
        // range per 20 characters (50000 in 1000000) still keeps them, while one per 19 (50000 in
        // 950000) does not.
        QTest::addColumn<qsizetype>("ranges");
        QTest::addColumn<qsizetype>("characters");
        QTest::addColumn<bool>("kept");
        QTest::newRow("few, however dense") << qsizetype(20000) << qsizetype(20000) << true;
        QTest::newRow("one more than few, dense") << qsizetype(20001) << qsizetype(40000) << false;
        QTest::newRow("many over a long text") << qsizetype(50000) << qsizetype(1000000) << true;
        QTest::newRow("one in nineteen characters") << qsizetype(50000) << qsizetype(950000) << false;
        QTest::newRow("the alternating 50 MB document") << qsizetype(2352920) << qsizetype(4705840) << false;
    }

    void keepsFormats()
    {
        QFETCH(qsizetype, ranges);
        QFETCH(qsizetype, characters);
        QTEST(ImportReading::keepsFormats(ranges, characters), "kept");
    }

    // An RTF of more formats than the box can lay out while the window answers comes in
    // as its text, with a message that says why.
    void tooManyFormatsComeAsText()
    {
        // 30000 groups give 30000 ranges over 30000 characters, past both limits in keepsFormats,
        // so the formatting is dropped and the text is kept.
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936 ";
        for (int i = 0; i < 30000; ++i)
            rtf += i % 2 ? "{\\i \\'ba\\'ba}" : "{\\b \\'d6\\'d0}";
        rtf += "}";
        const QString path = m_dir.filePath(QStringLiteral("many-formats.rtf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(rtf);
        }
        QTextEdit box;
        QVERIFY(importIntoPage(path, box, m_messages, nullptr));
        QCOMPARE(box.toPlainText(), QStringLiteral("中汉").repeated(15000));
        QTextCursor cursor(box.document());
        cursor.setPosition(1);
        // Position 1 reads the first character, which the RTF makes bold, so a non-bold format
        // shows that the formatting was dropped.
        QVERIFY(cursor.charFormat().fontWeight() != int(QFont::Bold));
        QCOMPARE(m_messages.shown().size(), 1);
        // An Information icon, not Error, because the import still succeeds; the message carries
        // the count of 30000.
        QCOMPARE(m_messages.shown()[0].icon, MessageBoxes::Icon::Information);
        QVERIFY2(m_messages.shown()[0].text.contains(QStringLiteral("30000")), qPrintable(m_messages.shown()[0].text));
    }

    // 停止 during the reading ends the import at once: the box stays as it was, with no
    // message, and nothing waits for the reading thread.
    void stopLeavesTheBoxAlone()
    {
        Strip strip;
        const QString path = fifo(QStringLiteral("never.rtf"));
        const int writer = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(writer >= 0);
        // Nothing ever writes to this FIFO, so the read can only end through the stop that the
        // timer sends from the event loop during the import.
        QTimer::singleShot(0, [&] { strip.host.stop(); });
        QTextEdit box;
        box.setPlainText(QStringLiteral("kept"));
        // A stopped import reports failure, shows no message and keeps the old text.
        QVERIFY(!importIntoPage(path, box, m_messages, nullptr, &strip.host));
        QCOMPARE(box.toPlainText(), QStringLiteral("kept"));
        QCOMPARE(m_messages.shown().size(), 0);
        // The reading thread sees the end of the FIFO and throws its work away.
        ::close(writer);
    }
};

QTEST_MAIN(ImportIntoPageTest)
#include "ImportIntoPageTest.moc"
