/*
 * Runs conversion cases stored as files. Each subfolder of the conversion data folder names a
 * layout and optional mode switches, and each *.in file in it is a case whose output is kept in a
 * matching *.expected file. cases_data makes one row per folder/name pair, sorted by name. cases
 * parses the folder name with settingsOf, converts the input through ConversionDriver with the
 * embedded tables and a RecordingHost, and compares the output with the expected file after line
 * breaks are normalized to LF.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/conversion/ConversionDriver.h"
#include "core/dictionary/Dictionary.h"
#include "support/RecordingHost.h"

Q_DECLARE_METATYPE(Layout)

namespace {

QString caseFolder()
{
    // YYX_TEST_DATA_DIR must expand to a string literal, which is joined to the suffix at compile
    // time.
    return QStringLiteral(YYX_TEST_DATA_DIR "/conversion");
}

// A case file's text with LF line breaks, its one final line break left out.
QString caseText(const QString &path)
{
    QFile file(path);
    // An unreadable case file stops the whole run through qFatal, not just one row.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QString text = QString::fromUtf8(file.readAll());
    // Only one trailing LF is removed: "a\n\n" becomes "a\n", so an output that really ends in a
    // line break keeps it.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// "word-polyphone2-neutral1" -> the per-word layout, no polyphone rule, no neutral tones.
bool settingsOf(const QString &folder, Layout &layout, ConversionSettings &modes)
{
    // For example, "char-neutral1" splits into "char" and "neutral1".
    const QStringList parts = folder.split(QLatin1Char('-'));
    const QStringList layouts = {QStringLiteral("full"), QStringLiteral("char"), QStringLiteral("word"),
                                 QStringLiteral("above")};
    // The list index is cast straight to Layout, so this order has to follow the enumerator values
    // of Layout.
    const qsizetype index = layouts.indexOf(parts.first());
    if (index < 0)
        return false;
    layout = static_cast<Layout>(index);
    // Switches may come in any order; "polyphone0" and "neutral0" keep the defaults, and any
    // unknown part rejects the folder.
    for (const QString &part : parts.mid(1)) {
        if (part == u"polyphone2")
            modes.polyphone = PolyphoneMode::None;
        else if (part == u"neutral1")
            modes.neutralTone = NeutralToneMode::None;
        else if (part != u"polyphone0" && part != u"neutral0")
            return false;
    }
    return true;
}

} // namespace

// Runs every case of tests/data/conversion (see its README): the input given with CR LF
// line breaks, as the window gives it, converted with the real tables, and the output
// compared with its line breaks written as LF.
class ConversionCasesTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};

private slots:
    void cases_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        const QDir root(caseFolder());
        // Listing by name keeps row order stable between runs.
        const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QVERIFY2(!folders.isEmpty(), "no case folders");
        for (const QString &folder : folders) {
            for (const QString &input : QDir(root.filePath(folder)).entryList({QStringLiteral("*.in")}, QDir::Files,
                                                                                   QDir::Name)) {
                // chopped(3) removes ".in", so "pairs.in" gives the row name "pairs".
                const QString name = input.chopped(3);
                QTest::newRow(qPrintable(folder + QLatin1Char('/') + name)) << folder << name;
            }
        }
    }

    void cases()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        Layout layout = Layout::FullPinyin;
        ConversionSettings modes;
        // settingsOf may already have changed layout or modes before returning false, but QVERIFY2
        // ends the row first.
        QVERIFY2(settingsOf(folder, layout, modes), qPrintable(QStringLiteral("unknown case folder ") + folder));
        const QDir dir(QDir(caseFolder()).filePath(folder));
        const QString expectedPath = dir.filePath(name + QStringLiteral(".expected"));
        QVERIFY2(QFile::exists(expectedPath), qPrintable(expectedPath + QStringLiteral(" is missing")));

        QString input = caseText(dir.filePath(name + QStringLiteral(".in")));
        // Every LF becomes CR LF, as the window supplies its input.
        input.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        RecordingHost host;
        ConversionDriver driver(m_dictionary, modes, host);
        driver.convert(input, layout);
        QString output = host.output;
        // CR LF pairs are folded first so their CR doesn't become an extra LF; lone CRs are folded
        // after, so "a\r\nb\rc" gives "a\nb\nc".
        output.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // The expected file goes through caseText too, so its final line break is dropped the same
        // way.
        QCOMPARE(output, caseText(expectedPath));
    }
};

QTEST_GUILESS_MAIN(ConversionCasesTest)
#include "ConversionCasesTest.moc"
