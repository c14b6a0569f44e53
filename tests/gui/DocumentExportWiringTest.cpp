/*
 * Drives the htm and doc entries of the 输出 menu through a whole Program built on a ShellFixture,
 * whose fake dialog runner, message boxes and URL opener stand in for the user and the desktop.
 * Each test sets up the fixture's options, calls start(), fills Text1 and triggers an entry, then
 * checks the files written, the messages shown, the URLs opened and whether the strip picProgress
 * and 停止 (Command3) are hidden again. FillWatcher turns each resize of the fill picFill into a
 * callback, so a test can act in the middle of an export: stop it, close the window or ask for
 * other work. Written pages are compared with what DocumentExport::htmlPage gives for the same
 * text, and .docx files are read back through their word/document.xml.
 */
#include <functional>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextEdit>
#include <QtTest>

#include "app/Program.h"
#include "core/documents/DocumentExport.h"
#include "core/documents/ExportHost.h"
#include "gui/documents/DocumentExportCommands.h"
#include "gui/shell/MainWindow.h"
#include "support/Controls.h"
#include "support/DocumentXml.h"
#include "support/ShellFixture.h"
#include "support/ZipParts.h"

namespace {

// Calls back whenever the red fill of the progress strip changes its width: the test's
// view of the export's progress.
class FillWatcher final : public QObject
{
public:
    // Installs itself as an event filter on the fill, so every resize reaches onWidth while the
    // watcher lives; destroying the watcher removes the filter, which is why tests keep it in a
    // block around a single trigger.
    FillWatcher(QWidget &fill, std::function<void(int width)> onWidth)
        : m_onWidth(std::move(onWidth))
    {
        fill.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only Resize events are passed on, with the new width taken from the event itself.
        if (event->type() == QEvent::Resize)
            m_onWidth(static_cast<QResizeEvent *>(event)->size().width());
        // The base filter answers last, so the event is never swallowed and the fill still resizes
        // as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> m_onWidth;
};

// The name the doc export gives its document in the documents folder when it is free; later ones
// get (2), (3) and so on, as wordDocumentNumbered checks.
const QString kWordFile = QStringLiteral("音韵星导出文档.docx");

} // namespace

// The htm and doc entries of 输出 put together by the program: Form15 and the web page,
// the Word document in the documents folder, the strip and 停止 during the walk.
class DocumentExportWiringTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    // Made anew by start() in each test, and dropped in cleanup before the fixture whose services
    // it was given.
    std::unique_ptr<Program> m_program;
    // The documents folder inside the fixture's folder; init only names it, so it exists only once
    // an export or a test creates it.
    QString m_documents;

    // Looks a control up by object name under the main window through the support helper
    // control<T>.
    template <typename T> T *child(const char *name) const { return control<T>(m_program->window(), name); }

    // Fires the action with object name entry (htm or doc here) inside the window's 输出 menu,
    // shuchu, just as choosing it from the menu would.
    void trigger(const char *entry) const
    {
        child<QMenu>("shuchu")->findChild<QAction *>(QLatin1String(entry))->trigger();
    }

    // Tests that change the option file do so before calling this.
    void start()
    {
        m_program = std::make_unique<Program>(m_fixture->services(), Program::SpeakerFactory(),
                                              m_fixture->dir.filePath(QStringLiteral("kolu.conf")));
        m_program->start();
        // Pointed at m_documents, so every doc export in these tests lands in the fixture's
        // Documents folder, where the checks look.
        m_program->documentExports().setDocumentsFolder(m_documents);
    }

    // Text1 is the box whose text both exports take.
    void setChineseText(const QString &text) const { child<QTextEdit>("Text1")->setPlainText(text); }

