/*
 * Checks ToneDigitEntry, which attaches to a QTextEdit or a QLineEdit. When a tone digit is typed
 * right after a pinyin syllable, it rewrites that syllable with a tone mark, using a ToneDigitRule
 * built from the embedded tone table. Keys are sent with QTest, while hanzi and ü arrive as
 * input-method commit events. Data rows mark the caret with |. typedDigits runs each row on a
 * QTextEdit and again on a QLineEdit; the other tests cover character format, undo, input-method
 * digits and multi-word commits.
 */
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include "core/dictionary/TableTexts.h"
#include "core/study/ToneDigitRule.h"
#include "gui/study/ToneDigitEntry.h"

namespace {

// Text as an input method commits it: QTest::keyClicks cannot send hanzi.
void commit(QWidget &box, const QString &text)
{
    // An event that carries only a commit string inserts text as if an input method had finished
    // composing.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&box, &event);
}

// Letters and digits typed one key at a time; "#" before a digit types it on the keypad,
// "<" is Backspace, "ü" comes from an input method.
void type(QWidget &box, const QString &keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] == u'<') {
            QTest::keyClick(&box, Qt::Key_Backspace);
        } else if (keys[i] == u'ü') {
            QInputMethodEvent event;
            event.setCommitString(QStringLiteral("ü"));
            QApplication::sendEvent(&box, &event);
        } else if (keys[i] == u'#') {
            // The character after # is consumed as the digit. Qt's digit key codes are
            // consecutive, so Key_0 + 1 is Key_1.
            const QChar digit = keys[++i];
            QTest::keyClick(&box, Qt::Key(Qt::Key_0 + digit.digitValue()), Qt::KeypadModifier);
        } else {
            // toLatin1 covers the plain letters, digits and spaces that the rows use.
            QTest::keyClick(&box, keys[i].toLatin1());
        }
    }
}

} // namespace

// m_rule is built once from the embedded table and shared by every ToneDigitEntry the tests
// create.
class ToneDigitEntryTest : public QObject
{
    Q_OBJECT

    ToneDigitRule m_rule {TableTexts::embeddedToneTable()};

private slots:
    // The box's text before the keys, with "|" for the caret, and after them.
    void typedDigits_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");

