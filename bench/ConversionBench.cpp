// Converts a real text with each layout in process and prints characters per second.
//   conversion-bench FILE   (UTF-8 text; bench/conversion-bench.sh makes one)
#include <cstdio>

#include <QElapsedTimer>
#include <QFile>

#include "BenchSupport.h"
#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ConversionHost.h"
#include "core/dictionary/Dictionary.h"
#include "core/text/TextDecoding.h"

namespace {

// What a window would do, minus drawing: it looks at the clock before every character and
// would let events run every 20 ms; the output is kept.
class CountingHost final : public ConversionHost
{
public:
    void yieldToEvents() override
    {
        if (m_clock.elapsed() >= 20) {
            m_clock.restart();
            ++yields;
        }
    }
    void clearOutput(Layout) override { output.clear(); }
    void appendOutput(QStringView text) override { output += text; }

    QString output;
    int yields = 0;

private:
    QElapsedTimer m_clock {[] {
        QElapsedTimer t;
        t.start();
        return t;
    }()};
};

// Takes a conversion's edits as the pinyin box does, into a string.
class EditingHost final : public ConversionHost
{
public:
    void clearOutput(Layout) override { box.clear(); }
    void appendOutput(QStringView text) override { box += text; }
    bool takesEdits() const override { return true; }
    bool holdsOutput() const override { return true; }
    void replaceOutput(qsizetype position, qsizetype removed, QStringView text) override
    {
        box.replace(position, removed, text.toString());
        ++edits;
    }

    QString box;
    int edits = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: conversion-bench FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = TextDecoding::withCrLf(TextDecoding::utf8(file.readAll()).text);
    const Dictionary dictionary(TableTexts::embedded());
    ConversionSettings settings;
    std::printf("text: %lld characters\n", static_cast<long long>(text.size()));

    const struct
    {
        const char *name;
        Layout layout;
    } layouts[] = {{"full pinyin", Layout::FullPinyin},
                   {"per character", Layout::PerCharacter},
                   {"per word", Layout::PerWord},
                   {"above/below", Layout::AboveBelow}};
    for (const auto &l : layouts) {
        CountingHost host;
        ConversionDriver driver(dictionary, settings, host);
        QElapsedTimer timer;
        timer.start();
        driver.convert(text, l.layout);
        const double seconds = timer.nsecsElapsed() / 1e9;
        std::printf("%-14s %7.3f s  %6.2f million characters a second  (%lld output characters)\n", l.name, seconds,
                    text.size() / seconds / 1e6, static_cast<long long>(host.output.size()));
    }
    std::printf("peak memory: %.1f MB\n", BenchSupport::peakKb() / 1024.0);

    // A character typed into the first mebibyte, converted after the edit: at the end, and
    // in the middle, where every chunk seam after it moves.
    const QString mebibyte = TextDecoding::withCrLf(
        TextDecoding::utf8(BenchSupport::firstMebibyteOfLines(QString::fromLocal8Bit(argv[1]))).text);
    for (const auto &l : layouts) {
        for (const bool middle : {false, true}) {
            EditingHost host;
            ConversionDriver driver(dictionary, settings, host);
            QString edited = mebibyte;
            driver.convert(edited, l.layout);
            constexpr int kKeys = 10;
            QElapsedTimer timer;
            timer.start();
            for (int k = 0; k < kKeys; ++k) {
                edited.insert(middle ? edited.size() / 2 : edited.size(), QChar(u'好'));
                driver.convertEdited(edited, l.layout);
            }
            std::printf("%-14s a character typed %s of %lld: %6.2f ms, %d edits of the output\n", l.name,
                        middle ? "in the middle" : "at the end", static_cast<long long>(mebibyte.size()),
                        timer.nsecsElapsed() / 1e6 / kKeys, host.edits / kKeys);
        }
    }
    return 0;
}