    // Form15 is answered with a page path and a per-row text, then 保存 is pressed.
    void answerForm15(const QString &path, const QString &perRow = QStringLiteral("17"))
    {
        // The handler returns dialog.result(), so the runner reports what the click left; when
        // path already exists, 保存 first asks whether to replace it, and the test answers through
        // messageBoxes.
        m_fixture->dialogRunner.setHandler([path, perRow](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(perRow);
            dialog.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(path);
            dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            return dialog.result();
        });
    }

    // Reads the name box Text1 of the Form15 dialog kept under the window; the tests expect it
    // empty after a finished, failed or stopped htm export.
    QString form15Name() const
    {
        return m_program->window()
            .findChild<QDialog *>(QStringLiteral("Form15"))
            ->findChild<QLineEdit *>(QStringLiteral("Text1"))
            ->text();
    }

    // The reference page: the same dictionary, text and per-row number passed straight to
    // DocumentExport::htmlPage with a default ExportHost, so a page written through the menu must
    // equal it byte for byte.
    QByteArray corePage(const QString &text, double perRow) const
    {
        ExportHost quiet;
        return DocumentExport::htmlPage(m_program->dictionary(), text, perRow, quiet).value();
    }

    // An unreadable file gives an empty array, so a missing file fails the comparisons instead of
    // stopping the test.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString documentPath(const QString &name = kWordFile) const { return QDir(m_documents).filePath(name); }

    // Unzips the .docx and parses only word/document.xml; a missing entry reaches readDocumentXml
    // as empty bytes, and the tests check the error field it fills.
    static DocumentText documentText(const QString &path)
    {
        return readDocumentXml(zipParts(readFile(path)).value(QStringLiteral("word/document.xml")));
    }

    // Clicks 停止 once the fill has passed half the strip, and notes what showed then.
    struct StopHalfWay
    {
        // Set by the first call past half way; later resizes then return at once, so 停止 is clicked
        // a single time.
        bool clicked = false;
        // Whether the strip and 停止 were visible at the moment of the click, read before the click
        // could hide them.
        bool stripShown = false;
        bool stopShown = false;
    };
    // The returned watcher keeps a reference to seen, so seen must outlive it; every caller
    // declares seen before the watcher.
    std::unique_ptr<FillWatcher> stopHalfWay(StopHalfWay &seen) const
    {
        auto *strip = child<QFrame>("picProgress");
        auto *stop = child<QPushButton>("Command3");
        return std::make_unique<FillWatcher>(*child<QFrame>("picFill"), [strip, stop, &seen](int width) {
            // Half the strip's contents width is the mark: with contents 300 pixels wide, a fill
            // of 149 is ignored and the first resize to 150 or more clicks 停止.
            if (seen.clicked || width < strip->contentsRect().width() / 2)
                return;
            seen.clicked = true;
            seen.stripShown = strip->isVisible();
            seen.stopShown = stop->isVisible();
            stop->click();
        });
    }

private slots:
    void init()
    {
        // A fresh fixture per test, whose option file starts with 启动=1 in [其他].
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->putOptionFile(QStringLiteral("[其他]\n启动=1\n"));
        m_documents = m_fixture->dir.filePath(QStringLiteral("Documents"));
    }

    void cleanup()
    {
        // The Program goes first, since it was built from the fixture's services.
        m_program.reset();
        m_fixture.reset();
    }

    // The page of the core written where Form15 says, after ReleaseTopmost; OK in the
    // offer opens it.
    void htmlPage_data()
    {
        // The answer queued for the offer to open the written page; only Ok leads to the URL
        // opener.
        QTest::addColumn<MessageBoxes::Answer>("answer");
        QTest::newRow("open it") << MessageBoxes::Answer::Ok;
        QTest::newRow("leave it") << MessageBoxes::Answer::Cancel;
    }

