/*
 * Drives the radical look-up dialog through its named controls, over the embedded tables and, in
 * one test, over a small hand-written RadicalIndex. There is no init: each test calls open with
 * the index it needs, and cleanup drops the dialog. The dialog works in two steps. Frame1 holds a
 * stroke-count combo box and the radical list List1; clicking a radical shows Frame2 with that
 * radical's characters in List2, and syb goes back to step one. charactersOf walks this path, and
 * its result is compared with RadicalIndex::charactersOf.
 */
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/lookup/RadicalIndex.h"
#include "gui/lookup/ColumnListWidget.h"
#include "gui/lookup/RadicalLookUpDialog.h"
#include "support/Controls.h"

// The radical look-up over the shipped tables (and a small index where the shipped one
// has no such entry), driven through its controls and shown without a modal loop.
class RadicalLookUpDialogTest : public QObject
{
    Q_OBJECT

    TableTexts m_texts = TableTexts::embedded();
    // Depends on m_texts, which is declared and therefore initialised first, as is the next
    // member.
    Dictionary m_dictionary {m_texts};
    RadicalIndex m_radicals {m_texts.radicalIndex};
    std::unique_ptr<RadicalLookUpDialog> m_dialog;

    // Builds, shows and waits for a dialog over the given index; a failed wait ends only this
    // helper, as the QVERIFY returns from here.
    void open(const RadicalIndex &radicals)
    {
        m_dialog = std::make_unique<RadicalLookUpDialog>(radicals, m_dictionary);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    template <typename T = QWidget> T *control(const char *name) const { return ::control<T>(*m_dialog, name); }

    // Both lists are expected to be ColumnListWidgets, so their column counts can be read.
    ColumnListWidget *list(const char *name) const { return qobject_cast<ColumnListWidget *>(control(name)); }
    bool shown(const char *name) const { return control(name)->isVisibleTo(m_dialog.get()); }

    // Concatenates the items with no separator, so the result can be compared directly with the
    // string RadicalIndex::charactersOf returns.
    static QString joined(const QListWidget *list)
    {
        QString text;
        for (int i = 0; i < list->count(); ++i)
            text += list->item(i)->text();
        return text;
    }

    static void clickItem(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    // Selects the group by its exact text; an unknown group fails with its name as the message.
    void choose(const QString &group)
    {
        auto *box = control<QComboBox>("Combo1");
        const int index = box->findText(group);
        QVERIFY2(index >= 0, qPrintable(group));
        box->setCurrentIndex(index);
    }

    // Chooses the group, clicks the item and returns what step 2 lists.
    QString charactersOf(const QString &group, const QString &item)
    {
        // On step two the combo box and List1 are hidden, so syb is pressed first to go back to
        // where they can be used.
        if (!shown("Frame1"))
            control<QPushButton>("syb")->click();
        choose(group);
        clickItem(list("List1"), item);
        return joined(list("List2"));
    }

private slots:
    void cleanup() { m_dialog.reset(); }

    // At first no group is selected (index -1) and only the placeholder shows 显示全部, which findText
    // does not find. List1 then holds all 113 radicals in five columns, and the seven-column List2
    // is empty.
    void opening()
    {
        open(m_radicals);
        QCOMPARE(m_dialog->objectName(), QStringLiteral("Form13"));
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("部首查字法"));
        QCOMPARE(control<QGroupBox>("Frame1")->title(), QStringLiteral("第一步"));
        QCOMPARE(control<QGroupBox>("Frame2")->title(), QStringLiteral("第二步"));
        QCOMPARE(control<QGroupBox>("Frame3")->title(), QStringLiteral("多音字读音"));
        QCOMPARE(control<QLabel>("SkinLabel1")->text(), QStringLiteral("请单击欲查询的部首："));
        QCOMPARE(control<QLabel>("SkinLabel2")->text(), QStringLiteral("部首笔画数："));
        QCOMPARE(control<QLabel>("SkinLabel3")->text(), QStringLiteral("请选择汉字："));
        QCOMPARE(control<QPushButton>("syb")->text(), QStringLiteral("<<上一步"));
        QCOMPARE(control<QPushButton>("Command1")->text(), QStringLiteral("关闭"));
        QCOMPARE(control<QLabel>("label5")->text(), QStringLiteral("拼"));
        QCOMPARE(control<QLabel>("label6")->text(), QStringLiteral("pīn"));

        // Step 1, the box showing "显示全部", which is not one of its twelve groups.
        QVERIFY(shown("Frame1"));
        QVERIFY(!shown("Frame2"));
        QVERIFY(!shown("syb"));
        auto *box = control<QComboBox>("Combo1");
        QCOMPARE(box->count(), 12);
        QCOMPARE(box->itemText(0), QStringLiteral("一画"));
        QCOMPARE(box->itemText(11), QStringLiteral("十二画以上"));
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->placeholderText(), QStringLiteral("显示全部"));
        QCOMPARE(box->findText(QStringLiteral("显示全部")), -1);

        QCOMPARE(list("List1")->count(), 113);
        QCOMPARE(list("List1")->columns(), 5);
        QCOMPARE(list("List2")->columns(), 7);
        QCOMPARE(list("List2")->count(), 0);
    }

