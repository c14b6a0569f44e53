#include <QtTest>

#include "core/window/SkinName.h"

// How start-up turns [皮肤] 名称 into a skin file name.
class SkinNameTest : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("upper-case extension is none") << "JADE.SKN"
                                                      << "JAD";
        QTest::newRow("short") << "ab"
                               << "ab";
        QTest::newRow("empty") << ""
                               << "";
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
};

QTEST_APPLESS_MAIN(SkinNameTest)
#include "SkinNameTest.moc"