    void htmlPage()
    {
        QFETCH(MessageBoxes::Answer, answer);
        start();
        // Check2 makes the window topmost, checked here so the later check shows the export
        // released it.
        child<QCheckBox>("Check2")->click();
        QVERIFY(m_program->window().isTopmost());
        // The \n typed here reaches the core as \r\n, as the comparison with corePage below shows,
        // and <&> must come out exactly as the core writes it.
        setChineseText(QStringLiteral("银行\n中 <&>"));
        const QString path = m_fixture->dir.filePath(QStringLiteral("page.htm"));
        answerForm15(path);
        // Queued before the trigger because the offer is shown during the export, inside
        // trigger().
        m_fixture->messageBoxes.queueAnswer(answer);
        trigger("htm");

        QVERIFY(!m_program->window().isTopmost());
        QCOMPARE(m_fixture->dialogRunner.ran(), QStringList {QStringLiteral("Form15")});
        const QByteArray page = readFile(path);
        QCOMPARE(page, corePage(QStringLiteral("银行\r\n中 <&>"), 17));
        // 17 per row gives a width of 765 in the page, 45 for each place in a row.
        QVERIFY(page.contains("width=' 765'"));
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
        const FakeMessageBoxes::Shown offer = m_fixture->messageBoxes.shown().front();
        QCOMPARE(offer.title, QStringLiteral("拼音输出"));
        QCOMPARE(offer.text, QStringLiteral("音韵星已为你将拼音成功输出到：%1！你现在要打开此文件吗?").arg(path));
        QCOMPARE(offer.icon, MessageBoxes::Icon::Warning);
        QCOMPARE(offer.buttons, MessageBoxes::Buttons::OkCancel);
        const QList<QUrl> opened =
            answer == MessageBoxes::Answer::Ok ? QList {QUrl::fromLocalFile(path)} : QList<QUrl>();
        QCOMPARE(m_fixture->urlOpener.opened(), opened);
        // Form15's name box is emptied once the page is saved.
        QCOMPARE(form15Name(), QString());
        // The strip and 停止 are hidden again once the export ends.
        QVERIFY(child<QFrame>("picProgress")->isHidden());
        QVERIFY(child<QPushButton>("Command3")->isHidden());
    }

    // The per-row text as Form15 leaves it: "0" is refused there and becomes 17.
    void htmlPerRow_data()
    {
        QTest::addColumn<QString>("perRow");
        QTest::addColumn<double>("number");
        QTest::addColumn<QByteArray>("width");
        // Widths are 45 per place: "0" falls back to 17 and gives 765, 2.5 gives 112.5, and the
        // leading 5 of "5 per row" gives 225.
        QTest::newRow("0") << "0" << 17.0 << QByteArray("width=' 765'");
        QTest::newRow("2.5") << "2.5" << 2.5 << QByteArray("width=' 112.5'");
        QTest::newRow("5 per row") << "5 per row" << 5.0 << QByteArray("width=' 225'");
    }

    void htmlPerRow()
    {
        QFETCH(QString, perRow);
        QFETCH(double, number);
        QFETCH(QByteArray, width);
        start();
        // Twenty-four characters, more than one row at any of these numbers, so the row length
        // shows in the page.
        const QString text = QStringLiteral("天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏");
        setChineseText(text);
        const QString path = m_fixture->dir.filePath(QStringLiteral("rows.htm"));
        answerForm15(path, perRow);
        trigger("htm");
        const QByteArray page = readFile(path);
        QCOMPARE(page, corePage(text, number));
        QVERIFY(page.contains(width));
    }

    // Nothing is written and nothing asked when Form15 is left without a page.
    void htmlNotConfirmed_data()
    {
        // False clicks Command2 and leaves Form15; true clicks Command1 on an existing file and
        // answers the question to replace it with the Cancel queued below.
        QTest::addColumn<bool>("declineOverwrite");
        QTest::newRow("取消") << false;
        QTest::newRow("overwrite declined") << true;
    }

