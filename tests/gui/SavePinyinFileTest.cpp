/*
 * Exercises savePinyinFile on a QPlainTextEdit filled as the conversion leaves it. It covers GBK
 * and UTF-8 text, RTF read back by RtfReader and by importIntoPage, the choice of format by the
 * file's final extension, and failed saves. Each test fills a box, saves it through save, which
 * wraps the box in a PinyinBoxContent, and compares the bytes on disk with the messages m_messages
 * recorded. init clears those messages before every test so the counts start at zero. The failure
 * tests also check that no new file appears and that an old file survives unchanged.
 */
#include <csignal>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "core/documents/RtfReader.h"
#include "gui/documents/ImportIntoPage.h"
#include "gui/documents/PinyinBoxContent.h"
#include "gui/documents/SavePinyinFile.h"
#include "gui/shell/DesignFonts.h"
#include "support/FakeMessageBoxes.h"

// The export of the pinyin box text2 as plain text and as RTF.
class SavePinyinFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by all tests and cleared in init, so each test sees only the messages its own save
    // produced.
    FakeMessageBoxes m_messages;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array, so the failure shows up in the byte
        // comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A pinyin box as the conversion leaves it: plain text in the box's default font.
    static void fill(QPlainTextEdit &box, const QString &text)
    {
        box.document()->setDefaultFont(DesignFonts::song(12));
        box.setPlainText(text);
    }

    // Returns what savePinyinFile returns; the entry's format is passed, but
    // formatByTheFinalExtension shows the extension can override it.
    bool save(const QPlainTextEdit &box, const QString &file, DocumentFormatId entry,
              TextFile::Choice encoding = TextFile::Choice::Utf8)
    {
        const PinyinBoxContent pinyin(box, Layout::FullPinyin);
        return savePinyinFile(pinyin, file, DocumentFormats::of(entry), encoding, m_messages, nullptr);
    }

