#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "app/Program.h"
#include "core/settings/UserStatisticsStore.h"
#include "gui/conversion/ConversionPage.h"
#include "gui/input/PinyinInputPage.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ToolPanel.h"
#include "gui/study/LearningPage.h"
#include "gui/study/TestPage.h"
#include "support/Controls.h"
#include "support/FakeSpeaker.h"
#include "support/ShellFixture.h"

// The learning and test pages, tone-digit entry and the input help put together by the
// program: pages in their frames, the boxes 导入 fills, page switches, the speaker, Form4.
class StudyWiringTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<Program> m_program;
    std::shared_ptr<QStringList> m_journal;

    QString statisticsFile() const { return m_fixture->dir.filePath(QStringLiteral("kolu.conf")); }
    template <typename T> T *child(const char *name) const { return control<T>(m_program->window(), name); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->putOptionFile(QStringLiteral("[其他]\n启动=1\n"));
        m_journal = std::make_shared<QStringList>();
        m_program = std::make_unique<Program>(
            m_fixture->services(), [this] { return std::make_unique<FakeSpeaker>(m_journal, QStringLiteral("voice")); },
            statisticsFile());
        m_program->start();
    }

    void cleanup()
    {
        m_program.reset();
        m_fixture.reset();
    }

    void pagesInTheirFrames()
    {
        MainWindow &window = m_program->window();
        auto *text5 = child<QTextEdit>("text5");
        auto *text7 = child<QTextEdit>("Text7");
        QCOMPARE(window.importBox(Program::Learning), text5);
        QCOMPARE(window.importBox(Program::Test), text7);
        QCOMPARE(child<QWidget>("Frame4"), &m_program->learningPage());
        QCOMPARE(child<QWidget>("Frame9"), &m_program->testPage());

        // The pages work on the tables start-up loaded after they were made: 综合 runs
        // through both sets.
        window.switchPage(Program::Test);
        child<QAbstractButton>("Option4_1")->click();
        child<QAbstractButton>("Command23")->click();
        QCOMPARE(child<QLabel>("Label5_0")->text(), "一");
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
    }

    // Every page but the learning page selects 手动 and stops its timer; showing the test
    // page shows the overall figures of the store.
    void pageSwitches()
    {
        MainWindow &window = m_program->window();
        UserStatisticsStore(statisticsFile()).setFigures({QStringLiteral("60"), QStringLiteral("0.78")});
        auto *timer = child<QTimer>("Timer1");
        for (const int page : {Program::Conversion, Program::PinyinInput, Program::Test}) {
            window.switchPage(Program::Learning);
            child<QAbstractButton>("Option9_1")->click();
            window.switchPage(Program::Learning);
            QVERIFY(timer->isActive());
            window.switchPage(page);
            QVERIFY(!timer->isActive());
            QVERIFY(child<QAbstractButton>("Option9_0")->isChecked());
        }
        QCOMPARE(child<QLabel>("SkinLabel8_2")->text(), "60");
        QCOMPARE(child<QLabel>("SkinLabel8_3")->text(), "78");
    }

    // The learning page's steps and its speaker picture reach the program's speaker.
    void learningReadsAloud()
    {
        m_program->window().switchPage(Program::Learning);
        child<QAbstractButton>("Command20")->click();
        QCOMPARE(child<QLabel>("Label4")->text(), "一");
        emit child<ClickableLabel>("Picture2")->clicked();
        QCOMPARE(*m_journal,
                 (QStringList {QStringLiteral("voice: speakAndWait 一"), QStringLiteral("voice: speakAsync 一")}));
    }

    // text2 and text3 convert a typed tone digit with the table start-up loaded.
    void toneDigitsInPinyinBoxes()
    {
        const auto typeInto = [](auto &box) {
            box.clear();
            QTest::keyClicks(&box, "pin1 lv4");
            QCOMPARE(box.toPlainText(), "pīn lǜ");
        };
        typeInto(m_program->conversionPage().pinyinBox());
        typeInto(m_program->pinyinInputPage().inputBox());
    }

    // The input page's help button and the test page's 输入帮助 open Form4 modally, after
    // always-on-top is released.
    void inputHelp()
    {
        MainWindow &window = m_program->window();
        QStringList labels;
        QString title;
        m_fixture->dialogRunner.setHandler([&](QDialog &dialog) {
            title = dialog.windowTitle();
            labels.clear();
            for (const char *name : {"SkinLabel3", "SkinLabel8", "SkinLabel4"})
                labels.append(dialog.findChild<QLabel *>(QLatin1String(name))->text());
            dialog.findChild<QAbstractButton *>(QStringLiteral("Command1"))->click();
            return dialog.result();
        });
        for (const char *button : {"Command12", "Command11"}) {
            window.toolPanel().controls().onTop->click();
            QVERIFY(window.isTopmost());
            child<QAbstractButton>(button)->click();
            QVERIFY(!window.isTopmost());
            QCOMPARE(title, "拼音输入帮助");
            QCOMPARE(labels,
                     (QStringList {QStringLiteral("① 输入不带声调的拼音，此处输入\"pi\";"),
                                   QStringLiteral("① 输入不带声调的拼音，此处输入\"pin\";"),
                                   QStringLiteral("说明1：ü用v代替，如率（lv)。")}));
        }
        QCOMPARE(m_fixture->dialogRunner.ran(), QStringList(2, QStringLiteral("Form4")));
    }
};

QTEST_MAIN(StudyWiringTest)
#include "StudyWiringTest.moc"
