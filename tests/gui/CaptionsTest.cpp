#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "app/Program.h"
#include "core/lookup/LookUpTables.h"
#include "gui/conversion/ChoosePinyinDialog.h"
#include "gui/documents/HtmlFileDialog.h"
#include "gui/documents/TextFileDialog.h"
#include "gui/lookup/PinyinLookUpDialog.h"
#include "gui/lookup/RadicalLookUpDialog.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OptionsDialog.h"
#include "gui/shell/Skin.h"
#include "gui/shell/SplashWindow.h"
#include "gui/shell/ToolPanel.h"
#include "gui/speech/SpeechHelpDialog.h"
#include "gui/study/PinyinInputHelpDialog.h"
#include "gui/update/UpdateDialog.h"
#include "support/FakeVolumes.h"
#include "support/ShellFixture.h"

namespace {

// The caption's ink is told from everything else by drawing it twice, in two colours
// that share nothing: the pixels that differ are the caption's.
const QColor kFirstInk(255, 0, 0);
const QColor kSecondInk(0, 0, 255);

// The pixels that differ between two renderings: their bounding box and their number,
// in device pixels.
struct Ink
{
    QRect box;
    int pixels = 0;
};

Ink differingPixels(const QImage &a, const QImage &b)
{
    Ink ink;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (lineA[x] != lineB[x]) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
        }
    }
    return ink;
}

// The ink of a caption drawn on its own, unclipped, in device pixels: what the rendered
// caption must show of it.
Ink referenceInk(const QString &text, const QFont &font, qreal ratio, int wrapWidth)
{
    const QFontMetrics metrics(font);
    const int flags =
        wrapWidth > 0 ? int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap) : int(Qt::AlignLeft | Qt::AlignTop);
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, wrapWidth > 0 ? wrapWidth : 10000, 10000), flags, text).adjusted(0, 0, 8, 8);
    QImage images[2];
    for (int i = 0; i < 2; ++i) {
        images[i] = QImage((bounds.size() + QSize(16, 16)) * ratio, QImage::Format_ARGB32_Premultiplied);
        images[i].setDevicePixelRatio(ratio);
        images[i].fill(Qt::white);
        QPainter painter(&images[i]);
        painter.setFont(font);
        painter.setPen(i == 0 ? kFirstInk : kSecondInk);
        painter.drawText(QRect(QPoint(8, 8), bounds.size()), flags, text);
    }
    return differingPixels(images[0], images[1]);
}

QString captionOf(const QWidget &widget)
{
    QString text;
    if (const auto *box = qobject_cast<const QGroupBox *>(&widget))
        text = box->title();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        text = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(&widget))
        text = label->text();
    // "复制(&C)" shows as 复制(C) with the C underlined.
    return text.remove(QLatin1Char('&')).trimmed();
}

} // namespace

