#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>

#include "core/conversion/AboveBelowWriter.h"
#include "core/documents/DocxPackage.h"
#include "core/documents/WordDocumentWriter.h"
#include "core/documents/RtfReader.h"
#include "support/PdfFonts.h"
#include "support/RenderedLayout.h"

// The exports as a reader sees them printed: the converter writes the Word document (pinyin
// above, characters above) and the above/below layout as RTF, LibreOffice prints the three
// to PDF in one run, and the PDF's text boxes are measured. Every character has its
// syllable's centre within a quarter of its width of its own; no two syllables of a row
// come closer than a tenth of a character's width; every character stands on the row next
// to its syllable's, on the same page; no character is drawn in a Japanese face.
//
// LibreOffice sees the fontconfig file the package installs (packaging/fontconfig) through
// a configuration of the test's own that includes the system's: nothing is installed.
// It needs soffice (libreoffice-writer-nogui) and pdftotext (poppler-utils), both in
// scripts/debian-test-packages.txt; without them the test is skipped, except on CI, where
// it fails.
class DocumentRenderingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_soffice;

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    static bool convert(const QStringList &arguments)
    {
        QProcess converter;
        converter.start(QStringLiteral(YYX_CONVERTER), arguments);
        return converter.waitForFinished(60000) && converter.exitCode() == 0;
    }

    static QByteArray documentXml(const QString &docx)
    {
        QuaZip zip(docx);
        if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("word/document.xml")))
            return {};
        QuaZipFile file(&zip);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void verifyLayout(const QString &pdf, const GuideStreams &streams, bool inNoto = true)
    {
        QString error;
        const QList<PdfWord> words = pdfWords(pdf, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const RenderedGeometry geometry = measureLayout(words, streams);
        const QString problems = geometry.problems.join(QStringLiteral("\n  "));
        qInfo("%s: %d characters, largest offset %.2f pt (%.2f of a width)", qPrintable(QFileInfo(pdf).fileName()),
              geometry.links, geometry.largestOffset, geometry.largestOffsetShare);
        QVERIFY(geometry.links > 50);
        QVERIFY2(geometry.missing == 0 && geometry.offCentre == 0 && geometry.touching == 0 && geometry.broken == 0,
                 qPrintable(QStringLiteral("\n  ") + problems));

        const PdfFontReport fonts = pdfFontReport(pdf);
        QVERIFY2(fonts.japanese.isEmpty(), qPrintable(fonts.japanese.join(QStringLiteral(", "))));
        // The glyphs were looked at: the hanzi are in a Noto face, whose name tells nothing.
        if (inNoto)
            QVERIFY2(fonts.chineseCharacters > 0, qPrintable(fonts.fonts.join(QStringLiteral(", "))));
    }

private slots:
    void initTestCase()
    {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        const bool pdftotext = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
        if (m_soffice.isEmpty() || !pdftotext) {
            if (qEnvironmentVariable("CI") == u"true")
                QFAIL("soffice or pdftotext is missing; scripts/test.sh installs them from "
                      "scripts/debian-test-packages.txt");
            QSKIP("soffice (libreoffice-writer-nogui) or pdftotext (poppler-utils) is not installed");
        }
        QVERIFY(m_dir.isValid());

        const QString text = QStringLiteral(YYX_TEST_DATA_DIR "/documents/rendering/sample.txt");
        QVERIFY(convert({QStringLiteral("--to"), QStringLiteral("docx"), text, QStringLiteral("-o"), path("above.docx")}));
        QVERIFY(convert({QStringLiteral("--to"), QStringLiteral("docx"), QStringLiteral("--arrangement"),
                         QStringLiteral("1"), text, QStringLiteral("-o"), path("below.docx")}));
        QVERIFY(convert({QStringLiteral("--to"), QStringLiteral("rtf"), QStringLiteral("--layout"),
                         QStringLiteral("above"), text, QStringLiteral("-o"), path("above-below.rtf")}));
        // A control: Chinese text marked as Japanese, which a Noto CJK face draws in its
        // Japanese forms whatever its name.
        QFile japanese(path("japanese.docx"));
        QVERIFY(japanese.open(QIODevice::WriteOnly));
        {
            DocxPackage package(japanese);
            QIODevice *document = package.beginDocument();
            QVERIFY(document);
            document->write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:document "
                            "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p>"
                            "<w:r><w:t>" + QStringLiteral("直骨角海画").toUtf8() + "</w:t></w:r></w:p></w:body></w:document>");
            WordDocumentSettings settings;
            QVERIFY(package.finish(WordDocumentWriter::stylesXml(settings).replace("zh-CN", "ja-JP")));
        }
        japanese.close();

        // The system's fontconfig and the package's file, as if it were installed.
        QFile fonts(path("fonts.conf"));
        QVERIFY(fonts.open(QIODevice::WriteOnly));
        fonts.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                    "<fontconfig>\n  <include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
                    "  <include ignore_missing=\"no\">" YYX_FONTCONFIG_ALIASES "</include>\n</fontconfig>\n");
        fonts.close();

        QProcess soffice;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), path("fonts.conf"));
        soffice.setProcessEnvironment(environment);
        // A profile of its own, so that a LibreOffice the user runs is not disturbed.
        const QString profile = QUrl::fromLocalFile(path("profile")).toString();
        soffice.start(m_soffice, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                                  QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                  m_dir.path(), path("above.docx"), path("below.docx"), path("above-below.rtf"),
                                  path("japanese.docx")});
        QVERIFY(soffice.waitForFinished(240000));
        QCOMPARE(soffice.exitCode(), 0);
    }

    void wordDocumentPinyinAbove()
    {
        const GuideStreams streams = guideStreamsOfDocumentXml(documentXml(path("above.docx")));
        QVERIFY(!streams.links.isEmpty() && !streams.links.first().characterAbove);
        verifyLayout(path("above.pdf"), streams);
    }

    void wordDocumentCharactersAbove()
    {
        const GuideStreams streams = guideStreamsOfDocumentXml(documentXml(path("below.docx")));
        QVERIFY(!streams.links.isEmpty() && streams.links.first().characterAbove);
        verifyLayout(path("below.pdf"), streams);
    }

    void aboveBelowRtf()
    {
        QFile rtf(path("above-below.rtf"));
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        const RtfReader::Result read = RtfReader::read(rtf.readAll());
        QVERIFY(read.ok());
        const QStringList lines = read.document.plainText().split(u'\n');
        // Unifont draws the whole file.
        verifyLayout(path("above-below.pdf"), guideStreamsOfLinePairs(lines, &AboveBelowWriter::columns), false);
    }

    // The face check sees Japanese forms although the face's name in the PDF is that of
    // every Noto CJK face of its weight.
    void japaneseFaceIsSeen()
    {
        const PdfFontReport fonts = pdfFontReport(path("japanese.pdf"));
        QVERIFY2(!fonts.japanese.isEmpty(), qPrintable(fonts.fonts.join(QStringLiteral(", "))));
        QVERIFY(fonts.japanese.first().contains(QStringLiteral(" CJK JP (")));
    }

    // The checks themselves find what they look for, on boxes made up for them: 中 and 文
    // under syllables that touch, 文 a third of its width off its syllable's centre, 人 on
    // the next page.
    void measuringSeesFaults()
    {
        GuideStreams streams;
        streams.upper = {QStringLiteral("zhōnɡ"), QStringLiteral("wén"), QStringLiteral("rén")};
        streams.lower = {QStringLiteral("中"), QStringLiteral("文"), QStringLiteral("人")};
        streams.links = {{0, 0, false}, {1, 1, false}, {2, 2, false}};
        const QList<PdfWord> words = {
            {0, 10, 0, 40, 10, QStringLiteral("zhōnɡ")}, {0, 40.5, 0, 60, 10, QStringLiteral("wén")},
            {0, 18, 12, 32, 24, QStringLiteral("中")},   {0, 39.5, 12, 53.5, 24, QStringLiteral("文")},
            {1, 10, 0, 30, 10, QStringLiteral("rén")},   {2, 13, 40, 27, 52, QStringLiteral("人")},
        };
        const RenderedGeometry geometry = measureLayout(words, streams);
        QCOMPARE(geometry.links, 3);
        QCOMPARE(geometry.missing, 0);
        QCOMPARE(geometry.touching, 1);
        QCOMPARE(geometry.offCentre, 1);
        QCOMPARE(geometry.broken, 1);
        QCOMPARE(geometry.largestOffset, 3.75);
    }
};

QTEST_GUILESS_MAIN(DocumentRenderingTest)
#include "DocumentRenderingTest.moc"
