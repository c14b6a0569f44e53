/*
 * Checks toFullWidth with table rows: ASCII letters, digits, the space and most symbols turn into
 * their full-width forms, a few characters map to other forms, and text already outside ASCII
 * passes through unchanged.
 */
#include <QtTest>

#include "core/text/FullWidth.h"

class FullWidthTest : public QObject
{
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("sentence") << QStringLiteral("Hello, world-2") << QStringLiteral("Ｈｅｌｌｏ，　ｗｏｒｌｄー２");
        // The apostrophe becomes a plain ASCII double quote, even among full-width letters.
        QTest::newRow("apostrophe") << QStringLiteral("it's") << QStringLiteral("ｉｔ\"ｓ");
        QTest::newRow("symbols") << QStringLiteral("!#$%&()*+,./:;<=>?@[]^_{}")
                                 << QStringLiteral("！＃＄％＆（）＊＋，．／：；＜＝＞？＠［］＾＿｛｝");
        // These four stay as ASCII, while the box-drawing line and the backslash become
        // full-width.
        QTest::newRow("left alone") << QStringLiteral("\"`|~") << QStringLiteral("\"`|~");
        QTest::newRow("box line and backslash") << QStringLiteral("│\\") << QStringLiteral("｜＼");
        QTest::newRow("digits and letters") << QStringLiteral("09AZaz") << QStringLiteral("０９ＡＺａｚ");
        QTest::newRow("unchanged") << QStringLiteral("中文，ā\r\n") << QStringLiteral("中文，ā\r\n");
    }

    void rules()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(toFullWidth(input), output);
    }
};

QTEST_GUILESS_MAIN(FullWidthTest)
#include "FullWidthTest.moc"
