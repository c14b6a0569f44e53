// Prints how long the learning and test pages' rules take: a learning step on the sets and
// on 1 MB of custom text, a tone digit typed at the end of 1 MB, saving and opening the
// learning record with 1 MB of custom text, and drawing and grading a test group.
// Asserts nothing. Timings are of the rules alone, without widgets or speech.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "core/dictionary/Dictionary.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserStatisticsStore.h"
#include "core/study/LearnProgressStore.h"
#include "core/study/LearningSession.h"
#include "core/study/StudyItems.h"
#include "core/study/TestSession.h"
#include "core/study/ToneDigitRule.h"

namespace {

struct Figures
{
    double meanUs = 0;
    double medianUs = 0;
    double worstUs = 0;
};

// Runs the action `times` times and reports the mean, the median and the worst in
// microseconds. The machine is shared: a worst time may include another process's turn.
template <typename Action> Figures timed(int times, Action &&action)
{
    std::vector<double> us;
    us.reserve(times);
    QElapsedTimer timer;
    for (int i = 0; i < times; ++i) {
        timer.start();
        action(i);
        us.push_back(timer.nsecsElapsed() / 1e3);
    }
    Figures figures;
    for (const double value : us)
        figures.meanUs += value;
    figures.meanUs /= times;
    std::sort(us.begin(), us.end());
    figures.medianUs = us[us.size() / 2];
    figures.worstUs = us.back();
    return figures;
}

void print(const char *name, const Figures &figures)
{
    std::printf("%-62s mean %9.1f us, median %9.1f us, worst %9.1f us\n", name, figures.meanUs, figures.medianUs,
                figures.worstUs);
}

// About 1 MB of text in GBK: the common characters in lines of 40 with a comma, a full stop
// and CR LF, as an imported article might look.
QString megabyteText(const StudyItems &items)
{
    const QStringView set = items.commonSet().first(2500);
    QString text;
    text.reserve(540 * 1024);
    qsizetype at = 0;
    while (text.size() < 512 * 1024) {
        for (int i = 0; i < 40; ++i) {
            text += set[at++ % set.size()];
            if (i == 19)
                text += u'，';
        }
        text += QStringLiteral("。\r\n");
    }
    return text;
}

} // namespace

int main()
{
    const Dictionary dictionary(TableTexts::embedded());
    const StudyItems items(dictionary);
    const QString megabyte = megabyteText(items);
    std::printf("custom text: %lld characters\n", static_cast<long long>(megabyte.size()));

    // Learning steps.
    {
        LearningSession session(items, QRandomGenerator(1));
        print("step, common set, ordered, button (2500 steps)",
              timed(2500, [&](int) { session.step(StepTrigger::Button); }));
        session.chooseScope(LearnScope::Secondary);
        print("step, secondary set, ordered, timer (3000 steps)",
              timed(3000, [&](int) { session.step(StepTrigger::Timer); }));
        session.chooseScope(LearnScope::Common);
        session.chooseDirection(LearnDirection::Random);
        print("step, common set, random (first step shuffles; 5000 steps)",
              timed(5000, [&](int) { session.step(StepTrigger::Button); }));
    }
    {
        LearningSession session(items, QRandomGenerator(1));
        print("text5 change to 1 MB (selects 自定义)", timed(1, [&](int) { session.customTextChanged(megabyte); }));
        print("step, 1 MB custom text, ordered, button (10000 steps)",
              timed(10000, [&](int) { session.step(StepTrigger::Button); }));
        QString edited = megabyte;
        edited += u'新';
        print("text5 change, 1 MB, one character added", timed(1, [&](int) { session.customTextChanged(edited); }));
        session.chooseDirection(LearnDirection::Random);
        print("step, 1 MB custom text, random: first (builds the shuffle)",
              timed(1, [&](int) { session.step(StepTrigger::Button); }));
        print("step, 1 MB custom text, random: next (10000 steps)",
              timed(10000, [&](int) { session.step(StepTrigger::Timer); }));
        // The worst ordered step: 1 MB without an item before the last character.
        LearningSession worst(items, QRandomGenerator(1));
        worst.customTextChanged(QString(512 * 1024 - 1, u'a') + u'中');
        print("step, 1 MB of ASCII then one hanzi, ordered (scans it all)",
              timed(1, [&](int) { worst.step(StepTrigger::Timer); }));
    }

    // A tone digit typed at the end of 1 MB.
    {
        const ToneDigitRule rule(TableTexts::embeddedToneTable());
        QString text = megabyte + QStringLiteral("zhong");
        // Converted, then put back, so that every round sees "zhong" before the caret.
        print("ApplyToneDigits, digit at the end of 1 MB, edit applied", timed(1000, [&](int) {
                  const ToneDigitEdit edit = rule.applyToneDigits(text, text.size(), u'1');
                  text.replace(edit.start, edit.removed, edit.inserted);
                  text.replace(edit.start, edit.inserted.size(), QStringLiteral("ong"));
              }));
    }

    // Saving and opening the learning record with 1 MB of custom text.
    {
        QTemporaryDir dir;
        LearnProgressStore store(IniFile(dir.filePath(QStringLiteral("option.ini"))));
        LearningSession session(items, QRandomGenerator(1));
        session.customTextChanged(megabyte);
        for (int i = 0; i < 1000; ++i)
            session.step(StepTrigger::Button);
        print("保存进度, 1 MB custom text (20 saves)", timed(20, [&](int i) {
                  if (i % 2)
                      session.step(StepTrigger::Button);
                  session.saveProgress(store);
              }));
        print("打开进度, 1 MB custom text (20 opens)", timed(20, [&](int) {
                  LearningSession fresh(items, QRandomGenerator(1));
                  fresh.openProgress(store);
              }));
    }

    // Drawing and grading a test group.
    {
        QTemporaryDir dir;
        UserStatisticsStore statistics(dir.filePath(QStringLiteral("kolu.conf")));
        TestSession session(items, QRandomGenerator(1));
        session.chooseSource(TestSource::Combined);
        session.start();
        TestAnswers answers;
        answers.fill(QStringLiteral("zhong1"));
        print("下一组题, 综合 ordered: grade 20 + draw 20 (1000 groups)",
              timed(1000, [&](int) { session.nextGroup(answers); }));
        session.chooseOrder(TestOrder::Random);
        print("下一组题, 综合 random: grade 20 + draw 20 (1000 groups)",
              timed(1000, [&](int) { session.nextGroup(answers); }));
        session.chooseSource(TestSource::Imported);
        session.setImportedText(megabyte);
        print("下一组题, 1 MB imported, random: first (builds the shuffle)",
              timed(1, [&](int) { session.nextGroup(answers); }));
        session.chooseOrder(TestOrder::Ordered);
        print("下一组题, 1 MB imported, ordered (1000 groups)", timed(1000, [&](int) { session.nextGroup(answers); }));
        print("结束测试 with the statistics store", timed(1, [&](int) { session.end(answers, statistics); }));
        print("LoadOverall", timed(100, [&](int) { TestSession::loadOverall(statistics); }));
    }
    return 0;
}
