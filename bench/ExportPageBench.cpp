// The htm and doc entries of 输出 through the program's window, against the core alone:
//   export-page-bench FILE   (UTF-8 text; run under Xvfb or QT_QPA_PLATFORM=offscreen)
// Prints, with wall and CPU times:
//   - 1 MiB of the text to the web page through the window (from the menu entry to the
//     written file) and the core's page of the same text;
//   - how soon 停止 ends a long export: a click is posted from another thread, as the
//     window system would deliver it, and timed to the end of the export;
//   - the first 100,000 characters to the .docx through the window and in the core.
// Asserts nothing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include <sys/resource.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include "BenchSupport.h"
#include "QuietServices.h"
#include "app/Program.h"
#include "core/documents/DocumentExport.h"
#include "core/documents/ExportHost.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/text/TextDecoding.h"
#include "gui/documents/DocumentExportCommands.h"
#include "gui/documents/GuiExportHost.h"
#include "gui/shell/DialogRunner.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/UrlOpener.h"

namespace {

// Form15 answered with a page path.
class Form15Answers final : public DialogRunner
{
public:
    QString path;
    int run(QDialog &dialog) override
    {
        dialog.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(path);
        dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        return dialog.result();
    }
};
using QuietServices::NoLinks;
// Replaces files without asking; leaves the page unopened.
class OkThenCancel final : public MessageBoxes
{
public:
    Answer show(QWidget *, const QString &title, const QString &, Icon, Buttons buttons) override
    {
        return buttons == Buttons::OkCancel && title == u"拼音输出" ? Answer::Cancel : Answer::Ok;
    }
};

// Wall and CPU time (user + system of the process) since construction.
class Clock
{
public:
    Clock()
    {
        m_wall.start();
        m_cpu = cpuSeconds();
    }
    double wallMs() const { return m_wall.nsecsElapsed() / 1e6; }
    double cpuMs() const { return (cpuSeconds() - m_cpu) * 1e3; }

private:
    static double cpuSeconds()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

// Notes when the progress strip shows and hides: the export's walk starts and ends.
class StripWatcher final : public QObject
{
public:
    StripWatcher(QWidget &strip, const QElapsedTimer &clock, std::function<void()> onShow = {})
        : m_clock(clock)
        , m_onShow(std::move(onShow))
    {
        strip.installEventFilter(this);
    }

