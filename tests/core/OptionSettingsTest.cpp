/*
 * Tests settings as their readers see them through IniFile, SettingValue and StoredModes: the
 * defaults with no file, flag and number readings, the polyphone and neutral-tone modes that share
 * one key name in two sections, long text cut on writing, and values cleared to empty. init gives
 * every test a new TemporaryOptionFile and points m_ini at its IniFile, so each test starts with
 * no file on disk. putFile replaces the file's whole text before a test reads.
 */
#include <memory>

#include <QFile>
#include <QtTest>

#include "core/settings/IniFile.h"
#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredModes.h"
#include "core/text/GbkCodec.h"
#include "support/TemporaryOptionFile.h"

// The settings as their readers see them through the file: the defaults, the flags and
// the two modes.
class OptionSettingsTest : public QObject
{
    Q_OBJECT

private:
    // Owns the file; m_ini points into it and is only valid until the next init replaces it.
    std::unique_ptr<TemporaryOptionFile> m_file;
    IniFile *m_ini = nullptr;

    // A failed write is reported by QVERIFY against the running test.
    void putFile(const QString &text) const { QVERIFY(m_file->putText(text)); }

private slots:
    void init()
    {
        m_file = std::make_unique<TemporaryOptionFile>();
        QVERIFY(m_file->isValid());
        m_ini = &m_file->ini();
    }

    // A first start: skin winaqua.skn, the splash window, automatic polyphone and
    // neutral-tone handling, and the pop-up in the Chinese box.
    void withoutAFile()
    {
        QCOMPARE(m_ini->read(Settings::skinName), "winaqua.skn");
        // With no file, the splash flag reads as zero, so the splash window is shown.
        QVERIFY(SettingValue::isZeroFlag(m_ini->read(Settings::hideSplash)));
        QCOMPARE(StoredModes::polyphoneMode(*m_ini), PolyphoneMode::Automatic);
        QCOMPARE(StoredModes::neutralToneMode(*m_ini), NeutralToneMode::Automatic);
        QVERIFY(!SettingValue::containsFalse(m_ini->read(Settings::pointAndTranslate)));
        // The default speech volume rounds to 70.
        QCOMPARE(SettingValue::roundedNumber(m_ini->read(Settings::speechVolume)), 70);
        // Reading defaults leaves no file on disk.
        QVERIFY(!QFile::exists(m_ini->path()));
    }

    void noSplashAndNoPolyphoneRecognition()
    {
        // 启动=1 is not a zero flag, so the splash is hidden; "2x" counts by its first character, 2,
        // which is None.
        putFile(QStringLiteral("[其他]\r\n启动=1\r\n[多音字]\r\n处理方法=2x\r\n"));
        QVERIFY(!SettingValue::isZeroFlag(m_ini->read(Settings::hideSplash)));
        QCOMPARE(StoredModes::polyphoneMode(*m_ini), PolyphoneMode::None);
    }

    // 名称= with nothing after it: no skin, not the default one.
    void emptySkinNameIsNoSkin()
    {
        putFile(QStringLiteral("[皮肤]\r\n名称=\r\n"));
        // An empty value comes back as empty and does not fall back to winaqua.skn.
        QCOMPARE(m_ini->read(Settings::skinName), QString());
    }

    void modesWrittenAndReadBack_data()
    {
        QTest::addColumn<PolyphoneMode>("polyphone");
        QTest::addColumn<NeutralToneMode>("neutralTone");
        QTest::newRow("automatic") << PolyphoneMode::Automatic << NeutralToneMode::Automatic;
        QTest::newRow("ask, none") << PolyphoneMode::AskUser << NeutralToneMode::None;
        QTest::newRow("none, automatic") << PolyphoneMode::None << NeutralToneMode::Automatic;
    }

    void modesWrittenAndReadBack()
    {
        QFETCH(PolyphoneMode, polyphone);
        QFETCH(NeutralToneMode, neutralTone);
        QVERIFY(StoredModes::writePolyphoneMode(*m_ini, polyphone));
        QVERIFY(StoredModes::writeNeutralToneMode(*m_ini, neutralTone));
        QCOMPARE(StoredModes::polyphoneMode(*m_ini), polyphone);
        QCOMPARE(StoredModes::neutralToneMode(*m_ini), neutralTone);
    }

