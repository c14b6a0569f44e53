/*
 * Table-driven checks of SpeechPieces::split, which cuts text into pieces no longer than a limit
 * counted in UTF-16 units. The rows show the order of choice: the last full-width sentence end or
 * line break that fits, else the last pause, else the limit itself, never between the two halves
 * of a surrogate pair. A limit below 2 acts as 2. A long-text check confirms that joining the
 * pieces restores the input.
 */
#include <QtTest>

#include "gui/speech/SpeechPieces.h"

// Where a long text is cut for synthesis.
class SpeechPiecesTest : public QObject
{
    Q_OBJECT

private slots:
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QStringList>("pieces");

        QTest::newRow("empty") << QString() << 200 << QStringList();
        QTest::newRow("short text whole") << QStringLiteral("你好。中国。") << 200 << QStringList({"你好。中国。"});
        QTest::newRow("exactly the limit") << QStringLiteral("一二三四") << 4 << QStringList({"一二三四"});
        // With limit 4, "我们。" ends a sentence within 4 and is cut there; "你好，中国" has no sentence
        // end within 4, so it is cut after the pause, giving "你好，" and "中国".
        QTest::newRow("sentence end before pause")
            << QStringLiteral("我们。你好，中国") << 4 << QStringList({"我们。", "你好，", "中国"});
        QTest::newRow("last sentence end that fits")
            << QStringLiteral("一。二！三四五") << 5 << QStringList({"一。二！", "三四五"});
        QTest::newRow("pause when no sentence ends")
            << QStringLiteral("一二、三四五六") << 5 << QStringList({"一二、", "三四五六"});
        QTest::newRow("line break ends a sentence")
            << QStringLiteral("第一行\r\n第二行") << 6 << QStringList({"第一行\r\n", "第二行"});
        // An ASCII period is neither an end nor a pause, so "3.14159" at limit 4 is cut blindly
        // after "3.14".
        QTest::newRow("ASCII full stop is no end") << QStringLiteral("3.14159") << 4 << QStringList({"3.14", "159"});
        QTest::newRow("ASCII pause") << QStringLiteral("one two three") << 6 << QStringList({"one ", "two ", "three"});
        QTest::newRow("cut at the limit")
            << QStringLiteral("一二三四五六七") << 3 << QStringList({"一二三", "四五六", "七"});
        // U+20000 is two UTF-16 units; the cut goes before it, not through it.
        QTest::newRow("character outside the basic plane")
            << QStringLiteral("一二\U00020000三") << 3 << QStringList({"一二", "\U00020000三"});
        // Limit 1 behaves as 2: "一二三" gives "一二" and "三".
        QTest::newRow("limit below 2 counts as 2") << QStringLiteral("一二三") << 1 << QStringList({"一二", "三"});
    }

    void split()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(QStringList, pieces);
        QCOMPARE(SpeechPieces::split(text, maxLength), pieces);
    }

    // A whole input box: nothing lost, nothing too long, and cut at sentence ends.
    void longTextKeepsEveryCharacter()
    {
        const QString sentence = QStringLiteral("床前明月光，疑是地上霜。举头望明月，低头思故乡。\r\n");
        // Each repetition is 26 units, so 300 of them make 7800, well beyond one piece.
        const QString text = sentence.repeated(300);
        const QStringList pieces = SpeechPieces::split(text, 200);
        QCOMPARE(pieces.join(QString()), text);
        for (const QString &piece : pieces) {
            QVERIFY(piece.size() <= 200);
            // Every 200-unit window holds a sentence end, so each piece but the last must end in a
            // line break or 。; comparing addresses identifies the last piece.
            QVERIFY(piece.endsWith(QLatin1Char('\n')) || piece.endsWith(QStringLiteral("。"))
                    || &piece == &pieces.last());
        }
    }
};

// No application object is created, since split needs no widgets or event loop.
QTEST_APPLESS_MAIN(SpeechPiecesTest)
#include "SpeechPiecesTest.moc"
