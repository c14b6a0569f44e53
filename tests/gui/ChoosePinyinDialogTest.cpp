/*
 * Tests the dialog that asks which reading a character with several readings should take. Each
 * test builds its own dialog from the character, its readings and the text before and after it; a
 * parent and a pinyin style can also be passed. The tests find controls by object name, then drive
 * the dialog through tick(), list clicks, check-box clicks, the abort button and reject(). They
 * check the result through answer(), rememberAnswer() and result(). No state is shared between
 * tests.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "gui/conversion/ChoosePinyinDialog.h"
#include "support/Controls.h"

class ChoosePinyinDialogTest : public QObject
{
    Q_OBJECT

    static QStringList readings() { return {QStringLiteral("xíng"), QStringLiteral("háng")}; }

    // The name must match the object name the dialog gives the control, or the lookup comes back
    // empty.
    template <typename T> static T *child(QObject &dialog, const char *name) { return control<T>(dialog, name); }

private slots:
    void showsTheCharacterItsContextAndReadings()
    {
        // The arguments are the character, its readings, the text before it and the text after it;
        // the labels Label2_0, Label2_1 and Label2_2 show them in that order.
        ChoosePinyinDialog dialog(QChar(u'行'), readings(), QStringLiteral("中国人民银"), QStringLiteral("大家好"));
        // The three leading spaces are part of the title and are compared exactly.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("   请选择拼音"));
        QCOMPARE(child<QLabel>(dialog, "Label2_0")->text(), QStringLiteral("中国人民银"));
        QCOMPARE(child<QLabel>(dialog, "Label2_1")->text(), QStringLiteral("行"));
        QCOMPARE(child<QLabel>(dialog, "Label2_2")->text(), QStringLiteral("大家好"));
        QCOMPARE(child<QLabel>(dialog, "label1")->text(), QStringLiteral("行"));
        // Before any choice the line edit shows the first reading.
        QCOMPARE(child<QLineEdit>(dialog, "label3")->text(), QStringLiteral("xíng"));
        QCOMPARE(child<QListWidget>(dialog, "List1")->count(), 2);
        QCOMPARE(child<QLabel>(dialog, "label5")->text(), QStringLiteral("6"));
        QCOMPARE(child<QLabel>(dialog, "Label4")->text(), QStringLiteral("秒后将自动选择第一个读音"));
    }

    void countdownTakesTheFirstReadingAfterSixSeconds()
    {
        ChoosePinyinDialog dialog(QChar(u'行'), readings(), {}, {});
        // After tick n for n from 1 to 5 the label reads 6 − n (after the third tick, "3"), and
        // there is still no answer.
        for (int second = 1; second < 6; ++second) {
            dialog.tick();
            QCOMPARE(child<QLabel>(dialog, "label5")->text(), QString::number(6 - second));
            QVERIFY(!dialog.answer());
        }
        // The sixth tick brings the count to zero: the first reading becomes the answer and the
        // dialog is accepted.
        dialog.tick();
        QCOMPARE(dialog.answer(), std::optional(QStringLiteral("xíng")));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The box that remembers the answer shows only where it is offered, with the word.
    void rememberingTheAnswer()
    {
        ChoosePinyinDialog plain(QChar(u'行'), readings(), {}, {});
        auto *box = child<QCheckBox>(plain, "CheckRemember");
        QVERIFY(box->isHidden());
        // Ticking the hidden box by hand is not enough: remembering needs the dialog to have
        // offered it.
        box->setChecked(true);
        QVERIFY(!plain.rememberAnswer());

        ChoosePinyinDialog dialog(QChar(u'行'), readings(), QStringLiteral("银"), {});
        // Offering with a word shows the box and puts that word in its text.
        dialog.offerToRemember(QStringLiteral("银行"));
        box = child<QCheckBox>(dialog, "CheckRemember");
        QVERIFY(!box->isHidden());
        QVERIFY(box->text().contains(QStringLiteral("银行")));
        QVERIFY(!dialog.rememberAnswer());
        box->click();
        auto *list = child<QListWidget>(dialog, "List1");
        // Emitting itemClicked drives the dialog's handler without a real mouse event; item 1 is
        // the second reading.
        emit list->itemClicked(list->item(1));
        QCOMPARE(dialog.answer(), std::optional(QStringLiteral("háng")));
        QVERIFY(dialog.rememberAnswer());
    }

    void clickingAReadingAnswers()
    {
        ChoosePinyinDialog dialog(QChar(u'行'), readings(), {}, {});
        auto *list = child<QListWidget>(dialog, "List1");
        emit list->itemClicked(list->item(1));
        QCOMPARE(dialog.answer(), std::optional(QStringLiteral("háng")));
    }

    // The readings are shown in the pinyin style; the answer is the reading as the tables
    // write it, which the conversion writes in the style itself.
    void readingsInThePinyinStyle()
    {
        // Zhuyin tones change only how the readings are displayed; the style is passed after a
        // null parent.
        PinyinStyle zhuyin;
        zhuyin.tones = ToneStyle::Zhuyin;
        ChoosePinyinDialog dialog(QChar(u'行'), readings(), {}, {}, nullptr, zhuyin);
        QCOMPARE(child<QLineEdit>(dialog, "label3")->text(), QStringLiteral("ㄒㄧㄥˊ"));
        auto *list = child<QListWidget>(dialog, "List1");
        QCOMPARE(list->item(1)->text(), QStringLiteral("ㄏㄤˊ"));
        emit list->itemClicked(list->item(1));
        // The answer stays in the tone-mark spelling of readings(), not the zhuyin shown in the
        // list.
        QCOMPARE(dialog.answer(), std::optional(QStringLiteral("háng")));
    }

    void stoppingTheCountdownForGood()
    {
        ChoosePinyinDialog dialog(QChar(u'行'), readings(), {}, {});
        auto *stop = child<QCheckBox>(dialog, "Check1");
        stop->click();
        QVERIFY(child<QLabel>(dialog, "label5")->isHidden());
        QVERIFY(child<QLabel>(dialog, "Label4")->isHidden());
        stop->click(); // unticking leaves the countdown stopped
        // The only QTimer child is taken as the countdown's, and it must stay inactive.
        QVERIFY(!dialog.findChild<QTimer *>()->isActive());
    }

    void automaticRecognitionStillNeedsAnAnswer()
    {
        ChoosePinyinDialog dialog(QChar(u'行'), readings(), {}, {});
        // The spy counts emissions, so the second click below can be shown to emit nothing more.
        QSignalSpy automatic(&dialog, &ChoosePinyinDialog::automaticRecognitionChosen);
        child<QCheckBox>(dialog, "Check2")->click();
        QCOMPARE(automatic.count(), 1);
        child<QCheckBox>(dialog, "Check2")->click(); // unticking changes nothing
        QCOMPARE(automatic.count(), 1);
        // Choosing automatic recognition emits the signal but does not by itself answer the
        // question.
        QVERIFY(!dialog.answer());
    }

    void abortingGivesNoAnswer()
    {
        ChoosePinyinDialog dialog(QChar(u'行'), readings(), {}, {});
        QSignalSpy abort(&dialog, &ChoosePinyinDialog::abortRequested);
        // Command1 emits abortRequested and leaves the answer empty, unlike closing.
        child<QPushButton>(dialog, "Command1")->click();
        QCOMPARE(abort.count(), 1);
        QVERIFY(!dialog.answer());
    }

    void closingTakesTheFirstReading()
    {
        ChoosePinyinDialog dialog(QChar(u'行'), readings(), {}, {});
        // Closing the dialog is treated like the countdown running out: the first reading is
        // taken.
        dialog.reject();
        QCOMPARE(dialog.answer(), std::optional(QStringLiteral("xíng")));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ChoosePinyinDialogTest)
#include "ChoosePinyinDialogTest.moc"