        // The digit may follow the marked vowel or the final consonant: pi1n and pin1 both give
        // pīn.
        QTest::newRow("digit after the vowel") << "|"
                                               << "pi1n"
                                               << "pīn|";
        QTest::newRow("digit after the syllable") << "|"
                                                  << "pin1"
                                                  << "pīn|";
        QTest::newRow("zhong1") << "|"
                                << "zhong1"
                                << "zhōng|";
        QTest::newRow("v for ü") << "|"
                                 << "lv4"
                                 << "lǜ|";
        // 0 is the neutral tone: the digit is dropped and no mark is added.
        QTest::newRow("neutral tone") << "|"
                                      << "ma0"
                                      << "ma|";
        // ui, iu and er as the table spells them; the mark lands where the table puts it, so ui1
        // gives uī.
        QTest::newRow("keys as the table has them") << "|"
                                                    << "ui1 iu1 er2"
                                                    << "uī iū ér|";
        // A digit stays when no table key ends right before it: neither b nor huar converts, so
        // both 1s remain.
        QTest::newRow("no key ends at the digit") << "|"
                                                  << "b1 huar1"
                                                  << "b1 huar1|";
        // A digit with nothing before it is simply inserted.
        QTest::newRow("a digit alone") << "|"
                                       << "1"
                                       << "1|";
        // Keypad digits carry KeypadModifier and still convert.
        QTest::newRow("keypad digit") << "ma|"
                                      << "#1"
                                      << "mā|";
        QTest::newRow("keypad zhong1") << "|"
                                       << "zhong#1"
                                       << "zhōng|";
        // A syllable keeps one mark: a new digit moves it.
        QTest::newRow("hao3, Backspace, o4") << "|"
                                             << "hao3<o4"
                                             << "hào|";
        // A digit typed right after a marked syllable replaces its mark, so hao3 then 4 gives hào
        // and never hǎo4.
        QTest::newRow("hao3 then 4") << "|"
                                     << "hao34"
                                     << "hào|";
        QTest::newRow("guo2 then 4") << "|"
                                     << "guo24"
                                     << "guò|";
        // Each syllable keeps the mark its own digit gave; guo2 leaves zhōng untouched.
        QTest::newRow("earlier syllable keeps its mark") << "|"
                                                         << "zhong1guo2"
                                                         << "zhōngguó|";
        QTest::newRow("typed ü") << "|"
                                 << "nü3"
                                 << "nǚ|";
        QTest::newRow("typed ü, then e") << "|"
                                         << "lüe4"
                                         << "lüè|";
        // Only the piece ending at the caret converts: nothing far away changes.
        QTest::newRow("distant text stays") << "data1 ma|"
                                            << "1"
                                            << "data1 mā|";
        // The ma1 set as text before typing stays as it is; only the syllable ending at the caret
        // converts.
        QTest::newRow("pasted digits stay") << "ma1 ma|"
                                            << "1"
                                            << "ma1 mā|";
        // Only text left of the caret is looked at. The caret stays just after the marked
        // syllable, and the text after it is unchanged.
        QTest::newRow("text after the caret") << "zhong| guo"
                                              << "1"
                                              << "zhōng| guo";
        // Typing 1 between pi and n gives pī, and the n after the caret stays.
        QTest::newRow("digit inserted mid-word") << "pi|n"
                                                 << "1"
                                                 << "pī|n";
        // The piece ending at the caret does not reach back across a line break, so at the start
        // of a line the 1 is inserted as typed.
        QTest::newRow("caret at the start of a line") << "ma\n|a"
                                                      << "1"
                                                      << "ma\n1|a";
    }

    // Runs the row on a QTextEdit, then on a fresh QLineEdit attached to the same entry. Rows
    // containing a newline skip the line edit, which holds a single line.
    void typedDigits()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        ToneDigitEntry entry(m_rule);

        QTextEdit box;
        entry.attachTo(box);
        // The | marker is removed to give the text, and its index becomes the caret. After typing,
        // | is inserted at the new caret, so one comparison checks both text and caret.
        box.setPlainText(QString(before).remove(u'|'));
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(int(before.indexOf(u'|')));
        box.setTextCursor(cursor);
        type(box, keys);
        QString shown = box.toPlainText();
        shown.insert(box.textCursor().position(), u'|');
        QCOMPARE(shown, after);

        if (before.contains(u'\n'))
            return;
        QLineEdit line;
        entry.attachTo(line);
        line.setText(QString(before).remove(u'|'));
        line.setCursorPosition(int(before.indexOf(u'|')));
        type(line, keys);
        shown = line.text();
        shown.insert(line.cursorPosition(), u'|');
        QCOMPARE(shown, after);
    }

    // The letters keep their format; one undo brings them back; an input method's digit
    // converts like a key; hanzi before the syllable stay.
    void formatUndoAndInputMethod()
    {
        ToneDigitEntry entry(m_rule);
        QTextEdit box;
        entry.attachTo(box);
        commit(box, QStringLiteral("中国 "));
        QTextCharFormat red;
        red.setForeground(Qt::red);
        red.setFontWeight(QFont::Bold);
        // zhong is inserted red and bold rather than typed; only the digit is a key press, and the
        // marked ō must keep that format.
        box.textCursor().insertText(QStringLiteral("zhong"), red);
        box.moveCursor(QTextCursor::End);
        type(box, QStringLiteral("1"));
        QCOMPARE(box.toPlainText(), QStringLiteral("中国 zhōng"));
        QTextCursor at(box.document());
        at.setPosition(6); // after "中国 zh" and the marked ō
        QCOMPARE(at.charFormat().foreground().color(), QColor(Qt::red));
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));

        // A single undo returns 中国 zhong: the conversion and its digit form one undo step.
        box.undo();
        QCOMPARE(box.toPlainText(), QStringLiteral("中国 zhong"));
        box.moveCursor(QTextCursor::End);
        // A digit committed by an input method converts the same way a key press does.
        commit(box, QStringLiteral("1"));
        QCOMPARE(box.toPlainText(), QStringLiteral("中国 zhōng"));
    }

    // A paste into an answer box converts every digit a key ends at, and leaves the rest.
    void answerBoxTakesWholeText()
    {
        ToneDigitEntry entry(m_rule);
        QLineEdit line;
        entry.attachTo(line);
        // zhong1 and guo2 convert and b1 stays. The caret ends after the 12 characters of zhōng
        // guó b1: 5 + 1 + 3 + 1 + 2.
        commit(line, QStringLiteral("zhong1 guo2 b1"));
        QCOMPARE(line.text(), QStringLiteral("zhōng guó b1"));
        QCOMPARE(line.cursorPosition(), 12);
        // Text the program writes is not converted.
        line.setText(QStringLiteral("ma1"));
        QCOMPARE(line.text(), QStringLiteral("ma1"));

        // One undo takes a typed conversion back.
        line.clear();
        type(line, QStringLiteral("pi1"));
        QCOMPARE(line.text(), QStringLiteral("pī"));
        // As in the QTextEdit case, undo removes the digit together with the mark.
        line.undo();
        QCOMPARE(line.text(), QStringLiteral("pi"));
    }
};

QTEST_MAIN(ToneDigitEntryTest)
#include "ToneDigitEntryTest.moc"