    qint64 shownNs = 0;
    qint64 hiddenNs = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            shownNs = m_clock.nsecsElapsed();
            if (m_onShow)
                m_onShow();
        } else if (event->type() == QEvent::Hide) {
            hiddenNs = m_clock.nsecsElapsed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
    std::function<void()> m_onShow;
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Text1 filled without converting it (the conversion is not what is measured).
void fill(QTextEdit &text1, const QString &text)
{
    text1.blockSignals(true);
    text1.setPlainText(text);
    text1.blockSignals(false);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: export-page-bench FILE\n");
        return 2;
    }
    const QByteArray bytes = BenchSupport::firstMebibyteOfLines(QString::fromLocal8Bit(argv[1]));
    if (bytes.isEmpty())
        return 1;
    const QString text = TextDecoding::utf8(bytes).text;

    QTemporaryDir home;
    IniFile settings(home.filePath(QStringLiteral("option.ini")));
    settings.write(Settings::hideSplash, QStringLiteral("1"));
    OkThenCancel boxes;
    Form15Answers dialogs;
    NoLinks links;
    Program program({settings, boxes, dialogs, links, {home.path()}}, {});
    program.start();
    MainWindow &window = program.window();
    window.resize(1280, 800);
    window.show();
    settle();
    DocumentExportCommands &exports = program.documentExports();
    const QString documents = home.filePath(QStringLiteral("Documents"));
    exports.setDocumentsFolder(documents);
    auto *text1 = window.findChild<QTextEdit *>(QStringLiteral("Text1"));
    auto *menu = window.findChild<QMenu *>(QStringLiteral("shuchu"));
    QAction *htm = menu->findChild<QAction *>(QStringLiteral("htm"));
    QAction *doc = menu->findChild<QAction *>(QStringLiteral("doc"));
    auto *stop = window.findChild<QPushButton *>(QStringLiteral("Command3"));
    auto *strip = window.findChild<QWidget *>(QStringLiteral("picProgress"));
    const Dictionary &dictionary = program.dictionary();
    dialogs.path = home.filePath(QStringLiteral("page.htm"));

    // One export through the window: its whole time, and its parts (the copy of Text1
    // until the strip shows, the walk while it shows, writing the file after).
    struct Through
    {
        double wall = 0, cpu = 0, copy = 0, walk = 0, after = 0;
    };
    const auto through = [&](QAction *entry) {
        window.showNormal();
        settle();
        QElapsedTimer clock;
        clock.start();
        StripWatcher watcher(*strip, clock);
        Clock spent;
        entry->trigger();
        Through t {spent.wallMs(), spent.cpuMs()};
        const double end = clock.nsecsElapsed() / 1e6;
        t.copy = watcher.shownNs / 1e6;
        t.walk = (watcher.hiddenNs - watcher.shownNs) / 1e6;
        t.after = end - watcher.hiddenNs / 1e6;
        settle();
        return t;
    };
    const auto report = [](const char *what, const QList<Through> &window, const QList<double> &coreWall,
                           const QList<double> &coreCpu) {
        // The median of the rounds: the machine is shared.
        const auto median = [](QList<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        QList<double> wall, cpu, copy, walk, after;
        for (const Through &t : window) {
            wall << t.wall;
            cpu << t.cpu;
            copy << t.copy;
            walk << t.walk;
            after << t.after;
        }
        std::printf("%s: window %7.1f ms (CPU %7.1f)   core %7.1f ms (CPU %7.1f)   ratio %.2f (CPU %.2f)\n", what,
                    median(wall), median(cpu), median(coreWall), median(coreCpu), median(wall) / median(coreWall),
                    median(cpu) / median(coreCpu));
        std::printf("    in the window: copy of Text1 %.1f ms, walk %.1f ms, zip and file %.1f ms\n", median(copy),
                    median(walk), median(after));
    };
    constexpr int kRounds = 7;

    fill(*text1, text);
    const QString input = TextDecoding::withCrLf(text1->toPlainText());
    std::printf("text: %.2f MB of UTF-8, %lld characters\n", bytes.size() / 1048576.0,
                static_cast<long long>(input.size()));
    {
        QList<Through> windowRounds;
        QList<double> coreWall, coreCpu;
        for (int round = 0; round <= kRounds; ++round) {
            ExportHost quiet;
            Clock core;
            const std::optional<QByteArray> page = DocumentExport::htmlPage(dictionary, input, 17, quiet);
            const double wall = core.wallMs(), cpu = core.cpuMs();
            const Through t = through(htm);
            if (QFileInfo(dialogs.path).size() != page->size())
                std::fprintf(stderr, "the window's page differs from the core's\n");
            if (round == 0)
                continue; // warming up
            coreWall << wall;
            coreCpu << cpu;
            windowRounds << t;
        }
        report("page, 1 MiB", windowRounds, coreWall, coreCpu);
    }

    // The Word document of the first 100,000 characters.
    const QString hundred = text.left(100'000);
    fill(*text1, hundred);
    const QString hundredInput = TextDecoding::withCrLf(text1->toPlainText());
    {
        QList<Through> windowRounds;
        QList<double> coreWall, coreCpu;
        for (int round = 0; round <= kRounds; ++round) {
            ExportHost quiet;
            Clock core;
            const DocumentExport::WordDocument document =
                DocumentExport::wordDocument(dictionary, hundredInput, WordDocumentSettings(), quiet);
            const double wall = core.wallMs(), cpu = core.cpuMs();
            const Through t = through(doc);
            if (round == 0) {
                std::printf("document: %lld characters, %lld fields, .docx %.2f MB\n",
                            static_cast<long long>(hundredInput.size()), static_cast<long long>(document.fields),
                            document.docx.size() / 1048576.0);
                continue;
            }
            coreWall << wall;
            coreCpu << cpu;
            windowRounds << t;
        }
        report("docx, 100,000", windowRounds, coreWall, coreCpu);
        std::printf("    documents written: %lld\n",
                    static_cast<long long>(QDir(documents).entryList(QDir::Files).size()));
        QDir(documents).removeRecursively();
    }

    // 停止 during a long export: a click posted from another thread, as the window system
    // delivers one, some time after the walk has started. Timed to the moment 停止 is
    // handled (the walk ends before its next character), to the strip hiding (for the
    // document that comes after the part walked has been zipped) and to the end of the
    // export. First right after the text is put in Text1, while the box is still laying it
    // out in slices whenever events run, then once it has finished.
    const QString eight = text.repeated(8);
    fill(*text1, eight);
    const auto clickStop = [&](QAction *entry, int i) {
        QElapsedTimer clock;
        clock.start();
        const QPointF at(stop->rect().center());
        auto *press = new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        auto *release =
            new QMouseEvent(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        std::atomic<bool> walking {false};
        std::atomic<qint64> postedNs {0};
        std::thread clicker([&, press, release] {
            while (!walking)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(100 + 7 * i));
            postedNs = clock.nsecsElapsed();
            QCoreApplication::postEvent(stop, press);
            QCoreApplication::postEvent(stop, release);
        });
        StripWatcher watcher(*strip, clock, [&walking] { walking = true; });
        qint64 handledNs = 0;
        const QMetaObject::Connection handled =
            QObject::connect(stop, &QAbstractButton::clicked, [&] { handledNs = clock.nsecsElapsed(); });
        entry->trigger();
        const qint64 endNs = clock.nsecsElapsed();
        clicker.join();
        QObject::disconnect(handled);
        settle();
        const char *what = entry == htm ? "page" : "document";
        if (!exports.host().isStopped())
            std::printf("    %s: the export ended (%.1f ms) before 停止\n", what, endNs / 1e6);
        else
            std::printf("    %-8s 停止 %.0f ms into the walk: handled %5.1f ms after the click was posted, strip "
                        "hidden %6.1f ms, export done %6.1f ms\n",
                        what, (postedNs - watcher.shownNs) / 1e6, (handledNs - postedNs) / 1e6,
                        (watcher.hiddenNs - postedNs) / 1e6, (endNs - postedNs) / 1e6);
    };
    std::printf("停止 in a walk of %lld characters (%.1f MB of text; events run every %d ms in the walk):\n",
                static_cast<long long>(eight.size()), bytes.size() * 8 / 1048576.0, GuiExportHost::kYieldIntervalMs);
    std::printf("  while Text1 still lays the text out:\n");
    for (QAction *entry : {htm, doc})
        for (int i = 0; i < 3; ++i)
            clickStop(entry, i);
    {
        // Until letting events run takes less than a millisecond twenty times in a row.
        QElapsedTimer layout;
        layout.start();
        qint64 longest = 0;
        for (int quick = 0; quick < 20 && layout.elapsed() < 120'000;) {
            QElapsedTimer one;
            one.start();
            QCoreApplication::processEvents();
            longest = qMax(longest, one.nsecsElapsed());
            quick = one.nsecsElapsed() < 1'000'000 ? quick + 1 : 0;
        }
        std::printf("  Text1 laid out after %.1f s more; the longest time events took meanwhile: %.1f ms\n",
                    layout.elapsed() / 1e3, longest / 1e6);
    }
    std::printf("  once Text1 is laid out:\n");
    for (QAction *entry : {htm, doc})
        for (int i = 0; i < 3; ++i)
            clickStop(entry, i);
    return 0;
}
