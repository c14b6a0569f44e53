#pragma once

#include <QFrame>

#include "core/window/ConversionPageLayout.h"
#include "gui/conversion/SlicedPasteBox.h"
#include "gui/shell/ShellPage.h"

class QGroupBox;
class QPlainTextEdit;
class SplitterBar;
class Twips;

// The conversion page Frame7: the frame 汉字 (Frame2) with the Chinese box Text1 over the
// frame 拼音 (Frame1) with the pinyin box text2, and between them the splitter strip
// Image1, which a drag moves. ConversionController converts what Text1 holds.
class ConversionPage final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConversionPage)

public:
    explicit ConversionPage(const Twips &twips, QWidget *parent = nullptr);

    SlicedPasteBox &chineseBox() const { return *m_chineseBox; }
    QPlainTextEdit &pinyinBox() const { return *m_pinyinBox; }

    // The page as the window shows it: 拼音转换, 导入 fills Text1.
    ShellPage shellPage();

    // Where the layout and the splitter have put the controls, in twips.
    const ConversionPageGeometry &controlGeometry() const { return m_geometry; }
    bool isSplitterDragging() const { return m_splitterDragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit(const PageFit &fit);
    void applyGeometry();
    void splitterMoved(qreal y);

    const Twips &m_twips;
    ConversionPageGeometry m_geometry = ConversionPageGeometry::design();
    bool m_splitterDragging = false;

    QGroupBox *m_chineseFrame = nullptr; // Frame2 汉字
    SlicedPasteBox *m_chineseBox = nullptr; // Text1
    QGroupBox *m_pinyinFrame = nullptr; // Frame1 拼音
    QPlainTextEdit *m_pinyinBox = nullptr; // text2
    SplitterBar *m_splitter = nullptr; // Image1
};
