/*
 * Checks charClass on single characters under the standard rule and under ClassRule::Narrow.
 * classes_data adds one row per character, each giving the class expected under each rule. classes
 * fetches each row and compares both calls on the string's first UTF-16 unit.
 */
#include <QtTest>

#include "core/dictionary/CharClass.h"

// Registering CharClass as a metatype lets it serve as a QTest data column type and be read back
// with QFETCH.
Q_DECLARE_METATYPE(CharClass)

class CharClassTest : public QObject
{
    Q_OBJECT

private slots:
    void classes_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<CharClass>("standard");
        QTest::addColumn<CharClass>("narrow");
        // The lambda keeps each row to one line; its first argument becomes the row's data tag in
        // test output.
        const auto row = [](const char *name, QString ch, CharClass standard, CharClass narrow) {
            QTest::newRow(name) << ch << standard << narrow;
        };
        row("CR", QStringLiteral("\r"), CharClass::LineBreak, CharClass::LineBreak);
        // CR is a line break under both rules, while LF counts as a line break only under Narrow.
        row("LF", QStringLiteral("\n"), CharClass::Other, CharClass::LineBreak);
        row("TAB", QStringLiteral("\t"), CharClass::Other, CharClass::Other);
        row("space", QStringLiteral(" "), CharClass::Ascii, CharClass::Ascii);
        row("digit", QStringLiteral("7"), CharClass::Ascii, CharClass::Ascii);
        row("z", QStringLiteral("z"), CharClass::Ascii, CharClass::Ascii);
        row("left brace", QStringLiteral("{"), CharClass::Other, CharClass::Other);
        row("vertical bar", QStringLiteral("|"), CharClass::Other, CharClass::Other);
        row("tilde", QStringLiteral("~"), CharClass::Other, CharClass::Other);
        row("full-width space", QStringLiteral("　"), CharClass::Symbol, CharClass::Symbol);
        row("full-width comma", QStringLiteral("，"), CharClass::Symbol, CharClass::Symbol);
        row("marked vowel", QStringLiteral("ǚ"), CharClass::Symbol, CharClass::Symbol);
        // Besides LF, these two rows are the only ones where the rules disagree: Symbol by
        // default, Other under Narrow.
        row("e circumflex", QStringLiteral("ê"), CharClass::Symbol, CharClass::Other);
        row("script g", QStringLiteral("ɡ"), CharClass::Symbol, CharClass::Other);
        row("white circle", QStringLiteral("○"), CharClass::Symbol, CharClass::Symbol);
        row("hanzi", QStringLiteral("中"), CharClass::Other, CharClass::Other);
        row("box drawing (row A9)", QStringLiteral("─"), CharClass::Other, CharClass::Other);
        row("Hangul, not in GBK", QStringLiteral("가"), CharClass::Ascii, CharClass::Ascii);
        // A lone high surrogate is built as a one-unit QString, so front() hands charClass that
        // unit by itself, and both rules expect Ascii.
        row("half of a surrogate pair", QString(QChar(0xD83D)), CharClass::Ascii, CharClass::Ascii);
    }

    void classes()
    {
        QFETCH(QString, character);
        QFETCH(CharClass, standard);
        QFETCH(CharClass, narrow);
        // front() passes only the first UTF-16 unit; every row here is one unit long, and the
        // one-argument call is checked against the standard column.
        QCOMPARE(charClass(character.front()), standard);
        QCOMPARE(charClass(character.front(), ClassRule::Narrow), narrow);
    }
};

QTEST_GUILESS_MAIN(CharClassTest)
#include "CharClassTest.moc"
