#include <QtTest>

#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ConversionHost.h"
#include "core/dictionary/Dictionary.h"

Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(PolyphoneMode)
Q_DECLARE_METATYPE(NeutralToneMode)
Q_DECLARE_METATYPE(ToneSandhi)

namespace {

// Shows the output as the pinyin box does (line breaks as LF) and takes edits.
class BoxHost final : public ConversionHost
{
public:
    QString box;
    int wholeConversions = 0;
    int replacements = 0;
    bool intact = true;
    std::function<void()> onYield;

    void yieldToEvents() override
    {
        if (onYield)
            onYield();
    }

    void clearOutput(Layout) override
    {
        box.clear();
        afterCr = false;
        ++wholeConversions;
    }
    void appendOutput(QStringView text) override
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (afterCr && text[i] == QLatin1Char('\n')) {
                afterCr = false;
                continue;
            }
            afterCr = text[i] == QLatin1Char('\r');
            box += afterCr ? QLatin1Char('\n') : text[i];
        }
    }
    bool takesEdits() const override { return true; }
    bool holdsOutput() const override { return intact; }
    void replaceOutput(qsizetype position, qsizetype removed, QStringView text) override
    {
        QVERIFY(position >= 0 && removed >= 0 && position + removed <= box.size());
        box.replace(position, removed, text.toString());
        ++replacements;
    }

private:
    bool afterCr = false;
};

class Random final
{
public:
    explicit Random(quint32 seed)
        : m_state(seed)
    {
    }
    int below(int n)
    {
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 8) % quint32(n));
    }

private:
    quint32 m_state;
};

// Pieces of every kind of text: polyphones and the words that read them, neutral-tone
// and longer words, listed words, Latin, digits, punctuation, spaces, blank lines,
// characters without reading and outside the basic plane.
const QStringList &pieces()
{
    static const QStringList list = {
        QStringLiteral("我是中国人。"), QStringLiteral("银行行长"), QStringLiteral("一行人"),
        QStringLiteral("长大了"),       QStringLiteral("东西"),     QStringLiteral("漂亮"),
        QStringLiteral("了不起"),       QStringLiteral("好好学习"), QStringLiteral("还书"),
        QStringLiteral("看着"),         QStringLiteral("重要"),     QStringLiteral("重庆"),
        QStringLiteral("\r\n"),         QStringLiteral("\r\n\r\n"), QStringLiteral(" "),
        QStringLiteral("   "),          QStringLiteral("ABC 123"),  QStringLiteral("x=1;"),
        QStringLiteral("，"),           QStringLiteral("“说”"),     QStringLiteral("\t"),
        QStringLiteral("龘"),           QStringLiteral("銀行"),     QString::fromUcs4(U"\U00020000\U0001F600"),
        QStringLiteral("一样"),         QStringLiteral("不是"),     QStringLiteral("一天不对"),
        QStringLiteral("一个"),         QStringLiteral("一"),       QStringLiteral("不"),
    };
    return list;
}

QString randomText(Random &random, qsizetype length, bool lineBreaks = true)
{
    QString text;
    while (text.size() < length) {
        const QString &piece = pieces()[random.below(int(pieces().size()))];
        if (lineBreaks || !piece.contains(QLatin1Char('\r')))
            text += piece;
    }
    return text;
}

} // namespace

// A conversion after an edit gives the box a whole conversion of the new text gives,
// whatever the edit and wherever it falls: at the start, the middle and the end, across
// line breaks and around the chunk seams.
class EditedConversionTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};

    QString whole(const QString &input, Layout layout, const ConversionSettings &modes)
    {
        ConversionSettings settings = modes;
        BoxHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        driver.convert(input, layout);
        return host.box;
    }

