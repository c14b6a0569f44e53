/*
 * Saves a pinyin box holding braces, a backslash, a character beyond the BMP, tone-marked pinyin
 * and Chinese as RTF, then has a headless LibreOffice convert that file twice: to UTF-8 text and
 * to flat OpenDocument. initTestCase must find the soffice program first. convert runs it into the
 * temporary folder. spansOf walks the OpenDocument XML once, resolving each span's style through
 * the font-face and style tables gathered earlier in the same pass. The text read back must equal
 * the box's text, and every span must carry the family and point size that the box's default font
 * resolves to.
 */
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QHash>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "gui/documents/PinyinBoxContent.h"
#include "gui/documents/SavePinyinFile.h"
#include "gui/shell/DesignFonts.h"
#include "support/FakeMessageBoxes.h"

// The RTF export read back by a word processor: LibreOffice without a display converts
// the file to plain text and to a flat OpenDocument file, whose text, font and size must
// be the pinyin box's. scripts/test.sh installs LibreOffice (libreoffice-writer-nogui);
// without it the test is skipped, except in CI, where it fails.
class RtfExportLibreOfficeTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the LibreOffice program found by initTestCase; while it stays empty the test is
    // skipped, or fails in CI.
    QString m_soffice;

    // Converts the file to the format in the folder; returns the converted file's path.
    QString convert(const QString &file, const QString &format, const QString &extension)
    {
        QProcess process;
        // A profile of its own, so that a LibreOffice the user has open is not disturbed.
        const QString profile = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString();
        process.start(m_soffice,
                      {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                       QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), m_dir.path(), file});
        // An empty path means the process did not finish within 90 seconds or exited non-zero, so
        // callers check isEmpty; the existence of the output file is not checked here.
        if (!process.waitForFinished(90000) || process.exitCode() != 0)
            return {};
        // LibreOffice names the output after the input's complete base name, so export.rtf
        // converted with extension txt becomes export.txt in the same temporary folder.
        return QDir(m_dir.path()).filePath(QFileInfo(file).completeBaseName() + "." + extension);
    }

    // One text:span of the OpenDocument: its collected characters and the Latin and Asian families
    // and sizes its style gives; a field stays empty when the style lacks that property.
    struct Span
    {
        QString text;
        QString font; // Latin text
        QString asianFont;
        QString size;
        QString asianSize;
    };

    // The spans of a flat OpenDocument text with the font and size their styles give.
    static QList<Span> spansOf(const QByteArray &fodt)
    {
        QHash<QString, QString> families; // font-face name -> family
        QHash<QString, QHash<QString, QString>> styles; // style name -> text properties
        QList<Span> spans;
        QXmlStreamReader xml(fodt);
        QString style;
        QString spanStyle;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const QXmlStreamAttributes a = xml.attributes();
                if (xml.qualifiedName() == QLatin1String("style:font-face")) {
                    QString family = a.value(QLatin1String("svg:font-family")).toString();
                    // Families containing spaces are quoted in svg:font-family, so 'A B' becomes A
                    // B and can be compared with QFontInfo::family.
                    family.remove(QLatin1Char('\''));
                    families.insert(a.value(QLatin1String("style:name")).toString(), family);
                } else if (xml.qualifiedName() == QLatin1String("style:style")) {
                    // Remembered so that the style:text-properties child that follows files its
                    // attributes under this style's name.
                    style = a.value(QLatin1String("style:name")).toString();
                } else if (xml.qualifiedName() == QLatin1String("style:text-properties")) {
                    // Every attribute is kept under its qualified name, so the lookups below use
                    // prefixed keys such as fo:font-size.
                    for (const QXmlStreamAttribute &attribute : a)
                        styles[style].insert(attribute.qualifiedName().toString(), attribute.value().toString());
                } else if (xml.qualifiedName() == QLatin1String("text:span")) {
                    spanStyle = a.value(QLatin1String("text:style-name")).toString();
                    // Only styles read earlier in the stream are seen; an unknown name yields an
                    // empty property set, leaving all four fields empty so the comparisons fail.
                    const auto &p = styles[spanStyle];
                    spans.append({QString(), families.value(p.value(QStringLiteral("style:font-name"))),
                                  families.value(p.value(QStringLiteral("style:font-name-asian"))),
                                  p.value(QStringLiteral("fo:font-size")),
                                  p.value(QStringLiteral("style:font-size-asian"))});
                }
            } else if (xml.isCharacters() && !spanStyle.isEmpty() && !spans.isEmpty()) {
                spans.last().text += xml.text();
            } else if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("text:span")) {
                // Cleared at the span's end so that text after it does not join the last span.
                spanStyle.clear();
            }
        }
        return spans;
    }

