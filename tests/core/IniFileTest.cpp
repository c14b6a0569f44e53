/*
 * Tests IniFile, which reads and writes a GBK settings file in INI form. Before each test
 * function, and before each data row, init makes a new TemporaryOptionFile. A test puts raw bytes
 * there, asks an IniFile on that path for values, or writes through it. The results are compared
 * byte for byte with bytes built by gbk() or loaded by fixture(). Data-driven tests declare
 * columns and rows in their _data function and take them with QFETCH. The later tests cover
 * reading once while the file is unchanged, WriteBatch, the fallback file, and files that are not
 * settings files.
 */
#include <memory>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

#include "core/settings/IniFile.h"
#include "core/text/GbkCodec.h"
#include "support/TemporaryOptionFile.h"

// Lets QList<IniFile::KeyChange> be a QTest column; addColumn in writesSeveralKeysAtOnce_data
// needs the type registered as a metatype.
Q_DECLARE_METATYPE(IniFile::KeyChange)

namespace {

// Every expected byte string goes through GbkCodec, so tests state their files as readable text.
// The comparisons with the file stay byte-level.
QByteArray gbk(const QString &text)
{
    return GbkCodec::encode(text);
}

// Loads a data file from the settings folder under YYX_TEST_DATA_DIR. If it cannot be opened,
// qFatal ends the whole test run, not just the current test function.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(YYX_TEST_DATA_DIR "/settings/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// What the tests pass as the caller's default, so that a default is never mistaken for
// a stored value.
const QString kDefault = QStringLiteral("〈默认〉");

} // namespace

class IniFileTest : public QObject
{
    Q_OBJECT

private:
    // Replaced in every init. Rows and test functions therefore never share a file or a folder.
    // Its path does not exist until something is put there: missingFileReadsDefault checks this.
    std::unique_ptr<TemporaryOptionFile> m_file;

    // Ends in option.ini, the only entry leavesNoOtherFileBehind expects in the folder.
    QString path() const { return m_file->path(); }

    // QVERIFY inside this helper returns only from the helper. A failed put is recorded as a
    // failure, but the calling test goes on.
    void putFile(const QByteArray &bytes) const { QVERIFY(m_file->putBytes(bytes)); }

    QByteArray fileBytes() const { return m_file->bytes(); }

    // The replacement of exactly one fragment of a fixture, as the expected result of a
    // write: every other byte stays.
    static QByteArray withFragmentReplaced(const QByteArray &file, const QByteArray &before, const QByteArray &after)
    {
        // QByteArray::replace changes every occurrence. Requiring exactly one occurrence keeps the
        // expected result to a single edited place.
        if (file.count(before) != 1)
            qFatal("fragment not unique in the fixture");
        QByteArray expected = file;
        // Works on the copy made above; the caller's fixture bytes stay untouched for the actual
        // write.
        return expected.replace(before, after);
    }

private slots:
    // QtTest calls this before every test function and every data row.
    void init()
    {
        m_file = std::make_unique<TemporaryOptionFile>();
        // Fails the test at once if the temporary folder could not be set up.
        QVERIFY(m_file->isValid());
    }

    // Drops the temporary file object so the next init starts from a new one.
    void cleanup() { m_file.reset(); }

    // Each row gives a whole file, the section and key asked for, and the expected result.
    // kDefault as the expected value means the lookup must find nothing.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // Section header shared by most rows; the value lines are appended to it.
        const QByteArray skin = gbk(QStringLiteral("[皮肤]\r\n"));
        // reads() still puts this empty array, so the file exists with zero bytes.
        QTest::newRow("empty file") << QByteArray() << "皮肤"
                                    << "名称" << kDefault;
        QTest::newRow("plain value") << skin + gbk("名称=winaqua.skn\r\n") << "皮肤"
                                     << "名称"
                                     << "winaqua.skn";
        QTest::newRow("section missing") << skin + gbk("名称=a\r\n") << "其他"
                                         << "名称" << kDefault;
        QTest::newRow("key missing") << skin + gbk("名称=a\r\n") << "皮肤"
                                     << "启动" << kDefault;
        // A key present with nothing after '=' gives the empty string, not the caller's default.
        QTest::newRow("empty value is not the default") << skin + gbk("名称=\r\n") << "皮肤"
                                                        << "名称"
                                                        << "";
        // Spaces and tabs after '=' are trimmed away, leaving an empty value rather than the
        // default.
        QTest::newRow("only blanks is empty") << skin + gbk("名称= \t \r\n") << "皮肤"
                                              << "名称"
                                              << "";
        // Blanks are allowed before the '[' and after the ']', and a tab before the key. The name
        // and the value are trimmed at both ends, but the blank inside "a b" stays.
        QTest::newRow("blanks around name and value") << gbk("  [皮肤]  \r\n\t名称 \t=  a b \t\r\n") << "皮肤"
                                                      << "名称"
                                                      << "a b";
        QTest::newRow("blanks inside brackets") << gbk("[ 皮肤 ]\r\n名称=a\r\n") << "皮肤"
                                                << "名称"
                                                << "a";
        // Anything after the closing bracket is ignored when the header is matched.
        QTest::newRow("text after the bracket") << gbk("[皮肤] ; 皮肤文件\r\n名称=a\r\n") << "皮肤"
                                                << "名称"
                                                << "a";
        // The line is split at the first '=' only, so later '=' signs belong to the value.
        QTest::newRow("value keeps further =") << skin + gbk("名称=a=b\r\n") << "皮肤"
                                               << "名称"
                                               << "a=b";
        // A ';' inside a value is no comment: the whole trimmed rest of the line is returned.
        QTest::newRow("value keeps a trailing comment") << skin + gbk("名称=a ; b\r\n") << "皮肤"
                                                        << "名称"
                                                        << "a ; b";

        // After trimming, one pair of matching quotes around the value is removed.
        QTest::newRow("double quotes") << skin + gbk("名称=\"宋体\"\r\n") << "皮肤"
                                       << "名称"
                                       << "宋体";
        QTest::newRow("single quotes") << skin + gbk("名称='宋体'\r\n") << "皮肤"
                                       << "名称"
                                       << "宋体";
        // The blanks outside the quotes are trimmed first; the blanks inside the pair are kept.
        QTest::newRow("quotes inside blanks keep inner blanks") << skin + gbk("名称=  \" a \"  \r\n") << "皮肤"
                                                                << "名称"
                                                                << " a ";
        // Only the outermost pair is stripped: ""a"" loses one quote at each end and gives "a"
        // with its quotes.
        QTest::newRow("one pair only") << skin + gbk("名称=\"\"a\"\"\r\n") << "皮肤"
                                       << "名称"
                                       << "\"a\"";
        QTest::newRow("empty quotes") << skin + gbk("名称=\"\"\r\n") << "皮肤"
                                      << "名称"
                                      << "";
        // A single quote character is both first and last, but it is not a pair, so it stays.
        QTest::newRow("lone quote") << skin + gbk("名称=\"\r\n") << "皮肤"
                                    << "名称"
                                    << "\"";
        // An opening quote with no closing one is kept as part of the value.
        QTest::newRow("unclosed quote") << skin + gbk("名称=\"a\r\n") << "皮肤"
                                        << "名称"
                                        << "\"a";
        // A double quote at the start and a single one at the end do not match, so neither is
        // removed.
        QTest::newRow("mixed quotes") << skin + gbk("名称=\"a'\r\n") << "皮肤"
                                      << "名称"
                                      << "\"a'";

