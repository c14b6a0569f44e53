/*
 * Checks ToneDigitRule, which turns pinyin typed with tone digits into tone-marked letters using a
 * table of suffix keys. matchToneSuffix finds the key at the end of a piece of text.
 * applyToneDigits answers one typed digit with an edit (start, removed, inserted, caret) that the
 * caller applies itself, and convertToneDigits rewrites a whole text and moves the caret to match.
 * The typed helper replays keystrokes through applyToneDigits, and the last slot uses it to check
 * every reading in the study set against both ways of typing.
 */
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/study/StudyItems.h"
#include "core/study/ToneDigitRule.h"

namespace {

// The caret goes to the end; a typed digit goes through applyToneDigits, any other key
// is inserted at the caret.
QString typed(const ToneDigitRule &rule, QStringView keys)
{
    QString text;
    qsizetype caret = 0;
    for (const QChar key : keys) {
        if (ToneDigitRule::isToneDigit(key)) {
            // The caret is taken from the edit rather than advanced by one, because the inserted
            // letters may be shorter or longer than what was removed.
            const ToneDigitEdit edit = rule.applyToneDigits(text, caret, key);
            text.replace(edit.start, edit.removed, edit.inserted);
            caret = edit.caret;
        } else {
            text.insert(caret++, key);
        }
    }
    return text;
}

struct Syllable
{
    QString letters; // "zhong", with v for ü
    QChar tone; // '0' … '4'
    qsizetype marked = -1; // index of the vowel that carries the mark
};

// "zhōnɡ" -> zhong, '1', 2; "ma" -> ma, '0'; "lüè" -> lve, '4', 2.
Syllable unmarked(const QString &reading)
{
    Syllable syllable;
    syllable.tone = u'0';
    // The script ɡ becomes g first. NFD then splits each marked vowel into its base letter
    // followed by a combining mark, so when a mark is met its base is the last letter appended, at
    // letters.size() - 1.
    const QString decomposed = QString(reading).replace(QChar(0x0261), u'g').normalized(QString::NormalizationForm_D);
    for (const QChar ch : decomposed) {
        switch (ch.unicode()) {
        case 0x0304:
            syllable.tone = u'1';
            syllable.marked = syllable.letters.size() - 1;
            break;
        case 0x0301:
            syllable.tone = u'2';
            syllable.marked = syllable.letters.size() - 1;
            break;
        case 0x030C:
            syllable.tone = u'3';
            syllable.marked = syllable.letters.size() - 1;
            break;
        case 0x0300:
            syllable.tone = u'4';
            syllable.marked = syllable.letters.size() - 1;
            break;
        // Trace "lüè": NFD gives l, u, diaeresis, e, grave. The diaeresis turns "lu" into "lv",
        // the e makes "lve", and the grave sets tone '4' with marked 2.
        case 0x0308:
            syllable.letters.back() = u'v';
            break;
        default:
            syllable.letters += ch;
        }
    }
    return syllable;
}

} // namespace

class ToneDigitRuleTest : public QObject
{
    Q_OBJECT

private:
    // One rule, built from the embedded tone table, serves every slot.
    ToneDigitRule m_rule {TableTexts::embeddedToneTable()};

private slots:
    void matchToneSuffix_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("marked");

