/*
 * Builds the conversion page's widgets and places them from one geometry kept in twips, which
 * applyGeometry turns into pixels for the page, both frames, both boxes and the splitter. Three
 * things change that geometry and then reapply it: fit when the window is laid out, a drag of the
 * splitter, and a change in a frame's contents rectangle. The pinyin box gets its own document
 * with a PinyinBoxLayout before it is set up like Text1.
 */
#include "gui/conversion/ConversionPage.h"

#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "core/window/Twips.h"
#include "gui/conversion/PinyinBoxLayout.h"
#include "gui/conversion/SlicedPasteBox.h"
#include "gui/conversion/SplitterBar.h"
#include "gui/shell/FrameTitle.h"
#include "gui/shell/PlainTextBox.h"

ConversionPage::ConversionPage(const Twips &twips, QWidget *parent)
    : QFrame(parent)
    , m_twips(twips)
{
    setObjectName(QStringLiteral("Frame7"));
    setFrameShape(QFrame::NoFrame);

    m_chineseFrame = new QGroupBox(QStringLiteral("汉字"), this);
    m_chineseFrame->setObjectName(QStringLiteral("Frame2"));
    m_chineseBox = new SlicedPasteBox(m_chineseFrame);
    setUpPlainTextBox(*m_chineseBox, "Text1");

    m_pinyinFrame = new QGroupBox(QStringLiteral("拼音"), this);
    m_pinyinFrame->setObjectName(QStringLiteral("Frame1"));
    m_pinyinBox = new QPlainTextEdit(m_pinyinFrame);
    // Parented to the box, the document lives as long as the box does; its layout is installed
    // before the box takes the document.
    auto *pinyinDocument = new QTextDocument(m_pinyinBox);
    pinyinDocument->setDocumentLayout(new PinyinBoxLayout(pinyinDocument));
    m_pinyinBox->setDocument(pinyinDocument);
    setUpPlainTextBox(*m_pinyinBox, "text2");

    // Over the gap between the two frames, and over their edges.
    m_splitter = new SplitterBar(this);
    m_splitter->setObjectName(QStringLiteral("Image1"));
    // The pressed and released signals bracket a drag: splitterMoved only acts while this flag is
    // set.
    connect(m_splitter, &SplitterBar::pressed, this, [this] { m_splitterDragging = true; });
    connect(m_splitter, &SplitterBar::moved, this, &ConversionPage::splitterMoved);
    connect(m_splitter, &SplitterBar::released, this, [this] { m_splitterDragging = false; });

    // The frames are watched only for ContentsRectChange, which eventFilter turns into a new
    // placement.
    for (QGroupBox *frame : {m_chineseFrame, m_pinyinFrame})
        frame->installEventFilter(this);
    // Places everything from the design geometry before any fit has run.
    applyGeometry();
}

ShellPage ConversionPage::shellPage()
{
    return ShellPage {
        .caption = QStringLiteral("拼音转换"),
        .icon = QStringLiteral("page-convert"),
        .importToolTip = QStringLiteral("将已有文本转换为拼音"),
        .content = this,
        .importBox = m_chineseBox,
        .fit = [this](const PageFit &fit) { this->fit(fit); },
    };
}

void ConversionPage::fit(const PageFit &fit)
{
    // Only a laid-out window resizes the geometry to its width; otherwise the current geometry is
    // just placed again.
    if (fit.isLaidOut())
        ConversionPageLayout::resize(m_geometry, fit.windowSize.width(), fit.window);
    applyGeometry();
}

bool ConversionPage::eventFilter(QObject *watched, QEvent *event)
{
    // Another skin gives the frames' titles another height.
    if (event->type() == QEvent::ContentsRectChange && (watched == m_chineseFrame || watched == m_pinyinFrame))
        applyGeometry();
    return QFrame::eventFilter(watched, event);
}

void ConversionPage::applyGeometry()
{
    const ConversionPageGeometry &g = m_geometry;
    setGeometry(m_twips.toPixels(g.page));
    m_chineseFrame->setGeometry(m_twips.toPixels(g.chineseFrame));
    // Each box's rectangle goes through FrameTitle::below, so it depends on the frame's title,
    // which is why a title change must reapply the geometry.
    m_chineseBox->setGeometry(FrameTitle::below(*m_chineseFrame, m_twips.toPixels(g.chineseBox)));
    m_pinyinFrame->setGeometry(m_twips.toPixels(g.pinyinFrame));
    m_pinyinBox->setGeometry(FrameTitle::below(*m_pinyinFrame, m_twips.toPixels(g.pinyinBox)));
    m_splitter->setGeometry(m_twips.toPixels(g.splitter));
}

void ConversionPage::splitterMoved(qreal y)
{
    // Nothing is reapplied when there is no position for y, no drag is under way, or moveSplitter
    // returns false.
    const std::optional<int> position = ConversionPageLayout::splitterPosition(m_geometry, m_twips.toTwips(y));
    if (position && m_splitterDragging && ConversionPageLayout::moveSplitter(m_geometry, *position))
        applyGeometry();
}
