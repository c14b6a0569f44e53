/*
 * Checks two rules of SkinName through Qt data-driven tests: how a stored skin setting becomes a
 * skin file name, and which names count as a bare file name. Each `_data` slot lists rows, and the
 * matching slot fetches one row and compares.
 */
#include <QtTest>

#include "core/window/SkinName.h"

// How start-up turns [皮肤] 名称 into a skin file name.
class SkinNameTest : public QObject
{
    Q_OBJECT

private slots:
    // A value keeps everything up to and including its first ".skn". Without one, only the first
    // three characters are kept, so "graphite" gives "gra".
    void fromSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("default") << "winaqua.skn"
                                 << "winaqua.skn";
        QTest::newRow("cut after the first .skn") << "jade.skn.bak"
                                                  << "jade.skn";
        QTest::newRow("twice") << "a.skn.skn"
                               << "a.skn";
        QTest::newRow("no extension: three characters") << "graphite"
                                                        << "gra";
        // The extension match is case-sensitive: "JADE.SKN" has no ".skn", so it falls to the
        // three-character rule and gives "JAD".
        QTest::newRow("upper-case extension is none") << "JADE.SKN"
                                                      << "JAD";
        QTest::newRow("short") << "ab"
                               << "ab";
        QTest::newRow("empty") << ""
                               << "";
        // Characters are counted as QString units, so four hanzi keep three.
        QTest::newRow("hanzi count as characters") << "蓝色风格"
                                                   << "蓝色风";
        QTest::newRow(".skn alone") << ".skn"
                                    << ".skn";
    }

    void fromSetting()
    {
        QFETCH(QString, value);
        QTEST(SkinName::fromSetting(value), "fileName");
    }

    // A file name must stay inside one folder. Separators of either kind, a drive colon, the names
    // "." and "..", empty text and an embedded NUL all fail.
    void isFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fileName");
        QTest::newRow("plain") << "jade.skn" << true;
        QTest::newRow("hanzi") << "蓝色.skn" << true;
        QTest::newRow("starts with a dot") << ".skn" << true;
        QTest::newRow("up and out") << "../../elsewhere/evil.skn" << false;
        QTest::newRow("into a folder") << "sub/jade.skn" << false;
        QTest::newRow("absolute") << "/etc/evil.skn" << false;
        QTest::newRow("backslash") << "..\\evil.skn" << false;
        QTest::newRow("drive") << "C:evil.skn" << false;
        QTest::newRow("this folder") << "." << false;
        QTest::newRow("the folder above") << ".." << false;
        QTest::newRow("empty") << "" << false;
        // The NUL sits inside the string, so it is built by concatenation rather than written in a
        // literal.
        QTest::newRow("NUL inside") << QStringLiteral("jade.skn") + QChar::Null + QStringLiteral("x") << false;
    }

    void isFileName()
    {
        QFETCH(QString, name);
        QTEST(SkinName::isFileName(name), "fileName");
    }
};

QTEST_APPLESS_MAIN(SkinNameTest)
#include "SkinNameTest.moc"