    void htmlNotConfirmed()
    {
        QFETCH(bool, declineOverwrite);
        start();
        setChineseText(QStringLiteral("中"));
        const QString path = m_fixture->dir.filePath(QStringLiteral("old.htm"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old page");
        }
        m_fixture->dialogRunner.setHandler([path, declineOverwrite](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(path);
            const char *button = declineOverwrite ? "Command1" : "Command2";
            dialog.findChild<QPushButton *>(QLatin1String(button))->click();
            return dialog.result();
        });
        // Used only in the overwrite case; in the 取消 case no box is shown at all.
        m_fixture->messageBoxes.queueAnswer(MessageBoxes::Answer::Cancel);
        trigger("htm");
        // The old page stays byte for byte, and nothing is offered for opening.
        QCOMPARE(readFile(path), QByteArray("old page"));
        // Only the dialog's own question, when it asked.
        QCOMPARE(m_fixture->messageBoxes.shown().size(), declineOverwrite ? 1 : 0);
        QVERIFY(m_fixture->urlOpener.opened().isEmpty());
    }

    // A page that cannot be written is not announced as written.
    void htmlWriteFails()
    {
        start();
        setChineseText(QStringLiteral("中"));
        // The folder does not exist, so the write fails; the error text starts with the quoted
        // path and a colon, then whatever reason the save gives.
        const QString path = m_fixture->dir.filePath(QStringLiteral("no-such-folder/page.htm"));
        answerForm15(path);
        trigger("htm");
        QVERIFY(!QFile::exists(path));
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
        const FakeMessageBoxes::Shown failure = m_fixture->messageBoxes.shown().front();
        QCOMPARE(failure.title, QStringLiteral("错误"));
        QVERIFY2(failure.text.startsWith(QStringLiteral("无法保存文件“%1”：").arg(path)), qPrintable(failure.text));
        QCOMPARE(failure.icon, MessageBoxes::Icon::Error);
        QVERIFY(m_fixture->urlOpener.opened().isEmpty());
        QCOMPARE(form15Name(), QString());
    }

    // 停止 half-way: no page, no message, the name box empty, the strip gone. The page went
    // into a file of its own as it was made; the file it was to replace stays as it was.
    void htmlStopped()
    {
        start();
        // Ten thousand characters, long enough that the fill passes half the strip while the walk
        // is still going.
        setChineseText(QStringLiteral("银行中文，").repeated(2000));
        const QString path = m_fixture->dir.filePath(QStringLiteral("stopped.htm"));
        const QString older = m_fixture->dir.filePath(QStringLiteral("older.htm"));
        {
            QFile old(older);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old page");
        }
        // First round: older.htm exists, so 保存 asks whether to replace it; the box is counted and
        // cleared below, and the stop must leave the old file untouched.
        answerForm15(older);
        {
            StopHalfWay seen;
            const auto watcher = stopHalfWay(seen);
            trigger("htm");
            QVERIFY(seen.clicked);
        }
        QFile old(older);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old page"));
        // Listing older.htm* with hidden files shows no second file left beside it, so the file
        // the page was going into was removed when stopped.
        QCOMPARE(QDir(m_fixture->dir.path()).entryList({QStringLiteral("older.htm*")}, QDir::Files | QDir::Hidden),
                 QStringList {QStringLiteral("older.htm")});
        m_fixture->messageBoxes.clear(); // the question whether to replace it

        // Second round with a new path: the stop must leave no file at all, and the strip and 停止
        // must have been on screen at the click.
        answerForm15(path);
        StopHalfWay seen;
        const auto watcher = stopHalfWay(seen);
        trigger("htm");
        QVERIFY(seen.clicked);
        QVERIFY(seen.stripShown);
        QVERIFY(seen.stopShown);
        QVERIFY(!QFile::exists(path));
        QVERIFY(m_fixture->messageBoxes.shown().isEmpty());
        QVERIFY(m_fixture->urlOpener.opened().isEmpty());
        QCOMPARE(form15Name(), QString());
        QVERIFY(child<QFrame>("picProgress")->isHidden());
        QVERIFY(child<QPushButton>("Command3")->isHidden());
    }

    // The document of the core saved in the documents folder, opened, announced by name;
    // the window stays as it is. The user's text keeps its spaces.
    void wordDocument()
    {
        start();
        // Spaces and "(1)" stay as plain text around the ruby pairs, and the two characters of 银行
        // come out joined by ‿.
        setChineseText(QStringLiteral("中 (1) 天\n银行"));
        trigger("doc");
        const QString path = documentPath();
        const DocumentText document = documentText(path);
        QCOMPARE(document.error, QString());
        QCOMPARE(document.paragraphs,
                 QStringList({QStringLiteral("⟨中|zhōnɡ⟩ (1) ⟨天|tiān⟩"), QStringLiteral("⟨银|yín⟩‿⟨行|hánɡ⟩")}));
        // Opened once, with the exact path that was written.
        QCOMPARE(m_fixture->urlOpener.opened(), QList {QUrl::fromLocalFile(path)});
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
        const FakeMessageBoxes::Shown done = m_fixture->messageBoxes.shown().front();
        QCOMPARE(done.title, QStringLiteral("完成"));
        QVERIFY2(done.text.contains(path), qPrintable(done.text));
        QCOMPARE(done.icon, MessageBoxes::Icon::Information);
        QVERIFY(!m_program->window().isMinimized());
        QVERIFY(m_program->window().isVisible());
        QVERIFY(child<QFrame>("picProgress")->isHidden());
        QVERIFY(child<QPushButton>("Command3")->isHidden());
    }

    // No program opens .docx: the message says where the document is, whole or stopped.
    void wordDocumentWithoutProgram_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("whole") << false;
        QTest::newRow("stopped half-way") << true;
    }

