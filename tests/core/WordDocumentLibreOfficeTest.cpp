#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/documents/DocumentExport.h"
#include "support/RecordingExportHost.h"

// The .docx as another word processor reads it: LibreOffice reads each phonetic guide, a
// ruby or a field, as a ruby (base and text) and keeps the text around it. LibreOffice
// (libreoffice-writer-nogui, listed in scripts/debian-test-packages.txt) is needed only by
// this test; without it the test is skipped, except on CI, where it fails.
class WordDocumentLibreOfficeTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};
    QTemporaryDir m_dir;
    QString m_soffice;

    QString write(const char *name, const QString &text, const WordDocumentSettings &settings)
    {
        RecordingExportHost host;
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(DocumentExport::wordDocument(m_dictionary, text, settings, host).docx);
        return path;
    }

    // The paragraphs of a flat ODT file: text as it stands, a ruby as ⟨base|text⟩.
    static QStringList paragraphs(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("cannot read ") + path};
        const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
        const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
        QXmlStreamReader reader(&file);
        QStringList result;
        bool inBody = false;
        int depth = 0; // inside a paragraph of the body
        QString *target = nullptr;
        QString base;
        QString ruby;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                if (reader.namespaceUri() == officeNs && reader.name() == u"text")
                    inBody = true;
                if (!inBody)
                    continue;
                if (reader.namespaceUri() == textNs && reader.name() == u"p") {
                    result << QString();
                    target = &result.last();
                    ++depth;
                } else if (depth > 0 && reader.name() == u"ruby-base") {
                    base.clear();
                    target = &base;
                } else if (depth > 0 && reader.name() == u"ruby-text") {
                    ruby.clear();
                    target = &ruby;
                } else if (depth > 0 && reader.name() == u"s") {
                    const int count = reader.attributes().value(textNs, QStringLiteral("c")).toInt();
                    *target += QString(qMax(count, 1), u' ');
                } else if (depth > 0 && reader.name() == u"tab") {
                    *target += u'\t';
                }
            } else if (reader.isEndElement() && depth > 0) {
                if (reader.name() == u"p") {
                    --depth;
                    target = nullptr;
                } else if (reader.name() == u"ruby") {
                    result.last() += u'⟨' + base + u'|' + ruby + u'⟩';
                    target = &result.last();
                }
            } else if (reader.isCharacters() && depth > 0 && target) {
                *target += reader.text();
            }
        }
        if (reader.hasError())
            return {reader.errorString()};
        return result;
    }

private slots:
    void initTestCase()
    {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_soffice.isEmpty()) {
            if (qEnvironmentVariable("CI") == u"true")
                QFAIL("soffice is not installed; scripts/test.sh installs it from scripts/debian-test-packages.txt");
            QSKIP("soffice is not installed (Debian package libreoffice-writer-nogui)");
        }
        QVERIFY(m_dir.isValid());
    }

    void fieldsBecomeRubies()
    {
        WordDocumentSettings above;
        WordDocumentSettings below;
        below.arrangement = WordDocumentSettings::Arrangement::CharactersAbove;
        // A quote and a backslash in the font name must not break the field.
        below.pinyinFont = QStringLiteral("My \"Font\"\\Bold");
        const QString text = QStringLiteral("(1) 天\r\n银行中\r\n{兙}😀 A，ā<&>\t好");
        const QStringList inputs {write("above.docx", text, above), write("below.docx", text, below)};

        QProcess soffice;
        // A profile of its own, so that a LibreOffice the user runs is not disturbed.
        const QString profile = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString();
        soffice.start(m_soffice,
                      QStringList {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                                   QStringLiteral("--convert-to"), QStringLiteral("fodt"), QStringLiteral("--outdir"),
                                   m_dir.path()}
                          + inputs);
        QVERIFY(soffice.waitForFinished(240000));
        QCOMPARE(soffice.exitCode(), 0);

        // Two guides in a row are parted by an ideographic space.
        QCOMPARE(paragraphs(m_dir.filePath(QStringLiteral("above.fodt"))),
                 (QStringList {QStringLiteral("(1) ⟨天|tiān⟩"), QStringLiteral("⟨银|yín⟩\u3000⟨行|hánɡ⟩\u3000⟨中|zhōnɡ⟩"),
                               QStringLiteral("{兙}😀 A，ā<&>\t⟨好|hǎo⟩")}));
        QCOMPARE(paragraphs(m_dir.filePath(QStringLiteral("below.fodt"))),
                 (QStringList {QStringLiteral("(1) ⟨tiān|天⟩"), QStringLiteral("⟨yín|银⟩\u3000⟨hánɡ|行⟩\u3000⟨zhōnɡ|中⟩"),
                               QStringLiteral("{兙}😀 A，ā<&>\t⟨hǎo|好⟩")}));
    }
};

QTEST_GUILESS_MAIN(WordDocumentLibreOfficeTest)
#include "WordDocumentLibreOfficeTest.moc"