private slots:
    void sameAsWhole_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<PolyphoneMode>("polyphone");
        QTest::addColumn<NeutralToneMode>("neutral");
        QTest::addColumn<ToneSandhi>("sandhi");
        const char *names[] = {"full", "per character", "per word", "above/below"};
        for (int i = 0; i < 4; ++i) {
            const auto layout = Layout(i);
            QTest::addRow("%s", names[i])
                << layout << PolyphoneMode::Automatic << NeutralToneMode::Automatic << ToneSandhi::Off;
            QTest::addRow("%s, polyphones none", names[i])
                << layout << PolyphoneMode::None << NeutralToneMode::Automatic << ToneSandhi::Off;
            QTest::addRow("%s, neutral none", names[i])
                << layout << PolyphoneMode::Automatic << NeutralToneMode::None << ToneSandhi::Off;
            QTest::addRow("%s, both none", names[i])
                << layout << PolyphoneMode::None << NeutralToneMode::None << ToneSandhi::Off;
            // 一 and 不 read the unit after them.
            QTest::addRow("%s, 一 and 不 as spoken", names[i])
                << layout << PolyphoneMode::Automatic << NeutralToneMode::Automatic << ToneSandhi::Spoken;
        }
    }

    void sameAsWhole()
    {
        QFETCH(Layout, layout);
        QFETCH(PolyphoneMode, polyphone);
        QFETCH(NeutralToneMode, neutral);
        QFETCH(ToneSandhi, sandhi);
        ConversionSettings modes {polyphone, neutral, sandhi, {}};
        Random random(20261213u + quint32(layout) * 7u + quint32(polyphone) * 3u + quint32(neutral));

        // Three chunks and a bit: a long line over a seam, lines and blank lines.
        QString text = randomText(random, 4000) + randomText(random, 3000, false) + randomText(random, 4500);
        ConversionSettings settings = modes;
        BoxHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        driver.convert(text, layout);
        QCOMPARE(host.wholeConversions, 1);

        const qsizetype seams[] = {0, ConversionDriver::kChunkSize, 2 * ConversionDriver::kChunkSize};
        for (int step = 0; step < 40; ++step) {
            // Where: the start, the end, near a seam, anywhere.
            qsizetype at = 0;
            switch (random.below(4)) {
            case 0:
                at = random.below(8);
                break;
            case 1:
                at = text.size() - random.below(8);
                break;
            case 2:
                at = seams[random.below(3)] + random.below(13) - 6;
                break;
            default:
                at = random.below(int(text.size()) + 1);
                break;
            }
            at = qBound<qsizetype>(0, at, text.size());
            // What: an insertion, a deletion (across line breaks too), a replacement, a paste.
            qsizetype removed = 0;
            QString inserted;
            switch (random.below(4)) {
            case 0:
                inserted = pieces()[random.below(int(pieces().size()))];
                break;
            case 1:
                removed = 1 + random.below(40);
                break;
            case 2:
                removed = 1 + random.below(6);
                inserted = randomText(random, 1 + random.below(4));
                break;
            default:
                inserted = randomText(random, 200 + random.below(400));
                break;
            }
            removed = qMin(removed, text.size() - at);
            text.replace(at, removed, inserted);

            driver.convertEdited(text, layout);
            QCOMPARE(host.box, whole(text, layout, modes));
        }
        // Every edit converted only its part.
        QCOMPARE(host.wholeConversions, 1);
        QVERIFY(host.replacements > 0);

        // Down to nothing and back.
        driver.convertEdited(QString(), layout);
        QCOMPARE(host.box, whole(QString(), layout, modes));
        text = randomText(random, 300);
        driver.convertEdited(text, layout);
        QCOMPARE(host.box, whole(text, layout, modes));
        QCOMPARE(host.wholeConversions, 1);
    }

    void convertsWholeWhenItMust()
    {
        ConversionSettings settings;
        BoxHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        driver.convert(QStringLiteral("银行行长"), Layout::FullPinyin);
        QCOMPARE(host.wholeConversions, 1);
        // Another layout, other modes, a box changed by someone else.
        driver.convertEdited(QStringLiteral("银行行长。"), Layout::PerWord);
        QCOMPARE(host.wholeConversions, 2);
        settings.neutralTone = NeutralToneMode::None;
        driver.convertEdited(QStringLiteral("银行行长。。"), Layout::PerWord);
        QCOMPARE(host.wholeConversions, 3);
        host.intact = false;
        driver.convertEdited(QStringLiteral("银行行长"), Layout::PerWord);
        QCOMPARE(host.wholeConversions, 4);
        host.intact = true;
        // The asking mode asks about every polyphone of the new text.
        settings.polyphone = PolyphoneMode::AskUser;
        driver.convertEdited(QStringLiteral("银行行长。"), Layout::PerWord);
        QCOMPARE(host.wholeConversions, 5);
        settings.polyphone = PolyphoneMode::Automatic;
        driver.convertEdited(QStringLiteral("银行行长"), Layout::PerWord);
        QCOMPARE(host.wholeConversions, 6);
        driver.convertEdited(QStringLiteral("银行行长。"), Layout::PerWord);
        QCOMPARE(host.wholeConversions, 6);
        QCOMPARE(host.box, whole(QStringLiteral("银行行长。"), Layout::PerWord, settings));
        // More new text than two chunks shows chunk by chunk as a whole conversion does.
        const QString longer = QStringLiteral("银行行长。") + QString(ConversionDriver::kLargestEdit + 1, QChar(u'好'));
        driver.convertEdited(longer, Layout::PerWord);
        QCOMPARE(host.wholeConversions, 7);
        QCOMPARE(host.box, whole(longer, Layout::PerWord, settings));
    }

    // 停止 during such a conversion leaves the box as it was, and the next edit's
    // conversion starts from there.
    void stopLeavesTheBoxAsItWas()
    {
        ConversionSettings settings;
        BoxHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        const QString text = QStringLiteral("我是中国人。\r\n").repeated(100);
        driver.convert(text, Layout::PerWord);
        const QString shown = host.box;
        host.onYield = [&] { driver.stop(); };
        QCOMPARE(driver.convertEdited(QStringLiteral("你") + text, Layout::PerWord), ConversionDriver::Outcome::Stopped);
        QCOMPARE(host.box, shown);
        host.onYield = nullptr;
        const QString edited = QStringLiteral("你") + text + QStringLiteral("好");
        QCOMPARE(driver.convertEdited(edited, Layout::PerWord), ConversionDriver::Outcome::Finished);
        QCOMPARE(host.box, whole(edited, Layout::PerWord, settings));
        QCOMPARE(host.wholeConversions, 1);
    }
};

QTEST_GUILESS_MAIN(EditedConversionTest)
#include "EditedConversionTest.moc"