    // The two modes share the key name 处理方法 in two sections.
    void modesAreKeptApart()
    {
        // Polyphone 1 reads as AskUser; an empty neutral-tone value reads as None.
        putFile(QStringLiteral("[多音字]\r\n处理方法=1\r\n[轻声]\r\n处理方法=\r\n"));
        QCOMPARE(StoredModes::polyphoneMode(*m_ini), PolyphoneMode::AskUser);
        QCOMPARE(StoredModes::neutralToneMode(*m_ini), NeutralToneMode::None);
        // Writing the neutral-tone mode changes only the 轻声 section; the polyphone value 1 under
        // 多音字 is left alone.
        QVERIFY(StoredModes::writeNeutralToneMode(*m_ini, NeutralToneMode::Automatic));
        QCOMPARE(StoredModes::polyphoneMode(*m_ini), PolyphoneMode::AskUser);
        QCOMPARE(StoredModes::neutralToneMode(*m_ini), NeutralToneMode::Automatic);
    }

    // 处理方法 is judged by its first character.
    void modeReadingsOfStoredText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<PolyphoneMode>("polyphone");
        QTest::addColumn<NeutralToneMode>("neutralTone");
        const auto file = [](const char *polyphone, const char *neutral) {
            return QStringLiteral("[多音字]\r\n处理方法=%1\r\n[轻声]\r\n处理方法=%2\r\n")
                .arg(QString::fromUtf8(polyphone), QString::fromUtf8(neutral));
        };
        using P = PolyphoneMode;
        using N = NeutralToneMode;
        // Missing keys read as Automatic for both modes, while present but empty values (last row)
        // read as None.
        QTest::newRow("no keys") << QString() << P::Automatic << N::Automatic;
        QTest::newRow("0 0") << file("0", "0") << P::Automatic << N::Automatic;
        // The same digit reads differently in the two sections: 1 is AskUser for polyphones but
        // None for the neutral tone, where only 0 gives Automatic.
        QTest::newRow("1 1") << file("1", "1") << P::AskUser << N::None;
        QTest::newRow("2 2") << file("2", "2") << P::None << N::None;
        QTest::newRow("0x 0x") << file("0x", "0x") << P::Automatic << N::Automatic;
        // Only the first character counts: "1a" is 1, and 9 is not 0 for the neutral tone, so
        // None.
        QTest::newRow("1a 9") << file("1a", "9") << P::AskUser << N::None;
        QTest::newRow("empty") << file("", "") << P::None << N::None;
    }

    void modeReadingsOfStoredText()
    {
        QFETCH(QString, file);
        // The "no keys" row writes no file at all.
        if (!file.isEmpty())
            putFile(file);
        QTEST(StoredModes::polyphoneMode(*m_ini), "polyphone");
        QTEST(StoredModes::neutralToneMode(*m_ini), "neutralTone");
    }

    // A learning text of more than 127 Chinese characters comes back cut to 255 bytes.
    void longLearningTextIsCut()
    {
        // Twelve repeats of twelve characters, the full-width punctuation included, make 144.
        const QString text = QStringLiteral("床前明月光，疑是地上霜。").repeated(12); // 144 characters
        QVERIFY(m_ini->write(Settings::learnProgressText, text));
        // In GBK each of these characters takes two bytes, so 127 of them make 254 bytes; a 128th
        // would need 256, more than the 255 kept.
        QCOMPARE(m_ini->read(Settings::learnProgressText), text.left(127));
    }

    // Deleting progress leaves the keys with empty values, which read as nothing saved.
    void deletedProgressReadsEmpty()
    {
        QVERIFY(m_ini->write(Settings::testProgressPosition, u"40"));
        QVERIFY(m_ini->write(Settings::testProgressPosition, u""));
        // The earlier 40 is gone; the empty value reads as empty.
        QCOMPARE(m_ini->read(Settings::testProgressPosition), QString());
        // Read directly with "missing" as the default, the key still reads empty: the value was
        // cleared, not the key removed.
        QCOMPARE(m_ini->read(u"测试进度", u"进度", u"missing"), QString());
    }
};

QTEST_GUILESS_MAIN(OptionSettingsTest)
#include "OptionSettingsTest.moc"
