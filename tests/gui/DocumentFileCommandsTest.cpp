/*
 * Tests DocumentFileCommands outside the main window: wiring() hands it fake window dialogs, fake
 * message boxes, a pinyin box, a temporary option file, the current layout and fake volumes. Its
 * dialog runner records each dialog as "objectName: caption" in m_ran and lets m_user act in it
 * before returning the dialog's result, so with m_user empty a dialog ends unconfirmed. HOME
 * points at a temporary home holding texts/lesson.TXT, and init resets the option file, layout,
 * record, messages and user between tests, so a remembered encoding or queued answer never carries
 * over. Dialogs are driven through object names such as Text1 and Command1.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/documents/RtfReader.h"
#include "core/settings/Settings.h"
#include "gui/documents/DocumentFileCommands.h"
#include "gui/documents/FileBrowser.h"
#include "gui/documents/HtmlFileDialog.h"
#include "gui/documents/OutputMenu.h"
#include "gui/documents/TextFileDialog.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeVolumes.h"
#include "support/FakeWindowDialogs.h"
#include "support/TemporaryOptionFile.h"

// Lets Layout serve as a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(Layout)

// The file commands as the main window will use them: the dialog is run by a stand-in
// for the window's runDialog, which drives it as a user would.
class DocumentFileCommandsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeVolumes m_volumes;
    FakeMessageBoxes m_messages;
    // The box whose text the save commands write.
    QPlainTextEdit m_pinyinBox;
    // Removed in init, so each test starts without saved choices such as the text encoding.
    TemporaryOptionFile m_options;
    // Reached through the layout callback only when a save asks for it, so a test can set it after
    // the commands are made.
    Layout m_layout = Layout::FullPinyin; // of the conversion that filled the pinyin box
    QStringList m_ran; // "objectName: caption" of every dialog run
    // Read when a dialog runs, not when wiring() is called, so a test may set it after building
    // the commands.
    std::function<void(QDialog &)> m_user; // what the user does in the dialog

    QString home() const { return m_dir.filePath(QStringLiteral("home")); }

    FakeWindowDialogs m_dialogs;

    DocumentFileCommands::Services wiring()
    {
        // Replaces the fake's runner on each wiring() call; the result is whatever the user's
        // clicks left, Rejected when nothing was clicked.
        m_dialogs.run = [this](QDialog &dialog) {
            m_ran << dialog.objectName() + ": " + dialog.windowTitle();
            if (m_user)
                m_user(dialog);
            return dialog.result();
        };
        // The layout goes in as a callback, so each save sees m_layout as it is then.
        return {m_dialogs, m_messages, m_pinyinBox, m_options.ini(), [this] { return m_layout; }, &m_volumes};
    }

    // The user types a name and presses Command1.
    static std::function<void(QDialog &)> types(const QString &name)
    {
        // Text1 takes a name relative to the dialog's folder or a full path; Command1 confirms it.
        return [name](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(name);
            dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        };
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("home/texts")));
        // With HOME set, QDir::homePath(), and with it the commands' first folder, is this
        // temporary home.
        qputenv("HOME", home().toLocal8Bit());
        // The home is also the one volume the fake knows.
        m_volumes.add(home());
        QFile text(QDir(home()).filePath(QStringLiteral("texts/lesson.TXT")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("\xD2\xF8\xD0\xD0"); // 银行 in GBK
    }

    void init()
    {
        QFile::remove(m_options.path());
        m_layout = Layout::FullPinyin;
        m_ran.clear();
        m_messages.clear();
        m_user = nullptr;
    }

    void importFillsTheBoxGiven()
    {
        DocumentFileCommands commands(wiring());
        // Before any dialog is confirmed, the start folder is the home.
        QCOMPARE(commands.startFolder(), home());
        QTextEdit box;
        // A path relative to the start folder, with an upper-case extension.
        m_user = types(QStringLiteral("texts/lesson.TXT"));
        QVERIFY(commands.importInto(box));
        QCOMPARE(m_ran, QStringList {QStringLiteral("Form9: 将txt、rtf文件导入到音韵星中!")});
        // The GBK bytes of the file come into the box as 银行.
        QCOMPARE(box.toPlainText(), QStringLiteral("银行"));
        m_user = nullptr; // the user closes the dialog
        // The design-texts import runs the same Form9 under its own caption and returns false when
        // nothing is confirmed.
        QVERIFY(!commands.importWithDesignTexts(box));
        QCOMPARE(m_ran.last(), QStringLiteral("Form9: 导入文本"));
    }

    // With the window's strip and 停止, the import shows the strip while it reads, and
    // 停止 ends it with the box as it was. The file is a FIFO, which gives its content
    // only when an event of the window writes it.
    void importShowsTheStripAndStops()
    {
        QFrame strip;
        // The fill is a child of the strip as in the window; the strip is 400 wide and starts
        // hidden, like 停止.
        auto *fill = new QFrame(&strip);
        strip.resize(400, 20);
        strip.hide();
        QPushButton stop;
        stop.hide();
        DocumentFileCommands::Services services = wiring();
        // Only with task set do the commands get a strip and 停止 to show while reading.
        services.task = {&strip, fill, &stop};
        DocumentFileCommands commands(services);
        const QByteArray fifo = QFile::encodeName(m_dir.filePath(QStringLiteral("reading.txt")));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        // Opening read-write and non-blocking gives the FIFO a writer without waiting for a
        // reader, so the import can open it at once and finds no data until something is written.
        const int writer = ::open(fifo.constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(writer >= 0);

        QTextEdit box;
        box.setPlainText(QStringLiteral("kept"));
        bool stripShown = false;
        // Runs only once the import lets the event loop turn while it waits, which is when the
        // strip and 停止 must be on screen.
        QTimer::singleShot(0, [&] {
            stripShown = !strip.isHidden() && !stop.isHidden();
            // A second import meanwhile does nothing.
            QVERIFY(!commands.importFile(QFile::decodeName(fifo), box));
            stop.click();
        });
        // Stopped, the import returns false, leaves the box with its old text and shows no
        // message.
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
            // Written and closed from an event during the import, so it gets the bytes and then
            // the end of the file; these UTF-8 bytes must come out as 银行.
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
            // The user moves the browser into texts before confirming, so the folder remembered is
            // texts, not the home.
            form9.browser().setFolder(QDir(QDir::homePath()).filePath(QStringLiteral("texts")));
            types(QStringLiteral("lesson.TXT"))(dialog);
        };
        QVERIFY(commands.importInto(box));
        QCOMPARE(commands.startFolder(), QDir(home()).filePath(QStringLiteral("texts")));
        QString folderShown;
        // Only notes the folder the save dialog opened in; the save is left unconfirmed.
        m_user = [&folderShown](QDialog &dialog) { folderShown = static_cast<TextFileDialog &>(dialog).folder(); };
        commands.savePinyin(DocumentFormats::of(DocumentFormatId::Text));
        QCOMPARE(folderShown, QDir(home()).filePath(QStringLiteral("texts")));
        // The htm dialog follows the same remembered folder.
        QCOMPARE(commands.htmlFileDialog().folder(), folderShown);
    }

    void saveWritesThePinyinBox_data()
    {
        QTest::addColumn<DocumentFormatId>("entry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("rtf");
        // Typed without an extension, each file gets the one of its format.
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
        // RTF is read back to plain text; the text file must be UTF-8 ending in a single \n.
        if (rtf)
            QCOMPARE(RtfReader::read(bytes).document.plainText(), QStringLiteral("yín hánɡ"));
        else
            QCOMPARE(bytes, QStringLiteral("yín hánɡ\n").toUtf8());
    }

    // A text file is UTF-8 unless GBK is chosen; the choice is kept for the next save. The
    // RTF save offers none.
    void textEncodingIsChosenAndRemembered()
    {
        m_pinyinBox.setPlainText(QStringLiteral("hánɡ 한"));
        DocumentFileCommands commands(wiring());
        QStringList offered;
        QString chosen = QStringLiteral("GBK");
        m_user = [&](QDialog &dialog) {
            auto *box = dialog.findChild<QComboBox *>(QStringLiteral("encodingBox"));
            QVERIFY(box);
            offered.clear();
            // Each item is cut before its full-width bracket, leaving only the encoding's name;
            // the current text is added last.
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i).left(box->itemText(i).indexOf(QChar(u'（')));
            offered << box->currentText().left(box->currentText().indexOf(QChar(u'（')));
            // Chosen by leading text, so the bracketed part of the item does not matter.
            box->setCurrentIndex(box->findText(chosen, Qt::MatchStartsWith));
            types(QStringLiteral("chosen"))(dialog);
        };
        const QString path = QDir(home()).filePath(QStringLiteral("chosen.txt"));
        QVERIFY(commands.savePinyin(DocumentFormats::of(DocumentFormatId::Text)));
        QCOMPARE(offered, (QStringList {"UTF-8", "GBK", "UTF-8"})); // the items, then the one shown
        QFile gbk(path);
        QVERIFY(gbk.open(QIODevice::ReadOnly));
        // In GBK the one character it cannot hold becomes "?", and the line ends in \r\n.
        QCOMPARE(gbk.readAll(), QByteArray("h\xA8\xA2n\xA8\xC0 ?\r\n"));
        QCOMPARE(m_options.ini().read(Settings::textEncoding), QStringLiteral("GBK"));
        // The one "?" is told, with the file.
        QCOMPARE(m_messages.shown().size(), 1);
        QVERIFY(m_messages.shown()[0].text.contains(QStringLiteral(" 1 个")));
        QVERIFY(m_messages.shown()[0].text.contains(QDir::toNativeSeparators(path)));

        // Offered again as chosen last; UTF-8 chosen keeps every character.
        m_messages.clear();
        chosen = QStringLiteral("UTF-8");
        // chosen.txt now exists, so the save asks to replace it, and Ok is queued for that.
        m_messages.queueAnswer(MessageBoxes::Answer::Ok); // replace the file
        QVERIFY(commands.savePinyin(DocumentFormats::of(DocumentFormatId::Text)));
        QCOMPARE(offered.last(), QStringLiteral("GBK"));
        QFile utf8(path);
        QVERIFY(utf8.open(QIODevice::ReadOnly));
        // UTF-8 keeps the whole line and ends in \n only.
        QCOMPARE(utf8.readAll(), QStringLiteral("hánɡ 한\n").toUtf8());
        QCOMPARE(m_options.ini().read(Settings::textEncoding), QStringLiteral("UTF-8"));

        bool rtfOffers = true;
        m_user = [&rtfOffers](QDialog &dialog) {
            rtfOffers = dialog.findChild<QComboBox *>(QStringLiteral("encodingBox")) != nullptr;
        };
        // The RTF dialog is left unconfirmed; only whether it had the combo box matters.
        commands.savePinyin(DocumentFormats::of(DocumentFormatId::Rtf));
        QVERIFY(!rtfOffers);
    }

    // The RTF of the above/below layout keeps its line pairs on a page that holds them;
    // the box's other layouts are plain paragraphs.
    void rtfOfAboveBelowKeepsLinePairs_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<bool>("kept");
        QTest::newRow("above/below") << Layout::AboveBelow << true;
        QTest::newRow("per character") << Layout::PerCharacter << false;
    }

    void rtfOfAboveBelowKeepsLinePairs()
    {
        QFETCH(Layout, layout);
        QFETCH(bool, kept);
        m_layout = layout;
        // A pinyin line over a character line, the kind of pair the above/below RTF keeps
        // together.
        m_pinyinBox.setPlainText(QStringLiteral("yín hánɡ\n 银   行"));
        DocumentFileCommands commands(wiring());
        m_user = types(QStringLiteral("pairs.rtf"));
        QVERIFY(commands.savePinyin(DocumentFormats::of(DocumentFormatId::Rtf)));
        QFile written(QDir(home()).filePath(QStringLiteral("pairs.rtf")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // \keepn keeps a paragraph with the next one and \paperw sets the paper width; both appear
        // only for above/below.
        QCOMPARE(bytes.contains("\\keepn"), kept);
        QCOMPARE(bytes.contains("\\paperw"), kept);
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
        // Cancel answers the question to replace kept.txt, so savePinyin returns false.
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
        // Set on the first dialog; the next call must return the same object, still holding 20.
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
        // The four entries in order, by object name and by caption.
        QCOMPARE(names, (QStringList {"wenben", "rtf", "doc", "htm"}));
        QCOMPARE(captions,
                 (QStringList {"输出为文本文件(*.txt)", "输出为文本文件(*.rtf)", "输出为word文件(*.doc)",
                               "输出为htm文件(*.htm)"}));
        // An entry's click names its format.
        QSignalSpy chosen(&menu, &OutputMenu::formatChosen);
        // The htm entry is the fourth action and emits formatChosen once with HtmlPage.
        menu.entry(DocumentFormatId::HtmlPage)->trigger();
        QCOMPARE(menu.entry(DocumentFormatId::HtmlPage), menu.actions()[3]);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].value<DocumentFormatId>(), DocumentFormatId::HtmlPage);
    }
};

QTEST_MAIN(DocumentFileCommandsTest)
#include "DocumentFileCommandsTest.moc"
