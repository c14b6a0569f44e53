// Prints how long the tables take to load (their texts and indexes are read from the
// program's table image; an index is opened at its first look-up), what they occupy, and
// how many look-ups a second they answer. Asserts nothing.
#include <cstdio>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include "BenchSupport.h"
#include "core/dictionary/Dictionary.h"

int main()
{
    const qint64 before = BenchSupport::residentKb();
    QElapsedTimer timer;
    timer.start();
    TableTexts texts = TableTexts::embedded();
    const qint64 readNs = timer.nsecsElapsed();
    Dictionary dictionary(std::move(texts));
    const qint64 totalNs = timer.nsecsElapsed();
    const qint64 after = BenchSupport::residentKb();

    std::printf("load: %.2f ms (texts %.2f ms, dictionary %.2f ms)\n", totalNs / 1e6, readNs / 1e6,
                (totalNs - readNs) / 1e6);
    std::printf("memory: %.2f MB counted in tables and indexes, %.2f MB resident growth\n",
                dictionary.memoryBytes() / 1048576.0, (after - before) / 1024.0);

    // Keys drawn from the tables' own text, so that most look-ups find something.
    const QString &words = dictionary.texts().wordList;
    const QString &pairs = dictionary.texts().polyphoneWords;
    QRandomGenerator random(7);
    constexpr int kKeys = 1 << 16;
    QList<QChar> chars;
    QList<QStringView> twos, fours;
    for (int i = 0; i < kKeys; ++i) {
        chars << words[random.bounded(int(words.size()))];
        twos << QStringView(pairs).sliced(random.bounded(int(pairs.size() - 1)), 2);
        fours << QStringView(words).sliced(random.bounded(int(words.size() - 3)), 4);
    }

    const auto rate = [&](const char *name, auto &&lookUp) {
        constexpr int kRounds = 40;
        qsizetype found = 0;
        QElapsedTimer t;
        t.start();
        for (int round = 0; round < kRounds; ++round)
            for (int i = 0; i < kKeys; ++i)
                found += lookUp(i) ? 1 : 0;
        const double ns = double(t.nsecsElapsed()) / (double(kRounds) * kKeys);
        std::printf("%-28s %7.1f ns per look-up, %6.1f million a second (%lld found)\n", name, ns, 1000.0 / ns,
                    static_cast<long long>(found));
    };
    rate("LookUpReading", [&](int i) { return dictionary.lookUpReading(chars[i]).has_value(); });
    rate("LookUpReading (window)", [&](int i) { return dictionary.lookUpReadingWindow(chars[i]).has_value(); });
    rate("FindPairReading", [&](int i) { return dictionary.findPairReading(twos[i]).has_value(); });
    rate("FindNeutralReading", [&](int i) { return dictionary.findNeutralReading(twos[i]).has_value(); });
    rate("FindPolyphoneReadings", [&](int i) { return !dictionary.findPolyphoneReadings(chars[i]).isEmpty(); });
    rate("IsListedWord (4 characters)", [&](int i) { return dictionary.isListedWord(fours[i]); });
    return 0;
}
