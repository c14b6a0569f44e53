#pragma once

#include "core/documents/PinyinContent.h"

class QTextEdit;

// The pinyin box text2 as a saved format reads it: its text, and its text with the
// fonts the box shows.
class PinyinBoxContent final : public PinyinContent
{
public:
    explicit PinyinBoxContent(const QTextEdit &box)
        : m_box(box)
    {
    }

    QString plainText() const override;
    RichDocument document() const override;

private:
    const QTextEdit &m_box;
};
