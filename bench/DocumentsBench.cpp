// Figures of the documents part. Prints, asserts nothing.
//   documents-bench save FILE     the pinyin of 1 MiB of FILE (UTF-8 text) in each layout,
//                                 saved from the pinyin box as text and as RTF
//   documents-bench read RTF...   the RTF reader's speed on each file
//   documents-bench import RTF    the file imported into a box like Text1: time and the
//                                 growth of peak memory
//   documents-bench answered RTF  the same with the progress strip, as the window imports:
//                                 the longest time the window's events waited
// bench/documents-bench.sh makes the files and runs all three (QT_QPA_PLATFORM=offscreen).
#include <cstdio>
#include <ctime>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include "BenchSupport.h"
#include "core/conversion/ConversionDriver.h"
#include "core/dictionary/Dictionary.h"
#include "core/documents/RtfReader.h"
#include "core/text/TextDecoding.h"
#include "gui/conversion/GuiConversionHost.h"
#include "gui/documents/GuiExportHost.h"
#include "gui/documents/ImportIntoPage.h"
#include "gui/documents/PinyinBoxContent.h"
#include "gui/documents/SavePinyinFile.h"
#include "gui/shell/DesignFonts.h"
#include "gui/shell/MessageBoxes.h"

namespace {

class NoBoxes final : public MessageBoxes
{
public:
    Answer show(QWidget *, const QString &, const QString &text, Icon, Buttons) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return Answer::Ok;
    }
};

double seconds(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e9;
}

// The processor time of this process: on a machine shared with other work the figure
// that depends on this program alone.
double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

struct Timing
{
    double wall = 1e9;
    double cpu = 1e9;
};

QByteArray readAll(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    return file.readAll();
}

// The best of three runs, by wall clock and by processor time.
template <typename Work> Timing best(Work work)
{
    Timing fastest;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuSeconds();
        work();
        fastest.cpu = std::min(fastest.cpu, cpuSeconds() - cpu);
        fastest.wall = std::min(fastest.wall, seconds(t));
    }
    return fastest;
}

int save(const char *path)
{
    // 1 MiB of UTF-8, cut at a line end.
    QByteArray bytes = readAll(path).left(1 << 20);
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    const QString input = TextDecoding::withCrLf(TextDecoding::utf8(bytes).text);
    std::printf("text: %lld bytes, %lld characters\n", static_cast<long long>(bytes.size()),
                static_cast<long long>(input.size()));
    const Dictionary dictionary(TableTexts::embedded());
    QTemporaryDir dir;
    NoBoxes boxes;
    const char *names[] = {"full pinyin", "per character", "per word", "above/below"};
    for (int i = 0; i < 4; ++i) {
        const auto layout = static_cast<Layout>(i);
        // The pinyin box as the conversion leaves it, fonts and all.
        QPlainTextEdit box;
        box.resize(1200, 600);
        GuiConversionHost host({&box, nullptr, nullptr}, {});
        ConversionSettings modes;
        ConversionDriver driver(dictionary, modes, host);
        driver.convert(input, layout);
        host.flushOutput();
        const QString text = dir.filePath(QStringLiteral("pinyin.txt"));
        const QString rtf = dir.filePath(QStringLiteral("pinyin.rtf"));
        // The text as the window saves it by default, in UTF-8.
        const PinyinBoxContent pinyin(box, layout);
        const Timing textTime = best([&] {
            savePinyinFile(pinyin, text, DocumentFormats::of(DocumentFormatId::Text), TextFile::Choice::Utf8, boxes,
                           nullptr);
        });
        const Timing rtfTime = best([&] {
            savePinyinFile(pinyin, rtf, DocumentFormats::of(DocumentFormatId::Rtf), TextFile::Choice::Utf8, boxes,
                           nullptr);
        });
        std::printf("%-14s pinyin %8lld chars: text %.3f s (processor %.3f s, %lld bytes), "
                    "RTF %.3f s (processor %.3f s, %lld bytes)\n",
                    names[i], static_cast<long long>(box.document()->characterCount()), textTime.wall, textTime.cpu,
                    static_cast<long long>(QFile(text).size()), rtfTime.wall, rtfTime.cpu,
                    static_cast<long long>(QFile(rtf).size()));
    }
    return 0;
}

