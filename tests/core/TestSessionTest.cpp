/*
 * Drives TestSession through whole tests against the embedded dictionary. It covers drawing groups
 * from the study sets and from imported text, in order and at random; grading typed answers;
 * keeping this test's figures and the overall ones; and saving, opening and deleting progress in
 * option.ini. Each test function gets a fresh temporary folder from init(), so option.ini and
 * kolu.conf start out absent. Answers come either from a helper that fills right or wrong
 * readings, or from typed(), which replays keys through the tone-digit rule. Sessions are seeded,
 * so every drawn group below is fixed.
 */
#include <memory>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserStatisticsStore.h"
#include "core/study/StudyItems.h"
#include "core/study/StudyMessages.h"
#include "core/study/TestProgressStore.h"
#include "core/study/TestSession.h"
#include "core/study/ToneDigitRule.h"
#include "core/text/GbkCodec.h"

// Registers StudyMessage as a metatype, which QTest needs before it can use the type as a data
// column and in QFETCH.
Q_DECLARE_METATYPE(StudyMessage)

namespace {

// Returns the group's characters as one string, so a whole group compares to a literal in one
// QCOMPARE.
QString characters(const TestGroup &group)
{
    return QString(group.characters.data(), kTestGroupSize);
}

// Answers: the first `right` boxes hold the reading, the others a wrong one.
TestAnswers answersWithRight(const StudyItems &items, const TestGroup &group, int right)
{
    TestAnswers answers;
    for (int i = 0; i < kTestGroupSize; ++i)
        answers[i] = i < right ? items.reading(group.characters[i])->toString() : QStringLiteral("x");
    return answers;
}

} // namespace

class TestSessionTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_items, so it is constructed first when m_items is built from it.
    Dictionary m_dictionary {TableTexts::embedded()};
    StudyItems m_items {m_dictionary};
    ToneDigitRule m_toneRule {TableTexts::embeddedToneTable()};
    // Replaced in init() before each test function.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Each session gets its own generator with a fixed seed, so random draws repeat from run to
    // run.
    TestSession session(quint32 seed = 1) const { return TestSession(m_items, QRandomGenerator(seed)); }
    QString iniPath() const { return m_dir->filePath(QStringLiteral("option.ini")); }
    // Makes a new store on each call, so every open reads the file as it stands at that moment.
    TestProgressStore progress() const { return TestProgressStore(IniFile(iniPath())); }
    UserStatisticsStore statistics() const { return UserStatisticsStore(m_dir->filePath(QStringLiteral("kolu.conf"))); }

    // Writes the text GBK-encoded, the same encoding iniText() decodes.
    void putIni(const QString &text) const
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(GbkCodec::encode(text));
    }

    QString iniText() const
    {
        QFile file(iniPath());
        // A missing file reads as empty text, which the save checks rely on.
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return GbkCodec::decode(file.readAll());
    }

    // The box's text after typing keys one by one, as Text6 converts them.
    QString typed(QStringView keys) const
    {
        QString text;
        for (const QChar key : keys) {
            if (ToneDigitRule::isToneDigit(key)) {
                // The tone digit acts on the text typed so far, with the cursor at its end, and
                // the returned edit replaces part of that text; other keys are simply appended.
                const ToneDigitEdit edit = m_toneRule.applyToneDigits(text, text.size(), key);
                text.replace(edit.start, edit.removed, edit.inserted);
            } else {
                text += key;
            }
        }
        return text;
    }

