// Converts a real text through the program's window in each layout and compares
// with the core alone plus the time the pinyin box takes to show the finished
// text once; measures the longest time the window does not answer while a
// megabyte converts in each layout (started by 转换, and pasted with Ctrl+V), how
// soon 停止 ends a long conversion and how long a keystroke takes in a
// 20,000-character text in automatic mode. Prints figures, asserts nothing.
//   conversion-page-bench FILE [typing]   (run under Xvfb or QT_QPA_PLATFORM=offscreen)
// With "typing" only the keystroke figures are measured (for a profiler).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "BenchSupport.h"
#include "QuietServices.h"
#include "app/Program.h"
#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ConversionHost.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/text/TextDecoding.h"
#include "gui/conversion/ConversionController.h"
#include "gui/conversion/GuiConversionHost.h"
#include "gui/conversion/SlicedPasteBox.h"
#include "gui/shell/DialogRunner.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/UrlOpener.h"

namespace {

using QuietServices::NoBoxes;
using QuietServices::NoDialogs;
using QuietServices::NoLinks;
class StringHost final : public ConversionHost
{
public:
    void clearOutput(Layout) override { output.clear(); }
    void appendOutput(QStringView text) override { output += text; }
    QString output;
};

// How long the window went without answering while something ran: a 1 ms timer notes
// every turn of the event loop, and the longest gap between two turns is the longest
// time a click or a key would have waited.
class Heartbeat final
{
public:
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
    }
    // The start counts as a turn: what is posted before the first beat blocks from there.
    void start()
    {
        m_beats.clear();
        m_clock.start();
        m_beats.push_back(0);
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    // Of the gaps between two turns that start at or after from (in ms since start): the
    // longest, and how many exceed 100 ms.
    struct Gaps
    {
        double longest = 0;
        int overHundred = 0;
    };
    Gaps gapsFrom(double from = 0) const
    {
        Gaps gaps;
        for (std::size_t i = 1; i < m_beats.size(); ++i) {
            if (m_beats[i - 1] < qint64(from * 1e6))
                continue;
            const double gap = (m_beats[i] - m_beats[i - 1]) / 1e6;
            gaps.longest = std::max(gaps.longest, gap);
            gaps.overHundred += gap > 100 ? 1 : 0;
        }
        return gaps;
    }
    double elapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }
    std::function<void()> onBeat;

private:
    void beat()
    {
        m_beats.push_back(m_clock.nsecsElapsed());
        if (onBeat)
            onBeat();
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::vector<qint64> m_beats;
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: conversion-page-bench FILE [typing]\n");
        return 2;
    }
    const QByteArray bytes = BenchSupport::firstMebibyteOfLines(QString::fromLocal8Bit(argv[1]));
    if (bytes.isEmpty())
        return 1;
    const QString text = TextDecoding::utf8(bytes).text;

    QTemporaryDir home;
    IniFile settings(home.filePath(QStringLiteral("option.ini")));
    settings.write(Settings::hideSplash, QStringLiteral("1"));
    NoBoxes boxes;
    NoDialogs dialogs;
    NoLinks links;
    Program program({settings, boxes, dialogs, links, {home.path()}}, {});
    program.start();
    MainWindow &window = program.window();
    window.resize(1280, 800);
    window.show();
    settle();
    auto *text1 = window.findChild<QTextEdit *>(QStringLiteral("Text1"));
    auto *text2 = window.findChild<QPlainTextEdit *>(QStringLiteral("text2"));
    const char *names[] = {"full pinyin", "per character", "per word", "above/below"};

