/*
 * Runs the whole program on a ShellFixture and pastes clipboard text into the Chinese box, Text1,
 * in each of the four layouts. It checks that the pinyin box, text2, never holds half a surrogate
 * pair and is never empty. init builds the fixture, writes the option file, creates and starts the
 * Program, and sets the show interval to zero; cleanup tears them down in reverse order. A second
 * test pastes about two megabytes and clicks 停止 from a zero-delay timer while the conversion
 * yields.
 */
#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "app/Program.h"
#include "gui/conversion/ConversionController.h"
#include "gui/conversion/ConversionPage.h"
#include "gui/conversion/GuiConversionHost.h"
#include "gui/shell/MainWindow.h"
#include "support/Controls.h"
#include "support/ShellFixture.h"

// Registers Layout with Qt's meta-type system, so it can be held in a QVariant.
Q_DECLARE_METATYPE(Layout)

namespace {

// No output may hold half a surrogate pair.
bool wholeCharacters(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (text[i].isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

} // namespace

// Whatever the clipboard brings into the Chinese box converts in every layout without a
// hang or a crash, and a long conversion of it can be stopped.
class ClipboardContentTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    // The Program is built from the fixture's services, so cleanup resets it before the fixture.
    std::unique_ptr<Program> m_program;

    template <typename T> T *child(const char *name) { return control<T>(m_program->window(), name); }

    // The box is cleared before each paste, so the output reflects only this content and not the
    // previous layout's.
    void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        child<QTextEdit>("Text1")->clear();
        child<QTextEdit>("Text1")->paste();
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->putOptionFile(QStringLiteral("[其他]\n启动=1\n"));
        m_program = std::make_unique<Program>(m_fixture->services(), Program::SpeakerFactory(),
                                              m_fixture->dir.filePath(QStringLiteral("kolu.conf")));
        m_program->start();
        // A show interval of zero makes the output box take each chunk at once.
        m_program->conversion().host().setShowInterval(0);
    }

    void cleanup()
    {
        m_program.reset();
        m_fixture.reset();
    }

    void anyContentConverts_data()
    {
        QTest::addColumn<QString>("content");
        QString controls;
        // Each C0 control character is placed before a 中, so every control character sits between
        // hanzi; DEL and NEL follow at the end.
        for (char16_t c = 0; c < 0x20; ++c)
            controls += QChar(c) + QStringLiteral("中");
        QTest::newRow("control characters") << controls + QChar(0x7F) + QChar(0x85);
        const QChar high(0xD840);
        const QChar low(0xDC00);
        // Lone surrogates in several positions: a high followed by a Latin letter, a low after a
        // letter, a low before a high, and a trailing high.
        QTest::newRow("lone surrogates") << QString(high) + u'a' + low + u'中' + low + high + u'行' + high;
        QTest::newRow("mixed scripts") << QStringLiteral(
            "مرحبا 안녕하세요 สวัสดี नमस्ते e\u0301 👩\u200D👩\u200D👧 \u200F\uFEFF中文 ＡＢＣ ɡê 𠀀银行\u2028行\u2029长");
    }

    void anyContentConverts()
    {
        QFETCH(QString, content);
        // Option5_0 to Option5_3 select the four layouts, and the same content is pasted in each.
        for (int layout = 0; layout < 4; ++layout) {
            child<QAbstractButton>(qPrintable(QStringLiteral("Option5_%1").arg(layout)))->click();
            paste(content);
            const QString output = child<QPlainTextEdit>("text2")->toPlainText();
            QVERIFY2(wholeCharacters(output), qPrintable(QStringLiteral("layout %1").arg(layout)));
            QVERIFY(!output.isEmpty());
        }
    }

    // Two megabytes of mixed text pasted in 上下对照; 停止 ends the conversion at once.
    void longPasteStops()
    {
        child<QAbstractButton>("Option5_3")->click();
        // A yield interval of zero runs events before every character, so the single-shot timer
        // below fires mid-conversion.
        m_program->conversion().host().setYieldInterval(0);
        const QString piece = QStringLiteral("我是中国人。ABC 𠀀 한국어\t\u0001\n");
        // The piece is 19 UTF-16 units (𠀀 takes two), or 38 bytes. Dividing 2,097,152 by 38 gives
        // 55,188 copies, just under two megabytes.
        const QString content = piece.repeated(2 * 1024 * 1024 / (piece.size() * 2));
        bool stopped = false;
        // The button is the timer's context object. The lambda records whether 停止 was visible when
        // events first ran, then clicks it.
        QTimer::singleShot(0, child<QAbstractButton>("Command3"), [this, &stopped] {
            auto *stop = child<QAbstractButton>("Command3");
            stopped = stop->isVisible();
            stop->click();
        });
        paste(content);
        QVERIFY(stopped);
        QVERIFY(!m_program->conversion().driver().isRunning());
        QVERIFY(child<QPlainTextEdit>("text2")->toPlainText().isEmpty()); // a stopped above/below shows nothing
    }
};

QTEST_MAIN(ClipboardContentTest)
#include "ClipboardContentTest.moc"
