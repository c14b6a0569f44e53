// The two look-up dialogs, shown offscreen: from a keystroke to the filled list for
// "yi", from a click on 氵 to its characters, from a click on a character to its
// readings, and each dialog's opening (construction, show and first paint). Each figure
// is the median of 20 runs, with the slowest beside it, in wall time and in the CPU time
// of the process (the wall time grows when other work shares the machine). Prints
// figures, asserts nothing.
//   lookup-bench   (sets QT_QPA_PLATFORM=offscreen unless a platform is given)
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "core/dictionary/Dictionary.h"
#include "core/lookup/LookUpTables.h"
#include "gui/lookup/PinyinLookUpDialog.h"
#include "gui/lookup/RadicalLookUpDialog.h"

namespace {

constexpr int kRuns = 20;

// Runs the pending events (layout, paint) the change queued, as the event loop would
// before the user sees the result.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

double cpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> &times)
{
    std::sort(times.begin(), times.end());
    return (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
}

// Median and slowest of kRuns timings of measured(), each after prepare() (untimed).
void report(const char *what, const std::function<void()> &prepare, const std::function<void()> &measured)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        settle();
        QElapsedTimer timer;
        const double cpuStart = cpuMs();
        timer.start();
        measured();
        settle();
        wall.push_back(timer.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - cpuStart);
    }
    const double wallMedian = median(wall);
    const double cpuMedian = median(cpu);
    std::printf("%s\n    wall: median %7.2f ms, slowest %7.2f ms; CPU: median %7.2f ms, slowest %7.2f ms\n", what,
                wallMedian, wall.back(), cpuMedian, cpu.back());
}

void typeKey(QWidget *box, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &release);
}

void clickItem(QListWidget *list, const QString &text)
{
    QListWidgetItem *item = list->findItems(text, Qt::MatchExactly).value(0);
    if (!item) {
        std::fprintf(stderr, "no item %s\n", qPrintable(text));
        return;
    }
    list->scrollToItem(item);
    const QPointF at = list->visualItemRect(item).center();
    const QPointF global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &release);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const TableTexts texts = TableTexts::embedded();
    const Dictionary dictionary(texts);
    QElapsedTimer built;
    built.start();
    const LookUpTables tables(texts);
    std::printf("building both indexes: %.2f ms (once)\n", built.nsecsElapsed() / 1e6);

    {
        PinyinLookUpDialog dialog(tables.syllables, dictionary);
        dialog.show();
        settle();
        auto *query = dialog.findChild<QLineEdit *>(QStringLiteral("Text1"));
        auto *characters = dialog.findChild<QListWidget *>(QStringLiteral("List1"));
        query->setFocus();
        report(
            "keystroke \"i\" after \"y\" to the list of yi",
            [&] {
                query->setText(QStringLiteral("y"));
                query->end(false);
            },
            [&] { typeKey(query, Qt::Key_I, QStringLiteral("i")); });
        std::printf("    (%d characters listed)\n", characters->count());

        query->setText(QStringLiteral("a"));
        settle();
        report(
            "click on 阿 to its readings", [&] { clickItem(characters, QStringLiteral("啊")); },
            [&] { clickItem(characters, QStringLiteral("阿")); });
    }
    {
        RadicalLookUpDialog dialog(tables.radicals, dictionary);
        dialog.show();
        settle();
        auto *radicals = dialog.findChild<QListWidget *>(QStringLiteral("List1"));
        auto *characters = dialog.findChild<QListWidget *>(QStringLiteral("List2"));
        auto *back = dialog.findChild<QPushButton *>(QStringLiteral("syb"));
        report(
            "click on 氵 to its characters",
            [&] {
                clickItem(radicals, QStringLiteral("一"));
                back->click();
            },
            [&] { clickItem(radicals, QStringLiteral("氵")); });
        std::printf("    (%d characters listed)\n", characters->count());
    }

    report(
        "opening 拼音查字法 (Form12)", [] {},
        [&] {
            PinyinLookUpDialog dialog(tables.syllables, dictionary);
            dialog.show();
            settle();
        });
    report(
        "opening 部首查字法 (Form13)", [] {},
        [&] {
            RadicalLookUpDialog dialog(tables.radicals, dictionary);
            dialog.show();
            settle();
        });
    return 0;
}
