/*
 * Builds TextFileDialog directly, against a temporary folder tree, a FakeVolumes drive list and a
 * FakeMessageBoxes recorder, and never runs a modal loop. Each test drives the dialog by setting
 * control text, clicking buttons or emitting list signals, then reads result(), path() and
 * folder(). initTestCase creates the folders and files once for all tests. init clears the
 * recorded message boxes before every test, so each test counts only its own. Controls are found
 * by object name through child, and File1's entries are read back in list order.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/documents/FileBrowser.h"
#include "gui/documents/FolderTree.h"
#include "gui/documents/TextFileDialog.h"
#include "support/Controls.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeVolumes.h"

// Form9 without a modal loop: built, driven through its controls, its result read.
class TextFileDialogTest : public QObject
{
    Q_OBJECT

    using Setup = TextFileDialog::Setup;

    // Root of every fixture path; QTemporaryDir removes the folder when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Shared drive list: home with a label, then usb, then card, with card marked not ready. A
    // test that needs another root builds its own FakeVolumes.
    FakeVolumes m_volumes;
    // Records every box the dialog shows, with title, text, icon and buttons, and answers with a
    // queued answer. Because init clears it, index 0 is always the test's own first box.
    FakeMessageBoxes m_messages;

    // The three fixture roots, all under m_dir; initTestCase registers each one as a volume, in
    // this order.
    QString home() const { return m_dir.filePath(QStringLiteral("home")); }
    QString usb() const { return m_dir.filePath(QStringLiteral("usb")); }
    QString card() const { return m_dir.filePath(QStringLiteral("card")); }

    // Creates an empty file. A QVERIFY failure here returns only from this helper, so the calling
    // loop goes on after the failure is recorded.
    static void touch(const QString &path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // Looks a control up by object name through the shared control helper, using names such as
    // Text1, Command1 and File1 as the dialog gives them.
    template <typename T> static T *child(QObject &dialog, const char *name) { return control<T>(dialog, name); }

    // Returns File1's entries in list order, so a comparison checks both which files passed the
    // filter and the order they are shown in.
    static QStringList files(TextFileDialog &dialog)
    {
        QStringList names;
        auto *list = child<QListWidget>(dialog, "File1");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    // Types the name and presses Command1, as the user would.
    static void confirmWith(TextFileDialog &dialog, const QString &name)
    {
        child<QLineEdit>(dialog, "Text1")->setText(name);
        child<QPushButton>(dialog, "Command1")->click();
    }

private slots:
    // One home file per case and extension (a.txt, B.TXT, c.rtf, d.doc) lets each filter be told
    // apart. sub holds e.txt for navigation, and usb holds u.Rtf in mixed case.
    void initTestCase()
    {
        QDir root(m_dir.path());
        for (const char *folder : {"home", "home/sub", "home/sub/deeper", "usb", "card"})
            QVERIFY(root.mkpath(QString::fromLatin1(folder)));
        for (const char *file : {"home/a.txt", "home/B.TXT", "home/c.rtf", "home/d.doc", "home/sub/e.txt", "usb/u.Rtf"})
            touch(root.filePath(QString::fromLatin1(file)));
        // home becomes Drive1's index 0 and has a label; usb (index 1) and card (index 2) have
        // none.
        m_volumes.add(home(), QStringLiteral("主文件夹"));
        m_volumes.add(usb());
        m_volumes.add(card());
        // card is listed but not ready, so selecting it must raise an error instead of changing
        // folder.
        m_volumes.setNotReady(card());
    }

    // Message counts are checked from zero, so boxes from an earlier test must not carry over.
    void init() { m_messages.clear(); }

    // One row per Setup factory, giving the caption, the file-type text, Command1's text and the
    // files expected in home. d.doc never appears. The text save row lists only .txt files and the
    // rtf row lists only c.rtf.
    void setUps_data()
    {
        QTest::addColumn<TextFileDialog::Setup>("setup");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("files");
        const QStringList both = {"a.txt", "B.TXT", "c.rtf"};
        QTest::newRow("design texts (test page)") << Setup::designTexts() << "导入文本"
                                                  << "文本文件(*.txt,*.rtf)"
                                                  << "打开" << both;
        QTest::newRow("导入") << Setup::import() << "将txt、rtf文件导入到音韵星中!"
                              << "文本文件(*.txt、*.rtf)"
                              << "打开" << both;
        QTest::newRow("wenben") << Setup::save(DocumentFormatId::Text) << "将拼音保存为txt文件!"
                                << "文本文件(*.txt)"
                                << "保存" << QStringList {"a.txt", "B.TXT"};
        QTest::newRow("rtf") << Setup::save(DocumentFormatId::Rtf) << "将拼音保存为rtf文件!"
                             << "文本文件(*.rtf)"
                             << "保存" << QStringList {"c.rtf"};
    }

    // Besides the row values, checks the fixed labels, the empty name box and the title bar having
    // no minimise or maximise buttons.
    void setUps()
    {
        QFETCH(TextFileDialog::Setup, setup);
        QFETCH(QString, caption);
        QFETCH(QString, typeText);
        QFETCH(QString, button);
        QFETCH(QStringList, files);
        TextFileDialog dialog(setup, home(), m_volumes, m_messages);
        QCOMPARE(dialog.objectName(), QStringLiteral("Form9"));
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(child<QLineEdit>(dialog, "Text2")->text(), typeText);
        QCOMPARE(child<QPushButton>(dialog, "Command1")->text(), button);
        QCOMPARE(child<QPushButton>(dialog, "Command2")->text(), QStringLiteral("取消"));
        QCOMPARE(child<QLabel>(dialog, "SkinLabel1")->text(), QStringLiteral("文件名"));
        QCOMPARE(child<QLabel>(dialog, "SkinLabel2")->text(), QStringLiteral("文件类型"));
        QCOMPARE(child<QLabel>(dialog, "SkinLabel3")->text(), QStringLiteral("文件位置"));
        QCOMPARE(child<QLineEdit>(dialog, "Text1")->text(), QString());
        // Save mode holds exactly for the rows whose button reads 保存.
        QCOMPARE(dialog.isSaveMode(), button == QStringLiteral("保存"));
        // The pattern is matched without regard to case: "B.TXT" is a text file.
        QCOMPARE(this->files(dialog), files);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    }

    // Shows how the typed name becomes path(). In save mode no extension is added once .txt or
    // .rtf appears anywhere in the name, in any case and whichever format was chosen, so x.txt.bak
    // stays as it is. Otherwise the chosen extension is appended, so x.doc becomes x.doc.txt.
    // Import mode keeps the name unchanged, and a relative folder part such as sub/ resolves
    // against the current folder.
    void nameRules_data()
    {
        QTest::addColumn<TextFileDialog::Setup>("setup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path"); // relative to home
        QTest::newRow("bare name, text") << Setup::save(DocumentFormatId::Text) << "abc"
                                         << "abc.txt";
        QTest::newRow("bare name, RTF") << Setup::save(DocumentFormatId::Rtf) << "abc"
                                        << "abc.rtf";
        QTest::newRow(".txt from the RTF entry") << Setup::save(DocumentFormatId::Rtf) << "x.txt"
                                                 << "x.txt";
        QTest::newRow(".RTF from the text entry") << Setup::save(DocumentFormatId::Text) << "x.RTF"
                                                  << "x.RTF";
        QTest::newRow(".txt inside the name") << Setup::save(DocumentFormatId::Text) << "x.txt.bak"
                                              << "x.txt.bak";
        QTest::newRow("other extension") << Setup::save(DocumentFormatId::Text) << "x.doc"
                                         << "x.doc.txt";
        QTest::newRow("open mode adds nothing") << Setup::import() << "abc"
                                                << "abc";
        QTest::newRow("subfolder") << Setup::save(DocumentFormatId::Text) << "sub/new"
                                   << "sub/new.txt";
    }

    // None of these names exists under home, so no overwrite question may be asked and m_messages
    // must stay empty.
    void nameRules()
    {
        QFETCH(TextFileDialog::Setup, setup);
        QFETCH(QString, name);
        QFETCH(QString, path);
        TextFileDialog dialog(setup, home(), m_volumes, m_messages);
        confirmWith(dialog, name);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // path() joins the dialog's current folder, home here, with the completed name.
        QCOMPARE(dialog.path(), QDir(home()).filePath(path));
        QVERIFY(m_messages.shown().isEmpty());
    }

    // show() makes the visibility check meaningful, because a dialog that was never shown would
    // not be visible whether or not it had closed.
    void emptyNameAsksForOne()
    {
        TextFileDialog dialog(Setup::save(DocumentFormatId::Text), home(), m_volumes, m_messages);
        dialog.show();
        confirmWith(dialog, QString());
        QCOMPARE(m_messages.shown().size(), 1);
        QCOMPARE(m_messages.shown()[0].title, QStringLiteral("缺少文件名"));
        QCOMPARE(m_messages.shown()[0].text, QStringLiteral("请输入或选择文件名!"));
        QCOMPARE(m_messages.shown()[0].icon, MessageBoxes::Icon::Error);
        QVERIFY(dialog.isVisible()); // stays open
        QCOMPARE(dialog.focusWidget(), child<QLineEdit>(dialog, "Text1"));
        // A refused confirm leaves path() unset.
        QVERIFY(dialog.path().isEmpty());
    }

    // The queued answer to the overwrite question decides the outcome: Ok accepts and Cancel
    // rejects.
    void overwrite_data()
    {
        QTest::addColumn<MessageBoxes::Answer>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << MessageBoxes::Answer::Ok << int(QDialog::Accepted);
        QTest::newRow("Cancel") << MessageBoxes::Answer::Cancel << int(QDialog::Rejected);
    }

    // A click on item 0, which is a.txt in list order, copies its name into Text1. Confirming in
    // save mode then names an existing file, so exactly one warning with OK and Cancel must
    // appear.
    void overwrite()
    {
        QFETCH(MessageBoxes::Answer, answer);
        QFETCH(int, result);
        TextFileDialog dialog(Setup::save(DocumentFormatId::Text), home(), m_volumes, m_messages);
        auto *list = child<QListWidget>(dialog, "File1");
        emit list->itemClicked(list->item(0)); // a.txt
        QCOMPARE(child<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("a.txt"));
        // Queued before the click, because the question is asked while click() runs.
        m_messages.queueAnswer(answer);
        child<QPushButton>(dialog, "Command1")->click();
        QCOMPARE(m_messages.shown().size(), 1);
        const FakeMessageBoxes::Shown question = m_messages.shown()[0];
        QCOMPARE(question.title, QStringLiteral("保存文件"));
        QCOMPARE(question.text, QStringLiteral("此文件已存在，是否要覆盖此文件？"));
        QCOMPARE(question.icon, MessageBoxes::Icon::Warning);
        QCOMPARE(question.buttons, MessageBoxes::Buttons::OkCancel);
        QCOMPARE(dialog.result(), result);
        // Only an accepted overwrite sets path(); a cancelled one leaves it empty.
        QCOMPARE(dialog.path().isEmpty(), result != QDialog::Accepted);
    }

    // Opening an existing file asks nothing: a double click on item 2 (c.rtf) accepts at once and
    // shows no box.
    void openingAskNoOverwriteQuestion()
    {
        TextFileDialog dialog(Setup::import(), home(), m_volumes, m_messages);
        auto *list = child<QListWidget>(dialog, "File1");
        emit list->itemDoubleClicked(list->item(2)); // c.rtf: a double click is 打开
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.path(), QDir(home()).filePath(QStringLiteral("c.rtf")));
        QVERIFY(m_messages.shown().isEmpty());
    }

    // At a root folder such as /, joining the name must give /x.txt and not //x.txt. This test
    // uses its own FakeVolumes, whose only drive is /.
    void driveRootGetsNoSecondSeparator()
    {
        FakeVolumes volumes;
        volumes.add(QStringLiteral("/"));
        TextFileDialog dialog(Setup::import(), QStringLiteral("/"), volumes, m_messages);
        QCOMPARE(dialog.folder(), QStringLiteral("/"));
        confirmWith(dialog, QStringLiteral("x.txt"));
        QCOMPARE(dialog.path(), QStringLiteral("/x.txt"));
    }

    // The dialog starts in home/sub, so Drive1 must select home's volume (index 0) and Dir1 must
    // show sub. Then a tree selection on home and a drive change to usb each refresh folder() and
    // File1.
    void listsFollowDriveAndFolder()
    {
        TextFileDialog dialog(Setup::import(), QDir(home()).filePath(QStringLiteral("sub")), m_volumes, m_messages);
        auto *drives = child<QComboBox>(dialog, "Drive1");
        auto *tree = child<FolderTree>(dialog, "Dir1");
        QCOMPARE(drives->count(), 3);
        QCOMPARE(drives->currentIndex(), 0);
        QCOMPARE(tree->folder(), QDir(home()).filePath(QStringLiteral("sub")));
        QCOMPARE(files(dialog), QStringList {QStringLiteral("e.txt")});

        // A click on a folder of the tree.
        QTreeWidgetItem *homeItem = tree->topLevelItem(0);
        // Pins the tree layout before it is used: home is the first top-level item and sub is its
        // first child.
        QTreeWidgetItem *subItem = homeItem->child(0);
        QCOMPARE(subItem->text(0), QStringLiteral("sub"));
        // Making the item current is enough to move the dialog to that folder.
        tree->setCurrentItem(homeItem);
        QCOMPARE(dialog.folder(), home());
        QCOMPARE(files(dialog), (QStringList {"a.txt", "B.TXT", "c.rtf"}));

        // Another drive: its root, its files.
        drives->setCurrentIndex(1);
        // Selecting usb moves folder() to usb's root and lists only u.Rtf, which matches despite
        // its mixed-case extension.
        QCOMPARE(dialog.folder(), usb());
        QCOMPARE(files(dialog), QStringList {QStringLiteral("u.Rtf")});
        QVERIFY(m_messages.shown().isEmpty());
    }

    // Selecting card, which is not ready, shows one error that names card's path in native
    // separators. Drive1 goes back to index 0, and the folder and files stay as they were.
    void driveNotReadyLeavesTheLists()
    {
        TextFileDialog dialog(Setup::import(), home(), m_volumes, m_messages);
        auto *drives = child<QComboBox>(dialog, "Drive1");
        drives->setCurrentIndex(2);
        QCOMPARE(m_messages.shown().size(), 1);
        QVERIFY(m_messages.shown()[0].text.contains(QDir::toNativeSeparators(card())));
        QCOMPARE(m_messages.shown()[0].icon, MessageBoxes::Icon::Error);
        QCOMPARE(drives->currentIndex(), 0);
        QCOMPARE(dialog.folder(), home());
        QCOMPARE(files(dialog), (QStringList {"a.txt", "B.TXT", "c.rtf"}));
    }

    // sub/gone/away does not exist, so the dialog ends in sub, the closest ancestor that exists.
    void startsInTheNearestFolderThatExists()
    {
        TextFileDialog dialog(Setup::import(), QDir(home()).filePath(QStringLiteral("sub/gone/away")), m_volumes,
                              m_messages);
        QCOMPARE(dialog.folder(), QDir(home()).filePath(QStringLiteral("sub")));
    }

    // Command2 rejects even with a name typed, and path() stays empty.
    void cancelRejects()
    {
        TextFileDialog dialog(Setup::save(DocumentFormatId::Rtf), home(), m_volumes, m_messages);
        child<QLineEdit>(dialog, "Text1")->setText(QStringLiteral("abc"));
        child<QPushButton>(dialog, "Command2")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.path().isEmpty());
    }
};

// QTEST_MAIN supplies the application object that the dialog's widgets need.
QTEST_MAIN(TextFileDialogTest)
#include "TextFileDialogTest.moc"
