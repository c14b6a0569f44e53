/*
 * Builds the pinyin input page as a group box that holds the input box and the help button. All
 * three are placed from a geometry in twips, turned into pixels by the shared Twips. The geometry
 * starts as designed and is resized to the window by the shell's fit callback once the window is
 * laid out. applyGeometry places everything again after each fit and after each change of the
 * frame's contents rect.
 */
#include "gui/input/PinyinInputPage.h"

#include <QEvent>
#include <QPushButton>
#include <QTextEdit>

#include "core/window/Twips.h"
#include "gui/shell/FrameTitle.h"
#include "gui/shell/PlainTextBox.h"

PinyinInputPage::PinyinInputPage(const Twips &twips, QWidget *parent)
    : QGroupBox(parent)
    , m_twips(twips)
{
    setObjectName(QStringLiteral("Frame8"));
    m_inputBox = newPlainTextBox("text3", this);
    // The caption speaks the page's language, as the test page's 输入帮助 does.
    m_helpButton = new QPushButton(QStringLiteral("输入帮助"), this);
    m_helpButton->setObjectName(QStringLiteral("Command12"));
    // The click is passed on as the page's helpRequested signal; the page shows no help itself.
    connect(m_helpButton, &QPushButton::clicked, this, &PinyinInputPage::helpRequested);
    applyGeometry();
}

ShellPage PinyinInputPage::shellPage()
{
    return ShellPage {
        .caption = QStringLiteral("拼音输入"),
        .icon = QStringLiteral("page-input"),
        .importToolTip = QStringLiteral("导入文本到拼音输入框"),
        .content = this,
        .importBox = m_inputBox,
        .fit =
            [this](const PageFit &fit) {
                // Before the window is laid out, the designed geometry stays and is only applied
                // again.
                if (fit.isLaidOut())
                    PinyinInputPageLayout::resize(m_geometry, fit.window);
                applyGeometry();
            },
    };
}

bool PinyinInputPage::event(QEvent *event)
{
    // Another skin gives the frame's title another height.
    const bool handled = QGroupBox::event(event);
    // m_inputBox is null until the constructor has created it, so an event that comes earlier
    // places nothing.
    if (event->type() == QEvent::ContentsRectChange && m_inputBox)
        applyGeometry();
    return handled;
}

void PinyinInputPage::applyGeometry()
{
    setGeometry(m_twips.toPixels(m_geometry.page));
    // Only the input box goes through FrameTitle::below with the page itself, so its place follows
    // the frame's current title; the help button's rectangle does not.
    m_inputBox->setGeometry(FrameTitle::below(*this, m_twips.toPixels(m_geometry.inputBox)));
    m_helpButton->setGeometry(m_twips.toPixels(m_geometry.helpButton));
}
