/*
 * Tests the speech help dialog without a real browser. Every dialog is built with recorder(), a
 * callback that appends each address a button would open to m_opened. init() clears that list
 * before each slot, so a test sees only its own clicks. The slots check captions, window flags and
 * a fixed size. They also check that link buttons hand over exactly one URL and keep the dialog
 * open, that the close button finishes the dialog without opening anything, that the labels carry
 * the platform advice, that no Windows wording is left, and that an optional style sheet is
 * applied unchanged.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "core/ProductInfo.h"
#include "gui/speech/SpeechHelpDialog.h"

// Form6, driven without a browser: its buttons hand their addresses to a recorder.
class SpeechHelpDialogTest : public QObject
{
    Q_OBJECT

private:
    QList<QUrl> m_opened;

    SpeechHelpDialog::OpenUrl recorder()
    {
        // The lambda captures this, so the dialog holding it must not outlive the test object;
        // every dialog here is a local of one slot and is destroyed first.
        return [this](const QUrl &address) { m_opened.append(address); };
    }

    static QUrl onTheSite(const QString &path)
    {
        QString site = ProductInfo::webSite();
        if (!site.endsWith(QLatin1Char('/')))
            site += QLatin1Char('/');
        return QUrl(site + path);
    }

private slots:
    void init() { m_opened.clear(); }

    void captions()
    {
        SpeechHelpDialog dialog(recorder());
        QCOMPARE(dialog.objectName(), QStringLiteral("Form6"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("汉字朗读说明"));
        // Both hints are masked together, so the check fails if either the minimize or the
        // maximize button is requested.
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog.findChild<QGroupBox *>(QStringLiteral("Frame1"))->title(), QStringLiteral("说明"));
        QCOMPARE(dialog.findChild<QGroupBox *>(QStringLiteral("Frame2"))->title(),
                 QStringLiteral("解决方法"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->text(),
                 QStringLiteral("立刻登录音韵星网站下载"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->text(), QStringLiteral("关闭"));
        // A fixed border: the dialog cannot be resized.
        dialog.show();
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    }

    // Each row names a button by object name, the caption it must show, and the one URL a click
    // must hand to the recorder; the home-page row expects ProductInfo::webSite() exactly as
    // returned.
    void buttonsOpenTheSite_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QUrl>("address");
        QTest::newRow("eSpeak NG") << "Command3"
                                   << "eSpeak NG 语音合成" << QUrl(QStringLiteral("https://github.com/espeak-ng/espeak-ng"));
        QTest::newRow("home page") << "Command1"
                                   << "立刻登录音韵星网站下载" << QUrl(ProductInfo::webSite());
    }

    void buttonsOpenTheSite()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QUrl, address);
        SpeechHelpDialog dialog(recorder());
        dialog.show();
        auto *pushButton = dialog.findChild<QPushButton *>(button);
        QVERIFY(pushButton != nullptr);
        QCOMPARE(pushButton->text(), caption);
        pushButton->click();
        // Comparing with a one-element list fails if the click opens nothing or opens more than
        // one address.
        QCOMPARE(m_opened, QList<QUrl>({address}));
        QVERIFY(address.isValid());
        // These checks run on the expected address, but since it equals what was recorded they
        // also hold for the URL the button produced; a doubled slash would show a badly joined
        // site and path.
        QVERIFY(!address.path().contains(QStringLiteral("//")));
        QVERIFY(dialog.isVisible()); // opening a page leaves the dialog open
    }

    void closeButton()
    {
        SpeechHelpDialog dialog(recorder());
        dialog.show();
        // The spy must be attached before the click so the finished emission from Command2 is
        // counted; exactly one is expected.
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!dialog.isVisible());
        QVERIFY(m_opened.isEmpty());
    }

    // The advice names what makes speech work on Debian.
    void adviceForThisPlatform_data()
    {
        // Each row pairs a label with one substring it must contain, so every required mention
        // fails on its own row even when several share SkinLabel2.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("mention");
        QTest::newRow("voice") << "SkinLabel1"
                               << "cmn-latn-pinyin";
        QTest::newRow("engine package") << "SkinLabel2"
                                        << "libespeak-ng1";
        QTest::newRow("voice package") << "SkinLabel2"
                                       << "espeak-ng-data";
        QTest::newRow("sound check") << "SkinLabel2"
                                     << "speaker-test -t wav -c 2 -l 1";
        QTest::newRow("its package") << "SkinLabel2"
                                     << "alsa-utils";
        QTest::newRow("voice check") << "SkinLabel2"
                                     << "espeak-ng -v cmn-latn-pinyin 你好";
        QTest::newRow("its package too") << "SkinLabel2"
                                         << "在软件包 espeak-ng 中";
        QTest::newRow("the engine's home") << "SkinLabel3"
                                           << "eSpeak NG";
        QTest::newRow("package managers") << "SkinLabel4"
                                          << "软件包管理器";
    }

    // Nothing offers Windows downloads any more.
    void noWindowsDownloads()
    {
        SpeechHelpDialog dialog(recorder());
        // Only labels and push buttons contribute text; any other widget leaves text empty, which
        // contains none of the leftovers.
        for (const QWidget *widget : dialog.findChildren<QWidget *>()) {
            QString text;
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                text = label->text();
            else if (const auto *button = qobject_cast<const QPushButton *>(widget))
                text = button->text();
            // The match is case-sensitive, and "98" also rejects any caption with those digits
            // inside a longer number; QVERIFY2 prints the offending text.
            for (const char *leftover : {"Windows", ".exe", ".msi", "98", "XP"})
                QVERIFY2(!text.contains(QLatin1String(leftover)), qPrintable(text));
        }
        // These two buttons must not exist at all, not merely be hidden.
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("Command4")));
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("Command5")));
    }

    void adviceForThisPlatform()
    {
        QFETCH(QString, label);
        QFETCH(QString, mention);
        SpeechHelpDialog dialog(recorder());
        auto *skinLabel = dialog.findChild<QLabel *>(label);
        QVERIFY(skinLabel != nullptr);
        QVERIFY2(skinLabel->text().contains(mention), qPrintable(skinLabel->text()));
    }

    // The skin the main window wears when the dialog is created.
    void takesTheSkin()
    {
        const QString skin = QStringLiteral("QDialog { background-color: #204060; }");
        // The second constructor argument becomes the dialog's style sheet verbatim; without it
        // the style sheet stays empty.
        SpeechHelpDialog skinned(recorder(), skin);
        QCOMPARE(skinned.styleSheet(), skin);
        SpeechHelpDialog plain(recorder());
        QVERIFY(plain.styleSheet().isEmpty());
    }
};

QTEST_MAIN(SpeechHelpDialogTest)
#include "SpeechHelpDialogTest.moc"