        // ASCII letters match regardless of case, in both section and key names.
        QTest::newRow("ASCII case of section and key") << gbk("[Window]\r\nLeft=5\r\n") << "WINDOW"
                                                       << "left"
                                                       << "5";
        // Case folding also applies to ASCII letters that stand next to Chinese characters in one
        // name.
        QTest::newRow("ASCII case beside Chinese") << gbk("[拼音Output]\r\n字号PT=9\r\n") << "拼音output"
                                                   << "字号pt"
                                                   << "9";
        // 丄 is 81 41 and 乤 is 81 61: their second bytes are "A" and "a".
        QTest::newRow("no case folding inside a character") << gbk("[丄]\r\n名称=a\r\n") << "乤"
                                                            << "名称" << kDefault;
        // Only ASCII letters fold: full-width letters of different case are different names.
        QTest::newRow("full-width letters keep their case") << gbk("[Ａ]\r\n名称=a\r\n") << "ａ"
                                                            << "名称" << kDefault;

        // Only the first section of a given name is searched. A key found only in a later section
        // of the same name gives the default.
        QTest::newRow("first section wins") << gbk("[其他]\r\n启动=1\r\n[其他]\r\n启动=0\r\n拼音输入=1\r\n") << "其他"
                                            << "拼音输入" << kDefault;
        // Within a section the first matching key decides; later duplicates are ignored.
        QTest::newRow("first key wins") << gbk("[其他]\r\n启动=1\r\n启动=0\r\n") << "其他"
                                        << "启动"
                                        << "1";
        // A section with no keys ends at the next header; the key below belongs to the next
        // section.
        QTest::newRow("section ends at the next one") << gbk("[其他]\r\n[皮肤]\r\n启动=1\r\n") << "其他"
                                                      << "启动" << kDefault;
        // Keys above the first header belong to no section.
        QTest::newRow("key before any section") << gbk("启动=1\r\n[其他]\r\n") << "其他"
                                                << "启动" << kDefault;
        // A line starting with ';' is a comment, even if it contains '='.
        QTest::newRow("comment is no key") << gbk("[其他]\r\n;启动=1\r\n") << "其他"
                                           << "启动" << kDefault;
        // A line without '=' defines no key and is skipped.
        QTest::newRow("line without = is no key") << gbk("[其他]\r\n启动\r\n") << "其他"
                                                  << "启动" << kDefault;
        // 乚 is 81 5D, its second byte is "]": the line is not a section line.
        QTest::newRow("unclosed section line does not end the section") << gbk("[其他]\r\n[乚\r\n启动=1\r\n") << "其他"
                                                                        << "启动"
                                                                        << "1";
        // Bare LF line breaks are accepted as well as CR LF.
        QTest::newRow("LF lines") << gbk("[其他]\n启动=1\n") << "其他"
                                  << "启动"
                                  << "1";
        // The last line counts even with no line break after it.
        QTest::newRow("no line break at the end") << gbk("[其他]\r\n启动=1") << "其他"
                                                  << "启动"
                                                  << "1";
        // A lone CR at the very end is treated as a line end and not kept in the value.
        QTest::newRow("CR at the very end") << gbk("[其他]\r\n启动=1\r") << "其他"
                                            << "启动"
                                            << "1";
        // NUL bytes, invalid lead bytes and control bytes in earlier lines must not stop the
        // parser from finding later keys.
        QTest::newRow("NUL and junk bytes around") << QByteArray("\x00\xff\xfe\r\n", 5) + gbk("[其他]\r\n")
                + QByteArray("\x81\x00=\x01\r\n", 6) + gbk("启动=1\r\n")
                                                   << "其他"
                                                   << "启动"
                                                   << "1";
    }

    // putFile runs for every row, including the empty one.
    void reads()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        putFile(file);
        // A fresh IniFile for each row, so no earlier reading can affect the result.
        QCOMPARE(IniFile(path()).read(section, key, kDefault), expected);
    }

    // Reading a path that does not exist gives the default and must not create the file.
    void missingFileReadsDefault()
    {
        QCOMPARE(IniFile(path()).read(u"皮肤", u"名称", kDefault), kDefault);
        QVERIFY(!QFile::exists(path()));
    }

    // A value is cut to at most 255 GBK bytes, never in the middle of a two-byte character. For
    // example, 128 × 中 is 256 bytes; 255 would split the last one, so 127 characters (254 bytes)
    // remain. "ab" plus 127 × 中 is 256 bytes, so only 126 of them stay.
    void readsAtMost255Bytes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const QString zhong = QStringLiteral("中");
        QTest::newRow("300 ASCII") << QString(300, u'x') << QString(255, u'x');
        QTest::newRow("255 ASCII") << QString(255, u'x') << QString(255, u'x');
        QTest::newRow("127 Chinese, 254 bytes") << zhong.repeated(127) << zhong.repeated(127);
        QTest::newRow("a and 127 Chinese, 255 bytes") << "a" + zhong.repeated(127) << "a" + zhong.repeated(127);
        QTest::newRow("128 Chinese: the last would straddle") << zhong.repeated(128) << zhong.repeated(127);
        QTest::newRow("ab and 127 Chinese") << "ab" + zhong.repeated(127) << "ab" + zhong.repeated(126);
        // With the quotes the value is 258 bytes. The quotes are removed first, leaving 256 bytes,
        // which are then cut to 127 characters.
        QTest::newRow("quotes are removed before the cut") << "\"" + zhong.repeated(128) + "\"" << zhong.repeated(127);
        // Leading blanks are trimmed before counting, so 300 x's after three blanks still give 255
        // x's.
        QTest::newRow("blanks before the value do not count") << "   " + QString(300, u'x') << QString(255, u'x');
    }

    void readsAtMost255Bytes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The value is stored unquoted, exactly as given in the row.
        putFile(gbk("[学习进度]\r\n内容=" + stored + "\r\n"));
        QCOMPARE(IniFile(path()).read(u"学习进度", u"内容", kDefault), expected);
    }

    // Nothing is cached: another program (or a second copy) may change the file at any time.
    void everyReadSeesTheFile()
    {
        // Built before the file exists; every read below must see the state the file has at that
        // moment.
        const IniFile ini(path());
        putFile(gbk("[其他]\r\n启动=1\r\n"));
        QCOMPARE(ini.read(u"其他", u"启动", kDefault), "1");
        // Same size as the previous content and written moments later, so this read depends on a
        // fresh change being read again (see readsAFreshChangeAgain).
        putFile(gbk("[其他]\r\n启动=0\r\n"));
        QCOMPARE(ini.read(u"其他", u"启动", kDefault), "0");
        QFile::remove(path());
        // Once the file is gone, the default comes back instead of the last value seen.
        QCOMPARE(ini.read(u"其他", u"启动", kDefault), kDefault);
    }

    // Each row gives the bytes before the write (empty means no file at all), the write itself,
    // and the exact bytes expected afterwards.
    void writes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // Without a file, a write creates it with the section header and key, each line ending in
        // CR LF.
        QTest::newRow("empty file") << QByteArray() << "其他"
                                    << "启动"
                                    << "1" << gbk("[其他]\r\n启动=1\r\n");
        // Only the value of the matching line changes; the other keys stay in place.
        QTest::newRow("replace in place") << gbk("[其他]\r\n启动=0\r\n即指即译=True\r\n") << "其他"
                                          << "启动"
                                          << "1" << gbk("[其他]\r\n启动=1\r\n即指即译=True\r\n");
        // Everything up to '=' is kept as it was: indent, the original case of "Left" and the
        // blank before '='. What followed '=' is replaced, trailing blank included, giving "=2".
        QTest::newRow("replace keeps what stands before =") << gbk("[Window]\r\n  Left = 1 \r\n") << "WINDOW"
                                                            << "left"
                                                            << "2" << gbk("[Window]\r\n  Left =2\r\n");
        // A replaced line keeps its LF line break.
        QTest::newRow("replace keeps an LF line break") << gbk("[其他]\n启动=0\n") << "其他"
                                                        << "启动"
                                                        << "1" << gbk("[其他]\n启动=1\n");
        // A last line without a line break is replaced without one being added.
        QTest::newRow("replace on a last line without line break") << gbk("[其他]\r\n启动=0") << "其他"
                                                                   << "启动"
                                                                   << "1" << gbk("[其他]\r\n启动=1");
        // Existing quotes are not kept; the new value is written bare.
        QTest::newRow("replace a quoted value") << gbk("[a]\r\nx=\"old\"\r\n") << "a"
                                                << "x"
                                                << "new" << gbk("[a]\r\nx=new\r\n");
        // Only the first x of the first [a] changes; the second x and the [A] section, which
        // matches case-insensitively, stay as they were.
        QTest::newRow("replace only the first key of the first section")
            << gbk("[a]\r\nx=1\r\nx=2\r\n[A]\r\nx=3\r\n") << "a"
            << "x"
            << "9" << gbk("[a]\r\nx=9\r\nx=2\r\n[A]\r\nx=3\r\n");

        // A new key goes right after the section's last key line, before the blank lines that
        // follow it.
        QTest::newRow("new key after the last key, before blank lines")
            << gbk("[a]\r\nx=1\r\n\r\n\r\n[b]\r\ny=2\r\n") << "a"
            << "z"
            << "3" << gbk("[a]\r\nx=1\r\nz=3\r\n\r\n\r\n[b]\r\ny=2\r\n");
        // Junk lines and comments after the last key still come after the new key.
        QTest::newRow("new key before comments and junk that end a section")
            << gbk("[a]\r\nx=1\r\njunk\r\n; 下一节\r\n[b]\r\n") << "a"
            << "z"
            << "3" << gbk("[a]\r\nx=1\r\nz=3\r\njunk\r\n; 下一节\r\n[b]\r\n");
        // In a section with no keys, the new key goes right below its header.
        QTest::newRow("new key in a section without keys") << gbk("[a]\r\n\r\n[b]\r\n") << "a"
                                                           << "z"
                                                           << "3" << gbk("[a]\r\nz=3\r\n\r\n[b]\r\n");
        // The first of two same-named sections gets the new key, even though the second already
        // has it.
        QTest::newRow("new key in the first of two sections of a name") << gbk("[a]\r\n[a]\r\nz=1\r\n") << "a"
                                                                        << "z"
                                                                        << "3" << gbk("[a]\r\nz=3\r\n[a]\r\nz=1\r\n");
        // A last line lacking a line break first gets CR LF, then the new line follows.
        QTest::newRow("new key at a file end without line break") << gbk("[a]\r\nx=1") << "a"
                                                                  << "z"
                                                                  << "3" << gbk("[a]\r\nx=1\r\nz=3\r\n");
        QTest::newRow("new key after a section line at the file end") << gbk("[a]") << "a"
                                                                      << "z"
                                                                      << "3" << gbk("[a]\r\nz=3\r\n");
        // The LF file keeps its LF lines, but the added line ends in CR LF.
        QTest::newRow("new key in an LF file") << gbk("[a]\nx=1\n") << "a"
                                               << "z"
                                               << "3" << gbk("[a]\nx=1\nz=3\r\n");

        // A new section is appended at the file end, after any blank lines, with no blank line
        // added before it.
        QTest::newRow("new section at the end, after blank lines") << gbk("[a]\r\nx=1\r\n\r\n") << "b"
                                                                   << "y"
                                                                   << "2" << gbk("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
        QTest::newRow("new section at a file end without line break") << gbk("[a]\r\nx=1") << "b"
                                                                      << "y"
                                                                      << "2" << gbk("[a]\r\nx=1\r\n[b]\r\ny=2\r\n");
        // A trailing lone CR is completed to CR LF before the new section.
        QTest::newRow("new section after a CR at the very end") << gbk("[a]\r\nx=1\r") << "b"
                                                                << "y"
                                                                << "2" << gbk("[a]\r\nx=1\r\n[b]\r\ny=2\r\n");
        // Commented-out header and key lines do not count, so a real [a] section is appended.
        QTest::newRow("a commented-out section is not the section") << gbk(";[a]\r\n;x=1\r\n") << "a"
                                                                    << "x"
                                                                    << "2" << gbk(";[a]\r\n;x=1\r\n[a]\r\nx=2\r\n");

        QTest::newRow("empty value") << gbk("[a]\r\nx=1\r\n") << "a"
                                     << "x"
                                     << "" << gbk("[a]\r\nx=\r\n");
        QTest::newRow("Chinese value") << QByteArray() << "拼音输出"
                                       << "汉字字体"
                                       << "楷体_GB2312" << gbk("[拼音输出]\r\n汉字字体=楷体_GB2312\r\n");
        QTest::newRow("what GBK lacks becomes ?") << QByteArray() << "a"
                                                  << "x"
                                                  << "가😀中" << gbk("[a]\r\nx=??中\r\n");
        // Section and key names are trimmed before matching, and the existing [a] x line is the
        // one changed.
        QTest::newRow("names are trimmed") << gbk("[a]\r\nx=1\r\n") << " a "
                                           << "\tx "
                                           << "2" << gbk("[a]\r\nx=2\r\n");
    }

    void writes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // No putFile for an empty "before", so the empty-file row writes to a path that does not
        // exist yet.
        if (!before.isEmpty())
            putFile(before);
        // write must report success; the byte comparison then checks where and how it wrote.
        QVERIFY(IniFile(path()).write(section, key, value));
        QCOMPARE(fileBytes(), after);
    }

    // Values are stored as given, without quoting, as Windows does; so blanks and quotes
    // around a value do not survive the way back.
    void writtenValuesReadBack_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Chinese") << "床前明月光，疑是地上霜。"
                                 << "床前明月光，疑是地上霜。";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("= and ; inside") << "a=b;c"
                                        << "a=b;c";
        // The value is stored as "= 8", and reading trims the blank.
        QTest::newRow("font size with a blank") << " 8"
                                                << "8";
        // Stored with its quotes, then read back with the pair stripped.
        QTest::newRow("quoted") << "\"x\""
                                << "x";
        // These pinyin letters survive the GBK round trip unchanged.
        QTest::newRow("pinyin letters GBK has") << "zhōnɡ ɡuó"
                                                << "zhōnɡ ɡuó";
        QTest::newRow("GBK lacks it") << "가"
                                      << "?";
    }

    void writtenValuesReadBack()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        IniFile ini(path());
        QVERIFY(ini.write(u"学习进度", u"内容", value));
        QCOMPARE(ini.read(u"学习进度", u"内容", kDefault), expected);
    }

    // Such a name or value would add, split or hide lines; nothing is written.
    void refusesWhatWouldBreakLines_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Each row would break the line structure: an empty or blank name, '=' in a key, a key
        // starting like a header or a comment, or a CR or LF anywhere.
        QTest::newRow("empty section") << ""
                                       << "x"
                                       << "1";
        QTest::newRow("blank key") << "a"
                                   << "  "
                                   << "1";
        QTest::newRow("= in the key") << "a"
                                      << "x=y"
                                      << "1";
        QTest::newRow("key like a section") << "a"
                                            << "[b]"
                                            << "1";
        QTest::newRow("key like a comment") << "a"
                                            << ";x"
                                            << "1";
        QTest::newRow("CR LF in the value") << "a"
                                            << "x"
                                            << "1\r\n[b]";
        QTest::newRow("LF in the section") << "a\nb"
                                           << "x"
                                           << "1";
        QTest::newRow("CR in the key") << "a"
                                       << "x\ry"
                                       << "1";
    }

    void refusesWhatWouldBreakLines()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // A known file, so the test can check it is left exactly as it was.
        const QByteArray before = gbk("[a]\r\nx=0\r\n");
        putFile(before);
        // The write must report failure, and the comparison below shows nothing was written.
        QVERIFY(!IniFile(path()).write(section, key, value));
        QCOMPARE(fileBytes(), before);
    }

    // The missing folders on the way to the file are created by the write.
    void createsTheFolderOfTheFile()
    {
        const QString nested = QDir(m_file->folder()).filePath(QStringLiteral("kolu/yinyunxing/option.ini"));
        QVERIFY(IniFile(nested).write(u"其他", u"启动", u"1"));
        QCOMPARE(IniFile(nested).read(u"其他", u"启动", kDefault), "1");
    }

    // Three writes, and afterwards the folder must hold only option.ini: no temporary or backup
    // files remain.
    void leavesNoOtherFileBehind()
    {
        IniFile ini(path());
        QVERIFY(ini.write(u"其他", u"启动", u"1"));
        QVERIFY(ini.write(u"其他", u"启动", u"0"));
        QVERIFY(ini.write(u"皮肤", u"名称", u"a.skn"));
        // Hidden entries are listed too, so a leftover dot-file would also fail the test.
        QCOMPARE(QDir(m_file->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList {QStringLiteral("option.ini")});
    }

    // A file written by a Windows tool: GBK, CR LF, comments, blank lines between sections.
    void readsAFileOfAWindowsTool_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("skin") << "皮肤"
                              << "名称"
                              << "MacOS.skn";
        QTest::newRow("flag") << "其他"
                              << "启动"
                              << "1";
        QTest::newRow("truth value") << "其他"
                                     << "即指即译"
                                     << "False";
        QTest::newRow("absent key") << "其他"
                                    << "拼音输入" << kDefault;
        QTest::newRow("Chinese font") << "拼音输出"
                                      << "汉字字体"
                                      << "楷体_GB2312";
        QTest::newRow("quoted font") << "拼音输出"
                                     << "拼音字体"
                                     << "Times New Roman";
        QTest::newRow("size with a blank") << "拼音输出"
                                           << "汉字字号"
                                           << "9";
        QTest::newRow("learning text") << "学习进度"
                                       << "内容"
                                       << "床前明月光，疑是地上霜。";
        QTest::newRow("absent section") << "轻声"
                                        << "处理方法" << kDefault;
        // Lowercase "window" finds the other program's section, whatever case the fixture uses for
        // it.
        QTest::newRow("another program's section") << "window"
                                                   << "TOP"
                                                   << "80";
    }

    void readsAFileOfAWindowsTool()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        putFile(fixture(QStringLiteral("windows-tool.ini")));
        QCOMPARE(IniFile(path()).read(section, key, kDefault), expected);
    }

    // Storing values in it changes only their lines and adds the new ones where Windows
    // would; comments, blank lines and the other program's section stay byte for byte.
    void writesBackAFileOfAWindowsTool()
    {
        // Five writes in a row, each applied to the result of the one before. They cover a
        // replace, a new key, replacing a quoted value, a new section and a case-insensitive
        // section name. The end result must equal the second fixture exactly.
        putFile(fixture(QStringLiteral("windows-tool.ini")));
        IniFile ini(path());
        QVERIFY(ini.write(u"其他", u"启动", u"0"));
        QVERIFY(ini.write(u"其他", u"拼音输入", u"0"));
        QVERIFY(ini.write(u"拼音输出", u"拼音字体", u"Arial"));
        QVERIFY(ini.write(u"轻声", u"处理方法", u"1"));
        QVERIFY(ini.write(u"WINDOW", u"left", u"64"));
        QCOMPARE(fileBytes(), fixture(QStringLiteral("windows-tool-written.ini")));
    }

    void readsAHandEditedFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quoted, blanks after it") << "皮肤"
                                                 << "名称"
                                                 << "bluesky.skn";
        QTest::newRow("tab, blanks, LF line") << "其他"
                                              << "启动"
                                              << "1";
        QTest::newRow("after junk and a broken section line") << "其他"
                                                              << "即指即译"
                                                              << "False";
        // The key stands only in a later section named 其他, so the default comes back.
        QTest::newRow("only in a second section of the name") << "其他"
                                                              << "拼音输入" << kDefault;
        QTest::newRow("empty") << "拼音输出"
                               << "汉字字体"
                               << "";
        // The file as a whole is read as GBK. The expected value is the GbkCodec decoding of these
        // UTF-8 bytes, not a UTF-8 conversion.
        QTest::newRow("a UTF-8 value") << "拼音输出"
                                       << "备注"
                                       << GbkCodec::decode(QByteArray("UTF-8 \xe7\x9a\x84\xe4\xb8\x80\xe8\xa1\x8c"));
        QTest::newRow("last line without line break") << "多音字"
                                                      << "处理方法"
                                                      << "2x";
    }

    void readsAHandEditedFile()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        putFile(fixture(QStringLiteral("hand-edited.ini")));
        QCOMPARE(IniFile(path()).read(section, key, kDefault), expected);
    }

    // One write into the hand-edited file: the fragment "before" becomes "after", every
    // other byte stays, junk included.
    void writesIntoAHandEditedFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // Each row names the one fragment of the fixture expected to change and what it becomes.
        QTest::newRow("replace on an LF line") << "其他"
                                               << "启动"
                                               << "0" << gbk("\t启动 = 1 \n") << gbk("\t启动 =0\n");
        QTest::newRow("new key after the section's last key")
            << "其他"
            << "拼音输入"
            << "0" << gbk("启动=0\r\n") << gbk("启动=0\r\n拼音输入=0\r\n");
        QTest::newRow("replace on the last line") << "多音字"
                                                  << "处理方法"
                                                  << "1" << gbk("处理方法=2x") << gbk("处理方法=1");
        // The unterminated last line gets CR LF, and the new section follows it.
        QTest::newRow("new section after a last line without line break")
            << "轻声"
            << "处理方法"
            << "1" << gbk("处理方法=2x") << gbk("处理方法=2x\r\n[轻声]\r\n处理方法=1\r\n");
        QTest::newRow("empty value replaced") << "拼音输出"
                                              << "汉字字体"
                                              << "黑体" << gbk("汉字字体=\r\n") << gbk("汉字字体=黑体\r\n");
    }

    void writesIntoAHandEditedFile()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QByteArray original = fixture(QStringLiteral("hand-edited.ini"));
        putFile(original);
        QVERIFY(IniFile(path()).write(section, key, value));
        // The fragment must occur exactly once in the fixture, or withFragmentReplaced stops the
        // run.
        QCOMPARE(fileBytes(), withFragmentReplaced(original, before, after));
    }

    // A file an editor saved as UTF-8 is read as UTF-8: with a byte-order mark, or as
    // valid UTF-8 with non-ASCII text whose UTF-8 reading names more of the program's
    // sections, also when its bytes happen to pair up as GBK.
    void readsAUtf8File_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("skin");
        const QString text = QStringLiteral("[皮肤]\r\n名称=翡翠.skn\r\n");
        // With a byte-order mark the file is decoded as UTF-8.
        QTest::newRow("with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << "翡翠.skn";
        QTest::newRow("without a mark") << text.toUtf8() << "翡翠.skn";
        // E7 9A AE E8 82 A4 are three GBK pairs as well (鐨偆).
        QTest::newRow("valid GBK byte by byte") << QStringLiteral("[皮肤]\r\n名称=jade.skn\r\n").toUtf8() << "jade.skn";
        // The mark alone decides, even though the first section name is plain ASCII.
        QTest::newRow("mark before ASCII only") << QByteArray("\xEF\xBB\xBF[Skin]\r\n") + text.toUtf8() << "翡翠.skn";
        // GBK as the program writes it: never valid UTF-8 once a Chinese name is in it.
        QTest::newRow("GBK") << gbk(text) << "翡翠.skn";
        // GBK bytes that only partly resemble UTF-8 are still read as GBK.
        QTest::newRow("GBK of a 2-byte UTF-8 look") << gbk(QStringLiteral("[皮肤]\r\n名称=稀.skn\r\n")) << "稀.skn";
    }

    // GBK that happens to be valid UTF-8 ("学习" is D1 A7 CF B0) stays GBK: a key the file
    // was given reads back.
    void gbkThatLooksLikeUtf8()
    {
        IniFile ini(path());
        QVERIFY(ini.write(u"学习", u"b", u"v"));
        // The write produces plain GBK with no mark, even though these bytes are also valid UTF-8.
        QCOMPARE(fileBytes(), gbk("[学习]\r\nb=v\r\n"));
        QCOMPARE(ini.read(u"学习", u"b", kDefault), "v");
    }

    void readsAUtf8File()
    {
        QFETCH(QByteArray, bytes);
        putFile(bytes);
        // QTEST compares against the "skin" column of the current row without a separate QFETCH.
        QTEST(IniFile(path()).read(u"皮肤", u"名称", kDefault), "skin");
    }

    // The next write stores the whole file as GBK, without the mark, every line kept; also
    // a write that changes no value.
    void rewritesAUtf8FileAsGbk()
    {
        putFile(fixture(QStringLiteral("utf8-by-mistake.ini")));
        IniFile ini(path());
        // Both reads come from the UTF-8 fixture before anything is written.
        QCOMPARE(ini.read(u"其他", u"启动", kDefault), "1");
        QCOMPARE(ini.read(u"window", u"left", kDefault), "5");
        // The value does not change, yet the whole file is rewritten as GBK.
        QVERIFY(ini.write(u"其他", u"启动", u"1"));
        const QByteArray rewritten = gbk("[皮肤]\r\n名称=bluesky.skn\r\n[其他]\r\n启动=1\r\n[Window]\r\nLeft=5\r\n");
        QCOMPARE(fileBytes(), rewritten);

        QVERIFY(ini.write(u"其他", u"启动", u"0"));
        // The second write works on GBK text, so only the one value's bytes change.
        QCOMPARE(fileBytes(), withFragmentReplaced(rewritten, gbk("启动=1"), gbk("启动=0")));
        QCOMPARE(ini.read(u"皮肤", u"名称", kDefault), "bluesky.skn");
    }

    // A user's own file that does not exist yet reads the administrator's file beside the
    // program; the first write starts the own file as its copy and leaves the other alone.
    void startsFromTheFallbackFile()
    {
        // The temporary file serves here as the shared fallback file.
        const QString shared = path();
        const QByteArray sharedBytes = gbk("[皮肤]\r\n名称=jade.skn\r\n[其他]\r\n启动=1\r\n");
        putFile(sharedBytes);
        const QString own = QDir(m_file->folder()).filePath(QStringLiteral("user/yinyunxing/option.ini"));
        // The second argument is the file read while the first does not exist.
        IniFile ini(own, shared);
        QCOMPARE(ini.read(u"皮肤", u"名称", kDefault), "jade.skn");
        // A key absent from the fallback gives the default, as it would in the own file.
        QCOMPARE(ini.read(u"其他", u"即指即译", kDefault), kDefault);
        // Reads alone never create the own file.
        QVERIFY(!QFile::exists(own));

        QVERIFY(ini.write(u"其他", u"启动", u"1")); // no change of a value, still a copy
        QVERIFY(ini.write(u"其他", u"即指即译", u"False"));
        QFile ownFile(own);
        QVERIFY(ownFile.open(QIODevice::ReadOnly));
        // The copy keeps the fallback's bytes; the new key follows 启动 because that is the last key
        // of its section.
        QCOMPARE(ownFile.readAll(), sharedBytes + gbk("即指即译=False\r\n"));
        // The fallback file is never written.
        QCOMPARE(fileBytes(), sharedBytes);

        // From now on the own file alone counts.
        putFile(gbk("[皮肤]\r\n名称=graphite.skn\r\n"));
        // The own file now holds jade.skn, so the fallback's new content is no longer seen.
        QCOMPARE(ini.read(u"皮肤", u"名称", kDefault), "jade.skn");
    }

    void fallbackFileInUtf8OrMissing()
    {
        // A fallback file with a byte-order mark is read as UTF-8.
        putFile(QByteArray("\xEF\xBB\xBF") + QStringLiteral("[皮肤]\r\n名称=jade.skn\r\n").toUtf8());
        const QString own = QDir(m_file->folder()).filePath(QStringLiteral("user/option.ini"));
        IniFile ini(own, path());
        QCOMPARE(ini.read(u"皮肤", u"名称", kDefault), "jade.skn");
        QVERIFY(ini.write(u"其他", u"启动", u"0"));
        QFile ownFile(own);
        QVERIFY(ownFile.open(QIODevice::ReadOnly));
        // The copy is written as GBK without the mark, and the new section is appended to it.
        QCOMPARE(ownFile.readAll(), gbk("[皮肤]\r\n名称=jade.skn\r\n[其他]\r\n启动=0\r\n"));

        const QString other = QDir(m_file->folder()).filePath(QStringLiteral("other/option.ini"));
        // When neither file exists, reads give defaults and the first write starts an empty own
        // file.
        IniFile alone(other, QDir(m_file->folder()).filePath(QStringLiteral("missing.ini")));
        QCOMPARE(alone.read(u"皮肤", u"名称", kDefault), kDefault);
        QVERIFY(alone.write(u"其他", u"启动", u"0"));
        QFile otherFile(other);
        QVERIFY(otherFile.open(QIODevice::ReadOnly));
        QCOMPARE(otherFile.readAll(), gbk("[其他]\r\n启动=0\r\n"));
    }

    void veryLongLines()
    {
        // A 2 MiB line with no '=' in the section, followed by a value of 100000 two-byte
        // characters.
        const QByteArray junk(2 * 1024 * 1024, 'j');
        const QString longText = QStringLiteral("长").repeated(100000);
        const QByteArray original = gbk("[学习进度]\r\n") + junk + gbk("\r\n内容=" + longText + "\r\n");
        putFile(original);
        IniFile ini(path());
        // Read still cuts at 255 bytes: 127 × 长 is 254 bytes.
        QCOMPARE(ini.read(u"学习进度", u"内容", kDefault), QStringLiteral("长").repeated(127));

        // The write must succeed, so a file of this size is within kMaxFileBytes. The new key
        // follows the long value line at the file end.
        QVERIFY(ini.write(u"学习进度", u"进度", u"15"));
        QCOMPARE(fileBytes(), original + gbk("进度=15\r\n"));
    }

    // Several keys of a section change in one replacement of the file: new keys are added
    // after the section's last key, existing ones keep their place, a key without a value
    // loses its line, other sections stay byte for byte.
    void writesSeveralKeysAtOnce_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QByteArray>("before");
        // A KeyChange pairs a key with an optional value: std::nullopt removes the key.
        QTest::addColumn<QList<IniFile::KeyChange>>("changes");
        QTest::addColumn<QByteArray>("after");

        using Changes = QList<IniFile::KeyChange>;
        QTest::newRow("new file") << "学习进度" << QByteArray()
                                  << Changes {{"项目", "2"}, {"进度", "学"}, {"内容", "我们学习汉字"}, {"记录", "2"}}
                                  << gbk("[学习进度]\r\n项目=2\r\n进度=学\r\n内容=我们学习汉字\r\n记录=2\r\n");
        // Existing keys change in their places, in file order. The keys that are new are appended
        // after the section's last key in the order given: 内容, then 记录.
        QTest::newRow("replaced in place, added after the last key")
            << "学习进度" << gbk("[其他]\r\n启动=0\r\n[学习进度]\r\n进度=丁\r\n项目=0\r\n\r\n[皮肤]\r\n名称=a\r\n")
            << Changes {{"项目", "2"}, {"进度", "学"}, {"内容", "我们学习汉字"}, {"记录", "2"}}
            << gbk("[其他]\r\n启动=0\r\n[学习进度]\r\n进度=学\r\n项目=2\r\n内容=我们学习汉字\r\n记录=2\r\n\r\n["
                   "皮肤]\r\n名称=a\r\n");
        // Removing a key that is absent (没有) is no error. The key 其他 inside the section is no
        // section, and 进度 in [其他] stays.
        QTest::newRow("keys removed") << "测试进度"
                                      << gbk("[测试进度]\r\n项目=1\r\n其他=x\r\n进度=千\r\n[其他]\r\n进度=留\r\n")
                                      << Changes {{"项目", std::nullopt},
                                                  {"进度", std::nullopt},
                                                  {"没有", std::nullopt}}
                                      << gbk("[测试进度]\r\n其他=x\r\n[其他]\r\n进度=留\r\n");
        // Changes apply in order: the removed key, written again, goes after the section's last
        // key.
        QTest::newRow("removed then written again goes to the end")
            << "测试进度" << gbk("[测试进度]\r\n项目=1\r\n进度=千\r\n")
            << Changes {{"项目", std::nullopt}, {"项目", "0"}} << gbk("[测试进度]\r\n进度=千\r\n项目=0\r\n");
        // Removing the only key leaves the header with its CR LF.
        QTest::newRow("last line without a line break")
            << "测试进度" << gbk("[测试进度]\r\n项目=1") << Changes {{"项目", std::nullopt}} << gbk("[测试进度]\r\n");
        // An empty string keeps the key with an empty value, unlike std::nullopt.
        QTest::newRow("empty values keep the keys")
            << "测试进度" << gbk("[测试进度]\r\n项目=1\r\n进度=千\r\n") << Changes {{"进度", ""}, {"项目", ""}}
            << gbk("[测试进度]\r\n项目=\r\n进度=\r\n");
    }

    void writesSeveralKeysAtOnce()
    {
        QFETCH(QString, section);
        QFETCH(QByteArray, before);
        QFETCH(QList<IniFile::KeyChange>, changes);
        QFETCH(QByteArray, after);
        if (!before.isEmpty())
            putFile(before);
        QVERIFY(IniFile(path()).writeKeys(section, changes));
        QCOMPARE(fileBytes(), after);
        // writeKeys must not leave a temporary file behind either.
        QCOMPARE(QDir(m_file->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList {QStringLiteral("option.ini")});
    }

    // One bad change refuses them all: the file is not half updated.
    void refusesAllChangesForOneBadOne()
    {
        const QByteArray before = gbk("[学习进度]\r\n项目=0\r\n进度=丁\r\n");
        putFile(before);
        // The first change is valid, yet it is not applied because the second carries a line
        // break.
        QVERIFY(!IniFile(path()).writeKeys(u"学习进度", {{"项目", "2"}, {"内容", "第一行\r\n第二行"}}));
        // An '=' in a key refuses the whole call in the same way.
        QVERIFY(!IniFile(path()).writeKeys(u"学习进度", {{"项目", "2"}, {"a=b", "1"}}));
        QCOMPARE(fileBytes(), before);
    }

    // The saved learning text reads back whole when asked for, and cut to 255 bytes
    // otherwise; several keys come from one reading of the file.
    void readsWholeValues()
    {
        const QString text = QStringLiteral("长").repeated(300) + QStringLiteral("末");
        IniFile ini(path());
        QVERIFY(ini.writeKeys(u"学习进度", {{"项目", "2"}, {"内容", text}}));
        // The default length still cuts to 255 bytes: 127 × 长.
        QCOMPARE(ini.read(u"学习进度", u"内容", kDefault), QStringLiteral("长").repeated(127));
        QCOMPARE(ini.read(u"学习进度", u"内容", kDefault, IniFile::ValueLength::Whole), text);
        // readKeys returns one entry per key asked, in that order, with the default for a missing
        // key.
        QCOMPARE(ini.readKeys(u"学习进度", {u"项目", u"进度", u"内容"}, kDefault, IniFile::ValueLength::Whole),
                 (QStringList {QStringLiteral("2"), kDefault, text}));
        // A file that does not exist gives the default for every key.
        QCOMPARE(IniFile(QDir(m_file->folder()).filePath(QStringLiteral("none.ini")))
                     .readKeys(u"学习进度", {u"项目", u"进度"}, kDefault),
                 (QStringList {kDefault, kDefault}));
    }

    // A program in a folder the user cannot write: the write fails and the old file stays.
    void failsInAReadOnlyFolder()
    {
        const QByteArray before = gbk("[其他]\r\n启动=0\r\n");
        putFile(before);
        // The folder becomes read and execute only, but option.ini itself stays writable. The
        // write is still expected to fail, so writing needs the folder to be writable.
        QVERIFY(QFile::setPermissions(m_file->folder(), QFile::ReadOwner | QFile::ExeOwner));
        // A user who can still write the folder, such as root, cannot check this, so the test is
        // skipped.
        if (TemporaryOptionFile::stillWritable(m_file->folder()))
            QSKIP("the folder stays writable for this user (root)");
        QVERIFY(!IniFile(path()).write(u"其他", u"启动", u"1"));
        QCOMPARE(fileBytes(), before);
        QCOMPARE(QDir(m_file->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList {QStringLiteral("option.ini")});
    }

    // A file that cannot be read must not be replaced by one holding only the new key.
    void leavesAnUnreadableFileAlone()
    {
        const QByteArray before = gbk("[其他]\r\n启动=0\r\n");
        putFile(before);
        // Write-only: the file exists but cannot be read.
        QVERIFY(QFile::setPermissions(path(), QFile::WriteOwner));
        QFile probe(path());
        // If root can still read it, the test is skipped.
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("the file stays readable for this user (root)");
        QVERIFY(!IniFile(path()).write(u"皮肤", u"名称", u"a.skn"));
        // Read permission is restored so that fileBytes can check the content.
        QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(fileBytes(), before);
    }

    // Holds for every user, root included: a folder cannot be made below a plain file.
    void failsWhereNoFolderCanBeMade()
    {
        putFile("not a folder");
        // The existing regular file stands where a folder would have to be created.
        const QString below = path() + QStringLiteral("/option.ini");
        QVERIFY(!IniFile(below).write(u"其他", u"启动", u"1"));
        QCOMPARE(fileBytes(), QByteArray("not a folder"));
    }

    // A file that stood unchanged is read once however often it is asked, and by every
    // copy; a change of its size or time is read at the next question.
    void readOnceWhileUnchanged()
    {
        putFile(gbk("[其他]\r\n启动=1\r\n即指即译=False\r\n"));
        // Sets the time an hour back so the file does not count as freshly changed, which would
        // force a reading at every question.
        const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
        // The file is opened for writing so its modification time can be set. QVERIFY here returns
        // only from the lambda.
        const auto age = [&] {
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
        };
        age();
        const IniFile ini(path());
        // The copy shares the reading: 100 reads across both objects leave ini's counter at 1.
        const IniFile copy = ini;
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(ini.read(u"其他", u"启动", kDefault), QStringLiteral("1"));
            QCOMPARE(copy.read(u"其他", u"即指即译", kDefault), QStringLiteral("False"));
        }
        QCOMPARE(ini.fileReadings(), qint64(1));

        putFile(gbk("[其他]\r\n启动=0\r\n"));
        // Same time as before, so only the change in size, to fewer bytes, can reveal the change.
        age();
        QCOMPARE(copy.read(u"其他", u"启动", kDefault), QStringLiteral("0"));
        // The key was dropped from the new content, so the default comes back.
        QCOMPARE(ini.read(u"其他", u"即指即译", kDefault), kDefault);
        QCOMPARE(ini.fileReadings(), qint64(2));
    }

    // A change of the same size within the clock's step leaves size and time alike: a
    // file changed in the last moments is read again at every question.
    void readsAFreshChangeAgain()
    {
        const IniFile ini(path());
        // Not aged: both contents have the same size and are written moments apart.
        putFile(gbk("[其他]\r\n启动=1\r\n"));
        QCOMPARE(ini.read(u"其他", u"启动", kDefault), QStringLiteral("1"));
        putFile(gbk("[其他]\r\n启动=2\r\n"));
        QCOMPARE(ini.read(u"其他", u"启动", kDefault), QStringLiteral("2"));
    }

    // What a write stores is what the next read gives, without reading the file again.
    void writeKeepsWhatItWrote()
    {
        IniFile ini(path());
        QVERIFY(ini.write(u"其他", u"启动", u"1"));
        const qint64 readings = ini.fileReadings();
        QCOMPARE(ini.read(u"其他", u"启动", kDefault), QStringLiteral("1"));
        // Up to one further reading is allowed, but no more than that.
        QVERIFY(ini.fileReadings() <= readings + 1);
        QCOMPARE(fileBytes(), gbk("[其他]\r\n启动=1\r\n"));
    }

    // The writes of one user action replace the file once, at the end, with all of them;
    // reads in between see them.
    void batchWritesOnce()
    {
        putFile(gbk("[其他]\r\n启动=0\r\n"));
        IniFile ini(path());
        // Writes through this copy join the batch opened on ini.
        IniFile copy = ini;
        {
            // While the batch object lives, writes are kept and reads see them. When it is
            // destroyed, at the end of this block, the file is written.
            const IniFile::WriteBatch batch(ini);
            QVERIFY(ini.write(u"拼音朗读", u"语速", u"7"));
            QVERIFY(copy.write(u"其他", u"启动", u"1"));
            QVERIFY(ini.writeKeys(u"皮肤", {{QStringLiteral("名称"), QStringLiteral("jade.skn")}}));
            QCOMPARE(ini.read(u"拼音朗读", u"语速", kDefault), QStringLiteral("7"));
            // The file on disk is still the old one while the batch is open.
            QCOMPARE(fileBytes(), gbk("[其他]\r\n启动=0\r\n"));
            {
                // An inner batch leaves the writing to the outer one.
                const IniFile::WriteBatch inner(copy);
                QVERIFY(copy.write(u"其他", u"拼音输入", u"1"));
            }
            QCOMPARE(fileBytes(), gbk("[其他]\r\n启动=0\r\n"));
        }
        // One replacement of the file for all four writes.
        QCOMPARE(ini.fileWrites(), qint64(1));
        // Keys added to [其他] follow 启动, and new sections appear in the order they were first
        // written: 拼音朗读, then 皮肤.
        QCOMPARE(fileBytes(),
                 gbk("[其他]\r\n启动=1\r\n拼音输入=1\r\n[拼音朗读]\r\n语速=7\r\n[皮肤]\r\n名称=jade.skn\r\n"));
        // A separate IniFile reads the written result from the file.
        QCOMPARE(IniFile(path()).read(u"皮肤", u"名称", kDefault), QStringLiteral("jade.skn"));
        // A refused change is refused at once, in a batch too.
        const IniFile::WriteBatch batch(ini);
        // The line break in the key is refused at the call, not left for the end of the batch.
        QVERIFY(!ini.write(u"其他", u"启\n动", u"1"));
    }

    // A file no settings file can be (too large, a device, a FIFO) is neither read whole
    // nor replaced: every setting has its default, and the problem is named.
    void refusesWhatIsNoSettingsFile_data()
    {
        QTest::addColumn<QString>("kind");
        // The expected IniFile::Problem, kept as int for the column.
        QTest::addColumn<int>("problem");
        QTest::newRow("too large") << "large" << int(IniFile::Problem::TooLarge);
        QTest::newRow("link to /dev/zero") << "zero" << int(IniFile::Problem::NotAFile);
        QTest::newRow("FIFO") << "fifo" << int(IniFile::Problem::NotAFile);
        QTest::newRow("folder") << "folder" << int(IniFile::Problem::NotAFile);
    }

    void refusesWhatIsNoSettingsFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, problem);
        QByteArray large;
        if (kind == QLatin1String("large")) {
            large = gbk("[皮肤]\r\n名称=jade.skn\r\n;");
            // A header and then kMaxFileBytes 'x's on one comment line, so the file is larger than
            // the limit by the header's length.
            large += QByteArray(IniFile::kMaxFileBytes, 'x');
            putFile(large);
        } else if (kind == QLatin1String("zero")) {
            // A symbolic link on the path that points at the /dev/zero device.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path()));
        } else if (kind == QLatin1String("fifo")) {
            // mkfifo must return 0 for the FIFO to exist. A program reading a FIFO with no writer
            // could wait forever.
            QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        } else {
            // A folder named option.ini takes the file's place.
            QVERIFY(QDir(m_file->folder()).mkdir(QStringLiteral("option.ini")));
        }
        IniFile ini(path());
        // Every kind gives the default, without the file being read whole.
        QCOMPARE(ini.read(u"皮肤", u"名称", kDefault), kDefault);
        QCOMPARE(int(ini.problem()), problem);
        // The message must name the path; QVERIFY2 prints the message if it does not.
        QVERIFY2(ini.problemMessage().contains(path()), qPrintable(ini.problemMessage()));
        QVERIFY(!ini.write(u"皮肤", u"名称", u"graphite.skn"));
        if (kind == QLatin1String("large")) {
            // The too-large file stays byte for byte.
            QCOMPARE(fileBytes(), large);
        } else if (kind == QLatin1String("zero")) {
            // The link is still a link, not replaced by a regular file.
            QVERIFY(QFileInfo(path()).isSymLink());
        }
        // /dev/zero is still a device after the refused write.
        QFileInfo device(QStringLiteral("/dev/zero"));
        QVERIFY(!device.isFile() && device.exists());
    }

    // An administrator's file that is no settings file leaves the user's own file to start
    // empty.
    void fallbackThatIsNoSettingsFile()
    {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path()));
        const QString own = QDir(m_file->folder()).filePath(QStringLiteral("user/option.ini"));
        IniFile ini(own, path());
        // problem() reports the fallback's kind before any read.
        QCOMPARE(ini.problem(), IniFile::Problem::NotAFile);
        QVERIFY(ini.problemMessage().contains(path()));
        // The write starts the own file empty, without copying from the fallback.
        QVERIFY(ini.write(u"其他", u"启动", u"1"));
        QFile ownFile(own);
        QVERIFY(ownFile.open(QIODevice::ReadOnly));
        QCOMPARE(ownFile.readAll(), gbk("[其他]\r\n启动=1\r\n"));
        // Once the own file exists, the fallback's problem is no longer reported.
        QCOMPARE(ini.problem(), IniFile::Problem::None);
        QVERIFY(QFileInfo(path()).isSymLink());
    }

    // A write that would make the file larger than any settings file is refused.
    void refusesToGrowBeyondTheLimit()
    {
        const QByteArray before = gbk("[学习进度]\r\n内容=中\r\n");
        putFile(before);
        IniFile ini(path());
        // kMaxFileBytes / 2 characters of 中, at two GBK bytes each, make the value alone
        // kMaxFileBytes bytes. With the header added, that exceeds the limit.
        QVERIFY(!ini.write(u"学习进度", u"内容", QString(IniFile::kMaxFileBytes / 2, QChar(u'中'))));
        QCOMPARE(fileBytes(), before);
        // A refused growth is no problem of the file: problem stays None and the message stays
        // empty.
        QCOMPARE(ini.problem(), IniFile::Problem::None);
        QCOMPARE(ini.problemMessage(), QString());
    }
};

// The test needs no GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(IniFileTest)
#include "IniFileTest.moc"
