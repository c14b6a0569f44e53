/*
 * Checks how VoiceSettings::fromOptionFile turns the [拼音朗读] section of an option file into a rate
 * and a volume. init gives each test a fresh TemporaryOptionFile and takes its IniFile.
 * fromTheFile writes the section's text through putText before reading it, so each data row sees
 * only its own lines.
 */
#include <memory>

#include <QtTest>

#include "core/settings/IniFile.h"
#include "core/settings/VoiceSettings.h"
#include "support/TemporaryOptionFile.h"

// Rate and volume for reading aloud, read from [拼音朗读] the way the options dialog
// fills its two bars.
class VoiceSettingsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryOptionFile> m_file;
    // Borrowed from m_file, not owned, and set again in init because the old file is destroyed
    // when m_file is replaced.
    IniFile *m_ini = nullptr;

private slots:
    void init()
    {
        m_file = std::make_unique<TemporaryOptionFile>();
        QVERIFY(m_file->isValid());
        m_ini = &m_file->ini();
    }

    void withoutAFile()
    {
        // Nothing was put into the file, so both values take their defaults.
        const VoiceSettings settings = VoiceSettings::fromOptionFile(*m_ini);
        QCOMPARE(settings.rate, 5);
        QCOMPARE(settings.volume, 70);
    }

    // The section's lines as they stand in the file ("" leaves a key out).
    void fromTheFile_data()
    {
        QTest::addColumn<QString>("speedLine");
        QTest::addColumn<QString>("volumeLine");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("volume");

        QTest::newRow("both missing") << ""
                                      << "" << 5 << 70;
        QTest::newRow("ends of the ranges") << "语速=1"
                                            << "音量=100" << 1 << 100;
        QTest::newRow("other ends") << "语速=10"
                                    << "音量=1" << 10 << 1;
        // Half-way values go to the even neighbour: 6.5 gives 6, and 55.5 gives 56.
        QTest::newRow("halves to even") << "语速=6.5"
                                        << "音量=55.5" << 6 << 56;
        // Only the leading number counts, and a blank before it is allowed: " 8 fast" gives 8, and
        // "30%" gives 30.
        QTest::newRow("leading number") << "语速= 8 fast"
                                        << "音量=30%" << 8 << 30;
        // Refused values leave the bars where they stood: the volume bar at 10, not 70.
        QTest::newRow("above the ranges") << "语速=12"
                                          << "音量=101" << 5 << 10;
        QTest::newRow("zero") << "语速=0"
                              << "音量=0" << 5 << 10;
        QTest::newRow("no number") << "语速=快"
                                   << "音量=" << 5 << 10;
        // Rounding comes before the range check: 0.6 becomes 1 and 100.4 becomes 100, so both are
        // accepted.
        QTest::newRow("rounds into the range") << "语速=0.6"
                                               << "音量=100.4" << 1 << 100;
        // 10.6 rounds to 11 and 0.4 rounds to 0, both outside their ranges, so both are refused.
        QTest::newRow("rounds out of the range") << "语速=10.6"
                                                 << "音量=0.4" << 5 << 10;
    }

    void fromTheFile()
    {
        QFETCH(QString, speedLine);
        QFETCH(QString, volumeLine);
        QFETCH(int, rate);
        QFETCH(int, volume);

        QString text = QStringLiteral("[拼音朗读]\r\n");
        for (const QString &line : {speedLine, volumeLine}) {
            // An empty cell leaves the key out rather than writing an empty value, which the "no
            // number" row covers.
            if (!line.isEmpty())
                text += line + QStringLiteral("\r\n");
        }
        QVERIFY(m_file->putText(text));

        const VoiceSettings settings = VoiceSettings::fromOptionFile(*m_ini);
        QCOMPARE(settings.rate, rate);
        QCOMPARE(settings.volume, volume);
    }
};

QTEST_GUILESS_MAIN(VoiceSettingsTest)
#include "VoiceSettingsTest.moc"