        QTest::newRow("ong1") << "ong1"
                              << "ong1"
                              << "ōng";
        // The longest key at the end wins, so "hong1" matches "ong1" and the h stays outside the
        // match.
        QTest::newRow("hong1, longest key") << "hong1"
                                            << "ong1"
                                            << "ōng";
        QTest::newRow("pi1") << "pi1"
                             << "i1"
                             << "ī";
        QTest::newRow("pin1") << "pin1"
                              << "in1"
                              << "īn";
        QTest::newRow("lv4") << "lv4"
                             << "v4"
                             << "ǜ";
        QTest::newRow("lve4") << "lve4"
                              << "ve4"
                              << "üè";
        QTest::newRow("ma0") << "ma0"
                             << "a0"
                             << "a";
        QTest::newRow("v0") << "v0"
                            << "v0"
                            << "ü";
        // After "u" and "i" the mark goes on the second vowel: "ui1" matches "i1", and "iu1"
        // matches "u1".
        QTest::newRow("ui1 is i1") << "ui1"
                                   << "i1"
                                   << "ī";
        QTest::newRow("iu1 is u1") << "iu1"
                                   << "u1"
                                   << "ū";
        QTest::newRow("er2") << "er2"
                             << "er2"
                             << "ér";
        QTest::newRow("xian4 lands on an4") << "ian4"
                                            << "an4"
                                            << "àn";
        QTest::newRow("Zho1: o1 only") << "Zho1"
                                       << "o1"
                                       << "ō";
        // Keys are case-sensitive, so "ONG1" finds none. "b1", a lone digit, tone 5 and "ar1" have
        // no key either.
        QTest::newRow("ONG1: case-sensitive") << "ONG1" << QString() << QString();
        QTest::newRow("b1") << "b1" << QString() << QString();
        QTest::newRow("lone digit") << "1" << QString() << QString();
        QTest::newRow("tone 5") << "a5" << QString() << QString();
        QTest::newRow("ar1") << "ar1" << QString() << QString();
    }

    void matchToneSuffix()
    {
        QFETCH(QString, piece);
        QFETCH(QString, suffix);
        QFETCH(QString, marked);
        const std::optional<ToneSuffixMatch> match = m_rule.matchToneSuffix(piece);
        // An empty suffix in a row stands for "no match", so has_value is compared with the suffix
        // being non-empty.
        QCOMPARE(match.has_value(), !suffix.isEmpty());
        if (match) {
            QCOMPARE(match->suffix, suffix);
            QCOMPARE(match->marked, marked);
        }
    }

    // Only the key right before the caret changes; the caret stays after the converted
    // letters; text after the caret is untouched.
    void applyToneDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("digit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");

        QTest::newRow("data1 elsewhere untouched") << "data1 ma" << 8 << "1"
                                                   << "data1 mā" << 8;
        QTest::newRow("ma1 ma: only the piece at the caret") << "ma1 ma" << 6 << "1"
                                                             << "ma1 mā" << 6;
        QTest::newRow("text after the caret") << "zhong guo" << 5 << "1"
                                              << "zhōng guo" << 5;
        // The match is made on the text before the caret, "pi" plus the digit, and the "n" after
        // it stays. The caret remains 2 because "pi" and "pī" have the same length.
        QTest::newRow("digit inside a syllable") << "pin" << 2 << "1"
                                                 << "pīn" << 2;
        // With no key, the digit itself is inserted and the caret moves past it: "b" becomes "b1"
        // with caret 2, and an empty box gets "1".
        QTest::newRow("no key: digit stays") << "b" << 1 << "1"
                                             << "b1" << 2;
        QTest::newRow("huar1 stays") << "huar" << 4 << "1"
                                     << "huar1" << 5;
        QTest::newRow("empty box") << "" << 0 << "1"
                                   << "1" << 1;
        QTest::newRow("a1") << "a" << 1 << "1"
                            << "ā" << 1;
        QTest::newRow("only 3 letters before") << "zhuang" << 6 << "1"
                                               << "zhuāng" << 6;
        QTest::newRow("digit 5 is no tone") << "ma" << 2 << "5"
                                            << "ma5" << 3;
        QTest::newRow("caret at the start") << "ma" << 0 << "1"
                                            << "1ma" << 1;
        // A vowel that is already marked is re-marked: "hǎo" plus 4 becomes "hào", while plus 3
        // leaves it as it is. In "zhōngguo" only the syllable right before the caret gains a mark.
        QTest::newRow("hǎo + 4 moves the mark") << "hǎo" << 3 << "4" << "hào" << 3;
        QTest::newRow("hǎo + 3 keeps it") << "hǎo" << 3 << "3" << "hǎo" << 3;
        QTest::newRow("liú + 4") << "liú" << 3 << "4" << "liù" << 3;
        QTest::newRow("xiǎn + 4") << "xiǎn" << 4 << "4" << "xiàn" << 4;
        QTest::newRow("zhōngguo + 2: the syllable before keeps its mark") << "zhōngguo" << 8 << "2"
                                                                           << "zhōngguó" << 8;
        QTest::newRow("nü + 3") << "nü" << 2 << "3" << "nǚ" << 2;
        QTest::newRow("lǜ + 3") << "lǜ" << 2 << "3" << "lǚ" << 2;
        QTest::newRow("lüe + 4") << "lüe" << 3 << "4" << "lüè" << 3;
        // Digit 0 leaves the letters unmarked and is itself dropped, so "ü" stays "ü" with caret
        // 1.
        QTest::newRow("ü alone + 0") << "ü" << 1 << "0" << "ü" << 1;
    }

    void applyToneDigits()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, digit);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        const ToneDigitEdit edit = m_rule.applyToneDigits(text, caret, digit[0]);
        QCOMPARE(text.replace(edit.start, edit.removed, edit.inserted), expected);
        QCOMPARE(edit.caret, expectedCaret);
    }

    // Typing key by key, as the answer boxes see it.
    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");

        QTest::newRow("zhong1") << "zhong1"
                                << "zhōng";
        QTest::newRow("zho1ng") << "zho1ng"
                                << "zhōng";
        QTest::newRow("guo2") << "guo2"
                              << "guó";
        QTest::newRow("lv4") << "lv4"
                             << "lǜ";
        QTest::newRow("ma0") << "ma0"
                             << "ma";
        QTest::newRow("fang0") << "fang0"
                               << "fang";
        QTest::newRow("pi1n") << "pi1n"
                              << "pīn";
        QTest::newRow("pin1") << "pin1"
                              << "pīn";
        QTest::newRow("liu2") << "liu2"
                              << "liú";
        QTest::newRow("jiong1") << "jiong1"
                                << "jiōng";
        QTest::newRow("lve4") << "lve4"
                              << "lüè";
        // Only "ong1" at the end has to match, so a capital initial still converts, whereas all
        // capitals leave the digit in place.
        QTest::newRow("Zhong1") << "Zhong1"
                                << "Zhōng";
        QTest::newRow("ZHONG1") << "ZHONG1"
                                << "ZHONG1";
        QTest::newRow("two syllables") << "zhong1 guo2"
                                       << "zhōng guó";
    }

    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QCOMPARE(typed(m_rule, keys), expected);
    }

    void convertToneDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");

        // The caret moves back one place for each digit removed before it. At 11 both digits go,
        // giving 9. At 7, right after "zhong1 ", one goes, giving 6. At 3 none does, so it stays
        // 3.
        QTest::newRow("pasted syllables") << "zhong1 guo2" << 11 << "zhōng guó" << 9;
        QTest::newRow("caret before the digit") << "zhong1 guo2" << 3 << "zhōng guó" << 3;
        QTest::newRow("caret between") << "zhong1 guo2" << 7 << "zhōng guó" << 6;
        QTest::newRow("no key") << "huar1" << 5 << "huar1" << 5;
        QTest::newRow("marked already") << "zhōng" << 5 << "zhōng" << 5;
    }

    void convertToneDigits()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        const ToneDigitText converted = m_rule.convertToneDigits(text, caret);
        QCOMPARE(converted.text, expected);
        QCOMPARE(converted.caret, expectedCaret);
    }

    // Both ways of typing give every reading of the 3500 set characters (the default
    // readings and the polyphone table's), once g is the script ɡ: digit after the
    // marked vowel ("zho1ng"), and digit after the syllable ("zhong1"); a neutral tone
    // typed as 0.
    void bothEntryStylesForEverySetReading()
    {
        const Dictionary dictionary {TableTexts::embedded()};
        const StudyItems items {dictionary};
        QStringList readings;
        for (const QChar ch : items.combinedSet()) {
            // combinedSet may hold characters that are not items, and those are skipped.
            if (!items.isItem(ch))
                continue;
            readings.append(items.reading(ch)->toString());
            // Polyphone readings get g turned into ɡ to match the default readings, which lets
            // removeDuplicates merge any that are equal.
            for (const QStringView other : dictionary.findPolyphoneReadings(ch))
                readings.append(other.toString().replace(u'g', QChar(0x0261)));
        }
        readings.removeDuplicates();
        // Requiring more than 1000 readings keeps a near-empty set from passing with almost
        // nothing checked.
        QVERIFY(readings.size() > 1000);
        int checked = 0;
        for (const QString &reading : std::as_const(readings)) {
            const Syllable syllable = unmarked(reading);
            const QString atEnd = syllable.letters + syllable.tone;
            QString afterVowel = atEnd;
            // A reading with no mark keeps marked at -1, so both entries are atEnd and the same
            // keys are typed twice. Trace: "hǎo" gives letters "hao", tone '3' and marked 1, so
            // atEnd is "hao3" and afterVowel is "ha3o".
            if (syllable.marked >= 0)
                afterVowel = QString(syllable.letters).insert(syllable.marked + 1, syllable.tone);
            for (const QString &keys : {atEnd, afterVowel}) {
                // The rule writes plain g while the readings use ɡ, so the result is converted
                // before comparing. The first mismatch stops the test and names the reading, the
                // keys and the result.
                const QString result = typed(m_rule, keys).replace(u'g', QChar(0x0261));
                if (result != reading)
                    QFAIL(qPrintable(QStringLiteral("%1 typed as %2 gives %3").arg(reading, keys, result)));
                ++checked;
            }
        }
        // checked grows by two for each reading, since every reading is typed both ways.
        qInfo("%d readings, %d typings", int(readings.size()), checked);
    }
};

QTEST_GUILESS_MAIN(ToneDigitRuleTest)
#include "ToneDigitRuleTest.moc"