int read(int count, char **paths)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray bytes = readAll(paths[i]);
        qsizetype characters = 0;
        const Timing t = best([&] { characters = RtfReader::read(bytes).document.plainText().size(); });
        std::printf("read %s: %.1f MB in %.3f s, %.1f MB/s (processor %.3f s, %.1f MB/s), %lld characters\n",
                    QFileInfo(QString::fromLocal8Bit(paths[i])).fileName().toLocal8Bit().constData(),
                    bytes.size() / 1e6, t.wall, bytes.size() / 1e6 / t.wall, t.cpu, bytes.size() / 1e6 / t.cpu,
                    static_cast<long long>(characters));
    }
    return 0;
}

int import(const char *path)
{
    QTextEdit text1; // as the main window makes its boxes
    text1.setAcceptRichText(false);
    text1.setFont(DesignFonts::song(12));
    text1.resize(1200, 400);
    text1.show();
    QCoreApplication::processEvents();
    NoBoxes boxes;
    const qint64 before = BenchSupport::residentKb();
    QElapsedTimer t;
    t.start();
    const double cpu = cpuSeconds();
    const bool ok = importIntoPage(QString::fromLocal8Bit(path), text1, boxes, nullptr);
    QCoreApplication::processEvents(); // laid out and painted once
    const double wall = seconds(t);
    const double processor = cpuSeconds() - cpu;
    // The box lays the rest out in steps while events run; scrolling to the end needs it all.
    text1.moveCursor(QTextCursor::End);
    text1.ensureCursorVisible();
    QCoreApplication::processEvents();
    const double wallToEnd = seconds(t);
    const double processorToEnd = cpuSeconds() - cpu;
    const qint64 peak = BenchSupport::peakKb();
    std::printf("import %s (%.1f MB): %s and shown in %.2f s (processor %.2f s), laid out to the end in %.2f s "
                "(processor %.2f s); %lld characters, %d paragraphs; peak memory +%.0f MB\n",
                QFileInfo(QString::fromLocal8Bit(path)).fileName().toLocal8Bit().constData(),
                QFile(QString::fromLocal8Bit(path)).size() / 1e6, ok ? "loaded" : "refused", wall, processor, wallToEnd,
                processorToEnd, static_cast<long long>(text1.document()->characterCount()),
                text1.document()->blockCount(), (peak - before) / 1024.0);
    return ok ? 0 : 1;
}

// The import as the window runs it, with the progress strip: the longest time the event
// loop went unanswered from the start of the import until the box is laid out to its end
// (a timer asks every millisecond; events then run ten seconds more), and the time to
// the box's new content.
int importAnswered(const char *path)
{
    QTextEdit text1;
    text1.setAcceptRichText(false);
    text1.setFont(DesignFonts::song(12));
    text1.resize(1200, 400);
    text1.show();
    QFrame progress;
    auto *fill = new QFrame(&progress);
    progress.resize(400, 20);
    QWidget stop;
    GuiExportHost host({&progress, fill, &stop});
    QCoreApplication::processEvents();
    NoBoxes boxes;

    QElapsedTimer sinceTick;
    qint64 longestGapNs = 0;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGapNs = qMax(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    QElapsedTimer t;
    t.start();
    sinceTick.start();
    ticks.start();
    const bool ok = importIntoPage(QString::fromLocal8Bit(path), text1, boxes, nullptr, &host);
    const double imported = seconds(t);
    const qint64 longestWhileReadingNs = qMax(longestGapNs, sinceTick.nsecsElapsed());
    // The box lays the rest out in steps while events run: they run for ten seconds more
    // (asking for the document's size would lay it all out at once).
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    longestGapNs = qMax(longestGapNs, sinceTick.nsecsElapsed());
    std::printf("import %s with the strip: %s in %.2f s; the window went unanswered %.0f ms at most while "
                "reading, %.0f ms at most in the next ten seconds\n",
                QFileInfo(QString::fromLocal8Bit(path)).fileName().toLocal8Bit().constData(), ok ? "loaded" : "refused",
                imported, longestWhileReadingNs / 1e6, longestGapNs / 1e6);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QByteArray command = argc > 2 ? QByteArray(argv[1]) : QByteArray();
    if (command == "save")
        return save(argv[2]);
    if (command == "read")
        return read(argc - 2, argv + 2);
    if (command == "import")
        return import(argv[2]);
    if (command == "answered")
        return importAnswered(argv[2]);
    std::fprintf(stderr, "usage: documents-bench save TEXT | read RTF... | import RTF | answered RTF\n");
    return 2;
}
