/*
 * Builds the hidden floating panel from fixed design tables and places each control by converting
 * its twip rectangle to pixels. A button table names, through a pointer-to-member field, which
 * Controls slot receives each new button, so one loop fills the struct. Controls that count as use
 * reset the idle count to 1. Each Timer3 tick raises the count and, at seven, hides the panel and
 * stops the timer. toggle restarts the timer whenever it shows the panel.
 */
#include "gui/shell/ToolPanel.h"

#include <limits>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/window/Twips.h"
#include "gui/shell/DesignFonts.h"

namespace {

constexpr int idleTicksToHide = 7;

// One button's design: the Controls field to fill, object name, twip rectangle, UTF-8 caption and
// tool tip, initial enabled state, and whether a click resets the idle count.
struct ButtonDesign
{
    QPushButton *ToolPanel::Controls::*member;
    const char *name;
    QRect twips;
    const char *caption;
    const char *toolTip;
    bool enabled;
    bool setsIdleTicks;
};

struct OptionDesign
{
    const char *name;
    const char *caption;
    const char *toolTip;
};

} // namespace

ToolPanel::ToolPanel(const Twips &twips, QWidget *parent)
    : QFrame(parent)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("Frame23"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    hide();

    // A click on a control wired here sets the idle count to 1, so the countdown starts over from
    // that click.
    const auto countAsUse = [this](QAbstractButton *button) {
        connect(button, &QAbstractButton::clicked, this, [this] { setIdleTicks(1); });
    };

    using C = Controls;
    // 转换 and 停 start disabled; 停, 帮 and × do not count as use, so clicking them does not delay the
    // hiding.
    const ButtonDesign buttons[] = {
        {&C::convert, "Command4", {75, 165, 870, 510}, "转换", "将汉字转换成拼音", false, true},
        {&C::clear, "Command13", {930, 165, 870, 510}, "清除", "清除所有的汉字和拼音", true, true},
        {&C::readAloud, "Command2", {1800, 165, 720, 510}, "朗读", "朗读全文", true, true},
        {&C::stopReading, "Command14", {2520, 165, 300, 270}, "停", "停止朗读", false, false},
        {&C::speechHelp, "Command8", {2520, 420, 300, 255}, "帮", "不能朗读时请看这里", true, false},
        {&C::close, "Command15", {2880, 165, 240, 240}, "×", "", true, false},
    };
    for (const ButtonDesign &design : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(design.caption), this);
        button->setObjectName(QLatin1String(design.name));
        button->setToolTip(QString::fromUtf8(design.toolTip));
        button->setEnabled(design.enabled);
        button->setGeometry(twips.toPixels(design.twips));
        button->setFocusPolicy(Qt::TabFocus);
        if (design.setsIdleTicks)
            countAsUse(button);
        // The member pointer picks the field, e.g. &C::clear stores Command13 in m_controls.clear.
        m_controls.*design.member = button;
    }
    m_controls.close->setFont(DesignFonts::song(10.5));
    m_controls.close->setProperty("role", QStringLiteral("close"));
    // 停 and 帮 are half a button high; a smaller face keeps their caption inside.
    for (QPushButton *button : {m_controls.stopReading, m_controls.speechHelp}) {
        button->setProperty("role", QStringLiteral("small"));
        button->setFont(DesignFonts::song(8));
    }
    connect(m_controls.close, &QPushButton::clicked, this, &ToolPanel::hidePanel);

    auto *layouts = new QGroupBox(QStringLiteral("汉拼对照"), this);
    layouts->setObjectName(QStringLiteral("Frame13"));
    layouts->setGeometry(twips.toPixels(QRect(90, 720, 1350, 1380)));
    const OptionDesign layoutOptions[] = {
        {"Option5_0", "全拼显示", "全部显示拼音"},
        {"Option5_1", "按字对照", "以一字一拼音的方式显示"},
        {"Option5_2", "按词对照", "以一词一拼音的方式显示"},
        {"Option5_3", "上下对照", "以字、拼音上下对照的方式显示"},
    };
    // Each layout option sits 270 twips below the one before it inside Frame13, so the tops are
    // 270, 540, 810 and 1080.
    int top = 270;
    for (std::size_t i = 0; i < m_controls.layouts.size(); ++i) {
        const OptionDesign &design = layoutOptions[i];
        auto *option = new QRadioButton(QString::fromUtf8(design.caption), layouts);
        option->setObjectName(QLatin1String(design.name));
        option->setToolTip(QString::fromUtf8(design.toolTip));
        option->setGeometry(twips.toPixels(QRect(105, top, 1200, 255)));
        countAsUse(option);
        m_controls.layouts[i] = option;
        top += 270;
    }
    // The four options are siblings in Frame13, so they exclude each other and 全拼显示 starts as the
    // checked one.
    m_controls.layouts[0]->setChecked(true);

    auto *modes = new QGroupBox(QStringLiteral("转换方式"), this);
    modes->setObjectName(QStringLiteral("Frame3"));
    modes->setGeometry(twips.toPixels(QRect(1545, 720, 1275, 795)));
    // The mode options share Frame3 and so exclude each other; the caller gives each one its top
    // in twips.
    const auto newMode = [&twips, modes](const OptionDesign &design, int top) {
        auto *option = new QRadioButton(QString::fromUtf8(design.caption), modes);
        option->setObjectName(QLatin1String(design.name));
        option->setToolTip(QString::fromUtf8(design.toolTip));
        option->setGeometry(twips.toPixels(QRect(105, top, 1100, 255)));
        return option;
    };
    m_controls.automatic = newMode({"Option1", "自动", "只要改变原文，拼音会自动生成"}, 270);
    m_controls.manual = newMode({"Option2", "手动", "只有单击转换按钮后，拼音才会生成，建议编辑较长文章时采用。"}, 510);
    // 自动 counts as using the panel, 手动 does not.
    countAsUse(m_controls.automatic);
    m_controls.automatic->setChecked(true);

    auto *options = new QGroupBox(QStringLiteral("选项"), this);
    options->setObjectName(QStringLiteral("Frame5"));
    options->setGeometry(twips.toPixels(QRect(1545, 1545, 1275, 555)));
    m_controls.onTop = new QCheckBox(QStringLiteral("顶层显示"), options);
    m_controls.onTop->setObjectName(QStringLiteral("Check2"));
    m_controls.onTop->setGeometry(twips.toPixels(QRect(105, 255, 1100, 255)));
    countAsUse(m_controls.onTop);

    m_timer->setObjectName(QStringLiteral("Timer3"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &ToolPanel::tick);
    // Timer3 runs from start-up until its first expiry, although the panel starts hidden.
    m_timer->start();
}

void ToolPanel::setIdleTicks(int ticks)
{
    m_idleTicks = static_cast<qint16>(ticks);
}

void ToolPanel::toggle()
{
    // isHidden, not isVisible: the panel's own state counts, also while the window
    // around it is not shown.
    setVisible(isHidden());
    // Checked after setVisible, so only a panel that was just shown is raised and gets Timer3
    // restarted; hiding leaves the timer as it is.
    if (!isHidden()) {
        raise();
        m_timer->start();
    }
}

void ToolPanel::hidePanel()
{
    hide();
}

void ToolPanel::tick()
{
    // The counter is 16 bits; it stops at its top rather than wrapping round.
    if (m_idleTicks < std::numeric_limits<qint16>::max())
        ++m_idleTicks;
    // From a count of 1, the sixth tick reaches 7 and hides the panel, about six seconds after the
    // last counted use.
    if (m_idleTicks >= idleTicksToHide) {
        hide();
        m_timer->stop();
        // Reset to 0 rather than 1, so the next showing gets seven full ticks unless a control is
        // used.
        m_idleTicks = 0;
    }
}