    std::printf("text: %lld bytes, %lld characters\n", static_cast<long long>(bytes.size()),
                static_cast<long long>(text.size()));
    text1->blockSignals(true);
    text1->setPlainText(text);
    text1->blockSignals(false);
    const QString input = TextDecoding::withCrLf(text1->toPlainText());
    const bool typingOnly = argc > 2 && QByteArray(argv[2]) == "typing";
    // One round to warm up fonts and caches, then the measured one.
    for (int round = 0; round < (typingOnly ? 0 : 2); ++round)
        for (int i = 0; i < 4; ++i) {
            const auto layout = static_cast<Layout>(i);
            // The core alone, and the box showing the finished text once.
            StringHost host;
            ConversionSettings modes;
            ConversionDriver driver(program.dictionary(), modes, host);
            QElapsedTimer t;
            t.start();
            driver.convert(input, layout);
            const double core = ms(t);
            QString shown = host.output;
            shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            text2->clear();
            settle();
            t.restart();
            text2->setPlainText(shown);
            settle();
            const double once = ms(t);

            // Through the window: the layout button converts in automatic mode.
            text2->clear();
            settle();
            t.restart();
            window.findChild<QAbstractButton *>(QStringLiteral("Option5_%1").arg(i))->click();
            settle();
            const double through = ms(t);
            if (round == 1)
                std::printf("%-14s window %8.1f ms   core %7.1f ms + box once %7.1f ms "
                            "= %8.1f ms   ratio %.2f\n",
                            names[i], through, core, once, core + once, through / (core + once));
        }

