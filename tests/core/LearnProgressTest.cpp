/*
 * Exercises saving, opening and deleting learning progress through LearningSession and
 * LearnProgressStore, backed by an option.ini in a fresh temporary directory for each test.
 * Sessions are driven by button or timer steps and then saved. The result is checked either as raw
 * GBK-decoded file text or by opening it in a new session, as after a restart. The embedded
 * dictionary and a fixed-seed random generator make the shown character sequences repeatable.
 * Hand-written files test damaged records, and a directory or a read-only file standing in for
 * option.ini tests write failures.
 */
#include <memory>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/settings/IniFile.h"
#include "core/study/LearnProgressStore.h"
#include "core/study/LearningSession.h"
#include "core/study/StudyItems.h"
#include "core/study/StudyMessages.h"
#include "core/text/GbkCodec.h"

namespace {

// Presses the button n times and joins the shown characters; five steps in the common set give
// "一乙二十丁".
QString steps(LearningSession &session, int n)
{
    QString shown;
    for (int i = 0; i < n; ++i)
        shown += session.step(StepTrigger::Button).character;
    return shown;
}

} // namespace

class LearnProgressTest : public QObject
{
    Q_OBJECT

private:
    // m_items is built from m_dictionary, and members initialize in declaration order, so the
    // dictionary must stay declared first.
    Dictionary m_dictionary {TableTexts::embedded()};
    StudyItems m_items {m_dictionary};
    // Held by pointer so that init can create a new directory for each test and cleanup can delete
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path() const { return m_dir->filePath(QStringLiteral("option.ini")); }
    // Each call makes a new IniFile on the same path, so a store made after a save reads what is
    // on disk, as after a restart.
    IniFile ini() const { return IniFile(path()); }
    LearnProgressStore store() const { return LearnProgressStore(ini()); }
    LearningSession session() const { return LearningSession(m_items, QRandomGenerator(3)); }