// Every caption, frame title, tab and button of the program's windows shows its glyphs
// whole, with each skin and without one, at the screen's scale (ctest runs this at 100 %
// and 200 %): the rendered caption is as tall and as wide as the same text drawn on its
// own in the same font. The windows are those a user meets: the main window with each of
// its pages and with the tool panel open, every dialog the program opens, skinned as the
// program skins them, and the splash window. And every skin draws disabled menus, buttons and boxes unlike
// enabled ones.
class CaptionsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<Program> m_program;

    ShellServices services()
    {
        // The shipped skins; braces, so that one folder or a list of them takes it.
        return {m_fixture->settings,
                m_fixture->messageBoxes,
                m_fixture->dialogRunner,
                m_fixture->urlOpener,
                {QStringLiteral(YYX_SKINS_DIR)}};
    }

    static void skins()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("no skin") << QString();
        for (const char *skin : {"winaqua.skn", "jade.skn", "graphite.skn"})
            QTest::newRow(skin) << QString::fromLatin1(skin);
    }

    MainWindow &window() { return m_program->window(); }

    // The program started with that skin (or none), no splash window, no speaker.
    void startProgram()
    {
        QFETCH(QString, skin);
        m_fixture->putOptionFile(QStringLiteral("[其他]\n启动=1\n[皮肤]\n名称=%1\n").arg(skin));
        m_program = std::make_unique<Program>(services(), Program::SpeakerFactory(),
                                              m_fixture->dir.filePath(QStringLiteral("kolu.conf")));
        m_program->start();
        // The design's size: on a larger window the pages cover the web address, which
        // then has no caption to show.
        window().setWindowState(Qt::WindowNoState);
        window().resize(window().twips().toPixels(11880), window().twips().toPixels(8115));
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        QCOMPARE(window().skin().isLoaded(), !skin.isEmpty());
    }

    // The dialog shown with the window's skin, as the program shows it but without a
    // modal loop; its cut captions, then those after each step; closed.
    QStringList cutInDialog(QWidget &dialog, const std::vector<std::function<void()>> &steps = {})
    {
        window().skin().applyTo(dialog);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return {dialog.objectName() + QStringLiteral(" not shown")};
        QStringList cut = cutCaptions(dialog);
        for (const auto &step : steps) {
            step();
            cut << cutCaptions(dialog);
        }
        dialog.close();
        return cut;
    }

    // The captions of the window's visible widgets whose glyphs do not show whole:
    // "Form12 Command16 查字: ink 28x14, alone 28x17".
    QStringList cutCaptions(QWidget &window)
    {
        QApplication::processEvents();
        QStringList cut;
        const QList<QWidget *> widgets = window.findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            const bool captioned = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QGroupBox *>(widget)
                || qobject_cast<QLabel *>(widget);
            const QString caption = captioned ? captionOf(*widget) : QString();
            if (caption.isEmpty() || !widget->isVisibleTo(&window) || widget->width() <= 0)
                continue;
            if (const QString problem = checkCaption(window, *widget, caption); !problem.isEmpty())
                cut << QStringLiteral("%1 %2 %3: %4").arg(window.objectName(), widget->objectName(), caption, problem);
        }
        return cut;
    }

    QString checkCaption(QWidget &window, QWidget &widget, const QString &caption)
    {
        const qreal ratio = window.devicePixelRatioF();
        // Where the caption is drawn, in the widget: a frame's title, or the whole widget.
        QRect area = widget.rect();
        auto *box = qobject_cast<QGroupBox *>(&widget);
        if (box) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            // The title's height, the frame's width: a title may be drawn a little wider
            // than the style's rectangle for it (the skins' "方    向"), and only the frame
            // clips it.
            const QRect label =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            area = QRect(0, label.top(), box->width(), label.height());
        }
        area.adjust(-4, -4, 4, 4);
        const QRect inWindow = QRect(widget.mapTo(&window, area.topLeft()), area.size()).intersected(window.rect());

        // The caption as the window shows it, and, for a frame, its title with nothing
        // of the frame's contents over it.
        const auto inkOf = [&](QWidget &painted, const QRect &region, QWidget::RenderFlags flags) {
            QImage images[2];
            for (int i = 0; i < 2; ++i) {
                paintCaption(widget, i == 0 ? kFirstInk : kSecondInk);
                images[i] = QImage(region.size() * ratio, QImage::Format_ARGB32_Premultiplied);
                images[i].setDevicePixelRatio(ratio);
                images[i].fill(Qt::transparent);
                painted.render(&images[i], QPoint(), QRegion(region), flags);
            }
            paintCaption(widget, QColor());
            return differingPixels(images[0], images[1]);
        };
        const Ink shown = inkOf(window, inWindow, QWidget::DrawWindowBackground | QWidget::DrawChildren);
        const Ink uncovered = box ? inkOf(widget, area, QWidget::DrawWindowBackground) : shown;

        const auto *label = qobject_cast<QLabel *>(&widget);
        const int wrapWidth = label && label->wordWrap() ? label->contentsRect().width() : 0;
        const Ink alone = referenceInk(caption, widget.font(), ratio, wrapWidth);
        // A pixel of antialiasing either way is no cut. A wrapped text may break its
        // lines a little differently from the reference: its lines count, not its width.
        const int tolerance = qCeil(ratio);
        const bool tallEnough = shown.box.height() + tolerance >= alone.box.height();
        const bool wideEnough = wrapWidth > 0 || shown.box.width() + tolerance >= alone.box.width();
        const bool notCovered = shown.pixels + tolerance >= uncovered.pixels;
        if (tallEnough && wideEnough && notCovered)
            return {};
        return QStringLiteral("ink %1x%2 (%3 pixels, %4 uncovered); alone %5x%6 (device pixels)")
            .arg(shown.box.width())
            .arg(shown.box.height())
            .arg(shown.pixels)
            .arg(uncovered.pixels)
            .arg(alone.box.width())
            .arg(alone.box.height());
    }

    // The caption of this widget alone in that colour; an invalid colour restores it.
    void paintCaption(QWidget &widget, const QColor &ink)
    {
        if (widget.style()->inherits("QStyleSheetStyle")) {
            // Styled by a sheet (the skin's, or one of its own, such as the red 说明 of
            // the speech help): a rule of the widget's own sheet wins over the skin's,
            // whatever their selectors, and the probe's selector beats its own rules.
            if (!widget.property("captionSheet").isValid())
                widget.setProperty("captionSheet", widget.styleSheet());
            // A sheet of bare declarations ("color: red;") applies to the widget itself.
            QString own = widget.property("captionSheet").toString();
            if (!own.isEmpty() && !own.contains(QLatin1Char('{')))
                own = QStringLiteral("* { %1 }").arg(own);
            widget.setProperty("captionProbe", ink.isValid());
            if (!ink.isValid()) {
                widget.setStyleSheet(widget.property("captionSheet").toString());
                widget.setProperty("captionSheet", QVariant());
                return;
            }
            widget.setStyleSheet(own
                                 + QStringLiteral(" *[captionProbe=\"true\"], "
                                                  "*[captionProbe=\"true\"]::title { color: %1; }")
                                       .arg(ink.name()));
            return;
        }
        // Without a sheet the style draws with the palette; the children keep theirs.
        for (QWidget *child : widget.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QPalette own = child->palette();
            own.setResolveMask(~QPalette::ResolveMask(0));
            child->setPalette(ink.isValid() ? own : QPalette());
        }
        QPalette palette;
        if (ink.isValid()) {
            palette = widget.palette();
            // A label drawn on the Base colour, as the look-ups' boxes are, writes in Text.
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, widget.foregroundRole()})
                palette.setColor(role, ink);
        }
        widget.setPalette(palette);
    }

    static QImage rendered(QWidget &widget)
    {
        QImage image(widget.size() * widget.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(widget.devicePixelRatioF());
        image.fill(Qt::white);
        widget.render(&image);
        return image;
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        QVERIFY(m_fixture->dir.isValid());
    }

    void cleanup()
    {
        m_program.reset();
        m_fixture.reset();
    }

    // The toolbar, the four pages with their frames, buttons and labels, the test grid
    // in use, the page buttons, 停止, and the tool panel, open over the conversion page
    // (it lies over whatever page shows, covering its captions by design).
    void mainWindow_data() { skins(); }
    void mainWindow()
    {
        startProgram();
        window().taskControls().stopButton->show();
        QStringList cut;
        for (const int page : {Program::Conversion, Program::PinyinInput, Program::Learning, Program::Test}) {
            window().switchPage(page);
            cut << cutCaptions(window());
        }
        // The test page with a group drawn (开始测试), then graded with the right readings
        // and the marks (结束测试, the empty answers confirmed).
        window().switchPage(Program::Test);
        for (const char *button : {"Command23", "Command24"}) {
            window().findChild<QAbstractButton *>(QLatin1String(button))->click();
            cut << cutCaptions(window());
        }
        window().switchPage(Program::Conversion);
        window().toolPanel().toggle();
        cut << cutCaptions(window());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // The six pages of 设置, with their page buttons, frames, labels and the 说明 text.
    void optionsDialog_data() { skins(); }
    void optionsDialog()
    {
        startProgram();
        OptionsDialog &dialog = window().optionsDialog();
        std::vector<std::function<void()>> pages;
        for (int page = 1; page < OptionsDialog::kPages; ++page)
            pages.push_back([&dialog, page] { dialog.showPage(page); });
        // The widest example of the style page: zhuyin.
        pages.push_back([&dialog] {
            dialog.showPage(OptionsDialog::kPages - 1);
            dialog.findChild<QRadioButton *>(QStringLiteral("Option8_3"))->click();
        });
        dialog.showPage(0);
        const QStringList cut = cutInDialog(dialog, pages);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // Every other dialog the program opens, and the splash window, which keeps its own look.
    void dialogs_data() { skins(); }
    void dialogs()
    {
        startProgram();
        MainWindow *parent = &window();
        QStringList cut;

        ChoosePinyinDialog choose(QChar(u'行'), {QStringLiteral("xínɡ"), QStringLiteral("hánɡ")},
                                  QStringLiteral("我们去银"), QStringLiteral("长说"), parent);
        cut << cutInDialog(choose);
        SpeechHelpDialog speechHelp([](const QUrl &) {}, {}, parent);
        cut << cutInDialog(speechHelp);
        PinyinInputHelpDialog inputHelp(parent);
        cut << cutInDialog(inputHelp);

        // The look-ups as they open, with a character and its readings shown, and the
        // radical look-up's second step. The lists of initials and finals show every
        // item whole ("零声母" too), without a scroll bar across the last one.
        const LookUpTables tables(m_program->dictionary().texts());
        PinyinLookUpDialog byPinyin(tables.syllables, m_program->dictionary(), parent);
        QStringList sideways;
        cut << cutInDialog(
            byPinyin,
            {[&byPinyin, &sideways] {
                 for (const char *name : {"List2", "List3"}) {
                     if (byPinyin.findChild<QListWidget *>(QLatin1String(name))->horizontalScrollBar()->isVisible())
                         sideways << QStringLiteral("Form12 %1 scrolls sideways").arg(QLatin1String(name));
                 }
                 byPinyin.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("xing"));
                 auto *list = byPinyin.findChild<QListWidget *>(QStringLiteral("List1"));
                 emit list->itemClicked(list->findItems(QStringLiteral("行"), Qt::MatchExactly).value(0));
             },
             [&byPinyin] { byPinyin.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("xx")); }});
        cut << sideways;
        RadicalLookUpDialog byRadical(tables.radicals, m_program->dictionary(), parent);
        cut << cutInDialog(byRadical, {[&byRadical] {
                               auto *radicals = byRadical.findChild<QListWidget *>(QStringLiteral("List1"));
                               emit radicals->itemClicked(radicals->item(0));
                               auto *characters = byRadical.findChild<QListWidget *>(QStringLiteral("List2"));
                               emit characters->itemClicked(characters->item(0));
                           }});

        // The update dialog as it opens and with the figures of a check.
        UpdateDialog update(m_fixture->messageBoxes, UpdateDialog::defaultSetup(m_fixture->settings), parent);
        cut << cutInDialog(update, {[&update] {
                               const QString figures[] = {QStringLiteral("2.30"), QStringLiteral("2026-12-13"),
                                                          QStringLiteral("1.2 MB")};
                               for (int i = 0; i < 3; ++i)
                                   update.findChild<QLabel *>(QStringLiteral("Label15_%1").arg(i))->setText(figures[i]);
                               update.findChild<QLabel *>(QStringLiteral("Label8"))->show();
                           }});

        FakeVolumes volumes;
        volumes.add(m_fixture->dir.path(), QStringLiteral("主文件夹"));
        for (const auto setup :
             {TextFileDialog::Setup::designTexts(), TextFileDialog::Setup::save(DocumentFormatId::Text)}) {
            TextFileDialog files(setup, m_fixture->dir.path(), volumes, m_fixture->messageBoxes, parent);
            cut << cutInDialog(files);
        }
        HtmlFileDialog page(m_fixture->dir.path(), volumes, m_fixture->messageBoxes, parent);
        cut << cutInDialog(page);

        // Its addresses are drawn in the picture: it has no caption of its own to cut.
        SplashWindow splash(m_fixture->urlOpener);
        splash.setAttribute(Qt::WA_DeleteOnClose, false);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        cut << cutCaptions(splash);

        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // 复制 and 剪切 with nothing selected, 转换 in automatic mode, an option that cannot
    // be chosen, a box that cannot be edited: each skin draws them unlike their enabled
    // selves.
    void disabledLooksDisabled_data()
    {
        QTest::addColumn<QString>("skin");
        for (const char *skin : {"winaqua.skn", "jade.skn", "graphite.skn"})
            QTest::newRow(skin) << QString::fromLatin1(skin);
    }
    void disabledLooksDisabled()
    {
        QFETCH(QString, skin);
        Skin loaded;
        QVERIFY(loaded.load(QStringLiteral(YYX_SKINS_DIR "/") + skin));
        QWidget window;
        window.setObjectName(QStringLiteral("Form1"));
        loaded.applyTo(window);
        const std::function<QWidget *(QWidget *)> makers[] = {
            [](QWidget *parent) { return new QPushButton(QStringLiteral("转换"), parent); },
            [](QWidget *parent) {
                auto *button = new QToolButton(parent);
                button->setText(QStringLiteral("设置"));
                button->setProperty("role", QStringLiteral("toolbar"));
                return button;
            },
            [](QWidget *parent) {
                auto *button = new QToolButton(parent);
                button->setText(QStringLiteral("拼音转换"));
                button->setProperty("role", QStringLiteral("page"));
                return button;
            },
            [](QWidget *parent) { return new QRadioButton(QStringLiteral("上下对照"), parent); },
            [](QWidget *parent) { return new QCheckBox(QStringLiteral("顶层显示"), parent); },
            [](QWidget *parent) { return new QLineEdit(QStringLiteral("欢迎你使用音韵星软件"), parent); },
            [](QWidget *parent) {
                auto *combo = new QComboBox(parent);
                combo->setEditable(true);
                combo->setEditText(QStringLiteral("宋体"));
                return combo;
            },
            [](QWidget *parent) { return new QTextEdit(QStringLiteral("我是中国人"), parent); },
            [](QWidget *parent) { return new QGroupBox(QStringLiteral("汉字"), parent); },
        };
        QStringList alike;
        for (const auto &make : makers) {
            QWidget *enabled = make(&window);
            QWidget *disabled = make(&window);
            disabled->setEnabled(false);
            for (QWidget *widget : {enabled, disabled}) {
                widget->resize(160, 60);
                widget->ensurePolished();
            }
            if (rendered(*enabled) == rendered(*disabled))
                alike << QString::fromLatin1(enabled->metaObject()->className());
        }

        // The edit menu's 复制, greyed and then active.
        QMenu menu(&window);
        QAction *copy = menu.addAction(QStringLiteral("复制(&C)"));
        menu.addAction(QStringLiteral("粘贴(&P)"));
        menu.ensurePolished();
        menu.resize(menu.sizeHint());
        const qreal ratio = menu.devicePixelRatioF();
        const QRect copyArea = menu.actionGeometry(copy);
        const auto copyItem = [&] {
            return rendered(menu).copy(QRect(copyArea.topLeft() * ratio, copyArea.size() * ratio));
        };
        copy->setEnabled(false);
        const QImage greyed = copyItem();
        copy->setEnabled(true);
        if (copyItem() == greyed)
            alike << QStringLiteral("QMenu item");
        QVERIFY2(alike.isEmpty(), qPrintable(alike.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(CaptionsTest)
#include "CaptionsTest.moc"
