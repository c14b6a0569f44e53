#pragma once

#include "core/conversion/Layout.h"
#include "core/documents/PinyinContent.h"

class QPlainTextEdit;

// The pinyin box text2 as a saved format reads it: its text, its text with the fonts the
// box shows, and the layout of the conversion that filled it (the above/below layout
// keeps its line pairs whole in an RTF).
class PinyinBoxContent final : public PinyinContent
{
public:
    PinyinBoxContent(const QPlainTextEdit &box, Layout layout)
        : m_box(box)
        , m_layout(layout)
    {
    }

    QString plainText() const override;
    RichDocument document() const override;
    bool isAboveBelow() const override { return m_layout == Layout::AboveBelow; }

private:
    const QPlainTextEdit &m_box;
    Layout m_layout;
};