    // Writes GBK bytes the way the store does, to plant hand-made records.
    void putFile(const QString &text) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(GbkCodec::encode(text));
    }

    // Returns an empty string when the file cannot be opened, such as when it does not exist.
    QString fileText() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return GbkCodec::decode(file.readAll());
    }

    // The state a refused or failed open must leave alone.
    static void compareUnchanged(const LearningSession &after, const LearningSession &before)
    {
        QCOMPARE(after.scope(), before.scope());
        QCOMPARE(after.direction(), before.direction());
        QCOMPARE(after.learnPos(), before.learnPos());
        QCOMPARE(after.customText(), before.customText());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void cleanup()
    {
        // Puts owner read and write back on option.ini, which readOnlyFile takes away, before the
        // directory is deleted.
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        m_dir.reset();
    }

    // Learn the common set up to 丁, save; after a restart 打开进度 shows 丁 and 下一个 厂.
    void commonSetExample()
    {
        LearningSession before = session();
        QCOMPARE(steps(before, 5), "一乙二十丁");
        LearnProgressStore s = store();
        QCOMPARE(before.saveProgress(s), QList<StudyMessage> {StudyMessages::learnProgressSaved});
        // A common-set record has only 项目 and 进度, with no 内容 or 记录.
        QCOMPARE(fileText(), "[学习进度]\r\n项目=0\r\n进度=丁\r\n");

        LearningSession after = session();
        after.chooseDirection(LearnDirection::Random);
        const LearnOpenOutcome opened = after.openProgress(store());
        QVERIFY(opened.opened);
        QVERIFY(!opened.message);
        QCOMPARE(opened.character, "丁");
        QCOMPARE(opened.reading, "dīnɡ");
        QCOMPARE(opened.scope, LearnScope::Common);
        QCOMPARE(after.direction(), LearnDirection::Ordered);
        QCOMPARE(steps(after, 1), "厂");
    }

    // Custom text 我们学习汉字 stepped to 学: 记录=2; opening restores the text, selects 学,
    // and 下一个 shows 习. The timer keeps running and no false message comes.
    void customTextExample()
    {
        LearningSession before = session();
        before.customTextChanged(QStringLiteral("我们学习汉字"));
        QCOMPARE(steps(before, 3), "我们学");
        // The caret moves on; 记录 is the shown character's place, not the caret's.
        LearnProgressStore s = store();
        QCOMPARE(before.saveProgress(s), QList<StudyMessage> {StudyMessages::learnProgressSaved});
        // 记录=2 is the index of 学 in 我们学习汉字 (我 0, 们 1, 学 2).
        QCOMPARE(fileText(), "[学习进度]\r\n项目=2\r\n进度=学\r\n内容=我们学习汉字\r\n记录=2\r\n");

        LearningSession after = session();
        QCOMPARE(after.chooseMode(LearnMode::Automatic).mode, LearnMode::Automatic);
        const LearnOpenOutcome opened = after.openProgress(store());
        QVERIFY(opened.opened);
        QCOMPARE(opened.scope, LearnScope::Custom);
        QCOMPARE(opened.customText, "我们学习汉字");
        QCOMPARE(opened.selectionStart, 2);
        QCOMPARE(after.mode(), LearnMode::Automatic);
        QCOMPARE(after.customText(), "我们学习汉字");
        // The timer trigger drives automatic mode; the next character 习 sits at 3, one past the
        // restored selection.
        const LearningStep next = after.step(StepTrigger::Timer);
        QCOMPARE(next.character, "习");
        QCOMPARE(next.selectionStart, 3);
    }

    // Saved texts read back as stored, whole, with 记录 on the saved character; the next
    // step goes on after it.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stepCount");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("lineBreakMessage");

        // The 16-character phrase repeated 19 times gives 304 characters, cut to 300; 290 steps
        // stay inside the text.
        const QString long300 = QStringLiteral("天地玄黄宇宙洪荒日月盈昃辰宿列张").repeated(19).left(300);
        QTest::newRow("leading blanks") << "  我们 学习" << 3 << "  我们 学习" << false;
        QTest::newRow("blanks and tabs at both ends") << "\t 我们 学习 \t" << 2 << "\t 我们 学习 \t" << false;
        QTest::newRow("enclosed in double quotes") << "\"我们学习\"" << 2 << "\"我们学习\"" << false;
        QTest::newRow("enclosed in single quotes") << "'我们学习'" << 2 << "'我们学习'" << false;
        QTest::newRow("quote at one end") << "\"我们学习" << 2 << "\"我们学习" << false;
        QTest::newRow("line breaks inside") << "第一行\r\n第二行\r\n第三行" << 5 << "第一行第二行第三行" << true;
        QTest::newRow("LF only") << "第一行\n第二行" << 4 << "第一行第二行" << true;
        // A single trailing line break is dropped without the line-break message.
        QTest::newRow("one line break at the end") << "我们学习\r\n" << 3 << "我们学习" << false;
        // Each emoji is two UTF-16 units but is stored as a single "?".
        QTest::newRow("emoji before") << "😀我们😀学习" << 3 << "?我们?学习" << false;
        QTest::newRow("300 characters") << long300 << 290 << long300 << false;
        QTest::newRow("equals and semicolon") << "a=b;我们[学习]" << 3 << "a=b;我们[学习]" << false;
    }

    void roundTrips()
    {
        QFETCH(QString, text);
        QFETCH(int, stepCount);
        QFETCH(QString, stored);
        QFETCH(bool, lineBreakMessage);

        LearningSession before = session();
        before.customTextChanged(text);
        const QString shown = steps(before, stepCount);
        // Steps a copy so the step that would come next is known without advancing before.
        const LearningStep following = LearningSession(before).step(StepTrigger::Button);

        LearnProgressStore s = store();
        // The line-break message comes ahead of the saved message.
        QList<StudyMessage> expected {StudyMessages::learnProgressSaved};
        if (lineBreakMessage)
            expected.prepend(StudyMessages::lineBreaksRemoved);
        QCOMPARE(before.saveProgress(s), expected);

        LearningSession after = session();
        const LearnOpenOutcome opened = after.openProgress(store());
        QVERIFY(opened.opened);
        QCOMPARE(opened.customText, stored);
        QCOMPARE(opened.character, shown.right(1));
        // The selection indexes the stored text, not the typed one; with an emoji in front the two
        // differ.
        QCOMPARE(stored.at(opened.selectionStart), shown.back());
        const LearningStep next = after.step(StepTrigger::Button);
        QCOMPARE(next.result, following.result);
        QCOMPARE(next.character, following.character);
    }

    // 记录 names the place; where the character is not there, its nearest occurrence
    // counts (the earlier of two as near).
    void nearestOccurrence_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("selection");
        // 学 sits at 0, 2 and 4 in 学习学习学; a record of 3 lies equally between 2 and 4, so the
        // earlier 2 wins.
        QTest::newRow("exact") << "2" << 2;
        QTest::newRow("between, earlier wins") << "3" << 2;
        QTest::newRow("one off") << "1" << 0;
        QTest::newRow("beyond the end") << "99" << 4;
        QTest::newRow("negative") << "-5" << 0;
        // Text that is not a number ends at 0, and "4x" is read by its leading digits as 4.
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("leading number") << "4x" << 4;
    }

    void nearestOccurrence()
    {
        QFETCH(QString, record);
        QFETCH(int, selection);
        putFile(QStringLiteral("[学习进度]\r\n项目=2\r\n进度=学\r\n内容=学习学习学\r\n记录=") + record
                + QStringLiteral("\r\n"));
        LearningSession s = session();
        const LearnOpenOutcome opened = s.openProgress(store());
        QVERIFY(opened.opened);
        QCOMPARE(opened.selectionStart, selection);
        // The learning position is one past the selected character.
        QCOMPARE(s.learnPos(), selection + 1);
    }

    // A hand-broken record gets one clear error and changes nothing.
    void brokenRecords_data()
    {
        QTest::addColumn<QString>("file");
        // Scopes 3, 12, -1 and a are all rejected; 0, 1 and 2 are the values the other tests open
        // successfully.
        QTest::newRow("scope 3") << "项目=3\r\n进度=丁";
        QTest::newRow("scope 12") << "项目=12\r\n进度=丁";
        QTest::newRow("scope -1") << "项目=-1\r\n进度=丁";
        QTest::newRow("scope a") << "项目=a\r\n进度=丁";
        QTest::newRow("not an item") << "项目=0\r\n进度=Z";
        QTest::newRow("full-width comma") << "项目=0\r\n进度=，";
        // 丁 saved under scope 1 does not belong to the secondary set.
        QTest::newRow("not in the secondary set") << "项目=1\r\n进度=丁";
        QTest::newRow("custom without text") << "项目=2\r\n进度=学\r\n记录=2";
        QTest::newRow("character not in the text") << "项目=2\r\n进度=学\r\n内容=我们\r\n记录=0";
    }

    void brokenRecords()
    {
        QFETCH(QString, file);
        putFile(QStringLiteral("[学习进度]\r\n") + file + QStringLiteral("\r\n"));
        LearningSession s = session();
        // Gives the session custom text and two steps, so there is state that a failed open could
        // disturb.
        s.customTextChanged(QStringLiteral("中国人"));
        steps(s, 2);
        const LearningSession before = s;
        const LearnOpenOutcome opened = s.openProgress(store());
        QVERIFY(!opened.opened);
        QCOMPARE(opened.message, StudyMessages::learnProgressDamaged);
        QVERIFY(opened.character.isEmpty());
        compareUnchanged(s, before);
    }

    void nothingSaved()
    {
        LearningSession s = session();
        steps(s, 3);
        const LearnOpenOutcome none = s.openProgress(store());
        QVERIFY(!none.opened);
        QCOMPARE(none.message, StudyMessages::noLearnProgress);
        QCOMPARE(none.character, LearningSession::kStartCharacter);
        QVERIFY(!QFile::exists(path()));

        LearnProgressStore s1 = store();
        QCOMPARE(s.saveProgress(s1).back(), StudyMessages::learnProgressSaved);
        QCOMPARE(s.deleteProgress(s1), StudyMessages::learnProgressDeleted);
        // Deleting keeps the keys with empty values, and opening then reports that there is no
        // progress.
        QCOMPARE(fileText(), "[学习进度]\r\n项目=\r\n进度=\r\n内容=\r\n记录=\r\n");
        QCOMPARE(s.openProgress(store()).message, StudyMessages::noLearnProgress);
    }

    // Refused saves write nothing.
    void refusedSaves()
    {
        LearnProgressStore s = store();
        LearningSession fresh = session();
        // A session that has not stepped has nothing to save.
        QCOMPARE(fresh.saveProgress(s), QList<StudyMessage> {StudyMessages::learningNotStarted});

        LearningSession random = session();
        random.chooseDirection(LearnDirection::Random);
        random.step(StepTrigger::Button);
        QCOMPARE(random.saveProgress(s), QList<StudyMessage> {StudyMessages::learnSaveInRandomOrder});

        LearningSession clicked = session();
        steps(clicked, 2);
        // Choosing a direction or scope after stepping leaves nothing to save until stepping
        // again.
        clicked.chooseDirection(LearnDirection::Ordered);
        QCOMPARE(clicked.saveProgress(s), QList<StudyMessage> {StudyMessages::learningNotStarted});
        steps(clicked, 1);
        clicked.chooseScope(LearnScope::Secondary);
        QCOMPARE(clicked.saveProgress(s), QList<StudyMessage> {StudyMessages::learningNotStarted});

        LearningSession empty = session();
        empty.customTextChanged(QStringLiteral("中国"));
        steps(empty, 1);
        empty.customTextChanged(QString());
        QCOMPARE(empty.saveProgress(s), QList<StudyMessage> {StudyMessages::learnSaveEmptyCustomText});
        // None of the refused saves creates option.ini.
        QVERIFY(!QFile::exists(path()));
    }

    // At the end of the set: Cancel keeps 罐 to save; OK starts afresh, with nothing to save.
    void savingAtTheEnd()
    {
        LearningSession s = session();
        // 2500 steps reach the last character of the common set, so the next step reports the end.
        steps(s, 2500);
        QCOMPARE(s.step(StepTrigger::Button).result, LearningStep::Result::EndOfSource);
        LearnProgressStore st = store();
        QCOMPARE(s.saveProgress(st).back(), StudyMessages::learnProgressSaved);
        QCOMPARE(st.load().record.character, QChar(u'罐'));
        s.restartFromBeginning();
        // Restarting from the beginning clears the kept character, so saving is refused again.
        QCOMPARE(s.saveProgress(st), QList<StudyMessage> {StudyMessages::learningNotStarted});
    }

    // The last save wins; the other scope's keys stay but do not matter.
    void savingTwice()
    {
        LearnProgressStore st = store();
        LearningSession custom = session();
        custom.customTextChanged(QStringLiteral("我们学习"));
        steps(custom, 2);
        custom.saveProgress(st);
        LearningSession secondary = session();
        secondary.chooseScope(LearnScope::Secondary);
        steps(secondary, 2);
        secondary.saveProgress(st);
        // The secondary save overwrote 项目 and 进度 with its second character 刁; 内容 and 记录 are left
        // from the custom save.
        QCOMPARE(fileText(), "[学习进度]\r\n项目=1\r\n进度=刁\r\n内容=我们学习\r\n记录=1\r\n");
        LearningSession after = session();
        QCOMPARE(after.openProgress(store()).scope, LearnScope::Secondary);
        QCOMPARE(steps(after, 1), "丐");
    }

    // option.ini that cannot be written: an error, not the success message, and the old
    // record stays. A folder in its place fails for every user; a read-only file for all
    // but root.
    void unwritableFile()
    {
        LearningSession s = session();
        s.customTextChanged(QStringLiteral("第一行\r\n第二行"));
        steps(s, 2);
        // A directory named option.ini cannot be opened as a file, whoever runs the test.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("option.ini")));
        LearnProgressStore st = store();
        QCOMPARE(s.saveProgress(st),
                 (QList<StudyMessage> {StudyMessages::lineBreaksRemoved, StudyMessages::progressNotSaved}));
        // Line-break removal is still reported before the failure.
        QCOMPARE(s.deleteProgress(st), StudyMessages::progressNotDeleted);
        QCOMPARE(s.openProgress(store()).message, StudyMessages::noLearnProgress);
    }

    void readOnlyFile()
    {
        const QString before = QStringLiteral("[学习进度]\r\n项目=0\r\n进度=丁\r\n");
        putFile(before);
        QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner));
        QFile probe(path());
        // If the file can still be opened for appending, permissions do not bind this user, and
        // the test cannot show a failure.
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
            QSKIP("the file stays writable for this user (root)");
        LearningSession s = session();
        steps(s, 3);
        LearnProgressStore st = store();
        QCOMPARE(s.saveProgress(st), QList<StudyMessage> {StudyMessages::progressNotSaved});
        QCOMPARE(s.deleteProgress(st), StudyMessages::progressNotDeleted);
        // The failed save and delete left the old record byte for byte.
        QCOMPARE(fileText(), before);
    }

    // The stored text: line breaks out, an emoji as one "?", the index following.
    void storedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("storedIndex");
        QTest::addColumn<bool>("removed");
        // In 第一行\r\n第二行, index 5 is 第; removing CR and LF moves it to 3.
        QTest::newRow("CR LF inside") << "第一行\r\n第二行" << 5 << "第一行第二行" << 3 << true;
        QTest::newRow("before the break") << "第一行\r\n第二行" << 1 << "第一行第二行" << 1 << true;
        // One trailing CR LF is removed silently, while two trailing breaks or a paragraph
        // separator count as removed breaks.
        QTest::newRow("final CR LF") << "中国\r\n" << 1 << "中国" << 1 << false;
        QTest::newRow("two final breaks") << "中国\r\n\r\n" << 1 << "中国" << 1 << true;
        QTest::newRow("paragraph separator") << "中\u2029国" << 2 << "中国" << 1 << true;
        QTest::newRow("emoji") << "😀中" << 2 << "?中" << 1 << false;
        // The Hangul syllable is one UTF-16 unit and also becomes a single "?".
        QTest::newRow("Hangul stays one") << "한中" << 1 << "?中" << 1 << false;
    }

    void storedText()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, stored);
        QFETCH(int, storedIndex);
        QFETCH(bool, removed);
        const StoredText result = LearnProgressStore::storedText(text, index);
        QCOMPARE(result.text, stored);
        QCOMPARE(result.index, storedIndex);
        QCOMPARE(result.lineBreaksRemoved, removed);
        // What the file gives back is exactly the stored text.
        QCOMPARE(GbkCodec::decode(GbkCodec::encode(stored)), stored);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(LearnProgressTest)
#include "LearnProgressTest.moc"