    void wordDocumentWithoutProgram()
    {
        QFETCH(bool, stopped);
        start();
        // The fake opener now reports the open as not handled, as DesktopUrlOpener does when
        // xdg-mime names no program for the type.
        m_fixture->urlOpener.setHandled(false);
        // Four thousand characters in the stopped case, so there is time to stop; two in the whole
        // one.
        setChineseText(stopped ? QStringLiteral("中文").repeated(2000) : QStringLiteral("银行"));
        StopHalfWay seen;
        if (stopped) {
            // The watcher lives only inside this branch, while seen, declared above it, outlives
            // it.
            const auto watcher = stopHalfWay(seen);
            trigger("doc");
            QVERIFY(seen.clicked);
        } else {
            trigger("doc");
        }
        const QString path = documentPath();
        QVERIFY(QFile::exists(path));
        // The open is still tried with the document on disk before the message is shown.
        QCOMPARE(m_fixture->urlOpener.opened(), QList {QUrl::fromLocalFile(path)});
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
        const FakeMessageBoxes::Shown told = m_fixture->messageBoxes.shown().front();
        // The message gives the path with native separators, so the test looks for it in that
        // form.
        QVERIFY2(told.text.contains(QDir::toNativeSeparators(path)), qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("没有打开 .docx 文件的程序")), qPrintable(told.text));
        QVERIFY(!m_program->window().isMinimized());
    }

    // A new file every time: the name, then (2), (3) …; what is there stays.
    void wordDocumentNumbered_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList() << kWordFile;
        QTest::newRow("taken") << QStringList {kWordFile} << QStringLiteral("音韵星导出文档(2).docx");
        QTest::newRow("(2) taken too") << QStringList {kWordFile, QStringLiteral("音韵星导出文档(2).docx")}
                                       << QStringLiteral("音韵星导出文档(3).docx");
    }

    void wordDocumentNumbered()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        // Made ahead of start(), so the prepared files are there before the export picks its name.
        QVERIFY(QDir().mkpath(m_documents));
        for (const QString &name : existing) {
            QFile file(documentPath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        start();
        setChineseText(QStringLiteral("中"));
        trigger("doc");
        for (const QString &name : existing)
            QCOMPARE(readFile(documentPath(name)), QByteArray("mine"));
        QCOMPARE(documentText(documentPath(expected)).paragraphs, QStringList {QStringLiteral("⟨中|zhōnɡ⟩")});
        QCOMPARE(m_fixture->urlOpener.opened(), QList {QUrl::fromLocalFile(documentPath(expected))});
        // Exactly one file added: with two names taken, the new one is (3) and the folder holds
        // three files.
        QCOMPARE(QDir(m_documents).entryList(QDir::Files | QDir::Hidden).size(), existing.size() + 1);
    }

    void wordDocumentEmptyBox()
    {
        start();
        // Text1 is left empty and focus put elsewhere, to show that the error gives the focus back
        // to Text1.
        child<QPlainTextEdit>("text2")->setFocus();
        trigger("doc");
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
        const FakeMessageBoxes::Shown message = m_fixture->messageBoxes.shown().front();
        QCOMPARE(message.title, QStringLiteral("错误"));
        QCOMPARE(message.text, QStringLiteral("请先输入汉字！"));
        QCOMPARE(message.icon, MessageBoxes::Icon::Warning);
        QCOMPARE(m_program->window().focusWidget(), child<QTextEdit>("Text1"));
        // With an empty box the documents folder is not even created.
        QVERIFY(!QDir(m_documents).exists());
        QVERIFY(m_fixture->urlOpener.opened().isEmpty());
    }

    // A bad size or spacing is named before anything is walked or written.
    void wordSettingsProblem_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");
        // Each row names a key of the [拼音输出] section with a value the export refuses; the message
        // must name that key.
        QTest::newRow("character size") << "汉字字号=abc"
                                        << "汉字字号";
        QTest::newRow("pinyin size too big") << "拼音字号=2000"
                                             << "拼音字号";
        QTest::newRow("spacing") << "汉拼间距=wide"
                                 << "汉拼间距";
    }

    void wordSettingsProblem()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        // The whole option file is written again: the 启动 line as in init, then the section with
        // the bad line.
        m_fixture->putOptionFile(QStringLiteral("[其他]\n启动=1\n[拼音输出]\n") + line + u'\n');
        start();
        setChineseText(QStringLiteral("中文"));
        trigger("doc");
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
        const FakeMessageBoxes::Shown message = m_fixture->messageBoxes.shown().front();
        QCOMPARE(message.title, QStringLiteral("错误"));
        QVERIFY2(message.text.contains(key), qPrintable(message.text));
        QCOMPARE(message.icon, MessageBoxes::Icon::Error);
        // No folder made and nothing opened show the check comes before any walk or write.
        QVERIFY(!QDir(m_documents).exists());
        QVERIFY(m_fixture->urlOpener.opened().isEmpty());
        QVERIFY(!m_program->window().isMinimized());
    }

    // 停止 half-way: the document of the text walked so far is saved and opened, with no
    // message and the window left as it is. 停止 belongs to that walk only: the next export
    // runs to the end.
    void wordDocumentStopped()
    {
        start();
        const QString text = QStringLiteral("中文").repeated(2000);
        setChineseText(text);
        StopHalfWay seen;
        {
            const auto watcher = stopHalfWay(seen);
            trigger("doc");
        }
        QVERIFY(seen.clicked);
        QVERIFY(seen.stripShown);
        QVERIFY(seen.stopShown);
        const DocumentText stopped = documentText(documentPath());
        QCOMPARE(stopped.error, QString());
        // With 4000 characters, a stop past half the strip should leave more than 1000 and fewer
        // than 3000 ruby entries; the count is printed on failure.
        QVERIFY2(stopped.rubyProperties.size() > text.size() / 4 && stopped.rubyProperties.size() < text.size() * 3 / 4,
                 qPrintable(QString::number(stopped.rubyProperties.size())));
        QCOMPARE(m_fixture->urlOpener.opened(), QList {QUrl::fromLocalFile(documentPath())});
        QVERIFY(m_fixture->messageBoxes.shown().isEmpty());
        QVERIFY(!m_program->window().isMinimized());
        QVERIFY(child<QFrame>("picProgress")->isHidden());
        QVERIFY(child<QPushButton>("Command3")->isHidden());

        // The first document holds the plain name, so this export writes (2), and its full walk
        // gives 4000 ruby entries plus the usual message.
        trigger("doc");
        const QString second = documentPath(QStringLiteral("音韵星导出文档(2).docx"));
        QCOMPARE(documentText(second).rubyProperties.size(), text.size());
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
    }

    // Closing the main window during the walk ends it: nothing is saved or opened after
    // the window has gone.
    void closingTheWindowAbandons()
    {
        start();
        setChineseText(QStringLiteral("中文").repeated(2000));
        MainWindow &window = m_program->window();
        bool closed = false;
        // Closes on the first fill move only; close() returns whether the window accepted it,
        // which the test then checks.
        const auto watcher = std::make_unique<FillWatcher>(*child<QFrame>("picFill"), [&](int) {
            if (!closed)
                closed = window.close();
        });
        trigger("doc");
        QVERIFY(closed);
        // Nothing is saved, so the documents folder is never made.
        QVERIFY(!QDir(m_documents).exists());
        QVERIFY(m_fixture->urlOpener.opened().isEmpty());
        QVERIFY(m_fixture->messageBoxes.shown().isEmpty());
    }

    // During the walk events run: another export asked for meanwhile does nothing, and a
    // conversion started by typing leaves the strip and 停止 to the export. The export
    // keeps the text it started with.
    void oneExportAtATime()
    {
        start();
        setChineseText(QStringLiteral("中文").repeated(2000));
        m_program->documentExports().host().setYieldInterval(0);
        auto *strip = child<QFrame>("picProgress");
        auto *stop = child<QPushButton>("Command3");
        int calls = 0;
        int callsAfterConversion = 0;
        bool shownAfterConversion = false;
        // The conversion moves the same fill: only the export's moves after it count.
        const auto watcher = std::make_unique<FillWatcher>(*child<QFrame>("picFill"), [&](int) {
            // callsAfterConversion stays 0 until the conversion has run; from 1 it counts fill
            // moves, and at the tenth the strip and 停止 must be visible again though the conversion
            // hid the strip when it ended.
            if (callsAfterConversion > 0 && ++callsAfterConversion == 10)
                shownAfterConversion = strip->isVisible() && stop->isVisible();
            // At the fiftieth fill move the export is under way: both entries are asked for again,
            // then typing starts a conversion.
            if (++calls != 50)
                return;
            trigger("htm");
            trigger("doc");
            // Typing in automatic mode: a conversion of more than 100 characters, with the
            // strip, inside the export's walk; it hides the strip when it ends.
            child<QTextEdit>("Text1")->setPlainText(QStringLiteral("天").repeated(200));
            callsAfterConversion = 1;
        });
        trigger("doc");
        QVERIFY(shownAfterConversion);
        // No Form15 ran, so the second htm did nothing, and one file in Documents shows the second
        // doc did nothing either.
        QVERIFY(m_fixture->dialogRunner.ran().isEmpty());
        QCOMPARE(QDir(m_documents).entryList(QDir::Files).size(), 1);
        // 4000 ruby entries match the 2000 × 中文 the export started with, not the 200 天 typed
        // meanwhile, which text2 shows as converted.
        QCOMPARE(documentText(documentPath()).rubyProperties.size(), 4000);
        QVERIFY(child<QPlainTextEdit>("text2")->toPlainText().startsWith(QStringLiteral("tiān tiān")));
        QVERIFY(strip->isHidden());
        QVERIFY(stop->isHidden());
    }
};

QTEST_MAIN(DocumentExportWiringTest)
#include "DocumentExportWiringTest.moc"
