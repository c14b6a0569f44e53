// Prints how the learning and test pages and tone-digit entry do in the program's window:
// a page switch (median of 20 to each page), the learning timer at 最快速 (mean interval
// over 100 ticks), a tone digit typed at the end of 1 MB in text2 and text3, and a
// learning step by 下一个 on 1 MB of custom text, painted. Asserts nothing.
//   build/bench/study-page-bench   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include "QuietServices.h"
#include "app/Program.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "gui/conversion/ConversionPage.h"
#include "gui/input/PinyinInputPage.h"
#include "gui/shell/DialogRunner.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/UrlOpener.h"

namespace {

using QuietServices::NoBoxes;
using QuietServices::NoDialogs;
using QuietServices::NoLinks;

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

struct Figures
{
    double median = 0;
    double ninetieth = 0;
    double worst = 0;
};

Figures figuresOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[values.size() * 9 / 10], values.back()};
}

// About 1 MB of UTF-16 text (512 Ki characters) of pinyin lines.
QString megabyteOfPinyin()
{
    const QString line = QStringLiteral("wǒ shì zhōnɡ ɡuó rén, wǒ ài wǒ de jiā xiānɡ.\n");
    QString text;
    while (text.size() < 512 * 1024)
        text += line;
    return text;
}

// The key press of a main-keyboard digit, as the box gets it.
void typeDigit(QWidget &box, char digit)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QLatin1Char(digit)));
    QApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QLatin1Char(digit)));
    QApplication::sendEvent(&box, &release);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir home;
    IniFile settings(home.filePath(QStringLiteral("option.ini")));
    settings.write(Settings::hideSplash, QStringLiteral("1"));
    NoBoxes boxes;
    NoDialogs dialogs;
    NoLinks links;
    Program program({settings, boxes, dialogs, links, {home.path()}}, {}, home.filePath(QStringLiteral("kolu.conf")));
    program.start();
    MainWindow &window = program.window();
    window.resize(1280, 800);
    window.show();
    settle();
    const auto child = [&window](const char *name) { return window.findChild<QObject *>(QLatin1String(name)); };

    // Page switches: to each page from the one before it, painted.
    const char *pageNames[] = {"拼音转换", "拼音输入", "拼音学习", "拼音测试"};
    for (int round = 0; round < 2; ++round)
        for (int page = 0; page < 4; ++page) {
            std::vector<double> times;
            for (int i = 0; i < 20; ++i) {
                window.switchPage((page + 3) % 4);
                settle();
                QElapsedTimer t;
                t.start();
                window.switchPage(page);
                settle();
                times.push_back(ms(t));
            }
            if (round == 1) {
                const Figures f = figuresOf(times);
                std::printf("page switch to %-12s median %6.2f ms, worst %6.2f ms (20 switches, painted)\n",
                            pageNames[page], f.median, f.worst);
            }
        }

    // A tone digit at the end of 1 MB: "ma" typed last, then 1.
    const QString pinyin = megabyteOfPinyin();
    const auto digitsIn = [&](auto &box, int b) {
        const char *boxNames[] = {"text2", "text3"};
        window.switchPage(b == 0 ? Program::Conversion : Program::PinyinInput);
        box.setPlainText(pinyin);
        settle();
        std::vector<double> times;
        for (int i = 0; i < 21; ++i) {
            box.moveCursor(QTextCursor::End);
            box.insertPlainText(QStringLiteral(" ma"));
            settle();
            QElapsedTimer t;
            t.start();
            typeDigit(box, '1');
            times.push_back(ms(t));
            settle();
        }
        times.erase(times.begin());
        const Figures f = figuresOf(times);
        std::printf("digit at the end of %lld characters in %s: median %6.3f ms, worst %6.3f ms (20 digits)%s\n",
                    static_cast<long long>(pinyin.size()), boxNames[b], f.median, f.worst,
                    box.toPlainText().endsWith(QStringLiteral("mā")) ? "" : "  NOT CONVERTED");
        box.clear();
    };
    digitsIn(program.conversionPage().pinyinBox(), 0);
    digitsIn(program.pinyinInputPage().inputBox(), 1);

    // A step by 下一个 on 1 MB of custom text, without speech.
    window.switchPage(Program::Learning);
    settle();
    qobject_cast<QAbstractButton *>(child("Check4"))->click();
    auto *text5 = qobject_cast<QTextEdit *>(child("text5"));
    auto *next = qobject_cast<QAbstractButton *>(child("Command20"));
    QString custom;
    const QString hanzi = QStringLiteral("我们学习汉字，中国人民。\n");
    while (custom.size() < 512 * 1024)
        custom += hanzi;
    text5->setPlainText(custom);
    settle();
    {
        // Each step with the painting it causes: the big label, the pinyin, text5 scrolled
        // to the selected character.
        QElapsedTimer t;
        t.start();
        next->click();
        settle();
        const double first = ms(t);
        std::vector<double> times;
        for (int i = 0; i < 200; ++i) {
            t.restart();
            next->click();
            settle();
            times.push_back(ms(t));
        }
        const Figures f = figuresOf(times);
        // The worst includes the box laying the long text out in the background, which
        // goes on for seconds after it was filled, with or without steps.
        std::printf("step by 下一个 on %lld characters of text5: first %6.2f ms; then median %6.3f ms, "
                    "90th percentile %6.3f ms, worst %6.3f ms (200 steps; at %d, showing %s)\n",
                    static_cast<long long>(custom.size()), first, f.median, f.ninetieth, f.worst,
                    text5->textCursor().selectionStart(),
                    qobject_cast<QLabel *>(child("Label4"))->text().toUtf8().constData());
    }
    text5->clear();
    settle();

    // Steps through the common set, each a character not drawn before at the big size.
    qobject_cast<QAbstractButton *>(child("Option6_0"))->click();
    {
        std::vector<double> times;
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            next->click();
            settle();
            times.push_back(ms(t));
        }
        const Figures f = figuresOf(times);
        std::printf("step by 下一个 through the common set, painted: median %6.3f ms, 90th percentile %6.3f ms, "
                    "worst %6.3f ms (200 steps)\n",
                    f.median, f.ninetieth, f.worst);
    }

    // The timer at 最快速 (400 ms): 100 intervals between 101 ticks.
    auto *timer = qobject_cast<QTimer *>(child("Timer1"));
    qobject_cast<QAbstractButton *>(child("Option6_0"))->click();
    qobject_cast<QAbstractButton *>(child("Option9_1"))->click();
    auto *speeds = qobject_cast<QComboBox *>(child("Combo1"));
    speeds->setCurrentIndex(0);
    emit speeds->textActivated(speeds->currentText());
    std::vector<qint64> ticks;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(timer, &QTimer::timeout, &loop, [&] {
        ticks.push_back(clock.nsecsElapsed());
        if (ticks.size() == 101)
            loop.quit();
    });
    loop.exec();
    std::vector<double> intervals;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        intervals.push_back((ticks[i] - ticks[i - 1]) / 1e6);
    double mean = 0;
    for (const double interval : intervals)
        mean += interval;
    mean /= double(intervals.size());
    const auto [shortest, longest] = std::minmax_element(intervals.begin(), intervals.end());
    std::printf("Timer1 at 最快速 (%d ms): mean interval %.2f ms over %zu ticks (%+.2f %%), "
                "shortest %.2f ms, longest %.2f ms\n",
                timer->interval(), mean, intervals.size(), (mean - timer->interval()) * 100.0 / timer->interval(),
                *shortest, *longest);
    return 0;
}
