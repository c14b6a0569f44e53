/*
 * Tests the SettingValue helpers that turn stored setting strings into a zero flag, a number, a
 * rounded int or a False check, each through a table of raw strings and expected results. The rows
 * pin down lenient parsing: the value is read from its leading characters, the rest is ignored,
 * and only ASCII digits count.
 */
#include <limits>

#include <QtTest>

#include "core/settings/SettingValue.h"

class SettingValueTest : public QObject
{
    Q_OBJECT

private slots:
    void zeroFlag_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("zero");
        // A value is a zero flag when its first character is the ASCII digit 0, whatever follows.
        // An empty value, a leading blank and a full-width zero are not.
        QTest::newRow("0") << "0" << true;
        QTest::newRow("00") << "00" << true;
        QTest::newRow("0x") << "0x" << true;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("2x") << "2x" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank first") << " 0" << false;
        QTest::newRow("full-width zero") << "０" << false;
    }

    void zeroFlag()
    {
        QFETCH(QString, value);
        QFETCH(bool, zero);
        QCOMPARE(SettingValue::isZeroFlag(value), zero);
    }

    void number_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("number");
        // Leading blanks and one sign are allowed, then digits with at most one point. Parsing
        // stops at the first other character, including an exponent, and a value with no digits
        // gives 0.
        QTest::newRow("whole") << "70" << 70.0;
        QTest::newRow("text after it") << "12abc" << 12.0;
        QTest::newRow("font size from the list") << " 8" << 8.0;
        QTest::newRow("tab before it") << "\t9" << 9.0;
        QTest::newRow("stored rate") << "0.85" << 0.85;
        QTest::newRow("no leading digit") << ".5" << 0.5;
        QTest::newRow("point at the end") << "5." << 5.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("plus and fraction") << "+.5" << 0.5;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2;
        QTest::newRow("blank inside ends it") << "1 2" << 1.0;
        QTest::newRow("no exponent") << "1e3" << 1.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("sign after blank and text") << "- 5" << 0.0;
        QTest::newRow("full-width digits are no number") << "１２" << 0.0;
        // 400 nines overflow a double and must give infinity, not 0 or a clamped value.
        QTest::newRow("hundreds of digits") << QString(400, u'9') << std::numeric_limits<double>::infinity();
    }

    void number()
    {
        QFETCH(QString, value);
        QFETCH(double, number);
        QCOMPARE(SettingValue::number(value), number);
    }

    void roundedNumber_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("speed") << "5" << 5;
        // Halves round to the nearest even integer, so 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
        QTest::newRow("half to even, down") << "2.5" << 2;
        QTest::newRow("half to even, up") << "3.5" << 4;
        QTest::newRow("above half") << "12.7abc" << 13;
        QTest::newRow("negative half") << "-0.5" << 0;
        QTest::newRow("no number") << "快" << 0;
        // Values outside the int range clamp to its limits instead of wrapping.
        QTest::newRow("too large") << "99999999999" << std::numeric_limits<int>::max();
        QTest::newRow("too small") << "-99999999999" << std::numeric_limits<int>::min();
    }

    void roundedNumber()
    {
        QFETCH(QString, value);
        QFETCH(int, rounded);
        QCOMPARE(SettingValue::roundedNumber(value), rounded);
    }

    // [其他] 即指即译 as the main window reads it on a click and the options dialog shows it.
    void containsFalse_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("suppressed");
        // The match is case-sensitive and may fall anywhere in the string, so notFalse! counts.
        QTest::newRow("False") << "False" << true;
        QTest::newRow("inside other text") << "notFalse!" << true;
        QTest::newRow("lower case") << "false" << false;
        QTest::newRow("upper case") << "FALSE" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
    }

    void containsFalse()
    {
        QFETCH(QString, value);
        QFETCH(bool, suppressed);
        QCOMPARE(SettingValue::containsFalse(value), suppressed);
    }
};

QTEST_GUILESS_MAIN(SettingValueTest)
#include "SettingValueTest.moc"