private slots:
    void initTestCase()
    {
        // soffice is tried first, then libreoffice, whichever is on PATH.
        for (const char *name : {"soffice", "libreoffice"}) {
            m_soffice = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!m_soffice.isEmpty())
                break;
        }
        if (m_soffice.isEmpty()) {
            // With CI set to true a missing LibreOffice fails the run instead of passing unnoticed
            // as a skip.
            if (qgetenv("CI") == "true")
                QFAIL("LibreOffice (soffice) is not on PATH; scripts/test.sh installs libreoffice-writer-nogui");
            QSKIP("LibreOffice (soffice) is not on PATH: install libreoffice-writer-nogui or run scripts/test.sh");
        }
    }

    void wordProcessorReadsTheExport()
    {
        QPlainTextEdit box;
        box.document()->setDefaultFont(DesignFonts::song(12));
        // RTF's special characters {, } and \, a character outside the BMP (a surrogate pair in
        // QString) and a line break test the export's escaping and paragraph breaks.
        const QString text = QStringLiteral("{ } \\ 𠀀\nwǒ shì zhōnɡ ɡuó rén。中文");
        box.setPlainText(text);
        FakeMessageBoxes messages;
        const QString file = m_dir.filePath(QStringLiteral("export.rtf"));
        const PinyinBoxContent pinyin(box, Layout::FullPinyin);
        QVERIFY(savePinyinFile(pinyin, file, DocumentFormats::of(DocumentFormatId::Rtf), TextFile::Choice::Utf8,
                               messages, nullptr));

        // The filter string asks for the text export with UTF-8 output.
        const QString txt = convert(file, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
        QVERIFY2(!txt.isEmpty(), "LibreOffice did not convert the file to text");
        QFile converted(txt);
        QVERIFY(converted.open(QIODevice::ReadOnly));
        QString readBack = QString::fromUtf8(converted.readAll());
        // The text filter may add a byte order mark, CR LF line ends and a final line break; all
        // three are dropped so only the content is compared.
        readBack.remove(QChar(0xFEFF));
        readBack.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (readBack.endsWith(QLatin1Char('\n')))
            readBack.chop(1);
        QCOMPARE(readBack, text);

        const QString fodt = convert(file, QStringLiteral("fodt"), QStringLiteral("fodt"));
        QVERIFY2(!fodt.isEmpty(), "LibreOffice did not convert the file to OpenDocument");
        QFile document(fodt);
        QVERIFY(document.open(QIODevice::ReadOnly));
        const QList<Span> spans = spansOf(document.readAll());
        QVERIFY(!spans.isEmpty());
        // QFontInfo gives the family and size the font resolved to on this machine, which is what
        // the spans must show.
        const QFontInfo shown(box.document()->defaultFont());
        // QString::number prints 12.0 as 12, so a 12-point font is compared as 12pt, the form
        // fo:font-size takes.
        const QString size = QString::number(shown.pointSizeF()) + "pt";
        QString spanText;
        for (const Span &span : spans) {
            QCOMPARE(span.font, shown.family());
            QCOMPARE(span.asianFont, shown.family());
            QCOMPARE(span.size, size);
            QCOMPARE(span.asianSize, size);
            spanText += span.text;
        }
        // The line break falls between paragraphs, not inside a span, so the joined span text is
        // the box's text without its newline.
        QCOMPARE(spanText, QString(text).remove(QLatin1Char('\n')));
    }
};

QTEST_MAIN(RtfExportLibreOfficeTest)
#include "RtfExportLibreOfficeTest.moc"
