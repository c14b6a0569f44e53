/*
 * Checks ReadingInContext::at, the reading of the character at one position, against a map built
 * by driving the Resolver over the whole input the way the conversion does. walked cuts the input
 * into chunks at ConversionDriver::chunkEnd, or keeps it whole for the above/below layout,
 * simplifies each chunk's keys and records each resolved unit's syllables at the positions it
 * covers. The tests check fixed examples, answers given in the manual mode, and every position of
 * a long random text in twelve layout and mode combinations.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ConversionHost.h"
#include "core/conversion/ReadingInContext.h"
#include "core/conversion/Resolver.h"
#include "core/dictionary/Dictionary.h"

// Registering these enums lets QTest data columns and QFETCH carry them.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(NeutralToneMode)
Q_DECLARE_METATYPE(PolyphoneMode)

// The reading of one character in its context, as the pop-up shows it: the same as the
// conversion's own walk from the start of its input gives that character.
class ReadingInContextTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};

    // Every character's reading as the conversion's walk gives it: position -> reading.
    QHash<qsizetype, QString> walked(const QString &input, Layout layout, ConversionSettings modes) const
    {
        ConversionHost quiet;
        // The rules come from the layout, so the expected map differs between layouts.
        const Resolver resolver(m_dictionary, modes, quiet, ResolutionRules::forLayout(layout));
        QHash<qsizetype, QString> readings;
        for (qsizetype offset = 0; offset < input.size();) {
            // Positions are kept absolute as offset + p; an above/below conversion is walked as a
            // single chunk.
            const qsizetype end =
                layout == Layout::AboveBelow ? input.size() : ConversionDriver::chunkEnd(input, offset);
            const QStringView chunk = QStringView(input).sliced(offset, end - offset);
            QString scratch;
            // The resolver matches on keys, the simplified chunk, so 銀行 reads as 银行 does.
            const QStringView keys = m_dictionary.simplified(chunk, scratch);
            for (qsizetype p = 0; p < chunk.size();) {
                const Unit unit = resolver.resolveAt(chunk, keys, p);
                switch (unit.kind) {
                case Unit::Kind::Single:
                case Unit::Kind::Chosen:
                    // Both halves of a character beyond the basic plane read as it does.
                    for (qsizetype i = 0; i < unit.text.size(); ++i)
                        readings.insert(offset + p + i, unit.reading().toString());
                    break;
                case Unit::Kind::WordPair:
                case Unit::Kind::NeutralPair:
                    // A two-character unit: first and second are the readings of the characters at
                    // p and p + 1.
                    readings.insert(offset + p, unit.first.toString());
                    readings.insert(offset + p + 1, unit.second.toString());
                    break;
                case Unit::Kind::LongerWord: {
                    qsizetype i = 0;
                    // One syllable per character, in order, taken from the space-separated
                    // syllables.
                    for (QStringView syllable : unit.syllables.tokenize(QLatin1Char(' ')))
                        readings.insert(offset + p + i++, syllable.toString());
                    break;
                }
                case Unit::Kind::UserWord:
                case Unit::Kind::ListedWord: {
                    qsizetype i = 0;
                    // split keeps empty parts and i still advances past them, so "hánɡ  zhǎnɡ"
                    // puts hánɡ at p and zhǎnɡ at p + 2, leaving p + 1 without an entry.
                    for (QStringView syllable : QStringView(unit.wordReadings).split(QLatin1Char(' '))) {
                        if (!syllable.isEmpty())
                            readings.insert(offset + p + i, syllable.toString());
                        ++i;
                    }
                    break;
                }
                // Other kinds record nothing, so their positions stay absent and expected.value(p)
                // then gives an empty QString.
                default:
                    break;
                }
                // Always at least one step, so a unit that consumes nothing cannot stall the loop.
                p += qMax<qsizetype>(unit.consumed(), 1);
            }
            offset = end;
        }
        return readings;
    }

private slots:
    void examples_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("reading"); // empty: none
        QTest::newRow("行 of 银行") << "银行行长" << 1 << "hánɡ";
        QTest::newRow("行 of 行长") << "银行行长" << 2 << "hánɡ";
        QTest::newRow("长 of 行长") << "银行行长" << 3 << "zhǎnɡ";
        // Positions count UTF-16 units: 4 is 行, after 我, \r, \n and 银.
        QTest::newRow("after a line break") << "我\r\n银行" << 4 << "hánɡ";
        QTest::newRow("a Latin letter") << "你好a" << 2 << "";
        // Position 1 here is the \r; in the next row position 1 equals the input's length.
        QTest::newRow("a line break") << "你\r\n好" << 1 << "";
        QTest::newRow("past the end") << "你" << 1 << "";
        QTest::newRow("Traditional, read as Simplified") << "銀行" << 1 << "hánɡ";
    }

    void examples()
    {
        QFETCH(QString, input);
        QFETCH(int, position);
        QFETCH(QString, reading);
        // Default settings in the per-character layout; value_or turns nullopt into the empty
        // expected text.
        const auto found = ReadingInContext::at(m_dictionary, {}, Layout::PerCharacter, input, position);
        QCOMPARE(found.value_or(QString()), reading);
    }

    // The manual mode: the answer given at a position, else the automatic reading.
    void manualAnswers()
    {
        ConversionSettings manual;
        manual.polyphone = PolyphoneMode::AskUser;
        // Answers map a position to a reading; here only position 1, the 行 of 银行, has one.
        const ReadingInContext::Answers answers = [](qsizetype position) -> std::optional<QString> {
            if (position == 1)
                return QStringLiteral("xínɡ");
            return std::nullopt;
        };
        for (const Layout layout : {Layout::FullPinyin, Layout::PerWord}) {
            QCOMPARE(ReadingInContext::at(m_dictionary, manual, layout, u"银行行长", 1, answers).value_or(QString()),
                     QStringLiteral("xínɡ"));
            // Position 2 has no answer, so the automatic reading of 行长 is expected.
            QCOMPARE(ReadingInContext::at(m_dictionary, manual, layout, u"银行行长", 2, answers).value_or(QString()),
                     QStringLiteral("hánɡ"));
        }
        // An answer that is none of the character's readings is not taken.
        const ReadingInContext::Answers wrong = [](qsizetype) { return std::optional<QString>(QStringLiteral("x")); };
        // "x" is not a reading of 行, so 银行's own hánɡ comes back.
        QCOMPARE(ReadingInContext::at(m_dictionary, manual, Layout::FullPinyin, u"银行", 1, wrong).value_or(QString()),
                 QStringLiteral("hánɡ"));
    }

    // Random texts of pair-table words, neutral-tone and longer words, line breaks and
    // other characters, longer than a chunk: every position in every layout and mode.
    void agreesWithTheWalk_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<PolyphoneMode>("polyphones");
        QTest::addColumn<NeutralToneMode>("neutralTones");
        const std::pair<const char *, Layout> layouts[] = {{"full", Layout::FullPinyin},
                                                            {"char", Layout::PerCharacter},
                                                            {"word", Layout::PerWord},
                                                            {"above", Layout::AboveBelow}};
        // Three mode rows for each of the four layouts, twelve rows in all.
        for (const auto &[name, layout] : layouts) {
            QTest::addRow("%s, automatic", name) << layout << PolyphoneMode::Automatic << NeutralToneMode::Automatic;
            QTest::addRow("%s, no neutral tones", name)
                << layout << PolyphoneMode::Automatic << NeutralToneMode::None;
            QTest::addRow("%s, no polyphones", name) << layout << PolyphoneMode::None << NeutralToneMode::Automatic;
        }
    }

    void agreesWithTheWalk()
    {
        QFETCH(Layout, layout);
        QFETCH(PolyphoneMode, polyphones);
        QFETCH(NeutralToneMode, neutralTones);
        // 𠀀 puts surrogate halves into the text, and 銀行 and 長 need the simplified keys.
        static const QString pieces[] = {
            QStringLiteral("银行"), QStringLiteral("行长"), QStringLiteral("漂亮"), QStringLiteral("东西"),
            QStringLiteral("了不起"), QStringLiteral("中"), QStringLiteral("行"), QStringLiteral("长"),
            QStringLiteral("，"), QStringLiteral("a"), QStringLiteral("\r\n"), QStringLiteral(" "),
            QStringLiteral("得"), QStringLiteral("也"), QStringLiteral("地"), QStringLiteral("𠀀"),
            QStringLiteral("銀行"), QStringLiteral("長"),
        };
        // A fixed seed, so each run builds the same text.
        QRandomGenerator random(27);
        QString input;
        // Whole pieces are appended until the text exceeds kChunkSize + 1200 units, so it is
        // longer than one chunk's size.
        while (input.size() < ConversionDriver::kChunkSize + 1200)
            input += pieces[random.bounded(int(std::size(pieces)))];
        ConversionSettings modes;
        modes.polyphone = polyphones;
        modes.neutralTone = neutralTones;
        const QHash<qsizetype, QString> expected = walked(input, layout, modes);
        qsizetype disagree = 0;
        // Every position is asked, each half of 𠀀 and both units of CRLF included; a position
        // absent from the map must give an empty text through value_or.
        for (qsizetype p = 0; p < input.size(); ++p) {
            const QString found = ReadingInContext::at(m_dictionary, modes, layout, input, p).value_or(QString());
            if (found != expected.value(p)) {
                // All disagreements are counted, but only the first five are printed, each with up
                // to 7 characters of text around p.
                if (disagree++ < 5)
                    qWarning() << p << input.mid(qMax<qsizetype>(0, p - 3), 7) << found << expected.value(p);
            }
        }
        QCOMPARE(disagree, 0);
    }
};

QTEST_MAIN(ReadingInContextTest)
#include "ReadingInContextTest.moc"
