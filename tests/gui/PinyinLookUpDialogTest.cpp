/*
 * Drives the pinyin look-up dialog through its named child widgets and checks it against the
 * embedded tables, loaded into a Dictionary and a SyllableIndex. init gives each test function and
 * data row a fresh dialog, shown and exposed so that simulated clicks land on real item rectangles
 * and visibility checks mean something, and cleanup drops it. Many expected values come from the
 * same SyllableIndex the dialog was built with, so counts follow the tables rather than fixed
 * numbers. The helpers find controls by object name, click list items by exact text and replace
 * the query box's contents with keystrokes.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/lookup/SyllableIndex.h"
#include "gui/lookup/ColumnListWidget.h"
#include "gui/lookup/PinyinLookUpDialog.h"
#include "support/Controls.h"

// The pinyin look-up over the shipped tables, driven through its controls and shown
// without a modal loop: composing from the two lists, typing, the not-found mark and the
// character panel.
class PinyinLookUpDialogTest : public QObject
{
    Q_OBJECT

    TableTexts m_texts = TableTexts::embedded();
    // Built from m_texts, which must therefore stay declared above it: members are initialised in
    // declaration order, so moving this line up would read an unconstructed object.
    Dictionary m_dictionary {m_texts};
    // Also depends on m_texts being declared first; the tests use this same index to work out
    // expected character lists.
    SyllableIndex m_syllables {m_texts.syllableIndexFirst, m_texts.syllableIndexSecond};
    // Replaced in init and reset in cleanup, so no selection or typed text carries over from one
    // test or data row to the next.
    std::unique_ptr<PinyinLookUpDialog> m_dialog;

    // Finds a child of the current dialog by object name, so it may only be called between init
    // and cleanup, while m_dialog is set.
    template <typename T = QWidget> T *control(const char *name) const { return ::control<T>(*m_dialog, name); }

    QString query() const { return control<QLineEdit>("Text1")->text(); }
    // isVisibleTo the dialog reads the label's own visibility relative to the dialog, so the
    // answer does not depend on whether the window is actually on screen.
    bool marked() const { return control<QLabel>("Label6")->isVisibleTo(m_dialog.get()); }
    QListWidget *characters() const { return control<QListWidget>("List1"); }

    // Collects the item texts in row order, so whole lists can be compared with QCOMPARE.
    static QStringList texts(const QListWidget *list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
        return items;
    }

    // Clicks the centre of the item whose text matches exactly; if none matches, QVERIFY2 records
    // a failure naming the text and returns from this helper.
    static void clickItem(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        // Scrolls first so that visualItemRect gives an on-screen rectangle; an item below the
        // visible rows would otherwise be clicked outside the viewport.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    // Clears the box with select-all and Backspace, then types each character as a key event, so
    // the dialog sees the same edits a user makes; with empty text only the clearing happens.
    void type(const QString &text)
    {
        auto *box = control<QLineEdit>("Text1");
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

private slots:
    void init()
    {
        m_dialog = std::make_unique<PinyinLookUpDialog>(m_syllables, m_dictionary);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    void cleanup() { m_dialog.reset(); }

    // Checks the dialog's names and captions as well as its starting state: 24 initials ending
    // with 零声母, 36 finals from a to ong, an empty eight-column character list, and the panel
    // showing 拼 with pīn.
    void opening()
    {
        QCOMPARE(m_dialog->objectName(), QStringLiteral("Form12"));
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("拼音查字法"));
        QCOMPARE(control<QLabel>("SkinLabel1")->text(), QStringLiteral("请选择声母和韵母："));
        QCOMPARE(control<QGroupBox>("Frame1")->title(), QStringLiteral("声母"));
        QCOMPARE(control<QGroupBox>("Frame4")->title(), QStringLiteral("韵母"));
        QCOMPARE(control<QGroupBox>("Frame2")->title(), QStringLiteral("查询拼音"));
        QCOMPARE(control<QGroupBox>("Frame5")->title(), QStringLiteral("多音字"));
        QVERIFY(control<QGroupBox>("Frame3"));
        QCOMPARE(control<QPushButton>("Command1")->text(), QStringLiteral("关闭"));
        QCOMPARE(control<QLabel>("Label6")->text(), QStringLiteral("×"));
        QVERIFY(!marked());

        const QStringList initials = texts(control<QListWidget>("List2"));
        QCOMPARE(initials.size(), 24);
        QCOMPARE(initials.mid(0, 4), QStringList({"b", "p", "m", "f"}));
        QCOMPARE(initials.last(), QStringLiteral("零声母"));
        const QStringList finals = texts(control<QListWidget>("List3"));
        QCOMPARE(finals.size(), 36);
        QCOMPARE(finals.first(), QStringLiteral("a"));
        QCOMPARE(finals.last(), QStringLiteral("ong"));

        QCOMPARE(characters()->count(), 0);
        QCOMPARE(qobject_cast<ColumnListWidget *>(characters())->columns(), 8);
        QCOMPARE(control<QListWidget>("List4")->count(), 0);
        QCOMPARE(control<QLabel>("Text2")->text(), QStringLiteral("拼"));
        QCOMPARE(control<QLabel>("Text3")->text(), QStringLiteral("pīn"));
    }

    // Runs before init, but m_syllables exists from construction, so most expected first
    // characters are read from the index itself. The rows cover the composing rules: 零声母 leaves
    // the final alone (e, ou) or turns i into yi; ü becomes u after j and v after l; a lone
    // initial is queried as it stands.
    void composing_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("first"); // the first character listed; empty for ×
        QTest::newRow("h + a") << "h"
                               << "a"
                               << "ha"
                               << "哈";
        QTest::newRow("零声母 + e") << "零声母"
                                    << "e"
                                    << "e" << QString(m_syllables.charactersOf(u"e").front());
        QTest::newRow("零声母 + ou") << "零声母"
                                     << "ou"
                                     << "ou" << QString(m_syllables.charactersOf(u"ou").front());
        QTest::newRow("零声母 + i") << "零声母"
                                    << "i"
                                    << "yi"
                                    << "一";
        QTest::newRow("j + ü") << "j"
                               << "ü"
                               << "ju" << QString(m_syllables.charactersOf(u"ju").front());
        QTest::newRow("l + ü") << "l"
                               << "ü"
                               << "lv" << QString(m_syllables.charactersOf(u"lv").front());
        QTest::newRow("n + üe") << "n"
                                << "üe"
                                << "nue" << QString(m_syllables.charactersOf(u"nue").front());
        QTest::newRow("m alone") << "m" << QString() << "m" << QString(m_syllables.charactersOf(u"m").front());
        QTest::newRow("b alone") << "b" << QString() << "b" << QString();
        QTest::newRow("no such syllable") << "b"
                                          << "ong"
                                          << "bong" << QString();
    }

    // The final is clicked only when the row names one. The list length is compared with the
    // index's entry for the query, and the mark must show exactly when no first character is
    // expected.
    void composing()
    {
        QFETCH(QString, initial);
        QFETCH(QString, final);
        QFETCH(QString, query);
        QFETCH(QString, first);
        clickItem(control<QListWidget>("List2"), initial);
        if (!final.isEmpty())
            clickItem(control<QListWidget>("List3"), final);
        QCOMPARE(this->query(), query);
        QCOMPARE(marked(), first.isEmpty());
        QCOMPARE(characters()->count(), int(m_syllables.charactersOf(query).size()));
        if (!first.isEmpty())
            QCOMPARE(characters()->item(0)->text(), first);
    }

    // Clicking the final first gives a on its own, and adding h gives ha. After dia is typed,
    // clicking h again brings back ha, so the query is rebuilt from the selections in both lists
    // rather than from the typed text. Choosing c then replaces the initial, giving ca.
    void clickInEitherListRecombines()
    {
        clickItem(control<QListWidget>("List3"), QStringLiteral("a"));
        QCOMPARE(query(), QStringLiteral("a"));
        clickItem(control<QListWidget>("List2"), QStringLiteral("h"));
        QCOMPARE(query(), QStringLiteral("ha"));
        type(QStringLiteral("dia"));
        clickItem(control<QListWidget>("List2"), QStringLiteral("h"));
        QCOMPARE(query(), QStringLiteral("ha"));
        QCOMPARE(characters()->item(0)->text(), QStringLiteral("哈"));
        clickItem(control<QListWidget>("List2"), QStringLiteral("c"));
        QCOMPARE(query(), QStringLiteral("ca"));
    }

    // The arrow keys move the selection of either list and the query with it; in the
    // character list they show the character.
    void arrowKeysMoveTheQuery()
    {
        auto *initials = control<QListWidget>("List2");
        auto *finals = control<QListWidget>("List3");
        clickItem(initials, QStringLiteral("h"));
        clickItem(finals, QStringLiteral("a"));
        QCOMPARE(query(), QStringLiteral("ha"));
        // Down in the finals moves from a to the next item, ao, giving hao.
        QTest::keyClick(finals, Qt::Key_Down);
        QCOMPARE(query(), QStringLiteral("hao"));
        // Up in the initials moves to the item before h, which is k, giving kao.
        QTest::keyClick(initials, Qt::Key_Up);
        QCOMPARE(query(), QStringLiteral("kao"));
        QCOMPARE(characters()->item(0)->text(), m_syllables.charactersOf(u"kao").left(1));

        characters()->setFocus();
        // The first character is clicked so that the list has a current item; Down then moves to
        // the second character, and the panel shows it.
        clickItem(characters(), characters()->item(0)->text());
        QTest::keyClick(characters(), Qt::Key_Down);
        QCOMPARE(control<QLabel>("Text2")->text(), m_syllables.charactersOf(u"kao").mid(1, 1));
    }

    // Case and blanks are not ignored: LV and lv with a trailing space list nothing and show the
    // mark, while lv lists its characters. fui lists nothing either.
    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("mark");
        QTest::newRow("yi") << "yi" << int(m_syllables.charactersOf(u"yi").size()) << false;
        QTest::newRow("dia") << "dia" << 1 << false;
        QTest::newRow("lv") << "lv" << int(m_syllables.charactersOf(u"lv").size()) << false;
        QTest::newRow("LV") << "LV" << 0 << true;
        QTest::newRow("trailing blank") << "lv " << 0 << true;
        QTest::newRow("syllable without characters") << "fui" << 0 << true;
    }

    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(bool, mark);
        // Typing a first means every row replaces a query that already lists characters, so a
        // stale list would make the count check fail.
        type(QStringLiteral("a"));
        type(typed);
        QCOMPARE(characters()->count(), count);
        QCOMPARE(marked(), mark);
        // Checks the data rows themselves: every typed query must either list characters or show
        // the mark.
        QVERIFY(count > 0 || mark);
    }

    void typedExamples()
    {
        // The count of the tables as generated now.
        type(QStringLiteral("yi"));
        // Unlike the data-driven rows, these numbers are fixed: 364 characters for yi, headed by
        // 一, and only 嗲 for dia.
        QCOMPARE(characters()->count(), 364);
        QCOMPARE(characters()->item(0)->text(), QStringLiteral("一"));
        type(QStringLiteral("dia"));
        QCOMPARE(texts(characters()), QStringList {QStringLiteral("嗲")});
        type(QStringLiteral("LV"));
        QVERIFY(marked());
        // Emptying the box empties the list and takes the mark away.
        type(QString());
        // Clearing the box must leave it truly empty, with no list and no mark.
        QCOMPARE(query(), QString());
        QCOMPARE(characters()->count(), 0);
        QVERIFY(!marked());
    }

    // Clicking a character puts it in Text2 and its dictionary reading in Text3. List4 lists its
    // readings: ā then ē for 阿, and nothing for 嗲, which has one reading.
    void characterPanel()
    {
        type(QStringLiteral("a"));
        clickItem(characters(), QStringLiteral("阿"));
        QCOMPARE(control<QLabel>("Text2")->text(), QStringLiteral("阿"));
        QCOMPARE(control<QLabel>("Text3")->text(), m_dictionary.lookUpReading(u'阿')->toString());
        QCOMPARE(texts(control<QListWidget>("List4")).mid(0, 2), QStringList({"ā", "ē"}));

        // A character with one reading empties the polyphone list.
        type(QStringLiteral("dia"));
        clickItem(characters(), QStringLiteral("嗲"));
        QCOMPARE(control<QLabel>("Text2")->text(), QStringLiteral("嗲"));
        QCOMPARE(control<QLabel>("Text3")->text(), m_dictionary.lookUpReading(u'嗲')->toString());
        QCOMPARE(control<QListWidget>("List4")->count(), 0);
    }

    // The three rows are a Traditional form, a character outside GBK and one beyond the basic
    // plane. The last takes two UTF-16 units, so it is looked up as a QStringView of the whole
    // string rather than as a QChar.
    void typedCharacter_data()
    {
        QTest::addColumn<QString>("character");
        QTest::newRow("Traditional") << QStringLiteral("銀");
        QTest::newRow("outside GBK") << QStringLiteral("鿏");
        QTest::newRow("beyond the basic plane") << QStringLiteral("𬭬");
    }

    // A hanzi typed in (input methods commit it whole) shows its readings in the panel,
    // without the not-found mark, and lists nothing.
    void typedCharacter()
    {
        QFETCH(QString, character);
        // setText inserts the whole string at once, the way an input method commits it, instead of
        // sending one key event per character.
        control<QLineEdit>("Text1")->setText(character);
        QCOMPARE(control<QLabel>("Text2")->text(), character);
        const auto reading = m_dictionary.lookUpReading(QStringView(character));
        QVERIFY(reading && !reading->isEmpty());
        QCOMPARE(control<QLabel>("Text3")->text(), reading->toString());
        QVERIFY(!marked());
        QCOMPARE(characters()->count(), 0);
    }

    // A click on 关闭 must end the dialog: finished is emitted once and the dialog is hidden.
    void closing()
    {
        QSignalSpy finished(m_dialog.get(), &QDialog::finished);
        control<QPushButton>("Command1")->click();
        QCOMPARE(finished.count(), 1);
        QVERIFY(!m_dialog->isVisible());
    }
};

// QTEST_MAIN creates a full application object, which the shown widgets and simulated input need.
QTEST_MAIN(PinyinLookUpDialogTest)
#include "PinyinLookUpDialogTest.moc"
