// Converts a real text through the program's window in each layout and compares
// with the core alone plus the time the pinyin box takes to show the finished
// text once; measures how soon 停止 ends a long conversion and how long a
// keystroke takes in a 20,000-character text in automatic mode. Prints figures,
// asserts nothing.
//   conversion-page-bench FILE   (run under Xvfb or QT_QPA_PLATFORM=offscreen)
#include <cstdio>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include "app/Program.h"
#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ConversionHost.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/text/TextDecoding.h"
#include "gui/conversion/GuiConversionHost.h"
#include "gui/shell/DialogRunner.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/UrlOpener.h"

namespace {

class NoDialogs final : public DialogRunner
{
public:
    int run(QDialog &) override { return 0; }
};
class NoLinks final : public UrlOpener
{
public:
    void open(const QUrl &) override { }
};
class NoBoxes final : public MessageBoxes
{
public:
    Answer show(QWidget *, const QString &, const QString &, Icon, Buttons) override { return Answer::Ok; }
};
class StringHost final : public ConversionHost
{
public:
    void clearOutput(Layout) override { output.clear(); }
    void appendOutput(QStringView text) override { output += text; }
    QString output;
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
        std::fprintf(stderr, "usage: conversion-page-bench FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // 1 MiB of UTF-8, cut at a line end.
    QByteArray bytes = file.read(1 << 20);
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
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
    auto *text2 = window.findChild<QTextEdit *>(QStringLiteral("text2"));
    const char *names[] = {"full pinyin", "per character", "per word", "above/below"};

    std::printf("text: %lld bytes, %lld characters\n", static_cast<long long>(bytes.size()),
                static_cast<long long>(text.size()));
    text1->blockSignals(true);
    text1->setPlainText(text);
    text1->blockSignals(false);
    const QString input = TextDecoding::withCrLf(text1->toPlainText());
    // One round to warm up fonts and caches, then the measured one.
    for (int round = 0; round < 2; ++round)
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

    // Typing into a 20,000-character text in automatic mode.
    const QString twenty = text.left(20000);
    for (int i = 0; i < 4; ++i) {
        window.findChild<QAbstractButton *>(QStringLiteral("Option5_%1").arg(i))->click();
        text1->setPlainText(twenty);
        settle();
        text1->moveCursor(QTextCursor::End);
        constexpr int kKeys = 20;
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < kKeys; ++k) {
            text1->insertPlainText(QStringLiteral("好"));
            settle();
        }
        std::printf("typing, %-14s %6.1f ms a keystroke (20,000 characters)\n", names[i], ms(t) / kKeys);
    }
    return 0;
}
