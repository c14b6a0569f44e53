/*
 * Checks the file-name rules used when saving and exporting: completing a name typed in a save
 * dialog with the chosen entry's extension and reading the format back from the finished path,
 * joining a folder with a name, and giving a page path an .htm extension. Each check is
 * table-driven: a _data slot lists named rows, and the slot of the same name fetches each row and
 * compares the result of one call with the expected value.
 */
#include <QtTest>

#include "core/documents/FileNameRules.h"

class FileNameRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // A name already ending in .txt or .rtf, in any letter case, is kept as typed, and its format
    // follows that extension rather than the entry. "a.doc" gains the entry's extension, while
    // "a.txt.bak" is left as typed and takes the entry's format, because only the last extension
    // decides.
    void saveDialogAddsTheEntrysExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DocumentFormatId>("entry");
        QTest::addColumn<QString>("result");
        QTest::addColumn<DocumentFormatId>("format");
        using F = DocumentFormatId;
        QTest::newRow("bare name, text entry") << "abc" << F::Text << "abc.txt" << F::Text;
        QTest::newRow("bare name, RTF entry") << "abc" << F::Rtf << "abc.rtf" << F::Rtf;
        QTest::newRow(".txt from the RTF entry") << "a.txt" << F::Rtf << "a.txt" << F::Text;
        QTest::newRow(".rtf from the text entry") << "a.rtf" << F::Text << "a.rtf" << F::Rtf;
        QTest::newRow("upper case .TXT") << "a.TXT" << F::Text << "a.TXT" << F::Text;
        QTest::newRow("upper case .Rtf") << "a.Rtf" << F::Text << "a.Rtf" << F::Rtf;
        QTest::newRow(".txt inside, text entry") << "a.txt.bak" << F::Text << "a.txt.bak" << F::Text;
        QTest::newRow(".txt inside, RTF entry") << "a.txt.bak" << F::Rtf << "a.txt.bak" << F::Rtf;
        QTest::newRow("other extension") << "a.doc" << F::Rtf << "a.doc.rtf" << F::Rtf;
    }

    void saveDialogAddsTheEntrysExtension()
    {
        QFETCH(QString, name);
        QFETCH(DocumentFormatId, entry);
        QFETCH(QString, result);
        QFETCH(DocumentFormatId, format);
        const DocumentFormat &entryFormat = DocumentFormats::of(entry);
        const QString completed = FileNameRules::withEntryExtension(name, entryFormat);
        QCOMPARE(completed, result);
        // The completed name is checked again under a folder so that the format used to save
        // matches the name the user ends up with; the entry's format is passed in for names whose
        // extension settles nothing.
        QCOMPARE(FileNameRules::formatOfPath("/home/li/" + completed, entryFormat).id, format);
    }

    // A folder that already ends in a separator gets no second one, an absolute name ignores the
    // folder, and a relative name with its own subfolder is placed under the folder.
    void folderAndName_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("folder") << "/home/li"
                                << "a.txt"
                                << "/home/li/a.txt";
        QTest::newRow("drive root") << "/"
                                    << "a.txt"
                                    << "/a.txt";
        QTest::newRow("folder with separator") << "/media/usb/"
                                               << "a.txt"
                                               << "/media/usb/a.txt";
        QTest::newRow("absolute name") << "/home/li"
                                       << "/tmp/a.txt"
                                       << "/tmp/a.txt";
        QTest::newRow("name in a subfolder") << "/home/li"
                                             << "docs/a.txt"
                                             << "/home/li/docs/a.txt";
    }

    void folderAndName()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(FileNameRules::joinFolder(folder, name), path);
    }

    // Only .htm and .html in any case count as page extensions, and only at the very end of the
    // file name: a folder named x.htm, an .htm before another extension, and .htmx all still get
    // .htm appended.
    void pageFileExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::newRow("bare") << "/home/li/page"
                              << "/home/li/page.htm";
        QTest::newRow(".htm") << "/home/li/page.htm"
                              << "/home/li/page.htm";
        QTest::newRow(".html") << "/home/li/page.html"
                               << "/home/li/page.html";
        QTest::newRow(".HTM") << "/home/li/page.HTM"
                              << "/home/li/page.HTM";
        QTest::newRow("folder named x.htm") << "/home/x.htm/page"
                                            << "/home/x.htm/page.htm";
        QTest::newRow(".htm inside the name") << "/home/li/a.htm.bak"
                                              << "/home/li/a.htm.bak.htm";
        QTest::newRow(".htmx") << "/home/li/a.htmx"
                               << "/home/li/a.htmx.htm";
    }

    void pageFileExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, result);
        QCOMPARE(FileNameRules::withHtmExtension(path), result);
    }
};

QTEST_GUILESS_MAIN(FileNameRulesTest)
#include "FileNameRulesTest.moc"
