/*
 * Builds the help dialog that explains how to get speech working. It has a frame of explanation, a
 * frame of numbered advice with a button to the speech library's home page, and a row with a site
 * button and a close button. Each button that opens a page is made by addOpeningButton, which
 * hands its address to the OpenUrl callback given at construction. The layout fixes the dialog's
 * size, and the finished dialog is centred on its screen. siteAddress stands apart from the dialog
 * and only joins the site with a path.
 */
#include "gui/speech/SpeechHelpDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/ProductInfo.h"
#include "gui/shell/NamedWidget.h"

namespace {

QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = named<QLabel>(objectName, text, parent);
    label->setWordWrap(true);
    // The commands in the advice can be copied into a terminal.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The rule sits on the frame itself and styles only its title, so every frame made here gets the
// same red caption.
QGroupBox *makeFrame(const QString &objectName, const QString &caption, QWidget *parent)
{
    auto *frame = named<QGroupBox>(objectName, caption, parent);
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
    return frame;
}

} // namespace

SpeechHelpDialog::SpeechHelpDialog(OpenUrl openUrl, const QString &skinStyleSheet, QWidget *parent)
    : QDialog(parent)
    , m_openUrl(std::move(openUrl))
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("汉字朗读说明"));
    // Fixed border, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    if (!skinStyleSheet.isEmpty())
        setStyleSheet(skinStyleSheet);

    auto *explanationFrame = makeFrame(QStringLiteral("Frame1"), QStringLiteral("说明"), this);
    auto *explanationLayout = new QVBoxLayout(explanationFrame);
    explanationLayout->addWidget(
        makeLabel(QStringLiteral("SkinLabel1"),
                  QStringLiteral("    要使音韵星能正常朗读汉字，必须要安装语音支持库 eSpeak NG 和它的普通话语音"
                                 " cmn-latn-pinyin，电脑还要能正常发声。如果单击朗读后系统没有正常朗读，"
                                 "请按下面的方法检查。    "),
                  explanationFrame));

    auto *solutionFrame =
        makeFrame(QStringLiteral("Frame2"), QStringLiteral("解决方法"), this);
    auto *solutionLayout = new QGridLayout(solutionFrame);
    // The grid has two columns. The advice in row 0 and the closing note in row 2 span both, and
    // row 1 puts the caption and its button side by side.
    solutionLayout->addWidget(
        makeLabel(QStringLiteral("SkinLabel2"),
                  QStringLiteral("1、在终端里运行 sudo apt install libespeak-ng1 espeak-ng-data 安装语音支持库"
                                 "（libespeak-ng1）和普通话语音 cmn-latn-pinyin（在 espeak-ng-data 中）。\n"
                                 "2、检查声音：运行 speaker-test -t wav -c 2 -l 1（在软件包 alsa-utils 中），"
                                 "应听到英文的“Front Left”和“Front Right”；听不到时请检查声卡、音量和静音设置。\n"
                                 "3、检查语音：运行 espeak-ng -v cmn-latn-pinyin 你好（在软件包 espeak-ng 中），"
                                 "应听到普通话的“你好”。"),
                  solutionFrame),
        0, 0, 1, 2);
    solutionLayout->addWidget(
        makeLabel(QStringLiteral("SkinLabel3"), QStringLiteral("eSpeak NG 的主页："), solutionFrame), 1, 0);
    // addOpeningButton parents the button to the dialog; adding it to this layout moves it into
    // the solution frame.
    solutionLayout->addWidget(addOpeningButton(QStringLiteral("Command3"), QStringLiteral("eSpeak NG 语音合成"),
                                               QUrl(QStringLiteral("https://github.com/espeak-ng/espeak-ng"))),
                              1, 1);
    solutionLayout->addWidget(
        makeLabel(QStringLiteral("SkinLabel4"),
                  QStringLiteral("不习惯用终端时，也可以在“软件”、Synaptic 等软件包管理器中搜索并安装上面的软件包"
                                 "（libespeak-ng1、espeak-ng-data、alsa-utils、espeak-ng）。"),
                  solutionFrame),
        2, 0, 1, 2);

    auto *siteButton = addOpeningButton(QStringLiteral("Command1"), QStringLiteral("立刻登录音韵星网站下载"),
                                        QUrl(ProductInfo::webSite()));
    // Light blue; a style sheet background takes effect on a push button only with a
    // border of its own.
    siteButton->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #c0e0ff; border: 1px solid #7090b0; border-radius: 3px; padding: 5px; }"
        "QPushButton:pressed { background-color: #a0c8f0; }"));
    // Closing through reject gives the same result as the title bar's close box.
    auto *closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("Command2"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttonRow = new QHBoxLayout;
    // Stretch 1 gives the site button the row's spare width; 关闭 keeps its natural size.
    buttonRow->addWidget(siteButton, 1);
    buttonRow->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanationFrame);
    layout->addWidget(solutionFrame);
    layout->addLayout(buttonRow);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized. The minimum
    // width below sets where the wrapped labels break, and every frame in the column shares that
    // width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    explanationFrame->setMinimumWidth(460);

    // Centred on the screen rather than on the window that opens it.
    adjustSize();
    // The top-left corner goes to the available area's centre less half the dialog. A 1920 by 1040
    // area and a 500 by 400 dialog give (959, 519) - (249, 199) = (710, 320). Without a screen,
    // the window system places the dialog.
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

// Trailing slashes are cut first, so the path's own slash is the only one; a path without a
// leading slash is joined with no separator.
QUrl SpeechHelpDialog::siteAddress(QStringView path)
{
    QString site = ProductInfo::webSite();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    site += path;
    return QUrl(site);
}

QPushButton *SpeechHelpDialog::addOpeningButton(const QString &objectName, const QString &caption, const QUrl &address)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    // Enter does not press these buttons even when they have focus; a click or the space bar does.
    button->setAutoDefault(false);
    // The result is not looked at: a desktop without a browser simply shows nothing.
    connect(button, &QPushButton::clicked, this, [this, address] {
        // The address is captured by value, so each button keeps its own. An empty callback makes
        // the click do nothing.
        if (m_openUrl)
            m_openUrl(address);
    });
    return button;
}
