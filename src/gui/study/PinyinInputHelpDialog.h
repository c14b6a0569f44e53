#pragma once

#include <QDialog>

// Form4, "拼音输入帮助": how pinyin is typed with tone digits, in the two ways the options
// dialog names (the digit after the marked vowel, pi1n, or after the syllable, pin1).
// Opened modally from the pinyin input page's help button and from the test page's
// 输入帮助; created for each showing. 关闭 closes it.
class PinyinInputHelpDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinyinInputHelpDialog)

public:
    explicit PinyinInputHelpDialog(QWidget *parent = nullptr);
};