private slots:
    void init() { m_messages.clear(); }

    // GBK as chosen: as the text files of a Chinese Windows.
    void textIsGbkWithCrLfByteForByte_data()
    {
        // In GBK every line, the last included, ends in CR LF.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one line") << QStringLiteral("wǒ shì zhōnɡ ɡuó rén。")
                                  << QByteArray("w\xA8\xAF sh\xA8\xAC zh\xA8\xAD"
                                                "n\xA8\xC0 \xA8\xC0u\xA8\xAE r\xA8\xA6n\xA1\xA3\r\n");
        QTest::newRow("lines") << QStringLiteral("我wǒ\n\n是shì")
                               << QByteArray("\xCE\xD2w\xA8\xAF\r\n\r\n\xCA\xC7sh\xA8\xAC\r\n");
        // Even an empty box writes one line end.
        QTest::newRow("empty box") << QString() << QByteArray("\r\n");
    }

    void textIsGbkWithCrLfByteForByte()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QPlainTextEdit box;
        fill(box, text);
        const QString file = path(QStringLiteral("pinyin.txt"));
        QVERIFY(save(box, file, DocumentFormatId::Text, TextFile::Choice::Gbk));
        QCOMPARE(contents(file), bytes);
        QVERIFY(m_messages.shown().isEmpty());

        // Read back by the import.
        QTextEdit back;
        QVERIFY(importIntoPage(file, back, m_messages, nullptr));
        // The file's final CR LF comes back from the import as one trailing newline.
        QCOMPARE(back.toPlainText(), text + "\n");
    }

    // UTF-8 keeps every character; GBK writes "?" for each it lacks and says how many.
    void textBeyondGbk_data()
    {
        QTest::addColumn<bool>("gbk");
        QTest::addColumn<QByteArray>("bytes");
        // UTF-8 ends its line with LF alone, unlike the CR LF of the GBK row.
        QTest::newRow("UTF-8") << false << QStringLiteral("한 𠀀 hán\n").toUtf8();
        QTest::newRow("GBK") << true << QByteArray("? ? h\xA8\xA2n\r\n");
    }

    void textBeyondGbk()
    {
        QFETCH(bool, gbk);
        QFETCH(QByteArray, bytes);
        QPlainTextEdit box;
        fill(box, QStringLiteral("한 𠀀 hán"));
        const QString file = path(QStringLiteral("wide.txt"));
        QVERIFY(save(box, file, DocumentFormatId::Text, gbk ? TextFile::Choice::Gbk : TextFile::Choice::Utf8));
        QCOMPARE(contents(file), bytes);
        if (!gbk) {
            QVERIFY(m_messages.shown().isEmpty());
            return;
        }
        QCOMPARE(m_messages.shown().size(), 1);
        QCOMPARE(m_messages.shown()[0].icon, MessageBoxes::Icon::Information);
        // Two characters are missing, 한 and 𠀀, so the count is 2; 𠀀 counts once though QString
        // holds it as two UTF-16 units.
        QVERIFY(m_messages.shown()[0].text.contains(QStringLiteral(" 2 个")));
        QVERIFY(m_messages.shown()[0].text.contains(QStringLiteral("UTF-8")));
        // The path in the message uses the platform's separators, hence toNativeSeparators.
        QVERIFY(m_messages.shown()[0].text.contains(QDir::toNativeSeparators(file)));
    }

    // The RTF keeps the text, braces, backslash and a character beyond the BMP, in the
    // box's font and size as they are shown.
    void rtfReadsBack()
    {
        QPlainTextEdit box;
        const QString text = QStringLiteral("{ } \\ 𠀀\nzhōnɡ ɡuó");
        fill(box, text);
        const QString file = path(QStringLiteral("pinyin.rtf"));
        QVERIFY(save(box, file, DocumentFormatId::Rtf));
        const RtfReader::Result back = RtfReader::read(contents(file));
        QVERIFY(back.ok());
        QCOMPARE(back.document.plainText(), text);
        const QFontInfo shown(box.document()->defaultFont());
        for (const RichParagraph &paragraph : back.document.paragraphs) {
            for (const TextRun &run : paragraph.runs) {
                QCOMPARE(run.format.fontFamily, shown.family());
                // Every run of every paragraph must carry the resolved family and point size; a
                // run in any other font fails.
                QCOMPARE(run.format.pointSize, shown.pointSizeF());
            }
        }
        // And the import puts it into a box as it was.
        QTextEdit imported;
        QVERIFY(importIntoPage(file, imported, m_messages, nullptr));
        QCOMPARE(imported.toPlainText(), text);
    }

    void formatByTheFinalExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DocumentFormatId>("entry");
        QTest::addColumn<bool>("rtf");
        // A final extension of .txt or .rtf, in any case, decides the format whatever entry was
        // used; for any other extension, such as .bak, the entry decides.
        QTest::newRow("a.txt from the RTF entry") << "a.txt" << DocumentFormatId::Rtf << false;
        QTest::newRow("a.TXT from the text entry") << "a.TXT" << DocumentFormatId::Text << false;
        QTest::newRow("a.Rtf from the text entry") << "a.Rtf" << DocumentFormatId::Text << true;
        QTest::newRow("a.txt.bak from the text entry") << "a.txt.bak" << DocumentFormatId::Text << false;
        QTest::newRow("a.txt.bak from the RTF entry") << "a.txt.bak" << DocumentFormatId::Rtf << true;
    }

    void formatByTheFinalExtension()
    {
        QFETCH(QString, name);
        QFETCH(DocumentFormatId, entry);
        QFETCH(bool, rtf);
        QPlainTextEdit box;
        fill(box, QStringLiteral("pīn"));
        QVERIFY(save(box, path(name), entry));
        // Only an RTF file starts with {\rtf1, so this prefix tells the two formats apart.
        QCOMPARE(contents(path(name)).startsWith("{\\rtf1"), rtf);
    }

    void missingFolderIsNamed()
    {
        QPlainTextEdit box;
        fill(box, QStringLiteral("pīn"));
        const QString file = path(QStringLiteral("no-such-folder/a.txt"));
        // The save fails because the folder does not exist; it is not created for the file.
        QVERIFY(!save(box, file, DocumentFormatId::Text));
        QCOMPARE(m_messages.shown().size(), 1);
        // Exactly one error message, with this title, naming the file.
        QCOMPARE(m_messages.shown()[0].title, QStringLiteral("错误"));
        QCOMPARE(m_messages.shown()[0].icon, MessageBoxes::Icon::Error);
        QVERIFY(m_messages.shown()[0].text.contains(QDir::toNativeSeparators(file)));
        QVERIFY(!QFile::exists(file));
    }

    // A write that fails half-way (here: the file-size limit of the process, which holds
    // for root too) leaves the file that was there whole.
    void failedWriteKeepsTheOldFile()
    {
        const QString file = path(QStringLiteral("kept.txt"));
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old pinyin\r\n");
        }
        QPlainTextEdit box;
        // 100000 characters go far past the 4096-byte limit set below, so the write fails
        // part-way.
        fill(box, QString(100000, QLatin1Char('a')));

        std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails instead of ending the test
        rlimit before {};
        // The limit in force is kept so it can be restored after the save.
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        rlimit small = before;
        // Only the soft limit is lowered, which the process may raise again up to the hard limit,
        // so the restore below works without privileges.
        small.rlim_cur = 4096;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const bool saved = save(box, file, DocumentFormatId::Text);
        // Restored before any check, so a failing QVERIFY cannot leave the small limit in place
        // for later tests.
        setrlimit(RLIMIT_FSIZE, &before);

        QVERIFY(!saved);
        QCOMPARE(contents(file), QByteArray("old pinyin\r\n"));
        QCOMPARE(m_messages.shown().size(), 1);
        QVERIFY(m_messages.shown()[0].text.contains(QDir::toNativeSeparators(file)));
        // Exactly one file whose name contains kept remains, hidden files included, so no other
        // such file is left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("kept")).size(), 1);
    }
};

QTEST_MAIN(SavePinyinFileTest)
#include "SavePinyinFileTest.moc"