private slots:
    void init()
    {
        // A fresh folder for each test function, so no file from an earlier test is seen.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Ordered groups follow each other: 1-20, 21-40; a source click starts again.
    void orderedCommonSet()
    {
        TestSession s = session();
        const TestDrawOutcome first = s.start();
        QVERIFY(first.drawn);
        QCOMPARE(first.messages, QList<StudyMessage> {StudyMessages::testStarts});
        QCOMPARE(characters(first.group), "一乙二十丁厂七卜人入八九几儿了力乃刀又三");
        QVERIFY(s.isRunning());
        // Empty answers still move the test on to the next 20 characters.
        const TestDrawOutcome second = s.nextGroup(TestAnswers {});
        QVERIFY(second.drawn);
        QVERIFY(second.messages.isEmpty());
        QCOMPARE(characters(second.group), "于干亏士工土才寸下大丈与万上小口巾山千乞");
        // Two groups of 20 have been drawn, so the position stands at 41.
        QCOMPARE(s.testPos(), 41);

        // Switching to another source and back restarts the order, so the next group begins again
        // at 一.
        s.chooseSource(TestSource::Secondary);
        s.chooseSource(TestSource::Common);
        QCOMPARE(s.nextGroup(TestAnswers {}).group.characters[0], QChar(u'一'));
    }

    // Ordered imported texts: only items, and the order goes round, the last character
    // offered too.
    void orderedImported_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("group");
        // The full stop, the line break and the ASCII letters are not items, so the 4 items, or
        // the single one, repeat round until all 20 slots are full.
        QTest::newRow("中国。人民") << "中国。人民"
                                    << "中国人民中国人民中国人民中国人民中国人民";
        QTest::newRow("with a closing line break") << "中国。人民\r\n"
                                                   << "中国人民中国人民中国人民中国人民中国人民";
        QTest::newRow("one item") << "a中b"
                                  << "中中中中中中中中中中中中中中中中中中中中";
    }

    void orderedImported()
    {
        QFETCH(QString, text);
        QFETCH(QString, group);
        TestSession s = session();
        s.chooseSource(TestSource::Imported);
        s.setImportedText(text);
        const TestDrawOutcome outcome = s.start();
        QVERIFY(outcome.drawn);
        QCOMPARE(characters(outcome.group), group);
        // Imported text is never offered for saving.
        QVERIFY(!s.canSaveProgress());
    }

    // A source with nothing to test fails the draw at once, with the message of the moment;
    // an empty imported text has its own.
    void sourcesWithoutItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("order");
        QTest::addColumn<StudyMessage>("atStart");
        QTest::addColumn<StudyMessage>("atNext");
        QTest::newRow("ASCII only, ordered")
            << "Only ASCII letters."
            << "ordered" << StudyMessages::drawFailedAtStart << StudyMessages::drawFailedAtNextGroup;
        QTest::newRow("ASCII only, random")
            << "Only ASCII letters."
            << "random" << StudyMessages::drawFailedAtStart << StudyMessages::drawFailedAtNextGroup;
        QTest::newRow("symbols and breaks")
            << "，。\r\n\t {}"
            << "ordered" << StudyMessages::drawFailedAtStart << StudyMessages::drawFailedAtNextGroup;
        // Only the empty text gets noImportedText, both at start and at the next group.
        QTest::newRow("empty") << ""
                               << "ordered" << StudyMessages::noImportedText << StudyMessages::noImportedText;
    }

    void sourcesWithoutItems()
    {
        QFETCH(QString, text);
        QFETCH(QString, order);
        QFETCH(StudyMessage, atStart);
        QFETCH(StudyMessage, atNext);
        // Any order text other than random means ordered.
        const TestOrder testOrder = order == u"random" ? TestOrder::Random : TestOrder::Ordered;

        TestSession s = session();
        s.chooseSource(TestSource::Imported);
        s.chooseOrder(testOrder);
        s.setImportedText(text);
        // The failed start leaves the session stopped with no group.
        const TestDrawOutcome start = s.start();
        QVERIFY(!start.drawn);
        QCOMPARE(start.messages, QList<StudyMessage> {atStart});
        QVERIFY(!s.isRunning());
        QVERIFY(!s.group());

        // A running test whose next draw fails: the group on the grid is neither graded
        // nor cleared, and the test goes on.
        s.setImportedText(QStringLiteral("中国人"));
        // Starts with a text that has items, then swaps in the failing text in the middle of the
        // test.
        const TestGroup running = s.start().group;
        s.setImportedText(text);
        const TestAnswers answers = answersWithRight(m_items, running, 20);
        const TestDrawOutcome next = s.nextGroup(answers);
        QVERIFY(!next.drawn);
        QCOMPARE(next.messages, QList<StudyMessage> {atNext});
        // The count stays 0 although all 20 answers were right, which shows the group was not
        // graded.
        QCOMPARE(characters(s.group().value()), characters(running));
        QCOMPARE(s.figures().count, 0);
        QVERIFY(s.isRunning());
    }

    // 综合 goes from 罐 past the space and tab to 匕.
    void combinedPastTheCommonSet()
    {
        // 项目=1 opens the 综合 source, as checked below, and the group is drawn from after the
        // recorded 耀.
        putIni(QStringLiteral("[测试进度]\r\n项目=1\r\n进度=耀\r\n"));
        TestSession s = session();
        const TestDrawOutcome opened = s.openProgress(progress());
        QVERIFY(opened.drawn);
        QCOMPARE(opened.source, TestSource::Combined);
        QCOMPARE(characters(opened.group), "躁嚼嚷籍魔灌蠢霸露囊罐匕刁丐歹戈夭仑讥冗");
    }

    // A new import restarts the order.
    void newImportRestartsTheOrder()
    {
        // 22 items, so the second group starts at 子丑 and wraps round to 一.
        const QString text = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑");
        TestSession s = session();
        s.chooseSource(TestSource::Imported);
        s.setImportedText(text);
        s.start();
        QCOMPARE(characters(s.nextGroup(TestAnswers {}).group).left(4), "子丑一二");
        // Setting the same text again resets the position, even in the middle of a test.
        s.setImportedText(text);
        QCOMPARE(characters(s.nextGroup(TestAnswers {}).group).left(4), "一二三四");
    }

    // Random groups: 20 different characters, none back within the test before the source
    // is used up; the ordered position stays.
    void randomGroups()
    {
        // 50 different items; the text is doubled below, so only 50 distinct items stand behind
        // its 100 characters.
        const QString fifty = QStringLiteral(
            "天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏闰余成岁律吕调阳云腾致雨露结为霜金生丽水玉出昆冈剑号");
        QCOMPARE(ItemShuffle::distinctItems(fifty, m_items).size(), 50);
        for (quint32 seed = 1; seed <= 20; ++seed) {
            TestSession s = session(seed);
            s.chooseSource(TestSource::Imported);
            s.setImportedText(fifty + fifty);
            s.chooseOrder(TestOrder::Random);
            QString drawn = characters(s.start().group);
            drawn += characters(s.nextGroup(TestAnswers {}).group);
            drawn += characters(s.nextGroup(TestAnswers {}).group);
            // The third group runs into the second round and still holds 20 different.
            for (int group = 0; group < 3; ++group)
                QCOMPARE(QSet<QChar>(drawn.begin() + group * 20, drawn.begin() + group * 20 + 20).size(), 20);
            // The first 50 draws form one full round with no repeat.
            QCOMPARE(QSet<QChar>(drawn.begin(), drawn.begin() + 50).size(), 50);
            // Random draws leave the ordered position at its start, 1.
            QCOMPARE(s.testPos(), 1);
        }
    }

    // Random groups from a study set hold no blank slots.
    void randomCommonSet()
    {
        TestSession s = session(7);
        s.chooseOrder(TestOrder::Random);
        QSet<QChar> seen;
        s.start();
        // 125 groups of 20 make 2500 slots; 2500 distinct characters means no slot was repeated or
        // left blank.
        for (int group = 0; group < 125; ++group) {
            for (const QChar ch : s.group()->characters)
                seen.insert(ch);
            s.nextGroup(TestAnswers {});
        }
        QCOMPARE(seen.size(), 2500);
    }

    // A source smaller than a group repeats, as evenly as the rounds go.
    void randomSmallSource()
    {
        TestSession s = session(3);
        s.chooseSource(TestSource::Imported);
        s.setImportedText(QStringLiteral("中国人"));
        s.chooseOrder(TestOrder::Random);
        // 20 slots over 3 items split at best as 6 + 7 + 7, so each item appears at least 6 times.
        const QString drawn = characters(s.start().group);
        for (const QChar ch : QStringLiteral("中国人"))
            QVERIFY(drawn.count(ch) >= 6);
    }

    // The tricky answers, typed key by key into the box as the user would.
    // A character from the study sets is shown alone: each of its standard readings is
    // right. The answer is trimmed; case still counts.
    void grading_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("right");

        QTest::newRow("zhong1") << "中" << "zhong1" << true;
        QTest::newRow("zho1ng") << "中" << "zho1ng" << true;
        QTest::newRow("script g typed") << "中" << "zhōnɡ" << true;
        QTest::newRow("decomposed ō") << "中" << "zho\u0304ng" << true;
        QTest::newRow("no tone") << "中" << "zhong" << false;
        QTest::newRow("trailing blank") << "中" << "zhong1 " << true;
        QTest::newRow("leading blank") << "中" << " zhong1" << true;
        QTest::newRow("blanks and a tab") << "中" << "  zhong1\t" << true;
        QTest::newRow("blank inside") << "中" << "zhō ng" << false;
        QTest::newRow("capitals") << "中" << "ZHONG1" << false;
        QTest::newRow("capital first") << "中" << "Zhong1" << false;
        QTest::newRow("empty") << "中" << "" << false;
        QTest::newRow("only blanks") << "中" << "  " << false;
        QTest::newRow("lv4") << "绿" << "lv4" << true;
        QTest::newRow("nv3") << "女" << "nv3" << true;
        QTest::newRow("lve4") << "略" << "lve4" << true;
        QTest::newRow("ma0") << "吗" << "ma0" << true;
        QTest::newRow("ma, no digit") << "吗" << "ma" << true;
        QTest::newRow("xing2") << "行" << "xing2" << true;
        QTest::newRow("hánɡ, the other reading") << "行" << "hánɡ" << true;
        QTest::newRow("heng2, no reading of 行") << "行" << "heng2" << false;
        QTest::newRow("chang2") << "长" << "chang2" << true;
        QTest::newRow("zhang3, the other reading") << "长" << "zhang3" << true;
        QTest::newRow("yi1") << "一" << "yi1" << true;
        QTest::newRow("ji1 for 几") << "几" << "ji1" << true;
        QTest::newRow("ji3 for 几") << "几" << "ji3" << true;
        QTest::newRow("liao3 for 了") << "了" << "liao3" << true;
        QTest::newRow("le for 了") << "了" << "le" << true;
        QTest::newRow("dai4 for 大") << "大" << "dai4" << true;
        QTest::newRow("yu4 for 与") << "与" << "yu4" << true;
        QTest::newRow("shang3 for 上") << "上" << "shang3" << true;
        QTest::newRow("di4 for 地, its citation") << "地" << "di4" << true;
        QTest::newRow("de for 地") << "地" << "de" << true;
        QTest::newRow("de2 for 得, its citation") << "得" << "de2" << true;
        QTest::newRow("chi2 for 匙, its citation") << "匙" << "chi2" << true;
        QTest::newRow("zhong4 for 中") << "中" << "zhong4" << true;
        QTest::newRow("zhong3, no reading of 中") << "中" << "zhong3" << false;
    }

    void grading()
    {
        QFETCH(QString, character);
        QFETCH(QString, keys);
        QFETCH(bool, right);
        // Without a fourth argument, the typed text is graded against every reading the character
        // has on its own.
        const SlotGrade grade = TestGrading::gradeSlot(m_items, character[0], typed(keys));
        QVERIFY(grade.graded);
        QCOMPARE(grade.right, right);
        // No plain g survives in the answer, so a typed g becomes the ɡ the readings use before
        // comparison, as the zhong1 rows show.
        QVERIFY(!grade.answer.contains(u'g'));
        // reading lists all accepted readings joined by '/', with the taught one, from
        // items.reading, first.
        QCOMPARE(grade.reading, grade.readings.join(u'/'));
        QCOMPARE(grade.readings.front(), m_items.reading(character[0])->toString());
        // After that treatment, a right answer equals one of the readings exactly.
        if (right)
            QVERIFY(grade.readings.contains(grade.answer));
    }

    // The right readings of a character alone, the taught one first.
    void readingsOfACharacterAlone_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("readings");
        QTest::newRow("中") << "中" << "zhōnɡ/zhònɡ";
        QTest::newRow("行") << "行" << "xínɡ/hánɡ";
        QTest::newRow("地: dì taught, de right too") << "地" << "dì/de";
        QTest::newRow("得") << "得" << "dé/de/děi";
        QTest::newRow("的: de taught") << "的" << "de/dì/dí";
        QTest::newRow("我") << "我" << "wǒ";
    }

    void readingsOfACharacterAlone()
    {
        QFETCH(QString, character);
        QFETCH(QString, readings);
        // An empty answer is still graded, so the readings can be read off without typing
        // anything.
        QCOMPARE(TestGrading::gradeSlot(m_items, character[0], QString()).reading, readings);
    }

    // A character of the imported text has the one reading the conversion gives it there.
    void gradingInTheImportedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("reading");
        // The same 行 is right as hang2 in 银行 and as xing2 in 行动; the 西 of 东西 is toneless, so xi1
        // is wrong.
        QTest::newRow("银行: hang2") << "银行" << 1 << "hang2" << true << "hánɡ";
        QTest::newRow("银行: xing2 wrong") << "银行" << 1 << "xing2" << false << "hánɡ";
        QTest::newRow("行动: xing2") << "行动" << 0 << "xing2" << true << "xínɡ";
        QTest::newRow("东西: xi toneless") << "东西" << 1 << "xi" << true << "xi";
        QTest::newRow("东西: xi1 wrong") << "东西" << 1 << "xi1" << false << "xi";
        QTest::newRow("慢慢地走: de") << "慢慢地走" << 2 << "de" << true << "de";
        QTest::newRow("了不起: liao3") << "了不起" << 0 << "liao3" << true << "liǎo";
        QTest::newRow("trimmed") << "银行" << 0 << " yin2 " << true << "yín";
    }

    void gradingInTheImportedText()
    {
        QFETCH(QString, text);
        QFETCH(int, slot);
        QFETCH(QString, keys);
        QFETCH(bool, right);
        QFETCH(QString, reading);
        TestSession s = session();
        s.chooseSource(TestSource::Imported);
        s.setImportedText(text);
        const TestDrawOutcome drawn = s.start();
        QVERIFY(drawn.drawn);
        QCOMPARE(drawn.group.characters[slot], text[slot]);
        QCOMPARE(drawn.group.readingsInText[slot], reading);
        // The fourth argument narrows grading to the one reading the text gives, so the
        // character's other readings are refused.
        const SlotGrade grade =
            TestGrading::gradeSlot(m_items, text[slot], typed(keys), drawn.group.readingsInText[slot]);
        QCOMPARE(grade.right, right);
        QCOMPARE(grade.reading, reading);
    }

    // The text as the page's box holds it (LF line breaks): each line read on its own.
    void importedTextOverLines()
    {
        TestSession s = session();
        s.chooseSource(TestSource::Imported);
        // LF breaks, as the box stores them; 行 is hánɡ at the end of the first line but xínɡ at
        // the start of the second.
        s.setImportedText(QStringLiteral("银行\n行动"));
        const TestDrawOutcome drawn = s.start();
        QVERIFY(drawn.drawn);
        QCOMPARE(characters(drawn.group).first(4), "银行行动");
        const QStringList readings(drawn.group.readingsInText.cbegin(), drawn.group.readingsInText.cbegin() + 4);
        QCOMPARE(readings, QStringList({"yín", "hánɡ", "xínɡ", "dònɡ"}));
    }

    // 下一组题 hands on the group it graded, so the page can show its result.
    void nextGroupHandsOnTheGradedGroup()
    {
        TestSession s = session();
        const TestDrawOutcome first = s.start();
        TestAnswers answers;
        // Every slot is wrong except the first, where yi1 is typed for 一.
        answers.fill(QStringLiteral("x"));
        answers[0] = typed(QStringLiteral("yi1"));
        const TestDrawOutcome next = s.nextGroup(answers);
        QVERIFY(next.drawn);
        QVERIFY(next.gradedGroup);
        QCOMPARE(characters(*next.gradedGroup), characters(first.group));
        QCOMPARE(next.gradedGrade.right, 1);
        QVERIFY(next.gradedGrade.grades[0].right);
        QVERIFY(!next.gradedGrade.grades[1].right);
        const QStringList lines = TestGrading::summary(*next.gradedGroup, next.gradedGrade).split(u'\n');
        // 20 lines: the header, then lines from 乙 on, so the one right slot, 一, gets no line of
        // its own here.
        QCOMPARE(lines.size(), 20);
        QCOMPARE(lines[0], "上一组：对 1 个，共 20 个。");
        QCOMPARE(lines[1], "乙  yǐ（答：x）");
        // start() grades nothing, so it hands on no graded group.
        QVERIFY(!s.start().gradedGroup);
    }

    // 17 of 20, then a test of 10 and 20 of 40: the figures as the page shows them and the
    // store keeps them.
    void figuresOverTwoTests()
    {
        UserStatisticsStore store = statistics();
        // An empty store shows 0 characters and 0 percent.
        QCOMPARE(TestSession::loadOverall(store).countText(), "0");
        QCOMPARE(TestSession::loadOverall(store).percentText(), "0");

        TestSession s = session();
        const TestGroup first = s.start().group;
        // end() grades the group still on the grid: 17 of 20, written to kolu.conf as count 20 and
        // fraction 0.85.
        const TestEndOutcome ended = s.end(answersWithRight(m_items, first, 17), store);
        QCOMPARE(ended.figures.countText(), "20");
        QCOMPARE(ended.figures.rateText(), "85%");
        QCOMPARE(ended.overall.countText(), "20");
        QCOMPARE(ended.overall.percentText(), "85");
        QVERIFY(ended.storeWritten);
        QCOMPARE(ended.grade.grades[0].reading, "yī");
        QVERIFY(ended.grade.grades[16].right);
        QVERIFY(!ended.grade.grades[17].right);
        QCOMPARE(store.figures().count, "20");
        QCOMPARE(store.figures().right, "0.85");
        QVERIFY(!s.isRunning());

        const TestDrawOutcome started = s.start();
        // A new test starts its own figures at zero, while the overall figures stay stored.
        QCOMPARE(started.figures.countText(), "0");
        QCOMPARE(started.figures.rateText(), "0%");
        const TestDrawOutcome next = s.nextGroup(answersWithRight(m_items, started.group, 10));
        QCOMPARE(next.figures.countText(), "20");
        QCOMPARE(next.figures.rateText(), "50%");
        // This test is 10 + 20 = 30 of 40; overall it is 20 + 40 = 60 characters with 17 + 30 = 47
        // right, and 47 ÷ 60 = 78.3 %, shown as 78 and stored as 0.78.
        const TestEndOutcome second = s.end(answersWithRight(m_items, next.group, 20), store);
        QCOMPARE(second.figures.countText(), "40");
        QCOMPARE(second.figures.rateText(), "75%");
        QCOMPARE(second.overall.countText(), "60");
        QCOMPARE(second.overall.percentText(), "78");
        QCOMPARE(store.figures().count, "60");
        QCOMPARE(store.figures().right, "0.78");
        QCOMPARE(TestSession::loadOverall(store).percentText(), "78");
    }

    // Another copy of the program ended a test meanwhile: 结束测试 adds to what is stored now.
    void endRereadsTheStore()
    {
        UserStatisticsStore store = statistics();
        TestSession s = session();
        const TestGroup group = s.start().group;
        // A second store object writes 100 characters at 0.5 to the same file after this test has
        // started.
        QVERIFY(UserStatisticsStore(statistics()).setFigures({QStringLiteral("100"), QStringLiteral("0.5")}));
        const TestEndOutcome ended = s.end(answersWithRight(m_items, group, 20), store);
        // end() reads the file again: 100 + 20 = 120 characters and 50 + 20 = 70 right, stored as
        // 0.583, and 0.583 × 120 = 69.96 gives 70 back.
        QCOMPARE(ended.overall.count, 120);
        QCOMPARE(ended.overall.right, 70);
        QCOMPARE(store.figures().right, "0.583");
    }

    // After one 下一组题 the grid holds 21-40; saving records 乞; opening draws 41-60, the
    // group 下一组题 would have drawn, and 下一组题 then 61-80.
    void saveAndOpen()
    {
        TestSession before = session();
        before.start();
        before.nextGroup(TestAnswers {});
        TestProgressStore store = progress();
        QCOMPARE(before.saveProgress(store), StudyMessages::testProgressSaved);
        // CRLF breaks and the key order 进度, 项目; 项目=0 records the common set, and 进度 holds the last
        // character on the grid.
        QCOMPARE(iniText(), "[测试进度]\r\n进度=乞\r\n项目=0\r\n");

        TestSession after = session();
        // The source and order chosen here are overridden by the record, as checked below.
        after.chooseSource(TestSource::Imported);
        after.chooseOrder(TestOrder::Random);
        const TestDrawOutcome opened = after.openProgress(progress());
        QVERIFY(opened.drawn);
        QVERIFY(opened.messages.isEmpty());
        QCOMPARE(opened.source, TestSource::Common);
        QCOMPARE(opened.order, TestOrder::Ordered);
        // The 41st to 60th characters, the ones following the saved 乞.
        QCOMPARE(characters(opened.group), "川亿个勺久凡及夕丸么广亡门义之尸弓己已子");
        // Opening starts this test's figures at zero.
        QCOMPARE(opened.figures.countText(), "0");
        QVERIFY(after.isRunning());
        QCOMPARE(characters(after.nextGroup(TestAnswers {}).group), "卫也女飞刃习叉马乡丰王井开夫天无元专云扎");
    }

    // Opening discards the running test's group without grading it.
    void openDiscardsTheRunningGroup()
    {
        // 项目=2 reads the secondary set, where 刁 follows 匕.
        putIni(QStringLiteral("[测试进度]\r\n项目=2\r\n进度=匕\r\n"));
        TestSession s = session();
        const TestGroup group = s.start().group;
        // All 20 answers are right, so there is a graded count for the open to discard.
        s.nextGroup(answersWithRight(m_items, group, 20));
        QCOMPARE(s.figures().right, 20);
        const TestDrawOutcome opened = s.openProgress(progress());
        // The figures are back to zero even though 20 were graded right before opening.
        QCOMPARE(opened.figures.count, 0);
        QCOMPARE(opened.group.characters[0], QChar(u'刁'));
    }

    void refusedSaves()
    {
        TestProgressStore store = progress();
        TestSession s = session();
        // With nothing started, there is nothing to save.
        QCOMPARE(s.saveProgress(store), StudyMessages::testNotStarted);

        s.chooseOrder(TestOrder::Random);
        s.start();
        s.chooseOrder(TestOrder::Ordered); // the group on the grid was drawn at random
        // The refusal looks at how the group on the grid was drawn, not at the order chosen now.
        QCOMPARE(s.saveProgress(store), StudyMessages::testSaveInRandomOrder);

        s.chooseSource(TestSource::Imported);
        s.setImportedText(QStringLiteral("中国人民"));
        s.nextGroup(TestAnswers {});
        s.chooseSource(TestSource::Common); // the button is enabled again, the group is not
        // canSaveProgress follows the chosen source, while saveProgress still refuses the imported
        // group on the grid.
        QVERIFY(s.canSaveProgress());
        QCOMPARE(s.saveProgress(store), StudyMessages::testSaveOfImportedText);
        // None of the refused saves created option.ini.
        QVERIFY(!QFile::exists(iniPath()));
    }

    // A broken record: one clear error, nothing changes.
    void brokenRecords_data()
    {
        QTest::addColumn<QString>("file");
        // 项目 values outside the known ones, a missing, non-item or tab character, and a character
        // absent from the named set all count as broken.
        QTest::newRow("source 3") << "项目=3\r\n进度=丁";
        QTest::newRow("source 12") << "项目=12\r\n进度=丁";
        QTest::newRow("source x") << "项目=x\r\n进度=丁";
        QTest::newRow("character missing") << "项目=0\r\n进度=";
        QTest::newRow("not an item") << "项目=0\r\n进度=A";
        QTest::newRow("closing tab") << "项目=0\r\n进度=\t";
        QTest::newRow("not in the secondary set") << "项目=2\r\n进度=丁";
    }

    void brokenRecords()
    {
        QFETCH(QString, file);
        putIni(QStringLiteral("[测试进度]\r\n") + file + QStringLiteral("\r\n"));
        TestSession s = session();
        s.chooseSource(TestSource::Secondary);
        const TestGroup group = s.start().group;
        // Two groups drawn, 5 of them graded right: the state that must survive the failed open.
        s.nextGroup(answersWithRight(m_items, group, 5));
        const TestGroup shown = *s.group();
        const TestDrawOutcome opened = s.openProgress(progress());
        QVERIFY(!opened.drawn);
        QCOMPARE(opened.messages, QList<StudyMessage> {StudyMessages::testProgressDamaged});
        QCOMPARE(characters(*s.group()), characters(shown));
        QCOMPARE(s.source(), TestSource::Secondary);
        // Two groups of the secondary set had been drawn, so the position is still 41.
        QCOMPARE(s.testPos(), 41);
        QCOMPARE(s.figures().right, 5);
        QVERIFY(s.isRunning());
    }

    void nothingSavedAndDelete()
    {
        TestSession s = session();
        QCOMPARE(s.openProgress(progress()).messages, QList<StudyMessage> {StudyMessages::noTestProgress});
        s.start();
        TestProgressStore store = progress();
        QCOMPARE(s.saveProgress(store), StudyMessages::testProgressSaved);
        QCOMPARE(s.deleteProgress(store), StudyMessages::testProgressDeleted);
        // Deleting blanks both values instead of removing the keys, and such a record opens as no
        // progress at all.
        QCOMPARE(iniText(), "[测试进度]\r\n进度=\r\n项目=\r\n");
        QCOMPARE(s.openProgress(progress()).messages, QList<StudyMessage> {StudyMessages::noTestProgress});
    }

    // option.ini cannot be written (a folder in its place): errors, not success messages.
    void unwritableFile()
    {
        // A folder named option.ini makes the file impossible to write.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("option.ini")));
        TestSession s = session();
        s.start();
        TestProgressStore store = progress();
        QCOMPARE(s.saveProgress(store), StudyMessages::progressNotSaved);
        QCOMPARE(s.deleteProgress(store), StudyMessages::progressNotDeleted);
    }
};

QTEST_GUILESS_MAIN(TestSessionTest)
#include "TestSessionTest.moc"