    // Collects the items listed first and those of 四画. Each redirecting form must be present, and
    // the list's font must contain its first character, so it is drawn rather than shown as a
    // missing-glyph box.
    void privateUseRadicalsInStandardForms()
    {
        open(m_radicals);
        QStringList all;
        for (int i = 0; i < list("List1")->count(); ++i)
            all.append(list("List1")->item(i)->text());
        choose(QStringLiteral("四画"));
        for (int i = 0; i < list("List1")->count(); ++i)
            all.append(list("List1")->item(i)->text());
        for (const QString &item :
             {QStringLiteral("⺈(见刀)"), QStringLiteral("⺋(见卩)"), QStringLiteral("⺗(见忄)")}) {
            QVERIFY2(all.contains(item), qPrintable(item));
            // The list's face draws the form itself, not a fallback box.
            QVERIFY(QFontMetrics(list("List1")->font()).inFontUcs4(item.front().unicode()));
        }
    }

    // In these rows the column count of List1 grows with the group's size, from one column for 5
    // or 6 radicals to four for the 39 of 三画.
    void groups_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::newRow("一画") << "一画" << 5 << 1;
        QTest::newRow("三画") << "三画" << 39 << 4;
        QTest::newRow("六画") << "六画" << 22 << 3;
        QTest::newRow("七画") << "七画" << 20 << 3;
        QTest::newRow("八画") << "八画" << 10 << 2;
        QTest::newRow("十一画") << "十一画" << 6 << 1;
    }

    void groups()
    {
        QFETCH(QString, group);
        QFETCH(int, count);
        QFETCH(int, columns);
        open(m_radicals);
        // After the widest group, so that a count the rule left alone would show.
        choose(QStringLiteral("三画"));
        choose(group);
        QCOMPARE(list("List1")->count(), count);
        QCOMPARE(list("List1")->columns(), columns);
    }

    // An item such as 爿(见丬) lists the characters of the radical it points to. A plain item lists
    // its own, and 毋（母） is looked up with its full-width brackets.
    void radicals_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("radical");
        QTest::newRow("爿(见丬)") << "四画"
                                  << "爿(见丬)"
                                  << "丬";
        QTest::newRow("⺈(见刀)") << "二画"
                                  << "⺈(见刀)"
                                  << "刀";
        QTest::newRow("母(见毋（母）)") << "五画"
                                        << "母(见毋（母）)"
                                        << "毋（母）";
        QTest::newRow("大") << "三画"
                            << "大"
                            << "大";
        QTest::newRow("阝（右）") << "二画"
                                  << "阝（右）"
                                  << "阝（右）";
        QTest::newRow("氵") << "三画"
                            << "氵"
                            << "氵";
        QTest::newRow("疋") << "五画"
                            << "疋"
                            << "疋";
        QTest::newRow("鬥") << "十画"
                            << "鬥"
                            << "鬥";
    }

    void radicals()
    {
        QFETCH(QString, group);
        QFETCH(QString, item);
        QFETCH(QString, radical);
        open(m_radicals);
        const QString listed = charactersOf(group, item);
        // Also requires a non-empty list, so the comparison with the index cannot pass merely
        // because both sides are empty.
        QVERIFY(!listed.isEmpty());
        QCOMPARE(listed, m_radicals.charactersOf(radical));
        // Clicking a radical moves to step two: Frame1 hides, and Frame2 and syb show.
        QVERIFY(!shown("Frame1"));
        QVERIFY(shown("Frame2"));
        QVERIFY(shown("syb"));
    }

    void radicalWithoutCharactersEmptiesTheList()
    {
        // An index without entries for 二 and 鬥: step 2 shows an empty list, not the
        // characters of the radical before.
        const RadicalIndex small(QStringLiteral("丶部○义丫●一部○丁七●鬥部○●\t\t"));
        open(small);
        // 丶 and 一 have entries in the small index and list 义丫 and 丁七.
        QCOMPARE(charactersOf(QStringLiteral("一画"), QStringLiteral("丶")), QStringLiteral("义丫"));
        QCOMPARE(charactersOf(QStringLiteral("二画"), QStringLiteral("二")), QString());
        // Step two opens even when the radical has nothing to list.
        QVERIFY(shown("Frame2"));
        // After an empty list, a radical that has entries lists them again, and 鬥 is then empty
        // once more rather than keeping 丁七.
        QCOMPARE(charactersOf(QStringLiteral("一画"), QStringLiteral("一")), QStringLiteral("丁七"));
        QCOMPARE(charactersOf(QStringLiteral("十画"), QStringLiteral("鬥")), QString());
    }

    // Going back keeps step one as it was left, with 三画 and its 39 radicals, and List2 keeps the 氵
    // characters.
    void backKeepsWhatWasChosen()
    {
        open(m_radicals);
        const QString water = charactersOf(QStringLiteral("三画"), QStringLiteral("氵"));
        control<QPushButton>("syb")->click();
        QVERIFY(shown("Frame1"));
        QVERIFY(!shown("Frame2"));
        QVERIFY(!shown("syb"));
        QCOMPARE(control<QComboBox>("Combo1")->currentText(), QStringLiteral("三画"));
        QCOMPARE(list("List1")->count(), 39);
        QCOMPARE(joined(list("List2")), water);
    }

    // 阝（左） lists 阿. Clicking it fills label5 with the character and label6 with its dictionary
    // reading, and List3 starts with ā and ē.
    void characterPanel()
    {
        open(m_radicals);
        const QString listed = charactersOf(QStringLiteral("二画"), QStringLiteral("阝（左）"));
        QVERIFY(listed.contains(u'阿'));
        clickItem(list("List2"), QStringLiteral("阿"));
        QCOMPARE(control<QLabel>("label5")->text(), QStringLiteral("阿"));
        QCOMPARE(control<QLabel>("label6")->text(), m_dictionary.lookUpReading(u'阿')->toString());
        const QListWidget *readings = control<QListWidget>("List3");
        QVERIFY(readings->count() >= 2);
        QCOMPARE(readings->item(0)->text(), QStringLiteral("ā"));
        QCOMPARE(readings->item(1)->text(), QStringLiteral("ē"));
    }

    // A click on 关闭 emits finished exactly once.
    void closing()
    {
        open(m_radicals);
        QSignalSpy finished(m_dialog.get(), &QDialog::finished);
        control<QPushButton>("Command1")->click();
        QCOMPARE(finished.count(), 1);
    }
};

// QTEST_MAIN creates a full application object, which the shown dialog, fonts and simulated clicks
// need.
QTEST_MAIN(RadicalLookUpDialogTest)
#include "RadicalLookUpDialogTest.moc"