    // The longest time the window does not answer during a conversion of the megabyte,
    // started by 转换 in manual mode, from the click until the pinyin box has taken the
    // whole output. The text is in the Chinese box and laid out before, so that the
    // figures are the conversion's and the pinyin box's alone.
    ConversionController &page = program.conversion();
    auto *pasteBox = qobject_cast<SlicedPasteBox *>(text1);
    const auto busy = [&page, pasteBox] {
        return page.driver().isRunning() || page.host().isFilling() || (pasteBox && pasteBox->isPasting());
    };
    const auto clickLater = [&window](const char *name) {
        QTimer::singleShot(0, &window,
                           [&window, name] { window.findChild<QAbstractButton *>(QLatin1String(name))->click(); });
    };
    if (!typingOnly) {
        window.findChild<QAbstractButton *>(QStringLiteral("Option2"))->click(); // 手动
        text1->setPlainText(text);
        text1->document()->documentLayout()->blockBoundingRect(text1->document()->lastBlock());
        settle();
        std::printf("\n转换 of %lld characters in manual mode (event loop watched every 1 ms):\n",
                    static_cast<long long>(text.size()));
        for (int i = 0; i < 4; ++i) {
            window.findChild<QAbstractButton *>(QStringLiteral("Option5_%1").arg(i))->click();
            text2->clear();
            settle();
            Heartbeat heartbeat;
            QEventLoop loop;
            bool started = false;
            heartbeat.onBeat = [&] {
                started = started || busy();
                if (started && !busy())
                    loop.quit();
            };
            heartbeat.start();
            clickLater("Command4");
            loop.exec();
            heartbeat.stop();
            const Heartbeat::Gaps gaps = heartbeat.gapsFrom();
            std::printf("%-14s longest unanswered %6.1f ms (%d over 100 ms), done after %7.1f ms, %lld characters "
                        "shown\n",
                        names[i], gaps.longest, gaps.overHundred, heartbeat.elapsedMs(),
                        static_cast<long long>(text2->document()->characterCount()));
            settle();
        }

        // The case as a user meets it: the megabyte pasted with Ctrl+V into the empty box in
        // automatic mode. The paste is one long turn of the event loop (Qt fetches the
        // clipboard, inserts the text and lays it out), and the conversion starts inside it;
        // the paste without a conversion shows how long that turn is on its own. From the
        // first turn after it on, the window's time without answer is the conversion's. In
        // the last run 停止 is clicked once the pinyin box fills.
        const auto paste = [&](const char *label, bool automatic, bool stop) {
            window.findChild<QAbstractButton *>(QLatin1String(automatic ? "Option1" : "Option2"))->click();
            text1->clear();
            text2->clear();
            settle();
            QGuiApplication::clipboard()->setText(text);
            Heartbeat heartbeat;
            QEventLoop loop;
            double pasted = -1;
            double stopClicked = -1;
            double stopAnswered = -1;
            heartbeat.onBeat = [&] {
                if (pasted < 0 && text1->document()->characterCount() > 1)
                    pasted = heartbeat.elapsedMs();
                if (stop && stopClicked < 0 && page.host().isFilling()) {
                    stopClicked = heartbeat.elapsedMs();
                    clickLater("Command3");
                }
                if (stopClicked >= 0 && stopAnswered < 0 && !page.driver().isRunning() && !page.host().isFilling())
                    stopAnswered = heartbeat.elapsedMs();
                if (pasted >= 0 && !busy())
                    QTimer::singleShot(50, &loop, &QEventLoop::quit);
            };
            heartbeat.start();
            text1->setFocus();
            QCoreApplication::postEvent(
                text1, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))));
            loop.exec();
            heartbeat.stop();
            const Heartbeat::Gaps after = heartbeat.gapsFrom(pasted);
            std::printf("%-28s paste's turn %7.1f ms, then longest unanswered %6.1f ms (%d over 100 ms), done "
                        "after %7.1f ms",
                        label, pasted, after.longest, after.overHundred, heartbeat.elapsedMs());
            if (stopClicked >= 0)
                std::printf(", 停止 answered %.1f ms after the click", stopAnswered - stopClicked);
            std::printf("\n");
        };
        std::printf("\nCtrl+V of the same text into the empty Chinese box:\n");
        paste("no conversion (manual mode)", false, false);
        for (int i = 0; i < 4; ++i) {
            window.findChild<QAbstractButton *>(QStringLiteral("Option5_%1").arg(i))->click();
            paste(names[i], true, false);
        }
        paste("above/below, 停止 on filling", true, true);
        window.findChild<QAbstractButton *>(QStringLiteral("Option1"))->click();
        window.findChild<QAbstractButton *>(QStringLiteral("Option5_0"))->click();
        text1->clear();
        settle();

        // 停止 during a long conversion: from the click to the end of the conversion.
        window.findChild<QAbstractButton *>(QStringLiteral("Option5_0"))->click();
        settle();
        QElapsedTimer sinceStop;
        bool clicked = false;
        QTimer::singleShot(60, &window, [&] {
            clicked = true;
            sinceStop.start();
            window.findChild<QAbstractButton *>(QStringLiteral("Command3"))->click();
        });
        const QString eight = text.repeated(8);
        QElapsedTimer whole;
        whole.start();
        text1->setPlainText(eight);
        if (clicked)
            std::printf("停止 60 ms into a conversion of %lld characters: it ended %.1f ms after the click "
                        "(events run every %d ms)\n",
                        static_cast<long long>(eight.size()), ms(sinceStop), GuiConversionHost::kYieldIntervalMs);
        else
            std::printf("the conversion ended (%.1f ms) before 停止 was clicked\n", ms(whole));
        settle();
    }

    // Typing into a 20,000-character text and into the megabyte in automatic mode: at the
    // end, and (the megabyte) in the middle, where every chunk seam after it moves.
    const auto typing = [&](const QString &into, const char *where, bool middle, int keys) {
        for (int i = 0; i < 4; ++i) {
            window.findChild<QAbstractButton *>(QStringLiteral("Option5_%1").arg(i))->click();
            text1->setPlainText(into);
            // The box lays the text out and the conversion fills the pinyin box first.
            while (busy())
                settle();
            text1->document()->documentLayout()->blockBoundingRect(text1->document()->lastBlock());
            settle();
            QTextCursor caret = text1->textCursor();
            caret.setPosition(middle ? text1->document()->characterCount() / 2
                                     : text1->document()->characterCount() - 1);
            text1->setTextCursor(caret);
            settle();
            QElapsedTimer t;
            t.start();
            double slowest = 0;
            for (int k = 0; k < keys; ++k) {
                QElapsedTimer key;
                key.start();
                text1->insertPlainText(QStringLiteral("好"));
                settle();
                slowest = std::max(slowest, ms(key));
            }
            std::printf("typing, %-14s %6.1f ms a keystroke, slowest %6.1f ms (%s)\n", names[i], ms(t) / keys, slowest,
                        where);
        }
    };
    typing(text.left(20000), "20,000 characters, at the end", false, 20);
    typing(text, "the megabyte, at the end", false, 10);
    typing(text, "the megabyte, in the middle", true, 10);
    return 0;
}
